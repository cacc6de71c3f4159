/*
 * Runs the spoken, gesture-driven panel of the siege battle as a state machine on mMenu, which
 * decides how a touch, a double tap, a step back and the spoken tip are understood. Gestures
 * become requests to AttackMgr; the answers return as AttackEvent handlers, which fill a list,
 * open a prompt or go back to a menu. Lists are kept as parallel vectors of records, shown text
 * and spoken text, all indexed by selected(), so they must be filled in step. Repairing and
 * damaging a base run a count-down first and send their request when it ends.
 */
#include "features/pvp/AttackPanel.h"

#include <algorithm>
#include <optional>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Log.h"
#include "features/pvp/AttackMgr.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {

AttackMgr& Mgr() {
  return AttackMgr::Instance();
}

// An index outside the list gives an empty line instead of reading past the end. The size is cast
// to int so that a negative index is compared as signed.
std::string Line(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                     : std::string();
}

// Numbers go through this for speech, while the shown lines take the plain number.
std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

}  // namespace

// The table is indexed by the number of the MenuType, so its order must follow that enum; an entry
// inserted in one place only shifts the labels after it. A value beyond the thirteen texts gives
// 0.
int AttackPanel::TextOf(MenuType type) {
  static constexpr int kTexts[] = {
      TTS_CHECK_MYINFO, TTS_CHECK_CAMP, TTS_CHECK_DURALIBITY, TTS_CONTRIBUTION_POINT,
      TTS_CHECK_MYITEM, TTS_SURRENDER,  TTS_GO_MYCAMP,        TTS_GO_ENEMYCAMP,
      TTS_REPEL,        TTS_MAINTAIN,   TTS_EXCHANGE_ITEM,    TTS_DESTORY,
      TTS_ZHENFA};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kTexts)) ? kTexts[i] : 0;
}

// Six common entries come first, then those of the place: 8 in all for the main kind, 10 in the
// own camp, 8 otherwise. A kind that is neither main nor own camp gets the enemy camp's entries.
std::vector<AttackPanel::MenuType> AttackPanel::MainMenuOf(int kind, bool zhenFaOpen) {
  using T = MenuType;
  std::vector<T> m = {T::CheckMyInfoType,       T::CheckCampType,   T::CheckDurabilityType,
                      T::CheckContributionType, T::CheckMyItemType, T::SurrenderType};
  if (kind == ATTACK_PANEL_MAIN)
    m.insert(m.end(), {T::GoMyCampType, T::GoEnemyCampType});
  else if (kind == ATTACK_PANEL_MY_CAMP)
    m.insert(m.end(),
             {T::CheckRepelType, T::MaintainType, T::ExchangeItemType, T::GoEnemyCampType});
  else
    m.insert(m.end(), {T::DestoryType, T::GoMyCampType});
  // Stays last, so that whether the function is open does not move the index of another entry.
  if (zhenFaOpen) m.push_back(T::ZhenFaType);
  return m;
}

// --- Hooks -----------------------------------------------------------------------------------

void AttackPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_text = Owner().Find("m_text");
  // A missing label is logged and the panel goes on; the places that switch it on or off test the
  // pointer first.
  if (m_text == nullptr) engine::Log::Error("[AttackPanel.OnCreated] the layout lacks m_text");
  SetTipLabel(m_text);
  ViewManager::GetInstance().addView(this);
}

void AttackPanel::onInit() {
  InitMenuAndList();
}

void AttackPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The joins made from here on are given up together in onHide, so they have to be made again at
  // each showing.
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  // Set on the start event of a cancel, so that a finish arriving afterwards is not taken for an
  // arrival.
  Join(MapEvent::OnNavigationCancelStart, [this] { mNavCanceled = true; });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { OnNavigationFinishedEnd(); });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  using attack::msg::SCheckCamp;
  using attack::msg::SCheckContributionPoint;
  using attack::msg::SCheckRepel;
  using attack::msg::SurrenderInfo;
  Join(AttackEvent::OnSCheckCamp, [this](const SCheckCamp& m) { OnSCheckCamp(m); });
  Join(AttackEvent::OnSCheckRepel, [this](const SCheckRepel& m) { OnSCheckRepel(m); });
  Join(AttackEvent::OnSCheckContributionPoint,
       [this](const SCheckContributionPoint& m) { OnSCheckContributionPoint(m); });
  Join(AttackEvent::OnSSurrenderRequest,
       [this](const std::string& n, const std::string& p, const std::vector<SurrenderInfo>& v) {
         OnSSurrenderRequest(n, p, v);
       });
  Join(AttackEvent::OnSMyTeamateSurrender,
       [this](const std::string& n, const std::string& p) { SMyTeamateSurrender(n, p); });
  Join(AttackEvent::OnSAttackSurrender, [this](int r) { OnSAttackSurrender(r); });
  Join(AttackEvent::OnSRealSurrender, [this](int r) { OnSRealSurrender(r); });
  Join(AttackEvent::OnSRepel, [this](int r) { OnSRepel(r); });
  Join(AttackEvent::OnSExchangeItem, [this](int r) { OnSExchangeItem(r); });
  Join(AttackEvent::OnSMaintain, [this](int v) { OnSMaintain(v); });
  Join(AttackEvent::OnSDestory, [this](int v) { OnSDestory(v); });
  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
  // holds another type. An enum value or a long counts as another type, and the panel then opens
  // as the main kind.
  const int* kind = std::any_cast<int>(&param);
  myparam = kind != nullptr ? *kind : ATTACK_PANEL_MAIN;
  // Opened for a vote, the panel skips the menu and asks at once, with the initiator's names held
  // by the manager.
  if (myparam == ATTACK_PANEL_SURRENDER_VOTE) {
    showVote(Mgr().initName, Mgr().initPinyin);
    return;
  }
  toMainMenu(myparam, false);
}

void AttackPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Menus -----------------------------------------------------------------------------------

void AttackPanel::toMainMenu(int kind, bool keepIndex) {
  mMenu = Menu::Menu;
  // Coming back from a submenu keeps the index, so the player lands on the entry that was opened.
  if (!keepIndex) mMenuTypeIndex = 0;
  mMenuTypes = MainMenuOf(kind, hub::Guide().IsFunctionOpen(FUNCTION_ZHENFA));
  // A kept index may come from a longer menu: 9 from the ten entries of the own camp becomes 7 in
  // a menu of eight. MainMenuOf returns at least eight entries, so the upper bound cannot drop
  // below zero.
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, static_cast<int>(mMenuTypes.size()) - 1);
  ShowGrid();
  if (m_text) m_text->SetActive(false);
  fillMainMenu();
  // Spoken last, because tips reads the state, the entries and the index set above.
  tips();
}

void AttackPanel::fillMainMenu() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMenuTypes.size());
  // Count, current index and labels all come from mMenuTypes, so position i in the widget is the
  // entry that OnDoubleTap looks up.
  mTouchMenu->Init(n, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, Utils::GetString(TextOf(mMenuTypes[i])));
}

void AttackPanel::toSurrenderMenu(bool keepIndex) {
  mMenu = Menu::Surrender;
  if (!keepIndex) mSurrenderTypeIndex = 0;
  // The order is relied on elsewhere: the labels below use positions 0 and 1, tips compares with
  // 0, and doubleTapInList compares the index with the value of StartSurrender.
  mSurrenderTypes = {MySurrenderType::StartSurrender, MySurrenderType::SurrenderRequest};
  ShowGrid();
  if (m_text) m_text->SetActive(false);
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(2, mSurrenderTypeIndex, TTS_MENU_LEVEL);
    mTouchMenu->SetLabel(0, Utils::GetString(TTS_START_SURRENDER));
    mTouchMenu->SetLabel(1, Utils::GetString(TTS_SURRENDER_REQUEST));
  }
  tips();
}

void AttackPanel::showText(const std::string& shown) {
  // Menu and list are hidden before the text appears, so a prompt or a wait stands alone. Without
  // the label the callers' speech still carries the message.
  HideBoth();
  if (m_text) {
    m_text->SetActive(true);
    SetLabelText(m_text, shown);
  }
}

// --- Item lists ------------------------------------------------------------------------------

bool AttackPanel::isItemList() const {
  // These lists are built from the player's items or the exchange table and use mItemIndex; the
  // lists of isServerList come from an answer and use mServerIndex.
  return mMenu == Menu::CheckMyItem || mMenu == Menu::Maintain || mMenu == Menu::AttackDestory ||
         mMenu == Menu::ExchangeItem;
}

bool AttackPanel::isServerList() const {
  return mMenu == Menu::Challenge || mMenu == Menu::SurrenderRequest || mMenu == Menu::Repel ||
         mMenu == Menu::Contribution;
}

// Returns a reference so that callers can store a new row through it. A state that is no item list
// falls to the server index, so check the state before writing.
int& AttackPanel::listIndex() {
  return isItemList() ? mItemIndex : mServerIndex;
}

bool AttackPanel::buildItemList() {
  // Depends on mMenu being set by the caller. The three vectors are cleared and filled together,
  // which keeps row i of the texts on the item mItemIds[i].
  mItemIds.clear();
  mItemText.clear();
  mItemTts.clear();
  // The exchange list is built from the configured offers, with their price, and does not look at
  // what the player owns.
  if (mMenu == Menu::ExchangeItem) {
    for (const cfg::PointExchangeCfg* row : AttackMgr::GetPointExchangeItemList()) {
      mItemIds.push_back(row->id);
      mItemText.push_back(
          Utils::GetString(TTS_EXCHANGE_ITEMINFO, {row->name, row->desc, row->costPoint}));
      mItemTts.push_back(Utils::GetTTSText(
          TTS_EXCHANGE_ITEMINFO,
          {Utils::GetTTSText(row->name, row->namepinyin),
           Utils::GetTTSText(row->desc, row->descpinyin), Spelled(row->costPoint)}));
    }
    if (mItemIds.empty()) {
      SpeakTip(Utils::GetTTSText(TTS_NONE));  // nothing on offer: the menu stays
      return false;
    }
    return true;
  }
  // Each list has its own notice for being empty; the general one serves the list of the player's
  // own items.
  int none = TTS_NO_ITEM;
  if (mMenu == Menu::Maintain) {
    mItemIds = Mgr().GetMyListItemType(ITEM_TYPE_MAINTAIN);
    none = TTS_NOMAINTAIN_ITEM;
  } else if (mMenu == Menu::AttackDestory) {
    mItemIds = Mgr().GetMyListItemType(ITEM_TYPE_DESTORY);
    none = TTS_NODESTORY_ITEM;
  } else {
    mItemIds = Mgr().GetMyListItems();
  }
  if (mItemIds.empty()) {
    SpeakTip(Utils::GetTTSText(none));
    return false;
  }
  // The double-tap hint is added for repair and damage items. The list of own items has no action,
  // so it goes without.
  const bool use = mMenu != Menu::CheckMyItem;
  for (int id : mItemIds) {
    // An id without a configuration row still gets a line, with empty name and description, so
    // that the texts do not slip against mItemIds.
    const cfg::PointExchangeCfg* row = cfg::PointExchangeCfg::Get(id);
    const std::string name = row ? row->name : std::string();
    const std::string desc = row ? row->desc : std::string();
    const int count = Mgr().GetMyItemNum(id);
    mItemText.push_back(Utils::GetString(TTS_ITEM_INFO, {name, count, desc}) +
                        (use ? Utils::GetString(TTS_DOUBLE_USE) : std::string()));
    mItemTts.push_back(
        Utils::GetTTSText(
            TTS_ITEM_INFO,
            {row ? Utils::GetTTSText(row->name, row->namepinyin) : std::string(), Spelled(count),
             row ? Utils::GetTTSText(row->desc, row->descpinyin) : std::string()}) +
        (use ? Utils::GetTTSText(TTS_DOUBLE_USE) : std::string()));
  }
  return true;
}

