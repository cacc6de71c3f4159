// The trading house panel's frame: its creation, the category tree, what it joins on show and
// leaves on hide, the eight levels of every branch with their entries, the goods of a category,
// the idle repeat, the lock and the announcement helpers.

#include "features/trade/DealPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/SceneObject.h"
#include "hub/DealEvents.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace trade {

namespace {

using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Kind = DealPanel::DealDropTypeMenu;
using MyDeal = DealPanel::DealMyDealMenu;
using Stage = DealPanel::CategoryStage;

// The spoken form of a text id; G below gives the written form of the same id, and an entry needs
// both.
std::string T(int id) {
  return Utils::GetTTSText(id);
}

std::string G(int id) {
  return Utils::GetString(id);
}

DealManager& Mgr() {
  return DealManager::Instance();
}

}  // namespace

// --- Small answers ----------------------------------------------------------------------------

int DealPanel::DropTypeOf(DealDropTypeMenu kind) {
  // The switch has no default, so a compiler that checks enum switches can point here when a kind
  // is added. The -1 after it serves a value outside the enum and equals none of the good kinds,
  // which are 0 and 4 to 7.
  switch (kind) {
    case Kind::KongfuSoul:
      return cfg::DropType::KongfuSoul;
    case Kind::RoomDeco:
      return cfg::DropType::RoomDeco;
    case Kind::RoomDesign:
      return cfg::DropType::RoomDesign;
    case Kind::Item:
      return cfg::DropType::Item;
    case Kind::Jewelry:
      return cfg::DropType::Jewelry;
  }
  return -1;
}

int DealPanel::PageCount(std::size_t count) {
  return shell::Pager(static_cast<int>(count), kPageSize).Pages();
}

int DealPanel::Index(DealMenu level) const {
  // The cast only lets this const read share IndexOf's table. The index is returned by value, so
  // nothing is changed through it.
  return const_cast<DealPanel*>(this)->IndexOf(level);
}

int& DealPanel::IndexOf(DealMenu level) {
  // The level's own value picks the slot, so this order must follow DealMenu from FirstMenu as 0
  // to EighthMenu as 7. A level outside that range would read past the array.
  int* const indices[] = {&mFirstMenuIndex,   &mSecondMenuIndex, &mThirdMenuIndex,
                          &mFourthMenuIndex,  &mFifthMenuIndex,  &mSixthMenuIndex,
                          &mSeventhMenuIndex, &mEighthMenuIndex};
  return *indices[static_cast<int>(level)];
}

bool DealPanel::GridShown() const {
  return m_menus != nullptr && m_menus->ActiveSelf();
}

bool DealPanel::ListShown() const {
  return m_list != nullptr && m_list->ActiveSelf();
}

std::string DealPanel::InfoText() const {
  return GetLabelText(txt_info);
}

std::string DealPanel::TipText() const {
  return GetLabelText(txt_tip);
}

bool DealPanel::IsOwnSale(const MsgDeal& sale) {
  return sale.sellRoleId == hub::Role().RoleId();
}

bool DealPanel::IsJoined(const MsgDeal& sale) {
  // Reads the set in the shared record, so the choice between a join and a cancel entry follows
  // the record as it is now, not as it was when the page was made.
  return sale.auctionRoles.count(hub::Role().RoleId()) != 0;
}

bool DealPanel::IsJewelryKind(int categoryId) {
  return categoryId >= kJewelryKindFirst && categoryId <= kJewelryKindLast;
}

bool DealPanel::JewelryOpen() {
  return DealManager::IsJewelryOpen();
}

bool DealPanel::JewelryFinished() {
  return hub::Bag().IsJewelryFinish();
}

bool DealPanel::AtFirst(DealFirstMenu branch) const {
  return mFirstMenuIndex == static_cast<int>(branch);
}

bool DealPanel::AtMyDeal(DealMyDealMenu entry) const {
  // The second index means a my-deal entry only under the MyDeal branch; under other branches the
  // same number is a category, a kind or a sale, so the branch is tested first.
  return AtFirst(First::MyDeal) && mSecondMenuIndex == static_cast<int>(entry);
}

bool DealPanel::AuctionKind(DealDropTypeMenu& kind) const {
  // The second index is a position in the list enterSecondMenu built, not an enum value. With no
  // such position the answer is false and the caller's kind stays as it was.
  if (mSecondMenuIndex < 0 || mSecondMenuIndex >= static_cast<int>(mAuctionMenuList.size()))
    return false;
  kind = mAuctionMenuList[static_cast<std::size_t>(mSecondMenuIndex)];
  return true;
}

bool DealPanel::SellKind(DealDropTypeMenu& kind) const {
  if (mThirdMenuIndex < 0 || mThirdMenuIndex >= static_cast<int>(mMySellMenuList.size()))
    return false;
  kind = mMySellMenuList[static_cast<std::size_t>(mThirdMenuIndex)];
  return true;
}

bool DealPanel::MyAuctionKind(DealMyAuctionMenu& kind) const {
  // Positions and enum values differ here: position 2 holds ItemAuction, whose value is 4. The
  // index must therefore go through the list and never be cast to the enum.
  if (mThirdMenuIndex < 0 || mThirdMenuIndex >= static_cast<int>(mMyAuctionMenuList.size()))
    return false;
  kind = mMyAuctionMenuList[static_cast<std::size_t>(mThirdMenuIndex)];
  return true;
}

