// The equipment screen's descriptions of a slot: its worn piece with one part of its value, and
// its gems of one kind. Both only read the equipment manager and the tables.
#include <algorithm>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/bag/EquipPanel.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/PanelTexts.h"

namespace bag {

namespace {

using texts::Num;
using texts::Text;

// The worn piece of a slot and its row, or none (logged when the slot names a piece the mirror
// or the tables do not know).
struct Worn {
  const equipment::msg::EquipedEquipmentInfo* slot = nullptr;
  const equipment::msg::EquipmentInfo* piece = nullptr;
  const cfg::EquipmentCfg* row = nullptr;
};

Worn WornIn(int equipmentType, const char* where) {
  Worn w;
  const EquipmentMgr& mgr = EquipmentMgr::Instance();
  w.slot = mgr.GetEquipedEquipmentInfo(equipmentType);
  if (w.slot == nullptr) return w;
  w.piece = mgr.GetEquipmentInfo(w.slot->instanceId);
  w.row = w.piece != nullptr ? cfg::EquipmentCfg::Get(w.piece->equipmentCfgId) : nullptr;
  if (w.row == nullptr) {
    engine::Log::Error(std::string("[EquipPanel.") + where +
                       "] unknown piece worn, type=" + std::to_string(equipmentType) +
                       ", instanceId=" + std::to_string(w.slot->instanceId));
    w.slot = nullptr;
  }
  return w;
}

std::string Name(const std::string& name, const std::string& pinyin, bool isTTS) {
  return isTTS ? Utils::GetTTSText(name, pinyin) : name;
}

// Nothing worn: text 476 and the slot's name.
std::string Empty(int equipmentType, bool isTTS) {
  return Text(EquipPanel::TTS_NULL, isTTS) +
         EquipmentValues::GetEquipmentType(equipmentType, isTTS);
}

// The value of one part with the property's name, each followed by the separator; the weapon
// and the bracers give both attacks, so their value is told with each name.
std::string ValueGroup(int equipmentType, EquipmentProperty part, bool isTTS) {
  const std::string sep = isTTS ? "," : "\n";
  const std::string value =
      Num(EquipmentMgr::Instance().GetEquipEquipmentProperty(equipmentType, part), isTTS).Text();
  if (equipmentType == 1 || equipmentType == 6)
    return value + EquipmentValues::GetEquipmentPropertyType(equipmentType, isTTS, true) + sep +
           value + EquipmentValues::GetEquipmentPropertyType(equipmentType, isTTS, false) + sep;
  return value + EquipmentValues::GetEquipmentPropertyType(equipmentType, isTTS, false) + sep;
}

}  // namespace

std::string EquipPanel::getEquipEquipmentInfo(int equipmentType, bool isTTS,
                                              EquipmentProperty firstMenuChoice,
                                              bool isShortInfo) const {
  const Worn w = WornIn(equipmentType, "getEquipEquipmentInfo");
  if (w.slot == nullptr) return Empty(equipmentType, isTTS);
  const bool all = firstMenuChoice == EquipmentProperty::AllProperty;
  std::string head = all ? Name(w.row->name, w.row->pinyin, isTTS) : std::string();
  if (isTTS && all) head += ",";
  if (isShortInfo) return head;
  const std::string sep = isTTS ? "," : "\n";
  if (!isTTS) head += "\n";
  auto part = [&](int label, int way) {
    return head + Text(label, isTTS) + (isTTS ? ":" : ":\n") +
           ValueGroup(equipmentType, firstMenuChoice, isTTS) +
           Text(TTS_PROMOTE_WAY, isTTS, {Text(way, isTTS)});
  };
  switch (firstMenuChoice) {
    case EquipmentProperty::AllProperty:
      return head + Text(TTS_EQUIP_ZIZHI, isTTS) + ":" + Num(w.piece->quality, isTTS).Text() + sep +
             Text(TTS_WEAR_LEVEL, isTTS) + ":" + Num(w.row->level, isTTS).Text() + sep +
             ValueGroup(equipmentType, firstMenuChoice, isTTS);
    case EquipmentProperty::BaseProperty:
      return part(TTS_BASE_PROPERTY, TTS_NEW_EQUIPMENT_FORGE);
    case EquipmentProperty::UpgradeProperty:
      return part(TTS_UPGRADE_PROPERTY, TTS_EQUIPMENT_UPGRADE);
    case EquipmentProperty::CaishiProperty:
      return part(TTS_CAISHI_PROPERTY, TTS_CAISHI_BAOYU);
    case EquipmentProperty::BaoyuProperty:
      return part(TTS_BAOYU_PROPERTY, TTS_CAISHI_BAOYU);
  }
  return head;
}

std::string EquipPanel::getGemInfo(int equipmentType, bool isTTS, bool isCaishi, bool isShortInfo) {
  const Worn w = WornIn(equipmentType, "getGemInfo");
  if (w.slot == nullptr) return Empty(equipmentType, isTTS);
  const std::string sep = isTTS ? "," : "\n";
  std::string text = Name(w.row->name, w.row->pinyin, isTTS);
  if (isShortInfo) return isTTS ? text + "," : text;
  text += sep;

  const int kind = isCaishi ? 0 : 1;
  const int kindName = isCaishi ? TTS_CAISHI : TTS_BAOYU;
  if (const cfg::GemCfg* offer = FirstGemOf(kind, equipmentType)) {
    EquipmentMgr::Instance().GetCanEmbedTip(offer->id, false, tipEmbedState);
    const bool none =
        tipEmbedState == GemEmbedState::IsFull || tipEmbedState == GemEmbedState::IsShort;
    text += Text(none ? TTS_TIP_CURRENT_NOT_EMBED : TTS_TIP_CURRENT_CAN_EMBED, isTTS) + ",";
  }
  text +=
      Text(TTS_PROPERTY_INCREASE, isTTS, {Text(kindName, isTTS)}) + (isTTS ? ":" : ":\n") +
      ValueGroup(equipmentType,
                 isCaishi ? EquipmentProperty::CaishiProperty : EquipmentProperty::BaoyuProperty,
                 isTTS);
  const int places = isCaishi ? w.row->embedNum : w.row->advancedEmbedNum;
  if (places <= 0) return text;

  const auto& stored = isCaishi ? w.slot->listNormalGemCfgId : w.slot->listAdvancedGemCfgId;
  std::vector<int> gems(stored.begin(), stored.end());
  // A full slot is told from its lowest gem up (the offer's check above sorts the stored list
  // in place; the copy is sorted too, for a slot without an offer).
  if (static_cast<int>(gems.size()) >= places)
    std::sort(gems.begin(), gems.end(), GemLevelComparor{});
  // Places per gem id in the order first met; the free places (the last ones) come last.
  std::vector<std::pair<int, int>> counted;
  int empty = 0;
  for (int i = 0; i < places; ++i) {
    if (i >= static_cast<int>(gems.size())) {
      ++empty;
      continue;
    }
    const int id = gems[static_cast<std::size_t>(i)];
    auto it = std::find_if(counted.begin(), counted.end(),
                           [id](const std::pair<int, int>& c) { return c.first == id; });
    if (it == counted.end())
      counted.emplace_back(id, 1);
    else
      ++it->second;
  }
  bool first = true;
  for (const auto& [id, count] : counted) {
    const cfg::GemCfg* gem = cfg::GemCfg::Get(id);
    if (gem == nullptr) {
      engine::Log::Error("[EquipPanel.getGemInfo] no gem row, gemCfgId=" + std::to_string(id));
      continue;
    }
    if (first) text += Text(TTS_TIP_ALREADY_EMBED, isTTS);
    first = false;
    text += Text(TTS_NUMBER_AND_LEVEL, isTTS,
                 {Num(count, isTTS), Num(gem->level, isTTS), Name(gem->name, gem->pinyin, isTTS)}) +
            sep;
  }
  if (empty > 0)
    text += Text(TTS_TIP_ALREADY_RESIDUE, isTTS) +
            Text(TTS_NULL_KONG, isTTS, {Num(empty, isTTS), Text(kindName, isTTS)}) + sep;
  return text;
}

const cfg::GemCfg* EquipPanel::FirstGemOf(int gemType, int equipmentType) {
  const auto* rows = cfg::GemCfg::GetAllList();
  if (rows == nullptr) return nullptr;
  for (const auto& row : *rows)
    if (row->level == 1 && row->type == gemType && row->embedEquipmentType == equipmentType)
      return row.get();
  return nullptr;
}

}  // namespace bag
