// The ranking manager on a fake guide, role and ladder answer and a band table: board x request
// -> the request sent or the refusal logged (closed functions, a negative page, the ladder's last
// page spoken, another school's own rank, the boards that ask nothing); the replies -> the page
// kept in order with its board raised, the own rank kept (the ladder's raised only); the title
// bands and a rank in none; what a logout forgets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/TableWriter.h"
#include "config/RankTables.h"
#include "features/rankings/RankManager.h"
#include "hub/IGuide.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "net/RankMsg.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace rank_manager_test {

namespace {

using namespace rank::msg;
using rankings::RankEvents;
using rankings::RankManager;
using Lines = std::vector<std::string>;
using testsupport::KeptIs;
using testsupport::Make;

// Every function counts as open unless a case puts its number in closed. The cases below use 10
// for the rankings as a whole, 16 for the ladder, 36 for the arena and 48 for homes.
struct Guide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
};
// The player's school decides whether his own rank on a school board may be asked.
struct Role : hub::IRole {
  int menPai = 1;
  int MenPai() override { return menPai; }
};
// The last page is itself still allowed: with 3, page 3 is requested and page 4 is refused.
struct Pvp : hub::IPvp {
  int lastPage = 3;
  int LadderLastPage() override { return lastPage; }
};

// Both ends of a band belong to it. The name is made from the id, so rows stay distinct.
cfg::RankNameCfg Band(int id, int type, int min, int max) {
  cfg::RankNameCfg b;
  b.id = id;
  b.rankType = type;
  b.rankname = "band" + std::to_string(id);
  b.rankmin = min;
  b.rankmax = max;
  return b;
}

// Only the role id is set, which is enough to check which player stands where in a page.
OtherRoleInfo Player(std::int64_t id) {
  OtherRoleInfo p;
  p.roleId = id;
  return p;
}

class RankManagerTest : public PanelTest {
 protected:
  // The manager is reset and initialised once the fakes, the string and the bands are ready. The
  // sent messages and the log are cleared last, so nothing left from the setup counts in a test
  // that compares them whole.
  void SetUp() override {
    PanelTest::SetUp();
    guide.emplace();
    role.emplace();
    pvp.emplace();
    SetStrings({{RankManager::END_PAGE, "已经是最后一页"}});
    // Bands 2 and 3 overlap on purpose: ranks 5 and 6 of type 0 lie in both, so the order of the
    // rows decides. Band 4 belongs to type 1 and must never answer for type 0.
    cfg::RankNameCfg::Load(tools::TableWriter::Write(std::vector<cfg::RankNameCfg>{
        Band(1, 0, 1, 3), Band(2, 0, 4, 10), Band(3, 0, 5, 6), Band(4, 1, 1, 100)}));
    RankManager::Reset();
    Mgr().Init();
    // Both listeners write to one list, so a test can check the order of page and own-rank events
    // together, and notices an event that is missing or raised twice.
    RankEvents::OnDataChange.Add(
        [this](int type) { events.push_back("page " + std::to_string(type)); });
    RankEvents::OnMyRankChange.Add(
        [this](int rank) { events.push_back("mine " + std::to_string(rank)); });
    OnlineMgr::Reset();
    log->Clear();
  }
  // The listeners hold a pointer to this fixture. RankEvents must be reset before the fixture is
  // destroyed, or a later test would call into a dead object.
  void TearDown() override {
    RankManager::Reset();
    RankEvents::Reset();
    cfg::RankNameCfg::Reset();
    OnlineMgr::Reset();
    pvp.reset();
    role.reset();
    guide.reset();
    PanelTest::TearDown();
  }
  RankManager& Mgr() { return RankManager::Instance(); }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Hands over the events so far and leaves the list empty for the next check.
  Lines Events() { return std::exchange(events, {}); }

  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IPvp, Pvp>> pvp;
  Lines events;
};

template <class M>
std::shared_ptr<Net::Message> Paged(int page) {
  // Works for any request that has a page field. The result is held as the base message, so one
  // table of cases can mix request types.
  return Make<M>([page](M& m) { m.page = page; });
}

