// The login road as a new player meets it, with the real local services: the built client, the
// update service and the account service run as processes on 127.0.0.1 (ports the system
// picks), keys typed on the client's input, the printed spoken lines read in order. The road
// goes as far as the moment the client connects to the chosen game server: the server list
// names two listeners of the test, and the connection must reach the chosen one.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using scenario::ClientProcess;
using scenario::ListeningPort;
using scenario::ReadFile;
using scenario::ReplaceAll;
using scenario::WriteFile;

// A game server's address that only notes whether a client connected.
class Listener {
 public:
  Listener() {
    mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(mFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(mFd, 4) != 0 ||
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    mPort = ntohs(addr.sin_port);
  }
  ~Listener() {
    if (mClient >= 0) ::close(mClient);
    if (mFd >= 0) ::close(mFd);
  }
  int Port() const { return mPort; }
  // Whether a client connects within the time.
  bool Connected(std::chrono::milliseconds wait) {
    if (mClient >= 0) return true;
    pollfd p{mFd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
    mClient = ::accept4(mFd, nullptr, nullptr, SOCK_CLOEXEC);
    return mClient >= 0;
  }

 private:
  int mFd = -1, mClient = -1, mPort = 0;
};

class PatchRoadScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scenario::TempFolder("login_road_");
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static ClientProcess::Options Service(const std::string& program,
                                        std::vector<std::string> args) {
    ClientProcess::Options o;
    o.program = program;
    o.args = std::move(args);
    return o;
  }
  void ExpectLine(ClientProcess& c, const std::string& text) {
    ASSERT_TRUE(c.WaitForLine(text)) << "no line with \"" << text << "\"\n" << c.Transcript();
  }

  fs::path root;
  const fs::path sample = CLIENT_SAMPLE_PACKAGE;
};

TEST_F(PatchRoadScenarioTest, ThePatchTheNoticeAndTheServersThenTheChosenServerIsReached) {
  const fs::path served = sample.parent_path() / "sample_update";
  if (!fs::exists(sample / "res" / "config.txt") || !fs::exists(served / "version.txt"))
    GTEST_SKIP() << "no sample package (scripts/sample.sh builds it)";

  // The update folder of the sample, with a server list of the test's two game servers.
  Listener first, second;
  ASSERT_GT(first.Port(), 0);
  ASSERT_GT(second.Port(), 0);
  fs::copy(served, root / "update", fs::copy_options::recursive);
  WriteFile(root / "update" / "serverlist.xml",
        "<root>\n"
        "  <server id=\"2\" name=\"青云\" host=\"127.0.0.1\" port=\"" +
            std::to_string(first.Port()) + "\" status=\"2\" tips=\"0\"/>\n"
            "  <server id=\"1\" name=\"逍遥\" host=\"127.0.0.1\" port=\"" +
            std::to_string(second.Port()) + "\" status=\"2\" tips=\"0\"/>\n"
            "</root>\n");
  WriteFile(root / "update" / "notice.txt", "本地江湖今日开放。");
  // The patch 1.0.1 is offered over the package's 1.0.0.
  ClientProcess update(Service(UPDATE_SERVICE_EXE, {"--root", (root / "update").string(),
                                                     "--port", "0", "--announce", "1.0.1"}));
  ClientProcess account(Service(ACCOUNT_SERVICE_EXE, {"--port", "0"}));
  const int updatePort = ListeningPort(update), accountPort = ListeningPort(account);
  ASSERT_GT(updatePort, 0);
  ASSERT_GT(accountPort, 0);

  // The sample package, its addresses pointing at the two services.
  fs::copy(sample, root / "package", fs::copy_options::recursive);
  std::string config = ReadFile(root / "package" / "res" / "config.txt");
  config = ReplaceAll(config, "127.0.0.1:8080", "127.0.0.1:" + std::to_string(updatePort));
  config = ReplaceAll(config, "127.0.0.1:8081", "127.0.0.1:" + std::to_string(accountPort));
  WriteFile(root / "package" / "res" / "config.txt", config);

  ClientProcess::Options o;
  o.args = {"--package", (root / "package").string(), "--data", (root / "data").string(),
            "--headless"};
  o.env = {{"XDG_DATA_HOME", (root / "xdg-data").string()},
           {"XDG_STATE_HOME", (root / "xdg-state").string()}};
  ClientProcess c(o);
  ASSERT_TRUE(c.Started());
  ExpectLine(c, "[speech] 欢迎来到声音的江湖");
  c.Send("\t");  // straight to the login
  // No stored login: the account first, by the mailbox method of the menu.
  ExpectLine(c, "请选择登录方式");
  c.Send("\x1b[C");
  ExpectLine(c, "邮箱验证码登录");
  c.Send("\r");
  ExpectLine(c, "请输入邮箱地址");
  c.Send("player@example.com\r");
  ExpectLine(c, "请输入邮箱验证码");
  c.Send("123456\r");
  ExpectLine(c, "邮箱登录成功");
  // The update check offers the patch with its size; a double tap fetches and applies it.
  ExpectLine(c, "发现新的更新，大小");
  c.Send("\r");
  ExpectLine(c, "更新完成");
  // The server list and the account are there: the notice (heard, even if a more urgent
  // speech held the voice when it came), then the servers (highest id first).
  ExpectLine(c, "[speech] 本地江湖今日开放。");
  ExpectLine(c, "单指左右滑动选择服务器，双击进入游戏。当前服务器：青云");
  c.Send("\x1b[C");  // the next server
  ExpectLine(c, "] 逍遥,");
  c.Send("\r");  // log in there
  EXPECT_TRUE(second.Connected(std::chrono::seconds(60))) << c.Transcript();
  EXPECT_FALSE(first.Connected(std::chrono::milliseconds(0)));
  c.CloseInput();
  auto exit = c.WaitForExit();
  ASSERT_TRUE(exit) << c.Transcript();
  EXPECT_TRUE(exit->exited);
  EXPECT_EQ(exit->code, 0) << c.Transcript();
  EXPECT_EQ(ReadFile(root / "data" / "res" / "version.txt").substr(0, 5), "1.0.1");
}

}  // namespace
