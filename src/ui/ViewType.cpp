#include "ui/ViewType.h"

#include <list>
#include <map>

#include "engine/Log.h"

namespace ui {

namespace {
struct Registry {
  std::list<ViewClass> classes;  // stable addresses
  std::map<std::string, ViewType, std::less<>> byName;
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
  if (type != nullptr) Reg().byName[type->name] = type;
}
}  // namespace detail

ViewType FindViewType(std::string_view name) {
  auto& m = Reg().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

}  // namespace ui
