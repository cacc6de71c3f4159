// The siege panel's frame on the fake speech engine with the real manager: the main menus of the
// three opening kinds with and without the formation function; a teammate's vote that swipes
// down cannot close and a swipe up refuses; the back gestures; the item lists with their lines,
// their empty notices that keep the menu, and the exchange list's pages that speak the points
// first; the walk to a camp that blocks the swipes and, cancelled, returns to the normal menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/AttackPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::AttackPanel;
using State = P::Menu;
using T = P::MenuType;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
struct FakeGuide : hub::IGuide {
  bool zhenFa = false;
  bool IsFunctionOpen(int function) override { return function != P::FUNCTION_ZHENFA || zhenFa; }
};
struct FakeNavigation : hub::INavigation {
  std::vector<int> spots;
  hub::NavData NavigateSpot(int spotCfgId) override {
    spots.push_back(spotCfgId);
    hub::NavData nav;
    nav.canNav = true;
    return nav;
  }
};

class AttackPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterAttackViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AttackPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<std::pair<int, std::string>> texts = {
        {P::TTS_ITEM_INFO, "{0} x{1} {2}"},
        {P::TTS_DOUBLE_USE, " use?"},
        {P::TTS_EXCHANGE_ITEMINFO, "{0} {1} costs {2}"},
        {P::TTS_CUR_POINT, "points {0},"},
        {P::TTS_NO_ITEM, "no items"},
        {P::TTS_NOMAINTAIN_ITEM, "no repair items"},
        {P::TTS_IS_SURRENDER, "{0} asks to surrender"},
        {P::TTS_START_SURRENDER, "propose"},
        {P::TTS_SURRENDER_REQUEST, "votes"},
        {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
        {ProjectUtils::TTS_PAGE, "page {0}"},
        {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}};
    for (int t = 0; t <= static_cast<int>(T::ZhenFaType); ++t)
      texts.push_back({P::TextOf(static_cast<T>(t)), "m" + std::to_string(t)});
    SetStrings(texts);
    role.emplace();
    guide.emplace();
    nav.emplace();
    cfg::AttackContestCfg row;
    row.id = 1;
    row.ASpotCfgId = 1501;
    row.BSpotCfgId = 1601;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    std::vector<cfg::PointExchangeCfg> items;
    for (int i = 1; i <= 12; ++i) {
      cfg::PointExchangeCfg item;
      item.id = i;
      item.name = "i" + std::to_string(i);
      item.desc = "d";
      item.costPoint = i;
      item.type = i == 2 ? P::ITEM_TYPE_MAINTAIN : 0;
      items.push_back(item);
    }
    cfg::PointExchangeCfg::Load(tools::TableWriter::Write(items));
    pvp::AttackMgr::Reset();
    pvp::AttackMgrInit();
  }
  void TearDown() override {
    pvp::AttackMgr::Reset();
    pvp::AttackEvent::Reset();
    cfg::AttackContestCfg::Reset();
    cfg::PointExchangeCfg::Reset();
    nav.reset();
    guide.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  void Show(int kind) {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(kind));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::INavigation, FakeNavigation>> nav;
};

TEST_F(AttackPanelTest, EachOpeningKindHasItsMainMenuAndTheFormationEntryWhenOpen) {
  struct Case {
    int kind;
    bool zhenFa;
    std::size_t entries;
    T seventh;
  };
  const std::vector<Case> cases = {
      {0, false, 8, T::GoMyCampType},   {1, false, 10, T::CheckRepelType},
      {2, false, 8, T::DestoryType},    {0, true, 9, T::GoMyCampType},
      {1, true, 11, T::CheckRepelType}, {2, true, 9, T::DestoryType},
  };
  for (const Case& c : cases) {
    (*guide)->zhenFa = c.zhenFa;
    Show(c.kind);
    ASSERT_EQ(Panel()->MenuTypes().size(), c.entries) << c.kind << c.zhenFa;
    EXPECT_EQ(Panel()->MenuTypes()[6], c.seventh) << c.kind;
    EXPECT_EQ(Panel()->MenuTypes().back() == T::ZhenFaType, c.zhenFa) << c.kind;
    EXPECT_EQ(Said(), Lines{S("m0")}) << c.kind;
    Swipe(D::Up);
    EXPECT_FALSE(Shown()) << "swipe up in the main menu hides: " << c.kind;
  }
}

TEST_F(AttackPanelTest, ATeammatesVoteCannotBeSwipedAwayAndASwipeUpRefusesIt) {
  attack::msg::SMyTeamateSurrender vote;
  vote.teammatename = "甲";
  vote.handle();  // the panel is not up: the manager opens it on the vote
  Pump();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->State(), State::MyteamSurrender);
  EXPECT_EQ(Said(), Lines{S("甲 asks to surrender")});
  Swipe(D::Down);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(AttackPanelTest, ItemListsSpeakTheirLinesAndAnEmptyOneKeepsTheMenu) {
  Show(1);
  Steps(4);  // my items
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("no items")});
  Steps(3);  // maintenance
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no repair items")});
  attack::msg::SAttackItemChange got;
  got.itemid = 2;
  got.count = 3;
  got.handle();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Maintain);
  EXPECT_EQ(Said(), Lines{S("page 一,i2 x三 d use?")});
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("m9")}) << "back to the own-camp menu at its entry";
}

TEST_F(AttackPanelTest, TheExchangePagesSpeakThePointsAndThePageFirst) {
  attack::msg::SPointChange points;
  points.curpoint = 40;
  points.handle();
  Show(1);
  Steps(8);  // exchange
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->State(), State::ExchangeItem);
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Said(), Lines{S("points 四十,page 一,i1 d costs 一")});
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("points 四十,page 二,i11 d costs 十一")});
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("last page")});
}

TEST_F(AttackPanelTest, AWalkToACampBlocksTheSwipesAndACancelReturnsToTheNormalMenu) {
  pvp::AttackMgr::Instance().Camp = 1;
  Show(2);
  Steps(7);  // the own camp: camp B's spot
  Said();
  DoubleTap();
  EXPECT_EQ((*nav)->spots, std::vector<int>{1601});
  EXPECT_EQ(Panel()->State(), State::Navigation);
  Swipe(D::Down);
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->State(), State::Navigation);
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Panel()->MenuTypes().size(), 8u);
  EXPECT_EQ(Panel()->MenuTypes()[6], T::GoMyCampType);
}

}  // namespace
