#include "features/social/SocialModule.h"

#include "engine/Event.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamMsg.h"
#include "features/social/team/TeamPanel.h"
#include "features/social/team/TeamProvider.h"
#include "net/MessageRegistry.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewRegistry.h"

namespace social {

// --- The team --------------------------------------------------------------------------------

void RegisterTeamMessages(Net::MessageRegistry& registry) {
  team::msg::Register(registry);
}

void RegisterTeamViews(ui::ViewRegistry& registry) {
  registry.AddView<TeamPanel>();
}

void InstallTeam() {
  TeamProvider::Install();
  // Closing all panels hides the team voice chat with the rest; it comes back while the player
  // is in a team.
  static engine::Event<bool>::Token closed = 0;
  ProjectUtils::OnPanelsClosed.Remove(closed);
  closed = ProjectUtils::OnPanelsClosed.Add(
      [](bool) { TeamMgr::Instance().ShowTeamChatPanelIfCan(); });
}

void TeamMgrInit() {
  TeamMgr::Instance().Init();
}

void ClearTeamState() {
  TeamMgr::Instance().ClearRoleState();
}

}  // namespace social
