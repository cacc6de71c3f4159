// The main menu's trade category: recharge, the recharge activities (a level of their own with
// their periods spoken, the one-yuan offer among them), the shops, the market and the deals.
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/IWelfare.h"

using namespace main_panel;

namespace {
using Recharge = hub::IWelfare::Recharge;
}

// The texts of the level in the text map.
void MainPanel::initTradeTTS() {
  // The category is part of the key, so trade entries and recharge activities with equal codes do
  // not overwrite each other.
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::Trade, -1, 135);
  using MT = MenuTrade;
  const std::pair<MT, int> trade[] = {{MT::Recharge, 127}, {MT::Activity, 181}, {MT::Shop, 121},
                                      {MT::Diamond, 1548}, {MT::Market, 132},   {MT::Deal, 6801}};
  for (auto [e, t] : trade) put(Category::Trade, Code(e), t);
  using MC = MenuRechargeActivity;
  // These go under their own category. No -1 text is set for it here: the level is entered through
  // the trade entry Activity, which has its own text above.
  const std::pair<MC, int> recharge[] = {
      {MC::Permanent, 176},      {MC::Everyday, 175},  {MC::Stage, 188},        {MC::First, 177},
      {MC::OneRMB, TTS_ONE_RMB}, {MC::MonthCard, 178}, {MC::PrivilegeCard, 179}};
  for (auto [e, t] : recharge) put(Category::RechargeActivity, Code(e), t);
}

void MainPanel::initMenuTrade() {
  mListMenuTrade.clear();
  mListMenuTrade.push_back(MenuTrade::Recharge);
  mListMenuTrade.push_back(MenuTrade::Activity);
  // The shop and its diamond entry depend on the same function, so they appear and vanish
  // together. Recharge, Activity and Deal are listed at any level of progress.
  if (hub::Guide().IsFunctionOpen(FN_SHOP)) {
    mListMenuTrade.push_back(MenuTrade::Shop);
    mListMenuTrade.push_back(MenuTrade::Diamond);
  }
  if (hub::Guide().IsFunctionOpen(FN_TRADE)) mListMenuTrade.push_back(MenuTrade::Market);
  mListMenuTrade.push_back(MenuTrade::Deal);
}

void MainPanel::fillMenuTrade() {
  FillLevel(Code(Category::Trade), mListMenuTrade, mMenuTradeIdx, 1);
}

void MainPanel::TradeDoubleTap() {
  MenuTrade e;
  if (!Selected(mListMenuTrade, mMenuTradeIdx, e)) return;
  switch (e) {
    case MenuTrade::Recharge:
      // The entry stays listed while recharging is disabled; the refusal is spoken and no panel
      // opens.
      if (hub::Welfare().RechargeEnabled())
        OpenChild("RechargePanel");
      else
        Say(Fmt(TTS_RECHARGE_NO_OPEN));
      return;
    case MenuTrade::Activity:
      // The selection starts at the first recharge activity on each entry, since an index left
      // from an earlier visit could point at another activity or past the end of a shorter list.
      // The trade level is noted as the previous one before the new level is entered.
      mMenuRechargeActivityIdx = 0;
      mLastStage = Stage::MenuTrade;
      EnterLevel(Stage::RechargeActivity);
      return;
    case MenuTrade::Shop:
      OpenChild("ShopPanel");
      return;
    case MenuTrade::Diamond:
      // The same panel as the plain shop; the parameter makes the difference.
      OpenChild("ShopPanel", ShowShopParam{.DiamondShopId = 1});
      return;
    case MenuTrade::Market:
      // The market speaks its own refusal.
      if (hub::Trade().CanEnterMarketMap()) OpenChild("MarketPanel");
      return;
    case MenuTrade::Deal:
      OpenChild("DealPanel");
      return;
  }
}

// --- The recharge activities -------------------------------------------------------------------

void MainPanel::initMenuRechargeActivity() {
  using MC = MenuRechargeActivity;
  // Assigning the two fixed entries also drops the old list, so no clear is needed. Stage comes
  // third when it is running; without it First moves up to third place, which is why entries are
  // looked up by value through Selected and not by position.
  mListMenuRechargeActivity = {MC::Permanent, MC::Everyday};
  if (hub::Welfare().RechargeActivity(Recharge::Stage).id > 0)
    mListMenuRechargeActivity.push_back(MC::Stage);
  // The one-yuan offer is listed once it is taken too: its entry then says so.
  for (MC e : {MC::First, MC::OneRMB, MC::MonthCard, MC::PrivilegeCard})
    mListMenuRechargeActivity.push_back(e);
}

