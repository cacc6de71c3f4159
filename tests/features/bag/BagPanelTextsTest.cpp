// The bag panel's texts, read one menu at a time: the category menu's counts, the opening of a
// list tip (headline and page tips), the menus that say nothing, the item texts of both groups
// with every market state, the item sale text (scripture vendor and market, amounts beyond 32
// bits), the gem texts by property with the unit price in the lists, the gem sale dialog with
// its closed-market speech, the equipment texts, the information area by menu, and the rows a
// text cannot find (logged, left out, never a placeholder in speech).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/SkillTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/bag/BagPanelTestEnv.h"
#include "features/bag/EquipmentValues.h"

namespace bag_panel_texts_test {

namespace {

using namespace bagpaneltest;
using MarketInfo = hub::ITrade::MarketInfo;
using EV = bag::EquipmentValues;

// Items: two relics (ore is listed last by its order), a usable one, a treasure, a buddy token,
// two scriptures, the page a scripture breaks down into, and an item sharing its id with a gem.
constexpr int kOre = 200, kStone = 201, kPotion = 300, kJewel = 500, kToken = 600;
// kTwin is 60, the same number as kRuby below, so a price or name looked up in the wrong table
// gives a wrong text instead of a missing one.
constexpr int kBook = 400, kBook2 = 402, kPage = 401, kTwin = 60;
// Gems by property type: 2, 7, 3, 4, 5, 6 and one of no known type.
constexpr int kRuby = 60, kJade = 61, kOnyx = 62, kOpal = 63, kPearl = 64, kTopaz = 65, kOdd = 66;
// Market rows by currency: 0..3, and 9 (no word); kNoRow has no row.
constexpr int kCopper = 1, kSilver = 2, kGold = 3, kGlory = 4, kStrange = 5, kNoRow = 77;
// Equipment instances: a sword (weapon, both attacks), a helm (health), the worn helm.
constexpr int kSword = 1001, kHelm = 1002, kWornHelm = 1003;

// Builds the text a test expects for a string id: "t", the id, then each argument in brackets.
// T(5, {"a", "b"}) gives "t5[a][b]", so a wrong id, a wrong argument or a wrong order shows up in
// the comparison.
std::string T(int id, const std::vector<std::string>& args = {}) {
  std::string t = "t" + std::to_string(id);
  for (const auto& a : args) t += "[" + a + "]";
  return t;
}

// The price is for one unit; the sale texts multiply it by the chosen count. By default the market
// is open, and openTime matters just to the closed-market test.
MarketInfo Market(int row, int price, bool opened = true, int openTime = 0) {
  MarketInfo m;
  m.marketCfgId = row;
  m.sellPrice = price;
  m.opened = opened;
  m.openTime = openTime;
  return m;
}

// Description and unit are derived from the name, so "ore" gets "d-ore" and "u-ore" and an
// expected text shows which row it came from. The order decides the place within a category; rows
// that leave it out get 0.
cfg::ItemCfg Item(int id, const std::string& name, int type, int order = 0) {
  cfg::ItemCfg r;
  r.id = id;
  r.name = name;
  r.desc = "d-" + name;
  r.unit = "u-" + name;
  r.type = type;
  r.order = order;
  return r;
}

// propType selects the property names in the gem text, and propValue is the number told for each
// of them.
cfg::GemCfg Gem(int id, const std::string& name, int propType, int value) {
  cfg::GemCfg r;
  r.id = id;
  r.name = name;
  r.propType = propType;
  r.propValue = value;
  return r;
}

// Fixture that loads small config tables, fills the bag and opens the panel once per test. The
// tests then write the panel's private state through a Probe (menu, category, list, page, index,
// first-time flags) and read back what it would say or show. Market and vendor answers come from
// the maps in others, which a test fills itself, and log messages are collected in logs.
class BagPanelTextsTest : public BagPanelTest {
 protected:
  // The tables are loaded and the bag is filled before Show, so the panel opens on complete data.
  // Tests that need other contents replace them afterwards.
  void SetUp() override {
    BagPanelTest::SetUp();
    // The number beside each id is how many arguments the text takes: two for the page tip, none
    // for the property names. The names belong to EquipmentValues and not to the panel, so they
    // are added here.
    SetStrings(Texts({{ProjectUtils::TTS_PAGE_TIPS, 2},
                      {EV::TTS_PROPERTY_HP, 0},
                      {EV::TTS_PROPERTY_ATK_P, 0},
                      {EV::TTS_PROPERTY_ATK_M, 0},
                      {EV::TTS_PROPERTY_DEF_P, 0},
                      {EV::TTS_PROPERTY_DEF_M, 0}}));
    // The three relics have the orders 0 (twin), 1 (stone) and 5 (ore). Ore is therefore last
    // although its id is lower than that of stone, and the count test relies on this when it
    // expects the unit "u-ore".
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{
        Item(kTwin, "twin", 2), Item(kOre, "ore", 2, 5), Item(kStone, "stone", 2, 1),
        Item(kPotion, "potion", 7), Item(kBook, "book", 14), Item(kBook2, "tome", 14),
        Item(kPage, "page", 10), Item(kJewel, "jewel", 6), Item(kToken, "token", 5)}));
    // The values differ from gem to gem, so a text that takes its number from another gem's row
    // fails.
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{
        Gem(kRuby, "ruby", 2, 100), Gem(kJade, "jade", 7, 30), Gem(kOnyx, "onyx", 3, 11),
        Gem(kOpal, "opal", 4, 12), Gem(kPearl, "pearl", 5, 13), Gem(kTopaz, "topaz", 6, 14),
        Gem(kOdd, "odd", 99, 15)}));
    // Commodities name a market row, and the currency word is found through it. The row ids run
    // one ahead of the currencies, so mixing up the two gives a wrong word.
    std::vector<cfg::MarketCfg> markets;
    for (auto [id, currency] :
         {std::pair{kCopper, 0}, {kSilver, 1}, {kGold, 2}, {kGlory, 3}, {kStrange, 9}}) {
      cfg::MarketCfg m;
      m.id = id;
      m.currency = currency;
      markets.push_back(m);
    }
    cfg::MarketCfg::Load(tools::TableWriter::Write(markets));
    // The two ways the vendor pays: kind 1 returns silver, 7 for each book, and kind 2 returns
    // items, 4 pages for each tome. Selling 3 gives 21 silver or 12 pages.
    cfg::WuxueSellCfg silver, pages;
    silver.id = 7, silver.propid = kBook, silver.decomposetype = 1, silver.returnsilver = 7;
    pages.id = 8, pages.propid = kBook2, pages.decomposetype = 2, pages.itemid = kPage,
    pages.itemnum = 4;
    cfg::WuxueSellCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::WuxueSellCfg>{silver, pages}));
    // Trading-house row of the potion. The menu test expects 20 and 9 in the tip before a price is
    // entered, and 15 in the tip after it.
    cfg::DealCfg deal;
    deal.id = 1, deal.dealType = 0, deal.cfgId = kPotion, deal.oncePutawayMaxNumber = 20,
    deal.putawaySilver = 15, deal.recommendPrice = 9;
    cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{deal}));
    // The type links a model to its quality row below, and the level appears in the equipment
    // text.
    cfg::EquipmentCfg sword, helm;
    sword.id = 10, sword.name = "sword", sword.type = 1, sword.level = 20;
    helm.id = 11, helm.name = "helm", helm.type = 2, helm.level = 5;
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{sword, helm}));
    // With a single coefficient set, the property value is a plain product: the sword of quality
    // 40 gives 2 x 40 = 80, the helm of quality 10 gives 3 x 10 = 30.
    cfg::EquipmentQualityCfg weapon, head;
    weapon.id = 1, weapon.equipmentType = 1, weapon.prop.coef1 = 2;  // value 2 x quality
    head.id = 2, head.equipmentType = 2, head.prop.coef1 = 3;        // value 3 x quality
    cfg::EquipmentQualityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::EquipmentQualityCfg>{weapon, head}));

    // Pairs of item id and count. The relics add up to 1 + 5 + 2 = 8 and the scriptures to 8 + 2 =
    // 10, the totals the category menu has to tell.
    Items({{kOre, 1},
           {kStone, 5},
           {kPotion, 3},
           {kBook, 8},
           {kBook2, 2},
           {kJewel, 4},
           {kToken, 1},
           {kTwin, 2}});
    // Two kinds, 3 + 4 = 7 pieces in total. The other gems have rows but are not held until a test
    // adds them.
    Gems({{kRuby, 3}, {kJade, 4}});
    // Each piece is an instance id, a model id and a quality; the second list names the worn
    // pieces. Both helms share model 11, so it is the instance that tells the worn one from the
    // one in the bag.
    Equipments({{kSword, 10, 40}, {kHelm, 11, 10}, {kWornHelm, 11, 50}}, {kWornHelm});
    Show();
    ASSERT_NE(Panel(), nullptr);
    Probed().bindLabels();
    // Subscribed after Show, so logs starts without the messages of opening the panel. The
    // callback keeps a pointer to this fixture, which is why TearDown has to end the subscription.
    logToken = engine::Log::Subscribe(
        [this](const std::string& m, const std::string&, engine::LogKind) { logs.push_back(m); });
    // Takes away what was spoken while the panel opened, so a later Said() returns just the speech
    // a test causes.
    Said();
  }

  // The log subscription goes first because its callback writes into this fixture. The tables are
  // shared by the whole program, and without the resets their rows would still be there for the
  // next test.
  void TearDown() override {
    engine::Log::Unsubscribe(logToken);
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::MarketCfg::Reset();
    cfg::WuxueSellCfg::Reset();
    cfg::DealCfg::Reset();
    cfg::EquipmentCfg::Reset();
    cfg::EquipmentQualityCfg::Reset();
    BagPanelTest::TearDown();
  }

  // The category menu's cells as the panel builds them.
  void Categories() {
    Probe p = Probed();
    p.menuList() = {P::TTS_BAG_EQUIP,       P::TTS_BAG_GEM,       P::TTS_BAG_RELICS,
                    P::TTS_BAG_MANUFACTURE, P::TTS_BAG_CANJUAN,   P::TTS_BAG_BUDDYTOKEN,
                    P::TTS_BAG_TREASURE,    P::TTS_BAG_CAN_USE,   P::TTS_BAG_COMPOUND,
                    P::TTS_BAG_OTHER_ITEM,  P::TTS_KNOWLEDGEBOOK, P::TTS_SCRIPTURE_CANJUAN};
    // The cell number is also the MenuType value, from 0 to 11, so the list above has to keep the
    // order of the enum.
    for (int i = 0; i < 12; ++i) p.menuTypes()[i] = static_cast<MenuType>(i);
  }

  // One item selected in a list of a category (page 0, first bar).
  Probe SelectItem(MenuType type, int id, Menu menu = Menu::Relics) {
    // The category is set apart from the menu, so a test can show an item under a category its row
    // does not belong to. Both first-time flags are cleared to keep headline and page tips out of
    // the text; a test that wants them sets them on the returned probe.
    Probe p = Probed();
    p.menu() = menu;
    p.menuType() = type;
    p.list() = {id};
    p.page() = 0;
    p.allItemIndex() = 0;
    p.fristTimeInBag() = false;
    p.firstInPage() = false;
    return p;
  }
  Probe SelectGem(int id, Menu menu = Menu::Primary) {
    // Same as SelectItem, except that the gem lists keep their position in gemIndex instead of
    // allItemIndex.
    Probe p = Probed();
    p.menu() = menu;
    p.menuType() = MenuType::Gem;
    p.list() = {id};
    p.page() = 0;
    p.gemIndex() = 0;
    p.fristTimeInBag() = false;
    p.firstInPage() = false;
    return p;
  }

  // True if a collected message starts with the prefix. rfind with position 0 tries the start of
  // the string alone, so the ids and details that follow the prefix need not be known.
  bool Logged(const std::string& prefix) const {
    for (const auto& l : logs)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }

  engine::LogToken logToken = 0;
  // Messages in the order they were logged. They pile up over a whole test, so a check per case
  // has to clear them first.
  std::vector<std::string> logs;
};

