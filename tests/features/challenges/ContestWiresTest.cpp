// cannibal.msg, dream.msg and factionfight.msg: the ids in order, the bodies the managers rely
// on (empty bodies, a team with no items, a pick-up carrying a whole drop, the empty play
// state, floats as bit patterns, a team change with an empty name), and the division split.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/challenges/CannibalMsg.h"
#include "features/challenges/DreamModeMsg.h"
#include "net/DreamMsg.h"
#include "net/FactionFightMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace contest_wires_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Wire;

// A message paired with the bytes its body must have. The expected bytes are written out by hand,
// so a reordered field shows up even if writing and reading agree with each other.
struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

// The class name is added to a failure, because all cases of a family share this one loop.
void Check(const Net::MessageRegistry& reg, const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body)) << c.msg->className();
}

// Gives a default-built message as the base pointer that Case wants. It serves the messages
// expected to have no body bytes at all.
template <class M>
std::shared_ptr<Net::Message> Blank() {
  return std::make_shared<M>();
}

// The dream family is registered by two functions, and neither holds it alone. The order check
// needs one registry that has seen both.
void BothDreamParts(Net::MessageRegistry& reg) {
  dream::msg::Register(reg);
  dream::msg::RegisterDreamMode(reg);
}

}  // namespace

// Each list is compared by position as well as by name, starting from the family's base number. A
// message added to a family therefore has to be entered here at the place its id gives it, and
// swapping two names fails the test just as a missing one does.
TEST(ContestWiresTest, EachFamilyHoldsItsIdsInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&cannibal::msg::Register),
                                              0x3800000, "cannibal::msg::",
                                              {"SCannibalStatus",
                                               "SCannibal",
                                               "SCannibalTeamInfoChanged",
                                               "CCannibalFight",
                                               "SCannibalFight",
                                               "CCannibalPickUpSpot",
                                               "SCannibalPickUpSpot",
                                               "CCannibalLeavePrepare",
                                               "SCannibalLeavePrepare",
                                               "CCannibalLeaveContest",
                                               "SCannibalTeamLeaveContest",
                                               "SCannibalLeaveContest",
                                               "SCannibalSpots",
                                               "SCannibalRemoveSpot",
                                               "SCannibalPrepareOpen",
                                               "SCannibalContestOpen",
                                               "SCannibalContestClose",
                                               "CCannibalEnterPrepare",
                                               "SCannibalEnterPrepare",
                                               "SCannibalPrepareLeftTime",
                                               "SCannibalFightResult",
                                               "SCannibalResult",
                                               "SCannibalEnterBattleTeams",
                                               "SCannibalLeaveBattleTeam"}));
  // The list runs across both registration parts without a break, which is why BothDreamParts is
  // passed here while the other two families pass a single function.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(testsupport::Registry(&BothDreamParts), 0x5200000,
                                              "dream::msg::",
                                              {"SDreams",
                                               "SDreamTimes",
                                               "SDreamHpPercent",
                                               "SDreamProp",
                                               "SDreamSpeProp",
                                               "SDreamShopItem",
                                               "SDreamCoin",
                                               "SUpdateDreamPoint",
                                               "SZhouGongs",
                                               "CZhougongUpLevel",
                                               "SZhougongUpLevel",
                                               "SCards",
                                               "CCardLevel",
                                               "SCardLevel",
                                               "CStartDream",
                                               "SStartDream",
                                               "SLevelChange",
                                               "CAgainFresh",
                                               "SAgainFresh",
                                               "CSelectFresh",
                                               "SSelectFresh",
                                               "CBuyWarItem",
                                               "SBuyWarItem",
                                               "CNewFloor",
                                               "SNewFloor",
                                               "SDreamSpots",
                                               "SAddDreamSpot",
                                               "SRemoveDreamSpot",
                                               "CDreamBattelOrRandom",
                                               "CSelectPlot",
                                               "SSelectPlot",
                                               "SPropertyChange",
                                               "SDreamDie",
                                               "CDreamResurgence",
                                               "SDreamResurgence",
                                               "CLeaveDream",
                                               "SLeaveDream",
                                               "CDreamEnd",
                                               "SDreamGameover",
                                               "SDreamAchieves",
                                               "CDreamAchieveGetReward",
                                               "SDreamAchieveGetReward",
                                               "SAddDreamAchieveCanReward",
                                               "STipDrop",
                                               "CGetCanRaidingList",
                                               "SGetCanRaidingList",
                                               "CRaiding",
                                               "SRaiding"}));
  // The same check for the faction fight, whose registration is a single function.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&factionfight::msg::Register), 0x3900000, "factionfight::msg::",
      {"SFactionFightStage",      "SFactionFightStage16Info",   "SFactionFightStage8Info",
       "SFactionFightStage4Info", "SFactionFightStage1Info",    "SFactionFightTeam",
       "SFactionFightTeamChange", "CFactionFightBet",           "SFactionFightBet",
       "CFactionFightWithTeam",   "SFactionFightWithTeam",      "CFactionFightTeamHP",
       "SFactionFightTeamHP",     "SFactionFightFactionWin",    "SFactionFightEnd",
       "SFactionFightResult",     "SFactionFightPrepareReward", "SFactionFightPrepareTime",
       "SFactionFight16Remind",   "SFactionFight8Remind",       "SFactionFight4Remind",
       "SFactionFight1Remind",    "CFactionFightBetNumber",     "SFactionFightBetNumber",
       "CFactionFightExit",       "SFactionFightExit"}));
}

