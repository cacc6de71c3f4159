// The SMS binding, by keys: a returning WeChat player in the world opens the main menu's system
// category and its phone-binding entry, types the phone number and the code the account
// service sent into the host's prompts, and hears the binding succeed; the game server binds
// the phone as the account's second login type. The code is written to no log.

#include <string>

#include "Scenario.h"

namespace sms_bind_scenario_test {

namespace {

using namespace scenario;

class SmsBindScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup s{.start = Start::World};
    s.role.loginType = 1;  // WeChat
    return s;
  }
};

TEST_F(SmsBindScenarioTest, AWeChatPlayerBindsAPhoneByTheCodeTheServiceSent) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 系统")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();  // its first entry
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 绑定手机")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("请输入手机号码")) << Transcripts();
  Keys("13800138000\r");
  ASSERT_TRUE(Hear("请输入短信验证码")) << Transcripts();
  Keys("123456\r");
  ASSERT_TRUE(Hear("[speech] 绑定成功")) << Transcripts();
  ASSERT_TRUE(GameLog("bound login type 2 (phone)")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace sms_bind_scenario_test
