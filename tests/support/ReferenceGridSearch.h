#pragma once
// The plain search the grid's path finder must agree with, step by step, shared by the grid
// tests and the path-finding benchmark: a node per cell (id, parent, g, h; zeros until met), an
// open set scanned in its own order each round for the smallest g + h (of equal values the first
// met wins), and the order of a set whose new entries take the place freed most recently and
// that starts again from the beginning whenever it empties. It gives up once round number
// roundLimit has ended without success, or as soon as no open cell is left (no later round could
// make progress).
//
// It is slow on purpose: the linear scan of the open set is what the finder's heap replaces.
// Compile its users without fused multiply-adds, as the grids are (the sums must round alike).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/world/GridGraph.h"

namespace testgrid {

inline std::vector<int> ReferenceFindPath(const GridGraph& grid, int startId, int endId,
                                          long long roundLimit) {
  const int rows = grid.GetRow();
  auto inGrid = [&](int id) { return id >= 0 && grid.getRow(id) < rows && grid.getCol(id) >= 0; };
  if (!inGrid(startId) || !inGrid(endId)) return {};
  const std::size_t count =
      static_cast<std::size_t>(rows) * static_cast<std::size_t>(grid.GetCol());
  std::vector<GridGraph::AStarNode> nodes(count);
  for (std::size_t i = 0; i < count; ++i) nodes[i].id = static_cast<int>(i);
  // 0 new, 1 open, 2 closed; place: the cell's index in places while it is open.
  std::vector<std::uint8_t> state(count, 0);
  std::vector<std::size_t> placeOf(count, 0);
  std::vector<int> places;  // -1: a freed place
  std::vector<std::size_t> freed;
  std::size_t open = 0;
  auto addOpen = [&](int id) {
    if (!freed.empty()) {
      placeOf[id] = freed.back();
      places[freed.back()] = id;
      freed.pop_back();
    } else {
      placeOf[id] = places.size();
      places.push_back(id);
    }
    state[id] = 1;
    ++open;
  };
  auto removeOpen = [&](int id) {
    places[placeOf[id]] = -1;
    freed.push_back(placeOf[id]);
    state[id] = 0;
    if (--open == 0) {
      places.clear();
      freed.clear();
    }
  };
  int current = startId;
  for (long long round = 0;; ++round) {
    if (current == endId) {
      std::vector<int> path;
      for (int id = endId; id != startId; id = nodes[id].parentId) path.push_back(id);
      path.push_back(startId);
      return {path.rbegin(), path.rend()};
    }
    state[current] = 2;
    const float g = nodes[current].g;
    for (int n : grid.getNeighbors(current)) {
      if (state[n] == 2) continue;
      GridGraph::AStarNode& node = nodes[n];
      if (state[n] == 1) {
        if (g + grid.getCost(current, n) < node.g) {
          node.g = g + grid.getCost(current, n);
          node.parentId = current;
        }
      } else {
        node.g = g + grid.getCost(current, n);
        node.h = grid.getH(n, endId);
        node.parentId = current;
        addOpen(n);
      }
    }
    int best = -1;
    float bestValue = 0;
    for (int id : places) {
      if (id < 0) continue;
      float value = nodes[id].g + nodes[id].h;
      if (best < 0 || value < bestValue) {
        best = id;
        bestValue = value;
      }
    }
    // No open cell: the current cell would stay, and no later round could succeed.
    if (best < 0 || round >= roundLimit) return {};
    removeOpen(best);
    current = best;
  }
}

}  // namespace testgrid
