// An NPC's menu by ear: the role stands beside old Zheng in the town; his hint says a double
// tap talks with him; the double tap opens his menu, which names him and offers his task, a
// sparring match and the tavern (and last the school errands); the player moves along the
// entries, chooses the sparring match, whose dialogue leads to a battle, and the battle starts.
//
// Closing his menu with Home closes it for good: the two-finger double tap that follows opens
// the shortcuts alone, and the swipes walk them without a line of his. A swipe up on the task's
// closing line ("接受任务：...") says that line again.

#include <string>
#include <string_view>

#include "Scenario.h"

namespace npc_panel_scenario_test {

namespace {

class NpcPanelScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    return setup;
  }
  // His hint, then the double tap: his menu names him and offers his task first.
  ::testing::AssertionResult OpenHisMenu() {
    if (auto hint = Hear("[speech] 这里有老郑，双击屏幕与其交谈"); !hint) return hint;
    Keys(scenario::key::Enter);
    return Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"});
  }
  // His task's begin dialogue up to its choice.
  ::testing::AssertionResult HisTasksChoice() {
    if (auto menu = OpenHisMenu(); !menu) return menu;
    Keys(scenario::key::Enter);
    return Hear("[speech] 请选择：好，交给我");
  }
};

TEST_F(NpcPanelScenarioTest, AnNpcsMenuIsHeardAndItsBattleDialogueStartsTheBattle) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(GameLog("[NpcModule.SendServices] connection 1: npc 1001 offers 3 services"));
  // The menu names the NPC, then its first entry, the task he offers; his services follow in
  // the server's order.
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  Keys(scenario::key::Right);
  ASSERT_TRUE(Hear("[speech] 切磋")) << Transcripts();
  Keys(scenario::key::Right);
  ASSERT_TRUE(Hear("[speech] 酒馆")) << Transcripts();
  Keys(scenario::key::Left);
  ASSERT_TRUE(Hear("[speech] 切磋")) << Transcripts();
  // The sparring match plays the NPC's battle dialogue; its end asks for the battle.
  Keys(scenario::key::Enter);
  ASSERT_TRUE(GameLog("[NpcModule.BattleService] connection 1: npc 1001 starts battle 1001"))
      << Transcripts();
  ASSERT_TRUE(Hear(
      {"[speech] 山路上窜出两个山贼，拦住了你的去路。我方先手。我方：石青,敌方：山贼,山贼头目,",
       "[speech] 战斗开始"}))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

// How often the client has printed the line so far.
int Count(const std::string& transcript, std::string_view line) {
  int n = 0;
  for (std::size_t at = transcript.find(line); at != std::string::npos;
       at = transcript.find(line, at + line.size()))
    ++n;
  return n;
}

TEST_F(NpcPanelScenarioTest, HomeClosesHisMenuAndTheShortcutsOpenAlone) {
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  Keys("\x1b[H");  // Home
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  ASSERT_TRUE(StepUntil(scenario::key::Right, "[speech] 日常任务。", 3)) << Transcripts();
  ASSERT_TRUE(StepUntil(scenario::key::Right, "[speech] 聊天。", 3)) << Transcripts();
  // His menu opened once, by the one-finger double tap, and none of its entries came since.
  const std::string heard = Client().Transcript();
  EXPECT_EQ(Count(heard, "[speech] 与老郑交谈中"), 1) << Transcripts();
  EXPECT_EQ(Count(heard, "[speech] 切磋"), 0) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(NpcPanelScenarioTest, HomeInHisTasksDialogueClosesTheDialogueToo) {
  ASSERT_TRUE(HisTasksChoice()) << Transcripts();
  Keys("\x1b[H");  // Home
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  // Once the close has ended nothing of the dialogue takes a swipe: the base screen answers it
  // with its hint.
  ASSERT_TRUE(PressUntil(scenario::key::Right, "[speech] 长按屏幕打开主菜单")) << Transcripts();
  const std::string heard = Client().Transcript();
  EXPECT_EQ(Count(heard, "[speech] 我再想想"), 0) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(NpcPanelScenarioTest, ASwipeUpOnTheTasksClosingLineSaysItAgain) {
  ASSERT_TRUE(HisTasksChoice()) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear({"[speech] 多谢！", "[speech] 接受任务：山贼之患"})) << Transcripts();
  Keys(scenario::key::Back);
  ASSERT_TRUE(Hear("[speech] 接受任务：山贼之患")) << Transcripts();
  Keys(scenario::key::Right);
  ASSERT_TRUE(Hear("[speech] 接受任务：山贼之患")) << Transcripts();
  // The double tap still takes the task.
  Keys(scenario::key::Enter);
  ASSERT_TRUE(GameLog("task 101 accepted by role 10001")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace npc_panel_scenario_test
