/*
 * Builds the hidden object that carries the shell's controllers and runs the shared services on
 * top of it. Init sets the instance pointer, fills the controller fields and then raises OnInited;
 * until then the controller getters answer null. Closing panels and entering scenes each have a
 * static flag: a second close is dropped while one runs, whereas a second entry waits. The three
 * entering routines take the changing-map flag through a guard object, load the map or scene, then
 * any model, and hand the result to the world, battle or plot hub. Events tell the features above
 * about the outcome.
 */
#include "shell/ProjectUtils.h"

#include <any>
#include <cmath>
#include <exception>
#include <memory>
#include <regex>
#include <string>

#include "app/AndroidSDKInterface.h"
#include "app/LoadMgr.h"
#include "app/LoadTask.h"
#include "app/OutputLog.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/AudioListener.h"
#include "audio/Recorder.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/TaskTables.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"
#include "hub/IBattle.h"
#include "hub/IDialogues.h"
#include "hub/IGuide.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/HintController.h"
#include "shell/ViewQueue.h"
#include "ui/View.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

// --- Life cycle ------------------------------------------------------------------------------

void ProjectUtils::OnCreated() {
  // Init assigns the same pointer itself after AddComponent, so the rest of Init does not depend
  // on when this hook runs.
  sIns = this;
}

void ProjectUtils::OnDestroyed() {
  // The comparison keeps an old instance that is destroyed late from clearing the pointer of a
  // newer one.
  if (sIns == this) sIns = nullptr;
}

void ProjectUtils::Init() {
  // A second Init changes nothing. The pointer must first be cleared, by Reset or by the
  // destruction of the component.
  if (sIns != nullptr) {
    engine::Log::Warning("[ProjectUtils.Init] already initialised");
    return;
  }
  engine::SceneObject* go = engine::SceneObject::CreateHiddenPersistent("ProjectUtils");
  ProjectUtils& self = go->AddComponent<ProjectUtils>();
  sIns = &self;

  // The error-log writer may already run (made before the project services were installed).
  self.mOutputLog = OutputLog::Ins() != nullptr ? OutputLog::Ins() : &go->AddComponent<OutputLog>();

  // A speech controller that is already alive is adopted together with the recorder on its object,
  // so no second one is made.
  if (TTSController* existing = TTSController::Instance()) {
    self.mTTSController = existing;
    self.mRecorder = existing->Owner().GetComponent<Recorder>();
  } else {
    self.mTTSController = &go->AddComponent<TTSController>();
  }
  // The hint reminder is the shell's own (initialised on creation; HintController::Instance()).
  go->AddComponent<HintController>();
  self.mViewQueue = &go->AddComponent<ViewQueue>();
  // Covers both ways of having no recorder yet: the speech controller was just made here, or the
  // adopted one has no recorder beside it.
  if (self.mRecorder == nullptr) self.mRecorder = &go->AddComponent<Recorder>();

  // The audio engine and the listener are objects of the first scene; on this host the audio
  // layer makes them (persistent) when the scene has none.
  audio::CreateControllers();
  self.mAudioController = AudioController::Instance();
  self.mAudioListener = AudioListener::Current();
  if (self.mAudioListener != nullptr) self.mAudioListenerGo = &self.mAudioListener->Owner();
  // A missing controller or listener is only logged; the steps below still run and OnInited is
  // still raised.
  if (self.mAudioController == nullptr || self.mAudioListener == nullptr)
    engine::Log::Error("[ProjectUtils.Init] the scene has no audio controller or listener");

  self.configuration.RequestIdToken = true;
  self.configuration.WebClientId = GoogleWebClientId;
  // Set before the event, so a handler of OnInited that asks IsInited gets true and can already
  // use ins() and the getters.
  sIsInited = true;
  OnInited.Raise();
}

