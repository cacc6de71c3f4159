// The bag's put-away in the trading house, from the operations menu of an item or a gem: the
// player chooses how many (up to the row's once limit and what is held), the put-away fee is
// checked against the role's silver, the host's price dialog asks for the unit price in
// diamonds, the summary is read back and a double tap sends the request; its answer is spoken
// and the panel goes back to the thing's list or to the operations menu.
//
// The price dialog's answers are taken only while the dialog is open, so a late or repeated
// answer cannot move the bag; a price outside 1 to kMaxDealPrice is refused as a price of 0 (the
// host turns text that is not a number into a cancel). A put-away refused before sending (no
// answer will come) is spoken and gives the operations menu back.

#include <cstdint>
#include <optional>
#include <string>

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "engine/Log.h"
#include "features/bag/BagPanel.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/ItemMgr.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "shell/ProjectUtils.h"

namespace bag {

namespace {

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

}  // namespace

std::optional<hub::ITrade::DealRow> BagPanel::SelectedDealRow(const char* method) const {
  const bool gem = mMenuType == MenuType::Gem;
  const int id = gem ? SelectedGemId() : SelectedItemId();
  std::optional<hub::ITrade::DealRow> row = hub::Trade().GetDealRow(gem ? kGemDeal : kItemDeal, id);
  if (!row)
    engine::Log::Error(std::string("[BagPanel.") + method + "] no deal row, " +
                       (gem ? "gemCfgId=" : "itemCfgId=") + std::to_string(id));
  return row;
}

// A gem is put away under the row of kind 2 that holds it, the row the operations menu offered
// the entry for; an item under its row of kind 0.
int BagPanel::GetDealCfgId(int itemOrgemCfgId) const {
  const bool gem = mMenuType == MenuType::Gem;
  const auto row = hub::Trade().GetDealRow(gem ? kGemDeal : kItemDeal, itemOrgemCfgId);
  return row ? row->id : 0;
}

std::int64_t BagPanel::DealHeld() const {
  if (mMenuType == MenuType::Gem) return EquipmentMgr::Instance().GetGemNum(SelectedGemId());
  return ItemMgr::Instance().GetItemNum(SelectedItemId());
}

// --- The count ---------------------------------------------------------------------------------

void BagPanel::DealSellEntry() {
  if (!SelectedDealRow("DealSellEntry")) {
    SpeakTip(T(TTS_TIP_NOT_DEAL));
    return;
  }
  mMenu = Menu::DealSell;
  mDealSellNum = 1;
  mFristTimeInBag = true;
  ShowGrid(false);
  tips();
}

void BagPanel::ChangeDealSellNum(int dir) {
  mFristTimeInBag = false;
  if (dir < 0) {
    ProjectUtils::PlayAudioSwipeLeft();
    if (mDealSellNum > 1) --mDealSellNum;
    tips();
    return;
  }
  ProjectUtils::PlayAudioSwipeRight();
  const auto row = SelectedDealRow("ChangeDealSellNum");
  const int limit = row ? row->oncePutawayMaxNumber : 0;
  if (limit > 0 && mDealSellNum >= limit) {
    SpeakTip(T(TTS_DEAL_LIMIT));
    return;
  }
  if (mDealSellNum < DealHeld()) ++mDealSellNum;
  tips();
}

// --- The fee and the price ---------------------------------------------------------------------

void BagPanel::DealFeeCheck() {
  const auto row = SelectedDealRow("DealFeeCheck");
  if (!row) {
    SpeakTip(T(TTS_TIP_NOT_DEAL));
    return;
  }
  if (hub::Role().Silver() < row->putawaySilver) {
    const std::string silver = hub::Trade().GetCurrencyType(kFeeCurrency, true);
    SpeakTip(T(TTS_TIP_NOT_MONEY, {silver}) + T(TTS_SHUXUFEI, {N(row->putawaySilver), silver}));
    return;
  }
  mMenu = Menu::InputPrice;
  mDealPriceAsked = true;
  AndroidSDKInterface::Instance().InputDealPrice();
}

void BagPanel::OnInputDealPriceEnd(int price) {
  if (!mDealPriceAsked) return;
  mDealPriceAsked = false;
  if (price < 1 || price > kMaxDealPrice) {
    WhenSpoken(SpeakTip(T(TTS_TIP_ZERO_RPICE)), [this] {
      mMenu = Menu::DealSell;
      mFristTimeInBag = true;
      tips();
    });
    return;
  }
  mDealPrice = price;
  // The summary is heard before the confirming double tap is taken.
  WhenSpoken(SpeakTip(DealSummaryText()), [this] { mMenu = Menu::InputOk; });
}

void BagPanel::OnCancelInputDealPrice() {
  if (!mDealPriceAsked) return;
  mDealPriceAsked = false;
  WhenSpoken(Say(T(TTS_TIP_CANCEL_INPUTPRICE)), [this] { OpenCaoZuo(); });
}

// --- The request and its answer ------------------------------------------------------------------

void BagPanel::ConfirmPutaway() {
  const int id = mMenuType == MenuType::Gem ? SelectedGemId() : SelectedItemId();
  mMenu = Menu::DealSelling;
  if (hub::Trade().Putaway(GetDealCfgId(id), 0, mDealSellNum, mDealPrice)) return;
  // Refused here (logged by the trading house): nothing was sent, so no answer comes.
  WhenSpoken(SpeakTip(T(TTS_CANNOT_DO_NOW)), [this] {
    if (mMenu == Menu::DealSelling) OpenCaoZuo();
  });
}

void BagPanel::OnPutaway(int result) {
  // Only the answer to the bag's own request moves it.
  if (mMenu != Menu::DealSelling) return;
  std::string text;
  switch (result) {
    case 0:
      WhenSpoken(Say(T(TTS_TIP_PUTAWAY_SUCCEED)), [this] { AfterPutaway(); });
      return;
    case 3:
    case 8:
    case 9:
      text = T(TTS_TIP_PUTAWAY_MAX);
      break;
    case 6:
      text = T(TTS_TIP_NOT_MONEY, {hub::Trade().GetCurrencyType(kFeeCurrency, true)});
      break;
    case 7:
      text = T(TTS_TIP_NOT_DEAL);
      break;
    default:
      engine::Log::Error("[BagPanel.OnPutaway] unknown result " + std::to_string(result));
      return;
  }
  WhenSpoken(Say(text), [this] { OpenCaoZuo(); });
}

void BagPanel::AfterPutaway() {
  if (mMenuType == MenuType::Gem) {
    if (mGemMenu != GemMenu::Primary && mGemMenu != GemMenu::Advanced) return;
    OpenGemList();
    if (mMenu != Menu::DealSelling) return;
    // No gem of that kind is left: its emptiness is being said; the gem submenu takes over.
    mMenu = Menu::Gem;
    mGemMenuIndex = 0;
    mGemMenu = GemMenu::Primary;
    mFristTimeInBag = true;
    ShowAreas(true, false, false);
    initGemMenus();
    fillGemMenus();
    return;
  }
  if (ListMenuOf(mMenuType) == Menu::Menu) return;
  ReopenList();
  if (mMenu != Menu::DealSelling) return;
  // Nothing of the category is left: the category menu takes over.
  mMenu = Menu::Menu;
  mFristTimeInBag = true;
  ShowAreas(true, false, false);
  initMenus();
  fillMenus();
}

}  // namespace bag
