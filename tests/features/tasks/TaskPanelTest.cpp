// The task book on the fake speech engine: its list menu, the lists and their pages, the
// operations each task offers, what selection speaks and shows, the navigation and its end and
// cancel, the shortcut opening, the repeat, gestures that are too slow, and tasks that leave the
// task store while their list is shown. The tasks, the navigation, the role and the guide are
// fakes in the hub; the navigation panel is a recording stand-in.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "features/tasks/TaskMsg.h"
#include "features/tasks/TaskPanel.h"
#include "features/tasks/TasksModule.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/TouchList.h"
#include "ui/UiTestEnv.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace task_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using Menu = TaskPanel::Menu;
using Op = TaskPanel::Operation;
using Stage = TaskPanel::Stage;
using task::msg::TaskInfo;
using P = TaskPanel;

// Drives the task panel with simulated gestures and compares the spoken lines, the stage and the
// selection after each step. The fixture builds the panel from the sample layout found relative to
// this source file, loads small config tables and puts fakes behind the hub interfaces the panel
// asks. A test fills the task rows, states and lists first, then shows the panel, moves through
// menu, task list, operations and navigation, and reads the speech with Said(). Earlier speech
// must be drained with Said() before a step whose lines are compared, or it would be counted with
// them.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The level reported by FakeRole, used again when a test computes the expected reward text.
constexpr int kLevel = 30;
// Id of the single reward row loaded in SetUp; a task row that refers to it has a reward to tell.
constexpr int kDrop = 900;

