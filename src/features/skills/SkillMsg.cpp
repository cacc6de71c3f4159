/*
 * Passes the message classes of both directions to the registry in one call, so a new class must
 * be listed here too.
 */
#include "features/skills/SkillMsg.h"

#include "net/MessageRegistry.h"

namespace skill::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SSkills, CLearnSkill, SLearnSkill, SUpdateSkill, CUpdateStudyingSkill,
                  CStudySkill, SStudySkill, CUseCanJuan, SUseCanJuan, CEquipSkill, SEquipSkill,
                  SForgetSkill, CUnlockSkill, SUnlockSkill>();
}

}  // namespace skill::msg
