// The calendar panel on the fake speech engine: an empty list said and the panel hidden (also on
// a return), the list in the calendar's order with each state and what is left, the grid's join
// cell by NPC, the walk to an NPC (a finished loop refused, one navigation, a swipe down ignored,
// a cancel giving the grid back, an arrival closing all), the joins that open an activity's own
// panel or refuse in a team, the way back to page 0 bar 0, and the cannibal entry's refusals
// giving the grid back. The calendar's sources are fakes in the hub.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityManager.h"
#include "features/activities/ActivityPanel.h"
#include "hub/CannibalEvent.h"
#include "hub/IChallenges.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "net/RoleMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace activity_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = ActivityPanel;
using Menu = ActivityPanel::Menu;
using Cell = ActivityPanel::CaoZuoMenu;
using T = cfg::ActivityType;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct Role : hub::IRole {
  int menPai = 0;
  std::vector<bool> control;
  int Level() override { return 30; }
  int MenPai() override { return menPai; }
  void EnableRoleController(bool on) override { control.push_back(on); }
};
struct Guide : hub::IGuide {
  bool IsGuiding() override { return false; }
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};
struct Navigation : hub::INavigation {
  bool can = true;
  std::vector<int> asked;
  hub::NavData NavigateActivity(int type) override {
    asked.push_back(type);
    hub::NavData d;
    d.canNav = can;
    return d;
  }
};
struct Tasks : hub::ITasks {
  std::optional<LoopProgress> loop;
  std::optional<LoopProgress> TaskLoopProgress(int) override { return loop; }
};
struct Pvp : hub::IPvp {
  int ladder = 3;
  int LadderTimes() override { return ladder; }
};
struct Challenges : hub::IChallenges {
  int status = CannibalPrepare;
  bool enters = true;
  int entered = 0;
  int CannibalStatus() override { return status; }
  bool CannibalEnterPrepare() override {
    ++entered;
    return enters;
  }
};

// Stands in for a panel the calendar opens: records its show parameters.
template <const char* Name>
class StandIn : public ui::View {
 public:
  static constexpr const char* kName = Name;
  std::vector<bool> shown;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    const bool* v = std::any_cast<bool>(&param);
    shown.push_back(v != nullptr && *v);
  }
};
inline constexpr char kBoss[] = "BossPanel";
inline constexpr char kTower[] = "TowerPanel";
inline constexpr char kNav[] = "NavigationPanel";
using BossStandIn = StandIn<kBoss>;
using TowerStandIn = StandIn<kTower>;
using NavStandIn = StandIn<kNav>;

cfg::ActivityCfg Row(int type, int priority, int npc = 0, std::vector<int> schoolNpcs = {}) {
  cfg::ActivityCfg r;
  r.activityType = type;
  r.name = "act" + std::to_string(type);
  r.weekTime = "0123456";
  r.priority = priority;
  r.npcCfgId = npc;
  r.listMenPaiNpcCfgId = std::move(schoolNpcs);
  r.time = "noon";
  return r;
}

class ActivityPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    views.AddView<BossStandIn>();
    views.AddView<TowerStandIn>();
    views.AddView<NavStandIn>();
    WriteLayout(kBoss, uitest::PanelLayout(kBoss, {}));
    WriteLayout(kTower, uitest::PanelLayout(kTower, {}));
    WriteLayout(kNav, uitest::PanelLayout(kNav, {}));
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ActivityPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{P::TTS_MENU, "calendar:"},
                {P::TTS_JINXINGZHONG, "running"},
                {P::TTS_WEIKAISHI, "not started"},
                {P::TTS_WEIWANCHENG, "to do"},
                {P::TTS_YIWANCHENG, "done"},
                {P::TTS_YIJIESHU, "ended"},
                {P::TTS_RESIDUE_TIMES, " {0} left"},
                {P::TTS_EXPLAIN, "about"},
                {P::TTS_DIRECT_JOIN, "join"},
                {P::TTS_NAV_JOIN, "walk"},
                {P::TTS_HOW_TO_PLAY, "how"},
                {P::TTS_FACTION_BET, "bets"},
                {P::TTS_CANNIBAL_FORMULA, "formulas"},
                {P::TTS_IN_TEAM, "in a team"},
                {P::TTS_NO_ACTIVITY, "nothing today"},
                {P::TTS_ACTIVITY_OVER, "loop finished"},
                {P::TTS_MEMBER_NOT_FUNCTION, "member lacks it"},
                {P::TTS_NO_CANNIBAL, "no contest today"},
                {ActivityManager::ONEPLAYER, "alone"},
                {ActivityManager::TIME, "time"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    guide.emplace();
    team.emplace();
    nav.emplace();
    tasks.emplace();
    pvp.emplace();
    challenges.emplace();
    activities::InstallActivities();
    ActivityManager::Instance().Init();
    role::msg::SDayOfWeek day;
    day.dayOfWeek = 3;
    role::msg::SDayOfWeek::handler.Raise(day);
  }
  void TearDown() override {
    challenges.reset();
    pvp.reset();
    tasks.reset();
    nav.reset();
    team.reset();
    guide.reset();
    role.reset();
    cfg::ActivityCfg::Reset();
    cfg::MenPaiCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  static void Table(const std::vector<cfg::ActivityCfg>& rows) {
    cfg::ActivityCfg::Load(tools::TableWriter::Write(rows));
  }
  void Show() {
    ViewManager::GetInstance().ShowView("ActivityPanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  template <class V>
  bool IsShown() {
    V* v = ViewManager::GetInstance().GetView<V>();
    return v != nullptr && v->IsShow();
  }
  // Selects the list's bar `index` on page 0 and opens its grid.
  void OpenGrid(int index) {
    for (int i = 0; i < index; ++i) Swipe(D::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), Menu::CaoZuo);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string Left(int n) { return " " + Utils::GetNumberTTSText(n) + " left"; }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::INavigation, Navigation>> nav;
  std::optional<testsupport::FakeProvider<hub::ITasks, Tasks>> tasks;
  std::optional<testsupport::FakeProvider<hub::IPvp, Pvp>> pvp;
  std::optional<testsupport::FakeProvider<hub::IChallenges, Challenges>> challenges;
};

}  // namespace

TEST_F(ActivityPanelTest, AnEmptyListIsSaidAndThePanelHidesAlsoOnAReturn) {
  Table({});
  Show();
  EXPECT_EQ(Said(), (Lines{S("nothing today")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());

  Table({Row(T::JingYingBoss, 1)});
  Show();
  Said();
  OpenGrid(0);
  Swipe(D::Right);
  Said();
  DoubleTap();  // join: the bosses' panel
  Pump();
  EXPECT_TRUE(IsShown<BossStandIn>());
  EXPECT_EQ(Panel()->State(), Menu::EnterChildView);
  // Nothing is listed by the time the player comes back.
  Table({});
  ViewManager::GetInstance().GetView<BossStandIn>()->Hide();
  Pump();
  EXPECT_EQ(Said(), (Lines{S("nothing today")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
}

TEST_F(ActivityPanelTest, TheListSpeaksEachActivityInTheCalendarsOrderWithItsState) {
  (*pvp)->ladder = 0;  // the ladder is done
  (*tasks)->loop = hub::ITasks::LoopProgress{2, 5};
  cfg::Consts::TASK_LOOP_CFG_ID_FACTION = 40;
  Table({Row(T::MenPaiTiaoZhan, 1), Row(T::BuddyTower, 0), Row(T::JingYingBoss, 5),
         Row(T::BangPaiGongXian, 9)});
  Show();
  EXPECT_EQ(Panel()->Activities(), (std::vector<int>{T::BangPaiGongXian, T::JingYingBoss,
                                                     T::MenPaiTiaoZhan, T::BuddyTower}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  EXPECT_EQ(Said(), (Lines{S("calendar:act15,to do" + Left(3))}));
  Swipe(D::Right);
  Swipe(D::Right);
  Swipe(D::Right);
  // Running, done, and an activity without a state is its name alone.
  EXPECT_EQ(Said(), (Lines{S("act18,running"), S("act8,done"), S("act27,")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  cfg::Consts::TASK_LOOP_CFG_ID_FACTION = 0;
}

TEST_F(ActivityPanelTest, TheJoinCellWalksWhenTheRoleHasAnNpcToWalkTo) {
  struct Case {
    int menPai;
    int npc;
    std::vector<int> schoolNpcs;
    Cell join;
  };
  const std::vector<Case> cases = {
      {0, 0, {}, Cell::DirectJoin},
      {0, 7, {}, Cell::NavJoin},
      {2, 0, {0, 9}, Cell::NavJoin},
      {1, 0, {0, 9}, Cell::DirectJoin},
      {5, 0, {9, 9, 9, 9, 9}, Cell::DirectJoin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "school " << c.menPai << " npc " << c.npc);
    (*role)->menPai = c.menPai;
    Table({Row(T::JingYingBoss, 1, c.npc, c.schoolNpcs)});
    Show();
    OpenGrid(0);
    EXPECT_EQ(Panel()->Cells(), (std::vector<Cell>{Cell::Explain, c.join, Cell::HowToPlay}));
    Panel()->Hide();
    Pump();
  }
  // The running contest comes before the faction fight that has not started.
  Table({Row(T::BangPaiLianSai, 1), Row(T::ShiRenGu, 2)});
  Show();
  Said();
  OpenGrid(0);
  EXPECT_EQ(Panel()->Cells().back(), Cell::CannibalFormula);
  // The grid speaks the cell and, for the summary, the activity's rules.
  EXPECT_EQ(Said(), (Lines{S("about,alone,time,noon,")}));
  Swipe(D::Up);
  OpenGrid(1);
  EXPECT_EQ(Panel()->Cells().back(), Cell::FactionBet);
}

TEST_F(ActivityPanelTest, AWalkToTheNpcIsOneNavigationThatACancelOrAnArrivalEnds) {
  // A finished school loop is said and not walked to.
  cfg::MenPaiCfg school;
  school.menPai = 1;
  school.taskLoopCfgId = 70;
  cfg::MenPaiCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiCfg>{school}));
  (*role)->menPai = 1;
  (*tasks)->loop = hub::ITasks::LoopProgress{5, 5};
  // The running bosses come first, the finished loop second.
  Table({Row(T::ShiMenGongXian, 1, 7, {8}), Row(T::JingYingBoss, 2, 7, {8})});
  Show();
  OpenGrid(1);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("loop finished")}));
  EXPECT_TRUE((*nav)->asked.empty());
  EXPECT_EQ(Panel()->State(), Menu::CaoZuo);

  // The bosses: one navigation; a swipe down does not cut it short; a cancel gives the grid back.
  Swipe(D::Up);
  OpenGrid(0);
  Swipe(D::Right);
  Said();
  DoubleTap();
  Pump();
  EXPECT_EQ((*nav)->asked, (std::vector<int>{T::JingYingBoss}));
  EXPECT_EQ(Panel()->State(), Menu::TaskNavigation);
  EXPECT_TRUE(IsShown<NavStandIn>());
  Swipe(D::Down);
  EXPECT_TRUE(Shown());
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->State(), Menu::CaoZuo);
  EXPECT_EQ(Said(), (Lines{S("about,alone,time,noon,")}));
  // An arrival closes every panel.
  Swipe(D::Right);
  DoubleTap();
  Pump();
  ASSERT_EQ(Panel()->State(), Menu::TaskNavigation);
  MapEvent::OnNavigationFinishedStart.Raise();
  MapEvent::OnNavigationFinishedEnd.Raise();
  Pump();
  EXPECT_FALSE(Shown());
  // A refused navigation leaves the grid as it is.
  (*nav)->can = false;
  Show();
  OpenGrid(0);
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), Menu::CaoZuo);
}

TEST_F(ActivityPanelTest, AJoinOpensTheActivitysPanelAndTheWayBackIsTheListsStart) {
  // The tower (not completed) comes before the running bosses.
  Table({Row(T::JingYingBoss, 1), Row(T::LiLianZhiTa, 2)});
  Show();
  // In a team the bosses are refused.
  (*team)->state = hub::ITeam::NoTeam + 1;
  OpenGrid(1);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("in a team")}));
  EXPECT_FALSE(IsShown<BossStandIn>());
  (*team)->state = hub::ITeam::NoTeam;
  // The tower opens with true.
  Swipe(D::Up);
  OpenGrid(0);
  Swipe(D::Right);
  DoubleTap();
  Pump();
  ASSERT_TRUE(IsShown<TowerStandIn>());
  EXPECT_EQ(ViewManager::GetInstance().GetView<TowerStandIn>()->shown, (std::vector<bool>{true}));
  Said();
  ViewManager::GetInstance().GetView<TowerStandIn>()->Hide();
  Pump();
  EXPECT_EQ(Panel()->State(), Menu::Menu);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("act22,to do" + Left(0))}));
}

