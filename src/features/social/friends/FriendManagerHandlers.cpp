#include "features/social/friends/FriendManager.h"

namespace social {

// Filled in by the work in progress.

void FriendManager::OnSFriends(friend_::msg::SFriends& /*msg*/) {}

void FriendManager::OnSFriendApplications(friend_::msg::SFriendApplications& /*msg*/) {}

void FriendManager::OnSFriendRecommends(friend_::msg::SFriendRecommends& /*msg*/) {}

void FriendManager::OnSSearchFriend(friend_::msg::SSearchFriend& /*msg*/) {}

void FriendManager::OnSSearchFriendId(friend_::msg::SSearchFriendId& /*msg*/) {}

void FriendManager::OnSInviteFriend(friend_::msg::SInviteFriend& /*msg*/) {}

void FriendManager::OnSAcceptFriendApplication(friend_::msg::SAcceptFriendApplication& /*msg*/) {}

void FriendManager::OnSRefuseFriendApplication(friend_::msg::SRefuseFriendApplication& /*msg*/) {}

void FriendManager::OnSAddFriendApplication(friend_::msg::SAddFriendApplication& /*msg*/) {}

void FriendManager::OnSRemoveFriendApplication(friend_::msg::SRemoveFriendApplication& /*msg*/) {}

void FriendManager::OnSAddFriend(friend_::msg::SAddFriend& /*msg*/) {}

void FriendManager::OnSRemoveFriend(friend_::msg::SRemoveFriend& /*msg*/) {}

void FriendManager::OnSOtherRemoveYou(friend_::msg::SOtherRemoveYou& /*msg*/) {}

void FriendManager::OnSFriendLogin(friend_::msg::SFriendLogin& /*msg*/) {}

void FriendManager::OnSFriendLogoff(friend_::msg::SFriendLogoff& /*msg*/) {}

void FriendManager::OnSBlackList(friend_::msg::SBlackList& /*msg*/) {}

void FriendManager::OnSAddBlack(friend_::msg::SAddBlack& /*msg*/) {}

void FriendManager::OnSRemoveBlack(friend_::msg::SRemoveBlack& /*msg*/) {}

void FriendManager::OnSFriendPk(friend_::msg::SFriendPk& /*msg*/) {}

void FriendManager::OnSAgreePKFriend(friend_::msg::SAgreePKFriend& /*msg*/) {}

void FriendManager::OnSReciveFriendPk(friend_::msg::SReciveFriendPk& /*msg*/) {}

void FriendManager::OnSShakeFriend(friend_::msg::SShakeFriend& /*msg*/) {}

void FriendManager::OnSFriendPKChat(friend_::msg::SFriendPKChat& /*msg*/) {}

}  // namespace social
