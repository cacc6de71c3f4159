// The twelve messages of tower.msg and the eight of newtower.msg: the ids in order, the exact
// bodies (the empty ones too), a ranking of count 0, a one-key climb refused but still carrying
// its floors and its whole reward, and a new-tower ranking entry with empty names.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/TowerMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace tower_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

// Eight bytes, lowest first: Long(5) is 05 and then seven zeros. The value is made unsigned before
// the shifts, so a negative number gives its plain bit pattern.
Bytes Long(std::int64_t v) {
  Bytes out;
  const auto u = static_cast<std::uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
  return out;
}

// A 32-bit length and then the raw characters, with no terminator: Text("Ann") takes 4 + 3 = 7
// bytes, and an empty string is four zero bytes.
Bytes Text(const std::string& s) {
  Bytes out = Ints({static_cast<std::int32_t>(s.size())});
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

// Checks both directions against the hand-written bytes. The count comes first, so a message
// registered without a case of its own fails here. The assertions end only this function, not the
// test that called it.
void Check(const Net::MessageRegistry& reg, const std::vector<Case>& cases) {
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    // Decoded from the expected bytes and not from what was just written, so a writer and a reader
    // that share the same wrong order can't agree with each other unnoticed.
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    EXPECT_EQ(Body(*back), c.body);
  }
}

}  // namespace

// The names stand in id order under each family's base, so a new message has to be put at its own
// place in the list, not simply where it reads well.
TEST(TowerMsgTest, BothFamiliesHoldTheirIdsInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&tower::msg::Register), 0x3b00000, "tower::msg::",
      {"STower", "CTowerWeekRank", "STowerWeekRank", "CMyTowerRank", "SMyTowerRank", "CChangeTimes",
       "SChangeTimes", "CClimbTower", "SClimbTower", "SFinishClimb", "CKeyClimbToMax",
       "SKeyClimbToMax"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&newtower::msg::Register), 0x5100000, "newtower::msg::",
      {"SNewTowerTimes", "SNewTower", "CStartTower", "SStartTower", "CNewtowerRank",
       "SNewtowerRank", "CMyNewtowerRank", "SMyNewtowerRank"}));
}

TEST(TowerMsgTest, EveryTowerBodyIsWrittenAndReadInItsFieldOrder) {
  using namespace tower::msg;
  // Only the id, the name and the floors are set; the rest of the role record keeps its defaults.
  TowerRankRoleInfo entry;
  entry.otherRoleInfo.roleId = 5;
  entry.otherRoleInfo.roleName = "Ann";
  entry.floors = 9;
  STowerWeekRank withEntry;
  withEntry.listTowerRankRoleInfo = {entry};
  // The entry's role record is inline, whatever it holds.
  const Bytes entryBytes = [&] {
    // Drops the result and the count, 4 bytes each, which leaves the one entry.
    Bytes all = Body(withEntry);
    return Bytes(all.begin() + 8, all.end());
  }();
  // Pins the parts of the entry that are known: the id in bytes 0 to 7, the name in 8 to 14, the
  // floors in the last four. What lies between comes from the writer itself, and the ranking case
  // below reuses these bytes.
  ASSERT_EQ(Bytes(entryBytes.begin(), entryBytes.begin() + 8), Long(5));
  ASSERT_EQ(Bytes(entryBytes.begin() + 8, entryBytes.begin() + 15), Text("Ann"));
  ASSERT_EQ(Bytes(entryBytes.end() - 4, entryBytes.end()), Ints({9}));
  const std::vector<Case> cases = {
      {Make<STower>([](STower& m) {
         m.startTime = 1;
         m.progress = 2;
         m.leftChallengeTimes = 3;
         m.winFloors = 1;
         m.leftTimeToChange = 90;
       }),
       Ints({1, 2, 3, 1, 90})},
      {Make<CTowerWeekRank>([](CTowerWeekRank& m) { m.page = 2; }), Ints({2})},
      {Make<STowerWeekRank>([&](STowerWeekRank& m) { m = withEntry; }),
       Cat({Ints({0, 1}), entryBytes})},
      {Make<CMyTowerRank>([](CMyTowerRank&) {}), Bytes{}},
      {Make<SMyTowerRank>([](SMyTowerRank& m) { m.rank = 4; }), Ints({4})},
      {Make<CChangeTimes>([](CChangeTimes&) {}), Bytes{}},
      {Make<SChangeTimes>([](SChangeTimes& m) { m.result = SChangeTimes::MostTimes; }), Ints({1})},
      {Make<CClimbTower>([](CClimbTower& m) { m.floor = 2; }), Ints({2})},
      {Make<SClimbTower>([](SClimbTower& m) { m.result = SClimbTower::InTeam; }), Ints({3})},
      {Make<SFinishClimb>([](SFinishClimb& m) {
         m.result = SFinishClimb::Fail;
         m.nextFloor = 2;
       }),
       Ints({1, 2})},
      {Make<CKeyClimbToMax>([](CKeyClimbToMax&) {}), Bytes{}},
  };
  Net::MessageRegistry reg = testsupport::Registry(&tower::msg::Register);
  // The one-key climb is checked on its own below; the registry holds it too.
  ASSERT_EQ(cases.size() + 1, reg.Count());
  // Check can't be used here: it wants as many cases as registered messages, and there are 11
  // cases for 12 messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
  // Two names for the value 1, so whatever handles NoAdd handles MostTimes as well. The case above
  // writes it as MostTimes.
  EXPECT_EQ(SChangeTimes::NoAdd, SChangeTimes::MostTimes);
}

