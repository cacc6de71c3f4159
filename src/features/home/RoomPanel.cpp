/*
 * Drives the spoken menus of a room as a state machine over menuStage. The enter functions set the
 * stage and rebuild the shown and spoken entries side by side; fill then puts the labels on the
 * grid or list, and tips reads the current entry. OnSelect moves the index of the stage,
 * OnDoubleTap acts on it and OnStepBack returns to the stage before. Requests go to HomeMgr, and
 * their answers come back as events that end the wait, speak the outcome and open a menu again.
 * mCanDouble locks double taps and all swipes but the one down.
 */
#include "features/home/RoomPanel.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeNames.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using home::HomeEvent;
using home::HomeMgr;
using home::Num;
using home::Text;
using home::Words;
using home::msg::DecoEventInfo;
using home::msg::DecoInfo;
using home::msg::DecoPosInfo;
using home::msg::RoomInfo;
using home::msg::SChangeRoomDesign;

namespace {

HomeMgr& Mgr() {
  return HomeMgr::Instance();
}

int PageCount(std::size_t count) {
  return shell::Pager(static_cast<int>(count), RoomPanel::kPageSize).Pages();
}

// The flag asks for the shown form (false) or the spoken one (true), in the order in which Words
// holds them.
Words DecoTypeName(int type) {
  return {home::GetDecoTypeName(type, false), home::GetDecoTypeName(type, true)};
}

Words DecoQualityName(int quality) {
  return {home::GetDecoQualityName(quality, false), home::GetDecoQualityName(quality, true)};
}

// An id without an item row gives empty words, so callers may pass 0 for "no decoration".
Words ItemName(int itemCfgId) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  return item == nullptr ? Words{} : home::Named(item->name, item->namePinyin);
}

// The cost text of a list of resource amounts: "," name amount, for each.
Words CostText(const std::vector<std::pair<int, std::int64_t>>& costs) {
  Words out;
  // The comma stands before each name, so the result can follow other text directly, and an empty
  // list adds nothing, not even a comma.
  for (const auto& [resType, amount] : costs)
    out += home::Same(",") + home::ResName(resType) + Num(amount);
  return out;
}

