// The main menu's double taps, its spoken tips with their status parts, and the handlers of
// the results that come back from the account actions it starts.
#include <string>
#include <vector>

#include "config/ActivityTables.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/DreamTables.h"
#include "config/RechargeTables.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Marshal.h"
#include "engine/NotAvailable.h"
#include "hub/IGuide.h"
#include "login/MainPanel.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/ViewManager.h"

namespace {

// Turns an enumerator into the int that getTTS and getMenuKey take as a category or entry, and
// that TaskBossId subtracts.
template <class E>
int Code(E e) {
  return static_cast<int>(e);
}

// A text formatted with its arguments; a text whose placeholders do not match them is logged
// and left out rather than breaking the tip.
std::string Fmt(int id, const Utils::TextArgs& args = {}) {
  // The catch returns an empty string, and Append drops empty parts, so one bad text costs only
  // its own part of a tip and leaves no stray comma behind.
  try {
    return Utils::GetTTSText(id, args);
  } catch (const std::exception& e) {
    engine::Log::Warning("[MainPanel.tips] text " + std::to_string(id) + ": " + e.what());
    return {};
  }
}

// T is deduced from both arguments, so the hook must return exactly the type of the fallback: an
// int hook goes with 0, a bool hook with false. An unset hook is never called, because calling an
// empty std::function throws.
template <class T>
T AskOr(const std::function<T()>& hook, T fallback) {
  return hook ? hook() : fallback;
}

// The Period counterpart of AskOr: an unset hook gives a default-constructed Period, so the status
// code can read its fields without testing the hook first.
MainPanel::Period PeriodOf(const std::function<MainPanel::Period()>& hook) {
  return hook ? hook() : MainPanel::Period{};
}

// The hour of the daily refresh and of the single rank's rewards: midnight, spoken.
std::string MidnightHour() {
  return Utils::GetNumberTTSText("0");
}

// "," and the part, for each part that is not empty.
void Append(std::string& text, const std::string& part) {
  // The comma comes first even when text is still empty, so a status built from "A" and "B" reads
  // ",A,B". tipsText relies on this when it puts a status straight behind an entry's name.
  if (!part.empty()) text += "," + part;
}

}  // namespace

// --- Opening panels --------------------------------------------------------------------------

bool MainPanel::OpenChild(const std::string& name, const std::any& param) {
  // The name is checked before any state changes, so on false the stage and the view are as they
  // were, and a caller such as the Role entry can tell that nothing opened.
  if (!ViewManager::Name2Type(name)) {
    // Not built yet: said to the player once for this action; the menu stays where it is.
    engine::NotAvailable("MainPanel.OnDoubleTap", name);
    return false;
  }
  // The stage being left must be saved before mStage is overwritten; the other way round,
  // mLastStage would hold ChildView and the level the player came from would be lost.
  mLastStage = mStage;
  mStage = Stage::ChildView;
  ShowChildView(name, -1, param);
  return true;
}

// Returns true when the action has been withheld, so callers go on only on false. With the hook
// unset, no password pending, or a guide running, it changes nothing and returns false. Otherwise
// it hides the grid, speaks the prompt and parks the panel in waitIn, which must be a stage whose
// double tap OnDoubleTap answers with VerifyPassword.
bool MainPanel::PasswordGuard(Stage waitIn) {
  const auto& h = GetHooks();
  if (!h.passwordPending || !h.passwordPending()) return false;
  if (hub::Guide().IsGuiding()) return false;
  ShowGrid(false);
  mStage = waitIn;
  Speak(Fmt(TTS_IS_VERIFY_PASSWORD), false);
  return true;
}

// --- Double tap ------------------------------------------------------------------------------

