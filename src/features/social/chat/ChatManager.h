#pragma once
// ChatManager: where the player chats now (no chat, a numbered world or faction room, the team
// or the friend channel), the client's cool-downs between voice posts, and what the server sends
// of the chat: the rooms' people counts, the posts of the two channels, the unheard private
// messages per other role with the friends who have some (they drive the message hint), the
// faction and team text chat and the faction room's mute flag. It is the only sender of
// chat.msg requests (each checked first: a refusal writes one "[ChatManager.method]..." line to
// the error log, or is silent where a cool-down drops a post, and sends nothing) and the only
// receiver of its server messages (ChatManagerHandlers.cpp). It speaks only the cool-down's
// warning (text 2007) and the refusal of a faction-room mute without a faction (text 7003).
//
// Snapshots (the counts, the private conversations) are built anew and swapped in; a repeated
// key in one is logged and its later entry kept. Lists that grow from pushes are capped: the
// channel lists by the table's limit as the channels trim and never past kMaxHeld, each private
// conversation at kMaxHeld (the oldest go first), the text lists at CHAT_MAX_DISPLAY_NUM. The
// conversations keep the order of arrival; GetOneFriendChat hands them out older first, equal
// times in that order. Everything is the role's and is cleared at logout and on a change of role
// (ClearRoleState), the cool-down clocks included.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "features/social/chat/ChatMsg.h"
#include "net/RoleMsg.h"

namespace friend_::msg {
struct SAddBlack;
}

namespace social {

class ChatManager {
 public:
  using Chat = chat::msg::Chat;
  using ChannelChat = chat::msg::ChannelChat;
  using OtherRoleInfo = role::msg::OtherRoleInfo;

  // The functions that gate the chat (cfg::Function).
  static constexpr int kFunctionSetUpMenpai = 13;  // team text chat
  static constexpr int kFunctionFriend = 14;       // private messages
  static constexpr int kFunctionFaction = 23;      // faction rooms and faction text chat
  static constexpr int kFunctionWorldChannel = 31;
  static constexpr int kFunctionFriendChannel = 32;  // either channel function opens both
  static constexpr int kFunctionTeamChannel = 37;
  // The start of the three post clocks: the first post of each kind passes.
  static constexpr double kNeverPosted = -2017.0;
  // The most posts a channel list or messages a private conversation holds.
  static constexpr std::size_t kMaxHeld = 500;
  // The text spoken while a cool-down runs, and the one for a mute change without a faction.
  static constexpr int kTooSoonText = 2007;
  static constexpr int kNotInFactionText = 7003;

  static ChatManager& Instance();

  // Keeps the first rows of cfg::ChatCfg and cfg::ChatCDCfg (without one: logged, no room may be
  // entered and no cool-down holds), starts empty channel lists and conversations, and adds the
  // manager's handler to the 19 chat messages it handles and to friend.msg.SAddBlack (after the
  // friend manager's).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets everything of the role (logout, a change of role).
  void ClearRoleState();
  // The above and the handlers (a module reset, tests).
  void Reset();

  // The order of GetOneFriendChat: older first. A strict weak order; equal times are kept in
  // the order they arrived by the stable sort that uses it.
  static bool PrivateChatComparer(const Chat& x, const Chat& y) { return x.time < y.time; }

  // --- Requests: true when sent ---------------------------------------------------------------
  bool enterWorldRoom(int num);
  bool enterFactionRoom(int num);
  bool enterChatChannel(int chattype);
  bool quit();
  // Posts a clip to the room the player is in; dropped without a word while the room's
  // cool-down runs.
  bool chat2Room(const std::string& url);
  // Posts a clip to the channel; dropped without a word while the channel cool-down runs.
  bool chat2Channel(const std::string& url);
  bool getRoomPeopleNum();
  // Black-lists the role (friend.msg.CAddBlack); its channel posts go when the answer comes.
  bool addMask(std::int64_t roleId);
  bool SendPrivateChat(std::int64_t otherRoleId, const std::string& text, const std::string& url);
  // Drops the first held message of that role stamped `time` and tells the server it was heard;
  // nothing when no conversation with the role is held.
  bool ReadPrivateChat(std::int64_t otherRoleId, std::int32_t time);
  // chat.msg.ChatResult: 0 sent, 1 empty or too long, 2 too soon (or the function closed),
  // 3 level too low.
  int SendFactionChat(const std::string& text, const std::string& url);
  int SendTeamChat(const std::string& text, const std::string& url);
  // Asks to switch the faction room's mute, sending the flag as held now; without a faction
  // (a negative id) speaks why and sends nothing.
  bool ChangeFactionChatBannedStage();

  // --- Cool-downs -----------------------------------------------------------------------------
  // Whether a clip may be recorded now for where the player chats; false after speaking the
  // warning.
  bool canRecord();
  // Speaks the warning while the cool-down of where the player chats (the channel's outside the
  // rooms) has not passed.
  void inTime();

