// The row type of every table the game declares, by group header, for the table-file writer.
//
// The writer's Write<Row> is compiled once per row type listed here (TableWriterRows.cpp) and
// declared extern in every other source, so a test that writes a table file does not compile the
// row's writing code again. A table missing from this list is still written correctly, only
// compiled in each source that writes it; a test checks that every registered table is listed.
#pragma once

// config/ActivityTables.h
#define TOOLS_ACTIVITY_ROWS(X)  \
  X(ActivityCfg)                \
  X(ActivityBaseInfoCfg)        \
  X(ActivityInviteCfg)          \
  X(ActivityTreasureHuntingCfg) \
  X(TreasureHuntingRankCfg)     \
  X(RecallCfg)                  \
  X(SpringCfg)                  \
  X(SpringConstantCfg)          \
  X(FestivalActivityCfg)

// config/BattleTables.h
#define TOOLS_BATTLE_ROWS(X) \
  X(BattleCfg)               \
  X(BattleConstantCfg)       \
  X(TrickCfg)                \
  X(TrickPhaseCfg)           \
  X(LoseBattleCfg)           \
  X(MonsterCfg)              \
  X(AIActionCfg)             \
  X(ZhenFaCfg)               \
  X(ZhenFaDescCfg)           \
  X(ZhenYanUpgradeCfg)

// config/BuddyTables.h
#define TOOLS_BUDDY_ROWS(X) \
  X(BuddyCfg)               \
  X(BuddyQualityCfg)        \
  X(BuddyStarCfg)           \
  X(BuddyWishCfg)           \
  X(BuddyTowerCfg)          \
  X(BuddyTowerBuffCfg)      \
  X(TavernCfg)              \
  X(GuaXiangProbabilityCfg) \
  X(GuaXiangAdditionCfg)

// config/ChallengeTables.h
#define TOOLS_CHALLENGE_ROWS(X) \
  X(BossCfg)                    \
  X(TowerCfg)                   \
  X(NewTowerCfg)                \
  X(TowerRankRawardCfg)         \
  X(GrabCfg)                    \
  X(GrabPlaceCfg)               \
  X(FactionFightConstCfg)

// config/DreamTables.h
#define TOOLS_DREAM_ROWS(X) \
  X(DreamPlayCfg)           \
  X(DreamFloorCfg)          \
  X(DreamEndCfg)            \
  X(DreamConstCfg)          \
  X(DreamLevelCfg)          \
  X(DreamTrickCfg)          \
  X(DreamItemCfg)           \
  X(DreamPlotCfg)           \
  X(DreamBattleCfg)         \
  X(DreamRandomEventCfg)    \
  X(DreamAchieveCfg)        \
  X(DreamCardCfg)           \
  X(DreamCardLevelCfg)      \
  X(DreamCardSuitCfg)       \
  X(ZhouGongCfg)            \
  X(ZhouGongLevelCfg)

// config/HomeTables.h
#define TOOLS_HOME_ROWS(X) \
  X(HomeConstCfg)          \
  X(MainRoomUpgradeCfg)    \
  X(RoomCfg)               \
  X(RoomUpgradeCfg)        \
  X(RoomDesignCfg)         \
  X(DecoCfg)               \
  X(DecoUpgradeCfg)        \
  X(DecoGainUpgradeCfg)    \
  X(DecoExtraDropCfg)      \
  X(DecoEvent)             \
  X(DecoEventResult)       \
  X(DecoRandomEvent)       \
  X(HomeRobCostResNumber)  \
  X(HomeResItemNumber)     \
  X(HomegameConstCfg)      \
  X(RandomTaskCfg)

// config/ItemTables.h
#define TOOLS_ITEM_ROWS(X) \
  X(ItemCfg)               \
  X(EquipmentCfg)          \
  X(EquipmentPropCfg)      \
  X(EquipmentQualityCfg)   \
  X(EquipmentUpgradeCfg)   \
  X(GemCfg)                \
  X(ForgeCfg)              \
  X(FormulaCfg)            \
  X(GetCfg)                \
  X(JewelryCfg)            \
  X(JewelryPropCfg)        \
  X(JewelryQualityCfg)     \
  X(JewelryAddCfg)         \
  X(JewelryUpgradeCfg)     \
  X(JewelryUpLevelCfg)     \
  X(JewelryForgeCfg)       \
  X(JewelryDealTimesCfg)   \
  X(JewelryResolveCfg)     \
  X(RecycleConstantCfg)    \
  X(DropMainCfg)

// config/KongfuTables.h
#define TOOLS_KONGFU_ROWS(X)     \
  X(KongfuSoulCfg)               \
  X(KongfuSoulConstCfg)          \
  X(KongfuSoulRandomPropertyCfg) \
  X(KongfuSoulWarehouseCfg)      \
  X(LivingCfg)                   \
  X(LivingProduceCfg)            \
  X(LivingUpgradeCfg)

