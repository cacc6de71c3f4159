/*
 * Defines the events for room, faction and private chat and clears them together through the
 * engine's resets.
 */
#include "hub/ChatEvents.h"

engine::Event<int> ChatEvents::OnChangeFactionChatBannedStage{
    "ChatEvents.OnChangeFactionChatBannedStage"};
// The chat is passed by reference, so a handler that needs it after the call must take its own
// copy. The same holds for the two strings of OnReceiveRoomChat.
engine::Event<const hub::ISocial::PrivateChat&> ChatEvents::OnPrivateChatChanged{
    "ChatEvents.OnPrivateChatChanged"};
engine::Event<int> ChatEvents::OnPrivateChatResult{"ChatEvents.OnPrivateChatResult"};
engine::Event<std::int64_t> ChatEvents::OnRemoveFriendChat{"ChatEvents.OnRemoveFriendChat"};
engine::Event<const std::string&, const std::string&, int> ChatEvents::OnReceiveRoomChat{
    "ChatEvents.OnReceiveRoomChat"};
engine::Event<int> ChatEvents::OnSendFactionRoomChat{"ChatEvents.OnSendFactionRoomChat"};

void ChatEvents::Reset() {
  OnReceiveRoomChat.Clear();
  OnSendFactionRoomChat.Clear();
  OnChangeFactionChatBannedStage.Clear();
  OnPrivateChatChanged.Clear();
  OnPrivateChatResult.Clear();
  OnRemoveFriendChat.Clear();
}

const engine::Resets::Entry kChatEventsResetEntry{"ChatEvents", engine::Resets::kApp,
                                                  &ChatEvents::Reset};
