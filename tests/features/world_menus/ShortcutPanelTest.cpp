// The shortcut hub through the real view manager and speech controller: which cells the open
// functions give, the speech of the grid, the children it opens, the password guard, the quit
// confirmation, the navigation to the main task and the gestures it does not take.

#include <algorithm>
#include <any>

#include "MenusTestEnv.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/NotAvailable.h"
#include "features/world_menus/ShortcutPanel.h"
#include "hub/MapEvent.h"
#include "ui/TouchMenu.h"
#include "ui/ViewType.h"

namespace shortcut_panel_test {

using engine::SwipeDirection;
using Menu = ShortcutPanel::Menu;
using Type = ShortcutPanel::MenuType;
using Area = hub::IGuide::Area;
using namespace uitest;

namespace {

// A child the hub opens: records the parameter it was shown with.
class TaskPanel : public ui::View {
 public:
  // The same name is used for the layout written in SetUp; the two have to agree.
  static constexpr const char* kName = "TaskPanel";
  // Static, so that the record can be read without the view at hand. It outlives a test and is
  // cleared in SetUp.
  static inline std::vector<std::any> shows;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    shows.push_back(param);
  }
};

// Fixture for the shortcut hub. The members open, activityOpen and getOpen decide which cells are
// offered, and they are read at each question, so a test can change them while the hub is shown.
class ShortcutPanelTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    TaskPanel::shows.clear();
    ui::ViewRegistry views;
    views.AddView<TaskPanel>();
    // Other tests of this program put stand-ins under these names.
    ui::detail::UseViewClass(ui::ViewTypeOf<ShortcutPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<TaskPanel>());
    WriteLayout("TaskPanel", PanelLayout("TaskPanel", {}));
    // The navigation events are static lists. They are reset both before and after a test so that
    // no listener of another test hears an event raised here.
    MapEvent::Reset();
    SetStrings({{4501, "快捷菜单"},
                {4502, "活动"},
                {4503, "聊天"},
                {4504, "获取途径"},
                {4505, "背包"},
                {4506, "好友"},
                {4507, "介绍"},
                {4509, "导航"},
                {4510, "日常"},
                {155, "退出"},
                {156, "确定退出吗"},
                {208, "暂无"},
                {215, "日常任务"},
                {876, "请先验证密码"},
                {ProjectUtils::TTS_CLOSE_PANEL, "关闭"}});
    WriteLayout("ShortcutPanel", PanelLayout("ShortcutPanel", {MenuNode(12), Node("m_nav")}));
    answers.isFunctionOpen = [this](int f) {
      return std::find(open.begin(), open.end(), f) != open.end();
    };
    // Only these two areas can be opened by a test; for every other area the answer is no.
    answers.isAreaOpen = [this](Area a) {
      return (a == Area::Activity && activityOpen) || (a == Area::Get && getOpen);
    };
    answers.enableRoleController = [this](bool on) { roles.push_back(on); };
  }
  void TearDown() override {
    engine::PlayerAction::Reset();
    MapEvent::Reset();
    MenusTest::TearDown();
  }

  ShortcutPanel* Open() {
    ViewManager::GetInstance().ShowView("ShortcutPanel");
    Pump();
    return Panel();
  }
  ShortcutPanel* Panel() { return ViewManager::GetInstance().GetView<ShortcutPanel>(); }
  bool Shown() { return ViewManager::GetInstance().IsShow<ShortcutPanel>(); }
  // A double tap as the host delivers a player's key.
  void Tap() {
    // Marks what follows as done by the player before the tap is delivered. The test of children
    // that are not built counts on it through OnReachedByPlayer.
    engine::PlayerAction::Begin();
    DoubleTap();
  }
  void Select(int index) {
    for (int i = 0; i < index; ++i) Swipe(SwipeDirection::Right);
  }
  // The position depends on which cells are offered at the moment, so it is looked up and not
  // fixed. A cell that is not offered gives the number of cells, one past the last index.
  int IndexOf(Type t) {
    const auto& l = Panel()->Cells();
    return static_cast<int>(std::find(l.begin(), l.end(), t) - l.begin());
  }
  // Selects the cell and double-taps it; the lines of the selection are dropped.
  void Enter(Type t) {
    // Select steps on from the current selection, so Enter reaches the right cell only from the
    // first one. To take the selected cell again, tests call Tap alone.
    Select(IndexOf(t));
    Said();
    Tap();
  }
  static std::vector<std::string> Lines(std::initializer_list<const char*> texts) {
    std::vector<std::string> out;
    for (const char* t : texts) out.push_back(std::string("[speech] ") + t);
    return out;
  }

  std::vector<int> open;
  bool activityOpen = false;
  bool getOpen = false;
  std::vector<bool> roles;
};

