// The trading house panel's answers to the server: the list replies that open a level or show a
// page of sales, the results of joining and leaving an auction, taking an own sale down, putting
// a good on sale, buying and converting diamonds, and the pushes of a sale leaving one of the
// player's lists while that list is on screen.
//
// A result is spoken as a tip (its shown text on txt_tip); its finish step runs once the tip has
// been spoken, also when the speech was refused, and gives the grid and the double tap back or
// moves to another level. A finish step that asks the server again keeps the lock until that
// answer arrives. A result code without a text is said as a failed request and gives the panel
// back too, so the panel never stays locked in silence.

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/trade/DealPanel.h"
#include "features/trade/ShopManager.h"
#include "hub/DealEvents.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "net/DropMsg.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Kind = DealPanel::DealDropTypeMenu;
using MyAuction = DealPanel::DealMyAuctionMenu;
using MyDeal = DealPanel::DealMyDealMenu;
using Stage = DealPanel::CategoryStage;
using R = deal::msg::DealResult;
using P = DealPanel;

// The currencies the results name (cfg::Currency).
constexpr int kSilver = 1;
constexpr int kGold = 2;

DealManager& Mgr() {
  return DealManager::Instance();
}

std::string G(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

// What an empty auction-stage page of the kind says.
int EmptyAuctionText(Kind kind) {
  switch (kind) {
    case Kind::KongfuSoul:
      return P::TTS_TIP_EMPTY_KONGFUSOUL_AUCTION;
    case Kind::RoomDeco:
      return P::TTS_TIP_EMPTY_ROOMDECO_AUCTION;
    case Kind::RoomDesign:
      return P::TTS_TIP_EMPTY_ROOMDESIGN_AUCTION;
    case Kind::Item:
      return P::TTS_TIP_EMPTY_ITEM_AUCTION;
    case Kind::Jewelry:
      return P::TTS_TIP_EMPTY_JEWELRY_AUCTION;
  }
  return 0;
}

// What an empty list of the player's joined auctions of the kind says.
int EmptyJoinedText(MyAuction kind) {
  switch (kind) {
    case MyAuction::SkyWelfareAuction:
      return P::TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION;
    case MyAuction::KongfuSoulAuction:
      return P::TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION;
    case MyAuction::RoomDecoAuction:
      return P::TTS_TIP_EMPTY_MY_ROOMDECO_AUCTION;
    case MyAuction::RoomDesignAuction:
      return P::TTS_TIP_EMPTY_MY_ROOMDESIGN_AUCTION;
    case MyAuction::ItemAuction:
      return P::TTS_TIP_EMPTY_MY_ITEM_AUCTION;
    case MyAuction::JewelryAuction:
      return P::TTS_TIP_EMPTY_MY_JEWELRY_AUCTION;
  }
  return 0;
}

// The name of a kind of good to sell.
int SellKindName(Kind kind) {
  switch (kind) {
    case Kind::KongfuSoul:
      return P::TTS_MENU_KONGFUSOUL;
    case Kind::RoomDeco:
      return P::TTS_MENU_ROOMDECO;
    case Kind::RoomDesign:
      return P::TTS_MENU_ROOMDESIGN;
    case Kind::Item:
      return P::TTS_MENU_ITEM;
    case Kind::Jewelry:
      return P::TTS_MENU_JEWELRY;
  }
  return 0;
}

// A good of the selling list is still in the bag (a room design cannot be asked: it stays).
bool StillHeld(const P::DealGood& good) {
  if (const auto* soul = std::get_if<P::KongfuSoul>(&good))
    return hub::Skills().HasKongfuSoulInBag(soul->kongfuSoulId);
  if (const auto* itemCfgId = std::get_if<int>(&good)) return hub::Bag().GetItemNum(*itemCfgId) > 0;
  if (const auto* jewelry = std::get_if<P::JewelryInfo>(&good))
    return hub::Bag().HasJewelry(jewelry->instanceId);
  return true;
}

}  // namespace

// --- Shared steps -----------------------------------------------------------------------------

