#include "client/Modules.h"

#include "client/StartupProvider.h"
#include "audio/TTSController.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/SpokenLines.h"
#include "features/role/CreateViews.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RealNameProvider.h"
#include "features/role/RealNameViews.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleModule.h"
#include "features/role/RoleProvider.h"
#include "features/world/MapMgr.h"
#include "features/world_menus/WorldMenusModule.h"
#include "net/MessageRegistry.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/LoginViews.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/PlatformProvider.h"
#include "login/ServerMgr.h"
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

void RoleMgrInit() {
  RoleMgr::Instance().Init();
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
  std::vector<ManagerEntry> testManagers;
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

// One row per subsystem, in the order of the manager list. The network layer's own families
// (online, gm, drop) are always in the message list; the views row registers the generic
// layout component types.
const std::vector<Module>& Modules() {
  static const std::vector<Module> rows = {
      {"views", nullptr, &ui::RegisterViews, nullptr, nullptr},
      // The shared boxes and panels: message, alert, back key, waiting, caption.
      {"shell", nullptr, &shell::RegisterViews, nullptr, nullptr},
      // The start-up chain: splash, intro and opening panels.
      {"startup", nullptr, &shell::RegisterStartupViews, nullptr, nullptr},
      // The login library's panels: reconnect, the choice of login method, agreement, login.
      {"login", nullptr, &login::RegisterViews, &login::Install, nullptr},
      // The player's role: its protocol families, creation and real-name panels, per-role state.
      {"role", &role::RegisterMessages, &role::RegisterViews, &role::Install,
       &role::ClearRoleState},
      // The role creation panel.
      {"role.create", nullptr, &role::RegisterCreateViews, nullptr, nullptr},
      // The real-name panel and the login notice (their state is cleared by the role's row).
      {"realname", nullptr, &role::RegisterRealNameViews, &role::InstallRealName, nullptr},
      // The world: the current map, its entry and its spoken name.
      {"world", nullptr, nullptr, &MapMgr::Install, nullptr},
      // The composition root itself: the start-up's preload and the first login.
      {"client", nullptr, nullptr, &InstallStartup},
      // The world menus: the main menu, settings, the combat-power overview, the GM console.
      {"world_menus", nullptr, &world_menus::RegisterViews, nullptr, nullptr},
  };
  return rows;
}

// The first login's manager start, in the order in which the managers receive the messages
// several of them handle. Position 87 is the usage statistics' init.
const std::vector<ManagerEntry>& Managers() {
  static const std::vector<ManagerEntry> list = {
      {"OnlineMgr", &OnlineMgrInit},
      {"RoleMgr", &RoleMgrInit}, {"ItemMgr"}, {"FriendManager"}, {"EquipmentMgr"}, {"SkillMgr"},
      {"TaskMgr"}, {"NpcMgr"}, {"BuddyMgr"}, {"TavernManager"}, {"BattleMgr"}, {"PlotMgr"},
      {"ShopManager"}, {"RechargeManager"}, {"SpotMgr"}, {"RankManager"}, {"MineMgr"},
      {"ChatManager"}, {"GrabMgr"}, {"LadderManager"}, {"MailMgr"}, {"TeamMgr"},
      {"AnswerManager"}, {"ForgeManager"}, {"MarketMgr"}, {"FactionManager"}, {"RecallMgr"},
      {"ChapterMgr"}, {"ContestMgr"}, {"FactionActivityManager"}, {"LivingMgr"}, {"GuideMgr"},
      {"MelodyMgr"}, {"PoemMgr"}, {"BloodyMgr"}, {"AchieveMgr"}, {"OnlineTimeTaskManager"},
      {"RechargeActivityManager"}, {"SignManager"}, {"FundManager"}, {"NoticeManager"},
      {"PrivilegeCardManager"}, {"SingleRankManager"}, {"BossMgr"}, {"TaskBossMgr"},
      {"MonthCardManager"}, {"RecommendMgr"}, {"WorldLevelMgr"}, {"SpringMgr"},
      {"ElectionMgr"}, {"AccCostManager"}, {"KongfuSoulManager"}, {"DealManager"},
      {"CannibalMgr"}, {"FactionFightManager"}, {"ActivityManager"}, {"HomeMgr"},
      {"TowerMgr"}, {"MarriageMgr"}, {"HomegameMgr"}, {"MarryMgr"}, {"AllServerFightMgr"},
      {"SpouseManager"}, {"ScriptureMgr"}, {"BuddyTowerMgr"}, {"SpouseFightMgr"},
      {"ZhenFaMgr"}, {"WishingWellMgr"}, {"ActivityNoticeMgr"}, {"WisdomMgr"}, {"RecycleMgr"},
      {"VeinMgr"}, {"JewelryMgr"}, {"JewelryForgeMgr"}, {"AttackMgr"}, {"RealNameMgr", &RealNameMgrInit},
      {"MaskMgr"}, {"MedalMgr"}, {"SwornMgr"}, {"PasswordMgr"}, {"DreamManager"},
      {"TreasureHuntMgr"}, {"QornManager"}, {"VoiceReportMgr"}, {"MountMgr"},
      {"PermitChangeMgr"}, {"DataStatistics", &DataStatisticsInit}, {"ActivityAnswerManager"},
      {"InvitePanelManager"},
  };
  return list;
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
  st.cueToken = ui::MenuCues::OnCue.Add([](int audioCfgId) { ProjectUtils::PlayAudio(audioCfgId); });
  // The one answer to a player's action that reaches a subsystem not built yet.
  st.notAvailableToken =
      engine::PlayerAction::OnReachedByPlayer.Add([] { Say(kNotAvailableText); });
}

bool InitManagers() {
  RootState& st = State();
  if (st.managersInited) return false;
  st.managersInited = true;
  // A copy: a manager's Init may not change the list under the walk.
  const std::vector<ManagerEntry> list = st.testManagers.empty() ? Managers() : st.testManagers;
  for (const ManagerEntry& m : list) {
    if (m.Init)
      m.Init();
    else
      engine::NotAvailable(std::string(m.name) + ".Init");
  }
  return true;
}

void UseManagersForTest(std::vector<ManagerEntry> list) {
  State().testManagers = std::move(list);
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
  st.testManagers.clear();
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
const engine::Resets::Entry kResetEntry("client::Modules", engine::Resets::kClient,
                                        &ResetModules);

}  // namespace client
