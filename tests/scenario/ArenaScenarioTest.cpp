// The bloody arena and the ladder by ear, against the local game server's arena module. The
// arena is joined from the activity calendar, where it is running: its panel takes the player
// from the town into the arena, where its menu opens; on the matching page a shake (the
// terminal's k) finds the sample opponent at once, the arena battle is fought by keys and won,
// the panel opens again after it and the record of the win is heard.
// The ladder is the sect master's service: it lists five opponents above the player by rank,
// the first is challenged and beaten in the ladder battle, the panel opens again after it and
// the reward band of the new rank is heard. The arena's menu is left by its back: the server
// takes the role back to the town, where the calendar is back; once every panel is closed the
// main menu opens.

#include <string>

#include "Scenario.h"

namespace arena_scenario_test {

namespace {

using namespace scenario;

class ArenaScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
  // From the town into the arena by the calendar's direct join, until the arena's menu speaks.
  ::testing::AssertionResult JoinTheArena() {
    if (auto town = Hear("你现在位于青石镇"); !town) return town;
    if (auto joined = JoinFromCalendar("血战到底"); !joined) return joined;
    if (auto entered = GameLog("[ArenaModule.Enter] connection 1: to the arena map 20"); !entered)
      return entered;
    return Hear("[speech] 血战到底：活动说明。");
  }
};

// Beside the sect master in the town.
class LadderScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 30.0f;
    setup.role.z = 28.5f;
    return setup;
  }
};

TEST_F(ArenaScenarioTest, AShakeFindsTheOpponentTheBattleIsWonAndItsRecordHeard) {
  ASSERT_TRUE(JoinTheArena()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 开始匹配。", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请摇动手机开始匹配对手")) << Transcripts();
  // The host's shake key moves the phone for one frame; the device takes one shake in its
  // waiting window from the start, so the key is pressed until the battle begins.
  ASSERT_TRUE(PressUntil("k", "[speech] 擂台之上，石敢当抱拳迎战。")) << Transcripts();
  ASSERT_TRUE(GameLog("[ArenaModule.Match] connection 1: against the sample opponent"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗开始")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 第一回合", "[speech] 请选择招式：劈砍"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 1"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[ArenaModule.ArenaWon] connection 1: points 120")) << Transcripts();
  // After the battle the panel opens again in the arena, and the record of the win is heard.
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 血战到底：活动说明。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 战斗记录。", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 共有一条战斗记录，石敢当：胜利。")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(ArenaScenarioTest, TheMenusBackLeavesTheArenaForTheTownAndTheCalendar) {
  ASSERT_TRUE(JoinTheArena()) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[ArenaModule.Leave] connection 1: back from the arena")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  // The calendar the arena was joined from is back; the swipe down closes it and the shortcuts.
  ASSERT_TRUE(Hear("[speech] 历练之塔,未完成剩余次数三")) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(LadderScenarioTest, TheSectMasterListsOpponentsOneIsBeatenAndTheRewardBandHeard) {
  ASSERT_TRUE(Hear("[speech] 这里有掌门，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 与掌门交谈中")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 门派挑战", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 门派挑战,挑战")) << Transcripts();
  Keys(key::Enter);
  // The opponents by rank, the best placed first.
  ASSERT_TRUE(
      Hear("[speech] 今日剩余挑战次数五次,可挑战的对手如下,第一百零五名,方平,十六级,"
           "战力二百一十"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ArenaModule.Challenge] connection 1: rank 105: result 0")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 门派挑战开始，胜者取而代之。", "[speech] 战斗开始"}))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 第一回合", "[speech] 请选择招式：劈砍"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ArenaModule.LadderWon] connection 1: rank 105")) << Transcripts();
  // After the battle the panel opens again; the rewards announce the new rank's band.
  ASSERT_TRUE(Hear("[speech] 门派挑战,挑战")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 奖励", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 门派挑战排名奖励,你的排名是第一百零五名，,可以获得")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace arena_scenario_test
