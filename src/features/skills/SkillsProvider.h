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

  // --- Kongfu souls and scriptures (SkillsProviderSouls.cpp) --------------------------------
  int GetEquipKongfuSoulProperty(int propType) override;
  int GetEquipKongfuSoulPropertyOfSlot(int kind, int equipmentType) override;
  std::vector<std::pair<int, int>> GetEquipDetailProperty() override;
  bool HasKongfuSoulInBag(std::int64_t kongfuSoulId) override;
  std::vector<std::shared_ptr<const kongfusoul::msg::KongfuSoul>> GetCanDealKongfuSoulInBag()
      override;
  std::string GetKongfuSoulQuality(int quality, bool isTTS) override;
  int GetWuxueProp(int propType, int wuXueId) override;
  std::optional<std::pair<int, int>> GetScriptureSkillPropValue() override;
  int IsCanSell(int itemCfgId) override;
  int GetWuxueSellCfgid(int itemCfgId) override;
  bool SellWuxue(int itemCfgId, int sellnum, int sellprice) override;
};

}  // namespace skills
