// The desktop host as a player meets it: the built client run as a real process, keys typed on
// its input, the printed spoken lines read from its output in order.
//
// The client runs on an empty content package in its own folders: start-up stops early (there
// is no configuration), but the host's keys, the back key, quitting and the printed lines work
// the same without any content.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

namespace fs = std::filesystem;
using scenario::ClientProcess;

const char kF1[] = "\x1bOP";

class ClientHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "client_host_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    root = buf.data();
    fs::create_directories(root / "package");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A client on the test's package and data folders; XDG folders point into the test's folder
  // too, so nothing is written to the home folder.
  ClientProcess::Options Client(std::vector<std::string> extra, bool terminal = false) {
    ClientProcess::Options o;
    o.args = {"--package", (root / "package").string(), "--data", (root / "data").string()};
    o.args.insert(o.args.end(), extra.begin(), extra.end());
    o.env = {{"XDG_DATA_HOME", (root / "xdg-data").string()},
             {"XDG_STATE_HOME", (root / "xdg-state").string()}};
    o.terminal = terminal;
    return o;
  }

  static void ExpectExit(ClientProcess& c, int code) {
    auto exit = c.WaitForExit();
    ASSERT_TRUE(exit) << "the client did not end\n" << c.Transcript();
    EXPECT_TRUE(exit->exited) << "signal " << exit->signal << "\n" << c.Transcript();
    EXPECT_EQ(exit->code, code) << c.Transcript();
  }
  static void ExpectLine(ClientProcess& c, const std::string& text) {
    EXPECT_TRUE(c.WaitForLine(text)) << "no line with \"" << text << "\"\n" << c.Transcript();
  }

  fs::path root;
};

TEST_F(ClientHostTest, HelpListsTheKeysAndHowToQuit) {
  ClientProcess c(Client({"--help"}));
  ASSERT_TRUE(c.Started());
  ExpectLine(c, "usage: client");
  ExpectLine(c, "keys (from the built-in map");
  ExpectLine(c, "Left, Up ");
  ExpectLine(c, "Escape ");
  ExpectLine(c, "F1, ?");
  ExpectLine(c, "quitting:");
  ExpectLine(c, "q asks first");
  ExpectLine(c, "Ctrl-C quits at once (exit code 130)");
  ExpectExit(c, 0);
}

TEST_F(ClientHostTest, VersionPrintsTheNameAndVersion) {
  ClientProcess c(Client({"--version"}));
  ExpectExit(c, 0);
  EXPECT_EQ(c.Lines(), std::vector<std::string>{"wulin-client 0.1.0"}) << c.Transcript();
}

TEST_F(ClientHostTest, TheEndOfInputEndsAHeadlessRun) {
  ClientProcess c(Client({"--headless"}));
  c.Send("?");
  ExpectLine(c, "按键说明：");  // the keys before the end are still acted on
  c.CloseInput();
  ExpectExit(c, 0);
  ASSERT_FALSE(c.Lines().empty());
  EXPECT_EQ(c.Lines().back().rfind("client: ", 0), 0u) << c.Transcript();
  EXPECT_TRUE(fs::exists(root / "data" / "prefs.json"));  // saved on the way out
}

TEST_F(ClientHostTest, TheQuitKeyAsksAndAnyOtherKeyCancels) {
  ClientProcess c(Client({"--headless"}));
  c.Send("q");
  ExpectLine(c, "确定要退出游戏吗？再按 Q 键或回车键确认，按其他键取消。");
  c.Send("x");
  ExpectLine(c, "已取消退出");
  c.Send("q");
  ExpectLine(c, "确定要退出游戏吗？");
  c.Send("q");
  ExpectLine(c, "正在退出");
  ExpectExit(c, 0);
}

TEST_F(ClientHostTest, EnterConfirmsTheQuitQuestion) {
  ClientProcess c(Client({"--headless"}));
  c.Send("q");
  ExpectLine(c, "确定要退出游戏吗？");
  c.Send("\n");
  ExpectLine(c, "正在退出");
  ExpectExit(c, 0);
}