void MainPanel::OnDoubleTap(const engine::Gesture&) {
  // This first switch acts on the stages that wait for a confirmation and drops every stage not
  // listed, so the double tap sound is played only for menu levels. A new menu level has to be
  // added to both switches: missing here it is ignored, missing in the second it makes the sound
  // and does nothing.
  switch (mStage) {
    // Quiting and ChangeIding are second steps: SystemDoubleTap only sets the stage and has tips()
    // speak the warning, and the double tap that follows carries the action out here.
    case Stage::Quiting:
      engine::Engine::Quit();
      return;
    case Stage::ChangeIding:
      Settings::Instance().ClearLogin();
      OnlineMgr::Ins().DoLogoutAndClearLogin();
      return;
    // Both stages are set by PasswordGuard and end the same way; the entry that was withheld is
    // not resumed from here.
    case Stage::VerifyPassword:
    case Stage::NextVerifyPassword:
      if (GetHooks().setPasswordAmend) GetHooks().setPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    case Stage::Category:
    case Stage::MenuActivity:
    case Stage::MenuSociality:
    case Stage::MenuImprovement:
    case Stage::MenuTrade:
    case Stage::MenuSystem:
    case Stage::RechargeActivity:
    case Stage::RunActivity:
      break;
    default:
      return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  switch (mStage) {
    case Stage::Category:
      CategoryDoubleTap();
      return;
    case Stage::MenuActivity:
      ActivityDoubleTap();
      return;
    case Stage::MenuSociality:
      SocialityDoubleTap();
      return;
    case Stage::MenuImprovement:
      ImprovementDoubleTap();
      return;
    case Stage::MenuTrade:
      TradeDoubleTap();
      return;
    case Stage::MenuSystem:
      SystemDoubleTap();
      return;
    case Stage::RechargeActivity:
      RechargeActivityDoubleTap();
      return;
    case Stage::RunActivity:
      RunActivityDoubleTap();
      return;
    default:
      return;
  }
}

namespace {
// Reads the entry at idx, refusing an index outside the list; an empty list refuses even index 0.
// On false, out is left untouched and may be uninitialised, so callers must not read it.
template <class E>
bool Selected(const std::vector<E>& list, int idx, E& out) {
  if (idx < 0 || idx >= static_cast<int>(list.size())) return false;
  out = list[idx];
  return true;
}
}  // namespace

// mCategoryIdx is a position in mListCategory, not an enum value, so the list can hold any choice
// and order of categories. PasswordGuard stands in front of only some of them: Role, Activity,
// Rank, System, RunActivity and Help go ahead even while a password is pending.
void MainPanel::CategoryDoubleTap() {
  Category c;
  if (!Selected(mListCategory, mCategoryIdx, c)) return;
  switch (c) {
    case Category::Tips:
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("HintPanel");
      return;
    case Category::Role:
      // The menu is hidden only once the role panel has really opened; hiding it regardless would
      // leave the player with neither when the panel's name is unknown.
      if (OpenChild("RolePanel")) Hide();
      return;
    case Category::Improvement:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuImprovement);
      return;
    case Category::Activity:
      EnterLevel(Stage::MenuActivity);
      return;
    case Category::Sociality:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuSociality);
      return;
    case Category::Trade:
      if (!PasswordGuard(Stage::VerifyPassword)) EnterLevel(Stage::MenuTrade);
      return;
    case Category::Rank:
      OpenChild("RankPanel");
      return;
    case Category::System:
      EnterLevel(Stage::MenuSystem);
      return;
    case Category::RunActivity:
      if (GetHooks().getActivityInvite) GetHooks().getActivityInvite();
      EnterLevel(Stage::RunActivity);
      return;
    case Category::Help:
      OpenChild("StrategyPanel");
      return;
    case Category::Scripture:
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("ScripturePanel");
      return;
    case Category::WishingWell:
      if (!PasswordGuard(Stage::VerifyPassword)) OpenChild("WishingWellPanel");
      return;
    // Nothing happens here: the recharge level is entered from the trade menu's Activity entry,
    // and this category otherwise serves as the key under which tipsText looks up that level's
    // entry names.
    case Category::RechargeActivity:
      return;
  }
}

void MainPanel::ActivityDoubleTap() {
  MenuActivity e;
  if (!Selected(mListMenuActivity, mMenuActivityIdx, e)) return;
  switch (e) {
    case MenuActivity::Daily:
      OpenChild("ActivityPanel");
      return;
    case MenuActivity::Task:
      OpenChild("TaskPanel");
      return;
    case MenuActivity::Team:
      OpenChild("TeamPanel");
      return;
    case MenuActivity::NoOpen:
      OpenChild("ActivityNoOpenPanel");
      return;
    case MenuActivity::Seek: {
      const auto& h = GetHooks();
      if (!h.navigateActivityNpc) {
        engine::NotAvailable("NavigationWrapper.NavigateActivityNpc");
        return;
      }
      const auto* dream = cfg::DreamConstCfg::First();
      // Without a table row the hook gets 0. An empty optional means there is no route, and the
      // menu then stays on the level it was on.
      std::optional<std::any> way = h.navigateActivityNpc(dream ? dream->seek : 0);
      if (!way) return;
      // The stage is reset before tips() runs, because tipsText chooses its text by stage; the
      // player therefore hears the top-level entry and not Seek again.
      mStage = Stage::Category;
      ViewManager::GetInstance().ShowView("NavigationPanel", -1, *way);
      ViewManager::GetInstance().HideView<MainPanel>();
      tips();
      return;
    }
  }
}

