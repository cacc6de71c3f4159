// What the client executable does around the frame loop: where its folders are, what it
// prints (spoken lines on the output, warnings on the error stream, everything in the host
// log), --version and --help.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppTestEnv.h"
#include "audio/TTSController.h"
#include "client/ClientRunner.h"
#include "client/HostKeys.h"
#include "client/KeyMap.h"
#include "client/Modules.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/NotAvailable.h"
#include "engine/SpokenLines.h"
#include "engine/Zip.h"

namespace client_runner_test {

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : mName(name) {
    if (const char* old = std::getenv(name)) mOld = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (mOld)
      ::setenv(mName, mOld->c_str(), 1);
    else
      ::unsetenv(mName);
  }

 private:
  const char* mName;
  std::optional<std::string> mOld;
};

class ClientRunnerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile(Package() / "res/config.txt", "[auth]\nchannel = sample\n");
  }
  // A headless run of four frames that calls `atSecondFrame` in its second one.
  int RunFourFrames(std::ostream& out, std::ostream& err, std::function<void()> atSecondFrame) {
    return ClientRunner::Run(
        {"--package", Package().string(), "--data", Data().string(), "--headless", "--frames", "4"},
        out, err, [atSecondFrame] {
          engine::Engine::AddFrameService([atSecondFrame, frame = 0]() mutable {
            if (++frame == 2) atSecondFrame();
          });
        });
  }
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(ClientRunnerTest, UserFoldersFollowTheXdgVariables) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv state("XDG_STATE_HOME", "/xdg/state");
    EXPECT_EQ(ClientRunner::DefaultDataDir(), fs::path("/xdg/data/wulin-client"));
    EXPECT_EQ(ClientRunner::DefaultStateDir(), fs::path("/xdg/state/wulin-client"));
  }
  // Unset, empty or relative: the defaults below the home folder.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv data("XDG_DATA_HOME", value);
    ScopedEnv state("XDG_STATE_HOME", value);
    EXPECT_EQ(ClientRunner::DefaultDataDir(), fs::path("/home/player/.local/share/wulin-client"));
    EXPECT_EQ(ClientRunner::DefaultStateDir(), fs::path("/home/player/.local/state/wulin-client"));
  }
}

TEST_F(ClientRunnerTest, ThePackageIsFoundBesideTheProgramOrInTheSystemDataFolders) {
  fs::path tree = root / "tree";
  auto makePackage = [this](const fs::path& dir) { WriteFile(dir / "res/config.txt", "x"); };
  fs::path exeDir = tree / "build" / "apps" / "client";
  fs::create_directories(exeDir);
  ScopedEnv dirs("XDG_DATA_DIRS", (tree / "usr/share").c_str());
  EXPECT_EQ(ClientRunner::FindPackageDir(exeDir), fs::path());

  makePackage(tree / "usr/share/wulin-client");  // installed data
  EXPECT_EQ(ClientRunner::FindPackageDir(exeDir), tree / "usr/share/wulin-client");

  fs::create_directories(tree / "build/sample");  // a folder without content does not count
  EXPECT_EQ(ClientRunner::FindPackageDir(exeDir), tree / "usr/share/wulin-client");
  makePackage(tree / "build/sample");  // the build tree's package wins
  EXPECT_EQ(ClientRunner::FindPackageDir(exeDir), tree / "build/sample");

  makePackage(tree / "opt/share/wulin-client");  // an installed program's share folder
  fs::create_directories(tree / "opt/bin");
  EXPECT_EQ(ClientRunner::FindPackageDir(tree / "opt/bin"), tree / "opt/share/wulin-client");
}

