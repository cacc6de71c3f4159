// The loaders of every domain table. Each table group adds its own in its source file, so the
// heavy per-table templates are instantiated in many small units that build in parallel.
#include "config/TableLoaders.h"

namespace cfg {

void RegisterRoleTables(LoaderMap& m);
void RegisterItemTables(LoaderMap& m);
void RegisterBattleTables(LoaderMap& m);
void RegisterBuddyTables(LoaderMap& m);
void RegisterSkillTables(LoaderMap& m);
void RegisterKongfuTables(LoaderMap& m);
void RegisterTaskTables(LoaderMap& m);
void RegisterMapTables(LoaderMap& m);
void RegisterMountTables(LoaderMap& m);
void RegisterActivityTables(LoaderMap& m);
void RegisterChallengeTables(LoaderMap& m);
void RegisterDreamTables(LoaderMap& m);
void RegisterPvpTables(LoaderMap& m);
void RegisterRankTables(LoaderMap& m);
void RegisterMinigameTables(LoaderMap& m);
void RegisterSocialTables(LoaderMap& m);
void RegisterTradeTables(LoaderMap& m);
void RegisterHomeTables(LoaderMap& m);
void RegisterRechargeTables(LoaderMap& m);

void RegisterDomainTables(LoaderMap& m) {
  RegisterRoleTables(m);
  RegisterItemTables(m);
  RegisterBattleTables(m);
  RegisterBuddyTables(m);
  RegisterSkillTables(m);
  RegisterKongfuTables(m);
  RegisterTaskTables(m);
  RegisterMapTables(m);
  RegisterMountTables(m);
  RegisterActivityTables(m);
  RegisterChallengeTables(m);
  RegisterDreamTables(m);
  RegisterPvpTables(m);
  RegisterRankTables(m);
  RegisterMinigameTables(m);
  RegisterSocialTables(m);
  RegisterTradeTables(m);
  RegisterHomeTables(m);
  RegisterRechargeTables(m);
}

}  // namespace cfg