// The lists and the states are independent: an id can stay in main, daily or holiday after its
// state is erased. That is how the tests model a task that is no longer held.
struct FakeTasks : hub::ITasks {
  std::map<int, int> states;
  std::vector<int> main, daily, holiday;
  std::optional<int> GetTaskState(int id) override {
    auto it = states.find(id);
    // No entry means the task is not held, which differs from being held in some state.
    if (it == states.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> GetMainTaskCfgIdList() override { return main; }
  std::vector<int> GetDailyTaskCfgIdList() override { return daily; }
  std::vector<int> GetHolidayTaskCfgIdList() override { return holiday; }
};

// Plays a navigation that begins at once when way is true and runs until Stop() or until a test
// clears navigating. It raises no map events; tests raise those themselves.
struct FakeNavigation : hub::INavigation {
  bool way = true;
  bool navigating = false;
  int stops = 0;
  std::vector<int> asked;
  bool IsNavigating() override { return navigating; }
  void Stop() override {
    ++stops;
    navigating = false;
  }
  hub::NavData NavigateTask(int taskCfgId) override {
    // Recorded before the answer is known, so refused requests count too.
    asked.push_back(taskCfgId);
    hub::NavData data;
    data.canNav = way;
    // A recognisable value that the arrival test finds again in what NavigationPanel was shown
    // with.
    data.npcCfgId = 77;
    navigating = way;
    return data;
  }
};

// Keeps the whole sequence of switches, so a test can tell one release of the controls from a
// repeated one.
struct FakeRole : hub::IRole {
  std::vector<bool> control;
  int Level() override { return kLevel; }
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool guiding = false;
  bool IsGuiding() override { return guiding; }
};

// Records the navigation it is shown with.
class NavigationPanel : public ui::View {
 public:
  static constexpr const char* kName = "NavigationPanel";
  std::vector<hub::NavData> shown;

 protected:
  void OnCreated() override {
    View::OnCreated();
    // Nav() fetches the panel from the view manager, where it enters itself here.
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    // The pointer form of any_cast gives null for another type, so a show without navigation data
    // adds no entry instead of throwing.
    if (const auto* data = std::any_cast<hub::NavData>(&param)) shown.push_back(*data);
  }
};

// Name and description are derived from the id, so a spoken line such as task12 identifies its
// row. The Npc kind gives a task in progress a navigation operation.
cfg::TaskCfg Task(int id) {
  cfg::TaskCfg row;
  row.id = id;
  row.name = "task" + std::to_string(id);
  row.descText = "desc" + std::to_string(id);
  row.navType = cfg::TaskNavType::Npc;
  return row;
}

class TaskPanelTest : public PanelTest {
 protected:
  // The base fixture comes first because the layouts are written into its directory. Both layouts
  // must exist before a test shows either panel.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterTaskViews(views);
    views.AddView<NavigationPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<NavigationPanel>());
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "TaskPanel.json", dir / "package",
                                           &className, &error))
        << error;
    WriteLayout("NavigationPanel", uitest::PanelLayout("NavigationPanel", {}));
    // Milliseconds, while Swipe takes seconds: the default swipe of 0.05 is 50 ms and well inside
    // the limit.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Zero keeps the repeated prompt out of the other tests; those about the repeat set a delay of
    // their own.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<std::pair<int, std::string>> texts;
    // Each text is the letter t and its id, so an expected line like t207t213 shows which texts
    // were joined and in what order.
    for (int id : {P::TTS_MENU_MAIN_TASK, P::TTS_MENU_DAILY, P::TTS_MENU_HOLIDAY, P::TTS_FINISHED,
                   P::TTS_STAGE_MENU, P::TTS_DO_NOT_HAVE, P::TTS_OPERATION, P::TTS_OPERATION_DESC,
                   P::TTS_OPERATION_REWARD, P::TTS_OPERATION_NAV, P::TTS_TASK_PAGE,
                   P::TTS_TASK_NO_REWARD, ProjectUtils::TTS_ALREADY_FIRST_PAGE,
                   ProjectUtils::TTS_ALREADY_LAST_PAGE, ProjectUtils::TTS_CLOSE_PANEL})
      texts.emplace_back(id, "t" + std::to_string(id));
    // The page texts need their placeholders, since the tests check the numbers put into them.
    texts.emplace_back(ProjectUtils::TTS_PAGE_TIPS, "t62 {0}/{1} ");
    texts.emplace_back(ProjectUtils::TTS_PAGE, "t79 {0} ");
    texts.emplace_back(Utils::TTS_DROP_GOLD, "gold");
    SetStrings(texts);
    tasks.emplace();
    navigation.emplace();
    role.emplace();
    guide.emplace();
    cfg::DropMainCfg drop;
    drop.id = kDrop;
    drop.gold = 50;
    cfg::DropMainCfg::Load(tools::TableWriter::Write(std::vector<cfg::DropMainCfg>{drop}));
  }

  // The fakes go before the base fixture is torn down. Tables and constants are static and outlive
  // the fixture, so they are reset for the next test.
  void TearDown() override {
    tasks.reset();
    navigation.reset();
    role.reset();
    guide.reset();
    cfg::TaskCfg::Reset();
    cfg::DropMainCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  // Rows and held states of the tasks (each InProgress unless set otherwise).
  void Rows(const std::vector<cfg::TaskCfg>& rows) {
    cfg::TaskCfg::Load(tools::TableWriter::Write(rows));
    // A state set before this call is kept, so a test that needs another state can assign it
    // first, as with a finished task.
    for (const auto& row : rows)
      if (!(*tasks)->states.count(row.id)) (*tasks)->states[row.id] = TaskInfo::InProgress;
  }
  // Tasks first .. first + n - 1, all in the main list.
  void MainTasks(int n, int first = 1) {
    std::vector<cfg::TaskCfg> rows;
    // Ids are appended to main, so a test that fills it more than once has to clear it in between.
    // With n = 3 and first = 1 the list becomes 1, 2, 3.
    for (int i = 0; i < n; ++i) {
      rows.push_back(Task(first + i));
      (*tasks)->main.push_back(first + i);
    }
    Rows(rows);
  }

  // With no parameter the panel opens on its menu; a bool opens the daily list, and true marks the
  // shortcut.
  void Show(const std::any& param = {}) {
    ViewManager::GetInstance().ShowView("TaskPanel", -1, param);
    Pump();
  }
  TaskPanel* Panel() { return ViewManager::GetInstance().GetView<TaskPanel>(); }
  // The null check covers a panel that has not been created yet.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  NavigationPanel* Nav() { return ViewManager::GetInstance().GetView<NavigationPanel>(); }

  void Swipe(D d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // Two fingers to the left go forward a page, whereas one finger to the right goes forward an
  // entry.
  void NextPage() { Swipe(D::Left, 0.05f, 2); }
  void PrevPage() { Swipe(D::Right, 0.05f, 2); }
  // The main list opened and walked to its entry `pos`.
  void OpenMainAt(int pos) {
    Show();
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), Stage::Task);
    // Position 11 takes one page turn and one step to the right, because a page holds ten entries
    // and opens on its first.
    for (int p = 0; p < pos / 10; ++p) NextPage();
    for (int i = 0; i < pos % 10; ++i) Swipe(D::Right);
    // A failed ASSERT leaves just this helper, not the calling test, so the caller would go on
    // from the wrong place.
    ASSERT_EQ(Panel()->Page() * 10 + Panel()->TaskIdx(), pos);
    Said();
  }
  // The operation cell `op` of the selected task reached.
  void SelectOperation(Op op) {
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), Stage::Operation);
    const auto ops = Panel()->Operations();
    // Entering the operations selects the first one. For Navigation among Desc, Reward, Navigation
    // this makes two swipes; the size check ends the walk when op is not offered.
    for (std::size_t i = 0; i < ops.size() && ops[i] != op; ++i) Swipe(D::Right);
    Said();
  }
  void Navigate() {
    SelectOperation(Op::Navigation);
    DoubleTap(4);  // the navigation panel loads
    ASSERT_EQ(Panel()->CurStage(), Stage::Navigation);
    Said();
  }

  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string N(int v) { return Utils::GetNumberTTSText(std::to_string(v), false); }
  static std::string Page(int page) { return "t79 " + N(page) + " "; }
  // The number of pages comes before the current page, which is spoken counting from 1 while
  // Panel()->Page() counts from 0.
  static std::string Pages(int count, int page) { return "t62 " + N(count) + "/" + N(page) + " "; }

  // Held in optionals so that SetUp and TearDown decide when each fake exists. That is why tests
  // reach a fake through two steps, as in (*tasks)->states.
  std::optional<testsupport::FakeProvider<hub::ITasks, FakeTasks>> tasks;
  std::optional<testsupport::FakeProvider<hub::INavigation, FakeNavigation>> navigation;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
};

