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
// calls OnInit in its onInit and Init each time it fills the menu. While the menu object is
// active the menu listens to the gesture recogniser.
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

class TouchMenu : public engine::Component {
 public:
  static constexpr int ROW = 3;
  static constexpr int COL = 4;

  GTouchMenu* mGTouchMenu = nullptr;
  int mIndex = 0;
  int mCount = 0;
  bool mTouchStart = false;
  float mTouchStartTime = 0;
  bool mLongTap = false;
  int mFrameCount2Fingers = -1;
  int mLevel = 0;
  int mRow = ROW;
  int mCol = COL;

  static inline engine::Event<int> OnSwipeLeft{"TouchMenu.OnSwipeLeft"};
  static inline engine::Event<int> OnSwipeRight{"TouchMenu.OnSwipeRight"};
  static inline engine::Event<> OnSwipeLeft2Fingers{"TouchMenu.OnSwipeLeft2Fingers"};
  static inline engine::Event<> OnSwipeRight2Fingers{"TouchMenu.OnSwipeRight2Fingers"};
  static inline engine::Event<int> OnTouchSelect{"TouchMenu.OnTouchSelect"};
  static inline engine::Event<int, int, int, int> OnShow{"TouchMenu.OnShow"};
  static inline engine::Event<> OnHide{"TouchMenu.OnHide"};

  static const std::string& CurLabel() { return sCurLabel; }
  static int PinchEndFrameCount() { return sPinchEndFrameCount; }
  static void SetPinchEndFrameCount(int frame) { sPinchEndFrameCount = frame; }
  // Clears the class-wide lists and values (tests).
  static void ResetStatics();

  void OnInit();
  void SetRowCol(int row, int col);
  void Init(int count, int idx, int level);
  void SetMenuCount(int count);
  void SetIndex(int idx);
  void SetLabel(int idx, const std::string& text, engine::Color color = engine::Color(0, 0, 0, 0));

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void place();
  void select();
  void touchSelect(float x, float y);
  GMenu* Cell(int i) const;
  bool MenuActive() const;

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

// Shared by both gesture menus: the current frame as a menu records it, the milliseconds a
// touch or swipe lasted, and TOUCH_MIN_TIME.
namespace menu_detail {
int CurrentFrame();
float NowSeconds();
int TouchMinTime();
}  // namespace menu_detail

}  // namespace ui
