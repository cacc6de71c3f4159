// The trading house panel's server results: the list replies that open a level or say that a
// list is empty, an empty server page that steps the page back, the results of joining and
// leaving auctions, taking a sale down, putting a good on sale, buying and converting with the
// tip each speaks and the step that follows it, and the sales that leave a list on screen.
// Each case starts where the request went out: the grid hidden and double taps refused.

#include <functional>
#include <map>

#include "DealPanelTestEnv.h"
#include "features/trade/ShopManager.h"
#include "hub/ISkills.h"
#include "net/DropMsg.h"

namespace dealpaneltest {
namespace deal_panel_results_test {

namespace {

using R = DealResult;
using trade::ShopManager;

// The text expected where a result has no tip of its own for the step under test: PutawayMax on a
// join, LessSilver on a leave, NotDeal on a take-down, LessDiamond on a put-away, NotAuction on a
// purchase. SetUp must add it to the strings, as these cases compare both speech and tip with its
// text.
constexpr int kFailed = 1985;
// The silver's and the gold's names (ShopManager::GetCurrencyType).
const std::string kSilver = "silver";
const std::string kGold = "gold";

// What the bag and the skills still hold after a put-away.
struct Held : hub::IBag, hub::ISkills {
  // Counts by item id. A fresh Held is empty, so after a put-away every good counts as sold out
  // unless the test fills these members first.
  std::map<int, std::int64_t> items;
  std::set<std::int64_t> souls;
  std::set<int> jewelry;
  // An id that was never added counts as 0, the same as an item used up.
  std::int64_t GetItemNum(int itemCfgId) override {
    auto it = items.find(itemCfgId);
    return it != items.end() ? it->second : 0;
  }
  bool HasJewelry(int instanceId) override { return jewelry.count(instanceId) != 0; }
  bool HasKongfuSoulInBag(std::int64_t id) override { return souls.count(id) != 0; }
  bool IsJewelryFinish() override { return true; }
};

// Keeps the order of the sales, so comparing with a literal list checks the page's order as well
// as its content. The pointers must not be null.
std::vector<std::int64_t> Ids(const std::vector<P::DealPtr>& sales) {
  std::vector<std::int64_t> out;
  for (const auto& s : sales) out.push_back(s->dealId);
  return out;
}

// Souls made here share one cfg id and differ in kongfuSoulId alone. That instance id is what
// Held::souls stores, so holding soul 7 says nothing about soul 9.
P::KongfuSoul Soul(std::int64_t id) {
  P::KongfuSoul soul;
  soul.kongfuSoulId = id;
  soul.kongfuSoulCfgId = 501;
  return soul;
}

}  // namespace

// Adds to the base fixture a bag and a skills provider that answer from one Held, the failure and
// currency texts, and helpers that bring the panel to a given level. The helpers set the Probe's
// fields and call its enter methods instead of tapping, so a case can start deep in a branch
// without the requests that lead there.
class DealPanelResultsTest : public DealPanelTest {
 protected:
  // The base is set up first, then the fakes and the strings are put in place, and Show comes last
  // so that the panel opens with all of them present. A test body therefore starts with a shown
  // panel.
  void SetUp() override {
    DealPanelTest::SetUp();
    // One object stands behind both providers, so a test changes what bag and skills report by
    // writing to this member, even after the panel is shown.
    held = std::make_shared<Held>();
    heldBag.emplace(testsupport::kUse, held);
    heldSkills.emplace(testsupport::kUse, held);
    auto texts = Texts();
    texts.push_back({kFailed, Tx(kFailed)});
    texts.push_back({ShopManager::TTS_PROPERTY_SILVER, kSilver});
    texts.push_back({ShopManager::TTS_PROPERTY_GOLD, kGold});
    SetStrings(texts);
    Show();
  }

  // Undoes SetUp in reverse: skills, then bag, then the base, so the fakes are gone before the
  // base fixture is taken apart.
  void TearDown() override {
    heldSkills.reset();
    heldBag.reset();
    DealPanelTest::TearDown();
  }

  // The helpers below are public: the cases' tables call them.
 public:
  // The request went out: the grid hidden, double taps refused, nothing heard yet.
  void Sent() {
    Probe& p = Open();
    p.mCanDouble = false;
    // A failed ASSERT leaves this helper, not the test that called it; the case then runs on with
    // the failure recorded.
    ASSERT_NE(p.m_menus, nullptr);
    p.m_menus->SetActive(false);
    // Called for its side effect: Said hands out the lines spoken so far and forgets them, so the
    // next Said in the case holds the reply's lines alone.
    Said();
    OnlineMgr::Reset();
  }
  // Given back: double taps and the grid.
  bool GivenBack() { return Panel()->CanDouble() && Panel()->GridShown(); }

