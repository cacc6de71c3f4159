/*
 * Builds a mixer from a JSON description and checks group lookup, gains, snapshots, reverb and
 * refused input, then how a group's gain reaches an audio source. The fixture parses the
 * description anew before each test, so changed volumes do not carry over. Gains are linear
 * factors, while exposed volumes and snapshot levels are in decibels. The last test also installs
 * a fake audio backend and resets it at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Mixer.h"

namespace mixer_test {

namespace {

// MinorVolume acts on the parent of the group that MusicVolume acts on, so gains can be checked
// along one branch, with Master/Major outside it as the control.
const char* kDescription = R"({
  "name": "MainMixer",
  "groups": [{"path": "Master"}, {"path": "Master/Minor", "reverb": true},
             {"path": "Master/Minor/Music"}, {"path": "Master/Minor/Music/Music1"},
             {"path": "Master/Major"}],
  "volumes": {"MinorVolume": "Master/Minor", "MusicVolume": "Master/Minor/Music"},
  "reverbParams": ["Room", "RoomHF", "RoomLF", "DecayTime", "DecayHFRatio", "Reflections",
                   "ReflectionsDelay", "Reverb", "ReverbDelay", "HFReference", "LFReference",
                   "Diffusion", "Density"],
  "snapshots": [{"name": "None"}, {"name": "Quiet", "levels": {"Master/Minor": -20}}]
})";

// Turns decibels into an amplitude factor: -20 gives 0.1 and 0 gives 1.
float Db(float db) {
  return std::pow(10.f, db / 20.f);
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    mixer = engine::Mixer::Parse(kDescription, &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mixer
    // without a null check.
    ASSERT_TRUE(mixer) << error;
  }
  std::string error;
  std::unique_ptr<engine::Mixer> mixer;
};

TEST_F(MixerTest, GroupsAreFoundByPathFirstExactThenBySuffixThenByPart) {
  EXPECT_EQ(mixer->FindGroup("Master/Minor")->path, "Master/Minor");
  EXPECT_EQ(mixer->FindGroup("Music1")->path, "Master/Minor/Music/Music1");
  // No path equals Music, so the suffix rule picks Master/Minor/Music ahead of Music1, which
  // merely contains the text.
  EXPECT_EQ(mixer->FindGroup("Music")->path, "Master/Minor/Music");
  EXPECT_EQ(mixer->FindGroup("Maj")->path, "Master/Major");
  EXPECT_EQ(mixer->FindGroup("Nothing"), nullptr);
}

TEST_F(MixerTest, ExposedVolumesMultiplyDownTheTree) {
  const auto* music1 = mixer->FindGroup("Music1");
  EXPECT_FLOAT_EQ(mixer->GroupGain(music1), 1.f);
  EXPECT_TRUE(mixer->SetFloat("MinorVolume", -6));
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -14));
  // Factors multiply, so decibels add: -6 on Minor and -14 on Music make -20, a gain of 0.1.
  EXPECT_NEAR(mixer->GroupGain(music1), Db(-20), 1e-5);
  EXPECT_NEAR(mixer->GroupGain(mixer->FindGroup("Master/Major")), 1.f, 1e-6);
  float v = 0;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", v));
  EXPECT_EQ(v, -14.f);
  EXPECT_FALSE(mixer->SetFloat("Unknown", 1));
  EXPECT_FALSE(mixer->GetFloat("Unknown", v));
}

TEST_F(MixerTest, SnapshotsMoveLinearlyInDecibelsOverTheirTime) {
  const auto* minor = mixer->FindGroup("Master/Minor");
  ASSERT_TRUE(mixer->TransitionToSnapshot("Quiet", 2));
  mixer->Update(1);
  // Halfway through, the level is -10 dB, a gain of about 0.316; a fade linear in gain would be at
  // 0.55.
  EXPECT_NEAR(mixer->GroupGain(minor), Db(-10), 1e-5);
  // The total of 2.5 s passes the 2 s of the transition, and the level holds at -20 dB.
  mixer->Update(1.5f);
  EXPECT_NEAR(mixer->GroupGain(minor), Db(-20), 1e-5);
  ASSERT_TRUE(mixer->TransitionToSnapshot("None", 0));
  EXPECT_NEAR(mixer->GroupGain(minor), 1.f, 1e-6);
  EXPECT_FALSE(mixer->TransitionToSnapshot("Missing", 1));
  EXPECT_EQ(mixer->CurrentSnapshot(), "None");
}

TEST_F(MixerTest, ReverbParametersAreExposedByName) {
  EXPECT_TRUE(mixer->SetFloat("DecayTime", 4.5f));
  // DecayTime is the fourth name in reverbParams, hence index 3.
  EXPECT_EQ(mixer->Reverb().values[3], 4.5f);
  EXPECT_TRUE(mixer->SendsToReverb(mixer->FindGroup("Music1")));
  EXPECT_FALSE(mixer->SendsToReverb(mixer->FindGroup("Master/Major")));
}

TEST_F(MixerTest, BrokenDescriptionsAreRefusedWithAReason) {
  const char* bad[] = {
      "not json",
      R"({"groups": []})",
      R"({"groups": [{"path": "A/B"}]})",
      R"({"groups": [{"path": "A"}, {"path": "A"}]})",
      R"({"groups": [{"path": "A"}], "volumes": {"V": "B"}})",
      R"({"groups": [{"path": "A"}], "reverbParams": ["one"]})",
      R"({"groups": [{"path": "A"}], "snapshots": [{"name": "S", "levels": {"B": 1}}]})",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_EQ(engine::Mixer::Parse(text, &why), nullptr) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST_F(MixerTest, SourcesFollowTheirGroupGain) {
  double now = 0;
  auto* fake = new engine::AudioBackendFake([&] { return now; });
  // The unique_ptr passed here takes over the fake; the raw pointer is kept for looking inside it
  // and must not be used after Reset.
  engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(fake));
  {
    engine::AudioSource source;
    source.SetVolume(0.5f);
    source.SetOutput(mixer.get(), mixer->FindGroup("Music1"));
    mixer->SetFloat("MinorVolume", -20);
    engine::AudioSource::RefreshAll();
    // The source's own 0.5 times 0.1 from Minor's -20 dB.
    EXPECT_NEAR(fake->Find(source.BackendId())->gain, 0.05f, 1e-5);
    EXPECT_TRUE(fake->Find(source.BackendId())->hasReverb);  // the mixer reverb of Minor
    mixer.reset();  // a mixer that goes away leaves its sources at their own volume
    EXPECT_NEAR(fake->Find(source.BackendId())->gain, 0.5f, 1e-5);
  }
  engine::AudioBackend::Reset();
}

}  // namespace

}  // namespace mixer_test
