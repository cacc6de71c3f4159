// The roads from where a returning player stands in the market to the people of the features
// whose panels walk there, as a new player takes them from the README:
// - the musician (乐师, the melody and poem games): the calendar's melody game, whose walk to its
//   NPC ends beside him;
// - the matchmaker (月老, marriage and the weddings): the role panel's marriage page, whose seek
//   walks there.
// Each road ends with the hint of its goal; on the way every line is heard, and the panels a
// walk closes say nothing on their way out.

#include <string>

#include "Scenario.h"

namespace feature_roads_scenario_test {

namespace {

using namespace scenario;

class FeatureRoadsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(FeatureRoadsScenarioTest, TheCalendarsMelodyGameWalksToTheMusician) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 活动。", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 日常活动")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 寻觅知音,", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 活动说明")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 寻路参加", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 开始自动导航，目标是青石镇的乐师", "已到达目的地",
                    "[speech] 这里有乐师，双击屏幕与其交谈"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(FeatureRoadsScenarioTest, TheRolePanelsMarriagePageWalksToTheMatchmaker) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 角色", "[speech] 角色菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 婚姻", 14)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 婚姻信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 寻找月老", 4)) << Transcripts();
  Keys(key::Enter);
  // The role panel and the main menu close together for the walk: neither says its title on
  // its way out.
  ASSERT_TRUE(Hear("[speech] 开始自动导航，目标是青石镇的月老")) << Transcripts();
  // The walk's first line cuts at most the entry's own: the panels said nothing in between.
  EXPECT_TRUE(CutAtMost("寻找月老"));
  ASSERT_TRUE(Hear({"已到达目的地", "[speech] 这里有月老，双击屏幕与其交谈"})) << Transcripts();
  // The goal's hint ends the walk and is heard whole: no panel comes back over it.
  Keys(Frames(90) + Mark(1));
  ASSERT_TRUE(Hear("[host] mark 1 at frame")) << Transcripts();
  EXPECT_TRUE(NotCut("这里有月老"));
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace feature_roads_scenario_test
