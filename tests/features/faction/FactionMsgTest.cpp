// faction.msg: the fifty-two ids and names in order (twenty requests, thirty-two server
// messages), the records' sizes with empty texts, golden bodies (the empty requests and
// notices, the twelve bytes of an appointment, the founding's texts, a kick's result before its
// role, a rename's answer), a set of two equal records read back as two, counts of zero or below
// reading nothing, a flag read as true only from a 1, and short or oversized bodies refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/faction/FactionMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace faction_msg_test {

namespace {

using namespace faction::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

// Builds the registry on the first call and hands every later caller the same object, since a
// function-local static is initialised once. The reference stays valid for the rest of the run,
// and being const it keeps one test from altering what the next one sees.
const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&faction::msg::Register);
  return reg;
}

// Fills every field of the record, deriving the pinyin by adding "py" to the name, so "Hua" gives
// "Huapy". The integers fixed here all differ, so two of them written in the wrong order change
// the bytes. FactionBytes spells out the same values by hand; change one and the other must
// follow.
FactionInfoTo Faction(std::int32_t id, const std::string& name) {
  FactionInfoTo f;
  f.id = id;
  f.name = name;
  f.namePinyin = name + "py";
  f.leaderName = "boss";
  f.leaderNamePinyin = "bosspy";
  f.level = 3;
  f.activity = 450;
  f.memberNum = 17;
  f.merit = 9;
  f.rank = 2;
  f.noticeUrl = "clip-7";
  f.lastFightLevel = 1;
  f.lastFightRank = 8;
  return f;
}

// The expected encoding of Faction(id, name), written field by field and not taken from the
// message code, so an error in the encoder cannot hide in its own expectation. The order is the
// wire order: the notice text sits between the rank and the two last-fight numbers.
Bytes FactionBytes(std::int32_t id, const std::string& name) {
  return Wire{}
      .i32(id)
      .str(name)
      .str(name + "py")
      .str("boss")
      .str("bosspy")
      .i32(3)
      .i32(450)
      .i32(17)
      .i32(9)
      .i32(2)
      .str("clip-7")
      .i32(1)
      .i32(8)
      .b;
}

// The role record that stands alone in an application and is nested in a member record. The id is
// a 64-bit value and the online flag is set, so that a flag left at zero would show up against
// RoleBytes.
FactionBaseRoleInfo Role(std::int64_t id, const std::string& name) {
  FactionBaseRoleInfo r;
  r.roleId = id;
  r.name = name;
  r.namePinyin = name + "py";
  r.level = 40;
  r.online = true;
  r.menpai = 3;
  r.offLineTime = 600;
  r.totalCombat = 12345;
  return r;
}

// Expected encoding of Role(id, name). The flag takes a single byte, so the three integers after
// it are not aligned to four; the layout has no padding.
Bytes RoleBytes(std::int64_t id, const std::string& name) {
  return Wire{}.i64(id).str(name).str(name + "py").i32(40).flag(true).i32(3).i32(600).i32(12345).b;
}

}  // namespace

