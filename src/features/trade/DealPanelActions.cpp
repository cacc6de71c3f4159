// The trading house panel's double tap on every level and the answers of the host's price and
// diamond-number dialogs.
//
// A double tap opens the level below, asks the server for a list, joins or leaves an auction,
// buys, takes an own sale down, lists a good from the bag or converts diamonds. Joining and
// buying are checked against the diamonds held (in 64 bits), a listing against the silver its
// fee takes; a refusal is shown and said and sends nothing. A request DealManager refuses
// itself is said too and gives the menu back, so the panel never stays locked in silence.
//
// The two numbers the player types come from the host's dialogs: an answer is taken only while
// the dialog this panel asked for is open (a stray one is logged and dropped). A valid number is
// said back as a prompt; once it has been said, the next double tap on the same entry confirms
// it (the conversion's confirmation and the listing's are kept apart). A refused or cancelled
// number gives the menu back once its line has been said (also when the speech was refused).

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/DealPanel.h"
#include "features/trade/ShopManager.h"
#include "hub/IBag.h"
#include "hub/IHome.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "net/JewelryInfo.h"
#include "net/KongfuSoul.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Kind = DealPanel::DealDropTypeMenu;
using MyDeal = DealPanel::DealMyDealMenu;
using MyAuction = DealPanel::DealMyAuctionMenu;
using Stage = DealPanel::CategoryStage;

DealManager& Mgr() {
  return DealManager::Instance();
}

// A number as spoken.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// The answer of a dialog the panel opened closes it; any other answer is logged and dropped.
bool TakeAnswer(bool& open, const char* where) {
  if (open) {
    open = false;
    return true;
  }
  engine::Log::Warning(std::string("[DealPanel.") + where +
                       "] no dialog of the panel is open: dropped");
  return false;
}

// The diamond currency's name, shown or spoken.
std::string Diamond(bool tts) {
  return tts ? Utils::GetTTSText(DealPanel::TTS_DIAMOND) : Utils::GetString(DealPanel::TTS_DIAMOND);
}

std::string Currency(int currency, bool tts) {
  return ShopManager::GetCurrencyType(currency, tts);
}

// Element k of a list, or false off the list.
template <class T>
bool At(const std::vector<T>& list, int k, T& out) {
  if (k < 0 || k >= static_cast<int>(list.size())) return false;
  out = list[static_cast<std::size_t>(k)];
  return true;
}

}  // namespace

// --- The double tap ---------------------------------------------------------------------------

void DealPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case Level::FirstMenu:
      DoubleTapFirst();
      return;
    case Level::SecondMenu:
      DoubleTapSecond();
      return;
    case Level::ThirdMenu:
      DoubleTapThird();
      return;
    case Level::FourthMenu:
      DoubleTapFourth();
      return;
    case Level::FifthMenu:
      DoubleTapFifth();
      return;
    case Level::SixthMenu:
      DoubleTapSixth();
      return;
    case Level::SeventhMenu:
      DoubleTapSeventh();
      return;
    case Level::EighthMenu:
      // Property lines only.
      return;
  }
}

void DealPanel::DoubleTapFirst() {
  switch (static_cast<First>(mFirstMenuIndex)) {
    case First::Auction:
    case First::MyDeal:
      enterSecondMenu(true);
      return;
    case First::NotAuction:
      if (!category.empty()) enterSecondMenu(true);
      return;
    case First::SkyWelfare:
      Send([] { return Mgr().GetSkyWelfareDealList(); });
      return;
    case First::GetGoldLeaf:
      ShowChildView(kRechargePanel, -1, {}, false);
      return;
    case First::Conversion:
      if (mTwoConfirm && mConfirmFlow == NumberFlow::Conversion) {
        mTwoConfirm = false;
        mCanDouble = false;
        mConfirmFlow = NumberFlow::None;
        const int diamonds = wantToConversionGoldLeaf;
        SendThenRestore(mGridBeforeDialog, [diamonds] { return Mgr().ConversionGold(diamonds); });
      } else {
        OpenDiamondDialog();
      }
      return;
    case First::Explain:
      return;
  }
}

