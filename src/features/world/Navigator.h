#pragma once
// Navigator: the path-finding grid of one map, a scene component of the map's scene (cells of 1
// world unit by default). The map manager keeps the scene's one Navigator; the navigation asks
// it, through the hub's world, for the cells between two positions (GetNearestId at both ends,
// then FindPath) and walks their centres. The grid, its geometry and its search are GridGraph's.
//
// Main thread only.

#include "features/world/GridGraph.h"

class Navigator : public GridGraph {
 public:
  Navigator() : GridGraph("Navigator", 1.0f, engine::Color::Green()) {}
};
