// The tower manager against the scripted game server: every request's frame, the real entry
// armed only by a warned pre-entry and the hit-point reset disarmed until answered, the
// pre-entry raised only for a warning, the snapshots that keep each id once and the later of
// two records or floors (logged), the replies passed on, the lookups of what is missing, the
// property names, and logout forgetting the tower.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BuddyTowerTestEnv.h"
#include "features/buddies/BuddyMsg.h"
#include "hub/IHome.h"
#include "support/MessageBytes.h"

namespace buddy_tower_mgr_test {

namespace {

using namespace towertest;
using buddies::BuddyTowerEvent;
using buddies::BuddyTowerMgr;
using testsupport::Ints;

// Adds nothing to the shared tower fixture; it gives these tests their own suite name, apart from
// the combat tests below, which need more tables.
class BuddyTowerMgrTest : public TowerTest {};

TEST_F(BuddyTowerMgrTest, EveryRequestSendsItsFrameWithItsArguments) {
  // One row per request: the call itself, the message type it must put on the wire and the body
  // after it. A request without arguments has an empty body.
  struct Case {
    std::function<bool()> request;
    std::int32_t type;
    testsupport::Bytes body;
  };
  BuddyTowerMgr& m = Mgr();
  // A pre-entry answer that warns. Its row delivers it just before the real entry, because the
  // manager refuses that request until such an answer has come.
  SPreEnterBuddyTowerBattle warned;
  warned.result = SPreEnterBuddyTowerBattle::NoPropAdd;
  const Case cases[] = {
      {[&] { return m.AddBattleBuddy(7, 2); }, 0x4300001, Ints({7, 2})},
      {[&] { return m.SelectPropAdd(3); }, 0x4300003, Ints({3})},
      {[&] { return m.CheckPropAdd(); }, 0x4300005, {}},
      {[&] { return m.BuddyHpReset(); }, 0x4300007, {}},
      {[&] { return m.PreEnterBuddyTowerBattle(2); }, 0x4300009, Ints({2})},
      {[&] {
         Deliver(warned);
         return m.RealEnterBuddyTowerBattle(2);
       },
       0x430000b, Ints({2})},
      {[&] { return m.ReFreshPropAdd(); }, 0x430000c, {}},
      {[&] { return m.AgainReFreshPropAdd(); }, 0x430000e, {}},
  };
  // The rows share one manager and run in order, so the hit-point reset may appear only once: with
  // no answer delivered, a second one would be refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(c.request());
    auto frame = server.ReadFrame();
    // Stops the test here when no frame came, since the next lines read through it.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, c.type);
    EXPECT_EQ(frame->body, c.body);
  }
}

TEST_F(BuddyTowerMgrTest, OnlyAWarnedPreEntryArmsOneRealEntry) {
  // result of the pre-entry -> whether the real entry goes out (once)
  struct Case {
    int result;
    bool armed;
  } const cases[] = {{SPreEnterBuddyTowerBattle::Success, false},
                     {SPreEnterBuddyTowerBattle::NoBuddy, false},
                     {SPreEnterBuddyTowerBattle::NoPropAdd, true},
                     {SPreEnterBuddyTowerBattle::BuddyIsLow, true},
                     {9, false}};
  // With no pre-entry answered at all the manager starts disarmed, and this refusal is the first
  // of the nine logged by the end.
  EXPECT_FALSE(Mgr().RealEnterBuddyTowerBattle(1)) << "nothing to confirm yet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    SPreEnterBuddyTowerBattle m;
    m.result = c.result;
    Deliver(m);
    // The call that succeeds also uses up the permission, so the same call straight after it must
    // fail even for the two warned results.
    EXPECT_EQ(Mgr().RealEnterBuddyTowerBattle(1), c.armed);
    EXPECT_FALSE(Mgr().RealEnterBuddyTowerBattle(1)) << "a second entry before a new pre-entry";
    // Requests() hands over only what was sent since it was last called, so each row sees its own
    // traffic: one real entry when armed, nothing otherwise.
    EXPECT_EQ(Requests(),
              c.armed ? std::vector<std::int32_t>{0x430000b} : std::vector<std::int32_t>{});
  }
  // One refusal before the loop, two for each of the three results that do not arm (6) and one for
  // each of the two that do (2): 1 + 6 + 2 = 9.
  EXPECT_EQ(Errors().size(), 9u) << "each refusal is logged";
}

