/*
 * Reads and replaces the player facts held in the shared ServiceSlot; the base interface doubles
 * as the null answers.
 */
#include "app/RewardFacts.h"

#include <utility>

#include "app/ServiceSlot.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"

namespace app {

int IRewardFacts::RoleLevel() {
  engine::NotAvailable("RoleMgr.Level");
  return 0;
}

int IRewardFacts::WorldLevelCfgId() {
  engine::NotAvailable("WorldLevelMgr.WorldLevelCfgId");
  return 0;
}

bool IRewardFacts::HasFightingBuddies() {
  engine::NotAvailable("BuddyMgr.FightingBuddies");
  return false;
}

// Creates the null answers if the slot is empty; don't keep the reference, since Set or Reset may
// destroy its object.
IRewardFacts& RewardFacts::Get() {
  return ServiceOrDefault<IRewardFacts>();
}

void RewardFacts::Set(std::shared_ptr<IRewardFacts> facts) {
  ServiceSlot<IRewardFacts>() = std::move(facts);
}

void RewardFacts::Reset() {
  ServiceSlot<IRewardFacts>().reset();
}
const engine::Resets::Entry kResetEntry("RewardFacts", engine::Resets::kApp, &app::RewardFacts::Reset);

}  // namespace app
