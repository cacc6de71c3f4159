#pragma once
// The role creation's row of the module table: the creation panel.

namespace ui {
class ViewRegistry;
}

namespace role {

void RegisterCreateViews(ui::ViewRegistry& views);

}  // namespace role
