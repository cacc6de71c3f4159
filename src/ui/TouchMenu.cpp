#include "ui/TouchMenu.h"

#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/UIRoot.h"
#include "ui/UiServices.h"
#include "ui/View.h"
#include "ui/ViewManager.h"

namespace ui {

using engine::Gesture;
using engine::GestureKind;
using engine::SwipeDirection;

namespace menu_detail {
int CurrentFrame() {
  return static_cast<int>(engine::Clock::FrameCount());
}
float NowSeconds() {
  return static_cast<float>(engine::Clock::RealTime());
}
int TouchMinTime() {
  return cfg::Consts::TOUCH_MIN_TIME;
}
}  // namespace menu_detail

using namespace menu_detail;

void TouchMenu::ResetStatics() {
  OnSwipeLeft.Clear();
  OnSwipeRight.Clear();
  OnSwipeLeft2Fingers.Clear();
  OnSwipeRight2Fingers.Clear();
  OnTouchSelect.Clear();
  OnShow.Clear();
  OnHide.Clear();
  sCurLabel.clear();
  sPinchEndFrameCount = -1;
}

bool TouchMenu::MenuActive() const {
  return IsActive();
}

GMenu* TouchMenu::Cell(int i) const {
  if (!mGTouchMenu) return nullptr;
  if (i >= 0 && i < static_cast<int>(mGTouchMenu->m_list.size()) && mGTouchMenu->m_list[i]) {
    if (auto* m = mGTouchMenu->m_list[i]->GetComponent<GMenu>()) return m;
  }
  return mGTouchMenu->Menu(i);
}

void TouchMenu::OnInit() {
  mGTouchMenu = &Owner().GetOrAddComponent<GTouchMenu>();
  SetRowCol(ROW, COL);
}

void TouchMenu::SetRowCol(int row, int col) {
  mRow = row;
  mCol = col;
  place();
}

void TouchMenu::place() {
  if (mRow < 1 || mCol < 1 || !mGTouchMenu) return;
  auto* root = ViewManager::GetInstance().uiRoot();
  float h = root ? static_cast<float>(root->activeHeight()) : 640.0f;
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  float w = sh > 0 ? h * sw / sh : h * 1.5f;
  const auto& list = mGTouchMenu->m_list;
  for (int i = 0; i < mRow; ++i) {
    for (int j = 0; j < mCol; ++j) {
      size_t k = static_cast<size_t>(j + i * mCol);
      if (k >= list.size() || !list[k]) continue;  // the layout has fewer cells
      list[k]->SetLocalPosition({w / mCol * (j + 0.5f) - w / 2, h / 2 - h / mRow * (i + 0.5f), 0});
    }
  }
}

void TouchMenu::Init(int count, int idx, int level) {
  SetMenuCount(count);
  SetIndex(idx);
  mLevel = level;
  OnShow.Raise(mRow, mCol, mCount, level);
}

void TouchMenu::SetMenuCount(int count) {
  if (count < 0 || count > mRow * mCol) {
    engine::Log::Error("menu count is wrong, count=" + std::to_string(count));
    return;
  }
  int cells = mGTouchMenu ? static_cast<int>(mGTouchMenu->m_list.size()) : 0;
  if (count > cells) {
    // More entries than the layout has cells: only the cells that exist can be used.
    engine::Log::Error("menu count is wrong, count=" + std::to_string(count) +
                       ", cells=" + std::to_string(cells));
    count = cells;
  }
  mCount = count;
  if (!mGTouchMenu) return;
  const auto& list = mGTouchMenu->m_list;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) < count);
}

void TouchMenu::SetIndex(int idx) {
  mIndex = idx;
  select();
}

void TouchMenu::select() {
  sCurLabel.clear();
  for (int i = 0; i < mCount; ++i) {
    GMenu* cell = Cell(i);
    if (!cell) continue;
    if (cell->m_selected) cell->m_selected->SetActive(i == mIndex);
    if (cell->m_unselected) cell->m_unselected->SetActive(i != mIndex);
    if (i == mIndex) sCurLabel = View::GetLabelText(cell->txt_name);
  }
}

void TouchMenu::SetLabel(int idx, const std::string& text, engine::Color color) {
  if (idx < 0 || idx >= mCount) {
    engine::Log::Error("out of range, count=" + std::to_string(mCount) +
                       ", idx=" + std::to_string(idx));
    return;
  }
  if (color == engine::Color(0, 0, 0, 0)) color = engine::Color::White();
  GMenu* cell = Cell(idx);
  if (cell) View::SetLabelText(cell->txt_name, text, color);
  if (idx == mIndex) sCurLabel = text;
}

// --- Activation ----------------------------------------------------------------------------------

