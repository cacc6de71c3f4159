#include "features/skills/SkillsModule.h"

#include "features/skills/LivingMgr.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/SkillMgr.h"
#include "features/skills/SkillMsg.h"
#include "features/skills/SkillsProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace skills {

void RegisterSkillMessages(Net::MessageRegistry& registry) {
  skill::msg::Register(registry);
}

void RegisterSkillViews(ui::ViewRegistry& /*registry*/) {}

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

void RegisterLivingViews(ui::ViewRegistry& /*registry*/) {}

void LivingMgrInit() {
  LivingMgr::Instance().Init();
}

void ClearLivingState() {
  LivingMgr::Instance().ClearRoleState();
}

void RegisterKongfuSoulMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterKongfuSoulViews(ui::ViewRegistry& /*registry*/) {}

void KongfuSoulManagerInit() {}

void ClearKongfuSoulState() {}

void RegisterScriptureMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterScriptureViews(ui::ViewRegistry& /*registry*/) {}

void ScriptureMgrInit() {}

void ClearScriptureState() {}

}  // namespace skills
