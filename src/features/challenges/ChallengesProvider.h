#pragma once
// ChallengesProvider: the challenges' answers in the hub (hub::IChallenges). Of them the world
// boss's fight, cool-down end and cool-down purchase and the towers' state and the spot grabbing
// and the dream mode and the cannibal contest are built; the other answers keep the interface's
// defaults until their managers are.

#include "hub/IChallenges.h"

namespace challenges {

class ChallengesProvider : public hub::IChallenges {
 public:
  // Installs it as the hub's challenges, by the BossMgr row.
  static void Install();

  bool FightBoss(int spotCfgId) override;
  double BossCdTime(int bossCfgId) override;
  bool BossKillCDTime(int bossCfgId) override;
  bool IsNewTowerMaxFloor() override;
  int TowerLeftChallengeTimes() override;
  void TriggerGrabSpot(int spotCfgId) override;
  int CurGrabCfgId() override;
  std::optional<std::vector<int>> GrabSpotPlaces(int grabCfgId) override;
  int GrabTotalRewardTimes() override;
  int GrabRewardTimes() override;
  bool EnterGrabMap(int grabCfgId) override;
  bool LeaveGrabMap() override;
  void StartDream(int dreamPlayId) override;
  void DreamBattelOrRandom(int spotCfgId, int spotType) override;
  void EnterNewFloor() override;
  engine::Routine DreamEnd(int spotCfgId) override;
  bool DreamIsSkillLevel() override;
  // The cannibal contest.
  bool CannibalPickUpSpot(int spotCfgId) override;
  std::string CannibalBattleResult(bool tts) override;
  int CannibalStatus() override;
  std::int64_t CannibalPrepareLeftTime() override;
  std::int64_t CannibalOpenTime() override;
  bool CannibalEnterPrepare() override;
  std::int64_t CannibalContestLeftTime() override;
  std::vector<std::int64_t> CannibalTeamIds() override;
  std::optional<CannibalTeam> CannibalTeamInfo(std::int64_t teamId) override;
  bool CannibalFight(std::int64_t teamId) override;
  bool CannibalLeavePrepare() override;
  bool CannibalLeaveContest() override;
};

}  // namespace challenges
