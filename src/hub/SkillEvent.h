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
  static engine::Event<bool> OnOpenBattleAudio;

  static void Reset();
};
