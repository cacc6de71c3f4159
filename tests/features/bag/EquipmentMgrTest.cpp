// The equipment manager: the handler lists it sets and joins, the slots (star and gems stay
// with the slot), the better-equipment rule, the wear, sell, sell-all, upgrade and embed checks
// with their log lines, the 64-bit copper total of a sale, the in-place order of a full slot's
// gems after a check, the reminders, the school transfer that renames each piece once, the
// bag's answers and the combat records through the hub, and the role's clear.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "config/TaskEnums.h"
#include "features/bag/BagModule.h"
#include "features/bag/BagTestEnv.h"
#include "features/bag/EquipmentMgr.h"
#include "hub/EquipmentEvent.h"
#include "hub/IBag.h"
#include "hub/PropSources.h"

namespace equipment_mgr_test {

namespace {

using bag::EquipmentMgr;
using namespace equipment::msg;

// Both gem place counts default to 0, so of the pieces loaded below only the belt 530 can take
// gems. School 6 stands for any school; the school matters to the better-equipment list.
cfg::EquipmentCfg Equip(int id, int type, int school, int level, int normal = 0, int advanced = 0) {
  cfg::EquipmentCfg r;
  r.id = id;
  r.type = type;
  r.belong2MenPai = school;
  r.level = level;
  r.embedNum = normal;
  r.advancedEmbedNum = advanced;
  return r;
}

// The kind selects the slot's list: 0 is normal, 1 advanced. needNum is the count that raises a
// gem of this level, with -1 at the top level, and slotType must equal the type of the equipment
// that takes the gem.
cfg::GemCfg Gem(int id, int kind, int level, int needNum, int slotType) {
  cfg::GemCfg r;
  r.id = id;
  r.type = kind;
  r.level = level;
  r.upgradeNeedNum = needNum;
  r.embedEquipmentType = slotType;
  return r;
}

// The star in a row is the one reached, not the one left: a slot at star 0 that upgrades with
// stone 300 looks for the row (300, 1).
cfg::EquipmentUpgradeCfg Upgrade(int id, int stone, int star, int num, int price) {
  cfg::EquipmentUpgradeCfg r;
  r.id = id;
  r.itemCfgId = stone;
  r.star = star;
  r.itemNum = num;
  r.price = price;
  return r;
}

// Tests feed the manager with server messages and then look at its answers, its log lines, the
// requests it sent and the reminders. Nothing here writes to the manager's state directly, so the
// handlers are exercised along with the rules.
class EquipmentMgrTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    // 500/501/502: weapons of school 1, school 2 and any school; 510: a helmet of school 2;
    // 520: armour of level 40; 530: a belt with two normal and one advanced gem place.
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{
        Equip(500, 1, 1, 10), Equip(501, 1, 2, 10), Equip(502, 1, 6, 10), Equip(510, 2, 2, 10),
        Equip(520, 3, 1, 40), Equip(530, 4, 6, 1, 2, 1)}));
    // Normal belt gems: 901 level 1 (3 raise it), 902 level 2 (3), 903 level 3 (top); 904 is a
    // level-1 advanced gem; 905 a level-1 weapon gem (the weapon has no place).
    cfg::GemCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::GemCfg>{Gem(901, 0, 1, 3, 4), Gem(902, 0, 2, 3, 4), Gem(903, 0, 3, -1, 4),
                                 Gem(904, 1, 1, 2, 4), Gem(905, 0, 1, 3, 1)}));
    // Rows 1 and 3 share the pair stone 300, star 1, and the later one wins: the step costs 1
    // stone and 50 copper, not 2 and 100. Stone 301 has a row for star 5 alone, so it is a known
    // stone that cannot raise a slot from star 0.
    cfg::EquipmentUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentUpgradeCfg>{
        Upgrade(1, 300, 1, 2, 100), Upgrade(2, 300, 2, 3, 2000000000), Upgrade(3, 300, 1, 1, 50),
        Upgrade(4, 301, 5, 1, 1)}));
    // Two rows with the same type and star but different ids; a lookup by that pair must give 8,
    // the id of the later row.
    cfg::EquipmentQualityCfg q1, q2;
    q1.id = 7;
    q1.equipmentType = 1;
    q1.star = 0;
    q2 = q1;
    q2.id = 8;
    cfg::EquipmentQualityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::EquipmentQualityCfg>{q1, q2}));
    calls.clear();
    // The four listeners write into one list, so a test can compare the order across events as
    // well as their arguments. Events for sales, embedding and the automatic change are not
    // recorded here; tests that need them add their own listeners.
    EquipmentEvent::OnEquipChangedEvent.Add([this] { calls.push_back("changed"); });
    EquipmentEvent::OnWearEquipmentEvent.Add([this] { calls.push_back("wear"); });
    EquipmentEvent::OnUpgradeEquipment.Add(
        [this](int d) { calls.push_back("upgrade " + std::to_string(d)); });
    EquipmentEvent::OnGemChanged.Add([this](int id, int n) {
      calls.push_back("gem " + std::to_string(id) + " " + std::to_string(n));
    });
  }

  static EquipmentMgr& Mgr() { return EquipmentMgr::Instance(); }
  // Instances and worn slots.
  static void Equipments(std::vector<EquipmentInfo> infos,
                         std::vector<EquipedEquipmentInfo> slots = {}) {
    // A slot record is instance, star, normal gems, advanced gems. It carries no slot type: that
    // follows from the piece, so the piece must be among the infos of the same message for the
    // slot to exist.
    SEquipments m;
    m.setEquipmentInfos = std::move(infos);
    m.setEquipedEquipmentInfos = std::move(slots);
    Deliver(m);
  }
  static void Gems(std::map<std::int32_t, std::int32_t> gems) {
    SGems m;
    m.gems = std::move(gems);
    Deliver(m);
  }
  static void GemChanged(int id, int num) {
    // num is the new total held, not a difference: after a count of 1, a message with 2 leaves 2
    // gems, not 3.
    SGemChanged m;
    m.gemId = id;
    m.num = num;
    Deliver(m);
  }
  static void Bag(std::map<std::int32_t, std::int32_t> items) {
    // Upgrade stones are counted among these items, while gems arrive through SGems and
    // SGemChanged. A test that sets one store says nothing about the other.
    item::msg::SItems m;
    m.items = std::move(items);
    Deliver(m);
  }
  // Runs a request on a clean slate: true when it was sent as M.
  template <class M>
  bool SentBy(const std::function<bool()>& request) {
    // Without this, a message left from an earlier request could pass for the answer of this one.
    // The comparison below also checks in every use that the returned bool agrees with what was
    // really sent, so a caller needs to assert just one of them.
    ForgetSent();
    const bool result = request();
    const bool sent = Sent<M>() != nullptr;
    EXPECT_EQ(result, sent);
    return sent;
  }

  std::vector<std::string> calls;
};