TEST_F(ClientHostTest, F1SpeaksAndPrintsTheKeyMap) {
  ClientProcess c(Client({"--headless"}));
  c.Send(kF1);
  auto line = c.WaitForLine("按键说明：");
  ASSERT_TRUE(line) << c.Transcript();
  for (const char* part : {"左方向键、上方向键，上一项", "回车键，确认", "Esc 键，返回键",
                           "W 键，向前走", "Q 键，退出游戏"})
    EXPECT_NE(line->find(part), std::string::npos) << part << "\n" << *line;
}

TEST_F(ClientHostTest, EscapeReachesTheBackKeyPath) {
  // The package has no layout for the back-key panel: the back key is answered as not available.
  ClientProcess c(Client({"--headless"}));
  c.Send("\x1b");
  ExpectLine(c, "此功能尚未开放");
  // The key keeps working: a second press says it again.
  c.Send("\x1b");
  ExpectLine(c, "此功能尚未开放");
}

TEST_F(ClientHostTest, SpokenLinesArePrintedInTheOrderOfTheKeys) {
  ClientProcess c(Client({"--headless"}));
  c.Send("?q\x1b\x1b[Bq\r");
  const char* expected[] = {"按键说明：",     "确定要退出游戏吗？", "已取消退出",
                            "此功能尚未开放", "确定要退出游戏吗？", "正在退出"};
  for (const char* text : expected) ExpectLine(c, text);
  ExpectExit(c, 0);
}

TEST_F(ClientHostTest, CtrlCEndsWith130AndSigtermWith0) {
  struct Case {
    int sig;
    int code;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 0}, {SIGHUP, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sig);
    ClientProcess c(Client({"--headless"}));
    c.Send("?");
    ExpectLine(c, "按键说明：");  // running, its handlers in place
    c.Signal(k.sig);
    ExpectExit(c, k.code);
    EXPECT_TRUE(fs::exists(root / "data" / "prefs.json"));  // the clean shutdown ran
    fs::remove(root / "data" / "prefs.json");
  }
}

TEST_F(ClientHostTest, WithoutOptionsTheClientStartsFromAnyFolder) {
  // No --package and no --data, started in an unrelated folder: the package is found (beside
  // the program or in the system data folders) and the data goes to the XDG data folder.
  fs::create_directories(root / "share/wulin-client/res");
  std::ofstream(root / "share/wulin-client/res/config.txt") << "[auth]\nchannel = sample\n";
  fs::create_directories(root / "elsewhere");
  ClientProcess::Options o;
  o.args = {"--headless", "--frames", "3"};
  o.env = {{"XDG_DATA_HOME", (root / "xdg-data").string()},
           {"XDG_STATE_HOME", (root / "xdg-state").string()},
           {"XDG_DATA_DIRS", (root / "share").string()}};
  o.cwd = (root / "elsewhere").string();
  ClientProcess c(o);
  ExpectExit(c, 0);
  EXPECT_TRUE(fs::exists(root / "xdg-data/wulin-client/prefs.json")) << c.Transcript();
  EXPECT_TRUE(fs::exists(root / "xdg-state/wulin-client/client.log")) << c.Transcript();
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

TEST_F(ClientHostTest, InATerminalCtrlCCtrlBackslashAndACrashPutTheTerminalBack) {
  struct Case {
    const char* key;  // typed; none: a crash signal sent to it
    bool exited;
    int code;  // exit code, or the signal that ended it
  } cases[] = {{"\x03", true, 130}, {"\x1c", false, SIGQUIT}, {nullptr, false, SIGABRT}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    ClientProcess c(Client({}, true));
    ASSERT_TRUE(c.Started());
    ASSERT_TRUE(c.WaitForTerminalMode(true)) << "never in raw mode\n" << c.Transcript();
    if (k.key)
      c.Send(k.key);
    else
      c.Signal(k.code);
    auto exit = c.WaitForExit();
    ASSERT_TRUE(exit) << c.Transcript();
    EXPECT_EQ(exit->exited, k.exited) << c.Transcript();
    EXPECT_EQ(k.exited ? exit->code : exit->signal, k.code) << c.Transcript();
    EXPECT_TRUE(c.TerminalInLineMode()) << "the terminal was left in raw mode";
  }
}

TEST_F(ClientHostTest, InATerminalTheQuitKeyQuitsAndPutsTheTerminalBack) {
  ClientProcess c(Client({}, true));
  ASSERT_TRUE(c.WaitForTerminalMode(true)) << c.Transcript();
  c.Send("q");
  ExpectLine(c, "确定要退出游戏吗？");
  c.Send("q");
  auto exit = c.WaitForExit();
  ASSERT_TRUE(exit) << c.Transcript();
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 0) << c.Transcript();
  EXPECT_TRUE(c.TerminalInLineMode());
}

