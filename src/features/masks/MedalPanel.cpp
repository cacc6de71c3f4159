/*
 * Runs the spoken medal panel: browsing categories up to an exchange, reading the held medals, and
 * picking a held medal for a sworn soul refresh. mMenu decides what a gesture means; IndexOf,
 * PageOf, PageNumOf and SpokenEntries map it to the selection, page and texts of the open level,
 * so gesture code is shared. A fill function builds screen and speech texts side by side and must
 * run before tips reads the selected one. An exchange or a refresh hides both widgets and goes on
 * from its answer event.
 */
#include "features/masks/MedalPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/masks/MedalMgr.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/IRelations.h"
#include "hub/ITrade.h"
#include "hub/SwornEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace masks {

using namespace medal::msg;

namespace {

MedalMgr& Mgr() {
  return MedalMgr::Instance();
}

// A page is as long as the list has bars, so an entry's place is page * kPageSize + index.
constexpr int kPageSize = ui::TouchList::COL;

// SpokenEntries returns a reference, so the levels without entries need an empty list that
// outlives the call.
const std::vector<std::string> kNone;

std::string N(long long v) {
  return Utils::GetNumberTTSText(static_cast<std::int64_t>(v));
}

std::string ItemName(int itemId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  // An id without an item row gives an empty name, and the sentence around it is still built.
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

int PageCount(int entries) {
  return shell::Pager(entries, kPageSize).Pages();
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void MedalPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("MedalPanel");
  ViewManager::GetInstance().addView(this);
}

void MedalPanel::onInit() {
  InitMenuAndList();
  ProcessMedal();
}

// The categories in table order, each with its medal ids in its own order.
void MedalPanel::ProcessMedal() {
  // The vector keeps the table order in which the bars appear, and the map finds a category's
  // medals by id. Both are rebuilt together so that they stay in step.
  mCategoryIds.clear();
  mCategoryMedals.clear();
  if (const cfg::MedalCategoryCfg::List* rows = cfg::MedalCategoryCfg::GetAllList()) {
    for (const auto& row : *rows) {
      mCategoryIds.push_back(row->id);
      mCategoryMedals[row->id] = cfg::MedalCategoryCfg::MedalIdList(*row);
    }
  }
}

// Uses the same test as fillCategoryMedal (the row exists and isShow is set), so OnDoubleTap can
// refuse a category that would open as an empty list.
bool MedalPanel::haveCategoryMedal(int categoryId) const {
  auto it = mCategoryMedals.find(categoryId);
  if (it == mCategoryMedals.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [](int id) {
    const cfg::MedalCfg* row = cfg::MedalCfg::Get(id);
    return row != nullptr && row->isShow;
  });
}

void MedalPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(MedalEvent::OnExchangeMedal, [this](const SExchangeMedal& m) { OnExchangeMedal(m); });
  Join(SwornEvent::OnRefreshSwornSoul, [this](int result) { OnRefreshSwornSoul(result); });
  // The handlers test this handle before they touch the panel; when it is empty they return false
  // and the panel is not called.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });

  mFirstInPage = false;
  // The pointer form of any_cast gives null instead of throwing when param is empty or holds
  // another type. Such a show opens the top menu without an error in the log.
  const ShowMedalParam* asked = std::any_cast<ShowMedalParam>(&param);
  if (asked != nullptr && asked->menu == static_cast<int>(Menu::RefreshSwornSoul)) {
    OpenRefreshList();
    return;
  }
  if (asked != nullptr)
    engine::Log::Error("[MedalPanel.onShow] no such level to open at, menu=" +
                       std::to_string(asked->menu) + "; the top menu is shown");
  mMenuTypeIndex = 0;
  BackToMenu();
}

void MedalPanel::onHide(ui::ViewType) {
  // These two handlers were added to the static lists directly, not through a Join helper, so they
  // are taken out here. Otherwise each new show would add another pair.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// --- State -------------------------------------------------------------------------------

bool MedalPanel::IsList() const {
  return mMenu == Menu::Category || mMenu == Menu::CategoryMedal || mMenu == Menu::MyMedal ||
         mMenu == Menu::RefreshSwornSoul;
}

// Category has a page of its own, so coming back from its medals finds the same page. The other
// lists share mPage, which is set to 0 when one of them is entered from above. Null means that the
// level has no pages, and the page turns test for it.
int* MedalPanel::PageOf() {
  if (mMenu == Menu::Category) return &mCategoryPage;
  return IsList() ? &mPage : nullptr;
}

int* MedalPanel::PageNumOf() {
  if (mMenu == Menu::Category) return &mCategoryPageNum;
  return IsList() ? &mPageNum : nullptr;
}

// The index counts within the open page, not within the whole list. Null marks a level without a
// widget, where OnTouchSelect ignores the touch. A level that PageOf gives a page must have an
// index here too, because the page turns dereference it unchecked.
int* MedalPanel::IndexOf() {
  switch (mMenu) {
    case Menu::Menu:
      return &mMenuTypeIndex;
    case Menu::Category:
      return &mMedalCategoryIndex;
    case Menu::CategoryMedal:
      return &mMedalCategoryMedalIndex;
    case Menu::MyMedal:
    case Menu::RefreshSwornSoul:
      return &mMyMdealIndex;
    default:
      return nullptr;
  }
}

const std::vector<std::string>& MedalPanel::SpokenEntries() const {
  switch (mMenu) {
    case Menu::Menu:
      return mMenuTts;
    case Menu::Category:
      return mCategoryTts;
    case Menu::CategoryMedal:
      return mMedalTts;
    case Menu::MyMedal:
    case Menu::RefreshSwornSoul:
      return mMyTts;
    default:
      return kNone;
  }
}

// With 10 bars to a page, page 1 and index 2 select entry 12 of the category list.
int MedalPanel::SelectedCategory() const {
  const int i = mMedalCategoryIndex + mCategoryPage * kPageSize;
  return i >= 0 && i < static_cast<int>(mCategoryIds.size())
             ? mCategoryIds[static_cast<std::size_t>(i)]
             : 0;
}

// Reads mShownMedalIds, which holds only the medals that got a bar, so hidden ones do not shift
// the selection. A place outside the list gives 0, and OnDoubleTap then does nothing.
int MedalPanel::SelectedCategoryMedal() const {
  const int i = mMedalCategoryMedalIndex + mPage * kPageSize;
  return i >= 0 && i < static_cast<int>(mShownMedalIds.size())
             ? mShownMedalIds[static_cast<std::size_t>(i)]
             : 0;
}

// Reads the ids copied when the level opened, not the manager's current map, so a push in between
// cannot put another medal under the selected bar.
int MedalPanel::SelectedMyMedal() const {
  const int i = mMyMdealIndex + mPage * kPageSize;
  return i >= 0 && i < static_cast<int>(mMyMedalIdList.size())
             ? mMyMedalIdList[static_cast<std::size_t>(i)]
             : 0;
}

void MedalPanel::tips() {
  // Nothing is said while the answer is awaited; OnExchangeMedal speaks the outcome.
  if (mMenu == Menu::Exchanging) return;
  std::string text;
  if (mMenu == Menu::ConfirmRefreshSwornSoul) {
    text = Utils::GetTTSText(TTS_CONFIRM_FRESH_SWORNSOUL);
  } else if (const int* index = IndexOf()) {
    const std::vector<std::string>& list = SpokenEntries();
    // PageOf gives null at the top menu, so it may be dereferenced only for the list levels.
    const int page = mMenu == Menu::Menu ? 0 : *PageOf();
    const int i = *index + page * kPageSize;
    if (i >= 0 && i < static_cast<int>(list.size()))
      text = list[static_cast<std::size_t>(i)];
    else if (list.empty() && (mMenu == Menu::MyMedal || mMenu == Menu::RefreshSwornSoul))
      text = Utils::GetTTSText(TTS_NO_MEDAL);
    // The flag is cleared as the page number is spoken, so the number comes once after a turn and
    // later moves within the page read the entry alone.
    if (mFirstInPage && IsList()) {
      text = ProjectUtils::GetPageTips(page) + "," + text;
      mFirstInPage = false;
    }
  }
  SpeakTip(text);
}

// --- Widgets -----------------------------------------------------------------------------

// Shows entries page * 10 .. min(count - 1, page * 10 + 9); a page or index past a list that
// became shorter is brought back into it.
void MedalPanel::fillPage(const std::vector<std::string>& shown, int& page, int& pageNum,
                          int& index) {
  const int total = static_cast<int>(shown.size());
  const shell::Pager pager(total, kPageSize);
  pageNum = pager.Pages();
  page = pager.Within(page);
  const int first = pager.First(page);
  const int count = pager.Size(page);
  // With 23 entries page 2 shows 20 to 22, so count is 3 and a remembered index of 9 becomes 2.
  // For an empty list count is 0, and the max keeps the upper bound at 0, since clamp needs bounds
  // in order.
  index = std::clamp(index, 0, std::max(0, count - 1));
  // Page and index are settled before this return, so selection and speech work without a list
  // widget too.
  if (!mTouchList) return;
  mTouchList->Init(count, index, true, true);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, shown[static_cast<std::size_t>(first + i)]);
}

void MedalPanel::initMenu() {
  // OnDoubleTap casts the selected index to MenuType, so this order and the values of that enum
  // have to agree.
  mMenuTextIds = {TTS_CAN_EXCHANGE_MEDAL, TTS_HAVE_MEDAL, TTS_MEDAL_EXPLAIN};
  mMenuTts.clear();
  for (int id : mMenuTextIds) mMenuTts.push_back(Utils::GetTTSText(id));
  const int count = static_cast<int>(mMenuTextIds.size());
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, count - 1);
  if (!mTouchMenu) return;
  mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mMenuTextIds[static_cast<std::size_t>(i)]));
}

