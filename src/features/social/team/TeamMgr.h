#pragma once
// TeamMgr: the single holder of the player's team. It keeps the team record the server sent, maps
// from member role id to the member's record and to its position (0 is the leader), the last
// invitation time per invited role, and the invitable states of the roles last asked. It is the
// only sender of team.msg requests (each checked before it is sent: a refusal writes one
// "[TeamMgr.Method]..." line to the error log, sends nothing and answers false) and the only
// receiver of its server messages (TeamMgrHandlers.cpp).
//
// While no team panel is shown the manager speaks the team's news itself (joins, leaves, kicks,
// the dismissal, leader changes, online cues); while it is shown it raises the TeamEvent lists
// instead and the panel speaks.
//
// The team and the maps are cleared at logout and on a change of role (ClearRoleState), so a new
// role never hears or reads the previous one's team. Records handed out (GetTeamMemberInfo,
// mTeamInfo) are valid until the next server message: a caller that keeps one copies it, or
// keeps the shared pointer of mTeamInfo.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/social/team/TeamMsg.h"

namespace cfg {
struct MapCfg;
}

namespace social {

class TeamMgr {
 public:
  using TeamInfo = team::msg::TeamInfo;
  using TeamMemberInfo = team::msg::TeamMemberInfo;

  // Numbered as hub::ITeam's states.
  enum TeamState : int { NotInTeam = 0, TeamLeader = 1, TeamMember = 2 };

  // Texts of the notices the manager speaks (ids into the strings table).
  static constexpr int TTS_MENU_JOIN_TEAM = 2442;
  static constexpr int TTS_MENU_JOIN = 2443;
  static constexpr int TTS_MENU_JOINTEAM = 2444;
  static constexpr int TTS_MENU_JOINTEAMS = 2445;
  static constexpr int TTS_MENU_WANJIA = 2446;
  static constexpr int TTS_MENU_KICK_OUT = 2447;
  static constexpr int TTS_MENU_LEAVE_OTHER = 2449;
  static constexpr int TTS_MENU_DISMISS_TEAM = 2450;
  static constexpr int TTS_MENU_TEAM_LEADER_NEW_LEADER = 2467;
  static constexpr int TTS_MENU_TEAM_LEADER_FOR_MEMBER = 2468;
  static constexpr int TTS_MENU_TEAM_FULL = 2482;
  static constexpr int TTS_MENU_OFFLINE_OVER_TIME = 2497;
  static constexpr int TTS_IN_FACTION_ON_AUTO = 7101;
  static constexpr int TTS_IN_CANNIBAL_ON_AUTO = 7102;
  // A matching refused for a full team, or for a reason this client does not know: said, never
  // left unheard.
  static constexpr int TTS_FULL_ON_AUTO = 3706;
  static constexpr int TTS_AUTO_REFUSED = 3704;
  static constexpr int TTS_KICK_FACTION = 7103;
  static constexpr int TTS_KICK_CANNIBAL = 7104;
  static constexpr int TTS_IN_CANNIBAL = 3698;
  static constexpr int TTS_OTHER_IN_FACTION_FIGHT = 3692;
  static constexpr int TTS_MENU_INVITE_NORMAL = 2459;
  static constexpr int TTS_MENU_INVITE_FULL = 2458;
  static constexpr int TTS_MENU_INVITE_INACTIVITY = 2457;
  static constexpr int TTS_MENU_INVITE_INBATTLE = 2456;
  static constexpr int TTS_MENU_INVITE_INOTHERTEAM = 2455;
  static constexpr int TTS_MENU_INVITE_INSELFTEAM = 2454;
  static constexpr int TTS_MENU_INVITE_OFFLINE = 2453;
  static constexpr int TTS_MENU_INVITE_IN_TASK = 2478;
  static constexpr int TTS_MENU_INVITE_FORBID_MAP = 2498;
  static constexpr int TTS_MENU_GRAB_NO_OPEN = 3621;
  static constexpr int TTS_MENU_MAP_ON_OPEN = 3622;
  static constexpr int TTS_NOT_OPEN_TEAM = 3628;
  static constexpr int TTS_KICK_OUT = 3657;
  static constexpr int TTS_CANNIBAL_NOT_OPEN = 3672;
  static constexpr int TTS_LEAVE_FACTION_FIGHT = 3694;
  static constexpr int TTS_LEAVE_CANNIBAL = 3695;
  static constexpr int TTS_DISMISS_FACTION_FIGHT = 3694;
  static constexpr int TTS_DISMISS_CANNIBAL = 3695;

