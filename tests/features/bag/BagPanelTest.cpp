// The bag panel's walk through its menus: the category grid, the emptiness of a category, the
// lists in pages of ten with the two-finger paging and the one-finger pass of a list's end, the
// gem and equipment submenus, the selection of each menu, the way back by swiping up, the close
// of every panel by swiping down (and the swipes that are ignored), the operations menu of a
// thing, the starts at a given menu, the formula panel opened as a child, the market entered
// and left with the showing, the idle repeat, and the selection past a list that never reaches
// an action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/bag/BagPanelTestEnv.h"
#include "features/bag/FormulaPanel.h"
#include "hub/IBag.h"
#include "hub/ShopParams.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace bag_panel_test {

namespace {

using namespace bagpaneltest;
using engine::SwipeDirection;
using CaoZuo = bag::BagPanel::CaoZuoMenu;
using GemMenu = bag::BagPanel::GemMenu;

// Items by kind: relics 201.., treasures 601, usable 701 and 702, buddy tokens 501, other
// things 1001, knowledge books 1301, scripture fragments 1401. Gems 60..71 are of type 0, 80 of
// type 1. Equipment 500 and 501 are of one slot.
constexpr int kRelic = 201, kTreasure = 601, kUsable = 701, kToken = 501, kOther = 1001,
              kBook = 1301, kScripture = 1401, kGem = 60, kJade = 80;

// Stands in for the bag when the formula panel asks for formulas. It notes every place asked for,
// and knows one formula at place 0 and none elsewhere, so a wrong place gives an empty panel as
// well as a wrong record.
struct FormulaBag : hub::IBag {
  std::vector<int> places;
  std::vector<hub::KnownFormula> GetFormulaListWithLocation(int place) override {
    places.push_back(place);
    if (place != 0) return {};
    return {{1, 0, 0}};
  }
};

class BagPanelNavTest : public BagPanelTest {
 protected:
  // Loads the tables before any test shows the panel. Names are made from the configuration ids
  // ("i201", "g60", "e500"), so a label read from a bar tells which row it came from.
  void SetUp() override {
    BagPanelTest::SetUp();
    // The limit is inclusive: the market test enters at level 20 and not at 19.
    cfg::Consts::MARKET_OPEN_LEVEL_LIMIT = 20;
    std::vector<cfg::ItemCfg> items;
    auto item = [&](int id, int type) {
      cfg::ItemCfg r;
      r.id = id;
      r.name = "i" + std::to_string(id);
      r.type = type;
      items.push_back(r);
    };
    // Relics 201 to 221: 21 of them is the smallest number that needs a third page of ten.
    for (int i = 0; i < 21; ++i) item(kRelic + i, cfg::ItemType::EquipUpgrade);
    item(kTreasure, cfg::ItemType::Treasure);
    item(kUsable, cfg::ItemType::CanUse);
    item(kUsable + 1, cfg::ItemType::CanUse);
    item(kToken, cfg::ItemType::Buddy);
    item(kOther, cfg::ItemType::Sundry);
    item(kBook, cfg::ItemType::KnowledgeBook);
    item(kScripture, cfg::ItemType::ScriptureCanjuan);
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    std::vector<cfg::GemCfg> gems;
    auto gem = [&](int id, int type) {
      cfg::GemCfg r;
      r.id = id;
      r.name = "g" + std::to_string(id);
      r.type = type;
      gems.push_back(r);
    };
    // Twelve gems of type 0 fill more than one page, which the way back to page 1 of the gem list
    // relies on. The one gem of type 1 belongs to the other gem entry.
    for (int i = 0; i < 12; ++i) gem(kGem + i, 0);
    gem(kJade, 1);
    cfg::GemCfg::Load(tools::TableWriter::Write(gems));
    std::vector<cfg::EquipmentCfg> pieces;
    for (int id : {500, 501}) {
      cfg::EquipmentCfg r;
      r.id = id;
      r.name = "e" + std::to_string(id);
      r.type = 1;
      r.belong2MenPai = others->menPai;
      r.level = 1;
      pieces.push_back(r);
    }
    cfg::EquipmentCfg::Load(tools::TableWriter::Write(pieces));
  }
  // The tables and the market limit are global, so they are emptied here before the base fixture
  // goes, or the next test would start with them.
  void TearDown() override {
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::EquipmentCfg::Reset();
    cfg::Consts::MARKET_OPEN_LEVEL_LIMIT = 0;
    BagPanelTest::TearDown();
  }

