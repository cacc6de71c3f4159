// The jewelry manager over small tables: the property parts of the worked example with and
// without the inherited bonus, the trading figures, the trades left, the currency codes, the
// sums and combat power of the worn pieces, the list order, the snapshots (a repeated record
// replaces the earlier one), intensify results on the owned and worn records, and the team
// refusal of entering the intensify place.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BagTestEnv.h"
#include "config/Consts.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "features/bag/BagProvider.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/JewelryMgr.h"
#include "hub/IBag.h"

namespace jewelry_mgr_test {

namespace {

using bag::JewelryMgr;
using Part = JewelryMgr::JewelryProperty;
using namespace jewelry::msg;

constexpr int kNecklace = 700;  // type 7, level 40
constexpr int kEarring = 800;   // type 8, level 60
constexpr int kCombatId = 3;
constexpr int kWeapon = 100;  // equipment type 1, the necklace's linked slot

JewelryInfo Piece(int id, int cfgId, int quality, int star = 0) {
  JewelryInfo p;
  p.instanceId = id;
  p.jewelryCfgId = cfgId;
  p.quality = quality;
  p.star = star;
  return p;
}

// This role agrees to every sum and notes what it was asked, so a refusal in the currency test can
// only come from the manager, and the notes show which codes reached the role.
struct MoneyRole : bagtest::Others {
  std::vector<std::pair<int, std::int64_t>> asked;
  bool MoneyEnough(int currency, std::int64_t count) override {
    asked.emplace_back(currency, count);
    return true;
  }
};

class JewelryMgrTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    auto jewel = [](int id, int type, int level) {
      cfg::JewelryCfg r;
      r.id = id;
      r.type = type;
      r.level = level;
      // GetJewelryBaseProperty falls back to this quality when it is given 0, which is why the
      // last check of the first test expects 735 and not the bare 10 of the curve.
      r.maxQuality = 50;
      return r;
    };
    cfg::JewelryCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryCfg>{
        jewel(kNecklace, 7, 40), jewel(kEarring, 8, 60), jewel(kEarring + 1, 8, 60)}));
    auto quality = [](int id, int type, int star, float convert) {
      cfg::JewelryQualityCfg r;
      r.id = id;
      r.jewelryType = type;
      r.star = star;
      r.convertCoef = convert;
      // These are the factors of the square, the quality and the constant. Quality 50 gives 0.25 *
      // 2500 + 2 * 50 + 10 = 735, quality 10 gives 25 + 20 + 10 = 55.
      r.prop = {0.25f, 2.0f, 10.0f};
      return r;
    };
    // Row 1 doubles as the fallback for a type and star without a row. The earring's 1.0 makes its
    // upgrade share zero.
    cfg::JewelryQualityCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::JewelryQualityCfg>{quality(1, 7, 0, 1.5f), quality(2, 7, 5, 2.0f),
                                            quality(3, 7, 3, 1.5f), quality(4, 8, 0, 1.0f)}));
    cfg::JewelryAddCfg add;
    add.id = 90;
    add.jewelryType = 7;
    add.euqipType = 1;
    add.equipStar = 4;
    // The share counts in ten-thousandths, so 500 is 5 % of the base value. It applies once the
    // piece worn in equipment slot 1 has reached star 4.
    add.addPercent = 500;
    cfg::JewelryAddCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryAddCfg>{add}));
    auto prop = [](int type, int propType) {
      cfg::JewelryPropCfg r;
      r.jewelryType = type;
      r.propType = propType;
      r.propName = "p" + std::to_string(type);
      return r;
    };
    cfg::JewelryPropCfg::Load(tools::TableWriter::Write(std::vector<cfg::JewelryPropCfg>{
        prop(7, cfg::PropType::XuanAttack), prop(8, cfg::PropType::XuanDefence)}));
    // A dealTimes of 0 stands for no limit, not for no trades: star 0 reports 999 trades left,
    // while star 1 counts down from 5.
    auto deal = [](int star, int times) {
      cfg::JewelryDealTimesCfg r;
      r.star = star;
      r.dealTimes = times;
      return r;
    };
    cfg::JewelryDealTimesCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::JewelryDealTimesCfg>{deal(0, 0), deal(1, 5)}));
    cfg::CombatCfg combat;
    combat.id = kCombatId;
    // The different weights show which property a piece fed: the necklace's attack counts double,
    // the earring's defence by half.
    combat.xuanAtkCoef = 2.0f;
    combat.xuanDefCoef = 0.5f;
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{combat}));
    cfg::Consts::COMBAT_CFG_ID = kCombatId;
    cfg::EquipmentCfg weapon;
    weapon.id = kWeapon;
    weapon.type = 1;
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{weapon}));
    JewelryMgr::Instance().Init();
  }

  JewelryMgr& mgr() { return JewelryMgr::Instance(); }

  // Owned pieces and the worn ones, as the server's snapshot.
  static void Own(std::vector<JewelryInfo> owned, std::vector<JewelryInfo> worn) {
    SJewelrys m;
    m.setJewelryInfos = std::move(owned);
    m.setEquipedJewelryInfos = std::move(worn);
    Deliver(m);
  }
  // The equipment slot 1 worn at a star (the necklace's linked slot).
  static void WearWeaponAtStar(int star) {
    equipment::msg::SEquipments m;
    // The owned record ties instance 51 to kWeapon and so to equipment type 1; the star is taken
    // from the worn record. Both need the same instance id.
    m.setEquipmentInfos = {{51, kWeapon, 0}};
    m.setEquipedEquipmentInfos = {{51, star, {}, {}}};
    Deliver(m);
  }
};