void ProjectUtils::Reset() {
  if (sIns != nullptr) {
    engine::SceneObject* go = &sIns->Owner();
    // Cleared before Destroy, so the getters already answer null while the object goes down, and
    // OnDestroyed finds nothing left to clear.
    sIns = nullptr;
    go->Destroy();
  }
  sIsInited = false;
  mIsClosingAllPanel = false;
  sIsChangingMap = false;
  OnDoubleTaped.Clear();
  OnInited.Clear();
  OnCloseAllPanelBegin.Clear();
  OnPanelsReset.Clear();
  OnPanelsClosed.Clear();
  OnBattleEntered.Clear();
  OnEnterMapFailed.Clear();
  OnShake.Clear();
  IPv6Query = nullptr;
}
const engine::Resets::Entry kResetEntry("ProjectUtils", engine::Resets::kShell,
                                        &ProjectUtils::Reset);

void ProjectUtils::Tick() {
  const engine::Vector3 acc = engine::Input::Acceleration();
  // One axis beyond the threshold in either direction is enough: x = -2.0 counts as a shake, while
  // 1.5 on all three axes at once does not.
  if (std::fabs(acc.x) > SHAKE_ACC_THRESHHOLD || std::fabs(acc.y) > SHAKE_ACC_THRESHHOLD ||
      std::fabs(acc.z) > SHAKE_ACC_THRESHHOLD) {
    hub::IGuide& guide = hub::Guide();
    // While a guide runs, a shake is passed on only in the phase that asks for one, so it cannot
    // disturb the other steps.
    if (guide.IsGuiding() && guide.GuidePhaseType() != GUIDE_PHASE_TYPE_SHAKE) return;
    if (!OnShake.Empty()) OnShake.Raise();
  }
}

// --- Getters ---------------------------------------------------------------------------------

#define PROJECT_UTILS_GETTER(Type, Name, field) \
  Type* ProjectUtils::Name() {                  \
    return sIns ? sIns->field : nullptr;        \
  }
// These three return the field filled by Init, and null when there is no instance.
PROJECT_UTILS_GETTER(ViewQueue, GetViewQueue, mViewQueue)
PROJECT_UTILS_GETTER(Recorder, GetRecorder, mRecorder)
PROJECT_UTILS_GETTER(OutputLog, GetOutputLog, mOutputLog)
#undef PROJECT_UTILS_GETTER

// The audio engine and the speech controller live on objects that tests and scene changes may
// replace: the live instances are handed out.
AudioController* ProjectUtils::GetAudioController() {
  // The instance check comes first, so the answer is null before Init even when an audio
  // controller is already alive. The getters below follow the same rule.
  return sIns ? AudioController::Instance() : nullptr;
}
TTSController* ProjectUtils::GetTTSController() {
  return sIns ? TTSController::Instance() : nullptr;
}
VoiceMessageController* ProjectUtils::GetVoiceMessageController() {
  return sIns ? VoiceMessageController::Instance() : nullptr;
}
ActionController* ProjectUtils::GetActionController() {
  // The hub is asked only once the instance exists, so a call before Init does not reach into the
  // battle feature.
  return sIns ? hub::Battle().GetActionController() : nullptr;
}
LogicTreeController* ProjectUtils::GetLogicTreeController() {
  return sIns ? hub::Dialogues().GetLogicTreeController() : nullptr;
}
const ProjectUtils::GoogleSignInConfiguration* ProjectUtils::GetGoogleSignInConfiguration() {
  return sIns ? &sIns->configuration : nullptr;
}

// --- Audio listener --------------------------------------------------------------------------

void ProjectUtils::SetAudioListenerParentGo(engine::SceneObject* go) {
  if (sIns == nullptr) return;
  // This is the listener object noted by Init. It is held through a handle and checked on each
  // call, because it can be missing.
  engine::SceneObject* listener = sIns->mAudioListenerGo.Get();
  if (listener == nullptr) return;
  if (go == nullptr) {
    // Without a parent the listener is detached and put at the origin; with one it is put at local
    // zero, exactly where the parent stands.
    listener->SetParent(nullptr, true);
    listener->SetPosition({0, 0, 0});
  } else {
    listener->SetParent(go, false);
    listener->SetLocalPosition({0, 0, 0});
  }
}

