/*
 * Builds the bag's menu grids and lists and moves the panel between them. mMenu is the state
 * shown, mMenuType the category behind it, and mListItemCfgId holds the ids of the open list,
 * paged by mPage. An opener of a list collects the ids first and leaves if the list is empty, with
 * mMenu unchanged; otherwise it sets mMenu, fills the bars and the information area, and speaks
 * the tip. mMenu has to be set before the filling, because ListIndex, fillInit and fillItemInfo
 * choose by it. Each init method builds a grid's text ids with a map from cell to entry, and the
 * matching fill method draws them.
 */
#include "features/bag/BagPanel.h"

#include <algorithm>
#include <string>

#include "app/Utils.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/ItemMgr.h"
#include "hub/ITrade.h"
#include "shell/Pager.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace bag {

namespace {


// The category menu: cell -> (category, text id), always these twelve.
struct Category {
  // TipText copies this into mMenuType when the cell is spoken.
  BagPanel::MenuType type;
  int text;
};
// The position in this table is the cell number in the grid. kEquipCell and kGemCell repeat the
// first two positions, so a change of the order here has to be made there too.
constexpr Category kCategories[] = {
    {BagPanel::MenuType::Equip, BagPanel::TTS_BAG_EQUIP},
    {BagPanel::MenuType::Gem, BagPanel::TTS_BAG_GEM},
    {BagPanel::MenuType::Relics, BagPanel::TTS_BAG_RELICS},
    {BagPanel::MenuType::Manufacture, BagPanel::TTS_BAG_MANUFACTURE},
    {BagPanel::MenuType::CanJuan, BagPanel::TTS_BAG_CANJUAN},
    {BagPanel::MenuType::BuddyToKen, BagPanel::TTS_BAG_BUDDYTOKEN},
    {BagPanel::MenuType::Treasure, BagPanel::TTS_BAG_TREASURE},
    {BagPanel::MenuType::CanUse, BagPanel::TTS_BAG_CAN_USE},
    {BagPanel::MenuType::Compound, BagPanel::TTS_BAG_COMPOUND},
    {BagPanel::MenuType::OtherItem, BagPanel::TTS_BAG_OTHER_ITEM},
    {BagPanel::MenuType::KnowledgeBook, BagPanel::TTS_KNOWLEDGEBOOK},
    {BagPanel::MenuType::ScriptureCanjuan, BagPanel::TTS_SCRIPTURE_CANJUAN},
};

constexpr int kEquipCell = 0;
constexpr int kGemCell = 1;
constexpr int kCategoryMenuLevel = 2;
constexpr int kSubMenuLevel = 3;
constexpr int kCaoZuoMenuLevel = 4;

// Init is given the cell count before the labels are set by cell number. Without a grid widget
// nothing is drawn, while the lists and maps built by the init methods stay valid for the tips.
void FillGrid(ui::TouchMenu* menu, const std::vector<int>& texts, int index, int level) {
  if (menu == nullptr) return;
  menu->Init(static_cast<int>(texts.size()), index, level);
  for (std::size_t i = 0; i < texts.size(); ++i)
    menu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]), engine::Color::White());
}

}  // namespace

// --- Menus -------------------------------------------------------------------------------

void BagPanel::initMenus() {
  mMenuList.clear();
  mDicIdx2MenuType.clear();
  for (const Category& c : kCategories) {
    // The size is read before the push, so the key is the cell the text is about to take: the
    // first category gets 0, the second 1.
    mDicIdx2MenuType[static_cast<int>(mMenuList.size())] = c.type;
    mMenuList.push_back(c.text);
  }
}

void BagPanel::fillMenus() {
  FillGrid(mTouchMenu, mMenuList, mMenuIndex, kCategoryMenuLevel);
}

