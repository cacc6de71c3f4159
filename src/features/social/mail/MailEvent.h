#pragma once
// social::MailEvent: the mail manager's events, raised after it has applied the server message.
// The mail panel is their only listener.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"

namespace social {

class MailEvent {
 public:
  // A new mail arrived (its id).
  static engine::Event<std::int64_t> OnAddMail;
  // An unread mail was removed (its id).
  static engine::Event<std::int64_t> OnRemoveMail;
  // The server confirmed a read: the mail id and SReadMail's reward flag.
  static engine::Event<std::int64_t, bool> OnReadMail;

  static void Reset();
};

}  // namespace social
