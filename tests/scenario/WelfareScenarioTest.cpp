// The welfare by ear against the local game server: from the main menu's running activities the
// role claims the online reward due at its login, signs in today (the third of seven days, the
// first two missed) claims the spending grade it has reached, hears today's activities and a ranking with its
// reward bands, then from the system entries names a sample role as its recommender
// through the host's dialog, its id read back digit by digit, and hears the success.

#include <string>

#include "Scenario.h"

namespace welfare_scenario_test {

namespace {

using namespace scenario;

class WelfareScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return Setup{.start = Start::World}; }
};

TEST_F(WelfareScenarioTest, AnOnlineRewardTheSignInAndAReferral) {
  ASSERT_TRUE(Hear("你现在位于")) << Transcripts();
  // The online reward of the login's first minute.
  ASSERT_TRUE(OpenMenu("[speech] 运营活动", "[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 在线奖励,活动时间", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 在线奖励，左右滑动选择奖励，双击领取，在线奖励一，可以领取，双击领取"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 领取成功，获得,一百银子")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 在线奖励二，需要在线三十分钟，还差")) << Transcripts();

  // Today's sign-in: the first day was missed and can be made up for gold, the third is today.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 签到,活动时间", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 每日签到，左右滑动选择日期，双击签到，第一天，已错过，双击花费二十金币补签"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 第二天，已错过")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 第三天，今天，尚未签到")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 签到成功，获得,三百银子")) << Transcripts();
  ASSERT_TRUE(GameLog("[WelfareModule.Sign] connection 1: day 2 signed")) << Transcripts();

  // The spending grades: the first reached and claimed, the second says what is missing.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 累计消费", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 累计消费，左右滑动选择档位，双击领取，第1档，累计消费一百金币，奖励"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 领取成功，获得")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 累计消费，左右滑动选择档位，双击领取，第2档，累计消费三百金币"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ，还差一百五十金币")) << Transcripts();

  // Today's activities and the running ranking's standings and reward bands.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 今日活动")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 一、世界首领，中午十二点在青石镇外出现")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 二、帮派酒宴，晚上八点在帮派驻地开席")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 今日活动")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 消费排行", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("第一名，一服，云中鹤，积分九百八十")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 消费排行")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 消费排行奖励", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("第一名，奖励")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 第二到十名，奖励")) << Transcripts();

  // The referral: a sample role named through the host's dialog.
  Keys(key::Home);
  ASSERT_TRUE(OpenMenu("[speech] 系统", "[speech] 系统:")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 推荐", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 填写推荐人,双击输入推荐人的角色编号")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech:host] 请输入推荐人的角色编号")) << Transcripts();
  Keys("94002\r");
  ASSERT_TRUE(Hear("[speech] 推荐人编号九四零零二，双击确认")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 推荐人填写成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 推荐，左右滑动选择，双击确认，填写推荐人")) << Transcripts();
  // Named once: a second naming is refused before the dialog opens.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 已填写过推荐人")) << Transcripts();
}

}  // namespace

}  // namespace welfare_scenario_test
