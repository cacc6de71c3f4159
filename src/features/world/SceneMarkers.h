#pragma once
// Small components of a map's object template whose values the template sets: markers that hold
// an id or a battle, the nodes of a hand-made waypoint graph, a component that mirrors its
// world position, and a decorative walker that wanders over a little spherical world and drinks
// between walks. None of them talks to the server or to the managers; nothing in the client
// reads the markers' values, they are kept for the scenes and tools that carry them.
//
// Main thread only.

#include <limits>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// A marker without values.
class Ball : public engine::Component {};

class BuildingID : public engine::Component {
 public:
  int ID = 0;
};

class GridID : public engine::Component {
 public:
  int ID = 0;
};

// Copies its object's world position into pos every frame.
class WorldPosition : public engine::Component {
 public:
  engine::Vector3 pos;

 protected:
  void Tick() override;
};

// The area of a battle (battleCfgId). At its first tick it checks its collider (present,
// enabled, a trigger) and logs what is wrong with the object's name; its zone events do nothing.
class EnemyArea : public engine::Component {
 public:
  int battleCfgId = 0;

 protected:
  void OnFirstTick() override;
};

// A node of a waypoint graph: its links to other guideposts, the cost of the path to each node
// id, and the working values of a search over the graph (cost so far g, estimate h, the
// predecessor's id).
class Guidepost : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> guideposts;
  std::map<int, float> mDicId2Cost;

  int ID() const { return mID; }
  void SetID(int id) { mID = id; }
  float g() const { return mG; }
  void SetG(float v) { mG = v; }
  float h() const { return mH; }
  void SetH(float v) { mH = v; }
  int ParentID() const { return mParentID; }
  void SetParentID(int id) { mParentID = id; }

  // Records (or replaces) the cost of the path to node id.
  void AddPath(int id, float cost);
  // The ids of the recorded paths, in id order.
  std::vector<int> GetNodeIdList() const;
  // The recorded cost, or the largest float when there is no path to id.
  float GetCost(int id) const;

 protected:
  // Logs "<name> has self node." for each link to the node itself.
  void OnFirstTick() override;

 private:
  int mID = 0;
  float mG = 0;
  float mH = 0;
  int mParentID = 0;
};

// A walker on a sphere of radius 300 around the world origin: it walks at SPEED to a random
// point of MoveRect (x range and z range; the rectangle's y stands for world z), drinks there
// for the length of its "drink" clip and half a second to a second more, and walks on. It plays
// "walk" and "drink" on its object's animation player (engine::Animation).
class DrunkardController : public engine::Component {
 public:
  static constexpr float SPEED = 3.0f;
  static constexpr float RADIUS_2 = 90000.0f;
  // How high it stands above the sphere.
  static constexpr float kAboveGround = 0.15f;

  engine::Vector3 mInitPos;
  engine::Rect MoveRect;
  engine::Vector3 mTarget;
  bool mDrinking = false;

  // Chooses a new target in MoveRect and walks.
  void getTarget();
  // One step of dt seconds towards the target; starts drink on arrival.
  void tickMove(float dt);
  // Stands it kAboveGround over the sphere (on the sphere's rim plane outside its circle).
  void updateHeight();
  // Keeps it upright on the sphere, looking along direction.
  void updateRotation(engine::Vector3 direction);
  engine::Routine drink();

 protected:
  void OnFirstTick() override;
  void Tick() override;

 private:
  void play(const char* clip);
  bool mNoPlayerLogged = false;
};
