#pragma once
// PlotEvent: what the plot player announces: a plot starts, a plot has ended (played through or
// skipped), each with the plot id.

#include "engine/Event.h"
#include "engine/Resets.h"

struct PlotEvent {
  static engine::Event<int> OnPlotStart;
  static engine::Event<int> OnPlotFinished;

  static void Reset();
};
