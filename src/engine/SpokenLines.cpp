/*
 * Keeps the print sink, the keeper and the line counter as one process-wide state and hands each
 * line to whichever of the two callbacks is installed.
 */
#include "engine/SpokenLines.h"

#include <utility>

#include "engine/Resets.h"

namespace engine {

namespace {
// Built on first use, so a static initialiser in another file can already set it.
SpokenLines::Sink& TheSink() {
  static SpokenLines::Sink sink;
  return sink;
}
SpokenLines::Sink& TheKeeper() {
  static SpokenLines::Sink keeper;
  return keeper;
}
std::uint64_t gCount = 0;
}  // namespace

void SpokenLines::SetSink(Sink sink) {
  TheSink() = std::move(sink);
}

void SpokenLines::Print(const std::string& line) {
  // Counted before the sink is looked at, so the count grows without a sink too.
  ++gCount;
  if (TheSink()) TheSink()(line);
}

std::uint64_t SpokenLines::Count() {
  return gCount;
}

void SpokenLines::SetKeeper(Sink keeper) {
  TheKeeper() = std::move(keeper);
}

void SpokenLines::Keep(const std::string& line) {
  if (TheKeeper()) TheKeeper()(line);
}

void SpokenLines::Reset() {
  TheSink() = nullptr;
  TheKeeper() = nullptr;
  gCount = 0;
}
const Resets::Entry kResetEntry("SpokenLines", Resets::kEngine, &SpokenLines::Reset);

}  // namespace engine
