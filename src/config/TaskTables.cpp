#include "config/TaskTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
template struct Table<TaskCfg>;
template struct Table<EndConditionCfg>;
template struct Table<TaskBossActivityCfg>;
template struct Table<TaskBossCfg>;
template struct Table<TaskBossGroupCfg>;
template struct Table<PlotCfg>;
template struct Table<PlotPhaseCfg>;
template struct Table<TrailCfg>;
template struct Table<LogicTreeCfg>;
template struct Table<GuideCfg>;
template struct Table<GuidePhaseCfg>;
template struct Table<FunctionCfg>;
template struct Table<FunctionExplainCfg>;
template struct Table<NpcGuideCfg>;
template struct Table<StrategyCategoryCfg>;
template struct Table<StrategyCfg>;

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
