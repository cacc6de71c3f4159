// friend.msg: the thirty-seven ids and names in order (fourteen requests, twenty-three server
// messages), golden bodies of the record and of the messages with fields (the empty requests,
// the eight bytes of an invitation, the twelve of an accepting answer, the whole record after a
// false search result, the black list's bare id against its whole record), a set of two equal
// records read back as two, and short bodies refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/social/friends/FriendMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace friend_msg_test {

namespace {

using namespace friend_::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&friend_::msg::Register);
  return reg;
}

Friend Record(std::int64_t id, const std::string& name) {
  Friend f;
  f.roleId = id;
  f.name = name;
  f.namePinYin = name + "py";
  f.level = 31;
  f.online = true;
  f.vipLevel = 2;
  f.portraitId = 7;
  f.menpai = 3;
  f.factionId = 12;
  f.sex = 2;
  f.factionName = "fac";
  f.factionNamePinyin = "facpy";
  f.secondsFromLastLogin = 3600;
  return f;
}

Bytes RecordBytes(std::int64_t id, const std::string& name) {
  return Wire{}
      .i64(id)
      .str(name)
      .str(name + "py")
      .i32(31)
      .flag(true)
      .i32(2)
      .i32(7)
      .i32(3)
      .i32(12)
      .i32(2)
      .str("fac")
      .str("facpy")
      .i32(3600)
      .b;
}

// A new record: zero numbers, a false flag and four empty strings.
const Bytes kEmptyRecord = Wire{}
                               .i64(0)
                               .str("")
                               .str("")
                               .i32(0)
                               .flag(false)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .str("")
                               .str("")
                               .i32(0)
                               .b;

}  // namespace

TEST(FriendMsgTest, TheFamilyHoldsFourteenRequestsAndTwentyThreeServerMessagesInOrder) {
  const std::vector<std::string> names = {"SFriends",
                                          "SFriendApplications",
                                          "CFriendRecommends",
                                          "SFriendRecommends",
                                          "CSearchFriendId",
                                          "SSearchFriendId",
                                          "CSearchFriend",
                                          "SSearchFriend",
                                          "CInviteFriend",
                                          "SInviteFriend",
                                          "CAcceptFriendApplication",
                                          "SAcceptFriendApplication",
                                          "SAddFriendApplication",
                                          "SRemoveFriendApplication",
                                          "CRefuseFriendApplication",
                                          "SRefuseFriendApplication",
                                          "SAddFriend",
                                          "CRemoveFriend",
                                          "SRemoveFriend",
                                          "SOtherRemoveYou",
                                          "SFriendLogin",
                                          "SFriendLogoff",
                                          "SAddBlack",
                                          "CAddBlack",
                                          "SBlackList",
                                          "SRemoveBlack",
                                          "CRemoveBlack",
                                          "SFriendPk",
                                          "CFriendPk",
                                          "SReciveFriendPk",
                                          "CAgreePKFriend",
                                          "SAgreePKFriend",
                                          "CShakeFriend",
                                          "SShakeFriend",
                                          "CFriendPKChat",
                                          "SFriendPKChat",
                                          "CGetAllFriends"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x700000, "friend_::msg::", names));
  int requests = 0, server = 0;
  for (const std::string& n : names) (n[0] == 'C' ? requests : server) += 1;
  EXPECT_EQ(requests, 14);
  EXPECT_EQ(server, 23);
}

TEST(FriendMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  const Friend a = Record(0x100000005LL, "Li");
  const Bytes aBytes = RecordBytes(0x100000005LL, "Li");
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<CFriendRecommends>([](CFriendRecommends&) {}), {}},
      {Make<CShakeFriend>([](CShakeFriend&) {}), {}},
      {Make<CGetAllFriends>([](CGetAllFriends&) {}), {}},
      {Make<CInviteFriend>([](CInviteFriend& m) { m.friendRoleId = 5; }), {5, 0, 0, 0, 0, 0, 0, 0}},
      // The role id, then result, friendFull, selfFull, hasAdd: twelve bytes.
      {Make<SAcceptFriendApplication>([](SAcceptFriendApplication& m) {
         m.friendRoleId = 9;
         m.result = true;
         m.selfFull = true;
       }),
       {9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {Make<SFriends>([&](SFriends& m) { m.friends = {a}; }), Wire{}.i32(1).bytes(aBytes).b},
      {Make<SFriends>([](SFriends&) {}), {0, 0, 0, 0}},
      // A search that found nothing still carries a whole record after its flag.
      {Make<SSearchFriend>([](SSearchFriend&) {}), Wire{}.flag(false).bytes(kEmptyRecord).b},
      {Make<SSearchFriendId>([&](SSearchFriendId& m) {
         m.result = true;
         m.friend_ = a;
       }),
       Wire{}.flag(true).bytes(aBytes).b},
      {Make<CSearchFriend>([](CSearchFriend& m) { m.name = "Wang"; }), Wire{}.str("Wang").b},
      {Make<SInviteFriend>([](SInviteFriend& m) {
         m.friendRoleId = 6;
         m.result = 4;
       }),
       Wire{}.i64(6).i32(4).b},
      // The black list's answers: a whole record to add, the bare id to remove.
      {Make<SAddBlack>([&](SAddBlack& m) { m.blackRole = a; }), aBytes},
      {Make<SRemoveBlack>([](SRemoveBlack& m) { m.blackRole = 8; }), Wire{}.i64(8).b},
      {Make<CAgreePKFriend>([](CAgreePKFriend& m) { m.friendId = -3; }), Wire{}.i64(-3).b},
      {Make<SFriendPk>([](SFriendPk& m) { m.result = 15; }), Wire{}.i32(15).b},
      {Make<CFriendPKChat>([](CFriendPKChat& m) { m.url = "clip-1"; }), Wire{}.str("clip-1").b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(Reg(), *c.msg, c.body));
  }
}

TEST(FriendMsgTest, ASetOfTwoEqualRecordsIsReadAsTwo) {
  const Bytes one = RecordBytes(44, "Zhao");
  auto msg = Decode(Reg(), SFriendApplications::TYPE, Wire{}.i32(2).bytes(one).bytes(one).b);
  ASSERT_NE(msg, nullptr);
  const auto& list = static_cast<SFriendApplications&>(*msg).friendApplications;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].roleId, 44);
  EXPECT_EQ(list[1].roleId, 44);
  EXPECT_EQ(list[1].factionNamePinyin, "facpy");
  EXPECT_EQ(list[1].secondsFromLastLogin, 3600);
}

TEST(FriendMsgTest, AShortBodyFailsTheDecode) {
  // A set that claims more records than the bytes hold; a record cut inside its name; an
  // accepting answer without its last flag.
  EXPECT_ANY_THROW(Decode(Reg(), SFriends::TYPE, Wire{}.i32(3).bytes(RecordBytes(1, "a")).b));
  EXPECT_ANY_THROW(Decode(Reg(), SAddFriend::TYPE, Wire{}.i64(1).i32(10).str("ab").b));
  EXPECT_ANY_THROW(
      Decode(Reg(), SAcceptFriendApplication::TYPE, Bytes{9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
}

}  // namespace friend_msg_test
