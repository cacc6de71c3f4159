#pragma once
// ITeam: what the team answers: the role's place in a team and its members.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITeam {
 public:
  static constexpr const char* kProvider = "Team";
  static constexpr const char* kAnsweredBy = "social";
  // TeamMgr.TeamState.
  static constexpr int NoTeam = 0;
  static constexpr int TeamLeader = 1;
  static constexpr int TeamMember = 2;
  struct Member {
    std::string name;
    std::string namePinyin;
    int level = 0;
    int factionId = 0;
    std::int64_t roleId = 0;
    int menpai = 0;  // the school
    int combat = 0;
    bool online = false;
  };
  // The team's mount (team.msg.MountsAttribute): a plain member moves with it.
  struct TeamMount {
    int mountsId = 0;
    float velocity = 0;
  };
  virtual ~ITeam();  // defined in Hub.cpp, with the vtable and the defaults

  virtual int GetTeamState() { return NoTeam; }
  // Shows or hides the team chat overlay as the role's team and map allow.
  virtual void ShowTeamChatPanelIfCan() {}
  // Hides the team chat overlay (a panel that records its own voice clips).
  virtual void HideTeamChatPanel() {}
  // The members of the role's team, leader first.
  virtual std::vector<Member> Members() { return {}; }
  // The mount of the role's team (none without a team).
  virtual TeamMount GetTeamMount() { return {}; }
  // How many the role's team holds, the role included (0 without a team).
  virtual int GetTeamMemberNum() { return static_cast<int>(Members().size()); }
  // The role's team and its leader (0 without a team).
  virtual std::int64_t TeamId() { return 0; }
  virtual std::int64_t LeaderRoleId() { return 0; }
  // Hands the leadership to a member (the leader only) or takes it over from an offline leader
  // (a plain member only); false, with the reason logged, when nothing is sent. The answers are
  // TeamEvent::OnAppointTeamLeader and TeamEvent::OnTeamTakeOver.
  virtual bool AppointTeamLeader(std::int64_t /*newLeaderRoleId*/) {
    engine::NotAvailable("TeamMgr.AppointTeamLeader");
    return false;
  }
  virtual bool TeamTakeOver() {
    engine::NotAvailable("TeamMgr.TeamTakeOver");
    return false;
  }
};

// The installed provider, or the defaults above.
ITeam& Team();

}  // namespace hub
