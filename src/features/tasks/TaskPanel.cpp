/*
 * Runs the task book as a state machine: mStage names the current screen, and the gesture
 * handlers, tips and checkTasks branch on it. openList copies task ids from hub::Tasks() into
 * mListTaskCfgId, fillTasks puts one page of them on the bars, and initOperations builds the cells
 * for the selected task. The selection is the pair mPage and mTaskIdx, which SelectedTaskCfgId
 * turns into an id. Handlers that act on a task call checkTasks first and stop at Held::Gone,
 * because the screen has then already changed and been spoken.
 */
#include "features/tasks/TaskPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/tasks/TaskMsg.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using task::msg::TaskInfo;

namespace {

bool IsState(int taskCfgId, int state) {
  // GetTaskState gives an optional; an empty one equals no int, so a task that left the store is
  // in no state here.
  return hub::Tasks().GetTaskState(taskCfgId) == state;
}

// The task is still in the task store.
bool InStore(int taskCfgId) {
  return hub::Tasks().GetTaskState(taskCfgId).has_value();
}

// The task's state offers a way to lead the role: to where it is taken, or to where it is done.
bool CanNavigate(const cfg::TaskCfg& row, std::optional<int> state) {
  // A task without a state has left the store, so there is nowhere to lead. Failed and
  // FinishedAndAwarded end at the last return with the same answer.
  if (!state) return false;
  if (*state == TaskInfo::CanGet || *state == TaskInfo::CanAccept)
    return row.acceptNavSpotCfgId > 0 || row.beginNpcCfgId > 0;
  // Here the row's navType decides, not the spot or NPC of the accept step: a task in progress
  // with navType None gets no navigation cell even if beginNpcCfgId is set.
  if (*state == TaskInfo::InProgress || *state == TaskInfo::FinishedNoAward)
    return row.navType != cfg::TaskNavType::None;
  return false;
}

// A missing part is logged and comes back as null, so the panel still opens. SetActive, DescShown,
// RewardShown and the text read-outs test for that null.
engine::SceneObject* FindPart(engine::SceneObject& root, const char* path) {
  engine::SceneObject* found = root.Find(path);
  if (found == nullptr)
    engine::Log::Error(std::string("[TaskPanel.OnCreated] the layout lacks ") + path);
  return found;
}

void SetActive(engine::SceneObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

template <class K, class V>
std::vector<V> Values(const std::map<K, V>& map) {
  // std::map iterates in key order and the keys are cell indices from 0, so the result lists the
  // cells in the order they are shown.
  std::vector<V> out;
  for (const auto& [key, value] : map) out.push_back(value);
  return out;
}

}  // namespace

// --- Read-outs ---------------------------------------------------------------------------

std::vector<TaskPanel::Menu> TaskPanel::Menus() const {
  return Values(mDicIdx2Menu);
}

std::vector<TaskPanel::Operation> TaskPanel::Operations() const {
  return Values(mDicIdx2Operation);
}

int TaskPanel::SelectedTaskCfgId() const {
  // mTaskIdx counts inside the page, so with 10 bars to a page, bar 3 of page 2 is entry 23. An
  // index outside the list gives 0, which callers take as no selection.
  const int i = mTaskIdx + mPage * ListCol();
  if (i < 0 || i >= static_cast<int>(mListTaskCfgId.size())) return 0;
  return mListTaskCfgId[static_cast<std::size_t>(i)];
}

bool TaskPanel::DescShown() const {
  return m_task_desc != nullptr && m_task_desc->ActiveSelf();
}

bool TaskPanel::RewardShown() const {
  return m_task_reward != nullptr && m_task_reward->ActiveSelf();
}

std::string TaskPanel::DescText() const {
  return txt_task_desc ? GetLabelText(txt_task_desc) : std::string();
}

std::string TaskPanel::RewardText() const {
  return txt_task_reward ? GetLabelText(txt_task_reward) : std::string();
}

// --- Life cycle --------------------------------------------------------------------------

void TaskPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  // The parts are looked up once and kept as plain pointers into the layout; the panel does not
  // own them.
  m_task_desc = FindPart(Owner(), "m_task_desc");
  txt_task_desc = FindPart(Owner(), "m_task_desc/desc/txt_task_desc");
  m_task_reward = FindPart(Owner(), "m_task_reward");
  txt_task_reward = FindPart(Owner(), "m_task_reward/reward/txt_task_reward");
  ViewManager::GetInstance().addView(this);
}

