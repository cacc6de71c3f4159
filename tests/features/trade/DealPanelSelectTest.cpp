// The trading house panel's selection, back gesture and paging: the page slices of 10 and the
// page counts, the quick-swipe gate, the swipe down that closes everything, the swipe up at
// every level and stage (including asking the server again for a list that is gone), the
// selection that keeps the category path in step, and the page turns of slices, of the bars'
// own pages and of the server's pages.

#include "DealPanelTestEnv.h"

namespace dealpaneltest {
namespace deal_panel_select_test {

namespace {

using Ids = std::vector<std::int64_t>;

// The parameter is taken by value so that each sale can be moved into its shared pointer. The
// order of the input is kept, which matters because the tests address sales by their position on
// the page.
std::vector<P::DealPtr> Ptrs(std::vector<MsgDeal> sales) {
  std::vector<P::DealPtr> out;
  for (auto& s : sales) out.push_back(std::make_shared<MsgDeal>(std::move(s)));
  return out;
}

// Reduces a page to its deal ids, so that a comparison covers length, order and content at once
// and a failure prints numbers. Each pointer is dereferenced, so the list must hold no null entry.
Ids IdsOf(const std::vector<P::DealPtr>& list) {
  Ids out;
  for (const auto& d : list) out.push_back(d->dealId);
  return out;
}

// Both ends are included: Range(21, 25) gives the five ids 21 to 25, and a last below the first
// gives an empty list.
Ids Range(std::int64_t first, std::int64_t last) {
  Ids out;
  for (std::int64_t i = first; i <= last; ++i) out.push_back(i);
  return out;
}

}  // namespace

// The tests write the panel's index, level and stage fields directly instead of walking there by
// gestures. That lets a case start at any depth, but the fields must then agree with each other as
// they would after a real walk.
class DealPanelSelectTest : public DealPanelTest {
 protected:
  Probe& At(First first) {
    // Only the branch index is set after showing; no level is entered here. A test goes on with
    // enterSecondMenu or writes menuStage itself before it makes a gesture that depends on the
    // level.
    Show();
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(first);
    return p;
  }
  // The fixed-price branch standing at `level` and `stage` with that category path (level 2's
  // kinds and categories built first).
  Probe& FixedPrice(Level level, Stage stage, std::vector<int> path) {
    // The order matters. Entering level 2 sets the level and the category path itself, so the
    // wanted level, stage and path are written after it. The three sales put on the page give the
    // positions 0 to 2 something to point at.
    Probe& p = At(First::NotAuction);
    p.enterSecondMenu(true);
    p.menuStage = level;
    p.currentStage = stage;
    p.mNotAuctionCategoryList = std::move(path);
    p.mCurrentPageDealList = Ptrs(Sales(3));
    return p;
  }
};

// --- Slices and counts ------------------------------------------------------------------------

TEST_F(DealPanelSelectTest, SlicesCutTenAPageAndAPagePastTheEndIsEmpty) {
  struct Case {
    int items;
    int page;
    Ids expected;
  };
  // Page p starts at position 10 * p and ends at the list's end at the latest. With 25 items page
  // 2 holds 21 to 25 and page 3 would start at 30, so it is empty. Ten items fill page 0 exactly,
  // which leaves page 1 empty, and a negative page must give an empty slice too.
  for (const Case& c : {Case{25, 0, Range(1, 10)}, Case{25, 1, Range(11, 20)},
                        Case{25, 2, Range(21, 25)}, Case{25, 3, {}}, Case{0, 0, {}},
                        Case{10, 1, {}}, Case{10, 0, Range(1, 10)}, Case{25, -1, {}}}) {
    SCOPED_TRACE(std::to_string(c.items) + " items, page " + std::to_string(c.page));
    const auto sales = Ptrs(Sales(c.items));
    EXPECT_EQ(IdsOf(Probe::getSomePageDeal(c.page, sales)), c.expected);
    // Sales, records and goods have a slicing function each. All three are given the same numbers,
    // so one expected list checks that they cut at the same places.
    std::vector<P::RecordPtr> records;
    std::vector<P::DealGood> goods;
    for (int i = 1; i <= c.items; ++i) {
      records.push_back(std::make_shared<MsgDealRecord>(TradeRecord(i)));
      // The number becomes the int alternative of the good, which is what std::get<int> reads back
      // below; it would throw for a good that held a soul or a piece of jewelry.
      goods.emplace_back(i);
    }
    Ids recordIds, goodIds;
    for (const auto& r : Probe::getSomePageRecord(c.page, records)) recordIds.push_back(r->cfgId);
    for (const auto& g : Probe::getCanDealSomePage(c.page, goods))
      goodIds.push_back(std::get<int>(g));
    EXPECT_EQ(recordIds, c.expected);
    EXPECT_EQ(goodIds, c.expected);
  }
  // The count rounds up: 10 items still fit one page, the eleventh opens a second, and an empty
  // list has no page at all, not one empty page.
  for (const auto& [items, pages] :
       {std::pair{0, 0}, std::pair{1, 1}, std::pair{10, 1}, std::pair{11, 2}, std::pair{25, 3}})
    EXPECT_EQ(P::PageCount(static_cast<std::size_t>(items)), pages) << items;
}

TEST_F(DealPanelSelectTest, ThePageCountIsThatOfTheListTheLevelSlices) {
  // The lists are filled with different lengths, so the page count points to the list it was taken
  // from: 25 welfare sales give 3 pages, 11 auctions 2, 3 own sales 1, 21 records 3 and 12 joined
  // auctions 2.
  WelfareList(Sales(25, 100));
  AuctionPage(Sales(11, 200));
  MySales(Sales(3, 300, 4));
  std::vector<MsgDealRecord> records(21, TradeRecord(5));
  Records(records);
  MyAuctions(Sales(12, 400, 0));
  struct Case {
    const char* name;
    First first;
    int second;
    Level level;
    int pages;
  };
  // The two rows that expect 0 are places where the panel slices no list of its own. For the
  // fixed-price branch this means that 0 must not be read as "no further page", because its pages
  // are asked for from the server.
  const std::vector<Case> cases = {
      {"welfare", First::SkyWelfare, 0, Level::SecondMenu, 3},
      {"auctions", First::Auction, 0, Level::ThirdMenu, 2},
      {"own sales", First::MyDeal, static_cast<int>(MyDeal::MySellList), Level::ThirdMenu, 1},
      {"records", First::MyDeal, static_cast<int>(MyDeal::Record), Level::ThirdMenu, 3},
      {"fixed price", First::NotAuction, 0, Level::ThirdMenu, 0},
      {"goods to sell", First::MyDeal, static_cast<int>(MyDeal::Sell), Level::FourthMenu, 2},
      {"joined item auctions", First::MyDeal, static_cast<int>(MyDeal::MyAuction),
       Level::FourthMenu, 2},
      {"the fifth level", First::MyDeal, static_cast<int>(MyDeal::MyAuction), Level::FifthMenu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = At(c.first);
    p.mSecondMenuIndex = c.second;
    p.menuStage = c.level;
    // The 15 goods are set in every case, not only for the goods to sell. If the fixed-price row
    // or the fifth level wrongly counted them, it would give 2 instead of 0.
    p.mCanDealList = std::vector<P::DealGood>(15, P::DealGood{1001});
    // The third index points into this list, so position 1 means the item auctions, and their 12
    // entries make the 2 pages expected at level 4.
    p.mMyAuctionMenuList = {DealManager::SkyWelfareAuction, DealManager::ItemAuction};
    p.mThirdMenuIndex = 1;
    EXPECT_EQ(p.getCurrentMaxPage(), c.pages);
  }
}

TEST_F(DealPanelSelectTest, ThePageKnowsTheDealIdsOnIt) {
  Show();
  Probe& p = Open();
  // The three sales carry the ids 7, 8 and 9, so 10 is the first id past the page and 0 stands for
  // an id no sale here has.
  p.mCurrentPageDealList = Ptrs(Sales(3, 7));
  for (const auto& [id, on] :
       {std::pair{7L, true}, std::pair{9L, true}, std::pair{10L, false}, std::pair{0L, false}})
    EXPECT_EQ(p.currentPageContainDealId(id), on) << id;
}

// --- The swipe gate and the swipe down --------------------------------------------------------

TEST_F(DealPanelSelectTest, ASlowSwipeOrOneDuringARequestDoesNothing) {
  for (D d : {D::Up, D::Down}) {
    SCOPED_TRACE(d == D::Up ? "up" : "down");
    Probe& p = At(First::MyDeal);
    // Level 2 is chosen because both directions would show there: a swipe up that got through
    // would lead to level 1, and a swipe down would close the panel.
    p.enterSecondMenu(true);
    Swipe(d, 0.6f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(p.Level(), Level::SecondMenu);
    // The second half checks the other condition by itself. The swipe now has its normal speed, so
    // only the cleared flag can hold it back.
    p.mCanDouble = false;
    Swipe(d);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(p.Level(), Level::SecondMenu);
  }
}

TEST_F(DealPanelSelectTest, ASwipeDownClosesEveryPanelWithTheClosingWords) {
  Probe& p = At(First::MyDeal);
  p.enterSecondMenu(true);
  // Said() hands over what was spoken so far and starts afresh. Without this call the words spoken
  // on entering level 2 would be mixed with the closing words checked below.
  Said();
  Swipe(D::Down);
  EXPECT_EQ(Said(), (Lines{S(Tx(ProjectUtils::TTS_CLOSE_PANEL))}));
  Heard();
  EXPECT_FALSE(Shown());
}

// --- The swipe up -----------------------------------------------------------------------------

TEST_F(DealPanelSelectTest, ASwipeUpAtLevelOneDropsAPendingConversionFirstThenHides) {
  Show();
  Probe& p = Open();
  p.mFirstMenuIndex = static_cast<int>(First::Conversion);
  p.mTwoConfirm = true;
  p.menuStage = Level::FirstMenu;
  // The grid is switched off by hand, as it is while a prompt is pending. GridShown() after the
  // first swipe then proves that dropping the conversion brings the menu back, and does not just
  // find it never hidden.
  if (p.m_menus != nullptr) p.m_menus->SetActive(false);
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(p.TwoConfirm());
  EXPECT_TRUE(p.GridShown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(DealPanelSelectTest, ASwipeUpFromLevelTwoSelectsTheFirstBranch) {
  Show();
  Steps(3);
  // The selection has to be away from 0 before the swipe, otherwise the expected index 0
  // afterwards could be a value that was never touched.
  ASSERT_EQ(Panel()->Index(Level::FirstMenu), 3);
  Open().enterSecondMenu(true);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->Index(Level::FirstMenu), 0);
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(DealPanelSelectTest, ASwipeUpStepsTheFixedPriceStageBackOneLevelAtATime) {
  // A row gives the level, stage and path before and after one swipe. `bars` names the widget
  // expected afterwards, true for the list and false for the grid, and is not looked at when the
  // level stays the same.
  struct Case {
    const char* name;
    Level level;
    Stage stage;
    std::vector<int> path;
    Level toLevel;
    Stage toStage;
    std::vector<int> toPath;
    bool bars;
  };
  // The depth of the path shifts the levels. Goods stand at level 3 for {20}, at 4 for {10, 12}
  // and at 5 for {10, 11, 111}, with the sales, the single sale and its lines following below.
  // Stepping back among those keeps the path, while a return to a category level selects that
  // level's first entry, so {10, 12} becomes {10, 11} and {10, 11, 112} becomes {10, 11, 111}.
  const std::vector<Case> cases = {
      {"level 3 clears the path",
       Level::ThirdMenu,
       Stage::Final,
       {30, 31},
       Level::SecondMenu,
       Stage::Menu,
       {10},
       false},
      {"level 4 sales to the goods",
       Level::FourthMenu,
       Stage::Server,
       {10, 12},
       Level::ThirdMenu,
       Stage::Final,
       {10, 12},
       false},
      {"level 4 goods to the categories",
       Level::FourthMenu,
       Stage::Final,
       {10, 12},
       Level::ThirdMenu,
       Stage::Menu,
       {10, 11},
       false},
      {"level 4 categories to the categories",
       Level::FourthMenu,
       Stage::Menu,
       {10, 11, 112},
       Level::ThirdMenu,
       Stage::Menu,
       {10, 11},
       false},
      {"level 5 sale to the sales",
       Level::FifthMenu,
       Stage::Select,
       {20},
       Level::FourthMenu,
       Stage::Server,
       {20},
       true},
      {"level 5 sales to the goods",
       Level::FifthMenu,
       Stage::Server,
       {10, 12},
       Level::FourthMenu,
       Stage::Final,
       {10, 12},
       false},
      {"level 5 goods to the categories",
       Level::FifthMenu,
       Stage::Final,
       {10, 11, 112},
       Level::FourthMenu,
       Stage::Menu,
       {10, 11, 111},
       true},
      {"level 5 property lines stay",
       Level::FifthMenu,
       Stage::Info,
       {20},
       Level::FifthMenu,
       Stage::Info,
       {20},
       false},
      {"level 6 lines to the sale",
       Level::SixthMenu,
       Stage::Info,
       {20},
       Level::FifthMenu,
       Stage::Select,
       {20},
       false},
      {"level 6 sale to the sales",
       Level::SixthMenu,
       Stage::Select,
       {10, 12},
       Level::FifthMenu,
       Stage::Server,
       {10, 12},
       true},
      {"level 6 sales to the goods",
       Level::SixthMenu,
       Stage::Server,
       {10, 11, 111},
       Level::FifthMenu,
       Stage::Final,
       {10, 11, 111},
       true},
      {"level 7 lines to the sale",
       Level::SeventhMenu,
       Stage::Info,
       {10, 12},
       Level::SixthMenu,
       Stage::Select,
       {10, 12},
       false},
      {"level 7 sale to the sales",
       Level::SeventhMenu,
       Stage::Select,
       {10, 11, 111},
       Level::SixthMenu,
       Stage::Server,
       {10, 11, 111},
       true},
      {"level 8 lines to the sale",
       Level::EighthMenu,
       Stage::Info,
       {10, 11, 111},
       Level::SeventhMenu,
       Stage::Select,
       {10, 11, 111},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager must hold some sales here. With an empty page, the step from a single sale back
    // to the sales would ask the server again, and the check that nothing was sent would fail.
    NotAuctionPage(Sales(2));
    Probe& p = FixedPrice(c.level, c.stage, c.path);
    p.mCurrentNotAuctionCategoryList = {11, 12};
    // Turns the path's first category into its position at level 2: 10 gives 0, 20 gives 1 and 30
    // gives 2.
    p.mSecondMenuIndex = static_cast<int>(c.path.front() / 10 - 1) % 4;
    p.mFourthMenuIndex = p.mFifthMenuIndex = p.mSixthMenuIndex = 0;
    Swipe(D::Up);
    EXPECT_EQ(p.Level(), c.toLevel);
    EXPECT_EQ(p.Stage(), c.toStage);
    EXPECT_EQ(p.CategoryPath(), c.toPath);
    if (c.toLevel != c.level) {
      EXPECT_EQ(p.ListShown(), c.bars);
      EXPECT_EQ(p.GridShown(), !c.bars);
    }
    EXPECT_TRUE(testsupport::NothingSent());
  }
}

TEST_F(DealPanelSelectTest, ASwipeUpFromASaleWhoseListIsGoneAsksTheServerForItsGoodAgain) {
  struct Case {
    Level level;
    int goodIndex;  // the index naming the good at that level
    int dealCfgId;
  };
  // The index names a good by its position in the category: position 1 in category 20 is row 202,
  // position 0 in category 12 is row 104, and position 1 in category 111 is row 102.
  for (const Case& c : {Case{Level::FifthMenu, 1, 202}, Case{Level::SixthMenu, 0, 104},
                        Case{Level::SeventhMenu, 1, 102}}) {
    SCOPED_TRACE(static_cast<int>(c.level));
    NotAuctionPage({});
    // A single sale stands three levels below the last category choice, so level 5 needs a path of
    // one category, level 6 of two and level 7 of three.
    const std::vector<int> path = c.level == Level::FifthMenu   ? std::vector<int>{20}
                                  : c.level == Level::SixthMenu ? std::vector<int>{10, 12}
                                                                : std::vector<int>{10, 11, 111};
    Probe& p = FixedPrice(c.level, Stage::Select, path);
    // Which index names the good depends on the level: the third at level 5, the fourth at level 6
    // and the fifth at level 7. Setting all three alike lets one table serve every level.
    p.mThirdMenuIndex = p.mFourthMenuIndex = p.mFifthMenuIndex = c.goodIndex;
    Swipe(D::Up);
    // Level and stage stay where they are while the answer is awaited; only the grid is hidden.
    // The request starts at page 0 and names just the one good the sale belonged to.
    EXPECT_EQ(p.Level(), c.level);
    EXPECT_EQ(p.Stage(), Stage::Select);
    EXPECT_FALSE(p.GridShown());
    EXPECT_EQ(p.ListDealCfgIds(), (std::vector<int>{c.dealCfgId}));
    auto sent = testsupport::TakeSent<CNotAuctionDealList>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->dealCfgId, (std::vector<std::int32_t>{c.dealCfgId}));
    EXPECT_EQ(sent->page, 0);
  }
}

TEST_F(DealPanelSelectTest, AskingAgainThatTheManagerRefusesIsSaidAndGivesTheMenuBack) {
  NotAuctionPage({});
  Probe& p = FixedPrice(Level::FifthMenu, Stage::Select, {20});
  // Position 1 in category 20 is row 202. The table loaded next holds row 201 alone, so the
  // request for 202 is the one that gets refused.
  p.mThirdMenuIndex = 1;
  // The manager refuses a single good whose row it no longer has.
  cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{Good(201, 0, 1001, 20)}));
  Said();
  Swipe(D::Up);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S(Tx(P::TTS_REQUEST_NOT_SENT))}));
  // The menu stays hidden while the message is spoken and returns, with the gestures, once it has
  // been heard. The level is unchanged, so the player can swipe again from the same place.
  EXPECT_FALSE(p.GridShown());
  Heard();
  EXPECT_TRUE(p.GridShown());
  EXPECT_TRUE(p.CanDouble());
  EXPECT_EQ(p.Level(), Level::FifthMenu);
}

TEST_F(DealPanelSelectTest, ASwipeUpFromAnAuctionWhoseListIsGoneAsksForTheFirstPageAgain) {
  Probe& p = At(First::Auction);
  p.enterSecondMenu(true);
  p.OnSelect(1);
  AuctionPage({});
  // The level is written after the empty page has arrived, because a reply can move the level
  // itself, as the one at the end of this test does.
  p.menuStage = Level::FourthMenu;
  Swipe(D::Up);
  EXPECT_EQ(p.Level(), Level::FourthMenu);
  EXPECT_FALSE(p.CanDouble());
  EXPECT_FALSE(p.GridShown());
  auto sent = testsupport::TakeSent<CAuctionDealList>();
  ASSERT_NE(sent, nullptr);
  // Position 1 at level 2 stands for the items, and the request carries drop type 0 for it, with
  // the page counted from 0.
  EXPECT_EQ(sent->dropType, 0);
  EXPECT_EQ(sent->page, 0);

  // The reply with sales lists them again, one level up.
  AuctionPage(Sales(2));
  EXPECT_EQ(p.Level(), Level::ThirdMenu);
  EXPECT_EQ(p.PageDeals().size(), 2u);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(DealPanelSelectTest, ASwipeUpDropsAPendingPriceBeforeLeavingTheLevel) {
  // Both levels of selling at which a price can be pending are covered. The swipe uses itself up
  // on the pending price, so the level must be the same afterwards and only the flag and the
  // hidden grid change.
  for (Level level : {Level::FifthMenu, Level::SixthMenu}) {
    Probe& p = At(First::MyDeal);
    p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
    p.menuStage = level;
    p.mTwoConfirm = true;
    if (p.m_menus != nullptr) p.m_menus->SetActive(false);
    Swipe(D::Up);
    EXPECT_EQ(p.Level(), level);
    EXPECT_FALSE(p.TwoConfirm());
    EXPECT_TRUE(p.GridShown());
  }
}

TEST_F(DealPanelSelectTest, ASwipeUpClearsThePropertyLines) {
  kongfusoul::msg::KongfuSoulRP rp;
  MsgDeal soul = Sale(1);
  // One property line is enough for level 5 to show something. The indexes stay at 0, so the walk
  // below goes through this sale and its first entry, the details.
  soul.kongfuSoul.fixedSoul = {rp};
  AuctionPage({soul});
  Probe& p = At(First::Auction);
  p.enterSecondMenu(true);
  p.enterThirdMenu(true);
  p.enterFourthMenu(true);
  p.enterFifthMenu(true);
  ASSERT_TRUE(p.PropertyInfo());
  Swipe(D::Up);
  EXPECT_EQ(p.Level(), Level::FourthMenu);
  EXPECT_FALSE(p.PropertyInfo());
}

// --- Selection --------------------------------------------------------------------------------

TEST_F(DealPanelSelectTest, TheSelectionKeepsTheCategoryPathInStep) {
  Probe& p = At(First::NotAuction);
  p.enterSecondMenu(true);
  Steps(1);
  EXPECT_EQ(p.Index(Level::SecondMenu), 1);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{20}));
  // Going back from position 1 to 0 replaces the path's last category, so {20} becomes {10}; the
  // path does not grow with each move. Only entering the next category level adds an entry to it.
  Swipe(D::Left);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10}));
  p.enterThirdMenu(true);
  Steps(1);
  EXPECT_EQ(p.Index(Level::ThirdMenu), 1);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10, 12}));
  // Outside the category stages the path stays.
  p.currentStage = Stage::Final;
  p.OnSelect(0);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10, 12}));
  // An index off the level's list moves the selection only.
  p.currentStage = Stage::Menu;
  p.OnSelect(9);
  EXPECT_EQ(p.Index(Level::ThirdMenu), 9);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10, 12}));
}

