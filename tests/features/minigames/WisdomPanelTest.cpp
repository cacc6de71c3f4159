// The book study panel on the fake speech engine with scripted gestures and server answers: the
// number choice's steps against the items held, the book list paging by ten with its page tip, a
// book in an unknown state kept out of the lines and the list alike, the operations by state, the
// purchase checked against the items held, the study confirmation with its experience, the
// shortening sent once until its answer and each answer's way on, a category without books, and
// a book change in the operations menu. Texts are "t<id>" with their arguments after a space.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MinigameTables.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/wisdom/WisdomMgr.h"
#include "features/minigames/wisdom/WisdomMsg.h"
#include "features/minigames/wisdom/WisdomPanel.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace wisdom_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = minigames::WisdomPanel;
using M = P::Menu;
using namespace wisdom::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kItem = 50;

struct FakeWorld : hub::IRole, hub::IGuide, hub::IBag, hub::INavigation {
  std::map<int, std::int64_t> held;
  hub::NavData nav;
  int navigatedNpc = 0;
  void EnableRoleController(bool) override {}
  bool IsGuiding() override { return false; }
  std::int64_t GetItemNum(int id) override { return held[id]; }
  hub::NavData NavigateActivityNpc(int npcCfgId) override {
    navigatedNpc = npcCfgId;
    return nav;
  }
};

std::string S(const std::string& s) {
  return "[speech] " + s;
}
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

class WisdomPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    minigames::RegisterWisdomViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "WisdomPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::WISDOM_ONEEXP_SECONDS = 60;
    cfg::Consts::WISDOM_ONEITEM_REDUCETIME = 30;
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_CHECKBOOK,
                   P::TTS_CHECKWISDOM,
                   P::TTS_SEEKRECYCLE,
                   P::TTS_PLAYEXPLAIN,
                   P::TTS_JING,
                   P::TTS_SHI,
                   P::TTS_ZI,
                   P::TTS_JI,
                   P::TTS_NO_OPEN,
                   P::TTS_STUDY_LEFTTIME,
                   P::TTS_KILLTIME,
                   P::TTS_CHECK_BOOKLEVEL,
                   P::TTS_CHECK_BOOKEFFECT,
                   P::TTS_START_STUDY,
                   P::TTS_BUY_BOOK,
                   P::TTS_KILLTIME_SUCCESS,
                   P::TTS_OTHER_IS_STUDING,
                   P::TTS_BUYBOOK_SUCCESS,
                   P::TTS_IS_STUDING,
                   P::TTS_NO_BUY,
                   P::TTS_BOOK_ISMAXLEVEL,
                   P::TTS_KILLTIME_ITEMLOW,
                   P::TTS_KILLTIME_IETMMANY,
                   P::TTS_BOOK_NOSTUDING,
                   P::TTS_NO_ITEM,
                   P::TTS_SHIFOU_USE})
      texts.push_back({id, "t" + std::to_string(id)});
    texts.push_back({P::TTS_BOOKINFO_STATE, "{0} {1} {2}"});
    texts.push_back({P::TTS_BOOKINFO_NOSTATE, "{0} {1}"});
    texts.push_back({P::TTS_BUY_BOOK_NEED_ITEM, " need {0} {1}"});
    texts.push_back({P::TTS_BUYBOOK_ITEM_LOW, "low {0} {1}"});
    texts.push_back({P::TTS_ITEMINFO, "item {0} {1} {2}"});
    texts.push_back({P::TTS_PRE_STUDY, "study {0} {1} {2}"});
    texts.push_back({P::TTS_START_STUDY_BOOK, "started {0}"});
    texts.push_back({P::TTS_USE_NUM, "use {0} {1}"});
    texts.push_back({ProjectUtils::TTS_PAGE, "page {0}"});
    texts.push_back({Utils::TTS_MINUTE, "{0}m"});
    texts.push_back({Utils::TTS_SECOND, "{0}s"});
    texts.push_back({ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"});
    texts.push_back({ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"});
    SetStrings(texts);
    world = std::make_shared<FakeWorld>();
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    navigation.emplace(testsupport::kUse, world);
    // Books 1 .. 12 cost 3 of the item; each has a level 1 of 150 seconds.
    std::vector<cfg::BookCfg> books;
    std::vector<cfg::BookLevelCfg> levels;
    for (int i = 1; i <= 12; ++i) {
      cfg::BookCfg b;
      b.id = i;
      b.name = "b" + std::to_string(i);
      b.desc = "d";
      b.itemid = kItem;
      b.itemnum = 3;
      books.push_back(b);
      cfg::BookLevelCfg l;
      l.id = 100 + i;
      l.bookid = i;
      l.booklevel = 1;
      l.title = "title" + std::to_string(i);
      l.effectdesc = "effect";
      l.needtime = 150;
      levels.push_back(l);
    }
    cfg::BookCfg::Load(tools::TableWriter::Write(books));
    cfg::BookLevelCfg::Load(tools::TableWriter::Write(levels));
    cfg::ItemCfg item;
    item.id = kItem;
    item.name = "ink";
    item.desc = "black";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{item}));
    WisdomMgr::Reset();
    minigames::WisdomMgrInit();
    OnlineMgr::Reset();
  }

  void TearDown() override {
    if (Shown()) Panel()->Hide();
    WisdomEvent::Reset();
    WisdomMgr::Reset();
    navigation.reset();
    bag.reset();
    guide.reset();
    role.reset();
    cfg::BookCfg::Reset();
    cfg::BookLevelCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::WISDOM_ONEEXP_SECONDS = 0;
    cfg::Consts::WISDOM_ONEITEM_REDUCETIME = 0;
    PanelTest::TearDown();
  }

  // The player's books: (book id, state) in category 1 unless `category` is given.
  static void Books(const std::vector<std::pair<int, int>>& books, int category = 1) {
    SAllBooks all;
    for (const auto& [id, state] : books) all.bookInfoList.push_back({category, id, 1, state});
    all.handle();
  }
  static void Change(int id, int state) {
    SChangeBookInfo change;
    change.bookid = id;
    change.bookinfo = {1, id, 1, state};
    change.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // A swipe of the number choice: a second finger (index 1) takes the big step.
  void Step(D d, bool big) {
    engine::Gestures::Instance().Raise(
        engine::Gesture{engine::GestureKind::SwipeEnd, big ? 1 : 0, 1, 0, 0, 0.05f, d});
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The books of category 1, at bar `bar`.
  void AtBooks(int bar = 0) {
    Show();
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), M::InBook);
    Steps(bar);
    Said();
  }
  // The operations of the book at `bar`, at operation `op`.
  void AtOperation(int bar, int op) {
    AtBooks(bar);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), M::CaoZuoBook);
    Steps(op);
    Said();
  }
  // The number choice of the book at bar 0 (being studied), the number at 1; its first tip.
  Lines AtNumber() {
    AtOperation(0, 1);
    DoubleTap();
    EXPECT_EQ(Panel()->State(), M::SeLectNum);
    Said();
    DoubleTap();
    EXPECT_EQ(Panel()->State(), M::RealKillTime);
    return Said();
  }
  static void KillTimeAnswer(int result) {
    SKillTime answer;
    answer.result = result;
    answer.handle();
  }

  std::shared_ptr<FakeWorld> world;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeWorld>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeWorld>> guide;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeWorld>> bag;
  std::optional<testsupport::FakeProvider<hub::INavigation, FakeWorld>> navigation;
};

}  // namespace

