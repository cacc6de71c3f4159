// The road into the world on the sample package, with the client and the three local servers
// as real processes on 127.0.0.1 (every port picked by the system): the update service (the
// version file, the server list naming the game server's port, the notice), the account
// service and the game server of the sample world. Keys go in, the spoken lines are checked in
// order, and the game server's log says what it decided.
//
// A new player: the start-up chain, then, with no stored login, the choice of login method;
// the mailbox login (typed into the host's prompts) gives the account; the login panel follows
// with the notice and the server list, and a double tap logs in: the account's first login gets
// code 1 and the creation panel; the role is created by keys and its login speaks text 78. A second
// run on the same data folder logs in with the stored token, the account's role with code 0; the
// role enters the first map, whose name is said, and the login notice follows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using scenario::ClientProcess;
using scenario::ReadFile;
using scenario::ReplaceAll;
using scenario::WriteFile;

constexpr const char* kRight = "\x1b[C";

class LoginRoadScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(CLIENT_SAMPLE_PACKAGE) || !defined(GAME_SERVER_EXE)
    GTEST_SKIP() << "no sample package or local servers in this build";
#else
    sample = CLIENT_SAMPLE_PACKAGE;
    if (!fs::exists(sample / "res/platform/ui") || !fs::exists(fs::path(SAMPLE_UPDATE_DIR)))
      GTEST_SKIP() << "the sample package is not built (scripts/sample.sh)";
    root = scenario::TempFolder("client_road_");
    ASSERT_FALSE(root.empty());

    game = Server(GAME_SERVER_EXE, {"--port", "0", "--data", (root / "game").string(), "--world",
                                    SAMPLE_WORLD_DIR, "--keep-alive", "5"});
    const int gamePort = scenario::ListeningPort(*game);
    accounts = Server(ACCOUNT_SERVICE_EXE, {"--port", "0", "--files", ACCOUNT_SERVICE_FILES});
    const int accountPort = scenario::ListeningPort(*accounts);
    // The served folder is the sample's, with the server list naming this game server.
    const fs::path served = root / "update";
    fs::copy(SAMPLE_UPDATE_DIR, served, fs::copy_options::recursive);
    const std::string list = ReadFile(fs::path(ACCOUNT_SERVICE_FILES) / "serverlist.xml");
    WriteFile(served / "serverlist.xml",
              std::regex_replace(list, std::regex(R"re(port="\d+")re"),
                                 "port=\"" + std::to_string(gamePort) + "\""));
    WriteFile(served / "notice.txt", ReadFile(fs::path(ACCOUNT_SERVICE_FILES) / "notice.txt"));
    updates = Server(UPDATE_SERVICE_EXE, {"--root", served.string(), "--port", "0"});
    const int updatePort = scenario::ListeningPort(*updates);
    ASSERT_GT(gamePort, 0);
    ASSERT_GT(accountPort, 0);
    ASSERT_GT(updatePort, 0);
    // The data folder's copy of the configuration wins over the package's: the addresses of
    // these services.
    std::string conf = ReadFile(sample / "res" / "config.txt");
    conf = ReplaceAll(conf, "127.0.0.1:8080", "127.0.0.1:" + std::to_string(updatePort));
    conf = ReplaceAll(conf, "127.0.0.1:8081", "127.0.0.1:" + std::to_string(accountPort));
    WriteFile(root / "data" / "res" / "config.txt", conf);
#endif
  }
  void TearDown() override {
    for (auto* s : {&game, &accounts, &updates}) {
      if (*s && (*s)->Started()) {
        (*s)->Signal(SIGTERM);
        (*s)->WaitForExit();
      }
      s->reset();
    }
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }

  std::unique_ptr<ClientProcess> Server(const std::string& program, std::vector<std::string> args) {
    ClientProcess::Options o;
    o.program = program;
    o.args = std::move(args);
    return std::make_unique<ClientProcess>(o);
  }
  ClientProcess::Options Client() {
    ClientProcess::Options o;
    o.args = {"--package", sample.string(), "--data", (root / "data").string(), "--headless"};
    o.env = {{"XDG_DATA_HOME", (root / "xdg-data").string()},
             {"XDG_STATE_HOME", (root / "xdg-state").string()}};
    return o;
  }
  std::string Transcripts(ClientProcess& c) {
    std::string t = c.Transcript();
    for (auto* s : {&game, &accounts, &updates})
      if (*s) t += "--- server ---\n" + (*s)->Transcript();
    return t;
  }
  // Waits for the line; stops the test there when it does not come.
  std::optional<std::string> Hear(ClientProcess& c, const std::string& text) {
    auto line = c.WaitForLine(text);
    if (!line) ADD_FAILURE() << "no line with \"" << text << "\"\n" << Transcripts(c);
    return line;
  }
  bool GameLog(ClientProcess& c, const std::string& text) {
    if (game->WaitForLine(text)) return true;
    ADD_FAILURE() << "the game server logged no \"" << text << "\"\n" << Transcripts(c);
    return false;
  }

  fs::path sample, root;
  std::unique_ptr<ClientProcess> game, accounts, updates;
};

