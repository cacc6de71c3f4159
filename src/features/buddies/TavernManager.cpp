/*
 * Checks and sends the tavern requests, stores the free banquet counts the server reports and
 * turns its answers into events. A true result means sent, not granted: the outcome arrives later
 * in one of the handlers. Both messages that carry counts replace the whole stored map, which
 * FreeTimesLeft then reads for Party and for the panel. Init registers the handlers and Shutdown
 * undoes that.
 */
#include "features/buddies/TavernManager.h"

#include <cstdint>
#include <string>

#include "config/BuddyTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/HintController.h"

using namespace buddy::msg;

namespace buddies {

namespace {

// Between test cases: no handlers, no free times.
const engine::Resets::Entry kResetEntry("TavernManager", engine::Resets::kFeatures + 1,
                                        [] { TavernManager::Instance().Reset(); });

void Refuse(const char* method, const std::string& why) {
  engine::Log::Error(std::string("[TavernManager.") + method + "]  " + why);
}

bool FunctionOpen(const char* method) {
  if (hub::Guide().IsFunctionOpen(cfg::Function::Buddy)) return true;
  Refuse(method, "function Buddy not open");
  return false;
}

}  // namespace

TavernManager& TavernManager::Instance() {
  static TavernManager instance;
  return instance;
}

void TavernManager::Init() {
  // Drops earlier registrations first, so that a second Init doesn't leave the SBuddies handler
  // joined twice.
  Shutdown();
  mLeave = {Net::JoinHandler(&TavernManager::OnSBuddies), Net::SetHandler(&TavernManager::onSParty),
            Net::SetHandler(&TavernManager::onChangeFreeTimes),
            Net::SetHandler(&TavernManager::onSEnterTavern),
            Net::SetHandler(&TavernManager::onSLeaveTavern)};
}

void TavernManager::Shutdown() {
  // Each stored function undoes one registration made in Init; the list is then emptied so that a
  // repeated Shutdown calls none again.
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void TavernManager::ClearRoleState() {
  mLeftTimes.reset();
}

void TavernManager::Reset() {
  Shutdown();
  ClearRoleState();
}

std::vector<int> TavernManager::GetTavernCfgID() {
  std::vector<int> ids;
  if (const auto* rows = cfg::TavernCfg::GetAllList())
    for (const auto& row : *rows) ids.push_back(row->id);
  return ids;
}

// Zero stands for no report, a row the report lacks and a count used up alike, so Party asks for
// the price in all three cases.
int TavernManager::FreeTimesLeft(int id) const {
  if (!mLeftTimes) return 0;
  auto it = mLeftTimes->find(id);
  return it != mLeftTimes->end() ? it->second : 0;
}

// --- Requests ------------------------------------------------------------------------------

bool TavernManager::enter() {
  if (!FunctionOpen("enter")) return false;
  // Keep this after the function check: TavernPanel::onShow works out the spoken reason from that
  // order, as enter only answers false.
  if (hub::Team().TeamId() > 0) {
    Refuse("enter", "in team");
    return false;
  }
  OnlineMgr::Ins().Send<SEnterTavern>(CEnterTavern{});
  return true;
}

bool TavernManager::leave() {
  if (!FunctionOpen("leave")) return false;
  OnlineMgr::Ins().Send<SLeaveTavern>(CLeaveTavern{});
  return true;
}

bool TavernManager::Party(int id) {
  if (!FunctionOpen("Party")) return false;
  const cfg::TavernCfg* row = cfg::TavernCfg::Get(id);
  if (row == nullptr) {
    Refuse("Party", "no tavern row, id=" + std::to_string(id));
    return false;
  }
  // Money matters only without a free time: with 1 left the request goes out whatever the role
  // owns, with 0 left the price must be covered.
  if (FreeTimesLeft(id) < 1 &&
      !hub::Role().MoneyEnough(row->priceType, static_cast<std::int64_t>(row->price))) {
    Refuse("Party", "not enough money, id=" + std::to_string(id));
    return false;
  }
  CParty req;
  req.id = id;
  OnlineMgr::Ins().Send<SParty>(req);
  return true;
}

// --- Server messages -----------------------------------------------------------------------

std::map<int, int> TavernManager::ToMap(const std::vector<IntEntry>& entries, const char* where) {
  std::map<int, int> map;
  for (const IntEntry& e : entries) {
    // Entries (7, 2) then (7, 0) log once and leave 7 mapped to 0, as the assignment below runs
    // for repeats too.
    if (map.count(e.key) != 0)
      engine::Log::Error(
          std::string("[TavernManager.") + where +
          "]  repeated tavern id, the later entry is kept: id=" + std::to_string(e.key));
    map[e.key] = e.value;
  }
  return map;
}

void TavernManager::OnSBuddies(SBuddies& msg) {
  mLeftTimes = ToMap(msg.leftTimes, "OnSBuddies");
  bool any = false;
  // One nonzero count is enough: {1: 0, 2: 3} activates the hint, while all zeros or an empty
  // report leave it as it was.
  for (const auto& [id, left] : *mLeftTimes) any = any || left != 0;
  if (!any) return;
  if (HintController* hints = HintController::Instance())
    hints->ActivateHint(HintController::HintType::TavernFreeTime);
}

void TavernManager::onChangeFreeTimes(SChangeFreeTimes& msg) {
  mLeftTimes = ToMap(msg.leftTimes, "onChangeFreeTimes");
  // Raised after the map is replaced, so that listeners calling FreeTimesLeft read the new counts.
  TavernEvents::OnDataChangeFreeTimes.Raise();
  // The hint is frozen only when no count is nonzero, which an empty report also satisfies.
  for (const auto& [id, left] : *mLeftTimes)
    if (left != 0) return;
  if (HintController* hints = HintController::Instance())
    hints->FreezeHint(HintController::HintType::TavernFreeTime);
}

void TavernManager::onSParty(SParty& msg) {
  TavernEvents::OnParty.Raise(msg.dropInfo);
}

void TavernManager::onSEnterTavern(SEnterTavern& msg) {
  TavernEvents::OnEnterTavern.Raise(msg.result);
}

void TavernManager::onSLeaveTavern(SLeaveTavern&) {
  TavernEvents::OnLeaveTavern.Raise();
}

engine::Event<const drop::msg::DropInfo&> TavernEvents::OnParty{"TavernEvents.OnParty"};
engine::Event<> TavernEvents::OnDataChangeFreeTimes{"TavernEvents.OnDataChangeFreeTimes"};
engine::Event<int> TavernEvents::OnEnterTavern{"TavernEvents.OnEnterTavern"};
engine::Event<> TavernEvents::OnLeaveTavern{"TavernEvents.OnLeaveTavern"};

void TavernEvents::Reset() {
  OnParty.Clear();
  OnDataChangeFreeTimes.Clear();
  OnEnterTavern.Clear();
  OnLeaveTavern.Clear();
}

const engine::Resets::Entry kTavernEventsResetEntry{
    "buddies::TavernEvents", engine::Resets::kFeatures, &TavernEvents::Reset};

}  // namespace buddies
