// The ways-to-get panel on the fake speech engine with fake providers in the hub for every
// feature it asks: the table of kinds and ways (what is open -> what is offered), what the
// menus speak, the screens a way opens and with which parameters, the refusals spoken instead,
// the return from a screen (the menu rebuilt, the selection kept inside it), a kept selection in
// a shorter first menu, and the repeat. The screens are recording stand-ins.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TradeTables.h"
#include "engine/Gestures.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuideProvider.h"
#include "features/tasks/TasksModule.h"
#include "features/tasks/WantPanel.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITrade.h"
#include "hub/ITraining.h"
#include "hub/ShopParams.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/UiTestEnv.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace want_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = WantPanel;
using Kind = WantPanel::MenuType;
using Way = WantPanel::MenuPath;
using F = cfg::Function;

// Built from the path of this source file: three levels up from tests/features/tasks is the root
// that holds data/sample/layouts. Moving this file to another depth breaks the path, and SetUp
// then fails on WantPanel.json.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The chapters, loops and goods the constants name in these tests.
constexpr int kKingHouse = 101, kSetUpMenpai = 102, kWolfCave = 103, kShanMo = 104,
              kJingZhong = 105, kFuQi = 106;
constexpr int kSchool = 1, kSchoolLoop = 300, kFactionLoop = 500;
// The shop and market values differ from one another, so an expected string such as "ShopPanel
// shop 12" shows which constant the panel read. With equal values, a mix-up between two kinds
// would pass unnoticed.
constexpr int kShopExp = 11, kShopSilver = 12, kShopCopper = 13, kShopCaiShi = 14;
constexpr int kMarketTreasure = 21, kMarketGemKey = 22;

// Functions are held in a set the tests fill and erase from while the panel lives, so a change
// shows at the panel's next question. Areas other than the two named here answer closed.
struct FakeGuide : hub::IGuide {
  std::set<int> open;
  bool activity = false, wantActivity = false, guiding = false;
  bool IsGuiding() override { return guiding; }
  bool IsFunctionOpen(int f) override { return open.count(f) != 0; }
  bool IsAreaOpen(Area a) override {
    if (a == Area::Activity) return activity;
    if (a == Area::WantActivity) return wantActivity;
    return false;
  }
};
// The defaults, 0 got of 0, leave no reward to take. A test that wants Way::YuZhuLin offered must
// raise total above got as well as open F::Grab.
struct FakeChallenges : hub::IChallenges {
  int got = 0, total = 0;
  int GrabTotalRewardTimes() override { return total; }
  int GrabRewardTimes() override { return got; }
};
// A chapter missing from the map answers nullopt, which differs from a chapter present with 0
// entries left. The case table uses both states, and neither offers the way.
struct FakeChapters : hub::IChapters {
  std::map<int, int> left;
  std::optional<int> ChapterLeftTimes(int id) override {
    auto it = left.find(id);
    if (it == left.end()) return std::nullopt;
    return it->second;
  }
};
struct FakePvp : hub::IPvp {
  bool contestOpen = false, contestFinished = false;
  int ladder = 0;
  bool ContestIsOpen() override { return contestOpen; }
  bool ContestIsFinished() override { return contestFinished; }
  int LadderTimes() override { return ladder; }
};
// The spoken name and the plain name have different prefixes, so a test that hears "act11" knows
// the panel took the spoken one, for activity 11.
struct FakeActivities : hub::IActivities {
  int recall = 0;
  int RecallLeftTimes() override { return recall; }
  std::string ActivityTTSName(int t) override { return "act" + std::to_string(t); }
  std::string ActivityName(int t) override { return "A" + std::to_string(t); }
};
// Progress 1 stands for played to the end, so by default neither game offers a way. A value below
// 1, such as 0.5 for the poem, makes its way available once the function is open.
struct FakeMinigames : hub::IMinigames {
  float poem = 1, melody = 1;
  float PoemProgress() override { return poem; }
  float MelodyProgress() override { return melody; }
};
struct FakeTraining : hub::ITraining {
  int left = 0;
  int LeftTime() override { return left; }
};
// Id 0 is a role without a faction, and the banquet starts as finished. A test must change both
// before the banquet way is offered.
struct FakeFaction : hub::IFaction {
  int id = 0;
  int drink = DrinkFinished;
  int FactionId() override { return id; }
  int BanquetDrinkState() override { return drink; }
};
struct FakeTasks : hub::ITasks {
  std::set<int> loopsLeft;
  bool TaskLoopHasTasksLeft(int loop) override { return loopsLeft.count(loop) != 0; }
};
// Keeps the sequence of calls, not just the last value, so a test can check that showing the panel
// sends one false and closing it one true, with no extra calls between.
struct FakeRole : hub::IRole {
  int menPai = 0;
  std::vector<bool> control;
  int MenPai() override { return menPai; }
  void EnableRoleController(bool on) override { control.push_back(on); }
};
// The two traded sets decide what the market would buy: an id outside them gets nullopt. Both
// start empty, so whatever lies in the bag cannot be sold until a test adds its id.
struct FakeTrade : hub::ITrade {
  bool canEnter = true;
  std::vector<int> goods;
  std::set<int> itemsTraded, gemsTraded;
  bool CanEnterMarketMap() override { return canEnter; }
  std::vector<int> GetGoodIdList() override { return goods; }
  std::optional<MarketInfo> GetMarketInfoForItemCfgId(int id) override {
    if (!itemsTraded.count(id)) return std::nullopt;
    return MarketInfo{id};
  }
  std::optional<MarketInfo> GetMarketInfoForGemCfgId(int id) override {
    if (!gemsTraded.count(id)) return std::nullopt;
    return MarketInfo{id};
  }
};
struct FakeBag : hub::IBag {
  std::map<int, std::vector<int>> items;
  std::vector<int> gems;
  // The map's operator[] adds an empty list for a type no test filled, so asking for an unknown
  // type gives an empty list and does not throw.
  std::vector<int> GetItemCfgIdList(int type) override { return items[type]; }
  std::vector<int> GetGemCfgIdListInBag() override { return gems; }
};

