#pragma once
// IPvp: what the ranked player-versus-player modes and the world challenges answer: the siege
// battle's maps and state, the faction fight's map and panel, and what the battle result tells
// of the siege, the bloody arena and the team contest.

#include <string>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IPvp {
 public:
  static constexpr const char* kProvider = "Pvp";
  static constexpr const char* kAnsweredBy = "pvp";
  virtual ~IPvp();  // defined in Hub.cpp, with the vtable and the defaults

  // The siege battle's contest maps contain the map.
  virtual bool IsAttackMap(int /*mapCfgId*/) { return false; }
  // Tells the siege battle that its teleport begins or ends.
  virtual void AttackTeleport(bool /*begin*/) {}
  // The role is dead in the siege battle.
  virtual bool AttackDeath() {
    engine::NotAvailable("AttackMgr.Death");
    return false;
  }
  // The role's camp in the siege battle (0 or 1).
  virtual int AttackCamp() {
    engine::NotAvailable("AttackMgr.Camp");
    return 0;
  }
  // Picks up the battleground item of a spot for the role's camp and room; false when nothing
  // was asked.
  virtual bool AttackPickUpSpot(int /*spotCfgId*/) {
    engine::NotAvailable("AttackMgr.AttackPickUpSpot");
    return false;
  }
  // The current map is the faction fight's battle map and its panel is not showing; and the
  // opening of that panel.
  virtual bool OnFactionFightMapWithoutPanel() {
    engine::NotAvailable("FactionFightManager.battleMapCfgId");
    return false;
  }
  virtual void ShowFactionFightPanel() { engine::NotAvailable("FactionFightPanel.Show"); }
  // The faction fight's battle map (0: unknown); whether the role's faction takes part, and
  // whether the fight is in a preparation stage.
  virtual int FactionFightBattleMapCfgId() { return 0; }
  virtual bool MyFactionInFight() { return false; }
  virtual bool FactionFightIsPrepare() { return false; }
  // The faction fight's stage (cfg::FactionFightStage; 0 before the fight), whether it is a
  // battle stage, and the seconds left of the present preparation.
  virtual int FactionFightStage() { return 0; }
  virtual bool FactionFightIsInBattle() { return false; }
  virtual int FactionFightPrepareSurplusTime() { return 0; }
  // The opponent faction of this stage: its id (0: none in this stage, below 0: unknown) and
  // its spoken name.
  virtual int OpponentFactionId() { return -1; }
  virtual std::string OpponentFactionName() { return {}; }
  // The spoken fight level and stage of the present stage, as the stage announcement says them.
  virtual std::string FightLevelAndStageSpoken() { return {}; }
  // The opponent team list of the faction fight is not empty.
  virtual bool HasOpponentTeams() { return false; }
  // The team contest is open today, and today's contest has finished (ContestMgr.IsOpen and
  // IsFinished); closed until the contest answers.
  virtual bool ContestIsOpen() { return false; }
  virtual bool ContestIsFinished() { return false; }
  // The ladder fights left today (LadderManager.Times); none until the ladder answers.
  virtual int LadderTimes() { return 0; }
  // The bloody arena is open now (BloodyMgr IsOpen); shut until it answers.
  virtual bool BloodyIsOpen() { return false; }

  // --- What a battle's result tells ----------------------------------------------------------
  // The siege battle: the role's team has surrendered; the contest is over.
  virtual bool AttackTeamSurrender() {
    engine::NotAvailable("AttackMgr.TeamSurrender");
    return false;
  }
  virtual bool AttackIsOver() {
    engine::NotAvailable("AttackMgr.isOver");
    return false;
  }
  // The siege points won or lost in the last battle (below 0: nothing to tell), and storing it
  // (the result panel sets -1 once it has told it).
  virtual int AttackBattleDiffPoint() {
    engine::NotAvailable("AttackMgr.BattleDiffPoint");
    return -1;
  }
  virtual void SetAttackBattlePoint(int /*point*/) {}
  // The bloody arena: the changes of rank experience and of rank tier in the last arena battle,
  // the current tier, its name (spoken form when tts) and the rewards still to be won.
  virtual int BloodyDiffRankexp() {
    engine::NotAvailable("BloodyMgr.DiffRankexp");
    return 0;
  }
  virtual int BloodyDiffCurRank() {
    engine::NotAvailable("BloodyMgr.DiffCurRank");
    return 0;
  }
  virtual int BloodyCurRank() { return 0; }
  virtual std::string BloodyDuanWeiName(int /*curRank*/, bool /*tts*/) { return {}; }
  virtual int BloodyLeftRewardTimes() {
    engine::NotAvailable("BloodyMgr.LeftRewardTimes");
    return 0;
  }
  // The team contest: the season's wins and battles of the role's contest team.
  virtual int ContestWinTimes() {
    engine::NotAvailable("ContestMgr.WinTimes");
    return 0;
  }
  virtual int ContestJoinTimes() {
    engine::NotAvailable("ContestMgr.JoinTimes");
    return 0;
  }
  // The ladder ranking's last page, counted from 0.
  virtual int LadderLastPage() { return 0; }
  // The role's ladder rank (LadderManager.Rank) and arena tier (BloodyMgr.BigRank); 0 until
  // they answer.
  virtual int LadderRank() { return 0; }
  virtual int BloodyBigRank() { return 0; }
};

// The installed provider, or the defaults above.
IPvp& Pvp();

}  // namespace hub
