#include "features/world/PassGraph.h"

#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"

bool PassGraph::IsPosAvailable(engine::Vector3 position) const {
  int row = 0, col = 0;
  return CellAt(position.x, position.z, row, col) && GetValue(row, col) != 0;
}

bool PassGraph::Save(std::string_view filepath) const {
  // The whole file is replaced: writing over an older, larger file from its start without
  // shortening it would leave the old cells after the new ones.
  if (engine::FileSystem::WriteBytes(std::string(filepath), ToFile().Bytes())) return true;
  engine::Log::Error("[PassGraph.Save] cannot write " + std::string(filepath));
  return false;
}
