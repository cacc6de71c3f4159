// The couples lobby on the fake speech engine with the real manager, fed with server messages:
// the main menu and its swipes (a swipe of exactly the touch limit counts, a longer one not),
// the applied couples on two pages, the ranking's titles, the empty answers that keep the tip
// time, a stage's bracket with its bet prompts, the bet lists (the payout and stake of the
// settings row, refusals of a bye and of a fought pairing, the kept bar of the second pairing),
// a bet sent, the reward list paged, and the venue reply that closes every panel.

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
#include "engine/Log.h"
#include "features/couples_tournament/CouplesModule.h"
#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "features/couples_tournament/SpouseFightPanel.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace spouse_fight_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = SpouseFightPanel;
using State = SpouseFightPanel::Menu;
using namespace spousefight::msg;

// Taken from this source's own folder, so the test does not depend on where it is started.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr std::int64_t kMe = 500;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  int Level() override { return 30; }
  void EnableRoleController(bool) override {}
};

// Couple("a1", 10) is led by "a1L" with the members "a11" and "a12", so a digit in an expected
// name is the pairing's number followed by the member's.
SpouseLeaderInfo Couple(const std::string& tag, std::int64_t leader, int won = 0, int lost = 0) {
  SpouseLeaderInfo c;
  c.wintimes = won;
  c.losetimes = lost;
  c.leaderid = leader;
  c.leadername = tag + "L";
  c.rolename1 = tag + "1";
  c.rolename2 = tag + "2";
  return c;
}

class SpouseFightPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    couples::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "SpouseFightPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // In milliseconds, against the seconds that Swipe takes; the first test probes both sides of
    // this 500.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<std::pair<int, std::string>> texts = {
        {couples::TTS_CHANGCI, "[{0}]"},
        {couples::TTS_COUNTERISNULL, "empty"},
        {couples::TTS_COUNTER, " vs "},
        {couples::TTS_OPPONENTISNULL, " bye"},
        {couples::TTS_PROMOTETEAM, " up:{0}"},
        {couples::TTS_CLICKXIAZHU, " bet?"},
        {couples::TTS_YIXIAZHU, " bet!"},
        {couples::TTS_PLAYERTHREE, "{0}&{1}"},
        {couples::TTS_NOBATTLERECORD, "no bracket"},
        {P::TTS_NOAPPLYTEAM, "no couple"},
        {P::TTS_NORANK, "no ranking"},
        {P::TTS_COMBATUPDATE, "couples:"},
        {P::TTS_CHECKTEAM, "{0}.{1} {2}"},
        {P::TTS_GUANJUN, "T1 "},
        {P::TTS_YAJUN, "T2 "},
        {P::TTS_SIQIANG, "T4 "},
        {P::TTS_BAQIANG, "T8 "},
        {P::TTS_SHILIUQIANG, "T16 "},
        {P::TTS_PLAYER, "<{0}>"},
        {P::TTS_NOTBET, "fought"},
        {P::TTS_BETLUNKONG, "a bye"},
        {P::TTS_LEADERNAME, "lead {0}"},
        {P::TTS_BETRPRICE, " pays {0}"},
        {P::TTS_BETCOPPER, " stake {0}"},
        {P::TTS_REWARD, "{0}:{1}"},
        {P::TTS_NO_REWARD, "no rewards"},
        {P::TTS_BETSUCCESS, "bet placed"},
        {P::TTS_GOSPOUSE_SUCCESS, "to the venue"},
        {P::TTS_GOSPOUSE_NUMISWRONG + 1, "closed now"},
        {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
        {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
        {ProjectUtils::TTS_PAGE_TIPS, "pages {0} at {1},"},
        {ProjectUtils::TTS_PAGE, "page {0}"},
        {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
    // The entries' texts have consecutive ids counted from the first, so "m3" is the fourth entry
    // of the main menu. The stage menu below works alike, "s0" being stage 16.
    for (int i = 0; i < 6; ++i)
      texts.push_back({P::TTS_MENUTYPE_APPLYFIGHT + i, "m" + std::to_string(i)});
    for (int i = 0; i < 4; ++i) texts.push_back({P::TTS_SIXTEEN + i, "s" + std::to_string(i)});
    SetStrings(texts);
    role.emplace();
    // The settings row is loaded before a panel can open, so the bet lists have a payout and
    // stakes unless a test calls Settings(false).
    Settings(true);
    couples::SpouseFightMgr::Reset();
    couples::SpouseFightMgrInit();
  }
  // The config tables, the manager, its events and the touch limit are static; rows left here
  // would give the next test rewards or stakes it did not load.
  void TearDown() override {
    couples::SpouseFightMgr::Reset();
    couples::SpouseFightEvent::Reset();
    cfg::SpouseFightCfg::Reset();
    cfg::SpouseFightRewardCfg::Reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // With present false an empty table is loaded, which replaces the row that SetUp put in. The
  // row's 1.5 and 100 are what the bet list of stage 16 speaks as 一点五 and 一百.
  void Settings(bool present) {
    std::vector<cfg::SpouseFightCfg> rows;
    if (present) {
      cfg::SpouseFightCfg row;
      row.id = 1;
      row.betamounts16 = 100;
      row.betamounts8 = 200;
      row.percent = 1.5f;
      rows.push_back(row);
    }
    cfg::SpouseFightCfg::Load(tools::TableWriter::Write(rows));
  }
  void Show() {
    ViewManager::GetInstance().ShowView("SpouseFightPanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The finger count comes before the seconds here, the other way round from the engine's call.
  // One finger moves between entries and two fingers turn the page.
  void Swipe(D d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The bracket of stage 16, opened from the stage menu, answered with `reply`.
  void OpenBracket(SCheckSpouseBattleRecord reply) {
    // The three steps and two double taps assume a freshly opened lobby on its first entry. The
    // function returns void because the ASSERT macros need that.
    Show();
    Steps(3);
    DoubleTap();  // the stage menu
    DoubleTap();  // stage 16
    auto req = testsupport::TakeSent<CCheckSpouseBattleRecord>();
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(req->fight, 16);
    // Empties the speech, so that the caller's first Said() starts with the line of the bracket.
    Said();
    // reply was passed by value, so callers can fill in the pairings alone and leave the result to
    // this line.
    reply.checkcounterresult = SCheckSpouseBattleRecord::Success;
    reply.handle();
    Pump(1);
  }
  // Pairing k gets the leaders 10k and 10k + 1, so an id names one couple in the whole stage: 21
  // is the second couple of pairing 2. Pairing(k) points into r, and eight pairings fill stage 16.
  static SCheckSpouseBattleRecord EightUnfought() {
    SCheckSpouseBattleRecord r;
    for (int k = 1; k <= 8; ++k)
      *r.Pairing(k) = {Couple("a" + std::to_string(k), 10 * k),
                       Couple("b" + std::to_string(k), 10 * k + 1)};
    return r;
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(SpouseFightPanelTest, TheMenuSpeaksAndOnlySwipesWithinTheLimitCount) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("m0")}));
  Steps(4);
  Said();
  // Exactly the limit counts: back to the main menu's first entry from the ranking would need a
  // list; here a swipe up of 0.5 s hides the lobby, one of 0.6 s does nothing.
  Swipe(D::Up, 1, 0.6f);
  EXPECT_TRUE(Shown());
  // 0.5 s is exactly the 500 ms limit and still counts: the comparison includes the limit itself.
  Swipe(D::Up, 1, 0.5f);
  EXPECT_FALSE(Shown());
}

TEST_F(SpouseFightPanelTest, ElevenAppliedCouplesMakeTwoPages) {
  Show();
  Steps(1);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCheckSpouseHasAppliedTeams>(), nullptr);
  Said();
  SCheckSpouseHasAppliedTeams reply;
  // Pages hold ten entries, so eleven couples are the smallest number that shows both a full first
  // page and c11 alone on the second.
  for (int i = 1; i <= 11; ++i) {
    SpouseApplyinfo a;
    a.teamleadername = "c" + std::to_string(i);
    a.teamcombat = 5;
    reply.listteaminfo.push_back(a);
  }
  reply.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::CheckTeam);
  // Opening speaks the heading, the number of pages, the current page and then the first entry.
  // Later page turns leave out the heading and the page count.
  EXPECT_EQ(Said(), (Lines{S("couples:pages 二 at 一,一.c1 五")}));
  // Moves to the second entry, so that the page turn below also shows the choice going back to a
  // page's first entry. Numbering runs on across pages: c11 is 十一, not 一.
  Swipe(D::Right);
  Said();
  Swipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("page 二,十一.c11 五")}));
  // Paging does not wrap: on the last page the tip is spoken and the page stays.
  Swipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  Swipe(D::Right, 2);
  // Page() counts from 0 while the spoken page counts from 1.
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("page 一,一.c1 五")}));
  // Up: the main menu's first entry.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("m0")}));
}

