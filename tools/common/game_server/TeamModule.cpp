// TeamModule: the teams of the sample world (team.msg), with the sample roles the server plays
// itself (bots, "team.json" beside world.json).
//   the role's login        STeam with the role's team, when it is in one
//   the map's entry         the invitations that wait for the role (its stored section's
//                           invitedBy), while it has no team: the bot's team (made, led by the
//                           bot, when it has none) records the invitation, SBeInvitedToTeam
//   CCreateTeam             SCreateTeam: InTeam in a team, MapNotAllow on a map not entered by
//                           request or a service map, else Success and the new team; then every
//                           free online bot that applies to new teams applies (SAddApplicantToTeam)
//   CApplyTeam, CApplyTeamFromRole  NotExist / NotInTeam for no such team, Full, else Success; a
//                           team led by an online bot takes the applicant at once
//                           (SJoinTeamForNewcomer), any other keeps the application
//   CLeaveTeam              SLeaveTeam NotInTeam or Success; the next member leads a team whose
//                           leader left; a team without a real role left ends (its bots leave)
//   CDismissTeam            the leader's team ends: SDismissTeam Success with the team's id
//   CInviteToTeam           SInviteToTeam: InSelfTeam (oneself, a member), Full, Offline (no bot,
//                           an offline one), InOtherTeam, else Normal; the bot accepts at once and
//                           joins (SJoinTeamForOld; a role without a team gets its team of one
//                           first, STeam)
//   CAcceptInvitationToTeam SAcceptInvitationToTeam: AlreadyInTeam, NotExist (no such team, or no
//                           invitation of it for the role), Full, else Success and
//                           SJoinTeamForNewcomer
//   CApproveApplicationToTeam  the leader's: SApproveApplicationToTeam Full, InSelfTeam,
//                           InOtherTeam, Offline (no such application, not a bot, an offline one),
//                           else Success and SJoinTeamForOld
//   CKickTeamMember, CAppointTeamLeader  the leader's, on another member: Success (the kick;
//                           the new leader first in the list, then STeamLeaderChanged), else
//                           NotInTeam
//   CTeamTakeOver           STeamTakeOver NotInTeam, AlreadyLeader, LeaderOnline, else Success
//                           with the member first in the list
//   CAutoMatchTeam          SAutoMatchTeam Success (Full for a full team when recruiting), then
//                           the free online bots of team.json's matches for the scope: a role
//                           joining is matched into a new team led by the first of them
//                           (SJoinTeamForNewcomer), a leader recruiting takes them until the team
//                           is full (SJoinTeamForOld each); without them the role waits matched
//   CCancelAutoMatchTeam    SCancelAutoMatchTeam; the role waits no longer
//   CTeamChat               STeamChat back to the poster: NotInTeam, or Success
//   CGetRoleIdSetStatus     SGetRoleIdSetStatus: per role, 4 in the asker's team, 5 in another,
//                           6 offline (a bot marked so, a real role without a team: the module
//                           sees no other connection), else 0
// The teams' keeper (GameCore::FormTeam): a role in no team and a free online bot form a new team
// that the role leads (STeam); a role already in one team with the bot keeps it. When the
// feature is done or left (GameCore::DropCompanions) the bots it took leave the role's team
// again: a team formed for them ends with an SLeaveTeam of the role itself, one the role made
// keeps it and hears each bot leave (SLeaveTeam of the bot).
// A role that comes into a team waits on no other: its applications and invitations elsewhere
// go, and a team of bots left with no invitation ends.
// A request the client itself refuses to send and that has no code of its own (joining a match,
// applying or dismissing in the wrong state, approving as a member) is logged and answered with
// nothing, as any request without a role logged in.
// Only the connection that asks is told: the core gives a module no other connection, so a real
// role is never put into a team but on its own request, and the other real members of a team
// hear its changes at their next login (STeam). Teams live in memory only; the stored section
// "team" holds the invitations that wait for a role.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "engine/Fields.h"
#include "features/social/team/TeamMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace team::msg;

// SGetRoleIdSetStatus's states of an asked role (SInviteToTeam's codes).
constexpr std::int32_t kStateFree = SInviteToTeam::Normal;
constexpr std::int32_t kStateOwnTeam = SInviteToTeam::InSelfTeam;
constexpr std::int32_t kStateOtherTeam = SInviteToTeam::InOtherTeam;
constexpr std::int32_t kStateOffline = SInviteToTeam::Offline;

