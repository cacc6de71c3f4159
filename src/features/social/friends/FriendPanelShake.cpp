#include "features/social/friends/FriendPanel.h"

namespace social {

// Filled in by the work in progress.

void FriendPanel::enterShakeLevel() {}

void FriendPanel::OnShake() {}

engine::Routine FriendPanel::match() {
  co_return;
}

void FriendPanel::OnSShakeFriend(const Friend& /*friend_*/) {}

bool FriendPanel::ShakeWindowOpen() const {
  return false;
}

int FriendPanel::ShakeSecondsLeft() const {
  return 0;
}

std::string FriendPanel::WaitNotice() const {
  return {};
}

void FriendPanel::SetSucceedEntry(bool /*withLevel*/) {}

}  // namespace social