void MedalPanel::fillCategory() {
  mCategoryTxt.clear();
  mCategoryTts.clear();
  for (int id : mCategoryIds) {
    const cfg::MedalCategoryCfg* row = cfg::MedalCategoryCfg::Get(id);
    // A category without a row still gets an empty bar. SelectedCategory finds the id by position,
    // and a skipped bar would shift the ones after it.
    mCategoryTxt.push_back(row ? row->name : std::string());
    mCategoryTts.push_back(row ? Utils::GetTTSText(row->name, row->namePinyin) : std::string());
  }
  fillPage(mCategoryTxt, mCategoryPage, mCategoryPageNum, mMedalCategoryIndex);
}

void MedalPanel::fillCategoryMedal() {
  mShownMedalIds.clear();
  mMedalTxt.clear();
  mMedalTts.clear();
  // The category comes from mCategoryPage and mMedalCategoryIndex, which stay untouched at the
  // medal level. That is why this list can be rebuilt after a page turn or an exchange.
  auto it = mCategoryMedals.find(SelectedCategory());
  if (it != mCategoryMedals.end()) {
    for (int id : it->second) {
      const cfg::MedalCfg* row = cfg::MedalCfg::Get(id);
      if (row == nullptr || !row->isShow) continue;
      mShownMedalIds.push_back(id);
      mMedalTxt.push_back(MedalEntry(id, false));
      mMedalTts.push_back(MedalEntry(id, true));
    }
  }
  fillPage(mMedalTxt, mPage, mPageNum, mMedalCategoryMedalIndex);
}