void AttackPanel::enterItemList(Menu state) {
  // buildItemList chooses its source by mMenu, so the new state is set first and taken back if
  // there is nothing to list.
  const Menu before = mMenu;
  mMenu = state;
  if (!buildItemList()) {
    mMenu = before;  // the menu stays; its notice was spoken
    return;
  }
  mItemIndex = 0;
  mPage = 0;
  // Makes the first tip announce the page, and for the exchange list the points too.
  mFirstInPage = true;
  ShowBar();
  if (m_text) m_text->SetActive(false);
  fillList(mItemText, 0);
  tips();
}

void AttackPanel::fillList(const std::vector<std::string>& shown, int index) {
  // The page count returned here is the limit that the two-finger swipes check against.
  mPageNum = FillListPage(shown, mPage, index);
}

// Every list refills the page it turned to and speaks it, so a double tap acts on what was heard.
void AttackPanel::turnedPage() {
  // The row starts again at 0, since the index counts within a page. Item lists are rebuilt to
  // read the counts afresh; server lists page through the last answer without asking again.
  mFirstInPage = true;
  listIndex() = 0;
  if (isItemList()) {
    buildItemList();
    fillList(mItemText, 0);
  } else {
    fillList(mServerText, 0);
  }
  tips();
}

bool AttackPanel::OnSwipeLeft2Fingers() {
  // No value means there is no page that way: false is returned, and page, row and speech stay as
  // they are.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  turnedPage();
  return true;
}

bool AttackPanel::OnSwipeRight2Fingers(bool) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  turnedPage();
  return true;
}

// --- Gestures --------------------------------------------------------------------------------

void AttackPanel::OnTouchSelect(int index) {
  // The index goes to the variable of the present state. In a list it is the row within the page,
  // which selected() turns into a position in the whole list. In a prompt or a wait it is dropped.
  if (mMenu == Menu::Menu)
    mMenuTypeIndex = index;
  else if (mMenu == Menu::Surrender)
    mSurrenderTypeIndex = index;
  else if (isItemList() || isServerList())
    listIndex() = index;
  tips();
}

void AttackPanel::OnSwipeDown() {
  // In these four states the swipe is swallowed and the base class does not get it.
  const bool waiting = mMenu == Menu::MyteamSurrender || mMenu == Menu::WaitMaintain ||
                       mMenu == Menu::WaitDestory || mMenu == Menu::Navigation;
  if (!waiting) SpokenPanel::OnSwipeDown();
}

void AttackPanel::OnStepBack() {
  // There is no default, so a new state has to be given its way back here. Lists reached from any
  // menu return to myparam; repair, exchange and damage return to the camp menu that offers them.
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Challenge:
    case Menu::CheckMyItem:
    case Menu::Surrender:
    case Menu::Repel:
    case Menu::Contribution:
      toMainMenu(myparam, true);
      return;
    case Menu::RealChallenge:
      // The list texts, page and row are still in place, so the list is redrawn at the same member
      // without a new request.
      mMenu = Menu::Challenge;
      ShowBar();
      if (m_text) m_text->SetActive(false);
      fillList(mServerText, mServerIndex);
      tips();
      return;
    case Menu::RealSurrender:
    case Menu::SurrenderRequest:
      toSurrenderMenu(true);
      return;
    case Menu::MyteamSurrender:
      // Backing out of the vote counts as a refusal, and it is sent to the server before the panel
      // hides.
      Mgr().AgreeSurrender(Mgr().RoomId, Mgr().Camp, false);
      Say(Utils::GetTTSText(TTS_REFUSE_SURRENDER));
      Hide();
      return;
    case Menu::Maintain:
    case Menu::ExchangeItem:
      toMainMenu(ATTACK_PANEL_MY_CAMP, true);
      return;
    case Menu::AttackDestory:
      toMainMenu(ATTACK_PANEL_ENEMY_CAMP, true);
      return;
    case Menu::WaitMaintain:
    case Menu::WaitDestory:
    case Menu::Navigation:
      return;
  }
}

