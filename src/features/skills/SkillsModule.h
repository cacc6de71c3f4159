#pragma once
// The rows of the module table for the role's skills: combat skills (SkillMgr), living skills
// (LivingMgr), kongfu souls (KongfuSoulManager) and martial scriptures (ScriptureMgr). Each row
// registers its family and panels, starts its manager's handlers and clears the state of the
// role that just left; the combat-skill row also puts the skills' answers into the hub.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace skills {

// Combat skills: skill.msg, the skill panel, the skills' provider in the hub.
void RegisterSkillMessages(Net::MessageRegistry& registry);
void RegisterSkillViews(ui::ViewRegistry& registry);
void InstallSkills();
void SkillMgrInit();
void ClearSkillState();

// Living skills: living.msg and the living-skill panel.
void RegisterLivingMessages(Net::MessageRegistry& registry);
void RegisterLivingViews(ui::ViewRegistry& registry);
void LivingMgrInit();
void ClearLivingState();

// Kongfu souls: kongfusoul.msg, the kongfu soul panel, the worn souls' bonus sources.
void RegisterKongfuSoulMessages(Net::MessageRegistry& registry);
void RegisterKongfuSoulViews(ui::ViewRegistry& registry);
void InstallKongfuSouls();
void KongfuSoulManagerInit();
void ClearKongfuSoulState();

// Martial scriptures: scripture.msg, the scripture panels, the scriptures' bonus sources.
void RegisterScriptureMessages(Net::MessageRegistry& registry);
void RegisterScriptureViews(ui::ViewRegistry& registry);
void InstallScriptures();
void ScriptureMgrInit();
void ClearScriptureState();

}  // namespace skills
