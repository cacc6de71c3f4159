// The one list of the game's tables.
//
// Every table file of the registry, in registry order (the order in which the shell queues them
// at the first login), with the group of its row: Text for config/TextTables.h, Home for
// config/HomeTables.h, and so on. Adding a table is one line here; everything else that names
// the tables is made from this list:
//   - the registry's file names (CfgManager::FileNames, with the constants record last);
//   - each group header's extern declaration of its tables' instances;
//   - each group source's instances of its tables and the loaders it registers;
//   - the table-file writer's compiled Write<Row> (common/TableWriter.h).
// It includes nothing, so a header that only needs the names (the writer's) stays light.
#pragma once

// X(C, Group, Row) for every table; C is passed through unchanged.
#define CFG_TABLES(X, C)                     \
  X(C, Text, NoticeRankCfg)                  \
  X(C, Pvp, PointExchangeCfg)                \
  X(C, Role, VeinBreakCfg)                   \
  X(C, Battle, BattleConstantCfg)            \
  X(C, Text, NoticeCfg)                      \
  X(C, Task, GuideCfg)                       \
  X(C, Activity, ActivityBaseInfoCfg)        \
  X(C, Social, SwornSoulRandomPropertyCfg)   \
  X(C, Text, ChannelCfg)                     \
  X(C, Minigame, PoemConstantCfg)            \
  X(C, Role, WorldLevelCfg)                  \
  X(C, Skill, TrialCfg)                      \
  X(C, Skill, SkillUpgradeCfg)               \
  X(C, Trade, DealCfg)                       \
  X(C, Role, MedalCategoryCfg)               \
  X(C, Task, LogicTreeCfg)                   \
  X(C, Rank, CombatRankRewardCfg)            \
  X(C, Battle, ZhenFaDescCfg)                \
  X(C, Home, DecoCfg)                        \
  X(C, Text, Strings)                        \
  X(C, Item, JewelryUpLevelCfg)              \
  X(C, Recharge, PrivilegeRebateCfg)         \
  X(C, Minigame, WisdomCfg)                  \
  X(C, Role, MaskTypeCfg)                    \
  X(C, Skill, ScriptureSkillCfg)             \
  X(C, Pvp, LadderReward)                    \
  X(C, Battle, MonsterCfg)                   \
  X(C, Social, SwornLevelCfg)                \
  X(C, Challenge, TowerCfg)                  \
  X(C, Kongfu, LivingCfg)                    \
  X(C, Trade, DealRoomDesignRPCfg)           \
  X(C, Item, JewelryCfg)                     \
  X(C, Text, ChannelDownCfg)                 \
  X(C, Minigame, AnswerActivityLibraryCfg)   \
  X(C, Recharge, RecommendCfg)               \
  X(C, Role, TranMenpaiConstCfg)             \
  X(C, Social, FactionName2Cfg)              \
  X(C, Role, MedalCfg)                       \
  X(C, Social, FactionName1Cfg)              \
  X(C, Home, MainRoomUpgradeCfg)             \
  X(C, Minigame, WishingWellItemCfg)         \
  X(C, Item, JewelryUpgradeCfg)              \
  X(C, Home, DecoUpgradeCfg)                 \
  X(C, Buddy, BuddyTowerBuffCfg)             \
  X(C, Buddy, BuddyQualityCfg)               \
  X(C, Recharge, AccumulateRechargeCfg)      \
  X(C, Dream, DreamTrickCfg)                 \
  X(C, Task, TaskBossGroupCfg)               \
  X(C, Dream, DreamPlotCfg)                  \
  X(C, Text, TerrainSurfaceCfg)              \
  X(C, Role, NewCombatPowerCfg)              \
  X(C, Rank, SingleRankCfg)                  \
  X(C, Recharge, SingleRechargeCfg)          \
  X(C, Task, EndConditionCfg)                \
  X(C, Home, DecoRandomEvent)                \
  X(C, Rank, TitleCfg)                       \
  X(C, Item, EquipmentCfg)                   \
  X(C, Task, PlotCfg)                        \
  X(C, Map, CannibalCfg)                     \
  X(C, Home, RandomTaskCfg)                  \
  X(C, Battle, BattleCfg)                    \
  X(C, Battle, ZhenYanUpgradeCfg)            \
  X(C, Buddy, BuddyCfg)                      \
  X(C, Social, CreateFactionActivityCfg)     \
  X(C, Kongfu, LivingUpgradeCfg)             \
  X(C, Text, NoticeShenZhuangCfg)            \
  X(C, Task, StrategyCategoryCfg)            \
  X(C, Item, DropMainCfg)                    \
  X(C, Minigame, MelodyKeyActionCfg)         \
  X(C, Challenge, NewTowerCfg)               \
  X(C, Recharge, AccCostCfg)                 \
  X(C, Minigame, VoteCfg)                    \
  X(C, Recharge, ActivityNoticeCfg)          \
  X(C, Task, TrailCfg)                       \
  X(C, Pvp, BloodyRankReward)                \
  X(C, Text, AudioTypeCfg)                   \
  X(C, Skill, DrawCardCfg)                   \
  X(C, Home, HomeResItemNumber)              \
  X(C, Minigame, PoemCfg)                    \
  X(C, Task, FunctionCfg)                    \
  X(C, Trade, DealKongfuSoulRPCfg)           \
  X(C, Buddy, BuddyTowerCfg)                 \
  X(C, Skill, SkillCfg)                      \
  X(C, Role, Name3Cfg)                       \
  X(C, Social, ChatRoom)                     \
  X(C, Buddy, GuaXiangAdditionCfg)           \
  X(C, Map, ChapterCfg)                      \
  X(C, Home, DecoEventResult)                \
  X(C, Task, TaskBossActivityCfg)            \
  X(C, Role, RoleCfg)                        \
  X(C, Recharge, EveryDaySignCfg)            \
  X(C, Social, SwornSoulCourageCfg)          \
  X(C, Activity, SpringCfg)                  \
  X(C, Social, FactionAnswerCfg)             \
  X(C, Text, TipsCfg)                        \
  X(C, Role, AchieveCfg)                     \
  X(C, Role, PropTypeCfg)                    \
  X(C, Recharge, FirstRechargeCfg)           \
  X(C, Battle, ZhenFaCfg)                    \
  X(C, Kongfu, KongfuSoulRandomPropertyCfg)  \
  X(C, Dream, DreamCardCfg)                  \
  X(C, Activity, SpringConstantCfg)          \
  X(C, Item, RecycleConstantCfg)             \
  X(C, Map, NpcCfg)                          \
  X(C, Social, SwornConstCfg)                \
  X(C, Social, ChatCfg)                      \
  X(C, Home, HomegameConstCfg)               \
  X(C, Minigame, WishingWellConstant)        \
  X(C, Pvp, BloodyCfg)                       \
  X(C, Minigame, ElectionCfg)                \
  X(C, Home, DecoExtraDropCfg)               \
  X(C, Recharge, EverydayRechargeCfg)        \
  X(C, Social, SwornCfg)                     \
  X(C, Text, PlayListCfg)                    \
  X(C, Trade, DealCategoryCfg)               \
  X(C, Challenge, GrabPlaceCfg)              \
  X(C, Mount, MountCfg)                      \
  X(C, Item, JewelryDealTimesCfg)            \
  X(C, Recharge, GiftBagNameCfg)             \
  X(C, Home, RoomDesignCfg)                  \
  X(C, Rank, AnswerRankReward)               \
  X(C, Social, FactionCfg)                   \
  X(C, Task, StrategyCfg)                    \
  X(C, Pvp, AttackResourceCfg)               \
  X(C, Text, NoticeLudingCfg)                \
  X(C, Social, MarryTimeCfg)                 \
  X(C, Home, RoomUpgradeCfg)                 \
  X(C, Trade, MarketCategoryCfg)             \
  X(C, Kongfu, KongfuSoulCfg)                \
  X(C, Item, GemCfg)                         \
  X(C, Dream, DreamConstCfg)                 \
  X(C, Home, RoomCfg)                        \
  X(C, Role, MenPaiCfg)                      \
  X(C, Role, EvaluateCfg)                    \
  X(C, Battle, TrickPhaseCfg)                \
  X(C, Kongfu, KongfuSoulConstCfg)           \
  X(C, Dream, DreamItemCfg)                  \
  X(C, Recharge, TimeTaskCfg)                \
  X(C, Text, NoticeKongfuSoulCfg)            \
  X(C, Dream, DreamAchieveCfg)               \
  X(C, Rank, AllServerFightRewardCfg)        \
  X(C, Minigame, MelodySectionCfg)           \
  X(C, Mount, MountLevelCfg)                 \
  X(C, Text, NoticeWuxueCfg)                 \
  X(C, Challenge, BossCfg)                   \
  X(C, Recharge, EveryDayLoginCfg)           \
  X(C, Minigame, BookKindCfg)                \
  X(C, Social, MarryAgeCfg)                  \
  X(C, Skill, WuXueCfg)                      \
  X(C, Dream, ZhouGongCfg)                   \
  X(C, Recharge, ActivityRankCfg)            \
  X(C, Dream, DreamCardSuitCfg)              \
  X(C, Pvp, BloodyXianShiTaskCfg)            \
  X(C, Buddy, GuaXiangProbabilityCfg)        \
  X(C, Task, TaskBossCfg)                    \
  X(C, Trade, MarketCfg)                     \
  X(C, Task, PlotPhaseCfg)                   \
  X(C, Task, FunctionExplainCfg)             \
  X(C, Text, NoticeLingshiCfg)               \
  X(C, Map, TrainCfg)                        \
  X(C, Activity, ActivityInviteCfg)          \
  X(C, Rank, RankNameCfg)                    \
  X(C, Recharge, RechargeCfg)                \
  X(C, Mount, FeedingTroughCfg)              \
  X(C, Role, MenPaiLevelCfg)                 \
  X(C, Mount, MountProduceRewardCfg)         \
  X(C, Activity, ActivityTreasureHuntingCfg) \
  X(C, Battle, LoseBattleCfg)                \
  X(C, Recharge, TwoForOneCfg)               \
  X(C, Task, GuidePhaseCfg)                  \
  X(C, Social, SpouseCfg)                    \
  X(C, Recharge, FundCfg)                    \
  X(C, Text, ReverbPreset)                   \
  X(C, Pvp, LadderAi)                        \
  X(C, Item, JewelryPropCfg)                 \
  X(C, Challenge, TowerRankRawardCfg)        \
  X(C, Mount, MountEquipCfg)                 \
  X(C, Text, PlatformLoginCfg)               \
  X(C, Trade, DealConstCfg)                  \
  X(C, Role, RoleUpgradeCfg)                 \
  X(C, Minigame, AnswerEverydayCfg)          \
  X(C, Dream, DreamRandomEventCfg)           \
  X(C, Dream, DreamPlayCfg)                  \
  X(C, Role, MedalConditonCfg)               \
  X(C, Home, HomeRobCostResNumber)           \
  X(C, Challenge, GrabCfg)                   \
  X(C, Item, FormulaCfg)                     \
  X(C, Social, SwornSoulCourageUpgradeCfg)   \
  X(C, Role, VeinCfg)                        \
  X(C, Battle, AIActionCfg)                  \
  X(C, Buddy, TavernCfg)                     \
  X(C, Dream, DreamEndCfg)                   \
  X(C, Minigame, AllWishingWellCfg)          \
  X(C, Minigame, BookLevelCfg)               \
  X(C, Minigame, AnswerActivityCfg)          \
  X(C, Skill, UpgradeWuXueCfg)               \
  X(C, Text, NotificationCfg)                \
  X(C, Dream, ZhouGongLevelCfg)              \
  X(C, Home, HomeConstCfg)                   \
  X(C, Dream, DreamBattleCfg)                \
  X(C, Activity, TreasureHuntingRankCfg)     \
  X(C, Text, NoticeEquipmentCfg)             \
  X(C, Minigame, MelodyCfg)                  \
  X(C, Challenge, FactionFightConstCfg)      \
  X(C, Item, JewelryForgeCfg)                \
  X(C, Activity, RecallCfg)                  \
  X(C, Map, DrinkCfg)                        \
  X(C, Skill, WuxueSellCfg)                  \
  X(C, Rank, SpouseFightCfg)                 \
  X(C, Recharge, SkyWelfareCfg)              \
  X(C, Social, IntimacyCfg)                  \
  X(C, Recharge, MonthCardCfg)               \
  X(C, Item, JewelryAddCfg)                  \
  X(C, Map, NpcChatCfg)                      \
  X(C, Social, FactionManagerCfg)            \
  X(C, Rank, AllServerFightCfg)              \
  X(C, Map, SpotCfg)                         \
  X(C, Rank, SpouseFightRewardCfg)           \
  X(C, Item, ForgeCfg)                       \
  X(C, Minigame, PersonWishingWellCfg)       \
  X(C, Item, GetCfg)                         \
  X(C, Skill, KnowledgeCfg)                  \
  X(C, Mount, MountEquipLevelCfg)            \
  X(C, Item, JewelryResolveCfg)              \
  X(C, Kongfu, KongfuSoulWarehouseCfg)       \
  X(C, Buddy, BuddyStarCfg)                  \
  X(C, Battle, TrickCfg)                     \
  X(C, Role, CombatCfg)                      \
  X(C, Text, NoticeBaoyuCfg)                 \
  X(C, Item, ItemCfg)                        \
  X(C, Role, TranMenpaiCfg)                  \
  X(C, Minigame, MelodyConstantCfg)          \
  X(C, Activity, ActivityCfg)                \
  X(C, Task, NpcGuideCfg)                    \
  X(C, Text, AudioCfg)                       \
  X(C, Item, EquipmentUpgradeCfg)            \
  X(C, Buddy, BuddyWishCfg)                  \
  X(C, Activity, FestivalActivityCfg)        \
  X(C, Pvp, BloodyDuanweiCfg)                \
  X(C, Item, EquipmentPropCfg)               \
  X(C, Task, TaskCfg)                        \
  X(C, Map, MapCfg)                          \
  X(C, Role, Name1Cfg)                       \
  X(C, Kongfu, LivingProduceCfg)             \
  X(C, Social, MarryCfg)                     \
  X(C, Trade, ShopCfg)                       \
  X(C, Social, ChatCDCfg)                    \
  X(C, Skill, ScriptureConstant)             \
  X(C, Dream, DreamFloorCfg)                 \
  X(C, Recharge, ActivityRankRewardCfg)      \
  X(C, Minigame, BookCfg)                    \
  X(C, Dream, DreamCardLevelCfg)             \
  X(C, Item, EquipmentQualityCfg)            \
  X(C, Home, DecoGainUpgradeCfg)             \
  X(C, Mount, MountAdditionCfg)              \
  X(C, Map, NpcTypeCfg)                      \
  X(C, Map, TrainConstantCfg)                \
  X(C, Item, JewelryQualityCfg)              \
  X(C, Dream, DreamLevelCfg)                 \
  X(C, Home, DecoEvent)                      \
  X(C, Skill, SimPoolExplainCfg)             \
  X(C, Skill, WuXueSuitCfg)                  \
  X(C, Pvp, AttackContestCfg)                \
  X(C, Pvp, ContestCfg)                      \
  X(C, Pvp, FactionPointRawardCfg)

