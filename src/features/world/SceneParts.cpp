#include "features/world/SceneParts.h"

#include <cmath>

engine::SceneObject* CharacterTemplate::Mouth() const {
  return Owner().FindChild("mouth");
}
engine::SceneObject* CharacterTemplate::Feet() const {
  return Owner().FindChild("feet");
}
engine::SceneObject* CharacterTemplate::Listener() const {
  return Owner().FindChild("listener");
}

bool GridData::CellAt(float x, float z, int32_t& row, int32_t& col) const {
  if (rows <= 0 || cols <= 0 || !(gridSize > 0)) return false;
  float c = (x - offsetX) / gridSize + (static_cast<float>(cols) - 1) / 2;
  float r = (static_cast<float>(rows) - 1) / 2 - (z - offsetZ) / gridSize;
  if (!std::isfinite(c) || !std::isfinite(r)) return false;
  // Truncation toward zero: a position less than one cell before column 0 still lies in it.
  c = std::trunc(c);
  r = std::trunc(r);
  if (c < 0 || r < 0 || c >= static_cast<float>(cols) || r >= static_cast<float>(rows))
    return false;
  row = static_cast<int32_t>(r);
  col = static_cast<int32_t>(c);
  return true;
}

bool GridData::IsPassable(float x, float z) const {
  int32_t row = 0, col = 0;
  if (!CellAt(x, z, row, col)) return false;
  std::size_t id = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                   static_cast<std::size_t>(col);
  return id < cells.size() && cells[id] != 0;
}