void MedalPanel::fillMyMedal() {
  mMyTxt.clear();
  mMyTts.clear();
  // The ids are the ones copied at opening, but the amounts are read now: a medal lost in the
  // meantime keeps its bar and reads 0.
  for (int id : mMyMedalIdList) {
    mMyTxt.push_back(MyMedalEntry(id, false));
    mMyTts.push_back(MyMedalEntry(id, true));
  }
  fillPage(mMyTxt, mPage, mPageNum, mMyMdealIndex);
}

std::string MedalPanel::MyMedalEntry(int medalId, bool tts) const {
  const cfg::MedalCfg* row = cfg::MedalCfg::Get(medalId);
  const std::string name = row ? row->name : std::string();
  const std::string explain = row ? row->explain : std::string();
  const int num = Mgr().GetMedalNum(medalId);
  if (!tts) return Utils::GetString(TTS_MY_MEDAL, {name, explain, num});
  return Utils::GetTTSText(
      TTS_MY_MEDAL,
      {row ? Utils::GetTTSText(row->name, row->namePinyin) : std::string(),
       row ? Utils::GetTTSText(row->explain, row->explainPinyin) : std::string(), N(num)});
}

std::string MedalPanel::MedalEntry(int medalId, bool tts) const {
  const cfg::MedalCfg* row = cfg::MedalCfg::Get(medalId);
  if (row == nullptr) return {};
  auto num = [tts](long long v) { return tts ? N(v) : std::to_string(v); };
  // A condition the server has not reported counts as unfinished with progress 0, so the medal is
  // still listed, as one that cannot be exchanged.
  const MedalConditionInfo* condition = Mgr().GetMedalContionInfo(row->activeCondition);
  const bool finished = condition != nullptr && condition->finished;
  const cfg::MedalConditonCfg* conditionRow = cfg::MedalConditonCfg::Get(row->activeCondition);
  std::string conditionDesc;
  if (conditionRow != nullptr)
    conditionDesc =
        tts ? Utils::GetTTSText(conditionRow->conditonDesc, conditionRow->conditonDescPinyin)
            : conditionRow->conditonDesc;

  std::string currencies;
  // A slot with a count below 1 is left out. Each part ends in a comma, so costs of 5 and 7 give
  // the first name, 5, a comma, the second name, 7 and a comma. The item costs below are joined
  // the same way.
  const std::pair<int, int> currencyCosts[] = {{row->currencyType1, row->currencyNum1},
                                               {row->currencyType2, row->currencyNum2},
                                               {row->currencyType3, row->currencyNum3}};
  for (const auto& [type, count] : currencyCosts)
    if (count >= 1) currencies += hub::Trade().GetCurrencyType(type, tts) + num(count) + ",";

  std::string items;
  const std::pair<int, int> itemCosts[] = {{row->itemId1, row->itemNum1},
                                           {row->itemId2, row->itemNum2}};
  for (const auto& [id, count] : itemCosts)
    if (count >= 1) items += ItemName(id, tts) + num(count) + ",";

  std::string bonuses;
  // These are the bonuses of one unit, not multiplied by the number held, and values below 1 are
  // not mentioned.
  const std::pair<int, int> props[] = {{TTS_HP, row->hp},       {TTS_PATK, row->patk},
                                       {TTS_MATK, row->matk},   {TTS_PDEF, row->pdef},
                                       {TTS_MDEF, row->mdef},   {TTS_XATK, row->xuanatk},
                                       {TTS_XDEF, row->xuandef}};
  for (const auto& [word, value] : props)
    if (value >= 1)
      bonuses += (tts ? Utils::GetTTSText(word) : Utils::GetString(word)) + num(value) + ",";

  // The reward text depends on the role's level at the time the list is built; a dropId below 1
  // leaves it empty.
  const std::string reward =
      row->dropId >= 1 ? Utils::GetDropInfo(row->dropId, hub::Role().Level(), tts, false, true)
                       : std::string();
  // Never below 0, also when the server reports more than the table allows.
  const long long left = std::max(0LL, static_cast<long long>(row->activeTimes) -
                                           static_cast<long long>(Mgr().GetMedalNum(medalId)));
  const std::string name = tts ? Utils::GetTTSText(row->name, row->namePinyin) : row->name;
  const int state = finished ? TTS_CAN_EXCHANGE : TTS_NO_EXCHANGE;
  const long long progress = condition ? condition->progress : 0;
  // Screen and speech fill the same text id from this one list, so the nine values must keep the
  // order that the text's placeholders expect.
  const Utils::TextArgs args{
      name,          tts ? Utils::GetTTSText(state) : Utils::GetString(state),
      conditionDesc, num(progress),
      currencies,    items,
      bonuses,       reward,
      num(left)};
  return tts ? Utils::GetTTSText(TTS_MEDAL_DESC, args) : Utils::GetString(TTS_MEDAL_DESC, args);
}

