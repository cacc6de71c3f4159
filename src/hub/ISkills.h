#pragma once
// ISkills: what the skills, martial arts and living skills answer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace kongfusoul::msg {
struct KongfuSoul;
}  // namespace kongfusoul::msg

namespace hub {

class ISkills {
 public:
  static constexpr const char* kProvider = "Skills";
  static constexpr const char* kAnsweredBy = "skills";
  virtual ~ISkills();  // defined in Hub.cpp, with the vtable and the defaults

  // The server's skip-skill flag (battle skill sounds are played when it is unset).
  virtual bool SkipSkill() { return false; }
  // Asks the server to set the flag; false when nothing was sent.
  virtual bool SetBattleSkipSkill(bool /*skip*/) {
    engine::NotAvailable("SkillMgr.SetBattleSkipSkill");
    return false;
  }
  // A living-skill exercise can be upgraded.
  virtual bool CanUpgradeAnyExercise() { return false; }
  // A school transfer the server accepted: the skill of the old school's id becomes the new
  // school's (one row of cfg::TranMenpaiCfg).
  virtual void TranMenpai(int /*src*/, int /*dst*/) { engine::NotAvailable("SkillMgr.TranMenpai"); }
  // The role holds that skill (a cfg.SkillCfg id) unlocked. Until the skills subsystem is built
  // every skill counts as unlocked, so that nothing is hidden for want of it.
  virtual bool IsSkillUnlocked(int /*skillCfgId*/) { return true; }
  // The level of a skill the role holds (a cfg.SkillCfg id); none when it does not hold it
  // (SkillMgr.GetSkillInfo).
  virtual std::optional<int> GetSkillLevel(int /*skillCfgId*/) {
    engine::NotAvailable("SkillMgr.GetSkillInfo");
    return std::nullopt;
  }
  // The cfg::SkillUpgradeCfg row of a skill at a level; 0 when there is none
  // (SkillMgr.GetUpgradeCfgId).
  virtual int GetUpgradeCfgId(int /*skillCfgId*/, int /*level*/) { return 0; }
  // What the equipped kongfu souls give of one property (a cfg::PropType code).
  virtual int GetEquipKongfuSoulProperty(int /*propType*/) { return 0; }
  // The kongfu soul equipped for an equipment type (1 to 6): its property of one kind (a
  // cfg::PropType code, e.g. the equipment ratios 88 and 89, in ten-thousandths); 0 without a
  // soul there.
  virtual int GetEquipKongfuSoulPropertyOfSlot(int /*kind*/, int /*equipmentType*/) { return 0; }
  // The equipped kongfu souls' further properties: (cfg::KongfuSoulRandomPropertyCfg row id,
  // value) in the souls' order; empty when none.
  virtual std::vector<std::pair<int, int>> GetEquipDetailProperty() { return {}; }
  // What one martial art of the scriptures (a cfg::WuXueCfg id) gives of one property (a
  // cfg::PropType code) from its learnt volumes; 0 while it is not learnt.
  virtual int GetWuxueProp(int /*propType*/, int /*wuXueId*/) { return 0; }
  // The scripture suit skill's property: (cfg::ScriptureSkillCfg id, value); none without one.
  virtual std::optional<std::pair<int, int>> GetScriptureSkillPropValue() { return std::nullopt; }

  // How the scripture vendor buys an item (cfg::WuxueSellCfg decomposetype of its first row: 1
  // for silver, 2 for other items); -1 when it does not.
  virtual int IsCanSell(int /*itemCfgId*/) { return -1; }
  // The id of the item's last cfg::WuxueSellCfg row; 0 when there is none.
  virtual int GetWuxueSellCfgid(int /*itemCfgId*/) { return 0; }
  // Sells items to the scripture vendor (ScriptureEvent::OnSSellWuxue answers); false when
  // nothing was sent.
  virtual bool SellWuxue(int /*itemCfgId*/, int /*sellnum*/, int /*sellprice*/) {
    engine::NotAvailable("ScriptureMgr.SellWuxue");
    return false;
  }
  // The kongfu soul of that instance id is in the bag (KongfuSoulManager.GetKongfuSoulInBag
  // finds it); none until the kongfu souls answer.
  virtual bool HasKongfuSoulInBag(std::int64_t /*kongfuSoulId*/) { return false; }
  // The kongfu souls in the bag the trading house may sell, higher combat score first
  // (KongfuSoulManager.GetCanDealKongfuSoulInBag); none until the kongfu souls answer.
  virtual std::vector<std::shared_ptr<const kongfusoul::msg::KongfuSoul>>
  GetCanDealKongfuSoulInBag() {
    return {};
  }
  // The shown or spoken name of a kongfu-soul quality (1 to 4); "" for any other.
  virtual std::string GetKongfuSoulQuality(int /*quality*/, bool /*isTTS*/) { return {}; }
};

// The installed provider, or the defaults above.
ISkills& Skills();

}  // namespace hub
