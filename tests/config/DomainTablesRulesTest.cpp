// The lookups and rules of the domain tables, with the worked numbers of the game's design:
// lookups by other fields (first or later row wins), first-row settings, text-held lists,
// curves and the rules that read a row that may be missing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/ChallengeTables.h"
#include "config/DreamTables.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/MountTables.h"
#include "config/PvpTables.h"
#include "config/RankTables.h"
#include "config/RechargeTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/SocialTables.h"
#include "config/TableCatalog.h"
#include "config/TableLoaders.h"
#include "config/TradeTables.h"
#include "engine/Log.h"

namespace domain_tables_rules_test {

namespace {

using tools::TableWriter;

// Starts from a default row and lets the lambda set only the fields that the rule reads. In the
// lambdas the commas between assignments are comma operators, so several fields are set in one
// statement.
template <class T, class F>
T Make(F fill) {
  T row;
  fill(row);
  return row;
}

// Loads the rows through the table's registered loader (instantiated once, with the table).
template <class T>
void Put(const std::vector<T>& rows) {
  // The path leads to the loader that SetUp registered. Each Put replaces the previous rows of
  // that table, which the tests use to change a table midway. A failed ASSERT returns from Put
  // alone, and the test goes on.
  const cfg::TableInfo* info = cfg::TableCatalog::Instance().Find(T::Path);
  ASSERT_NE(info, nullptr) << T::Path;
  info->load(TableWriter::Write(rows));
}

// The highest power comes first: Curve(0.5f, 2, 10) at 10 is 0.5 x 100 + 2 x 10 + 10 = 80.
// Curve(0, 0, c) is c at any level, which takes the level out of a test.
cfg::QuadraticCoef Curve(float c2, float c1, float c0) {
  cfg::QuadraticCoef q;
  q.coef2 = c2;
  q.coef1 = c1;
  q.coef0 = c0;
  return q;
}

// The tables and the lookups over them are static, so rows left by one test would answer questions
// in the next. Some tests also rely on a table that has not been loaded, which holds only after
// the reset in SetUp.
class DomainRules : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMainThread();
    engine::Log::SetMuted(true);
    cfg::LoaderMap loaders;
    cfg::RegisterDomainTables(loaders);
    // Comes after the registration, so that the catalog's list already covers the domain tables.
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    engine::Log::SetMuted(false);
  }
  static void ResetAll() {
    for (const auto* info : cfg::TableCatalog::Instance().All()) info->reset();
  }
};

// ---------------------------------------------------------------- role

TEST_F(DomainRules, MaxRoleLevelIsTheLastRowAndTotalExpSumsEarlierLevels) {
  // The file order 1, 3, 2 tells the last row from the highest level: MaxLevel gives 2 although a
  // row for level 3 exists. A file must therefore be in ascending order for the answer to be the
  // top level.
  Put(std::vector{Make<cfg::RoleUpgradeCfg>([](auto& r) { r.level = 1, r.needExp = 100; }),
                  Make<cfg::RoleUpgradeCfg>([](auto& r) { r.level = 3, r.needExp = 300; }),
                  Make<cfg::RoleUpgradeCfg>([](auto& r) { r.level = 2, r.needExp = 200; })});
  EXPECT_EQ(cfg::RoleUpgradeCfg::MaxLevel(), 2);
  // The needs of the levels below the given one are summed and the progress is added: 100 + 200 +
  // 50 = 350. At level 1 nothing lies below, so the progress stands alone.
  EXPECT_EQ(cfg::RoleUpgradeCfg::TotalExp(3, 50), 350);
  EXPECT_EQ(cfg::RoleUpgradeCfg::TotalExp(1, 7), 7);
  EXPECT_EQ(cfg::RoleUpgradeCfg::TotalExp(5, 0), 600);  // levels 4 is missing: counted 0
  Put(std::vector<cfg::RoleUpgradeCfg>{});
  // A loaded table without rows gives no level, not level 0, so a caller must test the optional
  // before using it.
  EXPECT_FALSE(cfg::RoleUpgradeCfg::MaxLevel().has_value());
}

TEST_F(DomainRules, SchoolMenuPositionNamesTheKeyOneHigher) {
  Put(std::vector{Make<cfg::MenPaiCfg>([](auto& r) { r.menPai = 2, r.name = "b"; }),
                  Make<cfg::MenPaiCfg>([](auto& r) { r.menPai = 1, r.name = "a"; })});
  // The position counts from 0 and the key from 1. Position 0 reads key 1, the second row of the
  // file, so file order plays no part; positions 2 and -1 ask for keys 3 and 0, which have no row.
  ASSERT_NE(cfg::MenPaiCfg::AtMenuPosition(0), nullptr);
  EXPECT_EQ(cfg::MenPaiCfg::AtMenuPosition(0)->name, "a");
  EXPECT_EQ(cfg::MenPaiCfg::AtMenuPosition(2), nullptr);
  EXPECT_EQ(cfg::MenPaiCfg::AtMenuPosition(-1), nullptr);
}