void DealPanel::beforeShow() {
  SpokenPanel::beforeShow();
  // Joined with the frame's lists and left with them on hide.
  Join(DealEvents::OnOutawayed, [this](std::int64_t dealId) { OnOutawayed(dealId); });
  Join(DealEvents::OnBuyDealed, [this](std::int64_t dealId) { OnBuyDealed(dealId); });
  Join(DealEvents::OnMyAuctionDisappear,
       [this](std::int64_t dealId) { OnMyAuctionDisappear(dealId); });
  Join(DealEvents::OnSkyWelfareDisappear,
       [this](std::int64_t dealId) { OnSkyWelfareDisappear(dealId); });
  Join(DealEvents::OnMySellDisappear, [this](std::int64_t dealId) { OnMySellDisappear(dealId); });
  Join(DealEvents::OnMySkyWelfareDisappear,
       [this](std::int64_t dealId) { OnMySkyWelfareDisappear(dealId); });
}

void DealPanel::Unlock() {
  mCanDouble = true;
  if (!ListShown() && m_menus != nullptr) m_menus->SetActive(true);
}

void DealPanel::TellFailedThen(std::function<void()> then) {
  TellThen(TTS_REQUEST_FAILED, std::move(then));
}

void DealPanel::TellDiamondShortThen(std::function<void()> then) {
  TellThen(G(TTS_TIP_NOT_MONEY, {G(TTS_DIAMOND)}), T(TTS_TIP_NOT_MONEY, {T(TTS_DIAMOND)}),
           std::move(then));
}

void DealPanel::ShowServerPage(DealStage stage) {
  mFirstTime2 = true;
  mCurrentPageDealList = Mgr().GetCurrentDealList();
  ClearEntries();
  getInDealInfo(stage);
  fill();
  tips();
  mCanDouble = true;
}

void DealPanel::ListServerPageAsBars() {
  ShowBar();
  ShowServerPage(DealStage::NotAuction);
}

void DealPanel::StepPageBack() {
  // The page asked for has no sales: the page number goes back to the one still shown.
  mCurrentPage = std::max(0, mCurrentPage - 1);
  ProjectUtils::AlreadyLastPage();
  mCanDouble = true;
}

void DealPanel::ReadAuctionListAgain() {
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (!AuctionKind(kind)) {
    engine::Log::Error("[DealPanel.ReadAuctionListAgain] no kind at " +
                       std::to_string(mSecondMenuIndex));
    GridBack();
    return;
  }
  isLeftPage = true;
  Sent(Mgr().GetAuctionDealList(DropTypeOf(kind), 0));
}

void DealPanel::BackToWelfareList() {
  if (Mgr().GetSkyWelfareList().empty())
    onBackFirstMenu();
  else
    enterSecondMenu(true);
  mCanDouble = true;
}

void DealPanel::ShowJoinChange(int entry, int textId) {
  const auto at = static_cast<std::size_t>(entry);
  if (entry >= 0 && at < mListMenuTxt.size() && at < mListMenuTTS.size()) {
    mListMenuTxt[at] = G(textId);
    mListMenuTTS[at] = T(textId);
  }
  if (m_menus != nullptr) m_menus->SetActive(true);
  fill();
  tips();
  mCanDouble = true;
}

void DealPanel::AfterJoinedListChanged() {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  if (!MyAuctionKind(kind)) {
    Unlock();
    return;
  }
  if (!Mgr().GetMyAuctionDealList(kind).empty()) {
    enterFourthMenu(true);
    mCanDouble = true;
    return;
  }
  // The grid stays hidden while the tip is said, and so do the double taps: the level under the
  // tip is the action menu of the auction just left.
  TellThen(EmptyJoinedText(kind), [this] {
    enterThirdMenu(true);
    mCanDouble = true;
  });
}

void DealPanel::ListLostSale(bool empty, int emptyText, std::function<void()> listAgain,
                             std::function<void()> stepBack) {
  if (m_list != nullptr) m_list->SetActive(false);
  if (!empty) {
    listAgain();
    mCanDouble = true;
    return;
  }
  HideBoth();
  mCanDouble = false;
  TellThen(emptyText, [this, stepBack = std::move(stepBack)] {
    stepBack();
    mCanDouble = true;
  });
}

bool DealPanel::GoneFromShownPage(std::int64_t dealId) const {
  // A request on its way (or a tip before its finish step) rebuilds the level itself.
  return IsShow() && mCanDouble && currentPageContainDealId(dealId);
}

// --- List replies -----------------------------------------------------------------------------

