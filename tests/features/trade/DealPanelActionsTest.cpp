// The trading house panel's double tap: the level each entry opens, the request each sends, the
// diamond and silver checks with their spoken refusals, the host's price and diamond dialogs
// answered through the host's own road (any text), the two-tap confirmation, and the panel
// coming back after a request the manager refused.

#include <climits>
#include <functional>

#include "DealPanelTestEnv.h"
#include "features/trade/ShopManager.h"
#include "hub/ISkills.h"
#include "login/HostCallbacks.h"
#include "net/JewelryInfo.h"
#include "net/KongfuSoul.h"

namespace dealpaneltest {
namespace deal_panel_actions_test {

namespace {

using Dialog = engine::AndroidHost::DialogAnswer;

// The one soul id that HasKongfuSoulInBag answers for. The listing test expects it back as the
// instance id of the request, so a soul meant to be sold must carry it.
constexpr std::int64_t kSoulId = 9001;
constexpr int kJewelryInstance = 77;

// Expected lines build their numbers with the same helper from Utils, so these tests check which
// numbers are spoken and where they stand, not how a number is worded.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// The bag's and the kongfu souls' goods that may be sold, besides the fixture's world.
struct Goods : World, hub::ISkills {
  // Kept by value. The getters below build new shared copies on every call, so changing a vector
  // later does not alter a list that was already handed out.
  std::vector<kongfusoul::msg::KongfuSoul> souls;
  std::vector<int> items;
  std::vector<jewelry::msg::JewelryInfo> jewelry;
  // The count is the same whatever item id is asked for.
  std::int64_t itemsHeld = 5;
  // Cleared in the middle of a test to make the soul vanish between the typed price and the
  // confirming tap. The list in souls is not touched by it.
  bool soulInBag = true;
  std::vector<std::shared_ptr<const kongfusoul::msg::KongfuSoul>> GetCanDealKongfuSoulInBag()
      override {
    std::vector<std::shared_ptr<const kongfusoul::msg::KongfuSoul>> out;
    for (const auto& s : souls)
      out.push_back(std::make_shared<const kongfusoul::msg::KongfuSoul>(s));
    return out;
  }
  bool HasKongfuSoulInBag(std::int64_t id) override { return soulInBag && id == kSoulId; }
  std::vector<int> GetCanDealItemInBag() override { return items; }
  std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>> GetCanDealJewelryInBag() override {
    std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>> out;
    for (const auto& j : jewelry)
      out.push_back(std::make_shared<const jewelry::msg::JewelryInfo>(j));
    return out;
  }
  bool HasJewelry(int id) override { return id == kJewelryInstance; }
  std::int64_t GetItemNum(int) override { return itemsHeld; }
  // A simple formula that depends on both arguments, so swapped or dropped ones show up: star 4
  // with 2 trades done gives 4 * 10 - 2 = 38, the number the jewelry test expects to hear.
  int GetJewelryLeftDealTimes(int star, int dealTimes) override { return star * 10 - dealTimes; }
};

}  // namespace

// Puts a Goods world behind the panel and offers helpers that bring it to a chosen level. The
// auction and fixed-price helpers call the enter methods directly and so skip the request that a
// double tap would send; SellGood goes through real double taps from level 3 on.
class DealPanelActionsTest : public DealPanelTest {
 protected:
  void SetUp() override {
    DealPanelTest::SetUp();
    // One Goods object stands behind the four providers and the base's world pointer. A test that
    // changes goldLeaf, silver or souls through goods therefore changes what the panel and the
    // manager are given, even after a level was entered.
    goods = std::make_shared<Goods>();
    world = goods;
    role.emplace(testsupport::kUse, world);
    guide.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    skills.emplace(testsupport::kUse, goods);
    // The two currency names are added to the fixture's texts because the expected fee and
    // conversion lines end in the words "silver" and "gold".
    auto texts = Texts();
    texts.push_back({trade::ShopManager::TTS_PROPERTY_SILVER, "silver"});
    texts.push_back({trade::ShopManager::TTS_PROPERTY_GOLD, "gold"});
    SetStrings(texts);
    // The host's dialog answers reach the panel by the login road, as on a phone.
    login::JoinHostCallbacks();
    cueToken = ProjectUtils::OnDoubleTaped.Add([this] { ++cues; });
  }
  void TearDown() override {
    // The handler captures this, so it must be gone before the fixture is destroyed; a double tap
    // raised later would otherwise count into a dead object.
    ProjectUtils::OnDoubleTaped.Remove(cueToken);
    login::LeaveHostCallbacks();
    // Released before the base tears down, the reverse of the order in which SetUp built it.
    skills.reset();
    DealPanelTest::TearDown();
  }

