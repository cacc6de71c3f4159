/*
 * Turns the server's grab messages into a table of grabs keyed by cfg id, and sends requests only
 * after local checks. Init joins the handlers, which update the table and, for many messages,
 * raise a GrabEvent afterwards. OnSGrab picks the current grab that FightGrabSpot,
 * AskForGrabFightInfo and IsGrabSpotInBattle work on, so these refuse until it has run. Sending a
 * request changes no state; that is left to the server's messages.
 */
#include "features/challenges/GrabMgr.h"

#include <algorithm>
#include <string>

#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWelfare.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "ui/ViewManager.h"

using namespace grab::msg;

namespace {

// Answers false so that a failed check can log and leave in one return statement; the void
// handlers drop the value.
bool Refuse(const std::string& line) {
  engine::Log::Error(line);
  return false;
}

// The id is joined straight onto the text, so callers end it with "grabCfgId=": with id 7 the log
// line ends in "grabCfgId=7".
bool Refuse(const std::string& line, int id) {
  return Refuse(line + std::to_string(id));
}

const engine::Resets::Entry kMgrEntry{"GrabMgr", engine::Resets::kFeatures, &GrabMgr::Reset};

}  // namespace

GrabMgr& GrabMgr::Instance() {
  static GrabMgr instance;
  return instance;
}

// Old handlers leave first, so a second Init does not make each message count twice. Each
// JoinHandler result is kept as the call that undoes that join.
void GrabMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&GrabMgr::OnSOpenGrab),
      Net::JoinHandler(&GrabMgr::OnSCloseGrab),
      Net::JoinHandler(&GrabMgr::OnSGrab),
      Net::JoinHandler(&GrabMgr::OnSGrabSpotStartFight),
      Net::JoinHandler(&GrabMgr::OnSGrabSpotFinishFight),
      Net::JoinHandler(&GrabMgr::OnSRemoveGrabSpot),
      Net::JoinHandler(&GrabMgr::OnSGrabSpotNumChanged),
      Net::JoinHandler(&GrabMgr::OnSFightGrabSpot),
      Net::JoinHandler(&GrabMgr::OnSAskForGrabFightInfo),
      Net::JoinHandler(&GrabMgr::OnSGrabRewardTimesChanged),
      Net::JoinHandler(&GrabMgr::OnSEnterGrabMap),
      Net::JoinHandler(&GrabMgr::OnSLeaveGrabMap),
      Net::JoinHandler(&GrabMgr::OnSGrabRewardTimes),
  };
  // This event hands back a token, so the removal is wrapped to fit the same list. The lambda asks
  // for Instance() at each call and captures nothing.
  const auto token =
      MapEvent::OnEnterMapFinished.Add([](int map) { Instance().OnEnterMapFinished(map); });
  leaveHandlers_.push_back([token] { MapEvent::OnEnterMapFinished.Remove(token); });
}

void GrabMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers must leave before the assignment: it replaces leaveHandlers_ with an empty list,
// after which the joins could no longer be undone. Init has to run again before messages are
// heard.
void GrabMgr::Reset() {
  GrabMgr& ins = Instance();
  ins.removeHandlers();
  ins = GrabMgr();
}

// Unlike Reset this keeps the handlers joined, so the next role needs no new Init. It raises no
// event and leaves the world's spots alone.
void GrabMgr::ClearRoleState() {
  mDicGrabCfgId2Grab.clear();
  mDicRewardTimes.clear();
  mCurGrabCfgId = 0;
}

// --- Queries -----------------------------------------------------------------------------------

const GrabMgr::Grab* GrabMgr::GetGrab(int grabCfgId) const {
  // The pointer leads into the map and holds until that grab is erased; other grabs coming or
  // going do not move it.
  auto it = mDicGrabCfgId2Grab.find(grabCfgId);
  return it == mDicGrabCfgId2Grab.end() ? nullptr : &it->second;
}

GrabMgr::Grab* GrabMgr::find(int grabCfgId) {
  auto it = mDicGrabCfgId2Grab.find(grabCfgId);
  return it == mDicGrabCfgId2Grab.end() ? nullptr : &it->second;
}

