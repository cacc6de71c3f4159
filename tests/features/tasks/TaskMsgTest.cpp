// The fourteen task messages of task.msg and their two records: the ids, the exact layout of a
// task record (64-bit times, the kill map as a count and pairs), the 17-byte loop record with
// its one-byte flag, the empty bodies, round trips and bodies that end early.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/tasks/TaskMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace task_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace task::msg;

// Compares the encoded bytes of the task messages with sequences built by hand from Ints and Long,
// then feeds bytes back through a registry. Task and Loop fill records with fixed values, and
// TaskBytes and LoopBytes spell out the same values as bytes, so each pair must be changed
// together. Decoding finds the message by its TYPE in the registry made here, while encoding
// through Body needs no registry.
Net::MessageRegistry Families() {
  return testsupport::Registry(&task::msg::Register);
}

// Writes the low byte first: 5000 is 0x1388 and becomes 88 13 followed by six zero bytes. The cast
// to unsigned keeps the shifts free of sign extension.
Bytes Long(std::int64_t v) {
  Bytes out;
  const auto u = static_cast<std::uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
  return out;
}

// The leading fields hold different numbers, so two fields swapped in the codec change the bytes.
// A caller varies just the id and the kill map.
TaskInfo Task(int id, std::map<std::int32_t, std::int32_t> kills = {}) {
  TaskInfo t;
  t.taskCfgId = id;
  t.taskLoopCfgId = 3;
  t.taskLoopIndex = 4;
  t.taskLoopNum = 10;
  t.randomTaskCfgId = 6;
  // Eight different bytes, so a wrong byte order or a value cut to 32 bits shows up.
  t.startTime = 0x0102030405060708;
  t.leftTime = 5000;
  t.mapKillMonsterCfgId2Num = std::move(kills);
  t.achieveTimes = 2;
  t.state = TaskInfo::InProgress;
  return t;
}

// The bytes of Task(id, kills).
Bytes TaskBytes(int id, const Bytes& kills) {
  // The argument kills is already encoded, count included, which lets a test pass a count that
  // does not match its pairs. Without kills the record takes 20 + 16 + 8 = 44 bytes; an empty map
  // adds a 4-byte count and makes 48.
  return Cat({Ints({id, 3, 4, 10, 6}), Long(0x0102030405060708), Long(5000), kills,
              Ints({2, TaskInfo::InProgress})});
}

TaskLoopInfo Loop(int id, bool started) {
  TaskLoopInfo l;
  l.taskLoopCfgId = id;
  l.taskIndex = 3;
  l.taskNum = 10;
  l.started = started;
  l.factionId = 77;
  return l;
}

Bytes LoopBytes(int id, bool started) {
  // The flag takes one byte with no padding after it, so factionId starts at offset 13 and the
  // record ends at 12 + 1 + 4 = 17.
  return Cat({Ints({id, 3, 10}), Bytes{static_cast<std::uint8_t>(started)}, Ints({77})});
}

}  // namespace

TEST(TaskMsgTest, TheTaskMessagesHoldIndexesZeroToThirteen) {
  Net::MessageRegistry reg = Families();
  // The count covers everything the registration adds, so it is larger than the fourteen names
  // looked up below.
  EXPECT_EQ(reg.Count(), 20u);
  const std::vector<std::string> names = {
      "STasks",       "SAddCanGetTask",  "SUpdateTask",  "CAcceptTask",    "SAcceptTask",
      "CSubmitTask",  "SSubmitTask",     "SRemoveTasks", "CStartTaskLoop", "SStartTaskLoop",
      "SEndTaskLoop", "SResetTaskLoops", "CInTask",      "COutTask"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The position in the list is the offset from 0xa00000: SRemoveTasks at index 7 must answer to
    // 0xa00007. Moving a name therefore changes the id expected for it.
    auto msg = reg.Create(0xa00000 + static_cast<std::int32_t>(i));
    ASSERT_TRUE(msg) << i;
    EXPECT_EQ(msg->className(), "task::msg::" + names[i]);
  }
}

