// The shop panel on the fake speech engine and gesture injector: the first menus by the kinds
// on offer and the recharge switches, the goods texts, the openings (a goods row, the glory
// shop, an NPC, empty shops, wrong parameters), pages of 10, the amount choice and its
// ceilings, the gold confirmation and the NPC's one-unit purchase, the purchase and arrival
// announcements in order, the refusals spoken here or by the manager, goods leaving the shop
// (also while an amount is chosen), the records, the way back and out, and the description
// clip's routine on the fake sound device.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadTask.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "common/LayoutSource.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Gestures.h"
#include "features/trade/ShopPanel.h"
#include "features/trade/ShopTestEnv.h"
#include "hub/ShopParams.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace shop_panel_test {

namespace {

using namespace shoptest;
using D = engine::SwipeDirection;
using P = trade::ShopPanel;
using Level = trade::ShopPanel::ShopMenu;
using Kind = trade::ShopPanel::ShopFirstMenu;

// The path starts from this source file's own path, three folders up, so the layouts are found
// relative to the sources and not to the output folder.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Goods: 1 .. 30 hot (silver 5, herbs); 12 hot in gold; 13 hot with a description clip; 20
// activity; 25 good; 26 better; 30 and 31 NPC 7's (gold 10, silver 3), 32 NPC 8's; 40 and 41
// glory; 50 hot diamond; 60 once, limited.
constexpr int kGold = 12, kClip = 13, kActivity = 20, kGood = 25, kBetter = 26, kNpcGold = 30,
              kNpcSilver = 31, kOtherNpc = 32, kGlory = 40, kGlory2 = 41, kDiamond = 50,
              kLimited = 60;
// The helm's id is for the equipment table, the herb's and potion's are for the item table. The
// clip id links a goods row's audioDesc to the audio row that the clip test loads. Gold goods give
// potions, so their texts can't be mistaken for the silver herbs.
constexpr int kHerb = 500, kPotion = 501, kHelm = 900, kClipSound = 77;

// Spoken numbers go through the same conversion as the panel's, while labels carry plain digits.
// One purchase is therefore checked twice: "bought " + N(2) + "bunchherb" as speech and "bought
// 2bunchherb" as label.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}
// One call stands for one recorded utterance. Parts joined by commas inside it were spoken as a
// single line, and two calls in a list mean two separate lines.
std::string S(const std::string& s) {
  return "[speech] " + s;
}

// A test puts goods on offer, opens the panel, drives it with gestures or server messages, then
// reads speech, labels and sent purchases. Said(), Errors() and SentBuy() hand over what has
// gathered since their last call, so a bare call throws away lines that the next check must not
// see.
class ShopPanelTest : public ShopTest {
 protected:
  // The base runs first because it creates the fakes and resets the manager that the rest relies
  // on. A failed layout build is a fatal failure here, so gtest skips the test body but still runs
  // TearDown.
  void SetUp() override {
    ShopTest::SetUp();
    ui::ViewRegistry views;
    trade::RegisterShopViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ShopPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // This limit separates real swipes from slow ones: the 0.05 seconds that Swipe uses by default
    // counts, the 0.6 seconds tried in the amount test does not.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Each text differs from the others so that an expected line shows which entry was used. Some
    // placeholders are out of order on purpose of the check: in "new {1} in {0}" the shop kind is
    // argument 0 and the goods argument 1, and the record texts leave argument 0 unused.
    SetStrings({{P::TTS_MENU_SHOP, "shops"},
                {P::TTS_MENU_WUPIN, "goods"},
                {P::TTS_BUY_RECORD_MENU, "records"},
                {P::TTS_SELECT_BUY_NUMBER, "how many"},
                {P::TTS_CURRENT_BUY_NUMBER, "{0} for {1} {2}"},
                {P::TTS_DISCOUNT, "off {0}"},
                {P::TTS_TIP_KE, "pc"},
                {P::TTS_TIP_SHOUJIA, "price"},
                {P::TTS_TIP_STOP_BUY_TIME, "ends"},
                {P::TTS_TIP_REFRESH_PERIOD, "refresh"},
                {P::TTS_TIP_RESIDUE_TIME, "left"},
                {P::TTS_TIP_NOLIMIT, "no limit"},
                {P::TTS_TIP_CI, " times"},
                {P::TTS_EQUIP_LEIXING, "type"},
                {P::TTS_ZIZHI, "quality"},
                {P::TTS_WEAR_LEVEL, "wear level"},
                {P::TTS_CAN_WEAR, "can wear"},
                {P::TTS_NOT_WEAR, "cannot wear"},
                {P::TTS_ROLE_INCREASE, "up"},
                {P::TTS_ROLE_DECREASE, "down"},
                {P::TTS_ROLE_NO_CHANGE, "same"},
                {P::TTS_TIP_NONUMBER, "none left"},
                {P::TTS_INSUFFICIENT, "short of {0}"},
                {P::TTS_CONFIRM_GOLD, "confirm {0} gold"},
                {P::TTS_NO_BUY_RECORD, "no records"},
                {P::TTS_TIP_BUY_SUCCEED, "bought {0}"},
                {P::TTS_TIP_NEWGOODS, "new {1} in {0}"},
                {P::TTS_TIP_NEWBUYNUMBER, "more {1} in {0}"},
                {P::TTS_HOT_SHOP, "hot"},
                {P::TTS_ACTIVITY_SHOP, "activity"},
                {P::TTS_ONCE_SHOP, "once"},
                {P::TTS_GOOD_SHOP, "good"},
                {P::TTS_BETTER_SHOP, "better"},
                {P::TTS_HOT_SHOP_DIAMOND, "hot diamond"},
                {P::TTS_GOOD_SHOP_DIAMOND, "good diamond"},
                {P::TTS_BETTER_SHOP_DIAMOND, "better diamond"},
                {P::TTS_BUY_RECORD, "purchases"},
                {P::TTS_TIP_NPCSHOP_IS_NULL, "npc empty"},
                {P::TTS_TIP_GLORYSHOP_IS_NULL, "glory empty"},
                {P::TTS_TIP_ONCE_MAX_LIMIT, "max"},
                {P::TTS_TIP_ONCE_MIN_LIMIT, "min"},
                {P::TTS_TIP_CLOSE_SHOP, "shop closed"},
                {P::TTS_RECORD_INFO, "{1} x{2} for {3}"},
                {P::TTS_RECORD_INFO_DIAMOND, "{1} x{2} for {3} diamonds"},
                {P::TTS_CURRENT_NOT_OPEN, "not open"},
                {shell::kTextFunctionNotOpen, "function not open"},
                {P::TTS_CANNOT_DO_NOW, "cannot now"},
                {ShopManager::TTS_PROPERTY_SILVER, "silver"},
                {ShopManager::TTS_PROPERTY_GOLD, "gold"},
                {ShopManager::TTS_PROPERTY_GLORY, "glory"},
                {ShopManager::TTS_PROPERTY_YEZI, "diamonds"},
                {ShopManager::TTS_NPC_SHOP, "{1} of {0}"},
                {Utils::TTS_MINUTE, "{0}min"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"},
                {ProjectUtils::TTS_PAGE, "page {0}"}});
    std::vector<cfg::ShopCfg> rows;
    // Ids 1 to 30 sit at index id - 1, which is how the special rows below replace or adjust the
    // plain hot ones. A row with an id above 30 has to be appended and then reached through
    // back().
    for (int id = 1; id <= 30; ++id) rows.push_back(Goods(id, 0, 1, 5));
    rows[kGold - 1] = Goods(kGold, 0, 2, 10, kPotion);
    // Only the clip is set, so goods 13 stays an ordinary hot herb for 5 silver and counts in
    // every list of hot goods.
    rows[kClip - 1].audioDesc = kClipSound;
    rows[kNpcGold - 1] = Goods(kNpcGold, 4, 2, 10, kPotion);
    rows[kNpcGold - 1].npcCfgId = 7;
    rows.push_back(Goods(kNpcSilver, 4, 1, 3));
    rows.back().npcCfgId = 7;
    rows.push_back(Goods(kOtherNpc, 4, 1, 3));
    rows.back().npcCfgId = 8;
    // The second argument of Goods is the kind: 0 hot, 1 activity, 2 once, 3 good, 4 NPC, 5 glory,
    // 6 better, 7 hot diamond. The third is the currency: 1 silver, 2 gold, 3 glory, 4 diamonds.
    rows[kActivity - 1] = Goods(kActivity, 1, 1, 5);
    rows[kGood - 1] = Goods(kGood, 3, 1, 5);
    rows[kBetter - 1] = Goods(kBetter, 6, 1, 5);
    rows.push_back(Goods(kGlory, 5, 3, 2));
    rows.push_back(Goods(kGlory2, 5, 3, 2));
    rows.push_back(Goods(kDiamond, 7, 4, 7));
    rows.push_back(Goods(kLimited, 2, 1, 5));
    rows.back().limitBuyNumber = 5;
    Rows(rows);
    Items({Item(kHerb, "herb", "bunch"), Item(kPotion, "potion", "vial")});
    cfg::NpcCfg npc;
    npc.id = 7;
    npc.name = "Li";
    npc.mapCfgId = 3;
    cfg::NpcCfg::Load(tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc}));
    cfg::MapCfg map;
    map.id = 3;
    map.name = "Town";
    cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{map}));
  }

  // The clip loader and the audio table are set by one test only, but they are static and would
  // outlive it. Clearing them here also covers a run in which that test stops early at a failed
  // ASSERT.
  void TearDown() override {
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    ShopTest::TearDown();
  }

  // Everything of `ids` on offer, unlimited.
  static void OfferAll(const std::vector<int>& ids) {
    // Each call replaces the whole offer instead of adding to it, so an empty list empties the
    // shops. A stock of -1 means unlimited.
    std::map<std::int32_t, shop::msg::ShopGoods> goods;
    for (int id : ids) goods[id] = Left(-1);
    Offer(goods);
  }
  // Both ends are included: Range(1, 11) gives eleven ids, just enough for a second page.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  // Opens the panel afresh (hidden first when it shows).
  void Show(const std::any& param = {}) {
    // A panel still open from an earlier step is closed first, because menus and the starting
    // position are worked out on opening. An empty parameter gives the ordinary first menu,
    // whereas a parameter of another type is an error.
    if (Shown()) {
      Panel()->Hide();
      Pump();
    }
    ViewManager::GetInstance().ShowView("ShopPanel", -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The panel may not exist yet, or may have closed itself on a bad parameter, so both cases count
  // as not shown.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // A swipe by the first finger (0) or another one (a long step).
  void Swipe(D d, int fingerIndex = 0, int fingers = 1, float seconds = 0.05f) {
    // The finger index and the finger count mean different things: index 1 with one finger is the
    // long step of the amount choice, while a count of 2 turns a page.
    const auto kind =
        fingers >= 2 ? engine::GestureKind::TwoFingerSwipeEnd : engine::GestureKind::SwipeEnd;
    engine::Gestures::Instance().Raise(
        engine::Gesture{kind, fingerIndex, fingers, 0, 0, seconds, d});
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The ordinary first menu, then the hot goods.
  void OpenHot() {
    // Hot comes first in the menu, so a double tap right after opening enters it; at least one hot
    // goods must be on offer. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    Show();
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::SecondMenu);
    Said();
  }
  // The amount choice of the selected goods.
  void Choose() {
    // This fits only goods that lead to an amount choice. An NPC's goods are bought by the same
    // tap, and goods with none left are refused.
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), Level::ThirdMenu);
    Said();
  }
};

}  // namespace

