// Robbing: the target described (a description without a role leaves the old one), robs
// counted 3, 2, 1, cleared (a Success reply followed by a battle counts none), a room without
// design refused, a won battle's pop-up with and without the extra, the give-up, and a role
// change forgetting the target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "support/SentRequests.h"

namespace home_rob_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;

class HomeRobTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // In the loot text {1} takes the amount and {0} the resource name: 30 and "wood" give "got 30
    // wood;". The extra has a text of its own, appended after it.
    SetStrings({{HomeMgr::TTS_ROB_MENU, "rob"},
                {HomeMgr::TTS_ROB_NUM, "got {1} {0};"},
                {HomeMgr::TTS_BAOCANG_NUM, "extra {0}"},
                {8276, "wood"}});
    ProjectUtils::Init();
    HomeMgr::Reset();
    // Every test starts with role 9 as the target and 3 robs left.
    Describe(9, 3);
  }
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  void Describe(std::int64_t role, int robs) {
    SGetRobTargetRoomInfo m;
    m.roleId = role;
    m.name = "甲";
    m.leftRobTimes = robs;
    m.mainRoomLevel = 4;
    m.resType2Number = {{0, 100}};
    // Room 201 can be robbed, while 202 is the one refused for having no design.
    m.roomInfos = {RobTargetRoomInfo{201, 2, 1, 0, 50}, RobTargetRoomInfo{202, 1, -1, 2, 0}};
    Mgr().OnSGetRobTargetRoomInfo(m);
  }
  // The result goes straight to the manager without the handler list. The resource type keeps its
  // default, for which the tests expect the name "wood".
  void Battle(bool win, std::int64_t res, std::int64_t extra) {
    SRobBattleResult m;
    m.isWin = win;
    m.resNumber = res;
    m.systemNumber = extra;
    Mgr().OnSRobBattleResult(m);
  }
  void Reply(int result) {
    SRobTarget m;
    m.result = result;
    Mgr().OnSRobTarget(m);
  }
  // Picks the reward pop-ups out of the view queue and skips contexts of other kinds. The queue is
  // read, not emptied, so a later call sees the earlier pop-ups again.
  std::vector<std::shared_ptr<RewardContext>> Rewards() {
    std::vector<std::shared_ptr<RewardContext>> out;
    for (const auto& c : ProjectUtils::GetViewQueue()->Contexts())
      if (auto* r = dynamic_cast<SimpleRewardViewContext*>(c.get()))
        out.push_back(r->rewardContext);
    return out;
  }
};

TEST_F(HomeRobTest, RobsAreCountedDownAndTheLastClearsTheTarget) {
  EXPECT_EQ(Mgr().MyRobTarget().roomInfo.size(), 2u);
  EXPECT_EQ(Mgr().MyRobTarget().mainLevel, 4);
  Describe(0, 7);
  EXPECT_EQ(Mgr().MyRobTarget().roleId, 9) << "a description without a role changes nothing";
  EXPECT_EQ(Mgr().MyRobTarget().leftRobTimes, 3);
  Reply(SRobTarget::Success);
  // A refusal for lack of resources uses up no rob either.
  Reply(SRobTarget::ResLess);
  EXPECT_EQ(Mgr().MyRobTarget().leftRobTimes, 3) << "a battle follows: nothing counted yet";
  Battle(true, 30, 0);
  EXPECT_EQ(Mgr().MyRobTarget().leftRobTimes, 2);
  // A lost battle costs a rob just as a won one does, taking the count from 2 to 1.
  Battle(false, 0, 0);
  EXPECT_EQ(Mgr().MyRobTarget().leftRobTimes, 1);
  // This reply brings the loot without a battle, so it is counted at once: 1 becomes 0, and the
  // whole target is cleared with its rooms.
  Reply(SRobTarget::SuccessAndGetRes);
  EXPECT_EQ(Mgr().MyRobTarget().roleId, 0);
  EXPECT_TRUE(Mgr().MyRobTarget().roomInfo.empty());
  EXPECT_EQ(Rewards().size(), 1u) << "only the won battle shows a pop-up";
}

TEST_F(HomeRobTest, ARoomWithoutDesignIsNotRobbed) {
  engine::LogRecorder log;
  EXPECT_FALSE(Mgr().RobTarget(202, 40));
  EXPECT_TRUE(testsupport::NothingSent());
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().message, "[HomeMgr.RobTarget] this room not have design");
  // A room the target does not have is refused as well, and again nothing is sent.
  EXPECT_FALSE(Mgr().RobTarget(999, 40));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Mgr().RobTarget(201, 40));
  auto rob = testsupport::TakeSent<CRobTarget>();
  ASSERT_TRUE(rob);
  EXPECT_EQ(rob->buddyCfgId, 40);
  EXPECT_EQ(rob->targetRoomCfgId, 201);
}

TEST_F(HomeRobTest, AWonBattleShowsItsLootAndTheExtraAfterIt) {
  // With an extra of 0 the second text is left out entirely, rather than shown as "extra 0".
  Battle(true, 30, 0);
  Battle(true, 30, 50);
  auto rewards = Rewards();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->title, "rob");
  EXPECT_EQ(rewards[0]->info, "got 30 wood;");
  EXPECT_EQ(rewards[1]->info, "got 30 wood;extra 50");
  // The spoken text is built apart from the shown one: each number passes through
  // GetNumberTTSText, while the words stay the same.
  EXPECT_EQ(rewards[1]->tts,
            "got " + Utils::GetNumberTTSText(30) + " wood;extra " + Utils::GetNumberTTSText(50));
}

TEST_F(HomeRobTest, AGiveUpOrARoleChangeForgetsTheTarget) {
  int given = 0;
  const auto token = HomeEvent::OnGiveUpRobTarget.Add([&] { ++given; });
  // Giving up must both clear the target and raise the event exactly once.
  Mgr().OnSGiveUpRobTarget(SGiveUpRobTarget{});
  HomeEvent::OnGiveUpRobTarget.Remove(token);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(Mgr().MyRobTarget().roleId, 0);
  // The target is described again so that the role change below has something to forget.
  Describe(9, 3);
  SGetCanRobPlayers list;
  list.canRobPlayers.resize(2);
  Mgr().OnSGetCanRobPlayers(list);
  EXPECT_EQ(Mgr().CanRobPlayers().size(), 2u);
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().MyRobTarget().roleId, 0);
  EXPECT_TRUE(Mgr().CanRobPlayers().empty());
}

}  // namespace

}  // namespace home_rob_test
