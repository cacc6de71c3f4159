/*
 * Delivers touch gestures to registered listeners and derives them from raw finger contacts. The
 * recogniser collects down, move and up calls into a contact, judges it when the last finger
 * lifts, and relies on a regular Update for long taps and for single taps that were waiting for a
 * second one. Its results go through the shorthands of the shared Gestures object to Raise, which
 * applies the enabled switch, the filter and the capture range before calling listeners. Both
 * parts keep unguarded state, so calls belong on one thread.
 */
#include "engine/Gestures.h"

#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/Resets.h"

namespace engine {

namespace {

// Returns a reference to the pointer itself, which lets Reset put a new object in its place.
Gestures*& InstancePtr() {
  static Gestures* instance = new Gestures();
  return instance;
}

// Positive dy is up, as y grows from the bottom edge. For (50, 10), 50 > 24.14 gives Right; for
// (50, 30), neither axis dominates, since 50 < 72.42 and 30 < 120.7, so the result is UpRight.
SwipeDirection DirectionOf(float dx, float dy) {
  float ax = std::fabs(dx), ay = std::fabs(dy);
  // A swipe within about 22.5 degrees of an axis counts as that axis; otherwise diagonal.
  if (ax > ay * 2.414f) return dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  if (ay > ax * 2.414f) return dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  if (dy > 0) return dx > 0 ? SwipeDirection::UpRight : SwipeDirection::UpLeft;
  return dx > 0 ? SwipeDirection::DownRight : SwipeDirection::DownLeft;
}

}  // namespace

std::string_view ToString(GestureKind kind) {
  switch (kind) {
    case GestureKind::TouchStart:
      return "TouchStart";
    case GestureKind::TouchDown:
      return "TouchDown";
    case GestureKind::TouchUp:
      return "TouchUp";
    case GestureKind::SimpleTap:
      return "SimpleTap";
    case GestureKind::DoubleTap:
      return "DoubleTap";
    case GestureKind::LongTap:
      return "LongTap";
    case GestureKind::SwipeEnd:
      return "SwipeEnd";
    case GestureKind::TwoFingerSwipeEnd:
      return "TwoFingerSwipeEnd";
    case GestureKind::Swipe:
      return "Swipe";
  }
  // Reached only by a value cast to the enum that matches none of its names.
  return "?";
}

std::string_view ToString(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::None:
      return "None";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::UpLeft:
      return "UpLeft";
    case SwipeDirection::UpRight:
      return "UpRight";
    case SwipeDirection::DownLeft:
      return "DownLeft";
    case SwipeDirection::DownRight:
      return "DownRight";
  }
  return "?";
}

Gestures& Gestures::Instance() {
  return *InstancePtr();
}

// References obtained earlier from Instance dangle after this, and tokens start again at 1, so an
// old token may match a new listener.
void Gestures::Reset() {
  Gestures*& p = InstancePtr();
  delete p;
  p = new Gestures();
}
const engine::Resets::Entry kResetEntry("Gestures", engine::Resets::kEngine, &Gestures::Reset);

// One counter serves all kinds, so a token is unique across the lists, and listeners joined one
// after the other form the unbroken range that Capture expects. The kind is used directly as the
// list index, so kGestureKindCount has to grow with the enum.
int Gestures::Add(GestureKind kind, Handler handler) {
  int token = nextToken_++;
  lists_[static_cast<int>(kind)].push_back(Entry{token, std::move(handler)});
  return token;
}

void Gestures::Remove(int token) {
  for (auto& list : lists_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->token == token) {
        list.erase(it);
        // Leaving at once is needed because erase invalidates the iterator; tokens are unique, so
        // there is no second match to find.
        return;
      }
    }
  }
}

int Gestures::ListenerCount(GestureKind kind) const {
  int count = 0;
  for (const auto& e : lists_[static_cast<int>(kind)])
    if (Hears(e.token)) ++count;
  return count;
}

