// The zhenfa.msg family: every message's type id, exact layout and round trip, and a repeated
// eye id failing the whole push.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "features/battle/ZhenFaMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace zhen_fa_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using namespace zhenfa::msg;

TEST(ZhenFaMsgTest, FlatMessagesHaveTheirIdsAndLayoutsAndTripBack) {
  const auto reg = testsupport::Registry(&zhenfa::msg::Register);
  struct Case {
    // Each case is checked both ways: the message must encode to body, and body, decoded through
    // the registry by its type id, must encode to the same bytes again. Fields hold different
    // values within a message, so two swapped fields would change the bytes; the negative combat
    // numbers show that those fields are signed.
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  const Case cases[] = {
      {testsupport::Make<CUseZhenFa>([](CUseZhenFa& m) { m.zhenfaid = 7; }), 0x4500001, Ints({7})},
      {testsupport::Make<SUseZhenFa>([](SUseZhenFa& m) {
         m.result = 2;
         m.diffcombat = -120;
         m.oldzhenfaid = 3;
         m.newzhenfaid = 4;
       }),
       0x4500002, Ints({2, -120, 3, 4})},
      {testsupport::Make<CZhenYanUpgrade>([](CZhenYanUpgrade& m) {
         m.zhenfaid = 5;
         m.zhenyanid = 51;
       }),
       0x4500003, Ints({5, 51})},
      {testsupport::Make<SZhenYanUpgrade>([](SZhenYanUpgrade& m) {
         m.result = 4;
         m.zhenfaid = 5;
         m.zhenyanid = 51;
         m.zhenyanlevel = 2;
         m.addcombat = 30;
       }),
       0x4500004, Ints({4, 5, 51, 2, 30})},
      {testsupport::Make<CAddZhenYanBuddy>([](CAddZhenYanBuddy& m) {
         m.zhenfaid = 5;
         m.zhenyanid = 52;
         m.buddycfgid = 400;
       }),
       0x4500005, Ints({5, 52, 400})},
      {testsupport::Make<SAddZhenYanBuddy>([](SAddZhenYanBuddy& m) {
         m.zhenfaid = 5;
         m.oldzhenyanid = 51;
         m.zhenyanid = 52;
         m.buddycfgid = 400;
         m.addcombat = -9;
       }),
       0x4500006, Ints({5, 51, 52, 400, -9})},
      {testsupport::Make<SZhenFaUpgrade>([](SZhenFaUpgrade& m) {
         m.zhenfaid = 5;
         m.zhenfaidlevel = 3;
       }),
       0x4500007, Ints({5, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    // Stops the test when decoding gives nothing, since the next line dereferences back.
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(ZhenFaMsgTest, TheFormationPushCarriesRecordsWithTheirEyeMaps) {
  const auto reg = testsupport::Registry(&zhenfa::msg::Register);
  SZhenFa m;
  ZhenFaInfo a;
  a.zhenfaid = 2;
  a.zhenfalevel = 1;
  a.status = 1;
  a.zhenyanid2zhenfa[21] = ZhenYanInfo{21, 3, 400};
  a.zhenyanid2zhenfa[22] = ZhenYanInfo{22, 0, -1};
  ZhenFaInfo b;
  b.zhenfaid = 1;
  b.status = -1;
  m.zhenfainfos = {a, b};
  // A formation is written as id, level, status and the number of its eyes, then for each eye the
  // map key followed by the whole record. The eye id therefore appears twice in a row: 21, 21, 3,
  // 400. Formation 1 leaves its level at 0 and ends with an eye count of 0.
  const Bytes body = Ints({2,                                          // two formations
                           2, 1, 1, 2, 21, 21, 3, 400, 22, 22, 0, -1,  // formation 2, two eyes
                           1, 0, -1, 0});                              // formation 1, no eye
  EXPECT_EQ(SZhenFa::TYPE, 0x4500000);
  EXPECT_EQ(Body(m), body);
  auto back = std::static_pointer_cast<SZhenFa>(Decode(reg, SZhenFa::TYPE, body));
  ASSERT_EQ(back->zhenfainfos.size(), 2u);
  EXPECT_EQ(back->zhenfainfos[0].zhenyanid2zhenfa.at(21).buddyCfgid, 400);
  EXPECT_EQ(back->zhenfainfos[1].status, -1);
  // A repeated eye id within one formation fails the whole message.
  const Bytes repeated = Ints({1, 2, 1, 1, 2, 21, 21, 3, 400, 21, 21, 0, -1});
  EXPECT_ANY_THROW(Decode(reg, SZhenFa::TYPE, repeated));
}

}  // namespace

}  // namespace zhen_fa_msg_test
