#include "config/CfgManager.h"

#include <exception>
#include <map>
#include <set>

#include "config/RetiredTables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resets.h"

namespace cfg {

namespace {

struct LoadStates {
  std::map<std::string, CfgManager::FileState> byName;
};

LoadStates& States() {
  static LoadStates states;
  return states;
}

// Wraps a table's loader so that the registry learns how its file's last load ended.
OnLoaded Tracked(const std::string& name, OnLoaded inner) {
  return [name, inner = std::move(inner)](const Bytes& bytes) {
    try {
      inner(bytes);
    } catch (...) {
      States().byName[name] = CfgManager::FileState::Failed;
      throw;
    }
    States().byName[name] = CfgManager::FileState::Loaded;
  };
}

const char* const kEarlyGroup[] = {"cfg.Strings.oc",      "cfg.AudioCfg.oc",
                                   "cfg.AudioTypeCfg.oc", "cfg.NotificationCfg.oc",
                                   "cfg.Consts.oc",       "cfg.PlatformLoginCfg.oc"};

}  // namespace

const std::vector<std::string>& CfgManager::FileNames() {
  static const std::vector<std::string> names = {"cfg.NoticeRankCfg.oc",
                                                 "cfg.PointExchangeCfg.oc",
                                                 "cfg.VeinBreakCfg.oc",
                                                 "cfg.BattleConstantCfg.oc",
                                                 "cfg.NoticeCfg.oc",
                                                 "cfg.GuideCfg.oc",
                                                 "cfg.ActivityBaseInfoCfg.oc",
                                                 "cfg.SwornSoulRandomPropertyCfg.oc",
                                                 "cfg.ChannelCfg.oc",
                                                 "cfg.PoemConstantCfg.oc",
                                                 "cfg.WorldLevelCfg.oc",
                                                 "cfg.TrialCfg.oc",
                                                 "cfg.SkillUpgradeCfg.oc",
                                                 "cfg.DealCfg.oc",
                                                 "cfg.MedalCategoryCfg.oc",
                                                 "cfg.LogicTreeCfg.oc",
                                                 "cfg.CombatRankRewardCfg.oc",
                                                 "cfg.ZhenFaDescCfg.oc",
                                                 "cfg.DecoCfg.oc",
                                                 "cfg.Strings.oc",
                                                 "cfg.JewelryUpLevelCfg.oc",
                                                 "cfg.PrivilegeRebateCfg.oc",
                                                 "cfg.WisdomCfg.oc",
                                                 "cfg.MaskTypeCfg.oc",
                                                 "cfg.ScriptureSkillCfg.oc",
                                                 "cfg.LadderReward.oc",
                                                 "cfg.MonsterCfg.oc",
                                                 "cfg.SwornLevelCfg.oc",
                                                 "cfg.TowerCfg.oc",
                                                 "cfg.LivingCfg.oc",
                                                 "cfg.DealRoomDesignRPCfg.oc",
                                                 "cfg.JewelryCfg.oc",
                                                 "cfg.ChannelDownCfg.oc",
                                                 "cfg.AnswerActivityLibraryCfg.oc",
                                                 "cfg.RecommendCfg.oc",
                                                 "cfg.TranMenpaiConstCfg.oc",
                                                 "cfg.FactionName2Cfg.oc",
                                                 "cfg.MedalCfg.oc",
                                                 "cfg.FactionName1Cfg.oc",
                                                 "cfg.MainRoomUpgradeCfg.oc",
                                                 "cfg.WishingWellItemCfg.oc",
                                                 "cfg.JewelryUpgradeCfg.oc",
                                                 "cfg.DecoUpgradeCfg.oc",
                                                 "cfg.BuddyTowerBuffCfg.oc",
                                                 "cfg.BuddyQualityCfg.oc",
                                                 "cfg.AccumulateRechargeCfg.oc",
                                                 "cfg.DreamTrickCfg.oc",
                                                 "cfg.TaskBossGroupCfg.oc",
                                                 "cfg.DreamPlotCfg.oc",
                                                 "cfg.TerrainSurfaceCfg.oc",
                                                 "cfg.NewCombatPowerCfg.oc",
                                                 "cfg.SingleRankCfg.oc",
                                                 "cfg.SingleRechargeCfg.oc",
                                                 "cfg.EndConditionCfg.oc",
                                                 "cfg.DecoRandomEvent.oc",
                                                 "cfg.TitleCfg.oc",
                                                 "cfg.EquipmentCfg.oc",
                                                 "cfg.PlotCfg.oc",
                                                 "cfg.CannibalCfg.oc",
                                                 "cfg.RandomTaskCfg.oc",
                                                 "cfg.BattleCfg.oc",
                                                 "cfg.ZhenYanUpgradeCfg.oc",
                                                 "cfg.BuddyCfg.oc",
                                                 "cfg.CreateFactionActivityCfg.oc",
                                                 "cfg.LivingUpgradeCfg.oc",
                                                 "cfg.NoticeShenZhuangCfg.oc",
                                                 "cfg.StrategyCategoryCfg.oc",
                                                 "cfg.DropMainCfg.oc",
                                                 "cfg.MelodyKeyActionCfg.oc",
                                                 "cfg.NewTowerCfg.oc",
                                                 "cfg.AccCostCfg.oc",
                                                 "cfg.VoteCfg.oc",
                                                 "cfg.ActivityNoticeCfg.oc",
                                                 "cfg.TrailCfg.oc",
                                                 "cfg.BloodyRankReward.oc",
                                                 "cfg.AudioTypeCfg.oc",
                                                 "cfg.DrawCardCfg.oc",
                                                 "cfg.HomeResItemNumber.oc",
                                                 "cfg.PoemCfg.oc",
                                                 "cfg.FunctionCfg.oc",
                                                 "cfg.DealKongfuSoulRPCfg.oc",
                                                 "cfg.BuddyTowerCfg.oc",
                                                 "cfg.SkillCfg.oc",
                                                 "cfg.Name3Cfg.oc",
                                                 "cfg.ChatRoom.oc",
                                                 "cfg.GuaXiangAdditionCfg.oc",
                                                 "cfg.ChapterCfg.oc",
                                                 "cfg.DecoEventResult.oc",
                                                 "cfg.TaskBossActivityCfg.oc",
                                                 "cfg.RoleCfg.oc",
                                                 "cfg.EveryDaySignCfg.oc",
                                                 "cfg.SwornSoulCourageCfg.oc",
                                                 "cfg.SpringCfg.oc",
                                                 "cfg.FactionAnswerCfg.oc",
                                                 "cfg.TipsCfg.oc",
                                                 "cfg.AchieveCfg.oc",
                                                 "cfg.PropTypeCfg.oc",
                                                 "cfg.FirstRechargeCfg.oc",
                                                 "cfg.ZhenFaCfg.oc",
                                                 "cfg.KongfuSoulRandomPropertyCfg.oc",
                                                 "cfg.DreamCardCfg.oc",
                                                 "cfg.SpringConstantCfg.oc",
                                                 "cfg.RecycleConstantCfg.oc",
                                                 "cfg.NpcCfg.oc",
                                                 "cfg.SwornConstCfg.oc",
                                                 "cfg.ChatCfg.oc",
                                                 "cfg.HomegameConstCfg.oc",
                                                 "cfg.WishingWellConstant.oc",
                                                 "cfg.BloodyCfg.oc",
                                                 "cfg.ElectionCfg.oc",
                                                 "cfg.DecoExtraDropCfg.oc",
                                                 "cfg.EverydayRechargeCfg.oc",
                                                 "cfg.SwornCfg.oc",
                                                 "cfg.PlayListCfg.oc",
                                                 "cfg.DealCategoryCfg.oc",
                                                 "cfg.GrabPlaceCfg.oc",
                                                 "cfg.MountCfg.oc",
                                                 "cfg.JewelryDealTimesCfg.oc",
                                                 "cfg.GiftBagNameCfg.oc",
                                                 "cfg.RoomDesignCfg.oc",
                                                 "cfg.AnswerRankReward.oc",
                                                 "cfg.FactionCfg.oc",
                                                 "cfg.StrategyCfg.oc",
                                                 "cfg.AttackResourceCfg.oc",
                                                 "cfg.NoticeLudingCfg.oc",
                                                 "cfg.MarryTimeCfg.oc",
                                                 "cfg.RoomUpgradeCfg.oc",
                                                 "cfg.MarketCategoryCfg.oc",
                                                 "cfg.KongfuSoulCfg.oc",
                                                 "cfg.GemCfg.oc",
                                                 "cfg.DreamConstCfg.oc",
                                                 "cfg.RoomCfg.oc",
                                                 "cfg.MenPaiCfg.oc",
                                                 "cfg.EvaluateCfg.oc",
                                                 "cfg.TrickPhaseCfg.oc",
                                                 "cfg.KongfuSoulConstCfg.oc",
                                                 "cfg.DreamItemCfg.oc",
                                                 "cfg.TimeTaskCfg.oc",
                                                 "cfg.NoticeKongfuSoulCfg.oc",
                                                 "cfg.DreamAchieveCfg.oc",
                                                 "cfg.AllServerFightRewardCfg.oc",
                                                 "cfg.MelodySectionCfg.oc",
                                                 "cfg.MountLevelCfg.oc",
                                                 "cfg.NoticeWuxueCfg.oc",
                                                 "cfg.BossCfg.oc",
                                                 "cfg.EveryDayLoginCfg.oc",
                                                 "cfg.BookKindCfg.oc",
                                                 "cfg.MarryAgeCfg.oc",
                                                 "cfg.WuXueCfg.oc",
                                                 "cfg.ZhouGongCfg.oc",
                                                 "cfg.ActivityRankCfg.oc",
                                                 "cfg.DreamCardSuitCfg.oc",
                                                 "cfg.BloodyXianShiTaskCfg.oc",
                                                 "cfg.GuaXiangProbabilityCfg.oc",
                                                 "cfg.TaskBossCfg.oc",
                                                 "cfg.MarketCfg.oc",
                                                 "cfg.PlotPhaseCfg.oc",
                                                 "cfg.FunctionExplainCfg.oc",
                                                 "cfg.NoticeLingshiCfg.oc",
                                                 "cfg.TrainCfg.oc",
                                                 "cfg.ActivityInviteCfg.oc",
                                                 "cfg.RankNameCfg.oc",
                                                 "cfg.RechargeCfg.oc",
                                                 "cfg.FeedingTroughCfg.oc",
                                                 "cfg.MenPaiLevelCfg.oc",
                                                 "cfg.MountProduceRewardCfg.oc",
                                                 "cfg.ActivityTreasureHuntingCfg.oc",
                                                 "cfg.LoseBattleCfg.oc",
                                                 "cfg.TwoForOneCfg.oc",
                                                 "cfg.GuidePhaseCfg.oc",
                                                 "cfg.SpouseCfg.oc",
                                                 "cfg.FundCfg.oc",
                                                 "cfg.ReverbPreset.oc",
                                                 "cfg.LadderAi.oc",
                                                 "cfg.JewelryPropCfg.oc",
                                                 "cfg.TowerRankRawardCfg.oc",
                                                 "cfg.MountEquipCfg.oc",
                                                 "cfg.PlatformLoginCfg.oc",
                                                 "cfg.DealConstCfg.oc",
                                                 "cfg.RoleUpgradeCfg.oc",
                                                 "cfg.AnswerEverydayCfg.oc",
                                                 "cfg.DreamRandomEventCfg.oc",
                                                 "cfg.DreamPlayCfg.oc",
                                                 "cfg.MedalConditonCfg.oc",
                                                 "cfg.HomeRobCostResNumber.oc",
                                                 "cfg.GrabCfg.oc",
                                                 "cfg.FormulaCfg.oc",
                                                 "cfg.SwornSoulCourageUpgradeCfg.oc",
                                                 "cfg.VeinCfg.oc",
                                                 "cfg.AIActionCfg.oc",
                                                 "cfg.TavernCfg.oc",
                                                 "cfg.DreamEndCfg.oc",
                                                 "cfg.AllWishingWellCfg.oc",
                                                 "cfg.BookLevelCfg.oc",
                                                 "cfg.AnswerActivityCfg.oc",
                                                 "cfg.UpgradeWuXueCfg.oc",
                                                 "cfg.NotificationCfg.oc",
                                                 "cfg.ZhouGongLevelCfg.oc",
                                                 "cfg.HomeConstCfg.oc",
                                                 "cfg.DreamBattleCfg.oc",
                                                 "cfg.TreasureHuntingRankCfg.oc",
                                                 "cfg.NoticeEquipmentCfg.oc",
                                                 "cfg.MelodyCfg.oc",
                                                 "cfg.FactionFightConstCfg.oc",
                                                 "cfg.JewelryForgeCfg.oc",
                                                 "cfg.RecallCfg.oc",
                                                 "cfg.DrinkCfg.oc",
                                                 "cfg.WuxueSellCfg.oc",
                                                 "cfg.SpouseFightCfg.oc",
                                                 "cfg.SkyWelfareCfg.oc",
                                                 "cfg.IntimacyCfg.oc",
                                                 "cfg.MonthCardCfg.oc",
                                                 "cfg.JewelryAddCfg.oc",
                                                 "cfg.NpcChatCfg.oc",
                                                 "cfg.FactionManagerCfg.oc",
                                                 "cfg.AllServerFightCfg.oc",
                                                 "cfg.SpotCfg.oc",
                                                 "cfg.SpouseFightRewardCfg.oc",
                                                 "cfg.ForgeCfg.oc",
                                                 "cfg.PersonWishingWellCfg.oc",
                                                 "cfg.GetCfg.oc",
                                                 "cfg.KnowledgeCfg.oc",
                                                 "cfg.MountEquipLevelCfg.oc",
                                                 "cfg.JewelryResolveCfg.oc",
                                                 "cfg.KongfuSoulWarehouseCfg.oc",
                                                 "cfg.BuddyStarCfg.oc",
                                                 "cfg.TrickCfg.oc",
                                                 "cfg.CombatCfg.oc",
                                                 "cfg.NoticeBaoyuCfg.oc",
                                                 "cfg.ItemCfg.oc",
                                                 "cfg.TranMenpaiCfg.oc",
                                                 "cfg.MelodyConstantCfg.oc",
                                                 "cfg.ActivityCfg.oc",
                                                 "cfg.NpcGuideCfg.oc",
                                                 "cfg.AudioCfg.oc",
                                                 "cfg.EquipmentUpgradeCfg.oc",
                                                 "cfg.BuddyWishCfg.oc",
                                                 "cfg.FestivalActivityCfg.oc",
                                                 "cfg.BloodyDuanweiCfg.oc",
                                                 "cfg.EquipmentPropCfg.oc",
                                                 "cfg.TaskCfg.oc",
                                                 "cfg.MapCfg.oc",
                                                 "cfg.Name1Cfg.oc",
                                                 "cfg.LivingProduceCfg.oc",
                                                 "cfg.MarryCfg.oc",
                                                 "cfg.ShopCfg.oc",
                                                 "cfg.ChatCDCfg.oc",
                                                 "cfg.ScriptureConstant.oc",
                                                 "cfg.DreamFloorCfg.oc",
                                                 "cfg.ActivityRankRewardCfg.oc",
                                                 "cfg.BookCfg.oc",
                                                 "cfg.DreamCardLevelCfg.oc",
                                                 "cfg.EquipmentQualityCfg.oc",
                                                 "cfg.DecoGainUpgradeCfg.oc",
                                                 "cfg.MountAdditionCfg.oc",
                                                 "cfg.NpcTypeCfg.oc",
                                                 "cfg.TrainConstantCfg.oc",
                                                 "cfg.JewelryQualityCfg.oc",
                                                 "cfg.DreamLevelCfg.oc",
                                                 "cfg.DecoEvent.oc",
                                                 "cfg.SimPoolExplainCfg.oc",
                                                 "cfg.WuXueSuitCfg.oc",
                                                 "cfg.AttackContestCfg.oc",
                                                 "cfg.ContestCfg.oc",
                                                 "cfg.FactionPointRawardCfg.oc",
                                                 "cfg.Consts.oc"};
  return names;
}

LoaderMap CfgManager::Loaders() {
  LoaderMap loaders;
  RegisterCoreTables(loaders);
  RegisterDomainTables(loaders);
  return loaders;
}

CfgManager::Registry CfgManager::GetAll() {
  LoaderMap loaders = Loaders();
  Registry registry;
  registry.reserve(FileNames().size());
  std::set<std::string> named;
  for (const auto& name : FileNames()) {
    named.insert(name);
    auto it = loaders.find(name);
    if (it == loaders.end()) {
      engine::Log::Warning("[CfgManager.GetAll] no table class for " + name + ", skipped");
      continue;
    }
    registry.push_back(Entry{name, Tracked(name, it->second)});
  }
  for (const auto& [name, loader] : loaders) {
    if (!named.count(name)) {
      engine::Log::Error("[CfgManager.GetAll] " + name + " is not a file of the registry, skipped");
    }
  }
  return registry;
}

CfgManager::Registry CfgManager::EarlyGroup() {
  LoaderMap loaders;
  RegisterCoreTables(loaders);
  Registry group;
  for (const char* name : kEarlyGroup) {
    auto it = loaders.find(name);
    if (it == loaders.end()) continue;  // the core tables are always built
    group.push_back(Entry{name, Tracked(name, it->second)});
  }
  return group;
}

CfgManager::FileState CfgManager::StateOf(const std::string& name) {
  auto it = States().byName.find(name);
  if (it != States().byName.end()) return it->second;
  LoaderMap loaders = Loaders();
  return loaders.count(name) ? FileState::NotLoaded : FileState::NotBuilt;
}

std::vector<std::string> CfgManager::LoadedFiles() {
  std::vector<std::string> out;
  for (const auto& name : FileNames()) {
    auto it = States().byName.find(name);
    if (it != States().byName.end() && it->second == FileState::Loaded) out.push_back(name);
  }
  return out;
}

CfgManager::Report CfgManager::GetReport() {
  LoaderMap loaders = Loaders();
  Report report;
  for (const auto& name : FileNames()) {
    ++report.total;
    if (!loaders.count(name)) {
      report.notBuilt.push_back(name);
      continue;
    }
    ++report.built;
    auto it = States().byName.find(name);
    if (it == States().byName.end() || it->second == FileState::NotLoaded) {
      report.notLoaded.push_back(name);
    } else if (it->second == FileState::Loaded) {
      ++report.loaded;
    } else {
      report.failed.push_back(name);
    }
  }
  return report;
}

CfgManager::Report CfgManager::LoadFiles(const Registry& entries) {
  for (const auto& entry : entries) {
    const std::string path = "res/cfg/" + entry.name;
    const auto file = engine::FileSystem::ResolveOrPackaged(path);
    std::string error;
    auto bytes = file.empty() ? std::nullopt : engine::FileSystem::ReadBytes(file, &error);
    if (!bytes) {
      engine::Log::Error((file.empty() ? path : file.string()) + " " +
                         (error.empty() ? std::string("cannot be read") : error));
      continue;
    }
    try {
      entry.onLoaded(*bytes);
    } catch (const std::exception& e) {
      engine::Log::Error("[CfgManager.LoadFiles] " + entry.name + ": " + e.what());
    } catch (...) {
      engine::Log::Error("[CfgManager.LoadFiles] " + entry.name + ": unknown error");
    }
  }
  return GetReport();
}

void CfgManager::Reset() {
  States().byName.clear();
}
const engine::Resets::Entry kResetEntry("cfg::CfgManager", engine::Resets::kConfig,
                                        &CfgManager::Reset);

void CfgManager::ResetAllTables() {
  Loaders();  // every built table is in the catalog afterwards
  for (const auto* info : TableCatalog::Instance().All()) info->reset();
  RetiredTables::Release();
  Reset();
}

}  // namespace cfg
