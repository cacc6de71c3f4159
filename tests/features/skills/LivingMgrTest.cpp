// The living skill manager: the lookups from the three tables, the upgrade check with merit and
// copper (a shortfall paid at the ratio, in 64 bits, cost up to the copper held), the own-level
// cap whatever the buddy and soul levels, the production checks in order, the products a work
// skill offers as its total level rises and falls, the property bonus by the total level, the
// handlers' events, a message for a skill without a record, the role's clear and the hub's
// answers. The guide, the role and the faction are fakes in the hub.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "config/RoleEnums.h"
#include "config/TaskEnums.h"
#include "features/skills/LivingMgr.h"
#include "features/skills/LivingMsg.h"
#include "features/skills/SkillsModule.h"
#include "features/skills/SkillsProvider.h"
#include "features/skills/SkillsTestEnv.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/PropSources.h"
#include "login/OnlineMgr.h"
#include "support/FakeProvider.h"

namespace living_mgr_test {

namespace {

using namespace living::msg;
using skills::LivingEvent;
using skills::LivingMgr;
using T = cfg::LivingType;

// Living skills: 1 Smith (work), 2 Trade (money), 5 Hp, 6 Atk, 7 PhysicalDef (exercises; no
// MagicDef row), each with own levels up to 3. Smith's rows name products 30 (level 1), 31
// (level 3) and 30 again (level 4).
constexpr int kSmith = 1, kTrade = 2, kHp = 5, kAtk = 6, kPDef = 7;
constexpr int kRatio = 1000;

struct World : hub::IGuide, hub::IRole, hub::IFaction {
  std::set<int> closed;
  std::int64_t copper = 0;
  int vigour = 0;
  int merit = 0;
  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
  std::int64_t Copper() override { return copper; }
  int Vigour() override { return vigour; }
  int MeritCurrent() override { return merit; }
};

cfg::LivingCfg Row(int id, int type, int max = 3) {
  cfg::LivingCfg r;
  r.id = id;
  r.type = type;
  r.name = "living" + std::to_string(id);
  r.maxUpgradeLevel = max;
  return r;
}

LivingInfo Info(int id, int level, int buddy = 0, int soul = 0) {
  LivingInfo l;
  l.livingCfgId = id;
  l.level = level;
  l.buddyLevel = buddy;
  l.soulLevel = soul;
  return l;
}

void Reported(std::vector<LivingInfo> infos) {
  SLiving m;
  m.setLivingInfo = std::move(infos);
  m.handle();
}

template <class M>
void Changed(int id, int value) {
  M m;
  m.livingCfgId = id;
  if constexpr (std::is_same_v<M, SLivingBuddyLevelChanged>)
    m.buddyLevel = value;
  else
    m.soulLevel = value;
  m.handle();
}

}  // namespace

class LivingMgrTest : public SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    world = std::make_shared<World>();
    guide.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    faction.emplace(testsupport::kUse, world);
    cfg::Consts::MERIT_COPPER_RATIO = kRatio;
    cfg::LivingCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::LivingCfg>{Row(kSmith, T::Smith), Row(kTrade, T::Trade), Row(kHp, T::Hp),
                                    Row(kAtk, T::Atk), Row(kPDef, T::PhysicalDef)}));
    std::vector<cfg::LivingUpgradeCfg> rows;
    auto add = [&](int living, int level, int merit, int produce, int value) {
      cfg::LivingUpgradeCfg r;
      r.id = static_cast<int>(rows.size()) + 1;
      r.livingCfgId = living;
      r.level = level;
      r.needMerit = merit;
      r.livingProduceCfgId = produce;
      r.value = value;
      rows.push_back(r);
    };
    for (int living : {kSmith, kTrade, kHp, kAtk, kPDef})
      for (int level = 1; level <= 6; ++level)
        add(living, level, 100 * level, 0, living * 100 + level);
    add(kSmith, 1, 100, 30, 0);
    add(kSmith, 3, 300, 31, 0);
    add(kSmith, 4, 400, 30, 0);
    cfg::LivingUpgradeCfg::Load(tools::TableWriter::Write(rows));
    cfg::LivingProduceCfg produce;
    produce.id = 30;
    produce.costVigour = 7;
    produce.costTime = 3000;
    cfg::LivingProduceCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::LivingProduceCfg>{produce}));
    LivingMgr::Instance().Reset();
    skills::LivingMgrInit();
    skills::SkillsProvider::Install();
  }

  void TearDown() override {
    LivingMgr::Instance().Reset();
    cfg::Consts::MERIT_COPPER_RATIO = 0;
    faction.reset();
    role.reset();
    guide.reset();
    SkillsTest::TearDown();
  }

  static LivingMgr& Mgr() { return LivingMgr::Instance(); }
  static std::vector<int> Products(int id) {
    const std::vector<int>* list = Mgr().GetProduceCfgIdList(id);
    return list ? *list : std::vector<int>{-1};
  }

  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IGuide, World>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::IFaction, World>> faction;
};

