/*
 * Judges one purchase from its three arguments alone, with no state kept between calls.
 */
#include "features/recharge/pay/SpendingLimits.h"

#include <cstdint>

namespace recharge {

SpendingVerdict SpendingLimits::Check(int age, int priceFen, int monthYuan) {
  constexpr int kAdult = 18;
  if (age >= kAdult) return {};
  if (age < 8) return {false, TTS_AGE_EIGHT_UNDER, false};
  const bool young = age < 16;
  const std::int64_t singleCap = young ? 5000 : 10000;  // fen
  const std::int64_t monthCap = young ? 20000 : 40000;  // fen
  const std::int64_t price = priceFen;
  // Widened before multiplying, so a large month cannot overflow. At age 12, 3000 fen after 170
  // yuan gives 20000 and is refused, though the price alone passes.
  const std::int64_t total = price + static_cast<std::int64_t>(monthYuan) * 100;
  if (price > singleCap || total >= monthCap)
    return {false, young ? TTS_AGE_SIXTEEN_UNDER : TTS_AGE_EIGHTEEN_UNDER, true};
  return {};
}

}  // namespace recharge
