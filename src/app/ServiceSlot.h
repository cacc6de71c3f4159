#pragma once
// ServiceSlot: the storage behind the service registries that let a lower library call up into
// a higher one (shell::ShellServices). Each interface type has one slot; an
// empty slot is filled with the interface's own null implementation on first use, and the
// null implementations report "[Class.Method] not available" once per method.
//
// Main thread only.

#include <memory>

namespace app {

// The slot of interface T (empty until installed or first used).
template <class T>
std::shared_ptr<T>& ServiceSlot() {
  static std::shared_ptr<T> slot;
  return slot;
}

// The installed service of T, or T's null implementation when none is installed.
template <class T>
T& ServiceOrDefault() {
  auto& slot = ServiceSlot<T>();
  if (!slot) slot = std::make_shared<T>();
  return *slot;
}


}  // namespace app