TEST_F(TaskPanelTest, TheHolidayCellIsOfferedOnlyForAHeldHolidayTask) {
  struct Case {
    std::vector<int> holiday;
    std::vector<Menu> menus;
  };
  const Case cases[] = {{{}, {Menu::Main, Menu::Daily}},
                        {{50}, {Menu::Main, Menu::Daily, Menu::Holiday}},
                        {{51}, {Menu::Main, Menu::Daily}}};  // 51 is no longer held
  for (const Case& c : cases) {
    Rows({Task(50), Task(51)});
    (*tasks)->states.erase(51);
    (*tasks)->holiday = c.holiday;
    Show();
    EXPECT_EQ(Panel()->Menus(), c.menus);
    EXPECT_EQ(Said(), (Lines{S("t207t213")}));
    // From the menu a swipe up closes the panel, so the next case starts with a fresh opening.
    Swipe(D::Up);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(TaskPanelTest, AnEmptyListIsSaidWithItsNameAndTheMenuStays) {
  Rows({Task(50)});
  (*tasks)->holiday = {50};
  Show();
  Said();
  struct Case {
    int steps;
    std::string said;
  };
  for (const Case& c : {Case{0, "t208t213"}, Case{1, "t208t215"}}) {
    // Steps count from the cell where the previous case ended, as the panel stays open: 0 stays on
    // the main list and 1 moves to the daily one.
    for (int i = 0; i < c.steps; ++i) Swipe(D::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
  }
}

TEST_F(TaskPanelTest, EachLevelOpensWithItsIntroductionAndSwipeUpStepsBack) {
  cfg::TaskCfg done = Task(2);
  // The reward makes the Reward operation appear, and the finished state adds t206 after the name.
  done.dropMainCfgId = kDrop;
  (*tasks)->states[2] = TaskInfo::FinishedNoAward;
  Rows({Task(1), done});
  (*tasks)->main = {1, 2};
  Show();
  // Showing the panel takes the role's controls away; the check near the end expects them back
  // after closing.
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t223task1")}));  // one page: no page text
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("task2t206")}));
  EXPECT_EQ(ui::TouchList::CurLabel(), "task2t206");
  DoubleTap();
  EXPECT_EQ(Panel()->Operations(), (std::vector<Op>{Op::Desc, Op::Reward, Op::Navigation}));
  EXPECT_EQ(Said(), (Lines{S("t217t218:desc2")}));
  EXPECT_TRUE(Panel()->DescShown());
  EXPECT_EQ(Panel()->DescText(), "desc2");
  Swipe(D::Right);
  // The spoken and the displayed reward differ in the third argument, so the two texts are
  // computed separately.
  const std::string reward = Utils::GetDropInfo(kDrop, kLevel, true, false, true);
  ASSERT_FALSE(reward.empty());
  EXPECT_EQ(Said(), (Lines{S("t219:" + reward)}));
  EXPECT_FALSE(Panel()->DescShown());
  EXPECT_TRUE(Panel()->RewardShown());
  EXPECT_EQ(Panel()->RewardText(), Utils::GetDropInfo(kDrop, kLevel, false, false, true));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("t220:")}));
  EXPECT_FALSE(Panel()->RewardShown());
  // Back to the same task, then to the same list.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurStage(), Stage::Task);
  EXPECT_EQ(Said(), (Lines{S("t223task2t206")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S("t207t213")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true}));
  // The navigation cell was selected but not tapped, and selecting alone must not ask for a way.
  EXPECT_TRUE(navigation.value()->asked.empty());
}

