// The training model: the start's checks in order with their exact log lines (the time left
// must exceed the settings' minimum), the server's answers (only Success starts; InTeam is
// spoken; every other code is a logged refusal), the leave request, the events each message
// raises, the one settings row, the hub's answers and the clearing of a role's training.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstancesTestEnv.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "hub/ITraining.h"

namespace instancestest {
namespace mine_mgr_test {

namespace {

using namespace mine::msg;
using world_menus::MineMgr;
using world_menus::TrainEvent;
using R = MineMgr::StartRefusal;

// The two places loaded in SetUp differ in their level limit, 10 and 40, so one role level can
// pass the first and fail the second.
cfg::TrainCfg Place(int id, int levelLimit) {
  cfg::TrainCfg row;
  row.id = id;
  row.name = "place" + std::to_string(id);
  row.levelLimit = levelLimit;
  return row;
}

// The rows handed to it differ in id and minimum, so a check on either value tells which row the
// model picked.
cfg::TrainConstantCfg Settings(int id, int minEnterTime) {
  cfg::TrainConstantCfg row;
  row.id = id;
  row.minEnterTime = minEnterTime;
  return row;
}

// The base fixture carries messages to and from the model; this one adds the two tables and a
// record of the training events.
class MineMgrTest : public InstancesTest {
 protected:
  void SetUp() override {
    InstancesTest::SetUp();
    // Row 2 is the one in force. Row 1 is loaded ahead of it with a minimum of 9999, so a lookup
    // that took the first row by mistake would refuse the 601 seconds that row 2 accepts.
    cfg::Consts::TRAIN_CONSTANT_CFG_ID = 2;
    cfg::TrainConstantCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TrainConstantCfg>{Settings(1, 9999), Settings(2, 600)}));
    cfg::TrainCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::TrainCfg>{Place(1, 10), Place(2, 40)}));
    Texts({{MineMgr::TTS_CANNOT_START_TRAIN_WHEN_IN_TEAM, 1}});
    // The name is captured by value because the handler outlives the loop's iteration. All three
    // events write to one list, so their order relative to each other can be compared too.
    for (auto* ev : {&TrainEvent::OnEnterMap, &TrainEvent::OnGoOutMap, &TrainEvent::OnTimeOutMap}) {
      const std::string name = ev == &TrainEvent::OnEnterMap   ? "enter"
                               : ev == &TrainEvent::OnGoOutMap ? "out"
                                                               : "timeout";
      ev->Add([this, name] { heard.push_back(name); });
    }
    TrainEvent::OnStartTrainRefused.Add(
        [this](int result) { heard.push_back("refused " + std::to_string(result)); });
  }
  // The tables and the constant are static and outlive the test object, so they are emptied here
  // before the next test loads its own.
  void TearDown() override {
    cfg::TrainCfg::Reset();
    cfg::TrainConstantCfg::Reset();
    cfg::Consts::TRAIN_CONSTANT_CFG_ID = 0;
    InstancesTest::TearDown();
  }
  MineMgr& Mgr() { return MineMgr::Instance(); }
  // Puts the model in a known state the way the server does, by a message. Place 0 stands for not
  // training, so State(0, 601) is idle with 601 seconds left.
  void State(int place, int left) {
    STrain m;
    m.trainCfgId = place;
    m.leftTime = left;
    Deliver(m);
  }
  // Builds the message without delivering it, so the caller can start a log recorder or clear the
  // heard list first.
  SStartTrain Answer(int place, int left, int result) {
    SStartTrain m;
    m.trainCfgId = place;
    m.leftTime = left;
    m.result = result;
    return m;
  }

  // What the events told, in order: "enter", "out", "timeout", or "refused " with the result code.
  std::vector<std::string> heard;
};

TEST_F(MineMgrTest, TheStartChecksRunInOrderAndTheFirstFailureIsLoggedAndReturned) {
  struct Case {
    const char* what;
    bool open;
    int teamState;
    int left;
    int place;
    int training;
    R refusal;
    std::string line;
  };
  const int NoTeam = hub::ITeam::NoTeam;
  // The first two rows also break later rules, which proves the order: the closed row has a team
  // leader and 0 seconds, the team row has 0 seconds. The last row passes everything before it,
  // with 601 seconds and place 1, and fails on its current training in place 2.
  const Case cases[] = {
      {"closed", false, hub::ITeam::TeamLeader, 0, 1, 0, R::FunctionClosed,
       "[MineMgr.StartTrain] Train function is not open yet"},
      {"in a team", true, hub::ITeam::TeamMember, 0, 1, 0, R::InTeam,
       "[MineMgr.StartTrain]can not train when in a team"},
      {"time equal to the minimum", true, NoTeam, 600, 1, 0, R::NoTimeLeft,
       "[MineMgr.StartTrain]no train time left"},
      {"no such place", true, NoTeam, 601, 9, 0, R::NoSuchPlace,
       "[MineMgr.StartTrain] train place is not exist, trainCfgId=9"},
      {"level below the place's", true, NoTeam, 601, 2, 0, R::LevelLow,
       "[MineMgr.StartTrain]level is lower than train level limit"},
      {"already training", true, NoTeam, 601, 1, 2, R::AlreadyInTrain,
       "[MineMgr.StartTrain]already in train, trainCfgId=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guide->closed.clear();
    if (!c.open) guide->closed.insert(cfg::Function::Train);
    team->state = c.teamState;
    State(c.training, c.left);
    // A new recorder for each case, so the count of one error means this refusal logged one line
    // and ran no further check that logs.
    engine::LogRecorder log;
    EXPECT_EQ(Mgr().StartTrain(c.place), c.refusal);
    ASSERT_EQ(log.OfKind(engine::LogKind::Error).size(), 1u);
    EXPECT_EQ(log.OfKind(engine::LogKind::Error)[0].message, c.line);
  }
  // Read once after the loop, this covers all six refusals: none sent a request to the server.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  // One second more than the minimum of the settings row TRAIN_CONSTANT_CFG_ID starts.
  guide->closed.clear();
  team->state = NoTeam;
  State(0, 601);
  EXPECT_EQ(Mgr().StartTrain(1), R::None);
  auto sent = server.Expect<CStartTrain>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->trainCfgId, 1);
}