// --- Page turns -------------------------------------------------------------------------------

TEST_F(DealPanelSelectTest, SlicePagesTurnBothWaysAndSayWhenThereIsNoOther) {
  WelfareList(Sales(25, 101));
  Probe& p = At(First::SkyWelfare);
  p.enterSecondMenu(true);
  Said();
  struct Step {
    D direction;
    int page;
    Ids first;         // the first and last ids of the page shown
    std::string said;  // the start of what is said
    bool left;
  };
  // Left asks for the next page and right for the previous one. The ids 101 to 125 make pages of
  // 10, 10 and 5, and the spoken number is the page index plus one. A turn beyond the last page
  // says t61 and one before the first says t60, and both leave the page alone.
  const std::vector<Step> steps = {
      {D::Left, 1, {111, 120}, S("t79 二,"), false}, {D::Left, 2, {121, 125}, S("t79 三,"), false},
      {D::Left, 2, {121, 125}, S("t61"), false},     {D::Right, 1, {111, 120}, S("t79 二,"), true},
      {D::Right, 0, {101, 110}, S("t79 一,"), true}, {D::Right, 0, {101, 110}, S("t60"), true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.page));
    // The selection is put at 4 before every turn to tell the outcomes apart: a turn that succeeds
    // resets it to 0, while a refused one must leave it at 4.
    p.mSecondMenuIndex = 4;
    TwoFingers(s.direction);
    EXPECT_EQ(p.CurrentPage(), s.page);
    EXPECT_EQ(p.PageDeals().front()->dealId, s.first.front());
    EXPECT_EQ(p.PageDeals().back()->dealId, s.first.back());
    EXPECT_EQ(p.Index(Level::SecondMenu), s.said == S("t61") || s.said == S("t60") ? 4 : 0);
    const Lines said = Said();
    ASSERT_EQ(said.size(), 1u);
    // Only the beginning is compared, since the announcement of a page goes on with the entry of
    // the sale now selected.
    EXPECT_EQ(said[0].substr(0, s.said.size()), s.said);
    EXPECT_EQ(p.LeftPage(), s.left);
  }
}

