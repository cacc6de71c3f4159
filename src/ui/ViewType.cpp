#include "ui/ViewType.h"

#include <functional>
#include <list>
#include <string_view>
#include <unordered_map>

#include "engine/Log.h"

namespace ui {

namespace {
// Looked up by name every frame (the view queue asks for its panel): hashed, and found by a
// string_view without making a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
struct Registry {
  std::list<ViewClass> classes;  // stable addresses
  std::unordered_map<std::string, ViewType, NameHash, std::equal_to<>> byName;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

namespace detail {
ViewType RegisterViewClass(ViewClass cls) {
  Registry& r = Reg();
  r.classes.push_back(std::move(cls));
  ViewType t = &r.classes.back();
  auto [it, inserted] = r.byName.emplace(t->name, t);
  if (!inserted) {
    engine::Log::Error("[ViewManager.Register] two panel classes are named " + t->name);
    it->second = t;
  }
  return t;
}

void UseViewClass(ViewType type) {
  if (type != nullptr) Reg().byName.insert_or_assign(type->name, type);
}
}  // namespace detail

ViewType FindViewType(std::string_view name) {
  auto& m = Reg().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

}  // namespace ui
