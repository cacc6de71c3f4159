#pragma once
// SkillsProvider: the skills' answers in the hub (hub::ISkills). Each manager of the folder
// answers its own questions: combat skills and living skills here, kongfu souls and
// scriptures in SkillsProviderSouls.cpp.

#include "hub/ISkills.h"

namespace skills {

class SkillsProvider : public hub::ISkills {
 public:
  // Installs it as the hub's skills, by the SkillMgr row, with the combat and living skills'
  // bonus and combat sources.
  static void Install();

  // Combat skills (SkillMgr) and living skills (LivingMgr).
  bool SkipSkill() override;
  bool SetBattleSkipSkill(bool skip) override;
  bool CanUpgradeAnyExercise() override;
  void TranMenpai(int src, int dst) override;
  bool IsSkillUnlocked(int skillCfgId) override;
  std::optional<int> GetSkillLevel(int skillCfgId) override;
  int GetUpgradeCfgId(int skillCfgId, int level) override;
};

}  // namespace skills
