// The strategy panel on the fake speech engine: the top grid and its explanation entry, the
// category list in pages of 10 (25: 10, 10 and 5) with the page, first-page and last-page tips,
// the category without sub-categories going straight to its articles, the sub-category grid and
// its article list (an article filed under no sub-category listed nowhere), an empty article
// list, the ways back, the close-all swipe, slow swipes and the repeat after quiet.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "features/tasks/StrategyPanel.h"
#include "features/tasks/TasksModule.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace strategy_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = StrategyPanel;
using State = StrategyPanel::Menu;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool guiding = false;
  bool IsGuiding() override { return guiding; }
};

cfg::StrategyCfg Article(int id, int category, int sub) {
  cfg::StrategyCfg a;
  a.id = id;
  a.category = category;
  a.subCategory = sub;
  a.name = "a" + std::to_string(id);
  a.des = "text" + std::to_string(id);
  return a;
}

class StrategyPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterTaskViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "StrategyPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{P::TTS_STRATEGY, "strategy"},
                {P::TTS_EXPLAIN, "explain"},
                {P::TTS_MENU, "menu:"},
                {P::TTS_MENU_PAG, "cats:"},
                {P::TTS_PAG, "subs of {0}:"},
                {P::TTS_LIST, "list of {0}:"},
                {ProjectUtils::TTS_PAGE, "page {0};"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    guide.emplace();
    // 25 categories c1 .. c25 (ids 1 .. 25); c2 has the sub-categories s0 and s1.
    std::vector<cfg::StrategyCategoryCfg> categories;
    for (int i = 1; i <= 25; ++i) {
      cfg::StrategyCategoryCfg c;
      c.id = i;
      c.name = "c" + std::to_string(i);
      if (i == 2) c.listSubCategory = {{"s0", ""}, {"s1", ""}};
      categories.push_back(c);
    }
    cfg::StrategyCategoryCfg::Load(tools::TableWriter::Write(categories));
    // c1: a1, a2 (its sub-category position is not read); c2: a3 under s1, a4 under s0, a5
    // under a position that names no sub-category; c3: none.
    cfg::StrategyCfg::Load(tools::TableWriter::Write(std::vector<cfg::StrategyCfg>{
        Article(1, 1, 0), Article(2, 1, 5), Article(3, 2, 1), Article(4, 2, 0), Article(5, 2, 7)}));
    cfg::FunctionExplainCfg explain;
    explain.functionExplainType = cfg::FunctionExplainType::Strategy;
    explain.desc = "how to read";
    cfg::FunctionExplainCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FunctionExplainCfg>{explain}));
  }

  void TearDown() override {
    role.reset();
    guide.reset();
    cfg::StrategyCategoryCfg::Reset();
    cfg::StrategyCfg::Reset();
    cfg::FunctionExplainCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  void Show() {
    ViewManager::GetInstance().ShowView("StrategyPanel");
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The category list, entered from the top grid.
  void OpenCategories() {
    Show();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::Strategy);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string Page(int page) {
    return "page " + Utils::GetNumberTTSText(std::to_string(page), false) + ";";
  }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
};

}  // namespace

TEST_F(StrategyPanelTest, TheTopGridSpeaksItsEntriesAndOnlyStrategyOpens) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("menu:strategy,")}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  Swipe(D::Right);
  EXPECT_EQ(Panel()->MenuIndex(), 1);
  EXPECT_EQ(Said(), (Lines{S("explain,how to read")}));
  // The explanation was spoken on selection; a double tap on it does nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{});
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Strategy);
  EXPECT_EQ(Said(), (Lines{S("cats:c1")}));
  // Back to the top grid at its first entry, then out.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("menu:strategy,")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true}));
}

TEST_F(StrategyPanelTest, TwentyFiveCategoriesMakePagesOfTenTenAndFive) {
  OpenCategories();
  EXPECT_EQ(Panel()->PageNum(), 3);
  Said();
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("c2")}));
  // Two fingers: the next page starts at its first bar with the page tip.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->CategoryPage(), 1);
  EXPECT_EQ(Panel()->StrategyIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S(Page(2) + "c11")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("c12")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S(Page(3) + "c21")}));
  // The third page holds five bars: a step past the fifth asks for a page there is not.
  Steps(4);
  EXPECT_EQ(Said(), (Lines{S("c22"), S("c23"), S("c24"), S("c25")}));
  Swipe(D::Right);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->CategoryPage(), 2);
  EXPECT_EQ(Said().back(), S("last page"));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->CategoryPage(), 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // Back: two fingers speak the page once more at once (the page tip only the first time).
  Swipe(D::Right, 0.05f, 2);
  EXPECT_EQ(Panel()->CategoryPage(), 1);
  EXPECT_EQ(Said(), (Lines{S(Page(2) + "c11"), S("c11")}));
}

