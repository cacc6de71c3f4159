// The tournament lobby on the fake speech engine with the real manager, fed with server
// messages: the seven-cell menu, the replies' codes, twelve applied teams on two pages, the
// ranking of three names, a stage's bracket with its bet marks (the standing bet holds the
// invitation back, a pairing already bet on is marked), the bet lists (the kept bar of the second
// pairing, refusals of a bye and of a fought pairing), a bet held back while the secondary
// password waits, the watch list (refused in a team, a battle line), and what the lobby heard
// forgotten at a logout.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RankTables.h"
#include "engine/Gestures.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/AllServerFightPanel.h"
#include "features/tournament/TournamentBracket.h"
#include "features/tournament/TournamentModule.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "shell/KnockoutLobby.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace all_server_fight_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = AllServerFightPanel;
using State = AllServerFightPanel::Menu;
using namespace allserverfight::msg;

// Plays a player at the tournament panel: swipes and double taps go in through the gesture engine,
// server replies go in by filling a message and calling its handle(), and each test compares the
// speech recorded since the last look and the requests taken from the sent ones. The fixture
// builds the panel's package from the sample layout, gives the speech short texts and starts the
// manager afresh, so that spoken lines can be written out in full. Said() hands over the speech
// and empties it, so a bare Said() in a test drops lines that the next check should not see. A
// step usually runs as gesture or message, then Pump, then the check.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// The player's own id: a bet set that holds it is what turns a pairing's mark into " bet!".
constexpr std::int64_t kMe = 500;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  int Level() override { return 30; }
  void EnableRoleController(bool) override {}
};

// Starts outside any team; the watch test changes the state through the provider in the middle of
// the test.
struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

// Reports a password as pending from the moment it is provided. It is not part of the fixture, so
// a test that needs it creates the provider itself and the effect ends with that scope.
struct Pending : hub::IAccountSafety {
  bool PasswordPending() override { return true; }
};

// The names all come from the tag: Team("a", 10) is led by aL and its members read a1&a2&a3. With
// no score given the pairing is 0-0, which is the state that can still take a bet.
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

