#include "features/home/HomePanel.h"

#include <algorithm>
#include <sstream>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "engine/Clock.h"
#include "engine/NotAvailable.h"
#include "engine/Text.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeNames.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace home {

namespace {

using M = HomePanel::Menu;

HomeMgr& Mgr() {
  return HomeMgr::Instance();
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n < 0 ? 0 : n);
}

std::string Duration(std::int64_t seconds) {
  return Utils::SecondToTime(seconds < 0 ? 0 : seconds, true, false);
}

// The main room's upgrade seconds left (its deadline is whole seconds of real time).
int UpgradeSecondsLeft(const msg::MainRoomInfo& room) {
  return room.upgradeLeftTime - static_cast<int>(engine::Clock::RealTime());
}

// The highest main-room level: that of the table's last row in file order.
int MainRoomMaxLevel() {
  const auto* rows = cfg::MainRoomUpgradeCfg::GetAllList();
  return rows && !rows->empty() ? rows->back()->level : 0;
}

// The first cost the home store cannot pay; null when it pays them all.
const cfg::HomeResAmount* ShortCost(const std::vector<cfg::HomeResAmount>& costs, bool skipEmpty) {
  for (const cfg::HomeResAmount& c : costs) {
    if (skipEmpty && c.amount < 1) continue;
    const msg::HomeStoreInfo* store = Mgr().GetHomeStoreInfo(c.resType);
    if (store == nullptr || store->cur < c.amount) return &c;
  }
  return nullptr;
}

std::string Costs(const std::vector<cfg::HomeResAmount>& costs) {
  std::string text;
  for (const cfg::HomeResAmount& c : costs)
    text += GetResTypeName(c.resType, true) + N(c.amount) + ",";
  return text;
}

std::string Rewards(const cfg::MainRoomUpgradeCfg* row) {
  if (row == nullptr) return {};
  return T(HomePanel::TTS_WOOD, {N(row->rewordWood)}) +
         T(HomePanel::TTS_VALUABLES, {N(row->rewordValuables)}) +
         T(HomePanel::TTS_FOOD, {N(row->rewordFood)}) + T(HomePanel::TTS_AIR, {N(row->rewordAir)});
}

// A figure with its fraction as the default decimal text ("2.5", "2").
std::string Decimal(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Text another player may have chosen, spoken as text.
std::string Chosen(const std::string& text, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(text, pinyin));
}

bool IsWaiting(M m) {
  switch (m) {
    case M::UpMainRoomLeveling:
    case M::EnterRoomIng:
    case M::SetBuddyIng:
    case M::GetCanRobIng:
    case M::RobIng:
    case M::WaiveRob:
    case M::SetRobIng:
    case M::GetNeighborIng:
    case M::EnterRoomForStealIng:
    case M::Useing:
      return true;
    default:
      return false;
  }
}

bool IsGrid(M m) {
  switch (m) {
    case M::Menu:
    case M::Info:
    case M::MainRoom:
    case M::MainRoomUpLevel:
    case M::HomeBag:
    case M::GrabRes:
    case M::StealRes:
    case M::RoomInfo:
    case M::EquipRoom:
    case M::HomeAttribute:
      return true;
    default:
      return false;
  }
}

}  // namespace

HomePanel::Menu HomePanel::BackOf(Menu s) {
  switch (s) {
    case M::Info:
    case M::MainRoom:
    case M::RoomList:
    case M::HomeBag:
    case M::GrabRes:
    case M::StealRes:
    case M::LeaveMainRoom:
      return M::Menu;
    case M::MainRoomUpLevel:
    case M::ChangeHome:
      return M::MainRoom;
    case M::RoomInfo:
    case M::EquipRoom:
      return M::RoomList;
    case M::ChangePlan:
    case M::EquipRoomDesign2:
      return M::RoomInfo;
    case M::DoubleChangePlan:
      return M::ChangePlan;
    case M::PlanList:
    case M::DecorateList:
    case M::RestsList:
      return M::HomeBag;
    case M::RobRival:
    case M::Garrison:
    case M::YetHaveRival:
      return M::GrabRes;
    case M::GarrisonType:
      return M::Garrison;
    case M::BuddyList:
      return M::GarrisonType;
    case M::BuddyType:
      return M::BuddyList;
    case M::CaoZuoMenu:
    case M::UseNum:
      return M::RestsList;
    case M::RivalRoomList:
      return M::YetHaveRival;
    case M::RobBuddyList:
      return M::RivalRoomList;
    case M::RobBuddyType:
      return M::RobBuddyList;
    case M::BaoCang:
      return M::RobBuddyType;
    case M::Neighbor:
    case M::HomeStealRecord:
      return M::StealRes;
    case M::NeighborType:
      return M::Neighbor;
    case M::HomeRecord:
    case M::HomeAttribute:
      return M::Info;
    case M::HomeAttributeBuddy:
    case M::HomeAttiirbuteAdd:
      return M::HomeAttribute;
    case M::EquipRoomDesign:
      return M::EquipRoom;
    case M::ConfirmGold:
      return M::MainRoomUpLevel;
    default:
      // The main menu closes; the waiting and display-only states stay.
      return s;
  }
}

void HomePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void HomePanel::onInit() {
  InitMenuAndList();
}

void HomePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType childView) {
  Mgr().GetDecoAdd();
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int inc) { OnTouchSelect(inc); });
  JoinList([this](int inc) { OnTouchSelect(inc); });
  JoinListPages([this] { return NextPage(); }, [this](bool two) { return PrevPage(two); });
  Join(HomeEvent::OnEnterMainRoom, [this](const msg::SEnterMainRoom& m) { OnEnterMainRoom(m); });
  Join(HomeEvent::OnUpgradeMainRoom,
       [this](const msg::SUpgradeMainRoom& m) { OnUpgradeMainRoom(m); });
  Join(HomeEvent::OnUpgradeMainRoomKillCD,
       [this](const msg::SUpgradeMainRoomKillCD& m) { OnUpgradeMainRoomKillCD(m); });
  Join(HomeEvent::OnEnterRoom, [this](const msg::SEnterRoom& m) { OnEnterRoom(m); });
  Join(HomeEvent::OnUpgradeRoom, [this](const msg::SUpgradeRoom& m) { OnUpgradeRoom(m); });
  Join(HomeEvent::OnLeaveHome, [this] { OnLeaveHome(); });
  Join(HomeEvent::OnEquipRoomDesign,
       [this](const msg::SEquipRoomDesign& m) { OnEquipRoomDesign(m); });
  Join(HomeEvent::OnChangeRoomDesign,
       [this](const msg::SChangeRoomDesign& m) { OnChangeRoomDesign(m); });
  if (!param.has_value() && childView == nullptr) {
    // Silent until the server answers the entry.
    HideBoth();
    if (Mgr().OnCEnterMainRoom()) return;
    // Refused by the manager's own checks: said, and the panel goes.
    const int refusal = hub::Team().GetTeamState() != hub::ITeam::NoTeam ? TTS_IN_TEAM
                        : hub::Battle().InBattle()                       ? TTS_IN_BATTLE
                                                                         : TTS_NOT_IN_NORMAL_MAP;
    SayThen(T(refusal), [this] { Hide(); });
    return;
  }
  EnterGrid(childView != nullptr ? M::HomeBag : M::Menu);
}

