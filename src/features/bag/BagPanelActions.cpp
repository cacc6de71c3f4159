// The bag's actions: using an item, selling an item or a gem to the commodity market or a
// scripture item to the scripture vendor (with their count dialogs), and the equipment actions
// (the automatic change to better pieces, selling one piece, selling every worse piece), each
// with what is said when the answer comes and where the panel goes after it.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/ItemTables.h"
#include "config/KongfuTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "config/TradeTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/bag/BagPanel.h"
#include "features/bag/EquipAnnouncements.h"
#include "features/bag/EquipmentMgr.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/ItemMsg.h"
#include "features/bag/ItemUse.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/MarketEvent.h"
#include "hub/ScriptureEvent.h"
#include "net/DropMsg.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"

namespace bag {

namespace {

using Menu = BagPanel::Menu;
using MenuType = BagPanel::MenuType;

constexpr int kKongfuSoulDrop = 4;  // cfg::DropType of a kongfu soul

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// "#" + sound id + "#": the sound marker of a constant; nothing when the constant is unset.
std::string Marker(const std::string& audioId) {
  return audioId.empty() ? std::string() : "#" + audioId + "#";
}

// A missing row is logged and yields an empty name, so a caller that builds a sentence around the
// name still speaks the rest of it.
std::string ItemName(int itemId) {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(itemId);
  if (row == nullptr) {
    engine::Log::Error("[BagPanel.ItemName] no item row, itemId=" + std::to_string(itemId));
    return {};
  }
  return Utils::GetTTSText(row->name, row->namePinyin);
}

// The sound constant of a market currency (0 copper, 1 silver, 2 gold, 3 glory); null for
// any other.
const std::string* CurrencyMarker(int currency) {
  // The result points at the constant itself, so nothing is copied or owned by the caller. It must
  // be tested for null before use: OnMarketSell leaves out the whole price sentence when the
  // currency has no sound.
  switch (currency) {
    case 0:
      return &cfg::Consts::DROP_AUDIO_EFFECT_COPPER;
    case 1:
      return &cfg::Consts::DROP_AUDIO_EFFECT_SILVER;
    case 2:
      return &cfg::Consts::DROP_AUDIO_EFFECT_GOLD;
    case 3:
      return &cfg::Consts::DROP_AUDIO_EFFECT_GLORY;
    default:
      return nullptr;
  }
}

// A 64-bit amount as the 32-bit field of a request, clamped (and logged) when it does not fit.
std::int32_t ToField(std::int64_t v, const char* where) {
  // The bound is held in 64 bits so that the comparison is made before any narrowing. An amount of
  // 3000000000 is sent as 2147483647, and a negative one as 0.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (v > kMax || v < 0) {
    engine::Log::Error(std::string("[BagPanel.") + where + "] amount " + std::to_string(v) +
                       " does not fit the request, clamped");
    return v < 0 ? 0 : static_cast<std::int32_t>(kMax);
  }
  return static_cast<std::int32_t>(v);
}

// Brings the page and the bar back into a list that now holds n entries (n above 0) after a
// sale: the last page when the page is past it, and the bar moved back when it is past the
// entries of a partial page. The bar correction is made on every page, not only on the last.
void AfterSaleIndex(int n, int& page, int& index) {
  // Pages count from 0 and index is the bar within the page. Subtracting 1 first keeps a full page
  // from opening an empty one after it: n = PAGE_SIZE gives last = 0, and n = PAGE_SIZE + 1 gives
  // last = 1.
  const int last = (n - 1) / BagPanel::PAGE_SIZE;
  if (page > last) page = last;
  // r is the number of entries on a partial last page, and 0 means that every page is full and any
  // bar is valid. With n = 2 * PAGE_SIZE + 1, r is 1, so any bar above 0 moves to bar 0.
  const int r = n % BagPanel::PAGE_SIZE;
  if (r != 0 && index >= r) index = r - 1;
  if (index >= n) index = n - 1;
}

// The same after a use: when the page had to move back to the new last page, which is then
// full, its last bar is selected; on the last page a bar past its entries moves back.
void AfterUseIndex(int n, int& page, int& index) {
  // Take n = PAGE_SIZE with page 1 and bar 0, the state after the single entry of the second page
  // is used up. Then last is 0, the page moves back, r is 0, and the bar becomes PAGE_SIZE - 1,
  // which is the entry just before the vanished one.
  const int last = (n - 1) / BagPanel::PAGE_SIZE;
  const bool movedBack = page > last;
  if (movedBack) page = last;
  if (page == last) {
    const int r = n % BagPanel::PAGE_SIZE;
    if (r == 0) {
      if (movedBack) index = BagPanel::PAGE_SIZE - 1;
    } else if (index >= r) {
      index = r - 1;
    }
  }
  // A page before the last one is full, so its bar needs no correction above. This line acts just
  // on an index that was already PAGE_SIZE or more.
  if (index >= n) index = n - 1;
}

}  // namespace

