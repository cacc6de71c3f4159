#pragma once
// PassGraph: the walkability grid of one map, a scene component of the map's scene, finer than
// the path-finding grid (cells of 0.25 world units by default). The map manager keeps the
// scene's one PassGraph and answers its IsPosAvailable through it: the role's body steps only
// onto cells whose byte is not 0, and never off the grid. The grid, its geometry and its search
// are GridGraph's; Save writes the grid file that the scene names (GridFile).
//
// Main thread only.

#include <string_view>

#include "features/world/GridGraph.h"

class PassGraph : public GridGraph {
 public:
  PassGraph() : GridGraph("PassGraph", 0.25f, engine::Color(1, 0, 1, 1)) {}

  // Whether the player's body may stand at the position: inside the grid, on a cell whose byte
  // is not 0 (the height is ignored).
  bool IsPosAvailable(engine::Vector3 position) const;

  // Authoring: writes the grid file, replacing any older file whole (a smaller grid saved over a
  // larger file leaves none of the old bytes behind). False, logged, when it cannot be written.
  bool Save(std::string_view filepath) const;
};
