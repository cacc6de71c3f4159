#include "features/pvp/AttackPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Log.h"
#include "features/pvp/AttackMgr.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {

AttackMgr& Mgr() {
  return AttackMgr::Instance();
}

std::string Line(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                     : std::string();
}

std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

}  // namespace

int AttackPanel::TextOf(MenuType type) {
  static constexpr int kTexts[] = {
      TTS_CHECK_MYINFO, TTS_CHECK_CAMP, TTS_CHECK_DURALIBITY, TTS_CONTRIBUTION_POINT,
      TTS_CHECK_MYITEM, TTS_SURRENDER,  TTS_GO_MYCAMP,        TTS_GO_ENEMYCAMP,
      TTS_REPEL,        TTS_MAINTAIN,   TTS_EXCHANGE_ITEM,    TTS_DESTORY,
      TTS_ZHENFA};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kTexts)) ? kTexts[i] : 0;
}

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
  if (zhenFaOpen) m.push_back(T::ZhenFaType);
  return m;
}

// --- Hooks -----------------------------------------------------------------------------------

void AttackPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_text = Owner().Find("m_text");
  if (m_text == nullptr) engine::Log::Error("[AttackPanel.OnCreated] the layout lacks m_text");
  SetTipLabel(m_text);
  ViewManager::GetInstance().addView(this);
}

void AttackPanel::onInit() {
  InitMenuAndList();
}

void AttackPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationCancelStart, [this] { mNavCanceled = true; });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { OnNavigationFinishedEnd(); });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  const int* kind = std::any_cast<int>(&param);
  myparam = kind != nullptr ? *kind : ATTACK_PANEL_MAIN;
  if (myparam == ATTACK_PANEL_SURRENDER_VOTE) {
    mMenu = Menu::MyteamSurrender;
    mVoteName = Mgr().initName;
    mVotePinyin = Mgr().initPinyin;
    showText(Utils::GetString(TTS_IS_SURRENDER, {mVoteName}));
    tips();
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
  if (!keepIndex) mMenuTypeIndex = 0;
  mMenuTypes = MainMenuOf(kind, hub::Guide().IsFunctionOpen(FUNCTION_ZHENFA));
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, static_cast<int>(mMenuTypes.size()) - 1);
  ShowGrid();
  if (m_text) m_text->SetActive(false);
  fillMainMenu();
  tips();
}

void AttackPanel::fillMainMenu() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMenuTypes.size());
  mTouchMenu->Init(n, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, Utils::GetString(TextOf(mMenuTypes[i])));
}

void AttackPanel::toSurrenderMenu(bool keepIndex) {
  mMenu = Menu::Surrender;
  if (!keepIndex) mSurrenderTypeIndex = 0;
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
  HideBoth();
  if (m_text) {
    m_text->SetActive(true);
    SetLabelText(m_text, shown);
  }
}

// --- Item lists ------------------------------------------------------------------------------

bool AttackPanel::isItemList() const {
  return mMenu == Menu::CheckMyItem || mMenu == Menu::Maintain || mMenu == Menu::AttackDestory ||
         mMenu == Menu::ExchangeItem;
}

bool AttackPanel::isServerList() const {
  return mMenu == Menu::Challenge || mMenu == Menu::SurrenderRequest || mMenu == Menu::Repel ||
         mMenu == Menu::Contribution;
}

int& AttackPanel::listIndex() {
  return isItemList() ? mItemIndex : mServerIndex;
}

bool AttackPanel::buildItemList() {
  mItemIds.clear();
  mItemText.clear();
  mItemTts.clear();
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
    return true;
  }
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
  const bool use = mMenu != Menu::CheckMyItem;
  for (int id : mItemIds) {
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
  const Menu before = mMenu;
  mMenu = state;
  if (!buildItemList()) {
    mMenu = before;  // the menu stays; its notice was spoken
    return;
  }
  mItemIndex = 0;
  mPage = 0;
  mFirstInPage = true;
  ShowBar();
  if (m_text) m_text->SetActive(false);
  fillList(mItemText, 0);
  tips();
}

