// Every table of these groups: made-up rows are encoded from the table's layout, loaded by its
// loader, written back from the loaded rows byte for byte, and read back field by field.
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "DomainTablesRoundTrip.h"

namespace domain_test {
namespace domain_tables_round_trip1_test {

// CheckAll calls Check for one type after the other. A failed ASSERT ends the check of that table
// only, so the rest still run, and the trace names the path of the one that failed.
TEST_F(DomainRoundTrip, RoleTables) {
  CheckAll<cfg::RoleCfg, cfg::RoleUpgradeCfg, cfg::MenPaiCfg, cfg::MenPaiLevelCfg,
           cfg::TranMenpaiCfg, cfg::TranMenpaiConstCfg, cfg::VeinCfg, cfg::VeinBreakCfg,
           cfg::EvaluateCfg, cfg::MaskTypeCfg, cfg::MedalCategoryCfg, cfg::MedalCfg,
           cfg::MedalConditonCfg, cfg::Name1Cfg, cfg::Name3Cfg, cfg::AchieveCfg, cfg::PropTypeCfg,
           cfg::NewCombatPowerCfg, cfg::CombatCfg, cfg::WorldLevelCfg>();
}

// The first bytes come from the layout in the catalog, the second from the loaded typed rows. A
// field that loader and layout place differently therefore shows as a byte difference.
TEST_F(DomainRoundTrip, ItemTables) {
  CheckAll<cfg::ItemCfg, cfg::EquipmentCfg, cfg::EquipmentPropCfg, cfg::EquipmentQualityCfg,
           cfg::EquipmentUpgradeCfg, cfg::GemCfg, cfg::ForgeCfg, cfg::FormulaCfg, cfg::GetCfg,
           cfg::JewelryCfg, cfg::JewelryPropCfg, cfg::JewelryQualityCfg, cfg::JewelryAddCfg,
           cfg::JewelryUpgradeCfg, cfg::JewelryUpLevelCfg, cfg::JewelryForgeCfg,
           cfg::JewelryDealTimesCfg, cfg::JewelryResolveCfg, cfg::RecycleConstantCfg,
           cfg::DropMainCfg>();
}

// The list is kept by hand: a table added to the group is not tested until its type is named here.
TEST_F(DomainRoundTrip, BattleTables) {
  CheckAll<cfg::BattleCfg, cfg::BattleConstantCfg, cfg::TrickCfg, cfg::TrickPhaseCfg,
           cfg::LoseBattleCfg, cfg::MonsterCfg, cfg::AIActionCfg, cfg::ZhenFaCfg,
           cfg::ZhenFaDescCfg, cfg::ZhenYanUpgradeCfg>();
}

// Three rows must be there after the load, so a table that lost a made-up row fails before its
// bytes are compared.
TEST_F(DomainRoundTrip, BuddyTables) {
  CheckAll<cfg::BuddyCfg, cfg::BuddyQualityCfg, cfg::BuddyStarCfg, cfg::BuddyWishCfg,
           cfg::BuddyTowerCfg, cfg::BuddyTowerBuffCfg, cfg::TavernCfg, cfg::GuaXiangProbabilityCfg,
           cfg::GuaXiangAdditionCfg>();
}

// Check needs only T::Path and a writer for T, so types without the usual ending, such as
// ScriptureConstant, go through it unchanged.
TEST_F(DomainRoundTrip, SkillTables) {
  CheckAll<cfg::SkillCfg, cfg::SkillUpgradeCfg, cfg::ScriptureConstant, cfg::ScriptureSkillCfg,
           cfg::SimPoolExplainCfg, cfg::DrawCardCfg, cfg::TrialCfg, cfg::UpgradeWuXueCfg,
           cfg::KnowledgeCfg, cfg::WuXueCfg, cfg::WuXueSuitCfg, cfg::WuxueSellCfg>();
}

}  // namespace domain_tables_round_trip1_test
}  // namespace domain_test
