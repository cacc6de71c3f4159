#include "features/social/friends/FriendManager.h"

namespace social {

// Filled in by the work in progress.

FriendManager& FriendManager::Instance() {
  static FriendManager instance;
  return instance;
}

void FriendManager::Init() {}

void FriendManager::Shutdown() {}

void FriendManager::ClearRoleState() {}

void FriendManager::Reset() {}

int FriendManager::Compare(const Friend& /*x*/, const Friend& /*y*/) {
  return 0;
}

std::int32_t FriendManager::StoredLastLogin(std::int32_t /*secondsFromLastLogin*/) {
  return 0;
}

bool FriendManager::IsFriend(std::int64_t /*roleId*/) const {
  return false;
}

const FriendManager::Friend* FriendManager::GetFriend(std::int64_t /*roleId*/) const {
  return nullptr;
}

bool FriendManager::IsBlack(std::int64_t /*roleId*/) const {
  return false;
}

std::vector<FriendManager::FriendPtr> FriendManager::GetBlackList() const {
  return {};
}

bool FriendManager::IsFriendListFull() const {
  return false;
}

bool FriendManager::GetAllFriends() {
  return false;
}

bool FriendManager::RecommendFriends() {
  return false;
}

bool FriendManager::searchFriendId(std::int64_t /*id*/) {
  return false;
}

bool FriendManager::SearchFriend(const std::string& /*name*/) {
  return false;
}

bool FriendManager::InviteFriend(std::int64_t /*roleId*/) {
  return false;
}

bool FriendManager::AcceptFriendApplication(std::int64_t /*friendRoleId*/) {
  return false;
}

bool FriendManager::RefuseFriendApplication(std::int64_t /*friendRoleId*/) {
  return false;
}

bool FriendManager::RemoveFriend(std::int64_t /*friendRoleId*/) {
  return false;
}

bool FriendManager::addBlack(std::int64_t /*roleid*/) {
  return false;
}

bool FriendManager::removeBlack(std::int64_t /*roleid*/) {
  return false;
}

bool FriendManager::pkFriend(std::int64_t /*friendRoleId*/) {
  return false;
}

bool FriendManager::agreePKFriend(std::int64_t /*friendRoleId*/) {
  return false;
}

bool FriendManager::shakeFriend() {
  return false;
}

bool FriendManager::friendPKchat(const std::string& /*url*/) {
  return false;
}

}  // namespace social
