// The equipment's share of the role's totals as the bag registers it when its module row
// installs: the property source of the worn pieces (piece, star and gems; the two attacks from
// the attack equipment), the kongfu-soul ratio source read from the souls of each slot, and the
// combat records of the worn slots with the piece's two figures. Everything follows the mirror:
// a new piece worn raises the totals, nothing worn gives nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "features/bag/BagProvider.h"
#include "features/bag/BagTestEnv.h"
#include "features/bag/EquipmentMsg.h"
#include "hub/ISkills.h"
#include "hub/PropSources.h"
#include "support/FakeProvider.h"

namespace bag_totals_test {

namespace {

using equipment::msg::EquipedEquipmentInfo;
using equipment::msg::EquipmentInfo;
using hub::PropSource;
using hub::PropSources;
using PT = cfg::PropType;

constexpr int kWeapon = 100;      // type 1: both attacks, 10 per quality point
constexpr int kWeaponBest = 101;  // type 1 too
constexpr int kHelmet = 200;      // type 2: health, 5 per quality point
constexpr int kGem = 11;          // weapon gem, 5
constexpr int kAdvancedGem = 21;  // weapon advanced gem, 50
constexpr int kCombatId = 3;

// Kongfu-soul properties by (kind, equipment type).
struct Souls : hub::ISkills {
  std::map<std::pair<int, int>, int> values;
  int GetEquipKongfuSoulPropertyOfSlot(int kind, int equipmentType) override {
    auto it = values.find({kind, equipmentType});
    return it == values.end() ? 0 : it->second;
  }
};

class BagTotalsTest : public bagtest::BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    auto quality = [](int id, int type, int star, float convert, float perPoint) {
      cfg::EquipmentQualityCfg r;
      r.id = id;
      r.equipmentType = type;
      r.star = star;
      r.convertCoef = convert;
      r.prop = {0, perPoint, 0};
      return r;
    };
    cfg::EquipmentQualityCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentQualityCfg>{
        quality(1, 1, 0, 1.0f, 10), quality(2, 1, 2, 1.5f, 10), quality(3, 2, 0, 1.0f, 5)}));
    auto equipment = [](int id, int type) {
      cfg::EquipmentCfg r;
      r.id = id;
      r.type = type;
      r.belong2MenPai = 6;
      r.embedNum = 1;
      r.advancedEmbedNum = 1;
      r.maxQuality = 10;
      return r;
    };
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{
        equipment(kWeapon, 1), equipment(kWeaponBest, 1), equipment(kHelmet, 2)}));
    std::vector<cfg::EquipmentPropCfg> props;
    for (auto [type, prop] : std::vector<std::pair<int, int>>{{1, 7}, {2, 2}, {6, 7}}) {
      cfg::EquipmentPropCfg p;
      p.equipmentType = type;
      p.propType = prop;
      props.push_back(p);
    }
    cfg::EquipmentPropCfg::Load(tools::TableWriter::Write(props));
    auto gem = [](int id, int kind, int value) {
      cfg::GemCfg r;
      r.id = id;
      r.embedEquipmentType = 1;
      r.type = kind;
      r.level = 1;
      r.propValue = value;
      r.upgradeNeedNum = 3;
      return r;
    };
    cfg::GemCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::GemCfg>{gem(kGem, 0, 5), gem(kAdvancedGem, 1, 50)}));
    cfg::CombatCfg combat;
    combat.id = kCombatId;
    combat.hpCoef = 2.0f;
    combat.atkCoef = 0.5f;
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{combat}));
    cfg::Consts::COMBAT_CFG_ID = kCombatId;
    bag::InstallItems();
  }

  void TearDown() override {
    skills.reset();
    BagTest::TearDown();
  }

  // A weapon of quality 4 in a star-2 slot with both gems (60 + 5 + 50), a helmet of quality 3
  // at star 0 (15), and the better weapon lying in the bag.
  static void WearSample() {
    equipment::msg::SEquipments m;
    m.setEquipmentInfos = {{1, kWeapon, 4}, {2, kHelmet, 3}, {3, kWeaponBest, 8}};
    EquipedEquipmentInfo weapon;
    weapon.instanceId = 1;
    weapon.star = 2;
    weapon.listNormalGemCfgId = {kGem};
    weapon.listAdvancedGemCfgId = {kAdvancedGem};
    EquipedEquipmentInfo helmet;
    helmet.instanceId = 2;
    m.setEquipedEquipmentInfos = {weapon, helmet};
    Deliver(m);
  }

  std::optional<testsupport::FakeProvider<hub::ISkills, Souls>> skills;
};

