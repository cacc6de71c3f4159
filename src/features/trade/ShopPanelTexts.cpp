// The shop panel's texts: goods entries in their shown and spoken forms, goods names with an
// amount, purchase records, shop names and the spoken tip of every level.

#include <cstdlib>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/MapTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/ShopManager.h"
#include "features/trade/ShopPanel.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using K = ShopPanel::ShopFirstMenu;
using L = ShopPanel::ShopMenu;
using P = ShopPanel;

// What one purchase unit gives (cfg.ShopCfg getType).
constexpr int kItem = 0, kEquipment = 1, kGem = 2, kBuddy = 3, kKongfuSoul = 4;
// The property type that names both attacks.
constexpr int kBothAttack = 7;

std::string Txt(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

std::string Named(const std::string& name, const std::string& pinyin, bool isTTS) {
  return isTTS ? Utils::GetTTSText(name, pinyin) : name;
}

std::string Num(std::int64_t n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(std::to_string(n), false) : std::to_string(n);
}

// The close of a section: a blank line shown, one "," spoken.
std::string Closed(std::string section, bool isTTS) {
  if (!isTTS) return section + "\n\n";
  // The empty test comes first because back() on an empty string is undefined. A section that
  // already ends in a comma gets no second one; an empty one becomes a lone comma.
  if (section.empty() || section.back() != ',') section += ",";
  return section;
}

// The discount (only 1 to 99), the price, and the end time, refresh time and amount left that
// a row tells.
std::string Discount(const cfg::ShopCfg& row, bool isTTS) {
  // Both forms end in a comma instead of a closed section, so the shown discount runs on into the
  // price that follows it.
  const std::optional<std::string> d = cfg::ShopCfg::SpokenDiscount(row);
  if (!d) return {};
  return Txt(P::TTS_DISCOUNT, isTTS, {isTTS ? Utils::GetNumberTTSText(*d, false) : *d}) + ",";
}

std::string Price(const cfg::ShopCfg& row, bool isTTS) {
  return Closed(Txt(P::TTS_TIP_SHOUJIA, isTTS) + ":" + Num(row.currencyNumber, isTTS) +
                    ShopManager::GetCurrencyType(row.currencyType, isTTS),
                isTTS);
}

// The config row decides which parts are told, while the values come from the live goods. With
// none of the three the result is empty, so callers append it unchecked.
std::string Times(const cfg::ShopCfg& row, const ShopManager::ShopGoods& live, bool isTTS) {
  std::string out;
  if (row.haveEndTime)
    out += Closed(Txt(P::TTS_TIP_STOP_BUY_TIME, isTTS) + ":" +
                      Utils::GetOneTime(live.endTime / 1000, isTTS, true),
                  isTTS);
  // A refreshTimeId of -1 leaves this part out. One minute is added to refreshTime: 5 gives 5 * 60
  // + 60 = 360 seconds, and 0 still gives 60. The cast widens the value before it is multiplied.
  if (row.refreshTimeId != -1)
    out += Closed(Txt(P::TTS_TIP_REFRESH_PERIOD, isTTS) + ":" +
                      Utils::SecondToTime(static_cast<std::int64_t>(live.refreshTime) * 60 + 60,
                                          isTTS, false),
                  isTTS);
  if (row.limitBuyNumber != -1)
    out += Closed(Txt(P::TTS_TIP_RESIDUE_TIME, isTTS) + ":" +
                      ShopPanel::getLimitBuyNumber(live.leftAmount, isTTS),
                  isTTS);
  return out;
}

}  // namespace

// --- Goods texts ---------------------------------------------------------------------------

