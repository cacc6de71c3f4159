// Frames per second through the session decoder from a loopback socket: the scripted server
// writes small frames in large batches, one client session receives and decodes them on its
// receive thread and the manager counts what it dispatches. Target: at least 500,000 small
// frames per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/MessageRegistry.h"
#include "net/Manager.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"

namespace {

class CountingManager : public Net::Manager {
 public:
  CountingManager() {
    for (const auto& [type, proto] : online::AllMsgs::All().All()) addMessageType(proto);
  }
  ~CountingManager() override { Shutdown(); }
  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>&) override {
    count.fetch_add(1, std::memory_order_relaxed);
  }
  std::atomic<std::int64_t> count{0};
  std::atomic<int> added{0};

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override { ++added; }
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {}
};

void BM_SessionDecodeFromLoopback(benchmark::State& state) {
  testsupport::ScriptedGameServer server;
  CountingManager mgr;
  mgr.CreateClientSession(server.Host(), server.Port());
  if (!server.AcceptClient()) {
    state.SkipWithError("no connection");
    return;
  }
  while (mgr.added.load() == 0) std::this_thread::yield();

  // 16-byte frames: an 8-byte body of two int32 fields.
  online::msg::SOnlineReward reward;
  reward.awardId = 1;
  reward.timeleft = 2;
  const auto one = testsupport::ScriptedGameServer::FrameBytes(reward);
  const int kFramesPerWrite = 4096;
  std::vector<std::uint8_t> batch;
  for (int i = 0; i < kFramesPerWrite; ++i) batch.insert(batch.end(), one.begin(), one.end());
  const int kWrites = 64;

  for (auto _ : state) {
    std::int64_t target = mgr.count.load() + std::int64_t{kFramesPerWrite} * kWrites;
    auto t0 = std::chrono::steady_clock::now();
    for (int w = 0; w < kWrites; ++w) server.SendRaw(batch);
    while (mgr.count.load() < target) std::this_thread::yield();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerWrite * kWrites);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerWrite * kWrites,
                         benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_SessionDecodeFromLoopback)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
