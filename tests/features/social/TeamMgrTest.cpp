// The team manager's state, queries and requests: the team state by team id and leader (a held
// record of team id 0 is no team), the member maps after a snapshot with a repeated member,
// every request's checks in order with what is sent or logged (the dismissal's team id 0, a
// full team refusing invitations, approvals and recruiting, the take-over's leader check), the
// throttled status retry, the bounded walk to a map's root, the invitable-state order as a
// strict weak order with missing states, the role's state cleared at logout, the voice chat
// panel by team and map, and the hub's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TeamTestEnv.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "support/MessageBytes.h"

namespace team_mgr_test {

namespace {

using namespace teamtest;
using State = social::TeamMgr::TeamState;

// What the connection kept (class name and body), or "" when nothing was sent; forgotten.
std::string Sent() {
  auto msg = OnlineMgr::Ins().LastSendMsg();
  std::string out;
  if (msg) {
    out = msg->className();
    for (std::uint8_t b : testsupport::Body(*msg)) out += " " + std::to_string(b);
  }
  OnlineMgr::Reset();
  return out;
}

cfg::MapCfg MapRow(int id, int pre, const std::string& name) {
  cfg::MapCfg r;
  r.id = id;
  r.preMapCfgId = pre;
  r.name = name;
  return r;
}

}  // namespace

class TeamMgrTest : public TeamTest {};

TEST_F(TeamMgrTest, TheStateFollowsTheTeamIdAndTheLeader) {
  struct Case {
    const char* what;
    std::function<void()> hold;
    State state;
    int members;
    bool skipTask;
  };
  const std::vector<Case> cases = {
      {"no team", [] {}, TeamMgr::NotInTeam, 0, false},
      {"led by the player", [this] { Hold(LedTeam(2)); }, TeamMgr::TeamLeader, 2, false},
      {"led by another", [this] { Hold(JoinedTeam(3)); }, TeamMgr::TeamMember, 3, true},
      // A created team whose id is 0 is held, yet is no team.
      {"team id 0 held",
       [] {
         Deliver<SCreateTeam>([](SCreateTeam& m) {
           m.teamInfo = Team(0, {Member(kMe, "me")});
           m.result = SCreateTeam::Success;
         });
       },
       TeamMgr::NotInTeam, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    c.hold();
    EXPECT_EQ(Mgr().GetTeamState(), c.state);
    EXPECT_EQ(Mgr().GetTeamMemberNum(), c.members);
    EXPECT_EQ(Mgr().NeedSkipTask(), c.skipTask);
    EXPECT_EQ(hub::Team().GetTeamState(), static_cast<int>(c.state));
  }
}

TEST_F(TeamMgrTest, TheMemberMapsDescribeTheListAndKeepTheLaterOfARepeatedMember) {
  TeamInfo t = Team(7, {Member(2001, "lead"), Member(kMe, "me"), Member(2001, "again")});
  Hold(t);
  ASSERT_NE(Mgr().GetTeamMemberInfo(2001), nullptr);
  EXPECT_EQ(Mgr().GetTeamMemberInfo(2001)->name, "again");
  EXPECT_EQ(Mgr().GetTeamMemberIndex(2001), 2);
  EXPECT_EQ(Mgr().GetTeamMemberIndex(kMe), 1);
  EXPECT_EQ(Mgr().GetTeamMemberIndex(3), -1);
  EXPECT_EQ(Mgr().GetTeamMemberInfo(3), nullptr);
  EXPECT_EQ(Mgr().DicTeamMemberInfo().size(), 2u);
  EXPECT_EQ(Errors().size(), 0u);
  // The record handed out is the held one, not a copy of the message's.
  EXPECT_EQ(Mgr().GetTeamMemberInfo(kMe), &Mgr().mTeamInfo->listMember[1]);
}

TEST_F(TeamMgrTest, EachRequestChecksInOrderAndSendsOrLogs) {
  struct Case {
    const char* what;
    std::function<void()> hold;
    std::function<bool()> request;
    std::string sent;   // class and body bytes, "" for nothing
    std::string error;  // the line logged, "" for none
  };
  auto none = [] {};
  auto led = [this] { Hold(LedTeam(2)); };
  auto ledFull = [this] { Hold(LedTeam(kMaxMember)); };
  auto joined = [this] { Hold(JoinedTeam(2)); };
  auto joinedLeaderOff = [this] { Hold(JoinedTeam(2, 7, false)); };
  auto& m = Mgr();
  const std::string id5 = " 5 0 0 0 0 0 0 0";
  const std::vector<Case> cases = {
      {"create", none, [&] { return m.CreateTeam(); }, "team::msg::CCreateTeam", ""},
      {"create in a team", led, [&] { return m.CreateTeam(); }, "",
       "[TeamMgr.CreateTeam]Already in a team."},
      {"apply", none, [&] { return m.ApplyTeam(5); }, "team::msg::CApplyTeam" + id5, ""},
      {"apply in a team", joined, [&] { return m.ApplyTeam(5); }, "",
       "[TeamMgr.ApplyTeam]Already in a team."},
      {"apply to a role", none, [&] { return m.ApplyTeamFromRole(5); },
       "team::msg::CApplyTeamFromRole" + id5, ""},
      {"apply to a role in a team", led, [&] { return m.ApplyTeamFromRole(5); }, "",
       "[TeamMgr.ApplyTeamFromRole]Already in a team."},
      {"accept", none, [&] { return m.AcceptInvitationToTeam(5); },
       "team::msg::CAcceptInvitationToTeam" + id5, ""},
      {"accept in a team", joined, [&] { return m.AcceptInvitationToTeam(5); }, "",
       "[TeamMgr.AcceptInvitationToTeam]Already in a team."},
      {"leave", joined, [&] { return m.LeaveTeam(); }, "team::msg::CLeaveTeam", ""},
      {"leave without a team", none, [&] { return m.LeaveTeam(); }, "",
       "[TeamMgr.LeaveTeam]Not in a team."},
      // The team's id 7 is not what travels: the field is never filled.
      {"dismiss", led, [&] { return m.DismissTeam(); }, "team::msg::CDismissTeam 0 0 0 0 0 0 0 0",
       ""},
      {"dismiss without a team", none, [&] { return m.DismissTeam(); }, "",
       "[TeamMgr.DismissTeam]Not in a team."},
      {"dismiss as a member", joined, [&] { return m.DismissTeam(); }, "",
       "[TeamMgr.DismissTeam]Only leader can dismiss team."},
      {"invite without a team", none, [&] { return m.InviteToTeam(5); },
       "team::msg::CInviteToTeam" + id5, ""},
      {"invite", led, [&] { return m.InviteToTeam(5); }, "team::msg::CInviteToTeam" + id5, ""},
      {"invite into a full team", ledFull, [&] { return m.InviteToTeam(5); }, "",
       "[TeamMgr.InviteToTeam]team is already full."},
      {"approve", led, [&] { return m.ApproveApplicationToTeam(5); },
       "team::msg::CApproveApplicationToTeam" + id5, ""},
      {"approve without a team", none, [&] { return m.ApproveApplicationToTeam(5); }, "", ""},
      {"approve into a full team", ledFull, [&] { return m.ApproveApplicationToTeam(5); }, "",
       "TeamMgr.ApproveApplicationToTeam:TeamInfo.count is full"},
      {"match into a team", none, [&] { return m.AutoMatchTeam(25, false); },
       "team::msg::CAutoMatchTeam 25 0 0 0 0", ""},
      {"match into a team while in one", joined, [&] { return m.AutoMatchTeam(25, false); }, "",
       "[TeamMgr.AutoMatchTeam]Already in a team."},
      {"recruit", led, [&] { return m.AutoMatchTeam(9, true); },
       "team::msg::CAutoMatchTeam 9 0 0 0 1", ""},
      {"recruit without a team", none, [&] { return m.AutoMatchTeam(9, true); }, "",
       "[TeamMgr.AutoMatchTeam]Not in a team."},
      {"recruit as a member", joined, [&] { return m.AutoMatchTeam(9, true); }, "",
       "[TeamMgr.AutoMatchTeam]Not a leader."},
      {"recruit into a full team", ledFull, [&] { return m.AutoMatchTeam(9, true); }, "",
       "[TeamMgr.AutoMatchTeam]Team is already full."},
      {"cancel matching", none, [&] { return m.CancelAutoMatchTeam(); },
       "team::msg::CCancelAutoMatchTeam", ""},
      {"kick", led, [&] { return m.KickTeamMember(2001); },
       "team::msg::CKickTeamMember 209 7 0 0 0 0 0 0", ""},
      {"kick without a team", none, [&] { return m.KickTeamMember(2001); }, "",
       "[TeamMgr.KickTeamMember]Not in a team."},
      {"kick as a member", joined, [&] { return m.KickTeamMember(2001); }, "",
       "[TeamMgr.KickTeamMember]Only leader can kick team member."},
      {"appoint", led, [&] { return m.AppointTeamLeader(2001); },
       "team::msg::CAppointTeamLeader 209 7 0 0 0 0 0 0", ""},
      {"appoint as a member", joined, [&] { return m.AppointTeamLeader(2001); }, "",
       "[TeamMgr.AppointTeamLeader]Only team leader can appoint team leader"},
      {"appoint without a team", none, [&] { return m.AppointTeamLeader(2001); }, "",
       "[TeamMgr.AppointTeamLeader]Only team leader can appoint team leader"},
      {"take over from an offline leader", joinedLeaderOff, [&] { return m.TeamTakeOver(); },
       "team::msg::CTeamTakeOver", ""},
      {"take over from an online leader", joined, [&] { return m.TeamTakeOver(); }, "",
       "[TeamMgr.TeamTakeOver] team leader is online"},
      {"take over as the leader", led, [&] { return m.TeamTakeOver(); }, "",
       "[TeamMgr.TeamTakeOver] only team member can take over team, cur state is TeamLeader"},
      {"take over without a team", none, [&] { return m.TeamTakeOver(); }, "",
       "[TeamMgr.TeamTakeOver] only team member can take over team, cur state is NotInTeam"},
      {"post a clip", joined, [&] { return m.TeamChat("ab"); },
       "team::msg::CTeamChat 2 0 0 0 97 98", ""},
      {"post a clip without a team", none, [&] { return m.TeamChat("ab"); }, "",
       "[TeamMgr.TeamChat]Not in a team."},
      {"ask states", none, [&] { return m.SetInviteRoleIdList({5}); },
       "team::msg::CGetRoleIdSetStatus 1 0 0 0" + id5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    c.hold();
    Sent();
    Errors();
    const int before = Mgr().GetTeamMemberNum();
    const bool sent = c.request();
    EXPECT_EQ(sent, !c.sent.empty());
    EXPECT_EQ(Sent(), c.sent);
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(errors,
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    // Nothing of the manager's state changes before the answer.
    EXPECT_EQ(Mgr().GetTeamMemberNum(), before);
  }
}

TEST_F(TeamMgrTest, AStatusRetryIsSentAtMostOnceASecond) {
  engine::FakeClock& clock = Clock();
  struct Step {
    double at;
    bool sent;
  };
  // 100 sends; 100.5 and 100.99 are too soon; 101 sends again; 101.2 is too soon.
  const std::vector<Step> steps = {
      {100, true}, {100.5, false}, {100.99, false}, {101, true}, {101.2, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    clock.SetReal(s.at);
    EXPECT_EQ(Mgr().AskRoleIdSetStatusAgain({7}), s.sent);
    EXPECT_EQ(!Sent().empty(), s.sent);
  }
  // An asked list (not a retry) always goes.
  EXPECT_TRUE(Mgr().SetInviteRoleIdList({7}));
  EXPECT_FALSE(Sent().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TeamMgrTest, TheWalkToAMapsRootIsBounded) {
  std::vector<cfg::MapCfg> rows = {
      MapRow(1, 0, "town"),  MapRow(2, 1, "gate"),  MapRow(3, 2, "cave"), MapRow(6, 7, "loopA"),
      MapRow(7, 6, "loopB"), MapRow(8, 99, "lost"), MapRow(9, 9, "self"), MapRow(50, -1, "alone")};
  // A straight chain 100 -> 101 -> ... -> 200, longer than the walk allows.
  for (int id = 100; id < 200; ++id) rows.push_back(MapRow(id, id + 1, "long"));
  rows.push_back(MapRow(200, 0, "far"));
  cfg::MapCfg::Load(tools::TableWriter::Write(rows));
  struct Case {
    int map;
    const char* root;  // nullptr: no root
    bool logged;
  };
  const std::vector<Case> cases = {
      {3, "town", false},    {2, "town", false},  {1, nullptr, false}, {50, nullptr, false},
      {404, nullptr, false}, {6, nullptr, true},  {9, nullptr, true},  {8, nullptr, true},
      {100, nullptr, true},  {190, "far", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const cfg::MapCfg* root = TeamMgr::GetRootMap(c.map);
    EXPECT_EQ(root != nullptr ? root->name : std::string("none"),
              c.root != nullptr ? std::string(c.root) : std::string("none"));
    EXPECT_EQ(Errors().size(), c.logged ? 1u : 0u);
  }
}

TEST_F(TeamMgrTest, TheInvitableOrderIsAStrictWeakOrderWithMissingStatesLast) {
  // State per role; 90 and 91 were never asked.
  Mgr().mDicRoleId2RoleState = {{10, 6}, {11, 2}, {12, 0},  {13, 7}, {14, 1},
                                {15, 5}, {16, 4}, {17, 13}, {18, 0}, {19, 14}};
  std::vector<std::int64_t> ids = {91, 19, 10, 11, 12, 13, 14, 15, 16, 17, 18, 90};
  std::sort(ids.begin(), ids.end(),
            [](std::int64_t a, std::int64_t b) { return Mgr().CompareInviteState(a, b) < 0; });
  // Free, in an activity, in battle, in a task, in another team, in the player's team, then
  // the rest (offline, faction fight, cannibal, never asked) by ascending id.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{12, 18, 11, 14, 13, 15, 16, 10, 17, 19, 90, 91}));
  // The order is irreflexive, antisymmetric and transitive over every triple.
  for (std::int64_t a : ids) {
    EXPECT_EQ(Mgr().CompareInviteState(a, a), 0);
    for (std::int64_t b : ids) {
      const int ab = Mgr().CompareInviteState(a, b);
      EXPECT_EQ(ab<0, Mgr().CompareInviteState(b, a)> 0) << a << "," << b;
      for (std::int64_t c : ids)
        if (ab < 0 && Mgr().CompareInviteState(b, c) < 0) {
          EXPECT_LT(Mgr().CompareInviteState(a, c), 0) << a << "," << b << "," << c;
        }
    }
  }
  // Across classes the answer is -2 or +2, within one the sign of the ids.
  EXPECT_EQ(Mgr().CompareInviteState(12, 11), -2);
  EXPECT_EQ(Mgr().CompareInviteState(11, 12), 2);
  EXPECT_EQ(Mgr().CompareInviteState(12, 18), -1);
}

TEST_F(TeamMgrTest, ALogoutForgetsTheTeamTheMapsTheInvitationTimesAndTheStates) {
  Hold(JoinedTeam(3));
  ShowPanel("TeamChatPanel");
  Mgr().GetInviteTime2RoleId[2002] = 12.5;
  Mgr().mDicRoleId2RoleState = {{2002, 0}};
  Clock().SetReal(50);
  Mgr().AskRoleIdSetStatusAgain({2002});
  Sent();
  social::ClearTeamState();
  Frame();
  EXPECT_EQ(Mgr().mTeamInfo, nullptr);
  EXPECT_EQ(Mgr().GetTeamState(), TeamMgr::NotInTeam);
  EXPECT_EQ(Mgr().GetTeamMemberInfo(2001), nullptr);
  EXPECT_TRUE(Mgr().DicTeamMemberIndex().empty());
  EXPECT_TRUE(Mgr().GetInviteTime2RoleId.empty());
  EXPECT_TRUE(Mgr().mDicRoleId2RoleState.empty());
  EXPECT_FALSE(Shown("TeamChatPanel"));
  // The next role's first retry is not held back by the last one's.
  EXPECT_TRUE(Mgr().AskRoleIdSetStatusAgain({5}));
}

TEST_F(TeamMgrTest, TheVoiceChatShowsInATeamAwayFromTheBanquetAndTheWedding) {
  struct Case {
    const char* what;
    bool inTeam;
    int map;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a member on a normal map", true, kNormalMap, true},
      {"no team", false, kNormalMap, false},
      // The first banquet row in file order holds the banquet map, not the row of lowest id.
      {"on the banquet map", true, kBanquetMap, false},
      {"on the wedding map", true, kWeddingMap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    ShowPanel("TeamChatPanel");
    others->map = c.map;
    if (c.inTeam) {
      Hold(JoinedTeam(2));
    } else {
      Mgr().ShowTeamChatPanelIfCan();
      Frame(3);
    }
    EXPECT_EQ(Shown("TeamChatPanel"), c.shown);
  }
}

TEST_F(TeamMgrTest, ClosingAllPanelsHidesTheVoiceChatAndBringsItBackInATeam) {
  Hold(JoinedTeam(2));
  ASSERT_TRUE(Shown("TeamChatPanel"));
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  Frame(3);
  EXPECT_TRUE(Shown("TeamChatPanel"));
  auto seen = Take({"hidden(TeamChatPanel", "shown(TeamChatPanel"});
  EXPECT_EQ(seen, (Lines{"hidden(TeamChatPanel)", "shown(TeamChatPanel)"}));
  // A close that takes the always-shown panels too leaves it hidden.
  ProjectUtils::CloseAllPanel(nullptr, false, true);
  Frame(3);
  EXPECT_FALSE(Shown("TeamChatPanel"));
}

TEST_F(TeamMgrTest, TheHubAnswersFromTheHeldTeam) {
  hub::ITeam& team = hub::Team();
  EXPECT_EQ(team.GetTeamState(), hub::ITeam::NoTeam);
  EXPECT_TRUE(team.Members().empty());
  EXPECT_EQ(team.TeamId(), 0);
  // A list whose leader is not first still answers the leader first.
  TeamInfo t = Team(9, {Member(2002, "second"), Member(kMe, "me"), Member(2001, "lead")});
  t.leaderRoleId = 2001;
  t.listMember[2].level = 55;
  Hold(t);
  EXPECT_EQ(team.GetTeamState(), hub::ITeam::TeamMember);
  EXPECT_EQ(team.TeamId(), 9);
  EXPECT_EQ(team.LeaderRoleId(), 2001);
  EXPECT_EQ(team.GetTeamMemberNum(), 3);
  const auto members = team.Members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].roleId, 2001);
  EXPECT_EQ(members[0].level, 55);
  EXPECT_EQ(members[0].namePinyin, "lead-py");
  EXPECT_EQ(members[1].roleId, 2002);
  EXPECT_EQ(members[2].roleId, kMe);
}

}  // namespace team_mgr_test
