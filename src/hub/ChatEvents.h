#pragma once
// ChatEvents: the chat's replies that panels of other features join. The chat feature raises
// them; they sit in the hub, below every feature, so that features meet here without including
// one another.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"

class ChatEvents {
 public:
  // The reply to switching the faction room's ban (0 done, 9 no such post, 10 not in a faction).
  static inline engine::Event<int> OnChangeFactionChatBannedStage{
      "ChatEvents.OnChangeFactionChatBannedStage"};

  static void Reset() { OnChangeFactionChatBannedStage.Clear(); }
};
// The list lives in this header: the entry is here too, so it exists wherever it is used.
inline const engine::Resets::Entry kChatEventsResetEntry{"ChatEvents", engine::Resets::kApp,
                                                         &ChatEvents::Reset};