  // The panel shown afresh at level 1, also when it shows already.
  void Reopen() {
    // Table tests call this once per case. Hiding and pumping first makes the case start from a
    // new show instead of from the level, stage or lock that the case before left behind.
    if (Panel() != nullptr && Panel()->IsShow()) {
      Panel()->Hide();
      Pump();
    }
    Show();
  }
  // The level's entry `index` selected (what it says is dropped).
  void Choose(int index) {
    // With the entry's own line dropped here, the next Said() holds just what the following double
    // tap spoke and can be compared with a full list of lines.
    Open().OnSelect(index);
    Said();
  }
  // The next call of the host's dialog `method` is answered with `text` (or cancelled).
  static void Answer(const std::string& method, std::optional<std::string> text) {
    // Must be set up before the double tap that opens the dialog. The text may be anything a
    // player could type, such as "seven", because turning it into a number is part of what is
    // tested.
    engine::AndroidHost::Instance().ScriptDialog(method,
                                                 text ? Dialog::Enter(*text) : Dialog::Cancel());
  }
  // The class of the request sent since the last read ("" for none); forgotten.
  static std::string SentClass() {
    // The message is held before the reset, so its class name can still be read afterwards. The
    // reset keeps an old request from being taken for the answer to the next double tap.
    auto kept = OnlineMgr::Ins().LastSendMsg();
    OnlineMgr::Reset();
    return kept != nullptr ? kept->className() : "";
  }
  // Level 4 of the auction branch on the first sale of `sales` of the kind at `kindIndex`
  // (kongfu soul, item, jewelry), its entry `entry` selected.
  void AuctionSale(std::vector<MsgDeal> sales, int kindIndex, int entry) {
    // The page has to be in place before the levels are entered, since levels 3 and 4 are built
    // from its sales.
    AuctionPage(std::move(sales));
    Reopen();
    Probe& p = Open();
    // The first menu index tells enterSecondMenu which branch to build, so it is set before the
    // call. The same holds for the Choose calls below: each picks the entry that the next enter
    // call opens.
    p.mFirstMenuIndex = static_cast<int>(First::Auction);
    p.enterSecondMenu(true);
    Choose(kindIndex);
    p.enterThirdMenu(true);
    Choose(0);
    p.enterFourthMenu(true);
    Choose(entry);
  }
  // Level 5 of the fixed-price branch (stage Select) on the first sale of `sales`, whose kind
  // is the top-level category at `kindIndex`, its entry `entry` selected.
  void FixedPriceSale(std::vector<MsgDeal> sales, int kindIndex, int entry) {
    NotAuctionPage(std::move(sales));
    Reopen();
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::NotAuction);
    p.enterSecondMenu(true);
    Choose(kindIndex);
    // One level shows different lists depending on the stage, so the stage is set before each
    // enter call: Server for the list of sales at level 4, Select for the entries of one sale at
    // level 5. Level 3 is skipped, as for a category whose sales are reached directly.
    p.currentStage = Stage::Server;
    p.enterFourthMenu(true);
    Choose(0);
    p.currentStage = Stage::Select;
    p.enterFifthMenu(true);
    Choose(entry);
  }
  // Level 3 of My trades > Sell on the kind at `kindIndex` (kongfu soul, item, jewelry).
  void SellKind(int kindIndex) {
    // Ends on level 3 with the kind selected but not yet opened, which lets a test observe the
    // double tap that opens it or refuses an empty kind.
    Reopen();
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::MyDeal);
    p.enterSecondMenu(true);
    Choose(static_cast<int>(MyDeal::Sell));
    p.enterThirdMenu(true);
    Choose(kindIndex);
  }
  // Level 5 of Sell on the first good of the kind, its entry `entry` selected (the double taps
  // of levels 3 and 4 lead there).
  void SellGood(int kindIndex, int entry) {
    SellKind(kindIndex);
    // A real double tap, so the goods of this kind must be filled in beforehand. An empty kind is
    // refused at level 3, and the later selections would then land on the wrong level.
    DoubleTap();
    Choose(0);
    DoubleTap();
    Choose(entry);
    Said();
  }
  // The conversion entry of level 1 selected.
  void AtConversion() {
    Reopen();
    Choose(static_cast<int>(First::Conversion));
  }

  // The same object as the base's world, kept under its own type so that tests can reach souls,
  // items, jewelry and soulInBag.
  std::shared_ptr<Goods> goods;
  std::optional<testsupport::FakeProvider<hub::ISkills, Goods>> skills;
  engine::Event<>::Token cueToken{};
  // Counts the double tap cue, raised through ProjectUtils::OnDoubleTaped. It runs on through a
  // test, so compare it with a value read just before the tap.
  int cues = 0;
};

// --- Levels and requests ----------------------------------------------------------------------

