#pragma once
// BattlePanel: the panel through which the player takes part in a battle. BattleMgr shows it
// when the battle scene is built; the result action hides it.
//
// A fighting player gets, at each choosing turn, a spoken gesture menu of the own fighter's
// tricks followed by a look-up entry and, where the battle allows it and the player is not a
// team member, a surrender entry. A double tap on a trick opens the target choice over the
// living enemy seats (or, for a trick that hits every enemy, shows the arrows of those seats),
// a double tap there casts (BattleMgr::CastTrick), directly or through the shouted gain
// measurement when the battle offers it. A long tap switches automatic fighting, at most once
// per touch. Every tap, double tap and swipe of a fighter tells the server the player is back
// (BattleMgr::ResetBattleAFK, which sends only while the player is marked away).
//
// Every key answers (a guide speech aside): a swipe up at the trick menu, a swipe down (no battle
// panel closes), a two-finger double tap (no shortcuts here), a long tap while choosing (no
// switch of the fighting mode then) and any two-finger long tap say that they do nothing here,
// then where the player stands, and so do a walking key's touch (the role does not walk in a
// battle) and the keys the menus' grid does nothing with (a two-finger swipe up or down, a page
// turn of the one-page trick menu: shell::SpokenPanel's answer with where the player stands);
// a tap (or a half-screen tap) selects the trick under it, else says the chosen one again.
// Between the choosing turns, when there is no menu to act on, a fighter's swipe, double tap,
// tap or two-finger swipe is told the fighting mode.
//
// A spectator (no fighter record of the role) gets, on a long tap, a menu that reads out every
// fighter (white side first, then black) and a return entry that leaves the watched battle and
// shows the result panel.
//
// On screen it shows one row per placed fighter (name, health, attacks, defences and the dead,
// fled and offline marks), the round and the automatic or away state.
//
// The guide battle (cfg::Consts BATTLE_CFG_ID_GUIDE) and the gain battle (BATTLE_CFG_ID_GAIN)
// teach the menu in their first rounds: a guide speech holds input (mGuiding) until it ends.
// Their trick menu holds the tricks only: no look-up and no surrender entry, so no index past
// the tricks acts as one. A trick's figures with an initial value of 0 show an empty bar. A
// target index that no longer fits the living enemy seats falls back to the first seat.
//
// Heartbeat cues: the own fighter's heartbeat (left play list) and the targeted enemy's (right
// play list) beat faster as health falls: the play list's pauses are scaled by
// m + (1 - m) * (max(h, r) - r) / (1 - r), with h the health fraction, r PANT_HP_RATIO and m
// HEAT_BEAT_MAX_SPEED_RATIO, so m at or below the threshold and 1 at full health. Below the
// threshold a panting sound joins; the target's stops when it heals above it, the own one only
// with the own cues. The own cues stop while a choosing turn speaks its menu and when the own
// fighter dies; the target's follow the target choice. A dead or fled fighter has no cues. A
// fighter without initial health counts as at no health (as its empty bar); with r at 1 or
// more every health is at or below the threshold.
//
// The shouted gain (gain, guideGain): a start sound, one second, then BATTLE_GAIN_TIME_SHOUT
// seconds of the default microphone at 8000 Hz (Recorder), measured (peak and mean level) once
// the recording is stopped, an end sound played once, and the cast with the levels. A swipe
// down cancels it (outside the gain battle's first round) and casts without gain. The guided
// form in the gain battle's first round tells how to shout and asks for a louder one until the
// mean level reaches MIN_DB_THRESHHOLD or GAIN_GUIDE_MAX_TIMES attempts are made; the last
// measurement is sent either way. OnGain speaks the server's rank against DEFAULT_GAIN_RANK
// in steps: a rank equal to it is one step louder, d below it d steps softer.
//
// Other subsystems are reached through the hub: the team state (hub::Team()), school names
// (hub::Role()); the arena's voice chat panel opens by name through the view registry.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/Recorder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class PlayList;

namespace ui {
class GFighter;
}  // namespace ui

namespace battle {

namespace msg {
struct FighterInfo;
}

class BattlePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BattlePanel";
  // How long the turn's first prompt waits for the playback before it at most.
  static constexpr double kPromptWaitSeconds = 10;

