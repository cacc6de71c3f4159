// The thirteen messages of taskboss.msg and their two records: the ids in order, the exact
// bodies of every class, a set of activity ids that drops a repeat while a set of boss records
// keeps every record, an empty finish-count map, and a repeated task id that ends the read.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/tasks/TaskBossMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace task_boss_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace taskboss::msg;

Net::MessageRegistry Families() {
  return testsupport::Registry(&taskboss::msg::Register);
}

Bytes Long(std::int64_t v) {
  Bytes out;
  const auto u = static_cast<std::uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
  return out;
}

// An int32 length and the bytes of a text, as the codec writes a string.
Bytes Text(const std::string& s) {
  Bytes out = Ints({static_cast<std::int32_t>(s.size())});
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

TaskBossInfo Boss(int id, int state, int cd) {
  TaskBossInfo b;
  b.taskBossCfgId = id;
  b.state = state;
  b.leftCDTime = cd;
  return b;
}

}  // namespace

TEST(TaskBossMsgTest, TheFamilyHoldsIdsZeroToTwelveInOrder) {
  const std::vector<std::string> names = {"STaskBoss",
                                          "STaskBossShow",
                                          "STaskBossDie",
                                          "CFightTaskBoss",
                                          "SFightTaskBoss",
                                          "STaskBossLeftCDTime",
                                          "CTaskBossKillCDTime",
                                          "STaskBossKillCDTime",
                                          "STaskBossActivity",
                                          "STaskBossActivityOpen",
                                          "STaskBossActivityClose",
                                          "CTaskBossFinishTimes",
                                          "STaskBossFinishTimes"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Families(), 0x3300000, "taskboss::msg::", names));
}

TEST(TaskBossMsgTest, EveryBodyIsWrittenAndReadInItsFieldOrder) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  TaskBossRoleInfo fighter;
  fighter.roleId = 0x0102030405060708;
  fighter.harm = 900;
  fighter.name = "ab";
  fighter.namePinyin = "a1b2";
  const std::vector<Case> cases = {
      {Make<STaskBoss>([](STaskBoss& m) {
         m.setTaskBossInfo = {Boss(7, TaskBossInfo::NotDead, 30), Boss(8, TaskBossInfo::Dead, 0)};
       }),
       Ints({2, 7, 1, 30, 8, 2, 0})},
      {Make<STaskBossShow>([](STaskBossShow& m) { m.taskBossInfo = Boss(9, 0, 5); }),
       Ints({9, 0, 5})},
      {Make<STaskBossDie>([&](STaskBossDie& m) {
         m.taskBossCfgId = 7;
         m.listTaskBossRoleInfo = {fighter};
       }),
       Cat({Ints({7, 1}), Long(0x0102030405060708), Ints({900}), Text("ab"), Text("a1b2")})},
      // The fight names the spot, not the boss; the reply names the same spot.
      {Make<CFightTaskBoss>([](CFightTaskBoss& m) { m.spotCfgId = 501; }), Ints({501})},
      {Make<SFightTaskBoss>([](SFightTaskBoss& m) {
         m.spotCfgId = 501;
         m.result = SFightTaskBoss::HaveCD;
         m.leftCDTime = 40;
       }),
       Ints({501, 3, 40})},
      {Make<STaskBossLeftCDTime>([](STaskBossLeftCDTime& m) {
         m.taskBossCfgId = 7;
         m.leftCDTime = 60;
       }),
       Ints({7, 60})},
      {Make<CTaskBossKillCDTime>([](CTaskBossKillCDTime& m) { m.taskBossCfgId = 7; }), Ints({7})},
      {Make<STaskBossKillCDTime>([](STaskBossKillCDTime& m) {
         m.taskBossCfgId = 7;
         m.result = STaskBossKillCDTime::TimeIsUp;
       }),
       Ints({7, 2})},
      {Make<STaskBossActivity>([](STaskBossActivity& m) {
         m.setTaskBossActivityCfgId = {3, 1};
       }),
       Ints({2, 1, 3})},
      {Make<STaskBossActivityOpen>([](STaskBossActivityOpen& m) { m.taskBossActivityCfgId = 4; }),
       Ints({4})},
      {Make<STaskBossActivityClose>([](STaskBossActivityClose& m) { m.taskBossActivityCfgId = 5; }),
       Ints({5})},
      {Make<CTaskBossFinishTimes>([](CTaskBossFinishTimes& m) { m.taskBossActivityCfgId = 6; }),
       Ints({6})},
      {Make<STaskBossFinishTimes>([](STaskBossFinishTimes& m) {
         m.taskFinishTimes = {{101, 3}, {100, 1}};
       }),
       Ints({2, 100, 1, 101, 3})},
  };
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    EXPECT_EQ(Body(*back), c.body);
  }
  // A new role record has both strings empty: two zero lengths.
  STaskBossDie none;
  none.listTaskBossRoleInfo.resize(1);
  EXPECT_EQ(Body(none), Cat({Ints({0, 1}), Long(0), Ints({0, 0, 0})}));
}

TEST(TaskBossMsgTest, SetsAndMapsReadWhatTheServerWrote) {
  Net::MessageRegistry reg = Families();
  // Records have no equality: both copies of boss 7 are kept, in the received order.
  auto bosses = std::static_pointer_cast<STaskBoss>(
      Decode(reg, STaskBoss::TYPE, Ints({2, 7, 1, 30, 7, 2, 0})));
  ASSERT_TRUE(bosses);
  ASSERT_EQ(bosses->setTaskBossInfo.size(), 2u);
  EXPECT_EQ(bosses->setTaskBossInfo[1].state, TaskBossInfo::Dead);
  // A repeated activity id is one entry.
  auto open = std::static_pointer_cast<STaskBossActivity>(
      Decode(reg, STaskBossActivity::TYPE, Ints({3, 5, 2, 5})));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->setTaskBossActivityCfgId, (std::set<std::int32_t>{2, 5}));
  // A count of 0 is an empty map.
  auto none = std::static_pointer_cast<STaskBossFinishTimes>(
      Decode(reg, STaskBossFinishTimes::TYPE, Ints({0})));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->taskFinishTimes.empty());
  // A task id twice is malformed: the read fails (the network layer logs it for the message).
  EXPECT_ANY_THROW(Decode(reg, STaskBossFinishTimes::TYPE, Ints({2, 100, 1, 100, 2})));
  // A body that ends early fails too.
  EXPECT_ANY_THROW(Decode(reg, SFightTaskBoss::TYPE, Ints({501, 3})));
}

}  // namespace task_boss_msg_test