TEST_F(JewelryMgrTest, ThePropertyPartsFollowTheCurveTheMultiplierAndTheInheritedShare) {
  Own({Piece(1, kNecklace, 50)}, {});
  struct Case {
    int weaponStar;  // -1: nothing worn in the linked slot
    int all, base, upgrade, inherited, oldAll;
  };
  // base 735; x1.5 = 1102.5; the inherited 5 % of 735 is 36.75 and counts only at star 4.
  for (const Case& c : {Case{-1, 1103, 735, 368, 0, 1103}, Case{3, 1103, 735, 368, 0, 1103},
                        Case{4, 1139, 735, 368, 36, 1103}}) {
    SCOPED_TRACE(c.weaponStar);
    if (c.weaponStar >= 0) WearWeaponAtStar(c.weaponStar);
    EXPECT_EQ(mgr().GetJewelryProperty(1, Part::AllProperty), c.all);
    EXPECT_EQ(mgr().GetJewelryProperty(1, Part::BaseProperty), c.base);
    EXPECT_EQ(mgr().GetJewelryProperty(1, Part::UpgradeProperty), c.upgrade);
    EXPECT_EQ(mgr().GetJewelryProperty(1, Part::JiChengProperty), c.inherited);
    EXPECT_EQ(mgr().GetJewelryProperty(1, Part::OldAllProperty), c.oldAll);
  }
  // An instance id that is not owned gives 0 instead of failing.
  EXPECT_EQ(mgr().GetJewelryProperty(99, Part::AllProperty), 0);
  EXPECT_EQ(JewelryMgr::GetJewelryBaseProperty(*cfg::JewelryCfg::Get(kNecklace), 0), 735);
}

TEST_F(JewelryMgrTest, TheTradingFiguresTruncateAndFallBackToRowOne) {
  const JewelryInfo piece = Piece(1, kNecklace, 50);
  // The same 1102.5 that the property parts round up to 1103 is cut to 1102 for trading, so the
  // two figures may differ by one.
  EXPECT_EQ(JewelryMgr::GetDealJewelryProperty(&piece), 1102);
  // Type 7 has no star-9 row: row 1 (x1.5) is used.
  const JewelryInfo noRow = Piece(2, kNecklace, 50, 9);
  EXPECT_EQ(JewelryMgr::GetDealJewelryProperty(&noRow), 1102);
  EXPECT_EQ(JewelryMgr::GetDealJewelryProperty(nullptr), 0);

  EXPECT_EQ(JewelryMgr::GetJewelryLeftDealTimes(0, 7), 999);
  // Star 1 allows 5 trades and 2 are used, which leaves 3.
  EXPECT_EQ(JewelryMgr::GetJewelryLeftDealTimes(1, 2), 3);
  EXPECT_EQ(JewelryMgr::GetJewelryLeftDealTimes(6, 0), 999);  // no row: logged
  EXPECT_FALSE(Errors().empty());
  // The trading house reads them through the hub.
  bag::InstallItems();
  EXPECT_EQ(hub::Bag().GetDealJewelryProperty(piece), 1102);
  EXPECT_EQ(hub::Bag().GetJewelryLeftDealTimes(0, 7), 999);
}