void HomePanel::onHide(ui::ViewType) {
  CancelDelay(mWaitId);
}

// --- Moves -------------------------------------------------------------------------------------

void HomePanel::FillGrid(Menu state) {
  const msg::MainRoomInfo* main = Mgr().MainRoom();
  auto put = [this](const std::vector<int>& texts, int index, int level) {
    if (!mTouchMenu) return;
    mTouchMenu->Init(static_cast<int>(texts.size()), index, level);
    for (std::size_t i = 0; i < texts.size(); ++i)
      mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
  };
  switch (state) {
    case M::Menu:
      mMenus.Clear();
      mMenus.Add(TTS_INFO, MenuType::Info);
      mMenus.Add(TTS_MAIN_ROOM, MenuType::MainRoom);
      mMenus.Add(TTS_ROOM_LIST, MenuType::RoomList);
      mMenus.Add(TTS_HOME_BAG, MenuType::HomeBag);
      mMenus.Add(TTS_RESOURCE, MenuType::GrabRes);
      mMenus.Add(TTS_STEAL_RES, MenuType::StealRes);
      mMenus.Add(TTS_LEAVE_MAIN_ROOM, MenuType::LeaveMainRoom);
      put(mMenus.texts, mMenus.index, 2);
      return;
    case M::Info:
      mInfos.Clear();
      mInfos.Add(TTS_ROOM_NUM, InfoType::RoomNum);
      mInfos.Add(TTS_RES_NUM, InfoType::ResNum);
      mInfos.Add(TTS_ATTRIBUTE, InfoType::Attribute);
      mInfos.Add(TTS_RECORD, InfoType::Record);
      put(mInfos.texts, mInfos.index, 3);
      return;
    case M::MainRoom:
      mMainRooms.Clear();
      mMainRooms.Add(TTS_INFO, MainRoomType::Info);
      mMainRooms.Add(TTS_UP_LEVEL, MainRoomType::UpLevel);
      put(mMainRooms.texts, mMainRooms.index, 3);
      return;
    case M::MainRoomUpLevel:
      mMainRoomUplevels.Clear();
      if (main == nullptr || !main->isUpgrading)
        mMainRoomUplevels.Add(TTS_RES_LEVEL, MainRoomUplevelType::ResLevel);
      mMainRoomUplevels.Add(TTS_SILVER_LEVEL, MainRoomUplevelType::GoldLevel);
      put(mMainRoomUplevels.texts, mMainRoomUplevels.index, 3);
      return;
    case M::HomeBag:
      mHomeBags.Clear();
      mHomeBags.Add(TTS_PLAN_LIST, HomeBagType::PlanList);
      mHomeBags.Add(TTS_DECORATE_LIST, HomeBagType::DecorateList);
      mHomeBags.Add(TTS_RESTE_LIST, HomeBagType::RestsList);
      mHomeBags.Add(TTS_DECO_DUIHUAN, HomeBagType::DecoConversion);
      mHomeBags.Add(TTS_DECO_HUISHOU, HomeBagType::DecoRecycle);
      put(mHomeBags.texts, mHomeBags.index, 3);
      return;
    case M::GrabRes:
      mGrabRes.Clear();
      mGrabRes.Add(TTS_SELECT_RIVAL, GrabResType::SelectRival);
      mGrabRes.Add(TTS_GARRISON, GrabResType::Garrison);
      mGrabRes.Add(TTS_PLAY_EXPLAIN, GrabResType::PlayExplain);
      mGrabRes.Add(TTS_BATTLE_REPORT, GrabResType::BattleReport);
      put(mGrabRes.texts, mGrabRes.index, 3);
      return;
    case M::StealRes:
      mStealRes.Clear();
      mStealRes.Add(TTS_NEIGHBOR, StealResMenu::Neighbor);
      mStealRes.Add(TTS_PLAY_EXPLAIN, StealResMenu::PlayExplain);
      mStealRes.Add(TTS_RECORD_STEAL_RES, StealResMenu::Record);
      put(mStealRes.texts, mStealRes.index, 3);
      return;
    case M::RoomInfo:
      mRoomTypes.Clear();
      mRoomTypes.Add(TTS_ROOM_INTO, RoomType::Into);
      mRoomTypes.Add(TTS_ROOM_ATTRRIBUTE, RoomType::Attribute);
      mRoomTypes.Add(TTS_ROOM_UP_LEVEL, RoomType::UpLevel);
      mRoomTypes.Add(TTS_ROOM_STORE, RoomType::Store);
      mRoomTypes.Add(
          mRoomInfo.roomDesignInfo.instanceId >= 1 ? TTS_ROOM_CHANGE_PLAN : TTS_EQUIP_SHEJITU,
          RoomType::ChangePlan);
      put(mRoomTypes.texts, mRoomTypes.index, 3);
      return;
    case M::HomeAttribute:
      mHomeAttributes.Clear();
      mHomeAttributes.Add(TTS_BUDDY_JIACHENG, HomeAttributeType::buddy);
      mHomeAttributes.Add(TTS_HUODONG_JIACHENG, HomeAttributeType::Activity);
      put(mHomeAttributes.texts, mHomeAttributes.index, 4);
      return;
    case M::EquipRoom:
      mRoomNoDesignTypes.Clear();
      mRoomNoDesignTypes.Add(TTS_ROOM_EQUIP_ROOMDESIGN, RoomNoDesignType::AnZhuangDesign);
      put(mRoomNoDesignTypes.texts, mRoomNoDesignTypes.index, 3);
      return;
    default:
      return;
  }
}

