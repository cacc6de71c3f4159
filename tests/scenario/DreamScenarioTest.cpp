// The dream cards and masters by ear: the woodcutter of the grove, the sample's dream NPC, is
// talked to where he stands; his first service opens the dream cards, the first card's branch
// list is read and its first branch raised (the game server takes a herb and dream points);
// back in the world his second service opens the dream masters, and the first is raised.
// His fourth service starts the sample's dream play: on the dream map the role walks south over
// the first floor (a battle won, whose level-up offers a skill; a random event; a plot whose
// second branch is taken; the shop, where a war item is bought; the stairs), then over the
// second (a battle lost, a resurrection with the bag's item, the end spot), hears the play won
// and is back in the grove, where his fifth service claims the achievement the play reached.

#include <string>
#include <string_view>

#include "Scenario.h"

namespace dream_scenario_test {

namespace {

using namespace scenario;

class DreamScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.mapCfgId = 2;
    setup.role.x = -5.0f;
    setup.role.z = 14.0f;
    return setup;
  }
  ::testing::AssertionResult OpenHisMenu() {
    if (auto hint = Hear("[speech] 这里有樵夫，双击屏幕与其交谈"); !hint) return hint;
    Keys(key::Enter);
    return Hear({"[speech] 与樵夫交谈中", "[speech] 梦境卡牌"});
  }
};

TEST_F(DreamScenarioTest, ABranchAndAMasterAreRaisedAtTheDreamNpc) {
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页明月卡")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页月华，等级零，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.RaiseBranch] connection 1: card 1 branch 1: result 0, level 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 升级成功", "[speech] 月华，等级一，"})) << Transcripts();
  // Back to the cards, then every panel closes; the woodcutter is talked to again.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 明月卡")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 周公", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页周公甲，当前等级零，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.RaiseMaster] connection 1: master 1: result 0, level 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 周公等级提升成功", "[speech] 周公甲，当前等级一，"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A role of the grove with the resurrection item in its bag.
class DreamPlayScenarioTest : public DreamScenarioTest {
 protected:
  Setup Scene() const override {
    Setup setup = DreamScenarioTest::Scene();
    setup.role.sections = R"(, "items": {"items": {"30811": 1}})";
    return setup;
  }
  // Walks south until the spot's hint is heard, then double-taps it.
  ::testing::AssertionResult UseSpot(std::string_view hint) {
    if (auto heard = PressUntil("s", hint); !heard) return heard;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
  // Plays a battle of one round by keys: the first trick at the first target.
  ::testing::AssertionResult FightOneRound(std::string_view target) {
    if (auto heard = Hear("[speech] 请选择招式：劈砍"); !heard) return heard;
    Keys(key::Enter);
    if (auto heard = Hear(target); !heard) return heard;
    Keys(key::Enter);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(DreamPlayScenarioTest, ThePlayIsWalkedFoughtAndWonAndItsAchievementClaimed) {
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 梦境寻访", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("黄粱一梦")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.Start] connection 1: role 10001 plays 1 on floor 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 进入梦境")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 32 loaded")) << Transcripts();

  // The first floor's battle: won in one round; the level-up offers the skills.
  ASSERT_TRUE(UseSpot("[speech] 梦中山贼拦路")) << Transcripts();
  ASSERT_TRUE(GameLog("fights at spot 3201 in battle 1911")) << Transcripts();
  ASSERT_TRUE(FightOneRound("[speech] 请选择目标：山贼")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.LevelUp] connection 1: dream level 2, 2 skills")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 梦境等级提升到二级，请选择一个技能：梦蝶")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.SelectFresh] connection 1: kind 1 id 1 taken")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 获得技能梦蝶，一级")) << Transcripts();

  // The random event raises the attack; the plot's second offered branch is its third entry.
  ASSERT_TRUE(UseSpot("[speech] 一口古井")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.Random] connection 1: spot 3202 met")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 属性变化：")) << Transcripts();
  ASSERT_TRUE(UseSpot("[speech] 岔路口的老者")) << Transcripts();
  ASSERT_TRUE(Hear("走向山林")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "走向溪边", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.SelectPlot] connection 1: plot 3203 branch 2 走向溪边"))
      << Transcripts();

  // The shop: the first war item confirmed and bought for ten of the coins.
  ASSERT_TRUE(UseSpot("[speech] 梦境货郎")) << Transcripts();
  ASSERT_TRUE(Hear("铁甲符")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 确定花费十梦境币购买铁甲符吗")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.BuyWarItem] connection 1: war item 1: result 0")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 购买成功")) << Transcripts();
  ASSERT_TRUE(Hear("烈火符")) << Transcripts();
  Keys(key::Back);

  // The stairs: the second floor is announced.
  ASSERT_TRUE(UseSpot("[speech] 通往下一层的石阶")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.NewFloor] connection 1: play 1 on floor 2")) << Transcripts();
  ASSERT_TRUE(Hear("梦境第二层，古寺钟声回荡")) << Transcripts();

  // The second floor's battle is lost on its one round; the resurrection takes the item.
  ASSERT_TRUE(UseSpot("[speech] 守寺武僧拦路")) << Transcripts();
  ASSERT_TRUE(GameLog("fights at spot 3206 in battle 1912")) << Transcripts();
  ASSERT_TRUE(FightOneRound("[speech] 请选择目标：守塔弟子")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.BattleLost] connection 1: spot 3206 lost")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你在梦境中阵亡了，是否复活：使用还魂香复活")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.Resurgence] connection 1: result 0")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 复活成功")) << Transcripts();

  // The end spot: its text, then the play won; the role is back in the grove.
  ASSERT_TRUE(UseSpot("[speech] 梦境尽头")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 晨钟响起，你从梦中醒来")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.End] connection 1: play 1 won after a death")) << Transcripts();
  ASSERT_TRUE(GameLog("[DreamModule.End] connection 1: achievement 1 reached")) << Transcripts();
  ASSERT_TRUE(Hear("恭喜你通关了黄粱一梦")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 2 loaded")) << Transcripts();

  // At the woodcutter again: the achievement reached is claimed; the other is still to reach.
  ASSERT_TRUE(OpenHisMenu()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 梦境成就", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 可领取奖励的成就")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("初入梦境")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[DreamModule.AchieveReward] connection 1: achievement 1 claimed, 50 dream"))
      << Transcripts();
  ASSERT_TRUE(Hear("五十梦境点")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace dream_scenario_test
