/*
 * Connects the friend, mail, chat and team managers to the message registry, the view registry and
 * the hub. The functions of a group follow one pattern: register messages, register views, install
 * the hub answers, start the manager, clear the role's state. Mail and chat have no install step,
 * because the provider installed with the friends answers for them too. Nearly all of it is plain
 * forwarding to singletons; the team's install also subscribes to the closing of panels.
 */
#include "features/social/SocialModule.h"

#include "engine/Event.h"
#include "features/social/SocialProvider.h"
#include "features/social/chat/ChatChannelPanel.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/chat/ChatMsg.h"
#include "features/social/chat/ChatPanel.h"
#include "features/social/chat/ChatRoomPanel.h"
#include "features/social/friends/FriendFightInvitePanel.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "features/social/friends/FriendPanel.h"
#include "features/social/mail/MailMgr.h"
#include "features/social/mail/MailMsg.h"
#include "features/social/team/TeamChatPanel.h"
#include "features/social/team/TeamInvitePanel.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "features/social/team/TeamPanel.h"
#include "features/social/team/TeamProvider.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewRegistry.h"

namespace social {

// --- The friends -----------------------------------------------------------------------------

void RegisterFriendMessages(Net::MessageRegistry& registry) {
  friend_::msg::Register(registry);
}

void RegisterFriendViews(ui::ViewRegistry& registry) {
  registry.AddView<FriendPanel>();
  registry.AddView<FriendFightInvitePanel>();
}

// This one install also serves the mail and the chat: without it MailUnread and the private chat
// questions would have no provider from here.
void InstallFriends() {
  SocialProvider::Install();
}

void FriendManagerInit() {
  FriendManager::Instance().Init();
}

void ClearFriendState() {
  FriendManager::Instance().ClearRoleState();
}

// --- The mail --------------------------------------------------------------------------------

void RegisterMailMessages(Net::MessageRegistry& registry) {
  mail::msg::Register(registry);
}

// The mail group registers no panel, so the parameter stays unnamed and the registry is left as it
// was.
void RegisterMailViews(ui::ViewRegistry& /*registry*/) {}

void MailMgrInit() {
  MailMgr::Instance().Init();
}

void ClearMailState() {
  MailMgr::Instance().ClearRoleState();
}

// --- The chat --------------------------------------------------------------------------------

void RegisterChatMessages(Net::MessageRegistry& registry) {
  chat::msg::RegisterChat(registry);
}

void RegisterChatViews(ui::ViewRegistry& registry) {
  registry.AddView<ChatPanel>();
  registry.AddView<ChatRoomPanel>();
  registry.AddView<ChatChannelPanel>();
}

void ChatManagerInit() {
  ChatManager::Instance().Init();
}

void ClearChatState() {
  ChatManager::Instance().ClearRoleState();
}

// --- The team --------------------------------------------------------------------------------

void RegisterTeamMessages(Net::MessageRegistry& registry) {
  team::msg::Register(registry);
}

void RegisterTeamViews(ui::ViewRegistry& registry) {
  registry.AddView<TeamPanel>();
  registry.AddView<TeamInvitePanel>();
  registry.AddView<TeamChatPanel>();
}

// May run more than once: each run first takes away the two listeners the run before added, then
// adds them again.
void InstallTeam() {
  TeamProvider::Install();
  // Closing all panels hides the team voice chat with the rest; a close that keeps the
  // always-shown panels brings it back while the player is in a team.
  static engine::Event<>::Token closing = 0;
  // Static, so that both tokens outlive the call. With locals a second install could not remove
  // the first pair, and each close would hide and show the team chat twice.
  static engine::Event<bool>::Token closed = 0;
  ProjectUtils::OnCloseAllPanelBegin.Remove(closing);
  ProjectUtils::OnPanelsClosed.Remove(closed);
  closing = ProjectUtils::OnCloseAllPanelBegin.Add([] { TeamMgr::Instance().HideTeamChatPanel(); });
  // The flag is true when the always-shown panels were closed as well; the team chat then stays
  // hidden. With false it is offered again, and the manager decides whether it can show.
  closed = ProjectUtils::OnPanelsClosed.Add([](bool includeAlwaysShow) {
    if (!includeAlwaysShow) TeamMgr::Instance().ShowTeamChatPanelIfCan();
  });
}

void TeamMgrInit() {
  TeamMgr::Instance().Init();
}

void ClearTeamState() {
  TeamMgr::Instance().ClearRoleState();
}

}  // namespace social
