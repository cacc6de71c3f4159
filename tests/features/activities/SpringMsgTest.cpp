// The 43 messages of spring.msg: the ids in order, and exact bodies where the order of nested
// records matters (a leave's whole reward before its times, a pit role's state after its pit,
// a leaving role's reason before the attacker and the leaver last), the empty maps and sets,
// the field-less pit states and the free pit counts by spring.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/activities/SpringMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace spring_msg_test {

namespace {

using namespace spring::msg;
using testsupport::Bytes;
using testsupport::Make;
using testsupport::Wire;

// A reward of one general part (key 1) holding `gold`.
drop::msg::TotalDropInfo Reward(int gold) {
  drop::msg::TotalDropInfo t;
  // Indexing creates the part under key 1, the key RewardBytes expects. The remaining fields keep
  // their defaults and are still written.
  t.mapDropInfo[1].gold = gold;
  return t;
}

// The first 1 is the number of map entries and the second is the key. The gold then follows one
// flag and two numbers, so a shift by one field would put it in the wrong place.
Bytes RewardBytes(int gold) {
  Wire w;
  w.i32(1).i32(1).flag(false).i32(0).i32(0).i32(gold);
  for (int i = 0; i < 5; ++i) w.i32(0);
  w.i32(0);  // no details
  // Empty containers are written as a count of 0, the same four bytes as a zero number, so unset
  // fields of either kind look alike here.
  for (int i = 0; i < 11; ++i) w.i32(0);
  return w.b;
}

// The constants must match RoleBytes. They differ from one another and from zero, so two numbers
// swapped on the wire change the bytes and are noticed.
SpringRoleInfo Role(std::int64_t id, const std::string& name, int pit, int state) {
  SpringRoleInfo r;
  r.roleId = id;
  r.roleName = name;
  r.roleNamePinYin = name + "py";
  r.level = 30;
  r.combat = 900;
  r.pit = pit;
  r.springPitInfo.state = state;
  r.springPitInfo.leftPolluteTime = 7;
  r.springPitInfo.interRoleId = 4;
  r.springPitInfo.interRoleName = "B";
  return r;
}

// The state and the rest of the pit's record come right after the pit number. The zero between 7
// and 4 and the empty string at the end are fields that Role leaves unset; they still take their
// place in the body.
Bytes RoleBytes(std::int64_t id, const std::string& name, int pit, int state) {
  return Wire()
      .i64(id)
      .str(name)
      .str(name + "py")
      .i32(30)
      .i32(900)
      .i32(pit)
      .i32(state)
      .i32(7)
      .i32(0)
      .i64(4)
      .str("B")
      .str("")
      .b;
}

// The pointer to the base class lets messages of different types share one table. The body is the
// expected content, without the message id.
struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

}  // namespace

TEST(SpringMsgTest, TheFamilyHoldsItsIdsInOrder) {
  // The list is an order, not a set: a message added to the family has to be entered at the place
  // of its id, or the comparison fails from there on.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&Register), 0x3200000,
                                              "spring::msg::",
                                              {"SSprings",
                                               "CSpringOpenPanel",
                                               "SSpringOpenPanel",
                                               "CSpringClosePanel",
                                               "SSpringLeftPitNumChanged",
                                               "CSpringDetail",
                                               "SSpringDetail",
                                               "CSpringDetailOut",
                                               "SSpringOpen",
                                               "SSpringClose",
                                               "CEnterSpring",
                                               "SEnterSpring",
                                               "CLeaveSpring",
                                               "SLeaveSpring",
                                               "CSpringChallenge",
                                               "SSpringChallenge",
                                               "SSpringChallengeResult",
                                               "SSpringBeChallengedResult",
                                               "CSpringTalk",
                                               "SSpringTalk",
                                               "CSpringBattleTalk",
                                               "SSpringBattleTalk",
                                               "SEnterSpringOther",
                                               "SLeaveSpringOther",
                                               "CSpringCurReward",
                                               "SSpringCurReward",
                                               "SSpringsTime",
                                               "CInviteInteraction",
                                               "SInviteInteraction",
                                               "SBeInvitedInteraction",
                                               "CAcceptInteraction",
                                               "SAcceptInteraction",
                                               "SInteractionStop",
                                               "CSpringPit",
                                               "SSpringPit",
                                               "CSpringAll",
                                               "SSpringAll",
                                               "SSpringChangeState",
                                               "SAllSpringChangeState",
                                               "SSpringSkyReward",
                                               "SSpringAudio",
                                               "CSpringInterRecord",
                                               "SSpringInterRecord"}));
}

