// The tower model on a fake timer clock: the whole state taken over, the climbs' and the
// one-key climb's effects, the refill ticks (only while the tower function is open, 60 s off
// each tick, a request once the time is up and the challenges below the most, awaiting
// nothing), the refill replies restarting the countdown, the new tower's state and its last
// floor, the events handed on, and the state forgotten at a logout.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/TowerMgr.h"
#include "hub/IChallenges.h"
#include "hub/IGuide.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace tower_mgr_test {

namespace {

using namespace tower::msg;
using namespace newtower::msg;
using M = TowerMgr;

struct Guide : hub::IGuide {
  bool open = true;
  bool IsFunctionOpen(int function) override { return open && function == M::kTowerFunction; }
};

void State(int progress, int times, int won, int left) {
  STower m;
  m.progress = progress;
  m.leftChallengeTimes = times;
  m.winFloors = won;
  m.leftTimeToChange = left;
  m.handle();
}

template <class Msg>
void Result(int result) {
  Msg m;
  m.result = result;
  m.handle();
}

}  // namespace

class TowerMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    guide.emplace();
    cfg::Consts::TOWER_CONST_CHALLENGECETIMES = 3;
    cfg::Consts::TOWER_DURATION_CHANGETIMES = 2;
    std::vector<cfg::NewTowerCfg> floors(2);
    floors[0].floorId = 1;
    floors[1].floorId = 2;
    cfg::NewTowerCfg::Load(tools::TableWriter::Write(floors));
    TimeUtil::Reset();
    TimeUtil::SetClock([this] { return now; });
    M::Reset();
    challenges::InstallChallenges();
    challenges::TowerMgrInit();
    OnlineMgr::Reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  void TearDown() override {
    M::Reset();
    TowerEvent::Reset();
    TimeUtil::Reset();
    cfg::NewTowerCfg::Reset();
    cfg::Consts::TOWER_CONST_CHALLENGECETIMES = 0;
    cfg::Consts::TOWER_DURATION_CHANGETIMES = 0;
    guide.reset();
    log.reset();
    PanelTest::TearDown();
  }
  static M& Mgr() { return M::Instance(); }
  // One refill tick later: whether the server received a refill request. It awaits nothing,
  // so no waiting panel can give up on it and close the player's panels.
  bool Tick() {
    now += 60;
    TimeUtil::Update();
    EXPECT_FALSE(OnlineMgr::Ins().IsWaiting());
    CTowerWeekRank fence;
    fence.page = -1;
    const auto frames = testsupport::FramesBefore(server, fence, 0x3b);
    EXPECT_LE(frames.size(), 1u);
    return !frames.empty() && frames[0].type == CChangeTimes::TYPE;
  }

  double now = 0;
  testsupport::ScriptedGameServer server;
  std::optional<engine::LogRecorder> log;
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
};

TEST_F(TowerMgrTest, TheStateIsTakenOverAndTheClimbsMoveIt) {
  State(2, 3, 1, 90);
  EXPECT_EQ(Mgr().Progress, 2);
  EXPECT_EQ(Mgr().LeftChallengeTimes, 3);
  EXPECT_EQ(hub::Challenges().TowerLeftChallengeTimes(), 3);
  EXPECT_EQ(Mgr().WinFloors, 1);
  EXPECT_EQ(Mgr().LeftTimeToChange, 90);
  // A won floor moves on, past the last one too; a lost one costs a challenge.
  Result<SFinishClimb>(SFinishClimb::Success);
  Result<SFinishClimb>(SFinishClimb::Success);
  EXPECT_EQ(Mgr().Progress, 4);
  EXPECT_EQ(Mgr().WinFloors, 3);
  Result<SFinishClimb>(SFinishClimb::Fail);
  Result<SFinishClimb>(7);
  EXPECT_EQ(Mgr().LeftChallengeTimes, 2);
  EXPECT_EQ(Mgr().Progress, 4);

  std::vector<int> keys;
  TowerEvent::OnGetKeyClimbResult.Add([&](const SKeyClimbToMax& m) { keys.push_back(m.result); });
  SKeyClimbToMax key;
  key.result = SKeyClimbToMax::HasGet;
  key.winFloors = 9;
  key.handle();
  EXPECT_EQ(Mgr().Progress, 4);
  EXPECT_EQ(Mgr().WinFloors, 3);
  key.result = SKeyClimbToMax::Success;
  key.handle();
  EXPECT_EQ(Mgr().Progress, 10);
  EXPECT_EQ(Mgr().WinFloors, 9);
  EXPECT_EQ(keys, (std::vector<int>{SKeyClimbToMax::HasGet, SKeyClimbToMax::Success}));

  SMyTowerRank rank;
  rank.rank = 5;
  rank.handle();
  EXPECT_EQ(Mgr().Rank, 5);
}

