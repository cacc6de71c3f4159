#include "features/social/friends/FriendPanel.h"

namespace social {

// Filled in by the work in progress.

void FriendPanel::enterMessageLevel() {}

void FriendPanel::getMessageInfo() {}

void FriendPanel::RebuildMessages() {}

void FriendPanel::playMessageContent() {}

bool FriendPanel::AtMessageLevel() const {
  return false;
}

void FriendPanel::OnPlaySucceed(const std::string& /*url*/) {}

void FriendPanel::OnPlayFail(const std::string& /*url*/) {}

void FriendPanel::OnPlayFailTTSFinish() {}

void FriendPanel::OnUpload(const std::string& /*url*/) {}

void FriendPanel::OnPrivateChatResult(int /*result*/) {}

void FriendPanel::OnPrivateChatChanged(const hub::ISocial::PrivateChat& /*chat*/) {}

void FriendPanel::OnRemoveFriendChat(std::int64_t /*sendId*/) {}

}  // namespace social
