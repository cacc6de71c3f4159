/*
 * Runs the NPC menu as a stage machine: mStage decides which list the bars show, which tip is
 * spoken and what each gesture does. onShow joins the events, resets the state and starts
 * gossip(), which greets the player and then moves to Stage::Menu. From there taps, swipes and
 * page turns change the stage, page or index, refill the bars and usually end in tips(). Stage and
 * flags must therefore be set before tips() is called. onHide leaves the events and stops the
 * routines.
 */
#include "features/npc/NpcPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/DreamEvent.h"
#include "hub/IGuide.h"
#include "hub/IWorld.h"
#include "hub/LogicTreeEvent.h"
#include "hub/MapEvent.h"
#include "hub/NpcEvent.h"
#include "hub/RecycleEvent.h"
#include "hub/Speaker.h"
#include "hub/TaskEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace npc {

// A width of zero or less gives no pages and never reaches the Pager.
int NpcPanel::PageCount(int count, int col) {
  return col <= 0 ? 0 : shell::Pager(count, col).Pages();
}

// Held within 1..COL because Selected() multiplies by it: at a width of 10, bar 3 of page 2 is
// entry 2 * 10 + 3 = 23 of the whole list.
int NpcPanel::Col() const {
  const int col = mTouchList != nullptr ? mTouchList->GetCol() : ui::TouchList::COL;
  return std::clamp(col, 1, ui::TouchList::COL);
}

// --- Life cycle ------------------------------------------------------------------------------

void NpcPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("NpcPanel", MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void NpcPanel::onInit() {
  InitMenuAndList();
  buildServiceNames();
}

void NpcPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty parameter or any type other than int,
  // instead of throwing.
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr) {
    HideSelf();
    return;
  }
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(LogicTreeEvent::OnReadFinishContent,
       [this](int root, int cur) { OnReadFinishContent(root, cur); });
  Join(TaskEvent::OnNpcLogicTreeChanged, [this] { OnNpcLogicTreeChanged(); });
  Join(TaskEvent::OnAcceptTask, [this](int task) { OnAcceptTask(task); });
  Join(TaskEvent::OnSubmitTask, [this](int task) { OnSubmitTask(task); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { Hide(true); });
  Join(RecycleEvent::OnRecycle,
       [this](int result, const std::string& reward) { OnRecycle(result, reward); });
  Join(DreamEvent::OnStartDream, [this](int result, int play) { OnSStartDream(result, play); });
  JoinList([this](int idx) { OnTouchSelect(idx); });
  // Drops handlers left from an earlier showing; otherwise the Add calls below would overwrite
  // their tokens and they could no longer be removed.
  leavePaging();
  // The paging events are static and joined by token, not through Join. Each handler tests this
  // handle first and answers false once the panel is gone.
  engine::Handle<SpokenPanel> self(this);
  mNextPageToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [self, this] { return self ? OnListSwipeLeft2Fingers() : false; });
  mPrevPageToken = ui::TouchList::OnSwipeRight2Fingers.Add([self, this](bool twoFingers) {
    return self ? OnListSwipeRight2Fingers(twoFingers) : false;
  });
  Join(NpcEvent::OnGetCanRaidingList, [this] { OnGetCanRaidingList(); });
  Join(NpcEvent::OnSRaiding, [this] { OnSRaiding(); });

  mNpcMenuIdx = 0;
  mStage = Stage::Gossip;
  mFirstTime = true;
  mPageFirstTime = false;
  StopTips();
  HoldRoleControl();
  mListMapCfgId = hub::World().StationMapCfgIdList();
  mMapIdx = mMapPage = 0;
  mListNpcMenu.clear();
  mLabels.clear();
  mNpcCfgId = *id;
  mHasNpcCfg = cfg::NpcCfg::Get(mNpcCfgId) != nullptr;
  // A missing row is only logged: the opening goes on with an empty name and no gossip line.
  if (!mHasNpcCfg)
    engine::Log::Error("[NpcPanel.onShow] npc " + std::to_string(mNpcCfgId) +
                       " is not in cfg.NpcCfg");
  mRootLogicTreeCfgId = mPlayedTaskCfgId = mAcceptTaskCfgId = mSubmitTaskCfgId = 0;
  canDoulbe = mCanControl = true;
  // The bars stay hidden until gossip() calls ShowBar.
  HideBoth();
  StartRoutine("gossip", gossip());
}

