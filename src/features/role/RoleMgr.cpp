// RoleMgr: the record, the login handlers, the value updates, the level-up summary, the
// currency test and the small requests.
#include "features/role/RoleMgr.h"

#include <functional>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/RoleTables.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IBag.h"
#include "hub/IPlot.h"
#include "hub/ISkills.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "features/role/RealNameMgr.h"
#include "hub/MapEvent.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "shell/HintController.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/DreamMsg.h"
#include "net/DropMsg.h"
#include "net/GiftMsg.h"
#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"
#include "net/VrenkinfoMsg.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

// The removers of every handler Init added, so that a test can start from a fresh manager.
struct RoleMgr::Tokens {
  // The joined lists have different types; wrapping each removal in a plain function lets one
  // vector hold them all. Reset runs them from first to last.
  std::vector<std::function<void()>> removers;
};

namespace {

// Adds `handler` to a list and keeps the way to remove it and the list's name.
template <class List, class F>
void Join(List& list, F&& handler, std::vector<std::function<void()>>& removers,
          std::vector<std::string>& names) {
  // The token is copied into the remover but the list is held by reference, so the list must
  // outlive the remover. The name is recorded at the same moment, which keeps subscriptions_ in
  // join order.
  auto token = list.Add(std::forward<F>(handler));
  removers.push_back([&list, token] { list.Remove(token); });
  names.push_back(list.Name());
}

}  // namespace

RoleMgr& RoleMgr::Instance() {
  static RoleMgr ins;
  return ins;
}

TTSController* RoleMgr::Tts() const {
  // Prefers the controller cached by Init and otherwise asks again, which covers one that appeared
  // later. The result can still be null, so callers test it before speaking.
  return mTtsController != nullptr ? mTtsController : ProjectUtils::GetTTSController();
}

