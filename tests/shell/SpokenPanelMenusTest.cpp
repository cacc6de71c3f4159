// The spoken-panel base's gesture grid "m_menus" and bar list "m_list": bound and given their
// bindings when the panel is created, initialised with it, the missing ones logged, and shown
// or hidden together; the keys they take and do nothing with are answered, once per key.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "hub/IRole.h"
#include "shell/ShellTestEnv.h"
#include "shell/SpokenPanel.h"
#include "support/FakeProvider.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace spoken_panel_menus_test {

namespace {

using Parts = shell::SpokenPanel::MenuParts;

// One layout and what its panel asks the base for.
struct Case {
  const char* name;  // the panel's class name (a layout of its own)
  bool menusInLayout;
  bool menuComponent;  // the layout's m_menus carries its TouchMenu
  bool listInLayout;
  Parts parts;
  const char* logged;  // an error expected, or null for none
};

constexpr Case kCases[] = {
    {"BothMenusPanel", true, true, true, Parts::Both, nullptr},
    {"NoListPanel", true, true, false, Parts::Both,
     "[NoListPanel.OnCreated] the layout lacks m_list"},
    {"BarePanel", false, true, false, Parts::Both,
     "[BarePanel.OnCreated] the layout lacks m_menus and m_list"},
    {"GridOnlyPanel", true, true, true, Parts::Grid, nullptr},
    {"ListOnlyPanel", false, true, true, Parts::List, nullptr},
    {"NoGestureMenuPanel", true, false, false, Parts::Grid,
     "[NoGestureMenuPanel.onInit] the layout has no gesture menu at m_menus"},
};

// A panel that binds what its case asks for and lets the test see what the base holds.
template <int N>
class MenusPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = kCases[N].name;

  using SpokenPanel::HideBoth;
  using SpokenPanel::ListCol;
  using SpokenPanel::m_list;
  using SpokenPanel::m_menus;
  using SpokenPanel::mTouchList;
  using SpokenPanel::mTouchMenu;
  using SpokenPanel::ShowBar;
  using SpokenPanel::ShowGrid;
  using SpokenPanel::ShowMenuAndList;

 protected:
  void OnCreated() override {
    View::OnCreated();
    BindMenuAndList(kName, kCases[N].parts);
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override { InitMenuAndList(); }
  void onDestroy() override {}
  void onShow(const std::any&, ui::ViewType, ui::ViewType) override {}
  int TipDelayMs() const override { return 0; }
};

class SpokenPanelMenusTest : public ShellTest {
 protected:
  template <int N>
  MenusPanel<N>* Show() {
    const Case& c = kCases[N];
    ui::ViewRegistry views;
    views.AddView<MenusPanel<N>>();
    engine::Json::Value children = engine::Json::Value::array();
    if (c.menusInLayout) {
      engine::Json::Value menus = uitest::MenuNode();
      if (!c.menuComponent) menus["components"] = engine::Json::Value::array();
      children.push_back(menus);
    }
    if (c.listInLayout) children.push_back(uitest::ListNode());
    WriteLayout(c.name, uitest::PanelLayout(c.name, children));
    ViewManager::GetInstance().ShowView(std::string(c.name));
    Frame(4);
    return ViewManager::GetInstance().GetView<MenusPanel<N>>();
  }

  // Binding, initialising and logging of one case, then the shows.
  template <int N>
  void Check() {
    const Case& c = kCases[N];
    SCOPED_TRACE(c.name);
    log->Clear();
    MenusPanel<N>* panel = Show<N>();
    ASSERT_NE(panel, nullptr);
    const bool grid = c.parts != Parts::List && c.menusInLayout;
    const bool list = c.parts != Parts::Grid && c.listInLayout;

    // Bound, with the binding of their cells, and initialised (the binding taken).
    engine::SceneObject* menus = panel->m_menus;
    engine::SceneObject* bars = panel->m_list;
    EXPECT_EQ(menus != nullptr, grid);
    EXPECT_EQ(bars != nullptr, list);
    EXPECT_EQ(menus && menus->template GetComponent<ui::GTouchMenu>(), grid);
    EXPECT_EQ(bars && bars->template GetComponent<ui::GTouchList>(), list);
    EXPECT_EQ(panel->mTouchMenu && panel->mTouchMenu->mGTouchMenu, grid && c.menuComponent);
    EXPECT_EQ(panel->mTouchList && panel->mTouchList->mGTouchList, list);
    EXPECT_EQ(panel->ListCol(), ui::TouchList::COL);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    } else {
      EXPECT_FALSE(log->Contains(engine::LogKind::Error, c.name));
    }

    // Shown and hidden together; an object of the layout the panel did not bind is untouched.
    auto active = [](engine::SceneObject* o) { return o != nullptr && o->ActiveSelf(); };
    engine::SceneObject* layoutList = panel->Owner().Find("m_list");
    const bool listBefore = active(layoutList);
    struct Step {
      void (MenusPanel<N>::*show)();
      bool menus, list;
    };
    for (const Step& s :
         {Step{&MenusPanel<N>::ShowGrid, true, false}, Step{&MenusPanel<N>::ShowBar, false, true},
          Step{&MenusPanel<N>::HideBoth, false, false}}) {
      (panel->*s.show)();
      EXPECT_EQ(active(menus), grid && s.menus);
      EXPECT_EQ(active(bars), list && s.list);
      EXPECT_EQ(active(layoutList), list ? s.list : listBefore);
    }
    panel->ShowMenuAndList(true, true);
    EXPECT_EQ(active(menus), grid);
    EXPECT_EQ(active(bars), list);
  }
};