void BagPanel::initEquipMenus() {
  // The list and the map below describe the same cells, one for the text and one for the action,
  // and have to be changed together.
  mEquipMenuList = {TTS_BAG_EQUIPLIST, TTS_BAG_AKEYTOSELL};
  mDicIdx2EquipMenu = {{0, EquipMenu::EquipList}, {1, EquipMenu::AKeyToSell}};
}

void BagPanel::fillEquipMenus() {
  FillGrid(mTouchMenu, mEquipMenuList, mEquipIndex, kSubMenuLevel);
}

void BagPanel::initGemMenus() {
  mGemMenuList = {TTS_CAISHI, TTS_BAOYU};
  mDicIdx2GemMENU = {{0, GemMenu::Primary}, {1, GemMenu::Advanced}};
}

void BagPanel::fillGemMenus() {
  FillGrid(mTouchMenu, mGemMenuList, mGemMenuIndex, kSubMenuLevel);
}

// Builds the operations for the selected thing. Entries that do not apply are left out and the
// later ones move up, so a cell has no fixed meaning: a gem without a commodity but with a deal
// row has DealSell in cell 0, one with both has Sell in 0 and DealSell in 1. The action must
// therefore be looked up in mDicIdx2CaoZuoMenus.
void BagPanel::initCaoZuoMenus() {
  mCaoZuoMenuList.clear();
  mDicIdx2CaoZuoMenus.clear();
  auto add = [this](CaoZuoMenu entry, int text) {
    mDicIdx2CaoZuoMenus[static_cast<int>(mCaoZuoMenuList.size())] = entry;
    mCaoZuoMenuList.push_back(text);
  };
  hub::ITrade& trade = hub::Trade();
  switch (mMenuType) {
    case MenuType::Gem: {
      const int id = SelectedGemId();
      // An id of 0 stands for no selection and leaves the menu empty, since both containers were
      // cleared above.
      if (id == 0) return;
      if (SelectedCommodity()) add(CaoZuoMenu::Sell, TTS_BAG_SELL);
      // Kind 2 is the trading house's kind for gems; items below ask with kind 0. The two kinds
      // keep a gem and an item with the same id apart.
      if (trade.CanDeal(2, id)) add(CaoZuoMenu::DealSell, TTS_DEAL_SELL);
      return;
    }
    case MenuType::Treasure:
    case MenuType::CanUse:
    case MenuType::Relics:
    case MenuType::Manufacture:
    case MenuType::CanJuan:
    case MenuType::ScriptureCanjuan: {
      const int id = SelectedItemId();
      if (id == 0) return;
      if (mMenuType == MenuType::Treasure || mMenuType == MenuType::CanUse)
        add(CaoZuoMenu::Use, TTS_BAG_USE);
      if (SelectedCommodity()) add(CaoZuoMenu::Sell, TTS_BAG_SELL);
      if (trade.CanDeal(0, id)) add(CaoZuoMenu::DealSell, TTS_DEAL_SELL);
      return;
    }
    default:
      return;
  }
}

void BagPanel::fillCaoZuoMenus() {
  FillGrid(mTouchMenu, mCaoZuoMenuList, mCaoZuoIndex, kCaoZuoMenuLevel);
}

// --- Lists -------------------------------------------------------------------------------

BagPanel::Menu BagPanel::ListMenuOf(MenuType type) {
  // Menu::Menu is the answer for categories without an item list here (Equip, Gem, Compound).
  // ReopenList and AfterPutaway test for it before they open anything.
  switch (type) {
    case MenuType::Relics:
      return Menu::Relics;
    case MenuType::Manufacture:
      return Menu::Manufacture;
    case MenuType::CanJuan:
      return Menu::CanJuan;
    case MenuType::BuddyToKen:
      return Menu::BuddyToken;
    case MenuType::Treasure:
      return Menu::Treasure;
    case MenuType::CanUse:
      return Menu::CanUse;
    case MenuType::OtherItem:
      return Menu::OtherItem;
    case MenuType::KnowledgeBook:
      return Menu::KnowledgeBook;
    case MenuType::ScriptureCanjuan:
      return Menu::ScriptureCanjuan;
    default:
      return Menu::Menu;
  }
}