TEST_F(DealPanelActionsTest, EachListEntrySendsItsRequestWithTheMenuHidden) {
  struct Case {
    const char* what;
    // Brings the freshly opened panel to the entry under test and stops short of the double tap,
    // which the loop below performs for the case.
    std::function<void()> reach;
    std::string request;
  };
  const std::vector<Case> cases{
      {"welfare", [this] { Choose(static_cast<int>(First::SkyWelfare)); },
       "deal::msg::CSkyWelfareDealList"},
      {"auction kind",
       [this] {
         // No entry is chosen here: the double tap acts on the one selected when the level opens.
         // The next test covers the kinds one by one.
         Open().mFirstMenuIndex = static_cast<int>(First::Auction);
         Open().enterSecondMenu(true);
       },
       "deal::msg::CAuctionDealList"},
      {"own sales",
       [this] {
         Open().mFirstMenuIndex = static_cast<int>(First::MyDeal);
         Open().enterSecondMenu(true);
         Choose(static_cast<int>(MyDeal::MySellList));
       },
       "deal::msg::CGetMySellDeal"},
      {"records",
       [this] {
         Open().mFirstMenuIndex = static_cast<int>(First::MyDeal);
         Open().enterSecondMenu(true);
         Choose(static_cast<int>(MyDeal::Record));
       },
       "deal::msg::CGetMyDealRecord"},
      {"joined welfare sales",
       [this] {
         Open().mFirstMenuIndex = static_cast<int>(First::MyDeal);
         Open().enterSecondMenu(true);
         Choose(static_cast<int>(MyDeal::MyAuction));
         Open().enterThirdMenu(true);
         Choose(0);
       },
       "deal::msg::CGetMyAuctionSkyWelfareDeal"},
      {"joined auctions",
       [this] {
         Open().mFirstMenuIndex = static_cast<int>(First::MyDeal);
         Open().enterSecondMenu(true);
         Choose(static_cast<int>(MyDeal::MyAuction));
         Open().enterThirdMenu(true);
         Choose(1);
       },
       "deal::msg::CGetMyAuctionDeal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen();
    c.reach();
    DoubleTap();
    EXPECT_EQ(SentClass(), c.request);
    // Once the request is out the panel is locked and its grid hidden until an answer arrives, so
    // an impatient second tap cannot ask again.
    EXPECT_FALSE(Panel()->CanDouble());
    EXPECT_FALSE(Panel()->GridShown());
  }
}

TEST_F(DealPanelActionsTest, AnAuctionKindAsksForItsDropTypeOnPageZero) {
  // The order of the menu is not the order of the drop types. No index equals its drop type in
  // these pairs, so a panel that sent the bare index would fail each of the three cases.
  const std::vector<std::pair<int, int>> kinds{{0, 4}, {1, 0}, {2, 7}};  // index, drop type
  for (const auto& [index, dropType] : kinds) {
    SCOPED_TRACE(index);
    Reopen();
    Open().mFirstMenuIndex = static_cast<int>(First::Auction);
    Open().enterSecondMenu(true);
    Choose(index);
    DoubleTap();
    auto sent = testsupport::TakeSent<CAuctionDealList>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->dropType, dropType);
    EXPECT_EQ(sent->page, 0);
  }
}

TEST_F(DealPanelActionsTest, TheFixedPriceCategoriesLeadToTheirStageOneLevelDeeper) {
  struct Case {
    const char* what;
    std::function<void()> reach;
    Level level;
    Stage stage;
  };
  // Returns a closure to be run later, after Reopen, because the menu has to be entered on the
  // panel of that case. The index is captured by value since the call that received it is over by
  // then.
  const auto top = [this](int index) {
    return [this, index] {
      Open().mFirstMenuIndex = static_cast<int>(First::NotAuction);
      Open().enterSecondMenu(true);
      Choose(index);
    };
  };
  // Builds on top: the category is chosen at level 2, then level 3 is entered by hand with the
  // stage a double tap on a category with sub-categories leaves, which the first case checks.
  const auto second = [this, top](int topIndex, int index) {
    return [=, this] {
      top(topIndex)();
      Open().currentStage = Stage::Menu;
      Open().enterThirdMenu(true);
      Choose(index);
    };
  };
  const std::vector<Case> cases{
      {"10 has sub-categories", top(0), Level::ThirdMenu, Stage::Menu},
      {"20 is a leaf with goods", top(1), Level::ThirdMenu, Stage::Final},
      {"11 has sub-categories", second(0, 0), Level::FourthMenu, Stage::Menu},
      {"12 is a leaf with goods", second(0, 1), Level::FourthMenu, Stage::Final},
      {"111 is a leaf with goods",
       [this, second] {
         // Reaches 111 by way of 11: the double tap opens level 4 with the sub-categories of 11,
         // the first of them is selected, and the loop's own double tap then opens its goods at
         // level 5.
         second(0, 0)();
         DoubleTap();
         Choose(0);
       },
       Level::FifthMenu, Stage::Final},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen();
    c.reach();
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(Panel()->Stage(), c.stage);
    // Walking through the category tree is answered from local data, so unlike the list requests
    // it must leave the panel unlocked.
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelActionsTest, ACategoryWithoutSubCategoriesOrGoodsAndAnEmptyTreeLeaveTheLevel) {
  Reopen();
  // Cleared after opening and before the double tap, so the fixed-price entry is still in the menu
  // but has no category to lead to.
  Open().category.clear();
  Choose(static_cast<int>(First::NotAuction));
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);

  Reopen();
  Open().mFirstMenuIndex = static_cast<int>(First::NotAuction);
  Open().enterSecondMenu(true);
  // Added after level 2 was entered, which puts it at the end of the list; the last index
  // therefore selects it. The level must hold, because opening it would show an empty menu.
  Open().mCurrentNotAuctionCategoryList.push_back(99);  // no row, no goods
  Choose(static_cast<int>(Open().mCurrentNotAuctionCategoryList.size()) - 1);
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(DealPanelActionsTest, AChosenGoodOrJewelryKindAsksForItsSalesOnPageZero) {
  struct Case {
    const char* what;
    std::function<void()> reach;
    std::vector<std::int32_t> ids;
  };
  // Selects a top-level category and double taps it, leaving the panel at level 3 on either
  // sub-categories or goods, depending on the category.
  const auto notAuction = [this](int topIndex) {
    Open().mFirstMenuIndex = static_cast<int>(First::NotAuction);
    Open().enterSecondMenu(true);
    Choose(topIndex);
    DoubleTap();
  };
  const std::vector<Case> cases{
      // A category of one level lists its goods at level 3: the chosen one alone.
      {"second good of 20",
       [=, this] {
         notAuction(1);
         Choose(1);
       },
       {202}},
      {"jewelry kind 72",
       [=, this] {
         notAuction(3);
         Choose(1);
       },
       {702}},
      {"the good of 12 at level 4",
       [=, this] {
         notAuction(0);
         Choose(1);
         DoubleTap();
         Choose(0);
       },
       {104}},
      {"second good of 111 at level 5",
       [=, this] {
         notAuction(0);
         Choose(0);
         DoubleTap();
         Choose(0);
         DoubleTap();
         Choose(1);
       },
       {102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen();
    c.reach();
    // Drops whatever the way there may have sent, so the message taken below can only come from
    // the final double tap.
    OnlineMgr::Reset();
    DoubleTap();
    auto sent = testsupport::TakeSent<CNotAuctionDealList>();
    ASSERT_NE(sent, nullptr);
    // Compares the whole list, so a request that also named the neighbouring goods of the category
    // would fail. For the last case the path is 10, 11, 111 and then its second good, which gives
    // exactly {102}.
    EXPECT_EQ(sent->dealCfgId, c.ids);
    EXPECT_EQ(sent->page, 0);
    EXPECT_FALSE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelActionsTest, TheSalesStagesMoveToSelectAndInfoOneLevelDeeper) {
  NotAuctionPage({Sale(1)});
  Reopen();
  Probe& p = Open();
  p.mFirstMenuIndex = static_cast<int>(First::NotAuction);
  p.enterSecondMenu(true);
  Choose(0);  // kongfu souls
  struct Step {
    Level from;
    Stage stage;
    int entry;
    Level to;
    Stage then;
  };
  // The rule in the table: from Server the double tap goes one level down to Select, and from
  // Select one level down to Info. The same rule holds at several depths because categories end at
  // different levels of the tree.
  const std::vector<Step> steps{
      {Level::FourthMenu, Stage::Server, 0, Level::FifthMenu, Stage::Select},
      {Level::FifthMenu, Stage::Server, 0, Level::SixthMenu, Stage::Select},
      {Level::SixthMenu, Stage::Server, 0, Level::SeventhMenu, Stage::Select},
      {Level::FifthMenu, Stage::Select, 0, Level::SixthMenu, Stage::Info},
      {Level::SixthMenu, Stage::Select, 0, Level::SeventhMenu, Stage::Info},
      {Level::SeventhMenu, Stage::Select, 0, Level::EighthMenu, Stage::Info},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.from) * 10 + static_cast<int>(s.stage));
    // Stage, page, selections and level are written directly, without an enter call, so a step
    // does not depend on where the step before it ended.
    p.currentStage = s.stage;
    p.mCurrentPageDealList = Mgr().GetCurrentDealList();
    p.mFourthMenuIndex = p.mFifthMenuIndex = p.mSixthMenuIndex = 0;
    p.menuStage = s.from;
    p.mFifthMenuIndex = p.mSixthMenuIndex = p.mSeventhMenuIndex = s.entry;
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), s.to);
    EXPECT_EQ(Panel()->Stage(), s.then);
  }
  // Level 8 lists property lines only: a double tap there does nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::EighthMenu);
  EXPECT_TRUE(testsupport::NothingSent());
}