TEST_F(EquipmentMgrTest, InitSetsTenListsAndJoinsTwo) {
  // Other listeners joined before (as a test or a tool may): the set lists drop them, the two
  // joined lists keep them.
  int others = 0;
  // The generic parameter lets one lambda listen to messages of different types. The counter is a
  // local that hides the fixture's member of the same name.
  auto count = [&others](auto&) { ++others; };
  SEquipments::handler.Add(count);
  SWearEquipment::handler.Add(count);
  SAutoChangeEquipment::handler.Add(count);
  // The handles of these two are kept because their listeners survive Init. The lambda holds a
  // reference to a local variable, so they must be removed before the test returns.
  const auto gems = SGems::handler.Add(count);
  const auto gemChanged = SGemChanged::handler.Add(count);
  Mgr().Init();
  for (std::size_t n :
       {SEquipments::handler.Count(), SAddEquipment::handler.Count(),
        SWearEquipment::handler.Count(), SSellEquipment::handler.Count(),
        SSellAllEquipmentInBag::handler.Count(), SUpgradeEquipment::handler.Count(),
        SEmbedGem::handler.Count(), SEnterUpgradeEquipment::handler.Count(),
        SLeaveUpgradeEquipment::handler.Count(), SAutoChangeEquipment::handler.Count()})
    EXPECT_EQ(n, 1u) << "set: the earlier listener is gone";
  // Two listeners are the one added above and the manager's own. The two deliveries that follow
  // reach both: the counter goes to 2 and the manager holds the new gem count.
  EXPECT_EQ(SGems::handler.Count(), 2u);
  EXPECT_EQ(SGemChanged::handler.Count(), 2u);
  Gems({{901, 1}});
  GemChanged(901, 2);
  EXPECT_EQ(others, 2);
  EXPECT_EQ(Mgr().GetGemNum(901), 2);
  SGems::handler.Remove(gems);
  SGemChanged::handler.Remove(gemChanged);
}

