// The twelve messages of boss.msg and their two records: the ids in order, the exact bodies of
// every class (the fighter's role id on eight bytes, the day-change's empty body), an empty
// state and an empty ranking, and a body that ends early.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/challenges/BossMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace boss_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace boss::msg;

// Each test builds its own registry from the boss family's register function, so no other family
// can add to the count.
Net::MessageRegistry Families() {
  return testsupport::Registry(&boss::msg::Register);
}

Bytes Long(std::int64_t v) {
  Bytes out;
  const auto u = static_cast<std::uint64_t>(v);
  // The lowest byte goes first: 0x0102030405060708 becomes 08 07 06 05 04 03 02 01. The unsigned
  // copy keeps the shifts free of the sign.
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
  return out;
}

Bytes Text(const std::string& s) {
  // The length comes first as a 32-bit count of bytes, not of characters, and no terminator
  // follows: "ab" is the number 2 and two bytes.
  Bytes out = Ints({static_cast<std::int32_t>(s.size())});
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

}  // namespace

TEST(BossMsgTest, TheFamilyHoldsIdsZeroToElevenInOrder) {
  const std::vector<std::string> names = {"SBoss",           "SBossOpen",       "SBossClose",
                                          "SBossDie",        "CFightBoss",      "SFightBoss",
                                          "SBossDayChanged", "CBossMyRank",     "SBossMyRank",
                                          "SBossLeftCDTime", "CBossKillCDTime", "SBossKillCDTime"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Families(), 0x3000000, "boss::msg::", names));
}

TEST(BossMsgTest, EveryBodyIsWrittenAndReadInItsFieldOrder) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  BossRoleInfo fighter;
  // All eight bytes differ, so a wrong byte order or a cut to four bytes changes the body.
  fighter.roleId = 0x0102030405060708;
  fighter.harm = 900;
  fighter.name = "ab";
  fighter.namePinyin = "a1b2";
  const Bytes fighterBytes = Cat({Long(0x0102030405060708), Ints({900}), Text("ab"), Text("a1b2")});
  BossInfo info;
  info.bossCfgId = 3;
  info.state = BossInfo::NotDead;
  info.spotCfgId = 901;
  info.startTime = 30600;
  info.endTime = 36000;
  info.leftCDTime = 12;
  info.listBossRoleInfo = {fighter};
  // A list is written as its count and then its records. The SBoss body opens with 1 boss, goes on
  // with its six numbers and ends with 1 fighter and that fighter's bytes; the SBossDie body ends
  // in 0 because its ranking is empty.
  const std::vector<Case> cases = {
      {Make<SBoss>([&](SBoss& m) { m.setBossInfo = {info}; }),
       Cat({Ints({1, 3, 1, 901, 30600, 36000, 12, 1}), fighterBytes})},
      {Make<SBossOpen>([](SBossOpen& m) {
         m.bossCfgId = 3;
         m.spotCfgId = 901;
       }),
       Ints({3, 901})},
      {Make<SBossClose>([&](SBossClose& m) {
         m.bossCfgId = 3;
         m.listBossRoleInfo = {fighter};
       }),
       Cat({Ints({3, 1}), fighterBytes})},
      {Make<SBossDie>([](SBossDie& m) { m.bossCfgId = 4; }), Ints({4, 0})},
      {Make<CFightBoss>([](CFightBoss& m) { m.spotCfgId = 901; }), Ints({901})},
      {Make<SFightBoss>([](SFightBoss& m) {
         m.spotCfgId = 901;
         // The result travels as its number, and HaveCD is expected as 4.
         m.result = SFightBoss::HaveCD;
         m.leftCDTime = 40;
       }),
       Ints({901, 4, 40})},
      {Make<SBossDayChanged>([](SBossDayChanged&) {}), Bytes{}},
      {Make<CBossMyRank>([](CBossMyRank& m) { m.bossCfgId = 3; }), Ints({3})},
      {Make<SBossMyRank>([](SBossMyRank& m) {
         m.bossCfgId = 3;
         m.rank = 2;
         m.harm = 500;
       }),
       Ints({3, 2, 500})},
      {Make<SBossLeftCDTime>([](SBossLeftCDTime& m) {
         m.bossCfgId = 3;
         m.leftCDTime = 60;
       }),
       Ints({3, 60})},
      {Make<CBossKillCDTime>([](CBossKillCDTime& m) { m.bossCfgId = 3; }), Ints({3})},
      {Make<SBossKillCDTime>([](SBossKillCDTime& m) {
         m.bossCfgId = 3;
         m.result = SBossKillCDTime::TimeIsUp;
       }),
       Ints({3, 3})},
  };
  // A message added to the family without a case here fails this line.
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    // Writing the decoded message again compares every field without an equality operator. The
    // check against the literal bytes above is still needed, since a field missing from both
    // writing and reading would pass this one.
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(BossMsgTest, EmptyListsReadAsEmptyAndAShortBodyFails) {
  Net::MessageRegistry reg = Families();
  // A count of 0 alone is a complete body.
  auto none = std::static_pointer_cast<SBoss>(Decode(reg, SBoss::TYPE, Ints({0})));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->setBossInfo.empty());
  // Both records of a repeated boss are read; the model decides which one counts.
  auto twice = std::static_pointer_cast<SBoss>(
      Decode(reg, SBoss::TYPE, Ints({2, 3, 0, 0, 0, 0, 0, 0, 3, 1, 901, 0, 0, 0, 0})));
  ASSERT_TRUE(twice);
  // Each record takes seven numbers, six fields and an empty ranking's 0, so the body holds 1 + 7
  // + 7 = 15. Finding 901 in the second shows that the first ended in the right place.
  ASSERT_EQ(twice->setBossInfo.size(), 2u);
  EXPECT_EQ(twice->setBossInfo[1].spotCfgId, 901);
  // The body needs three numbers and gets two; reading must throw and not return a message with
  // the last field unset.
  EXPECT_ANY_THROW(Decode(reg, SFightBoss::TYPE, Ints({901, 4})));
}

}  // namespace boss_msg_test