TEST(ContestWiresTest, CannibalBodiesKeepTheirFieldOrder) {
  using namespace cannibal::msg;
  auto team = std::make_shared<SCannibalTeamInfoChanged>();
  // The team id needs more than 32 bits, so a writer that cut it to an int32 would be caught. The
  // empty braces are the item map, which still takes up four bytes as a count of 0.
  team->cannibalTeamInfo = {0x1122334455, "Li", "li3", 3, {}, 900, true};
  // The drop is left untouched on purpose. It still writes its own count of 0, so the result
  // stands 16 bytes into the body: 8 for the team, 4 for the spot and 4 for the drop.
  auto picked = std::make_shared<SCannibalPickUpSpot>();
  picked->teamId = 7;
  picked->spotCfgId = 40;
  picked->result = SCannibalPickUpSpot::AlreadyOut;
  auto result = std::make_shared<SCannibalResult>();
  result->rank = 2;
  result->score = 35;
  // A map is written as its count and then key and value for each entry, so this one gives 1, 900,
  // 3 after the rank and the score.
  result->mapItemScore = {{900, 3}};
  // The opening and closing notices and the three requests without arguments are expected with an
  // empty body, so not even a count or a result may slip into them.
  Check(testsupport::Registry(&cannibal::msg::Register),
        {{Blank<CCannibalEnterPrepare>(), {}},
         {Blank<CCannibalLeavePrepare>(), {}},
         {Blank<CCannibalLeaveContest>(), {}},
         {Blank<SCannibalPrepareOpen>(), {}},
         {Blank<SCannibalContestOpen>(), {}},
         {Blank<SCannibalContestClose>(), {}},
         // An empty item map is the count 0 between the members and the combat.
         {team, Wire().i64(0x1122334455).str("Li").str("li3").i32(3).i32(0).i32(900).flag(true).b},
         // The whole (here empty) drop stands between the spot and the result.
         {picked, Wire().i64(7).i32(40).i32(0).i32(SCannibalPickUpSpot::AlreadyOut).b},
         {result, Ints({2, 35, 1, 900, 3})}});
}

TEST(ContestWiresTest, DreamBodiesKeepTheirFieldOrder) {
  using namespace dream::msg;
  // Messages of both registration parts are checked against this one registry.
  Net::MessageRegistry reg = testsupport::Registry(&BothDreamParts);
  // A play with every collection empty: eight int32 scalars, one bool and seven counts.
  DreamInfo empty;
  SDreams one;
  // One play is stored under key 3. The body therefore starts with the count 1 and the key 3,
  // before the play itself.
  one.dreaminfo[3] = empty;
  const Bytes body = Body(one);
  // The two fours are the map's count and the key. The play's 61 bytes are 8 x 4 for the numbers,
  // 1 for the bool and 7 x 4 for the empty collections. The size is checked first, as a wrong one
  // already tells of a missing or extra field.
  ASSERT_EQ(body.size(), 4u + 4u + 61u);
  EXPECT_EQ(body, Wire()
                      .i32(1)
                      .i32(3)
                      .i32(0)
                      .flag(false)
                      .bytes(Ints({0, 0, 0, 0, 0, 0, 0}))
                      .bytes(Ints({0, 0, 0, 0, 0, 0, 0}))
                      .b);
  // Here one map lies inside another. The expected 1, 5, 2, 1, 2, 2, 0, 1 reads as one card under
  // key 5, two entries, 1 with 2, 2 with 0, and last the suit level 1.
  auto cards = std::make_shared<SCards>();
  cards->mapCards[5].mapCardInfo = {{1, 2}, {2, 0}};
  cards->mapCards[5].cardSuitLevel = 1;
  auto card = std::make_shared<SCardLevel>();
  *card = SCardLevel();
  // NoCurrency goes over the wire as the 3 that opens the expected body, followed by the card, the
  // branch and the level.
  card->result = SCardLevel::NoCurrency;
  card->cardId = 5;
  card->cardBranchId = 2;
  card->level = 1;
  auto again = std::make_shared<SAgainFresh>();
  // The expected body begins 2, 2: the first is the result, the second the fresh type. The 0
  // behind them is a field this test leaves alone, and then comes the list as its count 2 with 11
  // and 12.
  again->result = SAgainFresh::Success;
  again->freshType = 2;
  again->freshItemList = {11, 12};
  auto master = std::make_shared<SZhougongUpLevel>();
  // The limit result is written as 3, before the id and the level.
  master->result = SZhougongUpLevel::ZhougongLevelLimit;
  master->zhougongId = 4;
  master->level = 9;
  auto masters = std::make_shared<SZhouGongs>();
  // The entry for 1 has level 0 and must still be written, so the body holds two full pairs after
  // the count.
  masters->zhougonginfo = {{1, 0}, {2, 3}};
  Check(reg, {{Blank<CGetCanRaidingList>(), {}},
              {Blank<SSelectPlot>(), {}},
              {Blank<SDreamDie>(), {}},
              {Blank<SLeaveDream>(), {}},
              {cards, Ints({1, 5, 2, 1, 2, 2, 0, 1})},
              {card, Ints({3, 5, 2, 1})},
              {again, Ints({2, 2, 0, 2, 11, 12})},
              {master, Ints({3, 4, 9})},
              {masters, Ints({2, 1, 0, 2, 3})}});
  // In this message 0 is a refusal and 2 is the success. A handler that took 0 for success, or any
  // other value for a failure, would turn the two around.
  EXPECT_EQ(SAgainFresh::Success, 2);
  EXPECT_EQ(SAgainFresh::NoTimes, 0);
}