  // `n` relics, 201 onwards.
  static void Relics(int n) {
    // One of each relic. SetUp loads rows for 21 relics, so a larger `n` would hold ids that have
    // no row.
    std::map<std::int32_t, std::int32_t> held;
    for (int i = 0; i < n; ++i) held[kRelic + i] = 1;
    Items(held);
  }
  // Worn piece 1 (quality 50) and, in the bag, pieces 2 and 3 of lower quality.
  static void WornAndWorse() { Equipments({{1, 500, 50}, {2, 501, 10}, {3, 500, 20}}, {1}); }
  // A path that does not exist gives false just like a hidden object, so a false here does not
  // prove that the object is there. It is the object's own flag that is read, not its parents'.
  bool Active(const char* path) {
    engine::SceneObject* o = Panel()->Owner().Find(path);
    return o != nullptr && o->ActiveSelf();
  }
  // The grid, the list and the information area as shown now.
  std::vector<bool> Areas() { return {Active("m_menus"), Active("m_list"), Active("m_item_info")}; }
  std::string Label(const std::string& path) {
    engine::SceneObject* o = Panel()->Owner().Find(path);
    return o ? ui::View::GetLabelText(o) : "<none>";
  }
  // Reads as many cells as asked for, whatever the grid's own count is. The tests that care about
  // the number of cells check mCount besides.
  std::vector<std::string> Cells(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
      out.push_back(Label("m_menus/m_list/m_menu_" + std::to_string(i) + "/txt_name"));
    return out;
  }
  // The object is used without a null check, here and in Grid(): both need a panel that has been
  // shown and a layout with these names.
  ui::TouchList* List() { return Panel()->Owner().Find("m_list")->GetComponent<ui::TouchList>(); }
  ui::TouchMenu* Grid() { return Panel()->Owner().Find("m_menus")->GetComponent<ui::TouchMenu>(); }
  // Reads the bars of the current page, since mCount is the number of bars and not the length of
  // the whole list: 1 on the second page of 11 things.
  std::vector<std::string> Bars() {
    std::vector<std::string> out;
    for (int i = 0; i < List()->mCount; ++i)
      out.push_back(Label("m_list/m_list/m_bar_" + std::to_string(i) + "/txt_name"));
    return out;
  }
  // Selects a grid cell as a touch does, then confirms it.
  // Selects a cell of the grid (its tip is dropped) and double taps it.
  void Enter(int cell) {
    ui::TouchMenu::OnTouchSelect.Raise(cell);
    Pump(1);
    // With the cell's own tip dropped here, a caller can compare Said() with exactly the lines
    // that the double tap brought.
    Said();
    DoubleTap();
  }
  void HidePanel() {
    Panel()->Hide();
    Pump(1);
  }

  // The three flags follow the order of Areas(): grid, list, information. A submenu counts as
  // kGrid, because it is shown in the same grid as the categories.
  static inline const std::vector<bool> kGrid{true, false, false};
  static inline const std::vector<bool> kList{false, true, true};
  static inline const std::vector<bool> kNothing{false, false, false};
};

TEST_F(BagPanelNavTest, TheBagOpensAtTheTwelveCategoriesWithTheRoleHeld) {
  Show();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Areas(), kGrid);
  EXPECT_FALSE(Active("m_jian"));
  EXPECT_FALSE(Active("m_jia"));
  EXPECT_TRUE(Panel()->HoldsRoleControl());
  EXPECT_EQ(Grid()->mCount, 12);
  EXPECT_EQ(Cells(12),
            (std::vector<std::string>{"t301", "t302", "t303", "t304", "t305", "t306", "t307",
                                      "t308", "t309", "t5803", "t8617", "t8655"}));
  HidePanel();
  // The role is held for the time of the showing, so hiding the panel has to give it back.
  EXPECT_FALSE(Panel()->HoldsRoleControl());
}

TEST_F(BagPanelNavTest, AnEmptyCategorySpeaksItsNameAndTheGridStays) {
  struct Case {
    int cell;
    std::string said;
  };
  // The expected line is the emptiness text 326 followed by the name on the cell: cell 2 is
  // labelled t303 and says "t326t303". Cells 0 and 1 lead to submenus and cell 8 to the formula
  // panel, so they have no place here.
  const Case cases[] = {{2, "t326t303"},  {3, "t326t304"},   {4, "t326t305"},
                        {5, "t326t306"},  {6, "t326t307"},   {7, "t326t308"},
                        {9, "t326t5803"}, {10, "t326t8617"}, {11, "t326t8655"}};
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Enter(c.cell);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
    EXPECT_EQ(Areas(), kGrid);
  }
}

