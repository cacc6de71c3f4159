#include "features/home/HomePanel.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "engine/NotAvailable.h"
#include "engine/Text.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeNames.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ItemEvent.h"
#include "shell/Pager.h"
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
    case M::GarrisonType:
    case M::BuddyType:
    case M::RobRival:
    case M::YetHaveRival:
    case M::RobType:
    case M::RobBuddyType:
    case M::NeighborType:
    case M::CaoZuoMenu:
      return true;
    default:
      return false;
  }
}

// A rival's resources: each kind's name and amount.
std::string ResList(const std::map<int, std::int64_t>& amounts) {
  std::string text;
  for (const auto& [type, amount] : amounts) text += GetResTypeName(type, true) + N(amount);
  return text;
}

// The share of a room's store that one robbery takes, by the room's kind and level.
std::int64_t RobGain(const msg::RobTargetRoomInfo& room) {
  const cfg::RoomCfg* c = cfg::RoomCfg::Get(room.roomCfgId);
  const cfg::RoomUpgradeCfg* row =
      c ? cfg::RoomUpgradeCfg::Find(c->roomType, room.roomLevel) : nullptr;
  return row ? row->StoreShare(row->robbedCurRatioEachTime) : 0;
}

// The rooms of the chosen rob target.
std::vector<msg::RobTargetRoomInfo> TargetRooms() {
  std::vector<msg::RobTargetRoomInfo> rooms;
  for (const auto& [id, room] : Mgr().MyRobTarget().roomInfo) rooms.push_back(room);
  return rooms;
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
    case M::BattleReport:
      return M::GrabRes;
    case M::RobType:
      return M::RobRival;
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
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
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
  Join(HomeEvent::OnSetDefendBuddy, [this](const msg::SSetDefendBuddy& m) { OnSetDefendBuddy(m); });
  Join(HomeEvent::OnCanRobPlayers, [this](const msg::SGetCanRobPlayers&) { OnCanRobPlayers(); });
  Join(HomeEvent::OnSetRobTarget, [this](const msg::SSetRobTarget& m) { OnSetRobTarget(m); });
  Join(HomeEvent::OnRobTargetRoomInfo, [this] { OnRobTargetRoomInfo(); });
  Join(HomeEvent::OnRobTarget, [this](const msg::SRobTarget& m) { OnRobTarget(m); });
  Join(HomeEvent::OnGiveUpRobTarget, [this] { OnGiveUpRobTarget(); });
  Join(HomeEvent::OnGetCanStealPlayers,
       [this](const msg::SGetCanStealPlayers& m) { OnGetCanStealPlayers(m); });
  Join(HomeEvent::OnEnterRoomForSteal,
       [this](const msg::SEnterRoomForSteal& m) { OnEnterRoomForSteal(m); });
  Join(ItemEvent::OnUseItem, [this](const item::msg::SUseItem& m) { OnUseItem(m); });
  // The rob target chosen earlier, with its rooms and the robs left.
  Mgr().GetRobTargetRoomInfo();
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
    case M::GarrisonType:
      mGarrisonTypes.Clear();
      mGarrisonTypes.Add(
          mRoomInfo.homeBuddyInfo.buddyCfgId >= 1 ? TTS_HAVE_BUDDY : TTS_NOT_HAVE_BUDDY,
          GarrisonType::HaveOrNotHave);
      mGarrisonTypes.Add(TTS_REPLACE_LIST, GarrisonType::ReplaceList);
      put(mGarrisonTypes.texts, mGarrisonTypes.index, 4);
      return;
    case M::BuddyType:
    case M::RobType:
    case M::RobBuddyType:
    case M::NeighborType:
      mConfirms.Clear();
      mConfirms.Add(state == M::BuddyType      ? TTS_ZHUSHOU
                    : state == M::RobType      ? TTS_CONFIRM
                    : state == M::RobBuddyType ? TTS_PAIQIAN
                                               : TTS_JINRU,
                    ConfirmTypeMenu::Confirm);
      mConfirms.Add(TTS_RETURN, ConfirmTypeMenu::Return);
      put(mConfirms.texts, mConfirms.index, 4);
      return;
    case M::CaoZuoMenu:
      mCaoZuos.Clear();
      if (mHomeBags.Valid() && mHomeBags.Selected() == HomeBagType::PlanList)
        mCaoZuos.Add(TTS_BAG_SELL, CaoZuoMenu::Sell);
      else if (mHomeBags.Valid() && mHomeBags.Selected() == HomeBagType::RestsList)
        mCaoZuos.Add(TTS_BAG_USE, CaoZuoMenu::Use);
      put(mCaoZuos.texts, mCaoZuos.index, 4);
      return;
    case M::RobRival:
    case M::YetHaveRival:
      BuildRivals();
      if (!mTouchMenu) return;
      mTouchMenu->Init(static_cast<int>(mSelectRivalMenuTXT.size()), mSelectRivalIndex, 3);
      for (std::size_t i = 0; i < mSelectRivalMenuTXT.size(); ++i)
        mTouchMenu->SetLabel(static_cast<int>(i), mSelectRivalMenuTXT[i]);
      return;
    default:
      return;
  }
}

