// The sample package's mixer description fits its audio tables: it parses, and every mixer
// group the audio types name, every volume the constants name and every reverb parameter the
// presets name exists in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Mixer.h"

namespace sample_audio_test {

namespace {

// Built from the path of this source file, so the source tree must be present where the test runs.
std::filesystem::path Sample(const char* rel) {
  return std::filesystem::path(__FILE__).parent_path() / "../../data/sample" / rel;
}

// A text that cannot be parsed gives a default value in place of the parsed one.
engine::Json::Value ReadJson(const char* rel) {
  std::ifstream in(Sample(rel));
  std::stringstream s;
  s << in.rdbuf();
  auto v = engine::Json::Parse(s.str());
  return v ? *v : engine::Json::Value();
}

TEST(SampleAudioTest, TheMixerDescriptionServesTheAudioTables) {
  std::ifstream in(Sample("audio/MainMixer.json"));
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto mixer = engine::Mixer::Parse(text.str(), &error);
  // Has to stop the test on failure, since the lines below dereference the mixer; the parser's own
  // message is printed with it.
  ASSERT_TRUE(mixer) << error;
  EXPECT_EQ(mixer->Name(), "MainMixer");
  // The path itself is the failure message, so a mismatch names the group the table asks for.
  for (const auto& row : ReadJson("tables/AudioTypeCfg.json")) {
    std::string path = engine::Json::Get<std::string>(row, "mixerGroup");
    EXPECT_NE(mixer->FindGroup(path), nullptr) << path;
  }
  auto consts = ReadJson("tables/Consts.json");
  for (const char* key : {"MIXER_PARAM_NAME_MINOR_VOLUME", "MIXER_PARAM_NAME_MUSIC_VOLUME",
                          "MIXER_PARAM_NAME_MAJOR_VOLUME", "MIXER_PARAM_NAME_SOLE_VOLUME"}) {
    // Only receives the current value. The test looks at the returned flag, which tells whether
    // the mixer has a parameter of that name.
    float v = 1;
    EXPECT_TRUE(mixer->GetFloat(engine::Json::Get<std::string>(consts, key), v)) << key;
  }
  for (const char* key : {"MIXER_GROUP_MUSIC_1", "MIXER_GROUP_AMBIENCE_1"})
    EXPECT_NE(mixer->FindGroup(engine::Json::Get<std::string>(consts, key)), nullptr) << key;
  // The snapshot name comes from the constants table too, so renaming it in one file alone fails
  // here.
  EXPECT_TRUE(mixer->HasSnapshot(engine::Json::Get<std::string>(consts, "SNAPSHOT_NAME_NONE")));
  for (const auto& preset : ReadJson("tables/ReverbPreset.json")) {
    // Each preset holds its own list of parameters, and these are looked up by name just as the
    // volumes are, without comparing values.
    for (const auto& p : preset["listParam"]) {
      float v = 0;
      std::string name = engine::Json::Get<std::string>(p, "paramName");
      EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
    }
  }
}

}  // namespace

}  // namespace sample_audio_test
