// The kongfu soul panel's entries: a soul's bar, its wear state, the property bars and the
// names it speaks.
#include <algorithm>

#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "features/skills/KongfuSoulPanel.h"
#include "hub/IBag.h"
#include "hub/IRole.h"

namespace skills {

namespace {

// Lets one function build both versions of an entry, which keeps the shown and spoken forms alike
// in structure.
std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// Speech gets the number already formatted as text, while the label gets the raw number for the
// text lookup to insert.
Utils::TextArg Num(std::int64_t v, bool tts) {
  if (tts) return Utils::GetNumberTTSText(v);
  return v;
}

// Null when either the constants row or the item row it names is missing, so each caller has to
// check.
const cfg::ItemCfg* Stone() {
  const cfg::KongfuSoulConstCfg* consts = cfg::KongfuSoulConstCfg::First();
  return consts != nullptr ? cfg::ItemCfg::Get(consts->itemId) : nullptr;
}

}  // namespace

int KongfuSoulPanel::ListCombat(const KongfuSoul& soul) {
  // Fractions add up across both lists before the single truncation. Scores of 0.5 x 3 and 0.75 x
  // 1 give 2.25 and so 2, whereas truncating each roll would give 1 + 0. The sum can therefore
  // exceed the total of the scores on the property bars.
  float sum = 0;
  for (const auto* list : {&soul.fixedSoul, &soul.randomSoul}) {
    for (const KongfuSoulRP& rp : *list) {
      const auto* row = cfg::KongfuSoulRandomPropertyCfg::Get(rp.randomPropertyCfgId);
      if (row == nullptr) {
        engine::Log::Error("[KongfuSoulPanel.ListCombat] no property row, randomPropertyCfgId=" +
                           std::to_string(rp.randomPropertyCfgId));
        continue;
      }
      sum += row->onePropertyScore * static_cast<float>(rp.property);
    }
  }
  return engine::Truncated<int>(sum);
}

Utils::TextArgs KongfuSoulPanel::CombatChangePair(int change, bool tts) {
  // A change of 5 gives up and 5, -12 gives down and 12. Zero still returns two arguments, the
  // second empty, because the text takes a pair.
  if (change >= 1) return {Text(TTS_UP, tts), Num(change, tts)};
  if (change < 0) return {Text(TTS_DOWN, tts), Num(engine::Negated(change), tts)};
  return {Text(TTS_NO_CHANGE, tts), std::string()};
}

std::string KongfuSoulPanel::PropertyEntry(const KongfuSoulRP& rp, bool tts) {
  const auto* row = cfg::KongfuSoulRandomPropertyCfg::Get(rp.randomPropertyCfgId);
  if (row == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.PropertyEntry] no property row, randomPropertyCfgId=" +
                       std::to_string(rp.randomPropertyCfgId));
    return {};
  }
  // The upper value shown beside the roll is the largest rangeDown among the row's ranges. It
  // stays 0 when the row has none.
  int maximum = 0;
  for (const auto& range : row->randomPossibility) maximum = std::max(maximum, range.rangeDown);
  const cfg::PropTypeCfg* type = cfg::PropTypeCfg::Get(row->propertyType);
  const bool percent = type != nullptr && type->isPercent;
  auto value = [&](int v) -> Utils::TextArg {
    // Percent properties are stored in ten-thousandths: 1250 is passed on as 0.125. The roll and
    // its maximum go through the same conversion, so they can be compared.
    if (percent) return Utils::GetPercent(static_cast<double>(v) / 10000.0, tts);
    return Num(v, tts);
  };
  // Truncated for this roll alone, unlike the sum in ListCombat.
  const int score = static_cast<int>(row->onePropertyScore * static_cast<float>(rp.property));
  return Text(
      TTS_PROPERTY_INFO, tts,
      {tts ? Utils::GetTTSText(row->propertyTag, row->propertyTagPinyin) : row->propertyTag,
       Num(score, tts),
       tts ? Utils::GetTTSText(row->propertyDesc, row->propertyDescPinyin) : row->propertyDesc,
       value(rp.property), value(maximum)});
}