TEST_F(EquipmentMgrTest, AWornPieceTakesTheSlotAndTheSlotKeepsItsStarAndGems) {
  // Piece 1 is listed twice, with quality 10 and then 11, to show which record stays. Its slot is
  // worn at star 4 with gems of both kinds, so that anything lost in the change below would show.
  Equipments({{1, 530, 10}, {2, 530, 20}, {3, 500, 5}, {1, 530, 11}}, {{1, 4, {901, 902}, {904}}});
  EXPECT_EQ(Mgr().GetEquipmentInfo(1)->quality, 11) << "the later of two records";
  // The reply names just an instance. The manager finds the slot through the piece's config (530
  // is type 4) and swaps the instance alone, which is why star 4 and the three gems pass from
  // piece 1 to piece 2.
  SWearEquipment w;
  w.instanceId = 2;
  Deliver(w);
  const EquipedEquipmentInfo* belt = Mgr().GetEquipedEquipmentInfo(4);
  ASSERT_NE(belt, nullptr);
  EXPECT_EQ(belt->instanceId, 2);
  EXPECT_EQ(belt->star, 4);
  EXPECT_EQ(belt->listNormalGemCfgId, (std::vector<std::int32_t>{901, 902}));
  EXPECT_EQ(belt->listAdvancedGemCfgId, std::vector<std::int32_t>{904});
  // Nothing was worn in slot 1 before, so there is no star or gem to inherit: the new slot begins
  // at star 0 with empty lists.
  w.instanceId = 3;
  Deliver(w);
  const EquipedEquipmentInfo* weapon = Mgr().GetEquipedEquipmentInfo(1);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->star, 0);
  EXPECT_TRUE(weapon->listNormalGemCfgId.empty());
  // Two replies give two pairs, with "changed" ahead of "wear". The full refresh at the start
  // raised none of the recorded events.
  EXPECT_EQ(calls, (std::vector<std::string>{"changed", "wear", "changed", "wear"}));
  // The bag is whatever is held but not worn: of pieces 1, 2 and 3, the last two are now in slots,
  // so the replaced belt is back in the bag.
  EXPECT_EQ(Mgr().GetEquipmentInsIdListInBag(), std::vector<int>{1});
  EXPECT_EQ(Mgr().EquipedEquipmentNum(), 2);
  // A reply for a piece the client does not hold changes nothing but still lets the panel on.
  calls.clear();
  w.instanceId = 99;
  Deliver(w);
  EXPECT_EQ(calls, (std::vector<std::string>{"changed", "wear"}));
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(1)->instanceId, 3);
}

TEST_F(EquipmentMgrTest, BetterEquipmentIsAnyPieceForAnEmptySlotOrABetterOneOfTheSchool) {
  // Worn: weapon 1 (quality 50). Bag: weapons of the role's school (2, better), another
  // school (3, better), any school (4, better; 5, equal), a helmet of another school (6, no
  // helmet worn) and armour above the role's level (7).
  Equipments({{1, 500, 50},
              {2, 500, 60},
              {3, 501, 90},
              {4, 502, 51},
              {5, 502, 50},
              {6, 510, 1},
              {7, 520, 99}},
             {{1, 0, {}, {}}});
  // Piece 3 has the highest quality of the weapons but fails on the school, and piece 5 fails
  // because equal is not better. Piece 6 passes in spite of its school because the helmet slot is
  // empty. Piece 7 also has an empty slot, yet the level still rules it out.
  EXPECT_EQ(Mgr().GetBetterEquipmentInsIdListInBag(), (std::vector<int>{2, 4, 6}));
  EXPECT_TRUE(hints->HasSpecificHintRaw(HT::BetterEquip));
  // The list is worked out from the role's level at the time of the call, so raising the level to
  // 40 lets piece 7 in without any new equipment message.
  others->level = 40;
  EXPECT_EQ(Mgr().GetBetterEquipmentInsIdListInBag(), (std::vector<int>{2, 4, 6, 7}));
}

TEST_F(EquipmentMgrTest, WearingChecksHoldingLevelAndQualityButNotTheSchool) {
  // Pieces 2 and 3 are both of another school and differ by one point of quality: 50 equals the
  // worn weapon and is refused, 51 is sent. The better-equipment list would leave out both, so the
  // two rules must not be merged.
  Equipments({{1, 500, 50}, {2, 501, 50}, {3, 501, 51}, {4, 520, 99}}, {{1, 0, {}, {}}});
  // The reminder is lit first so that the test can tell the cases apart: the three refusals must
  // leave its switch on, and the accepted request must turn it off.
  hints->ActivateHint(HT::BetterEquip);
  // Reading the log also empties it, so this call throws away lines from the setup and the next
  // reading holds just those of the requests between.
  Errors();
  EXPECT_FALSE(SentBy<CWearEquipment>([] { return Mgr().WearEquipment(9); }));
  EXPECT_FALSE(SentBy<CWearEquipment>([] { return Mgr().WearEquipment(4); }));
  EXPECT_FALSE(SentBy<CWearEquipment>([] { return Mgr().WearEquipment(2); }));
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "[EquipmentMgr.WearEquipment]do not have this equipment, instanceId=9",
                "[EquipmentMgr.WearEquipment]equipment level > role level",
                "[EquipmentMgr.WearEquipment]the equipment is not better, instanceId=2"}));
  EXPECT_TRUE(hints->getHintSwitch(HT::BetterEquip));
  EXPECT_TRUE(SentBy<CWearEquipment>([] { return Mgr().WearEquipment(3); }));
  EXPECT_EQ(Sent<CWearEquipment>()->instanceId, 3);
  EXPECT_FALSE(hints->getHintSwitch(HT::BetterEquip)) << "switched off before the request";
}