  // The panels whose showing silences the manager's own notices (by class name).
  static constexpr const char* kTeamPanel = "TeamPanel";
  static constexpr const char* kTeamChatPanel = "TeamChatPanel";
  static constexpr const char* kFactionFightPanel = "FactionFightPanel";
  static constexpr const char* kAllServerFightFOPPanel = "AllServerFightFOPPanel";
  static constexpr const char* kSpouseFightFOPPanel = "SpouseFightFOPPanel";

  // The longest chain of predecessor maps GetRootMap follows before it gives up.
  static constexpr int kMaxMapChain = 64;
  // A status request repeated for a role without a record waits this long after the last one.
  static constexpr double kStatusRetrySeconds = 1.0;
  // The most applicants held; the oldest goes when a new one would pass it.
  static constexpr std::size_t kMaxApplicants = 100;
  // The most invitations waiting in the pop-up queue at once; a further one is dropped.
  static constexpr std::size_t kMaxQueuedInvitations = 10;

  static TeamMgr& Instance();

  // Adds the manager's handler to each of the 25 server messages' lists (replacing none).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's team, both member maps, the invitation times, the role states and the
  // status retry (logout, a change of role), and hides the team voice chat.
  void ClearRoleState();
  // All of the above and the handlers (a module reset, tests).
  void Reset();

  // --- State, read by the whole client -------------------------------------------------------
  // The player's team as last received; null without one. Only the manager's handlers write it.
  std::shared_ptr<TeamInfo> mTeamInfo;
  // Role id -> the real time since start-up (seconds) at which the team panel last invited that
  // role; the team panel writes and reads it, the manager only clears it with the role.
  std::map<std::int64_t, double> GetInviteTime2RoleId;
  // Role id -> state code of the last SGetRoleIdSetStatus, replaced whole by each answer.
  std::map<std::int64_t, std::int32_t> mDicRoleId2RoleState;

  // Role id -> the member's record / position, describing exactly mTeamInfo->listMember (both
  // empty without a team).
  const std::map<std::int64_t, TeamMemberInfo*>& DicTeamMemberInfo() const {
    return mDicTeamMemberInfo;
  }
  const std::map<std::int64_t, int>& DicTeamMemberIndex() const { return mDicTeamMemberIndex; }

  // --- Queries (no side effects) -------------------------------------------------------------
  // NotInTeam without a team or with a teamId of 0 or less; TeamLeader when the leader is the
  // player; TeamMember otherwise. Computed at each call.
  TeamState GetTeamState() const;
  // The member's record, or null when the role is not a member (or there is no team).
  const TeamMemberInfo* GetTeamMemberInfo(std::int64_t roleId) const;
  // The member's position in the member list (0 the leader), or -1.
  int GetTeamMemberIndex(std::int64_t roleId) const;
  // The number of members, 0 without a team.
  int GetTeamMemberNum() const;
  // Whether the team holds cfg::Consts::TEAM_MAX_MEMBER members or more (false without one).
  bool IsTeamFull() const;
  // True exactly for a plain member: the leader runs the tasks.
  bool NeedSkipTask() const;
  const TeamInfo* GetTeamInfo() const { return mTeamInfo.get(); }
  // The name of state `state` ("NotInTeam", "TeamLeader", "TeamMember").
  static const char* StateName(TeamState state);

  // The root of a map's chain of predecessors: from the row of mapCfgId, preMapCfgId is followed
  // while it is 1 or more, and the last row reached is answered. Null when the map has no row or
  // no predecessor, and, with a log line, when the chain runs into a missing row, loops, or is
  // longer than kMaxMapChain.
  static const cfg::MapCfg* GetRootMap(int mapCfgId);
  // The sound of a member going online or offline by its position in the member list (0 for
  // the positions that have none: only the first three have cues).
  static int OnlineCue(int position, bool online);

  // The place of a role in the list of roles to invite, by its last asked state: 0 free (0),
  // 1 in an activity (2), 2 in battle (1), 3 in a task (7), 4 in another team (5), 5 in the
  // player's team (4), 6 any other state or none asked.
  int InviteStateRank(std::int64_t roleId) const;
  // The order of that list: by InviteStateRank, then the smaller role id first. Negative when
  // x comes first, positive when y does, 0 only for the same id: a strict weak order over any
  // set of ids, whatever the state map holds.
  int CompareInviteState(std::int64_t x, std::int64_t y) const;