void HomePanel::BuildRivals() {
  mRivalKinds.clear();
  mSelectRivalMenuTXT.clear();
  mSelectRivalMenuTTS.clear();
  const HomeMgr::RobTargetStruct& target = Mgr().MyRobTarget();
  auto add = [this](SelectRivalMenu kind, std::string shown, std::string spoken) {
    mRivalKinds[static_cast<int>(mSelectRivalMenuTXT.size())] = kind;
    mSelectRivalMenuTXT.push_back(std::move(shown));
    mSelectRivalMenuTTS.push_back(std::move(spoken));
  };
  if (target.roleId < 1) {
    // At most three rivals are offered, then a fresh choice.
    const SelectRivalMenu players[] = {SelectRivalMenu::Player1, SelectRivalMenu::Player2,
                                       SelectRivalMenu::Player3};
    for (std::size_t k = 0; k < 3 && k < mSelectRivalList.size(); ++k)
      add(players[k], mSelectRivalList[k].name,
          Chosen(mSelectRivalList[k].name, mSelectRivalList[k].pinyin));
    add(SelectRivalMenu::Update, Utils::GetString(TTS_UPDATE_PLAYER), T(TTS_UPDATE_PLAYER));
  } else {
    add(SelectRivalMenu::Player, target.name, Chosen(target.name, target.pinyin));
    add(SelectRivalMenu::Waive, Utils::GetString(TTS_CHANGE_PLAYER), T(TTS_CHANGE_PLAYER));
  }
}

void HomePanel::EnterGrid(Menu state, bool heading) {
  mMenu = state;
  if (heading) mFristTime = true;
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
    case M::GarrisonType:
      mGarrisonTypes.index = 0;
      break;
    case M::BuddyType:
    case M::RobType:
    case M::RobBuddyType:
    case M::NeighborType:
      mConfirms.index = 0;
      break;
    case M::RobRival:
    case M::YetHaveRival:
      mSelectRivalIndex = 0;
      break;
    case M::CaoZuoMenu:
      mCaoZuos.index = 0;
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
    case M::Garrison:
      return &mGarrisonIndex;
    case M::BuddyList:
    case M::RobBuddyList:
      return &mBuddyIndex;
    case M::RivalRoomList:
      return &mRobTargetRoomIndex;
    case M::Neighbor:
      return &mCanStealIndex;
    case M::BattleReport:
      return &mHomeRobRecordIndex;
    case M::HomeStealRecord:
      return &mHomeStealRecordInfoIndex;
    default:
      return nullptr;
  }
}