void RoleMgr::Init() {
  // tokens_ doubles as the mark that Init has run. Without this check a second call would register
  // the handlers again and a message would be handled twice. Reset empties it, after which Init
  // works again.
  if (tokens_) return;
  tokens_ = std::make_shared<Tokens>();
  auto& r = tokens_->removers;
  auto& n = subscriptions_;
  n.clear();
  // The handlers capture this, which stays valid because the manager is a function static: Reset
  // assigns a fresh value into the same object and does not move it.
  Join(online::msg::SCreateRole::handler, [this](online::msg::SCreateRole& m) { OnSCreateRole(m); }, r, n);
  Join(online::msg::SLogin::handler, [this](online::msg::SLogin& m) { OnSLogin(m); }, r, n);
  Join(online::msg::SLoginRole::handler, [this](online::msg::SLoginRole& m) { OnSLoginRole(m); }, r, n);
  Join(OnlineEvent::OnLoginFinished, [this](bool inBattle) { OnLoginFinished(inBattle); }, r, n);
  Join(role::msg::SRoleInfo::handler, [this](role::msg::SRoleInfo& m) { OnSRoleInfo(m); }, r, n);
  Join(role::msg::SUpdateVigour::handler, [this](role::msg::SUpdateVigour& m) { OnSUpdateVigour(m); }, r, n);
  Join(role::msg::SUpdateCopper::handler, [this](role::msg::SUpdateCopper& m) { OnSUpdateCopper(m); }, r, n);
  Join(role::msg::SUpdateSilver::handler, [this](role::msg::SUpdateSilver& m) { OnSUpdateSilver(m); }, r, n);
  Join(role::msg::SUpdateGold::handler, [this](role::msg::SUpdateGold& m) { OnSUpdateGold(m); }, r, n);
  Join(role::msg::SUpdateGlory::handler, [this](role::msg::SUpdateGlory& m) { OnSUpdateGlory(m); }, r, n);
  Join(role::msg::SUpdateGoldLeaf::handler, [this](role::msg::SUpdateGoldLeaf& m) { OnSUpdateGoldLeaf(m); }, r, n);
  Join(role::msg::SUpdateBully::handler, [this](role::msg::SUpdateBully& m) { OnSUpdateBully(m); }, r, n);
  Join(role::msg::SUpdateBrotherhood::handler, [this](role::msg::SUpdateBrotherhood& m) { OnSUpdateBrotherhood(m); }, r, n);
  Join(role::msg::SUpdateKind::handler, [this](role::msg::SUpdateKind& m) { OnSUpdateKind(m); }, r, n);
  Join(dream::msg::SUpdateDreamPoint::handler, [this](dream::msg::SUpdateDreamPoint& m) { OnSUpdateDreamPoint(m); }, r, n);
  Join(role::msg::SUpdateRoleLevelExp::handler, [this](role::msg::SUpdateRoleLevelExp& m) { OnSUpdateRoleLevelExp(m); }, r, n);
  Join(role::msg::SUpdateCombat::handler, [this](role::msg::SUpdateCombat& m) { OnSupdateCombat(m); }, r, n);
  Join(role::msg::SEnterMap::handler, [this](role::msg::SEnterMap& m) { OnSEnterMap(m); }, r, n);
  Join(role::msg::STeleport::handler, [this](role::msg::STeleport& m) { OnSTeleport(m); }, r, n);
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); }, r, n);
  Join(role::msg::SMove::handler, [this](role::msg::SMove& m) { OnSMove(m); }, r, n);
  Join(role::msg::SGetRoleCombatInfo::handler, [this](role::msg::SGetRoleCombatInfo& m) { OnSGetRoleCombatInfo(m); }, r, n);
  Join(role::msg::SJoinMenpai::handler, [this](role::msg::SJoinMenpai& m) { OnSJoinMenpai(m); }, r, n);
  Join(drop::msg::SDropStart::handler, [this](drop::msg::SDropStart& m) { OnSDropStart(m); }, r, n);
  Join(drop::msg::SDropEnd::handler, [this](drop::msg::SDropEnd& m) { OnSDropEnd(m); }, r, n);
  Join(role::msg::SRolePosInfo::handler, [this](role::msg::SRolePosInfo& m) { OnSRolePosInfo(m); }, r, n);
  Join(drop::msg::STestDrop::handler, [this](drop::msg::STestDrop& m) { OnSTestDrop(m); }, r, n);
  Join(role::msg::SUploadLog::handler, [this](role::msg::SUploadLog& m) { OnSUploadLog(m); }, r, n);
  Join(role::msg::SGMUploadLog::handler, [this](role::msg::SGMUploadLog& m) { OnSGMUploadLog(m); }, r, n);
  Join(operation::gift::msg::SGetGift::handler, [this](operation::gift::msg::SGetGift& m) { OnSGetGift(m); }, r, n);
  Join(online::msg::SBindOtherLoginType::handler, [this](online::msg::SBindOtherLoginType& m) { OnSBindOtherLoginType(m); }, r, n);
  Join(role::msg::SChangePlayerName::handler, [this](role::msg::SChangePlayerName& m) { OnSChangePlayerName(m); }, r, n);
  Join(role::msg::STranSex::handler, [this](role::msg::STranSex& m) { OnSTranSex(m); }, r, n);
  Join(role::msg::STranMenpai::handler, [this](role::msg::STranMenpai& m) { OnSTranMenpai(m); }, r, n);

  mTtsController = ProjectUtils::GetTTSController();
  // An empty upgrade table gives no maximum. That is logged and leaves MaxLevel at 0, but Init
  // carries on, so the remaining handlers are still registered.
  if (std::optional<std::int32_t> max = cfg::RoleUpgradeCfg::MaxLevel()) {
    MaxLevel = *max;
  } else {
    MaxLevel = 0;
    engine::Log::Error("[RoleMgr.Init] the role upgrade table is empty, the highest level is 0");
  }
  processName();

  // These joins follow the table and name set-up; moving them above it would change the order that
  // Subscriptions() reports.
  Join(role::msg::SFestival::handler, [this](role::msg::SFestival& m) { OnSFestival(m); }, r, n);
  Join(role::msg::SFestivalActivityOpen::handler, [this](role::msg::SFestivalActivityOpen& m) { OnSFestivalActivityOpen(m); }, r, n);
  Join(role::msg::SFestivalActivityClose::handler, [this](role::msg::SFestivalActivityClose& m) { OnSFestivalActivityClose(m); }, r, n);
  Join(vrenkinfo::msg::SInputInfo::handler, [this](vrenkinfo::msg::SInputInfo& m) { OnSInputVreninfo(m); }, r, n);
  Join(role::msg::SRoleTips::handler, [this](role::msg::SRoleTips& m) { OnSRoleTips(m); }, r, n);
  newMist = false;

  // Not part of the subscription order: a connection lost inside a drop never sees its end, so
  // the drop window closes with the connection; the pop-up queue asks whether the role may move.
  auto lost = OnlineEvent::OnConnectionLost.Add([this] { EndDropWindow(); });
  // Added by hand because Join would also record the list's name. The remover still goes into the
  // shared vector, or Reset would leave this listener behind.
  r.push_back([lost] { OnlineEvent::OnConnectionLost.Remove(lost); });
  // The connection's hold of the role while a relogin is announced, and the account logout
  // the role's own event list passes on.
  auto control = OnlineEvent::OnRoleControl.Add([this](bool enabled) { EnableRoleController(enabled); });
  r.push_back([control] { OnlineEvent::OnRoleControl.Remove(control); });
  // A scene of the role's own map that fails to load leaves the player nowhere.
  auto mapFailed = ProjectUtils::OnEnterMapFailed.Add([this](int mapCfgId, const std::string& why) {
    // Map 0: no position has come yet, so no map of the role's failed.
    if (mapCfgId >= 1 && mapCfgId == MapCfgId) RoleMapNotEntered(mapCfgId, why);
  });
  r.push_back([mapFailed] { ProjectUtils::OnEnterMapFailed.Remove(mapFailed); });
  // Passes the account logout on to RoleEvent's own list, so listeners there need not know about
  // OnlineEvent. It touches no role state; clearing that is the job of ClearRoleState.
  auto logout = OnlineEvent::OnLogoutAccount.Add([] {
    if (!RoleEvent::OnLogoutAccount.Empty()) RoleEvent::OnLogoutAccount.Raise();
  });
  r.push_back([logout] { OnlineEvent::OnLogoutAccount.Remove(logout); });
}

