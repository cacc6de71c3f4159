#include "features/skills/SkillsModule.h"

#include "features/skills/SkillsProvider.h"
#include "ui/ViewRegistry.h"

namespace skills {

void RegisterSkillMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterSkillViews(ui::ViewRegistry& /*registry*/) {}

void InstallSkills() {
  SkillsProvider::Install();
}

void SkillMgrInit() {}

void ClearSkillState() {}

void RegisterLivingMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterLivingViews(ui::ViewRegistry& /*registry*/) {}

void LivingMgrInit() {}

void ClearLivingState() {}

void RegisterKongfuSoulMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterKongfuSoulViews(ui::ViewRegistry& /*registry*/) {}

void KongfuSoulManagerInit() {}

void ClearKongfuSoulState() {}

void RegisterScriptureMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterScriptureViews(ui::ViewRegistry& /*registry*/) {}

void ScriptureMgrInit() {}

void ClearScriptureState() {}

}  // namespace skills
