#pragma once
// The world's scene components that a map's scene file places and that the map manager, the NPC
// controllers and the districts read. Here they carry the scene's data only; the behaviour that
// uses them (triggering, patrol walking, path finding) belongs to those managers.
//
// NpcContainer: the place of one NPC (attachedNpcCfgId) and whether its controller gets a
//   collider.
// Patrol: a route of key objects in order (ID, keys, Line or Smooth).
// District (features/world/District.h): a named area, spoken when the role walks in (with a
//   trigger collider beside it); it reports its zone to the map manager.
// SceneMarker: a named point of the map for tools and scripts (kind, id).
// CharacterTemplate: a character's model root; its mouth, feet and listener points are the child
//   objects "mouth", "feet" and "listener".
// Navigator, PassGraph: the path-finding grid and the walkability grid of the map (GridData,
//   read from the grid file that the scene names).
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "features/world/District.h"

class NpcContainer : public engine::Component {
 public:
  int attachedNpcCfgId = 0;
  bool hasCollider = true;
};

class Patrol : public engine::Component {
 public:
  enum Type { Line = 0, Smooth = 1 };
  int ID = 0;
  std::vector<engine::Handle<engine::SceneObject>> keys;
  Type type = Line;
  // The route's points on the ground (y 0) in walking order, built from the keys when the map
  // is set up; the NPCs that walk the route copy them.
  std::vector<engine::Vector3> points;
};

class SceneMarker : public engine::Component {
 public:
  std::string kind;
  int id = 0;
};

class CharacterTemplate : public engine::Component {
 public:
  // The child points of the template; null when the template lacks one.
  engine::SceneObject* Mouth() const;
  engine::SceneObject* Feet() const;
  engine::SceneObject* Listener() const;
};

// A grid of cells, row after row (0 blocked, other values passable), centred on (offsetX,
// offsetZ): rows run towards -z, columns towards +x.
struct GridData {
  float offsetX = 0;
  float offsetZ = 0;
  int32_t rows = 0;
  int32_t cols = 0;
  float gridSize = 1;
  std::vector<uint8_t> cells;

  // The cell under world position (x, z), each index truncated toward zero; false outside.
  bool CellAt(float x, float z, int32_t& row, int32_t& col) const;
  // True when (x, z) lies in a cell whose byte is not 0.
  bool IsPassable(float x, float z) const;
};

class Navigator : public engine::Component {
 public:
  GridData grid;
};

class PassGraph : public engine::Component {
 public:
  GridData grid;
  // Whether the player's body may stand at the position (the height is ignored).
  bool IsPosAvailable(engine::Vector3 position) const {
    return grid.IsPassable(position.x, position.z);
  }
};