void AttackPanel::fillList(const std::vector<std::string>& shown, int index) {
  const int c = ListCol();
  const int n = static_cast<int>(shown.size());
  mPageNum = n / c + (n % c != 0 ? 1 : 0);
  const int first = mPage * c;
  const int last = std::min(first + c - 1, n - 1);
  if (mTouchList == nullptr) return;
  mTouchList->Init(std::max(0, last - first + 1), index, true, true);
  for (int r = first; r <= last; ++r) mTouchList->SetLabel(r - first, shown[r]);
}

bool AttackPanel::OnSwipeLeft2Fingers() {
  if (mPage >= mPageNum - 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  if (isItemList()) {
    mFirstInPage = true;
    mItemIndex = 0;
    buildItemList();
    fillList(mItemText, 0);
    tips();
  }
  return true;
}

bool AttackPanel::OnSwipeRight2Fingers(bool) {
  if (mPage <= 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  if (isItemList()) {
    mFirstInPage = true;
    mItemIndex = 0;
    buildItemList();
    fillList(mItemText, 0);
    tips();
  }
  return true;
}

// --- Gestures --------------------------------------------------------------------------------

void AttackPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Menu)
    mMenuTypeIndex = index;
  else if (mMenu == Menu::Surrender)
    mSurrenderTypeIndex = index;
  else if (isItemList() || isServerList())
    listIndex() = index;
  tips();
}

void AttackPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (gesture.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  const bool waiting = mMenu == Menu::MyteamSurrender || mMenu == Menu::WaitMaintain ||
                       mMenu == Menu::WaitDestory || mMenu == Menu::Navigation;
  if (gesture.swipe == engine::SwipeDirection::Down) {
    if (!waiting) ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (gesture.swipe != engine::SwipeDirection::Up) return;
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
      mMenu = Menu::Challenge;
      ShowBar();
      if (m_text) m_text->SetActive(false);
      tips();
      return;
    case Menu::RealSurrender:
    case Menu::SurrenderRequest:
      toSurrenderMenu(true);
      return;
    case Menu::MyteamSurrender:
      Mgr().AgreeSurrender(Mgr().RoomId, Mgr().Camp, false);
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
  if (mMenu == Menu::Surrender) return;  // the surrender flows answer it
  if (mMenu != Menu::Menu) return;
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) return;
  AttackMgr& m = Mgr();
  const cfg::AttackContestCfg* row = m.GetAttackContestCfg();
  switch (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)]) {
    case MenuType::CheckMyInfoType:
      SpeakTip(m.GetAttackProp());
      return;
    case MenuType::CheckCampType:
      m.CheckCamp(m.RoomId);
      return;
    case MenuType::CheckDurabilityType:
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
  mNavCanceled = false;
  hub::NavData nav = hub::Navigation().NavigateSpot(spotCfgId);
  if (!nav.canNav) return;
  mMenu = Menu::Navigation;
  HideBoth();
  ViewManager::GetInstance().ShowView("NavigationPanel", -1, std::any(nav), false, true);
}

void AttackPanel::OnNavigationFinishedEnd() {
  if (mMenu != Menu::Navigation || mNavCanceled) return;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void AttackPanel::OnNavigationCancelEnd() {
  if (mMenu != Menu::Navigation) return;
  HoldRoleControl();
  toMainMenu(ATTACK_PANEL_MAIN, false);
}

// --- The tip ---------------------------------------------------------------------------------

void AttackPanel::tips() {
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
    case Menu::Contribution:
      SpeakTip(Line(mServerTts, mPage * ListCol() + mServerIndex));
      return;
    case Menu::CheckMyItem:
    case Menu::Maintain:
    case Menu::AttackDestory:
    case Menu::ExchangeItem: {
      std::string text;
      if (mFirstInPage) {
        if (mMenu == Menu::ExchangeItem)
          text = Utils::GetTTSText(TTS_CUR_POINT, {Spelled(Mgr().Point)});
        text += ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      SpeakTip(text + Line(mItemTts, mPage * ListCol() + mItemIndex));
      return;
    }
    case Menu::MyteamSurrender:
      SpeakTip(Utils::GetTTSText(TTS_IS_SURRENDER, {Utils::GetTTSText(mVoteName, mVotePinyin)}));
      return;
    case Menu::Navigation:
      return;
    case Menu::RealChallenge:
    case Menu::RealSurrender:
    case Menu::WaitMaintain:
    case Menu::WaitDestory:
      SpeakTip(std::string());
      return;
  }
}

}  // namespace pvp
