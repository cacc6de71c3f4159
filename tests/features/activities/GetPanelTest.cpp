// The ways-to-get panel on the fake speech engine with stand-in shop and market panels and a
// fake guide: the cells of a row (fixed places first, activities up to -1), the first tip with
// its please-select, the place each cell opens with its parameter (the show chain cleared), a
// closed function's refusal that gives the grid back once said, a row target missing, a place
// not built, a second row's cells, and a row that offers nothing.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Gestures.h"
#include "engine/Json.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityPanel.h"
#include "features/activities/GetPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ShopParams.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace get_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = GetPanel;
using Fixed = cfg::GetCfgFixed;

// Climbs three directories from this source file to the folder that holds data/, so the layouts
// are found relative to the source tree.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// A place the panel opens: records what it was shown with.
template <const char* Name>
class Place : public ui::View {
 public:
  // The template argument is a pointer, so each distinct name array makes a distinct view type
  // with its own kName.
  static constexpr const char* kName = Name;
  // Static per instantiation: Shop and Market keep separate lists, readable without a view
  // instance. The lists outlive a test, which is why SetUp clears them.
  static inline std::vector<std::any> shows;

 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  // The parameter is stored as it came, an empty std::any included, so a test can tell "opened
  // without a parameter" (one empty entry) from "not opened" (no entry).
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    shows.push_back(param);
  }
};
// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kShop[] = "ShopPanel";
constexpr char kMarket[] = "MarketPanel";
using Shop = Place<kShop>;
using Market = Place<kMarket>;

struct Role : hub::IRole {
  void EnableRoleController(bool) override {}
};
// A function counts as open unless its id is in `closed`, so an empty set opens everything and a
// case closes just what it names.
struct Guide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int f) override { return closed.count(f) == 0; }
};

// Each fixed entry pairs a place with a number handed on to it. In the rows below {Market, -1}
// opens the market without a parameter, while {Market, 40} opens it with StartMarketId 40.
cfg::GetCfg Row(int id, std::vector<cfg::GetFixedList> fixed, std::vector<int32_t> activities) {
  cfg::GetCfg r;
  r.getId = id;
  r.getFixedPanel = std::move(fixed);
  r.activityPanel = std::move(activities);
  return r;
}

cfg::ActivityCfg Activity(int type, std::string name) {
  cfg::ActivityCfg a;
  a.activityType = type;
  a.name = std::move(name);
  return a;
}

class GetPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Shop::shows.clear();
    Market::shows.clear();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    views.AddView<Shop>();
    views.AddView<Market>();
    for (const char* name : {"GetPanel", "ActivityPanel"}) {
      std::string className, error;
      ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / (std::string(name) + ".json"),
                                             dir / "package", &className, &error))
          << error;
    }
    for (const char* name : {kShop, kMarket})
      WriteLayout(name, *engine::Json::Parse(std::string(R"({"name": ")") + name +
                                             R"(", "components": [{"type": "UIPanel"}]})"));
    SetStrings({{P::TTS_PLEASE_SELECT, "choose"},
                {P::TTS_RECHARGE, "recharge"},
                {P::TTS_SHOP, "shop"},
                {P::TTS_MARKET, "market"},
                {P::TTS_GLORYSHOP, "glory"},
                {P::TTS_SHOP_NO_OPEN, "shop closed"},
                {P::TTS_MARKET_NO_OPEN, "market closed"},
                {P::TTS_NOTHING_TO_GET, "nowhere"},
                {ActivityPanel::TTS_NO_ACTIVITY, "no activities"}});
    // Row 1 gives market, shop and boss: the NULL_ place is skipped and the -1 ends the activities
    // before 13. Row 2 has fixed places alone. Row 3 yields no cell at all, since its one place is
    // NULL_ and its activities end at once.
    cfg::GetCfg::Load(tools::TableWriter::Write(std::vector<cfg::GetCfg>{
        Row(1, {{Fixed::Market, -1}, {Fixed::NULL_, 3}, {Fixed::Shop, 7}}, {11, -1, 13}),
        Row(2, {{Fixed::GloryShop, -1}, {Fixed::Recharge, -1}, {Fixed::Market, 40}}, {}),
        Row(3, {{Fixed::NULL_, 1}}, {-1, 11})}));
    // Activity 13 has a table row too, so "tower" missing from row 1's cells can be put down to
    // the -1 and not to a failed lookup.
    cfg::ActivityCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::ActivityCfg>{Activity(11, "boss"), Activity(13, "tower")}));
    role.emplace();
    guide.emplace();
  }
  // The fakes go in the reverse order of their making, then the tables, and the base fixture last.
  void TearDown() override {
    guide.reset();
    role.reset();
    cfg::GetCfg::Reset();
    cfg::ActivityCfg::Reset();
    PanelTest::TearDown();
  }
  void Show(const std::any& param) {
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // GetView may give null, so the pointer is tested before IsShow is called on it.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Shows row `row`, selects cell `cell`, lets the tips end and double-taps.
  void Choose(int row, int cell) {
    for (ui::ViewType t : {ui::ViewTypeOf<Shop>(), ui::ViewTypeOf<Market>()})
      if (ViewManager::GetInstance().IsShow(t)) ViewManager::GetInstance().HideView(t);
    Show(row);
    // Counts on the selection starting at the first cell after a show: cell 2 is reached by two
    // right swipes.
    for (int i = 0; i < cell; ++i) Swipe(D::Right);
    FinishSpeech();
    // Discards the tips and the cells passed on the way, so the caller's next Said() holds just
    // what the double tap caused.
    Said();
    // Puts the panel itself in the show chain. Without an entry there, a chain found empty
    // afterwards would not prove that opening a place clears it.
    ViewManager::GetInstance().PushInShowChain(ui::ViewTypeOf<P>());
    DoubleTap();
    Pump();
  }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
};

}  // namespace