// Gives the item table's type for a category. The -1 for Equip, Gem and Compound means that their
// content does not come from ItemMgr by type; callers test for it before asking ItemMgr.
int BagPanel::ItemTypeOf(MenuType type) {
  switch (type) {
    case MenuType::Relics:
      return cfg::ItemType::EquipUpgrade;
    case MenuType::Manufacture:
      return cfg::ItemType::Forge;
    case MenuType::CanJuan:
      return cfg::ItemType::Skill;
    case MenuType::BuddyToKen:
      return cfg::ItemType::Buddy;
    case MenuType::Treasure:
      return cfg::ItemType::Treasure;
    case MenuType::CanUse:
      return cfg::ItemType::CanUse;
    case MenuType::OtherItem:
      return cfg::ItemType::Sundry;
    case MenuType::KnowledgeBook:
      return cfg::ItemType::KnowledgeBook;
    case MenuType::ScriptureCanjuan:
      return cfg::ItemType::ScriptureCanjuan;
    default:
      return -1;
  }
}

// Holds for exactly the menus ListMenuOf can return besides Menu::Menu. A new item category needs
// an entry in both, or ListIndex finds no selection for its list and OpenStartMenu shows nothing.
bool BagPanel::IsItemList(Menu menu) {
  switch (menu) {
    case Menu::Relics:
    case Menu::Manufacture:
    case Menu::CanJuan:
    case Menu::BuddyToken:
    case Menu::Treasure:
    case Menu::CanUse:
    case Menu::OtherItem:
    case Menu::KnowledgeBook:
    case Menu::ScriptureCanjuan:
      return true;
    default:
      return false;
  }
}

std::string BagPanel::CategoryName(int cell, bool isTTS) const {
  // Before initMenus has run the list is empty and every cell gives an empty name.
  if (cell < 0 || cell >= static_cast<int>(mMenuList.size())) return {};
  const int text = mMenuList[static_cast<std::size_t>(cell)];
  return isTTS ? Utils::GetTTSText(text) : Utils::GetString(text);
}

// Turns a cell of the current page into an id of the whole list: cell 1 on page 2 is position 2 *
// PAGE_SIZE + 1, pages being counted from 0. A negative cell or a position past the end gives 0,
// which callers take as no selection. The sum is made in 64 bits so that a large page number
// cannot overflow it.
int BagPanel::SelectedId(int index) const {
  if (index < 0) return 0;
  const std::int64_t i =
      static_cast<std::int64_t>(index) + static_cast<std::int64_t>(mPage) * PAGE_SIZE;
  if (i < 0 || i >= static_cast<std::int64_t>(mListItemCfgId.size())) return 0;
  return mListItemCfgId[static_cast<std::size_t>(i)];
}

int BagPanel::SelectedThingId() const {
  switch (mMenuType) {
    case MenuType::Gem:
      return SelectedGemId();
    case MenuType::Equip:
      return SelectedEquipId();
    default:
      return SelectedItemId();
  }
}

// Points to the selection field that belongs to the current mMenu, so that the caller can correct
// it in place. The three kinds of list keep separate selections; null means that mMenu is not a
// list.
int* BagPanel::ListIndex() {
  if (IsItemList(mMenu)) return &mAllItemIndex;
  if (mMenu == Menu::EquipList) return &mEquipMenuIndex;
  if (mMenu == Menu::Primary || mMenu == Menu::Advanced) return &mGemIndex;
  return nullptr;
}