void AttackPanel::OnDoubleTap() {
  // The main menu is handled below; every other state has its action in doubleTapInList.
  if (mMenu != Menu::Menu) {
    doubleTapInList();
    return;
  }
  // Checked before the index reaches the vector, where a bad one would be undefined behaviour.
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) return;
  AttackMgr& m = Mgr();
  // May be null; just the two walking entries use it, and both test it.
  const cfg::AttackContestCfg* row = m.GetAttackContestCfg();
  switch (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)]) {
    case MenuType::CheckMyInfoType:
      SpeakTip(m.GetAttackProp());
      return;
    case MenuType::CheckCampType:
      // Requests leave the state alone: the menu remains until the answer opens its list, so the
      // player can go on moving meanwhile.
      m.CheckCamp(m.RoomId);
      return;
    case MenuType::CheckDurabilityType:
      // Camp comes first here, while the contribution and repel requests take the room first. Both
      // are numbers, so a swap would compile.
      m.CheckDurability(m.Camp, m.RoomId);
      return;
    case MenuType::CheckContributionType:
      m.CheckContributionPoint(m.RoomId, m.Camp);
      return;
    case MenuType::CheckMyItemType:
      enterItemList(Menu::CheckMyItem);
      return;
    case MenuType::SurrenderType:
      toSurrenderMenu(false);
      return;
    case MenuType::GoMyCampType:
      // With Camp 0 the own base is spot A, with Camp 1 spot B; the entry for the enemy camp below
      // picks the other one.
      if (row) navigateTo(m.Camp != 0 ? row->BSpotCfgId : row->ASpotCfgId);
      return;
    case MenuType::GoEnemyCampType:
      if (row) navigateTo(m.Camp != 0 ? row->ASpotCfgId : row->BSpotCfgId);
      return;
    case MenuType::CheckRepelType:
      m.CheckRepel(m.RoomId, m.Camp);
      return;
    case MenuType::MaintainType:
      enterItemList(Menu::Maintain);
      return;
    case MenuType::ExchangeItemType:
      enterItemList(Menu::ExchangeItem);
      return;
    case MenuType::DestoryType:
      enterItemList(Menu::AttackDestory);
      return;
    case MenuType::ZhenFaType:
      ShowChildView("ZhenFaPanel");
      return;
  }
}

// --- The walk to a camp ----------------------------------------------------------------------

void AttackPanel::navigateTo(int spotCfgId) {
  // Cleared before the new walk starts, or the cancel of an earlier one would hide this arrival.
  mNavCanceled = false;
  hub::NavData nav = hub::Navigation().NavigateSpot(spotCfgId);
  // Without a route the state is not changed, so the menu stays usable.
  if (!nav.canNav) return;
  mMenu = Menu::Navigation;
  HideBoth();
  ViewManager::GetInstance().ShowView("NavigationPanel", -1, std::any(nav), false, true);
}

void AttackPanel::OnNavigationFinishedEnd() {
  // Navigation events can also come from walks this panel did not start; the state tells them
  // apart. A cancelled walk is left to OnNavigationCancelEnd.
  if (mMenu != Menu::Navigation || mNavCanceled) return;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void AttackPanel::OnNavigationCancelEnd() {
  if (mMenu != Menu::Navigation) return;
  // The hold on the role is taken again before the menu returns. The menu is the main kind,
  // whatever myparam says.
  HoldRoleControl();
  toMainMenu(ATTACK_PANEL_MAIN, false);
}

// --- The tip ---------------------------------------------------------------------------------

void AttackPanel::tips() {
  // Speaks whatever the present state has selected, so callers set state, page and index before
  // calling it.
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypes.size()))
        SpeakTip(Utils::GetTTSText(TextOf(mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)])));
      return;
    case Menu::Surrender:
      SpeakTip(Utils::GetTTSText(mSurrenderTypeIndex == 0 ? TTS_START_SURRENDER
                                                          : TTS_SURRENDER_REQUEST));
      return;
    case Menu::Challenge:
    case Menu::SurrenderRequest:
    case Menu::Repel:
    case Menu::Contribution: {
      std::string text;
      // The page is announced with the first row after a page turn; the flag is then cleared and
      // further touches speak the row alone.
      if (mFirstInPage) text = ProjectUtils::GetPageTips(mPage) + ",";
      mFirstInPage = false;
      SpeakTip(text + Line(mServerTts, selected()));
      return;
    }
    case Menu::CheckMyItem:
    case Menu::Maintain:
    case Menu::AttackDestory:
    case Menu::ExchangeItem: {
      std::string text;
      if (mFirstInPage) {
        // Points are put before the page, so the player hears the balance ahead of the prices.
        if (mMenu == Menu::ExchangeItem)
          text = Utils::GetTTSText(TTS_CUR_POINT, {Spelled(Mgr().Point)});
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      SpeakTip(text + Line(mItemTts, selected()));
      return;
    }
    case Menu::MyteamSurrender:
      SpeakTip(Utils::GetTTSText(TTS_IS_SURRENDER, {Utils::GetTTSText(mVoteName, mVotePinyin)}));
      return;
    case Menu::Navigation:
      return;
    // The prompt of these states is spoken where they are entered, not from here.
    case Menu::RealChallenge:
    case Menu::RealSurrender:
    case Menu::WaitMaintain:
    case Menu::WaitDestory:
      SpeakTip(std::string());
      return;
  }
}

