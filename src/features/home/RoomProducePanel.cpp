/*
 * Runs the spoken menu of a producing room: in the player's own home it starts a run, collects the
 * yield and sets traps; in another player's home it steals. menuStage is the state of the whole
 * panel: the enter methods build a stage, tips() speaks it, and OnDoubleTap() acts on it. Requests
 * go through HomeMgr and then sent(), and their answers come back as HomeEvents that end in
 * result() or straight in the main menu. mCanDouble is the lock: while it is false, double taps
 * and all swipes but the one down are dropped. Room and config rows are looked up anew on each
 * use, so texts follow the current state.
 */
#include "features/home/RoomProducePanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "hub/IBag.h"
#include "hub/ShopParams.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using home::HomeEvent;
using home::HomeMgr;
using home::Num;
using home::Text;
using home::Words;
using home::msg::RoomInfo;
using home::msg::SRoomHarvest;
using home::msg::SRoomSteal;

namespace {

HomeMgr& Mgr() {
  return HomeMgr::Instance();
}

}  // namespace

void RoomProducePanel::OnCreated() {
  View::OnCreated();
  m_info = Owner().Find("m_info");
  BindLines("m_info/info/txt_info", "m_info/info/txt_tip");
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void RoomProducePanel::onInit() {
  InitMenuAndList();
}

// Picks the room once per showing and keeps only its id. Everything mResType and the trap item
// feed into is spoken by enterMainMenu(), so that call has to come last.
void RoomProducePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(HomeEvent::OnStartRoomProduce, [this](int r) { OnStartRoomProduce(r); });
  Join(HomeEvent::OnRoomSetTrap, [this](int n) { OnRoomSetTrap(n); });
  Join(HomeEvent::OnRoomHarvest, [this](const SRoomHarvest& m) { OnRoomHarvest(m); });
  Join(HomeEvent::OnRoomSteal, [this](const SRoomSteal& m) { OnRoomSteal(m); });
  HoldRoleControl();
  const HomeMgr::HomeMap& map = Mgr().homeMap();
  // A map without a room id counts as another player's home too: with roomCfgId 0 the panel works
  // on stealRoomInfo() even if inOtherHome is false.
  mInOtherHome = map.inOtherHome || map.roomCfgId < 1;
  // Cleared on each showing because only the own-home branch fills them; otherwise values of an
  // earlier room would remain during a theft.
  mRoomCfgId = 0;
  mTrapItemCfg = nullptr;
  mTrapItemCfgId = 0;
  const RoomInfo* target = nullptr;
  if (mInOtherHome) {
    target = &Mgr().stealRoomInfo().roomInfo;
  } else {
    mRoomCfgId = map.roomCfgId;
    target = Mgr().GetRoomInfo(mRoomCfgId);
    if (const cfg::HomeConstCfg* consts = Mgr().GetHomeConstCfg()) {
      mTrapItemCfgId = consts->trapItemCfgId;
      mTrapItemCfg = cfg::ItemCfg::Get(mTrapItemCfgId);
    }
  }
  const cfg::RoomCfg* row = target == nullptr ? nullptr : cfg::RoomCfg::Get(target->roomCfgId);
  // A null row covers both an unknown room and a room without a config entry. Leaving here keeps
  // the menu from being built without a resource type.
  if (row == nullptr) {
    // No room to work on: the spot stands on a map the home does not know.
    engine::Log::Info("[RoomProducePanel.onShow] no room, roomCfgId=" +
                      std::to_string(target == nullptr ? mRoomCfgId : target->roomCfgId));
    Hide();
    return;
  }
  mResType = row->produceResType;
  HideBoth();
  // Stays locked until enterMainMenu() has built its entries and unlocks.
  mCanDouble = false;
  resetLabel();
  enterMainMenu(true);
}

// --- The room and its rows -----------------------------------------------------------------

const RoomInfo* RoomProducePanel::room() const {
  // In another home this is never null, whereas the own-home lookup can be, so callers check the
  // result. Fetch it again instead of storing it, since answers may change the room behind it.
  if (mInOtherHome) return &Mgr().stealRoomInfo().roomInfo;
  return Mgr().GetRoomInfo(mRoomCfgId);
}