void HomePanel::EnterGrid(Menu state) {
  mMenu = state;
  mFristTime = true;
  switch (state) {
    case M::Menu:
      mMenus.index = 0;
      break;
    case M::Info:
      mInfos.index = 0;
      break;
    case M::MainRoom:
      mMainRooms.index = 0;
      break;
    case M::MainRoomUpLevel:
      mMainRoomUplevels.index = 0;
      break;
    case M::HomeBag:
      mHomeBags.index = 0;
      break;
    case M::GrabRes:
      mGrabRes.index = 0;
      break;
    case M::StealRes:
      mStealRes.index = 0;
      break;
    case M::RoomInfo:
      mRoomTypes.index = 0;
      break;
    case M::EquipRoom:
      mRoomNoDesignTypes.index = 0;
      break;
    case M::HomeAttribute:
      mHomeAttributes.index = 0;
      break;
    default:
      break;
  }
  ShowGrid();
  FillGrid(state);
  tips();
}

int* HomePanel::ListBar() {
  switch (mMenu) {
    case M::RoomList:
      return &mRoomIndex;
    case M::HomeRecord:
      return &mHomeOperationRecordInfoIndex;
    case M::HomeAttributeBuddy:
      return &mHomeAttributeBuddyIndex;
    case M::HomeAttiirbuteAdd:
      return &mDecoAddItionIndex;
    case M::ChangePlan:
    case M::EquipRoomDesign:
      return &mRoomDesignIndex;
    case M::PlanList:
      return &mRoomSheJiTuIndex;
    case M::DecorateList:
      return &mRoomJiaJuIndex;
    case M::RestsList:
      return &mRoomZaXiangIndex;
    default:
      return nullptr;
  }
}