// Reads the menu tip cell by cell. Counted categories tell the number of kinds, the total and a
// unit; empty ones say so and repeat their name; the compound cell tells its name alone.
TEST_F(BagPanelTextsTest, TheCategoryMenuTellsTheCountOfEachCategory) {
  Categories();
  struct Case {
    int cell;
    bool first;
    std::string tip;
  };
  const Case cases[] = {
      // Two pieces in the bag (the worn one is not counted).
      {0, true, T(P::TTS_BAG_MENU) + T(P::TTS_BAG_EQUIP) + "," + T(P::TTS_JIAN, {N(2)})},
      {0, false, T(P::TTS_BAG_EQUIP) + "," + T(P::TTS_JIAN, {N(2)})},
      // Two kinds of gems, seven in all.
      {1, false, T(P::TTS_BAG_GEM) + "," + T(P::TTS_BAG_GE, {N(2), N(7), T(P::TTS_KE)})},
      // Three kinds of relics (twin, stone, ore), eight in all; the unit of the last in item order.
      {2, false, T(P::TTS_BAG_RELICS) + "," + T(P::TTS_BAG_GE, {N(3), N(8), "u-ore"})},
      // Nothing: the name again after the no-item text.
      {3, false,
       T(P::TTS_BAG_MANUFACTURE) + "," + T(P::TTS_BAG_NO_ITEM) + T(P::TTS_BAG_MANUFACTURE)},
      {8, false, T(P::TTS_BAG_COMPOUND) + ","},
      {11, false, T(P::TTS_SCRIPTURE_CANJUAN) + "," + T(P::TTS_BAG_GE, {N(2), N(10), "u-tome"})},
  };
  // The cases share one panel, so each sets the cell and the first-time flag again.
  for (const Case& c : cases) {
    Probe p = Probed();
    p.menu() = Menu::Menu;
    p.menuIndex() = c.cell;
    p.fristTimeInBag() = c.first;
    // Starts from a category that none of the tested cells has, so the check below proves that
    // reading the tip also moves the panel to the category of the cell.
    p.menuType() = MenuType::CanUse;
    EXPECT_EQ(p.tipText(), c.tip) << "cell " << c.cell;
    EXPECT_EQ(p.menuType(), static_cast<MenuType>(c.cell)) << "cell " << c.cell;
  }
  // Without equipment in the bag the category says so.
  Equipments({{kWornHelm, 11, 50}}, {kWornHelm});
  // The menu and the cleared first-time flag are left from the last case, which is why no headline
  // is expected here.
  Probed().menuIndex() = 0;
  EXPECT_EQ(Probed().tipText(),
            T(P::TTS_BAG_EQUIP) + "," + T(P::TTS_BAG_NO_ITEM) + T(P::TTS_BAG_EQUIP));
}

