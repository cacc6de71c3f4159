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
  static inline engine::Event<const std::string&> OnChangeFactionName2{
      "FactionEvents.OnChangeFactionName2"};
  // The typed name failed the name check (its code: 2 a character, 3 the length).
  static inline engine::Event<int> OnChangeFactionName{"FactionEvents.OnChangeFactionName"};
  // A member's post in the role's faction changed (the member's role id).
  static inline engine::Event<std::int64_t> OnFactionMemberJobChange{
      "FactionEvents.OnFactionMemberJobChange"};
  static inline engine::Event<> OnCancelChangeFactionName{
      "FactionEvents.OnCancelChangeFactionName"};
  // The faction's member list arrived (hub::IFaction FactionMembers).
  static inline engine::Event<> OnGetFactionMember{"FactionEvents.OnGetFactionMember"};

  static void Reset() {
    OnChangeFactionName2.Clear();
    OnChangeFactionName.Clear();
    OnCancelChangeFactionName.Clear();
    OnFactionMemberJobChange.Clear();
    OnGetFactionMember.Clear();
  }
};

class FactionFightEvents {
 public:
  // The server changed the faction fight's stage (the new stage).
  static inline engine::Event<int> OnFightStageChange{"FactionFightEvents.OnFightStageChange"};

  static void Reset() { OnFightStageChange.Clear(); }
};

class FactionActivityEvents {
 public:
  // The banquet quiz has opened.
  static inline engine::Event<> OnOpenQuestion{"FactionActivityEvents.OnOpenQuestion"};
  // The banquet quiz has closed.
  static inline engine::Event<> OnCloseQuestion{"FactionActivityEvents.OnCloseQuestion"};

  static void Reset() {
    OnOpenQuestion.Clear();
    OnCloseQuestion.Clear();
  }
};

// The lists live in this header: the entries are here too, so they exist wherever they are used.
inline const engine::Resets::Entry kFactionEventsResetEntry{"FactionEvents", engine::Resets::kApp,
                                                            &FactionEvents::Reset};
inline const engine::Resets::Entry kFactionFightEventsResetEntry{
    "FactionFightEvents", engine::Resets::kApp, &FactionFightEvents::Reset};
inline const engine::Resets::Entry kFactionActivityEventsResetEntry{
    "FactionActivityEvents", engine::Resets::kApp, &FactionActivityEvents::Reset};