void TouchMenu::Join() {
  if (!mTokens.empty()) return;
  auto& g = engine::Gestures::Instance();
  engine::Handle<TouchMenu> self(this);
  auto bind = [&](GestureKind k, void (TouchMenu::*fn)(const Gesture&)) {
    mTokens.push_back(g.Add(k, [self, fn](const Gesture& e) {
      if (TouchMenu* m = self.Get()) (m->*fn)(e);
    }));
  };
  bind(GestureKind::SwipeEnd, &TouchMenu::OnSwipeEnd);
  bind(GestureKind::TwoFingerSwipeEnd, &TouchMenu::OnTwoFingerSwipeEnd);
  bind(GestureKind::TouchStart, &TouchMenu::OnTouchStart);
  bind(GestureKind::TouchDown, &TouchMenu::OnTouchDown);
  bind(GestureKind::TouchUp, &TouchMenu::OnTouchUp);
  bind(GestureKind::SimpleTap, &TouchMenu::OnSimpleTap);
  bind(GestureKind::DoubleTap, &TouchMenu::OnDoubleTap);
  bind(GestureKind::LongTap, &TouchMenu::OnLongTap);
}

void TouchMenu::Leave() {
  auto& g = engine::Gestures::Instance();
  for (int t : mTokens) g.Remove(t);
  mTokens.clear();
}

void TouchMenu::OnActivated() {
  mTouchStart = false;
  mLongTap = false;
  Join();
  OnShow.Raise(mRow, mCol, mCount, mLevel);
}

void TouchMenu::OnDeactivated() {
  Leave();
  mTouchStart = false;
  mLongTap = false;
  sCurLabel.clear();
  OnHide.Raise();
}

// --- Gestures ------------------------------------------------------------------------------------

void TouchMenu::OnSwipeEnd(const Gesture& g) {
  if (g.touchCount > 1 || !MenuActive()) return;
  int frame = CurrentFrame();
  if (frame == mFrameCount2Fingers || frame == sPinchEndFrameCount) return;
  if (g.deltaTime * 1000.0f > static_cast<float>(TouchMinTime())) return;
  if (g.swipe == SwipeDirection::Right) {
    MenuCues::PlayAudioSwipeRight();
    mIndex = mIndex + 1 >= mCount ? 0 : mIndex + 1;
    if (UiServices::IsGuideSelecting()) {
      mIndex = 0;
      UiServices::SetGuideSelecting(false);
    }
    select();
    OnSwipeRight.Raise(mIndex);
  } else if (g.swipe == SwipeDirection::Left) {
    MenuCues::PlayAudioSwipeLeft();
    mIndex = mIndex - 1 < 0 ? mCount - 1 : mIndex - 1;
    if (UiServices::IsGuideSelecting()) {
      mIndex = 0;
      UiServices::SetGuideSelecting(false);
    }
    select();
    OnSwipeLeft.Raise(mIndex);
  }
}

void TouchMenu::OnTwoFingerSwipeEnd(const Gesture& g) {
  if (!MenuActive()) return;
  mFrameCount2Fingers = CurrentFrame();
  if (g.swipe == SwipeDirection::Right)
    OnSwipeRight2Fingers.Raise();
  else if (g.swipe == SwipeDirection::Left)
    OnSwipeLeft2Fingers.Raise();
}

void TouchMenu::OnTouchStart(const Gesture& g) {
  if (g.touchCount != 1 || !MenuActive()) return;
  mTouchStart = true;
  mTouchStartTime = NowSeconds();
}

void TouchMenu::OnTouchDown(const Gesture& g) {
  if (!MenuActive() || mLongTap) return;
  if (mTouchStart &&
      (NowSeconds() - mTouchStartTime) * 1000.0f > static_cast<float>(TouchMinTime()))
    touchSelect(g.x, g.y);
}

void TouchMenu::OnTouchUp(const Gesture& g) {
  if (!MenuActive() || !mTouchStart) return;
  mTouchStart = false;
  if (mLongTap) {
    mLongTap = false;
    return;
  }
  if ((NowSeconds() - mTouchStartTime) * 1000.0f > static_cast<float>(TouchMinTime()))
    touchSelect(g.x, g.y);
}

void TouchMenu::OnSimpleTap(const Gesture& g) {
  if (g.touchCount != 1 || !MenuActive()) return;
  float x = g.x, y = g.y;
  engine::Handle<TouchMenu> self(this);
  StartRoutine([](engine::Handle<TouchMenu> m, float x, float y) -> engine::Routine {
    co_await engine::RealSeconds(TouchMinTime() / 1000.0);
    if (TouchMenu* menu = m.Get()) menu->touchSelect(x, y);
  }(self, x, y));
}

void TouchMenu::OnDoubleTap(const Gesture& g) {
  if (g.touchCount != 1 || !MenuActive()) return;
  StopAllRoutines();
}

void TouchMenu::OnLongTap(const Gesture&) {
  if (!MenuActive()) return;
  mLongTap = true;
}

void TouchMenu::touchSelect(float x, float y) {
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  if (mCol < 1 || mRow < 1 || sw <= 0 || sh <= 0) return;
  int column = static_cast<int>(x / (sw / mCol));
  int row = static_cast<int>((sh - y) / (sh / mRow));
  int index = column + mCol * row;
  if (index == mIndex || index < 0 || index >= mCount) return;
  MenuCues::PlayAudioTouchMenuSelect();
  mIndex = index;
  select();
  OnTouchSelect.Raise(mIndex);
}

}  // namespace ui
