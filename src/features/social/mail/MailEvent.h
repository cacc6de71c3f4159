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
  static inline engine::Event<std::int64_t> OnAddMail{"MailEvent.OnAddMail"};
  // An unread mail was removed (its id).
  static inline engine::Event<std::int64_t> OnRemoveMail{"MailEvent.OnRemoveMail"};
  // The server confirmed a read: the mail id and SReadMail's reward flag.
  static inline engine::Event<std::int64_t, bool> OnReadMail{"MailEvent.OnReadMail"};

  static void Reset() {
    OnAddMail.Clear();
    OnRemoveMail.Clear();
    OnReadMail.Clear();
  }
};

inline const engine::Resets::Entry kSocialMailEventResetEntry{
    "social::MailEvent", engine::Resets::kApp, &MailEvent::Reset};

}  // namespace social
