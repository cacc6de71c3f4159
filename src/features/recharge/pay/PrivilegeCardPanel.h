#pragma once
// PrivilegeCardPanel: the spoken menu of the privilege card, opened from the main menu's
// recharge activities. Four cells: buying (held: the product's name and the whole days left,
// counted from UTC now; not held: the price in yuan with its hundredths and the name), the
// property bonuses, the extra daily times above 0, and the recharge rebates (each product's
// price and its rebate) ending with the gold-only note. A double tap on the buy cell opens the
// payment panel with the card's product, or says the card is held. A swipe up hides it, a swipe
// down closes every panel, whatever their duration. It reads the card's state each time it
// speaks.
//
// Main thread only.

#include <any>

#include "shell/SpokenPanel.h"

class PrivilegeCardPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PrivilegeCardPanel";
  enum class Menu { Buy = 0, PrivilegeTwo = 1, PrivilegeThree = 2, PrivilegeFour = 3 };

  static constexpr int TTS_BUY = 5177;
  static constexpr int TTS_PRIVILEGE_ONE = 5178;
  static constexpr int TTS_PRIVILEGE_TWO = 5179;
  static constexpr int TTS_PRIVILEGE_THREE = 5180;
  static constexpr int TTS_MENU = 5182;
  static constexpr int TTS_ALREADY = 5183;
  static constexpr int TTS_ALREADY_BUY = 5185;
  static constexpr int TTS_DOUBLETAP_BUY = 5186;
  static constexpr int TTS_PRIVILEGE_TWO_INFO = 5188;
  static constexpr int TTS_PRIVILEGE_FOUR_INFO_TWO = 5191;
  static constexpr int TTS_CISHU_ONE = 5517;
  static constexpr int TTS_CISHU_TWO = 5518;
  static constexpr int TTS_CISHU_THREE = 5519;
  static constexpr int TTS_CISHU_FORE = 5520;
  static constexpr int TTS_CISHU_BUDDYWISH = 5532;
  static constexpr int TTS_ONLY_GOLD = 5569;

  // Whole days from UTC now to the card's end (negative past it), truncated toward zero.
  static int DaysLeft(int endTime);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void tips();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnStepBack() override { Hide(); }

  bool mFristTime = true;
  int mMenuIndex = 0;
};
