// grab.msg: the ids in order, the exact bodies (the empty ones too), a fight-information reply
// that carries its whole record whatever the result, the hit points as a whole percentage, and
// the reward table that a repeated grab fails to read.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/challenges/GrabMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace grab_msg_test {

namespace {

using namespace grab::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using testsupport::Wire;

// Builds a new registry on each call, filled by grab::msg::Register alone, so a test that decodes
// finds only this family's types and shares no state with another test.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&grab::msg::Register);
}

}  // namespace

TEST(GrabMsgTest, TheFamilyHoldsItsIdsInOrder) {
  // The position in this list is part of the check: the names run in id order starting at
  // 0x1900000, so a name inserted or moved shifts those after it against their ids.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1900000, "grab::msg::",
      {"SOpenGrab", "SCloseGrab", "CFightGrabSpot", "SFightGrabSpot", "SGrab",
       "SGrabSpotStartFight", "SGrabSpotFinishFight", "SRemoveGrabSpot", "SGrabSpotNumChanged",
       "CAskForGrabFightInfo", "SAskForGrabFightInfo", "SGrabRewardTimesChanged", "CEnterGrabMap",
       "SEnterGrabMap", "CLeaveGrabMap", "SLeaveGrabMap", "SGrabRewardTimes"}));
}

TEST(GrabMsgTest, EveryBodyIsWrittenAndReadInItsFieldOrder) {
  // The initialiser follows the record's wire order: spot 301, place 7, in battle, then the lowest
  // and highest level, 20 and 39. No two values are alike, so swapped fields change the bytes.
  GrabSpotInfo spot{301, 7, true, 20, 39};
  const Bytes spotBytes = Wire().i32(301).i32(7).flag(true).i32(20).i32(39).b;
  // Four integers of 4 bytes and a flag of one byte make 17. A flag written as a whole integer
  // would give 20 and stop the test before the longer bodies are compared.
  ASSERT_EQ(spotBytes.size(), 17u);
  // Pairs a filled message with the exact bytes it must produce. The base pointer lets messages of
  // different types share one list.
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  // Sixteen of the seventeen messages are listed; SAskForGrabFightInfo has its own test below.
  // Fields left unset are expected as 0 and not left out, as in {0, 9} for SGrabSpotFinishFight
  // and {3, 0} for SRemoveGrabSpot. The order of the entries matters too, because the check after
  // the loop picks its bytes by index.
  const std::vector<Case> cases = {
      {Make<SOpenGrab>([](SOpenGrab& m) {
         m.grabCfgId = 2;
         m.grabSpotTotalNum = 5;
         m.grabSpotCurrentNum = 3;
       }),
       Ints({2, 5, 3})},
      {Make<SCloseGrab>([](SCloseGrab& m) { m.grabCfgId = 2; }), Ints({2})},
      {Make<CFightGrabSpot>([](CFightGrabSpot& m) {
         m.grabCfgId = 2;
         m.spotCfgId = 301;
       }),
       Ints({2, 301})},
      {Make<SFightGrabSpot>([](SFightGrabSpot& m) {
         m.grabCfgId = 2;
         m.spotCfgId = 301;
         // The enumerator goes out as its plain number, so the last integer of the expected body
         // pins NeedMoreMember to 2.
         m.result = SFightGrabSpot::NeedMoreMember;
       }),
       Ints({2, 301, 2})},
      {Make<SGrab>([](SGrab& m) {
         m.grabCfgId = 2;
         // With no spots set, the 0 between the two numbers is the count of the empty set; it is
         // still written.
         m.grabSpotTotalNum = 4;
       }),
       Ints({2, 0, 4})},
      {Make<SGrab>([&](SGrab& m) {
         m.grabCfgId = 2;
         // The set is written as its count, 2, followed by both 17-byte records, and the total
         // comes last: 4 + 4 + 34 + 4 = 46 bytes.
         m.setGrabSpot = {spot, spot};
         m.grabSpotTotalNum = 4;
       }),
       Wire().i32(2).i32(2).bytes(spotBytes).bytes(spotBytes).i32(4).b},
      {Make<SGrabSpotStartFight>([](SGrabSpotStartFight& m) {
         m.grabCfgId = 2;
         m.spotCfgId = 9;
       }),
       Ints({2, 9})},
      {Make<SGrabSpotFinishFight>([](SGrabSpotFinishFight& m) { m.spotCfgId = 9; }), Ints({0, 9})},
      {Make<SRemoveGrabSpot>([](SRemoveGrabSpot& m) { m.grabCfgId = 3; }), Ints({3, 0})},
      {Make<SGrabSpotNumChanged>([](SGrabSpotNumChanged& m) {
         m.grabCfgId = 2;
         m.grabSpotTotalNum = 5;
         m.grabSpotCurrentNum = 1;
       }),
       Ints({2, 5, 1})},
      {Make<CAskForGrabFightInfo>([](CAskForGrabFightInfo& m) {
         m.grabCfgId = 2;
         m.spotCfgId = 8;
       }),
       Ints({2, 8})},
      {Make<SGrabRewardTimesChanged>([](SGrabRewardTimesChanged& m) {
         m.grabCfgId = 2;
         m.rewardTimes = 1;
       }),
       Ints({2, 1})},
      {Make<CEnterGrabMap>([](CEnterGrabMap& m) { m.grabCfgId = 6; }), Ints({6})},
      {Make<SEnterGrabMap>([](SEnterGrabMap& m) { m.grabCfgId = 6; }), Ints({6})},
      {Make<CLeaveGrabMap>([](CLeaveGrabMap&) {}), Bytes{}},
      {Make<SLeaveGrabMap>([](SLeaveGrabMap&) {}), Bytes{}},
      {Make<SGrabRewardTimes>([](SGrabRewardTimes& m) {
         // The table is written as its size followed by key and value pairs, so two entries give
         // 2, then 1 and 2, then 3 and 0. A value of 0 is kept as an entry.
         m.mapRewardTimes = {{1, 2}, {3, 0}};
       }),
       Ints({2, 1, 2, 3, 0})},
  };
  const Net::MessageRegistry reg = Reg();
  for (const Case& c : cases)
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body)) << c.msg->className();
  // Equal records are distinct: both are read back.
  auto two = std::static_pointer_cast<SGrab>(Decode(reg, SGrab::TYPE, cases[5].body));
  // Decode's result is used through a static cast, which checks no type, so the TYPE passed in
  // must belong to the class it is cast to. The assertion stops the test before a null pointer is
  // followed.
  ASSERT_TRUE(two);
  EXPECT_EQ(two->setGrabSpot.size(), 2u);
}

