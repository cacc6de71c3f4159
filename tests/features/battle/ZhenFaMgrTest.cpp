// The formation manager: the handlers' updates, the two bonuses (flat per distinct eye row,
// percent per buddy of the formation in use, truncated per eye), the top level of an eye, the
// buddies that fit an eye, the row index built once per table load, the kept sums following
// every change of their inputs, the two bonus sources the role's totals read, and the role's
// clear.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleEnums.h"
#include "engine/Resets.h"
#include "features/battle/BattleProvider.h"
#include "features/battle/ZhenFaMgr.h"
#include "hub/IBattle.h"
#include "hub/IBuddies.h"
#include "hub/PropSources.h"
#include "support/FakeProvider.h"

namespace zhen_fa_mgr_test {

namespace {

using battle::ZhenFaEvent;
using battle::ZhenFaMgr;
using namespace zhenfa::msg;
using P = cfg::PropType;

// Gives the manager buddy data that a test can change between two questions without any event, so
// a stale kept sum shows up. owned and order are independent: an id may be listed in order while
// GetBuddyInfo returns nullopt for it, as with buddy 403.
struct FakeBuddies : hub::IBuddies {
  std::map<int, BuddyInfo> owned;
  std::vector<int> order;
  std::optional<BuddyInfo> GetBuddyInfo(int id) override {
    auto it = owned.find(id);
    if (it == owned.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> GetBuddiesCfgIdList() override { return order; }
};

// Ties the columns together so that one number checks two properties: the attack bonus is ten
// times the health bonus, and both percents are the same. Percents are in parts of 10000, so 2500
// is a quarter. kind is matched against a buddy's homeDefendType.
cfg::ZhenYanUpgradeCfg Eye(int id, int eye, int level, int flat, int percent, int kind = 0) {
  cfg::ZhenYanUpgradeCfg r;
  r.id = id;
  r.zhenyanid = eye;
  r.level = level;
  r.buddyType = kind;
  r.addHp = flat;
  r.addPatk = flat * 10;
  r.addHpPercent = percent;
  r.addPatkPercent = percent;
  return r;
}

// Status 1 marks a formation in use and -1 one that is not. Each eye is stored under its own
// zhenyanid, so a list naming an eye twice would keep only the last entry.
ZhenFaInfo Formation(int id, int status, std::vector<ZhenYanInfo> eyes, int level = 1) {
  ZhenFaInfo f;
  f.zhenfaid = id;
  f.zhenfalevel = level;
  f.status = status;
  for (const auto& e : eyes) f.zhenyanid2zhenfa[e.zhenyanid] = e;
  return f;
}

class ZhenFaMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Mgr().Reset();
    // Eye 11: levels 0..3 (rows 1..4); eye 12: levels 0..2 (rows 5..7); eye 13: levels 0..1.
    cfg::ZhenYanUpgradeCfg::Load(tools::TableWriter::Write(std::vector<cfg::ZhenYanUpgradeCfg>{
        Eye(1, 11, 0, 999, 0), Eye(2, 11, 1, 5, 2500), Eye(3, 11, 2, 7, 10000), Eye(4, 11, 3, 9, 0),
        Eye(5, 12, 0, 0, 0, 1), Eye(6, 12, 1, 100, 5000, 1), Eye(7, 12, 2, 200, 0, 1),
        Eye(8, 13, 0, 0, 0), Eye(9, 13, 1, 1, 0)}));
    // Buddy 400: health 12349 at level 10 (coef0), 401 gives -1 (for the truncation toward 0).
    cfg::BuddyStarCfg s400, s401;
    s400.id = 1;
    s400.buddyCfgId = 400;
    s400.star = 1;
    s400.healthCoef.coef0 = 12349;
    s400.physicalAttackCoef.coef0 = 4939.6f;
    s401.id = 2;
    s401.buddyCfgId = 401;
    s401.star = 1;
    s401.healthCoef.coef0 = -1;
    cfg::BuddyStarCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyStarCfg>{s400, s401}));
    cfg::BuddyWishCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyWishCfg>{}));
    cfg::BuddyCfg b400, b401, b402, b403;
    b400.id = 400;
    b401.id = 401;
    b402.id = 402;
    b402.homeDefendType = 1;
    b403.id = 403;
    b403.homeDefendType = 1;
    cfg::BuddyCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BuddyCfg>{b400, b401, b402, b403}));
    // Each record starts with id, star and level. 402 is owned but has no star row, so it gives no
    // bonus; 403 is in the order list yet has no record here.
    buddies->owned = {{400, {400, 1, 10, 0}}, {401, {401, 1, 10, 0}}, {402, {402, 1, 1, 0}}};
    buddies->order = {403, 402, 400, 401};
  }
  void TearDown() override {
    Mgr().Reset();
    ZhenFaEvent::Reset();
    cfg::ZhenYanUpgradeCfg::Reset();
    cfg::BuddyStarCfg::Reset();
    cfg::BuddyWishCfg::Reset();
    cfg::BuddyCfg::Reset();
  }
  static ZhenFaMgr& Mgr() { return ZhenFaMgr::Instance(); }
  static void Push(std::vector<ZhenFaInfo> infos) {
    SZhenFa m;
    m.zhenfainfos = std::move(infos);
    Mgr().OnSZhenFa(m);
  }

  testsupport::FakeProvider<hub::IBuddies, FakeBuddies> buddies;
};

