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

namespace {

using namespace scenario;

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