TEST_F(EquipmentMgrTest, APieceMaySellWhenOneOfItsTypeIsWornThatIsNotWorse) {
  // Weapon 1 with quality 50 is the measure: piece 2 ties with it and may go, piece 3 beats it by
  // one and must stay, and helmet 4 has nothing worn to be measured against.
  Equipments({{1, 500, 50}, {2, 500, 50}, {3, 500, 51}, {4, 510, 1}}, {{1, 0, {}, {}}});
  Errors();
  EXPECT_FALSE(SentBy<CSellEquipment>([] { return Mgr().SellEquipment(4); }));
  EXPECT_TRUE(Errors().empty()) << "no helmet worn: refused without a word";
  EXPECT_TRUE(SentBy<CSellEquipment>([] { return Mgr().SellEquipment(2); })) << "equal quality";
  EXPECT_FALSE(SentBy<CSellEquipment>([] { return Mgr().SellEquipment(3); }));
  EXPECT_EQ(Errors(), std::vector<std::string>{"[EquipmentMgr.SellEquipment]the equipment is "
                                               "better than the equiped one, instanceId=3"});
  EXPECT_FALSE(SentBy<CSellEquipment>([] { return Mgr().SellEquipment(8); }));
  // Piece 2 was accepted a moment ago and is still held, so this refusal can come from the closed
  // function alone.
  others->closed = {cfg::Function::FirstEquip};
  EXPECT_FALSE(SentBy<CSellEquipment>([] { return Mgr().SellEquipment(2); }));
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "[EquipmentMgr.SellEquipment]do not have this equipment, instanceId=8",
                          "[EquipmentMgr.SellEquipment] function is not open yet"}));
  // The sale's reply removes the piece and passes on what it gave.
  int copper = 0;
  EquipmentEvent::OnSellEquipEvent.Add(
      [&copper](const drop::msg::DropInfo& d) { copper = d.copper; });
  SSellEquipment sold;
  sold.instanceId = 2;
  sold.dropInfo.copper = 35;
  Deliver(sold);
  EXPECT_EQ(copper, 35);
  EXPECT_EQ(Mgr().GetEquipmentInfo(2), nullptr);
}

TEST_F(EquipmentMgrTest, SellingAllNeedsASellablePieceAndSumsCopperIn64Bits) {
  // The bag is not empty here: it holds piece 3, which is better than the worn weapon. The log
  // line "no equipment in bag" therefore means that no piece may be sold.
  Equipments({{1, 500, 50}, {3, 500, 51}}, {{1, 0, {}, {}}});
  Errors();
  EXPECT_FALSE(SentBy<CSellAllEquipmentInBag>([] { return Mgr().SellAllEquipmentInBag(); }));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[EquipmentMgr.SellAllEquipmentInBag]no equipment in bag"});
  SAddEquipment add;
  add.equipmentInfo = {2, 500, 10};
  Deliver(add);
  EXPECT_TRUE(Mgr().GetCanSellEquipmentInBag());
  EXPECT_TRUE(SentBy<CSellAllEquipmentInBag>([] { return Mgr().SellAllEquipmentInBag(); }));

  // Starting at -1 tells an event that never came from one that reported a total of 0.
  std::int64_t total = -1;
  std::size_t withThings = 0;
  EquipmentEvent::OnSellRquipmentCopper.Add(
      [&](std::int64_t n, const std::vector<drop::msg::DropInfo>& drops) {
        total = n;
        withThings = drops.size();
      });
  SSellAllEquipmentInBag all;
  // The reply is followed as it stands: piece 3 goes too, though the client's own rule would not
  // have offered it for sale.
  all.soldIds = {2, 3};
  all.dropInfoList.resize(4);
  // Twice INT_MAX is 4294967294, which does not fit a signed 32-bit sum. The entry of -5 must not
  // lower it to 4294967289. Of the four drops, the last alone holds things, so one drop is passed
  // on beside the total.
  all.dropInfoList[0].copper = INT_MAX;
  all.dropInfoList[1].copper = INT_MAX;
  all.dropInfoList[2].copper = -5;  // skipped
  all.dropInfoList[3].setDropDetailInfo.push_back({4, 70, 1, 1});
  Deliver(all);
  EXPECT_EQ(total, 2LL * INT_MAX);
  EXPECT_EQ(withThings, 1u);
  EXPECT_EQ(Mgr().GetEquipmentInsIdListInBag(), std::vector<int>{});
}

