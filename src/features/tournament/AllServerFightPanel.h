#pragma once
// AllServerFightPanel: the lobby of the all-server team tournament, opened by the activity
// calendar: the shared knockout lobby (shell/KnockoutLobbyPanel.h) with teams of three
// (TournamentBracket) and the bet terms of cfg.AllServerFightCfg's first row. Its grid offers:
// apply with a team of three, the applied teams, go to the venue, the bracket by stage, the
// battles to watch, the last ranking, the rewards. Every request goes at once through
// AllServerFightMgr and every answer is said beside the tip; the battles are a bar list of ten
// to a page of its own.
//
// Watching is refused here, before anything is sent, while the player is in a team. A bet
// refused because the secondary password awaits verification is said so.
//
// What the lobby keeps from the server (the lists, the bracket, the standing bet) belongs to the
// session that heard it: a show after a logout or a change of role starts empty.
//
// While shown it holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/tournament/AllServerFightMsg.h"
#include "shell/KnockoutLobbyPanel.h"

class AllServerFightPanel : public shell::KnockoutLobbyPanel {
 public:
  static constexpr const char* kName = "AllServerFightPanel";

  AllServerFightPanel() : KnockoutLobbyPanel(kName, "cfg.AllServerFightCfg") {}

  enum class Menu : int {
    Menu = 0,
    Apply = 1,
    CheckTeam = 2,
    GoFOP = 3,
    CheckFight = 4,
    LastRank = 5,
    Reward = 6,
    Sixteen = 7,
    Eight = 8,
    Four = 9,
    Two = 10,
    Sixteen1 = 11,
    Eight1 = 19,
    Four1 = 23,
    Two1 = 25,
    Guard = 26,
  };
  enum class MenuType : int { ApplyFight = 0, CheckTeam, GoFOP, CheckFight, Guard, LastRank, Reward };

  // The main menu's texts: 8401 .. 8404 for the first four cells, then these.
  static constexpr int TTS_MENUTYPE_GUARD = 9001;
  static constexpr int TTS_MENUTYPE_LASTRANK = 8405;
  static constexpr int TTS_MENUTYPE_ACTIVITYREWARD = 8406;
  static constexpr int TTS_HASROLEISAPPIED = 8413;
  static constexpr int TTS_LEVELISLOW = 8414;
  static constexpr int TTS_APPLYSUCCESS = 8415;
  static constexpr int TTS_NOTEAM = 8416;
  static constexpr int TTS_TEAMISNOTTHREE = 8417;
  static constexpr int TTS_TIMEISWRONG = 8418;
  static constexpr int TTS_FOPMEMBERISWRONG = 8428;
  static constexpr int TTS_FOPTIMEISWRONG = 8429;
  static constexpr int TTS_FOPSUCCESS = 8430;
  static constexpr int TTS_OTHERS = 8473;
  static constexpr int TTS_COPPERISLOW = TTS_BETSILVERISLOW;
  static constexpr int TTS_NO_BATTLE = 9002;
  static constexpr int TTS_BATTLE_INFO = 9003;
  static constexpr int TTS_BATTLE_END = 9011;
  static constexpr int TTS_START_GUARD = 9012;
  static constexpr int TTS_TEAM_NO_GUARD = 9015;
  static constexpr int TTS_GUARD_SIXTEEN = 9017;
  static constexpr int TTS_GUARD_EIGHT = 9018;
  static constexpr int TTS_GUARD_FOUR = 9019;
  static constexpr int TTS_GUARD_TWO = 9020;

  // The texts of the replies' codes; 0 for a code outside its table.
  static int ApplyText(int result);
  static int GoText(int result);
  static int GuardText(int result);
  // The stage text of a battle's group (2, 4, 8, 16); 0 for another.
  static int GroupText(int group);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return static_cast<Menu>(mState); }
  std::int64_t StandingBet() const override { return mbetrole; }

 protected:
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;

 private:
  int MenuCells() const override;
  int MenuText(int cell) const override;
  void OnMenuCell(int cell) override;
  void AskBracket(int stage) override;
  std::vector<shell::BracketTeam> PairingTeams(int k) const override;
  int MyBets(int stage, int k) const override;
  std::optional<BetTerms> Terms(int stage) const override;
  bool SendBet(int stage, std::int64_t leader) override;
  void Answer(int textId) override;
  void OnOwnListDoubleTap(int entry) override;

  void OnCheckFight(const allserverfight::msg::SCheckBattleRecord& msg);
  void OnCheckrank(const allserverfight::msg::SCheckRank& msg);
  void OnSPreGuard(const allserverfight::msg::SPreGuard& msg);
  // Forgets what an earlier session heard.
  void ForgetOtherRole();
  std::string BattleLine(std::size_t entry, bool tts) const;

  std::vector<allserverfight::msg::GuardBattleInfo> mGuardBattleInfolist;
  // The copy of the last bracket reply with teams (its lists and bet maps).
  allserverfight::msg::SCheckBattleRecord mRecord;
  std::int64_t mbetrole = 0;
  // The session (AllServerFightMgr::Session) whose lists and bet the panel holds.
  int mHeardIn = 0;
};
