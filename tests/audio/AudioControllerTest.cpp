#include <gtest/gtest.h>

#include "AudioTestEnv.h"
#include "hub/IStartup.h"
#include "support/FakeProvider.h"

namespace {

using engine::Vector3;

class AudioControllerTest : public AudioFixture {
 protected:
  // Null if the sound or its audio source is missing; otherwise the backend's view of the source,
  // found by its id.
  const engine::AudioBackendFake::Source* Src(const AudioPtr& a) const {
    return a && a->audioSource ? backend->Find(a->audioSource->BackendId()) : nullptr;
  }
};

TEST_F(AudioControllerTest, AnUnknownIdLogsAndGivesNothing) {
  EXPECT_EQ(ac->Create(999, nullptr, {}, ""), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[AudioController.Create]audio id is not exist, id=999"));
  EXPECT_TRUE(ac->Sounds2D().empty());
  EXPECT_TRUE(ac->Sounds3D().empty());
}

TEST_F(AudioControllerTest, SoundsAreNamedAndSortedByTheirSpatialBlend) {
  auto a = ac->Create(1, nullptr, {}, "");
  auto b = ac->Create(20, nullptr, {}, "");
  EXPECT_EQ(a->GetGameObject()->Name(), "2d_1");
  EXPECT_EQ(b->GetGameObject()->Name(), "3d_20");
  EXPECT_EQ(ac->Sounds2D().size(), 1u);
  EXPECT_EQ(ac->Sounds3D().size(), 1u);
  EXPECT_EQ(a->GetGameObject()->Parent()->Name(), "audio");
}

TEST_F(AudioControllerTest, AReleasedSoundIsHandedOutAgainClean) {
  auto first = ac->Create(20, nullptr, {}, "");
  // Everything that could leak into the next user is changed before the release, so the checks
  // below prove that it is reset.
  first->setLowPass(3000, 1);
  engine::ReverbParams p = engine::ReverbParams::Neutral();
  first->SetReverb(&p);
  first->SetVolume(0.3f);
  first->setAudioRoomVolume(0.2f);
  first->Mute(true);
  first->Play();
  ac->Release(first);
  EXPECT_TRUE(first->IsRecycled);
  EXPECT_EQ(first->GetGameObject()->Name(), "recycled");
  // A different id from another list: the reused object must also change its name, row and spatial
  // setting.
  auto second = ac->Create(1, nullptr, {}, "");
  EXPECT_EQ(second, first);  // the same object
  EXPECT_EQ(second->GetGameObject()->Name(), "2d_1");
  EXPECT_EQ(second->audioCfg->id, 1);
  EXPECT_EQ(second->mVolume, 1.f);
  EXPECT_EQ(second->volumePercent, 1.f);
  EXPECT_EQ(second->audioRoomVolume, 1.f);
  EXPECT_FALSE(second->mMute);
  const auto* src = Src(second);
  ASSERT_NE(src, nullptr);
  EXPECT_FALSE(src->lowPass);
  EXPECT_FALSE(second->audioSource->LowPassEnabled());
  EXPECT_FALSE(second->audioSource->HasReverb());  // no reverb filter of its own
}

TEST_F(AudioControllerTest, ReleaseWhileLoadingPoolsTheSoundWhenItsLoadEnds) {
  // Holds the load open until FinishAll, so the release falls in the middle of it.
  autoLoad = false;
  auto a = ac->Create(1, nullptr, {}, "");
  a->Play();
  ac->Release(a);
  // The sound must stay registered while its load is pending; it is pooled only once the load has
  // ended, and the earlier Play is dropped.
  EXPECT_EQ(ac->Sounds2D().size(), 1u);
  EXPECT_FALSE(a->IsRecycled);
  FinishAll();
  Frames(1);
  EXPECT_TRUE(a->IsRecycled);
  EXPECT_TRUE(ac->Sounds2D().empty());
  EXPECT_TRUE(backend->Calls().empty());  // never played
}

TEST_F(AudioControllerTest, PlayBeforeTheClipArrivesStartsItOnArrivalAndStopKeepsItSilent) {
  autoLoad = false;
  auto played = ac->Create(1, nullptr, {}, "");
  auto stopped = ac->Create(2, nullptr, {}, "");
  auto aboutToStop = ac->Create(3, nullptr, {}, "");
  played->Play();
  stopped->Play();
  stopped->Stop();
  aboutToStop->Play();
  // No pass is running before the clip arrives, so there is nothing to finish and the sound must
  // not start at all.
  aboutToStop->StopAfterCurPlay();
  FinishAll();
  Frames(1);
  EXPECT_TRUE(Src(played)->playing);
  EXPECT_FALSE(Src(stopped)->playing);
  EXPECT_FALSE(Src(aboutToStop)->playing);
}

TEST_F(AudioControllerTest, ALoadDelayRunsInGameTime) {
  auto row = *cfg::AudioCfg::Get(1);
  row.id = 40;
  row.delay = 500;
  auto rows = *cfg::AudioCfg::GetAllList();
  std::vector<cfg::AudioCfg> copy;
  for (auto& r : rows) copy.push_back(*r);
  copy.push_back(row);
  audiotest::SetRows(copy);
  // Create alone asks for the clip, without Play. With a delay of 500 ms nothing is requested yet;
  // after 0.6 s there is exactly one request.
  ac->Create(40, nullptr, {}, "");
  EXPECT_TRUE(loads.empty());
  RunFor(0.6);
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(AudioControllerTest, ReleaseAllKeepsOneShotInterfaceCuesUnlessAskedAll) {
  auto cue = ac->Create(10, nullptr, {}, "");
  auto loopingCue = ac->Create(11, nullptr, {}, "");
  auto fx = ac->Create(1, nullptr, {}, "");
  auto positioned = ac->Create(20, nullptr, {}, "");
  ac->ReleaseAll(false);
  // Only the cue that does not loop survives; the looping one goes with the rest.
  EXPECT_FALSE(cue->IsRecycled);
  EXPECT_TRUE(loopingCue->IsRecycled);
  EXPECT_TRUE(fx->IsRecycled);
  EXPECT_TRUE(positioned->IsRecycled);
  // The recycled sounds are not kept for reuse after ReleaseAll.
  EXPECT_TRUE(ac->Pool().empty());
  ac->ReleaseAll(true);
  EXPECT_TRUE(cue->IsRecycled);
}

TEST_F(AudioControllerTest, PostfixRuleRewritesBundleAndAsset) {
  struct Case {
    const char* path;
    const char* postfix;
    const char* expected;
  };
  // The bundle's file name is replaced by the asset's name without extension plus the postfix, so
  // other.ab becomes door.ab even with an empty postfix. The extension starts at the last dot:
  // voice.v1.ogg gives voice.v1_m.ogg. Without an extension the postfix goes at the end.
  const Case cases[] = {
      {"res/platform/audio/sound/door.ab|door.wav", "_2",
       "res/platform/audio/sound/door_2.ab|door_2.wav"},
      {"res/platform/audio/sound/other.ab|door.wav", "",
       "res/platform/audio/sound/door.ab|door.wav"},
      {"res/a/b.ab|voice.v1.ogg", "_m", "res/a/voice.v1_m.ab|voice.v1_m.ogg"},
      {"res/audio/voice.ab|greeting", "_m", "res/audio/greeting_m.ab|greeting_m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AudioController::ApplyPostfix(c.path, c.postfix), c.expected) << c.path;
}

TEST_F(AudioControllerTest, VolumeDownAndUpMoveTheGroupsAndTheSpeechVolume) {
  ac->VolumeDown();
  EXPECT_EQ(ac->MinorVolume(), -30.f);
  EXPECT_EQ(ac->MusicVolume(), -30.f);
  ac->VolumeUp(true);
  EXPECT_EQ(ac->MinorVolume(), 0.f) << "not held: up again";
  // Passing true here sets the hold, so the next VolumeUp(true) is ignored and only
  // VolumeUp(false) lifts it.
  ac->VolumeDown(true);
  ac->VolumeUp(true);
  EXPECT_EQ(ac->MinorVolume(), -30.f);  // nothing while held (the back-key panel shows)
  ac->VolumeUp(false);
  EXPECT_EQ(ac->MinorVolume(), 0.f);
  EXPECT_EQ(ac->MajorVolume(), 0.f);
  EXPECT_EQ(ac->SoleVolume(), 0.f);
  EXPECT_EQ(ac->MusicVolume(), -30.f);  // music keeps its value
  float v = 1;
  ac->GetFloat("MusicVolume", v);
  EXPECT_EQ(v, -30.f);
}

TEST_F(AudioControllerTest, MixerGroupVolumesReachTheSourceGain) {
  auto a = ac->Create(1, nullptr, {}, "");  // routed to Master/Minor
  a->Play();
  Frames(1);
  EXPECT_NEAR(Src(a)->gain, 1.f, 1e-5);
  // -20 dB is a factor of 10^(-20/20) = 0.1, and it reaches the source with the next frame.
  ac->SetMinorVolume(-20);
  Frames(1);
  EXPECT_NEAR(Src(a)->gain, 0.1f, 1e-4);
}

TEST_F(AudioControllerTest, TheSynthesiserDucksTheMinorGroupAt20DbPerSecond) {
  AudioEvent::OnTTSStart.Raise("x");
  RunFor(0.35);  // about 7 dB down
  EXPECT_NEAR(ac->FadingMinorVolume(), -7.f, 0.8f);
  // 0.85 s at 20 dB per second would be -17, but the fade stops at -14.
  RunFor(0.5);
  float v = 0;
  ac->GetFloat("MinorVolume", v);
  EXPECT_EQ(v, -14.f);
  AudioEvent::OnTTSFinish.Raise("x");
  // Rising 14 dB at the same rate takes 0.7 s, so 0.8 s is enough.
  RunFor(0.8);
  ac->GetFloat("MinorVolume", v);
  EXPECT_EQ(v, 0.f);
}

TEST_F(AudioControllerTest, ASoleSpeechDoesNotDuck) {
  // The last argument marks the speech as sole. The start event carries its id, which is how the
  // controller can tell it from the unknown id in the test above.
  auto info = tts->Synthesis("sole", 0, TTSController::Normal, true);
  AudioEvent::OnTTSStart.Raise(info->id);
  RunFor(0.5);
  EXPECT_EQ(ac->FadingMinorVolume(), 0.f);
}

TEST_F(AudioControllerTest, SnapshotsTransitionOverTheirTime) {
  auto a = ac->Create(30, nullptr, {}, "");  // music group
  a->Play();
  ac->SnapshotTransitionTo("Cave", 1.0f);
  // Halfway through the second the change is -3 of -6 dB, so the transition is linear in decibels,
  // not in gain.
  RunFor(0.5);
  EXPECT_NEAR(Src(a)->gain, std::pow(10.f, -3.f / 20.f), 0.03f);
  RunFor(0.6);
  EXPECT_NEAR(Src(a)->gain, std::pow(10.f, -6.f / 20.f), 1e-3f);
  ac->SnapshotTransitionTo("Nowhere", 1.0f);  // unknown: skipped
  EXPECT_EQ(ac->Mixer()->CurrentSnapshot(), "Cave");
}

TEST_F(AudioControllerTest, Set3DVolumeByIdChangesTheFirstMatchingSoundOnly) {
  auto a = ac->Create(20, nullptr, {}, "");
  auto b = ac->Create(20, nullptr, {}, "");
  // Both sounds have id 20; only the one created first is changed.
  ac->Set3DAudioVolumeByID("20", 0.3f);
  EXPECT_EQ(a->volumePercent, 0.3f);
  EXPECT_EQ(b->volumePercent, 1.f);
}

TEST_F(AudioControllerTest, AFailedLoadEndsTheWaits) {
  // A negative length makes the fixture's load fail. Both waits must still finish, or whoever
  // waits on them would hang.
  clipLength = -1;
  auto a = ac->Create(1, nullptr, {}, "");
  a->Play();
  auto load = a->WaitLoad();
  auto once = a->WaitPlayOnce();
  Frames(3);
  EXPECT_TRUE(load.Done());
  EXPECT_TRUE(once.Done());
  EXPECT_EQ(a->GetLength(), 0.f);
}

TEST_F(AudioControllerTest, PlayAudioPlaysACueOnceAndReleasesIt) {
  AudioController::PlayAudio(1, 0.5f, -1.f, "");
  AudioController::PlayAudio(0, 1, 0, "");  // nothing for 0
  // One sound only: the call with id 0 created none. ASSERT is used because the next line reads
  // the first element.
  ASSERT_EQ(ac->Sounds2D().size(), 1u);
  // Copied out, since the release removes the sound from the list.
  auto a = *ac->Sounds2D().begin();
  Frames(1);
  EXPECT_EQ(Src(a)->pan, -1.f);
  EXPECT_NEAR(Src(a)->gain, 0.5f, 1e-5);
  RunFor(1.3);
  EXPECT_TRUE(a->IsRecycled);
}

TEST_F(AudioControllerTest, TheFirstTickCountsAsAListenerMoveAndTheGateHoldsEverything) {
  struct Startup : hub::IStartup {
    bool ready = false;
    bool PreloadReady() override { return ready; }
  };
  testsupport::FakeProvider<hub::IStartup, Startup> startup;
  auto a = ac->Create(1, nullptr, {}, "");
  a->Play();
  Frames(1);
  a->SetVolume(0.5f);
  Frames(1);
  // SetVolume has stored 0.5, but it is not passed on until the startup service reports ready.
  EXPECT_NEAR(Src(a)->gain, 1.f, 1e-5);  // no per-frame update while gated
  startup->ready = true;
  Frames(1);
  EXPECT_NEAR(Src(a)->gain, 0.5f, 1e-5);
}

}  // namespace

#include "engine/Zip.h"

namespace audio_controller_test {

namespace {

// A 16-bit mono WAV of n samples at 8000 Hz, all at half scale.
std::vector<std::uint8_t> HalfScaleWav(int n) {
  std::vector<std::uint8_t> out;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own order.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size that follows RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk
  // and 8 for the data header make 36, plus two bytes per sample.
  put32(36 + 2 * n);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(1);
  put32(8000);
  put32(16000);
  put16(2);
  put16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(2 * n);
  // 0x4000 is 16384, half of 32768, so it decodes to 0.5.
  for (int i = 0; i < n; ++i) put16(0x4000);
  return out;
}

TEST_F(AudioControllerTest, ClipsComeFromTheirBundleThroughTheResourceLoader) {
  AudioController::ClipLoader = nullptr;  // the real loader
  LoadMgr::Instance().Init();
  // The loader only makes progress when updated, so it is hooked into the frames that the test
  // runs.
  engine::Engine::AddFrameService([] { LoadMgr::Instance().Update(); });
  engine::ZipWriter zip;
  zip.AddBytes("s1.wav", HalfScaleWav(4000));
  ASSERT_TRUE(zip.WriteTo(root / "package/res/platform/audio/sound/s1.ab"));
  auto a = ac->Create(1, nullptr, {}, "");
  auto missing = ac->Create(2, nullptr, {}, "");  // no such bundle
  a->Play();
  missing->Play();
  auto once = missing->WaitPlayOnce();
  Frames(5);
  ASSERT_TRUE(a->audioSource->Clip());
  // 4000 samples at 8000 Hz last 0.5 s.
  EXPECT_NEAR(a->GetLength(), 0.5f, 1e-4);
  EXPECT_NEAR(a->audioSource->Clip()->samples[10], 0.5f, 1e-3);
  EXPECT_TRUE(backend->Find(a->audioSource->BackendId())->playing);
  EXPECT_TRUE(missing->LoadFailed);
  EXPECT_TRUE(once.Done());
}

}  // namespace

}  // namespace audio_controller_test
