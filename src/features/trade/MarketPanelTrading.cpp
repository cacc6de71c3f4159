// The market panel's buy and sell details: opening them, the amount, the checks before a trade,
// the trade's answer and where the panel returns afterwards, and the market's changes while the
// panel shows.

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/trade/MarketMgr.h"
#include "features/trade/MarketPanel.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "hub/MarketEvent.h"
#include "shell/ProjectUtils.h"

namespace trade {

namespace {

using L = MarketPanel::Menu;
using P = MarketPanel;
using market::msg::MarketInfo;

// The answer and refusal texts below are built by lambdas that run once per form, so the label and
// the speech carry the same figures.
std::string Txt(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

std::string Num(std::int64_t n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

// What the role holds of a market currency (0 copper, 1 silver, 2 gold, 3 glory; none else).
std::int64_t Holding(int currency) {
  // An unknown currency counts as holding nothing, so confirmBuy refuses a purchase in it unless
  // the total is 0.
  switch (currency) {
    case 0:
      return hub::Role().Copper();
    case 1:
      return hub::Role().Silver();
    case 2:
      return hub::Role().Gold();
    case 3:
      return hub::Role().Glory();
    default:
      return 0;
  }
}

// The table is indexed by currency, so its order must stay copper, silver, gold, glory. Any other
// currency gives 0, and the trade's answer then names the good without amount or sum.
int MoneyText(int currency) {
  static constexpr int ids[] = {P::TTS_COPPER, P::TTS_SILVER, P::TTS_GOLD, P::TTS_GLORY};
  return currency >= 0 && currency < 4 ? ids[currency] : 0;
}

// The currency's name; one without a market text is named as the shops name it.
std::string CurrencyName(int currency, bool isTTS) {
  static constexpr int ids[] = {P::TTS_COPPER_MENU, P::TTS_SILVER_MENU, P::TTS_GOLD_MENU,
                                P::TTS_GLORY_MENU};
  if (currency >= 0 && currency < 4) return Txt(ids[currency], isTTS);
  return hub::Trade().GetCurrencyType(currency, isTTS);
}

// The marker is appended to the spoken text of a sale and left out of the shown one. The static
// empty string gives the default case something that outlives the call, as a reference is
// returned.
const std::string& SaleMarker(int currency) {
  static const std::string none;
  switch (currency) {
    case 0:
      return cfg::Consts::DROP_AUDIO_EFFECT_COPPER;
    case 1:
      return cfg::Consts::DROP_AUDIO_EFFECT_SILVER;
    case 2:
      return cfg::Consts::DROP_AUDIO_EFFECT_GOLD;
    case 3:
      return cfg::Consts::DROP_AUDIO_EFFECT_GLORY;
    default:
      return none;
  }
}

}  // namespace

// --- The good of the details -----------------------------------------------------------------

int MarketPanel::selectedMarketId() const {
  // Page 2, bar 3 is entry 2 * 10 + 3 = 23 of the list. An index past the end, as after the list
  // got shorter, gives 0, and callers treat the missing row as no selection.
  const int at = mPage * kPageSize + mMarkteInfoIndex;
  if (at < 0 || at >= static_cast<int>(mMarketMenuList.size())) return 0;
  return mMarketMenuList[static_cast<std::size_t>(at)];
}

const cfg::MarketCfg* MarketPanel::dealRow() const {
  return cfg::MarketCfg::Get(mDealMarketId);
}

const MarketInfo* MarketPanel::dealInfo() const {
  return MarketMgr::Instance().GetMarketInfo(mDealMarketId);
}

// A gem id of 1 or more means the row is a gem, counted among the bag's gems; any other row is
// counted by its item id.
std::int64_t MarketPanel::heldCount(const cfg::MarketCfg& row) const {
  if (row.gemCfgId >= 1) return hub::Bag().GetGemNum(row.gemCfgId);
  return hub::Bag().GetItemNum(row.itemCfgId);
}

// Callers must stop when this answers true, because swipeUp has already changed the level. On
// levels other than the two details it answers false without looking at the good, so false proves
// that row and data exist only on those two.
bool MarketPanel::dealGoodGone() {
  if (mMenu != L::BuyInfo && mMenu != L::SellInfo) return false;
  if (dealInfo() != nullptr && dealRow() != nullptr) return false;
  // The good left the market while its amount was chosen: the choice ends, and the player
  // hears why before the list he came from.
  SetLabelText(txt_tip, Utils::GetString(TTS_NOT_HAVE_ITEM));
  mBefore = Utils::GetTTSText(TTS_NOT_HAVE_ITEM) + ",";
  swipeUp();
  // tips() normally uses up the reason during swipeUp. Clearing it here keeps it from being spoken
  // before an unrelated tip if none was spoken on the way.
  mBefore.clear();
  return true;
}

// --- Opening the details ---------------------------------------------------------------------

void MarketPanel::openDetails(bool buy, bool fromRank) {
  // All refusals come before the first change to the panel's state, so a refused good leaves the
  // player on the same list. The check for an open sub-category applies to selling alone.
  MarketMgr& mgr = MarketMgr::Instance();
  const int id = selectedMarketId();
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
  const MarketInfo* info = mgr.GetMarketInfo(id);
  if (row == nullptr || info == nullptr) return refuse(TTS_NOT_HAVE_ITEM);
  if (!buy && !mgr.IsSubCategoryFunctionOpen(row->category, row->subCategory))
    return refuse(TTS_FUNCTION_ON_OPEN);
  if (!info->opened) {
    const int text = buy ? TTS_MARKET_OPEN_TIME : TTS_NOT_SELL_TIME;
    return refuse(Utils::GetString(text, {Utils::GetOneTime(info->openTime, false, true)}),
                  Utils::GetTTSText(text, {Utils::GetOneTime(info->openTime, true, true)}));
  }
  // From here on the trade follows this id and no longer the selected bar. mDealType remembers
  // where the details were opened from, which decides the form of the texts and the list shown
  // after the trade.
  mDealMarketId = id;
  mDealType = fromRank;
  mDealNum = 1;
  // The level is set before the box and the tip are filled, as both choose their content by mMenu.
  mMenu = buy ? L::BuyInfo : L::SellInfo;
  HideBoth();
  showBox(true);
  mFirstTimeInMarket = true;
  fillMarketInfo();
  tips();
}

void MarketPanel::changeAmount(bool more) {
  if (dealGoodGone()) return;
  const cfg::MarketCfg* row = dealRow();
  if (row == nullptr) return;
  if (!more) {
    // At amount 1 a further step down changes nothing, but the tip is spoken again.
    if (mDealNum >= 2) --mDealNum;
  } else {
    // Selling stops silently at the number held, while the trade limit is spoken as a refusal.
    // With 3 held and a limit of 5, a step up from 3 does nothing; with 8 held, a step up from 5
    // is refused.
    if (mMenu == L::SellInfo && heldCount(*row) <= mDealNum) return;
    if (mDealNum >= row->tradeLimit) return refuse(TTS_DEAL_LIMIT);
    ++mDealNum;
  }
  mFirstTimeInMarket = false;
  fillMarketInfo();
  tips();
}

// --- Trading ---------------------------------------------------------------------------------

void MarketPanel::confirmBuy() {
  // Has to be called on a details level: there dealGoodGone has ruled out a missing row or missing
  // data, and both pointers are used below without another check.
  if (dealGoodGone() || mDealNum < 1) return;
  const cfg::MarketCfg* row = dealRow();
  const MarketInfo* info = dealInfo();
  const std::int64_t price = info->buyPrice;
  const std::int64_t total = price * mDealNum;
  const std::int64_t holding = Holding(row->currency);
  if (holding < total) {
    // With 100 held, a price of 30 and an amount of 5, the total is 150: the player hears that 50
    // are missing and that 3 can be bought. With 20 held not even one is affordable, and the other
    // text names the holding instead. The price test prevents a division by zero.
    const std::int64_t affordable = price > 0 ? holding / price : 0;
    auto text = [&](bool isTTS) {
      const std::string name = CurrencyName(row->currency, isTTS);
      if (affordable < 1) return Txt(TTS_NOT_SELL, isTTS, {name, Num(holding, isTTS), name});
      return Txt(TTS_MARKET_BUY_DEFEATED, isTTS,
                 {name, Num(total - holding, isTTS), Num(affordable, isTTS), unitOf(*row, isTTS)});
    };
    return refuse(text(false), text(true));
  }
  // OnMarketBuy accepts an answer on this level alone, and awaitAnswer uses it to tell whether the
  // trade is still waiting, so it is set before both.
  mMenu = L::Buying;
  if (!MarketMgr::Instance().MarketBuy(mDealMarketId, mDealNum, info->buyPrice)) {
    // Refused here (the manager logged why): the details come back and say so.
    mMenu = L::BuyInfo;
    return refuse(TTS_CANNOT_DO_NOW);
  }
  StartRoutine("awaitAnswer", awaitAnswer(L::BuyInfo));
}

void MarketPanel::confirmSell() {
  if (dealGoodGone()) return;
  const cfg::MarketCfg* row = dealRow();
  // The bag is counted again, because the holding may have shrunk since the amount was chosen: an
  // amount of 3 with 2 left is refused.
  if (mDealNum < 1 || heldCount(*row) < mDealNum) return refuse(TTS_NOT_ITEM_NUM);
  mMenu = L::Selling;
  if (!MarketMgr::Instance().MarketSell(mDealMarketId, mDealNum, dealInfo()->sellPrice)) {
    mMenu = L::SellInfo;
    return refuse(TTS_CANNOT_DO_NOW);
  }
  StartRoutine("awaitAnswer", awaitAnswer(L::SellInfo));
}

// The parameter is the details level to return to; the level waited on is read from mMenu when the
// routine starts. The wait ends when the level changes or the time runs out, and the test after it
// tells the two apart.
engine::Routine MarketPanel::awaitAnswer(Menu level) {
  const Menu waiting = mMenu;
  co_await engine::UntilOr([this, waiting] { return mMenu != waiting; }, kAnswerWaitSeconds);
  if (mMenu != waiting) co_return;
  engine::Log::Error("[MarketPanel.awaitAnswer] no answer came, marketCfgId=" +
                     std::to_string(mDealMarketId));
  SetLabelText(txt_tip, Utils::GetString(TTS_CANNOT_DO_NOW));
  // reopenDetails speaks through tips(), which puts this reason in front of the details.
  mBefore = Utils::GetTTSText(TTS_CANNOT_DO_NOW) + ",";
  reopenDetails(level == L::BuyInfo);
}

void MarketPanel::reopenDetails(bool buy) {
  // The details as they were opened (from a goods list or a rank list), at amount 1.
  mDealNum = 1;
  // The level comes before dealGoodGone, which acts on the details levels only. mDealMarketId and
  // mDealType are left as they were, so the same good returns in the same form.
  mMenu = buy ? L::BuyInfo : L::SellInfo;
  HideBoth();
  showBox(true);
  mFirstTimeInMarket = true;
  if (dealGoodGone()) return;
  fillMarketInfo();
  tips();
}

void MarketPanel::OnMarketBuy(const market::msg::SMarketBuy& msg) {
  // Only the purchase this panel sent is answered here.
  if (mMenu != L::Buying) return;
  // The level stays at Buying while the answer is spoken. A wait left running could therefore
  // expire during the speech and reopen the details over it.
  StopRoutine("awaitAnswer");
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(msg.marketCfgId);
  using M = market::msg::SMarketBuy;
  if (msg.result == M::Success && row != nullptr) {
    ProjectUtils::PlayAudioSpend();
    const MarketInfo* info = MarketMgr::Instance().GetMarketInfo(msg.marketCfgId);
    // The total uses the price the manager holds when the answer arrives, so 3 at 20 is spoken as
    // 60. The amount is widened first to keep the product in 64 bits.
    const std::int64_t total = std::int64_t{msg.amount} * (info != nullptr ? info->buyPrice : 0);
    auto text = [&](bool isTTS) {
      std::string out;
      if (const int money = MoneyText(row->currency))
        out = Txt(
            TTS_MARKET_BUY_HINT, isTTS,
            {Txt(money, isTTS, {Num(total, isTTS)}), Num(msg.amount, isTTS), unitOf(*row, isTTS)});
      return out + goodsName(*row, isTTS);
    };
    SetLabelText(txt_tip, text(false));
    WhenSpoken(SpeakTip(text(true)), [this] { buyCompleted(); });
    return;
  }
  int said = TTS_CANNOT_DO_NOW;
  std::string shown, spoken;
  if (msg.result == M::NotEnoughMoney) {
    // Without a row the currency becomes -1, which CurrencyName passes on to the shops' naming
    // instead of using it as an index.
    const int currency = row != nullptr ? row->currency : -1;
    shown = Txt(TTS_NOT_MONEY, false, {CurrencyName(currency, false)});
    spoken = Txt(TTS_NOT_MONEY, true, {CurrencyName(currency, true)});
  } else {
    said = msg.result == M::PriceChanged ? TTS_CHANGE_PRICE : TTS_CANNOT_DO_NOW;
    shown = Utils::GetString(said);
    spoken = Utils::GetTTSText(said);
  }
  SetLabelText(txt_tip, shown);
  // The details come back after the speech, so their tip does not cut off the reason for the
  // refusal.
  WhenSpoken(SpeakTip(spoken), [this] { reopenDetails(true); });
}

void MarketPanel::buyCompleted() {
  hub::Guide().Continue();
  mDealNum = 1;
  SetLabelText(txt_tip, std::string());
  // The rank list of the entry the player came from: its level and its entries agree.
  if (mDealType) {
    // toRankList falls back to the contrast menu by itself when the list is empty, so its answer
    // needs no handling here.
    toRankList(selectedContrast(), true);
    return;
  }
  toGoodsList();
}

void MarketPanel::OnMarketSell(const MarketSellAnswer& msg) {
  if (mMenu != L::Selling) return;
  // As with a purchase, the level stays at Selling during the speech, so the wait has to end here.
  StopRoutine("awaitAnswer");
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(msg.marketCfgId);
  if (msg.result == MarketSellAnswer::Success && row != nullptr) {
    const MarketInfo* info = MarketMgr::Instance().GetMarketInfo(msg.marketCfgId);
    const std::int64_t total = std::int64_t{msg.amount} * (info != nullptr ? info->sellPrice : 0);
    auto text = [&](bool isTTS) {
      std::string out;
      if (const int money = MoneyText(row->currency))
        out = Txt(
            TTS_MARKET_SELL_HINT, isTTS,
            {Txt(money, isTTS, {Num(total, isTTS)}), Num(msg.amount, isTTS), unitOf(*row, isTTS)});
      return out + goodsName(*row, isTTS);
    };
    SetLabelText(txt_tip, text(false));
    WhenSpoken(SpeakTip(text(true) + SaleMarker(row->currency)), [this] { sellCompleted(); });
    return;
  }
  const int said =
      msg.result == MarketSellAnswer::PriceChanged ? TTS_CHANGE_PRICE : TTS_CANNOT_DO_NOW;
  SetLabelText(txt_tip, Utils::GetString(said));
  WhenSpoken(SpeakTip(Utils::GetTTSText(said)), [this] { reopenDetails(false); });
}

void MarketPanel::sellCompleted() {
  hub::Guide().Continue();
  mDealNum = 1;
  SetLabelText(txt_tip, std::string());
  if (mDealType) {
    toRankList(selectedContrast(), true);
    return;
  }
  // The sell list as the bag holds it now, at the kept page and bar (the last ones left when
  // the list got shorter).
  if (!toSellList(mMarkteInfoIndex)) toOperationMenu();
}

// --- The market's changes --------------------------------------------------------------------

void MarketPanel::OnMarketChanged(int /*marketCfgId*/) {
  // The check for a vanished good comes first: when it has led the player out of the details, that
  // move has already dealt with the level. The changed id is ignored, and any change refreshes the
  // bars and the box as a whole.
  if (mAwaitMap || dealGoodGone()) return;
  if (isGoodsLevel()) fillInit(mMarkteInfoIndex);
  fillMarketInfo();
}

void MarketPanel::OnEnterMarket() {
  // The market's data came (again): the box shows the prices now.
  OnMarketChanged(0);
}

void MarketPanel::OnMarketRankChanged() {
  if (mAwaitMap || dealGoodGone()) return;
  // Details opened from a rank list are left alone when the ranks change, since their good is
  // fixed by id and does not depend on its place in the list.
  if (mMenu != L::Rise && mMenu != L::Depreciate) return;
  toRankList(mMenu == L::Rise ? ContrastMenu::Rise : ContrastMenu::Depreciate, true);
}

}  // namespace trade
