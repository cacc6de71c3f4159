// marry.msg and merriage.msg: the ids and names in order; the empty messages; the replies in wire
// order (the wedding's entry with its 64-bit role ids, the clock, the summary with a false state
// and empty names); the voice message's file id; the marriage state with no buddies and with a
// repeated one; the unread pushes decoded; short bodies as decode faults.

#include <gtest/gtest.h>

#include "features/relations/MarryMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace marry_msg_test {

namespace {

using namespace marry::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Each family gets a registry of its own, filled by that family's Register function. Tests hand it
// to RoundTrips or Decode together with bytes spelled out field by field through Wire, so a
// changed field order shows up as a byte difference.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

Net::MessageRegistry StateReg() {
  return testsupport::Registry(&merriage::msg::Register);
}

TEST(MarryMsgTest, TheFamiliesHoldTheirMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x3e00000,
      "marry::msg::", {"CApplyMarriage", "SApplyMarriage", "SGainCandy",    "CProvideCandy",
                       "SProvideCandy",  "CProvideGift",   "SProvideGift",  "CEnterWedding",
                       "SEnterWedding",  "CLeaveWedding",  "SLeaveWedding", "SWeddingDurationtime",
                       "SRanking",       "CSilverAmout",   "SSilverAmout",  "CTime",
                       "STime",          "CWeddingChat",   "SWeddingChat",  "SMarryInfo",
                       "CDivorce",       "SDivorce",       "CMarryName",    "SMarryName"}));
  EXPECT_TRUE(
      testsupport::HoldsFamilyInOrder(StateReg(), 0x3c00000, "merriage::msg::", {"SMarriage"}));
}

TEST(MarryMsgTest, MessagesWithoutFieldsHaveEmptyBodies) {
  // The requests are only encoded. SGainCandy, a message that gets delivered to the client, goes
  // through the registry as well, with an empty byte list.
  EXPECT_TRUE(Body(CApplyMarriage{}).empty());
  EXPECT_TRUE(Body(CDivorce{}).empty());
  EXPECT_TRUE(Body(CEnterWedding{}).empty());
  EXPECT_TRUE(Body(CLeaveWedding{}).empty());
  EXPECT_TRUE(Body(CMarryName{}).empty());
  EXPECT_TRUE(Body(CProvideCandy{}).empty());
  EXPECT_TRUE(Body(CSilverAmout{}).empty());
  EXPECT_TRUE(Body(CTime{}).empty());
  EXPECT_TRUE(RoundTrips(Reg(), SGainCandy{}, {}));
}

