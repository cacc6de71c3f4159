// Every table of these groups: made-up rows are encoded from the table's layout, loaded by its
// loader, written back from the loaded rows byte for byte, and read back field by field.
#include "config/ChallengeTables.h"
#include "config/DreamTables.h"
#include "config/MinigameTables.h"
#include "config/PvpTables.h"
#include "config/RankTables.h"
#include "DomainTablesRoundTrip.h"

namespace domain_test {
namespace domain_tables_round_trip3_test {

// TearDown resets the tables of the whole catalog and not just those named here, so the groups can
// run in any order.
TEST_F(DomainRoundTrip, ChallengeTables) {
  CheckAll<cfg::BossCfg, cfg::TowerCfg, cfg::NewTowerCfg, cfg::TowerRankRawardCfg, cfg::GrabCfg,
           cfg::GrabPlaceCfg, cfg::FactionFightConstCfg>();
}

// Check deals with one table at a time and compares nothing across tables, so the order of the
// types has no meaning.
TEST_F(DomainRoundTrip, DreamTables) {
  CheckAll<cfg::DreamPlayCfg, cfg::DreamFloorCfg, cfg::DreamEndCfg, cfg::DreamConstCfg,
           cfg::DreamLevelCfg, cfg::DreamTrickCfg, cfg::DreamItemCfg, cfg::DreamPlotCfg,
           cfg::DreamBattleCfg, cfg::DreamRandomEventCfg, cfg::DreamAchieveCfg, cfg::DreamCardCfg,
           cfg::DreamCardLevelCfg, cfg::DreamCardSuitCfg, cfg::ZhouGongCfg,
           cfg::ZhouGongLevelCfg>();
}

// Equal bytes show that loader and writer agree. Decoding them and comparing with the source rows
// also shows that the encoding lost no field.
TEST_F(DomainRoundTrip, PvpTables) {
  CheckAll<cfg::ContestCfg, cfg::PointExchangeCfg, cfg::FactionPointRawardCfg, cfg::LadderAi,
           cfg::LadderReward, cfg::AttackContestCfg, cfg::AttackResourceCfg, cfg::BloodyCfg,
           cfg::BloodyDuanweiCfg, cfg::BloodyXianShiTaskCfg, cfg::BloodyRankReward>();
}

// The last two comparisons of Check are EXPECTs, so both are reported for a table even when the
// first one fails.
TEST_F(DomainRoundTrip, RankTables) {
  CheckAll<cfg::RankNameCfg, cfg::TitleCfg, cfg::CombatRankRewardCfg, cfg::AnswerRankReward,
           cfg::SingleRankCfg, cfg::AllServerFightCfg, cfg::AllServerFightRewardCfg,
           cfg::SpouseFightCfg, cfg::SpouseFightRewardCfg>();
}

// A type without a Path member does not compile here. One with a path that the catalog does not
// know compiles and fails at run time as not registered.
TEST_F(DomainRoundTrip, MinigameTables) {
  CheckAll<cfg::MelodyCfg, cfg::MelodySectionCfg, cfg::MelodyKeyActionCfg, cfg::MelodyConstantCfg,
           cfg::PoemCfg, cfg::PoemConstantCfg, cfg::AnswerEverydayCfg, cfg::AnswerActivityCfg,
           cfg::AnswerActivityLibraryCfg, cfg::ElectionCfg, cfg::VoteCfg, cfg::BookCfg,
           cfg::BookKindCfg, cfg::BookLevelCfg, cfg::WisdomCfg, cfg::WishingWellConstant,
           cfg::PersonWishingWellCfg, cfg::AllWishingWellCfg, cfg::WishingWellItemCfg>();
}

}  // namespace domain_tables_round_trip3_test
}  // namespace domain_test