TEST_F(BuddyTowerMgrTest, TheHitPointResetIsSentOnceUntilTheServerAnswers) {
  EXPECT_TRUE(Mgr().BuddyHpReset());
  // The second call finds the first still unanswered: it returns false, logs the reason and sends
  // nothing.
  EXPECT_FALSE(Mgr().BuddyHpReset());
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{0x4300007}));
  EXPECT_EQ(Errors(), (Lines{"[BuddyTowerMgr.BuddyHpReset] a reset is already on its way"}));

  // A failed reset counts as an answer as well. Were only success to free the request, one refusal
  // by the server would block it for good.
  SBuddyHpReset answer;
  answer.result = SBuddyHpReset::Defeat;
  Deliver(answer);
  EXPECT_TRUE(Mgr().BuddyHpReset());
  SHpReset used;
  used.hpreset = true;
  Deliver(used);
  EXPECT_TRUE(Mgr().hpreset());
  // The manager sends this although hpreset() is already true: it holds back only for an
  // unanswered request. Turning the player away once the day's reset is used is the panel's part.
  EXPECT_TRUE(Mgr().BuddyHpReset()) << "the day's flag answers the reset too";
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{0x4300007, 0x4300007}));
}

TEST_F(BuddyTowerMgrTest, RepliesReachTheirListsAndASuccessfulPreEntryNone) {
  // All the listeners write into one list, so the comparison at the end checks the order of the
  // events as well as their values.
  std::vector<std::string> heard;
  BuddyTowerEvent::OnPreEnterBuddyTowerBattle.Add(
      [&](int r) { heard.push_back("pre " + std::to_string(r)); });
  BuddyTowerEvent::OnAddBattleBuddy.Add(
      [&](int r) { heard.push_back("add " + std::to_string(r)); });
  BuddyTowerEvent::OnBuddyHpReset.Add([&](int r) { heard.push_back("hp " + std::to_string(r)); });
  BuddyTowerEvent::OnReFreshPropAdd.Add([&] { heard.push_back("offer"); });
  BuddyTowerEvent::OnAgainReFreshPropAdd.Add([&] { heard.push_back("offer again"); });
  BuddyTowerEvent::OnSelectPropAdd.Add([&] { heard.push_back("chosen"); });
  BuddyTowerEvent::OnCheckPropAdd.Add(
      [&](const SCheckPropAdd& m) { heard.push_back("held " + std::to_string(m.buffids.size())); });

  // Result 0 is the plain success and raises no event, so the list begins with "pre 1".
  for (int r : {0, 1, 2, 3}) {
    SPreEnterBuddyTowerBattle m;
    m.result = r;
    Deliver(m);
  }
  SAddBattleBuddy add;
  add.result = 1;
  Deliver(add);
  SBuddyHpReset hp;
  Deliver(hp);
  SReFreshPropAdd offer;
  offer.setPropAddBuffid = {3, 1, 3, 2, 1};
  Deliver(offer);
  SAgainReFreshPropAdd again;
  again.setPropAddBuffid = {5, 5};
  Deliver(again);
  Deliver(SSelectPropAdd{});
  SCheckPropAdd held;
  // The listener gets the message as it came, with three ids, while the manager's own list drops
  // the second 4. Hence "held 3" below beside a list of two.
  held.buffids = {4, 4, 1};
  Deliver(held);

  EXPECT_EQ(heard, (Lines{"pre 1", "pre 2", "pre 3", "add 1", "hp 0", "offer", "offer again",
                          "chosen", "held 3"}));
  // Both kinds of offer fill the same list and the later one replaces it: {5, 5} leaves a single 5
  // and nothing of the first offer.
  EXPECT_EQ(Mgr().GetPropBuffIdList(), (std::vector<int>{5}));
  EXPECT_EQ(Mgr().GetPropAddList(), (std::vector<int>{4, 1})) << "each held id once, in order";
  // The first offer was overwritten before it could be looked at, so it is sent again to see {3,
  // 1, 3, 2, 1} reduced to {3, 1, 2}, in order of first appearance.
  offer.setPropAddBuffid = {3, 1, 3, 2, 1};
  Deliver(offer);
  EXPECT_EQ(Mgr().GetPropBuffIdList(), (std::vector<int>{3, 1, 2}));
}

