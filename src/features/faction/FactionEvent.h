#pragma once
// faction::FactionEvents: every event of the faction manager. It extends the hub's ::FactionEvents
// (the rename dialog's answers, the member list's arrival and a member's post change, which
// features outside the faction join) with the manager's other answers, which only the faction's
// own panels join. Inside the faction feature `FactionEvents::X` names either kind.
//
// Each list is raised by FactionManager after it has applied the server message. Result codes
// are the server's, passed on unchanged (faction::msg::FactionResult, or the rename codes of
// SChangeFactionName). Payloads are the manager's or the message's own objects, valid for the
// call only: a listener that keeps one copies it.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "features/faction/FactionMsg.h"
#include "hub/FactionEvents.h"

namespace faction {

class FactionEvents : public ::FactionEvents {
 public:
  // The player's own standing (id, post, merit) arrived.
  static engine::Event<> OnMyInfoChange;
  // The player's faction record arrived.
  static engine::Event<> OnGetMyFactionInfo;
  // The whole application list arrived / an application came or went.
  static engine::Event<> OnGetFactionApplications;
  static engine::Event<> OnApplicationsChange;
  // The list of factions as received (empty or not; the manager keeps the last non-empty one).
  static engine::Event<const std::vector<msg::FactionInfoTo>&> OnGetFactionList;
  // The faction a search found, or null when no faction has the id.
  static engine::Event<const msg::FactionInfoTo*> OnGetFactionInfo;
  // The answers of founding, applying, approving, refusing, expelling (by the player),
  // impeaching, leaving and appointing (result codes).
  static engine::Event<int> OnCreateFaction;
  static engine::Event<int> OnJoinFaction;
  static engine::Event<int> OnAgreeApplication;
  static engine::Event<int> OnDisagreeApplication;
  static engine::Event<int> OnMyKickMember;
  static engine::Event<int> OnImpeach;
  static engine::Event<int> OnQuit;
  static engine::Event<int> OnSetJob;
  // A held member left or was removed (the role id).
  static engine::Event<std::int64_t> OnOtherKickMember;
  // The log / the events arrived.
  static engine::Event<> OnGetFactionLog;
  static engine::Event<> OnGetFactionEvent;
  // The player was expelled; the faction state is already cleared.
  static engine::Event<> OnIsKicked;
  // Declared for the panels; nothing raises it (a post change raises OnFactionMemberJobChange).
  static engine::Event<> OnFactionJobChange;
  // The voice notice, the player's merit, the impeachment days changed.
  static engine::Event<> OnFactionNoticeChange;
  static engine::Event<> OnFactionMeritChange;
  static engine::Event<> OnImpeachDaysChange;

  static void Reset();
};

}  // namespace faction
