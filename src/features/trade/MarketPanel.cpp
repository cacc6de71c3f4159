// The market panel's life cycle, its menu tree and how gestures, the show parameter and the
// market map move it between levels.

#include "features/trade/MarketPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "hub/MarketEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace trade {

namespace {

using L = MarketPanel::Menu;

// Looks an index up without inserting it; an index the map lacks gives `fallback`. Index 7 in the
// two-entry contrast map, for example, comes back as Rise.
template <class T>
T At(const std::map<int, T>& map, int i, T fallback) {
  auto it = map.find(i);
  return it == map.end() ? fallback : it->second;
}

// Why the market cannot be entered, as the manager checks it (it only logs).
int RefusalOfEntry() {
  // The order decides which reason is given when several apply: a closed function is named before
  // a low level, and a low level before a team. The last value is what remains when none of the
  // three explains the refusal.
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Trade)) return MarketPanel::TTS_FUNCTION_ON_OPEN;
  if (hub::Role().Level() < cfg::Consts::MARKET_OPEN_LEVEL_LIMIT) return MarketPanel::TTS_NOT_LEVEL;
  if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) return MarketPanel::TTS_IN_TEAM;
  return MarketPanel::TTS_IN_NOT_NORMAL;
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

void MarketPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_contrast_info = Owner().Find("m_contrast_info");
  txt_contrast_info = Owner().Find("m_contrast_info/txt_contrast_info");
  txt_tip = Owner().Find("txt_tip");
  if (m_contrast_info == nullptr || txt_contrast_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[MarketPanel.OnCreated] the layout lacks the box or the tip label");
  ViewManager::GetInstance().addView(this);
}

void MarketPanel::onInit() {
  InitMenuAndList();
}

// Resets what an earlier show left behind, subscribes, then asks for the market's data and the
// move to its map. The first level is normally built later, by OnEnterMapFinished; only a show on
// the market map builds it here.
void MarketPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // mShowMarketParam keeps its old value when no usable parameter comes, so buildFirstLevel may
  // read it only while this flag is set.
  mHasParam = false;
  if (param.has_value()) {
    // The pointer form of any_cast yields null on a different type instead of throwing, so a wrong
    // parameter only costs the shortcut and the panel still opens.
    if (const auto* p = std::any_cast<ShowMarketParam>(&param)) {
      mShowMarketParam = *p;
      mHasParam = true;
    } else {
      engine::Log::Error("[MarketPanel.onShow] the parameter is no ShowMarketParam; ignored");
    }
  }
  showBox(false);
  HideBoth();
  SetLabelText(txt_tip, std::string());
  HoldRoleControl();
  mFirstInPage = false;
  mBefore.clear();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  // The handlers are joined before EnterMarket and EnterMarketMap are called below, so the answers
  // to those requests find them in place.
  Join(MarketMgrEvent::OnMarketBuy, [this](const market::msg::SMarketBuy& m) { OnMarketBuy(m); });
  Join(MarketEvent::OnMarketSell, [this](const MarketSellAnswer& m) { OnMarketSell(m); });
  Join(MarketMgrEvent::OnMarketChanged, [this](int id) { OnMarketChanged(id); });
  Join(MarketEvent::OnEnterMarket, [this] { OnEnterMarket(); });
  Join(MarketMgrEvent::OnEnterMarketMap, [this](int result) { OnEnterMarketMap(result); });
  Join(MarketMgrEvent::OnMarketRankChanged, [this] { OnMarketRankChanged(); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });

  // Until the market map has loaded no level of an earlier show (a details level that would
  // trade) takes a gesture.
  mAwaitMap = true;
  MarketMgr& mgr = MarketMgr::Instance();
  if (!mgr.EnterMarket()) return refuseAndHide(RefusalOfEntry());
  // Shown again on the market map itself: there is no move to wait for.
  if (onMarketMap()) return buildFirstLevel();
  if (!mgr.EnterMarketMap()) return refuseAndHide(RefusalOfEntry());
}

void MarketPanel::onHide(ui::ViewType) {
  StopRoutine("awaitAnswer");
  mAwaitMap = false;
  // This gives up the market's data only; leaving the market map is a separate request, made in
  // leaveMap.
  MarketMgr::Instance().LeaveMarket();
}

