// The mail road by ear, against the local game server's sample mails (data/sample/mail.json): a
// returning player's box holds the welcome notice (read already), the school's gift of two
// experience pills and a voice mail. The player opens the mailbox from the main menu's system
// category, hears the unread list newest first (the voice mail, then the gift), opens the gift
// and hears it read aloud with its reward, takes the reward (the game server puts the pills into
// the bag) and hears the one unread mail left; then opens the bag and hears the pills there.
// The voice mail says that it plays, plays its clip and says when it has ended.

#include <string>

#include "Scenario.h"

namespace mail_scenario_test {

namespace {

using namespace scenario;

class MailScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }

  // From the town by the main menu's system category into the mailbox, at its unread entry.
  ::testing::AssertionResult OpenMailbox() {
    if (auto r = Hear("你现在位于青石镇"); !r) return r;
    if (auto r = PressUntil("l", "[speech] 主菜单"); !r) return r;
    if (auto r = StepUntil(key::Right, "[speech] 系统"); !r) return r;
    Keys(key::Enter);
    if (auto r = Hear("[speech] "); !r) return r;
    if (auto r = StepUntil(key::Right, "[speech] 邮件"); !r) return r;
    Keys(key::Enter);
    return Hear("[speech] 邮箱，左右滑动选择，双击打开，未读邮件");
  }
};

TEST_F(MailScenarioTest, TheGiftIsReadAloudItsRewardTakenAndThePillsAreInTheBag) {
  ASSERT_TRUE(OpenMailbox()) << Transcripts();

  // The unread mail, newest first; the gift says its reward and how long it lasts.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 未读邮件列表，左右滑动选择，双击阅读，师兄的留言,发送时间:"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 师门馈赠,发送时间:")) << Transcripts();
  EXPECT_NE(Heard().find(",附有奖励，六天后过期"), std::string::npos) << Heard();

  // Opened: read aloud with its reward, which a second double tap takes.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 师门馈赠。师父托人送来两颗经验丹，助你精进武艺。。获得,"))
      << Transcripts();
  EXPECT_NE(Heard().find("经验丹"), std::string::npos) << Heard();
  EXPECT_NE(Heard().find("双击领取奖励"), std::string::npos) << Heard();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MailModule.ReadMail] connection 1: mail 1002 read, its reward given"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 获得,")) << Transcripts();
  // The reward's speech over and the read confirmed: the unread list again, the voice mail left.
  ASSERT_TRUE(Hear("[speech] 未读邮件列表，左右滑动选择，双击阅读，师兄的留言,发送时间:"))
      << Transcripts();

  // Back out of the mailbox and the system category, into the bag's usable items.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 邮箱，左右滑动选择，双击打开，未读邮件")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 系统:设置")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 主菜单:")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 提升")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 提升:综合")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 背包")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 背包，左右滑动选择分类，双击打开")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 可使用道具")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 可使用道具，左右滑动选择，经验丹,拥有五")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(MailScenarioTest, AVoiceMailSaysItPlaysAndWhenItHasEnded) {
  ASSERT_TRUE(OpenMailbox()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 未读邮件列表，左右滑动选择，双击阅读，师兄的留言,发送时间:"))
      << Transcripts();
  // The voice mail: said to be one, its clip played, and its end said.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 这是一封语音邮件，正在播放语音")) << Transcripts();
  ASSERT_TRUE(ClientLog("[DesktopVoiceKit.Poll] a voice message played to its end"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 语音播放完毕")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace mail_scenario_test
