// Speech: the main thread's share of one TTSController.Synthesis call (the call itself: the
// text is synthesised on the synthesiser thread) for 20, 200 and 2,000 characters (target under
// 1 ms each), the time from TTSController.Synthesis to the first synthesised sample reaching the
// voice on the main thread for a 20-character Chinese sentence (target under 100 ms, every
// iteration printed), and the ratio of
// the real spoken length to the controller's estimate (target 0.75 to 1.33) for Han-only,
// mixed Latin and digit, percent and one-character texts at speeds 1, 5 and 10, with both
// speech engines:
//   - espeak-ng, speakers 0 and 1: the controller speaks through the engine, which synthesises
//     the text to samples; the real length is the samples' length;
//   - speech-dispatcher: its espeak-ng output module says the text with the Mandarin voice at
//     the module's rate for the engine's speech-dispatcher rate (SpeechdEspeakRate, the
//     desktop's own rate at 0); the bench synthesises the text to samples with the same
//     espeak-ng at that rate, and compares with the estimate for that engine.
// Every text's figures are printed after the run, then the range of each group beside the
// target, and the former estimate (350 - 20 * speed ms per counted character) beside it.
#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Measured.h"
#include "app/AndroidSDKInterface.h"
#include "audio/AudioEvent.h"
#include "audio/TTSController.h"
#include "engine/AndroidHost.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"
#include "engine/SpeechEngine.h"
#include "engine/SpokenDuration.h"
#include "engine/Text.h"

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

// The waits for the synthesiser that ran out: a text never synthesised measures nothing.
int gTimeouts = 0;

// Runs the main-thread queue until the engine says so (the synthesiser thread's reports come
// through it); false after 30 s.
bool RunMainThreadUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ++gTimeouts;
      return false;
    }
    MainThreadChanger::Ins().Update();
    std::this_thread::yield();
  }
  return true;
}
bool Synthesised() {
  return RunMainThreadUntil([] { return engine::SpeechEngine::Get().LastUtteranceLength() >= 0; });
}

// n characters: the sentence, and for longer texts sentences with their punctuation, as a
// notice has (espeak-ng complains about a clause of hundreds of characters).
std::string Chars(int n) {
  if (n <= 20) return engine::text::ToUtf8(engine::text::ToUtf16(kSentence20).substr(0, n));
  std::u16string one = u"欢迎来到武林世界，请选择你的角色开始游戏吧。", text;
  while (static_cast<int>(text.size()) < n) text += one;
  text.resize(static_cast<std::size_t>(n));
  return engine::text::ToUtf8(text);
}

struct CallShare {
  int characters;
  double worstMs, meanMs;
};
std::vector<CallShare>& CallShares() {
  static std::vector<CallShare> v;
  return v;
}

// The main thread's share of a Synthesis call: the call only (each iteration waits, outside
// the timing, for the previous text's synthesis to end, so the thread is idle when it starts).
void BM_SynthesisMainThreadShare(benchmark::State& state) {
  World w;
  const int n = static_cast<int>(state.range(0));
  const std::string text = Chars(n);
  double worst = 0, sum = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto info = w.tts->Synthesis(text, TTSController::Normal);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    worst = std::max(worst, ms);
    sum += ms;
    benchmark::DoNotOptimize(info);
    Synthesised();
    state.ResumeTiming();
  }
  double mean = state.iterations() ? sum / static_cast<double>(state.iterations()) : 0;
  state.counters["call_ms_worst"] = worst;
  state.counters["call_ms_mean"] = mean;
  CallShares().push_back({n, worst, mean});
}
BENCHMARK(BM_SynthesisMainThreadShare)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

std::vector<double>& FirstSampleMs() {
  static std::vector<double> v;
  return v;
}
std::vector<double>& CallMs() {
  static std::vector<double> v;
  return v;
}

void BM_SynthesisToFirstSample(benchmark::State& state) {
  World w;
  double worstMs = 0, sumInside = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto info = w.tts->Synthesis(kSentence20, TTSController::Normal);
    // The first piece reaches the voice once the main thread runs its report: the time to
    // that bounds the time to the first sample; the engine's own latency is the time to the
    // first sample on the synthesiser thread.
    RunMainThreadUntil([] { return engine::SpeechEngine::Get().LastFirstSampleLatency() >= 0; });
    double callMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    double inside = engine::SpeechEngine::Get().LastFirstSampleLatency() * 1000.0;
    state.PauseTiming();
    Synthesised();
    state.ResumeTiming();
    worstMs = std::max(worstMs, callMs);
    sumInside += inside;
    FirstSampleMs().push_back(inside);
    CallMs().push_back(callMs);
    benchmark::DoNotOptimize(info);
  }
  state.counters["first_sample_ms_espeak_mean"] =
      state.iterations() ? sumInside / static_cast<double>(state.iterations()) : 0;
  state.counters["first_sample_ms_upper_bound_worst"] = worstMs;
}
BENCHMARK(BM_SynthesisToFirstSample)->Unit(benchmark::kMillisecond)->Iterations(20);