// config/MapTables.h
#define TOOLS_MAP_ROWS(X) \
  X(MapCfg)               \
  X(SpotCfg)              \
  X(NpcCfg)               \
  X(NpcChatCfg)           \
  X(NpcTypeCfg)           \
  X(ChapterCfg)           \
  X(CannibalCfg)          \
  X(DrinkCfg)             \
  X(TrainCfg)             \
  X(TrainConstantCfg)

// config/MinigameTables.h
#define TOOLS_MINIGAME_ROWS(X) \
  X(MelodyCfg)                 \
  X(MelodySectionCfg)          \
  X(MelodyKeyActionCfg)        \
  X(MelodyConstantCfg)         \
  X(PoemCfg)                   \
  X(PoemConstantCfg)           \
  X(AnswerEverydayCfg)         \
  X(AnswerActivityCfg)         \
  X(AnswerActivityLibraryCfg)  \
  X(ElectionCfg)               \
  X(VoteCfg)                   \
  X(BookCfg)                   \
  X(BookKindCfg)               \
  X(BookLevelCfg)              \
  X(WisdomCfg)                 \
  X(WishingWellConstant)       \
  X(PersonWishingWellCfg)      \
  X(AllWishingWellCfg)         \
  X(WishingWellItemCfg)

// config/MountTables.h
#define TOOLS_MOUNT_ROWS(X) \
  X(MountCfg)               \
  X(MountAdditionCfg)       \
  X(MountLevelCfg)          \
  X(MountEquipCfg)          \
  X(MountEquipLevelCfg)     \
  X(MountProduceRewardCfg)  \
  X(FeedingTroughCfg)

// config/PvpTables.h
#define TOOLS_PVP_ROWS(X)  \
  X(ContestCfg)            \
  X(PointExchangeCfg)      \
  X(FactionPointRawardCfg) \
  X(LadderAi)              \
  X(LadderReward)          \
  X(AttackContestCfg)      \
  X(AttackResourceCfg)     \
  X(BloodyCfg)             \
  X(BloodyDuanweiCfg)      \
  X(BloodyXianShiTaskCfg)  \
  X(BloodyRankReward)

// config/RankTables.h
#define TOOLS_RANK_ROWS(X)   \
  X(RankNameCfg)             \
  X(TitleCfg)                \
  X(CombatRankRewardCfg)     \
  X(AnswerRankReward)        \
  X(SingleRankCfg)           \
  X(AllServerFightCfg)       \
  X(AllServerFightRewardCfg) \
  X(SpouseFightCfg)          \
  X(SpouseFightRewardCfg)

// config/RechargeTables.h
#define TOOLS_RECHARGE_ROWS(X) \
  X(RechargeCfg)               \
  X(FirstRechargeCfg)          \
  X(PrivilegeRebateCfg)        \
  X(MonthCardCfg)              \
  X(SingleRechargeCfg)         \
  X(TwoForOneCfg)              \
  X(EverydayRechargeCfg)       \
  X(AccumulateRechargeCfg)     \
  X(FundCfg)                   \
  X(AccCostCfg)                \
  X(EveryDaySignCfg)           \
  X(EveryDayLoginCfg)          \
  X(TimeTaskCfg)               \
  X(RecommendCfg)              \
  X(GiftBagNameCfg)            \
  X(ActivityNoticeCfg)         \
  X(ActivityRankCfg)           \
  X(ActivityRankRewardCfg)     \
  X(SkyWelfareCfg)

// config/RoleTables.h
#define TOOLS_ROLE_ROWS(X) \
  X(RoleCfg)               \
  X(RoleUpgradeCfg)        \
  X(MenPaiCfg)             \
  X(MenPaiLevelCfg)        \
  X(TranMenpaiCfg)         \
  X(TranMenpaiConstCfg)    \
  X(VeinCfg)               \
  X(VeinBreakCfg)          \
  X(EvaluateCfg)           \
  X(MaskTypeCfg)           \
  X(MedalCategoryCfg)      \
  X(MedalCfg)              \
  X(MedalConditonCfg)      \
  X(Name1Cfg)              \
  X(Name3Cfg)              \
  X(AchieveCfg)            \
  X(PropTypeCfg)           \
  X(NewCombatPowerCfg)     \
  X(CombatCfg)             \
  X(WorldLevelCfg)

// config/SkillTables.h
#define TOOLS_SKILL_ROWS(X) \
  X(SkillCfg)               \
  X(SkillUpgradeCfg)        \
  X(ScriptureConstant)      \
  X(ScriptureSkillCfg)      \
  X(SimPoolExplainCfg)      \
  X(DrawCardCfg)            \
  X(TrialCfg)               \
  X(UpgradeWuXueCfg)        \
  X(KnowledgeCfg)           \
  X(WuXueCfg)               \
  X(WuXueSuitCfg)           \
  X(WuxueSellCfg)