TEST_F(ZhenFaMgrTest, BeforeAnyPushNothingIsHeldAndNoBonusIsGiven) {
  EXPECT_TRUE(Mgr().GetZhenFaIdList().empty());
  EXPECT_EQ(Mgr().CurrentZhenFaId(), 0);
  for (int p = 0; p <= 8; ++p) {
    EXPECT_EQ(Mgr().GetZhenYanProp(p), 0);
    EXPECT_EQ(Mgr().GetZhenFaProp(p), 0);
  }
}

TEST_F(ZhenFaMgrTest, TheFlatBonusCountsEachDistinctEyeRowOnceOverEveryFormation) {
  struct Case {
    const char* what;
    std::vector<ZhenFaInfo> formations;
    int health;
  };
  // The third case adds 5 for eye 11 at level 1 once and 200 for eye 12 at level 2, which makes
  // 205; counting eye 11 in both formations would give 210. In the last, level 9 has no row and
  // only the 1 of eye 13 remains.
  const Case cases[] = {
      {"one eye at level 2", {Formation(1, 1, {{11, 2, -1}})}, 7},
      {"a level-0 eye gives nothing though its row has a bonus",
       {Formation(1, 1, {{11, 0, -1}})},
       0},
      {"the same eye and level in two formations counts once",
       {Formation(1, 1, {{11, 1, -1}}), Formation(2, -1, {{11, 1, -1}, {12, 2, -1}})},
       205},
      {"a formation not in use counts", {Formation(3, -1, {{12, 1, -1}})}, 100},
      {"an eye whose level has no row is skipped",
       {Formation(1, 1, {{11, 9, -1}, {13, 1, -1}})},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    Push(c.formations);
    EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), c.health);
    EXPECT_EQ(Mgr().GetZhenYanProp(P::PhysicalAttack), c.health * 10);
    EXPECT_EQ(Mgr().GetZhenYanProp(7), 0);
  }
}

TEST_F(ZhenFaMgrTest, ThePercentBonusTakesTheFormationInUseAndTruncatesEachEye) {
  struct Case {
    const char* what;
    std::vector<ZhenFaInfo> formations;
    int health, attack;
  };
  // In the third case both formations have status 1, and the one received first wins, not the one
  // with the lower id: 25 % gives 3087, while formation 1's eye at 100 % would give 12349. For
  // buddy 401, rounding each eye down instead of toward zero would give -2.
  const Case cases[] = {
      // 12349 * 2500 / 10000 = 3087.25; attack 4939.6 * 0.25 = 1234.9 -> 1234.
      {"a buddy in the formation in use", {Formation(1, 1, {{11, 1, 400}})}, 3087, 1234},
      {"the formation not in use gives nothing", {Formation(1, -1, {{11, 1, 400}})}, 0, 0},
      {"the first formation in use only",
       {Formation(2, 1, {{11, 1, 400}}), Formation(1, 1, {{11, 2, 400}})},
       3087,
       1234},
      // -1 * 10000 / 10000 = -1; -1 * 2500 / 10000 = -0.25 -> 0 (toward zero), each eye alone.
      {"truncation toward zero per eye", {Formation(1, 1, {{11, 2, 401}, {12, 1, 401}})}, -1, 0},
      {"a buddy the player does not own is skipped", {Formation(1, 1, {{11, 1, 499}})}, 0, 0},
      {"an empty eye is skipped", {Formation(1, 1, {{11, 1, -1}})}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().ClearRoleState();
    Push(c.formations);
    EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), c.health);
    EXPECT_EQ(Mgr().GetZhenFaProp(P::PhysicalAttack), c.attack);
    EXPECT_EQ(Mgr().GetZhenFaProp(1), 0);
  }
}