// --- Use and sale entries -------------------------------------------------------------------

std::optional<hub::ITrade::MarketInfo> BagPanel::SelectedCommodity() const {
  // Gems are looked up by gem id and everything else by item id, so the menu type must be tested
  // first. A type that holds neither gives nullopt, which the callers treat as nothing the market
  // deals in.
  if (mMenuType == MenuType::Gem) return hub::Trade().GetMarketInfoForGemCfgId(SelectedGemId());
  if (ItemTypeOf(mMenuType) >= 0) return hub::Trade().GetMarketInfoForItemCfgId(SelectedItemId());
  return std::nullopt;
}

void BagPanel::UseCountEntry() {
  const int id = SelectedItemId();
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(id);
  // Being a market commodity is enough to pass here even when the item cannot be used, because the
  // operations menu also leads to the sale. The refusal is for an item that offers neither.
  if (!SelectedCommodity() && (row == nullptr || !row->ifCanUse)) {
    SpeakTip(T(TTS_NOT_CAOZUO));
    return;
  }
  const std::int64_t held = ItemMgr::Instance().GetItemNum(id);
  // Reset before both ways out: CaoZuoUse sends mUseNum, and a path that skips the count dialog
  // must not carry over the count of an earlier item.
  mUseNum = 1;
  // With fewer than two held there is nothing to choose. An item tied to a random task also skips
  // the count dialog, so it goes on with a count of 1 however many are held.
  if ((row != nullptr && row->randomTaskCfgId > 0) || held < 2) {
    OpenCaoZuo();
    return;
  }
  ShowList(false);
  mCanUseNum = static_cast<int>(std::min<std::int64_t>(held, std::numeric_limits<int>::max()));
  mMenu = Menu::UseNum;
  mFristTimeInBag = true;
  tips();
}

// The order decides where the tap leads. A thing that can be dealt opens the operations menu, then
// an open market commodity goes to the market sale, then the scripture vendor is tried, and what
// none of them takes is refused aloud.
void BagPanel::ItemListDoubleTap() {
  const int id = SelectedItemId();
  if (hub::Trade().CanDeal(0, id)) {
    OpenCaoZuo();
    return;
  }
  const std::optional<hub::ITrade::MarketInfo> info = SelectedCommodity();
  if (info && info->opened) {
    MarketSaleEntry(*info, false);
    return;
  }
  if (hub::Skills().IsCanSell(id) >= 1) {
    // The scripture vendor buys whether or not the market was entered.
    mSellNum = 1;
    mMenu = Menu::SellInfo;
    ShowList(false);
    fillItemInfo();
    tips();
    return;
  }
  SpeakTip(T(TTS_NOT_SELL));
}

// The same order as ItemListDoubleTap without the scripture vendor, which takes no gems. The deal
// check is asked with 2 here and 0 there, so the two calls are not interchangeable.
void BagPanel::GemListDoubleTap() {
  if (hub::Trade().CanDeal(2, SelectedGemId())) {
    OpenCaoZuo();
    return;
  }
  const std::optional<hub::ITrade::MarketInfo> info = SelectedCommodity();
  if (info && info->opened) {
    MarketSaleEntry(*info, false);
    return;
  }
  SpeakTip(T(TTS_NOT_SELL));
}

// Every refusal comes before the first change of state, so a refused sale leaves the menu, the
// areas and the count as they were. Each has its own sentence: unknown row, subcategory not open,
// then mIsTrue not set.
void BagPanel::MarketSaleEntry(const hub::ITrade::MarketInfo& info, bool fromCaoZuo) {
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(info.marketCfgId);
  if (row == nullptr) {
    engine::Log::Error("[BagPanel.MarketSaleEntry] no market row, marketCfgId=" +
                       std::to_string(info.marketCfgId));
    SpeakTip(T(TTS_NOT_SELL));
    return;
  }
  if (!hub::Trade().IsSubCategoryFunctionOpen(row->category, row->subCategory)) {
    SpeakTip(T(TTS_FUNCTION_ON_OPEN));
    return;
  }
  if (!mIsTrue) {
    SpeakTip(T(TTS_NOT_LEVEL));
    return;
  }
  mSellNum = 1;
  mMenu = Menu::SellInfo;
  ShowList(false);
  // Coming from the operations menu, the grid is on screen and has to give way to the info area.
  // The double taps come from a list, where hiding the list is enough.
  if (fromCaoZuo) {
    ShowGrid(false);
    ShowInfo(true);
  }
  fillItemInfo();
  tips();
}

