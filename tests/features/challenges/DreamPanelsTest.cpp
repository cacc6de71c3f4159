// The dream card and dream master panels on the fake speech engine, with the real dream
// manager fed with server messages: the card list by pages of ten with its page tips, a card's
// branch list (the next level by level, a top branch without cost, one or two cost items and
// the currency), the raise with its item check and each answer (a success builds the list
// again), and the masters (a top master said without a request, a level-0 row, plain and
// percentage bonuses, each answer, the wait that ends with the answer's speech, a show or the
// network's time-out). The bag and the currency names are fakes in the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/challenges/CardPanel.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "features/challenges/ZhougongPanel.h"
#include "hub/DreamEvent.h"
#include "hub/IBag.h"
#include "hub/ITrade.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace dream_panels_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using namespace dream::msg;

// Starts from this source file's own path, so the working directory plays no part as long as
// __FILE__ resolves. parent_path() drops the file name, and the three ".." climb from
// tests/features/challenges to the root above data/.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// One object answers for both hub interfaces, so a test changes the stock through the fixture's
// shop pointer and the panel sees it at once. The currency name carries "spoken" or "shown", which
// lets an expectation prove which form the panel asked for: currency 8 gives "spokencoin8" in
// speech and "showncoin8" in the list.
struct Shop : hub::IBag, hub::ITrade {
  std::map<int, std::int64_t> items;
  // operator[] makes an item that was not set count as 0, so a test that sets nothing holds
  // nothing.
  std::int64_t GetItemNum(int item) override { return items[item]; }
  std::string GetCurrencyType(int currency, bool tts) override {
    return std::string(tts ? "spoken" : "shown") + "coin" + std::to_string(currency);
  }
};

// Puts an expected text in the form in which Said() returns a spoken line. A bare text would not
// compare equal.
std::string S(const std::string& s) {
  return "[speech] " + s;
}
// Speech carries numbers in this converted form while Shown() has plain digits, which is why the
// same entry is written out twice in the expectations.
std::string N(int n) {
  return Utils::GetNumberTTSText(n);
}
// The page counts from zero, so Page(0) is the tip of the first page. The text depends on the
// TTS_PAGE string, so it is valid after SetUp has set the strings.
std::string Page(int page) {
  return ProjectUtils::GetPageTips(page);
}

// Fills in just the keys and the name. Costs and bonuses stay at their defaults, which the branch
// list shows as empty brackets and a cost of "0showncoin0".
cfg::DreamCardLevelCfg CardLevel(int id, int card, int branch, int level) {
  cfg::DreamCardLevelCfg r;
  r.id = id;
  r.cardCfgId = card;
  r.branchCardId = branch;
  r.level = level;
  r.branchName = "b" + std::to_string(branch);
  return r;
}

// Leaves the points and all bonuses at their defaults; a test sets those it wants to hear about.
cfg::ZhouGongLevelCfg MasterLevel(int id, int master, int level) {
  cfg::ZhouGongLevelCfg r;
  r.id = id;
  r.zhougongCfgId = master;
  r.level = level;
  return r;
}

