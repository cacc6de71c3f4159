// A world boss by ear: a role stands a few steps north of the rocky hill on the first map, where
// the world boss stands all day; walking south brings it into the boss's spot, a double tap
// fights the boss alone, and the battle is played by keys to its win. Back at the spot the kill
// cool-down runs: a double tap there opens the cool-down panel, whose double tap buys the
// cool-down off with gold, and the next double tap at the spot fights the boss again.

#include <string>

#include "Scenario.h"

namespace boss_scenario_test {

namespace {

using namespace scenario;

class BossScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = -20.0f;
    setup.role.z = 23.5f;
    return setup;
  }
};

TEST_F(BossScenarioTest, TheWorldBossIsFoughtAtItsSpotAndItsCoolDownIsBoughtOffThere) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(HushTheLogin()) << Transcripts();
  ASSERT_TRUE(PressUntil("s", "[speech] 乱石岗，独眼狼王盘踞于此")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BossModule.Fight] connection 1: role 10001 fights boss 1 at spot 109"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 独眼狼王从乱石岗上扑了下来。")) << Transcripts();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear("[speech] 请选择目标：独眼狼王")) << Transcripts();
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 战斗胜利。获得")) << Transcripts();
  ASSERT_TRUE(GameLog("boss 1 beaten by role 10001, damage 900, 300 s of cool-down"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  // Back at the spot the cool-down runs: the double tap asks for no fight but opens the
  // cool-down panel, which speaks the seconds left (five minutes less the time since the win)
  // and the price, 20 gold.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 首领冷却中，还需")) << Transcripts();
  ASSERT_NE(Heard().find("秒，花费二十元宝可以立即挑战"), std::string::npos) << Heard();
  // Its double tap buys the cool-down off with 20 of the new role's 50 gold.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("the cool-down of boss 1 bought off by role 10001 for 20 gold"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 冷却已解除，现在可以挑战首领了")) << Transcripts();
  // The panel closes with that line; a double tap at the spot fights the boss again.
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 独眼狼王从乱石岗上扑了下来。")) << Transcripts();
  ASSERT_TRUE(GameLog("[BossModule.Fight] connection 1: role 10001 fights boss 1 at spot 109"))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

// The world bosses from the activity calendar, as a player reaches them: the function opened by
// its battle, the calendar lists them today, and its direct join opens the world bosses' panel:
// its operations first, the boss list, and a boss's times and damage ranking.
class BossCalendarScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.battleFunctions = {41};
    return setup;
  }
};

TEST_F(BossCalendarScenarioTest, TheCalendarJoinsTheWorldBossesWhoseListTellsTimesAndRanking) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(JoinFromCalendar("[speech] 精英首领,进行中")) << Transcripts();
  // The first prompt of the panel has no title: the activity's rules come at once (alone, all
  // day, silver), then the feature's introduction.
  ASSERT_TRUE(Hear("[speech] 活动说明,单人参与,时间,全天,奖励,银两.")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 玩法介绍,世界首领整天守在各自的地点", 1))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 首领列表,", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 首领列表，独眼狼王正在青石镇")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 首领信息，时间：零点至二十四点")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 等级：一级到六十级", 1)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 伤害排行", 3)) << Transcripts();
  // The ranking asks for the own place first: a role that has not fought is not ranked.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BossModule.MyRank] connection 1: boss 1: place 0, damage 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你未上榜，第一名，柳烟，伤害一千五百")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace boss_scenario_test
