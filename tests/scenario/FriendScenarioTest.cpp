// The friends by ear, against the local game server's sample roles (data/sample/friends.json):
// a returning player with two stored friends (one online, one offline) opens the friend panel
// from the main menu's social category and hears the friends, the online one first, each with
// sex, level, school and faction; applies to a recommended role that accepts at once (the
// recommendations then hold only the other stranger, and the friend list has him first); looks
// a role up by its id through the host's prompt and hears it found; removes the new friend and
// hears the list without him. And the shake match: the host's shake key matches a stranger.

#include <string>

#include "Scenario.h"

namespace friend_scenario_test {

namespace {

using namespace scenario;

class FriendScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "friends": {"friends": [90002, 90004]})";
    return setup;
  }
};

TEST_F(FriendScenarioTest, TheFriendsAreHeardARoleIsAppliedToAndSearchedAndAFriendRemoved) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // Each answer is heard before the next step, so no step counts an earlier key's answer.
  ASSERT_TRUE(OpenFriendMenu()) << Transcripts();

  // The stored friends: online first.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的好友列表,柳烟,女,十二级,剑侠,无帮派")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 苏青,女,二十级,射手,无帮派", 1)) << Transcripts();

  // A recommended role that accepts at once.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 好友菜单,好友列表")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 添加好友", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 推荐好友")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你可以添加的好友,秦岳,男,十五级,刀客,无帮派")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看详情")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 申请加为好友", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[FriendsModule.InviteFriend] connection 1: role 90003 accepts: a friend of "
              "role 10001"))
      << Transcripts();
  ASSERT_TRUE(
      Hear({"[speech] 好友申请已发出", "[speech] 你可以添加的好友,唐风,男,九级,刀客,无帮派"}))
      << Transcripts();

  // The search by role id, typed into the host's prompt.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 推荐好友")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 精确查找", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech:host] 请输入要查找的角色编号")) << Transcripts();
  Keys("90005\r");
  ASSERT_TRUE(GameLog("[FriendsModule.SearchFriendId] connection 1: role 90005 found"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 找到玩家:唐风,九级,双击申请加为好友")) << Transcripts();

  // The new friend leads the list (online, the higher level) and is removed.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 推荐好友")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 好友菜单,好友列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的好友列表,秦岳,男,十五级,刀客,无帮派")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 语音留言")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 删除好友", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 确定删除好友秦岳吗？双击确认")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[FriendsModule.RemoveFriend] connection 1: role 90003 is a friend no more"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 好友已删除", "[speech] 你的好友列表,柳烟,女,十二级,剑侠,无帮派"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(FriendScenarioTest, TheShakeKeyShakesThePhoneAndAStrangerIsMatched) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenFriendMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 添加好友", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 推荐好友")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 摇一摇", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("请摇动手机")) << Transcripts();
  // The host's shake key (k) moves the phone for one frame. The device allows one shake in its
  // waiting window from the start (a shake that comes too soon is not sent, and the panel waits
  // for the next), so the key is pressed again until a shake is matched.
  ASSERT_TRUE(PressUntil("k", "[speech] 匹配成功:秦岳,双击查看，再摇一摇继续匹配")) << Transcripts();
  ASSERT_TRUE(GameLog("[FriendsModule.ShakeFriend] connection 1: role 90003 is matched"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace friend_scenario_test
