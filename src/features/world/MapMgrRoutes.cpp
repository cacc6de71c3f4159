// The map manager's ways: the grid path on the current map, and the routes between maps over
// the stations of the main maps, the teleport spots and the parent maps.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "config/MapTables.h"
#include "engine/Log.h"
#include "features/world/MapMgr.h"
#include "features/world/Navigator.h"
#include "features/world/NpcMgr.h"
#include "features/world/SpotMgr.h"

namespace {

bool IsMainMap(int mapCfgId) {
  const cfg::MapCfg* row = cfg::MapCfg::Get(mapCfgId);
  return row != nullptr && row->ifMainMap;
}

bool IsStationMap(int mapCfgId) {
  const auto& stations = NpcMgr::Instance().StationMapCfgIdList();
  return std::find(stations.begin(), stations.end(), mapCfgId) != stations.end();
}

// The map a teleport spot leads to; 0 for a spot that is not a teleport or names nothing.
int Destination(int spotCfgId) {
  const cfg::SpotCfg* spot = cfg::SpotCfg::Get(spotCfgId);
  if (spot == nullptr) return 0;
  if (spot->teleporterType == 1) return spot->teleportMapCfgId;
  if (spot->teleporterType == 2) {
    const cfg::SpotCfg* to = cfg::SpotCfg::Get(spot->teleportSpotCfgId);
    return to != nullptr ? to->mapCfgId : 0;
  }
  return 0;
}

// The maps one teleport step leads to from a map, in the spot manager's order.
std::vector<int> TeleportDestinations(int mapCfgId) {
  std::vector<int> out;
  auto spots = SpotMgr::Instance().GetTeleportSpots(mapCfgId);
  if (!spots) return out;
  for (int spot : *spots)
    if (int to = Destination(spot); to != 0) out.push_back(to);
  return out;
}

}  // namespace

std::vector<engine::Vector3> MapMgr::FindGridPath(engine::Vector3 start,
                                                  engine::Vector3 target) const {
  Navigator* navigator = GetNavigator();
  if (navigator == nullptr) return {};
  const int startCell = navigator->GetNearestId(start, target);
  const int endCell = navigator->GetNearestId(target, start);
  if (startCell < 0 || endCell < 0) {
    engine::Log::Error("[MapMgr.FindGridPath] no passable cell near " +
                       std::string(startCell < 0 ? "the start" : "the target") + ", cells " +
                       std::to_string(startCell) + " " + std::to_string(endCell));
    return {};
  }
  std::vector<int> cells = navigator->FindPath(startCell, endCell);
  if (cells.empty()) {
    engine::Log::Error("[MapMgr.FindGridPath] no path between cells " + std::to_string(startCell) +
                       " " + std::to_string(endCell));
    return {};
  }
  std::vector<engine::Vector3> centres;
  centres.reserve(cells.size());
  for (int id : cells) centres.push_back(navigator->GetPos(id));
  return centres;
}

bool MapMgr::canPass(int fromMapCfgId, int toMapCfgId) const {
  // Two main maps join through their stations alone.
  if (IsMainMap(fromMapCfgId) && IsMainMap(toMapCfgId))
    return IsStationMap(fromMapCfgId) && IsStationMap(toMapCfgId);
  for (int to : TeleportDestinations(fromMapCfgId))
    if (to == toMapCfgId) return true;
  return false;
}

std::vector<int> MapMgr::GetMapToMainMapPath(int mapCfgId, bool forward) const {
  std::vector<int> route{mapCfgId};
  if (IsMainMap(mapCfgId)) return route;
  // Up the parent chain while each step is passable, to the first main map. A chain that comes
  // back to a map already on it (broken content) ends there.
  while (true) {
    const int last = route.back();
    const cfg::MapCfg* row = cfg::MapCfg::Get(last);
    if (row == nullptr || row->preMapCfgId < 1) break;
    const int parent = row->preMapCfgId;
    if (std::find(route.begin(), route.end(), parent) != route.end()) {
      engine::Log::Error("[MapMgr.GetMapToMainMapPath] the parent maps of map " +
                         std::to_string(mapCfgId) + " come back to map " + std::to_string(parent));
      break;
    }
    if (!(forward ? canPass(last, parent) : canPass(parent, last))) break;
    route.push_back(parent);
    if (IsMainMap(parent)) break;
  }
  if (IsMainMap(route.back())) return route;
  std::vector<int> byTeleport = getMainMapByTeleport(mapCfgId);
  return byTeleport.empty() ? route : byTeleport;
}

std::vector<int> MapMgr::getMainMapByTeleport(int startMapCfgId) const {
  std::set<int> visited;
  std::vector<int> route;
  if (!getMainMapByTeleportIterator(startMapCfgId, visited, route)) return {};
  return route;
}

bool MapMgr::getMainMapByTeleportIterator(int start, std::set<int>& visited,
                                          std::vector<int>& route) const {
  visited.insert(start);
  for (int to : TeleportDestinations(start)) {
    if (visited.count(to) != 0) continue;
    // A main map counts only when the way back from it exists too.
    if (IsMainMap(to) && canPass(to, start)) {
      route.push_back(start);
      route.push_back(to);
      return true;
    }
    route.push_back(start);
    if (getMainMapByTeleportIterator(to, visited, route)) return true;
    route.pop_back();
  }
  return false;
}

std::vector<int> MapMgr::getPathByTeleport(int startMapCfgId, int endMapCfgId) const {
  std::set<int> visited;
  std::vector<int> route;
  if (!getPathByTeleportIterator(startMapCfgId, endMapCfgId, visited, route)) return {};
  return route;
}

bool MapMgr::getPathByTeleportIterator(int start, int end, std::set<int>& visited,
                                       std::vector<int>& route) const {
  visited.insert(start);
  for (int to : TeleportDestinations(start)) {
    if (visited.count(to) != 0) continue;
    if (to == end) {
      route.push_back(start);
      route.push_back(end);
      return true;
    }
    route.push_back(start);
    if (getPathByTeleportIterator(to, end, visited, route)) return true;
    route.pop_back();
  }
  return false;
}

std::vector<int> MapMgr::GetMapToMapPath(int startMapCfgId, int endMapCfgId) const {
  if (startMapCfgId == endMapCfgId) return {startMapCfgId};
  std::vector<int> up = GetMapToMainMapPath(startMapCfgId, true);
  if (auto it = std::find(up.begin(), up.end(), endMapCfgId); it != up.end())
    return std::vector<int>(up.begin(), it + 1);
  std::vector<int> down = GetMapToMainMapPath(endMapCfgId, false);
  if (auto it = std::find(down.begin(), down.end(), startMapCfgId); it != down.end()) {
    std::vector<int> route(down.begin(), it + 1);
    std::reverse(route.begin(), route.end());
    return route;
  }
  if (IsMainMap(up.back()) && IsMainMap(down.back())) {
    // Up to the main map above the start, by station to the one above the end, and down.
    std::vector<int> route = up;
    route.insert(route.end(), down.rbegin(), down.rend());
    return route;
  }
  if (std::vector<int> byTeleport = getPathByTeleport(startMapCfgId, endMapCfgId);
      !byTeleport.empty())
    return byTeleport;
  if (!IsMainMap(up.back())) return {};
  for (int station : NpcMgr::Instance().StationMapCfgIdList()) {
    if (station == startMapCfgId) continue;
    std::vector<int> rest = getPathByTeleport(station, endMapCfgId);
    if (rest.empty()) continue;
    std::vector<int> route = up;
    route.insert(route.end(), rest.begin(), rest.end());
    return route;
  }
  return {};
}
