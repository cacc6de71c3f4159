#include "features/challenges/ChallengesProvider.h"

#include <memory>

#include "features/challenges/BossMgr.h"
#include "features/challenges/TowerMgr.h"

namespace challenges {

void ChallengesProvider::Install() {
  hub::Hub::Install<hub::IChallenges>(std::make_shared<ChallengesProvider>(),
                                      hub::IChallenges::kAnsweredBy);
}

bool ChallengesProvider::FightBoss(int spotCfgId) {
  return BossMgr::Instance().FightBoss(spotCfgId);
}

double ChallengesProvider::BossCdTime(int bossCfgId) {
  return BossMgr::Instance().GetBossCdTime(bossCfgId);
}

bool ChallengesProvider::BossKillCDTime(int bossCfgId) {
  return BossMgr::Instance().BossKillCDTime(bossCfgId);
}

bool ChallengesProvider::IsNewTowerMaxFloor() {
  return TowerMgr::Instance().IsNewTowerMaxFloor();
}

int ChallengesProvider::TowerLeftChallengeTimes() {
  return TowerMgr::Instance().LeftChallengeTimes;
}

}  // namespace challenges
