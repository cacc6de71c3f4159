// A returning player starts in the world: the game server keeps the account's role on the first
// map, the client holds the stored login, and the player hears the map's name.

#include "Scenario.h"

namespace {

class WorldScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(WorldScenarioTest, AReturningPlayerStandsOnTheFirstMapAndHearsItsName) {
  ASSERT_TRUE(Hear("] 青石镇"));  // said on its own, not only inside the login notice
  ASSERT_TRUE(Quit());
}

}  // namespace

// A walk by keys: the role stands a few steps west of the road to the bamboo grove; walking east
// brings it into the road's spot, whose hint is heard; a double tap speaks the spot's
// interaction and teleports the role to the second map, whose name is heard.
class WorldWalkScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 16.0f;
    setup.role.z = 0.0f;
    return setup;
  }
};

TEST_F(WorldWalkScenarioTest, WalkingIntoTheRoadsSpotHearsItsHintAndADoubleTapTeleports) {
  ASSERT_TRUE(Hear("] 青石镇"));
  ASSERT_TRUE(GameLog("map 1 loaded"));
  // Each press walks half a second (1.75 units): two presses reach the spot's zone at x 18.
  for (int i = 0; i < 3; ++i) Keys("d");
  ASSERT_TRUE(Hear("[speech] 去竹林的路口"));
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 双击去竹林"));
  ASSERT_TRUE(GameLog("teleport"));
  ASSERT_TRUE(Hear("竹林"));
  ASSERT_TRUE(GameLog("map 2 loaded"));
  ASSERT_TRUE(Quit());
}
