#pragma once
// KnockoutLobbyPanel: the lobby both knockout tournaments share. Its grid is the tournament's
// main menu (each cell's text and what a double tap on it does are the tournament's), the
// stage menu (16, 8, 4, 2) and, as bar lists of ten to a page, the applied teams, the last
// ranking, the rewards and any list of the tournament's own (states past 25). The bracket of a
// stage is one bar per pairing (shell/BracketLines.h); a double tap on an unfought pairing of
// two teams opens its bet list, two bars with the payout and the stake of the stage (the
// settings table's first row: without one both are left out, logged), and a double tap there
// bets on that team. Stepping back from a bet list asks for its stage's bracket again, showing
// the held lines until the reply.
//
// The tournament asks the server, keeps the bracket reply and answers the hooks below: the
// teams of a pairing, the bets that hold the player's role, the standing bet, the bet terms of
// a stage; it hands its replies to the Open* and Answer* calls. How a reply's result is spoken
// (beside the tip, or as the tip) is its Answer.
//
// While shown it holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/KnockoutMsgs.h"
#include "shell/BracketLines.h"
#include "shell/KnockoutLobby.h"
#include "shell/SpokenPanel.h"

namespace shell {

class KnockoutLobbyPanel : public SpokenPanel {
 public:
  // The states both lobbies share (brackets 7 to 10 and bet lists 11 to 25 between them, see
  // shell/KnockoutLobby.h); a tournament's own lists come after 25.
  static constexpr int kMenu = 0;
  static constexpr int kApply = 1;
  static constexpr int kCheckTeam = 2;
  static constexpr int kGoFOP = 3;
  static constexpr int kCheckFight = 4;
  static constexpr int kLastRank = 5;
  static constexpr int kReward = 6;

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_MENUTYPE_APPLYFIGHT = 8401;
  static constexpr int TTS_SIXTEEN = 8431;  // .. 8434: 16, 8, 4, 2
  static constexpr int TTS_NOAPPLYTEAM = 8409;
  static constexpr int TTS_NORANK = 8411;
  static constexpr int TTS_COMBATUPDATE = 8427;
  static constexpr int TTS_REWARD = 8435;
  static constexpr int TTS_CHECKTEAM = 8437;
  static constexpr int TTS_GUANJUN = shell::TTS_GUANJUN;
  static constexpr int TTS_YAJUN = shell::TTS_YAJUN;
  static constexpr int TTS_SIQIANG = shell::TTS_SIQIANG;
  static constexpr int TTS_BAQIANG = shell::TTS_BAQIANG;
  static constexpr int TTS_SHILIUQIANG = shell::TTS_SHILIUQIANG;
  static constexpr int TTS_PLAYER = 8443;
  static constexpr int TTS_NOTBET = 8474;
  static constexpr int TTS_LEADERNAME = 8475;
  static constexpr int TTS_BETRPRICE = 8476;
  static constexpr int TTS_BETCOPPER = 8477;
  static constexpr int TTS_BETLUNKONG = 8487;
  static constexpr int TTS_HASBETED = 8478;
  static constexpr int TTS_BETSILVERISLOW = 8479;
  static constexpr int TTS_BETSUCCESS = 8480;
  static constexpr int TTS_BETTIMEISWRONG = 8481;
  // A bet held back until the secondary password is verified.
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;

  // The text of a bet reply's code (Net::BetReply); 0 for a code outside its table.
  static int BetText(int result);
  // The title text of ranking position i (0 for 16 and later).
  static int RankTitle(int position) { return shell::RankTitle(position); }

