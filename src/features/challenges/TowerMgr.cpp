/*
 * Receives the tower and new-tower server messages, keeps what they say in the fields of one
 * shared object, and passes answers on to panels as TowerEvent raises. Requests go out through
 * OnlineMgr, and their results come back later through the OnS handlers, so a caller gets nothing
 * from the request itself. Where a message both changes state and raises an event, the state is
 * stored first, so listeners read the new values. Init must run before any message or refill tick
 * arrives.
 */
#include "features/challenges/TowerMgr.h"

#include <algorithm>

#include "app/TimeUtil.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IGuide.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace tower::msg;
using namespace newtower::msg;

engine::Event<const STowerWeekRank&> TowerEvent::OnGetWeekRankList{"TowerEvent.OnGetWeekRankList"};
engine::Event<const SKeyClimbToMax&> TowerEvent::OnGetKeyClimbResult{
    "TowerEvent.OnGetKeyClimbResult"};
engine::Event<int> TowerEvent::OnClimbTower{"TowerEvent.OnClimbTower"};
engine::Event<int> TowerEvent::OnStartTower{"TowerEvent.OnStartTower"};
engine::Event<int> TowerEvent::OnMyNewtowerRank{"TowerEvent.OnMyNewtowerRank"};
engine::Event<const SNewtowerRank&> TowerEvent::OnNewtowerRank{"TowerEvent.OnNewtowerRank"};

void TowerEvent::Reset() {
  OnGetWeekRankList.Clear();
  OnGetKeyClimbResult.Clear();
  OnClimbTower.Clear();
  OnStartTower.Clear();
  OnMyNewtowerRank.Clear();
  OnNewtowerRank.Clear();
}

namespace {
// Both classes are listed under kFeatures, so one reset of that group clears the event listeners
// as well as the manager.
const engine::Resets::Entry kEventsEntry{"TowerEvent", engine::Resets::kFeatures,
                                         &TowerEvent::Reset};
const engine::Resets::Entry kMgrEntry{"TowerMgr", engine::Resets::kFeatures, &TowerMgr::Reset};
}  // namespace

TowerMgr& TowerMgr::Instance() {
  static TowerMgr instance;
  return instance;
}

// Leaving the old handlers and cancelling the old timer first lets Init run again without handling
// each message twice or ticking twice a minute.
void TowerMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&TowerMgr::OnSTower),         Net::JoinHandler(&TowerMgr::OnSTowerWeekRank),
      Net::JoinHandler(&TowerMgr::OnSClimbTower),    Net::JoinHandler(&TowerMgr::OnSMyTowerRank),
      Net::JoinHandler(&TowerMgr::OnSKeyClimbToMax), Net::JoinHandler(&TowerMgr::OnSFinishClimb),
      Net::JoinHandler(&TowerMgr::OnSChangeTimes),   Net::JoinHandler(&TowerMgr::OnSNewTower),
      Net::JoinHandler(&TowerMgr::OnSStartTower),    Net::JoinHandler(&TowerMgr::OnSMyNewtowerRank),
      Net::JoinHandler(&TowerMgr::OnSNewtowerRank),  Net::JoinHandler(&TowerMgr::OnSNewTowerTimes),
  };
  mTimer = TimeUtil::RepeatCall(kRefillTick, kRefillTick,
                                [](const std::vector<std::any>&) { Instance().changeTime(); });
}

void TowerMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
  if (mTimer != 0) TimeUtil::CancelCall(mTimer);
  mTimer = 0;
}

// The handlers must be left before the assignment: it overwrites leaveHandlers_ and mTimer, the
// only means of leaving the handlers and cancelling the timer.
void TowerMgr::Reset() {
  TowerMgr& ins = Instance();
  ins.removeHandlers();
  ins = TowerMgr();
}

void TowerMgr::ClearRoleState() {
  Rank = StartTime = Progress = LeftChallengeTimes = WinFloors = LeftTimeToChange = 0;
  NextNewTowerFloor = NewTowerFreeTimes = NewTowerCostTimes = 0;
}

// --- Requests ----------------------------------------------------------------------------------

void TowerMgr::CGetWeekRankList(int page) {
  CTowerWeekRank req;
  req.page = page;
  OnlineMgr::Ins().Send<STowerWeekRank>(req);
}

void TowerMgr::CGetMyRank() {
  OnlineMgr::Ins().Send<SMyTowerRank>(CMyTowerRank());
}

void TowerMgr::CStartClimbTower(int floor) {
  CClimbTower req;
  req.floor = floor;
  OnlineMgr::Ins().Send<SClimbTower>(req);
}