void DealPanel::DoubleTapSecond() {
  if (AtFirst(First::Auction)) {
    DealDropTypeMenu kind = Kind::KongfuSoul;
    if (!AuctionKind(kind)) return;
    if (kind == Kind::KongfuSoul) engine::Log::Info("mcurrentpage" + std::to_string(mCurrentPage));
    const int dropType = DropTypeOf(kind);
    Send([dropType] { return Mgr().GetAuctionDealList(dropType, 0); });
  } else if (AtFirst(First::NotAuction)) {
    int c = 0;
    if (!At(mCurrentNotAuctionCategoryList, mSecondMenuIndex, c)) return;
    const auto top = category.find(c);
    ChooseCategory(top != category.end() && !top->second.empty(), c,
                   [this] { enterThirdMenu(true); });
  } else if (AtFirst(First::SkyWelfare)) {
    enterThirdMenu(true);
  } else if (AtMyDeal(MyDeal::MyAuction) || AtMyDeal(MyDeal::Sell)) {
    enterThirdMenu(true);
  } else if (AtMyDeal(MyDeal::MySellList)) {
    Send([] { return Mgr().GetMySellDeal(); });
  } else if (AtMyDeal(MyDeal::Record)) {
    Send([] { return Mgr().GetMyDealRecord(); });
  }
}

void DealPanel::ChooseCategory(bool hasSubCategories, int categoryId,
                               const std::function<void()>& open) {
  if (hasSubCategories)
    currentStage = CategoryStage::Menu;
  else if (!DealCfgIdsOf(categoryId).empty())
    currentStage = CategoryStage::Final;
  else
    return;  // neither sub-categories nor goods: the level stays
  open();
}

void DealPanel::DoubleTapThird() {
  if (AtFirst(First::Auction)) {
    enterFourthMenu(true);
  } else if (AtFirst(First::NotAuction)) {
    int c = 0;
    if (currentStage == CategoryStage::Final) {
      // The jewelry kinds ask for the goods of the chosen kind; a goods list (a category of one
      // level) for the chosen good alone.
      std::vector<int> ids;
      if (At(mCurrentNotAuctionCategoryList, mThirdMenuIndex, c) && IsJewelryKind(c))
        ids = DealCfgIdsOf(c);
      else if ((ids = OneGoodIds(mThirdMenuIndex)).empty())
        return;
      mCurrentPage = 0;
      Send([ids] { return Mgr().GetNotAuctionDealList(ids, 0); });
      return;
    }
    if (!At(mCurrentNotAuctionCategoryList, mThirdMenuIndex, c)) return;
    bool hasSub = false;
    if (!mNotAuctionCategoryList.empty()) {
      const auto top = category.find(mNotAuctionCategoryList.front());
      if (top != category.end()) {
        const auto second = top->second.find(c);
        hasSub = second != top->second.end() && !second->second.empty();
      }
    }
    ChooseCategory(hasSub, c, [this] { enterFourthMenu(true); });
  } else if (AtFirst(First::SkyWelfare)) {
    JoinOrCancel(SaleAt(mSecondMenuIndex), true);
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    DealMyAuctionMenu kind = MyAuction::SkyWelfareAuction;
    if (!MyAuctionKind(kind)) return;
    if (kind == MyAuction::SkyWelfareAuction)
      Send([] { return Mgr().GetMyAuctionSkyWelfareDeal(); });
    else
      Send([] { return Mgr().GetMyAuctionDeal(); });
  } else if (AtMyDeal(MyDeal::Sell)) {
    DealDropTypeMenu kind = Kind::KongfuSoul;
    if (!SellKind(kind)) return;
    mCanDealList = CanDealGoods(kind);
    if (mCanDealList.empty()) {
      const int name = KindNameText(kind);
      Refuse(TTS_TIP_NO_CANDEAL, Utils::GetString(name), Utils::GetTTSText(name));
      return;
    }
    enterFourthMenu(true);
  } else if (AtMyDeal(MyDeal::MySellList)) {
    enterFourthMenu(true);
  }
}

