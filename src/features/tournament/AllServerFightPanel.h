#pragma once
// AllServerFightPanel: the lobby of the all-server team tournament, opened by the activity
// calendar. Its grid offers: apply with a team of three, the applied teams, go to the venue,
// the bracket by stage, the battles to watch, the last ranking, the rewards. Every request goes
// at once through AllServerFightMgr and every answer is spoken; the lists are bar lists of ten
// to a page (the applied teams, the ranking, the rewards, the battles). The bracket of a stage
// is one bar per pairing (TournamentBracket); a double tap on an unfought pairing of two teams
// opens its bet list, two bars with the payout and the stake of the stage (cfg.AllServerFightCfg's
// first row: without one both are left out, logged), and a double tap there bets on that team.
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
#include <string>
#include <vector>

#include "features/tournament/AllServerFightMsg.h"
#include "shell/SpokenPanel.h"

class AllServerFightPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AllServerFightPanel";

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

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_MENUTYPE_APPLYFIGHT = 8401;  // .. 8404 for the first four cells
  static constexpr int TTS_MENUTYPE_GUARD = 9001;
  static constexpr int TTS_MENUTYPE_LASTRANK = 8405;
  static constexpr int TTS_MENUTYPE_ACTIVITYREWARD = 8406;
  static constexpr int TTS_SIXTEEN = 8431;  // .. 8434: 16, 8, 4, 2
  static constexpr int TTS_NOAPPLYTEAM = 8409;
  static constexpr int TTS_NORANK = 8411;
  static constexpr int TTS_COMBATUPDATE = 8427;
  static constexpr int TTS_REWARD = 8435;
  static constexpr int TTS_CHECKTEAM = 8437;
  static constexpr int TTS_PLAYER = 8443;
  static constexpr int TTS_NOTBET = 8474;
  static constexpr int TTS_LEADERNAME = 8475;
  static constexpr int TTS_BETRPRICE = 8476;
  static constexpr int TTS_BETCOPPER = 8477;
  static constexpr int TTS_BETLUNKONG = 8487;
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
  static constexpr int TTS_HASBETED = 8478;
  static constexpr int TTS_COPPERISLOW = 8479;
  static constexpr int TTS_BETSUCCESS = 8480;
  static constexpr int TTS_BETTIMEISWRONG = 8481;
  static constexpr int TTS_NO_BATTLE = 9002;
  static constexpr int TTS_BATTLE_INFO = 9003;
  static constexpr int TTS_BATTLE_END = 9011;
  static constexpr int TTS_START_GUARD = 9012;
  static constexpr int TTS_TEAM_NO_GUARD = 9015;
  static constexpr int TTS_GUARD_SIXTEEN = 9017;
  static constexpr int TTS_GUARD_EIGHT = 9018;
  static constexpr int TTS_GUARD_FOUR = 9019;
  static constexpr int TTS_GUARD_TWO = 9020;
  // A bet held back until the secondary password is verified.
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;

  // The texts of the replies' codes; 0 for a code outside its table.
  static int ApplyText(int result);
  static int GoText(int result);
  static int BetText(int result);
  static int GuardText(int result);
  // The stage text of a battle's group (2, 4, 8, 16); 0 for another.
  static int GroupText(int group);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Stage() const { return fight; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int BetIndex() const { return mBetindex; }
  std::int64_t StandingBet() const { return mbetrole; }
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
  void OnMenuDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSApplyAllServerFight(int result);
  void OnSGoToFop(int result);
  void OnSBet(int result);
  void OnSGuard(int result);
  void OnCheckFight(const allserverfight::msg::SCheckBattleRecord& msg);
  void OnCheckAppliedTeams(const allserverfight::msg::SCheckHasAppliedTeams& msg);
  void OnCheckrank(const allserverfight::msg::SCheckRank& msg);
  void OnSPreGuard(const allserverfight::msg::SPreGuard& msg);
  // Forgets what an earlier session heard.
  void ForgetOtherRole();

  void fillMenu();
  void fillCheckFight();
  void toMenu();
  void toCheckFight();
  // Shows a list state's bars on page 0, bar 0, and speaks its first entry.
  void openList(Menu state);
  void tips();
  std::string BattleLine(std::size_t entry, bool tts) const;
  void GetRewardList();
  void fillPaged(const std::vector<std::string>& shown, int index);
  void fillRewardList(int index);
  void fillAppliedTeamsList(int index);
  void filllastrankList(int index);
  void fillGuardList(int index);
  void fillCounterTeamsList(int index);
  void openBetList();
  void fillBetFirstList(int index, const std::vector<allserverfight::msg::LeaderInfo>& list,
                        int fight1);
  bool IsPagedList() const;
  void Refill();
  int* Selection();
  const std::vector<allserverfight::msg::LeaderInfo>& PairingList(int k) const;

  Menu mMenu = Menu::Menu;
  int fight = 0;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstInPage = false;
  bool mFirstTime = true;
  int mMenuTypeIndex = 0;
  int mCheckFightTypeIndex = 0;
  std::vector<std::string> mRewardListTxt;
  std::vector<std::string> mRewardListTTS;
  int mRewardListIndex = 0;
  std::vector<allserverfight::msg::FightRank> mfightRankslist;
  int mfightrankindex = 0;
  std::vector<allserverfight::msg::applyinfo> mapplyinfolist;
  int mapplyinfoindex = 0;
  std::vector<allserverfight::msg::GuardBattleInfo> mGuardBattleInfolist;
  int mGuardBattleInfoindex = 0;
  // The copy of the last bracket reply with teams (its lists and bet maps).
  allserverfight::msg::SCheckBattleRecord mRecord;
  std::vector<std::string> mCounterListTTS;
  int mCounterindex = 0;
  std::vector<std::string> mBetListTTS;
  int mBetindex = 0;
  std::int64_t mbetrole = 0;
  // The session (AllServerFightMgr::Session) whose lists and bet the panel holds.
  int mHeardIn = 0;
};