TEST_F(ZhenFaMgrTest, RepliesChangeStateAsTheirCodesSayBeforeTheEventIsRaised) {
  Push({Formation(2, 1, {{11, 1, 400}, {12, 1, -1}}), Formation(1, -1, {{11, 0, -1}}, 0)});
  EXPECT_EQ(Mgr().GetZhenFaIdList(), (std::vector<int>{2, 1}));
  std::vector<int> seen;
  // The listener reads the manager from inside the event, so seen records the state a subscriber
  // finds. Were the event raised before the change, the second entry would still be 2.
  auto t = ZhenFaEvent::OnUseZhenFa.Add(
      [&](const SUseZhenFa&) { seen.push_back(Mgr().CurrentZhenFaId()); });
  SUseZhenFa use;
  use.result = SUseZhenFa::LevelIsZero;
  use.oldzhenfaid = 2;
  use.newzhenfaid = 1;
  // A refused use leaves formation 2 in use but raises the event all the same, so listeners have
  // to look at the result.
  Mgr().OnSUseZhenFa(use);
  use.result = SUseZhenFa::Success;
  Mgr().OnSUseZhenFa(use);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(Mgr().GetZhenFaInfo(2)->status, -1);
  ZhenFaEvent::OnUseZhenFa.Remove(t);

  SZhenYanUpgrade up;
  up.result = SZhenYanUpgrade::Defeat;
  up.zhenfaid = 2;
  up.zhenyanid = 11;
  up.zhenyanlevel = 2;
  Mgr().OnSZhenYanUpgrade(up);
  // The failed upgrade carries level 2, which must not be stored: the sum stays 5 for eye 11 plus
  // 100 for eye 12. Eye 11 of formation 1 is at level 0 and adds nothing.
  EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), 105);
  up.result = SZhenYanUpgrade::Success;
  Mgr().OnSZhenYanUpgrade(up);
  EXPECT_EQ(Mgr().GetZhenYanInfo(2, 11)->zhenyanlevel, 2);
  EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), 107);  // the kept sums follow the change

  // The buddy moves from eye 11 to eye 12 of the same formation: one eye holds it.
  SAddZhenYanBuddy add;
  // oldzhenyanid tells the manager which eye to empty. If that eye kept its buddy, 400 would sit
  // in eyes 11 and 12 at once and count twice in the percent bonus.
  add.zhenfaid = 2;
  add.oldzhenyanid = 11;
  add.zhenyanid = 12;
  add.buddycfgid = 400;
  Mgr().OnSAddZhenYanBuddy(add);
  EXPECT_EQ(Mgr().GetZhenYanInfo(2, 11)->buddyCfgid, -1);
  EXPECT_EQ(Mgr().GetZhenYanInfo(2, 12)->buddyCfgid, 400);

  SZhenFaUpgrade lvl;
  lvl.zhenfaid = 1;
  lvl.zhenfaidlevel = 4;
  Mgr().OnSZhenFaUpgrade(lvl);
  EXPECT_EQ(Mgr().GetZhenFaInfo(1)->zhenfalevel, 4);
  // Unknown formations and eyes change nothing and fail nothing.
  lvl.zhenfaid = 77;
  Mgr().OnSZhenFaUpgrade(lvl);
  add.zhenfaid = 77;
  Mgr().OnSAddZhenYanBuddy(add);
  EXPECT_EQ(Mgr().GetZhenFaInfo(77), nullptr);
}

TEST_F(ZhenFaMgrTest, AnEyesTopLevelIsItsLastRowAlsoAtLevelZero) {
  // The arguments are the eye, its level and the id of its row. Rows of one eye follow each other
  // in the table, so eye 11, asked from row 2, ends at row 4 with level 3. A row id past the nine
  // loaded ones answers 0, as does GetZhenYanInsId for a level without a row.
  EXPECT_EQ(Mgr().GetZhenYanMaxLevel(11, 1, 2), 3);
  EXPECT_EQ(Mgr().GetZhenYanMaxLevel(11, 0, 1), 3);  // not the table's last row
  EXPECT_EQ(Mgr().GetZhenYanMaxLevel(12, 0, 5), 2);
  EXPECT_EQ(Mgr().GetZhenYanMaxLevel(13, 1, 9), 1);
  EXPECT_EQ(Mgr().GetZhenYanMaxLevel(11, 1, 10), 0);  // past the table
  EXPECT_EQ(Mgr().GetZhenYanInsId(12, 2), 7);
  EXPECT_EQ(Mgr().GetZhenYanInsId(12, 5), 0);
}

