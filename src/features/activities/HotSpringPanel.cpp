/*
 * Asks the spring manager for fresh state, then builds a paged list of springs from the config
 * table once OnOpenPanel arrives. mSpringCfgs holds the springs that passed the level test, and
 * mPage with mMenuIndex picks one of them; fillList, tips and OnDoubleTap work from that state.
 * Code that changes the page must reset mMenuIndex and call fillList before tips, so that the bars
 * match what is spoken.
 */
#include "features/activities/HotSpringPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/activities/HotSpringRoleListPanel.h"
#include "features/activities/SpringMgr.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace activities {

namespace {

constexpr const char* kLastLineRoutine = "lastLine";

// Both bounds are inclusive: a row from 20 to 30 admits levels 20 and 30.
bool InLevel(const cfg::SpringCfg& row) {
  const int level = hub::Role().Level();
  return level >= row.minLevel && level <= row.maxLevel;
}

// A spring the manager has no info on counts as closed.
bool IsOpen(int springCfgId) {
  const spring::msg::SpringInfo* info = SpringMgr::Instance().GetSpringInfo(springCfgId);
  return info != nullptr && info->open;
}

}  // namespace

void HotSpringPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void HotSpringPanel::onInit() {
  InitMenuAndList();
}

void HotSpringPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  // Joined before SpringOpenPanel is called, so that an answer raised at once is not missed.
  Join(SpringEvents::OnOpenPanel, [this] { OnOpenPanel(); });
  HideBoth();
  SpringMgr::Instance().SpringOpenPanel();
}

void HotSpringPanel::onHide(ui::ViewType) {
  LeaveAll();
}

const cfg::SpringCfg* HotSpringPanel::selected() const {
  // Page 1 with bar 3 gives 1 * 10 + 3 = 13, the fourteenth admitted spring; a position past the
  // end gives null, which callers must test.
  const int at = mPage * kBarsPerPage + mMenuIndex;
  return at >= 0 && at < static_cast<int>(mSpringCfgs.size())
             ? mSpringCfgs[static_cast<std::size_t>(at)]
             : nullptr;
}

void HotSpringPanel::OnOpenPanel() {
  mPage = mMenuIndex = 0;
  mSpringCfgs.clear();
  if (const auto* rows = cfg::SpringCfg::GetAllList())
    for (const auto& row : *rows)
      if (InLevel(*row)) mSpringCfgs.push_back(row.get());
  // Runs before the empty test so that bars from an earlier show are cleared too.
  fillList();
  if (mSpringCfgs.empty()) {
    HideWhenSpoken(kLastLineRoutine, SpeakTip(Utils::GetTTSText(TTS_NO_LEVEL)));
    return;
  }
  ShowBar();
  tips();
}

void HotSpringPanel::fillList() {
  const int entries = static_cast<int>(mSpringCfgs.size());
  const shell::Pager pager(entries, kBarsPerPage);
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  mBars.clear();
  for (int i = 0; i < count; ++i) {
    const cfg::SpringCfg& row = *mSpringCfgs[static_cast<std::size_t>(first + i)];
    std::string bar = Utils::GetString(row.name, {});
    if (const spring::msg::SpringInfo* info = SpringMgr::Instance().GetSpringInfo(row.id)) {
      bar += "  ";
      bar += info->open ? Utils::GetString(
                              TTS_KONGWEI,
                              {std::to_string(SpringMgr::Instance().GetSpringLeftPitNum(row.id))})
                        : Utils::GetString(TTS_NOT_OPEN);
    }
    mBars.push_back(bar);
  }
  // The bars are complete by now, so Bars() holds them even when there is no list control to fill.
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mMenuIndex, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mBars[static_cast<std::size_t>(i)]);
}

void HotSpringPanel::tips() {
  const cfg::SpringCfg* row = selected();
  if (row == nullptr) return;
  std::string text = Utils::GetTTSText(row->name, row->pinyin) + ",";
  text += IsOpen(row->id)
              ? Utils::GetTTSText(
                    TTS_KONGWEI,
                    {Utils::GetNumberTTSText(SpringMgr::Instance().GetSpringLeftPitNum(row->id))})
              : Utils::GetTTSText(TTS_NOT_OPEN);
  SpeakTip(text);
}

void HotSpringPanel::OnStepBack() { Hide(); }

void HotSpringPanel::OnTouchSelect(int index) {
  mMenuIndex = index;
  tips();
}

bool HotSpringPanel::OnSwipeLeft2Fingers() {
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mMenuIndex = 0;
  fillList();
  tips();
  return true;
}

bool HotSpringPanel::OnSwipeRight2Fingers(bool twoFingers) {
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mMenuIndex = 0;
  fillList();
  // A turn made without two fingers changes the page silently.
  if (twoFingers) tips();
  return true;
}

void HotSpringPanel::OnDoubleTap() {
  const cfg::SpringCfg* row = selected();
  if (row == nullptr) return;
  if (!IsOpen(row->id)) {
    SpeakTip(Utils::GetTTSText(TTS_NOT_OPEN));
    return;
  }
  // The list was filtered when it was built; the role's level is read again here because it may
  // have changed since.
  if (!InLevel(*row)) {
    SpeakTip(Utils::GetTTSText(TTS_LEVEL));
    return;
  }
  // The child reads the param with an any_cast to std::int32_t, which needs the exact type, hence
  // the cast.
  ShowChildView<HotSpringRoleListPanel>(-1, std::any(static_cast<std::int32_t>(row->id)));
}

}  // namespace activities
