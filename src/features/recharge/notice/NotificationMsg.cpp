/*
 * Adds the two notification.msg messages, both sent by the server, to the message registry.
 */
#include "features/recharge/notice/NotificationMsg.h"

#include "net/MessageRegistry.h"

namespace notification::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SNotification, SNotice>();
}

}  // namespace notification::msg
