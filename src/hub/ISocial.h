#pragma once
// ISocial: what friends, chat, mail and the home's jail chat answer for the hints and menus.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ISocial {
 public:
  static constexpr const char* kProvider = "Social";
  static constexpr const char* kAnsweredBy = "social";
  // A friend as the friend list holds him.
  struct Friend {
    std::int64_t roleId = 0;
    std::string name;
    std::string namePinyin;
    int level = 0;
    int menpai = 0;  // the school
    int factionId = 0;
    bool online = false;
  };
  virtual ~ISocial();  // defined in Hub.cpp, with the vtable and the defaults

  // --- Friends (FriendManager) ---
  // The role is on the friend list.
  virtual bool IsFriend(std::int64_t /*roleId*/) { return false; }
  // The friend list (FriendManager.ListFriend) and one friend of it.
  virtual std::vector<Friend> ListFriend() { return {}; }
  virtual std::optional<Friend> GetFriend(std::int64_t /*roleId*/) { return std::nullopt; }
  // The friend list's order (FriendComparer): true when x comes first; a strict weak order.
  virtual bool FriendBefore(const Friend& x, const Friend& y) { return x.roleId < y.roleId; }
  // Asks the role to be a friend; the answer is FriendEvent::OnInviteResult. False when nothing
  // was asked (no answer will come).
  virtual bool InviteFriend(std::int64_t /*roleId*/) {
    engine::NotAvailable("FriendManager.InviteFriend");
    return false;
  }
  // Sends a friend duel's voice clip (the uploaded clip's file id) to the other side; false when
  // nothing was sent.
  virtual bool FriendPKChat(const std::string& /*url*/) {
    engine::NotAvailable("FriendManager.friendPKchat");
    return false;
  }

  // --- Private chats with friends (ChatManager) ---
  // One private voice message from a friend.
  struct PrivateChat {
    std::int64_t senderRoleId = 0;
    std::string url;        // the voice service's file id of the clip
    std::int32_t time = 0;  // Unix seconds
  };
  // The private messages from that role, in the chat's order (empty when none).
  virtual std::vector<PrivateChat> GetOneFriendChat(std::int64_t /*roleId*/) { return {}; }
  // The role has sent messages the player has not heard (ChatManager.mHadMessageFriendSet), and
  // forgetting that.
  virtual bool HadMessageFrom(std::int64_t /*roleId*/) { return false; }
  virtual void ForgetHadMessage(std::int64_t /*roleId*/) {}
  // Freezes the message reminder when no friend has unheard messages left.
  virtual void HintPanelIsHide() {}
  // Drops the message of that role sent at `time` and tells the server it was heard.
  virtual void ReadPrivateChat(std::int64_t /*roleId*/, std::int32_t /*time*/) {}
  // Sends a voice message (the clip's file id) to a friend; the answer is
  // ChatEvents::OnPrivateChatResult. False when nothing was sent (no answer will come).
  virtual bool SendPrivateChat(std::int64_t /*roleId*/, const std::string& /*text*/,
                               const std::string& /*url*/) {
    engine::NotAvailable("ChatManager.SendPrivateChat");
    return false;
  }

  // The mail's unread list is not empty.
  virtual bool MailUnread() { return false; }
  // The seconds left of the role's chat ban (0: not banned).
  virtual int LeftBannedTime() { return 0; }
  // A voice message may be recorded now; false while the chat's send cool-down runs, in which
  // case this call has spoken why.
  virtual bool CanRecord() { return true; }
  // The faction room's members may not speak (its ban is on); and the switch of that ban
  // (ChatEvents::OnChangeFactionChatBannedStage answers), false when nothing was asked.
  virtual bool FactionRoom2BannedChat() { return false; }
  virtual bool ChangeFactionChatBannedStage() {
    engine::NotAvailable("ChatManager.ChangeFactionChatBannedStage");
    return false;
  }
  // The chat's voice rooms: enters the faction room of that number, posts a clip (its file id)
  // to the room the player is in, and leaves where the player chats; each false when nothing
  // was sent. Where the player chats now (cfg::ChatType) and the last room entered.
  virtual bool EnterFactionRoom(int /*num*/) {
    engine::NotAvailable("ChatManager.enterFactionRoom");
    return false;
  }
  virtual bool Chat2Room(const std::string& /*url*/) {
    engine::NotAvailable("ChatManager.chat2Room");
    return false;
  }
  virtual bool QuitChat() {
    engine::NotAvailable("ChatManager.quit");
    return false;
  }
  virtual int ChatType() { return 0; }
  virtual int ChatRoomNum() { return 0; }
};

// The installed provider, or the defaults above.
ISocial& Social();

// Asks a role to be a friend the way every panel that offers it does, and answers what to say
// instead: 1725 for the player himself (`selfId`) or one who is no player, 1953 for a friend
// already, 1915 with `maxFriends` friends or more, 2121 when the friends refused to send it; 0
// when it went out (its answer comes as FriendEvent::OnInviteResult).
inline int InviteFriendOrWhy(std::int64_t roleId, bool isPlayer, std::int64_t selfId,
                             int maxFriends) {
  ISocial& social = Social();
  if (!isPlayer || roleId == selfId) return 1725;
  if (social.IsFriend(roleId)) return 1953;
  if (static_cast<int>(social.ListFriend().size()) >= maxFriends) return 1915;
  return social.InviteFriend(roleId) ? 0 : 2121;
}

}  // namespace hub
