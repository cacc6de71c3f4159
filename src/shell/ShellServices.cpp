#include "shell/ShellServices.h"

#include <set>
#include <string>

#include "app/ServiceSlot.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "ui/ViewManager.h"
#include "ui/ViewType.h"

namespace shell {

namespace {

using engine::NotAvailable;

std::set<ui::ViewType> Types(const std::set<std::string>& names) {
  std::set<ui::ViewType> out;
  for (const std::string& name : names)
    if (ui::ViewType t = ui::FindViewType(name)) out.insert(t);
  return out;
}

}  // namespace

// --- Panels: the real ViewManager ------------------------------------------------------------
// A class that never registered has no panel, so leaving it out of a kept set changes nothing.

void IPanels::HideAllExcept(const std::set<std::string>& keep) {
  ViewManager::GetInstance().HideAllExcept(Types(keep));
}
void IPanels::DestroyAllExcept(const std::set<std::string>& keep) {
  ViewManager::GetInstance().DestroyAllExcept(Types(keep));
}
void IPanels::ShowModalView(const std::string& name) {
  ViewManager::GetInstance().ShowModalView(name, -1, {});
}
void IPanels::HideView(const std::string& name) {
  if (ui::ViewType t = ui::FindViewType(name)) ViewManager::GetInstance().HideView(t);
}
bool IPanels::IsShow(const std::string& name) {
  ui::ViewType t = ui::FindViewType(name);
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

// --- Speech and sound: the real controllers --------------------------------------------------

TTSInfoPtr ISpeechAndSound::SynthesisNormal(const std::string& text) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) return nullptr;
  return tts->Synthesis(text, TTSController::Normal);
}
void ISpeechAndSound::SetSpeed(int speed) {
  if (TTSController* tts = TTSController::Instance()) tts->SetSpeed(speed);
}
void ISpeechAndSound::SetSpeaker(int speaker) {
  if (TTSController* tts = TTSController::Instance()) tts->SetSpeaker(speaker);
}
void ISpeechAndSound::SetMusicVolume(float musicVolume) {
  if (AudioController* ac = AudioController::Instance()) ac->SetMusicVolume(musicVolume);
}
bool ISpeechAndSound::HasAudioController() {
  return AudioController::Instance() != nullptr;
}
void ISpeechAndSound::ReleaseAll(bool includeUI) {
  if (AudioController* ac = AudioController::Instance()) ac->ReleaseAll(includeUI);
}
void ISpeechAndSound::InitScene() {
  if (AudioController* ac = AudioController::Instance()) ac->InitScene();
}
void ISpeechAndSound::PlayAudio(int audioCfgId, float volume, float stereoPan,
                                const std::string& postfix) {
  AudioController::PlayAudio(audioCfgId, volume, stereoPan, postfix);
}

// --- Later subsystems: logging null defaults -------------------------------------------------

bool IWorld::Load(int) {
  NotAvailable("MapMgr.Load");
  return false;
}
engine::Routine IWorld::Wait() {
  co_return;
}
bool IWorld::Loaded() {
  return false;
}
void IWorld::Init(engine::SceneObject*, int) {
  NotAvailable("MapMgr.Init");
}
void IWorld::Release() {
  NotAvailable("MapMgr.Release");
}
int IWorld::RoleMapCfgId() {
  return 0;
}

void IBattle::Init(engine::SceneObject*) {
  NotAvailable("BattleMgr.Init");
}
engine::SceneObject* IBattle::Ear() {
  return nullptr;
}

void IStory::PlayPlot(int) {
  NotAvailable("PlotController.Play");
}
bool IStory::IsGuiding() {
  return false;
}
int IStory::GuidePhaseType() {
  return 0;
}

// --- Registry --------------------------------------------------------------------------------

IPanels& ShellServices::Panels() {
  return app::ServiceOrDefault<IPanels>();
}
ISpeechAndSound& ShellServices::Speech() {
  return app::ServiceOrDefault<ISpeechAndSound>();
}
IWorld& ShellServices::World() {
  return app::ServiceOrDefault<IWorld>();
}
IBattle& ShellServices::Battle() {
  return app::ServiceOrDefault<IBattle>();
}
IStory& ShellServices::Story() {
  return app::ServiceOrDefault<IStory>();
}

void ShellServices::SetPanels(std::shared_ptr<IPanels> s) {
  app::ServiceSlot<IPanels>() = std::move(s);
}
void ShellServices::SetSpeech(std::shared_ptr<ISpeechAndSound> s) {
  app::ServiceSlot<ISpeechAndSound>() = std::move(s);
}
void ShellServices::SetWorld(std::shared_ptr<IWorld> s) {
  app::ServiceSlot<IWorld>() = std::move(s);
}
void ShellServices::SetBattle(std::shared_ptr<IBattle> s) {
  app::ServiceSlot<IBattle>() = std::move(s);
}
void ShellServices::SetStory(std::shared_ptr<IStory> s) {
  app::ServiceSlot<IStory>() = std::move(s);
}

void ShellServices::Reset() {
  app::ServiceSlot<IPanels>().reset();
  app::ServiceSlot<ISpeechAndSound>().reset();
  app::ServiceSlot<IWorld>().reset();
  app::ServiceSlot<IBattle>().reset();
  app::ServiceSlot<IStory>().reset();
}
const engine::Resets::Entry kResetEntry("shell::ShellServices", engine::Resets::kShell,
                                        &ShellServices::Reset);

}  // namespace shell
