// The daily sign-in on a table fixture: its six messages' bytes, the reminder after the period
// and opening reports and after a signed day (never raised by a reply), a day other than today
// counted as the make-up, the request checks with their exact lines, the full attendance taken
// once, the period the hub answers and what a logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Marshal.h"
#include "engine/Octets.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/SignManager.h"
#include "features/recharge/welfare/SignMsg.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace sign_manager_test {

namespace {

using namespace recharge;
using namespace sign::msg;
using testsupport::Wire;
using Lines = std::vector<std::string>;

// Feeds the sign-in manager hand-built server messages through Open, Info and Signed, then reads
// its fields, the reminder flag, the error log and the request left to send. SetUp loads one table
// row with three days, so the day indexes run 0 to 2 and a full attendance is {0, 1, 2}. The
// manager, its events and the table are static and outlive a test, so TearDown resets them. The
// table-driven tests keep one manager for all their rows, so each row first reports its own period
// and open state.
constexpr int kCfg = 2;

TEST(SignMsgTest, TheFamilyAndItsBytes) {
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x2900000, "sign::msg::",
      {"SEveryDaySignInfo", "SEveryDaySignOpen", "SEveryDaySignReward", "CEveryDaySignReward",
       "SEveryDaySignFullReward", "CEveryDaySignFullReward"}));
  // The set goes out as its count and then its members, and the flag left unset comes before the
  // replenished one. With one flag false and the other true, a swap of the two would show in the
  // bytes.
  SEveryDaySignInfo info;
  info.hasRewardIndexes = {0, 1};
  info.isReplenished = true;
  info.beginTime = 10;
  info.endTime = 20;
  EXPECT_TRUE(testsupport::RoundTrips(
      reg, info, Wire().i32(2).i32(0).i32(1).flag(false).flag(true).i32(10).i32(20).b));
  SEveryDaySignOpen open;
  open.isOpen = true;
  open.cfgId = 2;
  open.curRewardIndex = 2;
  EXPECT_TRUE(testsupport::RoundTrips(reg, open, Wire().flag(true).i32(2).i32(2).b));
  EXPECT_TRUE(testsupport::RoundTrips(reg, CEveryDaySignFullReward{}, {}));
  SEveryDaySignReward got;
  got.rewardIndex = 1;
  got.dropInfo.copper = 3;
  // The drop is written by its own marshaller instead of by hand, so this check pins only that the
  // day index comes first and the drop follows it.
  Share::Octets drop;
  Share::write_value(drop, got.dropInfo);
  EXPECT_TRUE(testsupport::RoundTrips(reg, got, Wire().i32(1).bytes(drop.toVector()).b));
}

class SignManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    cfg::EveryDaySignCfg row;
    row.id = kCfg;
    row.replenishGold = 50;
    row.fullRewardId = 9;
    // One entry per day: three drops make a period of three days, which is what the full
    // attendance is measured against.
    row.dropIds = {1, 2, 3};
    cfg::EveryDaySignCfg::Load(tools::TableWriter::Write(std::vector<cfg::EveryDaySignCfg>{row}));
    SignManager::Reset();
    SignManager::Instance().Init();
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  void TearDown() override {
    SignManager::Reset();
    SignEvents::Reset();
    cfg::EveryDaySignCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  static void Open(bool open, int today) {
    SEveryDaySignOpen m;
    m.isOpen = open;
    m.cfgId = kCfg;
    m.curRewardIndex = today;
    m.handle();
  }
  // Each report replaces the taken days as a whole, so a row with an empty set really starts from
  // nothing after a row with {2}.
  static void Info(std::set<std::int32_t> taken, bool replenished = false, bool full = false) {
    SEveryDaySignInfo m;
    m.hasRewardIndexes = std::move(taken);
    m.isReplenished = replenished;
    m.fullReward = full;
    m.beginTime = 100;
    m.endTime = 900;
    m.handle();
  }
  static void Signed(int day) {
    SEveryDaySignReward m;
    m.rewardIndex = day;
    m.handle();
  }
  bool Pending() const { return hints->HasSignRaw(); }
  static SignManager& M() { return SignManager::Instance(); }
  HintController* hints = nullptr;
};

