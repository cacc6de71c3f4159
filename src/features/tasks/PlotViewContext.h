#pragma once
// PlotViewContext: a plot waiting in the pop-up queue. When its turn comes the queue enters the
// plot (ProjectUtils::EnterPlot with the context's key); the context stays the showing one until
// the server accepts the plot's end (PlotMgr::OnSPlotFinished calls HideView).
// Main thread only.

#include <any>
#include <cstdint>

#include "features/tasks/PlotController.h"
#include "shell/ViewQueue.h"

class PlotViewContext : public ViewContext {
 public:
  explicit PlotViewContext(int plotCfgId = 0) : plotCfgId(plotCfgId) {}
  Type GetType() const override { return Type::Plot; }
  std::any Param() const override { return plotCfgId; }
  std::int64_t Key() const override { return plotCfgId; }
  // A plot that plays holds the queue for as long as it lasts; one whose entry failed, or whose
  // end the server never confirms, is ended by the queue's usual limit.
  double MaxShowSeconds() const override {
    PlotController* plot = PlotController::Instance();
    return plot && plot->IsPlaying() ? kPlayingSeconds : ViewContext::MaxShowSeconds();
  }
  static constexpr double kPlayingSeconds = 24 * 3600;

  // The cfg.PlotCfg key of the plot to play.
  int plotCfgId = 0;
};