// --- Joining and buying ------------------------------------------------------------------------

TEST_F(DealPanelActionsTest, JoiningAndBuyingAreCheckedAgainstTheDiamondsHeld) {
  // Builds a sale whose price is per unit, with the stack size set apart from it. The drop type
  // defaults to 0, an item; the soul cases pass 4.
  const auto stack = [](int price, int number, int dropType = 0) {
    MsgDeal d = Sale(1, dropType, kOther, price);
    d.item.number = number;
    return d;
  };
  struct Case {
    const char* what;
    MsgDeal sale;
    int goldLeaf;
    std::function<void(MsgDeal)> reach;
    std::string request;  // "" for the refusal
  };
  // Entry 1 of an auction sale is the one that joins; entry 0 shows its information.
  const auto auction = [this](MsgDeal s) { AuctionSale({s}, 1, 1); };
  // A welfare sale is joined straight from the list at level 3, so there is no fourth level to
  // enter and no entry to choose.
  const auto welfare = [this](MsgDeal s) {
    WelfareList({s});
    Reopen();
    Open().mFirstMenuIndex = static_cast<int>(First::SkyWelfare);
    Open().enterSecondMenu(true);
    Open().enterThirdMenu(true);
  };
  const auto buy = [this](MsgDeal s) { FixedPriceSale({s}, 0, 1); };
  // The first two cases hold 100 diamonds against the same stack: the auction asks 30 * 5 = 150
  // and is refused, the welfare sale asks 30 and is sent. In the 32-bit case the true cost is
  // 4000000000; a wrapped product would be -294967296 and would look affordable.
  const std::vector<Case> cases{
      {"5 units at 30 cost 150", stack(30, 5), 100, auction, ""},
      {"a welfare stack costs its price alone", stack(30, 5), 100, welfare, "deal::msg::CAuction"},
      {"exactly enough", stack(30, 5), 150, auction, "deal::msg::CAuction"},
      // 2 000 000 000 x 2 does not fit in 32 bits: the cost is counted in 64.
      {"a cost past 32 bits", stack(2000000000, 2), INT_MAX, auction, ""},
      {"a soul at 90 with 90", stack(90, 1, 4), 90, buy, "deal::msg::CDealBuy"},
      {"a soul at 90 with 89", stack(90, 1, 4), 89, buy, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the level is reached, since entries may already take the diamonds held into
    // account when they are built.
    goods->goldLeaf = c.goldLeaf;
    c.reach(c.sale);
    // Reaching the entry can speak and send on its own; both are cleared so that the checks below
    // see the double tap alone.
    Said();
    OnlineMgr::Reset();
    DoubleTap();
    EXPECT_EQ(SentClass(), c.request);
    if (c.request.empty()) {
      // A refusal is both spoken and shown as a tip. It takes no lock, so the player can choose
      // something else at once.
      EXPECT_EQ(Said(), Lines{S("t6456 t6452")});
      EXPECT_EQ(Panel()->TipText(), "t6456 t6452");
      EXPECT_TRUE(Panel()->CanDouble());
    } else {
      EXPECT_FALSE(Panel()->CanDouble());
    }
  }
}

TEST_F(DealPanelActionsTest, TheBuyEntrySpeaksThePriceAgainstTheDiamondsHeld) {
  struct Case {
    const char* what;
    int price, number, goldLeaf;
    std::string spoken;
  };
  const std::string buy = "t6437,t2715";
  // The line is made of the total price, the diamonds held and, if they fall short, a closing
  // refusal. With 12 * 5 = 60 the refusal follows when 0 are held and is absent when exactly 60
  // are held, so equality counts as enough.
  const std::vector<Case> cases{
      {"none held", 12, 5, 0, buy + N(60) + "t6452,t380 " + N(0) + "t6452,t6456 t6452"},
      {"exactly enough", 12, 5, 60, buy + N(60) + "t6452,t380 " + N(60) + "t6452"},
      {"more than enough", 10, 2, 100, buy + N(20) + "t6452,t380 " + N(100) + "t6452"},
      // 2 000 000 000 x 2 does not fit in 32 bits: the price is counted in 64.
      {"a price past 32 bits", 2000000000, 2, INT_MAX,
       buy + N(4000000000) + "t6452,t380 " + N(INT_MAX) + "t6452,t6456 t6452"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The spoken line is put together when level 5 is entered, so the diamonds must be set before
    // FixedPriceSale; a later change would not show in the text read below.
    goods->goldLeaf = c.goldLeaf;
    MsgDeal sale = Sale(1, 0, kOther, c.price);
    sale.item.number = c.number;
    FixedPriceSale({sale}, 1, 1);
    ASSERT_EQ(Open().mListMenuTTS.size(), 2u);
    EXPECT_EQ(Open().mListMenuTTS[1], c.spoken);
    // The grid's label stays the entry's name.
    EXPECT_EQ(Open().MenuTexts()[1], "t6437");
  }
}

TEST_F(DealPanelActionsTest, AJoinedAuctionIsLeftWhateverTheDiamonds) {
  MsgDeal joined = Sale(5, 0, kOther, 30);
  // The player's own role id among the bidders turns entry 1 from joining into leaving.
  joined.auctionRoles.insert(kMe);
  // With no diamonds, joining at 30 would be refused. The request still goes out because leaving
  // costs nothing and must not pass through the diamond check.
  goods->goldLeaf = 0;
  AuctionSale({joined}, 1, 1);
  DoubleTap();
  auto sent = testsupport::TakeSent<CCancelAuction>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->dealId, 5);
}

TEST_F(DealPanelActionsTest, AJewelrySalesBidEntrySpeaksItsPropertyAndThenJoins) {
  MsgDeal piece = Sale(8, 7, kOther, 10);
  piece.jewelry.quality = 3;
  piece.jewelry.star = 4;
  piece.jewelry.beginDealTime = 0;
  AuctionSale({piece}, 2, 1);
  // One double tap does two things here: it speaks the property line and sends the join request,
  // so both are checked.
  DoubleTap();
  // Level 2 of the jewelry row 801, quality 3, star 4; no trade history, so no date.
  EXPECT_EQ(Said(), Lines{S("t6515 " + N(2) + " " + N(3) + " " + N(4))});
  auto sent = testsupport::TakeSent<CAuction>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->dealId, 8);

  // The information entry speaks the property alone; with a trade history the date from which
  // it may be sold and the trades left follow.
  piece.jewelry.dealTimes = 2;
  piece.jewelry.beginDealTime = 1700000000;
  AuctionSale({piece}, 2, 0);
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t6515 " + N(2) + " " + N(3) + " " + N(4) + "t6518 " +
                            Utils::GetOneTimeMonthDay(1700000000, true) + "t6517 " + N(38))});
  // Information needs no answer from the server, hence no request and no lock.
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(DealPanelActionsTest, OwnSalesAreTakenDownByTheirTakeDownEntry) {
  struct Case {
    const char* what;
    int dropType;
    int entry;
    bool takesDown;
  };
  // The position of the take-down entry depends on the kind. Items and souls have a detail entry
  // first, so it is entry 1; jewelry and room designs have no detail entry, so it is entry 0. A
  // fixed index would fail for one of the two groups.
  const std::vector<Case> cases{
      {"an item's detail entry", 0, 0, false},     {"an item's take-down entry", 0, 1, true},
      {"a jewelry sale's only entry", 7, 0, true}, {"a room design's only entry", 5, 0, true},
      {"a soul's take-down entry", 4, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MySales({Sale(40, c.dropType, kMe)});
    Reopen();
    Probe& p = Open();
    p.mFirstMenuIndex = static_cast<int>(First::MyDeal);
    p.enterSecondMenu(true);
    Choose(static_cast<int>(MyDeal::MySellList));
    p.enterThirdMenu(true);
    Choose(0);
    p.enterFourthMenu(true);
    Choose(c.entry);
    DoubleTap();
    auto sent = testsupport::TakeSent<COutaway>();
    EXPECT_EQ(sent != nullptr, c.takesDown);
    if (sent != nullptr) {
      EXPECT_EQ(sent->dealId, 40);
    }
    // The level stays the same whether or not a request went out: the own sales list is not left
    // by the tap itself.
    EXPECT_EQ(Panel()->Level(), Level::FourthMenu);
  }
}

// --- The diamond conversion ------------------------------------------------------------------

TEST_F(DealPanelActionsTest, TheDiamondDialogsAnswerIsCheckedAndConfirmedByASecondTap) {
  struct Case {
    const char* what;
    // An empty optional stands for a cancelled dialog, which gets the same line as text that is no
    // number.
    std::optional<std::string> typed;
    std::string line;
    bool armed;
  };
  // The player holds 100 diamonds, so 100 and 101 mark the upper edge and 0 the lower one. A
  // number inside the range arms the confirmation; the other answers must leave it unarmed.
  const std::vector<Case> cases{
      // 7 x 150 / 100 = 10.5, rounded up.
      {"seven diamonds", "7", "t6449 t6452 " + N(7) + " " + N(11) + " gold", true},
      {"all the diamonds held", "100", "t6449 t6452 " + N(100) + " " + N(150) + " gold", true},
      {"none", "0", "t6477", false},
      {"more than held", "101", "t6480", false},
      {"not a number", "seven", "t6450", false},
      {"cancelled", std::nullopt, "t6450", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtConversion();
    Answer("InputDiamondNumber", c.typed);
    DoubleTap(3);
    EXPECT_EQ(Said(), Lines{S(c.line)});
    // The panel stays locked while the line is being spoken, whichever way the answer went.
    // Heard() stands for the end of the speech and brings the unlocking, so the state after it is
    // checked separately.
    EXPECT_FALSE(Panel()->CanDouble());
    EXPECT_FALSE(Panel()->GridShown());
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->TwoConfirm(), c.armed);
    // An armed prompt keeps the menu hidden; a refused number gives it back.
    EXPECT_EQ(Panel()->GridShown(), !c.armed);
    EXPECT_TRUE(testsupport::NothingSent());
  }
  // An armed prompt is confirmed by the next double tap without asking the host again.
  AtConversion();
  Answer("InputDiamondNumber", "7");
  DoubleTap(3);
  Heard();
  EXPECT_EQ(Open().updateDiamondString, "t6449 t6452 " + N(7) + " " + N(11) + " gold");
  // The calls made in the loop above are still counted, so the number is noted here and compared
  // after the confirming tap instead of being checked against a fixed value.
  const int calls = HostCalls("InputDiamondNumber");
  DoubleTap();
  auto sent = testsupport::TakeSent<CConversionGold>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->diamondNumber, 7);
  // Sending uses up the confirmation. Were it still armed, a later double tap could convert the
  // same number again without asking.
  EXPECT_FALSE(Panel()->TwoConfirm());
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_EQ(HostCalls("InputDiamondNumber"), calls);
}

