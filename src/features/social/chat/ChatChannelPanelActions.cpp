// The chat channel panel's actions on a clip's speaker: which ones a clip offers, and what each
// one does when it is confirmed on the grid.

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "engine/NotAvailable.h"
#include "features/social/chat/ChatChannelPanel.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/team/TeamMgr.h"
#include "hub/IRole.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ClosedFunction.h"

namespace social {

namespace {

// The player's team id (0 without a team).
std::int64_t OwnTeamId() {
  const auto& team = TeamMgr::Instance().mTeamInfo;
  return team != nullptr ? team->teamId : 0;
}

}  // namespace

// The order of the AddOperation calls is the order in which the actions are offered, and each call
// pairs a spoken text with its action, so both lists are cleared together. At most one team action
// is added: with the player in team 7, a clip with teamId 0 adds the invitation; with the player
// in no team, a clip with teamId 9 adds the application; when both or neither have a team, neither
// is added.
void ChatChannelPanel::BuildOperations(const ChannelChat& chat) {
  mMenuList.clear();
  operationTypeList.clear();
  AddOperation(LISTEN, OperationType::listen);
  // The player's own clip can only be listened to; the other actions need another role.
  if (chat.roleId == hub::Role().RoleId()) return;
  if (!FriendManager::Instance().IsFriend(chat.roleId))
    AddOperation(ADDFRIEND, OperationType::addfriend);
  AddOperation(ROLEINFO, OperationType::showinfo);
  AddOperation(ADDBLACK, OperationType::addblack);
  const std::int64_t ownTeam = OwnTeamId();
  if (chat.teamId < 1 && ownTeam > 0)
    AddOperation(INVITETEAM, OperationType::inviteteam);
  else if (chat.teamId >= 1 && ownTeam == 0)
    AddOperation(APPLAYTEAM, OperationType::applayteam);
}

// Without a default case, a compiler that warns on unhandled enumerators points here when an
// OperationType is added.
void ChatChannelPanel::DoOperation(OperationType type, const ChannelChat& chat) {
  switch (type) {
    case OperationType::listen:
      listenChat(chat);
      break;
    case OperationType::addfriend:
      addFriend(chat);
      break;
    case OperationType::showinfo:
      showRoleInfo(chat);
      break;
    case OperationType::addblack:
      addBlack(chat);
      break;
    case OperationType::applayteam:
      applyTeam(chat);
      break;
    case OperationType::inviteteam:
      inviteTeam(chat);
      break;
  }
}

void ChatChannelPanel::listenChat(const ChannelChat& chat) {
  // The speech is stopped first, so that the panel's own voice does not talk over the clip.
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  VoiceMessageController* voice = VoiceMessageController::Instance();
  if (voice == nullptr) {
    engine::NotAvailable("VoiceMessageController.Play");
    return;
  }
  // Play takes only a voice service's file id: another player's url is never a path.
  voice->Play(chat.url);
}

void ChatChannelPanel::Sent(bool sent, int function) {
  // Nothing is said on success: true means that the request went out, not that the server agreed.
  if (!sent) SpeakTip(shell::RefusalText(function, TTS_REQUEST_NOT_SENT));
}

void ChatChannelPanel::addFriend(const ChannelChat& chat) {
  FriendManager& friends = FriendManager::Instance();
  // Checked before the send, so a full list is told by its own text and no request goes out.
  if (friends.IsFriendListFull()) {
    SpeakTip(Utils::GetTTSText(TTS_MY_FULL));
    return;
  }
  Sent(friends.InviteFriend(chat.roleId), FriendManager::kFunctionFriend);
}

void ChatChannelPanel::showRoleInfo(const ChannelChat& chat) {
  OtherRoleCombatParam param;
  param.type = OtherRoleCombatParam::Role;
  param.roleId = chat.roleId;
  ShowChildView(kCombatPanel, -1, param, false);
}

void ChatChannelPanel::addBlack(const ChannelChat& chat) {
  Sent(ChatManager::Instance().addMask(chat.roleId), ChatManager::kFunctionFriendChannel);
}

void ChatChannelPanel::applyTeam(const ChannelChat& chat) {
  // The team id is the one the clip carries, at least 1 because BuildOperations offers this action
  // only then.
  Sent(TeamMgr::Instance().ApplyTeam(chat.teamId));
}

void ChatChannelPanel::inviteTeam(const ChannelChat& chat) {
  TeamMgr& team = TeamMgr::Instance();
  // The team may be gone since the action was offered.
  if (team.GetTeamInfo() == nullptr) {
    Sent(false);
    return;
  }
  if (team.IsTeamFull()) {
    SpeakTip(Utils::GetTTSText(TEAM_FULL));
    return;
  }
  Sent(team.InviteToTeam(chat.roleId));
}

}  // namespace social
