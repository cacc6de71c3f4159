// The team panel's recruit menu and lists on the fake speech engine and gesture injector: the
// applicant list in pages of 10 with its approval, its refusals and every answer code, the
// friend and mate lists built from the hub without the team's members, opened by the states'
// answer, their labels, tips and order, the invitation with its repeat guard, the refusals by
// state, and the mates whose record is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/social/team/TeamRecruitTestEnv.h"

namespace team_panel_recruit_test {

namespace {

using namespace teamrecruittest;

std::vector<msg::TeamMemberInfo> Applicants(int n, int level = 40) {
  std::vector<msg::TeamMemberInfo> out;
  for (int i = 0; i < n; ++i) out.push_back(Role(501 + i, level));
  return out;
}

std::vector<std::int64_t> Ids(std::int64_t from, int n) {
  std::vector<std::int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(from + i);
  return out;
}

// The member sentence of an applicant made by Role().
std::string Sentence(std::int64_t roleId, int level = 40) {
  return "r" + std::to_string(roleId) + ",s1," + Id(2433, N(level)) + "," + Id(2434, N(1000)) + ",";
}

class TeamPanelRecruitTest : public TeamRecruitTest {
 protected:
  void OpenApplicants(int n, int level = 40) {
    LeadTeam(1, Applicants(n, level));
    OpenRecruit();
    Steps(1);
    Heard();
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::Applicant);
  }
  // The friend list with these friends and their states (the status answer arrives).
  void OpenFriends(std::vector<hub::ISocial::Friend> list,
                   std::map<std::int64_t, std::int32_t> states) {
    (*friends)->friends = std::move(list);
    OpenRecruit();
    Steps(2);
    Heard();
    DoubleTap();
    ASSERT_TRUE(Sent<msg::CGetRoleIdSetStatus>());
    Status(std::move(states));
    ASSERT_EQ(StageNow(), Stage::InviteFriend);
  }
  // The faction with these mates (records for all but `withoutRecord`), the member list
  // arrived, and the mate list opened by the states' answer.
  void OpenMates(const std::vector<std::int64_t>& mates,
                 std::map<std::int64_t, std::int32_t> states, std::int64_t withoutRecord = 0) {
    (*faction)->factionId = 9;
    (*faction)->members = mates;
    for (std::int64_t id : mates)
      if (id != withoutRecord) (*faction)->records[id] = {id, "m" + std::to_string(id), 20};
    OpenRecruit();
    FactionEvents::OnGetFactionMember.Raise();
    Steps(3);
    Heard();
    DoubleTap();
    ASSERT_TRUE(Sent<msg::CGetRoleIdSetStatus>());
    Status(std::move(states));
    ASSERT_EQ(StageNow(), Stage::InviteMate);
  }
};

// --- The recruit menu ------------------------------------------------------------------------

TEST_F(TeamPanelRecruitTest, RecruitMenuEntriesAndTheirRefusals) {
  LeadTeam(1);
  Show();
  Heard();
  Steps(1);
  Heard();
  DoubleTap();
  ASSERT_EQ(StageNow(), Stage::Recruit);
  // Entered from a selection: the entry without the menu's heading.
  EXPECT_EQ(Heard(), Lines{S(Id(2405))});
  Steps(1);
  EXPECT_EQ(Heard(), Lines{S(Id(2407))});
  DoubleTap();  // no applicant
  EXPECT_EQ(Heard(), Lines{S(Id(2430))});
  Steps(1);
  Heard();
  DoubleTap();  // no friend
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2432))});
  Steps(1);
  Heard();
  DoubleTap();  // no faction
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2480))});
  EXPECT_EQ(StageNow(), Stage::Recruit);
  Swipe(D::Up);
  EXPECT_EQ(StageNow(), Stage::MenuLeaderNotFull);
}

// --- Applicants --------------------------------------------------------------------------------

