// The home panel's frame: its creation, what it joins on show, the swipe up's targets, the waits
// for the server, the gestures (the selection, the pages, the double tap of every state other
// than the defenders', the robbing and the stealing ones), the server's answers about the main
// room, the rooms and their designs, and the home items' use.

#include "features/home/HomePanel.h"

#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/HomeTables.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "features/home/HomePanelCommon.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ItemEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace home {

using namespace panel;

namespace {

using M = HomePanel::Menu;

// The highest main-room level: that of the table's last row in file order.
int MainRoomMaxLevel() {
  // Relies on the table's rows being sorted by rising level. A missing or empty table gives 0, and
  // MainRoomUpLevelDoubleTap then takes a main room of level 0 or more to be at its top.
  const auto* rows = cfg::MainRoomUpgradeCfg::GetAllList();
  return rows && !rows->empty() ? rows->back()->level : 0;
}

// The first cost the home store cannot pay; null when it pays them all.
const cfg::HomeResAmount* ShortCost(const std::vector<cfg::HomeResAmount>& costs, bool skipEmpty) {
  // The pointer returned points into `costs`, so it lasts only as long as that vector. Having
  // exactly the amount is enough: a cost of 50 passes with 50 in store. A resource without a store
  // entry counts as short even for an amount of 0, unless skipEmpty passes over such costs first.
  for (const cfg::HomeResAmount& c : costs) {
    if (skipEmpty && c.amount < 1) continue;
    const msg::HomeStoreInfo* store = Mgr().GetHomeStoreInfo(c.resType);
    if (store == nullptr || store->cur < c.amount) return &c;
  }
  return nullptr;
}

}  // namespace

// Maps a state to the one a step back, so a deep state unwinds one level at a time: BuddyType,
// BuddyList, GarrisonType, Garrison, GrabRes, Menu. Getting the same state back means that there
// is no parent here, so a new state that should lead somewhere needs its own case.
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
  // The answers are joined before the entry request further down is made, so that its answer finds
  // its handler in place.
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
  // Three ways in: with neither a parameter nor a child view the server is asked first; a return
  // from a child view opens the home bag, where the recipe panel was started; a parameter alone
  // opens the main menu at once.
  if (!param.has_value() && childView == nullptr) {
    // Silent until the server answers the entry.
    HideBoth();
    // True means that the request went out; the main menu is then opened by OnEnterMainRoom, not
    // here.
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
  // A wait timer left running would fire EndWait and enter a menu on a panel that is already
  // hidden.
  CancelDelay(mWaitId);
}

// `sent` is the result of a request the caller has already made, usually in the argument list
// itself, so the request goes out before the state changes. `refusal` is a text id read only when
// `sent` is false. The fallback is stored first because both the refusal and the timeout end in
// EndWait, which reads it.
void HomePanel::Wait(Menu waiting, bool sent, Menu fallback, int refusal) {
  mWaitFallback = fallback;
  if (!sent) {
    // Refused by the manager's own checks: no answer will come. Said, then back.
    SayThen(T(refusal), [this] { EndWait(); });
    return;
  }
  // OnDoubleTap's own switch has no case for the waiting states this file passes, so another
  // double tap does not send the request again from there.
  mMenu = waiting;
  HideBoth();
  // One id tracks the timer. Without this cancel an earlier timer would lose its id and could
  // still end the new wait too soon.
  CancelDelay(mWaitId);
  mWaitId = DelayCall(static_cast<float>(kWaitSeconds), [this] {
    // This timer has just fired, so its id is dropped before EndWait calls CancelDelay on the
    // field.
    mWaitId = 0;
    EndWait();
  });
}

void HomePanel::EndWait() {
  CancelDelay(mWaitId);
  Enter(mWaitFallback);
}

// Speaks and leaves the state and a running wait as they are; SayThen is the one for a message
// that moves the panel on.
void HomePanel::SayTip(const std::string& text) {
  SpeakTip(text);
}

void HomePanel::SayThen(const std::string& text, std::function<void()> then) {
  // Ends the wait as soon as there is something to say, as the timer could otherwise enter the
  // fallback state in the middle of the message and before `then`.
  CancelDelay(mWaitId);
  ThenWhileShown(SpeakTip(text), std::move(then));
}

// --- Gestures ----------------------------------------------------------------------------------

void HomePanel::OnTouchSelect(int inc) {
  // Despite its name, `inc` is the new position itself and not a step: it is assigned, not added
  // to the old index.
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
    // These lists share one write through ListBar(), which has to return a pointer for each state
    // named here. The value is a position within the page; ListIndex is applied to it later, when
    // the entry is looked up in the whole list.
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
      // Unlike the other lists, the garrison keeps an index over all pages. If ListCol() were 5,
      // position 1 on page 2 would be stored as 11.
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
  // The user has moved within the menu, so the flag that has it told from its heading is cleared
  // before the tip is spoken.
  mFristTime = false;
  tips();
}

