/*
 * Takes a product id from the opener, lets the player pick a channel, starts the purchase and
 * waits for the event that tells how it ended. onShow turns away an unknown product, an empty
 * channel list or a refused amount before it joins any event, so a refused panel does not listen
 * for payments. A double tap moves mMenu to Rechargeing and hands the id to the store bridge or to
 * RechargeManager. Results come back through RechargeEvents and PrivilegeCardEvents: they end in
 * Outcome, which speaks and hides, or in backToMenu, which offers the channels again.
 */
#include "features/recharge/pay/PaymentPanel.h"

#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RechargeEnums.h"
#include "config/RechargeTables.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/SpendingLimits.h"
#include "hub/IAccountSafety.h"
#include "hub/IRole.h"
#include "hub/RechargeEvents.h"
#include "login/IAPBridge.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

std::string Num(int n) {
  return Utils::GetNumberTTSText(n);
}

// The text of a channel entry.
int ChannelText(PaymentPanel::PayType type) {
  return type == PaymentPanel::PayType::GooglePay ? PaymentPanel::TTS_GOOGLE
                                                  : PaymentPanel::TTS_XSOLLA;
}

}  // namespace

// Codes 1 to 6 sit on consecutive text ids, so 1 gives 1674 and 6 gives 1679; code 7 lies outside
// that run and has an id of its own.
int PaymentPanel::IOSErrorText(int code) {
  if (code >= 1 && code <= 6) return 1673 + code;
  return code == 7 ? 1635 : 0;
}

// The text ids do not follow the order of the codes (-1 gives 1839, -2 gives 1837), so no offset
// would do and each pair is listed.
int PaymentPanel::WXErrorText(int code) {
  switch (code) {
    case -1:
      return 1839;
    case -2:
      return 1837;
    case -3:
      return 1828;
    case -4:
      return 1841;
    case -5:
      return 1838;
    case -6:
      return 1840;
    default:
      return 0;
  }
}

// The first row that names the product wins. A closed card, an absent card row and an unlisted
// product all give 0, which CreditText takes as "add no rebate sentence".
int PaymentPanel::Rebate(int rechargeCfgId) {
  if (!PrivilegeCardManager::Instance().mOpenPrivilegeCard()) return 0;
  const cfg::PrivilegeRebateCfg* card = PrivilegeCardManager::Card();
  if (card == nullptr) return 0;
  for (const cfg::Rebates& r : card->rechargeRebate)
    if (r.rechargeCfgId == rechargeCfgId) return r.rebate;
  return 0;
}

void PaymentPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void PaymentPanel::onInit() {
  InitMenuAndList();
  buildChannels();
}

// The push order is the cell order: a grid index is used directly as an index into mPayTypes. With
// both switches on, cell 0 is GooglePay and cell 1 is XsollaPay; with only the second on,
// XsollaPay is cell 0.
void PaymentPanel::buildChannels() {
  mPayTypes.clear();
  if (cfg::Consts::IS_SHOW_GOOGLEPAY) mPayTypes.push_back(PayType::GooglePay);
  if (cfg::Consts::IS_SHOW_XSOLLAPAY) mPayTypes.push_back(PayType::XsollaPay);
}

