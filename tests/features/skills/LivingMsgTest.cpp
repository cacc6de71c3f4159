// The nine messages of living.msg and their record: the ids in order, the exact bodies of every
// class (a living record is 16 bytes), a set that keeps a repeated skill, and a short body.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/skills/LivingMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace living_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace living::msg;

// Every test here builds its own registry through the family's Register function, so the checks
// see this family's ids and decoders whatever other tests have registered.
Net::MessageRegistry Families() {
  return testsupport::Registry(&living::msg::Register);
}

LivingInfo Living(int id, int level, int buddy, int soul) {
  LivingInfo l;
  l.livingCfgId = id;
  l.level = level;
  l.buddyLevel = buddy;
  l.soulLevel = soul;
  return l;
}

}  // namespace

TEST(LivingMsgTest, TheFamilyHoldsIdsZeroToEightInOrder) {
  const std::vector<std::string> names = {"SLiving",
                                          "CLearnLiving",
                                          "SLearnLiving",
                                          "CUpgradeLiving",
                                          "SUpgradeLiving",
                                          "CLivingProduce",
                                          "SLivingProduce",
                                          "SLivingBuddyLevelChanged",
                                          "SLivingSoulLevelChanged"};
  // A name's place in the list is its offset from the base id: CUpgradeLiving stands at index 3
  // and so has 0x2300003. Inserting or moving a name shifts the ids after it.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Families(), 0x2300000, "living::msg::", names));
}

TEST(LivingMsgTest, EveryBodyIsWrittenAndReadInItsFieldOrder) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SLiving>([](SLiving& m) {
         // The set's body opens with its record count, 2, followed by four integers a record, nine
         // in all. The values within a body mostly differ, so two swapped fields change the
         // expected bytes.
         m.setLivingInfo = {Living(1, 2, 3, 4), Living(5, 6, 0, 0)};
       }),
       Ints({2, 1, 2, 3, 4, 5, 6, 0, 0})},
      {Make<CLearnLiving>([](CLearnLiving& m) { m.livingCfgId = 7; }), Ints({7})},
      {Make<SLearnLiving>([](SLearnLiving& m) { m.livingInfo = Living(7, 1, 0, 2); }),
       Ints({7, 1, 0, 2})},
      {Make<CUpgradeLiving>([](CUpgradeLiving& m) { m.livingCfgId = 8; }), Ints({8})},
      {Make<SUpgradeLiving>([](SUpgradeLiving& m) { m.livingCfgId = 8; }), Ints({8})},
      {Make<CLivingProduce>([](CLivingProduce& m) {
         m.produceCfgId = 30;
         m.times = 5;
       }),
       Ints({30, 5})},
      {Make<SLivingProduce>([](SLivingProduce& m) {
         m.produceCfgId = 30;
         m.times = 5;
         m.num = 4;
       }),
       Ints({30, 5, 4})},
      {Make<SLivingBuddyLevelChanged>([](SLivingBuddyLevelChanged& m) {
         m.livingCfgId = 9;
         m.buddyLevel = 3;
       }),
       Ints({9, 3})},
      {Make<SLivingSoulLevelChanged>([](SLivingSoulLevelChanged& m) {
         m.livingCfgId = 9;
         m.soulLevel = 2;
       }),
       Ints({9, 2})},
  };
  // One case is required for each registered class, so a message added to the family without a
  // body here stops the test.
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    // The expected bytes, not the message just written, are decoded, and the result is written
    // again. A reader that disagrees with the writer about order therefore shows up as a different
    // body.
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
  // A default record still writes its four fields, 4 x 4 bytes, with nothing left out for zero
  // values.
  EXPECT_EQ(Body(SLearnLiving{}).size(), 16u);
}

TEST(LivingMsgTest, ASetKeepsEveryRecordAndAShortBodyFails) {
  Net::MessageRegistry reg = Families();
  // Both records name skill 1, with levels 1 and 2. They must stay apart and in wire order, which
  // the level of the second one shows.
  auto all = std::static_pointer_cast<SLiving>(
      Decode(reg, SLiving::TYPE, Ints({2, 1, 1, 0, 0, 1, 2, 0, 0})));
  ASSERT_TRUE(all);
  ASSERT_EQ(all->setLivingInfo.size(), 2u);
  EXPECT_EQ(all->setLivingInfo[1].level, 2);
  // Three of the record's four integers, then two of the result's three: a missing last field must
  // throw instead of being read as a default.
  EXPECT_ANY_THROW(Decode(reg, SLearnLiving::TYPE, Ints({1, 1, 0})));
  EXPECT_ANY_THROW(Decode(reg, SLivingProduce::TYPE, Ints({30, 5})));
}

}  // namespace living_msg_test