void BagPanel::CaoZuoSell() {
  // The commodity of the thing the list holds: a gem's in the gem lists, an item's elsewhere.
  const std::optional<hub::ITrade::MarketInfo> info = SelectedCommodity();
  if (!info || !info->opened) {
    SpeakTip(T(TTS_NOT_SELL));
    return;
  }
  MarketSaleEntry(*info, true);
}

void BagPanel::CaoZuoUse() {
  // Other categories are ignored without a word, before the item is even looked up.
  if (mMenuType != MenuType::Treasure && mMenuType != MenuType::CanUse) return;
  const int id = SelectedItemId();
  if (const std::string refusal = ItemUseRefusal(id); !refusal.empty()) {
    SpeakTip(refusal);
    return;
  }
  // The menu leaves CaoZuo before the request is made. Useing is also the value AwaitAnswer
  // watches, so it has to be in place before that routine starts.
  mMenu = Menu::Useing;
  ShowGrid(false);
  if (!ItemMgr::Instance().UseItem(id, mUseNum)) {
    // Nothing was sent, so no answer comes: the operations menu is given back.
    mMenu = Menu::CaoZuo;
    ShowGrid(true);
    SpeakTip(shell::RefusalText(cfg::Function::Bag, TTS_CANNOT_DO_NOW));
    return;
  }
  // Started under the kAnswerWait key so that OnUseItem can stop it by the same key when the
  // answer comes.
  StartRoutine(kAnswerWait, AwaitAnswer(Menu::Useing));
}

// Gives the player back a working menu when a request gets no answer. It waits until mMenu differs
// from the value it was started with or until kAnswerWaitSeconds have passed, and serves both the
// use of an item and the automatic equipment change.
engine::Routine BagPanel::AwaitAnswer(Menu waiting) {
  co_await engine::UntilOr([this, waiting] { return mMenu != waiting; }, kAnswerWaitSeconds);
  // If the menu has moved on, something else already took over, and on a hidden panel there is
  // nothing to restore, so the routine ends silently in both cases.
  if (mMenu != waiting || !IsShow()) co_return;
  engine::Log::Error("[BagPanel.AwaitAnswer] no answer came, menu=" +
                     std::to_string(static_cast<int>(waiting)));
  if (waiting == Menu::Useing) {
    mMenu = Menu::CaoZuo;
  } else {
    mMenu = Menu::Equip;
    // The flag has to fall together with the menu, because SellAllWorseEquipment does nothing
    // while it is set.
    mChangeEquip = false;
  }
  ShowGrid(true);
  SpeakTip(T(TTS_CANNOT_DO_NOW));
}

// --- Counts ------------------------------------------------------------------------------------

void BagPanel::ChangeUseNum(int dir, bool longStep) {
  // Keeps mUseNum between 1 and mCanUseNum, which UseCountEntry set from the held amount. A long
  // step that would leave the range stops at its end: were LONG_STEP 10, a count of 7 would go
  // down to 1, and up to 12 if 12 are usable.
  if (dir < 0) {
    if (!longStep) mFristTimeInBag = false;
    ProjectUtils::PlayAudioSwipeLeft();
    if (!longStep) {
      if (mUseNum > 1) --mUseNum;
    } else {
      mUseNum = mUseNum > LONG_STEP ? mUseNum - LONG_STEP : 1;
    }
  } else {
    if (!longStep) mFristTimeInBag = false;
    ProjectUtils::PlayAudioSwipeRight();
    if (!longStep) {
      if (mUseNum < mCanUseNum) ++mUseNum;
    } else {
      // The sum is made in 64 bits because mCanUseNum can be the largest int, and adding LONG_STEP
      // to a count near it would overflow.
      mUseNum = static_cast<int>(
          std::min<std::int64_t>(mCanUseNum, static_cast<std::int64_t>(mUseNum) + LONG_STEP));
    }
  }
  tips();
}

