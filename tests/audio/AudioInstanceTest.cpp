/*
 * Follows a single sound through time: when a pass ends, when a loop starts again, when waits
 * finish, and how position and volume reach the backend. The tests advance the clock with RunFor
 * or Frames and check shortly before and after the expected moment. Most timings rest on a clip of
 * one second.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"

namespace audio_instance_test {

namespace {

class AudioInstanceTest : public AudioFixture {
 protected:
  // Keeps the current rows and appends one, so the ids used by other tests stay valid.
  void AddRow(cfg::AudioCfg row) {
    std::vector<cfg::AudioCfg> copy;
    for (auto& r : *cfg::AudioCfg::GetAllList()) copy.push_back(*r);
    copy.push_back(row);
    audiotest::SetRows(copy);
  }
  // The sound and its audio source must exist; neither is checked here.
  const engine::AudioBackendFake::Source* Src(const AudioPtr& a) const {
    return backend->Find(a->audioSource->BackendId());
  }
};

TEST_F(AudioInstanceTest, StopAfterCurPlayEndsAtTheEndOfTheRunningPass) {
  auto a = ac->Create(21, nullptr, {}, "");  // gapless loop, clip of 1 s
  a->Play();
  RunFor(2.5);
  a->StopAfterCurPlay();
  // At 2.5 s the third pass is running and ends at 3 s, so the stop is set there. The sound still
  // plays at 2.9 s and is silent at 3.1 s.
  EXPECT_NEAR(a->mTimeToStop - a->mCurPlayStartTime, 3.f, 0.05f);
  RunFor(0.4);
  EXPECT_TRUE(a->IsPlayed);
  RunFor(0.2);
  EXPECT_FALSE(a->IsPlayed);
}

TEST_F(AudioInstanceTest, AOneShotStopsItselfAfterItsLength) {
  auto a = ac->Create(1, nullptr, {}, "");
  a->Play();
  RunFor(0.9);
  EXPECT_TRUE(a->IsPlayed);
  RunFor(0.3);
  EXPECT_FALSE(a->IsPlayed);
}

TEST_F(AudioInstanceTest, SetVolumeIsClamped) {
  auto a = ac->Create(1, nullptr, {}, "");
  a->SetVolume(1.7f);
  EXPECT_EQ(a->mVolume, 1.f);
  a->SetVolume(-0.2f);
  EXPECT_EQ(a->mVolume, 0.f);
}

TEST_F(AudioInstanceTest, AManualLoopDrawsItsPauseBetweenTheSmallerAndTheLargerInterval) {
  auto row = audiotest::Row(60, cfg::AudioType::MinorFX2D, 0, true);
  // Given the wrong way round on purpose: the draw must still lie from 1 s up to, but not
  // including, 3 s.
  row.minLoopInterval = 3000;
  row.maxLoopInterval = 1000;
  AddRow(row);
  auto a = ac->Create(60, nullptr, {}, "");
  EXPECT_TRUE(a->IsManualLoop);
  for (int i = 0; i < 50; ++i) {
    a->Play();
    // The next start is the current start plus the clip's 1 s plus the pause. Each Play draws a
    // new pause, so the loop samples 50 of them.
    float pause = a->mNextPlayTime - a->mCurPlayStartTime - 1.f;
    EXPECT_GE(pause, 1.0f - 1e-3f);
    EXPECT_LT(pause, 3.0f);
  }
  // The controller starts the next pass once the pause is over.
  a->Play();
  int before = Src(a)->playCount;
  float wait = a->mNextPlayTime - a->mCurPlayStartTime;
  // A full round takes at least 2 s, so the extra 0.1 s covers exactly one more start.
  RunFor(wait + 0.1);
  EXPECT_EQ(Src(a)->playCount, before + 1);
}

TEST_F(AudioInstanceTest, WaitPlayOnceOnAGaplessLoopEndsAfterTheFirstPass) {
  auto a = ac->Create(21, nullptr, {}, "");
  a->Play();
  auto once = a->WaitPlayOnce();
  RunFor(1.0);
  EXPECT_FALSE(once.Done());
  RunFor(0.2);
  EXPECT_TRUE(once.Done());
  EXPECT_TRUE(a->IsPlayed);  // the loop goes on
}

TEST_F(AudioInstanceTest, WaitPlayOnceOnASoundNeverStartedOrReleasedEndsAtOnce) {
  RunFor(2);  // the real time since start-up is past the clip's length
  auto never = ac->Create(1, nullptr, {}, "");
  auto released = ac->Create(2, nullptr, {}, "");
  released->Play();
  auto h1 = never->WaitPlayOnce();
  auto h2 = released->WaitPlayOnce();
  // Released after its wait began; that wait must end just like the one on the sound that was
  // never played.
  ac->Release(released);
  Frames(2);
  EXPECT_TRUE(h1.Done());
  EXPECT_TRUE(h2.Done());
}

TEST_F(AudioInstanceTest, APositionedSoundFollowsItsTarget) {
  auto* target = engine::SceneObject::Create("mouth");
  target->SetPosition({3, 0, 4});
  auto a = ac->Create(20, target, {0, 1, 0}, "");
  a->Play();
  Frames(1);
  target->SetPosition({5, 0, 5});
  Frames(1);
  // The target's (5, 0, 5) plus the offset (0, 1, 0) given to Create.
  EXPECT_EQ(a->GetPosition(), (engine::Vector3{5, 1, 5}));
  EXPECT_EQ(Src(a)->position, (engine::AudioVec3{5, 1, -5}));  // device space: z flipped
  EXPECT_TRUE(Src(a)->spatial);
  EXPECT_EQ(Src(a)->maxDistance, 20.f);
}

TEST_F(AudioInstanceTest, MuteAndFactorsMultiplyIntoTheGain) {
  auto a = ac->Create(20, nullptr, {}, "");
  a->Play();
  a->SetVolume(0.5f);
  a->setAudioRoomVolume(0.5f);
  a->SetVolumePercent(0.5f);
  Frames(1);
  // The three factors are kept apart and multiplied: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_NEAR(Src(a)->gain, 0.125f, 1e-5);
  a->Mute(true);
  Frames(1);
  EXPECT_EQ(Src(a)->gain, 0.f);
}

}  // namespace

}  // namespace audio_instance_test