void MainPanel::SocialityDoubleTap() {
  MenuSociality e;
  if (!Selected(mListMenuSociality, mMenuSocialityIdx, e)) return;
  switch (e) {
    case MenuSociality::Chat:
      OpenChild("ChatPanel");
      return;
    case MenuSociality::Friend:
      // The literal 0 is stored in the std::any as an int, and any_cast matches exact types only,
      // so changing the type of such an argument here means changing what the panel reads as well.
      OpenChild("FriendPanel", 0);
      return;
    case MenuSociality::Faction:
      OpenChild("FactionPanel", 0);
      return;
  }
}

void MainPanel::ImprovementDoubleTap() {
  using MI = MenuImprovement;
  MI e;
  if (!Selected(mListMenuImprovement, mMenuImprovementIdx, e)) return;
  switch (e) {
    case MI::General:
      OpenChild("GeneralPanel");
      return;
    case MI::Bag:
      OpenChild("BagPanel");
      return;
    case MI::Equipment:
      OpenChild("EquipPanel", 0);
      return;
    case MI::JewelryEquip:
      OpenChild("JewelryPanel", 0);
      return;
    case MI::Vein:
      OpenChild("FreedomPanel", 0);
      return;
    case MI::Buddy:
      OpenChild("BuddyPanel");
      return;
    case MI::ZhenFa:
      OpenChild("ZhenFaPanel");
      return;
    case MI::Skill:
      OpenChild("SkillPanel");
      return;
    case MI::Living:
      OpenChild("LivingSkillPanel");
      return;
    case MI::KongfuSoul:
      OpenChild("KongfuSoulPanel");
      return;
    case MI::Home:
      // Any team state other than 0 keeps the player out of the home and says why; an unset hook
      // counts as 0 and lets the panel open.
      if (AskOr(GetHooks().teamState, 0) != 0)
        Speak(Fmt(TTS_NOTGO_HOME), true);
      else
        OpenChild("HomePanel");
      return;
    case MI::Wisdom:
      OpenChild("WisdomPanel");
      return;
  }
}

void MainPanel::TradeDoubleTap() {
  const auto& h = GetHooks();
  MenuTrade e;
  if (!Selected(mListMenuTrade, mMenuTradeIdx, e)) return;
  switch (e) {
    case MenuTrade::Recharge:
      // Without the recharge subsystem its panel answers "not available".
      if (!h.rechargeEnabled || h.rechargeEnabled())
        OpenChild("RechargePanel");
      else
        Speak(Fmt(TTS_RECHARGE_NO_OPEN), false);
      return;
    case MenuTrade::Activity:
      // The level is always entered on its first entry, whatever was selected there on an earlier
      // visit.
      mMenuRechargeActivityIdx = 0;
      mLastStage = Stage::MenuTrade;
      EnterLevel(Stage::RechargeActivity);
      return;
    case MenuTrade::Shop:
      OpenChild("ShopPanel");
      return;
    case MenuTrade::Diamond:
      // Diamond shares ShopPanel with Shop and differs only in this parameter, which Shop leaves
      // out.
      OpenChild("ShopPanel", ShowShopParam{1});
      return;
    case MenuTrade::Market:
      // Only a hook that answers false blocks the market, and nothing is spoken from here in that
      // case.
      if (!h.canEnterMarketMap || h.canEnterMarketMap()) OpenChild("MarketPanel");
      return;
    case MenuTrade::Deal:
      OpenChild("DealPanel");
      return;
  }
}