TEST_F(MineMgrTest, OnlySuccessStartsAndEveryRefusalIsToldToThePanel) {
  State(0, 3000);
  struct Case {
    int result;
    Lines said;
  };
  // 2 and -1 have no spoken line but are still raised to the panel and logged, so an unknown code
  // is handled like a known refusal, minus the speech.
  const Case cases[] = {{SStartTrain::InTeam, {S("t3642 act2s")}}, {2, {}}, {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    heard.clear();
    engine::LogRecorder log;
    Deliver(Answer(1, 100, c.result));
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(heard, (Lines{"refused " + std::to_string(c.result)}));
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Error,
                     "[MineMgr.OnSStartTrain] start refused, result=" + std::to_string(c.result)));
    // The answer carried place 1 and 100 seconds. The model must keep place 0 and 3000, since a
    // refusal's fields are not taken over.
    EXPECT_EQ(Mgr().TrainCfgId(), 0);
    EXPECT_EQ(Mgr().LeftTime(), 3000);
  }
  heard.clear();
  Deliver(Answer(1, 2900, SStartTrain::Success));
  EXPECT_EQ(heard, (Lines{"enter"}));
  // Read through the hub, not Mgr(), to show that other features see the same state that the
  // message set.
  EXPECT_EQ(hub::Training().TrainCfgId(), 1);
  EXPECT_EQ(hub::Training().LeftTime(), 2900);
}

TEST_F(MineMgrTest, EachServerMessageSetsTheStateAndOnlySomeRaiseEvents) {
  State(2, 500);
  EXPECT_EQ(Mgr().TrainCfgId(), 2);
  STrainKickOut kick;
  kick.leftTime = 400;
  Deliver(kick);
  EXPECT_EQ(Mgr().TrainCfgId(), 0);
  EXPECT_EQ(Mgr().LeftTime(), 400);
  EXPECT_TRUE(heard.empty()) << "a kick-out raises nothing";
  State(2, 500);
  STrainGoOut out;
  out.leftTime = 300;
  Deliver(out);
  EXPECT_EQ(Mgr().TrainCfgId(), 0);
  EXPECT_EQ(Mgr().LeftTime(), 300);
  State(2, 500);
  // This message is sent with no fields set; the model itself puts the remaining time to 0.
  Deliver(STrainTimeOut{});
  EXPECT_EQ(Mgr().TrainCfgId(), 0);
  EXPECT_EQ(Mgr().LeftTime(), 0);
  // The list was not cleared since the start of the test, so it also shows that the repeated State
  // messages raised nothing.
  EXPECT_EQ(heard, (Lines{"out", "timeout"}));
  // Buying sends nothing and its answer changes nothing.
  State(2, 500);
  Mgr().BuyTrainTime(3);
  SBuyTrainTime bought;
  bought.amount = 3;
  Deliver(bought);
  EXPECT_EQ(Mgr().LeftTime(), 500);
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  world_menus::ClearMineState();
  EXPECT_EQ(Mgr().TrainCfgId(), 0);
  EXPECT_EQ(Mgr().LeftTime(), 0);
}

TEST_F(MineMgrTest, LeavingNeedsTheFunction) {
  guide->closed = {cfg::Function::Train};
  {
    engine::LogRecorder log;
    EXPECT_FALSE(hub::Training().TrainGoOut());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "[MineMgr.TrainGoOut] Train function is not open yet"));
  }
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  guide->closed.clear();
  EXPECT_TRUE(hub::Training().TrainGoOut());
  EXPECT_TRUE(server.Expect<CTrainGoOut>());
}

TEST_F(MineMgrTest, TheSettingsAreTheConstantsRowOrElseTheFirst) {
  EXPECT_EQ(MineMgr::TrainConstant()->id, 2);
  // No row has id 5, so the lookup logs an error and falls back to the first row, id 1, whose
  // minimum is 9999.
  cfg::Consts::TRAIN_CONSTANT_CFG_ID = 5;
  engine::LogRecorder log;
  EXPECT_EQ(MineMgr::TrainConstant()->id, 1);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[MineMgr.TrainConstant] no train constant row 5"));
  // 9999 equals the fallback row's minimum and does not exceed it, so there is no time to train.
  // Under row 2's minimum of 600 the same value would pass.
  State(0, 9999);
  EXPECT_FALSE(Mgr().HasTrainTime());
  // With no rows there is nothing to fall back on: the settings are null, and the time check must
  // answer false without reading them.
  cfg::TrainConstantCfg::Reset();
  EXPECT_EQ(MineMgr::TrainConstant(), nullptr);
  EXPECT_FALSE(Mgr().HasTrainTime());
}

}  // namespace

}  // namespace mine_mgr_test
}  // namespace instancestest