TEST_F(ActivityPanelTest, ACannibalEntryThatIsRefusedGivesTheGridBack) {
  Table({Row(T::ShiRenGu, 1)});
  Show();
  OpenGrid(0);
  Swipe(D::Right);
  Said();
  // Refused here (while preparing, only a team member is): the reason, then the grid.
  (*challenges)->enters = false;
  DoubleTap();
  EXPECT_EQ((*challenges)->entered, 1);
  EXPECT_EQ(Said(), (Lines{S("in a team")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), Menu::CaoZuo);
  EXPECT_EQ(Said(), Lines{});
  // Asked, then refused by the server: its speech, then the grid.
  (*challenges)->enters = true;
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->State(), Menu::EnterPrepare);
  Said();
  CannibalEvent::OnEnterPrepare.Raise(2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("member lacks it")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), Menu::CaoZuo);
  // Entered: every panel closes.
  Swipe(D::Right);
  DoubleTap();
  CannibalEvent::OnEnterPrepare.Raise(0);
  Pump();
  EXPECT_FALSE(Shown());
  // Not today: said, nothing asked.
  (*challenges)->status = hub::IChallenges::CannibalNotToday;
  Show();
  OpenGrid(0);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no contest today")}));
  EXPECT_EQ((*challenges)->entered, 3);
}

}  // namespace activity_panel_test
