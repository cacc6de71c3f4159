// The spouse manager on three intimacy tiers (0-99, 100-199, 300-500) under a limit of 500: the
// requests; intimacy -> tier (below, in, between, at and above the limit, no tiers); the
// accumulated bonus by property type and only with a spouse; the reminder kept alone and raised;
// the record heard only while a panel listens; the hub's answers; and what a logout forgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleEnums.h"
#include "config/SocialTables.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/RelationsModule.h"
#include "features/relations/SpouseManager.h"
#include "features/relations/SpouseMsg.h"
#include "features/relations/SwornMgr.h"
#include "hub/IRelations.h"
#include "hub/PropSources.h"
#include "hub/SpouseEvent.h"
#include "login/PanelTestEnv.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace spouse_manager_test {

namespace {

using namespace spouse::msg;
using relations::MarryMgr;
using relations::SpouseEvents;
using relations::SpouseManager;
using PT = cfg::PropType;

// The five bonuses are consecutive numbers, health to health + 4, so a property read from the
// wrong column gives a wrong sum.
cfg::IntimacyCfg Tier(int id, std::int64_t min, std::int64_t max, int health) {
  cfg::IntimacyCfg r;
  r.id = id;
  r.intimacyMin = min;
  r.intimacyMax = max;
  r.addHealth = health;
  r.addPhysicalAttack = health + 1;
  r.addMagicAttack = health + 2;
  r.addPhysicalDefence = health + 3;
  r.addMagicDefence = health + 4;
  return r;
}

// Fixture for the manager without any panel: requests are read from what was sent, and answers are
// delivered as server messages.
class SpouseManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    std::vector<cfg::SpouseCfg> spouse(1);
    spouse[0].id = 1, spouse[0].intimacyLimit = 500;
    spouse[0].sendFlowersAudio = 71, spouse[0].hugAudio = 72, spouse[0].kissAudio = 73;
    cfg::SpouseCfg::Load(tools::TableWriter::Write(spouse));
    // The ids are 1 to 3 but lookups answer with positions 0 to 2. The values 200 to 299 belong to
    // no tier, which the tests use as the gap.
    cfg::IntimacyCfg::Load(tools::TableWriter::Write(std::vector<cfg::IntimacyCfg>{
        Tier(1, 0, 99, 10), Tier(2, 100, 199, 20), Tier(3, 300, 500, 40)}));
    SetStrings({{SpouseManager::TTS_SENDFLOWERS, "送花"},
                {SpouseManager::TTS_HUG, "拥抱"},
                {SpouseManager::TTS_KISS, "亲吻"}});
    SpouseManager::Reset();
    MarryMgr::Reset();
    relations::Init();
    relations::Install();
    // The listener holds a pointer to this fixture, so TearDown must clear the event before the
    // fixture is destroyed.
    SpouseEvent::OnRemind.Add([this](int type) { reminded.push_back(type); });
    // Drops whatever the set-up may have sent, so that NothingSent speaks for the test body alone.
    OnlineMgr::Reset();
  }
  void TearDown() override {
    SpouseManager::Reset();
    MarryMgr::Reset();
    relations::MarriageMgr::Reset();
    relations::SwornMgr::Reset();
    // Tests add listeners that refer to their own local variables. Clearing the static events
    // keeps a later delivery from calling into variables that are gone.
    SpouseEvents::Reset();
    SpouseEvent::Reset();
    hub::PropSources::Reset();
    cfg::SpouseCfg::Reset();
    cfg::IntimacyCfg::Reset();
    PanelTest::TearDown();
  }
  SpouseManager& Mgr() { return SpouseManager::Instance(); }
  // Being married comes down to a spouse id here; the intimacy is set separately, so a test can
  // have either without the other.
  void Married() { MarryMgr::Instance().spouseId = 9; }
  void Intimacy(std::int64_t v) {
    testsupport::Deliver<SIntimacy>([v](SIntimacy& m) { m.intimacy = v; });
  }
  std::vector<int> reminded;
};