TEST_F(BagPanelNavTest, EachCategoryOpensItsListWithItsOwnKindOfThings) {
  struct Case {
    int cell;
    Menu menu;
    MenuType type;
    int id;
  };
  const Case cases[] = {
      {2, Menu::Relics, MenuType::Relics, kRelic},
      {5, Menu::BuddyToken, MenuType::BuddyToKen, kToken},
      {6, Menu::Treasure, MenuType::Treasure, kTreasure},
      {7, Menu::CanUse, MenuType::CanUse, kUsable},
      {9, Menu::OtherItem, MenuType::OtherItem, kOther},
      {10, Menu::KnowledgeBook, MenuType::KnowledgeBook, kBook},
      {11, Menu::ScriptureCanjuan, MenuType::ScriptureCanjuan, kScripture},
  };
  // One kind of thing for each category, all held at once. A list with exactly one id therefore
  // proves that the category leaves out the other six.
  Items({{kRelic, 1},
         {kToken, 2},
         {kTreasure, 1},
         {kUsable, 3},
         {kOther, 1},
         {kBook, 1},
         {kScripture, 4}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Show();
    Enter(c.cell);
    EXPECT_EQ(Panel()->CurrentMenu(), c.menu);
    EXPECT_EQ(Panel()->CurrentMenuType(), c.type);
    EXPECT_EQ(Panel()->ListItemCfgIds(), std::vector<int>{c.id});
    EXPECT_EQ(Bars(), std::vector<std::string>{"i" + std::to_string(c.id)});
    EXPECT_EQ(Areas(), kList);
    EXPECT_TRUE(Probed().fristTimeInBag());
    // The lists that are only heard take no double tap.
    if (c.menu == Menu::BuddyToken || c.menu == Menu::OtherItem || c.menu == Menu::KnowledgeBook) {
      // Drops what opening the list said, so that the empty Said() below speaks for the double tap
      // alone.
      Said();
      DoubleTap();
      EXPECT_EQ(Panel()->CurrentMenu(), c.menu);
      EXPECT_EQ(Said(), Lines{});
    }
    HidePanel();
  }
}

TEST_F(BagPanelNavTest, AListIsShownInPagesOfTenThatTheFingersTurn) {
  struct Case {
    int held;
    int pages;
    int lastBars;
  };
  // The pages are the held number divided by ten, rounded up: 10 gives one full page, 11 a second
  // page with one bar, 21 a third with one bar. With one page both loops below are skipped, and
  // the first swipe to either side already meets an end.
  for (const Case& c : {Case{10, 1, 10}, Case{11, 2, 1}, Case{21, 3, 1}}) {
    SCOPED_TRACE(c.held);
    Relics(c.held);
    Show();
    Enter(2);
    EXPECT_EQ(Panel()->PageNum(), c.pages);
    EXPECT_EQ(List()->mCount, std::min(c.held, 10));
    EXPECT_EQ(Bars().front(), "i201");
    // Two fingers left go on to the last page, then say it is the last.
    for (int page = 1; page < c.pages; ++page) {
      Swipe(SwipeDirection::Left, 2);
      EXPECT_EQ(Panel()->Page(), page);
      EXPECT_EQ(Panel()->AllItemIndex(), 0);
      // Pages count from 0, so page 2 of 21 relics begins at 201 + 20, which is "i221".
      EXPECT_EQ(Bars().front(), "i" + std::to_string(kRelic + page * 10));
    }
    EXPECT_EQ(List()->mCount, c.lastBars);
    Said();
    Swipe(SwipeDirection::Left, 2);
    EXPECT_EQ(Said(), (Lines{S("t61")}));
    EXPECT_EQ(Panel()->Page(), c.pages - 1);
    // Two fingers right go back to the first page, then say it is the first.
    for (int page = c.pages - 2; page >= 0; --page) {
      Swipe(SwipeDirection::Right, 2);
      EXPECT_EQ(Panel()->Page(), page);
      // Going back never lands on the last page, and the pages before it are full, so ten bars are
      // expected whatever the last one held.
      EXPECT_EQ(List()->mCount, 10);
    }
    Said();
    Swipe(SwipeDirection::Right, 2);
    EXPECT_EQ(Said(), (Lines{S("t60")}));
    EXPECT_EQ(Panel()->Page(), 0);
    HidePanel();
  }
}

TEST_F(BagPanelNavTest, OneFingerPassingAnEndOfThePageTurnsIt) {
  Relics(11);
  Show();
  Enter(2);
  // Nine steps lead from bar 0 to bar 9, the last of the page. With one finger it is the swipe to
  // the right that goes forward, while with two fingers it is the swipe to the left.
  for (int i = 0; i < 9; ++i) Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->AllItemIndex(), 9);
  // Past the last bar: the next page at its first bar.
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->AllItemIndex(), 0);
  // The turn's tip opens with the page.
  const Lines turned = Said();
  ASSERT_FALSE(turned.empty());
  // rfind with position 0 tests for a beginning, because the tip goes on after the page number.
  // The page is spoken counting from 1: Page() is 1 and the text says 2.
  EXPECT_EQ(turned.back().rfind(S("t79[" + N(2) + "]"), 0), 0u) << turned.back();
  // Before the first bar: the previous page at its last bar, chosen by the list.
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Panel()->AllItemIndex(), 9);
  // The id is found at page * 10 + index: 0 * 10 + 9 is the tenth relic, 210.
  EXPECT_EQ(Probed().selectedId(Panel()->AllItemIndex()), kRelic + 9);
  // Before the first bar of the first page: nothing turns.
  for (int i = 0; i < 9; ++i) Swipe(SwipeDirection::Left);
  // The nine swipes before this led from bar 9 back to bar 0 and spoke on the way. Their lines are
  // dropped so that the next swipe's answer stands alone.
  Said();
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S("t60")}));
}