TEST_F(BuddyTowerMgrTest, TheTowerSnapshotReplacesTheRecordsAndKeepsTheLaterOfTwo) {
  // Record takes the buddy, its hit points and its position. Buddy 3 is here only so that the next
  // snapshot can leave it out.
  Tower({Record(1, 50, 1), Record(2, 0, 2), Record(3, 9, 0)}, {1, 2}, 1, {1});
  EXPECT_EQ(Mgr().GetLeftHp(3), 9);

  // Each list holds a duplicate, but they are treated differently: of two records the later wins
  // and the clash is logged, while repeated ids in the line-up and the buffs are dropped silently,
  // keeping the first place.
  Tower({Record(1, 40, 1), Record(2, 30, 2), Record(1, 20, 3)}, {2, 1, 2}, 2, {3, 1, 3});
  EXPECT_EQ(Errors(), (Lines{"[BuddyTowerMgr.OnSBuddyTowers] buddy 1 is listed twice; the later "
                             "record is kept"}));
  ASSERT_NE(Mgr().GetBuddyTowerInfo(1), nullptr);
  EXPECT_EQ(*Mgr().GetBuddyTowerInfo(1), Record(1, 20, 3));
  EXPECT_EQ(Mgr().GetBuddyTowerInfo(3), nullptr) << "a buddy missing from the snapshot";
  EXPECT_EQ(Mgr().GetLeftHp(3), 0) << "no record: nothing left";
  EXPECT_EQ(Mgr().GetTowerBuddyCfgIdList(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Mgr().GetPropAddList(), (std::vector<int>{3, 1}));
  EXPECT_EQ(Mgr().curFloor(), 2);

  // After a snapshot single messages change the state piece by piece: one record overwritten, one
  // added, the floor moved. The other records stay.
  SUpdateBuddyTower update;
  update.buddyTowerInfo = Record(2, 7, 2, 4);
  Deliver(update);
  SAddBuddyTower add;
  add.buddyTowerInfo = Record(5, 100, 0);
  Deliver(add);
  SBuddyTowerFloor floor;
  floor.floor = 3;
  Deliver(floor);
  EXPECT_EQ(*Mgr().GetBuddyTowerInfo(2), Record(2, 7, 2, 4));
  EXPECT_EQ(Mgr().GetLeftHp(5), 100);
  EXPECT_EQ(Mgr().curFloor(), 3);
}

TEST_F(BuddyTowerMgrTest, ARepeatedFloorKeepsItsLaterBuffLogged) {
  // A floor with no buff chosen reads as 0, which callers can take as "none".
  EXPECT_EQ(Mgr().GetCurFloorBuffid(1), 0);
  // The pairs are floor and buff. Floor 1 comes first with buff 2 and last with buff 4, so 4 is
  // kept, and floor 2 is untouched by the clash.
  Chosen({{1, 2}, {2, 3}, {1, 4}});
  EXPECT_EQ(Mgr().GetCurFloorBuffid(1), 4);
  EXPECT_EQ(Mgr().GetCurFloorBuffid(2), 3);
  EXPECT_EQ(Errors(),
            (Lines{"[BuddyTowerMgr.OnSBuffids] floor 1 is listed twice; the later buff is kept"}));
  Chosen({{2, 5}});
  EXPECT_EQ(Mgr().GetCurFloorBuffid(1), 0) << "the message replaces the floors whole";
  EXPECT_EQ(Mgr().GetCurFloorBuffid(2), 5);
}

TEST_F(BuddyTowerMgrTest, PropertyNamesAreThoseOfHealthAttackAndTheDefences) {
  // Four text ids stand behind the four named properties: 2 reads 1015, 5 reads 1006, 6 reads 1014
  // and 7 reads 8737. Any other property in the table gives an empty name, not an error.
  SetStrings({{1015, "hp"}, {1006, "pdef"}, {1014, "mdef"}, {8737, "atk"}});
  struct Case {
    int prop;
    std::string name;
  } const cases[] = {{2, "hp"}, {3, ""}, {4, ""}, {5, "pdef"}, {6, "mdef"}, {7, "atk"}, {13, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    // The flag makes no difference to the name for these properties, so both values are tried
    // against the same expectation.
    EXPECT_EQ(BuddyTowerMgr::GetPropName(c.prop, false), c.name);
    EXPECT_EQ(BuddyTowerMgr::GetPropName(c.prop, true), c.name);
  }
}

TEST_F(BuddyTowerMgrTest, HeldBuffsSumByPropertySkippingUnknownRows) {
  // The second argument is the caller's name and ends up in the log line, so a missing row can be
  // traced to the method that asked for the sum.
  const auto s = BuddyTowerMgr::SumBuffs(std::vector<int>{1, 2, 3, 4, 5, 6, 99}, "Test");
  // Sums are in ten-thousandths: buff 1 gives 1000 (10 %) and buff 2 gives 250 (2.5 %), together
  // 1250. Buff 6 is a speed buff and adds to none of the four sums.
  EXPECT_EQ(s.hp, 1250);
  EXPECT_EQ(s.atk, 500);
  EXPECT_EQ(s.pdef, 300);
  EXPECT_EQ(s.mdef, 300);
  EXPECT_EQ(Errors(), (Lines{"[BuddyTowerMgr.Test] no BuddyTowerBuffCfg row 99"}));
}

TEST_F(BuddyTowerMgrTest, LogoutForgetsTheTower) {
  // Everything the manager remembers is given a value other than its default first; otherwise the
  // checks after the clearing would pass without it.
  Tower({Record(1, 50, 1)}, {1}, 2, {1});
  Chosen({{1, 1}});
  SHpReset used;
  used.hpreset = true;
  Deliver(used);
  // The warning arms the real entry. Logout has to disarm it too, or a confirmation could go out
  // for a pre-entry of the previous session.
  SPreEnterBuddyTowerBattle warned;
  warned.result = SPreEnterBuddyTowerBattle::BuddyIsLow;
  Deliver(warned);
  buddies::ClearBuddyTowerState();
  EXPECT_EQ(Mgr().GetBuddyTowerInfo(1), nullptr);
  EXPECT_TRUE(Mgr().GetTowerBuddyCfgIdList().empty());
  EXPECT_TRUE(Mgr().GetPropAddList().empty());
  EXPECT_EQ(Mgr().GetCurFloorBuffid(1), 0);
  EXPECT_EQ(Mgr().curFloor(), 0);
  EXPECT_FALSE(Mgr().hpreset());
  EXPECT_FALSE(Mgr().RealEnterArmed());
}

// Buddies 1..3 owned (qualities 3, 1, 3: the order is 1, 3, 2); buddy 1 at star 1 has health
// 100 + 10 x level and attack 20; the combat row weighs health 2, attack 3, the defences 0 and
// a fighting buddy 0.5.
class BuddyTowerCombatTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    std::vector<cfg::BuddyCfg> buddies;
    // Only id and quality matter for the order: higher quality first and equal qualities by id,
    // which puts 3 before 2.
    for (auto [id, quality] : {std::pair{1, 3}, std::pair{2, 1}, std::pair{3, 3}}) {
      cfg::BuddyCfg b;
      b.id = id;
      b.quality = quality;
      buddies.push_back(b);
    }
    cfg::BuddyCfg::Load(tools::TableWriter::Write(buddies));
    // The only star row belongs to buddy 1, the one buddy whose combat is computed in these tests.
    cfg::BuddyStarCfg star;
    star.id = 11;
    star.buddyCfgId = 1;
    star.star = 1;
    star.healthCoef.coef0 = 100;
    star.healthCoef.coef1 = 10;
    star.physicalAttackCoef.coef0 = 20;
    cfg::BuddyStarCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyStarCfg>{star}));
    cfg::CombatCfg combat;
    combat.id = 1;
    combat.hpCoef = 2;
    combat.atkCoef = 3;
    combat.fightBuddyCoef = 0.5f;
    cfg::CombatCfg::Load(tools::TableWriter::Write(std::vector<cfg::CombatCfg>{combat}));
    // Selects the combat row loaded above; the weights are looked up through this constant.
    cfg::Consts::COMBAT_CFG_ID = 1;
    buddies::BuddyMgrInit();
    buddy::msg::SBuddies owned;
    // Each entry begins with id, star and level. Buddy 1 at level 5 has 100 + 10 x 5 = 150 health,
    // the figure used in the expectations below.
    owned.buddies = {{1, 1, 5, 0, 0, 0}, {2, 1, 1, 0, 0, 0}, {3, 1, 1, 0, 0, 0}};
    Deliver(owned);
  }
  // The tables and constants are global, so they are emptied here lest the next test read this
  // one's rows.
  void TearDown() override {
    cfg::BuddyCfg::Reset();
    cfg::BuddyStarCfg::Reset();
    cfg::CombatCfg::Reset();
    cfg::Consts::COMBAT_CFG_ID = 0;
    TowerTest::TearDown();
  }
  // Both helpers ask for the same buddy with the same arguments (id 1, star 1, level 5, wish step
  // 0), so any difference between them comes from the tower's buffs.
  static double Buddy() { return buddies::BuddyMgr::Instance().GetBuddyCombat(1, 1, 5, 0); }
  static double InTower() { return Mgr().GetBuddyTowerCombat(1, 1, 5, 0); }
};

