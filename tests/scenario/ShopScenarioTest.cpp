// The smith's shop by ear: a new role beside the smith in the town opens his shop from his
// menu, hears the experience pill with its price in copper, buys one with a double tap (an
// NPC sells one unit at a time, without asking) and hears the purchase told; the game server
// takes the copper and puts the pill in the bag. A swipe up then leaves the shop.

#include <string>

#include "Scenario.h"

namespace shop_scenario_test {

namespace {

using namespace scenario;

class ShopScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -30.0f;
    setup.role.z = 28.5f;
    return setup;
  }
};

TEST_F(ShopScenarioTest, TheSmithSellsAPillForCopper) {
  ASSERT_TRUE(Hear("[speech] 这里有铁匠，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与铁匠交谈中", "[speech] 装备升星"})) << Transcripts();
  Keys(key::Right);
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 商店")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 物品列表,经验丹,售价:二十铜钱,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ShopModule.Buy] connection 1: goods 1 x1 bought for 20 of currency 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功，获得一颗经验丹")) << Transcripts();
  // The list again after the purchase, then out of the smith's shop.
  ASSERT_TRUE(Hear("[speech] 物品列表,经验丹,")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 离开商店")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace shop_scenario_test