void Gestures::Raise(Gesture gesture) {
  if (!enabled_) return;
  if (filter_) {
    try {
      if (!filter_(gesture)) return;
    } catch (const std::exception& e) {
      Log::Error(std::string("[Gestures.Raise] filter failed: ") + e.what());
      // A filter that throws drops the gesture, just as if it had returned false.
      return;
    }
  }
  // Chosen after the filter has run, because the filter may change the kind.
  auto& list = lists_[static_cast<int>(gesture.kind)];
  // Listeners may add or remove others while running, which would invalidate iterators into the
  // list, so the tokens are copied first. Capture is judged here too: one begun by a listener
  // takes effect from the next gesture.
  std::vector<int> tokens;
  tokens.reserve(list.size());
  for (const auto& e : list)
    if (Hears(e.token)) tokens.push_back(e.token);
  for (int token : tokens) {
    // Look the listener up again: an earlier listener may have removed it (a panel that hides
    // in answer to this gesture leaves its menus' lists).
    Handler handler;
    for (const auto& e : lists_[static_cast<int>(gesture.kind)]) {
      if (e.token == token) {
        // A copy, so a listener that removes itself does not destroy the function that is still
        // executing.
        handler = e.handler;
        break;
      }
    }
    if (!handler) continue;
    try {
      handler(gesture);
    } catch (const std::exception& e) {
      Log::Error(std::string("[Gestures.Raise] ") + std::string(ToString(gesture.kind)) +
                 " listener failed: " + e.what());
    }
  }
}

void Gestures::TouchStart(float x, float y, int finger) {
  Raise(Gesture{GestureKind::TouchStart, finger, 1, x, y, 0, SwipeDirection::None});
}
void Gestures::TouchDown(float x, float y, float heldSeconds, int finger) {
  Raise(Gesture{GestureKind::TouchDown, finger, 1, x, y, heldSeconds, SwipeDirection::None});
}
void Gestures::TouchUp(float x, float y, float heldSeconds, int finger) {
  Raise(Gesture{GestureKind::TouchUp, finger, 1, x, y, heldSeconds, SwipeDirection::None});
}
// The last argument of the tap shorthands is a finger count, while for the touch ones it is a
// finger index.
void Gestures::SimpleTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::SimpleTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::DoubleTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::DoubleTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::LongTap(float x, float y, int fingers) {
  Raise(Gesture{GestureKind::LongTap, 0, fingers, x, y, 0, SwipeDirection::None});
}
void Gestures::Swipe(SwipeDirection direction, float seconds, int fingers, float x, float y) {
  // Three or more fingers also raise TwoFingerSwipeEnd; touchCount carries the actual number.
  GestureKind kind = fingers >= 2 ? GestureKind::TwoFingerSwipeEnd : GestureKind::SwipeEnd;
  Raise(Gesture{kind, 0, fingers, x, y, seconds, direction});
}

void Gestures::Swiping(float x, float y, int fingers, int finger) {
  Raise(Gesture{GestureKind::Swipe, finger, fingers, x, y, 0, SwipeDirection::None});
}

// --- GestureRecognizer ----------------------------------------------------------------------

void GestureRecognizer::FingerDown(int finger, float x, float y, float now) {
  if (finger < 0 || finger > 1) return;
  // Must be read before the slot is filled below, or no finger would ever count as the first.
  bool first = !fingers_[0].down && !fingers_[1].down;
  Finger& f = fingers_[finger];
  f = Finger{true, x, y, x, y, now, false};
  int count = (fingers_[0].down ? 1 : 0) + (fingers_[1].down ? 1 : 0);
  if (first) {
    maxFingers_ = 1;
    firstFinger_ = finger;
    Gestures::Instance().TouchStart(x, y, finger);
  } else if (count > maxFingers_) {
    // Keeps the peak, so lifting one of two fingers early does not turn the contact into a
    // one-finger gesture.
    maxFingers_ = count;
  }
}

