/*
 * Forwards the hub's team calls to the one TeamMgr and turns its message records into the hub's
 * own types. Install registers one shared instance, and the class holds no state, so an answer is
 * only as fresh as TeamMgr at the moment of the call. The reading methods give an empty or zero
 * answer outside a team, while the commands and the two chat panel calls pass straight through.
 */
#include "features/social/team/TeamProvider.h"

#include <memory>

#include "features/social/team/TeamMgr.h"

namespace social {

namespace {

TeamMgr& Mgr() {
  return TeamMgr::Instance();
}

hub::ITeam::Member ToMember(const team::msg::TeamMemberInfo& info) {
  hub::ITeam::Member m;
  m.name = info.name;
  m.namePinyin = info.namePinyin;
  m.level = info.level;
  m.factionId = info.factionId;
  m.roleId = info.roleId;
  m.menpai = info.menpai;
  m.combat = info.combat;
  m.online = info.online;
  return m;
}

}  // namespace

void TeamProvider::Install() {
  hub::Hub::Install<hub::ITeam>(std::make_shared<TeamProvider>(), hub::ITeam::kAnsweredBy);
}

int TeamProvider::GetTeamState() {
  return Mgr().GetTeamState();
}

void TeamProvider::ShowTeamChatPanelIfCan() {
  Mgr().ShowTeamChatPanelIfCan();
}

void TeamProvider::HideTeamChatPanel() {
  Mgr().HideTeamChatPanel();
}

std::vector<hub::ITeam::Member> TeamProvider::Members() {
  std::vector<Member> out;
  const team::msg::TeamInfo* team = Mgr().GetTeamInfo();
  // A team id of 0 or below counts as no team, so callers get an empty list.
  if (team == nullptr || team->teamId <= 0) return out;
  out.reserve(team->listMember.size());
  // Two passes bring the leader forward and keep the rest in order: roles 7, 9, 4 with leader 9
  // come out as 9, 7, 4. If no record matches the leader, this pass adds nothing and the second
  // adds them all.
  for (const auto& info : team->listMember)
    if (info.roleId == team->leaderRoleId) {
      out.push_back(ToMember(info));
      break;
    }
  for (const auto& info : team->listMember)
    if (info.roleId != team->leaderRoleId) out.push_back(ToMember(info));
  return out;
}

hub::ITeam::TeamMount TeamProvider::GetTeamMount() {
  const team::msg::TeamInfo* team = Mgr().GetTeamInfo();
  if (Mgr().GetTeamState() == TeamMgr::NotInTeam || team == nullptr) return {};
  return {team->mountsAttribute.mountsId, team->mountsAttribute.velocity};
}

int TeamProvider::GetTeamMemberNum() {
  return Mgr().GetTeamState() == TeamMgr::NotInTeam ? 0 : Mgr().GetTeamMemberNum();
}

std::int64_t TeamProvider::TeamId() {
  return Mgr().GetTeamState() == TeamMgr::NotInTeam ? 0 : Mgr().GetTeamInfo()->teamId;
}

std::int64_t TeamProvider::LeaderRoleId() {
  return Mgr().GetTeamState() == TeamMgr::NotInTeam ? 0 : Mgr().GetTeamInfo()->leaderRoleId;
}

bool TeamProvider::AppointTeamLeader(std::int64_t newLeaderRoleId) {
  return Mgr().AppointTeamLeader(newLeaderRoleId);
}

bool TeamProvider::TeamTakeOver() {
  return Mgr().TeamTakeOver();
}

}  // namespace social
