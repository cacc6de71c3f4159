// TouchList: the gesture bar list, one row of up to 10 bars spread across the screen, for
// lists that may be longer than one screen.
//
// One-finger swipes step through the bars without wrapping; a swipe past the last or before the
// first bar asks for the next or previous page through the same events as two-finger swipes
// (on a page of one bar, the first such swipe announces the bar again and the second turns the
// page). A held touch or a single tap in the valid band at the top of the screen selects the
// bar under the finger, and each bar has its own sound. Like TouchMenu it plays cues, moves the
// marks, keeps the selected text and raises class-wide events, and never speaks; the gestures,
// marks and labels are GestureMenu's.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "ui/GBindings.h"
#include "ui/GestureMenu.h"

namespace ui {

class TouchList : public GestureMenu {
 public:
  static constexpr int COL = 10;

  TouchList() : GestureMenu(sState, {OnSwipeLeft, OnSwipeRight, OnTouchSelect, OnHide}) {}

  GTouchList* mGTouchList = nullptr;
  int mCol = COL;
  bool mAscending = true;
  bool mFirstLeftSwipe = true;
  bool mFirstRightSwipe = true;

  static engine::Event<int> OnSwipeLeft;
  static engine::Event<int> OnSwipeRight;
  // The previous-page request: true from a two-finger right swipe, false from a one-finger left
  // swipe before the first bar; a listener returns whether it turned the page.
  static engine::EventList<bool(bool)> OnSwipeRight2Fingers;
  // The next-page request.
  static engine::EventList<bool()> OnSwipeLeft2Fingers;
  static engine::Event<int> OnTouchSelect;
  static engine::Event<int> OnShow;
  static engine::Event<> OnHide;

  static const std::string& CurLabel() { return sState.curLabel; }
  static int PinchEndFrameCount() { return sState.pinchEndFrameCount; }
  static void SetPinchEndFrameCount(int frame) { sState.pinchEndFrameCount = frame; }
  static void ResetStatics();

  void OnInit();
  void Init(int count, int idx, bool fixedWidth, bool ascending);
  void SetBarCount(int count);
  int GetCol() const { return mCol; }

 protected:
  CellParts CellAt(int i) const override;
  void RaiseShow() override;
  // Steps stop at the ends; a step past one asks for the next or previous page.
  void Stepped(int step) override;
  bool TwoFingerSwiped(engine::SwipeDirection direction) override;
  bool touchSelect(float x, float y) override;

 private:
  void place();

  static inline ClassState sState;
};

}  // namespace ui