DealPanel::DealPtr DealPanel::SaleAt(int k) const {
  // The page can be replaced while a deeper level still holds an old index, so an index past its
  // end gives null instead of reading outside the list.
  if (k < 0 || k >= static_cast<int>(mCurrentPageDealList.size())) return nullptr;
  return mCurrentPageDealList[static_cast<std::size_t>(k)];
}

const DealPanel::DealGood* DealPanel::GoodAt(int k) const {
  // The pointer leads into the page list itself and is good only until that list is assigned or
  // changed; use it at once and do not keep it.
  if (k < 0 || k >= static_cast<int>(mCurrentCanDealPageList.size())) return nullptr;
  return &mCurrentCanDealPageList[static_cast<std::size_t>(k)];
}

std::vector<int> DealPanel::DealCfgIdsOf(int categoryId) const {
  const auto& index = Mgr().dealCategoryId2DealCfgId();
  const auto it = index.find(categoryId);
  // An unknown category gives an empty list, which also covers the 0 that PathLast answers for an
  // empty path when no goods are filed under 0.
  return it != index.end() ? it->second : std::vector<int>{};
}

int DealPanel::PathLast() const {
  return mNotAuctionCategoryList.empty() ? 0 : mNotAuctionCategoryList.back();
}

// Element k may replace an existing step or follow the last one, so k must not exceed the path's
// length; a larger k would land at the end instead. With the path {3, 31, 312}, SetPath(1, 32)
// leaves {3, 32}, and SetPath(2, 321) then gives {3, 32, 321}.
void DealPanel::SetPath(std::size_t k, int categoryId) {
  // The deeper choices were made under the old element: they go with it (a path left from an
  // earlier visit would otherwise name the goods of another category).
  if (mNotAuctionCategoryList.size() > k + 1) mNotAuctionCategoryList.resize(k + 1);
  if (mNotAuctionCategoryList.size() > k)
    mNotAuctionCategoryList[k] = categoryId;
  else
    mNotAuctionCategoryList.push_back(categoryId);
}

// --- Entries ----------------------------------------------------------------------------------

void DealPanel::AddEntry(int textId) {
  AddEntry(G(textId), T(textId));
}

void DealPanel::AddEntry(const std::string& shown, const std::string& spoken) {
  // The two lists grow as a pair: position k of one belongs to position k of the other. Adding to
  // only one would make every later entry speak another entry's text.
  mListMenuTxt.push_back(shown);
  mListMenuTTS.push_back(spoken);
}

void DealPanel::AddBuyEntry(const DealPtr& sale) {
  // An own sale gets no buy entry, so the information entry then stands alone on its level.
  if (sale == nullptr || IsOwnSale(*sale)) return;
  // The whole price is compared, not the unit price: a stack of 5 items at 40 diamonds costs 200.
  // With 150 held, the shortage line is added to the spoken text, but the entry itself is still
  // offered.
  const std::int64_t price = DealManager::GetDealPrice(*sale, false);
  const std::int64_t held = hub::Role().GoldLeaf();
  const std::string diamond = T(TTS_DIAMOND);
  std::string spoken = T(TTS_MENU_BUY) + "," + T(TTS_TOTAL_PRICE) + Utils::GetNumberTTSText(price) +
                       diamond + "," +
                       Utils::GetTTSText(TTS_HAVE, {Utils::GetNumberTTSText(held) + diamond});
  if (held < price) spoken += "," + Utils::GetTTSText(TTS_TIP_NOT_MONEY, {diamond});
  AddEntry(G(TTS_MENU_BUY), spoken);
}

void DealPanel::ClearEntries() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
}

void DealPanel::AddCategoryEntry(int categoryId) {
  const cfg::DealCategoryCfg* row = cfg::DealCategoryCfg::Get(categoryId);
  // A category without a row is logged and gets no entry. Callers walk a list of ids, and its
  // positions agree with the entries only while each id has its row.
  if (row == nullptr) {
    engine::Log::Error("[DealPanel] category " + std::to_string(categoryId) +
                       " has no cfg::DealCategoryCfg row");
    return;
  }
  AddEntry(row->name, Utils::GetTTSText(row->name, row->namePinYin));
}

// The information entry is added ahead of the action, so it takes position 0 and the action
// position 1. For jewelry with jewelryGetsEntry false nothing is added, and the action moves up to
// position 0.
void DealPanel::AddInfoEntry(DealDropTypeMenu kind, bool jewelryGetsEntry) {
  switch (kind) {
    case Kind::KongfuSoul:
    case Kind::RoomDesign:
      AddEntry(TTS_MENU_PROPERTY_INFO);
      break;
    case Kind::RoomDeco:
    case Kind::Item:
      AddEntry(TTS_MENU_ITEM_DETAIL_INFO);
      break;
    case Kind::Jewelry:
      if (jewelryGetsEntry) AddEntry(TTS_MENU_PROPERTY_INFO);
      break;
  }
}

// Called before BeginLevel, so the stage, the indices and the entries are still those of the level
// the player is on.
bool DealPanel::StayOnLevel(const char* where) {
  // The sale or good chosen is no longer on the page (the list changed under the player): the
  // level stays and its entry is said again.
  engine::Log::Error(std::string("[DealPanel.") + where +
                     "] the chosen entry is no longer on the page; the level stays");
  tips();
  return true;
}

