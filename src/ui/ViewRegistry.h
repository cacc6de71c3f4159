#pragma once
// ViewRegistry: where subsystems put their panels at start, so that a panel can be opened by
// its class name alone (ViewManager::ShowView("BagPanel")).
//
// Each subsystem's module row registers its panel classes (AddView<T>) and the layout component
// types its layouts use (AddLayoutType). The views subsystem's own row adds the generic
// component types (gesture menus, list components, carriers, sprite and image widgets, screen
// and animation helpers) and makes the resource loader build panel layouts into widget trees.
// A name that no subsystem registered is answered "not available" by the view manager
// (engine::NotAvailable). Registering again does no harm.
//
// Main thread only.

#include <string>

#include "engine/ui/Layout.h"
#include "ui/ViewType.h"

namespace ui {

class ViewRegistry {
 public:
  // Registers the panel class and makes it the one its name opens: a class registered again
  // (a test's stand-in under a real panel's name, registered by an earlier test of the same
  // program, or the real panel after it) takes its name back.
  template <class T>
  void AddView() {
    detail::UseViewClass(RegisterView<T>());
  }
  void AddLayoutType(std::string type, engine::ui::Layout::Factory factory) {
    engine::ui::Layout::Register(std::move(type), std::move(factory));
  }
};

// The views subsystem's own registrations (its module row).
void RegisterViews(ViewRegistry& registry);
// The generic layout component types alone (the layout tool uses them too).
void RegisterLayoutTypes();

}  // namespace ui
