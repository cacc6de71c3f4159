// The recharge reward activities' messages: the twelve ids and names, the exact bytes of a full
// state (its taken set as a count and the items), of a claim and of a claimed reply with its
// reward inline; a set received with a grade twice holds it once, a negative count reads no
// grade, a short body is a decode fault.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Marshal.h"
#include "engine/Octets.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace recharge_activity_msg_test {

namespace {

using namespace recharge::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Wire;

Net::MessageRegistry Reg() {
  return testsupport::Registry(&RegisterPurchases);
}

template <class M>
std::shared_ptr<M> DecodeAs(const Bytes& body) {
  return std::dynamic_pointer_cast<M>(Decode(Reg(), M::TYPE, body));
}

TEST(RechargeActivityMsgTest, FullStatesClaimsAndRepliesHaveTheseBytes) {
  STodayRecharge today;
  today.activityId = 7;
  today.whichDay = 2;
  today.rechargeNumber = 6000;
  today.gotSet = {0, 3};
  today.openTime = 1700000000;
  today.durationTime = 86400;
  const Bytes todayBytes =
      Wire().i32(7).i32(2).i32(6000).i32(2).i32(0).i32(3).i32(1700000000).i32(86400).b;
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), today, todayBytes));

  SStageRecharge stage;
  stage.activityId = 4;
  stage.rechargeNumber = 650;
  stage.openTime = 10;
  stage.durationTime = 20;
  EXPECT_TRUE(
      testsupport::RoundTrips(Reg(), stage, Wire().i32(4).i32(650).i32(0).i32(10).i32(20).b));

  SPermanentRecharge permanent;
  permanent.activityId = 1;
  permanent.rechargeNumber = 100;
  permanent.gotSet = {1};
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), permanent, Wire().i32(1).i32(100).i32(1).i32(1).b));

  SAddNewPermanentRecharge added;
  added.rechargeNumber = -5;
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), added, Wire().i32(-5).b));

  CGetStageRechargeReward claim;
  claim.activityId = 4;
  claim.whichGrade = 2;
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), claim, Wire().i32(4).i32(2).b));

  // The reward follows the grade inline, as its own record writes it.
  SGetPermanentRechargeReward got;
  got.whichGrade = 3;
  got.dropInfo.gold = 50;
  got.dropInfo.exp = 9;
  Share::Octets drop;
  Share::write_value(drop, got.dropInfo);
  EXPECT_TRUE(testsupport::RoundTrips(Reg(), got, Wire().i32(3).bytes(drop.toVector()).b));
}

TEST(RechargeActivityMsgTest, TakenSetsAndShortBodiesAsTheCodecReadsThem) {
  // A grade sent twice is held once.
  auto twice = DecodeAs<SPermanentRecharge>(Wire().i32(1).i32(0).i32(2).i32(5).i32(5).b);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->gotSet, (std::set<std::int32_t>{5}));
  // A negative count reads no grade and the next field follows at once.
  auto none = DecodeAs<SStageRecharge>(Wire().i32(4).i32(9).i32(-1).i32(10).i32(20).b);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->gotSet.empty());
  EXPECT_EQ(none->openTime, 10);
  EXPECT_EQ(none->durationTime, 20);
  // A body shorter than its fields is a decode fault.
  EXPECT_ANY_THROW(DecodeAs<STodayRecharge>(Wire().i32(7).i32(2).b));
  EXPECT_ANY_THROW(DecodeAs<SGetTodayRechargeReward>(Wire().i32(1).b));
}

}  // namespace

}  // namespace recharge_activity_msg_test