// What the screens were opened with, in order.
std::vector<std::string> gOpened;

// Turns a screen's parameter into one comparable line. The pointer form of any_cast gives null
// unless the stored type matches exactly, so the checks can run one after another. An int 11 for
// ActivityPanel gives "ActivityPanel activity 11", an empty parameter gives the bare name, and any
// other type ends in " ?", which matches no expectation here.
std::string Describe(const std::string& panel, const std::any& param) {
  if (const auto* p = std::any_cast<ShowShopParam>(&param))
    return panel + " shop " + std::to_string(p->StartShopId);
  if (const auto* p = std::any_cast<ShowMarketParam>(&param))
    return panel + " menu " + std::to_string(p->menuType) + " start " +
           std::to_string(p->StartMarketId) + " market " + std::to_string(p->marketCfgId);
  if (const auto* p = std::any_cast<ShowBagParam>(&param))
    return panel + " bag " + std::to_string(p->menu);
  if (const auto* p = std::any_cast<int>(&param)) return panel + " activity " + std::to_string(*p);
  return panel + (param.has_value() ? " ?" : "");
}

// Defines a view class whose kName is its own class name, the same name under which SetUp writes
// its layout. It adds itself to the view manager when created, after the base class has done its
// part, and records its parameter at each onShow. Showing a screen twice therefore leaves two
// lines in gOpened.
#define RECORDING_SCREEN(NAME)                                                \
  class NAME : public ui::View {                                              \
   public:                                                                    \
    static constexpr const char* kName = #NAME;                               \
                                                                              \
   protected:                                                                 \
    void OnCreated() override {                                               \
      View::OnCreated();                                                      \
      ViewManager::GetInstance().addView(this);                               \
    }                                                                         \
    void onInit() override {}                                                 \
    void onDestroy() override {}                                              \
    void onShow(const std::any& param, ui::ViewType, ui::ViewType) override { \
      gOpened.push_back(Describe(kName, param));                              \
    }                                                                         \
  };

RECORDING_SCREEN(ActivityPanel)
RECORDING_SCREEN(ShopPanel)
RECORDING_SCREEN(MarketPanel)
RECORDING_SCREEN(BagPanel)

cfg::ShopCfg Good(int id, int shopType) {
  // Just the id and the shop type are set, and the other columns keep the defaults of the row
  // type.
  cfg::ShopCfg row;
  row.id = id;
  row.shopType = shopType;
  return row;
}

