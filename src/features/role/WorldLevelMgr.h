#pragma once
// WorldLevelMgr: the client's mirror of the server-wide world level: the current
// cfg::WorldLevelCfg row, when it ends and the experience gathered in its pool. The server owns
// it; SWorldLevel replaces all three values, SUpdateWorldLevelExp only the pool. No event is
// raised: the role screen and the reward texts read the record when they need it (through
// hub::WorldLevel()). Nothing is cleared at logout: the next login's SWorldLevel overwrites it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

namespace role::msg {
struct SWorldLevel;
struct SUpdateWorldLevelExp;
}  // namespace role::msg

namespace role {

struct WorldLevel {
  std::int32_t worldLevelCfgId = 0;
  // Seconds on the server's clock, which runs 28800 s ahead of UTC.
  std::int32_t endTime = 0;
  std::int32_t exp = 0;
};

class WorldLevelMgr {
 public:
  static WorldLevelMgr& Instance();

  // Joins the two messages' handler lists (once; again after Reset).
  void Init();
  const WorldLevel& worldLevel() const { return mWorldLevel; }

  void OnSWorldLevel(const role::msg::SWorldLevel& msg);
  void OnSUpdateWorldLevelExp(const role::msg::SUpdateWorldLevelExp& msg);

  // The handlers left and the record zeroed (tests; on the reset list).
  static void Reset();

 private:
  WorldLevel mWorldLevel;
  std::vector<std::function<void()>> mRemovers;
};

// The world level's row: its Install (hub::IWorldLevel) and Init.
void InstallWorldLevel();
void WorldLevelMgrInit();

}  // namespace role
