/*
 * Keeps the role's mask states, fed by two server pushes, and sums from them the bonus the masks
 * give to a property. Requests go out through OnlineMgr and change nothing locally; their replies
 * arrive at handlers joined in Init and are raised as MaskEvent events for whoever listens. A
 * stored state therefore changes when the server pushes it, not when a request succeeds. Init must
 * have run before messages can arrive here, and Shutdown undoes it.
 */
#include "features/masks/MaskMgr.h"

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
#include "net/HandlerJoin.h"

namespace masks {

using namespace mask::msg;

namespace {

// Goes further than MaskMgr::Reset: it also empties the event lists, so panels that joined earlier
// hear nothing until they join again.
void ResetMasks() {
  MaskMgr::Instance().Reset();
  MaskEvent::Reset();
}

const engine::Resets::Entry kResetEntry("MaskMgr", engine::Resets::kFeatures + 1, &ResetMasks);

// Maps a property type to its bonus column in the mask row. A type without a column gives 0, so
// callers can pass any property and add the result.
int Bonus(const cfg::MaskTypeCfg& row, int proptype) {
  switch (proptype) {
    case cfg::PropType::Health:
      return row.addhp;
    case cfg::PropType::PhysicalAttack:
      return row.addpatk;
    case cfg::PropType::MagicAttack:
      return row.addmatk;
    case cfg::PropType::PhysicalDefence:
      return row.addpdef;
    case cfg::PropType::MagicDefence:
      return row.addmdef;
    case cfg::PropType::XuanAttack:
      return row.addxatk;
    case cfg::PropType::XuanDefence:
      return row.addxdef;
    default:
      return 0;
  }
}

}  // namespace

void MaskEvent::Reset() {
  OnActivateOrAdd.Clear();
  OnEquipMask.Clear();
  OnRealquipMask.Clear();
  OnUnEquipMask.Clear();
  OnCheckMaskLeftTime.Clear();
}

MaskMgr& MaskMgr::Instance() {
  static MaskMgr mgr;
  return mgr;
}

// Leaves the handlers of an earlier Init first; otherwise assigning mLeave would drop their leave
// functions and they could no longer be removed.
void MaskMgr::Init() {
  Shutdown();
  mLeave = {
      Net::SetHandler(&MaskMgr::OnSMaskInfos),        Net::SetHandler(&MaskMgr::OnSMaskInfo),
      Net::SetHandler(&MaskMgr::OnSActivateOrAdd),    Net::SetHandler(&MaskMgr::OnSEquipMask),
      Net::SetHandler(&MaskMgr::OnSRealquipMask),     Net::SetHandler(&MaskMgr::OnSUnEquipMask),
      Net::SetHandler(&MaskMgr::OnSCheckMaskLeftTime)};
}

// Each stored function undoes one SetHandler. Clearing the list afterwards makes a second Shutdown
// a no-op.
void MaskMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

// Leaves the message handlers in place, so the next role's SMaskInfos can fill the map again
// without another Init.
void MaskMgr::ClearRoleState() {
  mDicMaskInfos.clear();
}

void MaskMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------

void MaskMgr::ActivateOrAdd(int maskId, int maskItemId) {
  CActivateOrAdd m;
  m.maskid = maskId;
  m.maskitemid = maskItemId;
  OnlineMgr::Ins().Send<SActivateOrAdd>(m);
}

void MaskMgr::EquipMask(int maskId) {
  CEquipMask m;
  m.maskid = maskId;
  OnlineMgr::Ins().Send<SEquipMask>(m);
}

// MaskPanel sends this after an EquipMask was answered with OtherEquiped and the player confirmed
// the replacement.
void MaskMgr::RealquipMask(int maskId) {
  CRealquipMask m;
  m.maskid = maskId;
  OnlineMgr::Ins().Send<SRealquipMask>(m);
}

void MaskMgr::UnEquipMask(int maskId) {
  CUnEquipMask m;
  m.maskid = maskId;
  OnlineMgr::Ins().Send<SUnEquipMask>(m);
}

void MaskMgr::CheckMaskLeftTime(int maskId) {
  CCheckMaskLeftTime m;
  m.maskid = maskId;
  OnlineMgr::Ins().Send<SCheckMaskLeftTime>(m);
}

// --- Queries -----------------------------------------------------------------------------

int MaskMgr::GetMaskState(int maskId) const {
  auto it = mDicMaskInfos.find(maskId);
  return it == mDicMaskInfos.end() ? MaskState::NoActivate : it->second.state;
}

// Example: an activated mask with addhp 100, a worn one with addhp 50 and one in state NoActivate
// give 150 for Health, provided the first two rows have effect type Prop.
int MaskMgr::GetMaskProp(int proptype) const {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Mask)) return 0;
  long long sum = 0;
  for (const auto& [id, info] : mDicMaskInfos) {
    if (info.state != MaskState::Activate && info.state != MaskState::Equiped) continue;
    const cfg::MaskTypeCfg* row = cfg::MaskTypeCfg::Get(id);
    if (row == nullptr) {
      engine::Log::Error("[MaskMgr.GetMaskProp] no mask row, maskId=" + std::to_string(id));
      continue;
    }
    if (row->effectType != cfg::MaskEffectType::Prop) continue;
    sum += Bonus(*row, proptype);
  }
  // The sum runs in long long because several large bonuses could overflow an int; a total past
  // either int limit is held at that limit.
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// --- Handlers ----------------------------------------------------------------------------

