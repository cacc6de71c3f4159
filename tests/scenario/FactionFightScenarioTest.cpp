// The faction fight by ear, against the local game server's faction fight module: the returning
// player, deputy leader of 听雨楼 and signed up for the fight's last sixteen against 铁剑门, goes to
// the faction station (its quiz of the day taken already, so that the station holds the banquet
// alone), bets copper on his own faction at the fight's information in the station's menu, and
// once the bet is taken (the stored section ends the bet stage there) hears the prepare stage's
// seconds in the same menu. At the prepare's end the server takes his team to the battle map;
// the battle panel names both sides' teams, tells the hit points of the sample teams' running
// fight, and challenges the opponent's free team; the battle won, the fight's result is heard.

#include <string>

#include "Scenario.h"

namespace faction_fight_scenario_test {

namespace {

using namespace scenario;

class FactionFightScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections =
        R"(, "faction": {"quizTaken": true}, "factionfight": {"signedUp": true,)"
        R"( "betSeconds": 600, "prepareSeconds": 40, "betEndsStage": true})";
    return setup;
  }
};

TEST_F(FactionFightScenarioTest, AMemberBetsHearsThePrepareSecondsChallengesATeamAndHearsTheResult) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenFactionMenu()) << Transcripts();
  ASSERT_TRUE(EnterFactionStation({"[speech] 这里有帮派接引人，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 欢迎来到帮会驻地")) << Transcripts();

  // The banquet's panel closed, the station's menu: the fight's information, its bet menu, a
  // bet on the first fight.
  Keys(key::Home);
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "帮会战信息", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 甲级")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 联赛资讯")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 竞猜", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("每次竞猜一百铜钱")) << Transcripts();
  ASSERT_NE(Heard().find("听雨楼对铁剑门"), std::string::npos) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("听雨楼，已有三人竞猜")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[FactionFightModule.Bet] connection 1: on faction 2001: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 竞猜成功")) << Transcripts();

  // The bet taken, the prepare stage runs (its start told over the bet's answer): its seconds
  // are in the station's menu.
  ASSERT_TRUE(GameLog("[FactionFightModule.Tick] connection 1: the prepare stage, 40 s"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 帮会联赛甲级十六强赛开始")) << Transcripts();
  // The bet list is gone with its stage: the division's menu comes back at its bet entry.
  ASSERT_TRUE(Hear("[speech] 竞猜")) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "帮会战准备时间,", 8)) << Transcripts();
  EXPECT_NE(Heard().find("秒"), std::string::npos) << Transcripts();

  // The prepare's end: its experience, the team taken to the battle map, the battle panel.
  ASSERT_TRUE(GameLog("[FactionFightModule.Battle] connection 1: the battle stage"))
      << Transcripts();
  ASSERT_TRUE(Hear("备战结束，共备战四十秒")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 我方队伍")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("我方共有二支队伍，我的队伍")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("队长秦岳")) << Transcripts();
  ASSERT_NE(Heard().find("正在与唐风的队伍战斗"), std::string::npos) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("秦岳的队伍剩余血量")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Back, "[speech] 我方队伍", 2)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 对方队伍", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("对方共有二支队伍，队长唐风")) << Transcripts();
  ASSERT_NE(Heard().find("可以攻击"), std::string::npos) << Transcripts();

  // The free team challenged: the battle won ends the fight won.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[FactionFightModule.Challenge] connection 1: team 9003: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：山贼")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[FactionFightModule.Finish] connection 1: won, reason 1")) << Transcripts();
  ASSERT_TRUE(Hear("对方队伍的行动点已用完")) << Transcripts();
  ASSERT_TRUE(Hear("恭喜，本帮在甲级十六强赛中战胜了铁剑门")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace faction_fight_scenario_test
