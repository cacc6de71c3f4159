/*
 * Connects the skill managers, their messages and their panels to the rest of the program through
 * small free functions. The registration functions pass a caller's registry on, and the init and
 * clear functions forward to a manager's single instance. The install functions put callbacks into
 * the hub, which other features ask for property totals and combat entries. These callbacks
 * capture nothing and fetch the manager at each call, so an answer reflects its state at that
 * moment. No state is kept here.
 */
#include "features/skills/SkillsModule.h"

#include <vector>

#include "features/skills/KongfuSoulManager.h"
#include "features/skills/KongfuSoulMsg.h"
#include "features/skills/KongfuSoulPanel.h"
#include "features/skills/LivingMgr.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/LivingSkillPanel.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/ScriptureMsg.h"
#include "features/skills/ScripturePanel.h"
#include "features/skills/SkillMgr.h"
#include "features/skills/SkillMsg.h"
#include "features/skills/SkillPanel.h"
#include "features/skills/SkillsProvider.h"
#include "hub/PropSources.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace skills {

void RegisterSkillMessages(Net::MessageRegistry& registry) {
  skill::msg::Register(registry);
}

void RegisterSkillViews(ui::ViewRegistry& registry) {
  registry.AddView<SkillPanel>();
}

// The provider also registers the living skills' sources, which is why living skills have no
// install function of their own.
void InstallSkills() {
  SkillsProvider::Install();
}

void SkillMgrInit() {
  SkillMgr::Instance().Init();
}

void ClearSkillState() {
  SkillMgr::Instance().ClearRoleState();
}

void RegisterLivingMessages(Net::MessageRegistry& registry) {
  living::msg::Register(registry);
}

void RegisterLivingViews(ui::ViewRegistry& registry) {
  registry.AddView<LivingSkillPanel>();
}

void LivingMgrInit() {
  LivingMgr::Instance().Init();
}

void ClearLivingState() {
  LivingMgr::Instance().ClearRoleState();
}

void RegisterKongfuSoulMessages(Net::MessageRegistry& registry) {
  kongfusoul::msg::Register(registry);
}

void RegisterKongfuSoulViews(ui::ViewRegistry& registry) {
  registry.AddView<KongfuSoulPanel>();
}

// The worn souls' share of the role's totals (the ratio types 8 to 12 too) and their rolls for
// its combat power: fixed ones, then random ones.
void InstallKongfuSouls() {
  hub::PropSources::Register(hub::PropSource::KongfuSoulEquip, [](int propType) {
    return KongfuSoulManager::Instance().GetEquipKongfuSoulProperty(propType);
  });
  // Builds a new list on each call and copies the id and value of every roll, so the caller holds
  // nothing that belongs to the soul.
  hub::CombatSources::Registered().kongfuSoul = [](int slot) {
    std::vector<hub::KongfuSoulEntry> entries;
    // A slot without a soul gives an empty list.
    if (auto soul = KongfuSoulManager::Instance().GetEquipKongfuSoul(slot)) {
      // Both lists are walked through pointers, which avoids copying them. Two fixed and three
      // random rolls give five entries, the fixed ones at positions 0 and 1.
      for (const auto* list : {&soul->fixedSoul, &soul->randomSoul}) {
        for (const auto& rp : *list) entries.push_back({rp.randomPropertyCfgId, rp.property});
      }
    }
    return entries;
  };
}

void KongfuSoulManagerInit() {
  KongfuSoulManager::Instance().Init();
}

void ClearKongfuSoulState() {
  KongfuSoulManager::Instance().ClearRoleState();
}

void RegisterScriptureMessages(Net::MessageRegistry& registry) {
  scripture::msg::Register(registry);
}

void RegisterScriptureViews(ui::ViewRegistry& registry) {
  registry.AddView<ScripturePanel>();
}

// The scriptures' three shares of the role's totals.
void InstallScriptures() {
  // Each share is registered under its own source key and answers for a single property type per
  // call.
  hub::PropSources::Register(hub::PropSource::ScriptureCanJuan, [](int propType) {
    return ScriptureMgr::Instance().GetCanJuanProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::ScriptureSuit, [](int propType) {
    return ScriptureMgr::Instance().GetSuitProp(propType);
  });
  hub::PropSources::Register(hub::PropSource::ScriptureActiveWuxue, [](int propType) {
    return ScriptureMgr::Instance().GetActiveWuxueProp(propType);
  });
}

void ScriptureMgrInit() {
  ScriptureMgr::Instance().Init();
}

void ClearScriptureState() {
  ScriptureMgr::Instance().ClearRoleState();
}

}  // namespace skills