// Rows with maps 5, 7, 5 give {5, 7}; a missing table gives an empty list.
std::vector<int> GrabMgr::GetMapCfgId() {
  std::vector<int> out;
  if (const auto* rows = cfg::GrabCfg::GetAllList())
    for (const auto& row : *rows)
      if (std::find(out.begin(), out.end(), row->mapCfgId) == out.end())
        out.push_back(row->mapCfgId);
  return out;
}

int GrabMgr::GetGrabCfgIdByMapCfgId(int mapCfgId) {
  return cfg::GrabCfg::GroundOfMap(mapCfgId);
}

// Looks in the current grab only. A missing grab is logged, while an unknown spot is simply false.
bool GrabMgr::IsGrabSpotInBattle(int spotCfgId) const {
  const Grab* grab = GetGrab(mCurGrabCfgId);
  if (grab == nullptr)
    return Refuse("[GrabMgr.IsGrabSpotInBattle] no grab exist, grabCfgId=", mCurGrabCfgId);
  auto it = grab->dicSpotCfgId2GrabSpot.find(spotCfgId);
  return it != grab->dicSpotCfgId2GrabSpot.end() && it->second.inBattle;
}

// Counts of grabs absent from the table are summed too: 2 used in one grab and 3 in another give
// 5.
int GrabMgr::GetRewardTimes() const {
  int sum = 0;
  for (const auto& [grab, times] : mDicRewardTimes) sum += times;
  return sum;
}

int GrabMgr::GetGrabTotalRewardTimes() {
  return cfg::Consts::GRAB_REWARD_TIMES + hub::Welfare().PrivilegeCardExtraGrabTimes();
}

// A missing row counts as zero stars. Equal stars answer false both ways, as a sort's strict
// ordering demands.
bool GrabMgr::GrabComparer(int placeA, int placeB) {
  const cfg::GrabPlaceCfg* a = cfg::GrabPlaceCfg::Get(placeA);
  const cfg::GrabPlaceCfg* b = cfg::GrabPlaceCfg::Get(placeB);
  return (a ? a->star : 0) < (b ? b->star : 0);
}

// --- Requests ----------------------------------------------------------------------------------

bool GrabMgr::EnterGrabMap(int grabCfgId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Grab))
    return Refuse("[GrabMgr.EnterGrabMap] Grab function is not open yet");
  const cfg::GrabCfg* row = cfg::GrabCfg::Get(grabCfgId);
  // A missing row yields a null map as well, so the next check covers both cases.
  const cfg::MapCfg* map = row ? cfg::MapCfg::Get(row->mapCfgId) : nullptr;
  if (map == nullptr) return Refuse("[GrabMgr.EnterGrabMap] no grab map, grabCfgId=", grabCfgId);
  if (hub::Role().Level() < map->accessLevel)
    return Refuse("[GrabMgr.EnterGrabMap]leader level is lower than limit, grabCfgId=", grabCfgId);
  const auto members = hub::Team().Members();
  if (members.size() > 1) {
    const std::int64_t self = hub::Role().RoleId();
    for (const auto& m : members) {
      // The role's own level was checked above. With an access level of 30 a member at 30 passes
      // and one at 29 stops the request.
      if (m.roleId == self || m.level >= map->accessLevel) continue;
      return Refuse("[GrabMgr.EnterGrabMap]member level is lower than limit, member roleId=" +
                    std::to_string(m.roleId) + ", grabCfgId=" + std::to_string(grabCfgId));
    }
  }
  CEnterGrabMap msg;
  msg.grabCfgId = grabCfgId;
  // The current grab is not set here; that waits for OnSGrab.
  OnlineMgr::Ins().Send<SEnterGrabMap>(msg);
  return true;
}

bool GrabMgr::LeaveGrabMap() {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Grab))
    return Refuse("[GrabMgr.LeaveGrabMap] Grab function is not open yet");
  // Asks the map the role stands on, not the table, so leaving works even when the grab's state is
  // unknown.
  if (GetGrabCfgIdByMapCfgId(hub::Role().MapCfgId()) < 1)
    return Refuse("[GrabMgr.LeaveGrabMap] not in GrabMap");
  OnlineMgr::Ins().Send<SLeaveGrabMap>(CLeaveGrabMap());
  return true;
}

