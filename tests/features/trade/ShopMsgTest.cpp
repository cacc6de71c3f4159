// shop.msg: the ids and names in order, the bodies of every message with its map, list and
// record laid out field by field (an int64 end time as two little-endian halves), empty
// containers, a goods id repeated within a map refused, and a short body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/trade/ShopMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace shop_msg_test {

namespace {

using namespace shop::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&shop::msg::Register);
  return reg;
}

}  // namespace

TEST(ShopMsgTest, TheFamilyHoldsItsIdsInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1000000, "shop::msg::",
      {"SShop", "CBuy", "SBuy", "SAddGoodToShop", "SRemoveGoods", "SChangeGoodsNum"}));
}

TEST(ShopMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SShop>([](SShop& m) {
         m.goods = {{7, {0x100000002LL, -1, 30}}, {9, {5, 0, 0}}};
         m.listShopRecordRoleInfo = {{100, 2, 60, 7}};
       }),
       Ints({2, 7, 2, 1, -1, 30, 9, 5, 0, 0, 0, 1, 100, 2, 60, 7})},
      {Make<SShop>([](SShop&) {}), Ints({0, 0})},
      {Make<CBuy>([](CBuy& m) {
         m.id = 12;
         m.num = 3;
       }),
       Ints({12, 3})},
      // A record of goods 0 still travels whole.
      {Make<SBuy>([](SBuy& m) {
         m.id = 12;
         m.num = 3;
         m.shopRecordRoleInfo = {50, 3, 90, 0};
       }),
       Ints({12, 3, 50, 3, 90, 0})},
      {Make<SAddGoodToShop>([](SAddGoodToShop& m) {
         m.id = 4;
         m.num = -1;
         m.endTime = -2;
         m.refreshTime = 15;
       }),
       Ints({4, -1, -2, -1, 15})},
      {Make<SRemoveGoods>([](SRemoveGoods& m) { m.id = 8; }), Ints({8})},
      {Make<SChangeGoodsNum>([](SChangeGoodsNum& m) {
         m.goods = {{3, 0}, {5, 9}};
       }),
       Ints({2, 3, 0, 5, 9})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(Reg(), c.msg->getType(), c.body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(ShopMsgTest, ARepeatedGoodsIdOrAShortBodyFailsTheDecode) {
  EXPECT_ANY_THROW(Decode(Reg(), SChangeGoodsNum::TYPE, Ints({2, 3, 1, 3, 2})));
  EXPECT_ANY_THROW(Decode(Reg(), SShop::TYPE, Ints({2, 7, 0, 0, 1, 0, 7, 0, 0, 1, 0, 0})));
  EXPECT_ANY_THROW(Decode(Reg(), SBuy::TYPE, Ints({12, 3, 50})));
}

}  // namespace shop_msg_test
