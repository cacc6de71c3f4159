#pragma once
// RewardFacts: what the reward texts need to know about the player that only higher subsystems
// hold: the role's level (role manager), the current world-level row (world-level manager) and
// whether any buddy fights (buddy manager). Those subsystems install their answers at start;
// until then the null answers log "[Class.Method] not available" once and say level 0, no world
// level row and no fighting buddy.
//
// Main thread only.

#include <memory>

namespace app {

class IRewardFacts {
 public:
  virtual ~IRewardFacts() = default;
  // RoleMgr: the role's level.
  virtual int RoleLevel();
  // WorldLevelMgr: the id of the current cfg::WorldLevelCfg row (0 when none is known).
  virtual int WorldLevelCfgId();
  // BuddyMgr: the list of fighting buddies is not empty.
  virtual bool HasFightingBuddies();
};

class RewardFacts {
 public:
  static IRewardFacts& Get();
  static void Set(std::shared_ptr<IRewardFacts> facts);
  // Back to the null answers (tests).
  static void Reset();
};

}  // namespace app