TEST(TaskMsgTest, AnEmptyTaskListIsTwoZeroCounts) {
  // One count is for the tasks and one for the loops; both are written even when the lists are
  // empty.
  EXPECT_EQ(Body(STasks()), Ints({0, 0}));
  EXPECT_EQ(Body(SRemoveTasks()), Ints({0}));
  // A new record's kill map is empty: one zero count between leftTime and achieveTimes.
  EXPECT_EQ(Body(SAddCanGetTask()),
            Cat({Ints({0, 0, 0, 0, 0}), Long(0), Long(0), Ints({0, 0, 0})}));
}

TEST(TaskMsgTest, ATaskRecordCarriesItsKillMapAsACountAndPairs) {
  SUpdateTask none;
  none.taskInfo = Task(101);
  EXPECT_EQ(Body(none), TaskBytes(101, Ints({0})));

  SUpdateTask two;
  two.taskInfo = Task(101, {{501, 1}, {502, 3}});
  // The count is the number of pairs, not of integers: 2, then key and value of each pair. The
  // std::map gives them in ascending key order.
  const Bytes expected = TaskBytes(101, Ints({2, 501, 1, 502, 3}));
  EXPECT_EQ(Body(two), expected);

  Net::MessageRegistry reg = Families();
  // The cast is unchecked and relies on the registry creating the class that belongs to this TYPE.
  auto back = std::static_pointer_cast<SUpdateTask>(Decode(reg, SUpdateTask::TYPE, expected));
  ASSERT_TRUE(back);
  const TaskInfo& t = back->taskInfo;
  EXPECT_EQ(t.taskCfgId, 101);
  EXPECT_EQ(t.startTime, 0x0102030405060708);
  EXPECT_EQ(t.leftTime, 5000);
  EXPECT_EQ(t.mapKillMonsterCfgId2Num, (std::map<std::int32_t, std::int32_t>{{501, 1}, {502, 3}}));
  EXPECT_EQ(t.achieveTimes, 2);
  EXPECT_EQ(t.state, TaskInfo::InProgress);
}

TEST(TaskMsgTest, ALoopRecordIsSeventeenBytesWithAOneByteFlag) {
  SStartTaskLoop msg;
  msg.taskLoopInfo = Loop(21, true);
  msg.result = SStartTaskLoop::Success;
  const Bytes body = Body(msg);
  // The record is followed by the 4-byte result, 21 bytes in total.
  ASSERT_EQ(body.size(), 17u + 4u);
  EXPECT_EQ(body, Cat({LoopBytes(21, true), Ints({0})}));
  // Three 4-byte integers fill offsets 0 to 11, which puts the flag at 12.
  EXPECT_EQ(body[12], 1);

  Net::MessageRegistry reg = Families();
  auto back = std::static_pointer_cast<SStartTaskLoop>(Decode(reg, SStartTaskLoop::TYPE, body));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->taskLoopInfo.started);
  EXPECT_EQ(back->taskLoopInfo.factionId, 77);
}

TEST(TaskMsgTest, AHandInWithoutRewardCarriesTwoZeroCountsBeforeItsResult) {
  SSubmitTask msg;
  msg.taskCfgId = 101;
  msg.result = SSubmitTask::InTeam;
  // Each of the two reward maps is reduced to a zero count, and InTeam is written as 1.
  EXPECT_EQ(Body(msg), Ints({101, 0, 0, 1}));
}

TEST(TaskMsgTest, TheNoticesAndTheLoopResetHaveEmptyBodies) {
  Net::MessageRegistry reg = Families();
  for (std::int32_t type : {CInTask::TYPE, COutTask::TYPE, SResetTaskLoops::TYPE}) {
    auto msg = reg.Create(type);
    ASSERT_TRUE(msg);
    SCOPED_TRACE(msg->className());
    EXPECT_TRUE(Body(*msg).empty());
    // An empty body is a complete message here, so decoding must return an object, unlike the
    // empty accept in the last test.
    EXPECT_TRUE(Decode(reg, type, {}));
  }
}