TEST_F(BuddyTowerCombatTest, WithoutBuffsTheTowerCombatIsTheBuddyCombat) {
  // (150 x 2 + 20 x 3) x 0.5 = 180. Asserted first, because the other expectations rest on this
  // base value.
  ASSERT_DOUBLE_EQ(Buddy(), (150 * 2 + 20 * 3) * 0.5);
  EXPECT_EQ(InTower(), Buddy());
  Chosen({{1, 6}});  // a speed buff counts for nothing
  EXPECT_EQ(InTower(), Buddy());
}

// Shares of one property are added before they are applied: 10 % and 2.5 % of health give x 1.125,
// where multiplying them in turn would give x 1.1275.
TEST_F(BuddyTowerCombatTest, BuffsOfEveryFloorRaiseTheirPropertyByTheirShare) {
  struct Case {
    std::vector<std::pair<int, int>> floors;
    double expected;
  } const cases[] = {
      {{{1, 1}}, (150 * 1.1 * 2 + 20 * 3) * 0.5},                 // health 10 %
      {{{1, 1}, {2, 3}}, (150 * 1.1 * 2 + 20 * 1.05 * 3) * 0.5},  // and attack 5 %
      {{{1, 1}, {2, 2}}, (150 * 1.125 * 2 + 20 * 3) * 0.5},       // two health buffs
      {{{1, 4}, {2, 5}}, (150 * 2 + 20 * 3) * 0.5},               // defences weigh 0 here
      {{{1, 99}}, (150 * 2 + 20 * 3) * 0.5},                      // no row: logged, no buff
  };
  for (const Case& c : cases) {
    // Replaces the floors of the row before, so the buffs do not pile up from case to case.
    Chosen(c.floors);
    EXPECT_NEAR(InTower(), c.expected, 1e-9);
  }
  EXPECT_EQ(Errors(), (Lines{"[BuddyTowerMgr.GetBuddyTowerCombat] no BuddyTowerBuffCfg row 99"}));
}

