#pragma once
// Scenario: the fixture of the scenario tests. The built client and the local services of
// tools/ (game_server, account_service, update_service) run as real processes on 127.0.0.1,
// every port picked by the system and read from the service's first line. Keys go in, the
// printed spoken lines are heard in order, and the game server's log says what it decided.
//
// A test fixture derives from it and says in Scene() what it needs; SetUp builds that scene in
// a fresh temporary folder (removed afterwards) and starts the client:
//   Start::Road   at the start of the road, as a new player: no stored login, no account;
//   Start::World  as a returning player whose role stands on the first map: the game server's
//                 accounts file holds the account and its role, and the client's data folder
//                 the stored login (the user name and the intro seen in the preferences, a
//                 login token the account service issued in the protected store). The fixture
//                 drives the short returning road (the intro skipped, the notice ended, the
//                 server chosen: the client has no road that needs no keys at all) and
//                 returns once the game server logs the role's map loaded;
//   Start::Later  nothing started: the test calls Launch (or EnterWorld) itself.
// A scene without services runs the client alone (the host's keys, the start-up chain).
//
//   class ChatScenarioTest : public scenario::Scenario {
//     Setup Scene() const override { return {.start = Start::World}; }
//   };
//   TEST_F(ChatScenarioTest, ...) {
//     ASSERT_TRUE(Hear("青石镇"));
//     Keys(scenario::key::Enter);
//     ASSERT_TRUE(Hear({"...", "..."}));
//     ASSERT_TRUE(GameLog("..."));
//   }
//
// Every wait has a deadline and ends as soon as what it waits for is there; nothing sleeps.
// Hear and GameLog each keep their own place: a line is looked for after the one the previous
// wait of the same kind found.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientProcess.h"

namespace scenario {

// The keys of the client's built-in key map, as the terminal sends them.
namespace key {
inline constexpr const char* Enter = "\r";      // double tap
inline constexpr const char* Left = "\x1b[D";   // swipe left, previous entry
inline constexpr const char* Right = "\x1b[C";  // swipe right, next entry
inline constexpr const char* Up = "\x1b[A";     // previous entry
inline constexpr const char* Down = "\x1b[B";   // next entry
inline constexpr const char* Back = "\x7f";     // swipe up, back one level
inline constexpr const char* Escape = "\x1b";   // the back key
inline constexpr const char* Skip = "\t";       // skips the start-up introduction
inline constexpr const char* F1 = "\x1bOP";     // speaks the key map
inline constexpr const char* F3 = "\x1bOR";     // stops the speech
inline constexpr const char* Talk = "r";        // holds the record button; again: lets go
inline constexpr const char* PageDown = "\x1b[6~";  // two-finger swipe left, next page
inline constexpr const char* Home = "\x1b[H";  // swipe down, every panel closes

// The tap and the shifted arrows: the two-finger swipes up and down, the next page (a
// two-finger swipe left) and the previous one (right).
inline constexpr const char* Space = " ";
inline constexpr const char* ShiftUp = "\x1b[1;2A";
inline constexpr const char* ShiftDown = "\x1b[1;2B";
inline constexpr const char* ShiftRight = "\x1b[1;2C";
inline constexpr const char* ShiftLeft = "\x1b[1;2D";
}  // namespace key

// Small helpers for the scene's files.
// A new empty folder named prefix + six random characters; empty when none could be made.
std::filesystem::path TempFolder(const std::string& prefix);
std::string ReadFile(const std::filesystem::path& p);
// Writes the whole file, making its folder first.
void WriteFile(const std::filesystem::path& p, const std::string& text);
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// The port of a local server's first line ("... listening on [http://]127.0.0.1:PORT"); 0 when
// no such line came before the deadline.
int ListeningPort(ClientProcess& server);
// A GET from a local service on 127.0.0.1 that answers and closes: the body of its 200 answer,
// nothing for another answer or none before the deadline.
std::optional<std::string> HttpGet(int port, const std::string& path);

class Scenario : public ::testing::Test {
 public:
  using Deadline = ClientProcess::Deadline;
  static constexpr Deadline kDeadline = ClientProcess::kDeadline;