TEST_F(ShopPanelTest, TheFirstMenusListTheKindsOnOfferAndTheRecordsLast) {
  // Good and better goods are on offer from the start, yet they stay out of the menu until their
  // recharge switches are on. Once on, they stand between hot and activity.
  OfferAll({1, kActivity, kGood, kBetter, kLimited, kDiamond});
  Show();
  EXPECT_EQ(Panel()->Entries(), (Lines{"hot", "activity", "once", "purchases"}));
  EXPECT_EQ(Said(), (Lines{S("shops,hot")}));
  // Opening takes the role's control away once; the records test checks that closing gives it
  // back.
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  (*welfare)->goodShop = (*welfare)->betterShop = true;
  Show();
  EXPECT_EQ(Panel()->Entries(), (Lines{"hot", "good", "better", "activity", "once", "purchases"}));
  Show(ShowShopParam{.DiamondShopId = 1});
  EXPECT_EQ(Panel()->Entries(), (Lines{"hot diamond", "purchases"}));
  OfferAll({});
  Show(ShowShopParam{.DiamondShopId = 1});
  // The records entry doesn't depend on the offer, so the menu is never empty even when no goods
  // are left.
  EXPECT_EQ(Panel()->Entries(), (Lines{"purchases"}));
  Said();
  // No purchase in diamonds yet.
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Said(), (Lines{S("no records")}));
  EXPECT_EQ(Panel()->TipLabel(), "no records");
}

