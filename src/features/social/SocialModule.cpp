#include "features/social/SocialModule.h"

#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace social {

// --- The team --------------------------------------------------------------------------------

void RegisterTeamMessages(Net::MessageRegistry&) {}

void RegisterTeamViews(ui::ViewRegistry&) {}

void InstallTeam() {}

void TeamMgrInit() {}

void ClearTeamState() {}

}  // namespace social