TEST_F(GetPanelTest, TheFixedPlacesComeFirstThenTheActivitiesUpToTheEnd) {
  Show(1);
  EXPECT_EQ(Panel()->Cells(), (Lines{"market", "shop", "boss"}));
  // The please-select is joined to the first cell's label in one utterance; the next swipe speaks
  // the bare label.
  EXPECT_EQ(Said(), (Lines{S("choose,market")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("shop")}));
  // Another thing: only its own cells.
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  Show(2);
  EXPECT_EQ(Panel()->Cells(), (Lines{"glory", "recharge", "market"}));
}

TEST_F(GetPanelTest, EachCellOpensItsPlaceAndClearsTheShowChain) {
  Choose(1, 0);
  EXPECT_FALSE(Shown());
  ASSERT_EQ(Market::shows.size(), 1u);
  // Row 1's market carries -1, which reaches the view as an empty std::any and not as a
  // ShowMarketParam.
  EXPECT_FALSE(Market::shows[0].has_value());
  EXPECT_TRUE(ViewManager::GetInstance().GetShowChains().empty());

  Choose(1, 1);
  EXPECT_FALSE(Shown());
  ASSERT_EQ(Shop::shows.size(), 1u);
  // The 7 of {Shop, 7} arrives as the shop to start with.
  EXPECT_EQ(std::any_cast<ShowShopParam>(Shop::shows[0]).StartShopId, 7);

  Choose(2, 2);
  ASSERT_EQ(Market::shows.size(), 2u);
  // This is the market's second show, so index 1; the any_cast throws, failing the test, if the
  // parameter has another type.
  const auto market = std::any_cast<ShowMarketParam>(Market::shows[1]);
  EXPECT_EQ(market.menuType, ShowMarketParam::Item);
  EXPECT_EQ(market.StartMarketId, 40);

  // The activity cell opens the calendar (which has nothing today here).
  Choose(1, 2);
  EXPECT_FALSE(Shown());
  // The line is the calendar's own string, so hearing it shows that the calendar was opened.
  EXPECT_EQ(Said(), (Lines{S("no activities")}));
}

TEST_F(GetPanelTest, ARefusedPlaceGivesTheGridBackOnceSaid) {
  // `closedFunction` is the one id the guide closes for the case; an empty `said` marks a case
  // whose speech is not compared.
  struct Case {
    const char* name;
    int closedFunction, row, cell;
    Lines said;
  };
  const std::vector<Case> cases = {
      {"the shop closed", cfg::Function::Shop, 1, 1, {S("shop closed")}},
      {"the market closed", cfg::Function::Trade, 1, 0, {S("market closed")}},
      {"a glory shop without its goods", 0, 2, 0, {}},
      {"recharge is not built", 0, 2, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*guide)->closed = {c.closedFunction};
    Choose(c.row, c.cell);
    const Lines said = Said();
    if (!c.said.empty()) {
      EXPECT_EQ(said, c.said);
      // Until the refusal is said, selections and taps are not taken.
      EXPECT_FALSE(Panel()->CanDouble());
      Swipe(D::Right);
      EXPECT_EQ(Said(), Lines{});
      // Ending the refusal is what unlocks the grid, so this must come before the checks below
      // that the panel takes input again.
      FinishSpeech();
    }
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Panel()->CanDouble());
    Swipe(D::Right);
    // One utterance for one swipe proves that the grid takes selections again.
    EXPECT_EQ(Said().size(), 1u);
    Swipe(D::Down);
    Said();
  }
  EXPECT_TRUE(Logged("get table ladder id is error"));
  // Checked after all four cases: no refusal, spoken or silent, may have opened a place.
  EXPECT_TRUE(Shop::shows.empty());
  EXPECT_TRUE(Market::shows.empty());
}

TEST_F(GetPanelTest, ARowThatOffersNothingIsSaidAndThePanelHides) {
  // Row 3 exists but gives no cell, and 99 is in no table row; the panel must treat both alike.
  for (int row : {3, 99}) {
    SCOPED_TRACE(row);
    Show(row);
    EXPECT_EQ(Said(), (Lines{S("nowhere")}));
    FinishSpeech();
    EXPECT_FALSE(Shown());
  }
  // Without a thing the panel stays silent and empty.
  Show(std::any{});
  // An empty parameter is a different case from a row without cells: the panel stays up and does
  // not say "nowhere".
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace get_panel_test
