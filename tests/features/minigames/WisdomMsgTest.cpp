// wisdom.msg and wishingwell.msg: the families' ids and names in order, the bodies written field
// by field (the 16-byte book record, the three-field shortenings, the empty requests, a record
// whose unread share still travels, a draw whose list and code are independent), bodies read
// back, and short bodies as decode faults.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/minigames/wisdom/WisdomMsg.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace wisdom_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Holds both families in one registry, so the tests below can decode a message of either by its
// type number alone.
Net::MessageRegistry Reg() {
  Net::MessageRegistry reg;
  wisdom::msg::Register(reg);
  wishingwell::msg::Register(reg);
  return reg;
}

TEST(WisdomMsgTest, TheFamiliesHoldTheirMessagesInOrder) {
  // The registry here holds just the one family, unlike Reg. Names are compared in sequence, so a
  // message added to the family needs its entry at the matching place in this list.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&wisdom::msg::Register), 0x4800000, "wisdom::msg::",
      {"CCheckWisdom", "SCheckWisdom", "SAllBooks", "CBuyBook", "SBuyBook", "CPreStudy",
       "SPreStudy", "CStartStudy", "SStartStudy", "CLeftStudyTime", "SLeftStudyTime",
       "SChangeBookInfo", "CKillTime", "SKillTime", "CTwiceKillTime", "STwiceKillTime"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&wishingwell::msg::Register), 0x4600000, "wishingwell::msg::",
      {"CWishingWellChouQu", "SWishingWellChouQu", "CSilverWishingWellRecord",
       "SSilverWishingWellRecord", "CGoldWishingWellRecord", "SGoldWishingWellRecord", "CGoldPond",
       "SGoldPond", "CSilverPond", "SSilverPond"}));
}

TEST(WisdomMsgTest, BodiesAreWrittenFieldByFieldAndReadBack) {
  using namespace wisdom::msg;
  using namespace wishingwell::msg;
  const auto reg = Reg();

  SAllBooks books;
  // A record reads category, book id, level, state: the first is book 11 of category 1 at level 2
  // in state 3.
  books.bookInfoList = {{1, 11, 2, 3}, {2, 21, 0, 1}};
  SChangeBookInfo change;
  change.bookid = 11;
  // The record's own id, 12, differs from the message's 11, so bytes that mixed up the two would
  // not match.
  change.bookinfo = {1, 12, 3, 2};
  CKillTime kill;
  kill.bookid = 11;
  kill.itemId = 501;
  kill.num = 50;
  CTwiceKillTime twice;
  twice.bookid = 11;
  twice.itemId = 501;
  twice.num = 500;
  SBuyBook low;
  low.result = SBuyBook::WisdomLevelIsLow;
  low.needwisdomlevel = 4;

  CWishingWellChouQu wish;
  wish.proptype = PropType::Gold;
  wish.count = 10;
  SWishingWellChouQu draw;
  // On the wire this is count 1, item 3001, number 2, then code 1. With the code written first it
  // would be 1, 1, 3001, 2, so the order is really tested.
  draw.rewardlist = {{3001, 2}};
  draw.result = SWishingWellChouQu::SilverOneMax;
  SGoldWishingWellRecord gold;
  gold.goldrecordList = {{"甲", "jia3", false, 1250, 300}};
  SSilverWishingWellRecord silver;
  silver.silverrecordList = {{"乙", "yi3", true, 1200, 80}};

  const CCheckWisdom check;
  const STwiceKillTime twiceDone;
  const CGoldPond goldPond;
  // Its list stays empty, yet the body is not: the count still takes four bytes, unlike the
  // messages without fields above.
  const SSilverWishingWellRecord noRecords;

  struct Case {
    const char* what;
    // A reference, so the messages must be named locals that outlive the table; a temporary
    // written into a row would be gone before the loop reads it.
    const Net::Message& msg;
    Bytes body;
  };
  // Every i32 takes four bytes and a list starts with its count, so the two books make 4 + 2 * 16
  // = 36 bytes.
  const std::vector<Case> cases = {
      {"the wisdom check is empty", check, {}},
      {"two books of 16 bytes each", books,
       Wire().i32(2).i32(1).i32(11).i32(2).i32(3).i32(2).i32(21).i32(0).i32(1).b},
      {"a changed book after its id", change, Wire().i32(11).i32(1).i32(12).i32(3).i32(2).b},
      {"a shortening: book, item, number", kill, Wire().i32(11).i32(501).i32(50).b},
      {"its confirmation has the same fields", twice, Wire().i32(11).i32(501).i32(500).b},
      {"the confirmed shortening's answer is empty", twiceDone, {}},
      {"a purchase refused for the wisdom level", low, Wire().i32(1).i32(4).b},
      {"a wish: payment, count", wish, Wire().i32(1).i32(10).b},
      {"the pond's amount is asked with an empty body", goldPond, {}},
      {"the items come before the code", draw, Wire().i32(1).i32(3001).i32(2).i32(1).b},
      {"a personal win still carries its share", gold,
       Wire().i32(1).str("甲").str("jia3").flag(false).i32(1250).i32(300).b},
      {"a win of the pond", silver,
       Wire().i32(1).str("乙").str("yi3").flag(true).i32(1200).i32(80).b},
      {"no records: the count 0", noRecords, Wire().i32(0).b},
  };
  // Each body is checked in both directions, and a failing row is named without stopping the rest.
  for (const Case& c : cases) EXPECT_TRUE(RoundTrips(reg, c.msg, c.body)) << c.what;
}

TEST(WisdomMsgTest, ShortBodiesAreDecodeFaults) {
  const auto reg = Reg();
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Each body ends cleanly between two fields, never inside one. The first announces one book but
  // brings 8 of its 16 bytes; the last lacks both numbers after the flag.
  const std::vector<Case> cases = {
      {"a book cut short", wisdom::msg::SAllBooks::TYPE, Wire().i32(1).i32(1).i32(11).b},
      {"a changed book without its record", wisdom::msg::SChangeBookInfo::TYPE, Wire().i32(11).b},
      {"a draw without its code", wishingwell::msg::SWishingWellChouQu::TYPE,
       Wire().i32(1).i32(3001).i32(2).b},
      {"a record cut after its flag", wishingwell::msg::SGoldWishingWellRecord::TYPE,
       Wire().i32(1).str("a").str("").flag(true).b},
  };
  // Any exception passes, so the kind of fault is not pinned down here.
  for (const Case& c : cases) EXPECT_ANY_THROW(Decode(reg, c.type, c.body)) << c.what;
}

}  // namespace

}  // namespace wisdom_msg_test
