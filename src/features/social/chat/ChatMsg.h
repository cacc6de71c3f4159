// chat.msg (module 0x16): the voice chat between client and server. The client enters and
// leaves the numbered world and faction rooms and the team and friend channels, posts voice
// clips (the voice service's file ids, in the `url` fields) to them, sends private messages to
// friends and marks them heard, sends faction and team text chat, asks for the rooms' people
// counts and switches the faction room's mute; the server sends the posts of the others, the
// private conversations, the counts and its verdicts.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. Indexes 0x2a to 0x2e of the module are the voice log's
// (features/voice/VoiceMsg.h). The chat manager sends every request and handles the messages it
// needs; the mask and ban messages are decoded and dropped.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"
#include "net/RoleMsg.h"

namespace Net {
class MessageRegistry;
}

namespace chat::msg {

// One chat message. `time` is the server's stamp and names a private message when it is marked
// heard.
struct Chat {
  std::int64_t senderRoleId = 0;
  std::string text;
  std::string url;
  std::int32_t time = 0;
  static constexpr auto fields =
      engine::FieldList<&Chat::senderRoleId, &Chat::text, &Chat::url, &Chat::time>{};
};

// One post to the team or the friend channel. The client overwrites `time` on receipt.
struct ChannelChat {
  std::string name;
  std::string namePinyin;
  std::int64_t teamId = 0;
  std::string url;
  std::int64_t time = 0;
  std::int64_t roleId = 0;
  static constexpr auto fields =
      engine::FieldList<&ChannelChat::name, &ChannelChat::namePinyin, &ChannelChat::teamId,
                        &ChannelChat::url, &ChannelChat::time, &ChannelChat::roleId>{};
};

struct ChatList {
  std::vector<Chat> chatList;
  static constexpr auto fields = engine::FieldList<&ChatList::chatList>{};
};

// A masked role (the mask messages are not used: masking goes through the friend black list).
struct ChatMaskRoleInfo {
  std::string name;
  std::string namePinyin;
  std::int64_t roleId = 0;
  static constexpr auto fields =
      engine::FieldList<&ChatMaskRoleInfo::name, &ChatMaskRoleInfo::namePinyin,
                        &ChatMaskRoleInfo::roleId>{};
};

// The result codes of every `result` field of the family but SBannedOver's. A record without
// fields.
struct ChatResult {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t OverLength = 1;
  static constexpr std::int32_t TooQuick = 2;
  static constexpr std::int32_t LowLevel = 3;
  static constexpr std::int32_t FactionError = 4;
  static constexpr std::int32_t TeamError = 5;
  static constexpr std::int32_t RoomFull = 6;
  static constexpr std::int32_t PrivateChatFull = 7;
  static constexpr std::int32_t BannedFactionChat = 8;
  static constexpr std::int32_t NotCanBannedJob = 9;
  static constexpr std::int32_t NotInFaction = 10;
  static constexpr auto fields = engine::FieldList<>{};
};

// The wire's maps are read as their entries in wire order (the same bytes as a map: an int32
// count, then key and value per entry), so that a repeated key reaches the manager, which logs it
// and keeps the later entry, instead of ending the read.
struct RoomPeople {
  std::int32_t roomNum = 0;
  std::int32_t people = 0;
  static constexpr auto fields = engine::FieldList<&RoomPeople::roomNum, &RoomPeople::people>{};
};
struct RoleChatList {
  std::int64_t roleId = 0;
  ChatList chats;
  static constexpr auto fields = engine::FieldList<&RoleChatList::roleId, &RoleChatList::chats>{};
};

struct CSendFactionChat : Net::MessageOf<CSendFactionChat, 0x1600000> {
  std::string text;
  std::string url;
  static constexpr auto fields =
      engine::FieldList<&CSendFactionChat::text, &CSendFactionChat::url>{};
};

// Asks for the people of every room; SGetRoomPeople answers, not awaited.
struct CGetRoomPeople : Net::MessageOf<CGetRoomPeople, 0x1600001> {};

// Room number (from 1) to people, for the world rooms and the faction rooms.
struct SGetRoomPeople : Net::MessageOf<SGetRoomPeople, 0x1600002> {
  std::vector<RoomPeople> worldRoom;
  std::vector<RoomPeople> factionRoom;
  static constexpr auto fields =
      engine::FieldList<&SGetRoomPeople::worldRoom, &SGetRoomPeople::factionRoom>{};
};

struct SSendFactionChat : Net::MessageOf<SSendFactionChat, 0x1600003> {
  std::string text;
  std::string url;
  std::int64_t time = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SSendFactionChat::text, &SSendFactionChat::url, &SSendFactionChat::time,
                        &SSendFactionChat::result>{};
};

struct SAddFactionChat : Net::MessageOf<SAddFactionChat, 0x1600004> {
  Chat chat;
  role::msg::OtherRoleInfo otherRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SAddFactionChat::chat, &SAddFactionChat::otherRoleInfo>{};
};

struct CSendTeamChat : Net::MessageOf<CSendTeamChat, 0x1600005> {
  std::string text;
  std::string url;
  static constexpr auto fields = engine::FieldList<&CSendTeamChat::text, &CSendTeamChat::url>{};
};

struct SSendTeamChat : Net::MessageOf<SSendTeamChat, 0x1600006> {
  std::string text;
  std::string url;
  std::int64_t time = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SSendTeamChat::text, &SSendTeamChat::url,
                                                   &SSendTeamChat::time, &SSendTeamChat::result>{};
};

struct SAddTeamChat : Net::MessageOf<SAddTeamChat, 0x1600007> {
  Chat chat;
  role::msg::OtherRoleInfo otherRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SAddTeamChat::chat, &SAddTeamChat::otherRoleInfo>{};
};

// A private message from another role (unasked).
struct SAddPrivateChat : Net::MessageOf<SAddPrivateChat, 0x1600008> {
  Chat privateChat;
  static constexpr auto fields = engine::FieldList<&SAddPrivateChat::privateChat>{};
};

// Where the server has the player chat now (a cfg ChatType and a room number).
struct SChatInfo : Net::MessageOf<SChatInfo, 0x1600009> {
  std::int32_t chatType = 0;
  std::int32_t roomNum = 0;
  static constexpr auto fields = engine::FieldList<&SChatInfo::chatType, &SChatInfo::roomNum>{};
};

// The private message of otherRoleId stamped `time` was heard; not awaited.
struct CReadPrivateChat : Net::MessageOf<CReadPrivateChat, 0x160000a> {
  std::int64_t otherRoleId = 0;
  std::int32_t time = 0;
  static constexpr auto fields =
      engine::FieldList<&CReadPrivateChat::otherRoleId, &CReadPrivateChat::time>{};
};

struct SReadPrivateChat : Net::MessageOf<SReadPrivateChat, 0x160000b> {
  std::int64_t otherRoleId = 0;
  std::int32_t time = 0;
  static constexpr auto fields =
      engine::FieldList<&SReadPrivateChat::otherRoleId, &SReadPrivateChat::time>{};
};

// The unheard private messages, by sender.
struct SPrivateChatInfo : Net::MessageOf<SPrivateChatInfo, 0x160000c> {
  std::vector<RoleChatList> roleId2ChatList;
  static constexpr auto fields = engine::FieldList<&SPrivateChatInfo::roleId2ChatList>{};
};

struct CSendPrivateChat : Net::MessageOf<CSendPrivateChat, 0x160000d> {
  std::int64_t receiverRoleId = 0;
  std::string text;
  std::string url;
  static constexpr auto fields =
      engine::FieldList<&CSendPrivateChat::receiverRoleId, &CSendPrivateChat::text,
                        &CSendPrivateChat::url>{};
};

struct SSendPrivateChat : Net::MessageOf<SSendPrivateChat, 0x160000e> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SSendPrivateChat::result>{};
};

