#pragma once
// SpringInterViewContext: a hot-spring interaction invitation waiting in the pop-up queue. When
// its turn comes the queue shows SpringInterPanel with the invitation (a
// std::shared_ptr<const spring::msg::SBeInvitedInteraction>) as the panel's parameter; the panel
// ends the context when it hides. The queue's look-ups (ViewQueue::IsSpringInter) compare the
// inviter's role id, so one inviter queues one invitation at a time.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

#include "features/activities/SpringMsg.h"
#include "shell/ViewQueue.h"

namespace activities {

class SpringInterViewContext : public ViewContext {
 public:
  explicit SpringInterViewContext(std::shared_ptr<const spring::msg::SBeInvitedInteraction> msg)
      : msg(std::move(msg)) {}
  Type GetType() const override { return Type::SpringInter; }
  std::any Param() const override { return msg; }
  std::int64_t Key() const override { return msg ? msg->inviterRoleId : 0; }

  // The invitation, copied out of the connection's reused message.
  std::shared_ptr<const spring::msg::SBeInvitedInteraction> msg;
};

}  // namespace activities