  // --- Read-outs (tests) -------------------------------------------------------------------
  int Stage() const { return mStage; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int CounterIndex() const { return mCounterindex; }
  int BetIndex() const { return mBetindex; }
  const std::vector<std::string>& CounterLines() const { return mCounterListTTS; }
  const std::vector<std::string>& BetLines() const { return mBetListTTS; }
  const std::vector<std::string>& RewardLines() const { return mRewardListTTS; }

 protected:
  // The payout and the stake of a stage's bet list (the settings row's).
  struct BetTerms {
    float percent = 0;
    std::optional<std::int32_t> stake;
  };
  // One member of a ranked team: the name and its pinyin.
  struct Member {
    std::string name;
    std::string pinyin;
  };

  // The terms of a settings row (percent, betamounts16 to betamounts2); none without a row.
  template <class Row>
  static std::optional<BetTerms> TermsOf(const Row* row, int stage) {
    if (row == nullptr) return std::nullopt;
    BetTerms terms;
    terms.percent = row->percent;
    switch (stage) {
      case 16:
        terms.stake = row->betamounts16;
        break;
      case 8:
        terms.stake = row->betamounts8;
        break;
      case 4:
        terms.stake = row->betamounts4;
        break;
      case 2:
        terms.stake = row->betamounts2;
        break;
      default:
        break;
    }
    return terms;
  }

  // `name` is the panel's (its layout's and its log lines'), `settings` the settings table's.
  KnockoutLobbyPanel(const char* name, const char* settings) : mName(name), mSettings(settings) {}

  void OnCreated() override;
  void onInit() override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

  // Shows the lobby's main menu with the rewards of `rewardRows` (ranking, rankpinyin and
  // rewardid) at the role's level; the tournament joins its replies and calls this on show.
  template <class Rows>
  void ShowLobby(const Rows* rewardRows) {
    RewardLinesOf(rewardRows, TTS_REWARD, RoleLevel(), mRewardListTxt, mRewardListTTS);
    StartLobby();
  }
  // Forgets a page turn whose page tip is still due (the next list does not name its page).
  void ForgetPageTurn();
  // Forgets the lists, the lines and the stage heard (a new session).
  void ForgetHeard();

  // --- The tournament's hooks -------------------------------------------------------------
  // The main menu's cells: their count and the text of cell i (0 outside).
  virtual int MenuCells() const = 0;
  virtual int MenuText(int cell) const = 0;
  // A double tap on main menu cell `cell`.
  virtual void OnMenuCell(int cell) = 0;
  // Asks the server for the bracket of `stage`.
  virtual void AskBracket(int stage) = 0;
  // The teams of pairing k (1 to 8) of the bracket kept, each with its leader id.
  virtual std::vector<BracketTeam> PairingTeams(int k) const = 0;
  // How many of the bet sets of pairing k of `stage` hold the player's role.
  virtual int MyBets(int stage, int k) const = 0;
  // The player's standing bet (0: none).
  virtual std::int64_t StandingBet() const = 0;
  // The settings row's bet terms for `stage`; none without a row.
  virtual std::optional<BetTerms> Terms(int stage) const = 0;
  // Sends a bet on the team led by `leader` at `stage`; false when it is held back until the
  // secondary password is verified.
  virtual bool SendBet(int stage, std::int64_t leader) = 0;
  // Speaks a reply's result text (0: none).
  virtual void Answer(int textId) = 0;
  // A double tap in a list of the tournament's own on its entry `entry` (page and bar).
  virtual void OnOwnListDoubleTap(int entry) { (void)entry; }

  // --- Opening and answering ---------------------------------------------------------------
  // Speaks the tip of the state shown.
  void tips();
  // The stage menu, its first cell spoken.
  void OpenStages();
  // Opens list state `state` (CheckTeam, LastRank, Reward or one of the tournament's) on page
  // 0, bar 0, and speaks its first entry; `heading` (0: none) comes first while the list is
  // new, with its page count.
  void OpenList(int state, std::vector<std::string> shown, std::vector<std::string> spoken,
                int heading = 0);
  void OpenRewards();
  // The applied teams' reply: said "no team" when empty, else the list.
  void OpenAppliedTeams(const std::vector<Net::AppliedTeam>& teams);
  // The ranking's reply: each team as its members, titled by its position.
  void OpenRanking(const std::vector<std::vector<Member>>& teams);
  // A bracket reply, kept by the tournament when it brings a bracket: its lines, else "no
  // bracket" and the stage menu.
  void OpenBracket(bool hasBracket);
  // The venue reply: on success every panel closes but the base screen and the team's voice
  // chat, and its text is said; else it is answered.
  void AnswerVenue(int textId, bool success);
  void AnswerBet(int result) { Answer(BetText(result)); }

  int mState = kMenu;

 private:
  void OnStepBack() override;
  void StartLobby();
  int RoleLevel() const;
  void ToMenu();
  void ToCheckFight();
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void fillMenu();
  void fillCheckFight();
  bool IsPagedList() const;
  void Refill();
  int* Selection();
  void fillCounterTeamsList(int index);
  void openBetList();
  void fillBetFirstList(int index, const std::vector<BracketTeam>& teams, int stage);

  const char* mName;
  const char* mSettings;
  int mStage = 0;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstInPage = false;
  bool mFirstTime = true;
  int mMenuTypeIndex = 0;
  int mCheckFightTypeIndex = 0;
  std::vector<std::string> mRewardListTxt;
  std::vector<std::string> mRewardListTTS;
  // The list shown in a list state: its bars, its spoken entries, its heading and bar.
  std::vector<std::string> mListShown;
  std::vector<std::string> mListSpoken;
  int mListHeading = 0;
  int mListIndex = 0;
  std::vector<std::string> mCounterListTTS;
  int mCounterindex = 0;
  std::vector<std::string> mBetListTTS;
  int mBetindex = 0;
};

}  // namespace shell