TEST_F(TeamPanelRecruitTest, ElevenApplicantsMakeTwoPages) {
  OpenApplicants(11);
  EXPECT_EQ(Panel()->ListedRoles(), Ids(501, 11));
  EXPECT_EQ(Heard(), Lines{S(Id(2431) + Sentence(501))});

  TwoFingers(D::Right);  // back from page 0
  EXPECT_EQ(Heard(), Lines{S(Id(60))});
  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->ListPage(), 1);
  EXPECT_EQ(Heard(), Lines{S(Id(2431) + Sentence(511))});
  TwoFingers(D::Left);  // beyond the last page
  EXPECT_EQ(Heard(), Lines{S(Id(61))});
  EXPECT_EQ(Panel()->ListPage(), 1);

  // The approval on page 2 concerns the eleventh applicant.
  DoubleTap();
  auto sent = Sent<msg::CApproveApplicationToTeam>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->applicantRoleId, 511);
  EXPECT_EQ(TeamMgr::Instance().GetTeamInfo()->setApplicant.size(), 10u);

  // After the answer's notice the list is rebuilt from the applicants left, from page 0.
  Approved(511, 0);
  EXPECT_EQ(Heard(), Lines{S(Id(3662))});
  EXPECT_EQ(StageNow(), Stage::Applicant);
  EXPECT_EQ(Panel()->ListedRoles(), Ids(501, 10));
  EXPECT_EQ(Panel()->ListPage(), 0);
}

TEST_F(TeamPanelRecruitTest, TheLastApprovalReturnsToTheTopMenu) {
  OpenApplicants(1);
  Heard();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CApproveApplicationToTeam>());
  Approved(501, 0);
  EXPECT_EQ(Heard(), Lines{S(Id(3662))});
  EXPECT_EQ(Heard(), Lines{S(Id(2430))});
  EXPECT_EQ(StageNow(), Stage::MenuLeaderNotFull);
}

TEST_F(TeamPanelRecruitTest, AJoinWithNoApplicantLeftLeavesTheStaleList) {
  OpenApplicants(1);
  Heard();
  msg::SRemoveTeamApplicant gone;
  gone.roleId = 501;
  gone.handle();
  msg::SJoinTeamForOld join;
  join.roleId = 301;
  join.teamMemberInfo = Role(301);
  join.handle();
  EXPECT_EQ(Heard(), Lines{S(Id(2443) + "r301" + Id(2442))});
  EXPECT_EQ(Heard(), Lines{S(Id(2430))});
  EXPECT_EQ(StageNow(), Stage::MenuLeaderNotFull);
  EXPECT_EQ(Panel()->ListedRoles(), std::vector<std::int64_t>{});
}

TEST_F(TeamPanelRecruitTest, ApprovalByMapAndFaction) {
  struct Case {
    const char* name;
    int map;        // the player's map
    int factionId;  // the applicant's faction (the player's is 9)
    int level;      // the applicant's level
    int said;       // 0: approved
  };
  const Case cases[] = {
      {"foreign applicant on the banquet map", kBanquetMap, 3, 40, 3614},
      {"own faction on the banquet map", kBanquetMap, 9, 40, 0},
      {"below the map's access level", kHighMap, 0, 44, 3627},
      {"at the map's access level", kHighMap, 0, 45, 0},
  };
  (*faction)->factionId = 9;
  for (const Case& c : cases) {
    (*role)->map = c.map;
    LeadTeam(1, {Role(501, c.level, c.factionId)});
    OpenRecruit();
    Steps(1);
    Heard();
    DoubleTap();
    ASSERT_EQ(StageNow(), Stage::Applicant) << c.name;
    Heard();
    DoubleTap();
    if (c.said != 0) {
      EXPECT_TRUE(NothingSent()) << c.name;
      EXPECT_EQ(Heard(), Lines{S(Id(c.said))}) << c.name;
    } else {
      EXPECT_TRUE(Sent<msg::CApproveApplicationToTeam>()) << c.name;
    }
  }
}

