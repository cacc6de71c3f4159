// RoleMgr: the role's property totals and combat power. The server computes every battle; the
// client sums the role's properties and combat figures itself to show them and to speak a
// change. The bonuses and the records of other subsystems come through the hub's registries
// (hub/PropSources.h); the weights are one row of the combat table.
//
// The rows and records a figure is made of are required: a missing one (the weights, the school
// base, a gem, a skill, its record or its grade's coefficient, a fighting buddy's record, an
// exercise level, a soul property, a grade row) is a configuration error that ends the whole
// computation, so no figure is ever given without one of its parts. Each operation catches it
// where it starts, logs "[RoleMgr.Method] ..." and gives no figure (GetProp 0, GetCombatList an
// empty list, GetEvaluate -1, no combat change spoken or taken); the client goes on.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "engine/Log.h"
#include "features/role/RoleMgr.h"
#include "hub/IWelfare.h"
#include "hub/PropSources.h"

namespace {

using hub::CombatSources;
using hub::PropSource;
using hub::PropSources;
using PT = cfg::PropType;

// A required row or record is missing: the computation ends.
class MissingRow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Missing(const char* where, const std::string& what) {
  throw MissingRow(std::string("[RoleMgr.") + where + "] " + what);
}

// Runs one operation; a missing row ends it, is logged, and `none` is the answer.
template <class R, class F>
R Guarded(R none, F&& operation) {
  try {
    return operation();
  } catch (const MissingRow& e) {
    engine::Log::Error(e.what());
    return none;
  }
}

// 32-bit sums wrap as the figures' integers do.
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Truncation toward zero to 32 bits; a value outside them (or not a number) gives the lowest
// integer, as the conversion of the processors the client runs on does.
std::int32_t Trunc(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// The weights of the combat row.
struct Weights {
  double hp = 0, atk = 0, pdef = 0, mdef = 0, xuanAtk = 0, xuanDef = 0;
  const std::vector<cfg::QuadraticCoef>* normalSkill = nullptr;
  const std::vector<cfg::QuadraticCoef>* advancedSkill = nullptr;
};

Weights CombatWeights(const char* where) {
  Weights w;
  const cfg::CombatCfg* row = cfg::CombatCfg::Get(cfg::Consts::COMBAT_CFG_ID);
  if (row == nullptr)
    Missing(where, "no combat weights, combatCfgId=" + std::to_string(cfg::Consts::COMBAT_CFG_ID));
  w.hp = row->hpCoef, w.atk = row->atkCoef, w.pdef = row->pdefCoef, w.mdef = row->mdefCoef;
  w.xuanAtk = row->xuanAtkCoef, w.xuanDef = row->xuanDefCoef;
  w.normalSkill = &row->listNormalSkillCoef;
  w.advancedSkill = &row->listAdvancedSkillCoef;
  return w;
}

// The school base of the role's level and school.
cfg::BaseProp SchoolBase(const RoleMgr& r, const char* where) {
  const cfg::RoleUpgradeCfg* row = cfg::RoleUpgradeCfg::Get(r.Level);
  if (row == nullptr) Missing(where, "no base properties, level=" + std::to_string(r.Level));
  if (r.MenPai < 0 || static_cast<std::size_t>(r.MenPai) >= row->listBasePropInMenPai.size()) {
    Missing(where, "no base properties of the school, level=" + std::to_string(r.Level) +
                       " menPai=" + std::to_string(r.MenPai));
  }
  return row->listBasePropInMenPai[static_cast<std::size_t>(r.MenPai)];
}

using Group = std::initializer_list<PropSource>;

std::int32_t GroupSum(Group group, int propType) {
  std::int32_t sum = 0;
  for (PropSource source : group) sum = Add(sum, PropSources::Get(source, propType));
  return sum;
}

// The weighted sum of a group of sources; xuan adds the two xuan properties.
std::int32_t PartValue(Group g, const Weights& w, bool xuan) {
  auto d = [](std::int32_t v) { return static_cast<double>(v); };
  double v = d(GroupSum(g, PT::Health)) * w.hp;
  v += d(Add(GroupSum(g, PT::PhysicalAttack), GroupSum(g, PT::MagicAttack))) * w.atk;
  v += d(GroupSum(g, PT::PhysicalDefence)) * w.pdef;
  v += d(GroupSum(g, PT::MagicDefence)) * w.mdef;
  if (xuan) {
    v += d(GroupSum(g, PT::XuanAttack)) * w.xuanAtk;
    v += d(GroupSum(g, PT::XuanDefence)) * w.xuanDef;
  }
  return Trunc(v + 0.5);
}

std::int32_t LevelPart(const RoleMgr& r, const Weights& w) {
  const char* where = "GetCombatList";
  const cfg::BaseProp base = SchoolBase(r, where);
  auto priv = [](int t) { return PropSources::Get(PropSource::PrivilegeCard, t); };
  // The school's magic attack and the cards' bonus of that type take no part here.
  double v = static_cast<double>(Add(base.health, priv(PT::Health))) * w.hp;
  v += static_cast<double>(Add(base.physicalAttack, priv(PT::PhysicalAttack))) * w.atk;
  v += static_cast<double>(Add(base.physicalDefence, priv(PT::PhysicalDefence))) * w.pdef;
  v += static_cast<double>(Add(base.magicDefence, priv(PT::MagicDefence))) * w.mdef;
  std::int32_t level = Trunc(v + 0.5);

  level = Add(level, PartValue({PropSource::Spouse}, w, false));
  level = Add(level,
              PartValue({PropSource::ScriptureCanJuan, PropSource::ScriptureActiveWuxue}, w, true));
  level = Add(level, PartValue({PropSource::ScriptureSuit}, w, true));
  level = Add(level, PartValue({PropSource::ZhenFa, PropSource::ZhenYan}, w, false));
  level = Add(level, PartValue({PropSource::Vein, PropSource::Mask, PropSource::VeinBreak,
                                PropSource::Medal, PropSource::SwornLevel},
                               w, true));
  level = Add(level, PartValue({PropSource::SwornSoul}, w, true));
  level = Add(
      level,
      PartValue({PropSource::DreamCard, PropSource::MountEquipBase, PropSource::Mount}, w, true));
  // The mount's new-combat figures are truncated without rounding.
  const float mount = RoleMgr::GetNewCombatCal(CombatSources::MountDetailProperty()) +
                      RoleMgr::GetNewCombatCal(CombatSources::MountEquipPropSpecial());
  return Add(level, Trunc(mount));
}

// The weight of an embedded gem's property: health, the defences and both attacks count.
double GemWeight(int propType, const Weights& w) {
  switch (propType) {
    case PT::Health:
      return w.hp;
    case PT::PhysicalDefence:
      return w.pdef;
    case PT::MagicDefence:
      return w.mdef;
    case PT::BothAttack:
      return w.atk;
    default:
      return 0;
  }
}

void AddGems(const std::vector<int>& gemCfgIds, const Weights& w, double& acc) {
  for (int id : gemCfgIds) {
    const cfg::GemCfg* gem = cfg::GemCfg::Get(id);
    if (gem == nullptr) Missing("GetCombatList", "no gem row, gemCfgId=" + std::to_string(id));
    const double weight = GemWeight(gem->propType, w);
    if (weight == 0) continue;
    acc += static_cast<double>(gem->propValue) * weight;
  }
}

// q(coef of the grade, level) + 0.5, truncated; the list must hold a coefficient of the grade
// (a grade of 0 has none).
std::int32_t SkillValue(const std::vector<cfg::QuadraticCoef>* coefs, const cfg::SkillCfg& skill,
                        int level) {
  const std::int64_t index = static_cast<std::int64_t>(skill.grade) - 1;
  if (coefs == nullptr || index < 0 || index >= static_cast<std::int64_t>(coefs->size())) {
    Missing("GetCombatList", "no skill coefficient of grade " + std::to_string(skill.grade) +
                                 ", skillCfgId=" + std::to_string(skill.id));
  }
  return Trunc(Utils::GetQuadraticValueLF((*coefs)[static_cast<std::size_t>(index)], level) + 0.5);
}

void SkillParts(const Weights& w, std::int32_t& normal, std::int32_t& advanced) {
  const int s = CombatSources::EquipedSkillCfgId();
  if (s < 1) return;
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(s);
  if (row == nullptr) Missing("GetCombatList", "no skill row, skillCfgId=" + std::to_string(s));
  if (row->ifCalcCombat) {
    std::optional<hub::SkillState> info = CombatSources::SkillInfo(s);
    if (!info)
      Missing("GetCombatList", "the equipped skill is not learnt, skillCfgId=" + std::to_string(s));
    normal = SkillValue(w.normalSkill, *row, info->level);
  }
  const int a = row->advancedSkillCfgId;
  if (a < 1) return;
  const cfg::SkillCfg* adv = cfg::SkillCfg::Get(a);
  if (adv == nullptr) Missing("GetCombatList", "no skill row, skillCfgId=" + std::to_string(a));
  if (!adv->ifCalcCombat) return;
  std::optional<hub::SkillState> info = CombatSources::SkillInfo(a);
  if (!info || !info->unlocked) return;
  advanced = SkillValue(w.advancedSkill, *adv, info->level);
}

std::int32_t BuddyPart() {
  double sum = 0;
  for (int id : CombatSources::FightBuddyCfgIds()) {
    std::optional<double> combat = CombatSources::BuddyCombat(id);
    if (!combat)
      Missing("GetCombatList", "no record of the fighting buddy, buddyCfgId=" + std::to_string(id));
    sum += *combat;
  }
  return Trunc(sum + 0.5);
}

void ExerciseParts(const Weights& w, std::int32_t& buddyExercise, std::int32_t& exercise) {
  const std::pair<int, double> types[] = {{5, w.hp}, {6, w.atk}, {7, w.pdef}, {8, w.mdef}};
  double own = 0, buddy = 0;
  for (const auto& [type, weight] : types) {
    std::optional<hub::LivingExercise> e = CombatSources::Exercise(type);
    if (!e) continue;
    const cfg::LivingUpgradeCfg* a = cfg::LivingUpgradeCfg::Get(e->upgradeCfgId);
    const cfg::LivingUpgradeCfg* b = cfg::LivingUpgradeCfg::Get(e->buddyUpgradeCfgId);
    if (a == nullptr || b == nullptr) {
      Missing("GetCombatList",
              "no living upgrade row, livingUpgradeCfgId=" +
                  std::to_string(a == nullptr ? e->upgradeCfgId : e->buddyUpgradeCfgId));
    }
    own += static_cast<double>(a->value) * weight;
    buddy += static_cast<double>(b->value - a->value) * weight;
  }
  buddyExercise = Trunc(buddy + 0.5);
  exercise = Trunc(own + 0.5);
}

// Each soul property is rounded on its own.
std::int32_t KongfuSoulPart() {
  std::int32_t sum = 0;
  for (int slot = 1; slot <= 6; ++slot) {
    for (const hub::KongfuSoulEntry& entry : CombatSources::KongfuSoul(slot)) {
      const cfg::KongfuSoulRandomPropertyCfg* row =
          cfg::KongfuSoulRandomPropertyCfg::Get(entry.randomPropertyCfgId);
      if (row == nullptr) {
        Missing("GetCombatList", "no soul property row, randomPropertyCfgId=" +
                                     std::to_string(entry.randomPropertyCfgId));
      }
      const double score = static_cast<double>(row->onePropertyScore) * entry.property;
      sum = Add(sum, Trunc(score + 0.5));
    }
  }
  return sum;
}

// The fund hint belongs to the welfare subsystem; while it is not built nothing is shown.
void ShowFundHint() {
  if (hub::Hub::Installed<hub::IWelfare>()) hub::Welfare().ShowFundHint();
}

}  // namespace

int RoleMgr::GetProp(int propType) const {
  return Guarded(0, [&] { return PropTotal(propType); });
}

int RoleMgr::PropTotal(int propType) const {
  const cfg::BaseProp base = SchoolBase(*this, "GetProp");
  std::int32_t sum = 0;
  std::int32_t ratio = 0;
  auto soulRatio = [](int t) { return PropSources::Get(PropSource::KongfuSoulEquip, t); };
  switch (propType) {
    case PT::Health:
      sum = base.health, ratio = soulRatio(PT::HpRatio);
      break;
    case PT::PhysicalAttack:
      sum = base.physicalAttack, ratio = soulRatio(PT::PAtkRatio);
      break;
    case PT::MagicAttack:
      sum = base.magicAttack, ratio = soulRatio(PT::MAtkRatio);
      break;
    case PT::PhysicalDefence:
      sum = base.physicalDefence, ratio = soulRatio(PT::PDefRatio);
      break;
    case PT::MagicDefence:
      sum = base.magicDefence, ratio = soulRatio(PT::MDefRatio);
      break;
    default:
      break;
  }
  // Every bonus source up to the mount, in the registry's order.
  for (int s = static_cast<int>(PropSource::Equipment); s <= static_cast<int>(PropSource::Mount);
       ++s) {
    sum = Add(sum, PropSources::Get(static_cast<PropSource>(s), propType));
  }
  if (ratio >= 1) {
    const float scaled =
        (static_cast<float>(ratio) / 10000.0f + 1.0f) * static_cast<float>(sum) + 0.5f;
    sum = Trunc(scaled);
  }
  return Add(sum, PropSources::Get(PropSource::EquipKongfuSoulRatio, propType));
}

std::vector<int> RoleMgr::GetCombatList() const {
  return Guarded(std::vector<int>{}, [&] { return CombatList(); });
}

std::vector<int> RoleMgr::CombatList() const {
  const Weights w = CombatWeights("GetCombatList");
  std::int32_t part[kCombatListSize] = {};
  using C = cfg::CombatType;
  part[C::Level] = LevelPart(*this, w);

  double equip = 0, upgrade = 0, normalGem = 0, advancedGem = 0;
  for (int slot = 1; slot <= 6; ++slot) {
    std::optional<hub::WornEquipCombat> worn = CombatSources::WornEquip(slot);
    if (!worn) continue;
    AddGems(worn->normalGemCfgIds, w, normalGem);
    AddGems(worn->advancedGemCfgIds, w, advancedGem);
    equip += worn->equipCombat;
    upgrade += worn->equipUpgradeCombat;
  }
  const hub::JewelryCombat jewelry = CombatSources::Jewelry();
  equip += jewelry.equipCombat;
  upgrade += jewelry.equipUpgradeCombat;
  part[C::Equip] = Trunc(equip + 0.5);
  part[C::EquipUpgrade] = Trunc(upgrade + 0.5);
  part[C::NormalGem] = Trunc(normalGem + 0.5);
  part[C::AdvancedGem] = Trunc(advancedGem + 0.5);

  SkillParts(w, part[C::NormalSkill], part[C::AdvancedSkill]);
  part[C::FightBuddy] = BuddyPart();
  ExerciseParts(w, part[C::BuddyExercise], part[C::Exercise]);
  part[C::KongfuSoul] = KongfuSoulPart();

  for (int code = C::Level; code <= C::KongfuSoul; ++code)
    part[C::Total] = Add(part[C::Total], part[code]);

  std::vector<int> list;
  list.reserve(kCombatListSize);
  for (int code :
       {C::Total, C::Level, C::Equip, C::EquipUpgrade, C::NormalGem, C::AdvancedGem, C::KongfuSoul,
        C::NormalSkill, C::AdvancedSkill, C::FightBuddy, C::BuddyExercise, C::Exercise})
    list.push_back(part[code]);
  return list;
}

float RoleMgr::GetNewCombatCal(const std::map<int, int>& dicProptype2Prop) {
  float sum = 0;
  for (const auto& [propType, value] : dicProptype2Prop)
    sum += cfg::NewCombatPowerCfg::CombatPower(propType, value);
  return sum;
}

std::string RoleMgr::GetCombatChangeTTSText() {
  const std::vector<int> list = GetCombatList();
  if (list.empty()) return {};  // not computed: nothing is taken or spoken
  if (Combat == lastCombat) return {};
  const std::int64_t d = static_cast<std::int64_t>(Combat) - lastCombat;
  Combat = list[0];
  // The change is spoken once: the base of the next comparison is the total just taken, so a
  // second call before the server's next update says nothing.
  lastCombat = Combat;
  if (d >= 1) {
    ShowFundHint();
    return Utils::GetTTSText(TTS_COMBAT_INCREASE, {Utils::GetNumberTTSText(std::to_string(d))});
  }
  return Utils::GetTTSText(TTS_COMBAT_DECREASE, {Utils::GetNumberTTSText(std::to_string(-d))});
}

void RoleMgr::UpdateCombat() {
  const std::vector<int> list = GetCombatList();
  if (list.empty()) return;
  Combat = list[0];
  ShowFundHint();
}

int RoleMgr::GetEvaluate(int combatType, int combat, int level) {
  return Guarded(-1, [&] {
    const cfg::EvaluateCfg* row = cfg::EvaluateCfg::Get(level);
    if (row == nullptr) Missing("GetEvaluate", "no grade row, level=" + std::to_string(level));
    if (combatType < 0 || static_cast<std::size_t>(combatType) >= row->listCombat.size()) {
      Missing("GetEvaluate", "no grade limits of combat position " + std::to_string(combatType) +
                                 ", level=" + std::to_string(level));
    }
    return cfg::EvaluateCfg::GradeOf(row->listCombat[static_cast<std::size_t>(combatType)], combat);
  });
}