TEST_F(BagTotalsTest, WornPiecesAddTheirPropertyToTheRolesTotals) {
  WearSample();
  struct Case {
    int propType;
    int total;
  };
  for (const Case& c : std::vector<Case>{{PT::PhysicalAttack, 115},
                                         {PT::MagicAttack, 115},
                                         {PT::Health, 15},
                                         {PT::PhysicalDefence, 0},
                                         {PT::MagicDefence, 0}}) {
    SCOPED_TRACE(c.propType);
    EXPECT_EQ(PropSources::Get(PropSource::Equipment, c.propType), c.total);
  }

  // The better weapon worn in the same slot keeps its star and gems: 8 × 10 × 1.5 + 55.
  equipment::msg::SWearEquipment wear;
  wear.instanceId = 3;
  Deliver(wear);
  EXPECT_EQ(PropSources::Get(PropSource::Equipment, PT::PhysicalAttack), 175);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BagTotalsTest, SoulRatioIsTakenFromEachSlotsOwnSouls) {
  skills.emplace();
  (*skills)->values = {{{88, 1}, 500}, {{89, 1}, 500}, {{89, 2}, 1500}, {{88, 6}, 9000}};
  WearSample();
  // Weapon: 10% of 115 = 11.5, rounded half up to 12; helmet: 15% of 15 = 2.25 gives 2; the
  // bracers' soul has no piece under it.
  EXPECT_EQ(PropSources::Get(PropSource::EquipKongfuSoulRatio, PT::PhysicalAttack), 12);
  EXPECT_EQ(PropSources::Get(PropSource::EquipKongfuSoulRatio, PT::Health), 2);
  EXPECT_EQ(PropSources::Get(PropSource::EquipKongfuSoulRatio, PT::MagicDefence), 0);
}

TEST_F(BagTotalsTest, CombatRecordsCarryThePiecesOwnFiguresAndGems) {
  WearSample();
  std::optional<hub::WornEquipCombat> weapon = hub::CombatSources::WornEquip(1);
  ASSERT_TRUE(weapon);
  // The curve at quality 4 is 40: base 40 × 0.5, the star part 40 × 0.5 × 0.5.
  EXPECT_DOUBLE_EQ(weapon->equipCombat, 20.0);
  EXPECT_DOUBLE_EQ(weapon->equipUpgradeCombat, 10.0);
  EXPECT_EQ(weapon->normalGemCfgIds, std::vector<int>{kGem});
  EXPECT_EQ(weapon->advancedGemCfgIds, std::vector<int>{kAdvancedGem});

  std::optional<hub::WornEquipCombat> helmet = hub::CombatSources::WornEquip(2);
  ASSERT_TRUE(helmet);
  EXPECT_DOUBLE_EQ(helmet->equipCombat, 30.0);
  EXPECT_DOUBLE_EQ(helmet->equipUpgradeCombat, 0.0);
  EXPECT_TRUE(helmet->normalGemCfgIds.empty());

  EXPECT_FALSE(hub::CombatSources::WornEquip(3));
}

TEST_F(BagTotalsTest, NothingWornGivesNothing) {
  skills.emplace();
  (*skills)->values = {{{88, 1}, 500}};
  // Pieces in the bag only.
  equipment::msg::SEquipments m;
  m.setEquipmentInfos = {{1, kWeapon, 4}, {2, kHelmet, 3}};
  Deliver(m);
  for (int propType : {PT::Health, PT::PhysicalAttack, PT::MagicAttack}) {
    EXPECT_EQ(PropSources::Get(PropSource::Equipment, propType), 0);
    EXPECT_EQ(PropSources::Get(PropSource::EquipKongfuSoulRatio, propType), 0);
  }
  for (int slot = 1; slot <= 6; ++slot) EXPECT_FALSE(hub::CombatSources::WornEquip(slot));
}

}  // namespace

}  // namespace bag_totals_test