// Action(Row) for every table.
#define CFG_EACH_TABLE(Action) CFG_TABLES(CFG_TABLE_EACH_, Action)
// Action(Row) for the tables of one group, e.g. CFG_GROUP_TABLES(Home, CFG_EXTERN_TABLE).
#define CFG_GROUP_TABLES(Group, Action) CFG_TABLES(CFG_TABLE_IN_GROUP_, (Group, Action))

// What a group header declares and its source defines for each of its tables (inside namespace
// cfg): the table's instance, whose loading code is compiled once, in the group's source.
#define CFG_EXTERN_TABLE(Row) extern template struct Table<Row, Row::KeyType>;
// An explicit instantiation builds just the members whose definitions are visible at that point,
// so config/TableLoad.h has to come before it, or Load, KeyOrder and Install would be left out.
// The row's struct must be complete too, because Row::KeyType is looked up in it; that lookup lets
// one macro serve int32 and string keys alike. Where a source also sees the extern form, that one
// must come first. MapCfg gives template struct Table<MapCfg, MapCfg::KeyType>; with the semicolon
// included, so the walk adds none.
#define CFG_INSTANCE_TABLE(Row) template struct Table<Row, Row::KeyType>;

// The machinery of the two walks above. A group is picked by pasting the two group names into
// CFG_TABLE_SAME_<a>_<b>, defined (as "~, 1") only where they are the same group: a new group
// of tables adds its line below.
#define CFG_TABLE_EACH_(Action, Group, Row) Action(Row)
// C arrives as one parenthesised pair, such as (Home, CFG_EXTERN_TABLE), since its comma would
// otherwise split it on the way through CFG_TABLES. CFG_TABLE_OPEN_ strips the parentheses, but
// the preprocessor counts a macro's arguments before it expands them, so a direct call of
// CFG_TABLE_PICK_ would see three arguments instead of four. Going through CFG_TABLE_CALL_ opens
// the pair first: for the row DecoCfg of Home the list becomes (Home, CFG_EXTERN_TABLE, Home,
// DecoCfg).
#define CFG_TABLE_IN_GROUP_(C, Group, Row) \
  CFG_TABLE_CALL_(CFG_TABLE_PICK_, (CFG_TABLE_OPEN_ C, Group, Row))