// The texts, by group.
struct Text {
  const char* group;
  const char* text;
};
const Text kTexts[] = {
    {"han", "欢迎来到武林世界。"},
    {"han", "你已经进入了新手村，请找村长领取任务。"},
    {"han", "背包已满，请整理后再来。"},
    {"han", "恭喜你升到了十级，获得新的技能。"},
    {"han", "向左滑动选择，双击确认。"},
    {"han", "当前生命值已经很低了，请尽快使用药品恢复，或者返回城镇休息。"},
    {"han", "确认"},
    {"mixed", "获得100金币"},
    {"mixed", "你获得了Excalibur"},
    {"mixed", "等级Lv10"},
    {"mixed", "VIP3特权已开启"},
    {"mixed", "队伍成员：Tom，Jerry"},
    {"mixed", "你在PK中击败了Alex"},
    {"mixed", "剩余时间12分钟"},
    {"mixed", "坐标X 120 Y 45"},
    {"mixed", "2026年12月27日"},
    {"mixed", "您有3封新邮件"},
    {"percent", "攻击力提升20%"},
    {"percent", "HP 50%"},
    {"percent", "MP剩余30%"},
    {"percent", "经验加成150%，持续2小时"},
    {"percent", "暴击率+5%"},
    {"percent", "血量低于10%时自动使用药品"},
    {"percent", "第1名获得1000元宝和50%经验"},
    {"percent", "100%"},
    {"one", "好"},
    {"one", "你"},
    {"one", "是"},
    {"one", "来"},
    {"one", "去"},
    {"one", "左"},
};

// The former estimate: 350 - 20 * speed ms per character, 25 marks not counted.
int FormerEstimate(const std::string& text, int speed) {
  static const std::u16string kUncounted = u".。,！?？：:-—、\"'“”《》<…；;[]【】";
  int count = 0;
  for (char16_t c : engine::text::ToUtf16(text))
    if (kUncounted.find(c) == std::u16string::npos) ++count;
  return (350 - 20 * speed) * count;
}

struct Measure {
  std::string engine, group, text;
  int speed;
  double real, estimate, former;
};
std::vector<Measure>& Measures() {
  static std::vector<Measure> v;
  return v;
}

// One engine at one speed: every text spoken once (one iteration).
void SpokenLength(benchmark::State& state, int speaker, bool speechd) {
  World w;
  const int speed = static_cast<int>(state.range(0));
  TTSController::UseSavedVoice(speed, speaker);
  auto& engine = engine::SpeechEngine::Get();
  engine.SetSpeaker(speaker);
  engine.SetSpeed(speed);
  const int speechdRate = engine::SpeechdEspeakRate(engine::SpeechdRateForSpeed(speed, 0));
  // The module's rate, set on espeak-ng directly (the engine keeps it until its next speed).
  // espeak-ng is the synthesiser thread's: set once that thread has run the engine's own
  // settings and waits (a line synthesised to the end shows it).
  if (speechd) {
    engine.Speak("好", "bench");
    Synthesised();
    espeak_SetParameter(espeakRATE, speechdRate, 0);
  }
  const std::string name = speechd ? "speechd" : "espeak speaker " + std::to_string(speaker);
  double lo = 1e9, hi = 0;
  for (auto _ : state) {
    for (const Text& t : kTexts) {
      double estimate = 0;
      if (speechd) {
        engine.Speak(t.text, "bench");
        estimate = engine::SpokenMilliseconds(t.text, speechdRate);
      } else {
        auto info = w.tts->Synthesis(t.text, TTSController::Normal);
        estimate = info->duration;
      }
      Synthesised();
      double real = engine.LastUtteranceLength() * 1000.0;
      Measures().push_back({name, t.group, t.text, speed, real, estimate,
                            static_cast<double>(FormerEstimate(t.text, speed))});
      lo = std::min(lo, real / estimate);
      hi = std::max(hi, real / estimate);
    }
  }
  state.counters["ratio_min"] = lo;
  state.counters["ratio_max"] = hi;
}

