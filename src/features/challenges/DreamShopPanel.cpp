/*
 * Sells the dream floor's war items through a spoken list. A double tap on a line asks for
 * confirmation, a second one sends the purchase, and the answer brings the list back. The stage in
 * mMenu goes from Menu to Confirm to Buying, and while it is Buying touches, double taps and steps
 * back are ignored. The list is rebuilt from DreamManager on each return, since a purchase changes
 * the stock.
 */
#include "features/challenges/DreamShopPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/DreamTables.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamModeMsg.h"
#include "features/challenges/DreamPlayEvent.h"
#include "hub/ITrade.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

void DreamShopPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::List);
  ViewManager::GetInstance().addView(this);
}

void DreamShopPanel::onInit() {
  InitMenuAndList();
}

void DreamShopPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // An empty shop is refused before the role is held and the gestures are joined, so the panel
  // leaves without having set anything up.
  if (DreamManager::Instance().GetShopItems().empty()) {
    Say(Utils::GetTTSText(TTS_NO_CANBUY));
    Hide();
    return;
  }
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); },
                [this](bool twoFingers) { return OnPrevPage(twoFingers); });
  Join(DreamPlayEvent::OnBuyWarItem, [this](int result) { OnSBuyWarItem(result); });
  // The coin balance is spoken once per opening and the page number once per page; tips() clears
  // each flag as it uses it.
  mTipDreamCoin = true;
  mFirstInPage = true;
  mPage = 0;
  backToList(0);
}

void DreamShopPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Fills three parallel lists: ids, shown lines and spoken lines. Returns false after hiding the
// panel when nothing is left to sell, and the caller must then stop.
bool DreamShopPanel::initShop() {
  mWarItemList.clear();
  mWarItemTxt.clear();
  mWarItemTts.clear();
  for (int id : DreamManager::Instance().GetShopItems()) mWarItemList.push_back(id);
  if (mWarItemList.empty()) {
    Hide();
    return false;
  }
  hub::ITrade& trade = hub::Trade();
  for (int id : mWarItemList) {
    const cfg::DreamItemCfg* row = cfg::DreamItemCfg::Get(id);
    if (row == nullptr) {
      // An item without a config row is listed by its bare id instead of being skipped; otherwise
      // the later lines would no longer match their ids, and a double tap would pick the wrong
      // item.
      mWarItemTxt.push_back(std::to_string(id));
      mWarItemTts.push_back(Utils::GetNumberTTSText(id));
      continue;
    }
    mWarItemTxt.push_back(Utils::GetString(
        TTS_SHOP_WARITEM_INFO, {row->itemName, std::to_string(row->price),
                                trade.GetCurrencyType(row->currencyType, false), row->desc}));
    mWarItemTts.push_back(Utils::GetTTSText(
        TTS_SHOP_WARITEM_INFO,
        {Utils::GetTTSText(row->itemName, row->itemNamePinyin), Utils::GetNumberTTSText(row->price),
         trade.GetCurrencyType(row->currencyType, true),
         Utils::GetTTSText(row->desc, row->descPinyin)}));
  }
  return true;
}

void DreamShopPanel::fillShop() {
  mPageNum = FillListPage(mWarItemTxt, mPage, mWarItemIndex);
}

void DreamShopPanel::backToList(int index) {
  mMenu = Menu::Menu;
  if (!initShop()) return;
  // A purchase that emptied the last page turns back to the page that is now the last.
  const int col = ListCol();
  const int pages = shell::Pager(static_cast<int>(mWarItemList.size()), col).Pages();
  if (mPage >= pages) {
    mPage = pages - 1;
    mFirstInPage = true;
  }
  // Keeps the cursor on a filled bar. With ten bars, 13 items and page 1, three remain on the
  // page, so the index is held to 0..2. The page was brought into range above and the list is not
  // empty, so the upper bound is never below 0.
  const int onPage = static_cast<int>(mWarItemList.size()) - mPage * col;
  mWarItemIndex = std::clamp(index, 0, std::min(col, onPage) - 1);
  ShowBar();
  fillShop();
  tips();
}

void DreamShopPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu: {
      // Returning before the flags are used keeps the balance and page announcements for the next
      // line that is really read.
      if (pos() < 0 || pos() >= static_cast<int>(mWarItemTts.size())) return;
      if (mTipDreamCoin) {
        text +=
            Utils::GetTTSText(TTS_TIP_DREAMCOINT,
                              {Utils::GetNumberTTSText(DreamManager::Instance().GetDreamCoint())}) +
            ",";
        mTipDreamCoin = false;
      }
      if (mFirstInPage) {
        text += ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      text += mWarItemTts[static_cast<std::size_t>(pos())];
      break;
    }
    case Menu::Confirm: {
      const cfg::DreamItemCfg* row = cfg::DreamItemCfg::Get(mCurSelectItemId);
      if (row == nullptr) return;
      text = Utils::GetTTSText(TTS_CONFIRM_BUY,
                               {Utils::GetNumberTTSText(row->price),
                                hub::Trade().GetCurrencyType(row->currencyType, true),
                                Utils::GetTTSText(row->itemName, row->itemNamePinyin)});
      break;
    }
    case Menu::Buying:
      break;
  }
  SpeakTip(text);
}

void DreamShopPanel::OnTouchSelect(int index) {
  if (mMenu != Menu::Menu) return;
  // There is no upper limit here; tips() and OnDoubleTap check the position against the list
  // instead.
  mWarItemIndex = std::max(0, index);
  tips();
}

void DreamShopPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      if (pos() >= static_cast<int>(mWarItemList.size())) return;
      // The id is kept, not the position, because the confirmation, the request and the
      // low-currency message all need the item after the list has gone.
      mCurSelectItemId = mWarItemList[static_cast<std::size_t>(pos())];
      mMenu = Menu::Confirm;
      HideBoth();
      tips();
      return;
    case Menu::Confirm:
      // Set before the request, so that repeated taps cannot buy twice while the answer is
      // pending.
      mMenu = Menu::Buying;
      DreamManager::Instance().BuyWarItem(mCurSelectItemId);
      return;
    case Menu::Buying:
      return;
  }
}

void DreamShopPanel::OnStepBack() {
  // Cancelling returns to the same line, whereas a finished purchase goes to the first line of the
  // page.
  if (mMenu == Menu::Confirm)
    backToList(mWarItemIndex);
  else if (mMenu == Menu::Menu)
    Hide();
}

bool DreamShopPanel::OnNextPage() {
  if (mPageNum == mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  if (mMenu != Menu::Menu) return true;
  // Makes the next tips() name the new page before the item.
  mFirstInPage = true;
  ++mPage;
  mWarItemIndex = 0;
  fillShop();
  return true;
}

bool DreamShopPanel::OnPrevPage(bool) {
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  if (mMenu != Menu::Menu) return true;
  mFirstInPage = true;
  --mPage;
  mWarItemIndex = 0;
  fillShop();
  return true;
}

void DreamShopPanel::OnSBuyWarItem(int result) {
  using dream::msg::SBuyWarItem;
  std::string text;
  if (result == SBuyWarItem::MaxNum) {
    text = Utils::GetTTSText(TTS_MAX_NUM);
  } else if (result == SBuyWarItem::NoCurrency) {
    const cfg::DreamItemCfg* row = cfg::DreamItemCfg::Get(mCurSelectItemId);
    // Names the currency that ran short, taken from the item's row; without a row the name is left
    // empty.
    text = Utils::GetTTSText(TTS_CURRENCY_LOW,
                             {row ? hub::Trade().GetCurrencyType(row->currencyType, true) : ""});
  } else if (result == SBuyWarItem::Success) {
    text = Utils::GetTTSText(TTS_BUY_SUCCESS);
  }
  // The list comes back when the answer has been said, also when it could not be said.
  ThenWhileShown(SpeakTip(text), [this] { backToList(0); });
}