std::vector<std::string> HomePanel::ListLabels() const {
  std::vector<std::string> shown;
  switch (mMenu) {
    case M::RoomList:
      for (int id : mRoomList) {
        const cfg::RoomCfg* row = cfg::RoomCfg::Get(id);
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::HomeRecord:
      for (const msg::HomeOperationRecordInfo& r : mHomeOperationRecordInfosList)
        shown.push_back(Utils::GetString(TTS_HOME_OPERATION_RECORD_INFO,
                                         {GetHomeOperationRecordType(r.operationType, false),
                                          Utils::GetOneTime(r.time, false, true), r.content}));
      break;
    case M::HomeAttributeBuddy:
      for (int type : mDecoBuddyAddItionList)
        shown.push_back(Utils::GetString(
            TTS_ADD_BUDDY, {GetBuddyPropType(type, false),
                            Decimal(Mgr().GetBuddyAdditionInfo(type).buddyPropValue / 100.0)}));
      break;
    case M::PlanList:
    case M::ChangePlan:
    case M::EquipRoomDesign:
      for (std::int64_t id : mMenu == M::PlanList ? mRoomSheJiTuList : mRoomDesignList) {
        const msg::RoomDesignInfo* d = Mgr().GetRoomDesignInfo(id);
        const cfg::RoomDesignCfg* row = d ? cfg::RoomDesignCfg::Get(d->roomDesignCfgId) : nullptr;
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::DecorateList:
    case M::RestsList:
      for (int id : mMenu == M::DecorateList ? mRoomJiaJuList : mRoomZaXiangList) {
        const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::HomeAttiirbuteAdd: {
      const std::vector<msg::ExtraDropInfo>& adds = Mgr().GetAdditionInfo(0);
      for (std::size_t i = 0; i < mDecoAddItionList.size(); ++i) {
        const msg::ExtraDropInfo e = i < adds.size() ? adds[i] : msg::ExtraDropInfo{};
        shown.push_back(Utils::GetString(
            TTS_ADD_DECO, {GetExtraDropType(mDecoAddItionList[i], false),
                           Decimal(e.extraProb / 100.0), Decimal(e.extraDropMul / 10000.0)}));
      }
      break;
    }
    default:
      break;
  }
  return shown;
}

void HomePanel::FillList(int bar) {
  mPageNum = FillListPage(ListLabels(), mPage, bar);
}

void HomePanel::EnterList(Menu state) {
  mMenu = state;
  mFristTime = true;
  mPage = 0;
  if (int* at = ListBar()) *at = 0;
  ShowBar();
  FillList(0);
  tips();
}

void HomePanel::EnterRoomList(int bar) {
  mRoomList = Mgr().GetRoomList();
  mMenu = M::RoomList;
  mFristTime = true;
  mPage = 0;
  mRoomIndex = bar;
  ShowBar();
  FillList(bar);
  tips();
}

void HomePanel::BackToRoom() {
  if (const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomInfo.roomCfgId)) mRoomInfo = *room;
  EnterGrid(mRoomInfo.roomDesignInfo.instanceId >= 1 ? M::RoomInfo : M::EquipRoom);
}

void HomePanel::OnStepBack() {
  const Menu target = BackOf(mMenu);
  if (mMenu == M::Menu) {
    ProjectUtils::CloseAllPanel(nullptr, true, false);
    return;
  }
  if (target == mMenu) return;
  if (mMenu == M::DoubleChangePlan) {
    mMenu = M::ChangePlan;
    ShowBar();
    FillList(mRoomDesignIndex);
    tips();
  } else if (target == M::EquipRoom) {
    BackToRoom();
  } else if (target == M::RoomList) {
    EnterRoomList(0);
  } else if (target == M::RoomInfo) {
    BackToRoom();
  } else if (IsGrid(target)) {
    EnterGrid(target);
  }
}

void HomePanel::Wait(Menu waiting, bool sent, Menu fallback, int refusal) {
  mWaitFallback = fallback;
  if (!sent) {
    // Refused by the manager's own checks: no answer will come. Said, then back.
    SayThen(T(refusal), [this] { EndWait(); });
    return;
  }
  mMenu = waiting;
  HideBoth();
  CancelDelay(mWaitId);
  mWaitId = DelayCall(static_cast<float>(kWaitSeconds), [this] {
    mWaitId = 0;
    EndWait();
  });
}

void HomePanel::EndWait() {
  CancelDelay(mWaitId);
  if (mWaitFallback == M::RoomInfo)
    BackToRoom();
  else
    EnterGrid(mWaitFallback);
}

void HomePanel::SayTip(const std::string& text) {
  SpeakTip(text);
}

void HomePanel::SayThen(const std::string& text, std::function<void()> then) {
  CancelDelay(mWaitId);
  ThenWhileShown(SpeakTip(text), std::move(then));
}

// --- Gestures ----------------------------------------------------------------------------------

void HomePanel::OnTouchSelect(int inc) {
  switch (mMenu) {
    case M::Menu:
      mMenus.index = inc;
      break;
    case M::Info:
      mInfos.index = inc;
      break;
    case M::MainRoom:
      mMainRooms.index = inc;
      break;
    case M::MainRoomUpLevel:
      mMainRoomUplevels.index = inc;
      break;
    case M::RoomList:
    case M::HomeRecord:
    case M::HomeAttributeBuddy:
    case M::HomeAttiirbuteAdd:
    case M::ChangePlan:
    case M::EquipRoomDesign:
    case M::PlanList:
    case M::DecorateList:
    case M::RestsList:
      *ListBar() = inc;
      break;
    case M::HomeAttribute:
      mHomeAttributes.index = inc;
      break;
    case M::HomeBag:
      mHomeBags.index = inc;
      break;
    case M::GrabRes:
      mGrabRes.index = inc;
      break;
    case M::StealRes:
      mStealRes.index = inc;
      break;
    case M::RoomInfo:
      mRoomTypes.index = inc;
      break;
    case M::EquipRoom:
      mRoomNoDesignTypes.index = inc;
      break;
    default:
      break;
  }
  mFristTime = false;
  tips();
}

bool HomePanel::NextPage() {
  int* bar = ListBar();
  if (bar == nullptr) return false;
  if (mPageNum <= mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstInPage = true;
  *bar = 0;
  FillList(0);
  tips();
  return true;
}

bool HomePanel::PrevPage(bool twoFingers) {
  int* bar = ListBar();
  if (bar == nullptr) return false;
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  *bar = 0;
  FillList(0);
  if (twoFingers) tips();
  return true;
}

void HomePanel::OnDoubleTap() {
  switch (mMenu) {
    case M::Menu:
      if (!mMenus.Valid()) return;
      switch (mMenus.Selected()) {
        case MenuType::Info:
          EnterGrid(M::Info);
          return;
        case MenuType::MainRoom:
          EnterGrid(M::MainRoom);
          return;
        case MenuType::HomeBag:
          EnterGrid(M::HomeBag);
          return;
        case MenuType::GrabRes:
          EnterGrid(M::GrabRes);
          return;
        case MenuType::StealRes:
          EnterGrid(M::StealRes);
          return;
        case MenuType::RoomList:
          if (Mgr().GetRoomList().empty()) {
            SayTip(T(TTS_NO_HAVE_ROOM));
            return;
          }
          EnterRoomList(0);
          return;
        case MenuType::LeaveMainRoom:
          mMenu = M::LeaveMainRoom;
          HideBoth();
          tips();
          return;
      }
      return;
    case M::Info:
      if (!mInfos.Valid()) return;
      if (mInfos.Selected() == InfoType::Record) {
        mHomeOperationRecordInfosList = Mgr().GetHomeOperationRecordInfos();
        if (mHomeOperationRecordInfosList.empty())
          SayTip(T(TTS_NO_HOME_OPERATION_RECORD));
        else
          EnterList(M::HomeRecord);
      } else if (mInfos.Selected() == InfoType::Attribute) {
        EnterGrid(M::HomeAttribute);
      }
      return;
    case M::HomeAttribute:
      if (!mHomeAttributes.Valid()) return;
      if (mHomeAttributes.Selected() == HomeAttributeType::Activity) {
        // Asks for the current additions; the list is what the manager holds now.
        Mgr().GetDecoAdd();
        mDecoAddItionList = Mgr().GetDecoAddItionList();
        if (mDecoAddItionList.empty())
          SayTip(T(TTS_NO_HUODONG_ADD));
        else
          EnterList(M::HomeAttiirbuteAdd);
      } else {
        mDecoBuddyAddItionList = Mgr().GetDecoBuddyAddItionList();
        if (mDecoBuddyAddItionList.empty())
          SayTip(T(TTS_NO_BUDDY_ADD));
        else
          EnterList(M::HomeAttributeBuddy);
      }
      return;
    case M::HomeBag:
      if (!mHomeBags.Valid()) return;
      switch (mHomeBags.Selected()) {
        case HomeBagType::PlanList:
          mRoomSheJiTuList = Mgr().GetAllRoomDesignList();
          if (mRoomSheJiTuList.empty())
            SayTip(T(TTS_NOT_SHEJITU));
          else
            EnterList(M::PlanList);
          return;
        case HomeBagType::DecorateList:
          mRoomJiaJuList = hub::Bag().GetItemCfgIdList(cfg::ItemType::HomeDeco);
          if (mRoomJiaJuList.empty())
            SayTip(T(TTS_NOT_JIAJU));
          else
            EnterList(M::DecorateList);
          return;
        case HomeBagType::RestsList:
          mRoomZaXiangList = hub::Bag().GetItemCfgIdList(cfg::ItemType::HomeItem);
          if (mRoomZaXiangList.empty())
            SayTip(T(TTS_NOT_ZAXIANG));
          else
            EnterList(M::RestsList);
          return;
        case HomeBagType::DecoConversion:
        case HomeBagType::DecoRecycle:
          // Back from the recipe panel the bag opens again.
          ShowChildView(
              "FormulaPanel", -1,
              std::any(mHomeBags.Selected() == HomeBagType::DecoConversion ? kFormulaExchange
                                                                           : kFormulaRecycle),
              false);
          return;
      }
      return;
    case M::PlanList:
    case M::RestsList:
      engine::NotAvailable("HomePanel.CaoZuoMenu", "selling and using bag items");
      return;
    case M::GrabRes:
      engine::NotAvailable("HomePanel.GrabRes", "robbing");
      return;
    case M::StealRes:
      engine::NotAvailable("HomePanel.StealRes", "stealing");
      return;
    case M::MainRoom:
      if (mMainRooms.Valid() && mMainRooms.Selected() == MainRoomType::UpLevel)
        EnterGrid(M::MainRoomUpLevel);
      return;
    case M::MainRoomUpLevel:
      if (mMainRoomUplevels.Valid()) MainRoomUpLevelDoubleTap(mMainRoomUplevels.Selected());
      return;
    case M::ConfirmGold: {
      const msg::MainRoomInfo* main = Mgr().MainRoom();
      Wait(M::UpMainRoomLeveling, main && Mgr().OnCUpgradeMainRoomKillCD(main->level), M::MainRoom,
           TTS_NOT_HAVE_GOLD);
      return;
    }
    case M::LeaveMainRoom:
      mMenu = M::LeaveMainRoomIng;
      Mgr().OnCLeaveHome();
      mWaitFallback = M::Menu;
      CancelDelay(mWaitId);
      mWaitId = DelayCall(static_cast<float>(kWaitSeconds), [this] {
        mWaitId = 0;
        EndWait();
      });
      return;
    case M::RoomList: {
      const int at = ListIndex(mRoomIndex);
      if (at < 0 || at >= static_cast<int>(mRoomList.size())) return;
      const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomList[at]);
      if (room == nullptr) return;
      mRoomInfo = *room;
      EnterGrid(mRoomInfo.roomDesignInfo.instanceId >= 1 ? M::RoomInfo : M::EquipRoom);
      return;
    }
    case M::RoomInfo:
      if (!mRoomTypes.Valid()) return;
      switch (mRoomTypes.Selected()) {
        case RoomType::Into:
          if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
            SayTip(T(TTS_IN_TEAM));
          } else if (hub::Battle().InBattle()) {
            SayTip(T(TTS_IN_BATTLE));
          } else {
            Wait(M::EnterRoomIng, Mgr().OnCEnterRoom(mRoomInfo.roomCfgId), M::RoomInfo,
                 TTS_NOT_IN_NORMAL_MAP);
          }
          return;
        case RoomType::UpLevel:
          RoomUpLevelDoubleTap();
          return;
        case RoomType::ChangePlan:
          mRoomDesignList = Mgr().GetRoomDesignListforType(mRoomInfo.roomType);
          if (mRoomDesignList.empty())
            SayTip(T(TTS_NOT_SHEJITU));
          else
            EnterList(M::ChangePlan);
          return;
        default:
          return;
      }
    case M::EquipRoom:
      mRoomDesignList = Mgr().GetRoomDesignListforType(mRoomInfo.roomType);
      if (mRoomDesignList.empty())
        SayTip(T(TTS_NOT_SHEJITU));
      else
        EnterList(M::EquipRoomDesign);
      return;
    case M::EquipRoomDesign: {
      const std::int64_t design = SelectedDesign();
      if (design == 0) return;
      Wait(M::EquipRoomDesign2, Mgr().EquipRoomDesign(mRoomInfo.roomCfgId, design), M::RoomInfo,
           TTS_YET_EQUIP_DESIGN);
      return;
    }
    case M::ChangePlan: {
      if (SelectedDesign() == 0) return;
      const cfg::RoomDesignCfg* placed =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      HideBoth();
      mMenu = M::DoubleChangePlan;
      SayTip(T(TTS_DOUBLE_CHANGE_PLAN, {N(placed ? placed->sellsilver : 0)}));
      return;
    }
    case M::DoubleChangePlan: {
      const std::int64_t design = SelectedDesign();
      if (mRoomInfo.roomDesignInfo.isEquiped) {
        // The room's menu stands while the change is asked; the answer lists the designs again.
        if (!Mgr().ChangeRoomDesign(mRoomInfo.roomCfgId, design)) {
          SayThen(T(TTS_YET_CHANGE_DESIGN), [this] { BackToRoom(); });
          return;
        }
        mMenu = M::RoomInfo;
        ShowGrid();
      } else
        Wait(M::EquipRoomDesign2, Mgr().EquipRoomDesign(mRoomInfo.roomCfgId, design), M::RoomInfo,
             TTS_YET_EQUIP_DESIGN);
      return;
    }
    default:
      return;
  }
}

void HomePanel::MainRoomUpLevelDoubleTap(MainRoomUplevelType entry) {
  const msg::MainRoomInfo* main = Mgr().MainRoom();
  if (main == nullptr) return;
  const bool atTop = main->level >= MainRoomMaxLevel();
  if (entry == MainRoomUplevelType::ResLevel) {
    const cfg::MainRoomUpgradeCfg* row = cfg::MainRoomUpgradeCfg::Get(main->level);
    if (main->isUpgrading) {
      SayTip(T(TTS_UP_LEVEL_IING));
    } else if (atTop) {
      SayTip(T(TTS_MAX_LEVEL));
    } else if (row != nullptr && ShortCost(row->listCostResAmount, false) != nullptr) {
      SayTip(T(TTS_NOT_HAVE_ZIYUAN));
    } else {
      Wait(M::UpMainRoomLeveling, Mgr().OnCUpgradeMainRoom(main->level), M::MainRoom,
           TTS_NOT_HAVE_ZIYUAN);
    }
    return;
  }
  // Gold: finishes a running upgrade at once; otherwise confirms its price first.
  if (main->isUpgrading) {
    if (static_cast<std::int64_t>(hub::Role().Gold()) < Mgr().KillCDGold()) {
      SayTip(T(TTS_NOT_HAVE_GOLD));
      return;
    }
    Wait(M::UpMainRoomLeveling, Mgr().OnCUpgradeMainRoomKillCD(main->level), M::MainRoom,
         TTS_NOT_HAVE_GOLD);
    return;
  }
  const cfg::MainRoomUpgradeCfg* next = cfg::MainRoomUpgradeCfg::Get(main->level + 1);
  if (atTop || next == nullptr) {
    SayTip(T(TTS_MAX_LEVEL));
  } else if (ShortCost(next->listCostResAmount, false) != nullptr) {
    SayTip(T(TTS_NOT_HAVE_ZIYUAN));
  } else if (static_cast<std::int64_t>(hub::Role().Gold()) < next->costGold) {
    SayTip(T(TTS_NOT_HAVE_GOLD));
  } else {
    mMenu = M::ConfirmGold;
    HideBoth();
    SayTip(T(TTS_CONFIRM_GOLD, {N(next->costGold)}));
  }
}

void HomePanel::RoomUpLevelDoubleTap() {
  const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomInfo.roomCfgId);
  if (room == nullptr) return;
  if (room->roomDesignInfo.instanceId < 1 || room->roomDesignInfo.roomDesignCfgId < 1) {
    SayTip(T(TTS_NOT_HAVE_SHEJITU));
    return;
  }
  if (room->level == Mgr().GetRoomUpgradeMaxLevel(room->roomType)) {
    SayTip(T(TTS_YET_MAX_LEVEL));
    return;
  }
  const cfg::RoomUpgradeCfg* row =
      cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, room->level));
  if (row != nullptr && ShortCost(row->listCostResAmount, true) != nullptr) {
    SayTip(T(TTS_NOT_HAVE_RES));
    return;
  }
  Wait(M::UpRoomLevelIng, Mgr().UpgradeRoom(mRoomInfo.roomCfgId), M::RoomInfo, TTS_NOT_HAVE_RES);
}

