// The growth fund on a table fixture and a fake role: its five messages' bytes, the grade
// states in their spoken order, the fund reminder, the purchase and claim checks in order with
// their exact lines (and the request when all pass) and what a logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Marshal.h"
#include "engine/Octets.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/FundManager.h"
#include "features/recharge/welfare/FundMsg.h"
#include "hub/IRole.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "support/FakeProvider.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace fund_manager_test {

namespace {

using namespace recharge;
using namespace fund::msg;
using testsupport::Wire;
using Lines = std::vector<std::string>;
using State = FundManager::GiftState;
using States = std::map<std::int32_t, State>;

constexpr int kFund = 3;
// The fixture uses this id both as the card a purchase requires and as the card held by default,
// so a purchase case fails on the card only when it changes `card` itself.
constexpr int kCard = 2;

// The values are plain fields, so a test can change level, combat or gold between two calls and
// the manager reads the new value through the hub.
struct FakeRole : hub::IRole {
  int level = 30, combat = 5000, gold = 0;
  int Level() override { return level; }
  int Combat() override { return combat; }
  int Gold() override { return gold; }
};

TEST(FundMsgTest, TheFamilyAndItsBytes) {
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x2a00000,
      "fund::msg::", {"SFund", "CBuyFund", "SBuyFund", "CGetFundReward", "SGetFundReward"}));
  SFund fund;
  fund.activityId = 3;
  fund.hadBuy = true;
  fund.gotSet = {4};
  // The expected bytes are the activity id, the bought flag, then the claimed set as its count (1)
  // followed by its one element (4).
  EXPECT_TRUE(testsupport::RoundTrips(reg, fund, Wire().i32(3).flag(true).i32(1).i32(4).b));
  EXPECT_TRUE(testsupport::RoundTrips(reg, SBuyFund{}, {}));
  CGetFundReward claim;
  claim.activityId = 3;
  claim.whichGrade = 1;
  EXPECT_TRUE(testsupport::RoundTrips(reg, claim, Wire().i32(3).i32(1).b));
  SGetFundReward got;
  got.whichGrade = 2;
  got.dropInfo.silver = 7;
  // The drop is serialized by its own writer and then expected as the tail after the grade, so
  // this test pins where the drop stands in the message without repeating its layout. The silver
  // gives it a value that is not a default.
  Share::Octets drop;
  Share::write_value(drop, got.dropInfo);
  EXPECT_TRUE(testsupport::RoundTrips(reg, got, Wire().i32(2).bytes(drop.toVector()).b));
}