TEST_F(BagPanelNavTest, TheGemSubmenuOpensTheGemsOfItsEntry) {
  // Two gems of type 0 and one of type 1. The first entry must list 60 and 61 without 80, and the
  // second 80 alone.
  Gems({{kGem, 2}, {kGem + 1, 1}, {kJade, 5}});
  Show();
  Enter(1);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Gem);
  EXPECT_EQ(Cells(2), (std::vector<std::string>{"t345", "t346"}));
  EXPECT_EQ(Grid()->mCount, 2);
  // No cell is selected first: the submenu opens at its first entry, and the double tap takes that
  // one.
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Primary);
  EXPECT_EQ(Panel()->ListItemCfgIds(), (std::vector<int>{kGem, kGem + 1}));
  EXPECT_EQ(Bars(), (std::vector<std::string>{"g60", "g61"}));
  EXPECT_EQ(Areas(), kList);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Gem);
  Enter(1);
  EXPECT_EQ(Panel()->CurrentGemMenu(), GemMenu::Advanced);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Advanced);
  EXPECT_EQ(Bars(), (std::vector<std::string>{"g80"}));
  // An entry without gems speaks its own name and the submenu stays.
  Gems({{kGem, 2}});
  // The gems were changed while the advanced list was open. Going up and entering again makes the
  // panel look at what is held now, and it finds nothing of type 1.
  Swipe(SwipeDirection::Up);
  Said();
  Enter(1);
  EXPECT_EQ(Said(), (Lines{S("t326t346")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Gem);
  EXPECT_EQ(Areas(), kGrid);
}

TEST_F(BagPanelNavTest, TheEquipmentSubmenuListsThePiecesNotWorn) {
  WornAndWorse();
  Show();
  Enter(0);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Equip);
  EXPECT_FALSE(Panel()->ChangeEquip());
  EXPECT_EQ(Cells(2), (std::vector<std::string>{"t312", "t313"}));
  // While a change is pending the submenu takes no double tap.
  Probed().changeEquip() = true;
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Equip);
  Probed().changeEquip() = false;
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::EquipList);
  EXPECT_EQ(Panel()->CurrentMenuType(), MenuType::Equip);
  // For equipment the list holds instance ids, not configuration ids, whatever the accessor is
  // called. Pieces 2 and 3 are made from 501 and 500, hence the bars "e501" and "e500" in that
  // order.
  EXPECT_EQ(Panel()->ListItemCfgIds(), (std::vector<int>{2, 3}));
  EXPECT_EQ(Bars(), (std::vector<std::string>{"e501", "e500"}));
  EXPECT_EQ(Areas(), kList);
  // No piece left in the bag: the list is not entered.
  Equipments({{1, 500, 50}}, {1});
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Equip);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t326t301")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Equip);
}

TEST_F(BagPanelNavTest, ATouchSelectionIsKeptByTheMenuItWasMadeIn) {
  Relics(3);
  Show();
  Probe p = Probed();
  struct Case {
    // Each row pairs a menu with the panel's own index field. The pointers lead into the panel
    // through the probe, so they are good as long as the panel lives. Some menus share a field:
    // both item lists use allItemIndex and both gem lists gemIndex.
    Menu menu;
    int* field;
  };
  const Case cases[] = {
      {Menu::Menu, &p.menuIndex()},           {Menu::Equip, &p.equipIndex()},
      {Menu::Gem, &p.gemMenuIndex()},         {Menu::CaoZuo, &p.caoZuoIndex()},
      {Menu::Relics, &p.allItemIndex()},      {Menu::CanUse, &p.allItemIndex()},
      {Menu::EquipList, &p.equipMenuIndex()}, {Menu::Primary, &p.gemIndex()},
      {Menu::Advanced, &p.gemIndex()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.menu));
    p.menu() = c.menu;
    // Set to true beforehand so that the selection can be seen to clear it. The signal is raised
    // through TouchList for the grid menus as well, so the panel must choose the field by its menu
    // and not by the sender.
    p.fristTimeInBag() = true;
    ui::TouchList::OnTouchSelect.Raise(1);
    EXPECT_EQ(*c.field, 1);
    EXPECT_FALSE(p.fristTimeInBag());
    *c.field = 0;
  }
  // The gem submenu's selection also chooses the gem kind.
  p.menu() = Menu::Menu;
  Enter(1);
  ASSERT_EQ(p.menu(), Menu::Gem);
  ASSERT_EQ(p.gemMenu(), GemMenu::Primary);
  ui::TouchMenu::OnTouchSelect.Raise(1);
  EXPECT_EQ(p.gemMenu(), GemMenu::Advanced);
  // A menu without a selection keeps every index.
  for (const Case& c : cases) *c.field = 0;
  // All indices were set to 0 just before, so a selection of 1 that was wrongly kept would show in
  // one of them.
  p.menu() = Menu::SellInfo;
  ui::TouchMenu::OnTouchSelect.Raise(1);
  for (const Case& c : cases) EXPECT_EQ(*c.field, 0);
}

