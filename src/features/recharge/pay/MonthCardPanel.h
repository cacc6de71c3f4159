#pragma once
// MonthCardPanel: the spoken grid of the month cards (cfg.MonthCardCfg in file order), opened
// from the main menu's recharge activities. For the selected card it speaks the product's name
// and, by the card held: an offer with the price (with its hundredths: 29.99), the reward at
// purchase and the daily reward (none held: 5195 with 5194 for the first card, else 5196; a
// lower card held: 5195 and 5196), the days left and the daily reward for the held card (5197),
// or that a higher card is held (5198). A double tap buys through the payment panel (with the
// card's recharge product), or says why not: the card is held (5128), a higher one is (5198).
// A swipe up hides it, a swipe down closes every panel, whatever their duration.
//
// Main thread only.

#include <any>

#include "shell/SpokenPanel.h"

namespace cfg {
struct MonthCardCfg;
}

class MonthCardPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MonthCardPanel";
  static constexpr int TTE_MENU = 5199;
  static constexpr int TTS_BUY_MONTH_CARD_ONE = 5195;
  static constexpr int TTS_BUY_MONTH_CARD_FIVE = 5194;
  static constexpr int TTS_BUY_MONTH_CARD_TWO = 5196;
  static constexpr int TTS_BUY_MONTH_CARD_THREE = 5197;
  static constexpr int TTS_BUY_MONTH_CARD_FOUR = 5198;
  static constexpr int TTS_NOT_REPETITION_BUY = 5128;

  int MenuIndex() const { return mMenuIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  const cfg::MonthCardCfg* Selected() const;
  void tips();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnStepBack() override { Hide(); }

  bool mFristTime = true;
  int mMenuIndex = 0;
};
