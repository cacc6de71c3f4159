/*
 * Adds CreateRolePanel to the view registry it is given.
 */
#include "features/role/CreateViews.h"

#include "features/role/CreateRolePanel.h"
#include "ui/ViewRegistry.h"

namespace role {

void RegisterCreateViews(ui::ViewRegistry& views) {
  views.AddView<CreateRolePanel>();
}

}  // namespace role