// --- Login -----------------------------------------------------------------------------------

void RoleMgr::OnSLogin(online::msg::SLogin& msg) {
  // Stores the identity only. OnSLoginRole writes the same three fields again and adds the pinyin
  // name, the GM flag and the sex.
  RoleId = msg.roleId;
  RoleName = msg.roleName;
  RoleCfgId = msg.roleCfgId;
}

void RoleMgr::OnSLoginRole(online::msg::SLoginRole& msg) {
  RoleId = msg.roleId;
  RoleName = msg.roleName;
  RoleNamePinyin = msg.roleNamePinyin;
  RoleCfgId = msg.roleCfgId;
  // Set before the table lookup, so a role whose configuration row is missing still gets its GM
  // flag.
  AuthMgr::Ins().IsGm = msg.isGm;
  const cfg::RoleCfg* row = cfg::RoleCfg::Get(RoleCfgId);
  if (row == nullptr) {
    engine::Log::Error("[RoleMgr.OnSLoginRole] role is not exist, roleCfgId=" +
                       std::to_string(RoleCfgId) + "; the sex is left as it was");
    return;
  }
  // Gender 1 is male; any other value in the row makes IsMale false.
  IsMale = row->gender == 1;
}

void RoleMgr::OnLoginFinished(bool isInBattle) {
  // The work runs as a routine because it may have to wait for the spoken greeting, which a plain
  // handler could not do without blocking the main thread.
  Utils::StartConroutine(LoginFinishedRoutine(isInBattle));
}

