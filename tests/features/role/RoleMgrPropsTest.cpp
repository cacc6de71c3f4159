// The role's property totals and combat figures, against scripted bonus and combat sources in
// the hub's registries and small tables: the sums, weights, rounding and order of each figure,
// the grades, the speech of a change of combat power, and the parts a missing row leaves at 0.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleProvider.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "hub/PropSources.h"
#include "net/RoleMsg.h"

namespace role_mgr_props_test {

namespace {

using hub::CombatSources;
using hub::PropSource;
using hub::PropSources;

// Bonuses by source and property type.
using Bonuses = std::map<PropSource, std::map<int, int>>;

// Each registered function holds its own copy of the type map, because the sources are called long
// after the argument, often a temporary, is gone. A type without an entry gives 0, so a case names
// just the bonuses it needs.
void RegisterBonuses(const Bonuses& bonuses) {
  for (const auto& [source, byType] : bonuses) {
    PropSources::Register(source, [byType = byType](int t) {
      auto it = byType.find(t);
      return it == byType.end() ? 0 : it->second;
    });
  }
}

class CountingWelfare : public hub::IWelfare {
 public:
  int fundHints = 0;
  void ShowFundHint() override { ++fundHints; }
};

// The weights row carries this id and LoadTables points COMBAT_CFG_ID at it. The two must agree
// for the weights to be found; one case below sets the constant to 99 to make the lookup fail.
constexpr int kCombatCfgId = 3;
constexpr int kLevel = 10;

// Gives each test the same small tables and a role with no bonuses. The tests that run a table of
// cases call Fresh again for every case, since the manager is a singleton and the tables and
// sources are global, so whatever one case changes would otherwise reach the next.
class RoleMgrPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resets::ResetAll();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    role::Install();
    Fresh();
  }

  void TearDown() override {
    // The constant is no table, so it is put back by hand.
    cfg::Consts::COMBAT_CFG_ID = 0;
    cfg::CfgManager::ResetAllTables();
    engine::Resets::ResetAll();
    log.reset();
  }

  // The tables below, the role at level 10 of no school, no source registered, the log empty.
  void Fresh() {
    // The cases expect no part but their own, which relies on no source of the preceding case
    // being left after this call.
    PropSources::Reset();
    LoadTables();
    RoleMgr& r = RoleMgr::Instance();
    r.Level = kLevel;
    r.MenPai = 0;
    // Cleared last, so that the checks for "[RoleMgr." errors see what the case itself caused and
    // nothing from the loading.
    log->Clear();
  }

