// The trading house panel's frame: what showing and hiding join and leave, the category tree,
// jewelry's visibility, the levels of every branch with their entries and widgets, the goods of
// a category, the lookup of the good to sell, a chosen entry gone from its page, and the idle
// repeat.

#include "DealPanelTestEnv.h"
#include "config/TaskEnums.h"

namespace dealpaneltest {
namespace deal_panel_test {

namespace {

// The sales are moved into shared pointers in their given order, so a position in the braces of a
// test is the position on the page.
std::vector<std::shared_ptr<MsgDeal>> Ptrs(std::vector<MsgDeal> sales) {
  std::vector<std::shared_ptr<MsgDeal>> out;
  for (auto& s : sales) out.push_back(std::make_shared<MsgDeal>(std::move(s)));
  return out;
}

}  // namespace

// Each test drives the panel by calling the enter methods and writing the indexes they read. An
// enter method takes its choice from the level above, so that index has to be right before the
// call.
class DealPanelFrameTest : public DealPanelTest {
 protected:
  // The panel shown at level 1 with the branch `first` chosen (nothing entered yet).
  Probe& At(First first) {
    // Tests with a table come through here once for every case and rely on Show() to bring the
    // panel back to level 1, whatever depth the case before had reached.
    Show();
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(first);
    return p;
  }
  // The fixed-price branch at level 2 with top-level category position `top` chosen, the
  // stage given.
  Probe& FixedPrice(int top, Stage stage) {
    // The category is selected while the panel is still in the category stage, because selecting
    // moves the path only there. Writing `stage` first would leave the path at the first category
    // whatever `top` was.
    Probe& p = At(First::NotAuction);
    p.enterSecondMenu(true);
    p.OnSelect(top);
    p.currentStage = stage;
    return p;
  }
};

// --- Show and hide ----------------------------------------------------------------------------

TEST_F(DealPanelFrameTest, FirstShowListsTheSevenBranchesOnTheGridWithTheRoleStill) {
  Show();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  // The texts appear as "t" and their id, so the comparison fixes which entries are listed as well
  // as their order; the branch index used all through these tests is a position in this list.
  EXPECT_EQ(Panel()->MenuTexts(),
            (Lines{"t6413", "t6414", "t6415", "t6416", "t6417", "t6418", "t6429"}));
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->ListShown());
  EXPECT_TRUE(Panel()->CanDouble());
  // The log gets one entry for each change of control: false when the panel takes it from the
  // role, and true when hiding gives it back.
  EXPECT_EQ(world->control, (std::vector<bool>{false}));
  EXPECT_EQ(Panel()->Index(Level::FirstMenu), 0);
}

TEST_F(DealPanelFrameTest, HidingLeavesWhatShowingJoinedAndShowingAgainStartsAtLevelOne) {
  // The events have different types, so each is wrapped in a function that reads its number of
  // listeners when called. The same table can then be read before showing, while shown and after
  // hiding.
  std::vector<std::pair<const char*, std::function<std::size_t()>>> lists = {
      {"OnGetAuctionDealList", [] { return DealEvents::OnGetAuctionDealList.Count(); }},
      {"OnGetNotAuctionDealList", [] { return DealEvents::OnGetNotAuctionDealList.Count(); }},
      {"OnInputDiamondNumberEnd", [] { return DealEvents::OnInputDiamondNumberEnd.Count(); }},
      {"OnCancelInputDiamondNumber", [] { return DealEvents::OnCancelInputDiamondNumber.Count(); }},
      {"OnGetMyAuctionDeal", [] { return DealEvents::OnGetMyAuctionDeal.Count(); }},
      {"OnGetMySellDeal", [] { return DealEvents::OnGetMySellDeal.Count(); }},
      {"OnGetMyDealRecord", [] { return DealEvents::OnGetMyDealRecord.Count(); }},
      {"OnAuction", [] { return DealEvents::OnAuction.Count(); }},
      {"OnCancelAuction", [] { return DealEvents::OnCancelAuction.Count(); }},
      {"OnOutawayer", [] { return DealEvents::OnOutawayer.Count(); }},
      {"OnInputDealPriceEnd", [] { return DealEvents::OnInputDealPriceEnd.Count(); }},
      {"OnCancelInputDealPrice", [] { return DealEvents::OnCancelInputDealPrice.Count(); }},
      {"OnPutaway", [] { return DealEvents::OnPutaway.Count(); }},
      {"OnBuyDealer", [] { return DealEvents::OnBuyDealer.Count(); }},
      {"OnGetSkyWelfareDealList", [] { return DealEvents::OnGetSkyWelfareDealList.Count(); }},
      {"OnGetMyAuctionSkyWelfareDeal",
       [] { return DealEvents::OnGetMyAuctionSkyWelfareDeal.Count(); }},
      {"OnConversionGold", [] { return DealEvents::OnConversionGold.Count(); }}};
  // A sale gone from a list on screen is heard too (the panel rebuilds or leaves that list).
  const std::vector<std::pair<const char*, std::function<std::size_t()>>> gone = {
      {"OnOutawayed", [] { return DealEvents::OnOutawayed.Count(); }},
      {"OnBuyDealed", [] { return DealEvents::OnBuyDealed.Count(); }},
      {"OnMyAuctionDisappear", [] { return DealEvents::OnMyAuctionDisappear.Count(); }},
      {"OnSkyWelfareDisappear", [] { return DealEvents::OnSkyWelfareDisappear.Count(); }},
      {"OnMySellDisappear", [] { return DealEvents::OnMySellDisappear.Count(); }},
      {"OnMySkyWelfareDisappear", [] { return DealEvents::OnMySkyWelfareDisappear.Count(); }}};
  lists.insert(lists.end(), gone.begin(), gone.end());
  // Other code may already listen to these events, so the counts are compared with this starting
  // point and not with fixed numbers.
  std::vector<std::size_t> before;
  for (const auto& [name, count] : lists) before.push_back(count());

  Show();
  // Exactly one more listener is expected for each event. Joining twice would give two more, and
  // the panel would then handle each reply twice.
  for (std::size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(lists[i].second(), before[i] + 1) << lists[i].first;

  // Deep in a branch, then hidden.
  Probe& p = Open();
  p.mFirstMenuIndex = static_cast<int>(First::MyDeal);
  // The panel is hidden from level 3 of a branch and not from its start, to show that leaving the
  // events and returning the control do not depend on the level.
  p.enterSecondMenu(true);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  p.enterThirdMenu(true);
  ASSERT_EQ(p.Level(), Level::ThirdMenu);
  Panel()->Hide();
  Pump();
  for (std::size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(lists[i].second(), before[i]) << lists[i].first;
  EXPECT_FALSE(Panel()->Joined());
  EXPECT_EQ(world->control, (std::vector<bool>{false, true}));

  // Showing again has to join each event once more and forget the old place: the level, the
  // selection and the seven entries are those of a first visit, though the panel was left deep in
  // the branch of the own deals.
  Views().ShowView(P::kName, -1);
  Pump();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Panel()->Index(Level::FirstMenu), 0);
  EXPECT_EQ(Panel()->MenuTexts().size(), 7u);
  for (std::size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(lists[i].second(), before[i] + 1) << lists[i].first;
}

// --- The category tree ------------------------------------------------------------------------

TEST_F(DealPanelFrameTest, TheTreeHoldsThreeLevelsFromTheCategoryTable) {
  Show();
  using Tree = std::map<int, std::map<int, std::vector<int>>>;
  // The outer key is a top-level category, the inner key one of the second level, and the vector
  // holds the third level. An empty inner map or vector marks a leaf, so category 20 leads
  // straight to its goods, 12 does so one level later, and 111 and 112 two levels later.
  const Tree expected{{10, {{11, {111, 112}}, {12, {}}}},
                      {20, {}},
                      {30, {{31, {}}}},
                      {70, {{71, {}}, {72, {}}, {73, {}}, {74, {}}, {75, {}}, {76, {}}}}};
  EXPECT_EQ(Panel()->CategoryTree(), expected);
}

TEST_F(DealPanelFrameTest, ASubCategoryThatIsNotANumberIsLeftOutOfTheTree) {
  // Two kinds of bad text are covered: a letter between numbers and an empty part between two
  // commas. The "-1" of the other rows means that there are no sub-categories and is not reported.
  cfg::DealCategoryCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCategoryCfg>{
      Category(10, 1, "11,x,12"), Category(11, 2, "111,,112"), Category(12, 2, "-1"),
      Category(111, 3, "-1"), Category(112, 3, "-1")}));
  Show();
  using Tree = std::map<int, std::map<int, std::vector<int>>>;
  EXPECT_EQ(Panel()->CategoryTree(), (Tree{{10, {{11, {111, 112}}, {12, {}}}}}));
  // The numbers around the bad part are kept, and each faulty category is reported once with its
  // whole text, so the row can be found in the table.
  EXPECT_EQ(Errors(),
            (Lines{"[DealPanel.onInit] category 10 names sub-categories that are not numbers: "
                   "\"11,x,12\"",
                   "[DealPanel.onInit] category 11 names sub-categories that are not numbers: "
                   "\"111,,112\""}));
}

// --- Jewelry visibility -----------------------------------------------------------------------

TEST_F(DealPanelFrameTest, JewelryIsListedOnlyWithItsSwitchAndItsFunction) {
  struct Case {
    const char* name;
    bool intensity;
    bool functionOpen;
    bool listed;
  };
  // Jewelry needs both conditions, so the last two cases switch off one at a time and either alone
  // must hide it.
  for (const Case& c :
       {Case{"switch and function", true, true, true}, Case{"no switch", false, true, false},
        Case{"function closed", true, false, false}}) {
    SCOPED_TRACE(c.name);
    cfg::Consts::JEWELRY_IS_OPEN_INTENSITY = c.intensity;
    // The set of closed functions outlives a case, so it is emptied before the current case
    // decides whether to close the jewelry function.
    world->closed.clear();
    if (!c.functionOpen) world->closed.insert(cfg::Function::Jewelry);

    // The same rule is checked in four places: the auction kinds, the fixed-price categories, the
    // kinds of own auctions and the kinds of goods to sell. Jewelry is the last entry in each, so
    // hiding it does not shift the positions of the others.
    Probe& auction = At(First::Auction);
    auction.enterSecondMenu(true);
    EXPECT_EQ(auction.MenuTexts(),
              c.listed ? (Lines{"t6432", "t6433", "t6511"}) : (Lines{"t6432", "t6433"}));

    Probe& fixed = At(First::NotAuction);
    fixed.enterSecondMenu(true);
    EXPECT_EQ(fixed.MenuTexts(),
              c.listed ? (Lines{"c10", "c20", "c30", "c70"}) : (Lines{"c10", "c20", "c30"}));
    // The hidden category stays in the level's list.
    EXPECT_EQ(fixed.LevelCategories(), (std::vector<int>{10, 20, 30, 70}));

    Probe& mine = At(First::MyDeal);
    mine.enterSecondMenu(true);
    mine.mSecondMenuIndex = static_cast<int>(MyDeal::MyAuction);
    mine.enterThirdMenu(true);
    EXPECT_EQ(mine.MenuTexts(), c.listed ? (Lines{"t6469", "t6432", "t6433", "t6511"})
                                         : (Lines{"t6469", "t6432", "t6433"}));
    Probe& sell = At(First::MyDeal);
    sell.enterSecondMenu(true);
    sell.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
    sell.enterThirdMenu(true);
    EXPECT_EQ(sell.MenuTexts(),
              c.listed ? (Lines{"t6426", "t6468", "t9301"}) : (Lines{"t6426", "t6468"}));
  }
}

TEST_F(DealPanelFrameTest, TheLaterJewelryKindsWaitForTheJewelryToBeFinished) {
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished" : "not finished");
    world->jewelryFinished = finished;
    // The first four kinds do not depend on the flag; c75 and c76 join them only when it is set.
    const Lines kinds = finished ? Lines{"c71", "c72", "c73", "c74", "c75", "c76"}
                                 : Lines{"c71", "c72", "c73", "c74"};
    // Position 3 at level 2 is category 70. It is chosen in the category stage, and entering level
    // 3 then moves the stage on by itself, unlike for the other categories.
    Probe& p = FixedPrice(3, Stage::Menu);
    p.enterThirdMenu(true);
    EXPECT_EQ(p.MenuTexts(), kinds);
    // The kinds are listed in the Final stage: their sales come straight from the server.
    EXPECT_EQ(p.Stage(), Stage::Final);
    EXPECT_EQ(p.CategoryPath(), (std::vector<int>{70, 71}));
    // Back from the kinds' sales the same kinds are listed again.
    p.enterThirdMenu(false);
    EXPECT_EQ(p.MenuTexts(), kinds);
    EXPECT_EQ(p.Stage(), Stage::Final);
  }
}

