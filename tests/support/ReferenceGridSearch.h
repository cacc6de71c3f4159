#pragma once
// The plain search the grid's path finder must agree with, step by step, shared by the grid
// tests and the path-finding benchmark: a node table, an open set scanned in its own order for
// the smallest g + h (of equal values the first met wins), and the order of a set whose new
// entries take the place freed most recently. It gives up once round number roundLimit has
// ended without success.
//
// It is slow on purpose, written to be read beside the search it checks: ordered maps and sets
// for the nodes and the open and closed cells, and each round a linear scan of the open set, the
// scan that the finder's heap replaces. Compile its users without fused multiply-adds, as the
// grids are (the sums must round alike).

#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "features/world/GridGraph.h"

namespace testgrid {

inline std::vector<int> ReferenceFindPath(const GridGraph& grid, int startId, int endId,
                                          long long roundLimit) {
  const int rows = grid.GetRow();
  auto inGrid = [&](int id) { return id >= 0 && grid.getRow(id) < rows && grid.getCol(id) >= 0; };
  if (!inGrid(startId) || !inGrid(endId)) return {};
  std::map<int, GridGraph::AStarNode> nodes;
  nodes[startId] = {startId, 0, 0, 0};
  nodes[endId] = {endId, 0, 0, 0};
  std::vector<int> places;  // -1: a freed place
  std::vector<std::size_t> freed;
  std::set<int> open, closed;
  auto addOpen = [&](int id) {
    if (!freed.empty()) {
      places[freed.back()] = id;
      freed.pop_back();
    } else {
      places.push_back(id);
    }
    open.insert(id);
  };
  auto removeOpen = [&](int id) {
    for (std::size_t i = 0; i < places.size(); ++i)
      if (places[i] == id) {
        places[i] = -1;
        freed.push_back(i);
      }
    open.erase(id);
    if (open.empty()) {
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
    closed.insert(current);
    const float g = nodes[current].g;
    for (int n : grid.getNeighbors(current)) {
      if (closed.count(n)) continue;
      auto& node = nodes.try_emplace(n, GridGraph::AStarNode{n, 0, 0, 0}).first->second;
      if (open.count(n)) {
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
    if (best >= 0) {
      removeOpen(best);
      current = best;
    }
    if (round >= roundLimit) return {};
  }
}

}  // namespace testgrid
