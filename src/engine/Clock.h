// The two clocks of the client.
//
// - The frame clock: seconds since start-up as read at the beginning of the current frame. It
//   keeps one value for the whole frame, so everything that runs in a frame (timers, routines,
//   statistics) sees the same time. DeltaTime() is the time the previous frame took.
// - The real-time clock: seconds since start-up read at the moment of the call; it moves during
//   a frame. Focus-loss timing, reply waits, keep-alive checks and most deadlines use it.
//
// Both come from a ClockSource. The real source reads std::chrono::steady_clock; FakeClock is the
// headless source for tests and scripted runs: the test sets or advances it, and every frame the
// test did not touch moves it on by one frame of 1/30 s. The engine calls BeginFrame() at the
// start of every frame; nothing else should.
//
// Main thread only, except RealTime(), which any thread may read.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Where the clocks get their readings from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  /// The reading the frame clock takes at the beginning of a frame, in seconds since start-up.
  virtual double FrameSeconds() = 0;
  /// The real time since start-up, in seconds. Must be safe to call from any thread.
  virtual double RealSeconds() = 0;
  /// Called once at the beginning of every frame, before FrameSeconds() is read.
  virtual void OnFrameStart() {}
};

/// The real source: both readings from steady_clock, counted from the source's construction.
class SteadyClock : public ClockSource {
 public:
  SteadyClock();
  double FrameSeconds() override;
  double RealSeconds() override;
  /// The steady clock's reading, in nanoseconds, that counts as 0.
  int64_t StartNanos() const { return startNanos_; }

 private:
  int64_t startNanos_;
};

/// Deterministic source advanced by hand. Both readings start at 0.
///
/// At each frame start, a reading that was not set or advanced since the previous frame start
/// moves on by FrameStep() (1/30 s by default); a reading the test changed keeps its value.
/// Advance() moves both readings; AdvanceFrame() and AdvanceReal() move one of them, so a test
/// can let real time pass while the frame clock stands still and vice versa.
class FakeClock : public ClockSource {
 public:
  static constexpr double kDefaultStep = 1.0 / 30.0;

  double FrameSeconds() override;
  double RealSeconds() override;
  void OnFrameStart() override;

  void Advance(double seconds);
  void AdvanceFrame(double seconds);
  void AdvanceReal(double seconds);
  void SetFrame(double seconds);
  void SetReal(double seconds);
  /// The automatic step per untouched frame; 0 stops automatic advancing.
  void SetFrameStep(double seconds);
  double FrameStep() const;

 private:
  double frame_ = 0, real_ = 0, step_ = kDefaultStep;
  bool frameTouched_ = false, realTouched_ = false;
};

/// The engine's clocks (static service).
class Clock {
 public:
  /// Frame clock: seconds since start-up at the beginning of the current frame.
  static double Time();
  /// Seconds between the beginnings of the previous and the current frame (for the first
  /// frame: since start-up). Never negative.
  static double DeltaTime();
  /// Frames begun since start-up (or the last Reset); 0 before the first frame.
  static int64_t FrameCount();
  /// Real time since start-up, read now. Thread-safe.
  static double RealTime();

  /// Installs a source; the frame clock keeps its value until the next BeginFrame().
  static void SetSource(std::shared_ptr<ClockSource> source);
  /// Installs a fresh FakeClock and returns it (the default for tests after Reset()).
  static FakeClock& UseFakeClock();
  /// Installs a fresh SteadyClock (what the real client runs on).
  static void UseSteadyClock();
  /// The installed fake clock, or nullptr when the source is not a FakeClock. The pointer is
  /// valid until the source is replaced (SetSource, UseFakeClock, UseSteadyClock, Reset).
  static FakeClock* Fake();

  /// Starts a frame: lets the source step, reads the frame clock, counts the frame.
  static void BeginFrame();
  /// Back to a fresh FakeClock, time 0, frame count 0.
  static void Reset();
};

}  // namespace engine
