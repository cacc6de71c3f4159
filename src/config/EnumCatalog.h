// cfg::AllEnums: every code set of the game data with its name and members, for code that
// walks them all (tests, content checks). Code that needs a few sets includes their group's
// header instead.
#pragma once

#include <iterator>

#include "config/ActivityEnums.h"
#include "config/BattleEnums.h"
#include "config/BuddyEnums.h"
#include "config/ChallengeEnums.h"
#include "config/DreamEnums.h"
#include "config/HomeEnums.h"
#include "config/ItemEnums.h"
#include "config/KongfuEnums.h"
#include "config/MapEnums.h"
#include "config/MinigameEnums.h"
#include "config/MountEnums.h"
#include "config/PvpEnums.h"
#include "config/RankEnums.h"
#include "config/RechargeEnums.h"
#include "config/RoleEnums.h"
#include "config/SkillEnums.h"
#include "config/SocialEnums.h"
#include "config/TaskEnums.h"
#include "config/TextEnums.h"
#include "config/TradeEnums.h"

namespace cfg {

// Every enumeration.
inline constexpr EnumInfo AllEnums[] = {
    {"AccCostType", AccCostType::members, std::size(AccCostType::members)},
    {"ActivityRankType", ActivityRankType::members, std::size(ActivityRankType::members)},
    {"AIActionTarget", AIActionTarget::members, std::size(AIActionTarget::members)},
    {"AIActionType", AIActionType::members, std::size(AIActionType::members)},
    {"AIFilterTarget", AIFilterTarget::members, std::size(AIFilterTarget::members)},
    {"AIPhase", AIPhase::members, std::size(AIPhase::members)},
    {"AnswerState", AnswerState::members, std::size(AnswerState::members)},
    {"ATKType", ATKType::members, std::size(ATKType::members)},
    {"AudioType", AudioType::members, std::size(AudioType::members)},
    {"BattleKind", BattleKind::members, std::size(BattleKind::members)},
    {"BattleSide", BattleSide::members, std::size(BattleSide::members)},
    {"BloodyTaskType", BloodyTaskType::members, std::size(BloodyTaskType::members)},
    {"BookCategory", BookCategory::members, std::size(BookCategory::members)},
    {"BookState", BookState::members, std::size(BookState::members)},
    {"BuddyPartType", BuddyPartType::members, std::size(BuddyPartType::members)},
    {"BuddyQuality", BuddyQuality::members, std::size(BuddyQuality::members)},
    {"ChatType", ChatType::members, std::size(ChatType::members)},
    {"CombatType", CombatType::members, std::size(CombatType::members)},
    {"CourageType", CourageType::members, std::size(CourageType::members)},
    {"Currency", Currency::members, std::size(Currency::members)},
    {"Decompose", Decompose::members, std::size(Decompose::members)},
    {"DecoQuality", DecoQuality::members, std::size(DecoQuality::members)},
    {"DropType", DropType::members, std::size(DropType::members)},
    {"EffectType", EffectType::members, std::size(EffectType::members)},
    {"Env", Env::members, std::size(Env::members)},
    {"EquipmentColor", EquipmentColor::members, std::size(EquipmentColor::members)},
    {"EquipmentType", EquipmentType::members, std::size(EquipmentType::members)},
    {"EquipmentUpgradeProbDesc", EquipmentUpgradeProbDesc::members,
     std::size(EquipmentUpgradeProbDesc::members)},
    {"ExchangeType", ExchangeType::members, std::size(ExchangeType::members)},
    {"ExpFunc", ExpFunc::members, std::size(ExpFunc::members)},
    {"FactionFightLevel", FactionFightLevel::members, std::size(FactionFightLevel::members)},
    {"FactionFightRank", FactionFightRank::members, std::size(FactionFightRank::members)},
    {"FactionFightStage", FactionFightStage::members, std::size(FactionFightStage::members)},
    {"FactionJob", FactionJob::members, std::size(FactionJob::members)},
    {"FactionPKRank", FactionPKRank::members, std::size(FactionPKRank::members)},
    {"FactionPKStage", FactionPKStage::members, std::size(FactionPKStage::members)},
    {"FighterType", FighterType::members, std::size(FighterType::members)},
    {"FormulaAppearLocation", FormulaAppearLocation::members,
     std::size(FormulaAppearLocation::members)},
    {"GemType", GemType::members, std::size(GemType::members)},
    {"Gender", Gender::members, std::size(Gender::members)},
    {"GetCfgFixed", GetCfgFixed::members, std::size(GetCfgFixed::members)},
    {"getCfgSpecialId", getCfgSpecialId::members, std::size(getCfgSpecialId::members)},
    {"GiftResult", GiftResult::members, std::size(GiftResult::members)},
    {"Guaxiang", Guaxiang::members, std::size(Guaxiang::members)},
    {"GuideEndType", GuideEndType::members, std::size(GuideEndType::members)},
    {"GuidePhaseType", GuidePhaseType::members, std::size(GuidePhaseType::members)},
    {"HomeDefendType", HomeDefendType::members, std::size(HomeDefendType::members)},
    {"HomeResType", HomeResType::members, std::size(HomeResType::members)},
    {"InteractionType", InteractionType::members, std::size(InteractionType::members)},
    {"ItemType", ItemType::members, std::size(ItemType::members)},
    {"KongfuSoulQualityCfg", KongfuSoulQualityCfg::members,
     std::size(KongfuSoulQualityCfg::members)},
    {"LevelMode", LevelMode::members, std::size(LevelMode::members)},
    {"LivingType", LivingType::members, std::size(LivingType::members)},
    {"LogicTreeSpeakerType", LogicTreeSpeakerType::members,
     std::size(LogicTreeSpeakerType::members)},
    {"MarketType", MarketType::members, std::size(MarketType::members)},
    {"MaskEffectType", MaskEffectType::members, std::size(MaskEffectType::members)},
    {"MedalConditionType", MedalConditionType::members, std::size(MedalConditionType::members)},
    {"MelodyAction", MelodyAction::members, std::size(MelodyAction::members)},
    {"MenPai", MenPai::members, std::size(MenPai::members)},
    {"MountType", MountType::members, std::size(MountType::members)},
    {"NotificationIntervalType", NotificationIntervalType::members,
     std::size(NotificationIntervalType::members)},
    {"NotificationType", NotificationType::members, std::size(NotificationType::members)},
    {"Platform", Platform::members, std::size(Platform::members)},
    {"PlayType", PlayType::members, std::size(PlayType::members)},
    {"Quality", Quality::members, std::size(Quality::members)},
    {"RankType", RankType::members, std::size(RankType::members)},
    {"RechargeType", RechargeType::members, std::size(RechargeType::members)},
    {"RewardMailSendType", RewardMailSendType::members, std::size(RewardMailSendType::members)},
    {"RoleType", RoleType::members, std::size(RoleType::members)},
    {"RoomQuality", RoomQuality::members, std::size(RoomQuality::members)},
    {"RoomType", RoomType::members, std::size(RoomType::members)},
    {"ShopTypeCfg", ShopTypeCfg::members, std::size(ShopTypeCfg::members)},
    {"SingleRankType", SingleRankType::members, std::size(SingleRankType::members)},
    {"SkillType", SkillType::members, std::size(SkillType::members)},
    {"SpotShape", SpotShape::members, std::size(SpotShape::members)},
    {"SwornEffectType", SwornEffectType::members, std::size(SwornEffectType::members)},
    {"SwornModelType", SwornModelType::members, std::size(SwornModelType::members)},
    {"TaskCollectThingType", TaskCollectThingType::members,
     std::size(TaskCollectThingType::members)},
    {"TaskNavType", TaskNavType::members, std::size(TaskNavType::members)},
    {"TaskRecycleType", TaskRecycleType::members, std::size(TaskRecycleType::members)},
    {"TaskResetType", TaskResetType::members, std::size(TaskResetType::members)},
    {"TaskTriggerType", TaskTriggerType::members, std::size(TaskTriggerType::members)},
    {"TaskType", TaskType::members, std::size(TaskType::members)},
    {"TeamMode", TeamMode::members, std::size(TeamMode::members)},
    {"TeleporterType", TeleporterType::members, std::size(TeleporterType::members)},
    {"TrailMode", TrailMode::members, std::size(TrailMode::members)},
    {"TrailType", TrailType::members, std::size(TrailType::members)},
    {"TranType", TranType::members, std::size(TranType::members)},
    {"TrickAudioPos", TrickAudioPos::members, std::size(TrickAudioPos::members)},
    {"TrickEffectTarget", TrickEffectTarget::members, std::size(TrickEffectTarget::members)},
    {"TrickEffectType", TrickEffectType::members, std::size(TrickEffectType::members)},
    {"TrickMoveType", TrickMoveType::members, std::size(TrickMoveType::members)},
    {"TrickPhaseType", TrickPhaseType::members, std::size(TrickPhaseType::members)},
    {"TrickType", TrickType::members, std::size(TrickType::members)},
    {"TTSPriority", TTSPriority::members, std::size(TTSPriority::members)},
    {"UniteDropType", UniteDropType::members, std::size(UniteDropType::members)},
    {"UpgradeCurrency", UpgradeCurrency::members, std::size(UpgradeCurrency::members)},
    {"UpgradeStoneType", UpgradeStoneType::members, std::size(UpgradeStoneType::members)},
    {"VrenkInfoResult", VrenkInfoResult::members, std::size(VrenkInfoResult::members)},
    {"ZhouGongAdditionType", ZhouGongAdditionType::members,
     std::size(ZhouGongAdditionType::members)},
    {"AchieveType", AchieveType::members, std::size(AchieveType::members)},
    {"ActivityType", ActivityType::members, std::size(ActivityType::members)},
    {"DecoType", DecoType::members, std::size(DecoType::members)},
    {"DuanWeiType", DuanWeiType::members, std::size(DuanWeiType::members)},
    {"ExtraDropSubType", ExtraDropSubType::members, std::size(ExtraDropSubType::members)},
    {"ExtraDropType", ExtraDropType::members, std::size(ExtraDropType::members)},
    {"Function", Function::members, std::size(Function::members)},
    {"FunctionExplainType", FunctionExplainType::members, std::size(FunctionExplainType::members)},
    {"MapType", MapType::members, std::size(MapType::members)},
    {"NpcServiceType", NpcServiceType::members, std::size(NpcServiceType::members)},
    {"PropType", PropType::members, std::size(PropType::members)},
    {"SpotType", SpotType::members, std::size(SpotType::members)}};

}  // namespace cfg
