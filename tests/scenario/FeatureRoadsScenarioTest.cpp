// The roads from where a returning player stands in the market to the people and places of the
// features that no walk of a panel leads to at once, as a new player takes them from the README:
// - the musician (乐师, the melody and poem games): the calendar's melody game, whose walk to its
//   NPC ends beside him;
// - the matchmaker (月老, marriage and the weddings): the role panel's marriage page, whose seek
//   walks there;
// - the mountain temple (山神庙, the task boss), the rocky hill (乱石岗, the world boss) and the
//   town's other people: by the walking keys alone, a number of steps one way and then the
//   other until the goal is heard.
// Each road ends with the hint of its goal; on the way every line is heard.

#include <string>
#include <utility>
#include <vector>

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
  ASSERT_TRUE(Hear({"[speech] 开始自动导航，目标是青石镇的月老", "已到达目的地",
                    "[speech] 这里有月老，双击屏幕与其交谈"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

struct KeysRoad {
  const char* name;
  const char* first;  // the key of the first leg, pressed `steps` times
  int steps;
  const char* along;  // the key of the second leg, pressed until the hint is heard
  const char* hint;
};

class FeatureRoadsByKeysScenarioTest : public Scenario,
                                       public ::testing::WithParamInterface<KeysRoad> {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_P(FeatureRoadsByKeysScenarioTest, SomeStepsOneWayThenTheOtherUntilTheGoalIsHeard) {
  const KeysRoad& road = GetParam();
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // Each step is heard through: the next key goes once the client has taken the last one and
  // its step has run (the step's footsteps end with the touch lifted).
  for (int i = 0; i < road.steps; ++i) {
    Keys(road.first);
    ASSERT_TRUE(ClientLog("[HostKeys.Walk] lifted", i + 1)) << Transcripts();
  }
  ASSERT_TRUE(PressUntil(road.along, road.hint, 30)) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

INSTANTIATE_TEST_SUITE_P(
    Town, FeatureRoadsByKeysScenarioTest,
    ::testing::Values(
        KeysRoad{"MountainTemple", "a", 14, "s", "[speech] 山神庙前，黑风寨主在此等候"},
        KeysRoad{"RockyHill", "a", 14, "w", "[speech] 乱石岗，独眼狼王盘踞于此"},
        KeysRoad{"SwornEnvoy", "w", 2, "a", "[speech] 这里有结义使"},
        KeysRoad{"ContestOfficial", "a", 1, "w", "[speech] 这里有赛事官"},
        KeysRoad{"Smith", "w", 21, "a", "[speech] 这里有铁匠"},
        KeysRoad{"SectMaster", "w", 21, "d", "[speech] 这里有掌门"},
        KeysRoad{"CaveGuard", "s", 16, "d", "[speech] 这里有石窟守卫"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace feature_roads_scenario_test
