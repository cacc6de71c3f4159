#pragma once
// Figures: steps, sums and negations of numbers that come from outside the client (the
// server's messages, other players). Any value of their type may arrive, the ends of the range
// included, so a step stops at the end of the range instead of overflowing, a sum or negation
// is made in 64 bits, and a 64-bit result put back into a narrower field is clamped to it.
//
//   info->level = engine::StepUp(info->level);          // stays at the highest value
//   mLeftTime = std::max(0, engine::StepDown(mLeftTime));
//   const std::int64_t damage = engine::Negated(msg.delta);  // -(-2^31) fits
//   field = engine::ClampTo<std::int32_t>(engine::Sum(a, b));
//   if (!engine::Fits<std::int32_t>(std::int64_t{page} * 10 + 1)) refuse();
//   combat = engine::Truncated<int>(score * property);

#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

// v + 1, or v at the highest value of its type.
template <std::integral T>
constexpr T StepUp(T v) {
  return v < std::numeric_limits<T>::max() ? static_cast<T>(v + 1) : v;
}

// v - 1, or v at the lowest value of its type.
template <std::integral T>
constexpr T StepDown(T v) {
  return v > std::numeric_limits<T>::min() ? static_cast<T>(v - 1) : v;
}

// v clamped to the range of T.
template <std::integral T>
constexpr T ClampTo(std::int64_t v) {
  if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}

// Whether v lies in the range of T (a figure worked out in 64 bits that a reply's field of type T
// must hold).
template <std::integral T>
constexpr bool Fits(std::int64_t v) {
  return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
         v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

// A floating-point figure (a score made of server values) as T: truncated toward zero, clamped
// to the range of T, 0 for NaN.
template <std::integral T>
constexpr T Truncated(double v) {
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}

// -v in 64 bits: the negation of any 32-bit value fits.
constexpr std::int64_t Negated(std::int32_t v) {
  return -static_cast<std::int64_t>(v);
}

// a + b in 64 bits, at the ends of the 64-bit range when it would leave it.
constexpr std::int64_t Sum(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
    return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
    return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

}  // namespace engine