// Fills mListItemCfgId for mMenuType. True means the list is empty and this has been spoken: the
// caller must return without changing mMenu, because OpenStartMenu and AfterPutaway recognise an
// empty list by the unchanged mMenu.
bool BagPanel::getItemCfgListTTS() {
  switch (mMenuType) {
    case MenuType::Equip:
      // These are instance ids of single pieces, not ids of equipment rows; fillInit and
      // EquipmentText first look up the piece.
      mListItemCfgId = EquipmentMgr::Instance().GetEquipmentInsIdListInBag();
      break;
    case MenuType::Gem:
      // The caller has put the gems of the submenu entry in the list.
      if (!mListItemCfgId.empty()) return false;
      // Names the submenu entry rather than the category cell, which covers both sorts of gem.
      SpeakTip(Utils::GetTTSText(TTS_BAG_NO_ITEM) +
               Utils::GetTTSText(mGemMenu == GemMenu::Advanced ? TTS_BAOYU : TTS_CAISHI));
      return true;
    case MenuType::Compound:
      return false;
    default: {
      const int type = ItemTypeOf(mMenuType);
      mListItemCfgId.clear();
      // A category without an item type keeps the cleared list and is spoken as empty.
      if (type >= 0) mListItemCfgId = ItemMgr::Instance().GetItemCfgIdList(type);
      break;
    }
  }
  if (!mListItemCfgId.empty()) return false;
  // The name comes from mMenuIndex, not from mMenuType, so whoever opens a list directly must
  // select the category's cell first.
  SpeakTip(Utils::GetTTSText(TTS_BAG_NO_ITEM) + CategoryName(mMenuIndex, true));
  return true;
}

void BagPanel::fillItemList() {
  if (int* index = ListIndex()) fillInit(*index);
}

// Shows the bars of the current page. A page past a list that became shorter is brought back
// to its last page, and the selection into the page, so that the bars and the selected entry
// agree.
void BagPanel::fillInit(int index) {
  const int total = static_cast<int>(mListItemCfgId.size());
  const shell::Pager pager(total, PAGE_SIZE);
  mPageNum = pager.Pages();
  // The page is corrected before the first entry and the count are taken from it, so all three
  // belong to the same page.
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  // For 3 bars an index of 5 becomes 2. For an empty page count - 1 is -1; the max with 0 keeps
  // the upper bound from falling below the lower one, which std::clamp does not allow.
  index = std::clamp(index, 0, std::max(0, count - 1));
  // The parameter is a copy, so the field itself is clamped too: SelectedId reads the field. This
  // comes before the widget test, so the selection is right even when no list widget exists.
  if (int* selected = ListIndex()) *selected = std::clamp(*selected, 0, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, index, true, true);
  for (int i = 0; i < count; ++i) {
    const int id = mListItemCfgId[static_cast<std::size_t>(first + i)];
    std::string name;
    // The same list holds gem row ids, equipment instance ids or item row ids depending on mMenu,
    // so the table has to be chosen before the lookup.
    if (mMenu == Menu::Primary || mMenu == Menu::Advanced) {
      if (const cfg::GemCfg* gem = cfg::GemCfg::Get(id)) name = gem->name;
    } else if (mMenu == Menu::EquipList) {
      const auto* piece = EquipmentMgr::Instance().GetEquipmentInfo(id);
      if (const cfg::EquipmentCfg* row =
              piece ? cfg::EquipmentCfg::Get(piece->equipmentCfgId) : nullptr)
        name = row->name;
    } else if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(id)) {
      name = item->name;
    }
    // An entry without a row keeps its bar with an empty label; dropping it would shift the later
    // bars against the positions SelectedId computes.
    if (name.empty())
      engine::Log::Error("[BagPanel.fillInit] no row for an entry, id=" + std::to_string(id));
    mTouchList->SetLabel(i, name, engine::Color::White());
  }
}

// --- Showing the areas -------------------------------------------------------------------

void BagPanel::ShowGrid(bool show) {
  if (m_menus) m_menus->SetActive(show);
}

void BagPanel::ShowList(bool show) {
  if (m_list) m_list->SetActive(show);
}

