/*
 * Drives one panel through three states held in mMenu: the grid, the wait for the server's counts,
 * and the paged boss list. showMenu refills the grid. A double tap on the last entry moves to the
 * wait, and the finish-times event moves from there to the list. Grid and list share mListTXT, so
 * its meaning depends on mMenu, and every path that refills it sets the state and the selection
 * before tips reads them. Selections and page turns then change an index and speak again.
 */
#include "features/tasks/TaskBossPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/tasks/TaskBossMgr.h"
#include "hub/TaskBossEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// Gives an empty string for an index outside the list, so labels and tips can be built from an
// empty or shorter list without a range check at the call.
std::string At(const std::vector<std::string>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(i)];
}

}  // namespace

void TaskBossPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void TaskBossPanel::onInit() {
  InitMenuAndList();
}

void TaskBossPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(TaskBossEvent::OnTaskBossFinishTimes, [this] { OnTaskBossFinishTimes(); });

  // The pointer form of any_cast yields null for a parameter of another type instead of throwing,
  // so a wrong parameter ends in the log and Hide.
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr || cfg::TaskBossActivityCfg::Get(*id) == nullptr) {
    engine::Log::Error(std::string("[TaskBossPanel.onShow] no activity to show: ") +
                       (id ? "no row for " + std::to_string(*id)
                           : std::string("the parameter is not an activity id")));
    Hide();
    return;
  }
  mTaskBossActivityCfgId = *id;
  showMenu();
}

void TaskBossPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- The grid ----------------------------------------------------------------------------

void TaskBossPanel::showMenu(const std::string& before) {
  ShowGrid();
  mMenu = Menu::Menu;
  // Makes tips put the activity's title ahead of the entry; a later selection clears the flag and
  // hears the entry alone.
  mFristTime = true;
  // The order matters: initMenu fills the texts, fillMenu clamps the selection to their number,
  // and tips reads the text at that selection.
  initMenu();
  fillMenu();
  tips(before);
}

void TaskBossPanel::initMenu() {
  // The three lists run in parallel, one index addressing an entry's label, its hint and the
  // hint's pinyin, so they are cleared and filled together.
  mListTXT.clear();
  mListTXT_tishi.clear();
  mListTTS_tishi.clear();
  const cfg::TaskBossActivityCfg* row = cfg::TaskBossActivityCfg::Get(mTaskBossActivityCfgId);
  if (row == nullptr) return;
  auto add = [this](const cfg::Menu& m) {
    mListTXT.push_back(m.menu);
    mListTXT_tishi.push_back(m.hint);
    mListTTS_tishi.push_back(m.hintPinyin);
  };
  for (const cfg::Menu& m : row->listMenu) add(m);
  // The boss entry has to stay last, because OnDoubleTap recognises it by its position and not by
  // an id.
  add(row->bossMenu);
}

void TaskBossPanel::fillMenu() {
  const int count = static_cast<int>(mListTXT.size());
  // A selection kept from a longer grid (another activity) stays inside this one.
  mMenuIndex = std::clamp(mMenuIndex, 0, std::max(0, count - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mMenuIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, At(mListTXT, i));
}

// --- The boss list -----------------------------------------------------------------------

void TaskBossPanel::OnTaskBossFinishTimes() {
  // Only the counts this panel asked for open the list.
  if (mMenu != Menu::IntoBossList) return;
  mMenu = Menu::BossList;
  mFristTime = true;
  // Swaps the grid for the bar control before fillInit fills it.
  ShowBar();
  mPage = 0;
  mBossListIndex = 0;
  mListTXT.clear();
  const TaskBossMgr& mgr = TaskBossMgr::Instance();
  if (const auto* row = cfg::TaskBossActivityCfg::Get(mTaskBossActivityCfgId)) {
    for (const cfg::TaskBoss& boss : row->listTaskBoss) {
      const int need = mgr.NeedFinishTimesToGetNext(boss.taskCfgId);
      // Below 1 no further finish is needed for a next boss, so the bar carries the all-done text
      // instead of a count.
      if (need < 1) {
        mListTXT.push_back(Utils::GetString(TTS_ALL_OK));
        continue;
      }
      // A task without a row still gets a bar, with an empty task name, so the bars stay in step
      // with the configured bosses.
      const cfg::TaskCfg* task = cfg::TaskCfg::Get(boss.taskCfgId);
      if (task == nullptr)
        engine::Log::Error("[TaskBossPanel.OnTaskBossFinishTimes] task is not exist, taskCfgId=" +
                           std::to_string(boss.taskCfgId));
      mListTXT.push_back(Utils::GetString(
          TTS_BOSS_INFO, {boss.name, task ? task->name : std::string(), std::to_string(need)}));
    }
  }
  fillInit(0);
  tips();
}

void TaskBossPanel::fillInit(int index) {
  // With 10 bars to a page, 23 texts make 3 pages; the last begins at text 20 and holds 3, so its
  // bar 2 shows text 22.
  const shell::Pager pager(static_cast<int>(mListTXT.size()), ListCol());
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, index, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, At(mListTXT, first + i));
}