TEST_F(TaskPanelTest, ABooleanOpensTheDailyListAndOnlyTheShortcutHidesFromIt) {
  Rows({Task(7)});
  (*tasks)->daily = {7};
  struct Case {
    bool shortcut;
    bool shownAfterUp;
    Lines saidAfterUp;
  };
  // After the shortcut a swipe up closes in silence. With false it leads to the menu, on the daily
  // cell the list belongs to.
  const Case cases[] = {{true, false, {}}, {false, true, {S("t207t215")}}};
  for (const Case& c : cases) {
    Show(c.shortcut);
    EXPECT_EQ(Panel()->CurStage(), Stage::Task);
    EXPECT_EQ(Said(), (Lines{S("t223task7")}));
    Swipe(D::Up);
    EXPECT_EQ(Shown(), c.shownAfterUp);
    EXPECT_EQ(Said(), c.saidAfterUp);
    // Closes the menu left open by the second case.
    if (Shown()) Swipe(D::Up);
  }
  // An empty daily list: said, and the list menu comes.
  (*tasks)->daily.clear();
  Show(true);
  EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S("t208t215")}));
}

TEST_F(TaskPanelTest, TwentyThreeTasksAreThreePagesOfTenTenAndThree) {
  MainTasks(23);
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->PageNum(), 3);
  EXPECT_EQ(Said(), (Lines{S("t223" + Pages(3, 1) + "task1")}));
  PrevPage();
  // There is no page before the first, so a notice is spoken and the page stays.
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  EXPECT_EQ(Panel()->Page(), 0);
  // Before the player moves, the list's opening stays in front of the page.
  NextPage();
  EXPECT_EQ(Said(), (Lines{S("t223" + Pages(3, 2) + "task11")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("task12")}));
  // A one-finger swipe past the first bar: the previous page at its last bar.
  Swipe(D::Left);
  Swipe(D::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->TaskIdx(), 9);
  // The first swipe returns from task12 to task11 within the page; the second crosses the edge. By
  // now the list's introduction is gone and the short page text stands before the name.
  EXPECT_EQ(Said(), (Lines{S("task11"), S(Page(1) + "task10")}));
  // A one-finger swipe past the last bar: the next page at its first bar.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Page(2) + "task11")}));
  NextPage();
  EXPECT_EQ(Said(), (Lines{S(Page(3) + "task21")}));
  for (int i = 0; i < 2; ++i) Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("task22"), S("task23")}));
  NextPage();
  EXPECT_EQ(Said(), (Lines{S("t61")}));
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Panel()->SelectedTaskCfgId(), 23);
  DoubleTap();
  // Tapping after the refused page turn opens task 23, which shows that the selection was left
  // alone.
  EXPECT_EQ(Said(), (Lines{S("t217t218:desc23")}));
}