// Pins what comes before the item's own text in a list: headline with page tip on the first visit,
// the page number alone after a page change, nothing otherwise.
TEST_F(BagPanelTextsTest, AListTipOpensWithItsHeadlineAndPageTips) {
  struct Case {
    bool first, firstInPage;
    int pageNum, page;
    std::string opening;
    bool firstInPageAfter;
  };
  // Pages count from 0 inside the panel and from 1 in speech, so page 1 of 2 is told as 2 and 2.
  const Case cases[] = {
      {true, false, 2, 1, T(P::TTS_BAG_RELICS_MENU) + T(ProjectUtils::TTS_PAGE_TIPS, {N(2), N(2)}),
       false},
      // One page: no page tip after the headline; the page flag waits for a later tip.
      {true, true, 1, 0, T(P::TTS_BAG_RELICS_MENU), true},
      {false, true, 2, 1, T(ProjectUtils::TTS_PAGE, {N(2)}), false},
      {false, false, 2, 1, "", false},
  };
  for (const Case& c : cases) {
    Probe p = SelectItem(MenuType::Relics, kOre);
    // Eleven entries give the two-page cases something to show on page 1. The single-page case
    // replaces them with one entry below.
    p.list() = std::vector<int>(10, kStone);
    p.list().push_back(kOre);
    p.pageNum() = c.pageNum;
    p.page() = c.page;
    if (c.page == 0) p.list() = {kOre};
    p.fristTimeInBag() = c.first;
    p.firstInPage() = c.firstInPage;
    // The item part is taken from getitemInfo itself, so this line checks the opening; the wording
    // of items has its own test.
    EXPECT_EQ(p.tipText(), c.opening + Panel()->getitemInfo(true)) << c.opening;
    // The flag is used up when a page is told. With one page nothing is told, so it has to stay
    // set.
    EXPECT_EQ(p.firstInPage(), c.firstInPageAfter) << c.opening;
  }
}

