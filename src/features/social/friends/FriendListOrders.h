#pragma once
// The two orders that panels apply to their own copies of the friend list.
//
// FriendComparer puts first the friends the player has been talking to: a friend with private
// chats before one without; of two with chats, the one with unheard messages; then the friend
// manager's own keys (online, higher level, more recent login). The private chats are read from
// the hub afresh at each comparison (the number of chats never counts, only whether there are
// any). Friends equal in every key run by ascending role id, so the list always sounds the same.
//
// FriendListComparer orders friends by their state in the team feature as the team manager
// last received it: free, in an activity, in battle, in a task, in another team, in the player's
// team, then every other state (and a role whose state was never received); equal states by
// ascending role id.
//
// Both answer negative when x comes first, positive when y does, and 0 only for equal keys (the
// same role id): strict weak orders, safe for std::sort. Main thread only.

#include <memory>

#include "features/social/friends/FriendMsg.h"

namespace social {

// The predicates std::sort takes, over records and over shared records, from Order::Compare.
template <class Order>
class FriendOrder {
 public:
  using Friend = friend_::msg::Friend;

  bool operator()(const Friend& x, const Friend& y) const { return Self().Compare(x, y) < 0; }
  bool operator()(const std::shared_ptr<Friend>& x, const std::shared_ptr<Friend>& y) const {
    return Self().Compare(*x, *y) < 0;
  }

 private:
  const Order& Self() const { return static_cast<const Order&>(*this); }
};

class FriendComparer : public FriendOrder<FriendComparer> {
 public:
  int Compare(const Friend& x, const Friend& y) const;
};

class FriendListComparer : public FriendOrder<FriendListComparer> {
 public:
  int Compare(const Friend& x, const Friend& y) const;
};

}  // namespace social