// --- Levels ------------------------------------------------------------------------------

void MedalPanel::BackToMenu() {
  // mMenuTypeIndex is kept, so a swipe up from a list lands on the entry that opened it. onShow
  // sets it to 0 for a fresh start.
  mMenu = Menu::Menu;
  ShowGrid();
  initMenu();
  tips();
}

// Opens even when no medal is held, unlike the held medals in the top menu. tips then says that
// there is none, and a double tap does nothing.
void MedalPanel::OpenRefreshList() {
  mMenu = Menu::RefreshSwornSoul;
  mPage = 0;
  mMyMdealIndex = 0;
  mMyMedalIdList = Mgr().GetMedalList();
  ShowBar();
  fillMyMedal();
  tips();
}

// --- Gestures ----------------------------------------------------------------------------

void MedalPanel::OnTouchSelect(int index) {
  if (int* selected = IndexOf()) {
    *selected = index;
    tips();
  }
}

bool MedalPanel::OnSwipeLeft2Fingers() {
  int* page = PageOf();
  int* pageNum = PageNumOf();
  if (page == nullptr) return false;
  // Without a page in that direction neither the selection nor the page flag changes, and the
  // gesture is reported as not handled.
  const std::optional<int> next = shell::TurnPage(*page, +1, *pageNum);
  if (!next) return false;
  *page = *next;
  // Has to be set before tips runs, which puts the page number in front of the entry.
  mFirstInPage = true;
  *IndexOf() = 0;
  if (mMenu == Menu::Category)
    fillCategory();
  else if (mMenu == Menu::CategoryMedal)
    fillCategoryMedal();
  else
    fillMyMedal();
  tips();
  return true;
}

