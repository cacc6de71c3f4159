// Encode and decode rate of the codec on a realistic mix of records, in MB/s, each printed next
// to memcpy of the same bytes measured in the same iterations ("memcpy_MB/s", and "of_memcpy" as
// the fraction; "of_hot_memcpy" is the fraction of memcpy repeated in a tight loop with both
// buffers hot, for comparison).
//
// Decode/* decodes as a session's frame reader does, frames through the reader into pooled
// message objects, but lets each message go inside dispatch, so every frame reuses the one
// object of its type; DecodeVarying/* does the same with the records changing places between
// frames, so that strings and lists are refilled with other lengths. Beside each of them,
// Decode/*/queued and DecodeVarying/*/queued do the same work the client's way: dispatch queues
// the messages for the main thread, which drains the queue once a frame at 30 frames a second,
// so that a burst holds hundreds of messages of one type at once, each decoded into an object
// that the drain of an earlier frame let go of (or a fresh one while the pool has none free). The
// queued figures are the decode rates to quote; the targets, printed beside them ("target" and a
// label that says whether it is met): int-heavy records at least 1/4 of memcpy, string-heavy at
// least 1/10.
//
// DecodeFresh/* decodes each batch into a fresh message object, and CopyObject/* shows the floor
// under that: the same objects copied, which allocates as decoding into fresh objects must.
//
// A decoding run that decoded nothing, or not every frame, fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Measured.h"
#include "QueueingManager.h"
#include "engine/Fields.h"
#include "engine/Marshal.h"
#include "net/DropMsg.h"
#include "net/Manager.h"
#include "net/MessagePool.h"
#include "net/Session.h"

namespace {

// A string-heavy record: names, texts and a list of short strings, as chat and mail carry.
struct ChatRecord {
  std::int64_t roleId = 0;
  std::string roleName;
  std::string text;
  std::vector<std::string> links;
  std::int32_t channel = 0;
  static constexpr auto fields =
      engine::FieldList<&ChatRecord::roleId, &ChatRecord::roleName, &ChatRecord::text,
                        &ChatRecord::links, &ChatRecord::channel>{};
};

// A mixed record: ints, longs, a string and nested lists.
struct RankRecord {
  std::int32_t rank = 0;
  std::int64_t roleId = 0;
  std::string name;
  std::vector<std::int32_t> scores;
  std::vector<drop::msg::DropDetailInfo> items;
  static constexpr auto fields =
      engine::FieldList<&RankRecord::rank, &RankRecord::roleId, &RankRecord::name,
                        &RankRecord::scores, &RankRecord::items>{};
};

// The batches travel as messages of their own (type ids no family uses).
struct IntBatch : Net::MessageOf<IntBatch, 0x7f0001> {
  std::vector<drop::msg::DropInfo> rewards;
  static constexpr auto fields = engine::FieldList<&IntBatch::rewards>{};
};
struct StringBatch : Net::MessageOf<StringBatch, 0x7f0002> {
  std::vector<ChatRecord> lines;
  static constexpr auto fields = engine::FieldList<&StringBatch::lines>{};
};
struct MixedBatch : Net::MessageOf<MixedBatch, 0x7f0003> {
  std::vector<RankRecord> rows;
  static constexpr auto fields = engine::FieldList<&MixedBatch::rows>{};
};

void AddBatchTypes(Net::Manager& manager) {
  manager.addMessageType(std::make_shared<IntBatch>());
  manager.addMessageType(std::make_shared<StringBatch>());
  manager.addMessageType(std::make_shared<MixedBatch>());
}

// The manager of the decoding benchmarks without a queue: knows the three batches and lets each
// decoded message go at once, as a handler that keeps nothing does.
class BenchManager : public Net::Manager {
 public:
  BenchManager() { AddBatchTypes(*this); }
  ~BenchManager() override { Shutdown(); }
  void dispatchMessage(const std::shared_ptr<Net::Session>&,
                       const std::shared_ptr<Net::Message>& msg) override {
    benchmark::DoNotOptimize(msg.get());
    ++dispatched;
  }
  std::int64_t dispatched = 0;