// No repeat while the map is loading, nor in the levels that only wait: the two leaving ones and
// the two in which a trade is under way.
bool MarketPanel::TipRepeats() const {
  if (mAwaitMap) return false;
  switch (mMenu) {
    case L::UpLeaveing:
    case L::DownLeaveing:
    case L::Buying:
    case L::Selling:
      return false;
    default:
      return true;
  }
}

void MarketPanel::RepeatTip() {
  // The moves between levels set the same flag before tips(), so a repeat is spoken as on arriving
  // at the level, not as after a selection.
  mFirstTimeInMarket = true;
  tips();
}

// --- Menu builders ---------------------------------------------------------------------------

void MarketPanel::fillGrid(const std::vector<int>& textIds, int selected, int depth) {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(textIds.size());
  // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
  // not allow. With 4 entries a selection of 6 becomes 3; with none it becomes 0. The caller's own
  // index field is not corrected.
  mTouchMenu->Init(n, std::clamp(selected, 0, std::max(0, n - 1)), depth);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(textIds[static_cast<std::size_t>(i)]));
}

// The keys of the map are positions in the text list, so the two must be changed together: a label
// moved without its key would make a double tap run another entry's action.
void MarketPanel::initCaoZuoMenu() {
  mCaoZuoList = {TTS_CONTRAST, TTS_MARKET_BUY, TTS_MARKET_SELL, TTS_RECORD};
  mDicIdx2CaoZuoMenu = {{0, CaoZuoMenu::Contrast},
                        {1, CaoZuoMenu::Buy},
                        {2, CaoZuoMenu::Sell},
                        {3, CaoZuoMenu::Record}};
}

void MarketPanel::fillCaoZuoMenu() {
  fillGrid(mCaoZuoList, mCaoZuoIndex, TTS_MENU_LEVEL);
}

void MarketPanel::initContrastMenu() {
  mContrastList = {TTS_RISE, TTS_DEPRECIATE};
  mDicIdx2ContrastMenu = {{0, ContrastMenu::Rise}, {1, ContrastMenu::Depreciate}};
}

void MarketPanel::fillContrastMenu() {
  fillGrid(mContrastList, mContrastIndex, 3);
}

// Collects the open categories in table order. mMarketCategoryIndex is a position in this filtered
// list, not a category id: if the second of three categories is closed, position 1 is the third
// one.
void MarketPanel::initMarketListMenu() {
  mMarketCategoryList.clear();
  const auto* rows = cfg::MarketCategoryCfg::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    // The grid holds 12 cells.
    if (mMarketCategoryList.size() >= 12) break;
    // The list holds plain pointers into the config table and owns nothing, so the table's rows
    // must outlive it.
    if (MarketMgr::Instance().IsCategoryFunctionOpen(row->id)) mMarketCategoryList.push_back(&*row);
  }
}

void MarketPanel::fillMarketListMenu() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMarketCategoryList.size());
  // Here the stored index itself is clamped, because selectedCategory reads it afterwards and must
  // name the cell that is shown as selected.
  mMarketCategoryIndex = std::clamp(mMarketCategoryIndex, 0, std::max(0, n - 1));
  mTouchMenu->Init(n, mMarketCategoryIndex, 3);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, mMarketCategoryList[static_cast<std::size_t>(i)]->name);
}

// Positions differ from those of the operation menu: Buy is 0 here but 1 there. That is why this
// menu has its own map and its own index.
void MarketPanel::initContrastCaoZuoMenu() {
  mContrastCaoZuoList = {TTS_MARKET_BUY, TTS_MARKET_SELL};
  mDicIdx2ContrastCaoZuoMenu = {{0, CaoZuoMenu::Buy}, {1, CaoZuoMenu::Sell}};
}

void MarketPanel::fillContrastCaoZuoMenu() {
  fillGrid(mContrastCaoZuoList, mContrastCaoZuoIndex, 4);
}

// Gives null when the index lies outside the list, which includes index 0 of an empty list;
// callers test for it before using the row.
const cfg::MarketCategoryCfg* MarketPanel::selectedCategory() const {
  if (mMarketCategoryIndex < 0 ||
      mMarketCategoryIndex >= static_cast<int>(mMarketCategoryList.size()))
    return nullptr;
  return mMarketCategoryList[static_cast<std::size_t>(mMarketCategoryIndex)];
}

