#pragma once
// FriendManager: the single mirror of the server's friend state for the player: the friend list,
// the applications other roles sent, the recommended roles (or the one role a name search
// found), the black list, and the short-lived traffic of duels and the shake match. It is the
// only sender of friend.msg requests (each checked before it is sent: a refusal writes one
// "[FriendManager.method]..." line to the error log, sends nothing and answers false) and the
// only receiver of its server messages (FriendManagerHandlers.cpp); it never speaks.
//
// Each list is kept sorted by Compare below (records equal in its keys by role id), and its map
// holds the very records of the list by role id: one record per role (a snapshot that repeats a
// role keeps its later record, a push for a held role replaces its record). Records enter with
// their last-login seconds turned into the stored form (the seconds minus the whole seconds since
// start-up), so records received at different times compare correctly. The lists are handed out
// live: a caller that walks one while handlers may run takes a copy.
//
// Inviting and accepting also refuse the player's own id and a role on the black list, so no
// request befriends oneself or a blocked role. All lists, the black list included, are cleared
// at logout and on a change of role (ClearRoleState): a new role never reads the previous one's
// friends. The shake's rate limit (lastShakeTime) is the device's and stays for the process.
// A whole black list replaces the held one. A duel clip from the server plays only during the
// friend duel's own battle (kBattleTypeCompete).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/social/friends/FriendMsg.h"

namespace social {

class FriendManager {
 public:
  using Friend = friend_::msg::Friend;
  using FriendPtr = std::shared_ptr<Friend>;

  // The friend function (cfg::Function::Friend).
  static constexpr int kFunctionFriend = 14;
  // The battle type of a friend duel (cfg BattleType Compete): the only battle whose clips play.
  static constexpr int kBattleTypeCompete = 10;
  // The accepting answer of a refusal whose flags name no reason (FriendEvent::OnAcceptResult).
  static constexpr int kAcceptRefused = -1;
  // The most records a list keeps from one message or push; what passes it is logged and dropped.
  static constexpr std::size_t kMaxListRecords = 1000;

  static FriendManager& Instance();