void NpcPanel::onHide(ui::ViewType) {
  leavePaging();
  LeaveAll();
  hub::World().NpcMenuClosed(mNpcCfgId);
  ReleaseRoleControl();
  // Without this, a gossip() still waiting for speech could resume, show the bars and speak the
  // menu tip for a hidden panel.
  StopAllRoutines();
}

// Covers a panel destroyed without a hide; after a hide the tokens are already 0 and nothing is
// removed twice.
void NpcPanel::OnDestroyed() {
  leavePaging();
  SpokenPanel::OnDestroyed();
}

// Token 0 means "not joined", so this may be called any number of times.
void NpcPanel::leavePaging() {
  if (mNextPageToken != 0) ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextPageToken);
  if (mPrevPageToken != 0) ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevPageToken);
  mNextPageToken = 0;
  mPrevPageToken = 0;
}

void NpcPanel::HideSelf() {
  if (ui::ViewType self = ViewManager::Name2Type(kName);
      self && ViewManager::GetInstance().IsShow(self))
    ViewManager::GetInstance().HideView(self);
}

// The opening: the NPC is named, says one of its gossip lines, then the menu is offered. A
// refused speech or a sound that cannot play goes on at once.
engine::Routine NpcPanel::gossip() {
  const cfg::NpcCfg* row = cfg::NpcCfg::Get(mNpcCfgId);
  const std::string name = row != nullptr ? Utils::GetTTSText(row->name, row->pinyin) : "";
  TTSInfoPtr info = Say(Utils::GetTTSText(TTS_STAGE_MENU, {name}));
  co_await UntilSpoken(info);
  // Looked up again, so that no table pointer is carried across the wait.
  row = cfg::NpcCfg::Get(mNpcCfgId);
  if (row != nullptr && !row->listGossipAudioCfgId.empty()) {
    if (hub::Speaker* npc = hub::World().FindSpeaker(cfg::LogicTreeSpeakerType::Npc, mNpcCfgId)) {
      const std::size_t count = row->listGossipAudioCfgId.size();
      // Every line may come, the last one included (as the NPC's own gossip).
      const std::size_t line =
          count <= 1 ? 0 : static_cast<std::size_t>(Utils::Random(0, static_cast<int>(count)));
      // The min keeps the index inside the list: with 3 lines it is at most 2, even if Random
      // returned 3.
      npc->Speak(row->listGossipAudioCfgId[std::min(line, count - 1)], {});
      co_await npc->WaitPlayOnce();
    }
  }
  if (hub::Guide().IsGuiding()) hub::Guide().Continue();
  // Has to change before tips(), which says nothing in Stage::Gossip.
  mStage = Stage::Menu;
  ShowBar();
  updateNpcMenus();
  fillMenus();
  mFirstTime = false;
  // The page is announced only when there is more than one.
  mPageFirstTime = mMenuPageNum > 1;
  tips();
}

// --- Tips ------------------------------------------------------------------------------------

void NpcPanel::tips() {
  // Each list stage builds its own text. The other stages return without speaking, and an empty
  // text is not spoken either.
  std::string text;
  switch (mStage) {
    case Stage::Menu:
      text = menuTips();
      break;
    case Stage::Map:
      text = mapTips();
      break;
    case Stage::Recycle:
      text = recycleTips();
      break;
    case Stage::SelectRecycleNum:
      text = recycleNumTips();
      break;
    case Stage::RecycleRecord:
      text = recordTips();
      break;
    case Stage::DreamPlot:
    case Stage::DreamTower:
      text = dreamTips();
      break;
    case Stage::DreamTowerRaiding:
      text = raidingTips();
      break;
    default:
      return;
  }
  if (!text.empty()) SpeakTip(text);
}

