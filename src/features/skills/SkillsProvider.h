#pragma once
// SkillsProvider: the skills' answers in the hub (hub::ISkills). Each manager of the folder
// answers its own questions: combat skills and living skills here, kongfu souls and
// scriptures in SkillsProviderSouls.cpp.

#include "hub/ISkills.h"

namespace skills {

class SkillsProvider : public hub::ISkills {
 public:
  // Installs it as the hub's skills, by the SkillMgr row.
  static void Install();
};

}  // namespace skills