// A clip for the world room the player is in; not awaited.
struct CWorldRoomChat : Net::MessageOf<CWorldRoomChat, 0x160000f> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CWorldRoomChat::url>{};
};

// A clip posted to the room the player is in (`job` is carried, not read).
struct SReciveRoomChat : Net::MessageOf<SReciveRoomChat, 0x1600010> {
  std::string name;
  std::string url;
  std::int32_t job = 0;
  static constexpr auto fields =
      engine::FieldList<&SReciveRoomChat::name, &SReciveRoomChat::url, &SReciveRoomChat::job>{};
};

// A post to the team (3) or the friend (4) channel.
struct SReciveChannelChat : Net::MessageOf<SReciveChannelChat, 0x1600011> {
  std::int32_t chatType = 0;
  ChannelChat chat;
  static constexpr auto fields =
      engine::FieldList<&SReciveChannelChat::chatType, &SReciveChannelChat::chat>{};
};

// A clip for the faction room the player is in; SFactionRoomChat answers, not awaited.
struct CFactionRoomChat : Net::MessageOf<CFactionRoomChat, 0x1600012> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CFactionRoomChat::url>{};
};

// A clip for the channel the player is in; not awaited.
struct CChannelChat : Net::MessageOf<CChannelChat, 0x1600013> {
  std::string url;
  static constexpr auto fields = engine::FieldList<&CChannelChat::url>{};
};

struct CEnterFactionChatRoom : Net::MessageOf<CEnterFactionChatRoom, 0x1600014> {
  std::int32_t roomNum = 0;
  static constexpr auto fields = engine::FieldList<&CEnterFactionChatRoom::roomNum>{};
};