  static void LoadTables() {
    cfg::Consts::COMBAT_CFG_ID = kCombatCfgId;
    cfg::CombatCfg w;
    w.id = kCombatCfgId;
    // The fractional weights make the rounding visible. At 0.5 a point, for example, a single hp
    // is worth half a point of combat power.
    w.hpCoef = 0.5f, w.atkCoef = 2, w.pdefCoef = 1.5f, w.mdefCoef = 1.25f;
    w.xuanAtkCoef = 3, w.xuanDefCoef = 4;
    // A skill's grade counts from 1 into these lists, so grade 0 and a grade past the end have no
    // coefficient. A triple {a, b, c} gives a x level x level + b x level + c: at level 3 the
    // second one gives 9 + 6 + 3 = 18.
    w.listNormalSkillCoef = {{0, 0, 1}, {1, 2, 3}};  // grades 1 and 2
    w.listAdvancedSkillCoef = {{0, 10, 0.5f}};       // grade 1
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{w}));

    cfg::RoleUpgradeCfg up;
    up.level = kLevel;
    // The school number is the index into this list. The columns are property types 2 to 6 in that
    // order: hp, physical attack, magic attack, physical defence and magic defence. School 1 has
    // twice the values of school 0, so a wrong school shows in the figure.
    up.listBasePropInMenPai = {{100, 20, 30, 10, 8}, {200, 40, 60, 20, 16}};  // schools 0, 1
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::RoleUpgradeCfg>{up}));

    std::vector<cfg::GemCfg> gems;
    // Gems 2 and 3 carry the large value 100 on purpose: their types should add nothing, and a
    // weight wrongly applied to them would be plain in the result.
    for (auto [id, type, value] :
         {std::tuple{1, 2, 10}, {2, 3, 100}, {3, 4, 100}, {4, 7, 3}, {5, 5, 2}, {6, 6, 4}}) {
      cfg::GemCfg g;
      g.id = id, g.propType = type, g.propValue = value;
      gems.push_back(g);
    }
    cfg::GemCfg::Load(tools::TableWriter::Write(gems));

    cfg::SkillCfg normal, advanced, unweighed, gradeless;
    // Skills 100 and 101 both lead to the advanced skill 200, and differ in that 101 is not marked
    // for combat. That separates the weight of the equipped skill from the weight of its advanced
    // one.
    normal.id = 100, normal.grade = 2, normal.ifCalcCombat = true, normal.advancedSkillCfgId = 200;
    advanced.id = 200, advanced.grade = 1, advanced.ifCalcCombat = true;
    unweighed.id = 101, unweighed.grade = 1, unweighed.advancedSkillCfgId = 200;
    gradeless.id = 102, gradeless.grade = 0, gradeless.ifCalcCombat = true;
    cfg::SkillCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::SkillCfg>{normal, advanced, unweighed, gradeless}));

    // Two different values are needed because the buddies' part of an exercise is the difference
    // between the buddy's row and the role's own, here 14 - 10 = 4.
    cfg::LivingUpgradeCfg l1, l2;
    l1.id = 1, l1.value = 10;
    l2.id = 2, l2.value = 14;
    cfg::LivingUpgradeCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::LivingUpgradeCfg>{l1, l2}));

    cfg::KongfuSoulRandomPropertyCfg s1, s2;
    // At 0.3 a point a single property rounds down to 0, as 0.3 + 0.5 is cut to 0, which shows
    // whether entries are rounded one by one or as a sum.
    s1.id = 1, s1.onePropertyScore = 0.3f;
    s2.id = 2, s2.onePropertyScore = 1.5f;
    cfg::KongfuSoulRandomPropertyCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::KongfuSoulRandomPropertyCfg>{s1, s2}));

    // Property 50 adds 0.45 a point; 51 has a formula that adds nothing; 52 has no type row.
    cfg::NewCombatPowerCfg n50, n51, n52;
    n50.attributeType = 50, n50.formulaType = 1, n50.offerCombatPower = 0.45f;
    n51.attributeType = 51, n51.formulaType = 2, n51.offerCombatPower = 100;
    n52.attributeType = 52, n52.formulaType = 1, n52.offerCombatPower = 100;
    cfg::NewCombatPowerCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::NewCombatPowerCfg>{n50, n51, n52}));
    cfg::PropTypeCfg p50, p51;
    // Property 51 gets a type row so that its formula is the one reason it adds nothing, while 52
    // has the adding formula and lacks just the type row.
    p50.propType = 50, p51.propType = 51;
    cfg::PropTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PropTypeCfg>{p50, p51}));

    cfg::EvaluateCfg grade;
    grade.level = kLevel;
    // The limits stand from highest to lowest, and the grade is the index of the limit. Positions
    // 0 and 1 have limits; position 2 has none and serves the error case.
    grade.listCombat = {{{5000, 3000, 1000}}, {{10}}};
    cfg::EvaluateCfg::Load(tools::TableWriter::Write(std::vector<cfg::EvaluateCfg>{grade}));

    cfg::Strings up1, down1;
    up1.id = RoleMgr::TTS_COMBAT_INCREASE, up1.content = "up {0}";
    down1.id = RoleMgr::TTS_COMBAT_DECREASE, down1.content = "down {0}";
    cfg::Strings::Load(tools::TableWriter::Write(std::vector<cfg::Strings>{up1, down1}));
  }

  // Looks among the errors alone, so the same text logged at another level does not satisfy a
  // check.
  bool Logged(const std::string& text) const { return log->Contains(engine::LogKind::Error, text); }

  std::unique_ptr<engine::LogRecorder> log;
};

// The school-0 base part of the level at the fixture's weights:
// 100 * 0.5 + 20 * 2 + 10 * 1.5 + 8 * 1.25 (the school's magic attack 30 counts nowhere).
constexpr int kBase = 115;

