// The bag panel's texts: the tip spoken after every step and the information area's headline
// and text. A row missing from a table (item, gem, equipment, market, scripture vendor, trading
// house) is logged and its part of the text left out, so no placeholder value reaches speech.
// Amounts (count x price) are summed in 64 bits.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/SkillTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/bag/BagPanel.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/EquipmentValues.h"
#include "features/bag/ItemMgr.h"
#include "hub/ISkills.h"
#include "hub/ITrade.h"
#include "shell/ProjectUtils.h"

namespace bag {

namespace {

using MarketInfo = hub::ITrade::MarketInfo;

// The method name is passed in, so that an error logged by a shared helper names the method that
// asked.
void Error(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[BagPanel.") + method + "] " + message);
}

// isTTS runs through all the builders below and chooses between the spoken and the shown form. One
// text should use one value throughout, because the arguments differ in form as well.
std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// A number as speech spells it or as a label shows it.
std::string Num(std::int64_t v, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(v) : std::to_string(v);
}

// The pinyin is used for speech only; a label shows the text as it is.
std::string Named(const std::string& text, const std::string& pinyin, bool isTTS) {
  return isTTS ? Utils::GetTTSText(text, pinyin) : text;
}

// The pointer may be null, and that has been logged already. Callers only have to leave out the
// part that needs the row.
const cfg::ItemCfg* ItemRow(int id, const char* method) {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
  if (row == nullptr) Error(method, "no item row, itemId=" + std::to_string(id));
  return row;
}

const cfg::GemCfg* GemRow(int id, const char* method) {
  const cfg::GemCfg* row = cfg::GemCfg::Get(id);
  if (row == nullptr) Error(method, "no gem row, gemCfgId=" + std::to_string(id));
  return row;
}

// The spoken name of a menu cell's text id; "" for a cell the menu does not have.
std::string CellName(const std::vector<int>& cells, int index) {
  if (index < 0 || index >= static_cast<int>(cells.size())) return {};
  return Utils::GetTTSText(cells[static_cast<std::size_t>(index)]);
}

// The currency word of a commodity by its market row; "" (logged) without the row.
std::string CommodityWord(const MarketInfo& info, bool isTTS, const char* method) {
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(info.marketCfgId);
  if (row == nullptr) {
    Error(method, "no market row, marketCfgId=" + std::to_string(info.marketCfgId));
    return {};
  }
  return BagPanel::CurrencyWord(row->currency, isTTS);
}

// The amount arrives already multiplied. Callers hold the count in 64 bits, so the product is
// computed in 64 bits as well.
std::string PricePart(std::int64_t amount, const std::string& word, bool isTTS) {
  return Text(BagPanel::TTS_SELL_PRICE, isTTS, {Num(amount, isTTS), word});
}

}  // namespace

// --- Helpers ---------------------------------------------------------------------------------

std::string BagPanel::CurrencyWord(int currency, bool isTTS) {
  // An unknown currency gives an empty word. The callers that get the word through CommodityWord
  // treat that like a missing market row and leave the price out, so no amount is given without
  // its currency.
  switch (currency) {
    case 0:
      return Text(TTS_COPPER_ONE, isTTS);
    case 1:
      return Text(TTS_SILVER_ONE, isTTS);
    case 2:
      return Text(TTS_GOLD_ONE, isTTS);
    case 3:
      return Text(TTS_GLORY_ONE, isTTS);
    default:
      return {};
  }
}

// In these states tips returns before SpeakTip. That differs from an empty TipText, which still
// reaches SpeakTip: a new state that must not touch speech at all belongs here.
bool BagPanel::SaysNothing(Menu menu) {
  switch (menu) {
    case Menu::ChangeEquiping:
    case Menu::ItemInfo:
    case Menu::Useing:
    case Menu::Selling:
    case Menu::UseOver:
    case Menu::InputPrice:
    case Menu::DealSelling:
      return true;
    default:
      return false;
  }
}

// The headline and page count are for the first tip after entering, the page alone for the first
// tip after a page change. mFirstInPage is used up by the call, so call this once per spoken tip;
// the headline branch leaves it unchanged.
std::string BagPanel::ListOpening(int headline) {
  if (mFristTimeInBag)
    return Utils::GetTTSText(headline) + ProjectUtils::GetPageTips(mPageNum, mPage);
  if (mFirstInPage) {
    mFirstInPage = false;
    return ProjectUtils::GetPageTips(mPage);
  }
  return {};
}

// --- The tip ---------------------------------------------------------------------------------

void BagPanel::tips() {
  if (SaysNothing(mMenu)) return;
  SpeakTip(TipText());
}

// Not a plain getter: in the category menu it sets mMenuType, and in a list it can clear
// mFirstInPage. Calling it without speaking the result would lose the page announcement.
std::string BagPanel::TipText() {
  // Gives the headline only while mFristTimeInBag is set, so moving from cell to cell repeats just
  // the cell's name.
  auto head = [this](int id) { return mFristTimeInBag ? Utils::GetTTSText(id) : std::string(); };
  switch (mMenu) {
    case Menu::Menu: {
      std::string tip = head(TTS_BAG_MENU);
      auto it = mDicIdx2MenuType.find(mMenuIndex);
      if (it == mDicIdx2MenuType.end()) {
        Error("TipText", "no category in cell " + std::to_string(mMenuIndex));
        return tip;
      }
      // The category follows the spoken cell here. ReopenList, the count and the sale texts later
      // read mMenuType, so this has to happen even though the method only seems to build text.
      mMenuType = it->second;
      return tip + CellName(mMenuList, mMenuIndex) + "," + CategoryCount(mMenuType);
    }
    case Menu::Equip:
      // Only restarts the idle count while the change to better equipment runs.
      if (mChangeEquip) return {};
      return head(TTS_BAG_EQUIP_MENU) + CellName(mEquipMenuList, mEquipIndex);
    case Menu::Gem:
      return head(TTS_BAG_GEM_MENU) + CellName(mGemMenuList, mGemMenuIndex);
    case Menu::Relics:
      return ListOpening(TTS_BAG_RELICS_MENU) + getitemInfo(true);
    case Menu::Manufacture:
      return ListOpening(TTS_BAG_MANUFACTURE_MENU) + getitemInfo(true);
    case Menu::CanJuan:
      return ListOpening(TTS_BAG_CANJUAN_MENU) + getitemInfo(true);
    case Menu::BuddyToken:
      return ListOpening(TTS_BAG_BUDDYTOKEN_MENU) + getitemInfo(true);
    case Menu::Treasure:
      return ListOpening(TTS_BAG_TREASURE_MENU) + getitemInfo(true) +
             Utils::GetTTSText(TTS_DOUBLE_CAOZUO);
    case Menu::CanUse:
      return ListOpening(TTS_BAG_CANUSE_MENU) + getitemInfo(true) +
             Utils::GetTTSText(TTS_DOUBLE_CAOZUO);
    case Menu::OtherItem:
      return ListOpening(TTS_BAG_OTHER_MENU) + getitemInfo(true);
    case Menu::KnowledgeBook:
      return ListOpening(TTS_KNOWLEDGEMENU) + getitemInfo(true);
    case Menu::ScriptureCanjuan:
      return ListOpening(TTS_SCRIPTURE_CANJUAN_MENU) + getitemInfo(true);
    case Menu::EquipList:
      return ListOpening(TTS_BAG_EQUIP_MENU) + EquipmentText(true) + Utils::GetTTSText(TTS_FENJIE);
    case Menu::CaoZuo:
      return head(TTS_BAG_CAOZUO_MENU) + CellName(mCaoZuoMenuList, mCaoZuoIndex);
    case Menu::SellInfo:
      return Utils::GetTTSText(TTS_BAG_SELL_INFO) + SellText(true);
    case Menu::Primary:
    case Menu::Advanced:
      return ListOpening(TTS_BAG_GEM_INFO) + GemText(true);
    case Menu::UseNum:
      return head(TTS_JIA_JIAN_TISHI) + Utils::GetTTSText(TTS_USE_NUM, {Num(mUseNum, true)});
    case Menu::DealSell: {
      std::string tip =
          head(TTS_JIA_JIAN_TISHI) + Utils::GetTTSText(TTS_SELL_NUM, {Num(mDealSellNum, true)});
      // Without a deal row the tip still tells the count; only the limit and the recommended price
      // are left out.
      if (const auto deal = SelectedDealRow("TipText"))
        tip += "," +
               Utils::GetTTSText(TTS_TIP_ITEM_PRICE_BEFORE,
                                 {Num(deal->oncePutawayMaxNumber, true),
                                  Num(deal->recommendPrice, true), Utils::GetTTSText(TTS_DIAMOND)});
      return tip;
    }
    case Menu::InputOk:
      return DealSummaryText();
    default:
      return {};
  }
}

// Every value of the confirmation comes with the deal row: nothing to say without it.
std::string BagPanel::DealSummaryText() const {
  const auto deal = SelectedDealRow("DealSummaryText");
  if (!deal) return {};
  const std::string diamond = Utils::GetTTSText(TTS_DIAMOND);
  // Reads unit price, count, total and fee: 120 diamonds for 5 pieces gives 120, 5, 600, then the
  // fee in silver. The cast comes before the multiplication, because 50,000 x 50,000 =
  // 2,500,000,000 would already not fit a 32-bit int.
  return Utils::GetTTSText(
      TTS_TIP_ITEM_PRICE_AFTER,
      {Num(mDealPrice, true), diamond, Num(mDealSellNum, true),
       Num(static_cast<std::int64_t>(mDealPrice) * mDealSellNum, true), diamond,
       Num(deal->putawaySilver, true), hub::Trade().GetCurrencyType(kFeeCurrency, true)});
}

std::string BagPanel::CategoryCount(MenuType type) const {
  // The name is taken from the selected cell, not from the type passed in, so the two have to
  // belong together, as they do in TipText.
  const std::string none = Utils::GetTTSText(TTS_BAG_NO_ITEM) + CellName(mMenuList, mMenuIndex);
  switch (type) {
    case MenuType::Equip: {
      // Each id is one piece, so the size of the list is the number of pieces.
      const auto n =
          static_cast<std::int64_t>(EquipmentMgr::Instance().GetEquipmentInsIdListInBag().size());
      return n >= 1 ? Utils::GetTTSText(TTS_JIAN, {Num(n, true)}) : none;
    }
    case MenuType::Gem: {
      // For gems the list holds kinds, so the pieces are summed separately: 3 of one kind and 2 of
      // another are told as 2 kinds and 5 pieces.
      const std::vector<int> gems = EquipmentMgr::Instance().GetGemCfgIdListInBag();
      std::int64_t total = 0;
      for (int id : gems) total += EquipmentMgr::Instance().GetGemNum(id);
      if (gems.empty()) return none;
      return Utils::GetTTSText(TTS_BAG_GE, {Num(static_cast<std::int64_t>(gems.size()), true),
                                            Num(total, true), Utils::GetTTSText(TTS_KE)});
    }
    // The compound cell holds nothing to count; its tip ends after the name.
    case MenuType::Compound:
      return {};
    default: {
      const int itemType = ItemTypeOf(type);
      return itemType < 0 ? std::string() : getItemNum(itemType);
    }
  }
}

// Tells the number of kinds and the pieces over all of them: 4 of one item and 6 of another give 2
// and 10.
std::string BagPanel::getItemNum(int itemType) const {
  const std::vector<int> ids = ItemMgr::Instance().GetItemCfgIdList(itemType);
  if (ids.empty()) return Utils::GetTTSText(TTS_BAG_NO_ITEM) + CellName(mMenuList, mMenuIndex);
  std::int64_t total = 0;
  for (int id : ids) total += ItemMgr::Instance().GetItemNum(id);
  // One unit word has to serve the whole total, and it is taken from the last kind. The early
  // return above guarantees that there is one. If its row is missing the unit is left empty and
  // the numbers are still told.
  const cfg::ItemCfg* last = ItemRow(ids.back(), "getItemNum");
  const std::string unit = last ? Utils::GetTTSText(last->unit, last->unitPinyin) : std::string();
  return Utils::GetTTSText(
      TTS_BAG_GE, {Num(static_cast<std::int64_t>(ids.size()), true), Num(total, true), unit});
}

// --- Items -----------------------------------------------------------------------------------

std::string BagPanel::getitemInfo(bool isTTS) const {
  bool described = false;  // the first group: described, not sold from its list
  switch (mMenuType) {
    case MenuType::BuddyToKen:
    case MenuType::Treasure:
    case MenuType::CanUse:
    case MenuType::OtherItem:
    case MenuType::KnowledgeBook:
      described = true;
      break;
    case MenuType::Relics:
    case MenuType::Manufacture:
    case MenuType::CanJuan:
    case MenuType::ScriptureCanjuan:
      break;
    default:
      return {};
  }
  // The selection is read through mAllItemIndex and the current page, so fillInit must have
  // brought both into range for the text to match the selected bar.
  const int id = SelectedId(mAllItemIndex);
  const cfg::ItemCfg* item = ItemRow(id, "getitemInfo");
  if (item == nullptr) return {};
  const std::string name = Named(item->name, item->namePinyin, isTTS);
  const std::string desc = Named(item->desc, item->descPinyin, isTTS);
  const std::string count =
      Text(TTS_COMPPUND_NUM, isTTS, {Num(ItemMgr::Instance().GetItemNum(id), isTTS)});
  if (described) {
    if (isTTS) return name + "," + count + "," + desc + ",";
    return Text(TTS_BAG_NAME, false) + name + "\n" + count + "\n" + Text(TTS_MIAOSHI, false) +
           desc + "\n";
  }
  const std::optional<MarketInfo> market = hub::Trade().GetMarketInfoForItemCfgId(id);
  // A market row decides first: open means sellable with a price, closed means not sellable,
  // whatever IsCanSell says. Only without a market row does IsCanSell decide, and then the item
  // counts as sellable but no price is told here.
  const bool open = market && market->opened;
  const bool sells = open || (!market && hub::Skills().IsCanSell(id) >= 1);
  const std::string word = open ? CommodityWord(*market, isTTS, "getitemInfo") : std::string();
  // A word that is not empty implies an open commodity, so market holds a value whenever it is
  // dereferenced here.
  const std::string price =
      word.empty() ? std::string() : PricePart(market->sellPrice, word, isTTS);
  if (isTTS)
    return name + "。" + count + "。" + price + desc + "。" +
           Text(sells ? TTS_BAG_DOUBLE_SELL : TTS_CANNOT_SELL, true);
  std::string text = Text(TTS_BAG_NAME, false) + name + "\n" + count + "\n";
  if (!price.empty()) text += price + "\n";
  text += Text(TTS_MIAOSHI, false) + desc + "\n";
  if (!sells) text += Text(TTS_CANNOT_SELL, false) + "\n";
  return text;
}

// Builds the sale text for mSellNum pieces. Name and count come first, and each later step that
// lacks its row returns what has been built so far, so the player still hears what is being sold
// and how many.
std::string BagPanel::getitemSellInfo(bool isTTS) const {
  const int id = SelectedId(mAllItemIndex);
  const cfg::ItemCfg* item = ItemRow(id, "getitemSellInfo");
  if (item == nullptr) return {};
  // Held in 64 bits so that the products below are not computed in int: 3 pieces at 250 give 750,
  // and a large count at a large price does not overflow.
  const std::int64_t n = mSellNum;
  const std::string name = Named(item->name, item->namePinyin, isTTS);
  const std::string count = Text(TTS_SELL_NUM, isTTS, {Num(n, isTTS)});
  std::string text =
      isTTS ? name + "," + count + "," : Text(TTS_BAG_NAME, false) + name + "\n" + count + "\n";
  const int kind = hub::Skills().IsCanSell(id);
  // Kinds 1 and 2 are sold through the scripture vendor and return before the market is asked.
  if (kind == 1 || kind == 2) {
    const int rowId = hub::Skills().GetWuxueSellCfgid(id);
    const cfg::WuxueSellCfg* row = cfg::WuxueSellCfg::Get(rowId);
    if (row == nullptr) {
      Error("getitemSellInfo", "no scripture sale row, itemId=" + std::to_string(id) +
                                   ", row=" + std::to_string(rowId));
      return text;
    }
    // Kind 1 pays silver, count times the row's returnsilver. Kind 2 gives another item instead:
    // selling 4 with an itemnum of 5 tells 20 of it.
    if (kind == 1)
      return text + PricePart(n * row->returnsilver, Text(TTS_SILVER_ONE, isTTS), isTTS) + "\n";
    const cfg::ItemCfg* given = ItemRow(row->itemid, "getitemSellInfo");
    if (given == nullptr) return text;
    return text +
           Text(TTS_DECOMPOSE_SCRIPTURE_CANJUAN_ITEM, isTTS,
                {Num(n * row->itemnum, isTTS), Named(given->name, given->namePinyin, isTTS)}) +
           "\n";
  }
  const std::optional<MarketInfo> market = hub::Trade().GetMarketInfoForItemCfgId(id);
  // With neither a vendor kind nor a market row the text ends after the count.
  if (!market) return text;
  const char* end = isTTS ? "," : "\n";
  // A closed commodity says that it cannot be sold in place of a price.
  if (!market->opened) return text + Text(TTS_CANNOT_SELL, isTTS) + end;
  const std::string word = CommodityWord(*market, isTTS, "getitemSellInfo");
  if (word.empty()) return text;
  return text + PricePart(n * market->sellPrice, word, isTTS) + end;
}

// --- The sale dialog -------------------------------------------------------------------------

std::string BagPanel::SellText(bool isTTS) const {
  // Chosen by mMenuType, because mMenu is SellInfo for every category and no longer tells which
  // list the thing came from.
  switch (mMenuType) {
    case MenuType::Gem: {
      const int id = SelectedId(mGemIndex);
      const cfg::GemCfg* gem = GemRow(id, "SellText");
      if (gem == nullptr) return {};
      const std::int64_t n = mSellNum;
      const std::string name = Named(gem->name, gem->pinyin, isTTS);
      const std::string count = Text(TTS_SELL_NUM, isTTS, {Num(n, isTTS)});
      // Asked by gem id: gem and item ids are separate numberings, and the item lookup could
      // return the price of another thing.
      const std::optional<MarketInfo> market = hub::Trade().GetMarketInfoForGemCfgId(id);
      // Empty without a market row, so a test for a word also protects the access to market below.
      const std::string word = market ? CommodityWord(*market, isTTS, "SellText") : std::string();
      if (isTTS) {
        std::string text = name + "。" + count + "。";
        if (!word.empty()) text += PricePart(n * market->sellPrice, word, true);
        return text + "。" + Utils::GetTTSText(TTS_JIA_JIAN_TISHI);
      }
      std::string text = Text(TTS_BAG_NAME, false) + name + "\n" + count + "\n";
      if (market && market->opened && !word.empty())
        text += PricePart(n * market->sellPrice, word, false) + "\n";
      return text;
    }
    case MenuType::Relics:
    case MenuType::Manufacture:
    case MenuType::CanJuan:
    case MenuType::Treasure:
    case MenuType::ScriptureCanjuan:
      return isTTS ? getitemSellInfo(true) + Utils::GetTTSText(TTS_JIA_JIAN_TISHI)
                   : getitemSellInfo(false);
    case MenuType::CanUse:
      return getitemSellInfo(isTTS);
    // The remaining categories have no sale text.
    default:
      return {};
  }
}

// --- Equipment and gems ----------------------------------------------------------------------

std::string BagPanel::EquipmentText(bool isTTS) const {
  // The selected id names a piece in the bag. The piece gives the quality and the id of its row;
  // the row gives name, level and type. Both lookups have to succeed, or nothing is told.
  const int instanceId = SelectedId(mEquipMenuIndex);
  const equipment::msg::EquipmentInfo* piece =
      EquipmentMgr::Instance().GetEquipmentInfo(instanceId);
  if (piece == nullptr) {
    Error("EquipmentText", "no equipment in the bag, instanceId=" + std::to_string(instanceId));
    return {};
  }
  const cfg::EquipmentCfg* row = cfg::EquipmentCfg::Get(piece->equipmentCfgId);
  if (row == nullptr) {
    Error("EquipmentText",
          "no equipment row, equipmentCfgId=" + std::to_string(piece->equipmentCfgId));
    return {};
  }
  // The value depends on the row and on the piece's quality, so two pieces of the same row can
  // differ.
  const int v = EquipmentValues::GetEquipMentPropertyInBag(row->id, piece->quality);
  // Rows of types 1 and 6 are told with two attack properties, both with the same value v; the
  // others with one.
  const bool bothAttacks = row->type == 1 || row->type == 6;
  const std::string name = Named(row->name, row->pinyin, isTTS);
  const std::string level = Text(TTS_EQUIPMENT_LEVEL, isTTS, {Num(row->level, isTTS)});
  const std::string quality = Text(TTS_EQUIP_PINZHI, isTTS, {Num(piece->quality, isTTS)});
  // The flag picks which of the two attacks is named: false for the first, true for the physical
  // one.
  auto property = [&](bool physical) {
    return EquipmentValues::GetEquipmentPropertyType(row->type, isTTS, physical);
  };
  if (isTTS) {
    std::string text = name + "。" + level + "。" + quality + "。";
    if (bothAttacks)
      text += property(false) + Num(v, true) + "。" + property(true);
    else
      text += property(false);
    return text + Num(v, true) + "。";
  }
  std::string text = Text(TTS_BAG_NAME, false) + name + "\n" + level + "\n" + quality + "\n";
  if (bothAttacks) text += property(false) + ":" + Num(v, false) + "\n";
  // With two attacks the line above has told the first and this one tells the physical one. With a
  // single property the flag is false and this is the only property line.
  return text + property(bothAttacks) + ":" + Num(v, false) + "\n";
}

// Builds the text of the selected gem in a fixed order: name, property, number held, then price.
// The spoken form ends with the sale hint if the commodity is open.
std::string BagPanel::GemText(bool isTTS) const {
  const int id = SelectedId(mGemIndex);
  const cfg::GemCfg* gem = GemRow(id, "GemText");
  if (gem == nullptr) return {};
  const char* sep = isTTS ? "。" : "\n";
  std::string text =
      isTTS ? Named(gem->name, gem->pinyin, true) + "。" + Text(TTS_SHUXING, true)
            : Text(TTS_BAG_NAME, false) + gem->name + "\n" + Text(TTS_SHUXING, false) + "\n";
  // Appends to text instead of returning a part, so the order of the calls is the order in the
  // text.
  auto property = [&](int nameId) {
    text += Text(nameId, isTTS) + sep + Text(TTS_SHUXING_ZHI, isTTS, {Num(gem->propValue, isTTS)}) +
            sep;
  };
  switch (gem->propType) {
    case cfg::PropType::Health:
      property(TTS_HP);
      break;
    case cfg::PropType::PhysicalAttack:
      property(TTS_WULI_GONG);
      break;
    case cfg::PropType::MagicAttack:
      property(TTS_FASHU_GONG);
      break;
    case cfg::PropType::PhysicalDefence:
      property(TTS_WULI_FANG);
      break;
    case cfg::PropType::MagicDefence:
      property(TTS_FASHU_FANG);
      break;
    case cfg::PropType::BothAttack:
      // One propValue holds for both attacks: a value of 30 is told as 30 physical and 30 magic,
      // not shared out between them.
      property(TTS_WULI_GONG);
      property(TTS_FASHU_GONG);
      break;
    // An unlisted property type leaves out the property; the count and the price still follow.
    default:
      break;
  }
  text += Text(TTS_COMPPUND_NUM, isTTS, {Num(EquipmentMgr::Instance().GetGemNum(id), isTTS)}) + sep;
  // The gem's own commodity, even when an item has the same id. The list tells the unit price;
  // the sale dialog tells the price of the count chosen.
  const std::optional<MarketInfo> market = hub::Trade().GetMarketInfoForGemCfgId(id);
  // Without a market row the text ends with the number held.
  if (!market) return text;
  if (!market->opened) return text + Utils::GetString(TTS_CANNOT_SELL);
  const std::string word = CommodityWord(*market, isTTS, "GemText");
  // If the currency cannot be named only the price is dropped; the spoken sale hint below is still
  // added.
  if (!word.empty()) text += PricePart(market->sellPrice, word, isTTS) + (isTTS ? "" : "\n");
  if (isTTS) text += Utils::GetTTSText(TTS_BAG_DOUBLE_SELL);
  return text;
}

// --- The information area --------------------------------------------------------------------

void BagPanel::fillItemInfo() {
  int headline = 0;
  bool item = true;  // an item list: the shown item text
  std::string info;
  switch (mMenu) {
    case Menu::Relics:
      headline = TTS_BAG_RELICS_INFO;
      break;
    case Menu::Manufacture:
      headline = TTS_BAG_MANUFACTURE_INFO;
      break;
    case Menu::CanJuan:
      headline = TTS_BAG_CANJUAN_INFO;
      break;
    case Menu::BuddyToken:
      headline = TTS_BAG_BUDDYTOKEN_INFO;
      break;
    case Menu::Treasure:
      headline = TTS_BAG_TREASURE_INFO;
      break;
    case Menu::CanUse:
      headline = TTS_BAG_CANUSE_INFO;
      break;
    case Menu::OtherItem:
      headline = TTS_BAG_OTHER_INFO;
      break;
    case Menu::KnowledgeBook:
      headline = TTS_KNOWLEDGEBOOKINFO;
      break;
    case Menu::ScriptureCanjuan:
      headline = TTS_SCRIPTURE_CANJUAN_INFO;
      break;
    case Menu::EquipList:
      headline = TTS_BAG_EQUIPINFO_MENU;
      item = false;
      info = EquipmentText(false);
      break;
    case Menu::SellInfo:
      headline = TTS_BAG_SELL_INFO;
      item = false;
      info = SellText(false);
      break;
    case Menu::Primary:
    case Menu::Advanced:
      headline = TTS_BAG_GEM_INFO;
      item = false;
      info = GemText(false);
      break;
    // Other menus have no information text. The labels keep their last content, and whether the
    // area is visible is decided by ShowInfo.
    default:
      return;
  }
  // Built once after the switch, as the item lists differ only in their headline.
  if (item) info = getitemInfo(false);
  SetLabelText(txt_headline, Utils::GetString(headline));
  SetLabelText(txt_info, info);
  // Only the gem's sale dialog goes on to the opening time; the other menus end once the labels
  // are set.
  if (mMenu != Menu::SellInfo || mMenuType != MenuType::Gem) return;
  // A closed commodity: when it opens.
  const std::optional<MarketInfo> market =
      hub::Trade().GetMarketInfoForGemCfgId(SelectedId(mGemIndex));
  // Reached from the filling of the area, so each call in this state speaks the time again while
  // the commodity is closed.
  if (market && !market->opened)
    SpeakTip(Utils::GetTTSText(TTS_SELL_TIME, {Utils::GetOneTime(market->openTime, true, true)}));
}

}  // namespace bag