void PaymentPanel::onShow(const std::any& param, ui::ViewType parentView, ui::ViewType) {
  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
  // holds another type, so a bad parameter takes the same way out as an unknown id.
  const int* id = std::any_cast<int>(&param);
  const cfg::RechargeCfg* product = id != nullptr ? cfg::RechargeCfg::Get(*id) : nullptr;
  if (product == nullptr || mPayTypes.empty()) {
    HideWhenSpoken("PaymentPanel.NotOpen", Say(Utils::GetTTSText(TTS_RECHARGE_NO_OPEN)));
    return;
  }
  // A product was found, so id cannot be null here.
  mReChargeCfgId = *id;
  // The recharge panel has checked the minors' limits; every other opener is checked here.
  if (ui::NameOf(parentView) != "RechargePanel") {
    hub::IAccountSafety& safety = hub::AccountSafety();
    const int month = safety.MonthRecharge();
    const recharge::SpendingVerdict v =
        recharge::SpendingLimits::Check(safety.Age(), product->rmb, month);
    if (!v.allowed) {
      // The month's total is passed to the text only when the verdict asks for it.
      const std::string text = v.withMonth ? Utils::GetTTSText(v.refusalTextId, {Num(month)})
                                           : Utils::GetTTSText(v.refusalTextId);
      HideWhenSpoken("PaymentPanel.Refused", Say(text));
      return;
    }
  }
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnSelect(index); });
  // RechargeManager::onSRecharge looks at whether this event has a listener: while the panel is
  // joined the credit is told here, otherwise through the pop-up queue.
  Join(RechargeEvents::OnChargeSuccess,
       [this](int product, int amount) { OnChargeSuccess(product, amount); });
  Join(RechargeEvents::OnBuyOneRMBSucceed,
       [this] { Outcome(Utils::GetTTSText(TTS_ONE_RMB_BUY_SUCCEED)); });
  Join(PrivilegeCardEvents::OnOpenPrivilegeCard, [this] {
    Outcome(Utils::GetTTSText(TTS_BUY_SUCCEED) + hub::Role().GetCombatChangeTTSText());
  });
  Join(RechargeEvents::OnGooglePayError, [this](int code) {
    const int text = code == RechargeEvents::GooglePayFailed          ? TTS_GOOGLE_ERROR1
                     : code == RechargeEvents::GooglePayCanceled      ? TTS_GOOGLE_CANCEL
                     : code == RechargeEvents::GooglePayRequestFailed ? TTS_GOOGLE_REQUEST_ERROR
                                                                      : 0;
    // A code outside the three known ones maps to 0: nothing is spoken and the panel goes on
    // waiting.
    if (text != 0) Outcome(Utils::GetTTSText(text));
  });
  Join(RechargeEvents::OnIOSPayFailed, [this] { Outcome(Utils::GetTTSText(TTS_IOS_ERROR_1)); });
  Join(RechargeEvents::OnIOSPayCanceled, [this] { Outcome(Utils::GetTTSText(TTS_IOS_ERROR_9)); });
  Join(RechargeEvents::OnIOSPayError, [this](int code) {
    if (const int text = IOSErrorText(code); text != 0) Outcome(Utils::GetTTSText(text));
  });
  Join(RechargeEvents::OnWXPayErrCode, [this](int code) {
    const int text = WXErrorText(code);
    // backToMenu speaks a tip of its own, so it is chained to the error's speech instead of being
    // called right after it.
    if (text != 0) ThenWhileShown(SpeakTip(Utils::GetTTSText(text)), [this] { backToMenu(); });
  });
  Join(RechargeEvents::OnAlipayCode, [this](int code) {
    // 9000 is the one code that is not told as a failure; the panel then keeps waiting for the
    // credit event.
    if (code != 9000)
      ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_ZHIFUBAO_ERR)), [this] { backToMenu(); });
  });
  // Set before fill and tips, which read them: fill marks the selected cell, and tips is silent
  // unless mMenu is Menu.
  mMenu = Menu::Menu;
  mPayTypeIndex = 0;
  fill();
  tips();
}

void PaymentPanel::onHide(ui::ViewType) {
  LeaveAll();
  mMenu = Menu::Menu;
}

// Makes the panel usable again after a failed payment. The heading is spoken once more, the first
// channel is selected, and fill brings back the grid that OnDoubleTap hid.
void PaymentPanel::backToMenu() {
  mFirstTime = true;
  mMenu = Menu::Menu;
  mPayTypeIndex = 0;
  fill();
  tips();
}

void PaymentPanel::fill() {
  ShowGrid();
  // Without a touch menu only the visible labels are lost; the spoken tips work from mPayTypes.
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mPayTypes.size());
  mTouchMenu->Init(count, mPayTypeIndex, 2);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(ChannelText(mPayTypes[static_cast<std::size_t>(i)])));
}

void PaymentPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// With mFirstTime set the heading 1613 comes before the channel's name; after a selection the name
// is spoken alone.
void PaymentPanel::tips() {
  if (mMenu != Menu::Menu || mPayTypes.empty()) return;
  std::string text = mFirstTime ? Utils::GetTTSText(TTS_PAY_MENU) : std::string();
  text += Utils::GetTTSText(ChannelText(mPayTypes[static_cast<std::size_t>(mPayTypeIndex)]));
  SpeakTip(text);
}

void PaymentPanel::OnSelect(int index) {
  if (mMenu != Menu::Menu || index < 0 || index >= static_cast<int>(mPayTypes.size())) return;
  mPayTypeIndex = index;
  mFirstTime = false;
  tips();
}

// The first check also drops a second double tap during a purchase, so one show cannot start two
// purchases at once.
void PaymentPanel::OnDoubleTap() {
  if (mMenu != Menu::Menu || mPayTypes.empty()) return;
  switch (mPayTypes[static_cast<std::size_t>(mPayTypeIndex)]) {
    case PayType::XsollaPay:
      // The state changes before the request goes out, so the panel is already waiting when an
      // answer arrives.
      mMenu = Menu::Rechargeing;
      HideBoth();
      RechargeManager::Instance().XsollaPay(mReChargeCfgId);
      return;
    case PayType::GooglePay:
      // Checked before the state changes, so an unsupported store leaves the menu as it was and
      // another channel can still be picked.
      if (!IAPBridge::IAPEnabeld()) {
        SpeakTip(Utils::GetTTSText(TTS_NO_SUPPORT_GOOGLE));
        return;
      }
      mMenu = Menu::Rechargeing;
      HideBoth();
      IAPBridge::SendBuyProduct(std::to_string(mReChargeCfgId), true);
      return;
    default:
      return;
  }
}

// A swipe up goes back to the opener, from the channel menu and from a purchase under way.
void PaymentPanel::OnStepBack() {
  Hide();
}

// The tip is stopped first, so the channel menu's speech does not compete with the result.
void PaymentPanel::Outcome(const std::string& text) {
  StopTips();
  HideWhenSpoken("PaymentPanel.Outcome", Say(text));
}

// Static because RechargeManager also uses it when no panel is listening. For gold with an amount
// of 300 and a rebate of 30 the result is the text 1606 with 300, followed by 1610 with 30.
std::string PaymentPanel::CreditText(int rechargeCfgId, int amount, bool alone) {
  const cfg::RechargeCfg* product = cfg::RechargeCfg::Get(rechargeCfgId);
  if (product == nullptr) return {};
  const int rebate = Rebate(rechargeCfgId);
  switch (product->type) {
    case cfg::RechargeType::Recharge: {
      std::string text = Utils::GetTTSText(TTS_GET_HOW_YUANBAO, {Num(amount)});
      if (rebate != 0) text += Utils::GetTTSText(TTS_PRIVILEGE, {Num(rebate)});
      return text;
    }
    case cfg::RechargeType::RechargeDiamond: {
      std::string text = Utils::GetTTSText(TTS_RECHARGE_OK, {Num(amount)});
      if (rebate != 0) text += Utils::GetTTSText(TTS_PRIVILEGE_LEAF, {Num(rebate)});
      return text;
    }
    case cfg::RechargeType::MonthCard:
      return Utils::GetTTSText(TTS_BUY_SUCCEED);
    case cfg::RechargeType::OneRMB:
      return alone ? Utils::GetTTSText(TTS_ONE_RMB_BUY_SUCCEED) : std::string();
    case cfg::RechargeType::Privilege:
      return alone ? Utils::GetTTSText(TTS_BUY_SUCCEED) : std::string();
    default:
      return {};
  }
}

void PaymentPanel::OnChargeSuccess(int rechargeCfgId, int amount) {
  // The card and the one-yuan offer are heard by their own events.
  const std::string text = CreditText(rechargeCfgId, amount, false);
  // An empty text must not reach Outcome, which would hide the panel before the product's own
  // event is heard.
  if (!text.empty()) Outcome(text);
}