// The row depends on room type and level together, so cost, speed and produced item all follow the
// room's current level. Null when the room or its row is unknown; the readers below turn that into
// 0 or an empty text.
const cfg::RoomUpgradeCfg* RoomProducePanel::upgradeRow() const {
  const RoomInfo* r = room();
  if (r == nullptr) return nullptr;
  return cfg::RoomUpgradeCfg::Get(Mgr().GetRoomUpgradeCfgId(r->roomType, r->level));
}

const cfg::ItemCfg* RoomProducePanel::produceItem() const {
  const cfg::RoomUpgradeCfg* upg = upgradeRow();
  return upg == nullptr ? nullptr : cfg::ItemCfg::Get(upg->produceItemCfgId);
}

// Three lists are read in parallel by the same index, so the shortest one decides. With 4
// durations, 3 costs and 4 speeds, 3 rows are offered, indexes 0 to 2.
int RoomProducePanel::durationCount() const {
  const cfg::HomeConstCfg* consts = Mgr().GetHomeConstCfg();
  const cfg::RoomUpgradeCfg* upg = upgradeRow();
  if (consts == nullptr || upg == nullptr) return 0;
  // A duration without its cost or speed is not offered.
  return static_cast<int>(
      std::min({consts->listProduceDuration.size(), upg->listCostItemAmount.size(),
                upg->listProduceResSpeedPerHour.size()}));
}

// An index outside the list gives 0 instead of reading past its end. This matters for the
// durationIndex of a running production, which comes with the room's data and not from the menu.
std::int64_t RoomProducePanel::durationAt(int i) const {
  const cfg::HomeConstCfg* consts = Mgr().GetHomeConstCfg();
  if (consts == nullptr || i < 0 || i >= static_cast<int>(consts->listProduceDuration.size()))
    return 0;
  return consts->listProduceDuration[static_cast<std::size_t>(i)];
}

std::int64_t RoomProducePanel::costAt(int i) const {
  const cfg::RoomUpgradeCfg* upg = upgradeRow();
  if (upg == nullptr || i < 0 || i >= static_cast<int>(upg->listCostItemAmount.size())) return 0;
  return upg->listCostItemAmount[static_cast<std::size_t>(i)];
}

std::int64_t RoomProducePanel::speedAt(int i) const {
  const cfg::RoomUpgradeCfg* upg = upgradeRow();
  if (upg == nullptr || i < 0 || i >= static_cast<int>(upg->listProduceResSpeedPerHour.size()))
    return 0;
  return upg->listProduceResSpeedPerHour[static_cast<std::size_t>(i)];
}

std::int64_t RoomProducePanel::owned(int itemCfgId) const {
  return hub::Bag().GetItemNum(itemCfgId);
}

// A missing item gives empty words, so a sentence can still be put together around it.
Words RoomProducePanel::itemName(const cfg::ItemCfg* item) const {
  return item == nullptr ? Words{} : home::Named(item->name, item->namePinyin);
}

Words RoomProducePanel::itemUnit(const cfg::ItemCfg* item) const {
  return item == nullptr ? Words{} : home::Named(item->unit, item->unitPinyin);
}

// --- States --------------------------------------------------------------------------------

int RoomProducePanel::produceEntryId() const {
  const RoomInfo* r = room();
  if (r == nullptr) return TTS_PRODUCE;
  const home::msg::ProduceStateInfo& state = r->produceStateInfo;
  return state.isProducing ? TTS_PRODUCING : state.haveHarvest ? TTS_PRODUCE : TTS_PRODUCE_END;
}