// The lower end is 1 for every sale, while the upper end depends on the buyer: the market is bound
// by its trade limit and the held amount, the scripture vendor by the held amount alone.
void BagPanel::ChangeSellNum(int dir, bool longStep) {
  const bool isGem = mMenuType == MenuType::Gem;
  const int id = isGem ? SelectedGemId() : SelectedItemId();
  const std::int64_t n = mSellNum;
  std::int64_t next = n;
  if (dir < 0) {
    ProjectUtils::PlayAudioSwipeLeft();
    if (!longStep)
      next = n > 1 ? n - 1 : n;
    else
      next = n > LONG_STEP ? n - LONG_STEP : 1;
  } else {
    ProjectUtils::PlayAudioSwipeRight();
    const std::int64_t held =
        isGem ? EquipmentMgr::Instance().GetGemNum(id) : ItemMgr::Instance().GetItemNum(id);
    // Gems, and items the scripture vendor does not take, are bound by the market's limit. An item
    // the vendor takes skips it, even if it is a market commodity too.
    if (isGem || hub::Skills().IsCanSell(id) < 1) {
      // Stays 0 when there is no commodity or no row, so each upward step is then refused with the
      // deal limit sentence.
      std::int64_t limit = 0;
      if (const std::optional<hub::ITrade::MarketInfo> info = SelectedCommodity()) {
        if (const cfg::MarketCfg* row = cfg::MarketCfg::Get(info->marketCfgId))
          limit = row->tradeLimit;
        else
          engine::Log::Error("[BagPanel.ChangeSellNum] no market row, marketCfgId=" +
                             std::to_string(info->marketCfgId));
      }
      // Returns before the count, the info area and the sound are touched. Past this point n is
      // below the limit, which is why the single step below needs to compare with the held amount
      // only.
      if (n >= limit) {
        SpeakTip(T(TTS_DEAL_LIMIT));
        return;
      }
      if (!longStep)
        next = n < held ? n + 1 : n;
      else if (held >= n + LONG_STEP && limit >= n + LONG_STEP)
        next = n + LONG_STEP;
      else
        next = limit < held ? limit : held;
    } else {
      if (!longStep)
        next = n < held ? n + 1 : n;
      else
        next = held >= n + LONG_STEP ? n + LONG_STEP : held;
    }
  }
  // The clamp also covers a held amount of 0, which the long step would otherwise pass on as a
  // count of 0, and it keeps a 64-bit amount within int.
  mSellNum = static_cast<int>(std::clamp<std::int64_t>(next, 1, std::numeric_limits<int>::max()));
  fillItemInfo();
  tips();
  ProjectUtils::PlayAudio(cfg::Consts::AUDIO_MARKET_JIA_OR_JIAN, 1, 0, "");
}

// --- Sale -------------------------------------------------------------------------------------

void BagPanel::Sell() {
  // Tries the market, then the scripture vendor, and failing both says why. Categories that are
  // neither gems nor sellable items keep id 0 and no commodity, so they fall through to the
  // refusals at the end.
  const bool isGem = mMenuType == MenuType::Gem;
  const bool isItem = ItemTypeOf(mMenuType) >= 0 && mMenuType != MenuType::OtherItem &&
                      mMenuType != MenuType::KnowledgeBook;
  const int id = isGem ? SelectedGemId() : isItem ? SelectedItemId() : 0;
  const std::optional<hub::ITrade::MarketInfo> info =
      isGem || isItem ? SelectedCommodity() : std::nullopt;
  // The scripture vendor buys items only, and takes them while the market's commodity is shut.
  const int kind = isItem ? hub::Skills().IsCanSell(id) : -1;
  const bool scripture = kind == 1 || kind == 2;
  // An open commodity goes to the market even if the vendor would take it. A shut one goes to the
  // vendor when kind is 1 or 2. A shut one the vendor does not take is still offered to
  // MarketSell, whose refusal is then spoken.
  if (info && (info->opened || !scripture)) {
    mMenu = Menu::Selling;
    // The price known here travels with the request. When it no longer holds, the answer is
    // PriceChanged and OnMarketSell reopens the count dialog.
    if (!hub::Trade().MarketSell(info->marketCfgId, mSellNum, info->sellPrice)) {
      // Refused here: nothing was sent and no answer comes.
      mMenu = Menu::SellInfo;
      SpeakTip(T(TTS_CANNOT_DO_NOW));
    }
    return;
  }
  if (scripture) {
    const int rowId = hub::Skills().GetWuxueSellCfgid(id);
    const cfg::WuxueSellCfg* row = cfg::WuxueSellCfg::Get(rowId);
    if (row == nullptr) {
      engine::Log::Error("[BagPanel.Sell] no scripture sale row, id=" + std::to_string(rowId));
      SpeakTip(T(TTS_NOT_SELL));
      return;
    }
    // Kind 1 is paid in silver and kind 2 in pieces of an item, so the return per unit comes from
    // different columns. It is widened to 64 bits before the multiplication, and ToField narrows
    // the product: 3 sold at 200 each sends 600.
    const std::int64_t each = kind == 1 ? row->returnsilver : row->itemnum;
    const std::int32_t total = ToField(each * mSellNum, "Sell");
    mMenu = Menu::Selling;
    if (!hub::Skills().SellWuxue(id, mSellNum, total)) {
      mMenu = Menu::SellInfo;
      SpeakTip(T(TTS_CANNOT_DO_NOW));
    }
    return;
  }
  // Neither buyer takes it, so the most specific reason is chosen: the id has no row, fewer are
  // held than asked for, or the thing is simply not for sale.
  const bool hasRow = isGem ? cfg::GemCfg::Get(id) != nullptr : cfg::ItemCfg::Get(id) != nullptr;
  const std::int64_t held =
      isGem ? EquipmentMgr::Instance().GetGemNum(id) : ItemMgr::Instance().GetItemNum(id);
  if (!hasRow)
    SpeakTip(T(TTS_NONE_ITEM));
  else if (held < mSellNum)
    SpeakTip(T(TTS_SELL_ITEM_NUM_ERROR));
  else
    SpeakTip(T(TTS_NOT_SELL));
}

