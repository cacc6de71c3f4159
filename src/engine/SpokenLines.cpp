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

void SpokenLines::Print(const std::string& line) {
  if (TheSink()) TheSink()(line);
}

}  // namespace engine