// The common way back from answers, refusals and the other stages. AnswerCame() comes first so
// that no wait outlives the return to the menu. With isReset false the old selection stays, so
// stepping back from the trap number lands on the trap entry, index 1, again.
void RoomProducePanel::enterMainMenu(bool isReset) {
  AnswerCame();
  resetLabel();
  menuStage = RoomProduceMenu::MainMenu;
  mFirstTime = true;
  if (isReset) mMainIndex = 0;
  mMainMenuList.clear();
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  // Kind, shown text and spoken text are pushed together, because one index reads all three lists.
  auto add = [this](MainMenu kind, int id) {
    mMainMenuList.push_back(kind);
    mListMenuTxt.push_back(Utils::GetString(id));
    mListMenuTTS.push_back(Utils::GetTTSText(id));
  };
  if (mInOtherHome) {
    add(MainMenu::Steal, TTS_STEAL);
  } else {
    add(MainMenu::Produce, produceEntryId());
    add(MainMenu::SetTrap, TTS_SET_TRAP);
  }
  // std::clamp needs its upper bound to be no lower than its lower one. That holds here since each
  // branch above adds at least one entry.
  mMainIndex = std::clamp(mMainIndex, 0, static_cast<int>(mMainMenuList.size()) - 1);
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

void RoomProducePanel::enterTimeMenu(bool isReset) {
  resetLabel();
  menuStage = RoomProduceMenu::TimeMenu;
  mFirstTime = true;
  if (isReset) mTimeIndex = 0;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  // Rows are numbered like the config lists, so the selected index can be sent to StartProduce()
  // as it is.
  const int count = durationCount();
  for (int i = 0; i < count; ++i) {
    const Words entry = Text(TTS_PRODUCE_TIME, {home::Duration(durationAt(i))});
    mListMenuTxt.push_back(entry.shown);
    mListMenuTTS.push_back(entry.spoken);
  }
  // std::max keeps the upper bound at 0 when nothing is offered: 3 rows allow 0 to 2, no rows
  // allow only 0. In the empty case tips() returns before it reads the list.
  mTimeIndex = std::clamp(mTimeIndex, 0, std::max(0, count - 1));
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

// This stage has no rows: the grid is hidden and left and right swipes change mSetNumber. Starting
// at 1 is valid because OnDoubleTap() comes here only when at least one trap item is owned.
void RoomProducePanel::enterNumberMenu() {
  resetLabel();
  HideBoth();
  menuStage = RoomProduceMenu::NumberMenu;
  mSetNumber = 1;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mCanDouble = true;
  tips();
}

// Only the two stages with rows redraw the grid. The confirmations leave it and the entry lists as
// they were, so the main menu's rows remain behind them.
void RoomProducePanel::fill() {
  if (mTouchMenu == nullptr) return;
  int selected = 0;
  int level = 0;
  if (menuStage == RoomProduceMenu::MainMenu) {
    selected = mMainIndex;
    level = 2;
  } else if (menuStage == RoomProduceMenu::TimeMenu) {
    selected = mTimeIndex;
    level = 3;
  } else {
    return;
  }
  const int count = static_cast<int>(mListMenuTxt.size());
  mTouchMenu->Init(count, selected, level);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
}

// --- Speech --------------------------------------------------------------------------------

void RoomProducePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// Names the full cost and then the shortfall: a cost of 50 with 30 owned tells 50 and 20. Call it
// only when the stock is below the cost, or the second number would be zero or negative.
Words RoomProducePanel::notEnough(int i) const {
  const cfg::ItemCfg* item = produceItem();
  return Text(TTS_TIP_ITEM_NOT_ENOUGH,
              {itemName(item), Num(costAt(i)), itemUnit(item),
               Num(costAt(i) - owned(item == nullptr ? 0 : item->id)), itemUnit(item)});
}

// Returns the spoken text and, as a side effect, writes the shown one to txt_info. For an unknown
// room it returns an empty text and leaves the label alone.
std::string RoomProducePanel::GetProduceState() {
  const RoomInfo* r = room();
  if (r == nullptr) return {};
  const home::msg::ProduceStateInfo& state = r->produceStateInfo;
  const Words res = home::ResName(mResType);
  Words text;
  if (state.isProducing) {
    // The room stores only the time left, so the elapsed part is derived from the full duration:
    // 100 with 40 left gives 60. The yield so far is then worked out from those 60 and the speed
    // of that duration.
    const std::int64_t elapsed = durationAt(state.durationIndex) - state.leftTime;
    const std::int64_t produced = cfg::RoomUpgradeCfg::ProductionYield(
        elapsed, static_cast<std::int32_t>(speedAt(state.durationIndex)));
    text = Text(TTS_TIP_PRODUCING,
                {home::Duration(elapsed), Num(produced), res, home::Duration(state.leftTime)});
  } else if (state.haveHarvest) {
    text = Text(mInOtherHome ? TTS_PRODUCE : TTS_CHOOSE_PRODUCE_TIME);
  } else {
    text = Text(TTS_TIP_PRODUCE_END, {Num(state.harvestAmount), res, Num(state.leftAmount), res});
    // What is missing from the full harvest was stolen: 100 harvested with 80 left reports 20.
    // With nothing missing the sentence is left out.
    if (state.leftAmount < state.harvestAmount)
      text += Text(TTS_TIP_HAD_STEAL,
                   {Num(static_cast<std::int64_t>(state.harvestAmount) - state.leftAmount), res});
    text += Text(mInOtherHome ? TTS_DOUBLE_STEAL : TTS_DOUBLE_HARVEST);
  }
  if (txt_info != nullptr) SetLabelText(txt_info, text.shown);
  return text.spoken;
}

// Speaks the current stage, and for the menus and the trap number also refreshes a label.
// menuStage and the stage's index must be set before the call. The early returns for an index
// beyond the list speak nothing and leave mFirstTime as it was.
void RoomProducePanel::tips() {
  std::string text;
  const Words res = home::ResName(mResType);
  switch (menuStage) {
    case RoomProduceMenu::MainMenu: {
      if (mMainIndex >= static_cast<int>(mListMenuTTS.size())) return;
      text = mListMenuTTS[static_cast<std::size_t>(mMainIndex)];
      // Only the own home's first entry changes with the production state; the steal entry has a
      // fixed text.
      if (mMainIndex == 0 && !mInOtherHome) {
        // The run may have ripened since the menu was built: the entry as the room is now.
        const int id = produceEntryId();
        mListMenuTxt[0] = Utils::GetString(id);
        text = mListMenuTTS[0] = Utils::GetTTSText(id);
        if (mTouchMenu != nullptr) mTouchMenu->SetLabel(0, mListMenuTxt[0]);
      }
      if (mMainIndex == 0) {
        text += GetProduceState();
        if (mInOtherHome) {
          // What the thief should know of the room before trying.
          const HomeMgr::StealRoomInfo& steal = Mgr().stealRoomInfo();
          text += Text(TTS_TIP_STEAL_GET_NUMBER,
                       {Num(steal.leftStealTime), Num(steal.canStealNumber), res})
                      .spoken;
          if (steal.roomInfo.trapNum > 0) text += Text(TTS_TIP_HAVE_TRAP).spoken;
        }
      } else {
        const RoomInfo* r = room();
        Words detail = Text(TTS_TIP_CURRENT_TRAP, {Num(r == nullptr ? 0 : r->trapNum)});
        // The same test as in OnDoubleTap(): below one trap item, the double tap opens the shop
        // instead of the number stage. Change both together.
        detail += owned(mTrapItemCfgId) < 1
                      ? Text(TTS_TIP_TRAP_NOT_ENOUGH, {itemName(mTrapItemCfg)})
                      : Text(TTS_TIP_INCREASE_TRAP);
        if (txt_info != nullptr) SetLabelText(txt_info, detail.shown);
        text += detail.spoken;
      }
      break;
    }
    case RoomProduceMenu::TimeMenu: {
      if (mTimeIndex >= static_cast<int>(mListMenuTTS.size())) return;
      const int i = mTimeIndex;
      if (mFirstTime) text += Utils::GetTTSText(TTS_CHOOSE_PRODUCE_TIME) + ",";
      text += mListMenuTTS[static_cast<std::size_t>(i)] + ",";
      const cfg::ItemCfg* item = produceItem();
      // Owning exactly the cost is enough: 50 owned against 50 leaves 0 and is told as sufficient;
      // 49 leaves -1 and notEnough() names the missing 1.
      const std::int64_t left = owned(item == nullptr ? 0 : item->id) - costAt(i);
      const std::int64_t d = durationAt(i);
      const Words detail =
          left >= 0 ? Text(TTS_TIP_ITEM_ENOUGH, {itemName(item), Num(costAt(i)), itemUnit(item),
                                                 home::Duration(d), Num(speedAt(i)), res,
                                                 Num(cfg::RoomUpgradeCfg::ProductionYield(
                                                     d, static_cast<std::int32_t>(speedAt(i)))),
                                                 res})
                    : notEnough(i);
      if (txt_tip != nullptr) SetLabelText(txt_tip, detail.shown);
      text += detail.spoken;
      break;
    }
    case RoomProduceMenu::NumberMenu: {
      if (mFirstTime) text += Utils::GetTTSText(TTS_TIP_SWAP) + ",";
      const Words detail =
          Text(TTS_TIP_INCREASE_TRAP_NUMBER,
               {Num(mSetNumber), Num(mSetNumber), itemUnit(mTrapItemCfg), itemName(mTrapItemCfg)});
      if (txt_info != nullptr) SetLabelText(txt_info, detail.shown);
      text += detail.spoken;
      break;
    }
    // Only the speech is made here. OnDoubleTap() has already put the same sentence on txt_tip
    // when it entered the confirmation.
    case RoomProduceMenu::Harvest2:
      text = Text(TTS_TIP_EXCEED_RES_MAX, {res, res}).spoken;
      break;
    case RoomProduceMenu::Steal2:
      text = Text(TTS_TIP_STEAL_EXCEED_RES_MAX, {res, res}).spoken;
      break;
  }
  // Cleared once spoken, so that moving on to another duration or number reads just that value
  // without the opening phrase.
  mFirstTime = false;
  SpeakTip(text);
}

// --- Gestures ------------------------------------------------------------------------------

void RoomProducePanel::OnSelect(int index) {
  if (menuStage == RoomProduceMenu::TimeMenu)
    mTimeIndex = index;
  else if (menuStage == RoomProduceMenu::MainMenu)
    mMainIndex = index;
  else
    return;
  tips();
}

void RoomProducePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // The way out is never locked: a swipe down closes also while a request waits or its result
  // is spoken (the answer, come later, finds the panel gone); the other swipes wait.
  if (!mCanDouble && gesture.swipe != engine::SwipeDirection::Down) return;
  if (!StandardSwipe(gesture)) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Left:
      if (menuStage != RoomProduceMenu::NumberMenu) return;
      // Two upper limits apply, the cap for one request and the stock. With 3 trap items owned and
      // a higher cap, a swipe at 3 is refused and the number stays 3.
      if (mSetNumber >= kMaxTrapsOnce || mSetNumber >= owned(mTrapItemCfgId)) {
        message(Text(TTS_TIP_ONCE_MAX_LIMIT));
        return;
      }
      ++mSetNumber;
      tips();
      return;
    case engine::SwipeDirection::Right:
      if (menuStage != RoomProduceMenu::NumberMenu) return;
      if (mSetNumber <= 1) {
        message(Text(TTS_TIP_ONCE_MIN_LIMIT));
        return;
      }
      --mSetNumber;
      tips();
      return;
    default:
      return;
  }
}

