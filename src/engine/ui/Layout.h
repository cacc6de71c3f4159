// Layout: a panel layout as a JSON widget tree, and its instantiation into scene objects.
//
// A layout is one object node:
//
//   { "name": "TestPanel", "active": true,
//     "position": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "UIPanel", "depth": 0 },
//                     { "type": "UILabel", "text": "hello", "color": [1, 1, 1, 1] } ],
//     "children": [ { "name": "m_list", ... } ] }
//
// "name" is required; everything else is optional. A component entry names its type and
// carries that type's fields; the types are looked up in a registry where the widget toolkit
// registers its own and higher layers (panel bindings, list components) add theirs. Fields that
// refer to other objects of the layout (a list of cell objects) hold paths relative to the
// object that carries the component; they are resolved once the whole tree exists.
//
// A panel class's layout is the asset "<Class>.json" of the bundle
// "res/platform/ui/<class in lower case>.ab" (a zip archive made by tools/mklayout).
//
// Bad input never crashes: a malformed node or an unknown component type is logged with
// "[Layout.Instantiate] ..." and skipped; an invalid layout as a whole gives no object.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/SceneObject.h"

namespace engine::ui {

// What a component factory gets besides its JSON entry.
class LayoutContext {
 public:
  // Runs fn once every object of the layout exists (for references to other objects).
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  // The object at a path relative to `from` ("" is `from`; ".." steps up), or null.
  static SceneObject* Resolve(SceneObject& from, std::string_view path);

 private:
  friend class Layout;
  std::vector<std::function<void()>> deferred_;
};

class Layout {
 public:
  using Factory =
      std::function<void(SceneObject& obj, const Json::Value& entry, LayoutContext& ctx)>;

  // Registers the factory of a component type (replacing an earlier one of that name).
  static void Register(std::string type, Factory factory);
  static bool IsRegistered(std::string_view type);
  static std::vector<std::string> RegisteredTypes();
  // Only the toolkit's own types stay registered (tests).
  static void ResetRegistry();

  // Checks a node tree without building it: every node an object with a non-empty string
  // "name", "children" an array, "components" an array of objects with a "type". The first
  // problem found is put in *error.
  static bool Validate(const Json::Value& node, std::string* error = nullptr);

  // Builds the tree under parent (a root when null). The tree is built inactive and then given
  // the root's own active flag, so the components' creation hooks run once the whole tree and
  // its references exist. Returns the root, or null when the node is not a valid layout.
  static SceneObject* Instantiate(const Json::Value& node, SceneObject* parent = nullptr);
  // The same from JSON text.
  static SceneObject* Instantiate(std::string_view jsonText, SceneObject* parent = nullptr);

  // Bundle path and asset name of a panel class's layout.
  static std::string BundlePath(std::string_view className);
  static std::string AssetName(std::string_view className);
  // Reads the layout of a class from a bundle file; nothing (and a log line) when the bundle
  // or the asset is missing or the JSON is malformed.
  static std::optional<Json::Value> ReadFromBundle(const std::string& bundleFile,
                                                   std::string_view assetName);

  // Reading helpers for factories.
  static Vector3 ReadVector3(const Json::Value& entry, std::string_view key, Vector3 fallback);
  static Vector2 ReadVector2(const Json::Value& entry, std::string_view key, Vector2 fallback);
  static Color ReadColor(const Json::Value& entry, std::string_view key, Color fallback);
};

}  // namespace engine::ui
