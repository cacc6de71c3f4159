/*
 * Redoes its layout work only when the screen size or the virtual screen differs from the last one
 * applied, so running on every tick costs little. UIDock takes its extra width or height from
 * VirtualScreen::Of, and UILayerout the growth since its last run. UIDock works from a remembered
 * start position, while UILayerout adds to the current positions and so depends on mOldSize
 * matching what was already applied.
 */
#include "ui/UIScreenAdapt.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/ui/UIRoot.h"

namespace ui {

// 1280 x 720 has a ratio of 1.78, over 1.5, and gives about 1137.8 x 640; 1024 x 768 gives 960 x
// 720. A size that is not positive gives the design screen, which also avoids dividing by zero.
engine::Vector2 VirtualScreen::Of(int w, int h) {
  if (w <= 0 || h <= 0) return {DefaultScreenWidh, DefaultScreenHeight};
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (fw / fh > DefaultRatio) return {fw * DefaultScreenHeight / fh, DefaultScreenHeight};
  return {DefaultScreenWidh, fh * DefaultScreenWidh / fw};
}

engine::Vector2 VirtualScreen::Current() {
  return Of(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
}

void UIZoom::OnCreated() {
  if (auto* root = Owner().GetComponent<engine::ui::UIRoot>()) root->manualHeight = 640;
  Apply();
}

void UIZoom::Apply() {
  int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  if (w == mScreenWidth && h == mScreenHeight) return;
  mScreenWidth = w;
  mScreenHeight = h;
  auto* root = Owner().GetComponent<engine::ui::UIRoot>();
  if (!root || w <= 0 || h <= 0) return;
  if (static_cast<float>(w) / static_cast<float>(h) > VirtualScreen::DefaultRatio)
    root->manualHeight = 638;
  else
    root->manualHeight = static_cast<int>(std::floor(static_cast<float>(h) * 960.0f / w)) - 2;
}

void UIDock::OnFirstTick() {
  // Zeroed sizes make Apply place the object from the new mInitialPos even if this screen size was
  // applied before.
  mScreenWidth = 0;
  mScreenHeight = 0;
  mInitialPos = Owner().LocalPosition();
  Apply();
}

void UIDock::Apply() {
  int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  if (w == mScreenWidth && h == mScreenHeight) return;
  mScreenWidth = w;
  mScreenHeight = h;
  engine::Vector2 v = VirtualScreen::Of(w, h);
  engine::Vector3 p = mInitialPos;
  bool wide = h > 0 && static_cast<float>(w) / static_cast<float>(h) > VirtualScreen::DefaultRatio;
  if (wide) {
    float e = (v.x - 960.0f) / 2;
    switch (dockSide) {
      case Side::TopRight:
      case Side::Right:
      case Side::BottomRight:
        p.x += e;
        break;
      case Side::BottomLeft:
      case Side::Left:
      case Side::TopLeft:
        p.x -= e;
        break;
      default:
        break;
    }
  } else {
    float e = (v.y - 640.0f) / 2;
    switch (dockSide) {
      case Side::TopLeft:
      case Side::Top:
      case Side::TopRight:
        p.y += e;
        break;
      case Side::BottomLeft:
      case Side::BottomRight:
      case Side::Bottom:
        p.y -= e;
        break;
      default:
        break;
    }
  }
  p.z = Owner().LocalPosition().z;
  Owner().SetLocalPosition(p);
}

void UILayerout::Apply() {
  // Returning before mOldSize is updated keeps the growth pending until the list has objects.
  if (objects.empty()) return;
  engine::Vector2 v = VirtualScreen::Current();
  if (v.x == mOldSize.x && v.y == mOldSize.y) return;
  float d = style == Style::Horizontal ? v.x - mOldSize.x : v.y - mOldSize.y;
  float n = static_cast<float>(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    // With three objects and a growth of 80 the moves are -20, 0 and 20; a null entry still takes
    // its slot.
    float move = d / (n + 1) * static_cast<float>(i + 1) - d / 2;
    engine::Vector3 p = objects[i]->LocalPosition();
    if (style == Style::Horizontal)
      p.x += move;
    else
      p.y += move;
    objects[i]->SetLocalPosition(p);
  }
  mOldSize = v;
}

}  // namespace ui