// Keeps each open sub-category together with its index in the config row, since filtering shifts
// positions. With sub-categories 0, 1 and 2 and 1 closed, position 1 holds index 2, and that index
// is what the manager is asked with.
void MarketPanel::initHaveSubCategroyMenu() {
  mSubCategoryList.clear();
  const cfg::MarketCategoryCfg* category = selectedCategory();
  if (category == nullptr) return;
  for (int i = 0; i < static_cast<int>(category->listSubCategory.size()); ++i)
    if (MarketMgr::Instance().IsSubCategoryFunctionOpen(category->id, i))
      mSubCategoryList.emplace_back(i, &category->listSubCategory[static_cast<std::size_t>(i)]);
}

// Shows one page of `labels` and returns the bar really selected. `index` counts within the page,
// not within the whole list. Both it and mPage are brought into range, so a list that has shrunk
// since the last fill is still shown correctly: with 2 bars on the page, index 5 becomes 1.
int MarketPanel::fillBars(const std::vector<std::string>& labels, int index) {
  const shell::Pager pager(static_cast<int>(labels.size()), ListCol());
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int shown = pager.Size(mPage);
  const int selected = std::clamp(index, 0, std::max(0, shown - 1));
  if (mTouchList != nullptr) {
    mTouchList->Init(shown, selected, true, true);
    for (int i = 0; i < shown; ++i)
      mTouchList->SetLabel(i, labels[static_cast<std::size_t>(first + i)]);
  }
  return selected;
}

void MarketPanel::fillHaveSubCategroyList(int index) {
  std::vector<std::string> labels;
  for (const auto& [i, sub] : mSubCategoryList) labels.push_back(sub->name);
  // The stored value is a bar on the current page; OnDoubleTap adds the page's offset to reach the
  // entry in mSubCategoryList.
  mSubMarketIndex = fillBars(labels, index);
}

void MarketPanel::fillInit(int index) {
  std::vector<std::string> labels;
  for (int id : mMarketMenuList) {
    const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
    // An id without a config row still gets a bar, with an empty label. Skipping it would shift
    // the later bars against mMarketMenuList and select the wrong goods.
    labels.push_back(row != nullptr ? goodsName(*row, false) : std::string());
  }
  mMarkteInfoIndex = fillBars(labels, index);
}

// Rise takes the ranking by sell price and Depreciate the one by buy price, each cut to
// RANK_LIST_MAX. The cut is made on a local list, so the manager's ranking keeps its length.
std::vector<int> MarketPanel::rankList(ContrastMenu entry) {
  const MarketMgr& mgr = MarketMgr::Instance();
  std::vector<int> list = entry == ContrastMenu::Rise ? mgr.SellRankList() : mgr.BuyRankList();
  if (list.size() > MarketMgr::RANK_LIST_MAX) list.resize(MarketMgr::RANK_LIST_MAX);
  return list;
}

MarketPanel::ContrastMenu MarketPanel::selectedContrast() const {
  return At(mDicIdx2ContrastMenu, mContrastIndex, ContrastMenu::Rise);
}

// True for the levels whose bars are goods. HaveSubCategory also shows bars, but those are
// sub-categories, so it does not count.
bool MarketPanel::isGoodsLevel() const {
  switch (mMenu) {
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList:
    case L::Rise:
    case L::Depreciate:
      return true;
    default:
      return false;
  }
}

void MarketPanel::showBox(bool on) {
  if (m_contrast_info != nullptr) m_contrast_info->SetActive(on);
}

// --- Moves between levels --------------------------------------------------------------------

void MarketPanel::toOperationMenu() {
  // Returning here always starts at the first entry and the first page; the entry chosen earlier
  // is not remembered.
  mMenu = L::Menu;
  mCaoZuoIndex = 0;
  mPage = 0;
  ShowGrid();
  showBox(false);
  initCaoZuoMenu();
  fillCaoZuoMenu();
  mFirstTimeInMarket = true;
  tips();
}

