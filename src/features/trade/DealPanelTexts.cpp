// The trading house panel's texts: the entries of its four kinds of list (sales, the player's
// trade records, goods in the bag, the property lines of a kongfu soul or a room design), the
// time left to a sale, fill (the entries into the grid or the bars) and tips (the selected entry
// spoken with the tip about the sale, good or record behind it).
//
// Every entry is a shown text (numbers as digits, names as the tables store them) and a spoken
// one (numbers spelled, names with their pinyin, every naming question asked for speech). A sale
// or record of a kind without a text gives an empty entry, and one whose row is missing is
// logged and keeps what can still be said, so the entries keep the positions of the list they
// stand for. A room design's quality is named as a room quality (not as a room type); the bid
// tip names what joining costs, the whole stack for items; a time left is never below 0.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/KongfuSoulScore.h"
#include "app/Utils.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "config/TradeTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/trade/DealPanel.h"
#include "features/trade/ShopManager.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/ISkills.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace trade {

namespace {

using P = DealPanel;
using Level = DealPanel::DealMenu;
using First = DealPanel::DealFirstMenu;
using Kind = DealPanel::DealDropTypeMenu;
using Mine = DealPanel::DealMyDealMenu;
using Stage = DealPanel::CategoryStage;
using deal::msg::MsgDeal;
using deal::msg::MsgDealRecord;

// The currency a conversion gives (cfg::Currency Gold).
constexpr int kGold = 2;

std::string Txt(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

Utils::TextArg Num(std::int64_t n, bool tts) {
  if (tts) return Utils::GetNumberTTSText(n);
  return n;
}

std::string Diamond(bool tts) {
  return Txt(P::TTS_DIAMOND, tts);
}

std::string Named(const std::string& name, const std::string& pinyin, bool tts) {
  return tts ? Utils::GetTTSText(name, pinyin) : name;
}

// The row of a key; a missing one is logged under the method that wanted it.
template <class Row>
const Row* Find(int id, const char* method, const char* table) {
  const Row* row = Row::Get(id);
  if (row == nullptr)
    engine::Log::Error(std::string("[DealPanel.") + method + "] no " + table +
                       " row, id=" + std::to_string(id));
  return row;
}

// A good's name and, for counted goods, its unit; empty without the good's row.
struct Words {
  std::string name;
  std::string unit;
};

Words ItemWords(int itemCfgId, bool tts, const char* method) {
  const cfg::ItemCfg* row = Find<cfg::ItemCfg>(itemCfgId, method, "ItemCfg");
  if (row == nullptr) return {};
  return {Named(row->name, row->namePinyin, tts), Named(row->unit, row->unitPinyin, tts)};
}

// The spoken description of an item; empty without its row.
std::string ItemDescription(int itemCfgId) {
  const cfg::ItemCfg* row = Find<cfg::ItemCfg>(itemCfgId, "tips", "ItemCfg");
  return row != nullptr ? Utils::GetTTSText(row->desc, row->descPinyin) : std::string();
}

// The price of a single-piece sale; the unit and the total price of a counted one.
std::string SinglePrice(std::int64_t price, bool tts) {
  return Txt(P::TTS_SELL_PRICE, tts, {Num(price, tts), Diamond(tts)});
}

std::string CountedPrice(std::int64_t price, std::int64_t number, bool tts) {
  return Txt(P::TTS_MORE_SELL_PRICE, tts,
             {Num(price, tts), Diamond(tts), Num(price * number, tts), Diamond(tts)});
}

// A kongfu soul's description with its combat score; empty without its row.
std::string SoulDescription(int kongfuSoulCfgId, std::int64_t combat, bool tts,
                            const char* method) {
  const auto* row = Find<cfg::KongfuSoulCfg>(kongfuSoulCfgId, method, "KongfuSoulCfg");
  if (row == nullptr) return {};
  return Txt(P::TTS_KONGFUSOUL_DEATAIL_INFO, tts,
             {Num(row->level, tts), hub::Bag().GetEquipmentType(row->equipmentType, tts),
              Named(row->name, row->pinyin, tts),
              hub::Skills().GetKongfuSoulQuality(row->quality, tts), Num(combat, tts)});
}

// A jewelry piece's description; empty without its row.
std::string JewelryDescription(const jewelry::msg::JewelryInfo& jewelry, bool tts,
                               const char* method) {
  const auto* row = Find<cfg::JewelryCfg>(jewelry.jewelryCfgId, method, "JewelryCfg");
  if (row == nullptr) return {};
  return Txt(P::TTS_JEWELRY_INFO, tts,
             {Named(row->name, row->pinyin, tts), Num(row->level, tts), Num(jewelry.quality, tts),
              hub::Bag().GetJewelryPropertyType(row->type, tts),
              Num(hub::Bag().GetDealJewelryProperty(jewelry), tts), Num(jewelry.star, tts)});
}

// A sale (`joined`: the player joined its auction): its description and its price part, joined
// as its kind is said; empty for a kind the trading house has no text for.
std::string SaleText(const MsgDeal& sale, bool joined, bool tts) {
  const char* method = "getInDealInfo";
  switch (sale.dropType) {
    case cfg::DropType::Item: {
      const Words item = ItemWords(sale.item.itemCfgId, tts, method);
      std::string text =
          Txt(P::TTS_ITEM_SELL_INFO, tts, {item.name, Num(sale.item.number, tts), item.unit});
      if (sale.isSkyWelfare)
        text += "," + Txt(joined ? P::TTS_ALREADY_AUCTION : P::TTS_NOT_AUCTION, tts);
      return text + CountedPrice(sale.sellPrice, sale.item.number, tts);
    }
    case cfg::DropType::KongfuSoul:
      return SoulDescription(sale.kongfuSoul.kongfuSoulCfgId, DealManager::GetOneDealCombat(sale),
                             tts, method) +
             SinglePrice(sale.sellPrice, tts);
    case cfg::DropType::RoomDesign: {
      std::string text;
      if (const auto* row =
              Find<cfg::RoomDesignCfg>(sale.roomDesign.roomDesignCfgId, method, "RoomDesignCfg"))
        text = Txt(P::TTS_ROOMDESIGN_SELL_INFO, tts,
                   {Named(row->name, row->pinyin, tts),
                    hub::Home().GetRoomTypeQualityName(row->roomQuality, tts),
                    hub::Home().GetRoomTypeName(row->roomType, tts),
                    hub::Buddies().DefendTypeName(sale.roomDesign.defendType, tts)});
      return text + SinglePrice(sale.sellPrice, tts);
    }
    case cfg::DropType::RoomDeco: {
      const Words item = ItemWords(sale.item.itemCfgId, tts, method);
      std::string quality, kind;
      if (const auto* deco = Find<cfg::DecoCfg>(sale.item.itemCfgId, method, "DecoCfg")) {
        quality = hub::Home().GetDecoQualityName(deco->quality, tts);
        kind = hub::Home().GetDecoTypeName(deco->type, tts);
      }
      return Txt(P::TTS_ROOMDECO_SELL_INFO, tts,
                 {item.name, Num(sale.item.number, tts), item.unit, quality, kind, std::string()}) +
             CountedPrice(sale.sellPrice, sale.item.number, tts);
    }
    case cfg::DropType::Jewelry: {
      const std::string description = JewelryDescription(sale.jewelry, tts, method);
      const std::string price = SinglePrice(sale.sellPrice, tts);
      return tts ? description + "," + price : description + price + ",";
    }
    default:
      return {};
  }
}

// A record's good: its name and, for counted goods, its unit.
Words RecordWords(const MsgDealRecord& record, bool tts) {
  const char* method = "getDealRecordInfo";
  switch (record.dropType) {
    case cfg::DropType::Item:
    case cfg::DropType::RoomDeco:
      return ItemWords(record.cfgId, tts, method);
    case cfg::DropType::KongfuSoul:
      if (const auto* row = Find<cfg::KongfuSoulCfg>(record.cfgId, method, "KongfuSoulCfg"))
        return {Named(row->name, row->pinyin, tts), {}};
      return {};
    case cfg::DropType::RoomDesign:
      if (const auto* row = Find<cfg::RoomDesignCfg>(record.cfgId, method, "RoomDesignCfg"))
        return {Named(row->name, row->pinyin, tts), {}};
      return {};
    case cfg::DropType::Jewelry:
      if (const auto* row = Find<cfg::JewelryCfg>(record.cfgId, method, "JewelryCfg"))
        return {Named(row->name, row->pinyin, tts), {}};
      return {};
    default:
      return {};
  }
}

std::string RecordText(const MsgDealRecord& record, bool tts) {
  switch (record.dropType) {
    case cfg::DropType::Item:
    case cfg::DropType::RoomDeco:
    case cfg::DropType::KongfuSoul:
    case cfg::DropType::RoomDesign:
    case cfg::DropType::Jewelry:
      break;
    default:
      return {};
  }
  const std::string time = Utils::GetOneTime(record.dealTime, tts, true);
  const Words good = RecordWords(record, tts);
  const Utils::TextArg price = Num(record.price, tts);
  if (record.dropType == cfg::DropType::Item || record.dropType == cfg::DropType::RoomDeco) {
    const Utils::TextArg total = Num(static_cast<std::int64_t>(record.price) * record.number, tts);
    const Utils::TextArg number = Num(record.number, tts);
    if (record.isBuy)
      return Txt(P::TTS_RECORD_MORE_BUY, tts,
                 {time, record.isSkyWelfare ? Txt(P::TTS_MENU_SKY_WELFARE, tts) : std::string(),
                  number, good.unit, good.name, price, Diamond(tts), total, Diamond(tts)});
    return Txt(P::TTS_RECORD_MORE_SELL, tts,
               {time, number, good.unit, good.name, price, Diamond(tts), total, Diamond(tts)});
  }
  if (record.isBuy) return Txt(P::TTS_RECORD_BUY, tts, {time, price, Diamond(tts), good.name});
  return Txt(P::TTS_RECORD_SELL, tts, {time, good.name, price, Diamond(tts)});
}

// The good is of the selling kind (a kongfu soul, an item id, a jewelry piece).
bool OfKind(Kind kind, const P::DealGood& good) {
  switch (kind) {
    case Kind::KongfuSoul:
      return std::holds_alternative<P::KongfuSoul>(good);
    case Kind::Item:
      return std::holds_alternative<int>(good);
    case Kind::Jewelry:
      return std::holds_alternative<P::JewelryInfo>(good);
    default:
      return false;
  }
}

// A good of the bag of the selling kind (OfKind holds).
std::string GoodText(Kind kind, const P::DealGood& good, bool tts) {
  const char* method = "getInBagSomeDropTypeInfo";
  if (kind == Kind::KongfuSoul) {
    const auto& soul = std::get<P::KongfuSoul>(good);
    return SoulDescription(soul.kongfuSoulCfgId,
                           kongfusoul::CurrentScore(soul, "DealPanel.getInBagSomeDropTypeInfo"),
                           tts, method);
  }
  if (kind == Kind::Item) {
    const int itemCfgId = std::get<int>(good);
    const Words item = ItemWords(itemCfgId, tts, method);
    return Txt(P::TTS_ITEM_INFO, tts,
               {item.name, Num(hub::Bag().GetItemNum(itemCfgId), tts), item.unit});
  }
  const auto& jewelry = std::get<P::JewelryInfo>(good);
  std::string text = JewelryDescription(jewelry, tts, method) + ",";
  // A piece traded before: from when it may be sold again, and how often still.
  if (jewelry.beginDealTime > 0 && jewelry.dealTimes > 0)
    text +=
        Txt(P::TTS_JEWELRY_DEADLINE, tts, {Utils::GetOneTimeMonthDay(jewelry.beginDealTime, tts)}) +
        Txt(P::TTS_JEWELRY_LEFT_DEALTIMES, tts,
            {Num(hub::Bag().GetJewelryLeftDealTimes(jewelry.star, jewelry.dealTimes), tts)});
  return text;
}

}  // namespace

// --- Labels and the time left ------------------------------------------------------------------

void DealPanel::resetLabel() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

int DealPanel::getSurplusTime(int time) const {
  // The deadline is on the start-up clock in whole seconds, as the manager keeps it.
  const auto now = static_cast<std::int64_t>(engine::Clock::RealTime());
  return static_cast<int>(std::max<std::int64_t>(0, time - now));
}

// --- Entries -----------------------------------------------------------------------------------

void DealPanel::getInDealInfo(DealStage stage) {
  ClearEntries();
  for (const DealPtr& sale : mCurrentPageDealList) {
    std::string texts[2];
    for (const bool tts : {false, true}) {
      if (sale == nullptr) continue;
      std::string text = SaleText(*sale, IsJoined(*sale), tts);
      if (text.empty()) continue;
      if (stage == DealStage::Auction)
        text += Txt(TTS_CURRENT_AUCTION_NUMBER, tts,
                    {Num(static_cast<std::int64_t>(sale->auctionRoles.size()), tts)});
      else if (stage == DealStage::NotAuction)
        text += ".";
      texts[tts] = std::move(text);
    }
    AddEntry(texts[0], texts[1]);
  }
}

void DealPanel::getDealRecordInfo() {
  ClearEntries();
  for (const RecordPtr& record : mCurrentPageRecordList) {
    if (record == nullptr) {
      AddEntry({}, {});
      continue;
    }
    AddEntry(RecordText(*record, false), RecordText(*record, true));
  }
}

void DealPanel::getInBagSomeDropTypeInfo() {
  ClearEntries();
  DealDropTypeMenu kind = DealDropTypeMenu::KongfuSoul;
  const bool known = SellKind(kind);
  for (const DealGood& good : mCurrentCanDealPageList) {
    if (!known || !OfKind(kind, good)) {
      if (known)
        engine::Log::Error(
            "[DealPanel.getInBagSomeDropTypeInfo] a good of another kind in the list");
      AddEntry({}, {});
      continue;
    }
    AddEntry(GoodText(kind, good, false), GoodText(kind, good, true));
  }
}

void DealPanel::getKongfuSoulProperty(const std::vector<KongfuSoulRP>& fixedP,
                                      const std::vector<KongfuSoulRP>& randomP) {
  isPropertyInfo = true;
  ClearEntries();
  for (const KongfuSoulRP& rp : fixedP) getOneProperty(rp);
  std::vector<KongfuSoulRP> sorted = randomP;
  std::stable_sort(sorted.begin(), sorted.end(), &kongfusoul::PropertyCamparer);
  for (const KongfuSoulRP& rp : sorted) getOneProperty(rp);
}

void DealPanel::getOneProperty(const KongfuSoulRP& rp) {
  const auto* row = Find<cfg::KongfuSoulRandomPropertyCfg>(rp.randomPropertyCfgId, "getOneProperty",
                                                           "KongfuSoulRandomPropertyCfg");
  if (row == nullptr) {
    AddEntry({}, {});
    return;
  }
  int top = 0;
  for (const auto& range : row->randomPossibility) top = std::max(top, range.rangeDown);
  const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(row->propertyType);
  const bool percent = type != nullptr && type->isPercent;
  // onePropertyScore x value + 0.5 in single precision, truncated.
  const int score = cfg::KongfuSoulRandomPropertyCfg::Score(*row, rp.property);
  std::string texts[2];
  for (const bool tts : {false, true}) {
    // A percentage is kept in ten-thousandths: 2500 is 25 per cent.
    auto value = [&](int v) -> Utils::TextArg {
      if (percent) return Utils::GetPercent(static_cast<double>(v) / 10000.0, tts);
      return Num(v, tts);
    };
    texts[tts] = Txt(
        TTS_PROPERTY_INFO, tts,
        {Named(row->propertyTag, row->propertyTagPinyin, tts), Num(score, tts),
         Named(row->propertyDesc, row->propertyDescPinyin, tts), value(rp.property), value(top)});
  }
  AddEntry(texts[0], texts[1]);
}

void DealPanel::getRoomDesignProperty(const RoomDesignInfo& info) {
  // The positions by ascending key, numbered from 1.
  int position = 0;
  for (const auto& [key, pos] : info.mapDecoPosInfo) {
    ++position;
    std::string texts[2];
    for (const bool tts : {false, true})
      texts[tts] = Txt(TTS_ROOMDESIGN_LOCATION_INFO, tts,
                       {Num(position, tts), hub::Home().GetDecoTypeName(pos.decoType, tts)});
    AddEntry(texts[0], texts[1]);
  }
}

// --- The widgets -------------------------------------------------------------------------------

bool DealPanel::pagedByBars() const {
  if (!AtFirst(DealFirstMenu::NotAuction)) return false;
  return (menuStage == DealMenu::FourthMenu && currentStage == CategoryStage::Menu) ||
         (menuStage == DealMenu::FifthMenu && currentStage == CategoryStage::Final);
}

void DealPanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  const bool bars =
      menuStage == DealMenu::EighthMenu || (menuStage != DealMenu::FirstMenu && ListShown());
  if (!bars) {
    if (mTouchMenu == nullptr) return;
    // The grid's level: 1 to 4 for the menu levels 1 to 4, then 5.
    const int gridLevel = std::min(static_cast<int>(menuStage) + 1, 5);
    mTouchMenu->Init(count, Index(menuStage), gridLevel);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
    return;
  }
  if (mTouchList == nullptr) return;
  if (pagedByBars()) {
    // The page mCurrentPage of the bars' own pages.
    const shell::Pager pager(count, std::max(1, mTouchList->GetCol()));
    mPageNum = pager.Pages();
    const int first = pager.First(mCurrentPage);
    const int shown = pager.Size(mCurrentPage);
    mTouchList->Init(shown, Index(menuStage), true, false);
    for (int j = 0; j < shown; ++j)
      mTouchList->SetLabel(j, mListMenuTxt[static_cast<std::size_t>(first + j)]);
    return;
  }
  int index = Index(menuStage);
  bool ascending = false;
  if (menuStage == DealMenu::FourthMenu) {
    ascending = true;
  } else if (menuStage == DealMenu::FifthMenu && !AtFirst(DealFirstMenu::NotAuction)) {
    // The property lines below a sale: one list from the first bar.
    mCurrentPage = 0;
    ascending = true;
    index = mFourthMenuIndex;
  }
  mTouchList->Init(count, index, true, ascending);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
}