// The fixture owns the fake role and team, the strings and the one row of bet figures. Its helpers
// pump after each gesture, so a test can read speech and state straight after a call.
class AllServerFightPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tournament::RegisterViews(views);
    std::string className, error;
    // The panel is shown from this built package, so a layout that fails to build ends the set-up
    // here and the test body is not run; the builder's error text goes into the failure.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AllServerFightPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // A static shared with the other tests of the program, which is why TearDown sets it back to
    // 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The pieces carry their own spaces and brackets because the panel joins them without any:
    // "[{0}]", a team, " vs ", a team and " bet?" become "[一]a1&a2&a3 vs b1&b2&b3 bet?".
    std::vector<std::pair<int, std::string>> texts = {
        {shell::TTS_CHANGCI, "[{0}]"},
        {shell::TTS_COUNTERISNULL, "empty"},
        {shell::TTS_COUNTER, " vs "},
        {shell::TTS_OPPONENTISNULL, " bye"},
        {shell::TTS_PROMOTETEAM, " up:{0}"},
        {shell::TTS_CLICKXIAZHU, " bet?"},
        {shell::TTS_YIXIAZHU, " bet!"},
        {tournament::TTS_PLAYERTHREE, "{0}&{1}&{2}"},
        {shell::TTS_NOBATTLERECORD, "no bracket"},
        {P::TTS_NOAPPLYTEAM, "no team"},
        {P::TTS_NORANK, "no ranking"},
        {P::TTS_COMBATUPDATE, "teams:"},
        {P::TTS_CHECKTEAM, "{0}.{1} {2}"},
        {shell::TTS_GUANJUN, "T1 "},
        {shell::TTS_YAJUN, "T2 "},
        {shell::TTS_SIQIANG, "T4 "},
        {P::TTS_PLAYER, "<{0}>"},
        {P::TTS_NOTBET, "fought"},
        {P::TTS_BETLUNKONG, "a bye"},
        {P::TTS_LEADERNAME, "lead {0}"},
        {P::TTS_BETRPRICE, " pays {0}"},
        {P::TTS_BETCOPPER, " stake {0}"},
        {P::TTS_TEAM_NO_GUARD, "not in a team"},
        {P::TTS_NO_BATTLE, "no battle"},
        {P::TTS_BATTLE_INFO, "{0} no.{1} game {2}: {3},{4},{5}/{6},{7},{8}"},
        {P::TTS_GUARD_FOUR, "semi"},
        {P::TTS_IS_VERIFY_PASSWORD, "verify first"},
        {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
        {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
        {ProjectUtils::TTS_PAGE_TIPS, "pages {0} at {1},"},
        {ProjectUtils::TTS_PAGE, "page {0}"},
        {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
    // This relies on the first four menu text ids being consecutive; the last three cells are
    // given by name below.
    for (int i = 0; i < 4; ++i)
      texts.push_back({P::TTS_MENUTYPE_APPLYFIGHT + i, "m" + std::to_string(i)});
    texts.push_back({P::TTS_MENUTYPE_GUARD, "m4"});
    texts.push_back({P::TTS_MENUTYPE_LASTRANK, "m5"});
    texts.push_back({P::TTS_MENUTYPE_ACTIVITYREWARD, "m6"});
    // The stage menu's texts s0 to s3, also on consecutive ids counted from TTS_SIXTEEN.
    for (int i = 0; i < 4; ++i) texts.push_back({P::TTS_SIXTEEN + i, "s" + std::to_string(i)});
    // Every reply code with its own text.
    for (int id : {P::TTS_APPLYSUCCESS, P::TTS_NOTEAM, P::TTS_TEAMISNOTTHREE, P::TTS_TIMEISWRONG,
                   P::TTS_LEVELISLOW, P::TTS_HASROLEISAPPIED, P::TTS_FOPMEMBERISWRONG,
                   P::TTS_FOPTIMEISWRONG, P::TTS_FOPSUCCESS, P::TTS_OTHERS, P::TTS_HASBETED,
                   P::TTS_BETSUCCESS, P::TTS_COPPERISLOW, P::TTS_BETTIMEISWRONG,
                   P::TTS_START_GUARD, P::TTS_BATTLE_END})
      texts.push_back({id, "t" + std::to_string(id)});
    SetStrings(texts);
    // Held in optionals so that TearDown can take the providers away before the base class tears
    // down.
    role.emplace();
    team.emplace();
    // The figures a bet list speaks: percent 1.5 is heard as 一点五 and the stake of the stage of
    // four, 400, as 四百. The two stakes differ, so reading the wrong stage's column would be heard.
    std::vector<cfg::AllServerFightCfg> rows(1);
    rows[0].id = 1;
    rows[0].betamounts16 = 100;
    rows[0].betamounts4 = 400;
    rows[0].percent = 1.5f;
    cfg::AllServerFightCfg::Load(tools::TableWriter::Write(rows));
    // The manager outlives a test, so it is emptied before it is started again; otherwise a
    // standing bet from an earlier test could change the marks.
    tournament::AllServerFightMgr::Reset();
    tournament::AllServerFightMgrInit();
  }
  void TearDown() override {
    tournament::AllServerFightMgr::Reset();
    tournament::AllServerFightEvent::Reset();
    cfg::AllServerFightCfg::Reset();
    role.reset();
    team.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  void Show() {
    ViewManager::GetInstance().ShowView("AllServerFightPanel", -1, {});
    Pump();
  }
  // Needs a panel that has already been shown, since the pointer is used without a check.
  void Hide() {
    Panel()->Hide();
    Pump();
  }
  // Gives null while no such view exists; Shown() tests for that before asking the panel.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // One finger moves between bars and two fingers turn the page, so the finger count decides which
  // action a left or right swipe means.
  void Swipe(D d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // Each step is a separate swipe with its own pump, so every cell passed is spoken: Steps(6) from
  // m0 leaves the six lines m1 to m6.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The bracket of a stage (cell of the stage menu), answered with `reply`.
  void OpenBracket(int cell, SCheckBattleRecord reply) {
    // Starts from a hidden panel, so that the steps count from the first cell. An ASSERT that
    // fails in this helper leaves only the helper; the calling test runs on.
    Show();
    // Three steps from m0 reach m3, the cell whose double tap opens the stage menu.
    Steps(3);
    DoubleTap();  // the stage menu
    Steps(cell);
    DoubleTap();
    auto req = testsupport::TakeSent<CCheckBattleRecord>();
    ASSERT_NE(req, nullptr);
    // The request must carry the stage and not the cell: cell 2 is the stage whose reply leads to
    // State::Four.
    ASSERT_EQ(req->fight, shell::StageOfCell(cell));
    // Drops the menus' speech, so that the caller's next Said() starts with the bracket's first
    // line.
    Said();
    Reply(reply);
  }
  // Works on a copy and forces Success, so a refused reply cannot be sent through here; a test for
  // that calls handle() itself.
  void Reply(SCheckBattleRecord reply) {
    reply.checkcounterresult = SCheckBattleRecord::Success;
    reply.handle();
    Pump(1);
  }
  // Two pairings at 0-0 with empty bet maps. The leader ids 10, 11, 20 and 21 are what a bet
  // names, so a bet on the second team of the second pairing carries 21.
  static SCheckBattleRecord FourUnfought() {
    SCheckBattleRecord r;
    r.counterlist1 = {Team("a", 10), Team("b", 11)};
    r.counterlist2 = {Team("c", 20), Team("d", 21)};
    return r;
  }
  // No pump is needed here: the panel's StandingBet() gives the new value as soon as handle()
  // returns.
  static void StandingBet(std::int64_t leader) {
    SBetrole bet;
    bet.betrole = leader;
    bet.handle();
  }
  // Adds the mark with which the fake engine records a spoken line.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
};

TEST_F(AllServerFightPanelTest, TheSevenCellsSpeakAndTheMenuHidesOnSwipeUp) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("m0")}));
  EXPECT_TRUE(testsupport::NothingSent());
  // Six steps from cell 0 end on cell 6, the last one, without passing over an edge.
  Steps(6);
  EXPECT_EQ(Said(), (Lines{S("m1"), S("m2"), S("m3"), S("m4"), S("m5"), S("m6")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(AllServerFightPanelTest, EveryReplyCodeHasItsTextAndOthersAreIgnored) {
  struct Case {
    // The tables are static functions from a code to a text id, so they can be checked without a
    // panel; 0 stands for no text.
    int (*table)(int);
    int code;
    int text;
  };
  // Each table also gets a code outside its known ones (6, -1, 4, 2 and 32), and that must give 0
  // rather than a neighbour's text.
  const Case cases[] = {
      {&P::ApplyText, SApplyFight::Success, P::TTS_APPLYSUCCESS},
      {&P::ApplyText, SApplyFight::NoTeam, P::TTS_NOTEAM},
      {&P::ApplyText, SApplyFight::TeamisNotThree, P::TTS_TEAMISNOTTHREE},
      {&P::ApplyText, SApplyFight::TimeisWrong, P::TTS_TIMEISWRONG},
      {&P::ApplyText, SApplyFight::LevelisLow, P::TTS_LEVELISLOW},
      {&P::ApplyText, SApplyFight::RoleIsApplied, P::TTS_HASROLEISAPPIED},
      {&P::ApplyText, 6, 0},
      {&P::GoText, SGoToFOP::NumberIsWrong, P::TTS_FOPMEMBERISWRONG},
      {&P::GoText, SGoToFOP::TimeIsOut, P::TTS_FOPTIMEISWRONG},
      {&P::GoText, SGoToFOP::NoTeam, P::TTS_NOTEAM},
      {&P::GoText, SGoToFOP::Success, P::TTS_FOPSUCCESS},
      {&P::GoText, SGoToFOP::Others, P::TTS_OTHERS},
      {&P::GoText, -1, 0},
      {&P::BetText, SBet::HasBet, P::TTS_HASBETED},
      {&P::BetText, SBet::Success, P::TTS_BETSUCCESS},
      {&P::BetText, SBet::SilverisLow, P::TTS_COPPERISLOW},
      {&P::BetText, SBet::BetTimeisWrong, P::TTS_BETTIMEISWRONG},
      {&P::BetText, 4, 0},
      {&P::GuardText, SGuard::End, P::TTS_BATTLE_END},
      {&P::GuardText, SGuard::Success, P::TTS_START_GUARD},
      {&P::GuardText, 2, 0},
      {&P::GroupText, 2, P::TTS_GUARD_TWO},
      {&P::GroupText, 4, P::TTS_GUARD_FOUR},
      {&P::GroupText, 8, P::TTS_GUARD_EIGHT},
      {&P::GroupText, 16, P::TTS_GUARD_SIXTEEN},
      {&P::GroupText, 32, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.table(c.code), c.text) << c.code;
  // Spoken as they come; an unknown code says nothing.
  Show();
  Said();
  SApplyFight apply;
  apply.applyresult = SApplyFight::TeamisNotThree;
  apply.handle();
  // Handled before the same pump as the known code, so the single line expected below also proves
  // that code 9 added none.
  SApplyFight unknown;
  unknown.applyresult = 9;
  unknown.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t" + std::to_string(P::TTS_TEAMISNOTTHREE))}));
  EXPECT_EQ(Panel()->State(), State::Menu);
}

TEST_F(AllServerFightPanelTest, TwelveAppliedTeamsMakeTenBarsAndTwo) {
  Show();
  Steps(1);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCheckHasAppliedTeams>(), nullptr);
  Said();
  SCheckHasAppliedTeams reply;
  // Result 1 is the answer that brings a list; with 0 the teams would be ignored.
  reply.checkapplyteamresult = 1;
  for (int i = 1; i <= 12; ++i) {
    applyinfo a;
    a.teamleadername = "c" + std::to_string(i);
    a.teamcombat = 5;
    reply.listteaminfo.push_back(a);
  }
  reply.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::CheckTeam);
  // Heading, page tip and first bar arrive as one speech. Twelve teams at ten a page give 二 pages,
  // and the combat of 5 is read as 五.
  EXPECT_EQ(Said(), (Lines{S("teams:pages 二 at 一,一.c1 五")}));
  // Two fingers to the left go to the next page. Numbering runs on across pages, so its first bar
  // is 十一 and not 一.
  Swipe(D::Left, 2);
  // Untouched since the list opened, the heading comes before the page's tip.
  EXPECT_EQ(Said(), (Lines{S("teams:pages 二 at 二,page 二,十一.c11 五")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("十二.c12 五")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // Pages count from 0, so 1 is the second page; the refused turn has left it there.
  EXPECT_EQ(Panel()->Page(), 1);
  // Back, and the ranking opens on its own first page.
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("m0")}));
  // The ranking opens on the reply alone, without a request. The panel was last on page 1, so the
  // page check below shows that the new list does not inherit it.
  SCheckRank rank;
  FightRank r;
  r.rolename1 = "x";
  r.rolename2 = "y";
  r.rolename3 = "z";
  // Three equal records, so that the place is the one thing that can tell their lines apart: T1,
  // T2 and T4.
  rank.listrank = {r, r, r};
  rank.handle();
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("T1 <x><y><z>")}));
  Steps(2);
  EXPECT_EQ(Said(), (Lines{S("T2 <x><y><z>"), S("T4 <x><y><z>")}));
}

