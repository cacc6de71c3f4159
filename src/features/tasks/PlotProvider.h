#pragma once
// PlotProvider: the plots' answers in the provider hub (hub::IPlot): the current plot and the
// just-ended flag from PlotMgr, playing, stopping and skipping through PlotController. Without
// a controller (no scene services yet) nothing plays and Play says so.

#include "hub/IPlot.h"

class PlotProvider : public hub::IPlot {
 public:
  void PlayPlot(int plotCfgId) override;
  void Stop() override;
  void SkipPlot() override;
  bool IsPlaying() override;
  bool JustAfterPlot() override;
  void SetJustAfterPlot(bool value) override;
  int CurPlotCfgId() override;

  // Installs it as the hub's plot provider, by the PlotMgr row.
  static void Install();
};