void BM_SpokenLengthEspeakSpeaker0(benchmark::State& state) {
  SpokenLength(state, 0, false);
}
void BM_SpokenLengthEspeakSpeaker1(benchmark::State& state) {
  SpokenLength(state, 1, false);
}
void BM_SpokenLengthSpeechd(benchmark::State& state) {
  SpokenLength(state, 1, true);
}
BENCHMARK(BM_SpokenLengthEspeakSpeaker0)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpokenLengthEspeakSpeaker1)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpokenLengthSpeechd)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every wait ended with its text synthesised, and every figure holds a measured length.
void Check(bench::Measured& m) {
  m.Holds("every text synthesised within 30 s (" + std::to_string(gTimeouts) + " waits ran out)",
          gTimeouts == 0);
  if (m.Ran("BM_SynthesisToFirstSample")) {
    m.AtLeast("first samples timed", static_cast<double>(FirstSampleMs().size()));
    for (double ms : FirstSampleMs()) m.Holds("a first sample's time was reported", ms >= 0);
  }
  const std::pair<const char*, const char*> kEngines[] = {
      {"BM_SpokenLengthEspeakSpeaker0", "espeak speaker 0"},
      {"BM_SpokenLengthEspeakSpeaker1", "espeak speaker 1"},
      {"BM_SpokenLengthSpeechd", "speechd"}};
  for (const auto& [benchmark, engine] : kEngines) {
    if (!m.Ran(benchmark)) continue;
    const auto spoken = std::count_if(Measures().begin(), Measures().end(),
                                      [e = engine](const Measure& x) { return x.engine == e; });
    m.AtLeast(std::string(engine) + ": spoken lengths measured", static_cast<double>(spoken));
  }
  for (const Measure& x : Measures())
    m.Holds(x.engine + " speed " + std::to_string(x.speed) + " \"" + x.text +
                "\": a spoken length above zero",
            x.real > 0);
}

void Summary() {
  if (!CallShares().empty()) {
    std::printf("\nMain thread's share of a Synthesis call (target < 1 ms):\n");
    for (const auto& c : CallShares())
      std::printf("  %5d characters: worst %.3f ms, mean %.3f ms  %s\n", c.characters, c.worstMs,
                  c.meanMs, c.worstMs < 1 ? "met" : "MISSED");
  }
  if (!FirstSampleMs().empty()) {
    std::printf(
        "\nTime to the first sample, every iteration (ms on the synthesiser thread / to the "
        "voice on the main thread):\n");
    double worst = 0;
    for (std::size_t i = 0; i < FirstSampleMs().size(); ++i) {
      std::printf("  %2zu: %6.1f / %6.1f\n", i + 1, FirstSampleMs()[i], CallMs()[i]);
      worst = std::max(worst, FirstSampleMs()[i]);
    }
    std::printf("  worst %.1f ms  (target < 100 ms)  %s\n", worst, worst < 100 ? "met" : "MISSED");
  }
  if (Measures().empty()) return;
  std::printf(
      "\nSpoken length / estimate, every text (real ms, estimate ms, ratio; former ratio)\n");
  for (const auto& m : Measures())
    std::printf("  %-16s speed %2d  %-8s %7.0f %7.0f  %5.2f  (former %5.2f)  %s\n",
                m.engine.c_str(), m.speed, m.group.c_str(), m.real, m.estimate, m.real / m.estimate,
                m.former > 0 ? m.real / m.former : 0, m.text.c_str());
  struct Range {
    double lo = 1e9, hi = 0, formerLo = 1e9, formerHi = 0;
    int n = 0, in = 0;
  };
  std::map<std::string, Range> ranges;
  for (const auto& m : Measures()) {
    char key[96];
    std::snprintf(key, sizeof key, "%-16s speed %2d  %-8s", m.engine.c_str(), m.speed,
                  m.group.c_str());
    Range& r = ranges[key];
    double ratio = m.real / m.estimate, former = m.former > 0 ? m.real / m.former : 0;
    r.lo = std::min(r.lo, ratio);
    r.hi = std::max(r.hi, ratio);
    r.formerLo = std::min(r.formerLo, former);
    r.formerHi = std::max(r.formerHi, former);
    ++r.n;
    if (ratio >= 0.75 && ratio <= 1.33) ++r.in;
  }
  std::printf("\nSpoken length / estimate by group (target 0.75 to 1.33)\n");
  for (const auto& [key, r] : ranges)
    std::printf("  %s %5.2f - %5.2f  %-6s  %2d of %2d in target   (former %5.2f - %5.2f)\n",
                key.c_str(), r.lo, r.hi, r.lo >= 0.75 && r.hi <= 1.33 ? "met" : "MISSED", r.in, r.n,
                r.formerLo, r.formerHi);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_speech", [](bench::Measured& m) {
    Summary();
    Check(m);
  });
}
