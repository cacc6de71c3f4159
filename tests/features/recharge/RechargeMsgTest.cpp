// recharge.msg and privilegecard.msg: the ids and names in order (the two store receipts among
// them), exact bodies of the requests (the empty rebate claim, the web-shop order), the server
// messages read back from hand-written bytes (offers, a repeated used offer counted once, a
// negative count reading nothing), the card's three messages, and a short body as a fault.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "features/recharge/pay/RechargeMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace recharge_msg_test {

namespace {

using namespace recharge::msg;
using testsupport::Body;
using testsupport::Decode;
using testsupport::Wire;

// The recharge messages are registered by two functions. Both must fill the same registry, or the
// family check and the reads below would find part of it absent.
void RegisterWholeFamily(Net::MessageRegistry& reg) {
  recharge::msg::Register(reg);
  RegisterPurchases(reg);
}

Net::MessageRegistry Reg() {
  return testsupport::Registry(&RegisterWholeFamily);
}

// Decodes the body under M's own type id. The result is null if the registry built some other
// class, so callers assert on it before use; a body that is too short throws instead.
template <class M>
std::shared_ptr<M> Read(const testsupport::Bytes& body) {
  return std::dynamic_pointer_cast<M>(Decode(Reg(), M::TYPE, body));
}

TEST(RechargeMsgTest, TheFamiliesHoldTheirMessagesInOrder) {
  // The names are compared in order, so a message added to either registration function needs the
  // matching place in this list.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x1100000, "recharge::msg::",
                                              {"SRecharge",
                                               "SEnableRecharge",
                                               "CAlipaySubmitOrder",
                                               "SAlipaySubmitOrder",
                                               "SShowFirstRecharge",
                                               "STodayRecharge",
                                               "SStageRecharge",
                                               "SAddNewTodayRecharge",
                                               "SAddNewStageRecharge",
                                               "CGetTodayRechargeReward",
                                               "SGetTodayRechargeReward",
                                               "CGetStageRechargeReward",
                                               "SGetStageRechargeReward",
                                               "CWeiXinPaySubmitOrder",
                                               "SWeiXinPaySubmitOrder",
                                               "SWeiXinPrepay",
                                               "SOneRMBRecharge",
                                               "SPermanentRecharge",
                                               "SAddNewPermanentRecharge",
                                               "CGetPermanentRechargeReward",
                                               "SGetPermanentRechargeReward",
                                               "CRechargeGetRebate",
                                               "SRechargeGetRebate",
                                               "SAddTwoForOne",
                                               "SRemoveTwoForOne",
                                               "STwoForOnes",
                                               "SSingleRecharge",
                                               "SSingleRechargeOpen",
                                               "SSingleRechargeClose",
                                               "SSingleRechargeChangeTimes",
                                               "CIOSPaySubmitOrder",
                                               "SIOSPaySubmitOrder",
                                               "CNewIosPay",
                                               "CGooglePay",
                                               "CXsollaPay",
                                               "SXsollaPay"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&privilegecard::msg::Register), 0x2d00000,
      "privilegecard::msg::", {"SPrivilegeCard", "SOpenPrivilegeCard", "SClosePrivilegeCard"}));
}

TEST(RechargeMsgTest, RequestsWriteTheirFieldsInOrder) {
  // The claim has no fields, so nothing at all is written for its body.
  EXPECT_TRUE(Body(CRechargeGetRebate{}).empty());
  CXsollaPay order;
  order.rechargeCfgId = 7;
  // The platform field is a string, so it is written as text and not as a number.
  order.fct = "2";
  order.language = "Chinese";
  EXPECT_EQ(Body(order), Wire().i32(7).str("2").str("Chinese").b);
  CGetStageRechargeReward claim;
  claim.activityId = 3;
  claim.whichGrade = 1;
  EXPECT_EQ(Body(claim), Wire().i32(3).i32(1).b);
  // The web-shop token is a secret: the connection never keeps it to send again.
  EXPECT_TRUE(SXsollaPay{}.carriesSecret());
  // The order holds just a product, a platform and a language, so it is not marked the way the
  // reply with the token is.
  EXPECT_FALSE(CXsollaPay{}.carriesSecret());
}