TEST_F(EquipmentMgrTest, UpgradingChecksInOrderAndComparesCopperIn64Bits) {
  Equipments({{1, 500, 50}}, {{1, 0, {}, {}}});
  Bag({{300, 2}});
  // Each case names a slot type, a stone, an optional change to the role's surroundings and the
  // expected log line; an empty line means that the request must go out.
  struct Case {
    const char* what;
    int type;
    int stone;
    std::function<void(bagtest::Others&)> setup;
    std::string error;
  };
  const Case cases[] = {
      {"closed", 1, 300, [](auto& o) { o.closed = {cfg::Function::EquipUpgrade}; },
       "[EquipmentMgr.UpgradeEquipment] function is not open yet"},
      {"no slot", 2, 300, nullptr, "[EquipmentMgr.UpgradeEquipment]no equipment at, type=2"},
      {"in a team", 1, 300, [](auto& o) { o.teamState = hub::ITeam::TeamMember; },
       "[EquipmentMgr.UpgradeEquipment] can not upgrade when in team"},
      {"no row for star 1", 1, 301, nullptr,
       "[EquipmentMgr.UpgradeEquipment]no upgrade for the next star, itemCfgId=301 , when "
       "star=0"},
      {"the later row of a pair counts: 1 stone, 50 copper, too little copper", 1, 300,
       [](auto& o) { o.copper = 49; },
       "[EquipmentMgr.UpgradeEquipment]do not have enough copper to upgrade, itemCfgId=300 , "
       "when star=0"},
      {"sent", 1, 300, [](auto& o) { o.copper = 50; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *others = bagtest::Others{};
    // The surroundings were just put back to their defaults, so a closed function or a team from
    // one case does not reach the next. A case without a setup holds an empty function, and
    // calling that would throw.
    if (c.setup) c.setup(*others);
    Errors();
    EXPECT_EQ(SentBy<CUpgradeEquipment>([&c] { return Mgr().UpgradeEquipment(c.type, c.stone); }),
              c.error.empty());
    EXPECT_EQ(Errors(),
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
  // Star 1 to 2 takes 3 stones and 2,000,000,000 copper: a role with more than 2^31 copper
  // may pay it.
  SUpgradeEquipment up;
  // The message carries the star reached, while the event carries the change: from 0 to 1 is
  // reported as 1, and the later fall from 1 to 0 as -1.
  up.equipmentType = 1;
  up.star = 1;
  Deliver(up);
  // 3,000,000,000 is above the 32-bit limit of 2,147,483,647; cut to 32 bits it would turn
  // negative and fail against the price. The first try still fails, but on stones: 2 are held and
  // 3 are needed.
  others->copper = 3000000000LL;
  EXPECT_FALSE(SentBy<CUpgradeEquipment>([] { return Mgr().UpgradeEquipment(1, 300); }));
  EXPECT_EQ(Errors(), std::vector<std::string>{"[EquipmentMgr.UpgradeEquipment]do not have "
                                               "enough item to upgrade, itemCfgId=300 , when "
                                               "star=1"});
  Bag({{300, 3}});
  EXPECT_TRUE(SentBy<CUpgradeEquipment>([] { return Mgr().UpgradeEquipment(1, 300); }));
  // The server may lower the star.
  up.star = 0;
  Deliver(up);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(1)->star, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"upgrade 1", "upgrade -1"}));
}

TEST_F(EquipmentMgrTest, TheTableIndexesAnswerRowIdsZeroOrMinusOne) {
  // The two ways to miss differ: -1 means the stone is known but has no row for that star, 0 that
  // the stone is in no row. The quality lookup answers 0 for both a missing star and a missing
  // type. Row ids are positive here, so a caller can test for a value above 0.
  EXPECT_EQ(Mgr().GetUpgradeCfgId(300, 1), 3) << "a later row of the same pair replaces";
  EXPECT_EQ(Mgr().GetUpgradeCfgId(300, 2), 2);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(300, 3), -1);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(999, 1), 0);
  EXPECT_EQ(Mgr().GetQualityCfgId(1, 0), 8);
  EXPECT_EQ(Mgr().GetQualityCfgId(1, 1), 0);
  EXPECT_EQ(Mgr().GetQualityCfgId(5, 0), 0);
}

