#include "client/Modules.h"

#include "audio/TTSController.h"
#include "client/StartupProvider.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/SpokenLines.h"
#include "features/activities/ActivitiesModule.h"
#include "features/bag/BagModule.h"
#include "features/battle/BattleModule.h"
#include "features/buddies/BuddiesModule.h"
#include "features/challenges/ChallengesModule.h"
#include "features/couples_tournament/CouplesModule.h"
#include "features/faction/FactionModule.h"
#include "features/growth/GrowthModule.h"
#include "features/home/HomeModule.h"
#include "features/home/HomegameModule.h"
#include "features/masks/MasksModule.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/map_games/MapGamesModule.h"
#include "features/mounts/MountsModule.h"
#include "features/navigation/NavigationModule.h"
#include "features/npc/NpcModule.h"
#include "features/pvp/PvpModule.h"
#include "features/rankings/RankingsModule.h"
#include "features/recharge/RechargeModule.h"
#include "features/relations/RelationsModule.h"
#include "features/role/CreateViews.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RealNameProvider.h"
#include "features/role/RealNameViews.h"
#include "features/role/RoleModule.h"
#include "features/role/RoleProvider.h"
#include "features/role/WorldLevelMgr.h"
#include "features/skills/SkillsModule.h"
#include "features/social/SocialModule.h"
#include "features/tasks/TasksModule.h"
#include "features/tournament/TournamentModule.h"
#include "features/trade/TradeModule.h"
#include "features/voice/VoiceModule.h"
#include "features/world/WorldModule.h"
#include "features/world_menus/WorldMenusModule.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginEvent.h"
#include "login/LoginViews.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PermitChangeMgr.h"
#include "login/PlatformMgr.h"
#include "login/PlatformProvider.h"
#include "login/QornManager.h"
#include "login/ServerMgr.h"
#include "net/MessageRegistry.h"
#include "shell/DataStatistics.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellViews.h"
#include "shell/StartupPanels.h"
#include "shell/ViewQueue.h"
#include "ui/MenuCues.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace client {

namespace {

void OnlineMgrInit() {
  OnlineMgr::Ins().Init();
}

void RealNameMgrInit() {
  RealNameMgr::Instance().Init();
}

void DataStatisticsInit() {
  DataStatistics::Instance().init();
}

struct RootState {
  bool registered = false;
  bool managersInited = false;
  std::vector<Module> testRows;
  engine::Event<>::Token logoutToken = 0;
  engine::Event<>::Token teardownToken = 0;
  engine::Event<>::Token notAvailableToken = 0;
  engine::Event<int>::Token cueToken = 0;
};
RootState& State() {
  static RootState state;
  return state;
}

}  // namespace