// Runs the real panel against the fakes. The constants, the config tables and gOpened are global,
// so SetUp fills them and TearDown empties them. The pair must stay repeatable within one test,
// because the table of kinds and ways calls both again for each of its cases.
class WantPanelTest : public PanelTest {
 public:
  // The base goes first, since the steps below use what it prepares, such as the package
  // directory. The views and layouts, the constants and tables, the texts and the providers must
  // be in place before Show().
  void SetUp() override {
    PanelTest::SetUp();
    gOpened.clear();
    ui::ViewRegistry views;
    tasks::RegisterGuideViews(views);
    views.AddView<ActivityPanel>();
    views.AddView<ShopPanel>();
    views.AddView<MarketPanel>();
    views.AddView<BagPanel>();
    for (ui::ViewType t : {ui::ViewTypeOf<ActivityPanel>(), ui::ViewTypeOf<ShopPanel>(),
                           ui::ViewTypeOf<MarketPanel>(), ui::ViewTypeOf<BagPanel>()})
      ui::detail::UseViewClass(t);
    std::string className, error;
    // The panel under test gets its layout from the sample data. A failed ASSERT leaves SetUp at
    // once, and gtest then does not run the test body, so a missing layout is reported here and
    // not as a string of later failures.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "WantPanel.json", dir / "package",
                                           &className, &error))
        << error;
    for (const char* n : {"ActivityPanel", "ShopPanel", "MarketPanel", "BagPanel"})
      WriteLayout(n, uitest::PanelLayout(n, {}));

    using C = cfg::Consts;
    // Zero here is the value most tests run with; the test of the repeat sets its own before it
    // shows the panel.
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    C::CHAPTER_CFG_ID_KING_HOUSE = kKingHouse;
    C::CHAPTER_CFG_ID_SET_UP_MENPAI = kSetUpMenpai;
    C::CHAPTER_CFG_ID_WOLF_CAVE = kWolfCave;
    C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = kShanMo;
    C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = kJingZhong;
    C::CHAPTER_CFG_ID_FuQi_UP_FuBen = kFuQi;
    C::TASK_LOOP_CFG_ID_FACTION = kFactionLoop;
    C::I_WANT_PANEL_SHOP_EXP = kShopExp;
    C::I_WANT_PANEL_SHOP_SILVER = kShopSilver;
    C::I_WANT_PANEL_SHOP_COPPER = kShopCopper;
    C::I_WANT_PANEL_SHOP_CAISHI = kShopCaiShi;
    C::I_WANT_PANEL_MARKET_TREASURE = kMarketTreasure;
    C::I_WANT_PANEL_MARKET_GEM_KEY = kMarketGemKey;
    // The one school row maps school 1 to task loop 300. A role whose MenPai() is 0 finds no row,
    // which is how the tests get a role without a school loop.
    cfg::MenPaiCfg school;
    school.menPai = kSchool;
    school.taskLoopCfgId = kSchoolLoop;
    cfg::MenPaiCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiCfg>{school}));
    // Ids and types are mixed on purpose for the shop of Kind::AdvancedGem: of the goods 30, 27,
    // 25, 20 the expected answer is 25. Good 20 is smaller but of type 2, 30 is of type 1, and 27
    // comes earlier in the list but is not the smallest of type 0.
    cfg::ShopCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::ShopCfg>{Good(30, 1), Good(27, 0), Good(25, 0), Good(20, 2)}));

    std::vector<std::pair<int, std::string>> texts;
    // Each text is its own id, "t" and the number, so expectations can be written with T(id) and
    // do not depend on real wording. The loop covers the ids from TTS_WANT to TTS_NOT_SELL_ITEM; a
    // text id outside that range needs a row of its own, as TTS_CLOSE_PANEL has.
    for (int id = P::TTS_WANT; id <= P::TTS_NOT_SELL_ITEM; ++id)
      texts.emplace_back(id, "t" + std::to_string(id));
    texts.emplace_back(ProjectUtils::TTS_CLOSE_PANEL, T(ProjectUtils::TTS_CLOSE_PANEL));
    SetStrings(texts);

    // From here the hub answers with fresh fakes in their default state. Tests reach a fake's
    // fields through two steps, as in (*guide)->open: the optional first, then the provider.
    guide.emplace();
    challenges.emplace();
    chapters.emplace();
    pvp.emplace();
    activities.emplace();
    minigames.emplace();
    training.emplace();
    faction.emplace();
    tasks.emplace();
    role.emplace();
    trade.emplace();
    bag.emplace();
  }

  // The fakes go first and the base last, the reverse of SetUp. Constants and tables are put back
  // to zero and empty because they outlive the fixture and would otherwise leak into later tests.
  void TearDown() override {
    guide.reset();
    challenges.reset();
    chapters.reset();
    pvp.reset();
    activities.reset();
    minigames.reset();
    training.reset();
    faction.reset();
    tasks.reset();
    role.reset();
    trade.reset();
    bag.reset();
    using C = cfg::Consts;
    C::CHAPTER_CFG_ID_KING_HOUSE = C::CHAPTER_CFG_ID_SET_UP_MENPAI = C::CHAPTER_CFG_ID_WOLF_CAVE =
        0;
    C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = 0;
    C::CHAPTER_CFG_ID_FuQi_UP_FuBen = C::TASK_LOOP_CFG_ID_FACTION = 0;
    C::I_WANT_PANEL_SHOP_EXP = C::I_WANT_PANEL_SHOP_SILVER = C::I_WANT_PANEL_SHOP_COPPER = 0;
    C::I_WANT_PANEL_SHOP_CAISHI = C::I_WANT_PANEL_MARKET_TREASURE = 0;
    C::I_WANT_PANEL_MARKET_GEM_KEY = 0;
    C::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::MenPaiCfg::Reset();
    cfg::ShopCfg::Reset();
    gOpened.clear();
    PanelTest::TearDown();
  }

  // Adds to what is already open and does not replace it. To close a function, a test erases it
  // from the set itself.
  void Open(std::initializer_list<int> functions) { (*guide)->open.insert(functions); }

  void Show() {
    ViewManager::GetInstance().ShowView("WantPanel");
    Pump();
  }
  // Null when the manager has no such view, so Shown() tests the pointer first. Tests that use the
  // pointer directly rely on an earlier Show().
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // The first menu's selection walked to `kind`, the ways opened and walked to `way`.
  void Reach(Kind kind, std::optional<Way> way = std::nullopt) {
    // At most as many swipes as there are kinds, so a kind that is not offered ends in the failed
    // ASSERT below and not in an endless loop. The walk goes to the right from the current
    // selection.
    const auto& kinds = Panel()->MenuTypes();
    for (std::size_t i = 0;
         i < kinds.size() && Panel()->MenuTypes()[Panel()->MenuTypeIndex()] != kind; ++i)
      Swipe(D::Right);
    // A failed ASSERT in a helper leaves just the helper: the calling test goes on with the
    // selection wherever the walk stopped, so the first failure reported is the one to read.
    ASSERT_EQ(Panel()->MenuTypes()[Panel()->MenuTypeIndex()], kind);
    if (!way) return;
    DoubleTap();
    // The double tap must have entered the ways before they are read; the same bounded walk then
    // runs over them.
    ASSERT_EQ(Panel()->CurMenu(), P::Menu::WanInfo);
    const auto& ways = Panel()->MenuPaths();
    for (std::size_t i = 0; i < ways.size() && ways[Panel()->MenuPathIndex()] != *way; ++i)
      Swipe(D::Right);
    ASSERT_EQ(Panel()->MenuPaths()[Panel()->MenuPathIndex()], *way);
  }
  // The stand-in screen that shows, or null.
  static ui::ViewType ShownScreen() {
    for (ui::ViewType t : {ui::ViewTypeOf<ActivityPanel>(), ui::ViewTypeOf<ShopPanel>(),
                           ui::ViewTypeOf<MarketPanel>(), ui::ViewTypeOf<BagPanel>()})
      if (ViewManager::GetInstance().IsShow(t)) return t;
    return nullptr;
  }
  // The fake speech engine's lines carry this prefix, so an expectation needs it in front of the
  // text.
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Must build the same string as the loop in SetUp that fills the text table.
  static std::string T(int id) { return "t" + std::to_string(id); }

  // Optionals, so that SetUp can create the providers and TearDown remove them while the fixture
  // object itself stays alive. One test also drops the guide fake early to put the real provider
  // in its place.
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IChallenges, FakeChallenges>> challenges;
  std::optional<testsupport::FakeProvider<hub::IChapters, FakeChapters>> chapters;
  std::optional<testsupport::FakeProvider<hub::IPvp, FakePvp>> pvp;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
  std::optional<testsupport::FakeProvider<hub::IMinigames, FakeMinigames>> minigames;
  std::optional<testsupport::FakeProvider<hub::ITraining, FakeTraining>> training;
  std::optional<testsupport::FakeProvider<hub::IFaction, FakeFaction>> faction;
  std::optional<testsupport::FakeProvider<hub::ITasks, FakeTasks>> tasks;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITrade, FakeTrade>> trade;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
};

