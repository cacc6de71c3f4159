// The run command's play step (scripts/play.sh, which scripts/run.sh starts once it has built)
// as a real process on the built programs, with its state in a fresh folder: its services
// listen on ports the system picks, so the fixed ports of the sample's configuration may be
// taken by something else; and the second run logs the returning player in with the login the
// first one stored, though every service was stopped and started again in between. The voice
// service runs beside the others: the game server's sample clips are its, served to the client
// at the address its configuration names, and the sample clip is made once and kept.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace play_script_scenario_test {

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

  // The first run's road: a new player logs in by mailbox and creates a role, heard in the
  // first map.
  ::testing::AssertionResult NewRole() {
    if (auto heard = Hear("欢迎来到声音的江湖"); !heard) return heard;
    Keys(key::Skip);
    if (auto in = LoginByMailbox(); !in) return in;
    for (auto step : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"欢迎来到本地测试服务器", key::Enter},
             {"全部服务器", key::Enter},
             {"左右滑动选择性别", key::Enter},
             {"左右滑动换一个随机名字", key::Enter},
             {"创建角色吗", key::Enter}}) {
      if (auto heard = Hear(step.first); !heard) return heard;
      Keys(step.second);
    }
    if (auto heard = Hear("角色创建成功"); !heard) return heard;
    return Hear("青石镇");
  }
  // The sample clip's id that the run keeps.
  std::string KeptClip() const {
    std::smatch m;
    const std::string text = ReadFile(State() / "voice_clip.id");
    return std::regex_search(text, m, std::regex("[A-Za-z0-9]+")) ? m.str() : std::string();
  }
  // The files of the voice service's store (its clips).
  std::vector<std::string> StoredClips() const {
    std::vector<std::string> clips;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(State() / "voice_service", ec))
      clips.push_back(e.path().filename().string());
    return clips;
  }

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
  ASSERT_TRUE(NewRole());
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

TEST_F(PlayScriptScenarioTest, TheVoiceServiceServesTheSampleClipsAndKeepsThemForTheNextRun) {
  Play();
  ASSERT_TRUE(NewRole());
  // The clip the game server hands out is in the voice store, at the address the client's
  // configuration names.
  const std::string clip = KeptClip();
  ASSERT_FALSE(clip.empty()) << Transcripts();
  const std::string conf = ReadFile(State() / "userdata" / "res" / "config.txt");
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(conf, m, std::regex(R"(\[voice\]\s*server = http://127\.0\.0\.1:(\d+))")))
      << conf;
  const auto wave = HttpGet(std::stoi(m[1]), "/voice/" + clip);
  ASSERT_TRUE(wave.has_value()) << Transcripts();
  EXPECT_EQ(wave->rfind("RIFF", 0), 0u);
  ASSERT_TRUE(Quit());
  // The role's voice mail was in its box: no sample clip was missing.
  const std::string game = ReadFile(State() / "game_server.log");
  EXPECT_EQ(game.find("that the server does not have"), std::string::npos) << game;
  EXPECT_EQ(StoredClips(), std::vector<std::string>{clip});

  // The next run hands out the same clip and records none again.
  Play();
  ASSERT_TRUE(Hear("欢迎来到声音的江湖"));
  ASSERT_TRUE(Quit());
  EXPECT_EQ(KeptClip(), clip);
  EXPECT_EQ(StoredClips(), std::vector<std::string>{clip});
  const std::string voices = ReadFile(State() / "voice_service.log");
  EXPECT_EQ(voices.find("seeded"), std::string::npos) << voices;
}

}  // namespace

}  // namespace play_script_scenario_test