TEST_F(DomainRules, ChangeOfSchoolConvertsOnlyTheConvertedKindsInFileOrder) {
  auto row = [](int32_t id, int32_t type, std::vector<int32_t> ids) {
    return Make<cfg::TranMenpaiCfg>([&](auto& r) { r.id = id, r.tranType = type, r.listId = ids; });
  };
  Put(std::vector{row(1, 2, {21, 22, 23, 24}), row(2, 4, {41, 42, 43, 44}), row(3, 0, {1, 2, 3, 4}),
                  row(4, 6, {61}), row(5, 5, {51, 52, 53, 54})});
  // The schools are 1-based places in listId: going from 1 to 3 turns the first id of {21, 22, 23,
  // 24} into the third, 21 into 23. A list too short for a school drops its row instead of reading
  // past the end.
  const auto c = cfg::TranMenpaiCfg::Conversions(1, 3);
  ASSERT_EQ(c.size(), 3u);  // type 4 ignored, row 4 lacks school 3
  EXPECT_EQ((std::vector<int32_t>{c[0].tranType, c[0].oldId, c[0].newId}),
            (std::vector<int32_t>{2, 21, 23}));
  EXPECT_EQ((std::vector<int32_t>{c[1].tranType, c[1].oldId, c[1].newId}),
            (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ((std::vector<int32_t>{c[2].tranType, c[2].oldId, c[2].newId}),
            (std::vector<int32_t>{5, 51, 53}));
}

TEST_F(DomainRules, NextBreakthroughStageIsTheRowAfterTheCurrentIdInFileOrder) {
  // Ids are not list positions (and not in ascending order).
  Put(std::vector{Make<cfg::VeinBreakCfg>([](auto& r) { r.id = 10, r.breakLevel = 1; }),
                  Make<cfg::VeinBreakCfg>([](auto& r) { r.id = 30, r.breakLevel = 2; }),
                  Make<cfg::VeinBreakCfg>([](auto& r) { r.id = 20, r.breakLevel = 3; })});
  struct Case {
    int32_t current;
    int32_t nextBreakLevel;  // 0: none
  } cases[] = {{0, 1}, {-3, 1}, {10, 2}, {30, 3}, {20, 0}, {1, 0}, {2, 0}, {7, 0}};
  // Zero or a negative id means that no stage is reached yet and gives the first row. Id 10 leads
  // to id 30 because that row comes next in the file. Ids without a row, such as 1, 2 and 7, give
  // nothing, which shows that an id is not taken for a list position.
  for (const auto& c : cases) {
    const auto* next = cfg::VeinBreakCfg::NextStage(c.current);
    EXPECT_EQ(next ? next->breakLevel : 0, c.nextBreakLevel) << c.current;
  }
}

TEST_F(DomainRules, CombatGradeIsTheFirstThresholdReached) {
  cfg::EvaluateRank rank;
  // The limits fall from grade 0 on, so the first one reached is also the best. 999 misses 1000
  // and reaches 500, grade 1; a limit is reached at equality, and 199, below them all, gives -1.
  rank.listLimit = {1000, 500, 200};
  struct Case {
    int64_t combat;
    int32_t grade;
  } cases[] = {{1000, 0}, {5000, 0}, {999, 1}, {500, 1}, {200, 2}, {199, -1}};
  for (const auto& c : cases) EXPECT_EQ(cfg::EvaluateCfg::GradeOf(rank, c.combat), c.grade);

  Put(std::vector{Make<cfg::EvaluateCfg>([&](auto& r) { r.level = 5, r.listCombat = {rank}; })});
  // The arguments are the level, the index into listCombat and the combat value: 600 is below 1000
  // and not below 500, so the grade is 1.
  EXPECT_EQ(cfg::EvaluateCfg::Grade(5, 0, 600), 1);
  EXPECT_EQ(cfg::EvaluateCfg::Grade(5, 1, 600), -1);  // no entry for that part
  EXPECT_EQ(cfg::EvaluateCfg::Grade(6, 0, 600), -1);  // no row for the level
}

TEST_F(DomainRules, NamePartsOfOtherGendersServeBothPools) {
  struct Case {
    int32_t part;
    int32_t gender;
    bool in;
  } cases[] = {{1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 1, false}, {0, 1, true},
               {0, 2, true}, {3, 1, true},  {3, 2, true}, {2, 0, true}};
  // A part of gender 1 or 2 serves its own pool only. The case {2, 0} shows that a wanted gender
  // other than 1 is treated as 2, which is why RandomName(5, ...) below gives the female name.
  for (const auto& c : cases) {
    EXPECT_EQ(cfg::Name1Cfg::InPool(c.part, c.gender), c.in) << c.part << "/" << c.gender;
  }
  Put(std::vector{
      Make<cfg::Name1Cfg>([](auto& r) { r.id = 1, r.content = "M", r.pinyin = "m", r.gender = 1; }),
      Make<cfg::Name1Cfg>(
          [](auto& r) { r.id = 2, r.content = "F", r.pinyin = "f", r.gender = 2; })});
  Put(std::vector{Make<cfg::Name3Cfg>(
      [](auto& r) { r.id = 1, r.content = "x", r.pinyin = "X", r.gender = 0; })});
  // Stands in for the random choice: it takes a number and returns the index to use. Index 0 in
  // each pool makes the name predictable.
  const auto pickFirst = [](std::size_t) { return std::size_t{0}; };
  auto male = cfg::Name1Cfg::RandomName(1, pickFirst);
  auto female = cfg::Name1Cfg::RandomName(5, pickFirst);
  ASSERT_TRUE(male && female);
  EXPECT_EQ(male->text, "Mx");
  EXPECT_EQ(male->pinyin, "mX");
  EXPECT_EQ(female->text, "Fx");
  // With the second pool empty there is no name at all, not half a name, so the caller must be
  // ready for an empty optional.
  Put(std::vector<cfg::Name3Cfg>{});
  EXPECT_FALSE(cfg::Name1Cfg::RandomName(1, pickFirst).has_value());
}

TEST_F(DomainRules, DirectCombatPowerNeedsFormulaOneAPositiveValueAndAKnownProperty) {
  // Each row tests one condition: property 2 meets them all, property 3 has another formula, and
  // property 9 has formula 1 but no row in PropTypeCfg.
  Put(std::vector{Make<cfg::NewCombatPowerCfg>([](auto& r) {
                    r.attributeType = 2, r.formulaType = 1, r.offerCombatPower = 1.5f;
                  }),
                  Make<cfg::NewCombatPowerCfg>([](auto& r) {
                    r.attributeType = 3, r.formulaType = 2, r.offerCombatPower = 9;
                  }),
                  Make<cfg::NewCombatPowerCfg>([](auto& r) {
                    r.attributeType = 9, r.formulaType = 1, r.offerCombatPower = 9;
                  })});
  Put(std::vector{Make<cfg::PropTypeCfg>([](auto& r) { r.propType = 2; }),
                  Make<cfg::PropTypeCfg>([](auto& r) { r.propType = 3; })});
  struct Case {
    int32_t prop;
    int64_t value;
    float power;
  } cases[] = {{2, 10, 15.0f}, {2, 0, 0}, {2, -4, 0}, {3, 10, 0}, {9, 10, 0}, {4, 10, 0}};
  // Only property 2 with value 10 gives power, 1.5 x 10 = 15. A negative value gives 0 and takes
  // nothing away, and property 4, which has no power row, gives 0 as well.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(cfg::NewCombatPowerCfg::CombatPower(c.prop, c.value), c.power) << c.prop;
  }
}

TEST_F(DomainRules, StoredExperienceIsWorthSilverUpToTheCap) {
  auto level = Make<cfg::WorldLevelCfg>([](auto& r) { r.silverRatio = 3, r.maxSilver = 5; });
  EXPECT_EQ(cfg::WorldLevelCfg::SilverWorth(level, 25000), 5);  // 3 x 2 = 6 is capped
  level.maxSilver = 100;
  // Only whole ten thousands of experience count: 25000 holds 2, and 2 x 3 = 6. The division has
  // to come first, since 25000 x 3 / 10000 would give 7.
  EXPECT_EQ(cfg::WorldLevelCfg::SilverWorth(level, 25000), 6);
  EXPECT_EQ(cfg::WorldLevelCfg::SilverWorth(level, 9999), 0);
}

// ---------------------------------------------------------------- items

TEST_F(DomainRules, QualityCurveGivesTheFullPropertyAndTheUpgradeShare) {
  auto q = Make<cfg::EquipmentQualityCfg>(
      [](auto& r) { r.convertCoef = 1.25f, r.prop = Curve(0.5f, 2, 10); });
  // The curve at 10 is 0.5 x 100 + 2 x 10 + 10 = 80. convertCoef raises it to 80 x 1.25 = 100, and
  // the upgrade share is the difference, 20. With a factor of 1 only the 80 of the curve is left.
  EXPECT_EQ(cfg::EquipmentQualityCfg::FullProp(q, 10), 100);
  EXPECT_EQ(cfg::EquipmentQualityCfg::UpgradeShare(q, 10), 20);
  q.convertCoef = 1;
  EXPECT_EQ(cfg::EquipmentQualityCfg::FullProp(q, 10), 80);
}

TEST_F(DomainRules, ExperienceOfADropComparesTheCurveWithItsBound) {
  struct Case {
    float curve;
    float bound;
    float bonus;
    int32_t func;
    int32_t amount;
  } cases[] = {
      {50, 80, 0, 0, 80},     {50, 80, 0, 1, 50},    {0.2f, 80, 0, 1, 1},
      {50, 80, 0.5f, 0, 120}, {50, 80, 0.5f, 1, 75}, {2.5f, 0, 0, 0, 3},
  };
  for (const auto& c : cases) {
    cfg::ExpCoefs e;
    e.func = c.func;
    // A constant curve, so the level 30 passed below has no influence. With func 0 the larger of
    // curve and bound is taken, with func 1 the smaller: 80 or 50. The bonus is a share on top, 80
    // x 1.5 = 120 and 50 x 1.5 = 75. Fractions end at the next whole number: 0.2 gives 1 and 2.5
    // gives 3.
    e.quadraticCoef = Curve(0, 0, c.curve);
    e.extraCoef0 = c.bound;
    e.extraCoef1 = c.bonus;
    EXPECT_EQ(cfg::DropMainCfg::ExpAmount(e, 30), c.amount) << c.curve << " " << c.func;
  }
}

TEST_F(DomainRules, PairIndexesKeepTheLaterRowAndFollowAReload) {
  auto q = [](int32_t id, int32_t type, int32_t star) {
    return Make<cfg::EquipmentQualityCfg>(
        [&](auto& r) { r.id = id, r.equipmentType = type, r.star = star; });
  };
  Put(std::vector{q(1, 3, 1), q(2, 3, 1), q(3, 4, 1)});
  ASSERT_NE(cfg::EquipmentQualityCfg::Find(3, 1), nullptr);
  EXPECT_EQ(cfg::EquipmentQualityCfg::Find(3, 1)->id, 2);
  EXPECT_EQ(cfg::EquipmentQualityCfg::Find(3, 2), nullptr);
  // A reload has to renew the whole index, not just the pairs it brings: (3, 1) is no longer in
  // the file and must be gone. An index left as it was would still lead to rows that the reload
  // has replaced.
  Put(std::vector{q(7, 3, 2)});
  EXPECT_EQ(cfg::EquipmentQualityCfg::Find(3, 1), nullptr);
  ASSERT_NE(cfg::EquipmentQualityCfg::Find(3, 2), nullptr);
  EXPECT_EQ(cfg::EquipmentQualityCfg::Find(3, 2)->id, 7);
  // Resetting the table must empty the index as well, or the pair (3, 2) would still be found.
  cfg::EquipmentQualityCfg::Reset();
  EXPECT_EQ(cfg::EquipmentQualityCfg::Find(3, 2), nullptr);
}

TEST_F(DomainRules, UpgradeStonesComeInFirstAppearanceOrder) {
  auto u = [](int32_t id, int32_t stone, int32_t star, int32_t kind) {
    return Make<cfg::EquipmentUpgradeCfg>(
        [&](auto& r) { r.id = id, r.itemCfgId = stone, r.star = star, r.UpgradeStoneType = kind; });
  };
  Put(std::vector{u(1, 900, 1, 1), u(2, 800, 1, 3), u(3, 900, 2, 1), u(4, 800, 2, 3)});
  // Each stone is listed once, at the place where it is first met. Sorting by id would put 800
  // first.
  EXPECT_EQ(cfg::EquipmentUpgradeCfg::Stones(), (std::vector<int32_t>{900, 800}));
  // The stone's kind decides: 3 is sure to succeed, 1 is not.
  EXPECT_TRUE(cfg::EquipmentUpgradeCfg::IsSureSuccess(800));
  EXPECT_FALSE(cfg::EquipmentUpgradeCfg::IsSureSuccess(900));
  EXPECT_EQ(cfg::EquipmentUpgradeCfg::Find(900, 3), nullptr);  // no row: refused
}

TEST_F(DomainRules, SmallItemRules) {
  Put(std::vector{Make<cfg::JewelryDealTimesCfg>([](auto& r) { r.star = 1, r.dealTimes = 0; }),
                  Make<cfg::JewelryDealTimesCfg>([](auto& r) { r.star = 2, r.dealTimes = 5; })});
  // A trade count of 0 in the row does not mean that none are left: it gives 999 however many were
  // made. Otherwise the rest is 5 - 2 = 3, held at 0 when 9 of 5 were made. A star without a row
  // gives no value.
  EXPECT_EQ(cfg::JewelryDealTimesCfg::RemainingTrades(1, 40), 999);
  EXPECT_EQ(cfg::JewelryDealTimesCfg::RemainingTrades(2, 2), 3);
  EXPECT_EQ(cfg::JewelryDealTimesCfg::RemainingTrades(2, 9), 0);
  EXPECT_FALSE(cfg::JewelryDealTimesCfg::RemainingTrades(3, 0).has_value());

  // The first -1 ends the list, so the 7 behind it is not offered.
  auto get = Make<cfg::GetCfg>([](auto& r) { r.activityPanel = {3, 5, -1, 7}; });
  EXPECT_EQ(cfg::GetCfg::OfferedActivities(get), (std::vector<int32_t>{3, 5}));
  EXPECT_FALSE(cfg::GemCfg::CanRaise(Make<cfg::GemCfg>([](auto& r) { r.upgradeNeedNum = -1; })));
  EXPECT_TRUE(cfg::GemCfg::CanRaise(Make<cfg::GemCfg>([](auto& r) { r.upgradeNeedNum = 2; })));
  // Both targets are set here, and the gem target decides.
  EXPECT_TRUE(cfg::FormulaCfg::ProducesGem(
      Make<cfg::FormulaCfg>([](auto& r) { r.targetGemId = 4, r.targetItemId = 9; })));
  // Sound id 1 counts as no sound; 2 is played.
  EXPECT_FALSE(
      cfg::ItemCfg::PlaysOpenAudio(Make<cfg::ItemCfg>([](auto& r) { r.openAudioCfgId = 1; })));
  EXPECT_TRUE(
      cfg::ItemCfg::PlaysOpenAudio(Make<cfg::ItemCfg>([](auto& r) { r.openAudioCfgId = 2; })));
}

TEST_F(DomainRules, FirstRowSettingsAreTheFirstInFileOrderOrNone) {
  engine::LogRecorder log;
  EXPECT_EQ(cfg::RecycleConstantCfg::First(), nullptr);  // never loaded
  Put(std::vector<cfg::DreamConstCfg>{});
  // A table that loaded well can still have no first row. Callers must test for null, and the log
  // line names the lookup that came up empty.
  EXPECT_EQ(cfg::DreamConstCfg::First(), nullptr);
  EXPECT_TRUE(log.Contains("[DreamConstCfg.First]"));
  Put(std::vector{Make<cfg::DreamConstCfg>([](auto& r) { r.id = 9; }),
                  Make<cfg::DreamConstCfg>([](auto& r) { r.id = 1; })});
  ASSERT_NE(cfg::DreamConstCfg::First(), nullptr);
  // Id 9 stands first in the file and is taken although id 1 is lower, so the rows must not be
  // sorted before this lookup.
  EXPECT_EQ(cfg::DreamConstCfg::First()->id, 9);
}

// ---------------------------------------------------------------- battle and buddies

TEST_F(DomainRules, TrickPhasesPlayInGroupsOfAscendingOrder) {
  auto p = [](int32_t id, int32_t order) {
    return Make<cfg::TrickPhaseCfg>([&](auto& r) { r.id = id, r.order = order; });
  };
  Put(std::vector{p(1, 2), p(2, 1), p(3, 2)});
  // Phase 2 has order 1 and plays first; phases 1 and 3 share order 2 and form one group, 1 before
  // 3. Id 99 has no row and is left out without leaving a null in a group.
  const auto groups = cfg::TrickPhaseCfg::Groups({1, 2, 3, 99});
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].size(), 1u);
  EXPECT_EQ(groups[0][0]->id, 2);
  ASSERT_EQ(groups[1].size(), 2u);
  EXPECT_EQ(groups[1][0]->id, 1);
  EXPECT_EQ(groups[1][1]->id, 3);
}

