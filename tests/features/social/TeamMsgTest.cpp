// team.msg: the forty ids and names in order, golden bodies of the records (an empty team is
// 36 bytes; a member's ten fields; two members and two applicants of one role kept in wire
// order) and of every message with a field, the take-over's result read before its team, the
// dismissal request's team id left 0, and short or oversized bodies refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Octets.h"
#include "features/social/team/TeamMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace team_msg_test {

namespace {

using namespace team::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

// The static is built on the first call and reused by every test here. It is const, so no test can
// register or drop a message that a later test would then see or miss.
const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&team::msg::Register);
  return reg;
}

// Builds a record whose fixed values must stay equal to those in MemberBytes. Only the id, the
// name and the online flag vary; the pinyin is derived, so "lead" gives "leadpy" and differs from
// the name when the two strings are swapped.
TeamMemberInfo Member(std::int64_t id, const std::string& name, bool online = true) {
  TeamMemberInfo m;
  m.roleId = id;
  m.name = name;
  m.namePinyin = name + "py";
  m.menpai = 3;
  m.level = 40;
  m.combat = 1200;
  m.online = online;
  m.factionId = 9;
  m.factionName = "f";
  m.factionNamePinyin = "fpy";
  return m;
}

// The same member spelled out by hand instead of through marshal, so a field moved or resized in
// the real code shows as a difference. The role id takes an i64 but the faction id an i32. A
// constant changed here must be changed in Member as well.
Bytes MemberBytes(std::int64_t id, const std::string& name, bool online = true) {
  return Wire{}
      .i64(id)
      .str(name)
      .str(name + "py")
      .i32(3)
      .i32(40)
      .i32(1200)
      .flag(online)
      .i32(9)
      .str("f")
      .str("fpy")
      .b;
}

// In order: team id, member count, leader id, applicant count, invitation count, then the two
// values of mountsAttribute. An empty list still writes its zero count, which is why an empty team
// has a body at all.
const Bytes kEmptyTeam = Wire{}.i64(0).i32(0).i64(0).i32(0).i32(0).i32(0).f32(0).b;

}  // namespace

TEST(TeamMsgTest, TheFamilyHoldsItsFortyIdsInOrder) {
  // A name's place in this list is what gets checked, so a new message must be entered at the
  // place of its id and not simply added where it reads well.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x1700000, "team::msg::",
                                              {"STeam",
                                               "CCreateTeam",
                                               "SCreateTeam",
                                               "CApplyTeam",
                                               "SApplyTeam",
                                               "CApplyTeamFromRole",
                                               "SApplyTeamFromRole",
                                               "SAddApplicantToTeam",
                                               "CLeaveTeam",
                                               "SLeaveTeam",
                                               "CDismissTeam",
                                               "SDismissTeam",
                                               "CInviteToTeam",
                                               "SInviteToTeam",
                                               "SBeInvitedToTeam",
                                               "CAcceptInvitationToTeam",
                                               "SAcceptInvitationToTeam",
                                               "SJoinTeamForNewcomer",
                                               "SJoinTeamForOld",
                                               "STeamLeaderChanged",
                                               "CApproveApplicationToTeam",
                                               "SApproveApplicationToTeam",
                                               "SRemoveTeamApplicant",
                                               "SRemoveTeamInvitation",
                                               "CAutoMatchTeam",
                                               "SAutoMatchTeam",
                                               "CCancelAutoMatchTeam",
                                               "SCancelAutoMatchTeam",
                                               "CKickTeamMember",
                                               "SKickTeamMember",
                                               "CTeamChat",
                                               "STeamChat",
                                               "CAppointTeamLeader",
                                               "SAppointTeamLeader",
                                               "STeamMemberOnlineStateChanged",
                                               "STeamMemberLevelChanged",
                                               "CGetRoleIdSetStatus",
                                               "SGetRoleIdSetStatus",
                                               "CTeamTakeOver",
                                               "STeamTakeOver"}));
  // Scopes travel as plain i32 values in the auto-match messages, so renumbering one would change
  // what the other side reads. Num is one past the last scope: 55 + 1 = 56.
  EXPECT_EQ(TeamScope::Num, 56);
  EXPECT_EQ(TeamScope::JingZhongHuanJing7, 55);
  EXPECT_EQ(TeamScope::WolfCave6, 25);
}

