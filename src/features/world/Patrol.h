#pragma once
// Patrol: a route placed in a map's scene, an ordered list of key objects, walked by the NPCs
// whose table row names the route's ID. The map manager calls Init once the map's scene is up
// and registers the route under its ID; an NPC's patrol copies GetPatrolPosList and walks it
// forwards and back. Init turns the keys into that list, at height 0: straight legs from key to
// key (Line) or the sampled points of a smooth curve through the keys (Smooth), and draws the
// route as yellow lines when the scene has a line renderer. The list may be empty (no keys, or
// a smooth route of one key) or hold a single point; the walker of the route copes with both.
//
// Billboard: turns its object each frame to face a camera object set on it.
//
// Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Bezier.h"

namespace engine {
class SceneObject;
}

class Patrol : public engine::Component {
 public:
  enum Type { Line = 0, Smooth = 1 };
  int ID = 0;
  std::vector<engine::Handle<engine::SceneObject>> keys;
  Type type = Line;

  // Builds the route's points from the keys (missing keys and a key repeated right after itself
  // are logged; the build goes on). A second call builds the route afresh.
  void Init();
  const std::vector<engine::Vector3>& GetPatrolPosList() const { return mListPoint; }

  static constexpr engine::Color kLineColor{1, 0.92f, 0.016f, 1};

 private:
  Bezier mBezier;
  std::vector<engine::Vector3> mListPoint;
};

class Billboard : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> mCamera;

  // Looks along (object - camera) with the camera's up vector; nothing without a camera.
  void Tick() override;
};
