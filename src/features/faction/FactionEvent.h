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
  static inline engine::Event<> OnMyInfoChange{"FactionEvents.OnMyInfoChange"};
  // The player's faction record arrived.
  static inline engine::Event<> OnGetMyFactionInfo{"FactionEvents.OnGetMyFactionInfo"};
  // The whole application list arrived / an application came or went.
  static inline engine::Event<> OnGetFactionApplications{"FactionEvents.OnGetFactionApplications"};
  static inline engine::Event<> OnApplicationsChange{"FactionEvents.OnApplicationsChange"};
  // The list of factions as received (empty or not; the manager keeps the last non-empty one).
  static inline engine::Event<const std::vector<msg::FactionInfoTo>&> OnGetFactionList{
      "FactionEvents.OnGetFactionList"};
  // The faction a search found, or null when no faction has the id.
  static inline engine::Event<const msg::FactionInfoTo*> OnGetFactionInfo{
      "FactionEvents.OnGetFactionInfo"};
  // The answers of founding, applying, approving, refusing, expelling (by the player),
  // impeaching, leaving and appointing (result codes).
  static inline engine::Event<int> OnCreateFaction{"FactionEvents.OnCreateFaction"};
  static inline engine::Event<int> OnJoinFaction{"FactionEvents.OnJoinFaction"};
  static inline engine::Event<int> OnAgreeApplication{"FactionEvents.OnAgreeApplication"};
  static inline engine::Event<int> OnDisagreeApplication{"FactionEvents.OnDisagreeApplication"};
  static inline engine::Event<int> OnMyKickMember{"FactionEvents.OnMyKickMember"};
  static inline engine::Event<int> OnImpeach{"FactionEvents.OnImpeach"};
  static inline engine::Event<int> OnQuit{"FactionEvents.OnQuit"};
  static inline engine::Event<int> OnSetJob{"FactionEvents.OnSetJob"};
  // A held member left or was removed (the role id).
  static inline engine::Event<std::int64_t> OnOtherKickMember{"FactionEvents.OnOtherKickMember"};
  // The log / the events arrived.
  static inline engine::Event<> OnGetFactionLog{"FactionEvents.OnGetFactionLog"};
  static inline engine::Event<> OnGetFactionEvent{"FactionEvents.OnGetFactionEvent"};
  // The player was expelled; the faction state is already cleared.
  static inline engine::Event<> OnIsKicked{"FactionEvents.OnIsKicked"};
  // Declared for the panels; nothing raises it (a post change raises OnFactionMemberJobChange).
  static inline engine::Event<> OnFactionJobChange{"FactionEvents.OnFactionJobChange"};
  // The voice notice, the player's merit, the impeachment days changed.
  static inline engine::Event<> OnFactionNoticeChange{"FactionEvents.OnFactionNoticeChange"};
  static inline engine::Event<> OnFactionMeritChange{"FactionEvents.OnFactionMeritChange"};
  static inline engine::Event<> OnImpeachDaysChange{"FactionEvents.OnImpeachDaysChange"};

  static void Reset() {
    OnMyInfoChange.Clear();
    OnGetMyFactionInfo.Clear();
    OnGetFactionApplications.Clear();
    OnApplicationsChange.Clear();
    OnGetFactionList.Clear();
    OnGetFactionInfo.Clear();
    OnCreateFaction.Clear();
    OnJoinFaction.Clear();
    OnAgreeApplication.Clear();
    OnDisagreeApplication.Clear();
    OnMyKickMember.Clear();
    OnImpeach.Clear();
    OnQuit.Clear();
    OnSetJob.Clear();
    OnOtherKickMember.Clear();
    OnGetFactionLog.Clear();
    OnGetFactionEvent.Clear();
    OnIsKicked.Clear();
    OnFactionJobChange.Clear();
    OnFactionNoticeChange.Clear();
    OnFactionMeritChange.Clear();
    OnImpeachDaysChange.Clear();
  }
};

inline const engine::Resets::Entry kFactionFeatureEventsResetEntry{
    "faction::FactionEvents", engine::Resets::kApp, &FactionEvents::Reset};

}  // namespace faction