TEST(TeamMsgTest, AnEmptyTeamIsThirtySixBytes) {
  Share::Octets o;
  Share::marshal(o, TeamInfo{});
  EXPECT_EQ(o.toVector(), kEmptyTeam);
  // The sum is 8 + 4 + 8 + 4 + 4 + 4 + 4 = 36. Checking the number apart from the bytes catches a
  // change made to the record and to the constant together.
  EXPECT_EQ(kEmptyTeam.size(), 36u);
  // Every message that carries a team starts from an empty one.
  EXPECT_EQ(Body(STeam{}), kEmptyTeam);
  // Calling Body on a default message also shows that the message adds nothing of its own around
  // the team.
  EXPECT_EQ(Body(STeamLeaderChanged{}), kEmptyTeam);
}

TEST(TeamMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  // One team filled in every field and shared by all cases that carry one. Its three lists hold
  // different roles, so applicants written in the place of invitations would not go unnoticed.
  TeamInfo team;
  // Needs more than 32 bits: cut to an i32 it would come out as 7.
  team.teamId = 0x100000007LL;
  // The second member is offline, so both values of the flag pass through the record.
  team.listMember = {Member(11, "lead"), Member(12, "mate", false)};
  team.leaderRoleId = 11;
  team.setApplicant = {Member(20, "app")};
  team.setInvite = {Member(30, "inv")};
  // 1.5 has an exact binary form, so the float can be compared byte for byte.
  team.mountsAttribute = {5, 1.5f};
  // Each list is its count followed by its records, here 2, 1 and 1. The leader's id stands
  // between the members and the applicants.
  const Bytes teamBytes = Wire{}
                              .i64(0x100000007LL)
                              .i32(2)
                              .bytes(MemberBytes(11, "lead"))
                              .bytes(MemberBytes(12, "mate", false))
                              .i64(11)
                              .i32(1)
                              .bytes(MemberBytes(20, "app"))
                              .i32(1)
                              .bytes(MemberBytes(30, "inv"))
                              .i32(5)
                              .f32(1.5f)
                              .b;

  // The base pointer lets messages of different types share one table and one loop.
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  // Results are mostly set by name but expected as plain numbers, so each such row also pins the
  // value of its enumerator. The negative role id checks that the sign survives, and the rows with
  // an empty body are requests without fields.
  const std::vector<Case> cases = {
      {Make<STeam>([&](STeam& m) { m.teamInfo = team; }), teamBytes},
      {Make<CCreateTeam>([](CCreateTeam&) {}), {}},
      {Make<SCreateTeam>([&](SCreateTeam& m) {
         m.teamInfo = team;
         m.result = SCreateTeam::MapNotAllow;
       }),
       Wire{}.bytes(teamBytes).i32(2).b},
      {Make<CApplyTeam>([](CApplyTeam& m) { m.teamId = 77; }), Wire{}.i64(77).b},
      {Make<SApplyTeam>([](SApplyTeam& m) {
         m.teamId = 77;
         m.result = SApplyTeam::NotExist;
       }),
       Wire{}.i64(77).i32(2).b},
      {Make<CApplyTeamFromRole>([](CApplyTeamFromRole& m) { m.fromRoleId = -5; }),
       Wire{}.i64(-5).b},
      {Make<SApplyTeamFromRole>([](SApplyTeamFromRole& m) {
         m.fromRoleId = 5;
         m.result = 1;
       }),
       Wire{}.i64(5).i32(1).b},
      {Make<SAddApplicantToTeam>([](SAddApplicantToTeam& m) { m.teamMemberInfo = Member(4, "a"); }),
       MemberBytes(4, "a")},
      {Make<SLeaveTeam>([](SLeaveTeam& m) {
         m.leaveRoleId = 12;
         m.result = SLeaveTeam::OfflineOvertime;
       }),
       Wire{}.i64(12).i32(3).b},
      {Make<SDismissTeam>([](SDismissTeam& m) {
         m.teamId = 7;
         m.result = 2;
       }),
       Wire{}.i64(7).i32(2).b},
      {Make<CInviteToTeam>([](CInviteToTeam& m) { m.inviteRoleId = 13; }), Wire{}.i64(13).b},
      {Make<SInviteToTeam>([](SInviteToTeam& m) {
         // The same enumerator name has a different number in each message: InCannibalContest is
         // 14 here, 13 in SApproveApplicationToTeam and 3 in SAutoMatchTeam. Constants of one
         // message must not be used for another.
         m.inviteRoleId = 13;
         m.result = SInviteToTeam::InCannibalContest;
       }),
       Wire{}.i64(13).i32(14).b},
      {Make<SBeInvitedToTeam>([&](SBeInvitedToTeam& m) {
         m.teamInfo = team;
         m.inviterRoleId = 11;
       }),
       Wire{}.bytes(teamBytes).i64(11).b},
      {Make<CAcceptInvitationToTeam>([](CAcceptInvitationToTeam& m) { m.teamId = 7; }),
       Wire{}.i64(7).b},
      {Make<SAcceptInvitationToTeam>([](SAcceptInvitationToTeam& m) {
         m.teamId = 7;
         m.result = SAcceptInvitationToTeam::AlreadyInTeam;
       }),
       Wire{}.i64(7).i32(11).b},
      {Make<SJoinTeamForNewcomer>([&](SJoinTeamForNewcomer& m) {
         m.roleId = 12;
         m.teamInfo = team;
       }),
       Wire{}.i64(12).bytes(teamBytes).b},
      {Make<SJoinTeamForOld>([](SJoinTeamForOld& m) {
         // The role id is on the wire twice, first as the message's own field and then as the
         // first field of the member record.
         m.roleId = 14;
         m.teamMemberInfo = Member(14, "new");
       }),
       Wire{}.i64(14).bytes(MemberBytes(14, "new")).b},
      {Make<CApproveApplicationToTeam>(
           [](CApproveApplicationToTeam& m) { m.applicantRoleId = 20; }),
       Wire{}.i64(20).b},
      {Make<SApproveApplicationToTeam>([](SApproveApplicationToTeam& m) {
         m.applicantRoleId = 20;
         m.result = SApproveApplicationToTeam::InCannibalContest;
       }),
       Wire{}.i64(20).i32(13).b},
      {Make<SRemoveTeamApplicant>([](SRemoveTeamApplicant& m) { m.roleId = 20; }),
       Wire{}.i64(20).b},
      {Make<SRemoveTeamInvitation>([](SRemoveTeamInvitation& m) { m.roleId = 30; }),
       Wire{}.i64(30).b},
      {Make<CAutoMatchTeam>([](CAutoMatchTeam& m) {
         m.scope = TeamScope::WolfCave6;
         m.isLeader = true;
       }),
       Wire{}.i32(25).flag(true).b},
      {Make<SAutoMatchTeam>([](SAutoMatchTeam& m) {
         // 55 is the highest scope, one below TeamScope::Num.
         m.scope = 55;
         m.isLeader = false;
         m.result = SAutoMatchTeam::InCannibalContest;
       }),
       Wire{}.i32(55).flag(false).i32(3).b},
      {Make<CKickTeamMember>([](CKickTeamMember& m) { m.teamMemberRoleId = 12; }),
       Wire{}.i64(12).b},
      {Make<SKickTeamMember>([](SKickTeamMember& m) {
         m.teamMemberRoleId = 12;
         m.result = SKickTeamMember::InFactionFight;
       }),
       Wire{}.i64(12).i32(3).b},
      {Make<CTeamChat>([](CTeamChat& m) { m.chatUrl = "clip-1"; }), Wire{}.str("clip-1").b},
      {Make<STeamChat>([](STeamChat& m) {
         // The string lies between two fixed-size fields, so a wrong length would also spoil the
         // result behind it.
         m.roleId = 12;
         m.chatUrl = "clip-2";
         m.result = 1;
       }),
       Wire{}.i64(12).str("clip-2").i32(1).b},
      {Make<CAppointTeamLeader>([](CAppointTeamLeader& m) { m.newLeaderRoleId = 12; }),
       Wire{}.i64(12).b},
      {Make<SAppointTeamLeader>([](SAppointTeamLeader& m) {
         m.newLeaderRoleId = 12;
         m.result = 1;
       }),
       Wire{}.i64(12).i32(1).b},
      {Make<STeamMemberOnlineStateChanged>([](STeamMemberOnlineStateChanged& m) {
         m.roleId = 12;
         m.online = true;
       }),
       Wire{}.i64(12).flag(true).b},
      {Make<STeamMemberLevelChanged>([](STeamMemberLevelChanged& m) {
         m.roleId = 12;
         m.level = 61;
       }),
       Wire{}.i64(12).i32(61).b},
      {Make<CGetRoleIdSetStatus>([](CGetRoleIdSetStatus& m) {
         // Filled as 9, 3 but expected as 3, 9: the ids are written in ascending order, whatever
         // the order of insertion.
         m.setRoleId = {9, 3};
       }),
       Wire{}.i32(2).i64(3).i64(9).b},
      {Make<SGetRoleIdSetStatus>([](SGetRoleIdSetStatus& m) {
         // A count and then key and value in turn, by ascending key; the key is an i64 and the
         // state an i32.
         m.mapRoleId2State = {{3, 0}, {9, 14}};
       }),
       Wire{}.i32(2).i64(3).i32(0).i64(9).i32(14).b},
      {Make<CTeamTakeOver>([](CTeamTakeOver&) {}), {}},
      {Make<STeamTakeOver>([&](STeamTakeOver& m) {
         // Here the result goes first, while SCreateTeam writes its team first.
         m.result = STeamTakeOver::LeaderOnline;
         m.teamInfo = team;
       }),
       Wire{}.i32(3).bytes(teamBytes).b},
  };
  // Writing is checked against the golden bytes, and reading starts from those same bytes and not
  // from the written output. An error made alike in both directions therefore still fails at the
  // first comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(Reg(), c.msg->getType(), c.body);
    // Has to stop the test, because the next line dereferences the pointer.
    ASSERT_TRUE(back);
    // Writing the decoded message again stands in for comparing fields: one that was skipped on
    // reading would come out with its default value. The rows with non-default values are what
    // give this check its force.
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(TeamMsgTest, ATeamReadFromTheWireKeepsItsMembersAndApplicantsInWireOrder) {
  // Both applicants have role 20 and differ only in name. A container keyed by role would keep one
  // of them, and one sorted by name would put "again" before "first".
  const Bytes body = Wire{}
                         .i64(7)
                         .i32(2)
                         .bytes(MemberBytes(11, "lead"))
                         .bytes(MemberBytes(12, "mate"))
                         .i64(11)
                         .i32(2)
                         .bytes(MemberBytes(20, "first"))
                         .bytes(MemberBytes(20, "again"))
                         .i32(0)
                         .i32(0)
                         .f32(0)
                         .b;
  // Decode returns the base type; the cast yields null for a message of another class, which the
  // next line catches.
  auto msg = std::dynamic_pointer_cast<STeam>(Decode(Reg(), STeam::TYPE, body));
  ASSERT_TRUE(msg);
  const TeamInfo& t = msg->teamInfo;
  // The size is asserted before the elements are indexed, since a short list would otherwise be
  // read past its end.
  ASSERT_EQ(t.listMember.size(), 2u);
  EXPECT_EQ(t.listMember[0].roleId, 11);
  EXPECT_EQ(t.listMember[0].namePinyin, "leadpy");
  EXPECT_EQ(t.listMember[1].name, "mate");
  // Two applications of one role are two records.
  ASSERT_EQ(t.setApplicant.size(), 2u);
  EXPECT_EQ(t.setApplicant[0].name, "first");
  EXPECT_EQ(t.setApplicant[1].name, "again");
}

TEST(TeamMsgTest, TheTakeOverReadsItsResultBeforeItsTeam) {
  // A result of 2 and then an empty team: read the other way round the result would come out
  // of the team's first bytes.
  const Bytes body = Wire{}.i32(2).bytes(kEmptyTeam).b;
  auto msg = std::dynamic_pointer_cast<STeamTakeOver>(Decode(Reg(), STeamTakeOver::TYPE, body));
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->result, STeamTakeOver::AlreadyLeader);
  // The team id is still 0, so nothing of the leading 2 ended up in the team.
  EXPECT_EQ(msg->teamInfo.teamId, 0);
  // SCreateTeam is the other order: its team first.
  auto create = std::dynamic_pointer_cast<SCreateTeam>(
      Decode(Reg(), SCreateTeam::TYPE, Wire{}.bytes(kEmptyTeam).i32(2).b));
  ASSERT_TRUE(create);
  // The same number 2 means AlreadyLeader in one message and MapNotAllow in the other, so each is
  // compared with its own constant.
  EXPECT_EQ(create->result, SCreateTeam::MapNotAllow);
}

