// The tower by ear: a returning player joins it from the activity calendar, whose first entry it
// is; the tower's main menu leads to the climb menu at the first floor, whose floor menu's
// challenge fights the floor's battle, played by keys to its win, and after the battle the base
// screen opens the panel again at the second floor. Up leads to the main menu, whose weekly
// ranking places the role among the sample roles by the floor it won.

#include <string>

#include "Scenario.h"

namespace tower_scenario_test {

namespace {

using namespace scenario;

class TowerScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(TowerScenarioTest, AFloorIsClimbedFromTheCalendarAndTheWeeklyRankingPlacesTheRole) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("历练之塔")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 历练之塔,开始爬塔")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始爬塔,塔门")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 开始挑战,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TowerModule.Climb] connection 1: role 10001 fights floor 1 in battle 1401"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 守塔弟子拦住了上塔的路。")) << Transcripts();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：守塔弟子")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(
      GameLog("[TowerModule.BattleWon] connection 1: role 10001 climbs to floor 2, 90 silver"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  // Back on the map the panel opens again at the next floor.
  ASSERT_TRUE(Hear("[speech] 开始爬塔,塔顶")) << Transcripts();
  // Up leads to the main menu; its weekly ranking tells the role's own place first.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 历练之塔,开始爬塔")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 每周排行", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TowerModule.WeekRank] connection 1: page 0: 3 of 3")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 每周排行,你的排名：第二名，")) << Transcripts();
  ASSERT_NE(Heard().find("第一名，柳烟"), std::string::npos) << Heard();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 第二名，石青，一层", 2)) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace tower_scenario_test
