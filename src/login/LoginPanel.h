#pragma once
// LoginPanel: the spoken screen between the account login and the game.
//
// Shown, it starts the version check and (unless the account is already authenticated) the
// account login, and plays the login music. It waits for three conditions: the version check
// has finished, the server list has been read and the account login was accepted; the last of
// them fetches the login notice (once per showing), which is shown and spoken (a notice refused
// because a more urgent speech holds the voice waits for it to end, up to kNoticeWaitSeconds,
// and is spoken then, so it is never lost unheard); then the player
// picks a game server by swiping (left and right walk the list, up and down switch between the
// have-role list and the list of every server) and logs in on a double tap.
//
// Around that road it offers the version check's confirmations (a patch, a new client package),
// speaks their progress and its failures. Every stage but the waiting ones has a spoken tip that
// repeats by the rule of the spoken-panel base: cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms
// after its last speech ended while no guide runs. A failed version check, list, notice or account
// login ends in a spoken failure stage; a double tap there retries it (the version check and the
// account login again), a swipe down quits the application.
//
// The flags of the three conditions are cleared on every show, and a failure raised before the
// panel showed (LoginMgr::LastFailure) is taken only by the update stages, so a panel shown
// again never skips a check nor speaks a failure another stage already answered.
//
// The login itself (preload on the first login, then OnlineMgr::DoLogin) lives above this
// library: the panel asks the root for it through hub::Startup().StartLogin().
//
// On the test platform a small user-name and password form (m_custom_login) starts the token
// check with the typed account; the Return key submits it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

class LoginPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LoginPanel";
  // How long a refused notice waits for the voice at most.
  static constexpr double kNoticeWaitSeconds = 10;

  static constexpr int TTS_UPDATE_FAILED = 1;
  static constexpr int TTS_AUTH_FAILED = 2;
  static constexpr int TTS_UPDATE_TIPS = 3;
  static constexpr int TTS_ZIJIE = 4;
  static constexpr int TTS_QIANZIJIE = 5;
  static constexpr int TTS_ZHAOZIJIE = 6;
  static constexpr int TTS_INSTALL_NEW_CLIENT = 7;
  static constexpr int TTS_ALL_SERVER_LIST = 8;
  static constexpr int TTS_HAVE_ROLE_SERVER_LIST = 9;
  static constexpr int TTS_SWIPE_SELECT_SERVER = 10;
  static constexpr int TTS_RIGHT_SWIPE_TO_HAVE_ROLE_SERVER_LIST = 11;
  static constexpr int TTS_LEFT_SWIPE_TO_ALL_SERVER_LIST = 12;
  static constexpr int TTS_SERVER_STATUS_0 = 13;
  static constexpr int TTS_SERVER_STATUS_1 = 14;
  static constexpr int TTS_SERVER_STATUS_2 = 15;
  static constexpr int TTS_SERVER_STATUS_3 = 16;
  static constexpr int TTS_SERVER_TIPS_1 = 17;
  static constexpr int TTS_SERVER_TIPS_2 = 18;
  static constexpr int TTS_CUR_SERVER_TIPS = 19;
  static constexpr int TTS_HAVE_ROLE = 20;
  static constexpr int TXT_USERNAME_IS_EMPTY = 38;
  static constexpr int TXT_ROLE_INFO = 45;
  static constexpr int TTS_UPDATE_PERCENT = 48;
  static constexpr int TTS_CONNECTION_LOST = 83;
  static constexpr int TTS_LOAD_NEW_CLIENT = 96;
  static constexpr int TTS_DOWN_NEW_CLIENT_PERCENT = 97;
  static constexpr int TTS_START_INSTALL = 99;
  static constexpr int TTS_INSTALL_NEW_CLIENT_IOS = 820;
  static constexpr int TTS_UPDATE_FAIL = 7401;

  enum class Stage {
    None = 0,
    UpdateFailed = 1,
    AuthFailed = 2,
    NeedInstallNewClient = 3,
    NeedUpdate = 4,
    SelectServer = 5,
    Updating = 6,
    Logining = 7,
    Notice = 8,
    NoticeIng = 9,
    NewClientLoading = 10,
  };
  enum class ServerListMode { All = 0, HaveRole = 1 };

  // The spoken size of a patch or package: bytes, kilobytes (rounded) or megabytes (one
  // decimal), spelled for speech, with the unit's text.
  static std::string SizeText(std::int64_t bytes);
  // A progress 0..1 as spoken: rounded to 3 decimals (half to even), then Utils::GetPercent.
  static std::string SpokenPercent(float progress);

  Stage GetStage() const { return mStage; }
  ServerListMode GetServerListMode() const { return mServerListMode; }
  bool IsNotice() const { return mIsNotice; }
  // The current server's speech (empty without a current entry).
  std::string getCurrentServerTTS() const;

  // Button handlers of the test login form.
  void OnClickCustomLogin();
  void OnClickShowCustomLogin();
  // Does nothing; no event calls it.
  void OnUpdate() {}

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The tip repeat, and the Return key of the test login form.
  void Tick() override;
  void RepeatTip() override { tips(); }

 private:
  void JoinEvents();
  void SetStage(Stage stage) { mStage = stage; }
  void TryPrepare();
  void prepareFinish();
  void firstGetCurrentServerId();
  void tips();
  std::string tipText() const;
  // A line other than the tip; the repeat counts from its end.
  TTSInfoPtr Speak(const std::string& text, std::function<void()> onFinish = nullptr);
  // Speaks the notice; when refused and `wait`, once more when the voice is free.
  void SpeakNotice(std::uint64_t serial, const std::string& text, bool wait);
  engine::Routine NoticeWhenFree(std::uint64_t serial, std::string text);
  void fill();
  void OnSwipe(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnNoticeTXT(const std::string& text);
  void OnUpdateFailed();
  void OnNoticeFailed();
  void OnAuthFailed();
  void OnUpdateReady();
  void OnNeedInstallNewClient();
  void OnConnectionLost();
  void Retry();
  engine::Routine LoginRoutine();
  bool InHaveRoleList(std::int32_t id) const;

  bool mUpdateFinished = false;
  bool mUpdateServerListFinished = false;
  bool mLoginAuthSucc = false;
  std::string mUpdateTips;
  std::string mInstallTips;
  Stage mStage = Stage::None;
  ServerListMode mServerListMode = ServerListMode::All;
  std::int32_t mCurServerId = -1;
  // The server the player last confirmed with a double tap (0: none yet). Offered as current
  // again when the servers are offered anew (a failed or lost login, a later account
  // acceptance), so that the login goes where the player chose and the panel says so.
  std::int32_t mConfirmedServerId = 0;
  bool mIsNotice = false;
  // Counts the showings, so that a speech's finish from an earlier showing does nothing.
  std::uint64_t mShowSerial = 0;

  engine::SceneObject* txt_name = nullptr;
  engine::SceneObject* txt_tips = nullptr;
  engine::SceneObject* txt_have_role = nullptr;
  engine::SceneObject* txt_status = nullptr;
  engine::SceneObject* m_all_servers = nullptr;
  engine::SceneObject* m_have_role_servers = nullptr;
  engine::SceneObject* m_custom_login = nullptr;
  engine::SceneObject* m_login = nullptr;
  engine::SceneObject* btn_custom_login = nullptr;
  engine::SceneObject* m_input_username = nullptr;
  engine::SceneObject* m_input_password = nullptr;
  engine::SceneObject* btn_show_custom_login = nullptr;
  engine::SceneObject* m_current_user_id = nullptr;
  engine::SceneObject* txt_user_id = nullptr;
  engine::SceneObject* m_notice = nullptr;
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_notice = nullptr;

  // The failure stage answers a failed notice fetch: its double tap fetches the notice again.
  bool mNoticeFailed = false;
  // The checks whose failure the failure stage answers: its double tap retries each of them.
  bool mUpdateFailed = false;
  bool mAuthFailed = false;
};