TEST_F(DealPanelActionsTest, ANumberThatNoOpenDialogAsksForIsDropped) {
  AtConversion();
  // The end and cancel events are raised directly, with no dialog open. The panel has to ignore
  // them, or a stray number would arm a conversion the player never asked for.
  DealEvents::OnInputDiamondNumberEnd.Raise(7);
  DealEvents::OnInputDealPriceEnd.Raise(25);
  DealEvents::OnCancelInputDiamondNumber.Raise();
  DealEvents::OnCancelInputDealPrice.Raise();
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_FALSE(Panel()->TwoConfirm());
  EXPECT_TRUE(Panel()->CanDouble());
  // While the diamond dialog is open a price answer is not its answer either.
  AtConversion();
  // A prompter that does nothing leaves the dialog open, which gives the test room to raise the
  // wrong event before the right answer comes.
  engine::AndroidHost::Instance().SetDialogPrompter([](const engine::AndroidHost::Dialog&) {});
  DoubleTap();
  DealEvents::OnInputDealPriceEnd.Raise(25);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_FALSE(Panel()->CanDouble());
  // The answer is still accepted, which shows that the price event neither closed the diamond
  // dialog nor ended the panel's wait for it.
  EXPECT_TRUE(engine::AndroidHost::Instance().AnswerDialog("7"));
  Pump(3);
  EXPECT_EQ(Said(), Lines{S("t6449 t6452 " + N(7) + " " + N(11) + " gold")});
  // The host is reached through Instance() and shared, so the prompter is taken off again; dialogs
  // opened later would otherwise stay unanswered.
  engine::AndroidHost::Instance().SetDialogPrompter(nullptr);
}