void TaskPanel::onInit() {
  InitMenuAndList();
}

void TaskPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(MapEvent::OnNavigationFinishedStart, [this] { RestartTipCount(); });
  Join(MapEvent::OnNavigationFinishedEnd, [this] { OnNavigationFinishedEnd(); });
  // The flag goes up when the cancel starts, so that a finished-end event arriving before the
  // cancel-end event does not close the panels.
  Join(MapEvent::OnNavigationCancelStart, [this] {
    if (mStage == Stage::Navigation) mNavCanceled = true;
  });
  Join(MapEvent::OnNavigationCancelEnd, [this] { OnNavigationCancelEnd(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  // The grid and the bar list share one handler; mStage tells it which of the three indices the
  // touched cell belongs to.
  JoinList([this](int idx) { OnTouchSelect(idx); });
  JoinListPages([this] { return OnListSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnListSwipeRight2Fingers(twoFingers); });

  HoldRoleControl();
  // The same panel object can be shown again, so selection, page and flags of the last showing are
  // cleared before anything is drawn or spoken.
  StopTips();
  mFirstTime = true;
  mFirstInPage = false;
  mNavCanceled = false;
  mListTaskCfgId.clear();
  mTaskIdx = mPage = mPageNum = mOperationIdx = 0;

  // The pointer form of any_cast returns null instead of throwing, both for an empty parameter and
  // for one of another type; only the second is logged, and both open the menu.
  const bool* shortcut = std::any_cast<bool>(&param);
  if (shortcut == nullptr && param.has_value())
    engine::Log::Error(std::string("[TaskPanel.onShow] the parameter is not a boolean: ") +
                       param.type().name() + "; the list menu is shown");
  if (shortcut == nullptr) {
    mIsShortcut = false;
    mMenuIdx = 0;
    showMenu();
    return;
  }
  // Straight into the daily list; the menu stands behind it for a swipe up (unless the
  // shortcut opened it, which hides then).
  mIsShortcut = *shortcut;
  // The enum value serves as a cell index here, which holds only while initMenu adds Main as cell
  // 0 and Daily as cell 1.
  mMenuIdx = static_cast<int>(Menu::Daily);
  initMenu();
  hideBoxes();
  // With no daily task, showMenu speaks the notice in place of its own prompt and clears
  // mIsShortcut, so the menu behaves as if opened normally.
  if (!openList(Menu::Daily))
    showMenu(Utils::GetTTSText(TTS_DO_NOT_HAVE) + Utils::GetTTSText(TTS_MENU_DAILY));
}

void TaskPanel::onHide(ui::ViewType) {
  // Left before the stop: a stop ends the navigation, which must not close the panels now.
  LeaveAll();
  if (hub::Navigation().IsNavigating()) hub::Navigation().Stop();
}

// --- The lists ---------------------------------------------------------------------------

int TaskPanel::menuText(Menu menu) const {
  switch (menu) {
    case Menu::Main:
      return TTS_MENU_MAIN_TASK;
    case Menu::Daily:
      return TTS_MENU_DAILY;
    case Menu::Holiday:
      return TTS_MENU_HOLIDAY;
  }
  // Reached only by a value outside the three enumerators; it keeps a defined return on every
  // path.
  return TTS_MENU_MAIN_TASK;
}

// The list as the tasks give it, without the tasks they no longer hold or that have no row.
std::vector<int> TaskPanel::takeList(Menu menu) const {
  hub::ITasks& tasks = hub::Tasks();
  std::vector<int> ids;
  switch (menu) {
    case Menu::Main:
      ids = tasks.GetMainTaskCfgIdList();
      break;
    case Menu::Daily:
      ids = tasks.GetDailyTaskCfgIdList();
      break;
    case Menu::Holiday:
      ids = tasks.GetHolidayTaskCfgIdList();
      break;
  }
  std::vector<int> kept;
  for (int id : ids) {
    // An id without a configuration row could be neither named nor given operations, so it is
    // logged and skipped; an id that merely left the store is dropped silently.
    if (cfg::TaskCfg::Get(id) == nullptr) {
      engine::Log::Error("[TaskPanel.takeList] no task row, taskCfgId=" + std::to_string(id));
      continue;
    }
    if (InStore(id)) kept.push_back(id);
  }
  return kept;
}

TaskPanel::Held TaskPanel::checkTasks() {
  // In the other stages no task is selected for an action, so the list is left alone. A caller
  // that changes stage must set mStage before calling, as OnNavigationCancelEnd does.
  if (mStage != Stage::Task && mStage != Stage::Operation) return Held::Same;
  const int col = ListCol();
  // Position and id are both read before the list is swapped, since SelectedTaskCfgId looks into
  // the old list.
  const int selectedPos = mTaskIdx + mPage * col;
  const int selected = SelectedTaskCfgId();
  std::vector<int> kept;
  for (int id : mListTaskCfgId)
    if (InStore(id)) kept.push_back(id);
  // kept is the old list with entries left out, so equal sizes mean equal lists.
  if (kept.size() == mListTaskCfgId.size()) return Held::Same;
  mListTaskCfgId.swap(kept);

  if (mListTaskCfgId.empty()) {
    // showMenu moves the stage to Menu, so a caller that went on after Gone would act on the wrong
    // screen.
    showMenu(Utils::GetTTSText(TTS_DO_NOT_HAVE) + Utils::GetTTSText(menuText(mOpenMenu)));
    return Held::Gone;
  }
  const int total = static_cast<int>(mListTaskCfgId.size());
  auto it = std::find(mListTaskCfgId.begin(), mListTaskCfgId.end(), selected);
  const bool stayed = selected != 0 && it != mListTaskCfgId.end();
  // The selection follows its task, or else keeps its place. With 10 to a page, page 1 bar 1 is
  // position 11: if two earlier tasks went, the same task is now at 9, page 0 bar 9. If the
  // selected task was one of two lost from 12, position 11 is clamped to 9.
  const int pos = stayed ? static_cast<int>(it - mListTaskCfgId.begin())
                         : std::clamp(selectedPos, 0, total - 1);
  const int oldPage = mPage;
  const shell::Pager pager(total, col);
  mPage = pager.PageOf(pos);
  mTaskIdx = pos % col;
  mPageNum = pager.Pages();
  if (stayed) {
    // Only the bar list needs redrawing. In the Operation stage the grid still belongs to the same
    // task, and showTasks fills the list on the way back.
    if (mStage == Stage::Task) fillTasks();
    return Held::Moved;
  }
  // The selected task itself went: the list is offered again at the task now in its place.
  if (mStage == Stage::Operation) {
    mStage = Stage::Task;
    mFirstTime = true;
    showTasks();
  } else {
    // The page is announced only when the lost task pushed the selection onto another page.
    mFirstInPage = mPage != oldPage;
    fillTasks();
    tips();
  }
  return Held::Gone;
}

bool TaskPanel::openList(Menu menu) {
  // The list is taken into a local first, so that an empty answer leaves the stage and the open
  // list untouched.
  std::vector<int> list = takeList(menu);
  if (list.empty()) return false;
  mOpenMenu = menu;
  mListTaskCfgId = std::move(list);
  mStage = Stage::Task;
  mTaskIdx = 0;
  mPage = 0;
  mFirstTime = true;
  mFirstInPage = false;
  showTasks();
  return true;
}

void TaskPanel::showTasks() {
  ShowBar();
  hideBoxes();
  // Must precede tips, which speaks mPageNum, mPage and the selected task after fillTasks has
  // brought them into range.
  fillTasks();
  tips();
}

// Shows entries page * c .. min(page * c + c - 1, count - 1); a page or bar past the list is
// brought back into it.
void TaskPanel::fillTasks() {
  // With 23 tasks and 10 to a page, page 2 starts at entry 20 and holds 3 bars, so mTaskIdx is
  // held to 0..2.
  const shell::Pager pager(static_cast<int>(mListTaskCfgId.size()), ListCol());
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  // The inner max keeps the upper bound at 0 for an empty page; std::clamp is undefined when the
  // upper bound is below the lower.
  mTaskIdx = std::clamp(mTaskIdx, 0, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mTaskIdx, true, true);
  for (int i = 0; i < count; ++i) {
    const int id = mListTaskCfgId[static_cast<std::size_t>(first + i)];
    const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
    std::string label = row != nullptr ? row->name : std::string();
    if (IsState(id, TaskInfo::FinishedNoAward)) label += Utils::GetString(TTS_FINISHED);
    mTouchList->SetLabel(i, label);
  }
}

// --- The menus ---------------------------------------------------------------------------

void TaskPanel::showMenu(const std::string& text) {
  // Once the menu is shown a list returns to it, also after a shortcut opening.
  mIsShortcut = false;
  mStage = Stage::Menu;
  mFirstTime = true;
  ShowGrid();
  hideBoxes();
  // Rebuilt at each showing, because the holiday cell comes and goes with its list.
  initMenu();
  if (text.empty())
    tips();
  else
    SpeakTip(text);
}

void TaskPanel::initMenu() {
  mDicIdx2Menu.clear();
  mListMenuTTS.clear();
  auto add = [this](Menu menu) {
    // The map key is the size before the push, so cell i has its meaning in mDicIdx2Menu and its
    // text in mListMenuTTS at the same index.
    mDicIdx2Menu[static_cast<int>(mListMenuTTS.size())] = menu;
    mListMenuTTS.push_back(menuText(menu));
  };
  add(Menu::Main);
  add(Menu::Daily);
  if (!takeList(Menu::Holiday).empty()) add(Menu::Holiday);
  const int count = static_cast<int>(mListMenuTTS.size());
  // Main and Daily are always there, so the range is never empty. If the holiday cell was selected
  // and has gone, index 2 falls back to 1, the daily list.
  mMenuIdx = std::clamp(mMenuIdx, 0, count - 1);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mMenuIdx, MENU_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mListMenuTTS[static_cast<std::size_t>(i)]));
}

