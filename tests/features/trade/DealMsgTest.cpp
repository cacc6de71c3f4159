// deal.msg: the ids and names in order, the request bodies, the sale record with every good on
// the wire (135 bytes when its lists are empty, the goods in their places when filled), the
// trade record, a bool byte other than 1 read as false, repeated auction roles kept once, counts
// of 0 or below, the put-away answer's sale read whatever the result, and short bodies.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/trade/DealMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace deal_msg_test {

namespace {

using namespace deal::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// A sale with every good filled, and its bytes written field by field.
MsgDeal FullDeal() {
  MsgDeal d;
  d.dealId = 0x0102030405060708;
  d.isSkyWelfare = true;
  d.stageIsAuction = false;
  d.dropType = 4;
  d.kongfuSoul.kongfuSoulId = 77;
  d.kongfuSoul.kongfuSoulCfgId = 501;
  d.kongfuSoul.fixedSoul = {{11, 300}};
  d.kongfuSoul.randomSoul = {{12, 2500}};
  d.kongfuSoul.washScore = 9;
  d.item = {1001, 3};
  d.roomDesign.instanceId = 88;
  d.roomDesign.roomDesignCfgId = 61;
  d.roomDesign.mapDecoPosInfo = {{2, {5, 1, 10}}};
  d.roomDesign.ownerId = 4242;
  d.roomDesign.isEquiped = true;
  d.roomDesign.defendType = 1;
  d.sellPrice = 150;
  d.sellRoleId = 9001;
  d.auctionRoles = {9002, 9003};
  d.surplusTime = 30;
  d.jewelry.instanceId = 7;
  d.jewelry.jewelryCfgId = 801;
  d.jewelry.quality = 3;
  d.jewelry.star = 2;
  d.jewelry.beginDealTime = 1700000000;
  d.jewelry.dealTimes = 1;
  d.jewelry.listNormalGemCfgId = {31};
  return d;
}

Bytes FullDealBytes() {
  Wire w;
  w.i64(0x0102030405060708).flag(true).flag(false).i32(4);
  // kongfuSoul: id, cfg id, fixed (1 roll), random (1 roll), no pending rolls, wash score
  w.i64(77).i32(501).i32(1).i32(11).i32(300).i32(1).i32(12).i32(2500).i32(0).i32(0).i32(9);
  w.i32(1001).i32(3);  // item
  // roomDesign: instance, cfg id, one position (key 2: type 5, index 1, level 10), owner,
  // placed, defend type
  w.i64(88).i32(61).i32(1).i32(2).i32(5).i32(1).i32(10).i64(4242).flag(true).i32(1);
  w.i32(150).i64(9001).i32(2).i64(9002).i64(9003).i32(30);
  // jewelry: instance, cfg id, quality, star, first trade, trades, one normal gem, no advanced
  w.i32(7).i32(801).i32(3).i32(2).i32(1700000000).i32(1).i32(1).i32(31).i32(0);
  return w.b;
}

}  // namespace

TEST(DealMsgTest, TheFamilyHoldsItsThirtyTwoIdsInOrder) {
  const std::vector<std::string> names = {"CGetMySellDeal",
                                          "SGetMySellDeal",
                                          "CGetMyAuctionDeal",
                                          "SGetMyAuctionDeal",
                                          "CGetMyDealRecord",
                                          "SGetMyDealRecord",
                                          "COutaway",
                                          "SOutawayer",
                                          "SOutawayed",
                                          "CPutaway",
                                          "SPutaway",
                                          "CAuction",
                                          "SAuction",
                                          "CCancelAuction",
                                          "SCancelAuction",
                                          "CDealBuy",
                                          "SDealBuyer",
                                          "SDealBuyed",
                                          "CConversionGold",
                                          "SConversionGold",
                                          "SAuctionDisappear",
                                          "SSellDisappear",
                                          "CNotAuctionDealList",
                                          "SNotAuctionDealList",
                                          "CAuctionDealList",
                                          "SAuctionDealList",
                                          "SSkyWelfareDisappear",
                                          "CSkyWelfareDealList",
                                          "SSkyWelfareDealList",
                                          "CGetMyAuctionSkyWelfareDeal",
                                          "SGetMyAuctionSkyWelfareDeal",
                                          "SMySkyWelfareDisappear"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x3700000, "deal::msg::", names));
}

