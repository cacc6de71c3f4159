// The team by ear, against the local game server's sample roles (data/sample/team.json):
// - a returning player of level 34 (the founding ceremony, the sample's team activity, opens
//   there) opens the team panel from the main menu's activity category, creates a team, invites
//   a sample role by recruiting for the ceremony and hears it join, appoints it leader and hears
//   the change, leaves and hears the team gone;
// - a returning player for whom a sample role's invitation waits hears the invitation pop-up
//   once the map has loaded and accepts it by a double tap: the answer and the team joined are
//   heard, and the game server has the role in the inviter's team.

#include <string>

#include "Scenario.h"

namespace team_scenario_test {

namespace {

using namespace scenario;

class TeamScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 34;
    return setup;
  }
};

TEST_F(TeamScenarioTest, ATeamIsMadeTakesASampleRoleHandsOverTheLeadAndIsLeft) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(CreateTeam()) << Transcripts();
  ASSERT_TRUE(GameLog("[TeamModule.CreateTeam] connection 1: role 10001 leads team 1"))
      << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 招募队员", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 招募菜单，自动招募")) << Transcripts();
  Keys(key::Enter);
  // The ceremony comes first, then its first level. Their spoken names are not checked: the
  // activities' names and the sample's level texts are not the team's to give.
  ASSERT_TRUE(Hear("[speech] 请选择活动，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] ,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TeamModule.AutoMatchTeam] connection 1: role 90003 joins team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 正在自动招募队员，上滑结束招募", "[speech] 玩家秦岳加入了队伍"}))
      << Transcripts();
  // The recruiting ends by an up swipe; two more give the top menu back.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 已结束匹配")) << Transcripts();
  ASSERT_TRUE(GameLog("[TeamModule.CancelAutoMatchTeam] connection 1: role 10001 matches no more"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 请选择活动，")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 招募菜单，")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 队伍管理，")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 任命队长", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 秦岳,刀客,等级十五,战力四百一十,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TeamModule.AppointTeamLeader] connection 1: role 90003 leads team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你已任命秦岳为队长")) << Transcripts();
  // The member's top menu.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开队伍", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[TeamModule.LeaveTeam] connection 1: role 10001 leaves team 1; the team ends"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你已离开队伍")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

class TeamInvitationScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "team": {"invitedBy": [90002]})";
    return setup;
  }
};

TEST_F(TeamInvitationScenarioTest, AnInvitationPopsUpAndADoubleTapJoinsTheTeam) {
  ASSERT_TRUE(
      GameLog("[TeamModule.Invitations] connection 1: role 90002 invites role 10001 into "
              "team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 玩家柳烟邀请你组队，是否加入队伍？双击屏幕接受邀请，上滑拒绝。"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[TeamModule.AcceptInvitationToTeam] connection 1: role 10001 joins team 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 成功加入队伍", "[speech] 你已加入柳烟的队伍"})) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace team_scenario_test
