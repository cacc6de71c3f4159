// The team contest panel on the fake speech engine, a fake team, the contest settings and the
// real contest model: the match entry by the contest's phase and the role's place in a team;
// the matching reply and the cancel (a refused one keeps the team waiting and says why); the
// rewards by whether they are reached; the season list in pages with its last-page tip; the
// records (won, lost, unchanged) down to a player and his operations; an empty record list.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/ContestMgr.h"
#include "features/pvp/PvpModule.h"
#include "features/pvp/TeamContestPanel.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "net/ContestMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace team_contest_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::TeamContestPanel;
using S = P::TeamContestMenu;
using namespace contest::msg;

// The path is built from this source file, three directories up from tests/features/pvp, so moving
// the file to another depth breaks the lookup.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
// The team starts as one led by the player, so a test that sets no state may match and cancel.
// Tests change state and members in place through the provider, and the panel sees the new values
// at its next call.
struct FakeTeam : hub::ITeam {
  int state = TeamLeader;
  std::vector<Member> members;
  int GetTeamState() override { return state; }
  std::vector<Member> Members() override { return members; }
};
// Each activity id gets the same name, which the main menu speaks before the season's dates.
struct FakeActivities : hub::IActivities {
  std::string ActivityTTSName(int) override { return "乱斗堂"; }
};

// Builds one contest record. The players all share role id 7 and differ only by name, so a test
// tells them apart by what is spoken. An empty list of names gives a record without players, a
// case the record list treats specially.
ContestRecordInfo Rec(bool win, int delta, std::vector<std::string> names) {
  ContestRecordInfo r;
  r.win = win;
  r.deltaPoint = delta;
  r.time = 28800;
  for (const auto& n : names) r.listMember.push_back({7, n, "", 1, 1, 1});
  return r;
}

class TeamContestPanelTest : public PanelTest {
 protected:
  // The order matters: the layout package must be on disk before a test shows the panel, and the
  // fakes, constants and contest settings are in place before the contest model is reset and
  // initialised.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterContestViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "TeamContestPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Must equal the id of the row that Settings writes.
    cfg::Consts::CONTEST_CFG_ID = 4;
    // The templates are filled by position. The win and lose texts use only {1}, which receives
    // the player's name, so a lost record of 甲 is spoken as 甲负. Numbers are spoken as Chinese
    // numerals: {0}次 with 5 becomes 五次.
    SetStrings({{P::TTS_MENU_MATCH, "匹配"},
                {P::TTS_MENU_REWARD, "奖励"},
                {P::TTS_MENU_SEASON, "赛季"},
                {P::TTS_RECORD, "战绩"},
                {P::TTS_MENU_MENU, "{0}{1}月{2}日{3}时至{4}月{5}日{6}时，"},
                {P::TTS_MENU_NO_OPEN, "未开启"},
                {P::TTS_MENU_NO_LEADER, "只有队长"},
                {P::TTS_NO_IN_TEAM, "没有队伍"},
                {P::TTS_ISFINISH, "已结束"},
                {P::TTS_MATCHING, "匹配中"},
                {P::TTS_CANCEL_IN_BATTLE, "战斗中不能取消"},
                {P::TTS_TEAM_NO_OPEN, "{0}未开启，"},
                {P::TTS_JOIN_REWARD, "参赛奖励"},
                {P::TTS_WIN_REWARD, "胜场奖励"},
                {P::TTS_MENU_JOIN_TIEMS, "{0}次"},
                {P::TTS_MENU_WIN_TIEMS, "{0}胜"},
                {P::TTS_MENU_FINISH, "已达成"},
                {P::TTS_MENU_ON_FINISH, "未达成"},
                {P::TTS_MENU_REWARD_MENU, "奖励，"},
                {P::TTS_MENU_SEASON_MENU, "赛季，"},
                {P::TTS_MENU_SEASON_RANK_ONE, "第{0}名"},
                {P::TTS_MENU_SEASON_RANK_TWO, "{0}至{1}"},
                {P::TTS_MENU_SEASON_TIME, "{0}月{1}日{2}时"},
                {P::TTS_NOT_RECORD, "暂无战绩"},
                {P::TTS_WIN, "{1}胜"},
                {P::TTS_LOSE, "{1}负"},
                {P::TTS_DELTA_NORMAL, "不变"},
                {P::TTS_DELTA_WIN, "加{0}"},
                {P::TTS_DELTA_LOSE, "减{0}"},
                {P::TTS_TEAMINFO_MENU, "队员，"},
                {P::TTS_RECORD_MENU, "战绩，"},
                {P::TTS_MEMBER_INFO, "查看"},
                {P::TTS_ADD_FRIEND, "加好友"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "最后一页"},
                {ProjectUtils::TTS_PAGE, "第{0}页"}});
    role.emplace();
    team.emplace();
    activities.emplace();
    // 25 rank rows make three pages in the season list: ten, ten and five.
    Settings(25);
    pvp::ContestMgr::Reset();
    pvp::ContestMgrInit();
    // Drops whatever was sent before, so that TakeSent finds only requests the test itself causes.
    OnlineMgr::Reset();
  }
  // The model, its events, the settings table and the constants are shared by the whole process,
  // so they are put back here or they would leak into the next test. The fakes go in the reverse
  // order of their creation, and the base fixture is taken down last.
  void TearDown() override {
    pvp::ContestMgr::Reset();
    pvp::ContestEvent::Reset();
    cfg::ContestCfg::Reset();
    activities.reset();
    team.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::CONTEST_CFG_ID = 0;
    PanelTest::TearDown();
  }
  // Loads a contest table of a single row: join rewards at 5 and 10 contests, a win reward at 3
  // wins, and rankRows rank rewards. Most rank rows cover one place, such as 2 to 2; the third
  // covers 3 to 10, so the list also holds a row of the "from to" form.
  void Settings(int rankRows) {
    cfg::ContestCfg row;
    row.id = 4;
    row.recordNum = 10;
    row.listJoinTimesReward = {{5, 0}, {10, 0}};
    row.listWinTimesReward = {{3, 0}};
    for (int i = 1; i <= rankRows; ++i) row.listRankReward.push_back({i, i == 3 ? 10 : i, 0});
    cfg::ContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::ContestCfg>{row}));
  }
  pvp::ContestMgr& Mgr() { return pvp::ContestMgr::Instance(); }
  // The phase and the season are set in the model before the view opens, because the first speech
  // already contains the season's dates. The times count seconds from 1 January 1970: 31 days and
  // 8 hours reach 1 February, and 59 days (31 + 28) reach 1 March. The expected speech reads them
  // with no time zone shift.
  void Show(bool open = true, bool finished = false) {
    Mgr().IsOpen = open;
    Mgr().IsFinished = finished;
    Mgr().SeasonStartTime = 86400 * 31 + 3600 * 8;  // 1 February, 8 o'clock
    Mgr().SeasonEndTime = 86400 * 59;               // 1 March, 0 o'clock
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump(2);
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // A closed panel may be gone or merely hidden, so the null check comes before IsShow.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // The main menu's entry i selected (swipes right from the first).
  void To(int i) {
    // The entries stand in the order match 0, reward 1, season 2, record 3. What is spoken on the
    // way is thrown away by Said, so the next Heard holds only what the test does afterwards.
    for (int k = 0; k < i; ++k) Swipe(D::Right);
    Said();
  }
  static std::string Sp(const std::string& s) { return "[speech] " + s; }
  // Takes the lines collected since the last call and keeps only speech. The tag "[speech] " is
  // nine characters long, hence substr(9); lines with another tag are dropped. Because the lines
  // are taken, two calls in a row do not return the same speech twice.
  Lines Heard() {
    Lines out;
    for (const std::string& l : Said())
      if (l.rfind("[speech] ", 0) == 0) out.push_back(l.substr(9));
    return out;
  }

  // The fakes sit in optionals so that SetUp and TearDown decide when each one is created and
  // released, rather than the fixture's constructor and destructor.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
};

