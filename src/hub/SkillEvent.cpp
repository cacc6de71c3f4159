/*
 * Defines the battle-audio event and the application-level reset entry through which its listeners
 * are dropped.
 */
#include "hub/SkillEvent.h"

engine::Event<bool> SkillEvent::OnOpenBattleAudio{"SkillEvent.OnOpenBattleAudio"};

void SkillEvent::Reset() {
  OnOpenBattleAudio.Clear();
}

const engine::Resets::Entry kSkillEventResetEntry{"SkillEvent", engine::Resets::kApp,
                                                  &SkillEvent::Reset};
