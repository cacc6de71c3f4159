// The local game server's team module on a world of the test's (a normal first map, a service
// map, teams of three) with three bots: one online, one online that applies to new teams, one
// offline. A created team takes applications that the leader approves; invitations are checked
// and an invited bot joins at once; the leader appoints, kicks, dismisses, and a team without a
// real role left ends; an invitation that waits in the stored role comes once the map has loaded
// and is accepted only by the invited; matching fills a team from the scope's free bots; the
// role states, the team chat and a login tell what the module holds; as the teams' keeper it forms
// a team of a role and a free bot. Refusals are the codes the client speaks, or logged and
// answered with nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/social/team/TeamMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTeamModule();
}  // namespace tools

namespace team_module_test {

namespace {

namespace fs = std::filesystem;
using namespace team::msg;
using moduletest::WriteFile;
using tools::GameConnection;
using V = std::vector<std::string>;

constexpr std::int64_t kPlayer = 10001;
constexpr std::int64_t kOther = 10002;  // a second real role
constexpr std::int64_t kBot = 90002;    // online
constexpr std::int64_t kApplier = 90003;
constexpr std::int64_t kAway = 90004;  // offline

std::string N(std::int64_t v) {
  return std::to_string(v);
}

// "team <id> <leader> [members] apply [applicants] invite [invited]"
std::string Team(const TeamInfo& t) {
  auto ids = [](const auto& list) {
    std::string out;
    for (const TeamMemberInfo& r : list) out += (out.empty() ? "" : " ") + N(r.roleId);
    return "[" + out + "]";
  };
  return "team " + N(t.teamId) + " " + N(t.leaderRoleId) + " " + ids(t.listMember) + " apply " +
         ids(t.setApplicant) + " invite " + ids(t.setInvite);
}

class TeamModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("team_module_test_");
    fs::create_directories(root / "data");
    world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 7, "combat": 150,
      "menPai": 2}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 2, "type": 13, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json", R"({"TEAM_MAX_MEMBER": 3})");
    WriteFile(world / "team.json", R"({"bots": [
      {"roleId": 90002, "name": "柳烟", "namePinyin": "liu3 yan1", "menpai": 2, "level": 12,
       "combat": 320, "online": true, "applies": false},
      {"roleId": 90003, "name": "秦岳", "online": true, "applies": true},
      {"roleId": 90004, "name": "远客", "online": false},
      {"roleId": 90002, "name": "twice"},
      {"roleId": 0, "name": "no id"}],
      "matches": {"0": [90003, 90002, 90004], "5": [90004], "6": [12345]}})");
  }
  void Install() { InstallModules(world, {&tools::MakeRoleModule, &tools::MakeTeamModule}); }
  // The second real role, on its own connection.
  void MakeOther() {
    otherRole = core->MakeRole("v", kOther, "乙");
    other.id = 2;
    other.roleId = kOther;
  }

  V Ask(const Net::Message& request, GameConnection* on = nullptr) {
    core->sent.clear();
    core->Receive(on == nullptr ? c : *on, request);
    return Sent();
  }
  // What was sent, one line a message with the fields that matter.
  V Sent() const {
    V out;
    for (const auto& m : core->sent) {
      const Net::Message* p = m.get();
      if (auto* x = dynamic_cast<const STeam*>(p))
        out.push_back("STeam " + Team(x->teamInfo));
      else if (auto* x = dynamic_cast<const SCreateTeam*>(p))
        out.push_back("SCreateTeam " + N(x->result) + " " + Team(x->teamInfo));
      else if (auto* x = dynamic_cast<const SAddApplicantToTeam*>(p))
        out.push_back("SAddApplicantToTeam " + N(x->teamMemberInfo.roleId));
      else if (auto* x = dynamic_cast<const SApplyTeam*>(p))
        out.push_back("SApplyTeam " + N(x->teamId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SApplyTeamFromRole*>(p))
        out.push_back("SApplyTeamFromRole " + N(x->fromRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SLeaveTeam*>(p))
        out.push_back("SLeaveTeam " + N(x->leaveRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SDismissTeam*>(p))
        out.push_back("SDismissTeam " + N(x->teamId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SInviteToTeam*>(p))
        out.push_back("SInviteToTeam " + N(x->inviteRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SBeInvitedToTeam*>(p))
        out.push_back("SBeInvitedToTeam " + Team(x->teamInfo) + " by " + N(x->inviterRoleId));
      else if (auto* x = dynamic_cast<const SAcceptInvitationToTeam*>(p))
        out.push_back("SAcceptInvitationToTeam " + N(x->teamId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SJoinTeamForNewcomer*>(p))
        out.push_back("SJoinTeamForNewcomer " + N(x->roleId) + " " + Team(x->teamInfo));
      else if (auto* x = dynamic_cast<const SJoinTeamForOld*>(p))
        out.push_back("SJoinTeamForOld " + N(x->roleId) + " " + x->teamMemberInfo.name);
      else if (auto* x = dynamic_cast<const STeamLeaderChanged*>(p))
        out.push_back("STeamLeaderChanged " + Team(x->teamInfo));
      else if (auto* x = dynamic_cast<const SApproveApplicationToTeam*>(p))
        out.push_back("SApproveApplicationToTeam " + N(x->applicantRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SAutoMatchTeam*>(p))
        out.push_back("SAutoMatchTeam " + N(x->scope) + (x->isLeader ? " leader " : " ") +
                      N(x->result));
      else if (auto* x = dynamic_cast<const SKickTeamMember*>(p))
        out.push_back("SKickTeamMember " + N(x->teamMemberRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const STeamChat*>(p))
        out.push_back("STeamChat " + N(x->roleId) + " " + x->chatUrl + " " + N(x->result));
      else if (auto* x = dynamic_cast<const SAppointTeamLeader*>(p))
        out.push_back("SAppointTeamLeader " + N(x->newLeaderRoleId) + " " + N(x->result));
      else if (auto* x = dynamic_cast<const STeamTakeOver*>(p))
        out.push_back("STeamTakeOver " + N(x->result) + " " + Team(x->teamInfo));
      else if (auto* x = dynamic_cast<const SGetRoleIdSetStatus*>(p)) {
        std::string line = "SGetRoleIdSetStatus";
        for (const auto& [id, state] : x->mapRoleId2State) line += " " + N(id) + ":" + N(state);
        out.push_back(line);
      } else {
        const std::string name = p->className();
        out.push_back(name.substr(name.rfind(':') + 1));
      }
    }
    return out;
  }
  bool Refused(const std::string& why) const { return core->Logged("refused: " + why); }

  V Create(GameConnection* on = nullptr) { return Ask(CCreateTeam{}, on); }
  V Invite(std::int64_t id, GameConnection* on = nullptr) {
    CInviteToTeam m;
    m.inviteRoleId = id;
    return Ask(m, on);
  }
  V Approve(std::int64_t id) {
    CApproveApplicationToTeam m;
    m.applicantRoleId = id;
    return Ask(m);
  }
  V Kick(std::int64_t id) {
    CKickTeamMember m;
    m.teamMemberRoleId = id;
    return Ask(m);
  }
  V Appoint(std::int64_t id) {
    CAppointTeamLeader m;
    m.newLeaderRoleId = id;
    return Ask(m);
  }
  V Accept(std::int64_t teamId, GameConnection* on = nullptr) {
    CAcceptInvitationToTeam m;
    m.teamId = teamId;
    return Ask(m, on);
  }
  V Match(std::int32_t scope, bool isLeader, GameConnection* on = nullptr) {
    CAutoMatchTeam m;
    m.scope = scope;
    m.isLeader = isLeader;
    return Ask(m, on);
  }
  V States(std::vector<std::int64_t> ids) {
    CGetRoleIdSetStatus m;
    for (std::int64_t id : ids) m.setRoleId.insert(id);
    return Ask(m);
  }
  // The team's part of a login (the role module's left out).
  V Login(GameConnection* on = nullptr, tools::GameRole* role = nullptr) {
    core->sent.clear();
    core->RoleLoggedIn(on == nullptr ? c : *on, role == nullptr ? *core->role : *role);
    V out;
    for (const std::string& line : Sent())
      if (line.starts_with("STeam ")) out.push_back(line);
    return out;
  }

  fs::path world;
  GameConnection other;
  tools::GameRole* otherRole = nullptr;
};

TEST_F(TeamModuleTest, BrokenBotsAndMatchesAreLeftOutAtLoad) {
  Install();
  for (const char* line :
       {"[TeamModule.Load] bot 90002 has no id of its own; left out",
        "[TeamModule.Load] bot 0 has no id of its own; left out",
        "[TeamModule.Load] match 6 names bot 12345 that is no bot or named twice; left out"})
    EXPECT_TRUE(core->Logged(line)) << line;
  // The first row of a bot stands.
  EXPECT_EQ(Invite(kBot),
            (V{"SInviteToTeam 90002 0", "STeam team 1 10001 [10001] apply [] invite []",
               "SJoinTeamForOld 90002 柳烟"}));
}

TEST_F(TeamModuleTest, ACreatedTeamTakesTheApplicationsItsLeaderApproves) {
  Install();
  EXPECT_EQ(Create(), (V{"SCreateTeam 0 team 1 10001 [10001] apply [] invite []",
                         "SAddApplicantToTeam 90003"}));
  EXPECT_TRUE(core->Logged("[TeamModule.CreateTeam] connection 1: role 10001 leads team 1"));
  EXPECT_EQ(Create(), (V{"SCreateTeam 1 team 0 0 [] apply [] invite []"}));
  // The applicant is in the team's record the leader hears at a login.
  EXPECT_EQ(Login(), (V{"STeam team 1 10001 [10001] apply [90003] invite []"}));
  for (const auto& [id, reply] : std::vector<std::pair<std::int64_t, V>>{
           {kBot, {"SApproveApplicationToTeam 90002 4"}},   // never applied
           {kAway, {"SApproveApplicationToTeam 90004 4"}},  // never applied, offline
           {kApplier, {"SApproveApplicationToTeam 90003 0", "SJoinTeamForOld 90003 秦岳"}},
           {kApplier, {"SApproveApplicationToTeam 90003 2"}},  // in the team now
       }) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Approve(id), reply);
  }
  EXPECT_EQ(Login(), (V{"STeam team 1 10001 [10001 90003] apply [] invite []"}));
}

TEST_F(TeamModuleTest, ATeamIsNotCreatedOnAServiceMap) {
  Install();
  ASSERT_TRUE(core->Places().MoveTo(*core->role, {2, 0, 0}));
  EXPECT_EQ(Create(), (V{"SCreateTeam 2 team 0 0 [] apply [] invite []"}));
  EXPECT_EQ(Login(), V{});
}

TEST_F(TeamModuleTest, AnInvitationIsCheckedAndTheInvitedBotJoinsAtOnce) {
  Install();
  MakeOther();
  // The second real role leads a team with the applying bot.
  Create(&other);
  EXPECT_EQ(Invite(kApplier, &other), (V{"SInviteToTeam 90003 0", "SJoinTeamForOld 90003 秦岳"}));
  // Without a team the player first gets its team of one.
  EXPECT_EQ(Invite(kBot),
            (V{"SInviteToTeam 90002 0", "STeam team 2 10001 [10001] apply [] invite []",
               "SJoinTeamForOld 90002 柳烟"}));
  struct Case {
    std::int64_t id;
    int result;
  };
  for (const Case& k : std::vector<Case>{
           {kPlayer, SInviteToTeam::InSelfTeam},
           {kBot, SInviteToTeam::InSelfTeam},
           {kOther, SInviteToTeam::Offline},  // a real role is never put into a team by another
           {kAway, SInviteToTeam::Offline},
           {12345, SInviteToTeam::Offline},
           {kApplier, SInviteToTeam::InOtherTeam},
       }) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Invite(k.id), (V{"SInviteToTeam " + N(k.id) + " " + N(k.result)}));
  }
  // Full at three.
  EXPECT_EQ(Kick(kBot), (V{"SKickTeamMember 90002 0"}));
  EXPECT_EQ(Ask(CLeaveTeam{}, &other), (V{"SLeaveTeam 10002 0"}));
  EXPECT_TRUE(
      core->Logged("[TeamModule.LeaveTeam] connection 2: role 10002 leaves team 1; the "
                   "team ends"));
  EXPECT_EQ(Invite(kApplier), (V{"SInviteToTeam 90003 0", "SJoinTeamForOld 90003 秦岳"}));
  EXPECT_EQ(Invite(kBot), (V{"SInviteToTeam 90002 0", "SJoinTeamForOld 90002 柳烟"}));
  Create(&other);
  EXPECT_EQ(Invite(kOther), (V{"SInviteToTeam 10002 3"}));
}

TEST_F(TeamModuleTest, TheLeaderAppointsKicksAndATeamWithoutARealRoleEnds) {
  Install();
  Create();
  Approve(kApplier);
  Invite(kBot);
  EXPECT_EQ(Appoint(kPlayer), (V{"SAppointTeamLeader 10001 1"}));
  EXPECT_EQ(Appoint(kAway), (V{"SAppointTeamLeader 90004 1"}));
  EXPECT_EQ(Appoint(kBot), (V{"SAppointTeamLeader 90002 0",
                              "STeamLeaderChanged team 1 90002 [90002 10001 90003] apply [] "
                              "invite []"}));
  // A member leads nothing.
  EXPECT_EQ(Appoint(kApplier), (V{"SAppointTeamLeader 90003 1"}));
  EXPECT_EQ(Kick(kApplier), (V{"SKickTeamMember 90003 1"}));
  EXPECT_EQ(Ask(CDismissTeam{}), V{});
  EXPECT_TRUE(Refused("the role does not lead its team"));
  EXPECT_EQ(Approve(kApplier), V{});
  EXPECT_EQ(Match(0, true), V{});
  // The leader is a bot, online.
  EXPECT_EQ(Ask(CTeamTakeOver{}), (V{"STeamTakeOver 3 team 0 0 [] apply [] invite []"}));
  EXPECT_EQ(Ask(CLeaveTeam{}), (V{"SLeaveTeam 10001 0"}));
  EXPECT_TRUE(core->Logged("role 10001 leaves team 1; the team ends"));
  // Its bots are free again.
  EXPECT_EQ(States({kBot, kApplier, kAway, kOther, kPlayer}),
            (V{"SGetRoleIdSetStatus 10001:0 10002:6 90002:0 90003:0 90004:6"}));
  EXPECT_EQ(Ask(CLeaveTeam{}), (V{"SLeaveTeam 10001 1"}));
  EXPECT_EQ(Ask(CTeamTakeOver{}), (V{"STeamTakeOver 1 team 0 0 [] apply [] invite []"}));
  Create();
  EXPECT_EQ(Ask(CTeamTakeOver{}), (V{"STeamTakeOver 2 team 0 0 [] apply [] invite []"}));
  EXPECT_EQ(Kick(kPlayer), (V{"SKickTeamMember 10001 1"}));
  EXPECT_EQ(Kick(kBot), (V{"SKickTeamMember 90002 1"}));
  EXPECT_EQ(Ask(CDismissTeam{}), (V{"SDismissTeam 2 0"}));
  EXPECT_EQ(Ask(CDismissTeam{}), V{});
  EXPECT_TRUE(Refused("the role is in no team"));
}

TEST_F(TeamModuleTest, TheKeeperFormsATeamOfTwoThatTheRoleLeads) {
  Install();
  MakeOther();
  struct Step {
    const char* name;
    GameConnection* on;
    tools::GameRole* role;
    std::int64_t member;
    bool formed;
    std::string why;
    V sent;
  };
  const Step steps[] = {
      {"an offline bot", &c, core->role, kAway, false, "role 90004 is no free online bot", {}},
      {"a real role", &c, core->role, kOther, false, "role 10002 is no free online bot", {}},
      {"a free bot",
       &c,
       core->role,
       kBot,
       true,
       "",
       {"STeam team 1 10001 [10001 90002] apply [] invite []"}},
      {"the same pair again", &c, core->role, kBot, true, "", {}},
      {"another bot for a role in a team",
       &c,
       core->role,
       kApplier,
       false,
       "role 10001 is in another team",
       {}},
      {"a bot taken by another team",
       &other,
       otherRole,
       kBot,
       false,
       "role 90002 is no free online bot",
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    core->sent.clear();
    std::string why;
    EXPECT_EQ(core->FormTeam(*step.on, *step.role, step.member, &why), step.formed);
    EXPECT_EQ(why, step.why);
    EXPECT_EQ(Sent(), step.sent);
  }
  EXPECT_TRUE(core->Logged("role 10001 leads team 1 with role 90002"));
  // The team formed is like any other: its leader hands the lead on.
  EXPECT_EQ(Appoint(kBot), (V{"SAppointTeamLeader 90002 0",
                              "STeamLeaderChanged team 1 90002 [90002 10001] apply [] invite []"}));
}

TEST_F(TeamModuleTest, TheKeeperTakesABotIntoTheTeamTheRoleLeadsWhileItHasRoom) {
  Install();
  struct Step {
    const char* name;
    std::int64_t member;
    bool taken;
    std::string why;
    V sent;
  };
  std::string why;
  EXPECT_FALSE(core->TakeIntoTeam(c, *core->role, kBot, &why));
  EXPECT_EQ(why, "role 10001 leads no team");
  ASSERT_TRUE(core->FormTeam(c, *core->role, kBot, &why)) << why;
  const Step steps[] = {
      {"an offline bot", kAway, false, "role 90004 is no free online bot", {}},
      {"a member already", kBot, true, "", {}},
      {"a free bot",
       kApplier,
       true,
       "",
       {"STeam team 1 10001 [10001 90002 90003] apply [] invite []"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    core->sent.clear();
    why.clear();
    EXPECT_EQ(core->TakeIntoTeam(c, *core->role, step.member, &why), step.taken);
    EXPECT_EQ(why, step.why);
    EXPECT_EQ(Sent(), step.sent);
  }
  EXPECT_TRUE(core->Logged("role 90003 joins team 1"));
}

// A feature that is done drops the companions it took: a team the keeper formed for them ends
// with the role's own leaving (whoever leads it by then), a team the role made itself keeps it
// and hears each companion go; the bots are free for the next feature.
TEST_F(TeamModuleTest, TheKeeperDropsTheCompanionsAFeatureTookWhenItIsDone) {
  Install();
  std::string why;
  EXPECT_FALSE(core->DropCompanions(c, *core->role, {kBot}, &why));
  EXPECT_EQ(why, "role 10001 is in no team");
  struct Case {
    const char* name;
    bool ownTeam;   // the role made the team itself (CCreateTeam) and the bots were taken in
    bool handedOn;  // the lead was handed to the first bot
    std::vector<std::int64_t> taken;
    V sent;
    bool inTeam;  // the role stands in a team afterwards
  };
  const Case cases[] = {
      {"a pair formed", false, false, {kBot}, {"SLeaveTeam 10001 0"}, false},
      {"a pair formed, led by the bot", false, true, {kBot}, {"SLeaveTeam 10001 0"}, false},
      {"a three formed", false, false, {kBot, kApplier}, {"SLeaveTeam 10001 0"}, false},
      {"the role's own team", true, false, {kBot}, {"SLeaveTeam 90002 0"}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.ownTeam) {
      Create();  // the applying bot joins the new team; it stays when the companion goes
      ASSERT_TRUE(core->TakeIntoTeam(c, *core->role, k.taken.front(), &why)) << why;
    } else {
      ASSERT_TRUE(core->FormTeam(c, *core->role, k.taken.front(), &why)) << why;
    }
    for (std::size_t i = 1; i < k.taken.size(); ++i)
      ASSERT_TRUE(core->TakeIntoTeam(c, *core->role, k.taken[i], &why)) << why;
    if (k.handedOn) Appoint(k.taken.front());
    // A bot that is not in the team is no companion to drop.
    EXPECT_FALSE(core->DropCompanions(c, *core->role, {kAway}, &why));
    EXPECT_EQ(why.rfind("none of them is in team ", 0), 0u) << why;
    core->sent.clear();
    ASSERT_TRUE(core->DropCompanions(c, *core->role, k.taken, &why)) << why;
    EXPECT_EQ(Sent(), k.sent);
    EXPECT_EQ(core->InTeam(*core->role), k.inTeam);
    EXPECT_EQ(Login().empty(), !k.inTeam);
    // The companions are free again: the next feature pairs the role with them anew.
    if (k.inTeam) Ask(CLeaveTeam{});
    ASSERT_FALSE(core->InTeam(*core->role));
    ASSERT_TRUE(core->FormTeam(c, *core->role, kBot, &why)) << why;
    ASSERT_TRUE(core->DropCompanions(c, *core->role, {kBot}, &why)) << why;
  }
}

TEST_F(TeamModuleTest, AWaitingInvitationComesWithTheMapAndOnlyTheInvitedJoins) {
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [
    {"userId": "a", "role": {"roleId": 10008, "name": "甲", "roleCfgId": 1, "mapCfgId": 1,
     "team": {"invitedBy": [90003, 90004, 12345]}}}], "nextRoleId": 10009})");
  Install();
  tools::GameRole* invited = core->StoredRole("a");
  ASSERT_NE(invited, nullptr);
  GameConnection a{3, "a", 10008};
  core->sent.clear();
  core->MapEntered(a, *invited, 1);
  EXPECT_EQ(Sent(), (V{"SBeInvitedToTeam team 1 90003 [90003] apply [] invite [10008] by 90003"}));
  EXPECT_TRUE(core->Logged("role 90004 is no online bot; its invitation is dropped"));
  EXPECT_TRUE(core->Logged("role 12345 is no online bot; its invitation is dropped"));
  // Sent once: the stored role waits for nothing more.
  std::string stored = core->Stored();
  std::erase_if(stored, [](char ch) { return ch == ' ' || ch == '\n'; });
  EXPECT_NE(stored.find(R"("team":{"invitedBy":[]})"), std::string::npos);
  core->sent.clear();
  core->MapEntered(a, *invited, 1);
  EXPECT_EQ(Sent(), V{});
  // Only the invited role joins the team; a team that is not there is not joined.
  EXPECT_EQ(Accept(1), (V{"SAcceptInvitationToTeam 1 4"}));
  EXPECT_EQ(Accept(7, &a), (V{"SAcceptInvitationToTeam 7 4"}));
  EXPECT_EQ(Accept(1, &a),
            (V{"SAcceptInvitationToTeam 1 0",
               "SJoinTeamForNewcomer 10008 team 1 90003 [90003 10008] apply [] invite []"}));
  EXPECT_EQ(Accept(1, &a), (V{"SAcceptInvitationToTeam 1 11"}));
  EXPECT_TRUE(
      core->Logged("[TeamModule.AcceptInvitationToTeam] connection 3: role 10008 joins "
                   "team 1"));
  // The team led by an online bot takes an application at once.
  CApplyTeamFromRole apply;
  apply.fromRoleId = 90003;
  EXPECT_EQ(Ask(apply), (V{"SApplyTeamFromRole 90003 0",
                           "SJoinTeamForNewcomer 10001 team 1 90003 [90003 10008 10001] apply [] "
                           "invite []"}));
  EXPECT_EQ(Ask(apply), V{});
  EXPECT_TRUE(Refused("the role is in a team"));
}

// The invited role that makes a team of its own leaves the inviting bot alone: its team ends
// and the bot can be invited.
TEST_F(TeamModuleTest, AnInvitationPassedOverEndsTheTeamThatWaitedForIt) {
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [
    {"userId": "a", "role": {"roleId": 10008, "name": "甲", "roleCfgId": 1, "mapCfgId": 1,
     "team": {"invitedBy": [90002]}}}], "nextRoleId": 10009})");
  Install();
  tools::GameRole* invited = core->StoredRole("a");
  ASSERT_NE(invited, nullptr);
  GameConnection a{3, "a", 10008};
  core->sent.clear();
  core->MapEntered(a, *invited, 1);
  EXPECT_EQ(Sent(), (V{"SBeInvitedToTeam team 1 90002 [90002] apply [] invite [10008] by 90002"}));
  EXPECT_EQ(States({kBot}), (V{"SGetRoleIdSetStatus 90002:5"}));
  EXPECT_EQ(Create(&a), (V{"SCreateTeam 0 team 2 10008 [10008] apply [] invite []",
                           "SAddApplicantToTeam 90003"}));
  EXPECT_EQ(States({kBot}), (V{"SGetRoleIdSetStatus 90002:0"}));
  EXPECT_EQ(Invite(kBot, &a), (V{"SInviteToTeam 90002 0", "SJoinTeamForOld 90002 柳烟"}));
}

TEST_F(TeamModuleTest, ApplicationsAreAnsweredByTheTeamsState) {
  Install();
  MakeOther();
  CApplyTeam byId;
  byId.teamId = 1;
  CApplyTeamFromRole byRole;
  byRole.fromRoleId = kOther;
  EXPECT_EQ(Ask(byId), (V{"SApplyTeam 1 2"}));
  EXPECT_EQ(Ask(byRole), (V{"SApplyTeamFromRole 10002 2"}));
  // A team led by a real role keeps the application for its leader.
  Create(&other);
  EXPECT_EQ(Ask(byId), (V{"SApplyTeam 1 0"}));
  EXPECT_TRUE(core->Logged("[TeamModule.ApplyTeam] connection 1: role 10001 applies to team 1"));
  EXPECT_EQ(Login(&other, otherRole),
            (V{"STeam team 1 10002 [10002] apply [90003 10001] invite []"}));
  Invite(kBot, &other);
  Invite(kApplier, &other);
  EXPECT_EQ(Ask(byId), (V{"SApplyTeam 1 1"}));
  EXPECT_EQ(Ask(byRole), (V{"SApplyTeamFromRole 10002 1"}));
}

TEST_F(TeamModuleTest, MatchingFillsATeamFromTheScopesFreeBots) {
  Install();
  MakeOther();
  // Nobody free for scope 5 (its bot is offline): the role waits matched until it cancels.
  EXPECT_EQ(Match(5, false), (V{"SAutoMatchTeam 5 0"}));
  EXPECT_EQ(Ask(CCancelAutoMatchTeam{}), (V{"SCancelAutoMatchTeam"}));
  EXPECT_TRUE(core->Logged("role 10001 matches no more"));
  // Joining: a new team led by the first free bot, the next filling it but for the role's place.
  EXPECT_EQ(Match(0, false),
            (V{"SAutoMatchTeam 0 0",
               "SJoinTeamForNewcomer 10001 team 1 90003 [90003 90002 10001] apply [] invite []"}));
  EXPECT_EQ(Match(0, false), V{});
  EXPECT_TRUE(Refused("the role is in a team"));
  EXPECT_EQ(Ask(CLeaveTeam{}), (V{"SLeaveTeam 10001 0"}));
  // Recruiting: the free bots join the leader's team until it is full.
  Create(&other);
  EXPECT_EQ(Match(0, true), V{});
  EXPECT_TRUE(Refused("the role does not lead a team"));
  EXPECT_EQ(Match(0, true, &other), (V{"SAutoMatchTeam 0 leader 0", "SJoinTeamForOld 90003 秦岳",
                                       "SJoinTeamForOld 90002 柳烟"}));
  EXPECT_EQ(Match(0, true, &other), (V{"SAutoMatchTeam 0 leader 1"}));
  // A joining role finds no free bot now.
  EXPECT_EQ(Match(0, false), (V{"SAutoMatchTeam 0 0"}));
}

TEST_F(TeamModuleTest, TheTeamChatComesBackToThePosterInATeamOnly) {
  Install();
  CTeamChat m;
  m.chatUrl = "clip-7";
  EXPECT_EQ(Ask(m), (V{"STeamChat 10001 clip-7 1"}));
  Create();
  EXPECT_EQ(Ask(m), (V{"STeamChat 10001 clip-7 0"}));
}

TEST_F(TeamModuleTest, ALoginTellsTheTeamWithTheRolesOwnRecord) {
  Install();
  EXPECT_EQ(Login(), V{});
  Invite(kBot);
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  const STeam* team = nullptr;
  for (const auto& m : core->sent)
    if (auto* t = dynamic_cast<const STeam*>(m.get())) team = t;
  ASSERT_NE(team, nullptr);
  ASSERT_EQ(team->teamInfo.listMember.size(), 2u);
  const TeamMemberInfo& me = team->teamInfo.listMember[0];
  EXPECT_EQ(me.name, "行者");
  EXPECT_EQ(me.level, 7);
  EXPECT_EQ(me.combat, 150);
  EXPECT_EQ(me.menpai, 2);
  EXPECT_TRUE(me.online);
  const TeamMemberInfo& bot = team->teamInfo.listMember[1];
  EXPECT_EQ(bot.namePinyin, "liu3 yan1");
  EXPECT_EQ(bot.level, 12);
  EXPECT_EQ(bot.combat, 320);
}

#ifdef SAMPLE_WORLD_DIR
// The sample's bots load whole and its matching scope forms a team of them with the role.
TEST_F(TeamModuleTest, TheSampleWorldsBotsLoadWholeAndMatch) {
  InstallModules(SAMPLE_WORLD_DIR, {&tools::MakeRoleModule, &tools::MakeTeamModule});
  for (const std::string& l : core->lines)
    EXPECT_EQ(l.find("[TeamModule.Load]"), std::string::npos) << l;
  EXPECT_EQ(Match(0, false),
            (V{"SAutoMatchTeam 0 0",
               "SJoinTeamForNewcomer 10001 team 1 90003 [90003 10001] apply [] invite []"}));
}
#endif

}  // namespace

}  // namespace team_module_test
