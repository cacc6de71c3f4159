#pragma once
// FactionEvents, FactionFightEvents and FactionActivityEvents: the answers of the host's
// faction-rename dialog, the faction fight's and the faction activities' events that other
// features and the login road raise or join. They sit in the hub, below every feature, so
// that features meet here without including one another.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "net/FactionFightMsg.h"

class FactionEvents {
 public:
  // A valid new faction name typed in the host's dialog.
  static engine::Event<const std::string&> OnChangeFactionName2;
  // The typed name failed the name check (its code: 2 a character, 3 the length).
  static engine::Event<int> OnChangeFactionName;
  // A member's post in the role's faction changed (the member's role id).
  static engine::Event<std::int64_t> OnFactionMemberJobChange;
  static engine::Event<> OnCancelChangeFactionName;
  // The faction's member list arrived (hub::IFaction FactionMembers).
  static engine::Event<> OnGetFactionMember;

  static void Reset();
};

class FactionFightEvents {
 public:
  // The server changed the faction fight's stage (the new stage).
  static engine::Event<int> OnFightStageChange;
  // The replies to a bet, a challenge of a team, a team's hit points and the bet counts (their
  // result codes are factionfight::msg::FactionFightResult's), and to leaving.
  static engine::Event<int> OnFactionFightBet;
  static engine::Event<int> OnFactionFightWithTeam;
  static engine::Event<const factionfight::msg::SFactionFightTeamHP&> OnFightTeamHPChange;
  static engine::Event<const factionfight::msg::SFactionFightBetNumber&> OnFightBetNumber;
  static engine::Event<> OnFactionFightExit;
  // Each second of the preparation's count-down (the seconds left), the end of the battle
  // stage for the role's faction, and a fight team that changed (its id).
  static engine::Event<int> OnPrepareStageSurplusTime;
  static engine::Event<> OnFightTimeEnd;
  static engine::Event<std::int64_t> OnFightTeamChange;

  static void Reset();
};

class FactionActivityEvents {
 public:
  // The banquet quiz has opened.
  static engine::Event<> OnOpenQuestion;
  // The banquet quiz has closed.
  static engine::Event<> OnCloseQuestion;

  static void Reset();
};
