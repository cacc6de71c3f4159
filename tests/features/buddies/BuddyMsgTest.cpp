// buddy.msg and buddytower.msg: the ids and names in order, the bodies of the messages that
// carry records, lists and map-shaped lists, a repeated key that is read rather than refused,
// the empty bodies and a short body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/buddies/BuddyMsg.h"
#include "features/buddies/BuddyTowerMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace buddy_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;

// One message and the exact bytes its body must have. The body holds the fields alone, without a
// type id or length in front, which is why a message with no fields is paired with an empty one.
struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

// Checks both directions for each case: the message must encode to the listed bytes, and those
// bytes, decoded by type id through the registry, must encode to the same bytes again. Comparing
// bytes means the message types need no equality operator. The expected body is written out by
// hand, so a reader and writer that share the same wrong field order still fail on the first
// comparison.
void ExpectRoundTrips(const Net::MessageRegistry& reg, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the message in any failure below, since the cases of one call share the same assertion
    // lines.
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.msg->getType(), c.body);
    // A null result must stop here because the next line dereferences it. ASSERT_TRUE leaves only
    // this helper: the later cases are skipped, but the calling test carries on after the call.
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), c.body);
  }
}

// The arguments are in the order the record travels: Buddy(7, 1, 1, 0, 0, 0) is expected as the
// ints 7, 1, 1, 0, 0, 0. All six are int, so the compiler won't notice two swapped ones.
buddy::msg::BuddyInfo Buddy(int id, int star, int level, int exp, int step, int wishexp) {
  return {id, star, level, exp, step, wishexp};
}

}  // namespace

TEST(BuddyMsgTest, BothFamiliesHoldTheirIdsInOrder) {
  // Order matters here as well as spelling, so a name belongs at the place of its id, not in
  // alphabetical order. The namespace is left off because the prefix is passed separately below.
  const std::vector<std::string> buddies = {"CParty",
                                            "SParty",
                                            "CAddBuddy",
                                            "SAddBuddy",
                                            "SBuddies",
                                            "SChangeFreeTimes",
                                            "SUpdateBuddy",
                                            "CChangeCurBuddy",
                                            "SChangeCurBuddy",
                                            "CAcupoint",
                                            "SAcupoint",
                                            "CAddAcupointTimes",
                                            "SAddAcupointTimes",
                                            "SAcupointTimesChanged",
                                            "CEnterAcupoint",
                                            "SEnterAcupoint",
                                            "CLeaveAcupoint",
                                            "SLeaveAcupoint",
                                            "CEnterTavern",
                                            "SEnterTavern",
                                            "CLeaveTavern",
                                            "SLeaveTavern",
                                            "SUpdateBuddyLevelExp",
                                            "CUpgradeBuddyStar",
                                            "SUpgradeBuddyStar",
                                            "CSetFightBuddy",
                                            "SSetFightBuddy",
                                            "SStepLevelTimesChanged",
                                            "CBuddyWish",
                                            "SBuddyWish",
                                            "SUpdateBuddyStepLevel",
                                            "CPreBuddyWish",
                                            "SPreBuddyWish"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&buddy::msg::Register),
                                              0xc00000, "buddy::msg::", buddies));
  // The second family is checked against a registry of its own and a different base id.
  const std::vector<std::string> tower = {"SBuddyTowers",
                                          "CAddBattleBuddy",
                                          "SAddBattleBuddy",
                                          "CSelectPropAdd",
                                          "SSelectPropAdd",
                                          "CCheckPropAdd",
                                          "SCheckPropAdd",
                                          "CBuddyHpReset",
                                          "SBuddyHpReset",
                                          "CPreEnterBuddyTowerBattle",
                                          "SPreEnterBuddyTowerBattle",
                                          "CRealEnterBuddyTowerBattle",
                                          "CReFreshPropAdd",
                                          "SReFreshPropAdd",
                                          "CAgainReFreshPropAdd",
                                          "SAgainReFreshPropAdd",
                                          "SBuddyTowerFloor",
                                          "SAddBuddyTower",
                                          "SUpdateBuddyTower",
                                          "SBuffids",
                                          "SHpReset"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&buddytower::msg::Register),
                                              0x4300000, "buddytower::msg::", tower));
}