struct TeamBot {
  std::int64_t roleId = 0;
  std::string name;
  std::string namePinyin;
  std::int32_t menpai = 0;
  std::int32_t level = 1;
  std::int32_t combat = 0;
  bool online = true;
  bool applies = false;  // applies to every team a role creates
  static constexpr auto fields =
      engine::FieldList<&TeamBot::roleId, &TeamBot::name, &TeamBot::namePinyin, &TeamBot::menpai,
                        &TeamBot::level, &TeamBot::combat, &TeamBot::online, &TeamBot::applies>{};
};

struct TeamRules {
  std::vector<TeamBot> bots;
  std::map<std::int32_t, std::vector<std::int64_t>> matches;  // TeamScope -> bots, in order
  static constexpr auto fields = engine::FieldList<&TeamRules::bots, &TeamRules::matches>{};
};

// The role's stored section: the bots whose invitations wait for it.
struct TeamSection {
  std::vector<std::int64_t> invitedBy;
  static constexpr auto fields = engine::FieldList<&TeamSection::invitedBy>{};
};

struct Team {
  std::int64_t id = 0;
  std::vector<std::int64_t> members;  // the leader first
  std::vector<std::int64_t> applicants;
  std::vector<std::int64_t> invited;
  bool formed = false;  // formed by the keeper for a feature's pair (FormTeam)
  std::int64_t Leader() const { return members.empty() ? 0 : members.front(); }
};

struct Match {
  std::int32_t scope = 0;
  bool isLeader = false;
};