// What is open -> the kinds offered, each with its ways, in order.
TEST_F(WantPanelTest, TheKindsAndTheirWaysFollowWhatIsOpen) {
  using Offer = std::vector<std::pair<Kind, std::vector<Way>>>;
  struct Case {
    const char* what;
    // Runs after SetUp has renewed the fakes, and gets the fixture so that it can change them.
    std::function<void(WantPanelTest&)> setup;
    Offer offer;
  };
  // Merit with its war way stays offered even when nothing is open, so this is the baseline: a
  // case that expects it says that its setup opened no further way.
  const Offer meritOnly = {{Kind::Merit, {Way::BangZhan}}};
  const Case cases[] = {
      {"nothing open", [](WantPanelTest&) {}, meritOnly},
      {"a faction with its banquet and loop",
       [](WantPanelTest& t) {
         (*t.faction)->id = 9;
         (*t.faction)->drink = hub::IFaction::DrinkPlaying;
         (*t.tasks)->loopsLeft = {kFactionLoop};
       },
       {{Kind::Merit, {Way::BangPaiHeJiu, Way::BangPaiGongXian, Way::BangZhan}}}},
      {"a faction whose banquet has finished and loop is done",
       [](WantPanelTest& t) { (*t.faction)->id = 9; }, meritOnly},
      {"a banquet and loop without a faction",
       [](WantPanelTest& t) {
         (*t.faction)->drink = hub::IFaction::DrinkNotBegin;
         (*t.tasks)->loopsLeft = {kFactionLoop};
       },
       meritOnly},
      {"the shop alone: the skill kinds have no way",
       [](WantPanelTest& t) { t.Open({F::Shop}); },
       {{Kind::Exp, {Way::Shop}},
        {Kind::Silver, {Way::Shop}},
        {Kind::Copper, {Way::Shop}},
        {Kind::PrimaryGem, {Way::Shop}},
        {Kind::AdvancedGem, {Way::Shop}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"the market alone",
       [](WantPanelTest& t) { t.Open({F::Trade}); },
       {{Kind::Exp, {Way::Market}},
        {Kind::Silver, {Way::Market}},
        {Kind::Facture, {Way::Market}},
        {Kind::Relics, {Way::Market}},
        {Kind::PrimaryGem, {Way::Market}},
        {Kind::AdvancedGem, {Way::Market}},
        {Kind::BuddyToken, {Way::Market}},
        {Kind::BasisSkill, {Way::Market}},
        {Kind::AdvancedSkill, {Way::Market}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"shop, market and bag: each kind's order",
       [](WantPanelTest& t) {
         // The vectors are compared in order. With the same functions open, experience lists the
         // shop before the market, silver the market before the shop, and copper the bag before
         // the shop.
         t.Open({F::Shop, F::Trade, F::Bag});
       },
       {{Kind::Exp, {Way::Shop, Way::Market}},
        {Kind::Silver, {Way::Market, Way::Shop}},
        {Kind::Copper, {Way::Bag, Way::Shop}},
        {Kind::Facture, {Way::Market}},
        {Kind::Relics, {Way::Market}},
        {Kind::PrimaryGem, {Way::Shop, Way::Market}},
        {Kind::AdvancedGem, {Way::Shop, Way::Market}},
        {Kind::BuddyToken, {Way::Market}},
        {Kind::BasisSkill, {Way::Market}},
        {Kind::AdvancedSkill, {Way::Market}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"activities open, none of them a way to get experience",
       [](WantPanelTest& t) { (*t.guide)->activity = true; }, meritOnly},
      {"an activity that gives experience",
       [](WantPanelTest& t) {
         (*t.guide)->activity = true;
         (*t.guide)->wantActivity = true;
       },
       {{Kind::Exp, {Way::Activity}}, {Kind::Merit, {Way::BangZhan}}}},
      {"grab rewards left, the king's house with entries",
       [](WantPanelTest& t) {
         // 3 rewards in total less 2 got leaves 1, and the king's house has 1 entry, so both ways
         // appear.
         t.Open({F::Grab, F::KingHouse});
         (*t.challenges)->got = 2;
         (*t.challenges)->total = 3;
         (*t.chapters)->left[kKingHouse] = 1;
       },
       {{Kind::Facture, {Way::YuZhuLin, Way::JinFuDaZhan}}, {Kind::Merit, {Way::BangZhan}}}},
      {"grab rewards all got, the king's house without entries",
       [](WantPanelTest& t) {
         // Both functions stay open here. It is the counts, 3 of 3 got and 0 entries, that remove
         // the ways.
         t.Open({F::Grab, F::KingHouse});
         (*t.challenges)->got = 3;
         (*t.challenges)->total = 3;
         (*t.chapters)->left[kKingHouse] = 0;
       },
       meritOnly},
      {"the contest running, the school loop with tasks left",
       [](WantPanelTest& t) {
         // The school way takes three steps: role school 1, its table row naming loop 300, and
         // that loop having tasks left.
         t.Open({F::Contest, F::MenpaiLoopTask});
         (*t.pvp)->contestOpen = true;
         (*t.role)->menPai = kSchool;
         (*t.tasks)->loopsLeft = {kSchoolLoop};
       },
       {{Kind::Relics, {Way::LuanDouTang, Way::ShiMenGongXian}}, {Kind::Merit, {Way::BangZhan}}}},
      {"the contest finished, a role without a school",
       [](WantPanelTest& t) {
         // contestOpen stays true, so the finished flag alone takes the contest away. Loop 300
         // still has tasks, but school 0 has no row leading to it.
         t.Open({F::Contest, F::MenpaiLoopTask});
         (*t.pvp)->contestOpen = true;
         (*t.pvp)->contestFinished = true;
         (*t.tasks)->loopsLeft = {kSchoolLoop};
       },
       meritOnly},
      {"gem chapters with entries",
       [](WantPanelTest& t) {
         // Each of the five needs both its function open and entries left. The expected list also
         // fixes their order.
         t.Open({F::SetUpMenpai, F::WolfCave, F::ShanMoLvZhou, F::JingZhongHuanJing, F::FuQiFuBen});
         for (int c : {kSetUpMenpai, kWolfCave, kShanMo, kJingZhong, kFuQi})
           (*t.chapters)->left[c] = 2;
       },
       {{Kind::PrimaryGem,
         {Way::KaiZongDaDiAN, Way::YeLangKu, Way::ShaMoLvZhou, Way::JingZhongZhiJing,
          Way::FuQiFuBen}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"only the later gem chapters: they do not offer the kind on their own",
       [](WantPanelTest& t) {
         // Both chapters have their function and 2 entries, yet the kind is missing: whether a
         // kind is offered is decided apart from the list of its ways.
         t.Open({F::ShanMoLvZhou, F::FuQiFuBen});
         (*t.chapters)->left[kShanMo] = 2;
         (*t.chapters)->left[kFuQi] = 2;
       },
       meritOnly},
      {"recall left, poem not played, melody played",
       [](WantPanelTest& t) {
         // The poem at 0.5 is below 1 and counts as unplayed. The melody at 1 is done, so its open
         // function adds no way.
         t.Open({F::Recall, F::Poem, F::Melody});
         (*t.activities)->recall = 1;
         (*t.minigames)->poem = 0.5f;
         (*t.minigames)->melody = 1;
       },
       {{Kind::BuddyToken, {Way::MingXiangXiuLian, Way::YinShiZuoDui}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"the melody not yet played, without its function",
       [](WantPanelTest& t) {
         // The melody's progress of 0 does not matter while F::Melody is closed, and the open poem
         // keeps its default progress of 1, so neither gives a way.
         t.Open({F::Poem});
         (*t.minigames)->melody = 0;
       },
       meritOnly},
      {"training time left and ladder fights left",
       [](WantPanelTest& t) {
         // The ladder serves both skill kinds, while training serves the basic one alone.
         t.Open({F::Train, F::Ladder});
         (*t.training)->left = 60;
         (*t.pvp)->ladder = 2;
       },
       {{Kind::BasisSkill, {Way::HouShanShiKu, Way::BiWuDaHui}},
        {Kind::AdvancedSkill, {Way::BiWuDaHui}},
        {Kind::Merit, {Way::BangZhan}}}},
      {"training time left, no ladder fights",
       [](WantPanelTest& t) {
         // Ladder times keep their default of 0. The advanced kind had no other way here, so the
         // whole kind goes, while the basic one keeps training.
         t.Open({F::Train, F::Ladder});
         (*t.training)->left = 60;
       },
       {{Kind::BasisSkill, {Way::HouShanShiKu}}, {Kind::Merit, {Way::BangZhan}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already called SetUp once and will call TearDown after the test, so tearing down
    // before setting up keeps the calls paired. Without it, the constants, fakes and panel state
    // of one case would reach the next.
    TearDown();
    SetUp();
    c.setup(*this);
    Offer got;
    // Asks the static functions first, with no panel shown yet. The panel is shown afterwards and
    // must offer the same kinds.
    for (Kind kind : P::OfferedKinds()) got.emplace_back(kind, P::OpenWays(kind));
    EXPECT_EQ(got, c.offer);
    Show();
    std::vector<Kind> kinds;
    for (const auto& [kind, ways] : c.offer) kinds.push_back(kind);
    EXPECT_EQ(Panel()->MenuTypes(), kinds) << "the panel's first menu is the same";
  }
}

// The guide model's own answers: a function (and with it an activity) the server opens twice
// is one open function, and every kind and way is listed once.
TEST_F(WantPanelTest, AFunctionOpenedTwiceIsListedOnce) {
  // The fake has to leave the hub before the real provider is installed, since this test is about
  // the answers of the real guide model. TearDown's own reset of the empty optional then does
  // nothing.
  guide.reset();
  GuideProvider::Install();
  guide::msg::SOpenFunction msg;
  // Four messages name two functions, so the size below must be 2. A model that appended blindly
  // would hold 4.
  for (int function : {F::Trade, F::Grab, F::Trade, F::Grab}) {
    msg.function = function;
    GuideMgr::Instance().OnSOpenFunction(msg);
  }
  (*challenges)->total = 1;
  EXPECT_EQ(GuideMgr::Instance().Functions().size(), 2u);
  EXPECT_EQ(P::OpenWays(Kind::Facture), (std::vector<Way>{Way::Market, Way::YuZhuLin}));
  EXPECT_EQ(P::OpenWays(Kind::Exp), (std::vector<Way>{Way::Activity, Way::Market}));
  Show();
  const std::vector<Kind> kinds = Panel()->MenuTypes();
  EXPECT_EQ(std::set<Kind>(kinds.begin(), kinds.end()).size(), kinds.size());
  // Nine kinds come from the market, and merit is the tenth. Copper is absent because neither shop
  // nor bag is open, and F::Grab adds a second way to Kind::Facture but no new kind.
  EXPECT_EQ(kinds.size(), 10u);
  // The manager is a singleton that TearDown does not touch. Its opened functions would carry over
  // into later tests.
  GuideMgr::Reset();
}

TEST_F(WantPanelTest, TheMenusSpeakTheTitleTheKindsAndTheWays) {
  Open({F::Trade, F::Grab});
  (*challenges)->total = 1;
  (*faction)->id = 3;
  Show();
  // Showing the panel switches the role controller off. The matching true is checked at the end,
  // once the panel has closed.
  EXPECT_TRUE((*role)->control == std::vector<bool>{false});
  EXPECT_EQ(Panel()->MenuTypes().front(), Kind::Exp);
  // Said() hands over the lines spoken since it was last called, so each check below sees just the
  // prompts of the step before it.
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_WANT) + T(P::TTS_EXP))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_SILVER))})) << "later prompts: the kind alone";
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_FACTURE))}));
  DoubleTap();
  EXPECT_EQ(Panel()->CurMenu(), P::Menu::WanInfo);
  EXPECT_EQ(Panel()->MenuPaths(), (std::vector<Way>{Way::Market, Way::YuZhuLin}));
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_MARKET))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("act11")})) << "a named way says its activity's name";

  // Back up: the first menu from its first entry, not the one that was chosen.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->CurMenu(), P::Menu::Menu);
  EXPECT_EQ(Panel()->MenuTypeIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_EXP))}));

  // Merit's war way carries the award, and a double tap on it does nothing.
  Reach(Kind::Merit, Way::BangZhan);
  // The walk to merit speaks a prompt at every swipe, so just the last line is compared.
  EXPECT_EQ(Said().back(), S(T(P::TTS_BANGZHAN) + T(P::TTS_BANGZHAN_AWARD)));
  DoubleTap(4);
  EXPECT_TRUE(gOpened.empty());
  EXPECT_EQ(Said(), Lines{});

  // The first swipe leaves the ways for the first menu, and the second closes the panel.
  Swipe(D::Up);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE((*role)->control == (std::vector<bool>{false, true}));
}