void RoomProducePanel::OnSwipeDown() {
  resetLabel();
  SpokenPanel::OnSwipeDown();
}

// Only the main menu closes the panel. From any other stage this returns there with the selection
// kept, which is also how a confirmation is declined.
void RoomProducePanel::OnStepBack() {
  if (menuStage == RoomProduceMenu::MainMenu)
    Hide();
  else
    enterMainMenu(false);
}

// Call it after the request has gone to the manager. A refusal returns to the main menu at once,
// since no answer will follow; otherwise the wait is given the same menu as its way back.
void RoomProducePanel::sent(bool wasSent) {
  if (!wasSent) {
    // The manager refused and logged why: the room's state is told again.
    enterMainMenu(true);
    return;
  }
  AwaitAnswer(kName, [this] { enterMainMenu(true); });
}

// Carries out the current stage: it enters a further stage, sends a request or tells why it
// cannot. While a run is in progress, the produce entry plays the tap sound and does nothing more.
void RoomProducePanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  const RoomInfo* r = room();
  switch (menuStage) {
    case RoomProduceMenu::MainMenu: {
      if (mMainIndex < 0 || mMainIndex >= static_cast<int>(mMainMenuList.size()) || r == nullptr)
        return;
      const MainMenu kind = mMainMenuList[static_cast<std::size_t>(mMainIndex)];
      if (kind == MainMenu::Produce) {
        const home::msg::ProduceStateInfo& state = r->produceStateInfo;
        // A room without a design neither produces nor takes traps, so this comes before any look
        // at the production state.
        if (r->roomDesignInfo.roomDesignCfgId <= 0) {
          message(Text(TTS_NULL_DESIGN_TO_PRODUCE));
        } else if (state.isProducing) {
        } else if (state.haveHarvest) {
          enterTimeMenu(true);
        } else if (!Mgr().AddSomeResIsExceedMax(mResType, state.leftAmount)) {
          sent(Mgr().Harvest(mRoomCfgId, false));
        } else {
          // The stage changes before tips(), which chooses its text by it. The next double tap
          // then reaches the Harvest2 case and sends the same request without testing the store
          // again.
          menuStage = RoomProduceMenu::Harvest2;
          const Words res = home::ResName(mResType);
          if (txt_tip != nullptr)
            SetLabelText(txt_tip, Text(TTS_TIP_EXCEED_RES_MAX, {res, res}).shown);
          tips();
        }
      } else if (kind == MainMenu::SetTrap) {
        if (r->roomDesignInfo.roomDesignCfgId <= 0) {
          // Without a trap item there is no number to choose, so the shop takes this panel's
          // place. If the constants are missing, it is opened with start id 0.
          message(Text(TTS_NULL_DESIGN_TO_SET_TRAP));
        } else if (owned(mTrapItemCfgId) < 1) {
          const cfg::HomeConstCfg* consts = Mgr().GetHomeConstCfg();
          ShowChildView(
              "ShopPanel", -1,
              ShowShopParam{.StartShopId = consts == nullptr ? 0 : consts->trapItemShopId});
          Hide();
        } else {
          enterNumberMenu();
        }
      } else {
        const HomeMgr::StealRoomInfo& steal = Mgr().stealRoomInfo();
        const home::msg::HomeStoreInfo* store = Mgr().GetHomeStoreInfo(mResType);
        // Filling the store exactly still counts as fitting: 900 held plus 100 to steal against a
        // limit of 1000 goes straight through, while 101 asks first.
        if (store != nullptr && store->cur + steal.canStealNumber <= store->max) {
          Mgr().RoomSteal(Mgr().homeMap().roleId, steal.roomInfo.roomCfgId);
          // RoomSteal() gives no refusal to test here, so the wait starts in any case.
          sent(true);
        } else {
          // Without a store of that resource the theft is confirmed as one that overflows.
          menuStage = RoomProduceMenu::Steal2;
          const Words res = home::ResName(mResType);
          if (txt_tip != nullptr)
            SetLabelText(txt_tip, Text(TTS_TIP_STEAL_EXCEED_RES_MAX, {res, res}).shown);
          tips();
        }
      }
      return;
    }
    case RoomProduceMenu::TimeMenu: {
      const cfg::ItemCfg* item = produceItem();
      // Counted again at the tap, which also covers an empty menu, where mTimeIndex is 0 and the
      // count is 0.
      if (mTimeIndex >= durationCount()) return;
      // The stock is read again here, as it may have changed since the row was spoken. If it falls
      // short, the stage stays and another duration can be chosen.
      if (owned(item == nullptr ? 0 : item->id) - costAt(mTimeIndex) >= 0) {
        Mgr().StartProduce(mRoomCfgId, mTimeIndex);
        sent(true);
      } else {
        message(notEnough(mTimeIndex));
      }
      return;
    }
    case RoomProduceMenu::NumberMenu:
      sent(Mgr().SetTrap(mRoomCfgId, mSetNumber));
      return;
    case RoomProduceMenu::Harvest2:
      sent(Mgr().Harvest(mRoomCfgId, false));
      return;
    case RoomProduceMenu::Steal2:
      // The same room on both paths: the room being robbed.
      Mgr().RoomSteal(Mgr().homeMap().roleId, Mgr().stealRoomInfo().roomInfo.roomCfgId);
      sent(true);
      return;
  }
}

