/*
 * Runs coroutines cooperatively as a list of tasks. Starting one makes a task that owns its frames
 * and steps it at once; a step resumes the innermost frame until it suspends with a wait recorded
 * in the task. RunDue later resumes tasks whose frame, time, predicate or awaited task allows it,
 * and RunEndOfFrame those that wait for the frame's end. A finished task queues its waiters, which
 * go on once no step is in progress. Both passes walk a copy of the list and drop finished tasks
 * from it afterwards.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

namespace detail {

// Child never outlasts a step, because Step goes straight on into the nested routine. The frame
// passes do not resume a task left at None.
enum class WaitKind {
  None,
  NextFrame,
  EndOfFrame,
  Seconds,
  RealSeconds,
  Until,
  While,
  Child,
  Task
};

// The state of one started routine together with the routines nested in it, which share the task
// by adding their frames to its stack. The stack owns those frames.
struct RoutineTask {
  // Weak, so that the task does not keep itself alive; it is what the task leaves with another one
  // it waits for.
  std::weak_ptr<RoutineTask> self;
  std::string name;
  Component* owner = nullptr;            // nullptr: owned by the engine
  std::vector<Routine::CoHandle> stack;  // outermost first; the back one runs

  WaitKind wait = WaitKind::None;
  // Measured on Clock::Time for Seconds and on Clock::RealTime for RealSeconds.
  double until = 0;
  int64_t waitFrame = 0;
  uint64_t waitEpoch = 0;
  std::function<bool()> pred;
  // A strong reference, so the outcome can still be read after the awaited task has left the
  // scheduler's list. The way back, waiters, is weak, which avoids an ownership cycle.
  std::shared_ptr<RoutineTask> awaited;
  std::vector<std::weak_ptr<RoutineTask>> waiters;

  bool done = false;
  bool succeeded = false;
  bool failed = false;
  // True while a frame of this task is executing. It blocks a second resume and turns a stop into
  // a request.
  bool running = false;
  bool stopRequested = false;
  // The result of the last nested routine, which its co_await returns to the parent.
  bool childOk = false;

  ~RoutineTask() {
    // Innermost first, since a nested frame may refer to locals of the frames that called it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  }
};

}  // namespace detail

using detail::RoutineTask;
using detail::WaitKind;

namespace {

struct SchedulerState {
  std::vector<std::shared_ptr<RoutineTask>> tasks;  // start order
  std::deque<std::shared_ptr<RoutineTask>> wakes;   // waiters whose routine is done
  uint64_t epoch = 0;                               // end-of-frame steps begun
  // Number of Step calls now on the native stack; wakes are drained only when it is back to 0.
  int depth = 0;
  bool draining = false;
  // The lists the frame's passes copy the tasks into, kept for the next frames (a pass run
  // from within another takes a second one).
  std::vector<std::vector<std::shared_ptr<RoutineTask>>> spareLists;
};

// Never destroyed: routines of components may still end during static destruction at exit.
SchedulerState& S() {
  static SchedulerState* s = new SchedulerState;
  return *s;
}

std::string Describe(const RoutineTask& t) {
  return t.name.empty() ? std::string("routine") : "routine \"" + t.name + "\"";
}

void Step(const std::shared_ptr<RoutineTask>& t);

// Resumes queued waiters in a loop instead of from within Finish, so a long chain of routines
// waiting on each other does not nest native calls. Wakes added meanwhile are picked up by the
// same loop.
void DrainWakes() {
  SchedulerState& s = S();
  if (s.draining) return;
  s.draining = true;
  while (!s.wakes.empty()) {
    auto t = std::move(s.wakes.front());
    s.wakes.pop_front();
    // A waiter may have been stopped, or resumed and given another wait, since it was queued; such
    // a wake is dropped.
    if (!t->done && t->wait == WaitKind::Task && (!t->awaited || t->awaited->done)) Step(t);
  }
  s.draining = false;
}

enum class Outcome { Succeeded, Failed, Stopped };

void Finish(RoutineTask& t, Outcome outcome) {
  if (t.done) return;
  // Set before any frame is destroyed, so that a destructor which stops this same task returns at
  // the check above.
  t.done = true;
  t.succeeded = outcome == Outcome::Succeeded;
  t.failed = outcome == Outcome::Failed;
  // Destroying a frame runs its locals' destructors, which may touch the scheduler; take the
  // stack out first.
  std::vector<Routine::CoHandle> stack;
  stack.swap(t.stack);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  t.pred = nullptr;
  t.awaited.reset();
  std::vector<std::weak_ptr<RoutineTask>> waiters;
  waiters.swap(t.waiters);
  for (auto& w : waiters) {
    if (auto waiter = w.lock()) S().wakes.push_back(std::move(waiter));
  }
  // Within a step the waiters stay queued, and the outermost Step drains them as it leaves.
  if (S().depth == 0) DrainWakes();
}

// Resumes the routine until it waits, ends or is stopped.
void Step(const std::shared_ptr<RoutineTask>& t) {
  // Resuming a coroutine that is already executing is undefined, so a call that comes back to a
  // running task does nothing.
  if (t->done || t->running) return;
  SchedulerState& s = S();
  ++s.depth;
  while (true) {
    if (t->stopRequested || t->stack.empty()) {
      Finish(*t, Outcome::Stopped);
      break;
    }
    Routine::CoHandle h = t->stack.back();
    // Cleared first, so that after resume() it holds just what the awaiter set during this run.
    t->wait = WaitKind::None;
    t->running = true;
    h.resume();
    t->running = false;
    if (t->stopRequested) {
      Finish(*t, Outcome::Stopped);
      break;
    }
    if (h.done()) {
      // The promise lives in the frame, so the error is taken out before h.destroy().
      std::exception_ptr error = h.promise().error;
      t->stack.pop_back();
      h.destroy();
      if (error) {
        try {
          std::rethrow_exception(error);
        } catch (...) {
          Log::CurrentException("[Routines.Step] " + Describe(*t) + " failed:");
        }
      }
      if (t->stack.empty()) {
        Finish(*t, error ? Outcome::Failed : Outcome::Succeeded);
        break;
      }
      // A nested failure is logged but not rethrown in the parent. If an inner routine throws, the
      // outer one resumes with false from its co_await and can still end as succeeded.
      t->childOk = !error;
      continue;  // the routine that waited on the nested one goes on at once
    }
    if (t->wait == WaitKind::Child) continue;  // run the nested routine's first step
    break;
  }
  --s.depth;
  if (s.depth == 0) DrainWakes();
}

RoutineTask* TaskOf(Routine::CoHandle h) {
  return h.promise().task;
}

// Stamps the wait with the current frame and end-of-frame step. A wait begun in frame 10 is passed
// over by RunDue in frame 10 and first looked at in frame 11, so even a wait of 0 seconds lasts
// until a later frame.
void BeginWait(Routine::CoHandle h, WaitKind kind) {
  RoutineTask* t = TaskOf(h);
  if (!t) return;
  t->wait = kind;
  t->waitFrame = Clock::FrameCount();
  t->waitEpoch = S().epoch;
}

std::shared_ptr<RoutineTask> NewTask(Routine routine, std::string name, Component* owner) {
  auto t = std::make_shared<RoutineTask>();
  t->self = t;
  t->name = std::move(name);
  t->owner = owner;
  Routine::CoHandle h = routine.Release();
  // A raw pointer is enough, since the task owns the frame that holds this promise and destroys it
  // no later than itself.
  h.promise().task = t.get();
  t->stack.push_back(h);
  return t;
}

void StopTask(const std::shared_ptr<RoutineTask>& t) {
  if (!t || t->done) return;
  // A frame must not be destroyed while it executes, so Step ends the task once resume() has
  // returned.
  if (t->running) {
    t->stopRequested = true;  // ends when it next suspends
    return;
  }
  // A routine that is not running but sits below a running one in the call chain cannot
  // exist: nested routines share their task. So its frames are all suspended.
  Finish(*t, Outcome::Stopped);
}

template <class Pred>
void StopWhere(Pred pred) {
  // Stopping runs destructors and may wake waiters, and either can start routines and so grow the
  // list; hence the copy.
  std::vector<std::shared_ptr<RoutineTask>> snapshot = S().tasks;
  for (auto& t : snapshot) {
    if (!t->done && pred(*t)) StopTask(t);
  }
}

// The tasks as a pass begins: those started during it wait for the next pass.
class TaskSnapshot {
 public:
  TaskSnapshot() {
    auto& spare = S().spareLists;
    if (!spare.empty()) {
      list_ = std::move(spare.back());
      spare.pop_back();
    }
    // The copied pointers also keep each task alive through the pass, even if a nested pass
    // removes it from the scheduler's list.
    list_.assign(S().tasks.begin(), S().tasks.end());
  }
  ~TaskSnapshot() {
    // Lets go of the tasks but keeps the capacity for the next pass.
    list_.clear();
    S().spareLists.push_back(std::move(list_));
  }
  TaskSnapshot(const TaskSnapshot&) = delete;
  TaskSnapshot& operator=(const TaskSnapshot&) = delete;
  std::vector<std::shared_ptr<RoutineTask>>::iterator begin() { return list_.begin(); }
  std::vector<std::shared_ptr<RoutineTask>>::iterator end() { return list_.end(); }

 private:
  std::vector<std::shared_ptr<RoutineTask>> list_;
};

// Runs at the end of each frame pass. Until then finished tasks stay in the list, which is why the
// counts test done.
void Compact() {
  std::erase_if(S().tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->done; });
}

}  // namespace

// --- Routine ---------------------------------------------------------------------------------

Routine::Routine(Routine&& other) noexcept : h_(other.h_) {
  other.h_ = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = other.h_;
    other.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Gives up ownership: whoever takes the handle must destroy the frame.
Routine::CoHandle Routine::Release() noexcept {
  CoHandle h = h_;
  h_ = {};
  return h;
}

Routine::NestedAwaiter Routine::operator co_await() && noexcept {
  return NestedAwaiter{Release()};
}

// Puts the nested frame on the task's stack without resuming it; the loop in Step does that, so
// deep nesting does not deepen the native stack. From here the stack owns the frame, and child is
// cleared to match.
void Routine::NestedAwaiter::await_suspend(CoHandle parent) {
  task = TaskOf(parent);
  if (!task) {
    child.destroy();
    child = {};
    return;
  }
  child.promise().task = task;
  task->stack.push_back(child);
  child = {};
  task->childOk = false;
  task->wait = WaitKind::Child;
}

bool Routine::NestedAwaiter::await_resume() {
  return task ? task->childOk : false;
}

// --- RoutineHandle ---------------------------------------------------------------------------

bool RoutineHandle::Done() const {
  // An empty handle, as given for a routine that could not start, counts as done, so waiting on it
  // goes on at once with false.
  return !task_ || task_->done;
}
// After a stop, Done is true while both Succeeded and Failed are false.
bool RoutineHandle::Succeeded() const {
  return task_ && task_->succeeded;
}
bool RoutineHandle::Failed() const {
  return task_ && task_->failed;
}

const std::string& RoutineHandle::Name() const {
  static const std::string kEmpty;
  return task_ ? task_->name : kEmpty;
}

void RoutineHandle::Stop() {
  StopTask(task_);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  return !awaited || awaited->done;
}

// Reached only when await_ready found an unfinished task, so awaited is not null. Finish normally
// wakes the waiter, and RunDue tests the same condition in later frames.
void RoutineHandle::Awaiter::await_suspend(Routine::CoHandle waiter) {
  RoutineTask* t = TaskOf(waiter);
  if (!t) return;
  BeginWait(waiter, WaitKind::Task);
  t->awaited = awaited;
  awaited->waiters.push_back(t->self);
}

bool RoutineHandle::Awaiter::await_resume() const noexcept {
  return awaited && awaited->succeeded;
}

// --- Waits -----------------------------------------------------------------------------------

void NextFrame::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::EndOfFrame);
}

void Seconds::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::Seconds);
  // Begun at time 2.0 with 0.5 seconds, the wait ends in the first pass whose time is at least
  // 2.5, so it can last longer than asked but not shorter.
  if (RoutineTask* t = TaskOf(h)) t->until = Clock::Time() + seconds;
}

void RealSeconds::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::RealSeconds);
  if (RoutineTask* t = TaskOf(h)) t->until = Clock::RealTime() + seconds;
}

void Until::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::Until);
  if (RoutineTask* t = TaskOf(h)) t->pred = pred;
}

void UntilOr::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::Until);
  RoutineTask* t = TaskOf(h);
  if (!t) return;
  // The wait ends on the predicate or at the deadline; `result` tells the routine which.
  const double deadline = Clock::Time() + seconds;
  const UntilOr* self = this;  // lives in the suspended coroutine frame until it resumes
  t->pred = [self, deadline] {
    // The predicate is asked before the clock, so one that turns true in the very pass that
    // reaches the deadline still gives true. An empty predicate gives true at the first check.
    self->result = !self->pred || self->pred();
    return self->result || Clock::Time() >= deadline;
  };
}

void While::await_suspend(Routine::CoHandle h) const {
  BeginWait(h, WaitKind::While);
  if (RoutineTask* t = TaskOf(h)) t->pred = pred;
}

// --- Routines --------------------------------------------------------------------------------

RoutineHandle Routines::Start(Routine routine, std::string name) {
  if (!routine.Valid()) return RoutineHandle(nullptr);
  auto t = NewTask(std::move(routine), std::move(name), nullptr);
  // Listed before its first step, so that the routine can already be counted, or stopped by name,
  // from its own code.
  S().tasks.push_back(t);
  // The first part runs before Start returns; a routine that never waits is already done when the
  // caller gets the handle.
  Step(t);
  return RoutineHandle(t);
}

RoutineHandle Routines::StartOn(Component& owner, Routine routine, std::string name) {
  if (!routine.Valid()) return RoutineHandle(nullptr);
  if (owner.IsDestroyed() || !owner.Owner().ActiveInHierarchy()) {
    Log::Error("[Component.StartRoutine] " +
               (name.empty() ? std::string("routine") : "routine \"" + name + "\"") +
               " not started: scene object \"" + owner.Owner().Path() + "\" is " +
               (owner.IsDestroyed() ? "destroyed" : "inactive"));
    return RoutineHandle(nullptr);
  }
  auto t = NewTask(std::move(routine), std::move(name), &owner);
  S().tasks.push_back(t);
  Step(t);
  return RoutineHandle(t);
}

void Routines::Stop(std::string_view name) {
  // Only routines without an owner are considered; one of the same name on a component goes on.
  StopWhere([name](const RoutineTask& t) { return !t.owner && t.name == name; });
}

void Routines::StopAll() {
  StopWhere([](const RoutineTask& t) { return !t.owner; });
}

void Routines::StopOn(Component& owner, std::string_view name) {
  StopWhere([&owner, name](const RoutineTask& t) { return t.owner == &owner && t.name == name; });
}

void Routines::StopAllOn(Component& owner) {
  StopWhere([&owner](const RoutineTask& t) { return t.owner == &owner; });
}

std::size_t Routines::CountOn(const Component& owner) {
  return static_cast<std::size_t>(
      std::count_if(S().tasks.begin(), S().tasks.end(),
                    [&owner](const auto& t) { return !t->done && t->owner == &owner; }));
}

std::size_t Routines::RunningCount() {
  return static_cast<std::size_t>(
      std::count_if(S().tasks.begin(), S().tasks.end(), [](const auto& t) { return !t->done; }));
}

void Routines::RunDue() {
  // Frame and times are read once, so every task in the pass is judged against the same moment.
  const int64_t frame = Clock::FrameCount();
  const double now = Clock::Time();
  const double real = Clock::RealTime();
  TaskSnapshot snapshot;
  for (auto& t : snapshot) {
    // Tested at each task's turn, because an earlier one in this pass may have ended it or resumed
    // it into a new wait.
    if (t->done || t->running || t->waitFrame >= frame) continue;
    bool ready = false;
    switch (t->wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Seconds:
        ready = now >= t->until;
        break;
      case WaitKind::RealSeconds:
        ready = real >= t->until;
        break;
      case WaitKind::Until:
      case WaitKind::While:
        try {
          bool value = !t->pred || t->pred();
          ready = t->wait == WaitKind::Until ? value : !value;
          // Without a predicate value is true, which would keep a While waiting for good; both
          // kinds end instead.
          if (!t->pred) ready = true;
        } catch (...) {
          Log::CurrentException("[Routines.RunDue] wait condition of " + Describe(*t) + " failed:");
          // A condition that throws ends the routine as failed without resuming it, and the pass
          // goes on with the next task.
          Finish(*t, Outcome::Failed);
          continue;
        }
        break;
      case WaitKind::Task:
        ready = !t->awaited || t->awaited->done;
        break;
      case WaitKind::None:
      case WaitKind::EndOfFrame:
      case WaitKind::Child:
        break;
    }
    if (ready) Step(t);
  }
  Compact();
}

void Routines::RunEndOfFrame() {
  // A wait begun at epoch 4 is due when this step makes it 5. If the routine then waits for the
  // end of the frame again, it is stamped 5 and stays until step 6, so it cannot run twice in one
  // step.
  const uint64_t epoch = ++S().epoch;
  auto due = [epoch](const RoutineTask& t) {
    return !t.done && !t.running && t.wait == WaitKind::EndOfFrame && t.waitEpoch < epoch;
  };
  // Most frames no routine waits for their end: nothing is copied then.
  if (std::any_of(S().tasks.begin(), S().tasks.end(),
                  [&due](const std::shared_ptr<RoutineTask>& t) { return due(*t); })) {
    TaskSnapshot snapshot;
    for (auto& t : snapshot) {
      // Asked again, since a task resumed earlier in this loop may have stopped this one.
      if (due(*t)) Step(t);
    }
  }
  Compact();
}

void Routines::Reset() {
  // A copy, because finishing a task can run code that starts new routines and so changes the
  // list.
  std::vector<std::shared_ptr<RoutineTask>> snapshot = S().tasks;
  for (auto& t : snapshot) {
    t->stopRequested = false;
    t->running = false;
    Finish(*t, Outcome::Stopped);
  }
  S().tasks.clear();
  S().wakes.clear();
  S().epoch = 0;
}

}  // namespace engine
