#pragma once
// RecommendPanel: the spoken grid of the referral, opened from the main menu's system entries.
// Three cells: naming a recommender, the player's own figures (its role id digit by digit, the
// players who named it, those of them qualified, the qualifying level) and the rewards. A double
// tap on the first, for a role at most at the level limit, opens the host's dialog for a role id
// (or says the recommender already named); the id typed is read back digit by digit and a double
// tap sends it (the player's own id is refused, 5624). The result is said and the grid comes
// back, also when that speech is refused; a reply that never comes ends the wait after
// kReplyWaitSeconds. A swipe up steps back (from the read-back to the grid, from the grid out), a
// swipe down closes every panel; neither acts while the dialog or the request waits.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "shell/SpokenPanel.h"

namespace recommend::msg {
struct SSetRecommend;
}

class RecommendPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RecommendPanel";
  enum class Menu { Menu = 0, InPutNum = 1, SpeakNum = 2, SpeakNumIng = 3 };
  enum class MenuType { InPutNum = 0, SelfRecommend = 1, RecommendRewards = 2 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_IN_PUT_NUM = 5601;
  static constexpr int TTS_SELF_RECOMMEND = 5602;
  static constexpr int TTS_RECOMMEND_REWARDS = 5603;
  static constexpr int TTS_SELF_Menu = 5604;
  static constexpr int TTS_INPUT_MENU = 5605;
  static constexpr int TTS_MENU = 5606;
  static constexpr int TTS_REWARDS_MENU = 5607;
  static constexpr int TTS_MAIL = 5608;
  static constexpr int TTS_ALREADY_RECOMMEND = 5609;
  static constexpr int TTS_SUCCESS = 5610;
  static constexpr int TTS_ALREADY_RECOMMENDS = 5611;
  static constexpr int TTS_HAVESET = 5612;
  static constexpr int TTS_NEWBEE = 5613;
  static constexpr int TTS_ANOTHERROLEIDHAVESET = 5614;
  static constexpr int TTS_NOT_EXIST = 5615;
  static constexpr int TTS_LEVEL = 5616;
  static constexpr int TTS_QUEDING = 5622;
  static constexpr int TTS_NO_SELF = 5624;
  // How long the panel waits for the server's answer to a request before it browses again.
  static constexpr float kReplyWaitSeconds = 12.1f;

  Menu State() const { return mMenu; }
  int MenuIndex() const { return mMenuIndex; }
  // The text of a result code (0 for a code without one).
  static int ResultText(int result);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override {
    return mMenu == Menu::Menu || mMenu == Menu::SpeakNum;
  }
  void OnStepBack() override;
  void OnSwipeDown() override;

 private:
  void FillGrid();
  void tips();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSetRecommendRoleId(std::int64_t roleId);
  void OnSetRecommendResult(const recommend::msg::SSetRecommend& m);
  // Back to the grid with the introduction and the first cell, spoken.
  void BackToMenu();

  std::int64_t mRecommendNum = 0;
  bool mFirstTime = false;
  int mMenuIndex = 0;
  Menu mMenu = Menu::Menu;
  int mReplyWait = 0;
  std::vector<int> mMenuTypeList{TTS_IN_PUT_NUM, TTS_SELF_RECOMMEND, TTS_RECOMMEND_REWARDS};
};
