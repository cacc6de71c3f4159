/*
 * Holds one process-wide hooks object and the defaults that stand in while none is installed.
 * Callers go through Get, which picks the installed object or the defaults on that call. Set and
 * Reset only swap the shared pointer.
 */
#include "features/role/RoleGrowthHooks.h"

#include <string>

#include "config/RoleEnums.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"

namespace {

std::shared_ptr<RoleGrowthHooks>& Installed() {
  // A function-local static is built on first use, so static initialisers in other files can reach
  // it in any order.
  static std::shared_ptr<RoleGrowthHooks> hooks;
  return hooks;
}

const engine::Resets::Entry kResetEntry("RoleGrowthHooks", engine::Resets::kFeatures,
                                        &RoleGrowthHooks::Reset);

}  // namespace

std::int64_t RoleGrowthHooks::GetItemNum(int) {
  engine::NotAvailable("ItemMgr.GetItemNum");
  return 0;
}

std::optional<int> RoleGrowthHooks::GetTaskState(int) {
  engine::NotAvailable("TaskMgr.GetTaskInfo");
  return std::nullopt;
}

void RoleGrowthHooks::BeginTranMenpai() {
  engine::NotAvailable("EquipmentMgr.BeginTranMenpai");
}

void RoleGrowthHooks::EndTranMenpai() {
  engine::NotAvailable("EquipmentMgr.EndTranMenpai");
}

void RoleGrowthHooks::TranMenpai(int tranType, int, int) {
  // Stays in place for a type outside the five cases, so the report still names the operation.
  const char* owner = "TranMenpai";
  switch (tranType) {
    case cfg::TranType::Skill:
      owner = "SkillMgr.TranMenpai";
      break;
    case cfg::TranType::Task:
      owner = "TaskMgr.TranMenpai";
      break;
    case cfg::TranType::Equip:
      owner = "EquipmentMgr.TranMenpai";
      break;
    case cfg::TranType::Spot:
      owner = "SpotMgr.TranMenpai";
      break;
    case cfg::TranType::Achieve:
      owner = "AchieveMgr.TranMenpai";
      break;
    default:
      break;
  }
  engine::NotAvailable(owner);
}

RoleGrowthHooks& RoleGrowthHooks::Get() {
  static RoleGrowthHooks defaults;
  auto& hooks = Installed();
  // The reference may dangle once Set or Reset drops the last owner, so fetch it anew for each
  // use.
  return hooks ? *hooks : defaults;
}

void RoleGrowthHooks::Set(std::shared_ptr<RoleGrowthHooks> hooks) {
  Installed() = std::move(hooks);
}

void RoleGrowthHooks::Reset() {
  Installed().reset();
}