void DealPanel::OnGetAuctionDealList() {
  const bool empty = Mgr().GetCurrentDealList().empty();
  DealDropTypeMenu kind = Kind::KongfuSoul;
  const int emptyText = AuctionKind(kind) ? EmptyAuctionText(kind) : 0;
  switch (menuStage) {
    case Level::SecondMenu:
      if (!empty) {
        enterThirdMenu(true);
        mCanDouble = true;
      } else {
        TellThen(emptyText, [this] { GridBack(); });
      }
      return;
    case Level::ThirdMenu:
      if (!empty) {
        mThirdMenuIndex = 0;
        ShowServerPage(DealStage::Auction);
      } else if (isLeftPage) {
        enterSecondMenu(true);
        mCanDouble = true;
      } else {
        StepPageBack();
      }
      return;
    case Level::FourthMenu:
      if (!empty) {
        enterThirdMenu(true);
        mCanDouble = true;
      } else {
        TellThen(emptyText, [this] {
          enterSecondMenu(true);
          mCanDouble = true;
        });
      }
      return;
    default:
      return;
  }
}

void DealPanel::OnGetNotAuctionDealList() {
  const bool empty = Mgr().GetCurrentDealList().empty();
  const bool jewelry =
      mSecondMenuIndex >= 0 &&
      mSecondMenuIndex < static_cast<int>(mCurrentNotAuctionCategoryList.size()) &&
      IsJewelryKind(mCurrentNotAuctionCategoryList[static_cast<std::size_t>(mSecondMenuIndex)]);
  // An empty category: the tip, then `then`.
  const auto emptyCategory = [this](std::function<void()> then) {
    TellThen(TTS_TIP_EMPTY_THIS_CATEGORY, std::move(then));
  };
  // After a purchase the goods were asked again: an empty answer goes back to the goods (Final)
  // `level`, a page of sales to the sales one level deeper than the goods.
  const auto afterPurchase = [this, empty, &emptyCategory](void (DealPanel::*goods)(bool),
                                                           void (DealPanel::*sales)(bool)) {
    if (empty) {
      emptyCategory([this, goods] {
        currentStage = Stage::Final;
        (this->*goods)(true);
        mCanDouble = true;
      });
      return;
    }
    currentStage = Stage::Server;
    (this->*sales)(true);
    mCanDouble = true;
  };
  // A server page of the sales shown at this level: shown, or none behind the page turn.
  const auto serverPage = [this, empty](int& index, void (DealPanel::*above)(bool)) {
    if (!empty) {
      index = 0;
      ShowServerPage(DealStage::NotAuction);
    } else if (isLeftPage) {
      currentStage = Stage::Final;
      (this->*above)(true);
      mCanDouble = true;
    } else {
      StepPageBack();
    }
  };
  switch (menuStage) {
    case Level::ThirdMenu:
      if (empty) {
        emptyCategory([this] { GridBack(); });
      } else if (jewelry) {
        // The sales of a jewelry kind come straight to the fourth level, from their first page.
        mFourthMenuIndex = 0;
        menuStage = Level::FourthMenu;
        currentStage = Stage::Server;
        mCurrentPage = 0;
        ListServerPageAsBars();
      } else {
        currentStage = Stage::Server;
        enterFourthMenu(true);
        mCanDouble = true;
      }
      return;
    case Level::FourthMenu:
      if (currentStage == Stage::Server) {
        serverPage(mFourthMenuIndex, &DealPanel::enterThirdMenu);
      } else if (currentStage == Stage::Final) {
        if (empty) {
          emptyCategory([this] { GridBack(); });
        } else if (jewelry) {
          currentStage = Stage::Server;
          mThirdMenuIndex = 0;
          mFourthMenuIndex = 0;
          ListServerPageAsBars();
        } else {
          currentStage = Stage::Server;
          enterFifthMenu(true);
          mCanDouble = true;
        }
      }
      return;
    case Level::FifthMenu:
      if (currentStage == Stage::Final) {
        if (empty) {
          emptyCategory([this] {
            ShowBar();
            mCanDouble = true;
          });
        } else {
          currentStage = Stage::Server;
          enterSixthMenu(true);
          mCanDouble = true;
        }
      } else if (currentStage == Stage::Server) {
        serverPage(mFifthMenuIndex, &DealPanel::enterFourthMenu);
      } else if (currentStage == Stage::Select) {
        afterPurchase(&DealPanel::enterThirdMenu, &DealPanel::enterFourthMenu);
      }
      return;
    case Level::SixthMenu:
      if (currentStage == Stage::Server)
        serverPage(mSixthMenuIndex, &DealPanel::enterFifthMenu);
      else if (currentStage == Stage::Select)
        afterPurchase(&DealPanel::enterFourthMenu, &DealPanel::enterFifthMenu);
      return;
    case Level::SeventhMenu:
      if (currentStage == Stage::Select)
        afterPurchase(&DealPanel::enterFifthMenu, &DealPanel::enterSixthMenu);
      return;
    default:
      return;
  }
}