// --- Lists filled by the server's answers ------------------------------------------------------

int AttackPanel::selected() const {
  // Turns page and row into a position in the whole list: with 5 rows to a page, row 2 of page 1
  // is 1 * 5 + 2 = 7. Pages count from 0. Callers still check the range, as the last page may be
  // short.
  const int bar = isItemList() ? mItemIndex : mServerIndex;
  return mPage * ListCol() + bar;
}

void AttackPanel::enterServerList(Menu state, std::vector<std::string> shown,
                                  std::vector<std::string> spoken) {
  // Callers with an action on their rows store the records in the same order before coming here,
  // since selected() indexes both.
  mServerText = std::move(shown);
  mServerTts = std::move(spoken);
  mMenu = state;
  mPage = 0;
  mServerIndex = 0;
  // Unlike an item list, a server list opens without announcing its page; that starts with the
  // first page turn.
  mFirstInPage = false;
  ShowBar();
  if (m_text) m_text->SetActive(false);
  fillList(mServerText, 0);
  tips();
}

namespace {

// The status suffix of a member's line: enemies that can be acted on get `normal`, others their
// state; own members in a normal state nothing.
int StatusSuffix(int status, int normal) {
  using S = attack::msg::AttackRoleStatus;
  // Returns a text id, with 0 for no suffix. A member in battle, dead or offline gets that state
  // on either side; the parameter matters for the normal state alone.
  switch (status) {
    case S::BattleIng:
      return AttackPanel::TTS_BATTLING;
    case S::Death:
      return AttackPanel::TTS_DEATH;
    case S::Offine:
      return AttackPanel::TTS_OFFLINE;
    case S::Normal:
      return normal;
    default:
      return 0;
  }
}

// Takes the 0 of StatusSuffix as nothing to add, so just positive ids are looked up.
std::string Shown(int id) {
  return id > 0 ? Utils::GetString(id) : std::string();
}
std::string Spoken(int id) {
  return id > 0 ? Utils::GetTTSText(id) : std::string();
}

}  // namespace

void AttackPanel::OnSCheckCamp(const attack::msg::SCheckCamp& msg) {
  // One empty side is fine and still gives a list.
  if (msg.myRoles.empty() && msg.EnemyRoles.empty()) {
    SpeakTip(Utils::GetTTSText(TTS_NONE));  // the menu stays
    return;
  }
  mListCampInfos.clear();
  std::vector<std::string> shown, spoken;
  // Adds the record and both texts in one step, so the three vectors cannot drift apart.
  auto add = [&](const attack::msg::CampRoleInfo& r, int line, int normal) {
    mListCampInfos.push_back(r);
    const int suffix = StatusSuffix(r.status, normal);
    shown.push_back(Utils::GetString(line, {r.name, r.hp}) + Shown(suffix));
    spoken.push_back(
        Utils::GetTTSText(line, {Utils::GetTTSText(r.name, r.namepinyin), Spelled(r.hp)}) +
        Spoken(suffix));
  };
  // Own members come first: with 3 of them, row 3 is the first enemy. challenge() tells the sides
  // apart by the record's camp, not by the row.
  for (const auto& r : msg.myRoles) add(r, TTS_MYCAMP_INFO, 0);
  for (const auto& r : msg.EnemyRoles) add(r, TTS_ENEMYCAMP_INFO, TTS_CHALLENGE_ITEM);
  enterServerList(Menu::Challenge, std::move(shown), std::move(spoken));
}

void AttackPanel::OnSCheckRepel(const attack::msg::SCheckRepel& msg) {
  if (msg.enemyset.empty()) {
    Say(Utils::GetTTSText(TTS_NO_REPEL));
    return;
  }
  // Copied out of the message because a later double tap needs the roleId of the chosen row.
  mListRepels = msg.enemyset;
  std::vector<std::string> shown, spoken;
  for (const auto& r : mListRepels) {
    const int suffix = StatusSuffix(r.status, TTS_DOUBLE_REPEL);
    shown.push_back(Utils::GetString(TTS_ENEMYCAMP_INFO, {r.name, r.hp}) + Shown(suffix));
    spoken.push_back(Utils::GetTTSText(TTS_ENEMYCAMP_INFO,
                                       {Utils::GetTTSText(r.name, r.namepinyin), Spelled(r.hp)}) +
                     Spoken(suffix));
  }
  enterServerList(Menu::Repel, std::move(shown), std::move(spoken));
}

void AttackPanel::OnSCheckContributionPoint(const attack::msg::SCheckContributionPoint& msg) {
  // An empty answer is dropped without a notice. No records are kept either, as a double tap on
  // these rows does nothing.
  if (msg.myRoles.empty()) return;
  std::vector<std::string> shown, spoken;
  for (const auto& r : msg.myRoles) {
    shown.push_back(Utils::GetString(TTS_CONTRIBUTION_INFO, {r.name, r.contribution, r.point}));
    spoken.push_back(Utils::GetTTSText(
        TTS_CONTRIBUTION_INFO,
        {Utils::GetTTSText(r.name, r.namepinyin), Spelled(r.contribution), Spelled(r.point)}));
  }
  enterServerList(Menu::Contribution, std::move(shown), std::move(spoken));
}

