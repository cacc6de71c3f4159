#pragma once
// DreamShopPanel: the spoken shop of a dream floor. The bar list names each war item the
// running play's shop sells now, with its price, currency and description; the first tip after
// a show starts with the dream coins held, the first of a page with its page tip. A double tap
// asks to confirm the price, a second one buys; the answer is spoken and its end brings the
// list back, built again from the shop (a page past the end turns back to the last one, an
// emptied shop hides the panel). Lists go by pages of ten bars, two-finger swipes turn them.
// Swipe up steps back from the confirmation to the list, else hides the panel; swipe down
// closes every panel. A shop with nothing on sale says so and opens nothing.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class DreamShopPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DreamShopPanel";
  static constexpr int TTS_SHOP_WARITEM_INFO = 10245;
  static constexpr int TTS_BUY_SUCCESS = 10248;
  static constexpr int TTS_CURRENCY_LOW = 10249;
  static constexpr int TTS_MAX_NUM = 10250;
  static constexpr int TTS_CONFIRM_BUY = 10251;
  static constexpr int TTS_TIP_DREAMCOINT = 10289;
  static constexpr int TTS_NO_CANBUY = 10290;

  enum class Menu { Menu = 0, Confirm = 1, Buying = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  const std::vector<std::string>& Shown() const { return mWarItemTxt; }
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
  void OnSBuyWarItem(int result);

  // Builds the list again from the shop; false (and the panel hidden) when nothing is on sale.
  bool initShop();
  void fillShop();
  void backToList(int index);
  void tips();
  int pos() const { return mWarItemIndex + mPage * ListCol(); }

  Menu mMenu = Menu::Menu;
  bool mFirstInPage = true;
  bool mTipDreamCoin = true;
  int mPage = 0, mPageNum = 0, mWarItemIndex = 0;
  std::vector<int> mWarItemList;
  std::vector<std::string> mWarItemTxt, mWarItemTts;
  int mCurSelectItemId = 0;
};