TEST(TeamMsgTest, TheDismissalRequestTravelsWithTeamIdZero) {
  // The body is eight zero bytes and not empty: the id is written even when nobody has set it.
  EXPECT_EQ(Body(CDismissTeam{}), Wire{}.i64(0).b);
}

// Refusal means an exception of whatever type, not a null pointer. The repeated key at the end is
// refused too, instead of the later state replacing the earlier one.
TEST(TeamMsgTest, AShortOrOversizedBodyFailsTheDecode) {
  // The member list claims more records than the bytes could hold.
  EXPECT_ANY_THROW(Decode(Reg(), STeam::TYPE, Wire{}.i64(7).i32(1000000).b));
  // A member cut inside its name.
  EXPECT_ANY_THROW(Decode(Reg(), SAddApplicantToTeam::TYPE, Wire{}.i64(4).i32(10).str("ab").b));
  // The i64 id is complete, but the i32 result after it is absent.
  EXPECT_ANY_THROW(Decode(Reg(), SLeaveTeam::TYPE, Wire{}.i64(12).b));
  // A role asked twice in one state answer.
  EXPECT_ANY_THROW(
      Decode(Reg(), SGetRoleIdSetStatus::TYPE, Wire{}.i32(2).i64(3).i32(0).i64(3).i32(1).b));
}

}  // namespace team_msg_test
