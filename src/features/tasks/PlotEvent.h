#pragma once
// PlotEvent: what the plot player announces: a plot starts, a plot has ended (played through or
// skipped), each with the plot id.

#include "engine/Event.h"
#include "engine/Resets.h"

struct PlotEvent {
  static inline engine::Event<int> OnPlotStart{"PlotEvent.OnPlotStart"};
  static inline engine::Event<int> OnPlotFinished{"PlotEvent.OnPlotFinished"};

  static void Reset() {
    OnPlotStart.Clear();
    OnPlotFinished.Clear();
  }
};

inline const engine::Resets::Entry kPlotEventResetEntry{"PlotEvent", engine::Resets::kFeatures,
                                                        &PlotEvent::Reset};