TEST_F(DealPanelActionsTest, AConversionTheManagerRefusesIsSaidAndGivesTheMenuBack) {
  AtConversion();
  Answer("InputDiamondNumber", "50");
  DoubleTap(3);
  Heard();
  // 50 was within the 100 held when it was typed and is not within 10. The amount is checked again
  // when the request is made, so passing the first check does not mean that the second tap sends.
  goods->goldLeaf = 10;  // spent meanwhile: the manager refuses the request
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t1984")});
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  // The confirmation does not survive the refusal: the next double tap has to ask for a number
  // again.
  EXPECT_FALSE(Panel()->TwoConfirm());
}

// --- Listing a good ---------------------------------------------------------------------------

TEST_F(DealPanelActionsTest, AnEmptyKindIsRefusedWithItsName) {
  // Goods starts with empty vectors, so no setup is needed for the three kinds to be empty.
  const std::vector<std::pair<int, std::string>> kinds{{0, "t6426"}, {1, "t6468"}, {2, "t9301"}};
  for (const auto& [index, name] : kinds) {
    SCOPED_TRACE(name);
    SellKind(index);
    DoubleTap();
    EXPECT_EQ(Said(), Lines{S("t6461 " + name)});
    EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
    EXPECT_TRUE(Panel()->CanDouble());
  }
}

