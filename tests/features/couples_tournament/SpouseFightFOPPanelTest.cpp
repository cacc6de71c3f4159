// The couples venue on the fake speech engine with a fake team in the hub: the main menu's third
// cell by leadership, the member list with its heading and leader mark, the hand-over to the
// spouse and its announcement back to the menu, a refused or unanswered change ending the wait,
// the take-over by a member of an offline leader and its refusals, the bracket of the current
// stage, and the swipes of each state.

#include <gtest/gtest.h>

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
#include "features/couples_tournament/CouplesModule.h"
#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightFOPPanel.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/TeamEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace spouse_fight_fop_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = SpouseFightFOPPanel;
using State = SpouseFightFOPPanel::Menu;
using Cell = SpouseFightFOPPanel::MenuType;
using namespace spousefight::msg;

// Built from __FILE__, so the samples are found from this source's folder whatever the working
// directory of the test run is.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr std::int64_t kMe = 500, kSpouse = 501;

// GetMenPai gives the same word for any id, which is why each member line expected below has
// "sword" straight after the name.
struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  void EnableRoleController(bool) override {}
  std::string GetMenPai(int, bool) override { return "sword"; }
};

// The tests write members and leader directly. The two requests are merely recorded and answered
// true; neither moves the leader, so a change of leadership happens only when a test edits these
// fields and raises the team event itself, as the server would.
struct FakeTeam : hub::ITeam {
  std::vector<Member> members;
  std::int64_t leader = 0;
  std::vector<std::int64_t> appointed;
  int takeOvers = 0;
  // An empty list wins over the leader field: with no members the answer is NoTeam even if leader
  // were 500. With members, leader 500 makes the player TeamLeader and any other id makes him
  // TeamMember.
  int GetTeamState() override {
    if (members.empty()) return NoTeam;
    return leader == kMe ? TeamLeader : TeamMember;
  }
  std::vector<Member> Members() override { return members; }
  int GetTeamMemberNum() override { return static_cast<int>(members.size()); }
  std::int64_t TeamId() override { return members.empty() ? 0 : 1; }
  std::int64_t LeaderRoleId() override { return leader; }
  bool AppointTeamLeader(std::int64_t id) override {
    appointed.push_back(id);
    return true;
  }
  bool TeamTakeOver() override {
    ++takeOvers;
    return true;
  }
};

// The fixed level 30 and combat 900 come out of the "lv{0}" and "cp{0}" texts as 三十 and 九百, so
// member lines differ by name and leader mark alone.
hub::ITeam::Member M(std::int64_t id, const std::string& name, bool online = true) {
  hub::ITeam::Member m;
  m.roleId = id;
  m.name = name;
  m.level = 30;
  m.combat = 900;
  m.online = online;
  return m;
}