TEST_F(ClientRunnerTest, WithoutDataFolderTheRunKeepsDataAndLogsInTheXdgFolders) {
  ScopedEnv data("XDG_DATA_HOME", (root / "xdg-data").c_str());
  ScopedEnv state("XDG_STATE_HOME", (root / "xdg-state").c_str());
  std::ostringstream out, err;
  EXPECT_EQ(
      ClientRunner::Run({"--package", Package().string(), "--headless", "--frames", "5"}, out, err),
      0)
      << err.str();
  EXPECT_TRUE(fs::exists(root / "xdg-data/wulin-client/prefs.json"));
  std::string hostLog = ReadAll(root / "xdg-state/wulin-client/client.log");
  EXPECT_EQ(hostLog.rfind("== wulin-client 0.1.0 started ", 0), 0u) << hostLog;
  EXPECT_NE(hostLog.find("\n["), std::string::npos) << hostLog;

  // With --data the host log goes there too, and nothing is written to the XDG folders.
  fs::remove_all(root / "xdg-state");
  EXPECT_EQ(ClientRunner::Run({"--package", Package().string(), "--data", Data().string(),
                               "--headless", "--frames", "5"},
                              out, err),
            0);
  EXPECT_TRUE(fs::exists(Data() / "client.log"));
  EXPECT_FALSE(fs::exists(root / "xdg-state"));
}