  // The panel at a branch's level, as its double taps would have left it.
  void AuctionKinds(int kind) {
    // The branch index is written before the level is entered and the chosen kind after it, so
    // nothing that entering does to the cursor can undo the choice. The helpers below keep the
    // same order.
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::Auction);
    p.enterSecondMenu(true);
    p.mSecondMenuIndex = kind;
  }
  void MyDealEntry(MyDeal entry) {
    // Leaves the panel at the second level with the entry chosen but not opened, which is where
    // the reply for own sales or trade records finds it.
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::MyDeal);
    p.enterSecondMenu(true);
    p.mSecondMenuIndex = static_cast<int>(entry);
  }
  // The joined auctions' kinds (welfare, kongfu souls, items, jewelry), `kind` chosen.
  void JoinedKinds(int kind) {
    // Goes one level deeper than MyDealEntry: the kinds are the third level, so the joined sales
    // that a reply brings open the fourth.
    MyDealEntry(MyDeal::MyAuction);
    Open().enterThirdMenu(true);
    Open().mThirdMenuIndex = kind;
  }
  // The welfare sales listed, the one at `index` chosen and its action level open.
  void WelfareSale(int count, int index) {
    // The delivered reply opens the second level, and the action level is entered by hand.
    // Sales(count) numbers its sales from 1, so the sale at `index` has the id index + 1:
    // WelfareSale(3, 2) stands on sale 3. A result sent afterwards has to carry that id.
    Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare);
    WelfareList(Sales(count));
    Open().mSecondMenuIndex = index;
    Open().enterThirdMenu(true);
  }
  // An auction-stage page of kongfu souls listed, the sale at `index` chosen, its actions open.
  void AuctionSale(int count, int index) {
    // The page opens the third level and the actions are the fourth, one deeper than in the
    // welfare branch. Ids again run from 1, so index 1 is sale 2.
    AuctionKinds(0);
    AuctionPage(Sales(count));
    Open().mThirdMenuIndex = index;
    Open().enterFourthMenu(true);
  }
  // The own sales listed, the sale at `index` chosen and its actions open.
  void OwnSale(int count, int index) {
    // The list is the third level and the actions the fourth; the sale at `index` has the id index
    // + 1.
    MyDealEntry(MyDeal::MySellList);
    MySales(Sales(count));
    Open().mThirdMenuIndex = index;
    Open().enterFourthMenu(true);
  }
  // The selling kind at `kind` (kongfu souls, items, jewelry) with these goods, the first good's
  // actions open (and its number stage for an item).
  void SellGood(int kind, std::vector<P::DealGood> goods) {
    // The goods are written straight into mCanDealList before the fourth level lists them, so they
    // need not be in Held. That lets a put-away find them gone afterwards: with an empty Held,
    // listing item 1001 and succeeding leaves nothing to sell.
    MyDealEntry(MyDeal::Sell);
    Probe& p = Open();
    p.enterThirdMenu(true);
    p.mThirdMenuIndex = kind;
    p.mCanDealList = std::move(goods);
    p.enterFourthMenu(true);
    p.enterFifthMenu(true);
  }
  // The fixed-price branch at `level` and `stage` with this category path.
  void FixedPrice(Level level, Stage stage, std::vector<int> path) {
    // Writes the fields alone and enters no level, so no page of sales exists until the case
    // delivers one. `path` holds the category ids from the top down, and `level` and `stage` must
    // fit its depth, because nothing here checks them.
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::NotAuction);
    p.mNotAuctionCategoryList = std::move(path);
    p.menuStage = level;
    p.currentStage = stage;
  }

  // The drop is empty by default, for purchases whose reward does not matter to the case.
  static void Buy(int result, const drop::msg::DropInfo& drop = {}) {
    testsupport::Deliver<SDealBuyer>([&](SDealBuyer& m) {
      m.result = result;
      m.dropInfo = drop;
    });
  }
  template <class M>
  static void Result(int result, std::int64_t dealId = 0) {
    testsupport::Deliver<M>([&](M& m) {
      m.result = result;
      // The id is set when the message type has such a member; for a type without one the argument
      // is dropped and the call still compiles, so one helper serves all the result messages.
      if constexpr (requires { m.dealId; }) m.dealId = dealId;
    });
  }
  template <class M>
  static void Gone(std::int64_t dealId) {
    // Delivers a notice that a sale has left. The message type says which list is meant, and the
    // id alone does not, since sales of different lists can share an id.
    testsupport::Deliver<M>([&](M& m) { m.dealId = dealId; });
  }

  // Kept beside the providers so that a test can change the holdings they report.
  std::shared_ptr<Held> held;
  // Optional so that the fake is created in SetUp, after the base is ready, and released in
  // TearDown before the base goes, not at the fixture's destruction.
  std::optional<testsupport::FakeProvider<hub::IBag, Held>> heldBag;
  std::optional<testsupport::FakeProvider<hub::ISkills, Held>> heldSkills;
};

// --- List replies -----------------------------------------------------------------------------

TEST_F(DealPanelResultsTest, AnEmptyListIsSaidAndOnlyThenIsTheGridBack) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> reply;
    int said;
  };
  // Each branch and kind has its own empty text, so the same empty AuctionPage must give three
  // different tips depending on the chosen kind. The replies are told apart by where the panel
  // stands, not by what they carry.
  const std::vector<Case> cases{
      {"jewelry auctions", [this] { AuctionKinds(2); }, [] { AuctionPage({}); },
       P::TTS_TIP_EMPTY_JEWELRY_AUCTION},
      {"kongfu soul auctions", [this] { AuctionKinds(0); }, [] { AuctionPage({}); },
       P::TTS_TIP_EMPTY_KONGFUSOUL_AUCTION},
      {"item auctions", [this] { AuctionKinds(1); }, [] { AuctionPage({}); },
       P::TTS_TIP_EMPTY_ITEM_AUCTION},
      {"welfare sales", [this] { Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare); },
       [] { WelfareList({}); }, P::TTS_TIP_EMPTY_SKTWELFARE},
      {"joined welfare auctions", [this] { JoinedKinds(0); }, [] { MyWelfareAuctions({}); },
       P::TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION},
      {"joined kongfu soul auctions", [this] { JoinedKinds(1); }, [] { MyAuctions({}); },
       P::TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION},
      {"joined item auctions", [this] { JoinedKinds(2); }, [] { MyAuctions({}); },
       P::TTS_TIP_EMPTY_MY_ITEM_AUCTION},
      {"joined jewelry auctions", [this] { JoinedKinds(3); }, [] { MyAuctions({}); },
       P::TTS_TIP_EMPTY_MY_JEWELRY_AUCTION},
      {"own sales", [this] { MyDealEntry(MyDeal::MySellList); }, [] { MySales({}); },
       P::TTS_TIP_EMPTY_MY_SELL},
      {"trade records", [this] { MyDealEntry(MyDeal::Record); }, [] { Records({}); },
       P::TTS_TIP_EMPTY_MY_RECORD},
      {"a category's sales", [this] { FixedPrice(Level::ThirdMenu, Stage::Final, {20}); },
       [] { NotAuctionPage({}); }, P::TTS_TIP_EMPTY_THIS_CATEGORY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown anew for each case, so that no level or index of the previous one is left.
    Show();
    c.at();
    // Read before the reply, to prove at the end that an empty list leaves the panel where the
    // request was made.
    const Level level = Panel()->Level();
    Sent();
    c.reply();
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    EXPECT_EQ(Panel()->TipText(), Tx(c.said));
    // While the tip is being spoken the panel stays locked. Giving it back here would let a double
    // tap start a second request under the tip.
    EXPECT_FALSE(Panel()->CanDouble());
    EXPECT_FALSE(Panel()->GridShown());
    // Ends the speech, and the step that waited for it runs: grid and double taps return together.
    Heard();
    EXPECT_TRUE(GivenBack());
    EXPECT_EQ(Panel()->Level(), level);
  }
}