TEST_F(TeamContestPanelTest, TheMainMenuNamesTheSeasonAndTheMatchEntryFollowsPhaseAndTeam) {
  Show();
  EXPECT_EQ(Heard(), (Lines{"乱斗堂二月一日八时至三月一日零时，匹配"}));
  struct Case {
    bool open, finished;
    int team;
    const char* heard;  // null: the request is sent
  };
  // A contest that is not open is reported before one that is finished: with open false and
  // finished true the answer is still 未开启. The team's state is tried while the contest is open and
  // unfinished, so each refusal there has just one cause.
  const std::vector<Case> cases = {
      {true, false, hub::ITeam::NoTeam, "没有队伍"},
      {true, false, hub::ITeam::TeamMember, "只有队长"},
      {true, true, hub::ITeam::TeamLeader, "已结束"},
      {false, true, hub::ITeam::TeamLeader, "未开启"},
      {false, false, hub::ITeam::TeamLeader, "未开启"},
      {true, false, hub::ITeam::TeamLeader, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.finished) + std::to_string(c.team));
    Mgr().IsOpen = c.open;
    Mgr().IsFinished = c.finished;
    (*team)->state = c.team;
    DoubleTap();
    // Exactly one of the two happens: a request goes out, or a refusal is spoken.
    EXPECT_EQ(testsupport::TakeSent<CContestAutoMatch>() != nullptr, c.heard == nullptr);
    EXPECT_EQ(Heard(), c.heard ? Lines{c.heard} : Lines{});
    // Even after a sent request the panel stays in the menu; it is the server's reply that moves
    // it to matching, as the next test shows.
    EXPECT_EQ(Panel()->State(), S::Menu);
  }
}

