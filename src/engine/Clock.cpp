#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <typeinfo>

namespace engine {

namespace {

int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int64_t kNotSteady = std::numeric_limits<int64_t>::min();

struct ClockState {
  // The source is replaced on the main thread only; RealTime() from other threads reads it
  // under the mutex. The main thread reads it without.
  std::mutex mutex;
  std::shared_ptr<ClockSource> source = std::make_shared<FakeClock>();
  // While the source is a plain SteadyClock, its start: RealTime() then reads the steady clock
  // itself, without the mutex or a call through the source (several calls a frame).
  std::atomic<int64_t> steadyStart{kNotSteady};
  double time = 0;
  double delta = 0;
  int64_t frames = 0;
};

ClockState& State() {
  static ClockState s;
  return s;
}

}  // namespace

// --- SteadyClock -----------------------------------------------------------------------------

SteadyClock::SteadyClock() : startNanos_(SteadyNanos()) {}

double SteadyClock::FrameSeconds() {
  return RealSeconds();
}

double SteadyClock::RealSeconds() {
  return static_cast<double>(SteadyNanos() - startNanos_) * 1e-9;
}

// --- FakeClock -------------------------------------------------------------------------------

double FakeClock::FrameSeconds() {
  return frame_;
}
double FakeClock::RealSeconds() {
  return real_;
}

void FakeClock::OnFrameStart() {
  if (!frameTouched_) frame_ += step_;
  if (!realTouched_) real_ += step_;
  frameTouched_ = realTouched_ = false;
}

void FakeClock::Advance(double seconds) {
  AdvanceFrame(seconds);
  AdvanceReal(seconds);
}
void FakeClock::AdvanceFrame(double seconds) {
  frame_ += seconds;
  frameTouched_ = true;
}
void FakeClock::AdvanceReal(double seconds) {
  real_ += seconds;
  realTouched_ = true;
}
void FakeClock::SetFrame(double seconds) {
  frame_ = seconds;
  frameTouched_ = true;
}
void FakeClock::SetReal(double seconds) {
  real_ = seconds;
  realTouched_ = true;
}
void FakeClock::SetFrameStep(double seconds) {
  step_ = seconds;
}
double FakeClock::FrameStep() const {
  return step_;
}

// --- Clock -----------------------------------------------------------------------------------

double Clock::Time() {
  return State().time;
}
double Clock::DeltaTime() {
  return State().delta;
}
int64_t Clock::FrameCount() {
  return State().frames;
}

double Clock::RealTime() {
  ClockState& s = State();
  const int64_t start = s.steadyStart.load(std::memory_order_acquire);
  if (start != kNotSteady) return static_cast<double>(SteadyNanos() - start) * 1e-9;
  std::shared_ptr<ClockSource> src;
  {
    std::lock_guard lock(s.mutex);
    src = s.source;
  }
  return src->RealSeconds();
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
  if (!source) return;
  ClockState& s = State();
  // Exactly a SteadyClock: a class made from it may read differently.
  const int64_t start = typeid(*source) == typeid(SteadyClock)
                            ? static_cast<const SteadyClock&>(*source).StartNanos()
                            : kNotSteady;
  std::lock_guard lock(s.mutex);
  s.source = std::move(source);
  s.steadyStart.store(start, std::memory_order_release);
}

FakeClock& Clock::UseFakeClock() {
  auto fake = std::make_shared<FakeClock>();
  FakeClock& ref = *fake;
  SetSource(fake);
  return ref;
}

void Clock::UseSteadyClock() {
  SetSource(std::make_shared<SteadyClock>());
}

FakeClock* Clock::Fake() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return dynamic_cast<FakeClock*>(s.source.get());
}

void Clock::BeginFrame() {
  ClockState& s = State();
  // Only the main thread replaces the source, and this is the main thread: no lock, and no
  // share of it taken.
  ClockSource* src = s.source.get();
  src->OnFrameStart();
  double now = src->FrameSeconds();
  s.delta = now - s.time;
  if (s.delta < 0) s.delta = 0;
  s.time = now;
  ++s.frames;
}

void Clock::Reset() {
  ClockState& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.source = std::make_shared<FakeClock>();
    s.steadyStart.store(kNotSteady, std::memory_order_release);
  }
  s.time = 0;
  s.delta = 0;
  s.frames = 0;
}

}  // namespace engine
