/*
 * Keeps the medal amounts and condition records that the server pushes, and answers queries from
 * them without a request. Init joins one handler per server message: full lists replace a map,
 * change messages patch one entry, and the exchange answer is raised on MedalEvent without
 * touching the maps. The property bonus is summed anew at each query, so a push shows in the next
 * one. ClearRoleState empties the maps but leaves the handlers joined, while Shutdown does the
 * reverse.
 */
#include "features/masks/MedalMgr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "login/OnlineMgr.h"

namespace masks {

using namespace medal::msg;

namespace {

void ResetMedals() {
  MedalMgr::Instance().Reset();
  MedalEvent::Reset();
}

const engine::Resets::Entry kResetEntry("MedalMgr", engine::Resets::kFeatures + 1, &ResetMedals);

// The bonus of a single unit; GetMedalProp multiplies it by the amount held. A property without a
// medal column gives 0 and leaves the sum as it was.
int Bonus(const cfg::MedalCfg& row, int proptype) {
  switch (proptype) {
    case cfg::PropType::Health:
      return row.hp;
    case cfg::PropType::PhysicalAttack:
      return row.patk;
    case cfg::PropType::MagicAttack:
      return row.matk;
    case cfg::PropType::PhysicalDefence:
      return row.pdef;
    case cfg::PropType::MagicDefence:
      return row.mdef;
    case cfg::PropType::XuanAttack:
      return row.xuanatk;
    case cfg::PropType::XuanDefence:
      return row.xuandef;
    default:
      return 0;
  }
}

template <class M>
std::function<void()> Join(void (MedalMgr::*handler)(const M&)) {
  // The token is wrapped in a closure, so that handlers of different message types can be taken
  // out through one plain vector.
  const auto token = M::handler.Add([handler](M& m) { (MedalMgr::Instance().*handler)(m); });
  return [token] { M::handler.Remove(token); };
}

}  // namespace

MedalMgr& MedalMgr::Instance() {
  static MedalMgr mgr;
  return mgr;
}

void MedalMgr::Init() {
  Shutdown();
  mLeave = {Join<SMedals>(&MedalMgr::OnSMedals), Join<SExchangeMedal>(&MedalMgr::OnSExchangeMedal),
            Join<SMedalChanged>(&MedalMgr::OnSMedalChanged),
            Join<SMedalCondition>(&MedalMgr::OnSMedalMedalContion),
            Join<SMedalConditionChanged>(&MedalMgr::OnSMedalContionChanged)};
}

void MedalMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void MedalMgr::ClearRoleState() {
  mDicMedalId2Amount.clear();
  mDicMedalContion2ContionInfo.clear();
}

void MedalMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

void MedalMgr::ExchangeMedal(int medalId) {
  CExchangeMedal m;
  m.medalId = medalId;
  OnlineMgr::Ins().Send<SExchangeMedal>(m);
}

int MedalMgr::GetMedalNum(int medalId) const {
  auto it = mDicMedalId2Amount.find(medalId);
  return it == mDicMedalId2Amount.end() ? 0 : it->second;
}

std::vector<int> MedalMgr::GetMedalList() const {
  std::vector<int> ids;
  ids.reserve(mDicMedalId2Amount.size());
  // The map iterates by key, which is what makes the ids ascending.
  for (const auto& [id, amount] : mDicMedalId2Amount) ids.push_back(id);
  return ids;
}

// The pointer aims into the map, so the next full condition list or a ClearRoleState leaves it
// dangling. Use it at once and do not store it.
const MedalConditionInfo* MedalMgr::GetMedalContionInfo(int medalContionid) const {
  auto it = mDicMedalContion2ContionInfo.find(medalContionid);
  return it == mDicMedalContion2ContionInfo.end() ? nullptr : &it->second;
}

// Computed in 64 bits and held to the int range: amounts times bonuses of a bad push cannot
// wrap around.
int MedalMgr::GetMedalProp(int proptype) const {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Medal) || mDicMedalId2Amount.empty()) return 0;
  long long sum = 0;
  for (const auto& [id, amount] : mDicMedalId2Amount) {
    const cfg::MedalCfg* row = cfg::MedalCfg::Get(id);
    if (row == nullptr) {
      engine::Log::Error("[MedalMgr.GetMedalProp] no medal row, medalId=" + std::to_string(id));
      continue;
    }
    // The amount is widened before the product: 100000 units at a bonus of 100000 make
    // 10000000000, which an int could not hold.
    sum += static_cast<long long>(amount) * Bonus(*row, proptype);
  }
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void MedalMgr::OnSMedals(const SMedals& msg) {
  // The new map is built aside and swapped in, so a medal the list no longer names is gone
  // afterwards.
  std::map<int, int> amounts(msg.medals.begin(), msg.medals.end());
  mDicMedalId2Amount.swap(amounts);
}

void MedalMgr::OnSExchangeMedal(const SExchangeMedal& msg) {
  MedalEvent::OnExchangeMedal.Raise(msg);
}

void MedalMgr::OnSMedalChanged(const SMedalChanged& msg) {
  // Erasing, rather than storing 0, also takes the medal out of GetMedalList.
  if (msg.num < 1)
    mDicMedalId2Amount.erase(msg.medalId);
  else
    mDicMedalId2Amount[msg.medalId] = msg.num;
}

void MedalMgr::OnSMedalMedalContion(const SMedalCondition& msg) {
  std::map<int, MedalConditionInfo> infos(msg.medalConditionInfos.begin(),
                                          msg.medalConditionInfos.end());
  mDicMedalContion2ContionInfo.swap(infos);
}

void MedalMgr::OnSMedalContionChanged(const SMedalConditionChanged& msg) {
  auto it = mDicMedalContion2ContionInfo.find(msg.medalConditionCfgId);
  if (it == mDicMedalContion2ContionInfo.end()) {
    // A condition the full list did not name: the server's word still holds, so it is kept.
    engine::Log::Error("[MedalMgr.OnSMedalContionChanged] condition not listed before, id=" +
                       std::to_string(msg.medalConditionCfgId));
    // The iterator of the new record replaces the end iterator, so the two assignments below serve
    // old and new records alike.
    it =
        mDicMedalContion2ContionInfo
            .emplace(msg.medalConditionCfgId, MedalConditionInfo{msg.medalConditionCfgId, 0, false})
            .first;
  }
  it->second.progress = msg.progress;
  it->second.finished = msg.finished;
}

engine::Event<const medal::msg::SExchangeMedal&> MedalEvent::OnExchangeMedal{
    "MedalEvent.OnExchangeMedal"};

}  // namespace masks