void TaskPanel::showOperations() {
  mStage = Stage::Operation;
  mFirstTime = true;
  ShowGrid();
  initOperations();
  tips();
}

void TaskPanel::initOperations() {
  mDicIdx2Operation.clear();
  mListOperationTTS.clear();
  auto add = [this](Operation op, int text) {
    mDicIdx2Operation[static_cast<int>(mListOperationTTS.size())] = op;
    mListOperationTTS.push_back(text);
  };
  // The cells depend on the task, so an index is not an Operation value: without a reward,
  // Navigation sits in cell 1 although its enum value is 2. Look it up in mDicIdx2Operation.
  const int id = SelectedTaskCfgId();
  add(Operation::Desc, TTS_OPERATION_DESC);
  if (const cfg::TaskCfg* row = cfg::TaskCfg::Get(id)) {
    if (row->dropMainCfgId >= 1) add(Operation::Reward, TTS_OPERATION_REWARD);
    if (CanNavigate(*row, hub::Tasks().GetTaskState(id)))
      add(Operation::Navigation, TTS_OPERATION_NAV);
  }
  // The cells may differ from those of the last task or state, so the selection returns to the
  // description, which is always cell 0.
  mOperationIdx = 0;
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListOperationTTS.size());
  mTouchMenu->Init(count, mOperationIdx, OPERATION_LEVEL);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mListOperationTTS[static_cast<std::size_t>(i)]));
}