TEST_F(LivingMgrTest, TheLookupsComeFromTheTablesInFileOrder) {
  EXPECT_EQ(Mgr().GetLivingCfgIdByLivingType(T::Atk), kAtk);
  EXPECT_EQ(Mgr().GetLivingCfgIdByLivingType(T::MagicDef), -1);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(kSmith, 2), 2);
  // A later row of the same skill and level replaces the earlier one.
  EXPECT_EQ(Mgr().GetUpgradeCfgId(kSmith, 1), 31);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(kSmith, 9), -1);
  EXPECT_EQ(Mgr().GetUpgradeCfgId(99, 1), 0);
  // The first row naming a product fixes its level.
  EXPECT_EQ(Mgr().GetProduceLevel(30), 1);
  EXPECT_EQ(Mgr().GetProduceLevel(31), 3);
  EXPECT_EQ(Mgr().GetProduceLevel(32), 0);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(LivingMgrTest, AnUpgradePaysTheMeritShortfallInCopper) {
  Reported({Info(kHp, 1)});  // the next own level, 2, needs 200 merit
  struct Case {
    const char* name;
    int merit;
    std::int64_t copper;
    bool can;
  };
  const std::vector<Case> cases = {
      {"merit equal to the need, no copper", 200, 0, true},
      {"short by 3, copper exactly 3 x the ratio", 197, 3 * kRatio, true},
      {"short by 3, copper one less", 197, 3 * kRatio - 1, false},
      {"short by all, copper beyond 32 bits", 0, std::int64_t{1} << 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->merit = c.merit;
    world->copper = c.copper;
    EXPECT_EQ(Mgr().CanUpgrade(kHp, false), c.can);
    EXPECT_EQ(Mgr().UpgradeLiving(kHp), c.can);
    if (c.can) {
      auto sent = SentMsg<CUpgradeLiving>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->livingCfgId, kHp);
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_TRUE(NothingSent());
      EXPECT_EQ(Errors(), (Lines{"[CanUpgrade] do not have enough copper, livingCfgId=5",
                                 "[UpgradeLiving] can not upgrade living 5"}));
    }
  }
  // A huge shortfall at a huge ratio does not wrap round to an affordable cost.
  cfg::Consts::MERIT_COPPER_RATIO = 2000000000;
  world->merit = 0;
  world->copper = 1000;
  EXPECT_FALSE(Mgr().CanUpgrade(kHp, false));
  EXPECT_EQ(Mgr().UpgradeCopperCost(kHp), std::int64_t{2000000000} * 200);
}