TEST_F(ShopPanelTest, GoodsTextsTellDiscountPriceRefreshAndAmountLeft) {
  // These rows set a refresh id and a purchase limit, which the plain Goods row leaves at -1. That
  // is why their texts carry the refresh and left lines that the hot goods of the other tests
  // lack.
  auto herb = [](int id, int discount, int number) {
    cfg::ShopCfg r = Goods(id, 0, 1, 3);
    r.disCount = discount;
    r.getNumber = number;
    r.refreshTimeId = 1;
    r.limitBuyNumber = 5;
    return r;
  };
  cfg::ShopCfg helm = Goods(105, 0, 1, 3, kHelm);
  helm.getType = 1;
  Rows({herb(100, 85, 5), herb(101, 100, 1), herb(102, 1, 1), herb(103, 99, 1), herb(104, 90, 1),
        helm});
  // The wear level of 20 is above the fake role's 10, so the first check says "cannot wear". The
  // level is raised to exactly 20 later, and that is already enough.
  cfg::EquipmentCfg e;
  e.id = kHelm;
  e.name = "helm";
  e.type = 2;
  e.level = 20;
  e.maxQuality = 5;
  cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{e}));
  (*bag)->base[kHelm] = 30;
  Offer({{100, Left(-1, 0, 0)},
         {101, Left(-3)},
         {102, Left(2)},
         {103, Left(0)},
         {104, Left(1)},
         {105, Left(-1)}});
  Show();
  const std::string tail = "price:3silver\n\nrefresh:1min\n\nleft:";
  struct Case {
    int id;
    std::string shown;
  };
  // The discount is shown in tenths: 85 gives 8.5, 1 gives 0.1, 90 gives 9 without a decimal, and
  // 100 gives no discount part at all. The count and unit appear only for more than one piece, so
  // 5 gives "5bunchherb" and 1 gives plain "herb".
  const std::vector<Case> cases = {
      {100, "5bunchherb|\n\noff 8.5," + tail + "no limit\n\nherb desc"},
      // A negative stock is none left, not unlimited.
      {101, "herb|\n\n" + tail + "0\n\nherb desc"},
      {102, "herb|\n\noff 0.1," + tail + "2\n\nherb desc"},
      {103, "herb|\n\noff 9.9," + tail + "0\n\nherb desc"},
      {104, "herb|\n\noff 9," + tail + "1\n\nherb desc"},
      // Equipment: no count, the change against what is worn (nothing), no times.
      {105,
       "helm|\n\nup:\n30atkM\n\n\nprice:3silver\n\ntype:type2\n\nquality:5\n\nwear level:20"
       "\n\ncannot wear"},
      {999, "id error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Panel()->getGoodsInfo(c.id, false), c.shown) << c.id;
  // The spoken form uses commas for the blank lines and ends before the description. The open
  // panel adds the description itself, as the "herb desc" at the end of the lines in other tests
  // shows.
  EXPECT_EQ(Panel()->getGoodsInfo(100, true),
            N(5) + "bunchherb,off " + Utils::GetNumberTTSText("8.5") + ",price:" + N(3) +
                "silver,refresh:" + N(1) + "min,left:no limit,");
  (*role)->level = 20;
  // The doubled t in "ttype2" comes from the fake bag, which puts a "t" in front when asked for
  // the spoken form; it proves that the flag is passed on. The increase is 30 because the base is
  // 30 and nothing is worn.
  EXPECT_EQ(Panel()->getGoodsInfo(105, true), "helm,up" + N(30) + "atkM,price:" + N(3) +
                                                  "silver,type:ttype2,quality:" + N(5) +
                                                  ",wear level:" + N(20) + ",can wear");
}

TEST_F(ShopPanelTest, OpeningAtAGoodsRowLandsOnItsPageAndAMissingOneOnTheFirst) {
  OfferAll(Range(1, 30));
  // The hot goods are 1 .. 30 without 20, 25, 26 and 30: 27 is the 24th.
  Show(ShowShopParam{.StartShopId = 27});
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  // The 24th goods has index 23, and with ten to a page that is page 2, entry 3. That page begins
  // at index 20, the 21st hot goods, which is 22 because 20 is missing from the list.
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Panel()->SecondIndex(), 3);
  EXPECT_EQ(Panel()->PageList().front(), 22);
  ASSERT_EQ(Said().size(), 1u);
  EXPECT_EQ(Panel()->InfoLabel(), Panel()->getGoodsInfo(27, false));
  // Not on offer now: the first entry of its kind.
  OfferAll(Range(1, 4));
  // Goods 7 has a table row but is not on offer, so its kind still opens. An id without any row is
  // treated as a wrong parameter and closes the panel.
  Show(ShowShopParam{.StartShopId = 7});
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  EXPECT_EQ(Panel()->Entries(), (Lines{"herb", "herb", "herb", "herb"}));
  Said();
  // A kind with nothing on offer: the shops that have goods.
  Show(ShowShopParam{.StartShopId = kActivity});
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  EXPECT_EQ(Said(), (Lines{S("shops,hot")}));
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(ShopPanelTest, TheGloryShopAndNpcShopsOpenStraightIntoTheirGoods) {
  OfferAll({kGlory, kGlory2, kNpcGold, kNpcSilver, kOtherNpc});
  // A glory id of -1 asks for the shop without naming a goods, so the first entry is selected; a
  // real id selects that goods.
  Show(ShowShopParam{.GloryShopId = -1});
  EXPECT_EQ(Panel()->Browsed(), Kind::Glory);
  EXPECT_EQ(Panel()->GoodsList(), (std::vector<int>{kGlory, kGlory2}));
  EXPECT_EQ(Panel()->SecondIndex(), 0);
  Show(ShowShopParam{.GloryShopId = kGlory2});
  EXPECT_EQ(Panel()->SecondIndex(), 1);
  Show(ShowShopParam{.NpcShopNpcId = 7});
  // Goods 32 is on offer too but belongs to NPC 8, so it must not appear in the shop of NPC 7.
  EXPECT_EQ(Panel()->GoodsList(), (std::vector<int>{kNpcGold, kNpcSilver}));
  EXPECT_EQ(Said().back(), S("goods,potion,price:" + N(10) + "gold,potion desc"));
  // Swipe up leaves an NPC's shop.
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), (Lines{S("shop closed")}));
}

