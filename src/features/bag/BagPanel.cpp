/*
 * Runs a showing of the bag as a state machine: mMenu names the open menu, and swipes, double taps
 * and touches are dispatched on it, with mMenuType telling the way back where one menu serves
 * several categories. onShow joins the events, asks for the market and opens the start menu;
 * onHide gives back the market and the paging handlers. A selection in a list is an index within
 * the shown page, so it means something only together with mPage. Handlers that move the selection
 * set the indices first, then refill the information area, then speak the tip.
 */
#include "features/bag/BagPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/DealEvents.h"
#include "hub/EquipmentEvent.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/ItemEvent.h"
#include "hub/MarketEvent.h"
#include "hub/ScriptureEvent.h"
#include "hub/ShopParams.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

// Looks a key up without inserting it, as operator[] would. Null means the cell has no entry, and
// the callers then drop the gesture. The pointer leads into the map, so it must not be kept across
// a refill.
template <class K, class V>
const V* Find(const std::map<K, V>& map, const K& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// --- Read-outs ---------------------------------------------------------------------------

std::string BagPanel::Headline() const {
  return txt_headline ? GetLabelText(txt_headline) : std::string();
}

std::string BagPanel::Info() const {
  return txt_info ? GetLabelText(txt_info) : std::string();
}

// --- Life cycle --------------------------------------------------------------------------

void BagPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("BagPanel");
  m_item_info = Owner().Find("m_item_info");
  m_item_info_menu = Owner().Find("m_item_info/m_item_info_menu");
  m_jian = Owner().Find("m_jian");
  m_jia = Owner().Find("m_jia");
  if (m_item_info_menu) {
    if (auto* info = AddComponentIfNotExist<ui::GItemInfoMenu>(m_item_info_menu)) {
      txt_headline = info->txt_headline;
      txt_info = info->txt_info;
    }
  } else {
    // The panel goes on without its two labels, so they stay null and their users have to check,
    // as Headline and Info do.
    engine::Log::Error("[BagPanel.OnCreated] the layout lacks m_item_info_menu");
  }
  ViewManager::GetInstance().addView(this);
}

void BagPanel::onInit() {
  InitMenuAndList();
}

void BagPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // Joined before EnterMarket is called, so that an answer that comes at once is not missed.
  Join(MarketEvent::OnEnterMarket, [this] { OnEnterMarket(); });
  mEnteredMarket = false;
  if (hub::Role().Level() >= cfg::Consts::MARKET_OPEN_LEVEL_LIMIT &&
      hub::Guide().IsFunctionOpen(FUNCTION_MARKET)) {
    // Remembers that the market was asked for, whether or not it has answered, so that onHide can
    // pair the entry with a leave.
    mEnteredMarket = true;
    hub::Trade().EnterMarket();
  } else {
    mIsTrue = false;
  }

  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  // The two paging events are the touch list's and outlive a showing, so their tokens are kept for
  // onHide. The handle is tested before any member is used; a false result leaves the swipe
  // unhandled.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });
  Join(EquipmentEvent::OnSellEquipEvent,
       [this](const drop::msg::DropInfo& drop) { OnSellEquipEvent(drop); });
  Join(EquipmentEvent::OnAutoChangeEquipment,
       [this](const std::vector<int>& ids) { OnAutoChangeEquipment(ids); });
  Join(EquipmentEvent::OnSellRquipmentCopper,
       [this](std::int64_t copper, const std::vector<drop::msg::DropInfo>& drops) {
         OnSellRquipmentCopper(copper, drops);
       });
  Join(ItemEvent::OnUseItem, [this](const item::msg::SUseItem& m) { OnUseItem(m); });
  Join(MarketEvent::OnMarketSell, [this](const MarketSellAnswer& a) { OnMarketSell(a); });
  Join(ScriptureEvent::OnSSellWuxue, [this](int result, int gainitemid, int sellprice) {
    OnSSellWuxue(result, gainitemid, sellprice);
  });
  Join(DealEvents::OnInputDealPriceEnd, [this](int price) { OnInputDealPriceEnd(price); });
  Join(DealEvents::OnCancelInputDealPrice, [this] { OnCancelInputDealPrice(); });
  Join(DealEvents::OnPutaway, [this](int result) { OnPutaway(result); });
  // A price dialog of an earlier showing is not this showing's.
  mDealPriceAsked = false;

  HoldRoleControl();
  // An earlier showing may have ended with these objects or an area visible, so all are hidden
  // before the start menu opens.
  if (m_jian) m_jian->SetActive(false);
  if (m_jia) m_jia->SetActive(false);
  ShowAreas(false, false, false);
  mFirstInPage = false;

  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing. This is the panel's own nested ShowBagParam; the one tested next is the global type
  // of the same name.
  const ShowBagParam* start = std::any_cast<ShowBagParam>(&param);
  // Other features open it with the hub's parameter, which carries the menu's code.
  ShowBagParam fromHub;
  if (const auto* other = std::any_cast<::ShowBagParam>(&param); start == nullptr && other) {
    // Takes 0 to 29: a menu of 6 starts in CanJuan, while 30 is logged and fromHub keeps
    // Menu::Menu. The check relies on the enum having no gaps and on ScriptureCanjuan staying its
    // last value.
    if (other->menu >= static_cast<int>(Menu::Menu) &&
        other->menu <= static_cast<int>(Menu::ScriptureCanjuan))
      fromHub.menu = static_cast<Menu>(other->menu);
    else
      engine::Log::Error("[BagPanel.onShow] unknown menu " + std::to_string(other->menu) +
                         ": the category menu opens");
    // Points at a local, which is why fromHub is declared outside the if: it has to live until
    // OpenStartMenu returns.
    start = &fromHub;
  }
  OpenStartMenu(start);
}

