// The online-time rewards on a fake clock and a table fixture: the four messages' bytes, the time
// online counted on from the last report, what is left of a task as it is spoken (under a minute
// and over), the claim checks with their exact lines (due exactly at the task's minutes), the
// open and reward events (the reward paid passed on), the period the hub answers and what a
// logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/OnlineTimeMsg.h"
#include "features/recharge/welfare/OnlineTimeTaskManager.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace online_time_task_manager_test {

namespace {

using namespace recharge;
using namespace onlinetime::msg;
using testsupport::Wire;
using Lines = std::vector<std::string>;
using Mgr = OnlineTimeTaskManager;

// The id is shared by the table row SetUp loads and the message Open sends; if the two differed,
// no task could be found and none would fall due.
constexpr int kCfg = 4;

TEST(OnlineTimeMsgTest, TheFamilyAndItsBytes) {
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      reg, 0x2800000, "onlinetime::msg::",
      {"SOnlineTimeInfo", "SOnlineTimeOpen", "SOnlineTimeReward", "COnlineTimeReward"}));
  SOnlineTimeInfo info;
  info.hasRewardIndexes = {1};
  info.totalOnlineTime = 1790;
  info.beginTime = 5;
  info.endTime = 6;
  // The expected bytes follow the fields: the claimed set is its count, 1, and then its one
  // element, also 1; after it come the total 1790, the begin 5 and the end 6.
  EXPECT_TRUE(testsupport::RoundTrips(reg, info, Wire().i32(1).i32(1).i32(1790).i32(5).i32(6).b));
  SOnlineTimeOpen open;
  open.isOpen = true;
  open.cfgId = 4;
  EXPECT_TRUE(testsupport::RoundTrips(reg, open, Wire().flag(true).i32(4).b));
  COnlineTimeReward claim;
  claim.rewardIndex = 2;
  EXPECT_TRUE(testsupport::RoundTrips(reg, claim, Wire().i32(2).b));
}

TEST(OnlineTimeSplitTest, WhatIsLeftAsItIsSpoken) {
  struct Case {
    double remaining;
    bool underMinute;
    int minutes, seconds;
  };
  // Fractions of a second are dropped, not rounded: 59.9 is still under a minute with 59 seconds,
  // and 150.5 is 2 × 60 + 30.5, so 2 minutes 30. The minute form starts exactly at 60, as 1 minute
  // 0 seconds.
  const std::vector<Case> cases = {
      {5, true, 0, 5},       {59.9, true, 0, 59},     {60, false, 1, 0},
      {150.5, false, 2, 30}, {3599.5, false, 59, 59},
  };
  for (const Case& c : cases) {
    const Mgr::Left left = Mgr::Split(c.remaining);
    EXPECT_EQ(left.underMinute, c.underMinute) << c.remaining;
    EXPECT_EQ(left.minutes, c.minutes) << c.remaining;
    EXPECT_EQ(left.seconds, c.seconds) << c.remaining;
  }
}

class OnlineTimeTaskManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    cfg::TimeTaskCfg row;
    row.id = kCfg;
    // A task is named by its place in this list, and its first number is the minutes online it
    // needs: task 0 falls due at 30 × 60 = 1800 seconds, task 1 at 3600. Index 2 is past the end,
    // which the claim checks rely on.
    row.tasks = {{30, 1}, {60, 2}};
    cfg::TimeTaskCfg::Load(tools::TableWriter::Write(std::vector<cfg::TimeTaskCfg>{row}));
    Mgr::Reset();
    Mgr::Instance().Init();
    // The last test asks for the period through hub::Welfare(), so the real provider is installed
    // here to answer from the manager's state.
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  void TearDown() override {
    Mgr::Reset();
    // Handlers added by a test capture its local variables by reference, so they must not outlive
    // the test.
    OnlineTimeTaskEvents::Reset();
    cfg::TimeTaskCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  static void Open(bool open) {
    SOnlineTimeOpen m;
    m.isOpen = open;
    m.cfgId = kCfg;
    m.handle();
  }
  void Report(int total, std::set<std::int32_t> claimed, double at) {
    // The clock is set before the message is handled, because the manager counts on from the real
    // time at which a report arrives. The period 70 to 80 is the same in each report, and the last
    // test reads it back.
    Clock().SetReal(at);
    SOnlineTimeInfo m;
    m.totalOnlineTime = total;
    m.hasRewardIndexes = std::move(claimed);
    m.beginTime = 70;
    m.endTime = 80;
    m.handle();
  }
  static Mgr& M() { return Mgr::Instance(); }
};

