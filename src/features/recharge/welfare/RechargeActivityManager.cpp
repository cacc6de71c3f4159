/*
 * Holds the state of three kinds of recharge activity, everyday, stage and permanent, and decides
 * which grades can be claimed. Server messages update that state, raise the kind's event and then
 * switch its hint. ActivityOf, AmountOf and GotSetOf hide which struct a kind uses, so sorting,
 * hinting and claiming share one path. A claim passes local checks before it is sent, and the
 * grade counts as claimed when the server's answer arrives. SorkGifts is a single result shared by
 * the three kinds: it describes the kind sorted last, so sort the wanted kind before reading it.
 */
#include "features/recharge/welfare/RechargeActivityManager.h"

#include <string>

#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

namespace recharge {

using namespace recharge::msg;
using Type = RechargeActivityManager::RechargeActivityType;

engine::Event<> RechargeActivityEvents::OnEverydayRechargeActivityChange{
    "RechargeActivityEvents.OnEverydayRechargeActivityChange"};
engine::Event<> RechargeActivityEvents::OnAddNewEverydayRechargeNumber{
    "RechargeActivityEvents.OnAddNewEverydayRechargeNumber"};
engine::Event<const drop::msg::DropInfo&> RechargeActivityEvents::OnGetEverydayRechargeReward{
    "RechargeActivityEvents.OnGetEverydayRechargeReward"};
engine::Event<> RechargeActivityEvents::OnStageRechargeActivityChange{
    "RechargeActivityEvents.OnStageRechargeActivityChange"};
engine::Event<> RechargeActivityEvents::OnAddNewStageRechargeNumber{
    "RechargeActivityEvents.OnAddNewStageRechargeNumber"};
engine::Event<const drop::msg::DropInfo&> RechargeActivityEvents::OnGetStageRechargeReward{
    "RechargeActivityEvents.OnGetStageRechargeReward"};
engine::Event<> RechargeActivityEvents::OnPermanentRechargeActivityChange{
    "RechargeActivityEvents.OnPermanentRechargeActivityChange"};
engine::Event<> RechargeActivityEvents::OnAddNewPermanentRechargeNumber{
    "RechargeActivityEvents.OnAddNewPermanentRechargeNumber"};
engine::Event<const drop::msg::DropInfo&> RechargeActivityEvents::OnGetPermanentRechargeReward{
    "RechargeActivityEvents.OnGetPermanentRechargeReward"};

void RechargeActivityEvents::Reset() {
  OnEverydayRechargeActivityChange.Clear();
  OnAddNewEverydayRechargeNumber.Clear();
  OnGetEverydayRechargeReward.Clear();
  OnStageRechargeActivityChange.Clear();
  OnAddNewStageRechargeNumber.Clear();
  OnGetStageRechargeReward.Clear();
  OnPermanentRechargeActivityChange.Clear();
  OnAddNewPermanentRechargeNumber.Clear();
  OnGetPermanentRechargeReward.Clear();
}

namespace {

const engine::Resets::Entry kEventsResetEntry{"RechargeActivityEvents", engine::Resets::kFeatures,
                                              &RechargeActivityEvents::Reset};
const engine::Resets::Entry kManagerResetEntry{"RechargeActivityManager", engine::Resets::kFeatures,
                                               &RechargeActivityManager::Reset};

// The switch has no default and Permanent leaves it by break, so the final return answers for
// Permanent and for a value outside the enumerators.
HintController::HintType HintOf(Type type) {
  switch (type) {
    case Type::Everyday:
      return HintController::HintType::EverydayRecharge;
    case Type::Stage:
      return HintController::HintType::StageRecharge;
    case Type::Permanent:
      break;
  }
  return HintController::HintType::PermanentRecharge;
}

void Activate(Type type) {
  if (HintController* hints = HintController::Instance()) hints->ActivateHint(HintOf(type));
}

void Freeze(Type type) {
  if (HintController* hints = HintController::Instance()) hints->FreezeHint(HintOf(type));
}

// The log lines' method name of each kind's claim.
const char* ClaimName(Type type) {
  switch (type) {
    case Type::Everyday:
      return "GetTodayRechargeReward";
    case Type::Stage:
      return "GetAccumulateRechargeReward";
    case Type::Permanent:
      break;
  }
  return "GetPermanentRechargeReward";
}

constexpr std::int32_t kGoodShop = 3;
constexpr std::int32_t kBetterShop = 6;

}  // namespace

RechargeActivityManager& RechargeActivityManager::Instance() {
  static RechargeActivityManager ins;
  return ins;
}

void RechargeActivityManager::Init() {
  // Leaving first lets a repeated Init start from an empty list; assigning over it would drop the
  // earlier leave calls unrun.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&RechargeActivityManager::OnSTodayRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSAddNewTodayRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSGetTodayRechargeReward),
      Net::SetHandler(&RechargeActivityManager::OnSStageRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSAddNewStageRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSGetStageRechargeReward),
      Net::SetHandler(&RechargeActivityManager::OnSPermanentRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSAddNewPermanentRecharge),
      Net::SetHandler(&RechargeActivityManager::OnSGetPermanentRechargeReward),
  };
}

void RechargeActivityManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void RechargeActivityManager::Reset() {
  RechargeActivityManager& ins = Instance();
  ins.removeHandlers();
  ins = RechargeActivityManager();
}

// Only role data goes: the handlers stay joined, so the next role's messages fill the same
// instance without another Init.
void RechargeActivityManager::ClearRoleState() {
  PermanentActivity = {};
  CurrentEverydayActivity = {};
  CurrentStageActivity = {};
  SorkGifts.clear();
  openGoodShop = openBetterShop = false;
}

std::int32_t RechargeActivityManager::ActivityOf(RechargeActivityType type) const {
  switch (type) {
    case Type::Everyday:
      return CurrentEverydayActivity.Activity;
    case Type::Stage:
      return CurrentStageActivity.Activity;
    case Type::Permanent:
      break;
  }
  return PermanentActivity.Activity;
}

std::int32_t RechargeActivityManager::AmountOf(RechargeActivityType type) const {
  switch (type) {
    case Type::Everyday:
      return CurrentEverydayActivity.RechargeNumber;
    case Type::Stage:
      return CurrentStageActivity.RechargeNumber;
    case Type::Permanent:
      break;
  }
  return PermanentActivity.RechargeNumber;
}

const std::set<std::int32_t>& RechargeActivityManager::GotSetOf(RechargeActivityType type) const {
  switch (type) {
    case Type::Everyday:
      return CurrentEverydayActivity.GotSet;
    case Type::Stage:
      return CurrentStageActivity.GotSet;
    case Type::Permanent:
      break;
  }
  return PermanentActivity.GotSet;
}

// Grades are listed in table order, placeholders included, so a position here is the whichGrade
// number of the messages and of GotSet. A missing row or day gives an empty list, which leaves
// nothing to claim.
std::vector<RechargeActivityManager::Grade> RechargeActivityManager::Grades(
    RechargeActivityType type) const {
  std::vector<Grade> out;
  if (type == Type::Everyday) {
    const auto* row = cfg::EverydayRechargeCfg::Get(CurrentEverydayActivity.Activity);
    // WhichDay is used as a zero-based index: with seven days in the row, 0 to 6 are accepted and
    // 7 gives no grades.
    const int day = CurrentEverydayActivity.WhichDay;
    if (row == nullptr || day < 0 || day >= static_cast<int>(row->whichDay.size())) return out;
    for (const cfg::TotalRecharge& g : row->whichDay[day].reward)
      out.push_back({g.rechargeNumber, g.dropId});
    return out;
  }
  // Stage and permanent activities share this table and differ only in the row id.
  const auto* row = cfg::AccumulateRechargeCfg::Get(ActivityOf(type));
  if (row == nullptr) return out;
  for (const cfg::TotalRechargeAndOpen& g : row->whichGrade)
    out.push_back({g.rechargeNumber, g.dropId});
  return out;
}

void RechargeActivityManager::SortGifts(RechargeActivityType type) {
  SorkGifts.clear();
  const std::vector<Grade> grades = Grades(type);
  const std::int32_t amount = AmountOf(type);
  const std::set<std::int32_t>& got = GotSetOf(type);
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(grades.size()); ++k) {
    const std::int32_t need = grades[k].rechargeNumber;
    // A placeholder gets no entry, but the keys keep the table's numbering. Grades of 100, -1 and
    // 500 with an amount of 300 and grade 0 claimed give HadGet under 0 and NoReach under 2.
    if (need == -1) continue;
    // The claimed set is asked first, so a claimed grade stays HadGet whatever the amount; an
    // amount equal to the need is enough for CanGet.
    SorkGifts[k] = got.count(k) != 0 ? GiftState::HadGet
                   : need > amount   ? GiftState::NoReach
                                     : GiftState::CanGet;
  }
}

