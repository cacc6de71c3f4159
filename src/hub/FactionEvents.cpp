/*
 * Defines the events of three separate classes: the faction itself, its fight and its activities.
 * Each class has its own Reset and its own entry on the reset list, so clearing one leaves the
 * listeners of the other two alone. Raisers and listeners share these static objects and need not
 * know each other.
 */
#include "hub/FactionEvents.h"

// Carries the accepted name, while OnChangeFactionName carries the code of a failed check; with
// the cancel event they are the dialog's three outcomes, and a waiting listener needs all of them.
engine::Event<const std::string&> FactionEvents::OnChangeFactionName2{
    "FactionEvents.OnChangeFactionName2"};
engine::Event<int> FactionEvents::OnChangeFactionName{"FactionEvents.OnChangeFactionName"};
engine::Event<std::int64_t> FactionEvents::OnFactionMemberJobChange{
    "FactionEvents.OnFactionMemberJobChange"};
engine::Event<> FactionEvents::OnCancelChangeFactionName{"FactionEvents.OnCancelChangeFactionName"};
engine::Event<> FactionEvents::OnGetFactionMember{"FactionEvents.OnGetFactionMember"};
engine::Event<int> FactionFightEvents::OnFightStageChange{"FactionFightEvents.OnFightStageChange"};
engine::Event<int> FactionFightEvents::OnFactionFightBet{"FactionFightEvents.OnFactionFightBet"};
engine::Event<int> FactionFightEvents::OnFactionFightWithTeam{
    "FactionFightEvents.OnFactionFightWithTeam"};
// The whole message goes by reference; a listener that needs it after its call should copy it.
engine::Event<const factionfight::msg::SFactionFightTeamHP&>
    FactionFightEvents::OnFightTeamHPChange{"FactionFightEvents.OnFightTeamHPChange"};
engine::Event<const factionfight::msg::SFactionFightBetNumber&>
    FactionFightEvents::OnFightBetNumber{"FactionFightEvents.OnFightBetNumber"};
engine::Event<> FactionFightEvents::OnFactionFightExit{"FactionFightEvents.OnFactionFightExit"};
engine::Event<int> FactionFightEvents::OnPrepareStageSurplusTime{
    "FactionFightEvents.OnPrepareStageSurplusTime"};
engine::Event<> FactionFightEvents::OnFightTimeEnd{"FactionFightEvents.OnFightTimeEnd"};
engine::Event<std::int64_t> FactionFightEvents::OnFightTeamChange{
    "FactionFightEvents.OnFightTeamChange"};
engine::Event<> FactionActivityEvents::OnOpenQuestion{"FactionActivityEvents.OnOpenQuestion"};
engine::Event<> FactionActivityEvents::OnCloseQuestion{"FactionActivityEvents.OnCloseQuestion"};

// The order differs from the definitions above, which is harmless because each Clear touches only
// its own event.
void FactionEvents::Reset() {
  OnChangeFactionName2.Clear();
  OnChangeFactionName.Clear();
  OnCancelChangeFactionName.Clear();
  OnFactionMemberJobChange.Clear();
  OnGetFactionMember.Clear();
}

const engine::Resets::Entry kFactionEventsResetEntry{"FactionEvents", engine::Resets::kApp,
                                                     &FactionEvents::Reset};

void FactionFightEvents::Reset() {
  OnFightStageChange.Clear();
  OnFactionFightBet.Clear();
  OnFactionFightWithTeam.Clear();
  OnFightTeamHPChange.Clear();
  OnFightBetNumber.Clear();
  OnFactionFightExit.Clear();
  OnPrepareStageSurplusTime.Clear();
  OnFightTimeEnd.Clear();
  OnFightTeamChange.Clear();
}

// Fight events are reached only through this entry; the FactionEvents one does not cover them.
const engine::Resets::Entry kFactionFightEventsResetEntry{
    "FactionFightEvents", engine::Resets::kApp, &FactionFightEvents::Reset};

// A further activity event must be cleared here, not in the other two Resets.
void FactionActivityEvents::Reset() {
  OnOpenQuestion.Clear();
  OnCloseQuestion.Clear();
}

const engine::Resets::Entry kFactionActivityEventsResetEntry{
    "FactionActivityEvents", engine::Resets::kApp, &FactionActivityEvents::Reset};