// The argument is the level about to be entered, and the index tested is that of the level where
// the sale or good was picked. An auction sale is picked on level 3, so levels 4 and 5 both test
// the third index.
bool DealPanel::MissingChosen(DealMenu level) const {
  const bool fixedPrice = AtFirst(First::NotAuction);
  const auto noSale = [this](int k) { return SaleAt(k) == nullptr; };
  const auto noGood = [this](int k) { return GoodAt(k) == nullptr; };
  switch (level) {
    case Level::ThirdMenu:
      return AtFirst(First::SkyWelfare) && noSale(mSecondMenuIndex);
    case Level::FourthMenu:
      return (AtFirst(First::Auction) || AtMyDeal(MyDeal::MySellList)) && noSale(mThirdMenuIndex);
    case Level::FifthMenu:
      if (AtFirst(First::Auction) || AtMyDeal(MyDeal::MySellList)) return noSale(mThirdMenuIndex);
      if (AtMyDeal(MyDeal::MyAuction)) return noSale(mFourthMenuIndex);
      if (AtMyDeal(MyDeal::Sell)) return noGood(mFourthMenuIndex);
      // Fixed-price sales are listed on level 4, 5 or 6, depending on how deep the category goes.
      // The Select stage comes one level below the list and the Info stage two: a list on level 4
      // is tested by its fourth index at Select on level 5 and again at Info on level 6.
      return fixedPrice && currentStage == Stage::Select && noSale(mFourthMenuIndex);
    case Level::SixthMenu:
      if (AtMyDeal(MyDeal::MyAuction)) return noSale(mFourthMenuIndex);
      if (AtMyDeal(MyDeal::Sell)) return noGood(mFourthMenuIndex);
      if (fixedPrice && currentStage == Stage::Info) return noSale(mFourthMenuIndex);
      return fixedPrice && currentStage == Stage::Select && noSale(mFifthMenuIndex);
    case Level::SeventhMenu:
      if (fixedPrice && currentStage == Stage::Info) return noSale(mFifthMenuIndex);
      return fixedPrice && currentStage == Stage::Select && noSale(mSixthMenuIndex);
    case Level::EighthMenu:
      return fixedPrice && currentStage == Stage::Info && noSale(mSixthMenuIndex);
    default:
      return false;
  }
}

void DealPanel::AddProperties(const DealPtr& sale) {
  if (sale == nullptr) return;
  // The sale's kind decides which of its goods is read, because the record carries all of them.
  // Items, decorations and jewelry add nothing, so their entries stay as BeginLevel emptied them.
  if (sale->dropType == cfg::DropType::RoomDesign)
    getRoomDesignProperty(sale->roomDesign);
  else if (sale->dropType == cfg::DropType::KongfuSoul)
    getKongfuSoulProperty(sale->kongfuSoul.fixedSoul, sale->kongfuSoul.randomSoul);
}

// --- Life cycle -------------------------------------------------------------------------------

void DealPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  txt_info = Owner().Find("info/info/txt_info");
  txt_tip = Owner().Find("info/txt_tip");
  SetTipLabel(txt_tip);
  // A missing label is logged and creation goes on, so either pointer can be null afterwards.
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[DealPanel.OnCreated] the layout lacks info/info/txt_info or info/txt_tip");
  ViewManager::GetInstance().addView(this);
}

void DealPanel::onInit() {
  InitMenuAndList();
  // Top-level categories (menu 1) -> their sub-categories -> theirs; a sub-category id that is
  // not a number is left out (cfg::DealCategoryCfg::ChildIds) and the broken row logged.
  const auto children = [](const cfg::DealCategoryCfg& row) {
    std::vector<int> ids = cfg::DealCategoryCfg::ChildIds(row);
    // The number of parts is the commas plus one: "12,13,14" has two commas and must give three
    // ids. Fewer ids mean that a part was not a number. A leaf must give none.
    const auto parts = static_cast<std::size_t>(
        cfg::DealCategoryCfg::IsLeaf(row)
            ? 0
            : std::count(row.nextMenu.begin(), row.nextMenu.end(), ',') + 1);
    if (ids.size() != parts)
      engine::Log::Error("[DealPanel.onInit] category " + std::to_string(row.id) +
                         " names sub-categories that are not numbers: \"" + row.nextMenu + "\"");
    return ids;
  };
  // Emptied first, so building the tree again cannot keep categories from the previous build.
  category.clear();
  for (const cfg::DealCategoryCfg* top : cfg::DealCategoryCfg::TopLevel()) {
    auto& seconds = category[top->id];
    // Indexing alone creates the second-level key with an empty child list. The map puts these ids
    // in ascending order and merges duplicates, while the third-level lists below keep the order
    // of their row.
    for (int second : children(*top)) seconds[second];
    for (auto& [second, thirds] : seconds) {
      const cfg::DealCategoryCfg* row = cfg::DealCategoryCfg::Get(second);
      if (row == nullptr) {
        engine::Log::Error("[DealPanel.onInit] category " + std::to_string(second) +
                           " has no cfg::DealCategoryCfg row");
        // The id stays in the tree without children; AddCategoryEntry logs it again and skips it
        // when its level is shown.
        continue;
      }
      thirds = children(*row);
    }
  }
}

