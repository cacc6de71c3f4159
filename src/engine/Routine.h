// Resumable routines: work that runs a step, waits, and is resumed by the frame loop.
//
// A routine is a C++20 coroutine returning engine::Routine. Calling the function only makes the
// routine (nothing runs); starting it runs its first step at once, up to its first wait:
//
//   engine::Routine Blink(engine::Handle<engine::SceneObject> go, float seconds) {
//     if (go) go->SetActive(true);
//     co_await engine::Seconds(seconds);
//     if (go) go->SetActive(false);
//   }
//   component.StartRoutine(Blink(obj, 0.5f));       // ends with its owner component
//   engine::Routines::Start(Blink(obj, 0.5f));       // owned by the engine
//
// Waits (each resumes at most once per frame; a routine never resumes in the frame step in
// which it started waiting, except where said):
// - NextFrame(): the routine step of the next frame.
// - EndOfFrame(): the end-of-frame step of this frame (after LateTick), or of the next frame
//   when the wait begins during an end-of-frame step.
// - Seconds(s): the first routine step of a later frame whose frame clock (Clock::Time) is at
//   least the time at the wait plus s. Seconds(0) and negative values wait one frame.
// - RealSeconds(s): the same on the real-time clock (Clock::RealTime).
// - Until(pred): pred is tested at once; when true the routine goes on without waiting,
//   otherwise pred is tested once per later routine step until it is true.
// - While(pred): the same, until pred is false.
// - UntilOr(pred, s): as Until, but gives up after s seconds of the frame clock; yields whether
//   pred came true.
// - co_await someRoutine() (a Routine value): starts it nested and waits until it ends; its
//   first step runs at once. When it ends the waiting routine goes on at once, in the same
//   frame. The co_await yields true when the nested routine ran to its end, false when it threw.
// - co_await handle (a RoutineHandle of a started routine): waits until that routine is done
//   (ended, stopped or failed); goes on at once when it is. Yields RoutineHandle::Succeeded().
//
// Ending: a routine ends by returning, when it is stopped (by handle, by name, all routines of
// its owner, or because its owner component is destroyed or its scene object deactivated), or
// when it throws: the exception is written to the engine log as an exception and the routine
// ends; the frame loop goes on. Stopping destroys the coroutine frame (its locals' destructors
// run). A stopped routine counts as done, so nothing that waits on it hangs. A routine may stop
// itself or its owner's routines from inside; the stop takes effect when it next suspends.
//
// Pass arguments by value (or as Handle<T>): a routine outlives the caller's stack frame, and a
// scene object it refers to may be destroyed while it waits.
//
// Main thread only.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Routine;
class RoutineHandle;

namespace detail {
struct RoutineTask;
}

/// The coroutine type of a routine. Owns the routine until it is started; move-only.
class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;  // set when started
    std::exception_ptr error;

    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// An unstarted routine is discarded without running.
  ~Routine();

  /// False for a default-made or moved-from routine (starting it yields a done handle).
  bool Valid() const { return static_cast<bool>(h_); }

  /// co_await of a Routine value: runs it nested (see the header comment).
  struct NestedAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(CoHandle parent);
    bool await_resume();
    detail::RoutineTask* task = nullptr;
  };
  NestedAwaiter operator co_await() && noexcept;

  /// Gives up ownership of the coroutine (for the scheduler).
  CoHandle Release() noexcept;

 private:
  explicit Routine(CoHandle h) : h_(h) {}
  CoHandle h_{};
};

/// A started routine, shared by whoever holds it. A default-made handle refers to nothing and
/// counts as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  /// Ended, stopped or failed (or refers to nothing).
  bool Done() const;
  /// Ran to its end without throwing.
  bool Succeeded() const;
  /// Ended because it threw.
  bool Failed() const;
  /// Started and not yet done.
  bool Running() const { return !Done(); }
  /// The name it was started with (may be empty).
  const std::string& Name() const;
  /// Stops it; nothing when it is done already.
  void Stop();

  explicit operator bool() const { return static_cast<bool>(task_); }
  bool operator==(const RoutineHandle& other) const { return task_ == other.task_; }

  struct Awaiter {
    std::shared_ptr<detail::RoutineTask> awaited;
    bool await_ready() const noexcept;
    void await_suspend(Routine::CoHandle waiter);
    bool await_resume() const noexcept;
  };
  Awaiter operator co_await() const noexcept { return Awaiter{task_}; }

 private:
  friend class Routines;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
  std::shared_ptr<detail::RoutineTask> task_;
};

