/*
 * Defines the faction feature's own event lists as static objects, each built with its qualified
 * name as text. Listeners join them from the panels, and the faction manager raises them with the
 * payload type fixed here. Reset empties the lists declared in this class, and the entry at the
 * end hands Reset to the engine's reset table.
 */
#include "features/faction/FactionEvent.h"

namespace faction {

engine::Event<> FactionEvents::OnMyInfoChange{"FactionEvents.OnMyInfoChange"};
engine::Event<> FactionEvents::OnGetMyFactionInfo{"FactionEvents.OnGetMyFactionInfo"};
engine::Event<> FactionEvents::OnGetFactionApplications{"FactionEvents.OnGetFactionApplications"};
engine::Event<> FactionEvents::OnApplicationsChange{"FactionEvents.OnApplicationsChange"};
engine::Event<const std::vector<msg::FactionInfoTo>&> FactionEvents::OnGetFactionList{
    "FactionEvents.OnGetFactionList"};
// The payload is a pointer where the list above passes a reference, so that a search without a
// result can be told as null.
engine::Event<const msg::FactionInfoTo*> FactionEvents::OnGetFactionInfo{
    "FactionEvents.OnGetFactionInfo"};
engine::Event<int> FactionEvents::OnCreateFaction{"FactionEvents.OnCreateFaction"};
engine::Event<int> FactionEvents::OnJoinFaction{"FactionEvents.OnJoinFaction"};
engine::Event<int> FactionEvents::OnAgreeApplication{"FactionEvents.OnAgreeApplication"};
engine::Event<int> FactionEvents::OnDisagreeApplication{"FactionEvents.OnDisagreeApplication"};
engine::Event<int> FactionEvents::OnMyKickMember{"FactionEvents.OnMyKickMember"};
engine::Event<int> FactionEvents::OnImpeach{"FactionEvents.OnImpeach"};
engine::Event<int> FactionEvents::OnQuit{"FactionEvents.OnQuit"};
engine::Event<int> FactionEvents::OnSetJob{"FactionEvents.OnSetJob"};
// Carries a role id and so needs 64 bits; the int events above carry result codes.
engine::Event<std::int64_t> FactionEvents::OnOtherKickMember{"FactionEvents.OnOtherKickMember"};
engine::Event<> FactionEvents::OnGetFactionLog{"FactionEvents.OnGetFactionLog"};
engine::Event<> FactionEvents::OnGetFactionEvent{"FactionEvents.OnGetFactionEvent"};
engine::Event<> FactionEvents::OnIsKicked{"FactionEvents.OnIsKicked"};
engine::Event<> FactionEvents::OnFactionJobChange{"FactionEvents.OnFactionJobChange"};
engine::Event<> FactionEvents::OnFactionNoticeChange{"FactionEvents.OnFactionNoticeChange"};
engine::Event<> FactionEvents::OnFactionMeritChange{"FactionEvents.OnFactionMeritChange"};
engine::Event<> FactionEvents::OnImpeachDaysChange{"FactionEvents.OnImpeachDaysChange"};

// Leaves the events inherited from ::FactionEvents alone. An event added to the class needs its
// line here as well, or its listeners outlive the reset.
void FactionEvents::Reset() {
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

// Registered under kApp, while the manager's own entry uses kFeatures + 1, so the listeners and
// the manager's state are reset as separate steps.
const engine::Resets::Entry kFactionFeatureEventsResetEntry{
    "faction::FactionEvents", engine::Resets::kApp, &FactionEvents::Reset};

}  // namespace faction
