// The ladder's model on the fake guide: the refused requests and their log lines (times before
// rank), the paging of the ranking (one page without a page size), the opponents by rank with
// equal ranks in their order of arrival, the challenges counted down on an accepted challenge
// only, the handlers set alone (a second handler on a ladder-owned list is dropped) and what a
// logout forgets.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/Consts.h"
#include "features/pvp/LadderManager.h"
#include "hub/IGuide.h"
#include "login/PanelTestEnv.h"
#include "net/LadderMsg.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace ladder_manager_test {

namespace {

using namespace ladder::msg;
using pvp::LadderEvents;
using pvp::LadderManager;

// Only function 16 counts as open, so a manager that asked about another number would be refused
// in the cases that expect a request to go out.
struct Guide : hub::IGuide {
  bool open = true;
  bool IsFunctionOpen(int function) override { return function == 16 && open; }
};

class LadderManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    guide.emplace();
    // Both constants are set before Init, which works out maxPage from them: 100 places at 10 a
    // page give pages 0 to 9.
    cfg::Consts::LADDER_PER_PAGE = 10;
    cfg::Consts::LADDER_MAX_DISPLAY = 100;
    LadderManager::Reset();
    Mgr().Init();
    OnlineMgr::Reset();
  }
  // The manager, the events and the constants are global, so what a test leaves in them would
  // reach the next one. The guide goes before the base fixture is taken down, the reverse of
  // SetUp.
  void TearDown() override {
    LadderManager::Reset();
    // The listeners added in the tests capture locals by reference and are not taken off there, so
    // they must not outlive the test.
    LadderEvents::Reset();
    cfg::Consts::LADDER_PER_PAGE = 0;
    cfg::Consts::LADDER_MAX_DISPLAY = 0;
    OnlineMgr::Reset();
    guide.reset();
    PanelTest::TearDown();
  }
  LadderManager& Mgr() { return LadderManager::Instance(); }
  // Takes the errors out of the log, so each call gives only what was logged since the one before.
  std::vector<std::string> Errors() { return testsupport::TakeErrors(*log); }
  // Fills just the rank and the name, which are enough to tell entries apart after sorting; the id
  // and the player flag keep their defaults.
  static LadderPlayerInfoTo Entry(int rank, const std::string& name) {
    LadderPlayerInfoTo e;
    e.rank = rank;
    e.roleInfo.roleName = name;
    return e;
  }

  // Optional, so that the provider can be made after the base SetUp and dropped before the base
  // TearDown.
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
};

TEST_F(LadderManagerTest, AChallengeChecksTheFunctionThenTheTimesThenTheRank) {
  struct Case {
    const char* what;
    bool open;
    int times, myRank, rank;
    std::string error;  // empty: sent
  };
  // The second row breaks two rules at once, no times and the own rank, and expects only "no
  // times": the times are checked first and the first refusal ends the call.
  const std::vector<Case> cases = {
      {"closed", false, 3, 9, 4, "[LadderManager.beginLadderBattle]  function Ladder not open"},
      {"no times, own rank", true, 0, 9, 9, "[LadderManager.beginLadderBattle]  no times"},
      {"own rank", true, 3, 9, 9, "[LadderManager.beginLadderBattle]  my rank == other rank"},
      {"another rank", true, 3, 9, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*guide)->open = c.open;
    // The model is one instance for the whole loop, so each row writes all of the state it depends
    // on.
    Mgr().Times = c.times;
    Mgr().Rank = c.myRank;
    // The return value says whether the request was sent, so it must agree with the row having no
    // error.
    EXPECT_EQ(Mgr().beginLadderBattle(c.rank), c.error.empty());
    auto sent = testsupport::TakeSent<CBeginLadderBattle>();
    if (c.error.empty()) {
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->ladderRank, c.rank);
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_EQ(sent, nullptr);
      EXPECT_EQ(Errors(), (std::vector<std::string>{c.error}));
    }
  }
}

TEST_F(LadderManagerTest, TheSearchGoesOutEvenWithTheFunctionClosedAndTheRestDoNot) {
  (*guide)->open = false;
  EXPECT_EQ(Mgr().searchOpponents(), 0);
  EXPECT_NE(testsupport::TakeSent<CSearchOpponents>(), nullptr);
  EXPECT_FALSE(Mgr().getMyInfo());
  EXPECT_FALSE(Mgr().getRewardList());
  // Holds because TakeSent has already taken the search out; what is checked here is that the two
  // refused calls added nothing.
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"[LadderManager.getMyInfo]  function Ladder not open",
                                      "[LadderManager.getRewardList]  function Ladder not open"}));
}