void DealPanel::OnGetSkyWelfareDealList() {
  if (menuStage != Level::FirstMenu) return;
  if (!Mgr().GetSkyWelfareList().empty()) {
    enterSecondMenu(true);
    mCanDouble = true;
    return;
  }
  TellThen(TTS_TIP_EMPTY_SKTWELFARE, [this] { GridBack(); });
}

void DealPanel::OnGetMyAuctionDeal() {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  if (!MyAuctionKind(kind)) {
    engine::Log::Error("[DealPanel.OnGetMyAuctionDeal] no kind at " +
                       std::to_string(mThirdMenuIndex));
    Unlock();
    return;
  }
  if (!Mgr().GetMyAuctionDealList(kind).empty()) {
    enterFourthMenu(true);
    mCanDouble = true;
    return;
  }
  TellThen(EmptyJoinedText(kind), [this] { GridBack(); });
}

void DealPanel::OnGetMyAuctionSkyWelfareDeal() {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  if (MyAuctionKind(kind) && !Mgr().GetMyAuctionDealList(kind).empty()) {
    enterFourthMenu(true);
    mCanDouble = true;
    return;
  }
  TellThen(TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION, [this] { GridBack(); });
}

void DealPanel::OnGetMySellDeal() {
  if (!Mgr().GetMySellDealList().empty()) {
    enterThirdMenu(true);
    mCanDouble = true;
    return;
  }
  TellThen(TTS_TIP_EMPTY_MY_SELL, [this] { GridBack(); });
}

void DealPanel::OnGetMyDealRecord() {
  if (!Mgr().GetMyDealRecordList().empty()) {
    enterThirdMenu(true);
    mCanDouble = true;
    return;
  }
  TellThen(TTS_TIP_EMPTY_MY_RECORD, [this] { GridBack(); });
}

// --- Joining and leaving an auction -----------------------------------------------------------

void DealPanel::OnAuction(int result) {
  // A sale gone or out of its auction stage: the list it came from is read again.
  const auto listAgain = [this] {
    if (AtFirst(First::SkyWelfare))
      BackToWelfareList();
    else if (AtFirst(First::Auction))
      ReadAuctionListAgain();
    else
      GridBack();
  };
  switch (result) {
    case R::Success:
      TellThen(TTS_TIP_AUCTION_SUCCEED, [this] {
        const bool welfare = AtFirst(First::SkyWelfare);
        // The manager marked the same record; the set holds the id once.
        if (const DealPtr sale = SaleAt(welfare ? mSecondMenuIndex : mThirdMenuIndex))
          sale->auctionRoles.insert(hub::Role().RoleId());
        ShowJoinChange(welfare ? 0 : 1, TTS_MENU_CANCEL_AUCTION);
      });
      return;
    case R::LessDiamond:
      TellDiamondShortThen([this] { GridBack(); });
      return;
    case R::NoDealId:
      TellThen(TTS_TIP_NO_DEALID, listAgain);
      return;
    case R::NotAuction:
      TellThen(TTS_TIP_ENTER_NOT_AUCTION, listAgain);
      return;
    case R::isMysell:
      TellThen(TTS_TIP_NOT_AUCTION_MYSELL, [this] { GridBack(); });
      return;
    default:
      TellFailedThen([this] { GridBack(); });
      return;
  }
}

