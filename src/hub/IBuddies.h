#pragma once
// IBuddies: what the buddies answer.

#include <optional>
#include <string>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IBuddies {
 public:
  static constexpr const char* kProvider = "Buddies";
  static constexpr const char* kAnsweredBy = "buddies";
  virtual ~IBuddies();  // defined in Hub.cpp, with the vtable and the defaults

  // The list of fighting buddies is not empty.
  virtual bool HasFightingBuddies() {
    engine::NotAvailable("BuddyMgr.FightingBuddies");
    return false;
  }
  // The buddies' quality order: true when buddy a sorts before buddy b (by id until the buddies
  // are built). A strict weak order.
  virtual bool BuddyBefore(int a, int b) { return a < b; }
  // The role's current buddy, the one that walks beside it in the world (its cfg::BuddyCfg
  // id); 0 or less while it has none.
  virtual int CurrentBuddyCfgId() { return 0; }

  // One of the player's buddies as the buddies keep it.
  struct BuddyInfo {
    int buddyCfgId = 0;
    int star = 0;
    int level = 0;
    int steplevel = 0;
  };
  // The player's buddy of that cfg::BuddyCfg id, or none.
  virtual std::optional<BuddyInfo> GetBuddyInfo(int /*buddyCfgId*/) { return std::nullopt; }
  // The player's buddy ids, in the buddies' own order (empty until the buddies are built).
  virtual std::vector<int> GetBuddiesCfgIdList() { return {}; }
  // A buddy's combat power at a star, level and step level (unrounded).
  virtual double GetBuddyCombat(int /*buddyCfgId*/, int /*star*/, int /*level*/,
                                int /*steplevel*/) {
    return 0;
  }
  // Some buddy can be upgraded with what the bag holds now (the buddy-upgrade reminder).
  virtual bool HaveCanUpgradeBuddy() { return false; }
  // The name of a buddy defend kind (cfg::HomeDefendType), its spoken form with tts; empty
  // while no subsystem answers.
  virtual std::string DefendTypeName(int /*homeDefendType*/, bool /*tts*/) { return {}; }
};

// The installed provider, or the defaults above.
IBuddies& Buddies();

}  // namespace hub