bool MedalPanel::OnSwipeRight2Fingers(bool twoFingers) {
  int* page = PageOf();
  int* pageNum = PageNumOf();
  if (page == nullptr) return false;
  const std::optional<int> prev = shell::TurnPage(*page, -1, *pageNum);
  if (!prev) return false;
  *page = *prev;
  mFirstInPage = true;
  // A one-finger swipe past the first bar: the list selects the new page's last bar itself.
  *IndexOf() = twoFingers ? 0 : kPageSize - 1;
  // fillPage brings the last-bar index set above back into the page if it holds fewer bars.
  if (mMenu == Menu::Category)
    fillCategory();
  else if (mMenu == Menu::CategoryMedal)
    fillCategoryMedal();
  else
    fillMyMedal();
  // After a one-finger swipe the list's own selection arrives at OnTouchSelect, which speaks the
  // bar with its page number. Speaking here as well would say it twice.
  if (twoFingers) tips();
  return true;
}

void MedalPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is scaled by 1000 to compare it with TOUCH_MIN_TIME; a slower gesture is dropped,
  // whichever way it went.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    // While confirming, a swipe down only declines and returns to the first bar of the same page.
    // A swipe up declines too but keeps the selected bar.
    if (mMenu == Menu::ConfirmRefreshSwornSoul) {
      mMenu = Menu::RefreshSwornSoul;
      mMyMdealIndex = 0;
      ShowBar();
      fillMyMedal();
      tips();
      return;
    }
    // Closes also while an exchange is under way: its answer then finds no panel.
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (mMenu) {
    case Menu::Category:
      // The exchange entry of the top menu resets only the index when it opens this level, so the
      // page has to go back to 0 here.
      mCategoryPage = 0;
      BackToMenu();
      return;
    case Menu::MyMedal:
      mPage = 0;
      BackToMenu();
      return;
    case Menu::CategoryMedal:
      mPage = 0;
      // The category page and index are left alone, so the category just left is the one selected
      // and spoken again.
      mMenu = Menu::Category;
      ShowBar();
      fillCategory();
      tips();
      return;
    case Menu::ConfirmRefreshSwornSoul:
      mMenu = Menu::RefreshSwornSoul;
      ShowBar();
      fillMyMedal();
      tips();
      return;
    case Menu::Menu:
    // onShow opens the refresh list directly, with no menu above it, so a swipe up hides the panel
    // as it does at the top menu.
    case Menu::RefreshSwornSoul:
      Hide();
      return;
    // While an exchange or the refresh speech is under way there is no level to go back to, so a
    // swipe up does nothing.
    default:
      return;
  }
}