// A swipe down closes every panel from either menu, as it does everywhere, and says so.
TEST_F(WantPanelTest, ASwipeDownClosesThePanelFromEitherMenu) {
  // With the market open the first kind, experience, has a way, so the double tap below has a
  // second menu to enter.
  Open({F::Trade});
  for (bool ways : {false, true}) {
    SCOPED_TRACE(ways);
    Show();
    ASSERT_TRUE(Shown());
    if (ways) {
      DoubleTap();
      ASSERT_EQ(Panel()->CurMenu(), P::Menu::WanInfo);
    }
    // Drops the prompts of showing and entering, leaving the closing line alone for the check
    // below.
    Said();
    Swipe(D::Down);
    Pump();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Said(), (Lines{S(T(ProjectUtils::TTS_CLOSE_PANEL))}));
    // The close is over once its line is.
    speech->QueueFinish();
    Pump();
  }
}

// One setup opens enough for all the cases. Gem 701 is in the bag and traded, which lets silver
// reach the market; item 601 is usable, which lets copper reach the bag; faction 3 with a banquet
// not yet begun offers Way::BangPaiHeJiu.
TEST_F(WantPanelTest, AWayOpensItsScreenWithItsParameters) {
  Open({F::Shop, F::Trade, F::Bag, F::Grab, F::Ladder});
  (*guide)->activity = (*guide)->wantActivity = true;
  (*challenges)->total = 1;
  (*pvp)->ladder = 1;
  (*faction)->id = 3;
  (*faction)->drink = hub::IFaction::DrinkNotBegin;
  (*trade)->goods = {30, 27, 25, 20};
  (*bag)->items[cfg::ItemType::CanUse] = {601};
  (*bag)->gems = {701};
  (*trade)->gemsTraded = {701};
  struct Case {
    Kind kind;
    Way way;
    // The line Describe() makes from the parameter. "ShopPanel shop 11", for example, is kShopExp
    // carried in a ShowShopParam.
    std::string opened;
  };
  const std::string market = "MarketPanel menu ";
  const Case cases[] = {
      {Kind::Exp, Way::Activity, "ActivityPanel"},
      {Kind::Exp, Way::Shop, "ShopPanel shop 11"},
      {Kind::Exp, Way::Market, market + "1 start 21 market 4"},
      {Kind::Silver, Way::Shop, "ShopPanel shop 12"},
      {Kind::Silver, Way::Market, market + "2 start 0 market 0"},
      {Kind::Copper, Way::Shop, "ShopPanel shop 13"},
      {Kind::Copper, Way::Bag, "BagPanel bag 9"},
      {Kind::Facture, Way::Market, market + "0 start 0 market 0"},
      {Kind::Facture, Way::YuZhuLin, "ActivityPanel activity 11"},
      {Kind::Relics, Way::Market, market + "0 start 0 market 1"},
      {Kind::PrimaryGem, Way::Shop, "ShopPanel shop 14"},
      {Kind::PrimaryGem, Way::Market, market + "0 start 0 market 2"},
      {Kind::AdvancedGem, Way::Shop, "ShopPanel shop 25"},  // the smallest good of shop type 0
      {Kind::AdvancedGem, Way::Market, market + "1 start 22 market 2"},
      {Kind::BuddyToken, Way::Market, market + "0 start 0 market 5"},
      {Kind::BasisSkill, Way::Market, market + "0 start 0 market 3"},
      {Kind::BasisSkill, Way::BiWuDaHui, "ActivityPanel activity 8"},
      {Kind::AdvancedSkill, Way::Market, market + "0 start 0 market 3"},
      {Kind::Merit, Way::BangPaiHeJiu, "ActivityPanel activity 14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    // The cases share one fixture, so the record is emptied before each and the panel is closed
    // after each.
    gOpened.clear();
    Show();
    Reach(c.kind, c.way);
    DoubleTap(4);
    // Compares the whole list, so a way that opened two screens, or one screen twice, fails too.
    EXPECT_EQ(gOpened, (Lines{c.opened}));
    ui::ViewType screen = ShownScreen();
    ASSERT_NE(screen, nullptr);
    // Hiding the screen must bring the panel back without another Show(), and in the ways it was
    // left in, not in the first menu.
    ViewManager::GetInstance().HideView(screen);
    Pump();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Panel()->CurMenu(), P::Menu::WanInfo) << "back in the ways";
    Swipe(D::Up);
    Swipe(D::Up);
    ASSERT_FALSE(Shown());
  }
}