bool GrabMgr::FightGrabSpot(int spotCfgId) {
  const int cur = mCurGrabCfgId;
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Grab))
    return Refuse("[GrabMgr.FightGrabSpot] Grab function is not open yet");
  const Grab* grab = GetGrab(cur);
  if (grab == nullptr) return Refuse("[GrabMgr.FightGrabSpot] no grab exist, grabCfgId=", cur);
  if (hub::Team().GetTeamState() != hub::ITeam::TeamLeader)
    return Refuse("[GrabMgr.FightGrabSpot] only team leader can grab fight, grabCfgId=", cur);
  const auto members = hub::Team().Members();
  if (members.size() <= 1)
    return Refuse("[GrabMgr.FightGrabSpot] need more team member, grabCfgId=", cur);
  const cfg::GrabCfg* row = cfg::GrabCfg::Get(cur);
  auto spot = grab->dicSpotCfgId2GrabSpot.find(spotCfgId);
  if (row == nullptr || spot == grab->dicSpotCfgId2GrabSpot.end())
    return Refuse("[GrabMgr.FightGrabSpot] no grab spot exist, grabCfgId=", cur);
  // Every listed member must fit both windows, ends included. With 30 to 50 for the grab and 40 to
  // 45 for the spot, levels 40 and 45 pass and 46 fails on the spot.
  for (const auto& m : members) {
    if (m.level < row->minLevel)
      return Refuse("[GrabMgr.FightGrabSpot] level is lower than grab min level, grabCfgId=", cur);
    if (m.level > row->maxLevel)
      return Refuse("[GrabMgr.FightGrabSpot] level is higher than grab max level, grabCfgId=", cur);
    if (m.level < spot->second.minLevel)
      return Refuse("[GrabMgr.FightGrabSpot] level is lower than grab spot min level, grabCfgId=",
                    cur);
    if (m.level > spot->second.maxLevel)
      return Refuse("[GrabMgr.FightGrabSpot] level is higher than grab spot max level, grabCfgId=",
                    cur);
  }
  CFightGrabSpot msg;
  msg.grabCfgId = cur;
  msg.spotCfgId = spotCfgId;
  // The spot is not marked in battle yet; OnSGrabSpotStartFight or an InBattle refusal does that.
  OnlineMgr::Ins().Send<SFightGrabSpot>(msg);
  return true;
}

