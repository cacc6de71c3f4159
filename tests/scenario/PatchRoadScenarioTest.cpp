// The login road as a new player meets it when a patch is out, with the real local services
// (see Scenario.h). The road goes as far as the moment the client connects to the chosen game
// server: the server list names two listeners of the test, and the connection must reach the
// chosen one.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "Scenario.h"

namespace patch_road_scenario_test {

namespace {

using namespace scenario;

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
        ::listen(mFd, 4) != 0 || ::getsockname(mFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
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

class PatchRoadScenarioTest : public Scenario {
 protected:
  // The patch 1.0.1 is offered over the package's 1.0.0; the servers are the test's two.
  Setup Scene() const override {
    return {.serverList =
                "<root>\n"
                "  <server id=\"2\" name=\"青云\" host=\"127.0.0.1\" port=\"" +
                std::to_string(first.Port()) +
                "\" status=\"2\" tips=\"0\"/>\n"
                "  <server id=\"1\" name=\"逍遥\" host=\"127.0.0.1\" port=\"" +
                std::to_string(second.Port()) +
                "\" status=\"2\" tips=\"0\"/>\n"
                "</root>\n",
            .notice = "本地江湖今日开放。",
            .updateArgs = {"--announce", "1.0.1"}};
  }
  Listener first, second;
};

TEST_F(PatchRoadScenarioTest, ThePatchTheNoticeAndTheServersThenTheChosenServerIsReached) {
  ASSERT_GT(first.Port(), 0);
  ASSERT_GT(second.Port(), 0);
  ASSERT_TRUE(Hear("[speech] 欢迎来到声音的江湖"));
  Keys(key::Skip);  // straight to the login
  // No stored login: the account first, by the mailbox method of the menu.
  ASSERT_TRUE(LoginByMailbox());
  // The update check offers the patch with its size; a double tap fetches and applies it.
  ASSERT_TRUE(Hear("发现新的更新，大小"));
  Keys(key::Enter);
  ASSERT_TRUE(Hear("更新完成"));
  // The server list and the account are there: the notice (heard, even if a more urgent
  // speech held the voice when it came), then the servers (highest id first).
  ASSERT_TRUE(Hear(
      {"[speech] 本地江湖今日开放。", "单指左右滑动选择服务器，双击进入游戏。当前服务器：青云"}));
  Keys(key::Right);  // the next server
  ASSERT_TRUE(Hear("] 逍遥,"));
  Keys(key::Enter);  // log in there
  EXPECT_TRUE(second.Connected(std::chrono::seconds(60))) << Transcripts();
  EXPECT_FALSE(first.Connected(std::chrono::milliseconds(0)));
  ASSERT_TRUE(Quit());
  EXPECT_EQ(ReadFile(Data() / "res" / "version.txt").substr(0, 5), "1.0.1");
}

}  // namespace

}  // namespace patch_road_scenario_test