// The position in this list is what ties a name to its id, so the entries must not be sorted or
// grouped. Requests and server messages are interleaved, and a new message has to go where its id
// puts it.
TEST(FactionMsgTest, TheFamilyHoldsTwentyRequestsAndThirtyTwoServerMessagesInOrder) {
  const std::vector<std::string> names = {"SMyFactionRoleInfo",
                                          "SMyFactionInfo",
                                          "CFactionApplications",
                                          "SFactionApplications",
                                          "CFactionMembers",
                                          "SFactionMembers",
                                          "CCreateFaction",
                                          "SCreateFaction",
                                          "CFactionList",
                                          "SFactionList",
                                          "CSearchFaction",
                                          "SSearchFaction",
                                          "CJoinFaction",
                                          "SJoinFaction",
                                          "CAgreeFactionApplication",
                                          "SAgreeFactionApplication",
                                          "CDisagreeFactionApplication",
                                          "SDisagreeFactionApplication",
                                          "SAddFactionMember",
                                          "SDeleteFactionApplication",
                                          "SAddFactionApplication",
                                          "SFactionJobChange",
                                          "SDeleteFactionMember",
                                          "CFactionInvite",
                                          "SFactionInvite",
                                          "SFactionInviteToMe",
                                          "CAgreeFactionInvite",
                                          "SAgreeFactionInvite",
                                          "CKickOffFaction",
                                          "SKickOffFaction",
                                          "SFactionIsKicked",
                                          "CQuitFaction",
                                          "SQuitFaction",
                                          "CSetFactionJob",
                                          "SSetFactionJob",
                                          "CSetFactionNotice",
                                          "SSetFactionNotice",
                                          "SFactionNotice",
                                          "CSendFactionMail",
                                          "SSendFactionMail",
                                          "CFactionImpeach",
                                          "SFactionImpeach",
                                          "SFactionImpeachTimeChange",
                                          "CFactionLog",
                                          "SFactionLog",
                                          "CFactionEvent",
                                          "SFactionEvent",
                                          "SFactionMemberLogInOff",
                                          "SFactionMeritChange",
                                          "CMyFactionInfo",
                                          "CChangeFactionName",
                                          "SChangeFactionName"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x1800000, "faction::msg::", names));
  int requests = 0, server = 0;
  // The conditional picks one of the two counters itself, not a copy, so the increment lands in
  // it. A name beginning with C counts as a request and anything else as a server message, which
  // is why the two totals must add up to the fifty-two names.
  for (const std::string& n : names) (n[0] == 'C' ? requests : server) += 1;
  EXPECT_EQ(requests, 20);
  EXPECT_EQ(server, 32);
}

// An empty text still costs its four-byte count, so the sizes can be added up by hand. The faction
// has eight integers and five texts: 32 + 20 = 52. The role has 8 for the id, 8 for two texts, 1
// for the flag and 12 + 4 for four integers: 33. The member adds six integers to a role: 33 + 24 =
// 57. A log entry is two texts and a time: 12.
TEST(FactionMsgTest, RecordsWithEmptyTextsHaveTheirFixedSizes) {
  // A record's size is its message's body when the message carries it alone.
  struct Case {
    const char* record;
    std::shared_ptr<Net::Message> msg;
    std::size_t size;
  };
  const std::vector<Case> cases = {
      {"FactionInfoTo", Make<SMyFactionInfo>([](SMyFactionInfo&) {}), 52},
      {"FactionMemberInfoTo", Make<SAddFactionMember>([](SAddFactionMember&) {}), 57},
      {"FactionBaseRoleInfo", Make<SAddFactionApplication>([](SAddFactionApplication&) {}), 33},
      // One log entry in a list: the count's four bytes and the entry.
      {"FactionLogTo", Make<SFactionLog>([](SFactionLog& m) { m.logs.resize(1); }), 4 + 12},
  };
  for (const Case& c : cases) {
    // Names the record in a failure, since the size comparison alone would not tell which case
    // broke.
    SCOPED_TRACE(c.record);
    EXPECT_EQ(Body(*c.msg).size(), c.size);
  }
}

