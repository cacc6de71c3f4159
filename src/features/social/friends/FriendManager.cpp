/*
 * Checks and sends the player's friend requests, and keeps the records the server's messages
 * bring. A request passes its local checks, goes out and changes no list itself; the lists change
 * when a message reaches one of the handlers that Init registers. Those handlers work through
 * TakeList for whole snapshots and AddHeld and RemoveHeld for single roles. The friend,
 * application and recommendation lists are each a sorted vector and a map sharing the same record
 * objects, so both must change together. The black list is a map alone.
 */
#include "features/social/friends/FriendManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/social/SocialRequests.h"
#include "features/social/StartupSeconds.h"
#include "features/social/friends/FriendEvent.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace friend_::msg;

namespace social {

using requests::Refuse;
using requests::SendAlone;
using requests::SendAwaiting;

namespace {

// Between test cases: no handlers, no lists, no shake.
const engine::Resets::Entry kResetEntry("FriendManager", engine::Resets::kFeatures + 1,
                                        [] { FriendManager::Instance().Reset(); });

void Error(const std::string& line) {
  engine::Log::Error(line);
}

bool FunctionOpen() {
  return hub::Guide().IsFunctionOpen(FriendManager::kFunctionFriend);
}

// The refusal of a closed friend function, logged with `line`.
bool RefuseClosed(const std::string& line) {
  // The test is inverted because Refuse takes the condition under which the request must not go
  // out.
  return Refuse(!FunctionOpen(), line);
}

std::int64_t Me() {
  return hub::Role().RoleId();
}

// Reduces a 64-bit difference to -1, 0 or 1, so Compare can return an int without narrowing a
// large value into the wrong sign.
int Sign(std::int64_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

}  // namespace

FriendManager& FriendManager::Instance() {
  // Built on the first call, so the reset entry above can name the manager without depending on
  // the order of static initialisation.
  static FriendManager instance;
  return instance;
}

// --- Life cycle --------------------------------------------------------------------------------

void FriendManager::Init() {
  // Leaves any earlier registration first. Without this a second Init would overwrite the stored
  // leave functions, and the earlier handlers could no longer be taken back.
  Shutdown();
  leaveHandlers_ = {
      Net::SetHandler(&FriendManager::OnSFriends),
      Net::SetHandler(&FriendManager::OnSFriendApplications),
      Net::SetHandler(&FriendManager::OnSFriendRecommends),
      Net::SetHandler(&FriendManager::OnSSearchFriend),
      Net::SetHandler(&FriendManager::OnSInviteFriend),
      Net::SetHandler(&FriendManager::OnSAcceptFriendApplication),
      Net::SetHandler(&FriendManager::OnSRefuseFriendApplication),
      Net::SetHandler(&FriendManager::OnSAddFriendApplication),
      Net::SetHandler(&FriendManager::OnSRemoveFriendApplication),
      Net::SetHandler(&FriendManager::OnSAddFriend),
      Net::SetHandler(&FriendManager::OnSRemoveFriend),
      Net::SetHandler(&FriendManager::OnSFriendLogin),
      Net::SetHandler(&FriendManager::OnSFriendLogoff),
      Net::SetHandler(&FriendManager::OnSBlackList),
      Net::SetHandler(&FriendManager::OnSRemoveBlack),
      Net::SetHandler(&FriendManager::OnSFriendPk),
      Net::SetHandler(&FriendManager::OnSAgreePKFriend),
      Net::SetHandler(&FriendManager::OnSReciveFriendPk),
      Net::SetHandler(&FriendManager::OnSShakeFriend),
      Net::SetHandler(&FriendManager::OnSFriendPKChat),
      Net::SetHandler(&FriendManager::OnSOtherRemoveYou),
      Net::SetHandler(&FriendManager::OnSSearchFriendId),
      // The chat manager joins this one too.
      Net::JoinHandler(&FriendManager::OnSAddBlack),
  };
}

void FriendManager::Shutdown() {
  // Each stored function undoes one registration. The list is emptied afterwards, so a second
  // Shutdown does nothing and an Init can follow at any time.
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// Empties each list together with its map, since a record left in only one of them would break the
// pairing. No event is raised, and the handlers and the shake time stay as they are.
void FriendManager::ClearRoleState() {
  mListFriend.clear();
  mDicRoleId2Friend.clear();
  mListApplication.clear();
  mDicRoleId2Application.clear();
  mListRecommend.clear();
  mDicRoleId2Recommend.clear();
  roleid2Black.clear();
}

void FriendManager::Reset() {
  Shutdown();
  ClearRoleState();
  lastShakeTime = 0;
}

// --- Order and the stored last-login form ------------------------------------------------------

int FriendManager::Compare(const Friend& x, const Friend& y) {
  if (x.online != y.online) return x.online ? -1 : 1;
  // Subtracts x from y to put the higher level first: for x at 30 and y at 45 the difference is
  // 15, Sign gives 1 and y goes ahead. The cast widens the subtraction before it can overflow.
  if (x.level != y.level) return Sign(static_cast<std::int64_t>(y.level) - x.level);
  // Here x comes first in the subtraction, as the smaller value wins: -90 against -50 gives -40,
  // so x goes ahead.
  return Sign(static_cast<std::int64_t>(x.secondsFromLastLogin) - y.secondsFromLastLogin);
}

std::int32_t FriendManager::StoredLastLogin(std::int32_t secondsFromLastLogin) {
  // Makes records from different moments comparable. A login 30 seconds ago, received at second
  // 100, is stored as -70; the same login received at second 160 reads 90 seconds ago and again
  // gives -70.
  const std::int64_t stored = static_cast<std::int64_t>(secondsFromLastLogin) - WholeSecondsNow();
  return Int32Field(stored);
}

// Dereferences each pointer, so a null must never enter a list. It has to run again whenever a
// held record's online flag, level or last login changes in place, as the login and logoff
// handlers do.
void FriendManager::SortList(std::vector<FriendPtr>& list) {
  std::sort(list.begin(), list.end(), [](const FriendPtr& a, const FriendPtr& b) {
    const int c = Compare(*a, *b);
    return c != 0 ? c < 0 : a->roleId < b->roleId;
  });
}

// --- Keeping the lists -------------------------------------------------------------------------

void FriendManager::TakeList(const std::vector<Friend>& records, bool convert, const char* method,
                             std::vector<FriendPtr>& list, FriendMap& map) {
  // The new list and map are built aside and swapped in at the end, so the held ones stay whole
  // until then. An empty snapshot therefore empties the list.
  std::vector<FriendPtr> newList;
  FriendMap newMap;
  std::size_t dropped = 0;
  for (const Friend& record : records) {
    auto held = newMap.find(record.roleId);
    // Only a role not yet held counts against the limit. With 1000 records held, a new role is
    // dropped, while a repeat of a held one still replaces its record.
    if (held == newMap.end() && newList.size() >= kMaxListRecords) {
      ++dropped;
      continue;
    }
    auto copy = std::make_shared<Friend>(record);
    // The black list is taken with convert false and keeps its seconds as received.
    if (convert) copy->secondsFromLastLogin = StoredLastLogin(record.secondsFromLastLogin);
    if (held != newMap.end()) {
      engine::Log::Warning(std::string("[FriendManager.") + method + "] repeated role " +
                           std::to_string(record.roleId) + ", the later one kept");
      // The list entry is found by its old pointer, so this must come before the map's pointer is
      // overwritten on the next line.
      std::replace(newList.begin(), newList.end(), held->second, copy);
      held->second = copy;
      continue;
    }
    // The list takes its share of the record before the map's entry moves the pointer away; in the
    // other order the list would receive a null.
    newList.push_back(copy);
    newMap.emplace(record.roleId, std::move(copy));
  }
  if (dropped > 0)
    engine::Log::Warning(std::string("[FriendManager.") + method + "] more than " +
                         std::to_string(kMaxListRecords) + " roles, " + std::to_string(dropped) +
                         " dropped");
  SortList(newList);
  list.swap(newList);
  map.swap(newMap);
}

FriendManager::FriendPtr FriendManager::RemoveHeld(std::int64_t roleId,
                                                   std::vector<FriendPtr>& list, FriendMap& map) {
  auto it = map.find(roleId);
  if (it == map.end()) return nullptr;
  // Taken out of the map before the entry is erased, because the pointer is still needed to find
  // the same record in the list and to hand it to the caller. An accepted application moves to the
  // friend list this way.
  FriendPtr record = std::move(it->second);
  map.erase(it);
  // Erasing keeps the order of the remaining records, so no new sort is needed.
  list.erase(std::remove(list.begin(), list.end(), record), list.end());
  return record;
}

bool FriendManager::AddHeld(FriendPtr record, const char* method, std::vector<FriendPtr>& list,
                            FriendMap& map) {
  // Read now because the record may be moved into the map below, after which it could not be asked
  // for its id.
  const std::int64_t roleId = record->roleId;
  auto held = map.find(roleId);
  if (held != map.end()) {
    // The same role again: its new record takes the old one's place, never a second entry.
    std::replace(list.begin(), list.end(), held->second, record);
    held->second = record;
  } else {
    // The limit applies only to a role not yet held; a replacement does not lengthen the list and
    // is accepted even when it is full.
    if (list.size() >= kMaxListRecords) {
      Error(std::string("[FriendManager.") + method + "] list full (" +
            std::to_string(kMaxListRecords) + "), role " + std::to_string(roleId) + " dropped");
      return false;
    }
    list.push_back(record);
    map.emplace(roleId, std::move(record));
  }
  // Needed after a replacement too, since the new record may carry another level, online state or
  // last login.
  SortList(list);
  return true;
}

void FriendManager::RemoveRecommend(std::int64_t roleId) {
  // RemoveHeld answers null for a role that was not recommended, so listeners hear only of real
  // changes.
  if (RemoveHeld(roleId, mListRecommend, mDicRoleId2Recommend))
    FriendEvent::OnRecommendListChanged.Raise();
}

// --- Queries -----------------------------------------------------------------------------------

bool FriendManager::IsFriend(std::int64_t roleId) const {
  return mDicRoleId2Friend.count(roleId) != 0;
}

// The pointer belongs to the held record. A removal, a replacement or a new snapshot can free it,
// so it should not be kept across message handling.
const FriendManager::Friend* FriendManager::GetFriend(std::int64_t roleId) const {
  auto it = mDicRoleId2Friend.find(roleId);
  return it == mDicRoleId2Friend.end() ? nullptr : it->second.get();
}

bool FriendManager::IsBlack(std::int64_t roleId) const {
  return roleid2Black.count(roleId) != 0;
}

// The vector is the caller's own, but the records are shared with the map; one removed later lives
// on for as long as the caller holds it.
std::vector<FriendManager::FriendPtr> FriendManager::GetBlackList() const {
  std::vector<FriendPtr> out;
  out.reserve(roleid2Black.size());
  for (const auto& [id, record] : roleid2Black) out.push_back(record);
  return out;
}

bool FriendManager::IsFriendListFull() const {
  return static_cast<std::int64_t>(mListFriend.size()) >= cfg::Consts::MAX_FRIEND_NUM;
}

// --- Requests ----------------------------------------------------------------------------------

bool FriendManager::GetAllFriends() {
  if (RefuseClosed("[FriendManager.getAllFriends]  function Friend not open")) return false;
  // The template argument names the answer that belongs to the request. The accept handler also
  // calls this method when it holds no record for the accepted role.
  return SendAwaiting<SFriends>(CGetAllFriends{});
}

bool FriendManager::RecommendFriends() {
  if (RefuseClosed("[FriendManager.RecommendFriends]  function Friend not open")) return false;
  return SendAwaiting<SFriendRecommends>(CFriendRecommends{});
}

// The answer is only passed on as an event and leaves the recommendations untouched, unlike that
// of SearchFriend.
bool FriendManager::searchFriendId(std::int64_t id) {
  if (Refuse(id == Me(), "[FriendManager.searchFriendId]  RoleMgr.Instance.RoleId==id"))
    return false;
  CSearchFriendId req;
  req.roleId = id;
  return SendAwaiting<SSearchFriendId>(req);
}

bool FriendManager::SearchFriend(const std::string& name) {
  if (RefuseClosed("[FriendManager.SearchFriend]  function Friend not open")) return false;
  CSearchFriend req;
  // Spaces around the typed name are cut, so " Anna " is searched as "Anna". The answer empties
  // the recommendations even when nobody was found.
  req.name = std::string(engine::text::Trim(name));
  return SendAwaiting<SSearchFriend>(req);
}

bool FriendManager::InviteFriend(std::int64_t roleId) {
  // The checks run in order and stop at the first that refuses, so a refused call logs one reason
  // only.
  if (RefuseClosed("[FriendManager.InviteFriend] function friend not open") ||
      Refuse(IsFriendListFull(), "[FriendManager.InviteFriend] friends full") ||
      Refuse(IsFriend(roleId), "[FriendManager.InviteFriend] has add") ||
      // Nobody befriends himself or a role he has blocked.
      Refuse(roleId == Me(), "[FriendManager.InviteFriend] own role id") ||
      Refuse(IsBlack(roleId), "[FriendManager.InviteFriend] on the black list"))
    return false;
  CInviteFriend req;
  req.friendRoleId = roleId;
  return SendAwaiting<SInviteFriend>(req);
}

// Does not check that an application from this role is held. If it is gone when the answer
// arrives, the handler asks for the whole friend list instead.
bool FriendManager::AcceptFriendApplication(std::int64_t friendRoleId) {
  if (RefuseClosed("[FriendManager.AcceptFriendApplication] function friend not open") ||
      Refuse(IsFriendListFull(), "[FriendManager.AcceptFriendApplication] friends full") ||
      Refuse(IsFriend(friendRoleId), "[FriendManager.AcceptFriendApplication] has add") ||
      Refuse(friendRoleId == Me(), "[FriendManager.AcceptFriendApplication] own role id") ||
      Refuse(IsBlack(friendRoleId), "[FriendManager.AcceptFriendApplication] on the black list"))
    return false;
  CAcceptFriendApplication req;
  req.friendRoleId = friendRoleId;
  return SendAwaiting<SAcceptFriendApplication>(req);
}

bool FriendManager::RefuseFriendApplication(std::int64_t friendRoleId) {
  if (RefuseClosed("[FriendManager.RefuseFriendApplication]  function Friend not open"))
    return false;
  CRefuseFriendApplication req;
  req.friendRoleId = friendRoleId;
  return SendAwaiting<SRefuseFriendApplication>(req);
}

// The friend stays in the list until the server's answer removes the record, so IsFriend remains
// true meanwhile.
bool FriendManager::RemoveFriend(std::int64_t friendRoleId) {
  if (RefuseClosed("[FriendManager.RemoveFriend]  function Friend not open") ||
      Refuse(!IsFriend(friendRoleId), "[FriendManager.RemoveFriend] no friendId"))
    return false;
  CRemoveFriend req;
  req.friendRoleId = friendRoleId;
  return SendAwaiting<SRemoveFriend>(req);
}

bool FriendManager::addBlack(std::int64_t roleid) {
  if (RefuseClosed("[FriendManager.addBlack]  function Friend not open") ||
      Refuse(IsBlack(roleid), "[FriendManager.addBlack]  has add"))
    return false;
  CAddBlack req;
  // The role counts as blocked once SAddBlack arrives, not from this call on.
  req.blackRoleId = roleid;
  return SendAwaiting<SAddBlack>(req);
}

bool FriendManager::removeBlack(std::int64_t roleid) {
  if (RefuseClosed("[FriendManager.removeBlack]  function Friend not open")) return false;
  // Runs before the check, so the log shows the held ids also when the role turns out not to be
  // among them.
  for (const auto& [id, record] : roleid2Black) engine::Log::Info("key:" + std::to_string(id));
  if (Refuse(!IsBlack(roleid), "[FriendManager.removeBlack]  has not roleid")) return false;
  CRemoveBlack req;
  req.blackRoleId = roleid;
  return SendAwaiting<SRemoveBlack>(req);
}

bool FriendManager::pkFriend(std::int64_t friendRoleId) {
  if (RefuseClosed("[FriendManager.pkFriend]  function Friend not open") ||
      Refuse(!IsFriend(friendRoleId), "[FriendManager.pkFriend]  not friend"))
    return false;
  CFriendPk req;
  req.friendRoleId = friendRoleId;
  return SendAwaiting<SFriendPk>(req);
}

bool FriendManager::agreePKFriend(std::int64_t friendRoleId) {
  // Friendship is tested at the moment of accepting, as the challenger may have been removed while
  // the challenge waited.
  if (RefuseClosed("[FriendManager.agreePKFriend]  function Friend not open") ||
      Refuse(!IsFriend(friendRoleId), "[FriendManager.agreePKFriend]  not friend"))
    return false;
  CAgreePKFriend req;
  req.friendId = friendRoleId;
  return SendAwaiting<SAgreePKFriend>(req);
}

bool FriendManager::shakeFriend() {
  const double now = engine::Clock::RealTime();
  // With a limit of 5 seconds and a last shake at 100, a call at 103 is refused and one at 105
  // passes, the comparison being strict. A refused call leaves lastShakeTime alone, so it does not
  // lengthen the wait.
  if (RefuseClosed("[FriendManager.shakeFriend]  function Friend not open") ||
      Refuse(now - lastShakeTime < cfg::Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH,
             "[FriendManager.shakeFriend]  too often"))
    return false;
  // Set before sending, so the wait starts with the attempt whatever SendAlone answers.
  lastShakeTime = static_cast<float>(now);
  return SendAlone(CShakeFriend{});
}

bool FriendManager::friendPKchat(const std::string& url) {
  // Any battle will do for sending, while the receiving handler plays a clip only in a friend
  // duel.
  if (RefuseClosed("[FriendManager.friendPKchat]  function Friend not open") ||
      Refuse(!hub::Battle().InBattle(), "[FriendManager.friendPKchat] not in battle can not chat"))
    return false;
  CFriendPKChat req;
  req.url = url;
  return SendAlone(req);
}

}  // namespace social
