#pragma once
// ActivityNoticePanel: the spoken grid and lists of the activity notices, opened from the main
// menu's running activities (which asks for the running rankings first). The grid offers
// today's and the coming activities, then for each of the first two running rankings its
// standings and, unless its reward label is "NULL", its reward bands. A double tap asks for the
// activities or the standings, or lists the bands; each list is a bar list of ten a page. No
// activity is said (today's 9143, the coming ones 9144), and so is an empty ranking (10415). A
// swipe up goes back to the grid (taking the running rankings anew) or hides the panel, a swipe
// down closes every panel.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "features/recharge/welfare/ActivityNoticeMgr.h"
#include "shell/SpokenPanel.h"

class ActivityNoticePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ActivityNoticePanel";
  enum class Menu { Menu = 0, SecondMenu = 1, RankMenu = 2, RewardMenu = 3 };
  static constexpr int TTS_TODAY_ACTIVITY = 9141;
  static constexpr int TTS_FORESHOW_ACTIVITY = 9142;
  static constexpr int TTS_NO_TODAY_ACTIVITY = 9143;
  static constexpr int TTS_NO_FORESHOW_ACTIVITY = 9144;
  static constexpr int TTS_ACTIVITY_INFO = 9145;
  static constexpr int TTS_NO_RANK = 10415;
  static constexpr int TTS_RANK_INFO = 10416;
  static constexpr int TTS_REWARD_ONE = 10417;
  static constexpr int TTS_REWARD_TWO = 10418;
  static constexpr int TTS_REWARD = 10419;
  static constexpr int kPerPage = 10;

  Menu State() const { return mMenu; }
  int EntryCount() const { return static_cast<int>(mEntries.size()); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  struct Line {
    std::string shown;
    std::string spoken;
  };
  void BuildGrid();
  std::vector<Line>& Current();
  int& CurrentIndex();
  void ShowList(Menu menu);
  void fillList(int index);
  void tips();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers();
  void OnDoubleTap();
  void OnSCheckActivity(const std::vector<std::int32_t>& ids);
  void OnSActivityRank(const rank::msg::SActivityRank& m);
  void ShowRewards(std::int32_t activityRankId);

  Menu mMenu = Menu::Menu;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  int mAskedType = 0;  // the activities last asked for: 0 today's, 1 the coming ones
  std::vector<recharge::ActivityNoticeMgr::Entry> mEntries;
  std::vector<Line> mMenuTypeList;
  int mMenuTypeIndex = 0;
  std::vector<Line> mActivityInfo;
  int mActivityInfoIndex = 0;
  std::vector<Line> mActivityRankInfo;
  int mActivityRankInfoIndex = 0;
  std::vector<Line> mRewardList;
  int mRewardIndex = 0;
};