void BagPanel::ShowInfo(bool show) {
  if (m_item_info) m_item_info->SetActive(show);
}

void BagPanel::ShowAreas(bool grid, bool list, bool info) {
  ShowGrid(grid);
  ShowList(list);
  ShowInfo(info);
}

// --- Navigation --------------------------------------------------------------------------

// The menu a showing starts in: the category menu without a parameter, else the one asked for.
void BagPanel::OpenStartMenu(const ShowBagParam* start) {
  if (start == nullptr || start->menu == Menu::Menu) {
    mMenu = Menu::Menu;
    mMenuIndex = 0;
    mChangeEquip = false;
    ShowGrid(true);
    initMenus();
    fillMenus();
    tips();
    return;
  }
  // Fills mMenuList although the category grid is not drawn: the message for an empty category
  // takes its name from there.
  initMenus();
  mShowBagParam = *start;
  mMenu = start->menu;
  // The lists opened directly are entered as from the menu above them; an empty one has
  // spoken its emptiness and the bag closes.
  auto hideUnless = [this](Menu reached) {
    if (mMenu != reached) Hide();
  };
  switch (start->menu) {
    case Menu::Equip:
      mMenuIndex = kEquipCell;
      mMenuType = MenuType::Equip;
      OpenEquipMenu();
      return;
    case Menu::Gem:
      mMenuIndex = kGemCell;
      mMenuType = MenuType::Gem;
      OpenGemMenu();
      return;
    case Menu::EquipList:
      mMenuIndex = kEquipCell;
      mMenuType = MenuType::Equip;
      // mMenu was set to the requested list above. It is put back to the parent menu so that an
      // empty list leaves it there and hideUnless can see that the list was not reached. The gem
      // and item cases below do the same.
      mMenu = Menu::Equip;
      OpenEquipList();
      hideUnless(Menu::EquipList);
      return;
    case Menu::Primary:
    case Menu::Advanced:
      mMenuIndex = kGemCell;
      mMenuType = MenuType::Gem;
      mGemMenu = start->menu == Menu::Primary ? GemMenu::Primary : GemMenu::Advanced;
      mMenu = Menu::Gem;
      // OpenGemList keeps the current page, unlike OpenEquipList and ReopenList, so a fresh
      // opening has to reset it here.
      mPage = 0;
      OpenGemList();
      hideUnless(start->menu);
      return;
    case Menu::Comppund:
      OpenFormulaPanel();
      return;
    default:
      break;
  }
  if (!IsItemList(start->menu)) return;  // nothing to show or say
  // The category's cell is selected, as when it was entered from the category menu (its name
  // is the one an empty list speaks).
  for (std::size_t cell = 0; cell < std::size(kCategories); ++cell) {
    // Cannot match Equip, Gem or Compound: they map to Menu::Menu, which IsItemList has excluded.
    // The other categories map to different menus, so at most one cell is taken.
    if (ListMenuOf(kCategories[cell].type) != start->menu) continue;
    mMenuType = kCategories[cell].type;
    mMenuIndex = static_cast<int>(cell);
  }
  mMenu = Menu::Menu;
  ReopenList();
  hideUnless(start->menu);
}

// mMenuIndex is kept, so the player returns to the cell last selected.
void BagPanel::OpenCategoryMenu() {
  mMenu = Menu::Menu;
  mFristTimeInBag = true;
  ShowAreas(true, false, false);
  initMenus();
  fillMenus();
  tips();
}

void BagPanel::OpenEquipMenu() {
  mEquipIndex = 0;
  mMenu = Menu::Equip;
  ShowAreas(true, false, false);
  initEquipMenus();
  fillEquipMenus();
  // If the bag holds better pieces, control goes to StartAutoChange and the menu's own tip is not
  // spoken here.
  mEquipNeedChangeIdList = EquipmentMgr::Instance().GetBetterEquipmentInsIdListInBag();
  if (mEquipNeedChangeIdList.empty()) {
    // TipText stays silent in the equipment menu while this flag is set, so it has to be cleared
    // before tips.
    mChangeEquip = false;
    tips();
    return;
  }
  StartAutoChange();
}

