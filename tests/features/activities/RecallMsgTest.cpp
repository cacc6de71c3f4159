// The eight messages of recall.msg: the ids in order and the bodies, the sets as a count and
// their ids, the empty ones as nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/activities/RecallMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace recall_msg_test {

namespace {

using namespace recall::msg;
using testsupport::Bytes;
using testsupport::Make;
using testsupport::Wire;

}  // namespace

// Registers the family into a registry of its own, then checks the ids and the exact bytes of each
// body. A reordered, added or dropped field changes the wire format and fails here.
TEST(RecallMsgTest, TheFamilyHoldsItsIdsInOrderAndItsBodiesInFieldOrder) {
  const auto reg = testsupport::Registry(&Register);
  // The names stand in the order of their ids, counted from the base, so a new message inserted in
  // the middle would move the ids after it.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x1f00000, "recall::msg::",
      {"SRecall", "CStartRecall", "SStartRecall", "CReadyForRecallBattle", "SReadyForRecallBattle",
       "SRecallTimesChanged", "SRecallOpened", "SRecallCrushed"}));
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SRecall>([](SRecall& m) {
         // Written as count 2, ids 1 and 2, then count 0 for the empty crushed set, then the 3
         // times left.
         m.setOpenedRecallCfgId = {1, 2};
         m.leftTimes = 3;
       }),
       Wire().i32(2).i32(1).i32(2).i32(0).i32(3).b},
      {Make<SRecall>([](SRecall& m) { m.setCrushRecallCfgId = {4}; }),
       Wire().i32(0).i32(1).i32(4).i32(0).b},
      {Make<CStartRecall>([](CStartRecall& m) { m.recallCfgId = 5; }), Wire().i32(5).b},
      {Make<SStartRecall>([](SStartRecall& m) {
         // The result follows the stage id as a 32-bit number, with InTeam as 1.
         m.recallCfgId = 5;
         m.result = SStartRecall::InTeam;
       }),
       Wire().i32(5).i32(1).b},
      {std::make_shared<CReadyForRecallBattle>(), {}},
      {std::make_shared<SReadyForRecallBattle>(), {}},
      {Make<SRecallTimesChanged>([](SRecallTimesChanged& m) { m.leftTimes = 2; }), Wire().i32(2).b},
      {Make<SRecallOpened>([](SRecallOpened& m) { m.recallCfgId = 6; }), Wire().i32(6).b},
      {Make<SRecallCrushed>([](SRecallCrushed& m) { m.recallCfgId = 7; }), Wire().i32(7).b},
  };
  for (const Case& c : cases) {
    // Names the message class in a failure, since all cases share one expectation.
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body));
  }
}

}  // namespace recall_msg_test
