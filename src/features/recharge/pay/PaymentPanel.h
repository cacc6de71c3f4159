#pragma once
// PaymentPanel: the last step of every purchase of currency or of a paid card. Opened as a child
// panel with the cfg.RechargeCfg id of the product, it offers the channels the settings switch
// on (the store, IS_SHOW_GOOGLEPAY; the web shop, IS_SHOW_XSOLLAPAY), starts the purchase on a
// double tap and waits, speaking the outcome and then hiding (back to its opener):
//   - a credit of gold 1606 (followed by the privilege card's rebate 1610 while the card is
//     open), of gold leaves 1634 (rebate 1670), of a month card 5184; the other kinds stay
//     silent;
//   - the one-yuan purchase 189; a newly opened privilege card 5184 with the combat change;
//   - the store's failures 1861, 1869, 1870; the App Store's; WeChat Pay and Alipay failures
//     go back to the channel menu.
// The store off an Android host with billing is unsupported: 1871, and the menu stays.
//
// The minors' limits are checked here for every opener but the recharge panel (which checks
// them before it opens this one): a refused purchase speaks its refusal and hides.
//
// While a purchase is under way the grid is hidden and taps do nothing, but a swipe up (back to
// the opener) or down (every panel closes) still ends the wait: a web-shop payment abandoned in
// the browser never answers. Opened without a known product, or with no channel switched on,
// it says that recharge is not open and hides. A refused outcome speech hides at once.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class PaymentPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PaymentPanel";
  enum class Menu { Menu = 0, Rechargeing = 1 };
  enum class PayType { WeiXin = 0, ZhiFuBao = 1, GooglePay = 2, XsollaPay = 3 };

  static constexpr int TTS_GOOGLE = 1611;
  static constexpr int TTS_XSOLLA = 1612;
  static constexpr int TTS_PAY_MENU = 1613;
  static constexpr int TTS_GET_HOW_YUANBAO = 1606;
  static constexpr int TTS_RECHARGE_OK = 1634;
  static constexpr int TTS_PRIVILEGE = 1610;
  static constexpr int TTS_PRIVILEGE_LEAF = 1670;
  static constexpr int TTS_BUY_SUCCEED = 5184;
  static constexpr int TTS_ONE_RMB_BUY_SUCCEED = 189;
  static constexpr int TTS_NO_SUPPORT_GOOGLE = 1871;
  static constexpr int TTS_GOOGLE_ERROR1 = 1861;
  static constexpr int TTS_GOOGLE_CANCEL = 1869;
  static constexpr int TTS_GOOGLE_REQUEST_ERROR = 1870;
  static constexpr int TTS_IOS_ERROR_1 = 1673;
  static constexpr int TTS_IOS_ERROR_9 = 1636;
  static constexpr int TTS_ZHIFUBAO_ERR = 1842;
  static constexpr int TTS_RECHARGE_NO_OPEN = 1607;

  // The App Store's error codes 1 to 7 → their texts; 0 for another code.
  static int IOSErrorText(int code);
  // WeChat Pay's result codes -1 to -6 → their texts; 0 for another code.
  static int WXErrorText(int code);
  // The privilege card's rebate on a product while the card is open (0: none).
  static int Rebate(int rechargeCfgId);
  // The spoken credit of a product: gold and gold leaves with their amount (and the card's
  // rebate), a month card; `alone` (no payment panel hears the credit) also the one-yuan offer
  // and the privilege card, which the panel hears by their own events. Empty for another kind
  // or an unknown product.
  static std::string CreditText(int rechargeCfgId, int amount, bool alone);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int ProductId() const { return mReChargeCfgId; }
  const std::vector<PayType>& Channels() const { return mPayTypes; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu == Menu::Menu; }

 private:
  void buildChannels();
  void backToMenu();
  void fill();
  void tips();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnStepBack() override;
  // Speaks an outcome and hides when it has been heard.
  void Outcome(const std::string& text);
  void OnChargeSuccess(int rechargeCfgId, int amount);

  bool mFirstTime = true;
  Menu mMenu = Menu::Menu;
  int mPayTypeIndex = 0;
  std::vector<PayType> mPayTypes;
  int mReChargeCfgId = 0;
};