void BagPanel::OnMarketSell(const MarketSellAnswer& answer) {
  if (answer.result == MarketSellAnswer::PriceChanged) {
    // Said without restarting the tip count; the new price is heard in the tip after it.
    WhenSpoken(Say(T(TTS_CHANGE_PRICE)), [this] {
      mSellNum = 1;
      mMenu = Menu::SellInfo;
      ShowGrid(false);
      ShowInfo(true);
      fillItemInfo();
      tips();
    });
    return;
  }
  if (answer.result != MarketSellAnswer::Success) {
    // Any other result is a sale the market refused. It is said and the count dialog given
    // back: left silent, the player would never hear the refusal and would stay in Selling,
    // where only a swipe down answers.
    if (mMenu != Menu::Selling) return;
    engine::Log::Error("[BagPanel.OnMarketSell] sale refused, result=" +
                       std::to_string(answer.result));
    WhenSpoken(SpeakTip(T(TTS_SELL_FAILED)), [this] {
      mMenu = Menu::SellInfo;
      ShowGrid(false);
      ShowInfo(true);
      fillItemInfo();
      tips();
    });
    return;
  }
  mSellNum = 1;
  // Stays empty when the commodity or its currency is unknown. The sale did succeed, so the list
  // is still reloaded below even with no price to say.
  std::string text;
  const std::optional<hub::ITrade::MarketInfo> info =
      hub::Trade().GetMarketInfo(answer.marketCfgId);
  const cfg::MarketCfg* row = cfg::MarketCfg::Get(answer.marketCfgId);
  if (!info || row == nullptr) {
    engine::Log::Error("[BagPanel.OnMarketSell] unknown commodity, marketCfgId=" +
                       std::to_string(answer.marketCfgId));
  } else if (const std::string* marker = CurrencyMarker(row->currency)) {
    // Both factors are widened before multiplying: 50000 sold at 50000 each makes 2500000000,
    // which does not fit 32 bits.
    const std::int64_t total =
        static_cast<std::int64_t>(info->sellPrice) * static_cast<std::int64_t>(answer.amount);
    text =
        T(TTS_SELL_PRICE_SILVER, {N(total)}) + CurrencyWord(row->currency, true) + Marker(*marker);
  }
  WhenSpoken(SpeakTip(text), [this] { AfterMarketSale(); });
}