TEST_F(SignManagerTest, TheReminderIsPendingWhileTodayCanBeSigned) {
  struct Case {
    const char* what;
    bool open;
    int today;
    std::set<std::int32_t> taken;
    bool pending;
  };
  // Only today's index counts. In the second row days 0 and 1 are still missed, yet with day 2
  // taken there is no reminder.
  const std::vector<Case> cases = {
      {"today not taken", true, 2, {0}, true},
      {"today taken", true, 2, {2}, false},
      {"closed", false, 2, {}, false},
  };
  for (const Case& c : cases) {
    // This report still meets the open state of the row before; the Open after it settles the
    // state that is checked.
    Info(c.taken);
    Open(c.open, c.today);
    EXPECT_EQ(Pending(), c.pending) << c.what;
    // The period report alone applies the same rule.
    hints->ActivateHint(HintController::HintType::Sign);
    // The hint was forced on just before, so the two rows that expect no reminder pass only if the
    // report itself switches it off.
    Info(c.taken);
    EXPECT_EQ(Pending(), c.pending) << c.what;
  }
  // A signed missed day is the make-up and leaves today's reminder pending; signing today
  // freezes it.
  Info({});
  Open(true, 2);
  Signed(0);
  EXPECT_TRUE(M().mIsReplenished);
  EXPECT_TRUE(Pending());
  Signed(2);
  EXPECT_FALSE(Pending());
  EXPECT_EQ(M().mHasRewardIndexes, (std::set<std::int32_t>{0, 2}));
  // A reply never raises it.
  hints->FreezeHint(HintController::HintType::Sign);
  // With today at 2 and only day 0 taken, this report raises the reminder, hence the second
  // freeze. Day 2 is still unsigned when the reply for day 1 arrives, so a reply that applied the
  // rule in full would raise it again.
  Info({0});
  hints->FreezeHint(HintController::HintType::Sign);
  Signed(1);
  EXPECT_FALSE(Pending());
}

TEST_F(SignManagerTest, RequestsAreCheckedBeforeTheyAreSent) {
  engine::LogRecorder log;
  struct Case {
    const char* what;
    bool open;
    std::set<std::int32_t> taken;
    bool full;
    int day;           // -1: the full attendance
    std::string line;  // empty: sent
  };
  // Today is 2 in each row. {0, 2} lacks day 1 and so is not all; the last row has all three days,
  // which leaves the full-reward flag as the one reason to refuse.
  const std::vector<Case> cases = {
      {"closed", false, {}, false, 2, "[SignManager.onCEveryDaySignReward] is not open"},
      {"taken", true, {2}, false, 2, "[SignManager.onCEveryDaySignReward] has reward"},
      {"today", true, {}, false, 2, ""},
      {"a missed day", true, {2}, false, 0, ""},
      {"not every day",
       true,
       {0, 2},
       false,
       -1,
       "[SignManager.onCEveryDaySignFullReward] is not all"},
      {"every day", true, {0, 1, 2}, false, -1, ""},
      {"taken already",
       true,
       {0, 1, 2},
       true,
       -1,
       "[SignManager.onCEveryDaySignFullReward] has reward"},
  };
  for (const Case& c : cases) {
    Info(c.taken, false, c.full);
    Open(c.open, 2);
    // The log and the sent request are emptied after the state is set up, so what is found below
    // comes from this one call.
    log.Clear();
    OnlineMgr::Reset();
    const bool sent =
        c.day < 0 ? M().onCEveryDaySignFullReward() : M().onCEveryDaySignReward(c.day);
    EXPECT_EQ(sent, c.line.empty()) << c.what;
    // A refusal must leave exactly one error line, return false and send nothing.
    if (!c.line.empty()) {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
    } else if (c.day < 0) {
      EXPECT_NE(testsupport::TakeSent<CEveryDaySignFullReward>(), nullptr) << c.what;
    } else {
      // The kept request is compared with one built for the same day, which checks the index too.
      // The full-attendance request carries no fields, so above it is enough that one was sent.
      EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<CEveryDaySignReward>(
          [&](CEveryDaySignReward& m) { m.rewardIndex = c.day; })))
          << c.what;
    }
  }
}

TEST_F(SignManagerTest, TheFullAttendanceIsTakenOnceAndALogoutForgetsThePeriod) {
  // The handler refers to this local and stays joined until TearDown resets the events, so nothing
  // may raise the event after the test body ends.
  int silver = 0;
  SignEvents::OnSEveryDaySignFullReward.Add(
      [&](const drop::msg::DropInfo& d) { silver = d.silver; });
  Info({0, 1, 2});
  Open(true, 2);
  SEveryDaySignFullReward full;
  full.dropInfo.silver = 40;
  full.handle();
  EXPECT_EQ(silver, 40);
  EXPECT_TRUE(M().mFullReward);
  OnlineMgr::Reset();
  // The period is open and all days are taken, so it is the flag set by the reply that refuses a
  // second claim.
  EXPECT_FALSE(M().onCEveryDaySignFullReward());

  const hub::IWelfare::Period p = hub::Welfare().Sign();
  EXPECT_TRUE(p.open);
  EXPECT_EQ(p.begin, 100);
  EXPECT_EQ(p.end, 900);
  // The hub reads the manager live: the same Sign() call that gave 100 to 900 now reports a closed
  // period.
  M().ClearRoleState();
  EXPECT_FALSE(hub::Welfare().Sign().open);
  EXPECT_TRUE(M().mHasRewardIndexes.empty());
  EXPECT_FALSE(M().mFullReward);
}

}  // namespace

}  // namespace sign_manager_test
