// The living-skill panel's texts: the bonus of an upgrade row, the study information and the
// attributes of a skill, each spoken (parts joined) or shown (one part a line).
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "features/skills/LivingMgr.h"
#include "features/skills/LivingSkillPanel.h"

namespace skills {

namespace {

using P = LivingSkillPanel;
using T = cfg::LivingType;

bool IsWork(int type) {
  return type == T::Smith || type == T::Leather || type == T::Cloth;
}

// Tests a range of enum numbers, so any type numbered between Hp and MagicDef counts too and loses
// its soul level line in AttributeInfo.
bool IsExercise(int type) {
  return type >= T::Hp && type <= T::MagicDef;
}

// A number as the text shows it, or spelled for speech.
Utils::TextArg Num(std::int64_t v, bool tts) {
  if (tts) return Utils::GetNumberTTSText(v);
  return v;
}

// value / 100 as a decimal ("2.5").
Utils::TextArg Rate(int value, bool tts) {
  // Divides by 100.0, since an integer division would turn 250 into 2 instead of 2.5. Speech
  // spells the text of this same decimal, so both forms give the same number.
  const Utils::TextArg plain(static_cast<double>(value) / 100.0);
  if (tts) return Utils::GetNumberTTSText(plain.Text());
  return plain;
}

std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// The upgrade row of (skill, level), null (logged) when the table lacks it.
const cfg::LivingUpgradeCfg* UpgradeRow(int livingCfgId, int level) {
  const cfg::LivingUpgradeCfg* row =
      cfg::LivingUpgradeCfg::Get(LivingMgr::Instance().GetUpgradeCfgId(livingCfgId, level));
  if (row == nullptr)
    engine::Log::Error("[LivingSkillPanel.UpgradeRow] no upgrade row, livingCfgId=" +
                       std::to_string(livingCfgId) + " level=" + std::to_string(level));
  return row;
}

// The parts of a text: spoken joined, shown one a line.
struct Parts {
  bool tts;
  std::string out;
  // Empty parts are skipped, so a caller may add a bonus that turned out empty: "A", "", "B" gives
  // "AB" when spoken and two lines, with no blank one between, when shown.
  void Add(const std::string& part, bool spokenOnly = false) {
    if (part.empty()) return;
    if (spokenOnly && !tts) return;
    if (!tts && !out.empty()) out += "\n";
    out += part;
  }
};

}  // namespace

// The copper that makes up for missing merit: with 500 needed and 320 owned it is 180 *
// MERIT_COPPER_RATIO, and 0 once the merit suffices. Both operands are widened first, so neither
// the difference nor the product is computed in int.
std::int64_t LivingSkillPanel::CopperFor(int needMerit, int merit) {
  if (needMerit <= merit) return 0;
  return std::int64_t{cfg::Consts::MERIT_COPPER_RATIO} *
         (std::int64_t{needMerit} - std::int64_t{merit});
}

// Goes from the product row to the item row; a miss at either step is logged and gives an empty
// name, which the callers still put into their text.
std::string LivingSkillPanel::ProductItemName(int produceCfgId, bool tts) {
  const cfg::LivingProduceCfg* product = cfg::LivingProduceCfg::Get(produceCfgId);
  const cfg::ItemCfg* item = product != nullptr ? cfg::ItemCfg::Get(product->itemCfgId) : nullptr;
  if (item == nullptr) {
    engine::Log::Error("[LivingSkillPanel.ProductItemName] no product or item row, produceCfgId=" +
                       std::to_string(produceCfgId));
    return {};
  }
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// A given arg takes the place of the number or product name, which lets StudyInfo pass no row and
// the TTS_NULL text at the top level. A type that is neither among the cases nor a work type
// yields an empty string.
std::string LivingSkillPanel::BonusText(int type, const cfg::LivingUpgradeCfg* row, bool tts,
                                        const std::string* arg) {
  if (row == nullptr && arg == nullptr) return {};
  auto with = [&](int id, Utils::TextArg value) {
    return Text(id, tts, {arg != nullptr ? Utils::TextArg(*arg) : std::move(value)});
  };
  const int value = row != nullptr ? row->value : 0;
  switch (type) {
    case T::Trade:
      return with(TTS_ADD_COPPER, Rate(value, tts));
    case T::Rob:
      return with(TTS_ADD_ITEM, Rate(value, tts));
    case T::Hp:
      return with(TTS_ADD_HP, Num(value, tts));
    case T::Atk:
      return with(TTS_ADD_ATK, Num(value, tts));
    case T::PhysicalDef:
      return with(TTS_ADD_PHT, Num(value, tts));
    case T::MagicDef:
      return with(TTS_ADD_MAG, Num(value, tts));
    default:
      break;
  }
  if (!IsWork(type)) return {};
  if (arg != nullptr) return Text(TTS_UP_DAZAO, tts, {*arg});
  // row is not null here: without an arg, the first check has already returned for a null row. An
  // id below 1 means that the row names no product.
  if (row->livingProduceCfgId < 1) return {};
  return Text(TTS_UP_DAZAO, tts, {ProductItemName(row->livingProduceCfgId, tts)});
}

// Tells three cases apart: not learned (level 0, with the cost and bonus of level 1), at the top
// level (no cost and no next bonus), and in between.
std::string LivingSkillPanel::StudyInfo(const cfg::LivingCfg& living, bool tts) {
  const LivingMgr& mgr = LivingMgr::Instance();
  const int id = living.id;
  Parts parts{tts, {}};
  const auto* info = mgr.GetLivingInfo(id);
  if (info == nullptr) {
    const cfg::LivingUpgradeCfg* first = UpgradeRow(id, 1);
    parts.Add(Text(TTS_NOW_LEVEL, tts, {Num(0, tts)}));
    if (first != nullptr) parts.Add(Text(TTS_NEED_BANGGONG, tts, {Num(first->needMerit, tts)}));
    parts.Add(BonusText(living.type, first, tts));
    return parts.out;
  }
  if (info->level >= living.maxUpgradeLevel) {
    // Level, top-level note and bonus are joined before Add, so the shown text keeps them on one
    // line.
    const std::string none = Text(TTS_NULL, tts);
    std::string line = Text(TTS_NOW_LEVEL, tts, {Num(info->level, tts)}) + Text(TTS_MAX_LEVEL, tts);
    line += BonusText(living.type, nullptr, tts, &none);
    parts.Add(line);
    return parts.out;
  }
  const int total = mgr.GetTotalLevel(id);
  parts.Add(Text(TTS_ALL_LEVEL, tts, {Num(total, tts)}));
  parts.Add(Text(TTS_SELF_LEVEL, tts, {Num(info->level, tts)}));
  parts.Add(Text(TTS_BUDDY_LEVEL, tts, {Num(info->buddyLevel, tts)}));
  parts.Add(Text(TTS_SOUL_LEVEL, tts, {Num(info->soulLevel, tts)}));
  // The cost follows the skill's own level but the bonus below follows the total: with own level 3
  // and total 5, the cost comes from the row after level 3 and the bonus from the row after level
  // 5.
  if (const cfg::LivingUpgradeCfg* next = UpgradeRow(id, engine::StepUp(info->level)))
    parts.Add(Text(TTS_NEED_BANGGONG, tts, {Num(next->needMerit, tts)}));
  if (IsWork(living.type)) {
    const cfg::LivingUpgradeCfg* now = UpgradeRow(id, total);
    if (now != nullptr && now->livingProduceCfgId >= 1)
      parts.Add(Text(TTS_NOW_DAZAO, tts, {ProductItemName(now->livingProduceCfgId, tts)}));
    // Only speech needs this separator before the next bonus; the shown text has a line break
    // there.
    parts.Add(",", true);
  }
  parts.Add(BonusText(living.type, UpgradeRow(id, engine::StepUp(total)), tts));
  return parts.out;
}

// Unlike StudyInfo, this gives no text at all for an unlearned skill, and its bonus is that of the
// present total, not of the next step.
std::string LivingSkillPanel::AttributeInfo(const cfg::LivingCfg& living, bool tts) {
  const LivingMgr& mgr = LivingMgr::Instance();
  const auto* info = mgr.GetLivingInfo(living.id);
  if (info == nullptr) return {};
  const int total = mgr.GetTotalLevel(living.id);
  Parts parts{tts, {}};
  parts.Add(Text(TTS_NOW_LEVEL, tts, {Num(info->level, tts)}));
  parts.Add(Text(TTS_BUDDY_LEVEL, tts, {Num(info->buddyLevel, tts)}));
  if (!IsExercise(living.type)) parts.Add(Text(TTS_SOUL_LEVEL, tts, {Num(info->soulLevel, tts)}));
  parts.Add(Text(TTS_ALL_LEVEL, tts, {Num(total, tts)}));
  const cfg::LivingUpgradeCfg* row = UpgradeRow(living.id, total);
  if (row == nullptr) return parts.out;
  if (IsWork(living.type)) {
    if (row->livingProduceCfgId >= 1)
      parts.Add(Text(TTS_DAZAO, tts, {ProductItemName(row->livingProduceCfgId, tts)}));
  } else {
    parts.Add(BonusText(living.type, row, tts));
  }
  return parts.out;
}

}  // namespace skills