TEST(DealMsgTest, RequestsWriteTheirFieldsInOrder) {
  const Net::MessageRegistry reg = Reg();
  const std::vector<Case> cases = {
      {Make<CAuction>([](CAuction& m) { m.dealId = 5; }), Bytes{5, 0, 0, 0, 0, 0, 0, 0}},
      {Make<COutaway>([](COutaway& m) { m.dealId = -2; }), Wire().i64(-2).b},
      {Make<CCancelAuction>([](CCancelAuction& m) { m.dealId = 1LL << 40; }),
       Wire().i64(1LL << 40).b},
      {Make<CDealBuy>([](CDealBuy& m) { m.dealId = 9; }), Wire().i64(9).b},
      // 20 bytes: the row, the instance in 8 bytes (0 for items), the units and the price.
      {Make<CPutaway>([](CPutaway& m) {
         m.dealCfgId = 12;
         m.instanceId = 0;
         m.sellNumber = 4;
         m.sellPrice = 30;
       }),
       Wire().i32(12).i64(0).i32(4).i32(30).b},
      {Make<CPutaway>([](CPutaway& m) {
         m.dealCfgId = 13;
         m.instanceId = 0x100000007;
         m.sellNumber = 1;
         m.sellPrice = 500;
       }),
       Wire().i32(13).i64(0x100000007).i32(1).i32(500).b},
      {Make<CConversionGold>([](CConversionGold& m) { m.diamondNumber = 7; }), Wire().i32(7).b},
      {Make<CNotAuctionDealList>([](CNotAuctionDealList& m) {
         m.dealCfgId = {101, 102};
         m.page = 0;
       }),
       Wire().i32(2).i32(101).i32(102).i32(0).b},
      {Make<CNotAuctionDealList>([](CNotAuctionDealList& m) { m.page = 3; }),
       Wire().i32(0).i32(3).b},
      {Make<CAuctionDealList>([](CAuctionDealList& m) {
         m.dropType = 7;
         m.page = 2;
       }),
       Wire().i32(7).i32(2).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body));
  }
  for (auto empty : std::vector<std::shared_ptr<Net::Message>>{
           std::make_shared<CGetMySellDeal>(), std::make_shared<CGetMyAuctionDeal>(),
           std::make_shared<CGetMyDealRecord>(), std::make_shared<CSkyWelfareDealList>(),
           std::make_shared<CGetMyAuctionSkyWelfareDeal>()}) {
    SCOPED_TRACE(empty->className());
    EXPECT_TRUE(Body(*empty).empty());
  }
}

TEST(DealMsgTest, ASaleCarriesEveryGoodWhateverItsKind) {
  const Net::MessageRegistry reg = Reg();
  // Empty lists: 14 + 32 (soul) + 8 (item) + 29 (design) + 12 + 4 (roles) + 4 + 32 (jewelry).
  SGetMySellDeal one;
  one.sellDeal.resize(1);
  const Bytes empty = Body(one);
  ASSERT_EQ(empty.size(), 4u + 135u);

  // A filled sale, read back whole; the good after a skipped one stays in its place.
  SGetMySellDeal full;
  full.sellDeal = {FullDeal()};
  Bytes body = Wire().i32(1).bytes(FullDealBytes()).b;
  EXPECT_TRUE(testsupport::RoundTrips(reg, full, body));
  auto back = std::dynamic_pointer_cast<SGetMySellDeal>(Decode(reg, SGetMySellDeal::TYPE, body));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->sellDeal.size(), 1u);
  const MsgDeal& d = back->sellDeal[0];
  EXPECT_EQ(d.kongfuSoul.randomSoul.at(0).property, 2500);
  EXPECT_EQ(d.roomDesign.mapDecoPosInfo.at(2).unlockLevel, 10);
  EXPECT_EQ(d.sellRoleId, 9001);
  EXPECT_EQ(d.surplusTime, 30);
  EXPECT_EQ(d.jewelry.listNormalGemCfgId, std::vector<std::int32_t>{31});

  // The put-away answer reads its whole sale whatever the result.
  SPutaway refused;
  refused.result = DealResult::NotDeal;
  EXPECT_TRUE(testsupport::RoundTrips(
      reg, refused, Wire().i32(7).bytes(Bytes(empty.begin() + 4, empty.end())).b));
}