  // --- Requests: true when sent ---------------------------------------------------------------
  bool CreateTeam();
  bool ApplyTeam(std::int64_t teamId);
  bool ApplyTeamFromRole(std::int64_t fromRoleId);
  bool AcceptInvitationToTeam(std::int64_t teamId);
  bool LeaveTeam();
  // CDismissTeam travels with teamId 0.
  bool DismissTeam();
  // A player without a team may invite (the server then founds one).
  bool InviteToTeam(std::int64_t inviteRoleId);
  bool ApproveApplicationToTeam(std::int64_t applicantRoleId);
  bool AutoMatchTeam(int scope, bool isLeader);
  bool CancelAutoMatchTeam();
  bool KickTeamMember(std::int64_t teamMemberRoleId);
  bool AppointTeamLeader(std::int64_t newLeaderRoleId);
  bool TeamTakeOver();
  bool TeamChat(const std::string& chatUrl);
  // Asks the states of these roles (a copy of the set travels).
  bool SetInviteRoleIdList(const std::set<std::int64_t>& setRoleHashSet);
  // The same, for a list that found a role without a record and asks again on its own: sent at
  // most once per kStatusRetrySeconds of real time, so a repeat step that runs every frame does
  // not flood the server. False (nothing logged) while the last retry is too recent.
  bool AskRoleIdSetStatusAgain(const std::set<std::int64_t>& setRoleHashSet);

  // --- The team voice chat panel --------------------------------------------------------------
  // Shows TeamChatPanel (layer -1, no parameter, not modal, single instance) when the player is
  // in a team and not on the faction banquet map (the first cfg::DrinkCfg row's map) nor on the
  // wedding map (cfg::MarryCfg row 1); hides it in every other case.
  void ShowTeamChatPanelIfCan();
  void HideTeamChatPanel();

  // --- Server messages (TeamMgrHandlers.cpp) --------------------------------------------------
  void OnSTeam(team::msg::STeam& msg);
  void OnSCreateTeam(team::msg::SCreateTeam& msg);
  void OnSApplyTeam(team::msg::SApplyTeam& msg);
  void OnSLeaveTeam(team::msg::SLeaveTeam& msg);
  void OnSDismissTeam(team::msg::SDismissTeam& msg);
  void OnSInviteToTeam(team::msg::SInviteToTeam& msg);
  void OnSBeInvitedToTeam(team::msg::SBeInvitedToTeam& msg);
  void OnSAcceptInvitationToTeam(team::msg::SAcceptInvitationToTeam& msg);
  void OnSJoinTeamForNewcomer(team::msg::SJoinTeamForNewcomer& msg);
  void OnSJoinTeamForOld(team::msg::SJoinTeamForOld& msg);
  void OnSTeamLeaderChanged(team::msg::STeamLeaderChanged& msg);
  void OnSApproveApplicationToTeam(team::msg::SApproveApplicationToTeam& msg);
  void OnSRemoveTeamApplicant(team::msg::SRemoveTeamApplicant& msg);
  void OnSRemoveTeamInvitation(team::msg::SRemoveTeamInvitation& msg);
  void OnSAutoMatchTeam(team::msg::SAutoMatchTeam& msg);
  void OnSCancelAutoMatchTeam(team::msg::SCancelAutoMatchTeam& msg);
  void OnSKickTeamMember(team::msg::SKickTeamMember& msg);
  void OnSTeamChat(team::msg::STeamChat& msg);
  void OnSAppointTeamLeader(team::msg::SAppointTeamLeader& msg);
  void OnSAddApplicantToTeam(team::msg::SAddApplicantToTeam& msg);
  void OnSTeamMemberOnlineStateChanged(team::msg::STeamMemberOnlineStateChanged& msg);
  void OnSApplyTeamFromRole(team::msg::SApplyTeamFromRole& msg);
  void OnSTeamMemberLevelChanged(team::msg::STeamMemberLevelChanged& msg);
  void OnSGetRoleIdSetStatus(team::msg::SGetRoleIdSetStatus& msg);
  void OnSTeamTakeOver(team::msg::STeamTakeOver& msg);

 private:
  TeamMgr() = default;
  bool HasTeam() const { return mTeamInfo != nullptr; }
  bool IsLeader() const;
  // The team becomes a copy of `info` (null: no team), then the maps are rebuilt.
  void SetTeam(const TeamInfo* info);
  // Refills both maps from the member list and raises OnTeamMerberChange (nothing is raised
  // without a team).
  void RebuildMemberMaps();
  // Removes the member at `index` of the list (ignored when out of range).
  void RemoveMemberAt(int index);
  // Whether the team panel is shown; whether any of the four team menus is.
  bool TeamPanelShows() const;
  bool TeamMenuShows() const;

  std::map<std::int64_t, TeamMemberInfo*> mDicTeamMemberInfo;
  std::map<std::int64_t, int> mDicTeamMemberIndex;
  // Real time of the last status retry (negative: none yet).
  double mLastStatusRetry = -1;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace social
