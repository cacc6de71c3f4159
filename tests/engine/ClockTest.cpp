/*
 * Exercises the engine clock, whose static state is shared by the whole process and is therefore
 * reset before and after each test here. Under the fake source a test changes the readings by
 * hand, then calls BeginFrame to let the frame time take them up. Frame time stays fixed between
 * two frame starts, while real time is read anew at the call. The last two tests swap in other
 * sources and check that readings come from the one installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"

namespace clock_test {

namespace {

using engine::Clock;
using engine::FakeClock;

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::Reset(); }
  void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, FrameClockHoldsOneValuePerFrame) {
  FakeClock* fake = Clock::Fake();
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(Clock::FrameCount(), 0);
  Clock::BeginFrame();
  double t = Clock::Time();
  fake->AdvanceFrame(5);  // a change within the frame shows in the next one
  EXPECT_EQ(Clock::Time(), t);
  Clock::BeginFrame();
  EXPECT_DOUBLE_EQ(Clock::Time(), t + 5);
  EXPECT_DOUBLE_EQ(Clock::DeltaTime(), 5);
  EXPECT_EQ(Clock::FrameCount(), 2);
}

TEST_F(ClockTest, UntouchedReadingsStepByOneFrame) {
  FakeClock* fake = Clock::Fake();
  struct Case {
    const char* name;
    void (*touch)(FakeClock&);
    double frame, real;  // after the second frame start
  };
  // A reading the test leaves alone gains one step per BeginFrame, so two frames give 2 * s. A
  // reading that was touched takes the touched value without a further step: the first frame
  // leaves s, Advance(1) makes s + 1, and the second frame start keeps s + 1. Frame and real
  // readings are tracked apart, so touching one leaves the other stepping.
  const double s = FakeClock::kDefaultStep;
  const Case cases[] = {
      {"untouched", [](FakeClock&) {}, 2 * s, 2 * s},
      {"advance both", [](FakeClock& f) { f.Advance(1); }, s + 1, s + 1},
      {"frame only", [](FakeClock& f) { f.AdvanceFrame(1); }, s + 1, 2 * s},
      {"real only", [](FakeClock& f) { f.AdvanceReal(1); }, 2 * s, s + 1},
      {"set frame", [](FakeClock& f) { f.SetFrame(10); }, 10, 2 * s},
      {"set real", [](FakeClock& f) { f.SetReal(10); }, 2 * s, 10},
  };
  for (const auto& c : cases) {
    Clock::Reset();
    fake = Clock::Fake();
    Clock::BeginFrame();
    c.touch(*fake);
    Clock::BeginFrame();
    // The expected values are sums of a rounded step, hence a tolerance rather than equality.
    EXPECT_NEAR(Clock::Time(), c.frame, 1e-12) << c.name;
    EXPECT_NEAR(Clock::RealTime(), c.real, 1e-12) << c.name;
  }
}

TEST_F(ClockTest, RealTimeMovesWithinAFrame) {
  FakeClock* fake = Clock::Fake();
  Clock::BeginFrame();
  double before = Clock::RealTime();
  fake->AdvanceReal(2);
  EXPECT_DOUBLE_EQ(Clock::RealTime(), before + 2);
}

TEST_F(ClockTest, FrameStepZeroFreezesUntouchedTime) {
  Clock::Fake()->SetFrameStep(0);
  Clock::BeginFrame();
  Clock::BeginFrame();
  EXPECT_EQ(Clock::Time(), 0.0);
  EXPECT_EQ(Clock::DeltaTime(), 0.0);
}

TEST_F(ClockTest, SteadyClockNeverGoesBack) {
  Clock::UseSteadyClock();
  // With another source installed there is no fake to hand out, so callers have to allow for null.
  EXPECT_EQ(Clock::Fake(), nullptr);
  Clock::BeginFrame();
  double a = Clock::Time();
  double r1 = Clock::RealTime();
  double r2 = Clock::RealTime();
  Clock::BeginFrame();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(r2, r1);
  EXPECT_GE(Clock::Time(), a);
  EXPECT_GE(Clock::DeltaTime(), 0.0);
}

// The real time is read straight from the steady clock while the source is one; any other
// source, installed after it, is read again.
TEST_F(ClockTest, RealTimeFollowsTheInstalledSource) {
  // Derives from the steady clock yet overrides its reading, so a shortcut that treated anything
  // derived from SteadyClock as the plain one would miss the 1000.
  struct Shifted : engine::SteadyClock {
    double RealSeconds() override { return 1000.0; }
  };
  Clock::UseSteadyClock();
  const double steady = Clock::RealTime();
  EXPECT_GE(steady, 0.0);
  EXPECT_LT(steady, 1000.0);
  Clock::UseFakeClock().SetReal(42);
  EXPECT_DOUBLE_EQ(Clock::RealTime(), 42);
  Clock::SetSource(std::make_shared<Shifted>());
  EXPECT_DOUBLE_EQ(Clock::RealTime(), 1000.0);
  Clock::UseSteadyClock();
  EXPECT_LT(Clock::RealTime(), 1000.0);
  Clock::Reset();
  EXPECT_DOUBLE_EQ(Clock::RealTime(), 0.0);
}

}  // namespace

}  // namespace clock_test
