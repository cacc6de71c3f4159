/*
 * Drives the whole engine loop without a display: services, component hooks, routines, input,
 * queued log messages and the clock are advanced together by RunFrame. Many tests append a word to
 * a shared list from each callback and compare the list with the expected order. Engine, log and
 * device are process-wide, so the fixture resets them before and after each test. Two tests use
 * Run, which keeps producing frames until Quit is requested.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine_test {

namespace {

using engine::Clock;
using engine::Component;
using engine::Engine;
using engine::Routine;
using engine::Routines;
using engine::SceneObject;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    engine::Log::Reset();
    // Muting follows Log::Reset so that the reset cannot undo it.
    engine::Log::SetMuted(true);
    engine::Device::Reset();
  }
  void TearDown() override {
    Engine::Reset();
    engine::Log::Reset();
    engine::Device::Reset();
  }
};

// Where Phases writes its events; null means that nothing is recorded. It points at a vector local
// to the running test, so the test must set it back to null before returning: the fixture's
// Engine::Reset can still run OnDestroyed hooks, which would otherwise write to a dead vector.
std::vector<std::string>* gEvents = nullptr;

// Records each lifecycle hook as it is called, and can destroy its own object from within Tick.
class Phases : public Component {
 public:
  bool destroySelf = false;

 protected:
  void OnFirstTick() override {
    if (gEvents) gEvents->push_back("firsttick");
  }
  void Tick() override {
    if (gEvents) gEvents->push_back("tick");
    // Destruction is deferred. The object still receives LateTick in this frame, and "destroyed"
    // comes after the end-of-frame work.
    if (destroySelf) Owner().Destroy();
  }
  void LateTick() override {
    if (gEvents) gEvents->push_back("latetick");
  }
  void OnDestroyed() override {
    if (gEvents) gEvents->push_back("destroyed");
  }
};

// Waits before its first entry, so starting it records nothing. The list is passed by pointer and
// must outlive the last resumption of the routine.
Routine EveryFrame(std::vector<std::string>* ev) {
  while (true) {
    co_await engine::NextFrame();
    ev->push_back("routine");
  }
}

Routine EveryEndOfFrame(std::vector<std::string>* ev) {
  while (true) {
    co_await engine::EndOfFrame();
    ev->push_back("endofframe");
  }
}

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
  std::vector<std::string> ev;
  gEvents = &ev;
  // An end-of-frame service runs after the end-of-frame routines, however early it was added.
  Engine::AddEndOfFrameService([&] { ev.push_back("lastservice"); });
  Engine::AddFrameService([&] { ev.push_back("service1"); });
  Engine::AddFrameService([&] { ev.push_back("service2"); });
  auto& p = SceneObject::Create("o")->AddComponent<Phases>();
  Routines::Start(EveryFrame(&ev));
  Routines::Start(EveryEndOfFrame(&ev));
  // Hooks first run inside RunFrame, so setting the flag after AddComponent is early enough for
  // the first Tick.
  p.destroySelf = true;
  Engine::RunFrame();
  EXPECT_EQ(ev, (std::vector<std::string>{"service1", "service2", "firsttick", "tick", "routine",
                                          "latetick", "endofframe", "lastservice", "destroyed"}));
  gEvents = nullptr;
}

TEST_F(EngineTest, FrameServicesCanBeRemovedAndMayThrow) {
  engine::LogRecorder log;
  int a = 0, b = 0;
  Engine::ServiceToken ta = Engine::AddFrameService([&] { ++a; });
  Engine::AddFrameService([] { throw std::runtime_error("service broke"); });
  Engine::AddFrameService([&] {
    ++b;
    Engine::RemoveFrameService(ta);
  });
  Engine::RunFrame();
  Engine::RunFrame();
  // In frame one all three services run and the last removes the first, giving a = 1 and b = 1.
  // Frame two skips the first, giving b = 2. The exception in the middle stops neither the frame
  // nor the services after it, and the service that threw stays registered.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "service broke"));
  // A null function is not registered; its token is 0, which tc and td in the next test use as
  // their "none yet" value.
  EXPECT_EQ(Engine::AddFrameService(nullptr), 0u);
  Engine::RemoveFrameService(12345);  // unknown: ignored
}

// A frame calls the services registered as it begins, each only if still registered when its
// turn comes; what is added or removed between frames is seen by the next frame.
TEST_F(EngineTest, AFrameCallsTheServicesRegisteredAsItBeganThatAreStillRegistered) {
  std::vector<std::string> ev;
  Engine::ServiceToken tc = 0, td = 0;
  bool first = true;
  Engine::AddFrameService([&] {
    ev.push_back("a");
    // exchange returns the old value, so the part below runs in the first frame only and later
    // frames just record "a".
    if (!std::exchange(first, false)) return;
    Engine::RemoveFrameService(tc);
    td = Engine::AddFrameService([&] { ev.push_back("d"); });
  });
  tc = Engine::AddFrameService([&] { ev.push_back("c"); });
  Engine::RunFrame();  // c removed before its turn; d comes with the next frame
  Engine::RunFrame();
  Engine::RemoveFrameService(td);
  Engine::RunFrame();
  Engine::AddFrameService([&] { ev.push_back("e"); });
  Engine::RunFrame();
  Engine::RunFrame();
  // By frame: "a"; "a", "d"; "a"; "a", "e"; "a", "e".
  EXPECT_EQ(ev, (std::vector<std::string>{"a", "a", "d", "a", "a", "e", "a", "e"}));
}

TEST_F(EngineTest, HeadlessFramesAdvanceTheFakeClock) {
  Engine::RunFrames(3);
  EXPECT_EQ(Clock::FrameCount(), 3);
  // Three untouched frames of 1/30 s add up to 0.1 s.
  EXPECT_NEAR(Clock::Time(), 0.1, 1e-9);
  EXPECT_NEAR(Clock::DeltaTime(), 1.0 / 30.0, 1e-9);
  EXPECT_NEAR(Clock::RealTime(), 0.1, 1e-9);
}

TEST_F(EngineTest, KeysInjectedCountForTheNextFrameOnly) {
  // A key pressed between frames waits for the next frame start, is visible for that whole frame,
  // and is gone when another begins.
  engine::Input::PressKey(engine::Key::Escape);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
  Engine::RunFrame();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Return));
  Engine::RunFrame();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));
}

// Asks to quit in its second Tick and counts the quit hook, so both a late stop and a repeated
// broadcast would show.
class QuitsInTick : public Component {
 public:
  int ticks = 0;
  int quits = 0;

 protected:
  void Tick() override {
    if (++ticks == 2) Engine::Quit();
  }
  void OnAppQuit() override { ++quits; }
};

TEST_F(EngineTest, RunStopsAfterQuitAndBroadcastsQuitOnce) {
  auto& q = SceneObject::Create("main")->AddComponent<QuitsInTick>();
  engine::Device::SetTargetFrameRate(1000);  // keep the limiter's pause short
  Engine::Run(1000);
  EXPECT_EQ(q.ticks, 2);
  EXPECT_EQ(q.quits, 1);
  EXPECT_TRUE(Engine::QuitRequested());
  // Run has already broadcast the quit, so a further call must not reach the component again.
  Engine::BroadcastQuit();
  EXPECT_EQ(q.quits, 1);
  EXPECT_EQ(engine::Device::TargetFrameRate(), 1000);
}

// Ten hurried frames follow one another at once on the real clock (ten paced frames take at
// least a third of a second); a fake clock's frames keep their pace, since they are its time.
TEST_F(EngineTest, HurriedFramesDoNotWaitForTheFrameRateOnTheRealClock) {
  // The second pass also relies on Run starting afresh after the Quit of the first.
  for (bool real : {true, false}) {
    if (real)
      engine::Clock::UseSteadyClock();
    else
      engine::Clock::UseFakeClock();
    int frames = 0;
    auto token = engine::Engine::AddFrameService([&frames] {
      if (++frames > 10)
        engine::Engine::Quit();
      else
        engine::Engine::HurryNextFrame();
    });
    auto start = std::chrono::steady_clock::now();
    engine::Engine::Run(30);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The service holds a reference to frames, which ends with this pass of the loop, so it has to
    // be removed here.
    engine::Engine::RemoveFrameService(token);
    EXPECT_EQ(frames, 11);
    if (real)
      EXPECT_LT(seconds, 0.3) << "hurried frames waited";
    else
      EXPECT_GE(seconds, 10.0 / 30 - 0.01) << "a fake clock's frames were hurried";
  }
  engine::Clock::UseFakeClock();
}

TEST_F(EngineTest, NestedRunFrameIsRefused) {
  engine::LogRecorder log;
  int frames = 0;
  Engine::AddFrameService([&] {
    ++frames;
    // A frame started from within a frame is refused with a logged error. If it ran, this service
    // would call itself without end.
    Engine::RunFrame();
  });
  Engine::RunFrame();
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[Engine.RunFrame]"));
}

TEST_F(EngineTest, LogMessagesFromOtherThreadsReachListenersAtFrameStart) {
  std::vector<std::string> seen;
  engine::Log::Subscribe(
      [&](const std::string& m, const std::string&, engine::LogKind) { seen.push_back(m); });
  // Joining first makes sure the message has been logged, so the empty list below shows that
  // delivery is deferred and not that the thread was slow.
  std::thread([] { engine::Log::Error("from worker"); }).join();
  EXPECT_TRUE(seen.empty());
  Engine::RunFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"from worker"}));
}

TEST_F(EngineTest, ResetDestroysEverythingWithHooks) {
  std::vector<std::string> ev;
  gEvents = &ev;
  // A persistent object is the strict case: Reset has to destroy this one too, and run its hook.
  SceneObject* keep = SceneObject::CreateHiddenPersistent("utils");
  keep->AddComponent<Phases>();
  int steps = 0;
  // The counter is a parameter and not a capture, because parameters are copied into the
  // coroutine's own frame while captures stay in the lambda object.
  auto forever = [](int* n) -> Routine {
    while (true) {
      ++*n;
      co_await engine::NextFrame();
    }
  };
  Routines::Start(forever(&steps));
  Engine::RunFrames(2);
  Engine::Reset();
  EXPECT_EQ(ev.back(), "destroyed");
  EXPECT_TRUE(Engine::Roots().empty());
  EXPECT_EQ(Routines::RunningCount(), 0u);
  EXPECT_EQ(Clock::FrameCount(), 0);
  EXPECT_EQ(Clock::Time(), 0.0);
  // Cleared after Engine::Reset, as the destroy hook still has to be recorded.
  gEvents = nullptr;
}

}  // namespace

}  // namespace engine_test
