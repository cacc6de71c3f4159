#pragma once
// SocialProvider: the social side's answers in the hub (hub::ISocial): the friend questions, read
// from FriendManager at each call, so the team panel and other features can ask about friends
// without including the friends, and the chat questions, read from ChatManager. The rest keep the
// hub's neutral defaults until their managers answer them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hub/ISocial.h"

namespace social {

class SocialProvider : public hub::ISocial {
 public:
  // Installs it as the hub's social provider, by the FriendManager row.
  static void Install();

  bool IsFriend(std::int64_t roleId) override;
  // The friend list in the manager's order.
  std::vector<Friend> ListFriend() override;
  std::optional<Friend> GetFriend(std::int64_t roleId) override;
  // FriendComparer over the manager's records of the two roles (a role the manager does not
  // hold is compared by the fields given, as one who never logged in); ties by role id.
  bool FriendBefore(const Friend& x, const Friend& y) override;
  bool InviteFriend(std::int64_t roleId) override;
  bool FriendPKChat(const std::string& url) override;

  // MailMgr's unread list is not empty.
  bool MailUnread() override;

  // The chat's private conversations, cool-down, ban and faction room mute.
  std::vector<PrivateChat> GetOneFriendChat(std::int64_t roleId) override;
  bool HadMessageFrom(std::int64_t roleId) override;
  void ForgetHadMessage(std::int64_t roleId) override;
  void HintPanelIsHide() override;
  void ReadPrivateChat(std::int64_t roleId, std::int32_t time) override;
  bool SendPrivateChat(std::int64_t roleId, const std::string& text,
                       const std::string& url) override;
  int LeftBannedTime() override;
  bool CanRecord() override;
  bool FactionRoom2BannedChat() override;
  bool ChangeFactionChatBannedStage() override;
  bool EnterFactionRoom(int num) override;
  bool Chat2Room(const std::string& url) override;
  bool QuitChat() override;
  int ChatType() override;
  int ChatRoomNum() override;
};

}  // namespace social