std::string ShopPanel::getGoodsInfo(int id, bool isTTS) const {
  // The row's getType picks the layout, and each case appends its sections in reading order. An
  // unknown id gives "id error"; buddies and kongfu souls fall to the default and give an empty
  // text.
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
  if (row == nullptr) return "id error";
  const ShopManager::ShopGoods* stored = ShopManager::Instance().GetShopGoodInfo(id);
  // A default ShopGoods stands in when the manager has none for this id, so the cases below need
  // no null test.
  const ShopManager::ShopGoods live = stored ? *stored : ShopManager::ShopGoods{};
  const std::string nameEnd = isTTS ? "," : "|\n\n";
  switch (row->getType) {
    case kItem: {
      // A missing item is tolerated: its name comes back empty, the price still follows and the
      // description is left out. Equipment and gems return "error" instead.
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->getID);
      // A unit of exactly one passes isRealName as true and tells the bare name; a unit of 5 tells
      // 5, the item's unit word and the name.
      std::string out = getGoodsName(id, row->getNumber, isTTS, row->getNumber == 1) + nameEnd;
      out += Discount(*row, isTTS) + Price(*row, isTTS) + Times(*row, live, isTTS);
      // The spoken entry leaves the description to the tip.
      if (!isTTS && item != nullptr) out += item->desc;
      return out;
    }
    case kEquipment: {
      const cfg::EquipmentCfg* equipment = cfg::EquipmentCfg::Get(row->getID);
      if (equipment == nullptr) return "error";
      std::string out = Named(equipment->name, equipment->pinyin, isTTS) + nameEnd;
      out += Closed(getNpcShopEquipmentPropertyChange(*equipment, isTTS), isTTS);
      out += Discount(*row, isTTS) + Price(*row, isTTS);
      out += Closed(
          Txt(TTS_EQUIP_LEIXING, isTTS) + ":" + hub::Bag().GetEquipmentType(equipment->type, isTTS),
          isTTS);
      out += Closed(Txt(TTS_ZIZHI, isTTS) + ":" + Num(equipment->maxQuality, isTTS), isTTS);
      out += Closed(Txt(TTS_WEAR_LEVEL, isTTS) + ":" + Num(equipment->level, isTTS), isTTS);
      // The level needed is inclusive: a role of level 30 can wear equipment of level 30.
      out += Txt(hub::Role().Level() >= equipment->level ? TTS_CAN_WEAR : TTS_NOT_WEAR, isTTS);
      return out;
    }
    case kGem: {
      const cfg::GemCfg* gem = cfg::GemCfg::Get(row->getID);
      if (gem == nullptr) return "error";
      std::string out = getGoodsName(id, row->getNumber, isTTS, row->getNumber == 1) + nameEnd;
      out += Discount(*row, isTTS) + Price(*row, isTTS);
      out += Closed(Txt(TTS_QUALITY, isTTS) + (isTTS ? ":" : "") + Num(gem->level, isTTS), isTTS);
      // A gem for both attacks gets two sections with the same propValue: this one asks GetGemType
      // with true, the one below asks again with false. Other gems get only the one below.
      if (gem->propType == kBothAttack)
        out += Closed(hub::Bag().GetGemType(kBothAttack, isTTS, true) + Num(gem->propValue, isTTS),
                      isTTS);
      out += Closed(hub::Bag().GetGemType(gem->propType, isTTS, false) + Num(gem->propValue, isTTS),
                    isTTS);
      out += Closed(Txt(TTS_GEM_INLAY_PLACE, isTTS) + ":" +
                        hub::Bag().GetEquipmentType(gem->embedEquipmentType, isTTS),
                    isTTS);
      return out + Times(*row, live, isTTS);
    }
    default:
      return {};
  }
}

// number is the full amount of goods, not of purchases: getGoodsInfo passes the content of one
// unit, tips that content times the purchases. Equipment ignores both number and isRealName. A
// missing config entry gives an empty name.
std::string ShopPanel::getGoodsName(int id, int number, bool isTTS, bool isRealName) const {
  const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
  if (row == nullptr) return "id error";
  switch (row->getType) {
    case kItem: {
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->getID);
      if (item == nullptr) return {};
      const std::string name = Named(item->name, item->namePinyin, isTTS);
      if (isRealName) return name;
      return Num(number, isTTS) + Named(item->unit, item->unitPinyin, isTTS) + name;
    }
    case kEquipment: {
      const cfg::EquipmentCfg* equipment = cfg::EquipmentCfg::Get(row->getID);
      return equipment ? Named(equipment->name, equipment->pinyin, isTTS) : std::string();
    }
    case kGem: {
      const cfg::GemCfg* gem = cfg::GemCfg::Get(row->getID);
      if (gem == nullptr) return {};
      const std::string name = Named(gem->name, gem->pinyin, isTTS);
      if (isRealName) return name;
      return Num(number, isTTS) + Txt(TTS_TIP_KE, isTTS) + name;
    }
    default:
      return {};
  }
}

std::string ShopPanel::getLimitBuyNumber(int number, bool isTTS) {
  // This test has to come before the clamp, or unlimited stock would be told as 0. So -1 gives the
  // no-limit text, -3 gives 0 and 4 gives 4.
  if (number == ShopManager::COUNTLESS) return Txt(TTS_TIP_NOLIMIT, isTTS);
  // Only -1 is unlimited: any other negative stock is none.
  const int left = number < 0 ? 0 : number;
  return isTTS ? Num(left, true) + Utils::GetTTSText(TTS_TIP_CI) : std::to_string(left);
}