TEST(TowerMsgTest, ARefusedOneKeyClimbStillCarriesItsFloorsAndItsWholeReward) {
  using namespace tower::msg;
  Net::MessageRegistry reg = testsupport::Registry(&tower::msg::Register);
  SKeyClimbToMax m;
  m.result = SKeyClimbToMax::HasGet;
  m.winFloors = 7;
  // A value other than the default, so a reward lost on the way would show after the reading.
  m.dropInfo.gold = 30;
  const Bytes body = Body(m);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 8), Ints({2, 7}));
  // The result and the floors fill the first 8 bytes; anything more is the reward, written
  // although the result is a refusal.
  EXPECT_GT(body.size(), 8u);
  auto back = std::static_pointer_cast<SKeyClimbToMax>(Decode(reg, SKeyClimbToMax::TYPE, body));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->result, SKeyClimbToMax::HasGet);
  EXPECT_EQ(back->winFloors, 7);
  EXPECT_EQ(back->dropInfo.gold, 30);
  // An empty ranking is a count of 0, with the result as sent.
  auto none = std::static_pointer_cast<STowerWeekRank>(
      Decode(reg, STowerWeekRank::TYPE, Ints({STowerWeekRank::NoPage, 0})));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->result, STowerWeekRank::NoPage);
  EXPECT_TRUE(none->listTowerRankRoleInfo.empty());
  // STower reads five numbers, 20 bytes, and gets 12: a body cut short has to throw and not yield
  // a half-filled message.
  EXPECT_ANY_THROW(Decode(reg, STower::TYPE, Ints({1, 2, 3})));
}

TEST(TowerMsgTest, EveryNewTowerBodyIsWrittenAndReadInItsFieldOrder) {
  using namespace newtower::msg;
  NewtowerRankRoleInfo entry;
  // Each byte differs, so a swapped byte order can't pass: the body starts with 08 and ends the id
  // with 01.
  entry.roleId = 0x0102030405060708;
  entry.roleName = "Bo";
  entry.level = 30;
  entry.menPai = 2;
  entry.floor = 12;
  // In the ranking case the empty text after "Bo" is the entry's second name, left unset; it still
  // takes its place before the level, the menPai and the floor.
  const std::vector<Case> cases = {
      {Make<SNewTowerTimes>([](SNewTowerTimes& m) {
         m.freeTimes = 2;
         m.costTimes = 1;
       }),
       Ints({2, 1})},
      {Make<SNewTower>([](SNewTower& m) { m.nextFloor = 3; }), Ints({3})},
      {Make<CStartTower>([](CStartTower& m) { m.nextFloor = 3; }), Ints({3})},
      {Make<SStartTower>([](SStartTower& m) { m.result = SStartTower::NoItem; }), Ints({4})},
      {Make<CNewtowerRank>([](CNewtowerRank&) {}), Bytes{}},
      {Make<SNewtowerRank>([&](SNewtowerRank& m) { m.listNewtowerRankRoleInfo = {entry}; }),
       Cat({Ints({1}), Long(0x0102030405060708), Text("Bo"), Text(""), Ints({30, 2, 12})})},
      {Make<CMyNewtowerRank>([](CMyNewtowerRank&) {}), Bytes{}},
      {Make<SMyNewtowerRank>([](SMyNewtowerRank& m) { m.rank = 0; }), Ints({0})},
  };
  Check(testsupport::Registry(&newtower::msg::Register), cases);
  // A new entry has both names empty: two zero lengths.
  SNewtowerRank blank;
  blank.listNewtowerRankRoleInfo.resize(1);
  // 32 bytes: the count, 8 for the id, then five zeros, which are the two name lengths and the
  // three numbers. It also shows that a fresh entry starts with its numbers at zero.
  EXPECT_EQ(Body(blank), Cat({Ints({1}), Long(0), Ints({0, 0, 0, 0, 0})}));
}

}  // namespace tower_msg_test