TEST_F(RankManagerTest, ABoardAndPageAskTheirRequestOrAreRefused) {
  const std::string rankClosed = "[RankManager.getRank]  function Rank not open";
  struct Case {
    const char* what;
    std::set<int> closed;
    int type, page;
    std::shared_ptr<Net::Message> sent;  // null: nothing
    Lines errors;
  };
  // Each row gives the closed functions, the board, the page, the request expected and the log
  // lines expected. The row with both a closed function and page -1 logs only the closed function,
  // so that check comes before the page check. Board 8 needs two functions: closing 10 or closing
  // 48 refuses it, each with its own text. Boards 25, 26 and 9 send nothing and log nothing.
  const std::vector<Case> cases = {
      {"combat", {}, 0, 2, Paged<CCombatRank>(2), {}},
      {"level", {}, 1, 0, Paged<CLevelRank>(0), {}},
      {"gold", {}, 2, 1, Paged<CGoldRank>(1), {}},
      {"silver", {}, 3, 4, Paged<CSilverRank>(4), {}},
      {"factions", {}, 5, 1, Paged<CFactionRank>(1), {}},
      {"homes", {}, 8, 2, Paged<CHomeRank>(2), {}},
      {"the ladder's last page", {}, 4, 3, Paged<ladder::msg::CLadderRank>(3), {}},
      {"an arena tier",
       {},
       7,
       3,
       Make<bloody::msg::CBloodyRank>([](auto& m) { m.bigrank = 3; }),
       {}},
      {"the second school",
       {},
       21,
       0,
       Make<CMenpaiCombatRank>([](auto& m) {
         // The school's number is the board minus 19: board 21 asks for school 2. The page goes
         // through unchanged.
         m.menpai = 2;
         m.page = 0;
       }),
       {}},
      {"the fourth school",
       {},
       23,
       5,
       Make<CMenpaiCombatRank>([](auto& m) {
         // Board 23 minus 19 is school 4, the last before board 24, which belongs to the exam.
         m.menpai = 4;
         m.page = 5;
       }),
       {}},
      {"a negative page", {}, 0, -1, nullptr, {"[RankManager.getRank] page less than 0"}},
      {"rank closed, negative page", {10}, 0, -1, nullptr, {rankClosed}},
      {"rank closed", {10}, 8, 0, nullptr, {rankClosed}},
      {"ladder closed", {16}, 4, 0, nullptr, {"[RankManager.getRank]  function Ladder not open"}},
      {"arena closed",
       {36},
       7,
       0,
       nullptr,
       {"[RankManager.getRank] bloody function is not open yet"}},
      {"home closed", {48}, 8, 0, nullptr, {"[RankManager.getRank] Home function is not open yet"}},
      {"the team contest", {}, 6, 2, Paged<contest::msg::CContestRank>(2), {}},
      {"the exam", {}, 24, 1, Paged<answer::msg::CAnswerRank>(1), {}},
      {"exam hall", {}, 25, 0, nullptr, {}},
      {"exam palace", {}, 26, 0, nullptr, {}},
      {"an unknown board", {}, 9, 0, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*guide)->closed = c.closed;
    Mgr().getRank(c.type, c.page);
    // A null expectation means that nothing may have been sent. The kept message is then cleared,
    // or the next case would find this one's request.
    EXPECT_TRUE(KeptIs(c.sent));
    OnlineMgr::Reset();
    // The whole list is compared as exact text, so the double spaces and the varying spelling of
    // the method name in the log lines matter.
    EXPECT_EQ(Errors(), c.errors);
  }
  // All these refusals go to the log only. The one that is spoken has its own test.
  EXPECT_TRUE(Said().empty());
}

