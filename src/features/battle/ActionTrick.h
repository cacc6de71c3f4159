#pragma once
// ActionTrick stages one trick (or hit back) as sound from its workflow: a watcher hears who
// casts at whom, the player's own cast is followed by a pause, and the trick's phases play as a
// serial of ActionTrickPhase, phases of the same order together. A phase plays its sounds at
// the caster, its trail, the targets or the field's centres, moves the caster or its trail,
// and the result phase applies the trick's effects.
//
// The trick holds the event serial until its phase serial has finished. A phase lasts as long
// as the longer of its minimum length and its own playing; its sounds ring on into the next
// phase and are released as they end (in a routine of the controller, not of the phase, which
// is gone by then). Clearing the controller releases every sound a phase still holds.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "config/BattleTables.h"
#include "engine/Routine.h"
#include "features/battle/Action.h"

namespace battle {

class TrickWorkflow;

class ActionTrick : public Oskaro::Action {
 public:
  static constexpr int TTS_TARGET_ALL = 9022;  // the caster's name
  static constexpr int TTS_TARGET_ONE = 9023;  // the caster's name, the target's name

  using Oskaro::Action::Action;
  void Init(std::shared_ptr<TrickWorkflow> trickWorkflow, bool isEnemy, bool skip) {
    mTrickWorkflow = std::move(trickWorkflow);
    mIsEnemy = isEnemy;
    mSkip = skip;
  }
  void Play() override;

  // The watcher's call of the targets: "" for a trick without targets.
  static std::string TargetText(const TrickWorkflow& workflow);

  std::shared_ptr<TrickWorkflow> mTrickWorkflow;
  bool mIsEnemy = false;
  bool mSkip = false;

 private:
  engine::Routine play();
  void BuildPhases();
};

class ActionTrickPhase : public Oskaro::Action {
 public:
  static constexpr int TTS_HIT_GUIDE = 1429;

  using Oskaro::Action::Action;
  ~ActionTrickPhase() override;
  // False (logged) when the phase row is missing; such a phase ends as soon as it plays.
  bool Init(std::shared_ptr<TrickWorkflow> trickWorkflow, int trickPhaseCfgId, bool isEnemy);
  void Play() override;
  // Releases the sounds the phase still holds (the controller's Clear, or a removal while it
  // plays); a finished phase has handed its sounds on and holds none.
  void Clear() override;

  // The mask entry the caster's worn mask selects, or null.
  const cfg::MaskAudio* MaskEntry() const;
  // The phase's sound for this caster; below 1 plays nothing.
  int AudioId() const;
  // The hit guide of the tutorial battle's round 2 holds for this phase.
  bool HitGuide() const;
  // The minimum length in milliseconds.
  std::int64_t MinLength() const;

  std::shared_ptr<TrickWorkflow> mTrickWorkflow;
  std::optional<cfg::TrickPhaseCfg> mTrickPhaseCfg;
  std::vector<AudioPtr> mListAudio;
  bool mPhasePlaying = false;
  bool mIsEnemy = false;

 private:
  engine::Routine wait(double time);
  engine::Routine play();
  engine::Routine move();
  void PlaySounds();
  bool CasterIsPlayer() const;

  // The row each sound of mListAudio was created for: a sound that has since been released
  // and handed out again by the audio controller is no longer the phase's to release.
  std::vector<const cfg::AudioCfg*> mAudioRows;
};

}  // namespace battle