  enum class Start { Road, World, Later };
  enum class Content { Sample, Empty };

  // The account and role of a returning player (Start::World), written into the game server's
  // accounts file. The defaults: a role of the first look standing at the first map's birth
  // point of the sample world (data/sample), with the values world.json gives a new role.
  struct Role {
    std::string userId = "20001";
    std::int64_t roleId = 10001;
    std::string name = "石青";
    std::string pinyin = "shi2 qing1";
    int roleCfgId = 1;
    int mapCfgId = 1;
    float x = 2.5f, z = -4.0f;
    // The beginner guides it has played (cfg.GuideCfg keys): the sample's first guide, so that
    // the returning player is not led through it again.
    std::vector<int> finishedGuides{1};
    // The functions it has opened by winning their battles (world.json functionBattles).
    std::vector<int> battleFunctions{};
    // Its level; 0: the new role's (the functions open by level, world.json functionLevels).
    int level = 0;
    // Its school (cfg.MenPaiCfg key); 0: the new role's, which has none.
    int menPai = 0;
    // Its silver and its diamonds (goldLeaf); -1: the new role's.
    int silver = -1;
    int goldLeaf = -1;
    // Its gold; -1: the new role's.
    int gold = -1;
    // The account's login type as the game server reports it (1 WeChat, 2 phone; 0: none), with
    // no second login type bound.
    int loginType = 0;
    // More sections of the stored role, as JSON members each led by a comma (e.g.
    // `, "tasks": {...}`), for a role that has come some way already; empty: none.
    std::string sections{};
  };

  struct Setup {
    Start start = Start::Road;
    bool services = true;  // the three local services; without them the client runs alone
    Content content = Content::Sample;  // the sample package (skipped when not built), or none
    std::vector<std::string> clientArgs{"--headless"};  // after --package and --data
    // The client on a pseudo-terminal (the terminal host); with clientArgs that leave out
    // --headless it takes the player's road: the real clock, the sound and speech devices.
    bool terminal = false;
    // The client's microphone hears the tone the voice store's clip was recorded from (its
    // --microphone option), so that a clip can be recorded by keys.
    bool microphone = false;
    // What the update service serves beside the sample's update folder; empty: the account
    // service's sample server list (every server on the game server's port) and notice.
    std::string serverList{};
    std::string notice{};
    std::vector<std::string> updateArgs{};  // more options, e.g. {"--announce", "1.0.1"}
    Role role{};
    // Start::World waits for the role's map to be loaded; false: it returns once the server is
    // chosen, for a scene whose map the client cannot enter.
    bool mapEntered = true;
  };

 protected:
  virtual Setup Scene() const { return {}; }

  void SetUp() override;
  void TearDown() override;

  // Starts the client on the scene's package and data folder with `args` after them (the
  // setup's clientArgs when none are given); a client still running is killed first.
  ClientProcess& Launch();
  ClientProcess& Launch(std::vector<std::string> args, bool terminal = false);
  // Starts another program in the client's place (a script that starts the client): its output
  // is heard and the keys go to it. The scene's home folders are set as for the client.
  ClientProcess& LaunchProgram(ClientProcess::Options options);
  // Launches the returning player (Start::World's stored login) and drives the road into the
  // world: the intro skipped, the notice ended, the server chosen, the role's map loaded.
  ::testing::AssertionResult EnterWorld();