// Gives each test built layouts, short strings, fake bag and currency names, and a new dream
// manager. Card and master tables are left to the tests, because several of them depend on a row
// being absent.
class DreamPanelsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterDreamViews(views);
    std::string className, error;
    // The panels load from the package built here, so the build comes before any Show(). A failed
    // build is fatal in SetUp, and gtest then skips the test's body.
    for (const char* layout : {"CardPanel.json", "ZhougongPanel.json"})
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    // The helper's swipes last 0.05 s, well inside this half second. The value is static and
    // outlives the test, so TearDown puts it back to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Short templates make each argument visible in the result. Branch 1 fills the first one with
    // b1, 0, nothing, "hp+5,atk+2,", 2 and stone; the currency part "30showncoin8" is added after
    // the template's text.
    SetStrings({{CardPanel::TTS_CARDBRANCH_INFO, "{0} lv{1} now[{2}] next[{3}] cost {4} {5};"},
                {CardPanel::TTS_CARDBRANCH_MAXLEVEL_INFO, "{0} lv{1} top[{2}]"},
                {CardPanel::TTS_ADD_PROP, "{0}+{1}"},
                {CardPanel::TTS_UPLEVEL_SUCCESS, "raised"},
                {CardPanel::TTS_UPLEVEL_ITEMLOW, "items short"},
                {CardPanel::TTS_UPLEVEL_MAXLEVEL, "at the top"},
                {CardPanel::TTS_UPLEVEL_NOCURRENCY, "money short"},
                {CardPanel::TTS_SECOND_ITEM, "and {0} {1};"},
                {CardPanel::TTS_HP, "hp"},
                {CardPanel::TTS_PHY_ATK, "atk"},
                {ZhougongPanel::TTS_ZHOUGONG_INFO, "{0} lv{1} now[{2}] next[{3}] points {4}"},
                {ZhougongPanel::TTS_ADD_INIT_PROP, "init "},
                {ZhougongPanel::TTS_SUCCESS, "master raised"},
                {ZhougongPanel::TTS_NO_DREAMPOINT, "no points"},
                {ZhougongPanel::TTS_MAXLEVEL, "master at the top"},
                {ZhougongPanel::TTS_NO_ADDITION, "nothing"},
                {ZhougongPanel::TTS_ZHOUGONG_LEVELLIMIT, "limit"},
                {ProjectUtils::TTS_PAGE, "page {0}:"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    shop = std::make_shared<Shop>();
    // The providers sit in optionals so that they can be made here, once the shop exists, and
    // taken down at a chosen point in TearDown.
    bag.emplace(testsupport::kUse, shop);
    trade.emplace(testsupport::kUse, shop);
    cfg::ItemCfg stone, jade;
    stone.id = 500;
    stone.name = "stone";
    jade.id = 501;
    jade.name = "jade";
    // The rows are written out as a table and read back by the real loader. Their ids, 500 and
    // 501, are the ones OneCard() uses as costs.
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{stone, jade}));
    // Reset comes first, so that cards and masters fed by an earlier test cannot show up in this
    // one.
    DreamManager::Reset();
    challenges::DreamManagerInit();
    // Refreshes the game's time on each pumped frame, so that the clock moved forward in the
    // time-out test is noticed by the next Pump.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
  }

  // The manager, the events and the tables are static, so whatever is left here would reach the
  // next test. Tables a test did not load are reset as well, which keeps this list independent of
  // the test that ran.
  void TearDown() override {
    DreamEvent::Reset();
    DreamManager::Reset();
    cfg::ItemCfg::Reset();
    cfg::DreamCardCfg::Reset();
    cfg::DreamCardLevelCfg::Reset();
    cfg::ZhouGongCfg::Reset();
    cfg::ZhouGongLevelCfg::Reset();
    cfg::PropTypeCfg::Reset();
    // The providers go in the reverse order of their creation, and before the base fixture is
    // taken down.
    trade.reset();
    bag.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // Returns a pointer the view manager keeps; the test must not delete it. The Pump between
  // showing and fetching gives the view its frames to load and to say its first line.
  template <class V>
  V* Show() {
    ViewManager::GetInstance().ShowView<V>();
    Pump();
    return ViewManager::GetInstance().GetView<V>();
  }
  // One finger moves between entries or levels of the panel, two fingers turn pages. The single
  // frame pumped afterwards is enough for the gesture to be handled.
  void Swipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  // Goes through the message's own handler, so the panel later reads what the manager made of it,
  // not data planted by the test.
  static void Cards(std::map<int, CardInfo> cards) {
    SCards m;
    m.mapCards = std::move(cards);
    m.handle();
  }
  static void Masters(std::map<int, int> masters) {
    SZhouGongs m;
    m.zhougonginfo = std::move(masters);
    m.handle();
  }
  // Card 1 has branches 1 (level 0 of 2), 2 (at its top) and 3 (two cost items).
  void OneCard() {
    cfg::DreamCardCfg card;
    card.id = 1;
    card.cardName = "moon";
    cfg::DreamCardCfg::Load(tools::TableWriter::Write(std::vector<cfg::DreamCardCfg>{card}));
    // The level-0 row holds the price of reaching level 1: two of item 500 and 30 of currency 8.
    auto b1 = CardLevel(1, 1, 1, 0);
    b1.needItemId1 = 500;
    b1.needItemNum1 = 2;
    b1.currency = 8;
    b1.currencyNum = 30;
    // No row of branch 2 lies above level 1, which is what makes this one its top.
    auto top = CardLevel(3, 1, 2, 1);
    top.addHp = 9;
    auto b3 = CardLevel(4, 1, 3, 0);
    b3.needItemId1 = 500;
    b3.needItemNum1 = 1;
    b3.needItemId2 = 501;
    b3.needItemNum2 = 1;
    // The next level of branch 1 stands after another branch's row.
    auto b1next = CardLevel(5, 1, 1, 1);
    b1next.addHp = 5;
    b1next.addPhyAtk = 2;
    auto b3next = CardLevel(6, 1, 3, 1);
    // Branch 1 goes from row id 1 to row id 5. Taking the following row or id + 1 would land on
    // row 2, which belongs to branch 2, so the lookup has to match branch and level.
    cfg::DreamCardLevelCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::DreamCardLevelCfg>{b1, CardLevel(2, 1, 2, 0), top, b3, b1next, b3next}));
    CardInfo info;
    // Maps each branch to its current level. Branch 2 is put at 1, the level of its top row.
    info.mapCardInfo = {{1, 0}, {2, 1}, {3, 0}};
    Cards({{1, info}});
  }

  std::shared_ptr<Shop> shop;
  std::optional<testsupport::FakeProvider<hub::IBag, Shop>> bag;
  std::optional<testsupport::FakeProvider<hub::ITrade, Shop>> trade;
};

}  // namespace