void MarketPanel::toContrastMenu() {
  mMenu = L::Contrast;
  mContrastIndex = 0;
  ShowGrid();
  showBox(false);
  initContrastMenu();
  fillContrastMenu();
  mFirstTimeInMarket = true;
  tips();
}

void MarketPanel::toCategoryMenu() {
  mMenu = L::Buy;
  mMarketCategoryIndex = 0;
  mPage = 0;
  ShowGrid();
  showBox(false);
  // The list is built anew on each visit, so a category that has opened or closed meanwhile is
  // taken into account.
  initMarketListMenu();
  fillMarketListMenu();
  mFirstTimeInMarket = true;
  tips();
}

// Shows the ranking behind `entry`. An empty ranking leads to the contrast menu and false,
// whatever `speak` says; otherwise `speak` false leaves the tip to the caller.
bool MarketPanel::toRankList(ContrastMenu entry, bool speak) {
  std::vector<int> list = rankList(entry);
  if (list.empty()) {
    toContrastMenu();
    return false;
  }
  mMarketMenuList = std::move(list);
  mMenu = entry == ContrastMenu::Rise ? L::Rise : L::Depreciate;
  mPage = 0;
  ShowBar();
  showBox(true);
  mFirstTimeInMarket = true;
  // fillInit must precede fillMarketInfo: it settles mPage and mMarkteInfoIndex, which together
  // name the selected goods.
  fillInit(0);
  fillMarketInfo();
  if (speak) tips();
  return true;
}

// Shows the goods already in mMarketMenuList. The caller sets the list, mHaveSubCategory, mPage
// and mMarkteInfoIndex beforehand; none is reset here, so coming back from a purchase's details
// lands on the same goods.
void MarketPanel::toGoodsList() {
  mMenu = mHaveSubCategory ? L::HaveSubCategoryMenuList : L::NoSubCategory;
  ShowBar();
  showBox(true);
  mFirstTimeInMarket = true;
  fillInit(mMarkteInfoIndex);
  fillMarketInfo();
  tips();
}

// Rebuilds the sellable goods and opens their list at bar `index` of the current page; a caller
// that wants the first page sets mPage to 0 itself.
bool MarketPanel::toSellList(int index) {
  fillBagItem();
  // mMenu is still the old level at this point, so the caller chooses what an empty list means: a
  // double tap refuses, while a swipe up and the first level go on to the operation menu.
  if (mMarketMenuList.empty()) return false;
  mMenu = L::Sell;
  ShowBar();
  showBox(true);
  mFirstTimeInMarket = true;
  fillInit(index);
  fillMarketInfo();
  tips();
  return true;
}

void MarketPanel::toSubCategoryList() {
  mMenu = L::HaveSubCategory;
  // toGoodsList reads this flag to pick its level, and that level decides whether a swipe up
  // returns to the sub-categories or to the categories.
  mHaveSubCategory = true;
  mPage = 0;
  ShowBar();
  showBox(false);
  mFirstTimeInMarket = true;
  initHaveSubCategroyMenu();
  fillHaveSubCategroyList(0);
  tips();
}

// Opens the selected category: its sub-categories if the config row has them, else its goods
// directly. On false the level has not changed, and the caller supplies the refusal or the
// fallback.
bool MarketPanel::openCategory() {
  const cfg::MarketCategoryCfg* category = selectedCategory();
  if (category == nullptr) return false;
  if (!category->listSubCategory.empty()) {
    initHaveSubCategroyMenu();
    // A category whose sub-categories are all closed counts as having nothing to show, rather than
    // opening an empty list.
    if (mSubCategoryList.empty()) return false;
    toSubCategoryList();
    return true;
  }
  // -1 asks for the goods that belong to no sub-category; startItem likewise treats a negative
  // subCategory as none.
  const std::vector<int>* ids =
      MarketMgr::Instance().GetMarketCfgIdListInCategory(category->id, -1);
  if (ids == nullptr || ids->empty()) return false;
  mMarketMenuList = *ids;
  mHaveSubCategory = false;
  mPage = 0;
  mMarkteInfoIndex = 0;
  toGoodsList();
  return true;
}

// --- The first level -------------------------------------------------------------------------