// The total is (base + sources) x (1 + ratio / 10000), plus 0.5 and cut to a whole number, and
// then the EquipKongfuSoulRatio bonus unscaled. The ratio is read from KongfuSoulEquip under the
// property's type + 6, so type 3 takes its ratio from type 9.
TEST_F(RoleMgrPropsTest, PropertyTotalsSumTheBaseAndEverySourceThenTheSoulRatio) {
  // Every source up to the mount adds 1 to physical attack; the ratio bonus comes after.
  Bonuses allOnes;
  // Walks the sources by number, so it needs the enumerators from 0 to Mount to be contiguous. The
  // 20 in the expected sum is what they add together at 1 each.
  for (int s = 0; s <= static_cast<int>(PropSource::Mount); ++s)
    allOnes[static_cast<PropSource>(s)] = {{3, 1}};
  allOnes[PropSource::EquipKongfuSoulRatio] = {{3, 5}};

  struct Case {
    const char* name;
    int menPai;
    Bonuses bonuses;
    int propType;
    int expected;
  };
  // In the ratio case 40 + 960 = 1000 becomes 1250 at 2500 / 10000, and the 7 is added after it.
  // In the single precision case 100 + 900 = 1000 at a ratio of 5 would give exactly 1001 after
  // adding 0.5, but the float falls just short and is cut to 1000; computing in double could
  // change that figure. In the last case 7 + 9 = 16, and the 5000 under type 12 is a ratio for
  // type 6, so it does not touch type 163.
  const Case cases[] = {
      {"school base only", 1, {}, 2, 200},
      {"each base column", 1, {}, 6, 16},
      {"every source, then the unscaled ratio bonus", 1, allOnes, 3, 40 + 20 + 5},
      {"ratio 2500 raises 1000 to 1250, then the bonus",
       1,
       {{PropSource::Equipment, {{3, 960}}},
        {PropSource::KongfuSoulEquip, {{9, 2500}}},
        {PropSource::EquipKongfuSoulRatio, {{3, 7}}}},
       3,
       1257},
      {"single precision: 1.0005 x 1000 + 0.5 stays below 1001",
       0,
       {{PropSource::Equipment, {{2, 900}}}, {PropSource::KongfuSoulEquip, {{8, 5}}}},
       2,
       1000},
      {"a ratio of 0 or less gives the plain sum",
       1,
       {{PropSource::Equipment, {{4, 940}}}, {PropSource::KongfuSoulEquip, {{10, -5}}}},
       4,
       1000},
      {"other types have no base and no ratio",
       1,
       {{PropSource::Mask, {{163, 7}}}, {PropSource::KongfuSoulEquip, {{163, 9}, {12, 5000}}}},
       163,
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the bonuses and the school are set, as it drops the sources and puts the
    // school back to 0.
    Fresh();
    RegisterBonuses(c.bonuses);
    RoleMgr::Instance().MenPai = c.menPai;
    // The school is set on the manager and the total is read through the hub, so this also checks
    // that the hub's role is that same manager.
    EXPECT_EQ(hub::Role().GetProp(c.propType), c.expected);
    EXPECT_FALSE(log->Contains(engine::LogKind::Error, "[RoleMgr."));
  }
}

TEST_F(RoleMgrPropsTest, APropertyWithoutItsBaseRowIsLoggedAndGivesNoTotal) {
  // Both types get a bonus of 7, so a total that merely skipped the missing base would show as 7
  // and not as 0.
  RegisterBonuses({{PropSource::Vein, {{2, 7}, {163, 7}}}});
  RoleMgr::Instance().MenPai = 2;  // the level has bases of schools 0 and 1 only
  EXPECT_EQ(hub::Role().GetProp(2), 0) << "not the sources without their base";
  EXPECT_TRUE(Logged("[RoleMgr.GetProp] no base properties of the school, level=10 menPai=2"));
  EXPECT_EQ(hub::Role().GetProp(163), 0) << "the base entry is needed for every type";
  // Here the level has no row at all, which is logged differently from a row that lacks the
  // school's entry.
  RoleMgr::Instance().Level = 99;
  EXPECT_EQ(RoleMgr::Instance().GetProp(2), 0);
  EXPECT_TRUE(Logged("[RoleMgr.GetProp] no base properties, level=99"));
}

// The combat list's positions.
enum Pos {
  // Position 0 holds the sum of the other positions. The enumerators are used directly as indexes
  // into the list, so their order has to follow the order the manager fills it in.
  Total,
  Level,
  Equip,
  EquipUpgrade,
  NormalGem,
  AdvancedGem,
  Soul,
  NSkill,
  ASkill,
  Buddy,
  BuddyEx,
  Ex
};

// Builds an expected list from its non-zero parts and sums them into Total. Total must not be
// among the parts: it would be stored first and then added to itself.
std::vector<int> List(std::map<int, int> parts) {
  std::vector<int> out(RoleMgr::kCombatListSize, 0);
  for (const auto& [pos, v] : parts) {
    out[static_cast<std::size_t>(pos)] = v;
    out[Total] += v;
  }
  return out;
}

// Each case compares the whole list, so a part that lands in the wrong position or shows up
// unexpectedly fails as surely as a wrong figure.
TEST_F(RoleMgrPropsTest, CombatFiguresWeighRoundAndOrderEachPart) {
  // The cases capture this reference and assign to it after Fresh has run, so it has to go on
  // naming the live registry across the resets.
  CombatSources::Fns& fns = CombatSources::Registered();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"nothing but the school base", [] {}, List({{Level, kBase}})},
      {"the spouse's magic attack counts in its attack term, the cards' nowhere",
       [] {
         // The spouse's 10 magic attack gives 10 x 2 = 20. Of the card's bonuses just the 10 hp
         // count, as 10 x 0.5 = 5; its 100 magic attack would have added 200.
         RegisterBonuses(
             {{PropSource::Spouse, {{4, 10}}}, {PropSource::PrivilegeCard, {{4, 100}, {2, 10}}}});
       },
       List({{Level, kBase + 20 + 5}})},
      {"xuan properties count in the groups that weigh them",
       [] {
         // Type 163 weighs 3 and type 164 weighs 4, so the two single points add 7. The bonuses of
         // 100 sit in groups that do not weigh that type, and would add 300 and 400 if they did.
         RegisterBonuses({{PropSource::Vein, {{163, 1}}},
                          {PropSource::SwornSoul, {{164, 1}}},
                          {PropSource::ZhenFa, {{163, 100}}},
                          {PropSource::Spouse, {{164, 100}}}});
       },
       List({{Level, kBase + 3 + 4}})},
      {"each group is rounded on its own",
       [] {
         // 1 x 0.5 + 0.5 = 1 in each of the two groups (2 x 0.5 + 0.5 in one would give 1).
         RegisterBonuses({{PropSource::ScriptureSuit, {{2, 1}}}, {PropSource::Medal, {{2, 1}}}});
       },
       List({{Level, kBase + 1 + 1}})},
      {"the mount's new combat is truncated without rounding: 0.45 + 0.45 adds 0",
       [&fns] {
         // The keys are property types and the values are points. The sum 0.9 is cut to 0, where
         // rounding would give 1; types 51 and 52 would add 500 each if their formula or missing
         // type row were ignored.
         fns.mountDetailProperty = [] { return std::map<int, int>{{50, 1}, {51, 5}, {52, 5}}; };
         fns.mountEquipPropSpecial = [] { return std::map<int, int>{{50, 1}}; };
       },
       List({{Level, kBase}})},
      {"the mount's new combat: 1.35 + 0.45 adds 1",
       [&fns] {
         // The sum 1.8 is cut to 1, where rounding would give 2.
         fns.mountDetailProperty = [] { return std::map<int, int>{{50, 3}}; };
         fns.mountEquipPropSpecial = [] { return std::map<int, int>{{50, 1}, {51, 0}}; };
       },
       List({{Level, kBase + 1}})},
      {"gems: types 3 and 4 add nothing, type 7 adds value x atkCoef",
       [&fns] {
         // The two lists are the normal and the advanced gems, and the two numbers are the
         // equipment's combat and its upgrade's. The sums are rounded once: 10.3 + 0.3 + 1.0 =
         // 11.6 gives 12, while rounding each item would give 11. A slot with nothing worn is no
         // error.
         fns.wornEquip = [](int slot) -> std::optional<hub::WornEquipCombat> {
           if (slot == 1) return hub::WornEquipCombat{{1, 2, 3, 4}, {5, 6}, 10.3, 2.3};
           if (slot == 4) return hub::WornEquipCombat{{}, {}, 0.3, 0.1};
           return std::nullopt;
         };
         fns.jewelry = [] { return hub::JewelryCombat{1.0, 0.2}; };
       },
       // Equip 11.6, upgrade 2.6; normal 10 x 0.5 + 3 x 2; advanced 2 x 1.5 + 4 x 1.25.
       List({{Level, kBase}, {Equip, 12}, {EquipUpgrade, 3}, {NormalGem, 11}, {AdvancedGem, 8}})},
      {"skills: the equipped one by its grade's coefficient, the advanced one when unlocked",
       [&fns] {
         fns.equipedSkillCfgId = [] { return 100; };
         // The two fields are the level and whether the skill is unlocked. Skill 100 counts
         // although its flag is false, so the flag decides for the advanced skill alone.
         fns.skillInfo = [](int id) -> std::optional<hub::SkillState> {
           if (id == 100) return hub::SkillState{3, false};
           if (id == 200) return hub::SkillState{2, true};
           return std::nullopt;
         };
       },
       // 3 x 1 x 3 + 3 x 2 + 3 = 18; 2 x 10 + 0.5 = 20.5, rounded to 21.
       List({{Level, kBase}, {NSkill, 18}, {ASkill, 21}})},
      {"skills: a locked advanced skill counts 0",
       [&fns] {
         fns.equipedSkillCfgId = [] { return 100; };
         // The same state for both skills except the flag, so the lock is what takes the advanced
         // part away.
         fns.skillInfo = [](int id) { return hub::SkillState{3, id != 200}; };
       },
       List({{Level, kBase}, {NSkill, 18}})},
      {"skills: the advanced one counts though the equipped one is not weighed",
       [&fns] {
         fns.equipedSkillCfgId = [] { return 101; };
         // The advanced skill is found through the equipped skill's row, here at level 2: 2 x 10 +
         // 0.5 = 20.5, rounded to 21.
         fns.skillInfo = [](int) { return hub::SkillState{2, true}; };
       },
       List({{Level, kBase}, {ASkill, 21}})},
      {"buddies and exercises",
       [&fns] {
         fns.fightBuddyCfgIds = [] { return std::vector<int>{7, 8}; };
         fns.buddyCombat = [](int id) { return std::optional<double>(id == 7 ? 1.2 : 2.2); };
         // The role's own part is 10 x 0.5 for hp and 10 x 2 for attack. The buddies' part weighs
         // the difference to the role's value: (14 - 10) x 0.5 = 2 for hp, and 0 for attack, where
         // both levels use the same row. Types without a record are skipped.
         fns.exercise = [](int type) -> std::optional<hub::LivingExercise> {
           if (type == 5) return hub::LivingExercise{1, 2};  // hp: 10, buddy's 14
           if (type == 6) return hub::LivingExercise{1, 1};  // attack: 10
           return std::nullopt;
         };
       },
       List({{Level, kBase}, {Buddy, 3}, {BuddyEx, 2}, {Ex, 5 + 20}})},
      {"kongfu souls at position 6, each entry rounded on its own: 0.3 + 0.3 adds 0",
       [&fns] {
         // An entry is a property row id and its number of points. The two entries of slot 1 give
         // 0 each; summed before rounding, 0.6 + 0.5 would give 1.
         fns.kongfuSoul = [](int slot) {
           if (slot == 1) return std::vector<hub::KongfuSoulEntry>{{1, 1}, {1, 1}};
           if (slot == 6) return std::vector<hub::KongfuSoulEntry>{{2, 3}, {1, 5}};
           return std::vector<hub::KongfuSoulEntry>{};
         };
       },
       // 1.5 x 3 + 0.5 = 5; 0.3 x 5 + 0.5 = 2.
       List({{Level, kBase}, {Soul, 7}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.arrange();
    EXPECT_EQ(hub::Role().GetCombatList(), c.expected);
    EXPECT_FALSE(log->Contains(engine::LogKind::Error, "[RoleMgr."));
  }
}

// Every case breaks one lookup and leaves something computable beside it, at least the school
// base, so a list that merely left the broken part out would not be empty.
TEST_F(RoleMgrPropsTest, AMissingRowOrRecordEndsTheComputationIsLoggedAndGivesNoFigure) {
  CombatSources::Fns& fns = CombatSources::Registered();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* logged;
  };
  const Case cases[] = {
      {"no combat weights (the buddies need none)",
       [&fns] {
         cfg::Consts::COMBAT_CFG_ID = 99;
         fns.fightBuddyCfgIds = [] { return std::vector<int>{7}; };
         fns.buddyCombat = [](int) { return std::optional<double>(4); };
       },
       "[RoleMgr.GetCombatList] no combat weights, combatCfgId=99"},
      {"a school without its base entry",
       [] {
         RoleMgr::Instance().MenPai = 4;
         RegisterBonuses({{PropSource::Spouse, {{2, 2}}}});
       },
       "[RoleMgr.GetCombatList] no base properties of the school"},
      {"an embedded gem without its row",
       [&fns] {
         // Gem 1 in the same slot does have a row, so the missing gem 77 must discard a part
         // already begun or still to come.
         fns.wornEquip = [](int slot) -> std::optional<hub::WornEquipCombat> {
           if (slot == 2) return hub::WornEquipCombat{{77, 1}, {}, 0, 0};
           return std::nullopt;
         };
       },
       "[RoleMgr.GetCombatList] no gem row, gemCfgId=77"},
      {"a skill of grade 0",
       [&fns] {
         fns.equipedSkillCfgId = [] { return 102; };
         fns.skillInfo = [](int) { return hub::SkillState{3, true}; };
       },
       "[RoleMgr.GetCombatList] no skill coefficient of grade 0"},
      {"an advanced skill beyond the coefficients' list",
       [&fns] {
         // Loads a skill table of its own, because the fixture's advanced skill has grade 1 and
         // the advanced list has one entry. Fresh restores the usual table before the next case.
         cfg::SkillCfg s, a;
         s.id = 100, s.grade = 1, s.ifCalcCombat = true, s.advancedSkillCfgId = 200;
         a.id = 200, a.grade = 2, a.ifCalcCombat = true;
         cfg::SkillCfg::Load(tools::TableWriter::Write(std::vector<cfg::SkillCfg>{s, a}));
         fns.equipedSkillCfgId = [] { return 100; };
         fns.skillInfo = [](int) { return hub::SkillState{2, true}; };
       },
       "[RoleMgr.GetCombatList] no skill coefficient of grade 2, skillCfgId=200"},
      {"an equipped skill without its record",
       [&fns] {
         // An empty slot or an absent exercise simply adds nothing, but an equipped skill the role
         // has no state for is an inconsistency and ends the computation.
         fns.equipedSkillCfgId = [] { return 100; };
         fns.skillInfo = [](int) { return std::optional<hub::SkillState>{}; };
       },
       "[RoleMgr.GetCombatList] the equipped skill is not learnt, skillCfgId=100"},
      {"an equipped skill without its row", [&fns] { fns.equipedSkillCfgId = [] { return 555; }; },
       "[RoleMgr.GetCombatList] no skill row, skillCfgId=555"},
      {"a fighting buddy without its record",
       [&fns] {
         // Buddy 7 is found first and is worth 2; the missing buddy 9 still discards the list.
         fns.fightBuddyCfgIds = [] { return std::vector<int>{7, 9}; };
         fns.buddyCombat = [](int id) { return id == 7 ? std::optional<double>(2) : std::nullopt; };
       },
       "[RoleMgr.GetCombatList] no record of the fighting buddy, buddyCfgId=9"},
      {"an exercise level without its row",
       [&fns] {
         fns.exercise = [](int type) -> std::optional<hub::LivingExercise> {
           // The role's own row 1 exists and the buddy's row 40 does not, so both rows of an
           // exercise are required.
           if (type == 7) return hub::LivingExercise{1, 40};
           if (type == 8) return hub::LivingExercise{2, 2};
           return std::nullopt;
         };
       },
       "[RoleMgr.GetCombatList] no living upgrade row, livingUpgradeCfgId=40"},
      {"a soul property without its row",
       [&fns] {
         fns.kongfuSoul = [](int slot) {
           return slot == 2 ? std::vector<hub::KongfuSoulEntry>{{9, 1}, {2, 2}}
                            : std::vector<hub::KongfuSoulEntry>{};
         };
       },
       "[RoleMgr.GetCombatList] no soul property row, randomPropertyCfgId=9"},
  };
  RoleMgr& r = RoleMgr::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Runs after Fresh because some cases change the school, the constant or the skill table, all
    // of which Fresh sets.
    c.arrange();
    // No figure at all, never the others without the missing part.
    EXPECT_TRUE(hub::Role().GetCombatList().empty());
    EXPECT_TRUE(Logged(c.logged));
    // A change of combat power is then neither taken nor spoken, and the total stays.
    r.lastCombat = 10, r.Combat = 20;
    EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "");
    hub::Role().UpdateCombat();
    EXPECT_EQ(r.Combat, 20);
    EXPECT_EQ(r.lastCombat, 10);
  }
}

