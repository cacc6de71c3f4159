// The team panel's whole-team actions and notices on the fake speech engine: creating, leaving,
// dismissing and taking over with the answers of each result code, and the notices of a new
// leader and of joins while the panel shows.

#include "features/social/TeamPanelTestEnv.h"

namespace teampaneltest {
namespace team_panel_actions_test {

namespace {

using Stage = P::Stage;

TEST_F(TeamPanelTest, CreatingATeam) {
  Show();
  // Said() hands over the lines spoken since the last call, so calling it and ignoring the answer
  // clears the opening speech from the next comparison.
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::TakeSent<team::msg::CCreateTeam>());
  EXPECT_FALSE(Panel()->GridShown());
  // A map that forbids teams: said, and the menu outside a team shows again.
  Created(2);
  EXPECT_EQ(Said(), Lines{S("no team on this map")});
  Heard();
  // Looked at only after Heard(), which ends the notice: the menu comes back when the speech is
  // over.
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuNotInTeam);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_TRUE(Said().empty());
  // Success: the leader's top menu with its first entry.
  DoubleTap();
  // The answer brings the team along. The player is its only member and so its leader, with room
  // left for others.
  Created(0, Team({Mate(kMe, "Me")}));
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Said(), Lines{S("manage team,members")});
  // An answer the panel has no text for gives the menu back, said.
  Have(TeamInfo{});
  Show();
  DoubleTap();
  Said();
  Created(1);
  EXPECT_EQ(Said(), Lines{S("failed")});
  // Checked without Heard(), so after this answer the menu is already back while the notice is
  // still being spoken.
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(TeamPanelTest, LeaveAnswersByResult) {
  struct Case {
    int result;
    std::string said;
    bool closes;
  };
  // Results 4 and 5 close the panels just as a successful leave does. 1 and 2 have no text of
  // their own here and share the general failure line.
  const std::vector<Case> cases = {{0, "you left", true},
                                   {4, "faction fight", true},
                                   {5, "cannibal contest", true},
                                   {1, "failed", false},
                                   {2, "failed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The first member is the leader, so with Ann in front the player gets the member's menu. The
    // team is set again in each round because a success ends the membership.
    Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
    Show();
    Steps(1);
    ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_LEAVE);
    DoubleTap();
    // The panel waits in this stage until the answer arrives; the request alone does not take the
    // player out of the team.
    ASSERT_EQ(Panel()->CurStage(), Stage::LeaveIng);
    ASSERT_TRUE(testsupport::TakeSent<team::msg::CLeaveTeam>());
    Said();
    Left(kMe, c.result);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_EQ(Shown(), !c.closes);
    // All panels close without the spoken close.
    EXPECT_EQ(Said().empty(), c.closes);
    // When the panel stays, the member's menu returns and speaks, which is why the line above
    // expects words only in that case.
    if (!c.closes) {
      EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
    }
  }
}

TEST_F(TeamPanelTest, AnotherMemberLeavingIsNamed) {
  // Result 3 names the member with a different reason, and 2 says nothing at all.
  const std::vector<std::pair<int, Lines>> cases = {
      {0, {S("player Bo left")}}, {3, {S("player Bo was away too long")}}, {2, {}}};
  for (const auto& [result, said] : cases) {
    SCOPED_TRACE(result);
    Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann"), Mate(kBo, "Bo")}));
    Show();
    Said();
    Left(kBo, result);
    EXPECT_EQ(Said(), said);
    // Three members fill a team. Heard() has not been called, so the full-team menu is still the
    // stage even in the rounds where Bo has gone.
    EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderFull);
  }
}

TEST_F(TeamPanelTest, DismissAnswersByResult) {
  struct Case {
    int result;
    std::string said;
    bool closes;
  };
  // The numbers do not match those of leaving: a faction fight is 1 here but 4 there.
  const std::vector<Case> cases = {{0, "dismissed", true},
                                   {1, "faction fight", true},
                                   {2, "cannibal contest", true},
                                   {3, "failed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Have(Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}));
    Show();
    Steps(5);
    ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_DISMISS);
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), Stage::DismissIng);
    ASSERT_TRUE(testsupport::TakeSent<team::msg::CDismissTeam>());
    Said();
    Dismissed(c.result);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_EQ(Shown(), !c.closes);
    if (!c.closes) {
      // Two of three places are taken, hence the menu of a team that is not full.
      EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
    }
  }
}

