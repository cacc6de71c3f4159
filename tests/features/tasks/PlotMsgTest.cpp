/*
 * Pins the wire form of the plot messages: which ids the family takes in the registry, and that
 * each message encodes to exact bytes, decodes by its type id and encodes to the same bytes again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/tasks/PlotMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace plot_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace plot::msg;

Net::MessageRegistry Families() {
  return testsupport::Registry(&plot::msg::Register);
}

}  // namespace

TEST(PlotMsgTest, TheFamilyRegistersFourIdsWithoutGaps) {
  Net::MessageRegistry reg = Families();
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_TRUE(reg.Contains(0xf00000 + i)) << i;
  EXPECT_FALSE(reg.Contains(0xf00004));
  EXPECT_EQ(reg.Count(), 4u);
  EXPECT_EQ(reg.Create(0xf00002)->className(), "plot::msg::CPlotFinished");
  // The registry already holds these ids, so a second registration must raise.
  EXPECT_ANY_THROW(plot::msg::Register(reg));
}

TEST(PlotMsgTest, MessagesRoundTripAndLayOutTheirFieldsExactly) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SPlots>([](SPlots& m) { m.startPlotCfgId = 0x01020304; }), Ints({0x01020304})},
      {Make<SStartPlot>([](SStartPlot& m) { m.plotCfgId = 12; }), Ints({12})},
      {Make<CPlotFinished>([](CPlotFinished& m) { m.plotCfgId = 13; }), Ints({13})},
      {Make<SPlotFinished>([](SPlotFinished& m) { m.plotCfgId = -1; }), Ints({-1})},
  };
  // A message added to the family fails here until it has a row above.
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    // Encoding again compares the fields without naming them; every row's value is nonzero, so a
    // field left at zero by decoding changes the bytes.
    EXPECT_EQ(Body(*back), c.body);
  }
  // A body that ends early makes the codec raise, so that no handler runs.
  EXPECT_ANY_THROW(Decode(reg, SStartPlot::TYPE, Bytes{}));
  // Cut inside the field, where the body above has no bytes at all.
  EXPECT_ANY_THROW(Decode(reg, SPlots::TYPE, Bytes{1, 0}));
}

}  // namespace plot_msg_test