// Written without parentheses of its own where it is used: the pair that follows the name supplies
// them. A C that is not parenthesised would leave this name standing unexpanded in the output.
#define CFG_TABLE_OPEN_(...) __VA_ARGS__
// args is a whole parenthesised list and is fully expanded before it replaces the parameter; the
// rescan afterwards sees m next to an opening parenthesis and calls it. m survives the first pass
// because the name of a function-like macro is left alone when no parenthesis follows it.
#define CFG_TABLE_CALL_(m, args) m args
// The pasted name comes out as CFG_TABLE_KEEP_1 or CFG_TABLE_KEEP_0, and the parenthesised
// Action(Row) behind it becomes that macro's argument. With Want as Home and Action as
// CFG_EXTERN_TABLE, DecoCfg of Home is kept and declared, while NoticeRankCfg of Text disappears.
// The choice is made row by row, so a group's tables keep the order they have in the list.
#define CFG_TABLE_PICK_(Want, Action, Group, Row) \
  CFG_TABLE_CAT_(CFG_TABLE_KEEP_, CFG_TABLE_SAME_(Group, Want))(Action(Row))
// Gives 1 when both names are the same and their marker is defined below, otherwise 0. Home with
// Home pastes CFG_TABLE_SAME_Home_Home, which expands to ~, 1 and makes the list ~, 1, 0, whose
// second item is 1. Text with Home pastes CFG_TABLE_SAME_Text_Home, which is no macro and stays a
// single item, so the 0 after it is second. Case counts in the names, and a group name must not
// itself be a macro, because the walk would expand it before it gets here.
#define CFG_TABLE_SAME_(a, b) CFG_TABLE_SECOND_(CFG_TABLE_SAME_##a##_##b, 0)
// The marker's comma separates arguments only once the marker has been expanded, so this extra
// step expands the list and hands it on to be split afresh. Calling CFG_TABLE_SECOND_OF_ directly
// would take ~, 1 as one argument and answer 0 even for equal groups. The closing ~ gives the
// variadic tail something to hold when no marker matched, as a and b then use up the pasted name
// and the 0.
#define CFG_TABLE_SECOND_(...) CFG_TABLE_SECOND_OF_(__VA_ARGS__, ~)
// From ~, 1, 0, ~ this takes the 1, and from an unmatched name, 0, ~ it takes the 0. The other
// items are dropped, so an unmatched pasted name never reaches the compiler.
#define CFG_TABLE_SECOND_OF_(a, b, ...) b
// Operands of ## are pasted unexpanded, so pasting here would join CFG_TABLE_KEEP_ to the word
// CFG_TABLE_SAME_ instead of to its result. Passing both through one more macro turns the test
// into 0 or 1 first.
#define CFG_TABLE_CAT_(a, b) CFG_TABLE_CAT_OF_(a, b)
#define CFG_TABLE_CAT_OF_(a, b) a##b
// Takes the whole action and leaves nothing, not even a semicolon. That works because the
// semicolon is part of the action's own expansion; one written after Action(Row) in the walk would
// remain for the tables of other groups too.
#define CFG_TABLE_KEEP_0(...)
// Hands the action back whole; as it takes any number of arguments, a comma in the action's text
// cannot break the call.
#define CFG_TABLE_KEEP_1(...) __VA_ARGS__
// In each marker the ~ only fills the first slot and the 1 is the item picked out. Pairs of
// different groups need no line, since an undefined name already gives 0, so 20 groups take 20
// lines and not 400. A group used in the list without a marker raises no preprocessor error:
// CFG_GROUP_TABLES expands to nothing for it, so its tables get neither extern declarations nor
// instances, while CFG_EACH_TABLE still reaches them.
#define CFG_TABLE_SAME_Activity_Activity ~, 1
#define CFG_TABLE_SAME_Battle_Battle ~, 1
#define CFG_TABLE_SAME_Buddy_Buddy ~, 1
#define CFG_TABLE_SAME_Challenge_Challenge ~, 1
#define CFG_TABLE_SAME_Dream_Dream ~, 1
// The order of these lines is free. A marker is looked up when a walk is expanded, so it has to be
// defined before the first use of CFG_GROUP_TABLES for its group, not before the macros above.
#define CFG_TABLE_SAME_Home_Home ~, 1
#define CFG_TABLE_SAME_Item_Item ~, 1
#define CFG_TABLE_SAME_Kongfu_Kongfu ~, 1
// This Map does not clash with the Map type inside Table: group names serve just to form the
// pasted marker name, and both walks drop them before anything reaches the compiler.
#define CFG_TABLE_SAME_Map_Map ~, 1
#define CFG_TABLE_SAME_Minigame_Minigame ~, 1
#define CFG_TABLE_SAME_Mount_Mount ~, 1
#define CFG_TABLE_SAME_Pvp_Pvp ~, 1
#define CFG_TABLE_SAME_Rank_Rank ~, 1
#define CFG_TABLE_SAME_Recharge_Recharge ~, 1
#define CFG_TABLE_SAME_Role_Role ~, 1
#define CFG_TABLE_SAME_Skill_Skill ~, 1
#define CFG_TABLE_SAME_Social_Social ~, 1
#define CFG_TABLE_SAME_Task_Task ~, 1
#define CFG_TABLE_SAME_Text_Text ~, 1
// CFG_GROUP_TABLES(Trade, CFG_INSTANCE_TABLE) tests every row of the list against this marker and
// leaves just the Trade instances, from DealCfg first to ShopCfg last.
#define CFG_TABLE_SAME_Trade_Trade ~, 1