// The terminal is the player's screen: the spoken lines, and of the log only what the player
// must act on (the host's own faults); the game's warnings and errors go to the log file alone.
TEST_F(ClientRunnerTest, SpokenLinesGoToTheOutputAndOnlyThePlayersFaultsToTheErrorStream) {
  engine::Log::SetMuted(false);  // as in the real program
  std::ostringstream out, err;
  int code = RunFourFrames(out, err, [] {
    client::Say("你好");
    engine::SpokenLines::Keep("略过的通知");  // dropped unsaid: kept, not printed
    engine::Log::Info("an info line");
    engine::Log::Warning("[Test.Run] a warning line");
    engine::Log::Error("[AudioController.Create]audio id is not exist, id=7");
    engine::Log::Warning("[KeyMap.Load] keymap.json: not JSON; using the built-in key map");
  });
  engine::Log::SetMuted(true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.str().rfind("你好\n", 0), 0u) << out.str();  // before the closing line
  EXPECT_EQ(out.str().find("略过的通知"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(),
            "[Warning] [KeyMap.Load] keymap.json: not JSON; using the built-in key map\n");
  std::string hostLog = ReadAll(Data() / "client.log");
  EXPECT_NE(hostLog.find("[Log] an info line\n"), std::string::npos);
  EXPECT_NE(hostLog.find("[Warning] [Test.Run] a warning line\n"), std::string::npos);
  EXPECT_NE(hostLog.find("[Error] [AudioController.Create]audio id is not exist, id=7\n"),
            std::string::npos);
  // The spoken history file has the line with its time, and the line kept unsaid after it.
  const std::string history = ReadAll(Data() / "spoken.txt");
  EXPECT_NE(history.find(" 你好\n"), std::string::npos) << history;
  EXPECT_GT(history.find(" 略过的通知\n"), history.find(" 你好\n")) << history;
}

// A flood of log lines while the client runs does not grow the host log without bound: past
// 1 MiB it is started afresh and the last one kept as ".1".
TEST_F(ClientRunnerTest, TheHostLogIsRotatedWhenItPassesItsSizeWhileTheClientRuns) {
  constexpr int kLines = 40000;  // about 3 MiB
  std::ostringstream out, err;
  int code = RunFourFrames(out, err, [] {
    const std::string padding(60, 'x');
    for (int i = 0; i < kLines; ++i)
      engine::Log::Warning("[Test.Run] line " + std::to_string(i) + " " + padding);
  });
  EXPECT_EQ(code, 0) << err.str();
  constexpr std::uintmax_t kCap = (1 << 20) + 200;  // the size and the line that passed it
  ASSERT_TRUE(fs::exists(Data() / "client.log.1"));
  EXPECT_LE(fs::file_size(Data() / "client.log"), kCap);
  EXPECT_LE(fs::file_size(Data() / "client.log.1"), kCap);
  // The newest lines are in the current file.
  const std::string hostLog = ReadAll(Data() / "client.log");
  EXPECT_NE(hostLog.find("[Test.Run] line " + std::to_string(kLines - 1) + " "), std::string::npos);
}

// A headless run has no voice, yet its speech ends: each line is printed when it starts and
// finishes once its estimated length has passed on the run's clock, so whoever waits for its
// end goes on in time and the next line does not cut it off.
TEST_F(ClientRunnerTest, HeadlessSpeechIsPrintedAndEndsAfterItsSpokenLength) {
  struct Heard {
    TTSInfoPtr info;
    double started = -1, ended = -1;
  };
  std::vector<Heard> heard(2);
  std::ostringstream out, err;
  int code = ClientRunner::Run(
      {"--package", Package().string(), "--data", Data().string(), "--headless", "--frames",
       "400"},
      out, err, [&heard] {
        engine::Engine::AddFrameService([&heard] {
          TTSController* tts = TTSController::Instance();
          if (!tts) return;
          // The second line waits for the end of the first, as a repeated tip does.
          for (int i = 0; i < 2; ++i) {
            Heard& h = heard[i];
            if (h.info || (i == 1 && heard[0].ended < 0)) continue;
            h.info = tts->Synthesis(i == 0 ? "江湖路远，后会有期。" : "你好世界",
                                    TTSController::Normal);
            h.started = engine::Clock::Time();
            h.info->OnFinish = [&h](const TTSInfoPtr&) { h.ended = engine::Clock::Time(); };
          }
        });
      });
  EXPECT_EQ(code, 0) << err.str();
  for (const Heard& h : heard) {
    ASSERT_TRUE(h.info);
    ASSERT_GE(h.ended, 0) << h.info->text << " never ended\n" << out.str();
    EXPECT_TRUE(h.info->succeed) << h.info->text;
    const double spoken = h.info->duration / 1000.0;
    EXPECT_GT(spoken, 0.5) << h.info->text;
    // Its own length, on frames of 1/30 s (the report and the finish callback take a frame
    // or two).
    EXPECT_GE(h.ended - h.started, spoken - 0.001) << h.info->text;
    EXPECT_LE(h.ended - h.started, spoken + 0.2) << h.info->text;
  }
  EXPECT_NE(out.str().find("[speech] 江湖路远，后会有期。\n[speech] 你好世界\n"),
            std::string::npos)
      << out.str();
}

// A headless run's keys are a script that counts frames (HostKeys' pauses and marks).
TEST_F(ClientRunnerTest, AHeadlessRunReadsItsKeysAsAScript) {
  std::ostringstream out, err;
  bool scripted = false;
  EXPECT_EQ(
      RunFourFrames(out, err, [&scripted] { scripted = client::HostKeys::ScriptedInputOn(); }), 0)
      << err.str();
  EXPECT_TRUE(scripted);
}

TEST_F(ClientRunnerTest, VersionAndHelp) {
  std::ostringstream out, err;
  EXPECT_EQ(ClientRunner::Run({"--version"}, out, err), 0);
  EXPECT_EQ(out.str(), "wulin-client 0.1.0\n");

  // --help lists the key map the run would use: here the player's copy in the data folder.
  WriteFile(Data() / client::KeyMap::kFileName,
            R"({"keys": [{"key": "F2", "command": "quit"}, {"key": "j", "command": "next"}]})");
  out.str("");
  EXPECT_EQ(ClientRunner::Run({"--help", "--data", Data().string()}, out, err), 0);
  std::string help = out.str();
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_NE(help.find("  --open-panel NAME  shows the panel NAME"), std::string::npos) << help;
  EXPECT_NE(help.find("keys (from " + (Data() / "keymap.json").string()), std::string::npos)
      << help;
  EXPECT_NE(help.find("  j                       next entry (swipe right)\n"), std::string::npos)
      << help;
  EXPECT_NE(help.find("F2 asks first; press it again or Enter to quit"), std::string::npos);
  EXPECT_NE(help.find("Ctrl-C quits at once (exit code 130)"), std::string::npos);
}

}  // namespace

}  // namespace client_runner_test