TEST_F(ShopPanelTest, AnEmptyShopIsToldAndClosesAndAWrongParameterCloses) {
  OfferAll({kNpcGold});
  // NPC 9 has no goods rows, and no glory goods are on offer. The panel stays open until its line
  // has been spoken to the end, and only then closes.
  for (const auto& [param, line] : {std::pair{ShowShopParam{.NpcShopNpcId = 9}, "npc empty"},
                                    std::pair{ShowShopParam{.GloryShopId = -1}, "glory empty"}}) {
    Show(param);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Said(), (Lines{S(line)}));
    FinishSpeech();
    EXPECT_FALSE(Shown());
  }
  // This empties the log, so the comparison below sees only the errors of the three wrong
  // parameters: a wrong type, no field set, and an id without a row.
  Errors();
  for (const std::any& param :
       {std::any(5), std::any(ShowShopParam{}), std::any(ShowShopParam{.StartShopId = 999})}) {
    Show(param);
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(Errors(),
            (Lines{"[ShopPanel.onShow] param is error", "[ShopPanel.onShow] showShopParam is error",
                   "[ShopPanel.onShow] shopId not exist"}));
}

TEST_F(ShopPanelTest, PagesOfTenAreNamedOnlyWhenThereAreSeveral) {
  // Ten goods fill exactly one page and no page is named. The eleventh makes a second page, and
  // from then on the number is spoken.
  OfferAll(Range(1, 10));
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("goods,herb,price:" + N(5) + "silver,herb desc")}));
  OfferAll(Range(1, 11));
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("goods,page " + N(1) + ",herb,price:" + N(5) + "silver,herb desc")}));
  Swipe(D::Left, 0, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->PageList(), (std::vector<int>{11}));
  // Turning a page speaks the page and its entry but not the leading "goods", which is said on
  // entering the list.
  EXPECT_EQ(Said(), (Lines{S("page " + N(2) + ",herb,price:" + N(5) + "silver,herb desc")}));
  Swipe(D::Left, 0, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // One finger past the first bar (twice on a page of one bar): the last entry of the page
  // before.
  Swipe(D::Left);
  Said();
  Swipe(D::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  // Stepping back over a page's start lands on index 9, the tenth entry, so single swipes walk the
  // list without a jump. A two-finger turn shows the start of the page instead.
  EXPECT_EQ(Panel()->SecondIndex(), 9);
  EXPECT_EQ(Said().size(), 1u);
  Swipe(D::Right, 0, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
}

TEST_F(ShopPanelTest, TheAmountStaysBetweenOneAndItsCeiling) {
  Offer({{1, Left(-1)}, {2, Left(7)}});
  OpenHot();
  Choose();
  for (int i = 0; i < 5; ++i) Swipe(D::Right);
  // The choice starts at 1, so five steps make 6.
  EXPECT_EQ(Panel()->BuyNumber(), 6);
  Said();
  Swipe(D::Right, 1);
  // Unlimited stock still has a ceiling of 50 for one purchase. The price follows the amount: 50
  // at 5 silver each is 250.
  EXPECT_EQ(Panel()->BuyNumber(), 50);
  EXPECT_EQ(Said(), (Lines{S(N(50) + "bunchherb for " + N(250) + " silver")}));
  EXPECT_EQ(Panel()->InfoLabel(), "50bunchherb for 250 silver");
  Swipe(D::Right, 1);
  Swipe(D::Right);
  // At the ceiling both the long and the short step are refused, and neither wraps round to 1.
  EXPECT_EQ(Said(), (Lines{S("max"), S("max")}));
  Swipe(D::Left, 1);
  EXPECT_EQ(Panel()->BuyNumber(), 1);
  Swipe(D::Left);
  EXPECT_EQ(Panel()->BuyNumber(), 1);
  EXPECT_EQ(Said().back(), S("min"));
  // Seven left: the long step stops at seven.
  Swipe(D::Up);
  // Leaving the choice goes back to goods 1 in the list, so one step right selects goods 2, the
  // one with a stock of 7.
  Swipe(D::Right);
  Choose();
  Swipe(D::Right, 1);
  EXPECT_EQ(Panel()->BuyNumber(), 7);
  Swipe(D::Right);
  EXPECT_EQ(Panel()->BuyNumber(), 7);
  EXPECT_EQ(Said().back(), S("max"));
  // Slow swipes count as none.
  Swipe(D::Left, 0, 1, 0.6f);
  EXPECT_EQ(Panel()->BuyNumber(), 7);
}

TEST_F(ShopPanelTest, GoldIsConfirmedOnceMoreAndAnNpcSellsOneUnitAtOnce) {
  OfferAll({kGold, kNpcGold});
  OpenHot();
  Choose();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::ConfirmGold);
  // Two vials at 10 gold make 20. The tap that leads here sends nothing yet.
  EXPECT_EQ(Said(), (Lines{S("confirm " + N(20) + " gold")}));
  EXPECT_EQ(SentBuy(), std::nullopt);
  // Back to the list without buying.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(SentBuy(), std::nullopt);
  Choose();
  DoubleTap();
  DoubleTap();
  // The amount is 1 although 2 was chosen before: leaving the confirmation drops the old amount
  // and a new choice starts again at 1. The first tap asks for the confirmation, the second sends.
  EXPECT_EQ(SentBuy(), (std::optional<std::pair<int, int>>{{kGold, 1}}));
  EXPECT_FALSE(Panel()->CanDouble());
  // Waiting: taps and swipes do nothing.
  DoubleTap();
  Swipe(D::Up);
  EXPECT_EQ(SentBuy(), std::nullopt);
  EXPECT_TRUE(Shown());

  Show(ShowShopParam{.NpcShopNpcId = 7});
  Said();
  DoubleTap();
  // These goods also cost gold, but an NPC's shop skips both the amount choice and the
  // confirmation, so one tap sends a purchase of one unit.
  EXPECT_EQ(SentBuy(), (std::optional<std::pair<int, int>>{{kNpcGold, 1}}));
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
}

TEST_F(ShopPanelTest, APurchaseIsToldThenAnArrivalThenTheListComesBack) {
  OfferAll({1, 2});
  OpenHot();
  Choose();
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(SentBuy(), (std::optional<std::pair<int, int>>{{1, 2}}));
  Said();
  Bought(1, 2);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("bought " + N(2) + "bunchherb")}));
  EXPECT_EQ(Panel()->TipLabel(), "bought 2bunchherb");
  // The arrival comes while the purchase line is still being spoken. List and second label change
  // at once, but the speech waits its turn. The text says 1 bunch because it tells the units in
  // one goods, not the stock of 5.
  Added(3, 5);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(Panel()->Tip2Label(), "new 1bunchherb in hot");
  EXPECT_EQ(Panel()->PageList(), (std::vector<int>{1, 2, 3}));
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{S("new " + N(1) + "bunchherb in hot")}));
  EXPECT_FALSE(Panel()->CanDouble());
  // The guide may go on only when both announcements are over and the list is back; going on
  // earlier would give 1 here.
  EXPECT_EQ((*guide)->continued, 0);
  FinishSpeech();
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ((*guide)->continued, 1);
  EXPECT_EQ(Said(), (Lines{S("goods,herb,price:" + N(5) + "silver,herb desc")}));
  // An arrival of another kind is only told; more of a listed goods says so.
  Added(kActivity, 1);
  Added(2, 1);
  // Goods 2 is already in the shop, so its message reads as more stock and not as new goods. The
  // activity goods is told but doesn't enter the hot list being browsed.
  EXPECT_EQ(Said(), (Lines{S("new " + N(1) + "bunchherb in activity"),
                           S("more " + N(1) + "bunchherb in hot")}));
  EXPECT_EQ(Panel()->GoodsList(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ShopPanelTest, RefusalsAreSpokenAndGiveTheListBack) {
  Offer({{1, Left(0)}, {2, Left(-1)}, {kGold, Left(-1)}});
  OpenHot();
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Said(), (Lines{S("none left")}));
  // Short of silver for two.
  (*role)->money[1] = 9;
  // At 5 silver each, 9 covers one bunch but not two (10), so the refusal depends on the chosen
  // amount.
  Swipe(D::Right);
  Choose();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("short of silver")}));
  EXPECT_EQ(Panel()->TipLabel(), "short of silver");
  EXPECT_EQ(SentBuy(), std::nullopt);
  // The manager refuses (the shop function closed): the list is back and says why.
  Swipe(D::Left);
  Said();
  (*guide)->shopOpen = false;
  DoubleTap();
  EXPECT_EQ(SentBuy(), std::nullopt);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  // The reason and the selected entry are spoken as one line, so the list coming back doesn't cut
  // the reason off.
  EXPECT_EQ(Said(), (Lines{S("function not open,goods,herb,price:" + N(5) + "silver,herb desc")}));
  EXPECT_EQ(Panel()->TipLabel(), "function not open");
}