TEST(WisdomPanelNumber, StepsByOneOrFiftyWithinTheItemsHeldAndTheBigBound) {
  struct Case {
    int number;
    bool right, big;
    std::int64_t held;
    int expected;
  };
  const Case cases[] = {
      {1, false, true, 100, 1},     {51, false, true, 100, 1},   {52, false, true, 100, 2},
      {1, false, false, 100, 1},    {7, false, false, 100, 6},   {1, true, true, 30, 30},
      {480, true, true, 1000, 500}, {1, true, true, 1000, 51},   {500, true, false, 600, 501},
      {600, true, false, 600, 600}, {550, true, true, 600, 550}, {1, true, false, 1, 1},
      {1, true, true, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(P::StepNumber(c.number, c.right, c.big, c.held), c.expected)
        << c.number << (c.right ? " right" : " left") << (c.big ? " big" : "") << " held "
        << c.held;
}

TEST_F(WisdomPanelTest, ElevenBooksMakeTwoPagesAndTheFirstTipOfAPageNamesIt) {
  std::vector<std::pair<int, int>> books;
  for (int i = 1; i <= 11; ++i) books.push_back({i, 2});
  Books(books);
  Show();
  EXPECT_EQ(Said(), (Lines{S("t9202")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9207")}));
  DoubleTap();
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Said(), (Lines{S("b1 d")}));
  Swipe(D::Right, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("page " + Utils::GetNumberTTSText("2") + ",b11 d")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The page's book is acted on: its operations, then back to it without the page tip.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9218")}));
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("b11 d")}));
  // Closing on the second page and entering another category starts at its first page.
  Panel()->Hide();
  Pump();
  Books({{12, 1}}, 2);
  Show();
  DoubleTap();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("b12 t9234 d")}));
}

