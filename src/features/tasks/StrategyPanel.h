#pragma once
// StrategyPanel: reads the game's help articles aloud. The main menu opens it as a child panel
// (no parameter). The player walks a fixed path of five menus: the top grid (strategy,
// explanation), the category list (paged), and then either the grid of the chosen category's
// sub-categories and the article list of one sub-category, or, for a category without
// sub-categories, its article list straight away (both lists paged). A double tap goes one
// menu down, a swipe up one menu back (out of the panel from the top grid), a swipe down closes
// every panel. Selecting an article speaks its name and its whole text.
//
// The categories and articles are configuration (cfg.StrategyCategoryCfg, cfg.StrategyCfg), in
// file order. An article is filed under its category's id and, where the category has
// sub-categories, under the zero-based position of one of them; an article whose position
// names no sub-category is listed nowhere. A list without items speaks only its introduction.
// A kept selection is brought back inside a list or grid that became shorter.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "config/TaskTables.h"
#include "shell/SpokenPanel.h"

class StrategyPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "StrategyPanel";

  static constexpr int TTS_STRATEGY = 6301;
  static constexpr int TTS_EXPLAIN = 6302;
  static constexpr int TTS_MENU = 6303;
  static constexpr int TTS_MENU_PAG = 6304;
  static constexpr int TTS_PAG = 6305;
  static constexpr int TTS_LIST = 6306;
  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_SUB_MENU_LEVEL = 4;

  enum class Menu {
    Menu = 0,
    Strategy = 1,
    HaveSubCategory = 2,
    NoSubCategory = 3,
    HaveSubStrategy = 4
  };
  enum class MenuType { Strategy = 0, Explain = 1 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int MenuIndex() const { return mMenuIndex; }
  int StrategyIndex() const { return mStrategyIndex; }
  int SubCategoryIndex() const { return mSubCategoryIndex; }
  int StrategyListIndex() const { return mStrategyListIndex; }
  // The category list's page, the article list's page, the page count of the list filled last.
  int CategoryPage() const { return mPage2; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  // The article ids of the current article list.
  const std::vector<int>& Articles() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int inc);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);

  // The menus, each entered with its selection at the start.
  void showMenu();
  void showStrategy();
  void showSubCategories();
  void showArticles(Menu menu);

  void fillMenu();
  void fillSubCategories();
  // Fills page `page` of a list of `count` items named by `name`, selecting bar `index`.
  template <class Name>
  void fillPage(int count, int page, int& index, Name name);
  void fillCategories();
  void fillArticles();
  void buildArticleLists();
  // The current menu is one of the three lists (not a grid).
  bool inList() const;
  // Turns the current list's page by `step`; false (nothing changed) past either end.
  bool turnPage(int step);

  const cfg::StrategyCategoryCfg* selectedCategory() const;
  const cfg::StrategySubCategory* selectedSubCategory() const;
  const cfg::StrategyCfg* selectedArticle() const;
  void tips();

  Menu mMenu = Menu::Menu;
  std::vector<int> mListMenu;
  std::map<int, MenuType> mDicMenuTypes;
  int mMenuIndex = 0;
  std::vector<cfg::StrategyCategoryCfg> mStrategyCfgs;
  int mStrategyIndex = 0;
  std::vector<cfg::StrategySubCategory> mSubCategoryList;
  int mSubCategoryIndex = 0;
  std::vector<int> mNoSubStrategyList;
  std::vector<int> mHaveSubStrategyList;
  int mStrategyListIndex = 0;
  int mPage2 = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  bool mFristTime = true;
};