TEST(RechargeMsgTest, ServerMessagesReadFromTheirBytes) {
  // Three different numbers are used so that two fields read in the wrong order would show up.
  auto credit = Read<SRecharge>(Wire().i32(12).i32(99).i32(600).b);
  ASSERT_NE(credit, nullptr);
  EXPECT_EQ(credit->rechargeCfgId, 12);
  EXPECT_EQ(credit->platform, 99);
  EXPECT_EQ(credit->goldOrDiamondNumber, 600);

  auto prepay = Read<SWeiXinPrepay>(Wire().flag(true).str("p").str("n").str("t").str("s").b);
  ASSERT_NE(prepay, nullptr);
  EXPECT_TRUE(prepay->sucess);
  // Joining four one-letter values checks all four fields and their order at once; swapping the
  // nonce and the time, for example, would give "ptns".
  EXPECT_EQ(prepay->prepay_id + prepay->nonce_str + prepay->timeStamp + prepay->sign, "pnts");

  // Two offers inline, then the used set holding 5 twice: it holds it once.
  auto offers = Read<STwoForOnes>(Wire()
                                      .i32(2)
                                      .i32(1)
                                      .i32(10)
                                      .i32(100)
                                      .i32(200)
                                      .i32(2)
                                      .i32(20)
                                      .i32(300)
                                      .i32(400)
                                      .i32(2)
                                      .i32(5)
                                      .i32(5)
                                      .b);
  ASSERT_NE(offers, nullptr);
  // The first 2 is the offer count and each offer takes four numbers: 1, 10, 100, 200 and then 2,
  // 20, 300, 400. The next 2 counts the used ids.
  ASSERT_EQ(offers->setTwoForOneInfo.size(), 2u);
  // The second offer is the one checked, because a wrong item size in the first would shift
  // everything read after it.
  EXPECT_EQ(offers->setTwoForOneInfo[1].rechargeCfgId, 20);
  EXPECT_EQ(offers->setTwoForOneInfo[1].endTime, 400);
  EXPECT_EQ(offers->setHaveRechargedTwoForOneCfgId, (std::set<std::int32_t>{5}));

  auto today = Read<STodayRecharge>(
      Wire().i32(4).i32(2).i32(3000).i32(2).i32(1).i32(0).i32(77).i32(86400).b);
  ASSERT_NE(today, nullptr);
  // The second 2 in the body is the set's count, followed by its items 1 and 0. Reading 77 and
  // 86400 correctly afterwards shows that the set took exactly two numbers.
  EXPECT_EQ(today->gotSet, (std::set<std::int32_t>{0, 1}));
  EXPECT_EQ(today->openTime, 77);
  EXPECT_EQ(today->durationTime, 86400);

  // A negative count reads no item.
  auto none = Read<SSingleRecharge>(Wire().i32(-1).b);
  // The message itself must still be built; only its list is empty.
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->hasSingleRecharge.empty());

  // The record is five numbers: 8 is the offer's id, 30 the product and 2 the times, with two
  // zeros after them.
  auto times = Read<SSingleRechargeChangeTimes>(Wire().i32(8).i32(30).i32(2).i32(0).i32(0).b);
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(times->singleRechargeInfo.rechargeId, 30);
  EXPECT_EQ(times->singleRechargeInfo.rechargeTimes, 2);

  auto token = Read<SXsollaPay>(Wire().str("a b&c").b);
  ASSERT_NE(token, nullptr);
  // The token is kept exactly as received, with its space and &; encoding belongs to the step that
  // builds the address.
  EXPECT_EQ(token->token, "a b&c");
}

TEST(RechargeMsgTest, TheCardsMessagesReadFromTheirBytes) {
  using namespace privilegecard::msg;
  // Both message namespaces have a Register function and both are visible here, so the name has to
  // be written in full.
  const auto reg = testsupport::Registry(&privilegecard::msg::Register);
  // A flag, the end time and a second flag. The time is a 32-bit number, and 1700000000 fits below
  // the limit of 2147483647.
  auto state = std::dynamic_pointer_cast<SPrivilegeCard>(
      Decode(reg, SPrivilegeCard::TYPE, Wire().flag(true).i32(1700000000).flag(true).b));
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->openPrivilegeCard);
  EXPECT_EQ(state->endTime, 1700000000);
  EXPECT_TRUE(state->isSendMail);
  // The opening message is shorter than the state message: a flag and the end time, with no mail
  // flag.
  auto open = std::dynamic_pointer_cast<SOpenPrivilegeCard>(
      Decode(reg, SOpenPrivilegeCard::TYPE, Wire().flag(true).i32(5).b));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->endTime, 5);
  EXPECT_TRUE(Body(SClosePrivilegeCard{}).empty());
}

TEST(RechargeMsgTest, AShortBodyIsADecodeFault) {
  // Each body stops early: SRecharge gets two of its three numbers, SAddTwoForOne three of its
  // four, STwoForOnes announces one offer but holds a single number of it, and the card has just
  // its first flag. Any exception passes, since the type is not fixed here.
  EXPECT_ANY_THROW(Read<SRecharge>(Wire().i32(12).i32(1).b));
  EXPECT_ANY_THROW(Read<SAddTwoForOne>(Wire().i32(1).i32(2).i32(3).b));
  EXPECT_ANY_THROW(Read<STwoForOnes>(Wire().i32(1).i32(1).b));
  EXPECT_ANY_THROW(Decode(testsupport::Registry(&privilegecard::msg::Register),
                          privilegecard::msg::SPrivilegeCard::TYPE, Wire().flag(true).b));
}

}  // namespace

}  // namespace recharge_msg_test
