/*
 * Checks the guide messages as bytes, without a connection. Each test fills a registry with the
 * guide family alone and decodes through it, so the lookup by id and the reading of the fields are
 * tested together. A single field is laid out as one integer, a list or set as its count followed
 * by its items. Bodies that don't fit this layout must raise and not give a half-filled message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "features/tasks/GuideMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace guide_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace guide::msg;

// Returns a new registry on each call, so registering the family twice in one test leaves the
// others alone.
Net::MessageRegistry Families() {
  return testsupport::Registry(&guide::msg::Register);
}

}  // namespace

TEST(GuideMsgTest, TheFamilyRegistersNineIdsWithoutGaps) {
  Net::MessageRegistry reg = Families();
  for (std::int32_t i = 0; i < 9; ++i) EXPECT_TRUE(reg.Contains(0x1400000 + i)) << i;
  // The id after the last is free and the count is nine, so together with the loop nothing is
  // registered outside the range.
  EXPECT_FALSE(reg.Contains(0x1400009));
  EXPECT_EQ(reg.Count(), 9u);
  EXPECT_EQ(reg.Create(CFinishGuide::TYPE)->className(), "guide::msg::CFinishGuide");
  EXPECT_EQ(reg.Create(SMenPaiLevel::TYPE)->className(), "guide::msg::SMenPaiLevel");
  // Registering the family a second time in one registry must raise, since its ids are already
  // taken.
  EXPECT_ANY_THROW(guide::msg::Register(reg));
}

TEST(GuideMsgTest, MessagesRoundTripAndLayOutTheirFieldsExactly) {
  Net::MessageRegistry reg = Families();
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SGuides>([](SGuides& m) {
         // Unsorted and with a repeat, to show that a list keeps both its order and its
         // duplicates: count 3, then 3, 1, 3.
         m.listGuideCfgId = {3, 1, 3};
       }),
       Ints({3, 3, 1, 3})},
      {Make<SStartGuide>([](SStartGuide& m) { m.guideCfgId = 0x01020304; }), Ints({0x01020304})},
      {Make<CFinishGuide>([](CFinishGuide& m) { m.guideCfgId = 7; }), Ints({7})},
      {Make<SFinishGuide>([](SFinishGuide& m) { m.guideCfgId = -2; }), Ints({-2})},
      {Make<SFunctions>([](SFunctions& m) {
         // Given out of order because a set is written in ascending order: 66, 1, 34 goes out as
         // count 3, then 1, 34, 66.
         m.setFunction = {66, 1, 34};
       }),
       Ints({3, 1, 34, 66})},
      {Make<SOpenFunction>([](SOpenFunction& m) { m.function = 66; }), Ints({66})},
      {Make<SCloseFunction>([](SCloseFunction& m) { m.function = 29; }), Ints({29})},
      {Make<SMyMenPaiLevel>([](SMyMenPaiLevel& m) { m.menpailevelid = 101; }), Ints({101})},
      {Make<SMenPaiLevel>([](SMenPaiLevel& m) { m.menpailevelid = 102; }), Ints({102})},
  };
  // Ties the table to the registry: a message added to the family without a row here fails the
  // test.
  ASSERT_EQ(cases.size(), reg.Count());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    // A sample equal to a new message would hide a decoder that skips the field.
    EXPECT_NE(Body(*c.msg), Body(*c.msg->create())) << "the sample leaves its field at its default";
    // Decodes the expected bytes and not the encoder's output, so a mistake made alike in both
    // directions cannot cancel out.
    auto back = Decode(reg, c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), c.msg->className());
    EXPECT_EQ(Body(*back), c.body);
  }
  // New messages: an empty list and an empty set are a count of zero; the ids start at 0.
  EXPECT_EQ(Body(SGuides()), Ints({0}));
  EXPECT_EQ(Body(SFunctions()), Ints({0}));
  EXPECT_EQ(Body(SOpenFunction()), Ints({0}));
  for (std::int32_t type : {SGuides::TYPE, SFunctions::TYPE})
    EXPECT_NO_THROW(Decode(reg, type, Ints({0})));
}

// Both bodies announce three items: 5, 5, 1. The set ends with two, so its size after decoding may
// be smaller than the count sent; the list keeps all three.
TEST(GuideMsgTest, ARepeatedFunctionCountsOnceAndARepeatedGuideStays) {
  Net::MessageRegistry reg = Families();
  auto functions =
      std::static_pointer_cast<SFunctions>(Decode(reg, SFunctions::TYPE, Ints({3, 5, 5, 1})));
  EXPECT_EQ(functions->setFunction, (std::set<std::int32_t>{1, 5}));
  auto guides = std::static_pointer_cast<SGuides>(Decode(reg, SGuides::TYPE, Ints({3, 5, 5, 1})));
  EXPECT_EQ(guides->listGuideCfgId, (std::vector<std::int32_t>{5, 5, 1}));
}

// A body that ends early or whose count runs past its end makes the codec raise, so that the
// network layer logs it and no handler runs.
TEST(GuideMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // The list announces two items and carries one; the huge count announces 2147483647 and also
  // carries one.
  for (const Case& c : {
           Case{"empty open", SOpenFunction::TYPE, Bytes{}},
           Case{"half a level", SMenPaiLevel::TYPE, Bytes{1, 0}},
           Case{"list count past the end", SGuides::TYPE, Ints({2, 5})},
           Case{"huge set count", SFunctions::TYPE, Ints({0x7FFFFFFF, 1})},
           Case{"no count", SFunctions::TYPE, Bytes{}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace guide_msg_test