void MaskMgr::OnSMaskInfos(const SMaskInfos& msg) {
  // The new list is built aside and swapped in whole, so a mask the server no longer names drops
  // out and reads as NoActivate.
  std::map<int, MaskInfo> infos;
  for (const MaskInfo& info : msg.setmaskinfos) {
    if (infos.count(info.maskId))
      engine::Log::Error("[MaskMgr.OnSMaskInfos] mask listed twice, the later kept, maskId=" +
                         std::to_string(info.maskId));
    // Indexing overwrites an earlier record of the same mask, where emplace would keep the first
    // one.
    infos[info.maskId] = info;
  }
  mDicMaskInfos.swap(infos);
}

void MaskMgr::OnSMaskInfo(const SMaskInfo& msg) {
  auto it = mDicMaskInfos.find(msg.maskId);
  if (it == mDicMaskInfos.end()) {
    // A mask the full list did not name: the server's word still holds, so it is kept.
    engine::Log::Error("[MaskMgr.OnSMaskInfo] mask not listed before, maskId=" +
                       std::to_string(msg.maskId));
    mDicMaskInfos[msg.maskId] = MaskInfo{msg.maskId, msg.state};
    return;
  }
  it->second.state = msg.state;
}

// Passes on the whole message, since its listener needs all three fields to choose what to say;
// the other replies carry one value or none.
void MaskMgr::OnSActivateOrAdd(const SActivateOrAdd& msg) {
  MaskEvent::OnActivateOrAdd.Raise(msg);
}

void MaskMgr::OnSEquipMask(const SEquipMask& msg) {
  MaskEvent::OnEquipMask.Raise(msg.result);
}

void MaskMgr::OnSRealquipMask(const SRealquipMask&) {
  MaskEvent::OnRealquipMask.Raise();
}

void MaskMgr::OnSUnEquipMask(const SUnEquipMask& msg) {
  MaskEvent::OnUnEquipMask.Raise(msg.result);
}

void MaskMgr::OnSCheckMaskLeftTime(const SCheckMaskLeftTime& msg) {
  MaskEvent::OnCheckMaskLeftTime.Raise(msg.time);
}

// Definitions of the static events the header declares; the string given to each is its own
// qualified name.
engine::Event<const mask::msg::SActivateOrAdd&> MaskEvent::OnActivateOrAdd{
    "MaskEvent.OnActivateOrAdd"};
engine::Event<int> MaskEvent::OnEquipMask{"MaskEvent.OnEquipMask"};
engine::Event<> MaskEvent::OnRealquipMask{"MaskEvent.OnRealquipMask"};
engine::Event<int> MaskEvent::OnUnEquipMask{"MaskEvent.OnUnEquipMask"};
engine::Event<int> MaskEvent::OnCheckMaskLeftTime{"MaskEvent.OnCheckMaskLeftTime"};

}  // namespace masks