TEST_F(DealPanelSelectTest, TheGoodsToSellAndTheRecordsTurnTheirSlicesToo) {
  Probe& sell = At(First::MyDeal);
  sell.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  sell.enterThirdMenu(true);
  sell.mThirdMenuIndex = 1;
  // The goods are replaced before level 4 is entered, because entering it cuts the first page from
  // this list. Twelve goods leave two for the second page.
  sell.mCanDealList = std::vector<P::DealGood>(12, P::DealGood{1001});
  sell.enterFourthMenu(true);
  // Position 3 does not exist on the second page with its two goods, so the turn has to bring the
  // selection back to 0.
  sell.mFourthMenuIndex = 3;
  TwoFingers(D::Left);
  EXPECT_EQ(sell.CurrentPage(), 1);
  EXPECT_EQ(sell.PageGoods().size(), 2u);
  EXPECT_EQ(sell.Index(Level::FourthMenu), 0);
  EXPECT_EQ(sell.MenuTexts().size(), 2u);

  std::vector<MsgDealRecord> records;
  // The records are numbered 600 to 614, so the second page starts at 610 and holds the last five.
  for (int i = 0; i < 15; ++i) records.push_back(TradeRecord(600 + i));
  Records(records);
  Probe& record = At(First::MyDeal);
  record.mSecondMenuIndex = static_cast<int>(MyDeal::Record);
  record.enterThirdMenu(true);
  TwoFingers(D::Left);
  EXPECT_EQ(record.CurrentPage(), 1);
  ASSERT_EQ(record.PageRecords().size(), 5u);
  EXPECT_EQ(record.PageRecords().front()->cfgId, 610);
}