// --- Answers -----------------------------------------------------------------------------------

int HomePanel::EnterRefusal(int result) {
  using R = msg::EnterResults;
  switch (result) {
    case R::InTeam:
      return TTS_IN_TEAM;
    case R::NotInNormalMap:
      return TTS_NOT_IN_NORMAL_MAP;
    case R::InBattle:
      return TTS_IN_BATTLE;
    default:
      return 0;
  }
}

void HomePanel::OnEnterMainRoom(const msg::SEnterMainRoom& m) {
  if (m.result == msg::SEnterMainRoom::Success) {
    EnterGrid(M::Menu);
  } else if (const int refusal = EnterRefusal(m.result)) {
    SayThen(T(refusal), [this] { Hide(); });
  }
}

void HomePanel::OnUpgradeMainRoom(const msg::SUpgradeMainRoom& m) {
  using R = msg::SUpgradeMainRoom;
  std::string text;
  switch (m.result) {
    case R::Success:
      text = T(TTS_BEGIN_UP_MAIN_ROOM, {Duration(m.upgradeLeftTime)});
      break;
    case R::ShortOfRes:
      text = T(TTS_NOT_CAN_BEGIN_UP_MAIN_ROOM_FOR_RES);
      break;
    case R::AlreadyUpgraded:
      text = T(TTS_YET_BEGIN_UP_MAIN_ROOM);
      break;
    default:
      return;
  }
  SayThen(text, [this] { EnterGrid(M::MainRoom); });
}