engine::Routine RoleMgr::LoginFinishedRoutine(bool isInBattle) {
  // Cleared ahead of the early exits below, so a notice flag left from an earlier login does not
  // survive on any path.
  IsShowingLoginNotice = false;
  // A login that lands in a battle stops here: no greeting, no real-name step, no map entry and no
  // change to role control.
  if (isInBattle) co_return;
  const auto openingPlot = [] {
    const int plot = hub::Plot().CurPlotCfgId();
    // The lower bound matters when no plot is running: a current plot of 0 would otherwise equal
    // an opening plot id of 0 and count as the opening plot.
    return plot >= 1 && plot == cfg::Consts::OPENING_PLOT_CFG_ID;
  };
  OnlineMgr& online = OnlineMgr::Ins();
  if (online.IsNewUser()) {
    // Cleared before the wait below, so another finished login that arrives during the greeting is
    // not treated as a new user again.
    online.SetIsNewUser(false);
    TTSInfoPtr info;
    if (TTSController* tts = Tts())
      info = tts->Synthesis(Utils::GetTTSText(TTS_CREATE_ROLE_SUCCESS), TTSController::Normal);
    if (info && info->succeed) {
      // Captures info by value, so the condition keeps its own handle on the speech for as long as
      // it is polled.
      auto finished = [info] { return info->finished; };
      // False means the time limit passed first. That is only logged, so a speech that does not
      // report its end delays the map entry by at most kGreetingSeconds.
      if (!co_await engine::UntilOr(finished, kGreetingSeconds))
        engine::Log::Warning("[RoleMgr.OnLoginFinished] the greeting did not report its end");
    }
  } else if (!openingPlot()) {
    RealNameMgr::Instance().ProcessSmrz();
  }
  // Asked afresh instead of reusing the earlier answer, because the greeting may have suspended
  // the routine and the plot can have started or ended meanwhile. In the opening plot the routine
  // ends without entering the map or granting control.
  if (openingPlot()) {
    RealNameMgr::Instance().ProcessSmrzEnterPlot();
    co_return;
  }
  EnterRoleMap();
  const ui::ViewType realName = ViewManager::Name2Type("RealNamePanel");
  // Control is granted after the map entry was asked for, and withheld while the real-name panel
  // is showing. If the panel's name resolves to no view type, control is granted.
  EnableRoleController(!(realName && ViewManager::GetInstance().IsShow(realName)));
}

// --- Value updates ---------------------------------------------------------------------------

void RoleMgr::OnSRoleInfo(role::msg::SRoleInfo& msg) {
  const role::msg::RoleInfo& info = msg.roleInfo;
  Exp = info.exp;
  Level = info.level;
  Gold = info.gold;
  Silver = info.silver;
  Copper = info.copper;
  Glory = info.glory;
  Vigour = info.vigour;
  Combat = info.combat;
  // The record is no change of combat power: the comparison base follows it.
  lastCombat = info.combat;
  MenPai = info.menPai;
  GoldLeaf = info.goldLeaf;
  Bully = info.bully;
  MaxBully = info.maxBully;
  Brotherhood = info.brotherhood;
  MaxBrotherhood = info.maxBrotherhood;
  Kind = info.kind;
  MaxKind = info.maxKind;
  DreamPoint = info.dreamPoint;
  // Turns the remaining time into an end point on the local clock, so nothing has to count down.
  // With the clock at 100 and 3600 left, the cool-down ends at 3700.
  TransMenPaiTime = static_cast<float>(engine::Clock::RealTime() + info.leftTranTime);
  PermitBind = info.bindPermit;
  // Raised last, so a listener that reads the manager finds the whole record filled in. The
  // value-change events are not raised for this message.
  RoleEvent::OnFactionId.Raise(info.factionId);
}

// The pattern of the simple updates: store first, then raise, so listeners see the new value in
// the field too. The old value is not compared, so a repeated amount raises the event again.
void RoleMgr::OnSUpdateVigour(role::msg::SUpdateVigour& msg) {
  Vigour = msg.vigour;
  if (!RoleEvent::OnVigourChanged.Empty()) RoleEvent::OnVigourChanged.Raise(Vigour);
}

void RoleMgr::OnSUpdateCopper(role::msg::SUpdateCopper& msg) {
  const std::int64_t old = Copper;
  Copper = msg.copper;
  if (!RoleEvent::OnCopperChanged.Empty()) RoleEvent::OnCopperChanged.Raise(Copper);
  HintController* hints = HintController::Instance();
  // Without a hint controller only the hint is skipped; the copper event has already gone out.
  if (hints == nullptr) return;
  const bool canUpgrade = hub::Skills().CanUpgradeAnyExercise();
  // A rise can only switch the exercise hint on, and a fall or an unchanged amount can only switch
  // it off. Going from 500 to 300 while some exercise can still be upgraded leaves the hint as it
  // was.
  if (Copper > old) {
    if (canUpgrade) hints->ActivateHint(HintController::HintType::Exercise);
  } else if (!canUpgrade) {
    hints->FreezeHint(HintController::HintType::Exercise);
  }
}

void RoleMgr::OnSUpdateSilver(role::msg::SUpdateSilver& msg) {
  Silver = msg.silver;
  if (!RoleEvent::OnSilverChanged.Empty()) RoleEvent::OnSilverChanged.Raise(Silver);
}

