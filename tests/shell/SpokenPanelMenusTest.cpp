// The spoken-panel base's gesture grid "m_menus" and bar list "m_list": bound and given their
// bindings when the panel is created, initialised with it, the missing ones logged, and shown
// or hidden together.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "shell/ShellTestEnv.h"
#include "shell/SpokenPanel.h"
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

}  // namespace

}  // namespace spoken_panel_menus_test
