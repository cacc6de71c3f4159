// The vein manager: the handlers' updates (a new level list replaces the old, an update of a
// held type changes that entry, an update naming a type the list does not hold is refused before
// anything changes), the events raised after the change, the two bonuses and the next break, the
// module's bonus sources and the role's clear, and the handler lists Init sets and joins.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/growth/GrowthModule.h"
#include "features/growth/VeinEvent.h"
#include "features/growth/VeinMgr.h"
#include "hub/PropSources.h"

namespace vein_mgr_test {

namespace {

using growth::VeinEvent;
using growth::VeinMgr;
using namespace vein::msg;
using P = cfg::PropType;
using Levels = std::map<int, int>;

// Builds one row of the vein table. The unit is the bonus for a single level, so a test can work
// out an expected bonus as unit times level. The limit is filled in, but the level handlers do not
// cap at it: a later test raises a vein with limit 10 up to the largest int.
cfg::VeinCfg Vein(int type, int unit, int limit = 10) {
  cfg::VeinCfg r;
  r.propType = type;
  r.unitProp = unit;
  r.levelLimit = limit;
  r.needitem = 900;
  return r;
}

// Each column is k times a different factor, so no two columns of one row are equal and a bonus
// read from the wrong column shows up. With k = 2 the row holds hp 200, patk 40, matk 42, pdef 30,
// mdef 32, xuanatk 20 and xuandef 22.
cfg::VeinBreakCfg Break(int id, int breakLevel, int k) {
  cfg::VeinBreakCfg r;
  r.id = id;
  r.breakLevel = breakLevel;
  r.hp = 100 * k, r.patk = 20 * k, r.matk = 21 * k, r.pdef = 15 * k, r.mdef = 16 * k;
  r.xuanatk = 10 * k, r.xuandef = 11 * k;
  return r;
}

// The manager, its events, the bonus sources and both tables are shared by the whole process, so
// the fixture resets them around each test. It does not touch the message handler lists; a test
// that adds to those has to clean up after itself.
class VeinMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Mgr().Reset();
    VeinEvent::Reset();
    hub::PropSources::Reset();
    // P::MagicAttack has no row on purpose: the bonus test gives it a level and expects nothing
    // from it.
    cfg::VeinCfg::Load(tools::TableWriter::Write(std::vector<cfg::VeinCfg>{
        Vein(P::Health, 20), Vein(P::PhysicalAttack, 4), Vein(P::XuanDefence, 3)}));
    // Break ids are not list positions: 5 comes first, then 9, then 7.
    cfg::VeinBreakCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::VeinBreakCfg>{Break(5, 10, 1), Break(9, 20, 2), Break(7, 30, 3)}));
  }
  void TearDown() override {
    Mgr().Reset();
    VeinEvent::Reset();
    hub::PropSources::Reset();
    cfg::VeinCfg::Reset();
    cfg::VeinBreakCfg::Reset();
  }

  static VeinMgr& Mgr() { return VeinMgr::Instance(); }
  // Calls the handler directly instead of going through the message's handler list, so tests can
  // set levels without running Init.
  static void Push(Levels levels) {
    SVeinTypeLevel m;
    m.maptypelevel = {levels.begin(), levels.end()};
    Mgr().OnSVeinTypeLevel(m);
  }
  static Levels Held() { return Mgr().GetDicType2level(); }
};

TEST_F(VeinMgrTest, BeforeAnyPushEveryVeinIsAtLevelZeroAndNoBonusIsGiven) {
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(Mgr().GetVeinLevel(P::Health), 0);
  EXPECT_EQ(Mgr().GetVeinProp(P::Health), 0);
  // Zero means no break has been reached. It matches no row's id, so the break bonus is 0, while
  // the next break is still found.
  EXPECT_EQ(Mgr().BreakLevelId(), 0);
  EXPECT_EQ(Mgr().GetVeinBreakProp(P::Health), 0);
  EXPECT_EQ(Mgr().GetNextVeinBreakLevel(), 10);  // the first row
}

TEST_F(VeinMgrTest, ASecondLevelListReplacesTheHeldOne) {
  Push({{P::Health, 3}, {P::PhysicalAttack, 1}});
  Push({{P::Health, 5}, {P::XuanDefence, 2}});
  EXPECT_EQ(Held(), (Levels{{P::Health, 5}, {P::XuanDefence, 2}}));
  EXPECT_EQ(Mgr().GetVeinLevel(P::PhysicalAttack), 0);  // no longer listed
  // An empty list is a valid answer that clears the held levels; it is not skipped as having
  // nothing to apply.
  Push({});
  EXPECT_TRUE(Held().empty());
}