TEST_F(ZhenFaMgrTest, TheBuddiesThatFitAnEyeAreOfItsKindWithoutItsOwnBuddy) {
  Push({Formation(1, 1, {{12, 1, 402}, {11, 1, 400}})});
  // Eye 12 wants kind 1 and already holds 402, which leaves 403. That one is offered though
  // GetBuddyInfo has no record of it: the candidates come from the id list.
  EXPECT_EQ(Mgr().GetBuddiesTypeCfgIdList(1, 12), (std::vector<int>{403}));
  EXPECT_EQ(Mgr().GetBuddiesTypeCfgIdList(1, 11), (std::vector<int>{401}));
  EXPECT_TRUE(Mgr().GetBuddiesTypeCfgIdList(1, 99).empty());
}

TEST_F(ZhenFaMgrTest, TheRowIndexIsBuiltOncePerTableLoadNotPerQuestion) {
  Push({Formation(1, 1, {{11, 1, 400}, {12, 2, -1}})});
  for (int i = 0; i < 100; ++i) {
    Mgr().GetZhenYanProp(P::Health);
    Mgr().GetZhenFaProp(P::Health);
  }
  EXPECT_EQ(Mgr().IndexBuilds(), 1);
  // Both eyes keep their levels, but their rows now give 50 and 60. The sum kept from the old
  // table would be 5 + 200 = 205, so 110 shows that a table load alone, with no message, makes it
  // invalid.
  cfg::ZhenYanUpgradeCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::ZhenYanUpgradeCfg>{Eye(1, 11, 1, 50, 0), Eye(2, 12, 2, 60, 0)}));
  EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), 110);  // the new table, not the kept sums
  EXPECT_EQ(Mgr().IndexBuilds(), 2);
}

TEST_F(ZhenFaMgrTest, AFormationInUseWithAnIdBelowOneGivesNoPercentBonus) {
  // Formation 0 in use first; formation 5 in use after it is not the formation in use.
  Push({Formation(0, 1, {{11, 1, 400}}), Formation(5, 1, {{11, 1, 400}})});
  // 0 is also the answer when no formation is in use, and the percent bonus treats both cases
  // alike. Falling through to formation 5 would give 3087.
  EXPECT_EQ(Mgr().CurrentZhenFaId(), 0);
  EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), 0);
  EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), 5);  // its eyes' flat bonus counts all the same
}

TEST_F(ZhenFaMgrTest, TheKeptPercentBonusFollowsEveryChangeOfItsInputs) {
  Push({Formation(1, 1, {{11, 1, 400}, {12, 1, -1}}), Formation(2, -1, {{11, 2, 400}})});
  // This first question makes the manager keep a sum; without it the first step would have nothing
  // stale to expose.
  ASSERT_EQ(Mgr().GetZhenFaProp(P::Health), 3087);  // 12349 * 25 %
  struct Step {
    const char* what;
    std::function<void()> change;
    int health;
  };
  // The steps build on one another: each starts from the formations, buddies and tables the one
  // before it left, so they cannot be reordered or run alone.
  const Step steps[] = {
      {"the buddy rises: its curve at level 20 doubles the coefficient part",
       [&] {
         // The new table holds only a star 2 row, so the old 12349 is gone and buddy 400 has to be
         // star 2 to have a curve. Health is 1000 * 20 = 20000, of which eye 11 at level 1 gives
         // 25 %, or 5000.
         cfg::BuddyStarCfg s;
         s.id = 1;
         s.buddyCfgId = 400;
         s.star = 2;
         s.healthCoef.coef1 = 1000;  // 1000 * 20
         cfg::BuddyStarCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyStarCfg>{s}));
         buddies->owned[400] = {400, 2, 20, 0};
       },
       5000},
      {"the buddy is no longer the player's", [&] { buddies->owned.erase(400); }, 0},
      {"the buddy is back",
       [&] {
         buddies->owned[400] = {400, 2, 20, 0};
       },
       5000},
      {"the eye is raised: its row's percent",
       [&] {
         SZhenYanUpgrade up;
         up.result = SZhenYanUpgrade::Success;
         up.zhenfaid = 1;
         up.zhenyanid = 11;
         up.zhenyanlevel = 2;
         Mgr().OnSZhenYanUpgrade(up);
       },
       20000},
      {"the buddy moves to eye 12 (50 %)",
       [&] {
         SAddZhenYanBuddy add;
         add.zhenfaid = 1;
         add.oldzhenyanid = 11;
         add.zhenyanid = 12;
         add.buddycfgid = 400;
         Mgr().OnSAddZhenYanBuddy(add);
       },
       10000},
      {"the other formation is put in use (its eye 11 at level 2: 100 %)",
       [&] {
         SUseZhenFa use;
         use.result = SUseZhenFa::Success;
         use.oldzhenfaid = 1;
         use.newzhenfaid = 2;
         Mgr().OnSUseZhenFa(use);
       },
       20000},
      {"the eye table is loaded again with other percents",
       [&] {
         cfg::ZhenYanUpgradeCfg::Load(tools::TableWriter::Write(
             std::vector<cfg::ZhenYanUpgradeCfg>{Eye(1, 11, 2, 0, 1000)}));
       },
       2000},
      {"the role changes", [&] { Mgr().ClearRoleState(); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), step.health);
  }
}

