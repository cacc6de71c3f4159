#include "ui/TouchList.h"

#include <algorithm>

#include "config/Consts.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/UIRoot.h"
#include "ui/TouchMenu.h"
#include "ui/UiServices.h"
#include "ui/View.h"
#include "ui/ViewManager.h"

namespace ui {

using engine::Gesture;
using engine::GestureKind;
using engine::SwipeDirection;
using namespace menu_detail;

void TouchList::ResetStatics() {
  OnSwipeLeft.Clear();
  OnSwipeRight.Clear();
  OnSwipeRight2Fingers.Clear();
  OnSwipeLeft2Fingers.Clear();
  OnTouchSelect.Clear();
  OnShow.Clear();
  OnHide.Clear();
  sCurLabel.clear();
  sPinchEndFrameCount = -1;
}

GBar* TouchList::BarAt(int i) const {
  if (!mGTouchList) return nullptr;
  if (i >= 0 && i < static_cast<int>(mGTouchList->m_list.size()) && mGTouchList->m_list[i]) {
    if (auto* b = mGTouchList->m_list[i]->GetComponent<GBar>()) return b;
  }
  return mGTouchList->Bar(i);
}

void TouchList::OnInit() {
  mCol = COL;
  mGTouchList = &Owner().GetOrAddComponent<GTouchList>();
}

void TouchList::Init(int count, int idx, bool fixedWidth, bool ascending) {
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
  if (count < 0 || count > COL) {
    engine::Log::Error("bar count is wrong, count=" + std::to_string(count));
    return;
  }
  int bars = mGTouchList ? static_cast<int>(mGTouchList->m_list.size()) : 0;
  if (count > bars) {
    engine::Log::Error("bar count is wrong, count=" + std::to_string(count) +
                       ", bars=" + std::to_string(bars));
    count = bars;
  }
  mCount = count;
  if (!mGTouchList) return;
  const auto& list = mGTouchList->m_list;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) < count);
}

void TouchList::SetIndex(int idx) {
  mIndex = idx;
  select();
}

void TouchList::select() {
  sCurLabel.clear();
  for (int i = 0; i < mCount; ++i) {
    GBar* bar = BarAt(i);
    if (!bar) continue;
    if (bar->m_selected) bar->m_selected->SetActive(i == mIndex);
    if (bar->m_unselected) bar->m_unselected->SetActive(i != mIndex);
    if (i == mIndex) sCurLabel = View::GetLabelText(bar->txt_name);
  }
}

void TouchList::SetLabel(int idx, const std::string& text, engine::Color color) {
  if (idx < 0 || idx >= mCount) {
    engine::Log::Error("out of range, count=" + std::to_string(mCount) +
                       ", idx=" + std::to_string(idx));
    return;
  }
  if (color == engine::Color(0, 0, 0, 0)) color = engine::Color::White();
  if (GBar* bar = BarAt(idx)) View::SetLabelText(bar->txt_name, text, color);
  if (idx == mIndex) sCurLabel = text;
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
    if (list[i]) list[i]->SetLocalPosition({w / mCol * (i + 0.5f) - w / 2, 0, 0});
  }
}

// --- Activation ----------------------------------------------------------------------------------

void TouchList::Join() {
  if (!mTokens.empty()) return;
  auto& g = engine::Gestures::Instance();
  engine::Handle<TouchList> self(this);
  auto bind = [&](GestureKind k, void (TouchList::*fn)(const Gesture&)) {
    mTokens.push_back(g.Add(k, [self, fn](const Gesture& e) {
      if (TouchList* m = self.Get()) (m->*fn)(e);
    }));
  };
  bind(GestureKind::SwipeEnd, &TouchList::OnSwipeEnd);
  bind(GestureKind::TwoFingerSwipeEnd, &TouchList::OnTwoFingerSwipeEnd);
  bind(GestureKind::TouchStart, &TouchList::OnTouchStart);
  bind(GestureKind::TouchDown, &TouchList::OnTouchDown);
  bind(GestureKind::TouchUp, &TouchList::OnTouchUp);
  bind(GestureKind::SimpleTap, &TouchList::OnSimpleTap);
  bind(GestureKind::DoubleTap, &TouchList::OnDoubleTap);
  bind(GestureKind::LongTap, &TouchList::OnLongTap);
}

void TouchList::Leave() {
  auto& g = engine::Gestures::Instance();
  for (int t : mTokens) g.Remove(t);
  mTokens.clear();
}

void TouchList::OnActivated() {
  mTouchStart = false;
  mLongTap = false;
  Join();
  OnShow.Raise(mCount);
}