void DealPanel::DoubleTapFourth() {
  if (AtFirst(First::Auction)) {
    DealDropTypeMenu kind = Kind::KongfuSoul;
    const DealPtr sale = SaleAt(mThirdMenuIndex);
    if (sale == nullptr || !AuctionKind(kind)) return;
    if (kind == Kind::KongfuSoul && mFourthMenuIndex == 0) {
      enterFifthMenu(true);
      return;
    }
    if (kind == Kind::Jewelry) SpeakJewelryProperty(sale);
    if (mFourthMenuIndex == 1) JoinOrCancel(sale, false);
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == CategoryStage::Server) {
      currentStage = CategoryStage::Select;
      enterFifthMenu(true);
    } else if (currentStage == CategoryStage::Final) {
      const std::vector<int> ids = OneGoodIds(mFourthMenuIndex);
      if (ids.empty()) return;
      Send([ids] { return Mgr().GetNotAuctionDealList(ids, 0); });
    } else if (currentStage == CategoryStage::Menu) {
      int c = 0;
      if (!At(mCurrentNotAuctionCategoryList, mFourthMenuIndex + mCurrentPage * ListCol(), c))
        return;
      if (DealCfgIdsOf(c).empty()) return;
      currentStage = CategoryStage::Final;
      enterFifthMenu(true);
    }
  } else if (AtMyDeal(MyDeal::MyAuction) || AtMyDeal(MyDeal::Sell)) {
    enterFifthMenu(true);
  } else if (AtMyDeal(MyDeal::MySellList)) {
    const DealPtr sale = SaleAt(mThirdMenuIndex);
    if (sale == nullptr) return;
    // The level lists an information entry only for kongfu souls and items; for every other
    // kind its first entry is the take-down entry.
    const bool hasInfo =
        sale->dropType == cfg::DropType::KongfuSoul || sale->dropType == cfg::DropType::Item;
    const int takeDown = hasInfo ? 1 : 0;
    if (mFourthMenuIndex == takeDown) {
      const std::int64_t dealId = sale->dealId;
      Send([dealId] { return Mgr().Outaway(dealId); });
    } else if (mFourthMenuIndex == 0 && sale->dropType == cfg::DropType::KongfuSoul) {
      enterFifthMenu(true);
    } else if (mFourthMenuIndex == 0) {
      tips();  // an item's details, read when selected: said again
    }
  }
}

void DealPanel::DoubleTapFifth() {
  if (AtMyDeal(MyDeal::Sell)) {
    DealDropTypeMenu kind = Kind::KongfuSoul;
    const DealGood* good = GoodAt(mFourthMenuIndex);
    if (good == nullptr || !SellKind(kind)) return;
    if (kind == Kind::KongfuSoul) {
      const auto* soul = std::get_if<KongfuSoul>(good);
      if (mFifthMenuIndex == 0)
        enterSixthMenu(true);
      else if (mFifthMenuIndex == 1 && soul != nullptr)
        SellStep(soul->kongfuSoulId, 1);
    } else if (kind == Kind::Item) {
      // The item's details are read when selected: a double tap on them says them again.
      if (mFifthMenuIndex == 1)
        enterSixthMenu(true);
      else
        tips();
    } else if (kind == Kind::Jewelry) {
      if (const auto* jewelry = std::get_if<JewelryInfo>(good)) SellStep(jewelry->instanceId, 1);
    }
  } else if (AtMyDeal(MyDeal::MyAuction)) {
    DealMyAuctionMenu kind = MyAuction::SkyWelfareAuction;
    const DealPtr sale = SaleAt(mFourthMenuIndex);
    if (sale == nullptr || !MyAuctionKind(kind)) return;
    const bool oneEntry = kind == MyAuction::SkyWelfareAuction || kind == MyAuction::JewelryAuction;
    if (!oneEntry && mFifthMenuIndex == 0) {
      if (kind == MyAuction::KongfuSoulAuction || kind == MyAuction::RoomDesignAuction)
        enterSixthMenu(true);
      else
        tips();  // details read when selected: said again
      return;
    }
    if (mFifthMenuIndex != (oneEntry ? 0 : 1)) return;
    const std::int64_t dealId = sale->dealId;
    Send([dealId] { return Mgr().CancelAuction(dealId); });
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == CategoryStage::Select) {
      DoubleTapSale(
          mFifthMenuIndex, mFourthMenuIndex, {Kind::KongfuSoul, Kind::RoomDesign},
          [this] { enterSixthMenu(true); }, true);
    } else if (currentStage == CategoryStage::Server) {
      currentStage = CategoryStage::Select;
      enterSixthMenu(true);
    } else if (currentStage == CategoryStage::Final) {
      const std::vector<int> ids = OneGoodIds(mFifthMenuIndex + mCurrentPage * ListCol());
      if (ids.empty()) return;
      Send([ids] { return Mgr().GetNotAuctionDealList(ids, 0); });
    }
  }
}

