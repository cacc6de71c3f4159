#pragma once
// ChatEvents: the chat's replies that panels of other features join. The chat feature raises
// them; they sit in the hub, below every feature, so that features meet here without including
// one another.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "hub/ISocial.h"

class ChatEvents {
 public:
  // The reply to switching the faction room's ban (0 done, 9 no such post, 10 not in a faction).
  static engine::Event<int> OnChangeFactionChatBannedStage;

  // A private message from a friend arrived (the chat manager holds it now).
  static engine::Event<const hub::ISocial::PrivateChat&> OnPrivateChatChanged;
  // The answer to sending a private message (chat.msg.ChatResult: 0 success, 7 the friend holds
  // the most messages allowed).
  static engine::Event<int> OnPrivateChatResult;
  // The server removed every message of a friend (the sender's role id).
  static engine::Event<std::int64_t> OnRemoveFriendChat;

  // A clip posted to the chat room the player is in: the poster's name (chosen by him: speak it
  // neutralised), the clip's file id and his faction post (carried, not read).
  static engine::Event<const std::string&, const std::string&, int> OnReceiveRoomChat;
  // The answer to a post to a faction room (0 posted, 8 the room is muted).
  static engine::Event<int> OnSendFactionRoomChat;

  static void Reset();
};