  enum class Stage {
    None = 0,
    SelectTrick = 1,
    SelectTarget = 2,
    Gain = 3,
    GuideGain = 4,
    LookUpHp = 5,
    Surrenderring = 6,
    Surrender = 7,
    Guard = 8,
    GuardReurn = 9,
  };

  static constexpr int TTS_ROUND = 1405;
  static constexpr int TTS_SELECT_TRICK = 1407;
  static constexpr int TTS_SELECT_TARGET = 1408;
  static constexpr int TTS_ALL_TARGETS = 1412;
  static constexpr int TTS_GUIDE_SELECT_TRICK_2 = 1417;
  static constexpr int TTS_GUIDE_TRICK_TIPS_2 = 1418;
  static constexpr int TTS_GUIDE_SELECT_TARGET = 1419;
  static constexpr int TTS_GUIDE_PLAY = 1420;
  static constexpr int TTS_GUIDE_SELECT_TRICK_1 = 1422;
  static constexpr int TTS_GUIDE_TRICK_TIPS_1 = 1423;
  static constexpr int TTS_GUIDE_ALL_TARGETS = 1424;
  static constexpr int TTS_GAIN_ADD = 1433;
  static constexpr int TTS_GAIN_SUB = 1434;
  static constexpr int TTS_GUIDE_GAIN_BEGIN = 1435;
  static constexpr int TTS_GUIDE_GAIN_TIPS = 1436;
  static constexpr int TTS_LOUDER = 1437;
  static constexpr int TTS_GUIDE_GAIN_ADD = 1438;
  static constexpr int TTS_GUIDE_GAIN_SUB = 1439;
  static constexpr int TTS_GUIDE_GAIN_CANCEL_AUTO = 1440;
  static constexpr int TTS_FIGHTER_HP = 1441;
  static constexpr int TTS_UNKNOWN_HP = 1442;
  static constexpr int TTS_LEFT_TRICK_TIMES = 1443;
  static constexpr int TTS_NO_LEFT_TRICK_TIMES = 1444;
  static constexpr int TTS_SURRENDER = 1447;
  static constexpr int TTS_BATTLE_POS = 1455;
  static constexpr int TTS_LOOKUP_HP = 1458;
  static constexpr int TTS_LOOKUP_SELF_HP_TIPS = 1459;
  static constexpr int TTS_LOOKUP_ENEMY_HP_TIPS = 1460;
  static constexpr int TTS_SURRENDER_TIPS = 1495;
  static constexpr int TTS_UNKNOWN = 1496;
  static constexpr int TTS_GO_WILD_TIPS = 1498;
  static constexpr int TTS_JIHUO = 1499;
  static constexpr int TTS_RED_ROLE = 9004;
  static constexpr int TTS_BLUE_ROLE = 9005;
  static constexpr int TTS_RETURN_GUARD = 9006;
  static constexpr int TTS_START_GUARD = 9012;
  static constexpr int TTS_GUARD_PANEL = 9021;
  // What a key says where it does nothing in the battle, before where the player stands: the
  // swipes that would close or leave the battle's screen, the shortcuts, the automatic fighting
  // while choosing, and any other two-finger gesture.
  static constexpr int TTS_NO_LEAVING = 5915;
  static constexpr int TTS_NO_SHORTCUTS = 1463;
  static constexpr int TTS_NO_AUTO_WHILE_CHOOSING = 1464;
  static constexpr int TTS_NO_WALKING = 1465;
  static constexpr int TTS_IN_BATTLE = 3667;
  // The fighting mode, said to a key between the choosing turns (no menu to act on).
  static constexpr int TTS_AUTO_ON = 1413;
  static constexpr int TTS_AUTO_OFF = 1414;
  static constexpr int TTS_ROLETYPE_AWAKENING = 885;
  static constexpr int TTS_ROLETYPE_DISCREN = 886;

  // The menu levels of the trick menu and of the target and spectator menus.
  static constexpr int TRICK_MENU_LEVEL = 1;
  static constexpr int TARGET_MENU_LEVEL = 2;
  // The shout's recording rate (samples per second) and the waits around it.
  static constexpr int GAIN_FREQUENCY = 8000;
  static constexpr double GAIN_LEAD_SECONDS = 1;
  static constexpr double GAIN_TAIL_SECONDS = 0.1;
  // The arena's voice chat panel, shown during battles of the types 9, 10 and 13.
  static constexpr const char* kBloodyChatPanel = "BloodyChatPanel";

