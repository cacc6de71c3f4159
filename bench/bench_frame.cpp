// The cost of one frame of the loop: an idle frame, and a frame that drains 10,000 queued
// callbacks and fires 10,000 due timers. Reports the time per callback and per timer (the
// counters time_per_callback and time_per_timer, in seconds with an SI prefix: "5.2n" is 5.2 ns).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/LoadMgr.h"
#include "client/Main.h"
#include "engine/MainThreadChanger.h"
#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {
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
}  // namespace

BENCHMARK(BM_IdleFrame);
BENCHMARK(BM_FrameDrainingCallbacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFiringTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithCallbacksAndTimers)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
