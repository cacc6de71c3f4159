#pragma once
// The actions that close a stretch of battle: ActionBalance applies a round's balance and
// acknowledges the played round (CPlayFinished), ActionResult says why the battle ended and
// hands over to the result panel, ActionBloodyReward speaks the arena opponent and reward and
// sends CBloodyRewardTipsFinished.
//
// Main thread only.

#include <memory>
#include <string>

#include "features/battle/Action.h"
#include "features/battle/BattleMsg.h"
#include "net/BloodyMsg.h"

namespace battle {

class BalanceWorkflow;

class ActionBalance : public Oskaro::Action {
 public:
  using Oskaro::Action::Action;
  void Init(std::shared_ptr<BalanceWorkflow> balanceWorkflow) {
    mBalanceWorkflow = std::move(balanceWorkflow);
  }
  void Play() override;

  std::shared_ptr<BalanceWorkflow> mBalanceWorkflow;
};

class ActionResult : public Oskaro::Action {
 public:
  static constexpr int TTS_REACHED_MAX_ROUND_AND_WIN = 1445;
  static constexpr int TTS_REACHED_MAX_ROUND_AND_LOSE = 1446;
  static constexpr int TTS_SURRENDER_SELF = 1448;
  static constexpr int TTS_SURRENDER_OTHER = 1449;
  static constexpr int TTS_SURRENDER_ALL_BUT_WIN = 1450;
  static constexpr int TTS_GRAB_TIME_IS_UP = 1454;

  using Oskaro::Action::Action;
  void Init(const msg::SBattleResult& m) { msg = m; }
  void Play() override;
  // Hides the battle panel and shows the result panel without a result (a watcher leaving).
  void backGuard();

  msg::SBattleResult msg;

 private:
  engine::Routine play();
};

class ActionBloodyReward : public Oskaro::Action {
 public:
  static constexpr int TTS_REWARD_TIPS = 4835;
  static constexpr int TTS_OPPONENT = 4839;
  static constexpr int TTS_RANK = 4840;
  static constexpr int TTS_COMBAT = 4841;

  using Oskaro::Action::Action;
  void Init(const bloody::msg::SBloodyDropInfo& m) { msg = m; }
  void Play() override;

  bloody::msg::SBloodyDropInfo msg;

 private:
  engine::Routine speak(std::string text);
};

}  // namespace battle
