#include "config/TaskTables.h"

#include "config/TableLoaders.h"

// --- loaders of this group ---

namespace cfg {

// Adds the loader of every table of this group.
void RegisterTaskTables(LoaderMap& m) {
  AddLoader<TaskCfg>(m);
  AddLoader<EndConditionCfg>(m);
  AddLoader<TaskBossActivityCfg>(m);
  AddLoader<TaskBossCfg>(m);
  AddLoader<TaskBossGroupCfg>(m);
  AddLoader<PlotCfg>(m);
  AddLoader<PlotPhaseCfg>(m);
  AddLoader<TrailCfg>(m);
  AddLoader<LogicTreeCfg>(m);
  AddLoader<GuideCfg>(m);
  AddLoader<GuidePhaseCfg>(m);
  AddLoader<FunctionCfg>(m);
  AddLoader<FunctionExplainCfg>(m);
  AddLoader<NpcGuideCfg>(m);
  AddLoader<StrategyCategoryCfg>(m);
  AddLoader<StrategyCfg>(m);
}

}  // namespace cfg
