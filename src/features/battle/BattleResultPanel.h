#pragma once
// BattleResultPanel: the panel that closes every battle. The result action shows it with the
// battle's msg::SBattleResult as its parameter (by value, or as a shared pointer to it).
//
// For a fighter of the battle it shows the outcome (m_result with m_win or m_lose) and the
// reward as text (txt_info), switches off the field's music and ambience, plays the battle's
// win or lose sound once and speaks the outcome with what changed for the player (siege
// points, recommended combat power, guide texts, cannibal contest, arena rank experience and
// tier, the reward, arena rewards left, contest progress, the advice announcement). The
// outcome is the fighter's side against winnerSide; a doomed battle (cfg::Consts
// BATTLE_CFG_ID_MAFOO, _ROBOT, _VILLAGE_HEAD, _ACES) is always lost, never recommends a combat
// power and never offers advice.
//
// What follows the speech:
// - won: once both the sound and the speech have ended the panel hides, 0.5 s after the speech
//   when the reward is not empty or the battle is in the bloody arena;
// - doomed, or lost without advice: it hides once both have ended;
// - lost with advice (the cfg.LoseBattleCfg row of the battle has a non-blank text): the
//   advice grid opens (stage Result), speaks the selected entry, and hides after
//   BATTLE_RESULT_AUTO_CLOSE_TIME real-time seconds without a selection; a swipe up hides, a
//   swipe down closes every panel. The advice announcement (text 1432) is shown and spoken
//   only when the list has entries, so a row whose texts are all blank ends like no advice.
// A refused or empty speech counts as ended at once, so the panel never stays in Menu.
//
// A watcher (no fighter of the player's) hears who won (the winning side's fighters on living
// seats, 1 to 4) and leaves with a swipe down. Without a parameter the panel hides at once (a
// watched battle the player leaves). Swipes that last longer than TOUCH_MIN_TIME ms are
// ignored; the fighter cannot cut the result short.
//
// Hiding: the joined lists are left, the result sound still held is released, the siege cases
// are settled (died: the role stays held and 9588 is spoken; surrendered team in a running
// contest: the siege panel opens with 3; otherwise the role's control comes back), the dream
// mode's events are raised (hub DreamEvent) and the role's current map is entered through
// Utils::StartConroutine, so the player is back on the map with its sounds.
//
// The role's control is taken and given back with hub::Role().EnableRoleController directly
// (not the base's hold): after a death in the siege battleground it stays held past the hide.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "features/battle/BattleMsg.h"
#include "shell/SpokenPanel.h"

namespace battle {

class BattleResultPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BattleResultPanel";

  static constexpr int TTS_MENU_LEVEL = 1;
  static constexpr int TTS_WIN = 1409;
  static constexpr int TTS_LOSE = 1410;
  static constexpr int TTS_FORCE_CLOSE_WIN = 1461;
  static constexpr int TTS_FORCE_CLOSE_LOSE = 1462;
  static constexpr int TTS_GUIDE_DROP = 1426;
  static constexpr int TTS_GUIDE_FINISHED = 1427;
  static constexpr int TTS_LOSE_MENU = 1432;
  static constexpr int TTS_RECOMMEND_COMBAT = 1451;
  static constexpr int TTS_CONTEST_WIN = 1452;
  static constexpr int TTS_CONTEST_JOIN = 1453;
  static constexpr int TTS_BLOODY_LEFT_REWARD_TIMES = 4842;
  static constexpr int TTS_BLOODY_RANKEXP_INCREASE = 4877;
  static constexpr int TTS_BLOODY_RANKEXP_DECREASE = 4878;
  static constexpr int TTS_BLOODY_CURRANK_INCREASE = 4879;
  static constexpr int TTS_BLOODY_CURRANK_DECREASE = 4880;
  static constexpr int TTS_GUARD_END = 9008;
  static constexpr int TTS_GUARD_WIN = 9009;
  static constexpr int TTS_DOWN_RETURN = 9010;
  static constexpr int TTS_DEATH = 9588;
  static constexpr int TTS_ADD_ATTACKPOINT = 9618;
  static constexpr int TTS_REDUCE_ATTACKPOINT = 9619;
  // The siege battleground panel's parameter after a battle of a surrendered team.
  static constexpr int ATTACK_PANEL_AFTER_BATTLE = 3;
  // The delay of the hide after a won battle with a reward or in the arena.
  static constexpr float DELAY_HIDE_SECONDS = 0.5f;

  enum class Menu { Menu = 0, Result = 1 };

  // The battle is one the player is meant to lose.
  static bool isDoomToLoseBattle(int battleCfgId);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  bool Win() const { return mWin; }
  bool TTSFinished() const { return mTTSFinished; }
  bool AudioFinished() const { return mAudioFinished; }
  const std::vector<std::string>& LoseList() const { return mBattleLoseList; }
  int LoseIndex() const { return mLoseBattleIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void Tick() override;
  // The advice menu repeats its entry; the result itself is said once.
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu == Menu::Result; }

 private:
  void OnTouchSelect(int inc);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void tips();
  // The fighter's result speech, and what follows it.
  void tipsFighter();
  std::string FighterText() const;
  std::string WatcherText();
  void OnResultSpoken();
  void openAdvice();
  void fillBattleResult();
  void initBattleLose();
  void fillBattleLose();
  // Speaks the selected advice entry.
  void tipsAdvice();
  void checkHide();
  engine::Routine playAudio();
  engine::Routine delayHide();
  bool DoomedBattle() const;
  bool LoseHasAdvice() const;

  msg::SBattleResult msg;
  bool mHasResult = false;
  bool mHasFighter = false;
  bool mWin = false;
  Menu mMenu = Menu::Menu;
  int mLoseBattleIndex = 0;
  float mTime = 0;
  std::vector<std::string> mBattleLoseList;
  std::vector<std::string> mBattleLoseListTTS;
  bool mTTSFinished = false;
  bool mAudioFinished = false;
  // The half-second delayed hide is running: nothing else hides the panel before it ends.
  bool mDelaying = false;
  AudioPtr mResultAudio;

  engine::SceneObject* m_result = nullptr;
  engine::SceneObject* m_win = nullptr;
  engine::SceneObject* m_lose = nullptr;
  engine::SceneObject* txt_info = nullptr;
};

}  // namespace battle