void TowerMgr::CKeyClimb() {
  OnlineMgr::Ins().Send<SKeyClimbToMax>(CKeyClimbToMax());
}

void TowerMgr::CStartNewTower(int nextFloor) {
  CStartTower req;
  req.nextFloor = nextFloor;
  OnlineMgr::Ins().Send<SStartTower>(req);
}

void TowerMgr::MyNewtowerRank() {
  OnlineMgr::Ins().Send(CMyNewtowerRank());
}

void TowerMgr::NewtowerRank() {
  OnlineMgr::Ins().Send(CNewtowerRank());
}

bool TowerMgr::IsNewTowerMaxFloor() const {
  return cfg::NewTowerCfg::Finished(NextNewTowerFloor);
}

// --- The refill --------------------------------------------------------------------------------

void TowerMgr::changeTime() {
  if (!hub::Guide().IsFunctionOpen(kTowerFunction)) return;
  // The time moves in whole ticks and may end below zero: 90 becomes 30, then -30, and at that
  // second tick the request goes out. Once at or below zero it stays there until a server message
  // sets it again.
  if (LeftTimeToChange > 0) LeftTimeToChange -= static_cast<int>(kRefillTick);
  if (LeftChallengeTimes < cfg::Consts::TOWER_CONST_CHALLENGECETIMES && LeftTimeToChange <= 0)
    OnlineMgr::Ins().Send(CChangeTimes());
}

// --- Server messages ---------------------------------------------------------------------------

void TowerMgr::OnSTower(STower& msg) {
  StartTime = msg.startTime;
  Progress = msg.progress;
  LeftChallengeTimes = msg.leftChallengeTimes;
  WinFloors = msg.winFloors;
  LeftTimeToChange = msg.leftTimeToChange;
}

void TowerMgr::OnSTowerWeekRank(STowerWeekRank& msg) {
  TowerEvent::OnGetWeekRankList.Raise(msg);
}

void TowerMgr::OnSClimbTower(SClimbTower& msg) {
  TowerEvent::OnClimbTower.Raise(msg.result);
}

void TowerMgr::OnSMyTowerRank(SMyTowerRank& msg) {
  Rank = msg.rank;
}

// The next floor is always one past the floors won: 12 floors won make Progress 13. Other results
// leave the state alone but are still raised, so the panel can speak the refusal.
void TowerMgr::OnSKeyClimbToMax(SKeyClimbToMax& msg) {
  if (msg.result == SKeyClimbToMax::Success) {
    Progress = msg.winFloors + 1;
    WinFloors = msg.winFloors;
  }
  TowerEvent::OnGetKeyClimbResult.Raise(msg);
}

// A win moves both counters on by one floor and costs no challenge here; only a loss takes one. No
// event is raised.
void TowerMgr::OnSFinishClimb(SFinishClimb& msg) {
  if (msg.result == SFinishClimb::Success) {
    ++WinFloors;
    ++Progress;
  } else if (msg.result == SFinishClimb::Fail) {
    --LeftChallengeTimes;
  }
}

void TowerMgr::OnSChangeTimes(SChangeTimes& msg) {
  // The wait restarts whatever the result, so even a refused refill is not asked for again at the
  // next tick. The constant is in minutes and the field in seconds: 10 would give 600, or ten
  // ticks.
  LeftTimeToChange = cfg::Consts::TOWER_DURATION_CHANGETIMES * 60;
  if (msg.result == SChangeTimes::NoAdd) {
    engine::Log::Error("[TowerMgr.ChangeTimes] can not add challenge times");
    return;
  }
  if (msg.result != SChangeTimes::CanAdd) return;
  // The cap matters when the count already reached the most while the answer was under way.
  LeftChallengeTimes = std::min(LeftChallengeTimes + 1, cfg::Consts::TOWER_CONST_CHALLENGECETIMES);
  engine::Log::Info("[TowerMgr.ChangeTimes]has added times");
}

void TowerMgr::OnSNewTower(SNewTower& msg) {
  NextNewTowerFloor = msg.nextFloor;
}

void TowerMgr::OnSStartTower(SStartTower& msg) {
  TowerEvent::OnStartTower.Raise(msg.result);
}

void TowerMgr::OnSMyNewtowerRank(SMyNewtowerRank& msg) {
  TowerEvent::OnMyNewtowerRank.Raise(msg.rank);
}

void TowerMgr::OnSNewtowerRank(SNewtowerRank& msg) {
  TowerEvent::OnNewtowerRank.Raise(msg);
}

void TowerMgr::OnSNewTowerTimes(SNewTowerTimes& msg) {
  NewTowerFreeTimes = msg.freeTimes;
  NewTowerCostTimes = msg.costTimes;
}
