#pragma once
// BuddiesProvider: the buddies' answers in the hub (hub::IBuddies), read from the buddy
// manager at each call, and the fighting buddies' part of the role's combat list.

#include <string>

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
  // The defend kinds 0 to 2 (cfg::HomeDefendType) by their texts; empty for any other.
  std::string DefendTypeName(int homeDefendType, bool tts) override;

  static constexpr int TTS_DEFEND_FIRE = 7798;
  static constexpr int TTS_DEFEND_ICE = 7799;
  static constexpr int TTS_DEFEND_WOOD = 7800;
};

}  // namespace buddies
