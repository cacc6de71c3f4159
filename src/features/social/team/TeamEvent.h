#pragma once
// social::TeamEvent: every event of the team. It extends the hub's ::TeamEvent (the events with
// plain payloads, which features outside the team join) with those that carry the team's
// records and messages, which only the social panels join. Inside the social feature
// `TeamEvent::X` names either kind.
//
// The payloads are the manager's or the message's own objects, valid for the call only: a
// listener that keeps one copies it.
//
// Main thread only.

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/social/team/TeamMsg.h"
#include "hub/TeamEvent.h"
#include "net/Message.h"

namespace social {

class TeamEvent : public ::TeamEvent {
 public:
  // While the team panel shows: a member left (the message and the leaver's record, taken
  // before it was removed).
  static engine::Event<const team::msg::SLeaveTeam&, const team::msg::TeamMemberInfo&> OnLeaveTeam;
  // While the team panel shows: a member was kicked, or the kick was refused (the message and
  // the kicked member's record, taken before it was removed).
  static engine::Event<const team::msg::SKickTeamMember&, const team::msg::TeamMemberInfo&>
      OnKickMember;
  // While the team panel shows: the answer or notice of the player's own team's dismissal.
  static engine::Event<const team::msg::SDismissTeam&> OnDismissTeam;
  // The answer to an application: a team::msg::SApplyTeam or a team::msg::SApplyTeamFromRole
  // (listeners tell the two apart by the class).
  static engine::Event<const Net::Message&> OnApplyTeam;
  // A role applied (its record, as now held in the applicant list).
  static engine::Event<const team::msg::TeamMemberInfo&> OnAddApplicantToTeam;
  // The states of the roles asked (the manager has stored the map first).
  static engine::Event<const team::msg::SGetRoleIdSetStatus&> OnSGetRoleIdSetStatus;
  // The answer to taking the team over (on success the manager has stored the team first).
  static engine::Event<const team::msg::STeamTakeOver&> OnTakeLeader;

  static void Reset();
};

}  // namespace social