AudioListener* ProjectUtils::GetAudioListener() {
  return sIns ? AudioListener::Current() : nullptr;
}

// --- Sound cues ------------------------------------------------------------------------------

void ProjectUtils::PlayAudio(int audioCfgId, float volume, float stereoPan,
                             const std::string& postfix) {
  // An id of 0 or below means no sound, so callers can pass a configured id on without testing it
  // first.
  if (audioCfgId <= 0) return;
  AudioController::PlayAudio(audioCfgId, volume, stereoPan, postfix);
}

void ProjectUtils::PlayAudioSwipeLeft() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SWIPE_LEFT);
}
void ProjectUtils::PlayAudioSwipeRight() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SWIPE_RIGHT);
}
void ProjectUtils::PlayAudioSwipeUp() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SWIPE_UP);
}
void ProjectUtils::PlayAudioSwipeDown() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SWIPE_DOWN);
}
void ProjectUtils::PlayAudioTap() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_TAP);
}
void ProjectUtils::PlayAudioDoubleTap() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_DOUBLE_TAP);
  if (!OnDoubleTaped.Empty()) OnDoubleTaped.Raise();
}
void ProjectUtils::PlayAudioTurnPageLeft() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_TURN_PAGE_LEFT);
}
void ProjectUtils::PlayAudioTurnPageRight() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_TURN_PAGE_RIGHT);
}
void ProjectUtils::PlayAudioTouchMenuSelect() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_TOUCH_SELECT);
}
void ProjectUtils::PlayAudioUIOpen() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_UI_OPEN);
}
void ProjectUtils::PlayAudioUIClose() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_UI_CLOSE);
}
void ProjectUtils::PlayAudioUIError() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_UI_ERROR);
}
void ProjectUtils::PlayAudioChatReady() {
  PlayAudio(cfg::Consts::AUDIO_CHAT_ID_START);
}
void ProjectUtils::PlayAudioChatSend() {
  PlayAudio(cfg::Consts::AUDIO_CHAT_ID_SEED);
}
void ProjectUtils::PlayAudioChatCancel() {
  PlayAudio(cfg::Consts::AUDIO_CHAT_ID_CANCEL);
}
void ProjectUtils::PlayAudioChatReadOver() {
  PlayAudio(cfg::Consts::AUDIO_CHAT_ID_READ_OVER);
}
void ProjectUtils::PlayAudioAcceptTask() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_ACCEPT_TASK);
}
void ProjectUtils::PlayAudioSubmitTask() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SUBMIT_TASK);
}
void ProjectUtils::PlayAudioGoOn() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_GO_ON);
}
void ProjectUtils::PlayAudioSpend() {
  PlayAudio(cfg::Consts::AUDIO_CFG_ID_SPEND);
}

void ProjectUtils::PlayAudioTouchListSelect(int idx) {
  // Position 0 plays BAR01 and position 9 plays BAR10, so idx 3 gives BAR04. Positions outside
  // 0..9 are silent, which makes the entries after the tenth of a longer list soundless.
  const int bars[10] = {cfg::Consts::AUDIO_CFG_ID_BAR01, cfg::Consts::AUDIO_CFG_ID_BAR02,
                        cfg::Consts::AUDIO_CFG_ID_BAR03, cfg::Consts::AUDIO_CFG_ID_BAR04,
                        cfg::Consts::AUDIO_CFG_ID_BAR05, cfg::Consts::AUDIO_CFG_ID_BAR06,
                        cfg::Consts::AUDIO_CFG_ID_BAR07, cfg::Consts::AUDIO_CFG_ID_BAR08,
                        cfg::Consts::AUDIO_CFG_ID_BAR09, cfg::Consts::AUDIO_CFG_ID_BAR10};
  if (idx < 0 || idx > 9) return;
  PlayAudio(bars[idx]);
}