// A limit counts as reached when the combat equals it: 3000 misses 5000 and meets the second
// limit, giving 1, and 999 misses all three, giving -1.
TEST_F(RoleMgrPropsTest, GradesAreTheFirstLimitReached) {
  struct Case {
    int position, combat, level, expected;
  };
  for (const Case& c :
       {Case{0, 6000, kLevel, 0}, Case{0, 3000, kLevel, 1}, Case{0, 1000, kLevel, 2},
        Case{0, 999, kLevel, -1}, Case{1, 10, kLevel, 0}}) {
    EXPECT_EQ(hub::Role().GetEvaluate(c.position, c.combat, c.level), c.expected)
        << c.position << " " << c.combat;
  }
  EXPECT_FALSE(log->Contains(engine::LogKind::Error, "[RoleMgr."));
  // The result is -1 here as well, and just the log tells a missing limit list from a figure below
  // the lowest limit. A negative position has to be refused before it is used as an index.
  EXPECT_EQ(RoleMgr::GetEvaluate(2, 6000, kLevel), -1);
  EXPECT_TRUE(Logged("[RoleMgr.GetEvaluate] no grade limits of combat position 2, level=10"));
  EXPECT_EQ(RoleMgr::GetEvaluate(-1, 6000, kLevel), -1);
  EXPECT_EQ(RoleMgr::GetEvaluate(0, 6000, 11), -1);
  EXPECT_TRUE(Logged("[RoleMgr.GetEvaluate] no grade row, level=11"));
}