TEST_F(JewelryMgrTest, ACurrencyCodeIsTheRolesCurrencyPlusOne) {
  auto money = std::make_shared<MoneyRole>();
  // This provider stands in for the role only until the end of the test.
  testsupport::FakeProvider<hub::IRole, MoneyRole> paying(testsupport::kUse, money);
  // Code 0 is accepted whatever the sum and never reaches the role. Codes 1 to 5 are asked as role
  // currencies 0 to 4, and codes outside 0 to 5 are refused without asking.
  EXPECT_TRUE(JewelryMgr::JewelryMoneyEnough(0, 1000000));
  EXPECT_TRUE(JewelryMgr::JewelryMoneyEnough(1, 30));
  EXPECT_TRUE(JewelryMgr::JewelryMoneyEnough(5, 7));
  EXPECT_FALSE(JewelryMgr::JewelryMoneyEnough(6, 1));
  EXPECT_FALSE(JewelryMgr::JewelryMoneyEnough(-1, 1));
  EXPECT_EQ(money->asked, (std::vector<std::pair<int, std::int64_t>>{{0, 30}, {4, 7}}));
}

TEST_F(JewelryMgrTest, TheWornPiecesSumByPropertyTypeAndGiveTheCombatPower) {
  Own({Piece(1, kNecklace, 50), Piece(2, kEarring, 10)},
      {Piece(1, kNecklace, 50), Piece(2, kEarring, 10)});
  // Star 4 on the weapon switches on the necklace's inherited 36, which is why the attack sum is
  // 1139 and not 1103.
  WearWeaponAtStar(4);
  // Earring: 10 + 25 + 20 = 55, x1.0.
  EXPECT_EQ(mgr().getProp(cfg::PropType::XuanAttack, Part::AllProperty), 1139);
  EXPECT_EQ(mgr().getProp(cfg::PropType::XuanDefence, Part::AllProperty), 55);
  EXPECT_EQ(mgr().getProp(cfg::PropType::XuanDefence, Part::UpgradeProperty), 0);
  EXPECT_EQ(mgr().getProp(5, Part::AllProperty), 0);
  // The combat power takes the base and inherited parts but not the upgrade part: 771 * 2 + 55 *
  // 0.5 = 1569.5. The upgrade's 368 is weighed separately on the next line.
  EXPECT_DOUBLE_EQ(mgr().GetJewelryCombat(), (735 + 36) * 2.0 + 55 * 0.5);
  EXPECT_DOUBLE_EQ(mgr().GetJewelryUpgradeCombat(), 368 * 2.0);

  // A worn piece that is no longer owned adds nothing until the worn set follows.
  SReduceJewelry reduce;
  reduce.instanceId = 1;
  Deliver(reduce);
  EXPECT_EQ(mgr().GetEquipedJewelryInstanceId(7), 1);
  // The worn map still names piece 1, but its value is worked out from the owned record, which is
  // gone, so the sum drops to 0.
  EXPECT_EQ(mgr().getProp(cfg::PropType::XuanAttack, Part::AllProperty), 0);
}

TEST_F(JewelryMgrTest, ListsLeaveOutTheWornPieceAndSortByLevelThenQuality) {
  Own({Piece(1, kNecklace, 90), Piece(2, kEarring, 10), Piece(3, kEarring + 1, 30),
       Piece(4, kEarring, 30)},
      {Piece(2, kEarring, 10)});
  EXPECT_EQ(mgr().GetAllJewelryTypeList(8), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(mgr().GetUnequipJewelryTypeList(8), (std::vector<int>{3, 4}));
  // The unknown id starts at the front, so the sort has to move it. The necklace's quality of 90
  // does not lift it above the level 60 earrings, because level is compared first.
  std::vector<int> ids = {99, 1, 2, 3, 4};
  std::sort(ids.begin(), ids.end(), bag::JewelryComparer{});
  // Levels 60, 60, 60, 40; equal level and quality by id; the unknown id last.
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 2, 1, 99}));
  std::vector<int> deal;
  for (const JewelryInfo* p : mgr().GetCanDealJewelryInBag()) deal.push_back(p->instanceId);
  EXPECT_EQ(deal, (std::vector<int>{1, 3, 4}));
}

