#include "config/TaskTables.h"

#include "config/TableLoad.h"
#include "config/TableLoaders.h"

// --- loaders of this group ---

namespace cfg {

// Each table of this group is compiled here, once (its header declares it extern).
CFG_GROUP_TABLES(Task, CFG_INSTANCE_TABLE)

// Adds the loader of every table of this group.
void RegisterTaskTables(LoaderMap& loaders) {
  CFG_GROUP_TABLES(Task, CFG_ADD_LOADER)
}

}  // namespace cfg
