/*
 * Mirrors the role's fund as the server reports it and checks purchases and claims against it
 * before sending them. A request changes nothing locally; the reply handlers update
 * CurrentFundActivity, then the reminder, and for purchases and claims raise the event last, so
 * listeners read the new state. SorkGifts is a derived copy that is refilled only by SortGifts(),
 * which has to run before SortedGrades() when the fund, level or combat power has changed.
 */
#include "features/recharge/welfare/FundManager.h"

#include <algorithm>

#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

namespace recharge {

using namespace fund::msg;

engine::Event<> FundEvents::OnBuyFund{"FundEvents.OnBuyFund"};
engine::Event<const drop::msg::DropInfo&> FundEvents::OnGetFundReward{"FundEvents.OnGetFundReward"};

void FundEvents::Reset() {
  OnBuyFund.Clear();
  OnGetFundReward.Clear();
}

namespace {

const engine::Resets::Entry kFundEventsResetEntry{"FundEvents", engine::Resets::kFeatures,
                                                  &FundEvents::Reset};
const engine::Resets::Entry kFundManagerResetEntry{"FundManager", engine::Resets::kFeatures,
                                                   &FundManager::Reset};

// Kept outside the manager, so Reset() leaves the source in place. As a function-local static it
// is constructed on first use, whatever the order in which other static objects are set up.
std::function<int()>& MonthCard() {
  static std::function<int()> source;
  return source;
}

}  // namespace

FundManager& FundManager::Instance() {
  static FundManager ins;
  return ins;
}

void FundManager::Init() {
  // Leaves the earlier handlers first, so a repeated Init() does not lose the functions that
  // remove them.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&FundManager::OnSFund),
      Net::SetHandler(&FundManager::OnSBuyFund),
      Net::SetHandler(&FundManager::OnSGetFundReward),
  };
}

void FundManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void FundManager::Reset() {
  FundManager& ins = Instance();
  // Must come before the assignment, which replaces leaveHandlers_ with an empty list; the
  // functions in it would otherwise be dropped without being called.
  ins.removeHandlers();
  ins = FundManager();
}

// Handlers stay joined, so the next SFund fills the mirror again.
void FundManager::ClearRoleState() {
  CurrentFundActivity = {};
  SorkGifts.clear();
}

void FundManager::SetMonthCardSource(std::function<int()> source) {
  MonthCard() = std::move(source);
}

int FundManager::HeldMonthCard() {
  // The first call fetches the stored function and the second runs it; with no source set the
  // answer is 0, no card.
  return MonthCard() ? MonthCard()() : 0;
}

bool FundManager::HoldsRequiredCard() {
  // The id must match exactly; another card, even one with a higher id, does not count.
  return HeldMonthCard() == cfg::Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID;
}

const cfg::FundCfg* FundManager::CurrentCfg() const {
  // Activity is 0 until the server names a fund, so ids below 1 mean there is none.
  if (CurrentFundActivity.Activity < 1) return nullptr;
  return cfg::FundCfg::Get(CurrentFundActivity.Activity);
}

// Does not order anything: it recomputes the state of each grade, keyed by its index in
// whichGrade. Skipped grades leave gaps, so with three grades and needLevel -1 on the middle one
// the keys are 0 and 2.
void FundManager::SortGifts() {
  SorkGifts.clear();
  const cfg::FundCfg* row = cfg::FundCfg::Get(CurrentFundActivity.Activity);
  if (row == nullptr) return;
  const int level = hub::Role().Level();
  const int combat = hub::Role().Combat();
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(row->whichGrade.size()); ++k) {
    const cfg::FundCondition& g = row->whichGrade[k];
    if (g.needLevel == -1) continue;
    // The order of the tests matters. An unbought fund makes every listed grade NotBuy, and a
    // claimed grade stays HadGet even if the role's combat power later falls below its need.
    GiftState state = GiftState::CanGet;
    if (!CurrentFundActivity.HadBuy)
      state = GiftState::NotBuy;
    else if (CurrentFundActivity.GotSet.count(k) != 0)
      state = GiftState::HadGet;
    else if (level < g.needLevel || combat < g.needCombat)
      state = GiftState::NoReach;
    SorkGifts[k] = state;
  }
}

std::vector<std::int32_t> FundManager::SortedGrades() const {
  std::vector<std::int32_t> grades;
  for (const auto& [k, state] : SorkGifts) grades.push_back(k);
  // Sorts by the numeric value of GiftState, then by grade, so renumbering the enum would change
  // the list. With grade 0 claimed, 1 claimable and 2 not reached, the result is 1, 2, 0.
  std::stable_sort(grades.begin(), grades.end(), [this](std::int32_t x, std::int32_t y) {
    const GiftState sx = SorkGifts.at(x), sy = SorkGifts.at(y);
    return sx != sy ? sx < sy : x < y;
  });
  return grades;
}

