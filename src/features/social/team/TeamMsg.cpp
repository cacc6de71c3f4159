/*
 * Hands every team message type, requests and replies alike, to the message registry in a single
 * call.
 */
#include "features/social/team/TeamMsg.h"

#include "net/MessageRegistry.h"

namespace team::msg {

void Register(Net::MessageRegistry& registry) {
  // The types stand in type id order, 0x1700000 to 0x1700027, which makes a gap easy to spot. Each
  // id comes from the type's own MessageOf argument, not its place here, so a new message needs
  // both its struct and an entry in this list.
  registry.AddAll<STeam, CCreateTeam, SCreateTeam, CApplyTeam, SApplyTeam, CApplyTeamFromRole,
                  SApplyTeamFromRole, SAddApplicantToTeam, CLeaveTeam, SLeaveTeam, CDismissTeam,
                  SDismissTeam, CInviteToTeam, SInviteToTeam, SBeInvitedToTeam,
                  CAcceptInvitationToTeam, SAcceptInvitationToTeam, SJoinTeamForNewcomer,
                  SJoinTeamForOld, STeamLeaderChanged, CApproveApplicationToTeam,
                  SApproveApplicationToTeam, SRemoveTeamApplicant, SRemoveTeamInvitation,
                  CAutoMatchTeam, SAutoMatchTeam, CCancelAutoMatchTeam, SCancelAutoMatchTeam,
                  CKickTeamMember, SKickTeamMember, CTeamChat, STeamChat, CAppointTeamLeader,
                  SAppointTeamLeader, STeamMemberOnlineStateChanged, STeamMemberLevelChanged,
                  CGetRoleIdSetStatus, SGetRoleIdSetStatus, CTeamTakeOver, STeamTakeOver>();
}

}  // namespace team::msg