TEST_F(BuddyTowerCombatTest, AHealthBuffRaisesTheWishStepAndTheHomesGainToo) {
  // Stands in for the home and gives buddy 1 another 50 of property 2, which is health, and
  // nothing to the others.
  struct Home : hub::IHome {
    int GetBuddyGainProp(int buddy, int type) override { return buddy == 1 && type == 2 ? 50 : 0; }
  };
  testsupport::FakeProvider<hub::IHome, Home> home;
  cfg::BuddyWishCfg wish;
  wish.id = 21;
  wish.buddycfgid = 1;
  wish.level = 1;
  wish.healthCoef.coef0 = 30;
  cfg::BuddyWishCfg::Load(tools::TableWriter::Write(std::vector<cfg::BuddyWishCfg>{wish}));
  auto buddy = [] { return buddies::BuddyMgr::Instance().GetBuddyCombat(1, 1, 5, 1); };
  // Health is now 150 + 30 from the wish step + 50 from the home = 230, so the combat is (460 +
  // 60) x 0.5 = 260. The buff has to work on this total, not on the star's 150 alone.
  ASSERT_DOUBLE_EQ(buddy(), (230 * 2 + 20 * 3) * 0.5);
  Chosen({{1, 1}});
  EXPECT_NEAR(Mgr().GetBuddyTowerCombat(1, 1, 5, 1), (230 * 1.1 * 2 + 20 * 3) * 0.5, 1e-9);
  // At step 0 the 30 of the wish row falls away but the home's 50 stays: 150 + 50 = 200.
  EXPECT_NEAR(InTower(), (200 * 1.1 * 2 + 20 * 3) * 0.5, 1e-9) << "no wish row for step 0";
  // This table is loaded by this test alone and the fixture's TearDown does not empty it.
  cfg::BuddyWishCfg::Reset();
}

TEST_F(BuddyTowerCombatTest, OtherBuddiesAreTheOwnedOnesOutsideTheLineUpInTheBuddiesOrder) {
  // With no line-up the whole owned list comes back, in order of quality and then id.
  EXPECT_EQ(Mgr().GetOtherBuddyTowerCfgIdList(), (std::vector<int>{1, 3, 2}));
  // Being in the line-up is what removes a buddy. Buddies 1 and 2 have no tower record here and
  // are still listed.
  Tower({Record(3, 5, 1)}, {3}, 1);
  EXPECT_EQ(Mgr().GetOtherBuddyTowerCfgIdList(), (std::vector<int>{1, 2}));
  // The line-up is given in another order than the list, which must not matter: with all three
  // placed nothing is left.
  Tower({}, {2, 3, 1}, 1);
  EXPECT_EQ(Mgr().GetOtherBuddyTowerCfgIdList(), std::vector<int>{});
}

}  // namespace

}  // namespace buddy_tower_mgr_test
