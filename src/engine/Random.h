// Random: the engine's shared random generator for scene behaviour (wanderers, idle pauses).
//
// One generator, reseeded by InitState; Reset seeds it with 0 so tests repeat. Not for anything
// that must be unpredictable.
//
// Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // A float between lo and hi, both included (lo when hi is not above it).
  static float Range(float lo, float hi);
  static void Reset();
};

}  // namespace engine
