/*
 * Defines the map and navigation events and registers one Reset for them under kApp. Only the
 * map-entered event carries a value.
 */
#include "hub/MapEvent.h"

engine::Event<int> MapEvent::OnEnterMapFinished{"MapEvent.OnEnterMapFinished"};
engine::Event<> MapEvent::OnMapLoaded{"MapEvent.OnMapLoaded"};
engine::Event<> MapEvent::OnNavigationFinishedStart{"MapEvent.OnNavigationFinishedStart"};
engine::Event<> MapEvent::OnNavigationFinishedEnd{"MapEvent.OnNavigationFinishedEnd"};
engine::Event<> MapEvent::OnNavigationCancelStart{"MapEvent.OnNavigationCancelStart"};
engine::Event<> MapEvent::OnNavigationCancelEnd{"MapEvent.OnNavigationCancelEnd"};

// Each event is cleared by name and nothing checks the list, so an event added to the class needs
// its own line here.
void MapEvent::Reset() {
  OnEnterMapFinished.Clear();
  OnMapLoaded.Clear();
  OnNavigationFinishedStart.Clear();
  OnNavigationFinishedEnd.Clear();
  OnNavigationCancelStart.Clear();
  OnNavigationCancelEnd.Clear();
}

const engine::Resets::Entry kMapEventResetEntry{"MapEvent", engine::Resets::kApp, &MapEvent::Reset};