int HomePanel::ListAt() {
  const int* bar = ListBar();
  if (bar == nullptr) return -1;
  // The defender rooms' index counts the earlier pages already.
  return mMenu == M::Garrison ? *bar : ListIndex(*bar);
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
    case M::Garrison:
      for (int id : mGarrisonList) {
        const cfg::RoomCfg* row = cfg::RoomCfg::Get(id);
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::BuddyList:
    case M::RobBuddyList:
      for (int id : mBuddyList) {
        // The defenders' list holds the buddies as kept, the robbers' their config ids.
        const std::optional<hub::IBuddies::BuddyInfo> info = hub::Buddies().GetBuddyInfo(id);
        const cfg::BuddyCfg* row =
            cfg::BuddyCfg::Get(mMenu == M::BuddyList && info ? info->buddyCfgId : id);
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::RivalRoomList:
      for (const msg::RobTargetRoomInfo& room : mRobTargetRoomList) {
        const cfg::RoomCfg* row = cfg::RoomCfg::Get(room.roomCfgId);
        shown.push_back(row ? row->name : std::string());
      }
      break;
    case M::Neighbor:
      for (const msg::CanStealPlayerInfo& p : mCanstealPlayers) {
        const cfg::RoomCfg* row = cfg::RoomCfg::Get(p.roomCfgId);
        shown.push_back(Utils::GetString(TTS_CHENGSHOU_LIST,
                                         {p.name, row ? GetRoomTypeName(row->roomType, false) : "",
                                          row ? GetResTypeName(row->produceResType, false) : "",
                                          std::to_string(p.canStealNumber)}));
      }
      break;
    case M::BattleReport:
      for (const msg::HomeRobRecordInfo& r : mHomeRobRecordInfoList)
        shown.push_back(RobRecordText(r, false));
      break;
    case M::HomeStealRecord:
      for (const msg::HomeStealRecordInfo& r : mHomeStealRecordInfoList)
        shown.push_back(StealRecordText(r, false));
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

void HomePanel::EnterList(Menu state, bool heading) {
  mMenu = state;
  if (heading) mFristTime = true;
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
  } else if (target == M::Garrison) {
    mGarrisonList = Mgr().GetRoomList();
    if (mGarrisonList.empty())
      SayTip(T(TTS_NO_ROOM));
    else
      EnterList(M::Garrison);
  } else if (target == M::GarrisonType) {
    BackToGarrisonType();
  } else if (target == M::BuddyList) {
    mBuddyList = Mgr().GetBuddyList();
    if (mBuddyList.empty())
      SayThen(T(TTS_NO_BUDDY), [this] { BackToGarrisonType(); });
    else
      EnterList(M::BuddyList);
  } else if (target == M::RivalRoomList) {
    // The heading is said only if it was still pending.
    mRobTargetRoomList = TargetRooms();
    if (!mRobTargetRoomList.empty()) EnterList(M::RivalRoomList, false);
  } else if (target == M::RobBuddyList) {
    mBuddyList = hub::Buddies().GetBuddiesCfgIdList();
    mMenu = M::RobBuddyList;
    mBuddyIndex = 0;
    ShowBar();
    FillList(0);
    tips();
  } else if (target == M::RestsList) {
    BackToHomeItems();
  } else if (target == M::RobBuddyType) {
    EnterGrid(M::RobBuddyType, false);
  } else if (target == M::Neighbor) {
    EnterList(M::Neighbor);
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
  Enter(mWaitFallback);
}

void HomePanel::Enter(Menu state) {
  if (state == M::RoomInfo)
    BackToRoom();
  else if (state == M::GarrisonType)
    BackToGarrisonType();
  else if (IsGrid(state))
    EnterGrid(state);
  else
    EnterList(state);
}

void HomePanel::BackToGarrisonType() {
  const int at = mGarrisonIndex;
  if (at >= 0 && at < static_cast<int>(mGarrisonList.size()))
    if (const msg::RoomInfo* room = Mgr().GetRoomInfo(mGarrisonList[at])) mRoomInfo = *room;
  EnterGrid(M::GarrisonType);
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
    case M::Garrison:
      mGarrisonIndex = inc + mPage * ListCol();
      break;
    case M::BuddyList:
    case M::RobBuddyList:
    case M::RivalRoomList:
    case M::Neighbor:
    case M::BattleReport:
    case M::HomeStealRecord:
      *ListBar() = inc;
      break;
    case M::GarrisonType:
      mGarrisonTypes.index = inc;
      break;
    case M::BuddyType:
    case M::RobType:
    case M::RobBuddyType:
    case M::NeighborType:
      mConfirms.index = inc;
      break;
    case M::RobRival:
    case M::YetHaveRival:
      mSelectRivalIndex = inc;
      break;
    case M::CaoZuoMenu:
      mCaoZuos.index = inc;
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
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  *bar = mMenu == M::Garrison ? mPage * ListCol() : 0;
  FillList(0);
  tips();
  return true;
}

bool HomePanel::PrevPage(bool twoFingers) {
  int* bar = ListBar();
  if (bar == nullptr) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  *bar = mMenu == M::Garrison ? mPage * ListCol() : 0;
  FillList(0);
  if (twoFingers) tips();
  return true;
}

void HomePanel::OnDoubleTap() {
  if (RobDoubleTap()) return;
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
      // The designs are sold elsewhere: the list is told again from its heading.
      mCaoZuos.index = 0;
      mFristTime = true;
      tips();
      return;
    case M::RestsList: {
      const cfg::ItemCfg* row = cfg::ItemCfg::Get(SelectedHomeItem());
      if (row == nullptr || !row->ifCanUse)
        SayTip(T(TTS_NO_CAOZUO));
      else
        EnterGrid(M::CaoZuoMenu);
      return;
    }
    case M::CaoZuoMenu: {
      if (!mCaoZuos.Valid() || mCaoZuos.Selected() != CaoZuoMenu::Use) return;
      const int item = SelectedHomeItem();
      if (const std::string refusal = hub::Bag().UseRefusal(item); !refusal.empty()) {
        SayTip(refusal);
        return;
      }
      mCanUseNum = static_cast<int>(hub::Bag().GetItemNum(item));
      mUseNum = 1;
      mMenu = M::UseNum;
      mFristTime = true;
      HideBoth();
      tips();
      return;
    }
    case M::UseNum: {
      mWaitFallback = M::RestsList;
      if (!hub::Bag().UseItem(SelectedHomeItem(), mUseNum)) {
        // Refused here: no answer will come.
        SayThen(T(TTS_NO_CAOZUO), [this] { BackToHomeItems(); });
        return;
      }
      Wait(M::Useing, true, M::RestsList, 0);
      return;
    }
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
  // The entry's answer that comes while every panel is being closed opens nothing: the closed
  // menu stays closed and silent.
  if (ProjectUtils::IsClosingAllPanel()) return;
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
      return colon(TTS_RESOURCE) + label(mGrabRes) +
             (mGrabRes.Valid() && mGrabRes.Selected() == GrabResType::PlayExplain
                  ? hub::Guide().GetIntro(kRobExplain)
                  : std::string());
    case M::StealRes:
      return colon(TTS_STEAL_RES) + label(mStealRes) +
             (mStealRes.Valid() && mStealRes.Selected() == StealResMenu::PlayExplain
                  ? hub::Guide().GetIntro(kStealExplain)
                  : std::string());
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
    case M::CaoZuoMenu:
      return label(mCaoZuos);
    case M::UseNum:
      return plain(TTS_JIA_JIAN_TISHI) + T(TTS_USE_NUM, {N(mUseNum)});
    default:
      return RobTip();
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
    const std::int64_t left = HomeMgr::UpgradeSecondsLeft(main->upgradeLeftTime);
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
  std::string text = T(TTS_MAIN_ROOM_UP_LEVEL, {N(level)});
  if (entry == MainRoomUplevelType::ResLevel) {
    // The resources are those the double tap checks: the current level's row names what an
    // upgrade from it costs; the next level's row its time.
    const cfg::MainRoomUpgradeCfg* row = cfg::MainRoomUpgradeCfg::Get(level);
    if (row != nullptr) text += Costs(row->listCostResAmount);
    return text + T(TTS_MAIN_ROOM_UP_LEVEL_2, {Duration(next->costTime)});
  }
  return text + Costs(next->listCostResAmount) +
         T(TTS_MAIN_ROOM_UP_LEVEL_COST_GOLD, {N(next->costGold)});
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
    case RoomType::Attribute: {
      const cfg::RoomDesignCfg* design =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      std::string text =
          T(TTS_ROOM_JIBEN_XINXI,
            {Utils::GetTTSText(room->name, room->pinyin),
             design ? GetRoomTypeQualityName(design->roomQuality, true) : std::string(), N(level),
             N(Mgr().GetRoomUpgradeMaxLevel(room->roomType)),
             now ? GetResTypeName(now->produceResType, true) : std::string(),
             GetRoomTypeName(room->roomType, true)});
      // The design's places counted by kind, in the order each kind first comes.
      std::vector<std::pair<int, int>> kinds;
      for (const auto& place : mRoomInfo.roomDesignInfo.mapDecoPosInfo) {
        const int decoType = place.second.decoType;
        auto it = std::find_if(kinds.begin(), kinds.end(),
                               [decoType](const auto& k) { return k.first == decoType; });
        if (it == kinds.end())
          kinds.emplace_back(decoType, 1);
        else
          ++it->second;
      }
      for (const auto& [kind, count] : kinds)
        text += T(TTS_ROOM_JIBEN_XINXI_TWO, {GetDecoTypeName(kind, true), N(count)});
      return text;
    }
    case RoomType::ChangePlan: {
      if (mRoomInfo.produceStateInfo.isProducing) return T(TTS_ROOM_NO_SHEJITU);
      const cfg::RoomDesignCfg* design =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      // The design is named as the player's: no spouse's name is known to the home.
      return T(TTS_ROOM_SHEJITU,
               {Chosen(hub::Role().Name(), hub::Role().NamePinyin()),
                design ? GetDesignQualityName(design->roomQuality, true) : std::string(),
                design ? GetRoomTypeName(design->roomType, true) : std::string()});
    }
    default:
      return {};
  }
}

}  // namespace home

namespace home {

// --- Defenders, robbing and stealing ------------------------------------------------------------

bool HomePanel::RobDoubleTap() {
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::GrabRes:
      if (!mGrabRes.Valid()) return true;
      switch (mGrabRes.Selected()) {
        case GrabResType::SelectRival:
          if (Mgr().MyRobTarget().roleId > 0) {
            EnterGrid(M::YetHaveRival);
          } else {
            Mgr().GetCanRobPlayers();
            Wait(M::GetCanRobIng, true, M::GrabRes, 0);
          }
          return true;
        case GrabResType::Garrison:
          mGarrisonList = Mgr().GetRoomList();
          if (mGarrisonList.empty())
            SayTip(T(TTS_NO_ROOM));
          else
            EnterList(M::Garrison);
          return true;
        case GrabResType::BattleReport:
          mHomeRobRecordInfoList = Mgr().GetHomeRobRecordInfos();
          if (mHomeRobRecordInfoList.empty())
            SayTip(T(TTS_NO_BATTLE));
          else
            EnterList(M::BattleReport);
          return true;
        case GrabResType::PlayExplain:
          return true;
      }
      return true;
    case M::StealRes:
      if (!mStealRes.Valid()) return true;
      if (mStealRes.Selected() == StealResMenu::Neighbor) {
        Mgr().GetCanStealPlayers();
        Wait(M::GetNeighborIng, true, M::StealRes, 0);
      } else if (mStealRes.Selected() == StealResMenu::Record) {
        mHomeStealRecordInfoList = Mgr().GetHomeStealRecordInfos();
        if (mHomeStealRecordInfoList.empty())
          SayTip(T(TTS_NO_HAVE_RECORD));
        else
          EnterList(M::HomeStealRecord);
      }
      return true;
    case M::Garrison:
      if (!within(mGarrisonList)) return true;
      BackToGarrisonType();
      return true;
    case M::GarrisonType:
      if (!mGarrisonTypes.Valid() || mGarrisonTypes.Selected() != GarrisonType::ReplaceList)
        return true;
      mBuddyList = Mgr().GetBuddyList();
      if (mBuddyList.empty())
        SayTip(T(TTS_NO_BUDDY));
      else
        EnterList(M::BuddyList);
      return true;
    case M::BuddyList:
    case M::RobBuddyList:
      if (within(mBuddyList)) EnterGrid(mMenu == M::BuddyList ? M::BuddyType : M::RobBuddyType);
      return true;
    case M::BuddyType: {
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        mBuddyList = Mgr().GetBuddyList();
        if (mBuddyList.empty())
          SayThen(T(TTS_NO_BUDDY), [this] { BackToGarrisonType(); });
        else
          EnterList(M::BuddyList);
        return true;
      }
      const int pick = ListIndex(mBuddyIndex);
      const int buddy =
          pick >= 0 && pick < static_cast<int>(mBuddyList.size()) ? mBuddyList[pick] : 0;
      if (buddy < 1 || mRoomInfo.roomCfgId < 1) return true;
      if (!mRoomInfo.roomDesignInfo.isEquiped) {
        SayTip(T(TTS_NO_DESIGN));
        return true;
      }
      Wait(M::SetBuddyIng,
           Mgr().SetSetDefendBuddy(buddy, hub::Role().RoleId(), mRoomInfo.roomCfgId),
           M::GarrisonType, TTS_SET_BUDDY_ALREADY_SET);
      return true;
    }
    case M::RobRival:
      if (mRivalKinds.count(mSelectRivalIndex) == 0) return true;
      if (mRivalKinds[mSelectRivalIndex] == SelectRivalMenu::Update) {
        Mgr().GetCanRobPlayers();
        Wait(M::GetCanRobIng, true, M::GrabRes, 0);
      } else {
        EnterGrid(M::RobType);
      }
      return true;
    case M::RobType:
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        EnterGrid(M::RobRival);
      } else if (mSelectRivalIndex < static_cast<int>(mSelectRivalList.size())) {
        Mgr().SetRobTarget(mSelectRivalList[mSelectRivalIndex].roleId);
        Wait(M::SetRobIng, true, M::RobRival, 0);
      }
      return true;
    case M::YetHaveRival:
      if (mRivalKinds.count(mSelectRivalIndex) == 0) return true;
      if (mRivalKinds[mSelectRivalIndex] == SelectRivalMenu::Waive) {
        Mgr().GiveUpRobTarget();
        Wait(M::WaiveRob, true, M::YetHaveRival, 0);
        return true;
      }
      mRobTargetRoomList = TargetRooms();
      if (mRobTargetRoomList.empty())
        SayTip(T(TTS_NO_ROOM_CAN_ROB));
      else
        EnterList(M::RivalRoomList);
      return true;
    case M::RivalRoomList:
      if (!within(mRobTargetRoomList)) return true;
      if (mRobTargetRoomList[at].defendType < 0) {
        SayTip(T(TTS_TARGET_NO_SHEJITU));
        return true;
      }
      mRobTargetRoomInfo = mRobTargetRoomList[at];
      mBuddyList = hub::Buddies().GetBuddiesCfgIdList();
      if (mBuddyList.empty())
        SayTip(T(TTS_NO_BUDDY));
      else
        EnterList(M::RobBuddyList);
      return true;
    case M::RobBuddyType:
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        mBuddyList = hub::Buddies().GetBuddiesCfgIdList();
        EnterList(M::RobBuddyList);
      } else {
        RobConfirmed();
      }
      return true;
    case M::BaoCang:
      SendRob();
      return true;
    case M::Neighbor:
      if (within(mCanstealPlayers)) EnterGrid(M::NeighborType);
      return true;
    case M::NeighborType: {
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        EnterList(M::Neighbor);
        return true;
      }
      const int pick = ListIndex(mCanStealIndex);
      if (pick < 0 || pick >= static_cast<int>(mCanstealPlayers.size())) return true;
      Mgr().EnterRoomForSteal(mCanstealPlayers[pick].roleId, mCanstealPlayers[pick].roomCfgId);
      Wait(M::EnterRoomForStealIng, true, M::Neighbor, 0);
      return true;
    }
    default:
      return false;
  }
}

