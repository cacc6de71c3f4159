// The accumulated spending activity on a table fixture: its four messages' bytes (the per-item
// amounts as a map), the whole state each report replaces, the closing that changes only the
// open flag, the grades unclaimed first, the claim checks in order with their exact lines, and
// a claimed grade kept only on a successful result, every result passed on.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/AccCostManager.h"
#include "features/recharge/welfare/AccCostMsg.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace acc_cost_manager_test {

namespace {

using namespace recharge;
using namespace acccost::msg;
using testsupport::Wire;
using Lines = std::vector<std::string>;

// One id shared by the table row, the messages and the expected log text, which spells it out as
// accCostCfgId=6.
constexpr int kCost = 6;

TEST(AccCostMsgTest, TheFamilyAndItsBytes) {
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  // Checks that the registry holds the four messages as one family from this base number, in the
  // order listed.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x3500000,
      "acccost::msg::", {"SAccCost", "CAccCostGetReward", "SAccCostGetReward", "SAccCostClose"}));
  SAccCost cost;
  cost.costCfgId = 6;
  cost.costNum = 620;
  cost.gotSet = {1};
  cost.startTime = 100;
  cost.endTime = 200;
  cost.isOpen = true;
  cost.itemOrGemCostNum = {{3001, 4}};
  // The set is written as a count and its elements (1, then 1), and the map as a count and its
  // pairs (1, then 3001 and 4). The open flag stands between the end time and the map.
  EXPECT_TRUE(testsupport::RoundTrips(
      reg, cost,
      Wire().i32(6).i32(620).i32(1).i32(1).i32(100).i32(200).flag(true).i32(1).i32(3001).i32(4).b));
  SAccCostGetReward got;
  got.result = SAccCostGetReward::AlreadyGet;
  got.costCfgId = 6;
  got.gears = 2;
  got.dropCfgId = 77;
  // The result comes first on the wire, and AlreadyGet is written as 2.
  EXPECT_TRUE(testsupport::RoundTrips(reg, got, Wire().i32(2).i32(6).i32(2).i32(77).b));
  CAccCostGetReward claim;
  claim.costCfgId = 6;
  claim.gears = 4;
  EXPECT_TRUE(testsupport::RoundTrips(reg, claim, Wire().i32(6).i32(4).b));
}

