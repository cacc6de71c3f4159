// Reward texts (static members of Utils): a reward record told as one display sentence or one
// speech sentence, emptiness tests, records built from the drop table, names of things given.
//
// Every piece that is written ends with exactly one ",": a marker or a name that already ends
// with "," gets no second one, and no piece is ever glued to the next. A thing that cannot be
// named (missing row, empty name, unknown kind) is left out with a log line where it is a
// content fault.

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

// One amount of a reward: its field, its unit text and the constant holding its sound marker
// (none for the home resources).
struct Amount {
  std::int32_t DropInfo::*field;
  int unitText;
  const std::string* marker;
};

// Pieces 2 to 18, in the order they are written; experience and buddy experience follow.
const Amount kAmounts[] = {
    {&DropInfo::vigour, Utils::TTS_DROP_VIGOUR, &cfg::Consts::DROP_AUDIO_EFFECT_VIGOUR},
    {&DropInfo::merit, Utils::TTS_DROP_MERIT, &cfg::Consts::DROP_AUDIO_EFFECT_MERIT},
    {&DropInfo::glory, Utils::TTS_DROP_GLORY, &cfg::Consts::DROP_AUDIO_EFFECT_GLORY},
    {&DropInfo::gold, Utils::TTS_DROP_GOLD, &cfg::Consts::DROP_AUDIO_EFFECT_GOLD},
    {&DropInfo::silver, Utils::TTS_DROP_SILVER, &cfg::Consts::DROP_AUDIO_EFFECT_SILVER},
    {&DropInfo::copper, Utils::TTS_DROP_COPPER, &cfg::Consts::DROP_AUDIO_EFFECT_COPPER},
    {&DropInfo::diamond, Utils::TTS_LEAF, &cfg::Consts::DROP_AUDIO_EFFECT_LEAF},
    {&DropInfo::food, Utils::TTS_FOOD, nullptr},
    {&DropInfo::valuables, Utils::TTS_VALUABLES, nullptr},
    {&DropInfo::air, Utils::TTS_AIR, nullptr},
    {&DropInfo::wood, Utils::TTS_WOOD, nullptr},
    {&DropInfo::bully, Utils::TTS_DROP_BULLY, &cfg::Consts::DROP_AUDIO_EFFECT_BULLY},
    {&DropInfo::brotherhood, Utils::TTS_DROP_BROTHERHOOD,
     &cfg::Consts::DROP_AUDIO_EFFECT_BROTHERHOOD},
    {&DropInfo::kind, Utils::TTS_DROP_KIND, &cfg::Consts::DROP_AUDIO_EFFECT_KIND},
    {&DropInfo::dreamPoint, Utils::TTS_DREAMPOINT, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMPOINT},
    {&DropInfo::dreamCoin, Utils::TTS_DREAMCOIN, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMCOIN},
    {&DropInfo::dreamExp, Utils::TTS_DREAMEXP, &cfg::Consts::DROP_AUDIO_EFFECT_DREAMEXP},
};

// Every amount that counts towards "something is given".
const std::int32_t DropInfo::*const kAllAmounts[] = {
    &DropInfo::vigour,     &DropInfo::merit,     &DropInfo::gold,        &DropInfo::copper,
    &DropInfo::exp,        &DropInfo::buddyExp,  &DropInfo::glory,       &DropInfo::silver,
    &DropInfo::diamond,    &DropInfo::wood,      &DropInfo::valuables,   &DropInfo::air,
    &DropInfo::food,       &DropInfo::bully,     &DropInfo::brotherhood, &DropInfo::kind,
    &DropInfo::dreamPoint, &DropInfo::dreamCoin, &DropInfo::dreamExp};

// A text of the strings table that a reward sentence is built from; a missing one is a content
// fault, logged, and the piece it belongs to is left out.
std::string Word(int id) {
  std::string text = Utils::GetString(id);
  if (text.empty()) engine::Log::Error("[Utils.GetDropInfo] no text " + std::to_string(id));
  return text;
}