struct SEnterFactionChatRoom : Net::MessageOf<SEnterFactionChatRoom, 0x1600015> {
  std::int32_t result = 0;
  std::int32_t roomNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SEnterFactionChatRoom::result, &SEnterFactionChatRoom::roomNum>{};
};

struct CEnterWorldChatRoom : Net::MessageOf<CEnterWorldChatRoom, 0x1600016> {
  std::int32_t roomNum = 0;
  static constexpr auto fields = engine::FieldList<&CEnterWorldChatRoom::roomNum>{};
};

struct SEnterWorldChatRoom : Net::MessageOf<SEnterWorldChatRoom, 0x1600017> {
  std::int32_t result = 0;
  std::int32_t roomNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SEnterWorldChatRoom::result, &SEnterWorldChatRoom::roomNum>{};
};

// Leaves the room or channel the player is in.
struct CQuitChat : Net::MessageOf<CQuitChat, 0x1600018> {};
struct SQuitChat : Net::MessageOf<SQuitChat, 0x1600019> {};

struct CEnterChatChannel : Net::MessageOf<CEnterChatChannel, 0x160001a> {
  std::int32_t chatType = 0;
  static constexpr auto fields = engine::FieldList<&CEnterChatChannel::chatType>{};
};

struct SEnterChatChannel : Net::MessageOf<SEnterChatChannel, 0x160001b> {
  std::int32_t chatType = 0;
  static constexpr auto fields = engine::FieldList<&SEnterChatChannel::chatType>{};
};

// Every private message of that friend is gone (unasked).
struct SRemoveFriendChat : Net::MessageOf<SRemoveFriendChat, 0x160001c> {
  std::int64_t friendRoleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveFriendChat::friendRoleId>{};
};

struct CAddToMask : Net::MessageOf<CAddToMask, 0x160001d> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&CAddToMask::roleId>{};
};

struct SAddToMask : Net::MessageOf<SAddToMask, 0x160001e> {
  ChatMaskRoleInfo roleMaskInfo;
  static constexpr auto fields = engine::FieldList<&SAddToMask::roleMaskInfo>{};
};

struct CRemoveFromMask : Net::MessageOf<CRemoveFromMask, 0x160001f> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&CRemoveFromMask::roleId>{};
};

struct SRemoveFromMask : Net::MessageOf<SRemoveFromMask, 0x1600020> {
  std::int64_t roleId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveFromMask::roleId>{};
};

// The masked roles (a set on the wire; read as a list, every record kept).
struct SChatMask : Net::MessageOf<SChatMask, 0x1600021> {
  std::vector<ChatMaskRoleInfo> roleMasks;
  static constexpr auto fields = engine::FieldList<&SChatMask::roleMasks>{};
};

// The answer to a faction-room post (8: the room is muted).
struct SFactionRoomChat : Net::MessageOf<SFactionRoomChat, 0x1600022> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SFactionRoomChat::result>{};
};

// The faction room's mute flag.
struct SFactionChatBannedStage : Net::MessageOf<SFactionChatBannedStage, 0x1600023> {
  bool banned = false;
  static constexpr auto fields = engine::FieldList<&SFactionChatBannedStage::banned>{};
};

struct CChangeFactionChatBannedStage : Net::MessageOf<CChangeFactionChatBannedStage, 0x1600024> {
  std::int32_t factionId = 0;
  bool banned = false;
  static constexpr auto fields = engine::FieldList<&CChangeFactionChatBannedStage::factionId,
                                                   &CChangeFactionChatBannedStage::banned>{};
};

struct SChangeFactionChatBannedStage : Net::MessageOf<SChangeFactionChatBannedStage, 0x1600025> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SChangeFactionChatBannedStage::result>{};
};

struct SBannedChat : Net::MessageOf<SBannedChat, 0x1600026> {
  std::int32_t leftBannedTime = 0;
  static constexpr auto fields = engine::FieldList<&SBannedChat::leftBannedTime>{};
};

struct SBeginBannedChat : Net::MessageOf<SBeginBannedChat, 0x1600027> {
  std::int32_t bannedTime = 0;
  static constexpr auto fields = engine::FieldList<&SBeginBannedChat::bannedTime>{};
};

struct CBannedOver : Net::MessageOf<CBannedOver, 0x1600028> {};

struct SBannedOver : Net::MessageOf<SBannedOver, 0x1600029> {
  static constexpr std::int32_t Over = 0;
  static constexpr std::int32_t NotOver = 1;
  std::int32_t result = 0;
  std::int32_t leftBannedTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SBannedOver::result, &SBannedOver::leftBannedTime>{};
};

// Registers the family's 42 messages. The voice log's five of the same module are the voice
// feature's (chat::msg::Register there), hence the name.
void RegisterChat(Net::MessageRegistry& registry);

}  // namespace chat::msg
