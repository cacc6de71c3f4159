#pragma once
// The rows of the module table for the social side: the friend manager (FriendManager), the chat
// manager (ChatManager), the mail manager (MailMgr) and the team manager (TeamMgr). Each row
// registers its family and panels, puts its answers into the hub, starts its manager's handlers
// and clears the state of the role that just left.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace social {

// The team: team.msg, the team panel, the invitation pop-up and the team voice chat, the team's
// provider in the hub.
void RegisterTeamMessages(Net::MessageRegistry& registry);
void RegisterTeamViews(ui::ViewRegistry& registry);
void InstallTeam();
void TeamMgrInit();
void ClearTeamState();

// The friends: friend.msg, the friend panel and the duel invitation pop-up, the friends' answers
// in the hub.
void RegisterFriendMessages(Net::MessageRegistry& registry);
void RegisterFriendViews(ui::ViewRegistry& registry);
void InstallFriends();
void FriendManagerInit();
void ClearFriendState();

// The mail: mail.msg and the mail manager (its hub answer is the friends' provider's).
void RegisterMailMessages(Net::MessageRegistry& registry);
void RegisterMailViews(ui::ViewRegistry& registry);
void MailMgrInit();
void ClearMailState();

// The chat: chat.msg and the chat manager (its answers in the hub are the friends' provider's).
// Its start follows the friend manager's: both hear the black-listing, the friends first.
void RegisterChatMessages(Net::MessageRegistry& registry);
void RegisterChatViews(ui::ViewRegistry& registry);
void ChatManagerInit();
void ClearChatState();

}  // namespace social