// Compares the base property of the offered piece with that of the worn piece of the same type,
// telling direction and size apart. With 120 offered and 90 worn it tells the increase text and
// 30; with the two swapped, the decrease text and 30.
std::string ShopPanel::getNpcShopEquipmentPropertyChange(const cfg::EquipmentCfg& equipmentCfg,
                                                         bool isTTS) {
  const std::int64_t a = hub::Bag().GetEquipmentBaseProperty(equipmentCfg.id, 0);
  const std::int64_t b = hub::Bag().GetWornBaseProperty(equipmentCfg.type);
  if (a == b) return Txt(TTS_ROLE_NO_CHANGE, isTTS);
  const std::int64_t value = std::llabs(a - b);
  std::string out = Txt(a > b ? TTS_ROLE_INCREASE : TTS_ROLE_DECREASE, isTTS);
  if (!isTTS) out += ":\n";
  auto line = [&](bool physics) {
    const std::string name = hub::Bag().GetEquipmentPropertyType(equipmentCfg.type, isTTS, physics);
    out += Num(value, isTTS) + name + (isTTS ? "," : "\n");
  };
  // Weapon and bracers give both attacks.
  if (equipmentCfg.type == 1 || equipmentCfg.type == 6) {
    // Both lines tell the same difference; only the property name changes. Other types get the
    // single line with physics false.
    line(true);
    line(false);
  } else {
    line(false);
  }
  return out;
}

// Finds the name in the table that getType picks, here for buddies and kongfu souls too. If the
// row or its entry is missing, the name stays empty and the record still tells time, amount and
// gold.
std::string ShopPanel::recordEntry(const shop::msg::ShopRecordRoleInfo& record, bool isTTS) const {
  std::string name;
  if (const cfg::ShopCfg* row = cfg::ShopCfg::Get(record.shopCfgId)) {
    switch (row->getType) {
      case kItem:
        if (const auto* r = cfg::ItemCfg::Get(row->getID))
          name = Named(r->name, r->namePinyin, isTTS);
        break;
      case kEquipment:
        if (const auto* r = cfg::EquipmentCfg::Get(row->getID))
          name = Named(r->name, r->pinyin, isTTS);
        break;
      case kGem:
        if (const auto* r = cfg::GemCfg::Get(row->getID)) name = Named(r->name, r->pinyin, isTTS);
        break;
      case kBuddy:
        if (const auto* r = cfg::BuddyCfg::Get(row->getID)) name = Named(r->name, r->pinyin, isTTS);
        break;
      case kKongfuSoul:
        if (const auto* r = cfg::KongfuSoulCfg::Get(row->getID))
          name = Named(r->name, r->pinyin, isTTS);
        break;
      default:
        break;
    }
  }
  // The open first menu picks the wording, not the record, so the record must belong to that menu.
  // Both texts get the same four arguments.
  const int text = shopFirstMenu == K::RecordDiamond ? TTS_RECORD_INFO_DIAMOND : TTS_RECORD_INFO;
  return Txt(text, isTTS,
             {Utils::GetOneTime(record.buyTime, isTTS, true), name, Num(record.buyNum, isTTS),
              Num(record.consumeGold, isTTS)});
}

// An NPC shop is named by its map and then its NPC. A missing one leaves an empty argument in its
// place, so the text still gets two.
std::string ShopPanel::shopNameOf(const cfg::ShopCfg& row, bool isTTS) const {
  if (row.shopType != static_cast<int>(K::Npc))
    return ShopManager::GetShopName(row.shopType, isTTS);
  const cfg::NpcCfg* npc = cfg::NpcCfg::Get(row.npcCfgId);
  if (npc == nullptr) return Txt(ShopManager::TTS_NPC_SHOP, isTTS, {std::string(), std::string()});
  const cfg::MapCfg* map = cfg::MapCfg::Get(npc->mapCfgId);
  return Txt(ShopManager::TTS_NPC_SHOP, isTTS,
             {map ? Named(map->name, map->pinyin, isTTS) : std::string(),
              Named(npc->name, npc->pinyin, isTTS)});
}

// --- Labels and tips -----------------------------------------------------------------------