TEST_F(BagPanelNavTest, ASwipeUpGoesBackOneMenu) {
  Relics(3);
  Items({{kRelic, 1}, {kRelic + 1, 1}, {kTreasure, 1}, {kUsable, 2}});
  std::map<std::int32_t, std::int32_t> gems;
  // Twelve gems make two pages, so page 1 is a real page when the way back to the gem list keeps
  // it.
  for (int i = 0; i < 12; ++i) gems[kGem + i] = 1;
  Gems(gems);
  WornAndWorse();
  // The menu left and the category together decide where the swipe leads. CaoZuo goes to the list
  // of its category, and SellInfo goes to the list for relics and gems but to CaoZuo for
  // treasures. Rows with equal `from` and `to` are swipes without effect.
  struct Case {
    Menu from;
    MenuType type;
    Menu to;
    std::vector<bool> areas;
    int page;  // the page afterwards
  };
  const Case cases[] = {
      {Menu::Equip, MenuType::Equip, Menu::Menu, kGrid, 1},
      {Menu::Gem, MenuType::Gem, Menu::Menu, kGrid, 1},
      {Menu::Relics, MenuType::Relics, Menu::Menu, kGrid, 1},
      {Menu::KnowledgeBook, MenuType::KnowledgeBook, Menu::Menu, kGrid, 1},
      {Menu::EquipList, MenuType::Equip, Menu::Equip, kGrid, 1},
      {Menu::Primary, MenuType::Gem, Menu::Gem, kGrid, 1},
      // Back to a gem list: its page stays and its first bar is selected.
      {Menu::CaoZuo, MenuType::Gem, Menu::Primary, kList, 1},
      {Menu::SellInfo, MenuType::Gem, Menu::Primary, kList, 1},
      // Back to an item list: its start.
      {Menu::CaoZuo, MenuType::Relics, Menu::Relics, kList, 0},
      {Menu::CaoZuo, MenuType::CanUse, Menu::CanUse, kList, 0},
      {Menu::SellInfo, MenuType::Relics, Menu::Relics, kList, 0},
      {Menu::SellInfo, MenuType::Treasure, Menu::CaoZuo, kGrid, 1},
      {Menu::UseNum, MenuType::CanUse, Menu::CanUse, kList, 0},
      {Menu::DealSell, MenuType::Relics, Menu::CaoZuo, kGrid, 1},
      {Menu::InputOk, MenuType::Gem, Menu::CaoZuo, kGrid, 1},
      // Nowhere to go back to.
      {Menu::CaoZuo, MenuType::BuddyToKen, Menu::CaoZuo, kNothing, 1},
      {Menu::Selling, MenuType::Relics, Menu::Selling, kNothing, 1},
      {Menu::UseOver, MenuType::CanUse, Menu::UseOver, kNothing, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    SCOPED_TRACE(static_cast<int>(c.type));
    Show();
    Probe p = Probed();
    // The grid is hidden first. A kGrid result then proves that the swipe showed it, and kNothing
    // that the swipe showed nothing at all.
    Panel()->Owner().Find("m_menus")->SetActive(false);
    p.menu() = c.from;
    p.menuType() = c.type;
    p.gemMenu() = GemMenu::Primary;
    // From here on every index, the page and the flag get a value other than their starting one. A
    // reset made by the swipe is then visible, and a page of 1 afterwards means that it was left
    // alone.
    p.menuIndex() = 4;
    p.equipIndex() = 1;
    p.gemMenuIndex() = 1;
    p.caoZuoIndex() = 1;
    p.page() = 1;
    p.allItemIndex() = 1;
    p.gemIndex() = 1;
    p.fristTimeInBag() = false;
    Swipe(SwipeDirection::Up);
    ASSERT_TRUE(Panel()->IsShow());
    EXPECT_EQ(p.menu(), c.to);
    EXPECT_EQ(Areas(), c.areas);
    EXPECT_EQ(p.page(), c.page);
    // Where the swipe had no effect there is nothing to have been reset, so such a row is sent to
    // Selling, which ends in the default branch without a check.
    switch (c.from == c.to ? Menu::Selling : c.to) {
      case Menu::Menu:
        EXPECT_EQ(p.menuIndex(), 0);
        EXPECT_TRUE(p.fristTimeInBag());
        break;
      case Menu::Equip:
        EXPECT_EQ(p.equipIndex(), 0);
        EXPECT_TRUE(p.fristTimeInBag());
        break;
      case Menu::Gem:
        EXPECT_EQ(p.gemMenuIndex(), 0);
        break;
      case Menu::Primary:
        EXPECT_EQ(p.gemIndex(), 0);
        break;
      case Menu::Relics:
      case Menu::CanUse:
        EXPECT_EQ(p.allItemIndex(), 0);
        EXPECT_TRUE(p.fristTimeInBag());
        break;
      case Menu::CaoZuo:
        EXPECT_EQ(p.caoZuoIndex(), 0);
        // The flag was set to false above. Coming back from SellInfo leaves it so, while the other
        // ways to CaoZuo raise it.
        EXPECT_EQ(p.fristTimeInBag(), c.from != Menu::SellInfo);
        break;
      default:
        break;
    }
    HidePanel();
  }
  // From the category menu the bag closes.
  Show();
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(BagPanelNavTest, ASwipeDownClosesEveryPanelUnlessTheBagIsBusyOrTheSwipeSlow) {
  int closes = 0;
  ProjectUtils::OnCloseAllPanelBegin.Add([&] { ++closes; });
  struct Case {
    Menu menu;
    SwipeDirection d;
    float seconds;
    bool acts;
  };
  // A swipe of 0.05 seconds acts and one of 0.6 seconds does not, in either direction. Of the
  // waiting states in the table, ChangeEquiping and Useing ignore the swipe, but Selling lets the
  // bag close.
  const Case cases[] = {
      {Menu::Menu, SwipeDirection::Down, 0.05f, true},
      {Menu::Selling, SwipeDirection::Down, 0.05f, true},
      {Menu::CaoZuo, SwipeDirection::Down, 0.05f, true},
      {Menu::Relics, SwipeDirection::Down, 0.05f, true},
      {Menu::Menu, SwipeDirection::Down, 0.6f, false},
      {Menu::Menu, SwipeDirection::Up, 0.6f, false},
      {Menu::ChangeEquiping, SwipeDirection::Down, 0.05f, false},
      {Menu::Useing, SwipeDirection::Down, 0.05f, false},
      {Menu::ChangeEquiping, SwipeDirection::Up, 0.05f, false},
      {Menu::Useing, SwipeDirection::Up, 0.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.menu));
    closes = 0;
    Show();
    Probed().menu() = c.menu;
    Swipe(c.d, 1, 0, c.seconds);
    Pump(3);
    // Closing is counted by the event that begins it, and it must come exactly once. The rows with
    // a swipe up expect no close and an unchanged menu.
    EXPECT_EQ(closes, c.acts && c.d == SwipeDirection::Down ? 1 : 0);
    EXPECT_EQ(Panel()->IsShow(), !c.acts);
    // After a swipe that acted the panel is already hidden, so hiding it here is for the ignored
    // ones.
    if (Panel()->IsShow()) {
      EXPECT_EQ(Probed().menu(), c.menu);
      HidePanel();
    }
  }
}

TEST_F(BagPanelNavTest, TheOperationsMenuOffersWhatTheThingAllows) {
  using Trade = hub::ITrade::MarketInfo;
  // `deals` holds pairs of a kind and an id, with kind 0 matching items and 2 matching gems.
  // `texts` are the labels expected in order, and `entries` what each position stands for. The
  // rows cross the kinds on purpose: a usable thing that is present only in the gem market and gem
  // deals offers nothing but Use.
  struct Case {
    MenuType type;
    bool itemMarket, gemMarket;
    std::set<std::pair<int, int>> deals;
    std::vector<int> texts;
    std::vector<CaoZuo> entries;
  };
  const int id = 70;  // one id for the item and the gem: the category decides which is meant
  const Case cases[] = {
      {MenuType::Treasure, false, false, {}, {333}, {CaoZuo::Use}},
      {MenuType::CanUse,
       true,
       false,
       {{0, id}},
       {333, 332, 5806},
       {CaoZuo::Use, CaoZuo::Sell, CaoZuo::DealSell}},
      {MenuType::CanUse, false, true, {{2, id}}, {333}, {CaoZuo::Use}},
      {MenuType::Relics, true, false, {}, {332}, {CaoZuo::Sell}},
      {MenuType::Manufacture, false, false, {{0, id}}, {5806}, {CaoZuo::DealSell}},
      {MenuType::CanJuan, false, true, {}, {}, {}},
      {MenuType::ScriptureCanjuan,
       true,
       false,
       {{0, id}},
       {332, 5806},
       {CaoZuo::Sell, CaoZuo::DealSell}},
      {MenuType::Gem, false, true, {{2, id}}, {332, 5806}, {CaoZuo::Sell, CaoZuo::DealSell}},
      {MenuType::Gem, true, false, {{0, id}}, {}, {}},
      {MenuType::BuddyToKen, true, true, {{0, id}}, {}, {}},
      {MenuType::OtherItem, true, true, {{0, id}}, {}, {}},
  };
  Show();
  Probe p = Probed();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    others->itemMarket.clear();
    others->gemMarket.clear();
    if (c.itemMarket) others->itemMarket[id] = Trade{1, 10, true, 0};
    if (c.gemMarket) others->gemMarket[id] = Trade{2, 10, true, 0};
    others->deals = c.deals;
    p.menuType() = c.type;
    // The selected thing is the second of the list, so a menu built for the first entry, 5, would
    // find no market or deal. Both indices are set because gems use gemIndex and the other
    // categories allItemIndex.
    p.list() = {5, id};
    p.page() = 0;
    p.allItemIndex() = p.gemIndex() = 1;
    // A leftover entry that the new menu must clear. In the rows that expect no texts it would
    // otherwise remain.
    p.caoZuoMenuList() = {999};
    p.initCaoZuoMenus();
    EXPECT_EQ(p.caoZuoMenuList(), c.texts);
    std::vector<CaoZuo> entries;
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      entries.push_back(p.caoZuoMenus().at(static_cast<int>(i)));
    EXPECT_EQ(entries, c.entries);
    // The probe is the same for all rows, so the size check catches positions left over from a
    // longer menu of an earlier row.
    EXPECT_EQ(p.caoZuoMenus().size(), c.texts.size());
  }
}

