#pragma once
// ProjectUtils: the one place through which every feature reaches the scene controllers
// (speech, guide, navigation, battle actions, plot, dialogue trees, hints, voice messages, the
// pop-up queue, the recorder, the error-log writer) and a few shared services: the sound cues of
// touch input and menu events, the spoken page tips of paged lists, the host's input dialogs,
// the shake detector, the address-family test before a connect, closing every panel and the
// routines that enter a map, a battle or an audio plot.
//
// Init builds one hidden persistent scene object "ProjectUtils" that carries the controllers
// for the whole life of the process: the speech controller, the pop-up queue, the recorder and
// the error-log writer. A later subsystem's controller joins OnInited and adds itself to that
// object (ins()->Owner()); it is reached through its own class (HintController::Instance()).
// The getters of controllers whose subsystems are not built yet answer null.
//
// The entering routines are serialised by IsChangingMap: while one runs, the others wait a
// frame at a time. A routine that cannot finish (a map that does not exist, a model that does
// not load) logs why, clears the flag and ends, so no later scene change is blocked for good.
//
// Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class ActionController;
class PlotController;
class LogicTreeController;
class VoiceMessageController;
class GuideController;
class ViewQueue;
class SMSLogin;
class TTSController;
class AudioController;
class AudioListener;
class Recorder;
class OutputLog;
class TTSInfo;

namespace ui {
class View;
}

class ProjectUtils : public engine::Component {
 public:
  static constexpr float SHAKE_ACC_THRESHHOLD = 1.8f;
  static constexpr int TTS_ALREADY_FIRST_PAGE = 60;
  static constexpr int TTS_ALREADY_LAST_PAGE = 61;
  static constexpr int TTS_PAGE_TIPS = 62;
  static constexpr int TTS_CLOSE_PANEL = 73;
  static constexpr int TTS_PAGE = 79;
  static constexpr int GUIDE_PHASE_TYPE_SHAKE = 15;  // cfg.GuidePhaseType.Shake

  // Options of the Google sign-in kit: an id token is requested with the web client id.
  struct GoogleSignInConfiguration {
    bool RequestIdToken = true;
    std::string WebClientId;
  };
  // The web client id is a setting: a 12-digit project number, "-", 32 lower-case letters and
  // digits, and the sign-in service's fixed suffix.
  static inline std::string GoogleWebClientId =
      "000000000000-00000000000000000000000000000000.apps.googleusercontent.com";

  enum class AddressFamily { InterNetwork, InterNetworkV6 };

  // What the panels and menus above the shell join (the main menu, the chat panels of the
  // team, spring and attack activities, the store bridge); the shell never names them.
  // Init has made the hidden object of the scene controllers.
  static engine::Event<> OnInited;
  // A close of all panels begins (the team chat panel hides).
  static engine::Event<> OnCloseAllPanelBegin;
  // Just before the panels are hidden (the main panel resets its menu).
  static engine::Event<> OnPanelsReset;
  // The panels are hidden; true when the always-shown ones went too (the chat panels then stay
  // hidden, otherwise each shows again if it can).
  static engine::Event<bool> OnPanelsClosed;
  // The battle scene is built and its panel open (the spring chat panel shows if it can).
  static engine::Event<> OnBattleEntered;
  // A map could not be entered (EnterMap): its id and why; the role's manager sends a role
  // whose own map this is back to the login.
  static engine::Event<int, const std::string&> OnEnterMapFailed;

  // Raised after the double-tap cue has been started, and in every frame the phone is shaken.
  static engine::Event<> OnDoubleTaped;
  static engine::Event<> OnShake;

  // --- Life cycle ----------------------------------------------------------------------------
  static void Init();
  static bool IsInited() { return sIsInited; }
  static ProjectUtils* ins() { return sIns; }

  // --- Getters -------------------------------------------------------------------------------
  static ViewQueue* GetViewQueue();
  static AudioController* GetAudioController();
  static TTSController* GetTTSController();
  // Not built yet: null.
  static GuideController* GetGuideController() { return nullptr; }
  static PlotController* GetPlotController() { return nullptr; }
  // The battle playback's action controller, added by the battle feature (hub::Battle()).
  static ActionController* GetActionController();
  // The dialogue trees' controller, added by the tasks feature (hub::Dialogues()).
  static LogicTreeController* GetLogicTreeController();
  static VoiceMessageController* GetVoiceMessageController();
  // The SMS login that the login road installed (SMSLogin::Install), null before.
  static SMSLogin* GetSMSLogin() { return sSMSLogin; }
  static void SetSMSLogin(SMSLogin* sms) { sSMSLogin = sms; }
  static Recorder* GetRecorder();
  static OutputLog* GetOutputLog();
  // This platform has no Sign in with Apple.
  static void* GetAppleAuthManager() { return nullptr; }
  static const GoogleSignInConfiguration* GetGoogleSignInConfiguration();