// Covers the tips of submenus, counters and the trading house, where the text comes from a cell or
// a number. The leading hint or headline appears on the first visit alone.
TEST_F(BagPanelTextsTest, MenusWithoutAThingSayTheirCellOrCount) {
  cfg::DealCfg::Reset();  // below: the trading-house tips with and without the deal row
  struct Case {
    Menu menu;
    bool first;
    bool dealRow;
    std::string tip;
  };
  const std::string diamond = T(P::TTS_DIAMOND);
  // In the last case the price is 30 and the count 2, so the total told is 60, followed by the 15
  // from the deal row. Without that row the same menu says nothing, while the counter of DealSell
  // keeps its number and drops the price part.
  const Case cases[] = {
      {Menu::Equip, true, false, T(P::TTS_BAG_EQUIP_MENU) + T(P::TTS_BAG_AKEYTOSELL)},
      {Menu::Gem, false, false, T(P::TTS_BAOYU)},
      {Menu::CaoZuo, true, false, T(P::TTS_BAG_CAOZUO_MENU) + T(P::TTS_BAG_USE)},
      {Menu::UseNum, true, false, T(P::TTS_JIA_JIAN_TISHI) + T(P::TTS_USE_NUM, {N(12)})},
      {Menu::UseNum, false, false, T(P::TTS_USE_NUM, {N(12)})},
      {Menu::DealSell, true, false, T(P::TTS_JIA_JIAN_TISHI) + T(P::TTS_SELL_NUM, {N(2)})},
      {Menu::DealSell, false, true,
       T(P::TTS_SELL_NUM, {N(2)}) + "," + T(P::TTS_TIP_ITEM_PRICE_BEFORE, {N(20), N(9), diamond})},
      {Menu::InputOk, true, false, ""},
      {Menu::InputOk, true, true,
       T(P::TTS_TIP_ITEM_PRICE_AFTER, {N(30), diamond, N(2), N(60), diamond, N(15), "cur1"})},
  };
  // The deal row is loaded or removed for each case, so the order of the cases does not matter.
  for (const Case& c : cases) {
    if (c.dealRow) {
      cfg::DealCfg deal;
      deal.id = 1, deal.dealType = 0, deal.cfgId = kPotion, deal.oncePutawayMaxNumber = 20,
      deal.putawaySilver = 15, deal.recommendPrice = 9;
      cfg::DealCfg::Load(tools::TableWriter::Write(std::vector<cfg::DealCfg>{deal}));
    } else {
      cfg::DealCfg::Reset();
    }
    // SelectItem clears the first-time flag, so the value of the case has to be set after it.
    Probe p = SelectItem(MenuType::CanUse, kPotion, c.menu);
    p.fristTimeInBag() = c.first;
    p.equipMenuList() = {P::TTS_BAG_EQUIPLIST, P::TTS_BAG_AKEYTOSELL};
    // The second cell is selected in each submenu, so a tip that ignores the index would name the
    // first cell and fail.
    p.equipIndex() = 1;
    p.gemMenuList() = {P::TTS_CAISHI, P::TTS_BAOYU};
    p.gemMenuIndex() = 1;
    p.caoZuoMenuList() = {P::TTS_BAG_SELL, P::TTS_BAG_USE};
    p.caoZuoIndex() = 1;
    p.useNum() = 12;
    p.dealSellNum() = 2;
    p.dealPrice() = 30;
    EXPECT_EQ(p.tipText(), c.tip) << static_cast<int>(c.menu) << " first " << c.first;
  }
  // While the change to better equipment runs the submenu's tip is empty.
  Probe p = Probed();
  // The cell lists and indexes are still filled from the loop, so the empty tip comes from
  // changeEquip and not from a missing cell.
  p.menu() = Menu::Equip;
  p.changeEquip() = true;
  EXPECT_EQ(p.tipText(), "");
}

// tips() speaks the text and stores the time. In the menus that wait for a result or for input it
// has to do neither, or it would talk over the running action.
TEST_F(BagPanelTextsTest, TheTipIsSpokenExceptInTheWaitingMenus) {
  Probe p = SelectItem(MenuType::CanUse, kPotion, Menu::UseNum);
  p.useNum() = 2;
  p.tips();
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_USE_NUM, {N(2)}))});
  EXPECT_LT(Panel()->LastTipsTime(), std::numeric_limits<float>::max());
  for (Menu m : {Menu::ChangeEquiping, Menu::ItemInfo, Menu::Useing, Menu::Selling, Menu::UseOver,
                 Menu::InputPrice, Menu::DealSelling}) {
    // Earlier speech is ended and the clock moved on, so a tip time stored by mistake would differ
    // from the one read before the call.
    FinishSpeech();
    Clock().Advance(1.0);
    const float before = Panel()->LastTipsTime();
    p.menu() = m;
    p.tips();
    EXPECT_EQ(Said(), Lines{}) << static_cast<int>(m);
    EXPECT_EQ(Panel()->LastTipsTime(), before) << static_cast<int>(m);
  }
}

// Checks the item text in its two forms. Speech wraps numbers with N() and joins the parts with
// full stops or commas; the shown text uses plain digits and one line for each part.
TEST_F(BagPanelTextsTest, ItemTextsFollowTheGroupAndTheMarket) {
  const std::string count5 = T(P::TTS_COMPPUND_NUM, {N(5)});
  const std::string shown5 = T(P::TTS_BAG_NAME) + "stone\n" + T(P::TTS_COMPPUND_NUM, {"5"}) + "\n";
  const std::string desc = T(P::TTS_MIAOSHI) + "d-stone\n";
  const std::string noSale = T(P::TTS_CANNOT_SELL) + "\n";
  // An empty market stands for an item without a commodity, which is a different case from a
  // closed one even where both texts come out the same.
  struct Case {
    const char* what;
    std::optional<MarketInfo> market;
    int scripture;  // the vendor's sale kind (-1: does not buy)
    std::string spoken, shown;
  };
  // The sale hint needs an open market or a vendor that buys. A missing currency word or market
  // row drops the price but keeps the hint, since the item can still be sold.
  const Case cases[] = {
      {"no commodity", std::nullopt, -1, "stone。" + count5 + "。d-stone。" + T(P::TTS_CANNOT_SELL),
       shown5 + desc + noSale},
      {"open", Market(kSilver, 12), -1,
       "stone。" + count5 + "。" + T(P::TTS_SELL_PRICE, {N(12), T(P::TTS_SILVER_ONE)}) +
           "d-stone。" + T(P::TTS_BAG_DOUBLE_SELL),
       shown5 + T(P::TTS_SELL_PRICE, {"12", T(P::TTS_SILVER_ONE)}) + "\n" + desc},
      {"closed", Market(kSilver, 12, false), -1,
       "stone。" + count5 + "。d-stone。" + T(P::TTS_CANNOT_SELL), shown5 + desc + noSale},
      {"open, no currency word", Market(kStrange, 12), -1,
       "stone。" + count5 + "。d-stone。" + T(P::TTS_BAG_DOUBLE_SELL), shown5 + desc},
      {"open, no market row", Market(kNoRow, 12), -1,
       "stone。" + count5 + "。d-stone。" + T(P::TTS_BAG_DOUBLE_SELL), shown5 + desc},
      {"the scripture vendor buys", std::nullopt, 1,
       "stone。" + count5 + "。d-stone。" + T(P::TTS_BAG_DOUBLE_SELL), shown5 + desc},
  };
  for (const Case& c : cases) {
    // Both maps are emptied first, so a commodity or vendor entry of an earlier case cannot decide
    // this one.
    others->itemMarket.clear();
    others->scripture.clear();
    if (c.market) others->itemMarket[kStone] = *c.market;
    if (c.scripture > 0) others->scripture[kStone] = {c.scripture, 7};
    // Two categories of the same group must give identical texts, whatever type the item's own row
    // has.
    for (MenuType type : {MenuType::Relics, MenuType::ScriptureCanjuan}) {
      SelectItem(type, kStone);
      EXPECT_EQ(Panel()->getitemInfo(true), c.spoken) << c.what;
      EXPECT_EQ(Panel()->getitemInfo(false), c.shown) << c.what;
    }
  }
  EXPECT_TRUE(Logged("[BagPanel.getitemInfo] no market row"));

  // The first group is described, never priced.
  others->itemMarket[kPotion] = Market(kSilver, 12);
  // The potion has an open commodity at this point, so a missing price shows that the category
  // decides. The potion is used under all three categories for the same reason.
  for (MenuType type : {MenuType::CanUse, MenuType::Treasure, MenuType::BuddyToKen}) {
    SelectItem(type, kPotion);
    EXPECT_EQ(Panel()->getitemInfo(true),
              "potion," + T(P::TTS_COMPPUND_NUM, {N(3)}) + ",d-potion,");
    EXPECT_EQ(Panel()->getitemInfo(false), T(P::TTS_BAG_NAME) + "potion\n" +
                                               T(P::TTS_COMPPUND_NUM, {"3"}) + "\n" +
                                               T(P::TTS_MIAOSHI) + "d-potion\n");
  }
  // A category without items says nothing.
  SelectItem(MenuType::Equip, kPotion);
  EXPECT_EQ(Panel()->getitemInfo(true), "");

  // An item with a gem's id is priced by its own commodity only.
  others->itemMarket.clear();
  // The gem with id 60 is on sale and the item with id 60 is not. If the two markets were mixed,
  // the twin would be told with a price of 99.
  others->gemMarket[kTwin] = Market(kSilver, 99);
  SelectItem(MenuType::Relics, kTwin);
  EXPECT_EQ(Panel()->getitemInfo(true),
            "twin。" + T(P::TTS_COMPPUND_NUM, {N(2)}) + "。d-twin。" + T(P::TTS_CANNOT_SELL));
}

