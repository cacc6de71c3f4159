/*
 * Presents the current fund as a list of entries and turns a confirmed entry into a purchase, a
 * claim or a spoken reason. initialize() copies the manager's grade states, their order and
 * whether the buy entry is present, and OnConfirm() reads positions against that copy, so all
 * three must be refreshed together. After a request is sent the panel waits; the manager's event
 * ends the wait, announces the result and rebuilds the list. Gold and level changes lead to the
 * same announcement and rebuild.
 */
#include "features/recharge/welfare/FundActivityPanel.h"

#include <initializer_list>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "hub/RoleEvent.h"

namespace {

using recharge::FundEvents;
using recharge::FundManager;
using State = FundManager::GiftState;

constexpr const char* kRechargePanel = "RechargePanel";

FundManager& Mgr() {
  return FundManager::Instance();
}

// One entry's shown and spoken texts, built side by side from the same pieces.
struct Both {
  std::string shown, spoken;
  // A table text with number arguments (spoken as numbers).
  Both& Text(int id, std::initializer_list<std::int64_t> numbers = {}) {
    Utils::TextArgs shownArgs, spokenArgs;
    for (std::int64_t n : numbers) {
      shownArgs.push_back(std::to_string(n));
      spokenArgs.push_back(Utils::GetNumberTTSText(n));
    }
    shown += Utils::GetString(id, shownArgs);
    spoken += Utils::GetTTSText(id, spokenArgs);
    return *this;
  }
  // The title's end: the bar's label is the shown text up to it.
  Both& Head() {
    shown += "|\n";
    spoken += ",";
    return *this;
  }
  // The shown text breaks the line where the spoken one gets a comma, so both keep the same
  // sequence of pieces.
  Both& Line() {
    shown += "\n";
    spoken += ",";
    return *this;
  }
  Both& Raw(const std::string& s, const std::string& t) {
    shown += s;
    spoken += t;
    return *this;
  }
};

}  // namespace

void FundActivityPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinListGestures();
  Join(FundEvents::OnBuyFund, [this] {
    EndWait();
    Announce(Utils::GetTTSText(TTS_TIP_BUY_SUCCEED));
  });
  Join(FundEvents::OnGetFundReward, [this](const drop::msg::DropInfo& reward) {
    EndWait();
    Announce(Utils::GetTTSText(TTS_TIP_GET_SUCCEED) + Utils::GetDropInfo(reward, true, true, false));
  });
  // The event's number is ignored; the handlers read the role's gold and level themselves.
  Join(RoleEvent::OnGoldChanged, [this](int) { OnGoldChanged(); });
  Join(RoleEvent::OnLevelChanged, [this](int) { OnLevelChanged(); });
  Pause();
  initialize();
}

void FundActivityPanel::onHide(ui::ViewType) {
  EndWait();
  LeaveAll();
}

// Rebuilds everything from the manager. SortGifts() must come first, because both the copied
// states and SortedGrades() come from the map it refills. Without a fund row the panel logs the
// fund and hides.
void FundActivityPanel::initialize() {
  FundManager& mgr = Mgr();
  const cfg::FundCfg* row = mgr.CurrentCfg();
  if (row == nullptr) {
    engine::Log::Error("[FundActivityPanel.initialize] error: no FundCfg row for fund " +
                       std::to_string(mgr.CurrentFundActivity.Activity));
    Hide();
    return;
  }
  mgr.SortGifts();
  mStates = mgr.SorkGifts;
  mListOfGift = mgr.SortedGrades();
  // Decides how positions map to entries: with the buy entry, position 0 buys and the grades start
  // at 1; without it they start at 0.
  mBuyEntry = !mgr.CurrentFundActivity.HadBuy;
  std::vector<Entry> entries;
  if (mBuyEntry) entries.push_back(BuyEntry(*row));
  for (std::int32_t grade : mListOfGift) entries.push_back(GradeEntry(*row, grade));
  // The explanation has to stay last, since OnConfirm() recognises it by its position alone.
  entries.push_back({Utils::GetString(TTS_ACTIVITY_EXPLAIN) + "|\n" + row->desc,
                     Utils::GetTTSText(TTS_ACTIVITY_EXPLAIN) + "," +
                         Utils::GetTTSText(row->desc, row->descPinYin)});
  Present(std::move(entries));
}

FundActivityPanel::Entry FundActivityPanel::BuyEntry(const cfg::FundCfg& row) const {
  Both e;
  e.Text(TTS_BUY_FUND).Head().Text(TTS_TIP_COST, {row.buyPrice}).Line();
  // The card is tested before the gold, in the same order as in OnConfirm() and
  // FundManager::BuyFund(), so the reason listed is the one a confirm acts on. Gold equal to the
  // price is enough: at a price of 500, 499 is short and 500 is not.
  if (!FundManager::HoldsRequiredCard())
    e.Text(TTS_TIP_YUEKA_NOT_ENOUGH).Line().Text(TTS_TIP_FUND_REWAED);
  else if (hub::Role().Gold() < row.buyPrice)
    e.Text(TTS_TIP_GOLD_NOT_ENOUGH).Line().Text(TTS_TIP_FUND_REWAED);
  else
    e.Text(TTS_TIP_FUND_REWAED).Line().Text(TTS_TIP_DOUBLE_BUY);
  return {e.shown, e.spoken};
}

