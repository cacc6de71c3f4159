#pragma once
// GrabMgr: the client's model of the spot grabbing. It keeps every grab the server announced
// (its counts, its spots with their place, in-battle flag and level window, the last fight
// information per spot), the reward times used per grab, and the current grab (the one whose
// whole state came last); it places and takes out the grab spots in the world, checks the four
// requests before sending them and raises GrabEvent. It speaks nothing: the grab panel does.
//
// A request refused by a check is written to the error log and answered false; nothing is
// sent then. The state is forgotten at a logout. Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "features/challenges/GrabMsg.h"

class GrabMgr {
 public:
  // The state of one grab.
  struct Grab {
    int grabCfgId = 0;
    int grabSpotTotalNum = 0;
    int grabSpotCurrentNum = 0;
    std::map<int, grab::msg::GrabSpotInfo> dicSpotCfgId2GrabSpot;
    std::map<int, grab::msg::GrabFightInfo> dicSpotCfgId2GrabFightInfo;
    bool isOpen = false;
  };

  static GrabMgr& Instance();
  // Adds the model's handler to each of its thirteen server messages and joins the map's
  // entering.
  void Init();
  static void Reset();
  void ClearRoleState();

  // Queries.
  const Grab* GetGrab(int grabCfgId) const;
  int CurGrabCfgId() const { return mCurGrabCfgId; }
  // The grab maps (every map of a cfg.GrabCfg row, once, in file order).
  static std::vector<int> GetMapCfgId();
  // The grab of a map (the later row of a repeated map), 0 for no grab map.
  static int GetGrabCfgIdByMapCfgId(int mapCfgId);
  bool IsGrabSpotInBattle(int spotCfgId) const;
  // Reward times used over every grab, and the allowance (the privilege card's extra included).
  int GetRewardTimes() const;
  static int GetGrabTotalRewardTimes();
  // Orders grab places by ascending star.
  static bool GrabComparer(int placeA, int placeB);

  // Requests: checked, then sent; true when sent.
  bool EnterGrabMap(int grabCfgId);
  bool LeaveGrabMap();
  bool FightGrabSpot(int spotCfgId);
  bool AskForGrabFightInfo(int spotCfgId);

  // The server messages.
  void OnSOpenGrab(grab::msg::SOpenGrab& msg);
  void OnSCloseGrab(grab::msg::SCloseGrab& msg);
  void OnSGrab(grab::msg::SGrab& msg);
  void OnSGrabSpotStartFight(grab::msg::SGrabSpotStartFight& msg);
  void OnSGrabSpotFinishFight(grab::msg::SGrabSpotFinishFight& msg);
  void OnSRemoveGrabSpot(grab::msg::SRemoveGrabSpot& msg);
  void OnSGrabSpotNumChanged(grab::msg::SGrabSpotNumChanged& msg);
  void OnSFightGrabSpot(grab::msg::SFightGrabSpot& msg);
  void OnSAskForGrabFightInfo(grab::msg::SAskForGrabFightInfo& msg);
  void OnSGrabRewardTimesChanged(grab::msg::SGrabRewardTimesChanged& msg);
  void OnSEnterGrabMap(grab::msg::SEnterGrabMap& msg);
  void OnSLeaveGrabMap(grab::msg::SLeaveGrabMap& msg);
  void OnSGrabRewardTimes(grab::msg::SGrabRewardTimes& msg);
  void OnEnterMapFinished(int mapCfgId);

 private:
  GrabMgr() = default;
  Grab* find(int grabCfgId);
  // Takes out of the world the spots of the old record that the new one lacks.
  static void removeMissing(const Grab* old, const Grab& now);
  void removeHandlers();

  std::map<int, Grab> mDicGrabCfgId2Grab;
  std::map<int, int> mDicRewardTimes;
  int mCurGrabCfgId = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
