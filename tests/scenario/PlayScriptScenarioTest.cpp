// The run command's play step (scripts/play.sh, which scripts/run.sh starts once it has built)
// as a real process on the built programs, with its state in a fresh folder: its services
// listen on ports the system picks, so the fixed ports of the sample's configuration may be
// taken by something else; and the second run logs the returning player in with the login the
// first one stored, though every service was stopped and started again in between.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

using namespace scenario;

class PlayScriptScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::Later, .services = false}; }

  void TearDown() override {
    for (int fd : mHeld) ::close(fd);
    Scenario::TearDown();
  }

  ClientProcess& Play() {
    ClientProcess::Options o;
    o.program = "/bin/bash";
    o.args = {PLAY_SCRIPT, "--headless"};
    o.env = {{"BUILD", BUILD_DIR}, {"STATE", State().string()}};
    o.group = true;  // its services go with it when a test ends early
    return LaunchProgram(std::move(o));
  }
  std::filesystem::path State() const { return Root() / "state"; }

  // Listens on the port, as another checkout's run would; a port already taken is left so.
  void Hold(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::listen(fd, 1) == 0)
      mHeld.push_back(fd);
    else if (fd >= 0)
      ::close(fd);
  }

 private:
  std::vector<int> mHeld;
};

TEST_F(PlayScriptScenarioTest, TheSecondRunLogsTheReturningPlayerInWithTheStoredLogin) {
  for (int port : {7000, 8080, 8081}) Hold(port);

  // The first run: a new player logs in by mailbox and creates a role.
  Play();
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  Keys(key::Skip);
  ASSERT_TRUE(LoginByMailbox());
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动选择性别"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("左右滑动换一个随机名字"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("创建角色吗"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("角色创建成功"));
  ASSERT_TRUE(Hear("青石镇"));
  ASSERT_TRUE(Quit());

  // The account the mailbox got, from the account service's data folder.
  const std::string accounts = ReadFile(State() / "account_service" / "accounts.json");
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(accounts, m, std::regex(R"re("mail:player@example.com"\s*:\s*"(\d+)")re")))
      << accounts;
  const std::string user = m[1];

  // The second run: the stored token passes at once (no login method is asked for) and the
  // same account's role logs in.
  Play();
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  Keys(key::Skip);
  ASSERT_TRUE(Hear("欢迎来到本地测试服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("全部服务器"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("欢迎回来"));
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("请选择登录方式"), std::string::npos) << "asked to log in again\n"
                                                              << Transcripts();
  ASSERT_TRUE(Quit());
  const std::string game = ReadFile(State() / "game_server.log");
  EXPECT_TRUE(std::regex_search(game, std::regex("user " + user + ", role \\d+: code 0"))) << game;
}

}  // namespace
