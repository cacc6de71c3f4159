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