// Everything is joined anew on each show, because the base leaves it all on hide. The joins come
// before initialize(), so the first level opens with its handlers in place.
void DealPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(DealEvents::OnGetAuctionDealList, [this] { OnGetAuctionDealList(); });
  Join(DealEvents::OnGetNotAuctionDealList, [this] { OnGetNotAuctionDealList(); });
  // The number dialog ends in one of two events, a number or a cancel, and the price dialog below
  // does the same. Both ends must be joined, or one way of closing it would go unanswered.
  Join(DealEvents::OnInputDiamondNumberEnd, [this](int n) { OnInputDiamondNumberEnd(n); });
  Join(DealEvents::OnCancelInputDiamondNumber, [this] { OnCancelInputDiamondNumber(); });
  Join(DealEvents::OnGetMyAuctionDeal, [this] { OnGetMyAuctionDeal(); });
  Join(DealEvents::OnGetMySellDeal, [this] { OnGetMySellDeal(); });
  Join(DealEvents::OnGetMyDealRecord, [this] { OnGetMyDealRecord(); });
  Join(DealEvents::OnAuction, [this](int result) { OnAuction(result); });
  Join(DealEvents::OnCancelAuction, [this](int result) { OnCancelAuction(result); });
  Join(DealEvents::OnOutawayer, [this](int result) { OnOutawayer(result); });
  Join(DealEvents::OnInputDealPriceEnd, [this](int price) { OnInputDealPriceEnd(price); });
  Join(DealEvents::OnCancelInputDealPrice, [this] { OnCancelInputDealPrice(); });
  Join(DealEvents::OnPutaway, [this](int result) { OnPutaway(result); });
  Join(DealEvents::OnBuyDealer,
       [this](int result, const drop::msg::DropInfo& dropInfo) { OnBuyDealer(result, dropInfo); });
  Join(DealEvents::OnGetSkyWelfareDealList, [this] { OnGetSkyWelfareDealList(); });
  Join(DealEvents::OnGetMyAuctionSkyWelfareDeal, [this] { OnGetMyAuctionSkyWelfareDeal(); });
  Join(DealEvents::OnConversionGold,
       [this](int result, int goldNumber) { OnConversionGold(result, goldNumber); });
  HoldRoleControl();
  HideBoth();
  // Double taps are off while the labels are reset; initialize() turns them on again just before
  // the first level is built.
  mCanDouble = false;
  resetLabel();
  initialize();
}

void DealPanel::onHide(ui::ViewType) {
  // The base leaves every list joined on show and gives the role's control back after this.
  // A dialog still open on the host answers nobody once the panel is gone.
  mDiamondDialogOpen = false;
  mPriceDialogOpen = false;
}

// --- Level 1 ----------------------------------------------------------------------------------

void DealPanel::initialize() {
  // Cleared before the first level speaks, because a confirmation left from an earlier visit would
  // make RepeatTip say its old prompt.
  mTwoConfirm = false;
  mCanDouble = true;
  onBackFirstMenu();
}

void DealPanel::onBackFirstMenu() {
  menuStage = Level::FirstMenu;
  mCurrentPage = 0;
  mFirstMenuIndex = 0;
  ClearEntries();
  // The order is part of the logic: AtFirst compares the chosen position with DealFirstMenu, so an
  // entry moved or inserted here needs the same change in that enum.
  for (int id : {TTS_MENU_AUCTION, TTS_MENU_NOT_AUCTION, TTS_MENU_SKY_WELFARE, TTS_MENU_MY_DEAL,
                 TTS_MENU_GET_GOLDLEAF, TTS_MENU_CONVERSION, TTS_DEAL_FUNCTION_EXPLAIN})
    AddEntry(id);
  ShowGrid();
  fill();
  tips();
}

// --- Levels 2 to 8 ----------------------------------------------------------------------------

void DealPanel::BeginLevel(DealMenu level) {
  // Only this level's index returns to 0. The shallower ones stay, since they are how a deeper
  // level finds the chosen branch, kind and sale. Whatever a caller needs from this level's old
  // index or entries must be read before this call.
  menuStage = level;
  IndexOf(level) = 0;
  ClearEntries();
}

void DealPanel::enterSecondMenu(bool enterFirstPage) {
  BeginLevel(Level::SecondMenu);
  const bool jewelry = JewelryOpen();
  if (AtFirst(First::Auction)) {
    // Each kind is listed at the same position as its entry, and AuctionKind later turns the
    // second index back into a kind. Jewelry comes last, so leaving it out moves no other
    // position.
    mAuctionMenuList = {Kind::KongfuSoul, Kind::Item};
    AddEntry(TTS_MENU_KONGFUSOUL_AUCTION);
    AddEntry(TTS_MENU_ITEM_AUCTION);
    if (jewelry) {
      mAuctionMenuList.push_back(Kind::Jewelry);
      AddEntry(TTS_MENU_JEWELRY_AUCTION);
    }
    ShowGrid();
  } else if (AtFirst(First::NotAuction)) {
    mCurrentNotAuctionCategoryList.clear();
    for (const auto& [top, seconds] : category) mCurrentNotAuctionCategoryList.push_back(top);
    // Under this branch the entries are categories, yet deeper levels still ask AuctionKind with
    // the second index. The order of kinds must therefore match the top categories, which the map
    // gives in ascending id order.
    mAuctionMenuList = {Kind::KongfuSoul, Kind::Item, Kind::RoomDesign};
    if (jewelry) mAuctionMenuList.push_back(Kind::Jewelry);
    ShowGrid();
    // Starts the path at the first entry and drops any deeper steps of an earlier visit, so path
    // and index both name the first category before the player moves.
    if (!mCurrentNotAuctionCategoryList.empty()) SetPath(0, mCurrentNotAuctionCategoryList.front());
    // A closed jewelry category gets no entry but keeps its place in the id list, so the positions
    // of list and grid agree for the categories ahead of it.
    for (int id : mCurrentNotAuctionCategoryList)
      if (id != kJewelryCategory || jewelry) AddCategoryEntry(id);
  } else if (AtFirst(First::SkyWelfare)) {
    mFirstTime2 = true;
    // With enterFirstPage false, the page number and its sales stay as they are and only the
    // entries are built again. The other list levels treat the flag the same way.
    if (enterFirstPage) {
      mCurrentPage = 0;
      mCurrentPageDealList = getSomePageDeal(0, Mgr().GetSkyWelfareList());
    }
    getInDealInfo(DealStage::Auction);
    ShowBar();
  } else if (AtFirst(First::MyDeal)) {
    // As on level 1, the position is compared with an enum, here DealMyDealMenu through AtMyDeal,
    // so the order must stay in step with it.
    for (int id : {TTS_MENU_MY_AUCTION, TTS_MENU_SELL, TTS_MENU_MY_SELL, TTS_MENU_MY_RECORD})
      AddEntry(id);
    ShowGrid();
  }
  fill();
  tips();
}

