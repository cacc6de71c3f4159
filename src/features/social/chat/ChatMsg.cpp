/*
 * Hands the chat family's message types, both directions, to the network layer's registry in one
 * call.
 */
#include "features/social/chat/ChatMsg.h"

#include "net/MessageRegistry.h"

namespace chat::msg {

void RegisterChat(Net::MessageRegistry& registry) {
  // The list is kept by hand: a message added to the header has to be added here as well. Types
  // without a handler belong here too, since they are still decoded before being dropped.
  registry.AddAll<CSendFactionChat, CGetRoomPeople, SGetRoomPeople, SSendFactionChat,
                  SAddFactionChat, CSendTeamChat, SSendTeamChat, SAddTeamChat, SAddPrivateChat,
                  SChatInfo, CReadPrivateChat, SReadPrivateChat, SPrivateChatInfo, CSendPrivateChat,
                  SSendPrivateChat, CWorldRoomChat, SReciveRoomChat, SReciveChannelChat,
                  CFactionRoomChat, CChannelChat, CEnterFactionChatRoom, SEnterFactionChatRoom,
                  CEnterWorldChatRoom, SEnterWorldChatRoom, CQuitChat, SQuitChat, CEnterChatChannel,
                  SEnterChatChannel, SRemoveFriendChat, CAddToMask, SAddToMask, CRemoveFromMask,
                  SRemoveFromMask, SChatMask, SFactionRoomChat, SFactionChatBannedStage,
                  CChangeFactionChatBannedStage, SChangeFactionChatBannedStage, SBannedChat,
                  SBeginBannedChat, CBannedOver, SBannedOver>();
}

}  // namespace chat::msg
