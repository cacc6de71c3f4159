#include "hub/FactionEvents.h"

engine::Event<const std::string&> FactionEvents::OnChangeFactionName2{
    "FactionEvents.OnChangeFactionName2"};
engine::Event<int> FactionEvents::OnChangeFactionName{"FactionEvents.OnChangeFactionName"};
engine::Event<std::int64_t> FactionEvents::OnFactionMemberJobChange{
    "FactionEvents.OnFactionMemberJobChange"};
engine::Event<> FactionEvents::OnCancelChangeFactionName{"FactionEvents.OnCancelChangeFactionName"};
engine::Event<> FactionEvents::OnGetFactionMember{"FactionEvents.OnGetFactionMember"};
engine::Event<int> FactionFightEvents::OnFightStageChange{"FactionFightEvents.OnFightStageChange"};
engine::Event<> FactionActivityEvents::OnOpenQuestion{"FactionActivityEvents.OnOpenQuestion"};
engine::Event<> FactionActivityEvents::OnCloseQuestion{"FactionActivityEvents.OnCloseQuestion"};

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
}

const engine::Resets::Entry kFactionFightEventsResetEntry{
    "FactionFightEvents", engine::Resets::kApp, &FactionFightEvents::Reset};

void FactionActivityEvents::Reset() {
  OnOpenQuestion.Clear();
  OnCloseQuestion.Clear();
}

const engine::Resets::Entry kFactionActivityEventsResetEntry{
    "FactionActivityEvents", engine::Resets::kApp, &FactionActivityEvents::Reset};
