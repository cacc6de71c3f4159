#pragma once
// MarketPanel: the spoken panel of the commodity market. Opened by name "MarketPanel" with no
// parameter (the operation menu) or with a ShowMarketParam (hub/ShopParams.h): a commodity
// (Item), a category's sub-categories (Paging) or the role's goods that the market buys (Sell).
// Showing it enters the market's data and asks for the move to the market map; the first level
// is built when the market map has loaded, and until then the panel waits, deaf to gestures
// but a swipe down (which closes it). Leaving the map (swipe up on the operation menu, swipe
// down anywhere) hides it once the next map has loaded.
//
// The levels form a tree walked by gestures: the operation menu (rank lists, buy, sell,
// records), the rank lists of today's movers, the categories, sub-categories and goods lists,
// and the buy and sell details, where swipes left and right choose the amount and a double tap
// trades. The grid (3 x 4) or the bars (10 a page) show the level's entries; the box shows the
// selected good. While a trade is on its way the panel ignores every gesture; the answer is
// spoken and, when that speech has ended (or was refused), the list comes back.
//
// Where the panel differs from a plain reading of its data: a trade names the good chosen when
// the details opened (a list that changed meanwhile never makes it buy another good), and a
// good that left the market while its amount is chosen leaves the choice, said so; the trend
// words, rates and lists follow MarketMgr's BuyChange / SellChange (a rise list speaks sell
// rises, a fall list buy falls, no percentage without an opening price); a price change
// reopens the details the way they were opened; a refusal here (the manager's too) gives the
// panel back and is spoken; a purchase without an answer in time gives the details back.
//
// Split by concern: MarketPanel.cpp the menu tree and navigation, MarketPanelTexts.cpp the
// texts and tips, MarketPanelTrading.cpp buying, selling and the market's events. While shown
// the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/trade/MarketMgr.h"
#include "features/trade/MarketMsg.h"
#include "hub/ShopParams.h"
#include "shell/SpokenPanel.h"

struct MarketSellAnswer;

namespace cfg {
struct MarketCfg;
struct MarketCategoryCfg;
struct SubCategory;
}  // namespace cfg

namespace trade {

class MarketPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MarketPanel";

  enum class Menu {
    Menu = 0,
    Contrast = 1,
    Buy = 2,
    Sell = 3,
    HaveSubCategory = 4,
    NoSubCategory = 5,
    HaveSubCategoryMenuList = 6,
    BuyInfo = 7,
    SellInfo = 8,
    Rise = 9,
    Depreciate = 10,
    CaoZuoMenu = 11,
    UpLeaveing = 12,
    DownLeaveing = 13,
    Buying = 14,
    Selling = 15,
    Record = 16
  };
  enum class CaoZuoMenu { Contrast = 0, Buy = 1, Sell = 2, Record = 3 };
  enum class ContrastMenu { Rise = 0, Depreciate = 1 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int kPageSize = 10;
  // A trade sent and not answered within this many seconds gives the details back.
  static constexpr double kAnswerWaitSeconds = 10;

