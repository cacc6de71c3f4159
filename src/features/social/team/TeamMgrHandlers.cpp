// TeamMgr's handling of the 25 server messages of team.msg: what each changes in the team, what
// the manager speaks while no team menu shows, and which TeamEvent list it raises for the panel
// that shows.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamInviteViewContext.h"
#include "features/social/team/TeamMgr.h"
#include "hub/IDialogues.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

using namespace team::msg;

namespace social {

namespace {

// The messages below reach the player as speech made of such texts, joined with member names where
// a sentence needs them.
std::string Tts(int id) {
  return Utils::GetTTSText(id);
}

// A name another player chose, made safe for speech.
std::string SpokenName(const TeamMemberInfo* info) {
  // A null record gives an empty name, so callers may pass a look-up result straight in; the
  // sentence is then spoken without the name.
  return info != nullptr ? engine::text::NeutraliseSoundMarkers(info->name) : std::string();
}

// Speaks at Normal; null without a speech controller.
TTSInfoPtr Speak(const std::string& text) {
  TTSController* tts = ProjectUtils::GetTTSController();
  // Callers that ignore the result simply stay silent; SpeakThenClose takes the null as "not
  // heard".
  if (tts == nullptr) return nullptr;
  return tts->Synthesis(text, TTSController::Normal);
}

// Closes every menu (no view, no speech, the always-shown panels kept).
void CloseAllPanels() {
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

// Speaks, and closes every menu when the speech has been heard to its end. A refused or empty
// speech is not heard, so then nothing closes.
void SpeakThenClose(const std::string& text) {
  TTSInfoPtr info = Speak(text);
  if (!info) return;
  // Runs later, when the speech ends. It captures nothing, so it does not depend on the handler or
  // the team that started it.
  info->OnFinish = [](const TTSInfoPtr& done) {
    if (done && done->succeed) CloseAllPanels();
  };
}

// A cue of the constants table, once, at full volume and centred; an unset cue plays nothing.
void PlayCue(int audioCfgId) {
  if (audioCfgId > 0) ProjectUtils::PlayAudio(audioCfgId, 1, 0);
}

// Asked afresh at each call, so a change of role is seen at once.
std::int64_t Me() {
  return hub::Role().RoleId();
}

// The text of a result code in a table of texts by code; empty for a code outside it.
template <std::size_t N>
std::string TextOfCode(const int (&texts)[N], int code) {
  // The range comes from the table's own length: with the 15 texts of OnSInviteToTeam, codes 0 to
  // 14 have a text and 15 gives an empty string.
  if (code < 0 || static_cast<std::size_t>(code) >= N) return {};
  return Tts(texts[code]);
}

// Removes the first record of that role from an applicant or invitation list; false when none.
bool RemoveFirstOf(std::vector<TeamMemberInfo>& list, std::int64_t roleId) {
  auto it = std::find_if(list.begin(), list.end(),
                         [roleId](const TeamMemberInfo& m) { return m.roleId == roleId; });
  if (it == list.end()) return false;
  // Erasing keeps the order of the rest, which OnSAddApplicantToTeam needs to find the oldest
  // applicant at the front.
  list.erase(it);
  return true;
}

}  // namespace

// --- Team record changes -----------------------------------------------------------------------

void TeamMgr::OnSTeam(STeam& msg) {
  // An id below 1 is the server's way of saying "no team": the held one is dropped, and the next
  // call then hides the voice chat.
  SetTeam(msg.teamInfo.teamId >= 1 ? &msg.teamInfo : nullptr);
  ShowTeamChatPanelIfCan();
}

void TeamMgr::OnSCreateTeam(SCreateTeam& msg) {
  if (msg.result == SCreateTeam::Success) {
    SetTeam(&msg.teamInfo);
    ShowTeamChatPanelIfCan();
  }
  // Raised for every result, and after the team is set, so a listener hearing Success already
  // reads the new team. On a refusal the held team stays as it was.
  TeamEvent::OnCreateTeam.Raise(msg.result);
}

void TeamMgr::OnSJoinTeamForNewcomer(SJoinTeamForNewcomer& msg) {
  SetTeam(&msg.teamInfo);
  ShowTeamChatPanelIfCan();
  if (TeamPanelShows()) {
    TeamEvent::OnJoinTeamForNewcomer.Raise();
    return;
  }
  CloseAllPanels();
  // The leader's name is looked up in the record SetTeam has just stored, so this has to come
  // after it.
  Speak(Tts(TTS_MENU_JOINTEAM) + SpokenName(GetTeamMemberInfo(mTeamInfo->leaderRoleId)) +
        Tts(TTS_MENU_JOINTEAMS));
}

void TeamMgr::OnSJoinTeamForOld(SJoinTeamForOld& msg) {
  if (!mTeamInfo) {
    // A member joined a team this client does not hold: the next STeam brings it.
    engine::Log::Warning("[TeamMgr.OnSJoinTeamForOld] no team held, role " +
                         std::to_string(msg.roleId) + " ignored");
    return;
  }
  // Growing the list may move every record, so the maps have to be rebuilt before the look-up by
  // role id further down.
  mTeamInfo->listMember.push_back(msg.teamMemberInfo);
  RebuildMemberMaps();
  ShowTeamChatPanelIfCan();
  if (TeamPanelShows()) {
    TeamEvent::OnJoinTeamForOld.Raise(msg.roleId);
    return;
  }
  std::string text =
      Tts(TTS_MENU_JOIN) + SpokenName(GetTeamMemberInfo(msg.roleId)) + Tts(TTS_MENU_JOIN_TEAM);
  // Tested with the newcomer already counted, so the extra sentence comes with the very member who
  // fills the team.
  if (IsTeamFull()) text += Tts(TTS_MENU_TEAM_FULL);
  Speak(text);
}

void TeamMgr::OnSTeamLeaderChanged(STeamLeaderChanged& msg) {
  // Has to be read before SetTeam replaces the record; afterwards only the new leader's id is
  // left. It is 0 when no team was held.
  const std::int64_t oldLeaderId = mTeamInfo ? mTeamInfo->leaderRoleId : 0;
  SetTeam(&msg.teamInfo);
  const std::int64_t newLeaderId = msg.teamInfo.leaderRoleId;
  // Looked up in the new member list: an old leader who left has an empty name.
  const TeamMemberInfo* oldLeader = GetTeamMemberInfo(oldLeaderId);
  // Wider than the TeamPanelShows test of the other handlers: any of the four menus showing takes
  // over the news of a new leader.
  const bool menu = TeamMenuShows();
  // Only the player who became leader takes this branch. The old leader and the other members go
  // on to the wording for members.
  if (newLeaderId == Me()) {
    if (menu) {
      TeamEvent::OnTeamLeaderChangedForNewLeader.Raise(oldLeaderId, newLeaderId);
    } else {
      Speak(Tts(TTS_MENU_WANJIA) + SpokenName(oldLeader) + Tts(TTS_MENU_TEAM_LEADER_NEW_LEADER));
    }
    return;
  }
  if (menu) {
    const std::string name = oldLeader != nullptr ? oldLeader->name : std::string();
    const std::string pinyin = oldLeader != nullptr ? oldLeader->namePinyin : std::string();
    TeamEvent::OnTeamLeaderChangedForMember.Raise(name, pinyin, oldLeaderId, newLeaderId);
  } else {
    Speak(Tts(TTS_MENU_WANJIA) + SpokenName(oldLeader) + Tts(TTS_MENU_TEAM_LEADER_FOR_MEMBER) +
          SpokenName(GetTeamMemberInfo(newLeaderId)));
  }
}

void TeamMgr::OnSTeamTakeOver(STeamTakeOver& msg) {
  // A refusal leaves the held team alone, yet both events are raised for it: the first carries the
  // whole message, the second only the result code.
  if (msg.result == STeamTakeOver::Success) SetTeam(&msg.teamInfo);
  TeamEvent::OnTakeLeader.Raise(msg);
  TeamEvent::OnTeamTakeOver.Raise(msg.result);
}

// --- Members leaving ---------------------------------------------------------------------------

void TeamMgr::OnSLeaveTeam(SLeaveTeam& msg) {
  // A role that is not a member ends the handling here. This also covers having no team, since the
  // maps are then empty, and a message repeated after the member was removed.
  const int index = GetTeamMemberIndex(msg.leaveRoleId);
  if (index < 0) return;
  // A copy: the record goes with the member list.
  const TeamMemberInfo leaver = *GetTeamMemberInfo(msg.leaveRoleId);
  const bool me = msg.leaveRoleId == Me();
  // SetTeam with null empties the maps without raising OnTeamMerberChange, so listeners learn of
  // the player's own leaving from OnLeaveTeam.
  auto endTeam = [this] {
    SetTeam(nullptr);
    HideTeamChatPanel();
  };
  if (TeamPanelShows()) {
    // Another member is removed whatever the result says, while the player's own team ends only on
    // Success. With members 10, 20, 30 and 20 leaving, position 1 is erased and the rebuild moves
    // 30 from position 2 to 1.
    if (!me) {
      RemoveMemberAt(index);
      RebuildMemberMaps();
    } else if (msg.result == SLeaveTeam::Success) {
      endTeam();
    }
    // Raised after the change, so the panel reads the team as it is now and gets the leaver from
    // the copy. A refusal of the player's own leaving arrives here too.
    TeamEvent::OnLeaveTeam.Raise(msg, leaver);
    return;
  }
  if (me) {
    // On Success the team ends without a word from the manager. The two contest results are
    // refusals: the team stays, the reason is spoken, and the menus close once it has been heard.
    switch (msg.result) {
      case SLeaveTeam::Success:
        endTeam();
        break;
      case SLeaveTeam::InFactionFight:
        SpeakThenClose(Tts(TTS_LEAVE_FACTION_FIGHT));
        break;
      case SLeaveTeam::InCannibalContest:
        SpeakThenClose(Tts(TTS_LEAVE_CANNIBAL));
        break;
      default:
        break;
    }
    return;
  }
  RemoveMemberAt(index);
  RebuildMemberMaps();
  const std::string name = engine::text::NeutraliseSoundMarkers(leaver.name);
  // Other results are not spoken, though the member is already gone from the list.
  if (msg.result == SLeaveTeam::OfflineOvertime)
    Speak(Tts(TTS_MENU_WANJIA) + name + Tts(TTS_MENU_OFFLINE_OVER_TIME));
  else if (msg.result == SLeaveTeam::Success)
    Speak(Tts(TTS_MENU_WANJIA) + name + Tts(TTS_MENU_LEAVE_OTHER));
}

void TeamMgr::OnSKickTeamMember(SKickTeamMember& msg) {
  const int index = GetTeamMemberIndex(msg.teamMemberRoleId);
  if (index < 0) return;
  // Copied because applyKick erases or releases the record, while the event and the spoken
  // sentence still need the name.
  const TeamMemberInfo kicked = *GetTeamMemberInfo(msg.teamMemberRoleId);
  const bool me = msg.teamMemberRoleId == Me();
  // The index stays right because nothing touches the list before this runs. The rebuild serves
  // both cases: after a removal it refills the maps and raises OnTeamMerberChange, and without a
  // team it only empties them.
  auto applyKick = [this, me, index] {
    if (me) {
      mTeamInfo.reset();
      HideTeamChatPanel();
    } else {
      RemoveMemberAt(index);
    }
    RebuildMemberMaps();
  };
  if (TeamPanelShows()) {
    // A refused kick changes nothing but is still passed on, so the panel can tell the player why.
    if (msg.result == SKickTeamMember::Success) applyKick();
    TeamEvent::OnKickMember.Raise(msg, kicked);
    return;
  }
  switch (msg.result) {
    case SKickTeamMember::Success:
      applyKick();
      if (me)
        Speak(Tts(TTS_MENU_KICK_OUT));
      else
        Speak(Tts(TTS_MENU_WANJIA) + engine::text::NeutraliseSoundMarkers(kicked.name) +
              Tts(TTS_KICK_OUT));
      break;
    case SKickTeamMember::InCannibalContest:
      Speak(Tts(TTS_KICK_CANNIBAL));
      break;
    case SKickTeamMember::InFactionFight:
      Speak(Tts(TTS_KICK_FACTION));
      break;
    default:
      break;
  }
}

void TeamMgr::OnSDismissTeam(SDismissTeam& msg) {
  // Applies to the held team only: while team 12 is held, a message about team 9 is dropped
  // without a log line, whatever its result.
  if (!mTeamInfo || msg.teamId != mTeamInfo->teamId) return;
  auto endTeam = [this] {
    SetTeam(nullptr);
    HideTeamChatPanel();
  };
  if (TeamPanelShows()) {
    if (msg.result == SDismissTeam::Success) endTeam();
    TeamEvent::OnDismissTeam.Raise(msg);
    return;
  }
  std::string text;
  // An unlisted result leaves the text empty, and as an empty speech is not heard, the menus then
  // stay open.
  switch (msg.result) {
    case SDismissTeam::Success:
      endTeam();
      text = Tts(TTS_MENU_DISMISS_TEAM);
      break;
    case SDismissTeam::FactionPK:
      text = Tts(TTS_DISMISS_FACTION_FIGHT);
      break;
    case SDismissTeam::InCannibalContest:
      text = Tts(TTS_DISMISS_CANNIBAL);
      break;
    default:
      break;
  }
  SpeakThenClose(text);
}

// --- Invitations and applications --------------------------------------------------------------

void TeamMgr::OnSInviteToTeam(SInviteToTeam& msg) {
  // Indexed by the result code, so the order is part of the meaning: code 1 speaks the battle text
  // and code 7 the task text. A new code's text belongs at its own position.
  static constexpr int kTexts[] = {
      TTS_MENU_INVITE_NORMAL,  TTS_MENU_INVITE_INBATTLE,   TTS_MENU_INVITE_INACTIVITY,
      TTS_MENU_INVITE_FULL,    TTS_MENU_INVITE_INSELFTEAM, TTS_MENU_INVITE_INOTHERTEAM,
      TTS_MENU_INVITE_OFFLINE, TTS_MENU_INVITE_IN_TASK,    TTS_MENU_INVITE_FORBID_MAP,
      TTS_MENU_GRAB_NO_OPEN,   TTS_MENU_MAP_ON_OPEN,       TTS_NOT_OPEN_TEAM,
      TTS_CANNIBAL_NOT_OPEN,   TTS_OTHER_IN_FACTION_FIGHT, TTS_IN_CANNIBAL};
  Speak(TextOfCode(kTexts, msg.result));
}

void TeamMgr::OnSBeInvitedToTeam(SBeInvitedToTeam& msg) {
  // Two sources are tried in turn; the invitation is dropped only when neither has a queue.
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  if (queue == nullptr) queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Warning("[TeamMgr.OnSBeInvitedToTeam] no pop-up queue, invitation dropped");
    return;
  }
  if (!queue->IsTeamInvite(msg.teamInfo.teamId)) return;
  const auto& waiting = queue->Contexts();
  // The queue also holds other kinds of pop-up, which do not count towards the limit. With 10
  // invitations waiting, the eleventh is dropped.
  const auto invitations = std::count_if(waiting.begin(), waiting.end(), [](const auto& c) {
    return c && c->GetType() == ViewContext::Type::TeamInvite;
  });
  if (static_cast<std::size_t>(invitations) >= kMaxQueuedInvitations) {
    engine::Log::Warning("[TeamMgr.OnSBeInvitedToTeam] " + std::to_string(invitations) +
                         " invitations wait already, team " + std::to_string(msg.teamInfo.teamId) +
                         " dropped");
    return;
  }
  // The context outlives this call, so it gets its own copy of the message.
  queue->Add(std::make_shared<TeamInviteViewContext>(std::make_shared<SBeInvitedToTeam>(msg)));
}

void TeamMgr::OnSAcceptInvitationToTeam(SAcceptInvitationToTeam& msg) {
  // Only a result arrives here; the team itself is set by the handlers whose message carries a
  // TeamInfo.
  TeamEvent::OnAcceptInvitationToTeam.Raise(msg.result);
}

void TeamMgr::OnSApplyTeam(SApplyTeam& msg) {
  TeamEvent::OnApplyTeam.Raise(msg);
}

void TeamMgr::OnSApplyTeamFromRole(SApplyTeamFromRole& msg) {
  // Goes to the same list as OnSApplyTeam, so a listener hears the answers to both ways of
  // applying.
  TeamEvent::OnApplyTeam.Raise(msg);
}

void TeamMgr::OnSApproveApplicationToTeam(SApproveApplicationToTeam& msg) {
  // The applicant stays listed here; OnSRemoveTeamApplicant is what takes the record out.
  TeamEvent::OnApproveApplicationToTeam.Raise(msg.result);
}

void TeamMgr::OnSAddApplicantToTeam(SAddApplicantToTeam& msg) {
  if (!mTeamInfo) {
    engine::Log::Warning("[TeamMgr.OnSAddApplicantToTeam] no team held, applicant " +
                         std::to_string(msg.teamMemberInfo.roleId) + " ignored");
    return;
  }
  std::vector<TeamMemberInfo>& applicants = mTeamInfo->setApplicant;
  // Done before the size test, so a repeated application costs nobody a place. With 100 held, a
  // repeat leaves 99 and ends at 100 with its record moved to the end; a new role makes the first
  // record go instead.
  RemoveFirstOf(applicants, msg.teamMemberInfo.roleId);
  if (applicants.size() >= kMaxApplicants) {
    engine::Log::Warning("[TeamMgr.OnSAddApplicantToTeam] more than " +
                         std::to_string(kMaxApplicants) + " applicants, the oldest dropped");
    applicants.erase(applicants.begin());
  }
  applicants.push_back(msg.teamMemberInfo);
  // Listeners get a reference into the held list, valid only until that list next changes; one
  // that keeps the applicant has to copy it.
  TeamEvent::OnAddApplicantToTeam.Raise(applicants.back());
}

void TeamMgr::OnSRemoveTeamApplicant(SRemoveTeamApplicant& msg) {
  // No event is raised, here or for invitations, so a view sees the change only when it next reads
  // the list.
  if (mTeamInfo) RemoveFirstOf(mTeamInfo->setApplicant, msg.roleId);
}

void TeamMgr::OnSRemoveTeamInvitation(SRemoveTeamInvitation& msg) {
  if (mTeamInfo) RemoveFirstOf(mTeamInfo->setInvite, msg.roleId);
}

// --- Automatic matching ------------------------------------------------------------------------

void TeamMgr::OnSAutoMatchTeam(SAutoMatchTeam& msg) {
  switch (msg.result) {
    case SAutoMatchTeam::Success:
      TeamEvent::OnStartAutoMatch.Raise();
      break;
    case SAutoMatchTeam::InFactionFight:
      Speak(Tts(TTS_IN_FACTION_ON_AUTO));
      break;
    case SAutoMatchTeam::InCannibalContest:
      Speak(Tts(TTS_IN_CANNIBAL_ON_AUTO));
      break;
    case SAutoMatchTeam::Full:
      Speak(Tts(TTS_FULL_ON_AUTO));
      break;
    default:
      engine::Log::Error("[TeamMgr.OnSAutoMatchTeam] unknown result " + std::to_string(msg.result));
      Speak(Tts(TTS_AUTO_REFUSED));
      break;
  }
}

void TeamMgr::OnSCancelAutoMatchTeam(SCancelAutoMatchTeam&) {
  TeamEvent::OnCancelAutoMatch.Raise();
}

// --- Leadership, chat and member state ---------------------------------------------------------

void TeamMgr::OnSAppointTeamLeader(SAppointTeamLeader& msg) {
  // Passes the answer on without touching the record; a new leader is stored by
  // OnSTeamLeaderChanged.
  TeamEvent::OnAppointTeamLeader.Raise(msg.newLeaderRoleId, msg.result);
}

void TeamMgr::OnSTeamChat(STeamChat& msg) {
  // The player's own message is not passed back to the listeners.
  if (msg.result == STeamChat::NotInTeam || msg.roleId == Me()) return;
  TeamEvent::OnTeamChat.Raise(msg.chatUrl);
}

void TeamMgr::OnSTeamMemberOnlineStateChanged(STeamMemberOnlineStateChanged& msg) {
  auto it = mDicTeamMemberInfo.find(msg.roleId);
  if (it == mDicTeamMemberInfo.end()) return;
  // Written through the map into the held member list. The list keeps its shape, so no rebuild is
  // needed, and TeamTakeOver reads the new value.
  it->second->online = msg.online;
  if (TeamPanelShows()) {
    TeamEvent::OnTeamMemberOnlineStateChanged.Raise(msg.roleId);
    return;
  }
  const int position = GetTeamMemberIndex(msg.roleId);
  const int cue = OnlineCue(position, msg.online);
  if (cue != 0) PlayCue(cue);
  // Reached only while the team panel is hidden, and only for the member listed first.
  if (position == 0 && !msg.online) hub::Dialogues().StopAllExcept(0);
}

// Example: position 1 going offline gives AUDIO_CEF_ID_MEMBER_OFFLINE_ONE, while position 3, like
// the -1 of a role not found, gives 0 and the caller plays nothing.
int TeamMgr::OnlineCue(int position, bool online) {
  using C = cfg::Consts;
  switch (position) {
    case 0:
      return online ? C::AUDIO_CFG_ID_LEADER_ONLINE : C::AUDIO_CFG_ID_LEADER_OFFLINE;
    case 1:
      return online ? C::AUDIO_CEF_ID_MEMBER_ONLINE_ONE : C::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE;
    case 2:
      return online ? C::AUDIO_CEF_ID_MEMBER_ONLINE_TWO : C::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO;
    default:
      return 0;
  }
}

void TeamMgr::OnSTeamMemberLevelChanged(STeamMemberLevelChanged& msg) {
  auto it = mDicTeamMemberInfo.find(msg.roleId);
  // An unknown role is ignored, and no event tells of the new level.
  if (it != mDicTeamMemberInfo.end()) it->second->level = msg.level;
}

void TeamMgr::OnSGetRoleIdSetStatus(SGetRoleIdSetStatus& msg) {
  // Stored before the event, so a list sorted with CompareInviteState in a listener uses the new
  // states. A role missing from this answer loses its earlier state and falls to rank 6.
  mDicRoleId2RoleState = msg.mapRoleId2State;
  TeamEvent::OnSGetRoleIdSetStatus.Raise(msg);
}

}  // namespace social