TEST_F(DealPanelSelectTest, TheBarsOwnPagesTurnAndTheFirstCategoryOfThePageJoinsThePath) {
  std::string thirds;
  std::vector<cfg::DealCategoryCfg> categories{Category(10, 1, "11")};
  // Builds the third-level categories 1101 to 1112 together with the comma-separated text that
  // names them. Category 11 is added after the loop because it needs the finished text, and the
  // table is loaded before the panel is shown because the panel builds its tree from it.
  for (int i = 1; i <= 12; ++i) {
    categories.push_back(Category(1100 + i, 3, "-1"));
    thirds += (i > 1 ? "," : "") + std::to_string(1100 + i);
  }
  categories.push_back(Category(11, 2, thirds));
  cfg::DealCategoryCfg::Load(tools::TableWriter::Write(categories));
  Probe& p = At(First::NotAuction);
  p.enterSecondMenu(true);
  p.enterThirdMenu(true);
  p.enterFourthMenu(true);
  ASSERT_EQ(p.PageNum(), 2);
  Said();
  struct Step {
    D direction;
    int page;
    int pathThird;
    Lines said;
  };
  // The first category of the page shown becomes the path's third entry: page 1 starts at position
  // 10, which is category 1111. A refused turn keeps both the page and the path.
  const std::vector<Step> steps = {
      {D::Left, 1, 1111, {S("t79 二,c1111")}},
      {D::Left, 1, 1111, {S("t61")}},
      {D::Right, 0, 1101, {S("t79 一,c1101")}},
      {D::Right, 0, 1101, {S("t60")}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.page));
    TwoFingers(s.direction);
    EXPECT_EQ(p.CurrentPage(), s.page);
    EXPECT_EQ(p.Index(Level::FourthMenu), 0);
    EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10, 11, s.pathThird}));
    EXPECT_EQ(Said(), s.said);
  }
  // A bar chosen on the second page is the category counted from the page's start.
  TwoFingers(D::Left);
  // The position within the whole list is 1 * 10 + 1 = 11, counted from 0, which is category 1112.
  // Without the page's start the choice would land on 1102.
  p.OnSelect(1);
  EXPECT_EQ(p.CategoryPath(), (std::vector<int>{10, 11, 1112}));
}

