// The cost of one frame of the loop: an idle frame, and a frame that drains 10,000 queued
// callbacks and fires 10,000 due timers. Reports the time per callback and per timer (the
// counters time_per_callback and time_per_timer, in seconds with an SI prefix: "5.2n" is 5.2 ns).
//
// Timers at scale: 1k, 10k and 100k timers scheduled and fired in one frame, all on one due time
// or each on its own, with a small callback or one that captures a string and a shared pointer
// (too big for std::function's inline storage). Targets, printed after the run: a timer on its
// own due time costs at most 1.5 times one sharing a due time, and the cost per timer at 100k
// distinct due times is at most 1.5 times that at 1k (flat); each figure is the best of the
// runs of its case, in CPU time of the thread.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/LoadMgr.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "client/Main.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MainThreadChanger.h"

namespace {
// CPU seconds of this thread: the figures compared after the run do not count time the
// machine gave to other work.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int kItems = 10000;

// A headless engine with the root component Main on an empty package: the tick runs every
// frame step (queues, connection, timers, loader) with nothing to do.
struct World {
  World() {
    engine::Engine::Reset();
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    dir = std::filesystem::temp_directory_path() / "bench_frame";
    std::filesystem::create_directories(dir / "package");
    engine::FileSystem::SetPackageDir(dir / "package");
    engine::FileSystem::SetDataDir(dir / "data");
    engine::SceneObject::Create("Main")->AddComponent<Main>();
    engine::Engine::RunFrames(60);  // start-up runs (and stops at the missing configuration)
  }
  ~World() {
    engine::Engine::Reset();
    TimeUtil::Reset();
    MainThreadChanger::Reset();
    LoadMgr::Reset();
    Utils::Reset();
    Main::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

void BM_IdleFrame(benchmark::State& state) {
  World w;
  for (auto _ : state) engine::Engine::RunFrame();
}

void BM_FrameDrainingCallbacks(benchmark::State& state) {
  World w;
  long long sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kItems; ++i) MainThreadChanger::Ins().AddMainThreadFunc([&sum] { ++sum; });
    state.ResumeTiming();
    engine::Engine::RunFrame();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["time_per_callback"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameFiringTimers(benchmark::State& state) {
  World w;
  long long sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kItems; ++i)
      TimeUtil::DelayCall(0, [&sum](const std::vector<std::any>&) { ++sum; });
    state.ResumeTiming();
    engine::Engine::RunFrame();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["time_per_timer"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithCallbacksAndTimers(benchmark::State& state) {
  World w;
  long long sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kItems; ++i) {
      MainThreadChanger::Ins().AddMainThreadFunc([&sum] { ++sum; });
      TimeUtil::DelayCall(0, [&sum](const std::vector<std::any>&) { ++sum; });
    }
    state.ResumeTiming();
    engine::Engine::RunFrame();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["time_per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2 * kItems,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Seconds per timer of the scale runs, by name (filled as they run, compared in main).
std::map<std::string, double>& PerTimer() {
  static std::map<std::string, double> m;
  return m;
}

enum class Due { Shared, Distinct };
enum class Callback { Small, Capturing };

// Schedules n timers and runs the frame that fires them, both timed.
void ScheduleAndFire(benchmark::State& state, Due due, Callback callback, const char* name) {
  World w;
  const int n = static_cast<int>(state.range(0));
  long long sum = 0;
  auto shared = std::make_shared<int>(1);
  const std::string label = "timer label that is long enough to live on the heap";
  const double t0 = ThreadSeconds();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      // Negative delays: every timer is due in the next frame, in its own order.
      float delay = due == Due::Shared ? -1.f : -1.f - static_cast<float>(i) * 1e-4f;
      if (callback == Callback::Small) {
        TimeUtil::DelayCall(delay, [&sum](const std::vector<std::any>&) { ++sum; });
      } else {
        TimeUtil::DelayCall(delay, [&sum, label, shared, i](const std::vector<std::any>&) {
          sum += static_cast<long long>(label.size()) + *shared + i;
        });
      }
    }
    engine::Engine::RunFrame();
  }
  double seconds = ThreadSeconds() - t0;
  benchmark::DoNotOptimize(sum);
  if (TimeUtil::Count() != 0) state.SkipWithError("timers left unfired");
  const double timers = static_cast<double>(state.iterations()) * n;
  state.counters["time_per_timer"] =
      benchmark::Counter(timers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The best of the runs (the library runs each case more than once): the least disturbed by
  // other work on the machine.
  if (timers > 0) {
    auto [it, fresh] =
        PerTimer().emplace(std::string(name) + "/" + std::to_string(n), seconds / timers);
    if (!fresh) it->second = std::min(it->second, seconds / timers);
  }
}

void BM_TimersSharedDue(benchmark::State& state) {
  ScheduleAndFire(state, Due::Shared, Callback::Small, "shared");
}
void BM_TimersDistinctDue(benchmark::State& state) {
  ScheduleAndFire(state, Due::Distinct, Callback::Small, "distinct");
}
void BM_TimersSharedDueCapturing(benchmark::State& state) {
  ScheduleAndFire(state, Due::Shared, Callback::Capturing, "shared_capturing");
}
void BM_TimersDistinctDueCapturing(benchmark::State& state) {
  ScheduleAndFire(state, Due::Distinct, Callback::Capturing, "distinct_capturing");
}
}  // namespace

BENCHMARK(BM_IdleFrame);
BENCHMARK(BM_FrameDrainingCallbacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFiringTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithCallbacksAndTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimersSharedDue)
    ->Repetitions(3)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimersDistinctDue)
    ->Repetitions(3)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimersSharedDueCapturing)
    ->Repetitions(3)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimersDistinctDueCapturing)
    ->Repetitions(3)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

namespace {
// One line per figure: its value, its target and whether this run met it.
void Report(const char* what, const std::string& a, const std::string& b, double limit) {
  auto& m = PerTimer();
  if (!m.count(a) || !m.count(b)) return;  // filtered out
  double ratio = m[a] / m[b];
  std::printf("%-58s %6.2f  (target <= %.2f)  %s\n", what, ratio, limit,
              ratio <= limit ? "met" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nTimers: cost per timer, scheduled and fired in one frame\n");
  for (const auto& [name, seconds] : PerTimer())
    std::printf("  %-28s %7.1f ns per timer\n", name.c_str(), seconds * 1e9);
  for (const char* kind : {"", "_capturing"}) {
    std::string k = kind;
    std::string suffix = k.empty() ? "" : " (capturing callbacks)";
    for (int n : {1000, 10000, 100000}) {
      std::string tail = "/" + std::to_string(n);
      Report(("distinct / shared due time, " + std::to_string(n) + " timers" + suffix).c_str(),
             "distinct" + k + tail, "shared" + k + tail, 1.5);
    }
    Report(("distinct due times, 100k / 1k per timer" + suffix).c_str(), "distinct" + k + "/100000",
           "distinct" + k + "/1000", 1.5);
  }
  return 0;
}
