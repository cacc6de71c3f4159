// ui::Install: puts the views subsystem in place at start (and in tests):
// - the layout component types of this level (gesture menus, list components, carriers,
//   sprite and image widgets, screen and animation helpers) join the layout registry;
// - the resource loader makes panel layouts into widget trees;
// - the shell's view service (AppServices::Views) becomes the real ViewManager.
// Calling it again does no harm.
#pragma once

namespace ui {
void Install();
void RegisterLayoutTypes();
}  // namespace ui