// --- Results -------------------------------------------------------------------------------

void RoomProducePanel::result(const Words& text) {
  AnswerCame();
  // Locked while the result is spoken.
  mCanDouble = false;
  NoticeThen(text.shown, text.spoken, [this] {
    enterMainMenu(true);
    mCanDouble = true;
  });
}

// Shared by harvest and theft; wordId names which of the two is told. Without a system part only
// the amount is spoken. With one, the total comes first and then its parts: 80 gained and 20 from
// the system are told as 100, 20 and 80.
void RoomProducePanel::gain(int wordId, std::int64_t resNumber, std::int64_t systemNumber) {
  const Words word = Text(wordId);
  const Words res = home::ResName(mResType);
  result(systemNumber < 1
             ? Text(TTS_NO_SYSTEM_NUMBER, {word, Num(resNumber), res})
             : Text(TTS_HAVE_SYSTEM_NUMBER, {word, word, Num(resNumber + systemNumber), res, res,
                                             Num(systemNumber), res, Num(resNumber), res}));
}

void RoomProducePanel::OnStartRoomProduce(int code) {
  if (code == home::msg::SStartRoomProduce::Success) {
    // The answer carries only a code, so the duration is read from mTimeIndex, which returning to
    // the main menu does not change.
    result(Text(TTS_TIP_START_PRODUCE_SUCCEED, {home::Duration(durationAt(mTimeIndex))}));
    return;
  }
  // A refused start: the room's state again.
  engine::Log::Info("[RoomProducePanel.OnStartRoomProduce] refused, result=" +
                    std::to_string(code));
  enterMainMenu(true);
}