class SpouseFightFOPPanelTest : public PanelTest {
 protected:
  // A failed ASSERT_TRUE leaves SetUp early and gtest skips the test body but still runs TearDown.
  // role and team are then empty optionals, whose reset() does nothing.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    couples::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "SpouseFightFOPPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // This limit is in milliseconds while Swipe takes seconds: the helper's 0.05 s is 50 ms and
    // counts, a swipe of 0.6 s is 600 ms and does not.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // TimeUtil is refreshed as a frame service, so after the test clock is advanced, frames have
    // to be pumped before it shows the new time.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // The spaces inside these texts matter, since lines are joined from pieces: "team:" + "leader
    // " + "me" gives the "team:leader me" expected of the member list.
    SetStrings({{P::TTS_CHECKFIGHT, "bracket"},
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
                {couples::TTS_CHANGCI, "[{0}]"},
                {couples::TTS_COUNTERISNULL, "empty"},
                {couples::TTS_COUNTER, " vs "},
                {couples::TTS_PLAYERTHREE, "{0}&{1}"},
                {couples::TTS_NOBATTLERECORD, "no bracket"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    team.emplace();
    // Reset comes before the init, so that a stage kept by the manager in an earlier test cannot
    // decide which bracket this one asks for.
    couples::SpouseFightMgr::Reset();
    couples::SpouseFightMgrInit();
  }
  // The manager, the events and the touch limit are static and outlive the fixture. Handlers or
  // values left in them would reach the next test.
  void TearDown() override {
    couples::SpouseFightMgr::Reset();
    couples::SpouseFightEvent::Reset();
    TeamEvent::Reset();
    role.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // A couple's team of two.
  void Couple(std::int64_t leader, bool leaderOnline = true) {
    (*team)->leader = leader;
    (*team)->members = {M(leader, leader == kMe ? "me" : "spouse", leaderOnline),
                        M(leader == kMe ? kSpouse : kMe, leader == kMe ? "spouse" : "me")};
  }
  void Show() {
    ViewManager::GetInstance().ShowView("SpouseFightFOPPanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The null check has to come first, because GetView has no panel to give once the view is gone.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, 1);
    Pump(1);
  }
  // Counted from the first cell, n steps end on cell index n, so Steps(2) reaches the third cell.
  // The cells passed are spoken too, hence the Said() calls that drain them before a check.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // Optionals, so that the fakes are in the hub from SetUp to TearDown and are withdrawn before
  // the base class tears down.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
};

// Two double taps are needed: the first opens the list of candidates, the second sends the
// appointment for the one spoken. The panel then waits in AppointLeadering until a team event
// arrives.
TEST_F(SpouseFightFOPPanelTest, TheLeaderHandsOverToTheSpouseAndHearsIt) {
  Couple(kMe);
  Show();
  EXPECT_EQ(Said(), (Lines{S("bracket")}));
  EXPECT_EQ(Panel()->Cell2(), Cell::JiaoChuLeader);
  Steps(2);
  EXPECT_EQ(Said(), (Lines{S("members"), S("hand over")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::AppointLeader);
  // The player himself is not offered, so the spouse is the first candidate; without the lead
  // there is no "leader " in front of the name.
  EXPECT_EQ(Said(), (Lines{S("spouse,sword,lv三十,cp九百,")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::AppointLeadering);
  EXPECT_EQ((*team)->appointed, (std::vector<std::int64_t>{kSpouse}));
  // Waiting: a swipe down does nothing.
  Swipe(D::Down);
  EXPECT_TRUE(Shown());
  // The change comes: announced, then the menu, whose third cell now takes over.
  Couple(kSpouse);
  // The fake team was changed before the event is raised, because the menu is built again from the
  // team: with leader 501 its third cell turns from handing over to taking over.
  TeamEvent::OnTeamLeaderChangedForMember.Raise("me", "", kMe, kSpouse);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("you made spouse leader")}));
  // The announcement is played out first; the menu's own first line, "bracket", is expected after
  // it.
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Panel()->Cell2(), Cell::JieGuanLeader);
  EXPECT_EQ(Said(), (Lines{S("bracket")}));
}

TEST_F(SpouseFightFOPPanelTest, ARefusedOrUnansweredChangeEndsTheWait) {
  Couple(kMe);
  Show();
  Steps(2);
  DoubleTap();
  DoubleTap();
  // Drains the cells and the candidate, so that the next check sees the failure line alone.
  Said();
  // The answer carries the spouse's id and a result of 1, which the panel treats as a refusal. The
  // leader in the fake stays 500, so the third cell still hands over.
  TeamEvent::OnAppointTeamLeader.Raise(kSpouse, 1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("the change failed")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), State::Menu);
  // No answer at all: the wait ends after its time-out.
  Steps(2);
  DoubleTap();
  DoubleTap();
  Said();
  // Half a second beyond the panel's own constant, so the test follows a changed time-out. The
  // frames pumped next let the panel notice it.
  Clock().Advance(P::kLeaderWaitSeconds + 0.5);
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("the change failed")}));
}