TEST_F(TeamPanelRecruitTest, AFullTeamApprovesNobody) {
  OpenApplicants(2);
  Heard();
  LeadTeam(kMaxMember - 1, Applicants(2));
  Heard();
  ASSERT_EQ(StageNow(), Stage::Applicant);
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2482))});
  EXPECT_EQ(TeamMgr::Instance().GetTeamInfo()->setApplicant.size(), 2u);
}

TEST_F(TeamPanelRecruitTest, EveryApprovalAnswerIsSpoken) {
  const std::pair<int, int> cases[] = {
      {0, 3662}, {1, 2471}, {2, 2472},  {3, 2473},  {4, 2474},  {5, 2477},  {6, 2479},  {7, 2481},
      {8, 2499}, {9, 3623}, {10, 3624}, {11, 3672}, {12, 3693}, {13, 3699}, {14, 3704}, {-1, 3704}};
  OpenApplicants(2);
  Heard();
  for (auto [result, text] : cases) {
    Approved(501, result);
    EXPECT_EQ(Heard(), Lines{S(Id(text))}) << result;
    // Whatever the answer, the list of the applicants held comes back.
    EXPECT_EQ(StageNow(), Stage::Applicant) << result;
    Heard();
  }
}

TEST_F(TeamPanelRecruitTest, ANewApplicantIsAnnounced) {
  LeadTeam(1);
  OpenRecruit();
  msg::SAddApplicantToTeam m;
  m.teamMemberInfo = Role(777);
  m.handle();
  EXPECT_EQ(Heard(), Lines{S(Id(2446) + "r777" + Id(2487))});
  Steps(1);
  Heard();
  DoubleTap();
  EXPECT_EQ(Panel()->ListedRoles(), std::vector<std::int64_t>{777});
}

// --- Friends -------------------------------------------------------------------------------------

TEST_F(TeamPanelRecruitTest, FriendsInTheTeamAreNotOffered) {
  LeadTeam(1);  // member 201
  (*friends)->friends = {Friend(201), Friend(301), Friend(302)};
  OpenRecruit();
  Steps(2);
  Heard();
  DoubleTap();
  auto sent = Sent<msg::CGetRoleIdSetStatus>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->setRoleId, (std::set<std::int64_t>{301, 302}));
  // The list opens only with the answer.
  EXPECT_EQ(StageNow(), Stage::Recruit);
  Status({{301, 0}, {302, 6}});
  EXPECT_EQ(StageNow(), Stage::InviteFriend);
  EXPECT_EQ(Panel()->ListedRoles(), (std::vector<std::int64_t>{301, 302}));
  EXPECT_EQ(Heard(),
            Lines{S(Id(3603) + "f301," + Id(2433, N(30)) + "," + Id(3664) + "," + Id(2441))});
  Steps(1);
  EXPECT_EQ(Heard(), Lines{S("f302," + Id(2433, N(30)) + "," + Id(3665))});
}

TEST_F(TeamPanelRecruitTest, AStatusAnswerAfterTheListWasEmptiedOpensNothing) {
  LeadTeam(1);
  (*friends)->friends = {Friend(301)};
  OpenRecruit();
  Steps(2);
  Heard();
  DoubleTap();
  ASSERT_TRUE(Sent<msg::CGetRoleIdSetStatus>());
  // Shown again before the answer: the friend list of the show is empty.
  Show();
  Heard();
  Status({{301, 0}});
  EXPECT_EQ(Heard(), Lines{S(Id(2432))});
  EXPECT_EQ(StageNow(), Stage::MenuLeaderNotFull);
}