// Runs the fund manager without a panel: a one-row table, a fake role, a replaceable month card
// and a hint controller to observe the reminder. Tests put state in through Fund(), call the
// manager directly or through the hub, then look at its state, the log, the kept request or the
// hint.
class FundManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    role.emplace();
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    // The required card is a global constant that this fixture overwrites. The old value is saved
    // before the write and put back in TearDown, so other tests keep theirs.
    savedCard = cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID;
    cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID = kCard;
    // Grades: 0 level 20; 1 level 25 combat 6000; 2 level 40; 3 level 10; 4 no reward.
    cfg::FundCfg row;
    row.activityId = kFund;
    row.buyPrice = 500;
    // Each triple is required level, required combat and reward id. A -1 sets no requirement:
    // grade 2 can be claimed at level 40 with combat 0. A reward id of 0 marks a grade that is not
    // listed and cannot be claimed.
    row.whichGrade = {{20, -1, 1}, {25, 6000, 2}, {40, -1, 3}, {10, -1, 4}, {-1, -1, 0}};
    cfg::FundCfg::Load(tools::TableWriter::Write(std::vector<cfg::FundCfg>{row}));
    FundManager::Reset();
    FundManager::Instance().Init();
    // The source is asked at the time of a check, so assigning `card` in a test takes effect at
    // once. The lambda holds this fixture's address while the source is static, so TearDown has to
    // remove it before the fixture is destroyed.
    FundManager::SetMonthCardSource([this] { return card; });
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  void TearDown() override {
    FundManager::Reset();
    FundManager::SetMonthCardSource(nullptr);
    role.reset();
    FundEvents::Reset();
    cfg::FundCfg::Reset();
    cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID = savedCard;
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  // The message replaces the fund's whole state instead of adding to it: a case that claims {0}
  // after one that claimed {3} finds grade 3 claimable again. That lets the table-driven tests
  // reuse one manager for all their cases.
  static void Fund(int id, bool bought, std::set<std::int32_t> got) {
    SFund m;
    m.activityId = id;
    m.hadBuy = bought;
    m.gotSet = std::move(got);
    m.handle();
  }
  bool Pending() const { return hints->HasSpecificHintRaw(HintController::HintType::Fund); }
  static FundManager& M() { return FundManager::Instance(); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  HintController* hints = nullptr;
  int card = kCard;
  int savedCard = 0;
};

TEST_F(FundManagerTest, GradeStatesRunNotBoughtClaimableUnreachedClaimed) {
  struct Case {
    const char* what;
    bool bought;
    std::set<std::int32_t> got;
    int level, combat;
    States states;
    std::vector<std::int32_t> order;
  };
  // In the second case level 30 reaches grade 0 (20), while grade 1 passes its level (25) but
  // lacks combat (5000 of 6000), and grade 2 needs 40. In the third, level 40 opens grades 2 and
  // 3, so the order becomes 2, 3, then unreached 1, then claimed 0. Grades in the same state stay
  // in index order, and grade 4 is absent throughout.
  const std::vector<Case> cases = {
      {"not bought: every listed grade in index order",
       false,
       {},
       30,
       5000,
       {{0, State::NotBuy}, {1, State::NotBuy}, {2, State::NotBuy}, {3, State::NotBuy}},
       {0, 1, 2, 3}},
      {"bought: a combat short of grade 1, a level short of 2, 3 claimed",
       true,
       {3},
       30,
       5000,
       {{0, State::CanGet}, {1, State::NoReach}, {2, State::NoReach}, {3, State::HadGet}},
       {0, 1, 2, 3}},
      {"claimed first, unreached next, claimable last by index",
       true,
       {0},
       40,
       0,
       {{0, State::HadGet}, {1, State::NoReach}, {2, State::CanGet}, {3, State::CanGet}},
       {2, 3, 1, 0}},
  };
  for (const Case& c : cases) {
    (*role)->level = c.level;
    (*role)->combat = c.combat;
    Fund(kFund, c.bought, c.got);
    // Sorting comes after both the role's values and the message are in place, because a grade's
    // state depends on the two together. SorkGifts holds the state by grade, SortedGrades() the
    // order they are spoken in.
    M().SortGifts();
    EXPECT_EQ(M().SorkGifts, c.states) << c.what;
    EXPECT_EQ(M().SortedGrades(), c.order) << c.what;
  }
}

TEST_F(FundManagerTest, TheReminderFollowsReachableUnclaimedGrades) {
  struct Case {
    const char* what;
    int id;
    bool bought;
    std::set<std::int32_t> got;
    int level;
    bool before, after;
  };
  // The hint is set to `before` first, so "left" can be told from "turned off" and "turned on". At
  // level 20 the reachable grades are 0 and 3, and with both claimed the hint goes out; at level 9
  // even grade 3, which needs 10, is out of reach. A fund not bought or not in the table must not
  // touch the hint either way.
  const std::vector<Case> cases = {
      {"a reachable unclaimed grade", kFund, true, {3}, 30, false, true},
      {"every reachable grade claimed", kFund, true, {0, 3}, 20, true, false},
      {"below every level", kFund, true, {}, 9, true, false},
      {"not bought: left", kFund, false, {}, 30, true, true},
      {"no fund: left", 0, true, {}, 30, false, false},
      {"no row: left", 99, true, {}, 30, true, true},
  };
  for (const Case& c : cases) {
    (*role)->level = c.level;
    if (c.before)
      hints->ActivateHint(HintController::HintType::Fund);
    else
      hints->FreezeHint(HintController::HintType::Fund);
    Fund(c.id, c.bought, c.got);
    EXPECT_EQ(Pending(), c.after) << c.what;
  }
  // The role asks again through the hub when it grows.
  Fund(kFund, true, {3});
  hints->FreezeHint(HintController::HintType::Fund);
  (*role)->level = 9;
  hub::Welfare().ShowFundHint();
  EXPECT_FALSE(Pending());
  (*role)->level = 10;
  EXPECT_FALSE(Pending());
  (*role)->level = 20;
  // Level 20 makes grade 0 reachable, and it is unclaimed, so asking through the hub turns the
  // hint on. At level 9 the same call left it off.
  hub::Welfare().ShowFundHint();
  EXPECT_TRUE(Pending());
  EXPECT_EQ(hub::Welfare().FundActivityId(), kFund);
}

TEST_F(FundManagerTest, PurchaseChecksInOrder) {
  engine::LogRecorder log;
  struct Case {
    const char* what;
    int id;
    bool bought;
    int held, gold;
    std::string line;  // empty: sent
  };
  // Each refusal expects exactly one log line, which fixes the order of the checks: the bought
  // case also lacks card and gold, yet only the first failure is reported. The card must match
  // exactly, so id 3 is refused where 2 is required. Gold of 499 is short of the price 500, and
  // 500 is enough.
  const std::vector<Case> cases = {
      {"no row", 99, false, kCard, 500,
       "[FundManager.BuyFund]client table not have this activity id"},
      {"bought", kFund, true, 0, 0, "[FundManager.BuyFund]this role already buy fund"},
      {"no card", kFund, false, 0, 500, "[FundManager.BuyFund]yueka level is not 3"},
      {"another card", kFund, false, kCard + 1, 500, "[FundManager.BuyFund]yueka level is not 3"},
      {"short gold", kFund, false, kCard, 499, "[FundManager.BuyFundgold is not enough"},
      {"gold equal to the price", kFund, false, kCard, 500, ""},
  };
  for (const Case& c : cases) {
    Fund(c.id, c.bought, {});
    card = c.held;
    (*role)->gold = c.gold;
    log.Clear();
    // Log and kept requests are emptied for each case; otherwise a line or request of the case
    // before would be counted for this one.
    OnlineMgr::Reset();
    EXPECT_EQ(M().BuyFund(), c.line.empty()) << c.what;
    if (c.line.empty()) {
      EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CBuyFund>([](CBuyFund& m) {
        m.activityId = kFund;
      }))) << c.what;
    } else {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
    }
  }
  // The reply marks it bought and is raised.
  int bought = 0;
  FundEvents::OnBuyFund.Add([&] { ++bought; });
  // The last case left the fund unbought, so the flag checked next can only come from this reply.
  // Sending the request alone does not mark the fund as bought.
  SBuyFund{}.handle();
  EXPECT_TRUE(M().CurrentFundActivity.HadBuy);
  EXPECT_EQ(bought, 1);
}