TEST_F(LadderManagerTest, TheRankingPagesRunFromZeroToTheLastPage) {
  struct Case {
    int perPage, display, maxPage;
  };
  // The last page is the one holding the last displayed place, counted from zero: 95 places end on
  // 94 / 10 = 9, while 101 places need 100 / 10 = 10. A page size of 0 gives the single page 0.
  for (const Case& c : std::vector<Case>{{10, 100, 9}, {10, 95, 9}, {10, 101, 10}, {0, 100, 0}}) {
    cfg::Consts::LADDER_PER_PAGE = c.perPage;
    cfg::Consts::LADDER_MAX_DISPLAY = c.display;
    // Init is run again for each row because maxPage does not follow the constants by itself.
    Mgr().Init();
    EXPECT_EQ(Mgr().maxPage, c.maxPage) << c.perPage << "/" << c.display;
    if (c.perPage <= 0) {
      EXPECT_TRUE(Logged("LADDER_PER_PAGE is not positive"));
    }
    // Drops what Init logged for a page size of 0, or it would stand before the two page errors
    // compared below.
    Errors();
    EXPECT_FALSE(Mgr().getLadderRank(-1));
    EXPECT_FALSE(Mgr().getLadderRank(c.maxPage + 1));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"[LadderManager.getLadderRank]  page not right page=-1",
                                        "[LadderManager.getLadderRank]  page not right page=" +
                                            std::to_string(c.maxPage + 1)}));
    // The upper bound is inclusive: maxPage itself is accepted and goes out unchanged, while
    // maxPage + 1 was refused above.
    EXPECT_TRUE(Mgr().getLadderRank(c.maxPage));
    auto sent = testsupport::TakeSent<CLadderRank>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->page, c.maxPage);
  }
}

TEST_F(LadderManagerTest, OpponentsAreHeldByRankWithEqualRanksInArrivalOrder) {
  std::vector<int> heard;
  LadderEvents::OnOpponentsChange.Add([&](int result) {
    heard.push_back(result);
    // The state has changed before the event.
    EXPECT_EQ(Mgr().opponents.size(), result == LadderResult::InTeam ? 0u : 4u);
  });
  SSearchOpponents found;
  // "b" and "d" share rank 5 and arrive in that order, so "5b" before "5d" shows that sorting by
  // rank does not swap equals.
  found.opponents = {Entry(12, "a"), Entry(5, "b"), Entry(30, "c"), Entry(5, "d")};
  found.handle();
  std::vector<std::string> order;
  for (const auto& o : Mgr().opponents)
    order.push_back(std::to_string(o.rank) + o.roleInfo.roleName);
  EXPECT_EQ(order, (std::vector<std::string>{"5b", "5d", "12a", "30c"}));

  // The model still holds four opponents here, so an empty list afterwards means that the refusal
  // cleared them.
  SSearchOpponents inTeam;
  inTeam.result = LadderResult::InTeam;
  inTeam.handle();
  EXPECT_TRUE(Mgr().opponents.empty());
  EXPECT_TRUE(Logged("[LadderManager.onSSearchOpponents]  in team"));
  // One event for each reply, carrying its result: 0 for the found list and 6 for InTeam.
  EXPECT_EQ(heard, (std::vector<int>{0, 6}));
}

TEST_F(LadderManagerTest, OnlyAnAcceptedChallengeCountsOneOff) {
  struct Case {
    int result, times;
  };
  for (const Case& c : std::vector<Case>{{LadderResult::Success, 2},
                                         {LadderResult::NoTimes, 3},
                                         {LadderResult::OpponentInBattle, 3},
                                         {LadderResult::InTeam, 3}}) {
    // Put back for each row, as the accepted challenge leaves 2 behind.
    Mgr().Times = 3;
    SBeginLadderBattle reply;
    reply.result = c.result;
    reply.handle();
    EXPECT_EQ(Mgr().Times, c.times) << c.result;
  }
  // The message carries the new count, not a difference: 3 from the last row becomes 5, not 8.
  SLadderTimesChange change;
  change.times = 5;
  change.handle();
  EXPECT_EQ(Mgr().Times, 5);
}

TEST_F(LadderManagerTest, TheOwnStateJoinsAndTheLadderListsAreItsAlone) {
  int earlier = 0, stray = 0;
  SLadderMy::handler.Add([&](SLadderMy&) { ++earlier; });
  SLadderTimesChange::handler.Add([&](SLadderTimesChange&) { ++stray; });
  Mgr().Init();  // after the ranking's handler: both run; the times list is the ladder's alone
  SLadderTimesChange{}.handle();
  EXPECT_EQ(stray, 0);
  int mine = 0;
  LadderEvents::OnLadderMyInfoChange.Add([&] { ++mine; });
  SLadderMy my;
  my.rank = 7;
  my.times = 4;
  my.records.resize(2);
  my.handle();
  EXPECT_EQ(earlier, 1);
  // Init has run twice by now, in SetUp and above, yet one message raises one event, so running it
  // again does not add the ladder's handler a second time.
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(Mgr().Rank, 7);
  EXPECT_EQ(Mgr().Times, 4);
  EXPECT_EQ(Mgr().records.size(), 2u);
  EXPECT_TRUE(Logged("rank:7  times:4"));

  SLadderRewardList rewards;
  rewards.dropList.resize(15);
  rewards.handle();
  EXPECT_TRUE(Mgr().hasRewardList);
  EXPECT_EQ(Mgr().rewardList.size(), 15u);

  // Forgets the role's data but not the registrations, so the next role's first message still
  // reaches the model.
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().Rank, 0);
  EXPECT_EQ(Mgr().Times, 0);
  EXPECT_TRUE(Mgr().records.empty());
  EXPECT_FALSE(Mgr().hasRewardList);
  my.handle();  // the handlers stay
  EXPECT_EQ(Mgr().Rank, 7);
  // The handler list is static and holds a lambda that refers to the local "earlier", so it is
  // emptied before that local ends.
  SLadderMy::handler.Clear();
}

}  // namespace

}  // namespace ladder_manager_test