bool MarketPanel::onMarketMap() const {
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::Role().MapCfgId());
  // A map id without a config row counts as not being the market map.
  return map != nullptr && map->type == cfg::MapType::Market;
}

// Runs once the role is on the market map. It tries the level the show parameter asks for and
// falls back to the operation menu when there is no parameter or its target has nothing to show.
void MarketPanel::buildFirstLevel() {
  // Clearing this lets gestures through and keeps a second OnEnterMapFinished for the market map
  // from building the first level again.
  mAwaitMap = false;
  mFirstTimeInMarket = true;
  mDealType = false;
  mDealNum = 0;
  mDealMarketId = 0;
  initCaoZuoMenu();
  if (mHasParam) {
    bool started = false;
    switch (mShowMarketParam.menuType) {
      case ShowMarketParam::Sell:
        mPage = 0;
        started = toSellList(0);
        break;
      case ShowMarketParam::Paging:
        started = startPaging(mShowMarketParam);
        break;
      case ShowMarketParam::Item:
        started = startItem(mShowMarketParam);
        break;
    }
    if (started) return;
  }
  toOperationMenu();
}

bool MarketPanel::startPaging(const ShowMarketParam& p) {
  initMarketListMenu();
  if (mMarketCategoryList.empty()) return false;
  // In this mode marketCfgId is used as a position among the open categories, not as a commodity
  // key. With 4 open categories, 9 becomes 3 and -1 becomes 0. The check for an empty list must
  // come first, since the upper bound would otherwise be -1.
  mMarketCategoryIndex =
      std::clamp(p.marketCfgId, 0, static_cast<int>(mMarketCategoryList.size()) - 1);
  mSubMarketIndex = 0;
  mPage = 0;
  return openCategory();
}

// Opens the goods list that holds the start row, with the first goods of the same item or gem
// selected. Returns false, with the level unchanged, if the row, its open category or the goods
// are missing.
bool MarketPanel::startItem(const ShowMarketParam& p) {
  const cfg::MarketCfg* start = cfg::MarketCfg::Get(p.StartMarketId);
  if (start == nullptr) {
    engine::Log::Error("[MarketPanel.startItem] no market row, marketCfgId=" +
                       std::to_string(p.StartMarketId));
    return false;
  }
  initMarketListMenu();
  // The category is the start row's own (the parameter's index names the same one when the
  // caller counted the open categories right).
  auto it = std::find_if(mMarketCategoryList.begin(), mMarketCategoryList.end(),
                         [&](const cfg::MarketCategoryCfg* c) { return c->id == start->category; });
  if (it == mMarketCategoryList.end()) return false;
  mMarketCategoryIndex = static_cast<int>(it - mMarketCategoryList.begin());
  const std::vector<int>* ids =
      MarketMgr::Instance().GetMarketCfgIdListInCategory(start->category, start->subCategory);
  if (ids == nullptr || ids->empty()) return false;
  mMarketMenuList = *ids;
  // Stays 0, the first goods, when no row matches.
  int pos = 0;
  for (int i = 0; i < static_cast<int>(ids->size()); ++i) {
    const cfg::MarketCfg* row = cfg::MarketCfg::Get((*ids)[static_cast<std::size_t>(i)]);
    // A missing row is passed over but still counted by `i`, so `pos` remains a valid position in
    // mMarketMenuList.
    if (row == nullptr) continue;
    // The tests for > 0 keep two rows that both lack an item from matching on 0. A start row with
    // item 0 and gem 7 therefore matches only by gem 7.
    const bool sameItem = start->itemCfgId > 0 && row->itemCfgId == start->itemCfgId;
    const bool sameGem = start->gemCfgId > 0 && row->gemCfgId == start->gemCfgId;
    if (sameItem || sameGem) {
      pos = i;
      break;
    }
  }
  mHaveSubCategory = start->subCategory >= 0;
  if (mHaveSubCategory) {
    initHaveSubCategroyMenu();
    auto sub = std::find_if(mSubCategoryList.begin(), mSubCategoryList.end(),
                            [&](const auto& s) { return s.first == start->subCategory; });
    // Turns the config index into a position among the open sub-categories; a closed one falls
    // back to the first.
    mSubMarketIndex =
        sub == mSubCategoryList.end() ? 0 : static_cast<int>(sub - mSubCategoryList.begin());
  }
  // Splits the position into page and bar: if a page held 5 bars, position 13 would be bar 3 of
  // page 2, both counted from 0.
  mPage = pos / kPageSize;
  mMarkteInfoIndex = pos % kPageSize;
  toGoodsList();
  return true;
}

