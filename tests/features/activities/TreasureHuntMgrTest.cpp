// The treasure hunt's manager: a closed hunt said and the earlier state kept, an open one and a
// draw stored (the record replaced whole) with their events, an empty ranking said and not
// raised, the requests as they go out (to a scripted server), the handlers set rather than added,
// and from the table of the player's server what is left in the round (never past the last round;
// none without rows, empty when drawn out) and every round's total.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/TreasureHuntMgr.h"
#include "hub/IActivities.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "login/ServerMgr.h"
#include "support/ScriptedGameServer.h"
#include "support/ServerMessages.h"

namespace treasure_hunt_mgr_test {

namespace {

using namespace activity::msg;
using M = TreasureHuntMgr;
using Lines = std::vector<std::string>;
using Items = TreasureHuntMgr::Items;

cfg::ActivityTreasureHuntingCfg Pool(int index, int server, int round, int num,
                                     std::string reward) {
  cfg::ActivityTreasureHuntingCfg r;
  r.index = index;
  r.serverId = server;
  r.rounds = round;
  r.rewardNum = num;
  r.itemReward = std::move(reward);
  return r;
}

class TreasureHuntMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    SetStrings({{M::TTS_NOT_IN_TREASURETIME, "no hunt now"}, {M::TTS_NO_RANK, "no ranking"}});
    ServerMgr::Instance().SetCurrentServerId(1);
    // Server 1: round 1 gives item 5 (2 of it, three draws; 3 of it, one draw); round 5 gives 9.
    // Server 2's rows are not the player's.
    cfg::ActivityTreasureHuntingCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::ActivityTreasureHuntingCfg>{
            Pool(1, 1, 1, 3, "5,2"), Pool(2, 1, 1, 1, "5,3;6,1"), Pool(3, 2, 1, 9, "5,100"),
            Pool(4, 1, 5, 2, "9,1"), Pool(5, 1, 6, 1, "")}));
    activities::InstallActivities();
    M::Instance().Init();
  }
  void TearDown() override {
    cfg::ActivityTreasureHuntingCfg::Reset();
    ServerMgr::Instance().SetCurrentServerId(0);
    PanelTest::TearDown();
  }
  M& Mgr() { return M::Instance(); }
  void Open(int round, int last, LotteryRecord record) {
    SGetActivityTreasureHunt msg;
    msg.openState = true;
    msg.activityId = 3;
    msg.roundsCount = round;
    msg.maxNound = last;
    msg.lotteryRecord = std::move(record);
    msg.handle();
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
};

}  // namespace

TEST_F(TreasureHuntMgrTest, RepliesAreStoredAndHeardAndAClosedHuntKeepsWhatWasKnown) {
  int opened = 0, drawn = 0, ranked = 0;
  TreasureHuntEvent::OnSGetActivityTreasureHunt.Add([&] { ++opened; });
  TreasureHuntEvent::OnSTreasureHuntDraw.Add([&](const STreasureHuntDraw&) { ++drawn; });
  TreasureHuntEvent::OnSGetTreasureHuntRank.Add([&](const SGetTreasureHuntRank&) { ++ranked; });
  // Another handler set before Init is replaced, not joined.
  int stray = 0;
  SGetActivityTreasureHunt::handler.Set([&](SGetActivityTreasureHunt&) { ++stray; });
  Mgr().Init();

  Open(2, 5, {{1, 1}, {2, 1}});
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Mgr().TreasureActivityId, 3);
  EXPECT_EQ(Mgr().RoundsCount, 2);
  EXPECT_EQ(Mgr().MaxRoundsCount, 5);

  SGetActivityTreasureHunt closed;
  closed.activityId = 8;
  closed.roundsCount = 9;
  closed.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no hunt now")}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Mgr().TreasureActivityId, 3);
  EXPECT_EQ(Mgr().RoundsCount, 2);
  EXPECT_EQ(Mgr().GetLotteryRecord(), (LotteryRecord{{1, 1}, {2, 1}}));

  STreasureHuntDraw draw;
  draw.roundsCount = 3;
  draw.lotteryRecord = {{4, 1}};
  draw.handle();
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Mgr().RoundsCount, 3);
  EXPECT_EQ(Mgr().MaxRoundsCount, 5);
  EXPECT_EQ(Mgr().GetLotteryRecord(), (LotteryRecord{{4, 1}})) << "replaced whole";

  SGetTreasureHuntRank empty;
  empty.handle();
  Pump(1);
  EXPECT_EQ(ranked, 0);
  EXPECT_EQ(Said(), (Lines{S("no ranking")}));
  SGetTreasureHuntRank rank;
  rank.rankList = {{"a", "", 3}};
  rank.handle();
  EXPECT_EQ(ranked, 1);

  // The notice module names the running hunt through the hub.
  hub::Activities().SetTreasureActivityId(12);
  EXPECT_EQ(Mgr().TreasureActivityId, 12);
}

// Over a connection to a scripted server: the draw carries the activity held; the draw (a paid
// one is answered before the next) and the ranking await their replies.
class TreasureHuntRequestsTest : public TreasureHuntMgrTest {
 protected:
  void SetUp() override {
    TreasureHuntMgrTest::SetUp();
    OnlineMgr::Reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  testsupport::ScriptedGameServer server;
};

TEST_F(TreasureHuntRequestsTest, TheRequestsGoOutAsTheyAre) {
  Mgr().GetActivityTreasureHunt();
  EXPECT_NE(server.Expect<CGetActivityTreasureHunt>(), nullptr);
  EXPECT_FALSE(OnlineMgr::Ins().IsWaiting());
  Mgr().SetTreasureActivityId(7);
  Mgr().TreasureHuntDraw();
  auto draw = server.Expect<CTreasureHuntDraw>();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->activityId, 7);
  EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds(), (std::set<std::int32_t>{STreasureHuntDraw::TYPE}));
  Mgr().GetTreasureHuntRank();
  EXPECT_NE(server.Expect<CGetTreasureHuntRank>(), nullptr);
  EXPECT_EQ(OnlineMgr::Ins().WaittingMsgIds(),
            (std::set<std::int32_t>{SGetTreasureHuntRank::TYPE}));
}

TEST_F(TreasureHuntMgrTest, WhatIsLeftIsTheRoundsRowsOfThisServerLessWhatWasDrawn) {
  struct Case {
    const char* name;
    int round, last;
    LotteryRecord record;
    std::optional<Items> left;
  };
  const std::vector<Case> cases = {
      {"nothing drawn", 1, 5, {}, Items{{5, 9}, {6, 1}}},
      {"drawn once of three leaves twice", 1, 5, {{1, 1}}, Items{{5, 7}, {6, 1}}},
      {"drawn out rows add nothing", 1, 5, {{1, 3}, {2, 1}}, Items{}},
      {"past the last round the last round's rows", 7, 5, {}, Items{{9, 2}}},
      {"a round without rows", 3, 5, {}, std::nullopt},
      {"a row without prizes", 6, 6, {}, Items{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.round, c.last, c.record);
    EXPECT_EQ(Mgr().GetLeftRewardDic(), c.left);
  }
  // Every round's total: 2 x 3 + 3 x 1 of item 5 in round 1.
  EXPECT_EQ(Mgr().GetAllRewadDic(),
            (std::vector<std::pair<std::int32_t, Items>>{
                {1, Items{{5, 9}, {6, 1}}}, {5, Items{{9, 2}}}, {6, Items{}}}));
}

}  // namespace treasure_hunt_mgr_test
