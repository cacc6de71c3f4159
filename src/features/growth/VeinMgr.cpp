/*
 * Holds the role's vein levels and break id and turns them into property bonuses. Init joins the
 * four server messages that fill this state, while Install separately offers the two bonuses to
 * the property totals. A request only sends; the level changes when the answer reaches its
 * handler, which then raises the matching VeinEvent. SVeinTypeLevel has to come before any upgrade
 * answer, because answers for unlisted types are refused.
 */
#include "features/growth/VeinMgr.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/growth/VeinEvent.h"
#include "hub/PropSources.h"
#include "login/OnlineMgr.h"

namespace growth {

using namespace vein::msg;

namespace {

void ResetVeins() {
  VeinMgr::Instance().Reset();
  VeinEvent::Reset();
}

const engine::Resets::Entry kResetEntry("VeinMgr", engine::Resets::kFeatures + 1, &ResetVeins);

// Sets the message's list to `handler` alone, or adds it; either way the returned call leaves.
template <class M>
std::function<void()> Join(void (VeinMgr::*handler)(const M&), bool alone) {
  auto fn = [handler](M& m) { (VeinMgr::Instance().*handler)(m); };
  // Set replaces whatever the message's list held, Add leaves the others in place. The token names
  // this one handler, so leaving removes nothing else.
  const auto token = alone ? M::handler.Set(fn) : M::handler.Add(fn);
  return [token] { M::handler.Remove(token); };
}

}  // namespace

VeinMgr& VeinMgr::Instance() {
  static VeinMgr mgr;
  return mgr;
}

void VeinMgr::Init() {
  // Leaves the earlier joins first: SVeinBreak's handler is added, not set, so a second Init would
  // otherwise run it twice per message.
  Shutdown();
  mLeave = {Join<SVeinTypeLevel>(&VeinMgr::OnSVeinTypeLevel, true),
            Join<SUpLevelVein>(&VeinMgr::OnSUpLevelVein, true),
            Join<SAllUpLevelVein>(&VeinMgr::OnSAllUpLevelVein, true),
            Join<SVeinBreak>(&VeinMgr::OnSVeinBreak, false)};
}

void VeinMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  // With the list emptied, a second Shutdown does nothing.
  mLeave.clear();
}

void VeinMgr::Install() {
  // The sources ask the manager at each query instead of keeping a number, so they need no refresh
  // after an upgrade and read 0 once ClearRoleState has run.
  hub::PropSources::Register(hub::PropSource::Vein,
                             [](int proptype) { return Instance().GetVeinProp(proptype); });
  hub::PropSources::Register(hub::PropSource::VeinBreak,
                             [](int proptype) { return Instance().GetVeinBreakProp(proptype); });
}

void VeinMgr::ClearRoleState() {
  mDicType2level.clear();
  mBreakLevelId = 0;
}

void VeinMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

// --- Requests ----------------------------------------------------------------------------------

void VeinMgr::UplevelVein(int proptype) {
  CUplevelVein m;
  m.proptype = proptype;
  // The template argument names the answer that belongs to this request; the level held stays
  // unchanged until OnSUpLevelVein.
  OnlineMgr::Ins().Send<SUpLevelVein>(m);
}

void VeinMgr::AllUplevelVein() {
  OnlineMgr::Ins().Send<SAllUpLevelVein>(CAllUplevelVein{});
}

// --- Queries -----------------------------------------------------------------------------------

int VeinMgr::GetVeinLevel(int proptype) const {
  // Uses find, since operator[] would insert the type and Holds would then accept it as listed.
  auto it = mDicType2level.find(proptype);
  return it == mDicType2level.end() ? 0 : it->second;
}

int VeinMgr::GetVeinProp(int proptype) const {
  auto it = mDicType2level.find(proptype);
  if (it == mDicType2level.end()) return 0;
  const cfg::VeinCfg* row = cfg::VeinCfg::Get(proptype);
  if (row == nullptr) return 0;
  // The product is taken in 64 bits and then clamped: 50 per level at level 12 gives 600, while
  // 100000 at level 30000 would overflow an int and gives 2147483647.
  return engine::ClampTo<int>(static_cast<std::int64_t>(row->unitProp) * it->second);
}

int VeinMgr::GetVeinBreakProp(int proptype) const {
  if (mBreakLevelId <= 0) return 0;
  const cfg::VeinBreakCfg* row = cfg::VeinBreakCfg::Get(mBreakLevelId);
  if (row == nullptr) {
    engine::Log::Error("[VeinMgr.GetVeinBreakProp] no break row " + std::to_string(mBreakLevelId));
    return 0;
  }
  switch (proptype) {
    case cfg::PropType::Health:
      return row->hp;
    case cfg::PropType::PhysicalAttack:
      return row->patk;
    case cfg::PropType::MagicAttack:
      return row->matk;
    case cfg::PropType::PhysicalDefence:
      return row->pdef;
    case cfg::PropType::MagicDefence:
      return row->mdef;
    case cfg::PropType::XuanAttack:
      return row->xuanatk;
    case cfg::PropType::XuanDefence:
      return row->xuandef;
    default:
      return 0;
  }
}

int VeinMgr::GetNextVeinBreakLevel() const {
  const cfg::VeinBreakCfg* next = cfg::VeinBreakCfg::NextStage(mBreakLevelId);
  // Returns the row's breakLevel, not its id, so the result is no value for SetBreakLevelId.
  return next == nullptr ? -1 : next->breakLevel;
}

// --- Handlers ----------------------------------------------------------------------------------

bool VeinMgr::Holds(int proptype, const char* where) const {
  if (mDicType2level.count(proptype) != 0) return true;
  engine::Log::Error(std::string("[VeinMgr.") + where + "] vein type " + std::to_string(proptype) +
                     " is not in the level list, update refused");
  return false;
}

void VeinMgr::AddLevel(int proptype, int addlevel) {
  // at() throws for a type that is not held, so callers must pass Holds first.
  int& level = mDicType2level.at(proptype);
  level = engine::ClampTo<int>(static_cast<std::int64_t>(level) + addlevel);
}

void VeinMgr::OnSVeinTypeLevel(const SVeinTypeLevel& msg) {
  // The new list replaces the old one whole: a type it leaves out is no longer held and reads
  // level 0.
  std::map<int, int> levels(msg.maptypelevel.begin(), msg.maptypelevel.end());
  mDicType2level.swap(levels);
}

void VeinMgr::OnSUpLevelVein(const SUpLevelVein& msg) {
  if (!Holds(msg.proptype, "OnSUpLevelVein")) return;
  AddLevel(msg.proptype, msg.addlevel);
  // Raised after the level is stored, so a listener that asks GetVeinLevel gets the new one.
  VeinEvent::OnSUpLevelVein.Raise(msg.proptype, msg.addlevel);
}

void VeinMgr::OnSAllUpLevelVein(const SAllUpLevelVein& msg) {
  // Every type is checked first: one the list does not hold refuses the whole answer.
  for (const auto& entry : msg.maptypeaddlevel)
    if (!Holds(entry.first, "OnSAllUpLevelVein")) return;
  // Runs only when all types passed: an answer adding 2 to a held type and 1 to an unlisted one
  // changes neither. An empty map passes too and still raises the event.
  for (const auto& [proptype, addlevel] : msg.maptypeaddlevel) AddLevel(proptype, addlevel);
  VeinEvent::OnSAllUpLevelVein.Raise(msg);
}

void VeinMgr::OnSVeinBreak(const SVeinBreak& msg) {
  // Raises no event; the new break shows at the next bonus query.
  mBreakLevelId = msg.breakLevelId;
}

}  // namespace growth