TEST_F(BagPanelNavTest, TheUseCountGoesOnToTheOperationsMenuOfTheSelectedThing) {
  Items({{kUsable, 3}});
  Show();
  Probe p = Probed();
  // The state is set by hand as if a count had been chosen. The thing is neither in the market nor
  // among the deals, so one operation remains, Use with text 333.
  p.menu() = Menu::UseNum;
  p.menuType() = MenuType::CanUse;
  p.list() = {kUsable};
  p.allItemIndex() = 0;
  // Not the starting value, so the 0 expected after the double tap proves that the operations menu
  // begins at its first cell.
  p.caoZuoIndex() = 1;
  DoubleTap();
  EXPECT_EQ(p.menu(), Menu::CaoZuo);
  EXPECT_EQ(p.caoZuoIndex(), 0);
  EXPECT_EQ(Areas(), kGrid);
  EXPECT_EQ(Grid()->mCount, 1);
  EXPECT_EQ(Cells(1), std::vector<std::string>{"t333"});
  // With the thing gone (the list emptied meanwhile) the double tap does nothing.
  p.menu() = Menu::UseNum;
  p.list().clear();
  DoubleTap();
  EXPECT_EQ(p.menu(), Menu::UseNum);
}

TEST_F(BagPanelNavTest, ASelectionPastTheListSelectsNothing) {
  Show();
  Probe p = Probed();
  // The list holds 1, 2, 3 and so on, so the id found is the position plus one, and 0 means that
  // nothing is selected. With 11 entries, page 1 and index 0 is position 10 and gives 11. Index -1
  // on page 1 would be position 9, which exists, yet it must give 0: the index is checked by
  // itself and not just the sum.
  struct Case {
    int entries, page, index, id;
  };
  const Case cases[] = {{3, 0, 2, 3},   {3, 0, 3, 0},  {3, 0, -1, 0},  {3, 1, 0, 0},  {0, 0, 0, 0},
                        {11, 1, 0, 11}, {11, 1, 1, 0}, {11, 1, -1, 0}, {11, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries * 100 + c.page * 10 + c.index);
    p.list().clear();
    for (int i = 1; i <= c.entries; ++i) p.list().push_back(i);
    p.page() = c.page;
    EXPECT_EQ(p.selectedId(c.index), c.id);
  }
  // Every gesture on an empty list or past its end passes without an action.
  const Menu menus[] = {Menu::Relics, Menu::Treasure, Menu::EquipList, Menu::Primary,
                        Menu::CaoZuo, Menu::SellInfo, Menu::UseNum,    Menu::ScriptureCanjuan};
  for (Menu m : menus) {
    SCOPED_TRACE(static_cast<int>(m));
    // An empty list and one of two entries: index 5 lies past the end of both, and so does the
    // touch on bar 7.
    for (int entries : {0, 2}) {
      p.list().assign(static_cast<std::size_t>(entries), kRelic);
      p.menu() = m;
      p.page() = 0;
      p.allItemIndex() = p.gemIndex() = p.equipMenuIndex() = 5;
      // Confirming, touching, paging with two fingers and stepping with one are all tried in every
      // menu. None may turn the page or move to another menu.
      DoubleTap();
      ui::TouchList::OnTouchSelect.Raise(7);
      ui::TouchList::OnSwipeLeft2Fingers.Raise();
      ui::TouchList::OnSwipeRight2Fingers.Raise(true);
      Swipe(SwipeDirection::Right);
      EXPECT_EQ(p.menu(), m);
      EXPECT_EQ(p.page(), 0);
    }
  }
}