// --- Gestures --------------------------------------------------------------------------------

void MarketPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's duration is multiplied by 1000 before the comparison, so 0.25 counts as 250. A
  // swipe longer than the limit is dropped; one exactly at the limit still counts.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (mAwaitMap) {
    // The only way out before the market map has loaded.
    if (g.swipe == engine::SwipeDirection::Down) Hide();
    return;
  }
  switch (g.swipe) {
    case engine::SwipeDirection::Left:
    case engine::SwipeDirection::Right:
      if (mMenu == L::BuyInfo || mMenu == L::SellInfo)
        changeAmount(g.swipe == engine::SwipeDirection::Right);
      return;
    case engine::SwipeDirection::Up:
      swipeUp();
      return;
    case engine::SwipeDirection::Down:
      // A trade waiting for its answer, or a departure begun by swiping up, must not be
      // overridden. DownLeaveing is absent here, so a repeated swipe down asks to leave again.
      if (mMenu == L::UpLeaveing || mMenu == L::Buying || mMenu == L::Selling) return;
      if (onMarketMap()) leaveMap(L::DownLeaveing);
      return;
    default:
      return;
  }
}

// Asks to leave the market map. The level is set first because it is what tells
// OnEnterMapFinished, once the next map has loaded, whether to hide this panel or close the panels
// altogether.
void MarketPanel::leaveMap(Menu level) {
  const Menu before = mMenu;
  mMenu = level;
  if (level == L::UpLeaveing) ShowMenuAndList(false, false);
  if (MarketMgr::Instance().LeaveMarketMap()) return;
  // Refused here (logged): the panel stays usable where it was.
  mMenu = before == L::DownLeaveing ? L::Menu : before;
  if (mMenu == L::Menu) {
    // A departure by swiping up has hidden the menu, so it has to be shown and filled again.
    ShowGrid();
    fillCaoZuoMenu();
  }
  refuse(TTS_CANNOT_DO_NOW);
}

// Goes back one level. From the operation menu, the topmost one, it starts leaving the market map;
// levels not listed, such as Buying and Selling, ignore the swipe.
void MarketPanel::swipeUp() {
  switch (mMenu) {
    case L::Menu:
      if (onMarketMap()) leaveMap(L::UpLeaveing);
      return;
    case L::Contrast:
    case L::Buy:
    case L::Sell:
    case L::Record:
      return toOperationMenu();
    case L::HaveSubCategory:
    case L::NoSubCategory:
      return toCategoryMenu();
    case L::HaveSubCategoryMenuList:
      mSubMarketIndex = 0;
      return toSubCategoryList();
    case L::BuyInfo:
    case L::SellInfo:
      // With mDealType set, the way back is the choice between buying and selling that follows a
      // ranking; otherwise it is the goods list or the sell list.
      if (mDealType) {
        mMenu = L::CaoZuoMenu;
        mContrastCaoZuoIndex = 0;
        ShowGrid();
        showBox(false);
        initContrastCaoZuoMenu();
        fillContrastCaoZuoMenu();
        tips();
        return;
      }
      if (mMenu == L::BuyInfo) return toGoodsList();
      // The sell list is built again because its goods may have changed since. The old bar is kept
      // where it still exists, and with nothing left to sell the operation menu opens.
      if (!toSellList(mMarkteInfoIndex)) toOperationMenu();
      return;
    case L::Rise:
    case L::Depreciate:
      return toContrastMenu();
    case L::CaoZuoMenu:
      // The ranking is read afresh. Should it be empty by now, toRankList has already opened the
      // contrast menu, so its result needs no handling.
      toRankList(selectedContrast(), true);
      return;
    default:
      return;
  }
}

