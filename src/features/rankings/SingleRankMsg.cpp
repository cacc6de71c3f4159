/*
 * Adds the five message types of the single ranking to the registry in one call.
 */
#include "features/rankings/SingleRankMsg.h"

#include "net/MessageRegistry.h"

namespace operation::singlerank::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SCurSingleRank, CSingleRank, SSingleRank, CMySingleRank, SMySingleRank>();
}

}  // namespace operation::singlerank::msg