TEST_F(DealPanelActionsTest, ATypedPriceIsSaidBackAndTheSecondTapListsTheGood) {
  // One good of each kind, each with a config id that has a trade row. The ids differ from the row
  // ids on purpose of the check below: soul 501 is listed under 101, item 1001 under 201 and
  // jewelry 801 under 701.
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = kSoulId;
  soul.kongfuSoulCfgId = 501;
  goods->souls = {soul};
  goods->items = {1001};
  jewelry::msg::JewelryInfo piece;
  piece.instanceId = kJewelryInstance;
  piece.jewelryCfgId = 801;
  goods->jewelry = {piece};
  struct Case {
    const char* what;
    int kind;
    int entry;
    bool numberStage;
    std::string prompt;
    // Souls and jewelry are named by their instance id. An item is a stack without one, so its
    // second value is 0.
    std::vector<std::int64_t> putaway;  // dealCfgId, instanceId, number, price
  };
  // The closing part shared by the prompts: the listing fee of 20 silver, which is said before the
  // player confirms.
  const std::string fee = " t6452 " + N(20) + " silver";
  const std::vector<Case> cases{
      {"a kongfu soul", 0, 1, false, "t6443 " + N(25) + fee, {101, kSoulId, 1, 25}},
      {"an item at its number stage",
       1,
       1,
       true,
       "t6490 " + N(25) + " t6452 " + N(1) + " " + N(25) + fee,
       {201, 0, 1, 25}},
      {"a jewelry piece", 2, 0, false, "t6443 " + N(25) + fee, {701, kJewelryInstance, 1, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SellGood(c.kind, c.entry);
    // An item passes through one more level, where the number to sell is set, before its price is
    // asked. Souls and jewelry are sold singly and open the price dialog from level 5.
    if (c.numberStage) {
      DoubleTap();
      EXPECT_EQ(Panel()->Level(), Level::SixthMenu);
      // The stage has no entries; the number is spoken, or the double tap went unanswered.
      EXPECT_EQ(Said(), Lines{S("t6485:" + N(1))});
    }
    Answer("InputDealPrice", "25");
    DoubleTap(3);
    EXPECT_EQ(HostCalls("InputDealPrice"), 1);
    EXPECT_EQ(Said(), Lines{S(c.prompt)});
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_TRUE(Panel()->TwoConfirm());
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Open().updatePriceString, c.prompt);
    // The first tap confirms and sends; the second falls on the locked panel.
    DoubleTap();
    DoubleTap();  // the confirmation is spent: nothing is listed twice
    auto sent = testsupport::TakeSent<CPutaway>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ((std::vector<std::int64_t>{sent->dealCfgId, sent->instanceId, sent->sellNumber,
                                         sent->sellPrice}),
              c.putaway);
    EXPECT_FALSE(Panel()->TwoConfirm());
    EXPECT_FALSE(Panel()->CanDouble());
    // Clears the host's record, because each case expects exactly one price dialog.
    engine::AndroidHost::Instance().ClearCalls();
  }
}

TEST_F(DealPanelActionsTest, APriceOutsideItsRangeOrNotANumberGivesTheMenuBack) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = kSoulId;
  soul.kongfuSoulCfgId = 501;
  goods->souls = {soul};
  struct Case {
    const char* what;
    std::optional<std::string> typed;  // ignored when `raised` is set
    std::optional<int> raised;         // the host's end event raised with this number
    std::string line;
  };
  // A number outside the range and text that cannot be read get different lines. Typed "-5" counts
  // as unreadable, while -5 raised as a number reaches the range check; 2147483648 is one more
  // than a 32-bit int can hold.
  const std::vector<Case> cases{
      {"zero", "0", std::nullopt, "t6479"},
      {"negative, raised as it is", std::nullopt, -5, "t6479"},
      {"negative, typed", "-5", std::nullopt, "t6451"},
      {"past int32", "2147483648", std::nullopt, "t6451"},
      {"not a number", "cheap", std::nullopt, "t6451"},
      {"cancelled", std::nullopt, std::nullopt, "t6451"},
  };
  auto& host = engine::AndroidHost::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SellGood(0, 1);
    if (c.raised) {
      // The dialog stays open on the host until the event, then is closed unanswered.
      host.SetDialogPrompter([](const engine::AndroidHost::Dialog&) {});
      DoubleTap();
      // Raised while the dialog is open, since the panel drops a price it is not waiting for.
      DealEvents::OnInputDealPriceEnd.Raise(*c.raised);
      host.SetDialogPrompter(nullptr);
      Pump(1);
    } else {
      Answer("InputDealPrice", c.typed);
      DoubleTap(3);
    }
    EXPECT_EQ(Said(), Lines{S(c.line)});
    Heard();
    if (c.raised) {
      // The raised event has already ended the wait, so this cancellation must not speak a second
      // line or lock the menu again.
      host.CancelDialog();  // a late answer: dropped
      Pump(2);
      EXPECT_EQ(Said(), Lines{});
    }
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_TRUE(Panel()->GridShown());
    EXPECT_FALSE(Panel()->TwoConfirm());
    EXPECT_EQ(Panel()->Level(), Level::FifthMenu);
    EXPECT_TRUE(testsupport::NothingSent());
  }
}

