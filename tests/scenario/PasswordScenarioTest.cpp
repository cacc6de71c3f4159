// The secondary password, by keys: a player whose role has none opens the main menu's system
// category, chooses the password panel and sets a password, typing it twice into the host's
// dialog. The game server's password module grants the new password and keeps it; the panel
// says it is set and then offers the change. The typed password is neither said back nor
// written to any log.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace password_scenario_test {

namespace {

using namespace scenario;

class PasswordScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }

  // Moves through a menu one entry per press, each entry's line heard before the next press,
  // until the entry with the text is heard.
  ::testing::AssertionResult StepTo(const char* keys, const char* text) {
    for (int i = 0; i < 20; ++i) {
      Keys(keys);
      if (auto heard = Hear("[speech] "); !heard) return heard;
      if (Heard().find(text) != std::string::npos) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" not reached in 20 entries";
  }
};

TEST_F(PasswordScenarioTest, ANewPasswordIsTypedTwiceAndTheServerKeepsIt) {
  const std::string password = "480519";
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepTo(key::Right, "[speech] 系统")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ")) << Transcripts();  // its first entry
  ASSERT_TRUE(StepTo(key::Right, "[speech] 二级密码")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 设置二级密码")) << Transcripts();

  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[PasswordModule.Prepare] connection 1: new password, result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("请输入新的二级密码")) << Transcripts();
  Keys(password + "\r");
  ASSERT_TRUE(Hear("请再次输入新的二级密码")) << Transcripts();
  Keys(password + "\r");
  ASSERT_TRUE(Hear({"已确认", "[speech] 二级密码设置成功", "[speech] 修改二级密码"}))
      << Transcripts();
  ASSERT_TRUE(GameLog("[PasswordModule.SetPassword] connection 1: result 0, the password is set"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
  EXPECT_EQ(Transcripts().find(password), std::string::npos) << Transcripts();
}

}  // namespace

}  // namespace password_scenario_test
