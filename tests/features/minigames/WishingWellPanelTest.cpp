// The wishing-well panel on the fake speech engine with scripted gestures and server answers: the
// price checks against the role's gold and silver (one price, ten prices in 64 bits), the gold
// confirmation, every draw answer ending the wait of a gold wish, the notices heard whatever the
// list, the win records and the items won paging by ten, an empty record list, the pond amount
// over a list, the way back and the shortest form of a pond share. Texts are "t<id>" with their
// arguments after a space.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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
#include "features/minigames/wishingwell/WishingWellMgr.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"
#include "features/minigames/wishingwell/WishingWellPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace wishing_well_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = minigames::WishingWellPanel;
using M = P::Menu;
using namespace wishingwell::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  std::int64_t silver = 0;
  int gold = 0;
  std::int64_t Silver() override { return silver; }
  int Gold() override { return gold; }
  void EnableRoleController(bool) override {}
};

struct FakeGuide : hub::IGuide {
  bool IsGuiding() override { return false; }
};

std::string S(const std::string& s) {
  return "[speech] " + s;
}
// A number as it is spoken.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
// The spoken line of the item won `i` times `i`.
std::string Item(int i) {
  return S("item i" + std::to_string(i) + " x" + N(i) + " d");
}

class WishingWellPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    minigames::RegisterWishingWellViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "WishingWellPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    std::vector<std::pair<int, std::string>> texts;
    for (int id : {P::TTS_GOLD_WISHINGWELL,
                   P::TTS_SILVER_WISHIGWELL,
                   P::TTS_PLAY_EXPLAIN,
                   P::TTS_GOLD_ONE,
                   P::TTS_GOLD_TEN,
                   P::TTS_GOLD_POND,
                   P::TTS_SILVER_ONE,
                   P::TTS_ITEM_ONE,
                   P::TTS_SILVER_TEN,
                   P::TTS_SILVER_POND,
                   P::TTS_RECORD,
                   P::TTS_WISHINGWELL_EXPLAIN,
                   P::TTS_NO_GOLD,
                   P::TTS_NO_SILVER,
                   P::TTS_NO_ITEM,
                   P::TTS_MAX_ONESILVER,
                   P::TTS_MAX_TENSILVER,
                   P::TTS_POND_NULL,
                   P::TTS_GOLD,
                   P::TTS_SILVER})
      texts.push_back({id, "t" + std::to_string(id)});
    for (int id :
         {P::TTS_GOLD_POND_NUM, P::TTS_SILVER_POND_NUM, P::TTS_IS_ONEGOLD, P::TTS_IS_TENGOLD})
      texts.push_back({id, "t" + std::to_string(id) + " {0}"});
    texts.push_back({P::TTS_ALL_REWARD, "all {0} {1}% {2} {3}"});
    texts.push_back({P::TTS_PERSON_REWARD, "won {0} {1} {2}"});
    texts.push_back({P::TTS_REWARD_INFO, "item {0} x{1} {2}"});
    texts.push_back({ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"});
    texts.push_back({ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"});
    SetStrings(texts);
    role.emplace();
    guide.emplace();
    Wells(100, 20);
    std::vector<cfg::ItemCfg> items;
    for (int i = 1; i <= 12; ++i) {
      cfg::ItemCfg item;
      item.id = i;
      item.name = "i" + std::to_string(i);
      item.desc = "d";
      items.push_back(item);
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    WishingWellMgr::Reset();
    minigames::WishingWellMgrInit();
    OnlineMgr::Reset();
  }

  void TearDown() override {
    if (Shown()) Panel()->Hide();
    WishingWellEvent::Reset();
    WishingWellMgr::Reset();
    role.reset();
    guide.reset();
    cfg::WishingWellConstant::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // The silver well (first row) and the gold well (second row) with their prices of one wish.
  static void Wells(int silverPrice, int goldPrice) {
    std::vector<cfg::WishingWellConstant> rows(2);
    rows[0].id = 7, rows[0].onecost = silverPrice, rows[0].decname = " silver pond";
    rows[1].id = 3, rows[1].onecost = goldPrice, rows[1].decname = " gold pond";
    cfg::WishingWellConstant::Load(tools::TableWriter::Write(rows));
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
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The gold (well 0) or silver (well 1) menu at entry `entry`.
  void AtWell(int well, int entry) {
    Show();
    Steps(well);
    DoubleTap();
    Steps(entry);
    Said();
  }
  static void Draw(int result, int items) {
    SWishingWellChouQu msg;
    msg.result = result;
    for (int i = 1; i <= items; ++i) msg.rewardlist.push_back({i, i});
    msg.handle();
  }
  // What the panel asked to wish for: (proptype, count), or (-1, -1) without a wish.
  static std::pair<int, int> Wished() {
    auto sent = testsupport::TakeSent<CWishingWellChouQu>();
    return sent ? std::pair<int, int>{sent->proptype, sent->count} : std::pair<int, int>{-1, -1};
  }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
};

}  // namespace

TEST_F(WishingWellPanelTest, EveryWishIsPricedAgainstTheBalanceBeforeItIsSent) {
  struct Case {
    const char* name;
    int well, entry;  // menu: 0 gold, 1 silver
    std::int64_t silver;
    int gold;
    int silverPrice, goldPrice;
    std::pair<int, int> wished;
    M after;
    Lines heard;
  };
  const Case cases[] = {
      {"silver one at the price", 1, 0, 100, 0, 100, 20, {0, 1}, M::SilverMenu, {}},
      {"silver one below it", 1, 0, 99, 0, 100, 20, {-1, -1}, M::SilverMenu, {S("t9129")}},
      {"silver ten between one and ten prices",
       1,
       2,
       999,
       0,
       100,
       20,
       {-1, -1},
       M::SilverMenu,
       {S("t9129")}},
      {"silver ten at ten prices", 1, 2, 1000, 0, 100, 20, {0, 10}, M::SilverMenu, {}},
      {"ten prices beyond 32 bits",
       1,
       2,
       3'000'000'000LL,
       0,
       300'000'000,
       20,
       {0, 10},
       M::SilverMenu,
       {}},
      {"ten prices beyond 32 bits, one short",
       1,
       2,
       2'999'999'999LL,
       0,
       300'000'000,
       20,
       {-1, -1},
       M::SilverMenu,
       {S("t9129")}},
      {"the item wish, unchecked", 1, 1, 0, 0, 100, 20, {2, 1}, M::SilverMenu, {}},
      {"gold one confirmed at the price", 0, 0, 0, 20, 100, 20, {1, 1}, M::GoldOne, {}},
      {"gold one confirmed below it", 0, 0, 0, 19, 100, 20, {-1, -1}, M::GoldMenu, {S("t9128")}},
      {"gold ten confirmed at ten prices", 0, 1, 0, 200, 100, 20, {1, 10}, M::GoldTen, {}},
      {"gold ten confirmed below", 0, 1, 0, 199, 100, 20, {-1, -1}, M::GoldMenu, {S("t9128")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wells(c.silverPrice, c.goldPrice);
    (*role)->silver = c.silver;
    (*role)->gold = c.gold;
    AtWell(c.well, c.entry);
    DoubleTap();
    if (c.well == 0) {
      // The first double tap asks for the confirmation with the price; nothing is sent yet.
      EXPECT_EQ(Panel()->State(), c.entry == 0 ? M::GoldOnePre : M::GoldTenPre);
      EXPECT_EQ(
          Said(),
          (Lines{S(c.entry == 0 ? "t9118 " + N(c.goldPrice) : "t9119 " + N(10 * c.goldPrice))}));
      EXPECT_TRUE(testsupport::NothingSent());
      DoubleTap();
    }
    EXPECT_EQ(Wished(), c.wished);
    EXPECT_EQ(Panel()->State(), c.after);
    EXPECT_EQ(Said(), c.heard) << "a refused gold wish shows the gold menu without its tip";
    Panel()->Hide();
    Pump();
  }
}

TEST_F(WishingWellPanelTest, EveryDrawAnswerEndsTheWaitOfAGoldWish) {
  struct Case {
    const char* name;
    int result, items;
    M after;
    Lines heard;
  };
  const Case cases[] = {
      {"items", SWishingWellChouQu::Success, 2, M::GoldReward, {Item(1)}},
      {"no items", SWishingWellChouQu::Success, 0, M::GoldMenu, {S("t9105")}},
      {"a notice without items",
       SWishingWellChouQu::NoItem,
       0,
       M::GoldMenu,
       {S("t9130"), S("t9105")}},
      {"a notice with items",
       SWishingWellChouQu::SilverOneMax,
       1,
       M::GoldReward,
       {S("t9131"), Item(1)}},
      {"an unknown code without items", 9, 0, M::GoldMenu, {S("t9105")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*role)->gold = 1000;
    AtWell(0, 1);
    DoubleTap();
    DoubleTap();
    ASSERT_EQ(Panel()->State(), M::GoldTen);
    Said();
    // Waiting: the way back does nothing.
    Swipe(D::Up);
    EXPECT_EQ(Panel()->State(), M::GoldTen);
    Draw(c.result, c.items);
    Pump(1);
    FinishSpeech();
    EXPECT_EQ(Panel()->State(), c.after);
    EXPECT_EQ(Said(), c.heard);
    Swipe(D::Up);
    EXPECT_EQ(Panel()->State(), c.after == M::GoldReward ? M::GoldMenu : M::Menu);
    Panel()->Hide();
    Pump();
    Said();
  }
}

TEST_F(WishingWellPanelTest, SilverAndItemDrawsShowTheirItemsAndTheWayBackIsTheSilverMenu) {
  (*role)->silver = 100;
  AtWell(1, 1);
  DoubleTap();
  EXPECT_EQ(Wished(), (std::pair<int, int>{PropType::Item, 1}));
  // The answer is awaited in the silver menu, which still takes gestures.
  EXPECT_EQ(Panel()->State(), M::SilverMenu);
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("t9108")}));
  Draw(SWishingWellChouQu::Success, 3);
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::SilverReward);
  EXPECT_EQ(Panel()->ListLines(), (Lines{"item i1 x1 d", "item i2 x2 d", "item i3 x3 d"}));
  EXPECT_EQ(Said(), (Lines{Item(1)}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{Item(2)}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), M::SilverMenu);
  EXPECT_EQ(Said(), (Lines{S("t9108")}));
  // A silver limit without items is heard and changes nothing.
  Draw(SWishingWellChouQu::SilverTenMax, 0);
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::SilverMenu);
  EXPECT_EQ(Said(), (Lines{S("t9132")}));
}

TEST_F(WishingWellPanelTest, RecordsAndItemsPageByTen) {
  AtWell(0, 3);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CGoldWishingWellRecord>(), nullptr);
  SGoldWishingWellRecord gold;
  for (int i = 0; i < 11; ++i) {
    GoldPondRecordinfo r;
    r.name = "p" + std::to_string(i);
    r.isall = i == 0;
    r.prob = 1250;
    r.num = 5;
    gold.goldrecordList.push_back(r);
  }
  gold.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::GoldRecord);
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Panel()->ListLines()[0], "all p0 12.5% 5 t1695");
  EXPECT_EQ(Panel()->ListLines()[1], "won p1 5 t1695");
  EXPECT_EQ(Said(),
            (Lines{S("all p0 " + Utils::GetNumberTTSText("12.5") + "% " + N(5) + " t1695")}));
  // A pond amount over the list is heard and leaves it as it was.
  SGoldPond pond;
  pond.goldnum = 70;
  pond.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::GoldRecord);
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("t9113 " + N(70)), S("won p10 " + N(5) + " t1695"), S("last page")}));
  // Silver records over the gold ones switch the list, from its first page.
  SSilverWishingWellRecord silver;
  SilverPondRecordinfo s;
  s.name = "q";
  silver.silverrecordList = {s};
  silver.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::SilverRecord);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("won q " + N(0) + " t2753")}));
  Swipe(D::Right, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  // The items of a draw page like the records.
  Draw(SWishingWellChouQu::Success, 12);
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::SilverReward);
  EXPECT_EQ(Panel()->PageNum(), 2);
  Said();
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{Item(11)}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{Item(12)}));
  // Back to the first page, at its first item.
  Swipe(D::Right, 2);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{Item(1)}));
}

