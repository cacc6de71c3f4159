/*
 * Holds the default bodies of the shell's service interfaces and the slots for installed
 * implementations. Many defaults only report through NotAvailable, others return fixed values or
 * do nothing, and the speech, barrier and online ones forward to AndroidSDKInterface or OnlineMgr.
 * The rest is the path of a spoken line: BeginPlayerAction opens a short window, NotAvailable may
 * use it once, and Say offers the text to the hook and falls back on Spoken, which counts it and
 * feeds the sink.
 */
#include "app/AppServices.h"

#include <set>

#include "app/AndroidSDKInterface.h"
#include "app/AppLog.h"
#include "app/OutputLog.h"
#include "app/ServiceSlot.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "net/OnlineMgr.h"

namespace app {

// Each distinct line is logged once per process: "Fps" without detail gives "[Fps] not available",
// and another detail makes another line.
void NotAvailable(const std::string& what, const std::string& detail) {
  static std::set<std::string> told;
  std::string line = "[" + what + "] " + (detail.empty() ? "" : detail + " ") + "not available";
  if (told.insert(line).second) AppLog::Info(line);
  // Kept outside the once-only test, so a player who repeats an action is answered again. Taking
  // the action limits the answer to one, even if the action reaches several such services.
  if (AppServices::TakePlayerAction()) AppServices::Say(kNotAvailableText);
}

void IViewService::Init(engine::SceneObject*) {
  NotAvailable("ViewManager.Init");
}
void IViewService::ShowView(const std::string&) {
  NotAvailable("ViewManager.ShowView");
}
bool IViewService::HasView(const std::string&) {
  return false;
}

void IAudioService::Init() {
  NotAvailable("AudioController.Init");
}
engine::Routine IAudioService::Wait() {
  NotAvailable("AudioController.Wait");
  // Makes the function a coroutine; the routine ends without waiting for anything.
  co_return;
}
void IAudioService::ReleaseAll(bool) {
  NotAvailable("AudioController.ReleaseAll");
}
void IAudioService::VoiceMessageInit(const std::string&) {
  NotAvailable("VoiceMessageController.Init");
}

void IPlatformService::PlatformInit() {
  NotAvailable("PlatformMgr.Init");
}
void IPlatformService::PlatformInitConf(const Share::Conf&) {
  NotAvailable("PlatformMgr.initConf");
}
bool IPlatformService::IsTest() {
  return false;
}
bool IPlatformService::IsAndroid() {
  return false;
}
void IPlatformService::Exit() {}
void IPlatformService::ClickBack() {}
void IPlatformService::AuthInit(const Share::Conf&) {
  NotAvailable("AuthMgr.Init");
}
void IPlatformService::LoginInit() {
  NotAvailable("LoginMgr.Init");
}
void IPlatformService::NotificationInit() {
  NotAvailable("NotificationMgr.Init");
}
void IPlatformService::InitTTS(const std::string& ttsPath, int speed, int speaker) {
  AndroidSDKInterface::Instance().InitTTS(ttsPath, speed, speaker);
}
// Goes to the host activity, which PlatformInit above does not fetch: AndroidSDKInterface::Init
// has to have run.
void IPlatformService::CloseBarrier() {
  AndroidSDKInterface::Instance().CloseBarrier();
}
void IPlatformService::OpenBarrier() {
  AndroidSDKInterface::Instance().OpenBarrier();
}

bool IBattleService::InBattle() {
  return false;
}

void ISettingsService::Init() {
  NotAvailable("Settings.Init");
}
// Within the 1 to 10 that AndroidSDKInterface::SetTTSSpeed lets through unchanged.
int ISettingsService::TTSSpeed() {
  return 5;
}
int ISettingsService::TTSSpeaker() {
  return 0;
}

void IProjectService::Init() {
  NotAvailable("ProjectUtils.Init");
  // The error log is the shell's own: it is kept even while the scene controllers are not built.
  if (OutputLog::Ins() == nullptr) {
    // Reached only while there is no OutputLog, so an existing one is kept.
    engine::SceneObject* go = engine::SceneObject::CreateHiddenPersistent("ProjectUtils");
    go->AddComponent<OutputLog>();
  }
}
void IProjectService::PinyinLoad(const std::vector<std::uint8_t>&) {
  NotAvailable("Pinyin.Load");
}
void IProjectService::AddFps(engine::SceneObject*) {
  NotAvailable("Fps");
}
void IProjectService::StatisticsUpdate() {}

void IOnlineService::Update() {
  OnlineMgr::Ins().Update();
}
void IOnlineService::Close() {
  OnlineMgr::Ins().Close();
}
void IOnlineService::DoReconnect() {
  OnlineMgr::Ins().DoReconnect();
}

IViewService& AppServices::Views() {
  return ServiceOrDefault<IViewService>();
}
IAudioService& AppServices::Audio() {
  return ServiceOrDefault<IAudioService>();
}
IPlatformService& AppServices::Platform() {
  return ServiceOrDefault<IPlatformService>();
}
IBattleService& AppServices::Battle() {
  return ServiceOrDefault<IBattleService>();
}
ISettingsService& AppServices::Settings() {
  return ServiceOrDefault<ISettingsService>();
}
IProjectService& AppServices::Project() {
  return ServiceOrDefault<IProjectService>();
}
IOnlineService& AppServices::Online() {
  return ServiceOrDefault<IOnlineService>();
}

// Here and in the other setters, a null pointer empties the slot, as Reset does.
void AppServices::SetViews(std::shared_ptr<IViewService> s) {
  ServiceSlot<IViewService>() = std::move(s);
}
void AppServices::SetAudio(std::shared_ptr<IAudioService> s) {
  ServiceSlot<IAudioService>() = std::move(s);
}
void AppServices::SetPlatform(std::shared_ptr<IPlatformService> s) {
  ServiceSlot<IPlatformService>() = std::move(s);
}
void AppServices::SetBattle(std::shared_ptr<IBattleService> s) {
  ServiceSlot<IBattleService>() = std::move(s);
}
void AppServices::SetSettings(std::shared_ptr<ISettingsService> s) {
  ServiceSlot<ISettingsService>() = std::move(s);
}
void AppServices::SetProject(std::shared_ptr<IProjectService> s) {
  ServiceSlot<IProjectService>() = std::move(s);
}

void AppServices::SetOnline(std::shared_ptr<IOnlineService> s) {
  ServiceSlot<IOnlineService>() = std::move(s);
}

namespace {
AppServices::SpokenLineSink& Sink() {
  static AppServices::SpokenLineSink sink;
  return sink;
}
AppServices::SayHook& SayHookRef() {
  static AppServices::SayHook hook;
  return hook;
}
std::uint64_t gSpokenCount = 0;
std::int64_t gActionFrame = -1;  // frame of the last player's action; -1: none yet
bool gActionAnswered = false;
}  // namespace

void AppServices::SetSpokenLineSink(SpokenLineSink sink) {
  Sink() = std::move(sink);
}

// The count rises even with no sink set, because Say relies on it to see whether a line was
// spoken.
void AppServices::Spoken(const std::string& text) {
  ++gSpokenCount;
  if (Sink()) Sink()(text);
}

std::uint64_t AppServices::SpokenCount() {
  return gSpokenCount;
}

void AppServices::SetSayHook(SayHook hook) {
  SayHookRef() = std::move(hook);
}

// Makes sure the line is spoken even if the hook is missing or stays silent. With the count at 7,
// a hook that reaches Spoken makes it 8 and nothing more happens; if it is still 7, the text is
// spoken here. A hook that only queues the text for later counts as silent.
void AppServices::Say(const std::string& text) {
  const std::uint64_t before = gSpokenCount;
  if (SayHookRef()) SayHookRef()(text);
  if (gSpokenCount == before) Spoken(text);
}

void AppServices::BeginPlayerAction() {
  gActionFrame = engine::Clock::FrameCount();
  gActionAnswered = false;
}

// True at most once per action, and only in its own frame or the next: for an action in frame 100,
// a first call in frame 100 or 101 succeeds, one in 102 does not.
bool AppServices::TakePlayerAction() {
  if (gActionFrame < 0 || gActionAnswered) return false;
  if (engine::Clock::FrameCount() > gActionFrame + 1) return false;
  gActionAnswered = true;
  return true;
}

// Clears the action window and the services, but leaves the sink, the hook and the spoken count as
// they are.
void AppServices::Reset() {
  gActionFrame = -1;
  gActionAnswered = false;
  ServiceSlot<IOnlineService>().reset();
  ServiceSlot<IViewService>().reset();
  ServiceSlot<IAudioService>().reset();
  ServiceSlot<IPlatformService>().reset();
  ServiceSlot<IBattleService>().reset();
  ServiceSlot<ISettingsService>().reset();
  ServiceSlot<IProjectService>().reset();
}
}  // namespace app