TEST_F(WisdomPanelTest, TheOperationsFollowTheBooksStateAndAnUnknownStateIsNowhere) {
  Books({{1, 1}, {2, 9}, {3, 2}, {4, 3}});
  AtBooks();
  EXPECT_EQ(Panel()->BookLines(), (Lines{"b1 t9234 d", "b3 d", "b4 t9233 d"}));
  const std::vector<std::vector<int>> operations = {
      {P::BuyBook, P::CheckEffect},
      {P::PreStudy, P::CheckBookLevel, P::CheckEffect},
      {P::LeftTime, P::KillTime, P::CheckBookLevel, P::CheckEffect}};
  for (int bar = 0; bar < 3; ++bar) {
    SCOPED_TRACE(bar);
    DoubleTap();
    EXPECT_EQ(Panel()->Operations(), operations[static_cast<std::size_t>(bar)]);
    Swipe(D::Up);
    Swipe(D::Right);
  }
  Said();
  // The buy entry's tip names the price.
  Swipe(D::Left);
  Swipe(D::Left);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("b3 d"), S("b1 t9234 d"), S("t9219 need " + N(3) + " ink")}));
  // A bought book offers its study first once the change arrives.
  Change(1, 2);
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::CaoZuoBook);
  EXPECT_EQ(Panel()->Operations().front(), P::PreStudy);
  EXPECT_EQ(Said(), (Lines{S("t9218")}));
}

TEST_F(WisdomPanelTest, APurchaseIsCheckedAgainstTheItemsHeldAndReturnsToTheBooks) {
  Books({{1, 1}});
  world->held[kItem] = 2;
  AtOperation(0, 0);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("low " + N(3) + " ink")}));
  world->held[kItem] = 3;
  DoubleTap();
  auto buy = testsupport::TakeSent<CBuyBook>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->bookid, 1);
  Change(1, 2);
  SBuyBook bought;
  bought.result = SBuyBook::Success;
  bought.handle();
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), M::InBook);
  EXPECT_EQ(Said(), (Lines{S("t9218"), S("t9231"), S("b1 d")}));
}

TEST_F(WisdomPanelTest, AStudyIsConfirmedWithItsTimeAndWholeExperience) {
  Books({{1, 2}});
  AtOperation(0, 0);
  DoubleTap();
  auto pre = testsupport::TakeSent<CPreStudy>();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->bookid, 1);
  SPreStudy may;
  may.result = SPreStudy::Success;
  may.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::RealStartStudy);
  // 150 seconds at 60 a point: 2 points.
  EXPECT_EQ(Said(), (Lines{S("study b1 " + Utils::SecondToTime(150, true, false) + " " + N(2))}));
  DoubleTap();
  auto start = testsupport::TakeSent<CStartStudy>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->bookid, 1);
  SStartStudy{}.handle();
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), M::InBook);
  EXPECT_EQ(Said(), (Lines{S("started b1"), S("b1 d")}));
}

TEST_F(WisdomPanelTest, AShorteningIsSentOnceUntilItsAnswer) {
  Books({{1, 3}});
  world->held[kItem] = 80;
  // The choice's first tip asks first; after a swipe it does not.
  EXPECT_EQ(AtNumber(), (Lines{S("t8623use " + N(1) + " " + N(30))}));
  Step(D::Right, true);
  Step(D::Right, true);
  EXPECT_EQ(Panel()->Number(), 80);
  EXPECT_EQ(Said(),
            (Lines{S("use " + N(51) + " " + N(51 * 30)), S("use " + N(80) + " " + N(2400))}));
  DoubleTap();
  auto sent = testsupport::TakeSent<CKillTime>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->itemId, kItem);
  EXPECT_EQ(sent->num, 80);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent()) << "the send guard holds until the answer";
  // More than needed: a second confirmation sends the same shortening.
  KillTimeAnswer(SKillTime::NumIsMany);
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::TwiceRealKillTime);
  DoubleTap();
  auto twice = testsupport::TakeSent<CTwiceKillTime>();
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->num, 80);
  STwiceKillTime{}.handle();
  Pump(1);
  FinishSpeech();
  EXPECT_EQ(Panel()->State(), M::InBook);
}