// Shows the equipment menu again without looking for better pieces, so going back does not start
// the change a second time.
void BagPanel::BackToEquipMenu() {
  mMenu = Menu::Equip;
  mEquipIndex = 0;
  mFristTimeInBag = true;
  ShowAreas(true, false, false);
  initEquipMenus();
  fillEquipMenus();
  tips();
}

void BagPanel::OpenEquipList() {
  // getItemCfgListTTS chooses its source by this, so it is set before the call.
  mMenuType = MenuType::Equip;
  if (getItemCfgListTTS()) return;
  mPage = 0;
  mEquipMenuIndex = 0;
  mMenu = Menu::EquipList;
  mFristTimeInBag = true;
  ShowAreas(false, true, true);
  fillItemList();
  fillItemInfo();
  tips();
}

void BagPanel::OpenGemMenu() {
  mMenu = Menu::Gem;
  mMenuType = MenuType::Gem;
  mGemMenuIndex = 0;
  mGemMenu = GemMenu::Primary;
  ShowAreas(true, false, false);
  initGemMenus();
  fillGemMenus();
  tips();
}

// Also called after a put-away, when the gem count may have dropped: the page is kept and fillInit
// brings it into range if the list became shorter.
void BagPanel::OpenGemList() {
  int type = 0;
  Menu list = Menu::Primary;
  switch (mGemMenu) {
    case GemMenu::Primary:
      break;
    case GemMenu::Advanced:
      type = 1;
      list = Menu::Advanced;
      break;
    default:
      return;
  }
  mMenuType = MenuType::Gem;
  mListItemCfgId.clear();
  for (int id : EquipmentMgr::Instance().GetGemCfgIdListInBag()) {
    const cfg::GemCfg* gem = cfg::GemCfg::Get(id);
    if (gem == nullptr) {
      engine::Log::Error("[BagPanel.OpenGemList] no gem row, gemId=" + std::to_string(id));
      continue;
    }
    // Primary takes the rows of type 0 and Advanced those of type 1; a gem of another type appears
    // in neither list.
    if (gem->type == type) mListItemCfgId.push_back(id);
  }
  if (getItemCfgListTTS()) return;
  mGemIndex = 0;
  mMenu = list;
  ShowAreas(false, true, true);
  fillItemList();
  fillItemInfo();
  tips();
}

// Opens the list of mMenuType from its first entry, both on entry and after a put-away, and reads
// the ids anew each time.
void BagPanel::ReopenList() {
  const Menu list = ListMenuOf(mMenuType);
  if (list == Menu::Menu) {
    engine::Log::Error("[BagPanel.ReopenList] not an item category, type=" +
                       std::to_string(static_cast<int>(mMenuType)));
    return;
  }
  if (getItemCfgListTTS()) return;
  mPage = 0;
  mAllItemIndex = 0;
  mMenu = list;
  mFristTimeInBag = true;
  fillItemList();
  fillItemInfo();
  ShowAreas(false, true, true);
  tips();
}

void BagPanel::OpenCaoZuo() {
  // The entries differ from thing to thing, so an old index could point past the new menu.
  mCaoZuoIndex = 0;
  mMenu = Menu::CaoZuo;
  ShowAreas(true, false, false);
  initCaoZuoMenus();
  fillCaoZuoMenus();
  tips();
}

void BagPanel::OpenFormulaPanel() {
  // The location is boxed as an int, so the receiver has to take it out as an int and not as the
  // enum type.
  ShowChildView("FormulaPanel", -1, std::any(static_cast<int>(cfg::FormulaAppearLocation::Bag)),
                false);
}

}  // namespace bag