void BagPanel::onHide(ui::ViewType) {
  mIsTrue = false;
  // The market is left only when this showing entered it.
  if (mEnteredMarket) {
    mEnteredMarket = false;
    hub::Trade().LeaveMarket();
  }
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
  // The other events and the role's control end with the showing (the base).
}

// Sets the flag that OnTouchSelect clears, so that the repeat counts as a first tip again and not
// as the short one after a selection.
void BagPanel::RepeatTip() {
  mFristTimeInBag = true;
  tips();
}

bool BagPanel::TipRepeats() const {
  return !SaysNothing(mMenu);
}

// mEnteredMarket says that the entry was asked for, mIsTrue that it was answered; onHide ends
// both.
void BagPanel::OnEnterMarket() {
  mIsTrue = true;
}

// --- Gestures ----------------------------------------------------------------------------

void BagPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The factor 1000 brings the gesture's time to the limit's unit: 0.25 is compared as 250. A
  // slower swipe is ignored in every direction.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // A request is under way in these two menus. Swiping down is ignored too, so the panel cannot be
  // swiped shut before the answer or the end of the wait.
  if (mMenu == Menu::ChangeEquiping || mMenu == Menu::Useing) return;
  switch (g.swipe) {
    case engine::SwipeDirection::Left:
    case engine::SwipeDirection::Right: {
      const int dir = g.swipe == engine::SwipeDirection::Left ? -1 : 1;
      const bool longStep = g.fingerIndex != 0;
      // Elsewhere the grid and the list move the selection themselves. The trading house's
      // count steps by one whatever the finger.
      if (mMenu == Menu::SellInfo) ChangeSellNum(dir, longStep);
      if (mMenu == Menu::UseNum) ChangeUseNum(dir, longStep);
      if (mMenu == Menu::DealSell) ChangeDealSellNum(dir);
      return;
    }
    // Up is the one direction that leaves this switch by break: the menu switch below is its step
    // back by one level.
    case engine::SwipeDirection::Up:
      ProjectUtils::PlayAudioSwipeUp();
      break;
    case engine::SwipeDirection::Down:
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    default:
      return;
  }
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Equip:
    case Menu::Gem:
      // OpenCategoryMenu keeps mMenuIndex, so it is reset here to put the selection on the first
      // cell.
      mMenuIndex = 0;
      OpenCategoryMenu();
      return;
    case Menu::EquipList:
      BackToEquipMenu();
      return;
    case Menu::CaoZuo:
      switch (mMenuType) {
        case MenuType::Gem:
          OpenGemList();
          return;
        case MenuType::Relics:
        case MenuType::Manufacture:
        case MenuType::CanJuan:
        case MenuType::Treasure:
        case MenuType::CanUse:
        case MenuType::ScriptureCanjuan:
          ReopenList();
          return;
        default:
          return;
      }
    case Menu::SellInfo:
      switch (mMenuType) {
        case MenuType::Gem:
          OpenGemList();
          return;
        case MenuType::Relics:
        case MenuType::Manufacture:
        case MenuType::CanJuan:
        case MenuType::BuddyToKen:
        case MenuType::ScriptureCanjuan:
          ReopenList();
          return;
        // These two categories reach the sale through the operations menu, so one step back is
        // that menu and not the list.
        case MenuType::Treasure:
        case MenuType::CanUse:
          OpenCaoZuo();
          return;
        default:
          return;
      }
    case Menu::Primary:
    case Menu::Advanced:
      OpenGemMenu();
      return;
    case Menu::UseNum:
      ReopenList();
      return;
    case Menu::DealSell:
    case Menu::InputOk:
      mFristTimeInBag = true;
      OpenCaoZuo();
      return;
    // The item lists share one step back. A menu that has no case above and is no item list stays
    // as it is.
    default:
      if (IsItemList(mMenu)) {
        mMenuIndex = 0;
        OpenCategoryMenu();
      }
      return;
  }
}

void BagPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu: {
      const MenuType* type = Find(mDicIdx2MenuType, mMenuIndex);
      if (type == nullptr) return;
      // Set before the list opens, because ReopenList works on the current category. If that list
      // is empty, mMenu stays at the category menu while mMenuType already holds the new category.
      mMenuType = *type;
      switch (mMenuType) {
        case MenuType::Equip:
          OpenEquipMenu();
          return;
        case MenuType::Gem:
          OpenGemMenu();
          return;
        case MenuType::Compound:
          OpenFormulaPanel();
          return;
        default:
          ReopenList();
          return;
      }
    }
    case Menu::Equip: {
      // While this flag is set, a double tap neither opens the equipment list nor sells anything.
      if (mChangeEquip) return;
      const EquipMenu* entry = Find(mDicIdx2EquipMenu, mEquipIndex);
      if (entry == nullptr) return;
      if (*entry == EquipMenu::EquipList)
        OpenEquipList();
      else
        SellAllWorseEquipment();
      return;
    }
    case Menu::Gem: {
      const GemMenu* entry = Find(mDicIdx2GemMENU, mGemMenuIndex);
      if (entry == nullptr) return;
      mGemMenu = *entry;
      // OpenGemList keeps the page, so without this reset a page reached in one gem list would
      // carry over to the other.
      mPage = 0;
      OpenGemList();
      return;
    }
    case Menu::Relics:
    case Menu::Manufacture:
    case Menu::CanJuan:
    case Menu::ScriptureCanjuan:
      // The id is 0 when the selection lies outside the list: index 3 on page 1 is entry 13
      // counted from 0, which a list of 12 does not have.
      if (SelectedItemId() != 0) ItemListDoubleTap();
      return;
    case Menu::Treasure:
    case Menu::CanUse:
      if (SelectedItemId() != 0) UseCountEntry();
      return;
    case Menu::EquipList:
      if (SelectedEquipId() != 0) SellSelectedEquipment();
      return;
    case Menu::Primary:
    case Menu::Advanced:
      if (SelectedGemId() != 0) GemListDoubleTap();
      return;
    case Menu::CaoZuo: {
      const CaoZuoMenu* entry = Find(mDicIdx2CaoZuoMenus, mCaoZuoIndex);
      if (entry == nullptr || SelectedThingId() == 0) return;
      switch (*entry) {
        case CaoZuoMenu::Sell:
          CaoZuoSell();
          return;
        case CaoZuoMenu::Use:
          CaoZuoUse();
          return;
        case CaoZuoMenu::DealSell:
          DealSellEntry();
          return;
      }
      return;
    }
    case Menu::SellInfo:
      if (SelectedThingId() != 0) Sell();
      return;
    case Menu::UseNum:
      if (SelectedItemId() != 0) OpenCaoZuo();
      // The tap only confirms the count; nothing is used until Use is chosen in the operations
      // menu.
      return;
    case Menu::DealSell:
      if (SelectedThingId() != 0) DealFeeCheck();
      return;
    case Menu::InputOk:
      if (SelectedThingId() != 0) ConfirmPutaway();
      return;
    default:
      // BuddyToken, OtherItem and KnowledgeBook are only heard; the price dialog and the sent
      // put-away wait for their answers.
      return;
  }
}

void BagPanel::OnTouchSelect(int inc) {
  // In a list menu the pointer leads to that list's own index, so one assignment serves items,
  // gems and equipment. The grids get null and keep their index in the switch.
  if (int* index = ListIndex()) {
    *index = inc;
  } else {
    switch (mMenu) {
      case Menu::Menu:
        mMenuIndex = inc;
        break;
      case Menu::Equip:
        mEquipIndex = inc;
        break;
      case Menu::Gem:
        mGemMenuIndex = inc;
        // The gem list to open follows the selection; a cell without an entry leaves the former
        // choice.
        if (const GemMenu* entry = Find(mDicIdx2GemMENU, inc)) mGemMenu = *entry;
        break;
      case Menu::CaoZuo:
        mCaoZuoIndex = inc;
        break;
      default:
        break;
    }
  }
  mFristTimeInBag = false;
  fillItemInfo();
  tips();
}

// Paging answers only in the list menus: the bar list shows nowhere else.
bool BagPanel::OnSwipeLeft2Fingers() {
  int* index = ListIndex();
  if (index == nullptr) return false;
  // No value comes back when there is no further page; nothing has been changed by then, so the
  // selection stays.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  *index = 0;
  // Runs after mPage and the index are set, since both make up the selection: turning from page 1
  // to page 2 selects entry 20.
  fillInit(0);
  fillItemInfo();
  tips();
  return true;
}

bool BagPanel::OnSwipeRight2Fingers(bool twoFingers) {
  int* index = ListIndex();
  if (index == nullptr) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  // Tests for a value, not for a page other than 0: turning back from page 1 gives page 0, which
  // is a valid turn.
  if (!prev) return false;
  mPage = *prev;
  // After a one-finger swipe the flag stays set until OnTouchSelect speaks, so that tip can still
  // open with the page.
  mFirstInPage = true;
  *index = 0;
  fillInit(0);
  fillItemInfo();
  // A one-finger swipe before the first bar: the list then selects the page's last bar and
  // reports it through OnTouchSelect, which speaks the tip.
  if (twoFingers) tips();
  return true;
}

}  // namespace bag