// --- The spoken tip ----------------------------------------------------------------------------

void DealPanel::tips() {
  std::string text;
  if (mFirstTime2 && menuStage >= DealMenu::SecondMenu && menuStage <= DealMenu::SixthMenu)
    text = ProjectUtils::GetPageTips(mCurrentPage) + ",";
  int index = Index(menuStage);
  if (pagedByBars()) index += mCurrentPage * ListCol();
  if (index >= 0 && index < static_cast<int>(mListMenuTTS.size()))
    text += mListMenuTTS[static_cast<std::size_t>(index)];
  bool separated = true;
  const std::string tip = entryTip(separated);
  if (!tip.empty()) text += (separated ? "," : "") + tip;
  mFirstTime2 = false;
  SpeakTip(text);
}

std::string DealPanel::entryTip(bool& separated) const {
  separated = true;
  // The time left to a sale, spoken.
  auto timeLeft = [this](const MsgDeal& sale) {
    return Utils::SecondToTime(getSurplusTime(sale.surplusTime), true, false);
  };
  auto timeTip = [&](const DealPtr& sale) {
    return sale != nullptr ? Txt(TTS_TIP_SURPLUS_TIME, true, {timeLeft(*sale)}) : std::string();
  };
  // Joined: the time left and the refund; else what joining costs (the whole stack of items
  // outside the welfare sales) and the time left.
  const bool welfare = AtFirst(DealFirstMenu::SkyWelfare);
  auto bidTip = [&](const DealPtr& sale) {
    if (sale == nullptr) return std::string();
    if (IsJoined(*sale)) return Txt(TTS_TIP_CANCEL_AUCTION, true, {timeLeft(*sale), Diamond(true)});
    return Txt(TTS_TIP_JION_AUCTION, true,
               {Num(DealManager::GetDealPrice(*sale, welfare || sale->isSkyWelfare), true),
                Diamond(true), timeLeft(*sale), Diamond(true)});
  };
  auto itemTip = [](const DealPtr& sale) {
    return sale != nullptr && sale->dropType == cfg::DropType::Item
               ? ItemDescription(sale->item.itemCfgId)
               : std::string();
  };
  switch (menuStage) {
    case DealMenu::FirstMenu:
      if (AtFirst(DealFirstMenu::Conversion)) {
        const cfg::DealConstCfg* constants = cfg::DealConstCfg::First();
        if (constants == nullptr) return {};
        return Txt(TTS_TIP_INPUTDIAMOND_BEFORE, true,
                   {Num(constants->convertGoldRatio, true), Diamond(true),
                    ShopManager::GetCurrencyType(kGold, true)});
      }
      if (AtFirst(DealFirstMenu::Explain)) return hub::Guide().GetIntro(kDealIntro);
      return {};
    case DealMenu::SecondMenu:
      if (AtFirst(DealFirstMenu::SkyWelfare)) return timeTip(SaleAt(mSecondMenuIndex));
      return {};
    case DealMenu::ThirdMenu:
      if (AtFirst(DealFirstMenu::Auction)) return timeTip(SaleAt(mThirdMenuIndex));
      if (AtFirst(DealFirstMenu::SkyWelfare)) return bidTip(SaleAt(mSecondMenuIndex));
      if (AtMyDeal(DealMyDealMenu::MySellList)) {
        const DealPtr sale = SaleAt(mThirdMenuIndex);
        if (sale == nullptr) return {};
        separated = false;
        if (!sale->stageIsAuction) return Txt(TTS_TIP_IN_NOTAUCTION, true);
        return Txt(
            TTS_TIP_IN_AUCTION, true,
            {Num(static_cast<std::int64_t>(sale->auctionRoles.size()), true), timeLeft(*sale)});
      }
      return {};
    case DealMenu::FourthMenu:
      if (AtFirst(DealFirstMenu::Auction) && mFourthMenuIndex == 1)
        return bidTip(SaleAt(mThirdMenuIndex));
      if (AtMyDeal(DealMyDealMenu::MyAuction)) return timeTip(SaleAt(mFourthMenuIndex));
      if (AtMyDeal(DealMyDealMenu::MySellList)) return itemTip(SaleAt(mThirdMenuIndex));
      return {};
    case DealMenu::FifthMenu: {
      if (AtMyDeal(DealMyDealMenu::Sell)) return sellTip();
      DealMyAuctionMenu kind = DealMyAuctionMenu::SkyWelfareAuction;
      if (AtMyDeal(DealMyDealMenu::MyAuction) && mFifthMenuIndex == 0 && MyAuctionKind(kind) &&
          kind == DealMyAuctionMenu::ItemAuction)
        return itemTip(SaleAt(mFourthMenuIndex));
      return {};
    }
    case DealMenu::SixthMenu: {
      // The sell-number stage has no entries: the tip is the number, as the label shows it,
      // so that the double tap on the sell entry is not answered by silence.
      DealDropTypeMenu kind = DealDropTypeMenu::KongfuSoul;
      if (AtMyDeal(DealMyDealMenu::Sell) && SellKind(kind) &&
          (kind == DealDropTypeMenu::Item || kind == DealDropTypeMenu::RoomDeco)) {
        separated = false;
        return Txt(TTS_TIP_CURRNET_SELL_NUMBER, true) + ":" + Utils::GetNumberTTSText(sellNumber);
      }
      return {};
    }
    case DealMenu::SeventhMenu: {
      DealDropTypeMenu kind = DealDropTypeMenu::KongfuSoul;
      if (AtFirst(DealFirstMenu::NotAuction) && currentStage == CategoryStage::Select &&
          AuctionKind(kind) && kind == DealDropTypeMenu::Item)
        return itemTip(SaleAt(mSixthMenuIndex));
      return {};
    }
    default:
      return {};
  }
}

