/*
 * Draws floats from one generator that starts from seed 0, so a run that never reseeds repeats its
 * sequence.
 */
#include "engine/Random.h"

#include <cmath>
#include <random>

#include "engine/Resets.h"

namespace engine {

namespace {
std::mt19937& Gen() {
  static std::mt19937 gen{0};
  return gen;
}
const Resets::Entry kReset("Random", Resets::kEngine, &Random::Reset);
}  // namespace

void Random::InitState(std::uint32_t seed) {
  Gen().seed(seed);
}

float Random::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // The distribution excludes its upper bound; one float higher lets hi itself come up.
  std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
  float v = d(Gen());
  return v > hi ? hi : v;
}

void Random::Reset() {
  Gen().seed(0);
}

}  // namespace engine