// The sale text is name and count followed by an ending that depends on who buys. Unlike the item
// text, it ends after the count when nobody deals in the item, and says that it cannot be sold
// just for a closed market.
TEST_F(BagPanelTextsTest, TheItemSaleTextPricesTheCountChosen) {
  // Builds the common beginning in both forms, spoken first and shown second. The count comes as
  // text for the shown form and is turned into a number for N().
  auto start = [](const std::string& name, const std::string& n) {
    return std::pair{name + "," + T(P::TTS_SELL_NUM, {N(std::stoll(n))}) + ",",
                     T(P::TTS_BAG_NAME) + name + "\n" + T(P::TTS_SELL_NUM, {n}) + "\n"};
  };
  struct Case {
    const char* what;
    int id;
    int sellNum;
    std::optional<MarketInfo> market;
    std::pair<int, int> scripture;  // (kind, row); kind -1: not bought
    std::string spokenEnd, shownEnd;
  };
  // Amounts are count times unit: 3 x 7 = 21 silver, 3 x 4 = 12 pages, 2 x 6 = 12 gold. 100000 x
  // 50000 is 5000000000, above the unsigned 32-bit limit of 4294967295, so the product has to be
  // computed in 64 bits. Vendor row 99 does not exist, which leaves the ending empty and logs a
  // message.
  const Case cases[] = {
      {"silver from the vendor",
       kBook,
       3,
       std::nullopt,
       {1, 7},
       T(P::TTS_SELL_PRICE, {N(21), T(P::TTS_SILVER_ONE)}) + "\n",
       T(P::TTS_SELL_PRICE, {"21", T(P::TTS_SILVER_ONE)}) + "\n"},
      {"pages from the vendor",
       kBook2,
       3,
       std::nullopt,
       {2, 8},
       T(P::TTS_DECOMPOSE_SCRIPTURE_CANJUAN_ITEM, {N(12), "page"}) + "\n",
       T(P::TTS_DECOMPOSE_SCRIPTURE_CANJUAN_ITEM, {"12", "page"}) + "\n"},
      {"vendor without its row", kBook, 3, std::nullopt, {1, 99}, "", ""},
      {"market, beyond 32 bits",
       kStone,
       100000,
       Market(kCopper, 50000),
       {-1, 0},
       T(P::TTS_SELL_PRICE, {N(5000000000LL), T(P::TTS_COPPER_ONE)}) + ",",
       T(P::TTS_SELL_PRICE, {"5000000000", T(P::TTS_COPPER_ONE)}) + "\n"},
      {"market, gold",
       kStone,
       2,
       Market(kGold, 6),
       {-1, 0},
       T(P::TTS_SELL_PRICE, {N(12), T(P::TTS_GOLD_ONE)}) + ",",
       T(P::TTS_SELL_PRICE, {"12", T(P::TTS_GOLD_ONE)}) + "\n"},
      {"market, no currency word", kStone, 2, Market(kStrange, 6), {-1, 0}, "", ""},
      {"market closed",
       kStone,
       2,
       Market(kGlory, 6, false),
       {-1, 0},
       T(P::TTS_CANNOT_SELL) + ",",
       T(P::TTS_CANNOT_SELL) + "\n"},
      {"neither", kStone, 2, std::nullopt, {-1, 0}, "", ""},
  };
  for (const Case& c : cases) {
    others->itemMarket.clear();
    others->scripture.clear();
    if (c.market) others->itemMarket[c.id] = *c.market;
    // Kind -1 is left out of the map instead of being stored, so the item has no vendor entry at
    // all.
    if (c.scripture.first > 0) others->scripture[c.id] = c.scripture;
    Probe p = SelectItem(MenuType::ScriptureCanjuan, c.id, Menu::SellInfo);
    p.sellNum() = c.sellNum;
    const cfg::ItemCfg* row = cfg::ItemCfg::Get(c.id);
    const auto [spoken, shown] = start(row->name, std::to_string(c.sellNum));
    EXPECT_EQ(Panel()->getitemSellInfo(true), spoken + c.spokenEnd) << c.what;
    EXPECT_EQ(Panel()->getitemSellInfo(false), shown + c.shownEnd) << c.what;
  }
  EXPECT_TRUE(Logged("[BagPanel.getitemSellInfo] no scripture sale row"));
}