// Works from the table and the role directly, not from SorkGifts, which may be empty or out of
// date when a reply arrives.
void FundManager::ShowFundHint() {
  const cfg::FundCfg* row = CurrentCfg();
  if (row == nullptr || !CurrentFundActivity.HadBuy) return;
  HintController* hints = HintController::Instance();
  if (hints == nullptr) return;
  const int level = hub::Role().Level();
  const int combat = hub::Role().Combat();
  bool pending = false;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(row->whichGrade.size()); ++k) {
    const cfg::FundCondition& g = row->whichGrade[k];
    // A needLevel of -1 fails the first test, so a grade without a reward cannot raise the
    // reminder.
    const bool reachable = g.needLevel >= 1 && g.needLevel <= level && g.needCombat <= combat;
    if (reachable && CurrentFundActivity.GotSet.count(k) == 0) pending = true;
  }
  // Set one way or the other on each pass, so claiming the last reachable grade also switches the
  // reminder off.
  if (pending)
    hints->ActivateHint(HintController::HintType::Fund);
  else
    hints->FreezeHint(HintController::HintType::Fund);
}

// True means the request was sent, not that the fund is bought; HadBuy changes only when the reply
// arrives. The row test has to stay ahead of the price test, which reads the row.
bool FundManager::BuyFund() {
  const cfg::FundCfg* row = cfg::FundCfg::Get(CurrentFundActivity.Activity);
  const char* why = nullptr;
  if (row == nullptr)
    why = "[FundManager.BuyFund]client table not have this activity id";
  else if (CurrentFundActivity.HadBuy)
    why = "[FundManager.BuyFund]this role already buy fund";
  else if (!HoldsRequiredCard())
    why = "[FundManager.BuyFund]yueka level is not 3";
  else if (hub::Role().Gold() < row->buyPrice)
    why = "[FundManager.BuyFundgold is not enough";
  if (why != nullptr) {
    engine::Log::Error(why);
    return false;
  }
  CBuyFund req;
  req.activityId = CurrentFundActivity.Activity;
  OnlineMgr::Ins().Send<SBuyFund>(req);
  return true;
}

bool FundManager::GetFundReward(int whichGrade) {
  const cfg::FundCfg* row = cfg::FundCfg::Get(CurrentFundActivity.Activity);
  // Set inside the chain below, once the row and the range have passed, so the later level and
  // combat tests can rely on it. Moving those tests up would read a null pointer.
  const cfg::FundCondition* g = nullptr;
  const char* why = nullptr;
  if (row == nullptr)
    why = "[FundManager.GetFundReward]client table not have this activity id";
  else if (!CurrentFundActivity.HadBuy)
    why = "[FundManager.GetFundReward]current not buy fund";
  else if (whichGrade < 0 || whichGrade >= static_cast<int>(row->whichGrade.size()))
    why = "[FundManager.GetFundReward]table not have this whichGrade";
  else if ((g = &row->whichGrade[whichGrade])->needLevel < 0)
    why = "[FundManager.GetFundReward]table not have this whichGrade's reward";
  else if (hub::Role().Level() < g->needLevel)
    why = "[FundManager.GetFundReward]role level is not enough";
  else if (hub::Role().Combat() < g->needCombat)
    why = "[FundManager.GetFundReward]role combat is not enough";
  else if (CurrentFundActivity.GotSet.count(whichGrade) != 0)
    why = "[FundManager.GetFundReward]this grade reward had get";
  if (why != nullptr) {
    engine::Log::Error(why);
    return false;
  }
  CGetFundReward req;
  req.activityId = CurrentFundActivity.Activity;
  req.whichGrade = whichGrade;
  OnlineMgr::Ins().Send<SGetFundReward>(req);
  return true;
}

// Replaces the whole fund, earlier claims included. SorkGifts keeps its old states until the next
// SortGifts().
void FundManager::OnSFund(const SFund& m) {
  CurrentFundActivity = {m.activityId, m.hadBuy, m.gotSet};
  ShowFundHint();
}

void FundManager::OnSBuyFund(const SBuyFund& /*m*/) {
  // Has to precede ShowFundHint(), which returns early for a fund not bought, and the event, whose
  // listener rebuilds its list from this flag.
  CurrentFundActivity.HadBuy = true;
  ShowFundHint();
  FundEvents::OnBuyFund.Raise();
}

void FundManager::OnSGetFundReward(const SGetFundReward& m) {
  // A set, so a grade reported twice is stored once. Inserted before the reminder is worked out,
  // or the grade just claimed would still count as pending.
  CurrentFundActivity.GotSet.insert(m.whichGrade);
  ShowFundHint();
  FundEvents::OnGetFundReward.Raise(m.dropInfo);
}

}  // namespace recharge
