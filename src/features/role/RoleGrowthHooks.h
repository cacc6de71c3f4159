// RoleGrowthHooks: what the role manager's changes of school and sex ask of the features above
// the role (the bag, the tasks, and the records a school transfer re-keys: skills, tasks,
// equipment, spots, achievements). Those features install theirs (RoleGrowthHooks::Set) when
// they are built; until then every default reports itself through engine::NotAvailable and
// answers "no": no item in the bag, the task not held, nothing migrated.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class RoleGrowthHooks {
 public:
  virtual ~RoleGrowthHooks() = default;

  // ItemMgr.GetItemNum: how many of the item the bag holds.
  virtual std::int64_t GetItemNum(int itemCfgId);
  // TaskMgr.GetTaskInfo(taskCfgId).state; none when the task is not held.
  virtual std::optional<int> GetTaskState(int taskCfgId);
  // EquipmentMgr.BeginTranMenpai / EndTranMenpai, around the migration.
  virtual void BeginTranMenpai();
  virtual void EndTranMenpai();
  // One re-keying of a school transfer: `tranType` is a cfg::TranType (Skill, Task, Equip,
  // Spot, Achieve); src the old school's id, dst the new one's.
  virtual void TranMenpai(int tranType, int src, int dst);

  static RoleGrowthHooks& Get();
  // Installs the features' answers; none restores the defaults.
  static void Set(std::shared_ptr<RoleGrowthHooks> hooks);
  // Back to the defaults (tests).
  static void Reset();
};