TEST_F(TeamPanelRecruitTest, ADoubleTapAnswersByTheFriendsState) {
  struct Case {
    int state;
    int said;  // 0: nothing
  };
  const Case cases[] = {{6, 3659}, {2, 3682},  {1, 3683},  {7, 3684}, {5, 3685},
                        {4, 3686}, {13, 3692}, {14, 3698}, {99, 0}};
  LeadTeam(1);
  for (const Case& c : cases) {
    OpenFriends({Friend(301)}, {{301, c.state}});
    Heard();
    DoubleTap();
    EXPECT_TRUE(NothingSent()) << c.state;
    EXPECT_EQ(Said(), c.said ? Lines{S(Id(c.said))} : Lines{}) << c.state;
    FinishSpeech();
    Swipe(D::Up);
    Heard();
  }
}

TEST_F(TeamPanelRecruitTest, AnInvitationIsNotRepeatedWithinTheInviteTime) {
  LeadTeam(1);
  OpenFriends({Friend(301)}, {{301, 0}});
  Heard();
  DoubleTap();
  auto sent = Sent<msg::CInviteToTeam>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->inviteRoleId, 301);

  Clock().AdvanceReal(kInviteTime - 1);
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(3651))});

  Clock().AdvanceReal(2);
  DoubleTap();
  EXPECT_TRUE(Sent<msg::CInviteToTeam>());
}

TEST_F(TeamPanelRecruitTest, AFullTeamInvitesNobodyButTheTimeCounts) {
  LeadTeam(1);
  OpenFriends({Friend(301)}, {{301, 0}});
  Heard();
  LeadTeam(kMaxMember - 1);
  Heard();
  ASSERT_EQ(StageNow(), Stage::InviteFriend);
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(3663))});
  DoubleTap();
  EXPECT_EQ(Heard(), Lines{S(Id(3651))});
}

TEST_F(TeamPanelRecruitTest, AForeignFriendCannotBeInvitedOnTheBanquetMap) {
  (*faction)->factionId = 9;
  (*role)->map = kBanquetMap;
  LeadTeam(1);
  OpenFriends({Friend(301, 30, 4), Friend(302, 30, 9)}, {{301, 0}, {302, 0}});
  Heard();
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(3626))});
  Steps(1);
  Heard();
  DoubleTap();
  EXPECT_TRUE(Sent<msg::CInviteToTeam>());
}

TEST_F(TeamPanelRecruitTest, FriendsInPagesOfTen) {
  LeadTeam(1);
  std::vector<hub::ISocial::Friend> list;
  std::map<std::int64_t, std::int32_t> states;
  for (int i = 0; i < 12; ++i) {
    list.push_back(Friend(301 + i, 60 - i));
    states[301 + i] = 0;
  }
  OpenFriends(list, states);
  // The heading names the pages only of a list of more than one.
  const Lines first = Heard();
  ASSERT_EQ(first.size(), 1u);
  const std::string withPages = S(Id(3603) + "<62:");
  EXPECT_TRUE(first[0].starts_with(withPages)) << first[0];
  TwoFingers(D::Left);
  EXPECT_EQ(Panel()->ListPage(), 1);
  Heard();

  OpenFriends({Friend(301)}, {{301, 0}});
  EXPECT_EQ(Heard(),
            Lines{S(Id(3603) + "f301," + Id(2433, N(30)) + "," + Id(3664) + "," + Id(2441))});
}

// --- Faction mates ---------------------------------------------------------------------------

TEST_F(TeamPanelRecruitTest, MatesAreOrderedByStateThenRoleId) {
  LeadTeam(1);
  // One mate per state, in a shuffled order, and two of one state.
  OpenMates({609, 606, 602, 601, 613, 607, 605, 604, 600, 603}, {{600, 6},
                                                                 {601, 4},
                                                                 {602, 5},
                                                                 {603, 7},
                                                                 {604, 1},
                                                                 {605, 2},
                                                                 {606, 0},
                                                                 {607, 13},
                                                                 {609, 0},
                                                                 {613, 14}});
  EXPECT_EQ(Panel()->ListedRoles(),
            (std::vector<std::int64_t>{606, 609, 605, 604, 603, 602, 601, 600, 607, 613}));
  EXPECT_EQ(Heard(),
            Lines{S(Id(3604) + "m606," + Id(2433, N(20)) + "," + Id(3664) + "," + Id(2441))});
}