TEST_F(DealPanelResultsTest, AListWithSalesOpensTheLevelThatListsThem) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> reply;
    Level opened;
  };
  // The opened level is one below the level that asked, with one exception: a page that arrives
  // while a sale's actions are open at the fourth level goes back up to the list at the third.
  const std::vector<Case> cases{
      {"auction kinds", [this] { AuctionKinds(0); }, [] { AuctionPage(Sales(3)); },
       Level::ThirdMenu},
      {"a sale's actions, read again", [this] { AuctionSale(2, 1); }, [] { AuctionPage(Sales(2)); },
       Level::ThirdMenu},
      {"welfare", [this] { Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare); },
       [] { WelfareList(Sales(2)); }, Level::SecondMenu},
      {"joined kongfu souls", [this] { JoinedKinds(1); }, [] { MyAuctions(Sales(2, 40)); },
       Level::FourthMenu},
      {"joined welfare", [this] { JoinedKinds(0); }, [] { MyWelfareAuctions(Sales(1, 40)); },
       Level::FourthMenu},
      {"own sales", [this] { MyDealEntry(MyDeal::MySellList); }, [] { MySales(Sales(2)); },
       Level::ThirdMenu},
      {"trade records", [this] { MyDealEntry(MyDeal::Record); },
       [] { Records({TradeRecord(501)}); }, Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    Sent();
    c.reply();
    EXPECT_EQ(Panel()->Level(), c.opened);
    EXPECT_TRUE(Panel()->ListShown());
    // Unlike an empty list, a filled one needs no tip to be heard first, so double taps are back
    // as soon as the reply is handled.
    EXPECT_TRUE(Panel()->CanDouble());
  }
  // The welfare sales answer only the first level.
  Show();
  Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare);
  // The first reply opens the second level with sales 1 and 2. The second reply, with four sales,
  // then finds the panel past the first level and must neither speak nor replace the page.
  WelfareList(Sales(2));
  // Takes away what opening the list said, so that the check below sees the second reply alone.
  Said();
  WelfareList(Sales(4));
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(Ids(Panel()->PageDeals()), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(DealPanelResultsTest, AnEmptyServerPageStepsThePageBackOrTheLevelUp) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> reply;
    bool previous;  // the page turn went back (isLeftPage)
    Level level;
    Stage stage;
  };
  // A filled page opens the third level first; the stage is then set by hand to the one a page
  // turn starts from.
  const auto auction = [this] {
    AuctionKinds(0);
    AuctionPage(Sales(3));
    Open().currentStage = Stage::Menu;
  };
  // Returns the setup instead of running it. `level` is captured by value because the parameter is
  // gone by the time the case is run.
  const auto fixed = [this](Level level) {
    return [this, level] { FixedPrice(level, Stage::Server, {10, 11, 111}); };
  };
  const auto none = [] { AuctionPage({}); };
  const auto noSales = [] { NotAuctionPage({}); };
  // Cases come in pairs with the same start and the opposite direction. After "next" the level and
  // stage stay; after "previous" the panel goes up one level, and in the fixed-price branch the
  // stage falls from Server to Final.
  const std::vector<Case> cases{
      {"auction, next", auction, none, false, Level::ThirdMenu, Stage::Menu},
      {"auction, previous", auction, none, true, Level::SecondMenu, Stage::Menu},
      {"level 4, next", fixed(Level::FourthMenu), noSales, false, Level::FourthMenu, Stage::Server},
      {"level 4, previous", fixed(Level::FourthMenu), noSales, true, Level::ThirdMenu,
       Stage::Final},
      {
          "level 5, next",
          fixed(Level::FifthMenu),
          noSales,
          false,
          Level::FifthMenu,
          Stage::Server,
      },
      {"level 5, previous", fixed(Level::FifthMenu), noSales, true, Level::FourthMenu,
       Stage::Final},
      {
          "level 6, next",
          fixed(Level::SixthMenu),
          noSales,
          false,
          Level::SixthMenu,
          Stage::Server,
      },
      {"level 6, previous", fixed(Level::SixthMenu), noSales, true, Level::FifthMenu, Stage::Final},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    Probe& p = Open();
    // The page number has already been moved by the turn when the reply comes. An empty page after
    // "next" therefore takes it back, from 2 to 1, and says that the last page was reached.
    p.mCurrentPage = 2;
    p.isLeftPage = c.previous;
    Said();
    c.reply();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Panel()->Stage(), c.stage);
    // The page number and the tip are checked for "next" alone; going back leaves the list, which
    // the level and stage above show.
    if (!c.previous) {
      EXPECT_EQ(Panel()->CurrentPage(), 1);
      EXPECT_EQ(Said(), Lines{S(Tx(ProjectUtils::TTS_ALREADY_LAST_PAGE))});
    }
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelResultsTest, AServerPageWithSalesReplacesTheShownPage) {
  for (Level level : {Level::FourthMenu, Level::FifthMenu, Level::SixthMenu}) {
    SCOPED_TRACE(static_cast<int>(level));
    Show();
    FixedPrice(level, Stage::Server, {10, 11, 111});
    Probe& p = Open();
    // Index 3 lies beyond the two sales that arrive. If the new page kept the old index, it would
    // point past the end of the page, hence the check for 0 below.
    p.mFourthMenuIndex = p.mFifthMenuIndex = p.mSixthMenuIndex = 3;
    NotAuctionPage(Sales(2, 50));
    EXPECT_EQ(Ids(Panel()->PageDeals()), (std::vector<std::int64_t>{50, 51}));
    EXPECT_EQ(Panel()->Index(level), 0);
    EXPECT_EQ(Panel()->Level(), level);
  }
}

