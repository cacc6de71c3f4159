#pragma once
// PlotViewContext: a plot waiting in the pop-up queue. When its turn comes the queue enters the
// plot (ProjectUtils::EnterPlot with the context's key); the context stays the showing one until
// the server accepts the plot's end (PlotMgr::OnSPlotFinished calls HideView).

#include <any>
#include <cstdint>

#include "shell/ViewQueue.h"

class PlotViewContext : public ViewContext {
 public:
  explicit PlotViewContext(int plotCfgId = 0) : plotCfgId(plotCfgId) {}
  Type GetType() const override { return Type::Plot; }
  std::any Param() const override { return plotCfgId; }
  std::int64_t Key() const override { return plotCfgId; }
  // A plot lasts as long as its content; the queue's limit is only a last resort.
  double MaxShowSeconds() const override { return 1800; }

  // The cfg.PlotCfg key of the plot to play.
  int plotCfgId = 0;
};