// The first shortfall of the medal's costs is spoken: currencies 1 to 3, then items 1 and 2.
bool MedalPanel::CheckCosts(int medalId) {
  const cfg::MedalCfg* row = cfg::MedalCfg::Get(medalId);
  if (row == nullptr) {
    engine::Log::Error("[MedalPanel.CheckCosts] no medal row, medalId=" + std::to_string(medalId));
    return false;
  }
  const std::pair<int, int> currencyCosts[] = {{row->currencyType1, row->currencyNum1},
                                               {row->currencyType2, row->currencyNum2},
                                               {row->currencyType3, row->currencyNum3}};
  for (const auto& [type, count] : currencyCosts) {
    // A type below 0 is skipped, while type 0 is checked like the others. For the items further
    // down the lowest id checked is 1.
    if (type >= 0 && !hub::Role().MoneyEnough(type, count)) {
      SpeakTip(Utils::GetTTSText(TTS_BUZU, {hub::Trade().GetCurrencyType(type, true)}));
      return false;
    }
  }
  const std::pair<int, int> itemCosts[] = {{row->itemId1, row->itemNum1},
                                           {row->itemId2, row->itemNum2}};
  for (const auto& [id, count] : itemCosts) {
    // Holding 4 where the row asks for 5 speaks this item and stops: later slots are not looked
    // at, and the caller sends no request.
    if (id >= 1 && hub::Bag().GetItemNum(id) < count) {
      SpeakTip(Utils::GetTTSText(TTS_BUZU, {ItemName(id, true)}));
      return false;
    }
  }
  return true;
}

void MedalPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      switch (static_cast<MenuType>(mMenuTypeIndex)) {
        case MenuType::ExplainType:
          SpeakTip(Utils::GetTTSText(TTS_MEDAL_EXPLAIN_DESC));
          return;
        case MenuType::HaveType:
          mMyMedalIdList = Mgr().GetMedalList();
          if (mMyMedalIdList.empty()) {
            SpeakTip(Utils::GetTTSText(TTS_NO_MEDAL));
            return;
          }
          mPage = 0;
          mMyMdealIndex = 0;
          mMenu = Menu::MyMedal;
          ShowBar();
          fillMyMedal();
          tips();
          return;
        case MenuType::ExchangeType:
          mMenu = Menu::Category;
          mMedalCategoryIndex = 0;
          ShowBar();
          fillCategory();
          tips();
          return;
      }
      return;
    case Menu::Category:
      if (!haveCategoryMedal(SelectedCategory())) {
        SpeakTip(Utils::GetTTSText(TTS_CATEGORY_NOMEDAL));
        return;
      }
      mMenu = Menu::CategoryMedal;
      mPage = 0;
      mMedalCategoryMedalIndex = 0;
      // The bar list is already showing from the category level, so only its contents change.
      fillCategoryMedal();
      tips();
      return;
    case Menu::CategoryMedal: {
      const int medal = SelectedCategoryMedal();
      if (medal == 0 || !CheckCosts(medal)) return;
      // The level changes before the request goes out, so a further double tap falls into the
      // default branch and cannot send a second exchange.
      mMenu = Menu::Exchanging;
      HideBoth();
      Mgr().ExchangeMedal(medal);
      return;
    }
    case Menu::RefreshSwornSoul:
      if (mMyMedalIdList.empty()) return;
      mMenu = Menu::ConfirmRefreshSwornSoul;
      HideBoth();
      tips();
      return;
    case Menu::ConfirmRefreshSwornSoul:
      // When the request was accepted, the level stays as it is until OnRefreshSwornSoul brings
      // the answer.
      if (!hub::Relations().RefreshSwornSoul(SelectedMyMedal())) {
        // Nothing was asked, so no answer will come: back to the list.
        mMenu = Menu::RefreshSwornSoul;
        ShowBar();
        fillMyMedal();
        tips();
      }
      return;
    default:
      return;
  }
}

