#include "features/faction/FactionModule.h"

#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace faction {

// --- The faction -----------------------------------------------------------------------------

void RegisterFactionMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterFactionViews(ui::ViewRegistry& /*registry*/) {}

void InstallFaction() {}

void FactionManagerInit() {}

void ClearFactionState() {}

// --- The station's activities ----------------------------------------------------------------

void RegisterFactionActivityMessages(Net::MessageRegistry& /*registry*/) {}

void RegisterFactionActivityViews(ui::ViewRegistry& /*registry*/) {}

void FactionActivityManagerInit() {}

void ClearFactionActivityState() {}

}  // namespace faction