// These ways are offered, because their functions are open, but fail when chosen. Item 602 is in
// no traded set, the usable list is empty, and goods 30 and 20 are of types 1 and 2.
TEST_F(WantPanelTest, AWayWithNothingToDoSpeaksWhyAndOpensNothing) {
  Open({F::Shop, F::Trade, F::Bag});
  (*bag)->items[cfg::ItemType::Treasure] = {602};  // sold nowhere
  (*trade)->goods = {30, 20};                      // no good of shop type 0
  struct Case {
    const char* what;
    Kind kind;
    Way way;
    bool marketOpen;
    // What the panel itself says after the tap. An empty list means silence, which is also
    // checked.
    Lines said;
  };
  const Case cases[] = {
      {"nothing in the bag sells at the market",
       Kind::Silver,
       Way::Market,
       true,
       {S(T(P::TTS_NOT_SELL_ITEM))}},
      {"nothing usable in the bag", Kind::Copper, Way::Bag, true, {S(T(P::TTS_NOT_CAN_USE))}},
      {"the market refuses the entry (it speaks itself)", Kind::Facture, Way::Market, false, {}},
      {"no shop of the gem goods", Kind::AdvancedGem, Way::Shop, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*trade)->canEnter = c.marketOpen;
    Show();
    Reach(c.kind, c.way);
    Said();
    DoubleTap(4);
    EXPECT_TRUE(gOpened.empty());
    EXPECT_EQ(Said(), c.said);
    // A refusal leaves the panel where it was, in the ways, so the player can pick another one.
    // The two swipes then close it for the next case.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Panel()->CurMenu(), P::Menu::WanInfo);
    Swipe(D::Up);
    Swipe(D::Up);
  }
  // The missing shop gives no speech, so the log line is the one sign that this branch ran.
  EXPECT_TRUE(Logged("[WantPanel.OnDoubleTap] no good of shop type 0: no shop opens"));
}