TEST_F(AllServerFightPanelTest, EmptyAnswersAreSaidAndLeaveTheState) {
  Show();
  Said();
  SCheckHasAppliedTeams noList;  // result 0: no list even with teams
  // One team is put in although the result stays 0, to show that the result decides and not the
  // size of the list.
  noList.listteaminfo.resize(1);
  noList.handle();
  SCheckRank noRank;
  noRank.handle();
  SPreGuard noBattle;
  noBattle.handle();
  // One pump after three messages: the lines are kept apart and in order, and a later one does not
  // replace an earlier one.
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no team"), S("no ranking"), S("no battle")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
}

TEST_F(AllServerFightPanelTest, TheBetMarksFollowTheStandingBetAndThePlayersBets) {
  struct Case {
    std::int64_t standing;
    bool mine;
    std::string line2;
  };
  // The player's own bet wins over the standing bet: with it the mark is " bet!" for standing 21
  // and for 0 alike. Without it, 0 gives the invitation and 21 gives no mark.
  const Case cases[] = {
      {0, false, "[二]c1&c2&c3 vs d1&d2&d3 bet?"},
      {21, false, "[二]c1&c2&c3 vs d1&d2&d3"},
      {21, true, "[二]c1&c2&c3 vs d1&d2&d3 bet!"},
      {0, true, "[二]c1&c2&c3 vs d1&d2&d3 bet!"},
  };
  for (const Case& c : cases) {
    SCheckBattleRecord r = FourUnfought();
    // The first pairing is finished at 2-1, so its line ends in " up:aL" in every case while the
    // second, still 0-0, changes.
    r.counterlist1 = {Team("a", 10, 2, 1), Team("b", 11, 1, 2)};
    // Bets by roles 7 and 8 on team c must not count as the player's.
    r.betleaderid2sets42[20].betrole = {7, 8};
    if (c.mine) r.betleaderid2sets42[21].betrole = {kMe};
    Show();
    // Sent in every round, 0 included, because the panel keeps the value when hidden: the last
    // case would otherwise still see the 21 of the case before.
    StandingBet(c.standing);
    Hide();
    OpenBracket(2, r);
    EXPECT_EQ(Panel()->State(), State::Four);
    EXPECT_EQ(Panel()->CounterLines(),
              (Lines{"[一]a1&a2&a3 vs b1&b2&b3 up:aL", c.line2}))
        << c.standing << " " << c.mine;
    Hide();
    Said();
  }
}