TEST_F(OnlineTimeTaskManagerTest, TheTimeOnlineCountsOnFromTheLastReport) {
  // Before any report the count is the real time since start-up.
  Clock().SetReal(12);
  EXPECT_DOUBLE_EQ(M().OnlineSeconds(), 12);
  // Without the activity's row no task is due.
  EXPECT_FALSE(M().IsDue(0));
  Open(true);
  Report(1790, {}, 100);
  Clock().SetReal(105);
  // 1790 reported at 100, plus the 5 seconds to 105, makes 1795. Task 0 needs 1800, so 5 seconds
  // are left.
  EXPECT_DOUBLE_EQ(M().OnlineSeconds(), 1795);
  EXPECT_FALSE(M().IsDue(0));
  const Mgr::Left left = Mgr::Split(Mgr::NeededSeconds(kCfg, 0) - M().OnlineSeconds());
  EXPECT_TRUE(left.underMinute);
  EXPECT_EQ(left.seconds, 5);
  // At 110 the count is 1790 + 10 = 1800, exactly the need, and the task is due without a new
  // report.
  Clock().SetReal(110);
  EXPECT_TRUE(M().IsDue(0));
  // A new report starts the count again from its own total.
  Report(0, {}, 200);
  EXPECT_DOUBLE_EQ(M().OnlineSeconds(), 0);
}

TEST_F(OnlineTimeTaskManagerTest, ClaimChecksInOrder) {
  engine::LogRecorder log;
  struct Case {
    const char* what;
    bool open;
    std::set<std::int32_t> claimed;
    int total, task;
    std::string line;  // empty: sent
  };
  const std::string h = "[OnlineTimeTaskManager.rewardIndex]";
  // The rows fix the order of the checks by failing more than one where they can. Task 1 with a
  // total of 0 is both claimed and not yet due, and the line heard is the one for claimed, so that
  // check comes before the time. Index 2 has no task and is answered as not enough time, however
  // long the player was online.
  const std::vector<Case> cases = {
      {"closed", false, {}, 99999, 0, h + " is not open"},
      {"claimed before due", true, {1}, 0, 1, h + " has reward"},
      {"a second short", true, {}, 1799, 0, h + " time not enough"},
      {"past the tasks", true, {}, 99999, 2, h + " time not enough"},
      {"exactly due", true, {}, 1800, 0, ""},
  };
  for (const Case& c : cases) {
    Open(c.open);
    // The clock stands at 50 when the report arrives and is not moved before the claim, so the
    // time online is exactly the total: 1799 is refused and 1800 passes.
    Report(c.total, c.claimed, 50);
    // Log and connection are cleared after the set-up messages, so what is checked below comes
    // from this claim alone.
    log.Clear();
    OnlineMgr::Reset();
    EXPECT_EQ(M().rewardIndex(c.task), c.line.empty()) << c.what;
    if (c.line.empty()) {
      EXPECT_TRUE(testsupport::KeptIs(testsupport::Make<COnlineTimeReward>(
          [&](COnlineTimeReward& m) { m.rewardIndex = c.task; })))
          << c.what;
    } else {
      EXPECT_EQ(testsupport::TakeErrors(log), Lines{c.line}) << c.what;
      EXPECT_TRUE(testsupport::NothingSent()) << c.what;
    }
  }
}

TEST_F(OnlineTimeTaskManagerTest, EventsThePeriodAndALogout) {
  std::vector<bool> opened;
  std::vector<int> rewards;
  int gold = 0;
  OnlineTimeTaskEvents::OnOpenOrClose.Add([&](bool open) { opened.push_back(open); });
  OnlineTimeTaskEvents::OnReward.Add([&](int task, const drop::msg::DropInfo& d) {
    rewards.push_back(task);
    gold = d.gold;
  });
  Open(true);
  // The report leaves nothing claimed, so the index 1 found in the set further down can only come
  // from the reward message.
  Report(0, {}, 1);
  SOnlineTimeReward got;
  got.rewardIndex = 1;
  got.dropInfo.gold = 15;
  got.handle();
  Open(false);
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
  EXPECT_EQ(rewards, (std::vector<int>{1}));
  EXPECT_EQ(gold, 15);
  // The claim is checked after the activity has closed: closing it does not forget what was
  // claimed, while the logout below does.
  EXPECT_EQ(M().hasRewardIndexes, (std::set<std::int32_t>{1}));

  // Opened again so that the period reads as open; its begin and end are still those of the report
  // made before the close.
  Open(true);
  const hub::IWelfare::Period p = hub::Welfare().OnlineTime();
  EXPECT_TRUE(p.open);
  EXPECT_EQ(p.begin, 70);
  EXPECT_EQ(p.end, 80);
  M().ClearRoleState();
  EXPECT_FALSE(hub::Welfare().OnlineTime().open);
  EXPECT_TRUE(M().hasRewardIndexes.empty());
}

}  // namespace

}  // namespace online_time_task_manager_test
