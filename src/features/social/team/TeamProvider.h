#pragma once
// TeamProvider: the team's answers in the hub (hub::ITeam), read from TeamMgr at each call, so
// that every feature can ask whether the player is alone, a leader or a member without
// including the team.

#include <cstdint>
#include <vector>

#include "hub/ITeam.h"

namespace social {

class TeamProvider : public hub::ITeam {
 public:
  // Installs it as the hub's team, by the TeamMgr row.
  static void Install();

  int GetTeamState() override;
  TeamMount GetTeamMount() override;
  void ShowTeamChatPanelIfCan() override;
  void HideTeamChatPanel() override;
  // The leader's record first, then the others in the team's order.
  std::vector<Member> Members() override;
  int GetTeamMemberNum() override;
  std::int64_t TeamId() override;
  std::int64_t LeaderRoleId() override;
  bool AppointTeamLeader(std::int64_t newLeaderRoleId) override;
  bool TeamTakeOver() override;
};

}  // namespace social
