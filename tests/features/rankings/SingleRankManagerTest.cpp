// The single-ranking manager on an experience table: the page limit, the announcement kept,
// raised even unchanged and answered to the main menu, a page kept in order (an empty one too),
// the own standing -> its values (packed level values as total experience, a missing level row
// logged, the other rankings' values kept whole), an entry's measure, and what a logout forgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/RoleTables.h"
#include "features/rankings/SingleRankManager.h"
#include "features/rankings/RankingsProvider.h"
#include "features/rankings/SingleRankMsg.h"
#include "hub/IRankings.h"
#include "login/PanelTestEnv.h"
#include "support/SentRequests.h"

namespace single_rank_manager_test {

namespace {

using namespace operation::singlerank::msg;
using rankings::SingleRankEvents;
using rankings::SingleRankManager;
using Lines = std::vector<std::string>;

// The level sits in the upper 32 bits, the experience in the lower. The experience must be from 0
// to below 2^32, or it would spill into the level.
std::int64_t Packed(std::int64_t level, std::int64_t exp) {
  return (level << 32) | exp;
}

// All three events write into one list, so a test checks their order and number as well as their
// contents.
class SingleRankManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Rows exist for levels 1 and 2 only. That is enough to total up to level 3 (100 + 200 + its
    // experience) and makes anything higher run into missing rows.
    std::vector<cfg::RoleUpgradeCfg> levels(2);
    levels[0].level = 1;
    levels[0].needExp = 100;
    levels[1].level = 2;
    levels[1].needExp = 200;
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(levels));
    SingleRankManager::Reset();
    Mgr().Init();
    SingleRankEvents::OnSingleRankDayChange.Add([this] { events.push_back("day"); });
    SingleRankEvents::OnGetOnePageList.Add(
        [this](int type) { events.push_back("page " + std::to_string(type)); });
    SingleRankEvents::OnGetMyRank.Add(
        [this](int rank) { events.push_back("mine " + std::to_string(rank)); });
    OnlineMgr::Reset();
    // Cleared last, so whatever the set-up logged is not counted by a test that looks for errors
    // or warnings.
    log->Clear();
  }
  void TearDown() override {
    SingleRankManager::Reset();
    // The listeners hold a pointer to this fixture, so they must be gone before it is destroyed.
    SingleRankEvents::Reset();
    cfg::RoleUpgradeCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  SingleRankManager& Mgr() { return SingleRankManager::Instance(); }
  // Hands over the events and empties the list, so each call sees only what came since the last
  // one.
  Lines Events() { return std::exchange(events, {}); }
  Lines events;
};

TEST_F(SingleRankManagerTest, APageUpToTheLimitIsAsked) {
  // Pages count from 0, so 19 is the last one allowed. Page 20 is logged as an error and never
  // sent.
  Mgr().GetSingleRank(2, 19);
  auto sent = testsupport::TakeSent<CSingleRank>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->type, 2);
  EXPECT_EQ(sent->page, 19);
  Mgr().GetSingleRank(2, 20);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(testsupport::TakeErrors(*log), (Lines{"[SingleRankManager.GetSingleRank] page >= 20"}));
  Mgr().GetMySingleRank(5);
  auto mine = testsupport::TakeSent<CMySingleRank>();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->type, 5);
}

TEST_F(SingleRankManagerTest, TheAnnouncementAndThePagesAreKeptAndRaised) {
  SCurSingleRank cur;
  cur.type = 3;
  cur.show = true;
  cur.startTime = 100;
  cur.endTime = 200;
  cur.handle();
  // The same announcement a second time must raise the event again, which is why "day" appears
  // twice in the final list.
  cur.handle();
  EXPECT_EQ(Mgr().CurrentSingleRankType, 3);
  EXPECT_TRUE(Mgr().isShow);
  EXPECT_EQ(Mgr().beginTime, 100);
  EXPECT_EQ(Mgr().endTime, 200);
  rankings::RankingsProvider::Install();
  // The period is copied, so it can be checked after the hub has been reset.
  const hub::IRankings::Period window = hub::Rankings().SingleRank();
  hub::Hub::Reset();
  EXPECT_TRUE(window.open);
  EXPECT_EQ(window.begin, 100);
  EXPECT_EQ(window.end, 200);
  EXPECT_EQ(window.type, 3);

  SSingleRank page;
  page.type = 1;
  page.listSingleRankRoleInfos.resize(2);
  page.listSingleRankRoleInfos[0].roleId = 7;
  page.listSingleRankRoleInfos[1].roleId = 8;
  page.handle();
  ASSERT_EQ(Mgr().CurrentRankList.size(), 2u);
  EXPECT_EQ(Mgr().CurrentRankList[1].roleId, 8);
  // An empty page has to replace the two entries before it, and still raises its event.
  SSingleRank empty;
  empty.type = 4;
  empty.handle();
  EXPECT_TRUE(Mgr().CurrentRankList.empty());
  EXPECT_EQ(Events(), (Lines{"day", "day", "page 1", "page 4"}));
}

