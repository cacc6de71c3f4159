/*
 * Drives coroutine routines frame by frame under a fake clock and checks when each step runs.
 * Routines::Start runs a body up to its first wait, and Engine::RunFrame then resumes it once the
 * awaited frame, time, predicate, nested routine or handle is ready. The small coroutines between
 * the tests write frame numbers, times or counters through pointers into the test's locals, so
 * those locals must live as long as the routine can still step. The tests also cover stopping,
 * failing, ownership by a component and the release of a routine's locals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace routine_test {

namespace {

using engine::Clock;
using engine::Component;
using engine::Engine;
using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;
using engine::SceneObject;

// The engine and the log are shared static state. Both are reset before and after each test, since
// a routine left running would otherwise step in the next one.
class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    fake = Clock::Fake();
    ASSERT_NE(fake, nullptr);
  }
  void TearDown() override {
    Engine::Reset();
    engine::Log::Reset();
  }
  engine::FakeClock* fake = nullptr;
};

// An owner for component routines. The empty onTick is tested first because calling an empty
// std::function throws.
class Host : public Component {
 public:
  std::function<void()> onTick;

 protected:
  void Tick() override {
    if (onTick) onTick();
  }
};

// Appends the frame number at each step.
Routine CountFrames(std::vector<int64_t>* frames, int steps) {
  // With steps = 2 this records three frames: two inside the loop and one after the last wait.
  for (int i = 0; i < steps; ++i) {
    frames->push_back(Clock::FrameCount());
    co_await engine::NextFrame();
  }
  frames->push_back(Clock::FrameCount());
}

TEST_F(RoutineTest, FirstStepRunsAtStartThenOncePerFrame) {
  std::vector<int64_t> frames;
  Engine::RunFrame();  // frame 1
  // The body runs inside Start up to its first wait, so frame 1 is recorded before any further
  // frame.
  RoutineHandle h = Routines::Start(CountFrames(&frames, 2));
  EXPECT_EQ(frames, (std::vector<int64_t>{1}));
  EXPECT_TRUE(h.Running());
  Engine::RunFrame();
  Engine::RunFrame();
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(h.Done());
  EXPECT_TRUE(h.Succeeded());
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine WaitFrameSeconds(double s, std::vector<double>* at) {
  at->push_back(Clock::Time());
  co_await engine::Seconds(s);
  at->push_back(Clock::Time());
}

Routine WaitRealSeconds(double s, std::vector<double>* at) {
  at->push_back(Clock::RealTime());
  co_await engine::RealSeconds(s);
  at->push_back(Clock::RealTime());
}

TEST_F(RoutineTest, SecondsFollowTheFrameClock) {
  fake->SetFrameStep(0.5);
  std::vector<double> at;
  Engine::RunFrame();  // frame clock 0.5
  // The wait begins at frame time 0.5, so it is due at 2.5 and not at 2.0.
  Routines::Start(WaitFrameSeconds(2.0, &at));
  // Real time racing ahead does not end a frame-clock wait.
  fake->AdvanceReal(100);
  Engine::RunFrames(3);  // 1.0, 1.5, 2.0
  EXPECT_EQ(at.size(), 1u);
  Engine::RunFrame();  // 2.5 = 0.5 + 2.0
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[1], 2.5);
}

TEST_F(RoutineTest, RealSecondsFollowTheRealClock) {
  std::vector<double> at;
  Engine::RunFrame();
  Routines::Start(WaitRealSeconds(30.0, &at));
  fake->AdvanceFrame(1000);  // the frame clock jumping ends nothing
  Engine::RunFrame();
  EXPECT_EQ(at.size(), 1u);
  // At 29.9 of 30 real seconds the routine must still wait; the further 0.1 ends it in the next
  // frame.
  fake->AdvanceReal(29.9);
  Engine::RunFrame();
  EXPECT_EQ(at.size(), 1u);
  fake->AdvanceReal(0.1);
  Engine::RunFrame();
  EXPECT_EQ(at.size(), 2u);
}

TEST_F(RoutineTest, ZeroOrNegativeSecondsWaitOneFrame) {
  // The time is already up when the wait begins, yet the routine still gives way for one frame.
  // The vector belongs to one turn of the loop, so the routine has to finish before the turn ends.
  for (double s : {0.0, -1.0}) {
    std::vector<double> at;
    Routines::Start(WaitFrameSeconds(s, &at));
    EXPECT_EQ(at.size(), 1u) << s;
    Engine::RunFrame();
    EXPECT_EQ(at.size(), 2u) << s;
  }
}

// The predicate is taken by value so that it lives in the coroutine frame; a reference to a
// temporary would dangle after the first suspension. The counter reads 1 during the wait and 2
// after it.
Routine WaitUntil(std::function<bool()> pred, int* steps) {
  ++*steps;
  co_await engine::Until(std::move(pred));
  ++*steps;
}

Routine WaitWhile(std::function<bool()> pred, int* steps) {
  ++*steps;
  co_await engine::While(std::move(pred));
  ++*steps;
}

TEST_F(RoutineTest, UntilAndWhile) {
  int steps = 0;
  // Already true: goes on without waiting.
  Routines::Start(WaitUntil([] { return true; }, &steps));
  EXPECT_EQ(steps, 2);

  bool flag = false;
  int checks = 0;
  steps = 0;
  Routines::Start(WaitUntil(
      [&] {
        ++checks;
        return flag;
      },
      &steps));
  Engine::RunFrames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(checks, 4);  // at once and once per frame
  flag = true;
  Engine::RunFrame();
  EXPECT_EQ(steps, 2);

  steps = 0;
  // The flag is still true from the step above, so this wait holds until it is cleared.
  Routines::Start(WaitWhile([&] { return flag; }, &steps));
  Engine::RunFrame();
  EXPECT_EQ(steps, 1);
  flag = false;
  Engine::RunFrame();
  EXPECT_EQ(steps, 2);
}

// The second wait must not be met by the pass that ended the first one; it belongs to the next
// frame.
Routine EndOfFrameProbe(std::vector<std::string>* ev) {
  ev->push_back("start");
  co_await engine::EndOfFrame();
  ev->push_back("end-of-frame");
  co_await engine::EndOfFrame();
  ev->push_back("next end-of-frame");
}

// Writes its late ticks into the same list as the routine, so that the order of the two can be
// compared.
class LateRecorder : public Component {
 public:
  explicit LateRecorder(std::vector<std::string>* ev) : ev_(ev) {}
  bool startInTick = false;

 protected:
  void Tick() override {
    if (startInTick) {
      // Cleared first so that only one routine is started, however many frames follow.
      startInTick = false;
      StartRoutine(EndOfFrameProbe(ev_));
    }
  }
  void LateTick() override { ev_->push_back("latetick"); }

 private:
  std::vector<std::string>* ev_;
};

TEST_F(RoutineTest, EndOfFrameRunsAfterLateTick) {
  std::vector<std::string> ev;
  auto& c = SceneObject::Create("o")->AddComponent<LateRecorder>(&ev);
  c.startInTick = true;
  Engine::RunFrame();
  // A routine started in Tick still reaches the end of that same frame, after the late ticks.
  EXPECT_EQ(ev, (std::vector<std::string>{"start", "latetick", "end-of-frame"}));
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"start", "latetick", "end-of-frame", "latetick",
                                          "next end-of-frame"}));
}

// Records the frames of its steps, each after a wait of the given kind.
Routine Recorded(std::vector<int64_t>* frames, bool endOfFrame) {
  for (int i = 0; i < 2; ++i) {
    if (endOfFrame)
      co_await engine::EndOfFrame();
    else
      co_await engine::NextFrame();
    frames->push_back(Clock::FrameCount());
  }
}

// Starts many routines from within a pass, once: the task list grows under the pass.
Routine Spawner(std::vector<int64_t>* frames, bool endOfFrame, int count) {
  if (endOfFrame)
    co_await engine::EndOfFrame();
  else
    co_await engine::NextFrame();
  for (int i = 0; i < count; ++i) Routines::Start(Recorded(frames, endOfFrame));
}

// Each pass walks the tasks as it began; those started during it step from the next pass on,
// once per pass, in either pass, frame after frame (the passes keep their lists between frames).
TEST_F(RoutineTest, RoutinesStartedWithinAPassStepFromTheNextOne) {
  for (bool endOfFrame : {false, true}) {
    // Restarts the frame count too, so both rounds can expect the same frame numbers.
    Engine::Reset();
    std::vector<int64_t> frames;
    Routines::Start(Spawner(&frames, endOfFrame, 40));
    Engine::RunFrame();  // frame 1: the spawner starts the forty
    EXPECT_TRUE(frames.empty()) << endOfFrame;
    Engine::RunFrame();
    Engine::RunFrame();
    Engine::RunFrame();
    // Forty routines with two steps each give 80 entries, from frames 2 and 3. The fourth frame
    // adds nothing because they have ended.
    ASSERT_EQ(frames.size(), 80u) << endOfFrame;
    for (std::size_t i = 0; i < 40; ++i) {
      EXPECT_EQ(frames[i], 2) << endOfFrame;
      EXPECT_EQ(frames[40 + i], 3) << endOfFrame;
    }
  }
}

Routine Inner(std::vector<std::string>* ev, bool fail) {
  ev->push_back("inner start");
  co_await engine::NextFrame();
  // Thrown after a wait, so the failure arises while a frame is resuming the routine and not
  // inside Start.
  if (fail) throw std::runtime_error("inner failed");
  ev->push_back("inner end");
}

Routine Outer(std::vector<std::string>* ev, bool fail) {
  ev->push_back("outer start");
  // Awaiting a routine runs it at once as part of this one. Its exception does not pass through
  // here: the await gives false and the outer body goes on.
  bool ok = co_await Inner(ev, fail);
  ev->push_back(ok ? "outer resumed ok" : "outer resumed after failure");
  co_await engine::NextFrame();
  ev->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndParentGoesOnAtOnce) {
  std::vector<std::string> ev;
  RoutineHandle h = Routines::Start(Outer(&ev, false));
  EXPECT_EQ(ev, (std::vector<std::string>{"outer start", "inner start"}));
  Engine::RunFrame();
  // The parent resumes in the same frame in which the inner routine ends, with no extra frame
  // between them.
  EXPECT_EQ(ev, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                          "outer resumed ok"}));
  Engine::RunFrame();
  EXPECT_EQ(ev.back(), "outer end");
  EXPECT_TRUE(h.Succeeded());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  engine::LogRecorder log;
  std::vector<std::string> ev;
  RoutineHandle h = Routines::Start(Outer(&ev, true));
  Engine::RunFrame();
  // The nested failure is logged; the outer routine learns of it and goes on.
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "inner failed"));
  EXPECT_EQ(ev.back(), "outer resumed after failure");
  Engine::RunFrame();
  EXPECT_TRUE(h.Succeeded());

  // The lambda captures nothing. Captures would live in the closure object and not in the
  // coroutine frame, so they could be gone when the body resumes.
  auto thrower = []() -> Routine {
    co_await engine::NextFrame();
    throw std::logic_error("top level failed");
  };
  RoutineHandle t = Routines::Start(thrower(), "thrower");
  Engine::RunFrame();
  EXPECT_TRUE(t.Done());
  EXPECT_TRUE(t.Failed());
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "top level failed"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "routine \"thrower\""));
  Engine::RunFrame();  // the loop goes on
}

TEST_F(RoutineTest, ThrowingWaitConditionEndsTheRoutine) {
  engine::LogRecorder log;
  int steps = 0;
  bool armed = false;
  RoutineHandle h = Routines::Start(WaitUntil(
      [&]() -> bool {
        if (armed) throw std::runtime_error("condition failed");
        return false;
      },
      &steps));
  // Armed only now because Start already checks the condition once; the throw must come from a
  // check made during a frame.
  armed = true;
  Engine::RunFrame();
  EXPECT_TRUE(h.Failed());
  // The body was not resumed after the throw, so only the step before the wait counts.
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "condition failed"));
}

Routine Forever(int* steps) {
  while (true) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

TEST_F(RoutineTest, StopByNameHandleAndAll) {
  // Each counter goes up once at the start and once per frame. The two routines named "a" reach 2
  // and are both stopped by that one name, while b goes on to 3.
  int a = 0, b = 0, c = 0;
  Routines::Start(Forever(&a), "a");
  RoutineHandle hb = Routines::Start(Forever(&b), "b");
  Routines::Start(Forever(&c), "a");
  Engine::RunFrame();
  Routines::Stop("a");
  Engine::RunFrame();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(hb.Name(), "b");
  // Takes effect at once, with no frame needed. A stopped routine is done but did not succeed.
  hb.Stop();
  EXPECT_TRUE(hb.Done());
  EXPECT_FALSE(hb.Succeeded());
  Engine::RunFrame();
  EXPECT_EQ(b, 3);

  Routines::Start(Forever(&a));
  Routines::StopAll();
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ComponentRoutinesStopByNameAndEndWithOwner) {
  int named = 0, other = 0, engineOwned = 0;
  SceneObject* o = SceneObject::Create("panel");
  auto& host = o->AddComponent<Host>();
  host.StartRoutine("blink", Forever(&named));
  RoutineHandle h = host.StartRoutine(Forever(&other));
  Routines::Start(Forever(&engineOwned), "blink");
  // Counts only the routines started on this component; the engine's own "blink" is left out.
  EXPECT_EQ(Routines::CountOn(host), 2u);

  host.StopRoutine("blink");  // only the component's own routine of that name
  Engine::RunFrame();
  // Stopped before its first frame, so only the step made inside the start call is counted.
  EXPECT_EQ(named, 1);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(engineOwned, 2);

  // Destruction waits for the end of the frame, so the component's routine makes one more step,
  // from 2 to 3.
  o->Destroy();
  Engine::RunFrame();
  EXPECT_TRUE(h.Done());
  Engine::RunFrame();
  EXPECT_EQ(other, 3);  // ran in the frame of the destroy, then never again
  EXPECT_EQ(engineOwned, 4);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesDisablingDoesNot) {
  int steps = 0;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* o = SceneObject::Create("o", parent);
  auto& host = o->AddComponent<Host>();
  RoutineHandle h = host.StartRoutine(Forever(&steps));
  host.SetEnabled(false);
  Engine::RunFrame();
  EXPECT_TRUE(h.Running());
  // Switching off an ancestor stops the routine within the call, whereas disabling the component
  // above left it running.
  parent->SetActive(false);
  EXPECT_TRUE(h.Done());

  engine::LogRecorder log;
  // With its object off and itself disabled, the host gets back a handle that is already done, and
  // the refusal is logged.
  RoutineHandle refused = host.StartRoutine(Forever(&steps));
  EXPECT_TRUE(refused.Done());
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[Component.StartRoutine]"));
}

// Takes a pointer because the handle is assigned only when Start returns. The first step runs
// before that, so the handle may be used only after the first wait.
Routine StopsItself(RoutineHandle* self, int* steps) {
  ++*steps;
  co_await engine::NextFrame();
  ++*steps;
  self->Stop();
  ++*steps;  // runs: the stop takes effect at the next suspension
  co_await engine::NextFrame();
  ++*steps;
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  int steps = 0;
  RoutineHandle h;
  h = Routines::Start(StopsItself(&h, &steps));
  Engine::RunFrames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(h.Done());
}

Routine AwaitHandle(RoutineHandle other, std::vector<std::string>* ev) {
  ev->push_back("waiting");
  bool ok = co_await other;
  ev->push_back(ok ? "other succeeded" : "other did not succeed");
}

Routine Sleep(double s) {
  co_await engine::Seconds(s);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineHandle) {
  std::vector<std::string> ev;
  // At the default clock step, 0.1 seconds outlasts two frames but not five.
  RoutineHandle sleeper = Routines::Start(Sleep(0.1));
  Routines::Start(AwaitHandle(sleeper, &ev));
  Engine::RunFrames(2);
  EXPECT_EQ(ev.size(), 1u);
  Engine::RunFrames(3);
  EXPECT_EQ(ev, (std::vector<std::string>{"waiting", "other succeeded"}));

  // A stopped routine counts as done: its waiter does not hang.
  ev.clear();
  int steps = 0;
  RoutineHandle forever = Routines::Start(Forever(&steps));
  Routines::Start(AwaitHandle(forever, &ev));
  // The waiter is resumed inside Stop: no frame runs before the check below.
  forever.Stop();
  EXPECT_EQ(ev, (std::vector<std::string>{"waiting", "other did not succeed"}));

  // Awaiting a done or empty handle goes on at once.
  ev.clear();
  Routines::Start(AwaitHandle(RoutineHandle(), &ev));
  EXPECT_EQ(ev.size(), 2u);
}

TEST_F(RoutineTest, UnstartedRoutineNeverRuns) {
  int steps = 0;
  {
    // Calling the coroutine only creates it. Dropping the object without starting it must not run
    // a single step.
    Routine r = Forever(&steps);
    EXPECT_TRUE(r.Valid());
  }
  EXPECT_EQ(steps, 0);
  Routine empty;
  // Starting an empty routine gives a handle that is already done.
  EXPECT_TRUE(Routines::Start(std::move(empty)).Done());
}

// Sets its flag when destroyed, which shows when a coroutine frame is released. It must not be
// copied, since the destructor of a copy would set the flag too early.
struct DestructorProbe {
  bool* flag;
  ~DestructorProbe() { *flag = true; }
};

Routine HoldsProbe(bool* destroyed) {
  DestructorProbe probe{destroyed};
  co_await engine::Seconds(100);
}

TEST_F(RoutineTest, StoppingReleasesTheRoutinesLocals) {
  bool destroyed = false;
  RoutineHandle h = Routines::Start(HoldsProbe(&destroyed));
  EXPECT_FALSE(destroyed);
  // The routine is suspended in a long wait, so Stop can destroy its frame, and the probe in it,
  // straight away.
  h.Stop();
  EXPECT_TRUE(destroyed);

  destroyed = false;
  Routines::Start(HoldsProbe(&destroyed));
  // A reset has to release running routines just as Stop does.
  Engine::Reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace

// A predicate made in place with a destructor-owning capture is refused at compile time (see
// detail::CheckWaitPredicate); one named first, or one capturing by reference, is accepted
// and keeps what it captured alive exactly once.
TEST(RoutineWaitPredicate, NamedPredicateKeepsItsCaptureIntact) {
  auto flag = std::make_shared<bool>(true);
  auto routine = [](std::shared_ptr<bool> f) -> engine::Routine {
    auto ready = [f] { return *f; };
    co_await engine::Until(ready);
    co_await engine::While([&f] { return !*f; });
  };
  auto handle = engine::Routines::Start(routine(flag));
  // The bound keeps a wait that does not end from hanging the test.
  for (int i = 0; i < 3 && !handle.Done(); ++i) engine::Engine::RunFrame();
  EXPECT_TRUE(handle.Succeeded());
  // Only the test's own pointer is left, although the handle still exists: the copies in the
  // parameter and in the named predicate went with the finished coroutine. A higher count would
  // mean a leak, a lower one a double release.
  EXPECT_EQ(flag.use_count(), 1);
}

namespace {

// Adds one entry per resumption, so the list shows both the outcome and that it came only once.
Routine WaitUntilOr(std::function<bool()> pred, double seconds, std::vector<int>* outcome) {
  bool came = co_await engine::UntilOr(std::move(pred), seconds);
  outcome->push_back(came ? 1 : 0);
}

// A wait for an answer ends on the answer or at its deadline, and says which.
TEST_F(RoutineTest, UntilOrEndsOnThePredicateOrAtTheDeadline) {
  // At 0.1 seconds a frame, the one second limit is about ten frames away.
  fake->SetFrameStep(0.1);
  std::vector<int> outcome;
  Routines::Start(WaitUntilOr([] { return true; }, 1.0, &outcome));
  ASSERT_EQ(outcome, std::vector<int>{1});  // already true: no wait

  bool flag = false;
  outcome.clear();
  Routines::Start(WaitUntilOr([&] { return flag; }, 1.0, &outcome));
  Engine::RunFrames(3);
  EXPECT_TRUE(outcome.empty());
  flag = true;
  Engine::RunFrame();
  ASSERT_EQ(outcome, std::vector<int>{1});

  flag = false;
  outcome.clear();
  Routines::Start(WaitUntilOr([&] { return flag; }, 1.0, &outcome));
  // Five frames make 0.5 seconds, short of the limit. Ten more make 1.5, well past it, so rounding
  // in the summed steps cannot matter.
  Engine::RunFrames(5);
  EXPECT_TRUE(outcome.empty());
  Engine::RunFrames(10);
  ASSERT_EQ(outcome, std::vector<int>{0});  // gave up at the deadline
  flag = true;
  Engine::RunFrames(2);
  EXPECT_EQ(outcome, std::vector<int>{0});  // and ran once only
}

}  // namespace

}  // namespace routine_test