TEST_F(EquipmentMgrTest, EnteringAndLeavingTheUpgradeStateAreCheckedAndAnswered) {
  others->teamState = hub::ITeam::TeamLeader;
  Errors();
  EXPECT_FALSE(SentBy<CEnterUpgradeEquipment>([] { return Mgr().enterUpgrade(); }));
  EXPECT_TRUE(SentBy<CLeaveUpgradeEquipment>([] { return Mgr().leaveUpgrade(); }))
      << "leaving does not look at the team";
  others->teamState = hub::ITeam::NoTeam;
  EXPECT_TRUE(SentBy<CEnterUpgradeEquipment>([] { return Mgr().enterUpgrade(); }));
  // With the team gone, the closed function is the one reason left for a refusal, and unlike the
  // team it stops leaving as well as entering.
  others->closed = {cfg::Function::EquipUpgrade};
  EXPECT_FALSE(SentBy<CEnterUpgradeEquipment>([] { return Mgr().enterUpgrade(); }));
  EXPECT_FALSE(SentBy<CLeaveUpgradeEquipment>([] { return Mgr().leaveUpgrade(); }));
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "[EquipmentMgr.enterUpgrade] can not enter when in team",
                          "[EquipmentMgr.enterUpgrade] function EquipUpgrade is not open yet",
                          "[EquipmentMgr.leaveUpgrade] function EquipUpgrade is not open yet"}));
  int entered = -1, left = 0;
  EquipmentEvent::OnEnterUpgradeEquipment.Add([&entered](int r) { entered = r; });
  EquipmentEvent::OnLeaveUpgradeEquipment.Add([&left] { ++left; });
  // The result is handed to listeners as a number and is not turned into a success flag: InTeam
  // arrives as 1. A listener has to look at it before it treats the role as entered.
  SEnterUpgradeEquipment e;
  e.result = SEnterUpgradeEquipment::InTeam;
  Deliver(e);
  Deliver(SLeaveUpgradeEquipment{});
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(EquipmentMgrTest, CanEmbedFindsAFreePlaceOrALowestGemThatCanRise) {
  // The belt's two normal places are full and listed from high to low, so that the sort done by
  // the check can be seen. Both advanced and weapon gems are in play too, for the cases further
  // down.
  Equipments({{1, 530, 1}, {2, 500, 1}}, {{1, 0, {903, 902}, {}}, {2, 0, {}, {}}});
  Gems({{901, 2}, {902, 5}, {904, 0}, {905, 9}});
  Errors();
  // The second argument decides whether a refusal is logged: the same gem is refused in silence
  // here and with a line below. Callers that merely probe pass false.
  EXPECT_FALSE(Mgr().CanEmbed(902, false)) << "a level-2 gem";
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(Mgr().CanEmbed(902, true));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[EquipmentMgr.CanEmbed]only level 1 gem can embed"});
  // Full normal places (903 top, 902 needs 3): 2 held is too few, 3 will do.
  EXPECT_FALSE(Mgr().CanEmbed(901, false));
  // A question changes stored data: {903, 902} becomes {902, 903}. An index into the list taken
  // before the check may point to another gem afterwards.
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->listNormalGemCfgId,
            (std::vector<std::int32_t>{902, 903}))
      << "sorted in place by level";
  // The count compared is that of the gem to embed, 901, against the need of the lowest embedded
  // gem, 902. Five 902 are held all along, and they did not help while there were just two 901.
  GemChanged(901, 3);
  EXPECT_TRUE(Mgr().CanEmbed(901, false));
  EXPECT_FALSE(Mgr().CanEmbed(904, false)) << "none held";
  GemChanged(904, 1);
  EXPECT_TRUE(Mgr().CanEmbed(904, false)) << "a free advanced place";
  EXPECT_FALSE(Mgr().CanEmbed(905, true)) << "the weapon has no gem place";
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "[EquipmentMgr.CanEmbed]the equipment has no place for this gem, "
                          "gemCfgId=905"});
  EXPECT_EQ(Mgr().GetGemCfgIdListInBag(), (std::vector<int>{901, 902, 904, 905}));
  // The gem menu's offer on a full slot sorts the stored list as the check does.
  Equipments({{1, 530, 1}, {2, 500, 1}}, {{1, 0, {903, 902}, {}}, {2, 0, {}, {}}});
  bag::GemEmbedState state;
  // The refresh above put the list back to {903, 902}, so the order found next is the work of this
  // call and not of the earlier check.
  Mgr().GetCanEmbedTip(901, false, state);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->listNormalGemCfgId,
            (std::vector<std::int32_t>{902, 903}));
}