  // Sets the handler lists of the 22 server messages to the manager's handler alone and adds it
  // to SAddBlack's (which the chat manager also joins).
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the friends, applications, recommendations and the black list (logout, a change of
  // role).
  void ClearRoleState();
  // All of the above, lastShakeTime and the handlers (a module reset, tests).
  void Reset();

  // --- The order of the manager's lists ------------------------------------------------------
  // The online one first, then the higher level, then the smaller stored last-login value (the
  // more recent login). Negative when x comes first; 0 when all three keys are equal. As a
  // predicate for std::sort: Compare(x, y) < 0, a strict weak order.
  static int Compare(const Friend& x, const Friend& y);
  // The stored last-login form of `secondsFromLastLogin` received now.
  static std::int32_t StoredLastLogin(std::int32_t secondsFromLastLogin);

  // --- Queries --------------------------------------------------------------------------------
  bool IsFriend(std::int64_t roleId) const;
  // The friend's record, or null when the role is not a friend.
  const Friend* GetFriend(std::int64_t roleId) const;
  bool IsBlack(std::int64_t roleId) const;
  // A new list of the black list's records, by role id.
  std::vector<FriendPtr> GetBlackList() const;
  // The live lists.
  const std::vector<FriendPtr>& ListFriend() const { return mListFriend; }
  const std::vector<FriendPtr>& ListApplication() const { return mListApplication; }
  const std::vector<FriendPtr>& ListRecommend() const { return mListRecommend; }
  // The friend list holds cfg::Consts::MAX_FRIEND_NUM friends or more.
  bool IsFriendListFull() const;

  // --- Requests: true when sent ---------------------------------------------------------------
  bool GetAllFriends();
  bool RecommendFriends();
  bool searchFriendId(std::int64_t id);
  bool SearchFriend(const std::string& name);
  bool InviteFriend(std::int64_t roleId);
  bool AcceptFriendApplication(std::int64_t friendRoleId);
  bool RefuseFriendApplication(std::int64_t friendRoleId);
  bool RemoveFriend(std::int64_t friendRoleId);
  bool addBlack(std::int64_t roleid);
  bool removeBlack(std::int64_t roleid);
  bool pkFriend(std::int64_t friendRoleId);
  bool agreePKFriend(std::int64_t friendRoleId);
  // Refused while less than cfg::Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH seconds of the
  // start-up clock have passed since the last shake (the first too: lastShakeTime starts at 0).
  bool shakeFriend();
  // A duel clip (the uploaded clip's file id), only while in battle.
  bool friendPKchat(const std::string& url);

  // --- Server messages (FriendManagerHandlers.cpp) -------------------------------------------
  void OnSFriends(friend_::msg::SFriends& msg);
  void OnSFriendApplications(friend_::msg::SFriendApplications& msg);
  void OnSFriendRecommends(friend_::msg::SFriendRecommends& msg);
  void OnSSearchFriend(friend_::msg::SSearchFriend& msg);
  void OnSSearchFriendId(friend_::msg::SSearchFriendId& msg);
  void OnSInviteFriend(friend_::msg::SInviteFriend& msg);
  void OnSAcceptFriendApplication(friend_::msg::SAcceptFriendApplication& msg);
  void OnSRefuseFriendApplication(friend_::msg::SRefuseFriendApplication& msg);
  void OnSAddFriendApplication(friend_::msg::SAddFriendApplication& msg);
  void OnSRemoveFriendApplication(friend_::msg::SRemoveFriendApplication& msg);
  void OnSAddFriend(friend_::msg::SAddFriend& msg);
  void OnSRemoveFriend(friend_::msg::SRemoveFriend& msg);
  void OnSOtherRemoveYou(friend_::msg::SOtherRemoveYou& msg);
  void OnSFriendLogin(friend_::msg::SFriendLogin& msg);
  void OnSFriendLogoff(friend_::msg::SFriendLogoff& msg);
  void OnSBlackList(friend_::msg::SBlackList& msg);
  void OnSAddBlack(friend_::msg::SAddBlack& msg);
  void OnSRemoveBlack(friend_::msg::SRemoveBlack& msg);
  void OnSFriendPk(friend_::msg::SFriendPk& msg);
  void OnSAgreePKFriend(friend_::msg::SAgreePKFriend& msg);
  void OnSReciveFriendPk(friend_::msg::SReciveFriendPk& msg);
  void OnSShakeFriend(friend_::msg::SShakeFriend& msg);
  void OnSFriendPKChat(friend_::msg::SFriendPKChat& msg);

  // Start-up-clock seconds of the last shake request sent (0 before the first).
  float lastShakeTime = 0;

 private:
  using FriendMap = std::map<std::int64_t, FriendPtr>;

  FriendManager() = default;

  // Sorts a list by Compare, equal keys by the smaller role id (a total order: the lists are
  // spoken in order, so the same records always sound in the same order).
  static void SortList(std::vector<FriendPtr>& list);
  // Builds a list and its map from a snapshot's records (each a copy, its last login converted
  // when `convert`), sorts it and swaps it in. A repeated role id is logged and its later record
  // kept; records past kMaxListRecords are logged and dropped.
  static void TakeList(const std::vector<Friend>& records, bool convert, const char* method,
                       std::vector<FriendPtr>& list, FriendMap& map);
  // Removes the record held for the role from the map and that very record from the list; the
  // record, or null when none was held.
  static FriendPtr RemoveHeld(std::int64_t roleId, std::vector<FriendPtr>& list, FriendMap& map);
  // Enters a record (replacing the one held for its role) and sorts the list; false, with a log
  // line, when the list is full.
  static bool AddHeld(FriendPtr record, const char* method, std::vector<FriendPtr>& list,
                      FriendMap& map);
  // Removes the role from the recommendations and raises OnRecommendListChanged when it was one.
  void RemoveRecommend(std::int64_t roleId);

  std::vector<FriendPtr> mListFriend;
  FriendMap mDicRoleId2Friend;
  std::vector<FriendPtr> mListApplication;
  FriendMap mDicRoleId2Application;
  std::vector<FriendPtr> mListRecommend;
  FriendMap mDicRoleId2Recommend;
  FriendMap roleid2Black;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace social
