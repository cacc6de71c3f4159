// The activity calendar by ear: a returning player on the first map opens the shortcut hub with
// the two-finger double tap, walks to its calendar entry and opens it: the calendar's title and
// today's first activity, the tower not completed with its challenges left, the ladder not played
// yet with its five challenges, then the running bloody arena are heard; closed and opened again,
// the calendar names itself again. From the main menu's
// running activities the player draws in the treasure hunt (the cost taken by the game server, the
// prize heard) and copies the invite campaign's link. The activities not open to the player are
// listed with what opens each and the days it runs on; Enter on a cell with nothing to do says its
// line again.

#include <string>

#include "Scenario.h"

namespace calendar_scenario_test {

namespace {

using namespace scenario;

class CalendarScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(CalendarScenarioTest, TheShortcutHubOpensTodaysCalendar) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  Keys(key::Enter);
  // The tower is not completed (three challenges left), nor is the ladder, not played yet (its
  // five challenges told at the login); both come before the running arena.
  ASSERT_TRUE(Hear("[speech] 日常活动历练之塔,未完成剩余次数三")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 门派挑战,未完成剩余次数五")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 血战到底,进行中", 4)) << Transcripts();
  // Closed and opened again, the calendar names itself again before its first activity.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 快捷菜单主线任务导航。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  // The calendar's first line itself (its idle repeat names it anyway).
  ASSERT_TRUE(StepUntil(key::Enter, "[speech] 日常活动历练之塔,未完成剩余次数三", 1))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(CalendarScenarioTest, TheDailyEntryListsTodayAndWalksToAnNpc) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 活动", "[speech] 活动:日常活动", 6)) << Transcripts();
  Keys(key::Enter);
  // Today's activities in the calendar's order.
  ASSERT_TRUE(Hear("[speech] 日常活动历练之塔,未完成剩余次数三")) << Transcripts();
  // The activities other features add to the sample calendar come between; the running arena
  // comes before the drink, which has not begun.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 血战到底,进行中", 8)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 帮派酒宴,未开始", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 活动说明")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 寻路参加", 2)) << Transcripts();
  Keys(key::Enter);
  // The walk to the activity's NPC; the arrival closes the menus and the NPC is at hand.
  ASSERT_TRUE(Hear({"[speech] 开始自动导航，目标是青石镇的帮派接引人", "[speech:more] 已到达目的地",
                    "[speech] 这里有帮派接引人，双击屏幕与其交谈"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(CalendarScenarioTest, TheHuntDrawsAPrizeAndTheInviteLinkIsCopied) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // The hunt is the list's last entry: one step back from the first.
  ASSERT_TRUE(OpenMenu("[speech] 运营活动", "[speech] 运营活动:活动公告")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 寻宝")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始寻宝")) << Transcripts();
  Keys(key::Enter);
  // The hunt is open on round one; the draw costs a soul-washing stone.
  ASSERT_TRUE(Hear("[speech] 当前第一轮")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 消耗洗魂石抽奖")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ActivityModule.Draw] connection 1: pool 1")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 恭喜获得,二个经验丹,", "[speech] 消耗洗魂石抽奖"})) << Transcripts();
  // Back to the running activities, entered again: the invite entry came with the campaign.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 开始寻宝")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 提示")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 运营活动", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 运营活动:活动公告")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 邀请好友")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看活动时间")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 复制邀请链接", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 链接已复制")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(CalendarScenarioTest, TheClosedListSaysWhatOpensAnActivityAndOnWhichDays) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 活动", "[speech] 活动:日常活动", 6)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 休闲玩法", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 未开放活动精英首领")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 活动说明,")) << Transcripts();
  // The elite bosses' function is closed in the sample until the task boss's first win; the
  // role has the level, so the activity's own explanation says what opens it.
  const std::string whatOpens =
      "[speech] 功能未开启,世界首领整天守在各自的地点，独自前去挑战，按伤害排名领取奖励。"
      "首次战胜山神庙的黑风寨主后开启";
  ASSERT_TRUE(StepUntil(key::Right, whatOpens, 3)) << Transcripts();
  // A cell with nothing to do answers Enter with its line again.
  Keys(key::Enter);
  ASSERT_TRUE(Hear(whatOpens)) << Transcripts();
  // The row opens every day.
  ASSERT_TRUE(StepUntil(key::Right,
                        "[speech] 今天不开放,开放时间周日周一周二周三周四周五周六", 3))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 今天不开放,开放时间周日周一周二周三周四周五周六")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace calendar_scenario_test