void HomePanel::RobConfirmed() {
  // A store that cannot take the loot is warned of first; the robs left are counted after.
  if (Mgr().AddSomeResIsExceedMax(mRobTargetRoomInfo.resType, RobGain(mRobTargetRoomInfo))) {
    mMenu = M::BaoCang;
    mFristTime = true;
    HideBoth();
    tips();
    return;
  }
  SendRob();
}

void HomePanel::SendRob() {
  if (Mgr().MyRobTarget().leftRobTimes <= 0) {
    SayTip(T(TTS_NO_ROB_TIME));
    return;
  }
  const int pick = ListIndex(mBuddyIndex);
  const int buddy = pick >= 0 && pick < static_cast<int>(mBuddyList.size()) ? mBuddyList[pick] : 0;
  Wait(M::RobIng, Mgr().RobTarget(mRobTargetRoomInfo.roomCfgId, buddy), M::RobBuddyType,
       TTS_TARGET_NO_SHEJITU);
}

void HomePanel::OnSetDefendBuddy(const msg::SSetDefendBuddy& m) {
  using R = msg::SSetDefendBuddy;
  const int text = m.result == R::Success        ? TTS_SET_BUDDY_SUCCEED
                   : m.result == R::AlreadySet   ? TTS_SET_BUDDY_ALREADY_SET
                   : m.result == R::BuddyIsTaken ? TTS_SET_BUDDY_BUDDY_IS_TAKEN
                                                 : 0;
  if (text == 0) {
    EndWait();
    return;
  }
  SayThen(T(text), [this] { BackToGarrisonType(); });
}