TEST_F(SpouseManagerTest, TheRequestsNameTheSpouse) {
  Mgr().SendFlowers(9);
  EXPECT_EQ(testsupport::TakeSent<CSendFlowers>()->spouseroleId, 9);
  // The id needs more than 32 bits. Cut to 32 it would become 9, the id used for the other
  // requests, so the full value must come through.
  Mgr().Hug(0x100000009);
  EXPECT_EQ(testsupport::TakeSent<CHug>()->spouseroleId, 0x100000009);
  Mgr().Kiss(9);
  EXPECT_EQ(testsupport::TakeSent<CKiss>()->spouseroleId, 9);
  Mgr().InteractionRecord();
  EXPECT_NE(testsupport::TakeSent<CInteractionRecord>(), nullptr);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(SpouseManagerTest, IntimacyFallsIntoATierOrNone) {
  // The right-hand numbers are positions in the table, with -1 for no tier. Both ends of a tier
  // belong to it, 250 lies in the gap, and anything above the limit of 500 gets the last tier.
  const std::pair<std::int64_t, int> cases[] = {
      {-1, -1},  {0, 0},   {99, 0},  {100, 1}, {199, 1},
      {250, -1}, {300, 2}, {500, 2}, {501, 2}, {0x7fffffffffff, 2}};
  for (const auto& [intimacy, tier] : cases)
    EXPECT_EQ(SpouseManager::GetIntimacycfgId(intimacy), tier) << intimacy;
  cfg::IntimacyCfg::Reset();
  // With the tier table gone there is no last tier to fall back on, so even 600, above the limit,
  // gives -1.
  EXPECT_EQ(SpouseManager::GetIntimacycfgId(50), -1);
  EXPECT_EQ(SpouseManager::GetIntimacycfgId(600), -1);
}

TEST_F(SpouseManagerTest, TheBonusAddsTheTiersUpToTheCouplesWithASpouseOnly) {
  Intimacy(350);
  EXPECT_EQ(Mgr().GetProp(PT::Health), 0);  // not married
  Married();
  // At 350 the couple is in the third tier and the bonuses of all three add up: health is 10 + 20
  // + 40 = 70, physical attack 11 + 21 + 41 = 73. Types without a column of their own give 0.
  const std::pair<int, int> byType[] = {{PT::Health, 70},       {PT::PhysicalAttack, 73},
                                        {PT::MagicAttack, 76},  {PT::PhysicalDefence, 79},
                                        {PT::MagicDefence, 82}, {PT::BothAttack, 0},
                                        {PT::MaxHp, 0}};
  for (const auto& [type, bonus] : byType) EXPECT_EQ(Mgr().GetProp(type), bonus) << type;
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Spouse, PT::Health), 70);
  // In the gap the whole bonus is lost, including the two tiers already passed; at 150 it is 10 +
  // 20 = 30 again.
  Intimacy(250);  // between two tiers
  EXPECT_EQ(Mgr().GetProp(PT::Health), 0);
  Intimacy(150);
  EXPECT_EQ(Mgr().GetProp(PT::Health), 30);
  EXPECT_EQ(hub::Relations().IntimacyCfgPosition(), 1);
  EXPECT_EQ(hub::Relations().Intimacy(), 150);
}