  // The role-type word of a fighter: 0 -> 885, 1 -> 886, else empty; spoken when isTts.
  static std::string getRoleTypeTxt(bool isTts, int roleType);

  // Read-outs for tests.
  using SpokenPanel::m_menus;
  Stage CurrentStage() const { return mStage; }
  bool Guiding() const { return mGuiding; }
  bool IsFighter() const { return mIsFighter; }
  // The number of entries the trick menu was last filled with.
  int TrickMenuCount() const { return mTrickMenuCount; }
  ui::GFighter* SelfRow(int i) const { return i >= 0 && i < 4 ? m_fighter_self[i] : nullptr; }
  ui::GFighter* EnemyRow(int i) const { return i >= 0 && i < 4 ? m_fighter_enemy[i] : nullptr; }
  engine::SceneObject* Arrow(int i) const { return i >= 0 && i < 4 ? m_arrow[i] : nullptr; }
  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* m_fighters_selfObj = nullptr;
  engine::SceneObject* m_fighters_enemyObj = nullptr;
  engine::SceneObject* m_arrowsObj = nullptr;
  engine::SceneObject* m_round = nullptr;
  engine::SceneObject* txt_round = nullptr;
  engine::SceneObject* m_state = nullptr;
  engine::SceneObject* m_afk = nullptr;
  engine::SceneObject* m_auto = nullptr;

  // The cues' play lists and sounds (null when there is none), for tests.
  PlayList* OwnHeartBeat() { return liveList(mPlayListLeftHeartBeat); }
  PlayList* TargetHeartBeat() { return liveList(mPlayListRightHeartBeat); }
  const AudioPtr& OwnPant() const { return mAudioLeftPant; }
  const AudioPtr& TargetPant() const { return mAudioRightPant; }
  bool HasGainSounds() const { return mAudioGainStart || mAudioGainEnd; }
  // The heartbeat's interval scale at the health fraction h.
  static float HeartBeatScale(float h);

  // --- Heartbeat cues and the shout measurement
  void startRoleHeartBeatAndPant();
  void stopRoleHeartBeatAndPant();
  void updateRoleHpHeatBeatAndPant();
  void startEnemyHeartBeatAndPant(std::int64_t fighterId);
  void stopEnemyHeartBeatAndPant();
  void updateEnemyHpHeatBeatAndPant(std::int64_t fighterId);
  void targetHeartBeat();
  void updateTargetHeartBeat();
  void OnGain(int gainRank);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // Nothing repeats: each stage speaks when it is entered and on each selection.
  int TipDelayMs() const override { return 0; }

 private:
  // Joining.
  void joinFighter();
  void joinCommon();

  // Rows.
  void fillFighters();
  void fillFighter(ui::GFighter* row, const msg::FighterInfo& f);
  void fillHp(std::int64_t fighterId);
  void fillRound();
  void fillAuto();
  void fillAFKState();
  ui::GFighter* rowOf(std::int64_t fighterId) const;

  // Choosing turn.
  void OnSelectTrickStart();
  // The turn's first prompt, once the playback before it is over (kPromptWaitSeconds at most).
  engine::Routine firstTips();
  void OnSelectTrickFinished();
  void fillTricks();
  void fillTarget();
  void targetChoice();
  void fillLookUpHps();
  void openLookUp();
  void tips();
  std::string trickTips();
  std::string targetTips();
  std::string lookUpTips();
  void startGuide();
  void finishGuide();

  // Gestures.
  void OnTouchSelect(int index);
  void OnDoubleTap(const engine::Gesture& g);
  void OnSwipe(const engine::Gesture& g);
  void OnLongTap(const engine::Gesture& g);
  // A walking touch (a first finger dragged from where it began) is answered once, at its
  // first drag: the role does not walk in a battle.
  void OnTouchDown(const engine::Gesture& g);
  // Where the player stands: the stage's entry (the trick, the target, the fighter looked up,
  // the surrender question, the spectator's entry), or between the choosing turns the fighting
  // mode; empty for a spectator without the menu.
  std::string whereTips();
  // A key that does nothing here says so (the text), then where the player stands.
  void sayNotHere(int textId);
  void sayNotHere(std::string text);
  // A key the trick or target grid does nothing with (a two-finger swipe, a tap with no
  // trick): said as the battle's other such keys are, with where the player stands.
  void AnswerUnusedKey(const engine::Gesture& g, const std::string& text) override;
  // A tap or a two-finger swipe between the choosing turns, with no menu to act on: the
  // fighter hears the fighting mode.
  void answerWithoutMenu();
  void doubleTapTrick();
  void doubleTapTarget();
  void guardReturn();
  void castWithGainOrNot(int trickCfgId, int targetSeat, Stage gainStage);

