/*
 * Turns the online-time manager's state into a grid of spoken cells and passes claims back to it.
 * onShow joins the gestures and events, then Build fills the label and speech lists from the
 * current row, and tips speaks the selected cell. The last list entry is the explanation, so an
 * index below Tasks() is also the task's index in the row. Claimed and due states are read from
 * the manager when needed rather than stored, while the lists change only in Build.
 */
#include "features/recharge/welfare/OnlineTimeTaskPanel.h"

#include <algorithm>
#include <cstdio>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "features/recharge/welfare/OnlineTimeTaskManager.h"
#include "hub/IRole.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

using recharge::OnlineTimeTaskManager;

const cfg::TimeTaskCfg* Row() {
  return cfg::TimeTaskCfg::Get(OnlineTimeTaskManager::Instance().CfgId);
}

std::string Number(double n) {
  return Utils::GetNumberTTSText(static_cast<std::int64_t>(n));
}

}  // namespace

void OnlineTimeTaskPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void OnlineTimeTaskPanel::onInit() {
  InitMenuAndList();
}

void OnlineTimeTaskPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe(/*slowToo=*/true);
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(recharge::OnlineTimeTaskEvents::OnOpenOrClose, [this](bool open) { OnOpenOrClose(open); });
  Join(recharge::OnlineTimeTaskEvents::OnReward,
       [this](int index, const drop::msg::DropInfo& paid) { OnReward(index, paid); });
  ShowGrid();
  // The lists must be filled before tips, which indexes mMenuListTts by the selection.
  Build();
  tips();
}

void OnlineTimeTaskPanel::onHide(ui::ViewType) {
  LeaveAll();
}

void OnlineTimeTaskPanel::Build() {
  mMenuListTxt.clear();
  mMenuListTts.clear();
  const cfg::TimeTaskCfg* row = Row();
  int tasks = row != nullptr ? static_cast<int>(row->tasks.size()) : 0;
  // The grid holds twelve cells: a longer row is cut to what it can show, and said in the log.
  if (tasks > kMaxTasks) {
    engine::Log::Error("[OnlineTimeTaskPanel.Build] the online-time row " +
                       std::to_string(row->id) + " has " + std::to_string(tasks) +
                       " tasks; the grid shows the first " + std::to_string(kMaxTasks));
    tasks = kMaxTasks;
  }
  for (int i = 0; i < tasks; ++i) {
    mMenuListTxt.push_back(Utils::GetString(TTS_ONLINE, {std::to_string(i + 1)}));
    mMenuListTts.push_back(Utils::GetTTSText(TTS_ONLINE, {Utils::GetNumberTTSText(i + 1)}));
  }
  // The explanation goes in even without a row, so EntryCount() is at least 1 and the clamp below
  // has a valid range: a kept index of 5 with three tasks now becomes 3, the explanation.
  mMenuListTxt.push_back(Utils::GetString(TTS_EXPLAIN));
  mMenuListTts.push_back(Utils::GetTTSText(TTS_EXPLAIN));
  // The selection kept from the last showing stays inside a row that has become shorter.
  mMenuIndex = std::clamp(mMenuIndex, 0, EntryCount() - 1);
  // Without a touch menu the labels are skipped, but the lists are ready and the cells can still
  // be spoken.
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(EntryCount(), mMenuIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < EntryCount(); ++i)
      mTouchMenu->SetLabel(i, mMenuListTxt[static_cast<std::size_t>(i)]);
  }
}

// Puts the menu heading back in front of the cell's text, which a touch selection drops.
void OnlineTimeTaskPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void OnlineTimeTaskPanel::OnTouchSelect(int index) {
  if (index < 0 || index >= EntryCount()) return;
  mMenuIndex = index;
  mFristTime = false;
  tips();
}

void OnlineTimeTaskPanel::tips() {
  const OnlineTimeTaskManager& online = OnlineTimeTaskManager::Instance();
  const cfg::TimeTaskCfg* row = Row();
  std::string text = mFristTime ? Utils::GetTTSText(TTS_ONLIEN_MENU) : std::string();
  text += mMenuListTts[static_cast<std::size_t>(mMenuIndex)];
  const int i = mMenuIndex;
  if (i >= Tasks()) {
    if (row != nullptr) text += Utils::GetTTSText(row->info, row->infoPinYin);
    SpeakTip(text);
    return;
  }
  // Claimed is tested before due, because a claimed task normally still has enough time counted
  // and would otherwise take the due branch.
  if (online.hasRewardIndexes.count(i) != 0) {
    SpeakTip(text + Utils::GetTTSText(TTS_YILING));
    return;
  }
  const cfg::OnlineTimeTask& task = row->tasks[static_cast<std::size_t>(i)];
  if (online.IsDue(i)) {
    text += Utils::GetTTSText(TTS_WEI_LINGQU);
  } else {
    // For a 30-minute task needed is 1800; with 1674.5 seconds online, 125.5 remain and the spoken
    // numbers are 30, 2 and 5.
    const double needed = OnlineTimeTaskManager::NeededSeconds(online.CfgId, i);
    const OnlineTimeTaskManager::Left left =
        OnlineTimeTaskManager::Split(needed - online.OnlineSeconds());
    const std::string minutes = Number(needed / 60);
    text += left.underMinute
                ? Utils::GetTTSText(TTS_WEIDAOSHIJIAN_TWO, {minutes, Number(left.seconds)})
                : Utils::GetTTSText(TTS_WEIDAOSHIJIAN,
                                    {minutes, Number(left.minutes), Number(left.seconds)});
  }
  text += Utils::GetDropInfo(task.dropId, hub::Role().Level(), true, false, true);
  SpeakTip(text);
}

// A sent claim says nothing here; OnReward speaks when the answer comes. The claimed test comes
// first, as rewardIndex would only log and refuse.
void OnlineTimeTaskPanel::OnDoubleTap() {
  const int i = mMenuIndex;
  if (i >= Tasks()) return;
  OnlineTimeTaskManager& online = OnlineTimeTaskManager::Instance();
  if (online.hasRewardIndexes.count(i) != 0)
    SpeakTip(Utils::GetTTSText(TTS_YILING));
  else if (online.IsDue(i))
    online.rewardIndex(i);
  else
    SpeakTip(Utils::GetTTSText(TTS_WEIDAOLINGQU));
}

void OnlineTimeTaskPanel::OnReward(int, const drop::msg::DropInfo& paid) {
  // The reward the server paid, which is what reached the bag.
  SpeakTip(Utils::GetTTSText(TTS_LINGQU_OK) + Utils::GetDropInfo(paid, true, true, false));
}

void OnlineTimeTaskPanel::OnOpenOrClose(bool isOpen) {
  if (isOpen) return;
  // The panel goes once the end is said, also when that speech is refused.
  HideWhenSpoken("over", SpeakTip(Utils::GetTTSText(TTS_OVER)));
}
