#pragma once
// PvpProvider: the ranked modes' answers in the hub (hub::IPvp). The siege battleground, the
// ladder and the bloody arena answer their parts; the team contest its state and
// counts, the faction fight its stage, opponent, map and panel.

#include "hub/IPvp.h"

namespace pvp {

class PvpProvider : public hub::IPvp {
 public:
  // Installs it as the hub's pvp, by the AttackMgr row.
  static void Install();

  bool IsAttackMap(int mapCfgId) override;
  void AttackTeleport(bool begin) override;
  bool AttackDeath() override;
  int AttackCamp() override;
  bool AttackPickUpSpot(int spotCfgId) override;
  bool AttackTeamSurrender() override;
  bool AttackIsOver() override;
  int AttackBattleDiffPoint() override;
  void SetAttackBattlePoint(int point) override;
  int LadderTimes() override;
  bool BloodyIsOpen() override;
  int BloodyDiffRankexp() override;
  int BloodyDiffCurRank() override;
  int BloodyCurRank() override;
  std::string BloodyDuanWeiName(int curRank, bool tts) override;
  int BloodyLeftRewardTimes() override;
  int LadderLastPage() override;
  int LadderRank() override;
  int BloodyBigRank() override;
  bool ContestIsOpen() override;
  bool ContestIsFinished() override;
  int ContestWinTimes() override;
  int ContestJoinTimes() override;
  bool OnFactionFightMapWithoutPanel() override;
  void ShowFactionFightPanel() override;
  int FactionFightBattleMapCfgId() override;
  bool MyFactionInFight() override;
  bool FactionFightIsPrepare() override;
  int FactionFightStage() override;
  bool FactionFightIsInBattle() override;
  int FactionFightPrepareSurplusTime() override;
  int OpponentFactionId() override;
  std::string OpponentFactionName() override;
  std::string FightLevelAndStageSpoken() override;
  bool HasOpponentTeams() override;
};

}  // namespace pvp