void GestureRecognizer::FingerMove(int finger, float x, float y, float) {
  if (finger < 0 || finger > 1 || !fingers_[finger].down) return;
  Finger& f = fingers_[finger];
  f.x = x;
  f.y = y;
  // Past the swipe threshold the move is a swipe under way (a long tap no longer comes).
  const float dx = x - f.startX, dy = y - f.startY;
  // Straight-line distance from the start, not the length of the path. With the default of 40
  // pixels, a move of (24, 32) measures exactly 40 and already counts.
  if (std::sqrt(dx * dx + dy * dy) >= settings_.swipeMinPixels)
    Gestures::Instance().Swiping(x, y, maxFingers_, finger);
}

void GestureRecognizer::FingerUp(int finger, float x, float y, float now) {
  if (finger < 0 || finger > 1 || !fingers_[finger].down) return;
  // The slot keeps its last position after lifting, since EndContact may need it when the other
  // finger lifts later.
  fingers_[finger].x = x;
  fingers_[finger].y = y;
  fingers_[finger].down = false;
  // The contact ends when the last finger lifts.
  if (!fingers_[0].down && !fingers_[1].down) EndContact(now);
}

void GestureRecognizer::EndContact(float now) {
  // The gesture is judged on the finger that touched first.
  const Finger& f = fingers_[firstFinger_];
  // Runs to the lift of the last finger, even when the first finger left the screen earlier.
  float held = now - f.startTime;
  float dx = f.x - f.startX, dy = f.y - f.startY;
  float dist = std::sqrt(dx * dx + dy * dy);
  Gestures& g = Gestures::Instance();
  // Distance is tested first, so a long tap that then moves far enough still ends as a swipe. A
  // two-finger tap is raised at once, without waiting for a second one.
  if (dist >= settings_.swipeMinPixels) {
    g.Swipe(DirectionOf(dx, dy), held, maxFingers_, f.x, f.y);
  } else if (maxFingers_ >= 2) {
    g.SimpleTap(f.x, f.y, 2);
  } else if (!f.longTapRaised) {
    // Time runs from lift to lift: with the default 0.3 s, lifts at 1.0 and 1.25 make a double
    // tap. The distance between the two taps is not compared.
    if (pendingTap_ && now - pendingTapTime_ <= settings_.doubleTapSeconds) {
      pendingTap_ = false;
      g.DoubleTap(f.x, f.y, 1);
    } else {
      // Not raised yet, because a second tap may follow; Update sends it once the window has
      // passed.
      pendingTap_ = true;
      pendingTapTime_ = now;
      pendingTapX = f.x;
      pendingTapY = f.y;
    }
  }
  g.TouchUp(f.x, f.y, held, 0);
  maxFingers_ = 0;
  // Cleared last, because f refers to one of these slots and the calls above still read it.
  fingers_[0] = Finger{};
  fingers_[1] = Finger{};
}

void GestureRecognizer::Update(float now) {
  Gestures& g = Gestures::Instance();
  for (int i = 0; i < 2; ++i) {
    Finger& f = fingers_[i];
    if (!f.down) continue;
    float dx = f.x - f.startX, dy = f.y - f.startY;
    bool still = std::sqrt(dx * dx + dy * dy) < settings_.swipeMinPixels;
    g.TouchDown(f.x, f.y, now - f.startTime, i);
    // A second finger rules out the long tap for the rest of the contact, even after it lifts.
    // With the default 0.8 s, a finger down at 2.0 qualifies in an Update at 2.9.
    if (still && !f.longTapRaised && maxFingers_ == 1 &&
        now - f.startTime >= settings_.longTapSeconds) {
      // Limits the long tap to one per contact and tells EndContact not to add a tap on release.
      f.longTapRaised = true;
      pendingTap_ = false;
      g.LongTap(f.x, f.y, 1);
    }
  }
  // The strict > complements the <= in EndContact, so a lift exactly at the limit still makes a
  // double tap. After a lift at 1.0, an Update at 1.4 raises the simple tap at the stored
  // position.
  if (pendingTap_ && now - pendingTapTime_ > settings_.doubleTapSeconds) {
    pendingTap_ = false;
    g.SimpleTap(pendingTapX, pendingTapY, 1);
  }
}

}  // namespace engine