void AttackPanel::OnSSurrenderRequest(const std::string& name, const std::string& pinyin,
                                      const std::vector<attack::msg::SurrenderInfo>& votes) {
  // Both must be empty for the notice; a named initiator without votes still opens a list of one
  // row.
  if (name.empty() && votes.empty()) {
    Say(Utils::GetTTSText(TTS_NO_SURRENDERREQUEST));
    return;
  }
  using V = attack::msg::SurrenderInfo;
  // Row 0 is the initiator, so vote k of the answer stands in row k + 1.
  std::vector<std::string> shown = {Utils::GetString(TTS_INIT_SURRENDERREQUEST, {name})};
  std::vector<std::string> spoken = {
      Utils::GetTTSText(TTS_INIT_SURRENDERREQUEST, {Utils::GetTTSText(name, pinyin)})};
  // A literal, not a text id. The pinyin with tone digits handed to the speech below spells the
  // same words, so the two have to be changed together.
  static const std::string kUndecided = "暂未处理";
  for (const V& v : votes) {
    const std::string said = Utils::GetTTSText(v.name, v.namepinyin);
    if (v.issurrender == V::SurrenderYes || v.issurrender == V::SurrenderNo) {
      const int id = v.issurrender == V::SurrenderYes ? TTS_AGREE_SURRENDERREQUEST
                                                      : TTS_FEFUSE_SURRENDERREQUEST;
      shown.push_back(Utils::GetString(id, {v.name}));
      spoken.push_back(Utils::GetTTSText(id, {said}));
    } else if (v.issurrender == V::SurrenderUn) {
      shown.push_back(v.name + kUndecided);
      spoken.push_back(said + Utils::GetTTSText(kUndecided, "zan4wei4chu3li3"));
    } else {
      // An unknown vote gets a blank row in both vectors, which keeps shown and spoken lines
      // aligned.
      shown.emplace_back();
      spoken.emplace_back();
    }
  }
  enterServerList(Menu::SurrenderRequest, std::move(shown), std::move(spoken));
}

// --- Double taps beyond the main menu --------------------------------------------------------

void AttackPanel::doubleTapInList() {
  AttackMgr& m = Mgr();
  switch (mMenu) {
    case Menu::Challenge:
      // Opens the confirmation or speaks why not; the request itself goes out with the second
      // double tap, in RealChallenge.
      challenge();
      return;
    case Menu::RealChallenge: {
      const cfg::AttackContestCfg* row = m.GetAttackContestCfg();
      // Opening the prompt leaves page and row unchanged, so this finds the member picked in the
      // list.
      const int i = selected();
      if (row == nullptr || i < 0 || i >= static_cast<int>(mListCampInfos.size())) return;
      // Without the challenge item nothing is sent: the notice is spoken and the list comes back
      // at the same row.
      if (m.GetMyItemNum(row->challengeItemId) < 1) {
        ThenWhileShown(Say(Utils::GetTTSText(TTS_NOCHALLENGE_ITEM)), [this] {
          mMenu = Menu::Challenge;
          ShowBar();
          if (m_text) m_text->SetActive(false);
          fillList(mServerText, mServerIndex);
          tips();
        });
        return;
      }
      m.Challenge(m.RoomId, m.Camp, mListCampInfos[static_cast<std::size_t>(i)].roleId);
      return;
    }
    case Menu::Repel: {
      // A repel is sent at once, with no confirmation and no check of the member's status here;
      // the reply code reports what stood in the way.
      const int i = selected();
      if (i >= 0 && i < static_cast<int>(mListRepels.size()))
        m.Repel(m.RoomId, m.Camp, mListRepels[static_cast<std::size_t>(i)].roleId);
      return;
    }
    case Menu::Surrender:
      // Only the first entry starts a surrender; any other index asks for the state of the running
      // request.
      if (mSurrenderTypeIndex == static_cast<int>(MySurrenderType::StartSurrender))
        m.AttackSurrender(m.RoomId, m.Camp);
      else
        m.SurrenderRequest(m.RoomId, m.Camp);
      return;
    case Menu::RealSurrender:
      m.RealSurrender(m.RoomId, m.Camp);
      return;
    case Menu::MyteamSurrender:
      // The counterpart of the refusal in OnStepBack: send the vote, speak, hide.
      m.AgreeSurrender(m.RoomId, m.Camp, true);
      Say(Utils::GetTTSText(TTS_AGREE_SURRENDER));
      Hide();
      return;
    case Menu::Maintain:
      // Using the item starts a count-down here; the request follows when it has run out.
      startCountDown(true);
      return;
    case Menu::AttackDestory:
      startCountDown(false);
      return;
    case Menu::ExchangeItem: {
      const int i = selected();
      // One piece is bought with each double tap.
      if (i >= 0 && i < static_cast<int>(mItemIds.size()))
        m.ExchangeItem(m.RoomId, mItemIds[static_cast<std::size_t>(i)], 1);
      return;
    }
    default:
      return;  // my items, the votes, the contributions and the waits have no action
  }
}

