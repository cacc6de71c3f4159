#pragma once
// BuddiesProvider: the buddies' answers in the hub (hub::IBuddies), read from the buddy
// manager at each call, and the fighting buddies' part of the role's combat list.

#include "hub/IBuddies.h"

namespace buddies {

class BuddiesProvider : public hub::IBuddies {
 public:
  // Installs it as the hub's buddies, by the BuddyMgr row, with the fighting buddies' combat
  // sources.
  static void Install();

  bool HasFightingBuddies() override;
  bool BuddyBefore(int a, int b) override;
  int CurrentBuddyCfgId() override;
  std::optional<BuddyInfo> GetBuddyInfo(int buddyCfgId) override;
  std::vector<int> GetBuddiesCfgIdList() override;
  double GetBuddyCombat(int buddyCfgId, int star, int level, int steplevel) override;
  bool HaveCanUpgradeBuddy() override;
};

}  // namespace buddies
