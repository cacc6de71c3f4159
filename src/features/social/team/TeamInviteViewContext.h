#pragma once
// TeamInviteViewContext: an invitation into a team waiting in the pop-up queue. When its turn
// comes the queue shows TeamInvitePanel with the invitation (a
// std::shared_ptr<const team::msg::SBeInvitedToTeam>) as the panel's parameter; the panel ends
// the context when it hides. The queue's look-ups (ViewQueue::IsTeamInvite) compare the
// inviting team's id, so one team queues one invitation at a time.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

#include "features/social/team/TeamMsg.h"
#include "shell/ViewQueue.h"

namespace social {

class TeamInviteViewContext : public ViewContext {
 public:
  explicit TeamInviteViewContext(std::shared_ptr<const team::msg::SBeInvitedToTeam> msg)
      : msg(std::move(msg)) {}
  Type GetType() const override { return Type::TeamInvite; }
  std::any Param() const override { return msg; }
  std::int64_t Key() const override { return msg ? msg->teamInfo.teamId : 0; }

  // The received invitation, copied out of the connection's reused message.
  std::shared_ptr<const team::msg::SBeInvitedToTeam> msg;
};

}  // namespace social
