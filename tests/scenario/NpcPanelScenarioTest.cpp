// An NPC's menu by ear: the role stands beside old Zheng in the town; his hint says a double
// tap talks with him; the double tap opens his menu, which names him and offers his task, a
// sparring match and the tavern (and last the school errands); the player moves along the
// entries, chooses the sparring match, whose dialogue leads to a battle, and the battle starts.

#include <string>

#include "Scenario.h"

namespace {

class NpcPanelScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    return setup;
  }
};

TEST_F(NpcPanelScenarioTest, AnNpcsMenuIsHeardAndItsBattleDialogueStartsTheBattle) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(GameLog("[NpcModule.SendServices] connection 1: npc 1001 offers 3 services"));
  ASSERT_TRUE(Hear("[speech] 这里有老郑，双击屏幕与其交谈")) << Transcripts();
  Keys(scenario::key::Enter);
  // The menu names the NPC, then its first entry, the task he offers; his services follow in
  // the server's order.
  ASSERT_TRUE(Hear({"[speech] 与老郑交谈中", "[speech] 任务：山贼之患"})) << Transcripts();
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

}  // namespace