// The screen a way opened may close ways (the chapter entered, the reward taken): back from it
// the ways are built anew and the selection stays inside them.
TEST_F(WantPanelTest, BackFromAScreenTheWaysAreRebuiltAndTheSelectionKeptInside) {
  Open({F::Trade, F::Grab, F::KingHouse});
  (*challenges)->total = 1;
  (*chapters)->left[kKingHouse] = 1;
  Show();
  // The ways are Market, YuZhuLin and JinFuDaZhan, so the selection stands at index 2, the last
  // one.
  Reach(Kind::Facture, Way::JinFuDaZhan);
  Said();
  DoubleTap(4);
  EXPECT_EQ(gOpened, (Lines{"ActivityPanel activity 12"}));
  (*chapters)->left[kKingHouse] = 0;
  ViewManager::GetInstance().HideView(ui::ViewTypeOf<ActivityPanel>());
  Pump();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->MenuPaths(), (std::vector<Way>{Way::Market, Way::YuZhuLin}));
  // With two ways left, the old index 2 would point past the end; it becomes 1, the new last way,
  // and that way is spoken.
  EXPECT_EQ(Panel()->MenuPathIndex(), 1);
  EXPECT_EQ(Said(), (Lines{S("act11")}));

  // Every way of the kind closed: back in the first menu, the title first.
  (*challenges)->got = 1;
  (*guide)->open.erase(F::Trade);
  // The panel still holds the list built on the last return, so this tap opens the screen of
  // Way::YuZhuLin at index 1. The closed functions take effect when that screen is hidden and the
  // ways are built again.
  DoubleTap(4);
  (*guide)->open.erase(F::Grab);
  Said();
  ViewManager::GetInstance().HideView(ui::ViewTypeOf<ActivityPanel>());
  Pump();
  ASSERT_TRUE(Shown());
  // With no way left the second menu would be empty, so the panel goes back to the first one. That
  // is rebuilt as well, and just merit remains in it.
  EXPECT_EQ(Panel()->CurMenu(), P::Menu::Menu);
  EXPECT_EQ(Panel()->MenuTypes(), (std::vector<Kind>{Kind::Merit}));
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_WANT) + T(P::TTS_MERIT))}));
}