TEST_F(EquipmentMgrTest, EmbeddingSendsOnlyWhatCanGoAndTheReplyFillsTheSlotsList) {
  Equipments({{1, 530, 1}}, {{1, 0, {901}, {}}});
  Gems({{901, 1}, {902, 1}});
  EXPECT_TRUE(hints->HasSpecificHintRaw(HT::EmbedGem)) << "901 has a free place";
  Errors();
  EXPECT_FALSE(SentBy<CEmbedGem>([] { return Mgr().EmbedGem(902); }));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[EquipmentMgr.CanEmbed]only level 1 gem can embed"});
  // One of the belt's two normal places is free, so a single 901 is enough; the need of 3 counts
  // only once the places are full.
  EXPECT_TRUE(SentBy<CEmbedGem>([] { return Mgr().EmbedGem(901); }));
  EXPECT_FALSE(hints->getHintSwitch(HT::EmbedGem)) << "switched off before the request";
  others->closed = {cfg::Function::Gem};
  EXPECT_FALSE(SentBy<CEmbedGem>([] { return Mgr().EmbedGem(901); }));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[EquipmentMgr.EmbedGem] function Gem is not open yet"});

  std::vector<int> embedded;
  EquipmentEvent::OnEmbedGem.Add([&embedded](int id) { embedded.push_back(id); });
  GemChanged(901, 0);
  ASSERT_EQ(Mgr().Gems().count(901), 1u) << "a count of 0 keeps the gem among the counts";
  EXPECT_EQ(Mgr().Gems().at(901), 0);
  SEmbedGem e;
  e.gemCfgId = 901;
  e.isEmbededInEmptySlot = true;
  // This is the complete list after the change, not an addition: it replaces {901}, giving two
  // gems and not three. The gem's own config tells the slot and which of the two lists to replace.
  e.listGemCfgId = {901, 901};
  Deliver(e);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->listNormalGemCfgId,
            (std::vector<std::int32_t>{901, 901}));
  EXPECT_TRUE(Mgr().IsEmbededInEmptySlot());
  EXPECT_EQ(embedded, std::vector<int>{901});
  EXPECT_FALSE(hints->HasSpecificHintRaw(HT::EmbedGem)) << "nothing left to embed: frozen";
  // The switch and the lit state are separate. The request turned the switch off, the reply turns
  // it on again, and the reminder still stays dark because no gem is left that could be embedded.
  EXPECT_TRUE(hints->getHintSwitch(HT::EmbedGem));
  e.gemCfgId = 904;  // advanced
  e.isEmbededInEmptySlot = false;
  e.listGemCfgId = {904};
  Deliver(e);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->listAdvancedGemCfgId, std::vector<std::int32_t>{904});
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->listNormalGemCfgId,
            (std::vector<std::int32_t>{901, 901}))
      << "the other kind's list is untouched";
  EXPECT_FALSE(Mgr().IsEmbededInEmptySlot());
}

TEST_F(EquipmentMgrTest, AGemChangeIsRaisedAndKeepsTheEmbedReminder) {
  Equipments({{1, 530, 1}}, {{1, 0, {901, 901}, {}}});  // full: 901 needs 3 to rise
  struct Case {
    const char* what;
    bool litBefore;
    int num;
    bool litAfter;
  };
  // The cases below depend on their order, since each is judged against the count left by the one
  // before: 1, then 2, 3, 3 and 2. This first message sets the starting point.
  GemChanged(901, 1);
  for (const Case& c : {Case{"rose, still too few: none can, frozen", true, 2, false},
                        Case{"rose, can embed", false, 3, true},
                        Case{"unchanged, still can: left alone", false, 3, false},
                        Case{"fell, none can: frozen", true, 2, false}}) {
    SCOPED_TRACE(c.what);
    // The reminder is put by hand into the state opposite to the expected one where a change is
    // due. In the third case it is dark and stays dark though 3 gems can embed: an unchanged count
    // does not light it.
    c.litBefore ? hints->ActivateHint(HT::EmbedGem) : hints->FreezeHint(HT::EmbedGem);
    GemChanged(901, c.num);
    EXPECT_EQ(hints->HasSpecificHintRaw(HT::EmbedGem), c.litAfter);
  }
  EXPECT_EQ(calls.front(), "gem 901 1");
  EXPECT_EQ(Mgr().GetGemNum(901), 2);
  EXPECT_EQ(Mgr().GetGemNum(777), 0);
}

TEST_F(EquipmentMgrTest, TheAutomaticChangeWearsTheServersChoiceSortedByType) {
  Errors();
  Equipments({{1, 530, 1}}, {{1, 2, {901}, {}}});
  EXPECT_FALSE(SentBy<CAutoChangeEquipment>([] { return Mgr().AntoChangeBetterEquipment(); }));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[EquipmentMgr.ChangeEquipment]no better equipment"});
  // Each bag piece now qualifies: belt 2 is better than the worn one, and helmet 3 and weapon 4
  // have empty slots. The request leaves the choice to the server.
  Equipments({{1, 530, 1}, {2, 530, 5}, {3, 510, 1}, {4, 500, 1}}, {{1, 2, {901}, {}}});
  EXPECT_TRUE(SentBy<CAutoChangeEquipment>([] { return Mgr().AntoChangeBetterEquipment(); }));
  std::vector<int> worn;
  EquipmentEvent::OnAutoChangeEquipment.Add([&worn](const std::vector<int>& ids) { worn = ids; });
  hints->ActivateHint(HT::BetterEquip);
  SAutoChangeEquipment m;
  // The ids run 2, 3, 4 but their slot types are 4, 2 and 1, so sorting by type gives the reverse
  // order, 4, 3, 2. The belt slot keeps star 2 from piece 1; the new weapon slot starts at 0.
  m.setInstanceId = {2, 3, 4, 99};
  Deliver(m);
  EXPECT_EQ(worn, (std::vector<int>{4, 3, 2})) << "weapon, helmet, belt; 99 is not held";
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->star, 2);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(4)->instanceId, 2);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(1)->star, 0);
  // A listener that waits for "changed" or "wear" hears nothing of an automatic change; it must
  // listen to OnAutoChangeEquipment as well.
  EXPECT_TRUE(calls.empty()) << "no wear events";
  EXPECT_FALSE(hints->HasSpecificHintRaw(HT::BetterEquip));
}