bool TaskBossPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::BossList) return false;
  // No value means there is no page in that direction; false then tells the caller that no page
  // was turned, and page and selection stay as they are.
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mBossListIndex = 0;
  fillInit(0);
  tips();
  return true;
}

bool TaskBossPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::BossList) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mBossListIndex = 0;
  fillInit(0);
  // A one-finger swipe past the first bar: the list selects the page's last bar and speaks it
  // through its selection.
  if (twoFingers) tips();
  return true;
}

// --- Speech ------------------------------------------------------------------------------

void TaskBossPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void TaskBossPanel::tips(const std::string& before) {
  std::string text = before;
  switch (mMenu) {
    case Menu::IntoBossList:
      return;
    case Menu::Menu: {
      if (mFristTime) {
        const auto* row = cfg::TaskBossActivityCfg::Get(mTaskBossActivityCfgId);
        text += Utils::GetTTSText(TTS_MENU, {Utils::GetString(row ? row->name : 0)});
      }
      text += Utils::GetTTSText(At(mListTXT, mMenuIndex), "zhe4shi4cai4dan1") + "," +
              Utils::GetTTSText(At(mListTXT_tishi, mMenuIndex), At(mListTTS_tishi, mMenuIndex));
      break;
    }
    case Menu::BossList: {
      if (mFristTime) {
        const auto* row = cfg::TaskBossActivityCfg::Get(mTaskBossActivityCfgId);
        text += Utils::GetTTSText(TTS_MENU, {row ? row->bossMenu.menu : std::string()});
      }
      // The selection counts within the page while mListTXT holds the bars of all pages: bar 3 on
      // page 1, with 10 to a page, is text 13.
      text += At(mListTXT, mBossListIndex + mPage * ListCol());
      break;
    }
  }
  SpeakTip(text);
}

// --- Gestures ----------------------------------------------------------------------------

void TaskBossPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::Menu)
    mMenuIndex = index;
  else if (mMenu == Menu::BossList)
    mBossListIndex = index;
  else
    return;
  // Moving within the grid or list drops the title from the tip until RepeatTip or a newly opened
  // grid or list sets the flag again.
  mFristTime = false;
  tips();
}

void TaskBossPanel::OnDoubleTap() {
  // An empty grid cannot match: its last index works out as -1 while fillMenu keeps the selection
  // at 0.
  if (mMenu != Menu::Menu || mMenuIndex != static_cast<int>(mListTXT.size()) - 1) return;
  // The state changes before the request, because OnTaskBossFinishTimes discards counts that
  // arrive in any other state. A refused request falls through to showMenu, which sets the grid
  // state back.
  mMenu = Menu::IntoBossList;
  if (TaskBossMgr::Instance().TaskBossFinishTimes(mTaskBossActivityCfgId)) return;
  // Not asked (the activity closed): said so, and the grid is offered again.
  showMenu(Utils::GetTTSText(TTS_ACTIVITY_CLOSED));
}

void TaskBossPanel::OnStepBack() {
  if (mMenu == Menu::BossList) {
    // Coming back from the list starts at the first entry, not at the boss entry that was tapped.
    mMenuIndex = 0;
    showMenu();
  } else if (mMenu == Menu::Menu) {
    Hide();
  }
}
