/*
 * Registers both panel types with the view registry, which must happen before either is opened by
 * name.
 */
#include "features/role/RealNameViews.h"

#include "features/role/LoginNoticePanel.h"
#include "features/role/RealNamePanel.h"
#include "ui/ViewRegistry.h"

namespace role {

void RegisterRealNameViews(ui::ViewRegistry& views) {
  views.AddView<RealNamePanel>();
  views.AddView<LoginNoticePanel>();
}

}  // namespace role