 protected:
  void OnAddSession(const std::shared_ptr<Net::Session>&) override {}
  void OnDelSession(const std::shared_ptr<Net::Session>&) override {}
};

IntBatch MakeInts() {
  IntBatch b;
  for (int i = 0; i < 2000; ++i) {
    drop::msg::DropInfo d;
    d.merit = i;
    d.gold = i * 3;
    d.exp = i * 7;
    d.dreamExp = -i;
    for (int k = 0; k < 4; ++k) d.setDropDetailInfo.push_back({k, 1000 + i, i * 11LL, k + 1});
    b.rewards.push_back(d);
  }
  return b;
}

StringBatch MakeStrings() {
  StringBatch b;
  for (int i = 0; i < 4000; ++i) {
    ChatRecord c;
    c.roleId = 100000 + i;
    c.roleName = "\xE8\xA7\x92\xE8\x89\xB2" + std::to_string(i);
    c.text = std::string(40 + i % 80, 'a' + static_cast<char>(i % 26));
    c.links = {"item:" + std::to_string(i), "map:" + std::to_string(i % 50)};
    c.channel = i % 5;
    b.lines.push_back(c);
  }
  return b;
}

MixedBatch MakeMixed() {
  MixedBatch b;
  for (int i = 0; i < 3000; ++i) {
    RankRecord r;
    r.rank = i;
    r.roleId = 5000000000LL + i;
    r.name = "player" + std::to_string(i);
    r.scores = {i, i * 2, i * 3, i * 4, i * 5};
    r.items = {{0, i, 0, 1}, {1, i + 1, 7, 2}};
    b.rows.push_back(r);
  }
  return b;
}

template <class T>
std::vector<std::uint8_t> Encoded(const T& v) {
  Share::Octets o;
  Share::marshal(o, v);
  return o.toVector();
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs `timed` once per iteration and, in the same iteration, memcpy of the same `bytes` into a
// destination buffer allocated once, so both rates share the run's conditions (load, clock,
// caches). Whatever `timed` returns is destroyed after its time is taken, so destruction is
// outside both figures (memcpy has nothing to destroy). The benchmark's own time column is the
// time of `timed`. A `target` above 0 is the least fraction of memcpy the figure must reach.
// `tail`, when given, runs once after the iterations and returns seconds of work they left
// undone (what is still queued), which the MB/s figures count.
template <class F>
void Measure(benchmark::State& state, const std::vector<std::uint8_t>& bytes, F timed,
             double target = 0, const std::function<double()>& tail = nullptr) {
  std::vector<std::uint8_t> dst(bytes.size());
  // For comparison only: memcpy repeated in a tight loop before the run, with both buffers hot.
  double hotMemcpyMBps = 0;
  {
    const int reps = 200;
    auto h0 = Clock::now();
    for (int i = 0; i < reps; ++i) {
      std::memcpy(dst.data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(dst.data());
      benchmark::ClobberMemory();
    }
    hotMemcpyMBps = static_cast<double>(bytes.size()) * reps / SecondsSince(h0) / 1e6;
  }
  double seconds = 0;
  double memcpySeconds = 0;
  for (auto _ : state) {
    auto m0 = Clock::now();
    std::memcpy(dst.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
    memcpySeconds += SecondsSince(m0);
    auto result = timed();  // times itself; see the callers
    seconds += result.first;
    state.SetIterationTime(result.first);
  }
  if (tail) seconds += tail();
  auto iterations = static_cast<double>(state.iterations());
  double mbps = static_cast<double>(bytes.size()) * iterations / seconds / 1e6;
  double memcpyMBps = static_cast<double>(bytes.size()) * iterations / memcpySeconds / 1e6;
  double ofMemcpy = mbps / memcpyMBps;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
  state.counters["MB/s"] = mbps;
  state.counters["memcpy_MB/s"] = memcpyMBps;
  state.counters["of_memcpy"] = ofMemcpy;
  state.counters["hot_memcpy_MB/s"] = hotMemcpyMBps;
  state.counters["of_hot_memcpy"] = mbps / hotMemcpyMBps;
  if (target > 0) {
    state.counters["target"] = target;
    state.SetLabel(ofMemcpy >= target ? "target met" : "BELOW TARGET");
  }
}

// One frame of `msg` as the server sends it: header and body.
std::vector<std::uint8_t> FrameOf(const Net::Message& msg) {
  return Net::Session::BuildFrame(msg);
}

// The frames a decoding benchmark takes in turn: the batch's own, or with `varying` also that of
// the same records moved by one place, so that every record of a reused object is filled over
// one with other lengths (strings and lists grow and shrink) while the bytes per frame stay the
// same.
template <class T, T (*Make)()>
std::vector<std::vector<std::uint8_t>> FramesOf(bool varying) {
  std::vector<std::vector<std::uint8_t>> frames{FrameOf(Make())};
  if (varying) {
    T moved = Make();
    auto& list = moved.*engine::field<0>(T::fields);
    std::rotate(list.begin(), list.begin() + 1, list.end());
    frames.push_back(FrameOf(moved));
  }
  return frames;
}

// The receive side of a decoding benchmark: the frames it takes in turn, its receive buffer and
// its session's pool of messages.
class Receiver {
 public:
  explicit Receiver(std::vector<std::vector<std::uint8_t>> frameList)
      : frames(std::move(frameList)),
        in(Share::Octets::kDefaultCapacity, static_cast<int>(frames[0].size())) {}
  // Fills the buffer with the next frame (a copy, before the clock starts) and runs the frame
  // reader on it through `manager`; returns the reader's time.
  double DecodeNext(Net::Manager& manager) {
    const std::vector<std::uint8_t>& frame = frames[turn++ % frames.size()];
    in.clear();
    in.push(frame.data(), 0, static_cast<int>(frame.size()));
    auto t0 = Clock::now();
    Net::Session::Decode(in, manager, nullptr, &pool);
    benchmark::ClobberMemory();
    return SecondsSince(t0);
  }
  Net::MessagePool pool;

 private:
  std::vector<std::vector<std::uint8_t>> frames;
  Share::Octets in;
  std::size_t turn = 0;
};

// Decoding with no queue: the frame reader takes the frame from the receive buffer, decodes its
// body into the pool's message of that type (the one of the previous iteration, which nobody
// holds any more), hands it to the manager and lets go of it, so the object is back in the pool
// when the clock stops. The buffer is filled (a copy of the frame) before the clock starts. The
// bytes compared with memcpy are the body's.
template <class T, T (*Make)(), bool varying>
void BM_Decode(benchmark::State& state, const std::string& name) {
  const std::vector<std::uint8_t> body = Encoded(Make());
  BenchManager manager;
  Receiver receiver(FramesOf<T, Make>(varying));
  Measure(state, body, [&] { return std::pair{receiver.DecodeNext(manager), 0}; });
  state.SetLabel("no queue; quote the queued figure");
  if (manager.dispatched == 0 ||
      manager.dispatched != static_cast<std::int64_t>(state.iterations()) ||
      receiver.pool.Count() != 1) {
    state.SkipWithError("the frames did not decode into one pooled message");
  }
}

// The same decoding the client's way: dispatch queues each message (QueueingManager) and a
// main-thread frame drains the queue every 1/30 s. The frames come as a burst: the receive side
// decodes them back to back, and the frame clock is its decoding time, counted, not slept. The
// figure counts the work of both sides, decoding and queueing, and the drains (each message
// taken from the queue, handed to its handlers, of which there are none, and let go: free again
// in the pool, or freed when it was made fresh). Besides: "receive_MB/s" of the decoding side
// alone, "per_frame" the messages a frame drained, and "pooled" the fraction of them decoded into
// the pool's objects.
template <class T, T (*Make)(), int targetPerMille, bool varying>
void BM_DecodeQueued(benchmark::State& state, const std::string& name) {
  constexpr double kFrameSeconds = 1 / benchsupport::kFramesPerSecond;
  const std::vector<std::uint8_t> body = Encoded(Make());
  benchsupport::QueueingManager manager;
  AddBatchTypes(manager);
  Receiver receiver(FramesOf<T, Make>(varying));
  double receiveSeconds = 0;
  double nextFrame = kFrameSeconds;
  std::int64_t framesDrawn = 0, drained = 0;
  auto drain = [&] {
    auto t0 = Clock::now();
    drained += manager.DrainFrame();
    benchmark::ClobberMemory();
    double seconds = SecondsSince(t0);
    ++framesDrawn;
    return seconds;
  };
  Measure(
      state, body,
      [&] {
        double seconds = receiver.DecodeNext(manager);
        receiveSeconds += seconds;
        if (receiveSeconds >= nextFrame) {
          seconds += drain();
          while (nextFrame <= receiveSeconds) nextFrame += kFrameSeconds;
        }
        return std::pair{seconds, 0};
      },
      targetPerMille / 1000.0, [&] { return manager.QueuedTotal() > drained ? drain() : 0.0; });
  const auto n = static_cast<double>(drained);
  state.counters["receive_MB/s"] = static_cast<double>(body.size()) * n / receiveSeconds / 1e6;
  state.counters["per_frame"] = n / static_cast<double>(std::max<std::int64_t>(framesDrawn, 1));
  state.counters["pooled"] = static_cast<double>(receiver.pool.ReuseCount()) / std::max(n, 1.0);
  if (drained == 0 || drained != static_cast<std::int64_t>(state.iterations())) {
    state.SkipWithError("not every frame was decoded, queued and drained");
  }
}

// Decoding into a fresh message object per batch, as the frame reader did before the pool.
template <class T, T (*Make)()>
void BM_DecodeFresh(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Encoded(Make());
  Measure(state, bytes, [&] {
    Share::Octets in(bytes, Share::Octets::kDefaultCapacity);
    auto t0 = Clock::now();
    auto out = std::make_unique<T>();
    out->unmarshal(in);
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
    return std::pair{SecondsSince(t0), std::move(out)};
  });
}

// The floor under any decoder that returns fresh objects: copying an already decoded object
// makes the same allocations and stores, with no reading or checking at all. Measured against
// memcpy of the same encoded bytes.
template <class T, T (*Make)()>
void BM_CopyObject(benchmark::State& state) {
  const T value = Make();
  const std::vector<std::uint8_t> bytes = Encoded(value);
  Measure(state, bytes, [&] {
    auto t0 = Clock::now();
    auto out = std::make_unique<T>(value);
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
    return std::pair{SecondsSince(t0), std::move(out)};
  });
}

template <class T, T (*Make)()>
void BM_Encode(benchmark::State& state) {
  const T value = Make();
  const std::vector<std::uint8_t> bytes = Encoded(value);
  Measure(state, bytes, [&] {
    auto t0 = Clock::now();
    auto out = std::make_unique<Share::Octets>(Share::Octets::kDefaultCapacity,
                                               static_cast<int>(bytes.size()));
    Share::marshal(*out, value);
    benchmark::DoNotOptimize(out->getBytes().data());
    benchmark::ClobberMemory();
    return std::pair{SecondsSince(t0), std::move(out)};
  });
}

// Registers the decoding figure of one kind of record with no queue ("Decode/<name>", or
// "DecodeVarying/<name>") and next to it the same work queued ("<that>/queued").
template <class T, T (*Make)(), int targetPerMille, bool varying>
int RegisterDecoding(const char* name) {
  const std::string plain = std::string(varying ? "DecodeVarying/" : "Decode/") + name;
  const std::string queued = plain + "/queued";
  benchmark::RegisterBenchmark(plain.c_str(), BM_Decode<T, Make, varying>, plain)->UseManualTime();
  benchmark::RegisterBenchmark(queued.c_str(), BM_DecodeQueued<T, Make, targetPerMille, varying>,
                               queued)
      ->UseManualTime();
  return 0;
}

const int decodingRegistered[] = {
    RegisterDecoding<IntBatch, MakeInts, 250, false>("IntHeavy"),
    RegisterDecoding<StringBatch, MakeStrings, 100, false>("StringHeavy"),
    RegisterDecoding<MixedBatch, MakeMixed, 0, false>("Mixed"),
    RegisterDecoding<IntBatch, MakeInts, 250, true>("IntHeavy"),
    RegisterDecoding<StringBatch, MakeStrings, 100, true>("StringHeavy"),
    RegisterDecoding<MixedBatch, MakeMixed, 0, true>("Mixed"),
};

}  // namespace

BENCHMARK(BM_DecodeFresh<IntBatch, MakeInts>)->Name("DecodeFresh/IntHeavy")->UseManualTime();
BENCHMARK(BM_DecodeFresh<StringBatch, MakeStrings>)
    ->Name("DecodeFresh/StringHeavy")
    ->UseManualTime();
BENCHMARK(BM_DecodeFresh<MixedBatch, MakeMixed>)->Name("DecodeFresh/Mixed")->UseManualTime();
BENCHMARK(BM_CopyObject<IntBatch, MakeInts>)->Name("CopyObject/IntHeavy")->UseManualTime();
BENCHMARK(BM_CopyObject<StringBatch, MakeStrings>)->Name("CopyObject/StringHeavy")->UseManualTime();
BENCHMARK(BM_CopyObject<MixedBatch, MakeMixed>)->Name("CopyObject/Mixed")->UseManualTime();
BENCHMARK(BM_Encode<IntBatch, MakeInts>)->Name("Encode/IntHeavy")->UseManualTime();
BENCHMARK(BM_Encode<StringBatch, MakeStrings>)->Name("Encode/StringHeavy")->UseManualTime();
BENCHMARK(BM_Encode<MixedBatch, MakeMixed>)->Name("Encode/Mixed")->UseManualTime();

int main(int argc, char** argv) {
  return bench::Main(argc, argv, "bench_codec");
}