// Shared by the market and scripture answers. It fetches the list again, since the sold entry may
// be gone, and then picks the nearest place that still has something to show: the same list, the
// gem submenu or the bag's top menu.
void BagPanel::AfterMarketSale() {
  if (mMenuType == MenuType::Gem)
    mListItemCfgId = EquipmentMgr::Instance().GetGemCfgIdListInBag();
  else if (const int type = ItemTypeOf(mMenuType); type >= 0)
    mListItemCfgId = ItemMgr::Instance().GetItemCfgIdList(type);
  const int n = static_cast<int>(mListItemCfgId.size());
  // For gems this counts both types together, so the top menu is reached when no gem at all is
  // left.
  if (n == 0) {
    mMenu = Menu::Menu;
    ShowAreas(true, false, false);
    mFristTimeInBag = true;
    initMenus();
    fillMenus();
    tips();
    return;
  }
  if (mMenuType == MenuType::Gem) {
    const int gemType = static_cast<int>(mGemMenu);
    // The fetched gem list mixes the types, while the screen shows one of them, so it has to be
    // filtered before page and bar are corrected against its size.
    if (gemType != 0 && gemType != 1) return;
    std::vector<int> kept;
    for (int gemId : mListItemCfgId) {
      const cfg::GemCfg* gem = cfg::GemCfg::Get(gemId);
      if (gem != nullptr && gem->type == gemType) kept.push_back(gemId);
    }
    mListItemCfgId = std::move(kept);
    const int size = static_cast<int>(mListItemCfgId.size());
    // This type is sold out but the other is not. If the last primary gem goes while 3 advanced
    // ones remain, n is 3 and size is 0, and the player lands in the gem submenu instead of the
    // bag's top menu.
    if (size == 0) {
      ShowAreas(true, false, false);
      mMenu = Menu::Gem;
      mMenuType = MenuType::Gem;
      mGemMenuIndex = 0;
      mGemMenu = GemMenu::Primary;
      initGemMenus();
      fillGemMenus();
      tips();
      return;
    }
    AfterSaleIndex(size, mPage, mGemIndex);
    mMenu = gemType == 0 ? Menu::Primary : Menu::Advanced;
    ShowList(true);
    ShowInfo(true);
    fillItemList();
    fillItemInfo();
    tips();
    return;
  }
  const Menu listMenu = ListMenuOf(mMenuType);
  // Menu::Menu here means that the category has no list of its own to return to, so nothing is
  // redrawn.
  if (listMenu == Menu::Menu) return;
  AfterSaleIndex(n, mPage, mAllItemIndex);
  mMenu = listMenu;
  mFristTimeInBag = true;
  ShowAreas(false, true, true);
  fillItemList();
  fillItemInfo();
  tips();
}

void BagPanel::OnSSellWuxue(int result, int gainitemid, int sellprice) {
  std::string text;
  if (result != ScriptureEvent::Success) {
    // A refused sale is said (a refusal the player never hears cannot be told from a lost
    // answer); the list is then reloaded as after a sale.
    engine::Log::Error("[BagPanel.OnSSellWuxue] sale refused, result=" + std::to_string(result));
    text = T(TTS_SELL_FAILED);
  } else if (gainitemid <= 0) {
    // Without a gained item the payment is silver and sellprice is the amount. In the branch below
    // the same field is the number of gained items.
    text = T(TTS_SELL_PRICE_SILVER, {N(sellprice)}) + T(TTS_SILVER_ONE) +
           Marker(cfg::Consts::DROP_AUDIO_EFFECT_SILVER);
  } else {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(gainitemid);
    text = T(TTS_DECOMPOSE_PRICE_ITEM, {N(sellprice), ItemName(gainitemid)});
    // The item's own gain sound follows its name. A missing row has already been logged by
    // ItemName, and the sound is then left out.
    if (item != nullptr && item->gainAudioCfgId > 0)
      text += "#" + std::to_string(item->gainAudioCfgId) + "#,";
  }
  // The list of the category the sale was made from is reloaded, whatever the answer.
  WhenSpoken(SpeakTip(text), [this] { AfterMarketSale(); });
}

// --- Use answer -------------------------------------------------------------------------------

void BagPanel::OnUseItem(const item::msg::SUseItem& msg) {
  // mMenu stays Useing until the result has been spoken, so a wait left running could time out
  // during the speech and announce a failure for a use that was answered.
  StopRoutine(kAnswerWait);
  WhenSpoken(SpeakTip(ItemUseText(msg)), [this] {
    hub::Guide().Continue();
    mMenu = Menu::UseOver;
    const bool usable = mMenuType == MenuType::CanUse || mMenuType == MenuType::Treasure;
    // Using the last piece removes the entry, so the list is fetched again before page and bar are
    // corrected. For other categories the old list stays and the callback stops after the
    // correction, in UseOver.
    if (usable) mListItemCfgId = ItemMgr::Instance().GetItemCfgIdList(ItemTypeOf(mMenuType));
    const int n = static_cast<int>(mListItemCfgId.size());
    if (n > 0) {
      AfterUseIndex(n, mPage, mAllItemIndex);
      if (!usable) return;
      ShowAreas(false, true, true);
      mMenu = ListMenuOf(mMenuType);
      mFristTimeInBag = true;
      fillItemList();
      fillItemInfo();
      tips();
      return;
    }
    // The second sentence is started from within the callback of the first, so the result of the
    // use is heard before the player is told that nothing usable is left.
    WhenSpoken(SpeakTip(T(TTS_NOT_HAVE_CAN_USE_ITEM)), [this] {
      mMenu = Menu::Menu;
      ShowAreas(true, false, false);
      mFristTimeInBag = true;
      initMenus();
      fillMenus();
      tips();
    });
  });
}