void HomePanel::OnUpgradeMainRoomKillCD(const msg::SUpgradeMainRoomKillCD& m) {
  using R = msg::SUpgradeMainRoomKillCD;
  std::string text;
  switch (m.result) {
    case R::Success:
      text = T(TTS_MAIN_ROOM_KILL_CD_SUCCEED, {N(m.gold), N(m.level)}) +
             Rewards(cfg::MainRoomUpgradeCfg::Get(m.level));
      break;
    case R::ShortOfGold:
      text = T(TTS_MAIN_ROOM_KILL_CD_NOT_HAVE_GOLD);
      break;
    case R::AlreadyUpgraded:
      text = T(TTS_MAIN_ROOM_KILL_CD_YET_UP);
      break;
    default:
      return;
  }
  SayThen(text, [this] { EnterGrid(M::MainRoom); });
}

void HomePanel::OnEnterRoom(const msg::SEnterRoom& m) {
  if (m.result == msg::SEnterRoom::Success) {
    CancelDelay(mWaitId);
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (const int refusal = EnterRefusal(m.result)) {
    SayThen(T(refusal), [this] { BackToRoom(); });
  }
}

void HomePanel::OnUpgradeRoom(const msg::SUpgradeRoom& m) {
  using R = msg::SUpgradeRoom;
  std::string text;
  switch (m.result) {
    case R::Success: {
      text = T(TTS_UP_ROOM_SUCCEED, {N(m.level)});
      const msg::RoomInfo* room = Mgr().GetRoomInfo(m.roomCfgId);
      const cfg::RoomUpgradeCfg* row =
          room ? cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, m.level))
               : nullptr;
      if (row != nullptr)
        text += T(TTS_VALUABLES, {N(row->rewordValuables)}) + T(TTS_AIR, {N(row->rewordAir)});
      break;
    }
    case R::ShortOfRes:
      text = T(TTS_UP_ROOM_NOT_RES);
      break;
    case R::AlreadyUpgraded:
      text = T(TTS_UP_ROOM_SHIBAI);
      break;
    default:
      return;
  }
  SayThen(text, [this] { BackToRoom(); });
}

std::int64_t HomePanel::SelectedDesign() const {
  const int at = ListIndex(mRoomDesignIndex);
  return at >= 0 && at < static_cast<int>(mRoomDesignList.size()) ? mRoomDesignList[at] : 0;
}

void HomePanel::DesignsAgain(bool orBack) {
  if (const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomInfo.roomCfgId)) mRoomInfo = *room;
  mRoomDesignList = Mgr().GetRoomDesignListforType(mRoomInfo.roomType);
  if (!mRoomDesignList.empty()) {
    EnterList(M::ChangePlan);
  } else if (orBack) {
    BackToRoom();
  } else {
    EnterGrid(M::RoomInfo);
  }
}

void HomePanel::OnEquipRoomDesign(const msg::SEquipRoomDesign& m) {
  using R = msg::SEquipRoomDesign;
  int text = 0;
  switch (m.result) {
    case R::Success:
      text = TTS_EQUIP_DESIGN_SUCCEED;
      break;
    case R::AlreadyEquiped:
      text = TTS_YET_EQUIP_DESIGN;
      break;
    default:
      return;
  }
  SayThen(T(text), [this] { DesignsAgain(true); });
}

void HomePanel::OnChangeRoomDesign(const msg::SChangeRoomDesign& m) {
  using R = msg::SChangeRoomDesign;
  int text = 0;
  switch (m.result) {
    case R::Success:
      text = TTS_CHANGE_DESIGN_SUCCEED;
      break;
    case R::AlreadyChanged:
      text = TTS_YET_CHANGE_DESIGN;
      break;
    case R::Producing:
      text = TTS_ROOM_PRODUCING;
      break;
    case R::NotGather:
      text = TTS_HAVE_RES_NO_CHANGE;
      break;
    default:
      return;
  }
  SayThen(T(text), [this] { DesignsAgain(false); });
}

