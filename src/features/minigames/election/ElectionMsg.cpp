/*
 * Adds the election's seven message types, requests and answers alike, to the given registry in
 * one call.
 */
#include "features/minigames/election/ElectionMsg.h"

#include "net/MessageRegistry.h"

namespace operation::election::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SElection, CElectionVote, SElectionVote, CElectionRank, SElectionRank,
                  SElectionCanShow, SElectionCanVote>();
}

}  // namespace operation::election::msg