TEST_F(DomainRules, MaskEntriesReplaceAPhaseSoundsAndDuration) {
  auto phase = Make<cfg::TrickPhaseCfg>([](auto& r) {
    r.duration = 800, r.audioCfgId1 = 11, r.audioCfgId2 = 0;
    cfg::MaskAudio none;
    cfg::MaskAudio worn;
    // A sound of 0 in a mask entry replaces nothing, so the phase's own sound stays; the duration
    // is taken from the entry.
    worn.maskId = 2, worn.duration = 500, worn.audioCfgId1 = 0, worn.audioCfgId2 = 22;
    r.listMaskAudio = {none, worn};
  });
  struct Case {
    int32_t mask;
    bool opposing;
    int32_t duration;
    int32_t audio;
  } cases[] = {{0, false, 800, 11}, {0, true, 800, 11},  // no opposing sound: plays its own
               {1, false, 800, 11},                      // entry with maskId 0 is unused
               {2, false, 500, 11}, {2, true, 500, 22}, {3, true, 800, 11}};
  // Mask 2 brings the duration down to 500 on both sides. The own side keeps 11 because the
  // entry's first sound is 0, and the opposing side takes 22. Mask 3 has no entry and leaves the
  // phase as it is.
  for (const auto& c : cases) {
    const auto play = cfg::TrickPhaseCfg::PlaybackFor(phase, c.mask, c.opposing);
    EXPECT_EQ(play.duration, c.duration) << c.mask;
    EXPECT_EQ(play.audioCfgId, c.audio) << c.mask;
  }
  // Now neither side has a sound. The id 0 says that there is nothing to play, but the duration
  // still counts.
  phase.audioCfgId1 = 0;
  EXPECT_EQ(cfg::TrickPhaseCfg::PlaybackFor(phase, 0, false).audioCfgId, 0);
  EXPECT_EQ(cfg::TrickPhaseCfg::PlaybackFor(phase, 0, false).duration, 800);
}

TEST_F(DomainRules, DefeatAdviceSkipsBlankTextsInItsOwnOrder) {
  auto row = Make<cfg::LoseBattleCfg>([](auto& r) {
    r.getExp = " exp ", r.getEquipment = "equip", r.getSkill = "skill", r.getBuddy = "  ";
  });
  const auto advice = cfg::LoseBattleCfg::AdviceList(row);
  // Texts are trimmed before they are judged: " exp " becomes "exp", and the buddy text of two
  // blanks counts as empty, which leaves three of the four.
  ASSERT_EQ(advice.size(), 3u);
  EXPECT_EQ(advice[0].text, "exp");
  EXPECT_EQ(advice[1].text, "equip");
  EXPECT_EQ(advice[2].text, "skill");
  // Once filled, this text takes index 1, ahead of the equipment text, although it is the last
  // field set above.
  row.getBuddy = "buddy";
  EXPECT_EQ(cfg::LoseBattleCfg::AdviceList(row)[1].text, "buddy");
}

TEST_F(DomainRules, FormationLookups) {
  // The text "0" stands for no formation; it is not read as a formation with id 0.
  EXPECT_TRUE(cfg::ZhenFaCfg::FormationIds("0").empty());
  EXPECT_EQ(cfg::ZhenFaCfg::FormationIds("3,5"), (std::vector<int32_t>{3, 5}));
  auto eye = [](int32_t id, int32_t eyeId, int32_t level) {
    return Make<cfg::ZhenYanUpgradeCfg>(
        [&](auto& r) { r.id = id, r.zhenyanid = eyeId, r.level = level; });
  };
  Put(std::vector{eye(1, 7, 1), eye(2, 7, 2), eye(3, 7, 3), eye(4, 8, 1), eye(5, 8, 2)});
  EXPECT_EQ(cfg::ZhenYanUpgradeCfg::MaxLevel(7), 3);
  EXPECT_EQ(cfg::ZhenYanUpgradeCfg::MaxLevel(8), 2);
  // Level 0 stands for an eye without any row.
  EXPECT_EQ(cfg::ZhenYanUpgradeCfg::MaxLevel(9), 0);
  ASSERT_NE(cfg::ZhenYanUpgradeCfg::Find(8, 2), nullptr);
  EXPECT_EQ(cfg::ZhenYanUpgradeCfg::Find(8, 2)->id, 5);
  // The rate is in ten-thousandths: 1234 x 2500 / 10000 = 308.5, cut to 308.
  EXPECT_EQ(cfg::ZhenYanUpgradeCfg::ShareBonus(1234, 2500), 308);
}

TEST_F(DomainRules, BuddyCurvesAndCounts) {
  auto quality = Make<cfg::BuddyQualityCfg>([](auto& r) { r.listStarItemNum = {10, 20}; });
  // The present star is the index into the list: star 0 needs 10 tokens. Star 2 is past the two
  // entries, so there is no next star and no value.
  EXPECT_EQ(cfg::BuddyQualityCfg::TokensForNextStar(quality, 0), 10);
  EXPECT_FALSE(cfg::BuddyQualityCfg::TokensForNextStar(quality, 2).has_value());

  Put(std::vector{Make<cfg::BuddyStarCfg>(
      [](auto& r) { r.id = 1, r.buddyCfgId = 5, r.star = 2, r.healthCoef = Curve(1, 2, 3); })});
  Put(std::vector{Make<cfg::BuddyWishCfg>(
      [](auto& r) { r.id = 1, r.buddycfgid = 5, r.level = 1, r.healthCoef = Curve(0, 0, 0.5f); })});
  // Curve(1, 2, 3) at 10 is 100 + 20 + 3 = 123, and wish level 1 adds its constant 0.5. The two
  // missing rows differ: without a wish row nothing is added, but without a star row the whole
  // result is 0, wish included.
  EXPECT_DOUBLE_EQ(cfg::BuddyStarCfg::PropertiesAt(5, 2, 0, 10).health, 123.0);  // no wish row
  EXPECT_DOUBLE_EQ(cfg::BuddyStarCfg::PropertiesAt(5, 2, 1, 10).health, 123.5);
  EXPECT_DOUBLE_EQ(cfg::BuddyStarCfg::PropertiesAt(5, 3, 1, 10).health, 0.0);  // no star row

  // 250 hundredths of a percent are 2.5 percent, cut to 2 for speech.
  EXPECT_EQ(cfg::BuddyTowerBuffCfg::SpokenPercent(
                Make<cfg::BuddyTowerBuffCfg>([](auto& r) { r.propadd = 250; })),
            2);
  Put(std::vector{Make<cfg::BuddyTowerCfg>([](auto& r) { r.id = 1; }),
                  Make<cfg::BuddyTowerCfg>([](auto& r) { r.id = 2; })});
  // Standing on the last floor, 2, is not yet the end; only a number past the highest row is.
  EXPECT_FALSE(cfg::BuddyTowerCfg::Finished(2));
  EXPECT_TRUE(cfg::BuddyTowerCfg::Finished(3));
}

