/*
 * Answers the hub's questions about combat and living skills by forwarding them to the two
 * managers. Installing puts a provider object into the hub and then registers callbacks for
 * property totals and combat data. Both routes read the managers at the time of the call and keep
 * no copy. Where a record may be absent, the answer is an empty optional or false, so callers need
 * no access to the managers' own types.
 */
#include "features/skills/SkillsProvider.h"

#include <memory>

#include "config/KongfuEnums.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "features/skills/LivingMgr.h"
#include "features/skills/SkillMgr.h"
#include "hub/PropSources.h"

namespace skills {

namespace {

// The combat and living skills' parts of the role's totals.
void RegisterSources() {
  hub::PropSources::Register(hub::PropSource::Living,
                             [](int propType) { return LivingMgr::Instance().GetProp(propType); });
  // Has to be a reference: the assignments below must reach the registered set and not a local
  // copy.
  hub::CombatSources::Fns& combat = hub::CombatSources::Registered();
  combat.equipedSkillCfgId = [] { return SkillMgr::Instance().EquipedSkillCfgId; };
  combat.skillInfo = [](int skillCfgId) -> std::optional<hub::SkillState> {
    const skill::msg::SkillInfo* info = SkillMgr::Instance().GetSkillInfo(skillCfgId);
    if (info == nullptr) return std::nullopt;
    // Level and flag are copied out, so the hub never holds a pointer into the manager's records.
    return hub::SkillState{info->level, info->unlocked};
  };
  combat.exercise = [](int livingType) -> std::optional<hub::LivingExercise> {
    const LivingMgr& mgr = LivingMgr::Instance();
    // The living type is first turned into a config id, and the record is then looked up by that
    // id.
    const int id = mgr.GetLivingCfgIdByLivingType(livingType);
    const living::msg::LivingInfo* info = mgr.GetLivingInfo(id);
    if (info == nullptr) return std::nullopt;
    // Gives two upgrade ids, one for the role's own level and one with the buddy's levels added.
    // Level 5 with a buddy level of 2 gives the ids for levels 5 and 7.
    return hub::LivingExercise{mgr.GetUpgradeCfgId(id, info->level),
                               mgr.GetUpgradeCfgId(id, info->level + info->buddyLevel)};
  };
}

}  // namespace

void SkillsProvider::Install() {
  hub::Hub::Install<hub::ISkills>(std::make_shared<SkillsProvider>(), hub::ISkills::kAnsweredBy);
  RegisterSources();
}

// --- Combat skills and living skills -----------------------------------------------------------

bool SkillsProvider::SkipSkill() {
  return SkillMgr::Instance().SkipSkill;
}

bool SkillsProvider::SetBattleSkipSkill(bool skip) {
  return SkillMgr::Instance().SetBattleSkipSkill(skip);
}

bool SkillsProvider::CanUpgradeAnyExercise() {
  return LivingMgr::Instance().CanUpgradeAnyExercise();
}

void SkillsProvider::TranMenpai(int src, int dst) {
  SkillMgr::Instance().TranMenpai(src, dst);
}

// A learned normal skill counts as unlocked; an advanced one once it has been unlocked.
bool SkillsProvider::IsSkillUnlocked(int skillCfgId) {
  const skill::msg::SkillInfo* info = SkillMgr::Instance().GetSkillInfo(skillCfgId);
  if (info == nullptr) return false;
  // A set flag is enough for either type; the table is read only when the flag is unset.
  if (info->unlocked) return true;
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  return row != nullptr && row->type == cfg::SkillType::Normal;
}

// An empty result means the skill has no record, which keeps it distinct from a recorded level of
// 0.
std::optional<int> SkillsProvider::GetSkillLevel(int skillCfgId) {
  const skill::msg::SkillInfo* info = SkillMgr::Instance().GetSkillInfo(skillCfgId);
  if (info == nullptr) return std::nullopt;
  return info->level;
}

int SkillsProvider::GetUpgradeCfgId(int skillCfgId, int level) {
  return SkillMgr::Instance().GetUpgradeCfgId(skillCfgId, level);
}

}  // namespace skills
