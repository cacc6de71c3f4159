/*
 * Turns recogniser gestures into index changes, cell marks and class events for a menu whose cells
 * come from its subclass. Activation subscribes the handlers and deactivation drops them; in
 * between, a one-finger swipe moves mIndex and hands over to Stepped, while rests and taps go
 * through touchSelect. mTouchStart, mLongTap and mTouchSelected carry the state of a touch from
 * one handler to the next. The cell count has to be set before the index, since select visits just
 * the first mCount cells.
 */
#include "ui/GestureMenu.h"

#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "hub/IGuide.h"
#include "ui/MenuCues.h"
#include "ui/View.h"

namespace ui {

using engine::Gesture;
using engine::GestureKind;
using engine::SwipeDirection;

namespace {
int CurrentFrame() {
  return static_cast<int>(engine::Clock::FrameCount());
}
float NowSeconds() {
  return static_cast<float>(engine::Clock::RealTime());
}
int TouchMinTime() {
  return cfg::Consts::TOUCH_MIN_TIME;
}
}  // namespace

// --- Cells ---------------------------------------------------------------------------------------

void GestureMenu::SetCellCount(int count, int max, const std::vector<engine::SceneObject*>* cells,
                               const char* what, const char* cellsWord) {
  // A refused count returns before anything is written, so mCount and the visible cells stay as
  // they were.
  if (count < 0 || count > max) {
    engine::Log::Error(std::string(what) + " count is wrong, count=" + std::to_string(count));
    return;
  }
  int have = cells ? static_cast<int>(cells->size()) : 0;
  if (count > have) {
    // More entries than the layout has cells: only the cells that exist can be used.
    engine::Log::Error(std::string(what) + " count is wrong, count=" + std::to_string(count) +
                       ", " + cellsWord + "=" + std::to_string(have));
    // With 7 entries asked for and 5 cells in the layout, mCount becomes 5. A null list counts as
    // 0 cells, so any positive count ends as 0.
    count = have;
  }
  mCount = count;
  if (!cells) return;
  for (size_t i = 0; i < cells->size(); ++i)
    if ((*cells)[i]) (*cells)[i]->SetActive(static_cast<int>(i) < count);
}

// The index is not checked: one outside the cells in use leaves every cell unmarked and the
// current label empty.
void GestureMenu::SetIndex(int idx) {
  mIndex = idx;
  select();
}

void GestureMenu::select() {
  // Cleared first so that no text of an earlier selection survives when mIndex matches no cell.
  mState.curLabel.clear();
  for (int i = 0; i < mCount; ++i) {
    CellParts cell = CellAt(i);
    if (cell.selected) cell.selected->SetActive(i == mIndex);
    if (cell.unselected) cell.unselected->SetActive(i != mIndex);
    if (i == mIndex) mState.curLabel = View::GetLabelText(cell.label);
  }
}

void GestureMenu::ShowStep(int step) {
  select();
  (step > 0 ? mEvents.swipeRight : mEvents.swipeLeft).Raise(mIndex);
}

void GestureMenu::Selected(int index) {
  mIndex = index;
  select();
  mEvents.touchSelect.Raise(mIndex);
}

void GestureMenu::SetLabel(int idx, const std::string& text, engine::Color color) {
  if (idx < 0 || idx >= mCount) {
    engine::Log::Error("out of range, count=" + std::to_string(mCount) +
                       ", idx=" + std::to_string(idx));
    return;
  }
  // All zeros is the default argument and means "no colour given", so fully transparent black
  // cannot be asked for.
  if (color == engine::Color(0, 0, 0, 0)) color = engine::Color::White();
  if (engine::SceneObject* label = CellAt(idx).label) View::SetLabelText(label, text, color);
  // The shared label was copied by select, so a new text on the selected cell has to be copied
  // here too.
  if (idx == mIndex) mState.curLabel = text;
}

// --- Activation ----------------------------------------------------------------------------------

void GestureMenu::Join() {
  // Tokens already held mean the menu is subscribed; a second round would run each handler twice
  // per gesture.
  if (!mTokens.empty()) return;
  auto& g = engine::Gestures::Instance();
  // The callbacks hold a handle and look it up at each gesture, so one that outlives the menu does
  // nothing.
  engine::Handle<GestureMenu> self(this);
  auto bind = [&](GestureKind k, void (GestureMenu::*fn)(const Gesture&)) {
    mTokens.push_back(g.Add(k, [self, fn](const Gesture& e) {
      if (GestureMenu* m = self.Get()) (m->*fn)(e);
    }));
  };
  bind(GestureKind::SwipeEnd, &GestureMenu::OnSwipeEnd);
  bind(GestureKind::TwoFingerSwipeEnd, &GestureMenu::OnTwoFingerSwipeEnd);
  bind(GestureKind::TouchStart, &GestureMenu::OnTouchStart);
  bind(GestureKind::TouchDown, &GestureMenu::OnTouchDown);
  bind(GestureKind::TouchUp, &GestureMenu::OnTouchUp);
  bind(GestureKind::SimpleTap, &GestureMenu::OnSimpleTap);
  bind(GestureKind::DoubleTap, &GestureMenu::OnDoubleTap);
  bind(GestureKind::LongTap, &GestureMenu::OnLongTap);
}

void GestureMenu::Leave() {
  auto& g = engine::Gestures::Instance();
  for (int t : mTokens) g.Remove(t);
  mTokens.clear();
}

void GestureMenu::OnActivated() {
  // State left from a touch that was cut off by hiding must not carry over into the first touch
  // after showing.
  mTouchStart = false;
  mTouchSelected = false;
  mLongTap = false;
  Join();
  RaiseShow();
}

void GestureMenu::OnDeactivated() {
  Leave();
  mTouchStart = false;
  mLongTap = false;
  mState.curLabel.clear();
  mEvents.hide.Raise();
}

// --- Gestures ------------------------------------------------------------------------------------

void GestureMenu::OnSwipeEnd(const Gesture& g) {
  if (g.touchCount > 1 || !IsActive()) return;
  int frame = CurrentFrame();
  // The recogniser can end a two-finger gesture and a one-finger swipe in the same frame; without
  // this test one movement would count twice.
  if (frame == mFrameCount2Fingers || frame == mState.pinchEndFrameCount) return;
  // deltaTime is in seconds and the limit in milliseconds. If the limit were 300, a swipe of 0.25
  // s gives 250 and passes, and one of 0.4 s gives 400 and is dropped.
  if (g.deltaTime * 1000.0f > static_cast<float>(TouchMinTime())) return;
  int step = 0;
  if (g.swipe == SwipeDirection::Right) {
    MenuCues::PlayAudioSwipeRight();
    step = 1;
  } else if (g.swipe == SwipeDirection::Left) {
    MenuCues::PlayAudioSwipeLeft();
    step = -1;
  } else {
    return;
  }
  // The index may now be -1 or mCount. Stepped has to bring it back into range before any cell is
  // marked.
  mIndex += step;
  if (hub::Guide().IsGuideSelecting()) {
    mIndex = 0;
    OnGuideSelectionUsed.Raise();
  }
  Stepped(step);
}

void GestureMenu::OnTwoFingerSwipeEnd(const Gesture& g) {
  if (!IsActive()) return;
  // Recorded before the direction is looked at, so vertical two-finger swipes also block a
  // one-finger swipe in this frame.
  mFrameCount2Fingers = CurrentFrame();
  const bool sideways = g.swipe == SwipeDirection::Right || g.swipe == SwipeDirection::Left;
  if (sideways && TwoFingerSwiped(g.swipe)) return;
  OnUnused.Raise(this, g);
}

bool GestureMenu::RestedLongEnough() const {
  return (NowSeconds() - mTouchStartTime) * 1000.0f > static_cast<float>(TouchMinTime());
}

void GestureMenu::OnTouchStart(const Gesture& g) {
  if (!IsActive()) return;
  // Cleared ahead of the finger count test, so a touch with several fingers also forgets the
  // earlier selection.
  mTouchSelected = false;
  if (g.touchCount != 1) return;
  mTouchStart = true;
  mTouchStartTime = NowSeconds();
}

void GestureMenu::OnTouchDown(const Gesture& g) {
  if (!IsActive() || mLongTap) return;
  // touchSelect returns false on the cell already selected, so holding still selects once, while
  // sliding onto another cell selects that one. The flag stays set for OnLongTap to read.
  if (mTouchStart && RestedLongEnough() && touchSelect(g.x, g.y)) mTouchSelected = true;
}

void GestureMenu::OnTouchUp(const Gesture& g) {
  if (!IsActive() || !mTouchStart) return;
  mTouchStart = false;
  // The release after a long tap only uses up the flag; selecting here would move the choice as
  // the finger lifts.
  if (mLongTap) {
    mLongTap = false;
    return;
  }
  if (RestedLongEnough()) touchSelect(g.x, g.y);
}

void GestureMenu::OnSimpleTap(const Gesture& g) {
  if (g.touchCount != 1 || !IsActive()) return;
  engine::Handle<GestureMenu> self(this);
  // The lambda captures nothing and takes the handle and the gesture by value: parameters are kept
  // in the coroutine's frame, while captures would vanish with the temporary lambda during the
  // wait.
  StartRoutine([](engine::Handle<GestureMenu> m, Gesture tap) -> engine::Routine {
    // Dividing by 1000.0 keeps the fraction; in integers 300 / 1000 would be 0 and leave a double
    // tap no time to cancel.
    co_await engine::RealSeconds(TouchMinTime() / 1000.0);
    if (GestureMenu* menu = m.Get()) menu->Tapped(tap);
  }(self, g));
}

void GestureMenu::Tapped(const Gesture& g) {
  if (touchSelect(g.x, g.y)) return;
  // The tap changed nothing: the selected entry is selected again, so it is said.
  if (mIndex < 0 || mIndex >= mCount) {
    OnUnused.Raise(this, g);
    return;
  }
  Selected(mIndex);
}

void GestureMenu::OnDoubleTap(const Gesture& g) {
  if (g.touchCount != 1 || !IsActive()) return;
  // Drops the selection that OnSimpleTap left waiting, along with any other routine running on
  // this menu.
  StopAllRoutines();
}

void GestureMenu::OnLongTap(const Gesture& g) {
  if (!IsActive()) return;
  mLongTap = true;
  // A long tap whose touch selected nothing (a key's, or a finger held on the chosen entry)
  // does nothing here.
  if (!mTouchSelected) OnUnused.Raise(this, g);
}

engine::Event<> GestureMenu::OnGuideSelectionUsed{"GestureMenu.OnGuideSelectionUsed"};
engine::Event<GestureMenu*, const Gesture&> GestureMenu::OnUnused{"GestureMenu.OnUnused"};

// Clears the two events shared by all menus; the events of a menu class are left to that class, as
// in TouchList::ResetStatics. Standing below the events, the entry is initialised after them.
const engine::Resets::Entry kGestureMenuResetEntry{"ui::GestureMenu", engine::Resets::kUi, [] {
                                                     GestureMenu::OnGuideSelectionUsed.Clear();
                                                     GestureMenu::OnUnused.Clear();
                                                   }};

}  // namespace ui
