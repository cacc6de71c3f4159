#pragma once
// SkillEvent: the combat skills' event that another feature hears: the server answered the
// battle-audio setting (battle.msg.SSetBattleSkipSkill) with the new skip-skill flag. The
// settings panel joins it while it shows; the skill manager raises it. The skill panel's own
// lists sit beside the skill manager (skills::SkillEvent, which extends this one).
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class SkillEvent {
 public:
  static inline engine::Event<bool> OnOpenBattleAudio{"SkillEvent.OnOpenBattleAudio"};

  static void Reset() { OnOpenBattleAudio.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kSkillEventResetEntry{"SkillEvent", engine::Resets::kApp,
                                                         &SkillEvent::Reset};
