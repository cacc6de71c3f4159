// The two orders of friend records: private chats first, then unheard messages among those with
// chats (never the number of chats), then the manager's keys and the role id; the team states
// 0, 2, 1, 7, 5, 4 before every other state (and a state never received), equal states by role
// id; and both strict weak orders over a set full of ties.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "features/social/friends/FriendListOrders.h"
#include "features/social/friends/FriendMsg.h"
#include "features/social/team/TeamMgr.h"
#include "hub/ISocial.h"
#include "support/FakeProvider.h"

namespace friend_list_orders_test {

namespace {

using friend_::msg::Friend;

// The private chats held with each role and the roles with unheard messages.
struct Chats : hub::ISocial {
  std::vector<PrivateChat> GetOneFriendChat(std::int64_t roleId) override {
    return std::vector<PrivateChat>(count.count(roleId) ? count[roleId] : 0);
  }
  bool HadMessageFrom(std::int64_t roleId) override { return unheard.count(roleId) != 0; }
  std::map<std::int64_t, int> count;
  std::set<std::int64_t> unheard;
};

Friend Rec(std::int64_t id, bool online, int level, int lastLogin = 0) {
  Friend f;
  f.roleId = id;
  f.name = "r" + std::to_string(id);
  f.online = online;
  f.level = level;
  f.secondsFromLastLogin = lastLogin;
  return f;
}

std::vector<std::int64_t> Ids(const std::vector<Friend>& list) {
  std::vector<std::int64_t> out;
  for (const Friend& f : list) out.push_back(f.roleId);
  return out;
}

// Irreflexive, asymmetric, transitive, with transitive incomparability, over every triple; and
// Compare's sign agrees with the predicate both ways.
template <class Cmp>
::testing::AssertionResult StrictWeak(const std::vector<Friend>& set, const Cmp& cmp) {
  auto less = [&](const Friend& a, const Friend& b) { return cmp(a, b); };
  auto equiv = [&](const Friend& a, const Friend& b) { return !less(a, b) && !less(b, a); };
  for (const Friend& a : set) {
    if (less(a, a)) return ::testing::AssertionFailure() << a.roleId << " before itself";
    for (const Friend& b : set) {
      if (less(a, b) && less(b, a))
        return ::testing::AssertionFailure() << a.roleId << " and " << b.roleId << " both first";
      if ((cmp.Compare(a, b) > 0) != less(b, a))
        return ::testing::AssertionFailure() << a.roleId << ", " << b.roleId << ": signs differ";
      for (const Friend& c : set) {
        if (less(a, b) && less(b, c) && !less(a, c))
          return ::testing::AssertionFailure()
                 << a.roleId << " < " << b.roleId << " < " << c.roleId << " but not transitive";
        if (equiv(a, b) && equiv(b, c) && !equiv(a, c))
          return ::testing::AssertionFailure() << "ties of " << a.roleId << ", " << b.roleId << ", "
                                               << c.roleId << " not transitive";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

class FriendListOrdersTest : public ::testing::Test {
 protected:
  void TearDown() override { social::TeamMgr::Instance().mDicRoleId2RoleState.clear(); }

  testsupport::FakeProvider<hub::ISocial, Chats> chats;
  social::FriendComparer byChats;
  social::FriendListComparer byTeamState;
};

TEST_F(FriendListOrdersTest, FriendsWithPrivateChatsComeFirstThenTheManagersKeys) {
  struct Case {
    const char* what;
    std::map<std::int64_t, int> count;  // private chats of roles 1 and 2
    std::set<std::int64_t> unheard;
    Friend x, y;
    int sign;  // of Compare(x, y)
  };
  const std::vector<Case> cases = {
      {"a chat beats being online and the level",
       {{1, 1}},
       {},
       Rec(1, false, 10),
       Rec(2, true, 60),
       -1},
      {"the other way round", {{2, 1}}, {}, Rec(1, true, 60), Rec(2, false, 10), 1},
      {"unheard messages win among chats whatever the level",
       {{1, 1}, {2, 1}},
       {2},
       Rec(1, true, 60),
       Rec(2, false, 10),
       1},
      {"both unheard: the number of chats never counts",
       {{1, 5}, {2, 1}},
       {1, 2},
       Rec(1, true, 20),
       Rec(2, true, 40),
       1},
      {"neither unheard: online first",
       {{1, 1}, {2, 9}},
       {},
       Rec(1, true, 20),
       Rec(2, false, 40),
       -1},
      // Unheard messages without chats held count for nothing.
      {"no chats: the unheard mark is ignored", {}, {2}, Rec(1, true, 40), Rec(2, true, 20), -1},
      {"no chats: the more recent login", {}, {}, Rec(1, true, 20, 500), Rec(2, true, 20, -10), 1},
      {"equal keys: the smaller role id", {}, {}, Rec(1, true, 20, 5), Rec(2, true, 20, 5), -1},
      {"the same role", {{1, 1}}, {1}, Rec(1, true, 20, 5), Rec(1, true, 20, 5), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chats->count = c.count;
    chats->unheard = c.unheard;
    const int got = byChats.Compare(c.x, c.y);
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}

TEST_F(FriendListOrdersTest, TeamStatesRunFreeActivityBattleTaskOtherTeamOwnTeamThenTheRest) {
  auto& states = social::TeamMgr::Instance().mDicRoleId2RoleState;
  // Role id -> state; role 9 has none received.
  states = {{1, 6}, {2, 2}, {3, 0}, {4, 7}, {5, 1}, {6, 5}, {7, 4}, {8, 13}, {10, 14}};
  std::vector<Friend> list;
  for (std::int64_t id : {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) list.push_back(Rec(id, true, 1));
  std::sort(list.begin(), list.end(), byTeamState);
  // 0, 2, 1, 7, 5, 4, then 6, 13, 14 and the unknown one by ascending role id.
  EXPECT_EQ(Ids(list), (std::vector<std::int64_t>{3, 2, 5, 4, 6, 7, 1, 8, 9, 10}));
  // Equal states by role id; the same role compares equal.
  states[11] = 0;
  EXPECT_LT(byTeamState.Compare(Rec(3, true, 1), Rec(11, true, 1)), 0);
  EXPECT_EQ(byTeamState.Compare(Rec(3, true, 1), Rec(3, false, 9)), 0);
}

TEST_F(FriendListOrdersTest, BothOrdersAreStrictWeakOrdersOverASetWithTies) {
  // Repeated keys, repeated states, chats and unheard marks spread over the set.
  std::vector<Friend> set;
  for (std::int64_t id = 1; id <= 12; ++id)
    set.push_back(Rec(id, id % 2 == 0, 10 * static_cast<int>(id % 3), static_cast<int>(id % 2)));
  set.push_back(Rec(5, true, 0, 9));  // a second record of role 5, with other keys
  chats->count = {{1, 1}, {2, 3}, {3, 1}, {7, 2}};
  chats->unheard = {2, 3, 11};
  social::TeamMgr::Instance().mDicRoleId2RoleState = {{1, 0}, {2, 0}, {3, 6}, {4, 13}, {5, 2},
                                                      {6, 2}, {7, 4}, {8, 5}, {9, 1}};
  EXPECT_TRUE(StrictWeak(set, byChats));
  EXPECT_TRUE(StrictWeak(set, byTeamState));
}

}  // namespace friend_list_orders_test
