#pragma once
// TowerMgr: the client's copy of the role's tower and new-tower state. It keeps the next floor,
// the challenges held, the floors won, the seconds until the next challenge refill and the
// weekly rank, and of the new tower the next floor and the attempts left; it sends the requests
// of both towers unchecked (the panels check), turns their server messages into state and
// TowerEvent raises, and refills tower challenges on a timer of 60 s while the tower function
// is open: each tick takes 60 s off the refill time and, with fewer challenges than the most
// and the time up, asks the server for one (awaiting nothing, so an unanswered refill never
// holds or closes the player's panels; it is asked again at the next tick).
//
// The state is forgotten at a logout and on a change of role; the timer runs from Init to the
// end of the process. Main thread only.

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/TowerMsg.h"

// The tower's and the new tower's answers, for their panels.
class TowerEvent {
 public:
  static engine::Event<const tower::msg::STowerWeekRank&> OnGetWeekRankList;
  static engine::Event<const tower::msg::SKeyClimbToMax&> OnGetKeyClimbResult;
  static engine::Event<int> OnClimbTower;
  static engine::Event<int> OnStartTower;
  static engine::Event<int> OnMyNewtowerRank;
  static engine::Event<const newtower::msg::SNewtowerRank&> OnNewtowerRank;
  static void Reset();
};

class TowerMgr {
 public:
  // The opened function of the tower (cfg.FunctionType) and the refill tick in seconds.
  static constexpr int kTowerFunction = 49;
  static constexpr float kRefillTick = 60;

  static TowerMgr& Instance();
  // Adds the handlers of the twelve server messages and starts the refill timer.
  void Init();
  // Back to the state at construction, handlers left and the timer cancelled (tests).
  static void Reset();
  // Forgets the role's tower state (logout, change of role); the handlers and the timer stay.
  void ClearRoleState();

  // Requests, sent at once.
  void CGetWeekRankList(int page);
  void CGetMyRank();
  void CStartClimbTower(int floor);
  void CKeyClimb();
  void CStartNewTower(int nextFloor);
  void MyNewtowerRank();
  void NewtowerRank();
  // The new tower has no floor left: the next floor is above the row count of cfg.NewTowerCfg.
  bool IsNewTowerMaxFloor() const;

  // The refill tick.
  void changeTime();

  int Rank = 0;
  int StartTime = 0;
  int Progress = 0;
  int LeftChallengeTimes = 0;
  int WinFloors = 0;
  int LeftTimeToChange = 0;
  int NextNewTowerFloor = 0;
  int NewTowerFreeTimes = 0;
  int NewTowerCostTimes = 0;

  // The server messages.
  void OnSTower(tower::msg::STower& msg);
  void OnSTowerWeekRank(tower::msg::STowerWeekRank& msg);
  void OnSClimbTower(tower::msg::SClimbTower& msg);
  void OnSMyTowerRank(tower::msg::SMyTowerRank& msg);
  void OnSKeyClimbToMax(tower::msg::SKeyClimbToMax& msg);
  void OnSFinishClimb(tower::msg::SFinishClimb& msg);
  void OnSChangeTimes(tower::msg::SChangeTimes& msg);
  void OnSNewTower(newtower::msg::SNewTower& msg);
  void OnSStartTower(newtower::msg::SStartTower& msg);
  void OnSMyNewtowerRank(newtower::msg::SMyNewtowerRank& msg);
  void OnSNewtowerRank(newtower::msg::SNewtowerRank& msg);
  void OnSNewTowerTimes(newtower::msg::SNewTowerTimes& msg);

 private:
  TowerMgr() = default;
  void removeHandlers();

  int mTimer = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