TEST_F(TeamContestPanelTest, MatchingWaitsAndARefusedCancelKeepsWaiting) {
  Show();
  Said();
  SContestAutoMatch notOpen;
  notOpen.result = SContestAutoMatch::FunctionNotOpen;
  // Role 8 is the member 乙 added below, and 99 belongs to nobody in the team, so one name is
  // spoken.
  notOpen.listFunctionNotOpenRoleId = {8, 99};
  (*team)->members = {{"乙", "", 1, 0, 8}};
  notOpen.handle();
  Pump(1);
  EXPECT_EQ(Heard(), (Lines{"乙未开启，"}));  // a role outside the team is left out
  // A reply left at its defaults counts as success.
  SContestAutoMatch ok;
  ok.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), S::Matching);
  EXPECT_EQ(Heard(), (Lines{"匹配中"}));
  Swipe(D::Up);
  // The panel waits in a state of its own between the cancel request and its reply. A refusal
  // leads back to Matching, a success to Menu.
  EXPECT_EQ(Panel()->State(), S::CancelMatching);
  EXPECT_NE(testsupport::TakeSent<CCancelContestAutoMatch>(), nullptr);
  SCancelContestAutoMatch refused;
  refused.result = SCancelContestAutoMatch::InBattle;
  refused.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), S::Matching);
  EXPECT_TRUE(Mgr().IsAutoMatching);
  EXPECT_EQ(Heard(), (Lines{"战斗中不能取消"}));
  Swipe(D::Up);
  SCancelContestAutoMatch done;
  done.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), S::Menu);
  EXPECT_FALSE(Mgr().IsAutoMatching);
  (*team)->state = hub::ITeam::TeamMember;
  // The same success reply puts a plain member into matching too, although he could not have
  // started it himself.
  ok.handle();
  Pump(1);
  // Clears the matching speech so that only the answer to the swipe is compared.
  Said();
  Swipe(D::Up);  // a member cannot cancel
  EXPECT_EQ(Heard(), (Lines{"只有队长"}));
  EXPECT_EQ(Panel()->State(), S::Matching);
}

TEST_F(TeamContestPanelTest, TheRewardsSayWhetherEachIsReached) {
  // Seven contests pass the reward at 5 but not the one at 10. Three wins equal the reward at 3,
  // which shows that meeting the number exactly counts as reached.
  Mgr().JoinTimes = 7;
  Mgr().WinTimes = 3;
  Show();
  To(1);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::Reward);
  // The menu's own prefix 奖励， is spoken only with the first entry on opening; later swipes speak
  // the entry alone. Join rewards come before win rewards.
  EXPECT_EQ(Heard(), (Lines{"奖励，参赛奖励五次已达成"}));
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"参赛奖励十次未达成"}));
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"胜场奖励三胜已达成"}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), S::Menu);
}

TEST_F(TeamContestPanelTest, TheSeasonListTurnsItsPagesAndStopsAtTheLast) {
  Show();
  To(2);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::Season);
  // 25 rows at ten to a page give 3. Page() counts from 0 while the spoken page counts from 1, so
  // index 2 is heard as 第三页.
  EXPECT_EQ(Panel()->PageNum(), 3);
  Said();
  // The two-finger event is raised directly, without a gesture. The speech of both turns is left
  // to gather and is read once after the loop.
  for (int page = 1; page <= 2; ++page) {
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
    EXPECT_EQ(Panel()->Page(), page);
  }
  const Lines turned = Heard();
  ASSERT_EQ(turned.size(), 2u);
  // Pages one and two hold ranks 1 to 20, so the third starts at 21.
  EXPECT_EQ(turned[1].rfind("第三页第二十一名", 0), 0u);
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  // A turn past the end leaves the page as it was and speaks the tip alone, without reading the
  // page again.
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Heard(), (Lines{"最后一页"}));
  // A one-finger swipe past the first bar turns back silently.
  ui::TouchList::OnSwipeRight2Fingers.Raise(false);
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TeamContestPanelTest, ARecordLeadsToItsPlayersAndTheirOperations) {
  Show();
  To(3);
  DoubleTap();
  EXPECT_EQ(Heard(), (Lines{"暂无战绩"}));
  // With no records the submenu does not open and the selection stays on the record entry, so the
  // next double tap can open it without moving there again.
  EXPECT_EQ(Panel()->State(), S::Menu);
  // The list is put straight into the model, with no server reply. The middle record has no
  // players, so one swipe leads from 甲 to 丙.
  Mgr().RecordList = {Rec(false, -15, {"甲", "乙"}), Rec(true, 0, {}), Rec(true, 20, {"丙"})};
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::Record);
  const Lines first = Heard();
  ASSERT_EQ(first.size(), 1u);
  // The sign of the change picks the template and the number is spoken without it: -15 becomes
  // 减十五. Only this part of the line is checked.
  EXPECT_NE(first[0].find("甲负减十五"), std::string::npos) << first[0];
  Swipe(D::Right);  // the record without players is not listed
  EXPECT_NE(Heard().at(0).find("丙胜加二十"), std::string::npos);
  // Back to the first record, because it has the two players that the next level needs.
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::TeamInfo);
  EXPECT_EQ(Heard(), (Lines{"队员，甲"}));
  Swipe(D::Right);
  EXPECT_EQ(Heard(), (Lines{"乙"}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), S::CaoZuoMenu);
  EXPECT_EQ(Heard(), (Lines{"查看"}));
  // Each upward swipe leaves one level: operations, players, records, main menu, and from the main
  // menu it closes the panel.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), S::TeamInfo);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), S::Record);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), S::Menu);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace team_contest_panel_test
