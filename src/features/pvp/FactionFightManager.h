#pragma once
// FactionFightManager: the client's faction fight, a knock-out of factions in two divisions
// over four rounds (last 16, 8, 4, final), each round a bet, a prepare and a battle stage. It
// holds the stage, the four rounds' fight lists, both factions' fight teams and the opponent
// faction of the role's faction, checks and sends the five requests (bet, bet counts, fight a
// team, a team's hit points, leave), queues the reminders, the battle's end, the result and the
// preparation's experience as pop-ups, runs the prepare count-down and raises
// FactionFightEvents. The server decides every outcome.
//
// Stage s (1..12) belongs to round (s - 1) / 3 and phase (s - 1) % 3 (bet, prepare, battle). A
// round list's first half is the first division (Jia), the second half the second (Yi); a list
// shorter than the round's whole count (16, 8, 4, 4) has no divisions. A team list that repeats
// a team keeps the later entry (logged). Logout and a change of role forget the whole state and
// stop the count-down. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "config/ChallengeTables.h"
#include "net/FactionFightMsg.h"

namespace pvp {

class FactionFightManager {
 public:
  using Fight = factionfight::msg::MsgFactionFight;
  using Team = factionfight::msg::MsgFactionFightTeam;

  static constexpr int kActivityFactionFight = 16;
  static constexpr int TTS_ABOUT_TO_START = 3434;
  static constexpr int TTS_FIGHTSTAGE_1 = 3715;
  static constexpr int TTS_FIGHTSTAGE_4 = 3716;
  static constexpr int TTS_FIGHTSTAGE_8 = 3717;
  static constexpr int TTS_FIGHTSTAGE_16 = 3718;
  static constexpr int TTS_FIGHTLEVEL_JIA = 3770;
  static constexpr int TTS_FIGHTLEVEL_YI = 3771;
  static constexpr int TTS_TIP_YOUERTEAM_NO_POINT = 3732;
  static constexpr int TTS_TIP_ALL_OPPONENT_NO_POINT = 3738;
  static constexpr int TTS_TIP_NO_TIME = 3739;
  static constexpr int TTS_TIP_NO_OPPONENT = 3742;
  static constexpr int TTS_VICTORY = 3775;
  static constexpr int TTS_DEFEATED = 3776;
  static constexpr int TTS_TITLE_PREPARE_EXP = 3777;
  static constexpr int TTS_QUIT_PREPARE_EXP = 3778;
  static constexpr int TTS_END_PREPARE_EXP = 3779;

  // What FightWithTeam found before it sent (Sent) or why it did not.
  enum class FightCheck { Sent, NotBattleStage, NotOpponentTeam, NotOurTeam };

  static FactionFightManager& Instance();
  // Sets the 21 server messages' handlers to this manager's and keeps the constants row.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Logout or a change of role: the fight state is forgotten and the count-down stopped.
  void ClearRoleState();

  // --- State ---------------------------------------------------------------------------------
  int fightStage = 0;
  std::vector<Fight> fight16Info, fight8Info, fight4Info, fight1Info;
  // The fight teams in the order the server listed them, one per team id.
  std::vector<Team> opponentTeams, ourTeams;
  // -2 not worked out, -1 none found, 0 a bye, else the opponent faction.
  int opponentId = -2;
  std::string opponentName, opponentPinyin;
  cfg::FactionFightConstCfg constCfg;
  int cutDownTimeId = 0;
  int prepareSurplusTime = 0;
  bool exit = false;

  // --- Queries -------------------------------------------------------------------------------
  int GetCurrentFightStage() const { return fightStage; }
  const cfg::FactionFightConstCfg& GetFightConstCfg() const { return constCfg; }
  int GetPrepareSurplusTime() const { return prepareSurplusTime; }
  bool GetStateIsPrepare() const { return IsPrepareStage(fightStage); }
  bool GetStateIsInBattle() const { return IsBattleStage(fightStage); }
  static bool IsBetStage(int stage) { return InTournament(stage) && (stage - 1) % 3 == 0; }
  static bool IsPrepareStage(int stage) { return InTournament(stage) && (stage - 1) % 3 == 1; }
  static bool IsBattleStage(int stage) { return InTournament(stage) && (stage - 1) % 3 == 2; }
  static bool InTournament(int stage) { return stage >= 1 && stage <= 12; }