TEST_F(RoleMgrPropsTest, AChangeOfCombatPowerIsSpokenOnceAndTheTotalTakesItsPlace) {
  auto welfare = std::make_shared<CountingWelfare>();
  hub::Hub::Install<hub::IWelfare>(welfare, "test");
  RoleMgr& r = RoleMgr::Instance();
  // Plays the server's update. The handler moves the present total into lastCombat before storing
  // the new one, so each spoken difference is measured from the total the client computed last.
  auto server = [](int combat) {
    role::msg::SUpdateCombat m;
    m.combat = combat;
    RoleMgr::Instance().OnSupdateCombat(m);
  };
  r.Combat = r.lastCombat = 100;
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "");
  EXPECT_EQ(r.Combat, 100) << "no change: the server's figure stays";

  server(150);
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "up " + Utils::GetNumberTTSText("50"));
  // The announced 150 served for the difference 150 - 100 = 50. Afterwards the total is recomputed
  // from the sources, which come to 115, and the comparison base must follow it, or the next call
  // would speak a fall of 35.
  EXPECT_EQ(r.Combat, kBase) << "the client's total takes the server's place";
  EXPECT_EQ(welfare->fundHints, 1);
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "") << "the change is spoken once";
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "");
  EXPECT_EQ(r.Combat, kBase);
  EXPECT_EQ(welfare->fundHints, 1);

  // Measured from the client's 115 and not from the earlier 150, hence a fall of 30.
  server(85);
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "down " + Utils::GetNumberTTSText("30"));
  EXPECT_EQ(welfare->fundHints, 1) << "a fall shows no fund hint";
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "");

  // UpdateCombat takes the total and shows the hint; the next server change is spoken from it.
  RegisterBonuses({{PropSource::Spouse, {{2, 10}}}});
  hub::Role().UpdateCombat();
  EXPECT_EQ(r.Combat, kBase + 5);
  EXPECT_EQ(welfare->fundHints, 2);
  // The 10 hp above are worth 5, so the base is now 120 and the server's 160 is a rise of 40.
  server(kBase + 45);
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "up " + Utils::GetNumberTTSText("40"));
  EXPECT_EQ(hub::Role().GetCombatChangeTTSText(), "");
}

TEST_F(RoleMgrPropsTest, WithoutTheWelfareSubsystemTheFundHintIsSkippedSilently) {
  RoleMgr& r = RoleMgr::Instance();
  r.lastCombat = 10;
  r.Combat = 20;
  // The missing subsystem costs just the hint: the text is still returned and the total still
  // updated.
  EXPECT_EQ(r.GetCombatChangeTTSText(), "up " + Utils::GetNumberTTSText("10"));
  r.UpdateCombat();
  EXPECT_EQ(r.Combat, kBase);
  EXPECT_FALSE(log->Contains("FundManager.ShowFundHint"));
}

}  // namespace

}  // namespace role_mgr_props_test