TEST_F(TaskPanelTest, TheOperationsFollowTheRewardAndTheWayTheStateOffers) {
  struct Case {
    const char* name;
    int state;
    int drop, acceptNavSpot, beginNpc, navType;
    std::vector<Op> ops;
  };
  using NT = cfg::TaskNavType;
  // Before acceptance the way depends on the accept spot or the begin npc, and navType alone is
  // not enough. In progress or finished it depends on navType, so spot 3 and npc 4 add nothing
  // when the kind is None. A failed task offers no way even with all three set.
  const Case cases[] = {
      {"no reward, can get, nowhere to lead", TaskInfo::CanGet, 0, 0, 0, NT::Npc, {Op::Desc}},
      {"reward, can get, accept spot",
       TaskInfo::CanGet,
       kDrop,
       3,
       0,
       NT::None,
       {Op::Desc, Op::Reward, Op::Navigation}},
      {"no reward, can accept, begin npc",
       TaskInfo::CanAccept,
       0,
       0,
       4,
       NT::None,
       {Op::Desc, Op::Navigation}},
      {"in progress without a kind", TaskInfo::InProgress, 0, 3, 4, NT::None, {Op::Desc}},
      {"in progress to an npc", TaskInfo::InProgress, 0, 0, 0, NT::Npc, {Op::Desc, Op::Navigation}},
      {"finished to a spot",
       TaskInfo::FinishedNoAward,
       kDrop,
       0,
       0,
       NT::Spot,
       {Op::Desc, Op::Reward, Op::Navigation}},
      {"failed", TaskInfo::Failed, 0, 3, 4, NT::Npc, {Op::Desc}},
  };
  for (const Case& c : cases) {
    cfg::TaskCfg row = Task(1);
    row.dropMainCfgId = c.drop;
    row.acceptNavSpotCfgId = c.acceptNavSpot;
    row.beginNpcCfgId = c.beginNpc;
    row.navType = c.navType;
    (*tasks)->states[1] = c.state;
    (*tasks)->main = {1};
    Rows({row});
    Show();
    DoubleTap();
    DoubleTap();
    EXPECT_EQ(Panel()->Operations(), c.ops) << c.name;
    // Hides the panel directly, whatever level it is on, so each case starts from the menu.
    ViewManager::GetInstance().HideView<TaskPanel>();
    Pump(1);
    Said();
  }
}

TEST_F(TaskPanelTest, TheArrivalClosesEveryPanelAndGesturesWaitMeanwhile) {
  MainTasks(3);
  OpenMainAt(1);
  Navigate();
  EXPECT_EQ((*navigation)->asked, (std::vector<int>{2}));
  ASSERT_NE(Nav(), nullptr);
  // Exactly one show with navigation data; the npc id proves it is the answer of FakeNavigation.
  ASSERT_EQ(Nav()->shown.size(), 1u);
  EXPECT_EQ(Nav()->shown[0].npcCfgId, 77);
  EXPECT_TRUE(Nav()->IsShow());
  // While led, the book neither closes nor acts.
  Swipe(D::Down);
  Swipe(D::Up);
  DoubleTap();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurStage(), Stage::Navigation);
  // The double tap during the navigation must not have asked for a second one.
  EXPECT_EQ((*navigation)->asked.size(), 1u);
  MapEvent::OnNavigationFinishedStart.Raise();
  (*navigation)->navigating = false;
  // The flag is cleared before the end event, so the panel closes with no navigation running and
  // has nothing to stop, hence the zero stops below.
  MapEvent::OnNavigationFinishedEnd.Raise();
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Nav()->IsShow());
  EXPECT_EQ(Said(), Lines{});  // closed without the closing notice
  EXPECT_EQ((*navigation)->stops, 0);
}