void DealPanel::OnCancelAuction(int result) {
  const auto succeeded = [this] {
    const std::int64_t me = hub::Role().RoleId();
    switch (menuStage) {
      case Level::FifthMenu:
        AfterJoinedListChanged();
        return;
      case Level::FourthMenu:
        if (const DealPtr sale = SaleAt(mThirdMenuIndex)) sale->auctionRoles.erase(me);
        ShowJoinChange(AtFirst(First::SkyWelfare) ? 0 : 1, TTS_MENU_JION_AUCTION);
        return;
      case Level::ThirdMenu:
        if (const DealPtr sale = SaleAt(mSecondMenuIndex)) sale->auctionRoles.erase(me);
        ShowJoinChange(AtFirst(First::SkyWelfare) ? 0 : -1, TTS_MENU_JION_AUCTION);
        return;
      default:
        Unlock();
        return;
    }
  };
  const auto failed = [this] {
    if (menuStage == Level::FifthMenu) {
      AfterJoinedListChanged();
    } else if (menuStage == Level::FourthMenu && AtFirst(First::Auction)) {
      // The lock lasts until the list read again arrives.
      ReadAuctionListAgain();
    } else if (menuStage == Level::ThirdMenu && AtFirst(First::SkyWelfare)) {
      BackToWelfareList();
    } else {
      Unlock();
    }
  };
  switch (result) {
    case R::Success:
      TellThen(TTS_TIP_CANCEL_AUCTION_SUCCEED, succeeded);
      return;
    case R::NoDealId:
      TellThen(TTS_TIP_NO_DEALID, failed);
      return;
    case R::NotAuction:
      TellThen(TTS_TIP_ENTER_NOT_AUCTION, failed);
      return;
    default:
      TellFailedThen(failed);
      return;
  }
}

// --- Own sales --------------------------------------------------------------------------------

void DealPanel::OnOutawayer(int result) {
  const auto listAgain = [this] {
    if (!Mgr().GetMySellDealList().empty()) {
      enterThirdMenu(true);
      mCanDouble = true;
      return;
    }
    TellThen(TTS_TIP_EMPTY_MY_SELL, [this] {
      enterSecondMenu(true);
      mCanDouble = true;
    });
  };
  switch (result) {
    case R::Success:
      TellThen(TTS_TIP_CANCEL_SELL_SUCCEED, listAgain);
      return;
    case R::NoDealId:
      TellThen(TTS_TIP_NO_DEALID2, listAgain);
      return;
    default:
      TellFailedThen(listAgain);
      return;
  }
}

void DealPanel::OnPutaway(int result) {
  DealDropTypeMenu kind = Kind::KongfuSoul;
  const bool known = SellKind(kind);
  const auto succeeded = [this] {
    DealDropTypeMenu kind = Kind::KongfuSoul;
    if (!SellKind(kind)) {
      mCanDealList.clear();
    } else {
      std::erase_if(mCanDealList, [](const DealGood& good) { return !StillHeld(good); });
    }
    if (!mCanDealList.empty()) {
      enterFourthMenu(true);
      mCanDouble = true;
      return;
    }
    const int name = SellKind(kind) ? SellKindName(kind) : 0;
    TellThen(G(TTS_TIP_NO_CANDEAL, {G(name)}), T(TTS_TIP_NO_CANDEAL, {T(name)}), [this] {
      enterThirdMenu(true);
      mCanDouble = true;
    });
  };
  // Back to the good's entries: the grid of its level, or its action level for goods sold by
  // number (the number stage shows no menu).
  const auto failed = [this, known, kind] {
    if (known && (kind == Kind::RoomDeco || kind == Kind::Item)) {
      enterFifthMenu(true);
      mCanDouble = true;
      return;
    }
    GridBack();
  };
  switch (result) {
    case R::Success:
      TellThen(TTS_TIP_PUTAWAY_SUCCEED, succeeded);
      return;
    case R::PutawayMax:
      TellThen(TTS_TIP_PUTAWAY_MAX, failed);
      return;
    case R::LessSilver:
      TellThen(G(TTS_TIP_NOT_MONEY, {ShopManager::GetCurrencyType(kSilver, false)}),
               T(TTS_TIP_NOT_MONEY, {ShopManager::GetCurrencyType(kSilver, true)}), failed);
      return;
    case R::NotDeal:
      TellThen(TTS_TIP_NOT_DEAL, failed);
      return;
    case R::LessNumber:
      TellThen(TTS_TIP_NUMBER_MORE_HAVE, failed);
      return;
    case R::OutMaxNumber:
      TellThen(TTS_TIP_NUMBER_MORE_LIMIT, failed);
      return;
    case R::OutMaxJewelryDealTimes:
      TellThen(TTS_JEWELRY_MAXDEALTIMES, failed);
      return;
    default:
      TellFailedThen(failed);
      return;
  }
}

// --- Buying and converting --------------------------------------------------------------------

