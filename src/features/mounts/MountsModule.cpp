/*
 * Entry points that hand the mounts' messages, panels, hub provider and manager calls on to the
 * code that owns them; no state is kept here, and a panel class becomes known to the view registry
 * through its AddView line.
 */
#include "features/mounts/MountsModule.h"

#include "features/mounts/MountMgr.h"
#include "features/mounts/MountMsg.h"
#include "features/mounts/MountPanel.h"
#include "features/mounts/MountShipPanel.h"
#include "features/mounts/MountTroughPanel.h"
#include "features/mounts/MountsProvider.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace mounts {

void RegisterMessages(Net::MessageRegistry& registry) {
  mount::msg::Register(registry);
}

void RegisterViews(ui::ViewRegistry& registry) {
  registry.AddView<MountPanel>();
  registry.AddView<MountShipPanel>();
  registry.AddView<MountTroughPanel>();
}

void Install() {
  MountsProvider::Install();
}

void Init() {
  MountMgr::Instance().Init();
}

void ClearRoleState() {
  MountMgr::Instance().ClearRoleState();
}

}  // namespace mounts