void RoleMgr::OnSUpdateGold(role::msg::SUpdateGold& msg) {
  Gold = msg.gold;
  if (!RoleEvent::OnGoldChanged.Empty()) RoleEvent::OnGoldChanged.Raise(Gold);
}

void RoleMgr::OnSUpdateGlory(role::msg::SUpdateGlory& msg) {
  Glory = msg.glory;
  if (!RoleEvent::OnGloryChanged.Empty()) RoleEvent::OnGloryChanged.Raise(Glory);
}

void RoleMgr::OnSUpdateGoldLeaf(role::msg::SUpdateGoldLeaf& msg) {
  GoldLeaf = msg.goldLeaf;
  if (!RoleEvent::OnGoldLeafChanged.Empty()) RoleEvent::OnGoldLeafChanged.Raise(GoldLeaf);
}

// This update and those for brotherhood, kind and dream points raise no event, so a view showing
// them has to read the fields again.
void RoleMgr::OnSUpdateBully(role::msg::SUpdateBully& msg) {
  Bully = msg.bully;
  MaxBully = msg.maxBully;
}

void RoleMgr::OnSUpdateBrotherhood(role::msg::SUpdateBrotherhood& msg) {
  Brotherhood = msg.brotherhood;
  MaxBrotherhood = msg.maxBrotherhood;
}

void RoleMgr::OnSUpdateKind(role::msg::SUpdateKind& msg) {
  Kind = msg.kind;
  MaxKind = msg.maxKind;
}

void RoleMgr::OnSUpdateDreamPoint(dream::msg::SUpdateDreamPoint& msg) {
  DreamPoint = msg.dreamPoint;
}

void RoleMgr::OnSupdateCombat(role::msg::SUpdateCombat& msg) {
  // Keeps the previous total as the base for the spoken change. From 1000, an update to 1200
  // leaves lastCombat at 1000; a further one to 1150 moves it to 1200, so only the latest step is
  // compared.
  lastCombat = Combat;
  Combat = msg.combat;
  engine::Log::Info("服务器发的战力 = " + std::to_string(Combat));
  if (!RoleEvent::OnCombatChanged.Empty()) RoleEvent::OnCombatChanged.Raise(Combat);
}

void RoleMgr::OnSUpdateRoleLevelExp(role::msg::SUpdateRoleLevelExp& msg) {
  // Both old values are saved and both new ones stored before anything is raised, so a level
  // listener already sees the matching experience. Going from level 10 with 500 to level 11 with
  // 20 raises OnLevelChanged(11), then OnExpChanged(20).
  const int oldLevel = Level;
  const int oldExp = Exp;
  Exp = msg.exp;
  Level = msg.level;
  const bool levelChanged = Level != oldLevel;
  if (levelChanged) {
    hub::World().SetLastMapCfgId(0);
    // Inside a drop the level change is only marked, and EndDropWindow queues one panel for the
    // role and its buddies together. Outside a drop the summary is emptied first, so old buddies
    // do not show up in the new panel.
    if (IsDroping) {
      mLevelUpSum->ifRoleLevelUp = true;
    } else {
      ClearLevelUpSum();
      mLevelUpSum->ifRoleLevelUp = true;
      AddLevelUpPanelToViewQueue();
    }
    if (hub::Bag().HasBetterEquipmentInBag()) {
      if (HintController* hints = HintController::Instance())
        hints->ActivateHint(HintController::HintType::BetterEquip);
    }
    if (!RoleEvent::OnLevelChanged.Empty()) {
      hub::Welfare().ShowFundHint();
      RoleEvent::OnLevelChanged.Raise(Level);
    }
  }
  if (Exp != oldExp && !RoleEvent::OnExpChanged.Empty()) RoleEvent::OnExpChanged.Raise(Exp);
}

// --- The level-up summary --------------------------------------------------------------------

void RoleMgr::OnSDropStart(drop::msg::SDropStart&) {
  // Emptied before the window opens, so the summary holds only what this drop brings. Another
  // start inside an open window begins the collection again.
  ClearLevelUpSum();
  IsDroping = true;
}

void RoleMgr::OnSDropEnd(drop::msg::SDropEnd&) {
  EndDropWindow();
}

