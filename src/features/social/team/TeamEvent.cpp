/*
 * Holds the storage of the static team events that carry records and messages, each built with its
 * qualified name. Reset empties their listener lists, and the entry at the end hands it to
 * engine::Resets under kApp.
 */
#include "features/social/team/TeamEvent.h"

namespace social {

engine::Event<const team::msg::SLeaveTeam&, const team::msg::TeamMemberInfo&>
    TeamEvent::OnLeaveTeam{"TeamEvent.OnLeaveTeam"};
engine::Event<const team::msg::SKickTeamMember&, const team::msg::TeamMemberInfo&>
    TeamEvent::OnKickMember{"TeamEvent.OnKickMember"};
engine::Event<const team::msg::SDismissTeam&> TeamEvent::OnDismissTeam{"TeamEvent.OnDismissTeam"};
engine::Event<const Net::Message&> TeamEvent::OnApplyTeam{"TeamEvent.OnApplyTeam"};
engine::Event<const team::msg::TeamMemberInfo&> TeamEvent::OnAddApplicantToTeam{
    "TeamEvent.OnAddApplicantToTeam"};
engine::Event<const team::msg::SGetRoleIdSetStatus&> TeamEvent::OnSGetRoleIdSetStatus{
    "TeamEvent.OnSGetRoleIdSetStatus"};
engine::Event<const team::msg::STeamTakeOver&> TeamEvent::OnTakeLeader{"TeamEvent.OnTakeLeader"};

// Clears only the events defined above, not inherited ones such as OnTeamChat. An event added to
// this class needs its own line here, or its listeners outlive the reset.
void TeamEvent::Reset() {
  OnLeaveTeam.Clear();
  OnKickMember.Clear();
  OnDismissTeam.Clear();
  OnApplyTeam.Clear();
  OnAddApplicantToTeam.Clear();
  OnSGetRoleIdSetStatus.Clear();
  OnTakeLeader.Clear();
}

}  // namespace social

const engine::Resets::Entry kSocialTeamEventResetEntry{"social::TeamEvent", engine::Resets::kApp,
                                                       &social::TeamEvent::Reset};
