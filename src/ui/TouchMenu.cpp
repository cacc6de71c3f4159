/*
 * Lays a grid of cells over the screen and turns gestures into cell indexes and class-wide events.
 * Cells are numbered row by row from the top left; place and touchSelect must both keep that
 * numbering, or a touch would select a different cell from the one drawn under it. OnInit sets the
 * default shape, so another shape has to be set after it, and before Init, because SetMenuCount
 * passes rows times columns on as the capacity.
 */
#include "ui/TouchMenu.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/ui/UIRoot.h"
#include "ui/MenuCues.h"
#include "ui/ViewManager.h"

namespace ui {

using engine::SwipeDirection;

void TouchMenu::ResetStatics() {
  OnSwipeLeft.Clear();
  OnSwipeRight.Clear();
  OnSwipeLeft2Fingers.Clear();
  OnSwipeRight2Fingers.Clear();
  OnTouchSelect.Clear();
  OnShow.Clear();
  OnHide.Clear();
  sState = ClassState{};
}
const engine::Resets::Entry kResetEntry("ui::TouchMenu", engine::Resets::kUi,
                                        &TouchMenu::ResetStatics);

GestureMenu::CellParts TouchMenu::CellAt(int i) const {
  return PartsOf<GMenu>(mGTouchMenu, i, &GTouchMenu::Menu);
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

// Centres each cell in its share of the screen, in UI units around a middle origin. With height
// 640 on a 1920 by 1080 screen the width is about 1138, so cell 0 of a 3 by 4 grid lands near
// (-427, 213).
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
  SetCellCount(count, mRow * mCol, mGTouchMenu ? &mGTouchMenu->m_list : nullptr, "menu", "cells");
}

void TouchMenu::RaiseShow() {
  OnShow.Raise(mRow, mCol, mCount, mLevel);
}

// Expects mIndex to be moved already; step only tells the direction. With 12 cells, 12 becomes 0
// and -1 becomes 11.
void TouchMenu::Stepped(int step) {
  if (step > 0 && mIndex >= mCount) mIndex = 0;
  if (step < 0 && mIndex < 0) mIndex = mCount - 1;
  ShowStep(step);
}

bool TouchMenu::TwoFingerSwiped(SwipeDirection direction) {
  auto& pages = direction == SwipeDirection::Right ? OnSwipeRight2Fingers : OnSwipeLeft2Fingers;
  // Without listeners the swipe is reported as not handled.
  if (pages.Empty()) return false;
  pages.Raise();
  return true;
}

bool TouchMenu::touchSelect(float x, float y) {
  float sw = static_cast<float>(engine::Device::ScreenWidth());
  float sh = static_cast<float>(engine::Device::ScreenHeight());
  if (mCol < 1 || mRow < 1 || sw <= 0 || sh <= 0) return false;
  int column = static_cast<int>(x / (sw / mCol));
  // Touch y grows upward while rows count downward, hence sh - y. On a 1200 by 900 screen with 3
  // by 4 cells, a touch at (700, 100) gives column 2, row 2, index 10.
  int row = static_cast<int>((sh - y) / (sh / mRow));
  int index = column + mCol * row;
  // Touching the cell already selected, or a place past the last filled cell, plays no cue and
  // raises nothing.
  if (index == mIndex || index < 0 || index >= mCount) return false;
  MenuCues::PlayAudioTouchMenuSelect();
  Selected(index);
  return true;
}

engine::Event<int> TouchMenu::OnSwipeLeft{"TouchMenu.OnSwipeLeft"};
engine::Event<int> TouchMenu::OnSwipeRight{"TouchMenu.OnSwipeRight"};
engine::Event<> TouchMenu::OnSwipeLeft2Fingers{"TouchMenu.OnSwipeLeft2Fingers"};
engine::Event<> TouchMenu::OnSwipeRight2Fingers{"TouchMenu.OnSwipeRight2Fingers"};
engine::Event<int> TouchMenu::OnTouchSelect{"TouchMenu.OnTouchSelect"};
engine::Event<int, int, int, int> TouchMenu::OnShow{"TouchMenu.OnShow"};
engine::Event<> TouchMenu::OnHide{"TouchMenu.OnHide"};

}  // namespace ui
