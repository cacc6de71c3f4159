#pragma once
// Fps: the frame counter that the root components add in test mode.
//
// Each frame (Tick) it measures on the real-time clock: a measurement begins with the current
// real time and frame count; once more than a second has passed, the rate is the frames since
// then divided by the seconds since then, and the next measurement begins. Until the first
// measurement has completed the rate is 0.
//
// Each frame it also draws its text, "FPS: " and the rate with exactly two decimals (no digit
// before the point below 1, ".00" before the first measurement), in red, font size 20, rich
// text, in the 200 x 100 rectangle at the bottom left of the screen. The desktop host has no
// immediate-mode drawing: the drawing goes to the installed Screen, and without one nowhere.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class Fps : public engine::Component {
 public:
  static constexpr double kMeasureSeconds = 1.0;
  static constexpr int kFontSize = 20;

  // One immediate-mode text as the counter draws it.
  struct GuiText {
    std::string text;
    engine::Color color;
    bool richText = true;
    int fontSize = kFontSize;
    engine::Rect rect;
  };
  using Screen = std::function<void(const GuiText&)>;
  // Where every frame's drawing goes (the host's screen); null: nowhere.
  static void SetScreen(Screen screen);

  // "FPS: {0:.00}" of the rate.
  static std::string Format(float fps);

  float mFps = 0;
  double mLastRealtime = 0;  // 0: no measurement has begun
  std::int64_t mLastFrameCount = 0;

  std::string Text() const { return Format(mFps); }
  // The frame's drawing; the engine's late tick calls it.
  GuiText OnImmediateGui();

 protected:
  void Tick() override;
  void LateTick() override { OnImmediateGui(); }
};