void RoleMgr::EndDropWindow() {
  // Makes a second end harmless: an SDropEnd without a start, or a connection lost outside a drop,
  // queues nothing.
  if (!IsDroping) return;
  IsDroping = false;
  // Either a level change of the role or one listed buddy is enough for a panel; a drop with
  // neither closes silently.
  if (mLevelUpSum->ifRoleLevelUp || !mLevelUpSum->listBuddyCfgId.empty())
    AddLevelUpPanelToViewQueue();
}

void RoleMgr::ClearLevelUpSum() {
  mLevelUpSum->ifRoleLevelUp = false;
  mLevelUpSum->listBuddyCfgId.clear();
}

void RoleMgr::AddLevelUpBuddy(int buddyCfgId) {
  // Only collects, and does not check for duplicates: a buddy added twice is listed twice. The
  // panel is queued elsewhere.
  mLevelUpSum->listBuddyCfgId.push_back(buddyCfgId);
}

void RoleMgr::AddLevelUpPanelToViewQueue() {
  auto context = std::make_shared<LevelUpViewContext>();
  // The panel gets its own copy, because mLevelUpSum is reused and may be cleared or refilled
  // while the panel still waits in the queue.
  context->levelUpSum = std::make_shared<LevelUpSum>(*mLevelUpSum);
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  // Falls back to the queue's own instance when ProjectUtils has none. If both are missing, the
  // panel is dropped with a log entry and the summary stays as it is.
  if (queue == nullptr) queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[RoleMgr.AddLevelUpPanelToViewQueue] there is no pop-up queue");
    return;
  }
  queue->Add(context);
}

// --- Other handlers --------------------------------------------------------------------------

void RoleMgr::OnSTestDrop(drop::msg::STestDrop& msg) {
  // A drop with contents is shown as a reward through the pop-up queue. An empty one opens an
  // alert with the drop's id instead, so the test visibly answers in both cases.
  if (!Utils::IsDropInfoEmpty(msg.dropInfo)) {
    auto context = std::make_shared<SimpleRewardViewContext>();
    context->rewardContext->dropInfo = msg.dropInfo;
    ViewQueue* queue = ProjectUtils::GetViewQueue();
    if (queue == nullptr) queue = ViewQueue::Instance();
    if (queue == nullptr) {
      engine::Log::Error("[RoleMgr.OnSTestDrop] there is no pop-up queue");
      return;
    }
    queue->Add(context);
  } else {
    AlertBox::Show("drop is empty, dropMainCfgId=" + std::to_string(msg.dropMainCfgId));
  }
}

void RoleMgr::OnSUploadLog(role::msg::SUploadLog&) {
  if (!RoleEvent::OnUploadLogFinished.Empty()) RoleEvent::OnUploadLogFinished.Raise();
}

void RoleMgr::OnSGMUploadLog(role::msg::SGMUploadLog&) {
  // Passes isGm as true, so this upload does not wait for SUploadLog. The returned success flag is
  // not used here.
  UploadLog(true);
}

void RoleMgr::OnSGetGift(operation::gift::msg::SGetGift& msg) {
  engine::Log::Info("useGiftCodeResult:" + std::to_string(msg.result));
  if (!RoleEvent::OnInputGiftCode.Empty()) RoleEvent::OnInputGiftCode.Raise(msg.result);
}

void RoleMgr::OnSInputVreninfo(vrenkinfo::msg::SInputInfo& msg) {
  if (!RoleEvent::OnInputVrenkInfo.Empty()) RoleEvent::OnInputVrenkInfo.Raise(msg.result);
}

void RoleMgr::OnSBindOtherLoginType(online::msg::SBindOtherLoginType& msg) {
  // Set before the event, so listeners already find the account bound, and later
  // BindOtherLoginType calls are refused.
  OnlineMgr::Ins().SetHaveBind(true);
  if (!RoleEvent::OnBindOtherLogin.Empty()) RoleEvent::OnBindOtherLogin.Raise(msg);
}

void RoleMgr::OnSGetRoleCombatInfo(role::msg::SGetRoleCombatInfo& msg) {
  if (!RoleEvent::OnGetRoleCombatInfo.Empty()) RoleEvent::OnGetRoleCombatInfo.Raise(msg);
}

void RoleMgr::OnSFestival(role::msg::SFestival& msg) {
  // The open and close handlers store the same pair, so closing takes whatever id the message
  // carries instead of zeroing it here. mIsUpdate stays true until a reader calls
  // SetFestivalUpDate.
  mFestivalActivityCfgId = msg.festivalActivityCfgId;
  mIsUpdate = true;
}