TEST_F(DealPanelSelectTest, TheGoodsOfACategoryTurnTheBarsOwnPages) {
  std::vector<cfg::DealCfg> goods;
  // The first ten goods trade item 1001 and the last two item 1002, so the item name spoken after
  // a turn tells which page its first entry came from.
  for (int i = 0; i < 12; ++i) goods.push_back(Good(900 + i, 0, i < 10 ? 1001 : 1002, 111));
  cfg::DealCfg::Load(tools::TableWriter::Write(goods));
  // The manager is set up again after the table has been replaced, so that the category's goods
  // are the twelve rows written here.
  Mgr().Reset();
  trade::DealManagerInit();
  Probe& p = FixedPrice(Level::FourthMenu, Stage::Final, {10, 11, 111});
  p.enterFifthMenu(true);
  // All twelve texts are handed to the bars, which split them into two pages themselves. This
  // differs from the slices, where the menu holds the entries of one page only.
  ASSERT_EQ(p.MenuTexts().size(), 12u);
  ASSERT_EQ(p.PageNum(), 2);
  p.mFifthMenuIndex = 1;
  Said();
  TwoFingers(D::Left);
  EXPECT_EQ(p.CurrentPage(), 1);
  EXPECT_EQ(p.Index(Level::FifthMenu), 0);
  EXPECT_EQ(Said(), (Lines{S("t79 二,item1002")}));
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("t61")}));
  TwoFingers(D::Right);
  EXPECT_EQ(p.CurrentPage(), 0);
  EXPECT_EQ(Said(), (Lines{S("t79 一,item1001")}));
}

