/*
 * Shows and speaks a menu tree: a top menu, the categories, the subcategories of a category that
 * has them, and the articles. mMenu names the open level, and gestures and speech branch on it.
 * Each show function sets it, resets that level's selection, loads its items, fills the grid or
 * bar list and ends in tips(), which builds the speech. The selections of the levels above stay
 * untouched meanwhile, because deeper levels find their category and subcategory through them. On
 * paged levels a selection counts from the start of its page.
 */
#include "features/tasks/StrategyPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "features/tasks/GuideMgr.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// The item at `i`, or null outside the list.
template <class T>
const T* At(const std::vector<T>& list, int i) {
  // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
  // returned lasts only until the list changes.
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(i)];
}

// A selection kept from a longer list stays inside one of `count` items.
int Clamp(int index, int count) {
  // With 3 items, index 5 becomes 2. With none, the inner max keeps the upper bound at 0, since
  // std::clamp needs low <= high; the resulting 0 is then caught by At.
  return std::clamp(index, 0, std::max(0, count - 1));
}

}  // namespace

void StrategyPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void StrategyPanel::onInit() {
  InitMenuAndList();
}

void StrategyPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int inc) { OnTouchSelect(inc); });
  JoinList([this](int inc) { OnTouchSelect(inc); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  showMenu();
}

void StrategyPanel::onHide(ui::ViewType) {
  LeaveAll();
}

const std::vector<int>& StrategyPanel::Articles() const {
  return mMenu == Menu::HaveSubStrategy ? mHaveSubStrategyList : mNoSubStrategyList;
}

// --- The menus ---------------------------------------------------------------------------

void StrategyPanel::showMenu() {
  ShowGrid();
  mMenu = Menu::Menu;
  mFristTime = true;
  mMenuIndex = 0;
  mListMenu = {TTS_STRATEGY, TTS_EXPLAIN};
  // Keyed by position in mListMenu: tips() and OnDoubleTap look the kind up by mMenuIndex, so both
  // lists must change together.
  mDicMenuTypes = {{0, MenuType::Strategy}, {1, MenuType::Explain}};
  fillMenu();
  tips();
}

void StrategyPanel::showStrategy() {
  ShowBar();
  mMenu = Menu::Strategy;
  mFristTime = true;
  mStrategyIndex = 0;
  mPage2 = 0;
  mStrategyCfgs.clear();
  if (const auto* rows = cfg::StrategyCategoryCfg::GetAllList())
    for (const auto& row : *rows) mStrategyCfgs.push_back(*row);
  fillCategories();
  tips();
}

void StrategyPanel::showSubCategories() {
  ShowGrid();
  mMenu = Menu::HaveSubCategory;
  mFristTime = true;
  mSubCategoryIndex = 0;
  const cfg::StrategyCategoryCfg* category = selectedCategory();
  mSubCategoryList = category ? category->listSubCategory : std::vector<cfg::StrategySubCategory>{};
  fillSubCategories();
  tips();
}

void StrategyPanel::showArticles(Menu menu) {
  ShowBar();
  // Must be set before fillArticles, because Articles() picks between the two id lists by mMenu.
  mMenu = menu;
  mFristTime = true;
  mStrategyListIndex = 0;
  mPage = 0;
  buildArticleLists();
  fillArticles();
  tips();
}

void StrategyPanel::fillMenu() {
  const int count = static_cast<int>(mListMenu.size());
  mMenuIndex = Clamp(mMenuIndex, count);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mMenuIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mListMenu[i]));
}

void StrategyPanel::fillSubCategories() {
  const int count = static_cast<int>(mSubCategoryList.size());
  mSubCategoryIndex = Clamp(mSubCategoryIndex, count);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mSubCategoryIndex, TTS_SUB_MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, mSubCategoryList[i].name);
}

// Fills the bars of one page and refreshes mPageNum, which both paged levels share, so it
// describes the level filled last. `index` is a reference: the clamped value goes back into the
// caller's selection, even when there is no list widget. `name` receives the position in the whole
// list, not the bar number.
template <class Name>
void StrategyPanel::fillPage(int count, int page, int& index, Name name) {
  const shell::Pager pager(count, ListCol());
  mPageNum = pager.Pages();
  const int first = pager.First(page);
  const int bars = pager.Size(page);
  index = Clamp(index, bars);
  if (mTouchList == nullptr) return;
  mTouchList->Init(bars, index, true, true);
  for (int i = 0; i < bars; ++i) mTouchList->SetLabel(i, name(first + i));
}