bool HomePanel::NextPage() {
  int* bar = ListBar();
  // False tells the caller that no page was turned: the state has no list, or TurnPage found no
  // page to go to. Neither case changes anything.
  if (bar == nullptr) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  // The page is set before the bar because the garrison's first entry is worked out from it: with
  // 5 columns, page 2 starts at 10. The other lists start again at 0.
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
  // Only the two-finger turn speaks here; otherwise the page changes without a tip, though the
  // result is still true. NextPage speaks each time.
  if (twoFingers) tips();
  return true;
}

void HomePanel::OnDoubleTap() {
  // The robbing and stealing handlers get the tap first, and a true from either ends the matter.
  // The switch below sees just what both of them declined.
  if (RobDoubleTap() || StealDoubleTap()) return;
  switch (mMenu) {
    case M::Menu:
      // Valid() is asked before Selected() in each menu here, so a tap with nothing selected does
      // nothing.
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
          // An empty list is not opened: the tip is spoken and the menu stays. The other lists
          // below follow the same pattern.
          if (Mgr().GetRoomList().empty()) {
            SayTip(T(TTS_NO_HAVE_ROOM));
            return;
          }
          EnterRoomList(0);
          return;
        case MenuType::LeaveMainRoom:
          // Leaving takes two double taps. This one only changes the state and speaks; the request
          // is sent by the LeaveMainRoom case further down.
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
          // Read from the bag at each opening, since using items changes what it holds.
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
      // SelectedHomeItem gives 0 when the position is outside the list. A missing row and a row
      // that cannot be used get the same tip.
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
      // An empty string means that the item may be used; anything else is the reason, ready to be
      // spoken.
      if (const std::string refusal = hub::Bag().UseRefusal(item); !refusal.empty()) {
        SayTip(refusal);
        return;
      }
      // The number held is read once, here, and becomes the upper limit for the swipes in OnSwipe;
      // the choice starts at 1.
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
      // The request was accepted just above, so `sent` is true and the refusal id 0 is not read.
      // OnUseItem ends the wait, or the timer goes back to the items.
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
      // Without main-room data the && stops before the request, so Wait treats it as refused, says
      // that gold is short and returns to the main room.
      Wait(M::UpMainRoomLeveling, main && Mgr().OnCUpgradeMainRoomKillCD(main->level), M::MainRoom,
           TTS_NOT_HAVE_GOLD);
      return;
    }
    case M::LeaveMainRoom:
      // Starts its own timer instead of going through Wait, as OnCLeaveHome gives no result to
      // test here. If OnLeaveHome has not come after kWaitSeconds, EndWait goes back to the main
      // menu.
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
      // Keeps a copy, so later changes in the manager do not show in it. DesignsAgain refreshes
      // it, and RoomUpLevelDoubleTap asks the manager for the current room instead.
      mRoomInfo = *room;
      // An instance id below 1 means that no design is placed, and such a room gets the menu for
      // equipping one.
      EnterGrid(mRoomInfo.roomDesignInfo.instanceId >= 1 ? M::RoomInfo : M::EquipRoom);
      return;
    }
    case M::RoomInfo:
      if (!mRoomTypes.Valid()) return;
      switch (mRoomTypes.Selected()) {
        case RoomType::Into:
          // Team and battle are tested first so that each gets its own message; a refusal by
          // OnCEnterRoom after that is put down to the map.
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
      // 0 means that no design is selected, so there is nothing to send.
      if (design == 0) return;
      Wait(M::EquipRoomDesign2, Mgr().EquipRoomDesign(mRoomInfo.roomCfgId, design), M::RoomInfo,
           TTS_YET_EQUIP_DESIGN);
      return;
    }
    case M::ChangePlan: {
      if (SelectedDesign() == 0) return;
      // The figure spoken is the sellsilver of the design now in place, not of the one chosen, and
      // 0 when its row is missing. Nothing is sent until the next double tap, in DoubleChangePlan.
      const cfg::RoomDesignCfg* placed =
          cfg::RoomDesignCfg::Get(mRoomInfo.roomDesignInfo.roomDesignCfgId);
      HideBoth();
      mMenu = M::DoubleChangePlan;
      SayTip(T(TTS_DOUBLE_CHANGE_PLAN, {N(placed ? placed->sellsilver : 0)}));
      return;
    }
    case M::DoubleChangePlan: {
      // OnTouchSelect has no case for DoubleChangePlan, so a touch cannot move the choice made in
      // ChangePlan before it is read again here.
      const std::int64_t design = SelectedDesign();
      // A design already equipped is exchanged, without a wait timer; otherwise the chosen one is
      // equipped, with the usual wait.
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
    // The resource upgrade takes its cost from the row of the current level, the gold one below
    // from the row of the next: at level 4 they read rows 4 and 5. Without a row the cost test is
    // skipped and the manager's answer decides.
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
    // Gold equal to the price is enough. The gold is widened to a signed 64-bit number for the
    // comparison.
    if (static_cast<std::int64_t>(hub::Role().Gold()) < Mgr().KillCDGold()) {
      SayTip(T(TTS_NOT_HAVE_GOLD));
      return;
    }
    Wait(M::UpMainRoomLeveling, Mgr().OnCUpgradeMainRoomKillCD(main->level), M::MainRoom,
         TTS_NOT_HAVE_GOLD);
    return;
  }
  const cfg::MainRoomUpgradeCfg* next = cfg::MainRoomUpgradeCfg::Get(main->level + 1);
  // The null test also covers a gap in the table below the top level, and it guards the uses of
  // `next` in the branches that follow.
  if (atTop || next == nullptr) {
    SayTip(T(TTS_MAX_LEVEL));
  } else if (ShortCost(next->listCostResAmount, false) != nullptr) {
    // The gold way needs the resources as well as the gold, and a lack of resources is told first.
    SayTip(T(TTS_NOT_HAVE_ZIYUAN));
  } else if (static_cast<std::int64_t>(hub::Role().Gold()) < next->costGold) {
    SayTip(T(TTS_NOT_HAVE_GOLD));
  } else {
    // Only the price is told here; the double tap handled under ConfirmGold sends the request.
    mMenu = M::ConfirmGold;
    HideBoth();
    SayTip(T(TTS_CONFIRM_GOLD, {N(next->costGold)}));
  }
}