void MainPanel::SystemDoubleTap() {
  using MS = MenuSystem;
  const auto& h = GetHooks();
  MS e;
  if (!Selected(mListMenuSystem, mMenuSystemIdx, e)) return;
  switch (e) {
    case MS::Setting:
      OpenChild("SettingPanel");
      return;
    case MS::Recommend:
      OpenChild("RecommendPanel");
      return;
    case MS::Mail:
      OpenChild("MailPanel");
      return;
    case MS::Gift:
      // InputCode lasts until one of the gift code handlers puts the system menu back.
      // HandleInputGiftCode also tests this stage, so that an unknown result does not pull the
      // player out of a place reached in the meantime.
      mStage = Stage::InputCode;
      ShowGrid(false);
      ProjectUtils::InputGiftCode();
      return;
    case MS::Binding: {
      if (OnlineMgr::Ins().HaveBind()) {
        Speak(Fmt(TTS_HAVE_BIND), true);
        return;
      }
      const int type = OnlineMgr::Ins().LoginType();
      // The login offered is the other kind from the one in use: type 2 gets wxLogin, whose
      // success handler binds with 1, and any other type gets smsLogin, whose handler binds with
      // 2. The reference avoids copying the std::function.
      const std::function<void()>& login = type == 2 ? h.wxLogin : h.smsLogin;
      // Tested before the stage changes, so a missing login leaves the menu usable rather than
      // hidden in Binding with no result to bring it back.
      if (!login) {
        engine::NotAvailable(type == 2 ? "PlatformMgr.WXLogin" : "SMSLogin.Login");
        return;
      }
      mStage = Stage::Binding;
      ShowGrid(false);
      login();
      return;
    }
    case MS::ChangeId:
      // tipsText picks the warning by stage, so the stage has to be set before tips() is called;
      // the same holds for Quit below.
      mStage = Stage::ChangeIding;
      ShowGrid(false);
      tips();
      return;
    case MS::Quit:
      mStage = Stage::Quiting;
      ShowGrid(false);
      tips();
      return;
    case MS::Vrenk2:
      OpenChild("VrenkInfoPanel");
      return;
    case MS::Password:
      OpenChild("PasswordPanel");
      return;
    case MS::VoiceReport:
      OpenChild("VoiceReportPanel");
      return;
    case MS::PermitChangeBind:
      OpenChild("PermitTipPanel", 0);
      return;
    case MS::QoRN:
      return;
  }
}

void MainPanel::RechargeActivityDoubleTap() {
  using MC = MenuRechargeActivity;
  const auto& h = GetHooks();
  MC e;
  if (!Selected(mListMenuRechargeActivity, mMenuRechargeActivityIdx, e)) return;
  switch (e) {
    case MC::Permanent:
      OpenChild("RechargeActivityPanel", 0);
      return;
    case MC::Everyday:
    case MC::Stage: {
      // The kinds passed to the hook are 0 for Permanent, 1 for Everyday and 2 for Stage, and the
      // same number goes to the panel as its parameter. RechargeActivityStatus uses the same
      // numbering, so all these places must change together.
      const int kind = e == MC::Everyday ? 1 : 2;
      // An id below 1 means that no activity of this kind is running, and the tap then does
      // nothing; the spoken status has already told the player it is not open.
      if (!h.rechargeActivity || h.rechargeActivity(kind).id >= 1)
        OpenChild("RechargeActivityPanel", kind);
      return;
    }
    case MC::First:
      if (!h.isShowFirst || h.isShowFirst()) OpenChild("RechargePanel");
      return;
    case MC::MonthCard:
      OpenChild("MonthCardPanel");
      return;
    case MC::PrivilegeCard:
      OpenChild("PrivilegeCardPanel");
      return;
    case MC::OneRMB:
      return;
  }
}

// Counts from the end of the id list: with ids {11, 12, 13}, TaskBoss1 gives 13, TaskBoss2 gives
// 12 and TaskBoss3 gives 11; with only {11, 12}, TaskBoss3 gives 0, meaning none. The three
// enumerators must stay consecutive. An enumerator below TaskBoss1 would wrap to a huge size_t and
// also give 0.
int MainPanel::TaskBossId(MenuRunActivity e) const {
  const auto& h = GetHooks();
  if (!h.taskBossActivityIds) return 0;
  const std::vector<int> ids = h.taskBossActivityIds();
  const size_t back = static_cast<size_t>(Code(e) - Code(MenuRunActivity::TaskBoss1));
  return back < ids.size() ? ids[ids.size() - 1 - back] : 0;
}

