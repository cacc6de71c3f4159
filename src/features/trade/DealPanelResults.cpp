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

// The text at position `value` of a table kept in an enumeration's order; 0 off the table.
template <std::size_t N>
int TextAt(const int (&texts)[N], int value) {
  return value >= 0 && value < static_cast<int>(N) ? texts[value] : 0;
}

// By kind of good (DealDropTypeMenu): what an empty auction-stage page of the kind says, and
// the kind's name.
constexpr int kEmptyAuctionTexts[] = {
    P::TTS_TIP_EMPTY_KONGFUSOUL_AUCTION, P::TTS_TIP_EMPTY_ROOMDECO_AUCTION,
    P::TTS_TIP_EMPTY_ROOMDESIGN_AUCTION, P::TTS_TIP_EMPTY_ITEM_AUCTION,
    P::TTS_TIP_EMPTY_JEWELRY_AUCTION};
constexpr int kKindNames[] = {P::TTS_MENU_KONGFUSOUL, P::TTS_MENU_ROOMDECO, P::TTS_MENU_ROOMDESIGN,
                              P::TTS_MENU_ITEM, P::TTS_MENU_JEWELRY};
// By kind of joined auctions (DealMyAuctionMenu): what an empty list of them says.
constexpr int kEmptyJoinedTexts[] = {
    P::TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION, P::TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION,
    P::TTS_TIP_EMPTY_MY_ROOMDECO_AUCTION,   P::TTS_TIP_EMPTY_MY_ROOMDESIGN_AUCTION,
    P::TTS_TIP_EMPTY_MY_ITEM_AUCTION,       P::TTS_TIP_EMPTY_MY_JEWELRY_AUCTION};

int EmptyAuctionText(Kind kind) {
  return TextAt(kEmptyAuctionTexts, static_cast<int>(kind));
}

int EmptyJoinedText(MyAuction kind) {
  return TextAt(kEmptyJoinedTexts, static_cast<int>(kind));
}

