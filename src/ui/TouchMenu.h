// TouchMenu: the gesture grid menu, a grid of cells (3 rows x 4 columns unless a panel asks for
// another shape) that covers the whole screen.
//
// A one-finger swipe right or left steps the selection to the next or previous cell, wrapping
// around; a finger resting longer than cfg::Consts TOUCH_MIN_TIME milliseconds, or a single tap
// acted on after that delay, selects the cell under the finger; two-finger swipes are passed on
// for paging. The menu plays the swipe and select cues, moves the selection marks and keeps the
// selected cell's text, but never speaks and never acts on a choice: it raises class-wide events
// and the showing panel speaks and acts (double tap confirms, a swipe up goes back).
//
// The component sits on the menu object of a layout, beside its GTouchMenu binding. The panel
// calls OnInit in its onInit and Init each time it fills the menu. The gestures, marks and
// labels are GestureMenu's.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "ui/GBindings.h"
#include "ui/GestureMenu.h"

namespace ui {

class TouchMenu : public GestureMenu {
 public:
  static constexpr int ROW = 3;
  static constexpr int COL = 4;

  TouchMenu() : GestureMenu(sState, {OnSwipeLeft, OnSwipeRight, OnTouchSelect, OnHide}) {}

  GTouchMenu* mGTouchMenu = nullptr;
  int mLevel = 0;
  int mRow = ROW;
  int mCol = COL;

  static engine::Event<int> OnSwipeLeft;
  static engine::Event<int> OnSwipeRight;
  static engine::Event<> OnSwipeLeft2Fingers;
  static engine::Event<> OnSwipeRight2Fingers;
  static engine::Event<int> OnTouchSelect;
  static engine::Event<int, int, int, int> OnShow;
  static engine::Event<> OnHide;

  static const std::string& CurLabel() { return sState.curLabel; }
  static int PinchEndFrameCount() { return sState.pinchEndFrameCount; }
  static void SetPinchEndFrameCount(int frame) { sState.pinchEndFrameCount = frame; }
  // Clears the class-wide lists and values (tests).
  static void ResetStatics();

  void OnInit();
  void SetRowCol(int row, int col);
  void Init(int count, int idx, int level);
  void SetMenuCount(int count);

 protected:
  CellParts CellAt(int i) const override;
  void RaiseShow() override;
  // Steps wrap around.
  void Stepped(int step) override;
  bool TwoFingerSwiped(engine::SwipeDirection direction) override;
  bool touchSelect(float x, float y) override;

 private:
  void place();

  static inline ClassState sState;
};

}  // namespace ui