TEST_F(ZhenFaMgrTest, ABuddysPropertiesAreComputedOncePerStateNotPerQuestion) {
  Push({Formation(1, 1, {{11, 1, 400}, {12, 1, 402}})});
  for (int i = 0; i < 50; ++i)
    for (int p : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 163, 164}) Mgr().GetZhenFaProp(p);
  // 650 questions over thirteen properties cost one computation for each placed buddy. 402 is
  // counted too, though without a star row it adds nothing.
  EXPECT_EQ(Mgr().BuddyPropBuilds(), 2);
  buddies->owned[402].level = 2;
  EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), 3087);
  EXPECT_EQ(Mgr().BuddyPropBuilds(), 3);  // only the buddy that rose
  // The table is as empty as before, but a load counts as a change whatever its content, so both
  // buddies are computed again: 3 + 2 = 5.
  cfg::BuddyWishCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyWishCfg>{}));
  EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), 3087);
  EXPECT_EQ(Mgr().BuddyPropBuilds(), 5);  // a buddy table loaded again: both
}

TEST_F(ZhenFaMgrTest, TheRolesTotalsReadBothBonusesAsTheirSources) {
  hub::PropSources::Reset();
  EXPECT_FALSE(hub::PropSources::Registered(hub::PropSource::ZhenFa));
  battle::BattleProvider::Install();
  // Formation 2 is not in use, so it adds to the flat source only: 5 + 200 = 205 health and ten
  // times that in attack. The percent source sees formation 1 alone.
  Push({Formation(1, 1, {{11, 1, 400}}), Formation(2, -1, {{12, 2, -1}})});
  struct Case {
    int propType;
    int zhenFa, zhenYan;
  };
  for (const Case& c : {Case{P::Health, 3087, 205}, Case{P::PhysicalAttack, 1234, 2050},
                        Case{P::MagicAttack, 0, 0}, Case{7, 0, 0}, Case{163, 0, 0}}) {
    EXPECT_EQ(hub::PropSources::Get(hub::PropSource::ZhenFa, c.propType), c.zhenFa) << c.propType;
    EXPECT_EQ(hub::PropSources::Get(hub::PropSource::ZhenYan, c.propType), c.zhenYan) << c.propType;
  }
  // Both are process-wide: the sources are emptied and the provider is replaced by null, so that
  // later tests do not reach the one installed here.
  hub::PropSources::Reset();
  hub::Hub::Install<hub::IBattle>(nullptr, "test");
}

TEST_F(ZhenFaMgrTest, TheRolesFormationsAreForgottenAndHandlersLeftOnReset) {
  Mgr().Init();
  Mgr().Init();  // joined once
  int raised = 0;
  auto t = ZhenFaEvent::OnUseZhenFa.Add([&](const SUseZhenFa&) { ++raised; });
  SZhenFa push;
  push.zhenfainfos = {Formation(1, 1, {{11, 1, 400}})};
  // Unlike Push, handle goes through the joined handlers. Had the second Init joined them again,
  // the event below would be raised twice.
  push.handle();
  SUseZhenFa use;
  use.handle();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Mgr().CurrentZhenFaId(), 1);
  // Cleared before Shutdown, so the empty list at the end shows that the later push reached no
  // handler; formations still held from before could not give that proof.
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().GetZhenFaIdList().empty());
  EXPECT_EQ(Mgr().GetZhenYanProp(P::Health), 0);
  EXPECT_EQ(Mgr().GetZhenFaProp(P::Health), 0);
  Mgr().Shutdown();
  push.handle();
  use.handle();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Mgr().GetZhenFaIdList().empty());
  ZhenFaEvent::OnUseZhenFa.Remove(t);
}

}  // namespace

}  // namespace zhen_fa_mgr_test