TEST_F(SpouseFightFOPPanelTest, TheTakeOverGoesByTheTeamState) {
  // said holds the last line expected after the double tap, with an empty text for silence;
  // takeOvers is the number of requests that must reach the team.
  struct Case {
    const char* what;
    bool inTeam, leaderOnline, leading;
    std::string said;
    int takeOvers;
  };
  const std::vector<Case> cases = {
      {"a member, the leader offline", true, false, false, "", 1},
      {"a member, the leader online", true, true, false, "leader online", 0},
      {"no team", false, true, false, "not a member", 0},
  };
  for (const Case& c : cases) {
    if (c.inTeam)
      Couple(kSpouse, c.leaderOnline);
    else
      (*team)->members.clear(), (*team)->leader = 0;
    (*team)->takeOvers = 0;
    // The team is set up before the panel is shown, so the third cell is the take-over one in each
    // row: the player leads in none of them.
    Show();
    Steps(2);
    Said();
    DoubleTap();
    EXPECT_EQ((*team)->takeOvers, c.takeOvers) << c.what;
    // Kept in a variable because Said() hands its lines out once, and the check below reads them
    // twice.
    const Lines said = Said();
    EXPECT_EQ(said.empty() ? std::string() : said.back(), c.said.empty() ? "" : S(c.said))
        << c.what;
    // The count serves as a condition: one request sent means waiting in TakeLeadering, none means
    // that the menu was never left.
    EXPECT_EQ(Panel()->State(), c.takeOvers ? State::TakeLeadering : State::Menu) << c.what;
    // The panel is shown anew for the next row, so the two steps start from the first cell again.
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

TEST_F(SpouseFightFOPPanelTest, TheMemberListAndAnAloneLeader) {
  Couple(kMe);
  Show();
  Said();
  Steps(1);
  DoubleTap();
  // The heading is spoken with the first entry on opening. When the list comes round to that entry
  // again below, the leader mark is there but the heading is not.
  EXPECT_EQ(Said(), (Lines{S("members"), S("team:leader me,sword,lv三十,cp九百,")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("spouse,sword,lv三十,cp九百,")}));
  // With two members, a step right from the second wraps to the first.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("leader me,sword,lv三十,cp九百,")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  Said();
  // Alone in the team: nobody to hand to, and the menu stays on the cell.
  (*team)->members = {M(kMe, "me")};
  // The member list was left through the menu's first cell, so two steps reach the hand-over
  // again. leader is still 500; it is the double tap that finds no one else in the team.
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("nobody to hand to")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Panel()->MenuIndex(), 2);
}

TEST_F(SpouseFightFOPPanelTest, TheBracketOfTheCurrentStage) {
  Couple(kMe);
  // The venue reply is handled before the panel exists. The manager keeps stage 8, and the bracket
  // request below is expected to carry it.
  SGoToSpouse go;
  go.result = SGoToSpouse::Success;
  go.spousefight = 8;
  go.handle();
  Show();
  Said();
  DoubleTap();
  auto req = testsupport::TakeSent<CCheckSpouseBattleRecord>();
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->fight, 8);
  // A reply left at its defaults does not hold Success, so it stands for a stage without a
  // bracket: the tip is spoken and the menu stays, ready to ask again.
  SCheckSpouseBattleRecord defeat;
  defeat.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no bracket")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
  DoubleTap();
  SCheckSpouseBattleRecord r;
  r.checkcounterresult = SCheckSpouseBattleRecord::Success;
  SpouseLeaderInfo a, b;
  a.rolename1 = "a1", a.rolename2 = "a2", b.rolename1 = "b1", b.rolename2 = "b2";
  // Stage 8 has 8 / 2 = 4 pairings, so four lines are built whatever the reply fills. List 3
  // becomes the line [三] and the unfilled ones read "empty".
  r.counterlist3 = {a, b};
  r.counterlist6 = {a};  // beyond stage 8: not read
  r.handle();
  Pump(1);
  EXPECT_EQ(Panel()->CounterLines(),
            (Lines{"[一]empty", "[二]empty", "[三]a1&a2 vs b1&b2", "[四]empty"}));
  EXPECT_EQ(Said(), (Lines{S("[一]empty")}));
  // Up goes back to the menu, and up there closes every panel.
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("bracket")}));
  // 600 ms is over the limit of 500, so this swipe is ignored; the short one after it closes the
  // panels.
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  Pump(2);
  EXPECT_FALSE(Shown());
}

// The couples' bracket traces its 16-team stage as the bars are built, and each line spoken.
TEST_F(SpouseFightFOPPanelTest, TheSixteenTeamStageLeavesItsTrace) {
  struct Case {
    int stage;
    bool traced;
  };
  const Case cases[] = {{16, true}, {8, false}, {2, false}};
  Couple(kMe);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SGoToSpouse go;
    go.result = SGoToSpouse::Success;
    go.spousefight = c.stage;
    go.handle();
    Show();
    DoubleTap();
    // Recording starts after the request, so the log holds what the reply sets off: the bars being
    // built and the first line spoken.
    engine::LogRecorder log;
    SCheckSpouseBattleRecord r;
    r.checkcounterresult = SCheckSpouseBattleRecord::Success;
    r.counterlist1 = {SpouseLeaderInfo{}};
    r.handle();
    Pump(1);
    // The traces are written with the kind Error although nothing failed, so they have to be
    // looked up under that kind.
    EXPECT_EQ(log.Contains(engine::LogKind::Error, "查看16强"), c.traced);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "mcounterindex=0"));
    // The size is the number of pairings, half the stage: 8 for 16, 4 for 8 and 1 for 2.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "size=====" + std::to_string(c.stage / 2)));
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

}  // namespace

}  // namespace spouse_fight_fop_panel_test