TEST(TaskMsgTest, EveryTaskMessageRoundTrips) {
  Net::MessageRegistry reg = Families();
  drop::msg::DropInfo reward;
  reward.exp = 300;
  reward.copper = 20;
  struct Case {
    std::shared_ptr<Net::Message> msg;
  };
  // The order follows the message ids. The checks after the loop pick cases[0] and cases[7] by
  // position, so a new entry must not shift them.
  const std::vector<Case> cases = {
      // Two equal records stay two records.
      {Make<STasks>([](auto& m) {
        m.setTaskInfo = {Task(101), Task(101, {{501, 2}})};
        m.setTaskLoopInfo = {Loop(21, false), Loop(22, true)};
      })},
      {Make<SAddCanGetTask>([](auto& m) { m.taskInfo = Task(102); })},
      {Make<SUpdateTask>([](auto& m) {
        m.taskInfo = Task(103, {{7, 1}});
      })},
      {Make<CAcceptTask>([](auto& m) { m.taskCfgId = 104; })},
      {Make<SAcceptTask>([](auto& m) { m.taskInfo = Task(104); })},
      {Make<CSubmitTask>([](auto& m) {
        m.taskCfgId = 105;
        m.logicTreeCfgId = -3;
      })},
      {Make<SSubmitTask>([&](auto& m) {
        m.taskCfgId = 105;
        m.dropInfo.mapDropInfo = {{1, reward}, {2, reward}};
        m.swornDropInfo.mapDropInfo = {{1, reward}};
        m.result = SSubmitTask::NotInFaction;
      })},
      {Make<SRemoveTasks>([](auto& m) {
        // The repeated 101 shows that order and duplicates survive, although the field's name
        // begins with set.
        m.setTaskCfgId = {101, 102, 101};
      })},
      {Make<CStartTaskLoop>([](auto& m) { m.taskLoopCfgId = 21; })},
      {Make<SStartTaskLoop>([](auto& m) {
        m.taskLoopInfo = Loop(21, true);
        m.result = 7;
      })},
      {Make<SEndTaskLoop>([&](auto& m) {
        m.taskLoopCfgId = 21;
        m.dropInfo.mapDropInfo = {{1, reward}};
      })},
      {std::make_shared<SResetTaskLoops>()},
      {std::make_shared<CInTask>()},
      {std::make_shared<COutTask>()},
  };
  ASSERT_EQ(cases.size(), 14u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    const Bytes body = Body(*c.msg);
    auto back = Decode(reg, c.msg->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    // Encoding the decoded message again compares its whole content: a field lost in decoding
    // would return with its default and alter the bytes.
    EXPECT_EQ(Body(*back), body);
  }
  auto tasks = std::static_pointer_cast<STasks>(Decode(reg, STasks::TYPE, Body(*cases[0].msg)));
  EXPECT_EQ(tasks->setTaskInfo.size(), 2u);
  auto removed =
      std::static_pointer_cast<SRemoveTasks>(Decode(reg, SRemoveTasks::TYPE, Body(*cases[7].msg)));
  EXPECT_EQ(removed->setTaskCfgId, (std::vector<std::int32_t>{101, 102, 101}));
}

// A body that ends early makes the codec raise, so that the network layer logs it and no
// handler runs.
TEST(TaskMsgTest, BodiesThatEndEarlyRaise) {
  Net::MessageRegistry reg = Families();
  // A complete record of 44 + 12 = 56 bytes. Dropping the last four below removes exactly the
  // state.
  const Bytes task = TaskBytes(101, Ints({1, 501, 1}));
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // In the kill map case the count of 2 makes the reader take achieveTimes and state as the second
  // pair, so the bytes run out at achieveTimes, after the map.
  for (const Case& c : {
           Case{"task list counting a record it lacks", STasks::TYPE, Ints({1})},
           Case{"task list without its loop count", STasks::TYPE, Cat({Ints({1}), task})},
           Case{"task without its state", SUpdateTask::TYPE, Bytes(task.begin(), task.end() - 4)},
           Case{"kill map counting a pair it lacks", SAddCanGetTask::TYPE,
                TaskBytes(101, Ints({2, 501, 1}))},
           Case{"loop without its faction", SStartTaskLoop::TYPE, Cat({Ints({21, 3, 10}), {1}})},
           Case{"hand-in without its result", SSubmitTask::TYPE, Ints({101, 0, 0})},
           Case{"empty accept", SAcceptTask::TYPE, Bytes{}},
       }) {
    SCOPED_TRACE(c.what);
    // Any exception type passes; the test fixes that decoding raises, not what it raises.
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace task_msg_test