// The level cap a design's quality puts on its decorations (0: none).
int QualityCap(int roomQuality, int ownMax) {
  // Quality 0 leaves the decoration its own maximum. With quality 2 the cap is 5: a decoration at
  // level 4 may go on, one at level 5 may not. An unknown quality, such as the -1 OnDoubleTap
  // passes when the design has no row, gives 0 and so no cap.
  switch (roomQuality) {
    case 0:
      return ownMax;
    case 1:
      return 7;
    case 2:
      return 5;
    case 3:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

void RoomPanel::OnCreated() {
  View::OnCreated();
  BindLines("info/info/txt_info", "info/txt_tip");
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void RoomPanel::onInit() {
  InitMenuAndList();
}

void RoomPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool two) { return OnSwipeRight2Fingers(two); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(HomeEvent::OnEquipDeco, [this](int r) { OnEquipDeco(r); });
  Join(HomeEvent::OnUpgradeDeco, [this](int r) { OnUpgradeDeco(r); });
  Join(HomeEvent::OnChangeDeco, [this](int r) { OnChangeDeco(r); });
  Join(HomeEvent::OnUnEquipDeco, [this](int r) { OnUnEquipDeco(r); });
  Join(HomeEvent::OnChangeRoomDesign,
       [this](const SChangeRoomDesign& m) { OnChangeRoomDesign(m); });
  Join(HomeEvent::OnInteractionFinished,
       [this](int r, int id, const drop::msg::DropInfo& d) { OnInteractionFinished(r, id, d); });
  Join(HomeEvent::OnUpdateDecoEvent, [this] { OnUpdateDecoEvent(); });
  HoldRoleControl();
  const HomeMgr::HomeMap& map = Mgr().homeMap();
  mInOtherHome = map.inOtherHome;
  // The id is 0 in another player's home or when no room is set. room() then returns null, and the
  // lookups built on it find nothing.
  mRoomCfgId = !map.inOtherHome && map.roomCfgId > 0 ? map.roomCfgId : 0;
  HideBoth();
  mCanDouble = false;
  resetLabel();
  enterMainMenu(true);
}

// --- The room ------------------------------------------------------------------------------

const RoomInfo* RoomPanel::room() const {
  // Looked up on each call and not kept in a member, so after an answer from the server the menus
  // are built from the room as it stands then.
  return mRoomCfgId > 0 ? Mgr().GetRoomInfo(mRoomCfgId) : nullptr;
}

// Turns the menu index into the position's key. With keys 3, 5 and 9, index 1 gives 5, although
// the player hears it as position 2. An index outside the list gives 0.
int RoomPanel::selectedPos() const {
  if (mDecoMenuIndex < 0 || mDecoMenuIndex >= static_cast<int>(mDecoPos.size())) return 0;
  return mDecoPos[static_cast<std::size_t>(mDecoMenuIndex)];
}

const DecoPosInfo* RoomPanel::posInfo() const {
  const RoomInfo* r = room();
  if (r == nullptr) return nullptr;
  // The result points into the room's own map, so it is meant for use at once, not for keeping
  // while the room may change.
  auto it = r->roomDesignInfo.mapDecoPosInfo.find(selectedPos());
  return it == r->roomDesignInfo.mapDecoPosInfo.end() ? nullptr : &it->second;
}

const DecoInfo* RoomPanel::placedDeco() const {
  const RoomInfo* r = room();
  if (r == nullptr) return nullptr;
  auto it = r->mapDecoPos2DecoInfo.find(selectedPos());
  // An entry whose decoCfgId is below 1 counts as an empty position, the same as no entry.
  return it == r->mapDecoPos2DecoInfo.end() || it->second.decoCfgId < 1 ? nullptr : &it->second;
}

// mListIndex counts within the page, so it is looked up in the page's slice and not in the full
// list. The confirmation for a change leaves both the slice and the index alone, which is how
// ChangeDeco2 still knows the chosen decoration. Returns 0 when nothing is selected.
int RoomPanel::selectedDeco() const {
  if (mListIndex < 0 || mListIndex >= static_cast<int>(mCurrentCanEquipDecoList.size())) return 0;
  return mCurrentCanEquipDecoList[static_cast<std::size_t>(mListIndex)];
}

const DecoEventInfo* RoomPanel::chosenEvent() const {
  const int n = static_cast<int>(mCurrentDecoEventList.size());
  // buddyInteractionFillMenu lists the page from its last event to its first, and this undoes that
  // order: with 4 events on the page, index 0 is element 3 and index 3 is element 0.
  const int i = n - 1 - mListIndex;
  if (i < 0 || i >= n) return nullptr;
  return &mCurrentDecoEventList[static_cast<std::size_t>(i)];
}

// --- States --------------------------------------------------------------------------------

void RoomPanel::clearEntries() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
}

// Both lists grow together, so one index fits the label and the speech. Code that pushes to them
// directly has to keep them the same length.
void RoomPanel::addEntry(const Words& entry) {
  mListMenuTxt.push_back(entry.shown);
  mListMenuTTS.push_back(entry.spoken);
}

// Ends a pending wait and unlocks the gestures itself, so it can be called straight from a
// callback. With isReset false the earlier selection is kept, as when stepping back from a
// submenu.
void RoomPanel::enterMainMenu(bool isReset) {
  AnswerCame();
  resetLabel();
  menuStage = RoomMenu::MainMenu;
  clearEntries();
  mFirstTime = true;
  if (isReset) mMainIndex = 0;
  mMainMenuList.clear();
  // mMainMenuList records what each entry means, pushed in step with the labels. In another
  // player's home index 0 is therefore ExitRoom, while at home it is PutDeco, and OnDoubleTap must
  // go through this list instead of the bare index.
  if (!mInOtherHome) {
    mMainMenuList.push_back(MainMenu::PutDeco);
    addEntry(Text(TTS_PUT_DECO));
    mMainMenuList.push_back(MainMenu::BuddyInteraction);
    addEntry(Text(TTS_BUDDY_INTERACTIVE));
  }
  mMainMenuList.push_back(MainMenu::ExitRoom);
  addEntry(Text(TTS_EXIT_ROOM));
  mMainIndex = std::clamp(mMainIndex, 0, static_cast<int>(mMainMenuList.size()) - 1);
  ShowGrid();
  mCanDouble = true;
  fill();
  tips();
}

// Like the main menu it ends the wait and unlocks. A refused request and a result code without a
// text come here directly, with no other step that would do so.
void RoomPanel::enterDecoMenu(bool isReset) {
  AnswerCame();
  resetLabel();
  mDecoPos.clear();
  clearEntries();
  menuStage = RoomMenu::DecoMenu;
  ShowBar();
  mFirstTime = true;
  if (isReset) mDecoMenuIndex = 0;
  if (const RoomInfo* r = room()) {
    // The map's keys come in ascending order; the player counts them from 1.
    int n = 0;
    for (const auto& [pos, info] : r->roomDesignInfo.mapDecoPosInfo) {
      ++n;
      addEntry(Text(TTS_POS) + Num(n));
      mDecoPos.push_back(pos);
    }
  }
  // The kept index may lie past the end if the room now has fewer positions. With no positions
  // size - 1 is -1; max raises it to 0, since std::clamp needs a lower bound that is not above the
  // upper one.
  mDecoMenuIndex =
      std::clamp(mDecoMenuIndex, 0, std::max(0, static_cast<int>(mDecoPos.size()) - 1));
  mCanDouble = true;
  fill();
  tips();
}

void RoomPanel::enterDecoOperationMenu(bool isReset) {
  resetLabel();
  clearEntries();
  menuStage = RoomMenu::DecoOperationMenu;
  ShowGrid();
  mFirstTime = true;
  if (isReset) mOperationIndex = 0;
  // OnDoubleTap and operationDetail turn the index into an OperationMenu value, so the order here
  // has to match the values of that enum.
  for (int id : {TTS_DECO_INFO, TTS_DECO_UPGRADE, TTS_DECO_CHANGE, TTS_DECO_UNEQUIP})
    addEntry(Text(id));
  fill();
  tips();
}

void RoomPanel::fillDecoPage() {
  clearEntries();
  // Slice and entries are replaced together, so that entry i names the decoration selectedDeco
  // returns for index i.
  mCurrentCanEquipDecoList = shell::PageSlice(mCanEquipDecoList, mCurrentPage, kPageSize);
  for (int id : mCurrentCanEquipDecoList) addEntry(ItemName(id));
}

void RoomPanel::enterDecoListMenu(bool isReset) {
  // The list for replacing a placed decoration. A double tap in it asks for confirmation, and
  // stepping back leads to the operations.
  enterDecoList(RoomMenu::DecoListMenu, isReset);
}

void RoomPanel::enterUnequipDecoListMenu() {
  // The list for an empty position. Nothing is replaced, so a double tap sends the request at
  // once, and stepping back leads to the positions.
  enterDecoList(RoomMenu::UnequipDecoListMenu, true);
}

// Expects mCanEquipDecoList to be filled already: OnDoubleTap loads it by the type of the
// position, and opens the list only if it is not empty.
void RoomPanel::enterDecoList(RoomMenu stage, bool isReset) {
  resetLabel();
  menuStage = stage;
  ShowBar();
  mFirstTime = mFirstTime2 = true;
  mCurrentPage = 0;
  if (isReset) mListIndex = 0;
  fillDecoPage();
  mListIndex =
      std::clamp(mListIndex, 0, std::max(0, static_cast<int>(mCurrentCanEquipDecoList.size()) - 1));
  fill();
  tips();
}

// Adds up what the upgrades to the present level cost. For a decoration at level 3 that is the
// rows of level 1 and level 2; at level 1 the loop does not run and the text is empty. Costs of
// the same resource are merged: 100 and then 150 of one type become a single 250.
Words RoomPanel::spentSum() const {
  std::vector<std::pair<int, std::int64_t>> sums;
  const DecoInfo* deco = placedDeco();
  const cfg::DecoCfg* row = deco == nullptr ? nullptr : cfg::DecoCfg::Get(deco->decoCfgId);
  if (row == nullptr) return {};
  for (int level = 1; level < deco->level; ++level) {
    const cfg::DecoUpgradeCfg* up =
        cfg::DecoUpgradeCfg::Get(Mgr().GetDecoUpgradeCfgId(row->type, row->quality, level));
    // A level without an upgrade row adds nothing, and the sum goes on with the next one.
    if (up == nullptr) continue;
    for (const cfg::HomeResAmount& cost : up->listCostResAmount) {
      // A plain search in a vector keeps the resources in the order they first appear, which is
      // the order they are spoken in.
      auto it = std::find_if(sums.begin(), sums.end(),
                             [&](const auto& s) { return s.first == cost.resType; });
      if (it == sums.end())
        sums.emplace_back(cost.resType, cost.amount);
      else
        it->second += cost.amount;
    }
  }
  return CostText(sums);
}

void RoomPanel::enterUnequipDeco2Menu() {
  enterConfirm(RoomMenu::UnequipDeco2, TTS_UNEQUIP_DECO_TWO_COMFIRM);
}

void RoomPanel::enterChangeDeco2Menu() {
  enterConfirm(RoomMenu::ChangeDeco2, TTS_CHANGE_DECO_TWO_COMFIRM);
}

// The question is the only entry, and tips reads it as entry 0. Grid and list are hidden, so there
// is nothing for fill to label. mListIndex and mDecoMenuIndex stay untouched, because the request
// sent after the confirmation still needs them.
void RoomPanel::enterConfirm(RoomMenu stage, int textId) {
  resetLabel();
  menuStage = stage;
  HideBoth();
  clearEntries();
  const Words text = Text(textId, {spentSum()});
  if (txt_tip != nullptr) SetLabelText(txt_tip, text.shown);
  addEntry(text);
  tips();
}

void RoomPanel::enterBuddyInteractionMenu(bool isReset) {
  mDecoEventList = Mgr().GetRoomDecoEvent(mRoomCfgId);
  // Checked before menuStage changes: called from the main menu without events, this speaks the
  // notice and leaves the main menu in use.
  if (mDecoEventList.empty()) {
    ShowGrid();
    SpeakTip(Utils::GetTTSText(TTS_NO_EVENT));
    return;
  }
  resetLabel();
  menuStage = RoomMenu::BuddyInteractionMenu;
  ShowBar();
  mFirstTime = mFirstTime2 = true;
  if (isReset) mCurrentPage = mListIndex = 0;
  mCurrentPageMax = PageCount(mDecoEventList.size());
  // The list was just loaded and may be shorter than before: on page 2 of a list that now has two
  // pages, the page becomes 1. The list is not empty here, so there is at least one page and the
  // upper bound is not negative.
  mCurrentPage = std::clamp(mCurrentPage, 0, mCurrentPageMax - 1);
  mCurrentDecoEventList = shell::PageSlice(mDecoEventList, mCurrentPage, kPageSize);
  buddyInteractionFillMenu();
  mListIndex =
      std::clamp(mListIndex, 0, std::max(0, static_cast<int>(mCurrentDecoEventList.size()) - 1));
  fill();
  tips();
}

void RoomPanel::buddyInteractionFillMenu() {
  clearEntries();
  // Goes backwards through the page. chosenEvent relies on this order, so the two have to change
  // together.
  for (auto it = mCurrentDecoEventList.rbegin(); it != mCurrentDecoEventList.rend(); ++it) {
    const DecoEventInfo& e = *it;
    // The end is the start plus the duration, so a start of 1000 and a duration of 60 end at 1060.
    // The start is widened to 64 bits before the addition.
    const std::string time =
        Utils::GetTTSText(
            TTS_TIME_TO_TIME,
            {Utils::GetOneTime(e.startTime, true, true),
             Utils::GetOneTime(static_cast<std::int64_t>(e.startTime) + e.durationTime, true,
                               true)}) +
        ",";
    Words event;
    const cfg::DecoEvent* row = cfg::DecoEvent::Get(e.decoEventId);
    // An event without an id or a table row still gets an entry with a general text. Skipping it
    // would shift the entries against the events that chosenEvent looks up.
    if (e.decoEventId < 1 || row == nullptr) {
      event = Text(TTS_NULL_EVENT);
    } else {
      const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(e.buddyCfgId);
      const Words name = buddy == nullptr ? Words{} : home::Named(buddy->name, buddy->pinyin);
      event = {Utils::GetString(row->content, {name.shown}),
               Utils::GetTTSText(row->content, row->pinyin, {name.spoken})};
    }
    // The time span goes into the speech and not onto the label.
    mListMenuTxt.push_back(event.shown);
    mListMenuTTS.push_back(time + event.spoken);
  }
}

// Needs mChosenEventId set first. The place of an option in allSelect is also the number sent as
// the answer, so the options have to be listed in table order and without gaps.
void RoomPanel::enterInteractiveSelectMenu(bool isReset) {
  resetLabel();
  menuStage = RoomMenu::InteractionSelectMenu;
  ShowGrid();
  mFirstTime = mFirstTime2 = true;
  if (isReset) mInteractionSelectMenuIndex = 0;
  clearEntries();
  // The options of the event that was chosen, the one they answer.
  if (const cfg::DecoEvent* row = cfg::DecoEvent::Get(mChosenEventId))
    for (const cfg::EventSelect& option : row->allSelect)
      addEntry(home::Named(option.content, option.pinyin));
  mInteractionSelectMenuIndex = std::clamp(mInteractionSelectMenuIndex, 0,
                                           std::max(0, static_cast<int>(mListMenuTxt.size()) - 1));
  fill();
  tips();
}

// Runs after the stage, the entries and the index are set, since it hands the index to the widget
// along with the count. Without a bound widget it does nothing, and the menu still works by
// speech.
void RoomPanel::fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  auto grid = [&](int index, int level) {
    if (mTouchMenu == nullptr) return;
    mTouchMenu->Init(count, index, level);
    for (int i = 0; i < count; ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  };
  auto list = [&](int index) {
    if (mTouchList == nullptr) return;
    mTouchList->Init(count, index, true, false);
    for (int i = 0; i < count; ++i)
      mTouchList->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  };
  switch (menuStage) {
    case RoomMenu::MainMenu:
      return grid(mMainIndex, 2);
    case RoomMenu::DecoMenu:
      return list(mDecoMenuIndex);
    case RoomMenu::DecoOperationMenu:
      return grid(mOperationIndex, 3);
    case RoomMenu::DecoListMenu:
    case RoomMenu::UnequipDecoListMenu:
    case RoomMenu::BuddyInteractionMenu:
      return list(mListIndex);
    case RoomMenu::InteractionSelectMenu:
      return grid(mInteractionSelectMenuIndex, 4);
    // The two confirmations end here: their text is on txt_tip, and both widgets are hidden.
    default:
      return;
  }
}

// --- Speech --------------------------------------------------------------------------------

void RoomPanel::RepeatTip() {
  // tips drops the heading and the page number once they have been spoken; setting both flags
  // brings them back for the repeat.
  mFirstTime = mFirstTime2 = true;
  tips();
}

// Returns the spoken state of the selected position and, as a side effect, puts the shown form on
// txt_info. On an error it returns an empty text and leaves the label as it was.
std::string RoomPanel::positionDetail() {
  const RoomInfo* r = room();
  const DecoPosInfo* pos = posInfo();
  if (r == nullptr || pos == nullptr) {
    engine::Log::Info("[RoomPanel.tips] get deco equip stage is error");
    return {};
  }
  Words detail;
  switch (Mgr().GetDecoEquipStage(mRoomCfgId, selectedPos())) {
    case HomeMgr::DecoStage::Equip: {
      // The decoration or its row may be missing although the stage says it is placed. The text is
      // then built with an empty name and 0 for the level.
      const DecoInfo* deco = placedDeco();
      const cfg::DecoCfg* row = deco == nullptr ? nullptr : cfg::DecoCfg::Get(deco->decoCfgId);
      detail = Text(TTS_ALREADY_PUT, {DecoTypeName(pos->decoType), home::Named("我", "wo3"),
                                      ItemName(deco == nullptr ? 0 : deco->decoCfgId),
                                      DecoQualityName(row == nullptr ? 0 : row->quality),
                                      Num(deco == nullptr ? 0 : deco->level)});
      break;
    }
    case HomeMgr::DecoStage::Unequip:
      detail = Text(TTS_NOT_PUT, {DecoTypeName(pos->decoType)});
      break;
    case HomeMgr::DecoStage::NotOpen:
      detail = Text(TTS_NOT_OPEN, {DecoTypeName(pos->decoType), Num(pos->unlockLevel)});
      break;
    case HomeMgr::DecoStage::Error:
      engine::Log::Info("[RoomPanel.tips] get deco equip stage is error");
      return {};
  }
  if (txt_info != nullptr) SetLabelText(txt_info, detail.shown);
  return detail.spoken;
}

// Describes the placed decoration for the selected operation, with the same split as
// positionDetail: speech is returned, the label is set on the way.
std::string RoomPanel::operationDetail() {
  const DecoInfo* deco = placedDeco();
  const cfg::DecoCfg* row = deco == nullptr ? nullptr : cfg::DecoCfg::Get(deco->decoCfgId);
  if (row == nullptr) return {};
  const int maxLevel = Mgr().GetDecoUpgradeMaxLevel(row->type, row->quality);
  const Words name = ItemName(deco->decoCfgId);
  const Words quality = DecoQualityName(row->quality);
  const cfg::DecoGainUpgradeCfg* gain = cfg::DecoGainUpgradeCfg::Find(deco->decoCfgId, deco->level);
  int extraDropType = 0;
  Words detail;
  std::string spoken;
  if (const auto* drops = cfg::DecoExtraDropCfg::GetAllList())
    for (const auto& d : *drops)
      if (d->decoCfgId == deco->decoCfgId && d->level == deco->level) {
        // The type is noted for the other operations too, because the upgrade text below names it
        // when the decoration has no gain row. The info text alone is built inside the loop.
        extraDropType = d->extraDropType;
        if (mOperationIndex != static_cast<int>(OperationMenu::Info)) continue;
        // Stored values are scaled down for speech: a prob of 250 becomes 2.5, and a multi of
        // 15000 becomes 1.5.
        detail = Text(TTS_DECO_DETAIL_INFO, {name,
                                             quality,
                                             Num(deco->level),
                                             Num(maxLevel),
                                             {home::GetExtraDropType(d->extraDropType, false),
                                              home::GetExtraDropType(d->extraDropType, true)},
                                             home::Real(d->prob / 100.0),
                                             home::Real(d->multi / 10000.0)});
        spoken += detail.spoken;
      }
  if (mOperationIndex == static_cast<int>(OperationMenu::Info)) {
    if (gain != nullptr) {
      detail = Text(TTS_DECO_DETAIL_INFO2, {name,
                                            quality,
                                            Num(deco->level),
                                            Num(maxLevel),
                                            {home::GetBuddyPropType(gain->buddyPropType, false),
                                             home::GetBuddyPropType(gain->buddyPropType, true)},
                                            home::Real(gain->buddyPropValue / 100.0)});
      // Appended, as a decoration may have drop rows and a gain row at the same level, and the
      // speech covers them all.
      spoken += detail.spoken;
    }
  } else if (mOperationIndex == static_cast<int>(OperationMenu::Upgrade)) {
    const cfg::DecoUpgradeCfg* up =
        cfg::DecoUpgradeCfg::Get(Mgr().GetDecoUpgradeCfgId(row->type, row->quality, deco->level));
    std::vector<std::pair<int, std::int64_t>> costs;
    if (up != nullptr)
      for (const cfg::HomeResAmount& c : up->listCostResAmount)
        costs.emplace_back(c.resType, c.amount);
    // No upgrade row for the level means there is no next one. A maxLevel of 0 or less is not
    // taken as a limit; with a maximum of 5, level 5 gets this text and level 4 the costs.
    if (up == nullptr || (maxLevel > 0 && deco->level >= maxLevel)) {
      detail = Text(TTS_DECO_MAX_LEVEL);
    } else if (gain != nullptr) {
      // The gain the next level adds: that level's row less this one's.
      const cfg::DecoGainUpgradeCfg* next =
          cfg::DecoGainUpgradeCfg::Find(deco->decoCfgId, deco->level + 1);
      // With 300 at this level and 450 at the next the difference is 150, spoken as 1.5. Without a
      // row for the next level it is 0.
      const int more = next == nullptr ? 0 : next->buddyPropValue - gain->buddyPropValue;
      detail =
          Text(TTS_DECO_UPGRADE_TIP_PROPTYPE, {Num(deco->level),
                                               CostText(costs),
                                               {home::GetBuddyPropType(gain->buddyPropType, false),
                                                home::GetBuddyPropType(gain->buddyPropType, true)},
                                               home::Real(more / 100.0)});
    } else {
      detail = Text(TTS_DECO_UPGRADE_TIP, {Num(deco->level),
                                           CostText(costs),
                                           {home::GetExtraDropType(extraDropType, false),
                                            home::GetExtraDropType(extraDropType, true)}});
    }
    spoken = detail.spoken;
  } else {
    // Changing and unequipping have no detail; the entry's name alone is spoken, and txt_info is
    // not written.
    return {};
  }
  if (txt_info != nullptr) SetLabelText(txt_info, detail.shown);
  return spoken;
}

void RoomPanel::tips() {
  auto entry = [this](int index) -> std::string {
    // Indices come from the widgets unchecked, so one outside the entries yields an empty text
    // here.
    if (index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return {};
    return mListMenuTTS[static_cast<std::size_t>(index)];
  };
  auto heading = [this](int id) {
    return mFirstTime ? Utils::GetTTSText(id) + "," : std::string();
  };
  auto page = [this] {
    return mFirstTime2 ? ProjectUtils::GetPageTips(mCurrentPage) + "," : std::string();
  };
  std::string text;
  switch (menuStage) {
    case RoomMenu::MainMenu:
      text = entry(mMainIndex);
      break;
    case RoomMenu::DecoMenu:
      // Returns without speaking and before the flags are cleared, so the heading is still due at
      // the next call.
      if (mDecoPos.empty()) return;
      text = heading(TTS_YOUR_DECO_POS) + entry(mDecoMenuIndex) + "," + positionDetail();
      break;
    case RoomMenu::DecoOperationMenu:
      text = heading(TTS_CHOOSE_OPERATION) + entry(mOperationIndex) + "," + operationDetail();
      break;
    case RoomMenu::DecoListMenu:
    case RoomMenu::UnequipDecoListMenu: {
      text = heading(TTS_CHOOSE_DECO) + page() + entry(mListIndex) + ",";
      const int id = selectedDeco();
      if (const cfg::DecoCfg* row = cfg::DecoCfg::Get(id)) {
        text += Utils::GetTTSText(TTS_DECO_TYPE, {home::GetDecoTypeName(row->type, true)}) + ",";
        text +=
            Utils::GetTTSText(TTS_DECO_QUALITY, {home::GetDecoQualityName(row->quality, true)}) +
            ",";
      }
      if (const cfg::ItemCfg* item = cfg::ItemCfg::Get(id))
        text += Utils::GetTTSText(item->desc, item->descPinyin);
      break;
    }
    case RoomMenu::UnequipDeco2:
    case RoomMenu::ChangeDeco2:
      text = entry(0);
      break;
    case RoomMenu::BuddyInteractionMenu:
      text = heading(TTS_BUDDY_INTERACTIVE) + page() + entry(mListIndex) + ",,";
      // The newest event runs while it has a second left; one run out is over.
      if (mCurrentPage == 0 && mListIndex == 0 && !mDecoEventList.empty() &&
          mDecoEventList.back().lefttime >= 1)
        text += Utils::GetTTSText(
            TTS_EVENT_ONGOING, {Utils::SecondToTime(mDecoEventList.back().lefttime, true, false)});
      else
        text += Utils::GetTTSText(TTS_OVER);
      break;
    case RoomMenu::InteractionSelectMenu:
      text = heading(TTS_CHOOSEINTERACTIVE) + entry(mInteractionSelectMenuIndex);
      break;
  }
  // Cleared once the text is built, so moving within a menu reads just the entry and its detail.
  // The enter functions set the flags again where a heading is wanted.
  mFirstTime = mFirstTime2 = false;
  SpeakTip(text);
}

// --- Gestures ------------------------------------------------------------------------------

void RoomPanel::OnSelect(int index) {
  // The index is stored as it comes; the functions that use it check the range. In a confirmation
  // nothing is stored, and the question is read again.
  switch (menuStage) {
    case RoomMenu::MainMenu:
      mMainIndex = index;
      break;
    case RoomMenu::DecoMenu:
      mDecoMenuIndex = index;
      break;
    case RoomMenu::DecoOperationMenu:
      mOperationIndex = index;
      break;
    case RoomMenu::DecoListMenu:
    case RoomMenu::UnequipDecoListMenu:
    case RoomMenu::BuddyInteractionMenu:
      mListIndex = index;
      break;
    case RoomMenu::InteractionSelectMenu:
      mInteractionSelectMenuIndex = index;
      break;
    default:
      break;
  }
  tips();
}

// Turns one page forward in the decoration lists or the event list. False means the gesture was
// not used: the stage has no pages, or TurnPage gave no page to go to, and in both cases nothing
// has changed.
bool RoomPanel::OnSwipeLeft2Fingers() {
  const bool decos =
      menuStage == RoomMenu::DecoListMenu || menuStage == RoomMenu::UnequipDecoListMenu;
  if (!decos && menuStage != RoomMenu::BuddyInteractionMenu) return false;
  const int pages = decos ? PageCount(mCanEquipDecoList.size()) : PageCount(mDecoEventList.size());
  const std::optional<int> next = shell::TurnPage(mCurrentPage, +1, pages);
  if (!next) return false;
  resetLabel();
  ProjectUtils::PlayAudioTurnPageRight();
  // Back to the first entry, since the new page may be shorter than the old one.
  mListIndex = 0;
  mCurrentPage = *next;
  // The slice and the entries have to be replaced before fill and tips, which work from them.
  if (decos) {
    fillDecoPage();
  } else {
    mCurrentDecoEventList = shell::PageSlice(mDecoEventList, mCurrentPage, kPageSize);
    buddyInteractionFillMenu();
  }
  fill();
  tips();
  return true;
}

// The counterpart of OnSwipeLeft2Fingers with a step of -1. The flag from the gesture makes no
// difference here.
bool RoomPanel::OnSwipeRight2Fingers(bool) {
  const bool decos =
      menuStage == RoomMenu::DecoListMenu || menuStage == RoomMenu::UnequipDecoListMenu;
  if (!decos && menuStage != RoomMenu::BuddyInteractionMenu) return false;
  const int pages = decos ? PageCount(mCanEquipDecoList.size()) : PageCount(mDecoEventList.size());
  const std::optional<int> prev = shell::TurnPage(mCurrentPage, -1, pages);
  if (!prev) return false;
  resetLabel();
  ProjectUtils::PlayAudioTurnPageLeft();
  mListIndex = 0;
  mCurrentPage = *prev;
  if (decos) {
    fillDecoPage();
  } else {
    mCurrentDecoEventList = shell::PageSlice(mDecoEventList, mCurrentPage, kPageSize);
    buddyInteractionFillMenu();
  }
  fill();
  tips();
  return true;
}

void RoomPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // The way out is never locked: a swipe down closes also while a request waits or its result
  // is spoken (the answer, come later, finds the panel gone); the other swipes wait.
  if (!mCanDouble && gesture.swipe != engine::SwipeDirection::Down) return;
  StandardSwipe(gesture);
}

void RoomPanel::OnSwipeDown() {
  resetLabel();
  SpokenPanel::OnSwipeDown();
}

// Goes back the way the player came, with false so that the earlier selection is kept. From
// ChangeDeco2 the steps lead through DecoListMenu, DecoOperationMenu and DecoMenu to MainMenu,
// where the panel hides. UnequipDeco2 was opened from the operations, so it returns there without
// passing a list.
void RoomPanel::OnStepBack() {
  switch (menuStage) {
    case RoomMenu::MainMenu:
      Hide();
      return;
    case RoomMenu::DecoMenu:
    case RoomMenu::BuddyInteractionMenu:
      return enterMainMenu(false);
    case RoomMenu::DecoOperationMenu:
    case RoomMenu::UnequipDecoListMenu:
      return enterDecoMenu(false);
    case RoomMenu::DecoListMenu:
    case RoomMenu::UnequipDeco2:
      return enterDecoOperationMenu(false);
    case RoomMenu::ChangeDeco2:
      return enterDecoListMenu(false);
    case RoomMenu::InteractionSelectMenu:
      return enterBuddyInteractionMenu(false);
  }
}

// Takes the manager's word on whether a request went out. The wait started here is ended by
// AnswerCame, which the result handlers reach directly or through the menu they open.
void RoomPanel::sent(bool wasSent) {
  if (!wasSent) {
    // The manager refused and logged why: the positions again, as the room stands now.
    enterDecoMenu(false);
    return;
  }
  AwaitAnswer(kName, [this] { enterMainMenu(false); });
}

void RoomPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  const RoomInfo* r = room();
  switch (menuStage) {
    case RoomMenu::MainMenu: {
      if (mMainIndex < 0 || mMainIndex >= static_cast<int>(mMainMenuList.size())) return;
      switch (mMainMenuList[static_cast<std::size_t>(mMainIndex)]) {
        case MainMenu::ExitRoom:
          mCanDouble = false;
          HideBoth();
          Mgr().OnCEnterMainRoom();
          Hide();
          return;
        case MainMenu::BuddyInteraction:
          // There is no room to ask for events in another player's home or when the room is
          // unknown, so the answer is the same as for an empty list.
          if (r == nullptr) return message(Text(TTS_NO_EVENT));
          return enterBuddyInteractionMenu(true);
        case MainMenu::PutDeco:
          // A design instance id below 1 means the room has no design, and so no positions to
          // offer.
          if (r != nullptr && r->roomDesignInfo.instanceId >= 1) return enterDecoMenu(true);
          return message(Text(TTS_NOT_HAVE_DESIGN));
      }
      return;
    }
    case RoomMenu::DecoMenu: {
      const DecoPosInfo* pos = posInfo();
      // A missing position is treated as the Error stage, so the branches below may use pos
      // without a check of their own.
      switch (pos == nullptr ? HomeMgr::DecoStage::Error
                             : Mgr().GetDecoEquipStage(mRoomCfgId, selectedPos())) {
        case HomeMgr::DecoStage::Equip:
          return enterDecoOperationMenu(true);
        case HomeMgr::DecoStage::Unequip:
          mCanEquipDecoList = Mgr().GetCanEquipDecoList(pos->decoType);
          if (mCanEquipDecoList.empty())
            return message(Text(TTS_NOT_HAVE_ONE_TYPE_DECO, {DecoTypeName(pos->decoType)}));
          mCurrentPageMax = PageCount(mCanEquipDecoList.size());
          return enterUnequipDecoListMenu();
        case HomeMgr::DecoStage::NotOpen:
          return message(Text(TTS_NEED_ROOM_LEVEL, {Num(pos->unlockLevel)}));
        case HomeMgr::DecoStage::Error:
          engine::Log::Info("[RoomPanel.OnDoubleTap] get deco equip stage is error");
          return;
      }
      return;
    }
    case RoomMenu::DecoOperationMenu: {
      const DecoInfo* deco = placedDeco();
      const cfg::DecoCfg* row = deco == nullptr ? nullptr : cfg::DecoCfg::Get(deco->decoCfgId);
      const DecoPosInfo* pos = posInfo();
      // The branches below need all three: the row for type and quality, the position for its
      // decoration type and the room for its design.
      if (row == nullptr || pos == nullptr || r == nullptr) return;
      switch (static_cast<OperationMenu>(mOperationIndex)) {
        case OperationMenu::Info:
          return;
        case OperationMenu::Upgrade: {
          // The result has three meanings: -2 is logged and ends the tap, 0 or more is the
          // resource type that is short, and other negative values let the upgrade go on. A result
          // of 3 thus names resource type 3 to the player.
          const int short_ = Mgr().DecoCanUpgrade(row->type, row->quality, deco->level);
          if (short_ == -2) {
            engine::Log::Info("[RoomPanel.OnDoubleTap] needResType is not true");
            return;
          }
          if (short_ >= 0) return message(Text(TTS_ONE_RES_TYPE_SHORT, {home::ResName(short_)}));
          const cfg::RoomDesignCfg* design =
              cfg::RoomDesignCfg::Get(r->roomDesignInfo.roomDesignCfgId);
          const int quality = design == nullptr ? -1 : design->roomQuality;
          const int cap =
              QualityCap(quality, Mgr().GetDecoUpgradeMaxLevel(row->type, row->quality));
          // Checked after the resources, so a player who is short of a resource and also at the
          // cap hears about the resource. A cap of 0 switches this check off.
          if (cap > 0 && deco->level >= cap) {
            ShowGrid();
            SpeakTip(
                Utils::GetTTSText(TTS_ROOM_MAX_LEVEL, {home::GetRoomTypeQualityName(quality, true),
                                                       Utils::GetNumberTTSText(deco->level)}));
            return;
          }
          return sent(Mgr().UpgradeDeco(mRoomCfgId, selectedPos()));
        }
        case OperationMenu::Change:
          mCanEquipDecoList = Mgr().GetCanEquipDecoList(pos->decoType);
          if (mCanEquipDecoList.empty())
            return message(Text(TTS_NOT_HAVE_ONE_TYPE_DECO, {DecoTypeName(pos->decoType)}));
          mCurrentPageMax = PageCount(mCanEquipDecoList.size());
          return enterDecoListMenu(true);
        case OperationMenu::Unequip:
          // Asks first, with the summed upgrade costs in the question; the request goes out on the
          // next double tap.
          return enterUnequipDeco2Menu();
      }
      return;
    }
    case RoomMenu::DecoListMenu:
      return enterChangeDeco2Menu();
    case RoomMenu::UnequipDecoListMenu:
      return sent(Mgr().EquipDeco(mRoomCfgId, selectedPos(), selectedDeco()));
    case RoomMenu::UnequipDeco2:
      return sent(Mgr().UnequipDeco(mRoomCfgId, selectedPos()));
    case RoomMenu::ChangeDeco2:
      return sent(Mgr().ChangeDeco(mRoomCfgId, selectedPos(), selectedDeco()));
    case RoomMenu::BuddyInteractionMenu: {
      const DecoEventInfo* e = chosenEvent();
      if (e == nullptr) return;
      // The order decides which reason is heard: an event that is over and was also answered is
      // reported as over. An event without an id is refused last.
      if (e->lefttime < 1) return message(Text(TTS_EVENT_OVER));
      if (e->hadInteraction) return message(Text(TTS_TIP_ALREADY_INTERACTION));
      if (e->decoEventId > 0) {
        // The id is kept by value, so the answer still names this event if the list is loaded
        // again while the options are open.
        mChosenEventId = e->decoEventId;
        return enterInteractiveSelectMenu(true);
      }
      return message(Text(TTS_NULL_NOT_INTERACTION));
    }
    case RoomMenu::InteractionSelectMenu: {
      // Just the answers 0 and 1 are sent; another index ends the tap without a request.
      if (mInteractionSelectMenuIndex < 0 || mInteractionSelectMenuIndex > 1) return;
      // A refusal is handled here and not by sent, which would lead to the decoration positions
      // instead of the events.
      if (Mgr().BuddyInteraction(mRoomCfgId, mChosenEventId, mInteractionSelectMenuIndex)) {
        sent(true);
      } else {
        // No longer the room's current event: the list as it is now.
        enterBuddyInteractionMenu(true);
      }
      return;
    }
  }
}