TEST(MarryMsgTest, RepliesAndRequestsInWireOrder) {
  SApplyMarriage apply;
  apply.result = SApplyMarriage::Divorce;
  apply.starttime = 100;
  apply.name = "甲";
  // Divorce has the value 8 on the wire. The closing i32(0) belongs to the field after the name,
  // which this test leaves unset: unset fields are still written, never skipped.
  EXPECT_TRUE(RoundTrips(Reg(), apply, Wire().i32(8).i32(100).str("甲").i32(0).b));

  SEnterWedding enter;
  enter.result = SEnterWedding::Success;
  enter.starttime = 1000;
  enter.servertime = 1120;
  enter.providegifttimes = 2;
  // Both ids need more than 32 bits. Cut down to 32 bits they would become 1 and 2, and the round
  // trip would fail.
  enter.husbandRoleId = 0x100000001;
  enter.wifeRoleId = 0x200000002;
  EXPECT_TRUE(RoundTrips(
      Reg(), enter, Wire().i32(0).i32(1000).i32(1120).i32(2).i64(0x100000001).i64(0x200000002).b));

  STime time;
  time.starttime = 1000;
  time.servertime = 1240;
  time.providecandytimes = 3;
  EXPECT_TRUE(RoundTrips(Reg(), time, Wire().i32(1000).i32(1240).i32(3).b));

  CProvideGift gift;
  gift.gift = 888;
  EXPECT_EQ(Body(gift), Wire().i32(888).b);
  CWeddingChat chat;
  chat.fileid = "clip-7";
  EXPECT_EQ(Body(chat), Wire().str("clip-7").b);
  SWeddingChat heard;
  heard.fileid = "clip-8";
  EXPECT_TRUE(RoundTrips(Reg(), heard, Wire().str("clip-8").b));

  // An unmarried reply still has its full length: the false flag, eight zero words and a 64-bit
  // zero. Four of those words are the empty names and pinyin, since an empty string is just a zero
  // count; the others are the two levels and the two times.
  SMarryInfo single;
  EXPECT_TRUE(RoundTrips(
      Reg(), single,
      Wire().flag(false).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i64(0).b));
  SMarryInfo married;
  married.marrystate = true;
  married.husbandname = "甲";
  married.husbandlevel = 40;
  married.wifename = "乙";
  // Only the wife's pinyin is filled, so the husband's stays as an empty string between his name
  // and his level, and a swap of the two fields would be noticed.
  married.wifenamepinyin = "yi";
  married.wifelevel = 41;
  married.marrytime = 1600000000;
  married.servertime = 1600086400;
  married.spouseId = 0x300000003;
  EXPECT_TRUE(RoundTrips(Reg(), married,
                         Wire()
                             .flag(true)
                             .str("甲")
                             .str("")
                             .i32(40)
                             .str("乙")
                             .str("yi")
                             .i32(41)
                             .i32(1600000000)
                             .i32(1600086400)
                             .i64(0x300000003)
                             .b));

  // Here too a pinyin string follows each name, although only the names are set; that is why two
  // empty strings appear in the expected bytes.
  SMarryName held;
  held.marrystate = true;
  held.husbandname = "甲";
  held.wifename = "乙";
  EXPECT_TRUE(RoundTrips(Reg(), held, Wire().flag(true).str("甲").str("").str("乙").str("").b));

  // These replies each hold a single 32-bit value, so one loop covers them. The explicit std::pair
  // in the first entry fixes the element type, and the braced entries after it are converted to
  // it.
  for (auto [type, value] : {std::pair{SProvideCandy::TYPE, 4},
                             {SProvideGift::TYPE, 2},
                             {SSilverAmout::TYPE, 5000},
                             {SLeaveWedding::TYPE, 1},
                             {SDivorce::TYPE, 5},
                             {SRanking::TYPE, 3},
                             {SWeddingDurationtime::TYPE, 600}}) {
    auto reply = Decode(Reg(), type, Wire().i32(value).b);
    // The check must be fatal, because the next line dereferences the reply. A failure ends the
    // whole test, not just this turn of the loop.
    ASSERT_NE(reply, nullptr) << type;
    EXPECT_EQ(Body(*reply), Wire().i32(value).b) << type;
  }
}

TEST(MarryMsgTest, TheMarriageStateCarriesTheSpouseAndEveryBuddyItem) {
  merriage::msg::SMarriage none;
  Wire empty;
  empty.flag(false).i64(0).i32(0).i32(0).i32(0).i32(0).i32(0).flag(false).i32(0).i32(0).i64(0);
  // The last of these six zeros is the buddy count. With no buddies nothing follows it.
  empty.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
  EXPECT_TRUE(RoundTrips(StateReg(), none, empty.b));

  merriage::msg::SMarriage two;
  two.isMarried = true;
  two.spouseRoleInfo.roleId = 9;
  two.spouseRoleInfo.roleName = "乙";
  // The two items share the first value 5 and differ only in the second. Despite the word set in
  // the field's name, both have to survive, in this order.
  two.setSpouseBuddyInfo = {{5, 1, 2, 3, 4, 5}, {5, 2, 2, 3, 4, 5}};
  Wire w;
  w.flag(true).i64(9).str("乙").i32(0).i32(0).i32(0).i32(0).flag(false).i32(0).i32(0).i64(0);
  w.i32(0).i32(0).i32(0).i32(0).i32(0);
  // The count 2 comes first, then six words for each item: 5 1 2 3 4 5 and 5 2 2 3 4 5.
  w.i32(2).i32(5).i32(1).i32(2).i32(3).i32(4).i32(5).i32(5).i32(2).i32(2).i32(3).i32(4).i32(5);
  EXPECT_TRUE(RoundTrips(StateReg(), two, w.b));
  auto back = Decode(StateReg(), merriage::msg::SMarriage::TYPE, w.b);
  // The cast gives null for a missing message as well as for one of another type, so the check
  // after it covers both.
  auto* state = dynamic_cast<merriage::msg::SMarriage*>(back.get());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->setSpouseBuddyInfo.size(), 2u);
}

TEST(MarryMsgTest, AShortBodyIsADecodeFault) {
  // Four words make 16 bytes, while the whole message takes 32: both 64-bit role ids are missing.
  EXPECT_ANY_THROW(Decode(Reg(), SEnterWedding::TYPE, Wire().i32(0).i32(1).i32(2).i32(3).b));
  // The 5 is read as the length of the husband's name, but the body ends right there.
  EXPECT_ANY_THROW(Decode(Reg(), SMarryInfo::TYPE, Wire().flag(true).i32(5).b));
}

}  // namespace

}  // namespace marry_msg_test