TEST_F(SpokenPanelMenusTest, TheGridAndTheListAreBoundInitialisedLoggedWhenMissingAndShown) {
  Check<0>();
  Check<1>();
  Check<2>();
  Check<3>();
  Check<4>();
  Check<5>();
  static_assert(std::size(kCases) == 6, "every case is checked");
}

// The grid of a panel that listens to no page turn: each two-finger swipe is said to do nothing
// here once, whichever menus took it; another panel's menu is not this panel's to answer.
TEST_F(SpokenPanelMenusTest, TheKeysItsMenusDoNothingWithAreAnsweredOncePerKey) {
  SetStrings({{60, "已经是第一页"},
              {61, "已经是最后一页"},
              {shell::SpokenPanel::TTS_NO_TWO_FINGER_UP, "这里不能双指上滑"},
              {shell::SpokenPanel::TTS_NO_TWO_FINGER_DOWN, "这里不能双指下滑"},
              {shell::SpokenPanel::TTS_NO_ENTRY, "这里没有选项"},
              {shell::SpokenPanel::TTS_NO_LONG_TAP, "这里不能长按"},
              {shell::SpokenPanel::TTS_NO_TWO_FINGER_LONG_TAP, "这里不能双指长按"}});
  MenusPanel<0>* panel = Show<0>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->mTouchMenu, nullptr);
  ASSERT_NE(panel->mTouchList, nullptr);
  panel->ShowMenuAndList(true, true);
  panel->mTouchMenu->Init(3, 0, 1);
  panel->mTouchList->Init(3, 0, false, true);
  Frame();
  auto& g = engine::Gestures::Instance();
  // What was said since the last look, each line without what it cut.
  auto said = [this] {
    std::vector<std::string> lines;
    for (const std::string& c : calls) lines.push_back(c.substr(0, c.find(" (interrupts: ")));
    calls.clear();
    return lines;
  };
  struct Key {
    engine::SwipeDirection swipe;
    const char* said;
  };
  for (const Key& key : {Key{engine::SwipeDirection::Left, "[speech] 已经是最后一页"},
                         Key{engine::SwipeDirection::Right, "[speech] 已经是第一页"},
                         Key{engine::SwipeDirection::Up, "[speech] 这里不能双指上滑"},
                         Key{engine::SwipeDirection::Down, "[speech] 这里不能双指下滑"}}) {
    SCOPED_TRACE(key.said);
    calls.clear();
    g.Swipe(key.swipe, 0.05f, 2);  // both the grid and the list take it
    Frame();
    EXPECT_EQ(said(), (std::vector<std::string>{key.said}));
  }

  // A long tap, while the role is held: nothing here takes it. With the role free the base
  // screen takes it (the map's menu), and the menu leaves it.
  for (int fingers : {1, 2}) {
    g.LongTap(600, 400, fingers);
    Frame();
  }
  EXPECT_EQ(said(),
            (std::vector<std::string>{"[speech] 这里不能长按", "[speech] 这里不能双指长按"}));
  {
    struct FreeRole : hub::IRole {
      bool IsRoleControllable() override { return true; }
    };
    testsupport::FakeProvider<hub::IRole, FreeRole> free;
    g.LongTap(600, 400);
    Frame();
    EXPECT_TRUE(said().empty());
  }

  // A menu with no entry: a tap there says so.
  panel->ShowMenuAndList(true, false);
  panel->mTouchMenu->Init(0, 0, 1);
  calls.clear();
  g.SimpleTap(10, 10);
  Clock().Advance(0.5);
  Frame();
  EXPECT_EQ(said(), (std::vector<std::string>{"[speech] 这里没有选项"}));

  // A page listener takes the sideways swipes; the rest of another panel's menus stays unsaid.
  const auto pages = ui::TouchMenu::OnSwipeLeft2Fingers.Add([] {});
  calls.clear();
  g.Swipe(engine::SwipeDirection::Left, 0.05f, 2);
  Frame();
  EXPECT_TRUE(calls.empty());
  ui::TouchMenu::OnSwipeLeft2Fingers.Remove(pages);
  calls.clear();
  ui::GestureMenu::OnUnused.Raise(nullptr, engine::Gesture{engine::GestureKind::TwoFingerSwipeEnd});
  Frame();
  EXPECT_TRUE(calls.empty());
  // Hidden, the panel answers nothing.
  panel->HideBoth();
  ViewManager::GetInstance().HideView(ui::FindViewType(MenusPanel<0>::kName));
  Frame();
  calls.clear();
  g.Swipe(engine::SwipeDirection::Up, 0.05f, 2);
  Frame();
  EXPECT_TRUE(calls.empty());
}

}  // namespace

}  // namespace spoken_panel_menus_test