// Asks the static function, so no panel has to be shown. Four cells are there in every case;
// function 31, 32 or 37 alone is enough for chat, 35 gives the bag, 14 the friends, and the two
// areas give their own cells. The order is fixed and open cells are inserted in their places.
TEST_F(ShortcutPanelTest, TheOpenFunctionsGiveTheCells) {
  struct Case {
    const char* name;
    std::vector<int> functions;
    bool activity, get;
    std::vector<Type> cells;
  };
  const std::vector<Case> cases = {
      {"nothing open",
       {},
       false,
       false,
       {Type::TaskNavigation, Type::ActivityTask, Type::Intro, Type::Quit}},
      {"everything open",
       {31, 35, 14},
       true,
       true,
       {Type::TaskNavigation, Type::ActivityTask, Type::Activity, Type::Chat, Type::Get, Type::Bag,
        Type::Friend, Type::Intro, Type::Quit}},
      {"the near chat alone opens chat",
       {32},
       false,
       false,
       {Type::TaskNavigation, Type::ActivityTask, Type::Chat, Type::Intro, Type::Quit}},
      {"the faction chat alone opens chat",
       {37},
       false,
       false,
       {Type::TaskNavigation, Type::ActivityTask, Type::Chat, Type::Intro, Type::Quit}},
      {"ways to get and friends",
       {14},
       false,
       true,
       {Type::TaskNavigation, Type::ActivityTask, Type::Get, Type::Friend, Type::Intro,
        Type::Quit}},
  };
  for (const Case& c : cases) {
    open = c.functions;
    activityOpen = c.activity;
    getOpen = c.get;
    EXPECT_EQ(ShortcutPanel::OfferedCells(), c.cells) << c.name;
  }
}