// Each row pairs a filled message with bytes written out by hand, field by field. The expected
// side doesn't use the messages' own code, so a mistake there can't hide itself.
TEST(SpringMsgTest, BodiesAreWrittenAndReadInTheirFieldOrder) {
  const auto reg = testsupport::Registry(&Register);
  const std::vector<Case> cases = {
      {Make<SLeaveSpring>([](SLeaveSpring& m) {
         // The result is written before the reason, and InBattle is 1 while Voluntary is 0, so
         // swapping the two would show.
         m.springCfgId = 2;
         m.pit = 3;
         m.dropInfo = Reward(50);
         m.costTime = 60;
         m.leftTime = 240;
         m.result = SLeaveSpring::InBattle;
         m.reason = SLeaveSpring::Voluntary;
       }),
       Wire().i32(2).i32(3).bytes(RewardBytes(50)).i32(60).i32(240).i32(1).i32(0).b},
      {Make<SEnterSpringOther>([](SEnterSpringOther& m) {
         // The pit stands twice in the body, once in the message and once in the role's record.
         // Pollute is written as 1.
         m.springCfgId = 2;
         m.pit = 5;
         m.springRoleInfo = Role(9, "Ann", 5, SpringStatus::Pollute);
       }),
       Wire().i32(2).i32(5).bytes(RoleBytes(9, "Ann", 5, 1)).b},
      {Make<SLeaveSpringOther>([](SLeaveSpringOther& m) {
         // The attacker's record comes before the leaver's. Both have the same layout, so reading
         // them the wrong way round would raise no error and just swap the two roles; their
         // different ids and names catch that.
         m.springCfgId = 2;
         m.pit = 5;
         m.roleId = 9;
         m.reason = SLeaveSpringOther::LoseBattle;
         m.attackerSpringRoleInfo = Role(8, "Bo", 0, SpringStatus::Normal);
         m.springRoleInfo = Role(9, "Ann", 5, SpringStatus::Interaction);
       }),
       Wire()
           .i32(2)
           .i32(5)
           .i64(9)
           .i32(1)
           .bytes(RoleBytes(8, "Bo", 0, 0))
           .bytes(RoleBytes(9, "Ann", 5, 2))
           .b},
      {Make<SSpringDetail>([](SSpringDetail& m) { m.springCfgId = 4; }), Wire().i32(4).i32(0).b},
      {Make<SSpringDetail>([](SSpringDetail& m) {
         // The map goes out as its count, then key and value. The row before shows the empty map
         // as a lone count of 0.
         m.springCfgId = 4;
         m.mapPit2RoleInfo[2] = Role(9, "Ann", 2, 0);
       }),
       Wire().i32(4).i32(1).i32(2).bytes(RoleBytes(9, "Ann", 2, 0)).b},
      {Make<SSprings>([](SSprings& m) { m.leftTime = 30; }),
       Wire().i32(0).i32(30).i32(0).i32(0).i32(0).b},
      {Make<SSprings>([](SSprings& m) {
         // Each spring is its id and its open flag. The record list follows the three counters
         // with its own count, and a record's two flags differ, so their order is checked as well.
         // The empty string is the unset second name.
         m.setSpringInfo = {{1, true}, {2, false}};
         m.leftTime = 300;
         m.leftChallengeTimes = 3;
         m.leftInteractionTimes = 2;
         SpringRecordRoleInfo r;
         r.roleId = 7;
         r.roleName = "Cy";
         r.ifChallengeRole = true;
         r.timestamp = 1000;
         m.listSpringRecordRoleInfo = {r};
       }),
       Wire()
           .i32(2)
           .i32(1)
           .flag(true)
           .i32(2)
           .flag(false)
           .i32(300)
           .i32(3)
           .i32(2)
           .i32(1)
           .i64(7)
           .str("Cy")
           .str("")
           .flag(true)
           .flag(false)
           .i32(1000)
           .b},
      {Make<SSpringOpenPanel>([](SSpringOpenPanel& m) {
         // A spring with no free pit is still sent: the pair 3 and 0 takes its place in the map
         // instead of being left out.
         m.mapSpringCfgId2LeftPitNum = {{1, 4}, {3, 0}};
       }),
       Wire().i32(2).i32(1).i32(4).i32(3).i32(0).b},
      {Make<SInteractionStop>([](SInteractionStop& m) {
         // The second string, left empty, stands between the name and the reward. Without it the
         // reward's count would be read as a string length.
         m.result = SInteractionStop::AllPollute;
         m.polluteName = "Di";
         m.dropInfo = Reward(5);
       }),
       Wire().i32(9).str("Di").str("").bytes(RewardBytes(5)).b},
      {Make<SBeInvitedInteraction>([](SBeInvitedInteraction& m) {
         // The two names have different spellings, so an exchange of the name and its pinyin would
         // be seen.
         m.inviterRoleId = 11;
         m.inviterName = "Ed";
         m.inviterNamePinyin = "ed";
         m.useItem = true;
         m.springCfgId = 1;
       }),
       Wire().i64(11).str("Ed").str("ed").flag(true).i32(1).b},
      {Make<CAcceptInteraction>([](CAcceptInteraction& m) {
         // The flag leads here, whereas in the invitation it follows the names. The inviter's id
         // is 64 bits wide and comes last.
         m.useItem = true;
         m.springCfgId = 1;
         m.inviteRoleId = 11;
       }),
       Wire().flag(true).i32(1).i64(11).b},
      {Make<CSpringChallenge>([](CSpringChallenge& m) {
         m.springCfgId = 1;
         m.pit = 3;
         m.useItem = true;
       }),
       Wire().i32(1).i32(3).flag(true).b},
      {Make<SSpringPit>([](SSpringPit& m) {
         // The result is followed by two empty strings before the reward, although a use by
         // oneself names nobody.
         m.result = SSpringPit::UseSuccess;
         m.dropInfo = Reward(8);
       }),
       Wire().i32(4).str("").str("").bytes(RewardBytes(8)).b},
      {Make<SAllSpringChangeState>([](SAllSpringChangeState& m) {
         // Setting the state alone still writes the pit's whole record: 2 for Interaction, two
         // zero numbers, a zero 64-bit id and two empty strings.
         m.springCfgId = 1;
         m.mappit2SpringPitInfo[3].state = SpringStatus::Interaction;
       }),
       Wire().i32(1).i32(1).i32(3).i32(2).i32(0).i32(0).i64(0).str("").str("").b},
      {Make<SSpringInterRecord>([](SSpringInterRecord& m) {
         // The role id and both names are unset and come first as zero and two empty strings; the
         // item 70, the time 5 and the spring 2 follow the flag in that order.
         SpringInterRecordRoleInfo r;
         r.ifUse = true;
         r.itemCfgId = 70;
         r.timestamp = 5;
         r.springCfgId = 2;
         m.listSpringInterRecordRoleInfo = {r};
       }),
       Wire().i32(1).i64(0).str("").str("").flag(true).i32(70).i32(5).i32(2).b},
      {std::make_shared<CSpringDetailOut>(), {}},
      {Make<CSpringTalk>([](CSpringTalk& m) { m.url = "f1"; }), Wire().str("f1").b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    // Checks both directions: the message has to write exactly these bytes, and the bytes read
    // back through the registry have to give the same message.
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body));
  }
}

TEST(SpringMsgTest, ThePitStatesCarryNothingOnTheWire) {
  // The states are bare constants. A state travels as a number inside the pit's record, so adding
  // a wire field to SpringStatus would be a change of the protocol.
  EXPECT_EQ(engine::field_count_v<decltype(SpringStatus::fields)>, 0u);
}

}  // namespace spring_msg_test
