#pragma once
// The world's scene components that a map's scene file places and that the map manager, the NPC
// controllers and the districts read. Those here carry the scene's data only; the behaviour that
// uses them (triggering, walking) belongs to those managers.
//
// NpcContainer: the place of one NPC (attachedNpcCfgId) and whether its controller gets a
//   collider.
// Patrol (features/world/Patrol.h): a route of key objects in order (ID, keys, Line or Smooth),
//   turned into the route's points by Init.
// District (features/world/District.h): a named area, spoken when the role walks in (with a
//   trigger collider beside it); it reports its zone to the map manager.
// SceneMarker: a named point of the map for tools and scripts (kind, id).
// CharacterTemplate: a character's model root; its mouth, feet and listener points are the child
//   objects "mouth", "feet" and "listener".
// Navigator, PassGraph (features/world/Navigator.h, PassGraph.h): the path-finding grid and the
//   walkability grid of the map, read from the grid files that the scene names.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "features/world/District.h"
#include "features/world/Navigator.h"
#include "features/world/PassGraph.h"
#include "features/world/Patrol.h"

class NpcContainer : public engine::Component {
 public:
  int attachedNpcCfgId = 0;
  bool hasCollider = true;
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
