/*
 * Defines the social chat's event lists and registers their clearing with the engine's resets.
 * Each list is built with its qualified name as a string, and Reset empties all ten. A new list
 * needs a definition here and a Clear call there, or its listeners outlive a reset.
 */
#include "features/social/chat/ChatEvents.h"

namespace social {

engine::Event<> ChatEvents::OnFactionChatChanged{"ChatEvents.OnFactionChatChanged"};
engine::Event<> ChatEvents::OnTeamChatChanged{"ChatEvents.OnTeamChatChanged"};
engine::Event<int> ChatEvents::OnFactionCharResult{"ChatEvents.OnFactionCharResult"};
engine::Event<int> ChatEvents::OnTeamCharResult{"ChatEvents.OnTeamCharResult"};
engine::Event<int> ChatEvents::OnEnterFactionRoom{"ChatEvents.OnEnterFactionRoom"};
engine::Event<int> ChatEvents::OnEnterWorldRoom{"ChatEvents.OnEnterWorldRoom"};
engine::Event<const chat::msg::ChannelChat&> ChatEvents::OnReceiveChannelChat{
    "ChatEvents.OnReceiveChannelChat"};
engine::Event<> ChatEvents::OnEnterChatChannel{"ChatEvents.OnEnterChatChannel"};
engine::Event<> ChatEvents::OnMaskAdd{"ChatEvents.OnMaskAdd"};
engine::Event<> ChatEvents::OnGetChatRoomPeopleNum{"ChatEvents.OnGetChatRoomPeopleNum"};

void ChatEvents::Reset() {
  OnFactionChatChanged.Clear();
  OnTeamChatChanged.Clear();
  OnFactionCharResult.Clear();
  OnTeamCharResult.Clear();
  OnEnterFactionRoom.Clear();
  OnEnterWorldRoom.Clear();
  OnReceiveChannelChat.Clear();
  OnEnterChatChannel.Clear();
  OnMaskAdd.Clear();
  OnGetChatRoomPeopleNum.Clear();
}

// Defined below the lists because statics of one source file are initialised from top to bottom,
// so the lists exist before the entry that names Reset.
const engine::Resets::Entry kSocialChatEventsResetEntry{"social::ChatEvents", engine::Resets::kApp,
                                                        &ChatEvents::Reset};

}  // namespace social
