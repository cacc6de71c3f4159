/*
 * Answers the hub's social questions by passing them to the friend, chat and mail managers. It
 * keeps no state of its own, so an answer reflects the managers at the moment of the call. Friends
 * and private chats are copied into the hub's types on the way out, so callers hold no pointers
 * into the managers' lists. The comparison goes the other way and turns hub friends back into
 * manager records.
 */
#include "features/social/SocialProvider.h"

#include <memory>

#include "features/social/chat/ChatManager.h"
#include "features/social/friends/FriendListOrders.h"
#include "features/social/friends/FriendManager.h"
#include "features/social/mail/MailMgr.h"

namespace social {

namespace {

FriendManager& Mgr() {
  return FriendManager::Instance();
}

// Copies field by field: a field added to the hub's Friend stays at its default for callers until
// it is copied here too.
hub::ISocial::Friend ToHub(const friend_::msg::Friend& f) {
  hub::ISocial::Friend out;
  out.roleId = f.roleId;
  out.name = f.name;
  out.namePinyin = f.namePinYin;
  out.level = f.level;
  out.menpai = f.menpai;
  out.factionId = f.factionId;
  out.online = f.online;
  return out;
}

// The manager's record of the role, or one made of the fields the caller holds.
friend_::msg::Friend Record(const hub::ISocial::Friend& f) {
  // A held record wins as a whole: the caller's level and online flag are then ignored, so an
  // outdated hub copy is still ordered by the manager's data.
  if (const friend_::msg::Friend* held = Mgr().GetFriend(f.roleId)) return *held;
  friend_::msg::Friend out;
  out.roleId = f.roleId;
  out.level = f.level;
  out.online = f.online;
  return out;
}

ChatManager& Chat() {
  return ChatManager::Instance();
}

}  // namespace

void SocialProvider::Install() {
  hub::Hub::Install<hub::ISocial>(std::make_shared<SocialProvider>(), hub::ISocial::kAnsweredBy);
}

bool SocialProvider::IsFriend(std::int64_t roleId) {
  return Mgr().IsFriend(roleId);
}

std::vector<hub::ISocial::Friend> SocialProvider::ListFriend() {
  std::vector<Friend> out;
  out.reserve(Mgr().ListFriend().size());
  for (const auto& f : Mgr().ListFriend()) out.push_back(ToHub(*f));
  return out;
}

// Turns the manager's pointer into a value: null becomes nullopt, and a found record becomes a
// copy that later changes in the manager do not reach.
std::optional<hub::ISocial::Friend> SocialProvider::GetFriend(std::int64_t roleId) {
  const friend_::msg::Friend* f = Mgr().GetFriend(roleId);
  if (f == nullptr) return std::nullopt;
  return ToHub(*f);
}

// Each call looks up and copies both records, so a sort with it pays two lookups per comparison.
bool SocialProvider::FriendBefore(const Friend& x, const Friend& y) {
  return FriendComparer{}(Record(x), Record(y));
}

bool SocialProvider::InviteFriend(std::int64_t roleId) {
  return Mgr().InviteFriend(roleId);
}

bool SocialProvider::FriendPKChat(const std::string& url) {
  return Mgr().friendPKchat(url);
}

bool SocialProvider::MailUnread() {
  return !MailMgr::Instance().GetUnreadMailList().empty();
}

// --- The chat ----------------------------------------------------------------------------------

std::vector<hub::ISocial::PrivateChat> SocialProvider::GetOneFriendChat(std::int64_t roleId) {
  std::vector<PrivateChat> out;
  for (const auto& c : Chat().GetOneFriendChat(roleId))
    out.push_back({c.senderRoleId, c.url, c.time});
  return out;
}

// Reads the same set that ForgetHadMessage erases from, so the answer is false right after a
// forget. Erasing a role that is not in the set changes nothing.
bool SocialProvider::HadMessageFrom(std::int64_t roleId) {
  return Chat().mHadMessageFriendSet.count(roleId) != 0;
}

void SocialProvider::ForgetHadMessage(std::int64_t roleId) {
  Chat().mHadMessageFriendSet.erase(roleId);
}

void SocialProvider::HintPanelIsHide() {
  Chat().HintPanelIsHide();
}

void SocialProvider::ReadPrivateChat(std::int64_t roleId, std::int32_t time) {
  Chat().ReadPrivateChat(roleId, time);
}

bool SocialProvider::SendPrivateChat(std::int64_t roleId, const std::string& text,
                                     const std::string& url) {
  return Chat().SendPrivateChat(roleId, text, url);
}

// A plain read of the manager's field; nothing is counted down here.
int SocialProvider::LeftBannedTime() {
  return Chat().leftBannedTime;
}

bool SocialProvider::CanRecord() {
  return Chat().canRecord();
}

bool SocialProvider::FactionRoom2BannedChat() {
  return Chat().FactionRoom2BannedChat();
}

bool SocialProvider::ChangeFactionChatBannedStage() {
  return Chat().ChangeFactionChatBannedStage();
}

bool SocialProvider::EnterFactionRoom(int num) {
  return Chat().enterFactionRoom(num);
}

bool SocialProvider::Chat2Room(const std::string& url) {
  return Chat().chat2Room(url);
}

bool SocialProvider::QuitChat() {
  return Chat().quit();
}

// The same field the channel panel compares with the cfg::ChatType values to pick its list.
int SocialProvider::ChatType() {
  return Chat().chatType;
}

int SocialProvider::ChatRoomNum() {
  return Chat().roomNum;
}

}  // namespace social