void MainPanel::RunActivityDoubleTap() {
  using MR = MenuRunActivity;
  const auto& h = GetHooks();
  MR e;
  if (!Selected(mListMenuRunActivity, mMenuRunActivityIdx, e)) return;
  // An unset hook means the subsystem is missing: its panel then answers "not available".
  auto openIf = [this](bool open, const char* panel, const std::any& param = {}) {
    if (open) OpenChild(panel, param);
  };
  switch (e) {
    case MR::RunActivityNotice:
      if (h.activityRankList) h.activityRankList();
      OpenChild("ActivityNoticePanel");
      return;
    case MR::OnlineTime:
      // The order of the test matters in this and the similar entries: an unset hook ends it at
      // once, so an empty std::function is never called.
      openIf(!h.onlineTime || h.onlineTime().open, "OnlineTimeTaskPanel");
      return;
    case MR::SignTime:
      openIf(!h.sign || h.sign().open, "SignPanel");
      return;
    case MR::Fund:
      openIf(!h.fundActivityId || h.fundActivityId() >= 1, "FundActivityPanel");
      return;
    case MR::SingleRank:
      openIf(!h.singleRank || h.singleRank().open, "SingleRankPanel");
      return;
    case MR::DoubleGold:
      // With no rebate to collect the tap does nothing; RunActivityStatus leaves out the
      // description under the same condition.
      if (AskOr(h.rebateRMB, 0) < 1) return;
      if (!h.getRebate) {
        engine::NotAvailable("RechargeManager.GetRebate");
        return;
      }
      // Both stages are set before getRebate() is called, since HandleGetDoubleGold returns to
      // mLastStage; it has to be RunActivity by the time the result arrives.
      mStage = Stage::GetDoubleGold;
      mLastStage = Stage::RunActivity;
      ShowGrid(false);
      h.getRebate();
      return;
    case MR::Seven:
      OpenChild("ElectionPanel");
      return;
    case MR::AccCost:
      // Unlike the entries that go through openIf, a closed AccCost speaks a text instead of
      // staying silent.
      if (!h.accCost || h.accCost().open)
        OpenChild("AccCostPanel");
      else
        Speak(Fmt(TTS_ACCCOST_ON_OPEN), true);
      return;
    case MR::TaskBoss1:
    case MR::TaskBoss2:
    case MR::TaskBoss3: {
      const int id = TaskBossId(e);
      if (id > 0) OpenChild("TaskBossPanel", id);
      return;
    }
    case MR::Festival: {
      const int id = AskOr(h.festivalActivityId, 0);
      // The panel opens only for a festival that has a table row with at least one menu entry;
      // otherwise the tap is ignored.
      const auto* row = id > 0 ? cfg::FestivalActivityCfg::Get(id) : nullptr;
      if (row && !row->listMenu.empty()) OpenChild("FestivalPanel", id);
      return;
    }
    case MR::Expiry:
      // NextVerifyPassword keeps this wait apart from the one started in the category menu, though
      // OnDoubleTap treats the two alike.
      if (!PasswordGuard(Stage::NextVerifyPassword)) OpenChild("FormulaPanel", 1);
      return;
    case MR::Hunt:
      OpenChild("TreasureHuntPanel");
      return;
    case MR::GetMoney: {
      // Without an invite activity nothing opens; otherwise its info is requested before the panel
      // is shown.
      const int id = AskOr(h.inviteActivityId, 0);
      if (id < 1) return;
      if (h.getActivityInviteInfo) h.getActivityInviteInfo(id);
      OpenChild("InvitePanel");
      return;
    }
    case MR::Money:
      return;
  }
}

// --- Tips ------------------------------------------------------------------------------------

std::string MainPanel::ZhenFaText(bool spoken) const {
  // An id below 1 and an id without a table row end alike, in the "none" wording. The spoken flag
  // selects the speech form both for a real name and for "none".
  const int id = AskOr(GetHooks().currentZhenFaId, 0);
  const auto* row = id >= 1 ? cfg::ZhenFaDescCfg::Get(id) : nullptr;
  std::string name;
  if (row)
    name = spoken ? Utils::GetTTSText(row->name, row->namepinyin) : row->name;
  else
    name = Utils::GetString(spoken ? TTS_ZHENFA_NONE_SPOKEN : TTS_ZHENFA_NONE);
  return Fmt(TTS_ZHENFA, {name});
}

std::string MainPanel::EntryText(int category, int entry) const {
  // This entry's text depends on the current ZhenFa, so it is composed on each call instead of
  // being looked up by menu key like the others.
  if (category == Code(Category::Improvement) && entry == Code(MenuImprovement::ZhenFa))
    return ZhenFaText(true);
  const int id = getTTS(category, entry);
  // 0 stands for a missing text. The logged menu key identifies the entry to add, and the tip goes
  // on without its name.
  if (id == 0) {
    engine::Log::Warning("[MainPanel.tips] no text for menu key " +
                         std::to_string(getMenuKey(category, entry)));
    return {};
  }
  return Fmt(id);
}

