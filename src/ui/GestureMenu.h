// GestureMenu: what the two gesture menus (TouchMenu, the grid, and TouchList, the bar row)
// share: the selected index and the count of cells in use, the selection marks and labels of
// the cells, and the gestures.
//
// While the menu object is active the menu listens to the gesture recogniser. A one-finger
// swipe right or left plays its cue and steps the index by one (to the first cell while the
// guide is selecting); it is ignored when slower than cfg::Consts TOUCH_MIN_TIME, with more
// fingers, or in the frame in which a two-finger swipe or a pinch ended. A finger resting
// longer than TOUCH_MIN_TIME, or a single tap acted on after that delay, selects the cell under
// the finger; a double tap cancels the pending tap and a long tap ends the resting selection.
// A tap on the selected cell, or where no cell is in use, selects the selected cell again (the
// touch selection is raised for it, so the panel says where the player stands).
//
// Every key's gesture the menu takes is answered: what it does nothing with (a two-finger swipe
// up or down, a two-finger swipe left or right that no page listener of the class hears, a tap
// on a menu with no entry, a long tap whose touch selected no entry) raises OnUnused with the
// menu, for the panel that owns it to say so (shell::SpokenPanel).
//
// Each menu class says how its cells are found, what a step or a two-finger swipe does (wrap,
// clamp or turn the page) and which cell a touch hits. The events are the class's own: the base
// raises those both kinds of menu raise alike (ClassEvents). Every menu of a class shares that
// class's current label and pinch frame (ClassState).
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Resets.h"
#include "engine/SceneObject.h"

namespace ui {

class GestureMenu : public engine::Component {
 public:
  // A guide phase waits for a menu selection (hub::Guide().IsGuideSelecting()): the first
  // one-finger swipe selects entry 0 and raises this (the guide clears its flag).
  static engine::Event<> OnGuideSelectionUsed;
  // A gesture this menu took and did nothing with (see the header comment).
  static engine::Event<GestureMenu*, const engine::Gesture&> OnUnused;

  int mIndex = 0;
  int mCount = 0;
  bool mTouchStart = false;
  float mTouchStartTime = 0;
  bool mLongTap = false;
  int mFrameCount2Fingers = -1;

  void SetIndex(int idx);
  void SetLabel(int idx, const std::string& text, engine::Color color = engine::Color(0, 0, 0, 0));

 protected:
  // What every menu of one class shares: the selected cell's text and the frame of the last
  // pinch.
  struct ClassState {
    std::string curLabel;
    int pinchEndFrameCount = -1;
  };
  // The class's events that the base raises: a step right or left and a touch selection (with
  // the new index), and the hide of a menu.
  struct ClassEvents {
    engine::Event<int>& swipeLeft;
    engine::Event<int>& swipeRight;
    engine::Event<int>& touchSelect;
    engine::Event<>& hide;
  };
  // The parts of one cell that the menu marks and labels.
  struct CellParts {
    engine::SceneObject* selected = nullptr;
    engine::SceneObject* unselected = nullptr;
    engine::SceneObject* label = nullptr;
  };

  GestureMenu(ClassState& state, ClassEvents events) : mState(state), mEvents(events) {}

  // The parts of cell i of a layout binding: the cell binding on the i-th object of its list,
  // else its named cell (`named`, as GTouchMenu::Menu); none outside both.
  template <class Cell, class Binding>
  static CellParts PartsOf(const Binding* binding, int i, Cell* (Binding::*named)(int) const) {
    if (!binding) return {};
    Cell* cell = nullptr;
    const auto& list = binding->m_list;
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i])
      cell = list[i]->template GetComponent<Cell>();
    if (!cell) cell = (binding->*named)(i);
    if (!cell) return {};
    return {cell->m_selected, cell->m_unselected, cell->txt_name};
  }

  // Uses the first `count` cells of the layout's `cells` (hiding the others): a count above
  // `max` is refused, one above the cells the layout has is cut to them. `what` names the menu
  // in the log lines ("menu", "bar"), `cellsWord` the layout's cells ("cells", "bars").
  void SetCellCount(int count, int max, const std::vector<engine::SceneObject*>* cells,
                    const char* what, const char* cellsWord);
  // Marks the cell at mIndex selected and the others not, and keeps its text as the label.
  void select();
  // A step of `step` (1 right, -1 left) has settled on mIndex: marks it and raises the step.
  void ShowStep(int step);
  // Selects cell `index` and raises the touch selection.
  void Selected(int index);

  void OnActivated() override;
  void OnDeactivated() override;

  // The class's part.
  virtual CellParts CellAt(int i) const = 0;
  virtual void RaiseShow() = 0;
  // After a counted one-finger swipe: the index has stepped by `step` (1 right, -1 left).
  virtual void Stepped(int step) = 0;
  // A two-finger swipe left or right; false when no listener of the class hears it.
  virtual bool TwoFingerSwiped(engine::SwipeDirection direction) = 0;
  // Selects the cell under a touch at screen point (x, y), if it is another cell in use; false
  // when it selected none.
  virtual bool touchSelect(float x, float y) = 0;

  ClassState& mState;
  ClassEvents mEvents;

 private:
  void OnSwipeEnd(const engine::Gesture& g);
  void OnTwoFingerSwipeEnd(const engine::Gesture& g);
  void OnTouchStart(const engine::Gesture& g);
  void OnTouchDown(const engine::Gesture& g);
  void OnTouchUp(const engine::Gesture& g);
  void OnSimpleTap(const engine::Gesture& g);
  void OnDoubleTap(const engine::Gesture& g);
  void OnLongTap(const engine::Gesture& g);
  // A tap's delayed selection: the cell under it, else the selected one again.
  void Tapped(const engine::Gesture& g);
  void Join();
  void Leave();
  // The finger has rested longer than TOUCH_MIN_TIME since the touch started.
  bool RestedLongEnough() const;

  std::vector<int> mTokens;
  // The touch under way has selected an entry by resting on it.
  bool mTouchSelected = false;
};

}  // namespace ui