TEST_F(DreamPanelsTest, WithNoCardsNothingIsSaidAndADoubleTapDoesNothing) {
  auto* panel = Show<CardPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Shown().empty());
  EXPECT_EQ(Said(), Lines{});
  DoubleTap();
  // Index 0 means the card list is still the one shown; with no card there is nothing to open.
  EXPECT_EQ(panel->SelectIndex(), 0);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(DreamPanelsTest, ElevenCardsMakeTwoPagesAndTheLastPageSaysSo) {
  std::map<int, CardInfo> cards;
  // No card table is loaded, so a card has no name and is spoken by its id as a number. Eleven is
  // the smallest count that needs a second page, with card 11 alone on it.
  for (int i = 1; i <= 11; ++i) cards[i] = {};
  Cards(cards);
  auto* panel = Show<CardPanel>();
  EXPECT_EQ(panel->PageNum(), 2);
  EXPECT_EQ(Said(), (Lines{S(Page(0) + N(1))}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Said(), (Lines{S(Page(1) + N(11))}));
  Swipe(D::Left, 2);
  // The page stays where it was, as the swipe back to the first page shows next.
  EXPECT_EQ(Said().back(), S("last page"));
  Swipe(D::Right, 2);
  EXPECT_EQ(Said(), (Lines{S(Page(0) + N(1))}));
}

TEST_F(DreamPanelsTest, ABranchTellsItsNextLevelsBonusAndCostOrItsTop) {
  OneCard();
  auto* panel = Show<CardPanel>();
  EXPECT_EQ(Said(), (Lines{S(Page(0) + "moon")}));
  DoubleTap();
  ASSERT_EQ(panel->SelectIndex(), 1);
  // Branch 1 shows an empty "now" because its level-0 row has no bonus. Branch 3 has its second
  // item appended through its own template, and as it names no currency the price ends in
  // "0showncoin0".
  EXPECT_EQ(panel->Shown(),
            (Lines{"b1 lv0 now[] next[hp+5,atk+2,] cost 2 stone;30showncoin8", "b2 lv1 top[hp+9,]",
                   "b3 lv0 now[] next[] cost 1 stone;and 1 jade;0showncoin0"}));
  // Opening the list speaks its first branch behind the page tip, with the numbers and the
  // currency in their spoken forms.
  EXPECT_EQ(Said(), (Lines{S(Page(0) + "b1 lv" + N(0) + " now[] next[hp+" + N(5) + ",atk+" + N(2) +
                             ",] cost " + N(2) + " stone;" + N(30) + "spokencoin8")}));
  // Back to the cards with a swipe up; down closes every panel.
  Swipe(D::Up);
  EXPECT_EQ(panel->SelectIndex(), 0);
  // Going back repeats the card without the page tip, unlike the first show.
  EXPECT_EQ(Said(), (Lines{S("moon")}));
  Swipe(D::Down);
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(DreamPanelsTest, RaisingABranchChecksTheItemsAndSpeaksEachAnswer) {
  OneCard();
  auto* panel = Show<CardPanel>();
  DoubleTap();
  // Reading the lines also clears them, so the checks below see just what follows.
  Said();
  // Two stones needed, one held.
  shop->items[500] = 1;
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("items short")}));
  // Exactly the needed number is enough. No currency balance is supplied, yet the request goes
  // out: a lack of money is reported by the server's answer.
  shop->items[500] = 2;
  DoubleTap();
  auto sent = testsupport::TakeSent<CCardLevel>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->cardId, 1);
  EXPECT_EQ(sent->cardBranchId, 1);

  struct Case {
    int result;
    std::string said;
  };
  // Result 9 stands for an answer the panel does not know, which must pass in silence.
  for (const Case& c :
       {Case{SCardLevel::NoItem, "items short"}, Case{SCardLevel::MaxLevel, "at the top"},
        Case{SCardLevel::NoCurrency, "money short"}, Case{9, ""}}) {
    SCOPED_TRACE(c.result);
    SCardLevel answer;
    answer.result = c.result;
    answer.cardId = 1;
    answer.cardBranchId = 3;
    answer.level = 0;
    answer.handle();
    Pump(1);
    const Lines said = Said();
    EXPECT_EQ(said, c.said.empty() ? Lines{} : Lines{S(c.said)});
    FinishSpeech();
    EXPECT_EQ(Said(), Lines{});  // nothing built again
  }
  // A success builds the list again after its speech, with the new level.
  SCardLevel raised;
  raised.result = SCardLevel::Success;
  raised.cardId = 1;
  raised.cardBranchId = 1;
  raised.level = 1;
  raised.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("raised")}));
  FinishSpeech();
  // The rebuilt entry uses the top template, since branch 1 has no row above level 1. The list
  // changes after the speech has ended, so FinishSpeech() has to come first.
  EXPECT_EQ(panel->Shown().front(), "b1 lv1 top[hp+5,atk+2,]");
  EXPECT_EQ(Said(), (Lines{S("b1 lv" + N(1) + " top[hp+" + N(5) + ",atk+" + N(2) + ",]")}));
}