TEST_F(LivingMgrTest, TheOwnLevelCapHoldsWhateverTheBuddyAndSoulAdd) {
  world->merit = 10000;
  Reported({Info(kAtk, 3, 2, 1)});
  EXPECT_FALSE(Mgr().CanUpgrade(kAtk, true));
  EXPECT_EQ(Errors(), (Lines{"[CanUpgrade] already reach max upgrade level, livingCfgId=6"}));
  // The bonus follows the total level, 6, for every attack property alike.
  for (int prop :
       {cfg::PropType::PhysicalAttack, cfg::PropType::MagicAttack, cfg::PropType::BothAttack})
    EXPECT_EQ(Mgr().GetProp(prop), 606) << prop;
  EXPECT_FALSE(Mgr().CanUpgrade(kHp, true));
  EXPECT_EQ(Errors(), (Lines{"[CanUpgrade] have not learned this living yet, livingCfgId=5"}));
  EXPECT_FALSE(Mgr().CanUpgradeAnyExercise());
  Reported({Info(kPDef, 2)});
  EXPECT_TRUE(Mgr().CanUpgradeAnyExercise());
  EXPECT_TRUE(hub::Skills().CanUpgradeAnyExercise());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LivingMgrTest, TheBonusMapsEachPropertyToItsExercise) {
  Reported({Info(kHp, 2, 1), Info(kPDef, 1, 0, 2), Info(kTrade, 4)});
  using P = cfg::PropType;
  const std::vector<std::pair<int, int>> cases = {
      {P::Health, 503}, {P::PhysicalDefence, 703}, {P::MagicDefence, 0}, {P::PhysicalAttack, 0},
      {P::MaxHp, 0},    {P::HpRatio, 0},
  };
  for (const auto& [prop, value] : cases) EXPECT_EQ(Mgr().GetProp(prop), value) << prop;
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Living, P::Health), 503);
  // The combat breakdown reads the rows of the own level and of own + buddy levels.
  const auto hp = hub::CombatSources::Exercise(T::Hp);
  ASSERT_TRUE(hp);
  EXPECT_EQ(hp->upgradeCfgId, Mgr().GetUpgradeCfgId(kHp, 2));
  EXPECT_EQ(hp->buddyUpgradeCfgId, Mgr().GetUpgradeCfgId(kHp, 3));
  EXPECT_FALSE(hub::CombatSources::Exercise(T::Atk));
}

TEST_F(LivingMgrTest, ProductionChecksTheTimesThenTheFunctionThenTheVigour) {
  world->closed = {cfg::Function::Forge};
  struct Case {
    const char* name;
    bool open;
    int product, times, vigour;
    const char* line;  // nullptr: sent
  };
  const std::vector<Case> cases = {
      {"no times, function closed", false, 30, 0, 100,
       "[LivingMgr.LivingProduce] illegal produce times, times=0"},
      {"function closed", false, 30, 1, 100, "[LivingMgr.LivingProduce] function is not open yet"},
      {"one vigour short", true, 30, 3, 20,
       "[LivingMgr.LivingProduce] not have vigour, produceCfgId = 30"},
      {"vigour exactly", true, 30, 3, 21, nullptr},
      {"no such product", true, 39, 1, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->closed = c.open ? std::set<int>{} : std::set<int>{cfg::Function::Forge};
    world->vigour = c.vigour;
    const bool sent = Mgr().LivingProduce(c.product, c.times);
    if (c.product == 39) {
      EXPECT_FALSE(sent);
      EXPECT_EQ(Errors().size(), 1u);
      EXPECT_TRUE(NothingSent());
    } else if (c.line == nullptr) {
      EXPECT_TRUE(sent);
      auto req = SentMsg<CLivingProduce>();
      ASSERT_TRUE(req);
      EXPECT_EQ(std::tie(req->produceCfgId, req->times), std::tie(c.product, c.times));
    } else {
      EXPECT_FALSE(sent);
      EXPECT_EQ(Errors(), (Lines{c.line}));
      EXPECT_TRUE(NothingSent());
    }
  }
  // Learning checks only the function.
  world->closed = {cfg::Function::Forge};
  EXPECT_FALSE(Mgr().LearnLiving(kSmith));
  EXPECT_FALSE(Mgr().UpgradeLiving(kSmith));
  EXPECT_EQ(Errors(), (Lines{"[LivingMgr.LearnLiving] function is not open yet",
                             "[LivingMgr.UpgradeLiving] function is not open yet"}));
  world->closed = {};
  EXPECT_TRUE(Mgr().LearnLiving(kSmith));
  ASSERT_TRUE(SentMsg<CLearnLiving>());
}

TEST_F(LivingMgrTest, AWorkSkillsProductsFollowItsTotalLevel) {
  std::vector<std::string> events;
  LivingEvent::OnLearnLiving.Add([&](int id) { events.push_back("learn " + std::to_string(id)); });
  LivingEvent::OnUpgradeLiving.Add([&](int id) { events.push_back("up " + std::to_string(id)); });
  LivingEvent::OnLivingLevelChanged.Add(
      [&](int id) { events.push_back("level " + std::to_string(id)); });
  LivingEvent::OnLivingProduce.Add([&](int p, int t, int n) {
    events.push_back("made " + std::to_string(p) + " " + std::to_string(t) + " " +
                     std::to_string(n));
  });
  SLearnLiving learned;
  learned.livingInfo = Info(kSmith, 1);
  learned.handle();
  // The message's record is copied.
  learned.livingInfo.level = 9;
  EXPECT_EQ(Mgr().GetLivingInfo(kSmith)->level, 1);
  EXPECT_EQ(Products(kSmith), (std::vector<int>{30}));
  Changed<SLivingBuddyLevelChanged>(kSmith, 2);  // total 3
  EXPECT_EQ(Products(kSmith), (std::vector<int>{30, 31}));
  Changed<SLivingBuddyLevelChanged>(kSmith, 0);
  EXPECT_EQ(Products(kSmith), (std::vector<int>{30}));
  Changed<SLivingSoulLevelChanged>(kSmith, 1);
  SUpgradeLiving up;
  up.livingCfgId = kSmith;
  up.handle();  // own 2 + soul 1
  EXPECT_EQ(Mgr().GetTotalLevel(kSmith), 3);
  EXPECT_EQ(Products(kSmith), (std::vector<int>{30, 31}));
  SLivingProduce made;
  made.produceCfgId = 30;
  made.times = 5;
  made.num = 4;
  made.handle();
  EXPECT_EQ(events, (std::vector<std::string>{"learn 1", "level 1", "level 1", "level 1", "up 1",
                                              "made 30 5 4"}));
  // Money and exercise skills get no list; work skills learned in type order.
  Reported({Info(kTrade, 1)});
  EXPECT_EQ(Mgr().GetProduceCfgIdList(kTrade), nullptr);
  EXPECT_EQ(Mgr().GetProduceTypeCfgId(), (std::vector<int>{kSmith}));
}

TEST_F(LivingMgrTest, AMessageForASkillWithoutARecordChangesNothing) {
  int raised = 0;
  LivingEvent::OnUpgradeLiving.Add([&](int) { ++raised; });
  LivingEvent::OnLivingLevelChanged.Add([&](int) { ++raised; });
  SUpgradeLiving up;
  up.livingCfgId = kHp;
  up.handle();
  Changed<SLivingBuddyLevelChanged>(kHp, 2);
  Changed<SLivingSoulLevelChanged>(kHp, 2);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Mgr().GetLivingInfo(kHp), nullptr);
  EXPECT_EQ(Errors().size(), 3u);
}

