// The main menu's running activities: the activity notice, online time, sign-in, the fund, the
// single rank, the double gold, the election, the accumulated cost, the task bosses, the
// festival, the expiring formulas, the treasure hunt and the invite campaign, each spoken with
// its period or state.
#include "config/ActivityTables.h"
#include "config/TaskTables.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IRankings.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/IWelfare.h"

using namespace main_panel;

// The texts of the level in the text map.
void MainPanel::initRunActivityTTS() {
  // Entry -1 names the category itself, the others are entry codes. A key already in the map is
  // overwritten.
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::RunActivity, -1, 182);
  using MR = MenuRunActivity;
  const std::pair<MR, int> run[] = {{MR::RunActivityNotice, 9140},
                                    {MR::OnlineTime, 171},
                                    {MR::SignTime, 172},
                                    {MR::Fund, 173},
                                    {MR::SingleRank, 174},
                                    {MR::DoubleGold, 190},
                                    {MR::Seven, 167},
                                    {MR::AccCost, 161}};
  for (auto [e, t] : run) put(Category::RunActivity, Code(e), t);
  // From here on the texts depend on the current state. The conditions match those in
  // initMenuRunActivity, so an entry that gets listed also has its name looked up.
  if (hub::Activities().InviteActivityId() > 0) put(Category::RunActivity, Code(MR::GetMoney), 201);
  {
    const std::vector<int> ids = hub::Tasks().TaskBossActivityIds();
    const MR bosses[] = {MR::TaskBoss1, MR::TaskBoss2, MR::TaskBoss3};
    // The ids are taken from the back of the list, three at most. With ids {4, 7, 9} TaskBoss1 is
    // named after 9, TaskBoss2 after 7 and TaskBoss3 after 4; with {4} only TaskBoss1 gets a name.
    // TaskBossId must count the same way, or an entry would open another boss than the one it
    // names.
    for (size_t i = 0; i < 3 && i < ids.size(); ++i) {
      const auto* row = cfg::TaskBossActivityCfg::Get(ids[ids.size() - 1 - i]);
      // A missing row costs only this one name: it is logged and the loop goes on with the next
      // boss.
      if (row)
        put(Category::RunActivity, Code(bosses[i]), row->name);
      else
        engine::Log::Warning("[MainPanel.initTTS] no task-boss activity row " +
                             std::to_string(ids[ids.size() - 1 - i]));
    }
  }
  const int festival = hub::Role().FestivalActivityId();
  if (festival > 0) {
    if (const auto* row = cfg::FestivalActivityCfg::Get(festival))
      put(Category::RunActivity, Code(MR::Festival), row->name);
    else
      engine::Log::Warning("[MainPanel.initTTS] no festival activity row " +
                           std::to_string(festival));
  }
  if (hub::Bag().HasExpiryFormula()) put(Category::RunActivity, Code(MR::Expiry), 6810);
  if (hub::Guide().IsFunctionOpen(FN_HUNT)) put(Category::RunActivity, Code(MR::Hunt), 10301);
}

void MainPanel::initMenuRunActivity() {
  using MR = MenuRunActivity;
  hub::IWelfare& welfare = hub::Welfare();
  mListMenuRunActivity.clear();
  auto add = [this](MR e) { mListMenuRunActivity.push_back(e); };
  // These five are listed whether or not their activity is open. RunActivityStatus speaks the
  // closed state where there is one, and the double tap checks again before it opens a panel.
  for (MR e : {MR::RunActivityNotice, MR::SingleRank, MR::OnlineTime, MR::SignTime, MR::Fund})
    add(e);
  if (welfare.RebateRMB() > 0) add(MR::DoubleGold);
  if (hub::Minigames().ElectionCanShow()) add(MR::Seven);
  add(MR::AccCost);
  // One entry per activity, up to three: two ids list TaskBoss1 and TaskBoss2, and a fourth id
  // adds nothing.
  const size_t bosses = hub::Tasks().TaskBossActivityIds().size();
  if (bosses > 0) add(MR::TaskBoss1);
  if (bosses > 1) add(MR::TaskBoss2);
  if (bosses > 2) add(MR::TaskBoss3);
  if (hub::Role().FestivalActivityId() > 0) add(MR::Festival);
  if (hub::Bag().HasExpiryFormula()) add(MR::Expiry);
  if (hub::Guide().IsFunctionOpen(FN_HUNT)) add(MR::Hunt);
  if (hub::Activities().InviteActivityId() > 0) add(MR::GetMoney);
  // The text map is built on opening; an entry that came since (an invite campaign started, a
  // task-boss activity was added) finds its name after a rebuild.
  for (MR e : mListMenuRunActivity)
    if (getTTS(Code(Category::RunActivity), Code(e)) == 0) {
      // One rebuild serves the whole level, so the loop stops at the first entry without a text.
      // An entry that still has none afterwards is not tried again in this pass.
      initTTS();
      break;
    }
}

void MainPanel::fillMenuRunActivity() {
  FillLevel(Code(Category::RunActivity), mListMenuRunActivity, mMenuRunActivityIdx, 1);
}

// Turns a boss entry into its activity id, counted from the end of the list: with ids {4, 7, 9}
// TaskBoss2 is one step back and gives 7. This needs the three enumerators to have consecutive
// values. The ids are read afresh, so an entry whose activity has gone since the menu was filled
// gives 0.
int MainPanel::TaskBossId(MenuRunActivity e) const {
  const std::vector<int> ids = hub::Tasks().TaskBossActivityIds();
  const size_t back = static_cast<size_t>(Code(e) - Code(MenuRunActivity::TaskBoss1));
  return back < ids.size() ? ids[ids.size() - 1 - back] : 0;
}

