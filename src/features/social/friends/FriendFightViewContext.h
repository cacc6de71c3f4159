#pragma once
// FriendFightViewContext: a friend's duel challenge waiting in the pop-up queue. When its turn
// comes the queue shows FriendFightInvitePanel with the challenge (a
// std::shared_ptr<const friend_::msg::SReciveFriendPk>) as the panel's parameter; the panel ends
// the context when it hides. The queue's look-ups (ViewQueue::IsFriendFight) compare the
// challenger's role id, so one friend queues one challenge at a time.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

#include "features/social/friends/FriendMsg.h"
#include "shell/ViewQueue.h"

namespace social {

class FriendFightViewContext : public ViewContext {
 public:
  explicit FriendFightViewContext(std::shared_ptr<const friend_::msg::SReciveFriendPk> msg)
      : msg(std::move(msg)) {}
  Type GetType() const override { return Type::FriendFight; }
  std::any Param() const override { return msg; }
  std::int64_t Key() const override { return msg ? msg->friendRoleId : 0; }

  // The received challenge, copied out of the connection's reused message.
  std::shared_ptr<const friend_::msg::SReciveFriendPk> msg;
};

}  // namespace social