  std::vector<Fight> GetFactionFightJia16Info() const;
  std::vector<Fight> GetFactionFightYi16Info() const;
  std::vector<Fight> GetFactionFightJia8Info() const;
  std::vector<Fight> GetFactionFightYi8Info() const;
  std::vector<Fight> GetFactionFightJia4Info() const;
  std::vector<Fight> GetFactionFightYi4Info() const;
  std::vector<Fight> GetFactionFightJia1Info() const;
  std::vector<Fight> GetFactionFightYi1Info() const;
  // The first-division fights of the present bet stage; none in any other stage.
  std::vector<Fight> GetCurrentBetFactionFight() const;

  int GetOpponentFactionId();
  std::string GetOpponentFactionName(bool isTTS);
  bool GetMyFactionInFight();
  // The role's faction's division in a stage's round: 1, 2, or 0 when in neither.
  int GetMyFactionFightLevel(int stage) const;
  static std::string GetFightLevelDescribe(int fightLevel, bool isTTS);
  static std::string GetFightStageDescribe(int stage, bool isTTS);

  std::vector<Team> GetOpponentTeamList() const { return opponentTeams; }
  std::vector<Team> GetOurTeamList() const { return ourTeams; }
  const Team* GetOpponentTeam(std::int64_t teamId) const;
  const Team* GetOurTeam(std::int64_t teamId) const;
  std::string GetOpponentTeamLeaderName(std::int64_t teamId, bool isTTS) const;
  std::string GetOurTeamLeaderName(std::int64_t teamId, bool isTTS) const;

  // --- Requests ------------------------------------------------------------------------------
  // The bet and the bet counts answer whether they sent (a refusal is logged).
  bool FactionFightBet(int factionId);
  bool GetFactionFightNumber(int factionId);
  FightCheck FightWithTeam(std::int64_t teamId);
  // Sends a hit-point request for each side the team fights on; whether one was sent.
  bool GetTeamSurplusHpInBattle(std::int64_t teamId);
  void FactionFightExit();

  // --- Server messages -----------------------------------------------------------------------
  void OnSFactionFightExit(const factionfight::msg::SFactionFightExit& msg);
  void OnSFactionFightStage(const factionfight::msg::SFactionFightStage& msg);
  void OnSFactionFightStage16Info(const factionfight::msg::SFactionFightStage16Info& msg);
  void OnSFactionFightStage8Info(const factionfight::msg::SFactionFightStage8Info& msg);
  void OnSFactionFightStage4Info(const factionfight::msg::SFactionFightStage4Info& msg);
  void OnSFactionFightStage1Info(const factionfight::msg::SFactionFightStage1Info& msg);
  void OnSFactionFightTeam(const factionfight::msg::SFactionFightTeam& msg);
  void OnSFactionFightTeamChange(const factionfight::msg::SFactionFightTeamChange& msg);
  void OnSFactionFightBet(const factionfight::msg::SFactionFightBet& msg);
  void OnSFactionFightWithTeam(const factionfight::msg::SFactionFightWithTeam& msg);
  void OnSFactionFightTeamHP(const factionfight::msg::SFactionFightTeamHP& msg);
  void OnSFactionFightFactionWin(const factionfight::msg::SFactionFightFactionWin& msg);
  void OnSFactionFightEnd(const factionfight::msg::SFactionFightEnd& msg);
  void OnSFactionFightResult(const factionfight::msg::SFactionFightResult& msg);
  void OnSFactionFightPrepareReward(const factionfight::msg::SFactionFightPrepareReward& msg);
  void OnSFactionFightPrepareTime(const factionfight::msg::SFactionFightPrepareTime& msg);
  void OnSFactionFight16Remind(const factionfight::msg::SFactionFight16Remind& msg);
  void OnSFactionFight8Remind(const factionfight::msg::SFactionFight8Remind& msg);
  void OnSFactionFight4Remind(const factionfight::msg::SFactionFight4Remind& msg);
  void OnSFactionFight1Remind(const factionfight::msg::SFactionFight1Remind& msg);
  void OnSFactionFightBetNumber(const factionfight::msg::SFactionFightBetNumber& msg);

  // One count-down second (the timer's callback).
  void cutdown();

 private:
  // The round list of a stage (null outside 1..12), and the fight of a faction in it.
  std::vector<Fight>* RoundList(int stage);
  const std::vector<Fight>* RoundList(int stage) const;
  Fight* getFactionFightInThisStage(int stage, int factionId);
  void getCurrentStageMyFactionOpponentInfo();
  // The bet stage's check shared by the bet and the bet counts.
  bool BetCheck(int factionId) const;
  void Remind(int stage);
  void StopCountdown();
  bool countdownRunning_ = false;
};

}  // namespace pvp