TEST_F(DreamPanelsTest, ABranchWithoutCostItemsIsSentAtOnce) {
  OneCard();
  // Loaded after OneCard() on purpose: it replaces that table with rows that name no cost item.
  // The shop holds nothing, so the request proves that the item check was passed over.
  cfg::DreamCardLevelCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::DreamCardLevelCfg>{CardLevel(1, 1, 1, 0), CardLevel(2, 1, 1, 1)}));
  Show<CardPanel>();
  DoubleTap();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CCardLevel>(), nullptr);
}

TEST_F(DreamPanelsTest, MastersTellTheirBonusesAndATopMasterIsNotAsked) {
  cfg::PropTypeCfg hp, crit;
  hp.propType = 1;
  hp.name = "hp";
  crit.propType = 9;
  crit.name = "crit";
  // The percentage flag decides how a bonus is written: hp's 250 stays "250", while crit's 1500
  // becomes 0.15 of a whole, that is 1500 / 10000.
  crit.isPercent = true;
  cfg::PropTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PropTypeCfg>{hp, crit}));
  cfg::ZhouGongCfg a, b;
  a.id = 1;
  a.zhougongName = "sleep";
  b.id = 2;
  b.zhougongName = "dream";
  cfg::ZhouGongCfg::Load(tools::TableWriter::Write(std::vector<cfg::ZhouGongCfg>{a, b}));
  auto zero = MasterLevel(1, 1, 0);
  zero.needDreamPoint = 40;
  auto one = MasterLevel(2, 1, 1);
  // The pair with property 0 must not appear. Just "init hp:100," is expected from this list,
  // followed by the separate bonus "hp:250,".
  one.propList = {{1, 100}, {0, 5}};
  one.propType = 1;
  one.addPercent = 250;
  // The one row of master 2 is at level 3, so a master at level 3 has no next row and is at its
  // top.
  auto top = MasterLevel(3, 2, 3);
  top.propType = 9;
  top.addPercent = 1500;
  top.additionType = 1;
  top.additionName = "coins";
  top.value = 7;
  cfg::ZhouGongLevelCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::ZhouGongLevelCfg>{zero, one, top}));
  Masters({{1, 0}, {2, 3}});
  auto* panel = Show<ZhougongPanel>();
  EXPECT_EQ(panel->Shown(),
            (Lines{"sleep lv0 now[nothing] next[init hp:100,hp:250,] points 40",
                   "dream lv3 top[init crit:" + Utils::GetPercent(0.15, false) + ",coins:7,]"}));
  EXPECT_EQ(Said(), (Lines{S(Page(0) + "sleep lv" + N(0) + " now[nothing] next[init hp:" + N(100) +
                             ",hp:" + N(250) + ",] points " + N(40))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("dream lv" + N(3) + " top[init crit:" + Utils::GetPercent(0.15, true) +
                             ",coins:" + N(7) + ",]")}));
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("master at the top")}));
  // Nothing was sent, so no answer is awaited and double taps stay open.
  EXPECT_TRUE(panel->CanDouble());
}