TEST_F(TeamPanelTest, TakingOverFromAnOfflineLeader) {
  // The leader is online: said, nothing sent.
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  Show();
  Steps(2);
  ASSERT_EQ(Panel()->SelectedTopText(), P::TTS_TAKE_LEADER);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("the leader is here")});
  // The panel decides this from the online flag it holds, without asking the server.
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);

  struct Case {
    int result;
    std::string said;
    Stage after;
  };
  // Only 0 changes the player's role. 7 stands for a result without a text of its own.
  const std::vector<Case> cases = {{0, "took over", Stage::MenuLeaderNotFull},
                                   {1, "take over: not in team", Stage::MenuMember},
                                   {2, "already leader", Stage::MenuMember},
                                   {3, "leader came back", Stage::MenuMember},
                                   {7, "failed", Stage::MenuMember}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Ann must be offline here, otherwise the double tap would send nothing, as shown above.
    Have(Team({Mate(kAnn, "Ann", false), Mate(kMe, "Me")}));
    Show();
    Steps(2);
    DoubleTap();
    EXPECT_EQ(Panel()->CurStage(), Stage::TakeLeaderIng);
    EXPECT_FALSE(Panel()->GridShown());
    ASSERT_TRUE(testsupport::TakeSent<team::msg::CTeamTakeOver>());
    Said();
    // Each answer carries a team with the player in front, even the failures. Those must still end
    // in the member's menu, so the result decides and not the team alone.
    TookOver(c.result, Team({Mate(kMe, "Me"), Mate(kAnn, "Ann", false)}));
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_EQ(Panel()->CurStage(), c.after);
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_EQ(Said().size(), 1u);
  }
}

TEST_F(TeamPanelTest, TheNewLeaderHearsWhoHandedOverOrThatTheOldLeaderIsGone) {
  struct Case {
    const char* name;
    TeamInfo after;
    std::string said;
  };
  // The old leader's presence in the new team decides the words: Ann is still there in the first
  // case and missing in the second.
  const std::vector<Case> cases = {
      {"handed over", Team({Mate(kMe, "Me"), Mate(kAnn, "Ann")}), "player Ann made you the leader"},
      {"the old leader left", Team({Mate(kMe, "Me"), Mate(kBo, "Bo")}), "you lead now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me"), Mate(kBo, "Bo")}));
    Show();
    // Opening the member list first shows that the change takes the player out of it and back to
    // the top menu.
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), Stage::TeamInfo);
    Said();
    LeaderChanged(c.after);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    // Only the last line is compared, so other speech may come before the notice.
    EXPECT_EQ(said.back(), S(c.said));
    Heard();
    EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
    EXPECT_EQ(Panel()->SelectedTopText(), P::TTS_MENU_TEAM_INFO);
    EXPECT_FALSE(Panel()->CardShown());
    EXPECT_EQ(Said(), Lines{S("manage team,members")});
  }
}

TEST_F(TeamPanelTest, AMemberHearsTheLeaderChangeAndKeepsTheListItWasIn) {
  Have(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me"), Mate(kBo, "Bo")}));
  Show();
  Said();
  // The message brings the whole team, and the new leader is the one in front.
  LeaderChanged(Team({Mate(kBo, "Bo"), Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  EXPECT_EQ(Said(), Lines{S("player Ann made leader Bo")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
  EXPECT_TRUE(Said().empty());
  // In the member list the list is read again from its first member, the new leader.
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  Said();
  LeaderChanged(Team({Mate(kAnn, "Ann"), Mate(kBo, "Bo"), Mate(kMe, "Me")}));
  const Lines said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), S("player Bo made leader Ann"));
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::TeamInfo);
  EXPECT_EQ(Panel()->MembersAll().front(), kAnn);
  const Lines list = Said();
  ASSERT_EQ(list.size(), 1u);
  // rfind from position 0 compares only the start of the line, so the details after the name are
  // left open.
  EXPECT_EQ(list[0].rfind(S("member list,leader,Ann"), 0), 0u) << list[0];
}

TEST_F(TeamPanelTest, JoiningNotices) {
  // The player joins a team: the leader is named and the member's menu follows.
  Show();
  Said();
  JoinedAsNewcomer(Team({Mate(kAnn, "Ann"), Mate(kMe, "Me")}));
  EXPECT_EQ(Said(), Lines{S("you joined Ann's team")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuMember);
  // Joining also has to end the display of a running match.
  EXPECT_FALSE(Panel()->MatchingShown());
  EXPECT_EQ(Said(), Lines{S("members")});
  // Someone joins the player's team; the one that fills it adds that the team is full.
  Have(Team({Mate(kMe, "Me")}));
  Show();
  Said();
  JoinedOld(Mate(kAnn, "Ann"));
  EXPECT_EQ(Said(), Lines{S("player Ann joined the team")});
  Heard();
  EXPECT_EQ(Panel()->CurStage(), Stage::MenuLeaderNotFull);
  // The third member fills the team: one, then two with Ann, now three with Bo.
  JoinedOld(Mate(kBo, "Bo"));
  EXPECT_EQ(Said(), Lines{S("player Bo joined the team,team full")});
}

}  // namespace

}  // namespace team_panel_actions_test
}  // namespace teampaneltest
