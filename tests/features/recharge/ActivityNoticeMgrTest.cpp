// The activity notices and rankings: the two families' bytes (the activity rankings' four of
// rank.msg registered by their own row), the requests sent, the activities passed on each once
// in first-appearance order, the running rankings' ids and the grid they give (a "NULL" rank name
// has no reward entry, a third ranking none at all), the reward bands of one ranking in file
// order and what a logout clears.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RechargeTables.h"
#include "engine/Marshal.h"
#include "engine/Octets.h"
#include "features/recharge/WelfareProvider.h"
#include "features/recharge/welfare/ActivityNoticeMgr.h"
#include "features/recharge/welfare/ActivityNoticeMsg.h"
#include "hub/IWelfare.h"
#include "login/PanelTestEnv.h"
#include "net/RankMsg.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"

namespace activity_notice_mgr_test {

namespace {

using namespace recharge;
using testsupport::Wire;
using Mgr = ActivityNoticeMgr;
using MT = Mgr::MenuType;
using Ids = std::vector<std::int32_t>;

TEST(ActivityNoticeMsgTest, TheFamiliesAndTheirBytes) {
  const Net::MessageRegistry notices = testsupport::Registry(&activitynotice::msg::Register);
  // The family holds the request and its answer, in this order from the base number.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      notices, 0x4700000, "activitynotice::msg::", {"CCheckActivity", "SCheckActivity"}));
  activitynotice::msg::SCheckActivity list;
  list.activityList = {3, 1};
  // A list is written as its count and then its elements, and the order 3, 1 is kept rather than
  // sorted.
  EXPECT_TRUE(testsupport::RoundTrips(notices, list, Wire().i32(2).i32(3).i32(1).b));

  // Starts from an empty registry so that the count shows what this one call adds: four messages
  // with consecutive types from 0x130001a to 0x130001d.
  Net::MessageRegistry ranks;
  rank::msg::RegisterActivityRanks(ranks);
  EXPECT_EQ(ranks.Count(), 4u);
  for (std::int32_t type = 0x130001a; type <= 0x130001d; ++type)
    EXPECT_NE(ranks.Create(type), nullptr) << type;
  // The request has no fields, so its body is empty.
  EXPECT_TRUE(testsupport::RoundTrips(ranks, rank::msg::CActivityRankList{}, {}));
  rank::msg::SActivityRankList running;
  running.activityId = {8, 5};
  EXPECT_TRUE(testsupport::RoundTrips(ranks, running, Wire().i32(2).i32(8).i32(5).b));
  rank::msg::SActivityRank standings;
  standings.activityId = 8;
  role::msg::OtherRoleInfo first;
  first.roleName = "a";
  first.rankScore = 90;
  standings.currentRankList = {first};
  // The player's bytes come from the same write_value that the message uses. This checks where the
  // entry stands inside the message, not the layout of the entry itself.
  Share::Octets player;
  Share::write_value(player, first);
  // The activity id, a count of 1, the player's bytes, and a final zero for the part left unset.
  EXPECT_TRUE(testsupport::RoundTrips(ranks, standings,
                                      Wire().i32(8).i32(1).bytes(player.toVector()).i32(0).b));
}

class ActivityNoticeMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Two rankings that differ in what matters to the grid: 8 has an ordinary name, while 5 has
    // the text "NULL", which takes away its reward entry.
    cfg::ActivityRankCfg withReward, without;
    withReward.id = 8;
    withReward.rankName = "r";
    without.id = 5;
    without.rankName = "NULL";
    cfg::ActivityRankCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::ActivityRankCfg>{withReward, without}));
    std::vector<cfg::ActivityRankRewardCfg> bands(4);
    // The columns are id, ranking, first rank and last rank. Rows 1, 3 and 4 belong to ranking 8
    // and row 2 to ranking 5, so a filter that ignored the ranking would show.
    const int rows[4][4] = {{1, 8, 1, 1}, {2, 5, 1, 3}, {3, 8, 2, 10}, {4, 8, 11, 11}};
    for (int i = 0; i < 4; ++i) {
      bands[i].id = rows[i][0];
      bands[i].activityId = rows[i][1];
      bands[i].startRank = rows[i][2];
      bands[i].endRank = rows[i][3];
      // Rewards run from 100 to 103 by row, which lets a test recognise a band by its reward: 103
      // is the fourth row.
      bands[i].rewardId = 100 + i;
    }
    cfg::ActivityRankRewardCfg::Load(tools::TableWriter::Write(bands));
    Mgr::Reset();
    Mgr::Instance().Init();
    hub::Hub::Install<hub::IWelfare>(std::make_shared<WelfareProvider>(),
                                     hub::IWelfare::kAnsweredBy);
  }
  // The event reset drops listeners that hold references to a finished test's local variables.
  void TearDown() override {
    Mgr::Reset();
    ActivityNoticeEvent::Reset();
    cfg::ActivityRankCfg::Reset();
    cfg::ActivityRankRewardCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  // Replaces the running rankings by handling the server's list, in the order given.
  static void Running(Ids ids) {
    rank::msg::SActivityRankList m;
    m.activityId = std::move(ids);
    m.handle();
  }
  // Reduces the grid to its entry types, so that a whole grid can be compared in one check.
  static std::vector<MT> Types() {
    std::vector<MT> out;
    for (const Mgr::Entry& e : Mgr::Instance().Entries()) out.push_back(e.type);
    return out;
  }
};