TEST_F(SingleRankManagerTest, TheOwnStandingKeepsItsValuesInTheRankingsUnit) {
  struct Case {
    const char* what;
    int type;
    std::int64_t value, min;
    std::int64_t wantValue, wantMin;
    bool warned;
  };
  // Level 3 with 50 becomes 100 + 200 + 50 = 350, level 2 with 10 becomes 110. Level 5 lacks the
  // rows for 3 and 4, which add nothing but a warning: 100 + 200 + 1 = 301. The recharge value,
  // read as a packed level, would shrink to 7, so only type 0 may be unpacked.
  const std::vector<Case> cases = {
      {"level 3 and 2", 0, Packed(3, 50), Packed(2, 10), 350, 110, false},
      {"level 1: the experience alone", 0, Packed(1, 70), Packed(0, 5), 70, 5, false},
      {"a level without its rows below", 0, Packed(5, 1), Packed(1, 0), 301, 0, true},
      {"recharge past 32 bits stays whole", 3, (std::int64_t{1} << 32) + 7, 9,
       (std::int64_t{1} << 32) + 7, 9, false},
      {"combat", 6, 900, 400, 900, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SMySingleRank mine;
    mine.type = c.type;
    mine.myRank = 6;
    mine.myValue = c.value;
    mine.minValueInList = c.min;
    mine.handle();
    EXPECT_EQ(Mgr().CurrentRank, 6);
    EXPECT_EQ(Mgr().CurrentValue, c.wantValue);
    EXPECT_EQ(Mgr().CurrentMinValue, c.wantMin);
    EXPECT_EQ(Events(), (Lines{"mine 6"}));
    EXPECT_EQ(!log->OfKind(engine::LogKind::Warning).empty(), c.warned);
    // Otherwise the warning of the third case would still be there for the cases after it.
    log->Clear();
  }
}

TEST_F(SingleRankManagerTest, AnEntryIsMeasuredByItsRanking) {
  SingleRankRoleInfo e;
  e.level = 3;
  e.exp = 50;
  e.buddyCombat = 1;
  e.upgradeLevel = 2;
  e.rechargeRMB = std::int64_t{1} << 33;
  e.skillCombat = 4;
  e.gemCombat = 5;
  e.combat = 6;
  // Every field has a different value, so a type that reads the wrong one is noticed. Type 0 gives
  // the total experience, 100 + 200 + 50, and 2^33 would be lost in a 32-bit result.
  const std::vector<std::int64_t> want = {350, 1, 2, std::int64_t{1} << 33, 4, 5, 6};
  for (int type = 0; type < 7; ++type)
    EXPECT_EQ(SingleRankManager::ValueOf(type, e), want[type]) << type;
}

TEST_F(SingleRankManagerTest, ALogoutForgetsTheStandingButKeepsHearing) {
  SMySingleRank mine;
  mine.type = 6;
  mine.myRank = 2;
  mine.myValue = 5;
  mine.handle();
  SCurSingleRank cur;
  cur.show = true;
  cur.handle();
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().CurrentRank, 0);
  EXPECT_EQ(Mgr().CurrentValue, 0);
  EXPECT_FALSE(Mgr().isShow);
  Events();
  // The same reply is handled again after the logout: the event must still come, so clearing the
  // role's state may not remove the message handlers.
  mine.handle();
  EXPECT_EQ(Events(), (Lines{"mine 2"}));
}

}  // namespace

}  // namespace single_rank_manager_test