  ClientProcess& Client() { return *mClient; }
  ClientProcess& GameServer() { return *mGame; }
  void Keys(std::string_view keys);
  // Waits for output lines that contain each text, in this order, within the deadline; a
  // failure names the text not heard and shows every line so far.
  ::testing::AssertionResult Hear(std::initializer_list<std::string_view> texts,
                                  Deadline deadline = kDeadline);
  ::testing::AssertionResult Hear(std::string_view text, Deadline deadline = kDeadline) {
    return Hear({text}, deadline);
  }
  // Presses the key until a line with the text is heard, at most `presses` times, each press
  // heard for a short while: for a key the game drops without a word while it holds the role
  // (the login notice speaking) and that changes nothing when pressed again once taken (the
  // main menu's long tap), so that a press sent while the answer of the one before is still on
  // its way on a loaded machine does no harm.
  ::testing::AssertionResult PressUntil(std::string_view keys, std::string_view text,
                                        int presses = 30);
  // A returning role's login ends with the day's sign-in notice; the player stops it (F3) to
  // walk at once: a spot's hint waits for the voice, so a spot walked through while the notice
  // is still read would say nothing.
  ::testing::AssertionResult HushTheLogin() {
    if (auto heard = Hear("今日签到奖励"); !heard) return heard;
    Keys(key::F3);
    return ::testing::AssertionSuccess();
  }
  // Presses the key until its answer holds the text, at most `steps` times: for a key that
  // answers every press with a spoken line (a menu's next entry). Each answer is awaited before
  // the next press, so no press goes past the entry, however slowly the client runs.
  ::testing::AssertionResult StepUntil(std::string_view keys, std::string_view text,
                                       int steps = 30);
  // Joins an activity from the calendar on the role's map: the shortcut hub (the two-finger
  // double tap), its calendar entry, the activity whose line holds the text (at most `steps`
  // along today's list) and its grid's join: the direct join, which opens the activity's panel,
  // or for an activity at an NPC the walk there ("[speech] 寻路参加").
  ::testing::AssertionResult JoinFromCalendar(std::string_view activity, int steps = 16,
                                              std::string_view join = "[speech] 直接参加");
  // Creates a team that the role leads from the main menu: its activity category, the team
  // entry and the team menu's creation, until the team's management menu is heard.
  ::testing::AssertionResult CreateTeam();
  // Opens an entry of the main menu from the role's map: the long tap until the menu is heard,
  // the entry whose line holds the text (at most `steps` along) and its double tap, until its
  // first line is heard.
  ::testing::AssertionResult OpenMenu(std::string_view entry, std::string_view firstLine,
                                      int steps = 12);
  // Opens an entry of the main menu's social category (its chat entry heard first) the same way.
  ::testing::AssertionResult OpenSocial(std::string_view entry, std::string_view firstLine);
  // The friend menu and the faction menu of the social category, their first entry heard.
  ::testing::AssertionResult OpenFriendMenu() {
    return OpenSocial("[speech] 好友", "[speech] 好友菜单,好友列表");
  }
  ::testing::AssertionResult OpenFactionMenu() {
    return OpenSocial("[speech] 帮派", "[speech] 帮派菜单,帮派信息");
  }
  // The feeding trough from the role's map: the role menu's mount entry (which asks for the
  // owned mounts), the mount panel's trough entry, until the trough's first entry is heard.
  ::testing::AssertionResult OpenTrough() {
    if (auto heard = OpenMenu("[speech] 角色", "[speech] 角色菜单角色属性"); !heard) return heard;
    if (auto heard = StepUntil(key::Right, "[speech] 坐骑", 3); !heard) return heard;
    Keys(key::Enter);
    if (auto heard = Hear("[speech] 查看坐骑"); !heard) return heard;
    if (auto heard = StepUntil(key::Right, "[speech] 马厩", 3); !heard) return heard;
    Keys(key::Enter);
    return Hear("[speech] 喂养坐骑");
  }
  // From the faction menu to the faction's station: its way back walks to the envoy (the lines
  // of the walk heard in order, the last the envoy's), whose one entry takes the role there.
  ::testing::AssertionResult EnterFactionStation(std::initializer_list<std::string_view> walk);
  // Talks to the character the role stands beside (double taps until "与<name>交谈中" is heard),
  // until its first entry is heard.
  ::testing::AssertionResult TalkTo(std::string_view name, std::string_view firstEntry);
  // The whole line the last Hear found (its last text's).
  const std::string& Heard() const { return mHeard; }
  // Waits for a line of the game server's log that contains the text; a failure tells whether
  // the client still runs and what its log holds.
  ::testing::AssertionResult GameLog(std::string_view text, Deadline deadline = kDeadline);
  // The client's log so far (its file in the data folder, written line by line).
  std::string ClientLogText() const;
  // Waits until the client's log holds the text `times` times, looking again whenever the
  // client prints or a short wait on its output ends.
  ::testing::AssertionResult ClientLog(std::string_view text, int times = 1,
                                       Deadline deadline = kDeadline);
  // Waits for the client to end with the exit code.
  ::testing::AssertionResult Exits(int code = 0, Deadline deadline = kDeadline);
  // Ends the client's input (a headless run ends there) and waits for exit code 0.
  ::testing::AssertionResult Quit() {
    mClient->CloseInput();
    return Exits(0);
  }
  // Quits as a player does: the back key, then Enter on the quit question; waits for exit code 0.
  ::testing::AssertionResult QuitByKeys() {
    Keys(key::Escape);
    if (auto heard = Hear("双击退出"); !heard) return heard;
    Keys(key::Enter);
    return Exits(0);
  }
  // A first start's account login by the mailbox method: from the method menu's prompt to the
  // mailbox login's success, typed into the host's prompts.
  ::testing::AssertionResult LoginByMailbox(const std::string& mailbox = "player@example.com",
                                            const std::string& code = "123456") {
    for (auto step : std::initializer_list<std::pair<std::string_view, std::string>>{
             {"当前：邮箱验证码登录", key::Enter},
             {"请输入邮箱地址", mailbox + "\r"},
             {"请输入邮箱验证码", code + "\r"}}) {
      if (auto heard = Hear(step.first); !heard) return heard;
      Keys(step.second);
    }
    return Hear("邮箱登录成功");
  }
  // No line of the client so far was refused its voice ("[speech refused] ...",
  // "[speech:P refused] ...") without being spoken later: every line the game spoke was heard.
  ::testing::AssertionResult NothingRefused() const;
  // No line of the client so far cut off a line that begins with the text (a line printed with
  // "(interrupts: text...)"): that line was heard whole.
  ::testing::AssertionResult NotCut(std::string_view text) const;
  // The line the last Hear found cut nothing, or only a line that begins with the text (the
  // entry whose key brought it): nothing was said in between.
  ::testing::AssertionResult CutAtMost(std::string_view text) const;
  // The client's and the services' output so far, for failure messages.
  std::string Transcripts() const;
  // How the client ended ("; the client ended with exit code 1"), empty while it runs.
  std::string ClientEnded() const;

  const std::filesystem::path& Root() const { return mRoot; }
  std::filesystem::path Package() const { return mPackage; }
  std::filesystem::path Data() const { return mRoot / "data"; }             // the client's
  std::filesystem::path GameData() const { return mRoot / "game"; }         // the game server's
  std::filesystem::path AccountData() const { return mRoot / "accounts"; }  // the account service's
  int UpdatePort() const { return mUpdatePort; }
  int AccountPort() const { return mAccountPort; }
  int GamePort() const { return mGamePort; }
  int VoicePort() const { return mVoicePort; }
  // The voice store's id of the clip that the world channel's voice log holds.
  const std::string& VoiceClip() const { return mVoiceClip; }

 private:
  ::testing::AssertionResult StartServices();
  ::testing::AssertionResult SeedReturningPlayer();
  std::unique_ptr<ClientProcess> Service(const char* program, std::vector<std::string> args);

  Setup mSetup;
  std::string mHeard;
  std::filesystem::path mRoot, mPackage;
  std::unique_ptr<ClientProcess> mClient, mGame, mAccounts, mUpdates, mVoices;
  int mUpdatePort = 0, mAccountPort = 0, mGamePort = 0, mVoicePort = 0;
  std::string mVoiceClip;
};

}  // namespace scenario