TEST_F(SpouseFightPanelTest, TheRankingTitlesGoByPosition) {
  // A title id of 0 means no title; position 16, the seventeenth couple, is the first to get it.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(P::RankTitle(i) != 0, i < 16) << i;
  // Positions count from 0, and the groups double: one first, one second, then 2 and 3 share a
  // title, 4 to 7 the next, and 8 to 15 the last.
  const std::vector<int> titles = {P::TTS_GUANJUN, P::TTS_YAJUN,   P::TTS_SIQIANG, P::TTS_SIQIANG,
                                   P::TTS_BAQIANG, P::TTS_BAQIANG, P::TTS_BAQIANG, P::TTS_BAQIANG};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(P::RankTitle(i), titles[i]) << i;
  for (int i = 8; i < 16; ++i) EXPECT_EQ(P::RankTitle(i), P::TTS_SHILIUQIANG) << i;
  Show();
  Steps(4);
  DoubleTap();
  Said();
  SCheckSpouseRank reply;
  SpouseRank r;
  r.rolename1 = "x";
  r.rolename2 = "y";
  // The same couple twice, so the two lines can differ only by the title of their position.
  reply.listrank = {r, r};
  reply.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("T1 <x><y>")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("T2 <x><y>")}));
}

TEST_F(SpouseFightPanelTest, EmptyAnswersAreSaidAndHoldBackTheRepeat) {
  Show();
  // Read before the replies, as the time to compare with. The opening line is not drained, which
  // is why "m0" heads the list expected below.
  const float tipEnd = Panel()->LastTipsTime();
  // Both replies are handled without having been asked for from the menu; being empty, they leave
  // the panel in it.
  SCheckSpouseHasAppliedTeams none;
  none.handle();
  SCheckSpouseRank noRank;
  noRank.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("m0"), S("no couple"), S("no ranking")}));
  EXPECT_GT(Panel()->LastTipsTime(), tipEnd) << "no repeat cuts the answers";
  EXPECT_EQ(Panel()->State(), State::Menu);
}

TEST_F(SpouseFightPanelTest, AStagesBracketPromptsBetsAndABetListBets) {
  // No bets are in the reply, so all eight lines must end in the five characters of " bet?".
  OpenBracket(EightUnfought());
  EXPECT_EQ(Panel()->State(), State::Sixteen);
  EXPECT_EQ(Panel()->CounterLines().size(), 8u);
  for (const std::string& line : Panel()->CounterLines())
    EXPECT_EQ(line.substr(line.size() - 5), " bet?") << line;
  EXPECT_EQ(Said(), (Lines{S("[一]a11&a12 vs b11&b12 bet?")}));
  // Pairing 1's bet list, its second couple chosen.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Sixteen1);
  EXPECT_EQ(Said(), (Lines{S("lead a1L, pays 一点五,a11&a12, bet? stake 一百")}));
  // Chooses the second couple, and this choice outlives the list: it is what makes BetIndex() 1
  // when pairing 2 is opened further down.
  Swipe(D::Right);
  Said();
  // Back to the bracket (asked for again), then pairing 2 opens on the second couple too.
  Swipe(D::Up);
  // The request is taken but deliberately not answered. The rest of the test runs on the bracket
  // received earlier, which shows that going back does not wait for the new one.
  EXPECT_NE(testsupport::TakeSent<CCheckSpouseBattleRecord>(), nullptr);
  EXPECT_EQ(Panel()->State(), State::Sixteen);
  // Until the reply the held line is spoken and the bars are the bracket's.
  EXPECT_EQ(Said(), (Lines{S("[一]a11&a12 vs b11&b12 bet?")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("[二]a21&a22 vs b21&b22 bet?")}));
  DoubleTap();
  EXPECT_EQ(Panel()->BetIndex(), 1);
  Said();
  DoubleTap();
  auto bet = testsupport::TakeSent<CSpouseBet>();
  ASSERT_NE(bet, nullptr);
  EXPECT_EQ(bet->fight, 16);
  // Pairing 2 with its second couple chosen: 10 * 2 + 1.
  EXPECT_EQ(bet->betleaderid, 21);
  SSpouseBet ok;
  ok.betresult = SSpouseBet::Success;
  ok.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("bet placed")}));
}

