// PlotsModule: the audio plots the server asks a role to hear (plot.msg).
//   the role's login   SPlots naming the plot the role has been asked for and has not yet
//                      heard to its end (0: none); nothing in a world without plot rules
//   a handed-in task   SStartPlot of the plot that the rules play after that task
//                      (GameCore::TaskSubmitted), once per role: a plot the role has heard is
//                      not asked for again, and one asked for already is not asked twice
//   CPlotFinished      SPlotFinished of the plot asked for, which the role has now heard;
//                      refused (logged, nothing sent) for any other plot
// Which plot follows which task is the server's own rule, which no client table carries:
// "plots.json" beside world.json ({"afterTask": {"101": 1}}); a plot the client's table
// (tables/PlotCfg.json) lacks is never asked for (logged when the rules load).
// The role's section "plots": the plots it has heard to their end and the one it is asked for.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/TaskTables.h"
#include "engine/Fields.h"
#include "features/tasks/PlotMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace plot::msg;

struct PlotRules {
  std::map<std::int32_t, std::int32_t> afterTask;  // task cfg id -> the plot played after it
  static constexpr auto fields = engine::FieldList<&PlotRules::afterTask>{};
};

struct PlotState {
  std::set<std::int32_t> heard;  // plots heard to their end
  std::int32_t asked = 0;        // the plot asked for and not yet heard; 0: none
  static constexpr auto fields = engine::FieldList<&PlotState::heard, &PlotState::asked>{};
};

class PlotsModule final : public FeatureModule {
 public:
  PlotsModule() : FeatureModule("PlotsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(plot::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<PlotState>("plots", [] { return PlotState{}; });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.OnTaskSubmitted([this](GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
      TaskSubmitted(c, role, taskCfgId);
    });
    On<CPlotFinished>("Finished", &PlotsModule::Finished);
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "PlotsModule.Load";
    const auto plots =
        content::ReadTable<cfg::PlotCfg>(dir / "tables" / "PlotCfg.json", where, log);
    if (!fs::exists(dir / "plots.json")) return;  // a world without plots
    if (auto json = content::ReadJson(dir / "plots.json", where, log)) {
      try {
        declared::ReadFields(*json, rules_, "plots.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[PlotsModule.Load] ") + e.what() + "; no plot is played");
      }
    }
    std::erase_if(rules_.afterTask, [&](const auto& rule) {
      if (plots.count(rule.second) != 0) return false;
      log("[PlotsModule.Load] plots.json: plot " + std::to_string(rule.second) + " after task " +
          std::to_string(rule.first) + " is not in PlotCfg.json; it is never played");
      return true;
    });
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    if (rules_.afterTask.empty()) return;
    SPlots msg;
    msg.startPlotCfgId = state_.Of(role).asked;
    core_->Send(c, msg);
  }

  void TaskSubmitted(GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
    auto rule = rules_.afterTask.find(taskCfgId);
    if (rule == rules_.afterTask.end()) return;
    PlotState& state = state_.Of(role);
    const std::int32_t plot = rule->second;
    if (state.heard.count(plot) != 0 || state.asked == plot) return;
    state.asked = plot;
    SStartPlot msg;
    msg.plotCfgId = plot;
    core_->Send(c, msg);
    core_->Log(Head(c, "TaskSubmitted") + "plot " + std::to_string(plot) + " after task " +
               std::to_string(taskCfgId) + " for role " + std::to_string(role.roleId));
    core_->Changed(GameCore::Write::Now);
  }

  void Finished(GameConnection& c, GameRole& role, const CPlotFinished& m) {
    const std::string plot = "plot " + std::to_string(m.plotCfgId);
    PlotState& state = state_.Of(role);
    if (m.plotCfgId <= 0 || state.asked != m.plotCfgId) {
      core_->Log(Head(c, "Finished") + "refused: " + plot + " was not asked for");
      return;
    }
    state.asked = 0;
    state.heard.insert(m.plotCfgId);
    SPlotFinished reply;
    reply.plotCfgId = m.plotCfgId;
    core_->Send(c, reply);
    core_->Log(Head(c, "Finished") + plot + " heard by role " + std::to_string(role.roleId));
    core_->Changed(GameCore::Write::Now);
  }

  PlotRules rules_;
  RoleSection<PlotState> state_;
};

}  // namespace

std::unique_ptr<GameModule> MakePlotsModule() {
  return std::make_unique<PlotsModule>();
}

}  // namespace tools