void DealPanel::ListSecondLevelCategories() {
  mCurrentNotAuctionCategoryList.clear();
  const int top = mNotAuctionCategoryList.empty() ? 0 : mNotAuctionCategoryList.front();
  const auto it = category.find(top);
  if (it != category.end())
    for (const auto& [second, thirds] : it->second)
      mCurrentNotAuctionCategoryList.push_back(second);
  // Sets the second step to the first entry and cuts off a third one, so PathLast names a category
  // of this level.
  if (!mCurrentNotAuctionCategoryList.empty()) SetPath(1, mCurrentNotAuctionCategoryList.front());
  // Until the bag reports the jewelry as finished, two jewelry kinds get no entry. Their ids stay
  // in the list, so its positions agree with the entries for the ids ahead of them.
  const bool finished = JewelryFinished();
  for (int id : mCurrentNotAuctionCategoryList)
    if (finished || (id != kJewelryFinishedKindFirst && id != kJewelryKindLast))
      AddCategoryEntry(id);
}

void DealPanel::enterThirdMenu(bool enterFirstPage) {
  if (MissingChosen(Level::ThirdMenu)) {
    StayOnLevel("enterThirdMenu");
    return;
  }
  // The kinds read before this level changes the list (a Final stage coming back to them).
  const int chosen = mSecondMenuIndex;
  const bool wasJewelryKinds =
      chosen >= 0 && chosen < static_cast<int>(mCurrentNotAuctionCategoryList.size()) &&
      IsJewelryKind(mCurrentNotAuctionCategoryList[static_cast<std::size_t>(chosen)]);
  BeginLevel(Level::ThirdMenu);
  if (AtFirst(First::Auction)) {
    mFirstTime2 = true;
    if (enterFirstPage) {
      mCurrentPage = 0;
      mCurrentPageDealList = getSomePageDeal(0, Mgr().GetCurrentDealList());
    }
    getInDealInfo(DealStage::Auction);
    ShowBar();
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == Stage::Menu) {
      ListSecondLevelCategories();
      if (chosen >= 0 && chosen < static_cast<int>(mCurrentNotAuctionCategoryList.size()) &&
          IsJewelryKind(mCurrentNotAuctionCategoryList[static_cast<std::size_t>(chosen)]))
        currentStage = Stage::Final;
    } else if (currentStage == Stage::Final) {
      // The Final stage shows the goods of the path's last category, except when the kinds of
      // jewelry were on the level: then those kinds are listed again.
      if (wasJewelryKinds)
        ListSecondLevelCategories();
      else
        GetFinallyMenu();
      ShowGrid();
    }
  } else if (AtFirst(First::SkyWelfare)) {
    const DealPtr sale = SaleAt(mSecondMenuIndex);
    // The shared record tells which of the two actions applies, so the level has a single entry:
    // cancel for a joined sale, join for any other.
    if (sale != nullptr)
      AddEntry(IsJoined(*sale) ? TTS_MENU_CANCEL_AUCTION : TTS_MENU_JION_AUCTION);
    ShowGrid();
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    // Kept beside the entries because DealMyAuctionMenu's values are not positions: the third
    // entry is ItemAuction with value 4, and the fourth, when jewelry is open, is JewelryAuction
    // with value 5.
    mMyAuctionMenuList = {DealMyAuctionMenu::SkyWelfareAuction,
                          DealMyAuctionMenu::KongfuSoulAuction, DealMyAuctionMenu::ItemAuction};
    for (int id : {TTS_MENU_SKYWELFARE_AUCTION, TTS_MENU_KONGFUSOUL_AUCTION, TTS_MENU_ITEM_AUCTION})
      AddEntry(id);
    if (JewelryOpen()) {
      mMyAuctionMenuList.push_back(DealMyAuctionMenu::JewelryAuction);
      AddEntry(TTS_MENU_JEWELRY_AUCTION);
    }
    ShowGrid();
  } else if (AtMyDeal(MyDeal::Sell)) {
    // SellKind reads this list with the third index, so kinds and entries must be added in the
    // same order.
    mMySellMenuList = {Kind::KongfuSoul, Kind::Item};
    AddEntry(TTS_MENU_KONGFUSOUL);
    AddEntry(TTS_MENU_ITEM);
    if (JewelryOpen()) {
      mMySellMenuList.push_back(Kind::Jewelry);
      AddEntry(TTS_MENU_JEWELRY);
    }
    ShowGrid();
  } else if (AtMyDeal(MyDeal::MySellList)) {
    mFirstTime2 = true;
    if (enterFirstPage) {
      mCurrentPage = 0;
      mCurrentPageDealList = getSomePageDeal(0, Mgr().GetMySellDealList());
    }
    getInDealInfo(DealStage::Sell);
    ShowBar();
  } else if (AtMyDeal(MyDeal::Record)) {
    mFirstTime2 = true;
    if (enterFirstPage) {
      // Trade records have a page list of their own. The page of sales is left alone, so SaleAt
      // must not be used for this level's choice.
      mCurrentPage = 0;
      mCurrentPageRecordList = getSomePageRecord(0, Mgr().GetMyDealRecordList());
    }
    getDealRecordInfo();
    ShowBar();
  }
  fill();
  tips();
}