TEST(BuddyMsgTest, RecordsListsAndMapsTravelInFieldOrder) {
  using namespace buddy::msg;
  const Net::MessageRegistry reg = testsupport::Registry(&buddy::msg::Register);
  ExpectRoundTrips(
      reg, {
               // Two records of one buddy and a repeated tavern key are both read: the managers
               // decide which one counts.
               {Make<SBuddies>([](SBuddies& m) {
                  // The expected ints split up as 2 for the record count, six ints for each
                  // record, 3 for curBuddyCfgId, then 2, 3, 1 for the fight list and 2, 1, 1, 1, 0
                  // for the pairs in leftTimes.
                  m.buddies = {Buddy(3, 1, 2, 3, 4, 5), Buddy(3, 2, 0, 0, 0, 0)};
                  m.curBuddyCfgId = 3;
                  m.listFightBuddyCfgId = {3, 1};
                  // Key 1 appears twice with different values. Both pairs must survive in this
                  // order; a container with unique keys would keep one, and the count of 2 in the
                  // body would no longer match.
                  m.leftTimes = {{1, 1}, {1, 0}};
                }),
                Ints({2, 3, 1, 2, 3, 4, 5, 3, 2, 0, 0, 0, 0, 3, 2, 3, 1, 2, 1, 1, 1, 0})},
               {Make<SAddBuddy>([](SAddBuddy& m) { m.buddyInfo = Buddy(7, 1, 1, 0, 0, 0); }),
                Ints({7, 1, 1, 0, 0, 0})},
               {Make<CSetFightBuddy>([](CSetFightBuddy& m) {
                  m.listFightBuddyCfgId = {2, 2};
                }),
                Ints({2, 2, 2})},
               {Make<CBuddyWish>([](CBuddyWish& m) {
                  // Three different values, so swapping any two fields changes the bytes.
                  m.buddyCfgId = 5;
                  m.freetimes = 3;
                  m.costtimes = 48;
                }),
                Ints({5, 3, 48})},
               {Make<SUpdateBuddyStepLevel>([](SUpdateBuddyStepLevel& m) {
                  m.buddyCfgId = 5;
                  // A zero is still written: the body is 5, 0, 9 and not just the two nonzero
                  // fields.
                  m.steplevel = 0;
                  m.wishexp = 9;
                }),
                Ints({5, 0, 9})},
               {Make<CAddAcupointTimes>([](CAddAcupointTimes&) {}), {}},
               {Make<SLeaveTavern>([](SLeaveTavern&) {}), {}},
           });
  // Six four-byte ints, the same layout size as the single record in SAddBuddy, even when nothing
  // has been set.
  EXPECT_EQ(Body(SUpdateBuddy{}).size(), 24u);
  // An empty reward still carries every field of its record, and reads back.
  const Bytes party = Body(SParty{});
  // More than one four-byte int, so the body can't be just an empty list's count.
  EXPECT_GT(party.size(), 4u);
  ASSERT_TRUE(Decode(reg, SParty::TYPE, party));
  // Two ints are too few for this message. Decoding must throw, not return a half-filled message;
  // the kind of exception is left open.
  EXPECT_ANY_THROW(Decode(reg, SAcupoint::TYPE, Ints({1, 2})));
}

TEST(BuddyMsgTest, TowerRecordsAndABoolByte) {
  using namespace buddytower::msg;
  const Net::MessageRegistry reg = testsupport::Registry(&buddytower::msg::Register);
  ExpectRoundTrips(reg, {
                            {Make<SBuddyTowers>([](SBuddyTowers& m) {
                               // The body reads 1 and the four ints of the record, then 1, 2 for
                               // the id list, the bare 3 of curFloor, and 2, 7, 7 for buffids. The
                               // repeated 7 is kept.
                               m.buddyTowers = {{2, 100, 0, 1}};
                               m.listTowerBuddyCfgId = {2};
                               m.curFloor = 3;
                               m.buffids = {7, 7};
                             }),
                             Ints({1, 2, 100, 0, 1, 1, 2, 3, 2, 7, 7})},
                            {Make<SBuffids>([](SBuffids& m) {
                               // Floor 1 is listed twice, and both pairs come back with 5 ahead of
                               // 6.
                               m.mfloor2buffid = {{1, 5}, {1, 6}};
                             }),
                             Ints({2, 1, 5, 1, 6})},
                            {Make<CAddBattleBuddy>([](CAddBattleBuddy& m) {
                               m.buddyCfgId = 4;
                               m.position = 3;
                             }),
                             Ints({4, 3})},
                            {Make<SHpReset>([](SHpReset& m) { m.hpreset = true; }), Bytes{1}},
                            {Make<CBuddyHpReset>([](CBuddyHpReset&) {}), {}},
                        });
  // Four ints of four bytes, as many as one record takes in SBuddyTowers above.
  EXPECT_EQ(Body(SUpdateBuddyTower{}).size(), 16u);
}

}  // namespace buddy_msg_test
