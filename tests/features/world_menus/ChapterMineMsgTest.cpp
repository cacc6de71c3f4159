// The chapter and training families: their ids, the exact layout of every field (maps and sets
// as a count then their entries, the empty bodies), and the malformed bodies that raise.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/world_menus/ChapterMsg.h"
#include "features/world_menus/MineMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace chapter_mine_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

// Little-endian int64 values one after another.
Bytes Longs(std::initializer_list<std::int64_t> values) {
  Bytes out;
  for (std::int64_t v : values) {
    // The cast to unsigned makes each right shift fill with zeros, negative values included. Every
    // value adds eight bytes, lowest first: 0x100000001 becomes 1, 0, 0, 0, 1, 0, 0, 0.
    const auto u = static_cast<std::uint64_t>(v);
    for (int shift = 0; shift < 64; shift += 8)
      out.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return out;
}

// One family under test: its register function and the block of ids it must fill, from first to
// first + count - 1.
struct Family {
  const char* name;
  void (*registers)(Net::MessageRegistry&);
  std::int32_t first;
  std::int32_t count;
};

TEST(ChapterMineMsgTest, EachFamilyRegistersItsIdsWithoutGaps) {
  for (const Family& f : {Family{"chapter", &chapter::msg::Register, 0x2000000, 7},
                          Family{"mine", &mine::msg::Register, 0x1500000, 12}}) {
    SCOPED_TRACE(f.name);
    Net::MessageRegistry reg = testsupport::Registry(f.registers);
    // The loop finds every id of the block, and the equal total below then leaves no room for an
    // id outside it. For the chapter family that means 0x2000000 to 0x2000006, with 0x2000007
    // absent.
    for (std::int32_t i = 0; i < f.count; ++i) EXPECT_TRUE(reg.Contains(f.first + i)) << i;
    EXPECT_FALSE(reg.Contains(f.first + f.count));
    EXPECT_EQ(reg.Count(), static_cast<std::size_t>(f.count));
    // The ids are already taken in this registry, so a second registration has to raise instead of
    // replacing the entries.
    EXPECT_ANY_THROW(f.registers(reg));
  }
  Net::MessageRegistry chapters = testsupport::Registry(&chapter::msg::Register);
  // Contiguous ids alone would not show two messages that had swapped theirs, so one id of each
  // family is tied to its class name.
  EXPECT_EQ(chapters.Create(0x2000003)->className(), "chapter::msg::CLeaveChapter");
  Net::MessageRegistry mines = testsupport::Registry(&mine::msg::Register);
  EXPECT_EQ(mines.Create(0x150000b)->className(), "mine::msg::CTrainResume");
}

TEST(ChapterMineMsgTest, MessagesLayOutTheirFieldsExactlyAndRoundTrip) {
  using namespace chapter::msg;
  using namespace mine::msg;
  Net::MessageRegistry reg;
  chapter::msg::Register(reg);
  mine::msg::Register(reg);
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SChapter>([](SChapter& m) {
         // The entries are given out of order on purpose: the map sorts by key, so the body is the
         // count 2, then 2 and 0, then 7 and 3, followed by the started chapter 7 and its level 4.
         m.mapLeftTimes = {{7, 3}, {2, 0}};
         m.startedChapterCfgId = 7;
         m.startedChapterLevelIndex = 4;
       }),
       Ints({2, 2, 0, 7, 3, 7, 4})},
      {Make<CStartChapter>([](CStartChapter& m) {
         m.chapterCfgId = 6;
         m.chapterLevelIndex = 1;
       }),
       Ints({6, 1})},
      {Make<SStartChapter>([](SStartChapter& m) {
         m.chapterCfgId = 6;
         m.chapterLevelIndex = 2;
         // This id needs more than 32 bits, so writing role ids as int32 would change the body.
         // The other set is given as 5, 3 and travels as 3, 5.
         m.setNotOpenRoleId = {0x100000001LL};
         m.setNoTimesRoleId = {5, 3};
         m.result = SStartChapter::NeedMoreMember;
       }),
       Cat({Ints({6, 2, 1}), Longs({0x100000001LL}), Ints({2}), Longs({3, 5}), Ints({1})})},
      {Make<SChapterTimesChanged>([](SChapterTimesChanged& m) {
         m.chapterCfgId = 9;
         m.leftTimes = 2;
       }),
       Ints({9, 2})},
      {Make<SChapterFinished>([](SChapterFinished& m) {
         m.chapterCfgId = 9;
         m.chapterLevelIndex = 10;
       }),
       Ints({9, 10})},
      {Make<STrain>([](STrain& m) {
         m.trainCfgId = 4;
         m.leftTime = 3600;
       }),
       Ints({4, 3600})},
      {Make<STrainGoOut>([](STrainGoOut& m) { m.leftTime = 59; }), Ints({59})},
      {Make<STrainKickOut>([](STrainKickOut& m) { m.leftTime = -1; }), Ints({-1})},
      {Make<CBuyTrainTime>([](CBuyTrainTime& m) { m.amount = 2; }), Ints({2})},
      {Make<SBuyTrainTime>([](SBuyTrainTime& m) { m.amount = 3; }), Ints({3})},
      {Make<CStartTrain>([](CStartTrain& m) { m.trainCfgId = 12; }), Ints({12})},
      {Make<SStartTrain>([](SStartTrain& m) {
         m.trainCfgId = 12;
         m.leftTime = 7200;
         m.result = SStartTrain::InTeam;
       }),
       Ints({12, 7200, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    // The body is compared with bytes written by hand first. A round trip alone would still pass
    // if writing and reading shared the same wrong layout.
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    // Stops the test here, since the next line dereferences the decoded message.
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
  // The messages without fields travel as empty bodies, and a new message's collections are
  // empty.
  for (std::int32_t type :
       {CLeaveChapter::TYPE, SLeaveChapter::TYPE, STrainTimeOut::TYPE, CTrainGoOut::TYPE,
        CBattleFinishedForMine::TYPE, CTrainPause::TYPE, CTrainResume::TYPE}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Body(*reg.Create(type)), Bytes{});
    EXPECT_NO_THROW(Decode(reg, type, Bytes{}));
  }
  // An empty map still writes its count, so three zeros stand for no entries, no started chapter
  // and level 0. The second message gives five: two ids, two empty sets and the result.
  EXPECT_EQ(Body(SChapter()), Ints({0, 0, 0}));
  EXPECT_EQ(Body(SStartChapter()), Ints({0, 0, 0, 0, 0}));
}

// A body that ends early, a count past its end or a chapter named twice in one SChapter make the
// codec raise, so the network layer logs the message and no handler runs.
TEST(ChapterMineMsgTest, MalformedBodiesRaise) {
  using namespace chapter::msg;
  using namespace mine::msg;
  Net::MessageRegistry reg;
  chapter::msg::Register(reg);
  mine::msg::Register(reg);
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Each body has one fault only. The doubled chapter carries both closing fields, so nothing but
  // the repeated key 7 can raise; the cut role id announces one entry and then brings two of its
  // eight bytes.
  for (const Case& c : {
           Case{"a chapter named twice", SChapter::TYPE, Ints({2, 7, 3, 7, 1, 0, 0})},
           Case{"map count past the end", SChapter::TYPE, Ints({3, 7, 3})},
           Case{"no started chapter", SChapter::TYPE, Ints({0})},
           Case{"a role id cut short", SStartChapter::TYPE, Cat({Ints({6, 0, 1}), Bytes{1, 0}})},
           Case{"no result", SStartChapter::TYPE, Ints({6, 0, 0, 0})},
           Case{"half a count", SChapterTimesChanged::TYPE, Ints({9})},
           Case{"no result of the start", SStartTrain::TYPE, Ints({1, 2})},
           Case{"an empty state", STrain::TYPE, Bytes{}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
  // A role id named twice in a set is kept once.
  auto start = std::static_pointer_cast<SStartChapter>(Decode(
      reg, SStartChapter::TYPE, Cat({Ints({6, 0, 2}), Longs({4, 4}), Ints({0}), Ints({0})})));
  // The count of 2 still consumes both ids, and the fields after them are read in place. A
  // repeated key in the map of SChapter raises instead.
  EXPECT_EQ(start->setNotOpenRoleId, (std::set<std::int64_t>{4}));
}

}  // namespace

}  // namespace chapter_mine_msg_test