// ---------------------------------------------------------------- skills and souls

TEST_F(DomainRules, SkillArithmetic) {
  auto skill = Make<cfg::SkillCfg>([](auto& r) { r.unlockExp = 250, r.canJuanExp = 100; });
  // 250 / 100 is 2.5, and half a fragment cannot be used, so the count goes up to 3. A fragment
  // worth 0 would mean dividing by zero and gives no value instead.
  EXPECT_EQ(cfg::SkillCfg::FragmentsNeeded(skill), 3);
  skill.canJuanExp = 0;
  EXPECT_FALSE(cfg::SkillCfg::FragmentsNeeded(skill).has_value());
  // Taken as milliseconds and points an hour: 3600 x 1000 / 3600000 = 1. One millisecond less
  // stays below a whole point and is cut to 0.
  EXPECT_EQ(cfg::SkillCfg::StudyPoints(3600, 1000), 1);  // one point every 3.6 s
  EXPECT_EQ(cfg::SkillCfg::StudyPoints(3599, 1000), 0);
  EXPECT_FALSE(
      cfg::SkillCfg::HasAdvanced(Make<cfg::SkillCfg>([](auto& r) { r.advancedSkillCfgId = -1; })));

  Put(std::vector{Make<cfg::KnowledgeCfg>([](auto& r) { r.level = 1; }),
                  Make<cfg::KnowledgeCfg>([](auto& r) { r.level = 2; })});
  EXPECT_EQ(cfg::KnowledgeCfg::MaxLevel(), 2);
  ASSERT_NE(cfg::KnowledgeCfg::AtLevel(2), nullptr);
  // A level past the last row gives null and not the last row, and level 0 does not fall back to
  // the first.
  EXPECT_EQ(cfg::KnowledgeCfg::AtLevel(3), nullptr);
  EXPECT_EQ(cfg::KnowledgeCfg::AtLevel(0), nullptr);

  Put(std::vector{
      Make<cfg::SkillUpgradeCfg>([](auto& r) { r.id = 1, r.skillCfgId = 4, r.level = 1; }),
      Make<cfg::SkillUpgradeCfg>([](auto& r) { r.id = 2, r.skillCfgId = 4, r.level = 3; })});
  // The cap is 3 although level 2 has no row, so it is not the number of rows. A skill without
  // rows has cap 0.
  EXPECT_EQ(cfg::SkillUpgradeCfg::LevelCap(4), 3);
  EXPECT_EQ(cfg::SkillUpgradeCfg::LevelCap(5), 0);
  EXPECT_EQ(cfg::WuxueSellCfg::ByItem(77), nullptr);
}

TEST_F(DomainRules, SoulScoreAndLivingSkills) {
  auto prop = Make<cfg::KongfuSoulRandomPropertyCfg>([](auto& r) { r.onePropertyScore = 0.3f; });
  EXPECT_EQ(cfg::KongfuSoulRandomPropertyCfg::Score(prop, 5), 2);  // 1.5 + 0.5 truncated
  EXPECT_FALSE(cfg::KongfuSoulCfg::CanRaise(
      Make<cfg::KongfuSoulCfg>([](auto& r) { r.upLevelKongfuSoulCfgId = 0; })));
  auto living = Make<cfg::LivingCfg>([](auto& r) { r.maxUpgradeLevel = 10; });
  // A skill at its highest level cannot be raised; the last raise starts from one level below.
  EXPECT_FALSE(cfg::LivingCfg::CanRaise(living, 10));
  EXPECT_TRUE(cfg::LivingCfg::CanRaise(living, 9));
  // Both rows have type 3, and this lookup keeps the later one. Others, such as TitleCfg::Find,
  // keep the first, so one shared rule for repeated rows would change results.
  Put(std::vector{Make<cfg::LivingCfg>([](auto& r) { r.id = 1, r.type = 3; }),
                  Make<cfg::LivingCfg>([](auto& r) { r.id = 2, r.type = 3; })});
  ASSERT_NE(cfg::LivingCfg::ByType(3), nullptr);
  EXPECT_EQ(cfg::LivingCfg::ByType(3)->id, 2);
}

// ---------------------------------------------------------------- world

TEST_F(DomainRules, SurfaceColourCodesAndPixels) {
  EXPECT_EQ(cfg::MapCfg::ColourCode(1, 1, 1), 7);  // needs eight surface entries
  // Each channel gives one bit. Only 0.6 counts here, the second channel, worth 2; 0.5 itself is
  // still off. All three together make 7.
  EXPECT_EQ(cfg::MapCfg::ColourCode(0.5f, 0.6f, 0), 2);
  auto map =
      Make<cfg::MapCfg>([](auto& r) { r.leftX = 0, r.rightX = 100, r.bottomZ = 0, r.topZ = 50; });
  // x 50 is halfway from 0 to 100 and lands on column 100 of 200; z 25 is halfway from 0 to 50 and
  // lands on row 50 of 100.
  const auto px = cfg::MapCfg::PixelAt(map, 50, 25, 200, 100);
  ASSERT_TRUE(px.has_value());
  EXPECT_EQ(px->column, 100);
  EXPECT_EQ(px->row, 50);
  // The map now has no width, so a share of it cannot be worked out and no pixel is given.
  map.rightX = 0;
  EXPECT_FALSE(cfg::MapCfg::PixelAt(map, 50, 25, 200, 100).has_value());
}

TEST_F(DomainRules, MapNamesAreTheTopMapsFollowedByTheirOwn) {
  auto map = [](int32_t id, int32_t up, const char* name, int32_t type) {
    return Make<cfg::MapCfg>(
        [&](auto& r) { r.id = id, r.preMapCfgId = up, r.name = name, r.type = type; });
  };
  // Map 3 lies under 2 and 2 under 1; the spoken name joins the top map's and its own, "TopLow",
  // and leaves "Mid" out. Map 4 names itself as its parent: the climb must stop there or it would
  // not end, and the name is said once.
  Put(std::vector{map(1, 0, "Top", 0), map(2, 1, "Mid", 1), map(3, 2, "Low", 2),
                  map(4, 4, "Loop", 0)});
  EXPECT_EQ(cfg::MapCfg::SpokenName(*cfg::MapCfg::Get(1)).text, "Top");
  EXPECT_EQ(cfg::MapCfg::SpokenName(*cfg::MapCfg::Get(3)).text, "TopLow");
  EXPECT_EQ(cfg::MapCfg::SpokenName(*cfg::MapCfg::Get(4)).text, "Loop");
  // The type decides: maps of type 1 and 2 are refused, and type 0 can be travelled to.
  EXPECT_FALSE(cfg::MapCfg::IsTravelTarget(*cfg::MapCfg::Get(2)));
  EXPECT_FALSE(cfg::MapCfg::IsTravelTarget(*cfg::MapCfg::Get(3)));
  EXPECT_TRUE(cfg::MapCfg::IsTravelTarget(*cfg::MapCfg::Get(1)));
}

TEST_F(DomainRules, GuideSpotsStretchByTheirShape) {
  auto rect = Make<cfg::SpotCfg>([](auto& r) {
    r.shape = 1, r.x = 10, r.z = 20, r.length = 400, r.width = 200, r.forwardAudioCfgId = 3;
  });
  EXPECT_TRUE(cfg::SpotCfg::IsGuideSpot(rect));
  // Length and width are in hundredths and spread to both sides of the centre: 400 is 4 units, so
  // x runs from 10 - 2 to 10 + 2, and 200 is 2 units, so z runs from 19 to 21.
  auto e = cfg::SpotCfg::GuideExtent(rect);
  EXPECT_FLOAT_EQ(e.minX, 8);
  EXPECT_FLOAT_EQ(e.maxX, 12);
  EXPECT_FLOAT_EQ(e.minZ, 19);
  EXPECT_FLOAT_EQ(e.maxZ, 21);
  // The circle has no forward sound, which is what makes the rectangle a guide spot. Its extent
  // can still be asked for: radius 300 reaches 3 units from the centre at 0.
  auto circle = Make<cfg::SpotCfg>([](auto& r) { r.shape = 0, r.radius = 300; });
  EXPECT_FALSE(cfg::SpotCfg::IsGuideSpot(circle));
  EXPECT_FLOAT_EQ(cfg::SpotCfg::GuideExtent(circle).maxZ, 3);
}

TEST_F(DomainRules, ChatsAreIndexedByDialogSpots) {
  // Type 4 marks a dialog spot, so the chat of spot 6 is not indexed. The spots are put before the
  // chats, so their types are known by the time a chat is looked up.
  Put(std::vector{Make<cfg::SpotCfg>([](auto& r) { r.id = 5, r.type = 4; }),
                  Make<cfg::SpotCfg>([](auto& r) { r.id = 6, r.type = 1; })});
  Put(std::vector{
      Make<cfg::NpcChatCfg>([](auto& r) { r.id = 1, r.spotCfgId = 5, r.listLogicTreeCfgId = {1}; }),
      Make<cfg::NpcChatCfg>([](auto& r) { r.id = 2, r.spotCfgId = 5, r.listLogicTreeCfgId = {2}; }),
      Make<cfg::NpcChatCfg>([](auto& r) { r.id = 3, r.spotCfgId = 6, r.listLogicTreeCfgId = {3}; }),
      Make<cfg::NpcChatCfg>([](auto& r) { r.id = 4, r.spotCfgId = 7; })});
  ASSERT_NE(cfg::NpcChatCfg::BySpot(5), nullptr);
  // Chats 1 and 2 stand at the same spot, and the later row is the one found.
  EXPECT_EQ(cfg::NpcChatCfg::BySpot(5)->id, 2);
  EXPECT_EQ(cfg::NpcChatCfg::BySpot(6), nullptr);  // not a dialog spot
  EXPECT_EQ(cfg::NpcChatCfg::BySpot(7), nullptr);  // empty list
}