void HomePanel::OnLeaveHome() {
  CancelDelay(mWaitId);
  ProjectUtils::CloseAllPanel(this, true, false);
}

// --- Tips --------------------------------------------------------------------------------------

void HomePanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void HomePanel::tips() {
  if (IsWaiting(mMenu)) return;
  SpeakTip(TipText());
}

std::string HomePanel::TipText() {
  auto label = [](const auto& grid) {
    return grid.index >= 0 && grid.index < static_cast<int>(grid.texts.size())
               ? T(grid.texts[grid.index])
               : std::string();
  };
  auto plain = [this](int id) { return mFristTime ? T(id) : std::string(); };
  auto colon = [this](int id) { return mFristTime ? T(id) + ":" : std::string(); };
  switch (mMenu) {
    case M::Menu:
      return plain(TTS_MENU) + label(mMenus);
    case M::HomeBag:
      return colon(TTS_HOME_BAG) + label(mHomeBags);
    case M::GrabRes:
      return colon(TTS_RESOURCE) + label(mGrabRes);
    case M::StealRes:
      return colon(TTS_STEAL_RES) + label(mStealRes);
    case M::LeaveMainRoom:
      return T(TTS_YET_LEAVE_MAIN_ROOM);
    case M::EquipRoom:
      return T(TTS_EQUIP_SHEJITU);
    case M::Info:
      return colon(TTS_INFO) + label(mInfos) +
             (mInfos.Valid() ? InfoTip(mInfos.Selected()) : std::string());
    case M::MainRoom: {
      std::string text = plain(TTS_MAIN_ROOM) + label(mMainRooms);
      const msg::MainRoomInfo* main = Mgr().MainRoom();
      if (main && mMainRooms.Valid() && mMainRooms.Selected() == MainRoomType::Info)
        text += T(TTS_MAIN_ROOM_NOW_LEVEL, {N(main->level), N(Mgr().GetOpenNewRoomLevel())});
      return text;
    }
    case M::MainRoomUpLevel:
      return plain(TTS_UP_LEVEL) + label(mMainRoomUplevels) +
             (mMainRoomUplevels.Valid() ? MainRoomUpLevelTip(mMainRoomUplevels.Selected())
                                        : std::string());
    case M::RoomList:
      return PagedHead(T(TTS_ROOM_LIST)) + RoomListTip();
    case M::HomeAttribute:
      return (mFristTime ? label(mInfos) + ":" : std::string()) + label(mHomeAttributes);
    case M::HomeRecord:
      return PagedHead(T(TTS_HOME_OPERATION_RECORD_MENU)) + ListTip();
    case M::ChangePlan:
    case M::EquipRoomDesign:
    case M::PlanList:
      return PagedHead(T(TTS_PLAN_LIST)) + ListTip();
    case M::DecorateList:
      return PagedHead(T(TTS_DECORATE_LIST)) + ListTip();
    case M::RestsList:
      return PagedHead(T(TTS_RESTE_LIST)) + ListTip();
    case M::HomeAttributeBuddy:
    case M::HomeAttiirbuteAdd:
      return PagedHead(label(mHomeAttributes)) + ListTip();
    case M::RoomInfo:
      return colon(TTS_MAIN_ROOM) + label(mRoomTypes) +
             (mRoomTypes.Valid() ? RoomInfoTip(mRoomTypes.Selected()) : std::string());
    default:
      return {};
  }
}

std::string HomePanel::PagedHead(const std::string& head) {
  if (mFristTime) return head + ":" + ProjectUtils::GetPageTips(mPageNum, mPage);
  if (!mFirstInPage) return {};
  mFirstInPage = false;
  return ProjectUtils::GetPageTips(mPage);
}

std::string HomePanel::ListTip() {
  const int* bar = ListBar();
  const int at = bar ? ListIndex(*bar) : -1;
  switch (mMenu) {
    case M::HomeRecord: {
      if (at < 0 || at >= static_cast<int>(mHomeOperationRecordInfosList.size())) return {};
      const msg::HomeOperationRecordInfo& r = mHomeOperationRecordInfosList[at];
      return T(TTS_HOME_OPERATION_RECORD_INFO,
               {GetHomeOperationRecordType(r.operationType, true),
                Utils::GetOneTime(r.time, true, true), Chosen(r.content, r.contentPinyin)});
    }
    case M::ChangePlan:
    case M::EquipRoomDesign:
    case M::PlanList: {
      const auto& list = mMenu == M::PlanList ? mRoomSheJiTuList : mRoomDesignList;
      if (at < 0 || at >= static_cast<int>(list.size())) return {};
      return DesignTip(list[at]);
    }
    case M::DecorateList: {
      if (at < 0 || at >= static_cast<int>(mRoomJiaJuList.size())) return {};
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(mRoomJiaJuList[at]);
      const cfg::DecoCfg* deco = cfg::DecoCfg::Get(mRoomJiaJuList[at]);
      if (item == nullptr) return {};
      std::string text = Utils::GetTTSText(item->name, item->namePinyin);
      if (deco != nullptr)
        text += T(TTS_DECO_TYPE, {GetDecoTypeName(deco->type, true)}) + "," +
                T(TTS_DECO_QUALITY, {GetDecoQualityName(deco->quality, true)}) + ",";
      return text + Utils::GetTTSText(item->desc, item->descPinyin);
    }
    case M::RestsList: {
      if (at < 0 || at >= static_cast<int>(mRoomZaXiangList.size())) return {};
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(mRoomZaXiangList[at]);
      if (item == nullptr) return {};
      return Utils::GetTTSText(item->name, item->namePinyin) +
             Utils::GetTTSText(item->desc, item->descPinyin) +
             T(TTS_ZAXIANG_NUM, {N(hub::Bag().GetItemNum(mRoomZaXiangList[at]))});
    }
    case M::HomeAttributeBuddy: {
      if (at < 0 || at >= static_cast<int>(mDecoBuddyAddItionList.size())) return {};
      const int type = mDecoBuddyAddItionList[at];
      return T(TTS_ADD_BUDDY,
               {GetBuddyPropType(type, true),
                Utils::GetNumberTTSText(
                    Decimal(Mgr().GetBuddyAdditionInfo(type).buddyPropValue / 100.0), false)});
    }
    case M::HomeAttiirbuteAdd: {
      if (at < 0 || at >= static_cast<int>(mDecoAddItionList.size())) return {};
      const std::vector<msg::ExtraDropInfo>& adds = Mgr().GetAdditionInfo(0);
      const msg::ExtraDropInfo e =
          at < static_cast<int>(adds.size()) ? adds[at] : msg::ExtraDropInfo{};
      return T(TTS_ADD_DECO, {GetExtraDropType(mDecoAddItionList[at], true), N(e.extraProb / 100),
                              Utils::GetNumberTTSText(Decimal(e.extraDropMul / 10000.0), false)});
    }
    default:
      return {};
  }
}