TEST(FactionMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  FactionMemberInfoTo member;
  // The id is above 32 bits: cut to four bytes, 0x100000007 would become 7, and the comparison
  // would catch it.
  member.roleInfo = Role(0x100000007LL, "Li");
  member.job = 2;
  member.meritWeek = 30;
  member.meritHistory = 900;
  member.pkTimes = 4;
  member.lastFactionFightTime = 1700000000;
  member.bloodyCurRank = 5;
  // The nested role is written inline, with no length or marker before it, and the six integers
  // follow directly.
  const Bytes memberBytes = Wire{}
                                .bytes(RoleBytes(0x100000007LL, "Li"))
                                .i32(2)
                                .i32(30)
                                .i32(900)
                                .i32(4)
                                .i32(1700000000)
                                .i32(5)
                                .b;
  FactionLogTo entry;
  entry.content = "joined";
  entry.pinyin = "jia1 ru4";
  entry.time = 1700000100;
  const Bytes entryBytes = Wire{}.str("joined").str("jia1 ru4").i32(1700000100).b;
  // Three characters of three bytes each.
  const std::string name = "\xe5\xa4\xa9\xe4\xb8\x8b\xe4\xbc\x9a";
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  // Each case pairs a filled message with the exact body expected. A list is a four-byte count
  // followed by its records back to back, so an empty list is four zero bytes, and a founding with
  // both texts empty is eight. Member and entry are captured from above, so the lists and the
  // single-record message are held to the same bytes.
  const std::vector<Case> cases = {
      // The requests and notices without fields: an empty body.
      {Make<CFactionApplications>([](CFactionApplications&) {}), {}},
      {Make<CFactionMembers>([](CFactionMembers&) {}), {}},
      {Make<CFactionList>([](CFactionList&) {}), {}},
      {Make<CAgreeFactionInvite>([](CAgreeFactionInvite&) {}), {}},
      {Make<CQuitFaction>([](CQuitFaction&) {}), {}},
      {Make<CFactionImpeach>([](CFactionImpeach&) {}), {}},
      {Make<CFactionLog>([](CFactionLog&) {}), {}},
      {Make<CFactionEvent>([](CFactionEvent&) {}), {}},
      {Make<CMyFactionInfo>([](CMyFactionInfo&) {}), {}},
      {Make<SFactionIsKicked>([](SFactionIsKicked&) {}), {}},
      {Make<SSetFactionNotice>([](SSetFactionNotice&) {}), {}},
      {Make<SSendFactionMail>([](SSendFactionMail&) {}), {}},
      // Role 7, post 2: twelve bytes.
      {Make<CSetFactionJob>([](CSetFactionJob& m) {
         // This body is given as raw bytes and not through the Wire helper, so it fixes the byte
         // order by itself: lowest byte first, eight bytes for the role and four for the post.
         m.memberRoleId = 7;
         m.job = 2;
       }),
       {7, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {Make<CCreateFaction>([](CCreateFaction&) {}), Bytes(8, 0)},
      {Make<CCreateFaction>([&](CCreateFaction& m) { m.name = name; }),
       Wire{}.i32(9).bytes(Bytes(name.begin(), name.end())).i32(0).b},
      {Make<CCreateFaction>([](CCreateFaction& m) {
         // The two texts differ, so the name and its pinyin cannot be swapped unnoticed.
         m.name = "ab";
         m.namePinyin = "a b";
       }),
       Wire{}.str("ab").str("a b").b},
      {Make<CSearchFaction>([](CSearchFaction& m) { m.id = 12; }), Wire{}.i32(12).b},
      {Make<CJoinFaction>([](CJoinFaction& m) { m.id = -1; }), Wire{}.i32(-1).b},
      {Make<CAgreeFactionApplication>(
           [](CAgreeFactionApplication& m) { m.applicationRoleId = 0x100000009LL; }),
       Wire{}.i64(0x100000009LL).b},
      {Make<CDisagreeFactionApplication>(
           [](CDisagreeFactionApplication& m) { m.applicationRoleId = 9; }),
       Wire{}.i64(9).b},
      {Make<CFactionInvite>([](CFactionInvite& m) { m.id = 33; }), Wire{}.i64(33).b},
      {Make<CKickOffFaction>([](CKickOffFaction& m) { m.memberRoleId = 8; }), Wire{}.i64(8).b},
      {Make<CSetFactionNotice>([](CSetFactionNotice& m) { m.url = "clip-1"; }),
       Wire{}.str("clip-1").b},
      {Make<CSendFactionMail>([](CSendFactionMail& m) { m.url = "clip-2"; }),
       Wire{}.str("clip-2").b},
      // The rename carries the name alone, no pinyin.
      {Make<CChangeFactionName>([](CChangeFactionName& m) { m.name = "xy"; }), Wire{}.str("xy").b},
      {Make<SMyFactionRoleInfo>([](SMyFactionRoleInfo& m) {
         m.id = 5;
         m.job = 1;
         m.meritCurrent = 10;
         m.meritWeek = 20;
         m.meritHistory = 30;
         m.pkTimes = 40;
       }),
       testsupport::Ints({5, 1, 10, 20, 30, 40})},
      {Make<SMyFactionInfo>([](SMyFactionInfo& m) { m.info = Faction(5, "Hua"); }),
       FactionBytes(5, "Hua")},
      {Make<SSearchFaction>([](SSearchFaction& m) { m.faction = Faction(6, "Shan"); }),
       FactionBytes(6, "Shan")},
      {Make<SFactionList>([](SFactionList& m) {
         m.factionList = {Faction(1, "A"), Faction(2, "B")};
       }),
       Wire{}.i32(2).bytes(FactionBytes(1, "A")).bytes(FactionBytes(2, "B")).b},
      {Make<SFactionList>([](SFactionList&) {}), {0, 0, 0, 0}},
      {Make<SFactionMembers>([&](SFactionMembers& m) { m.members = {member}; }),
       Wire{}.i32(1).bytes(memberBytes).b},
      {Make<SAddFactionMember>([&](SAddFactionMember& m) { m.menber = member; }), memberBytes},
      {Make<SFactionApplications>(
           [](SFactionApplications& m) { m.applications = {Role(3, "Wu")}; }),
       Wire{}.i32(1).bytes(RoleBytes(3, "Wu")).b},
      {Make<SAddFactionApplication>([](SAddFactionApplication& m) { m.roleInfo = Role(4, "Ma"); }),
       RoleBytes(4, "Ma")},
      {Make<SDeleteFactionApplication>(
           [](SDeleteFactionApplication& m) { m.applicationRoleId = 4; }),
       Wire{}.i64(4).b},
      {Make<SFactionJobChange>([](SFactionJobChange& m) {
         // Here the role comes before the post, whereas the kick's answer below puts its integer
         // first. The order is set per message and cannot be carried over from one to another.
         m.roleId = 4;
         m.job = 3;
       }),
       Wire{}.i64(4).i32(3).b},
      {Make<SDeleteFactionMember>([](SDeleteFactionMember& m) { m.memberRoleId = 11; }),
       Wire{}.i64(11).b},
      // A kick's answer: the result first, then the role.
      {Make<SKickOffFaction>([](SKickOffFaction& m) {
         // The other order would also take twelve bytes, so the length proves nothing; the
         // differing values 12 and 11 are what reveal a swap.
         m.result = 12;
         m.memberRoleId = 11;
       }),
       Wire{}.i32(12).i64(11).b},
      {Make<SFactionInviteToMe>([](SFactionInviteToMe& m) {
         m.playerName = "p";
         m.playerNamePinyin = "ppy";
         m.factionName = "f";
         m.factionNamePinyin = "fpy";
       }),
       Wire{}.str("p").str("ppy").str("f").str("fpy").b},
      {Make<SFactionNotice>([](SFactionNotice& m) { m.url = "clip-3"; }), Wire{}.str("clip-3").b},
      {Make<SFactionImpeachTimeChange>([](SFactionImpeachTimeChange& m) { m.days = 6; }),
       Wire{}.i32(6).b},
      {Make<SFactionLog>([&](SFactionLog& m) { m.logs = {entry}; }),
       Wire{}.i32(1).bytes(entryBytes).b},
      {Make<SFactionEvent>([&](SFactionEvent& m) {
         // The same entry twice must be written twice, in full.
         m.events = {entry, entry};
       }),
       Wire{}.i32(2).bytes(entryBytes).bytes(entryBytes).b},
      // One flag and nothing else.
      {Make<SFactionMemberLogInOff>([](SFactionMemberLogInOff& m) { m.login = true; }), {1}},
      {Make<SFactionMeritChange>([](SFactionMeritChange& m) {
         m.curMerit = 1;
         m.weekMerit = 2;
         m.historyMerit = 3;
       }),
       testsupport::Ints({1, 2, 3})},
      {Make<SChangeFactionName>([](SChangeFactionName& m) {
         // The named result goes out as a plain four-byte integer, 5, ahead of the two texts, so
         // renumbering it would change the wire format.
         m.result = SChangeFactionName::NotLegal;
         m.newName = "n";
         m.newNamePinyin = "npy";
       }),
       Wire{}.i32(5).str("n").str("npy").b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    // The registry is needed for the way back, where the body is turned into a message again.
    EXPECT_TRUE(testsupport::RoundTrips(Reg(), *c.msg, c.body));
  }
  // Every result reply is its code alone.
  for (std::int32_t type :
       {SCreateFaction::TYPE, SJoinFaction::TYPE, SAgreeFactionApplication::TYPE,
        SDisagreeFactionApplication::TYPE, SFactionInvite::TYPE, SAgreeFactionInvite::TYPE,
        SQuitFaction::TYPE, SSetFactionJob::TYPE, SFactionImpeach::TYPE}) {
    SCOPED_TRACE(type);
    // These types share one four-byte layout, so one body serves them all. It is decoded and
    // encoded again, which shows that the code 14 survives both ways and that nothing is added
    // after it.
    auto msg = Decode(Reg(), type, testsupport::Ints({14}));
    // Ends the test here on a null result, because the next line dereferences the pointer.
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(Body(*msg), testsupport::Ints({14}));
  }
}

// Guards against a reader that drops duplicates: two identical records must stay two entries.
TEST(FactionMsgTest, ASetOfTwoEqualRecordsIsReadAsTwo) {
  const Bytes one = RoleBytes(44, "Zhao");
  auto msg = Decode(Reg(), SFactionApplications::TYPE, Wire{}.i32(2).bytes(one).bytes(one).b);
  ASSERT_NE(msg, nullptr);
  // The cast is unchecked and relies on the type id passed to Decode just above; the two must name
  // the same message.
  const auto& list = static_cast<SFactionApplications&>(*msg).applications;
  // A fatal check, since the lines below index both entries.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].roleId, 44);
  EXPECT_EQ(list[1].roleId, 44);
  // The combat total is the record's last field, so a right value in the second entry shows that
  // the first was consumed to its exact end.
  EXPECT_EQ(list[1].totalCombat, 12345);
}

// A negative count must give an empty list and not an error. Taken as unsigned, -1 would become a
// huge number of records.
TEST(FactionMsgTest, ACountOfZeroOrBelowReadsNoItems) {
  for (std::int32_t count : {0, -1, -1000}) {
    SCOPED_TRACE(count);
    auto msg = Decode(Reg(), SFactionList::TYPE, Wire{}.i32(count).b);
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(static_cast<SFactionList&>(*msg).factionList.empty());
  }
}

// Non-zero is not enough: 2 and 255 must decode as false, without the decode failing.
TEST(FactionMsgTest, AFlagIsTrueOnlyFromAOne) {
  struct Case {
    std::uint8_t byte;
    bool login;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
    // Cast to int so that the trace prints a number; an eight-bit value would be printed as a
    // character.
    SCOPED_TRACE(static_cast<int>(c.byte));
    // The braces matter: they make a body holding this one byte, while parentheses would take the
    // value as a length.
    auto msg = Decode(Reg(), SFactionMemberLogInOff::TYPE, Bytes{c.byte});
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(static_cast<SFactionMemberLogInOff&>(*msg).login, c.login);
  }
}

TEST(FactionMsgTest, AShortOrOversizedBodyFailsTheDecode) {
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
    std::string error;
  };
  // The last two cases show which check comes first. Both bodies hold only a count with no text
  // behind it, yet 10 ends in an underflow while 1048577, one more than 2 to the 20th, is refused
  // for its length. The kick reads its result of 0, then finds four of the eight bytes of the role
  // id. The list's error quotes the claimed count, 2, not the one record present.
  const std::vector<Case> cases = {
      {"a result without its bytes", SCreateFaction::TYPE, Bytes{1, 0}, "buffer empty"},
      {"a kick cut inside its role id", SKickOffFaction::TYPE, Wire{}.i32(0).i32(11).b,
       "buffer underflow"},
      {"a list claiming more records than it holds", SFactionList::TYPE,
       Wire{}.i32(2).bytes(FactionBytes(1, "A")).b, "wrong collection size : 2"},
      {"a text longer than its bytes", SFactionNotice::TYPE, Wire{}.i32(10).b, "buffer underflow"},
      {"a text count over the limit", SFactionNotice::TYPE, Wire{}.i32(1048577).b,
       "wrong string length : 1048577"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Decode(Reg(), c.type, c.body);
      // Reached only if the decode did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "decoded";
    } catch (const std::exception& e) {
      // The whole text is compared, so rewording one of these errors breaks the test.
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

}  // namespace faction_msg_test
