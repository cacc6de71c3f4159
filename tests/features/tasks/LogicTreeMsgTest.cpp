// The six dialogue-tree messages of task.msg: their ids, their exact bodies (int32 fields,
// little-endian, in wire order) and bodies that end early.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "features/tasks/TaskMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace logic_tree_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace task::msg;

// Gives each test a fresh registry filled by the real registration function, so nothing registered
// in one test carries over to another.
Net::MessageRegistry Families() {
  return testsupport::Registry(&task::msg::Register);
}

}  // namespace

TEST(LogicTreeMsgTest, TheSixMessagesHoldIndexesFourteenToNineteen) {
  Net::MessageRegistry reg = Families();
  // The count covers the whole family, not just these six, so registering one more message breaks
  // it.
  EXPECT_EQ(reg.Count(), 20u);
  // The low byte is the index: 0x0e is 14 and 0x13 is 19, both ends included.
  for (std::int32_t type = 0xa0000e; type <= 0xa00013; ++type)
    EXPECT_TRUE(reg.Contains(type)) << std::hex << type;
  EXPECT_EQ(reg.Create(0xa00010)->className(), "task::msg::CLogicTreeOpt");
  EXPECT_EQ(reg.Create(0xa00013)->className(), "task::msg::SEndLogicTree");
  // The ids are already taken, so a second registration must throw.
  EXPECT_ANY_THROW(task::msg::Register(reg));
}

TEST(LogicTreeMsgTest, AnOptionIsTwelveBytesOfRootNodeAndIndex) {
  CLogicTreeOpt opt;
  opt.rootLogicTreeCfgId = 1001;
  opt.curLogicTreeCfgId = 1004;
  opt.optIdx = 2;
  // 1001 is 0x3E9, so its low byte E9 comes first, then 03 and two zeros; 1004 is 0x3EC.
  const Bytes expected = {0xE9, 0x03, 0, 0, 0xEC, 0x03, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(Body(opt), expected);

  Net::MessageRegistry reg = Families();
  // The cast checks nothing at run time; it relies on the registry creating an SLogicTreeOpt for
  // this TYPE.
  auto back = std::static_pointer_cast<SLogicTreeOpt>(Decode(reg, SLogicTreeOpt::TYPE, expected));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rootLogicTreeCfgId, 1001);
  EXPECT_EQ(back->curLogicTreeCfgId, 1004);
  EXPECT_EQ(back->optIdx, 2);
}

TEST(LogicTreeMsgTest, MessagesRoundTripAndLayOutTheirFieldsExactly) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<CStartLogicTree>([](auto& m) { m.logicTreeCfgId = 1001; }), Ints({1001})},
      {Make<SStartLogicTree>([](auto& m) { m.logicTreeCfgId = -7; }), Ints({-7})},
      {Make<CLogicTreeOpt>([](auto& m) {
         // Four different bytes expose a wrong byte order: the body must start 04 03 02 01.
         m.rootLogicTreeCfgId = 0x01020304;
         m.curLogicTreeCfgId = 5;
         m.optIdx = 1;
       }),
       Ints({0x01020304, 5, 1})},
      {Make<SLogicTreeOpt>([](auto& m) {
         m.rootLogicTreeCfgId = 9;
         m.curLogicTreeCfgId = 10;
         m.optIdx = 3;
       }),
       Ints({9, 10, 3})},
      {Make<CEndLogicTree>([](auto& m) { m.logicTreeCfgId = 2002; }), Ints({2002})},
      {Make<SEndLogicTree>([](auto& m) { m.logicTreeCfgId = 3003; }), Ints({3003})},
  };
  ASSERT_EQ(cases.size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    // Decoding starts from the expected bytes, not from the encoder's output, so matching mistakes
    // in both directions can't cancel out.
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    // Encoding again compares every field without a cast to the concrete type.
    EXPECT_EQ(Body(*back), c.body);
  }
}

// A body that ends early makes the codec raise, so that the network layer logs it and no
// handler runs.
TEST(LogicTreeMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // The bodies hold 0 of 4, 2 of 4, 8 of 12 and 11 of 12 bytes, so the cut falls both between
  // fields and inside one.
  for (const Case& c : {
           Case{"empty start", SStartLogicTree::TYPE, Bytes{}},
           Case{"half an end", SEndLogicTree::TYPE, Bytes{1, 0}},
           Case{"option without its index", SLogicTreeOpt::TYPE, Ints({1001, 1004})},
           Case{"option one byte short", SLogicTreeOpt::TYPE,
                Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace logic_tree_msg_test
