#pragma once
// SpouseFightPanel: the lobby of the couples tournament: the shared knockout lobby
// (shell/KnockoutLobbyPanel.h) with couples of two partners (SpouseBracket) and the bet terms
// of cfg.SpouseFightCfg's first row. Its grid offers: apply as a couple, the applied
// couples, go to the venue, the bracket by stage, the last ranking, the rewards (said to be none
// when cfg.SpouseFightRewardCfg has no row). Every request
// goes at once through SpouseFightMgr and every answer is spoken as the tip (the venue's
// success beside it).
//
// Until the activity calendar exists the lobby is opened by name ("SpouseFightPanel"). While
// shown it holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"
#include "shell/KnockoutLobbyPanel.h"

class SpouseFightPanel : public shell::KnockoutLobbyPanel {
 public:
  static constexpr const char* kName = "SpouseFightPanel";

  SpouseFightPanel() : KnockoutLobbyPanel(kName, "cfg.SpouseFightCfg") {}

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
  };
  // The main menu's cells; their texts are 8401 .. 8406 in this order.
  enum class MenuType : int { ApplyFight = 0, CheckTeam, GoFOP, CheckFight, LastRank, Reward };

  // The answers of the apply and venue requests.
  static constexpr int TTS_APPLY_SUCCESS = 8834;  // .. 8840 for results 0 to 6
  static constexpr int TTS_HASROLEISAPPIED = 8847;
  static constexpr int TTS_GOSPOUSE_SUCCESS = 8842;
  static constexpr int TTS_GOSPOUSE_NUMISWRONG = 8843;  // .. 8846 for results 0 to 3
  // The rewards' entry of a world without reward rows.
  static constexpr int TTS_NO_REWARD = 10321;

  // The texts of the apply and venue replies' codes; 0 for a code outside its table.
  static int ApplyText(int result);
  static int GoText(int result);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return static_cast<Menu>(mState); }

 protected:
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;

 private:
  int MenuCells() const override { return 6; }
  int MenuText(int cell) const override;
  void OnMenuCell(int cell) override;
  void AskBracket(int stage) override;
  std::vector<shell::BracketTeam> PairingTeams(int k) const override;
  int MyBets(int stage, int k) const override;
  std::int64_t StandingBet() const override;
  std::optional<BetTerms> Terms(int stage) const override;
  bool SendBet(int stage, std::int64_t leader) override;
  void Answer(int textId) override;

  void OnCheckSpouseBattleRecord(const spousefight::msg::SCheckSpouseBattleRecord& msg);
  void OnSCheckSpouseRank();

  // The copy of the last bracket reply with couples (its lists and bet maps).
  spousefight::msg::SCheckSpouseBattleRecord mRecord;
};