// One row per subsystem, in the order of the manager list. The rows without a manager come
// first; then the 88 manager positions, each the row of its subsystem once that is built (the
// connection is position 1, the role 2, the real-name check 76, the usage statistics 87). The
// network layer's own families (online, gm, drop) are always in the message list; the views
// row registers the generic layout component types.
const std::vector<Module>& Modules() {
  static const std::vector<Module> rows = {
      {.name = "views", .RegisterViews = &ui::RegisterViews},
      // The shared boxes and panels: message, alert, back key, waiting, caption.
      {.name = "shell", .RegisterViews = &shell::RegisterViews},
      // The start-up chain: splash, intro and opening panels.
      {.name = "startup", .RegisterViews = &shell::RegisterStartupViews},
      // 1. The connection and the login road: reconnect, settings, GM console, main menu,
      // hints, the simple reward and general panels.
      {.name = "login",
       .RegisterMessages = &login::RegisterMessages,
       .RegisterViews = &login::RegisterViews,
       .Install = &login::Install,
       .Init = &OnlineMgrInit},
      // 2. The player's role: its protocol families, creation and real-name panels, per-role
      // state.
      {.name = "role",
       .RegisterMessages = &role::RegisterMessages,
       .RegisterViews = &role::RegisterViews,
       .Install = &role::Install,
       .Init = &role::Init,
       .ClearRoleState = &role::ClearRoleState},
      // The role creation panel.
      {.name = "role.create", .RegisterViews = &role::RegisterCreateViews},
      // The world: the current map, its entry and its spoken name; the NPC and spot protocols;
      // the spot battle panel.
      {.name = "world",
       .RegisterMessages = &world::RegisterMessages,
       .RegisterViews = &world::RegisterViews,
       .Install = &world::Install,
       .ClearRoleState = &world::ClearRoleState},
      // The composition root itself: the start-up's preload and the first login.
      {.name = "client", .Install = &InstallStartup},
      // The navigation: its panel, its answers (hub::INavigation), the role's navigation.
      {.name = "navigation",
       .RegisterViews = &navigation::RegisterViews,
       .Install = &navigation::Install,
       .ClearRoleState = &navigation::ClearRoleState},
      // The NPC panel: an NPC's menu, its services, task and battle dialogues, recycling.
      {.name = "npc",
       .RegisterViews = &npc::RegisterViews,
       .Install = &npc::Install,
       .ClearRoleState = &npc::ClearRoleState},
      // The world menus: the main menu, settings, the combat-power overview, the GM console.
      {.name = "world_menus", .RegisterViews = &world_menus::RegisterViews},
      // The activities: the names and summaries by which every feature speaks of an activity.
      {.name = "activities",
       .RegisterViews = &activities::RegisterViews,
       .Install = &activities::InstallActivities},
      // The bag: items and equipment (the equipment manager starts after the item manager).
      {.name = "ItemMgr",
       .RegisterMessages = &bag::RegisterMessages,
       .RegisterViews = &bag::RegisterViews,
       .Install = &bag::Install,
       .Init = &bag::Init,
       .ClearRoleState = &bag::ClearRoleState},
      // The friends: the friend lists, the friend panel and the duel invitation pop-up.
      {.name = "FriendManager",
       .RegisterMessages = &social::RegisterFriendMessages,
       .RegisterViews = &social::RegisterFriendViews,
       .Install = &social::InstallFriends,
       .Init = &social::FriendManagerInit,
       .ClearRoleState = &social::ClearFriendState},
      {"EquipmentMgr"},
      {.name = "SkillMgr",
       .RegisterMessages = &skills::RegisterSkillMessages,
       .RegisterViews = &skills::RegisterSkillViews,
       .Install = &skills::InstallSkills,
       .Init = &skills::SkillMgrInit,
       .ClearRoleState = &skills::ClearSkillState},
      {.name = "TaskMgr",
       .RegisterMessages = &tasks::RegisterTaskMessages,
       .RegisterViews = &tasks::RegisterTaskViews,
       .Install = &tasks::InstallTaskMgr,
       .Init = &tasks::TaskMgrInit,
       .ClearRoleState = &tasks::ClearTaskState},
      {.name = "NpcMgr", .Init = &world::NpcMgrInit},
      // The buddies: the owned buddies, the buddy panel and the acupoint game; then the tavern.
      {.name = "BuddyMgr",
       .RegisterMessages = &buddies::RegisterBuddyMessages,
       .RegisterViews = &buddies::RegisterBuddyViews,
       .Install = &buddies::InstallBuddies,
       .Init = &buddies::BuddyMgrInit,
       .ClearRoleState = &buddies::ClearBuddyState},
      {.name = "TavernManager",
       .RegisterViews = &buddies::RegisterTavernViews,
       .Init = &buddies::TavernManagerInit,
       .ClearRoleState = &buddies::ClearTavernState},
      // The battle: its protocol family, its panels, its manager.
      {.name = "BattleMgr",
       .RegisterMessages = &battle::RegisterMessages,
       .RegisterViews = &battle::RegisterViews,
       .Install = &battle::Install,
       .Init = &battle::BattleMgrInit,
       .ClearRoleState = &battle::ClearRoleState},
      // The plots: their protocol family, the plot state, the plot player in the hub.
      {.name = "PlotMgr",
       .RegisterMessages = &tasks::RegisterPlotMessages,
       .Install = &tasks::InstallPlot,
       .Init = &tasks::PlotMgrInit,
       .ClearRoleState = &tasks::ClearPlotState},
      // Trade: the shops (and the trade's answers in the hub), later the commodity market.
      {.name = "ShopManager",
       .RegisterMessages = &trade::RegisterShopMessages,
       .RegisterViews = &trade::RegisterShopViews,
       .Install = &trade::InstallTrade,
       .Init = &trade::ShopManagerInit,
       .ClearRoleState = &trade::ClearShopState},
      // The purchases: recharge.msg's own messages (the store receipts are the login's), the
      // recharge switch, flags, rebate and offers, the web-shop orders, the payment panel.
      {.name = "RechargeManager",
       .RegisterMessages = &recharge::RegisterRechargeMessages,
       .RegisterViews = &recharge::RegisterRechargeViews,
       .Init = &recharge::RechargeManagerInit,
       .ClearRoleState = &recharge::ClearRechargeState},
      {.name = "SpotMgr", .Init = &world::SpotMgrInit},
      // The rankings: the leaderboards' and the single ranking's protocol families, the ranking
      // manager, the leaderboard panel.
      {.name = "RankManager",
       .RegisterMessages = &rankings::RegisterMessages,
       .RegisterViews = &rankings::RegisterViews,
       .Install = &rankings::Install,
       .Init = &rankings::Init,
       .ClearRoleState = &rankings::ClearRoleState},
      // Offline training: its protocol family, its model and the hub's training answers.
      {.name = "MineMgr",
       .RegisterMessages = &world_menus::RegisterMineMessages,
       .Install = &world_menus::InstallMineMgr,
       .Init = &world_menus::MineMgrInit,
       .ClearRoleState = &world_menus::ClearMineState},
      // The chat: rooms, channels, private messages and the faction room's mute.
      {.name = "ChatManager",
       .RegisterMessages = &social::RegisterChatMessages,
       .RegisterViews = &social::RegisterChatViews,
       .Init = &social::ChatManagerInit,
       .ClearRoleState = &social::ClearChatState},
      // The spot grabbing: grab.msg, the grab panel, the model's handlers.
      {.name = "GrabMgr",
       .RegisterMessages = &challenges::RegisterGrabMessages,
       .RegisterViews = &challenges::RegisterGrabViews,
       .Init = &challenges::GrabMgrInit,
       .ClearRoleState = &challenges::ClearGrabState},
      // The ladder: its protocol family, its panel and its model.
      {.name = "LadderManager",
       .RegisterMessages = &pvp::RegisterLadderMessages,
       .RegisterViews = &pvp::RegisterLadderViews,
       .Init = &pvp::LadderManagerInit,
       .ClearRoleState = &pvp::ClearLadderState},
      // The mail: the mail box and its hint.
      {.name = "MailMgr",
       .RegisterMessages = &social::RegisterMailMessages,
       .RegisterViews = &social::RegisterMailViews,
       .Init = &social::MailMgrInit,
       .ClearRoleState = &social::ClearMailState},
      // The team: membership, its panel, the invitation pop-up and the team voice chat.
      {.name = "TeamMgr",
       .RegisterMessages = &social::RegisterTeamMessages,
       .RegisterViews = &social::RegisterTeamViews,
       .Install = &social::InstallTeam,
       .Init = &social::TeamMgrInit,
       .ClearRoleState = &social::ClearTeamState},
      // The daily quiz: answer.msg, its panel, its manager and the minigames' answers in the hub.
      {.name = "AnswerManager",
       .RegisterMessages = &minigames::RegisterAnswerMessages,
       .RegisterViews = &minigames::RegisterAnswerViews,
       .Install = &minigames::InstallAnswer,
       .Init = &minigames::AnswerManagerInit,
       .ClearRoleState = &minigames::ClearAnswerState},
      {.name = "ForgeManager", .Init = &bag::ForgeManagerInit},
      {.name = "MarketMgr",
       .RegisterMessages = &trade::RegisterMarketMessages,
       .RegisterViews = &trade::RegisterMarketViews,
       .Init = &trade::MarketMgrInit,
       .ClearRoleState = &trade::ClearMarketState},
      {.name = "FactionManager",
       .RegisterMessages = &faction::RegisterFactionMessages,
       .RegisterViews = &faction::RegisterFactionViews,
       .Install = &faction::InstallFaction,
       .Init = &faction::FactionManagerInit,
       .ClearRoleState = &faction::ClearFactionState},
      // Recall: its protocol family, its model and its panel.
      {.name = "RecallMgr",
       .RegisterMessages = &activities::RegisterRecallMessages,
       .RegisterViews = &activities::RegisterRecallViews,
       .Init = &activities::RecallMgrInit,
       .ClearRoleState = &activities::ClearRecallState},
      // The chapters: their protocol family, their model and the hub's chapter answers.
      {.name = "ChapterMgr",
       .RegisterMessages = &world_menus::RegisterChapterMessages,
       .Install = &world_menus::InstallChapterMgr,
       .Init = &world_menus::ChapterMgrInit,
       .ClearRoleState = &world_menus::ClearChapterState},
      // The seasonal team contest: contest.msg, its panels and its model.
      {.name = "ContestMgr",
       .RegisterMessages = &pvp::RegisterContestMessages,
       .RegisterViews = &pvp::RegisterContestViews,
       .Init = &pvp::ContestMgrInit,
       .ClearRoleState = &pvp::ClearContestState},
      {.name = "FactionActivityManager",
       .RegisterMessages = &faction::RegisterFactionActivityMessages,
       .RegisterViews = &faction::RegisterFactionActivityViews,
       .Init = &faction::FactionActivityManagerInit,
       .ClearRoleState = &faction::ClearFactionActivityState},
      {.name = "LivingMgr",
       .RegisterMessages = &skills::RegisterLivingMessages,
       .RegisterViews = &skills::RegisterLivingViews,
       .Init = &skills::LivingMgrInit,
       .ClearRoleState = &skills::ClearLivingState},
      // The guide: the opened functions that gate the menus, the guides due, the school level.
      {.name = "GuideMgr",
       .RegisterMessages = &tasks::RegisterGuideMessages,
       .RegisterViews = &tasks::RegisterGuideViews,
       .Install = &tasks::InstallGuide,
       .Init = &tasks::GuideMgrInit,
       .ClearRoleState = &tasks::ClearGuideState},
      // The melody game: its protocol family and its manager.
      {.name = "MelodyMgr",
       .RegisterMessages = &minigames::RegisterMelodyMessages,
       .RegisterViews = &minigames::RegisterMelodyViews,
       .Init = &minigames::MelodyMgrInit,
       .ClearRoleState = &minigames::ClearMelodyState},
      // The poem game: its protocol family and its manager.
      {.name = "PoemMgr",
       .RegisterMessages = &minigames::RegisterPoemMessages,
       .RegisterViews = &minigames::RegisterPoemViews,
       .Init = &minigames::PoemMgrInit,
       .ClearRoleState = &minigames::ClearPoemState},
      // The bloody arena: its protocol family, its panels and its model.
      {.name = "BloodyMgr",
       .RegisterMessages = &pvp::RegisterBloodyMessages,
       .RegisterViews = &pvp::RegisterBloodyViews,
       .Init = &pvp::BloodyMgrInit,
       .ClearRoleState = &pvp::ClearBloodyState},
      {"AchieveMgr"},
      // The online-time rewards: operation.onlinetime.msg, the time counted on, the claims.
      {.name = "OnlineTimeTaskManager",
       .RegisterMessages = &recharge::RegisterOnlineTimeMessages,
       .RegisterViews = &recharge::RegisterOnlineTimeViews,
       .Init = &recharge::OnlineTimeTaskManagerInit,
       .ClearRoleState = &recharge::ClearOnlineTimeState},
      // The recharge reward activities: their grades, reminders, claims and panel (their messages are
      // the purchases' family, which the RechargeManager row registers).
      {.name = "RechargeActivityManager",
       .RegisterViews = &recharge::RegisterRechargeActivityViews,
       .Init = &recharge::RechargeActivityManagerInit,
       .ClearRoleState = &recharge::ClearRechargeActivityState},
      // The daily sign-in: operation.everydaysign.msg, its days, reminder and requests.
      {.name = "SignManager",
       .RegisterMessages = &recharge::RegisterSignMessages,
       .RegisterViews = &recharge::RegisterSignViews,
       .Init = &recharge::SignManagerInit,
       .ClearRoleState = &recharge::ClearSignState},
      // The growth fund: operation.fund.msg, its grades, reminder, purchase, claims and panel.
      {.name = "FundManager",
       .RegisterMessages = &recharge::RegisterFundMessages,
       .RegisterViews = &recharge::RegisterFundViews,
       .Init = &recharge::FundManagerInit,
       .ClearRoleState = &recharge::ClearFundState},
      // The notices: the server's notices, refusals, broadcasts and time; the notice panel.
      {.name = "NoticeManager",
       .RegisterMessages = &recharge::RegisterNoticeMessages,
       .RegisterViews = &recharge::RegisterNoticeViews,
       .Install = &recharge::InstallNotice,
       .Init = &recharge::NoticeManagerInit,
       .ClearRoleState = &recharge::ClearNoticeState},
      // The privilege card: its state, its bonuses to the role, its extra grabs and expiry, its
      // panel.
      {.name = "PrivilegeCardManager",
       .RegisterMessages = &recharge::RegisterPrivilegeCardMessages,
       .RegisterViews = &recharge::RegisterPrivilegeCardViews,
       .Install = &recharge::InstallPrivilegeCard,
       .Init = &recharge::PrivilegeCardManagerInit,
       .ClearRoleState = &recharge::ClearPrivilegeCardState},
      {"SingleRankManager"},
      // The world bosses: the boss.msg family, the boss panel, the model's handlers, the
      // challenges provider.
      {.name = "BossMgr",
       .RegisterMessages = &challenges::RegisterBossMessages,
       .RegisterViews = &challenges::RegisterBossViews,
       .Install = &challenges::InstallChallenges,
       .Init = &challenges::BossMgrInit,
       .ClearRoleState = &challenges::ClearBossState},
      // The task bosses: the taskboss.msg family, the task-boss panel and the model's handlers.
      {.name = "TaskBossMgr",
       .RegisterMessages = &tasks::RegisterTaskBossMessages,
       .RegisterViews = &tasks::RegisterTaskBossViews,
       .Init = &tasks::TaskBossMgrInit},
      // The month card: the card held and its days, the spoken grid of the cards.
      {.name = "MonthCardManager",
       .RegisterMessages = &recharge::RegisterMonthCardMessages,
       .RegisterViews = &recharge::RegisterMonthCardViews,
       .Init = &recharge::MonthCardManagerInit,
       .ClearRoleState = &recharge::ClearMonthCardState},
      // The referral: operation.recommend.msg, the recommender named once and its counts.
      {.name = "RecommendMgr",
       .RegisterMessages = &recharge::RegisterRecommendMessages,
       .RegisterViews = &recharge::RegisterRecommendViews,
       .Init = &recharge::RecommendMgrInit,
       .ClearRoleState = &recharge::ClearRecommendState},
      // The server-wide world level's mirror.
      {.name = "WorldLevelMgr",
       .Install = &role::InstallWorldLevel,
       .Init = &role::WorldLevelMgrInit},
      // The hot spring: its protocol family, its model, the invitation pop-up and the voice strip.
      {.name = "SpringMgr",
       .RegisterMessages = &activities::RegisterSpringMessages,
       .RegisterViews = &activities::RegisterSpringViews,
       .Init = &activities::SpringMgrInit,
       .ClearRoleState = &activities::ClearSpringState},
      // The election: its protocol family, its manager and its panel.
      {.name = "ElectionMgr",
       .RegisterMessages = &minigames::RegisterElectionMessages,
       .RegisterViews = &minigames::RegisterElectionViews,
       .Init = &minigames::ElectionMgrInit,
       .ClearRoleState = &minigames::ClearElectionState},
      // The accumulated spending activity: operation.acccost.msg, its grades and claims.
      {.name = "AccCostManager",
       .RegisterMessages = &recharge::RegisterAccCostMessages,
       .RegisterViews = &recharge::RegisterAccCostViews,
       .Init = &recharge::AccCostManagerInit,
       .ClearRoleState = &recharge::ClearAccCostState},
      {.name = "KongfuSoulManager",
       .RegisterMessages = &skills::RegisterKongfuSoulMessages,
       .RegisterViews = &skills::RegisterKongfuSoulViews,
       .Install = &skills::InstallKongfuSouls,
       .Init = &skills::KongfuSoulManagerInit,
       .ClearRoleState = &skills::ClearKongfuSoulState},
      {.name = "DealManager",
       .RegisterMessages = &trade::RegisterDealMessages,
       .RegisterViews = &trade::RegisterDealViews,
       .Init = &trade::DealManagerInit,
       .ClearRoleState = &trade::ClearDealState},
      // The cannibal team contest: its model (its wire family is among the contest wires).
      {.name = "CannibalMgr",
       .Init = &challenges::CannibalMgrInit,
       .ClearRoleState = &challenges::ClearCannibalState},
      // The faction fight: its panels and its model.
      {.name = "FactionFightManager",
       .RegisterViews = &pvp::RegisterFactionFightViews,
       .Init = &pvp::FactionFightManagerInit,
       .ClearRoleState = &pvp::ClearFactionFightState},
      // The cannibal contest's and the faction fight's wire families (their managers' rows are
      // the two above).
      {.name = "ContestWires", .RegisterMessages = &challenges::RegisterContestMessages},
      // The activity calendar: the day of the week, the activity.msg family.
      {.name = "ActivityManager",
       .RegisterMessages = &activities::RegisterMessages,
       .Init = &activities::ActivityManagerInit},
      // The home: its protocol family, the room panels, the hub's home answers, its manager.
      {.name = "HomeMgr",
       .RegisterMessages = &home::RegisterMessages,
       .RegisterViews = &home::RegisterViews,
       .Install = &home::Install,
       .Init = &home::HomeMgrInit,
       .ClearRoleState = &home::ClearRoleState},
      // The towers: the tower.msg and newtower.msg families, the tower panel, the model's
      // handlers and challenge refill.
      {.name = "TowerMgr",
       .RegisterMessages = &challenges::RegisterTowerMessages,
       .RegisterViews = &challenges::RegisterTowerViews,
       .Init = &challenges::TowerMgrInit,
       .ClearRoleState = &challenges::ClearTowerState},
      // The bonds: their four families, their panels, the bonds' answers in the hub and their
      // property shares, the marriage, spouse and sworn managers.
      {.name = "MarriageMgr",
       .RegisterMessages = &relations::RegisterMessages,
       .RegisterViews = &relations::RegisterViews,
       .Install = &relations::Install,
       .Init = &relations::Init,
       .ClearRoleState = &relations::ClearRoleState},
      // The escape game and the jail: the homegame.msg family, their panels, the manager.
      {.name = "HomegameMgr",
       .RegisterMessages = &home::RegisterHomegameMessages,
       .RegisterViews = &home::RegisterHomegameViews,
       .Init = &home::HomegameMgrInit},
      {"MarryMgr"},
      // The all-server team tournament: its protocol family, the lobby and the venue, its
      // manager and its hub answer.
      {.name = "AllServerFightMgr",
       .RegisterMessages = &tournament::RegisterMessages,
       .RegisterViews = &tournament::RegisterViews,
       .Install = &tournament::Install,
       .Init = &tournament::AllServerFightMgrInit,
       .ClearRoleState = &tournament::ClearRoleState},
      {"SpouseManager"},
      {.name = "ScriptureMgr",
       .RegisterMessages = &skills::RegisterScriptureMessages,
       .RegisterViews = &skills::RegisterScriptureViews,
       .Install = &skills::InstallScriptures,
       .Init = &skills::ScriptureMgrInit,
       .ClearRoleState = &skills::ClearScriptureState},
      {.name = "BuddyTowerMgr",
       .RegisterMessages = &buddies::RegisterBuddyTowerMessages,
       .RegisterViews = &buddies::RegisterBuddyTowerViews,
       .Init = &buddies::BuddyTowerMgrInit,
       .ClearRoleState = &buddies::ClearBuddyTowerState},
      // The couples tournament: its protocol family, the lobby and the venue, its manager.
      {.name = "SpouseFightMgr",
       .RegisterMessages = &couples::RegisterMessages,
       .RegisterViews = &couples::RegisterViews,
       .Init = &couples::SpouseFightMgrInit,
       .ClearRoleState = &couples::ClearRoleState},
      {"ZhenFaMgr"},
      // The wishing wells: wishingwell.msg, their panel and their manager.
      {.name = "WishingWellMgr",
       .RegisterMessages = &minigames::RegisterWishingWellMessages,
       .RegisterViews = &minigames::RegisterWishingWellViews,
       .Init = &minigames::WishingWellMgrInit,
       .ClearRoleState = &minigames::ClearWishingWellState},
      // The activity notices: activitynotice.msg and the activity rankings of rank.msg.
      {.name = "ActivityNoticeMgr",
       .RegisterMessages = &recharge::RegisterActivityNoticeMessages,
       .RegisterViews = &recharge::RegisterActivityNoticeViews,
       .Init = &recharge::ActivityNoticeMgrInit,
       .ClearRoleState = &recharge::ClearActivityNoticeState},
      // Book study: wisdom.msg, its panel, its manager and the role's books in the hub.
      {.name = "WisdomMgr",
       .RegisterMessages = &minigames::RegisterWisdomMessages,
       .RegisterViews = &minigames::RegisterWisdomViews,
       .Install = &minigames::InstallWisdom,
       .Init = &minigames::WisdomMgrInit,
       .ClearRoleState = &minigames::ClearWisdomState},
      {.name = "RecycleMgr", .Init = &bag::RecycleMgrInit},
      // The role's growth: veins, achievements, the role panel and its pages, the comparison.
      {.name = "VeinMgr",
       .RegisterMessages = &growth::RegisterMessages,
       .RegisterViews = &growth::RegisterViews,
       .Install = &growth::Install,
       .Init = &growth::Init,
       .ClearRoleState = &growth::ClearRoleState},
      {.name = "JewelryMgr", .Init = &bag::JewelryMgrInit},
      {.name = "JewelryForgeMgr", .Init = &bag::JewelryForgeMgrInit},
      // The siege battleground: its protocol family, the hub's siege answers, its manager.
      {.name = "AttackMgr",
       .RegisterMessages = &pvp::RegisterAttackMessages,
       .RegisterViews = &pvp::RegisterAttackViews,
       .Install = &pvp::InstallAttack,
       .Init = &pvp::AttackMgrInit,
       .ClearRoleState = &pvp::ClearAttackState},
      // 76. The real-name check: its panel and the login notice (their state is cleared by the
      // role's row).
      {.name = "realname",
       .RegisterViews = &role::RegisterRealNameViews,
       .Install = &role::InstallRealName,
       .Init = &RealNameMgrInit},
      // The role's masks and medals: their families, managers and panels.
      {.name = "MaskMgr",
       .RegisterMessages = &masks::RegisterMessages,
       .RegisterViews = &masks::RegisterViews,
       .Install = &masks::Install,
       .Init = &masks::Init,
       .ClearRoleState = &masks::ClearRoleState},
      {"MedalMgr"},
      {"SwornMgr"},
      // The secondary password's manager (its family, panel and per-role state are the role
      // row's).
      {.name = "PasswordMgr", .Init = &role::PasswordInit},
      // The dream mode: its messages, the card and master panels, the cards' bonus, its model's
      // handlers.
      {.name = "DreamManager",
       .RegisterMessages = &challenges::RegisterDreamModeMessages,
       .RegisterViews = &challenges::RegisterDreamViews,
       .Install = &challenges::InstallDream,
       .Init = &challenges::DreamManagerInit,
       .ClearRoleState = &challenges::ClearDreamState},
      {.name = "TreasureHuntMgr", .Init = &activities::TreasureHuntMgrInit},
      // The binding to a Qorn account: its panel, its manager, the role's binding.
      {.name = "QornManager",
       .RegisterViews = &login::RegisterQornViews,
       .Init = &login::QornInit,
       .ClearRoleState = &login::QornClearRoleState},
      // The voice log and voice reports: their family, manager and panel.
      {.name = "VoiceReportMgr",
       .RegisterMessages = &voice::RegisterMessages,
       .RegisterViews = &voice::RegisterViews,
       .Init = &voice::Init,
       .ClearRoleState = &voice::ClearRoleState},
      // The mounts: the mount family with the feeding trough's, the manager, the mount panel,
      // the mount notice and the mounts' answers in the hub.
      {.name = "MountMgr",
       .RegisterMessages = &mounts::RegisterMessages,
       .RegisterViews = &mounts::RegisterViews,
       .Install = &mounts::Install,
       .Init = &mounts::Init,
       .ClearRoleState = &mounts::ClearRoleState},
      // The permit account change: its panels, its manager and the verification it holds.
      {.name = "PermitChangeMgr",
       .RegisterViews = &login::RegisterPermitChangeViews,
       .Init = &login::PermitChangeInit,
       .ClearRoleState = &login::PermitChangeClearRoleState},
      // 87. The usage statistics of the shell.
      {.name = "DataStatistics", .Init = &DataStatisticsInit},
      // The NPC quizzes' manager (answer.msg is the AnswerManager row's).
      {.name = "ActivityAnswerManager",
       .Init = &minigames::ActivityAnswerManagerInit,
       .ClearRoleState = &minigames::ClearActivityAnswerState},
      {.name = "InvitePanelManager", .Init = &activities::InvitePanelManagerInit},
  };
  return rows;
}