bool Holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Drop(std::vector<std::int64_t>& ids, std::int64_t id) {
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

class TeamModule final : public FeatureModule, public GameTeams {
 public:
  TeamModule() : FeatureModule("TeamModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(team::msg::Register);
    Load();
    core.KeepsTeams(*this);
    section_ = core.Accounts().AddSection<TeamSection>("team", [] { return TeamSection{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnMapEntered([this](GameConnection& c, const GameRole&, std::int32_t) {
      if (GameRole* role = core_->RoleOf(c)) SendInvitations(c, *role);
    });
    On<CCreateTeam>("CreateTeam", &TeamModule::CreateTeam);
    On<CApplyTeam>("ApplyTeam", &TeamModule::ApplyTeam);
    On<CApplyTeamFromRole>("ApplyTeamFromRole", &TeamModule::ApplyTeamFromRole);
    On<CLeaveTeam>("LeaveTeam", &TeamModule::LeaveTeam);
    On<CDismissTeam>("DismissTeam", &TeamModule::DismissTeam);
    On<CInviteToTeam>("InviteToTeam", &TeamModule::InviteToTeam);
    On<CAcceptInvitationToTeam>("AcceptInvitationToTeam", &TeamModule::AcceptInvitation);
    On<CApproveApplicationToTeam>("ApproveApplicationToTeam", &TeamModule::Approve);
    On<CKickTeamMember>("KickTeamMember", &TeamModule::Kick);
    On<CAppointTeamLeader>("AppointTeamLeader", &TeamModule::Appoint);
    On<CTeamTakeOver>("TeamTakeOver", &TeamModule::TakeOver);
    On<CAutoMatchTeam>("AutoMatchTeam", &TeamModule::AutoMatch);
    On<CCancelAutoMatchTeam>("CancelAutoMatchTeam", &TeamModule::CancelMatch);
    On<CTeamChat>("TeamChat", &TeamModule::TeamChat);
    On<CGetRoleIdSetStatus>("GetRoleIdSetStatus", &TeamModule::RoleStates);
  }

 private:
  // Each request refreshes what the module knows of its role.
  void BringUpToDate(GameConnection&, GameRole& role) override { Remember(role); }

  static std::string Id(std::int64_t id) { return std::to_string(id); }

  // --- Content -------------------------------------------------------------------------------

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "TeamModule.Load";
    const TeamRules rules =
        content::ReadRules<TeamRules>(dir / "team.json", where, log, "no role plays in teams");
    for (const TeamBot& bot : rules.bots) {
      if (bot.roleId < 1 || bots_.count(bot.roleId) != 0) {
        log("[TeamModule.Load] bot " + Id(bot.roleId) + " has no id of its own; left out");
        continue;
      }
      bots_[bot.roleId] = bot;
    }
    for (const auto& [scope, ids] : rules.matches)
      for (std::int64_t id : ids) {
        if (bots_.count(id) == 0 || Holds(matches_[scope], id)) {
          log("[TeamModule.Load] match " + std::to_string(scope) + " names bot " + Id(id) +
              " that is no bot or named twice; left out");
          continue;
        }
        matches_[scope].push_back(id);
      }
    maxMembers_ =
        content::ReadIntConst(dir / "tables" / "Consts.json", "TEAM_MAX_MEMBER", where, log);
    if (maxMembers_ < 1) {
      log("[TeamModule.Load] Consts.json has no TEAM_MAX_MEMBER; a team holds its leader alone");
      maxMembers_ = 1;
    }
  }

  // --- The records the client hears ----------------------------------------------------------

  bool IsBot(std::int64_t id) const { return bots_.count(id) != 0; }
  // A bot is online as team.json says; a real role is online while it asks.
  bool Online(std::int64_t id) const {
    auto bot = bots_.find(id);
    return bot == bots_.end() || bot->second.online;
  }

  // What the module knows of a real role, refreshed at its login and with each request.
  void Remember(const GameRole& role) {
    const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(role);
    TeamMemberInfo& r = roles_[role.roleId];
    r.roleId = role.roleId;
    r.name = role.name;
    r.namePinyin = role.pinyin;
    r.menpai = info.menPai;
    r.level = info.level;
    r.combat = info.combat;
    r.online = true;
  }

  TeamMemberInfo Record(std::int64_t id) const {
    TeamMemberInfo r;
    if (auto bot = bots_.find(id); bot != bots_.end()) {
      const TeamBot& b = bot->second;
      r.roleId = b.roleId;
      r.name = b.name;
      r.namePinyin = b.namePinyin;
      r.menpai = b.menpai;
      r.level = b.level;
      r.combat = b.combat;
      r.online = b.online;
    } else if (auto known = roles_.find(id); known != roles_.end()) {
      r = known->second;
    } else {
      r.roleId = id;
    }
    return r;
  }

  TeamInfo Info(const Team& t) const {
    TeamInfo info;
    info.teamId = t.id;
    info.leaderRoleId = t.Leader();
    for (std::int64_t id : t.members) info.listMember.push_back(Record(id));
    for (std::int64_t id : t.applicants) info.setApplicant.push_back(Record(id));
    for (std::int64_t id : t.invited) info.setInvite.push_back(Record(id));
    return info;
  }

  // --- Teams ---------------------------------------------------------------------------------

  Team* TeamOf(std::int64_t roleId) {
    auto of = teamOf_.find(roleId);
    if (of == teamOf_.end()) return nullptr;
    auto team = teams_.find(of->second);
    return team == teams_.end() ? nullptr : &team->second;
  }
  Team* TeamById(std::int64_t teamId) {
    auto team = teams_.find(teamId);
    return team == teams_.end() ? nullptr : &team->second;
  }
  bool Full(const Team& t) const {
    return static_cast<std::int64_t>(t.members.size()) >= maxMembers_;
  }
  bool HasRealRole(const Team& t) const {
    return std::any_of(t.members.begin(), t.members.end(),
                       [this](std::int64_t id) { return !IsBot(id); });
  }
  // A bot that may join a team now: online and in none.
  bool FreeBot(std::int64_t id) const { return IsBot(id) && Online(id) && teamOf_.count(id) == 0; }

  Team& NewTeam(std::int64_t leader) {
    const std::int64_t id = nextTeamId_++;
    Team& t = teams_[id];
    t.id = id;
    t.members.push_back(leader);
    teamOf_[leader] = id;
    Settle(leader, id);
    return t;
  }

  // The role has a team now: its applications and invitations elsewhere are gone, and a team of
  // bots left with no invitation ends (its bots are free again).
  void Settle(std::int64_t id, std::int64_t teamId) {
    std::vector<std::int64_t> ended;
    for (auto& [otherId, other] : teams_) {
      if (otherId == teamId) continue;
      Drop(other.applicants, id);
      Drop(other.invited, id);
      if (!HasRealRole(other) && other.invited.empty()) ended.push_back(otherId);
    }
    for (std::int64_t otherId : ended) End(teams_.at(otherId));
  }

  void AddMember(Team& t, std::int64_t id) {
    t.members.push_back(id);
    teamOf_[id] = t.id;
    Drop(t.applicants, id);
    Drop(t.invited, id);
    // A role in a team is matched no more; a full team recruits no more.
    matching_.erase(id);
    if (Full(t)) matching_.erase(t.Leader());
    Settle(id, t.id);
  }

  // Takes the role out of its team: the next member leads a team whose leader went, and a team
  // without a real role ends (its bots leave). Whether the team ended.
  bool RemoveMember(Team& t, std::int64_t id) {
    Drop(t.members, id);
    teamOf_.erase(id);
    matching_.erase(id);
    if (!t.members.empty() && HasRealRole(t)) return false;
    End(t);
    return true;
  }

  void End(Team& t) {
    for (std::int64_t id : t.members) {
      teamOf_.erase(id);
      matching_.erase(id);
    }
    teams_.erase(t.id);
  }

  void MoveToFront(Team& t, std::int64_t id) {
    auto it = std::find(t.members.begin(), t.members.end(), id);
    if (it != t.members.end()) std::rotate(t.members.begin(), it, it + 1);
  }

  // --- Login and the map's entry ---------------------------------------------------------------

  void LoginRole(GameConnection& c, const GameRole& role) {
    Remember(role);
    matching_.erase(role.roleId);
    if (const Team* t = TeamOf(role.roleId)) {
      STeam m;
      m.teamInfo = Info(*t);
      core_->Send(c, m);
    }
  }

  void SendInvitations(GameConnection& c, GameRole& role) {
    TeamSection& waiting = section_.Of(role);
    if (waiting.invitedBy.empty() || TeamOf(role.roleId) != nullptr) return;
    const std::vector<std::int64_t> bots = std::move(waiting.invitedBy);
    waiting.invitedBy.clear();
    core_->Changed(GameCore::Write::Now);
    for (std::int64_t id : bots) {
      Team* t = TeamOf(id);
      std::string why;
      if (!IsBot(id) || !Online(id))
        why = "is no online bot";
      else if (t != nullptr && t->Leader() != id)
        why = "does not lead its team";
      else if (t != nullptr && Full(*t))
        why = "leads a full team";
      if (!why.empty()) {
        Note(c, "Invitations", "role " + Id(id) + " " + why + "; its invitation is dropped");
        continue;
      }
      if (t == nullptr) t = &NewTeam(id);
      if (!Holds(t->invited, role.roleId)) t->invited.push_back(role.roleId);
      SBeInvitedToTeam m;
      m.teamInfo = Info(*t);
      m.inviterRoleId = id;
      core_->Send(c, m);
      Note(c, "Invitations",
           "role " + Id(id) + " invites role " + Id(role.roleId) + " into team " + Id(t->id));
    }
  }

  // --- Forming and joining ---------------------------------------------------------------------

  std::string CreateTeam(GameConnection& c, GameRole& role, const CCreateTeam&) {
    SCreateTeam reply;
    const std::int32_t map = core_->Places().PlaceOf(role).mapCfgId;
    if (TeamOf(role.roleId) != nullptr) {
      reply.result = SCreateTeam::InTeam;
    } else if (!core_->World().CanEnter(map) || core_->World().ServiceMap(map)) {
      reply.result = SCreateTeam::MapNotAllow;
    } else {
      Team& t = NewTeam(role.roleId);
      reply.result = SCreateTeam::Success;
      reply.teamInfo = Info(t);
    }
    core_->Send(c, reply);
    if (reply.result != SCreateTeam::Success) {
      Note(c, "CreateTeam", "answered " + std::to_string(reply.result));
      return {};
    }
    Note(c, "CreateTeam", "role " + Id(role.roleId) + " leads team " + Id(reply.teamInfo.teamId));
    Team& t = *TeamOf(role.roleId);
    for (const auto& [id, bot] : bots_) {
      if (!bot.applies || !FreeBot(id) || Holds(t.applicants, id)) continue;
      t.applicants.push_back(id);
      SAddApplicantToTeam applied;
      applied.teamMemberInfo = Record(id);
      core_->Send(c, applied);
      Note(c, "CreateTeam", "role " + Id(id) + " applies to team " + Id(t.id));
    }
    return {};
  }

  // The role joins the team on its own request: it is told the whole team.
  void JoinAsNewcomer(GameConnection& c, const GameRole& role, Team& t, const char* method) {
    AddMember(t, role.roleId);
    SJoinTeamForNewcomer joined;
    joined.roleId = role.roleId;
    joined.teamInfo = Info(t);
    core_->Send(c, joined);
    Note(c, method, "role " + Id(role.roleId) + " joins team " + Id(t.id));
  }

  // A bot joins the asker's team: the asker is told the new member.
  void JoinBot(GameConnection& c, Team& t, std::int64_t bot, const char* method) {
    AddMember(t, bot);
    SJoinTeamForOld joined;
    joined.roleId = bot;
    joined.teamMemberInfo = Record(bot);
    core_->Send(c, joined);
    Note(c, method, "role " + Id(bot) + " joins team " + Id(t.id));
  }

  // An application to the team: an online bot leading it takes the applicant at once, any other
  // leader finds it among the applicants.
  template <class Reply>
  void Apply(GameConnection& c, const GameRole& role, Team& t, Reply reply, const char* method) {
    reply.result = Reply::Success;
    core_->Send(c, reply);
    if (IsBot(t.Leader()) && Online(t.Leader())) {
      JoinAsNewcomer(c, role, t, method);
      return;
    }
    if (!Holds(t.applicants, role.roleId)) t.applicants.push_back(role.roleId);
    Note(c, method, "role " + Id(role.roleId) + " applies to team " + Id(t.id));
  }

  std::string ApplyTeam(GameConnection& c, GameRole& role, const CApplyTeam& m) {
    if (TeamOf(role.roleId) != nullptr) return "the role is in a team";
    SApplyTeam reply;
    reply.teamId = m.teamId;
    Team* t = TeamById(m.teamId);
    if (t != nullptr && !Full(*t)) {
      Apply(c, role, *t, reply, "ApplyTeam");
      return {};
    }
    reply.result = t == nullptr ? SApplyTeam::NotExist : SApplyTeam::Full;
    core_->Send(c, reply);
    Note(c, "ApplyTeam", "team " + Id(m.teamId) + " answered " + std::to_string(reply.result));
    return {};
  }

  std::string ApplyTeamFromRole(GameConnection& c, GameRole& role, const CApplyTeamFromRole& m) {
    if (TeamOf(role.roleId) != nullptr) return "the role is in a team";
    SApplyTeamFromRole reply;
    reply.fromRoleId = m.fromRoleId;
    Team* t = TeamOf(m.fromRoleId);
    if (t != nullptr && !Full(*t)) {
      Apply(c, role, *t, reply, "ApplyTeamFromRole");
      return {};
    }
    reply.result = t == nullptr ? SApplyTeamFromRole::NotInTeam : SApplyTeamFromRole::Full;
    core_->Send(c, reply);
    Note(c, "ApplyTeamFromRole",
         "role " + Id(m.fromRoleId) + " answered " + std::to_string(reply.result));
    return {};
  }

  std::string InviteToTeam(GameConnection& c, GameRole& role, const CInviteToTeam& m) {
    SInviteToTeam reply;
    reply.inviteRoleId = m.inviteRoleId;
    Team* own = TeamOf(role.roleId);
    Team* theirs = TeamOf(m.inviteRoleId);
    if (m.inviteRoleId == role.roleId || (own != nullptr && own == theirs))
      reply.result = SInviteToTeam::InSelfTeam;
    else if (own != nullptr && Full(*own))
      reply.result = SInviteToTeam::Full;
    else if (!IsBot(m.inviteRoleId) || !Online(m.inviteRoleId))
      reply.result = SInviteToTeam::Offline;
    else if (theirs != nullptr)
      reply.result = SInviteToTeam::InOtherTeam;
    else
      reply.result = SInviteToTeam::Normal;
    core_->Send(c, reply);
    if (reply.result != SInviteToTeam::Normal) {
      Note(c, "InviteToTeam",
           "role " + Id(m.inviteRoleId) + " answered " + std::to_string(reply.result));
      return {};
    }
    if (own == nullptr) {
      own = &NewTeam(role.roleId);
      STeam formed;
      formed.teamInfo = Info(*own);
      core_->Send(c, formed);
      Note(c, "InviteToTeam", "role " + Id(role.roleId) + " leads team " + Id(own->id));
    }
    JoinBot(c, *own, m.inviteRoleId, "InviteToTeam");
    return {};
  }

  std::string AcceptInvitation(GameConnection& c, GameRole& role,
                               const CAcceptInvitationToTeam& m) {
    SAcceptInvitationToTeam reply;
    reply.teamId = m.teamId;
    Team* t = TeamById(m.teamId);
    if (TeamOf(role.roleId) != nullptr)
      reply.result = SAcceptInvitationToTeam::AlreadyInTeam;
    else if (t == nullptr || !Holds(t->invited, role.roleId))
      reply.result = SAcceptInvitationToTeam::NotExist;
    else if (Full(*t))
      reply.result = SAcceptInvitationToTeam::Full;
    else
      reply.result = SAcceptInvitationToTeam::Success;
    core_->Send(c, reply);
    if (reply.result != SAcceptInvitationToTeam::Success) {
      Note(c, "AcceptInvitationToTeam",
           "team " + Id(m.teamId) + " answered " + std::to_string(reply.result));
      return {};
    }
    JoinAsNewcomer(c, role, *t, "AcceptInvitationToTeam");
    return {};
  }

  std::string Approve(GameConnection& c, GameRole& role, const CApproveApplicationToTeam& m) {
    Team* t = TeamOf(role.roleId);
    if (t == nullptr) return "the role is in no team";
    if (t->Leader() != role.roleId) return "the role does not lead its team";
    SApproveApplicationToTeam reply;
    reply.applicantRoleId = m.applicantRoleId;
    const Team* theirs = TeamOf(m.applicantRoleId);
    if (Full(*t))
      reply.result = SApproveApplicationToTeam::Full;
    else if (theirs == t)
      reply.result = SApproveApplicationToTeam::InSelfTeam;
    else if (theirs != nullptr)
      reply.result = SApproveApplicationToTeam::InOtherTeam;
    else if (!Holds(t->applicants, m.applicantRoleId) || !IsBot(m.applicantRoleId) ||
             !Online(m.applicantRoleId))
      reply.result = SApproveApplicationToTeam::Offline;
    else
      reply.result = SApproveApplicationToTeam::Success;
    core_->Send(c, reply);
    if (reply.result != SApproveApplicationToTeam::Success) {
      Note(c, "ApproveApplicationToTeam",
           "role " + Id(m.applicantRoleId) + " answered " + std::to_string(reply.result));
      return {};
    }
    JoinBot(c, *t, m.applicantRoleId, "ApproveApplicationToTeam");
    return {};
  }

  bool InTeam(const GameRole& role) const override { return teamOf_.count(role.roleId) != 0; }
  std::int64_t TeamIdOf(const GameRole& role) const override {
    auto of = teamOf_.find(role.roleId);
    return of == teamOf_.end() || teams_.count(of->second) == 0 ? 0 : of->second;
  }
  std::vector<std::int64_t> MembersOf(const GameRole& role) const override {
    auto of = teamOf_.find(role.roleId);
    if (of == teamOf_.end()) return {};
    auto team = teams_.find(of->second);
    return team == teams_.end() ? std::vector<std::int64_t>{} : team->second.members;
  }

  bool FormTeam(GameConnection& c, const GameRole& role, std::int64_t memberId,
                std::string* why) override {
    Remember(role);
    Team* own = TeamOf(role.roleId);
    if (own != nullptr && own == TeamOf(memberId)) return true;
    if (own != nullptr) {
      *why = "role " + Id(role.roleId) + " is in another team";
      return false;
    }
    if (!FreeBot(memberId)) {
      *why = "role " + Id(memberId) + " is no free online bot";
      return false;
    }
    if (maxMembers_ < 2) {
      *why = "a team holds its leader alone";
      return false;
    }
    Team& t = NewTeam(role.roleId);
    t.formed = true;
    AddMember(t, memberId);
    STeam formed;
    formed.teamInfo = Info(t);
    core_->Send(c, formed);
    Note(c, "FormTeam",
         "role " + Id(role.roleId) + " leads team " + Id(t.id) + " with role " + Id(memberId));
    return true;
  }

  bool TakeIntoTeam(GameConnection& c, const GameRole& role, std::int64_t memberId,
                    std::string* why) override {
    Remember(role);
    Team* own = TeamOf(role.roleId);
    if (own == nullptr || own->Leader() != role.roleId) {
      *why = "role " + Id(role.roleId) + " leads no team";
      return false;
    }
    if (own == TeamOf(memberId)) return true;
    if (!FreeBot(memberId)) {
      *why = "role " + Id(memberId) + " is no free online bot";
      return false;
    }
    if (static_cast<int>(own->members.size()) >= maxMembers_) {
      *why = "team " + Id(own->id) + " is full";
      return false;
    }
    AddMember(*own, memberId);
    STeam grown;
    grown.teamInfo = Info(*own);
    core_->Send(c, grown);
    Note(c, "TakeIntoTeam", "role " + Id(memberId) + " joins team " + Id(own->id));
    return true;
  }

  bool DropCompanions(GameConnection& c, const GameRole& role,
                      const std::vector<std::int64_t>& memberIds, std::string* why) override {
    Remember(role);
    Team* t = TeamOf(role.roleId);
    if (t == nullptr) {
      *why = "role " + Id(role.roleId) + " is in no team";
      return false;
    }
    std::vector<std::int64_t> gone;
    for (std::int64_t id : memberIds)
      if (IsBot(id) && Holds(t->members, id) && !Holds(gone, id)) gone.push_back(id);
    if (gone.empty()) {
      *why = "none of them is in team " + Id(t->id);
      return false;
    }
    const std::int64_t teamId = t->id;
    const bool formed = t->formed;
    for (std::int64_t id : gone) RemoveMember(*t, id);
    // A team the keeper formed for the pair is the feature's: left with the role alone, it ends
    // (told as the role's own leaving, which the client takes without a word); a team the role
    // made itself keeps it, and hears each companion go.
    const bool ends = formed && t->members.size() == 1;
    if (ends) RemoveMember(*t, role.roleId);
    for (std::int64_t id : ends ? std::vector<std::int64_t>{role.roleId} : gone) {
      SLeaveTeam left;
      left.leaveRoleId = id;
      left.result = SLeaveTeam::Success;
      core_->Send(c, left);
    }
    std::string names;
    for (std::int64_t id : gone) names += (names.empty() ? "" : ", ") + Id(id);
    Note(c, "DropCompanions",
         "role " + names + " leaves team " + Id(teamId) + (ends ? "; the team ends" : ""));
    return true;
  }

  // --- Leaving and leading ---------------------------------------------------------------------

  std::string LeaveTeam(GameConnection& c, GameRole& role, const CLeaveTeam&) {
    SLeaveTeam reply;
    reply.leaveRoleId = role.roleId;
    Team* t = TeamOf(role.roleId);
    if (t == nullptr) {
      reply.result = SLeaveTeam::NotInTeam;
      core_->Send(c, reply);
      Note(c, "LeaveTeam", "role " + Id(role.roleId) + " is in no team");
      return {};
    }
    const std::int64_t teamId = t->id;
    const bool ended = RemoveMember(*t, role.roleId);
    reply.result = SLeaveTeam::Success;
    core_->Send(c, reply);
    Note(c, "LeaveTeam",
         "role " + Id(role.roleId) + " leaves team " + Id(teamId) +
             (ended ? "; the team ends" : ""));
    return {};
  }

  std::string DismissTeam(GameConnection& c, GameRole& role, const CDismissTeam&) {
    Team* t = TeamOf(role.roleId);
    if (t == nullptr) return "the role is in no team";
    if (t->Leader() != role.roleId) return "the role does not lead its team";
    SDismissTeam reply;
    reply.teamId = t->id;
    reply.result = SDismissTeam::Success;
    End(*t);
    core_->Send(c, reply);
    Note(c, "DismissTeam", "team " + Id(reply.teamId) + " ends");
    return {};
  }

  std::string Kick(GameConnection& c, GameRole& role, const CKickTeamMember& m) {
    SKickTeamMember reply;
    reply.teamMemberRoleId = m.teamMemberRoleId;
    Team* t = TeamOf(role.roleId);
    const bool may = t != nullptr && t->Leader() == role.roleId &&
                     m.teamMemberRoleId != role.roleId && Holds(t->members, m.teamMemberRoleId);
    reply.result = may ? SKickTeamMember::Success : SKickTeamMember::NotInTeam;
    const std::int64_t teamId = may ? t->id : 0;
    if (may) RemoveMember(*t, m.teamMemberRoleId);
    core_->Send(c, reply);
    Note(c, "KickTeamMember",
         may ? "role " + Id(m.teamMemberRoleId) + " is kicked from team " + Id(teamId)
             : "role " + Id(m.teamMemberRoleId) + " answered NotInTeam");
    return {};
  }

  std::string Appoint(GameConnection& c, GameRole& role, const CAppointTeamLeader& m) {
    SAppointTeamLeader reply;
    reply.newLeaderRoleId = m.newLeaderRoleId;
    Team* t = TeamOf(role.roleId);
    const bool may = t != nullptr && t->Leader() == role.roleId &&
                     m.newLeaderRoleId != role.roleId && Holds(t->members, m.newLeaderRoleId);
    reply.result = may ? SAppointTeamLeader::Success : SAppointTeamLeader::NotInTeam;
    core_->Send(c, reply);
    if (!may) {
      Note(c, "AppointTeamLeader", "role " + Id(m.newLeaderRoleId) + " answered NotInTeam");
      return {};
    }
    MoveToFront(*t, m.newLeaderRoleId);
    matching_.erase(role.roleId);
    STeamLeaderChanged changed;
    changed.teamInfo = Info(*t);
    core_->Send(c, changed);
    Note(c, "AppointTeamLeader", "role " + Id(m.newLeaderRoleId) + " leads team " + Id(t->id));
    return {};
  }

  std::string TakeOver(GameConnection& c, GameRole& role, const CTeamTakeOver&) {
    STeamTakeOver reply;
    Team* t = TeamOf(role.roleId);
    if (t == nullptr)
      reply.result = STeamTakeOver::NotInTeam;
    else if (t->Leader() == role.roleId)
      reply.result = STeamTakeOver::AlreadyLeader;
    else if (Online(t->Leader()))
      reply.result = STeamTakeOver::LeaderOnline;
    else
      reply.result = STeamTakeOver::Success;
    if (reply.result == STeamTakeOver::Success) {
      matching_.erase(t->Leader());
      MoveToFront(*t, role.roleId);
      reply.teamInfo = Info(*t);
    }
    core_->Send(c, reply);
    Note(c, "TeamTakeOver",
         reply.result == STeamTakeOver::Success
             ? "role " + Id(role.roleId) + " leads team " + Id(t->id)
             : "answered " + std::to_string(reply.result));
    return {};
  }

  // --- Matching --------------------------------------------------------------------------------

  std::string AutoMatch(GameConnection& c, GameRole& role, const CAutoMatchTeam& m) {
    Team* t = TeamOf(role.roleId);
    if (!m.isLeader && t != nullptr) return "the role is in a team";
    if (m.isLeader && (t == nullptr || t->Leader() != role.roleId))
      return "the role does not lead a team";
    SAutoMatchTeam reply;
    reply.scope = m.scope;
    reply.isLeader = m.isLeader;
    reply.result = m.isLeader && Full(*t) ? SAutoMatchTeam::Full : SAutoMatchTeam::Success;
    core_->Send(c, reply);
    if (reply.result != SAutoMatchTeam::Success) {
      Note(c, "AutoMatchTeam", "answered " + std::to_string(reply.result));
      return {};
    }
    matching_[role.roleId] = Match{m.scope, m.isLeader};
    Note(c, "AutoMatchTeam",
         "role " + Id(role.roleId) + " matches for scope " + std::to_string(m.scope) +
             (m.isLeader ? " as leader" : ""));
    std::vector<std::int64_t> found;
    if (auto bots = matches_.find(m.scope); bots != matches_.end())
      for (std::int64_t id : bots->second)
        if (FreeBot(id)) found.push_back(id);
    if (found.empty()) return {};
    if (!m.isLeader) {
      // A team at a limit of one takes nobody: the role waits on.
      if (maxMembers_ < 2) return {};
      // The bots fill the new team but for the role's place.
      Team& formed = NewTeam(found.front());
      for (std::size_t i = 1;
           i < found.size() && formed.members.size() + 1 < static_cast<std::size_t>(maxMembers_);
           ++i)
        AddMember(formed, found[i]);
      JoinAsNewcomer(c, role, formed, "AutoMatchTeam");
      return {};
    }
    for (std::int64_t id : found) {
      if (Full(*t)) break;
      JoinBot(c, *t, id, "AutoMatchTeam");
    }
    return {};
  }

  std::string CancelMatch(GameConnection& c, GameRole& role, const CCancelAutoMatchTeam&) {
    const bool was = matching_.erase(role.roleId) != 0;
    core_->Send(c, SCancelAutoMatchTeam{});
    Note(c, "CancelAutoMatchTeam",
         "role " + Id(role.roleId) + (was ? " matches no more" : " was not matching"));
    return {};
  }

  // --- Chat and states -------------------------------------------------------------------------

  std::string TeamChat(GameConnection& c, GameRole& role, const CTeamChat& m) {
    STeamChat reply;
    reply.roleId = role.roleId;
    reply.chatUrl = m.chatUrl;
    reply.result = TeamOf(role.roleId) == nullptr ? STeamChat::NotInTeam : STeamChat::Success;
    core_->Send(c, reply);
    Note(c, "TeamChat",
         reply.result == STeamChat::Success ? "a clip to the team" : "answered NotInTeam");
    return {};
  }

  std::string RoleStates(GameConnection& c, GameRole& role, const CGetRoleIdSetStatus& m) {
    SGetRoleIdSetStatus reply;
    const Team* own = TeamOf(role.roleId);
    for (std::int64_t id : m.setRoleId) {
      const Team* theirs = TeamOf(id);
      std::int32_t state = kStateFree;
      if (theirs != nullptr)
        state = theirs == own ? kStateOwnTeam : kStateOtherTeam;
      else if (id != role.roleId && (!IsBot(id) || !Online(id)))
        state = kStateOffline;
      reply.mapRoleId2State[id] = state;
    }
    core_->Send(c, reply);
    return {};
  }

  RoleSection<TeamSection> section_;
  std::map<std::int64_t, TeamBot> bots_;
  std::map<std::int32_t, std::vector<std::int64_t>> matches_;
  std::int32_t maxMembers_ = 1;
  std::map<std::int64_t, TeamMemberInfo> roles_;  // real roles as last seen
  std::map<std::int64_t, Team> teams_;
  std::map<std::int64_t, std::int64_t> teamOf_;  // role id -> team id
  std::map<std::int64_t, Match> matching_;       // role id -> what it waits matched for
  std::int64_t nextTeamId_ = 1;
};

}  // namespace

std::unique_ptr<GameModule> MakeTeamModule() {
  return std::make_unique<TeamModule>();
}

}  // namespace tools