void ProjectUtils::PlayAudioUseCanJuan(int canjuanItemId) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(canjuanItemId);
  if (item == nullptr) {
    engine::Log::Error("[ProjectUtils.PlayAudioUseCanJuan] no item " +
                       std::to_string(canjuanItemId));
    return;
  }
  // Id 1 is singled out here as silent because PlayAudio would play it; ids of 0 and below are
  // dropped by PlayAudio itself.
  if (item->openAudioCfgId == 1) return;
  PlayAudio(item->openAudioCfgId);
}

// --- Page tips -------------------------------------------------------------------------------

namespace {

// Speaks at priority Normal; null when there is no speech controller.
TTSInfoPtr SpeakNormal(const std::string& text) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) return nullptr;
  return tts->Synthesis(text, TTSController::Normal);
}

}  // namespace

void ProjectUtils::AlreadyFirstPage() {
  SpeakNormal(Utils::GetTTSText(TTS_ALREADY_FIRST_PAGE));
}

void ProjectUtils::AlreadyLastPage() {
  SpeakNormal(Utils::GetTTSText(TTS_ALREADY_LAST_PAGE));
}

std::string ProjectUtils::GetPageTips(int pageNum, int page) {
  // A list of one page or none gets an empty tip, so there is no page count to announce.
  if (pageNum <= 1) return {};
  // The page count is the first argument and the page the second. Pages count from 0 in code and
  // from 1 in speech: pageNum 5 and page 2 pass "5" and "3".
  return Utils::GetTTSText(TTS_PAGE_TIPS,
                           {Utils::GetNumberTTSText(std::to_string(pageNum), false),
                            Utils::GetNumberTTSText(std::to_string(page + 1), false)});
}

std::string ProjectUtils::GetPageTips(int page) {
  // Without a page count there is no single-page case, so page 0 also gets a tip, with the number
  // "1".
  return Utils::GetTTSText(TTS_PAGE, {Utils::GetNumberTTSText(std::to_string(page + 1), false)});
}

// --- Host dialogs ----------------------------------------------------------------------------

void ProjectUtils::CloseBarrier() {
  AndroidSDKInterface::Instance().CloseBarrier();
}
void ProjectUtils::OpenBarrier() {
  AndroidSDKInterface::Instance().OpenBarrier();
}
void ProjectUtils::TTSPause() {
  AndroidSDKInterface::Instance().TTSPause();
}
void ProjectUtils::TTSResume() {
  AndroidSDKInterface::Instance().TTSResume();
}
void ProjectUtils::InputGiftCode() {
  AndroidSDKInterface::Instance().InputGiftCode();
}
void ProjectUtils::InputVrenk2Info() {
  AndroidSDKInterface::Instance().InputVrenk2Info();
}
void ProjectUtils::RealName() {
  engine::Log::Error("开始认证");
  AndroidSDKInterface::Instance().RealName();
  engine::Log::Error("开始认证");
}
void ProjectUtils::SearchPlayerByRoleId() {
  AndroidSDKInterface::Instance().SearchPlayerByRoleId();
}
void ProjectUtils::InputPassword() {
  AndroidSDKInterface::Instance().InputPassword();
}
void ProjectUtils::VerifyPassword() {
  AndroidSDKInterface::Instance().VerifyPassword();
}
void ProjectUtils::InputMailBox() {
  AndroidSDKInterface::Instance().InputMailBox();
}
void ProjectUtils::InputMailBoxCaptcha(const std::string& mailBox) {
  AndroidSDKInterface::Instance().InputMailBoxCaptcha(mailBox);
}
void ProjectUtils::InputQoRN() {
  AndroidSDKInterface::Instance().InputQoRN();
}
void ProjectUtils::InputQoRNCaptcha() {
  AndroidSDKInterface::Instance().InputQoRNCaptcha();
}

