// The table-file writer's Write<Row> for every table's row type, compiled here once (the writer's
// header declares each of them extern).
#include <vector>

#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/ChallengeTables.h"
#include "config/DreamTables.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/MountTables.h"
#include "config/PvpTables.h"
#include "config/RankTables.h"
#include "config/RechargeTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/SocialTables.h"
#include "config/TaskTables.h"
#include "config/TextTables.h"
#include "config/TradeTables.h"

namespace tools {

#define TOOLS_INSTANCE_WRITE(Row) \
  template Bytes TableWriter::Write<cfg::Row>(const std::vector<cfg::Row>&);
CFG_EACH_TABLE(TOOLS_INSTANCE_WRITE)
#undef TOOLS_INSTANCE_WRITE

}  // namespace tools