TEST_F(AllServerFightPanelTest, ABetListBetsAndTheSecondPairingKeepsTheBar) {
  // Cell 2 is the stage of four; focus starts on the first pairing.
  OpenBracket(2, FourUnfought());
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 vs b1&b2&b3 bet?")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Four1);
  // Built from the leader, the payout, the members and the stake in one speech, for the first team
  // of the first pairing.
  EXPECT_EQ(Said(), (Lines{S("lead aL, pays 一点五,a1&a2&a3, bet? stake 四百")}));
  // Moves to the second team's bar, the position that the second pairing's list is expected to
  // open on later.
  Swipe(D::Right);
  Said();
  // Back: the bracket asked for again, its held line spoken.
  Swipe(D::Up);
  EXPECT_NE(testsupport::TakeSent<CCheckBattleRecord>(), nullptr);
  // The line comes from the bracket already held: the new request has not been answered at this
  // point.
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 vs b1&b2&b3 bet?")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), static_cast<State>(24));
  // Index 1 is carried over from the first pairing's list, so the list opens on team d and not on
  // team c.
  EXPECT_EQ(Panel()->BetIndex(), 1);
  EXPECT_EQ(Said(), (Lines{S("lead dL, pays 一点五,d1&d2&d3, bet? stake 四百")}));
  DoubleTap();
  auto bet = testsupport::TakeSent<CBet>();
  ASSERT_NE(bet, nullptr);
  EXPECT_EQ(bet->fight, 4);
  // The bet names the team by its leader's id: 21 is d, the team of the bar in focus.
  EXPECT_EQ(bet->betleaderid, 21);
  SBet ok;
  ok.betresult = SBet::Success;
  ok.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t" + std::to_string(P::TTS_BETSUCCESS))}));
  // A successful bet leaves the player in the same bet list.
  EXPECT_EQ(Panel()->State(), static_cast<State>(24));
}