void DealPanel::DoubleTapSixth() {
  if (AtMyDeal(MyDeal::Sell)) {
    // Only the number stage of a counted good asks for a price; property lines do nothing.
    DealDropTypeMenu kind = Kind::KongfuSoul;
    if (!SellKind(kind) || (kind != Kind::Item && kind != Kind::RoomDeco)) return;
    if (GoodAt(mFourthMenuIndex) == nullptr) return;
    SellStep(0, sellNumber);
  } else if (AtFirst(First::NotAuction)) {
    if (currentStage == CategoryStage::Select) {
      DoubleTapSale(
          mSixthMenuIndex, mFifthMenuIndex, {Kind::KongfuSoul, Kind::RoomDesign},
          [this] { enterSeventhMenu(); }, false);
    } else if (currentStage == CategoryStage::Server) {
      currentStage = CategoryStage::Select;
      enterSeventhMenu();
    }
  }
}

void DealPanel::DoubleTapSeventh() {
  if (!AtFirst(First::NotAuction) || currentStage != CategoryStage::Select) return;
  DoubleTapSale(
      mSeventhMenuIndex, mSixthMenuIndex, {Kind::KongfuSoul, Kind::RoomDesign, Kind::Jewelry},
      [this] { enterEighthMenu(); }, false);
}

void DealPanel::DoubleTapSale(int entry, int saleIndex, std::vector<DealDropTypeMenu> infoKinds,
                              const std::function<void()>& openInfo, bool jewelryProperty) {
  const DealPtr sale = SaleAt(saleIndex);
  DealDropTypeMenu kind = Kind::KongfuSoul;
  if (sale == nullptr || !AuctionKind(kind)) return;
  if (entry == 1) {
    Buy(sale);
    return;
  }
  if (entry != 0) return;
  for (DealDropTypeMenu k : infoKinds) {
    if (k != kind) continue;
    currentStage = CategoryStage::Info;
    openInfo();
    return;
  }
  if (jewelryProperty && kind == Kind::Jewelry) {
    SpeakJewelryProperty(sale);
    return;
  }
  // Details read when selected, with no level of their own: the double tap says them again.
  tips();
}

// --- Sales: joining, buying, the jewelry's property -------------------------------------------

void DealPanel::JoinOrCancel(const DealPtr& sale, bool welfare) {
  if (sale == nullptr) return;
  const std::int64_t dealId = sale->dealId;
  if (IsJoined(*sale)) {
    Send([dealId] { return Mgr().CancelAuction(dealId); });
    return;
  }
  if (hub::Role().GoldLeaf() < DealManager::GetDealPrice(*sale, welfare)) {
    Refuse(TTS_TIP_NOT_MONEY, Diamond(false), Diamond(true));
    return;
  }
  Send([dealId] { return Mgr().Auction(dealId); });
}

void DealPanel::Buy(const DealPtr& sale) {
  if (sale == nullptr) return;
  if (hub::Role().GoldLeaf() < DealManager::GetDealPrice(*sale, false)) {
    Refuse(TTS_TIP_NOT_MONEY, Diamond(false), Diamond(true));
    return;
  }
  const std::int64_t dealId = sale->dealId;
  Send([dealId] { return Mgr().DealBuy(dealId); });
}

void DealPanel::SpeakJewelryProperty(const DealPtr& sale) {
  const JewelryInfo& jewelry = sale->jewelry;
  const cfg::JewelryCfg* row = cfg::JewelryCfg::Get(jewelry.jewelryCfgId);
  if (row == nullptr)
    engine::Log::Error("[DealPanel.SpeakJewelryProperty] no cfg::JewelryCfg row " +
                       std::to_string(jewelry.jewelryCfgId));
  std::string text = Utils::GetTTSText(TTS_JEWELRY_PROPETY, {N(row != nullptr ? row->level : 0),
                                                             N(jewelry.quality), N(jewelry.star)});
  if (jewelry.beginDealTime > 0 && jewelry.dealTimes > 0) {
    text += Utils::GetTTSText(TTS_JEWELRY_DEADLINE,
                              {Utils::GetOneTimeMonthDay(jewelry.beginDealTime, true)});
    text +=
        Utils::GetTTSText(TTS_JEWELRY_LEFT_DEALTIMES,
                          {N(hub::Bag().GetJewelryLeftDealTimes(jewelry.star, jewelry.dealTimes))});
  }
  SpeakTip(text);
}