void TaskPanel::hideBoxes() {
  SetActive(m_task_desc, false);
  SetActive(m_task_reward, false);
}

// --- Speech ------------------------------------------------------------------------------

// The repeat speaks the prompt with the stage's opening, as after entering it.
void TaskPanel::RepeatTip() {
  // On Gone, checkTasks has already spoken the new screen; a second prompt here would talk over
  // it.
  if (checkTasks() == Held::Gone) return;
  mFirstTime = true;
  tips();
}

void TaskPanel::tips() {
  std::string text;
  switch (mStage) {
    case Stage::Menu: {
      // tips leaves mFirstTime set; the next touch select clears it, and the prompts after that
      // name only the cell.
      if (mFirstTime) text = Utils::GetTTSText(TTS_STAGE_MENU);
      const int i = mMenuIdx;
      if (i >= 0 && i < static_cast<int>(mListMenuTTS.size()))
        text += Utils::GetTTSText(mListMenuTTS[static_cast<std::size_t>(i)]);
      break;
    }
    case Stage::Task:
      text = taskTips();
      break;
    case Stage::Operation:
      text = operationTips();
      break;
    default:
      return;
  }
  if (!text.empty()) SpeakTip(text);
}

std::string TaskPanel::taskTips() {
  std::string text;
  if (mFirstTime) {
    // The full opening gives the page count and the page, so it also uses up a pending page
    // announcement.
    text = Utils::GetTTSText(TTS_TASK_PAGE) + ProjectUtils::GetPageTips(mPageNum, mPage);
    mFirstInPage = false;
  } else if (mFirstInPage) {
    text = ProjectUtils::GetPageTips(mPage);
    mFirstInPage = false;
  }
  const int id = SelectedTaskCfgId();
  if (const cfg::TaskCfg* row = cfg::TaskCfg::Get(id)) {
    text += Utils::GetTTSText(row->name, row->pinyin);
    if (IsState(id, TaskInfo::FinishedNoAward)) text += Utils::GetTTSText(TTS_FINISHED);
  }
  return text;
}