// Raises mFirstTime again, since a touch or the opening has usually cleared it by the time the tip
// repeats.
void NpcPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// Lists the same stages as the switch in tips(); a stage added to one belongs in the other, or its
// tip is never repeated or the repeat is silent.
bool NpcPanel::TipRepeats() const {
  switch (mStage) {
    case Stage::Menu:
    case Stage::Map:
    case Stage::Recycle:
    case Stage::SelectRecycleNum:
    case Stage::RecycleRecord:
    case Stage::DreamPlot:
    case Stage::DreamTower:
    case Stage::DreamTowerRaiding:
      return true;
    default:
      return false;
  }
}

TTSInfoPtr NpcPanel::SayResult(const std::string& text) {
  return SpeakTip(text);
}

// Works once per page turn: reading the flag clears it. It uses mItemPage, so it suits the item
// stages and not the menu or the maps.
std::string NpcPanel::pageLeadIn() {
  if (!mPageFirstTime) return {};
  mPageFirstTime = false;
  return ProjectUtils::GetPageTips(mItemPage);
}

int NpcPanel::fillBars(const std::vector<std::string>& labels, int index,
                       const std::vector<engine::Color>& colors) {
  mLabels = labels;
  const int count = static_cast<int>(labels.size());
  // An index kept from a longer list falls back to the last bar: index 7 with 3 labels gives 2,
  // and an empty list gives 0.
  const int clamped = count == 0 ? 0 : std::clamp(index, 0, count - 1);
  if (mTouchList == nullptr) return clamped;
  mTouchList->Init(count, clamped, true, true);
  for (int i = 0; i < count; ++i) {
    // The colors may be fewer than the labels; the bars beyond them use the list's default.
    if (static_cast<std::size_t>(i) < colors.size())
      mTouchList->SetLabel(i, labels[static_cast<std::size_t>(i)],
                           colors[static_cast<std::size_t>(i)]);
    else
      mTouchList->SetLabel(i, labels[static_cast<std::size_t>(i)]);
  }
  return clamped;
}

// --- Gestures --------------------------------------------------------------------------------

void NpcPanel::OnTouchSelect(int idx) {
  // idx counts within the shown page; Selected() turns it into a position in the whole list.
  switch (mStage) {
    case Stage::Menu:
      mNpcMenuIdx = idx;
      break;
    case Stage::Map:
      mMapIdx = idx;
      break;
    case Stage::Recycle:
      mItemIndex = idx;
      break;
    case Stage::RecycleRecord:
      mRecycleRecordIndex = idx;
      break;
    case Stage::DreamPlot:
    case Stage::DreamTower:
      mDreamPlayIndex = idx;
      break;
    case Stage::DreamTowerRaiding:
      mCanRaidingIndex = idx;
      break;
    default:
      break;
  }
  mFirstTime = false;
  tips();
}

bool NpcPanel::TurnListPage(int step) {
  int* page = nullptr;
  int pageNum = 0;
  // Picks the page counter of the current stage. The recycling, dream and raiding lists share
  // mItemPage, while the menu and the maps keep their own.
  switch (mStage) {
    case Stage::Menu:
      page = &mMenuPage;
      pageNum = mMenuPageNum;
      break;
    case Stage::Map:
      page = &mMapPage;
      pageNum = mMapPageNum;
      break;
    case Stage::DreamTowerRaiding:
      // Raiding pages stay put while mCanControl is false; otherwise this case goes on with the
      // shared item page.
      if (!mCanControl) return false;
      [[fallthrough]];
    case Stage::Recycle:
    case Stage::RecycleRecord:
    case Stage::DreamPlot:
    case Stage::DreamTower:
      page = &mItemPage;
      pageNum = mItemPageNum;
      break;
    default:
      return false;
  }
  const std::optional<int> turned = shell::TurnPage(*page, step, pageNum, true);
  // No page in that direction: nothing has been changed yet, so the shown list and its selection
  // stay as they are.
  if (!turned) return false;
  *page = *turned;
  const bool dream = mStage == Stage::DreamPlot || mStage == Stage::DreamTower ||
                     mStage == Stage::DreamTowerRaiding;
  // A forward turn, or any turn in the dream stages, asks for the page announcement; turning back
  // in the other lists raises mFirstTime instead.
  if (step > 0 || dream)
    mPageFirstTime = true;
  else
    mFirstTime = true;
  if (mStage == Stage::Menu) {
    mNpcMenuIdx = 0;
    fillMenus();
  } else if (mStage == Stage::Map) {
    mMapIdx = 0;
    fillMaps();
  } else {
    // itemIndex() returns a reference, so this resets the stored selection itself before the
    // refill.
    itemIndex() = 0;
    fillItemStage();
  }
  return true;
}