void HomePanel::OnCanRobPlayers() {
  CancelDelay(mWaitId);
  mSelectRivalList = Mgr().CanRobPlayers();
  if (!mSelectRivalList.empty()) {
    EnterGrid(M::RobRival);
    return;
  }
  SayThen(T(TTS_NO_WANJJIA), [this] { EnterGrid(M::GrabRes); });
}

void HomePanel::OnSetRobTarget(const msg::SSetRobTarget& m) {
  if (m.result == msg::SSetRobTarget::ResNotEnough) {
    SayThen(T(TTS_NO_RES), [this] { EnterGrid(M::RobType); });
  } else if (m.result == msg::SSetRobTarget::Success) {
    // The target's rooms are asked for; their answer lists them.
    Mgr().GetRobTargetRoomInfo();
    Wait(M::SetRobIng, true, M::GrabRes, 0);
  } else {
    EndWait();
  }
}

void HomePanel::OnRobTargetRoomInfo() {
  if (mMenu != M::SetRobIng) return;
  mRobTargetRoomList = TargetRooms();
  if (mRobTargetRoomList.empty()) {
    SayThen(T(TTS_NO_ROOM_CAN_ROB), [this] { EnterGrid(M::GrabRes); });
    return;
  }
  CancelDelay(mWaitId);
  EnterList(M::RivalRoomList);
}