TEST_F(RankManagerTest, ALadderPagePastTheLastIsSpokenNotAsked) {
  // The fake's last page is 3, so 4 is the first page past the end. This refusal is spoken to the
  // player and leaves no error in the log.
  Mgr().getRank(4, 4);
  EXPECT_TRUE(testsupport::NothingSent());
  Pump(2);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("已经是最后一页"), std::string::npos) << said[0];
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RankManagerTest, TheOwnRankAsksItsRequestOrIsRefused) {
  struct Case {
    const char* what;
    std::set<int> closed;
    int menPai, type;
    std::shared_ptr<Net::Message> sent;
    Lines errors;
  };
  // Board 22 stands for school 3, so the request goes out for a role of school 3 and is refused
  // with a log line for a role of school 1. Factions (5) and board 25 have no own rank to ask and
  // stay silent.
  const std::vector<Case> cases = {
      {"combat", {}, 1, 0, std::make_shared<CMyCombatRank>(), {}},
      {"level", {}, 1, 1, std::make_shared<CMyLevelRank>(), {}},
      {"gold", {}, 1, 2, std::make_shared<CMyGoldRank>(), {}},
      {"silver", {}, 1, 3, std::make_shared<CMySilverRank>(), {}},
      {"ladder", {}, 1, 4, std::make_shared<ladder::msg::CLadderMy>(), {}},
      {"arena", {}, 1, 7, std::make_shared<bloody::msg::CMyBloodyRank>(), {}},
      {"homes", {}, 1, 8, std::make_shared<CMyHomeRank>(), {}},
      {"the team contest", {}, 1, 6, std::make_shared<contest::msg::CMyContestRank>(), {}},
      {"the exam", {}, 1, 24, std::make_shared<answer::msg::CMyAnswerRank>(), {}},
      {"the own school", {}, 3, 22, std::make_shared<CMyMenpaiCombatRank>(), {}},
      {"another school",
       {},
       1,
       22,
       nullptr,
       {"[RankManager.getMyRank]my menpai is not current rank menpai"}},
      {"factions", {}, 1, 5, nullptr, {}},
      {"an exam board without ranks", {}, 1, 25, nullptr, {}},
      {"rank closed", {10}, 1, 1, nullptr, {"[RankManager.GetMyRank]  function Rank not open"}},
      {"ladder closed", {16}, 1, 4, nullptr, {"[RankManager.getMyRank]  function Ladder not open"}},
      {"arena closed",
       {36},
       1,
       7,
       nullptr,
       {"[RankManager.getMyRank] bloody function is not open yet"}},
      {"home closed",
       {48},
       1,
       8,
       nullptr,
       {"[RankManager.getMyRank] home function is not open yet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*guide)->closed = c.closed;
    (*role)->menPai = c.menPai;
    Mgr().GetMyRank(c.type);
    EXPECT_TRUE(KeptIs(c.sent));
    // Clears the kept request so that a later case expecting nothing is not misled by this one.
    OnlineMgr::Reset();
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(RankManagerTest, APageReplacesTheLastOfAnyBoardAndNamesItsBoard) {
  SLevelRank level;
  level.rankFrom = 40;
  level.otherRoleInfos = {Player(8), Player(9)};
  level.handle();
  // The list holds variants, so one list serves all boards. std::get throws if an entry is of
  // another type, which makes each read below a check of the entry's type as well.
  ASSERT_EQ(Mgr().CurrentRankList.size(), 2u);
  EXPECT_EQ(std::get<OtherRoleInfo>(Mgr().CurrentRankList[0]).roleId, 8);
  EXPECT_EQ(std::get<OtherRoleInfo>(Mgr().CurrentRankList[1]).roleId, 9);
  // The page's size is logged as plain information, not as an error: "count" followed by 2.
  EXPECT_EQ(log->OfKind(engine::LogKind::Log).back().message, "count2");

  SFactionRank factions;
  factions.factionInfos.resize(1);
  factions.factionInfos[0].id = 5;
  factions.handle();
  // One entry, not three: a page replaces the list whatever board filled it before.
  ASSERT_EQ(Mgr().CurrentRankList.size(), 1u);
  EXPECT_EQ(std::get<faction::msg::FactionInfoTo>(Mgr().CurrentRankList[0]).id, 5);

  // The same reply is handled three times with different schools. School 2 raises board 21 (2 +
  // 19), while 0 and 5 lie outside the four school boards and raise board 0. School 5 is thus not
  // mistaken for board 24, the exam.
  SMenpaiCombatRank school;
  school.menpai = 2;
  school.otherRoleInfos = {Player(3)};
  school.handle();
  school.menpai = 0;
  school.handle();
  school.menpai = 5;
  school.handle();
  SHomeRank homes;
  homes.listHomeRoleInfos.resize(2);
  homes.handle();
  EXPECT_EQ(Mgr().CurrentRankList.size(), 2u);
  ladder::msg::SLadderRank ladderPage;
  ladderPage.handle();
  // An empty page also replaces the list, so the homes from before are gone.
  EXPECT_TRUE(Mgr().CurrentRankList.empty());
  bloody::msg::SBloodyRank arena;
  arena.listBloodyRankRoleInfo.resize(3);
  arena.handle();
  EXPECT_EQ(Mgr().CurrentRankList.size(), 3u);
  contest::msg::SContestRank contestPage;
  contestPage.listContestRankRoleInfo.resize(1);
  contestPage.listContestRankRoleInfo[0].roleId = 61;
  contestPage.handle();
  ASSERT_EQ(Mgr().CurrentRankList.size(), 1u);
  EXPECT_EQ(std::get<contest::msg::ContestRankRoleInfo>(Mgr().CurrentRankList[0]).roleId, 61);
  // The exam's result is not read: a page that says "no page" still lists what it carries.
  answer::msg::SAnswerRank exam;
  exam.result = answer::msg::SAnswerRank::NoPage;
  exam.answerRankList.resize(2);
  exam.answerRankList[1].roleId = 77;
  exam.handle();
  ASSERT_EQ(Mgr().CurrentRankList.size(), 2u);
  EXPECT_EQ(std::get<answer::msg::AnswerRankInfo>(Mgr().CurrentRankList[1]).roleId, 77);
  // Replies without entries, handled for their board numbers alone: 0, 2 and 3.
  SCombatRank{}.handle();
  SGoldRank{}.handle();
  SSilverRank{}.handle();
  EXPECT_TRUE(Mgr().CurrentRankList.empty());
  // Thirteen replies give thirteen events in the order handled. Of the three "page 0" entries two
  // come from the schools out of range and the last from the combat board.
  EXPECT_EQ(Events(), (Lines{"page 1", "page 5", "page 21", "page 0", "page 0", "page 8", "page 4",
                             "page 7", "page 6", "page 24", "page 0", "page 2", "page 3"}));
}

TEST_F(RankManagerTest, AnOwnRankIsKeptButTheLaddersIsOnlyRaised) {
  SMyCombatRank combat;
  combat.myRank = 12;
  combat.handle();
  // The own rank is written to the log as an error line, so it shows up among the errors although
  // nothing failed.
  EXPECT_EQ(Errors(), (Lines{"CurrentRank==12"}));
  SMyHomeRank homes;
  homes.myRank = 4;
  homes.handle();
  EXPECT_EQ(Mgr().CurrentRank, 4);
  ladder::msg::SLadderMy ladderMine;
  ladderMine.rank = 57;
  ladderMine.handle();
  // The ladder's 57 reaches listeners through the event, but the stored rank is still the 4 from
  // the home board. Code that reads CurrentRank after a ladder reply gets the rank of an earlier
  // board.
  EXPECT_EQ(Mgr().CurrentRank, 4);
  bloody::msg::SMyBloodyRank arena;
  arena.bigrank = 6;
  arena.rank = 2;
  arena.handle();
  // Of the two numbers in the arena's reply it is rank, 2, that is kept and raised, not the tier
  // 6.
  EXPECT_EQ(Mgr().CurrentRank, 2);
  contest::msg::SMyContestRank contestMine;
  contestMine.rank = 31;
  contestMine.handle();
  EXPECT_EQ(Mgr().CurrentRank, 31);
  answer::msg::SMyAnswerRank examMine;
  examMine.myRank = 5;
  examMine.handle();
  EXPECT_EQ(Mgr().CurrentRank, 5);
  SMyMenpaiCombatRank school;
  // Zero is handled like any other rank: it overwrites the 5 before it and is raised too.
  school.myRank = 0;
  school.handle();
  EXPECT_EQ(Mgr().CurrentRank, 0);
  EXPECT_EQ(Events(),
            (Lines{"mine 12", "mine 4", "mine 57", "mine 2", "mine 31", "mine 5", "mine 0"}));
}

TEST_F(RankManagerTest, TheHandlersOfTheRepliesAreTheManagersAndTheLaddersOwnRankIsShared) {
  int others = 0;
  SLevelRank::handler.Add([&](SLevelRank&) { ++others; });
  ladder::msg::SLadderMy::handler.Add([&](ladder::msg::SLadderMy&) { ++others; });
  Mgr().Init();  // takes the level page's list again, joins the ladder's own rank once more
  SLevelRank{}.handle();
  ladder::msg::SLadderMy{}.handle();
  // Init replaces the listeners of the level page, so the one added above is dropped, but it
  // leaves other listeners of the ladder's own rank in place. Only the ladder's reply is therefore
  // counted.
  EXPECT_EQ(others, 1);
  // Each reply is raised once, so a second Init does not register the manager twice for the
  // ladder's rank.
  EXPECT_EQ(Events(), (Lines{"page 1", "mine 0"}));
}

TEST_F(RankManagerTest, ARankFindsTheFirstBandThatHoldsIt) {
  struct Case {
    int rank, type, place, id;
  };
  // The place counts from 1 within the band, as rank - min + 1: rank 10 in band 2 (4 to 10) gives
  // 10 - 4 + 1 = 7. A rank in no band gives place 0 and id 0: 11 lies above the bands of type 0, 0
  // below them, and type 2 has no band at all.
  const std::vector<Case> cases = {
      {1, 0, 1, 1},  {3, 0, 3, 1},  {4, 0, 1, 2}, {5, 0, 2, 2},  // 5 is also in band 3: the first
                                                                 // wins
      {10, 0, 7, 2}, {11, 0, 0, 0}, {0, 0, 0, 0}, {50, 1, 50, 4}, {5, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " of " + std::to_string(c.type));
    EXPECT_EQ(RankManager::GetNewRank(c.rank, c.type), c.place);
    EXPECT_EQ(RankManager::GetRankNameCfgId(c.rank, c.type), c.id);
    // The two lookups together log a single id line, and they log it even when no band was found,
    // as "id==0".
    EXPECT_EQ(Errors(), (Lines{"id==" + std::to_string(c.id)}));
  }
}

TEST_F(RankManagerTest, ALogoutForgetsThePageAndTheOwnRank) {
  SLevelRank level;
  level.otherRoleInfos = {Player(1)};
  level.handle();
  SMyLevelRank mine;
  mine.myRank = 9;
  mine.handle();
  // Called directly here, in place of a real logout. Both the page and the own rank must go, so
  // that the next role does not see them.
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().CurrentRankList.empty());
  EXPECT_EQ(Mgr().CurrentRank, 0);
}

}  // namespace

}  // namespace rank_manager_test
