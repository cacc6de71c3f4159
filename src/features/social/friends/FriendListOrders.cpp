#include "features/social/friends/FriendListOrders.h"

#include "features/social/friends/FriendManager.h"
#include "features/social/team/TeamMgr.h"
#include "hub/ISocial.h"

namespace social {

namespace {

int ById(std::int64_t x, std::int64_t y) {
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

int FriendComparer::Compare(const Friend& x, const Friend& y) const {
  hub::ISocial& social = hub::Social();
  const bool xChats = !social.GetOneFriendChat(x.roleId).empty();
  const bool yChats = !social.GetOneFriendChat(y.roleId).empty();
  if (xChats != yChats) return xChats ? -1 : 1;
  if (xChats) {
    const bool xUnheard = social.HadMessageFrom(x.roleId);
    const bool yUnheard = social.HadMessageFrom(y.roleId);
    if (xUnheard != yUnheard) return xUnheard ? -1 : 1;
  }
  const int keys = FriendManager::Compare(x, y);
  // Equal keys run by role id: the order is total.
  return keys != 0 ? keys : ById(x.roleId, y.roleId);
}

int FriendListComparer::Compare(const Friend& x, const Friend& y) const {
  // The team's invitation order: by state, then by role id (0 only for the same role).
  return TeamMgr::Instance().CompareInviteState(x.roleId, y.roleId);
}

}  // namespace social
