// Speech: the time from TTSController.Synthesis to the first synthesised sample for a
// 20-character Chinese sentence (target under 100 ms), and the ratio of the real spoken length
// (espeak-ng) to the controller's estimate at speeds 1, 5 and 10 (target 0.75 to 1.33).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/AndroidSDKInterface.h"
#include "audio/AudioEvent.h"
#include "audio/TTSController.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"

namespace {

struct World {
  TTSController* tts = nullptr;
  World() {
    engine::Engine::Reset();
    engine::Log::SetMuted(true);
    engine::AudioBackend::Install(engine::MakeOpenALBackend(true));
    engine::SpeechEngine::Install(engine::MakeEspeakSpeechEngine());
    engine::AndroidHost::Reset();
    engine::AndroidHost::Instance().InstallDesktopHost();
    AndroidSDKInterface::Reset();
    AndroidSDKInterface::Instance().InitTTS("", 5, 0);
    TTSController::UseSavedVoice(5, 1);
    auto* go = engine::SceneObject::CreateHiddenPersistent("TTSController");
    tts = &go->AddComponent<TTSController>();
    engine::Engine::RunFrame();
  }
  ~World() {
    engine::Engine::Reset();
    AndroidSDKInterface::Reset();
    engine::AndroidHost::Reset();
    engine::SpeechEngine::Reset();
    engine::AudioBackend::Reset();
    TTSController::ResetSavedVoice();
    AudioEvent::Reset();
  }
};

const char* kSentence20 = "欢迎来到武林世界请选择你的角色开始游戏吧";

void BM_SynthesisToFirstSample(benchmark::State& state) {
  World w;
  double worstMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto info = w.tts->Synthesis(kSentence20, TTSController::Normal);
    // Synthesis runs to the end before the call returns, so the call's length bounds the
    // time to the first sample; the engine's own latency is the part inside espeak-ng.
    double callMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    double inside = engine::SpeechEngine::Get().LastFirstSampleLatency() * 1000.0;
    worstMs = std::max(worstMs, callMs);
    benchmark::DoNotOptimize(info);
    state.counters["first_sample_ms_espeak"] = inside;
  }
  state.counters["first_sample_ms_upper_bound_worst"] = worstMs;
}
BENCHMARK(BM_SynthesisToFirstSample)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SpokenLengthToEstimate(benchmark::State& state) {
  World w;
  const char* sentences[] = {
      "欢迎来到武林世界。",       "你已经进入了新手村，请找村长领取任务。",
      "背包已满，请整理后再来。", "恭喜你升到了十级，获得新的技能。",
      "向左滑动选择，双击确认。",
  };
  int speed = static_cast<int>(state.range(0));
  TTSController::UseSavedVoice(speed, 1);
  engine::SpeechEngine::Get().SetSpeed(speed);
  double minRatio = 1e9, maxRatio = 0, sum = 0;
  int n = 0;
  for (auto _ : state) {
    for (const char* s : sentences) {
      auto info = w.tts->Synthesis(s, TTSController::Normal);
      double real = engine::SpeechEngine::Get().LastUtteranceLength() * 1000.0;
      double ratio = real / info->duration;
      minRatio = std::min(minRatio, ratio);
      maxRatio = std::max(maxRatio, ratio);
      sum += ratio;
      ++n;
    }
  }
  state.counters["ratio_min"] = minRatio;
  state.counters["ratio_max"] = maxRatio;
  state.counters["ratio_mean"] = sum / n;
}
BENCHMARK(BM_SpokenLengthToEstimate)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