TEST_F(DomainRules, MountCostsAndLevels) {
  auto trough =
      Make<cfg::FeedingTroughCfg>([](auto& r) { r.feedingCostItem = "1001,1;1001,5;bad"; });
  const auto choices = cfg::FeedingTroughCfg::FeedingChoices(trough);
  // The text is split at the semicolons and then at the comma; "bad" is no pair and is dropped
  // without harm to the rest. The same id twice stays two choices, whereas ItemRewards of the
  // treasure table adds repeated ids up.
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].id, 1001);
  EXPECT_EQ(choices[1].num, 5);
  cfg::MoneyBean a;
  a.id = -1;
  cfg::MoneyBean b;
  b.id = -2;
  // The ids -1 and -2 are not currencies, so neither entry gives a cost.
  EXPECT_TRUE(cfg::MountEquipCfg::CurrencyCosts({a, b}).empty());
  std::vector<cfg::MountEquipLevelCfg> rows;
  for (int32_t l = 1; l <= 5; ++l) {
    rows.push_back(
        Make<cfg::MountEquipLevelCfg>([&](auto& r) { r.id = l, r.equipCfgId = 30, r.level = l; }));
  }
  Put(rows);
  EXPECT_EQ(cfg::MountEquipLevelCfg::MaxLevel(30), 5);
  // Null for the level above the highest tells that level 5 cannot be raised further.
  EXPECT_EQ(cfg::MountEquipLevelCfg::Find(30, 6), nullptr);
}

// ---------------------------------------------------------------- activities

TEST_F(DomainRules, ActivityDaysAndNavigation) {
  auto act = Make<cfg::ActivityCfg>([](auto& r) {
    r.weekTime = "135", r.npcCfgId = 70, r.listMenPaiNpcCfgId = {71, 0};
  });
  // Each digit of weekTime names one day, so "135" runs on days 1, 3 and 5 only.
  for (int32_t day = 0; day <= 6; ++day) {
    EXPECT_EQ(cfg::ActivityCfg::RunsOn(act, day), day == 1 || day == 3 || day == 5) << day;
  }
  act.weekTime = "0";
  EXPECT_TRUE(cfg::ActivityCfg::RunsOn(act, 0));
  // Day 0 is spoken as 7, so the spoken number differs from the one stored in the text and passed
  // to RunsOn.
  EXPECT_EQ(cfg::ActivityCfg::SpokenDays(act), (std::vector<int32_t>{7}));
  // The school is a 1-based place in the list: school 1 gives 71. An entry of 0, or school 0,
  // falls back to the activity's own 70.
  EXPECT_EQ(cfg::ActivityCfg::NavigationNpc(act, 1), 71);
  EXPECT_EQ(cfg::ActivityCfg::NavigationNpc(act, 2), 70);  // school entry 0
  EXPECT_EQ(cfg::ActivityCfg::NavigationNpc(act, 0), 70);
}

TEST_F(DomainRules, TreasurePrizeTextsAddRepeatedItems) {
  using Prizes = std::vector<std::pair<int32_t, int64_t>>;
  struct Case {
    const char* text;
    Prizes prizes;
    bool logged;
  } cases[] = {{"5,2;5,3", {{5, 5}}, false},
               {"5,2;;6,1", {{5, 2}, {6, 1}}, false},
               {"", {}, false},
               {"5,2;7;8,1,1", {{5, 2}}, true}};
  // In the first case 2 + 3 are added up under id 5. An empty piece between two semicolons is
  // passed over silently, while a single value such as 7 or a triple such as 8,1,1 is dropped and
  // logged; the good pair 5,2 is kept.
  for (const auto& c : cases) {
    // A new recorder for each case, so that a message from one text is not counted for the next.
    engine::LogRecorder log;
    EXPECT_EQ(cfg::ActivityTreasureHuntingCfg::ItemRewards(c.text), c.prizes) << c.text;
    EXPECT_EQ(log.Contains("GetArrayStringToDic items is error"), c.logged) << c.text;
  }
}

TEST_F(DomainRules, RemainingPrizesCountUndrawnPools) {
  auto pool = [](int32_t index, int32_t server, int32_t round, int32_t num, const char* reward) {
    return Make<cfg::ActivityTreasureHuntingCfg>([&](auto& r) {
      r.index = index, r.serverId = server, r.rounds = round, r.rewardNum = num,
      r.itemReward = reward;
    });
  };
  Put(std::vector{pool(1, 9, 1, 3, "5,1"), pool(2, 9, 1, 2, "5,2;6,1"), pool(3, 8, 1, 5, "5,9"),
                  pool(4, 9, 2, 5, "5,9")});
  // Server 9 and round 1 leave pools 1 and 2. Pool 1 has 3 of 3 drawn and drops out. Pool 2 has 1
  // of 2 drawn, and the one left brings two of item 5 and one of item 6.
  const auto left = cfg::ActivityTreasureHuntingCfg::RemainingPrizes(
      9, 1, [](int32_t index) { return index == 1 ? 3 : 1; });
  EXPECT_EQ(left, (std::vector<std::pair<int32_t, int64_t>>{{5, 2}, {6, 1}}));
  auto invite =
      Make<cfg::ActivityInviteCfg>([](auto& r) { r.inviteReward = "1,100;2,200;1,300;3"; });
  const auto steps = cfg::ActivityInviteCfg::RewardSteps(invite);
  // Four pieces give two steps: the second entry for key 1 adds no step of its own, and "3" has no
  // drop and is left out.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].dropMainCfgId, 200);
  EXPECT_FALSE(cfg::FestivalActivityCfg::HasMenu(cfg::FestivalActivityCfg{}));
}

// ---------------------------------------------------------------- challenges and dream mode

TEST_F(DomainRules, TowerFloorsAndWeeklyBands) {
  std::vector<cfg::TowerCfg> floors;
  for (int32_t f = 1; f <= 30; ++f)
    floors.push_back(Make<cfg::TowerCfg>([&](auto& r) { r.floorId = f; }));
  Put(floors);
  struct Case {
    int32_t progress;
    int32_t won;
    bool climb;
  } cases[] = {{30, 29, true}, {31, 0, false}, {30, 30, false}, {1, 0, true}};
  // The floor must exist and must not be won yet. 30 after 29 won can be climbed, 30 after 30 won
  // cannot, and 31 has no row even though nothing is won.
  for (const auto& c : cases) EXPECT_EQ(cfg::TowerCfg::CanClimb(c.progress, c.won), c.climb);
  std::vector<cfg::NewTowerCfg> newFloors;
  for (int32_t f = 1; f <= 30; ++f)
    newFloors.push_back(Make<cfg::NewTowerCfg>([&](auto& r) { r.floorId = f; }));
  Put(newFloors);
  EXPECT_FALSE(cfg::NewTowerCfg::Finished(30));
  EXPECT_TRUE(cfg::NewTowerCfg::Finished(31));

  Put(std::vector{
      Make<cfg::TowerRankRawardCfg>([](auto& r) { r.id = 1, r.minRank = 1, r.maxRank = 10; }),
      Make<cfg::TowerRankRawardCfg>([](auto& r) { r.id = 2, r.minRank = 5, r.maxRank = 20; })});
  // The bands overlap from 5 to 10, and place 7 goes to the first row that fits. Both bounds
  // belong to a band, so 20 is still inside, while 0 and 21 are outside and give null.
  EXPECT_EQ(cfg::TowerRankRawardCfg::ForPlace(7)->id, 1);
  EXPECT_EQ(cfg::TowerRankRawardCfg::ForPlace(20)->id, 2);
  EXPECT_EQ(cfg::TowerRankRawardCfg::ForPlace(0), nullptr);
  EXPECT_EQ(cfg::TowerRankRawardCfg::ForPlace(21), nullptr);

  Put(std::vector{Make<cfg::GrabCfg>([](auto& r) { r.id = 1, r.mapCfgId = 50; }),
                  Make<cfg::GrabCfg>([](auto& r) { r.id = 2, r.mapCfgId = 50; })});
  // Of two grounds on one map the later is given; 0 stands for a map without a ground.
  EXPECT_EQ(cfg::GrabCfg::GroundOfMap(50), 2);
  EXPECT_EQ(cfg::GrabCfg::GroundOfMap(51), 0);
}