  // --- Audio listener ------------------------------------------------------------------------
  static void SetAudioListenerParentGo(engine::SceneObject* go);
  static AudioListener* GetAudioListener();

  // --- Sound cues ----------------------------------------------------------------------------
  static void PlayAudio(int audioCfgId, float volume = 1, float stereoPan = 0,
                        const std::string& postfix = {});
  static void PlayAudioSwipeLeft();
  static void PlayAudioSwipeRight();
  static void PlayAudioSwipeUp();
  static void PlayAudioSwipeDown();
  static void PlayAudioTap();
  static void PlayAudioDoubleTap();
  static void PlayAudioTurnPageLeft();
  static void PlayAudioTurnPageRight();
  static void PlayAudioTouchMenuSelect();
  static void PlayAudioUIOpen();
  static void PlayAudioUIClose();
  static void PlayAudioUIError();
  static void PlayAudioChatReady();
  static void PlayAudioChatSend();
  static void PlayAudioChatCancel();
  static void PlayAudioChatReadOver();
  static void PlayAudioAcceptTask();
  static void PlayAudioSubmitTask();
  static void PlayAudioGoOn();
  static void PlayAudioSpend();
  static void PlayAudioTouchListSelect(int idx);
  static void PlayAudioUseCanJuan(int canjuanItemId);

  // --- Page tips -----------------------------------------------------------------------------
  static void AlreadyFirstPage();
  static void AlreadyLastPage();
  static std::string GetPageTips(int pageNum, int page);
  static std::string GetPageTips(int page);

  // --- Host dialogs --------------------------------------------------------------------------
  static void CloseBarrier();
  static void OpenBarrier();
  static void TTSPause();
  static void TTSResume();
  static void InputGiftCode();
  static void InputVrenk2Info();
  static void RealName();
  static void SearchPlayerByRoleId();
  static void InputPassword();
  static void VerifyPassword();
  static void InputMailBox();
  static void InputMailBoxCaptcha(const std::string& mailBox);
  static void InputQoRN();
  static void InputQoRNCaptcha();

  // --- Address family ------------------------------------------------------------------------
  static std::string getIPV6(const std::string& host);
  static void GetIPType(const std::string& host, std::string& newHost, AddressFamily& ipType);
  // The address query behind getIPV6 (a host service may install one; tests do).
  static inline std::function<std::string(const std::string&)> IPv6Query;

  static void EditorLog(const std::string&) {}

  // --- Closing panels ------------------------------------------------------------------------
  static void CloseAllPanel(ui::View* view, bool tts, bool includeAlwaysShow);
  static void closeAllPanel(bool includeAlwaysShow);
  static void DestroyAllPanel();
  static bool IsClosingAllPanel() { return mIsClosingAllPanel; }
  // The classes each close keeps.
  static std::set<std::string> KeptPanels(bool includeAlwaysShow);

  // --- Entering maps, battles and plots (unstarted; start with Utils::StartConroutine) ----
  static engine::Routine EnterMap(int mapCfgId);
  static engine::Routine EnterBattle(int battleCfgId);
  static engine::Routine EnterPlot(int plotCfgId);
  static bool IsChangingMap() { return sIsChangingMap; }
  static void SetIsChangingMap(bool value) { sIsChangingMap = value; }

  // Back to the state before Init (tests): the hidden object destroyed, flags and events clear.
  static void Reset();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void Tick() override;

 private:
  static inline SMSLogin* sSMSLogin = nullptr;
  static engine::Routine WaitForTakeOver();

  static inline ProjectUtils* sIns = nullptr;
  static inline bool sIsInited = false;
  static inline bool mIsClosingAllPanel = false;
  static inline bool sIsChangingMap = false;

  TTSController* mTTSController = nullptr;
  AudioController* mAudioController = nullptr;
  ViewQueue* mViewQueue = nullptr;
  engine::Handle<engine::SceneObject> mAudioListenerGo;
  AudioListener* mAudioListener = nullptr;
  Recorder* mRecorder = nullptr;
  OutputLog* mOutputLog = nullptr;
  GoogleSignInConfiguration configuration;
};
