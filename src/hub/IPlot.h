#pragma once
// IPlot: what the plots answer: playing, stopping (the map's release, reconnecting, logout) and
// skipping one, and which one plays.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IPlot {
 public:
  static constexpr const char* kProvider = "Plot";
  static constexpr const char* kAnsweredBy = "tasks";
  virtual ~IPlot();  // defined in Hub.cpp, with the vtable and the defaults

  virtual void PlayPlot(int /*plotCfgId*/) { engine::NotAvailable("PlotController.Play"); }
  // Back to idle without reporting the plot's end.
  virtual void Stop() {}
  // Ends the plot that plays and reports it as finished.
  virtual void SkipPlot() { engine::NotAvailable("PlotController.SkipPlot"); }
  virtual bool IsPlaying() { return false; }
  // A story scene has just ended (the next map entry is not announced).
  virtual bool JustAfterPlot() { return false; }
  virtual void SetJustAfterPlot(bool /*value*/) {}
  // The plot that plays (0: none).
  virtual int CurPlotCfgId() { return 0; }
};

// The installed provider, or the defaults above.
IPlot& Plot();

}  // namespace hub