TEST_F(DomainRules, DreamLookupsTakeTheFirstMatchAndTheNextLevelByLevel) {
  Put(std::vector{
      Make<cfg::DreamFloorCfg>([](auto& r) { r.id = 1, r.dreamPlayId = 3, r.floor = 2; }),
      Make<cfg::DreamFloorCfg>([](auto& r) { r.id = 2, r.dreamPlayId = 3, r.floor = 2; })});
  EXPECT_EQ(cfg::DreamFloorCfg::Find(3, 2)->id, 1);
  auto lvl = [](int32_t id, int32_t level) {
    return Make<cfg::ZhouGongLevelCfg>(
        [&](auto& r) { r.id = id, r.zhougongCfgId = 4, r.level = level; });
  };
  // The next level is the entry's row of one level more, not the next id: rows of other
  // entries may stand between.
  auto other = Make<cfg::ZhouGongLevelCfg>([](auto& r) { r.id = 5, r.zhougongCfgId = 6; });
  // Rows 2 and 4 both hold level 1 of entry 4, and Find takes the first. Starting from row 4, the
  // next level is row 3, which stands before it in the file, so the search has to go over the
  // whole table.
  Put(std::vector{lvl(1, 0), other, lvl(2, 1), lvl(3, 2), lvl(4, 1)});
  EXPECT_EQ(cfg::ZhouGongLevelCfg::NextLevel(*cfg::ZhouGongLevelCfg::Get(1))->id, 2);
  EXPECT_EQ(cfg::ZhouGongLevelCfg::NextLevel(*cfg::ZhouGongLevelCfg::Get(3)), nullptr);  // top
  EXPECT_EQ(cfg::ZhouGongLevelCfg::NextLevel(*cfg::ZhouGongLevelCfg::Get(4))->id, 3);
  EXPECT_EQ(cfg::ZhouGongLevelCfg::NextLevel(*cfg::ZhouGongLevelCfg::Get(5)), nullptr);
  EXPECT_EQ(cfg::ZhouGongLevelCfg::Find(4, 1)->id, 2);
  auto card = [](int32_t id, int32_t branch, int32_t level) {
    return Make<cfg::DreamCardLevelCfg>(
        [&](auto& r) { r.id = id, r.cardCfgId = 7, r.branchCardId = branch, r.level = level; });
  };
  Put(std::vector{card(1, 1, 0), card(2, 2, 0), card(3, 1, 1), card(4, 2, 1)});
  // The next level stays on the same branch: row 1 leads to row 3 and not to row 4, though both
  // are level 1 of card 7. Row 3 has no level 2 on its branch, hence the null below.
  EXPECT_EQ(cfg::DreamCardLevelCfg::NextLevel(*cfg::DreamCardLevelCfg::Get(1))->id, 3);
  EXPECT_EQ(cfg::DreamCardLevelCfg::NextLevel(*cfg::DreamCardLevelCfg::Get(2))->id, 4);
  EXPECT_EQ(cfg::DreamCardLevelCfg::NextLevel(*cfg::DreamCardLevelCfg::Get(3)), nullptr);

  auto plot = Make<cfg::DreamPlotCfg>([](auto& r) {
    cfg::PlotBranch a, b, c;
    a.branchName = "a", b.branchName = "-1", c.branchName = "c";
    r.branchList = {a, b, c};
  });
  const auto offered = cfg::DreamPlotCfg::OfferedBranches(plot);
  ASSERT_EQ(offered.size(), 2u);
  // The name "-1" marks an unused branch. With it left out, index 1 of the result is the third
  // branch of the row, so the two lists must not share an index.
  EXPECT_EQ(offered[1]->branchName, "c");
}

// ---------------------------------------------------------------- rankings and pvp

TEST_F(DomainRules, ThresholdsAndLadderBands) {
  std::vector<cfg::TimesReward> list(2);
  list[0].times = 5;
  list[1].times = 10;
  // The result points into the list passed in, so it holds only as long as that list lives and is
  // not resized. Null means that the last threshold has been reached.
  EXPECT_EQ(cfg::ContestCfg::NextThreshold(list, 4), &list[0]);
  EXPECT_EQ(cfg::ContestCfg::NextThreshold(list, 5), &list[1]);  // reached at equality
  EXPECT_EQ(cfg::ContestCfg::NextThreshold(list, 10), nullptr);

  Put(std::vector{
      Make<cfg::LadderReward>([](auto& r) { r.id = 1, r.range.up = 1, r.range.down = 3; }),
      Make<cfg::LadderReward>([](auto& r) { r.id = 2, r.range.up = 3, r.range.down = 9; })});
  // The bands meet at place 3, which goes to the first row; up is the smaller number and down the
  // larger.
  EXPECT_EQ(cfg::LadderReward::ForPlace(3)->id, 1);
  EXPECT_EQ(cfg::LadderReward::ForPlace(4)->id, 2);
  EXPECT_EQ(cfg::LadderReward::ForPlace(10), nullptr);
}

TEST_F(DomainRules, RankDivisionsTitlesAndRewardBands) {
  auto div = [](int32_t id, int32_t type, int32_t min, int32_t max) {
    return Make<cfg::RankNameCfg>(
        [&](auto& r) { r.id = id, r.rankType = type, r.rankmin = min, r.rankmax = max; });
  };
  Put(std::vector{div(1, 0, 1, 10), div(2, 0, 11, 50), div(3, 6, 1, 100)});
  // Place 11 falls in the row from 11 to 50. The place within the division counts from its lower
  // bound, 11 - 11 + 1 = 1. Row 3 spans 11 too but belongs to rank type 6.
  const auto d = cfg::RankNameCfg::DivisionOf(0, 11);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->row->id, 2);
  EXPECT_EQ(d->place, 1);
  EXPECT_FALSE(cfg::RankNameCfg::DivisionOf(0, 51).has_value());
  EXPECT_EQ(cfg::RankNameCfg::OfType(0).size(), 2u);

  Put(std::vector{
      Make<cfg::TitleCfg>([](auto& r) { r.id = 1, r.rankType = 1, r.rank = 1, r.name = "a"; }),
      Make<cfg::TitleCfg>([](auto& r) { r.id = 2, r.rankType = 1, r.rank = 1, r.name = "b"; })});
  // Both rows have the same type and rank; the first is kept.
  EXPECT_EQ(cfg::TitleCfg::Find(1, 1)->name, "a");
  EXPECT_EQ(cfg::TitleCfg::Find(1, 2), nullptr);

  auto band = [](int32_t id, int32_t min, int32_t max) {
    return Make<cfg::CombatRankRewardCfg>(
        [&](auto& r) { r.id = id, r.rankReward.minRank = min, r.rankReward.maxRank = max; });
  };
  Put(std::vector{band(1, 11, 20), band(2, 21, 50), band(3, 45, 51)});
  const auto bands = cfg::CombatRankRewardCfg::ForDivision(11, 50);
  ASSERT_EQ(bands.size(), 2u);  // maxRank 51 lies past the division
  // Places are renumbered from the start of the division at 11: the band 11 to 20 becomes 1 to 10,
  // and 21 to 50 becomes 11 to 40.
  EXPECT_EQ(bands[0].firstPlace, 1);
  EXPECT_EQ(bands[0].lastPlace, 10);
  EXPECT_EQ(bands[1].firstPlace, 11);
  EXPECT_EQ(bands[1].lastPlace, 40);

  // Listed bands need a first place, a last place and a drop; a zero in any of them is a gap.
  struct BandCase {
    int32_t minRank, maxRank, drop;
    bool listed;
  };
  const BandCase bandCases[] = {{1, 1, 3, true},   {2, 10, 4, true},   {0, 0, 0, false},
                                {0, 0, 3, false},  {0, 10, 3, false},  {1, 0, 3, false},
                                {1, 10, 0, false}, {-1, 10, 3, false}, {1, 10, -2, false}};
  std::vector<cfg::RankReward> listed;
  auto single = Make<cfg::SingleRankCfg>([&](auto& r) {
    for (const BandCase& c : bandCases) {
      cfg::RankReward b;
      b.minRank = c.minRank, b.maxRank = c.maxRank, b.dropMainCfgId = c.drop;
      r.listRankReward.push_back(b);
      // The expected list grows in the same pass as the row, so the comparison below covers the
      // order of the bands as well as the choice.
      if (c.listed) listed.push_back(b);
    }
  });
  const auto got = cfg::SingleRankCfg::ListedRewards(single);
  ASSERT_EQ(got.size(), listed.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].minRank, listed[i].minRank) << i;
    EXPECT_EQ(got[i].maxRank, listed[i].maxRank) << i;
    EXPECT_EQ(got[i].dropMainCfgId, listed[i].dropMainCfgId) << i;
  }

  auto fight =
      Make<cfg::AllServerFightCfg>([](auto& r) { r.betamounts16 = 16, r.betamounts4 = 4; });
  // Each round size has a field of its own: 4 reads betamounts4. For 3 there is no field, so there
  // is no amount rather than a nearby one.
  EXPECT_EQ(cfg::AllServerFightCfg::BetAmount(fight, 4), 4);
  EXPECT_FALSE(cfg::AllServerFightCfg::BetAmount(fight, 3).has_value());
}

// ---------------------------------------------------------------- minigames

TEST_F(DomainRules, RhythmTapWindowAndPoemGrid) {
  auto melody = Make<cfg::MelodyConstantCfg>(
      [](auto& r) { r.hintAheadOfTime = 500, r.offsetTimeLeft = 300, r.offsetTimeRight = 700; });
  struct Tap {
    int64_t at;
    bool right;
  } taps[] = {{9799, false}, {9800, true}, {10000, true}, {10200, true}, {10201, false}};
  // The offsets count from the hint and not from the beat. The hint for a beat at 10000 comes at
  // 10000 - 500 = 9500, so the window runs from 9500 + 300 = 9800 to 9500 + 700 = 10200, both ends
  // included.
  for (const auto& t : taps)
    EXPECT_EQ(cfg::MelodyConstantCfg::InTapWindow(melody, 10000, t.at), t.right) << t.at;

  auto poem =
      Make<cfg::PoemConstantCfg>([](auto& r) { r.row = 3, r.col = 4, r.pickTimeInterval = 300; });
  // Four columns on 960 are 240 wide, so x 959 lies in column 3. y grows upwards, so y 1 lies in
  // the bottom row, 2, and the cell is 2 x 4 + 3 = 11.
  EXPECT_EQ(cfg::PoemConstantCfg::CellAt(poem, 959, 1, 960, 640), 11);  // bottom right
  EXPECT_EQ(cfg::PoemConstantCfg::CellAt(poem, 0, 640, 960, 640), 0);   // top left
  // The right edge, x 960, is already outside the grid, while the top edge, y 640, still belongs
  // to the first row.
  EXPECT_FALSE(cfg::PoemConstantCfg::CellAt(poem, 960, 640, 960, 640).has_value());
  poem.row = 0;
  // Without rows the height cannot be divided, so no cell is given.
  EXPECT_FALSE(cfg::PoemConstantCfg::CellAt(poem, 10, 10, 960, 640).has_value());
  EXPECT_FALSE(cfg::PoemConstantCfg::PickAllowed(poem, 299));
  EXPECT_TRUE(cfg::PoemConstantCfg::PickAllowed(poem, 300));
}