TEST_F(DreamPanelsTest, AMasterWaitsForItsAnswerUntilSpokenShownAgainOrTimedOut) {
  // Masters 1 and 3 can each be raised once. The second is kept for the requests that are left
  // without an answer.
  cfg::ZhouGongLevelCfg::Load(tools::TableWriter::Write(std::vector<cfg::ZhouGongLevelCfg>{
      MasterLevel(1, 1, 0), MasterLevel(2, 1, 1), MasterLevel(3, 3, 0), MasterLevel(4, 3, 1)}));
  Masters({{1, 0}, {3, 0}});
  auto* panel = Show<ZhougongPanel>();
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CZhougongUpLevel>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->zhougongId, 1);
  EXPECT_FALSE(panel->CanDouble());
  // Waiting: double taps and swipes up wait.
  DoubleTap();
  Swipe(D::Up);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(panel->IsShow());

  struct Case {
    int result;
    std::string said;
    int level;
  };
  // Each answer carries level 1, but the manager must take it over on success alone. Success
  // stands last because it brings master 1 to its top, which the taps after the loop rely on.
  for (const Case& c : {Case{SZhougongUpLevel::NoDreamPoint, "no points", 0},
                        Case{SZhougongUpLevel::MaxLevel, "master at the top", 0},
                        Case{SZhougongUpLevel::ZhougongLevelLimit, "limit", 0}, Case{7, "", 0},
                        Case{SZhougongUpLevel::Success, "master raised", 1}}) {
    SCOPED_TRACE(c.result);
    SZhougongUpLevel answer;
    answer.result = c.result;
    answer.zhougongId = 1;
    answer.level = 1;
    answer.handle();
    Pump(1);
    EXPECT_EQ(DreamManager::Instance().Zhougongs().at(1), c.level);
    if (!c.said.empty()) {
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
      FinishSpeech();
    } else {
      Pump(2);  // an empty speech ends at once
    }
    EXPECT_TRUE(panel->CanDouble());
    Said();
  }

  // Master 1 is at its top now and is not asked again. No answer at all for master 3: the taps
  // come back with the network's time-out, and with a new show.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("master at the top")}));
  Swipe(D::Right);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CZhougongUpLevel>(), nullptr);
  EXPECT_FALSE(panel->CanDouble());
  // One step past the limit, so the wait has surely run out when the next frames look at the time.
  Clock().Advance(OnlineMgr::TimeoutTime + 1);
  Pump(2);
  EXPECT_TRUE(panel->CanDouble());
  DoubleTap();
  EXPECT_FALSE(panel->CanDouble());
  // Hidden while the request is still open, so the new show has to clear the wait itself.
  panel->Hide();
  Pump(1);
  panel = Show<ZhougongPanel>();
  EXPECT_TRUE(panel->CanDouble());
  // A new show starts at the first master, which is at its top and would send nothing; the swipe
  // reaches master 3.
  Swipe(D::Right);
  DoubleTap();
  EXPECT_FALSE(panel->CanDouble());
}

TEST_F(DreamPanelsTest, ElevenMastersStartASecondPageWithItsTip) {
  std::map<int, int> masters;
  for (int i = 1; i <= 11; ++i) masters[i] = 0;
  Masters(masters);
  auto* panel = Show<ZhougongPanel>();
  EXPECT_EQ(panel->PageNum(), 2);
  Said();
  Swipe(D::Left, 2);
  const Lines said = Said();
  ASSERT_FALSE(said.empty());
  // rfind with position 0 tests for a prefix. No master tables are loaded here, so the tip is
  // checked and the rest of the entry is left open.
  EXPECT_EQ(said.front().rfind(S(Page(1)), 0), 0u) << said.front();
}

}  // namespace dream_panels_test