std::string HomePanel::DesignTip(std::int64_t instanceId) {
  const msg::RoomDesignInfo* d = Mgr().GetRoomDesignInfo(instanceId);
  const cfg::RoomDesignCfg* row = d ? cfg::RoomDesignCfg::Get(d->roomDesignCfgId) : nullptr;
  if (row == nullptr) return {};
  std::string text =
      Utils::GetTTSText(row->name, row->pinyin) +
      T(TTS_ROOMDESIGN_DESCRIBE, {N(static_cast<std::int64_t>(d->mapDecoPosInfo.size()))});
  for (const auto& [key, pos] : d->mapDecoPosInfo)
    text += T(TTS_ROOMDESIGN_DECOTYPE, {GetDecoTypeName(pos.decoType, true)});
  return text;
}

std::string HomePanel::InfoTip(InfoType entry) const {
  if (entry == InfoType::RoomNum)
    return T(TTS_INFO_ROOM_NUM, {N(static_cast<std::int64_t>(Mgr().GetRoomList().size())),
                                 N(Mgr().GetOpenNewRoomLevel())});
  if (entry != InfoType::ResNum) return {};
  std::string list;
  bool any = false;
  for (int t = 0; t <= 3; ++t) {
    const msg::HomeStoreInfo* store = Mgr().GetHomeStoreInfo(t);
    if (store == nullptr) continue;
    any = true;
    list += GetResTypeName(t, true) + N(store->cur) + ",";
  }
  return T(any ? TTS_NOW_HAVE : TTS_NO_HAVE_RES) + list;
}

std::string HomePanel::MainRoomUpLevelTip(MainRoomUplevelType entry) const {
  const msg::MainRoomInfo* main = Mgr().MainRoom();
  if (main == nullptr) return {};
  const int level = main->level;
  const cfg::MainRoomUpgradeCfg* next = cfg::MainRoomUpgradeCfg::Get(level + 1);
  if (main->isUpgrading) {
    const int left = UpgradeSecondsLeft(*main);
    if (entry == MainRoomUplevelType::ResLevel && left < 1)
      return T(TTS_UPGRADE_SUCCESS, {N(level + 1)}) + Rewards(next);
    std::string text = T(TTS_MAIN_ROOM_UP_LEVEL_ING, {N(level), Duration(left)});
    if (entry == MainRoomUplevelType::GoldLevel) {
      const std::int64_t gold = next && next->costTime > 0 && left > 0
                                    ? static_cast<std::int64_t>(static_cast<double>(left) /
                                                                next->costTime * next->costGold)
                                    : 0;
      text += T(TTS_COST_GOLD, {N(gold)});
    }
    return text;
  }
  if (next == nullptr) return T(TTS_MAINROOM_MAX_LEVEL);
  std::string text = T(TTS_MAIN_ROOM_UP_LEVEL, {N(level)}) + Costs(next->listCostResAmount);
  if (entry == MainRoomUplevelType::ResLevel)
    return text + T(TTS_MAIN_ROOM_UP_LEVEL_2, {Duration(next->costTime)});
  return text + T(TTS_MAIN_ROOM_UP_LEVEL_COST_GOLD, {N(next->costGold)});
}

std::string HomePanel::RoomListTip() const {
  const int at = ListIndex(mRoomIndex);
  if (at < 0 || at >= static_cast<int>(mRoomList.size())) return {};
  const cfg::RoomCfg* row = cfg::RoomCfg::Get(mRoomList[at]);
  if (row == nullptr) return {};
  std::string text = Utils::GetTTSText(row->name, row->pinyin);
  const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomList[at]);
  if (room == nullptr) return text;
  if (room->roomDesignInfo.instanceId < 1)
    return text + T(TTS_NO_DESIGN_MENU, {GetRoomTypeName(row->roomType, true), N(room->level)});
  const cfg::RoomDesignCfg* design = cfg::RoomDesignCfg::Get(room->roomDesignInfo.roomDesignCfgId);
  if (design != nullptr)
    text += T(TTS_ROOM_MENU, {GetDesignQualityName(design->roomQuality, true),
                              GetRoomTypeName(design->roomType, true), N(room->level)});
  const msg::ProduceStateInfo& p = room->produceStateInfo;
  return text + T(p.isProducing   ? TTS_SHENGCHANGZHONG
                  : p.haveHarvest ? TTS_WEI_SHENGCHAN
                                  : TTS_WEI_SHOUQU);
}

std::string HomePanel::RoomInfoTip(RoomType entry) const {
  if (entry == RoomType::Into) return {};
  if (!mRoomInfo.roomDesignInfo.isEquiped) return T(TTS_NO_SHEJITU);
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(mRoomInfo.roomCfgId);
  if (room == nullptr) return {};
  const int level = mRoomInfo.level;
  const cfg::RoomUpgradeCfg* now =
      cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, level));
  switch (entry) {
    case RoomType::UpLevel: {
      std::string text = T(TTS_ROOM_SHENGJI, {N(level)});
      if (const cfg::RoomUpgradeCfg* next =
              cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(room->roomType, level + 1)))
        for (const cfg::HomeResAmount& c : next->listCostResAmount)
          text += T(TTS_ROOM_JIBEN_XINXI_TWO, {GetResTypeName(c.resType, true), N(c.amount)});
      return text + T(TTS_ROOM_SHENGJI_TWO);
    }
    case RoomType::Store:
      return T(TTS_ROOM_CANGKU, {N(mRoomInfo.roomStoreInfo.max), N(mRoomInfo.roomStoreInfo.cur),
                                 N(now ? now->storeProtectAmount : 0)});
    default:
      // The room's figures and its design are told by the room's own panel.
      return {};
  }
}

}  // namespace home
