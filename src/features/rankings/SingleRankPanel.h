#pragma once
// SingleRankPanel: the spoken single ranking, opened from the main menu while the event is
// offered. Its first grid names the seven rankings with their state (over, running, not begun)
// and an explanation entry. A ranking opens with the player's own standing, then its pages
// from the server (up to SingleRankManager::kPageLimit), each player with his value and the
// reward of his place; a player can be compared with or asked to be a friend. The explanation
// describes each ranking and lists its reward bands in pages.
//
// While the own standing, a page or an invitation's answer is awaited the grid and bars are
// hidden and gestures are ignored; an answer unblocks the panel, a refused request gives the
// menu back at once and says so, and silence past kReplySeconds is said and the menu comes
// back. A new announcement of the ranking returns to the first level. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/rankings/SingleRankMsg.h"
#include "shell/SpokenPanel.h"

namespace rankings {

class SingleRankPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SingleRankPanel";
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
  static constexpr double kReplySeconds = 12.1;
  static constexpr int kRankings = 7;
  static constexpr int kExplainEntry = 7;
  static constexpr int kRewardsPerPage = 10;

  enum class SingleRankMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2 };

  static constexpr int TTS_EXP = 5161;  // the measure of ranking c is 5161 + c
  static constexpr int TTS_EXPLAIN = 5168;
  static constexpr int TTS_IS = 5170;
  static constexpr int TTS_ACTIVITY_END = 5171;
  static constexpr int TTS_ACTIVITY_IN = 5172;
  static constexpr int TTS_ACTIVITY_NOT = 5173;
  static constexpr int TTS_YOUR_RANK = 5174;
  static constexpr int TTS_TIP_MIN_RANK = 5175;
  static constexpr int TTS_TIP_NOT_IN_RANK = 5176;
  static constexpr int TTS_TIP_UP = 1509;
  static constexpr int TTS_YUAN = 1604;
  static constexpr int TTS_SOME_RANK = 1701;
  static constexpr int TTS_TIP_RANK_IS_NULL = 1704;
  static constexpr int TTS_RANKING = 1709;
  static constexpr int TTS_NO_UP = 1710;
  static constexpr int TTS_CURRENT_RANK = 1715;
  static constexpr int TTS_SHOW_INFO = 1718;
  static constexpr int TTS_ADD_FRINEND = 1719;
  static constexpr int TTS_NOT_FRIEND = 1725;
  static constexpr int TTS_NOOPEN = 1731;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_ALREADY_FRIEND = 1953;
  static constexpr int TTS_NO_REPLY = 1986;
  static constexpr int TTS_FRIEND_NOT_ASKED = 2121;
  static constexpr int TTS_RANK_ONE = 2115;
  static constexpr int TTS_RANK_TWO = 2116;
  static constexpr int TTS_THE_REWARD = 2117;

  // What the tests read.
  SingleRankMenu Stage() const { return menuStage; }
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& Entries() const { return mListMenuTTS; }
  int CurrentPage() const { return mCurrentPage; }
  int RewardPages() const { return mRewardListPageMax; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  void initialize();
  void onBackFirstMenu();
  void enterSecondMenu();
  void enterExplanation();
  void onBackSecondMenu();
  void enterRewards();
  void enterPlayerMenu();
  void getRewardList(int singleRankType);
  void fillRewardList(int page);
  void buildPage(int singleRankType);
  void fill();
  void showInfo();
  void resetLabel();
  void tips();
  std::string summary() const;
  std::string showReward(int singleRankType, int rank, bool isTTS) const;
  std::string getMyRank(int rank, bool isTTS) const;

  void block();
  void giveBack(int textId);
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSingleRankDayChange();
  void OnGetOnePageList(int singleRankType);
  void OnGetMyRank(int myRank);
  void OnInviteResult(int result);
  void inviteFriend();
  bool explaining() const { return mFirstMenuIndex == kExplainEntry; }

  SingleRankMenu menuStage = SingleRankMenu::FirstMenu;
  SingleRankMenu mBlockedAt = SingleRankMenu::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0, mThirdMenuIndex = 0;
  int mCurrentPage = 0;
  int mRewardListPageMax = 0;
  std::int64_t mCurrentRoleId = 0;
  int mLeftOrRight = 0;
  bool mCanDouble = true;
  bool mInviting = false;
  bool mFirstTime = true, mFirstTime2 = true;
  int mReplyWait = 0;
  std::vector<operation::singlerank::msg::SingleRankRoleInfo> mPlayerList;
  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  std::vector<std::string> mRewardListTxt, mRewardListTTS;
  std::vector<std::string> mListPlayerMenuTxt, mListPlayerMenuTTS;

  engine::SceneObject* m_rank = nullptr;
  engine::SceneObject* txt_rank = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace rankings
