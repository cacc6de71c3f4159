// chat.msg: the forty-two ids and names in order, the empty bodies, golden bodies where widths
// differ (int64 times of the channel post and the text replies against the int32 times of the
// chat record and of marking heard), the room counts and the private conversations read as
// their wire entries (empty maps, an empty conversation kept, a repeated key reaching the
// reader), the messages without a handler dropped, and short bodies refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/social/chat/ChatMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace chat_msg_test {

namespace {

using namespace chat::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

// The registry is built on the first call and then shared by the tests below. It is handed out as
// const, so no test can register into it and change what a later test sees.
const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&chat::msg::RegisterChat);
  return reg;
}

// Spells out one chat record field by field: int64 sender, text, url, int32 time. The expected
// bytes are built by hand rather than by encoding a Chat, so a wrong field order or width in the
// message code shows up as a difference.
Bytes ChatBytes(std::int64_t sender, const std::string& text, const std::string& url,
                std::int32_t time) {
  return Wire{}.i64(sender).str(text).str(url).i32(time).b;
}

}  // namespace

TEST(ChatMsgTest, TheFamilyHoldsFortyTwoMessagesInOrder) {
  // Position in this list counts: the entry at index i belongs to id 0x1600000 + i, so a name
  // inserted or moved shifts the ones after it. SReadPrivateChat at index 11, for example, is
  // 0x160000b.
  const std::vector<std::string> names = {"CSendFactionChat",
                                          "CGetRoomPeople",
                                          "SGetRoomPeople",
                                          "SSendFactionChat",
                                          "SAddFactionChat",
                                          "CSendTeamChat",
                                          "SSendTeamChat",
                                          "SAddTeamChat",
                                          "SAddPrivateChat",
                                          "SChatInfo",
                                          "CReadPrivateChat",
                                          "SReadPrivateChat",
                                          "SPrivateChatInfo",
                                          "CSendPrivateChat",
                                          "SSendPrivateChat",
                                          "CWorldRoomChat",
                                          "SReciveRoomChat",
                                          "SReciveChannelChat",
                                          "CFactionRoomChat",
                                          "CChannelChat",
                                          "CEnterFactionChatRoom",
                                          "SEnterFactionChatRoom",
                                          "CEnterWorldChatRoom",
                                          "SEnterWorldChatRoom",
                                          "CQuitChat",
                                          "SQuitChat",
                                          "CEnterChatChannel",
                                          "SEnterChatChannel",
                                          "SRemoveFriendChat",
                                          "CAddToMask",
                                          "SAddToMask",
                                          "CRemoveFromMask",
                                          "SRemoveFromMask",
                                          "SChatMask",
                                          "SFactionRoomChat",
                                          "SFactionChatBannedStage",
                                          "CChangeFactionChatBannedStage",
                                          "SChangeFactionChatBannedStage",
                                          "SBannedChat",
                                          "SBeginBannedChat",
                                          "CBannedOver",
                                          "SBannedOver"};
  // Checks the list itself before it is compared. A comma lost between two literals would still
  // compile, join the two names into one string and leave 41 entries.
  ASSERT_EQ(names.size(), 42u);
  // Forty-two ids from 0x1600000 end at 0x1600029, which makes 0x160002a the first id past the
  // family.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x1600000, "chat::msg::", names));
  // The voice log's share of the module is not this family's.
  EXPECT_EQ(Reg().Create(0x160002a), nullptr);
}

