/*
 * Runs a single row of bars as a gesture menu: it lays the bars out in equal columns, maps a touch
 * back to a column and decides what a swipe past either end does. Init sets count, index, columns
 * and positions in that order. Past an end, Stepped raises the same events as a two-finger swipe,
 * so listeners handle both in one place.
 */
#include "ui/TouchList.h"

#include <algorithm>

#include "config/Consts.h"
#include "engine/Device.h"
#include "engine/Resets.h"
#include "engine/ui/UIRoot.h"
#include "ui/MenuCues.h"
#include "ui/ViewManager.h"

namespace ui {

using engine::SwipeDirection;

void TouchList::ResetStatics() {
  OnSwipeLeft.Clear();
  OnSwipeRight.Clear();
  OnSwipeRight2Fingers.Clear();
  OnSwipeLeft2Fingers.Clear();
  OnTouchSelect.Clear();
  OnShow.Clear();
  OnHide.Clear();
  // Empties the label and puts the pinch frame back to -1 for all lists at once, since they share
  // this state.
  sState = ClassState{};
}
const engine::Resets::Entry kResetEntry("ui::TouchList", engine::Resets::kUi,
                                        &TouchList::ResetStatics);

GestureMenu::CellParts TouchList::CellAt(int i) const {
  return PartsOf<GBar>(mGTouchList, i, &GTouchList::Bar);
}

void TouchList::OnInit() {
  mCol = COL;
  mGTouchList = &Owner().GetOrAddComponent<GTouchList>();
}

void TouchList::Init(int count, int idx, bool fixedWidth, bool ascending) {
  // Both ends are armed again for the new content; Stepped uses these flags when the row has a
  // single bar.
  mFirstLeftSwipe = true;
  mFirstRightSwipe = true;
  SetBarCount(count);
  SetIndex(idx);
  // Columns follow the bars actually in use: a rejected or clamped count never makes more
  // columns than there are bars.
  if (!fixedWidth) mCol = mCount;
  mAscending = ascending;
  place();
  OnShow.Raise(mCount);
}

void TouchList::SetBarCount(int count) {
  SetCellCount(count, COL, mGTouchList ? &mGTouchList->m_list : nullptr, "bar", "bars");
}

void TouchList::place() {
  if (mCol < 1 || !mGTouchList) return;
  auto* root = ViewManager::GetInstance().uiRoot();
  float h = root ? static_cast<float>(root->activeHeight()) : 640.0f;
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  float w = sh > 0 ? h * sw / sh : h * 1.5f;
  const auto& list = mGTouchList->m_list;
  int n = std::min(mCol, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) {
    // The centre of column i, measured from the middle of the screen. With w = 960 and 4 columns,
    // bar 0 lies at 240 * 0.5 - 480 = -360 and bar 3 at 360.
    if (list[i]) list[i]->SetLocalPosition({w / mCol * (i + 0.5f) - w / 2, 0, 0});
  }
}

void TouchList::RaiseShow() {
  OnShow.Raise(mCount);
}

void TouchList::Stepped(int step) {
  if (step > 0) {
    if (mIndex < mCount) {
      mFirstRightSwipe = true;
    } else {
      mIndex = mCount - 1;
      // With several bars, a swipe past the last one raises the page event at once. With one bar,
      // the first swipe just repeats it through ShowStep and the second raises the event; a swipe
      // the other way in between arms this end again.
      if (mCount > 1 || !mFirstRightSwipe) {
        OnSwipeLeft2Fingers.Raise();
        return;
      }
      mFirstRightSwipe = false;
    }
    mFirstLeftSwipe = true;
  } else {
    if (mIndex >= 0) {
      mFirstLeftSwipe = true;
    } else {
      mIndex = 0;
      if (!mFirstLeftSwipe || mCount > 1) {
        // A true answer moves the selection to the last bar. mCount is read after the listeners
        // have run, so if they called Init, the new count applies.
        if (OnSwipeRight2Fingers.Raise(false)) Selected(mCount - 1);
        return;
      }
      mFirstLeftSwipe = false;
    }
    mFirstRightSwipe = true;
  }
  ShowStep(step);
}

bool TouchList::TwoFingerSwiped(SwipeDirection direction) {
  if (direction == SwipeDirection::Right) {
    // The result tells whether anyone listens, not what the listeners answered; on false the base
    // raises OnUnused.
    if (OnSwipeRight2Fingers.Empty()) return false;
    OnSwipeRight2Fingers.Raise(true);
    return true;
  }
  if (OnSwipeLeft2Fingers.Empty()) return false;
  OnSwipeLeft2Fingers.Raise();
  return true;
}

bool TouchList::touchSelect(float x, float y) {
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  if (mCol < 1 || sw <= 0 || sh <= 0) return false;
  float R = cfg::Consts::TOUCH_LIST_VALID_RATIO;
  // Only the band with the highest y values takes touches: with a ratio of 0.25 and a height of
  // 1000, y must be at least 750.
  if (y < sh - R * sh) return false;
  // The full width is split by mCol just as in place, so column i lies at bar i. With a width of
  // 1000 and 4 columns, x = 620 gives 2.
  int column = static_cast<int>(x / (sw / mCol));
  if (column == mIndex || column < 0 || column >= mCount) return false;
  // A descending row mirrors the sounds: column 0 plays index 9 and column 9 plays index 0.
  MenuCues::PlayAudioTouchListSelect(mAscending ? column : 9 - column);
  Selected(column);
  return true;
}

engine::Event<int> TouchList::OnSwipeLeft{"TouchList.OnSwipeLeft"};
engine::Event<int> TouchList::OnSwipeRight{"TouchList.OnSwipeRight"};
// The argument is true for a real two-finger swipe and false for a one-finger swipe past the first
// bar.
engine::EventList<bool(bool)> TouchList::OnSwipeRight2Fingers{"TouchList.OnSwipeRight2Fingers"};
engine::EventList<bool()> TouchList::OnSwipeLeft2Fingers{"TouchList.OnSwipeLeft2Fingers"};
engine::Event<int> TouchList::OnTouchSelect{"TouchList.OnTouchSelect"};
engine::Event<int> TouchList::OnShow{"TouchList.OnShow"};
engine::Event<> TouchList::OnHide{"TouchList.OnHide"};

}  // namespace ui
