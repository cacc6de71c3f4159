#pragma once
// FamilyFeed: the message families of a feature's rows, fed from bytes through the handlers of
// their managers on fake clocks. The fuzz targets fuzz_skills and fuzz_faction run it on every
// input; the features' tests write their seed corpus with Encode and run each seed through it
// (so the sanitizer build plays them too).
//
// The input is a list of records: two bytes, little-endian, whose value picks a message of the
// families (by its place in type order, modulo their count); one byte whose low two bits say how
// far both clocks move after it (0, 0.1, 1 or 5 s, one frame); a 16-bit little-endian length;
// that many bytes of body (cut short at the end of the input). A body that does not decode
// skips its record. After the last record the clocks run on for a minute.
//
// Every input starts from a fresh client state (engine::Resets::ResetAll) and the rows' Install
// and Init; the rows' ClearRoleState runs at its end. There is no connection (nothing is sent),
// no table rows (every lookup finds none) and no data folder. Nothing may crash, hang or grow
// without bound.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeUtil.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "net/Message.h"
#include "net/MessageRegistry.h"

namespace familyfeed {

constexpr std::size_t kMaxRecords = 512;
constexpr double kSteps[4] = {0, 0.1, 1, 5};

// What a feature's module rows give the feed: their families and their managers' life cycle.
struct Rows {
  std::vector<void (*)(Net::MessageRegistry&)> families;
  std::vector<void (*)()> installs;
  std::vector<void (*)()> inits;
  std::vector<void (*)()> clears;
};

// The messages of the families, in type order.
inline std::vector<std::shared_ptr<const Net::Message>> Prototypes(const Rows& rows) {
  Net::MessageRegistry registry;
  for (auto family : rows.families) family(registry);
  std::vector<std::shared_ptr<const Net::Message>> out;
  for (const auto& [type, proto] : registry.All()) out.push_back(proto);
  return out;
}

// The input that feeds these messages, each followed by a move of the clocks of kSteps[step];
// a message of no family of the rows is left out.
inline std::vector<std::uint8_t> Encode(const Rows& rows,
                                        const std::vector<const Net::Message*>& messages,
                                        int step = 2) {
  const auto protos = Prototypes(rows);
  std::vector<std::uint8_t> out;
  for (const Net::Message* m : messages) {
    std::size_t pick = 0;
    while (pick < protos.size() && protos[pick]->getType() != m->getType()) ++pick;
    if (pick == protos.size()) continue;
    Share::Octets body;
    m->marshal(body);
    const std::vector<std::uint8_t> bytes = body.toVector();
    out.push_back(static_cast<std::uint8_t>(pick & 0xff));
    out.push_back(static_cast<std::uint8_t>((pick >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(step & 3));
    out.push_back(static_cast<std::uint8_t>(bytes.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>((bytes.size() >> 8) & 0xff));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// A fresh message of the prototype's class decoded from the `length` bytes at `pos` (cut short
// at `size`; `pos` moves past them), or null when they do not decode.
inline std::shared_ptr<Net::Message> Decoded(const Net::Message& proto, const std::uint8_t* data,
                                             std::size_t size, std::size_t& pos,
                                             std::size_t length) {
  if (length > size - pos) length = size - pos;
  std::shared_ptr<Net::Message> m = proto.create();
  Share::Octets body(std::vector<std::uint8_t>(data + pos, data + pos + length),
                     Share::Octets::kDefaultCapacity);
  pos += length;
  try {
    m->unmarshal(body);
  } catch (const std::exception&) {
    return nullptr;
  }
  return m;
}

// Both clocks fake, at 100 s, stepped only by Frame; the timers run every frame.
inline void StartClocks() {
  engine::Clock::Reset();
  engine::FakeClock& clock = engine::Clock::UseFakeClock();
  clock.SetFrameStep(0);
  clock.Advance(100);
  engine::Engine::AddFrameService([] { TimeUtil::Update(); });
}

// One frame after both clocks moved by `seconds`.
inline void Frame(double seconds) {
  engine::Clock::Fake()->Advance(seconds);
  engine::Engine::RunFrame();
}

// Writes a seed into the target's corpus (tests/fuzz/corpus/<target>/<name>), only when its
// content changes, for the fuzz script to start from.
inline void WriteSeed(const std::string& target, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(__FILE__).parent_path() / "corpus" / target;
  fs::create_directories(dir);
  const fs::path file = dir / name;
  if (fs::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    if (std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>()) == bytes)
      return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class Feed {
 public:
  explicit Feed(Rows rows) : rows_(std::move(rows)), protos_(Prototypes(rows_)) {}

  // Feeds one input; returns the messages that decoded, in order.
  std::vector<std::shared_ptr<Net::Message>> Run(const std::uint8_t* data, std::size_t size) {
    Start();
    std::vector<std::shared_ptr<Net::Message>> fed;
    std::size_t pos = 0;
    auto byte = [&]() -> std::size_t { return pos < size ? data[pos++] : 0; };
    for (std::size_t n = 0; pos < size && n < kMaxRecords && !protos_.empty(); ++n) {
      std::size_t pick = byte();
      pick |= byte() << 8;
      const std::size_t step = byte() & 3;
      std::size_t length = byte();
      length |= byte() << 8;
      if (auto m = Decoded(*protos_[pick % protos_.size()], data, size, pos, length)) {
        fed.push_back(m);
        m->handle();
      }
      Frame(kSteps[step]);
    }
    for (int i = 0; i < 60; ++i) Frame(1);
    for (auto clear : rows_.clears) clear();
    engine::Resets::ResetAll();
    return fed;
  }

 private:
  void Start() {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    StartClocks();
    for (auto install : rows_.installs) install();
    for (auto init : rows_.inits) init();
  }

  Rows rows_;
  std::vector<std::shared_ptr<const Net::Message>> protos_;
};

}  // namespace familyfeed