// The owned list repeats an instance id, the worn list repeats a type: pieces 1 and 5 are both
// necklaces and share slot 7. In each list the later record wins and one error is logged.
TEST_F(JewelryMgrTest, ASnapshotWithRepeatsKeepsTheLaterRecordAndEverythingElse) {
  Own({Piece(1, kNecklace, 10), Piece(2, kEarring, 20), Piece(1, kNecklace, 70)},
      {Piece(1, kNecklace, 10), Piece(5, kNecklace, 70)});
  EXPECT_EQ(mgr().Owned().size(), 2u);
  EXPECT_EQ(mgr().GetJewelryInfo(1)->quality, 70);
  EXPECT_EQ(mgr().GetEquipedJewelryInstanceId(7), 5);
  EXPECT_EQ(Errors().size(), 2u);

  // Adding a piece whose id is already owned replaces its record, and that id is then the one
  // GetJewelryForgeInstanceId gives.
  SAddJewelry add;
  add.jewelryInfo = Piece(2, kEarring, 40);
  Deliver(add);
  EXPECT_EQ(mgr().GetJewelryInfo(2)->quality, 40);
  EXPECT_EQ(mgr().GetJewelryForgeInstanceId(), 2);

  // A new snapshot replaces both maps whole.
  Own({Piece(7, kEarring, 1)}, {});
  EXPECT_EQ(mgr().GetJewelryInfo(1), nullptr);
  EXPECT_FALSE(mgr().isEquiped(7));
}

TEST_F(JewelryMgrTest, AnIntensifyResultWritesBothRecordsAndRaisesTheStarsChange) {
  Own({Piece(1, kNecklace, 50, 5)}, {Piece(1, kNecklace, 50, 5)});
  std::vector<int> changes;
  const auto token =
      bag::JewelryEvent::OnIntensityJewelry.Add([&](int d) { changes.push_back(d); });
  SIntensifyJewelry m;
  m.jewelryType = 7;
  m.instanceId = 1;
  m.star = 3;
  Deliver(m);
  EXPECT_EQ(mgr().GetJewelryInfo(1)->star, 3);
  EXPECT_EQ(mgr().GetEquipedJewelryInfo(7)->star, 3);
  // The same star again still raises the event, with a change of 0. The first answer took the
  // piece from 5 to 3, which gives -2.
  m.star = 3;
  Deliver(m);
  m.instanceId = 9;  // not owned: nothing changes, nothing raised
  Deliver(m);
  EXPECT_EQ(changes, (std::vector<int>{-2, 0}));
  // The handler writes into the local vector, so it must be removed before the test ends.
  bag::JewelryEvent::OnIntensityJewelry.Remove(token);
}

TEST_F(JewelryMgrTest, EnteringTheIntensifyPlaceIsRefusedInATeam) {
  others->teamState = hub::ITeam::TeamMember;
  EXPECT_FALSE(mgr().enterIntensity());
  EXPECT_EQ(Sent<CEnterIntensityJewelry>(), nullptr);
  others->teamState = hub::ITeam::NoTeam;
  EXPECT_TRUE(mgr().enterIntensity());
  EXPECT_NE(Sent<CEnterIntensityJewelry>(), nullptr);
  // The arguments are the jewelry type, the instance and the stone's item id. The request leaves
  // without a further step.
  mgr().IntensityJewelry(7, 1, 3001);
  auto sent = Sent<CIntensifyJewelry>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->itemCfgId, 3001);
}

TEST_F(JewelryMgrTest, TheTaskFlagAndTheRolesStateClear) {
  SJewelryTaskFinish finish;
  finish.isFinish = true;
  Deliver(finish);
  Own({Piece(1, kNecklace, 50)}, {Piece(1, kNecklace, 50)});
  EXPECT_TRUE(mgr().IsJewelryFinish());
  // Clearing drops the task flag together with both maps, so nothing of one role is left for the
  // next.
  mgr().ClearRoleState();
  EXPECT_FALSE(mgr().IsJewelryFinish());
  EXPECT_TRUE(mgr().Owned().empty());
  EXPECT_TRUE(mgr().Worn().empty());
}

}  // namespace

}  // namespace jewelry_mgr_test
