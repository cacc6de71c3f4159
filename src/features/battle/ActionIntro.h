#pragma once
// The actions that open a battle and each round: ActionStartBattle announces who fights whom
// and sends CIntroFinished, ActionStartOpening plays the monsters' opening cries and sends
// COpeningFinished, ActionRound announces the round (and, in the tutorial battle, teaches
// between rounds). None reads its message.
//
// Main thread only.

#include "features/battle/Action.h"

namespace battle {

class ActionStartBattle : public Oskaro::Action {
 public:
  static constexpr int TTS_BATTLE_SELF = 1402;
  static constexpr int TTS_BATTLE_ENEMY = 1403;
  static constexpr int TTS_AUTO_TIP = 1413;
  static constexpr int TTS_NOT_AUTO_TIP = 1414;
  static constexpr int TTS_GUIDE_ENTER = 1415;
  static constexpr int TTS_GUIDE_HEART_BEAT = 1416;
  static constexpr int TTS_FIRST_SELF = 1456;
  static constexpr int TTS_FIRST_ENEMY = 1457;
  static constexpr int TTS_START_GUARD_BATTLE = 9012;
  static constexpr int TTS_RED = 9013;
  static constexpr int TTS_BLUE = 9014;

  using Oskaro::Action::Action;
  void Play() override;

 private:
  engine::Routine play();
};

class ActionStartOpening : public Oskaro::Action {
 public:
  static constexpr int TTS_BATTLE_START = 1401;

  using Oskaro::Action::Action;
  void Play() override;

 private:
  engine::Routine wait();
};

class ActionRound : public Oskaro::Action {
 public:
  static constexpr int TTS_ROUND = 1405;
  static constexpr int TTS_GUIDE_HEART_BEAT_SPEED_UP = 1421;
  static constexpr int TTS_GUIDE_HOW_WIN = 1425;
  static constexpr int TTS_GUIDE_AUTO = 1430;

  using Oskaro::Action::Action;
  void Play() override;

 private:
  engine::Routine play();
};

}  // namespace battle
