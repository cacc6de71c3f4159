/*
 * Lets a test play both the server and the player around the real team panel and manager, and
 * compare what is spoken as plain strings. A test first sets the fakes' fields and feeds a team
 * with Have, then opens the panel with Show, moves with Swipe and Steps, and feeds the next answer
 * with a helper such as Left or Kicked. The message helpers call the handlers directly, while
 * Show, Swipe and Heard also run frames. The manager, the event lists and the configuration
 * constants are static state shared by all tests in the process, so SetUp and TearDown have to set
 * and clear them in pairs.
 */
#pragma once
// The team panel's fixture: the panel fixture (fake clocks, fake speech, views, the panel's
// layout) with the team manager joined to its family, the role, the guide, the chapters and the
// friends as fakes in the hub, short texts for every id the panel speaks, and helpers that build
// teams, feed the server's team messages and read what was sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "features/social/team/TeamPanel.h"
#include "hub/FriendEvent.h"
#include "hub/IChapters.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace teampaneltest {

using Lines = std::vector<std::string>;
using P = social::TeamPanel;
using D = engine::SwipeDirection;
using social::TeamMgr;
using team::msg::TeamInfo;
using team::msg::TeamMemberInfo;

// The player's role id, and the others of the sample team.
constexpr std::int64_t kMe = 100, kAnn = 201, kBo = 202, kCy = 203;
// The six chapters that leave the recruit entry out.
constexpr int kKingHouse = 61, kSetUpMenPai = 62, kWolfCave = 63, kShaMo = 64, kJingZhong = 65,
              kFuQi = 66;

// The map id is what the create hint starts from: a test sets it to 3 and the tip names the first
// map of that chain. Control changes are kept in call order, so a test can check both the number
// of switches and the last state.
struct FakeRole : hub::IRole {
  int map = 0;
  std::vector<bool> control;
  std::int64_t RoleId() override { return kMe; }
  int MapCfgId() override { return map; }
  std::string GetMenPai(int menPai, bool) override { return "school" + std::to_string(menPai); }
  void EnableRoleController(bool on) override { control.push_back(on); }
};

// Every function counts as open except the formation, which follows the flag. The intro text
// carries its type, so a tip ending in "intro7" shows which type the panel asked for.
struct FakeGuide : hub::IGuide {
  bool zhenfa = false;
  bool guiding = false;
  bool IsFunctionOpen(int function) override { return function != P::kFunctionZhenFa || zhenfa; }
  bool IsGuiding() override { return guiding; }
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
};

struct FakeChapters : hub::IChapters {
  int started = 0;
  int StartedChapterCfgId() override { return started; }
};

// The friend set and the length of the friend list are independent: a test can make the list long
// without naming anyone, and ListFriend then returns that many default entries. An invitation is
// recorded even when sends is false, so a refused attempt can still be seen.
struct FakeSocial : hub::ISocial {
  std::set<std::int64_t> friends;
  int listed = 0;
  bool sends = true;
  std::vector<std::int64_t> invited;
  bool IsFriend(std::int64_t roleId) override { return friends.count(roleId) > 0; }
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(listed); }
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return sends;
  }
};

// School, level and combat are the same for each member, so expected member texts differ only by
// name, id and online state.
inline TeamMemberInfo Mate(std::int64_t id, const std::string& name, bool online = true) {
  TeamMemberInfo m;
  m.roleId = id;
  m.name = name;
  m.menpai = 2;
  m.level = 30;
  m.combat = 1500;
  m.online = online;
  return m;
}

// A team of these members, the first being the leader.
inline TeamInfo Team(std::vector<TeamMemberInfo> members) {
  // The leader is read from the list before the list is moved into the team; after the move the
  // front element would be gone. Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}) therefore makes the
  // player a plain member, and an empty list gives leader 0.
  TeamInfo t;
  t.teamId = 9;
  t.leaderRoleId = members.empty() ? 0 : members.front().roleId;
  t.listMember = std::move(members);
  return t;
}