TEST_F(VeinMgrTest, OneVeinRaisedChangesItsEntryBeforeTheEventIsRaised) {
  Push({{P::Health, 3}, {P::PhysicalAttack, 0}});
  std::vector<std::vector<int>> seen;
  auto t = VeinEvent::OnSUpLevelVein.Add([&](int type, int add) {
    // The level is read inside the listener to prove the order: 3 + 2 must already read as 5 here,
    // and would still be 3 if the event came before the change.
    seen.push_back({type, add, Mgr().GetVeinLevel(type)});
  });
  SUpLevelVein up;
  up.proptype = P::Health;
  up.addlevel = 2;
  Mgr().OnSUpLevelVein(up);
  // P::PhysicalAttack is held at level 0, which differs from not being held: the next update can
  // raise it to 1 instead of being refused.
  EXPECT_EQ(Held(), (Levels{{P::Health, 5}, {P::PhysicalAttack, 0}}));  // the held entry
  up.proptype = P::PhysicalAttack;
  up.addlevel = 1;
  Mgr().OnSUpLevelVein(up);
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{P::Health, 2, 5}, {P::PhysicalAttack, 1, 1}}));
  // A level past int32 stays at its largest value.
  up.addlevel = std::numeric_limits<int>::max();
  // The held level is 1, so a plain int sum would overflow. The listener is still attached and
  // records this call too, which is why the recorded calls are compared before it.
  Mgr().OnSUpLevelVein(up);
  EXPECT_EQ(Mgr().GetVeinLevel(P::PhysicalAttack), std::numeric_limits<int>::max());
  // The listener refers to locals of this test, so it must be removed before they go out of scope.
  VeinEvent::OnSUpLevelVein.Remove(t);
}

TEST_F(VeinMgrTest, AnUpdateNamingATypeTheListDoesNotHoldIsRefusedBeforeAnythingChanges) {
  engine::LogRecorder log;
  Push({{P::Health, 3}, {P::PhysicalAttack, 1}});
  int ones = 0, alls = 0;
  auto t1 = VeinEvent::OnSUpLevelVein.Add([&](int, int) { ++ones; });
  auto t2 = VeinEvent::OnSAllUpLevelVein.Add([&](const SAllUpLevelVein&) { ++alls; });
  const Levels before = Held();

  SUpLevelVein up;
  up.proptype = P::XuanDefence;  // a row of the table, but not in the level list
  up.addlevel = 2;
  Mgr().OnSUpLevelVein(up);
  EXPECT_EQ(Held(), before);
  // The message has to carry the number of the refused type, not only the handler's name.
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[VeinMgr.OnSUpLevelVein] vein type 164"));

  // One unknown type refuses the whole answer, also the held types before and after it.
  SAllUpLevelVein all;
  // If types were added as they were met, P::Health could already stand at 5 when the unknown type
  // turned up. Expecting the old levels means the whole map is checked first.
  all.maptypeaddlevel = {{P::Health, 2}, {P::XuanDefence, 4}, {P::PhysicalAttack, 1}};
  Mgr().OnSAllUpLevelVein(all);
  EXPECT_EQ(Held(), before);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[VeinMgr.OnSAllUpLevelVein] vein type 164"));
  EXPECT_EQ(ones, 0);
  EXPECT_EQ(alls, 0);
  VeinEvent::OnSUpLevelVein.Remove(t1);
  VeinEvent::OnSAllUpLevelVein.Remove(t2);
}

TEST_F(VeinMgrTest, AllVeinsRaisedAddEachTypeAndRaiseTheEventAlsoWhenNothingWasAdded) {
  Push({{P::Health, 3}, {P::PhysicalAttack, 1}, {P::XuanDefence, 0}});
  std::vector<Levels> seen;
  auto t = VeinEvent::OnSAllUpLevelVein.Add([&](const SAllUpLevelVein& m) {
    seen.push_back(Held());
    // The push above runs first, so a size of 1 marks the first event, which carries two types;
    // the second carries none.
    EXPECT_EQ(m.maptypeaddlevel.size(), seen.size() == 1 ? 2u : 0u);
  });
  SAllUpLevelVein all;
  all.maptypeaddlevel = {{P::Health, 2}, {P::XuanDefence, 4}};
  Mgr().OnSAllUpLevelVein(all);
  SAllUpLevelVein none;
  none.maxlevel = true;
  Mgr().OnSAllUpLevelVein(none);
  // P::PhysicalAttack is not named in the answer and keeps its level 1. The empty answer leaves
  // the levels as they are, so both events see the same map.
  const Levels after{{P::Health, 5}, {P::PhysicalAttack, 1}, {P::XuanDefence, 4}};
  EXPECT_EQ(seen, (std::vector<Levels>{after, after}));
  VeinEvent::OnSAllUpLevelVein.Remove(t);
}

TEST_F(VeinMgrTest, TheVeinBonusIsTheUnitTimesTheLevel) {
  // The level list accepts P::MagicAttack although the vein table has no row for it; the missing
  // row only matters when the bonus is asked for.
  Push({{P::Health, 3}, {P::PhysicalAttack, 0}, {P::MagicAttack, 9}});
  struct Case {
    int type;
    int bonus;
  } cases[] = {{P::Health, 60},
               {P::PhysicalAttack, 0},
               {P::XuanDefence, 0},   // a row but no level
               {P::MagicAttack, 0}};  // a level but no row
  // For P::Health this is 20 per level times level 3, giving 60. A missing level or a missing row
  // gives 0 rather than an error.
  for (const Case& c : cases) EXPECT_EQ(Mgr().GetVeinProp(c.type), c.bonus) << c.type;
}