class AccCostManagerTest : public PanelTest {
 protected:
  // The table is loaded before the manager is reset and initialised, and the real WelfareProvider
  // is installed so that the tests can read the state through the hub as other modules do.
  void SetUp() override {
    PanelTest::SetUp();
    cfg::AccCostCfg row;
    row.id = kCost;
    // Grades are positions in this list, counted from 0: grade 1 needs 500 and grade 4 needs 2000.
    // Grade 5 does not exist.
    row.accCostList = {{100, 1}, {500, 2}, {800, 3}, {1000, 4}, {2000, 5}};
    cfg::AccCostCfg::Load(tools::TableWriter::Write(std::vector<cfg::AccCostCfg>{row}));
    AccCostManager::Reset();
    AccCostManager::Instance().Init();
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  // AccCostEvent::Reset matters for more than tidiness: a listener added by a test captures that
  // test's local variables and must not outlive it.
  void TearDown() override {
    AccCostManager::Reset();
    AccCostEvent::Reset();
    cfg::AccCostCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  // Sets the manager's state the way the game does, by handling a report. The item map stays
  // empty, which lets a test see that an older map was replaced.
  static void Report(int spent, std::set<std::int32_t> got, bool open = true) {
    SAccCost m;
    m.costCfgId = kCost;
    m.costNum = spent;
    m.gotSet = std::move(got);
    m.startTime = 100;
    m.endTime = 200;
    m.isOpen = open;
    m.handle();
  }
  static AccCostManager& M() { return AccCostManager::Instance(); }
};

TEST_F(AccCostManagerTest, ReportsReplaceTheStateAndTheClosingOnlyTheFlag) {
  // This first report differs from the second in both the claimed set and the item map, so a merge
  // instead of a replacement would leave grade 0 or item 1 behind.
  SAccCost first;
  first.costCfgId = kCost;
  first.isOpen = true;
  first.gotSet = {0};
  first.itemOrGemCostNum = {{1, 2}};
  first.handle();
  Report(620, {1, 3});
  EXPECT_EQ(M().mGotSet, (std::set<std::int32_t>{1, 3}));
  EXPECT_TRUE(M().mDicItemCfgOrGemCfgId2Num.empty());
  // The unclaimed grades 0, 2 and 4 come in ascending order, then the claimed 1 and 3. The amount
  // spent plays no part: grade 4 needs 2000 against 620 and still precedes grade 1.
  EXPECT_EQ(M().SortedGrades(), (std::vector<std::int32_t>{0, 2, 4, 1, 3}));
  const hub::IWelfare::Period p = hub::Welfare().AccCost();
  EXPECT_TRUE(p.open);
  EXPECT_EQ(p.begin, 100);
  EXPECT_EQ(p.end, 200);

  // The closing message carries no amounts or grades, so handling it must leave those already
  // reported as they are.
  SAccCostClose close;
  close.isOpen = false;
  close.handle();
  EXPECT_FALSE(hub::Welfare().AccCost().open);
  EXPECT_EQ(M().mCostNum, 620);
  EXPECT_EQ(M().mGotSet, (std::set<std::int32_t>{1, 3}));

  // After clearing, the activity id is 0 and no grades are listed, although the table is still
  // loaded.
  M().ClearRoleState();
  EXPECT_EQ(hub::Welfare().AccCost().id, 0);
  EXPECT_TRUE(M().SortedGrades().empty());
}

TEST_F(AccCostManagerTest, ClaimChecksInOrder) {
  engine::LogRecorder log;
  struct Case {
    const char* what;
    bool open;
    int spent;
    std::set<std::int32_t> got;
    int grade;
    std::string line;  // empty: sent
  };
  const std::string h = "[AccCostManager.AccCostGetReward]";
  // The first two cases break two rules at once to fix the order: closed is reported before
  // claimed, and claimed before not reached. 499 and 500 sit on both sides of grade 1's limit, and
  // grade 5 fails however much was spent.
  const std::vector<Case> cases = {
      {"closed before claimed", false, 620, {1}, 1, h + " not open , accCostCfgId=6"},
      {"claimed before reached", true, 0, {3}, 3, h + " already received , gears=3"},
      {"not reached", true, 499, {}, 1, h + " Unsatisfactory condition"},
      {"past the list", true, 99999, {}, 5, h + " Unsatisfactory condition"},
      {"reached exactly", true, 500, {}, 1, ""},
  };
  for (const Case& c : cases) {
    Report(c.spent, c.got, c.open);
    // Cleared after the report, so that the recorded errors come from the claim alone.
    log.Clear();
    OnlineMgr::Reset();
    // The return value must agree with what happened: true when the claim was sent, false when a
    // line was logged instead.
    EXPECT_EQ(M().AccCostGetReward(kCost, c.grade), c.line.empty()) << c.what;
    if (c.line.empty()) {
      EXPECT_TRUE(
          testsupport::KeptIs(testsupport::Make<CAccCostGetReward>([&](CAccCostGetReward& m) {
            m.costCfgId = kCost;
            m.gears = c.grade;
          })))
          << c.what;
    } else {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
    }
  }
}

TEST_F(AccCostManagerTest, OnlyASuccessfulResultKeepsTheGradeAndEveryResultIsPassedOn) {
  std::vector<std::int32_t> results;
  // Collects the results in the order they are passed on. The listener holds a reference to the
  // local vector and is removed in TearDown.
  AccCostEvent::OnAccCostGetReward.Add(
      [&](const SAccCostGetReward& m) { results.push_back(m.result); });
  Report(2000, {});
  for (std::int32_t result : {SAccCostGetReward::LazyWeight, SAccCostGetReward::AlreadyGet,
                              SAccCostGetReward::NotOpen, 9, SAccCostGetReward::Success}) {
    SAccCostGetReward m;
    m.result = result;
    // The failing results name grade 4 and the successful one grade 2, so a grade kept by mistake
    // would show up as 4 in the set.
    m.gears = result == SAccCostGetReward::Success ? 2 : 4;
    m.handle();
  }
  // Also pins the constants' values: LazyWeight 1, AlreadyGet 2, NotOpen 3 and Success 0. The
  // value 9 must be passed on like the rest.
  EXPECT_EQ(results, (std::vector<std::int32_t>{1, 2, 3, 9, 0}));
  EXPECT_EQ(M().mGotSet, (std::set<std::int32_t>{2}));
}

}  // namespace

}  // namespace acc_cost_manager_test
