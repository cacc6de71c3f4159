// SettingPanel: the spoken settings menu, opened by name ("SettingPanel") as a child panel of
// the main menu's system menu.
//
// A 3 x 4 gesture grid holds the main menu: (the account cancellation, when cfg::Consts
// IS_SHOW_LOGOUT is set), speech speed, music volume, voice, battle audio, mist style and the
// user agreement. A double tap opens the selected entry, a swipe up goes back one level (from
// the main menu it hides the panel), a swipe down closes every panel with the spoken closing.
// - Speed: swipes right and left step 1..10; the new speed is stored at once and announces
//   itself at that speed.
// - Music: the level is kept in decibels (-80..0) and shown as a percentage p, with
//   p = 100 * 10^(dB / 10) (-10 dB is 10 %); dragging a touch moves p by one per 10 pixels and
//   stores the level at every movement; when the finger lifts the percentage is spoken.
// - Voice: the grid lists the two voices; moving the selection stores and uses the voice.
// - Battle audio: a double tap asks the server for the opposite flag and waits for its answer
//   (OnOpenBattleAudio); the answer is spoken and the setting is usable again.
// - Mist: a double tap switches the mist style and says so.
// - User agreement: six sections, each read on a double tap.
// - Account cancellation: a double tap sends the request (hub::Connection().LogoutAccount); the
//   server's answer (OnlineEvent::OnLogoutAccount) rebuilds the main menu.
// - Real name: after a verification result (OnRealName) has been spoken the real-name menu
//   opens: the registration status (a double tap starts the host's registration unless it is
//   running or done) and the rules.
// Every state speaks its tip on entering (with the menu's introduction while the intro flag is
// set), and repeats it, with the introduction, by the spoken-panel base's tip rule
// (SYNTHESIS_DELAY_TIME_VERY_LONG ms after it ended, while no guide runs).
//
// No dead ends: every step that waits for the end of a speech also goes on when the speech is
// refused or empty (it finishes at once) or never reports its end (the wait gives up after the
// speech's estimate plus kSpeechGraceSeconds), and the wait for the battle-audio answer gives up
// after kReplyWaitSeconds, speaking the state again. The skills, role, world and real-name
// subsystems are asked through their providers in the hub; a request whose subsystem is not
// built answers "not available" (engine::NotAvailable) and the panel stays in its menu.
//
// While the panel is shown the role's controller is held still (hub::Role()).
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "hub/SkillEvent.h"
#include "shell/SpokenPanel.h"

class SettingPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SettingPanel";

  enum class Menu {
    Menu = 0,
    TTs = 1,
    Music = 2,
    ChangeRole = 3,
    IsOpenBattleAudio = 4,
    OpenIng = 5,
    RealName = 6,
    ChangeMist = 7,
    UserAgreement = 8,
    LogOuntMenu = 9,
  };
  enum class RealNameMenu { Bool = 2, Stipulation = 3 };
  enum class MenuType {
    TTS = 0,
    Music = 1,
    ChangeRole = 2,
    IsOpenBattleAudio = 3,
    ChangeMist = 5,
    UserAgreement = 6,
    LogOut = 7,
  };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_SUB_MENU_LEVEL = 3;
  static constexpr int TTS_SETTING_TTS = 801;
  static constexpr int TTS_SETTING_MUSIC = 802;
  static constexpr int TTS_SETTING_MENU = 804;
  static constexpr int TTS_SETTING_TTSMENU = 805;
  static constexpr int TTS_SETTING_MUSICMENU = 806;
  static constexpr int TTS_SETTING_CHANGEROLE = 808;
  static constexpr int TTS_SETTING_SPEAKER_MALE = 809;
  static constexpr int TTS_SETTING_SPEAKER_FEMALE = 810;
  static constexpr int TTS_SETTING_SPEED = 811;
  static constexpr int TTS_SETTING_CHANGERPLE = 813;
  static constexpr int TTS_BATTLE_AUDIO = 815;
  static constexpr int TTS_OPEN = 816;
  static constexpr int TTS_CLOSE = 817;
  static constexpr int TTS_NOW_OPEN = 818;
  static constexpr int TTS_NOW_NOT_OPEN = 819;
  static constexpr int TTS_GO_REAL = 821;
  static constexpr int TTS_HAS_REAL = 822;
  static constexpr int TTS_STIPULATION_MENU = 825;
  static constexpr int TTS_STIPULATION_CONTENT = 826;
  static constexpr int TTS_CANCEL = 828;
  static constexpr int TTS_WAIT = 832;
  static constexpr int TTS_VERIFY_SUCCESS = 833;
  static constexpr int TTS_IS_VERIFING = 834;
  static constexpr int TTS_VERIFY_DEFEAT = 835;
  static constexpr int TTS_CHANGE_MIST = 836;
  static constexpr int TTS_USE_OLD_MIST = 837;
  static constexpr int TTS_USE_NEW_MIST = 838;
  static constexpr int TTS_CHANG_MIST_SUCCESS = 839;
  static constexpr int TTS_USER_AGREEMENT = 8385;
  static constexpr int TTS_NUM_ONE = 8386;  // .. TTS_NUM_SIX 8391
  static constexpr int TTS_ONE = 8356;      // .. TTS_SIX 8361
  static constexpr int TTS_LOGOUT = 887;
  static constexpr int TTS_UN_LOGOUT = 888;
  static constexpr int TTS_LOGOUT_TIP = 889;
  static constexpr int TTS_CANCEL_LOGOUT = 890;
  static constexpr int kAgreementSections = 6;

  // Frame-clock seconds the panel waits for the server's battle-audio answer.
  static constexpr double kReplyWaitSeconds = 10;

  // The skills subsystem raises it when the server answered the battle-audio request, with the
  // new skip-skill flag (the hub's SkillEvent list).
  static inline engine::Event<bool>& OnOpenBattleAudio = SkillEvent::OnOpenBattleAudio;
  // The real-name results are the role's own events (RoleEvent::OnRealName and
  // OnCancelRealName), which the panel joins while it shows.
  // Back to no listeners (tests).
  static void Reset();

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  bool FirstTimeInSetting() const { return mFirstTimeInSetting; }
  int MenuIndex() const { return mMenuIndex; }
  int TTSSpeed() const { return mTTSSpeed; }
  float MusicVolume() const { return mMusicVolume; }
  float Percent() const { return mBaifenbi; }
  int MenuCount() const { return static_cast<int>(mMenuList.size()); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The state's tip again, with the introduction.
  void RepeatTip() override;

 private:
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnTouchStart(const engine::Gesture& g);
  void OnTouchDown(const engine::Gesture& g);
  void OnTouchUp(const engine::Gesture& g);
  void OnTouchSelect(int inc);
  void OnBattleAudioAnswer(bool skip);
  void OnLogoutAccount();
  void OnRealNameResult(int result);
  void OnRealNameCancelled();

  void initMenus();
  void fillMenus();
  void initSpeakMenu();
  void fillSpeakMenu();
  void initRealNameMenu();
  void fillRealNameMenu();
  int RealNameStatus() const;
  void initUserAgreementMenu();
  void fillUserAgreementMenu();
  void FillGrid(const std::vector<int>& texts, int idx, int level);
  void tips();
  void fillSettingNumber();
  void OpenEntry();
  void Back();
  void BackToMenu();
  void StepSpeed(int step);
  static float PercentOf(float decibels);
  static float DecibelsOf(float percent);

  engine::Routine WaitBattleAudioAnswer();

  bool mFirstTimeInSetting = true;
  Menu mMenu = Menu::Menu;
  int mMenuIndex = 0;
  int mTTSSpeed = 0;
  float mMusicVolume = 0;
  int mTTSSpeaker = 0;
  float mBaifenbi = 0;
  engine::Vector2 mTouchStartPoint{0, 0};
  std::vector<int> mMenuList;
  std::vector<MenuType> mDicIdx2MenuType;
  std::vector<int> mSpeakMenu;
  std::vector<int> mRealNameMenu;
  std::vector<RealNameMenu> mDicIdx2RealNameMenu;
  int mRealNameindex = 0;
  std::vector<int> mUserAgreementMenu;
  int mUserAgreementindex = 0;
  bool mBattleAudioAnswered = false;

  engine::SceneObject* m_setting_type = nullptr;
  engine::SceneObject* m_setting_text = nullptr;
  engine::SceneObject* m_slider = nullptr;
  engine::SceneObject* m_slider_text = nullptr;
};