void RoleMgr::OnSFestivalActivityOpen(role::msg::SFestivalActivityOpen& msg) {
  mFestivalActivityCfgId = msg.festivalActivityCfgId;
  mIsUpdate = true;
}

void RoleMgr::OnSFestivalActivityClose(role::msg::SFestivalActivityClose& msg) {
  mFestivalActivityCfgId = msg.festivalActivityCfgId;
  mIsUpdate = true;
}

void RoleMgr::OnSRoleTips(role::msg::SRoleTips& msg) {
  // Without a speech controller the tip is dropped silently.
  if (TTSController* tts = Tts())
    tts->Synthesis(Utils::GetTTSText(msg.tipId), TTSController::Normal);
}

// --- Requests and small services -------------------------------------------------------------

void RoleMgr::GetRoleCombatInfo(std::int64_t targetRoleId) {
  role::msg::CGetRoleCombatInfo msg;
  msg.targetRoleId = targetRoleId;
  // The template argument names the awaited answer. It arrives in OnSGetRoleCombatInfo, which
  // hands it to the listeners and stores nothing in this manager.
  OnlineMgr::Ins().Send<role::msg::SGetRoleCombatInfo>(msg);
}

void RoleMgr::BindOtherLoginType(int otherLoginType, const Share::Octets& data) {
  // The bound flag turns true when the server's answer arrives, not when the request is sent.
  if (OnlineMgr::Ins().HaveBind()) {
    engine::Log::Error("[RoleMgr.BindOtherLoginType]have bind other login type");
    return;
  }
  online::msg::CBindOtherLoginType msg;
  msg.otherLoginType = otherLoginType;
  msg.data = data;
  OnlineMgr::Ins().Send<online::msg::SBindOtherLoginType>(msg);
}

// An exact amount is enough: 500 copper covers a count of 500. The narrower currencies are widened
// to 64 bits for the comparison, so a large count is not cut off. An unknown currency code gives
// false even for a count of 0.
bool RoleMgr::MoneyEnough(int currency, std::int64_t count) const {
  switch (currency) {
    case 0: return Copper >= count;
    case 1: return Silver >= count;
    case 2: return Gold >= count;
    case 3: return Glory >= count;
    case 4: return GoldLeaf >= count;
    case 5: return Bully >= count;
    case 6: return Brotherhood >= count;
    case 7: return Kind >= count;
    case 8: return DreamPoint >= count;
    default: return false;
  }
}

std::string RoleMgr::GetHeadPath(int) const {
  return {};
}

// --- Life cycle ------------------------------------------------------------------------------

void RoleMgr::ClearRoleState() {
  // Stopped before the flags are reset, so no teleport routine of the old role can go on and
  // change them afterwards.
  for (engine::RoutineHandle& h : teleports_) h.Stop();
  teleports_.clear();
  // A stopped routine cannot release this itself; left true, it would keep the next role's
  // teleports waiting.
  teleportBusy_ = false;
  mIsTeleporting = false;
  leavingForMap_ = false;
  controlAfterTeleport_ = true;
  IsDroping = false;
  // Empties the shared summary only. Panels already queued hold copies and are not affected.
  ClearLevelUpSum();
  IsShowingLoginNotice = false;
  IsRoleControllable = false;
  mFestivalActivityCfgId = 0;
  mIsUpdate = false;
  // The other record fields, Combat and Level among them, keep their old values until the next
  // role's messages overwrite them. The handlers stay registered as well.
  lastCombat = 0;
}

void RoleMgr::Reset() {
  RoleMgr& ins = Instance();
  for (engine::RoutineHandle& h : ins.teleports_) h.Stop();
  // Must run before the assignment below, which discards tokens_ and with it the only means of
  // removing the handlers. A manager that was not initialised has nothing to remove.
  if (ins.tokens_)
    for (auto& remove : ins.tokens_->removers) remove();
  // Brings every member back to its default, including a new, empty level-up summary and a null
  // tokens_, so Init can register everything again.
  ins = RoleMgr();
}

namespace {
void ResetRole() {
  RoleMgr::Reset();
}
// Registered during static initialisation, under the features stage, so a general reset includes
// this manager without its callers naming it.
const engine::Resets::Entry kResetEntry("RoleMgr", engine::Resets::kFeatures, &ResetRole);
}  // namespace
