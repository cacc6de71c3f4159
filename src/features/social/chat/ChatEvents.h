#pragma once
// social::ChatEvents: every event of the chat. It extends the hub's ::ChatEvents (the lists that
// panels of other features join: room posts, the faction room's answers, the private messages)
// with the lists only the social panels join, whose payloads are the chat's own records. Inside
// the social feature `ChatEvents::X` names either kind.
//
// Each list is raised by ChatManager after it has applied the server message. Payloads are the
// manager's or the message's own objects, valid for the call only: a listener that keeps one
// copies it.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/social/chat/ChatMsg.h"
#include "hub/ChatEvents.h"

namespace social {

class ChatEvents : public ::ChatEvents {
 public:
  // The faction / team text chat list changed (the player's own send succeeded, or another's
  // arrived).
  static engine::Event<> OnFactionChatChanged;
  static engine::Event<> OnTeamChatChanged;
  // The answers to faction and team text sends (chat.msg.ChatResult).
  static engine::Event<int> OnFactionCharResult;
  static engine::Event<int> OnTeamCharResult;
  // The answers to entering a faction or a world room (0 entered, 6 the room is full).
  static engine::Event<int> OnEnterFactionRoom;
  static engine::Event<int> OnEnterWorldRoom;
  // A post to the channel the player is in (the held post).
  static engine::Event<const chat::msg::ChannelChat&> OnReceiveChannelChat;
  // The player entered a channel.
  static engine::Event<> OnEnterChatChannel;
  // A role was black-listed and its channel posts removed.
  static engine::Event<> OnMaskAdd;
  // The rooms' people counts arrived.
  static engine::Event<> OnGetChatRoomPeopleNum;

  static void Reset();
};

}  // namespace social
