/*
 * Puts a provider object into the hub that answers from the fields of SingleRankManager at the
 * moment of the call; the Period returned is a snapshot that later announcements don't change.
 */
#include "features/rankings/RankingsProvider.h"

#include <memory>

#include "features/rankings/SingleRankManager.h"

namespace rankings {

void RankingsProvider::Install() {
  hub::Hub::Install<hub::IRankings>(std::make_shared<RankingsProvider>(),
                                    hub::IRankings::kAnsweredBy);
}

hub::IRankings::Period RankingsProvider::SingleRank() {
  const SingleRankManager& mgr = SingleRankManager::Instance();
  Period p;
  p.open = mgr.isShow;
  p.begin = mgr.beginTime;
  p.end = mgr.endTime;
  p.type = mgr.CurrentSingleRankType;
  return p;
}

}  // namespace rankings
