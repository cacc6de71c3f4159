/*
 * Lists the configured month cards in a touch menu, speaks the selected one and opens the payment
 * panel for it. The menu index is a position in the configuration list, while the held card from
 * MonthCardManager is a configuration id, so Selected turns the first into a card before the two
 * are compared. tips and OnDoubleTap then decide by the same order of ids: a card above the held
 * one can be bought, the held one cannot be bought again, and a lower one is refused.
 */
#include "features/recharge/pay/MonthCardPanel.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "features/recharge/pay/MonthCardManager.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/RechargeManager.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// May be null, which CardCount reports as 0; the list is dereferenced only for an index below that
// count.
const cfg::MonthCardCfg::List* Cards() {
  return cfg::MonthCardCfg::GetAllList();
}

int CardCount() {
  return Cards() == nullptr ? 0 : static_cast<int>(Cards()->size());
}

// The spoken name of a card: its product's name.
std::string CardName(int monthCardCfgId) {
  const cfg::MonthCardCfg* card = cfg::MonthCardCfg::Get(monthCardCfgId);
  const cfg::RechargeCfg* product =
      card != nullptr ? cfg::RechargeCfg::Get(card->rechargeCfgId) : nullptr;
  // A missing card or product gives an empty name, so the sentence around it is still spoken.
  return product != nullptr ? Utils::GetTTSText(product->name, product->namePinYin) : std::string();
}

// A reward's spoken text inside the card's sentence: the offer's own text punctuates after it,
// so the reward's closing "。" goes.
std::string Reward(int dropMainCfgId) {
  static constexpr std::string_view kStop = "。";
  std::string text = Utils::GetDropInfo(dropMainCfgId, hub::Role().Level(), true, false, true);
  // The size counts bytes, so the whole multi-byte mark is cut; text without it at the end, or
  // empty text, stays as it is.
  if (text.ends_with(kStop)) text.resize(text.size() - kStop.size());
  return text;
}

}  // namespace

void MonthCardPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void MonthCardPanel::onInit() {
  InitMenuAndList();
}

void MonthCardPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe(/*slowToo=*/true);  // the way out acts whatever the swipe lasted
  JoinMenu([this](int index) { OnSelect(index); });
  mMenuIndex = 0;
  // Makes the opening tip start with the menu introduction; OnSelect turns it off, and RepeatTip
  // turns it on again.
  mFristTime = true;
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(CardCount(), mMenuIndex, 1);
    for (int i = 0; i < CardCount(); ++i) {
      const cfg::MonthCardCfg& card = *(*Cards())[static_cast<std::size_t>(i)];
      const cfg::RechargeCfg* product = cfg::RechargeCfg::Get(card.rechargeCfgId);
      // A card without a product keeps its row with an empty label, so menu rows and list
      // positions still match.
      mTouchMenu->SetLabel(i, product != nullptr ? product->name : std::string());
    }
  }
  tips();
}

void MonthCardPanel::onHide(ui::ViewType) {
  LeaveAll();
}

const cfg::MonthCardCfg* MonthCardPanel::Selected() const {
  // Null covers an empty or absent table, where index 0 is already out of range; callers then do
  // nothing.
  if (mMenuIndex < 0 || mMenuIndex >= CardCount()) return nullptr;
  return (*Cards())[static_cast<std::size_t>(mMenuIndex)].get();
}

void MonthCardPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void MonthCardPanel::OnSelect(int index) {
  // An index outside the list leaves the selection and the speech untouched.
  if (index < 0 || index >= CardCount()) return;
  mMenuIndex = index;
  mFristTime = false;
  tips();
}

// Picks the sentence by comparing ids. With card 2 held, card 1 gets the refusal text, card 2 its
// days left and daily reward, and card 3 the purchase offer.
void MonthCardPanel::tips() {
  const cfg::MonthCardCfg* card = Selected();
  if (card == nullptr) return;
  const int held = MonthCardManager::Instance().MonthCardCfgId();
  std::string text = mFristTime ? Utils::GetTTSText(TTE_MENU) : std::string();
  text += CardName(card->id) + ",";
  // A lambda because two branches need the offer, while the others skip the price and reward
  // look-ups.
  const auto offer = [&] {
    const std::string price = Utils::GetNumberTTSText(
        cfg::RechargeCfg::SpokenAmount(RechargeManager::GetRmb(card->rechargeCfgId), true));
    return Utils::GetTTSText(TTS_BUY_MONTH_CARD_ONE,
                             {price, CardName(card->id), Reward(card->atOnceDropMainCfgId),
                              Reward(card->dailyDropMainCfgId)});
  };
  // With no card held every card is on offer, and the first row ends with a different closing text
  // from the rest.
  if (held < 1) {
    text += offer() +
            Utils::GetTTSText(mMenuIndex == 0 ? TTS_BUY_MONTH_CARD_FIVE : TTS_BUY_MONTH_CARD_TWO);
  } else if (held == card->id) {
    text += Utils::GetTTSText(TTS_BUY_MONTH_CARD_THREE,
                              {Utils::GetNumberTTSText(MonthCardManager::Instance().LeftDays()),
                               Reward(card->dailyDropMainCfgId)});
  } else if (held < card->id) {
    text += offer() + Utils::GetTTSText(TTS_BUY_MONTH_CARD_TWO);
  } else {
    text += Utils::GetTTSText(TTS_BUY_MONTH_CARD_FOUR,
                              {CardName(held), CardName(held), CardName(card->id)});
  }
  SpeakTip(text);
}

void MonthCardPanel::OnDoubleTap() {
  const cfg::MonthCardCfg* card = Selected();
  if (card == nullptr) return;
  const int held = MonthCardManager::Instance().MonthCardCfgId();
  if (held < 1 || held < card->id) {
    // The payment panel receives the product's id, not the card's, as its parameter.
    ShowChildView(PaymentPanel::kName, -1, std::any(card->rechargeCfgId));
  } else if (held == card->id) {
    SpeakTip(Utils::GetTTSText(TTS_NOT_REPETITION_BUY, {CardName(card->id)}));
  } else {
    // The same refusal that tips speaks for a card below the held one.
    SpeakTip(Utils::GetTTSText(TTS_BUY_MONTH_CARD_FOUR,
                               {CardName(held), CardName(held), CardName(card->id)}));
  }
}