// Confirms the current selection, with mMenu deciding what that means. A level without a case,
// such as Record, Buying or either leaving one, ignores the tap.
void MarketPanel::OnDoubleTap() {
  if (mAwaitMap) return;
  MarketMgr& mgr = MarketMgr::Instance();
  switch (mMenu) {
    case L::Menu:
      switch (At(mDicIdx2CaoZuoMenu, mCaoZuoIndex, CaoZuoMenu::Contrast)) {
        case CaoZuoMenu::Contrast:
          mMenu = L::Contrast;
          mContrastIndex = 0;
          initContrastMenu();
          fillContrastMenu();
          mFirstTimeInMarket = true;
          tips();
          return;
        case CaoZuoMenu::Buy:
          toCategoryMenu();
          return;
        case CaoZuoMenu::Sell:
          mPage = 0;
          if (!toSellList(0)) refuse(TTS_NOT_ITEM);
          return;
        case CaoZuoMenu::Record:
          mMarketRecordRoleInfos = mgr.GetMarketRecordRoleInfos();
          // Tested before the level changes, so without records the operation menu stays as it is.
          if (mMarketRecordRoleInfos.empty()) return refuse(TTS_NO_RECORD);
          mMenu = L::Record;
          ShowBar();
          showBox(false);
          mFirstTimeInMarket = true;
          mRecordIndex = 0;
          mPage = 0;
          fillRecordList(0);
          tips();
          return;
      }
      return;
    case L::Contrast:
      // Tested here although toRankList copes with an empty ranking: that would reset the contrast
      // menu to its first entry, while a refusal keeps the selection and says why.
      if (rankList(selectedContrast()).empty()) return refuse(TTS_DATE);
      toRankList(selectedContrast(), true);
      return;
    case L::Buy:
      // A category without goods gives no feedback but this one.
      if (!openCategory()) refuse(TTS_NOT_HAVE_ITEM);
      return;
    case L::Sell:
      return openDetails(false, false);
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList:
      return openDetails(true, false);
    case L::HaveSubCategory: {
      // mSubMarketIndex counts within the page, so the page's offset is added to get the position
      // in mSubCategoryList: on page 1, bar 2 is position kPageSize + 2.
      const int at = mPage * kPageSize + mSubMarketIndex;
      const cfg::MarketCategoryCfg* category = selectedCategory();
      if (category == nullptr || at < 0 || at >= static_cast<int>(mSubCategoryList.size())) return;
      const std::vector<int>* ids = mgr.GetMarketCfgIdListInCategory(
          category->id, mSubCategoryList[static_cast<std::size_t>(at)].first);
      // Only goods the manager has market data for are listed; if none remain, the sub-category is
      // refused like an empty one.
      std::vector<int> listed;
      if (ids != nullptr)
        for (int id : *ids)
          if (mgr.GetMarketInfo(id) != nullptr) listed.push_back(id);
      if (listed.empty()) return refuse(TTS_NOT_HAVE_ITEM);
      mMarketMenuList = std::move(listed);
      mHaveSubCategory = true;
      mPage = 0;
      mMarkteInfoIndex = 0;
      toGoodsList();
      return;
    }
    case L::BuyInfo:
      return confirmBuy();
    case L::SellInfo:
      return confirmSell();
    case L::Rise:
    case L::Depreciate:
      // mMarketMenuList and mMarkteInfoIndex are left alone, so the goods picked in the ranking
      // stay selected while the player chooses to buy or sell.
      mMenu = L::CaoZuoMenu;
      mContrastCaoZuoIndex = 0;
      ShowGrid();
      showBox(false);
      initContrastCaoZuoMenu();
      fillContrastCaoZuoMenu();
      tips();
      return;
    case L::CaoZuoMenu:
      openDetails(
          At(mDicIdx2ContrastCaoZuoMenu, mContrastCaoZuoIndex, CaoZuoMenu::Buy) == CaoZuoMenu::Buy,
          true);
      return;
    default:
      return;
  }
}