TEST_F(ActivityNoticeMgrTest, RequestsAreSentAwaitingTheirReplies) {
  // Coming is expected as activity type 1 in the message.
  Mgr::Instance().CheckActivityNotice(activitynotice::msg::CCheckActivity::Coming);
  EXPECT_TRUE(testsupport::KeptIs(
      testsupport::Make<activitynotice::msg::CCheckActivity>([](auto& m) { m.activitytype = 1; })));
  // Drops the previous request, so the next check looks at the new one alone.
  OnlineMgr::Reset();
  Mgr::Instance().ActivityRank(8);
  EXPECT_TRUE(testsupport::KeptIs(
      testsupport::Make<rank::msg::CActivityRank>([](auto& m) { m.activityId = 8; })));
  OnlineMgr::Reset();
  // Goes through the hub to show that the provider passes the call on. The request has no fields,
  // so finding it is enough.
  hub::Welfare().ActivityRankList();
  EXPECT_NE(testsupport::TakeSent<rank::msg::CActivityRankList>(), nullptr);
}

TEST_F(ActivityNoticeMgrTest, ActivitiesArePassedOnEachOnceInFirstAppearanceOrder) {
  std::vector<Ids> heard;
  ActivityNoticeEvent::OnCheckActivity.Add([&](const Ids& ids) { heard.push_back(ids); });
  int standings = 0;
  ActivityNoticeEvent::OnActivityRank.Add([&](const rank::msg::SActivityRank& m) {
    standings = static_cast<int>(m.currentRankList.size());
  });
  activitynotice::msg::SCheckActivity m;
  // The repeated 4 and 2 are dropped at their second appearance, which gives 4, 2, 9 and not a
  // sorted list.
  m.activityList = {4, 2, 4, 9, 2};
  m.handle();
  // An empty list must still reach the listener, otherwise it would go on showing the previous
  // activities.
  m.activityList = {};
  m.handle();
  EXPECT_EQ(heard, (std::vector<Ids>{{4, 2, 9}, {}}));
  rank::msg::SActivityRank rank;
  rank.currentRankList.resize(3);
  rank.handle();
  EXPECT_EQ(standings, 3);
}

TEST_F(ActivityNoticeMgrTest, TheGridFollowsTheRunningRankings) {
  struct Case {
    const char* what;
    Ids running;
    std::vector<MT> types;
  };
  // One and Two name the position in the running list, not the ranking: with {5, 8}, ranking 8
  // takes the second place and brings TwoReward. In {8, 8, 5} the repeated 8 fills both places and
  // 5 is left out; merging the repeats would have lost TwoReward.
  const std::vector<Case> cases = {
      {"none", {}, {MT::Today, MT::Foreshow}},
      {"one with rewards", {8}, {MT::Today, MT::Foreshow, MT::OneRank, MT::OneReward}},
      {"a NULL rank name has no reward entry",
       {5, 8},
       {MT::Today, MT::Foreshow, MT::OneRank, MT::TwoRank, MT::TwoReward}},
      {"a third is not offered",
       {8, 8, 5},
       {MT::Today, MT::Foreshow, MT::OneRank, MT::OneReward, MT::TwoRank, MT::TwoReward}},
  };
  for (const Case& c : cases) {
    Running(c.running);
    EXPECT_EQ(Types(), c.types) << c.what;
  }
  Running({5, 8});
  const std::vector<Mgr::Entry> entries = Mgr::Instance().Entries();
  // Today and Foreshow take the first two entries. Ranking 5 adds no reward entry, so ranking 8
  // follows at index 3.
  EXPECT_EQ(entries[2].rankId, 5);
  EXPECT_EQ(entries[3].rankId, 8);
  // Clearing the role's state empties the id list, and the grid falls back to its two fixed
  // entries.
  Mgr::Instance().ClearRoleState();
  EXPECT_TRUE(Mgr::Instance().GetActivityRankIdList().empty());
  EXPECT_EQ(Types(), (std::vector<MT>{MT::Today, MT::Foreshow}));
}

TEST_F(ActivityNoticeMgrTest, RewardBandsOfOneRankingInFileOrder) {
  const std::vector<Mgr::Band> bands = Mgr::RewardBands(8);
  // An ASSERT, because the lines below index the bands and would read past the end of a shorter
  // list.
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].startRank, 1);
  EXPECT_EQ(bands[0].endRank, 1);
  EXPECT_EQ(bands[1].startRank, 2);
  EXPECT_EQ(bands[1].endRank, 10);
  // The third band is the table's fourth row, since the row of ranking 5 is skipped: 100 + 3 =
  // 103.
  EXPECT_EQ(bands[2].rewardId, 103);
  // A ranking without rows gives an empty list instead of an error.
  EXPECT_TRUE(Mgr::RewardBands(99).empty());
}

}  // namespace

}  // namespace activity_notice_mgr_test