// --- Results -------------------------------------------------------------------------------

void RoomPanel::result(int textId, bool toMain) {
  AnswerCame();
  // Locked while the result is spoken.
  mCanDouble = false;
  const Words text = Text(textId);
  // The menu opens from the callback, so the outcome is spoken before the menu reads its own
  // entry.
  NoticeThen(text.shown, text.spoken, [this, toMain] {
    if (toMain)
      enterMainMenu(false);
    else
      enterDecoMenu(false);
    mCanDouble = true;
  });
}

namespace {

// The text of each result code of a decoration request and whether the main menu follows (the
// positions otherwise).
struct Outcome {
  int code;
  int text;
  bool toMain;
};
using P = RoomPanel;
// Each request numbers its results in its own way: code 1 means "already equipped" here but
// "resource short" for an upgrade. The tables can't be merged or swapped.
const std::vector<Outcome> kEquip = {{0, P::TTS_TIP_EQUIP_SUCCEED, false},
                                     {1, P::TTS_TIP_ALREADY_EQUIP, false},
                                     {2, P::TTS_TIP_POS_NOT_OPEN, false},
                                     {3, P::TTS_TIP_DESIGN_NOT_POS, true}};
const std::vector<Outcome> kUpgrade = {
    {0, P::TTS_TIP_UPGREADE_SUCCEED, false}, {1, P::TTS_TIP_RES_SHORT, false},
    {2, P::TTS_TIP_ALREADY_UPGREADE, false}, {3, P::TTS_TIP_ALREADY_UNEQUIP, false},
    {4, P::TTS_TIP_ALREADY_CHANGE, false},   {5, P::TTS_TIP_POS_NOT_OPEN, false},
    {6, P::TTS_TIP_DESIGN_NOT_POS, true}};
const std::vector<Outcome> kChange = {{0, P::TTS_TIP_CHANGE_SUCCEED, false},
                                      {1, P::TTS_TIP_ALREADY_CHANGE, false},
                                      {2, P::TTS_TIP_ALREADY_UNEQUIP, false},
                                      {3, P::TTS_TIP_POS_NOT_OPEN, false},
                                      {4, P::TTS_TIP_DESIGN_NOT_POS, true}};
const std::vector<Outcome> kUnequip = {{0, P::TTS_TIP_UNEQUIP_SUCCEED, false},
                                       {1, P::TTS_TIP_ALREADY_CHANGE, false},
                                       {2, P::TTS_TIP_ALREADY_UNEQUIP, false},
                                       {3, P::TTS_TIP_POS_NOT_OPEN, false},
                                       {4, P::TTS_TIP_DESIGN_NOT_POS, true}};

// Null for a code the table lacks, for example 7 in kEquip; the handlers then go back to the
// positions without a notice.
const Outcome* Find(const std::vector<Outcome>& table, int code) {
  for (const Outcome& o : table)
    if (o.code == code) return &o;
  return nullptr;
}

}  // namespace