bool RechargeActivityManager::AnyCanGet(RechargeActivityType type) {
  SortGifts(type);
  for (const auto& [index, state] : SorkGifts)
    if (state == GiftState::CanGet) return true;
  return false;
}

// Used after a full state, where the amount and the claimed set may both differ from before, so
// the hint can go either way. An id below 1 counts as no activity.
void RechargeActivityManager::HintFullState(RechargeActivityType type) {
  if (ActivityOf(type) < 1) return;
  if (AnyCanGet(type))
    Activate(type);
  else
    Freeze(type);
}

// A new amount is taken to make more grades claimable, so this only switches the hint on.
void RechargeActivityManager::HintNewAmount(RechargeActivityType type) {
  if (ActivityOf(type) < 1) return;
  if (AnyCanGet(type)) Activate(type);
}

// A claim can only use up claimable grades, so this only switches the hint off, and not while
// another grade is still waiting.
void RechargeActivityManager::HintClaimed(RechargeActivityType type) {
  if (ActivityOf(type) < 1) return;
  if (!AnyCanGet(type)) Freeze(type);
}

// The checks run from the activity to the grade, and the first failure is logged and ends the
// call. State is not changed here: GotSet grows in the answer's handler, so true means only that
// the request was handed to Send.
bool RechargeActivityManager::Claim(RechargeActivityType type, int whichGrade) {
  const std::string head = std::string("[RechargeActivityManager.") + ClaimName(type) + "]";
  const std::int32_t activity = ActivityOf(type);
  // The permanent kind has one fixed id, the row openShop reads too; the others take an id of 1 or
  // more.
  const bool activityOk =
      type == Type::Permanent ? activity == cfg::Consts::PERMANENT_RECHARGE_CFG_ID : activity >= 1;
  if (!activityOk) {
    const char* why = type == Type::Everyday ? " Current have no everydayRechargeActivity"
                      : type == Type::Stage  ? " Current have no accumulateRechargeActivity"
                                             : " permanentActivity id is false";
    engine::Log::Error(head + why);
    return false;
  }
  const std::vector<Grade> grades = Grades(type);
  // With three grades, 2 passes (3 < 3 is false) and 3 is refused (3 < 4).
  if (whichGrade < 0 || static_cast<int>(grades.size()) < whichGrade + 1) {
    engine::Log::Error(head + " table not have this whichGrade");
    return false;
  }
  const Grade& grade = grades[whichGrade];
  // Must precede the amount test: a need of -1 is below an amount of 0 and would pass it.
  if (grade.rechargeNumber < 0) {
    engine::Log::Error(head + "table not have this whichGrade's reward");
    return false;
  }
  if (AmountOf(type) < grade.rechargeNumber) {
    engine::Log::Error(head + " today RechargeNumber not enough");
    return false;
  }
  if (GotSetOf(type).count(whichGrade) != 0) {
    engine::Log::Error(head + " this grade reward had get");
    return false;
  }
  switch (type) {
    case Type::Everyday: {
      CGetTodayRechargeReward req;
      req.activityId = activity;
      req.whichGrade = whichGrade;
      OnlineMgr::Ins().Send<SGetTodayRechargeReward>(req);
      break;
    }
    case Type::Stage: {
      CGetStageRechargeReward req;
      req.activityId = activity;
      req.whichGrade = whichGrade;
      OnlineMgr::Ins().Send<SGetStageRechargeReward>(req);
      break;
    }
    case Type::Permanent: {
      CGetPermanentRechargeReward req;
      req.activityId = activity;
      req.whichGrade = whichGrade;
      OnlineMgr::Ins().Send<SGetPermanentRechargeReward>(req);
      break;
    }
  }
  return true;
}

bool RechargeActivityManager::GetTodayRechargeReward(int whichGrade) {
  return Claim(Type::Everyday, whichGrade);
}

bool RechargeActivityManager::GetStageRechargeReward(int whichGrade) {
  return Claim(Type::Stage, whichGrade);
}

bool RechargeActivityManager::GetPermanentRechargeReward(int whichGrade) {
  return Claim(Type::Permanent, whichGrade);
}

