// The market panel's texts: the spoken tip of every level, the box of the selected good and its
// place, the record texts and the sell list.

#include <algorithm>

#include "app/Utils.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TradeTables.h"
#include "features/trade/MarketMgr.h"
#include "features/trade/MarketPanel.h"
#include "hub/IBag.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"

namespace trade {

namespace {

using L = MarketPanel::Menu;
using P = MarketPanel;
using market::msg::MarketInfo;
using Change = MarketMgr::PriceChange;

// Every text in this file has a spoken and a shown form, picked by isTTS. The builders pass the
// flag down to each part, because a shown string mixed into a spoken one would skip the speech
// form of that text.
std::string Txt(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// Spoken numbers go through the speech helper, while shown ones are plain digits.
std::string Num(std::int64_t n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

// The money text (it takes the amount) and the name text of a currency; 0 for one without.
int MoneyText(int currency) {
  // Currency 2 is gold and 3 is glory, yet the text ids run the other way round (2739 is glory,
  // 2740 is gold). The id therefore has to be looked up and cannot be computed from the first one
  // plus the currency.
  switch (currency) {
    case 0:
      return P::TTS_COPPER;
    case 1:
      return P::TTS_SILVER;
    case 2:
      return P::TTS_GOLD;
    case 3:
      return P::TTS_GLORY;
    default:
      return 0;
  }
}

// recordText adds this name after the figure of a record. The 0 of an unknown currency makes it
// leave the name out.
int NameText(int currency) {
  switch (currency) {
    case 0:
      return P::TTS_COPPER_MENU;
    case 1:
      return P::TTS_SILVER_MENU;
    case 2:
      return P::TTS_GOLD_MENU;
    case 3:
      return P::TTS_GLORY_MENU;
    default:
      return 0;
  }
}

// Gives an empty string for a currency without a money text. The callers test MoneyText themselves
// before they add a price label, so that no label is left without its amount.
std::string Money(int currency, std::int64_t amount, bool isTTS) {
  const int id = MoneyText(currency);
  return id != 0 ? Txt(id, isTTS, {Num(amount, isTTS)}) : std::string();
}

// Today's move as spoken: the word, then the percentage when there is an opening price.
std::string SpokenChange(const Change& c) {
  const std::string today = Txt(P::TTS_JINRI, true);
  if (c.direction == Change::Steady) return today + "," + Txt(P::TTS_MARKET_STEADY, true) + "。";
  // The constant names run against the direction: a fall takes TTS_MARKET_INCREASE and a rise
  // takes TTS_MARKET_DECLINE. Swapping them to fit their names would reverse what the player
  // hears.
  const int word = c.direction == Change::Fall ? P::TTS_MARKET_INCREASE : P::TTS_MARKET_DECLINE;
  std::string out = today + Txt(word, true) + "。";
  // Without a percentage the sentence ends after the word, so a missing opening price is not
  // spoken as a rate of 0.
  if (c.percent) out += Txt(P::TTS_BAIFENBI, true, {Num(*c.percent, true)}) + "。";
  return out;
}

// Makes the same choices as SpokenChange, without the punctuation that paces the speech. Change
// both together, or the box and the tip will disagree.
std::string ShownChange(const Change& c) {
  const std::string today = Txt(P::TTS_JINRI, false);
  if (c.direction == Change::Steady) return today + Txt(P::TTS_MARKET_STEADY, false);
  const int word = c.direction == Change::Fall ? P::TTS_MARKET_INCREASE : P::TTS_MARKET_DECLINE;
  std::string out = today + Txt(word, false);
  if (c.percent) out += Txt(P::TTS_BAIFENBI, false, {Num(*c.percent, false)});
  return out;
}

// The percentage of a rank list's rate; empty without an opening price.
std::string Rate(const Change& c, bool isTTS) {
  return c.percent ? Txt(P::TTS_BAIFENBI, isTTS, {Num(*c.percent, isTTS)}) : std::string();
}

// Folds the five market states into three ratings: Hot is the first, Slump the third and the three
// between share the second. goodsTip repeats this mapping in its own switch, so a new state has to
// be added in both places.
int RatingText(int state) {
  switch (state) {
    case MarketInfo::Hot:
      return P::TTS_START_ONE;
    case MarketInfo::Increase:
    case MarketInfo::Steady:
    case MarketInfo::Decline:
      return P::TTS_START_TWO;
    case MarketInfo::Slump:
      return P::TTS_START_THREE;
    default:
      return 0;
  }
}

std::string OpenTime(std::int64_t time, bool isTTS) {
  return Utils::GetOneTime(time, isTTS, true);
}

}  // namespace

// --- Names -----------------------------------------------------------------------------------

std::string MarketPanel::goodsName(const cfg::MarketCfg& row, bool isTTS) {
  // A negative itemCfgId marks the row as a gem, whose name then comes from the gem table. A row
  // whose table entry is missing gets an empty name.
  if (row.itemCfgId < 0) {
    const cfg::GemCfg* gem = cfg::GemCfg::Get(row.gemCfgId);
    if (gem == nullptr) return {};
    return isTTS ? Utils::GetTTSText(gem->name, gem->pinyin) : gem->name;
  }
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(row.itemCfgId);
  if (item == nullptr) return {};
  return isTTS ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

// Gems share one common unit text, while items bring their own unit. The test for a gem is the
// same as in goodsName.
std::string MarketPanel::unitOf(const cfg::MarketCfg& row, bool isTTS) {
  if (row.itemCfgId < 0) return Txt(TTS_UNIT, isTTS);
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(row.itemCfgId);
  if (item == nullptr) return {};
  return isTTS ? Utils::GetTTSText(item->unit, item->unitPinyin) : item->unit;
}

// --- Tips ------------------------------------------------------------------------------------

void MarketPanel::tips(const std::string& before) {
  // Returning before mBefore is cleared keeps a stored reason for the first tip spoken after the
  // map has loaded.
  if (mAwaitMap) return;
  // These four levels are passing states with no tip of their own. tips() stays silent there, so
  // it cannot talk over the answer to a trade or the leaving of the map.
  switch (mMenu) {
    case L::UpLeaveing:
    case L::DownLeaveing:
    case L::Buying:
    case L::Selling:
      return;
    default:
      break;
  }
  // The stored reason comes first, then the caller's words, then the tip of the level. For
  // example, a good that left the market is announced before the list the player returns to.
  std::string text = mBefore + before + tipText();
  // The reason is said once; left in place, it would come before every later tip as well.
  mBefore.clear();
  SpeakTip(text);
}

// With the hint it names the page count and the page. Without it, only the page is named, and only
// for the first tip after mFirstInPage was set. That short form uses up the flag, so moving along
// the bars of a page does not repeat the page; the hinted form leaves the flag as it is.
std::string MarketPanel::pageTip(bool withHint) {
  if (withHint) return ProjectUtils::GetPageTips(mPageNum, mPage);
  if (!mFirstInPage) return {};
  mFirstInPage = false;
  return ProjectUtils::GetPageTips(mPage);
}

// Builds the tip from the current level, with the level's introduction in front while
// mFirstTimeInMarket is set. It can change state, as pageTip may clear mFirstInPage, so calling it
// without speaking the result would lose a page announcement.
std::string MarketPanel::tipText() {
  const bool hint = mFirstTimeInMarket;
  // An index outside the list gives an empty text, so an empty menu speaks just its introduction.
  auto entry = [](const std::vector<int>& ids, int i) {
    return i >= 0 && i < static_cast<int>(ids.size())
               ? Utils::GetTTSText(ids[static_cast<std::size_t>(i)])
               : std::string();
  };
  switch (mMenu) {
    case L::Menu:
      return (hint ? Txt(TTS_MARKET_MENU, true) : "") + entry(mCaoZuoList, mCaoZuoIndex);
    case L::Contrast:
      return (hint ? Txt(TTS_CONTRAST, true) : "") + entry(mContrastList, mContrastIndex);
    case L::CaoZuoMenu:
      return (hint ? Txt(TTS_MARKET_CAOZUO_MENU, true) : "") +
             entry(mContrastCaoZuoList, mContrastCaoZuoIndex);
    case L::Buy: {
      const cfg::MarketCategoryCfg* c = selectedCategory();
      return (hint ? Txt(TTS_BUY_MENU, true) : "") +
             (c ? Utils::GetTTSText(c->name, c->namePinYin) : "");
    }
    case L::HaveSubCategory: {
      const cfg::MarketCategoryCfg* c = selectedCategory();
      std::string out;
      if (hint)
        out = (c ? Utils::GetTTSText(c->name, c->namePinYin) : "") + Txt(TTS_MARKET_FEN_YE, true) +
              pageTip(true);
      else
        out = pageTip(false);
      // The bar index counts within the page, so the page offset is added: bar 4 of page 1 (the
      // second page) is entry 1 * 10 + 4 = 14.
      const int at = mSubMarketIndex + mPage * kPageSize;
      if (at >= 0 && at < static_cast<int>(mSubCategoryList.size())) {
        const cfg::SubCategory* sub = mSubCategoryList[static_cast<std::size_t>(at)].second;
        out += Utils::GetTTSText(sub->name, sub->namePinYin);
      }
      return out;
    }
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList: {
      std::string out = hint ? Txt(TTS_MARKET_HINT, true) + pageTip(true) : pageTip(false);
      const int id = selectedMarketId();
      const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
      // With nothing selected the id is 0. If that has no row, the tip keeps its introduction and
      // page and leaves the good out.
      if (row != nullptr) out += goodsTip(*row, MarketMgr::Instance().GetMarketInfo(id));
      return out;
    }
    case L::BuyInfo:
    case L::SellInfo:
      return (hint ? Txt(TTS_DEAL_MENU, true) : "") + detailsTip(mMenu == L::BuyInfo);
    case L::Rise:
    case L::Depreciate:
      return (hint ? Txt(mMenu == L::Rise ? TTS_RISE_MENUS : TTS_DEPRECIATE_MENUS, true) : "") +
             rankTip();
    case L::Record: {
      std::string out = hint ? Txt(TTS_RECORD_MENU, true) : "";
      const int at = mRecordIndex + mPage * kPageSize;
      if (at >= 0 && at < static_cast<int>(mMarketRecordRoleInfos.size()))
        out += recordText(mMarketRecordRoleInfos[static_cast<std::size_t>(at)], true);
      return out;
    }
    default:
      return {};
  }
}

// Speaks the name, both prices, the rating with today's move, and the double tap prompt. The early
// returns leave out the prompt, so a good without data or not yet open does not invite a trade.
std::string MarketPanel::goodsTip(const cfg::MarketCfg& row, const MarketInfo* info) const {
  std::string out = goodsName(row, true) + ",";
  // The market's data has not come yet: the name alone.
  if (info == nullptr) return out;
  // A good that is not open yet gets the opening time of its sub-category in place of prices and
  // trend.
  if (!info->opened) {
    const int open = MarketMgr::Instance().GetSubCategoryOpenTime(row.category, row.subCategory);
    return out + Txt(TTS_FENYE_OPEN_TIME, true, {OpenTime(open, true)});
  }
  if (MoneyText(row.currency) != 0)
    out += Txt(TTS_MARKET_BUY_MONEY, true) + Money(row.currency, info->buyPrice, true) +
           Txt(TTS_MARKET_SELL_MONEY, true) + Money(row.currency, info->sellPrice, true);
  // The trend label, then today's move as the prices say it (a steady label too, so that the
  // words agree with the box).
  const std::string change = SpokenChange(MarketMgr::BuyChange(*info));
  // The cases differ in the rating text and in the pause after it, a comma or a full stop. A state
  // not listed adds neither rating nor move, but the prices and the prompt are still spoken.
  switch (info->state) {
    case MarketInfo::Hot:
      out += Txt(TTS_START_ONE, true) + "," + change;
      break;
    case MarketInfo::Increase:
    case MarketInfo::Steady:
      out += Txt(TTS_START_TWO, true) + "。" + change;
      break;
    case MarketInfo::Decline:
      out += Txt(TTS_START_TWO, true) + "," + change;
      break;
    case MarketInfo::Slump:
      out += Txt(TTS_START_THREE, true) + "。" + change;
      break;
    default:
      break;
  }
  return out + Txt(TTS_DOUBLE_CLICK, true);
}

// Works on the good fixed in mDealMarketId, not on the bar selected now, so a list that changes
// behind the details does not alter what is spoken. At a price of 20 and an amount of 3 it speaks
// a total of 60. It is empty when the good has no row or no data.
std::string MarketPanel::detailsTip(bool buy) const {
  const cfg::MarketCfg* row = dealRow();
  const MarketInfo* info = dealInfo();
  if (row == nullptr || info == nullptr) return {};
  const std::int64_t price = buy ? info->buyPrice : info->sellPrice;
  const std::int64_t total = price * mDealNum;
  const bool money = MoneyText(row->currency) != 0;
  // mDealType is true when the details were opened from a rank list. That form repeats name and
  // price with the amount and total; the other form gives the amount and total alone.
  if (mDealType) {
    std::string out = goodsName(*row, true) + ",";
    if (!money) return out;
    return out + Txt(buy ? TTS_MARKET_BUY_MONEY : TTS_MARKET_SELL_MONEY, true) +
           Money(row->currency, price, true) + "。" +
           Txt(buy ? TTS_MARKET_BUY_NUM : TTS_MARKET_SELL_NUM, true) + Num(mDealNum, true) + "。" +
           Txt(buy ? TTS_MARKET_BUY_ZONGJIA : TTS_MARKET_SELL_ZONGJIA, true) +
           Money(row->currency, total, true) + "。";
  }
  // The buy text takes the amount and the total, the sell text the amount alone. The total with
  // its currency follows in both cases.
  std::string out = buy ? Txt(TTS_MARKET_BUY_JIEMIAN, true, {Num(mDealNum, true), Num(total, true)})
                        : Txt(TTS_MARKET_SELL_JIEMIAN, true, {Num(mDealNum, true)});
  out += ",";
  return money ? out + Money(row->currency, total, true) : out;
}

// Speaks the current and the opening price of each side, then the rate of the list being shown.
// Each price goes into its sentence as a finished money text, currency included. Without market
// data or a money text, just the name and the prompt remain.
std::string MarketPanel::rankTip() const {
  const int id = selectedMarketId();
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
  if (row == nullptr) return {};
  std::string out = goodsName(*row, true) + ",";
  const MarketInfo* info = MarketMgr::Instance().GetMarketInfo(id);
  if (info != nullptr && MoneyText(row->currency) != 0) {
    const int c = row->currency;
    out += Txt(TTS_NOW_BUY, true, {Money(c, info->buyPrice, true)}) + "。" +
           Txt(TTS_BUY, true, {Money(c, info->todayInitBuyPrice, true)}) + "。" +
           Txt(TTS_NOW_SELL, true, {Money(c, info->sellPrice, true)}) + "。" +
           Txt(TTS_SELL, true, {Money(c, info->todayInitSellPrice, true)}) + "。";
    // The rise list holds today's sell rises, the fall list today's buy falls.
    if (mMenu == L::Depreciate)
      out += Txt(TTS_DEPRECIATE_RATE, true) + Rate(MarketMgr::BuyChange(*info), true) + "。";
    else
      out += Txt(TTS_RISE_RATE, true) + Rate(MarketMgr::SellChange(*info), true) + "。";
  }
  return out + Txt(TTS_DOUBLE_CLICK, true);
}

// --- The box ---------------------------------------------------------------------------------

void MarketPanel::fillMarketInfo() {
  // Starts empty so that a level with a box but no selected good clears the label instead of still
  // showing the previous good.
  std::string text;
  switch (mMenu) {
    case L::Sell:
    case L::NoSubCategory:
    case L::HaveSubCategoryMenuList: {
      setMarketInfoPos();
      const int id = selectedMarketId();
      if (const cfg::MarketCfg* row = cfg::MarketCfg::Get(id))
        text = goodsBox(*row, MarketMgr::Instance().GetMarketInfo(id));
      break;
    }
    // The details do not move the box; it stays where the list last placed it.
    case L::BuyInfo:
    case L::SellInfo:
      text = detailsBox(mMenu == L::BuyInfo);
      break;
    case L::Rise:
    case L::Depreciate:
      setMarketInfoPos();
      text = rankBox();
      break;
    default:
      // Levels without a box return before the label is written, which lets callers such as
      // OnMarketChanged call this on any level.
      return;
  }
  SetLabelText(txt_contrast_info, text);
}

std::string MarketPanel::goodsBox(const cfg::MarketCfg& row, const MarketInfo* info) const {
  std::string out = goodsName(row, false) + "\n";
  // A good not yet open shows its name alone; its opening time is given by the spoken tip.
  if (info == nullptr || !info->opened) return out;
  if (MoneyText(row.currency) != 0)
    out += Txt(TTS_MARKET_BUY_MONEY, false) + Money(row.currency, info->buyPrice, false) + "\n" +
           Txt(TTS_MARKET_SELL_MONEY, false) + Money(row.currency, info->sellPrice, false) + "\n";
  const int rating = RatingText(info->state);
  // An unknown state drops the move as well as the rating, just as the spoken tip does.
  if (rating == 0) return out;
  return out + Txt(rating, false) + "\n" + ShownChange(MarketMgr::BuyChange(*info)) + "\n";
}

// Mirrors detailsTip: same good, same price side and same choice by mDealType. Price times amount
// is computed in 64 bits, so a high price does not overflow an int.
std::string MarketPanel::detailsBox(bool buy) const {
  const cfg::MarketCfg* row = dealRow();
  const MarketInfo* info = dealInfo();
  if (row == nullptr || info == nullptr) return {};
  const std::int64_t price = buy ? info->buyPrice : info->sellPrice;
  const std::int64_t total = price * mDealNum;
  const bool money = MoneyText(row->currency) != 0;
  const std::string amount =
      Txt(buy ? TTS_MARKET_BUY_NUM : TTS_MARKET_SELL_NUM, false) + std::to_string(mDealNum) + "\n";
  const std::string totalText = Txt(buy ? TTS_MARKET_BUY_ZONGJIA : TTS_MARKET_SELL_ZONGJIA, false);
  if (mDealType) {
    std::string out = goodsName(*row, false) + "\n";
    if (!money) return out;
    return out + Txt(buy ? TTS_MARKET_BUY_MONEY : TTS_MARKET_SELL_MONEY, false) +
           Money(row->currency, price, false) + "\n" + amount + totalText +
           Money(row->currency, total, false) + "\n";
  }
  // The short form without a money text shows the total's label with no figure. With one, buying
  // puts the total on the label's line and selling puts it on a line of its own.
  if (!money) return amount + totalText + "\n";
  if (buy) return amount + totalText + Money(row->currency, total, false) + "\n";
  return amount + totalText + "\n" + Money(row->currency, total, false) + "\n";
}

std::string MarketPanel::rankBox() const {
  const int id = selectedMarketId();
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(id);
  if (row == nullptr) return {};
  std::string out = goodsName(*row, false) + "\n";
  const MarketInfo* info = MarketMgr::Instance().GetMarketInfo(id);
  if (info == nullptr || MoneyText(row->currency) == 0) return out;
  const int c = row->currency;
  out += Txt(TTS_NOW_BUY, false, {Money(c, info->buyPrice, false)}) + "\n" +
         Txt(TTS_BUY, false, {Money(c, info->todayInitBuyPrice, false)}) + "\n" +
         Txt(TTS_NOW_SELL, false, {Money(c, info->sellPrice, false)}) + "\n" +
         Txt(TTS_SELL, false, {Money(c, info->todayInitSellPrice, false)}) + "\n";
  // The fall list shows the buy change and the rise list the sell change. rankTip chooses the same
  // way, and the two have to match for the spoken and shown rates to agree.
  if (mMenu == L::Depreciate)
    return out + Txt(TTS_DEPRECIATE_RATE, false) + Rate(MarketMgr::BuyChange(*info), false) + "\n";
  return out + Txt(TTS_RISE_RATE, false) + Rate(MarketMgr::SellChange(*info), false) + "\n";
}

void MarketPanel::setMarketInfoPos() {
  if (m_contrast_info == nullptr) return;
  engine::Vector3 p = m_contrast_info->LocalPosition();
  // Only the distance from the centre is taken from the current position, since an earlier call
  // may have left it negative. With x at -300 the box goes to 300 for a bar in the first half and
  // to -300 otherwise, however often this runs.
  const float x = p.x < 0 ? -p.x : p.x;
  // The box stands on the side away from the selected bar.
  p.x = mMarkteInfoIndex < ListCol() / 2 ? x : -x;
  m_contrast_info->SetLocalPosition(p);
}

// --- Records ---------------------------------------------------------------------------------

std::string MarketPanel::recordText(const market::msg::MarketRecordRoleInfo& record,
                                    bool isTTS) const {
  // A record may name a good that has no row in the table. It is still listed with its time and
  // numbers, but with name, unit and currency left empty.
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(record.marketCfgId);
  const std::string name = row != nullptr ? goodsName(*row, isTTS) : std::string();
  const std::string unit = row != nullptr ? unitOf(*row, isTTS) : std::string();
  // The arguments fill the text by position: time, name, amount, unit, sum. Despite its name,
  // consumeSilver is not always read as silver: the currency name added below comes from the
  // good's row.
  std::string out = Txt(record.buyOrSell ? TTS_RECORD_BUY : TTS_RECORD_SELL, isTTS,
                        {Utils::GetOneTime(record.buyOrSellTime, isTTS, true), name,
                         Num(record.buyOrSellNum, isTTS), unit, Num(record.consumeSilver, isTTS)});
  const int currency = row != nullptr ? NameText(row->currency) : 0;
  return currency != 0 ? out + Txt(currency, isTTS) : out;
}

void MarketPanel::fillRecordList(int index) {
  std::vector<std::string> labels;
  for (const auto& r : mMarketRecordRoleInfos) labels.push_back(recordText(r, false));
  // All records are labelled and fillBars cuts out the page. It may clamp the index, so its answer
  // is stored; tipText adds the page offset to mRecordIndex to find the record to speak.
  mRecordIndex = fillBars(labels, index);
}

// --- The sell list ---------------------------------------------------------------------------

void MarketPanel::fillBagItem() {
  MarketMgr& mgr = MarketMgr::Instance();
  // The list is rebuilt from the bag each time: gems first, then items. Goods for which the
  // manager has no market data are skipped, so each entry is a market id that selectedMarketId can
  // return.
  mMarketMenuList.clear();
  std::vector<int> gems = hub::Bag().GetGemCfgIdListInBag();
  // Sorting by id keeps the gems in the same order whatever order the bag reports, so 12, 5 is
  // listed as 5, 12 and a kept bar index stays meaningful.
  std::sort(gems.begin(), gems.end());
  for (int gem : gems)
    if (const MarketInfo* info = mgr.GetMarketInfoForGemCfgId(gem))
      mMarketMenuList.push_back(info->marketCfgId);
  using T = cfg::ItemType;
  // The order of the types here is the order of the items in the list. An item of a type not named
  // here does not appear for sale.
  for (int type : {T::Gem, T::EquipUpgrade, T::Forge, T::Skill, T::Buddy, T::Treasure, T::CanUse,
                   T::Compose, T::Sundry})
    for (int item : hub::Bag().GetItemCfgIdList(type))
      if (const MarketInfo* info = mgr.GetMarketInfoForItemCfgId(item))
        mMarketMenuList.push_back(info->marketCfgId);
}

}  // namespace trade
