#pragma once
// The module rows that the family fuzz targets (fuzz_skills, fuzz_faction) feed through
// FamilyFeed, and that the features' seed tests play: their families and their managers' life
// cycle, as the module table (src/client/Modules.cpp) runs them.

#include "features/faction/FactionModule.h"
#include "features/skills/SkillsModule.h"
#include "fuzz/FamilyFeed.h"

namespace familyfeed {

// Combat skills, living skills, kongfu souls and scriptures.
inline Rows SkillRows() {
  return {
      .families = {&skills::RegisterSkillMessages, &skills::RegisterLivingMessages,
                   &skills::RegisterKongfuSoulMessages, &skills::RegisterScriptureMessages},
      .installs = {&skills::InstallSkills, &skills::InstallKongfuSouls, &skills::InstallScriptures},
      .inits = {&skills::SkillMgrInit, &skills::LivingMgrInit, &skills::KongfuSoulManagerInit,
                &skills::ScriptureMgrInit},
      .clears = {&skills::ClearSkillState, &skills::ClearLivingState, &skills::ClearKongfuSoulState,
                 &skills::ClearScriptureState}};
}

// The faction and the station's activities.
inline Rows FactionRows() {
  return {
      .families = {&faction::RegisterFactionMessages, &faction::RegisterFactionActivityMessages},
      .installs = {&faction::InstallFaction},
      .inits = {&faction::FactionManagerInit, &faction::FactionActivityManagerInit},
      .clears = {&faction::ClearFactionState, &faction::ClearFactionActivityState}};
}

}  // namespace familyfeed