// The result is either empty or starts with a comma, so it can follow the entry name directly.
// Entries without a case below have no status.
std::string MainPanel::RechargeActivityStatus(MenuRechargeActivity e) const {
  using MC = MenuRechargeActivity;
  const auto& h = GetHooks();
  auto activity = [&h](int kind) {
    return h.rechargeActivity ? h.rechargeActivity(kind) : Period{};
  };
  auto duration = [](const Period& p) {
    return Fmt(TTS_ACTIVITY_DURATIONTIME,
               {Utils::GetOneTime(p.begin, true, false), Utils::GetOneTime(p.end, true, false)});
  };
  std::string s;
  switch (e) {
    case MC::Permanent:
      // Permanent is open only when the running activity has the one configured id; an id of 1 or
      // more is not enough here, as it is for Everyday and Stage.
      if (activity(0).id != cfg::Consts::PERMANENT_RECHARGE_CFG_ID)
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    case MC::Everyday: {
      const Period p = activity(1);
      if (p.id >= 1) {
        Append(s, duration(p));
        Append(s, Fmt(TTS_REFRESH_TIME, {MidnightHour()}));
      } else {
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      }
      break;
    }
    case MC::Stage: {
      const Period p = activity(2);
      Append(s, p.id >= 1 ? duration(p) : Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    }
    case MC::First:
      if (AskOr(h.isShowFirst, false)) {
        const auto* first = cfg::FirstRechargeCfg::First();
        const std::string reward =
            first ? Utils::GetDropInfo(first->dropId, AskOr(h.roleLevel, 0), true, false, true)
                  : std::string();
        // Description and reward form a single part, so no comma separates them; without a table
        // row the reward is empty and the description stands alone.
        Append(s, Fmt(TTS_FIRST_RECHARGE_DESC) + reward);
      } else {
        Append(s, Fmt(TTS_ALREADY_SEND_MAIL));
      }
      break;
    default:
      break;
  }
  return s;
}

// Follows the same comma rule as RechargeActivityStatus, but most entries are judged by the open
// flag of their Period and not by its id.
std::string MainPanel::RunActivityStatus(MenuRunActivity e) const {
  using MR = MenuRunActivity;
  const auto& h = GetHooks();
  auto duration = [](const Period& p) {
    return Fmt(TTS_ACTIVITY_DURATIONTIME,
               {Utils::GetOneTime(p.begin, true, false), Utils::GetOneTime(p.end, true, false)});
  };
  std::string s;
  switch (e) {
    case MR::OnlineTime: {
      const Period p = PeriodOf(h.onlineTime);
      if (p.open) {
        Append(s, duration(p));
        Append(s, Fmt(TTS_REFRESH_TIME, {MidnightHour()}));
      } else {
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      }
      break;
    }
    case MR::SignTime: {
      const Period p = PeriodOf(h.sign);
      Append(s, p.open ? duration(p) : Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    }
    case MR::Fund:
      // A running fund adds nothing to the tip; only a missing one is mentioned.
      if (AskOr(h.fundActivityId, 0) <= 0) Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    case MR::SingleRank: {
      const Period p = PeriodOf(h.singleRank);
      if (!p.open) {
        Append(s, Fmt(TTS_ACTIVITY_ALREADY_END));
        break;
      }
      Append(s,
             Fmt(TTS_ACTIVITY_DURATIONTIME, {Utils::GetOneTimeWithTimeZone(p.begin, true, false),
                                             Utils::GetOneTimeWithTimeZone(p.end, true, false)}));
      // Here the period is still open but type -1 says the ranking itself is over, so the dates
      // are spoken first and then the end, with no theme or reward hour.
      if (p.type == -1) {
        Append(s, Fmt(TTS_SINGLE_RANK_ALREADY_END));
        break;
      }
      Append(s, Fmt(TTS_TODAY_THEME));
      // The seven theme texts must have consecutive ids starting at TTS_EXP: type 0 speaks TTS_EXP
      // itself and type 6 speaks TTS_EXP + 6. A type outside the range adds no theme name, and the
      // reward hour still follows.
      if (p.type >= 0 && p.type <= 6) Append(s, Fmt(TTS_EXP + p.type));
      Append(s, Fmt(TTS_REWARD_TIME, {MidnightHour()}));
      break;
    }
    case MR::DoubleGold:
      if (AskOr(h.rebateRMB, 0) >= 1) Append(s, Fmt(TTS_DOUBLE_GOLD_DESC));
      break;
    case MR::AccCost: {
      const Period p = PeriodOf(h.accCost);
      if (p.open)
        Append(s, Fmt(TTS_ACCCOST_TIME, {Utils::GetOneTimeWithTimeZone(p.begin, true, true),
                                         Utils::GetOneTimeWithTimeZone(p.end, true, true)}));
      break;
    }
    default:
      break;
  }
  return s;
}

// Builds the text for the current stage without speaking it. It is not a pure query: it uses up
// mFirstTime, so a second call in a row gives the entry without the title.
std::string MainPanel::tipsText() {
  const bool hasCategory =
      mCategoryIdx >= 0 && mCategoryIdx < static_cast<int>(mListCategory.size());
  const int selected = hasCategory ? Code(mListCategory[mCategoryIdx]) : -1;
  // Gives the level's title once, followed by a colon, and an empty string after that. Entry -1
  // stands for the selected category itself.
  auto title = [&](int entry) {
    std::string t;
    if (mFirstTime) {
      mFirstTime = false;
      t = Fmt(getTTS(selected, entry)) + ":";
    }
    return t;
  };
  // The prefix and the selected entry of one sub-menu.
  auto level = [&](int category, const auto& list, int idx, std::string prefix) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) return prefix;  // an empty level
    return prefix + EntryText(category, Code(list[idx]));
  };
  switch (mStage) {
    case Stage::Category: {
      std::string t;
      if (mFirstTime) {
        mFirstTime = false;
        t = Fmt(TTS_MAIN_MENU) + ":";
      }
      if (hasCategory) t += Fmt(getTTS(selected, -1));
      return t;
    }
    case Stage::MenuActivity:
      return level(Code(Category::Activity), mListMenuActivity, mMenuActivityIdx, title(-1));
    case Stage::MenuSociality:
      return level(Code(Category::Sociality), mListMenuSociality, mMenuSocialityIdx, title(-1));
    case Stage::MenuImprovement:
      return level(Code(Category::Improvement), mListMenuImprovement, mMenuImprovementIdx,
                   title(-1));
    case Stage::MenuTrade:
      return level(Code(Category::Trade), mListMenuTrade, mMenuTradeIdx, title(-1));
    case Stage::MenuSystem:
      return level(Code(Category::System), mListMenuSystem, mMenuSystemIdx, title(-1));
    case Stage::RunActivity: {
      std::string t =
          level(Code(Category::RunActivity), mListMenuRunActivity, mMenuRunActivityIdx, title(-1));
      MenuRunActivity e;
      // The status brings its own leading comma, so a closed entry on a first visit reads
      // "Title:Entry,status".
      if (Selected(mListMenuRunActivity, mMenuRunActivityIdx, e)) t += RunActivityStatus(e);
      return t;
    }
    case Stage::RechargeActivity: {
      // With the trade category selected, entry 1 is the name of the trade menu's Activity.
      std::string t = level(Code(Category::RechargeActivity), mListMenuRechargeActivity,
                            mMenuRechargeActivityIdx, title(Code(MenuTrade::Activity)));
      MenuRechargeActivity e;
      if (Selected(mListMenuRechargeActivity, mMenuRechargeActivityIdx, e))
        t += RechargeActivityStatus(e);
      return t;
    }
    case Stage::Quiting:
      return Fmt(TTS_QUIT_WARN);
    case Stage::ChangeIding:
      return Fmt(TTS_CHANGE_ID);
    // Stages without a tip, such as ChildView or Binding, give an empty text, which makes tips()
    // stay silent.
    default:
      return {};
  }
}

