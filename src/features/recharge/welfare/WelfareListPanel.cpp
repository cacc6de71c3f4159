/*
 * Shared behaviour of the spoken, paged lists: Present takes the entries, and the gestures then
 * move mPage and mIndex, with Fill redrawing and tips speaking the selection. mBrowsing gates the
 * gestures, so a derived panel can call Pause or Wait during a request and Present again when the
 * answer comes. A double tap hands the selected entry to OnConfirm, and a missing answer ends in
 * OnReplyLost.
 */
#include "features/recharge/welfare/WelfareListPanel.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"

namespace recharge {

void WelfareListPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(mName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void WelfareListPanel::onInit() {
  InitMenuAndList();
}

void WelfareListPanel::JoinListGestures() {
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return NextPage(); },
                [this](bool twoFingers) { return PrevPage(twoFingers); });
}

void WelfareListPanel::Present(std::vector<Entry> entries) {
  // Ends the wait first, or its timer could still report a lost reply over the new entries.
  EndWait();
  mEntries = std::move(entries);
  mPage = mIndex = 0;
  mPageTip = true;
  mBrowsing = true;
  ShowBar();
  Fill();
  tips();
}

void WelfareListPanel::Fill() {
  const shell::Pager pager(Count(), kPerPage);
  const int first = pager.First(mPage);
  const int size = pager.Size(mPage);
  // On an empty page the upper bound is raised to 0, which keeps the clamp valid and the index at
  // 0.
  mIndex = std::clamp(mIndex, 0, std::max(0, size - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(size, mIndex, true, false);
  for (int i = 0; i < size; ++i) {
    const std::string& shown = mEntries[static_cast<std::size_t>(first + i)].shown;
    // The label stops at the first '|': "Gold|5" shows "Gold". Without one, find returns npos and
    // substr keeps the whole text.
    mTouchList->SetLabel(i, shown.substr(0, shown.find('|')));
  }
}

void WelfareListPanel::tips() {
  if (!mBrowsing || At() >= Count()) return;
  std::string text;
  if (mPageTip && PageTips() && Count() > kPerPage) text = ProjectUtils::GetPageTips(mPage) + ",";
  // The page number is spoken once, then stays off until a page turn, a repeat or Present asks for
  // it again.
  mPageTip = false;
  SpeakTip(text + mEntries[static_cast<std::size_t>(At())].spoken);
}

void WelfareListPanel::RepeatTip() {
  mPageTip = true;
  tips();
}

void WelfareListPanel::OnSelect(int index) {
  if (!mBrowsing) return;
  mIndex = index;
  Fill();
  tips();
}

bool WelfareListPanel::NextPage() {
  if (!mBrowsing) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, PageCount(), true);
  if (!next) return false;
  mPage = *next;
  mIndex = 0;
  mPageTip = true;
  Fill();
  tips();
  return true;
}

// A turn without two fingers redraws silently and leaves mPageTip set, so the page number comes
// with the next speech.
bool WelfareListPanel::PrevPage(bool twoFingers) {
  if (!mBrowsing) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, PageCount(), true);
  if (!prev) return false;
  mPage = *prev;
  mIndex = 0;
  mPageTip = true;
  Fill();
  if (twoFingers) tips();
  return true;
}

void WelfareListPanel::OnDoubleTap() {
  if (!mBrowsing) return;
  ProjectUtils::PlayAudioDoubleTap();
  if (At() < Count()) OnConfirm(At());
}

void WelfareListPanel::Pause() {
  mBrowsing = false;
  StopTips();
  HideBoth();
}

void WelfareListPanel::Wait() {
  Pause();
  // Cancelling the earlier timer keeps one wait at a time, since mReplyWait holds a single handle.
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(kReplyWaitSeconds, [this] {
    // This timer has fired, so the handle is cleared before OnReplyLost, which may start another
    // wait.
    mReplyWait = 0;
    engine::Log::Error(std::string("[") + mName + ".Wait] no answer to the request; browsing");
    OnReplyLost();
  });
}

void WelfareListPanel::EndWait() {
  CancelDelay(mReplyWait);
}

void WelfareListPanel::OnStepBack() {
  // Ignored while paused, so the panel stays up to receive the answer.
  if (mBrowsing) Hide();
}

void WelfareListPanel::OnSwipeDown() {
  if (mBrowsing) SpokenPanel::OnSwipeDown();
}

}  // namespace recharge