TEST_F(WisdomPanelTest, EachShorteningAnswerLeadsOnAndOpensTheGuard) {
  struct Case {
    int result;
    M after;
    std::string first;
  };
  const Case cases[] = {{SKillTime::NoItem, M::SeLectNum, "t9237"},
                        {SKillTime::NoUpLevel, M::InBook, "t9222"},
                        {SKillTime::NoStuding, M::CaoZuoBook, "t9243"},
                        {SKillTime::Success, M::InBook, "t9222"}};
  Books({{1, 3}});
  world->held[kItem] = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    AtNumber();
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CKillTime>(), nullptr);
    KillTimeAnswer(c.result);
    Pump(1);
    FinishSpeech();
    EXPECT_EQ(Panel()->State(), c.after);
    const Lines heard = Said();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), S(c.first));
    // The guard is open: the next number choice sends again.
    Panel()->Hide();
    Pump();
  }
}

// Closed before the answer came (the wait gave up, or the player left): the answer went to no
// panel, and the next show confirms a shortening again.
TEST_F(WisdomPanelTest, AShorteningLeftUnansweredByAHiddenPanelIsSentAgainAfterTheNextShow) {
  Books({{1, 3}});
  world->held[kItem] = 5;
  AtNumber();
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CKillTime>(), nullptr);
  Panel()->Hide();
  Pump();
  KillTimeAnswer(SKillTime::NoUpLevel);
  Pump(1);
  AtNumber();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CKillTime>(), nullptr);
}

// A book changes while no book is shown: nothing is said, and the lines follow the change.
TEST_F(WisdomPanelTest, ABookChangeAwayFromTheBooksIsSilent) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // d: double tap, r: right, u: up
  };
  const Case cases[] = {
      {"the top menu, no category entered yet", {}},
      {"the top menu after an empty category", {"d", "r", "d", "u"}},
      {"the category menu after an empty category", {"d", "r", "d"}},
      {"the number choice", {"d", "d", "d", "r", "d", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Books({{1, 3}});
    world->held[kItem] = 5;
    Show();
    for (const std::string& k : c.keys) {
      if (k == "d") DoubleTap();
      if (k == "r") Swipe(D::Right);
      if (k == "u") Swipe(D::Up);
    }
    Said();
    const M before = Panel()->State();
    Change(1, 2);
    Pump(1);
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(Panel()->State(), before);
    Panel()->Hide();
    Pump();
  }
  // The change is in the lines once the books are shown again.
  Show();
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->BookLines(), (Lines{"b1 d"}));
}

// The way to the recycling NPC: the panel waits under the navigation in silence; a cancel
// brings its top menu back, an arrival closes every panel.
TEST_F(WisdomPanelTest, TheRecyclingNpcsNavigationReturnsOnCancelAndClosesOnArrival) {
  cfg::RecycleConstantCfg row;
  row.id = 1;
  row.npcid = 77;
  cfg::RecycleConstantCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::RecycleConstantCfg>{row}));
  hub::NavData nav;
  nav.canNav = true;
  world->nav = nav;
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancel" : "arrival");
    Show();
    Swipe(D::Right);
    Swipe(D::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(world->navigatedNpc, 77);
    EXPECT_EQ(Panel()->State(), M::RecycleNavigation);
    EXPECT_TRUE(Shown());
    Said();  // the navigation panel's own lines
    if (cancel) {
      MapEvent::OnNavigationCancelStart.Raise();
      MapEvent::OnNavigationFinishedEnd.Raise();  // the stop of a cancel ends the walk too
      MapEvent::OnNavigationCancelEnd.Raise();
      Pump(1);
      EXPECT_TRUE(Shown());
      EXPECT_EQ(Panel()->State(), M::Menu);
      EXPECT_EQ(Said(), (Lines{S("t9202")}));
      Panel()->Hide();
      Pump();
    } else {
      MapEvent::OnNavigationFinishedEnd.Raise();
      Pump(2);
      EXPECT_FALSE(Shown());
    }
  }
  cfg::RecycleConstantCfg::Reset();
}

TEST_F(WisdomPanelTest, ACategoryWithoutBooksIsToldAndNoItemMeansNoShortening) {
  Books({{1, 3}});
  Show();
  DoubleTap();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), M::Category);
  EXPECT_EQ(Said(), (Lines{S("t9211")}));
  Swipe(D::Left);
  DoubleTap();
  DoubleTap();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), M::CaoZuoBook);
  EXPECT_EQ(Said(), (Lines{S("t9245")}));
  // A slow swipe is a resting hand; the way back goes up to the top and out.
  Swipe(D::Up, 1, 0.9f);
  EXPECT_EQ(Panel()->State(), M::CaoZuoBook);
  for (M m : {M::InBook, M::Category, M::Menu}) {
    Swipe(D::Up);
    EXPECT_EQ(Panel()->State(), m);
  }
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

}  // namespace wisdom_panel_test