void DealPanel::OnBuyDealer(int result, const drop::msg::DropInfo& dropInfo) {
  listDealCfgIds.clear();
  switch (result) {
    case R::Success:
      TellThen(G(TTS_TIP_BUY_SUCCEED),
               T(TTS_TIP_BUY_SUCCEED) + Utils::GetDropInfo(dropInfo, true, false, false),
               [this] { ReadGoodsAgain(); });
      return;
    case R::LessDiamond:
      TellDiamondShortThen([this] { GridBack(); });
      return;
    case R::NoDealId:
      TellThen(TTS_TIP_NO_DEALID, [this] { GridBack(); });
      return;
    case R::isMysell:
      TellThen(TTS_TIP_NOT_BUY_MYSELL, [this] { GridBack(); });
      return;
    default:
      TellFailedThen([this] { GridBack(); });
      return;
  }
}

void DealPanel::ReadGoodsAgain() {
  std::vector<int> ids;
  switch (menuStage) {
    case Level::SeventhMenu:
      ids = OneGoodIds(mFifthMenuIndex);
      break;
    case Level::SixthMenu:
      ids = OneGoodIds(mFourthMenuIndex);
      break;
    case Level::FifthMenu:
      // The sales of a jewelry kind were asked for all its goods; any other good's alone.
      if (IsJewelryKind(PathLast())) {
        ids = JewelryKindIds();
        listDealCfgIds = ids;
      } else {
        ids = OneGoodIds(mThirdMenuIndex);
      }
      break;
    default:
      break;
  }
  if (ids.empty()) {
    GridBack();
    return;
  }
  Sent(Mgr().GetNotAuctionDealList(ids, 0));
}

void DealPanel::OnConversionGold(int result, int goldNumber) {
  switch (result) {
    case R::Success: {
      // The currency's name is said as it is shown.
      const std::string gold = ShopManager::GetCurrencyType(kGold, false);
      TellThen(G(TTS_TIP_CONVERSION_SUCCEED, {goldNumber, gold}),
               T(TTS_TIP_CONVERSION_SUCCEED,
                 {Utils::GetNumberTTSText(std::to_string(goldNumber)), gold}),
               [this] { GridBack(); });
      return;
    }
    case R::LessDiamond:
      TellDiamondShortThen([this] { GridBack(); });
      return;
    default:
      TellFailedThen([this] { GridBack(); });
      return;
  }
}

// --- A sale leaving one of the player's lists -------------------------------------------------

void DealPanel::JoinedAuctionGone(std::int64_t dealId, bool welfare) {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  if (!AtMyDeal(MyDeal::MyAuction) || menuStage < Level::FourthMenu || !MyAuctionKind(kind) ||
      (kind == DealMyAuctionMenu::SkyWelfareAuction) != welfare || !GoneFromShownPage(dealId))
    return;
  ListLostSale(
      Mgr().GetMyAuctionDealList(kind).empty(), EmptyJoinedText(kind),
      [this] { enterFourthMenu(true); }, [this] { enterThirdMenu(true); });
}

void DealPanel::OwnSaleGone(std::int64_t dealId) {
  if (!AtMyDeal(MyDeal::MySellList) || menuStage < Level::ThirdMenu || !GoneFromShownPage(dealId))
    return;
  ListLostSale(
      Mgr().GetMySellDealList().empty(), TTS_TIP_EMPTY_MY_SELL, [this] { enterThirdMenu(true); },
      [this] { enterSecondMenu(true); });
}

void DealPanel::OnOutawayed(std::int64_t dealId) {
  JoinedAuctionGone(dealId, false);
}

void DealPanel::OnMyAuctionDisappear(std::int64_t dealId) {
  JoinedAuctionGone(dealId, false);
}

void DealPanel::OnMySkyWelfareDisappear(std::int64_t dealId) {
  JoinedAuctionGone(dealId, true);
}

void DealPanel::OnBuyDealed(std::int64_t dealId) {
  OwnSaleGone(dealId);
}

void DealPanel::OnMySellDisappear(std::int64_t dealId) {
  OwnSaleGone(dealId);
}

void DealPanel::OnSkyWelfareDisappear(std::int64_t dealId) {
  if (!AtFirst(First::SkyWelfare) || menuStage < Level::SecondMenu || !GoneFromShownPage(dealId))
    return;
  ListLostSale(
      Mgr().GetSkyWelfareList().empty(), TTS_TIP_EMPTY_SKTWELFARE,
      [this] { enterSecondMenu(true); }, [this] { onBackFirstMenu(); });
}

}  // namespace trade