// --- The fixed-price branch -------------------------------------------------------------------

TEST_F(DealPanelFrameTest, TheFixedPriceLevelsListCategoriesThenGoodsByTheStage) {
  struct Case {
    const char* name;
    int top;                  // position chosen at level 2
    std::vector<int> choose;  // positions chosen at the category levels below, in order
    Stage stage;              // the stage of the deepest level entered
    Level level;
    Lines entries;
    std::vector<int> path;
    bool bars;
  };
  // In the last row position 0 is chosen at level 3 and again at level 4, which makes the path
  // {10, 11, 111}; only then does the stage change, and level 5 lists the goods of 111. The
  // categories of level 3 and the goods of shallow leaves use the grid, while the third-level
  // categories and the goods below them use the bars.
  const std::vector<Case> cases = {
      {"second-level categories",
       0,
       {},
       Stage::Menu,
       Level::ThirdMenu,
       {"c11", "c12"},
       {10, 11},
       false},
      {"third-level categories on the bars",
       0,
       {0},
       Stage::Menu,
       Level::FourthMenu,
       {"c111", "c112"},
       {10, 11, 111},
       true},
      {"goods of a two-level leaf",
       0,
       {1},
       Stage::Final,
       Level::FourthMenu,
       {"soul504"},
       {10, 12},
       false},
      {"goods of a one-level leaf leave the gem out",
       1,
       {},
       Stage::Final,
       Level::ThirdMenu,
       {"item1001", "item1002"},
       {20},
       false},
      {"goods of a three-level leaf on the bars",
       0,
       {0, 0},
       Stage::Final,
       Level::FifthMenu,
       {"soul501", "soul502"},
       {10, 11, 111},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = FixedPrice(c.top, Stage::Menu);
    EXPECT_EQ(p.CategoryPath().front(), p.LevelCategories()[static_cast<std::size_t>(c.top)]);
    const int depth = static_cast<int>(c.choose.size());
    // With no category level in between, the stage is set before level 3 is entered, because it
    // decides whether that level lists categories or goods.
    if (depth == 0) p.currentStage = c.stage;
    p.enterThirdMenu(true);
    for (int i = 0; i < depth; ++i) {
      p.OnSelect(c.choose[static_cast<std::size_t>(i)]);
      // The stage changes only after the last choice. Any earlier, OnSelect would leave the path
      // as it was, and the levels on the way would list goods instead of categories.
      if (i == depth - 1) p.currentStage = c.stage;
      if (i == 0)
        p.enterFourthMenu(true);
      else
        p.enterFifthMenu(true);
    }
    EXPECT_EQ(p.Level(), c.level);
    EXPECT_EQ(p.MenuTexts(), c.entries);
    // The spoken entries are held in a list of their own, which must match the shown one entry by
    // entry, or a selection would be read out as something else.
    EXPECT_EQ(p.MenuTTS(), c.entries);
    EXPECT_EQ(p.CategoryPath(), c.path);
    EXPECT_EQ(p.ListShown(), c.bars);
    EXPECT_EQ(p.GridShown(), !c.bars);
  }
}

TEST_F(DealPanelFrameTest, APathLeftFromAnEarlierVisitNeverNamesTheGoodsOfAnotherCategory) {
  Probe& p = FixedPrice(0, Stage::Menu);
  p.enterThirdMenu(true);
  p.enterFourthMenu(true);
  ASSERT_EQ(p.CategoryPath(), (std::vector<int>{10, 11, 111}));
  // Closed at level 4, opened again, the one-level leaf 20 chosen.
  Probe& again = FixedPrice(1, Stage::Final);
  // The second visit has to start from its own choice. If the old {10, 11, 111} survived, its last
  // category 111 would be taken for the chosen one and level 3 would list souls instead of the
  // items of category 20.
  again.enterThirdMenu(true);
  EXPECT_EQ(again.CategoryPath(), (std::vector<int>{20}));
  EXPECT_EQ(again.MenuTexts(), (Lines{"item1001", "item1002"}));
}

TEST_F(DealPanelFrameTest, ASaleOfTheFixedPriceBranchOffersItsDetailsAndTheBuyUnlessItIsOwn) {
  struct Case {
    const char* name;
    int top;  // the kind by the top-level position: soul, item, room design, jewelry
    Level level;
    std::int64_t seller;
    Lines entries;
  };
  // The entries vary with the top-level category, the level and the seller. An own sale loses the
  // purchase t6437 and keeps its details, and jewelry at level 7 has nothing but the purchase.
  const std::vector<Case> cases = {
      {"kongfu soul at level 5", 0, Level::FifthMenu, kOther, {"t6421", "t6437"}},
      {"own kongfu soul at level 5", 0, Level::FifthMenu, kMe, {"t6421"}},
      {"item at level 5", 1, Level::FifthMenu, kOther, {"t6434", "t6437"}},
      {"room design at level 6", 2, Level::SixthMenu, kOther, {"t6421", "t6437"}},
      {"jewelry at level 6", 3, Level::SixthMenu, kOther, {"t6421", "t6437"}},
      {"jewelry at level 7 has no details", 3, Level::SeventhMenu, kOther, {"t6437"}},
      {"own item at level 7", 1, Level::SeventhMenu, kMe, {"t6434"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = FixedPrice(c.top, Stage::Select);
    // The sale under test is the second on the page, so reading position 0 by mistake would pick
    // the other seller's data. Its drop type is 4 in every case, which shows that the details
    // entry follows the chosen category and not the sale.
    p.mCurrentPageDealList = Ptrs({Sale(1), Sale(2, 4, c.seller)});
    // Each of these levels reads the choice made one level above it: level 5 the fourth index,
    // level 6 the fifth and level 7 the sixth. All three are set so that one table fits every
    // level.
    p.mFourthMenuIndex = p.mFifthMenuIndex = p.mSixthMenuIndex = 1;
    if (c.level == Level::FifthMenu) p.enterFifthMenu(true);
    if (c.level == Level::SixthMenu) p.enterSixthMenu(true);
    if (c.level == Level::SeventhMenu) p.enterSeventhMenu();
    EXPECT_EQ(p.Level(), c.level);
    EXPECT_EQ(p.MenuTexts(), c.entries);
    EXPECT_TRUE(p.GridShown());
  }
}

TEST_F(DealPanelFrameTest, TheServersPageOfSalesIsListedWholeOnTheBars) {
  Probe& p = FixedPrice(0, Stage::Server);
  NotAuctionPage(Sales(12));
  // A page left over from before must not survive entering the list anew, so it is set to 3 here
  // and expected to be 0 afterwards.
  p.mCurrentPage = 3;
  p.enterFourthMenu(true);
  EXPECT_EQ(p.CurrentPage(), 0);
  // Twelve sales are more than the ten of a slice, yet all of them are listed: the server has
  // already cut this page, and slicing it again would lose two sales.
  EXPECT_EQ(p.PageDeals().size(), 12u);
  EXPECT_EQ(p.MenuTexts().size(), 12u);
  EXPECT_TRUE(p.ListShown());
  // Coming back keeps the page and its sales, whatever page the manager holds now (the reply
  // of another page is shown by its own handler).
  NotAuctionPage(Sales(2, 50));
  p.currentStage = Stage::Server;
  p.mCurrentPageDealList = Ptrs(Sales(12));
  p.mCurrentPage = 1;
  // The argument false means coming back from a deeper level. The manager now holds two sales, so
  // a list rebuilt from it would shrink from twelve to two and no longer fit page 1.
  p.enterFifthMenu(false);
  EXPECT_EQ(p.CurrentPage(), 1);
  EXPECT_EQ(p.PageDeals().size(), 12u);
}

TEST_F(DealPanelFrameTest, ThePropertyLevelsListTheLinesOfTheChosenSale) {
  kongfusoul::msg::KongfuSoulRP rp;
  rp.randomPropertyCfgId = 7;
  MsgDeal soul = Sale(1);
  // The same line is put in twice, because only the number of lines matters here.
  soul.kongfuSoul.fixedSoul = {rp, rp};
  MsgDeal design = Sale(2, 5);
  // Indexing the map adds an empty entry for position 4, which is enough to give the room design
  // one line.
  design.roomDesign.mapDecoPosInfo[4];
  for (Level level : {Level::SixthMenu, Level::SeventhMenu, Level::EighthMenu}) {
    SCOPED_TRACE(static_cast<int>(level));
    // The soul has two lines, the room design one and the last sale none. An empty result is
    // valid: the level is still entered and the bars are still shown.
    for (const auto& [sale, lines] :
         {std::pair{soul, 2u}, std::pair{design, 1u}, std::pair{Sale(3, 7), 0u}}) {
      Probe& p = FixedPrice(0, Stage::Info);
      // An unrelated sale stands at position 0, so the lines can only be right if the index of the
      // level above is used.
      p.mCurrentPageDealList = Ptrs({Sale(9), sale});
      p.mFourthMenuIndex = p.mFifthMenuIndex = p.mSixthMenuIndex = 1;
      if (level == Level::SixthMenu) p.enterSixthMenu(true);
      if (level == Level::SeventhMenu) p.enterSeventhMenu();
      if (level == Level::EighthMenu) p.enterEighthMenu();
      EXPECT_EQ(p.Level(), level);
      EXPECT_EQ(p.MenuTexts().size(), lines);
      EXPECT_TRUE(p.ListShown());
    }
  }
}

// --- The auction, welfare and own branches ----------------------------------------------------

TEST_F(DealPanelFrameTest, AnAuctionOffersItsDetailsAndTheJoinOrTheLeave) {
  struct Case {
    const char* name;
    int kind;  // position at level 2: soul, item, jewelry
    std::int64_t seller;
    bool joined;
    Lines entries;
  };
  // The details text follows the kind, t6434 for an item and t6421 for a soul or jewelry. The
  // second entry is the join t6422, or the leave t6423 once the player is among the bidders, and
  // an own auction has neither.
  const std::vector<Case> cases = {
      {"another's soul", 0, kOther, false, {"t6421", "t6422"}},
      {"a joined soul", 0, kOther, true, {"t6421", "t6423"}},
      {"an own soul", 0, kMe, false, {"t6421"}},
      {"another's item", 1, kOther, false, {"t6434", "t6422"}},
      {"a joined jewelry", 2, kOther, true, {"t6421", "t6423"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = At(First::Auction);
    p.enterSecondMenu(true);
    p.OnSelect(c.kind);
    MsgDeal sale = Sale(5, 4, c.seller);
    if (c.joined) sale.auctionRoles.insert(kMe);
    // The page is delivered before level 3 is entered, as that level lists what the manager holds.
    // The sale under test comes second and is chosen by the OnSelect(1) further down.
    AuctionPage({Sale(4), sale});
    p.enterThirdMenu(true);
    EXPECT_EQ(p.PageDeals().size(), 2u);
    EXPECT_TRUE(p.ListShown());
    p.OnSelect(1);
    p.enterFourthMenu(true);
    EXPECT_EQ(p.MenuTexts(), c.entries);
    EXPECT_TRUE(p.GridShown());
  }
}

TEST_F(DealPanelFrameTest, TheWelfareListShowsItsFirstTenAndASaleOffersTheJoinOrTheLeave) {
  WelfareList(Sales(25, 100));
  Probe& p = At(First::SkyWelfare);
  p.enterSecondMenu(true);
  ASSERT_EQ(p.PageDeals().size(), 10u);
  // The ids run from 100 to 124 and the first page holds 100 to 109, so the sale chosen at
  // position 2 is number 102.
  EXPECT_EQ(p.PageDeals().front()->dealId, 100);
  EXPECT_TRUE(p.ListShown());
  p.OnSelect(2);
  p.enterThirdMenu(true);
  EXPECT_EQ(p.MenuTexts(), (Lines{"t6422"}));
  // The sale is changed through the shared pointer on the page. Entering the level again must then
  // offer the leave, which shows that the entries are built from the sale's current state on each
  // entry.
  p.mCurrentPageDealList[2]->auctionRoles.insert(kMe);
  p.mSecondMenuIndex = 2;
  p.enterThirdMenu(true);
  EXPECT_EQ(p.MenuTexts(), (Lines{"t6423"}));
  EXPECT_TRUE(p.GridShown());
}

TEST_F(DealPanelFrameTest, OwnAuctionsOfferDetailsByTheirKindThenTheLeave) {
  struct Case {
    DealManager::DealMyAuctionMenu kind;
    Lines entries;
  };
  using K = DealManager::DealMyAuctionMenu;
  // The leave t6423 is offered for every kind and stands last. Only souls and items have a details
  // entry before it, so the position of the leave is 1 for them and 0 for welfare and jewelry.
  for (const Case& c :
       {Case{K::SkyWelfareAuction, {"t6423"}}, Case{K::KongfuSoulAuction, {"t6421", "t6423"}},
        Case{K::ItemAuction, {"t6434", "t6423"}}, Case{K::JewelryAuction, {"t6423"}}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Probe& p = At(First::MyDeal);
    p.mSecondMenuIndex = static_cast<int>(MyDeal::MyAuction);
    p.enterThirdMenu(true);
    const auto& kinds = p.mMyAuctionMenuList;
    // The position is looked up in the panel's own list and not written as a number, because the
    // kinds listed depend on whether jewelry is visible.
    p.mThirdMenuIndex =
        static_cast<int>(std::find(kinds.begin(), kinds.end(), c.kind) - kinds.begin());
    // Level 4, which would fill the page, is skipped, so the one sale is put there by hand. It is
    // at position 0, where the untouched fourth index points.
    p.mCurrentPageDealList = Ptrs({Sale(1)});
    p.enterFifthMenu(true);
    EXPECT_EQ(p.MenuTexts(), c.entries);
  }
}

TEST_F(DealPanelFrameTest, OwnSalesOfferDetailsByTheirKindThenTheTakeDown) {
  struct Case {
    int dropType;
    Lines entries;
  };
  // Here the details follow the sale's own drop type: 4 gives t6421 and 0 gives t6434, while 7 and
  // 5 have only the take-down t6462. This differs from the fixed-price branch, where the chosen
  // category decides.
  for (const Case& c : {Case{4, {"t6421", "t6462"}}, Case{0, {"t6434", "t6462"}},
                        Case{7, {"t6462"}}, Case{5, {"t6462"}}}) {
    SCOPED_TRACE(c.dropType);
    MySales({Sale(1, c.dropType, kMe)});
    Probe& p = At(First::MyDeal);
    p.mSecondMenuIndex = static_cast<int>(MyDeal::MySellList);
    p.enterThirdMenu(true);
    EXPECT_EQ(p.PageDeals().size(), 1u);
    EXPECT_TRUE(p.ListShown());
    p.enterFourthMenu(true);
    EXPECT_EQ(p.MenuTexts(), c.entries);
    EXPECT_TRUE(p.GridShown());
  }
}

TEST_F(DealPanelFrameTest, TheRecordsShowTheirFirstPage) {
  std::vector<MsgDealRecord> records;
  // Twelve records are two more than a page holds, so a list of ten shows that the first slice was
  // taken and not the whole list.
  for (int i = 0; i < 12; ++i) records.push_back(TradeRecord(500 + i));
  Records(records);
  Probe& p = At(First::MyDeal);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Record);
  p.enterThirdMenu(true);
  EXPECT_EQ(p.PageRecords().size(), 10u);
  EXPECT_EQ(p.MenuTexts().size(), 10u);
  EXPECT_TRUE(p.ListShown());
}

// --- Selling ----------------------------------------------------------------------------------

TEST_F(DealPanelFrameTest, SellingAGoodOffersItsDetailsAndTheSaleAndFindsItsDealRow) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulCfgId = 502;
  jewelry::msg::JewelryInfo jewel;
  jewel.jewelryCfgId = 805;
  struct Case {
    const char* name;
    int kind;  // position at level 3: soul, item, jewelry
    P::DealGood good;
    Lines entries;
    int dealCfgId;
  };
  // The good's own id is turned into the row that trades it: soul 502 gives 102, item 1002 gives
  // 202 and jewelry 805 gives 705. Item 4242 has no such row, so the value from before stays.
  const std::vector<Case> cases = {
      {"kongfu soul", 0, soul, {"t6421", "t6439"}, 102},
      {"item", 1, 1002, {"t6434", "t6439"}, 202},
      {"jewelry", 2, jewel, {"t6439"}, 705},
      {"an item no row trades keeps the id", 1, 4242, {"t6434", "t6439"}, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = At(First::MyDeal);
    p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
    p.enterThirdMenu(true);
    p.mThirdMenuIndex = c.kind;
    // The goods are replaced before level 4 is entered, since that level cuts its page from them.
    // The first good has no row either, so a lookup at position 0 would not find the expected one.
    p.mCanDealList = {P::DealGood{4243}, c.good};
    p.enterFourthMenu(true);
    EXPECT_EQ(p.PageGoods().size(), 2u);
    p.mFourthMenuIndex = 1;
    // The value 77 is written just before the lookup. In the first three cases it must be
    // overwritten, and in the last one it must still be there.
    p.wantToSellDealCfgId = 77;
    p.enterFifthMenu(true);
    EXPECT_EQ(p.MenuTexts(), c.entries);
    EXPECT_EQ(p.SellDealCfgId(), c.dealCfgId);
    EXPECT_TRUE(p.GridShown());
  }
}

TEST_F(DealPanelFrameTest, AnItemsSellNumberStageShowsTheNumberWithNeitherWidget) {
  Probe& p = At(First::MyDeal);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  p.enterThirdMenu(true);
  p.mThirdMenuIndex = 1;
  p.mCanDealList = {P::DealGood{1001}};
  p.enterFourthMenu(true);
  p.enterFifthMenu(true);
  // Position 1 is the sale, after the details at position 0, and for an item it opens the choice
  // of a number.
  p.mFifthMenuIndex = 1;
  p.enterSixthMenu(true);
  EXPECT_EQ(p.Level(), Level::SixthMenu);
  // The number starts at 1 and is shown as a text of its own. With both widgets off and no menu
  // entries left, there is nothing at this level that a selection could move through.
  EXPECT_EQ(p.SellNumber(), 1);
  EXPECT_EQ(p.InfoText(), "t6485:1");
  EXPECT_FALSE(p.GridShown());
  EXPECT_FALSE(p.ListShown());
  EXPECT_TRUE(p.MenuTexts().empty());
}

// --- A chosen entry gone from its page --------------------------------------------------------

TEST_F(DealPanelFrameTest, AChosenEntryNoLongerOnItsPageLeavesTheLevelAsItIs) {
  struct Case {
    const char* name;
    First first;
    int second;  // the level-2 index (the MyDeal entry where it matters)
    Level from;
    std::function<void(Probe&)> enter;
  };
  const std::vector<Case> cases = {
      {"an auction", First::Auction, 0, Level::ThirdMenu,
       [](Probe& p) { p.enterFourthMenu(true); }},
      {"a welfare sale", First::SkyWelfare, 5, Level::SecondMenu,
       [](Probe& p) { p.enterThirdMenu(true); }},
      {"an own sale", First::MyDeal, static_cast<int>(MyDeal::MySellList), Level::ThirdMenu,
       [](Probe& p) { p.enterFourthMenu(true); }},
      {"a good to sell", First::MyDeal, static_cast<int>(MyDeal::Sell), Level::FourthMenu,
       [](Probe& p) { p.enterFifthMenu(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& p = At(c.first);
    p.mSecondMenuIndex = c.second;
    p.menuStage = c.from;
    p.mThirdMenuIndex = 0;
    p.mFourthMenuIndex = 4;
    // Both pages are emptied, so every index is off its page, even the third one at 0. A check for
    // a negative index alone would not catch this; the index has to be compared with the size.
    p.mCurrentPageDealList.clear();
    p.mCurrentCanDealPageList.clear();
    // A marker that no enter method would produce. If it is still there afterwards, the menu was
    // not rebuilt at all.
    p.mListMenuTxt = {"kept"};
    c.enter(p);
    // The chosen entry has to be looked up before anything is changed. If the level moved first,
    // the panel would stand on a level whose entries belong to another. The failure is reported
    // once.
    EXPECT_EQ(p.Level(), c.from);
    EXPECT_EQ(p.MenuTexts(), (Lines{"kept"}));
    EXPECT_EQ(Errors().size(), 1u);
  }
}

// --- The idle repeat --------------------------------------------------------------------------

TEST_F(DealPanelFrameTest, TheIdleRepeatSaysTheEntryOrThePendingPromptAndWaitsForTheGuide) {
  // The delay lies between the two silences tried below: 1.0 is too short for a repeat and 2.5 is
  // long enough.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  Show();
  Probe& p = Open();
  // The speech from opening the panel is finished and cleared first, so that the silence can begin
  // and the next check sees only the repeat.
  Heard();
  Said();
  QuietAfterTip(p, 1.0);
  EXPECT_EQ(Said(), Lines{}) << "not before the silence has passed";
  QuietAfterTip(p, 2.5);
  EXPECT_EQ(Said(), (Lines{S("t6413")}));

  world->guiding = true;
  Heard();
  Said();
  QuietAfterTip(p, 2.5);
  EXPECT_EQ(Said(), Lines{}) << "not while the guide runs";
  world->guiding = false;

  // With a conversion pending, the repeat says the stored prompt in place of the branch's entry,
  // since the player is being asked for a confirmation and not for a selection.
  p.mFirstMenuIndex = static_cast<int>(First::Conversion);
  p.mTwoConfirm = true;
  p.updateDiamondString = "diamond prompt";
  QuietAfterTip(p, 2.5);
  EXPECT_EQ(Said(), (Lines{S("diamond prompt")}));

  // The pending flag is still set from the step before. Only the place changes, and at the fifth
  // level of selling the same flag means a price, so the other stored prompt is spoken.
  p.mFirstMenuIndex = static_cast<int>(First::MyDeal);
  p.mSecondMenuIndex = static_cast<int>(MyDeal::Sell);
  p.menuStage = Level::FifthMenu;
  p.updatePriceString = "price prompt";
  Heard();
  Said();
  QuietAfterTip(p, 2.5);
  EXPECT_EQ(Said(), (Lines{S("price prompt")}));
}

TEST_F(DealPanelFrameTest, TheRepeatOnTheBarsAnnouncesThePageAgain) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
  WelfareList(Sales(3, 100));
  Show();
  Probe& p = Open();
  p.mFirstMenuIndex = static_cast<int>(First::SkyWelfare);
  p.enterSecondMenu(true);
  Heard();
  Said();
  QuietAfterTip(p, 2.5);
  const Lines said = Said();
  // The page, the entry and its tip form a single utterance, so their order inside the text can be
  // checked below.
  ASSERT_EQ(said.size(), 1u);
  // The page announcement leads the selected sale's entry and its tip again.
  EXPECT_EQ(said[0].rfind(S("t79 一,t6419"), 0), 0u) << said[0];
  // The sale's name is searched for anywhere in the text, because its exact place after the
  // announcement is not fixed by this test.
  EXPECT_NE(said[0].find("soul501"), std::string::npos) << said[0];
}

}  // namespace deal_panel_test
}  // namespace dealpaneltest
