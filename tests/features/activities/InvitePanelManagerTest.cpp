// The invite campaign's manager: the running campaigns (the first in use; an empty list keeps the
// one known), the details and a claim stored as they came with the claim heard, handlers set
// rather than added, and the three requests as a scripted server receives them.

#include <gtest/gtest.h>

#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityMsg.h"
#include "features/activities/InvitePanelManager.h"
#include "hub/IActivities.h"
#include "hub/InviteEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/ScriptedGameServer.h"
#include "support/ServerMessages.h"

namespace invite_panel_manager_test {

namespace {

using namespace activity::msg;
using M = InvitePanelManager;
using Ids = std::vector<std::int32_t>;

class InvitePanelManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    M::Instance().Init();
  }
  M& Mgr() { return M::Instance(); }
};

}  // namespace

TEST_F(InvitePanelManagerTest, TheCampaignIsTheFirstRunningOneAndAnEmptyListKeepsIt) {
  int stray = 0;
  SGetActivityInvite::handler.Set([&](SGetActivityInvite&) { ++stray; });
  Mgr().Init();
  SGetActivityInvite running;
  running.activityIdList = {8, 9};
  running.handle();
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(Mgr().activityId, 8);
  SGetActivityInvite none;
  none.handle();
  EXPECT_EQ(Mgr().activityId, 8);
  EXPECT_TRUE(Mgr().activityIdList.empty());
}

TEST_F(InvitePanelManagerTest, TheDetailsAndAClaimAreStoredAndTheClaimIsHeard) {
  int claims = 0;
  InviteEvent::onActivityInviteReceiveReward.Add([&] { ++claims; });
  SGetActivityInviteInfo info;
  info.activityId = 8;
  info.inviteCount = 4;
  info.receiveRewardList = {1};
  info.shareAppUrl = "";
  info.currentReward = -1;
  info.handle();
  EXPECT_EQ(claims, 0);
  EXPECT_EQ(Mgr().inviteCount, 4);
  EXPECT_EQ(Mgr().currentReward, -1);
  EXPECT_EQ(Mgr().shareAppUrl, "");
  SActivityInviteReceiveReward claim;
  claim.activityId = 8;
  claim.receiveRewardList = {1, 3};
  claim.rewardIdList = {3};
  claim.handle();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(Mgr().rewardIdList, (Ids{3}));
  EXPECT_EQ(Mgr().receiveRewardList, (Ids{1, 3}));
  // The count and the next reward wait for the next details.
  EXPECT_EQ(Mgr().inviteCount, 4);
  EXPECT_EQ(Mgr().currentReward, -1);
}

TEST_F(InvitePanelManagerTest, TheRequestsGoOutAsTheyAre) {
  testsupport::ScriptedGameServer server;
  OnlineMgr::Reset();
  ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  Mgr().GetActivityInvite();
  EXPECT_NE(server.Expect<CGetActivityInvite>(), nullptr);
  Mgr().GetActivityInviteInfo(8);
  auto info = server.Expect<CGetActivityInviteInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->activityId, 8);
  Mgr().GetActivityInviteReceiveReward(9);
  auto claim = server.Expect<CActivityInviteReceiveReward>();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->activityId, 9);
  EXPECT_FALSE(OnlineMgr::Ins().IsWaiting());
}

TEST_F(InvitePanelManagerTest, TheMenusAskTheCampaignThroughTheHub) {
  activities::InstallActivities();
  SGetActivityInvite running;
  running.activityIdList = {5};
  running.handle();
  EXPECT_EQ(hub::Activities().InviteActivityId(), 5);
}

}  // namespace invite_panel_manager_test