void DealPanel::enterFourthMenu(bool enterFirstPage) {
  if (MissingChosen(Level::FourthMenu)) {
    StayOnLevel("enterFourthMenu");
    return;
  }
  BeginLevel(Level::FourthMenu);
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (AtFirst(First::Auction)) {
    const DealPtr sale = SaleAt(mThirdMenuIndex);
    if (sale != nullptr && AuctionKind(kind)) {
      AddInfoEntry(kind, true);
      // The seller cannot join the auction of an own sale, so that sale offers only its
      // information entry.
      if (!IsOwnSale(*sale))
        AddEntry(IsJoined(*sale) ? TTS_MENU_CANCEL_AUCTION : TTS_MENU_JION_AUCTION);
    }
    ShowGrid();
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == Stage::Menu) {
      mCurrentNotAuctionCategoryList.clear();
      const int top = mNotAuctionCategoryList.size() > 0 ? mNotAuctionCategoryList[0] : 0;
      const int second = mNotAuctionCategoryList.size() > 1 ? mNotAuctionCategoryList[1] : 0;
      const auto t = category.find(top);
      if (t != category.end()) {
        const auto s = t->second.find(second);
        if (s != t->second.end()) mCurrentNotAuctionCategoryList = s->second;
      }
      // The ids were stored in the order of their table row; sorting gives them the ascending
      // order of the two levels above. The list is a copy, so the category tree keeps its own
      // order.
      std::sort(mCurrentNotAuctionCategoryList.begin(), mCurrentNotAuctionCategoryList.end());
      // Must follow the sort: the path has to name the entry at position 0, which is where
      // BeginLevel put the index.
      if (!mCurrentNotAuctionCategoryList.empty())
        SetPath(2, mCurrentNotAuctionCategoryList.front());
      for (int id : mCurrentNotAuctionCategoryList) AddCategoryEntry(id);
      mFirstTime2 = true;
      mCurrentPage = 0;
      ShowBar();
    } else if (currentStage == Stage::Final) {
      GetFinallyMenu();
      ShowGrid();
    } else if (currentStage == Stage::Server) {
      mFirstTime2 = true;
      if (enterFirstPage) {
        mCurrentPage = 0;
        // The request asks the server for one page of fixed-price sales, so the list last received
        // is taken whole, where the player's own lists are cut by getSomePageDeal.
        mCurrentPageDealList = Mgr().GetCurrentDealList();
      }
      getInDealInfo(DealStage::NotAuction);
      ShowBar();
    }
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    DealMyAuctionMenu auctionKind = DealMyAuctionMenu::SkyWelfareAuction;
    mFirstTime2 = true;
    if (enterFirstPage) {
      mCurrentPage = 0;
      // Emptied before the kind is looked up, so an index without a kind shows an empty page and
      // not the sales of the previous kind.
      mCurrentPageDealList.clear();
      if (MyAuctionKind(auctionKind))
        mCurrentPageDealList = getSomePageDeal(0, Mgr().GetMyAuctionDealList(auctionKind));
    }
    getInDealInfo(DealStage::Auction);
    ShowBar();
  } else if (AtMyDeal(MyDeal::Sell)) {
    mFirstTime2 = true;
    if (enterFirstPage) {
      mCurrentPage = 0;
      // mCanDealList is taken as it stands, so it must already hold the goods of the chosen kind
      // when this level is entered.
      mCurrentCanDealPageList = getCanDealSomePage(0, mCanDealList);
    }
    getInBagSomeDropTypeInfo();
    ShowBar();
  } else if (AtMyDeal(MyDeal::MySellList)) {
    const DealPtr sale = SaleAt(mThirdMenuIndex);
    if (sale != nullptr) {
      // Only souls and items get an information entry here. For any other kind the cancel entry
      // stands alone, at position 0 instead of 1.
      if (sale->dropType == cfg::DropType::KongfuSoul)
        AddEntry(TTS_MENU_PROPERTY_INFO);
      else if (sale->dropType == cfg::DropType::Item)
        AddEntry(TTS_MENU_ITEM_DETAIL_INFO);
      AddEntry(TTS_MENU_CANCEL_SELL);
    }
    ShowGrid();
  }
  fill();
  tips();
}

