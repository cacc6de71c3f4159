/*
 * Forwards each hub call to the plot player or to PlotMgr and keeps no state of its own. The
 * controller is looked up anew on every call, since it may be absent: Play then reports that, Stop
 * and SkipPlot do nothing, and IsPlaying answers false.
 */
#include "features/tasks/PlotProvider.h"

#include <memory>

#include "engine/NotAvailable.h"
#include "features/tasks/PlotController.h"
#include "features/tasks/PlotMgr.h"

void PlotProvider::PlayPlot(int plotCfgId) {
  if (PlotController* plot = PlotController::Instance())
    plot->Play(plotCfgId);
  else
    engine::NotAvailable("PlotController.Play");
}

void PlotProvider::Stop() {
  if (PlotController* plot = PlotController::Instance()) plot->Stop();
}

void PlotProvider::SkipPlot() {
  if (PlotController* plot = PlotController::Instance()) plot->SkipPlot();
}

bool PlotProvider::IsPlaying() {
  PlotController* plot = PlotController::Instance();
  return plot && plot->IsPlaying();
}

bool PlotProvider::JustAfterPlot() {
  return PlotMgr::Instance().JustAfterPlot();
}

void PlotProvider::SetJustAfterPlot(bool value) {
  PlotMgr::Instance().JustAfterPlot(value);
}

int PlotProvider::CurPlotCfgId() {
  return PlotMgr::Instance().CurPlotCfgId();
}

void PlotProvider::Install() {
  hub::Hub::Install<hub::IPlot>(std::make_shared<PlotProvider>(), hub::IPlot::kAnsweredBy);
}
