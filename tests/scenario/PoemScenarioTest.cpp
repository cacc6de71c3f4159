// The poem game by ear: a role beside the musician in the town chooses the poem game, arrives on
// the poem map, opens the ranking (not played yet: no own rank) and turns to its second page,
// goes back to the menu and plays: the countdown, the first riddle announced with how to play,
// picks on the grid's first cell by its key until the second riddle comes, the same until the
// result (score, place, reward), and is back in the town. Cells' keys pressed while a riddle is
// said wait for it, and their words come after the riddle, each in turn; those left when the
// riddle is over, and those pressed before the next riddle is said, are told they came too late.

#include <string>

#include "Scenario.h"

namespace poem_scenario_test {

namespace {

using namespace scenario;

class PoemScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -30.0f;
    setup.role.z = -29.0f;
    return setup;
  }
};

TEST_F(PoemScenarioTest, ARoleTurnsTheRankingPagePlaysBothRiddlesAndHearsTheResult) {
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与乐师交谈中", "寻觅知音"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "吟诗作对", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[PoemModule.Enter] connection 1: to the poem map")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 活动介绍。")) << Transcripts();

  // The ranking, then its second page.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 排行榜。", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你今天还没有答题，排行榜，左右滑动查看。第一名，萧远"))
      << Transcripts();
  Keys("\x1b[6~");  // Page Down: the next page
  ASSERT_TRUE(Hear("第二页第十一名，程远")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 排行榜。")) << Transcripts();

  // The play: each riddle is announced; the first cell's key picks until the riddle is over.
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 开始答题。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("共二道题。第一题，共二个字：")) << Transcripts();
  // Cells' keys while the riddle is said wait for it: the riddle is heard whole, then each
  // cell's word in turn, and each is picked.
  Keys("1");
  Keys("2");
  ASSERT_TRUE(Hear("[speech")) << Transcripts();  // the game's line or the host's
  EXPECT_EQ(Heard().find("interrupts"), std::string::npos) << Transcripts();
  for (int key = 1; key <= 2; ++key)
    ASSERT_TRUE(GameLog("[PoemModule.Pick] connection 1: riddle 0 word ")) << key << Transcripts();
  ASSERT_TRUE(PressUntil("1", "第二题，共三个字：", 40)) << Transcripts();
  // The same for the sixth cell's key during the second riddle: its word comes after it.
  Keys("6");
  ASSERT_TRUE(Hear("[speech")) << Transcripts();  // the game's line or the host's
  EXPECT_EQ(Heard().find("interrupts"), std::string::npos) << Transcripts();
  // The words lie on the cells at random: the first riddle may have been solved by the first
  // two keys, the second one never is by the first cell alone.
  ASSERT_TRUE(PressUntil("1", "[speech] 答题结束，得分", 40)) << Transcripts();
  EXPECT_NE(Heard().find("获得,"), std::string::npos) << Heard();
  ASSERT_TRUE(GameLog("[PoemModule.Finish] connection 1: ")) << Transcripts();
  // Back in the town, beside the musician again.
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  for (const std::string& line : Client().Lines())
    EXPECT_EQ(line.find("此功能尚未开放"), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(PoemScenarioTest, KeysLeftWhenARiddleIsOverAreToldTooLateAndNeverPickOnTheNext) {
  ASSERT_TRUE(Hear("[speech] 这里有乐师，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与乐师交谈中", "寻觅知音"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "吟诗作对", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 活动介绍。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 开始答题。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("共二道题。第一题，共二个字：")) << Transcripts();
  // Seven keys of the first two cells while it is said: whichever words (the riddle's two or
  // decoys) lie there, the riddle is over (its two words picked in order, or a third wrong pick)
  // by the sixth pick at the latest, so at least one key is left waiting.
  for (int press = 0; press < 7; ++press) Keys(press % 2 == 0 ? "1" : "2");
  ASSERT_TRUE(GameLog("[PoemModule.Pick] connection 1: riddle 0 word ")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 本题已结束")) << Transcripts();
  // A key after the riddle's end, before the next one is said, is too late as well.
  Keys("5");
  ASSERT_TRUE(Hear({"[speech] 本题已结束", "[speech] 第二题，共三个字："})) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace poem_scenario_test
