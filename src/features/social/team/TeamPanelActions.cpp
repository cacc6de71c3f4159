// The team panel's whole-team side: creating, leaving, dismissing and taking over the team, and
// the notices the panel speaks while it shows: a new leader, a member joining, the player
// joining a team.

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamPanel.h"
#include "shell/ProjectUtils.h"

namespace social {

// --- Texts of the answers ------------------------------------------------------------------------

int TeamPanel::LeaveTextForSelf(int result) {
  switch (result) {
    case 0:
      return TTS_MENU_LEAVE_ONESELF;
    case 4:
      return TTS_LEAVE_FACTION_FIGHT;
    case 5:
      return TTS_LEAVE_CANNIBAL;
    default:
      return 0;
  }
}

int TeamPanel::DismissText(int result) {
  switch (result) {
    case 0:
      return TTS_MENU_DISMISS_TEAM;
    case 1:
      return TTS_DISMISS_FACTION_FIGHT;
    case 2:
      return TTS_DISMISS_CANNIBAL;
    default:
      return 0;
  }
}

int TeamPanel::TakeOverText(int result) {
  switch (result) {
    case 0:
      return TTS_TAKE_LEADER_SUCCESS;
    case 1:
      return TTS_TAKE_LEADER_ONT_IN_TEAM;
    case 2:
      return TTS_TAKE_LEADER_ALREADY;
    case 3:
      return TTS_TAKE_LEADER_ONLINE;
    default:
      return 0;
  }
}

void TeamPanel::CloseAllSilently() {
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

// --- Requests ------------------------------------------------------------------------------------

void TeamPanel::OnMenuCreateTeam() {
  ShowMenuAndList(false, false);
  Sent(TeamMgr::Instance().CreateTeam());
}

void TeamPanel::OnMenuLeaveTeam() {
  if (Info() == nullptr) return;
  BeginWait(Stage::LeaveIng);
  Sent(TeamMgr::Instance().LeaveTeam());
}

void TeamPanel::OnMenuDismiss() {
  BeginWait(Stage::DismissIng);
  Sent(TeamMgr::Instance().DismissTeam());
}

void TeamPanel::OnMenuTakeLeader() {
  if (TeamMgr::Instance().GetTeamState() != TeamMgr::TeamMember) {
    Notice(T(TTS_NO_MEMBER));
    return;
  }
  const team::msg::TeamMemberInfo* leader = MemberAt(0);
  if (leader != nullptr && leader->online) {
    Notice(T(TTS_LEADER_ONLINE));
    return;
  }
  BeginWait(Stage::TakeLeaderIng);
  Sent(TeamMgr::Instance().TeamTakeOver());
}

// --- Answers -------------------------------------------------------------------------------------

void TeamPanel::OnCreateTeam(int result) {
  switch (result) {
    case 0:
      ShowGrid();
      mLeaderNotFullIndex = 0;
      BackToTopMenu();
      return;
    case 2:
      NoticeThen(T(TTS_NT_CAN_ZUDUI), [this] { ShowGrid(); });
      return;
    default:
      UnknownAnswer();
      return;
  }
}

void TeamPanel::OnLeaveTeam(const team::msg::SLeaveTeam& msg,
                            const team::msg::TeamMemberInfo* leaver) {
  if (msg.leaveRoleId == MyRoleId()) {
    const bool waiting = mStage == Stage::LeaveIng;
    EndWait();
    const int text = LeaveTextForSelf(msg.result);
    if (text == 0) {
      if (waiting) UnknownAnswer();
      return;
    }
    NoticeThen(T(text), [this] { CloseAllSilently(); });
    return;
  }
  const std::string name = leaver ? SpokenName(leaver->name) : std::string();
  if (msg.result == 0) {
    Notice(T(TTS_MENU_KICK_WANJIA) + name + T(TTS_MENU_LEAVE_OTHER));
  } else if (msg.result == 3) {
    Notice(T(TTS_MENU_KICK_WANJIA) + name + T(TTS_MENU_OFFLINE_OVER_TIME));
  }
}

void TeamPanel::OnDismissTeam(const team::msg::SDismissTeam& msg) {
  const bool waiting = mStage == Stage::DismissIng;
  EndWait();
  const int text = DismissText(msg.result);
  if (text == 0) {
    if (waiting) UnknownAnswer();
    return;
  }
  NoticeThen(T(text), [this] { CloseAllSilently(); });
}

void TeamPanel::OnTakeLeader(const team::msg::STeamTakeOver& msg) {
  EndWait();
  const int text = TakeOverText(msg.result);
  // An answer without a text of its own is still said, so that its end gives the menu back.
  NoticeThen(text != 0 ? T(text) : T(TTS_TEAM_REQUEST_FAILED), [this] {
    ShowGrid();
    BackToTopMenu();
  });
}

// --- Notices -------------------------------------------------------------------------------------

void TeamPanel::OnTeamLeaderChangedForNewLeader(std::int64_t oldTeamLeaderId, std::int64_t) {
  EndWait();
  const team::msg::TeamMemberInfo* old = Member(oldTeamLeaderId);
  const std::string text =
      old ? T(TTS_MENU_KICK_WANJIA) + SpokenName(old->name) + T(TTS_MENU_TEAM_LEADER_NEW_LEADER)
          : T(TTS_AUTO_LEADER);
  NoticeThen(text, [this] {
    mLeaderNotFullIndex = 0;
    ShowGrid();
    ShowCard(false);
    BackToTopMenu();
  });
}

void TeamPanel::OnTeamLeaderChangedForMember(const std::string& oldName, const std::string&,
                                             std::int64_t oldLeaderId, std::int64_t newLeaderId) {
  EndWait();
  const team::msg::TeamMemberInfo* newLeader = Member(newLeaderId);
  const std::string newName = newLeader ? SpokenName(newLeader->name) : std::string();
  const std::string text = oldLeaderId == MyRoleId()
                               ? Utils::GetTTSText(TTS_APPOINT_LEADER, {newName})
                               : T(TTS_MENU_KICK_WANJIA) + SpokenName(oldName) +
                                     T(TTS_MENU_TEAM_LEADER_FOR_MEMBER) + newName;
  NoticeThen(text, [this] {
    if (mStage == Stage::TeamInfo) {
      OnMenuTeamInfo();
      return;
    }
    updateState();
    initStage();
    fillMenus();
    ShowGrid();
    ShowCard(false);
  });
}

void TeamPanel::OnJoinTeamForNewcomer() {
  StopMatchingSound();
  const team::msg::TeamInfo* info = Info();
  const team::msg::TeamMemberInfo* leader = info ? Member(info->leaderRoleId) : nullptr;
  const std::string name = leader ? SpokenName(leader->name) : std::string();
  NoticeThen(T(TTS_MENU_JOINTEAM) + name + T(TTS_MENU_JOINTEAMS), [this] {
    ShowGrid();
    if (m_matching != nullptr) m_matching->SetActive(false);
    ShowCard(false);
    BackToTopMenu();
  });
}

void TeamPanel::OnJoinTeamForOld(std::int64_t roleId) {
  const team::msg::TeamMemberInfo* m = Member(roleId);
  std::string text =
      T(TTS_MENU_JOIN) + (m ? SpokenName(m->name) : std::string()) + T(TTS_MENU_JOIN_TEAM);
  if (IsFull()) text += T(TTS_MENU_TEAM_FULL);
  NoticeThen(text, [this] {
    if (mStage == Stage::AutoRecruit && IsFull()) {
      StopMatchingSound();
      ShowGrid();
      if (m_matching != nullptr) m_matching->SetActive(false);
      updateState();
      initStage();
      fillMenus();
    } else if (mStage == Stage::Applicant) {
      OnMenuApplicant();
    }
  });
}

}  // namespace social