// --- Address family --------------------------------------------------------------------------

std::string ProjectUtils::getIPV6(const std::string& host) {
  if (IPv6Query) return IPv6Query(host);
  // With no query installed the host name comes back tagged as IPv4, in the same "address&&family"
  // form that GetIPType splits.
  return host + "&&ipv4";
}

void ProjectUtils::GetIPType(const std::string& host, std::string& newHost, AddressFamily& ipType) {
  // Both outputs get their defaults first, so an empty or unexpected answer leaves the caller with
  // the host as given and IPv4.
  ipType = AddressFamily::InterNetwork;
  newHost = host;
  try {
    const std::string answer = getIPV6(host);
    if (answer.empty()) return;
    static const std::regex separator("&&");
    // Submatch index -1 selects the text between the separators: "a&&ipv6" becomes the two parts
    // "a" and "ipv6".
    std::vector<std::string> parts(
        std::sregex_token_iterator(answer.begin(), answer.end(), separator, -1),
        std::sregex_token_iterator());
    // Only a second part of exactly "ipv6" changes the outputs. With any other tag the first part
    // is ignored and the original host is kept.
    if (parts.size() >= 2 && parts[1] == "ipv6") {
      newHost = parts[0];
      ipType = AddressFamily::InterNetworkV6;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Utils.GetIPType] e= ") + e.what());
    // Both outputs are put back, since the failure may have come after one of them was changed.
    newHost = host;
    ipType = AddressFamily::InterNetwork;
  }
}

// --- Closing panels --------------------------------------------------------------------------

namespace {

// The panel classes of the names; a class that never registered has no panel, so leaving it
// out of a kept set changes nothing.
std::set<ui::ViewType> ViewTypes(const std::set<std::string>& names) {
  std::set<ui::ViewType> out;
  for (const std::string& name : names)
    if (ui::ViewType t = ui::FindViewType(name)) out.insert(t);
  return out;
}

}  // namespace

std::set<std::string> ProjectUtils::KeptPanels(bool includeAlwaysShow) {
  std::set<std::string> keep{"MistPanel", "TTSTipPanel", "ReconnectPanel"};
  // These two are the always-shown panels: a close with includeAlwaysShow false keeps five names,
  // one with true keeps three.
  if (!includeAlwaysShow) {
    keep.insert("GuidePanel");
    keep.insert("GrabPanel");
  }
  return keep;
}

void ProjectUtils::CloseAllPanel(ui::View* view, bool tts, bool includeAlwaysShow) {
  // A panel hook or event handler that asks for another close while one runs ends up here. Its cue
  // and spoken line are dropped along with it.
  if (mIsClosingAllPanel) return;
  mIsClosingAllPanel = true;
  OnCloseAllPanelBegin.Raise();

  // The panels close at once and the close line answers the key that closed them: the
  // player's next key acts on the world at once, and its answer cuts the line.
  (void)view;
  {
    // A panel hook that throws must not leave the guard set: every later close would be
    // dropped.
    struct ClearFlag {
      // Runs at the end of the inner block, so the flag is already down when the cue and the line
      // below start.
      ~ClearFlag() { mIsClosingAllPanel = false; }
    } clearFlag;
    try {
      closeAllPanel(includeAlwaysShow);
    } catch (const std::exception& e) {
      // The exception goes no further, so the entering routines that call this carry on and the
      // close is still announced when tts is set.
      engine::Log::Exception(e, "[ProjectUtils.CloseAllPanel]");
    }
  }
  if (tts) {
    PlayAudioUIClose();
    SpeakNormal(Utils::GetTTSText(TTS_CLOSE_PANEL));
  }
}

void ProjectUtils::closeAllPanel(bool includeAlwaysShow) {
  // Called directly, this function runs without the flag, the begin event and the exception
  // handling of CloseAllPanel.
  OnPanelsReset.Raise();
  ViewManager::GetInstance().HideAllExcept(ViewTypes(KeptPanels(includeAlwaysShow)));
  OnPanelsClosed.Raise(includeAlwaysShow);
}

