// The home panel's menus: the grids and the bar lists of every state, what each shows (the grid's
// entries, the list's labels on the current page), entering a state on its first entry, and the
// swipe up back to the state each one comes from.

#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "features/home/HomePanelCommon.h"
#include "hub/IBuddies.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"

namespace home {

using namespace panel;

namespace {

using M = HomePanel::Menu;

// Enter and OnStepBack use this to tell the grids from the other states. A new grid state belongs
// here, in FillGrid and in the index resets of EnterGrid.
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

}  // namespace

// Rebuilds the state's entries on each call, so those that hang on the main room, the current room
// or the bag choice follow the data of the moment. Each entry pairs a text id with a kind, and the
// double tap acts on the kind, not on the position.
void HomePanel::FillGrid(Menu state) {
  const msg::MainRoomInfo* main = Mgr().MainRoom();
  // Without a touch menu nothing is shown, but the callers have filled the entry lists before this
  // point, so the double tap and the speech can still read them.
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
      // While the main room upgrades, this entry is left out and the silver one moves from
      // position 1 to position 0, so ask for the selected kind and never compare the index. An
      // unknown main room counts as not upgrading.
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
      // A buddy config id of 1 or more selects the label for a posted buddy. RobTip makes the same
      // test before it adds that buddy's description, so the two must stay alike.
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
      // Four confirm menus share one grid, with Confirm at 0 and Return at 1; only the confirming
      // word differs. NeighborType takes the last arm of the choice, so a further state added to
      // these cases would get its word unless given an arm of its own.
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
      // The choice comes from the entry still selected in the home bag grid, so that selection
      // must outlive the item list opened from it. For entries other than the plans and the rests
      // the menu stays empty.
      if (mHomeBags.Valid() && mHomeBags.Selected() == HomeBagType::PlanList)
        mCaoZuos.Add(TTS_BAG_SELL, CaoZuoMenu::Sell);
      else if (mHomeBags.Valid() && mHomeBags.Selected() == HomeBagType::RestsList)
        mCaoZuos.Add(TTS_BAG_USE, CaoZuoMenu::Use);
      put(mCaoZuos.texts, mCaoZuos.index, 4);
      return;
    case M::RobRival:
    case M::YetHaveRival:
      // These entries are ready strings, not text ids, so they bypass put. They are built even
      // without a touch menu, because RobDoubleTap and RobTip read the kinds and the spoken texts.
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

// The index is reset before FillGrid, which hands it to the touch menu, and tips comes last, when
// the state, the index and the entries are in place. With heading false the flag is left as it
// was, so a heading still pending is kept and no new one is asked for.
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
      // RobType does not reset this index, since its confirmation uses it to find the rival chosen
      // in the grid before.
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

// Returns the address of the index, so that ListAt can read it and EnterList can reset it through
// one table. A list state missing here would keep its old index on entry and get -1 from ListAt.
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

// Gives the position in the whole list, or -1 when the state has no bar list. It goes by mMenu, so
// a confirm grid opened from a list cannot use it to find the entry picked there; RobDoubleTap and
// SendRob call ListIndex on the kept index instead.
int HomePanel::ListAt() {
  const int* bar = ListBar();
  if (bar == nullptr) return -1;
  // The defender rooms' index counts the earlier pages already.
  return mMenu == M::Garrison ? *bar : ListIndex(*bar);
}

// Builds one label for each entry of the whole list, in list order; FillList passes the page on
// separately. A missing table row still gives an empty label, because skipping it would shift the
// later labels away from their entries.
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
      // The value is divided by 100.0 to keep its fraction: 250 shows as "2.5" and 200 as "2".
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
      // Additions are matched to the types by position, not by a lookup, so both lists must keep
      // the same order; a type past the end of the additions uses a default entry. The divisors
      // differ: an extraProb of 150 and an extraDropMul of 15000 both show as "1.5".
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

// The caller must have filled the state's list and dealt with an empty one. mMenu is set before
// ListBar, which picks the index by state. Zero also suits the defender rooms' index, which counts
// from the start of the list, because the page is reset too.
void HomePanel::EnterList(Menu state, bool heading) {
  mMenu = state;
  if (heading) mFristTime = true;
  mPage = 0;
  if (int* at = ListBar()) *at = 0;
  ShowBar();
  FillList(0);
  tips();
}

// Unlike EnterList this fetches the list itself and can select another bar than the first, counted
// on page 0.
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

// mRoomInfo is a copy, so it is refreshed before the design is tested, and the room's present
// design decides which of the two room menus opens. If the manager has no such room, the old copy
// is used.
void HomePanel::BackToRoom() {
  if (const msg::RoomInfo* room = Mgr().GetRoomInfo(mRoomInfo.roomCfgId)) mRoomInfo = *room;
  EnterGrid(mRoomInfo.roomDesignInfo.instanceId >= 1 ? M::RoomInfo : M::EquipRoom);
}

// The order of the branches matters: RoomInfo, EquipRoom, GarrisonType and RobBuddyType are grids
// too, but they need fresh room data or no new heading, so they are matched before the general
// grid branch at the end.
void HomePanel::OnStepBack() {
  const Menu target = BackOf(mMenu);
  if (mMenu == M::Menu) {
    ProjectUtils::CloseAllPanel(nullptr, true, false);
    return;
  }
  if (target == mMenu) return;
  // The page and the index are left as they were, so the player returns to the design selected
  // before; EnterList would jump to the first entry.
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
    // With no buddy to choose from, this list is skipped: the tip is spoken, then the garrison
    // menu opens.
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
    // mPage is not reset, so the player returns to the page the buddy was picked on, with its
    // first bar selected and no new heading.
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

// RoomInfo and GarrisonType are grids too, so they must be tested before IsGrid to get their room
// refreshed.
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

// The index already counts from the start of the list, so it is used as it is. The room is copied
// before the grid opens, because FillGrid labels an entry by its buddy and the later posting sends
// its id. If the index is out of range or the room unknown, mRoomInfo keeps its former room.
void HomePanel::BackToGarrisonType() {
  const int at = mGarrisonIndex;
  if (at >= 0 && at < static_cast<int>(mGarrisonList.size()))
    if (const msg::RoomInfo* room = Mgr().GetRoomInfo(mGarrisonList[at])) mRoomInfo = *room;
  EnterGrid(M::GarrisonType);
}
}  // namespace home