TEST_F(SpouseFightPanelTest, AByeAndAFoughtPairingTakeNoBet) {
  SCheckSpouseBattleRecord r = EightUnfought();
  // One couple with two wins is a bye that has already advanced. The pairing below it stands at 1
  // to 1: nobody has advanced, but the fight has begun, and that is enough to refuse a bet.
  r.counterlist1 = {Couple("a", 1, 2)};
  r.counterlist2 = {Couple("a", 1, 1, 1), Couple("b", 2)};
  OpenBracket(r);
  EXPECT_EQ(Said(), (Lines{S("[一]a1&a2 bye up:aL")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Sixteen);
  EXPECT_EQ(Said(), (Lines{S("a bye")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("[二]a1&a2 vs b1&b2")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("fought")}));
  // Neither refusal may send anything. This holds because OpenBracket has already taken the
  // bracket request from the sent messages.
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(SpouseFightPanelTest, WithoutTheSettingsRowTheBetListNamesNoPayoutNorStake) {
  // Must come before the bracket is opened, since the bet list reads the row when it is filled.
  Settings(false);
  engine::LogRecorder log;
  OpenBracket(EightUnfought());
  Said();
  DoubleTap();
  // Payout and stake both drop out together with their commas or spaces, while the leader, the
  // names and the prompt stay.
  EXPECT_EQ(Said(), (Lines{S("lead a1L,a11&a12, bet?")}));
  bool logged = false;
  // The log is searched for the one entry instead of being compared as a whole, because the
  // bracket writes its own traces under the same kind.
  for (const std::string& e : testsupport::TakeErrors(log))
    logged = logged || e.find("[SpouseFightPanel.fillBetFirstList]") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SpouseFightPanelTest, NoBracketKeepsTheStageMenu) {
  Show();
  Steps(3);
  DoubleTap();
  DoubleTap();
  Said();
  // Left at its defaults the reply is no Success. The stage menu keeps its place on the first
  // stage, so the step right afterwards speaks "s1".
  SCheckSpouseBattleRecord defeat;
  defeat.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no bracket")}));
  EXPECT_EQ(Panel()->State(), State::CheckFight);
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("s1")}));
}

TEST_F(SpouseFightPanelTest, TheVenueReplyClosesEveryPanelAndSaysSo) {
  Show();
  Steps(2);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CGoToSpouse>(), nullptr);
  Said();
  // The refusal comes first, to show that it is spoken and leaves the lobby open; only Success
  // closes the panels.
  SGoToSpouse refused;
  refused.result = SGoToSpouse::TimeIsOut;
  refused.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("closed now")}));
  EXPECT_TRUE(Shown());
  SGoToSpouse go;
  go.result = SGoToSpouse::Success;
  go.spousefight = 4;
  go.handle();
  Pump(2);
  EXPECT_FALSE(Shown());
  bool said = false;
  // The line is looked for among all that was spoken, as closing the panels can add lines of its
  // own.
  for (const std::string& l : Said()) said = said || l == S("to the venue");
  EXPECT_TRUE(said);
  // The stage lives in the manager and not in the panel, so it is still there after the lobby has
  // closed, for the venue to use.
  EXPECT_EQ(couples::SpouseFightMgr::Instance().spouseFight(), 4);
}

// Without reward rows the entry says so and the main menu stays; a swipe then moves on in it.
TEST_F(SpouseFightPanelTest, NoRewardRowsAreSaidAndTheMenuStays) {
  // No reward table is loaded in this test. The refusal leaves the menu on its sixth entry, so one
  // step left speaks "m4".
  Show();
  Steps(5);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no rewards")}));
  EXPECT_EQ(Panel()->State(), State::Menu);
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("m4")}));
}

TEST_F(SpouseFightPanelTest, TheRewardListPages) {
  std::vector<cfg::SpouseFightRewardCfg> rows;
  // Twelve rows make a page of ten and a page of two, with r11 first on the second.
  for (int i = 1; i <= 12; ++i) {
    cfg::SpouseFightRewardCfg row;
    row.id = i;
    row.ranking = "r" + std::to_string(i);
    rows.push_back(row);
  }
  // Loaded before the entry is opened, since without rows the panel would stay in the main menu.
  cfg::SpouseFightRewardCfg::Load(tools::TableWriter::Write(rows));
  Show();
  Steps(5);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Reward);
  EXPECT_EQ(Panel()->PageNum(), 2);
  Said();
  Swipe(D::Left, 2);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  // rfind with position 0 tests for a beginning. What follows the colon is left open, because the
  // rows set no more than an id and a ranking.
  EXPECT_EQ(said[0].rfind(S("page 二,r11:"), 0), 0u) << said[0];
}

}  // namespace

}  // namespace spouse_fight_panel_test