  static constexpr int TTS_MARKET_HOT = 2701;
  static constexpr int TTS_MARKET_DECLINE = 2702;  // the word of a rise
  static constexpr int TTS_MARKET_STEADY = 2703;
  static constexpr int TTS_MARKET_INCREASE = 2704;  // the word of a fall
  static constexpr int TTS_MARKET_SLUMP = 2705;
  static constexpr int TTS_MARKET_BUY = 2706;
  static constexpr int TTS_MARKET_SELL = 2707;
  static constexpr int TTS_MARKET_OPEN_TIME = 2708;
  static constexpr int TTS_MARKET_MENU = 2710;
  static constexpr int TTS_MARKET_HINT = 2711;
  static constexpr int TTS_MARKET_BUY_DEFEATED = 2712;
  static constexpr int TTS_MARKET_BUY_NUM = 2713;
  static constexpr int TTS_MARKET_SELL_NUM = 2714;
  static constexpr int TTS_MARKET_BUY_ZONGJIA = 2715;
  static constexpr int TTS_MARKET_SELL_ZONGJIA = 2716;
  static constexpr int TTS_MARKET_BUY_HINT = 2717;
  static constexpr int TTS_MARKET_SELL_HINT = 2718;
  static constexpr int TTS_MARKET_BUY_JIEMIAN = 2719;
  static constexpr int TTS_MARKET_SELL_JIEMIAN = 2720;
  static constexpr int TTS_MARKET_FEN_YE = 2722;
  static constexpr int TTS_MARKET_BUY_MONEY = 2723;
  static constexpr int TTS_MARKET_SELL_MONEY = 2724;
  static constexpr int TTS_DOUBLE_CLICK = 2725;
  static constexpr int TTS_MARKET_CAOZUO_MENU = 2726;
  static constexpr int TTS_MARKET_ITEM_STATE = 2727;
  static constexpr int TTS_NOT_HAVE_ITEM = 2728;
  static constexpr int TTS_NOT_LEVEL = 2729;
  static constexpr int TTS_IN_TEAM = 4432;
  static constexpr int TTS_CONTRAST = 2730;
  static constexpr int TTS_BUY_MENU = 2731;
  static constexpr int TTS_SELL_MENU = 2732;
  static constexpr int TTS_DEAL_MENU = 2733;
  static constexpr int TTS_BAIFENBI = 2734;
  static constexpr int TTS_NOT_ITEM = 2735;
  static constexpr int TTS_NOT_ITEM_NUM = 2736;
  static constexpr int TTS_COPPER = 2737;
  static constexpr int TTS_SILVER = 2738;
  static constexpr int TTS_GOLD = 2740;
  static constexpr int TTS_GLORY = 2739;
  static constexpr int TTS_RISE = 2741;
  static constexpr int TTS_DEPRECIATE = 2742;
  static constexpr int TTS_DATE = 2743;
  static constexpr int TTS_NOW_BUY = 2744;
  static constexpr int TTS_BUY = 2745;
  static constexpr int TTS_NOW_SELL = 2746;
  static constexpr int TTS_SELL = 2747;
  static constexpr int TTS_RISE_RATE = 2748;
  static constexpr int TTS_DEPRECIATE_RATE = 2749;
  static constexpr int TTS_RISE_MENUS = 2750;
  static constexpr int TTS_DEPRECIATE_MENUS = 2751;
  static constexpr int TTS_COPPER_MENU = 2752;
  static constexpr int TTS_SILVER_MENU = 2753;
  static constexpr int TTS_GLORY_MENU = 2754;
  static constexpr int TTS_GOLD_MENU = 2755;
  static constexpr int TTS_JINRI = 2756;
  static constexpr int TTS_FENYE_OPEN_TIME = 2757;
  static constexpr int TTS_START_ONE = 2758;
  static constexpr int TTS_START_TWO = 2759;
  static constexpr int TTS_START_THREE = 2760;
  static constexpr int TTS_DEAL_LIMIT = 2761;
  static constexpr int TTS_NOT_SELL = 2762;
  static constexpr int TTS_NOT_MONEY = 2763;
  static constexpr int TTS_CHANGE_PRICE = 2764;
  static constexpr int TTS_UNIT = 2765;
  static constexpr int TTS_NOT_SELL_TIME = 2766;
  static constexpr int TTS_RECORD = 2769;
  static constexpr int TTS_NO_RECORD = 2770;
  static constexpr int TTS_RECORD_BUY = 2771;
  static constexpr int TTS_RECORD_SELL = 2772;
  static constexpr int TTS_RECORD_MENU = 2773;
  static constexpr int TTS_FUNCTION_ON_OPEN = 2774;
  // Refusals of the move to the market map that the manager only logs.
  static constexpr int TTS_IN_NOT_NORMAL = MarketMgr::TTS_IN_NOT_NORMAL;
  // A trade refused here or not answered in time.
  static constexpr int TTS_CANNOT_DO_NOW = 325;

