#pragma once
// PvpProvider: the ranked modes' answers in the hub (hub::IPvp). The siege battleground, the
// ladder and the bloody arena answer their parts; the faction fight and the contest keep the
// interface's defaults until their managers are.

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
};

}  // namespace pvp
