// Book study's and the wishing wells' managers: the book map from snapshots and single changes
// (first-insertion order, a repeated book logged and the later one kept, a change stored under
// the message's id), the category lists and names, the level row by file order, the answers
// passed on as events (NoUpLevel as itself), the manager joining the lists after others, a
// confirmed shortening sent once until its answer or the connection's give-up time, the hub's
// books, the wells' payment kind set at sending, and what a logout forgets.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/TableWriter.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/minigames/WisdomProvider.h"
#include "features/minigames/wisdom/WisdomMgr.h"
#include "features/minigames/wishingwell/WishingWellMgr.h"
#include "hub/IWisdom.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace wisdom_mgr_test {

namespace {

using namespace wisdom::msg;
using Ids = std::vector<int>;

class WisdomMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    WisdomMgr::Reset();
    Mgr().Init();
  }
  void TearDown() override {
    WisdomMgr::Reset();
    WisdomEvent::Reset();
    WishingWellMgr::Reset();
    WishingWellEvent::Reset();
    cfg::BookLevelCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  static WisdomMgr& Mgr() { return WisdomMgr::Instance(); }
  static void All(const std::vector<BookInfo>& list) {
    SAllBooks msg;
    msg.bookInfoList = list;
    msg.handle();
  }
  static void Change(int id, BookInfo info) {
    SChangeBookInfo msg;
    msg.bookid = id;
    msg.bookinfo = info;
    msg.handle();
  }
  static Ids Order() {
    Ids ids;
    for (const auto& [id, info] : Mgr().GetAllBookInfos()) ids.push_back(id);
    return ids;
  }
  static Ids Books(const std::vector<BookInfo>& list) {
    Ids ids;
    for (const BookInfo& b : list) ids.push_back(b.bookid);
    return ids;
  }
};

TEST_F(WisdomMgrTest, TheBookMapKeepsTheFirstInsertionOrder) {
  engine::LogRecorder log;
  int changes = 0;
  WisdomEvent::OnChangeBookInfo.Add([&] { ++changes; });
  All({{1, 11, 1, 2}, {2, 21, 0, 1}, {1, 11, 3, 3}, {1, 12, 0, 1}});
  EXPECT_EQ(Order(), (Ids{11, 21, 12}));
  EXPECT_EQ(Mgr().GetBookInfo(11)->booklevel, 3);
  EXPECT_EQ(testsupport::TakeErrors(log),
            (std::vector<std::string>{
                "[WisdomMgr.OnSAllBooks] book 11 listed twice: the later one kept"}));
  EXPECT_EQ(changes, 0);

  Change(31, {1, 31, 0, 1});  // new: after all others, last of its category
  Change(21, {2, 21, 1, 2});  // known: in its place
  EXPECT_EQ(Order(), (Ids{11, 21, 12, 31}));
  EXPECT_EQ(Mgr().GetBookInfo(21)->bookstate, 2);
  EXPECT_EQ(Books(Mgr().GetCategoryBookInfos(1)), (Ids{11, 12, 31}));
  EXPECT_EQ(changes, 2);

  // The record goes under the message's id, whatever the record says.
  Change(12, {1, 99, 4, 2});
  EXPECT_EQ(Order(), (Ids{11, 21, 12, 31}));
  EXPECT_EQ(Mgr().GetBookInfo(12)->bookid, 99);
  EXPECT_EQ(Mgr().GetBookInfo(99), nullptr);

  All({});
  EXPECT_TRUE(Mgr().GetAllBookInfos().empty());
  EXPECT_EQ(changes, 3);
}

TEST_F(WisdomMgrTest, CategoriesAndLevelRowsAreLookedUp) {
  SetStrings({{WisdomMgr::TTS_JING, "经"}, {WisdomMgr::TTS_JI, "集"}});
  All({{1, 11, 1, 2}, {4, 41, 1, 2}});
  struct Case {
    int category;
    Ids books;
    std::string name;
  };
  for (const Case& c :
       std::vector<Case>{{0, {}, ""}, {1, {11}, "经"}, {4, {41}, "集"}, {5, {}, ""}}) {
    EXPECT_EQ(Books(Mgr().GetCategoryBookInfos(c.category)), c.books) << c.category;
    EXPECT_EQ(WisdomMgr::GetCatetoryName(c.category, true), c.name) << c.category;
    EXPECT_EQ(WisdomMgr::GetCatetoryName(c.category, false), c.name) << c.category;
  }
  std::vector<cfg::BookLevelCfg> rows(3);
  rows[0].id = 7;
  rows[0].bookid = 11;
  rows[0].booklevel = 2;
  rows[1].id = 3;
  rows[1].bookid = 11;
  rows[1].booklevel = 2;
  rows[2].id = 5;
  rows[2].bookid = 11;
  rows[2].booklevel = 3;
  cfg::BookLevelCfg::Load(tools::TableWriter::Write(rows));
  EXPECT_EQ(WisdomMgr::GetBookInsId(11, 2), 7);  // the earlier in the file
  EXPECT_EQ(WisdomMgr::GetBookInsId(11, 3), 5);
  EXPECT_EQ(WisdomMgr::GetBookInsId(11, 4), 0);
}

