// Reward texts (static members of Utils): a reward record told as one display sentence or one
// speech sentence, emptiness tests, records built from the drop table, names of things given.
//
// The separators are those of the sentence as the players know it: a currency is closed by
// its sound marker and "," (in a preview neither, so the spelled amounts follow one another),
// the home resources are never closed in speech, the dream amounts never in display, and a
// thing always gets a "," after its name, even after a marker that ends with one. The last ","
// gives way to "。". A text missing from the strings table is a content fault: logged, and
// the piece it belongs to is left out.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/MountTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/IWorldLevel.h"
#include "net/DropMsg.h"

namespace {

using drop::msg::DropDetailInfo;
using drop::msg::DropInfo;
using drop::msg::TotalDropInfo;

// Part keys of a TotalDropInfo (cfg::UniteDropType).
constexpr std::int32_t kFirstPass = 0;
constexpr std::int32_t kGeneral = 1;
constexpr std::int32_t kExtra = 2;

// How an amount is closed: a currency by its marker and ",", a home resource never in speech,
// a dream amount never in display.
enum class Close { Currency, Home, Dream };

// One amount of a reward: its field, its unit text, the constant holding its sound marker and
// how it is closed.
struct Amount {
  std::int32_t DropInfo::*field;
  int unitText;
  const std::string* marker;
  Close close;
};

// Pieces 2 to 18, in the order they are written; experience and buddy experience follow.
const Amount kAmounts[] = {
    {&DropInfo::vigour, Utils::TTS_DROP_VIGOUR, &cfg::Consts::DROP_AUDIO_EFFECT_VIGOUR,
     Close::Currency},
    {&DropInfo::merit, Utils::TTS_DROP_MERIT, &cfg::Consts::DROP_AUDIO_EFFECT_MERIT,
     Close::Currency},
    {&DropInfo::glory, Utils::TTS_DROP_GLORY, &cfg::Consts::DROP_AUDIO_EFFECT_GLORY,
     Close::Currency},
    {&DropInfo::gold, Utils::TTS_DROP_GOLD, &cfg::Consts::DROP_AUDIO_EFFECT_GOLD, Close::Currency},
    {&DropInfo::silver, Utils::TTS_DROP_SILVER, &cfg::Consts::DROP_AUDIO_EFFECT_SILVER,
     Close::Currency},
    {&DropInfo::copper, Utils::TTS_DROP_COPPER, &cfg::Consts::DROP_AUDIO_EFFECT_COPPER,
     Close::Currency},
    {&DropInfo::diamond, Utils::TTS_LEAF, &cfg::Consts::DROP_AUDIO_EFFECT_LEAF, Close::Currency},
    {&DropInfo::food, Utils::TTS_FOOD, nullptr, Close::Home},
    {&DropInfo::valuables, Utils::TTS_VALUABLES, nullptr, Close::Home},
    {&DropInfo::air, Utils::TTS_AIR, nullptr, Close::Home},
    {&DropInfo::wood, Utils::TTS_WOOD, nullptr, Close::Home},
    {&DropInfo::bully, Utils::TTS_DROP_BULLY, &cfg::Consts::DROP_AUDIO_EFFECT_BULLY,
     Close::Currency},
    {&DropInfo::brotherhood, Utils::TTS_DROP_BROTHERHOOD,
     &cfg::Consts::DROP_AUDIO_EFFECT_BROTHERHOOD, Close::Currency},
    {&DropInfo::kind, Utils::TTS_DROP_KIND, &cfg::Consts::DROP_AUDIO_EFFECT_KIND, Close::Currency},
    {&DropInfo::dreamPoint, Utils::TTS_DREAMPOINT, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMPOINT,
     Close::Dream},
    {&DropInfo::dreamCoin, Utils::TTS_DREAMCOIN, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMCOIN,
     Close::Dream},
    {&DropInfo::dreamExp, Utils::TTS_DREAMEXP, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMEXP,
     Close::Dream},
};

// Every amount of one reward that counts towards "something is given".
const std::int32_t DropInfo::*const kAllAmounts[] = {
    &DropInfo::vigour,     &DropInfo::merit,     &DropInfo::gold,        &DropInfo::copper,
    &DropInfo::exp,        &DropInfo::buddyExp,  &DropInfo::glory,       &DropInfo::silver,
    &DropInfo::diamond,    &DropInfo::wood,      &DropInfo::valuables,   &DropInfo::air,
    &DropInfo::food,       &DropInfo::bully,     &DropInfo::brotherhood, &DropInfo::kind,
    &DropInfo::dreamPoint, &DropInfo::dreamCoin, &DropInfo::dreamExp};

// The amounts summed over the parts of a total reward: the home resources do not count there.
const std::int32_t DropInfo::*const kTotalAmounts[] = {
    &DropInfo::merit,      &DropInfo::vigour,    &DropInfo::gold,        &DropInfo::copper,
    &DropInfo::exp,        &DropInfo::buddyExp,  &DropInfo::glory,       &DropInfo::silver,
    &DropInfo::diamond,    &DropInfo::bully,     &DropInfo::brotherhood, &DropInfo::kind,
    &DropInfo::dreamPoint, &DropInfo::dreamCoin, &DropInfo::dreamExp};

// A text of the strings table that a reward sentence is built from; a missing one is a content
// fault, logged, and the piece it belongs to is left out.
std::string Word(int id) {
  std::string text = Utils::GetString(id);
  if (text.empty()) engine::Log::Error("[Utils.GetDropInfo] no text " + std::to_string(id));
  return text;
}

std::string Number(std::int64_t n, bool isTts) {
  return isTts ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

// The sound marker of a thing: "#" + id + "#,", nothing for a thing without a sound.
std::string ThingMarker(std::int32_t audioCfgId, bool withComma) {
  if (audioCfgId < 1) return {};
  return "#" + std::to_string(audioCfgId) + (withComma ? "#," : "#");
}

// The unit of role experience: below the current world level it is experience, from there on
// it is overflow. With no known world-level row the role counts as below it.
int ExpUnit() {
  const int worldLevelCfgId = hub::WorldLevel().WorldLevelCfgId();
  const cfg::WorldLevelCfg* row =
      worldLevelCfgId > 0 ? cfg::WorldLevelCfg::Get(worldLevelCfgId) : nullptr;
  if (row == nullptr) {
    if (worldLevelCfgId > 0)
      engine::Log::Error("[Utils.GetDropInfo] no world level row " +
                         std::to_string(worldLevelCfgId));
    return Utils::TTS_PLAYER_EXP;
  }
  return hub::Role().Level() < row->level ? Utils::TTS_PLAYER_EXP : Utils::TTS_OVERFLOW;
}

// Which home resources a reward part writes: one reward writes them in both forms; in a total
// reward the display form never does and the speech form not in the first-pass part.
enum class Part { One, Total, TotalFirstPass };

bool WritesHome(Part part, bool isTts) {
  return part == Part::One || (part == Part::Total && isTts);
}

// Writes the pieces of one reward part.
void WritePieces(std::string& out, const DropInfo& info, bool isTts, bool preview, Part part) {
  if (info.doubled) {
    if (std::string word = Word(Utils::TTS_DROP_DOUBLE); !word.empty()) out += word + ",";
  }
  auto amount = [&](std::int64_t n, int unitText, const std::string* marker, Close close) {
    if (n < 1) return;
    if (close == Close::Home && !WritesHome(part, isTts)) return;
    const std::string unit = Word(unitText);
    if (unit.empty()) return;
    out += Number(n, isTts) + unit;
    if (isTts) {
      if (!preview && close != Close::Home) out += (marker ? *marker : std::string()) + ",";
    } else if (close != Close::Dream) {
      out += ",";
    }
  };
  for (const Amount& a : kAmounts) amount(info.*a.field, a.unitText, a.marker, a.close);
  if (info.exp > 0)
    amount(info.exp, ExpUnit(), &cfg::Consts::DROP_AUDIO_EFFECT_EXP, Close::Currency);
  if (info.buddyExp > 0 && hub::Buddies().HasFightingBuddies())
    amount(info.buddyExp, Utils::TTS_BUDDY_EXP, &cfg::Consts::DROP_AUDIO_EFFECT_BUDDY_EXP,
           Close::Currency);

  std::vector<DropDetailInfo> things = info.setDropDetailInfo;
  std::stable_sort(things.begin(), things.end(), DropDetailInfoComparer{});
  for (const DropDetailInfo& thing : things)
    out += Utils::GetDropDetailName(thing, isTts, preview) + ",";
}

// Removes the last "," and closes the sentence; a sentence with nothing in it stays empty.
std::string CloseSentence(std::string out) {
  if (out.empty()) return out;
  if (out.back() == ',') out.pop_back();
  return out + "。";
}

// The opening of a reward that has just been received.
std::string Opening(bool isTts, bool total) {
  const std::string word = Word(Utils::TTS_DROP_HUODE);
  if (word.empty()) return {};
  if (isTts) return word + ",";
  return (total ? "\n" : "") + word + ":\n";
}

std::shared_ptr<DropInfo> FromRow(const cfg::DropMainCfg& row, int level, bool withHome,
                                  bool clampNegative) {
  auto info = std::make_shared<DropInfo>();
  info->vigour = row.vigour;
  info->merit = row.merit;
  info->gold = row.gold;
  info->silver = row.silver;
  info->glory = row.glory;
  info->diamond = row.diamond;
  info->bully = row.bully;
  info->brotherhood = row.brotherhood;
  info->kind = row.kind;
  info->dreamPoint = row.dreamPoint;
  info->dreamCoin = row.dreamCoin;
  info->dreamExp = row.dreamExp;
  if (withHome) {
    info->wood = row.wood;
    info->valuables = row.valuables;
    info->food = row.food;
    info->air = row.air;
  }
  info->copper = Utils::GetQuadraticValue(row.copper, level);
  info->exp = Utils::getExp(row.exp, level, 1);
  info->buddyExp = Utils::getExp(row.buddyExp, level, 1);
  if (clampNegative) {
    info->copper = std::max(info->copper, 0);
    info->exp = std::max(info->exp, 0);
    info->buddyExp = std::max(info->buddyExp, 0);
  }
  for (const auto* list : {&row.listFixedDrop, &row.listMightDrop})
    for (const cfg::OneDrop& d : *list) {
      DropDetailInfo e;
      e.dropType = d.dropType;
      e.id = d.id;
      e.num = d.num;
      info->setDropDetailInfo.push_back(e);
    }
  return info;
}

template <class Row>
const Row* FindRow(const char* table, std::int32_t id) {
  const Row* row = Row::Get(id);
  if (row == nullptr)
    engine::Log::Error(std::string("[Utils.GetDropDetailName] no ") + table + " row " +
                       std::to_string(id));
  return row;
}

std::string QualityName(int firstText, int quality, int lowest, int highest) {
  if (quality < lowest || quality > highest) return {};
  return Utils::GetString(firstText + quality - lowest);
}

}  // namespace

int DropDetailInfoComparer::Compare(const DropDetailInfo& x, const DropDetailInfo& y) {
  if (x.dropType != y.dropType) return x.dropType < y.dropType ? -1 : 1;
  if (x.id != y.id) return x.id < y.id ? -1 : 1;
  return 0;
}

bool Utils::IsDropInfoEmpty(const DropInfo& dropInfo) {
  for (auto field : kAllAmounts)
    if (dropInfo.*field >= 1) return false;
  return dropInfo.setDropDetailInfo.empty();
}

bool Utils::IsDropInfoEmpty(const TotalDropInfo& dropInfo) {
  for (auto field : kTotalAmounts) {
    std::int64_t sum = 0;
    for (const auto& [key, part] : dropInfo.mapDropInfo) sum += part.*field;
    if (sum >= 1) return false;
  }
  std::int64_t things = 0;
  for (const auto& [key, part] : dropInfo.mapDropInfo)
    things += static_cast<std::int64_t>(part.setDropDetailInfo.size());
  return things < 1;
}

std::string Utils::GetDropInfo(const DropInfo& dropInfo, bool isTts, bool got, bool preview) {
  if (IsDropInfoEmpty(dropInfo)) return {};
  std::string out = got ? Opening(isTts, false) : std::string();
  WritePieces(out, dropInfo, isTts, preview, Part::One);
  return CloseSentence(std::move(out));
}

std::string Utils::GetDropInfo(const TotalDropInfo& totalDropInfo, bool isTts, bool got,
                               bool preview) {
  if (IsDropInfoEmpty(totalDropInfo)) return {};
  for (const auto& [key, part] : totalDropInfo.mapDropInfo)
    if (key != kGeneral && key != kExtra && key != kFirstPass)
      engine::Log::Error("[Utils.GetDropInfo] unknown reward part " + std::to_string(key));
  std::string out = got ? Opening(isTts, true) : std::string();
  const auto& parts = totalDropInfo.mapDropInfo;
  if (auto it = parts.find(kGeneral); it != parts.end())
    WritePieces(out, it->second, isTts, preview, Part::Total);
  for (auto [key, heading] :
       {std::pair{kExtra, TTS_EXTRAGET_HUODE}, std::pair{kFirstPass, TTS_FIRSTPASSGET_HUODE}}) {
    auto it = parts.find(key);
    if (it == parts.end()) continue;
    if (const std::string word = Word(heading); word.empty()) {
      // no heading text (logged): the pieces follow the General ones
    } else if (!isTts) {
      out += "\n" + word + ":\n";
    } else {
      // A total without a General part begins with its heading, with no "," before it.
      out += (out.empty() ? "" : ",") + word + ",";
    }
    WritePieces(out, it->second, isTts, preview,
                key == kFirstPass ? Part::TotalFirstPass : Part::Total);
  }
  return CloseSentence(std::move(out));
}

std::shared_ptr<DropInfo> Utils::GetDropInfo(int dropMainCfgId, int level) {
  if (dropMainCfgId < 1) return nullptr;
  const cfg::DropMainCfg* row = cfg::DropMainCfg::Get(dropMainCfgId);
  if (row == nullptr) {
    engine::Log::Error("[Utils.GetDropInfo] no DropMainCfg row " + std::to_string(dropMainCfgId));
    return nullptr;
  }
  return FromRow(*row, level, true, true);
}

std::string Utils::GetDropInfo(int dropMainCfgId, int level, bool isTTS, bool got, bool preview) {
  std::shared_ptr<DropInfo> info = GetDropInfo(dropMainCfgId, level);
  return info ? GetDropInfo(*info, isTTS, got, preview) : std::string();
}

std::shared_ptr<DropInfo> Utils::GetFixedDropInfo(int dropMainCfgId) {
  const cfg::DropMainCfg* row = cfg::DropMainCfg::Get(dropMainCfgId);
  if (row == nullptr) {
    engine::Log::Error("[Utils.GetFixedDropInfo] no DropMainCfg row " +
                       std::to_string(dropMainCfgId));
    return nullptr;
  }
  return FromRow(*row, hub::Role().Level(), false, false);
}

std::string Utils::GetDropDetailName(const DropDetailInfo& drop, bool isTts, bool preview) {
  const bool marker = isTts && !preview;
  switch (drop.dropType) {
    case cfg::DropType::Item:
    case cfg::DropType::RoomDeco: {
      const auto* row = FindRow<cfg::ItemCfg>("ItemCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      if (isTts)
        return GetNumberTTSText(drop.num) + row->unit + row->name +
               (marker ? ThingMarker(row->gainAudioCfgId, true) : "");
      if (drop.dropType == cfg::DropType::RoomDeco) return {};
      return std::to_string(drop.num) + row->unit + row->name + "\n";
    }
    case cfg::DropType::Equipment: {
      const auto* row = FindRow<cfg::EquipmentCfg>("EquipmentCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      if (isTts) return row->name + (marker ? ThingMarker(row->gainAudioCfgId, true) : "");
      return row->name;
    }
    case cfg::DropType::Gem: {
      const auto* row = FindRow<cfg::GemCfg>("GemCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      if (isTts)
        return GetNumberTTSText(drop.num) + GetString(TTS_TIP_KE) + row->name +
               (marker ? ThingMarker(row->gainAudioCfgId, true) : "");
      return std::to_string(drop.num) + GetString(TTS_TIP_KE) + row->name + "\n";
    }
    case cfg::DropType::Buddy: {
      const auto* row = FindRow<cfg::BuddyCfg>("BuddyCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      if (isTts) {
        std::string name = GetString(TTS_BUDDY);
        name += drop.num == 1 ? row->name
                              : GetNumberTTSText(drop.num) + GetString(TTS_TIP_WEI) + row->name;
        return name + (marker ? ThingMarker(row->gainAudioCfgId, true) : "");
      }
      if (drop.num == 1) return row->name + "\n";
      return std::to_string(drop.num) + GetString(TTS_TIP_WEI) + row->name + "\n";
    }
    case cfg::DropType::KongfuSoul: {
      const auto* row = FindRow<cfg::KongfuSoulCfg>("KongfuSoulCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      return Number(row->level, isTts) + GetString(TTS_LEVEL) +
             QualityName(TTS_KONGFUSOUL_QUALITY_FIRST, row->quality, 1, 4) + GetString(TTS_LEVEL) +
             GetString(TTS_KONGFUSOUL) + row->name;
    }
    case cfg::DropType::RoomDesign: {
      if (!isTts) return {};
      const auto* row = FindRow<cfg::RoomDesignCfg>("RoomDesignCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      return QualityName(TTS_ROOM_QUALITY_FIRST, row->roomQuality, 0, 3) + GetString(TTS_LEVEL) +
             row->name;
    }
    case cfg::DropType::Jewelry: {
      if (!isTts) return {};
      const auto* row = FindRow<cfg::JewelryCfg>("JewelryCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      return row->name + (marker ? ThingMarker(row->gainAudioCfgId, true) : "");
    }
    case cfg::DropType::Mounts: {
      const auto* row = FindRow<cfg::MountCfg>("MountCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      if (isTts) return row->name + (marker ? ThingMarker(row->getAudio, false) : "");
      return row->name + "\n";
    }
    case cfg::DropType::MountsEquip: {
      const auto* row = FindRow<cfg::MountEquipCfg>("MountEquipCfg", drop.id);
      if (row == nullptr || row->name.empty()) return {};
      return isTts ? row->name : row->name + "\n";
    }
    default:
      engine::Log::Error("[Utils.GetDropDetailName] unknown drop type " +
                         std::to_string(drop.dropType));
      return {};
  }
}

std::string Utils::GetMsgItemTxt(std::int32_t itemId, std::int32_t itemNum, bool isTts) {
  if (itemId < 1 || itemNum < 1) return {};
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(itemId);
  if (row == nullptr) {
    engine::Log::Error("[Utils.GetMsgItemTxt] no ItemCfg row " + std::to_string(itemId));
    return {};
  }
  return GetString(TTS_MSG_ITEM,
                   {isTts ? GetNumberTTSText(itemNum) : std::to_string(itemNum), row->name});
}
