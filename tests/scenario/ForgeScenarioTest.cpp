// The equipment upgrade by ear: a new role stands beside the smith in the town; his menu offers
// the equipment upgrade, which takes the role into the upgrade map; there the slots are heard,
// the weapon's stones are chosen, the upgrade is answered by the game server (the likelier
// outcome, one star up) and heard with the new star, and a swipe up takes the role back to the
// town, beside the smith again. A role of level 15 (the forge's function opens there) takes the
// smith's forge into the forge map, chooses the weapon, its level and the recipe, forges with the
// book and iron a new role holds and hears the new piece named, then leaves again.

#include <string>

#include "Scenario.h"

namespace forge_scenario_test {

namespace {

using namespace scenario;

class ForgeScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -30.0f;
    setup.role.z = 28.5f;
    setup.role.level = level;
    return setup;
  }
  int level = 0;
};

class ForgingScenarioTest : public ForgeScenarioTest {
 protected:
  ForgingScenarioTest() { level = 15; }
};

TEST_F(ForgeScenarioTest, TheWeaponIsUpgradedByEarOnTheUpgradeMap) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(Hear("[speech] 这里有铁匠，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与铁匠交谈中", "[speech] 装备升星"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ForgeModule.Upgrade] connection 1: the role enters map 4"))
      << Transcripts();
  // On arrival: the prompt, then the weapon's entry (its name, star 0 and its bonuses).
  ASSERT_TRUE(Hear("[speech] 选择要升星的装备,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择升星石,强化石,拥有五个,成功率")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ForgeModule.Upgrade] connection 1: slot 1 from star 0 to 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("升星成功，当前一星")) << Transcripts();
  // Back on the first menu with the new star, then out: the role is back beside the smith.
  ASSERT_TRUE(Hear("[speech] 选择要升星的装备,铁刀,星级:一")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[ForgeModule.Upgrade] connection 1: the role leaves map 4"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这里有铁匠，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(ForgingScenarioTest, ANewPieceIsForgedByEarInTheForge) {
  ASSERT_TRUE(Hear("[speech] 这里有铁匠，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与铁匠交谈中", "[speech] 装备升星"})) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 锻造")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ForgeModule.Forge] connection 1: the role enters map 5")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择要打造的类型,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择要打造的等级,一级,最高资质二十,二百二十外功攻击"))
      << Transcripts();
  Keys(key::Enter);
  // The recipe: one book needed and held, two iron needed and held, ready to forge.
  ASSERT_TRUE(Hear("[speech] 玄铁刀,可获得:")) << Transcripts();
  ASSERT_TRUE(Hear("双击锻造")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ForgeModule.Forge] connection 1: recipe 70001 made piece 5"))
      << Transcripts();
  ASSERT_TRUE(Hear("恭喜获得神装,玄铁刀,资质二十")) << Transcripts();
  // Once that is said the detail is back, with the book and iron spent.
  ASSERT_TRUE(Hear("当前拥有:零张")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 请选择要打造的等级,一级")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 请选择要打造的类型,")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[ForgeModule.Forge] connection 1: the role leaves map 5")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这里有铁匠，双击屏幕与其交谈")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace forge_scenario_test
