// ViewType: a panel class as a value.
//
// Panels are named by their class: the view manager caches, shows and hides by class, and a
// panel's layout is found by the class name. A ViewType points at the one ViewClass record of
// a panel class (its name and how to add the panel component to a scene object); null means
// none. A panel class declares its name as `static constexpr const char* kName`, and
// ViewTypeOf<T>() registers it on first use so that ViewManager::Name2Type finds it; features
// also register their panels up front (RegisterView<T>()) so that by-name requests find classes
// that were never named by type.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"

namespace ui {

class View;

struct ViewClass {
  std::string name;
  // Adds the panel component to the object (the object must not carry one yet).
  std::function<View&(engine::SceneObject&)> addTo;
  // Whether a View is of this class.
  std::function<bool(const View&)> isInstance;
};

using ViewType = const ViewClass*;

namespace detail {
ViewType RegisterViewClass(ViewClass cls);
// Makes a registered class the one its name opens again (tests that put a stand-in under the
// name of a real panel, or the real panel back).
void UseViewClass(ViewType type);
}

template <class T>
ViewType ViewTypeOf() {
  static ViewType type = detail::RegisterViewClass(ViewClass{
      T::kName, [](engine::SceneObject& obj) -> View& { return obj.template AddComponent<T>(); },
      [](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; }});
  return type;
}

template <class T>
ViewType RegisterView() {
  return ViewTypeOf<T>();
}

// The class registered under exactly that name, or null.
ViewType FindViewType(std::string_view name);

// "" for null.
inline const std::string& NameOf(ViewType type) {
  static const std::string empty;
  return type ? type->name : empty;
}

}  // namespace ui