std::string DealPanel::sellTip() const {
  DealDropTypeMenu kind = DealDropTypeMenu::KongfuSoul;
  if (!SellKind(kind)) return {};
  const DealGood* good = GoodAt(mFourthMenuIndex);
  if (kind == DealDropTypeMenu::KongfuSoul) {
    const auto* soul = good != nullptr ? std::get_if<KongfuSoul>(good) : nullptr;
    if (mFifthMenuIndex != 1 || soul == nullptr) return {};
    return Txt(TTS_TIP_PRICE_BEFORE, true,
               {Num(DealManager::GetOneKongfuSoulRecommendPrice(*soul), true), Diamond(true)});
  }
  if (kind == DealDropTypeMenu::Item && mFifthMenuIndex == 0) {
    const int* itemCfgId = good != nullptr ? std::get_if<int>(good) : nullptr;
    return itemCfgId != nullptr ? ItemDescription(*itemCfgId) : std::string();
  }
  if (kind != DealDropTypeMenu::Item && kind != DealDropTypeMenu::Jewelry) return {};
  const auto* row = Find<cfg::DealCfg>(wantToSellDealCfgId, "tips", "DealCfg");
  if (row == nullptr) return {};
  return Txt(TTS_TIP_MORE_PRICE_BEFORE, true,
             {Num(row->oncePutawayMaxNumber, true), Num(row->recommendPrice, true), Diamond(true)});
}

}  // namespace trade
