// The welfare's claims by ear against the local game server. A returning player buys the small
// month card in the web shop, which counts for the recharge reward activities; claims the
// permanent activity's first grade and hears the list rebuilt; buys the growth fund with gold
// (the month card held) and claims its first grade; makes up a missed sign-in day with the gold
// left, exactly the make-up's price; then redeems a good gift code, typed in lower case, and
// hears a used one refused.

#include <string>

#include "Scenario.h"

namespace welfare_claims_scenario_test {

namespace {

using namespace scenario;

class WelfareClaimsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return Setup{.start = Start::World}; }
};

TEST_F(WelfareClaimsScenarioTest, ARechargeGradeTheFundAMadeUpDayAndTwoGiftCodes) {
  ASSERT_TRUE(Hear("你现在位于")) << Transcripts();

  // The small month card, bought in the web shop: its price counts for the activities.
  ASSERT_TRUE(OpenMenu("[speech] 交易", "[speech] 交易:充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 充值活动", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 月卡", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 月卡小月卡,价格二十五元")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("谷歌商店支付")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 网页商城支付", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RechargeActivityModule.Raise] connection 1: 2500 recharged counts"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 月卡小月卡,你的月卡还剩三十天")) << Transcripts();

  // The permanent activity: both reached grades first, then the next two to reach.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 充值活动:永久充值")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 六元礼包,可以领取，双击领取,奖励,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RechargeActivityModule.Claim] connection 1: Permanent grade 0 claimed"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 领取成功，")) << Transcripts();
  // Rebuilt: the claimed grade among the taken ones, the other reached grade first.
  ASSERT_TRUE(Hear("[speech] 二十元礼包,可以领取，双击领取")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 五十元礼包,需要累计充值五十元,达到后开启")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 一百元礼包,需要累计充值一百元,达到后开启")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 六元礼包,已领取,奖励,")) << Transcripts();

  // The growth fund, bought with gold while the month card is held, and its first grade.
  Keys(key::Home);
  ASSERT_TRUE(OpenMenu("[speech] 运营活动", "[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 基金", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 购买基金,价格三十金币,购买后按等级领取奖励,双击购买")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RechargeActivityModule.BuyFund] connection 1: fund 1 bought"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 基金购买成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 一级礼包,可以领取，双击领取,奖励,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RechargeActivityModule.FundReward] connection 1: grade 0 claimed"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 领取成功，")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 二十级礼包,需要等级二十才能领取")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 等级不足二十级，不能领取")) << Transcripts();

  // The first sign-in day, missed, made up with the twenty gold left.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 签到,活动时间", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 每日签到，左右滑动选择日期，双击签到，第一天，已错过，双击花费二十金币补签"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WelfareModule.Sign] connection 1: day 0 signed")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 补签成功，")) << Transcripts();

  // A good gift code typed in lower case, then one used already.
  Keys(key::Home);
  ASSERT_TRUE(OpenMenu("[speech] 系统", "[speech] 系统:")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 礼包码", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech:host] 请输入礼包码")) << Transcripts();
  Keys("fuli2027\r");
  ASSERT_TRUE(GameLog("[WelfareModule.Gift] connection 1: result 0")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 兑换成功，奖励已通过邮件发送")) << Transcripts();
  // Back at the system menu, on the gift code entry.
  ASSERT_TRUE(Hear("[speech] 系统:礼包码")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech:host] 请输入礼包码")) << Transcripts();
  Keys("yiyong2026\r");
  ASSERT_TRUE(Hear("[speech] 礼包码已经被使用")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace welfare_claims_scenario_test