TEST(ContestWiresTest, FactionFightBodiesKeepTheirFieldOrder) {
  using namespace factionfight::msg;
  // The result is not set, so the body starts with an int32 0 before the team id.
  auto hp = std::make_shared<SFactionFightTeamHP>();
  hp->teamId = 3;
  // 0.25 and 1.0 are exact in binary, so their bytes are fixed and the comparison needs no
  // tolerance.
  hp->himselfHP = 0.25f;
  hp->opponentHP = 1.0f;
  const Bytes hpBody = Body(*hp);
  // The last eight bytes are the two floats, and this slice is the first of them. 0.25 has the bit
  // pattern 0x3E800000, which is 00 00 80 3E with the low byte first. It pins the byte order by
  // hand, apart from the helper that builds the other expected bodies.
  EXPECT_EQ(Bytes(hpBody.end() - 8, hpBody.end() - 4), (Bytes{0x00, 0x00, 0x80, 0x3E}));
  auto teams = std::make_shared<SFactionFightTeam>();
  // The first two numbers and the closing 0 are written as 64-bit values, the 500 and the 3 as
  // 32-bit ones. The empty braces stand for the member list.
  teams->ourTeam.push_back({9, 10, "Wu", "wu2", {}, 500, 3, 0});
  auto change = std::make_shared<SFactionFightTeamChange>();
  // Both names are left empty, and an empty string is still written, so the action point keeps its
  // place behind two empty strings and is not moved up to the leader's id.
  change->teamId = 9;
  change->teamLeaderId = 11;
  change->actionPoint = 2;
  change->battleWithTeamId = 12;
  Check(testsupport::Registry(&factionfight::msg::Register),
        {{Blank<CFactionFightExit>(), {}},
         {Blank<SFactionFight16Remind>(), {}},
         {Blank<SFactionFight8Remind>(), {}},
         {Blank<SFactionFight4Remind>(), {}},
         {Blank<SFactionFight1Remind>(), {}},
         {hp, Wire().i32(0).i64(3).f32(0.25f).f32(1.0f).b},
         // An empty member list is the count 0, then the combat.
         {teams,
          Wire().i32(1).i64(9).i64(10).str("Wu").str("wu2").i32(0).i32(500).i32(3).i64(0).i32(0).b},
         {change, Wire().i64(9).i64(11).str("").str("").i32(2).i64(12).b}});
}

TEST(ContestWiresTest, ARoundListSplitsIntoDivisionsOnlyWhenWhole) {
  using factionfight::msg::MsgFactionFight;
  // The fights are numbered from 1 in list order, so the first id of a division shows where the
  // split was made.
  auto list = [](int n) {
    std::vector<MsgFactionFight> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)].faction1Id = i + 1;
    return out;
  };
  // `whole` is the number of fights the round needs and `sent` the number that arrives. `each` is
  // the expected size of either division, and `firstOfYi` is read only when that is above 0.
  struct Round {
    std::size_t whole;
    int sent;
    std::size_t each;
    int firstOfYi;
  };
  // A full round is halved: of 16, ids 1 to 8 go to jia and 9 to 16 to yi. Too few, as 2 of 4 or
  // 15 of 16, leaves both divisions empty. Too many, as 10 of 8, still gives four each with yi
  // starting at 5, so the last two fights are in neither.
  for (const Round& r : {Round{16, 16, 8, 9}, Round{8, 8, 4, 5}, Round{4, 4, 2, 3},
                         Round{4, 2, 0, 0}, Round{16, 15, 0, 0}, Round{8, 10, 4, 5}}) {
    SCOPED_TRACE(std::to_string(r.whole) + " of " + std::to_string(r.sent));
    const auto d = factionfight::msg::SplitDivisions(list(r.sent), r.whole);
    EXPECT_EQ(d.jia.size(), r.each);
    EXPECT_EQ(d.yi.size(), r.each);
    // The guard is needed because front() on an empty vector is undefined, and the short rounds
    // give empty divisions.
    if (r.each > 0) {
      EXPECT_EQ(d.jia.front().faction1Id, 1);
      EXPECT_EQ(d.yi.front().faction1Id, r.firstOfYi);
    }
  }
}

}  // namespace contest_wires_test
