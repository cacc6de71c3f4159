/*
 * Hands the poem game's message types, requests and answers alike, to a registry in one call; a
 * new type is registered by listing it here.
 */
#include "features/minigames/map_games/PoemMsg.h"

#include "net/MessageRegistry.h"

namespace minigame::poem::msg {

void Register(Net::MessageRegistry& registry) {
  registry.AddAll<SPoem, SPoemClosed, CEnterPoem, SEnterPoem, CLeavePoem, SLeavePoem, CStartPoem,
                  SStartPoem, SPoemRiddle, CPoemPickWord, SPoemPickWord, SFinishPoem, CMyPoemRank,
                  SMyPoemRank, CPoemRank, SPoemRank>();
}

}  // namespace minigame::poem::msg
