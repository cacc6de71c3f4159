/*
 * Keeps the client's copy of the player's team and sends the player's wishes about it to the
 * server. A request that has a precondition is tested against the held team first; no request
 * edits the team record, which changes when a server message reaches one of the handlers Init
 * joins. Those handlers replace the record through SetTeam, or edit the member list and then call
 * RebuildMemberMaps, because both member maps are derived from that list and one of them holds raw
 * pointers into it. Init must run before messages can be heard, and ClearRoleState or Reset drops
 * what belongs to the previous role.
 */
#include "features/social/team/TeamMgr.h"

#include <set>
#include <string>

#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/social/SocialRequests.h"
#include "features/social/team/TeamEvent.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "ui/ViewManager.h"

using namespace team::msg;

namespace social {

namespace {

void Error(const std::string& line) {
  engine::Log::Error(line);
}

// A name that yields no view type counts as not shown, so callers need no null test of their own.
bool Shows(const char* panel) {
  ui::ViewType type = ViewManager::Name2Type(panel);
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

// Between test cases: no handlers, no team.
const engine::Resets::Entry kResetEntry("TeamMgr", engine::Resets::kFeatures + 1,
                                        [] { TeamMgr::Instance().Reset(); });

}  // namespace

// Built at the first call, so the reset entry above can be registered before a manager exists.
TeamMgr& TeamMgr::Instance() {
  static TeamMgr instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void TeamMgr::Init() {
  // A second Init leaves the lists before joining them again; otherwise each message would be
  // handled twice.
  Shutdown();
  leaveHandlers_ = {
      Net::JoinHandler(&TeamMgr::OnSTeam),
      Net::JoinHandler(&TeamMgr::OnSCreateTeam),
      Net::JoinHandler(&TeamMgr::OnSApplyTeam),
      Net::JoinHandler(&TeamMgr::OnSLeaveTeam),
      Net::JoinHandler(&TeamMgr::OnSDismissTeam),
      Net::JoinHandler(&TeamMgr::OnSInviteToTeam),
      Net::JoinHandler(&TeamMgr::OnSBeInvitedToTeam),
      Net::JoinHandler(&TeamMgr::OnSAcceptInvitationToTeam),
      Net::JoinHandler(&TeamMgr::OnSJoinTeamForNewcomer),
      Net::JoinHandler(&TeamMgr::OnSJoinTeamForOld),
      Net::JoinHandler(&TeamMgr::OnSTeamLeaderChanged),
      Net::JoinHandler(&TeamMgr::OnSApproveApplicationToTeam),
      Net::JoinHandler(&TeamMgr::OnSRemoveTeamApplicant),
      Net::JoinHandler(&TeamMgr::OnSRemoveTeamInvitation),
      Net::JoinHandler(&TeamMgr::OnSAutoMatchTeam),
      Net::JoinHandler(&TeamMgr::OnSCancelAutoMatchTeam),
      Net::JoinHandler(&TeamMgr::OnSKickTeamMember),
      Net::JoinHandler(&TeamMgr::OnSTeamChat),
      Net::JoinHandler(&TeamMgr::OnSAppointTeamLeader),
      Net::JoinHandler(&TeamMgr::OnSAddApplicantToTeam),
      Net::JoinHandler(&TeamMgr::OnSTeamMemberOnlineStateChanged),
      Net::JoinHandler(&TeamMgr::OnSApplyTeamFromRole),
      Net::JoinHandler(&TeamMgr::OnSTeamMemberLevelChanged),
      Net::JoinHandler(&TeamMgr::OnSGetRoleIdSetStatus),
      Net::JoinHandler(&TeamMgr::OnSTeamTakeOver),
  };
}

void TeamMgr::Shutdown() {
  // Each entry undoes one join. The list is emptied afterwards, so a repeated Shutdown, or the one
  // inside Init, finds nothing left to undo.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void TeamMgr::ClearRoleState() {
  mTeamInfo.reset();
  // These pointers lead into the member list of the record just released, so they have to go
  // together with it.
  mDicTeamMemberInfo.clear();
  mDicTeamMemberIndex.clear();
  GetInviteTime2RoleId.clear();
  mDicRoleId2RoleState.clear();
  // Back to "none yet", so the next role's first retry is not held up by the previous role's.
  mLastStatusRetry = -1;
  HideTeamChatPanel();
}

void TeamMgr::Reset() {
  Shutdown();
  mTeamInfo.reset();
  mDicTeamMemberInfo.clear();
  mDicTeamMemberIndex.clear();
  GetInviteTime2RoleId.clear();
  mDicRoleId2RoleState.clear();
  mLastStatusRetry = -1;
}

// --- Team record -------------------------------------------------------------------------------

void TeamMgr::SetTeam(const TeamInfo* info) {
  // The record is copied into a new object instead of being overwritten: whoever still holds the
  // old shared pointer keeps the old team unchanged, while raw member pointers taken earlier must
  // no longer be used.
  mTeamInfo = info != nullptr ? std::make_shared<TeamInfo>(*info) : nullptr;
  RebuildMemberMaps();
}

// Must follow every change to the number or order of members. Adding to or erasing from the vector
// moves its elements, which leaves the stored pointers and positions wrong until they are refilled
// here.
void TeamMgr::RebuildMemberMaps() {
  mDicTeamMemberInfo.clear();
  mDicTeamMemberIndex.clear();
  if (!mTeamInfo) return;
  std::vector<TeamMemberInfo>& members = mTeamInfo->listMember;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::int64_t id = members[i].roleId;
    // With members 7, 8, 7 the entry for 7 ends at position 2 and the maps hold two roles, while
    // GetTeamMemberNum still counts three list entries.
    if (mDicTeamMemberIndex.count(id) != 0)
      engine::Log::Warning("[TeamMgr.RebuildMemberMaps] repeated member " + std::to_string(id) +
                           ", the later one kept");
    mDicTeamMemberInfo[id] = &members[i];
    mDicTeamMemberIndex[id] = static_cast<int>(i);
  }
  // Raised last, so listeners that query the manager find both maps complete.
  TeamEvent::OnTeamMerberChange.Raise();
}

// Changes the list only. The maps are stale from here until the caller runs RebuildMemberMaps, so
// nothing may look a member up in between.
void TeamMgr::RemoveMemberAt(int index) {
  if (!mTeamInfo || index < 0 || index >= static_cast<int>(mTeamInfo->listMember.size())) return;
  mTeamInfo->listMember.erase(mTeamInfo->listMember.begin() + index);
}

bool TeamMgr::TeamPanelShows() const {
  return Shows(kTeamPanel);
}

bool TeamMgr::TeamMenuShows() const {
  return Shows(kTeamPanel) || Shows(kFactionFightPanel) || Shows(kAllServerFightFOPPanel) ||
         Shows(kSpouseFightFOPPanel);
}

// --- Queries -----------------------------------------------------------------------------------

bool TeamMgr::IsLeader() const {
  // False without a team, so a caller that needs to tell "no team" from "not the leader" has to
  // test HasTeam first, as DismissTeam does.
  return mTeamInfo && mTeamInfo->leaderRoleId == hub::Role().RoleId();
}

TeamMgr::TeamState TeamMgr::GetTeamState() const {
  // A held record with a teamId of 0 or less counts as no team here, although HasTeam, which looks
  // only at the pointer, answers true for it.
  if (!mTeamInfo || mTeamInfo->teamId <= 0) return NotInTeam;
  return IsLeader() ? TeamLeader : TeamMember;
}

const TeamMgr::TeamMemberInfo* TeamMgr::GetTeamMemberInfo(std::int64_t roleId) const {
  auto it = mDicTeamMemberInfo.find(roleId);
  return it == mDicTeamMemberInfo.end() ? nullptr : it->second;
}

int TeamMgr::GetTeamMemberIndex(std::int64_t roleId) const {
  auto it = mDicTeamMemberIndex.find(roleId);
  return it == mDicTeamMemberIndex.end() ? -1 : it->second;
}

int TeamMgr::GetTeamMemberNum() const {
  return mTeamInfo ? static_cast<int>(mTeamInfo->listMember.size()) : 0;
}

bool TeamMgr::IsTeamFull() const {
  return mTeamInfo && GetTeamMemberNum() >= cfg::Consts::TEAM_MAX_MEMBER;
}

bool TeamMgr::NeedSkipTask() const {
  return GetTeamState() == TeamMember;
}

const char* TeamMgr::StateName(TeamState state) {
  switch (state) {
    case NotInTeam:
      return "NotInTeam";
    case TeamLeader:
      return "TeamLeader";
    case TeamMember:
      return "TeamMember";
  }
  // Reached only by a value outside the enum, for example one cast from an integer.
  return "Unknown";
}

// Example: map 30 follows 20, 20 follows 10, and 10 has a preMapCfgId of 0. Asked for 30, the loop
// moves to 20, then to 10, and answers the row of 10. Asked for 10 itself it answers null, because
// a map without a predecessor has no root of its own.
const cfg::MapCfg* TeamMgr::GetRootMap(int mapCfgId) {
  const cfg::MapCfg* row = cfg::MapCfg::Get(mapCfgId);
  if (row == nullptr || row->preMapCfgId < 1) return nullptr;
  std::set<int> seen{row->id};
  for (int steps = 0; row->preMapCfgId >= 1; ++steps) {
    const int next = row->preMapCfgId;
    // With the limit of 64, 64 links are followed; if the row reached then still names a
    // predecessor, the search gives up.
    if (steps >= kMaxMapChain) {
      Error("[TeamMgr.GetRootMap] the chain of map " + std::to_string(mapCfgId) +
            " is longer than " + std::to_string(kMaxMapChain) + " maps");
      return nullptr;
    }
    // The starting map is in the set too, so a map that names itself as predecessor is caught at
    // the first step.
    if (!seen.insert(next).second) {
      Error("[TeamMgr.GetRootMap] the chain of map " + std::to_string(mapCfgId) +
            " comes back to map " + std::to_string(next));
      return nullptr;
    }
    const cfg::MapCfg* pre = cfg::MapCfg::Get(next);
    if (pre == nullptr) {
      Error("[TeamMgr.GetRootMap] map " + std::to_string(row->id) + " follows map " +
            std::to_string(next) + ", which has no row");
      return nullptr;
    }
    row = pre;
  }
  return row;
}

// The ranks are a display order and differ from the numeric order of the state codes. A role never
// asked and a code not listed here share rank 6, so both sort to the end.
int TeamMgr::InviteStateRank(std::int64_t roleId) const {
  auto it = mDicRoleId2RoleState.find(roleId);
  if (it == mDicRoleId2RoleState.end()) return 6;
  switch (it->second) {
    case SInviteToTeam::Normal:
      return 0;
    case SInviteToTeam::InActivity:
      return 1;
    case SInviteToTeam::InBattle:
      return 2;
    case SInviteToTeam::InTask:
      return 3;
    case SInviteToTeam::InOtherTeam:
      return 4;
    case SInviteToTeam::InSelfTeam:
      return 5;
    default:
      return 6;
  }
}

// The size of the answer tells what decided: 2 for the rank, 1 for the id. A free role 9 against
// role 3 in battle has ranks 0 and 2 and gives -2; roles 3 and 9 with equal ranks give -1. The ids
// are compared, not subtracted, since a 64-bit difference might not fit the int result.
int TeamMgr::CompareInviteState(std::int64_t x, std::int64_t y) const {
  const int rx = InviteStateRank(x);
  const int ry = InviteStateRank(y);
  if (rx != ry) return rx < ry ? -2 : 2;
  if (x == y) return 0;
  return x < y ? -1 : 1;
}

// --- Requests ----------------------------------------------------------------------------------

using requests::Refuse;
using requests::SendAwaiting;

bool TeamMgr::CreateTeam() {
  // Refuse hands back its condition after logging the line, so a true condition ends the request
  // before anything is sent. The other requests follow the same pattern.
  if (Refuse(HasTeam(), "[TeamMgr.CreateTeam]Already in a team.")) return false;
  return SendAwaiting<SCreateTeam>(CCreateTeam{});
}

bool TeamMgr::ApplyTeam(std::int64_t teamId) {
  if (Refuse(HasTeam(), "[TeamMgr.ApplyTeam]Already in a team.")) return false;
  CApplyTeam req;
  req.teamId = teamId;
  return SendAwaiting<SApplyTeam>(req);
}

bool TeamMgr::ApplyTeamFromRole(std::int64_t fromRoleId) {
  if (Refuse(HasTeam(), "[TeamMgr.ApplyTeamFromRole]Already in a team.")) return false;
  CApplyTeamFromRole req;
  req.fromRoleId = fromRoleId;
  return SendAwaiting<SApplyTeamFromRole>(req);
}

bool TeamMgr::AcceptInvitationToTeam(std::int64_t teamId) {
  if (Refuse(HasTeam(), "[TeamMgr.AcceptInvitationToTeam]Already in a team.")) return false;
  CAcceptInvitationToTeam req;
  req.teamId = teamId;
  return SendAwaiting<SAcceptInvitationToTeam>(req);
}

bool TeamMgr::LeaveTeam() {
  if (Refuse(!HasTeam(), "[TeamMgr.LeaveTeam]Not in a team.")) return false;
  return SendAwaiting<SLeaveTeam>(CLeaveTeam{});
}

bool TeamMgr::DismissTeam() {
  // The tests stop at the first one that refuses, so a player without a team gets one log line,
  // not a second about leadership.
  if (Refuse(!HasTeam(), "[TeamMgr.DismissTeam]Not in a team.") ||
      Refuse(!IsLeader(), "[TeamMgr.DismissTeam]Only leader can dismiss team."))
    return false;
  return SendAwaiting<SDismissTeam>(CDismissTeam{});
}

bool TeamMgr::InviteToTeam(std::int64_t inviteRoleId) {
  // Fullness matters only when there is a team; a player without one passes.
  if (Refuse(HasTeam() && IsTeamFull(), "[TeamMgr.InviteToTeam]team is already full."))
    return false;
  CInviteToTeam req;
  req.inviteRoleId = inviteRoleId;
  return SendAwaiting<SInviteToTeam>(req);
}

bool TeamMgr::ApproveApplicationToTeam(std::int64_t applicantRoleId) {
  // Without a team there is nothing to approve into: nothing is sent or logged, and the caller
  // hears the refusal in the answer.
  if (!HasTeam()) return false;
  if (Refuse(IsTeamFull(), "TeamMgr.ApproveApplicationToTeam:TeamInfo.count is full")) return false;
  CApproveApplicationToTeam req;
  req.applicantRoleId = applicantRoleId;
  return SendAwaiting<SApproveApplicationToTeam>(req);
}

bool TeamMgr::AutoMatchTeam(int scope, bool isLeader) {
  // The flag is the caller's claim and chooses the rules. Matching as leader needs a team that is
  // led by the player and has room; matching as a single player needs no team at all.
  if (isLeader) {
    if (Refuse(!HasTeam(), "[TeamMgr.AutoMatchTeam]Not in a team.") ||
        Refuse(!IsLeader(), "[TeamMgr.AutoMatchTeam]Not a leader.") ||
        Refuse(IsTeamFull(), "[TeamMgr.AutoMatchTeam]Team is already full."))
      return false;
  } else if (Refuse(HasTeam(), "[TeamMgr.AutoMatchTeam]Already in a team.")) {
    return false;
  }
  CAutoMatchTeam req;
  req.scope = scope;
  req.isLeader = isLeader;
  return SendAwaiting<SAutoMatchTeam>(req);
}

bool TeamMgr::CancelAutoMatchTeam() {
  return SendAwaiting<SCancelAutoMatchTeam>(CCancelAutoMatchTeam{});
}

bool TeamMgr::KickTeamMember(std::int64_t teamMemberRoleId) {
  if (Refuse(!HasTeam(), "[TeamMgr.KickTeamMember]Not in a team.") ||
      Refuse(!IsLeader(), "[TeamMgr.KickTeamMember]Only leader can kick team member."))
    return false;
  CKickTeamMember req;
  req.teamMemberRoleId = teamMemberRoleId;
  return SendAwaiting<SKickTeamMember>(req);
}

bool TeamMgr::AppointTeamLeader(std::int64_t newLeaderRoleId) {
  // One test covers both cases: without a team the state is NotInTeam, which is refused like
  // TeamMember.
  if (Refuse(GetTeamState() != TeamLeader,
             "[TeamMgr.AppointTeamLeader]Only team leader can appoint team leader"))
    return false;
  CAppointTeamLeader req;
  req.newLeaderRoleId = newLeaderRoleId;
  return SendAwaiting<SAppointTeamLeader>(req);
}

bool TeamMgr::TeamTakeOver() {
  const TeamState state = GetTeamState();
  if (Refuse(
          state != TeamMember,
          std::string("[TeamMgr.TeamTakeOver] only team member can take over team, cur state is ") +
              StateName(state)))
    return false;
  // A member state implies a team; an empty member list has no leader online.
  const bool leaderOnline = !mTeamInfo->listMember.empty() && mTeamInfo->listMember.front().online;
  // Only the first list entry is looked at, so this relies on the leader being listed first. Its
  // flag is kept current by OnSTeamMemberOnlineStateChanged.
  if (Refuse(leaderOnline, "[TeamMgr.TeamTakeOver] team leader is online")) return false;
  return SendAwaiting<STeamTakeOver>(CTeamTakeOver{});
}

bool TeamMgr::TeamChat(const std::string& chatUrl) {
  if (Refuse(!HasTeam(), "[TeamMgr.TeamChat]Not in a team.")) return false;
  CTeamChat req;
  req.chatUrl = chatUrl;
  return SendAwaiting<STeamChat>(req);
}

bool TeamMgr::SetInviteRoleIdList(const std::set<std::int64_t>& setRoleHashSet) {
  CGetRoleIdSetStatus req;
  req.setRoleId = setRoleHashSet;
  return SendAwaiting<SGetRoleIdSetStatus>(req);
}

bool TeamMgr::AskRoleIdSetStatusAgain(const std::set<std::int64_t>& setRoleHashSet) {
  // With the wait of 1.0 second and a retry at 10.0, a call at 10.6 answers false and one at 11.0
  // is sent. A direct SetInviteRoleIdList is neither held back nor counted.
  const double now = engine::Clock::RealTime();
  if (mLastStatusRetry >= 0 && now - mLastStatusRetry < kStatusRetrySeconds) return false;
  // Noted before sending, so an attempt that fails to go out also starts the wait.
  mLastStatusRetry = now;
  return SetInviteRoleIdList(setRoleHashSet);
}

// --- The team voice chat panel -----------------------------------------------------------------

void TeamMgr::ShowTeamChatPanelIfCan() {
  bool can = GetTeamState() != NotInTeam;
  if (can) {
    const int map = hub::Role().MapCfgId();
    // The banquet map is the first row's in file order; an empty table has none (no warning:
    // this runs at every team change and map entry).
    const auto* drinks = cfg::DrinkCfg::GetAllList();
    const cfg::DrinkCfg* banquet =
        drinks != nullptr && !drinks->empty() ? drinks->front().get() : nullptr;
    const cfg::MarryCfg* wedding = cfg::MarryCfg::Get(1);
    if ((banquet != nullptr && banquet->mapCfgId == map) ||
        (wedding != nullptr && wedding->mapId == map))
      can = false;
  }
  if (!can) {
    HideTeamChatPanel();
    return;
  }
  // This runs often, so a panel already open is left as it is instead of being shown again.
  if (Shows(kTeamChatPanel)) return;
  ViewManager::GetInstance().ShowView(std::string(kTeamChatPanel), -1, {}, false, true);
}

void TeamMgr::HideTeamChatPanel() {
  ui::ViewType type = ViewManager::Name2Type(kTeamChatPanel);
  if (type != nullptr && ViewManager::GetInstance().IsShow(type))
    ViewManager::GetInstance().HideView(type);
}

}  // namespace social
