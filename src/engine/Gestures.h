// Gestures: the touch-gesture recogniser that panels and gesture menus listen to.
//
// It raises eight kinds of gesture: touch start, touch down (every frame while a finger rests
// on the screen), touch up, simple tap, double tap, long tap, the end of a one-finger swipe and
// the end of a two-finger swipe. Each carries the finger index, the finger count, the position
// in screen pixels with the origin at the bottom-left corner, the duration in seconds and, for
// swipes, the direction.
//
// Gestures come from three sources: tests inject them with Raise; the terminal host turns keys
// into them (KeyGestures below); a touch backend may feed raw finger contacts to
// GestureRecognizer, which tells taps, long taps and swipes apart. Whatever the source, every
// gesture passes the global switch and the filter hook (which a guide player uses to look at,
// change or drop a gesture) before any listener sees it.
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
};
constexpr int kGestureKindCount = 8;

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

  void SetFilter(Filter filter) { filter_ = std::move(filter); }
  bool HasFilter() const { return static_cast<bool>(filter_); }

  // Raises a gesture: dropped while disabled or when the filter says so; otherwise every
  // listener of its kind that was joined before the call and is still joined when its turn
  // comes is called, in joining order. A listener that throws is logged and the others still
  // run.
  void Raise(Gesture gesture);

  // Shorthands used by tests and hosts.
  void TouchStart(float x, float y, int finger = 0);
  void TouchDown(float x, float y, float heldSeconds, int finger = 0);
  void TouchUp(float x, float y, float heldSeconds, int finger = 0);
  void SimpleTap(float x, float y, int fingers = 1);
  void DoubleTap(float x, float y, int fingers = 1);
  void LongTap(float x, float y, int fingers = 1);
  void Swipe(SwipeDirection direction, float seconds, int fingers = 1, float x = 0, float y = 0);

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  bool enabled_ = true;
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

// The terminal host's keyboard as gestures. A key is read from the terminal's bytes by name
// ("Up", "Shift+Left", "Enter", "F1", "q", "Ctrl+C"); the key map (engine/KeyMap.h) binds a
// name to a command; a gesture command stands for the gestures a finger would make, the back
// key for the phone's back key, and the walking commands for a held touch that drags from the
// screen centre (Walker). The host's own commands (the key map, quitting) have no gestures.
namespace KeyGestures {

enum class Command {
  None = 0,
  Previous,       // one-finger swipe left: the previous entry
  Next,           // one-finger swipe right: the next entry
  Back,           // one-finger swipe up: back one level
  CloseAll,       // one-finger swipe down: close every panel
  PreviousPage,   // two-finger swipe right
  NextPage,       // two-finger swipe left
  TwoFingerUp,    // two-finger swipe up
  TwoFingerDown,  // two-finger swipe down
  Confirm,        // double tap
  Tap,            // simple tap
  LongTap,        // a held touch: touch start, long tap, touch up
  TwoFingerTap,   // simple tap with two fingers
  BackKey,        // the device's back key (engine::Key::Escape)
  WalkForward,    // walking in the world: a touch dragged up, down, left or right
  WalkBackward,
  WalkLeft,
  WalkRight,
  KeyMap,  // the host speaks and prints the key map
  Quit,    // the host asks, then quits
  Skip,    // the host skips the start-up introduction to the login
};

// The command's name in key map files ("previous", "next", "back", "close-all", ...), and back.
std::string_view CommandName(Command command);
// Command::None for a name that is no command.
Command CommandFromName(std::string_view name);
// What the command does, for --help (English) and spoken (the client's language).
std::string_view CommandHelp(Command command);
std::string_view CommandSpoken(Command command);
// True for the walking commands.
bool IsWalk(Command command);

// Reads one key from the front of terminal input bytes: escape sequences of the arrows, Home,
// End, Page Up / Down, Insert, Delete and F1 - F12 (with Shift, Alt and Ctrl), Enter, Tab,
// Backspace, Ctrl + letter, printable characters (UTF-8 included). Returns the key's name, or
// "" for bytes that are no key (an unknown escape sequence is skipped whole); `consumed` gets
// the bytes used. When the input ends inside a key (a lone ESC, half an escape sequence or of
// a UTF-8 character) and more input may follow (`final` false), nothing is consumed and ""
// returned, so the caller waits for the rest; with `final` a lone ESC is the Escape key.
std::string Parse(std::string_view input, size_t* consumed, bool final = true);

// Whether Parse can give this name (key map files are checked with it).
bool IsKeyName(std::string_view name);
// The key as the client speaks it ("上方向键", "回车键", "Q 键").
std::string SpokenKeyName(std::string_view name);

struct Action {
  std::vector<Gesture> gestures;  // raise these in order
  bool backKey = false;           // press the device's back key (Escape)
};

// The gestures of a gesture command; a tap lands on (tapX, tapY), normally the screen centre.
// Swipes last 0.05 s, well under any touch-selection delay. Walking and host commands give an
// empty action.
Action ActionFor(Command command, float tapX, float tapY);

// Raises the gestures of an action on Gestures::Instance() and, for the back key, reports it to
// the input (engine::Input::PressKey of Key::Escape, the phone's back key). Returns whether the
// back key was pressed.
bool Execute(const Action& action);

// Walking by key. A terminal reports presses, not releases: each press of a walking key holds
// the touch for `stepSeconds` more (a held key repeats, so the walk goes on while it is held).
// The touch starts at the centre and rests `dragPixels` away in the walking direction, so a
// listener that measures from where the touch began sees a drag in that direction on every
// frame; a press of another walking key turns without lifting the finger.
class Walker {
 public:
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kDragPixels = 120.0f;

  // A press of a walking command at frame time `now`.
  void Press(Command walk, float centreX, float centreY, float now);
  // Once per frame: touch down while walking, touch up once the step has run out.
  void Update(float now);
  // Lifts the finger now when walking.
  void Stop(float now);
  bool Walking() const { return walking_; }

 private:
  bool walking_ = false;
  float startTime_ = 0, until_ = 0;
  float cx_ = 0, cy_ = 0, x_ = 0, y_ = 0;
};

}  // namespace KeyGestures

}  // namespace engine
