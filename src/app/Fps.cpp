/*
 * Measures the frame rate in Tick and, in OnImmediateGui, formats the latest rate and hands the
 * drawing to one Screen that all counters share.
 */
#include "app/Fps.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Clock.h"
#include "engine/Device.h"

namespace {
Fps::Screen& TheScreen() {
  static Fps::Screen screen;
  return screen;
}
}  // namespace

void Fps::SetScreen(Screen screen) {
  TheScreen() = std::move(screen);
}

std::string Fps::Format(float fps) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(fps));
  // The zero is cut from the rounded text, so 0.5 gives ".50" while 0.999 has already become
  // "1.00" and keeps its digit.
  std::string number = digits;
  // The format ".00" writes no digit before the point for a value below 1.
  if (number.rfind("0.", 0) == 0) number.erase(0, 1);
  return "FPS: " + number;
}

void Fps::Tick() {
  const double now = engine::Clock::RealTime();
  const std::int64_t frames = engine::Clock::FrameCount();
  if (mLastRealtime == 0) {
    mLastRealtime = now;
    mLastFrameCount = frames;
  }
  if (now - mLastRealtime > kMeasureSeconds) {
    // Dividing by the time really elapsed keeps the rate right when a slow frame overshoots the
    // second: 90 frames in 1.5 s give 60.
    mFps = static_cast<float>(static_cast<double>(frames - mLastFrameCount) /
                              (now - mLastRealtime));
    mLastFrameCount = frames;
    mLastRealtime = now;
  }
}

Fps::GuiText Fps::OnImmediateGui() {
  GuiText gui;
  gui.text = Text();
  gui.color = engine::Color(1, 0, 0, 1);
  gui.rect = engine::Rect{0, static_cast<float>(engine::Device::ScreenHeight() - 20), 200, 100};
  if (const Screen& screen = TheScreen()) screen(gui);
  return gui;
}