// The spot id is sent without a look in the table; the answer's handler deals with spots that are
// not active or not in battle.
bool GrabMgr::AskForGrabFightInfo(int spotCfgId) {
  if (!hub::Guide().IsFunctionOpen(cfg::Function::Grab))
    return Refuse("[GrabMgr.AskForGrabFightInfo] Grab function is not open yet");
  if (GetGrab(mCurGrabCfgId) == nullptr)
    return Refuse("[GrabMgr.AskForGrabFightInfo] no grab exist, grabCfgId=", mCurGrabCfgId);
  CAskForGrabFightInfo msg;
  msg.grabCfgId = mCurGrabCfgId;
  msg.spotCfgId = spotCfgId;
  OnlineMgr::Ins().Send<SAskForGrabFightInfo>(msg);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void GrabMgr::removeMissing(const Grab* old, const Grab& now) {
  // Must run before the table entry is overwritten, since old points into it. Old spots 1, 2, 3
  // against new 2, 3, 4 take only 1 out of the world.
  if (old == nullptr) return;
  for (const auto& [spot, info] : old->dicSpotCfgId2GrabSpot)
    if (!now.dicSpotCfgId2GrabSpot.contains(spot)) hub::World().RemoveSpot(spot);
}

void GrabMgr::OnSOpenGrab(SOpenGrab& msg) {
  Grab grab;
  grab.grabCfgId = msg.grabCfgId;
  grab.grabSpotTotalNum = msg.grabSpotTotalNum;
  grab.grabSpotCurrentNum = msg.grabSpotCurrentNum;
  grab.isOpen = true;
  // The new record holds no spots yet, so every spot of an earlier record leaves the world here.
  removeMissing(find(msg.grabCfgId), grab);
  mDicGrabCfgId2Grab[msg.grabCfgId] = std::move(grab);
  GrabEvent::OnOpenGrab.Raise(msg.grabCfgId);
}

void GrabMgr::OnSGrab(SGrab& msg) {
  // Set before the event is raised, so listeners already see this grab as the current one.
  mCurGrabCfgId = msg.grabCfgId;
  Grab grab;
  grab.grabCfgId = msg.grabCfgId;
  grab.grabSpotTotalNum = msg.grabSpotTotalNum;
  grab.grabSpotCurrentNum = static_cast<int>(msg.setGrabSpot.size());
  grab.isOpen = true;
  // A repeated spot id keeps its last record.
  for (const GrabSpotInfo& spot : msg.setGrabSpot)
    grab.dicSpotCfgId2GrabSpot[spot.spotCfgId] = spot;
  removeMissing(find(msg.grabCfgId), grab);
  Grab& stored = mDicGrabCfgId2Grab[msg.grabCfgId] = std::move(grab);
  // The ids are copied because a listener of OnGetGrab may change the table; after the event only
  // this copy is used.
  std::vector<int> spots;
  for (const auto& [spot, info] : stored.dicSpotCfgId2GrabSpot) spots.push_back(spot);
  GrabEvent::OnGetGrab.Raise(msg.grabCfgId);
  for (int spot : spots) hub::World().AddSpot(spot, -1);
}

void GrabMgr::OnSGrabSpotStartFight(SGrabSpotStartFight& msg) {
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) {
    // A fight in an unknown grab is worth a log line only while the role is on a grab map;
    // elsewhere it is dropped quietly. IsReady is asked before the map type.
    if (hub::World().IsReady() &&
        hub::World().MapType(hub::Role().MapCfgId()) == cfg::MapType::grab)
      Refuse("[GrabMgr.OnSGrabSpotStartFight] no grab exist, grabCfgId=", msg.grabCfgId);
    return;
  }
  auto it = grab->dicSpotCfgId2GrabSpot.find(msg.spotCfgId);
  if (it != grab->dicSpotCfgId2GrabSpot.end()) it->second.inBattle = true;
  // Raised even if the spot was not found, and without ids.
  GrabEvent::OnStartFight.Raise();
}

void GrabMgr::OnSGrabSpotFinishFight(SGrabSpotFinishFight& msg) {
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) {
    Refuse("[GrabMgr.OnSGrabSpotFinishFight] no grab exist, grabCfgId=", msg.grabCfgId);
    return;
  }
  auto it = grab->dicSpotCfgId2GrabSpot.find(msg.spotCfgId);
  // Only the flag falls: no event is raised, and the last fight information stays stored.
  if (it != grab->dicSpotCfgId2GrabSpot.end()) it->second.inBattle = false;
}

void GrabMgr::OnSRemoveGrabSpot(SRemoveGrabSpot& msg) {
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) return;
  // The table is cleaned before the event, so listeners no longer find the spot. The grab's count
  // is not touched here; OnSGrabSpotNumChanged sets it.
  grab->dicSpotCfgId2GrabSpot.erase(msg.spotCfgId);
  grab->dicSpotCfgId2GrabFightInfo.erase(msg.spotCfgId);
  GrabEvent::OnRemoveGrabSpot.Raise(msg.grabCfgId, msg.spotCfgId);
  hub::World().RemoveSpot(msg.spotCfgId);
}

void GrabMgr::OnSGrabSpotNumChanged(SGrabSpotNumChanged& msg) {
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) return;
  // Both numbers are totals that replace the old ones, not differences, and no event tells of
  // them.
  grab->grabSpotTotalNum = msg.grabSpotTotalNum;
  grab->grabSpotCurrentNum = msg.grabSpotCurrentNum;
}