void DealPanel::enterFifthMenu(bool enterFirstPage) {
  if (MissingChosen(Level::FifthMenu)) {
    StayOnLevel("enterFifthMenu");
    return;
  }
  BeginLevel(Level::FifthMenu);
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (AtFirst(First::Auction)) {
    // The sale was picked two levels up, on level 3, and level 4 only chose what to do with it, so
    // the third index still names it.
    AddProperties(SaleAt(mThirdMenuIndex));
    ShowBar();
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == Stage::Select) {
      const DealPtr sale = SaleAt(mFourthMenuIndex);
      if (sale != nullptr && AuctionKind(kind)) {
        AddInfoEntry(kind, true);
        AddBuyEntry(sale);
      }
      ShowGrid();
    } else if (currentStage == Stage::Server) {
      mFirstTime2 = true;
      if (enterFirstPage) {
        mCurrentPage = 0;
        mCurrentPageDealList = Mgr().GetCurrentDealList();
      }
      getInDealInfo(DealStage::NotAuction);
      ShowBar();
    } else if (currentStage == Stage::Final) {
      GetFinallyMenu();
      mCurrentPage = 0;
      ShowBar();
    }
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    DealMyAuctionMenu auctionKind = DealMyAuctionMenu::SkyWelfareAuction;
    if (MyAuctionKind(auctionKind)) {
      // Joined welfare sales and jewelry match neither test, so cancelling is their only entry and
      // stands at position 0.
      if (auctionKind == DealMyAuctionMenu::KongfuSoulAuction ||
          auctionKind == DealMyAuctionMenu::RoomDesignAuction)
        AddEntry(TTS_MENU_PROPERTY_INFO);
      else if (auctionKind == DealMyAuctionMenu::RoomDecoAuction ||
               auctionKind == DealMyAuctionMenu::ItemAuction)
        AddEntry(TTS_MENU_ITEM_DETAIL_INFO);
      AddEntry(TTS_MENU_CANCEL_AUCTION);
    }
    ShowGrid();
  } else if (AtMyDeal(MyDeal::Sell)) {
    if (SellKind(kind)) {
      AddInfoEntry(kind, false);
      // Looks up the good's table row while the third and fourth indices still name its kind and
      // its place on the page; BeginLevel has reset only the fifth.
      FindSellDealCfgId();
      AddEntry(TTS_MENU_SELL);
    }
    ShowGrid();
  } else if (AtMyDeal(MyDeal::MySellList)) {
    AddProperties(SaleAt(mThirdMenuIndex));
    ShowBar();
  }
  fill();
  tips();
}

void DealPanel::enterSixthMenu(bool enterFirstPage) {
  if (MissingChosen(Level::SixthMenu)) {
    StayOnLevel("enterSixthMenu");
    return;
  }
  BeginLevel(Level::SixthMenu);
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (AtFirst(First::NotAuction)) {
    if (currentStage == Stage::Info) {
      // At this stage the sale list was on level 4, while in the Select branch below it was on
      // level 5. That is why the two branches read different indices on the same level.
      AddProperties(SaleAt(mFourthMenuIndex));
      ShowBar();
    } else if (currentStage == Stage::Select) {
      const DealPtr sale = SaleAt(mFifthMenuIndex);
      if (sale != nullptr && AuctionKind(kind)) {
        AddInfoEntry(kind, true);
        AddBuyEntry(sale);
      }
      ShowGrid();
    } else if (currentStage == Stage::Server) {
      mFirstTime2 = true;
      if (enterFirstPage) {
        mCurrentPage = 0;
        mCurrentPageDealList = Mgr().GetCurrentDealList();
      }
      getInDealInfo(DealStage::NotAuction);
      ShowBar();
    }
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    AddProperties(SaleAt(mFourthMenuIndex));
    ShowBar();
  } else if (AtMyDeal(MyDeal::Sell)) {
    const DealGood* good = GoodAt(mFourthMenuIndex);
    if (SellKind(kind) && good != nullptr) {
      switch (kind) {
        case Kind::KongfuSoul:
          // get_if gives null when the good holds another type, so a good that does not fit the
          // chosen kind adds no properties instead of throwing.
          if (const auto* soul = std::get_if<KongfuSoul>(good))
            getKongfuSoulProperty(soul->fixedSoul, soul->randomSoul);
          ShowBar();
          break;
        case Kind::RoomDesign:
          if (const auto* design = std::get_if<RoomDesignInfo>(good))
            getRoomDesignProperty(*design);
          else
            getRoomDesignProperty(RoomDesignInfo{});
          ShowBar();
          break;
        case Kind::Jewelry:
          ShowBar();
          break;
        case Kind::RoomDeco:
        case Kind::Item:
          // The number stage: neither widget shows, the number stands on the information line.
          sellNumber = 1;
          SetLabelText(txt_info, G(TTS_TIP_CURRNET_SELL_NUMBER) + ":" + std::to_string(sellNumber));
          if (m_menus != nullptr) m_menus->SetActive(false);
          break;
      }
    }
  }
  fill();
  tips();
}

// There is no first-page flag, because the deepest list of sales is on level 6; this level only
// acts on a sale or shows its properties.
void DealPanel::enterSeventhMenu() {
  if (MissingChosen(Level::SeventhMenu)) {
    StayOnLevel("enterSeventhMenu");
    return;
  }
  BeginLevel(Level::SeventhMenu);
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (AtFirst(First::NotAuction)) {
    if (currentStage == Stage::Info) {
      AddProperties(SaleAt(mFifthMenuIndex));
      ShowBar();
    } else if (currentStage == Stage::Select) {
      const DealPtr sale = SaleAt(mSixthMenuIndex);
      if (sale != nullptr && AuctionKind(kind)) {
        // With false, jewelry has no information entry here, so its buy entry stands at position
        // 0.
        AddInfoEntry(kind, false);
        AddBuyEntry(sale);
      }
      ShowGrid();
    }
  }
  fill();
  tips();
}