bool NpcPanel::OnListSwipeLeft2Fingers() {
  if (!TurnListPage(+1)) return false;
  tips();
  return true;
}

bool NpcPanel::OnListSwipeRight2Fingers(bool twoFingers) {
  if (!TurnListPage(-1)) return false;
  // A one-finger swipe before the first bar: the list selects the new page's last bar next and
  // that selection speaks, so the tips are not spoken twice.
  if (twoFingers) tips();
  return true;
}

// Leaves mMenuPage and mNpcMenuIdx alone, so the menu comes back where it was left. With firstTime
// false, mFirstTime keeps its current value.
void NpcPanel::backToMenu(bool firstTime) {
  ShowBar();
  mStage = Stage::Menu;
  if (firstTime) mFirstTime = true;
  fillMenus();
  tips();
}

// Closing always works, whatever the stage (a dialogue or a pending answer included).
void NpcPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  if (gesture.swipe != engine::SwipeDirection::Left &&
      gesture.swipe != engine::SwipeDirection::Right)
    return;
  // Left and right matter in two stages only: they go to OnRecycleSwipe while a number is chosen,
  // and repeat the closing text while a dialogue waits for its double tap.
  if (mStage == Stage::SelectRecycleNum)
    OnRecycleSwipe(gesture.swipe == engine::SwipeDirection::Right);
  else if (mStage == Stage::ReadContent)
    Say(mReadContentText);
}

// Goes back one level: the number and confirm stages to the recycling list, the lists to the menu,
// and the menu out of the panel. Gossip and LogicTree ignore it.
void NpcPanel::OnStepBack() {
  switch (mStage) {
    case Stage::Menu:
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    case Stage::CannotSubmitTask:
    case Stage::VerifyPassword:
    case Stage::Map:
    case Stage::DreamPlot:
    case Stage::DreamTower:
    case Stage::DreamTowerRaiding:
      backToMenu(true);
      return;
    case Stage::Recycle:
    case Stage::RecycleRecord:
      backToMenu(false);
      return;
    case Stage::SelectRecycleNum:
    case Stage::ConfirmRecycle:
      backToRecycle();
      return;
    case Stage::ReadContent:
      // The dialogue has ended and waits for its double tap (or the close): the swipe says
      // again what the double tap does.
      Say(mReadContentText);
      return;
    default:
      return;
  }
}

// Hands the tap to the current stage. Gossip, LogicTree, CannotSubmitTask and RecycleRecord have
// nothing to confirm, so the tap does nothing there.
void NpcPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::Menu:
      OnMenuDoubleTap();
      return;
    case Stage::Map:
      OnMapDoubleTap();
      return;
    case Stage::ReadContent:
      OnReadContentDoubleTap();
      return;
    case Stage::VerifyPassword:
      OnVerifyPasswordDoubleTap();
      return;
    case Stage::Recycle:
      OnRecycleDoubleTap();
      return;
    case Stage::SelectRecycleNum:
      OnSelectRecycleNumDoubleTap();
      return;
    case Stage::ConfirmRecycle:
      OnConfirmRecycleDoubleTap();
      return;
    case Stage::DreamPlot:
    case Stage::DreamTower:
      OnDreamDoubleTap();
      return;
    case Stage::DreamTowerRaiding:
      OnRaidingDoubleTap();
      return;
    default:
      return;
  }
}

}  // namespace npc