void MainPanel::tips() {
  const std::string text = tipsText();
  if (!text.empty()) Speak(text, true);
}

// --- Results of the account actions ----------------------------------------------------------

void MainPanel::HandleUploadLogFinished() {
  AfterSpeech(Speak(Fmt(TTS_UPLOAD_LOG_FINISHED), false), [this] {
    // The system menu is given back with its first entry selected; the gift code handlers leave
    // the index alone, so there the player returns to the same entry.
    mMenuSystemIdx = 0;
    BackToSystemMenu();
  });
}

void MainPanel::HandleCancelInputGiftCode() {
  AfterSpeech(Speak(Fmt(TTS_GIFTCODE_CANCEL), false), [this] {
    // Stage and mFirstTime must both be set before tips(): the first chooses the menu, the second
    // makes its title be spoken again.
    mStage = Stage::MenuSystem;
    ShowGrid(true);
    mFirstTime = true;
    tips();
  });
}

void MainPanel::HandleInputGiftCode(int result) {
  if (result < 0 || result > 6) {
    // A verdict this client does not know: the dialog is over all the same, so the menu is
    // given back instead of waiting for a result that will not come.
    engine::Log::Warning("[MainPanel.OnInputGiftCode] unknown result " + std::to_string(result));
    if (mStage != Stage::InputCode) return;
    mStage = Stage::MenuSystem;
    ShowGrid(true);
    mFirstTime = true;
    tips();
    return;
  }
  // Results 0 to 6 map onto seven consecutive text ids: 0 speaks TTS_GIFTCODE_SUCCEED and 3 speaks
  // the id three above it. Adding a result means adding its text in sequence and raising the limit
  // above. The menu comes back only after the verdict has been spoken.
  AfterSpeech(Speak(Fmt(TTS_GIFTCODE_SUCCEED + result), false), [this] {
    mStage = Stage::MenuSystem;
    ShowGrid(true);
    mFirstTime = true;
    tips();
  });
}