// The fixed rolls as stored, then the random ones, the strongest first.
std::vector<std::string> KongfuSoulPanel::PropertyList(const std::vector<KongfuSoulRP>& fixed,
                                                       const std::vector<KongfuSoulRP>& random,
                                                       bool tts) const {
  std::vector<std::string> out;
  for (const KongfuSoulRP& rp : fixed) out.push_back(PropertyEntry(rp, tts));
  // Sorts a copy, because the rolls belong to the soul and their stored order must not change. The
  // stable sort leaves equal rolls as they were.
  std::vector<KongfuSoulRP> sorted = random;
  std::stable_sort(sorted.begin(), sorted.end(), &KongfuSoulManager::PropertyCamparer);
  for (const KongfuSoulRP& rp : sorted) out.push_back(PropertyEntry(rp, tts));
  if (out.size() > static_cast<std::size_t>(kPageSize)) {
    engine::Log::Error("[KongfuSoulPanel.PropertyList] more rolls than one list holds, rolls=" +
                       std::to_string(out.size()));
    // Cuts from the end, so the fixed rolls survive and the last random ones in sorted order are
    // dropped.
    out.resize(static_cast<std::size_t>(kPageSize));
  }
  return out;
}

std::string KongfuSoulPanel::WearState(const KongfuSoul& soul, bool tts) const {
  // Looks up the worn soul by the panel's mEquipmentType, not by the soul's own type, so the soul
  // passed in has to come from the list now open.
  const auto worn = KongfuSoulManager::Instance().GetEquipKongfuSoul(mEquipmentType);
  // A soul counts as worn only if it is both the manager's worn one and the front of the list
  // built by OpenSoulList. The empty check must come before front().
  if (worn != nullptr && !mCurrentKongfuSoulList.empty() &&
      mCurrentKongfuSoulList.front()->kongfuSoulId == soul.kongfuSoulId &&
      worn->kongfuSoulId == soul.kongfuSoulId)
    return Text(TTS_ALREADY_EQUIP, tts);
  const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul.kongfuSoulCfgId);
  // A missing row gives level 0, so no level requirement is reported for that soul.
  const int level = row != nullptr ? row->level : 0;
  if (hub::Role().Level() < level) return Text(TTS_LEVEL_EQUIP, tts, {Num(level, tts)});
  return Text(TTS_CAN_EQUIP, tts);
}

std::string KongfuSoulPanel::SoulEntry(const KongfuSoul& soul, bool tts) const {
  const cfg::KongfuSoulCfg* row = cfg::KongfuSoulCfg::Get(soul.kongfuSoulCfgId);
  if (row == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.SoulEntry] no soul row, kongfuSoulCfgId=" +
                       std::to_string(soul.kongfuSoulCfgId));
    // The caller still adds the empty text as a bar, so the bars after it keep matching their
    // souls' positions.
    return {};
  }
  // The last argument joins the wash score's label and number into one piece; Num returns a text
  // argument, hence the call to Text() before joining.
  return Text(
      TTS_KONGFUSOUL_INFO, tts,
      {Num(row->level, tts), tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name,
       KongfuSoulManager::GetKongfuSoulQuality(row->quality, tts), Num(ListCombat(soul), tts),
       WearState(soul, tts), Text(TTS_RESET_SCORE, tts) + Num(soul.washScore, tts).Text()});
}

std::string KongfuSoulPanel::TypeName(int equipmentType, bool tts) {
  // The check guards the array below, whose first element belongs to type 1: type 4 reads
  // kNames[3], the belt.
  if (equipmentType < KongfuSoulManager::kFirstEquipmentType ||
      equipmentType > KongfuSoulManager::kLastEquipmentType)
    return {};
  static constexpr int kNames[] = {TTS_EQUIP_WUQI,   TTS_EQUIP_TOUKUI, TTS_EQUIP_HUJIA,
                                   TTS_EQUIP_YAODAI, TTS_EQUIP_XIE,    TTS_EQUIP_HUWAN};
  return Text(kNames[equipmentType - 1], tts);
}

std::string KongfuSoulPanel::StoneName(bool tts) {
  const cfg::ItemCfg* stone = Stone();
  if (stone == nullptr) {
    engine::Log::Error("[KongfuSoulPanel.StoneName] no wash stone row");
    return {};
  }
  return tts ? Utils::GetTTSText(stone->name, stone->namePinyin) : stone->name;
}

std::string KongfuSoulPanel::StoneUnit(bool tts) {
  const cfg::ItemCfg* stone = Stone();
  // Returns empty without logging; StoneName, used in the same wash tip, logs the missing row.
  if (stone == nullptr) return {};
  return tts ? Utils::GetTTSText(stone->unit, stone->unitPinyin) : stone->unit;
}

std::int64_t KongfuSoulPanel::StonesHeld() {
  const cfg::KongfuSoulConstCfg* consts = cfg::KongfuSoulConstCfg::First();
  // Without the constants row there is no item id to count, so the player is treated as holding
  // none.
  return consts != nullptr ? hub::Bag().GetItemNum(consts->itemId) : 0;
}

}  // namespace skills