void MainPanel::fillMenuRechargeActivity() {
  FillLevel(Code(Category::RechargeActivity), mListMenuRechargeActivity, mMenuRechargeActivityIdx,
            2);
}

void MainPanel::RechargeActivityDoubleTap() {
  using MC = MenuRechargeActivity;
  MC e;
  if (!Selected(mListMenuRechargeActivity, mMenuRechargeActivityIdx, e)) return;
  switch (e) {
    case MC::Permanent:
      OpenChild("RechargeActivityPanel", 0);
      return;
    case MC::Everyday:
    case MC::Stage: {
      // Both entries share one path: the kind picks the activity to check, and its number is
      // passed on as the panel's parameter. An activity with an id below 1 is not running, and the
      // tap is ignored.
      const Recharge kind = e == MC::Everyday ? Recharge::Everyday : Recharge::Stage;
      if (hub::Welfare().RechargeActivity(kind).id >= 1)
        OpenChild("RechargeActivityPanel", static_cast<int>(kind));
      return;
    }
    case MC::First:
      // Once the first-recharge offer is no longer shown the tap does nothing;
      // RechargeActivityStatus tells why.
      if (hub::Welfare().IsShowFirst()) OpenChild("RechargePanel");
      return;
    case MC::MonthCard:
      OpenChild("MonthCardPanel");
      return;
    case MC::PrivilegeCard:
      OpenChild("PrivilegeCardPanel");
      return;
    case MC::OneRMB:
      // Someone who already took the offer hears so instead of being led to a second payment.
      if (hub::Welfare().OneRMBHadRecharge())
        Say(Fmt(TTS_HAD_GET));
      else
        OpenChild("PaymentPanel", cfg::Consts::ONE_RMB_RECHARGE_ID);
      return;
  }
}

// Builds the spoken state that follows an entry's name, each part led by a comma: a running
// everyday activity gives ",<period>,<refresh hour>". An empty string means there is nothing to
// add.
std::string MainPanel::RechargeActivityStatus(MenuRechargeActivity e) const {
  using MC = MenuRechargeActivity;
  hub::IWelfare& welfare = hub::Welfare();
  std::string s;
  switch (e) {
    case MC::Permanent:
      // Open means that the running id is exactly the configured one; another id, 0 included, is
      // spoken as not open. When it matches nothing is added, as no period is spoken for this
      // entry.
      if (welfare.RechargeActivity(Recharge::Permanent).id !=
          cfg::Consts::PERMANENT_RECHARGE_CFG_ID)
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    case MC::Everyday: {
      const Period p = welfare.RechargeActivity(Recharge::Everyday);
      // An id of at least 1 marks a running activity. Only then does the period hold times worth
      // speaking.
      if (p.id >= 1) {
        Append(s, Duration(p));
        Append(s, Fmt(TTS_REFRESH_TIME, {MidnightHour()}));
      } else {
        Append(s, Fmt(TTS_CURRENT_NOT_OPEN));
      }
      break;
    }
    case MC::Stage: {
      const Period p = welfare.RechargeActivity(Recharge::Stage);
      Append(s, p.id >= 1 ? Duration(p) : Fmt(TTS_CURRENT_NOT_OPEN));
      break;
    }
    case MC::First:
      if (welfare.IsShowFirst()) {
        // The reward is described for the role's current level. Without a table row the reward
        // stays empty and the description is spoken alone. The two are joined before Append, so no
        // comma from it stands between them.
        const auto* first = cfg::FirstRechargeCfg::First();
        const std::string reward =
            first ? Utils::GetDropInfo(first->dropId, hub::Role().Level(), true, false, true)
                  : std::string();
        Append(s, Fmt(TTS_FIRST_RECHARGE_DESC) + reward);
      } else {
        Append(s, Fmt(TTS_ALREADY_SEND_MAIL));
      }
      break;
    default:
      break;
  }
  return s;
}