std::string TaskPanel::operationTips() {
  std::string text;
  if (mFirstTime) text = Utils::GetTTSText(TTS_OPERATION);
  auto it = mDicIdx2Operation.find(mOperationIdx);
  // An index without a cell yields only the opening, if that is due, and leaves the boxes as they
  // are.
  if (it == mDicIdx2Operation.end()) return text;
  text += Utils::GetTTSText(mListOperationTTS[static_cast<std::size_t>(mOperationIdx)]) + ":";
  // Both boxes go before one is filled, so at most one is visible, and selecting Navigation leaves
  // neither.
  hideBoxes();
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(SelectedTaskCfgId());
  if (row == nullptr) return text;
  switch (it->second) {
    case Operation::Reward: {
      std::string spoken, shown;
      if (row->dropMainCfgId >= 1) {
        const int level = hub::Role().Level();
        // The reward is worked out twice for the role's current level, as one text to speak and
        // one for the label; each has its own fallback below.
        spoken = Utils::GetDropInfo(row->dropMainCfgId, level, true, false, true);
        shown = Utils::GetDropInfo(row->dropMainCfgId, level, false, false, true);
      }
      // A reward row that gives nothing to say is told as no reward, not as silence.
      if (spoken.empty()) spoken = Utils::GetTTSText(TTS_TASK_NO_REWARD);
      if (shown.empty()) shown = Utils::GetString(TTS_TASK_NO_REWARD);
      text += spoken;
      SetLabelText(txt_task_reward, shown);
      SetActive(m_task_reward, true);
      break;
    }
    case Operation::Desc:
      text += Utils::GetTTSText(row->descText, row->descPinyin);
      SetLabelText(txt_task_desc, row->descText);
      SetActive(m_task_desc, true);
      break;
    default:
      break;
  }
  return text;
}

// --- Gestures ----------------------------------------------------------------------------

void TaskPanel::OnSwipeDown() {
  // During navigation the swipe is swallowed here; in the other stages the base class handles it.
  if (mStage != Stage::Navigation) SpokenPanel::OnSwipeDown();
}