TEST(ChatMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  // This record and chatBytes below describe the same values and must be changed together, since
  // three cases pair them: the private chat, the conversation list and the team chat.
  Chat chat;
  // Wider than 32 bits on purpose: cut to an int32 the sender would become 7, and the comparison
  // would fail.
  chat.senderRoleId = 0x200000007LL;
  chat.text = "hi";
  chat.url = "clip-9";
  chat.time = 1700000000;
  const Bytes chatBytes = ChatBytes(0x200000007LL, "hi", "clip-9", 1700000000);
  const std::vector<Case> cases = {
      {Make<CGetRoomPeople>([](CGetRoomPeople&) {}), {}},
      {Make<CQuitChat>([](CQuitChat&) {}), {}},
      {Make<SQuitChat>([](SQuitChat&) {}), {}},
      {Make<CBannedOver>([](CBannedOver&) {}), {}},
      // Two empty maps: two int32 zeros.
      {Make<SGetRoomPeople>([](SGetRoomPeople&) {}), Bytes(8, 0)},
      {Make<SGetRoomPeople>([](SGetRoomPeople& m) {
         // Each map is a count followed by room number and people, with no separator between the
         // maps: 2, then 1 20 and 2 3, then the faction count 1, then 1 5.
         m.worldRoom = {{1, 20}, {2, 3}};
         m.factionRoom = {{1, 5}};
       }),
       Wire{}.i32(2).i32(1).i32(20).i32(2).i32(3).i32(1).i32(1).i32(5).b},
      // A new record: empty strings and time 0.
      {Make<SAddPrivateChat>([](SAddPrivateChat&) {}), ChatBytes(0, "", "", 0)},
      {Make<SAddPrivateChat>([&](SAddPrivateChat& m) { m.privateChat = chat; }), chatBytes},
      // int32 time when marking heard; int64 times in the channel post and the text replies.
      {Make<CReadPrivateChat>([](CReadPrivateChat& m) {
         m.otherRoleId = 7;
         m.time = -2;
       }),
       Wire{}.i64(7).i32(-2).b},
      {Make<SSendFactionChat>([](SSendFactionChat& m) {
         m.text = "a";
         m.url = "u";
         // The high half is 1 and the low half 2, so a time handled as int32 would lose the 1.
         m.time = 0x100000002LL;
         m.result = 3;
       }),
       Wire{}.str("a").str("u").i64(0x100000002LL).i32(3).b},
      {Make<SSendTeamChat>([](SSendTeamChat& m) {
         // A negative int64 must fill eight bytes with the sign. The text and url left unset still
         // travel, as empty strings.
         m.time = -1;
         m.result = 2;
       }),
       Wire{}.str("").str("").i64(-1).i32(2).b},
      {Make<SReciveChannelChat>([](SReciveChannelChat& m) {
         // The nested post follows chatType directly, without a count or marker of its own.
         m.chatType = 4;
         m.chat.name = "Li";
         m.chat.namePinyin = "li";
         m.chat.teamId = 3;
         m.chat.url = "c";
         m.chat.time = 0x300000000LL;
         m.chat.roleId = 9;
       }),
       Wire{}.i32(4).str("Li").str("li").i64(3).str("c").i64(0x300000000LL).i64(9).b},
      {Make<SPrivateChatInfo>([&](SPrivateChatInfo& m) {
         // The inner braces build the conversation around its list of records. Role 5 has one
         // record, and role 6 has none but still sends its key and a count of 0.
         m.roleId2ChatList = {{5, {{chat}}}, {6, {}}};
       }),
       Wire{}.i32(2).i64(5).i32(1).bytes(chatBytes).i64(6).i32(0).b},
      {Make<CSendPrivateChat>([](CSendPrivateChat& m) {
         m.receiverRoleId = 8;
         m.url = "v";
       }),
       Wire{}.i64(8).str("").str("v").b},
      {Make<SAddTeamChat>([&](SAddTeamChat& m) {
         // The chat record comes before the role info. Only roleId and online are set, so the
         // zeros and empty strings around them pin the place of the flag; a field added to the
         // role info needs its own item in this body.
         m.chat = chat;
         m.otherRoleInfo.roleId = 4;
         m.otherRoleInfo.online = true;
       }),
       Wire{}
           .bytes(chatBytes)
           .i64(4)
           .str("")
           .str("")
           .i32(0)
           .i32(0)
           .i32(0)
           .flag(true)
           .str("")
           .str("")
           .i64(0)
           .i32(0)
           .i32(0)
           .i32(0)
           .str("")
           .i32(0)
           .b},
      {Make<SReciveRoomChat>([](SReciveRoomChat& m) {
         m.name = "Wu";
         m.url = "r";
         m.job = 2;
       }),
       Wire{}.str("Wu").str("r").i32(2).b},
      {Make<CChangeFactionChatBannedStage>([](CChangeFactionChatBannedStage& m) {
         m.factionId = 12;
         m.banned = true;
       }),
       Wire{}.i32(12).flag(true).b},
      {Make<SChatMask>([](SChatMask& m) { m.roleMasks.resize(2); }),
       Wire{}.i32(2).str("").str("").i64(0).str("").str("").i64(0).b},
      {Make<SBannedOver>([](SBannedOver& m) {
         m.result = SBannedOver::NotOver;
         m.leftBannedTime = 60;
       }),
       Wire{}.i32(1).i32(60).b},
  };
  for (const Case& c : cases) {
    // The cases share one loop, so the class name is what tells which message failed.
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(Reg(), *c.msg, c.body));
  }
}

