// SceneSource: turns the readable scene sources of data/sample/scenes into the package's scene
// files (docs/SceneFormat.md).
//
// A source is the package's scene JSON with three shorthands, each expanded by the tool:
// - a "Navigator" or "PassGraph" component gives its grid inline, either as "cells" (one string
//   per row, "." passable, "#" blocked, a digit that byte) or as a "width" x "length" area whose
//   cells all pass except those whose centre lies in one of the "blocked" rectangles
//   ([x0, z0, x1, z1]) or, with "obstacles": true, under the footprint of one of the scene's
//   obstacles (the solid colliders of objects with an Obstacle, placed by the client's own
//   scene loader); the tool writes the grid file and the component names it ("file");
// - a top-level "terrain" of "rows" of palette letters and a "palette" (letter -> [r, g, b])
//   becomes the terrain image (binary PPM, row 0 at the top) and a root "simpleTerrain";
// - "version" and "name" are filled in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace tools {

struct SceneGrid {
  float offsetX = 0;
  float offsetZ = 0;
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  float gridSize = 1;
  std::vector<std::uint8_t> cells;  // rows x cols, row after row
};

class SceneSource {
 public:
  static constexpr int kVersion = 1;
  // The grid file: offsetX, offsetZ (float32), rows, cols (int32), gridSize (float32), all
  // little-endian, then the cells in id order.
  static std::vector<std::uint8_t> GridBytes(const SceneGrid& grid);
  // Whether an obstacle stands on the ground point (x, z).
  using Footprint = std::function<bool(float x, float z)>;
  // The grid of an inline grid component; defaultSize is the cell size when it names none.
  // obstacles answers for "obstacles": true (a component that asks for them without it fails).
  static std::optional<SceneGrid> GridFromSource(const engine::Json::Value& component,
                                                 float defaultSize, std::string* error,
                                                 const Footprint& obstacles = {});
  // Reads a source file and writes the scene below outDir: res/scene/<stem>.json, with
  // <stem>.nav, <stem>.pass and <stem>.ppm when the source has them. *name gets the stem.
  static bool Build(const std::filesystem::path& sourceFile, const std::filesystem::path& outDir,
                    std::string* name, std::string* error);
};

}  // namespace tools