TEST_F(DealPanelResultsTest, AJewelryKindsSalesComeStraightToTheFourthLevelOnTheirFirstPage) {
  struct Case {
    int category;  // the id at the chosen position of the level's categories
    bool jewelry;
  };
  // The ids 71 and 76 are tried with their outer neighbours 70 and 77, and the expectations below
  // are the same for all four.
  for (const Case& c : {Case{71, true}, Case{76, true}, Case{70, false}, Case{77, false}}) {
    SCOPED_TRACE(c.category);
    Show();
    FixedPrice(Level::ThirdMenu, Stage::Final, {70, 71});
    Probe& p = Open();
    // A list of one with second index 0 makes c.category the chosen category, whatever the path
    // given above holds.
    p.mCurrentNotAuctionCategoryList = {c.category};
    p.mSecondMenuIndex = 0;
    p.mCurrentPage = 2;  // left from an earlier page of another kind
    Sent();
    NotAuctionPage(Sales(3, 60, 7));
    EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
    EXPECT_EQ(Panel()->Stage(), Stage::Server);
    // The 2 set above must not survive: these sales are the first page of a new list, and a later
    // turn would otherwise count on from the wrong page.
    EXPECT_EQ(Panel()->CurrentPage(), 0);
    EXPECT_TRUE(Panel()->ListShown());
    EXPECT_FALSE(Panel()->GridShown());
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Ids(Panel()->PageDeals()), (std::vector<std::int64_t>{60, 61, 62}));
  }
}

// --- Joining and leaving ----------------------------------------------------------------------

TEST_F(DealPanelResultsTest, AJoinsResultIsSaidAndItsStepFollows) {
  // A lack of money is said as two texts with a space between them: the tip, then the name of the
  // currency that is short.
  const std::string diamonds = Tx(P::TTS_TIP_NOT_MONEY) + " " + Tx(P::TTS_DIAMOND);
  struct Case {
    int result;
    std::string said;
    Level after;  // in the welfare branch, from the third sale's action level
  };
  // The step depends on the result. Success, too few diamonds, an own sale and a code without a
  // text leave the sale's actions open; a sale that is gone or no longer an auction makes them
  // pointless, so the panel goes up to the list.
  const std::vector<Case> cases{
      {R::Success, Tx(P::TTS_TIP_AUCTION_SUCCEED), Level::ThirdMenu},
      {R::LessDiamond, diamonds, Level::ThirdMenu},
      {R::NoDealId, Tx(P::TTS_TIP_NO_DEALID), Level::SecondMenu},
      {R::NotAuction, Tx(P::TTS_TIP_ENTER_NOT_AUCTION), Level::SecondMenu},
      {R::isMysell, Tx(P::TTS_TIP_NOT_AUCTION_MYSELL), Level::ThirdMenu},
      {R::PutawayMax, Tx(kFailed), Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Show();
    // Index 2 of three is sale 3, the id the result below carries.
    WelfareSale(3, 2);
    ASSERT_EQ(Panel()->MenuTexts(), Lines{Tx(P::TTS_MENU_JION_AUCTION)});
    Sent();
    Result<SAuction>(c.result, 3);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    // The step waits for the tip's end, so the lock must still hold here and the level is checked
    // only after Heard.
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_EQ(Panel()->Level(), c.after);
    EXPECT_TRUE(Panel()->CanDouble());
    // Success changes two things that must agree: the entry turns from joining to cancelling, and
    // the sale's roles gain the player. The menu is built from those roles, as the leaving test
    // shows when it inserts kMe and enters the level again.
    if (c.result == R::Success) {
      EXPECT_EQ(Panel()->MenuTexts(), Lines{Tx(P::TTS_MENU_CANCEL_AUCTION)});
      EXPECT_EQ(Panel()->PageDeals()[2]->auctionRoles, std::set<std::int64_t>{kMe});
    }
    // At the second level the list is on screen instead, so the grid is expected at the action
    // level alone.
    if (c.after == Level::ThirdMenu) {
      EXPECT_TRUE(Panel()->GridShown());
    }
  }
}

// In this branch a sale has two actions and the second one turns. The list also belongs to the
// server's pages, so a vanished sale leads to a new request, where the welfare branch goes back to
// the sales it already holds.
TEST_F(DealPanelResultsTest, AJoinInTheAuctionBranchTurnsTheSecondEntryOrReadsTheKindAgain) {
  AuctionSale(3, 1);
  ASSERT_EQ(Panel()->MenuTexts().size(), 2u);
  Sent();
  Result<SAuction>(R::Success, 2);
  Heard();
  EXPECT_EQ(Panel()->MenuTexts()[1], Tx(P::TTS_MENU_CANCEL_AUCTION));
  EXPECT_TRUE(GivenBack());

  // A sale gone: the kind's first page is asked again and the lock lasts until it comes.
  Show();
  AuctionSale(3, 1);
  Sent();
  Result<SAuction>(R::NoDealId, 2);
  Heard();
  auto asked = testsupport::TakeSent<CAuctionDealList>();
  // An ASSERT, because the lines below read through the pointer.
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->dropType, 4);
  EXPECT_EQ(asked->page, 0);
  // The request is marked as a turn back. An empty answer then leads up to the kinds instead of
  // claiming that the last page was reached.
  EXPECT_TRUE(Panel()->LeftPage());
  EXPECT_FALSE(Panel()->CanDouble());
  AuctionPage({});
  // The tip of the failed join has not been taken with Said, so it comes first here and the empty
  // tip is the last line.
  EXPECT_EQ(Said().back(), S(Tx(P::TTS_TIP_EMPTY_KONGFUSOUL_AUCTION)));
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(DealPanelResultsTest, AJoinThatFindsNoWelfareSaleLeftReturnsToTheFirstLevel) {
  WelfareSale(1, 0);
  Sent();
  // The order matters: the sale goes while the join's answer is still awaited, so the panel does
  // not move yet. The result then finds no welfare sale left and goes up to the first level, not
  // to an empty list.
  Gone<SSkyWelfareDisappear>(1);
  Result<SAuction>(R::NoDealId, 1);
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_TRUE(GivenBack());
}

TEST_F(DealPanelResultsTest, LeavingAnAuctionTurnsTheEntryBackOrListsTheJoinedAgain) {
  // The welfare sale's single entry.
  WelfareSale(3, 1);
  // Joining is imitated by adding the player to the sale's roles. The level must be entered again
  // afterwards, because the entry's text is chosen when the menu is built.
  Open().PageDeals()[1]->auctionRoles.insert(kMe);
  Open().enterThirdMenu(true);
  ASSERT_EQ(Panel()->MenuTexts(), Lines{Tx(P::TTS_MENU_CANCEL_AUCTION)});
  Sent();
  Result<SCancelAuction>(R::Success, 2);
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_CANCEL_AUCTION_SUCCEED))});
  Heard();
  EXPECT_EQ(Panel()->MenuTexts(), Lines{Tx(P::TTS_MENU_JION_AUCTION)});
  // The role must go together with the text, or the next opening of the actions would offer to
  // cancel again.
  EXPECT_TRUE(Panel()->PageDeals()[1]->auctionRoles.empty());
  EXPECT_TRUE(GivenBack());

  // The auction branch's second entry.
  Show();
  AuctionSale(3, 0);
  Open().PageDeals()[0]->auctionRoles.insert(kMe);
  Open().enterFourthMenu(true);
  ASSERT_EQ(Panel()->MenuTexts()[1], Tx(P::TTS_MENU_CANCEL_AUCTION));
  Sent();
  Result<SCancelAuction>(R::Success, 1);
  Heard();
  EXPECT_EQ(Panel()->MenuTexts()[1], Tx(P::TTS_MENU_JION_AUCTION));
  EXPECT_TRUE(Panel()->PageDeals()[0]->auctionRoles.empty());
  EXPECT_TRUE(GivenBack());

  // A joined auction's actions: the kind's joined sales again while some are left.
  Show();
  JoinedKinds(1);
  MyAuctions(Sales(2, 40));
  // No index is set here, so the actions opened belong to the first joined sale, 40. Leaving it
  // keeps 41, which is why the list is shown again and not the kinds.
  Open().enterFifthMenu(true);
  Sent();
  Result<SCancelAuction>(R::Success, 40);
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
  EXPECT_EQ(Ids(Panel()->PageDeals()), (std::vector<std::int64_t>{41}));
  EXPECT_TRUE(Panel()->CanDouble());

  // The last one: its empty tip under the still hidden grid, then the kinds.
  Open().enterFifthMenu(true);
  Sent();
  // Two tips follow each other here. The success is spoken first; hearing it out brings the empty
  // tip with the panel still locked; hearing that out goes up to the kinds. Each Heard below ends
  // one of the two.
  Result<SCancelAuction>(R::Success, 41);
  EXPECT_EQ(Said().back(), S(Tx(P::TTS_TIP_CANCEL_AUCTION_SUCCEED)));
  Heard();
  EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION))});
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  EXPECT_TRUE(GivenBack());
}