void MainPanel::HandleGetDoubleGold() {
  AfterSpeech(Speak(Fmt(TTS_GET_SUCCEED_MAIL), false), [this] {
    ShowGrid(true);
    mMenuRunActivityIdx = 0;
    mFirstTime = true;
    mStage = mLastStage;
    // The level is filled again for the restored stage before tips() reads it, so the tip speaks
    // from the rebuilt list, with the index back at its first entry.
    BuildAndFill(mStage);
    tips();
  });
}

void MainPanel::HandleWXLoginErrCode(int code) {
  if (code == 0) return;
  // Codes -1 to -6 map onto six consecutive ids: -1 gives TTS_WEIXIN_ERR_CODE_1 - 1 + 1, the first
  // text, and -6 gives the first plus 5. Any other nonzero code leaves the text empty, and then
  // nothing is spoken.
  const std::string text = code <= -1 && code >= -6 ? Fmt(TTS_WEIXIN_ERR_CODE_1 - 1 - code) : "";
  // The alert shows the text; the panel says it, and goes back to its menu once it is said.
  AlertBox::ShowUnspoken(text);
  TTSInfoPtr info = text.empty() ? nullptr : Speak(text, false);
  AfterSpeech(info, [this] { BackToSystemMenu(); });
}

void MainPanel::HandleWXLoginSuccess() {
  const auto& h = GetHooks();
  if (!h.bindOtherLoginType) {
    engine::NotAvailable("RoleMgr.BindOtherLoginType");
    // With nothing to send the login to, no bind result will come, so the menu is restored here,
    // but only if the panel is still waiting in Binding.
    if (mStage == Stage::Binding) BackToSystemMenu();
    return;
  }
  Share::Octets data;
  Share::marshal(data, Settings::Instance().GetWXUserInfo());
  // The 1 marks the data as the WX login's, while HandleSMSLoginSuccess sends 2. data is moved
  // from and must not be used after this call. The panel stays in its stage until
  // HandleBindOtherLogin takes it back to the menu.
  h.bindOtherLoginType(1, std::move(data));
}

void MainPanel::HandleSMSLoginSuccess() {
  const auto& h = GetHooks();
  if (!h.bindOtherLoginType) {
    engine::NotAvailable("RoleMgr.BindOtherLoginType");
    if (mStage == Stage::Binding) BackToSystemMenu();
    return;
  }
  Share::Octets data;
  // The SMS info is written with write_value, not marshal as in the WX handler, so the two
  // payloads are produced differently and the number sent with them has to match.
  Share::write_value(data, Settings::Instance().GetSMSUserInfo());
  h.bindOtherLoginType(2, std::move(data));
}

void MainPanel::HandleBindOtherLogin(const online::msg::SBindOtherLoginType& msg) {
  const std::string text =
      Fmt(TTS_LOGIN_SUCESS) + Utils::GetDropInfo(msg.dropInfo, true, true, false);
  // The success text and the rewards are spoken as one utterance, and the system menu returns only
  // when it has ended, so the menu's own tip does not cut the rewards short.
  AfterSpeech(Speak(text, false), [this] { BackToSystemMenu(); });
}