TEST_F(BagPanelNavTest, TheBagOpenedAtAMenuStartsThereOrClosesWhenItsListIsEmpty) {
  // There are usable things, one gem of type 0 and pieces in the bag, but no relics, no scripture
  // fragments and no gems of type 1. The last three rows ask for exactly those and must close.
  Items({{kUsable, 2}, {kUsable + 1, 1}});
  Gems({{kGem, 1}});
  WornAndWorse();
  struct Case {
    Menu start;
    Menu menu;  // the menu reached, when shown
    std::vector<bool> areas;
    std::string said;  // the emptiness, when the bag closed
  };
  const Case cases[] = {
      {Menu::Menu, Menu::Menu, kGrid, ""},
      {Menu::CanUse, Menu::CanUse, kList, ""},
      {Menu::Equip, Menu::Equip, kGrid, ""},
      {Menu::Gem, Menu::Gem, kGrid, ""},
      {Menu::EquipList, Menu::EquipList, kList, ""},
      {Menu::Primary, Menu::Primary, kList, ""},
      {Menu::Selling, Menu::Selling, kNothing, ""},
      {Menu::Relics, Menu::Relics, {}, "t326t303"},
      {Menu::ScriptureCanjuan, Menu::ScriptureCanjuan, {}, "t326t8655"},
      {Menu::Advanced, Menu::Advanced, {}, "t326t346"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.start));
    Show(P::ShowBagParam{c.start});
    // An empty `said` marks a start that stays open. In the other rows the panel closes by itself,
    // so there is no menu or area left to compare.
    if (c.said.empty()) {
      ASSERT_TRUE(Panel()->IsShow());
      EXPECT_EQ(Panel()->CurrentMenu(), c.menu);
      EXPECT_EQ(Areas(), c.areas);
      EXPECT_EQ(Panel()->Page(), 0);
      HidePanel();
    } else {
      EXPECT_FALSE(Panel()->IsShow());
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
    }
    // Drops the tips of this start, because the rows that close compare the whole record with a
    // single line.
    Said();
  }
  // A list opened directly is the one a player reaches from the grid.
  Show(P::ShowBagParam{Menu::CanUse});
  EXPECT_EQ(Panel()->CurrentMenuType(), MenuType::CanUse);
  EXPECT_EQ(Panel()->ListItemCfgIds(), (std::vector<int>{kUsable, kUsable + 1}));
  EXPECT_EQ(Bars(), (std::vector<std::string>{"i701", "i702"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  HidePanel();
  Said();
  // Other features open it with the hub's parameter: the same menu by its code; an unknown
  // code opens the category menu.
  Show(::ShowBagParam{::ShowBagParam::CanUse});
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::CanUse);
  EXPECT_EQ(Panel()->ListItemCfgIds(), (std::vector<int>{kUsable, kUsable + 1}));
  HidePanel();
  Show(::ShowBagParam{99});
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Logged("[BagPanel.onShow] unknown menu 99: the category menu opens"));
}