TEST_F(TowerMgrTest, TheRefillCountsDownByTicksAndAsksOnceTheTimeIsUp) {
  struct Case {
    const char* name;
    int times, left;
    std::vector<bool> asks;  // per tick
    std::vector<int> lefts;  // LeftTimeToChange after each tick
  };
  const std::vector<Case> cases = {
      {"below the most, 90 s", 1, 90, {false, true, true}, {30, -30, -30}},
      {"at the most, 120 s", 3, 120, {false, false, false}, {60, 0, 0}},
      {"below the most, time already up", 2, 0, {true}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State(1, c.times, 0, c.left);
    for (std::size_t i = 0; i < c.asks.size(); ++i) {
      EXPECT_EQ(Tick(), c.asks[i]) << i;
      EXPECT_EQ(Mgr().LeftTimeToChange, c.lefts[i]) << i;
    }
  }
  // At the most and the time up: a lost challenge is asked back at the next tick.
  State(1, 3, 0, 0);
  EXPECT_FALSE(Tick());
  Result<SFinishClimb>(SFinishClimb::Fail);
  EXPECT_TRUE(Tick());
}

TEST_F(TowerMgrTest, NothingCountsDownWhileTheTowerIsClosed) {
  (*guide)->open = false;
  State(1, 0, 0, 90);
  EXPECT_FALSE(Tick());
  EXPECT_FALSE(Tick());
  EXPECT_EQ(Mgr().LeftTimeToChange, 90);
  (*guide)->open = true;
  EXPECT_FALSE(Tick());
  EXPECT_TRUE(Tick());
}

TEST_F(TowerMgrTest, EveryRefillReplyRestartsTheCountdown) {
  struct Case {
    int times, result, after;
    bool error;
  };
  const std::vector<Case> cases = {
      {1, SChangeTimes::CanAdd, 2, false},
      {3, SChangeTimes::CanAdd, 3, false},  // already at the most
      {1, SChangeTimes::NoAdd, 1, true},
      {1, 9, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result * 10 + c.times);
    log->Clear();
    State(1, c.times, 0, -30);
    Result<SChangeTimes>(c.result);
    EXPECT_EQ(Mgr().LeftTimeToChange, 120);
    EXPECT_EQ(Mgr().LeftChallengeTimes, c.after);
    EXPECT_EQ(
        log->Contains(engine::LogKind::Error, "[TowerMgr.ChangeTimes] can not add challenge times"),
        c.error);
  }
}

TEST_F(TowerMgrTest, TheRequestsAreSentAsAsked) {
  Mgr().CGetWeekRankList(2);
  Mgr().CStartClimbTower(4);
  Mgr().CKeyClimb();
  Mgr().CGetMyRank();
  Mgr().CStartNewTower(2);
  Mgr().NewtowerRank();
  Mgr().MyNewtowerRank();
  CTowerWeekRank fence;
  fence.page = -1;
  const auto frames = testsupport::FramesBefore(server, fence);
  EXPECT_EQ(testsupport::TypesOf(frames),
            (std::vector<std::int32_t>{CTowerWeekRank::TYPE, CClimbTower::TYPE,
                                       CKeyClimbToMax::TYPE, CMyTowerRank::TYPE, CStartTower::TYPE,
                                       CNewtowerRank::TYPE, CMyNewtowerRank::TYPE}));
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(frames[0].body, testsupport::Ints({2}));
  EXPECT_EQ(frames[1].body, testsupport::Ints({4}));
  EXPECT_EQ(frames[4].body, testsupport::Ints({2}));
}

TEST_F(TowerMgrTest, TheNewTowerIsAtItsTopFromOneFloorPastTheRows) {
  SNewTowerTimes times;
  times.freeTimes = 2;
  times.costTimes = 1;
  times.handle();
  EXPECT_EQ(Mgr().NewTowerFreeTimes, 2);
  EXPECT_EQ(Mgr().NewTowerCostTimes, 1);
  for (int floor : {1, 2, 3}) {
    SNewTower next;
    next.nextFloor = floor;
    next.handle();
    EXPECT_EQ(hub::Challenges().IsNewTowerMaxFloor(), floor == 3) << floor;
  }
  std::vector<int> started, mine;
  TowerEvent::OnStartTower.Add([&](int r) { started.push_back(r); });
  TowerEvent::OnMyNewtowerRank.Add([&](int r) { mine.push_back(r); });
  Result<SStartTower>(SStartTower::NoTimes);
  SMyNewtowerRank rank;
  rank.rank = 4;
  rank.handle();
  EXPECT_EQ(started, (std::vector<int>{SStartTower::NoTimes}));
  EXPECT_EQ(mine, (std::vector<int>{4}));
}

TEST_F(TowerMgrTest, ALogoutForgetsTheTowerButTheRefillGoesOn) {
  State(3, 1, 2, 0);
  challenges::ClearTowerState();
  EXPECT_EQ(Mgr().Progress, 0);
  EXPECT_EQ(Mgr().LeftChallengeTimes, 0);
  EXPECT_EQ(Mgr().WinFloors, 0);
  EXPECT_TRUE(Tick());
}

}  // namespace tower_mgr_test
