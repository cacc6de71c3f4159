// The desktop host as a player meets it: the built client run as a real process, keys typed on
// its input, the printed spoken lines read from its output in order (see Scenario.h).
//
// The client runs alone on an empty content package: start-up stops early (there is no
// configuration), but the host's keys, the back key, quitting and the printed lines work the
// same without any content.

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scenario.h"

namespace client_host_test {

namespace {

namespace fs = std::filesystem;
using namespace scenario;

class ClientHostTest : public Scenario {
 protected:
  Setup Scene() const override {
    return {.start = Start::Later, .services = false, .content = Content::Empty};
  }
};

TEST_F(ClientHostTest, HelpListsTheKeysAndHowToQuit) {
  ASSERT_TRUE(Launch({"--help"}).Started());
  EXPECT_TRUE(Hear({"usage: client", "keys (from the built-in map", "Left, Up ", "Escape ", "F1, ?",
                    "quitting:", "q asks first", "Ctrl-C quits at once (exit code 130)"}));
  EXPECT_TRUE(Exits(0));
}

TEST_F(ClientHostTest, VersionPrintsTheNameAndVersion) {
  Launch({"--version"});
  EXPECT_TRUE(Exits(0));
  EXPECT_EQ(Client().Lines(), std::vector<std::string>{"wulin-client 0.1.0"}) << Transcripts();
}

TEST_F(ClientHostTest, TheEndOfInputEndsAHeadlessRun) {
  Launch();
  Keys("?");
  EXPECT_TRUE(Hear("按键说明："));  // the keys before the end are still acted on
  EXPECT_TRUE(Quit());
  ASSERT_FALSE(Client().Lines().empty());
  EXPECT_EQ(Client().Lines().back().rfind("client: ", 0), 0u) << Transcripts();
  EXPECT_TRUE(fs::exists(Data() / "prefs.json"));  // saved on the way out
}

TEST_F(ClientHostTest, TheQuitKeyAsksAndAnyOtherKeyCancels) {
  Launch();
  Keys("q");
  EXPECT_TRUE(Hear("确定要退出游戏吗？再按 Q 键或回车键确认，按其他键取消。"));
  Keys("x");
  EXPECT_TRUE(Hear("已取消退出"));
  Keys("q");
  EXPECT_TRUE(Hear("确定要退出游戏吗？"));
  Keys("q");
  EXPECT_TRUE(Hear("正在退出"));
  EXPECT_TRUE(Exits(0));
}

TEST_F(ClientHostTest, EnterConfirmsTheQuitQuestion) {
  Launch();
  Keys("q");
  EXPECT_TRUE(Hear("确定要退出游戏吗？"));
  Keys("\n");
  EXPECT_TRUE(Hear("正在退出"));
  EXPECT_TRUE(Exits(0));
}

TEST_F(ClientHostTest, F1ReadsTheKeyHelpEntryByEntry) {
  Launch();
  Keys(key::F1);
  ASSERT_TRUE(Hear("按键说明：共"));
  EXPECT_NE(Heard().find("左方向键、上方向键，上一项，代替左滑"), std::string::npos) << Heard();
  // Down walks it, a key at once: the entry being read gives way to the next.
  Keys(std::string(key::Down) + key::Down);
  ASSERT_TRUE(Hear({"右方向键、下方向键，下一项，代替右滑", "回车键，确认，代替双击"}));
  Keys(key::Escape);
  ASSERT_TRUE(Hear("已退出按键说明"));
  // Left the help, the keys act again: the quit question.
  Keys("q");
  ASSERT_TRUE(Hear("确定要退出游戏吗？"));
  Keys("q");
  EXPECT_TRUE(Exits(0));
}

TEST_F(ClientHostTest, EscapeReachesTheBackKeyPath) {
  // The package has no layout for the back-key panel: the back key is answered as not available.
  Launch();
  Keys(key::Escape);
  EXPECT_TRUE(Hear("此功能尚未开放"));
  // The key keeps working: a second press says it again.
  Keys(key::Escape);
  EXPECT_TRUE(Hear("此功能尚未开放"));
}

TEST_F(ClientHostTest, SpokenLinesArePrintedInTheOrderOfTheKeys) {
  Launch();
  Keys("?q\x1b\x1b[Bq\r");
  EXPECT_TRUE(Hear({"按键说明：", "确定要退出游戏吗？", "已取消退出", "此功能尚未开放",
                    "确定要退出游戏吗？", "正在退出"}));
  EXPECT_TRUE(Exits(0));
}

TEST_F(ClientHostTest, CtrlCEndsWith130AndSigtermWith0) {
  struct Case {
    int sig;
    int code;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 0}, {SIGHUP, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sig);
    Launch();
    Keys("?");
    EXPECT_TRUE(Hear("按键说明："));  // running, its handlers in place
    Client().Signal(k.sig);
    EXPECT_TRUE(Exits(k.code));
    EXPECT_TRUE(fs::exists(Data() / "prefs.json"));  // the clean shutdown ran
    fs::remove(Data() / "prefs.json");
  }
}

TEST_F(ClientHostTest, WithoutOptionsTheClientStartsFromAnyFolder) {
  // No --package and no --data, started in an unrelated folder: the package is found (beside
  // the program or in the system data folders) and the data goes to the XDG data folder.
  fs::create_directories(Root() / "share/wulin-client/res");
  std::ofstream(Root() / "share/wulin-client/res/config.txt") << "[auth]\nchannel = sample\n";
  fs::create_directories(Root() / "elsewhere");
  ClientProcess::Options o;
  o.args = {"--headless", "--frames", "3"};
  o.env = {{"XDG_DATA_HOME", (Root() / "xdg-data").string()},
           {"XDG_STATE_HOME", (Root() / "xdg-state").string()},
           {"XDG_DATA_DIRS", (Root() / "share").string()}};
  o.cwd = (Root() / "elsewhere").string();
  ClientProcess c(o);
  auto exit = c.WaitForExit();
  ASSERT_TRUE(exit) << c.Transcript();
  EXPECT_TRUE(exit->exited) << "signal " << exit->signal << "\n" << c.Transcript();
  EXPECT_EQ(exit->code, 0) << c.Transcript();
  EXPECT_TRUE(fs::exists(Root() / "xdg-data/wulin-client/prefs.json")) << c.Transcript();
  EXPECT_TRUE(fs::exists(Root() / "xdg-state/wulin-client/client.log")) << c.Transcript();
  EXPECT_TRUE(fs::is_empty(Root() / "elsewhere"));
}

TEST_F(ClientHostTest, InATerminalCtrlCCtrlBackslashAndACrashPutTheTerminalBack) {
  struct Case {
    const char* key;  // typed; none: a crash signal sent to it
    bool exited;
    int code;  // exit code, or the signal that ended it
  } cases[] = {{"\x03", true, 130}, {"\x1c", false, SIGQUIT}, {nullptr, false, SIGABRT}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    ClientProcess& c = Launch({}, true);
    ASSERT_TRUE(c.Started());
    ASSERT_TRUE(c.WaitForTerminalMode(true)) << "never in raw mode\n" << Transcripts();
    if (k.key)
      Keys(k.key);
    else
      c.Signal(k.code);
    auto exit = c.WaitForExit();
    ASSERT_TRUE(exit) << Transcripts();
    EXPECT_EQ(exit->exited, k.exited) << Transcripts();
    EXPECT_EQ(k.exited ? exit->code : exit->signal, k.code) << Transcripts();
    EXPECT_TRUE(c.TerminalInLineMode()) << "the terminal was left in raw mode";
  }
}

TEST_F(ClientHostTest, InATerminalTheQuitKeyQuitsAndPutsTheTerminalBack) {
  ClientProcess& c = Launch({}, true);
  ASSERT_TRUE(c.WaitForTerminalMode(true)) << Transcripts();
  Keys("q");
  EXPECT_TRUE(Hear("确定要退出游戏吗？"));
  Keys("q");
  EXPECT_TRUE(Exits(0));
  EXPECT_TRUE(c.TerminalInLineMode());
}

// The start-up chain on the sample package: the intro's stages are spoken one per double tap
// (the sample has no recorded narrations, so each stage speaks its text), a right swipe sets
// the speed and announces it, and the opening (sound, logo, fade) hands over to the login: a
// first start has no stored login, so the choice of login method is spoken.
class StartupChainTest : public Scenario {
 protected:
  Setup Scene() const override { return {.services = false}; }
  std::string HostLog() const { return ReadFile(Data() / "client.log"); }
};

TEST_F(StartupChainTest, TheIntroIsSpokenStageByStageAndTheOpeningHandsOverToLogin) {
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));  // text 46, once the slogan has played
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 单指左右滑动选择"));  // 47
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 现在设置语速"));  // 85: a first run sets the speed
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 语速六"));  // 87 at the new speed
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 介绍结束"));  // 86
  Keys(key::Enter);
  // The opening sound, the logo held 4 s and its 1 s fade, then the hand-off: without a
  // stored login the method menu.
  ASSERT_TRUE(Hear("请选择登录方式"));  // 1824
  ASSERT_TRUE(Quit());
  const std::string log = HostLog();
  EXPECT_NE(log.find("openingpanel token is null22222"), std::string::npos) << log;
  EXPECT_EQ(log.find("[ViewManager.ShowView] PreloginPanel not available"), std::string::npos)
      << log;
  // The intro counts as completed: a second start leaves it after the second stage.
  Launch();
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 单指左右滑动选择"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("请选择登录方式"));
  ASSERT_TRUE(Quit());
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("现在设置语速"), std::string::npos) << Transcripts();
}

TEST_F(StartupChainTest, TheSkipKeyGoesStraightToTheLoginHandOff) {
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::Skip);
  // The method menu's prompt (a first start has no stored login), heard: the hand-off passes
  // the panel that is not built yet without a word.
  ASSERT_TRUE(Hear("[speech] 请选择登录方式"));
  ASSERT_TRUE(Quit());
  EXPECT_TRUE(NothingRefused());
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("此功能尚未开放"), std::string::npos) << Transcripts();
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("单指左右滑动选择"), std::string::npos) << Transcripts();
  const std::string log = HostLog();
  EXPECT_NE(log.find("[StartupChain.Skip] the start-up chain is skipped"), std::string::npos);
  EXPECT_NE(log.find("openingpanel token is null22222"), std::string::npos) << log;
}

}  // namespace

}  // namespace client_host_test
