// plot.msg (module 0x0f): the audio plots the server wants played and the report of a plot's
// end. Plots are named by their cfg.PlotCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace plot::msg {

// At login: the plot the player must play now (0 or less: none).
struct SPlots : Net::MessageOf<SPlots, 0xf00000> {
  std::int32_t startPlotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SPlots::startPlotCfgId>{};
};

// One plot to play now.
struct SStartPlot : Net::MessageOf<SStartPlot, 0xf00001> {
  std::int32_t plotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SStartPlot::plotCfgId>{};
};

// A plot has ended (played through or skipped); SPlotFinished answers.
struct CPlotFinished : Net::MessageOf<CPlotFinished, 0xf00002> {
  std::int32_t plotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CPlotFinished::plotCfgId>{};
};

// The server accepts the end of a plot.
struct SPlotFinished : Net::MessageOf<SPlotFinished, 0xf00003> {
  std::int32_t plotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SPlotFinished::plotCfgId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace plot::msg
