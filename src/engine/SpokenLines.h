#pragma once
// SpokenLines: every line the client speaks also goes to one sink as text, so that a braille
// display or a terminal shows what was said. The terminal host and headless runs install a
// sink that prints each line; without one nothing happens.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SpokenLines {
 public:
  using Sink = std::function<void(const std::string& line)>;
  static void SetSink(Sink sink);
  // Hands one line to the sink.
  static void Print(const std::string& line);
  // How many lines were printed so far (a caller tells whether a request was echoed).
  static std::uint64_t Count();
  // No sink and no lines counted (tests).
  static void Reset();
};

}  // namespace engine