// config/SocialTables.h
#define TOOLS_SOCIAL_ROWS(X)    \
  X(ChatCDCfg)                  \
  X(ChatCfg)                    \
  X(ChatRoom)                   \
  X(FactionCfg)                 \
  X(FactionManagerCfg)          \
  X(FactionName1Cfg)            \
  X(FactionName2Cfg)            \
  X(FactionAnswerCfg)           \
  X(CreateFactionActivityCfg)   \
  X(MarryCfg)                   \
  X(MarryTimeCfg)               \
  X(MarryAgeCfg)                \
  X(SpouseCfg)                  \
  X(IntimacyCfg)                \
  X(SwornConstCfg)              \
  X(SwornLevelCfg)              \
  X(SwornCfg)                   \
  X(SwornSoulCourageCfg)        \
  X(SwornSoulCourageUpgradeCfg) \
  X(SwornSoulRandomPropertyCfg)

// config/TaskTables.h
#define TOOLS_TASK_ROWS(X) \
  X(TaskCfg)               \
  X(EndConditionCfg)       \
  X(TaskBossActivityCfg)   \
  X(TaskBossCfg)           \
  X(TaskBossGroupCfg)      \
  X(PlotCfg)               \
  X(PlotPhaseCfg)          \
  X(TrailCfg)              \
  X(LogicTreeCfg)          \
  X(GuideCfg)              \
  X(GuidePhaseCfg)         \
  X(FunctionCfg)           \
  X(FunctionExplainCfg)    \
  X(NpcGuideCfg)           \
  X(StrategyCategoryCfg)   \
  X(StrategyCfg)

// config/TextTables.h
#define TOOLS_TEXT_ROWS(X) \
  X(Strings)               \
  X(AudioCfg)              \
  X(AudioTypeCfg)          \
  X(PlayListCfg)           \
  X(ReverbPreset)          \
  X(TerrainSurfaceCfg)     \
  X(PlatformLoginCfg)      \
  X(ChannelCfg)            \
  X(ChannelDownCfg)        \
  X(NotificationCfg)       \
  X(TipsCfg)               \
  X(NoticeCfg)             \
  X(NoticeKongfuSoulCfg)   \
  X(NoticeBaoyuCfg)        \
  X(NoticeEquipmentCfg)    \
  X(NoticeLingshiCfg)      \
  X(NoticeLudingCfg)       \
  X(NoticeRankCfg)         \
  X(NoticeShenZhuangCfg)   \
  X(NoticeWuxueCfg)

// config/TradeTables.h
#define TOOLS_TRADE_ROWS(X) \
  X(DealCategoryCfg)        \
  X(DealCfg)                \
  X(DealConstCfg)           \
  X(DealKongfuSoulRPCfg)    \
  X(DealRoomDesignRPCfg)    \
  X(ShopCfg)                \
  X(MarketCategoryCfg)      \
  X(MarketCfg)

// Joins the groups above into one list, applying the macro passed as X to each row type. Nothing
// is put between the expansions, so X must supply its own semicolon or comma: if X(Row) is defined
// as "struct Row;", the result is a run of declarations. This header includes nothing, so any
// declarations that X relies on must come before the point of expansion. A new group has to be
// added here as well, or its rows stay out of the full list. Each row should be listed once,
// because a repeated name is expanded twice.
#define TOOLS_TABLE_ROWS(X) \
  TOOLS_ACTIVITY_ROWS(X)    \
  TOOLS_BATTLE_ROWS(X)      \
  TOOLS_BUDDY_ROWS(X)       \
  TOOLS_CHALLENGE_ROWS(X)   \
  TOOLS_DREAM_ROWS(X)       \
  TOOLS_HOME_ROWS(X)        \
  TOOLS_ITEM_ROWS(X)        \
  TOOLS_KONGFU_ROWS(X)      \
  TOOLS_MAP_ROWS(X)         \
  TOOLS_MINIGAME_ROWS(X)    \
  TOOLS_MOUNT_ROWS(X)       \
  TOOLS_PVP_ROWS(X)         \
  TOOLS_RANK_ROWS(X)        \
  TOOLS_RECHARGE_ROWS(X)    \
  TOOLS_ROLE_ROWS(X)        \
  TOOLS_SKILL_ROWS(X)       \
  TOOLS_SOCIAL_ROWS(X)      \
  TOOLS_TASK_ROWS(X)        \
  TOOLS_TEXT_ROWS(X)        \
  TOOLS_TRADE_ROWS(X)