// No function is open, so the grid has four cells and three steps reach the last, index 3. The
// title is joined to the first cell only.
TEST_F(ShortcutPanelTest, TheGridSpeaksItsTitleFirstThenEachSelectedCell) {
  ShortcutPanel* p = Open();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(roles, (std::vector<bool>{false}));
  EXPECT_EQ(Said(), Lines({"快捷菜单导航。"}));
  Select(3);
  EXPECT_EQ(Said(), Lines({"日常。", "介绍。", "退出。"}));
  EXPECT_EQ(p->MenuIndex(), 3);
  // A slow swipe does nothing; a swipe up from the grid closes every panel with speech.
  Swipe(SwipeDirection::Up, 0.5f);
  EXPECT_TRUE(Said().empty());
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Said(), Lines({"关闭"}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
  // The role gets its control back with the hiding, so the list has exactly one entry for the
  // showing and one for the end.
  EXPECT_EQ(roles, (std::vector<bool>{false, true}));
}

TEST_F(ShortcutPanelTest, TheTwoFingerTapThatOpensTheHubIsNotAlsoASwipe) {
  Open();
  Said();
  // Sets the pinch's end to the present frame, which is the one the next swipe falls in. That
  // swipe is ignored; pumping moves on a frame, so the same swipe afterwards closes the hub.
  ui::TouchMenu::SetPinchEndFrameCount(static_cast<int>(engine::Clock::FrameCount()));
  Swipe(SwipeDirection::Down);
  EXPECT_TRUE(Shown());
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(Said(), Lines({"关闭"}));
}

TEST_F(ShortcutPanelTest, TheTwoFingerDoubleTapIsNotTheHubsDoubleTap) {
  // The gesture that opens the hub, given again in it, takes no cell: only one finger does.
  ShortcutPanel* p = Open();
  Select(IndexOf(Type::Quit));
  Said();
  // Prepared just like Tap, so the finger count of 2 is the only difference between the tap that
  // is ignored and the one that works.
  engine::PlayerAction::Begin();
  engine::Gestures::Instance().DoubleTap(600, 400, 2);
  Pump(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Said().empty());
  Tap();
  EXPECT_EQ(p->CurrentMenu(), Menu::Quiting);
}

// The first tap only asks; the second, given in Quiting, requests the quit. A swipe up between
// them must withdraw the question, so the tap after it asks again and does not quit.
TEST_F(ShortcutPanelTest, QuittingAsksFirstAndASwipeUpReturnsToTheQuitCell) {
  ShortcutPanel* p = Open();
  Enter(Type::Quit);
  EXPECT_EQ(p->CurrentMenu(), Menu::Quiting);
  EXPECT_EQ(Said(), Lines({"确定退出吗"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->MenuIndex(), IndexOf(Type::Quit));
  EXPECT_EQ(Said(), Lines({"退出。"}));
  Tap();
  EXPECT_FALSE(engine::Engine::QuitRequested());
  Tap();
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

// With everything open there are nine cells and quit is at 8. The functions close while the
// question is open, and on the return the grid is built anew with four cells. Index 8 would point
// past its end, so it is cut to 3, which is the quit cell again.
TEST_F(ShortcutPanelTest, AKeptSelectionIsClampedWhenTheGridGetsShorter) {
  open = {31, 35, 14};
  activityOpen = getOpen = true;
  ShortcutPanel* p = Open();
  Enter(Type::Quit);
  ASSERT_EQ(p->MenuIndex(), 8);
  Said();
  open.clear();
  activityOpen = getOpen = false;
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->Cells().size(), 4u);
  EXPECT_EQ(p->MenuIndex(), 3);
  EXPECT_EQ(Said(), Lines({"退出。"}));
}

// Without daily tasks the hub stays and says so. Once there is a task, a second tap on the same
// cell opens the task book and hides the hub.
TEST_F(ShortcutPanelTest, TheDailyCellOpensTheTaskBookOrSaysThereIsNone) {
  ShortcutPanel* p = Open();
  Enter(Type::ActivityTask);
  EXPECT_EQ(Said(), Lines({"暂无日常任务"}));
  EXPECT_TRUE(TaskPanel::shows.empty());
  answers.dailyTaskCfgIds = [] { return std::vector<int>{501}; };
  Tap();
  Pump();
  ASSERT_EQ(TaskPanel::shows.size(), 1u);
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // parameter fails the assertion below and does not end the test with an exception.
  const bool* shortcut = std::any_cast<bool>(&TaskPanel::shows[0]);
  ASSERT_NE(shortcut, nullptr);
  EXPECT_TRUE(*shortcut);
  EXPECT_FALSE(Shown());
  // The hub's object remains after hiding. Its state must be back at the grid, or the next showing
  // would begin inside a child's state.
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
}

// A missing child must not take the hub away: it stays shown and on its grid, so the neighbouring
// cell can be tried next. Each attempt is logged with the child's name and reaches the player's
// listener once.
TEST_F(ShortcutPanelTest, AChildThatIsNotBuiltIsSaidAndTheHubStays) {
  int notAvailable = 0;
  engine::PlayerAction::OnReachedByPlayer.Add([&] { ++notAvailable; });
  open = {31};
  activityOpen = true;
  ShortcutPanel* p = Open();
  Enter(Type::Activity);
  EXPECT_EQ(notAvailable, 1);
  EXPECT_TRUE(Logged("[ShortcutPanel.OnDoubleTap] ActivityPanel not available"));
  Swipe(SwipeDirection::Right);
  Tap();
  EXPECT_EQ(notAvailable, 2);
  EXPECT_TRUE(Logged("[ShortcutPanel.OnDoubleTap] ChatPanel not available"));
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Shown());
  // The listener refers to a local counter, so it is removed before that goes out of scope.
  engine::PlayerAction::OnReachedByPlayer.Clear();
}

// The guard is driven through the cell for the ways to get. The first tap only explains, a swipe
// up returns to the same cell, and it takes a tap in VerifyPassword to ask for the password and
// hide the hub. The request is made once, with false.
TEST_F(ShortcutPanelTest, ThePasswordStillToBeGivenGuardsTheWaysToGetAndTheBag) {
  getOpen = true;
  answers.passwordPending = [] { return true; };
  std::vector<bool> amends;
  answers.setPasswordAmend = [&](bool a) { amends.push_back(a); };
  ShortcutPanel* p = Open();
  Enter(Type::Get);
  EXPECT_EQ(p->CurrentMenu(), Menu::VerifyPassword);
  EXPECT_EQ(Said(), Lines({"请先验证密码"}));
  // Back to the grid on the same cell, then the password is asked for.
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(), Lines({"获取途径。"}));
  Tap();
  Tap();
  EXPECT_EQ(amends, (std::vector<bool>{false}));
  EXPECT_FALSE(Shown());
}

TEST_F(ShortcutPanelTest, TheMainTaskIsNavigatedToAndACancelReturnsToTheGrid) {
  std::vector<int> asked;
  // Two main tasks are given to show that the first is taken: 7 is asked for and 9 is not.
  answers.mainTaskCfgIds = [] { return std::vector<int>{7, 9}; };
  answers.navigateTask = [&](int task) {
    asked.push_back(task);
    hub::NavData d;
    d.canNav = true;
    return d;
  };
  ShortcutPanel* p = Open();
  Said();
  Tap();
  EXPECT_EQ(asked, (std::vector<int>{7}));
  EXPECT_EQ(p->CurrentMenu(), Menu::TaskNavigation);
  // A swipe down while the role is led is ignored.
  Swipe(SwipeDirection::Down);
  EXPECT_TRUE(Shown());
  // Start and end of the cancelling are raised as a pair, as one cancelled navigation. Afterwards
  // the grid is back on its first cell and speaks its title again.
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->MenuIndex(), 0);
  EXPECT_EQ(Said(), Lines({"快捷菜单导航。"}));
  // A cancelled navigation's end closes nothing; a finished one started anew closes all.
  MapEvent::OnNavigationFinishedEnd.Raise();
  EXPECT_TRUE(Shown());
  // A new navigation is needed here: the hub reacts to a finished navigation only while it is
  // leading the role itself, and the cancel above ended that.
  Tap();
  MapEvent::OnNavigationFinishedEnd.Raise();
  Pump(1);
  EXPECT_FALSE(Shown());
}

// Two ways for the navigation not to start: no main task at all, and a task for which the result
// does not have canNav set. In both the hub must not enter TaskNavigation, where it would wait for
// an end that does not come.
TEST_F(ShortcutPanelTest, WithoutAMainTaskOrARouteTheHubStaysOnItsGrid) {
  ShortcutPanel* p = Open();
  Tap();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  answers.mainTaskCfgIds = [] { return std::vector<int>{7}; };
  answers.navigateTask = [](int) { return hub::NavData{}; };
  Tap();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  // Another navigation's end leaves the hub alone.
  MapEvent::OnNavigationFinishedEnd.Raise();
  EXPECT_TRUE(Shown());
}

}  // namespace

}  // namespace shortcut_panel_test