void RegisterModules() {
  RootState& st = State();
  if (st.registered) return;
  st.registered = true;
  ui::ViewRegistry views;
  for (const Module& m : Modules()) {
    if (m.RegisterMessages) online::AllMsgs::AddFamily(m.RegisterMessages);
    if (m.RegisterViews) m.RegisterViews(views);
    if (m.Install) m.Install();
  }
  // Each of the three logouts ends the role: every subsystem forgets its per-role state.
  st.logoutToken = OnlineEvent::OnCloseSession.Add([] { ClearRoleState(); });
  // The world teardown (the reconnect, the switch-account logout) empties the pop-up queue:
  // nothing queued in the old world or for the old account is announced after it.
  st.teardownToken = OnlineEvent::OnWorldTeardown.Add([] {
    if (ViewQueue* queue = ViewQueue::Instance()) queue->Clear();
  });
  // The gesture menus' cues play once as 2D sounds.
  st.cueToken =
      ui::MenuCues::OnCue.Add([](int audioCfgId) { ProjectUtils::PlayAudio(audioCfgId); });
  // The one answer to a player's action that reaches a subsystem not built yet.
  st.notAvailableToken =
      engine::PlayerAction::OnReachedByPlayer.Add([] { Say(kNotAvailableText); });
}

bool InitManagers() {
  RootState& st = State();
  if (st.managersInited) return false;
  st.managersInited = true;
  // A copy: a manager's Init may not change the list under the walk.
  const std::vector<Module> rows = st.testRows.empty() ? Modules() : st.testRows;
  for (const Module& m : rows) {
    if (m.Init)
      m.Init();
    else if (m.IsManagerPosition())
      engine::NotAvailable(std::string(m.name) + ".Init");
  }
  return true;
}

void UseRowsForTest(std::vector<Module> rows) {
  State().testRows = std::move(rows);
}

void ClearRoleState() {
  for (const Module& m : Modules())
    if (m.ClearRoleState) m.ClearRoleState();
}

void Say(const std::string& text) {
  const std::uint64_t before = engine::SpokenLines::Count();
  if (TTSController* tts = TTSController::Instance()) tts->HostSynthesis(text);
  if (engine::SpokenLines::Count() == before) engine::SpokenLines::Print(text);
}

void ResetModules() {
  RootState& st = State();
  st.managersInited = false;
  st.testRows.clear();
  AuthMgr::Reset();
  PlatformMgr::Reset();
  ServerMgr::Reset();
  LoginEvent::Reset();
  if (!st.registered) return;
  OnlineEvent::OnCloseSession.Remove(st.logoutToken);
  OnlineEvent::OnWorldTeardown.Remove(st.teardownToken);
  engine::PlayerAction::OnReachedByPlayer.Remove(st.notAvailableToken);
  engine::PlayerAction::Reset();
  ui::MenuCues::OnCue.Remove(st.cueToken);
  st = RootState{};
}
const engine::Resets::Entry kResetEntry("client::Modules", engine::Resets::kClient, &ResetModules);

}  // namespace client
