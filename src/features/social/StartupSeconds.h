#pragma once
// The start-up clock as the social managers keep the durations the server sends relative to its
// sending (a friend's seconds since the last login, a mail's time left): the whole seconds since
// start-up, and a stored moment of that clock computed in 64 bits and held to the int32 range
// of the record's field, so a wild value from the wire cannot overflow.
//
// Main thread only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Clock.h"

namespace social {

// The whole seconds of the start-up clock, truncated toward zero.
inline std::int64_t WholeSecondsNow() {
  return static_cast<std::int64_t>(std::trunc(engine::Clock::RealTime()));
}

// The whole milliseconds of the start-up clock, truncated toward zero.
inline std::int64_t WholeMillisecondsNow() {
  return static_cast<std::int64_t>(std::trunc(engine::Clock::RealTime() * 1000.0));
}

// `value` held to the range of an int32 field.
inline std::int32_t Int32Field(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace social
