#pragma once
// social::FriendEvent: every event of the friends. It extends the hub's ::FriendEvent (the host's
// search dialog answers and the invitation result, which panels outside the friends join) with
// the friend manager's other answers, which only the social panels join. Inside the social
// feature `FriendEvent::X` names either kind.
//
// Each list is raised by FriendManager after it has applied the server message. Payloads are the
// manager's or the message's own objects, valid for the call only: a listener that keeps one
// copies it.
//
// Main thread only.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/FriendEvent.h"

namespace social {

class FriendEvent : public ::FriendEvent {
 public:
  // A friend was added, logged in or off (the friend list changed).
  static engine::Event<> OnFriendListChanged;
  static engine::Event<> OnApplicationListChanged;
  static engine::Event<> OnRecommendListChanged;
  // The answer to a name search (whether a role was found).
  static engine::Event<bool> OnSearchFriend;
  // The answer to accepting an application: 0 success, 1 own list full, 2 the applicant's list
  // full, 3 already friends, -1 refused without a reason (the panel says the request failed
  // rather than waiting for an answer that has come).
  static engine::Event<int> OnAcceptResult;
  // A held application was refused.
  static engine::Event<> OnRefuseResult;
  // A friend ended the friendship / the player removed a friend (the role id).
  static engine::Event<std::int64_t> OnOtherRemoveResult;
  static engine::Event<std::int64_t> OnYouRemoveResult;
  // A role was black-listed / left the black list (the role id).
  static engine::Event<std::int64_t> OnAddBlack;
  static engine::Event<std::int64_t> OnRemoveBlack;
  // The answers to challenging a friend and to accepting a challenge (FriendResult codes).
  static engine::Event<int> OnSFriendPk;
  static engine::Event<int> OnSAgreePkFriend;
  // A challenge was queued (the challenger's role id).
  static engine::Event<std::int64_t> OnSReciveFriendPk;
  // The role matched by shaking (roleId 0: nobody).
  static engine::Event<const friend_::msg::Friend&> OnSShakeFriend;
  // The answer to a search by role id.
  static engine::Event<const friend_::msg::SSearchFriendId&> OnSearchFriendId;

  static void Reset();
};

}  // namespace social