// ---------------------------------------------------------------- social

TEST_F(DomainRules, IntimacyTiersAndTheirSummedBonus) {
  auto tier = [](int32_t id, int64_t min, int64_t max, int32_t hp) {
    return Make<cfg::IntimacyCfg>(
        [&](auto& r) { r.id = id, r.intimacyMin = min, r.intimacyMax = max, r.addHealth = hp; });
  };
  Put(std::vector{tier(1, 0, 99, 10), tier(2, 100, 199, 20), tier(3, 200, 50, 40)});
  struct Case {
    int64_t intimacy;
    std::size_t tier;
    int64_t health;
  } cases[] = {{50, 0, 10}, {150, 1, 30}, {1001, 2, 70}, {-5, 0, 10}, {600, 0, 10}};
  for (const auto& c : cases) {
    // 50 and 150 fall in the first two tiers. 1001 is above the top of 1000 passed in and takes
    // the last tier. -5 and 600 fit none, since a range from 200 to 50 holds nothing, and fall
    // back to the first.
    EXPECT_EQ(cfg::IntimacyCfg::TierPosition(c.intimacy, 1000), c.tier) << c.intimacy;
    // The bonus adds up the tiers up to and including the one reached: 10, then 10 + 20 = 30, then
    // 10 + 20 + 40 = 70.
    EXPECT_EQ(cfg::IntimacyCfg::MarriedBonus(c.intimacy, 1000).health, c.health) << c.intimacy;
  }
}

TEST_F(DomainRules, SocialBandsAndLimits) {
  Put(std::vector{Make<cfg::MarryAgeCfg>([](auto& r) { r.id = 2, r.days = 30, r.ageName = "b"; }),
                  Make<cfg::MarryAgeCfg>([](auto& r) { r.id = 1, r.days = 10, r.ageName = "a"; })});
  // A row's days are the bound below which it applies: 9 is under 10 and gives "a", although "b"
  // stands first in the file. Past the last bound the last band stays, as 30 shows.
  EXPECT_EQ(cfg::MarryAgeCfg::ForDays(9)->ageName, "a");
  EXPECT_EQ(cfg::MarryAgeCfg::ForDays(10)->ageName, "b");  // exactly a bound: next band
  EXPECT_EQ(cfg::MarryAgeCfg::ForDays(30)->ageName, "b");
  EXPECT_EQ(cfg::MarryCfg::Settings(), nullptr);

  auto roll = Make<cfg::SwornSoulRandomPropertyCfg>([](auto& r) {
    cfg::SwornSoulPropMaxRate a, b;
    a.maxRate = 9, a.possibility = 0, b.maxRate = 4, b.possibility = 0;
    r.maxRatePossibly = {a, b};
  });
  // A rate counts only when its possibility is above 0. With both at 0 the highest is 0; once the
  // second has 5 the answer is 4, because the 9 still cannot come up.
  EXPECT_EQ(cfg::SwornSoulRandomPropertyCfg::HighestRate(roll), 0);
  roll.maxRatePossibly[1].possibility = 5;
  EXPECT_EQ(cfg::SwornSoulRandomPropertyCfg::HighestRate(roll), 4);

  auto chat = Make<cfg::ChatCfg>([](auto& r) { r.worldRoomNum = 3; });
  // World rooms are numbered from 1 to worldRoomNum, so with three of them 0 and 4 are outside.
  EXPECT_FALSE(cfg::ChatCfg::IsWorldRoom(chat, 0));
  EXPECT_TRUE(cfg::ChatCfg::IsWorldRoom(chat, 3));
  EXPECT_FALSE(cfg::ChatCfg::IsWorldRoom(chat, 4));
  // A need of -1 marks the level from which there is no further one.
  EXPECT_TRUE(
      cfg::FactionCfg::IsTopLevel(Make<cfg::FactionCfg>([](auto& r) { r.levelUpBoom = -1; })));
  Put(std::vector{Make<cfg::SwornSoulCourageUpgradeCfg>(
      [](auto& r) { r.id = 1, r.courageId = 2, r.level = 1; })});
  EXPECT_EQ(cfg::SwornSoulCourageUpgradeCfg::Find(2, 2), nullptr);  // cannot be raised
  Put(std::vector{Make<cfg::FactionManagerCfg>([](auto& r) { r.id = 1, r.factionJob = 3; }),
                  Make<cfg::FactionManagerCfg>([](auto& r) { r.id = 2, r.factionJob = 3; })});
  // Two rows have the job 3; the first in the file is used.
  EXPECT_EQ(cfg::FactionManagerCfg::ByJob(3)->id, 1);
}

// ---------------------------------------------------------------- trade

TEST_F(DomainRules, TradingHouseCategoriesAndLookups) {
  Put(std::vector{
      Make<cfg::DealCategoryCfg>([](auto& r) { r.id = 5, r.menu = 1, r.nextMenu = "12,13"; }),
      Make<cfg::DealCategoryCfg>([](auto& r) { r.id = 2, r.menu = 1, r.nextMenu = "-1"; }),
      Make<cfg::DealCategoryCfg>([](auto& r) { r.id = 12, r.menu = 2, r.nextMenu = "-1"; })});
  // The rows of menu 1 come sorted by id, so 2 stands before 5 although the file has them the
  // other way round. Row 12 is of menu 2 and is reached only as a child of row 5.
  const auto top = cfg::DealCategoryCfg::TopLevel();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->id, 2);
  // "-1" in nextMenu means no children; it is not the id of a category.
  EXPECT_TRUE(cfg::DealCategoryCfg::IsLeaf(*top[0]));
  EXPECT_EQ(cfg::DealCategoryCfg::ChildIds(*top[1]), (std::vector<int32_t>{12, 13}));
  EXPECT_TRUE(cfg::DealCategoryCfg::IsLeaf(*cfg::DealCategoryCfg::Get(12)));

  Put(std::vector{Make<cfg::DealCfg>([](auto& r) { r.id = 1, r.dealType = 0, r.cfgId = 7; }),
                  Make<cfg::DealCfg>([](auto& r) { r.id = 2, r.dealType = 0, r.cfgId = 7; })});
  EXPECT_EQ(cfg::DealCfg::Find(0, 7)->id, 1);
  EXPECT_EQ(cfg::DealCfg::Find(4, 7), nullptr);

  Put(std::vector{Make<cfg::DealKongfuSoulRPCfg>([](auto& r) {
    r.id = 1, r.level = 30, r.quality = 2, r.propertyNumber = 3, r.combatC = 1.5f;
  })});
  // Level 35 is priced by the row of level 30: 1.5 x 101 = 151.5, cut to 151. Level 40 is no
  // longer covered by that row, and the price 0 stands for no recommendation.
  EXPECT_EQ(cfg::DealKongfuSoulRPCfg::RecommendedPrice(35, 2, 3, 101), 151);
  EXPECT_EQ(cfg::DealKongfuSoulRPCfg::RecommendedPrice(40, 2, 3, 101), 0);
  // The rate times the score in single precision: 0.7f * 10 is 7 (in double it is 6.99...).
  Put(std::vector{Make<cfg::DealKongfuSoulRPCfg>([](auto& r) {
    r.id = 1, r.level = 30, r.quality = 2, r.propertyNumber = 3, r.combatC = 0.7f;
  })});
  EXPECT_EQ(cfg::DealKongfuSoulRPCfg::RecommendedPrice(30, 2, 3, 10), 7);
  EXPECT_EQ(cfg::DealRoomDesignRPCfg::RecommendedPrice(1, 1), 0);

  struct Case {
    int32_t disCount;
    const char* spoken;  // nullptr: no discount
  } cases[] = {{0, nullptr}, {100, nullptr}, {1, "0.1"}, {85, "8.5"}, {80, "8"}};
  // The stored percentage is spoken in tenths: 85 is "8.5", and 80 is "8" without a ".0". Both 0
  // and 100 mean the full price and give no text.
  for (const auto& c : cases) {
    const auto s =
        cfg::ShopCfg::SpokenDiscount(Make<cfg::ShopCfg>([&](auto& r) { r.disCount = c.disCount; }));
    EXPECT_EQ(s.has_value(), c.spoken != nullptr) << c.disCount;
    if (s && c.spoken) {
      EXPECT_EQ(*s, c.spoken);
    }
  }
  EXPECT_TRUE(
      cfg::MarketCategoryCfg::OfferedSubCategories(cfg::MarketCategoryCfg{}, nullptr).empty());
}

// ---------------------------------------------------------------- home

