// TouchList: the gesture bar list, one row of up to 10 bars spread across the screen, for
// lists that may be longer than one screen.
//
// One-finger swipes step through the bars without wrapping; a swipe past the last or before the
// first bar asks for the next or previous page through the same events as two-finger swipes
// (on a page of one bar, the first such swipe announces the bar again and the second turns the
// page). A held touch or a single tap in the valid band at the top of the screen selects the
// bar under the finger, and each bar has its own sound. Like TouchMenu it plays cues, moves the
// marks, keeps the selected text and raises class-wide events, and never speaks.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "ui/GBindings.h"

namespace ui {

class TouchList : public engine::Component {
 public:
  static constexpr int COL = 10;

  GTouchList* mGTouchList = nullptr;
  int mIndex = 0;
  int mCount = 0;
  bool mTouchStart = false;
  float mTouchStartTime = 0;
  bool mLongTap = false;
  int mCol = COL;
  bool mAscending = true;
  int mFrameCount2Fingers = -1;
  bool mFirstLeftSwipe = true;
  bool mFirstRightSwipe = true;

  static inline engine::Event<int> OnSwipeLeft{"TouchList.OnSwipeLeft"};
  static inline engine::Event<int> OnSwipeRight{"TouchList.OnSwipeRight"};
  // The previous-page request: true from a two-finger right swipe, false from a one-finger left
  // swipe before the first bar; a listener returns whether it turned the page.
  static inline engine::EventList<bool(bool)> OnSwipeRight2Fingers{
      "TouchList.OnSwipeRight2Fingers"};
  // The next-page request.
  static inline engine::EventList<bool()> OnSwipeLeft2Fingers{"TouchList.OnSwipeLeft2Fingers"};
  static inline engine::Event<int> OnTouchSelect{"TouchList.OnTouchSelect"};
  static inline engine::Event<int> OnShow{"TouchList.OnShow"};
  static inline engine::Event<> OnHide{"TouchList.OnHide"};

  static const std::string& CurLabel() { return sCurLabel; }
  static int PinchEndFrameCount() { return sPinchEndFrameCount; }
  static void SetPinchEndFrameCount(int frame) { sPinchEndFrameCount = frame; }
  static void ResetStatics();

  void OnInit();
  void Init(int count, int idx, bool fixedWidth, bool ascending);
  void SetBarCount(int count);
  void SetIndex(int idx);
  void SetLabel(int idx, const std::string& text, engine::Color color = engine::Color(0, 0, 0, 0));
  int GetCol() const { return mCol; }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void place();
  void select();
  void touchSelect(float x, float y);
  GBar* BarAt(int i) const;

  void OnSwipeEnd(const engine::Gesture& g);
  void OnTwoFingerSwipeEnd(const engine::Gesture& g);
  void OnTouchStart(const engine::Gesture& g);
  void OnTouchDown(const engine::Gesture& g);
  void OnTouchUp(const engine::Gesture& g);
  void OnSimpleTap(const engine::Gesture& g);
  void OnDoubleTap(const engine::Gesture& g);
  void OnLongTap(const engine::Gesture& g);
  void Join();
  void Leave();

  static inline std::string sCurLabel;
  static inline int sPinchEndFrameCount = -1;
  std::vector<int> mTokens;
};

}  // namespace ui