TEST_F(BagPanelNavTest, TheCompoundCellOpensTheFormulasOfTheBag) {
  std::string className, error;
  // The formula panel is another view with its own layout. It is built into the test's package
  // first, since opening the panel has to load it from there.
  ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts() / "FormulaPanel.json", dir / "package",
                                         &className, &error))
      << error;
  // The fake is the bag that the formula panel asks. It is declared outside the loop and so serves
  // both ways of opening.
  testsupport::FakeProvider<hub::IBag, FormulaBag> formulas;
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct);
    // Emptied for each pass, so that the single 0 expected below means one question for place 0 in
    // this pass.
    formulas->places.clear();
    if (direct) {
      Show(P::ShowBagParam{Menu::Comppund});
    } else {
      // The first pass goes through the grid, where the formulas are cell 8; the second asks for
      // the menu directly when the bag is shown. Both must end in the same child panel.
      Show();
      Enter(8);
    }
    Pump();  // the formula panel loads
    EXPECT_EQ(formulas->places, std::vector<int>{0});
    auto* formula = ViewManager::GetInstance().GetView<bag::FormulaPanel>();
    ASSERT_NE(formula, nullptr);
    EXPECT_TRUE(formula->IsShow());
    // The child is hidden before the bag, so the second pass starts with neither of them showing.
    formula->Hide();
    HidePanel();
  }
}

TEST_F(BagPanelNavTest, TheMarketIsEnteredWhenOpenAndLeftOnlyWhenEntered) {
  struct Case {
    int level;
    bool closed;
    int entered;
  };
  for (const Case& c :
       {Case{30, false, 1}, Case{20, false, 1}, Case{19, false, 0}, Case{30, true, 0}}) {
    SCOPED_TRACE(c.level * 10 + c.closed);
    others->entered = others->left = 0;
    others->level = c.level;
    others->closed.clear();
    if (c.closed) others->closed.insert(P::FUNCTION_MARKET);
    Show();
    EXPECT_EQ(others->entered, c.entered);
    // Asking to enter is not yet being in the market: the state changes when the OnEnterMarket
    // event arrives.
    EXPECT_FALSE(Panel()->MarketEntered());
    MarketEvent::OnEnterMarket.Raise();
    // The event sets the state even in the rows where the bag never asked to enter. `left` must
    // still stay 0 there, so leaving depends on the request made by this showing and not on this
    // state.
    EXPECT_TRUE(Panel()->MarketEntered());
    // The function opening meanwhile does not make the hide leave a market never entered.
    others->closed.clear();
    HidePanel();
    EXPECT_EQ(others->left, c.entered);
    EXPECT_FALSE(Panel()->MarketEntered());
    // Once hidden, the bag no longer listens, so a late event must not mark it as being in the
    // market.
    MarketEvent::OnEnterMarket.Raise();
    EXPECT_FALSE(Panel()->MarketEntered());
  }
}

TEST_F(BagPanelNavTest, TheAnswersAreHeardOnlyWhileTheBagShows) {
  // Counts the listeners of each event the bag takes part in. The numbers are compared with those
  // before the first showing, so listeners of others do not matter.
  auto counts = [] {
    return std::vector<std::size_t>{ItemEvent::OnUseItem.Count(),
                                    MarketEvent::OnMarketSell.Count(),
                                    MarketEvent::OnEnterMarket.Count(),
                                    ScriptureEvent::OnSSellWuxue.Count(),
                                    EquipmentEvent::OnSellEquipEvent.Count(),
                                    EquipmentEvent::OnAutoChangeEquipment.Count(),
                                    EquipmentEvent::OnSellRquipmentCopper.Count(),
                                    ui::TouchList::OnSwipeLeft2Fingers.Count(),
                                    ui::TouchList::OnSwipeRight2Fingers.Count()};
  };
  const std::vector<std::size_t> before = counts();
  // Two showings, because a listener added again without having been removed would show up only at
  // the second one.
  for (int showing = 0; showing < 2; ++showing) {
    Show();
    std::vector<std::size_t> shown = counts();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(shown[i], before[i] + 1) << i;
    HidePanel();
    EXPECT_EQ(counts(), before);
  }
}

TEST_F(BagPanelNavTest, TheTipRepeatsAfterASilenceUnlessAGuideRunsOrTheBagWaits) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  struct Case {
    Menu menu;
    bool guiding;
    bool repeats;
  };
  const Case cases[] = {
      {Menu::Menu, false, true},     {Menu::Relics, false, true},
      {Menu::Menu, true, false},     {Menu::ChangeEquiping, false, false},
      {Menu::Useing, false, false},  {Menu::Selling, false, false},
      {Menu::UseOver, false, false}, {Menu::DealSelling, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.menu));
    Show();
    // With no relics held, this leaves the emptiness as the last thing said and the grid in place.
    // The menu under test is then written over it, so every row starts from the same tip.
    Enter(2);  // an empty category: its emptiness is the last tip
    Probe p = Probed();
    p.menu() = c.menu;
    // The flag is the sign of a repeat: it is lowered here and found raised again once the tip has
    // been given anew.
    p.fristTimeInBag() = false;
    others->guiding = c.guiding;
    // One round before the silence shows that the flag does not rise at once. The change seen
    // after the 60 seconds of real time is then due to the wait.
    Pump(1);
    EXPECT_FALSE(p.fristTimeInBag());
    Clock().AdvanceReal(60);
    Pump(2);
    EXPECT_EQ(p.fristTimeInBag(), c.repeats);
    // The guide is switched off again before the panel is hidden, so the next row opens the bag
    // without one.
    others->guiding = false;
    HidePanel();
  }
}

}  // namespace

}  // namespace bag_panel_test