void TaskPanel::OnStepBack() {
  switch (mStage) {
    case Stage::Operation:
      // On Gone the list or the menu is already on screen, which is where this step back was
      // heading.
      if (checkTasks() == Held::Gone) return;
      mStage = Stage::Task;
      mFirstTime = true;
      // mPage and mTaskIdx are kept, so the player lands on the task whose operations were open.
      showTasks();
      return;
    case Stage::Task:
      if (mIsShortcut) {
        Hide();
        return;
      }
      showMenu();
      return;
    case Stage::Menu:
      Hide();
      return;
    default:
      return;
  }
}

void TaskPanel::OnTouchSelect(int idx) {
  switch (mStage) {
    case Stage::Operation:
      mOperationIdx = idx;
      break;
    case Stage::Task:
      mTaskIdx = idx;
      break;
    case Stage::Menu:
      mMenuIdx = idx;
      break;
    default:
      break;
  }
  // Cleared before checkTasks, which may set it again when it falls back to the list or the menu
  // and needs the full opening spoken.
  mFirstTime = false;
  if (checkTasks() == Held::Gone) return;
  tips();
}

void TaskPanel::OnDoubleTap() {
  // The navigation panel has the player now.
  if (mStage == Stage::Navigation) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (mStage) {
    case Stage::Menu: {
      auto it = mDicIdx2Menu.find(mMenuIdx);
      if (it == mDicIdx2Menu.end()) return;
      // A failed openList leaves the menu in place, so only the notice is spoken.
      if (!openList(it->second))
        SpeakTip(Utils::GetTTSText(TTS_DO_NOT_HAVE) + Utils::GetTTSText(menuText(it->second)));
      return;
    }
    case Stage::Task:
      if (checkTasks() == Held::Gone || SelectedTaskCfgId() == 0) return;
      showOperations();
      return;
    case Stage::Operation: {
      if (checkTasks() == Held::Gone) return;
      auto it = mDicIdx2Operation.find(mOperationIdx);
      // Description and reward were already spoken and shown on selection, so a double tap on them
      // does nothing more than the sound.
      if (it != mDicIdx2Operation.end() && it->second == Operation::Navigation) startNavigation();
      return;
    }
    default:
      return;
  }
}

bool TaskPanel::OnListSwipeLeft2Fingers() {
  // The check comes before the page is turned, because it may shorten the list and change mPage
  // and mPageNum.
  if (mStage != Stage::Task || checkTasks() == Held::Gone) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mTaskIdx = 0;
  mPage = *next;
  mFirstInPage = true;
  fillTasks();
  tips();
  return true;
}

bool TaskPanel::OnListSwipeRight2Fingers(bool twoFingers) {
  if (mStage != Stage::Task || checkTasks() == Held::Gone) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  // A one-finger swipe past the first bar: the list selects the page's last bar itself and
  // raises its touch select, which speaks.
  mTaskIdx = twoFingers ? 0 : ListCol() - 1;
  fillTasks();
  if (twoFingers) tips();
  return true;
}

// --- Navigation --------------------------------------------------------------------------

void TaskPanel::startNavigation() {
  // A flag left from an earlier cancelled navigation would make OnNavigationFinishedEnd ignore
  // this one's arrival.
  mNavCanceled = false;
  const hub::NavData data = hub::Navigation().NavigateTask(SelectedTaskCfgId());
  // Without a way the wrapper has said why; the operations stay.
  if (!data.canNav) return;
  // From here on the gestures and the repeat are muted, and the navigation end handlers react,
  // since they test for this stage.
  mStage = Stage::Navigation;
  ViewManager::GetInstance().ShowView("NavigationPanel", -1, data, false, true);
  HideBoth();
  hideBoxes();
}

void TaskPanel::OnNavigationFinishedEnd() {
  // Only the navigation started here: another one ending leaves the book as it is.
  if (mStage != Stage::Navigation || mNavCanceled) return;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void TaskPanel::OnNavigationCancelEnd() {
  if (mStage != Stage::Navigation) return;
  // Set before checkTasks, which returns Same without looking while the stage is still Navigation.
  mStage = Stage::Operation;
  ShowGrid();
  HoldRoleControl();
  if (checkTasks() == Held::Gone) return;
  // The task's state may have changed on the way, so the cells are built anew and the selection
  // goes back to the description.
  initOperations();
  tips();
}
