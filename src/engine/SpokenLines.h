#pragma once
// SpokenLines: every line the client speaks also goes to one sink as text, so that a braille
// display or a terminal shows what was said. The terminal host and headless runs install a
// sink that prints each line; without one nothing happens.
//
// A line the client had to say but did not (a notice dropped unsaid from a flood of them) is
// not printed: it goes to the keeper instead, which the host installs to keep such lines in
// the spoken history the player reads back. Without a keeper nothing happens.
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
  // Where the lines not said go (see above); Keep hands one to it, and does not count it.
  static void SetKeeper(Sink keeper);
  static void Keep(const std::string& line);
  // No sink, no keeper and no lines counted (tests).
  static void Reset();
};

}  // namespace engine