void HomePanel::OnRobTarget(const msg::SRobTarget& m) {
  using R = msg::SRobTarget;
  switch (m.result) {
    case R::ResLess:
      SayThen(T(TTS_TERGET_NO_RES), [this] { EnterGrid(M::RobBuddyType); });
      return;
    case R::SuccessAndGetRes:
      SayThen(T(TTS_ROB_SUCCEED, {GetResTypeName(m.resType, true), N(m.resNumber)}),
              [this] { EnterGrid(M::GrabRes); });
      return;
    case R::Success:
      // A battle follows; its result is told by the home itself.
      CancelDelay(mWaitId);
      return;
    default:
      EndWait();
      return;
  }
}

void HomePanel::OnGiveUpRobTarget() {
  if (Mgr().MyRobTarget().roleId < 1) {
    Mgr().GetCanRobPlayers();
    Wait(M::GetCanRobIng, true, M::GrabRes, 0);
  } else {
    CancelDelay(mWaitId);
    EnterGrid(M::YetHaveRival);
  }
}

void HomePanel::OnGetCanStealPlayers(const msg::SGetCanStealPlayers& m) {
  CancelDelay(mWaitId);
  if (!m.canstealPlayers.empty()) {
    mCanstealPlayers = m.canstealPlayers;
    EnterList(M::Neighbor);
    return;
  }
  SayThen(T(TTS_NO_RES_STEAL), [this] { EnterGrid(M::StealRes); });
}

void HomePanel::OnEnterRoomForSteal(const msg::SEnterRoomForSteal& m) {
  if (m.result == msg::SEnterRoomForSteal::Success) {
    CancelDelay(mWaitId);
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (const int refusal = EnterRefusal(m.result)) {
    // Refused: said, and the neighbours are offered again.
    SayThen(T(refusal), [this] { EnterList(M::Neighbor); });
  } else {
    EndWait();
  }
}

// --- Their tips ---------------------------------------------------------------------------------

std::string HomePanel::BuddyDescription(int buddyCfgId) const {
  const std::optional<hub::IBuddies::BuddyInfo> info = hub::Buddies().GetBuddyInfo(buddyCfgId);
  if (!info) return {};
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info->buddyCfgId);
  if (row == nullptr) return {};
  const double power =
      hub::Buddies().GetBuddyCombat(info->buddyCfgId, info->star, info->level, info->steplevel);
  return T(TTS_BUDDY_INFO, {Utils::GetTTSText(row->name, row->pinyin),
                            GetRoomDesignBuddyDefendName(row->homeDefendType, true), N(info->level),
                            N(static_cast<std::int64_t>(power + 0.5))});
}

namespace {

// The words of a rob or steal record, in their shown or spoken form.
struct RecordWords {
  bool tts;
  std::string Text(int id, const Utils::TextArgs& args) const {
    return tts ? T(id, args) : Utils::GetString(id, args);
  }
  std::string Num(std::int64_t n) const { return tts ? N(n) : std::to_string(n); }
  // Another player's name, spoken as text.
  std::string Name(const std::string& name, const std::string& pinyin) const {
    return tts ? Chosen(name, pinyin) : name;
  }
  template <class Row>
  std::string Of(const Row* row) const {
    if (row == nullptr) return {};
    return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
  }
  std::string Res(const cfg::RoomCfg* room) const {
    return room ? GetResTypeName(room->produceResType, tts) : std::string();
  }
  // The player's own records are dated like every other record.
  std::string Date(std::int64_t time) const { return Utils::GetOneTime(time, tts, false); }
};

}  // namespace

