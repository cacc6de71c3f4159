/*
 * Registers the Net::MessageOf types alone; MailInfo and MailType are not messages.
 */
#include "features/social/mail/MailMsg.h"

#include "net/MessageRegistry.h"

namespace mail::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SMails, CReadMail, SReadMail, SAddMail, SRemoveMail>();
}

}  // namespace mail::msg