TEST(GrabMsgTest, AFightInformationReplyCarriesItsWholeRecordWhateverTheResult) {
  const Net::MessageRegistry reg = Reg();
  // The result comes last, after the leader's two names, the member number, the round and the
  // ratio. A reader may therefore not skip the record when the fight is not running, or it would
  // take record bytes for the result.
  const Bytes notInBattle = Wire()
                                .i32(2)
                                .i32(8)
                                .str("")
                                .str("")
                                .i32(0)
                                .i32(0)
                                .f32(0)
                                .i32(SAskForGrabFightInfo::NotInBattle)
                                .b;
  SAskForGrabFightInfo empty;
  empty.grabCfgId = 2;
  empty.spotCfgId = 8;
  empty.result = SAskForGrabFightInfo::NotInBattle;
  EXPECT_EQ(Body(empty), notInBattle);

  const Bytes running =
      Wire().i32(2).i32(8).str("阿福").str("a1 fu2").i32(3).i32(4).f32(0.456f).i32(0).b;
  auto back = std::static_pointer_cast<SAskForGrabFightInfo>(
      Decode(reg, SAskForGrabFightInfo::TYPE, running));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->grabFightInfo.leaderName, "阿福");
  EXPECT_EQ(back->grabFightInfo.leaderNamePinyin, "a1 fu2");
  EXPECT_EQ(back->grabFightInfo.teamMemberNum, 3);
  EXPECT_EQ(back->grabFightInfo.curRound, 4);
  // Writing the decoded message again also covers what is not compared by name above, such as the
  // hit point ratio and the result.
  EXPECT_EQ(Body(*back), running);

  struct Ratio {
    float ratio;
    int percent;
  };
  // The percentage is cut off, not rounded: 0.456 gives 45 and 0.999 gives 99, so 100 appears only
  // for a full ratio.
  for (const Ratio& r : {Ratio{0.456f, 45}, Ratio{0.999f, 99}, Ratio{1.0f, 100}, Ratio{0, 0}}) {
    GrabFightInfo info;
    info.leftHpRatio = r.ratio;
    EXPECT_EQ(info.LeftHpPercent(), r.percent) << r.ratio;
  }
}

TEST(GrabMsgTest, TheRewardTableReadsEmptyAndFailsOnARepeatedGrab) {
  const Net::MessageRegistry reg = Reg();
  // A count of 0 is a valid body and yields a message with an empty table, not a failed decode.
  auto none =
      std::static_pointer_cast<SGrabRewardTimes>(Decode(reg, SGrabRewardTimes::TYPE, Ints({0})));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->mapRewardTimes.empty());
  // The count of 2 is followed by the pairs (1, 2) and (1, 3). The second use of key 1 must throw,
  // not overwrite the first value.
  EXPECT_ANY_THROW(Decode(reg, SGrabRewardTimes::TYPE, Ints({2, 1, 2, 1, 3})));
  // Two bytes cannot fill the one 4-byte integer of this message, so a body cut short throws as
  // well.
  EXPECT_ANY_THROW(Decode(reg, SCloseGrab::TYPE, Bytes{1, 0}));
}

}  // namespace grab_msg_test
