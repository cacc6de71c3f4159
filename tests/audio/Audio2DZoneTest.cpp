/*
 * Checks how the position of the listener, or of a sound, turns into volume, reverb and loading
 * for zones and containers. Each test builds its scene objects first, then calls InitScene, and
 * then moves something and runs a frame so that the controller works out the result. The fixture
 * adds two sound rows and two reverb presets that the tests refer to by id.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"
#include "audio/Audio2DZone.h"

namespace audio2_d_zone_test {

namespace {

using engine::Vector3;

class Audio2DZoneTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    std::vector<cfg::AudioCfg> copy;
    // The existing rows are copied first, so that the new table keeps them next to rows 70 and 71.
    for (auto& r : *cfg::AudioCfg::GetAllList()) copy.push_back(*r);
    auto reverbRow = audiotest::Row(70, cfg::AudioType::MinorFX3D, 1, true);
    reverbRow.effectedByReverbZone = true;
    copy.push_back(reverbRow);
    copy.push_back(audiotest::Row(71, cfg::AudioType::MinorFX3D, 1, true, 20));
    audiotest::SetRows(copy);
    std::vector<cfg::ReverbPreset> presets(2);
    presets[0].reverbPreset = 0;
    presets[1].reverbPreset = 1;
    // Preset 0 is the neutral end with 13 zeros. Preset 1 runs from 100 to 112, so a mixed-up
    // parameter index would show in the values.
    for (int i = 0; i < 13; ++i) {
      presets[0].listParam.push_back({"p" + std::to_string(i), 0.f});
      presets[1].listParam.push_back({"p" + std::to_string(i), 100.f + i});
    }
    audiotest::SetRows(presets);
    listener = AudioListener::Current();
  }

  // Must be called before InitScene, as the tests do. Radius and fade distance keep the
  // component's defaults.
  Audio2DZone* Zone2D(Vector3 at, Audio2DZone::Shape shape, int group = 0, int priority = 128) {
    auto* go = engine::SceneObject::Create("zone2d");
    go->SetPosition(at);
    auto& z = go->AddComponent<Audio2DZone>();
    z.shape = shape;
    z.group = group;
    z.priority = priority;
    z.attachAudioCfgId = 30;
    return &z;
  }

  // The frame is part of the move: zones and containers are checked right after this returns.
  void MoveListener(Vector3 p) {
    listener->Owner().SetPosition(p);
    Frames(1);
  }

  AudioListener* listener = nullptr;
};

TEST_F(Audio2DZoneTest, ASphereZoneFadesWithDistance) {
  Audio2DZone* z = Zone2D({0, 0, 0}, Audio2DZone::Sphere);
  ac->InitScene();
  struct Case {
    float x;
    float volume;  // -1: stopped
  };
  // Full volume holds up to 3 and falls linearly to 0 at 5, so x = 4 gives (5 - 4) / 2 = 0.5. At
  // exactly 5 the sound still plays, silently; beyond it the sound stops but stays attached, and
  // 4.5 shows that it starts again.
  const Case cases[] = {{2, 1.f}, {4, 0.5f}, {5, 0.f}, {5.1f, -1.f}, {4.5f, 0.25f}};
  for (const auto& c : cases) {
    MoveListener({c.x, 0, 0});
    ASSERT_TRUE(z->attachedAudio) << c.x;
    if (c.volume < 0) {
      EXPECT_FALSE(z->attachedAudio->IsPlayed) << c.x;
    } else {
      EXPECT_TRUE(z->attachedAudio->IsPlayed) << c.x;
      EXPECT_NEAR(z->attachedAudio->mVolume, c.volume, 1e-5) << c.x;
    }
  }
}

TEST_F(Audio2DZoneTest, ATurnedBoxZoneUsesItsYaw) {
  float ratio = 0;
  auto* go = engine::SceneObject::Create("box");
  // The extents are full sizes, so half of them reach 2, 1 and 3 from the centre. After the turn
  // the 3 lies along world x and the 2 along world z.
  go->SetEulerAngles({0, 90, 0});
  // Extents (4, 2, 6): turned by 90 degrees the long side lies along world x.
  EXPECT_TRUE(AudioController::inBoxZone({2.5f, 0, 0}, *go, {4, 2, 6}, 2, ratio));
  EXPECT_EQ(ratio, 1.f);
  EXPECT_TRUE(AudioController::inBoxZone({0, 0, 2.5f}, *go, {4, 2, 6}, 2, ratio));
  EXPECT_NEAR(ratio, 0.75f, 1e-5);  // 0.5 beyond the short side
  // 4.5 is 2.5 beyond the short side, more than the fade distance of 2.
  EXPECT_FALSE(AudioController::inBoxZone({0, 0, 4.5f}, *go, {4, 2, 6}, 2, ratio));
  // Above the box: distances in the plane and up combine.
  EXPECT_TRUE(AudioController::inBoxZone({0, 1.5f, 0}, *go, {4, 2, 6}, 2, ratio));
  // The top is at 1, so 1.5 is 0.5 beyond it: 1 - 0.5 / 2 = 0.75.
  EXPECT_NEAR(ratio, 0.75f, 1e-5);
}

TEST_F(Audio2DZoneTest, OnlyTheBestZoneOfAGroupPlays) {
  Audio2DZone* low = Zone2D({0, 0, 0}, Audio2DZone::Sphere, 3, 10);
  Audio2DZone* high = Zone2D({1, 0, 0}, Audio2DZone::Sphere, 3, 20);
  ac->InitScene();
  // Halfway between the two centres, so distance cannot decide. The zone with priority 10 wins
  // over the one with 20, and the loser does not even get a sound.
  MoveListener({0.5f, 0, 0});
  EXPECT_TRUE(low->attachedAudio);
  EXPECT_FALSE(high->attachedAudio);
}

TEST_F(Audio2DZoneTest, AZoneWithoutSoundLogsEachTime) {
  Audio2DZone* z = Zone2D({0, 0, 0}, Audio2DZone::Sphere);
  z->attachAudioCfgId = -1;
  ac->InitScene();
  MoveListener({0.1f, 0, 0});
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "audio2DZone attachAudioCfgId <= 0, id=-1"));
}

TEST_F(Audio2DZoneTest, MuteReachesTheZoneSounds) {
  Audio2DZone* z = Zone2D({0, 0, 0}, Audio2DZone::Sphere);
  ac->InitScene();
  MoveListener({0.1f, 0, 0});
  // The move before this is needed: it attaches the sound that the mute is then checked on.
  ac->MuteAudio2DZones(true);
  EXPECT_TRUE(z->attachedAudio->mMute);
}

TEST_F(Audio2DZoneTest, AReverbZoneFadesFromTheNeutralRowToItsOwn) {
  auto* go = engine::SceneObject::Create("reverb");
  auto& rz = go->AddComponent<AudioCustomReverbZone>();
  rz.shape = AudioCustomReverbZone::Sphere;
  rz.radius = 3;
  rz.fadeOutDistance = 2;
  rz.reverb = 1;
  ac->InitScene();
  auto a = ac->Create(70, nullptr, {}, "");
  a->Play();
  struct Case {
    float x;
    float first;  // value of the first parameter, NAN for no filter
  };
  // The fade runs from 3 to 5. At 4 the mix is half, which turns 100 into 50 and 112 into 56. At 6
  // the filter is gone altogether, not just neutral.
  const Case cases[] = {{1, 100.f}, {4, 50.f}, {6, NAN}};
  for (const auto& c : cases) {
    // The sound is moved here, not the listener; its own position selects the reverb.
    a->GetGameObject()->SetPosition({c.x, 0, 0});
    Frames(1);
    const auto* f = a->audioSource->ReverbFilter();
    // NAN never compares equal, not even to itself, so it needs isnan.
    if (std::isnan(c.first)) {
      EXPECT_EQ(f, nullptr) << c.x;
    } else {
      ASSERT_NE(f, nullptr) << c.x;
      EXPECT_NEAR(f->values[0], c.first, 1e-3) << c.x;
      EXPECT_NEAR(f->values[12], c.first == 100.f ? 112.f : 56.f, 1e-3) << c.x;
    }
  }
}

TEST_F(Audio2DZoneTest, AContainerStartsAtItsMaxDistanceAndUnloadsBeyondTheMargin) {
  auto* go = engine::SceneObject::Create("container");
  auto& c = go->AddComponent<AudioContainer>();
  c.attachedAudioCfgId = 71;  // maxDistance 20, unload radius 5
  ac->InitScene();
  struct Case {
    float d;
    bool has;
  };
  // The order matters because loading and unloading have different limits. A sound loaded at 20
  // survives 24 and is dropped past 20 + 5; after that 21 is not close enough to load it again,
  // but 20 is.
  const Case cases[] = {{30, false},    {20, true},  {24, true},
                        {25.5f, false}, {21, false}, {20, true}};
  for (const auto& k : cases) {
    MoveListener({k.d, 0, 0});
    EXPECT_EQ(static_cast<bool>(c.attachedAudio), k.has) << k.d;
  }
}

TEST_F(Audio2DZoneTest, AContainerWithoutSoundIsReportedAtSceneStart) {
  auto* go = engine::SceneObject::Create("container");
  go->AddComponent<AudioContainer>().attachedAudioCfgId = 0;
  // The bad id is reported by InitScene itself, without any move of the listener.
  ac->InitScene();
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "AudioContainer attachedAudioCfgId <= 0, id=0"));
}

}  // namespace

}  // namespace audio2_d_zone_test