TEST_F(WisdomMgrTest, AnswersArePassedOnAndTheMapIsTheHubsBooks) {
  std::vector<std::string> heard;
  WisdomEvent::OnBuyBook.Add(
      [&](const SBuyBook& m) { heard.push_back("buy " + std::to_string(m.result)); });
  WisdomEvent::OnPreStudy.Add(
      [&](const SPreStudy& m) { heard.push_back("pre " + std::to_string(m.needwisdomlevel)); });
  WisdomEvent::OnCheckWisdom.Add(
      [&](const SCheckWisdom& m) { heard.push_back("level " + std::to_string(m.level)); });
  WisdomEvent::OnStartStudy.Add([&] { heard.push_back("start"); });
  WisdomEvent::OnLeftStudyTime.Add([&](int s) { heard.push_back("left " + std::to_string(s)); });
  WisdomEvent::OnKillTime.Add([&](int r) { heard.push_back("kill " + std::to_string(r)); });
  SBuyBook buy;
  buy.result = SBuyBook::Success;
  buy.handle();
  SPreStudy pre;
  pre.needwisdomlevel = 3;
  pre.handle();
  SCheckWisdom check;
  check.level = 2;
  check.handle();
  SStartStudy{}.handle();
  SLeftStudyTime left;
  left.lefttime = 125;
  left.handle();
  for (int r : {SKillTime::NoUpLevel, SKillTime::Success}) {
    SKillTime kill;
    kill.result = r;
    kill.handle();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"buy 2", "pre 3", "level 2", "start", "left 125",
                                             "kill 2", "kill 4"}));

  testsupport::FakeProvider<hub::IWisdom, minigames::WisdomProvider> provider;
  All({{1, 11, 2, 3}, {2, 21, 0, 1}});
  EXPECT_EQ(hub::Wisdom().Books(), (std::vector<std::pair<int, int>>{{11, 2}, {21, 0}}));
}

TEST_F(WisdomMgrTest, TheManagerJoinsAfterTheHandlersAlreadyThere) {
  std::vector<std::string> order;
  const auto earlier =
      STwiceKillTime::handler.Add([&](STwiceKillTime&) { order.push_back("earlier"); });
  WisdomEvent::OnTwiceKillTime.Add([&] { order.push_back("manager"); });
  Mgr().Init();
  STwiceKillTime{}.handle();
  EXPECT_EQ(order, (std::vector<std::string>{"earlier", "manager"}));
  STwiceKillTime::handler.Remove(earlier);
}

TEST_F(WisdomMgrTest, AConfirmedShorteningIsSentOnceUntilItsAnswer) {
  Clock().SetReal(100);
  EXPECT_TRUE(Mgr().TwiceKillTime(11, 501, 500));
  auto sent = testsupport::TakeSent<CTwiceKillTime>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->num, 500);
  // A second confirmation while the first awaits its answer spends nothing.
  EXPECT_FALSE(Mgr().TwiceKillTime(11, 501, 500));
  EXPECT_TRUE(testsupport::NothingSent());
  STwiceKillTime{}.handle();
  EXPECT_TRUE(Mgr().TwiceKillTime(11, 501, 500));
  EXPECT_NE(testsupport::TakeSent<CTwiceKillTime>(), nullptr);
  // Once the connection has given up waiting, it may be sent again.
  Clock().SetReal(100 + OnlineMgr::WaittingDelayTime + OnlineMgr::CloseWaittingDelayTime + 1);
  EXPECT_TRUE(Mgr().TwiceKillTime(11, 501, 500));
  EXPECT_NE(testsupport::TakeSent<CTwiceKillTime>(), nullptr);
  // A logout ends the wait too.
  EXPECT_FALSE(Mgr().TwiceKillTime(11, 501, 500));
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().TwiceKillTime(11, 501, 500));
}

TEST_F(WisdomMgrTest, RequestsCarryTheirFields) {
  Mgr().KillTime(11, 501, 50);
  auto kill = testsupport::TakeSent<CKillTime>();
  ASSERT_NE(kill, nullptr);
  EXPECT_EQ(testsupport::Body(*kill), testsupport::Wire().i32(11).i32(501).i32(50).b);
  Mgr().BuyBook(12);
  auto buy = testsupport::TakeSent<CBuyBook>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->bookid, 12);
}

TEST_F(WisdomMgrTest, ALogoutForgetsTheBooks) {
  All({{1, 11, 2, 3}});
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().GetAllBookInfos().empty());
}

// --- The wishing wells ---------------------------------------------------------------------

TEST_F(WisdomMgrTest, TheWellsPaymentKindIsTheLastWishSent) {
  using namespace wishingwell::msg;
  WishingWellMgr& wells = WishingWellMgr::Instance();
  WishingWellMgr::Reset();
  wells.Init();
  std::vector<int> kinds;
  WishingWellEvent::OnWishingWellChouQu.Add(
      [&](const SWishingWellChouQu&) { kinds.push_back(wells.propType()); });
  SWishingWellChouQu draw;
  draw.result = SWishingWellChouQu::Success;
  draw.handle();  // before any wish: silver
  wells.WishingWellChouQu(PropType::Gold, 10);
  auto sent = testsupport::TakeSent<CWishingWellChouQu>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->count, 10);
  wells.WishingWellChouQu(PropType::Item, 1);
  draw.handle();  // the answer to the first finds the second's kind
  EXPECT_EQ(kinds, (std::vector<int>{PropType::Silver, PropType::Item}));
  wells.ClearRoleState();
  EXPECT_EQ(wells.propType(), PropType::Silver);

  std::vector<int> ponds;
  WishingWellEvent::OnGoldPond.Add([&](int n) { ponds.push_back(n); });
  WishingWellEvent::OnSilverPond.Add([&](int n) { ponds.push_back(-n); });
  SGoldPond gold;
  gold.goldnum = 900;
  gold.handle();
  SSilverPond silver;
  silver.silvernum = 40;
  silver.handle();
  EXPECT_EQ(ponds, (std::vector<int>{900, -40}));
}

}  // namespace

}  // namespace wisdom_mgr_test
