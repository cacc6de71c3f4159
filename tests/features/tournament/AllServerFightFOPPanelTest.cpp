// The tournament venue on the fake speech engine with a fake team and guide in the hub: the main
// menu's cells by the formation function and the leadership, the hand-over to the second of two
// members and its announcement back to the menu, a refused or unanswered change ending the wait,
// the take-over by a member of an offline leader and its refusals, and the bracket of the current
// stage without bet marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/tournament/AllServerFightFOPPanel.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/TournamentBracket.h"
#include "features/tournament/TournamentModule.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/TeamEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace all_server_fight_fop_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = AllServerFightFOPPanel;
using State = AllServerFightFOPPanel::Menu;
using Cell = AllServerFightFOPPanel::MenuType;
using namespace allserverfight::msg;

// The path starts from this source file and climbs three directories before entering
// data/sample/layouts, so moving this file to another depth breaks the lookup.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr std::int64_t kMe = 500;
constexpr std::int64_t kTwo = 501;
constexpr std::int64_t kThree = 502;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  void EnableRoleController(bool) override {}
  std::string GetMenPai(int, bool) override { return "sword"; }
};

// Answers true for every function except the formation one, which follows the flag. The flag alone
// therefore decides whether the ZhenFa cell appears.
struct FakeGuide : hub::IGuide {
  bool formation = false;
  bool IsFunctionOpen(int function) override {
    return function != P::kFunctionZhenFa || formation;
  }
  bool IsGuiding() override { return false; }
};

// A team whose members and leader are set directly by the tests. The two leadership actions only
// record that they were asked for and change nothing, so a test that wants the change to happen
// must move the leader itself and raise the matching TeamEvent.
struct FakeTeam : hub::ITeam {
  std::vector<Member> members;
  std::int64_t leader = 0;
  std::vector<std::int64_t> appointed;
  int takeOvers = 0;
  // An empty member list wins over whatever leader holds: no members gives NoTeam, otherwise the
  // player leads exactly when leader equals kMe.
  int GetTeamState() override {
    if (members.empty()) return NoTeam;
    return leader == kMe ? TeamLeader : TeamMember;
  }
  std::vector<Member> Members() override { return members; }
  int GetTeamMemberNum() override { return static_cast<int>(members.size()); }
  std::int64_t TeamId() override { return members.empty() ? 0 : 1; }
  std::int64_t LeaderRoleId() override { return leader; }
  // Returning true tells the caller the request went out. The leader stays as it was, which leaves
  // the panel waiting until a test supplies the answer.
  bool AppointTeamLeader(std::int64_t id) override {
    appointed.push_back(id);
    return true;
  }
  bool TeamTakeOver() override {
    ++takeOvers;
    return true;
  }
};

// The fixed level 30 and combat 900 are what the member list speaks as "lv三十,cp九百,", so changing
// them here changes the expected speech below.
hub::ITeam::Member M(std::int64_t id, const std::string& name, bool online = true) {
  hub::ITeam::Member m;
  m.roleId = id;
  m.name = name;
  m.level = 30;
  m.combat = 900;
  m.online = online;
  return m;
}

// Names are derived from the tag: "a" gives the leader "aL" and the roles "a1", "a2" and "a3",
// which a bracket line reads as "a1&a2&a3". Wins and losses default to 0, a pairing not yet
// fought.
LeaderInfo Team(const std::string& tag, std::int64_t leader, int won = 0, int lost = 0) {
  LeaderInfo t;
  t.wintimes = won;
  t.losetimes = lost;
  t.leaderid = leader;
  t.leadername = tag + "L";
  t.rolename1 = tag + "1";
  t.rolename2 = tag + "2";
  t.rolename3 = tag + "3";
  return t;
}

class AllServerFightFOPPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tournament::RegisterViews(views);
    std::string className, error;
    // A failed build ends SetUp at once and gtest skips the test body, yet TearDown still runs. It
    // copes because resetting an empty optional does nothing.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AllServerFightFOPPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // This is a static value shared by every test in the process, so TearDown puts it back to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Refreshes TimeUtil from the frame loop, so time read through it moves on as the tests pump
    // frames.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // Each string is short and distinct so that an expected line shows which strings it was joined
    // from. The bet mark " bet?" is given a text although no expected line holds it: if the panel
    // ever appended it, the exact comparisons would fail.
    SetStrings({{P::TTS_CHECKFIGHT, "bracket"},
                {P::TTS_ZHENFA, "formation"},
                {P::TTS_TEAMINFO, "members"},
                {P::TTS_JIAOCHUDUIZHANG, "hand over"},
                {P::TTS_JIEGUANDUIZHANG, "take over"},
                {P::TTS_MENU_TEAM_INFO_LIST, "team:"},
                {P::TTS_LEADER, "leader "},
                {P::TTS_LEVEL, "lv{0}"},
                {P::TTS_COMBAT, "cp{0}"},
                {P::TTS_MENU_NOT_HAVE_MEMBER, "nobody to hand to"},
                {P::TTS_NO_MEMBER, "not a member"},
                {P::TTS_LEADER_ONLINE, "leader online"},
                {P::TTS_MENU_KICK_WANJIA, "player "},
                {P::TTS_APPOINT_LEADER, "you made {0} leader"},
                {P::TTS_MENU_TEAM_LEADER_NEW_LEADER, " made you leader"},
                {P::TTS_MENU_TEAM_LEADER_FOR_MEMBER, " gave it to "},
                {P::TTS_AUTO_LEADER, "you lead now"},
                {P::TTS_TEAM_REQUEST_FAILED, "the change failed"},
                {shell::TTS_CHANGCI, "[{0}]"},
                {shell::TTS_COUNTERISNULL, "empty"},
                {shell::TTS_COUNTER, " vs "},
                {shell::TTS_PROMOTETEAM, " up:{0}"},
                {shell::TTS_CLICKXIAZHU, " bet?"},
                {tournament::TTS_PLAYERTHREE, "{0}&{1}&{2}"},
                {shell::TTS_NOBATTLERECORD, "no bracket"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    // The providers sit in optionals so that the fakes are in place only from here until TearDown
    // resets them, not for the whole life of the fixture object.
    role.emplace();
    team.emplace();
    guide.emplace();
    // The manager is a singleton that keeps the stage between calls. Without this reset, a stage
    // named in one test would still be held in the next.
    tournament::AllServerFightMgr::Reset();
    tournament::AllServerFightMgrInit();
  }
  void TearDown() override {
    tournament::AllServerFightMgr::Reset();
    // Handlers stay on these static events until they are reset, and a later test raising the same
    // event would reach them.
    tournament::AllServerFightEvent::Reset();
    TeamEvent::Reset();
    role.reset();
    team.reset();
    guide.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // A team of three led by `leader`.
  void Three(std::int64_t leader, bool leaderOnline = true) {
    (*team)->leader = leader;
    std::vector<hub::ITeam::Member> all = {M(kMe, "me"), M(kTwo, "two"), M(kThree, "three")};
    // Moves the leader to the front and keeps the others in order: Three(kTwo) yields two, me,
    // three. The hand-over test relies on that order when it expects "two" before "three".
    std::stable_partition(all.begin(), all.end(),
                          [leader](const hub::ITeam::Member& m) { return m.roleId == leader; });
    // The front entry is the leader only after the partition above, so this line must follow it.
    // The other two members stay online.
    all.front().online = leaderOnline;
    (*team)->members = all;
  }
  void Show() {
    ViewManager::GetInstance().ShowView("AllServerFightFOPPanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The view lookup may yield null when the panel is not there, so the pointer is tested before
  // IsShow is asked.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, 1);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // Puts the mark of a spoken line in front of the text, as Said() returns it.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
};

TEST_F(AllServerFightFOPPanelTest, TheCellsFollowTheFormationFunctionAndTheLeadership) {
  struct Case {
    bool formation;
    std::int64_t leader;
    std::vector<Cell> cells;
  };
  // A leader of 0 stands for no team at all. The last cell is the hand-over only when the player
  // leads; both a plain member and a player without a team get the take-over, and pressing it is
  // what sorts those two out.
  const Case cases[] = {
      {false, kMe, {Cell::CheckFight, Cell::TeamInfo, Cell::JiaoChuLeader}},
      {true, kMe, {Cell::CheckFight, Cell::ZhenFa, Cell::TeamInfo, Cell::JiaoChuLeader}},
      {false, kTwo, {Cell::CheckFight, Cell::TeamInfo, Cell::JieGuanLeader}},
      {true, 0, {Cell::CheckFight, Cell::ZhenFa, Cell::TeamInfo, Cell::JieGuanLeader}},
  };
  for (const Case& c : cases) {
    (*guide)->formation = c.formation;
    if (c.leader != 0)
      Three(c.leader);
    else
      (*team)->members.clear(), (*team)->leader = 0;
    Show();
    EXPECT_EQ(Panel()->Cells(), c.cells) << c.formation << " " << c.leader;
    // Said() returns what was spoken since its previous call, so this also proves that opening the
    // panel speaks the first cell and nothing else.
    EXPECT_EQ(Said(), (Lines{S("bracket")}));
    EXPECT_TRUE(testsupport::NothingSent());
    // The panel is hidden at the end of each round so that the next Show() opens it anew under the
    // changed team and guide.
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(AllServerFightFOPPanelTest, TheLeaderHandsOverToTheSecondMemberAndHearsIt) {
  Three(kMe);
  Show();
  Said();
  // With the formation closed the cells are bracket, members, hand over, so two swipes from the
  // first cell land on the third.
  Steps(2);
  EXPECT_EQ(Said(), (Lines{S("members"), S("hand over")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::AppointLeader);
  // The list leaves out the leader, here the player, so it starts at "two" even though "me" is the
  // team's first member.
  EXPECT_EQ(Said(), (Lines{S("two,sword,lv三十,cp九百,")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("three,sword,lv三十,cp九百,")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::AppointLeadering);
  EXPECT_EQ((*team)->appointed, (std::vector<std::int64_t>{kThree}));
  // Waiting: swipes do nothing.
  Swipe(D::Down);
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->State(), State::AppointLeadering);
  // The fake did not move the leadership when asked, so the team is changed before the event is
  // raised. In the opposite order the panel could rebuild its menu from the old leader.
  Three(kThree);
  TeamEvent::OnTeamLeaderChangedForMember.Raise("me", "", kMe, kThree);
  Pump(1);
  // The wording depends on who gave the leadership away: the old leader is kMe, so the player
  // hears the "you made {0} leader" form with the new leader's name filled in.
  EXPECT_EQ(Said(), (Lines{S("you made three leader")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), State::Menu);
  // The last cell has turned from hand over to take over, which shows that the menu was rebuilt
  // for a player who no longer leads.
  EXPECT_EQ(Panel()->Cells().back(), Cell::JieGuanLeader);
  EXPECT_EQ(Said(), (Lines{S("bracket")}));
}

TEST_F(AllServerFightFOPPanelTest, ARefusedOrUnansweredChangeEndsTheWait) {
  Three(kMe);
  Show();
  Steps(2);
  DoubleTap();
  // The first double tap opened the member list on "two"; this one appoints that member and starts
  // the wait.
  DoubleTap();
  Said();
  // The answer names the appointed member with the code 1, which the panel treats as a refusal.
  TeamEvent::OnAppointTeamLeader.Raise(kTwo, 1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("the change failed")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), State::Menu);
  // A member takes over an offline leader; no answer at all ends the wait after its time-out.
  Three(kTwo, false);
  // The team has changed under an open panel, so it is closed and shown again to get the take-over
  // cell of a plain member.
  ViewManager::GetInstance().HideView<P>();
  Pump(1);
  Show();
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ((*team)->takeOvers, 1);
  EXPECT_EQ(Panel()->State(), State::TakeLeadering);
  // Up does nothing while taking over.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::TakeLeadering);
  // Goes half a second past the limit without raising any event, so only the time-out can produce
  // the failure line.
  Clock().Advance(P::kLeaderWaitSeconds + 0.5);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("the change failed")}));
}

TEST_F(AllServerFightFOPPanelTest, TheTakeOverGoesByTheTeamState) {
  struct Case {
    const char* what;
    bool inTeam, leaderOnline;
    std::string said;
    int takeOvers;
  };
  // Only a member whose leader is offline gets a request sent. The other two rows must end in a
  // spoken refusal with the counter still at 0.
  const std::vector<Case> cases = {
      {"a member, the leader offline", true, false, "", 1},
      {"a member, the leader online", true, true, "leader online", 0},
      {"no team", false, true, "not a member", 0},
  };
  for (const Case& c : cases) {
    if (c.inTeam)
      Three(kTwo, c.leaderOnline);
    else
      (*team)->members.clear(), (*team)->leader = 0;
    (*team)->takeOvers = 0;
    Show();
    Steps(2);
    Said();
    DoubleTap();
    EXPECT_EQ((*team)->takeOvers, c.takeOvers) << c.what;
    const Lines said = Said();
    // Only the last spoken line counts, and silence is compared as an empty string. An expected
    // empty text is kept free of the speech mark, or it could never match silence.
    EXPECT_EQ(said.empty() ? std::string() : said.back(), c.said.empty() ? "" : S(c.said))
        << c.what;
    // The first row leaves the panel waiting for an answer; hiding it lets the next row start from
    // the menu again.
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(AllServerFightFOPPanelTest, TheBracketOfTheCurrentStageCarriesNoBetMark) {
  Three(kMe);
  SGoToFOP go;
  go.goFOPresult = SGoToFOP::NumberIsWrong;  // the stage counts whatever the result
  // A stage of 4 teams has two pairings, so the bracket below is built from counterlist1 and
  // counterlist2 as two lines.
  go.fight = 4;
  go.handle();
  Show();
  Said();
  DoubleTap();
  auto req = testsupport::TakeSent<CCheckBattleRecord>();
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->fight, 4);
  // The result is left at its default, which is not Success, so the panel reports no bracket and
  // stays on the menu.
  SCheckBattleRecord defeat;
  defeat.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no bracket")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
  // The refusal ended the first request, so the bracket has to be asked for again before the good
  // reply is handled.
  DoubleTap();
  SCheckBattleRecord r;
  r.checkcounterresult = SCheckBattleRecord::Success;
  // Team a has two wins against none, so its line ends in " up:aL". The pair c and d stands at 0-0
  // and gets no such ending.
  r.counterlist1 = {Team("a", 1, 2), Team("b", 2)};
  r.counterlist2 = {Team("c", 3), Team("d", 4)};  // 0-0: still no bet mark here
  r.handle();
  Pump(1);
  EXPECT_EQ(Panel()->CounterLines(),
            (Lines{"[一]a1&a2&a3 vs b1&b2&b3 up:aL", "[二]c1&c2&c3 vs d1&d2&d3"}));
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 vs b1&b2&b3 up:aL")}));
  // Up from the bracket goes back to the menu, and a second Up from the menu closes the panel.
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("bracket")}));
  Swipe(D::Up);
  Pump(2);
  EXPECT_FALSE(Shown());
}

// The stage's trace as its bars are built: the stages of 8 and 16 say so, and the stage of 16
// names the wins of pairing 3's lone team.
TEST_F(AllServerFightFOPPanelTest, TheBarsOfTheBigStagesLeaveTheirTrace) {
  struct Case {
    int stage;
    bool traced;
    std::string wins;  // the wins trace, "" for none
  };
  const Case cases[] = {
      {16, true, "mCounterList3[0].wintimes=2"}, {8, true, ""}, {4, false, ""}, {2, false, ""}};
  Three(kMe);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SGoToFOP go;
    go.fight = c.stage;
    go.handle();
    Show();
    DoubleTap();
    // Recording starts after the request, so only traces left by handling the reply and speaking
    // the line are seen.
    engine::LogRecorder log;
    SCheckBattleRecord r;
    r.checkcounterresult = SCheckBattleRecord::Success;
    r.counterlist1 = {Team("a", 1)};
    // The single team of pairing 3 has 2 wins, the number the stage of 16 must name. The smaller
    // stages receive the same team and must not mention it.
    r.counterlist3 = {Team("c", 3, 2)};
    r.handle();
    Pump(1);
    EXPECT_EQ(log.Contains(engine::LogKind::Error, "查看16强"), c.traced);
    EXPECT_EQ(log.Contains("wintimes="), !c.wins.empty());
    if (!c.wins.empty()) EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.wins));
    // Each bracket line spoken is traced with its place among the lines.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "mcounterindex=0"));
    // The number of lines follows the stage and not the teams received: 16 gives 8, 8 gives 4, 4
    // gives 2 and 2 gives 1, although at most two pairings hold a team.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "size=====" + std::to_string(std::max(1, c.stage / 2))));
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

// Before the server names a stage (0), an accepted reply builds no line: the lines held are read
// from the first, and without any the player hears there is no bracket.
TEST_F(AllServerFightFOPPanelTest, AnAcceptedReplyForNoStageReadsTheLinesHeldOrSaysNone) {
  Three(kMe);
  // The same reply is handled three times in this test, so the different outcomes come only from
  // the stage held and the lines kept.
  SCheckBattleRecord r;
  r.checkcounterresult = SCheckBattleRecord::Success;
  r.counterlist1 = {Team("a", 1), Team("b", 2)};
  Show();
  Said();
  DoubleTap();
  r.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no bracket")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
  // A stage of 2 read once; the stage then falls back to none.
  SGoToFOP go;
  go.fight = 2;
  go.handle();
  DoubleTap();
  r.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 vs b1&b2&b3")}));
  Swipe(D::Up);
  Said();
  // Dropping the stage to 0 builds no new line, but the one built for the stage of 2 is still held
  // and is read again.
  go.fight = 0;
  go.handle();
  DoubleTap();
  r.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::CheckFight);
  EXPECT_EQ(Panel()->CounterLines(), (Lines{"[一]a1&a2&a3 vs b1&b2&b3"}));
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 vs b1&b2&b3")}));
}

}  // namespace

}  // namespace all_server_fight_fop_panel_test