void ProjectUtils::DestroyAllPanel() {
  // Keeps fewer panels than any close: the reconnect, guide and grab panels are destroyed too.
  // None of the closing events is raised.
  ViewManager::GetInstance().DestroyAllExcept(ViewTypes({"MistPanel", "TTSTipPanel"}));
}

// --- Entering maps, battles and plots --------------------------------------------------------

namespace {

// Held by an entering routine from its take-over: the flag is cleared when the routine clears
// it itself, and also when the routine ends early or is stopped (its frame is destroyed).
class ChangingMapGuard {
 public:
  // The entering routines build the guard right after they see the flag down, with no co_await
  // between, so on the main thread no other entry can slip in.
  ChangingMapGuard() { ProjectUtils::SetIsChangingMap(true); }
  ~ChangingMapGuard() { Release(); }
  // A copy would lower the flag at its own end while the original still counts on holding it.
  ChangingMapGuard(const ChangingMapGuard&) = delete;
  ChangingMapGuard& operator=(const ChangingMapGuard&) = delete;
  void Release() {
    // Lowers the flag once at most. After an early Release another entry may have raised it again,
    // and this guard's destructor must not lower it for that one.
    if (mHeld) ProjectUtils::SetIsChangingMap(false);
    mHeld = false;
  }

 private:
  bool mHeld = true;
};

// Loads a model bundle and returns a fresh instance, or null when it is not a scene object.
engine::SceneObject* ModelInstance(const std::shared_ptr<LoadTask>& task) {
  if (!task->success) return nullptr;
  std::any data = task->GetData();
  // The pointer form of any_cast yields null for data of another type instead of throwing, so a
  // wrong asset ends up as the null below.
  if (auto* go = std::any_cast<engine::SceneObject*>(&data)) return *go;
  return nullptr;
}

// How long an entry waits for another entry to end, for the map's load and for the role's model.
// Local loads take a few frames; a wait that passes this has stalled, and the player is told
// rather than left in silence.
constexpr double kEnterWaitSeconds = 60.0;

// Waits for a started routine for at most kEnterWaitSeconds; yields whether it ended in time
// (it is stopped when it did not).
engine::Routine WaitBounded(engine::RoutineHandle handle, std::shared_ptr<bool> inTime) {
  const auto done = [handle] { return handle.Done(); };
  *inTime = co_await engine::UntilOr(done, kEnterWaitSeconds);
  // A routine that overran is stopped, so it does not go on working after its caller has given up.
  // The caller reads the outcome from the shared flag, which both hold.
  if (!*inTime) handle.Stop();
}

}  // namespace