TEST_F(ShopPanelTest, GoodsLeavingTheShopRebuildTheListOrLeaveIt) {
  OfferAll(Range(1, 11));
  OpenHot();
  Swipe(D::Left, 0, 2);
  Said();
  // A goods of another page leaves the page as it is.
  Removed(1);
  Removed(99);
  EXPECT_EQ(Panel()->PageList(), (std::vector<int>{11}));
  EXPECT_EQ(Said(), Lines{});
  // The only goods of the last page: the page before.
  Removed(11);
  EXPECT_EQ(Panel()->Page(), 0);
  // Eleven goods less 1 and 11 leave nine, which fit on one page, so page 1 no longer exists.
  EXPECT_EQ(Panel()->GoodsList().size(), 9u);
  EXPECT_EQ(Said().size(), 1u);

  // The chosen goods goes while its amount is chosen: the choice is left, and said.
  OfferAll({1, 2, 3, kActivity});
  OpenHot();
  Swipe(D::Right);
  Choose();
  Removed(2);
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->PageList(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Said(), (Lines{S("none left,goods,herb,price:" + N(5) + "silver,herb desc")}));
  // Another goods goes meanwhile: the chosen one is still the one bought.
  Swipe(D::Right);
  Choose();
  // Goods 3 was second in the list and moves to first place now. The purchase must follow the
  // goods id and not the position for the next check to hold.
  Removed(1);
  EXPECT_EQ(Panel()->Level(), Level::ThirdMenu);
  DoubleTap();
  EXPECT_EQ(SentBuy(), (std::optional<std::pair<int, int>>{{3, 1}}));
  Bought(3, 1);
  FinishSpeech();
  Said();
  // The last hot goods goes: the first menu, without hot.
  Removed(3);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  // Hot goods 1, 2 and 3 are all gone, so the hot entry disappears and only the activity goods and
  // the records remain.
  EXPECT_EQ(Panel()->Entries(), (Lines{"activity", "purchases"}));

  // The last goods of an NPC goes: said, and the shop closes.
  OfferAll({kNpcSilver});
  Show(ShowShopParam{.NpcShopNpcId = 7});
  Said();
  Removed(kNpcSilver);
  EXPECT_EQ(Said(), (Lines{S("npc empty")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
}

TEST_F(ShopPanelTest, RecordsOfGoldPurchasesAreListedNewestFirst) {
  // The last field of a record is the goods id, and the two before it are the amount and the price
  // paid. The middle record is a silver purchase and must not be listed.
  Offer({{kGold, Left(-1)}, {1, Left(-1)}},
        {{200, 2, 20, kGold}, {150, 1, 5, 1}, {100, 1, 10, kGold}});
  Show();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Panel()->Entries(), (Lines{"potion x2 for 20", "potion x1 for 10"}));
  EXPECT_EQ(Said(), (Lines{S("records,potion x" + N(2) + " for " + N(20) + ",")}));
  // Nothing to buy in a record list; two-finger swipes meet its one page.
  DoubleTap();
  EXPECT_EQ(SentBuy(), std::nullopt);
  Swipe(D::Left, 0, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::FirstMenu);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  // One hold and one release for the whole visit: moving between the menus doesn't touch the
  // role's control.
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true}));
}