TEST_F(TaskPanelTest, ACancelledNavigationReturnsToTheOperations) {
  MainTasks(2);
  OpenMainAt(1);
  Navigate();
  (*role)->control.clear();
  MapEvent::OnNavigationCancelStart.Raise();
  (*navigation)->navigating = false;
  MapEvent::OnNavigationFinishedEnd.Raise();  // the stop's end closes nothing
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurStage(), Stage::Operation);
  // The operation is spoken again without the t217 introduction that comes when entering from the
  // list.
  EXPECT_EQ(Said(), (Lines{S("t218:desc2")}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  // A cancel that was not this book's navigation leaves it where it is.
  MapEvent::OnNavigationCancelEnd.Raise();
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(TaskPanelTest, WithoutAWayTheOperationsStayAndHidingStopsARunningNavigation) {
  MainTasks(1);
  (*navigation)->way = false;
  OpenMainAt(0);
  SelectOperation(Op::Navigation);
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::Operation);
  // With no way the navigation panel is never even created.
  EXPECT_EQ(Nav(), nullptr);
  (*navigation)->way = true;
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::Navigation);
  ViewManager::GetInstance().HideView<TaskPanel>();
  Pump(1);
  // FakeNavigation is still running when the panel is hidden, so hiding has to stop it, once.
  EXPECT_EQ((*navigation)->stops, 1);
  EXPECT_EQ((*role)->control.back(), true);
}

TEST_F(TaskPanelTest, ASwipeLongerThanTheTouchTimeDoesNothing) {
  MainTasks(1);
  Show();
  DoubleTap();
  Said();
  Swipe(D::Up, 0.6f);
  Swipe(D::Down, 0.6f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurStage(), Stage::Task);
  EXPECT_EQ(Said(), Lines{});
  // 0.5 s is exactly the 500 ms limit and still counts; 0.6 s above did not.
  Swipe(D::Up, 0.5f);
  EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
  Said();
  Swipe(D::Down);
  EXPECT_EQ(Said(), (Lines{S("t73")}));
  // The panel closes once its closing notice has been spoken to the end, not at the swipe.
  FinishSpeech();
  EXPECT_FALSE(Shown());
}

TEST_F(TaskPanelTest, ThePromptRepeatsWithItsIntroductionButNotDuringAGuide) {
  MainTasks(2);
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  OpenMainAt(1);
  (*guide)->guiding = true;
  // 3.1 s is past the delay of 3000 ms, so the guide alone keeps the panel silent.
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), Lines{});
  (*guide)->guiding = false;
  // The delay has already run out, so the prompt comes as soon as the guide ends. It then starts a
  // new wait, of which 2.9 s is not enough.
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("t223task2")}));
  QuietAfterTip(*Panel(), 2.9);
  EXPECT_EQ(Said(), Lines{});
}