TEST_F(DealPanelActionsTest, TooLittleSilverForTheFeeAsksNoPrice) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = kSoulId;
  soul.kongfuSoulCfgId = 501;
  goods->souls = {soul};
  // One silver short. The fee is checked before the dialog opens, so the player does not type a
  // price that could not be used.
  goods->silver = 19;  // the fee is 20
  SellGood(0, 1);
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t6456 silver")});
  EXPECT_EQ(HostCalls("InputDealPrice"), 0);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(DealPanelActionsTest, AGoodNoRowTradesIsRefusedInsteadOfListedUnderAnotherRow) {
  jewelry::msg::JewelryInfo traded, untraded;
  traded.instanceId = kJewelryInstance;
  traded.jewelryCfgId = 801;
  untraded.instanceId = 78;
  untraded.jewelryCfgId = 899;  // no cfg::DealCfg row
  goods->jewelry = {traded, untraded};
  // Both pieces are opened in the same show of the panel, because the point is what the first one
  // leaves behind: its row 701 must not be used for the second.
  SellKind(2);
  DoubleTap();
  Choose(0);
  DoubleTap();  // level 5 of the traded piece: its row 701 is found
  EXPECT_EQ(Panel()->SellDealCfgId(), 701);
  // Swiping up goes back to the list of pieces at level 4, where the other one can be chosen.
  Swipe(D::Up);
  Choose(1);
  DoubleTap();  // level 5 of the other piece
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t6466")});
  EXPECT_EQ(HostCalls("InputDealPrice"), 0);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(DealPanelActionsTest, AListingTheManagerRefusesIsSaidAndGivesTheMenuBack) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = kSoulId;
  soul.kongfuSoulCfgId = 501;
  goods->souls = {soul};
  SellGood(0, 1);
  Answer("InputDealPrice", "25");
  DoubleTap(3);
  Heard();
  goods->soulInBag = false;  // gone meanwhile: the manager refuses the request
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("t1984")});
  EXPECT_TRUE(testsupport::NothingSent());
  // The manager logs why it refused, while the player hears the general line; checking the log
  // shows that the missing soul was the reason and not some other check.
  EXPECT_EQ(Errors(), Lines{"[DealManager.Putaway] role want to sell kongfuSoul not in bag."});
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_EQ(Panel()->Level(), Level::FifthMenu);
}

TEST_F(DealPanelActionsTest, ARefusalThatCannotBeSpokenStillGivesTheMenuBack) {
  auto texts = Texts();
  // The loop goes by reference so that the text is cleared in the list itself. The unlocking
  // normally follows the end of the spoken line, and here no such end will come.
  for (auto& [id, text] : texts)
    if (id == P::TTS_REQUEST_NOT_SENT) text.clear();  // an empty line is refused by the speech
  texts.push_back({trade::ShopManager::TTS_PROPERTY_SILVER, "silver"});
  SetStrings(texts);
  // A price of 1 keeps the diamond check out of the way, so the tap gets as far as the manager.
  MsgDeal sale = Sale(3, 0, kOther, 1);
  // Already among the joined auctions, though the page does not say so: the manager refuses.
  MyAuctions({sale});
  AuctionSale({sale}, 1, 1);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  // Pumping alone has to bring the menu back; Heard() is left out because nothing was spoken that
  // could end.
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(DealPanelActionsTest, PropertyLinesAndTapsWhileLockedDoNothing) {
  kongfusoul::msg::KongfuSoul soul;
  soul.kongfuSoulId = kSoulId;
  soul.kongfuSoulCfgId = 501;
  goods->souls = {soul};
  // Entry 0 opens the soul's information, unlike entry 1, which would ask for a price.
  SellGood(0, 0);
  DoubleTap();  // the soul's property lines at level 6
  EXPECT_EQ(Panel()->Level(), Level::SixthMenu);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::SixthMenu);
  EXPECT_EQ(HostCalls("InputDealPrice"), 0);
  EXPECT_TRUE(testsupport::NothingSent());

  // While a request is on its way a double tap does nothing, not even the cue.
  Reopen();
  Choose(static_cast<int>(First::SkyWelfare));
  DoubleTap();
  // Asserted and not just expected: without the lock the rest of the test would prove nothing.
  ASSERT_FALSE(Panel()->CanDouble());
  OnlineMgr::Reset();
  const int before = cues;
  DoubleTap();
  EXPECT_EQ(cues, before);
  EXPECT_TRUE(testsupport::NothingSent());
}

}  // namespace deal_panel_actions_test
}  // namespace dealpaneltest
