#include "features/tasks/PlotMgr.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/tasks/PlotController.h"
#include "features/tasks/PlotMsg.h"
#include "features/tasks/PlotProvider.h"
#include "features/tasks/PlotViewContext.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

namespace {

using Net::JoinHandler;

// Appends the plot to the pop-up queue; without a queue (no scene yet) it is logged and lost.
void QueuePlot(int plotCfgId, const char* method) {
  ViewQueue* queue = ViewQueue::Instance();
  if (!queue) {
    engine::Log::Error(std::string("[PlotMgr.") + method + "] there is no pop-up queue, plot " +
                       std::to_string(plotCfgId) + " dropped");
    return;
  }
  queue->Add(std::make_shared<PlotViewContext>(plotCfgId));
}

}  // namespace

PlotMgr& PlotMgr::Instance() {
  static PlotMgr ins;
  return ins;
}

void PlotMgr::Install() {
  PlotProvider::Install();
  PlotController::Install();
}

void PlotMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {JoinHandler(&PlotMgr::OnSPlots), JoinHandler(&PlotMgr::OnSStartPlot),
                    JoinHandler(&PlotMgr::OnSPlotFinished)};
}

void PlotMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void PlotMgr::ClearRoleState() {
  // A plot never survives the role that heard it (logout, another role).
  if (PlotController* plot = PlotController::Instance()) plot->Stop();
  mCurPlotCfgId = 0;
  mJustAfterPlot = false;
}

void PlotMgr::PlotFinished(int plotCfgId) {
  // The plot test scene has no server: a report would only start connecting to one.
  if (hub::Startup().IsPlotTest()) {
    engine::Log::Info("[PlotMgr.PlotFinished] plot " + std::to_string(plotCfgId) +
                      " ended in the test scene, not reported");
    return;
  }
  plot::msg::CPlotFinished msg;
  msg.plotCfgId = plotCfgId;
  OnlineMgr::Ins().Send<plot::msg::SPlotFinished>(msg);
}

void PlotMgr::OnSPlots(plot::msg::SPlots& msg) {
  mCurPlotCfgId = msg.startPlotCfgId;
  // The opening plot is started by the login sequence, which reads CurPlotCfgId.
  if (mCurPlotCfgId > 0 && mCurPlotCfgId != cfg::Consts::OPENING_PLOT_CFG_ID)
    QueuePlot(mCurPlotCfgId, "OnSPlots");
}

void PlotMgr::OnSStartPlot(plot::msg::SStartPlot& msg) {
  mCurPlotCfgId = msg.plotCfgId;
  QueuePlot(mCurPlotCfgId, "OnSStartPlot");
}

void PlotMgr::OnSPlotFinished(plot::msg::SPlotFinished& msg) {
  hub::Role().EnableRoleController(true);
  if (ViewQueue* queue = ViewQueue::Instance()) queue->HideView();
  mCurPlotCfgId = 0;
  mJustAfterPlot = true;
  const cfg::PlotCfg* row = cfg::PlotCfg::Get(msg.plotCfgId);
  if (!row) {
    // Without the row the plot's own map is unknown: back to the role's map.
    engine::Log::Error("[PlotMgr.OnSPlotFinished] plot is not exist, plotCfgId=" +
                       std::to_string(msg.plotCfgId));
  }
  if (!row || row->enterMapCfgId <= 0)
    Utils::StartConroutine(ProjectUtils::EnterMap(hub::Role().MapCfgId()));
}

void PlotMgr::Reset() {
  PlotMgr& ins = Instance();
  ins.removeHandlers();
  ins = PlotMgr();
}

namespace {
const engine::Resets::Entry kResetEntry("PlotMgr", engine::Resets::kFeatures + 1, &PlotMgr::Reset);
}  // namespace