// Works the flags out afresh from the permanent amount, so they can also go back to false; a
// missing row leaves both false. Claiming plays no part: with a grade of 100 opening type 3 and
// one of 500 opening type 6, an amount of 300 sets openGoodShop alone.
void RechargeActivityManager::openShop() {
  openGoodShop = openBetterShop = false;
  const auto* row = cfg::AccumulateRechargeCfg::Get(cfg::Consts::PERMANENT_RECHARGE_CFG_ID);
  if (row == nullptr) return;
  for (const cfg::TotalRechargeAndOpen& g : row->whichGrade) {
    // A placeholder is never reached, whatever the amount.
    if (g.rechargeNumber < 0 || g.rechargeNumber > PermanentActivity.RechargeNumber) continue;
    if (g.openShopType == kBetterShop) openBetterShop = true;
    if (g.openShopType == kGoodShop) openGoodShop = true;
  }
}

// --- Handlers ----------------------------------------------------------------------------------

void RechargeActivityManager::OnSTodayRecharge(const STodayRecharge& m) {
  // The values go by position and must stay in the struct's member order. The whole struct is
  // replaced, so claims absent from the new gotSet are forgotten.
  CurrentEverydayActivity = {m.activityId, m.rechargeNumber, m.whichDay,
                             m.gotSet,     m.openTime,       m.durationTime};
  RechargeActivityEvents::OnEverydayRechargeActivityChange.Raise();
  // The hint comes after the event, and this handler rebuilds SorkGifts only here, so a listener
  // run by Raise finds the previous sort, possibly of another kind.
  HintFullState(Type::Everyday);
}

void RechargeActivityManager::OnSAddNewTodayRecharge(const SAddNewTodayRecharge& m) {
  // The message carries the new total, not the increase: 100 held and 300 received gives 300.
  CurrentEverydayActivity.RechargeNumber = m.rechargeNumber;
  RechargeActivityEvents::OnAddNewEverydayRechargeNumber.Raise();
  HintNewAmount(Type::Everyday);
}

void RechargeActivityManager::OnSGetTodayRechargeReward(const SGetTodayRechargeReward& m) {
  // Stored before the event and the hint, so both see the grade as claimed; inserting a grade
  // already in the set changes nothing.
  CurrentEverydayActivity.GotSet.insert(m.whichGrade);
  RechargeActivityEvents::OnGetEverydayRechargeReward.Raise(m.dropInfo);
  HintClaimed(Type::Everyday);
}

void RechargeActivityManager::OnSStageRecharge(const SStageRecharge& m) {
  CurrentStageActivity = {m.activityId, m.rechargeNumber, m.gotSet, m.openTime, m.durationTime};
  RechargeActivityEvents::OnStageRechargeActivityChange.Raise();
  HintFullState(Type::Stage);
}

void RechargeActivityManager::OnSAddNewStageRecharge(const SAddNewStageRecharge& m) {
  CurrentStageActivity.RechargeNumber = m.rechargeNumber;
  RechargeActivityEvents::OnAddNewStageRechargeNumber.Raise();
  HintNewAmount(Type::Stage);
}

void RechargeActivityManager::OnSGetStageRechargeReward(const SGetStageRechargeReward& m) {
  CurrentStageActivity.GotSet.insert(m.whichGrade);
  RechargeActivityEvents::OnGetStageRechargeReward.Raise(m.dropInfo);
  HintClaimed(Type::Stage);
}

void RechargeActivityManager::OnSPermanentRecharge(const SPermanentRecharge& m) {
  PermanentActivity = {m.activityId, m.rechargeNumber, m.gotSet};
  // Runs before the event, so its listeners find the shop flags matching the new amount.
  openShop();
  RechargeActivityEvents::OnPermanentRechargeActivityChange.Raise();
  HintFullState(Type::Permanent);
}

void RechargeActivityManager::OnSAddNewPermanentRecharge(const SAddNewPermanentRecharge& m) {
  PermanentActivity.RechargeNumber = m.rechargeNumber;
  RechargeActivityEvents::OnAddNewPermanentRechargeNumber.Raise();
  openShop();
  HintNewAmount(Type::Permanent);
}

void RechargeActivityManager::OnSGetPermanentRechargeReward(const SGetPermanentRechargeReward& m) {
  // The shop flags need no update, since openShop looks at the amount and not at the claims.
  PermanentActivity.GotSet.insert(m.whichGrade);
  RechargeActivityEvents::OnGetPermanentRechargeReward.Raise(m.dropInfo);
  HintClaimed(Type::Permanent);
}

}  // namespace recharge