void TouchList::OnDeactivated() {
  Leave();
  mTouchStart = false;
  mLongTap = false;
  sCurLabel.clear();
  OnHide.Raise();
}

// --- Gestures ------------------------------------------------------------------------------------

void TouchList::OnSwipeEnd(const Gesture& g) {
  if (g.touchCount > 1 || !IsActive()) return;
  int frame = CurrentFrame();
  if (frame == mFrameCount2Fingers || frame == sPinchEndFrameCount) return;
  if (g.deltaTime * 1000.0f > static_cast<float>(TouchMinTime())) return;
  if (g.swipe == SwipeDirection::Right) {
    MenuCues::PlayAudioSwipeRight();
    mIndex = mIndex + 1;
    if (UiServices::IsGuideSelecting()) {
      mIndex = 0;
      UiServices::SetGuideSelecting(false);
    }
    if (mIndex < mCount) {
      mFirstRightSwipe = true;
    } else {
      mIndex = mCount - 1;
      if (mCount > 1 || !mFirstRightSwipe) {
        OnSwipeLeft2Fingers.Raise();
        return;
      }
      mFirstRightSwipe = false;
    }
    mFirstLeftSwipe = true;
    select();
    OnSwipeRight.Raise(mIndex);
  } else if (g.swipe == SwipeDirection::Left) {
    MenuCues::PlayAudioSwipeLeft();
    mIndex = mIndex - 1;
    if (UiServices::IsGuideSelecting()) {
      mIndex = 0;
      UiServices::SetGuideSelecting(false);
    }
    if (mIndex >= 0) {
      mFirstLeftSwipe = true;
    } else {
      mIndex = 0;
      if (!mFirstLeftSwipe || mCount > 1) {
        if (OnSwipeRight2Fingers.Raise(false)) {
          mIndex = mCount - 1;
          select();
          OnTouchSelect.Raise(mIndex);
        }
        return;
      }
      mFirstLeftSwipe = false;
    }
    mFirstRightSwipe = true;
    select();
    OnSwipeLeft.Raise(mIndex);
  }
}

void TouchList::OnTwoFingerSwipeEnd(const Gesture& g) {
  if (!IsActive()) return;
  mFrameCount2Fingers = CurrentFrame();
  if (g.swipe == SwipeDirection::Right)
    OnSwipeRight2Fingers.Raise(true);
  else if (g.swipe == SwipeDirection::Left)
    OnSwipeLeft2Fingers.Raise();
}

void TouchList::OnTouchStart(const Gesture& g) {
  if (g.touchCount != 1 || !IsActive()) return;
  mTouchStart = true;
  mTouchStartTime = NowSeconds();
}

void TouchList::OnTouchDown(const Gesture& g) {
  if (!IsActive() || mLongTap) return;
  if (mTouchStart &&
      (NowSeconds() - mTouchStartTime) * 1000.0f > static_cast<float>(TouchMinTime()))
    touchSelect(g.x, g.y);
}

void TouchList::OnTouchUp(const Gesture& g) {
  if (!IsActive() || !mTouchStart) return;
  mTouchStart = false;
  if (mLongTap) {
    mLongTap = false;
    return;
  }
  if ((NowSeconds() - mTouchStartTime) * 1000.0f > static_cast<float>(TouchMinTime()))
    touchSelect(g.x, g.y);
}

void TouchList::OnSimpleTap(const Gesture& g) {
  if (g.touchCount != 1 || !IsActive()) return;
  engine::Handle<TouchList> self(this);
  StartRoutine([](engine::Handle<TouchList> m, float x, float y) -> engine::Routine {
    co_await engine::RealSeconds(TouchMinTime() / 1000.0);
    if (TouchList* list = m.Get()) list->touchSelect(x, y);
  }(self, g.x, g.y));
}

void TouchList::OnDoubleTap(const Gesture& g) {
  if (g.touchCount != 1 || !IsActive()) return;
  StopAllRoutines();
}

void TouchList::OnLongTap(const Gesture&) {
  if (!IsActive()) return;
  mLongTap = true;
}

void TouchList::touchSelect(float x, float y) {
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  if (mCol < 1 || sw <= 0 || sh <= 0) return;
  float R = cfg::Consts::TOUCH_LIST_VALID_RATIO;
  if (y < sh - R * sh) return;
  int column = static_cast<int>(x / (sw / mCol));
  if (column == mIndex || column < 0 || column >= mCount) return;
  mIndex = column;
  MenuCues::PlayAudioTouchListSelect(mAscending ? column : 9 - column);
  select();
  OnTouchSelect.Raise(mIndex);
}

}  // namespace ui