TEST_F(ShopPanelTest, APurchaseWithoutAnswerGivesTheListBackAfterTheWait) {
  OfferAll({1});
  OpenHot();
  Choose();
  DoubleTap();
  ASSERT_NE(SentBuy(), std::nullopt);
  Said();
  // One second short of the limit nothing may happen yet. The later 1.5 seconds bring the total to
  // half a second past it.
  Clock().AdvanceFrame(P::kAnswerWaitSeconds - 1);
  Pump(2);
  EXPECT_FALSE(Panel()->CanDouble());
  EXPECT_EQ(Said(), Lines{});
  Clock().AdvanceFrame(1.5);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Level(), Level::SecondMenu);
  EXPECT_EQ(Said(), (Lines{S("cannot now,goods,herb,price:" + N(5) + "silver,herb desc")}));
  // An answer after the wait is kept by the manager and not told as the panel's purchase.
  Bought(1, 1);
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(ShopPanelTest, SwipeDownClosesEverythingEvenWhileAPurchaseIsAwaited) {
  OfferAll({1});
  OpenHot();
  Choose();
  DoubleTap();
  ASSERT_FALSE(Panel()->CanDouble());
  Said();
  // Unlike the swipe up, which is ignored while an answer is awaited, the swipe down must still
  // work, or a lost answer would hold the player in the panel.
  Swipe(D::Down);
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), (Lines{S("closed all")}));
}