TEST(ChatMsgTest, AnEmptyConversationIsKeptAndARepeatedKeyReachesTheReader) {
  // Three entries with the keys 5, 6 and 5: the first two are empty, the last holds one record.
  // Read into a map keyed by role, they would shrink to two.
  auto msg = Decode(
      Reg(), SPrivateChatInfo::TYPE,
      Wire{}.i32(3).i64(5).i32(0).i64(6).i32(0).i64(5).i32(1).bytes(ChatBytes(5, "", "x", 4)).b);
  ASSERT_NE(msg, nullptr);
  // A reference into the decoded message, valid only while msg lives.
  const auto& entries = static_cast<SPrivateChatInfo&>(*msg).roleId2ChatList;
  // Asserted rather than expected, because the lines below index up to entry 2.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].roleId, 5);
  EXPECT_TRUE(entries[0].chats.chatList.empty());
  EXPECT_EQ(entries[2].roleId, 5);
  ASSERT_EQ(entries[2].chats.chatList.size(), 1u);
  EXPECT_EQ(entries[2].chats.chatList[0].url, "x");

  // World room 1 is sent twice, with 4 and then 9 people, followed by an empty faction map. Both
  // entries must remain.
  auto rooms =
      Decode(Reg(), SGetRoomPeople::TYPE, Wire{}.i32(2).i32(1).i32(4).i32(1).i32(9).i32(0).b);
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(static_cast<SGetRoomPeople&>(*rooms).worldRoom.size(), 2u);
}

// Two things are checked for each type: the body decodes to a message, and handling that message
// with nobody registered for it does not throw.
TEST(ChatMsgTest, MessagesWithoutAHandlerAreDecodedAndDropped) {
  struct Case {
    std::int32_t type;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {SReadPrivateChat::TYPE, Wire{}.i64(1).i32(2).b},
      {SAddToMask::TYPE, Wire{}.str("a").str("b").i64(3).b},
      {SRemoveFromMask::TYPE, Wire{}.i64(3).b},
      {SChatMask::TYPE, Wire{}.i32(0).b},
      {SBannedChat::TYPE, Wire{}.i32(30).b},
      {SBeginBannedChat::TYPE, Wire{}.i32(30).b},
      {SBannedOver::TYPE, Wire{}.i32(0).i32(0).b},
  };
  for (const Case& c : cases) {
    // Prints the id in decimal: 0x160000b appears as 23068683.
    SCOPED_TRACE(c.type);
    auto msg = Decode(Reg(), c.type, c.body);
    ASSERT_NE(msg, nullptr);
    EXPECT_NO_THROW(msg->handle());
  }
}

// In the first body the int64 time takes the int32 5 together with the first four bytes of the
// role id, which leaves four bytes where the role id needs eight. The error therefore surfaces one
// field after the wrong width.
TEST(ChatMsgTest, MixedWidthsOrAShortBodyFailTheDecode) {
  // A channel post whose time was written as int32 is short by four bytes; a chat record cut
  // inside its url; a conversation claiming more records than the bytes hold.
  EXPECT_ANY_THROW(Decode(Reg(), SReciveChannelChat::TYPE,
                          Wire{}.i32(3).str("a").str("b").i64(1).str("c").i32(5).i64(9).b));
  // The 5 stands where the url begins, and no characters follow it.
  EXPECT_ANY_THROW(Decode(Reg(), SAddPrivateChat::TYPE, Wire{}.i64(1).str("").i32(5).b));
  // The first record is complete, so the decode can only fail on reaching for the second one that
  // the count of 2 promises.
  EXPECT_ANY_THROW(Decode(Reg(), SPrivateChatInfo::TYPE,
                          Wire{}.i32(1).i64(5).i32(2).bytes(ChatBytes(5, "", "", 1)).b));
}

}  // namespace chat_msg_test