std::string HomePanel::RobRecordText(const msg::HomeRobRecordInfo& r, bool tts) const {
  const RecordWords w{tts};
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(r.roomCfgId);
  if (r.roleId1 == hub::Role().RoleId()) {
    const std::string rival = w.Name(r.roleId2Name, r.roleId2Pinyin);
    return r.isWin ? w.Text(TTS_SELF_ROB_SUCCEED,
                            {w.Date(r.time), rival, w.Res(room), w.Num(r.getNumber)})
                   : w.Text(TTS_SELF_ROB_DEFEAT, {w.Date(r.time), rival});
  }
  const std::string robber = w.Name(r.roleId1Name, r.roleId1Pinyin);
  const std::string buddy = w.Of(cfg::BuddyCfg::Get(r.attackbuddyCfgId));
  return r.isWin ? w.Text(TTS_OTHER_ROB_SUCCEED,
                          {w.Of(room), robber, buddy, w.Res(room), w.Num(r.robNumber)})
                 : w.Text(TTS_OTHER_ROB_DEFEAT, {robber, buddy, w.Of(room)});
}

std::string HomePanel::StealRecordText(const msg::HomeStealRecordInfo& r, bool tts) const {
  const RecordWords w{tts};
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(r.roomCfgId);
  if (r.roleId1 == hub::Role().RoleId()) {
    const std::string neighbour = w.Name(r.roleId2Name, r.roleId2Pinyin);
    return r.isSucceed ? w.Text(TTS_SELF_STEAL_SUCCEED,
                                {w.Date(r.time), neighbour, w.Res(room), w.Num(r.getNumber)})
                       : w.Text(TTS_SELF_STEAL_DEFEAT, {w.Date(r.time), neighbour});
  }
  const std::string thief = w.Name(r.roleId1Name, r.roleId1Pinyin);
  std::string said = r.isSucceed ? w.Text(TTS_OTHER_STEAL_SUCCEED,
                                          {w.Of(room), thief, w.Res(room), w.Num(r.stealNumber)})
                                 : w.Text(TTS_OTHER_STEAL_DEFEAT, {thief, w.Of(room)});
  if (r.isTraped) said += w.Text(TTS_XIANJIN, {});
  return said;
}

