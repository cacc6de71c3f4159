// The speech options of the command line and their settings: what is accepted, what is
// refused with a reason, and how an option, a saved setting and the default take turns.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "client/ClientRunner.h"
#include "app/SpeechOptions.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace speech_options_test {

namespace {

// Gives each test a data folder of its own, so that a setting saved in one test is not read by the
// next. The process id in the folder name separates test programs running at the same time, and
// the counter separates the tests of one process.
class SpeechOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    dir = std::filesystem::temp_directory_path() /
          ("speech_options_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    engine::FileSystem::SetDataDir(dir);
    engine::Preferences::Reset();
  }
  void TearDown() override {
    engine::Preferences::Reset();
    engine::FileSystem::Reset();
    // With an error_code, remove_all reports a failure there instead of throwing, so a folder that
    // cannot be removed does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Static because googletest builds a new fixture object for each test; a plain member would
  // start at 0 again and give the same folder name each time.
  static inline int counter = 0;
  std::filesystem::path dir;
};

TEST_F(SpeechOptionsTest, TheCommandLineTakesAnEngineARateAndAVoice) {
  ClientOptions o;
  std::string error;
  ASSERT_TRUE(ClientRunner::ParseArgs(
      {"--speech", "speechd", "--speech-rate", "10", "--voice", "en+m2", "--headless"}, o, &error))
      << error;
  EXPECT_EQ(o.speech.engine, "speechd");
  EXPECT_EQ(o.speech.rate, 10);
  EXPECT_EQ(o.speech.voice, "en+m2");
  EXPECT_TRUE(o.headless);
  EXPECT_NE(ClientRunner::Usage().find("--speech-rate N"), std::string::npos);
}

TEST_F(SpeechOptionsTest, AWrongOrMissingValueIsRefusedWithItsReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The speeds 0 and 11 lie just outside the range at either end. An empty voice and an absent one
  // are told apart by their reasons.
  const Case cases[] = {
      {{"--speech", "loud"}, "--speech takes auto, speechd, espeak or none, got \"loud\""},
      {{"--speech"}, "--speech needs a value"},
      {{"--speech-rate", "0"}, "--speech-rate takes a speed from 1 to 10, got \"0\""},
      {{"--speech-rate", "11"}, "--speech-rate takes a speed from 1 to 10, got \"11\""},
      {{"--speech-rate", "fast"}, "--speech-rate takes a speed from 1 to 10, got \"fast\""},
      {{"--voice", ""}, "--voice needs a voice name"},
      {{"--voice"}, "--voice needs a value"},
  };
  for (const auto& c : cases) {
    // Options and error text are new for each case, so a reason left by the case before cannot
    // satisfy the comparison.
    ClientOptions o;
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs(c.args, o, &error)) << c.args[0];
    EXPECT_EQ(error, c.reason);
  }
}

TEST_F(SpeechOptionsTest, AnOptionOutranksTheSettingWhichOutranksTheDefault) {
  // Has no option of its own and is asked again after each change of the settings, which shows
  // that the choice is worked out at each call and not remembered.
  app::SpeechOptions none;
  EXPECT_EQ(none.EngineChoice(), "auto");
  EXPECT_EQ(none.VoiceChoice(), "");
  auto& prefs = engine::Preferences::Instance();
  prefs.SetString(app::SpeechOptions::KEY_SPEECH_ENGINE, "espeak");
  prefs.SetString(app::SpeechOptions::KEY_SPEECH_VOICE, "cmn+m3");
  EXPECT_EQ(none.EngineChoice(), "espeak");
  EXPECT_EQ(none.VoiceChoice(), "cmn+m3");
  app::SpeechOptions given;
  given.engine = "none";
  given.voice = "en";
  EXPECT_EQ(given.EngineChoice(), "none");
  EXPECT_EQ(given.VoiceChoice(), "en");
  // A saved engine name that is not known does not stop anything: the choice falls back to auto,
  // and the warning quotes the name.
  prefs.SetString(app::SpeechOptions::KEY_SPEECH_ENGINE, "loud");
  engine::LogRecorder log;
  EXPECT_EQ(none.EngineChoice(), "auto");
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "unknown speech engine \"loud\""));
}

}  // namespace

}  // namespace speech_options_test