TEST_F(TeamPanelRecruitTest, MateComparerIsAStrictWeakOrder) {
  TeamMgr::Instance().mDicRoleId2RoleState = {{1, 0}, {2, 2}, {3, 1}, {4, 7},
                                              {5, 5}, {6, 4}, {7, 6}, {8, 13}};
  using C = P::MateListComparer;
  const std::int64_t ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 9 has no state
  for (std::int64_t x : ids) {
    EXPECT_EQ(C::Compare(x, x), 0) << x;
    for (std::int64_t y : ids) {
      EXPECT_EQ(C::Compare(x, y), -C::Compare(y, x)) << x << " " << y;
      EXPECT_FALSE(C{}(x, y) && C{}(y, x)) << x << " " << y;
    }
  }
  EXPECT_EQ(C::Compare(1, 2), -2);
  EXPECT_EQ(C::Compare(6, 5), 2);
  EXPECT_LT(C::Compare(7, 8), 0);  // two of the rest: by role id
  EXPECT_LT(C::Compare(8, 9), 0);
}

TEST_F(TeamPanelRecruitTest, MatesWithoutTheMemberListOrWithNoneLeft) {
  LeadTeam(1);
  (*faction)->factionId = 9;
  (*faction)->members = {201};  // only the team's own member
  OpenRecruit();
  Steps(3);
  Heard();
  // Before the faction's member list has arrived nothing happens.
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Said(), Lines{});
  FactionEvents::OnGetFactionMember.Raise();
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(2439))});
}

TEST_F(TeamPanelRecruitTest, AMateDoubleTapAnswersByState) {
  const std::pair<int, int> cases[] = {{6, 3660}, {2, 3687}, {1, 3688},  {7, 3689},
                                       {5, 3690}, {4, 3691}, {13, 3692}, {14, 3698}};
  LeadTeam(1);
  for (auto [state, said] : cases) {
    OpenMates({601}, {{601, state}});
    Heard();
    DoubleTap();
    EXPECT_TRUE(NothingSent()) << state;
    EXPECT_EQ(Heard(), Lines{S(Id(said))}) << state;
  }
  OpenMates({601}, {{601, 0}});
  Heard();
  DoubleTap();
  EXPECT_TRUE(Sent<msg::CInviteToTeam>());
}

TEST_F(TeamPanelRecruitTest, AMateWithoutARecordIsAskedAgainAtMostOnceASecond) {
  LeadTeam(1);
  OpenMates({601, 602}, {{601, 0}, {602, 0}}, 601);
  // The tip found no record: nothing is spoken, the states are asked again.
  EXPECT_EQ(Said(), Lines{});
  auto again = Sent<msg::CGetRoleIdSetStatus>();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->setRoleId, (std::set<std::int64_t>{601, 602}));
  // Tips landing on that mate again within the second ask nothing more.
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S("m602," + Id(2433, N(20)) + "," + Id(3664) + "," + Id(2441))});
  Swipe(D::Left);
  EXPECT_TRUE(NothingSent());
  Clock().AdvanceReal(1.5);
  Swipe(D::Right);
  Swipe(D::Left);
  EXPECT_TRUE(Sent<msg::CGetRoleIdSetStatus>());
}

TEST_F(TeamPanelRecruitTest, AMateGoneAtTheDoubleTap) {
  LeadTeam(1);
  OpenMates({601}, {{601, 0}});
  Heard();
  // The mate left the faction: the double tap says so, then the recruit menu returns.
  (*faction)->records.clear();
  (*faction)->members.clear();
  DoubleTap();
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(Heard(), Lines{S(Id(7105))});
  EXPECT_EQ(Heard(), Lines{S(Id(2439))});
  EXPECT_EQ(StageNow(), Stage::Recruit);
}

}  // namespace

}  // namespace team_panel_recruit_test
