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
