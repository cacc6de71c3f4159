#pragma once
// ActionTrick stages one trick (or hit back) as sound from its workflow: a watcher hears who
// casts at whom, the player's own cast is followed by a pause, and the trick's phases play as a
// serial of ActionTrickPhase, phases of the same order together. A phase plays its sounds at
// the caster, its trail, the targets or the field's centres, moves the caster or its trail,
// and the result phase applies the trick's effects.
//
// Main thread only.

#include <memory>
#include <vector>

#include "audio/Audio.h"
#include "features/battle/Action.h"

namespace cfg {
struct TrickPhaseCfg;
}

namespace battle {

class TrickWorkflow;

class ActionTrick : public Oskaro::Action {
 public:
  static constexpr int TTS_TARGET_ALL = 9022;
  static constexpr int TTS_TARGET_ONE = 9023;

  using Oskaro::Action::Action;
  void Init(std::shared_ptr<TrickWorkflow> trickWorkflow, bool isEnemy, bool skip) {
    mTrickWorkflow = std::move(trickWorkflow);
    mIsEnemy = isEnemy;
    mSkip = skip;
  }
  void Play() override;

  std::shared_ptr<TrickWorkflow> mTrickWorkflow;
  bool mIsEnemy = false;
  bool mSkip = false;
};

class ActionTrickPhase : public Oskaro::Action {
 public:
  static constexpr int TTS_HIT_GUIDE = 1429;

  using Oskaro::Action::Action;
  // False (logged) when the phase row is missing.
  bool Init(std::shared_ptr<TrickWorkflow> trickWorkflow, int trickPhaseCfgId, bool isEnemy);
  void Play() override;

  std::shared_ptr<TrickWorkflow> mTrickWorkflow;
  const cfg::TrickPhaseCfg* mTrickPhaseCfg = nullptr;
  std::vector<AudioPtr> mListAudio;
  bool mPhasePlaying = false;
  bool mIsEnemy = false;
};

}  // namespace battle
