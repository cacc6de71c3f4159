// The minors' spending limits: age × price × month's spending → allowed, or the refusal text.

#include <gtest/gtest.h>

#include <vector>

#include "features/recharge/pay/SpendingLimits.h"

namespace spending_limits_test {

namespace {

using recharge::SpendingLimits;

TEST(SpendingLimitsTest, AgePriceAndMonthDecideThePurchase) {
  struct Case {
    int age, priceFen, monthYuan;
    bool allowed;
    int text;
  };
  const std::vector<Case> cases = {
      {18, 1000000, 100000, true, 0}, {40, 648000, 0, true, 0},
      {7, 3000, 0, false, 849},       {0, 100, 0, false, 849},  // no age reported yet
      {12, 3000, 169, true, 0},       {12, 3000, 170, false, 850},
      {15, 5000, 149, true, 0},       {15, 5000, 150, false, 850},
      {15, 5100, 0, false, 850},      {8, 5001, 0, false, 850},  // a single fen over the cap
      {16, 10000, 299, true, 0},      {16, 10050, 0, false, 851},
      {17, 3000, 369, true, 0},       {17, 3000, 370, false, 851},
  };
  for (const Case& c : cases) {
    const auto v = SpendingLimits::Check(c.age, c.priceFen, c.monthYuan);
    EXPECT_EQ(v.allowed, c.allowed) << c.age << " years, " << c.priceFen << " fen, " << c.monthYuan;
    EXPECT_EQ(v.refusalTextId, c.text) << c.age << " years, " << c.priceFen << " fen";
    EXPECT_EQ(v.withMonth, c.text == 850 || c.text == 851);
  }
}

}  // namespace

}  // namespace spending_limits_test