void StrategyPanel::fillCategories() {
  fillPage(static_cast<int>(mStrategyCfgs.size()), mPage2, mStrategyIndex,
           [this](int i) { return mStrategyCfgs[static_cast<std::size_t>(i)].name; });
}

void StrategyPanel::fillArticles() {
  const std::vector<int>& ids = Articles();
  fillPage(static_cast<int>(ids.size()), mPage, mStrategyListIndex, [&ids](int i) {
    const cfg::StrategyCfg* row = cfg::StrategyCfg::Get(ids[static_cast<std::size_t>(i)]);
    // A missing row gives a blank label, so that bars and ids keep the same positions.
    return row ? row->name : std::string();
  });
}

void StrategyPanel::buildArticleLists() {
  mNoSubStrategyList.clear();
  mHaveSubStrategyList.clear();
  const cfg::StrategyCategoryCfg* category = selectedCategory();
  const auto* rows = cfg::StrategyCfg::GetAllList();
  if (category == nullptr || rows == nullptr) return;
  // Only one of the two lists is filled. In a category with subcategories, a row's subCategory is
  // compared with the selected position, counted from 0: with the second one selected, rows
  // holding 1 are taken. Reordering a category's subcategories therefore moves articles between
  // them.
  const bool hasSub = !category->listSubCategory.empty();
  for (const auto& row : *rows) {
    if (row->category != category->id) continue;
    if (!hasSub)
      mNoSubStrategyList.push_back(row->id);
    else if (row->subCategory == mSubCategoryIndex)
      mHaveSubStrategyList.push_back(row->id);
  }
}

const cfg::StrategyCategoryCfg* StrategyPanel::selectedCategory() const {
  // Turns page and bar into a position in the whole list: with 6 bars a page, bar 2 of page 1 is
  // item 8. It must agree with the pager's First(page) in fillPage, or the item spoken would
  // differ from the label.
  return At(mStrategyCfgs, mStrategyIndex + mPage2 * ListCol());
}

const cfg::StrategySubCategory* StrategyPanel::selectedSubCategory() const {
  return At(mSubCategoryList, mSubCategoryIndex);
}

const cfg::StrategyCfg* StrategyPanel::selectedArticle() const {
  const int* id = At(Articles(), mStrategyListIndex + mPage * ListCol());
  return id ? cfg::StrategyCfg::Get(*id) : nullptr;
}

// --- Pages -------------------------------------------------------------------------------

bool StrategyPanel::turnPage(int step) {
  const bool categories = mMenu == Menu::Strategy;
  int& page = categories ? mPage2 : mPage;
  // Without a result the page, the selection and mFirstInPage all stay as they were, and the false
  // returned keeps the swipe handlers from speaking.
  const std::optional<int> turned = shell::TurnPage(page, step, mPageNum);
  if (!turned) return false;
  page = *turned;
  mFirstInPage = true;
  if (categories) {
    mStrategyIndex = 0;
    fillCategories();
  } else {
    mStrategyListIndex = 0;
    fillArticles();
  }
  return true;
}

bool StrategyPanel::inList() const {
  return mMenu == Menu::Strategy || mMenu == Menu::NoSubCategory || mMenu == Menu::HaveSubStrategy;
}

bool StrategyPanel::OnSwipeLeft2Fingers() {
  // On the grid levels inList() is false, so no page is turned: the current item is spoken again
  // and the swipe counts as handled.
  if (inList() && !turnPage(1)) return false;
  tips();
  return true;
}

bool StrategyPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (inList() && !turnPage(-1)) return false;
  tips();
  // Two fingers: the page is spoken again at once (the first speech is replaced, its page tip
  // already used). One finger: the list selects the new page's last bar and reports it as a
  // selection, which speaks it.
  if (twoFingers) tips();
  return true;
}

// --- Speech ------------------------------------------------------------------------------

void StrategyPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void StrategyPanel::tips() {
  auto spokenCategory = [this] {
    const cfg::StrategyCategoryCfg* c = selectedCategory();
    return c ? Utils::GetTTSText(c->name, c->namePinYin) : std::string();
  };
  // Gives its text once per page turn: the call itself clears the flag, so call it only where the
  // text is really spoken.
  auto pageTip = [this](int page) {
    if (!mFirstInPage) return std::string();
    mFirstInPage = false;
    return ProjectUtils::GetPageTips(page);
  };
  std::string intro, body;
  // An empty level has no body to speak, so its intro is spoken even when mFristTime is false.
  bool empty = false;
  switch (mMenu) {
    case Menu::Menu: {
      if (mFristTime) intro = Utils::GetTTSText(TTS_MENU);
      const int* id = At(mListMenu, mMenuIndex);
      if (id != nullptr) {
        body = Utils::GetTTSText(*id) + ",";
        auto kind = mDicMenuTypes.find(mMenuIndex);
        if (kind != mDicMenuTypes.end() && kind->second == MenuType::Explain)
          body += GuideMgr::Instance().GetIntro(cfg::FunctionExplainType::Strategy);
      }
      break;
    }
    case Menu::Strategy: {
      empty = mStrategyCfgs.empty();
      intro = mFristTime || empty ? Utils::GetTTSText(TTS_MENU_PAG) : pageTip(mPage2);
      body = spokenCategory();
      break;
    }
    case Menu::HaveSubCategory: {
      empty = mSubCategoryList.empty();
      if (mFristTime || empty) intro = Utils::GetTTSText(TTS_PAG, {spokenCategory()});
      if (const cfg::StrategySubCategory* sub = selectedSubCategory())
        body = Utils::GetTTSText(sub->name, sub->namePinYin);
      break;
    }
    case Menu::NoSubCategory:
    case Menu::HaveSubStrategy: {
      empty = Articles().empty();
      if (mFristTime || empty) {
        // Articles are introduced by what holds them: the category itself, or the subcategory when
        // there is one.
        std::string owner = spokenCategory();
        if (mMenu == Menu::HaveSubStrategy) {
          const cfg::StrategySubCategory* sub = selectedSubCategory();
          owner = sub ? Utils::GetTTSText(sub->name, sub->namePinYin) : std::string();
        }
        intro = Utils::GetTTSText(TTS_LIST, {owner});
      } else {
        intro = pageTip(mPage);
      }
      if (const cfg::StrategyCfg* a = selectedArticle())
        body = Utils::GetTTSText(a->name, a->namePinYin) + "," +
               Utils::GetTTSText(a->des, a->desPinYin);
      break;
    }
  }
  SpeakTip(intro + body);
}

// --- Gestures ----------------------------------------------------------------------------

void StrategyPanel::OnTouchSelect(int inc) {
  // `inc` is stored as the new index, not added as a step; on paged levels it is the bar within
  // the page.
  switch (mMenu) {
    case Menu::Menu:
      mMenuIndex = inc;
      break;
    case Menu::Strategy:
      mStrategyIndex = inc;
      break;
    case Menu::HaveSubCategory:
      mSubCategoryIndex = inc;
      break;
    case Menu::NoSubCategory:
    case Menu::HaveSubStrategy:
      mStrategyListIndex = inc;
      break;
  }
  // From the first selection on, the level's intro is dropped and the item is spoken without it,
  // until RepeatTip or a new level sets the flag again.
  mFristTime = false;
  tips();
}

void StrategyPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu: {
      auto kind = mDicMenuTypes.find(mMenuIndex);
      // The explanation is spoken when it is selected; a double tap on it does nothing.
      if (kind != mDicMenuTypes.end() && kind->second == MenuType::Strategy) showStrategy();
      return;
    }
    case Menu::Strategy: {
      const cfg::StrategyCategoryCfg* category = selectedCategory();
      if (category == nullptr) return;
      // The same test as in buildArticleLists; if the two differed, mMenu would point Articles()
      // at the list left empty.
      if (!category->listSubCategory.empty())
        showSubCategories();
      else
        showArticles(Menu::NoSubCategory);
      return;
    }
    case Menu::HaveSubCategory:
      if (selectedSubCategory() != nullptr) showArticles(Menu::HaveSubStrategy);
      return;
    case Menu::NoSubCategory:
    case Menu::HaveSubStrategy:
      return;
  }
}

void StrategyPanel::OnStepBack() {
  // Undoes one step of OnDoubleTap. Articles without a subcategory go straight back to the
  // categories, as they were entered from there. The level returned to is rebuilt with its first
  // item selected, and the categories also restart at page 0.
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Strategy:
      showMenu();
      return;
    case Menu::HaveSubCategory:
    case Menu::NoSubCategory:
      showStrategy();
      return;
    case Menu::HaveSubStrategy:
      showSubCategories();
      return;
  }
}