TEST_F(VeinMgrTest, TheBreakBonusTakesTheReachedRowsColumnOfTheType) {
  SVeinBreak b;
  b.breakLevelId = 9;  // the second row (k = 2)
  Mgr().OnSVeinBreak(b);
  EXPECT_EQ(Mgr().BreakLevelId(), 9);
  struct Case {
    int type;
    int bonus;
  } cases[] = {{P::Health, 200},         {P::PhysicalAttack, 40}, {P::MagicAttack, 42},
               {P::PhysicalDefence, 30}, {P::MagicDefence, 32},   {P::XuanAttack, 20},
               {P::XuanDefence, 22},     {P::MaxHp, 0},           {P::BothAttack, 0}};
  // Types without a column of their own in the break row, here P::MaxHp and P::BothAttack, give 0.
  for (const Case& c : cases) EXPECT_EQ(Mgr().GetVeinBreakProp(c.type), c.bonus) << c.type;
  b.breakLevelId = 4;  // no such row
  Mgr().OnSVeinBreak(b);
  EXPECT_EQ(Mgr().GetVeinBreakProp(P::Health), 0);
  b.breakLevelId = -1;
  Mgr().OnSVeinBreak(b);
  EXPECT_EQ(Mgr().GetVeinBreakProp(P::Health), 0);
}

TEST_F(VeinMgrTest, TheNextBreakIsTheRowAfterTheReachedIdInFileOrder) {
  struct Case {
    int reached;
    int next;
  } cases[] = {{0, 10}, {-2, 10}, {5, 20}, {9, 30}, {7, -1}, {1, -1}, {3, -1}};
  // Id 5 is followed by the row with id 9, so the next level is 20; ordering by id would pick 7
  // and give 30. Zero and negative ids start at the first row. The last row gives -1, and so do 1
  // and 3, which could pass for list positions but are no row's id.
  for (const Case& c : cases) {
    Mgr().SetBreakLevelId(c.reached);
    EXPECT_EQ(Mgr().GetNextVeinBreakLevel(), c.next) << c.reached;
  }
  cfg::VeinBreakCfg::Reset();
  Mgr().SetBreakLevelId(0);
  EXPECT_EQ(Mgr().GetNextVeinBreakLevel(), -1);  // no break rows at all
}

TEST_F(VeinMgrTest, TheModuleRegistersBothSourcesAndClearsTheRolesVeins) {
  // SetUp has emptied the bonus sources, so they must be registered before the lookups below can
  // reach the manager.
  growth::Install();
  Push({{P::Health, 2}});
  Mgr().SetBreakLevelId(5);
  // Two levels at 20 each give 40, and break id 5 is the k = 1 row with hp 100.
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Vein, P::Health), 40);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::VeinBreak, P::Health), 100);
  growth::ClearRoleState();
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(Mgr().BreakLevelId(), 0);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Vein, P::Health), 0);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::VeinBreak, P::Health), 0);
}

TEST_F(VeinMgrTest, InitSetsThreeListsToItsHandlerAloneAndJoinsTheBreaksOnce) {
  int foreignLevels = 0, foreignBreaks = 0;
  SVeinTypeLevel::handler.Add([&](SVeinTypeLevel&) { ++foreignLevels; });
  SVeinBreak::handler.Add([&](SVeinBreak&) { ++foreignBreaks; });
  // Runs after the foreign handlers were added, so the counts can tell a list that was set, which
  // drops them, from one that was joined, which keeps them.
  growth::Init();
  growth::Init();  // joined once
  SVeinTypeLevel levels;
  levels.maptypelevel = {{P::Health, 4}};
  levels.handle();
  SVeinBreak b;
  b.breakLevelId = 9;
  b.handle();
  SUpLevelVein up;
  up.proptype = P::Health;
  up.addlevel = 1;
  up.handle();
  SAllUpLevelVein all;
  all.maptypeaddlevel = {{P::Health, 1}};
  all.handle();
  EXPECT_EQ(foreignLevels, 0);  // replaced
  EXPECT_EQ(foreignBreaks, 1);  // kept beside the manager's
  // The pushed 4, plus 1 from the single raise and 1 from the raise of all. Running either raise
  // twice would end higher.
  EXPECT_EQ(Mgr().GetVeinLevel(P::Health), 6);
  EXPECT_EQ(Mgr().BreakLevelId(), 9);
  // After this the manager no longer receives messages but keeps its state. The repeated messages
  // carry level 4 and break id 5, so handling either one would visibly change the 6 or the 9.
  Mgr().Shutdown();
  levels.handle();
  b.breakLevelId = 5;
  b.handle();
  EXPECT_EQ(Mgr().GetVeinLevel(P::Health), 6);
  EXPECT_EQ(Mgr().BreakLevelId(), 9);
  EXPECT_EQ(foreignBreaks, 2);
  // The foreign break handler outlives Shutdown and refers to a local counter, so it has to go
  // before the test returns.
  SVeinBreak::handler.Clear();
}

}  // namespace

}  // namespace vein_mgr_test