void AttackPanel::challenge() {
  const int i = selected();
  if (i < 0 || i >= static_cast<int>(mListCampInfos.size())) return;
  const attack::msg::CampRoleInfo& member = mListCampInfos[static_cast<std::size_t>(i)];
  AttackMgr& m = Mgr();
  int id = 0;
  // The order of the checks decides which notice is heard. The player's own row also carries the
  // own camp, so it has to be caught before the teammate test. The enemy's status matters last.
  if (m.Hppercent < 1) {
    id = TTS_CHALLENGE_MYDEATH;
  } else if (member.roleId == hub::Role().RoleId()) {
    id = TTS_NOTCHALLENGE_MYSELF;
  } else if (member.camp == m.Camp) {
    id = TTS_NOTCHALLENGE_TEAMMATE;
  } else {
    using S = attack::msg::AttackRoleStatus;
    switch (member.status) {
      case S::Normal:
        // The one way on to the confirmation. The selected row is kept, and RealChallenge reads it
        // again.
        mMenu = Menu::RealChallenge;
        showText(Utils::GetString(TTS_CHALLENGE_NEEDITEM));
        Say(Utils::GetTTSText(TTS_CHALLENGE_NEEDITEM));
        return;
      case S::BattleIng:
        id = TTS_CHALLENGE_ENEMYBATTLING;
        break;
      case S::Death:
        id = TTS_CHALLENGE_ENEMYDEATH;
        break;
      case S::Offine:
        id = TTS_CHALLENGE_ENEMYOFFLINE;
        break;
      default:
        // An unknown status gives neither a prompt nor a notice.
        return;
    }
  }
  Say(Utils::GetTTSText(id));
}

// --- Maintenance and damage count-downs --------------------------------------------------------

void AttackPanel::startCountDown(bool maintain) {
  AttackMgr& m = Mgr();
  const cfg::AttackContestCfg* row = m.GetAttackContestCfg();
  const int i = selected();
  if (row == nullptr || i < 0 || i >= static_cast<int>(mItemIds.size())) return;
  // A base at or above full durability needs no repair, so no time is spent on it. Damage has no
  // such check.
  if (maintain && m.Durability >= row->durability) {
    Say(Utils::GetTTSText(TTS_NONEED_MAINTAIN));
    return;
  }
  // Kept in a member, because the list may be rebuilt or the selection moved before the count
  // ends.
  const int item = mItemIds[static_cast<std::size_t>(i)];
  // References to the members of the chosen action let one body serve both while each keeps its
  // own time and timer.
  int& elapsed = maintain ? maintainTime : destoryTime;
  int& timer = maintain ? mainTainTimeId : destoryTimeId;
  (maintain ? mMaintainItemId : mDestoryItemId) = item;
  elapsed = 0;
  mMenu = maintain ? Menu::WaitMaintain : Menu::WaitDestory;
  const int total = maintain ? row->maintainTime : row->detoryTime;
  const int text = maintain ? TTS_MAINTAINING : TTS_DESTORYING;
  showText(Utils::GetString(text, {total}));
  Say(Utils::GetTTSText(text, {Spelled(total)}));
  ProjectUtils::PlayAudio(maintain ? row->maintainAudio : row->destoryAudio, 1, 0, "");
  // An earlier count of the same kind is cancelled first, or two timers would advance the same
  // elapsed time.
  if (timer > 0) TimeUtil::CancelCall(timer);
  // The count belongs to the panel and goes on while it is hidden; it ends with its own step.
  timer = TimeUtil::RepeatCall(
      5, 5,
      WhileAlive<const std::vector<std::any>&>(
          [this, maintain](const std::vector<std::any>&) { countDown(maintain); }));
}

void AttackPanel::countDown(bool maintain) {
  AttackMgr& m = Mgr();
  const cfg::AttackContestCfg* row = m.GetAttackContestCfg();
  int& elapsed = maintain ? maintainTime : destoryTime;
  int& timer = maintain ? mainTainTimeId : destoryTimeId;
  // Holds the timer by reference, so the member itself goes back to 0, the value that
  // startCountDown takes as no running timer.
  auto stop = [&timer] {
    TimeUtil::CancelCall(timer);
    timer = 0;
  };
  // A battle, the end of the match or a missing configuration row drops the count; no request is
  // sent.
  if (row == nullptr || hub::Battle().InBattle() || m.isOver) {
    stop();
    return;
  }
  const int total = maintain ? row->maintainTime : row->detoryTime;
  // Moves in steps of 5. With a total of 12 the first step leaves 7, the second leaves 2, and the
  // third finds 15 not below 12 and finishes. With a total of 10 the second step finishes already.
  if (elapsed + 5 < total) {
    elapsed += 5;
    const int text = maintain ? TTS_MAINTAINING : TTS_DESTORYING;
    ProjectUtils::PlayAudio(maintain ? row->maintainAudio : row->destoryAudio, 1, 0, "");
    showText(Utils::GetString(text, {total - elapsed}));
    Say(Utils::GetTTSText(text, {Spelled(total - elapsed)}));
    return;
  }
  // Stopped before sending, since the call repeats and would otherwise send the request again at
  // its next step.
  stop();
  if (maintain)
    m.AttackMaintain(m.Camp, mMaintainItemId, m.RoomId);
  else
    m.AttackDestory(m.Camp, mDestoryItemId, m.RoomId);
}

void AttackPanel::OnSMaintain(int add) {
  // The menu returns after the amount has been spoken, so its own tip does not cut into it.
  ThenWhileShown(Say(Utils::GetTTSText(TTS_MAINTAIN_ADD, {Spelled(add)})),
                 [this] { afterBaseAnswer(ATTACK_PANEL_MY_CAMP); });
}

void AttackPanel::OnSDestory(int reduce) {
  ThenWhileShown(Say(Utils::GetTTSText(TTS_DESTORY_REDUCE, {Spelled(reduce)})),
                 [this] { afterBaseAnswer(ATTACK_PANEL_ENEMY_CAMP); });
}

