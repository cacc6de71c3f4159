// Screen adaptation to the design screen of 960 x 640: layouts are made for it; a wider screen
// keeps the height 640 and a narrower one the width 960 (the virtual screen).
//
// - UIZoom (on the UI root): keeps the root's manual height at the virtual screen's height
//   (less 2 units), following changes of the screen size.
// - UIDock: moves an object by half the extra width or height towards its docked side.
// - UILayerout: spreads the growth of the virtual screen evenly between a row or a column of
//   objects.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ui {

struct VirtualScreen {
  static constexpr float DefaultScreenWidh = 960.0f;
  static constexpr float DefaultScreenHeight = 640.0f;
  static constexpr float DefaultRatio = 1.5f;
  // The virtual screen of a w x h pixel screen.
  static engine::Vector2 Of(int w, int h);
  static engine::Vector2 Current();
};

class UIZoom : public engine::Component {
 public:
  int mScreenWidth = 0;
  int mScreenHeight = 0;
  // Applies the current screen size when it differs from the last one applied.
  void Apply();

 protected:
  void OnCreated() override;
  void Tick() override { Apply(); }
};

class UIDock : public engine::Component {
 public:
  enum class Side { BottomLeft = 0, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom };
  Side dockSide = Side::BottomLeft;
  engine::Vector3 mInitialPos{};
  int mScreenWidth = 0;
  int mScreenHeight = 0;
  void Apply();

 protected:
  void OnFirstTick() override;
  void Tick() override { Apply(); }
};

class UILayerout : public engine::Component {
 public:
  enum class Style { Horizontal = 0, Vertical = 1 };
  Style style = Style::Horizontal;
  std::vector<engine::SceneObject*> objects;
  engine::Vector2 mOldSize{960, 640};
  void Apply();

 protected:
  void OnCreated() override { Apply(); }
  void Tick() override { Apply(); }
};

}  // namespace ui