// The sale dialog adds the plus/minus hint after the sale text for a treasure but not for a usable
// item. Its headline is told even though SelectItem has cleared the first-time flag.
TEST_F(BagPanelTextsTest, TheSaleDialogEndsByCategory) {
  others->itemMarket[kJewel] = Market(kGold, 3);
  others->itemMarket[kPotion] = Market(kGold, 3);
  others->itemMarket[kToken] = Market(kGold, 3);
  struct Case {
    MenuType type;
    int id;
    std::string tipEnd;  // after the sale text
  };
  const Case cases[] = {
      {MenuType::Treasure, kJewel, T(P::TTS_JIA_JIAN_TISHI)},
      {MenuType::CanUse, kPotion, ""},
  };
  for (const Case& c : cases) {
    Probe p = SelectItem(c.type, c.id, Menu::SellInfo);
    p.sellNum() = 2;
    const std::string sale = Panel()->getitemSellInfo(true);
    // The expected tip below is built from the panel's own sale text, so the amount is pinned
    // here: 2 x 3 = 6 gold.
    EXPECT_NE(sale.find(T(P::TTS_SELL_PRICE, {N(6), T(P::TTS_GOLD_ONE)})), std::string::npos);
    EXPECT_EQ(p.tipText(), T(P::TTS_BAG_SELL_INFO) + sale + c.tipEnd);
    p.fillItemInfo();
    EXPECT_EQ(p.headline(), T(P::TTS_BAG_SELL_INFO));
    EXPECT_EQ(p.info(), Panel()->getitemSellInfo(false));
  }
  // A buddy token is not sold here: the dialog's headline alone, nothing shown.
  Probe p = SelectItem(MenuType::BuddyToKen, kToken, Menu::SellInfo);
  EXPECT_EQ(p.tipText(), T(P::TTS_BAG_SELL_INFO));
  p.fillItemInfo();
  EXPECT_EQ(p.info(), "");
}

// First the property part of each gem without a market, then the market part for one gem.
TEST_F(BagPanelTextsTest, GemTextsNameTheirPropertyAndUnitPrice) {
  struct Prop {
    int id;
    std::string spoken, shown;
  };
  // One property as name and value, each followed by the separator: a full stop in speech, a line
  // break on screen. Jade has two properties with the same value and so uses it twice.
  auto line = [](int name, int v, const char* sep, bool isTTS) {
    return T(name) + sep + T(P::TTS_SHUXING_ZHI, {isTTS ? N(v) : std::to_string(v)}) + sep;
  };
  // The property loop needs each gem held, so this replaces the bag's two kinds with all seven.
  Gems({{kRuby, 3}, {kJade, 4}, {kOnyx, 1}, {kOpal, 1}, {kPearl, 1}, {kTopaz, 1}, {kOdd, 1}});
  const Prop props[] = {
      {kRuby, line(P::TTS_HP, 100, "。", true), line(P::TTS_HP, 100, "\n", false)},
      {kOnyx, line(P::TTS_WULI_GONG, 11, "。", true), line(P::TTS_WULI_GONG, 11, "\n", false)},
      {kOpal, line(P::TTS_FASHU_GONG, 12, "。", true), line(P::TTS_FASHU_GONG, 12, "\n", false)},
      {kPearl, line(P::TTS_WULI_FANG, 13, "。", true), line(P::TTS_WULI_FANG, 13, "\n", false)},
      {kTopaz, line(P::TTS_FASHU_FANG, 14, "。", true), line(P::TTS_FASHU_FANG, 14, "\n", false)},
      {kJade, line(P::TTS_WULI_GONG, 30, "。", true) + line(P::TTS_FASHU_GONG, 30, "。", true),
       line(P::TTS_WULI_GONG, 30, "\n", false) + line(P::TTS_FASHU_GONG, 30, "\n", false)},
      {kOdd, "", ""},
  };
  for (const Prop& c : props) {
    SelectGem(c.id);
    const cfg::GemCfg* gem = cfg::GemCfg::Get(c.id);
    // Read from the bag and not written down, because ruby and jade are held in other numbers than
    // the rest.
    const auto held = static_cast<long long>(bag::EquipmentMgr::Instance().GetGemNum(c.id));
    EXPECT_EQ(Panel()->GemText(true), gem->name + "。" + T(P::TTS_SHUXING) + c.spoken +
                                          T(P::TTS_COMPPUND_NUM, {N(held)}) + "。")
        << gem->name;
    EXPECT_EQ(Panel()->GemText(false), T(P::TTS_BAG_NAME) + gem->name + "\n" + T(P::TTS_SHUXING) +
                                           "\n" + c.shown +
                                           T(P::TTS_COMPPUND_NUM, {std::to_string(held)}) + "\n")
        << gem->name;
  }

  // The market part: the gem's own commodity, at its unit price whatever count the sale dialog
  // left.
  const std::string base = Panel()->GemText(true);  // kOdd, no commodity
  struct Sale {
    const char* what;
    std::optional<MarketInfo> gemMarket, itemMarket;
    std::string spokenEnd, shownEnd;
  };
  // The price is 8 for one gem, not 4 x 8 = 32. A gem without a commodity of its own gets no
  // market part, even when an item with its id is on sale.
  const Sale sales[] = {
      {"open", Market(kSilver, 8), std::nullopt,
       T(P::TTS_SELL_PRICE, {N(8), T(P::TTS_SILVER_ONE)}) + T(P::TTS_BAG_DOUBLE_SELL),
       T(P::TTS_SELL_PRICE, {"8", T(P::TTS_SILVER_ONE)}) + "\n"},
      {"open, no currency word", Market(kStrange, 8), std::nullopt, T(P::TTS_BAG_DOUBLE_SELL), ""},
      {"closed", Market(kSilver, 8, false), std::nullopt, T(P::TTS_CANNOT_SELL),
       T(P::TTS_CANNOT_SELL)},
      {"only an item of the same id", std::nullopt, Market(kSilver, 8), "", ""},
  };
  for (const Sale& c : sales) {
    others->gemMarket.clear();
    others->itemMarket.clear();
    if (c.gemMarket) others->gemMarket[kOdd] = *c.gemMarket;
    if (c.itemMarket) others->itemMarket[kOdd] = *c.itemMarket;
    Probe p = SelectGem(kOdd, Menu::Advanced);
    // Left over as if a sale dialog had been used before; the list text must not multiply by it.
    p.sellNum() = 4;
    const std::string shownBase = T(P::TTS_BAG_NAME) + "odd\n" + T(P::TTS_SHUXING) + "\n" +
                                  T(P::TTS_COMPPUND_NUM, {"1"}) + "\n";
    EXPECT_EQ(Panel()->GemText(true), base + c.spokenEnd) << c.what;
    EXPECT_EQ(Panel()->GemText(false), shownBase + c.shownEnd) << c.what;
    // With the first-time flags cleared, the tip of a gem list is the gem text and nothing more.
    EXPECT_EQ(p.tipText(), Panel()->GemText(true)) << c.what;
  }
}

