// Frames per second through the session decoder from a loopback socket: the scripted server
// writes small frames in large batches and one client session receives and decodes them on its
// receive thread.
//
// SessionDecodeFromLoopback counts the messages inside dispatch, with no queue. Beside it,
// SessionDecodeFromLoopback/queued does the same work the client's way: dispatch queues each
// message for the main thread (QueueingManager), and the benchmark's thread is the main thread,
// draining the queue once a frame at 30 frames a second; a network frame counts once the main
// thread has drained its message. The queued figure is the one to quote. Target, printed beside it
// ("target" and a label that says whether it is met): at least 1.9 million small frames per
// second. A run that delivered nothing, or not every frame, fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Measured.h"
#include "QueueingManager.h"
#include "net/Manager.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"
#include "support/ScriptedGameServer.h"

namespace {

constexpr double kTargetFramesPerSecond = 1.9e6;

void AddOnlineTypes(Net::Manager& manager) {
  for (const auto& [type, proto] : online::AllMsgs::All().All()) manager.addMessageType(proto);
}

// The frames of one iteration: kWrites writes of kFramesPerWrite 16-byte frames (an 8-byte body
// of two int32 fields).
constexpr int kFramesPerWrite = 4096;
constexpr int kWrites = 64;
constexpr std::int64_t kFramesPerIteration = std::int64_t{kFramesPerWrite} * kWrites;

std::vector<std::uint8_t> Batch() {
  online::msg::SOnlineReward reward;
  reward.awardId = 1;
  reward.timeleft = 2;
  const auto one = testsupport::ScriptedGameServer::FrameBytes(reward);
  std::vector<std::uint8_t> batch;
  for (int i = 0; i < kFramesPerWrite; ++i) batch.insert(batch.end(), one.begin(), one.end());
  return batch;
}

// Connects `mgr` to `server` and waits until the session is open; none (the benchmark failed)
// when no connection came.
template <class M>
std::shared_ptr<Net::Session> Connect(benchmark::State& state, const char* name,
                                      testsupport::ScriptedGameServer& server, M& mgr) {
  std::shared_ptr<Net::Session> session = mgr.CreateClientSession(server.Host(), server.Port());
  if (!server.AcceptClient()) {
    state.SkipWithError("no connection");
    return nullptr;
  }
  while (mgr.added.load() == 0) std::this_thread::yield();
  return session;
}

void SetFramesPerSecond(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kFramesPerIteration), benchmark::Counter::kIsRate);
}

class CountingManager : public Net::Manager {
 public:
  CountingManager() { AddOnlineTypes(*this); }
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
  if (!Connect(state, "SessionDecodeFromLoopback", server, mgr)) return;
  const std::vector<std::uint8_t> batch = Batch();
  const std::int64_t before = mgr.count.load();
  for (auto _ : state) {
    std::int64_t target = mgr.count.load() + kFramesPerIteration;
    auto t0 = std::chrono::steady_clock::now();
    for (int w = 0; w < kWrites; ++w) server.SendRaw(batch);
    while (mgr.count.load() < target) std::this_thread::yield();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  SetFramesPerSecond(state);
  state.SetLabel("no queue; quote the queued figure");
  if (state.iterations() == 0 ||
      mgr.count.load() - before < state.iterations() * kFramesPerIteration) {
    state.SkipWithError("not every frame was decoded");
  }
}

// The client's way. The server writes from a thread of its own while this thread runs the main
// thread's frames: it waits for the next frame's time on the steady clock (polling, as a sleep
// would add the scheduler's wake-up to the frame), then drains everything queued. The last frame
// of an iteration starts as soon as its last message is queued, so that no wait for a frame past
// the burst is counted. Besides: "per_frame" the messages a frame drained, "pooled" the
// fraction of them decoded into the pool's objects, and "pooled_after_first" that fraction
// from the second iteration on, once the pool has grown to the bursts.
void BM_SessionQueuedFromLoopback(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto kFrame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1 / benchsupport::kFramesPerSecond));
  testsupport::ScriptedGameServer server;
  benchsupport::QueueingManager mgr;
  AddOnlineTypes(mgr);
  std::shared_ptr<Net::Session> session =
      Connect(state, "SessionDecodeFromLoopback/queued", server, mgr);
  if (!session) return;
  const std::vector<std::uint8_t> batch = Batch();
  std::int64_t framesDrawn = 0, drained = 0;
  std::int64_t drainedInFirst = -1;
  std::size_t reusedInFirst = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (drainedInFirst < 0 && drained > 0) {
      drainedInFirst = drained;
      reusedInFirst = session->Pool().ReuseCount();
    }
    const std::int64_t target = mgr.QueuedTotal() + kFramesPerIteration;
    const auto t0 = Clock::now();
    std::thread writer([&] {
      for (int w = 0; w < kWrites; ++w) server.SendRaw(batch);
    });
    auto next = t0 + kFrame;
    for (bool last = false; !last;) {
      while (Clock::now() < next && mgr.QueuedTotal() < target) std::this_thread::yield();
      last = mgr.QueuedTotal() >= target;
      drained += mgr.DrainFrame();
      ++framesDrawn;
      const auto now = Clock::now();
      while (next <= now) next += kFrame;
    }
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    seconds += took;
    state.SetIterationTime(took);
    writer.join();
  }
  SetFramesPerSecond(state);
  const auto n = static_cast<double>(drained);
  state.counters["per_frame"] = n / static_cast<double>(std::max<std::int64_t>(framesDrawn, 1));
  state.counters["pooled"] = static_cast<double>(session->Pool().ReuseCount()) / std::max(n, 1.0);
  if (drainedInFirst > 0 && drained > drainedInFirst) {
    state.counters["pooled_after_first"] =
        static_cast<double>(session->Pool().ReuseCount() - reusedInFirst) /
        static_cast<double>(drained - drainedInFirst);
  }
  state.counters["target"] = kTargetFramesPerSecond;
  const double rate = static_cast<double>(drained) / seconds;
  state.SetLabel(rate >= kTargetFramesPerSecond ? "target met" : "BELOW TARGET");
  if (drained == 0 || drained != state.iterations() * kFramesPerIteration) {
    state.SkipWithError("not every frame was queued and drained");
  }
}

}  // namespace

BENCHMARK(BM_SessionDecodeFromLoopback)
    ->Name("SessionDecodeFromLoopback")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionQueuedFromLoopback)
    ->Name("SessionDecodeFromLoopback/queued")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_session");
}