// --- Equipment ----------------------------------------------------------------------------------

void BagPanel::StartAutoChange() {
  mMenu = Menu::ChangeEquiping;
  ShowGrid(false);
  // Blocks SellAllWorseEquipment while the change is under way. It is cleared when the request is
  // refused, when the wait times out, or in OnEquipChanged.
  mChangeEquip = true;
  WhenSpoken(SpeakTip(T(TTS_CHANGE_EQUIP)), [this] {
    // The request goes out after the announcement, and the menu may have changed during it. In
    // that case nothing is sent.
    if (mMenu != Menu::ChangeEquiping) return;
    if (!EquipmentMgr::Instance().AntoChangeBetterEquipment()) {
      // Nothing was sent, so no answer comes: the submenu is given back.
      mMenu = Menu::Equip;
      ShowGrid(true);
      mChangeEquip = false;
      SpeakTip(T(TTS_CANNOT_DO_NOW));
      return;
    }
    // Started after the request and not with the announcement, so the time spent speaking does not
    // count against the wait.
    StartRoutine(kAnswerWait, AwaitAnswer(Menu::ChangeEquiping));
  });
}

void BagPanel::OnAutoChangeEquipment(const std::vector<int>& ids) {
  // The menu remains ChangeEquiping through the cue and the announcement that follow, so the wait
  // would not end by itself and could report a lost answer in the middle of them.
  StopRoutine(kAnswerWait);
  StartRoutine("EquipAudioChanged", OnEquipAudioChanged(ids));
}

// The ids are taken by value because the routine suspends at the cue before it reads them. A
// reference could by then point to a vector that no longer exists.
engine::Routine BagPanel::OnEquipAudioChanged(std::vector<int> ids) {
  co_await PlayAnnouncementCue(cfg::Consts::AUDIO_CHANGE_EQUIPMENT, true,
                               [this](double end) { SetTipEnd(end); });
  const EquipAnnouncement a = AutoChangeAnnouncement(
      ids, {TTS_EQUIP_ZIZHI, TTS_TIP_EQUIPMENT_CHANGE_SUCCEED, "BagPanel.OnEquipAudioChanged"});
  WhenSpoken(SpeakTip(a.spoken), [this] { OnEquipChanged(); });
}

// Runs once the announcement is over. The guide goes on last, when the submenu is back and the
// flag is down.
void BagPanel::OnEquipChanged() {
  mMenu = Menu::Equip;
  ShowGrid(true);
  mChangeEquip = false;
  tips();
  hub::Guide().Continue();
}

void BagPanel::SellSelectedEquipment() {
  const int id = SelectedEquipId();
  const EquipmentMgr& equipment = EquipmentMgr::Instance();
  const equipment::msg::EquipmentInfo* info = equipment.GetEquipmentInfo(id);
  const cfg::EquipmentCfg* row = info ? cfg::EquipmentCfg::Get(info->equipmentCfgId) : nullptr;
  if (row == nullptr) {
    engine::Log::Error("[BagPanel.SellSelectedEquipment] unknown piece, instanceId=" +
                       std::to_string(id));
    SpeakTip(T(TTS_NONE_ITEM));
    return;
  }
  // The piece is compared with the one worn in the slot of its own type.
  const equipment::msg::EquipedEquipmentInfo* slot = equipment.GetEquipedEquipmentInfo(row->type);
  const equipment::msg::EquipmentInfo* worn =
      slot ? equipment.GetEquipmentInfo(slot->instanceId) : nullptr;
  // A sale needs a worn piece of at least the same quality. With quality 3 worn, a 3 can be sold
  // and a 4 is refused, and with an empty slot everything is refused, so the player cannot sell
  // what would be an improvement.
  if (worn == nullptr || worn->quality < info->quality) {
    SpeakTip(T(TTS_CONNOT_SELL, {Utils::GetTTSText(row->name, row->pinyin)}));
    return;
  }
  mMenu = Menu::Selling;
  ShowList(false);
  if (!EquipmentMgr::Instance().SellEquipment(id)) {
    mMenu = Menu::EquipList;
    ShowList(true);
    SpeakTip(shell::RefusalText(cfg::Function::FirstEquip, TTS_CANNOT_DO_NOW));
  }
}