TEST(DealMsgTest, RecordsAndRepliesReadAsSent) {
  const Net::MessageRegistry reg = Reg();
  MsgDealRecord record{1700000500, true, 0, 1001, 3, 20, false};
  drop::msg::DropInfo reward;
  reward.gold = 11;
  const std::vector<Case> cases = {
      {Make<SGetMyDealRecord>([&](SGetMyDealRecord& m) { m.dealRecord = {record}; }),
       Wire().i32(1).i32(1700000500).flag(true).i32(0).i32(1001).i32(3).i32(20).flag(false).b},
      {Make<SOutawayer>([](SOutawayer& m) {
         m.result = DealResult::NoDealId;
         m.dealId = 4;
       }),
       Wire().i32(2).i64(4).b},
      {Make<SConversionGold>([](SConversionGold& m) { m.goldNumber = 11; }),
       Wire().i32(0).i32(11).b},
      {Make<SAuctionDealList>([](SAuctionDealList&) {}), Wire().i32(0).b},
      {Make<SMySkyWelfareDisappear>([](SMySkyWelfareDisappear& m) { m.dealId = 3; }),
       Wire().i64(3).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body));
  }
  SDealBuyer buyer;
  buyer.dropInfo = reward;
  auto back = std::dynamic_pointer_cast<SDealBuyer>(Decode(reg, SDealBuyer::TYPE, Body(buyer)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dropInfo.gold, 11);
}

TEST(DealMsgTest, OddBytesAndCountsReadSafely) {
  const Net::MessageRegistry reg = Reg();
  SGetMySellDeal one;
  one.sellDeal.resize(1);
  Bytes body = Body(one);
  // A bool byte of 2 in isSkyWelfare (after the count and the deal id) reads false, and so
  // does 255 in stageIsAuction; the byte 1 reads true.
  body[4 + 8] = 2;
  body[4 + 9] = 255;
  auto odd = std::dynamic_pointer_cast<SGetMySellDeal>(Decode(reg, SGetMySellDeal::TYPE, body));
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->sellDeal.at(0).isSkyWelfare);
  EXPECT_FALSE(odd->sellDeal.at(0).stageIsAuction);
  body[4 + 8] = 1;
  auto one1 = std::dynamic_pointer_cast<SGetMySellDeal>(Decode(reg, SGetMySellDeal::TYPE, body));
  EXPECT_TRUE(one1->sellDeal.at(0).isSkyWelfare);

  // A role that joined twice is kept once.
  SGetMyAuctionDeal joined;
  joined.auctionDeal = {FullDeal()};
  Bytes joinedBody = Body(joined);
  // The second role id (9003, before surplusTime and the 36 bytes of the jewelry with its one
  // gem) becomes 9002 again.
  const std::size_t secondRole = joinedBody.size() - 36 - 4 - 8;
  joinedBody[secondRole] = 0x2A;  // 9002 = 0x232A
  auto dup = std::dynamic_pointer_cast<SGetMyAuctionDeal>(
      Decode(reg, SGetMyAuctionDeal::TYPE, joinedBody));
  ASSERT_TRUE(dup);
  EXPECT_EQ(dup->auctionDeal.at(0).auctionRoles, (std::set<std::int64_t>{9002}));
  EXPECT_EQ(dup->auctionDeal.at(0).surplusTime, 30);

  // A count of 0 or below reads nothing, and the next field follows at once.
  auto negative = std::dynamic_pointer_cast<CNotAuctionDealList>(
      Decode(reg, CNotAuctionDealList::TYPE, Wire().i32(-3).i32(5).b));
  ASSERT_TRUE(negative);
  EXPECT_TRUE(negative->dealCfgId.empty());
  EXPECT_EQ(negative->page, 5);

  // Short bodies stop the reading.
  EXPECT_ANY_THROW(Decode(reg, SOutawayer::TYPE, Wire().i32(0).i32(1).b));
  EXPECT_ANY_THROW(Decode(reg, SPutaway::TYPE, Wire().i32(0).i64(1).b));
  EXPECT_ANY_THROW(Decode(reg, SGetMySellDeal::TYPE, Bytes(body.begin(), body.end() - 1)));
}

}  // namespace deal_msg_test