// A task that leaves the store while its list is shown is dropped at the next action; the
// selection stays on its task when it is still held, else on the task now in its place.
TEST_F(TaskPanelTest, TasksThatLeftTheStoreAreDroppedAndTheSelectionIsKeptInside) {
  enum class Act { DoubleTap, SwipeUp, NextPage, Repeat };
  // Tasks 1..n in the main list, the selection at `at` (in the operations when `ops`), the
  // removed tasks leave the store, then one action.
  struct Case {
    const char* name;
    int n, at;
    bool ops;
    std::vector<int> removed;
    Act act;
    Stage stage;
    int selected;
    std::string said;
  };
  const std::string p1 = Page(1);
  // In "page went" task 11 stands alone on page two and was reached without a step inside the
  // list, so the introduction is spoken again. In "page moved" one step was taken, so the page
  // text comes instead. Where the selected task went, the double tap moves the selection and opens
  // nothing; in "another went" it still opens the operations of task 3.
  const Case cases[] = {
      {"selected went", 3, 1, false, {2}, Act::DoubleTap, Stage::Task, 3, "task3"},
      {"last went", 3, 2, false, {3}, Act::DoubleTap, Stage::Task, 2, "task2"},
      {"another went", 3, 2, false, {1}, Act::DoubleTap, Stage::Operation, 3, "t217t218:desc3"},
      {"page went", 11, 10, false, {11}, Act::DoubleTap, Stage::Task, 10, "t223task10"},
      {"page moved", 12, 11, false, {11, 12}, Act::DoubleTap, Stage::Task, 10, p1 + "task10"},
      {"next page went", 11, 0, false, {11}, Act::NextPage, Stage::Task, 1, "t61"},
      {"repeat", 3, 0, false, {1}, Act::Repeat, Stage::Task, 2, "t223task2"},
      {"operated went", 3, 0, true, {1}, Act::DoubleTap, Stage::Task, 2, "t223task2"},
      {"shorter", 3, 2, true, {1}, Act::SwipeUp, Stage::Task, 3, "t223task3"},
      {"all went", 2, 1, false, {1, 2}, Act::DoubleTap, Stage::Menu, 0, "t208t213"},
      {"all went, operated", 2, 1, true, {1, 2}, Act::SwipeUp, Stage::Menu, 0, "t208t213"},
  };
  for (const Case& c : cases) {
    (*tasks)->main.clear();
    (*tasks)->states.clear();
    MainTasks(c.n);
    OpenMainAt(c.at);
    if (c.ops) {
      DoubleTap();
      ASSERT_EQ(Panel()->CurStage(), Stage::Operation) << c.name;
      Said();
    }
    // Just the states are erased. The main list still names these ids, so the panel has to notice
    // the loss by asking for each state.
    for (int id : c.removed) (*tasks)->states.erase(id);
    switch (c.act) {
      case Act::DoubleTap:
        DoubleTap();
        break;
      case Act::SwipeUp:
        Swipe(D::Up);
        break;
      case Act::NextPage:
        NextPage();
        break;
      case Act::Repeat:
        cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
        // 1.5 s after the last prompt exceeds the delay of 1000 ms set for this step. The delay
        // returns to 0 afterwards so that later cases stay quiet.
        Clock().SetReal(Panel()->LastTipsTime() + 1.5);
        Pump(2);
        cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
        break;
    }
    EXPECT_EQ(Panel()->CurStage(), c.stage) << c.name;
    EXPECT_EQ(Said(), (Lines{S(c.said)})) << c.name;
    // On the menu no task is selected, so the 0 in those cases is not compared.
    if (c.stage != Stage::Menu) {
      EXPECT_EQ(Panel()->SelectedTaskCfgId(), c.selected) << c.name;
      const int left = c.n - static_cast<int>(c.removed.size());
      EXPECT_EQ(static_cast<int>(Panel()->TaskCfgIds().size()), left) << c.name;
      // Rounds up to full pages: ten tasks left give 19 / 10 = 1, eleven would give 2.
      EXPECT_EQ(Panel()->PageNum(), (left + 9) / 10) << c.name;
    }
    ViewManager::GetInstance().HideView<TaskPanel>();
    Pump(1);
  }
}

TEST_F(TaskPanelTest, AShortcutListThatBecameEmptyReturnsToAMenuThatStays) {
  Rows({Task(7)});
  (*tasks)->daily = {7};
  (*tasks)->main = {7};
  Show(true);
  Said();
  (*tasks)->states.clear();
  Swipe(D::Right);
  EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S("t208t215")}));
  // The menu is the panel's now: a list opened from it returns to it.
  (*tasks)->states[7] = TaskInfo::InProgress;
  // The menu stands on the daily cell, so one step left reaches the main list.
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), Stage::Task);
  // If the shortcut were still remembered, this swipe would close the panel instead of returning
  // to the menu.
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->CurStage(), Stage::Menu);
}

}  // namespace

}  // namespace task_panel_test