TEST_F(DealPanelResultsTest, AFailedLeaveReadsTheListAgainWhereItCameFrom) {
  struct Case {
    int result;
    int said;
  };
  // The first two results have their own texts and LessSilver falls back to kFailed, but the step
  // after the tip is the same for all three.
  for (const Case& c :
       {Case{R::NoDealId, P::TTS_TIP_NO_DEALID}, Case{R::NotAuction, P::TTS_TIP_ENTER_NOT_AUCTION},
        Case{R::LessSilver, kFailed}}) {
    SCOPED_TRACE(c.result);
    // The auction branch asks the kind's first page again.
    Show();
    AuctionSale(2, 0);
    Sent();
    Result<SCancelAuction>(c.result, 1);
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    Heard();
    auto asked = testsupport::TakeSent<CAuctionDealList>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->page, 0);
    // No page is delivered in this half, so the lock has to last: the request that just went out
    // is still unanswered.
    EXPECT_FALSE(Panel()->CanDouble());
    // The welfare branch shows the welfare sales again.
    Show();
    WelfareSale(2, 1);
    Sent();
    Result<SCancelAuction>(c.result, 2);
    Heard();
    // The welfare sales are already held by the panel, so the list is back without waiting for the
    // server and double taps return at once.
    EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

// --- Own sales --------------------------------------------------------------------------------

TEST_F(DealPanelResultsTest, TakingASaleDownListsTheOwnSalesAgain) {
  struct Case {
    int result;
    int count;  // own sales before
    Lines said;
    Level after;
  };
  // With three sales, taking down sale 1 leaves two to list. With one, nothing is left, so a
  // second tip follows and the panel goes up to the second level. A failure returns to the list as
  // well, since the sale's state is no longer certain.
  const std::vector<Case> cases{
      {R::Success, 3, {S(Tx(P::TTS_TIP_CANCEL_SELL_SUCCEED))}, Level::ThirdMenu},
      {R::Success,
       1,
       {S(Tx(P::TTS_TIP_CANCEL_SELL_SUCCEED)), S(Tx(P::TTS_TIP_EMPTY_MY_SELL))},
       Level::SecondMenu},
      {R::NoDealId, 3, {S(Tx(P::TTS_TIP_NO_DEALID2))}, Level::ThirdMenu},
      {R::NotDeal, 3, {S(Tx(kFailed))}, Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Show();
    OwnSale(c.count, 0);
    Sent();
    Result<SOutawayer>(c.result, 1);
    Lines said = Said();
    Heard();
    // The second tip is not spoken until the first has been heard, so its lines are collected in a
    // second round and need a Heard of their own.
    if (c.said.size() > 1) {
      Lines more = Said();
      said.insert(said.end(), more.begin(), more.end());
      Heard();
    }
    EXPECT_EQ(Lines(said.begin(), said.begin() + static_cast<long>(c.said.size())), c.said);
    EXPECT_EQ(Panel()->Level(), c.after);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelResultsTest, APutawaysResultIsSaidAndTheSellingLevelFollows) {
  // Positions in the selling level, passed to SellGood as the third menu's index.
  enum { Souls = 0, Items = 1, Jewels = 2 };
  struct Case {
    const char* name;
    int kind;
    int result;
    Lines said;
    Level after;
  };
  const std::string noMore = Tx(P::TTS_TIP_NO_CANDEAL) + " ";
  // Held stays empty in this test, so both successes find nothing more to sell, add the tip naming
  // the kind and go up to the kinds. Each failure returns to the good's actions at the fifth level
  // so that the player can try again.
  const std::vector<Case> cases{
      {"the last soul sold",
       Souls,
       R::Success,
       {S(Tx(P::TTS_TIP_PUTAWAY_SUCCEED)), S(noMore + Tx(P::TTS_MENU_KONGFUSOUL))},
       Level::ThirdMenu},
      {"the last item sold",
       Items,
       R::Success,
       {S(Tx(P::TTS_TIP_PUTAWAY_SUCCEED)), S(noMore + Tx(P::TTS_MENU_ITEM))},
       Level::ThirdMenu},
      {"too many on sale", Souls, R::PutawayMax, {S(Tx(P::TTS_TIP_PUTAWAY_MAX))}, Level::FifthMenu},
      {"too little silver",
       Items,
       R::LessSilver,
       {S(Tx(P::TTS_TIP_NOT_MONEY) + " " + kSilver)},
       Level::FifthMenu},
      {"not traded", Items, R::NotDeal, {S(Tx(P::TTS_TIP_NOT_DEAL))}, Level::FifthMenu},
      {"fewer held", Items, R::LessNumber, {S(Tx(P::TTS_TIP_NUMBER_MORE_HAVE))}, Level::FifthMenu},
      {"above the once limit",
       Items,
       R::OutMaxNumber,
       {S(Tx(P::TTS_TIP_NUMBER_MORE_LIMIT))},
       Level::FifthMenu},
      {"jewelry traded too often",
       Jewels,
       R::OutMaxJewelryDealTimes,
       {S(Tx(P::TTS_JEWELRY_MAXDEALTIMES))},
       Level::FifthMenu},
      {"a code without a text", Souls, R::LessDiamond, {S(Tx(kFailed))}, Level::FifthMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    std::vector<P::DealGood> goods;
    // The kind of good must match the chosen position, as each kind is held in its own alternative
    // of DealGood: a soul, an item id or a piece of jewelry.
    if (c.kind == Souls) goods = {Soul(9)};
    if (c.kind == Items) goods = {1001};
    if (c.kind == Jewels) goods = {P::JewelryInfo{}};
    SellGood(c.kind, goods);
    // Goods sold by number leave their number stage without a menu.
    if (c.kind == Items) Open().enterSixthMenu(true);
    Sent();
    Result<SPutaway>(c.result);
    Lines said = Said();
    Heard();
    if (c.said.size() > 1) {
      Lines more = Said();
      said.insert(said.end(), more.begin(), more.end());
      Heard();
    }
    EXPECT_EQ(Lines(said.begin(), said.begin() + static_cast<long>(c.said.size())), c.said);
    EXPECT_EQ(Panel()->Level(), c.after);
    EXPECT_TRUE(Panel()->CanDouble());
    if (c.after == Level::FifthMenu) {
      EXPECT_TRUE(Panel()->GridShown());
    }
  }
}

TEST_F(DealPanelResultsTest, AfterAPutawayOnlyTheGoodsStillHeldAreListed) {
  // Set so that one good of each pair below is gone: item 1001 counts 0 while 1002 has 4, and soul
  // 9 is missing while 7 is there. The put-away's result is what makes the panel look at these
  // again.
  held->items = {{1002, 4}};
  held->souls = {7};
  struct Case {
    int kind;
    std::vector<P::DealGood> before;
    std::size_t after;
  };
  for (const Case& c : {Case{1, {1001, 1002}, 1}, Case{0, {Soul(7), Soul(9)}, 1}}) {
    SCOPED_TRACE(c.kind);
    Show();
    SellGood(c.kind, c.before);
    Sent();
    Result<SPutaway>(R::Success);
    Heard();
    // Goods are left, so the panel lands on their list at the fourth level. The case with nothing
    // left goes one level further up, to the kinds.
    EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
    EXPECT_EQ(Panel()->PageGoods().size(), c.after);
    EXPECT_TRUE(Panel()->CanDouble());
    if (c.kind == 1) {
      // The size alone would also fit a list that kept the sold item, so the remaining one is
      // named.
      EXPECT_EQ(std::get<int>(Panel()->PageGoods().front()), 1002);
    }
  }
}

// --- Buying and converting --------------------------------------------------------------------

TEST_F(DealPanelResultsTest, APurchaseIsSaidWithItsRewardThenTheSameGoodsAreAskedAgain) {
  drop::msg::DropInfo reward;
  reward.setDropDetailInfo.push_back({});
  reward.setDropDetailInfo.back().dropType = 0;
  reward.setDropDetailInfo.back().id = 1001;
  reward.setDropDetailInfo.back().num = 2;
  struct Case {
    const char* name;
    Level level;
    std::vector<int> path;
    int chosen;  // the good's position among the deepest category's goods
    std::vector<int> asked;
    Level goodsLevel;  // an empty answer goes back there
  };
  // The asked id comes from the deepest category's goods: path 10, 11, 111 with position 1 gives
  // 102. The goods lie two levels above the sale, so a purchase at the seventh level ends at the
  // fifth when no sale is left. The jewelry kind starts at the fifth level although its path has
  // two ids.
  const std::vector<Case> cases{
      {"three categories deep", Level::SeventhMenu, {10, 11, 111}, 1, {102}, Level::FifthMenu},
      {"two categories deep", Level::SixthMenu, {10, 12}, 0, {104}, Level::FourthMenu},
      {"one category deep", Level::FifthMenu, {20}, 1, {202}, Level::ThirdMenu},
      {"a jewelry kind", Level::FifthMenu, {70, 71}, 1, {702}, Level::ThirdMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    FixedPrice(c.level, Stage::Select, c.path);
    Probe& p = Open();
    // Which of the three indexes holds the good depends on the path's depth, so all get the same
    // value and each case can use its own.
    p.mThirdMenuIndex = p.mFourthMenuIndex = p.mFifthMenuIndex = c.chosen;
    // A leftover that must not be asked for: the purchase has to clear it, and the new request has
    // to take its ids from the path and the chosen good.
    p.listDealCfgIds = {999};
    Sent();
    Buy(R::Success, reward);
    // The reward is part of the speech alone; the tip on screen, checked next, shows the bare
    // success text.
    EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_BUY_SUCCEED) +
                              Utils::GetDropInfo(reward, true, false, false))});
    EXPECT_EQ(Panel()->TipText(), Tx(P::TTS_TIP_BUY_SUCCEED));
    EXPECT_TRUE(Panel()->ListDealCfgIds().empty());
    Heard();
    auto asked = testsupport::TakeSent<CNotAuctionDealList>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->dealCfgId, c.asked);
    EXPECT_EQ(asked->page, 0);
    // The lock passes from the tip to the new request without a gap, and ends with the page that
    // answers it.
    EXPECT_FALSE(Panel()->CanDouble());
    // None left: the goods again.
    NotAuctionPage({});
    EXPECT_EQ(Said(), Lines{S(Tx(P::TTS_TIP_EMPTY_THIS_CATEGORY))});
    Heard();
    EXPECT_EQ(Panel()->Level(), c.goodsLevel);
    EXPECT_EQ(Panel()->Stage(), Stage::Final);
    EXPECT_TRUE(Panel()->CanDouble());
  }
  // Sales left: their page one level above the sale.
  Show();
  FixedPrice(Level::SeventhMenu, Stage::Select, {10, 11, 111});
  Sent();
  Buy(R::Success);
  Heard();
  // With sales left, the panel goes one level up from the sale, to their list, where an empty
  // answer goes two levels up to the goods.
  NotAuctionPage(Sales(2, 70));
  EXPECT_EQ(Panel()->Level(), Level::SixthMenu);
  EXPECT_EQ(Panel()->Stage(), Stage::Server);
  EXPECT_EQ(Ids(Panel()->PageDeals()), (std::vector<std::int64_t>{70, 71}));
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(DealPanelResultsTest, AFailedPurchaseIsSaidAndGivesTheSaleBack) {
  struct Case {
    int result;
    std::string said;
  };
  // The texts differ from those of a join: an own sale has a buying text of its own, and
  // NotAuction, which a join explains, falls back to kFailed here.
  for (const Case& c :
       {Case{R::LessDiamond, Tx(P::TTS_TIP_NOT_MONEY) + " " + Tx(P::TTS_DIAMOND)},
        Case{R::NoDealId, Tx(P::TTS_TIP_NO_DEALID)},
        Case{R::isMysell, Tx(P::TTS_TIP_NOT_BUY_MYSELL)}, Case{R::NotAuction, Tx(kFailed)}}) {
    SCOPED_TRACE(c.result);
    Show();
    FixedPrice(Level::SixthMenu, Stage::Select, {10, 12});
    Sent();
    Buy(c.result);
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    // A failed purchase asks for nothing again, not even when the sale no longer exists. The panel
    // stays on the sale with its grid back.
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_EQ(Panel()->Level(), Level::SixthMenu);
    EXPECT_TRUE(GivenBack());
  }
}

TEST_F(DealPanelResultsTest, AConversionShowsTheGoldAsDigitsAndSpeaksItInWords) {
  Sent();
  testsupport::Deliver<SConversionGold>([](SConversionGold& m) {
    m.result = R::Success;
    m.goldNumber = 1200;
  });
  const std::string text = Tx(P::TTS_TIP_CONVERSION_SUCCEED);
  // The screen shows the number as digits, while the speech reads 1200 as 一千二百, one thousand two
  // hundred, so the two texts are built separately and must be compared separately.
  EXPECT_EQ(Panel()->TipText(), text + " 1200 " + kGold);
  EXPECT_EQ(Said(), Lines{S(text + " 一千二百 " + kGold)});
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(GivenBack());

  struct Case {
    int result;
    std::string said;
  };
  for (const Case& c : {Case{R::LessDiamond, Tx(P::TTS_TIP_NOT_MONEY) + " " + Tx(P::TTS_DIAMOND)},
                        Case{R::NoDealId, Tx(kFailed)}}) {
    SCOPED_TRACE(c.result);
    // The panel is not shown anew: the previous result gave it back, and Sent locks it again for
    // this one.
    Sent();
    testsupport::Deliver<SConversionGold>([&](SConversionGold& m) { m.result = c.result; });
    EXPECT_EQ(Said(), Lines{S(c.said)});
    Heard();
    EXPECT_TRUE(GivenBack());
  }
}

// The panel's steps normally wait until its tip has been heard. When the tip is refused no such
// end comes, so the step has to run anyway; otherwise the grid would stay hidden and double taps
// refused for good.
TEST_F(DealPanelResultsTest, AResultWhoseSpeechIsRefusedStillGivesThePanelBack) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> result;
    Level after;
  };
  // The three cases cover a tip followed by nothing but the unlocking, one followed by a change of
  // level, and one for an empty list.
  const std::vector<Case> cases{
      {"a conversion", [] {},
       [] {
         testsupport::Deliver<SConversionGold>(
             [](SConversionGold& m) { m.result = R::LessDiamond; });
       },
       Level::FirstMenu},
      {"a sale taken down", [this] { OwnSale(3, 0); }, [] { Result<SOutawayer>(R::Success, 1); },
       Level::ThirdMenu},
      {"an empty welfare list",
       [this] { Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare); },
       [] { WelfareList({}); }, Level::FirstMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    Sent();
    // A more urgent line holds the voice.
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
    c.result();
    // Pump and not Heard, because the panel has no speech of its own whose end could be played
    // out.
    Pump(2);
    EXPECT_EQ(Panel()->Level(), c.after);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

// --- Sales leaving a list on screen -----------------------------------------------------------

TEST_F(DealPanelResultsTest, ASaleGoneFromTheShownPageIsNoLongerListed) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> gone;
    Level level;
    std::vector<std::int64_t> page;
  };
  // A sale leaves either while its list is shown or while a sale's actions are open one level
  // deeper. Both end on the list without it: own sales 1 to 3 lose 2 in the first case and show 1
  // and 3. No request is waiting here, which is what allows the panel to move at once.
  const std::vector<Case> cases{
      {"an own sale bought, on its list",
       [this] {
         MyDealEntry(MyDeal::MySellList);
         MySales(Sales(3));
       },
       [] { Gone<SDealBuyed>(2); },
       Level::ThirdMenu,
       {1, 3}},
      {"an own sale gone, from its actions",
       [this] { OwnSale(3, 0); },
       [] { Gone<SSellDisappear>(1); },
       Level::ThirdMenu,
       {2, 3}},
      {"a joined auction taken down",
       [this] {
         JoinedKinds(1);
         MyAuctions(Sales(2, 40));
       },
       [] { Gone<SOutawayed>(40); },
       Level::FourthMenu,
       {41}},
      {"a joined auction gone, from its actions",
       [this] {
         JoinedKinds(1);
         MyAuctions(Sales(2, 40));
         Open().enterFifthMenu(true);
       },
       [] { Gone<SAuctionDisappear>(41); },
       Level::FourthMenu,
       {40}},
      {"a welfare sale gone",
       [this] { WelfareSale(3, 0); },
       [] { Gone<SSkyWelfareDisappear>(1); },
       Level::SecondMenu,
       {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    c.gone();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Ids(Panel()->PageDeals()), c.page);
    EXPECT_TRUE(Panel()->ListShown());
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelResultsTest, TheLastSaleGoneSaysTheListIsEmptyAndStepsBack) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> gone;
    int said;
    Level back;
  };
  // Each start holds a single sale, so its notice empties the list. The panel then acts as it does
  // for an empty reply, with that list's own text, and returns to the level from which the list
  // was opened.
  const std::vector<Case> cases{
      {"the own sales", [this] { OwnSale(1, 0); }, [] { Gone<SDealBuyed>(1); },
       P::TTS_TIP_EMPTY_MY_SELL, Level::SecondMenu},
      {"the joined kongfu souls",
       [this] {
         JoinedKinds(1);
         MyAuctions(Sales(1, 40));
       },
       [] { Gone<SAuctionDisappear>(40); }, P::TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION,
       Level::ThirdMenu},
      {"the joined welfare",
       [this] {
         JoinedKinds(0);
         MyWelfareAuctions(Sales(1, 40));
       },
       [] { Gone<SMySkyWelfareDisappear>(40); }, P::TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION,
       Level::ThirdMenu},
      {"the welfare sales", [this] { WelfareSale(1, 0); }, [] { Gone<SSkyWelfareDisappear>(1); },
       P::TTS_TIP_EMPTY_SKTWELFARE, Level::FirstMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    // Taken before the notice, so that the empty tip must be the one line spoken afterwards.
    Said();
    c.gone();
    EXPECT_EQ(Said(), Lines{S(Tx(c.said))});
    EXPECT_FALSE(Panel()->ListShown());
    // The list is gone but the way back waits for the tip, so double taps must be refused in
    // between; there is no sale left for them to act on.
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_EQ(Panel()->Level(), c.back);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelResultsTest, ASaleGoneElsewhereLeavesTheShownLevelAlone) {
  struct Case {
    const char* name;
    std::function<void()> at;
    std::function<void()> gone;
  };
  // The ids are picked to collide: own sale 1 is bought while welfare sale 1 is shown, and joined
  // welfare sale 40 goes while soul 40 is shown. Comparing ids alone would remove the wrong sale.
  // Sale 11 of twelve lies behind the shown page, and in the last case the step belongs to the
  // awaited result.
  const std::vector<Case> cases{
      {"off the page",
       [this] {
         MyDealEntry(MyDeal::MySellList);
         MySales(Sales(12));
       },
       [] { Gone<SDealBuyed>(11); }},
      {"from another list", [this] { WelfareSale(3, 0); }, [] { Gone<SDealBuyed>(1); }},
      {"a joined welfare sale while the kongfu souls show",
       [this] {
         JoinedKinds(1);
         MyAuctions(Sales(2, 40));
       },
       [] { Gone<SMySkyWelfareDisappear>(40); }},
      {"while a request waits",
       [this] {
         OwnSale(3, 0);
         Sent();
       },
       [] { Gone<SDealBuyed>(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    c.at();
    const Level level = Panel()->Level();
    // Ids copies the numbers out, so this stays as it was even if the notice changes the panel's
    // page.
    const auto page = Ids(Panel()->PageDeals());
    Said();
    c.gone();
    EXPECT_EQ(Said(), Lines{});
    EXPECT_EQ(Panel()->Level(), level);
    EXPECT_EQ(Ids(Panel()->PageDeals()), page);
  }
  // Hidden, the panel hears none of them.
  EXPECT_FALSE(DealEvents::OnBuyDealed.Empty());
  // The check just before proves that the shown panel was subscribed; without it, the empty events
  // below could also mean that it never listened.
  Panel()->Hide();
  Pump();
  // A handler left on one of these would still be called for a panel that is hidden. The event's
  // name is printed, as the loop gives no other hint which one failed.
  for (auto* ev : {&DealEvents::OnOutawayed, &DealEvents::OnBuyDealed,
                   &DealEvents::OnMyAuctionDisappear, &DealEvents::OnSkyWelfareDisappear,
                   &DealEvents::OnMySellDisappear, &DealEvents::OnMySkyWelfareDisappear})
    EXPECT_TRUE(ev->Empty()) << ev->Name();
}

}  // namespace deal_panel_results_test
}  // namespace dealpaneltest
