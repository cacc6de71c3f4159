// The spot grabbing by ear: a player of level 34 in the grove makes a team and recruits a
// sample role (as the team's scenario does), then takes the woodcutter's way into the grab
// ground: the grab panel's map menu names the entry and its level, the double tap enters. On the
// grab map the instance menu tells the spots left per place and the reward times; the role
// walks west to the sample team's spot, whose running fight is told, then east to another spot
// and fights for it with its team.

#include <string>

#include "Scenario.h"

namespace grab_scenario_test {

namespace {

using namespace scenario;

class GrabScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
    setup.role.mapCfgId = 2;
    setup.role.x = -5.0f;
    setup.role.z = 14.0f;
    return setup;
  }
};

TEST_F(GrabScenarioTest, ALeaderWithASampleMemberEntersHearsTheSpotsAndFights) {
  // The team: created, and a sample role recruited for the founding ceremony.
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 招募队员", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 招募菜单，自动招募")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择活动，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 玩家秦岳加入了队伍")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 已结束匹配")) << Transcripts();
  Keys("\x1b[H");  // every panel closes

  // The woodcutter's third service opens the grab panel at its map menu.
  ASSERT_TRUE(Hear("[speech] 这里有樵夫，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与樵夫交谈中", "[speech] 梦境卡牌"})) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 进入竹林", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 进入竹林，需要等级一，双击进入")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[GrabModule.Enter] connection 1: to grab 1's map")) << Transcripts();
  ASSERT_TRUE(GameLog("[GrabModule.MapEntered] connection 1: grab 1: 3 spots standing"))
      << Transcripts();

  // The instance menu's information: the spots left by place, then the reward times left.
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "竹屋二处竹亭一处今日剩余奖励次数三次", 8)) << Transcripts();
  Keys(key::Back);
  // The close-all key on the grab map closes the other panels and says so; the grab stays.
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();

  // West, the sample team's spot: its fight is told.
  ASSERT_TRUE(PressUntil("a", "[speech] 竹屋据点，战斗正酣")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[GrabModule.Ask] connection 1: spot 1503: result 0")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 据点正在战斗，队长萧远据点竹屋第二回合剩余血量百分之五十"))
      << Transcripts();

  // East to the next spot, which the team fights for.
  ASSERT_TRUE(PressUntil("d", "[speech] 竹林东侧的竹屋据点")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[GrabModule.Fight] connection 1: role 10001 fights for spot 1501"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗开始")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace grab_scenario_test