  // Spectator menu.
  void initmenu();
  void fillMenu();

  // Shout measurement.
  engine::Routine gain();
  engine::Routine guideGain();
  // One shout: start sound, the lead, the recording, its measurement, the end sound played
  // once; the two sounds are released afterwards. Nothing in *out when there was no clip.
  engine::Routine shout(std::optional<GainParam>* out);
  void castWaiting(const std::optional<GainParam>& measured);
  void releaseGainSounds();
  void releaseCues();
  // The play list, or null (and forgotten) when it is gone or was taken back into the pool.
  static PlayList* liveList(engine::Handle<PlayList>& list);
  // The health fraction of a fighter (0 without initial health).
  static float hpRatio(const msg::FighterInfo& f);
  std::string ownPantPostfix(const msg::FighterInfo& f) const;

  // Battle facts.
  bool guideRound(int round) const;
  bool gainRound(int round) const;
  bool gainOffered() const;
  bool isBuddyTower() const;
  int trickCount() const;
  // The look-up and surrender entries are in the trick menu (not in the guide, gain and buddy
  // tower battles).
  bool hasExtraEntries() const;
  bool canSurrender() const;
  // The selected available enemy seat (0 when none), the index set back to 0 when stale.
  int selectedEnemySeat();
  // Spoken health of a fighter: the number, or unknown for a monster that does not tell it.
  bool hpUnknown(const msg::FighterInfo& f) const;
  static std::string spokenName(const msg::FighterInfo& f);

  TTSInfoPtr speak(const std::string& text);
  static void setActive(engine::SceneObject* obj, bool active);

  // Spectator.
  bool canLongTap = false;
  bool mFirstGuardPanel = false;
  int mMenuTypeIndex = 0;
  std::vector<std::string> mMenuTypeListTxt;
  std::vector<std::string> mMenuTypeListTts;
  int mReturnIndex = 0;
  // Rows.
  std::map<std::int64_t, ui::GFighter*> mDicGFighters;
  ui::GFighter* m_fighter_self[4] = {};
  ui::GFighter* m_fighter_enemy[4] = {};
  engine::SceneObject* m_arrow[4] = {};
  // Menus.
  Stage mStage = Stage::None;
  bool mFirstTime = true;
  int mTrickIdx = 0;
  int mTargetSeatIdx = 0;
  bool mIfSelectTarget = true;
  int mLastTargetSeat = -1;
  int mLookUpHpIdx = 0;
  std::map<int, std::int64_t> mDicLookUpHpIdx2FighterId;
  int mCurTrickCfgId = 0;
  int mCurTargetSeat = 0;
  int mBuddyTowerBattleIndex = 0;
  std::vector<std::string> mBuddyTowerBattleList;
  bool mAutoChanged = false;
  float mTouchFromX = 0, mTouchFromY = 0;  // where the first finger's touch began
  bool mWalkAnswered = true;               // the touch's walk has been answered (or none began)
  int mTrickMenuCount = 0;
  bool mIsFighter = false;
  // Guide.
  bool mGuiding = false;
  bool mTrick1Guided = false;
  bool mTrick2Guided = false;
  bool mTargetGuided = false;
  bool mGainBeginGuided = false;
  // Services.
  // Cues and the shout's sounds.
  // Held by handle: a scene change may release and destroy every play list.
  engine::Handle<PlayList> mPlayListLeftHeartBeat;
  engine::Handle<PlayList> mPlayListRightHeartBeat;
  AudioPtr mAudioLeftPant;
  AudioPtr mAudioRightPant;
  AudioPtr mAudioGainStart;
  AudioPtr mAudioGainEnd;
};

}  // namespace battle