  // --- Queries --------------------------------------------------------------------------------
  // A copy of the role's conversation, older first (empty when none is held).
  std::vector<Chat> GetOneFriendChat(std::int64_t friendId) const;
  // Freezes the message hint when no friend has unheard messages.
  void HintPanelIsHide();
  // The stored record of a role, or null.
  const OtherRoleInfo* GetOtherRoleInfo(std::int64_t roleId) const;
  // The room clips that came while nothing listened to them (the room panel still loading after
  // the entry), oldest first; taken once. At most kMaxWaitingClips are kept, the oldest go first.
  struct RoomClip {
    std::string name;
    std::string url;
    int job = 0;
  };
  static constexpr std::size_t kMaxWaitingClips = 20;
  std::vector<RoomClip> TakeWaitingRoomClips();
  // The people of a room (0 when the last counts did not name it).
  int WorldRoomPeople(int roomNum) const;
  int FactionRoomPeople(int roomNum) const;

  const std::vector<ChannelChat>& teamChannelList() const { return mTeamChannelList; }
  const std::vector<ChannelChat>& friendChannelList() const { return mFriendChannelList; }
  const std::vector<Chat>& ListFactionChat() const { return mListFactionChat; }
  const std::vector<Chat>& ListTeamChat() const { return mListTeamChat; }
  bool FactionRoom2BannedChat() const { return mFactionRoom2BannedChat; }
  const std::map<std::int32_t, std::int32_t>& worldroomPeopleNum() const {
    return mWorldroomPeopleNum;
  }
  const std::map<std::int32_t, std::int32_t>& factionroomPeopleNum() const {
    return mFactionroomPeopleNum;
  }

  // Where the player chats now (cfg::ChatType) and the last room entered.
  std::int32_t chatType = 0;
  std::int32_t roomNum = 0;
  // The friends with unheard messages; the friend panel takes a friend out when it plays them.
  std::set<std::int64_t> mHadMessageFriendSet;
  // The seconds left of a chat ban (the server sends none that sets it: it stays 0).
  std::int32_t leftBannedTime = 0;

  // --- Server messages (ChatManagerHandlers.cpp) ---------------------------------------------
  void onSChatInfo(chat::msg::SChatInfo& msg);
  void onSEnterWorldChatRoom(chat::msg::SEnterWorldChatRoom& msg);
  void onSEnterFactionChatRoom(chat::msg::SEnterFactionChatRoom& msg);
  void onSEnterChatChannel(chat::msg::SEnterChatChannel& msg);
  void onSQuitChat(chat::msg::SQuitChat& msg);
  void onSReciveRoomChat(chat::msg::SReciveRoomChat& msg);
  void onSReciveChannelChat(chat::msg::SReciveChannelChat& msg);
  void onSGetRoomPeople(chat::msg::SGetRoomPeople& msg);
  void OnSFactionChatBannedStage(chat::msg::SFactionChatBannedStage& msg);
  void OnSFactionRoomChat(chat::msg::SFactionRoomChat& msg);
  void OnSChangeFactionChatBannedStage(chat::msg::SChangeFactionChatBannedStage& msg);
  void onSAddToMask(friend_::msg::SAddBlack& msg);
  void onSPrivateChatInfo(chat::msg::SPrivateChatInfo& msg);
  void OnSAddPrivateChat(chat::msg::SAddPrivateChat& msg);
  void OnSSendPrivateChat(chat::msg::SSendPrivateChat& msg);
  void onSRemoveFriendChat(chat::msg::SRemoveFriendChat& msg);
  void onSSendFactionChat(chat::msg::SSendFactionChat& msg);
  void onSAddFactionChat(chat::msg::SAddFactionChat& msg);
  void onSSendTeamChat(chat::msg::SSendTeamChat& msg);
  void onSAddTeamChat(chat::msg::SAddTeamChat& msg);

 private:
  ChatManager() = default;

  // The checks both text sends share (function, text, interval, level), then the send.
  template <class Request, class Reply>
  int SendTextChat(const std::string& text, const std::string& url, int function,
                   std::int64_t lastSent, std::int32_t intervalSeconds, std::int32_t levelLimit);
  // The effect of a successful text send: the player's message appended and capped, the stamp,
  // the player's record.
  void KeepOwnTextChat(std::vector<Chat>& list, const std::string& text, const std::string& url,
                       std::int64_t& lastSent);
  // Removes the oldest messages past CHAT_MAX_DISPLAY_NUM, forgetting a friend's record that
  // nothing else needs.
  void CapTextList(std::vector<Chat>& list);
  // The clock and cool-down of where the player chats (the channel's for any other kind).
  double SinceLastPost() const;
  int CoolDown() const;
  void SpeakTooSoon() const;
  void ActivateMessageHint() const;

  cfg::ChatCfg chatCfg;
  cfg::ChatCDCfg cdCfg;
  double worldRoomTime = kNeverPosted;
  double factionRoomTime = kNeverPosted;
  double channelTime = kNeverPosted;
  std::int64_t mLastFactionChatTime = 0;
  std::int64_t mLastTeamChatTime = 0;
  bool mFactionRoom2BannedChat = false;
  std::map<std::int32_t, std::int32_t> mWorldroomPeopleNum;
  std::map<std::int32_t, std::int32_t> mFactionroomPeopleNum;
  std::vector<ChannelChat> mTeamChannelList;
  std::vector<ChannelChat> mFriendChannelList;
  std::map<std::int64_t, std::vector<Chat>> mDicRoleId2PrivateChatList;
  std::vector<Chat> mListFactionChat;
  std::vector<Chat> mListTeamChat;
  std::map<std::int64_t, OtherRoleInfo> mDicRoleId2OtherRoleInfo;
  std::vector<RoomClip> mWaitingRoomClips;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace social