engine::Routine ProjectUtils::EnterMap(int mapCfgId) {
  // Giving up here happens before the guard exists, so the flag of the entry that is still running
  // stays as it is.
  if (!co_await engine::UntilOr([] { return !IsChangingMap(); }, kEnterWaitSeconds)) {
    const std::string why =
        "map " + std::to_string(mapCfgId) + ": another map change did not end in time";
    engine::Log::Error("[ProjectUtils.EnterMap] " + why);
    OnEnterMapFailed.Raise(mapCfgId, why);
    co_return;
  }
  ChangingMapGuard guard;
  // Logged, and told to whoever waits for the map, once the routine's flag is down.
  auto failed = [&guard, mapCfgId](const std::string& why) {
    engine::Log::Error("[ProjectUtils.EnterMap] " + why);
    // A handler of the event may start another entry, which would have to wait if this one still
    // held the flag.
    guard.Release();
    OnEnterMapFailed.Raise(mapCfgId, why);
  };

  if (!hub::World().Load(mapCfgId)) {
    failed("map " + std::to_string(mapCfgId) + " could not be loaded");
    co_return;
  }
  auto inTime = std::make_shared<bool>(false);
  co_await WaitBounded(Utils::StartConroutine(hub::World().Wait()), inTime);
  // Two failures meet here: the wait ran out, or it ended with the map not loaded. The message
  // adds "in time" only for the first.
  if (!*inTime || !hub::World().Loaded()) {
    failed("map " + std::to_string(mapCfgId) + " did not finish loading" +
           (*inTime ? "" : " in time"));
    co_return;
  }

  auto task = LoadTask::Make(cfg::Consts::MODEL_PATH_ROLE, LoadTask::ResType::AssetBundle);
  LoadMgr::Instance().Load(task);
  // The wait writes its own result into inTime, so the value left by the map's wait is not
  // mistaken for the model's.
  co_await WaitBounded(task->Wait(), inTime);
  if (!*inTime) {
    failed("role model " + cfg::Consts::MODEL_PATH_ROLE + " did not load in time");
    co_return;
  }
  engine::SceneObject* roleGo = ModelInstance(task);
  // Ending in time is not yet success: a failed load, or data that is not a scene object, gives
  // null here.
  if (roleGo == nullptr) {
    failed("role model " + cfg::Consts::MODEL_PATH_ROLE + " is not loaded");
    co_return;
  }
  hub::World().Init(roleGo, mapCfgId);
  // Released before the check below, because a follow-up EnterMap waits for the flag to be down.
  guard.Release();

  // The server may have moved the player while the map loaded.
  const int now = hub::Role().MapCfgId();
  // If the role stands on map 8 once map 5 is built, map 8 is entered next. That run makes the
  // same check, so the chain ends when the map built is the role's own.
  if (now != mapCfgId) Utils::StartConroutine(EnterMap(now));
}

engine::Routine ProjectUtils::EnterBattle(int battleCfgId) {
  while (IsChangingMap()) co_await engine::NextFrame();
  ChangingMapGuard guard;

  // Closes without cue or line and keeps the always-shown panels. It comes before the lookup, so
  // the panels are closed for an unknown battle id too.
  CloseAllPanel(nullptr, false, false);
  const cfg::BattleCfg* battle = cfg::BattleCfg::Get(battleCfgId);
  if (battle == nullptr) {
    engine::Log::Error("[ProjectUtils.EnterBattle] battle is not exist, battleCfgId=" +
                       std::to_string(battleCfgId));
    // Each failure of this routine is reported to the battle hub. The guard is still held during
    // the call, so IsChangingMap is true there until the routine ends.
    hub::Battle().EnterFailed(battleCfgId);
    co_return;
  }
  const int mapCfgId = battle->mapCfgId;
  if (!hub::World().Load(mapCfgId)) {
    engine::Log::Error("[ProjectUtils.EnterBattle] map " + std::to_string(mapCfgId) +
                       " could not be loaded");
    hub::Battle().EnterFailed(battleCfgId);
    co_return;
  }
  co_await hub::World().Wait();
  // Wait only says that loading has ended; Loaded tells whether there is a map to fight on.
  if (!hub::World().Loaded()) {
    engine::Log::Error("[ProjectUtils.EnterBattle] map " + std::to_string(mapCfgId) +
                       " did not finish loading");
    hub::Battle().EnterFailed(battleCfgId);
    co_return;
  }

  auto task = LoadTask::Make(cfg::Consts::MODEL_PATH_FIGHTER, LoadTask::ResType::AssetBundle);
  LoadMgr::Instance().Load(task);
  co_await task->Wait();
  engine::SceneObject* fighterGo = ModelInstance(task);
  if (fighterGo == nullptr) {
    engine::Log::Error("[ProjectUtils.EnterBattle] fighter model " +
                       cfg::Consts::MODEL_PATH_FIGHTER + " is not loaded");
    hub::Battle().EnterFailed(battleCfgId);
    co_return;
  }
  hub::Battle().Init(fighterGo);
  // Asked for after Init has been given the fighter model. If Ear answers null, the listener is
  // detached and put at the origin instead.
  SetAudioListenerParentGo(hub::Battle().Ear());
  // The flag goes down before the event, so its handlers see the change as finished and may start
  // another entry. The guard's destructor then does nothing.
  guard.Release();
  OnBattleEntered.Raise();
}

