// UIContext: values attached to a scene object: one context object and named pairs. The audio
// engine and the poem game keep per-object data this way. Get for a type T throws
// std::bad_any_cast when the value is of another type.
//
// CommonList: arrays of assets a layout keeps referenced (nothing reads them).
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Material.h"

namespace ui {

class UIContext : public engine::Component {
 public:
  std::any context;
  std::unique_ptr<std::map<std::string, std::any>> pairs;

  static void Attach(engine::SceneObject& obj, std::any context);
  static void Attach(engine::SceneObject& obj, const std::string& name, std::any context);
  // Removes the component at once.
  static void Dettach(engine::SceneObject& obj);
  static std::any Get(engine::SceneObject& obj);
  // The context as T: T{} without component or context.
  template <class T>
  static T Get(engine::SceneObject& obj) {
    auto* c = obj.GetComponent<UIContext>();
    if (!c || !c->context.has_value()) return T{};
    return std::any_cast<T>(c->context);
  }
  // The named entry as T: T{} without component, pairs, entry or value.
  template <class T>
  static T Get(engine::SceneObject& obj, const std::string& name) {
    auto* c = obj.GetComponent<UIContext>();
    if (!c || !c->pairs) return T{};
    auto it = c->pairs->find(name);
    if (it == c->pairs->end() || !it->second.has_value()) return T{};
    return std::any_cast<T>(it->second);
  }
};

class CommonList : public engine::Component {
 public:
  std::vector<std::string> shaders;
  std::vector<std::shared_ptr<engine::ui::Texture>> textures;
  std::vector<std::shared_ptr<engine::ui::Material>> materials;
};

}  // namespace ui