void AttackPanel::afterBaseAnswer(int kind) {
  // A vote question held back during the count is asked now, in place of the menu. The flag is
  // cleared first so that it is asked once.
  if (TeamSurrender) {
    TeamSurrender = false;
    showVote(Initname, Initpinyin);
    return;
  }
  toMainMenu(kind, false);
}

// --- Exchange, repel and surrender answers -----------------------------------------------------

void AttackPanel::OnSExchangeItem(int result) {
  using E = attack::msg::SExchangeItem;
  if (result == E::Success) {
    const cfg::AttackContestCfg* row = Mgr().GetAttackContestCfg();
    // The answer carries just a result, so the item is taken from the present selection. If the
    // player has left the exchange list there is no item and no sound, but the success is still
    // spoken.
    const int i = selected();
    const cfg::PointExchangeCfg* item =
        mMenu == Menu::ExchangeItem && i >= 0 && i < static_cast<int>(mItemIds.size())
            ? cfg::PointExchangeCfg::Get(mItemIds[static_cast<std::size_t>(i)])
            : nullptr;
    if (row != nullptr && item != nullptr) {
      // Types 0 and 1 share the buff sound. An unknown type leaves 0, and nothing is played.
      int sound = 0;
      switch (item->type) {
        case 0:
        case 1:
          sound = row->buffItemAudio;
          break;
        case 2:
          sound = row->maintainItemAudio;
          break;
        case 3:
          sound = row->destoryItemAudio;
          break;
        case 4:
          sound = row->challengeItemAudio;
          break;
        default:
          break;
      }
      if (sound > 0) ProjectUtils::PlayAudio(sound, 1, 0, "");
    }
    Say(Utils::GetTTSText(TTS_EXCHANGE_SUCCESS));
  } else if (result == E::LowPoint) {
    Say(Utils::GetTTSText(TTS_EXCHANGE_LOWPOINT));
  } else if (result == E::MaxNum) {
    Say(Utils::GetTTSText(TTS_EXCHANGE_MAXNUM));
  }
}

void AttackPanel::OnSRepel(int result) {
  using R = attack::msg::SRepel;
  int id = 0;
  // Five codes have a notice; Success and unknown codes return without one.
  switch (result) {
    case R::Batting:
      id = TTS_REPEL_BATTLINT;
      break;
    case R::BeRepeled:
      id = TTS_REPEL_LEAVE;
      break;
    case R::Dealth:
      id = TTS_REPEL_DEATH;
      break;
    case R::Offline:
      id = TTS_REPEL_OFFLINE;
      break;
    case R::IsTeleporting:
      id = TTS_ISTELEPORTING;
      break;
    default:
      return;
  }
  Say(Utils::GetTTSText(id));
}

void AttackPanel::OnSAttackSurrender(int result) {
  using A = attack::msg::SAttackSurrender;
  if (result == A::Success) {
    // Success means the surrender may be asked for, not that it happened: this opens the
    // confirmation, and the next double tap sends the real request.
    mMenu = Menu::RealSurrender;
    showText(Utils::GetString(TTS_SURRENDER_SUCCESS));
    SpeakTip(Utils::GetTTSText(TTS_SURRENDER_SUCCESS));
  } else if (result == A::TimeShort) {
    const cfg::AttackContestCfg* row = Mgr().GetAttackContestCfg();
    // Whole minutes, rounded down: 150 gives 2. Without a configuration row it speaks 0.
    const int minutes = row != nullptr ? row->surrenderTime / 60 : 0;
    SpeakTip(Utils::GetTTSText(TTS_SURRENDER_TIMESHORT, {Spelled(minutes), false}));
  } else if (result == A::LastShort) {
    SpeakTip(Utils::GetTTSText(TTS_SURRENDER_LASTSHORT));
  }
}

void AttackPanel::OnSRealSurrender(int result) {
  using R = attack::msg::SRealSurrender;
  int id = 0;
  if (result == R::Success)
    id = TTS_REALSURRENDER_SUCCESS;
  else if (result == R::Defeat)
    id = TTS_REALSURRENDER_DEFEAT;
  else
    return;
  // Both outcomes return to the surrender menu at its first entry, after the notice.
  ThenWhileShown(SpeakTip(Utils::GetTTSText(id)), [this] { toSurrenderMenu(false); });
}

// --- A teammate's vote -------------------------------------------------------------------------

void AttackPanel::SMyTeamateSurrender(const std::string& name, const std::string& pinyin) {
  // A question arriving during a count-down must not replace the waiting state, so the names are
  // stored for afterBaseAnswer. A second one arriving meanwhile overwrites the first.
  if (CountDownRuns()) {
    Initname = name;
    Initpinyin = pinyin;
    TeamSurrender = true;
    return;
  }
  showVote(name, pinyin);
}

void AttackPanel::showVote(const std::string& name, const std::string& pinyin) {
  mMenu = Menu::MyteamSurrender;
  // The names are kept so that tips can repeat the question when the player touches the panel.
  mVoteName = name;
  mVotePinyin = pinyin;
  showText(Utils::GetString(TTS_IS_SURRENDER, {name}));
  Say(Utils::GetTTSText(TTS_IS_SURRENDER, {Utils::GetTTSText(name, pinyin)}));
}

}  // namespace pvp