void DealPanel::enterEighthMenu() {
  if (MissingChosen(Level::EighthMenu)) {
    StayOnLevel("enterEighthMenu");
    return;
  }
  BeginLevel(Level::EighthMenu);
  // Only a sale picked on level 6 leads this deep: its actions are on level 7 and its properties
  // here.
  if (AtFirst(First::NotAuction) && currentStage == Stage::Info) {
    AddProperties(SaleAt(mSixthMenuIndex));
    ShowBar();
  }
  fill();
  tips();
}

// --- Goods of a category and the sell lookup --------------------------------------------------

void DealPanel::GetFinallyMenu() {
  // Clears the entries itself, so the result is the same whether or not BeginLevel ran just
  // before.
  ClearEntries();
  for (int id : DealCfgIdsOf(PathLast())) {
    const cfg::DealCfg* row = cfg::DealCfg::Get(id);
    if (row == nullptr) {
      engine::Log::Error("[DealPanel.GetFinallyMenu] no cfg::DealCfg row " + std::to_string(id));
      continue;
    }
    switch (row->dealType) {
      case cfg::DropType::Item:
      case cfg::DropType::RoomDesign:
      // Room designs and decorations take their name from the item table, as items do, while souls
      // and jewelry have tables of their own. A good missing from its table gets no entry.
      case cfg::DropType::RoomDeco:
        if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->cfgId))
          AddEntry(item->name, Utils::GetTTSText(item->name, item->namePinyin));
        break;
      case cfg::DropType::KongfuSoul:
        if (const cfg::KongfuSoulCfg* soul = cfg::KongfuSoulCfg::Get(row->cfgId))
          AddEntry(soul->name, Utils::GetTTSText(soul->name, soul->pinyin));
        break;
      case cfg::DropType::Jewelry:
        if (const cfg::JewelryCfg* jewelry = cfg::JewelryCfg::Get(row->cfgId))
          AddEntry(jewelry->name, Utils::GetTTSText(jewelry->name, jewelry->pinyin));
        break;
      default:
        break;
    }
  }
}

void DealPanel::FindSellDealCfgId() {
  DealDropTypeMenu kind = Kind::KongfuSoul;
  const DealGood* good = GoodAt(mFourthMenuIndex);
  if (good == nullptr || !SellKind(kind)) return;
  int cfgId = 0;
  // The variant's type tells where the config id lies; a plain int is the config id itself.
  if (const auto* soul = std::get_if<KongfuSoul>(good))
    cfgId = soul->kongfuSoulCfgId;
  else if (const auto* id = std::get_if<int>(good))
    cfgId = *id;
  else if (const auto* design = std::get_if<RoomDesignInfo>(good))
    cfgId = design->roomDesignCfgId;
  else if (const auto* jewelry = std::get_if<JewelryInfo>(good))
    cfgId = jewelry->jewelryCfgId;
  // Kind and config id are searched together, because the id means something only within its
  // kind's table. An item good holding 1203 is looked up as kind 0 with id 1203.
  if (const cfg::DealCfg* row = cfg::DealCfg::Find(DropTypeOf(kind), cfgId))
    wantToSellDealCfgId = row->id;
}

// --- The idle repeat --------------------------------------------------------------------------

void DealPanel::RepeatTip() {
  // A confirmation waits: its prompt again (the diamonds at the conversion entry; a price at
  // the sell entry of level 5 or at the number stage of level 6, whatever the kind).
  if (mTwoConfirm) {
    if (menuStage == Level::FirstMenu && AtFirst(First::Conversion)) {
      SpeakTip(updateDiamondString);
      return;
    }
    if ((menuStage == Level::FifthMenu || menuStage == Level::SixthMenu) &&
        AtMyDeal(MyDeal::Sell)) {
      SpeakTip(updatePriceString);
      return;
    }
  }
  // Raised again before tips(), as the levels that list sales, goods or records do on entry, so
  // the repeat starts from the same state. A list of properties keeps the flag as it is.
  if (ListShown() && !isPropertyInfo) mFirstTime2 = true;
  tips();
}

// --- The lock and the announcements -----------------------------------------------------------

void DealPanel::Lock() {
  // Hides the grid and stops double taps together; GridBack undoes both, so a path that locks must
  // reach it or build a level that shows its widget and allows double taps again.
  if (m_menus != nullptr) m_menus->SetActive(false);
  mCanDouble = false;
}

void DealPanel::GridBack() {
  // Brings back only the grid. A level that shows the list has to restore that widget itself.
  if (m_menus != nullptr) m_menus->SetActive(true);
  mCanDouble = true;
}

bool DealPanel::Sent(bool sent) {
  if (sent) return true;
  // A refused request brings no reply, so the grid and double taps are given back here, through
  // the callback passed with the notice. When the request was sent, nothing is unlocked and the
  // caller goes on with true.
  NoticeThen(TTS_REQUEST_NOT_SENT, [this] { GridBack(); });
  return false;
}

}  // namespace trade
