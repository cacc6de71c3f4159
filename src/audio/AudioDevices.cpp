/*
 * Fills the engine's global device slots and builds the long-lived audio objects. InstallDevices
 * replaces devices first when real ones are wanted, then sets up the in-process host and its
 * speech reports, and last registers one frame service that drives them all. CreateControllers is
 * separate and works on scene objects, so it can be called again to fill in whatever is absent.
 */
#include "audio/AudioDevices.h"

#include "app/SpeechOptions.h"
#include "engine/MainThreadChanger.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "audio/AudioListener.h"
#include "audio/Recorder.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Microphone.h"
#include "engine/Physics.h"
#include "engine/SpeechEngine.h"

namespace audio {

namespace {

// The speech engine the options or the settings name; its reports from other threads reach
// the main thread through the main-thread queue.
void InstallSpeechEngine(const app::SpeechOptions& options) {
  engine::SpeechEngineChoice choice;
  choice.engine = options.EngineChoice();
  choice.voice = options.VoiceChoice();
  std::string chosen;
  // The engine may report from its own threads, so it is handed a poster that queues each function
  // for the main thread. The chosen name comes back through the last argument and is logged
  // because it can differ from the one asked for.
  auto speech = engine::MakeSpeechEngine(
      choice,
      [](std::function<void()> fn) { MainThreadChanger::Ins().AddMainThreadFunc(std::move(fn)); },
      &chosen);
  engine::Log::Info("[audio.Install] speech engine: " + chosen);
  engine::SpeechEngine::Install(std::move(speech));
}

}  // namespace

void CreateControllers() {
  if (!AudioController::Instance()) {
    auto* go = engine::SceneObject::Create("AudioController");
    go->SetPersistent(true);
    go->AddComponent<AudioController>();
  }
  if (!AudioListener::Current()) {
    auto* go = engine::SceneObject::Create("AudioListener");
    go->SetPersistent(true);
    go->AddComponent<AudioListener>();
    go->AddComponent<AudioListenerContainer>();
  }
  // This block must come before the voice message one, which attaches its component to the object
  // owning TTSController::Instance() and dereferences that pointer unchecked.
  if (!TTSController::Instance()) {
    auto* go = engine::SceneObject::CreateHiddenPersistent("TTSController");
    go->AddComponent<TTSController>();
    go->AddComponent<Recorder>();
  }
  // Without a kit (SetKit) it answers "not available".
  if (!VoiceMessageController::Instance())
    TTSController::Instance()->Owner().AddComponent<VoiceMessageController>();
}

void InstallDevices(bool realDevices, const app::SpeechOptions& speech) {
  if (realDevices) {
    // A null backend is not fatal: the Install call is skipped, the backend already in place
    // stays, and speech and microphone are still set up.
    if (auto backend = engine::MakeOpenALBackend(false)) {
      engine::AudioBackend::Install(std::move(backend));
    } else {
      engine::Log::Error("[audio.Install] OpenAL cannot start, sounds are recorded only");
    }
    InstallSpeechEngine(speech);
    engine::Microphone::Install(engine::MakeOpenALMicrophone());
  }
  auto& host = engine::AndroidHost::Instance();
  host.InstallDesktopHost();
  AudioEvent::JoinHostSpeechReports();
  // The lambda captures nothing and looks up each device again every frame, so a device installed
  // later is pumped without registering again.
  engine::Engine::AddFrameService([] {
    engine::SpeechEngine::Get().Pump();
    engine::AndroidHost::Instance().Pump();
    engine::Microphone::Get().Pump();
    engine::Physics::Step();
    engine::AudioBackend::Get().Pump();
  });
}

}  // namespace audio
