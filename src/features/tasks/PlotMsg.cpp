/*
 * Hands the four plot messages to the registry in one call.
 */
#include "features/tasks/PlotMsg.h"

#include "net/MessageRegistry.h"

namespace plot::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SPlots, SStartPlot, CPlotFinished, SPlotFinished>();
}

}  // namespace plot::msg
