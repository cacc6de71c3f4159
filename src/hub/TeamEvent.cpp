/*
 * Gives the team events their storage and empties them together for an application-level reset.
 * Lists that many panels join and the two that hold a single listener are defined alike; the
 * difference lies in how a listener attaches.
 */
#include "hub/TeamEvent.h"

engine::Event<int> TeamEvent::OnCreateTeam{"TeamEvent.OnCreateTeam"};
engine::Event<> TeamEvent::OnStartAutoMatch{"TeamEvent.OnStartAutoMatch"};
engine::Event<> TeamEvent::OnCancelAutoMatch{"TeamEvent.OnCancelAutoMatch"};
engine::Event<const std::string&> TeamEvent::OnTeamChat{"TeamEvent.OnTeamChat"};
engine::Event<std::int64_t> TeamEvent::OnJoinTeamForOld{"TeamEvent.OnJoinTeamForOld"};
engine::Event<> TeamEvent::OnJoinTeamForNewcomer{"TeamEvent.OnJoinTeamForNewcomer"};
engine::Event<int> TeamEvent::OnInviteToTeam{"TeamEvent.OnInviteToTeam"};
engine::Event<int> TeamEvent::OnAcceptInvitationToTeam{"TeamEvent.OnAcceptInvitationToTeam"};
// Role id first, result second: both are integers that convert to each other, so a swapped pair
// would still compile.
engine::Event<std::int64_t, int> TeamEvent::OnAppointTeamLeader{"TeamEvent.OnAppointTeamLeader"};
engine::Event<int> TeamEvent::OnTeamTakeOver{"TeamEvent.OnTeamTakeOver"};
engine::Event<std::int64_t, std::int64_t> TeamEvent::OnTeamLeaderChangedForNewLeader{
    "TeamEvent.OnTeamLeaderChangedForNewLeader"};
// The two texts share one type and so do the two ids, so the compiler cannot catch a swap; raiser
// and listener must both keep to name, pinyin, old id, new id.
engine::Event<const std::string&, const std::string&, std::int64_t, std::int64_t>
    TeamEvent::OnTeamLeaderChangedForMember{"TeamEvent.OnTeamLeaderChangedForMember"};
engine::Event<int> TeamEvent::OnApproveApplicationToTeam{"TeamEvent.OnApproveApplicationToTeam"};
engine::Event<std::int64_t> TeamEvent::OnTeamMemberOnlineStateChanged{
    "TeamEvent.OnTeamMemberOnlineStateChanged"};
engine::Event<> TeamEvent::OnTeamMerberChange{"TeamEvent.OnTeamMerberChange"};

// The single listeners of OnTeamChat and OnAcceptInvitationToTeam go as well, and have to be set
// again afterwards.
void TeamEvent::Reset() {
  OnCreateTeam.Clear();
  OnStartAutoMatch.Clear();
  OnCancelAutoMatch.Clear();
  OnTeamChat.Clear();
  OnJoinTeamForOld.Clear();
  OnJoinTeamForNewcomer.Clear();
  OnInviteToTeam.Clear();
  OnAcceptInvitationToTeam.Clear();
  OnAppointTeamLeader.Clear();
  OnTeamTakeOver.Clear();
  OnTeamLeaderChangedForNewLeader.Clear();
  OnTeamLeaderChangedForMember.Clear();
  OnApproveApplicationToTeam.Clear();
  OnTeamMemberOnlineStateChanged.Clear();
  OnTeamMerberChange.Clear();
}

const engine::Resets::Entry kTeamEventResetEntry{"TeamEvent", engine::Resets::kApp,
                                                 &TeamEvent::Reset};