/// Resume at the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Resume at the end of the frame, after LateTick.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Resume after s seconds of the frame clock.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Resume after s seconds of the real-time clock.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

namespace detail {
// g++ 12 destroys a lambda temporary that is part of a co_await expression twice, so a
// predicate written in place, as in `co_await Until([p] { ... })`, must not capture anything
// with a destructor (a shared_ptr, a string, a handle): capture by reference, or capture plain
// values and pointers, or name the predicate first (`auto ready = [p] { ... };` then
// `co_await Until(ready)`). This check turns the memory corruption into a compile error.
template <class F>
constexpr void CheckWaitPredicate() {
  using P = std::remove_cvref_t<F>;
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<P> ||
                    std::is_same_v<P, std::function<bool()>>,
                "a wait predicate made in place must capture only trivially destructible "
                "values: capture by reference or name the predicate first");
}
}  // namespace detail

/// Resume once pred() is true (tested at once, then once per frame).
struct Until {
  template <class F>
  explicit Until(F&& p) : pred(std::forward<F>(p)) {
    detail::CheckWaitPredicate<F>();
  }
  std::function<bool()> pred;
  bool await_ready() const { return !pred || pred(); }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Resume once pred() is false (tested at once, then once per frame).
struct While {
  template <class F>
  explicit While(F&& p) : pred(std::forward<F>(p)) {
    detail::CheckWaitPredicate<F>();
  }
  std::function<bool()> pred;
  bool await_ready() const { return !pred || !pred(); }
  void await_suspend(Routine::CoHandle h) const;
  void await_resume() const noexcept {}
};

/// Resume once pred() is true or `seconds` of the frame clock have passed, whichever comes
/// first; the co_await yields whether pred() came true. Every wait for a reply, a load, a
/// panel or a speech uses this, so that nothing waits for ever on an answer that never comes.
struct UntilOr {
  template <class F>
  UntilOr(F&& p, double seconds) : pred(std::forward<F>(p)), seconds(seconds) {
    detail::CheckWaitPredicate<F>();
  }
  std::function<bool()> pred;
  double seconds;
  mutable bool result = false;
  bool await_ready() const {
    result = !pred || pred();
    return result;
  }
  void await_suspend(Routine::CoHandle h) const;
  bool await_resume() const noexcept { return result; }
};

/// The scheduler of all started routines (static service). Routines are stepped in the order
/// they were started.
class Routines {
 public:
  /// Starts a routine owned by the engine: it runs until it ends or is stopped, whatever
  /// scene objects come and go. The first step runs before this returns.
  static RoutineHandle Start(Routine routine, std::string name = {});
  /// Stops the engine-owned routines started with that name.
  static void Stop(std::string_view name);
  /// Stops every engine-owned routine (routines of components are left alone).
  static void StopAll();

  /// Starts a routine owned by a component (Component::StartRoutine calls this). Refused with
  /// an error log line and a done handle when the component's scene object is inactive or the
  /// component is destroyed.
  static RoutineHandle StartOn(Component& owner, Routine routine, std::string name = {});
  /// Stops the routines of owner started with that name.
  static void StopOn(Component& owner, std::string_view name);
  /// Stops every routine of owner.
  static void StopAllOn(Component& owner);
  /// Routines of owner that are not yet done.
  static std::size_t CountOn(const Component& owner);

  /// Routines started and not yet done, all owners.
  static std::size_t RunningCount();

  /// The frame loop's routine step: resumes routines whose wait is over.
  static void RunDue();
  /// The frame loop's end-of-frame step.
  static void RunEndOfFrame();
  /// Stops every routine of every owner.
  static void Reset();
};

}  // namespace engine