TEST_F(DealPanelSelectTest, TheServersPagesAreAskedForWithoutALimit) {
  struct Case {
    const char* name;
    Level level;
    std::vector<int> path;
    int index;  // the third index for a jewelry kind, else the index naming the good
    std::vector<std::int32_t> ids;
  };
  const std::vector<Case> cases = {
      {"a jewelry kind at level 4", Level::FourthMenu, {70, 71}, 1, {702}},
      {"one good at level 5", Level::FifthMenu, {10, 11, 111}, 1, {102}},
      {"one good at level 6", Level::SixthMenu, {10, 11, 111}, 0, {101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotAuctionPage(Sales(2));
    Probe& p = FixedPrice(c.level, Stage::Server, c.path);
    p.mThirdMenuIndex = c.level == Level::FourthMenu ? c.index : 0;
    p.mFourthMenuIndex = p.mFifthMenuIndex = c.index;
    // Entering lists the sales on the bars and starts at page 0, but it also writes the level and
    // may touch the indexes. That is why the case's level and indexes are set once more after it.
    p.enterFourthMenu(true);
    p.menuStage = c.level;
    p.mThirdMenuIndex = c.level == Level::FourthMenu ? c.index : 0;
    p.mFourthMenuIndex = p.mFifthMenuIndex = c.index;
    OnlineMgr::Reset();
    // Every turn sends a request and advances the page at once, without a reply in between. The
    // manager holds only two sales, yet a third page is still asked for: the panel knows no last
    // page here, so there is no upper limit to stop at.
    for (int page : {1, 2, 3}) {
      TwoFingers(D::Left);
      auto sent = testsupport::TakeSent<CNotAuctionDealList>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->dealCfgId, c.ids);
      EXPECT_EQ(sent->page, page);
      EXPECT_EQ(p.CurrentPage(), page);
      EXPECT_FALSE(p.LeftPage());
    }
    TwoFingers(D::Right);
    auto back = testsupport::TakeSent<CNotAuctionDealList>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->page, 2);
    EXPECT_TRUE(p.LeftPage());
    // Turning back does have a limit. At page 0 the panel says t60 and sends nothing, so a
    // negative page never reaches the server.
    p.mCurrentPage = 0;
    Said();
    TwoFingers(D::Right);
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_EQ(Said(), (Lines{S("t60")}));
  }
}