void HomePanel::RoomUpLevelDoubleTap() {
  // Asks the manager again because the level in mRoomInfo may be out of date after an upgrade.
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
  // Costs of 0 are skipped here, so a resource the store does not list is no obstacle when none of
  // it is needed. The main room's test does not skip them.
  if (row != nullptr && ShortCost(row->listCostResAmount, true) != nullptr) {
    SayTip(T(TTS_NOT_HAVE_RES));
    return;
  }
  Wait(M::UpRoomLevelIng, Mgr().UpgradeRoom(mRoomInfo.roomCfgId), M::RoomInfo, TTS_NOT_HAVE_RES);
}

// --- Answers -----------------------------------------------------------------------------------

int HomePanel::EnterRefusal(int result) {
  using R = msg::EnterResults;
  // 0 stands for success and for results not listed here. The callers use it as a condition, so
  // they speak only when there is a text.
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
    // A refused entry leaves no menu to return to, so the panel hides once the reason has been
    // spoken.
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
      // An unknown result says nothing and leaves the timer alone, so a wait still running ends in
      // its fallback. The kill-CD, room upgrade and equip answers do the same.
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
    // Cancelled before the panels close, so that EndWait cannot bring the room's menu back
    // afterwards. A result that is neither success nor a known refusal leaves the timer to end the
    // wait.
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
      // The room is needed only for its type. The level comes from the answer, so the row is right
      // whether or not the manager's copy has been raised yet: an answer with level 5 reads the
      // row of level 5. If the room or the row is missing, just the new level is told.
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
  // Gives 0 when the list is empty or the position lies outside it, which the callers can test
  // for.
  const int at = ListIndex(mRoomDesignIndex);
  return at >= 0 && at < static_cast<int>(mRoomDesignList.size()) ? mRoomDesignList[at] : 0;
}

void HomePanel::DesignsAgain(bool orBack) {
  // The room is refreshed first, because its type picks the designs and its isEquiped decides in
  // DoubleChangePlan between exchanging and equipping. If the manager no longer has the room, the
  // old copy stays in use.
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
  // An already equipped design ends like a success: the list is read again, so it shows the
  // manager's current state.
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
      // A change starts no wait timer, so after an unknown result the room's menu, already shown,
      // simply stays.
      return;
  }
  // Refusals lead back to the designs as well, so another one can be chosen at once.
  SayThen(T(text), [this] { DesignsAgain(false); });
}

void HomePanel::OnLeaveHome() {
  CancelDelay(mWaitId);
  ProjectUtils::CloseAllPanel(this, true, false);
}

// --- Home items ---------------------------------------------------------------------------------

void HomePanel::OnSwipe(const engine::Gesture& g) {
  // StandardSwipe comes first in the test, so it sees the swipe in all states; only what it lets
  // through can change the number of items to use.
  if (!StandardSwipe(g) || mMenu != M::UseNum) return;
  if (g.swipe != engine::SwipeDirection::Left && g.swipe != engine::SwipeDirection::Right) return;
  mFristTime = false;
  if (g.swipe == engine::SwipeDirection::Left) {
    ProjectUtils::PlayAudioSwipeLeft();
    // The number stays within 1 and mCanUseNum: with 3 held, swipes to the right give 2, 3, 3. At
    // a limit the sound and the tip still come, so the user hears the unchanged number.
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
  // Using items may have taken the last one, so the list is read anew, and an empty one leads to
  // the bag menu instead.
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
