#pragma once
// AccCostPanel: the spoken bar list of the accumulated spending grades, opened from the main
// menu's running activities while the activity runs. Unclaimed grades first, ten bars a page.
// The selected grade says its threshold, its reward and what was spent (for items or gems their
// names and the amounts per id), then what is still missing or that it can be claimed; a
// claimed grade says so. A double tap claims a reached grade; one not reached says its
// shortfall, a closed activity or a claimed grade says so. The result is said, the list rebuilt
// once it has been heard (also when that speech is refused); a reply that never comes ends the
// wait after kReplyWaitSeconds. A swipe up hides it, a swipe down closes every panel.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace acccost::msg {
struct SAccCostGetReward;
}

class AccCostPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AccCostPanel";
  enum class Menu { Menu = 0, GetReward = 1 };
  static constexpr int TTS_GEARS = 5549;
  static constexpr int TTS_MENU = 5550;
  static constexpr int TTS_COST_1 = 5551;
  static constexpr int TTS_COST_2 = 5552;
  static constexpr int TTS_COST_3 = 5553;
  static constexpr int TTS_COST_4 = 5554;
  static constexpr int TTS_COST_5 = 5555;
  static constexpr int TTS_COST_6 = 5556;
  static constexpr int TTS_GET_REWARD_SUCCESS = 5557;
  static constexpr int TTS_GET_REWARD_LOSE_1 = 5558;
  static constexpr int TTS_GET_REWARD_LOSE_2 = 5559;
  static constexpr int TTS_GET_REWARD_LOSE_3 = 5560;
  static constexpr int TTS_ON_OPEN = 5563;
  static constexpr int TTS_ALREADY_GET = 5564;
  static constexpr int TTS_DIFFER_GOLD = 5566;
  static constexpr int TTS_LINGQU = 5567;
  static constexpr int TTS_DIFFER_NUM = 5568;
  static constexpr int kPerPage = 10;
  static constexpr float kReplyWaitSeconds = 12.1f;

  Menu State() const { return mMenu; }
  // The grades in the order the list shows them.
  const std::vector<std::int32_t>& Grades() const { return mAccCosts; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu == Menu::Menu; }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  int Count() const { return static_cast<int>(mAccCosts.size()); }
  void Rebuild();
  void fillInit(int index);
  void tips();
  // The shortfall's line of a grade not reached (empty when it is reached).
  std::string Shortfall(std::int32_t grade) const;
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnDoubleTap();
  void OnAccCostGetReward(const acccost::msg::SAccCostGetReward& m);
  void BackToMenu();

  Menu mMenu = Menu::Menu;
  std::vector<std::int32_t> mAccCosts;
  int mMenuIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInAccCost = true;
  bool mFirstInPage = false;
  int mReplyWait = 0;
};