TEST_F(EquipmentMgrTest, ASchoolTransferRenamesEachPieceOnceWhateverChainTheRowsMake) {
  bag::Install();
  Equipments({{1, 500, 1}, {2, 501, 1}, {3, 502, 1}}, {{1, 0, {}, {}}});
  // The rows form a chain, 500 to 501 to 502. Applied one after another to the current ids, they
  // would carry piece 1 through to 502; between Begin and End a piece goes by the id it had at the
  // start. Piece 3 has no row and keeps 502.
  hub::Bag().BeginTranMenpai();
  hub::Bag().TranMenpai(500, 501);  // A -> B
  hub::Bag().TranMenpai(501, 502);  // B -> C
  hub::Bag().EndTranMenpai();
  EXPECT_EQ(Mgr().GetEquipmentInfo(1)->equipmentCfgId, 501) << "A became B, never C";
  EXPECT_EQ(Mgr().GetEquipmentInfo(2)->equipmentCfgId, 502);
  EXPECT_EQ(Mgr().GetEquipmentInfo(3)->equipmentCfgId, 502);
  EXPECT_EQ(Mgr().GetEquipedEquipmentInfo(1)->instanceId, 1) << "the slots stay";
  // Outside the bracket nothing is grouped: a stray row renames nothing.
  hub::Bag().TranMenpai(501, 500);
  EXPECT_EQ(Mgr().GetEquipmentInfo(1)->equipmentCfgId, 501);
}

TEST_F(EquipmentMgrTest, TheBagAnswersTheHubAndGivesTheWornPiecesGems) {
  bag::Install();
  // Weapon 3 has quality 9 against the worn 1, which makes the hub's answer about better equipment
  // true until the role's state is cleared.
  Equipments({{1, 530, 1}, {2, 500, 1}, {3, 500, 9}}, {{1, 3, {901, 902}, {904}}, {2, 0, {}, {}}});
  EXPECT_EQ(hub::Bag().EquipedEquipmentNum(), 2);
  EXPECT_TRUE(hub::Bag().HasBetterEquipmentInBag());
  auto belt = hub::CombatSources::WornEquip(4);
  ASSERT_TRUE(belt);
  EXPECT_EQ(belt->normalGemCfgIds, (std::vector<int>{901, 902}));
  EXPECT_EQ(belt->advancedGemCfgIds, std::vector<int>{904});
  EXPECT_FALSE(hub::CombatSources::WornEquip(2)) << "no helmet worn";
  bag::ClearRoleState();
  EXPECT_EQ(hub::Bag().EquipedEquipmentNum(), 0);
  EXPECT_FALSE(hub::Bag().HasBetterEquipmentInBag());
  EXPECT_FALSE(hub::CombatSources::WornEquip(4));
  EXPECT_TRUE(Mgr().Gems().empty());
}

TEST_F(EquipmentMgrTest, AFullRefreshDropsASlotWhosePieceItDoesNotList) {
  // The slot record for instance 7 has no piece in the message, so it is dropped with a log line
  // and the other two stay.
  Equipments({{1, 500, 1}, {2, 530, 1}}, {{1, 0, {}, {}}, {7, 0, {}, {}}, {2, 1, {}, {}}});
  EXPECT_EQ(Mgr().EquipedEquipmentNum(), 2);
  EXPECT_FALSE(Errors().empty());
  // The refresh replaces and does not merge: it lists neither old piece and no slot, so weapon and
  // belt disappear and the new helmet is in the bag, not worn.
  Equipments({{3, 510, 1}});
  EXPECT_EQ(Mgr().EquipedEquipmentNum(), 0);
  EXPECT_EQ(Mgr().GetEquipmentInsIdListInBag(), std::vector<int>{3});
  // Both sets empty: no pieces and nothing worn.
  Equipments({{1, 500, 1}}, {{1, 0, {}, {}}});
  Equipments({});
  EXPECT_EQ(Mgr().EquipedEquipmentNum(), 0);
  EXPECT_EQ(Mgr().GetEquipmentInfo(1), nullptr);
  EXPECT_TRUE(Mgr().GetEquipmentInsIdListInBag().empty());
}

}  // namespace

}  // namespace equipment_mgr_test
