#include "config/RetiredTables.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace cfg {

namespace {

struct Kept {
  // Oldest first, each with the frame it was kept in (Clock::FrameCount, which a frame raises
  // at its start): one is freed only in a later frame.
  std::vector<std::pair<std::int64_t, std::shared_ptr<const void>>> items;
  // The routine that frees them; done (or never started) when nothing is kept.
  // Engine::Reset stops it; the next Keep starts another.
  engine::RoutineHandle release;
};

Kept& K() {
  static Kept kept;
  return kept;
}

// From the next frame on, frees the oldest containers until a frame's share of time is spent
// (at least one per frame), so a reload of every table does not stall one frame.
engine::Routine ReleaseFromNextFrame() {
  using Clock = std::chrono::steady_clock;
  while (!K().items.empty()) {
    co_await engine::NextFrame();
    const auto start = Clock::now();
    std::size_t freed = 0;
    const std::int64_t frame = engine::Clock::FrameCount();
    while (freed < K().items.size() && K().items[freed].first < frame &&
           (freed == 0 || Clock::now() - start < RetiredTables::kFrameShare)) {
      K().items[freed++].second.reset();
    }
    K().items.erase(K().items.begin(), K().items.begin() + static_cast<std::ptrdiff_t>(freed));
  }
}

}  // namespace

void RetiredTables::Keep(std::shared_ptr<const void> old) {
  if (!old) return;
  Kept& k = K();
  k.items.emplace_back(engine::Clock::FrameCount(), std::move(old));
  if (k.release.Done()) k.release = engine::Routines::Start(ReleaseFromNextFrame());
}

void RetiredTables::Release() {
  // Moved out first: a destructor that reloads a table (it should not) finds an empty list.
  auto items = std::move(K().items);
  K().items.clear();
  items.clear();
}

std::size_t RetiredTables::Count() {
  return K().items.size();
}

}  // namespace cfg
