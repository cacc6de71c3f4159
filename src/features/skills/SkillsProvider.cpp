#include "features/skills/SkillsProvider.h"

#include <memory>

namespace skills {

void SkillsProvider::Install() {
  hub::Hub::Install<hub::ISkills>(std::make_shared<SkillsProvider>(), hub::ISkills::kAnsweredBy);
}

}  // namespace skills