TEST_F(FundManagerTest, ClaimChecksInOrder) {
  engine::LogRecorder log;
  struct Case {
    const char* what;
    int id;
    bool bought;
    std::set<std::int32_t> got;
    int grade, level, combat;
    std::string line;  // empty: sent
  };
  const std::string h = "[FundManager.GetFundReward]";
  // The row has five grades, so 5 is the first index past its end. The other failures sit one
  // short of a bound: level 39 of 40, combat 5999 of 6000. The sent case meets grade 1 exactly,
  // with level 25 and combat 6000, which shows that both bounds are inclusive.
  const std::vector<Case> cases = {
      {"no row", 99, true, {}, 0, 30, 5000, h + "client table not have this activity id"},
      {"not bought", kFund, false, {}, 0, 30, 5000, h + "current not buy fund"},
      {"past the list", kFund, true, {}, 5, 30, 5000, h + "table not have this whichGrade"},
      {"negative", kFund, true, {}, -1, 30, 5000, h + "table not have this whichGrade"},
      {"no reward", kFund, true, {}, 4, 30, 5000, h + "table not have this whichGrade's reward"},
      {"level short", kFund, true, {}, 2, 39, 5000, h + "role level is not enough"},
      {"combat short", kFund, true, {}, 1, 30, 5999, h + "role combat is not enough"},
      {"claimed", kFund, true, {0}, 0, 30, 5000, h + "this grade reward had get"},
      {"sent", kFund, true, {0}, 1, 25, 6000, ""},
  };
  for (const Case& c : cases) {
    Fund(c.id, c.bought, c.got);
    (*role)->level = c.level;
    (*role)->combat = c.combat;
    log.Clear();
    OnlineMgr::Reset();
    EXPECT_EQ(M().GetFundReward(c.grade), c.line.empty()) << c.what;
    if (c.line.empty()) {
      EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CGetFundReward>([&](CGetFundReward& m) {
        m.activityId = kFund;
        m.whichGrade = c.grade;
      }))) << c.what;
    } else {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
    }
  }
  // The reply adds the grade and passes its reward on.
  int gold = 0;
  FundEvents::OnGetFundReward.Add([&](const drop::msg::DropInfo& d) { gold = d.gold; });
  SGetFundReward got;
  // The reply names a grade but no activity, so it applies to the current fund. The last case left
  // {0} claimed, and adding 1 gives {0, 1}.
  got.whichGrade = 1;
  got.dropInfo.gold = 8;
  got.handle();
  EXPECT_EQ(M().CurrentFundActivity.GotSet, (std::set<std::int32_t>{0, 1}));
  EXPECT_EQ(gold, 8);

  // After a logout the hub answers 0 for the activity id, the value that stands for no fund.
  M().ClearRoleState();
  EXPECT_EQ(hub::Welfare().FundActivityId(), 0);
  EXPECT_FALSE(M().CurrentFundActivity.HadBuy);
}

}  // namespace

}  // namespace fund_manager_test
