/*
 * Holds the storage of the social friend events and ties their clearing to the application's
 * resets. Each event carries its own qualified name as a string. The events are defined before the
 * reset entry, so within this file they are constructed before the entry that refers to their
 * Reset.
 */
#include "features/social/friends/FriendEvent.h"

namespace social {

engine::Event<> FriendEvent::OnFriendListChanged{"FriendEvent.OnFriendListChanged"};
engine::Event<> FriendEvent::OnApplicationListChanged{"FriendEvent.OnApplicationListChanged"};
engine::Event<> FriendEvent::OnRecommendListChanged{"FriendEvent.OnRecommendListChanged"};
engine::Event<bool> FriendEvent::OnSearchFriend{"FriendEvent.OnSearchFriend"};
engine::Event<int> FriendEvent::OnAcceptResult{"FriendEvent.OnAcceptResult"};
engine::Event<> FriendEvent::OnRefuseResult{"FriendEvent.OnRefuseResult"};
engine::Event<std::int64_t> FriendEvent::OnOtherRemoveResult{"FriendEvent.OnOtherRemoveResult"};
engine::Event<std::int64_t> FriendEvent::OnYouRemoveResult{"FriendEvent.OnYouRemoveResult"};
engine::Event<std::int64_t> FriendEvent::OnAddBlack{"FriendEvent.OnAddBlack"};
engine::Event<std::int64_t> FriendEvent::OnRemoveBlack{"FriendEvent.OnRemoveBlack"};
engine::Event<int> FriendEvent::OnSFriendPk{"FriendEvent.OnSFriendPk"};
engine::Event<int> FriendEvent::OnSAgreePkFriend{"FriendEvent.OnSAgreePkFriend"};
engine::Event<std::int64_t> FriendEvent::OnSReciveFriendPk{"FriendEvent.OnSReciveFriendPk"};
engine::Event<const friend_::msg::Friend&> FriendEvent::OnSShakeFriend{
    "FriendEvent.OnSShakeFriend"};
engine::Event<const friend_::msg::SSearchFriendId&> FriendEvent::OnSearchFriendId{
    "FriendEvent.OnSearchFriendId"};

// Clears the events declared in this class; those inherited from the hub's FriendEvent are not
// touched here. An event added to the class needs its line here too, or its listeners outlive a
// reset. Panels that joined lose their callbacks as well and must join again to hear anything.
void FriendEvent::Reset() {
  OnFriendListChanged.Clear();
  OnApplicationListChanged.Clear();
  OnRecommendListChanged.Clear();
  OnSearchFriend.Clear();
  OnAcceptResult.Clear();
  OnRefuseResult.Clear();
  OnOtherRemoveResult.Clear();
  OnYouRemoveResult.Clear();
  OnAddBlack.Clear();
  OnRemoveBlack.Clear();
  OnSFriendPk.Clear();
  OnSAgreePkFriend.Clear();
  OnSReciveFriendPk.Clear();
  OnSShakeFriend.Clear();
  OnSearchFriendId.Clear();
}

// Hands over the address of Reset under the kApp kind.
const engine::Resets::Entry kSocialFriendEventResetEntry{"social::FriendEvent",
                                                         engine::Resets::kApp, &FriendEvent::Reset};

}  // namespace social