  // --- Texts (also read by tests) ------------------------------------------------------------
  std::string BoxText() const;
  std::string recordText(const market::msg::MarketRecordRoleInfo& record, bool isTTS) const;

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu Level() const { return mMenu; }
  bool AwaitsMap() const { return mAwaitMap; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int GoodsIndex() const { return mMarkteInfoIndex; }
  int SubIndex() const { return mSubMarketIndex; }
  int CategoryIndex() const { return mMarketCategoryIndex; }
  int DealNum() const { return mDealNum; }
  bool DealType() const { return mDealType; }
  int DealMarketId() const { return mDealMarketId; }
  bool Hint() const { return mFirstTimeInMarket; }
  const std::vector<int>& Goods() const { return mMarketMenuList; }
  std::string TipLabel() const;
  float BoxX() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // --- Menu tree and navigation (MarketPanel.cpp) --------------------------------------------
  void initCaoZuoMenu();
  void fillCaoZuoMenu();
  void initContrastMenu();
  void fillContrastMenu();
  void initMarketListMenu();
  void fillMarketListMenu();
  void initHaveSubCategroyMenu();
  void fillHaveSubCategroyList(int index);
  void initContrastCaoZuoMenu();
  void fillContrastCaoZuoMenu();
  // The goods bars of the list shown, bar `index` selected (clamped to the page).
  void fillInit(int index);
  void fillGrid(const std::vector<int>& textIds, int selected, int depth);
  // Pages `labels` into the bars at mPage (clamped), selecting bar `index` (clamped to the
  // page); answers the bar selected.
  int fillBars(const std::vector<std::string>& labels, int index);
  const cfg::MarketCategoryCfg* selectedCategory() const;
  // The first `RANK_LIST_MAX` of the rank list that `entry` names.
  static std::vector<int> rankList(ContrastMenu entry);
  ContrastMenu selectedContrast() const;
  // Levels with bars of goods.
  bool isGoodsLevel() const;
  void showBox(bool on);
  // Back to the operation menu, the contrast menu, the category menu.
  void toOperationMenu();
  void toContrastMenu();
  void toCategoryMenu();
  // A rank list as level 9 or 10 (the contrast menu instead when it is empty); false then.
  bool toRankList(ContrastMenu entry, bool speak);
  // The goods list the details came from, page and selection kept.
  void toGoodsList();
  // The sell list at bar `index` of the kept page; false when the role holds nothing to sell.
  bool toSellList(int index);
  void toSubCategoryList();
  // Opens the selected category: its sub-categories, or its goods when it has none; false
  // when there is nothing to list.
  bool openCategory();
  bool pagedLevel() const;
  bool turnPage(int step, bool speak);
  void buildFirstLevel();
  bool startItem(const ShowMarketParam& p);
  bool startPaging(const ShowMarketParam& p);
  bool startSell();
  bool onMarketMap() const;
  void leaveMap(Menu level);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void swipeUp();
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnEnterMarketMap(int result);
  void OnEnterMapFinished(int mapCfgId);
  // Speaks a refusal and counts the repeat from it; the shown form goes to the tip label.
  void refuse(const std::string& shown, const std::string& spoken);
  void refuse(int textId);
  // Speaks the refusal of a move the panel cannot make, then hides.
  void refuseAndHide(int textId);

  // --- Texts and tips (MarketPanelTexts.cpp) -------------------------------------------------
  void tips(const std::string& before = {});
  std::string tipText();
  void fillMarketInfo();
  void setMarketInfoPos();
  void fillRecordList(int index);
  void fillBagItem();
  std::string goodsTip(const cfg::MarketCfg& row, const market::msg::MarketInfo* info) const;
  std::string detailsTip(bool buy) const;
  std::string rankTip() const;
  std::string goodsBox(const cfg::MarketCfg& row, const market::msg::MarketInfo* info) const;
  std::string detailsBox(bool buy) const;
  std::string rankBox() const;
  std::string pageTip(bool withHint);
  static std::string goodsName(const cfg::MarketCfg& row, bool isTTS);
  static std::string unitOf(const cfg::MarketCfg& row, bool isTTS);

  // --- Buying, selling and the market's events (MarketPanelTrading.cpp) ----------------------
  void openDetails(bool buy, bool fromRank);
  void changeAmount(bool more);
  void confirmBuy();
  void confirmSell();
  engine::Routine awaitAnswer(Menu level);
  void OnMarketBuy(const market::msg::SMarketBuy& msg);
  void OnMarketSell(const MarketSellAnswer& msg);
  void OnMarketChanged(int marketCfgId);
  void OnMarketRankChanged();
  void OnEnterMarket();
  void reopenDetails(bool buy);
  void buyCompleted();
  void sellCompleted();
  // Leaves the details when their good is no longer in the market; true when it did.
  bool dealGoodGone();

  // The selected good of a goods level (0 when none) and the good of the details.
  int selectedMarketId() const;
  const cfg::MarketCfg* dealRow() const;
  const market::msg::MarketInfo* dealInfo() const;
  std::int64_t heldCount(const cfg::MarketCfg& row) const;

  Menu mMenu = Menu::Menu;
  bool mFirstTimeInMarket = true;
  int mCaoZuoIndex = 0;
  std::vector<int> mCaoZuoList;
  std::map<int, CaoZuoMenu> mDicIdx2CaoZuoMenu;
  int mMarketCategoryIndex = 0;
  std::vector<const cfg::MarketCategoryCfg*> mMarketCategoryList;
  int mSubMarketIndex = 0;
  int mMarkteInfoIndex = 0;
  std::vector<int> mMarketMenuList;
  int mPage = 0;
  int mPageNum = 0;
  int mDealNum = 0;
  bool mFirstInPage = false;
  bool mHaveSubCategory = true;
  int mContrastIndex = 0;
  std::vector<int> mContrastList;
  std::map<int, ContrastMenu> mDicIdx2ContrastMenu;
  int mContrastCaoZuoIndex = 0;
  std::vector<int> mContrastCaoZuoList;
  std::map<int, CaoZuoMenu> mDicIdx2ContrastCaoZuoMenu;
  bool mDealType = false;
  bool mHasParam = false;
  ShowMarketParam mShowMarketParam;
  // The sub-categories listed, with their index in the category's list.
  std::vector<std::pair<int, const cfg::SubCategory*>> mSubCategoryList;
  int mRecordIndex = 0;
  std::vector<market::msg::MarketRecordRoleInfo> mMarketRecordRoleInfos;
  // The good of the details (its cfg.MarketCfg id), fixed when they open.
  int mDealMarketId = 0;
  // The market map has not loaded since the show.
  bool mAwaitMap = false;
  // Said before the next tip (why the panel moved).
  std::string mBefore;
  engine::SceneObject* m_contrast_info = nullptr;
  engine::SceneObject* txt_contrast_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace trade
