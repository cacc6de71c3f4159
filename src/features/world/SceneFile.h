#pragma once
// SceneFile: builds a map's scene from its scene file in the package (res/scene/<name>.json,
// made by the mkscene tool; the format is described in docs/SceneFormat.md).
//
// The file is read whole and checked before any object exists: malformed JSON, a wrong format
// version, an object without a name, a tree deeper or larger than the caps, or a grid file that
// is missing or broken make the load fail with a log line and build nothing. Unknown fields and
// unknown component types are logged and skipped; a known field of the wrong kind is logged and
// keeps its default. Patrol keys name objects of the same scene by path ("route/key1"); a key
// that names nothing is logged and left out.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "features/world/SceneParts.h"

namespace engine {
class SceneObject;
}

class SceneFile {
 public:
  static constexpr int kVersion = 1;
  // Caps on what a file may make: objects in the whole tree, nesting depth, cells of one grid.
  static constexpr std::size_t kMaxObjects = 20000;
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxGridCells = 16u * 1024u * 1024u;
  // Grid files: a 20-byte header (offsetX, offsetZ float32; rows, cols int32; gridSize float32;
  // little-endian), then rows x cols cell bytes in id order.
  static constexpr std::size_t kGridHeaderSize = 20;

  struct Info {
    std::string name;                         // the scene's own name
    std::string terrain;                      // package path of the terrain image ("" none)
    std::vector<engine::SceneObject*> roots;  // the top objects made, in file order
  };

  // The package path of the scene called name: "res/scene/<name>.json".
  static std::string PathOf(std::string_view name);

  // Reads the package file relPath and builds its objects under parent (as scene roots when
  // parent is null). False, logged, with nothing built when the file is missing or broken.
  static bool Load(std::string_view relPath, engine::SceneObject* parent = nullptr,
                   Info* info = nullptr);
  // The same from text; source names it in log lines.
  static bool Build(std::string_view text, std::string_view source,
                    engine::SceneObject* parent = nullptr, Info* info = nullptr);

  // A loader for engine::Engine::SetSceneLoader: the scene of that name, as roots.
  static bool LoadNamedScene(const std::string& name);

  // A grid file's contents, or nothing with the reason in *error. Bytes after the cells are
  // ignored (a file written over a larger one keeps its old tail).
  static std::optional<GridData> ParseGrid(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);
};