std::string HomePanel::RobTip() {
  auto plain = [this](int id) { return mFristTime ? T(id) : std::string(); };
  auto colon = [this](int id) { return mFristTime ? T(id) + ":" : std::string(); };
  auto confirm = [this] {
    return mConfirms.index >= 0 && mConfirms.index < static_cast<int>(mConfirms.texts.size())
               ? T(mConfirms.texts[mConfirms.index])
               : std::string();
  };
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::BuddyType:
      return plain(TTS_CAOZUO_MENU) + confirm();
    case M::RobType:
    case M::RobBuddyType:
    case M::NeighborType:
      return confirm();
    case M::BaoCang:
      return T(TTS_BAOCANG_TISHI);
    case M::RobRival:
    case M::YetHaveRival: {
      const int i = mSelectRivalIndex;
      std::string text = colon(TTS_SELECT_RIVAL);
      if (i >= 0 && i < static_cast<int>(mSelectRivalMenuTTS.size()))
        text += mSelectRivalMenuTTS[i];
      // The refresh entry after the offered rivals says its name alone.
      const auto kind = mRivalKinds.find(i);
      const bool rival = kind != mRivalKinds.end() && kind->second != SelectRivalMenu::Update;
      if (mMenu == M::RobRival && rival && i < static_cast<int>(mSelectRivalList.size())) {
        const msg::CanRobPlayerInfo& c = mSelectRivalList[i];
        text += T(TTS_YOUXIAO_LEVEL, {N(c.totalRoomLevel)}) + T(TTS_CAN_ROB_RES_NUM) +
                ResList({c.resType2Number.begin(), c.resType2Number.end()}) + T(TTS_PALYER_MENU_2);
        if (const cfg::HomeRobCostResNumber* cost =
                cfg::HomeRobCostResNumber::Get(c.totalRoomLevel))
          for (const cfg::HomeResAmount& a : cost->listRobCostResAmount)
            text += GetResTypeName(a.resType, true) + N(a.amount);
      } else if (mMenu == M::YetHaveRival && i == 0) {
        const HomeMgr::RobTargetStruct& t = Mgr().MyRobTarget();
        text += T(TTS_PALYER_MENU, {N(t.mainLevel)}) + ResList(t.resType2Number) +
                T(TTS_PALYER_MENU_3, {N(t.leftRobTimes)});
      }
      return text;
    }
    case M::RivalRoomList: {
      std::string text = PagedHead(T(TTS_ROOM_LIST));
      if (!within(mRobTargetRoomList)) return text;
      const msg::RobTargetRoomInfo& t = mRobTargetRoomList[at];
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(t.roomCfgId);
      const cfg::RoomUpgradeCfg* row =
          c ? cfg::RoomUpgradeCfg::Find(c->roomType, t.roomLevel) : nullptr;
      const std::int64_t kept = row ? row->StoreShare(row->storeProtectAmount) : 0;
      if (c) text += Utils::GetTTSText(c->name, c->pinyin);
      return text +
             T(TTS_ROB_ROOM_LIST, {GetRoomDesignBuddyDefendName(t.defendType, true), N(t.roomLevel),
                                   GetResTypeName(t.resType, true), N(t.resNumber), N(kept)});
    }
    case M::RobBuddyList: {
      std::string text = PagedHead(T(TTS_BUDDY_LIST));
      if (!within(mBuddyList)) return text;
      const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(mBuddyList[at]);
      if (row == nullptr) return text;
      const std::optional<hub::IBuddies::BuddyInfo> info = hub::Buddies().GetBuddyInfo(row->id);
      const hub::IBuddies::BuddyInfo b = info.value_or(hub::IBuddies::BuddyInfo{row->id});
      const double power =
          hub::Buddies().GetBuddyCombat(b.buddyCfgId, b.star, b.level, b.steplevel);
      return text + Utils::GetTTSText(row->name, row->pinyin) +
             T(TTS_ROB_BUDDY_MENU, {GetRoomDesignBuddyDefendName(row->homeDefendType, true),
                                    N(b.level), Utils::GetNumberTTSText(Decimal(power), false)});
    }
    case M::Garrison: {
      std::string text = PagedHead(T(TTS_ROOM_LIST));
      if (!within(mGarrisonList)) return text;
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(mGarrisonList[at]);
      const msg::RoomInfo* room = Mgr().GetRoomInfo(mGarrisonList[at]);
      if (c) text += Utils::GetTTSText(c->name, c->pinyin);
      if (room == nullptr) return text;
      return text +
             T(TTS_ROB_ROOM_MENU,
               {GetRoomDesignBuddyDefendName(room->roomDesignInfo.defendType, true), N(room->level),
                GetResTypeName(room->roomStoreInfo.resType, true), N(room->roomStoreInfo.cur)});
    }
    case M::GarrisonType: {
      std::string text = plain(TTS_CAOZUO_MENU);
      if (!mGarrisonTypes.Valid()) return text;
      text += T(mGarrisonTypes.texts[mGarrisonTypes.index]);
      if (mGarrisonTypes.Selected() == GarrisonType::HaveOrNotHave &&
          mRoomInfo.homeBuddyInfo.buddyCfgId >= 1)
        text += BuddyDescription(mRoomInfo.homeBuddyInfo.buddyCfgId);
      return text;
    }
    case M::BuddyList:
      return PagedHead(T(TTS_BUDDY_LIST)) +
             (within(mBuddyList) ? BuddyDescription(mBuddyList[at]) : std::string());
    case M::Neighbor: {
      std::string text = PagedHead(T(TTS_CAN_STEAL_LIST));
      if (!within(mCanstealPlayers)) return text;
      const msg::CanStealPlayerInfo& p = mCanstealPlayers[at];
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(p.roomCfgId);
      return text + T(TTS_CHENGSHOU_LIST,
                      {Chosen(p.name, p.pinyin), c ? GetRoomTypeName(c->roomType, true) : "",
                       c ? GetResTypeName(c->produceResType, true) : "", N(p.canStealNumber)});
    }
    case M::BattleReport:
      return PagedHead(T(TTS_BATTLE_REPORT)) +
             (within(mHomeRobRecordInfoList) ? RobRecordText(mHomeRobRecordInfoList[at], true)
                                             : std::string());
    case M::HomeStealRecord: {
      const std::string head =
          mStealRes.index >= 0 && mStealRes.index < static_cast<int>(mStealRes.texts.size())
              ? T(mStealRes.texts[mStealRes.index])
              : std::string();
      return PagedHead(head) + (within(mHomeStealRecordInfoList)
                                    ? StealRecordText(mHomeStealRecordInfoList[at], true)
                                    : std::string());
    }
    default:
      return {};
  }
}

}  // namespace home

namespace home {

// --- Home items ---------------------------------------------------------------------------------

void HomePanel::OnSwipe(const engine::Gesture& g) {
  if (!StandardSwipe(g) || mMenu != M::UseNum) return;
  if (g.swipe != engine::SwipeDirection::Left && g.swipe != engine::SwipeDirection::Right) return;
  mFristTime = false;
  if (g.swipe == engine::SwipeDirection::Left) {
    ProjectUtils::PlayAudioSwipeLeft();
    if (mUseNum > 1) --mUseNum;
  } else {
    ProjectUtils::PlayAudioSwipeRight();
    if (mUseNum < mCanUseNum) ++mUseNum;
  }
  tips();
}

int HomePanel::SelectedHomeItem() const {
  const int at = ListIndex(mRoomZaXiangIndex);
  return at >= 0 && at < static_cast<int>(mRoomZaXiangList.size()) ? mRoomZaXiangList[at] : 0;
}

void HomePanel::BackToHomeItems() {
  mRoomZaXiangList = hub::Bag().GetItemCfgIdList(cfg::ItemType::HomeItem);
  if (mRoomZaXiangList.empty())
    EnterGrid(M::HomeBag);
  else
    EnterList(M::RestsList);
}

void HomePanel::OnUseItem(const item::msg::SUseItem& m) {
  // Any use answered while the panel shows is told, then the home items are listed again.
  SayThen(hub::Bag().UseText(m), [this] {
    mRoomZaXiangList = hub::Bag().GetItemCfgIdList(cfg::ItemType::HomeItem);
    if (!mRoomZaXiangList.empty()) {
      EnterList(M::RestsList);
      return;
    }
    SayThen(T(TTS_NOT_ZAXIANG), [this] { EnterGrid(M::HomeBag); });
  });
}

}  // namespace home