#ifdef CLIENT_SAMPLE_PACKAGE
// The start-up chain on the sample package: the intro's stages are spoken one per double tap
// (the sample has no recorded narrations, so each stage speaks its text), a right swipe sets
// the speed and announces it, and the opening (sound, logo, fade) hands over to the login: a
// first start has no stored login, so the choice of login method is spoken.
class StartupChainTest : public ClientHostTest {
 protected:
  ClientProcess::Options Sample(std::vector<std::string> extra) {
    ClientProcess::Options o = Client(std::move(extra));
    o.args[1] = sample.string();
    return o;
  }
  bool HaveSample() const { return fs::exists(sample / "res" / "config.txt"); }
  std::string HostLog() const {
    std::ifstream in(root / "data" / "client.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const fs::path sample = CLIENT_SAMPLE_PACKAGE;
};

TEST_F(StartupChainTest, TheIntroIsSpokenStageByStageAndTheOpeningHandsOverToLogin) {
  if (!HaveSample()) GTEST_SKIP() << "no sample package (scripts/sample.sh builds it)";
  ClientProcess c(Sample({"--headless"}));
  ASSERT_TRUE(c.Started());
  ExpectLine(c, "[speech] 欢迎来到声音的江湖");  // text 46, once the slogan has played
  c.Send("\r");
  ExpectLine(c, "[speech] 单指左右滑动选择");  // 47
  c.Send("\r");
  ExpectLine(c, "[speech] 现在设置语速");  // 85: a first run sets the speed
  c.Send("\x1b[C");
  ExpectLine(c, "[speech] 语速六");  // 87 at the new speed
  c.Send("\r");
  ExpectLine(c, "[speech] 介绍结束");  // 86
  c.Send("\r");
  // The opening sound, the logo held 4 s and its 1 s fade, then the hand-off: without a
  // stored login the method menu.
  ExpectLine(c, "请选择登录方式");  // 1824
  c.CloseInput();
  ExpectExit(c, 0);
  const std::string log = HostLog();
  EXPECT_NE(log.find("openingpanel token is null22222"), std::string::npos) << log;
  EXPECT_EQ(log.find("[ViewManager.ShowView] PreloginPanel not available"), std::string::npos)
      << log;
  // The intro counts as completed: a second start leaves it after the second stage.
  ClientProcess again(Sample({"--headless"}));
  ExpectLine(again, "[speech] 欢迎来到声音的江湖");
  again.Send("\r");
  ExpectLine(again, "[speech] 单指左右滑动选择");
  again.Send("\r");
  ExpectLine(again, "请选择登录方式");
  again.CloseInput();
  ExpectExit(again, 0);
  for (const std::string& line : again.Lines())
    EXPECT_EQ(line.find("现在设置语速"), std::string::npos) << again.Transcript();
}

TEST_F(StartupChainTest, TheSkipKeyGoesStraightToTheLoginHandOff) {
  if (!HaveSample()) GTEST_SKIP() << "no sample package (scripts/sample.sh builds it)";
  ClientProcess c(Sample({"--headless"}));
  ExpectLine(c, "[speech] 欢迎来到声音的江湖");
  c.Send("\t");
  // The method menu's prompt (a first start has no stored login).
  ExpectLine(c, "请选择登录方式");
  c.CloseInput();
  ExpectExit(c, 0);
  for (const std::string& line : c.Lines())
    EXPECT_EQ(line.find("单指左右滑动选择"), std::string::npos) << c.Transcript();
  const std::string log = HostLog();
  EXPECT_NE(log.find("[StartupChain.Skip] the start-up chain is skipped"), std::string::npos);
  EXPECT_NE(log.find("openingpanel token is null22222"), std::string::npos) << log;
}
#endif

}  // namespace