// Expected numbers go through the program's own conversion, so a test doesn't fix how a number is
// spelled for speech.
inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
// Recorded speech lines carry this prefix, so expected lines need it to compare equal with what
// Said returns.
inline std::string S(const std::string& s) {
  return "[speech] " + s;
}

class TeamPanelTest : public PanelTest {
 protected:
  // The base fixture comes first because the layout is built into its directory. If the layout
  // fails to build, the assertion leaves SetUp early: the constants, texts and manager are not
  // set, the test body is skipped, and TearDown still runs.
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    role.emplace();
    guide.emplace();
    chapters.emplace();
    social.emplace();
    ui::ViewRegistry views;
    social::RegisterTeamViews(views);
    // The name opens the real panel again (an earlier test may have put a stand-in under it).
    ui::detail::UseViewClass(ui::ViewTypeOf<P>());
    // The path is taken from this header's own location, three folders up, so it doesn't depend on
    // the directory the tests are started from.
    const std::filesystem::path layouts =
        std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
    std::string className, error;
    ASSERT_TRUE(
        tools::LayoutSource::Build(layouts / "TeamPanel.json", dir / "package", &className, &error))
        << error;
    using C = cfg::Consts;
    // Milliseconds, while Swipe takes seconds: the default 0.05 s is 50 ms and counts, but 0.8 s
    // is 800 ms and the panel ignores it.
    C::TOUCH_MIN_TIME = 500;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // With a limit of three, the player and Ann are a team below the limit, and adding Bo makes it
    // full, which switches the leader's menu to the one without the recruit entry.
    C::TEAM_MAX_MEMBER = 3;
    C::MAX_FRIEND_NUM = 5;
    C::CHAPTER_CFG_ID_KING_HOUSE = kKingHouse;
    C::CHAPTER_CFG_ID_SET_UP_MENPAI = kSetUpMenPai;
    C::CHAPTER_CFG_ID_WOLF_CAVE = kWolfCave;
    C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = kShaMo;
    C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = kJingZhong;
    C::CHAPTER_CFG_ID_FuQi_UP_FuBen = kFuQi;
    SetStrings(Texts());
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // The manager is a singleton that outlives each test, so its state is cleared before its
    // start-up is run again.
    TeamMgr::Instance().Reset();
    social::TeamMgrInit();
  }

  // The manager and the event lists are cleared while the fakes are still in place; the fakes then
  // go in the reverse order of their creation, and the base fixture goes last.
  void TearDown() override {
    TeamMgr::Instance().Reset();
    // Two different classes bear this name, one in the social namespace and one global, and each
    // has its own reset.
    social::TeamEvent::Reset();
    ::TeamEvent::Reset();
    FriendEvent::Reset();
    cfg::MapCfg::Reset();
    using C = cfg::Consts;
    // The constants are static and would otherwise carry this fixture's values into the next test.
    C::TOUCH_MIN_TIME = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::TEAM_MAX_MEMBER = 0;
    C::MAX_FRIEND_NUM = 0;
    C::CHAPTER_CFG_ID_KING_HOUSE = C::CHAPTER_CFG_ID_SET_UP_MENPAI = C::CHAPTER_CFG_ID_WOLF_CAVE =
        0;
    C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = 0;
    C::CHAPTER_CFG_ID_FuQi_UP_FuBen = 0;
    social.reset();
    chapters.reset();
    guide.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // Several texts are fragments that the panel joins, so their commas and spaces belong to the
  // expected lines. "team menu,", "create" and ",gather at {0}" with Hills give "team
  // menu,create,gather at Hills". Changing a comma here changes the expectations in the tests.
  static std::vector<std::pair<int, std::string>> Texts() {
    return {{P::TTS_MENU_AUTO_JOIN, "auto join"},
            {P::TTS_MENU_CREATE_TEAM, "create"},
            {P::TTS_MENU_RECRUIT, "recruit"},
            {P::TTS_MENU_KICK, "kick"},
            {P::TTS_MENU_APPOINT_LEADER, "appoint"},
            {P::TTS_MENU_LEAVE, "leave"},
            {P::TTS_MENU_DISMISS, "dismiss"},
            {P::TTS_MENU_TEAM_INFO, "members"},
            {P::TTS_TEAM_MENU, "team menu,"},
            {P::TTS_MENU_TEAM_MANAGER, "manage team,"},
            {P::TTS_EXPLAIN, "explain"},
            {P::TTS_CREAT_TEAM_HINT, ",gather at {0}"},
            {P::TTS_AUTO_CHUANSONG, ",you will be carried"},
            {P::TTS_LEAVE_INFO, ",leave info"},
            {P::TTS_DISMISS_INFO, ",dismiss info"},
            {P::TTS_LEADER_OFLINE, ",when the leader is away"},
            {P::TTS_TAKE_LEADER, "take over"},
            {P::TTS_ZHENFA, "formation"},
            {P::TTS_TEAM_REQUEST_NOT_SENT, "not sent"},
            {P::TTS_TEAM_REQUEST_FAILED, "failed"},
            {P::TTS_TEAM_NO_REPLY, "no reply"},
            {P::TTS_NO_HAVE_TEAM, "no team"},
            {P::TTS_MENU_TEAM_INFO_LIST, "member list,"},
            {P::TTS_MENU_NOT_HAVE_MEMBER, "no other member"},
            {P::TTS_MENU_KICK_MEMBER, "kick whom,"},
            {P::TTS_MENU_LEVEL, "level {0}"},
            {P::TTS_MENU_CAPACITY, "combat {0}"},
            {P::TTS_MENU_KICK_WANJIA, "player "},
            {P::TTS_MENU_KICK_OUT, "you were kicked"},
            {P::TTS_MENU_NOT_IN_TEAM, " is not in the team"},
            {P::TTS_UNDERSTAND, "combat panel"},
            {P::TTS_ADD_FRIEND, "add friend"},
            {P::TTS_FRIEND_LIST_FULL, "your friend list is full"},
            {P::TTS_CAOZUO_MENU, "operations,"},
            {P::TTS_LEADER, "leader,"},
            {P::TTS_KICK_OUT, " was kicked"},
            {P::TTS_KICK_FACTION, "kick: faction fight"},
            {P::TTS_KICK_CANNIBAL, "kick: cannibal"},
            {P::TTS_MY_FULL, "my list full"},
            {P::TTS_OTHER_FULL, "their list full"},
            {P::TTS_ALREADY_FRIEND, "already friends"},
            {P::TTS_TIP_APPLY_SUCCEED, "asked"},
            {P::TTS_OTHER_APPLY_FULL, "their applications full"},
            {P::TTS_MENU_JOIN_TEAM, " joined the team"},
            {P::TTS_MENU_JOIN, "player "},
            {P::TTS_MENU_JOINTEAM, "you joined "},
            {P::TTS_MENU_JOINTEAMS, "'s team"},
            {P::TTS_MENU_LEAVE_ONESELF, "you left"},
            {P::TTS_MENU_LEAVE_OTHER, " left"},
            {P::TTS_MENU_DISMISS_TEAM, "dismissed"},
            {P::TTS_APPOINT_LEADER, "you appointed {0}"},
            {P::TTS_MENU_TEAM_LEADER_NEW_LEADER, " made you the leader"},
            {P::TTS_MENU_TEAM_LEADER_FOR_MEMBER, " made leader "},
            {P::TTS_MENU_TEAM_FULL, ",team full"},
            {P::TTS_MENU_OFFLINE_OVER_TIME, " was away too long"},
            {P::TTS_AUTO_LEADER, "you lead now"},
            {P::TTS_NO_MEMBER, "only a member can take over"},
            {P::TTS_LEADER_ONLINE, "the leader is here"},
            {P::TTS_TAKE_LEADER_SUCCESS, "took over"},
            {P::TTS_TAKE_LEADER_ALREADY, "already leader"},
            {P::TTS_TAKE_LEADER_ONLINE, "leader came back"},
            {P::TTS_TAKE_LEADER_ONT_IN_TEAM, "take over: not in team"},
            {P::TTS_LEAVE_FACTION_FIGHT, "faction fight"},
            {P::TTS_LEAVE_CANNIBAL, "cannibal contest"},
            {P::TTS_NT_CAN_ZUDUI, "no team on this map"},
            {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
  }

  // The server's team messages, through the handler lists as the network delivers them.
  static void Have(const TeamInfo& team) {
    // A default TeamInfo stands for having no team. The handlers run before this returns, so the
    // member list of an open panel has already changed without a frame.
    team::msg::STeam m;
    m.teamInfo = team;
    m.handle();
  }
  static void Created(int result, const TeamInfo& team = {}) {
    team::msg::SCreateTeam m;
    m.teamInfo = team;
    m.result = result;
    m.handle();
  }
  // Result 0 for the player's own id ends the membership: the manager then has no team.
  static void Left(std::int64_t roleId, int result) {
    team::msg::SLeaveTeam m;
    m.leaveRoleId = roleId;
    m.result = result;
    m.handle();
  }
  // The team id is the one Team gives its teams, so the answer refers to the sample team.
  static void Dismissed(int result) {
    team::msg::SDismissTeam m;
    m.teamId = 9;
    m.result = result;
    m.handle();
  }
  // A result the panel has no special text for, such as 1 for Ann, ends the wait with "failed" and
  // brings the menu back.
  static void Kicked(std::int64_t roleId, int result) {
    team::msg::SKickTeamMember m;
    m.teamMemberRoleId = roleId;
    m.result = result;
    m.handle();
  }
  static void Appointed(std::int64_t roleId, int result) {
    team::msg::SAppointTeamLeader m;
    m.newLeaderRoleId = roleId;
    m.result = result;
    m.handle();
  }
  static void LeaderChanged(const TeamInfo& team) {
    team::msg::STeamLeaderChanged m;
    m.teamInfo = team;
    m.handle();
  }
  static void TookOver(int result, const TeamInfo& team = {}) {
    team::msg::STeamTakeOver m;
    m.result = result;
    m.teamInfo = team;
    m.handle();
  }
  // The message for the player who joins: it carries the whole team, while JoinedOld tells an
  // existing team about one new member.
  static void JoinedAsNewcomer(const TeamInfo& team) {
    team::msg::SJoinTeamForNewcomer m;
    m.roleId = kMe;
    m.teamInfo = team;
    m.handle();
  }
  static void JoinedOld(const TeamMemberInfo& info) {
    team::msg::SJoinTeamForOld m;
    m.roleId = info.roleId;
    m.teamMemberInfo = info;
    m.handle();
  }

  // Opens the panel afresh (hidden first when it shows).
  void Show() {
    // The panel is hidden and a frame run first, so that opening counts as a new entry: the stage
    // follows the current team again and the heading is spoken, even after an earlier stage was
    // left open.
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView(P::kName);
    Pump();
  }
  // May be null while no panel exists, which is why Shown checks it first.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The gesture is raised as an already finished swipe with its duration, and one frame follows so
  // that its effect and its speech can be read at once.
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, 0, 1, 0, 0, seconds, d});
    Pump(1);
  }
  // Moves the selection right n times.
  void Steps(int n) {
    // Each step gets its own frame. Four steps in the menu of a leader below the limit go from the
    // first entry, members, to leave.
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // Ends the speech now being said and lets its follow-up run.
  void Heard() {
    // Needed where one line follows another: after a refused kick "not sent" is spoken, and only
    // once it has ended does the menu's own tip "members" come.
    FinishSpeech();
    Pump(2);
  }
  // Takes the errors logged so far; a test can call it just to drop expected ones before its next
  // check.
  Lines Errors() { return testsupport::TakeErrors(*log); }

  // Optional members let SetUp create these after the base fixture is ready and TearDown destroy
  // them before it goes. Reaching a fake's field takes two steps, the optional and then the
  // provider, as in (*role)->map.
  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IChapters, FakeChapters>> chapters;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
};

}  // namespace teampaneltest