TEST_F(DomainRules, HomeLookupsAndArithmetic) {
  engine::LogRecorder log;
  Put(std::vector{
      Make<cfg::DecoGainUpgradeCfg>([](auto& r) { r.id = 1, r.decoCfgId = 4, r.level = 1; }),
      Make<cfg::DecoGainUpgradeCfg>([](auto& r) { r.id = 2, r.decoCfgId = 4, r.level = 1; })});
  // The pair (4, 1) is there twice; the first row is used and the repeat is logged.
  EXPECT_EQ(cfg::DecoGainUpgradeCfg::Find(4, 1)->id, 1);
  EXPECT_TRUE(log.Contains("[DecoGainUpgradeCfg.Find]"));

  Put(std::vector{
      Make<cfg::RoomUpgradeCfg>([](auto& r) { r.id = 1, r.roomType = 2, r.level = 1; }),
      Make<cfg::RoomUpgradeCfg>([](auto& r) { r.id = 2, r.roomType = 2, r.level = 1; }),
      Make<cfg::RoomUpgradeCfg>([](auto& r) { r.id = 3, r.roomType = 2, r.level = 4; })});
  // Here the later of two equal rows wins, the opposite of DecoGainUpgradeCfg::Find above. The two
  // lookups cannot share one rule without changing results.
  EXPECT_EQ(cfg::RoomUpgradeCfg::Find(2, 1)->id, 2);
  EXPECT_EQ(cfg::RoomUpgradeCfg::MaxLevel(2), 4);
  Put(std::vector{Make<cfg::DecoUpgradeCfg>(
                      [](auto& r) { r.id = 1, r.decoType = 1, r.decoQuality = 2, r.level = 3; }),
                  Make<cfg::DecoUpgradeCfg>(
                      [](auto& r) { r.id = 2, r.decoType = 1, r.decoQuality = 2, r.level = 3; })});
  EXPECT_EQ(cfg::DecoUpgradeCfg::Find(1, 2, 3)->id, 2);
  EXPECT_EQ(cfg::DecoUpgradeCfg::MaxLevel(1, 2), 3);

  struct Run {
    int64_t seconds;
    int32_t speed;
    int64_t yield;
  } runs[] = {{5400, 100, 150}, {3600, 7, 7}, {1800, 7, 3}};
  // The yield is seconds x speed / 3600, cut to a whole number: 5400 x 100 / 3600 = 150, and 1800
  // x 7 / 3600 = 3.5 gives 3.
  for (const auto& r : runs)
    EXPECT_EQ(cfg::RoomUpgradeCfg::ProductionYield(r.seconds, r.speed), r.yield);

  auto main = Make<cfg::MainRoomUpgradeCfg>([](auto& r) { r.costTime = 100, r.costGold = 250; });
  // The price is the remaining time's share of the cost: 50 x 250 / 100 = 125. It is held at 1 or
  // more, so no time left, or a negative time, still costs 1.
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, 50), 125);
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, 0), 1);
  // Without a time the row gives no rate: the least price.
  main.costTime = 0;
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, 50), 1);
  main.costTime = 7200, main.costGold = 3600;
  // The rate is half a gold a second here. Cut to a whole number before multiplying it would be 0,
  // and the price would drop from 300 to the least price of 1.
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, 600), 300);
  main.costTime = 300, main.costGold = 900;
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, 90), 270);
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::CutShortGold(main, -5), 1);
  Put(std::vector{
      Make<cfg::MainRoomUpgradeCfg>([](auto& r) { r.level = 1; }),
      Make<cfg::MainRoomUpgradeCfg>([](auto& r) { r.level = 2; }),
      Make<cfg::MainRoomUpgradeCfg>([](auto& r) { r.level = 3, r.listOpenRoomCfgId = {8}; })});
  // Level 2 opens no room, so the search from 1 goes on to 3. The level asked about does not count
  // itself: from 3 on nothing follows, and the answer is 0.
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::NextRoomOpeningLevel(1), 3);
  EXPECT_EQ(cfg::MainRoomUpgradeCfg::NextRoomOpeningLevel(3), 0);
}

// ---------------------------------------------------------------- recharge

TEST_F(DomainRules, GradesWithoutRewardAreLeftOutAndRefused) {
  cfg::DayRecharge day;
  day.reward.resize(3);
  day.reward[0].rechargeNumber = 600;
  day.reward[1].rechargeNumber = -1;
  day.reward[2].rechargeNumber = 6800;
  const auto listed = cfg::EverydayRechargeCfg::ListedGrades(day);
  ASSERT_EQ(listed.size(), 2u);
  // The grades keep their own index when one is left out: the second listed grade is number 2, not
  // 1. Renumbering them would make Grade(day, 1) refuse what the list had offered.
  EXPECT_EQ(listed[1].first, 2);
  EXPECT_EQ(cfg::EverydayRechargeCfg::Grade(day, 1), nullptr);
  EXPECT_EQ(cfg::EverydayRechargeCfg::Grade(day, 3), nullptr);  // list shorter than the grade
  EXPECT_NE(cfg::EverydayRechargeCfg::Grade(day, 2), nullptr);

  auto fund = Make<cfg::FundCfg>([](auto& r) {
    r.whichGrade.resize(2);
    // A level of -1 marks a grade that is not offered, as the recharge number -1 does above.
    r.whichGrade[0].needLevel = -1;
    r.whichGrade[1].needLevel = 30;
  });
  EXPECT_EQ(cfg::FundCfg::Grade(fund, 0), nullptr);
  EXPECT_EQ(cfg::FundCfg::ListedGrades(fund).size(), 1u);

  struct Money {
    int64_t hundredths;
    bool fraction;
    const char* spoken;
  } money[] = {{6800, false, "68"},
               {650, true, "6.5"},
               {650, false, "6"},
               {605, true, "6.05"},
               {600, true, "6"}};
  // Amounts are in hundredths: 650 is "6.5" with the fraction and "6" without, cut and not
  // rounded. A zero at the end is not spoken, but one inside is kept, so 605 is "6.05".
  for (const auto& m : money)
    EXPECT_EQ(cfg::RechargeCfg::SpokenAmount(m.hundredths, m.fraction), m.spoken);

  // The name "NULL" is a text of four letters in the table, not a missing value; it marks a rank
  // without a reward entry.
  EXPECT_FALSE(cfg::ActivityRankCfg::HasRewardEntry(
      Make<cfg::ActivityRankCfg>([](auto& r) { r.rankName = "NULL"; })));
  EXPECT_TRUE(cfg::ActivityRankCfg::HasRewardEntry(
      Make<cfg::ActivityRankCfg>([](auto& r) { r.rankName = "Top"; })));
  cfg::AccCost cost;
  cost.costNum = 100;
  // What is missing is held at 0 once more than the cost is reached, 130 of 100; with 30 it is 100
  // - 30 = 70.
  EXPECT_EQ(cfg::AccCostCfg::Missing(cost, 130), 0);
  EXPECT_EQ(cfg::AccCostCfg::Missing(cost, 30), 70);
}

}  // namespace

namespace {

TEST_F(DomainRules, LevelWindowsCooldownsAndWellPrices) {
  auto boss =
      Make<cfg::BossCfg>([](auto& r) { r.minLevel = 30, r.maxLevel = 40, r.killCDCost = 50; });
  struct Case {
    int32_t level;
    bool inside;
  } cases[] = {{29, false}, {30, true}, {40, true}, {41, false}};
  // Both bounds belong to the window: 30 and 40 are inside, 29 and 41 outside.
  for (const auto& c : cases)
    EXPECT_EQ(cfg::BossCfg::InLevelWindow(boss, c.level), c.inside) << c.level;
  // Having exactly the cost is enough.
  EXPECT_TRUE(cfg::BossCfg::CanClearCooldown(boss, 50));
  EXPECT_FALSE(cfg::BossCfg::CanClearCooldown(boss, 49));
  auto ground = Make<cfg::GrabCfg>([](auto& r) { r.minLevel = 30, r.maxLevel = 40; });
  for (const auto& c : cases)
    EXPECT_EQ(cfg::GrabCfg::InLevelWindow(ground, c.level), c.inside) << c.level;

  // Ten draws cost 10000000000, far above the 32-bit limit of 2147483647, so the product has to be
  // taken in 64 bits. In 32 bits it would overflow, and the check one below the price would mean
  // nothing. 10LL does the same for the test's own numbers.
  auto well = Make<cfg::WishingWellConstant>([](auto& r) { r.onecost = 1000000000; });
  EXPECT_FALSE(cfg::WishingWellConstant::CanDraw(well, 10, 10LL * 1000000000 - 1));
  EXPECT_TRUE(cfg::WishingWellConstant::CanDraw(well, 10, 10LL * 1000000000));
}

TEST_F(DomainRules, SiegeSummaryAndArenaTierNames) {
  auto buff =
      Make<cfg::PointExchangeCfg>([](auto& r) { r.costPoint = 0, r.addhpper = 1500, r.addhp = 7; });
  EXPECT_FALSE(cfg::PointExchangeCfg::Offered(buff));  // still counts when held
  cfg::PointExchangeCfg::Props base;
  base.hp = 1001;
  base.phyatk = 50;
  // Each entry pairs a row with the number held. 2 x 1500 ten-thousandths make 30 percent, taken
  // on the base alone; the flat 2 x 7 is added afterwards. Raising 1001 + 14 by 30 percent would
  // give 1319 instead of 1315.
  const auto sum = cfg::PointExchangeCfg::Summary(base, {{&buff, 2}});
  EXPECT_EQ(sum.hp, 1301 + 14);  // 1001 x 1.3 = 1301.3, truncated, plus 2 x 7
  EXPECT_EQ(sum.phyatk, 50);

  auto tier = Make<cfg::BloodyDuanweiCfg>(
      [](auto& r) { r.duanweiName = "shown", r.duanweiNamePinyin = "spoken"; });
  // The flag chooses the spoken form of the name over the shown one.
  EXPECT_EQ(cfg::BloodyDuanweiCfg::TierName(tier, true), "spoken");
  EXPECT_EQ(cfg::BloodyDuanweiCfg::TierName(tier, false), "shown");
}

}  // namespace

}  // namespace domain_tables_rules_test