TEST_F(LoginRoadScenarioTest, ANewPlayerLogsInByKeysAndASecondRunKeepsTheAccount) {
  {
    ClientProcess c(Client());
    ASSERT_TRUE(c.Started());
    // The start-up chain, stage by stage.
    ASSERT_TRUE(Hear(c, "欢迎来到声音的江湖"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "单指左右滑动选择"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "现在设置语速"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "介绍结束"));
    c.Send("\r");
    // No stored login: the account is proved first, by a method of the menu.
    ASSERT_TRUE(Hear(c, "请选择登录方式"));
    c.Send(kRight);
    ASSERT_TRUE(Hear(c, "邮箱验证码登录"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "请输入邮箱地址"));
    c.Send("player@example.com\r");
    ASSERT_TRUE(Hear(c, "请输入邮箱验证码"));
    c.Send("123456\r");
    ASSERT_TRUE(Hear(c, "邮箱登录成功"));
    // The login panel: the notice comes once the version check, the server list and the
    // account are all there; a double tap ends it, and the server list is offered.
    ASSERT_TRUE(Hear(c, "欢迎来到本地测试服务器"));
    c.Send("\r");
    auto list = Hear(c, "全部服务器。");
    ASSERT_TRUE(list);
    EXPECT_NE(list->find("当前服务器：新月"), std::string::npos) << *list;  // the highest id first
    // A double tap logs in. The account's first login: it has no role, and the creation panel
    // leads through the sex and a random name to the confirmation.
    c.Send("\r");
    ASSERT_TRUE(GameLog(c, ", no role: code 1"));
    ASSERT_TRUE(Hear(c, "左右滑动选择性别"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "左右滑动换一个随机名字"));
    c.Send(kRight);  // another name
    ASSERT_TRUE(Hear(c, "[speech]"));
    c.Send("\r");
    ASSERT_TRUE(Hear(c, "创建角色吗"));
    c.Send("\r");
    ASSERT_TRUE(GameLog(c, "look 1: code 0, role "));
    ASSERT_TRUE(GameLog(c, "LoginRole] connection 1: role "));
    // Text 78; once it has been said the new role enters the first map and hears its name.
    ASSERT_TRUE(Hear(c, "角色创建成功"));
    ASSERT_TRUE(GameLog(c, "connection 1: map 1 loaded"));
    ASSERT_TRUE(Hear(c, "青石镇"));
    c.CloseInput();
    auto exit = c.WaitForExit();
    ASSERT_TRUE(exit) << Transcripts(c);
    EXPECT_EQ(exit->code, 0) << Transcripts(c);
    ASSERT_TRUE(GameLog(c, "ended"));
  }
  const std::string stored = ReadFile(root / "game" / "accounts.json");
  EXPECT_NE(stored.find("\"roleId\""), std::string::npos) << stored;

  // Again on the same data folder: the intro is known, the stored token proves the account
  // and the same account logs in.
  ClientProcess again(Client());
  ASSERT_TRUE(Hear(again, "欢迎来到声音的江湖"));
  again.Send("\r");
  ASSERT_TRUE(Hear(again, "单指左右滑动选择"));
  again.Send("\r");
  ASSERT_TRUE(Hear(again, "欢迎来到本地测试服务器"));
  again.Send("\r");
  ASSERT_TRUE(Hear(again, "全部服务器"));
  again.Send("\r");
  ASSERT_TRUE(GameLog(again, ": code 0"));
  ASSERT_TRUE(GameLog(again, "LoginRole] connection 2: role "));
  // The role stands in the first map: the client reports it loaded, the player hears its
  // name, and the login notice greets the role.
  ASSERT_TRUE(GameLog(again, "connection 2: map 1 loaded"));
  ASSERT_TRUE(Hear(again, "欢迎回来"));
  const std::regex mapName(R"(\] 青石镇( \(|$))");
  bool heard = false;
  for (const std::string& line : again.Lines()) heard = heard || std::regex_search(line, mapName);
  EXPECT_TRUE(heard) << "the map's name was not said on its own\n" << Transcripts(again);
  again.CloseInput();
  auto exit = again.WaitForExit();
  ASSERT_TRUE(exit) << Transcripts(again);
  EXPECT_EQ(exit->code, 0) << Transcripts(again);
}

}  // namespace