void GrabMgr::OnSCloseGrab(SCloseGrab& msg) {
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) return;
  grab->isOpen = false;
  GrabEvent::OnCloseGrab.Raise(msg.grabCfgId);
  grab = find(msg.grabCfgId);  // a listener may have changed the table
  if (grab == nullptr) return;
  // The loop below erases from the spot map, so it walks a copy of the ids.
  std::vector<int> ids;
  for (const auto& [spot, info] : grab->dicSpotCfgId2GrabSpot) ids.push_back(spot);
  for (int spot : ids) {
    // A spot in battle outlives the close. With spots 1, 2, 3 and a fight at 2, spots 1 and 3 go,
    // the count drops from 3 to 1 and the closed grab stays in the table.
    if (grab->dicSpotCfgId2GrabSpot[spot].inBattle) continue;
    hub::World().RemoveSpot(spot);
    grab->dicSpotCfgId2GrabSpot.erase(spot);
    grab->dicSpotCfgId2GrabFightInfo.erase(spot);
    --grab->grabSpotCurrentNum;
  }
  // grab points at nothing valid once this erase has run.
  if (grab->dicSpotCfgId2GrabSpot.empty()) mDicGrabCfgId2Grab.erase(msg.grabCfgId);
}

void GrabMgr::OnSFightGrabSpot(SFightGrabSpot& msg) {
  // An accepted fight needs nothing here, as its start has a message of its own.
  if (msg.result == SFightGrabSpot::Normal) return;
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) {
    Refuse("[GrabMgr.OnSFightGrabSpot] no grab exist, grabCfgId=", msg.grabCfgId);
    return;
  }
  // The server knows of a fight the table may have missed, so the flag is corrected before
  // listeners hear of the refusal.
  if (msg.result == SFightGrabSpot::InBattle) {
    auto it = grab->dicSpotCfgId2GrabSpot.find(msg.spotCfgId);
    if (it != grab->dicSpotCfgId2GrabSpot.end()) it->second.inBattle = true;
  }
  // Raised for every result other than Normal, so listeners must read msg.result.
  GrabEvent::OnGrabSpotInBattle.Raise(msg);
}

void GrabMgr::OnSAskForGrabFightInfo(SAskForGrabFightInfo& msg) {
  // Both refusals are passed on before the table is consulted, so they reach listeners even for an
  // unknown grab, and their record is never stored.
  if (msg.result == SAskForGrabFightInfo::NotInBattle) {
    GrabEvent::OnGrabSpotNotInBattle.Raise(msg.grabCfgId, msg.spotCfgId);
    return;
  }
  if (msg.result == SAskForGrabFightInfo::NotActive) {
    GrabEvent::OnGrabSpotNotActive.Raise(msg.grabCfgId, msg.spotCfgId);
    return;
  }
  Grab* grab = find(msg.grabCfgId);
  if (grab == nullptr) {
    Refuse("[GrabMgr.OnSAskForGrabFightInfo] no grab exist, grabCfgId=", msg.grabCfgId);
    return;
  }
  // Overwrites the spot's earlier record before the event, so listeners can read the new one
  // through GetGrab.
  grab->dicSpotCfgId2GrabFightInfo[msg.spotCfgId] = msg.grabFightInfo;
  GrabEvent::OnGetGrabSpotFightInfo.Raise(msg.grabCfgId, msg.spotCfgId);
}

void GrabMgr::OnSGrabRewardTimesChanged(SGrabRewardTimesChanged& msg) {
  // Kept even before the grab is known: the count is the role's, whatever the grab's state.
  mDicRewardTimes[msg.grabCfgId] = msg.rewardTimes;
  if (GetGrab(msg.grabCfgId) == nullptr) return;
  GrabEvent::OnGrabRewardTimesChanged.Raise(msg.grabCfgId, msg.rewardTimes);
}

void GrabMgr::OnSEnterGrabMap(SEnterGrabMap&) {
  GrabEvent::OnEnterGrabMap.Raise();
}

void GrabMgr::OnSLeaveGrabMap(SLeaveGrabMap&) {
  GrabEvent::OnLeaveGrabMap.Raise();
}

void GrabMgr::OnSGrabRewardTimes(SGrabRewardTimes& msg) {
  // Grabs the message leaves out lose their count, and no event is raised.
  mDicRewardTimes = msg.mapRewardTimes;
}

void GrabMgr::OnEnterMapFinished(int mapCfgId) {
  // Grab ids count from 1 here; 0 means the map belongs to no grab.
  if (GetGrabCfgIdByMapCfgId(mapCfgId) < 1) return;
  ViewManager& views = ViewManager::GetInstance();
  // A panel already on show is left as it is.
  if (!views.IsShow<GrabPanel>()) views.ShowView<GrabPanel>();
}
