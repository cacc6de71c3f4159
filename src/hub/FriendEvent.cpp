/*
 * Defines the friend search and invitation events and registers their common reset.
 */
#include "hub/FriendEvent.h"

// The id is 64 bits wide; a listener storing it in an int could cut it.
engine::Event<std::int64_t> FriendEvent::OnStartSearch{"FriendEvent.OnStartSearch"};
engine::Event<> FriendEvent::OnCancelSearch{"FriendEvent.OnCancelSearch"};
engine::Event<int> FriendEvent::OnInviteResult{"FriendEvent.OnInviteResult"};

void FriendEvent::Reset() {
  OnStartSearch.Clear();
  OnCancelSearch.Clear();
  OnInviteResult.Clear();
}

const engine::Resets::Entry kFriendEventResetEntry{"FriendEvent", engine::Resets::kApp,
                                                   &FriendEvent::Reset};