int SellKindName(Kind kind) {
  return TextAt(kKindNames, static_cast<int>(kind));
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

DealPanel::ResultTip DealPanel::Tip(int result, int textId, std::function<void()> then) {
  return {result, G(textId), T(textId), std::move(then)};
}

DealPanel::ResultTip DealPanel::DiamondShortTip(std::function<void()> then) {
  return {R::LessDiamond, G(TTS_TIP_NOT_MONEY, {G(TTS_DIAMOND)}),
          T(TTS_TIP_NOT_MONEY, {T(TTS_DIAMOND)}), std::move(then)};
}

void DealPanel::TellResult(int result, const std::vector<ResultTip>& tips,
                           std::function<void()> otherwise) {
  for (const ResultTip& tip : tips) {
    if (tip.result != result) continue;
    NoticeThen(tip.shown, tip.spoken, tip.then);
    return;
  }
  NoticeThen(TTS_REQUEST_FAILED, std::move(otherwise));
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

void DealPanel::OpenListOrSayEmpty(bool empty, void (DealPanel::*enter)(bool), int emptyText) {
  if (empty) {
    NoticeThen(emptyText, [this] { GridBack(); });
    return;
  }
  (this->*enter)(true);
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
  NoticeThen(EmptyJoinedText(kind), [this] {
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
  NoticeThen(emptyText, [this, stepBack = std::move(stepBack)] {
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
      OpenListOrSayEmpty(empty, &DealPanel::enterThirdMenu, emptyText);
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
        NoticeThen(emptyText, [this] {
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
    NoticeThen(TTS_TIP_EMPTY_THIS_CATEGORY, std::move(then));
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
  // The sales of a good chosen among goods or jewelry kinds: none, a jewelry kind's listed as
  // bars where `asBars` puts them, or the sales' level `next` entered.
  const auto chosenGoods = [this, empty, jewelry, &emptyCategory](
                               void (DealPanel::*next)(bool), const std::function<void()>& asBars) {
    if (empty) {
      emptyCategory([this] { GridBack(); });
      return;
    }
    currentStage = Stage::Server;
    if (jewelry) {
      asBars();
      ListServerPageAsBars();
      return;
    }
    (this->*next)(true);
    mCanDouble = true;
  };
  switch (menuStage) {
    case Level::ThirdMenu:
      // The sales of a jewelry kind come straight to the fourth level, from their first page.
      chosenGoods(&DealPanel::enterFourthMenu, [this] {
        mFourthMenuIndex = 0;
        menuStage = Level::FourthMenu;
        mCurrentPage = 0;
      });
      return;
    case Level::FourthMenu:
      if (currentStage == Stage::Server) {
        serverPage(mFourthMenuIndex, &DealPanel::enterThirdMenu);
      } else if (currentStage == Stage::Final) {
        chosenGoods(&DealPanel::enterFifthMenu, [this] {
          mThirdMenuIndex = 0;
          mFourthMenuIndex = 0;
        });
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
  OpenListOrSayEmpty(Mgr().GetSkyWelfareList().empty(), &DealPanel::enterSecondMenu,
                     TTS_TIP_EMPTY_SKTWELFARE);
}

void DealPanel::OnGetMyAuctionDeal() {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  if (!MyAuctionKind(kind)) {
    engine::Log::Error("[DealPanel.OnGetMyAuctionDeal] no kind at " +
                       std::to_string(mThirdMenuIndex));
    Unlock();
    return;
  }
  OpenListOrSayEmpty(Mgr().GetMyAuctionDealList(kind).empty(), &DealPanel::enterFourthMenu,
                     EmptyJoinedText(kind));
}

void DealPanel::OnGetMyAuctionSkyWelfareDeal() {
  DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
  const bool empty = !MyAuctionKind(kind) || Mgr().GetMyAuctionDealList(kind).empty();
  OpenListOrSayEmpty(empty, &DealPanel::enterFourthMenu, TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION);
}

void DealPanel::OnGetMySellDeal() {
  OpenListOrSayEmpty(Mgr().GetMySellDealList().empty(), &DealPanel::enterThirdMenu,
                     TTS_TIP_EMPTY_MY_SELL);
}

void DealPanel::OnGetMyDealRecord() {
  OpenListOrSayEmpty(Mgr().GetMyDealRecordList().empty(), &DealPanel::enterThirdMenu,
                     TTS_TIP_EMPTY_MY_RECORD);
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
  const auto joined = [this] {
    const bool welfare = AtFirst(First::SkyWelfare);
    // The manager marked the same record; the set holds the id once.
    if (const DealPtr sale = SaleAt(welfare ? mSecondMenuIndex : mThirdMenuIndex))
      sale->auctionRoles.insert(hub::Role().RoleId());
    ShowJoinChange(welfare ? 0 : 1, TTS_MENU_CANCEL_AUCTION);
  };
  const auto back = [this] { GridBack(); };
  TellResult(result,
             {Tip(R::Success, TTS_TIP_AUCTION_SUCCEED, joined), DiamondShortTip(back),
              Tip(R::NoDealId, TTS_TIP_NO_DEALID, listAgain),
              Tip(R::NotAuction, TTS_TIP_ENTER_NOT_AUCTION, listAgain),
              Tip(R::isMysell, TTS_TIP_NOT_AUCTION_MYSELL, back)},
             back);
}

void DealPanel::OnCancelAuction(int result) {
  const auto left = [this] {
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
  TellResult(result,
             {Tip(R::Success, TTS_TIP_CANCEL_AUCTION_SUCCEED, left),
              Tip(R::NoDealId, TTS_TIP_NO_DEALID, failed),
              Tip(R::NotAuction, TTS_TIP_ENTER_NOT_AUCTION, failed)},
             failed);
}

// --- Own sales --------------------------------------------------------------------------------

void DealPanel::OnOutawayer(int result) {
  const auto listAgain = [this] {
    if (!Mgr().GetMySellDealList().empty()) {
      enterThirdMenu(true);
      mCanDouble = true;
      return;
    }
    NoticeThen(TTS_TIP_EMPTY_MY_SELL, [this] {
      enterSecondMenu(true);
      mCanDouble = true;
    });
  };
  TellResult(result,
             {Tip(R::Success, TTS_TIP_CANCEL_SELL_SUCCEED, listAgain),
              Tip(R::NoDealId, TTS_TIP_NO_DEALID2, listAgain)},
             listAgain);
}

void DealPanel::OnPutaway(int result) {
  DealDropTypeMenu kind = Kind::KongfuSoul;
  const bool known = SellKind(kind);
  const auto listed = [this, known, kind] {
    if (!known)
      mCanDealList.clear();
    else
      std::erase_if(mCanDealList, [](const DealGood& good) { return !StillHeld(good); });
    if (!mCanDealList.empty()) {
      enterFourthMenu(true);
      mCanDouble = true;
      return;
    }
    const int name = known ? SellKindName(kind) : 0;
    NoticeThen(G(TTS_TIP_NO_CANDEAL, {G(name)}), T(TTS_TIP_NO_CANDEAL, {T(name)}), [this] {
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
  TellResult(result,
             {Tip(R::Success, TTS_TIP_PUTAWAY_SUCCEED, listed),
              Tip(R::PutawayMax, TTS_TIP_PUTAWAY_MAX, failed),
              {R::LessSilver, G(TTS_TIP_NOT_MONEY, {ShopManager::GetCurrencyType(kSilver, false)}),
               T(TTS_TIP_NOT_MONEY, {ShopManager::GetCurrencyType(kSilver, true)}), failed},
              Tip(R::NotDeal, TTS_TIP_NOT_DEAL, failed),
              Tip(R::LessNumber, TTS_TIP_NUMBER_MORE_HAVE, failed),
              Tip(R::OutMaxNumber, TTS_TIP_NUMBER_MORE_LIMIT, failed),
              Tip(R::OutMaxJewelryDealTimes, TTS_JEWELRY_MAXDEALTIMES, failed)},
             failed);
}

// --- Buying and converting --------------------------------------------------------------------

void DealPanel::OnBuyDealer(int result, const drop::msg::DropInfo& dropInfo) {
  listDealCfgIds.clear();
  const auto back = [this] { GridBack(); };
  TellResult(result,
             {{R::Success, G(TTS_TIP_BUY_SUCCEED),
               T(TTS_TIP_BUY_SUCCEED) + Utils::GetDropInfo(dropInfo, true, false, false),
               [this] { ReadGoodsAgain(); }},
              DiamondShortTip(back),
              Tip(R::NoDealId, TTS_TIP_NO_DEALID, back),
              Tip(R::isMysell, TTS_TIP_NOT_BUY_MYSELL, back)},
             back);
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
  const auto back = [this] { GridBack(); };
  // The currency's name is said as it is shown.
  const std::string gold = ShopManager::GetCurrencyType(kGold, false);
  TellResult(
      result,
      {{R::Success, G(TTS_TIP_CONVERSION_SUCCEED, {goldNumber, gold}),
        T(TTS_TIP_CONVERSION_SUCCEED, {Utils::GetNumberTTSText(std::to_string(goldNumber)), gold}),
        back},
       DiamondShortTip(back)},
      back);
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