// --- Listing a good from the bag --------------------------------------------------------------

void DealPanel::SellStep(std::int64_t instanceId, int number) {
  if (!mTwoConfirm || mConfirmFlow != NumberFlow::Price) {
    AskPrice();
    return;
  }
  mTwoConfirm = false;
  mCanDouble = false;
  mConfirmFlow = NumberFlow::None;
  const int dealCfgId = wantToSellDealCfgId, price = wantToSellPrice;
  SendThenRestore(mGridBeforeDialog,
                  [=] { return Mgr().Putaway(dealCfgId, instanceId, number, price); });
}

void DealPanel::AskPrice() {
  // The row is looked up anew for the good chosen: a good no row trades keeps no row of an
  // earlier good, which would list the wrong thing.
  wantToSellDealCfgId = 0;
  FindSellDealCfgId();
  const cfg::DealCfg* row = cfg::DealCfg::Get(wantToSellDealCfgId);
  if (row == nullptr) {
    Notice(TTS_TIP_NOT_DEAL);
    return;
  }
  if (hub::Role().Silver() < row->putawaySilver) {
    Refuse(TTS_TIP_NOT_MONEY, Currency(cfg::Currency::Silver, false),
           Currency(cfg::Currency::Silver, true));
    return;
  }
  mGridBeforeDialog = GridShown();
  Lock();
  mConfirmFlow = NumberFlow::None;
  mPriceDialogOpen = true;
  AndroidSDKInterface::Instance().InputDealPrice();
}

void DealPanel::OnInputDealPriceEnd(int price) {
  if (!TakeAnswer(mPriceDialogOpen, "OnInputDealPriceEnd")) return;
  if (price < 1) {
    // Only prices from 1 are listed (a negative one never reaches the server).
    NoticeThen(TTS_TIP_ZERO_RPICE, [this] { GiveBack(mGridBeforeDialog); });
    return;
  }
  wantToSellPrice = price;
  const cfg::DealCfg* row = cfg::DealCfg::Get(wantToSellDealCfgId);
  const int fee = row != nullptr ? row->putawaySilver : 0;
  DealDropTypeMenu kind = Kind::KongfuSoul;
  SellKind(kind);
  std::string shown, spoken;
  if (kind == Kind::Item || kind == Kind::RoomDeco) {
    const std::int64_t total = static_cast<std::int64_t>(price) * sellNumber;
    shown = Utils::GetString(TTS_TIP_ITEM_PRICE_AFTER,
                             {price, Diamond(false), sellNumber, total, Diamond(false), fee,
                              Currency(cfg::Currency::Silver, false)});
    spoken = Utils::GetTTSText(TTS_TIP_ITEM_PRICE_AFTER,
                               {N(price), Diamond(true), N(sellNumber), N(total), Diamond(true),
                                N(fee), Currency(cfg::Currency::Silver, true)});
  } else {
    shown = Utils::GetString(TTS_TIP_KONGFUSOUL_PRICE_AFTER,
                             {price, Diamond(false), fee, Currency(cfg::Currency::Silver, false)});
    spoken =
        Utils::GetTTSText(TTS_TIP_KONGFUSOUL_PRICE_AFTER,
                          {N(price), Diamond(true), N(fee), Currency(cfg::Currency::Silver, true)});
  }
  updatePriceString = spoken;
  NoticeThen(shown, spoken, [this] {
    mTwoConfirm = true;
    mConfirmFlow = NumberFlow::Price;
    mCanDouble = true;
  });
}

void DealPanel::OnCancelInputDealPrice() {
  if (!TakeAnswer(mPriceDialogOpen, "OnCancelInputDealPrice")) return;
  NoticeThen(TTS_TIP_CANCEL_INPUTPRICE, [this] { GiveBack(mGridBeforeDialog); });
}