FundActivityPanel::Entry FundActivityPanel::GradeEntry(const cfg::FundCfg& row,
                                                       std::int32_t grade) const {
  // The grade is an index into the table's whichGrade, not a position in the list.
  const cfg::FundCondition& g = row.whichGrade[static_cast<std::size_t>(grade)];
  Both e;
  e.Text(TTS_WHICH_GIFT, {g.needLevel}).Head();
  auto conditions = [&e, &g] {
    e.Text(TTS_NEED_LEVEL, {g.needLevel});
    // A needCombat of -1 means no combat condition, so only the level is named.
    if (g.needCombat != -1) e.Raw(",", ",").Text(TTS_NEED_COMBAT, {g.needCombat});
    e.Text(TTS_CAN_GET);
  };
  // at() would throw for a grade without a state; the grades passed in come from the same map as
  // mStates, so each has one.
  switch (mStates.at(grade)) {
    case State::NotBuy:
      e.Text(TTS_TIP_NOT_BUY);
      conditions();
      break;
    case State::CanGet:
      e.Text(TTS_DOUBLE_GET);
      break;
    case State::NoReach:
      conditions();
      break;
    case State::HadGet:
      e.Text(TTS_HAD_GET);
      break;
  }
  const int level = hub::Role().Level();
  // The reward follows for every state, claimed grades included, worked out for the role's present
  // level.
  e.Line().Text(TTS_REWARD_EXPLAIN).Line().Raw(Utils::GetDropInfo(g.dropId, level, false, false, true),
                                               Utils::GetDropInfo(g.dropId, level, true, false, true));
  return {e.shown, e.spoken};
}

void FundActivityPanel::OnConfirm(int at) {
  FundManager& mgr = Mgr();
  const cfg::FundCfg* row = mgr.CurrentCfg();
  if (row == nullptr) return;
  if (mBuyEntry && at == 0) {
    if (!FundManager::HoldsRequiredCard()) {
      SpeakTip(Utils::GetTTSText(TTS_TIP_YUEKA_NOT_ENOUGH));
      return;
    }
    // Short gold opens the recharge panel and sends nothing.
    if (hub::Role().Gold() < row->buyPrice) {
      ShowChildView(kRechargePanel, -1);
      return;
    }
    // The manager checks again before sending. On a refusal no reply will come, so the panel
    // speaks and does not start to wait.
    if (!mgr.BuyFund()) {
      SpeakTip(Utils::GetTTSText(TTS_TIP_CANNOT_GET));
      return;
    }
    Wait();
    return;
  }
  // The explanation, or a grade of a fund not bought: the cue only.
  if (at + 1 >= Count() || mBuyEntry) return;
  // With no buy entry the position indexes mListOfGift directly, but the grade found there can
  // differ from it: with grades 0 to 2 claimed and 3 claimable, position 0 is grade 3.
  const std::int32_t grade = mListOfGift[static_cast<std::size_t>(at)];
  const cfg::FundCondition& g = row->whichGrade[static_cast<std::size_t>(grade)];
  switch (mStates.at(grade)) {
    case State::HadGet:
      SpeakTip(Utils::GetTTSText(TTS_TIP_HAD_GET));
      return;
    case State::NoReach:
      // When level and combat power are both short, only the level is said.
      if (hub::Role().Level() < g.needLevel)
        SpeakTip(Utils::GetTTSText(TTS_TIP_LEVEL_NOT_ENOUGH, {Utils::GetNumberTTSText(g.needLevel)}));
      else
        SpeakTip(
            Utils::GetTTSText(TTS_TIP_COMBAT_NOT_ENOUGH, {Utils::GetNumberTTSText(g.needCombat)}));
      return;
    case State::NotBuy:
      return;
    case State::CanGet:
      break;
  }
  if (!mgr.GetFundReward(grade)) {
    SpeakTip(Utils::GetTTSText(TTS_TIP_CANNOT_GET));
    return;
  }
  Wait();
}

// The rebuild follows the speech; until it runs, mStates and mListOfGift still describe the
// previous list.
void FundActivityPanel::Announce(const std::string& text) {
  Pause();
  ThenWhileShown(SpeakTip(text), [this] { initialize(); });
}

// Concerns only a fund not yet bought. The rebuild after the speech renews the buy entry, whose
// text depends on the gold.
void FundActivityPanel::OnGoldChanged() {
  const FundManager& mgr = Mgr();
  const cfg::FundCfg* row = mgr.CurrentCfg();
  if (!Browsing() || row == nullptr || mgr.CurrentFundActivity.HadBuy) return;
  if (hub::Role().Gold() < row->buyPrice) return;
  Announce(Utils::GetTTSText(TTS_TIP_GET_GOLD));
}

void FundActivityPanel::OnLevelChanged() {
  const FundManager& mgr = Mgr();
  const cfg::FundCfg* row = mgr.CurrentCfg();
  if (!Browsing() || row == nullptr || !mgr.CurrentFundActivity.HadBuy) return;
  const int level = hub::Role().Level();
  // mStates still holds the states of the last build, so a NoReach grade whose level is now met is
  // news: with needLevel 30, going from 29 to 30 speaks.
  for (const auto& [grade, state] : mStates)
    if (state == State::NoReach &&
        row->whichGrade[static_cast<std::size_t>(grade)].needLevel <= level) {
      Announce(Utils::GetTTSText(TTS_TIP_NEW_REWAED));
      // One announcement covers however many grades were reached. The loop must end here, as the
      // announcement leads to initialize(), which replaces the map being walked.
      return;
    }
}
