/*
 * Registers a shared provider with the hub and passes its one answer, QuitGuard, straight on to
 * the tournament manager.
 */
#include "features/tournament/TournamentProvider.h"

#include <memory>

#include "features/tournament/AllServerFightMgr.h"

namespace tournament {

void TournamentProvider::Install() {
  hub::Hub::Install<hub::ITournament>(std::make_shared<TournamentProvider>(),
                                      hub::ITournament::kAnsweredBy);
}

void TournamentProvider::QuitGuard() {
  AllServerFightMgr::Instance().QuitGuard();
}

}  // namespace tournament