// A code without a text: the positions again, unlocked.
void RoomPanel::OnEquipDeco(int code) {
  const Outcome* o = Find(kEquip, code);
  o == nullptr ? enterDecoMenu(false) : result(o->text, o->toMain);
}

void RoomPanel::OnUpgradeDeco(int code) {
  const Outcome* o = Find(kUpgrade, code);
  o == nullptr ? enterDecoMenu(false) : result(o->text, o->toMain);
}

void RoomPanel::OnChangeDeco(int code) {
  const Outcome* o = Find(kChange, code);
  o == nullptr ? enterDecoMenu(false) : result(o->text, o->toMain);
}

void RoomPanel::OnUnEquipDeco(int code) {
  const Outcome* o = Find(kUnequip, code);
  o == nullptr ? enterDecoMenu(false) : result(o->text, o->toMain);
}

void RoomPanel::OnChangeRoomDesign(const SChangeRoomDesign& msg) {
  // A design change that failed leaves the room as it was, so the current menu stays open.
  if (msg.result != 0) return;
  HideBoth();
  mCanDouble = false;
  // The positions read earlier belong to the old design. Going to the main menu means
  // enterDecoMenu collects them again before the player can pick one.
  result(TTS_TIP_DESIGN_NOT_POS, true);
}

void RoomPanel::OnInteractionFinished(int code, int resultId, const drop::msg::DropInfo& dropInfo) {
  AnswerCame();
  if (code != home::msg::SInteractionSelect::Success) {
    // Not answered: a time-out is told; then the list as it is now.
    auto back = [this] {
      // Unlocked here, because enterBuddyInteractionMenu, unlike the main menu, does not do it.
      mCanDouble = true;
      enterBuddyInteractionMenu(true);
    };
    if (code == home::msg::SInteractionSelect::TimeOut) {
      const Words over = Text(TTS_EVENT_OVER);
      NoticeThen(over.shown, over.spoken, back);
    } else {
      // Other failures are not explained; the list opens at once.
      back();
    }
    return;
  }
  resetLabel();
  const cfg::DecoEventResult* row = cfg::DecoEventResult::Get(resultId);
  const std::string shown = row == nullptr ? std::string() : row->content;
  // Without a result row the sentence is missing, but the drops after the colon are still read
  // out.
  const std::string spoken =
      (row == nullptr ? std::string() : Utils::GetTTSText(row->content, row->pinyin)) + ":" +
      Utils::GetDropInfo(dropInfo, true, true, false);
  NoticeThen(shown, spoken, [this] {
    enterMainMenu(false);
    mCanDouble = true;
  });
}

// Only these two stages show events; the others load the list when it is opened. A player choosing
// an option is taken back to the list, as the options may belong to an event that has been
// replaced.
void RoomPanel::OnUpdateDecoEvent() {
  if (menuStage == RoomMenu::BuddyInteractionMenu || menuStage == RoomMenu::InteractionSelectMenu)
    enterBuddyInteractionMenu(true);
}
