// The new tower by ear: a returning player joins it from the activity calendar; its panel tells
// the next floor with the free attempt left, a double tap fights the floor's battle, played by
// keys to its win, and back on the map the panel tells the second floor, whose next attempt
// costs the tower's token. The floor ranking opens at its first page with the sample role who
// climbed further, the role second; the own place says the same.

#include <string>

#include "Scenario.h"

namespace new_tower_scenario_test {

namespace {

using namespace scenario;

class NewTowerScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(NewTowerScenarioTest, AFloorIsClimbedFromTheCalendarAndTheRankingPlacesTheRole) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("通天塔", 12)) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 挑战第一层，剩余免费次数一次")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TowerModule.NewStart] connection 1: role 10001 fights floor 1 in battle "
                      "1913 with a free attempt"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 守塔人拦住了去路。")) << Transcripts();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：守塔弟子")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(
      GameLog("[TowerModule.NewBattleWon] connection 1: role 10001 climbs to floor 2, 60 silver"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  // Back on the map the panel tells the next floor; the free attempt is spent.
  ASSERT_TRUE(Hear("[speech] 挑战第二层，再次挑战需要消耗通天令")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 排行榜", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TowerModule.NewRank] connection 1: 3 entries")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 第一页第一名,柳烟,，二层")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 第二名,石青,，一层", 1)) << Transcripts();
  // Back at the menu the own place is the same.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 挑战第二层")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 我的排名", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的排名是第二名")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace new_tower_scenario_test
