#pragma once
// LadderPanel: the spoken panel of the ladder. Its first menu offers the challenge, the battle
// records, the rewards and the glory shop. The challenge searches opponents and lists them by
// ladder rank in the grid with a last entry that searches again; a double tap on an opponent
// challenges that rank. The records list the player's ladder battles, each with a sub-menu
// (combat comparison, friendship request). The rewards list every rank band's reward in pages,
// the band of the player's own rank announced first. Labels show the selected entry's detail,
// the last tip, the challenges left and the own rank.
//
// While a search, a challenge or a friendship request is pending the menu is hidden and
// gestures are ignored; every answer, and every request refused before it is sent, is spoken
// and gives the menu back. Opened by the activity calendar, the ladder's NPC and the base
// screen after a ladder battle. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/Pager.h"
#include "shell/SpokenPanel.h"

namespace pvp {

class LadderPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LadderPanel";
  enum class Depth { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2 };
  enum class First { Challenge = 0, Record = 1, Reward = 2, GloryShop = 3 };
  enum class Third { ShowCombat = 0, AddFriend = 1 };

  // Text ids of the strings table.
  static constexpr int TTS_NAME = 1002;
  static constexpr int TTS_THE_LEVEL = 1003;
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_COMBAT = 1012;
  static constexpr int TTS_GLORY_SHOP = 1686;
  static constexpr int TTS_NO_UP = 1710;
  static constexpr int TTS_YOUER_RANK = 1715;
  static constexpr int TTS_SHOW_INFO = 1718;
  static constexpr int TTS_ADD_FRINEND = 1719;
  static constexpr int TTS_NOT_FRIEND = 1725;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_ALREADY_FRIEND = 1953;
  static constexpr int TTS_TIP_NOT_CHALLENGE_IN_TEAM = 2101;
  static constexpr int TTS_CHALLENGE = 2102;
  static constexpr int TTS_LOW_LEVEL = 2103;
  static constexpr int TTS_REWARD = 2104;
  static constexpr int TTS_CHALLENGE_TIME = 2105;
  static constexpr int TTS_CHALLENGE_PLAYER_LIST = 2106;
  static constexpr int TTS_NULL_TIME = 2107;
  static constexpr int TTS_TIP_CAN_GET = 2108;
  static constexpr int TTS_NOT_OWN_RANK = 2109;
  static constexpr int TTS_LADDER_NOT_OPEN = 2111;
  static constexpr int TTS_MENU_REWARD = 2110;
  static constexpr int TTS_TIP_REFRESH = 2112;
  static constexpr int TTS_RANK_ONE = 2115;
  static constexpr int TTS_RANK_TWO = 2116;
  static constexpr int TTS_THE_REWARD = 2117;
  static constexpr int TTS_REFRESH_SUCCEED = 2118;
  static constexpr int TTS_TIP_NOT_CHALLENGE_IN_CHALLENGE = 2120;
  static constexpr int TTS_FRIEND_NOT_ASKED = 2121;
  static constexpr int TTS_IN_CHALLENGE = 2123;
  static constexpr int TTS_BATTLE_RECORD = 2125;
  static constexpr int TTS_TIP_NULL_BATTLE_RECORD = 2126;
  static constexpr int TTS_YOU_CHALLENGE_VICTORY = 2127;
  static constexpr int TTS_YOU_CHALLENGE_FAIL = 2128;
  static constexpr int TTS_OTHER_CHALLENGE_FAIL = 2129;
  static constexpr int TTS_OTHER_CHALLENGE_VICTORY = 2130;
  static constexpr int kLadderActivity = 8;
  static constexpr int kRewardsPerPage = 10;

  // What the tests read.
  Depth Stage() const { return menuStage; }
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& Entries() const { return mListMenuTTS; }
  int RewardPage() const { return mCurrentPage; }
  int RewardPages() const { return mRewardListPageMax; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void initialize();
  void onBackFirstMenu();
  void enterFirstMenu();
  void enterSecondMenu(bool isBack);
  void enterThirdMenu();
  void fill();
  void tips();
  void showInfo();
  void clearLabels();
  void addEntry(int id);
  void addChallengeList();
  void addRecords();
  void fillRewardList(int page);
  // The reward list's pages (LADDER_PER_PAGE bands each; all on one page below 1).
  shell::Pager rewardPager() const;
  std::string getMyRank(bool isTTS) const;
  std::string rewardOfOwnBand() const;
  // Speaks a tip (the tip label shows it) and gives the menu back once it has been spoken.
  void tipAndRestore(int id);
  void restoreMenu();
  void waitForAnswer();

  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // Turns the reward list by one page forward or back; the prompt only when `speak`.
  bool turnRewardPage(int step, bool speak);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnOpponentsChange(int result);
  void OnBeginBattle(int result);
  void OnInviteResult(int result);
  void OnMyInfoChange();
  // The challenge entry's double tap: the opponents are asked when the day has a challenge left.
  void challenge();
  void OnTimesChange();
  void OnGetRewardList();

  First firstEntry() const { return static_cast<First>(mFirstMenuIndex); }

  std::vector<std::string> mRewardListTxt, mRewardListTTS;
  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  Depth menuStage = Depth::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0, mThirdMenuIndex = 0;
  int mCurrentPage = 0;
  int mRewardListPageMax = 0;
  bool mRefresh = false;
  bool mHasParentView = false;
  bool mCanDouble = true;
  bool mFirstTime = true;
  bool mFirstTime2 = true;
  bool mListShown = false;     // the second menu's entries are in the bar list
  bool mAwaitRewards = false;  // the own state was asked to open the rewards
  bool mAwaitInfo = false;     // the own state asked at show (the day's count) is on its way
  bool mChallengeOnInfo = false;  // a challenge tapped before it came waits for it

  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* m_myfreetime = nullptr;
  engine::SceneObject* txt_free_time = nullptr;
  engine::SceneObject* m_myrank = nullptr;
  engine::SceneObject* txt_my_rank = nullptr;
};

}  // namespace pvp
