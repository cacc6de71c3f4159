// The wishing wells by ear against the local game server: the main menu's wishing-well entry
// opens the panel, which names the gold well with its description; the player makes one silver
// wish, paid at once, and hears the item won; back at the gold well one wish is confirmed with its
// price before it is paid, and its item is heard too.

#include <string>

#include "Scenario.h"

namespace well_scenario_test {

namespace {

using namespace scenario;

class WellScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.silver = 5000;
    return setup;
  }
};

TEST_F(WellScenarioTest, ASilverWishAndAConfirmedGoldWishBringTheirItems) {
  ASSERT_TRUE(OpenMenu("[speech] 许愿池", "[speech] 金币许愿池，用金币许愿，奖励更丰厚"))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 银两许愿池，用银两或许愿符许愿", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 许愿一次")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WishingWellModule.Wish] connection 1: 1 wishes paid with 0, 1 kinds won"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 经验丹，一个，服用后获得一百点经验")) << Transcripts();

  // Back to the gold well: one wish asks for its price to be confirmed.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 许愿一次")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 金币许愿池")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 许愿一次")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 许愿一次需要十金币，双击确认，上滑返回")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[WishingWellModule.Wish] connection 1: 1 wishes paid with 1, 1 kinds won"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 必成石，一个，升星必定成功的石头")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace well_scenario_test