// The dialog multiplies, unlike the list: 4 x 8 = 32 silver. The item market under the same id
// would give 4000 gold if it were used by mistake.
TEST_F(BagPanelTextsTest, TheGemSaleDialogPricesTheCountAndTellsWhenAClosedMarketOpens) {
  others->gemMarket[kRuby] = Market(kSilver, 8);
  others->itemMarket[kRuby] = Market(kGold, 1000);  // an item of the same id: not this gem's
  Probe p = SelectGem(kRuby, Menu::SellInfo);
  p.sellNum() = 4;
  EXPECT_EQ(p.tipText(), T(P::TTS_BAG_SELL_INFO) + "ruby。" + T(P::TTS_SELL_NUM, {N(4)}) + "。" +
                             T(P::TTS_SELL_PRICE, {N(32), T(P::TTS_SILVER_ONE)}) + "。" +
                             T(P::TTS_JIA_JIAN_TISHI));
  p.fillItemInfo();
  EXPECT_EQ(p.headline(), T(P::TTS_BAG_SELL_INFO));
  EXPECT_EQ(p.info(), T(P::TTS_BAG_NAME) + "ruby\n" + T(P::TTS_SELL_NUM, {"4"}) + "\n" +
                          T(P::TTS_SELL_PRICE, {"32", T(P::TTS_SILVER_ONE)}) + "\n");
  // With an open market, building the tip and filling the area speak nothing by themselves.
  EXPECT_EQ(Said(), Lines{});

  // Closed: no price shown, and the time it opens is spoken as the tip.
  const int opens = 1700000000;
  others->gemMarket[kRuby] = Market(kSilver, 8, false, opens);
  // The clock moves on after this reading, so the spoken opening time leaves a tip time that
  // differs from it.
  const float before = Panel()->LastTipsTime();
  Clock().Advance(1.0);
  p.fillItemInfo();
  EXPECT_EQ(p.info(), T(P::TTS_BAG_NAME) + "ruby\n" + T(P::TTS_SELL_NUM, {"4"}) + "\n");
  // The expected time is formatted by GetOneTime as well, so the test depends on its arguments and
  // not on the format it produces.
  EXPECT_EQ(Said(), Lines{S(T(P::TTS_SELL_TIME, {Utils::GetOneTime(opens, true, true)}))});
  EXPECT_NE(Panel()->LastTipsTime(), before);
}

// Level comes from the model, quality from the instance in the bag, and the value from both. A
// weapon names the magic attack before the physical one, and the strings fix that order.
TEST_F(BagPanelTextsTest, EquipmentTextsNameTheirPropertiesWithTheValueInTheBag) {
  struct Case {
    int instance;
    std::string spoken, shown;
  };
  const Case cases[] = {
      // The weapon gives both attacks: 2 x quality 40.
      {kSword,
       "sword。" + T(P::TTS_EQUIPMENT_LEVEL, {N(20)}) + "。" + T(P::TTS_EQUIP_PINZHI, {N(40)}) +
           "。" + T(EV::TTS_PROPERTY_ATK_M) + N(80) + "。" + T(EV::TTS_PROPERTY_ATK_P) + N(80) +
           "。",
       T(P::TTS_BAG_NAME) + "sword\n" + T(P::TTS_EQUIPMENT_LEVEL, {"20"}) + "\n" +
           T(P::TTS_EQUIP_PINZHI, {"40"}) + "\n" + T(EV::TTS_PROPERTY_ATK_M) + ":80\n" +
           T(EV::TTS_PROPERTY_ATK_P) + ":80\n"},
      // The helm gives health: 3 x quality 10.
      {kHelm,
       "helm。" + T(P::TTS_EQUIPMENT_LEVEL, {N(5)}) + "。" + T(P::TTS_EQUIP_PINZHI, {N(10)}) +
           "。" + T(EV::TTS_PROPERTY_HP) + N(30) + "。",
       T(P::TTS_BAG_NAME) + "helm\n" + T(P::TTS_EQUIPMENT_LEVEL, {"5"}) + "\n" +
           T(P::TTS_EQUIP_PINZHI, {"10"}) + "\n" + T(EV::TTS_PROPERTY_HP) + ":30\n"},
  };
  for (const Case& c : cases) {
    Probe p = Probed();
    p.menu() = Menu::EquipList;
    p.menuType() = MenuType::Equip;
    p.list() = {kSword, kHelm};
    p.page() = 0;
    // Position of the piece in the two-entry list set above; together with page 0 it selects the
    // instance.
    p.equipMenuIndex() = c.instance == kSword ? 0 : 1;
    // Being the first visit, the tip opens with the headline, and the single page set below keeps
    // a page tip out of it.
    p.fristTimeInBag() = true;
    p.pageNum() = 1;
    EXPECT_EQ(Panel()->EquipmentText(true), c.spoken);
    EXPECT_EQ(Panel()->EquipmentText(false), c.shown);
    EXPECT_EQ(p.tipText(), T(P::TTS_BAG_EQUIP_MENU) + c.spoken + T(P::TTS_FENJIE));
    p.fillItemInfo();
    EXPECT_EQ(p.headline(), T(P::TTS_BAG_EQUIPINFO_MENU));
    EXPECT_EQ(p.info(), c.shown);
  }
}

