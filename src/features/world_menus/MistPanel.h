// MistPanel: the base screen that lies under every menu while the client runs (layer 450), and
// the mist that covers the 3D scene.
//
// It is the door to the world's menus: a long tap opens the menu of the role's map type (the
// main menu on a normal map, the team panel there for a team member, the instance-map menu on
// the instance maps, each venue's own panel elsewhere, a service map's own panel on the market,
// tavern, upgrade and forge maps, whose panel leads back to the world; the main menu on every
// other map), and a two-finger double tap opens the shortcut hub on a normal map. A one-finger
// swipe that nothing else listens to (no panel is open) is answered with the map's hint, a
// double tap that nothing else does (no character or spot in reach either) with a word that
// nothing here answers it, then the hint; while a battle is being entered (its panel not up yet)
// such a gesture is told that the role is in battle. Every
// gesture passes one gate first (canShow): the role can be moved, no plot plays, no pop-up that
// takes the keys waits (unless a guide runs), no battle runs, the map is ready and the connection
// is online. A spoken notice of the queue (a server's line, a map's name) holds no gesture: the
// gesture acts as it would without it, and its answer cuts the notice. The long
// tap does not wait for the pop-ups still to come (the login's welcome, broadcast and notices):
// its menu opens once the pop-up showing now is done, before the next one; the rest wait until
// the player is back from the menu (ViewQueue::HoldForPlayer) and are said then; nothing is
// cut. Panels are opened by class name through the view registry, so one that no subsystem has
// built yet answers "not available" in speech.
//
// Besides that it speaks an idle hint after OPERATION_TIPS_INTERVAL ms without a touch, the
// banquet map's repeating quiz and fight hints (3 x and 4 x SYNTHESIS_DELAY_TIME_VERY_LONG after
// the last one), the quiz opening and the fight-stage announcements, plays the ridden mount's
// waiting sound, reopens the panel of the activity whose battle has just ended (once the
// pop-up queue is empty), and tidies the map-bound panels after a map has been entered (on the
// faction fight's battle map it queues the fight's pop-up, FactionFightViewContext).
//
// The mist follows the global mist value (hub::Startup()): the map and battle cameras are on
// while it is not fully opaque. A hidden code of one-finger swipes (up 1, right 2, down 3,
// left 4; cfg::Consts MIST_PASSWORD) switches it between opaque and transparent, and says which
// (the swipe that completes it is answered by that alone); an empty code never matches. While
// the mist is fully transparent a two-finger long tap opens the GM console; otherwise, when
// nothing else takes it, it is answered with the map's hint, or, for an account the console
// opens for, with a word that the mist is to be cleared first.
//
// What it asks of other subsystems goes through the hub (the world's map type and readiness,
// the battle, the guide, the team, the faction and its fight, the mounts, the activities); what
// happened there comes as the hub's events (MapEvent, BattleEvent, FactionFightEvents,
// FactionActivityEvents) and the login road's OnlineEvent.
//
// While the mist is fully opaque, markers on it show where a finger moves, where a double tap
// was confirmed, the cells of the shown gesture grid, the bars of the shown bar list and the
// single buttons; while it is not, a status line shows the user, role, map and position.
//
// The login-finished event and OnChangeMist stay joined while the screen is hidden; everything
// else is joined on show and left on hide. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class MistPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MistPanel";

  static constexpr int TTS_KEEP_QUIET = 8303;
  static constexpr int TTS_OPERATION_TIPS_WITH_MAIN = 65;
  static constexpr int TTS_OPERATION_TIPS_WITHOUT_MAIN = 74;
  static constexpr int TTS_TEAM_MEMBER_OPERATION_TIPS = 66;
  static constexpr int TTS_INS_OPERATION_TIPS = 75;
  static constexpr int TTS_TEAM_MEMBER_INS_OPERATION_TIPS = 76;
  static constexpr int TTS_TIP_PLEASE_QUIT_TEAM = 3308;
  static constexpr int TTS_TIP_FACTION_ANSWER = 3309;
  static constexpr int TTS_START = 3311;
  static constexpr int TTS_IN_PROGRESS = 3313;
  static constexpr int TTS_TIP_PREPARE = 3701;
  static constexpr int TTS_TIP_WAIT = 3702;
  static constexpr int TTS_BANGHUILIANSAI = 3388;
  static constexpr int TTS_LUNKONG = 3389;
  static constexpr int TTS_KAISHI = 3390;
  // Said, before the map's hint, to a double tap that finds nothing in reach.
  static constexpr const char* kNothingInReach = "附近没有可以互动的对象";
  // Said by the code as it clears the mist and as it brings it back.
  static constexpr const char* kMistCleared = "迷雾已散去";
  static constexpr const char* kMistBack = "迷雾已恢复";
  // Said to the two-finger long tap of an account the console opens for, while the mist is on.
  static constexpr const char* kConsoleWantsClearMist = "请先用暗码驱散迷雾，再打开GM控制台";
  // The shortcuts refused on a feature's map (a venue, a home's room, an instance).
  static constexpr const char* kNoShortcutsHere = "这里不能打开快捷菜单";
  static constexpr int TTS_SHORTCUTS = 4501;
  // Said to a gesture that nothing hears while a battle is being entered (its panel not up yet).
  static constexpr int TTS_IN_BATTLE = 3667;
  static constexpr int TTS_NOT_WHILE_TEAMED = 5801;

  // Function code (cfg.Function) of the main menu.
  static constexpr int FN_MAIN = 1;
  // battle::msg::BattleType values whose end reopens a panel.
  enum BattleType {
    DataPK = 1,
    Contest = 4,
    Recall = 7,
    Bloody = 9,
    Tower = 16,
    BuddyTower = 19,
    NewTower = 21,
  };
  static constexpr const char* kNewMistTexture = "newmist";

  // Raised by the GM console's "checkshow": the base screen shows its gate's verdict.
  static engine::Event<> OnCheckShow;
  // The mist texture the player chose (true: the new mist).
  static engine::Event<bool> OnChangeMist;
  // Back to no listeners (tests).
  static void Reset();

  // The map types of the map manager's tests.
  static bool IsNormalMap(int type);
  static bool IsInsMap(int type);
  static bool HasInsMainPanelMap(int type);

  // What of the pop-up queue closes the gate: any pop-up showing or to come, a spoken notice too
  // (for the lines the base screen says unasked, which must not cut it); a pop-up that takes the
  // keys showing now (a player's gesture, shell/Turn: a spoken notice or one still to come lets
  // it through, and its answer cuts the notice); none (and a role held by the pop-up showing
  // counts as free).
  enum class PopUps { Any, Keys, Ignored };
  // Whether a gesture may open a menu now; with `alert` the verdict is shown in an alert.
  bool canShow(bool alert, PopUps popUps = PopUps::Keys) const;
  // The gate is closed by the pop-up queue alone: a pop-up that takes the keys shows, and
  // nothing else keeps a menu back.
  bool onlyPopUpsHold() const;
  // The long tap's menu of the role's map type.
  void openLongTapMenu();
  // Opens the long tap's menu once the pop-up showing now is done; the queue keeps the rest
  // back until the player is back from the menu.
  engine::Routine longTapMenuAfterPopUp();
  // A menu opened while spoken notices of the queue show or wait: those still to come wait
  // until the player is back from the menu (ViewQueue::HoldForPlayer), instead of being lost
  // when it closes; the alerts waiting in the turn's queue are said in their turn.
  void holdNoticesForPlayer();

  // --- Read-outs (tests) ---------------------------------------------------------------------
  float Alpha() const { return mAlpha; }
  const std::string& Password() const { return mPassword; }
  bool IsLoginin() const { return isLoginin; }
  float CycleTipsTime() const { return mCycleTipsTime; }
  bool BroadBattleJustFinished() const { return mBroadBattleJustFinished; }
  // The marker placed on a shown single button, or null.
  engine::SceneObject* SingleButtonMarker(engine::SceneObject* button) const;
  // The grid-cell markers of a r x c grid: placeTouchMenuEffect.
  void placeTouchMenuEffect(int row, int col);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void Tick() override;
  // The base screen has no tip of its own to repeat: its hints run on their own clocks.
  int TipDelayMs() const override { return 0; }

 private:
  void JoinWhileHidden();
  void LeaveWhileHidden();

  void OnLongTap();
  void OnDoubleTap2Fingers();
  void OnLongTap2Fingers(const engine::Gesture& g);
  void OnSwipeEnd(const engine::Gesture& g);
  // The digits entered so far are the whole code.
  bool CodeEntered() const;
  bool HeardHereOnly(const engine::Gesture& g);
  // A gesture that nothing else hears while a battle is entered and its panel is not up yet is
  // answered that the role is in battle (true then).
  bool AnswerInBattle(const engine::Gesture& g);
  // The hint of the role's map, or the plain one where the map has none.
  static std::string HereHint();
  void AnswerUnheardSwipe(const engine::Gesture& g);
  void AnswerUnheardDoubleTap(const engine::Gesture& g);
  // The hint of the role's map: what a long tap opens there (0: the map has none).
  static int OperationTip();
  void OnSwipe(const engine::Gesture& g);
  void OnTouchUp();
  void OnDoubleTaped();
  void OnTouchMenuShow(int row, int col, int count, int level);
  void OnTouchListShow(int count);
  void OnSingleButtonShow(engine::SceneObject* button);
  void OnSingleButtonHide(engine::SceneObject* button);
  void OnRemind(int type);
  void fillInfo();
  void HideMarkers();
  void placeMenu();
  void placeBar();
  engine::Routine hideTouch();
  engine::Routine hideDoubleTap();
  // The UI root's active height and the matching width, in UI units.
  static void UiSize(float& w, float& h);
  void OnBroadBattleFinished();
  void broadBattleFinished();
  void OnFightStageChange(int stage);
  void OnOpenQuestion();
  void OnEnterMapFinished(int mapId);
  void onChangeMist(bool wantnew);

  // The per-frame steps.
  void TickPassword();
  void TickIdleHint(float idle, bool& skipRest);
  void TickBanquetHints();
  void TickMountSound(float idle);

  void updateAlpha();
  void SetMainAlpha(float alpha);
  // Speaks a banquet-map line; the banquet clock counts from its estimated end.
  void SayBanquet(const std::string& text);
  engine::Routine ReceiveAudioPlay(int audioId);

  static bool Shown(const char* name);
  static void Open(const char* name, const std::any& param = {});
  static void HideIfShown(const char* name);
  static float Now();
  bool QuizPanelShown() const;

  engine::SceneObject* m_main = nullptr;
  engine::SceneObject* m_background = nullptr;
  std::vector<engine::SceneObject*> m_bars;
  engine::SceneObject* m_barsObj = nullptr;
  std::vector<engine::SceneObject*> m_menus;
  engine::SceneObject* m_menusObj = nullptr;
  engine::SceneObject* m_touch = nullptr;
  engine::SceneObject* m_doubletap = nullptr;
  engine::SceneObject* m_singlebutton1 = nullptr;
  engine::SceneObject* m_singlebutton2 = nullptr;
  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  std::vector<float> mListMenuLevelScale;
  std::map<engine::SceneObject*, engine::SceneObject*> mDicGo2SingleButton;
  float mDoubleTapX = 0;
  float mDoubleTapY = 0;

  float mAlpha = 1;
  std::string mPassword;
  bool isStart = false;
  float mStartTime = 0;
  float mOneStep = 1;
  // Far in the past before the first double tap: no cue is near it.
  float mDoubleTapTime = -std::numeric_limits<float>::max();
  bool isLoginin = false;
  float mCycleTipsTime = std::numeric_limits<float>::max();
  bool mBroadBattleJustFinished = false;
  // -1: no two-finger long tap yet (frame 0 is a real frame).
  long long mLongTap2FingersFrameCount = -1;

  std::function<void()> mLeaveHidden;
};
