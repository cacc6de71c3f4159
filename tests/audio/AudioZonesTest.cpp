/*
 * Walks an ear through sphere zones on the x axis and checks which zone the controller takes as
 * current, with its sounds, reverb and mixer snapshot. Tests build the zones, call InitScene and
 * run one frame after each move, as physics reports entries and exits in that frame. A zone's
 * sounds are followed through its info pointer, which a test keeps when the zone is left, because
 * the old sounds run on for a delay.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"
#include "audio/AudioZone.h"
#include "audio/EarTrigger.h"

namespace audio_zones_test {

namespace {

using engine::Vector3;

class AudioZonesTest : public AudioFixture {
 protected:
  // The presets are loaded after the base SetUp, which resets the engine. Preset 1 is the default
  // of Zone, and preset 0 is what the controller returns to when no zone is left.
  void SetUp() override {
    AudioFixture::SetUp();
    std::vector<cfg::ReverbPreset> presets(2);
    presets[0].reverbPreset = 0;
    presets[0].listParam = {{"Room", -10000.f}};
    presets[1].reverbPreset = 1;
    presets[1].listParam = {{"Room", -500.f}, {"DecayTime", 3.f}};
    audiotest::SetRows(presets);
  }

  // A sphere zone at x with a music and an ambience sound.
  AudioZone* Zone(const char* name, float x, int priority, int music, int ambience,
                  const char* snapshot = "Cave", int preset = 1) {
    auto* go = engine::SceneObject::Create(name);
    go->SetPosition({x, 0, 0});
    auto& col = go->AddComponent<engine::SphereCollider>();
    col.isTrigger = true;
    // A zone reaches 3 either side of its x: A at 0 covers -3 to 3 and B at 4 covers 1 to 7. So
    // the ear at -2 is in A alone, at 2 in both and at 6 in B alone.
    col.radius = 3;
    auto& z = go->AddComponent<AudioZone>();
    z.priority = priority;
    z.musicId = music;
    // An id of 0 means no sound of that kind: a zone with music 30 and ambience 0 creates a single
    // sound.
    z.ambienceId = ambience;
    z.level = AudioController::Level1;
    z.snapshot = snapshot;
    z.audioReverbPreset = preset;
    return &z;
  }

  // EarTrigger makes the object count as the ear and the capsule lets physics see it; an object
  // with the capsule alone is not reported.
  engine::SceneObject* Ear() {
    auto* go = engine::SceneObject::Create("ear");
    go->AddComponent<EarTrigger>();
    auto& c = go->AddComponent<engine::CapsuleCollider>();
    c.radius = 0.3f;
    c.height = 1.8f;
    return go;
  }

  // Lists music before ambience. A null info, a missing sound or a released one adds nothing, so
  // an empty result means that nothing is held any more.
  static std::vector<int> Ids(const AudioController::AudioZoneInfoPtr& info) {
    std::vector<int> ids;
    if (info && info->audioMusic && info->audioMusic->audioCfg)
      ids.push_back(info->audioMusic->audioCfg->id);
    if (info && info->audioAmbience && info->audioAmbience->audioCfg)
      ids.push_back(info->audioAmbience->audioCfg->id);
    return ids;
  }
};

TEST_F(AudioZonesTest, OnATieTheZoneEnteredLastWinsAndTheOldSoundsOverlapThenStop) {
  AudioZone* a = Zone("A", 0, 10, 30, 31);
  AudioZone* b = Zone("B", 4, 10, 32, 33);
  auto* ear = Ear();
  ear->SetPosition({-2, 0, 0});
  ac->InitScene();
  Frames(1);
  ASSERT_EQ(ac->CurrentZoneInfo()->zoneKey, a);
  auto aInfo = ac->CurrentZoneInfo();
  EXPECT_EQ(Ids(aInfo), (std::vector<int>{30, 31}));
  ear->SetPosition({2, 0, 0});  // inside both
  Frames(1);
  ASSERT_EQ(ac->CurrentZoneInfo()->zoneKey, b);
  EXPECT_EQ(Ids(ac->CurrentZoneInfo()), (std::vector<int>{32, 33}));
  EXPECT_EQ(Ids(aInfo), (std::vector<int>{30, 31}));  // A still sounds for DELAY_STOP_TIME
  ear->SetPosition({-2, 0, 0});  // leave B within the delay: A again, same sounds
  Frames(1);
  // The pointers are compared, so A's old info must be taken back, not replaced by a new one that
  // would start the music again.
  EXPECT_EQ(ac->CurrentZoneInfo(), aInfo);
  EXPECT_EQ(Ids(aInfo), (std::vector<int>{30, 31}));
  EXPECT_TRUE(aInfo->audioMusic->IsPlayed);
  // Runs past the 2 s delay begun when B took over: returning to A must have cancelled the stop of
  // A's sounds, while B's run out and leave the list.
  RunFor(2.2);
  EXPECT_EQ(Ids(aInfo), (std::vector<int>{30, 31}));
  EXPECT_TRUE(ac->AboutToStopZoneInfos().empty());
  (void)b;
}

TEST_F(AudioZonesTest, ALowerNumberKeepsItsPlaceAndTheOtherWaits) {
  AudioZone* a = Zone("A", 0, 5, 30, 0);
  AudioZone* b = Zone("B", 4, 20, 32, 0);
  auto* ear = Ear();
  ear->SetPosition({-2, 0, 0});
  ac->InitScene();
  Frames(1);
  ear->SetPosition({2, 0, 0});
  Frames(1);
  EXPECT_EQ(ac->CurrentZoneInfo()->zoneKey, a);
  // B was entered while A was current and is not entered again here, so the controller must have
  // remembered it as waiting.
  ear->SetPosition({6, 0, 0});  // leave A: B becomes current with new sounds
  Frames(1);
  EXPECT_EQ(ac->CurrentZoneInfo()->zoneKey, b);
  EXPECT_EQ(Ids(ac->CurrentZoneInfo()), std::vector<int>{32});
}

TEST_F(AudioZonesTest, LeavingTheLastZoneGoesBackToTheNeutralReverbAndSnapshot) {
  Zone("A", 0, 10, 30, 0);
  auto* ear = Ear();
  ear->SetPosition({0, 0, 0});
  ac->InitScene();
  Frames(1);
  float room = 0;
  ac->GetFloat("Room", room);
  EXPECT_EQ(room, -500.f);
  EXPECT_EQ(ac->Mixer()->CurrentSnapshot(), "Cave");
  // Kept before leaving, since CurrentZoneInfo is null afterwards and the sounds could no longer
  // be reached.
  auto info = ac->CurrentZoneInfo();
  ear->SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(ac->CurrentZoneInfo(), nullptr);
  ac->GetFloat("Room", room);
  EXPECT_EQ(room, -10000.f);
  EXPECT_EQ(ac->Mixer()->CurrentSnapshot(), "None");
  EXPECT_TRUE(info->audioMusic);
  RunFor(2.2);
  EXPECT_FALSE(info->audioMusic);  // stopped and released after DELAY_STOP_TIME
}

TEST_F(AudioZonesTest, EnteringTheFirstZoneFromNoneSwitchesTheSnapshotAtOnce) {
  Zone("A", 0, 10, 30, 0);
  auto* ear = Ear();
  ac->InitScene();
  auto music = ac->Create(30, nullptr, {}, "");  // on the music group
  music->Play();
  Frames(1);
  // The whole -6 dB of the snapshot is in force in the same frame.
  const auto* src = backend->Find(music->audioSource->BackendId());
  // -6 dB is a gain of 10^(-6 / 20), about 0.501. A fade over SNAPSHOT_TRANSITION_TIME, one
  // second, would still be near 1 after a single frame.
  EXPECT_NEAR(src->gain, std::pow(10.f, -6.f / 20.f), 1e-3);
  (void)ear;
}

TEST_F(AudioZonesTest, EnteringTheCurrentZoneAgainChangesNothingAndDeactivationExits) {
  AudioZone* a = Zone("A", 0, 10, 30, 0);
  Ear();
  ac->InitScene();
  Frames(1);
  auto info = ac->CurrentZoneInfo();
  // Raised by hand, as physics does not report an entry again while the ear stays inside.
  AudioEvent::OnEnterAudioZone.Raise(std::any(a));
  EXPECT_EQ(ac->CurrentZoneInfo(), info);
  EXPECT_EQ(ac->Sounds2D().size(), 1u);
  // No frame is run before the next check, so the exit has to happen within SetActive itself.
  a->Owner().SetActive(false);
  EXPECT_EQ(ac->CurrentZoneInfo(), nullptr);
  EXPECT_TRUE(log->Contains("disable exit audio zone A"));
}

TEST_F(AudioZonesTest, OnlyTheEarIsReportedAndABadColliderIsLogged) {
  Zone("A", 0, 10, 30, 0);
  // The walker shares A's position and has a collider, so the missing EarTrigger is what keeps the
  // zone from becoming current.
  auto* other = engine::SceneObject::Create("walker");
  other->AddComponent<engine::CapsuleCollider>();
  auto* bare = engine::SceneObject::Create("bare");
  bare->AddComponent<AudioZone>();
  ac->InitScene();
  Frames(1);
  EXPECT_EQ(ac->CurrentZoneInfo(), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "no collider attached to bare"));
}

}  // namespace

}  // namespace audio_zones_test