void MainPanel::RunActivityDoubleTap() {
  using MR = MenuRunActivity;
  hub::IWelfare& welfare = hub::Welfare();
  MR e;
  if (!Selected(mListMenuRunActivity, mMenuRunActivityIdx, e)) return;
  // A closed activity opens nothing and says nothing here; its state is part of the text from
  // RunActivityStatus.
  auto openIf = [this](bool open, const char* panel, const std::any& param = {}) {
    if (open) OpenChild(panel, param);
  };
  switch (e) {
    case MR::RunActivityNotice:
      welfare.ActivityRankList();
      OpenChild("ActivityNoticePanel");
      return;
    case MR::OnlineTime:
      openIf(welfare.OnlineTime().open, "OnlineTimeTaskPanel");
      return;
    case MR::SignTime:
      openIf(welfare.Sign().open, "SignPanel");
      return;
    case MR::Fund:
      openIf(welfare.FundActivityId() >= 1, "FundActivityPanel");
      return;
    case MR::SingleRank:
      openIf(hub::Rankings().SingleRank().open, "SingleRankPanel");
      return;
    case MR::DoubleGold:
      // The amount may have changed since the list was built. Leaving before the stage changes
      // keeps the menu from waiting for an answer to a request that was never sent.
      if (welfare.RebateRMB() < 1) return;
      // The recharge subsystem's answer (OnGetDoubleGold) gives the menu back.
      mStage = Stage::GetDoubleGold;
      // The stages are set and the menu hidden before the request goes out, so an answer finds the
      // panel already waiting for it.
      mLastStage = Stage::RunActivity;
      HideBoth();
      welfare.GetRebate();
      return;
    case MR::Seven:
      OpenChild("ElectionPanel");
      return;
    case MR::AccCost:
      if (welfare.AccCost().open)
        OpenChild("AccCostPanel");
      else
        SpeakTip(Fmt(TTS_ACCCOST_ON_OPEN));
      return;
    case MR::TaskBoss1:
    case MR::TaskBoss2:
    case MR::TaskBoss3: {
      const int id = TaskBossId(e);
      // TaskBossId gives 0 when the activity is gone; the tap then does nothing.
      if (id > 0) OpenChild("TaskBossPanel", id);
      return;
    }
    case MR::Festival: {
      const int id = hub::Role().FestivalActivityId();
      const auto* row = id > 0 ? cfg::FestivalActivityCfg::Get(id) : nullptr;
      // The panel opens only for a festival whose row exists and has at least one menu entry.
      if (row && !row->listMenu.empty()) OpenChild("FestivalPanel", id);
      return;
    }
    case MR::Expiry:
      // When the guard returns true the formulas are not opened here; it is given the stage to use
      // for the password check.
      if (!PasswordGuard(Stage::NextVerifyPassword)) OpenChild("FormulaPanel", 1);
      return;
    case MR::Hunt:
      OpenChild("TreasureHuntPanel");
      return;
    case MR::GetMoney: {
      const int id = hub::Activities().InviteActivityId();
      // The campaign may have ended while the menu was open, so its id is read again and checked
      // before anything is asked for or opened.
      if (id < 1) return;
      hub::Activities().GetActivityInviteInfo(id);
      OpenChild("InvitePanel");
      return;
    }
    case MR::Money:
      return;
  }
}

// Builds the spoken state that follows an entry's name. Append puts a comma before each part, so
// the result starts with one: an open online-time activity gives ",<period>,<refresh hour>". An
// entry without a state gives an empty string, and a part whose text could not be formatted is
// left out together with its comma.
std::string MainPanel::RunActivityStatus(MenuRunActivity e) const {
  using MR = MenuRunActivity;
  hub::IWelfare& welfare = hub::Welfare();
  std::string s;
  switch (e) {
    case MR::OnlineTime: {
      const Period p = welfare.OnlineTime();
      if (p.open) {
        Append(s, Duration(p));
        Append(s, Fmt(TTS_REFRESH_TIME, {MidnightHour()}));
      } else {
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      }
      break;
    }
    case MR::SignTime: {
      const Period p = welfare.Sign();
      Append(s, p.open ? Duration(p) : Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    }
    case MR::Fund:
      // Only the closed state is spoken; an open fund adds nothing to its name.
      if (welfare.FundActivityId() <= 0) Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    case MR::SingleRank: {
      const Period p = hub::Rankings().SingleRank();
      if (!p.open) {
        Append(s, Fmt(TTS_ACTIVITY_ALREADY_END));
        break;
      }
      Append(s,
             Fmt(TTS_ACTIVITY_DURATIONTIME, {Utils::GetOneTimeWithTimeZone(p.begin, true, false),
                                             Utils::GetOneTimeWithTimeZone(p.end, true, false)}));
      // Type -1 means the ranking is over although its period is still open: the period is
      // followed by the "ended" text, and neither theme nor reward hour is spoken.
      if (p.type == -1) {
        Append(s, Fmt(TTS_SINGLE_RANK_ALREADY_END));
        break;
      }
      Append(s, Fmt(TTS_TODAY_THEME));
      // The theme's text is found by offset, so the seven texts from TTS_EXP on must stay
      // consecutive and in the order of the types: type 2 speaks TTS_EXP + 2. A type outside 0 to
      // 6 skips the theme's name, but the reward hour still follows.
      if (p.type >= 0 && p.type <= 6) Append(s, Fmt(TTS_EXP + p.type));
      Append(s, Fmt(TTS_REWARD_TIME, {MidnightHour()}));
      break;
    }
    case MR::DoubleGold:
      if (welfare.RebateRMB() >= 1) Append(s, Fmt(TTS_DOUBLE_GOLD_DESC));
      break;
    case MR::AccCost: {
      const Period p = welfare.AccCost();
      // A closed activity adds nothing here; the double tap speaks the refusal instead.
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
