/*
 * Defines the two plot events and registers a reset that clears both, so subscriptions made before
 * it do not linger.
 */
#include "features/tasks/PlotEvent.h"

engine::Event<int> PlotEvent::OnPlotStart{"PlotEvent.OnPlotStart"};
engine::Event<int> PlotEvent::OnPlotFinished{"PlotEvent.OnPlotFinished"};

void PlotEvent::Reset() {
  OnPlotStart.Clear();
  OnPlotFinished.Clear();
}

const engine::Resets::Entry kPlotEventResetEntry{"PlotEvent", engine::Resets::kFeatures,
                                                 &PlotEvent::Reset};