// --- Answers -----------------------------------------------------------------------------

void MedalPanel::OnExchangeMedal(const SExchangeMedal& msg) {
  std::string text;
  switch (msg.result) {
    case SExchangeMedal::Success:
      text = Utils::GetTTSText(TTS_EXCHANGE_SUCCESS) + cfg::Consts::DROP_AUDIO_EFFECT_MEDAL +
             Utils::GetDropInfo(msg.dropInfo, true, true, false);
      break;
    case SExchangeMedal::NoConditon:
      text = Utils::GetTTSText(TTS_NO_EXCHANGE_CONDITION);
      break;
    case SExchangeMedal::LowItem:
      text = Utils::GetTTSText(TTS_BUZU, {ItemName(msg.itemId, true)});
      break;
    case SExchangeMedal::LowCurrency:
      text = Utils::GetTTSText(TTS_BUZU, {hub::Trade().GetCurrencyType(msg.currency, true)});
      break;
    case SExchangeMedal::MaxTimes:
      text = Utils::GetTTSText(TTS_MAX_NUM);
      break;
    // An unknown result leaves the text empty, but the steps below still run, so the panel does
    // not stay stuck in Exchanging.
    default:
      break;
  }
  TTSInfoPtr info = SpeakTip(text);
  // Goes on also when the speech was refused or never reports its end.
  AfterSpeech("ExchangeSpoken", info, [this] {
    // A swipe down can close the panel while the result is being spoken, and a hidden panel must
    // not bring its list back.
    if (!IsShow()) return;
    mMenu = Menu::CategoryMedal;
    // The page stays and the selection returns to its first bar. The entries are built anew, so
    // they take in the amounts and progress pushed since the request.
    mMedalCategoryMedalIndex = 0;
    ShowBar();
    fillCategoryMedal();
    tips();
  });
}

void MedalPanel::OnRefreshSwornSoul(int result) {
  std::string text;
  switch (result) {
    case SwornEvent::Success: {
      const cfg::SwornConstCfg::List* rows = cfg::SwornConstCfg::GetAllList();
      // The sound comes from the first row of the table; if the table is missing or empty, success
      // is spoken without it.
      if (rows != nullptr && !rows->empty())
        ProjectUtils::PlayAudio(rows->front()->refreshSwornSoulAudioCfgId, 1, 0, "");
      text = Utils::GetTTSText(TTS_SUCCESS_REFRESH);
      break;
    }
    case SwornEvent::NoBrother:
      text = Utils::GetTTSText(TTS_NOBROTHER_REFRESH);
      break;
    case SwornEvent::NoTeam:
      text = Utils::GetTTSText(TTS_NOTEAM_REFRESH);
      break;
    case SwornEvent::LessMember:
      text = Utils::GetTTSText(TTS_LESSMEMBER_REFRESH);
      break;
    default:
      break;
  }
  // This level has neither index nor page, so touches, double taps and page turns do nothing while
  // the result is spoken. A swipe down still closes the panel.
  mMenu = Menu::WaitRefresh;
  HideBoth();
  TTSInfoPtr info = SpeakTip(text);
  // Unlike an exchange, a refresh ends the visit: the panel hides after the speech whatever the
  // result was, unless it is hidden already.
  AfterSpeech("RefreshSpoken", info, [this] {
    if (IsShow()) Hide();
  });
}

}  // namespace masks
