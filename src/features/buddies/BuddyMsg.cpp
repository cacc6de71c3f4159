/*
 * Hands the buddy message classes to the network's message registry in one call; the classes carry
 * their own type ids and field lists.
 */
#include "features/buddies/BuddyMsg.h"

#include "net/MessageRegistry.h"

namespace buddy::msg {

void Register(Net::MessageRegistry& registry) {
  // A message class added to the header must be added here too, or this call leaves it
  // unregistered.
  registry.AddAll<CParty, SParty, CAddBuddy, SAddBuddy, SBuddies, SChangeFreeTimes, SUpdateBuddy,
                  CChangeCurBuddy, SChangeCurBuddy, CAcupoint, SAcupoint, CAddAcupointTimes,
                  SAddAcupointTimes, SAcupointTimesChanged, CEnterAcupoint, SEnterAcupoint,
                  CLeaveAcupoint, SLeaveAcupoint, CEnterTavern, SEnterTavern, CLeaveTavern,
                  SLeaveTavern, SUpdateBuddyLevelExp, CUpgradeBuddyStar, SUpgradeBuddyStar,
                  CSetFightBuddy, SSetFightBuddy, SStepLevelTimesChanged, CBuddyWish, SBuddyWish,
                  SUpdateBuddyStepLevel, CPreBuddyWish, SPreBuddyWish>();
}

}  // namespace buddy::msg
