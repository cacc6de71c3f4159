/*
 * Works out from the config tables what equipment and gems are worth, and words the results for
 * display or speech. A piece's value is a quadratic in its quality, with coefficients from the row
 * of its type and star; that row's convertCoef adds the star bonus, and gems add flat amounts on
 * top. Worn slots come from the caller, as pointers or through callbacks, and nothing is cached
 * here. A missing table row yields zero, an empty text or a marker value, so the other pieces
 * still count. Integer totals are summed in 64 bits and clamped to int at the end.
 */
#include "features/bag/EquipmentValues.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/TableQuery.h"
#include "engine/Figures.h"
#include "engine/Log.h"

namespace bag {

namespace {

using EV = EquipmentValues;

void Error(const std::string& method, const std::string& message) {
  engine::Log::Error("[EquipmentValues." + method + "] " + message);
}

std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// A number as its decimal text, spelled for speech.
std::string Number(std::int64_t v, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(std::to_string(v)) : std::to_string(v);
}

// The caller passes its own name so that the log line tells which calculation met the missing row;
// the same holds for QualityRow.
const cfg::EquipmentCfg* EquipmentRow(int equipmentCfgId, const char* method) {
  const cfg::EquipmentCfg* row = cfg::EquipmentCfg::Get(equipmentCfgId);
  if (row == nullptr)
    Error(method, "no equipment row, equipmentCfgId=" + std::to_string(equipmentCfgId));
  return row;
}

const cfg::EquipmentQualityCfg* QualityRow(int equipmentType, int star, const char* method) {
  const cfg::EquipmentQualityCfg* row = cfg::EquipmentQualityCfg::Find(equipmentType, star);
  if (row == nullptr)
    Error(method, "no quality row, equipmentType=" + std::to_string(equipmentType) +
                      ", star=" + std::to_string(star));
  return row;
}

// The worn piece's config and the quality row of its type at the slot's star; false (logged)
// when either row is missing.
bool WornRows(const WornSlot& slot, const char* method, const cfg::EquipmentCfg*& equip,
              const cfg::EquipmentQualityCfg*& quality) {
  // The quality row depends on the type found in the equipment row, so the order is fixed. The two
  // pointers may be used only after a true result, since on failure at least one of them is null.
  equip = EquipmentRow(slot.equipmentCfgId, method);
  if (equip == nullptr) return false;
  quality = QualityRow(equip->type, slot.star, method);
  return quality != nullptr;
}

// Returns the unclamped 64-bit sum, so that callers can add two lists before clamping. A gem
// without a row is logged and adds nothing.
std::int64_t GemSum(const std::vector<int>& gems) {
  std::int64_t sum = 0;
  for (int id : gems) {
    const cfg::GemCfg* gem = cfg::GemCfg::Get(id);
    if (gem == nullptr) {
      Error("getGemProp", "no gem row, gemCfgId=" + std::to_string(id));
      continue;
    }
    sum += gem->propValue;
  }
  return sum;
}

// The combat points of one property point of an equipment type's property; 0 for a type whose
// property carries none.
double CombatCoef(int equipmentType, const char* method) {
  const cfg::EquipmentPropCfg* prop = cfg::EquipmentPropCfg::Get(equipmentType);
  if (prop == nullptr) {
    Error(method, "no property row, equipmentType=" + std::to_string(equipmentType));
    return 0;
  }
  const cfg::CombatCfg* combat = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  if (combat == nullptr) {
    Error(method, "no combat row, id=" + std::to_string(cfg::Consts::COMBAT_CFG_ID));
    return 0;
  }
  // Property 7 covers both kinds of attack, since EquipmentTypesOf maps 3 and 4 to it; that is why
  // those two have no case here.
  switch (prop->propType) {
    case 2:
      return combat->hpCoef;
    case 5:
      return combat->pdefCoef;
    case 6:
      return combat->mdefCoef;
    case 7:
      return combat->atkCoef;
    default:
      return 0;
  }
}

// Asks for the slot of each equipment type that feeds the property and adds up what value returns.
// An empty callback gives 0 and an unworn type adds nothing. Clamping comes after the loop, so a
// large partial sum isn't cut before later terms are added.
template <class F>
int SumOverTypes(int propType, const EV::SlotOf& slotOf, F value) {
  std::int64_t sum = 0;
  if (!slotOf) return 0;
  for (int type : EV::EquipmentTypesOf(propType)) {
    // A local copy for this round only: value may read through the pointer during the call but
    // must not keep it.
    std::optional<WornSlot> slot = slotOf(type);
    if (slot) sum += value(&*slot);
  }
  return engine::ClampTo<int>(sum);
}

int GemLevel(int gemCfgId) {
  const cfg::GemCfg* gem = cfg::GemCfg::Get(gemCfgId);
  return gem == nullptr ? INT_MAX : gem->level;
}

// Ascending level, ties by id, so that the order is strict; a gem without a row goes last.
void SortByLevel(std::vector<int>& gems) {
  std::sort(gems.begin(), gems.end(), [](int x, int y) {
    const int lx = GemLevel(x), ly = GemLevel(y);
    return lx != ly ? lx < ly : x < y;
  });
}

}  // namespace

// --- Arithmetic -----------------------------------------------------------------------------

int EquipmentValues::R(float x) {
  return cfg::query::Round(x);
}

// Computes coef0 + coef1 * q + coef2 * q * q in single precision, one stored step at a time. With
// 10, 2 and 0.5 at quality 4 this is 10 + (8 + 8) = 26. Reordering or widening the steps can
// change the last bits, and with them a rounded result.
float EquipmentValues::QualityValue(const cfg::QuadraticCoef& coef, int quality) {
  const float q = static_cast<float>(quality);
  float a = coef.coef2 * q;
  a = a * q;
  const float b = coef.coef1 * q;
  a = a + b;
  return coef.coef0 + a;
}

// --- A worn piece ---------------------------------------------------------------------------

int EquipmentValues::getProp(const WornSlot* slot) {
  if (slot == nullptr) return 0;
  // Both parts already fit an int, but their sum may not, so it is formed in 64 bits before
  // clamping.
  return engine::ClampTo<int>(static_cast<std::int64_t>(getEquipmentProp(slot)) + getGemProp(slot));
}

// The star coefficient is applied to the unrounded value and the product is rounded once: 26 with
// a coefficient of 1.5 gives 39.
int EquipmentValues::getEquipmentProp(const WornSlot* slot) {
  if (slot == nullptr) return 0;
  const cfg::EquipmentCfg* equip = nullptr;
  const cfg::EquipmentQualityCfg* row = nullptr;
  if (!WornRows(*slot, "getEquipmentProp", equip, row)) return 0;
  const float v = QualityValue(row->prop, slot->quality);
  return R(v * row->convertCoef);
}

int EquipmentValues::getGemProp(const WornSlot* slot) {
  if (slot == nullptr) return 0;
  // Gems are added as plain points; the slot's star doesn't multiply them.
  return engine::ClampTo<int>(GemSum(slot->normalGems) + GemSum(slot->advancedGems));
}

int EquipmentValues::GetEquipEquipmentProperty(const WornSlot* slot, EquipmentProperty part) {
  if (slot == nullptr) return 0;
  switch (part) {
    case EquipmentProperty::AllProperty:
      return getProp(slot);
    case EquipmentProperty::CaishiProperty:
      return engine::ClampTo<int>(GemSum(slot->normalGems));
    case EquipmentProperty::BaoyuProperty:
      return engine::ClampTo<int>(GemSum(slot->advancedGems));
    case EquipmentProperty::BaseProperty:
    case EquipmentProperty::UpgradeProperty: {
      const cfg::EquipmentCfg* equip = nullptr;
      const cfg::EquipmentQualityCfg* row = nullptr;
      if (!WornRows(*slot, "GetEquipEquipmentProperty", equip, row)) return 0;
      const float v = QualityValue(row->prop, slot->quality);
      // Base and upgrade share are rounded separately, so their sum can differ by one from
      // getEquipmentProp. With 10.4 and a coefficient of 1.5, to the nearest, the parts are 10 and
      // 5 (from 5.2), while the whole 15.6 gives 16.
      return part == EquipmentProperty::BaseProperty ? R(v) : R(v * (row->convertCoef - 1.0f));
    }
  }
  return 0;
}

// Gives the bonus share at the slot's star plus increase, so 0 asks for the present star and 1 for
// the next. A convertCoef of 1.25 returns 0.25; the result is -1 when there is no slot, no such
// star or no row.
float EquipmentValues::GetUpgradeIncrease(int equipmentType, const WornSlot* slot, int increase) {
  if (slot == nullptr) return -1;
  // Added in 64 bits so that an extreme increase can't overflow. The range check comes before the
  // lookup, so asking past the last star is not logged as a missing row.
  const std::int64_t star = static_cast<std::int64_t>(slot->star) + increase;
  if (star < 0 || star > MAX_STAR) return -1;
  const cfg::EquipmentQualityCfg* row =
      QualityRow(equipmentType, static_cast<int>(star), "GetUpgradeIncrease");
  if (row == nullptr) return -1;
  return row->convertCoef - 1.0f;
}

// --- Pieces outside the slots ---------------------------------------------------------------

int EquipmentValues::GetEquipMentPropertyInBag(int equipmentCfgId, int quality) {
  const cfg::EquipmentCfg* equip = EquipmentRow(equipmentCfgId, "GetEquipMentPropertyInBag");
  if (equip == nullptr) return 0;
  // Stars belong to slots, so a piece in the bag is valued with the row of star 0 and without a
  // conversion coefficient.
  const cfg::EquipmentQualityCfg* row = QualityRow(equip->type, 0, "GetEquipMentPropertyInBag");
  if (row == nullptr) return 0;
  return R(QualityValue(row->prop, quality));
}

int EquipmentValues::GetEquipmentBaseProperty(const cfg::EquipmentCfg& equipmentCfg, int star) {
  const cfg::EquipmentQualityCfg* row =
      QualityRow(equipmentCfg.type, star, "GetEquipmentBaseProperty");
  if (row == nullptr) return 0;
  // No rolled quality is known here, so the config's maximum stands in for it; the result is the
  // value at that quality, without the star's convertCoef.
  return R(QualityValue(row->prop, equipmentCfg.maxQuality));
}

// --- Totals ---------------------------------------------------------------------------------

std::vector<int> EquipmentValues::EquipmentTypesOf(int propType) {
  // Physical and magic attack have no equipment rows of their own: both are looked up under the
  // common attack property, so 3, 4 and 7 return the same types.
  const int wanted = (propType == 3 || propType == 4) ? 7 : propType;
  std::vector<int> types;
  for (const cfg::EquipmentPropCfg* row : cfg::query::AllWhere<cfg::EquipmentPropCfg>(
           [wanted](const cfg::EquipmentPropCfg& r) { return r.propType == wanted; })) {
    // A type listed in several rows is kept once, in table order; a repeated entry would make the
    // totals count the same slot twice.
    if (std::find(types.begin(), types.end(), row->equipmentType) == types.end())
      types.push_back(row->equipmentType);
  }
  return types;
}

// Each piece is rounded on its own before the sum, so this total equals the per-piece figures
// added together, short of the int limit. The two methods after it work the same way on one part
// each.
int EquipmentValues::GetProp(int propType, const SlotOf& slotOf) {
  return SumOverTypes(propType, slotOf, [](const WornSlot* s) { return getProp(s); });
}

int EquipmentValues::GetEquipmentProp(int propType, const SlotOf& slotOf) {
  return SumOverTypes(propType, slotOf, [](const WornSlot* s) { return getEquipmentProp(s); });
}

int EquipmentValues::GetGemProp(int propType, const SlotOf& slotOf) {
  return SumOverTypes(propType, slotOf, [](const WornSlot* s) { return getGemProp(s); });
}

int EquipmentValues::GetKongfuSoulRatioProp(int propType, const SlotOf& slotOf,
                                            const SoulProperty& soul) {
  if (!slotOf || !soul) return 0;
  std::int64_t sum = 0;
  for (int type : EquipmentTypesOf(propType)) {
    // Two soul ratios in ten-thousandths are added per type; the cast to 64 bits comes before the
    // addition, so the sum can't overflow an int.
    const std::int64_t r = static_cast<std::int64_t>(soul(KONGFU_SOUL_EQUIP_RATIO_1, type)) +
                           soul(KONGFU_SOUL_EQUIP_RATIO_2, type);
    std::optional<WornSlot> slot = slotOf(type);
    const int full = slot ? getProp(&*slot) : 0;
    // Adding 0.5 and truncating rounds each term before it is summed. Ratios of 1500 and 500 on a
    // value of 333 give 66.6 + 0.5 = 67.1, so 67. An empty slot leaves 0.5, which truncates to 0.
    const double term = static_cast<double>(r) / 10000.0 * full + 0.5;
    // Converting a double beyond the 64-bit range would be undefined, so it is clamped first. The
    // bound of 9.0e15 lies below 2^53, where a double still holds whole numbers exactly.
    sum += static_cast<std::int64_t>(std::clamp(std::trunc(term), -9.0e15, 9.0e15));
  }
  return engine::ClampTo<int>(sum);
}

// --- Combat ---------------------------------------------------------------------------------

double EquipmentValues::GetEquipCombat(int equipmentCfgId, int quality, int star) {
  // The star selects the coefficient row, but its convertCoef isn't applied: that share is what
  // GetEquipUpgradeCombat returns. The result stays an unrounded double.
  const cfg::EquipmentCfg* equip = EquipmentRow(equipmentCfgId, "GetEquipCombat");
  if (equip == nullptr) return 0;
  const cfg::EquipmentQualityCfg* row = QualityRow(equip->type, star, "GetEquipCombat");
  if (row == nullptr) return 0;
  return Utils::GetQuadraticValueLF(row->prop, quality) * CombatCoef(equip->type, "GetEquipCombat");
}

double EquipmentValues::GetEquipUpgradeCombat(int equipmentCfgId, int quality, int slotStar) {
  const cfg::EquipmentCfg* equip = EquipmentRow(equipmentCfgId, "GetEquipUpgradeCombat");
  if (equip == nullptr) return 0;
  const cfg::EquipmentQualityCfg* row = QualityRow(equip->type, slotStar, "GetEquipUpgradeCombat");
  if (row == nullptr) return 0;
  // Only the star's share is counted. A value of 100 with a convertCoef of 1.25 and 2 combat
  // points per property point gives 100 * 0.25 * 2 = 50; at the same star this and GetEquipCombat
  // add up to the piece with its star bonus.
  return Utils::GetQuadraticValueLF(row->prop, quality) *
         (static_cast<double>(row->convertCoef) - 1.0) *
         CombatCoef(equip->type, "GetEquipUpgradeCombat");
}

// --- Gems -----------------------------------------------------------------------------------

int EquipmentValues::OneLevelGemProperty(int equipmentType, int level, int gemType) {
  // Level 0 means no gem yet and is worth nothing, which makes the gain of the first level its
  // full value.
  if (level == 0) return 0;
  const cfg::GemCfg* gem = cfg::query::FirstWhere<cfg::GemCfg>([&](const cfg::GemCfg& r) {
    return r.embedEquipmentType == equipmentType && r.type == gemType && r.level == level;
  });
  // NO_GEM_ROW keeps a missing row apart from a real value, so a caller has to test for it before
  // doing arithmetic.
  return gem == nullptr ? NO_GEM_ROW : gem->propValue;
}

std::string EquipmentValues::GemPropertyIncrease(int equipmentType, int nextLevel, int gemType,
                                                 bool isDelta, bool isTTS) {
  const int next = OneLevelGemProperty(equipmentType, nextLevel, gemType);
  // With isDelta the level below is taken off: 50 at level 3 and 30 at level 2 give a gain of 20.
  // Otherwise the full value of nextLevel is told.
  const int before = isDelta ? OneLevelGemProperty(equipmentType, nextLevel - 1, gemType) : 0;
  if (next == NO_GEM_ROW || before == NO_GEM_ROW) {
    Error("GemPropertyIncrease", "no gem row, equipmentType=" + std::to_string(equipmentType) +
                                     ", level=" + std::to_string(nextLevel) +
                                     ", gemType=" + std::to_string(gemType));
    return {};
  }
  const std::string gain =
      Text(TTS_INCREASE, isTTS) + Number(static_cast<std::int64_t>(next) - before, isTTS);
  // Types 1 and 6 raise both attacks, so the same gain is told twice, physical first and then
  // magic.
  if (equipmentType == 1 || equipmentType == 6)
    return GetEquipmentPropertyType(equipmentType, isTTS, true) + gain + "," +
           GetEquipmentPropertyType(equipmentType, isTTS, false) + gain;
  return GetEquipmentPropertyType(equipmentType, isTTS, false) + gain;
}

// Tells whether the gem can be embedded, can raise an embedded gem or is short, and words it. A
// free place is preferred; only when the slot is full does the lowest gem come up for a level. An
// empty text means that the check failed, and state is then still IsShort.
std::string EquipmentValues::GetCanEmbedTip(int gemCfgId, bool isTTS, GemEmbedState& state,
                                            const EmbedSlotOf& slotOf, std::int64_t held) {
  // Set before the first check, so an early return never leaves the caller's old state in place.
  state = GemEmbedState::IsShort;
  const cfg::GemCfg* gem = cfg::GemCfg::Get(gemCfgId);
  if (gem == nullptr) {
    Error("GetCanEmbedTip", "no gem row, gemCfgId=" + std::to_string(gemCfgId));
    return {};
  }
  if (gem->level != 1) {
    engine::Log::Error("[EquipmentMgr.CanEmbed]only level 1 gem can embed");
    return {};
  }
  const std::int64_t n = held;
  // An empty callback is treated like a slot that isn't there and ends in the error below.
  std::optional<EmbedSlot> slot =
      slotOf ? slotOf(gem->embedEquipmentType) : std::optional<EmbedSlot>{};
  const bool normal = gem->type == 0;
  // This points to the list that the callback handed out, not to a copy, so the sort further down
  // reorders that list itself.
  std::vector<int>* list = slot ? (normal ? slot->normalGems : slot->advancedGems) : nullptr;
  if (!slot || list == nullptr) {
    Error("GetCanEmbedTip", "no slot takes the gem, gemCfgId=" + std::to_string(gemCfgId));
    return {};
  }
  const cfg::EquipmentCfg* equip = EquipmentRow(slot->equipmentCfgId, "GetCanEmbedTip");
  if (equip == nullptr) return {};
  // The number of places comes from the worn piece, with separate counts for the two gem kinds.
  const int slots = normal ? equip->embedNum : equip->advancedEmbedNum;
  if (slots == 0) {
    Error("GetCanEmbedTip",
          "the worn piece has no slot of the gem's kind, gemCfgId=" + std::to_string(gemCfgId));
    return {};
  }
  const int kind = normal ? 0 : 1;
  const std::string name = isTTS ? Utils::GetTTSText(gem->name, gem->pinyin) : gem->name;

  Utils::TextArgs args;
  int hint = 0;
  // While a place is free, one gem is enough, so the only question is whether any is held. The
  // level 1 gain passed here is the gem's full value, as level 0 counts as nothing.
  if (static_cast<std::int64_t>(list->size()) < slots) {
    std::string need;
    if (n <= 0) {
      need = Text(TTS_NEED_SOME_KE, isTTS, {Number(1, isTTS)});
      hint = TTS_DOUBLETAP_GET;
    } else {
      need = Text(TTS_HAVE_ENOUGH_KE, isTTS);
      state = GemEmbedState::CanEmbed;
      hint = TTS_DOUBLETAP_XIANGQIAN;
    }
    args = {Text(TTS_XIANGQIAN, isTTS), name,
            GemPropertyIncrease(equip->type, 1, kind, true, isTTS), Number(1, isTTS), need};
  } else {
    // Sorted in place: the slot keeps its gems from the lowest level up, as the check leaves it.
    SortByLevel(*list);
    const cfg::GemCfg* lowest = list->empty() ? nullptr : cfg::GemCfg::Get(list->front());
    if (lowest == nullptr) {
      Error("GetCanEmbedTip", "no row for the slot's lowest gem, gemCfgId=" +
                                  std::to_string(list->empty() ? 0 : list->front()));
      return {};
    }
    // A need of -1 marks a gem that can't rise further. Since the list is sorted, it is the lowest
    // gem that decides here, and the slot is reported as full whatever number is held.
    if (lowest->upgradeNeedNum == -1) {
      state = GemEmbedState::IsFull;
      return Text(TTS_GEM_LEVEL_FULL, isTTS, {name});
    }
    const std::int64_t need = lowest->upgradeNeedNum;
    // With 3 needed and 2 held, 1 is lacking and the state stays IsShort. With 5 held the
    // difference is -2, which is set to 0, and the state becomes CanUpgrade.
    std::int64_t lack = need - n;
    if (lack < 1) {
      lack = 0;
      state = GemEmbedState::CanUpgrade;
    }
    const int nextLevel = lowest->level + 1;
    // Five arguments in the same places as in the branch above, because both feed one sentence;
    // the first is empty here as the embed word doesn't apply to a rise in level.
    args = {std::string(), Text(TTS_UPGRADE_NEED, isTTS, {name, Number(nextLevel, isTTS)}),
            GemPropertyIncrease(equip->type, nextLevel, kind, true, isTTS), Number(need, isTTS),
            lack != 0 ? Text(TTS_NEED_SOME_KE, isTTS, {Number(lack, isTTS)})
                      : Text(TTS_HAVE_ENOUGH_KE, isTTS)};
    hint = lack != 0 ? TTS_DOUBLETAP_GET : TTS_DOUBLETAP_SHENGJI;
  }
  return Text(TTS_XIANGQIAN_NEED, isTTS, args) + "," + Text(hint, isTTS);
}

// --- Names ----------------------------------------------------------------------------------

std::string EquipmentValues::GetEquipmentType(int type, bool isTTS) {
  // The order of this table is the numbering of the types, 1 to 6, and the check below it keeps
  // type - 1 inside the array.
  static constexpr int kNames[] = {TTS_EQUIP_WUQI,   TTS_EQUIP_TOUKUI, TTS_EQUIP_HUJIA,
                                   TTS_EQUIP_YAODAI, TTS_EQUIP_XIE,    TTS_EQUIP_HUWAN};
  if (type < 1 || type > 6) return {};
  return Text(kNames[type - 1], isTTS);
}

// Takes an equipment type, not a property type. ATKIsPhysics matters only for types 1 and 6, whose
// attack has two names.
std::string EquipmentValues::GetEquipmentPropertyType(int equipmentType, bool isTTS,
                                                      bool ATKIsPhysics) {
  switch (equipmentType) {
    case 2:
    case 5:
      return Text(TTS_PROPERTY_HP, isTTS);
    case 3:
      return Text(TTS_PROPERTY_DEF_P, isTTS);
    case 4:
      return Text(TTS_PROPERTY_DEF_M, isTTS);
    case 1:
    case 6:
      return Text(ATKIsPhysics ? TTS_PROPERTY_ATK_P : TTS_PROPERTY_ATK_M, isTTS);
    default:
      return {};
  }
}

// Unlike the method above, this one is keyed by property numbers: 3 and 4 name one attack each,
// and only the common 7 needs ATKIsPhysics to choose.
std::string EquipmentValues::GetGemType(int type, bool isTTS, bool ATKIsPhysics) {
  switch (type) {
    case 2:
      return Text(TTS_PROPERTY_HP, isTTS);
    case 3:
      return Text(TTS_PROPERTY_ATK_P, isTTS);
    case 4:
      return Text(TTS_PROPERTY_ATK_M, isTTS);
    case 5:
      return Text(TTS_PROPERTY_DEF_P, isTTS);
    case 6:
      return Text(TTS_PROPERTY_DEF_M, isTTS);
    case 7:
      return Text(ATKIsPhysics ? TTS_PROPERTY_ATK_P : TTS_PROPERTY_ATK_M, isTTS);
    default:
      return {};
  }
}

std::string EquipmentValues::getProbability(int P, bool isTTS) {
  static constexpr int kWords[] = {TTS_P0, TTS_P1, TTS_P2, TTS_P3, TTS_P4};
  // Guards the index into the five words; a value outside 0 to 4 gives an empty text.
  if (P < 0 || P > 4) return {};
  return Text(kWords[P], isTTS);
}

}  // namespace bag
