#pragma once
// TeamEvent: the team manager's events with plain payloads, raised after it has applied a server
// message. They sit in the hub, below every feature, so that panels outside the team (the two
// tournaments' team panels listen to the leader changes) join them without including the team.
// The events that carry the team's own records and messages are in the team's own event class
// (social::TeamEvent, which extends this one).
//
// Listeners join when they show and leave when they hide. OnTeamChat and
// OnAcceptInvitationToTeam hold one listener: whoever shows sets it (Set) and clears it when it
// hides.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class TeamEvent {
 public:
  // The answer to founding a team (SCreateTeam's result).
  static engine::Event<int> OnCreateTeam;
  // Automatic matching has started (a successful SAutoMatchTeam).
  static engine::Event<> OnStartAutoMatch;
  // Automatic matching has stopped.
  static engine::Event<> OnCancelAutoMatch;
  // Set, not added to: a team clip posted by another member (its file id).
  static engine::Event<const std::string&> OnTeamChat;
  // While the team panel shows: another role joined the player's team (its role id).
  static engine::Event<std::int64_t> OnJoinTeamForOld;
  // While the team panel shows: the player joined a team.
  static engine::Event<> OnJoinTeamForNewcomer;
  // Never raised; kept for the listeners that join it.
  static engine::Event<int> OnInviteToTeam;
  // Set, not added to: the answer to accepting an invitation (SAcceptInvitationToTeam's result).
  static engine::Event<int> OnAcceptInvitationToTeam;
  // The answer to appointing a leader: the new leader's role id and the result.
  static engine::Event<std::int64_t, int> OnAppointTeamLeader;
  // The answer to taking the team over (STeamTakeOver's result; on success the team is stored).
  static engine::Event<int> OnTeamTakeOver;
  // While a team menu shows, on the new leader's client: the old and the new leader's ids.
  static engine::Event<std::int64_t, std::int64_t> OnTeamLeaderChangedForNewLeader;
  // While a team menu shows, on another member's client: the old leader's name and its pinyin
  // (both empty when the old leader is no longer a member), the old and the new leader's ids.
  static engine::Event<const std::string&, const std::string&, std::int64_t, std::int64_t>
      OnTeamLeaderChangedForMember;
  // The answer to approving an applicant (SApproveApplicationToTeam's result).
  static engine::Event<int> OnApproveApplicationToTeam;
  // While the team panel shows: a member went online or offline (its role id).
  static engine::Event<std::int64_t> OnTeamMemberOnlineStateChanged;
  // The member maps were rebuilt from the team's member list.
  static engine::Event<> OnTeamMerberChange;

  static void Reset();
};