// Closes a piece: one "," unless the text already ends with one.
void EndPiece(std::string& out) {
  if (out.empty() || out.back() != ',') out += ',';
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

// Writes the pieces of one reward part; returns whether any piece was written after the
// doubled word (which alone tells nothing).
bool WritePieces(std::string& out, const DropInfo& info, bool isTts, bool preview) {
  if (info.doubled) {
    if (std::string word = Word(Utils::TTS_DROP_DOUBLE); !word.empty()) {
      out += word;
      EndPiece(out);
    }
  }
  const std::size_t start = out.size();
  auto amount = [&](std::int64_t n, int unitText, const std::string* marker) {
    if (n < 1) return;
    const std::string unit = Word(unitText);
    if (unit.empty()) return;
    out += Number(n, isTts) + unit;
    if (isTts && !preview && marker != nullptr) out += *marker;
    EndPiece(out);
  };
  for (const Amount& a : kAmounts) amount(info.*a.field, a.unitText, a.marker);
  if (info.exp > 0) amount(info.exp, ExpUnit(), &cfg::Consts::DROP_AUDIO_EFFECT_EXP);
  if (info.buddyExp > 0 && hub::Buddies().HasFightingBuddies())
    amount(info.buddyExp, Utils::TTS_BUDDY_EXP, &cfg::Consts::DROP_AUDIO_EFFECT_BUDDY_EXP);

  std::vector<DropDetailInfo> things = info.setDropDetailInfo;
  std::stable_sort(things.begin(), things.end(), DropDetailInfoComparer{});
  for (const DropDetailInfo& thing : things) {
    std::string name = Utils::GetDropDetailName(thing, isTts, preview);
    if (name.find_first_not_of("\n") == std::string::npos) continue;
    out += name;
    EndPiece(out);
  }
  return out.size() > start;
}

// Removes the last "," and closes the sentence.
std::string Close(std::string out) {
  if (!out.empty() && out.back() == ',') out.pop_back();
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
  std::int64_t things = 0;
  for (auto field : kAllAmounts) {
    std::int64_t sum = 0;
    for (const auto& [key, part] : dropInfo.mapDropInfo) sum += part.*field;
    if (sum >= 1) return false;
  }
  for (const auto& [key, part] : dropInfo.mapDropInfo)
    things += static_cast<std::int64_t>(part.setDropDetailInfo.size());
  return things < 1;
}

std::string Utils::GetDropInfo(const DropInfo& dropInfo, bool isTts, bool got, bool preview) {
  if (IsDropInfoEmpty(dropInfo)) return {};
  std::string out = got ? Opening(isTts, false) : std::string();
  if (!WritePieces(out, dropInfo, isTts, preview)) return {};
  return Close(std::move(out));
}

std::string Utils::GetDropInfo(const TotalDropInfo& totalDropInfo, bool isTts, bool got,
                               bool preview) {
  if (IsDropInfoEmpty(totalDropInfo)) return {};
  for (const auto& [key, part] : totalDropInfo.mapDropInfo)
    if (key != kGeneral && key != kExtra && key != kFirstPass)
      engine::Log::Error("[Utils.GetDropInfo] unknown reward part " + std::to_string(key));
  std::string out = got ? Opening(isTts, true) : std::string();
  bool any = false;
  const auto& parts = totalDropInfo.mapDropInfo;
  if (auto it = parts.find(kGeneral); it != parts.end())
    any = WritePieces(out, it->second, isTts, preview);
  // A heading is written only for a part that has something to tell.
  for (auto [key, heading] :
       {std::pair{kExtra, TTS_EXTRAGET_HUODE}, std::pair{kFirstPass, TTS_FIRSTPASSGET_HUODE}}) {
    auto it = parts.find(key);
    if (it == parts.end()) continue;
    std::string pieces;
    if (!WritePieces(pieces, it->second, isTts, preview)) continue;
    if (const std::string word = Word(heading); word.empty()) {
      // no heading text: the pieces still follow, separated
      if (!out.empty() && isTts) EndPiece(out);
    } else if (isTts) {
      if (!out.empty()) EndPiece(out);
      out += word + ",";
    } else {
      out += "\n" + word + ":\n";
    }
    out += pieces;
    any = true;
  }
  if (!any) return {};
  return Close(std::move(out));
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