engine::Routine ProjectUtils::EnterPlot(int plotCfgId) {
  while (IsChangingMap()) co_await engine::NextFrame();
  ChangingMapGuard guard;

  CloseAllPanel(nullptr, false, false);
  // Runs ahead of the plot lookup, so the world has been released even when the plot id turns out
  // to be unknown.
  hub::World().Release();
  const cfg::PlotCfg* plot = cfg::PlotCfg::Get(plotCfgId);
  if (plot == nullptr) {
    engine::Log::Error("[ProjectUtils.EnterPlot] plot is not exist, plotCfgId=" +
                       std::to_string(plotCfgId));
    // Failures of this routine are logged without raising an event; the guard lowers the flag as
    // the routine's frame goes.
    co_return;
  }
  const int loadMapCfgId = plot->loadMapCfgId;
  if (AudioController* ac = AudioController::Instance()) ac->ReleaseAll(false);

  // A map id below 1 means the plot plays without a map, in the empty scene. Any other id takes
  // the same load, wait and check steps as a battle's map.
  if (loadMapCfgId < 1) {
    auto task = LoadTask::Make(cfg::Consts::EMPTY_SCENE_NAME, LoadTask::ResType::Scene);
    LoadMgr::Instance().Load(task);
    co_await task->Wait();
    // A scene load hands over no object to use, so the success flag alone decides.
    if (!task->success) {
      engine::Log::Error("[ProjectUtils.EnterPlot] scene " + cfg::Consts::EMPTY_SCENE_NAME +
                         " is not loaded");
      co_return;
    }
  } else {
    if (!hub::World().Load(loadMapCfgId)) {
      engine::Log::Error("[ProjectUtils.EnterPlot] map " + std::to_string(loadMapCfgId) +
                         " could not be loaded");
      co_return;
    }
    co_await hub::World().Wait();
    if (!hub::World().Loaded()) {
      engine::Log::Error("[ProjectUtils.EnterPlot] map " + std::to_string(loadMapCfgId) +
                         " did not finish loading");
      co_return;
    }
  }

  hub::Plot().PlayPlot(plotCfgId);
  // The counterpart of the test above: only a plot that loaded a map sets up the scene's audio,
  // and only after PlayPlot has been called.
  if (loadMapCfgId > 0) {
    if (AudioController* ac = AudioController::Instance()) ac->InitScene();
  }
  // Held until the plot has been handed over and the audio set up, so a waiting entry cannot
  // replace the scene halfway.
  guard.Release();
}

// Reset clears the handlers of each event defined here. A new event needs a Clear there as well,
// or its handlers would outlive a Reset.
engine::Event<> ProjectUtils::OnInited{"ProjectUtils.OnInited"};
engine::Event<> ProjectUtils::OnCloseAllPanelBegin{"ProjectUtils.OnCloseAllPanelBegin"};
engine::Event<> ProjectUtils::OnPanelsReset{"ProjectUtils.OnPanelsReset"};
engine::Event<bool> ProjectUtils::OnPanelsClosed{"ProjectUtils.OnPanelsClosed"};
engine::Event<> ProjectUtils::OnBattleEntered{"ProjectUtils.OnBattleEntered"};
engine::Event<int, const std::string&> ProjectUtils::OnEnterMapFailed{
    "ProjectUtils.OnEnterMapFailed"};
engine::Event<> ProjectUtils::OnDoubleTaped{"ProjectUtils.OnDoubleTaped"};
engine::Event<> ProjectUtils::OnShake{"ProjectUtils.OnShake"};