// --- Converting diamonds ----------------------------------------------------------------------

void DealPanel::OpenDiamondDialog() {
  mGridBeforeDialog = GridShown();
  Lock();
  mConfirmFlow = NumberFlow::None;
  mDiamondDialogOpen = true;
  AndroidSDKInterface::Instance().InputDiamondNumber();
}

void DealPanel::OnInputDiamondNumberEnd(int diamondNumber) {
  if (!TakeAnswer(mDiamondDialogOpen, "OnInputDiamondNumberEnd")) return;
  const auto giveBack = [this] { GiveBack(mGridBeforeDialog); };
  if (diamondNumber < 1) {
    NoticeThen(TTS_TIP_ZERO_CONVERSION, giveBack);
    return;
  }
  if (hub::Role().GoldLeaf() < diamondNumber) {
    NoticeThen(TTS_TIP_MORE_DIAMOND, giveBack);
    return;
  }
  wantToConversionGoldLeaf = diamondNumber;
  const std::int64_t gold = DealManager::GetConversionGold(diamondNumber);
  const std::string shown =
      Utils::GetString(TTS_TIP_INPUTDIAMOND_AFTER,
                       {Diamond(false), diamondNumber, gold, Currency(cfg::Currency::Gold, false)});
  const std::string spoken = Utils::GetTTSText(
      TTS_TIP_INPUTDIAMOND_AFTER,
      {Diamond(true), N(diamondNumber), N(gold), Currency(cfg::Currency::Gold, true)});
  updateDiamondString = spoken;
  NoticeThen(shown, spoken, [this] {
    mTwoConfirm = true;
    mConfirmFlow = NumberFlow::Conversion;
    mCanDouble = true;
  });
}

void DealPanel::OnCancelInputDiamondNumber() {
  if (!TakeAnswer(mDiamondDialogOpen, "OnCancelInputDiamondNumber")) return;
  NoticeThen(TTS_TIP_CANCEL_INPUTDIAMOND, [this] { GiveBack(mGridBeforeDialog); });
}

// --- Requests and refusals --------------------------------------------------------------------

void DealPanel::Send(const std::function<bool()>& request) {
  SendThenRestore(GridShown(), request);
}

void DealPanel::SendThenRestore(bool grid, const std::function<bool()>& request) {
  Lock();
  if (request()) return;
  NoticeThen(TTS_REQUEST_NOT_SENT, [this, grid] { GiveBack(grid); });
}

void DealPanel::GiveBack(bool grid) {
  if (grid)
    GridBack();
  else
    mCanDouble = true;
}

void DealPanel::Refuse(int textId, const std::string& shownArg, const std::string& spokenArg) {
  Notice(Utils::GetString(textId, {shownArg}), Utils::GetTTSText(textId, {spokenArg}));
}

// --- The bag's goods --------------------------------------------------------------------------

std::vector<DealPanel::DealGood> DealPanel::CanDealGoods(DealDropTypeMenu kind) {
  std::vector<DealGood> goods;
  switch (kind) {
    case Kind::KongfuSoul:
      for (const auto& soul : hub::Skills().GetCanDealKongfuSoulInBag())
        if (soul != nullptr) goods.emplace_back(*soul);
      break;
    case Kind::Item:
      for (int id : hub::Bag().GetCanDealItemInBag()) goods.emplace_back(id);
      break;
    case Kind::Jewelry:
      for (const auto& jewelry : hub::Bag().GetCanDealJewelryInBag())
        if (jewelry != nullptr) goods.emplace_back(*jewelry);
      break;
    case Kind::RoomDesign:
      for (const auto& design : hub::Home().GetCanDealRoomDesignInBag()) goods.emplace_back(design);
      break;
    case Kind::RoomDeco:
      break;  // not offered for sale here
  }
  return goods;
}

int DealPanel::KindNameText(DealDropTypeMenu kind) {
  switch (kind) {
    case Kind::KongfuSoul:
      return TTS_MENU_KONGFUSOUL;
    case Kind::Item:
      return TTS_MENU_ITEM;
    case Kind::Jewelry:
      return TTS_MENU_JEWELRY;
    case Kind::RoomDeco:
    case Kind::RoomDesign:
      break;  // not offered for sale here
  }
  return 0;
}

}  // namespace trade