TEST_F(SpouseManagerTest, OnlyTheLatestReminderIsKeptAndRaised) {
  testsupport::Deliver<SRemind>([](SRemind& m) {
    m.time = 10;
    m.type = 0;
    m.addintimacy = 5;
  });
  testsupport::Deliver<SRemind>([](SRemind& m) {
    m.time = 20;
    m.type = 2;
    m.addintimacy = 7;
  });
  // Both reminders were raised, but the second replaced the first in the manager, so the unheard
  // list has one entry and not two.
  EXPECT_EQ(reminded, (std::vector<int>{0, 2}));
  EXPECT_EQ(Mgr().GetNewInteraction(), (std::vector<int>{2}));
  ASSERT_EQ(Mgr().GetInteractionList().size(), 1u);
  EXPECT_TRUE(hub::Relations().SpouseHasNew());
  auto first = hub::Relations().FirstSpouseRecord();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->interactionType, 2);
  EXPECT_EQ(first->time, 20);
  EXPECT_EQ(first->addintimacy, 7);
  // Type 2 is the kiss, whose sound in the spouse row is 73. An unknown type gives 0 and no error.
  EXPECT_EQ(hub::Relations().SpouseInteractionAudio(first->interactionType), 73);
  EXPECT_EQ(hub::Relations().SpouseInteractionAudio(5), 0);

  // A record while no panel listens leaves the reminder unheard; one heard clears it.
  testsupport::Deliver<SInteractionRecord>([](SInteractionRecord&) {});
  EXPECT_TRUE(hub::Relations().SpouseHasNew());
  int heard = 0;
  SpouseEvents::OnInteractionRecord.Add([&](const SInteractionRecord&) { ++heard; });
  testsupport::Deliver<SInteractionRecord>([](SInteractionRecord&) {});
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(hub::Relations().SpouseHasNew());
}

TEST_F(SpouseManagerTest, RepliesArePassedOnAndCountsKept) {
  std::vector<std::string> got;
  SpouseEvents::OnSendFlowers.Add(
      [&](const SSendFlowers& m) { got.push_back("flowers " + std::to_string(m.result)); });
  SpouseEvents::OnHug.Add([&](const SHug& m) { got.push_back("hug " + std::to_string(m.result)); });
  SpouseEvents::OnKiss.Add(
      [&](const SKiss& m) { got.push_back("kiss " + std::to_string(m.result)); });
  SpouseEvents::OnTodayTimes.Add(
      [&](const STodayTimes& m) { got.push_back("today " + std::to_string(m.kisstimes)); });
  testsupport::Deliver<SSendFlowers>([](SSendFlowers& m) { m.result = 2; });
  testsupport::Deliver<SHug>([](SHug& m) { m.result = 3; });
  testsupport::Deliver<SKiss>([](SKiss& m) { m.result = 1; });
  testsupport::Deliver<STodayTimes>([](STodayTimes& m) { m.kisstimes = 4; });
  // Unlike the four answers before it, the count adds nothing to the list of calls; it is kept in
  // the manager and read back below.
  testsupport::Deliver<STimes>([](STimes& m) { m.sendFlowersTimes = 6; });
  EXPECT_EQ(got, (std::vector<std::string>{"flowers 2", "hug 3", "kiss 1", "today 4"}));
  EXPECT_EQ(Mgr().GetSendFlowersTimes(), 6);
  EXPECT_EQ(SpouseManager::GetInteractionTypeName(0, true), "送花");
  EXPECT_EQ(SpouseManager::GetInteractionTypeName(1, false), "拥抱");
  EXPECT_EQ(SpouseManager::GetInteractionTypeName(2, true), "亲吻");
  // A type past the three known ones gives an empty name.
  EXPECT_EQ(SpouseManager::GetInteractionTypeName(3, true), "");
}

TEST_F(SpouseManagerTest, ALogoutForgetsTheIntimacyAndTheReminder) {
  Married();
  Intimacy(150);
  testsupport::Deliver<SRemind>([](SRemind& m) { m.type = 1; });
  relations::ClearRoleState();
  EXPECT_EQ(Mgr().GetIntimacy(), 0);
  EXPECT_FALSE(hub::Relations().SpouseHasNew());
  EXPECT_FALSE(hub::Relations().FirstSpouseRecord().has_value());
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Spouse, PT::Health), 0);
  // An intimacy of 0 would by itself fall into the first tier, at position 0. The -1 therefore
  // shows that after a logout there is no tier at all, not just a low one.
  EXPECT_EQ(hub::Relations().IntimacyCfgPosition(), -1);
}

}  // namespace

}  // namespace spouse_manager_test
