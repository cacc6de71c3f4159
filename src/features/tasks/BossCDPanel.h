#pragma once
// BossCDPanel: opens when the player tries to fight a boss whose kill cool-down still runs. It
// speaks the seconds left when it opened (it does not count down) and the gold it costs to fight
// at once; a double tap buys the cool-down off, a swipe up leaves. It serves the task bosses
// (TaskBossMgr, in this feature) and the world bosses (asked through hub::Challenges(), whose
// answer is BossEvent.OnKillTime). Opened as a top-level panel with a BossCDParam.
//
// A double tap with too little gold, or for a cool-down already bought off, is told and the
// panel closes when that line ends. Otherwise the purchase is asked and the panel waits for the
// answer (silent, ignoring gestures); the answer is told and the panel closes when it ends. A
// purchase the owning model does not send is told: when the cool-down ran out meanwhile as
// nothing left to buy off (and the panel closes), else as a failed purchase ahead of the offer
// again. An answer with an unknown result is told as a failed purchase and the panel closes.
// Every close that waits for a line goes on when the line is refused or empty.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>

#include "hub/BossCDParam.h"
#include "shell/SpokenPanel.h"

class BossCDPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BossCDPanel";

  static constexpr int TTS_MENU = 5431;
  static constexpr int TTS_NOT_GLOD = 5433;
  static constexpr int TTS_NOT_IN_SPOT = 5426;
  static constexpr int TTS_ALREADY_DEAL = 5428;
  static constexpr int TTS_KILL_TIME = 5432;
  static constexpr int TTS_KILL_OK = 5434;
  static constexpr int TTS_BOSS_OVER = 5440;
  static constexpr int TTS_NOT_TIME = 5442;
  static constexpr int TTS_KILL_FAILED = 5443;

  // The world boss's purchase results (boss.msg.SBossKillCDTime).
  static constexpr int kBossSuccess = 0;
  static constexpr int kBossAlreadyDead = 1;
  static constexpr int kBossAlreadyFinished = 2;
  static constexpr int kBossTimeIsUp = 3;

  enum class Menu { Menu = 0, KillCding = 1, NotGlod = 2, NotTime = 3 };

  Menu State() const { return mMenu; }
  const BossCDParam& Param() const { return mBossCdParam; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu == Menu::Menu; }

 private:
  // A swipe down closes nothing here: the panel goes only back up.
  void OnSwipeDown() override {}
  void OnStepBack() override;
  void OnDoubleTap();
  void OnKillTime(int bossCfgId, int result);
  void OnTaskBossKillTime(int bossCfgId, int result);

  // The boss's killCDCost, or -1 without a row (logged).
  int price() const;
  // The owning model's stored end of the cool-down.
  double cdTime() const;
  // Asks the owning model for the purchase; false when it sent nothing.
  bool askKill() const;
  // The offer in state Menu, after `before`.
  void tips(const std::string& before = {});
  // Speaks `text` and hides the panel when the speech ends (or is refused).
  void sayAndHide(const std::string& text);

  BossCDParam mBossCdParam;
  Menu mMenu = Menu::Menu;
};
