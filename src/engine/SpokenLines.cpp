#include "engine/SpokenLines.h"

#include <utility>

namespace engine {

namespace {
SpokenLines::Sink& TheSink() {
  static SpokenLines::Sink sink;
  return sink;
}
}  // namespace

void SpokenLines::SetSink(Sink sink) {
  TheSink() = std::move(sink);
}

namespace {
std::uint64_t gCount = 0;
}  // namespace

void SpokenLines::Print(const std::string& line) {
  ++gCount;
  if (TheSink()) TheSink()(line);
}

std::uint64_t SpokenLines::Count() {
  return gCount;
}

}  // namespace engine