TEST_F(DealPanelSelectTest, AServerPageTheManagerRefusesKeepsThePageAndIsSaid) {
  Probe& p = FixedPrice(Level::FifthMenu, Stage::Server, {10, 11, 111});
  p.enterFifthMenu(true);
  p.mFourthMenuIndex = 1;
  // The manager refuses a single good whose row it no longer has.
  cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{Good(101, 4, 501, 111)}));
  Said();
  TwoFingers(D::Left);
  // The page number may only move once the manager has accepted the request. Otherwise it would
  // run ahead of the sales still on screen, and the next turn would skip a page.
  EXPECT_EQ(p.CurrentPage(), 0);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S(Tx(P::TTS_REQUEST_NOT_SENT))}));
}

TEST_F(DealPanelSelectTest, PlacesWithoutPagesTurnNothing) {
  Probe& p = At(First::MyDeal);
  p.enterSecondMenu(true);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::MySellList);
  MySales(Sales(3, 1, 4));
  p.enterThirdMenu(true);
  // The panel first listed three own sales and is then put at the kinds of goods to sell, still
  // with those sales on its page. A turn must follow the current place and not the leftover list,
  // so it neither speaks nor sends.
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  p.menuStage = Level::ThirdMenu;
  Said();
  TwoFingers(D::Left);
  TwoFingers(D::Right);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(p.CurrentPage(), 0);
  EXPECT_TRUE(testsupport::NothingSent());
}

}  // namespace deal_panel_select_test
}  // namespace dealpaneltest