TEST_F(WishingWellPanelTest, AnEmptyRecordListIsToldAndTheMenuStays) {
  AtWell(1, 4);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CSilverWishingWellRecord>(), nullptr);
  SSilverWishingWellRecord{}.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), M::SilverMenu);
  EXPECT_EQ(Said(), (Lines{S("t9134")}));
}

TEST_F(WishingWellPanelTest, TheTopMenuNamesEachPondWithItsDescription) {
  Show();
  EXPECT_EQ(Said(), (Lines{S("t9102 gold pond")}));
  Steps(2);
  EXPECT_EQ(Said(), (Lines{S("t9103 silver pond"), S("t9104t9117")}));
  // The explanation is its entry's tip: a double tap there does nothing.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), M::Menu);
  EXPECT_EQ(Said(), Lines{});
  // A slow swipe is a resting hand.
  Swipe(D::Up, 1, 0.9f);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST(WishingWellPanelPercent, APondShareIsItsShortestDecimal) {
  const std::pair<int, const char*> cases[] = {{1250, "12.5"}, {1200, "12"}, {1205, "12.05"},
                                               {5, "0.05"},    {0, "0"},     {10000, "100"}};
  for (const auto& [prob, text] : cases) EXPECT_EQ(P::Percent(prob), text) << prob;
}

}  // namespace wishing_well_panel_test
