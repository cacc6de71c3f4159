#include "config/RetiredTables.h"

#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace cfg {

namespace {

struct Kept {
  std::vector<std::shared_ptr<const void>> items;
  // The routine that frees them at the next frame; done (or never started) when none waits.
  // Engine::Reset stops it; the next Keep starts another.
  engine::RoutineHandle release;
};

Kept& K() {
  static Kept kept;
  return kept;
}

engine::Routine ReleaseNextFrame() {
  co_await engine::NextFrame();
  RetiredTables::Release();
}

}  // namespace

void RetiredTables::Keep(std::shared_ptr<const void> old) {
  if (!old) return;
  Kept& k = K();
  k.items.push_back(std::move(old));
  if (k.release.Done()) k.release = engine::Routines::Start(ReleaseNextFrame());
}

void RetiredTables::Release() {
  // Moved out first: a destructor that reloads a table (it should not) finds an empty list.
  std::vector<std::shared_ptr<const void>> items = std::move(K().items);
  K().items.clear();
  items.clear();
}

std::size_t RetiredTables::Count() {
  return K().items.size();
}

}  // namespace cfg