void ShopPanel::showGoodsInfo() {
  const int id = selectedId();
  // An id of 0 leaves the label as it was.
  if (id != 0) SetLabelText(txt_wupin_info, getGoodsInfo(id, false));
}

// Speaks the tip of the current menu level, with before in front. Headings are added only while
// the first-time flags are set. Both flags are cleared after the switch, so a case must leave by
// break: a return would make the next tip repeat the heading.
void ShopPanel::tips(const std::string& before) {
  std::string text = before;
  // An index outside the list, -1 included, gives an empty text instead of reading out of bounds.
  auto at = [](const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                       : std::string();
  };
  switch (menuStage) {
    case L::FirstMenu:
      if (mFirstTime) text += Utils::GetTTSText(TTS_MENU_SHOP) + ",";
      SpeakTip(text + at(mListMenuTTS, mFirstMenuIndex));
      break;
    case L::SecondMenu: {
      if (isRecordKind()) {
        if (mFirstTime) text += Utils::GetTTSText(TTS_BUY_RECORD_MENU) + ",";
        SpeakTip(Closed(text + at(mListMenuTTS, mSecondMenuIndex), true));
        break;
      }
      if (mFirstTime) text += Utils::GetTTSText(TTS_MENU_WUPIN) + ",";
      // The page is named only where there is more than one.
      if (mFirstTime2 && getCurrentMaxPage() > 1)
        text += ProjectUtils::GetPageTips(mCurrentPage) + ",";
      text = Closed(text + at(mListMenuTTS, mSecondMenuIndex), true);
      // Stops a description that is still playing before the tip of the new entry begins.
      if (playTextAndAudioState != 0) stopTextAndAudio();
      const cfg::ShopCfg* row = cfg::ShopCfg::Get(selectedId());
      const bool described = row != nullptr && row->getType >= kItem && row->getType <= kGem;
      if (described && row->audioDesc != -1) {
        playTextAndAudioState = 1;
        // SpeakTip runs first, as the argument, and its result goes to playDescAudio. With the
        // state already at 1, the next goods tip stops this one. The break skips the SpeakTip
        // below, which would speak the entry again.
        StartRoutine("playDescAudio", playDescAudio(SpeakTip(text)));
        break;
      }
      if (described && row->getType == kItem) {
        if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(row->getID))
          text += Utils::GetTTSText(item->desc, item->descPinyin);
      }
      // Goods of another kind have no text of their own; the heading and entry still speak.
      SpeakTip(text);
      break;
    }
    case L::ThirdMenu: {
      const int id = selectedId();
      const cfg::ShopCfg* row = cfg::ShopCfg::Get(id);
      // Without a row there is no amount or price to tell: only the text so far is spoken, and the
      // label stays.
      if (row == nullptr) {
        SpeakTip(text);
        break;
      }
      // units counts goods and total counts currency. If one purchase gives 5 for a price of 20
      // and mBuyNumber is 3, the tip tells 15 goods for 60. The price is widened before it is
      // multiplied.
      const int units = row->getNumber * mBuyNumber;
      const std::int64_t total = static_cast<std::int64_t>(row->currencyNumber) * mBuyNumber;
      // Label and speech use the same text id and numbers. isRealName is false in both, so an
      // amount of 1 is told too.
      SetLabelText(txt_wupin_info,
                   Utils::GetString(TTS_CURRENT_BUY_NUMBER,
                                    {getGoodsName(id, units, false, false), std::to_string(total),
                                     ShopManager::GetCurrencyType(row->currencyType, false)}));
      if (mFirstTime) text += Utils::GetTTSText(TTS_SELECT_BUY_NUMBER) + ",";
      SpeakTip(text + Utils::GetTTSText(TTS_CURRENT_BUY_NUMBER,
                                        {getGoodsName(id, units, true, false), Num(total, true),
                                         ShopManager::GetCurrencyType(row->currencyType, true)}));
      break;
    }
    case L::ConfirmGold: {
      // The confirmation, also when it repeats.
      const cfg::ShopCfg* row = cfg::ShopCfg::Get(selectedId());
      // Worked out again from the current selection and mBuyNumber, as on the number level; a
      // missing row gives 0.
      const std::int64_t total =
          row ? static_cast<std::int64_t>(row->currencyNumber) * mBuyNumber : 0;
      SpeakTip(text + Utils::GetTTSText(TTS_CONFIRM_GOLD, {Num(total, true)}));
      break;
    }
  }
  mFirstTime = false;
  mFirstTime2 = false;
}

}  // namespace trade
