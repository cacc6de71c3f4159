// The siege battleground by ear: the activity calendar's siege entry opens the match panel,
// which asks for the free match; the game server finds
// it and takes the role to camp A's map, where the camp is told (once the matching notice has
// been said whole) and the start counted. A clip
// recorded on the camp's voice panel goes to the camp. The role walks south to a treasure and
// picks it up, walks north to its camp's spot, hears its values and the bases' durability,
// challenges the enemy and beats him in a siege fight, buys a repair item with the points,
// repairs the base with it after the count-down, proposes surrender, hears the teammate agree,
// confirms, and hears the result and the ranking. Another match walks to the enemy camp over the
// resource map, and a role without a free match is asked for the ticket.

#include <string>

#include "Scenario.h"

namespace attack_scenario_test {

namespace {

using namespace scenario;

class AttackScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World, .microphone = true}; }
};

TEST_F(AttackScenarioTest, AMatchIsPlayedFromTheTreasureToTheSurrenderAndItsRanking) {
  ASSERT_TRUE(JoinFromCalendar("攻城战", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始匹配")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.Matching] connection 1: a free match is searched for"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 正在匹配，请稍候，上滑取消匹配")) << Transcripts();
  ASSERT_TRUE(GameLog("[AttackModule.Found] connection 1: room 1 on map 12")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 你属于红方阵营,等待攻城战开始", "[speech] 攻城战正式开始"}))
      << Transcripts();
  // The camp is told once the matching notice has been heard whole.
  EXPECT_TRUE(NotCut("正在匹配，请稍候，上滑取消匹配")) << Transcripts();

  // The camp's voice panel is up: a clip recorded by the record key goes to the camp.
  Keys(key::Talk);
  Keys(key::Talk);
  ASSERT_TRUE(GameLog("[AttackModule.Chat] connection 1: a clip relayed to camp 0"))
      << Transcripts();

  // South of the birth point lies a treasure.
  ASSERT_TRUE(PressUntil("s", "地上有一个宝箱")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 拾取成功，积分增加三十")) << Transcripts();

  // North, the camp's spot opens the own camp's menu.
  ASSERT_TRUE(PressUntil("w", "红方营地大营")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 查看个人信息")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 气血")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 查看营地耐久度", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 我方营地耐久度九百，敌方营地耐久度一千")) << Transcripts();

  // The enemy is challenged with the token the match began with, and beaten by keys.
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 查看阵营信息", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 我方，石青，气血三百")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 敌方，秦烈，气血三百，双击挑战", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 挑战需要消耗一个挑战道具，双击确认，上滑返回")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.Challenge] connection 1: role 92102: result 0"))
      << Transcripts();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：秦烈")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 战斗胜利。攻城积分增加二十")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 查看个人信息")) << Transcripts();

  // The exchange speaks the points and the page first; the repair item is bought.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 兑换道具", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 当前积分五十，")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 修复木材", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.Exchange] connection 1: item 3 x 1: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 兑换成功")) << Transcripts();

  // Back in the menu, the base is repaired with it after its count-down.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 兑换道具")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 修复营地", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页,修复木材，数量一，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 正在修复营地，还需五秒", "[speech] 我方营地耐久度增加一百"}))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 查看个人信息")) << Transcripts();

  // The surrender: proposed, agreed by the teammate, confirmed.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 投降", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 发起投降")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 已发起投降投票，等待队友处理", "[speech] 楚云同意投降"}))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.Surrender] connection 1: result 0")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 攻城战结束",
                    "[speech] 本场攻城战失败，第一名，秦烈,第二名，楚云,"
                    "第三名，石青,"}))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

// The walk to the enemy camp: the base screen's long tap opens the siege menu, whose entry walks
// the role over the resource map to camp B's spot; there the enemy camp's menu offers the damage,
// for which the role holds no item yet.
TEST_F(AttackScenarioTest, TheWalkToTheEnemyCampCrossesTheResourceMap) {
  ASSERT_TRUE(JoinFromCalendar("攻城战", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始匹配")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 攻城战正式开始")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 查看个人信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 前往敌方营地", 9)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 开始自动导航", "来到攻城资源地。", "来到蓝方营地。",
                    "[speech:more] 已到达目的地", "[speech] 蓝方营地大营"}))
      << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 查看个人信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 破坏敌方营地", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 没有破坏营地的道具")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A role whose free match is used: the ticket is asked for, and without one the panel says so
// and returns to its menu.
class AttackTicketScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "attack": {"entered": 1})";
    return setup;
  }
};

TEST_F(AttackTicketScenarioTest, WithoutAFreeMatchOrATicketThePanelReturnsToItsMenu) {
  ASSERT_TRUE(JoinFromCalendar("攻城战", 16)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 开始匹配")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.Matching] connection 1: no free match left")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 今日免费次数已用完，进入攻城战需要消耗攻城令，双击确认，上滑返回"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[AttackModule.RealMatching] connection 1: ")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 攻城令不足，无法进入攻城战", "[speech] 开始匹配"})) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace attack_scenario_test
