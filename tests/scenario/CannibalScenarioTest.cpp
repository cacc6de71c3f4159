// The cannibal contest by ear, against the local game server's cannibal module: today's contest
// is held for the returning player (its preparation shortened to a minute and a second).
// He makes a team of his own, joins the contest from the calendar and hears the preparation's
// time at once and at its last minute; at its end the server takes the team to the contest map,
// where he picks up the box he stands at, challenges the sample team from the instance menu's
// team list, wins the fight and hears the items won and the contest's result.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace cannibal_scenario_test {

namespace {

using namespace scenario;

class CannibalScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    // The level at which the team's function opens.
    setup.role.level = 34;
    setup.role.sections = R"(, "cannibal": {"open": true, "prepareSeconds": 61})";
    return setup;
  }
};

TEST_F(CannibalScenarioTest, ATeamEntersHearsItsCountdownTakesABoxFightsAndHearsTheResult) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  ASSERT_TRUE(GameLog("[TeamModule.CreateTeam] connection 1: role 10001 leads team 1"))
      << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(JoinFromCalendar("食人谷", 12)) << Transcripts();
  ASSERT_TRUE(GameLog("[CannibalModule.EnterPrepare] connection 1: result 0")) << Transcripts();
  // The preparation's time is spoken at the entry and at its last minute.
  ASSERT_TRUE(Hear("[speech] 距离准备结束还有一分钟一秒")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 距离准备结束还有一分钟")) << Transcripts();

  // Its end takes the team to the contest map, onto the first box.
  // A minute of the server's clock, on a loaded machine as well.
  ASSERT_TRUE(GameLog("[CannibalModule.Open] connection 1: the contest opens for team 1",
                      std::chrono::seconds(180)))
      << Transcripts();
  ASSERT_TRUE(Hear("谷口的宝箱")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "拾取宝箱成功")) << Transcripts();
  EXPECT_NE(Heard().find("拾取宝箱成功，获得,二个人参果。"), std::string::npos) << Transcripts();
  ASSERT_TRUE(GameLog("[CannibalModule.PickUp] connection 1: team 1 takes box 3901"))
      << Transcripts();

  // The instance menu's team list: the sample team leads on its score; it is challenged.
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 队伍列表", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("队长钱豹，三人，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[CannibalModule.Fight] connection 1: team 96002: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择招式：劈砍")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请选择目标：山贼")) << Transcripts();
  Keys(key::Enter);
  // The battle's result names the fight's outcome and the items won.
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  EXPECT_NE(Heard().find("你的队伍战胜了钱豹的队伍，获得一株灵芝"), std::string::npos)
      << Transcripts();

  // The fight decided the sample world's contest: the result follows.
  ASSERT_TRUE(GameLog("[CannibalModule.Close] connection 1: place 1, score 50")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你的队伍获得第一名，人参果二个，灵芝一个，总积分五十")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace cannibal_scenario_test