TEST_F(ShopPanelTest, ADescriptionClipPlaysAfterTheEntryAndTheDescriptionFollows) {
  engine::AudioBackend::Install(
      std::make_unique<engine::AudioBackendFake>([] { return engine::Clock::RealTime(); }));
  // The loader returns a task that is already finished, so no asset file is needed. The clip holds
  // 1000 samples at 1000 a second and lasts one second.
  AudioController::ClipLoader = [](const std::string& path) {
    auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
    task->data = engine::AudioClip::FromSamples("desc", 1, 1000, std::vector<float>(1000, 0.25f));
    task->progress = 1;
    task->finished = true;
    return task;
  };
  cfg::AudioCfg clip;
  clip.id = kClipSound;
  clip.resource = "res/platform/audio/sound/77.ab|77.wav";
  clip.type = cfg::AudioType::MajorUI;
  clip.minDistance = 1;
  clip.maxDistance = 20;
  clip.volume = 1;
  clip.pitch = 1;
  cfg::AudioCfg::Load(tools::TableWriter::Write(std::vector<cfg::AudioCfg>{clip}));
  audio::CreateControllers();
  OfferAll({kClip, 14});
  OpenHot();
  // Stepping away and back makes goods 13 be read as a move inside the list, so its line lacks the
  // "goods" said on entering.
  Swipe(D::Right);
  Said();
  Swipe(D::Left);
  ASSERT_EQ(Panel()->SecondIndex(), 0);
  std::vector<int> states{Panel()->PlayState()};
  // The line ends before the description, which is held back until the clip has played.
  EXPECT_EQ(Said(), (Lines{S("herb,price:" + N(5) + "silver,")}));
  FinishSpeech();
  Pump(3);
  states.push_back(Panel()->PlayState());
  EXPECT_TRUE(Panel()->HoldsClip());
  // The fake sound device runs on the real-time clock, so that is the one to advance; 1.5 seconds
  // is past the end of the one-second clip.
  Clock().AdvanceReal(1.5);
  Pump(3);
  states.push_back(Panel()->PlayState());
  EXPECT_FALSE(Panel()->HoldsClip());
  EXPECT_EQ(Said(), (Lines{S("herb desc")}));
  FinishSpeech();
  Pump(2);
  states.push_back(Panel()->PlayState());
  // The states in order are 1 while the entry is spoken, 2 while the clip plays, 1 again for the
  // description, and 0 when all is done.
  EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 0}));
  // A move during the clip stops it and lets it go.
  Swipe(D::Right);
  Swipe(D::Left);
  FinishSpeech();
  Pump(3);
  ASSERT_EQ(Panel()->PlayState(), 2);
  Swipe(D::Right);
  // The clip must be let go at once here, without waiting for its end, since the selection has
  // moved to goods that have no clip.
  EXPECT_FALSE(Panel()->HoldsClip());
  EXPECT_EQ(Panel()->PlayState(), 0);
}

}  // namespace shop_panel_test