// The server's levels may be any value: at the ends of the range the upgrade stays at the
// highest level, the total level is clamped, and no next level's cost is asked for.
TEST_F(LivingMgrTest, LevelsAtTheEndsOfTheRangeStepAndSumWithoutOverflowing) {
  constexpr int kHighest = std::numeric_limits<int>::max();
  constexpr int kLowest = std::numeric_limits<int>::min();
  Reported({Info(kSmith, kHighest, kHighest, kHighest), Info(kHp, kLowest, kLowest, kLowest)});
  SUpgradeLiving up;
  up.livingCfgId = kSmith;
  up.handle();
  EXPECT_EQ(Mgr().GetLivingInfo(kSmith)->level, kHighest);
  EXPECT_EQ(Mgr().GetTotalLevel(kSmith), kHighest);
  EXPECT_EQ(Mgr().GetTotalLevel(kHp), kLowest);
  EXPECT_EQ(Mgr().UpgradeCopperCost(kSmith), std::nullopt);
}

TEST_F(LivingMgrTest, TheRolesClearForgetsTheRecordsAndTheirBonus) {
  Reported({Info(kSmith, 2), Info(kHp, 3)});
  ASSERT_EQ(Mgr().GetProp(cfg::PropType::Health), 503);
  skills::ClearLivingState();
  EXPECT_EQ(Mgr().GetLivingInfo(kSmith), nullptr);
  EXPECT_EQ(Mgr().GetProduceCfgIdList(kSmith), nullptr);
  EXPECT_EQ(Mgr().GetProp(cfg::PropType::Health), 0);
  // The table lookups stay.
  EXPECT_EQ(Mgr().GetLivingCfgIdByLivingType(T::Hp), kHp);
}

}  // namespace living_mgr_test
