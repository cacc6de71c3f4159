// ChatManager's handling of the server's chat messages and of the black-listing answer: where
// the player chats, the rooms' counts, the channel posts and their trimming, the private
// conversations and the message hint, the faction and team text chat and the faction room's
// mute.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/social/StartupSeconds.h"
#include "features/social/chat/ChatEvents.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"

using namespace chat::msg;

namespace social {

namespace {

// Asks the friend manager afresh at every call, so an answer taken before an event is raised may
// no longer hold once its listeners have run.
bool IsFriend(std::int64_t roleId) {
  return FriendManager::Instance().IsFriend(roleId);
}

// A room count snapshot as a map; a repeated room is logged and its later count kept.
std::map<std::int32_t, std::int32_t> Counts(const std::vector<RoomPeople>& entries,
                                            const char* kind) {
  // Entries go in wire order, so a repeated room overwrites its earlier count: (3, 5) followed by
  // (3, 7) leaves 3 -> 7 and one warning.
  std::map<std::int32_t, std::int32_t> out;
  for (const RoomPeople& e : entries) {
    if (!out.insert_or_assign(e.roomNum, e.people).second)
      engine::Log::Warning(std::string("[ChatManager.onSGetRoomPeople] repeated ") + kind +
                           " room " + std::to_string(e.roomNum) + ", the later one kept");
  }
  return out;
}

// Drops the oldest entries past `cap`, logging how many went.
template <class T>
void KeepNewest(std::vector<T>& list, std::size_t cap, const char* method) {
  // This return also keeps the subtraction below from wrapping around, since both sizes are
  // unsigned.
  if (list.size() <= cap) return;
  const std::size_t drop = list.size() - cap;
  // The lists grow at the back, so the oldest entries are the ones at the front: with 205 held and
  // a cap of 200, the first 5 go.
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
  engine::Log::Warning(std::string("[ChatManager.") + method + "] more than " +
                       std::to_string(cap) + " held, " + std::to_string(drop) + " oldest dropped");
}

// The hub's form carries sender, clip and time; the message's text is left out.
hub::ISocial::PrivateChat ToHub(const Chat& c) {
  return {c.senderRoleId, c.url, c.time};
}

}  // namespace

// --- Where the player chats --------------------------------------------------------------------

void ChatManager::onSChatInfo(SChatInfo& msg) {
  // Takes the server's word for both values without raising an event or touching the waiting
  // clips.
  chatType = msg.chatType;
  roomNum = msg.roomNum;
}

void ChatManager::onSEnterWorldChatRoom(SEnterWorldChatRoom& msg) {
  // On a refusal the player stays where he was: place, room number and waiting clips are left
  // alone, and listeners just get the code.
  if (msg.result == ChatResult::Success) {
    chatType = cfg::ChatType::WorldRoom;
    roomNum = msg.roomNum;
    // Clips still waiting belong to the room left behind and would otherwise be heard in the new
    // one.
    mWaitingRoomClips.clear();
  }
  // Raised after the state is set, so a listener that asks the manager where the player is gets
  // the new room.
  ChatEvents::OnEnterWorldRoom.Raise(msg.result);
}

void ChatManager::onSEnterFactionChatRoom(SEnterFactionChatRoom& msg) {
  // Same order as for the world room: state first, then the event, which is raised for a refusal
  // too.
  if (msg.result == ChatResult::Success) {
    chatType = cfg::ChatType::FactionRoom;
    roomNum = msg.roomNum;
    mWaitingRoomClips.clear();
  }
  ChatEvents::OnEnterFactionRoom.Raise(msg.result);
}

void ChatManager::onSEnterChatChannel(SEnterChatChannel& msg) {
  // This answer has no result field, so its arrival alone counts as entry. roomNum keeps its last
  // value, as channels have no number.
  chatType = msg.chatType;
  ChatEvents::OnEnterChatChannel.Raise();
}

void ChatManager::onSQuitChat(SQuitChat&) {
  // roomNum is not reset, so it has to be read together with chatType.
  chatType = cfg::ChatType::NoChat;
  mWaitingRoomClips.clear();
}

// --- Rooms and channels ------------------------------------------------------------------------

void ChatManager::onSReciveRoomChat(SReciveRoomChat& msg) {
  // The room's clips follow the entry's answer at once, while the room panel may still be
  // loading: they wait for it instead of going unheard.
  const bool inRoom =
      chatType == cfg::ChatType::WorldRoom || chatType == cfg::ChatType::FactionRoom;
  // An event without listeners stands for a room panel that is not up yet. Outside a room nothing
  // is kept, and the clip goes to whoever listens.
  if (inRoom && ChatEvents::OnReceiveRoomChat.Empty()) {
    // At the limit the oldest waiting clip makes way, so the newest are the ones heard when the
    // panel arrives.
    if (mWaitingRoomClips.size() >= kMaxWaitingClips)
      mWaitingRoomClips.erase(mWaitingRoomClips.begin());
    mWaitingRoomClips.push_back({msg.name, msg.url, msg.job});
    return;
  }
  ChatEvents::OnReceiveRoomChat.Raise(msg.name, msg.url, msg.job);
}

void ChatManager::onSReciveChannelChat(SReciveChannelChat& msg) {
  // Works on a copy, so the stamp written next replaces the server's time in the stored post and
  // leaves the message as received.
  ChannelChat post = msg.chat;
  post.time = WholeSecondsNow();
  // Stays null for any other chat type: such a post is neither stored nor announced, though the
  // trimming below still runs.
  std::vector<ChannelChat>* list = nullptr;
  if (msg.chatType == cfg::ChatType::FriendChannel) list = &mFriendChannelList;
  if (msg.chatType == cfg::ChatType::TeamChannel) list = &mTeamChannelList;
  if (list != nullptr) list->push_back(post);
  // The channel the player listens to keeps what arrived while he stays; the other loses its
  // oldest post per message once past the table's limit.
  const auto limit = static_cast<std::size_t>(std::max(0, chatCfg.chatChannelMaxMessage));
  // One post goes per message, so a list that outgrew the limit shrinks slowly. With a limit of 30
  // and 35 held, a post to this channel gives 36 and then 35, while one to the other channel gives
  // 34.
  if (chatType != cfg::ChatType::TeamChannel && mTeamChannelList.size() > limit)
    mTeamChannelList.erase(mTeamChannelList.begin());
  if (chatType != cfg::ChatType::FriendChannel && mFriendChannelList.size() > limit)
    mFriendChannelList.erase(mFriendChannelList.begin());
  // Either way a list holds at most kMaxHeld posts.
  KeepNewest(mTeamChannelList, kMaxHeld, "onSReciveChannelChat");
  KeepNewest(mFriendChannelList, kMaxHeld, "onSReciveChannelChat");
  // Announced just for the channel the player is in. Trimming cuts from the front, so the back is
  // still the new post.
  if (list != nullptr && msg.chatType == chatType)
    ChatEvents::OnReceiveChannelChat.Raise(list->back());
}

void ChatManager::onSGetRoomPeople(SGetRoomPeople& msg) {
  // Both maps are complete before either is swapped in, and the single event follows, so listeners
  // never see new world counts beside old faction ones. Rooms missing from the message lose their
  // former count.
  auto world = Counts(msg.worldRoom, "world");
  auto faction = Counts(msg.factionRoom, "faction");
  mWorldroomPeopleNum.swap(world);
  mFactionroomPeopleNum.swap(faction);
  ChatEvents::OnGetChatRoomPeopleNum.Raise();
}

void ChatManager::onSAddToMask(friend_::msg::SAddBlack& msg) {
  // Removes the black-listed role's posts from both channels, whichever one the player is in.
  // Waiting room clips cannot be matched, as they carry a name but no role id.
  const std::int64_t roleId = msg.blackRole.roleId;
  auto byRole = [roleId](const ChannelChat& c) { return c.roleId == roleId; };
  std::erase_if(mTeamChannelList, byRole);
  std::erase_if(mFriendChannelList, byRole);
  ChatEvents::OnMaskAdd.Raise();
}

// --- The faction room's mute -------------------------------------------------------------------

void ChatManager::OnSFactionChatBannedStage(SFactionChatBannedStage& msg) {
  // Stored without an event; whoever needs the flag has to ask for it.
  mFactionRoom2BannedChat = msg.banned;
}

void ChatManager::OnSFactionRoomChat(SFactionRoomChat& msg) {
  ChatEvents::OnSendFactionRoomChat.Raise(msg.result);
}

void ChatManager::OnSChangeFactionChatBannedStage(SChangeFactionChatBannedStage& msg) {
  // The verdict does not move the mute flag itself; that follows SFactionChatBannedStage.
  ChatEvents::OnChangeFactionChatBannedStage.Raise(msg.result);
}

// --- Private conversations ---------------------------------------------------------------------

void ChatManager::onSPrivateChatInfo(SPrivateChatInfo& msg) {
  // The message's conversations by role, a repeated role's later list kept.
  std::map<std::int64_t, std::vector<Chat>> received;
  // Repeats are settled before the manager's own state is touched, so the hint depends on the kept
  // list alone: a role sent first with two messages and then with none brings no hint.
  for (RoleChatList& entry : msg.roleId2ChatList) {
    std::vector<Chat> chats = std::move(entry.chats.chatList);
    KeepNewest(chats, kMaxHeld, "onSPrivateChatInfo");
    if (!received.insert_or_assign(entry.roleId, std::move(chats)).second)
      engine::Log::Warning("[ChatManager.onSPrivateChatInfo] repeated role " +
                           std::to_string(entry.roleId) + ", the later one kept");
  }
  for (auto& [roleId, chats] : received) {
    // Has to come before the move in the next statement, after which `chats` can no longer be
    // tested.
    if (!chats.empty() && IsFriend(roleId)) mHadMessageFriendSet.insert(roleId);
    // Replaces the stored conversation rather than adding to it; roles absent from the message
    // keep theirs.
    mDicRoleId2PrivateChatList.insert_or_assign(roleId, std::move(chats));
  }
  // The set may also hold friends from earlier messages, so the hint can come up even if this
  // message added nobody.
  if (!mHadMessageFriendSet.empty()) ActivateMessageHint();
}

void ChatManager::OnSAddPrivateChat(SAddPrivateChat& msg) {
  const Chat& chat = msg.privateChat;
  // Creates the conversation for a first-time sender. Messages from strangers are stored as well;
  // they just bring no event and no hint.
  auto& list = mDicRoleId2PrivateChatList[chat.senderRoleId];
  list.push_back(chat);
  KeepNewest(list, kMaxHeld, "OnSAddPrivateChat");
  if (!IsFriend(chat.senderRoleId)) return;
  ChatEvents::OnPrivateChatChanged.Raise(ToHub(chat));
  // Also when a listener took the friend out while the event ran.
  mHadMessageFriendSet.insert(chat.senderRoleId);
  ActivateMessageHint();
}

void ChatManager::OnSSendPrivateChat(SSendPrivateChat& msg) {
  ChatEvents::OnPrivateChatResult.Raise(msg.result);
}

void ChatManager::onSRemoveFriendChat(SRemoveFriendChat& msg) {
  // Without a stored conversation there is nothing to take back, so neither the hint nor the
  // listeners are troubled.
  if (mDicRoleId2PrivateChatList.erase(msg.friendRoleId) == 0) return;
  mHadMessageFriendSet.erase(msg.friendRoleId);
  // Runs after the role has left the set, so it works on the friends that remain.
  HintPanelIsHide();
  ChatEvents::OnRemoveFriendChat.Raise(msg.friendRoleId);
}

// --- Faction and team text chat ----------------------------------------------------------------

void ChatManager::CapTextList(std::vector<Chat>& list) {
  const std::int64_t me = hub::Role().RoleId();
  // A negative table value counts as 0; cast directly to an unsigned size it would become a huge
  // cap and nothing would be trimmed.
  const auto cap = static_cast<std::size_t>(std::max(0, cfg::Consts::CHAT_MAX_DISPLAY_NUM));
  while (list.size() > cap) {
    const std::int64_t sender = list.front().senderRoleId;
    if (mDicRoleId2PrivateChatList.count(sender) == 0 && IsFriend(sender) && sender != me)
      mDicRoleId2OtherRoleInfo.erase(sender);
    list.erase(list.begin());
  }
}

void ChatManager::KeepOwnTextChat(std::vector<Chat>& list, const std::string& text,
                                  const std::string& url, std::int64_t& lastSent) {
  hub::IRole& role = hub::Role();
  // The entry's time stays 0, as the server's stamp is not passed in.
  Chat own;
  own.senderRoleId = role.RoleId();
  own.text = text;
  own.url = url;
  list.push_back(own);
  CapTextList(list);
  // Taken from the clock here, not from the answer's `time`; the reference lets faction and team
  // chat each keep their own last sending time.
  lastSent = WholeMillisecondsNow();
  OtherRoleInfo info;
  info.roleId = own.senderRoleId;
  info.roleName = role.Name();
  info.online = true;
  info.level = role.Level();
  // Refreshed with every message sent, so a changed name or level reaches the player's own entry.
  mDicRoleId2OtherRoleInfo.insert_or_assign(info.roleId, info);
}

void ChatManager::onSSendFactionChat(SSendFactionChat& msg) {
  // The verdict goes out in either case; the list and its change event follow on success only.
  ChatEvents::OnFactionCharResult.Raise(msg.result);
  if (msg.result != ChatResult::Success) return;
  KeepOwnTextChat(mListFactionChat, msg.text, msg.url, mLastFactionChatTime);
  ChatEvents::OnFactionChatChanged.Raise();
}

void ChatManager::onSSendTeamChat(SSendTeamChat& msg) {
  // Follows the same path as the faction answer, with the team's list and sending time.
  ChatEvents::OnTeamCharResult.Raise(msg.result);
  if (msg.result != ChatResult::Success) return;
  KeepOwnTextChat(mListTeamChat, msg.text, msg.url, mLastTeamChatTime);
  ChatEvents::OnTeamChatChanged.Raise();
}

void ChatManager::onSAddFactionChat(SAddFactionChat& msg) {
  mListFactionChat.push_back(msg.chat);
  CapTextList(mListFactionChat);
  ChatEvents::OnFactionChatChanged.Raise();
}

void ChatManager::onSAddTeamChat(SAddTeamChat& msg) {
  // Replaces any older record of the sender, so his latest name and level apply to his earlier
  // messages too.
  mDicRoleId2OtherRoleInfo.insert_or_assign(msg.otherRoleInfo.roleId, msg.otherRoleInfo);
  mListTeamChat.push_back(msg.chat);
  CapTextList(mListTeamChat);
  ChatEvents::OnTeamChatChanged.Raise();
}

}  // namespace social
