#pragma once
// The spending limits for minors: the one check a purchase of currency passes before its payment
// starts. Prices are in fen and compared in fen, so no rounding of yuan decides a limit; this
// month's spending is whole yuan as the server reports it.
//   - 18 or older: no limit.
//   - under 8 (0 too: no age reported yet): refused.
//   - 8 to 15: refused above 50 yuan for one purchase, or when the purchase would bring the
//     month to 200 yuan or more.
//   - 16 and 17: the same with 100 and 400 yuan.

namespace recharge {

struct SpendingVerdict {
  bool allowed = true;
  int refusalTextId = 0;   // 849, 850 or 851 when refused
  bool withMonth = false;  // the refusal speaks this month's spending
};

class SpendingLimits {
 public:
  static constexpr int TTS_AGE_EIGHT_UNDER = 849;
  static constexpr int TTS_AGE_SIXTEEN_UNDER = 850;
  static constexpr int TTS_AGE_EIGHTEEN_UNDER = 851;

  static SpendingVerdict Check(int age, int priceFen, int monthYuan);
};

}  // namespace recharge