void BagPanel::OnSellEquipEvent(const drop::msg::DropInfo& drop) {
  WhenSpoken(SpeakTip(Utils::GetDropInfo(drop, true, true, false)), [this] {
    // The list is fetched again after the drops have been spoken. If pieces remain, the equipment
    // list returns with page and bar corrected, otherwise the equipment submenu does.
    mListItemCfgId = EquipmentMgr::Instance().GetEquipmentInsIdListInBag();
    const int n = static_cast<int>(mListItemCfgId.size());
    if (n == 0) {
      mMenu = Menu::Equip;
      ShowAreas(true, false, false);
      mFristTimeInBag = true;
      initEquipMenus();
      fillEquipMenus();
    } else {
      AfterSaleIndex(n, mPage, mEquipMenuIndex);
      mMenu = Menu::EquipList;
      ShowInfo(true);
      ShowList(true);
      mFristTimeInBag = true;
      fillItemList();
      fillItemInfo();
    }
    tips();
  });
}

void BagPanel::SellAllWorseEquipment() {
  // While an automatic change is outstanding the worn pieces may still change, and with them what
  // counts as worse, so the command is ignored without a word.
  if (mChangeEquip) return;
  if (!EquipmentMgr::Instance().GetCanSellEquipmentInBag()) {
    SpeakTip(T(TTS_NOT_HAVE_SELL_EQUIPMENT));
    return;
  }
  mMenu = Menu::Selling;
  ShowGrid(false);
  // On success the menu stays in Selling with the grid hidden until OnSellRquipmentCopper restores
  // both.
  if (!EquipmentMgr::Instance().SellAllEquipmentInBag()) {
    mMenu = Menu::Equip;
    ShowGrid(true);
    SpeakTip(T(TTS_CANNOT_DO_NOW));
  }
}

std::string BagPanel::SellAllText(std::int64_t sellcopper,
                                  const std::vector<drop::msg::DropInfo>& drops) const {
  std::string text;
  // Copper of 0 is left out instead of being read as a number, so an answer with neither copper
  // nor souls gives an empty text.
  if (sellcopper != 0)
    text +=
        T(TTS_AKEYFORSELL, {N(sellcopper)}) + Marker(cfg::Consts::DROP_AUDIO_EFFECT_COPPER) + ",";
  // Every kongfu soul of the answer, in the drops' order.
  std::vector<const cfg::KongfuSoulCfg*> souls;
  for (const drop::msg::DropInfo& drop : drops)
    for (const drop::msg::DropDetailInfo& entry : drop.setDropDetailInfo) {
      // Drops of other types are passed over and not spoken.
      if (entry.dropType != kKongfuSoulDrop) continue;
      if (const cfg::KongfuSoulCfg* soul = cfg::KongfuSoulCfg::Get(entry.id))
        souls.push_back(soul);
      else
        engine::Log::Error("[BagPanel.SellAllText] no kongfu soul row, id=" +
                           std::to_string(entry.id));
    }
  hub::ISkills& skills = hub::Skills();
  // The threshold counts drops, not souls. Five drops holding three souls of quality 1 and two of
  // quality 2 give two phrases with the counts 3 and 2, while four drops or fewer name every soul
  // with its level and quality.
  if (drops.size() > 4) {
    // Many drops: one count per quality, the lowest first.
    std::map<int, std::int64_t> byQuality;
    for (const cfg::KongfuSoulCfg* soul : souls) ++byQuality[soul->quality];
    for (const auto& [quality, count] : byQuality)
      text += skills.GetKongfuSoulQuality(quality, true) + T(TTS_LEVEL) + T(TTS_KONGFUSOUL) +
              N(count) + T(TTS_GE);
  } else {
    for (const cfg::KongfuSoulCfg* soul : souls)
      text += N(soul->level) + T(TTS_LEVEL) + skills.GetKongfuSoulQuality(soul->quality, true) +
              T(TTS_LEVEL) + T(TTS_KONGFUSOUL) + Utils::GetTTSText(soul->name, soul->pinyin);
  }
  return text;
}

void BagPanel::OnSellRquipmentCopper(std::int64_t sellcopper,
                                     const std::vector<drop::msg::DropInfo>& drops) {
  WhenSpoken(SpeakTip(SellAllText(sellcopper, drops)), [this] {
    // The selection returns to the first entry before the submenu is rebuilt, and the grid is
    // shown after it has been filled.
    mEquipIndex = 0;
    mMenu = Menu::Equip;
    initEquipMenus();
    fillEquipMenus();
    ShowGrid(true);
    tips();
  });
}

}  // namespace bag
