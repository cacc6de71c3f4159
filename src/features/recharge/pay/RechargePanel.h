#pragma once
// RechargePanel: the spoken shop of in-game currency. The player chooses gold, or gold leaves
// once the trading house is open, hears each product of that currency (cfg.RechargeCfg types 0
// and 5, in file order) with its price in yuan and hundredths, what it gives or its running
// two-for-one offer not yet used, the privilege card's rebate while the card is open, and a
// single-recharge offer with purchases left; a double tap checks the minors' limits and opens
// the payment panel with the product, or speaks the refusal.
//
// A swipe up steps back from the products to the currencies and hides the panel from there; a
// swipe down closes every panel; slow swipes are ignored.
//
// Main thread only.

#include <any>
#include <vector>

#include "shell/SpokenPanel.h"

class RechargePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RechargePanel";
  enum class Menu { Menu = 0, Gold = 1, Leaf = 2 };

  static constexpr int TTS_RECHARGE_MENU = 1601;
  static constexpr int TTS_RECHARGE_YUANBAO = 1603;
  static constexpr int TTS_HOW_RMB = 1604;
  static constexpr int TTS_DOUBLE = 1605;
  static constexpr int TTS_PRIVILEGE = 1610;
  static constexpr int TTS_TWO_FOR_ONE = 1629;
  static constexpr int TTS_SINGLERECHARGE = 1630;
  static constexpr int TTS_RECHARGE_LEAF = 1633;
  static constexpr int TTS_TWO_FOR_ONE_LEAF = 1669;
  static constexpr int TTS_PRIVILEGE_LEAF = 1670;
  static constexpr int TTS_GOLD = 1695;
  static constexpr int TTS_LEAF = 1696;
  static constexpr int TTS_GOLD_MENU = 1697;
  static constexpr int TTS_LEAF_MENU = 1698;
  // The trading house's function.
  static constexpr int FN_DEAL = 46;

  Menu State() const { return mMenu; }
  const std::vector<int>& Products() const { return mRmbIdList; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void fillMenu();
  void fillProducts();
  void tips();
  std::string ProductText(int rechargeCfgId) const;
  void OnSelect(int index);
  void OnDoubleTap();
  void OnStepBack() override;
  void Buy();

  Menu mMenu = Menu::Menu;
  bool mFirstTimeInRecharge = true;
  int mMenuIndex = 0;
  std::vector<Menu> mMenuList;  // the currency entries
  int mRmbIdIdx = 0;
  std::vector<int> mRmbIdList;
};
