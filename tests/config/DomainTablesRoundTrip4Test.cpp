// Every table of these groups: made-up rows are encoded from the table's layout, loaded by its
// loader, written back from the loaded rows byte for byte, and read back field by field.
#include "config/HomeTables.h"
#include "config/RechargeTables.h"
#include "config/SocialTables.h"
#include "config/TradeTables.h"
#include "DomainTablesRoundTrip.h"

namespace domain_test {
namespace domain_tables_round_trip4_test {

// SetUp registers the domain tables of all groups, not only this one, so the test can also be run
// alone through a filter.
TEST_F(DomainRoundTrip, SocialTables) {
  CheckAll<cfg::ChatCDCfg, cfg::ChatCfg, cfg::ChatRoom, cfg::FactionCfg, cfg::FactionManagerCfg,
           cfg::FactionName1Cfg, cfg::FactionName2Cfg, cfg::FactionAnswerCfg,
           cfg::CreateFactionActivityCfg, cfg::MarryCfg, cfg::MarryTimeCfg, cfg::MarryAgeCfg,
           cfg::SpouseCfg, cfg::IntimacyCfg, cfg::SwornConstCfg, cfg::SwornLevelCfg, cfg::SwornCfg,
           cfg::SwornSoulCourageCfg, cfg::SwornSoulCourageUpgradeCfg,
           cfg::SwornSoulRandomPropertyCfg>();
}

// Check passes the same row count and seed, 3 and 17, for each table, so no input is taken from
// the clock or from an earlier test.
TEST_F(DomainRoundTrip, TradeTables) {
  CheckAll<cfg::DealCategoryCfg, cfg::DealCfg, cfg::DealConstCfg, cfg::DealKongfuSoulRPCfg,
           cfg::DealRoomDesignRPCfg, cfg::ShopCfg, cfg::MarketCategoryCfg, cfg::MarketCfg>();
}

// The made-up rows need not make sense as game data: only the layout is tested here. What the
// lookups make of real values is covered by the DomainRules tests.
TEST_F(DomainRoundTrip, HomeTables) {
  CheckAll<cfg::HomeConstCfg, cfg::MainRoomUpgradeCfg, cfg::RoomCfg, cfg::RoomUpgradeCfg,
           cfg::RoomDesignCfg, cfg::DecoCfg, cfg::DecoUpgradeCfg, cfg::DecoGainUpgradeCfg,
           cfg::DecoExtraDropCfg, cfg::DecoEvent, cfg::DecoEventResult, cfg::DecoRandomEvent,
           cfg::HomeRobCostResNumber, cfg::HomeResItemNumber, cfg::HomegameConstCfg,
           cfg::RandomTaskCfg>();
}

// The bytes go in through the catalog's load function and not through a direct call on the type,
// so the registration is tested together with the layout.
TEST_F(DomainRoundTrip, RechargeTables) {
  CheckAll<cfg::RechargeCfg, cfg::FirstRechargeCfg, cfg::PrivilegeRebateCfg, cfg::MonthCardCfg,
           cfg::SingleRechargeCfg, cfg::TwoForOneCfg, cfg::EverydayRechargeCfg,
           cfg::AccumulateRechargeCfg, cfg::FundCfg, cfg::AccCostCfg, cfg::EveryDaySignCfg,
           cfg::EveryDayLoginCfg, cfg::TimeTaskCfg, cfg::RecommendCfg, cfg::GiftBagNameCfg,
           cfg::ActivityNoticeCfg, cfg::ActivityRankCfg, cfg::ActivityRankRewardCfg,
           cfg::SkyWelfareCfg>();
}

}  // namespace domain_tables_round_trip4_test
}  // namespace domain_test