// Tells two numbers: the count chosen in the number stage, still held in mSetNumber, and the count
// that came with the event.
void RoomProducePanel::OnRoomSetTrap(int trapNumber) {
  result(Text(TTS_TIP_SET_TRAP_SUCCEED, {Num(mSetNumber), Num(trapNumber)}));
}

void RoomProducePanel::OnRoomHarvest(const SRoomHarvest& msg) {
  // Here the yield had already been taken, so that is told instead of an amount. Any other failure
  // goes back to the main menu, which speaks the room's present state.
  if (msg.result == SRoomHarvest::HaveHarvest) {
    result(Text(TTS_ALREADY_HARVEST));
  } else if (msg.result == SRoomHarvest::Success) {
    gain(TTS_HARVEST, msg.resNumber, msg.systemNumber);
  } else {
    enterMainMenu(true);
  }
}

// Each outcome must either leave through Hide() or end the wait, directly or through result() and
// enterMainMenu(); a new code falls to the default and does the latter.
void RoomProducePanel::OnRoomSteal(const SRoomSteal& msg) {
  switch (msg.result) {
    case SRoomSteal::Success:
      gain(TTS_STEAL, msg.resNumber, msg.systemNumber);
      return;
    case SRoomSteal::NoStolenTimes:
      result(Text(TTS_TIP_STEAL_MAX));
      return;
    case SRoomSteal::NotHarvestState:
      result(Text(TTS_TIP_HAD_HARVEST));
      return;
    case SRoomSteal::TriggerTrap:
      // The escape game follows.
      Hide();
      return;
    case SRoomSteal::GameSuccess:
      // The manager tells the completed theft; the menu comes back without a word over it.
      AnswerCame();
      mCanDouble = true;
      // Set by hand because enterMainMenu() would speak. The entry lists need no rebuilding: in
      // another home the steal entry is the only one, and the Steal2 confirmation does not clear
      // it.
      menuStage = RoomProduceMenu::MainMenu;
      ShowGrid();
      fill();
      return;
    default:
      enterMainMenu(true);
      return;
  }
}
