// Gestures: the touch-gesture recogniser that panels and gesture menus listen to.
//
// It raises nine kinds of gesture: touch start, touch down (every frame while a finger rests
// on the screen), touch up, simple tap, double tap, long tap, the end of a one-finger swipe,
// the end of a two-finger swipe and the swipe under way (a finger moving past the swipe
// threshold, with its position, raised for each move). Each carries the finger index, the finger
// count, the position in screen pixels with the origin at the bottom-left corner, the duration in
// seconds and, for swipes, the direction.
//
// This is the phone's recogniser and nothing of the device that feeds it. Gestures come from
// three sources: tests inject them with Raise; a touch backend may feed raw finger contacts to
// GestureRecognizer, which tells taps, long taps and swipes apart; the terminal host, which has
// no touch screen, raises what a finger would for each key (client::HostKeys owns that mapping
// whole). Whatever the source, every gesture passes the global switch and the filter hook
// (which a guide player uses to look at, change or drop a gesture) before any listener sees it.
//
// Main thread only, like everything that listens to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SwipeDirection { None = 0, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

enum class GestureKind {
  TouchStart = 0,
  TouchDown,
  TouchUp,
  SimpleTap,
  DoubleTap,
  LongTap,
  SwipeEnd,
  TwoFingerSwipeEnd,
  Swipe,  // the finger is moving (a swipe under way)
};
constexpr int kGestureKindCount = 9;

struct Gesture {
  GestureKind kind = GestureKind::TouchStart;
  int fingerIndex = 0;
  int touchCount = 1;
  float x = 0;          // screen pixels from the left edge
  float y = 0;          // screen pixels from the bottom edge
  float deltaTime = 0;  // seconds: how long the touch or swipe lasted
  SwipeDirection swipe = SwipeDirection::None;
};

std::string_view ToString(GestureKind kind);
std::string_view ToString(SwipeDirection direction);

class Gestures {
 public:
  using Handler = std::function<void(const Gesture&)>;
  // Sees each gesture before the listeners; may change it; returns false to drop it.
  using Filter = std::function<bool(Gesture&)>;

  static Gestures& Instance();
  // Back to the start state: enabled, no listeners, no filter (tests).
  static void Reset();

  // Joins a listener for one kind; returns a token (above 0) for Remove.
  int Add(GestureKind kind, Handler handler);
  // Leaves; an unknown or already removed token does nothing.
  void Remove(int token);
  int ListenerCount(GestureKind kind) const;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

  // Twist detection (two fingers turning). This recogniser raises no twist gesture; the switch
  // records whether the panel on top wants one, for a touch backend that tells twists apart.
  // On after Reset; the base screen switches it off while it shows.
  void SetTwistEnabled(bool enabled) { twistEnabled_ = enabled; }
  bool IsTwistEnabled() const { return twistEnabled_; }

  // The touch grid the panel on top lays over the whole screen: rows × cols equal cells, row 0
  // at the top, numbered row by row from 0. A host without a touch screen taps a cell by its
  // number there. The panel declares it while its cells take touches and clears it after; none
  // (0 × 0) after Reset.
  struct Grid {
    int rows = 0;
    int cols = 0;
  };
  void DeclareGrid(int rows, int cols) { grid_ = {rows, cols}; }
  void ClearGrid() { grid_ = {}; }
  Grid DeclaredGrid() const { return grid_; }

  // A question that alone takes the screen while it shows (the quit question over any panel):
  // its listeners are those joined with the tokens first..last (joined one after the other,
  // NextToken before the first). While captured, a gesture reaches only them and ListenerCount
  // counts only them, so no panel below acts on a key meant for the question. Release with the
  // same first token ends it (a later capture stays); Reset ends it too.
  int NextToken() const { return nextToken_; }
  void Capture(int first, int last) { capture_ = {first, last}; }
  void Release(int first) {
    if (capture_.first == first) capture_ = {};
  }
  bool Captured() const { return capture_.first > 0; }

  void SetFilter(Filter filter) { filter_ = std::move(filter); }
  bool HasFilter() const { return static_cast<bool>(filter_); }

  // Raises a gesture: dropped while disabled or when the filter says so; otherwise every
  // listener of its kind (of the capture, while one holds) that was joined before the call and is
  // still joined when its turn comes is called, in joining order. A listener that throws is logged
  // and the others still run.
  void Raise(Gesture gesture);

  // Shorthands used by tests and hosts.
  void TouchStart(float x, float y, int finger = 0);
  void TouchDown(float x, float y, float heldSeconds, int finger = 0);
  void TouchUp(float x, float y, float heldSeconds, int finger = 0);
  void SimpleTap(float x, float y, int fingers = 1);
  void DoubleTap(float x, float y, int fingers = 1);
  void LongTap(float x, float y, int fingers = 1);
  void Swipe(SwipeDirection direction, float seconds, int fingers = 1, float x = 0, float y = 0);
  // The finger is moving at (x, y): a swipe under way.
  void Swiping(float x, float y, int fingers = 1, int finger = 0);

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  bool enabled_ = true;
  Grid grid_;
  bool twistEnabled_ = true;
  struct Range {
    int first = 0;
    int last = 0;
  };
  Range capture_;
  bool Hears(int token) const {
    return capture_.first <= 0 || (token >= capture_.first && token <= capture_.last);
  }
  Filter filter_;
  int nextToken_ = 1;
  std::vector<Entry> lists_[kGestureKindCount];
};

// Tells gestures apart from raw finger contacts (a touch screen backend, or a test that works
// at contact level). Times are in seconds on any clock that the caller advances.
class GestureRecognizer {
 public:
  struct Settings {
    float longTapSeconds = 0.8f;    // a still finger held this long is a long tap
    float doubleTapSeconds = 0.3f;  // a second tap within this time is a double tap
    float swipeMinPixels = 40.0f;   // a finger that moves this far swipes instead of tapping
  };

  GestureRecognizer() = default;
  explicit GestureRecognizer(Settings settings) : settings_(settings) {}

  void FingerDown(int finger, float x, float y, float now);
  void FingerMove(int finger, float x, float y, float now);
  void FingerUp(int finger, float x, float y, float now);
  // Once per frame: raises touch down for a resting finger, the long tap when it is due and a
  // pending simple tap whose double-tap window has closed.
  void Update(float now);

 private:
  struct Finger {
    bool down = false;
    float startX = 0, startY = 0, x = 0, y = 0, startTime = 0;
    bool longTapRaised = false;
  };
  void EndContact(float now);

  Settings settings_;
  Finger fingers_[2];
  int maxFingers_ = 0;  // most fingers down at once in the current contact
  int firstFinger_ = 0;
  bool pendingTap_ = false;
  float pendingTapTime_ = 0, pendingTapX = 0, pendingTapY = 0;
};

}  // namespace engine