// Each list menu has a headline of its own above the shown text of the selected thing.
TEST_F(BagPanelTextsTest, TheInformationAreaFollowsTheMenu) {
  struct Case {
    Menu menu;
    MenuType type;
    int headline;
  };
  const Case cases[] = {
      {Menu::Relics, MenuType::Relics, P::TTS_BAG_RELICS_INFO},
      {Menu::Manufacture, MenuType::Manufacture, P::TTS_BAG_MANUFACTURE_INFO},
      {Menu::CanJuan, MenuType::CanJuan, P::TTS_BAG_CANJUAN_INFO},
      {Menu::BuddyToken, MenuType::BuddyToKen, P::TTS_BAG_BUDDYTOKEN_INFO},
      {Menu::Treasure, MenuType::Treasure, P::TTS_BAG_TREASURE_INFO},
      {Menu::CanUse, MenuType::CanUse, P::TTS_BAG_CANUSE_INFO},
      {Menu::OtherItem, MenuType::OtherItem, P::TTS_BAG_OTHER_INFO},
      {Menu::KnowledgeBook, MenuType::KnowledgeBook, P::TTS_KNOWLEDGEBOOKINFO},
      {Menu::ScriptureCanjuan, MenuType::ScriptureCanjuan, P::TTS_SCRIPTURE_CANJUAN_INFO},
  };
  for (const Case& c : cases) {
    // The stone is used for each category because the text does not look at the item's own type.
    // It has a count and a description, so the area cannot be empty.
    Probe p = SelectItem(c.type, kStone, c.menu);
    p.fillItemInfo();
    EXPECT_EQ(p.headline(), T(c.headline)) << static_cast<int>(c.menu);
    EXPECT_EQ(p.info(), Panel()->getitemInfo(false)) << static_cast<int>(c.menu);
    EXPECT_NE(p.info(), "");
  }
  Probe p = SelectGem(kRuby, Menu::Primary);
  p.fillItemInfo();
  EXPECT_EQ(p.headline(), T(P::TTS_BAG_GEM_INFO));
  EXPECT_EQ(p.info(), Panel()->GemText(false));
  // The other menus leave the area as it was.
  for (Menu m : {Menu::Menu, Menu::CaoZuo, Menu::UseNum, Menu::Equip}) {
    // Just the menu changes, so headline and text must still be those of the ruby filled in
    // before.
    p.menu() = m;
    p.fillItemInfo();
    EXPECT_EQ(p.headline(), T(P::TTS_BAG_GEM_INFO)) << static_cast<int>(m);
    EXPECT_EQ(p.info(), Panel()->GemText(false)) << static_cast<int>(m);
  }
}

// A missing row costs the thing's text and nothing else: headline and closing hint are still
// spoken, and a log message names the method that found no row.
TEST_F(BagPanelTextsTest, AThingWithoutItsRowIsLeftOutOfTheTip) {
  constexpr int kUnknown = 999;
  struct Case {
    Menu menu;
    MenuType type;
    std::string tip;
    const char* log;
  };
  // The two sale cases end differently: the hint follows for an item, while for a gem the headline
  // stands alone.
  const Case cases[] = {
      {Menu::Relics, MenuType::Relics, T(P::TTS_BAG_RELICS_MENU),
       "[BagPanel.getitemInfo] no item row"},
      {Menu::SellInfo, MenuType::Relics, T(P::TTS_BAG_SELL_INFO) + T(P::TTS_JIA_JIAN_TISHI),
       "[BagPanel.getitemSellInfo] no item row"},
      {Menu::Primary, MenuType::Gem, T(P::TTS_BAG_GEM_INFO), "[BagPanel.GemText] no gem row"},
      {Menu::SellInfo, MenuType::Gem, T(P::TTS_BAG_SELL_INFO), "[BagPanel.SellText] no gem row"},
      {Menu::EquipList, MenuType::Equip, T(P::TTS_BAG_EQUIP_MENU) + T(P::TTS_FENJIE),
       "[BagPanel.EquipmentText] no equipment in the bag"},
  };
  // The id is on sale in both markets, so the missing config row, and not a missing commodity, is
  // what empties the text.
  others->itemMarket[kUnknown] = Market(kSilver, 5);
  others->gemMarket[kUnknown] = Market(kSilver, 5);
  for (const Case& c : cases) {
    // Cleared for each case, so a message of an earlier one cannot satisfy the check below.
    logs.clear();
    Probe p = Probed();
    p.menu() = c.menu;
    p.menuType() = c.type;
    p.list() = {kUnknown};
    p.page() = 0;
    p.pageNum() = 1;
    // Items, gems and equipment each read an index of their own; setting all three lets one loop
    // serve the five cases.
    p.allItemIndex() = p.gemIndex() = p.equipMenuIndex() = 0;
    p.fristTimeInBag() = true;
    p.tips();
    EXPECT_EQ(Said(), Lines{S(c.tip)}) << c.log;
    EXPECT_TRUE(Logged(c.log)) << c.log;
    // Ends the current line, so the next case starts with no speech still running.
    FinishSpeech();
  }
  // An equipment piece whose model has no row.
  Equipments({{kSword, 12345, 40}}, {});
  Probed().list() = {kSword};
  logs.clear();
  EXPECT_EQ(Panel()->EquipmentText(true), "");
  EXPECT_TRUE(Logged("[BagPanel.EquipmentText] no equipment row"));
}

}  // namespace

}  // namespace bag_panel_texts_test
