// Every table of these groups: made-up rows are encoded from the table's layout, loaded by its
// loader, written back from the loaded rows byte for byte, and read back field by field.
#include "config/ActivityTables.h"
#include "config/KongfuTables.h"
#include "config/MapTables.h"
#include "config/MountTables.h"
#include "config/TaskTables.h"
#include "DomainTablesRoundTrip.h"

namespace domain_test {
namespace domain_tables_round_trip2_test {

TEST_F(DomainRoundTrip, KongfuTables) {
  CheckAll<cfg::KongfuSoulCfg, cfg::KongfuSoulConstCfg, cfg::KongfuSoulRandomPropertyCfg,
           cfg::KongfuSoulWarehouseCfg, cfg::LivingCfg, cfg::LivingProduceCfg,
           cfg::LivingUpgradeCfg>();
}

TEST_F(DomainRoundTrip, TaskTables) {
  CheckAll<cfg::TaskCfg, cfg::EndConditionCfg, cfg::TaskBossActivityCfg, cfg::TaskBossCfg,
           cfg::TaskBossGroupCfg, cfg::PlotCfg, cfg::PlotPhaseCfg, cfg::TrailCfg, cfg::LogicTreeCfg,
           cfg::GuideCfg, cfg::GuidePhaseCfg, cfg::FunctionCfg, cfg::FunctionExplainCfg,
           cfg::NpcGuideCfg, cfg::StrategyCategoryCfg, cfg::StrategyCfg>();
}

TEST_F(DomainRoundTrip, MapTables) {
  CheckAll<cfg::MapCfg, cfg::SpotCfg, cfg::NpcCfg, cfg::NpcChatCfg, cfg::NpcTypeCfg,
           cfg::ChapterCfg, cfg::CannibalCfg, cfg::DrinkCfg, cfg::TrainCfg,
           cfg::TrainConstantCfg>();
}

TEST_F(DomainRoundTrip, MountTables) {
  CheckAll<cfg::MountCfg, cfg::MountAdditionCfg, cfg::MountLevelCfg, cfg::MountEquipCfg,
           cfg::MountEquipLevelCfg, cfg::MountProduceRewardCfg, cfg::FeedingTroughCfg>();
}

TEST_F(DomainRoundTrip, ActivityTables) {
  CheckAll<cfg::ActivityCfg, cfg::ActivityBaseInfoCfg, cfg::ActivityInviteCfg,
           cfg::ActivityTreasureHuntingCfg, cfg::TreasureHuntingRankCfg, cfg::RecallCfg,
           cfg::SpringCfg, cfg::SpringConstantCfg, cfg::FestivalActivityCfg>();
}

}  // namespace domain_tables_round_trip2_test
}  // namespace domain_test