TEST_F(AllServerFightPanelTest, ABetWaitsForTheSecondaryPassword) {
  OpenBracket(2, FourUnfought());
  DoubleTap();
  Said();
  // Provided only after the bet list is open, so the pending password meets the bet itself and not
  // the way to it.
  testsupport::FakeProvider<hub::IAccountSafety, Pending> safety;
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("verify first")}));
}

TEST_F(AllServerFightPanelTest, AByeAndAFoughtPairingTakeNoBet) {
  SCheckBattleRecord r;
  // A single team is a bye; its score of 2 still gives it the " up:aL" mark.
  r.counterlist1 = {Team("a", 1, 2)};
  // At 1-1 a pairing is neither open for bets nor decided, so its line has no mark at all.
  r.counterlist2 = {Team("a", 1, 1, 1), Team("b", 2)};
  OpenBracket(2, r);
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2&a3 bye up:aL")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Four);
  EXPECT_EQ(Said(), (Lines{S("a bye")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("[二]a1&a2&a3 vs b1&b2&b3")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("fought")}));
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(AllServerFightPanelTest, NoBracketKeepsTheStageMenu) {
  Show();
  Steps(3);
  DoubleTap();
  // The second double tap picks the first cell of the stage menu, which asks for that stage's
  // bracket.
  DoubleTap();
  Said();
  // Left at its default result and handled directly, since Reply() would turn it into a success.
  SCheckBattleRecord defeat;
  defeat.counterlist5 = {Team("a", 1)};  // lists do not count against Defeat
  defeat.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no bracket")}));
  EXPECT_EQ(Panel()->State(), State::CheckFight);
  // Moving from s0 to s1 proves that the stage menu still has the focus and its position.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("s1")}));
}

TEST_F(AllServerFightPanelTest, WatchingIsRefusedInATeamAndAsksForTheListedBattleOnly) {
  (*team)->state = hub::ITeam::TeamMember;
  Show();
  Steps(4);
  Said();
  DoubleTap();
  // The refusal comes before any request, so the server is not asked while the role is in a team.
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("not in a team")}));
  (*team)->state = hub::ITeam::NoTeam;
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CPreGuard>(), nullptr);
  EXPECT_EQ(Said(), (Lines{S("m4")}));
  SPreGuard list;
  GuardBattleInfo b;
  b.battleid = 1942;
  // Group 4 is spoken through GroupText as "semi", and times 2 becomes the game number 二.
  b.group = 4;
  b.times = 2;
  b.rolename1 = "a";
  b.rolename2 = "b";
  b.rolename3 = "c";
  b.rolename4 = "d";
  b.rolename5 = "e";
  b.rolename6 = "f";
  list.battleIdInfos = {b};
  list.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::Guard);
  EXPECT_EQ(Said(), (Lines{S("semi no.一 game 二: a,b,c/d,e,f")}));
  DoubleTap();
  auto guard = testsupport::TakeSent<CGuard>();
  ASSERT_NE(guard, nullptr);
  // The request carries the battle's own id, 1942, and not its place in the list; the manager
  // keeps the same id.
  EXPECT_EQ(guard->battleId, 1942);
  EXPECT_EQ(tournament::AllServerFightMgr::Instance().mBattleId(), 1942);
  // Leaves the watch list first, so the check below shows that the start is announced there too.
  Swipe(D::Up);
  Said();
  SGuard started;
  started.guardresult = SGuard::Success;
  started.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t" + std::to_string(P::TTS_START_GUARD))}));
}

TEST_F(AllServerFightPanelTest, ALogoutForgetsWhatTheLobbyHeard) {
  Show();
  StandingBet(21);
  EXPECT_EQ(Panel()->StandingBet(), 21);
  Hide();
  OpenBracket(2, FourUnfought());
  // The standing bet has outlived hiding and reopening, so the zero found later must come from the
  // clearing and not from Hide().
  EXPECT_EQ(Panel()->StandingBet(), 21);
  Hide();
  // Called while the panel is hidden; showing it again must bring back neither the lines nor the
  // stage.
  tournament::ClearRoleState();
  Show();
  EXPECT_EQ(Panel()->StandingBet(), 0);
  EXPECT_TRUE(Panel()->CounterLines().empty());
  EXPECT_EQ(Panel()->Stage(), 0);
}

}  // namespace

}  // namespace all_server_fight_panel_test