TEST_F(WantPanelTest, TheKeptSelectionStaysInsideAFirstMenuThatBecameShorter) {
  // With the market alone the first menu has ten kinds, and Kind::AdvancedSkill is the ninth, at
  // index 8.
  Open({F::Trade});
  Show();
  Reach(Kind::AdvancedSkill);
  ASSERT_EQ(Panel()->MenuTypeIndex(), 8);
  Swipe(D::Up);
  ASSERT_FALSE(Shown());
  Said();

  Show();
  // Closing and showing again keeps the index, unlike the step back from the ways, which starts at
  // the first entry. The title is spoken again because this is a new showing.
  EXPECT_EQ(Panel()->MenuTypeIndex(), 8) << "kept between showings";
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_WANT) + T(P::TTS_ADVANCEDSKILL))}));
  Swipe(D::Up);
  (*guide)->open.clear();
  Show();
  // The menu now has one entry, so the kept 8 would lie outside it.
  EXPECT_EQ(Panel()->MenuTypeIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_WANT) + T(P::TTS_MERIT))}));
  // Entering the ways shows that the corrected index really selects merit and is not merely a
  // number in range.
  DoubleTap();
  EXPECT_EQ(Panel()->MenuPaths(), (std::vector<Way>{Way::BangZhan}));
}

TEST_F(WantPanelTest, TheRepeatSaysTheTitleAgainOnlyWhileNoGuidePlays) {
  // Set before Show(), and put back to 0 by TearDown.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  Open({F::Trade});
  Show();
  Swipe(D::Right);
  Said();
  // The repeat follows a finished prompt, so the speech is ended before the clock is moved on.
  FinishSpeech();
  Clock().AdvanceReal(3);
  Pump(1);
  // The swipe had spoken the kind alone, whereas the repeat puts the title in front again.
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_WANT) + T(P::TTS_SILVER))}));
  FinishSpeech();
  DoubleTap();
  // Silver has the market as its one way here, so entering the ways speaks it at once.
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_MARKET))}));
  FinishSpeech();
  Clock().AdvanceReal(3);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S(T(P::TTS_MARKET))})) << "the ways repeat the selected way";
  FinishSpeech();
  (*guide)->guiding = true;
  // A wait of 5 is longer than the 3 that brought a repeat twice above, so the silence comes from
  // the guide playing and not from too short a wait.
  Clock().AdvanceReal(5);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace

}  // namespace want_panel_test
