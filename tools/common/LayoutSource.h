// LayoutSource: turns the JSON sources of panel layouts (data/sample/layouts) into the layouts
// that bundles carry, and writes the bundles.
//
// Two shorthands keep the sources short; both are expanded away, so a bundle holds a plain
// widget tree (engine/ui/Layout.h):
// - {"use": "<fragment>", ...}: a node that is the fragment file "<dir>/fragments/<name>.json"
//   with this node's other keys (name, position, active, ...) put over it;
// - {"repeat": N, "pattern": X} as an element of any array: N copies of X, each with "{i}" in
//   its texts replaced by 0 .. N-1.
// The expanded layout is checked (Layout::Validate, and every component type must be known to
// the layout registry). A layout's class is its root node's name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Json.h"

namespace tools {

class LayoutSource {
 public:
  // The expanded layout of a source node; nothing with the reason in *error.
  static std::optional<engine::Json::Value> Expand(const engine::Json::Value& source,
                                                   const std::filesystem::path& fragmentsDir,
                                                   std::string* error);
  // Unknown component types of an expanded layout, "" when all are known.
  static std::string UnknownTypes(const engine::Json::Value& layout);
  // Reads, expands and checks a source file, then writes its bundle below outDir
  // ("res/platform/ui/<class in lower case>.ab" holding "<Class>.json"). The class name is put
  // in *className.
  static bool Build(const std::filesystem::path& sourceFile, const std::filesystem::path& outDir,
                    std::string* className, std::string* error);
};

}  // namespace tools
