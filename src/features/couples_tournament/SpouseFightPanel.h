#pragma once
// SpouseFightPanel: the lobby of the couples tournament. Its grid offers: apply as a couple,
// the applied couples, go to the venue, the bracket by stage, the last ranking, the rewards.
// Every request goes at once through SpouseFightMgr and every answer is spoken; the lists are
// bar lists of ten to a page (the applied couples, the ranking and the rewards page). The
// bracket of a stage is one bar per pairing (SpouseBracket); a double tap on an unfought
// pairing of two couples opens its bet list, two bars with the payout and the stake of the
// stage (cfg.SpouseFightCfg's first row: without one both are left out, logged), and a double
// tap there bets on that couple.
//
// Until the activity calendar exists the lobby is opened by name ("SpouseFightPanel"). While
// shown it holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/couples_tournament/SpouseFightMsg.h"
#include "shell/KnockoutLobby.h"
#include "shell/SpokenPanel.h"

class SpouseFightPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SpouseFightPanel";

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
  enum class MenuType : int { ApplyFight = 0, CheckTeam, GoFOP, CheckFight, LastRank, Reward };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_MENUTYPE_APPLYFIGHT = 8401;  // .. 8406 in MenuType order
  static constexpr int TTS_SIXTEEN = 8431;              // .. 8434: 16, 8, 4, 2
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
  // The answers of the three requests.
  static constexpr int TTS_APPLY_SUCCESS = 8834;  // .. 8840 for results 0 to 6
  static constexpr int TTS_HASROLEISAPPIED = 8847;
  static constexpr int TTS_GOSPOUSE_SUCCESS = 8842;
  static constexpr int TTS_GOSPOUSE_NUMISWRONG = 8843;  // .. 8846 for results 0 to 3
  static constexpr int TTS_HASBETED = 8478;
  static constexpr int TTS_BETSUCCESS = 8480;
  static constexpr int TTS_BETSILVERISLOW = 8479;
  static constexpr int TTS_BETTIMEISWRONG = 8481;

  // The texts of the three replies' codes; 0 for a code outside its table.
  static int ApplyText(int result);
  static int GoText(int result);
  static int BetText(int result);
  // The title text of ranking position i (0 for 16 and later).
  static int RankTitle(int position);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Stage() const { return spousefight; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int CounterIndex() const { return mCounterindex; }
  int BetIndex() const { return mBetindex; }
  const std::vector<std::string>& CounterLines() const { return mCounterListTTS; }
  const std::vector<std::string>& BetLines() const { return mBetListTTS; }
  const std::vector<std::string>& RewardLines() const { return mRewardListTTS; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnApplySpouseFight(int result);
  void OnGoToSpouseFOP(int result);
  void OnSpouseBet(int result);
  void OnCheckSpouseBattleRecord(const spousefight::msg::SCheckSpouseBattleRecord& msg);
  void OnSCheckSpouseHasAppliedTeams();
  void OnSCheckSpouseRank();

  void initMenu();
  void fillMenu();
  void initCheckFight();
  void fillCheckFight();
  void toMenu();
  void toCheckFight();
  void tips();
  void GetRewardList();
  // Shows rows [page × 10, +10) of `shown`, selecting `index`.
  void fillPaged(const std::vector<std::string>& shown, int index);
  void fillRewardList(int index);
  void fillAppliedTeamsList(int index);
  void filllastrankList(int index);
  void fillCounterTeamsList(int index);
  void openBetList();
  void fillBetFirstList(int index, const std::vector<spousefight::msg::SpouseLeaderInfo>& list,
                        int fight1);
  bool IsPagedList() const;
  void Refill();
  // Bet states: the stage and pairing they stand for.
  static bool IsBracket(Menu m);
  static bool IsBet(Menu m);
  static int StageOfBet(Menu m);
  static int PairingOfBet(Menu m);
  static Menu BracketOf(int stage);
  static Menu BetOf(int stage, int pairing);
  const std::vector<spousefight::msg::SpouseLeaderInfo>& PairingList(int k) const;

  Menu mMenu = Menu::Menu;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstInPage = false;
  int spousefight = 0;
  bool mFirstTime = true;
  int mMenuTypeIndex = 0;
  std::vector<int> mMenuTypeList;
  int mCheckFightTypeIndex = 0;
  std::vector<int> mCheckFightTypeList;
  std::vector<std::string> mRewardListTxt;
  std::vector<std::string> mRewardListTTS;
  int mRewardListIndex = 0;
  std::vector<spousefight::msg::SpouseRank> mfightRankslist;
  int mfightrankindex = 0;
  std::vector<spousefight::msg::SpouseApplyinfo> mapplyinfolist;
  int mapplyinfoindex = 0;
  // The copy of the last bracket reply with couples (its lists and bet maps).
  spousefight::msg::SCheckSpouseBattleRecord mRecord;
  std::vector<std::string> mCounterListTTS;
  std::vector<std::string> mBetListTTS;
  int mCounterindex = 0;
  int mBetindex = 0;
};
