#pragma once
// DreamAchievePanel: the dream achievements by voice. The main menu offers the achievements to
// claim and those not finished yet; each list goes by pages of ten bars (two-finger swipes turn
// them), a claimable line names its reward. A double tap on a claimable achievement claims it;
// the reward is spoken and the shortened list comes back (on the page that is now the last when
// the claim emptied the page shown), or the main menu once nothing is left to claim. Swipe up
// goes back from a list to the main menu, else hides the panel; swipe down closes every panel.
// While a reward is spoken no gesture is taken.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/challenges/DreamModeMsg.h"
#include "shell/SpokenPanel.h"

class DreamAchievePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamAchievePanel";
  static constexpr int TTS_CANREWARD_DREAMACHIEVE = 10276;
  static constexpr int TTS_NOFINISH_DREAMACHIEVE = 10277;
  static constexpr int TTS_DREAMACHIEVE_CANREWARD_INFO = 10278;
  static constexpr int TTS_DREAMACHIEVE_NOFINISH_INFO = 10279;
  static constexpr int TTS_DOUBLE_REWARD = 10280;
  static constexpr int TTS_NOT_CANREWARD = 10281;
  static constexpr int TTS_NOT_NOFINISH = 10282;

  enum class Menu { Menu = 0, CanReward = 1, NoFinish = 2, Rewarding = 3 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  const std::vector<std::string>& Shown() const {
    return mMenu == Menu::NoFinish ? mNofinishTxt : mCanrewardTxt;
  }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  bool OnNextPage();
  bool OnPrevPage(bool twoFingers);
  void OnGetReward(const dream::msg::SDreamAchieveGetReward& msg);

  void toMenu(int index);
  // Builds a list from the manager; false when it is empty.
  bool buildCanReward();
  bool buildNoFinish();
  void fill();
  void tips();
  int& listIndex() { return mMenu == Menu::NoFinish ? mNofinishIndex : mCanrewardIndex; }
  const std::vector<std::string>& listTts() const {
    return mMenu == Menu::NoFinish ? mNofinishTts : mCanrewardTts;
  }

  Menu mMenu = Menu::Menu;
  int mPage = 0, mPageNum = 0;
  bool mFirstPage = true;
  int mSelectIndex = 0;
  int mCanrewardIndex = 0;
  std::vector<int> mCanRewardAchieveList;
  std::vector<std::string> mCanrewardTxt, mCanrewardTts;
  int mNofinishIndex = 0;
  std::vector<int> mNofinishAchieveList;
  std::vector<std::string> mNofinishTxt, mNofinishTts;
};