// Serves both the grid and the bars. It stores the index in the field that belongs to the current
// level, so each level keeps its own selection; on the bars the index counts within the page.
void MarketPanel::OnTouchSelect(int index) {
  if (mAwaitMap || index < 0) return;
  switch (mMenu) {
    case L::Menu:
      mCaoZuoIndex = index;
      break;
    case L::Contrast:
      mContrastIndex = index;
      break;
    case L::Buy:
      mMarketCategoryIndex = index;
      break;
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList:
    case L::Rise:
    case L::Depreciate:
      mMarkteInfoIndex = index;
      break;
    case L::HaveSubCategory:
      mSubMarketIndex = index;
      break;
    case L::CaoZuoMenu:
      mContrastCaoZuoIndex = index;
      break;
    case L::Record:
      mRecordIndex = index;
      break;
    default:
      // Levels with nothing to select leave here, before the flag is changed or a tip is given.
      return;
  }
  // Moves between levels set this flag and a selection clears it, so tips() can tell arriving at a
  // level from moving within it.
  mFirstTimeInMarket = false;
  fillMarketInfo();
  tips();
}

// Turns `step` pages and selects the first bar there. Returns false, with nothing changed, when
// there is no page to turn to; `speak` false leaves the tip to a selection that follows.
bool MarketPanel::turnPage(int step, bool speak) {
  const std::optional<int> page = shell::TurnPage(mPage, step, mPageNum);
  if (!page) return false;
  mPage = *page;
  mFirstInPage = true;
  switch (mMenu) {
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList:
      fillInit(0);
      fillMarketInfo();
      break;
    case L::HaveSubCategory:
      fillHaveSubCategroyList(0);
      break;
    case L::Record:
      fillRecordList(0);
      break;
    default:
      break;
  }
  if (speak) tips();
  return true;
}

// Rise and Depreciate also show bars but are not paged, so a page gesture has no effect there.
bool MarketPanel::pagedLevel() const {
  switch (mMenu) {
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList:
    case L::HaveSubCategory:
    case L::Record:
      return true;
    default:
      return false;
  }
}

bool MarketPanel::OnSwipeLeft2Fingers() {
  if (mAwaitMap || !pagedLevel()) return false;
  return turnPage(1, true);
}

bool MarketPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mAwaitMap || !pagedLevel()) return false;
  // One finger past the first bar: the bars select their last bar and that selection speaks.
  return turnPage(-1, twoFingers);
}

// --- The market map --------------------------------------------------------------------------

void MarketPanel::OnEnterMarketMap(int result) {
  // Success needs no action: the first level waits for the map itself to finish loading, not for
  // this answer.
  if (result == market::msg::SEnterMarketMap::InTeam) refuseAndHide(TTS_IN_TEAM);
}

void MarketPanel::OnEnterMapFinished(int mapCfgId) {
  if (mapCfgId == cfg::Consts::MAP_CFG_ID_MARKET) {
    // On a later report for the market map the flag is already clear, so the level in use is not
    // reset.
    if (mAwaitMap) buildFirstLevel();
    return;
  }
  // While the panel waits for the market map, another map finishing is no departure. The leaving
  // levels below could still be left over from an earlier show.
  if (mAwaitMap) return;
  if (mMenu == L::UpLeaveing)
    Hide();
  else if (mMenu == L::DownLeaveing)
    ProjectUtils::CloseAllPanel(this, true, false);
}

// --- Refusals --------------------------------------------------------------------------------

void MarketPanel::refuse(const std::string& shown, const std::string& spoken) {
  // The text shown and the text spoken are passed separately because the two may differ; the
  // overload below looks both up from one text id.
  SetLabelText(txt_tip, shown);
  SpeakTip(spoken);
}

void MarketPanel::refuse(int textId) {
  refuse(Utils::GetString(textId), Utils::GetTTSText(textId));
}

void MarketPanel::refuseAndHide(int textId) {
  // Without this, a market map that finishes loading while the refusal is spoken would still build
  // the first level.
  mAwaitMap = false;
  SetLabelText(txt_tip, Utils::GetString(textId));
  HideWhenSpoken("refuseAndHide", Say(Utils::GetTTSText(textId)));
}

std::string MarketPanel::TipLabel() const {
  return GetLabelText(txt_tip);
}

std::string MarketPanel::BoxText() const {
  return GetLabelText(txt_contrast_info);
}

float MarketPanel::BoxX() const {
  // Gives 0 when the layout has no box.
  return m_contrast_info != nullptr ? m_contrast_info->LocalPosition().x : 0.0f;
}

}  // namespace trade
