#pragma once
// TimeUtil: the one timer service of the client.
//
// One-shot and repeating callbacks scheduled in seconds of the frame clock (seconds since
// start-up at the beginning of the frame, one value per frame), fired on the main thread by the
// per-frame tick. Ids are 1, 2, 3, ... in creation order and never reused; 0 is never an id, so
// callers keep 0 while they hold no timer. Due timers fire in due-time order, ties in creation
// order. A repeating timer keeps its phase: its next due time counts from the due time it just
// fired for. Cancelling is lazy: the id stays in the schedule and is skipped when it comes due.
//
// A pass fires the due times it found at its start. A timer scheduled during the pass (by a
// callback, or a repeating timer's next due time) joins this pass only when its due time is one
// of those and is later than the due time being fired; otherwise it waits for a later pass.
//
// The schedule is a binary heap of (due time, order of scheduling), and timers scheduled
// between two passes are sorted in as a batch, so the cost per due timer hardly depends on how
// many distinct due times there are.
//
// A callback that throws is logged and the pass goes on: the other due timers still fire, a
// failing one-shot timer is forgotten and a failing repeating timer keeps its schedule.
//
// Main thread only, no lock. The clock is injectable so tests advance time themselves.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TimeUtil {
 public:
  using ObjectArrayDelegate = std::function<void(const std::vector<std::any>&)>;
  using Clock = std::function<double()>;

  struct Timer {
    ObjectArrayDelegate mFunc;
    std::vector<std::any> mArgs;
    float mLoopTime = 0;
    void Call() { mFunc(mArgs); }
  };

  static int DelayCall(float delay, ObjectArrayDelegate func, std::vector<std::any> args = {});
  static int RepeatCall(float delay, float period, ObjectArrayDelegate func,
                        std::vector<std::any> args = {});
  static void CancelCall(int id);
  // The firing pass, once per frame.
  static void Update();
  static void AddToUpdater(float time, int id);

  // The frame clock read by scheduling and by the firing pass. Defaults to the engine's frame
  // clock; tests set their own.
  static void SetClock(Clock clock);
  static float Now();

  // Live timers (created and neither fired for the last time nor cancelled).
  static size_t Count();
  // Back to the initial state: no timers, next id 1, default clock.
  static void Reset();
};
