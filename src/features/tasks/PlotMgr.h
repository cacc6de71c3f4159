#pragma once
// PlotMgr: the client's plot state. The server says which plot the player must hear (SPlots at
// login, SStartPlot at any time); the manager notes it as the current plot and queues it as a
// pop-up (PlotViewContext), which the queue enters when the player is free. The plot player
// (PlotController) reports the end through PlotFinished; the server's SPlotFinished frees the
// role and the queue, marks that a plot has just ended (the map manager then skips announcing
// the next map name once) and takes the player back to the role's map unless the plot leads
// into a map of its own.
//
// The opening plot is left to the login sequence when SPlots names it; SStartPlot always
// queues. ClearRoleState (logout, a change of role) stops the plot that plays and forgets the
// current plot and the flag.
//
// Main thread only.

#include <functional>
#include <vector>

namespace plot::msg {
struct SPlots;
struct SStartPlot;
struct SPlotFinished;
}  // namespace plot::msg

class PlotMgr {
 public:
  static PlotMgr& Instance();
  // The plot row's Install: puts the plot provider in the hub and makes the plot player.
  static void Install();

  // Adds the manager's handlers to SPlots, SStartPlot and SPlotFinished (never replacing others).
  void Init();
  void ClearRoleState();

  // The plot the server asked for and has not yet confirmed as finished; 0 when none.
  int CurPlotCfgId() const { return mCurPlotCfgId; }
  bool JustAfterPlot() const { return mJustAfterPlot; }
  void JustAfterPlot(bool value) { mJustAfterPlot = value; }

  // Reports the end of a plot with CPlotFinished, awaiting SPlotFinished (not in the plot test
  // scene, which has no server).
  void PlotFinished(int plotCfgId);

  void OnSPlots(plot::msg::SPlots& msg);
  void OnSStartPlot(plot::msg::SStartPlot& msg);
  void OnSPlotFinished(plot::msg::SPlotFinished& msg);

  // Back to the state at construction, handlers removed (tests).
  static void Reset();

 private:
  PlotMgr() = default;
  void removeHandlers();

  int mCurPlotCfgId = 0;
  bool mJustAfterPlot = false;
  std::vector<std::function<void()>> leaveHandlers_;
};