TEST_F(StrategyPanelTest, AStepBeforeTheFirstBarTurnsBackToTheLastBarOfThePreviousPage) {
  OpenCategories();
  Swipe(D::Left, 0.05f, 2);
  Said();
  Swipe(D::Left);
  EXPECT_EQ(Panel()->CategoryPage(), 0);
  EXPECT_EQ(Panel()->StrategyIndex(), 9);
  // Nothing was selected yet, so the page's first speech still has the introduction; the
  // selection of the last bar that follows carries the page tip.
  EXPECT_EQ(Said(), (Lines{S("cats:c1"), S(Page(1) + "c10")}));
  // On the first page the same request is told and the first bar stays.
  for (int i = 0; i < 9; ++i) Swipe(D::Left);
  Said();
  Swipe(D::Left);
  Swipe(D::Left);
  EXPECT_EQ(Panel()->CategoryPage(), 0);
  EXPECT_EQ(Panel()->StrategyIndex(), 0);
  EXPECT_EQ(Said().back(), S("first page"));
  Swipe(D::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
}

TEST_F(StrategyPanelTest, ACategoryWithoutSubCategoriesListsItsArticlesAtOnce) {
  OpenCategories();
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::NoSubCategory);
  EXPECT_EQ(Panel()->Articles(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Said(), (Lines{S("list of c1:a1,text1")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("a2,text2")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::NoSubCategory);
  EXPECT_EQ(Said(), Lines{});
  // Back to the category list at its first page and bar, from a later page too.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Strategy);
  EXPECT_EQ(Said(), (Lines{S("cats:c1")}));
  Swipe(D::Left, 0.05f, 2);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::NoSubCategory);
  // c12 has no articles: only the introduction is spoken, and a selection finds nothing.
  EXPECT_EQ(Panel()->Articles(), std::vector<int>{});
  EXPECT_EQ(Said(), (Lines{S("list of c12:")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CategoryPage(), 0);
  EXPECT_EQ(Panel()->StrategyIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S("cats:c1")}));
}

TEST_F(StrategyPanelTest, SubCategoriesLeadToTheirOwnArticles) {
  OpenCategories();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::HaveSubCategory);
  EXPECT_EQ(Said(), (Lines{S("subs of c2:s0")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::HaveSubStrategy);
  EXPECT_EQ(Panel()->Articles(), std::vector<int>{4});
  EXPECT_EQ(Said(), (Lines{S("list of s0:a4,text4")}));
  // Back to the grid at its first entry; the second holds a3 only (a5 names no sub-category).
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::HaveSubCategory);
  EXPECT_EQ(Said(), (Lines{S("subs of c2:s0")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("s1")}));
  DoubleTap();
  EXPECT_EQ(Panel()->Articles(), std::vector<int>{3});
  EXPECT_EQ(Said(), (Lines{S("list of s1:a3,text3")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->SubCategoryIndex(), 0);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Strategy);
  EXPECT_EQ(Panel()->StrategyIndex(), 0);
}

TEST_F(StrategyPanelTest, SwipeDownClosesEverythingAndSlowSwipesDoNothing) {
  OpenCategories();
  Said();
  Swipe(D::Up, 0.6f);
  EXPECT_EQ(Panel()->State(), State::Strategy);
  Swipe(D::Down, 0.6f);
  EXPECT_TRUE(Shown());
  Swipe(D::Down);
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), (Lines{S("closed all")}));
}

TEST_F(StrategyPanelTest, AfterQuietTheTipRepeatsWithItsIntroductionButNotDuringAGuide) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  OpenCategories();
  Swipe(D::Right);
  Said();
  (*guide)->guiding = true;
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), Lines{});
  (*guide)->guiding = false;
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("cats:c2")}));
  QuietAfterTip(*Panel(), 2.9);
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace strategy_panel_test
