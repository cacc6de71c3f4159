/*
 * Gives the three static mail events their storage and enters a kApp reset that calls Clear on
 * each; an event added to the class needs its own line in Reset.
 */
#include "features/social/mail/MailEvent.h"

namespace social {

engine::Event<std::int64_t> MailEvent::OnAddMail{"MailEvent.OnAddMail"};
engine::Event<std::int64_t> MailEvent::OnRemoveMail{"MailEvent.OnRemoveMail"};
engine::Event<std::int64_t, bool> MailEvent::OnReadMail{"MailEvent.OnReadMail"};

void MailEvent::Reset() {
  OnAddMail.Clear();
  OnRemoveMail.Clear();
  OnReadMail.Clear();
}

const engine::Resets::Entry kSocialMailEventResetEntry{"social::MailEvent", engine::Resets::kApp,
                                                       &MailEvent::Reset};

}  // namespace social
