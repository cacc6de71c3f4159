#pragma once
// DealPanel: the spoken panel of the player trading house. Through it the player joins and
// leaves the auctions of sales in their auction stage, buys sales in their fixed-price stage by
// walking a category tree, bids on welfare sales, lists and takes down own sales, reads own
// auctions and trade records, converts diamonds into gold and opens the recharge screen.
//
// Opened by name "DealPanel" (the main menu's trade entry); the show parameter is not read. Every
// screen is one menu level (1 to 8, menuStage) listed on the gesture grid (TouchMenu, m_menus) or
// on the bars (TouchList, m_list, 10 a page); an entry is a shown and a spoken text at the same
// position of mListMenuTxt and mListMenuTTS. Level 1 offers the branches of DealFirstMenu. The
// fixed-price branch keeps, besides its level, a stage (currentStage: Menu while category names
// are listed, Final while the goods of a leaf category or the jewelry kinds are listed, Server
// while a page of sales from the server is listed, Select while the entries of one sale are
// listed, Info while that sale's property lines are listed) and the chosen category path
// (mNotAuctionCategoryList). Jewelry is listed only while it is open (DealManager::IsJewelryOpen:
// its switch and function 59); the jewelry kinds 75 and 76 only once the jewelry is finished
// (hub::IBag::IsJewelryFinish).
//
// From a request until its answer has been spoken the panel hides its menu and ignores double
// taps and quick swipes (mCanDouble false, the lock). The lock always ends: on the answer; on a
// request DealManager refused without sending (said, TTS_REQUEST_NOT_SENT); and a finish step
// runs also when its speech was refused (NoticeThen). The host's price and diamond-number answers
// are taken only while the panel opened that dialog. Costs are counted in 64 bits.
//
// The speech controller, the tip's end (mLastTipsTime), the gesture widgets (m_menus, m_list,
// mTouchMenu, mTouchList) and the idle repeat's timing (the silence of cfg::Consts
// SYNTHESIS_DELAY_TIME_VERY_LONG, nothing while a guide runs) are the base's; the panel says
// what the repeat speaks (RepeatTip).
//
// Sources by concern (each group below names its file):
//   DealPanel.cpp          the frame: creation, the category tree, show and hide, the eight
//                          levels of every branch, the goods of a category, the repeat, the
//                          lock and the announcement helpers;
//   DealPanelSelect.cpp    the selection, the swipe up (back) and down (close), the page slices
//                          of 10, the page counts and the page turns;
//   DealPanelTexts.cpp     the entry texts of sales, records, goods and property lines, fill,
//                          tips and the labels;
//   DealPanelActions.cpp   the double tap on every level and the host's price and diamond
//                          dialogs;
//   DealPanelResults.cpp   the server's results and list replies.
// The panel meets DealManager directly and other features through the hub (the role, the guide,
// the bag, the skills) and DealEvents. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Gestures.h"
#include "features/trade/DealManager.h"
#include "features/trade/DealMsg.h"
#include "shell/SpokenPanel.h"

namespace trade {

class DealPanel : public shell::SpokenPanel {
 public:
  using MsgDeal = deal::msg::MsgDeal;
  using MsgDealRecord = deal::msg::MsgDealRecord;
  using DealPtr = DealManager::DealPtr;
  using RecordPtr = DealManager::RecordPtr;
  using KongfuSoul = kongfusoul::msg::KongfuSoul;
  using KongfuSoulRP = kongfusoul::msg::KongfuSoulRP;
  using RoomDesignInfo = home::msg::RoomDesignInfo;
  using JewelryInfo = jewelry::msg::JewelryInfo;
  // One good of the bag that may be sold: a kongfu soul, an item's (or room decoration's)
  // config id, a room design or a jewel (copies of the bag's records).
  using DealGood = std::variant<KongfuSoul, int, RoomDesignInfo, JewelryInfo>;

  static constexpr const char* kName = "DealPanel";
  static constexpr const char* kRechargePanel = "RechargePanel";
  // Items on one page slice of a list.
  static constexpr int kPageSize = 10;
  // The jewelry's top-level category and its kinds (consecutive ids).
  static constexpr int kJewelryCategory = 70;
  static constexpr int kJewelryKindFirst = 71;
  static constexpr int kJewelryKindLast = 76;
  // The kinds listed only once the jewelry is finished.
  static constexpr int kJewelryFinishedKindFirst = 75;
  // The guide's explanation of the trading house (GuideMgr.GetIntro).
  static constexpr int kDealIntro = 31;

  // The level; level N is value N - 1.
  enum class DealMenu {
    FirstMenu = 0,
    SecondMenu = 1,
    ThirdMenu = 2,
    FourthMenu = 3,
    FifthMenu = 4,
    SixthMenu = 5,
    SeventhMenu = 6,
    EighthMenu = 7
  };
  // The branches of level 1.
  enum class DealFirstMenu {
    Auction = 0,
    NotAuction = 1,
    SkyWelfare = 2,
    MyDeal = 3,
    GetGoldLeaf = 4,
    Conversion = 5,
    Explain = 6
  };
  // A kind of good; DropTypeOf gives its cfg::DropType code.
  enum class DealDropTypeMenu {
    KongfuSoul = 0,
    RoomDeco = 1,
    RoomDesign = 2,
    Item = 3,
    Jewelry = 4
  };
  // The kinds of joined auctions, as DealManager::GetMyAuctionDealList takes them.
  using DealMyAuctionMenu = DealManager::DealMyAuctionMenu;
  // The entries of level 2 under MyDeal.
  enum class DealMyDealMenu { MyAuction = 0, Sell = 1, MySellList = 2, Record = 3 };
  // The stage of the fixed-price branch.
  enum class CategoryStage { Menu = 0, Final = 1, Server = 2, Select = 3, Info = 4 };
  // What a list of sales is (getInDealInfo).
  enum class DealStage { Auction = 0, NotAuction = 1, Sell = 2 };

  // --- Texts --------------------------------------------------------------------------------
  static constexpr int TTS_MENU_AUCTION = 6413;
  static constexpr int TTS_MENU_NOT_AUCTION = 6414;
  static constexpr int TTS_MENU_SKY_WELFARE = 6415;
  static constexpr int TTS_MENU_MY_DEAL = 6416;
  static constexpr int TTS_MENU_GET_GOLDLEAF = 6417;
  static constexpr int TTS_MENU_CONVERSION = 6418;
  static constexpr int TTS_KONGFUSOUL_DEATAIL_INFO = 6419;
  static constexpr int TTS_CURRENT_AUCTION_NUMBER = 6420;
  static constexpr int TTS_MENU_PROPERTY_INFO = 6421;
  static constexpr int TTS_MENU_JION_AUCTION = 6422;
  static constexpr int TTS_MENU_CANCEL_AUCTION = 6423;
  static constexpr int TTS_TIP_JION_AUCTION = 6424;
  static constexpr int TTS_TIP_CANCEL_AUCTION = 6425;
  static constexpr int TTS_MENU_KONGFUSOUL = 6426;
  static constexpr int TTS_SELL_PRICE = 6427;
  static constexpr int TTS_TIP_SURPLUS_TIME = 6428;
  static constexpr int TTS_DEAL_FUNCTION_EXPLAIN = 6429;
  static constexpr int TTS_ALREADY_AUCTION = 6430;
  static constexpr int TTS_NOT_AUCTION = 6431;
  static constexpr int TTS_MENU_KONGFUSOUL_AUCTION = 6432;
  static constexpr int TTS_MENU_ITEM_AUCTION = 6433;
  static constexpr int TTS_MENU_ITEM_DETAIL_INFO = 6434;
  static constexpr int TTS_TIP_EMPTY_KONGFUSOUL_AUCTION = 6435;
  static constexpr int TTS_TIP_EMPTY_ITEM_AUCTION = 6436;
  static constexpr int TTS_MENU_BUY = 6437;
  static constexpr int TTS_MENU_MY_AUCTION = 6438;
  static constexpr int TTS_MENU_SELL = 6439;
  static constexpr int TTS_MENU_MY_SELL = 6440;
  static constexpr int TTS_MENU_MY_RECORD = 6441;
  static constexpr int TTS_TIP_PRICE_BEFORE = 6442;
  static constexpr int TTS_TIP_KONGFUSOUL_PRICE_AFTER = 6443;
  static constexpr int TTS_TIP_IN_AUCTION = 6444;
  static constexpr int TTS_TIP_IN_NOTAUCTION = 6445;
  static constexpr int TTS_RECORD_BUY = 6446;
  static constexpr int TTS_RECORD_SELL = 6447;
  static constexpr int TTS_TIP_INPUTDIAMOND_BEFORE = 6448;
  static constexpr int TTS_TIP_INPUTDIAMOND_AFTER = 6449;
  static constexpr int TTS_TIP_CANCEL_INPUTDIAMOND = 6450;
  static constexpr int TTS_TIP_CANCEL_INPUTPRICE = 6451;
  static constexpr int TTS_DIAMOND = 6452;
  static constexpr int TTS_TIP_EMPTY_MY_KONGFUSOUL_AUCTION = 6453;
  static constexpr int TTS_TIP_EMPTY_MY_SELL = 6454;
  static constexpr int TTS_TIP_EMPTY_MY_RECORD = 6455;
  static constexpr int TTS_TIP_NOT_MONEY = 6456;
  static constexpr int TTS_TIP_NO_DEALID = 6457;
  static constexpr int TTS_TIP_AUCTION_SUCCEED = 6458;
  static constexpr int TTS_TIP_ENTER_NOT_AUCTION = 6459;
  static constexpr int TTS_TIP_CANCEL_AUCTION_SUCCEED = 6460;
  static constexpr int TTS_TIP_NO_CANDEAL = 6461;
  static constexpr int TTS_MENU_CANCEL_SELL = 6462;
  static constexpr int TTS_TIP_NO_DEALID2 = 6463;
  static constexpr int TTS_TIP_CANCEL_SELL_SUCCEED = 6464;
  static constexpr int TTS_TIP_BUY_SUCCEED = 6465;
  static constexpr int TTS_TIP_NOT_DEAL = 6466;
  static constexpr int TTS_TIP_PUTAWAY_MAX = 6467;
  static constexpr int TTS_MENU_ITEM = 6468;
  static constexpr int TTS_MENU_SKYWELFARE_AUCTION = 6469;
  static constexpr int TTS_TIP_EMPTY_SKTWELFARE = 6471;
  static constexpr int TTS_TIP_EMPTY_MY_SKYWELFARE_AUCTION = 6472;
  static constexpr int TTS_TIP_EMPTY_THIS_CATEGORY = 6473;
  // The buy entry's price against the diamonds held: "总价" and "拥有{0}".
  static constexpr int TTS_TOTAL_PRICE = 2715;
  static constexpr int TTS_HAVE = 380;
  static constexpr int TTS_TIP_PUTAWAY_SUCCEED = 6474;
  static constexpr int TTS_TIP_NOT_AUCTION_MYSELL = 6475;
  static constexpr int TTS_TIP_NOT_BUY_MYSELL = 6476;
  static constexpr int TTS_TIP_ZERO_CONVERSION = 6477;
  static constexpr int TTS_TIP_CONVERSION_SUCCEED = 6478;
  static constexpr int TTS_TIP_ZERO_RPICE = 6479;
  static constexpr int TTS_TIP_MORE_DIAMOND = 6480;
  static constexpr int TTS_TIP_EMPTY_MY_ITEM_AUCTION = 6482;
  static constexpr int TTS_ITEM_INFO = 6483;
  static constexpr int TTS_TIP_MORE_PRICE_BEFORE = 6484;
  static constexpr int TTS_TIP_CURRNET_SELL_NUMBER = 6485;
  static constexpr int TTS_TIP_CHANGE_SELL_NUMBER = 6486;
  static constexpr int TTS_TIP_MAX_ONCE = 6487;
  static constexpr int TTS_TIP_MAX_YOU_HAVE = 6488;
  static constexpr int TTS_TIP_MIN_SELL_NUMBER = 6489;
  static constexpr int TTS_TIP_ITEM_PRICE_AFTER = 6490;
  static constexpr int TTS_RECORD_MORE_BUY = 6491;
  static constexpr int TTS_RECORD_MORE_SELL = 6492;
  static constexpr int TTS_ITEM_SELL_INFO = 6493;
  static constexpr int TTS_TIP_NUMBER_MORE_LIMIT = 6496;
  static constexpr int TTS_TIP_NUMBER_MORE_HAVE = 6497;
  static constexpr int TTS_TIP_EMPTY_MY_ROOMDECO_AUCTION = 6498;
  static constexpr int TTS_TIP_EMPTY_MY_ROOMDESIGN_AUCTION = 6499;
  static constexpr int TTS_MENU_ROOMDECO_AUCTION = 6500;
  static constexpr int TTS_MENU_ROOMDESIGN_AUCTION = 6501;
  static constexpr int TTS_TIP_EMPTY_ROOMDECO_AUCTION = 6502;
  static constexpr int TTS_TIP_EMPTY_ROOMDESIGN_AUCTION = 6503;
  static constexpr int TTS_MENU_ROOMDECO = 6504;
  static constexpr int TTS_MENU_ROOMDESIGN = 6505;
  static constexpr int TTS_ROOMDESIGN_SELL_INFO = 6506;
  static constexpr int TTS_ROOMDESIGN_LOCATION_INFO = 6507;
  static constexpr int TTS_ROOMDECO_SELL_INFO = 6508;
  static constexpr int TTS_ROOMDECO_INBAG_INFO = 6509;
  static constexpr int TTS_MORE_SELL_PRICE = 6510;
  static constexpr int TTS_MENU_JEWELRY = 9301;
  static constexpr int TTS_MENU_JEWELRY_AUCTION = 6511;
  static constexpr int TTS_TIP_EMPTY_JEWELRY_AUCTION = 6512;
  static constexpr int TTS_TIP_EMPTY_MY_JEWELRY_AUCTION = 6513;
  static constexpr int TTS_JEWELRY_INFO = 6514;
  static constexpr int TTS_JEWELRY_PROPETY = 6515;
  static constexpr int TTS_JEWELRY_MAXDEALTIMES = 6516;
  static constexpr int TTS_JEWELRY_LEFT_DEALTIMES = 6517;
  static constexpr int TTS_JEWELRY_DEADLINE = 6518;
  static constexpr int TTS_PROPERTY_INFO = 6213;
  // A request DealManager refused without sending, and an action not built: said, so the
  // lock never ends in silence.
  static constexpr int TTS_REQUEST_NOT_SENT = 1984;

  // The cfg::DropType code of a kind of good (KongfuSoul 4, RoomDeco 6, RoomDesign 5, Item 0,
  // Jewelry 7).
  static int DropTypeOf(DealDropTypeMenu kind);
  // ceil(count / kPageSize); 0 for no items.
  static int PageCount(std::size_t count);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  DealMenu Level() const { return menuStage; }
  CategoryStage Stage() const { return currentStage; }
  // The selection of level 1 .. 8.
  int Index(DealMenu level) const;
  int CurrentPage() const { return mCurrentPage; }
  int PageNum() const { return mPageNum; }
  bool CanDouble() const { return mCanDouble; }
  bool TwoConfirm() const { return mTwoConfirm; }
  bool LeftPage() const { return isLeftPage; }
  bool PropertyInfo() const { return isPropertyInfo; }
  int SellNumber() const { return sellNumber; }
  int SellDealCfgId() const { return wantToSellDealCfgId; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  const std::vector<DealPtr>& PageDeals() const { return mCurrentPageDealList; }
  const std::vector<RecordPtr>& PageRecords() const { return mCurrentPageRecordList; }
  const std::vector<DealGood>& PageGoods() const { return mCurrentCanDealPageList; }
  const std::vector<int>& CategoryPath() const { return mNotAuctionCategoryList; }
  const std::vector<int>& LevelCategories() const { return mCurrentNotAuctionCategoryList; }
  const std::vector<int>& ListDealCfgIds() const { return listDealCfgIds; }
  const std::map<int, std::map<int, std::vector<int>>>& CategoryTree() const { return category; }
  bool GridShown() const;
  bool ListShown() const;
  std::string InfoText() const;
  std::string TipText() const;

 protected:
  // --- Frame (DealPanel.cpp): creation, the category tree, show and hide, the levels, the
  // goods of a category, the repeat, the lock and the announcement helpers --------------------
  void OnCreated() override;
  // Takes the gesture widgets and builds the category tree.
  void onInit() override;
  // Joins the widgets, the gestures and the 17 DealEvents lists the panel answers, holds the
  // role still and enters level 1.
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  // The base leaves exactly what onShow joined and gives the role's control back.
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // Level 1 on show (the confirmation dropped, gestures accepted again).
  void initialize();
  // Level 1 coming back from level 2.
  void onBackFirstMenu();
  // Levels 2 to 8. enterFirstPage: entered forward (a paged list starts again at page 0 from
  // its source); false when the player comes back (the page and its items stay).
  void enterSecondMenu(bool enterFirstPage);
  void enterThirdMenu(bool enterFirstPage);
  void enterFourthMenu(bool enterFirstPage);
  void enterFifthMenu(bool enterFirstPage);
  void enterSixthMenu(bool enterFirstPage);
  void enterSeventhMenu();
  void enterEighthMenu();
  // The entries of the goods of the deepest chosen category (does not show a widget).
  void GetFinallyMenu();
  // The cfg::DealCfg id of the good at mFourthMenuIndex of the goods page into
  // wantToSellDealCfgId (kept when no row trades it).
  void FindSellDealCfgId();
  // The per-frame repeat's speech: a pending confirmation prompt, else the selected entry.
  void RepeatTip() override;
  // The common start of entering a level: the level set, its index 0, the entries cleared.
  void BeginLevel(DealMenu level);
  // The selection field of a level (mFirstMenuIndex .. mEighthMenuIndex).
  int& IndexOf(DealMenu level);
  // The categories of the current category level: the second-level ones under path element
  // 0 (level 3) with the finished-jewelry filter.
  void ListSecondLevelCategories();
  // A category's entry (its cfg::DealCategoryCfg name with its pinyin); none without a row.
  void AddCategoryEntry(int categoryId);
  // Sets element k of the category path (replaces it, or appends when the path is shorter);
  // the elements deeper than k are dropped.
  void SetPath(std::size_t k, int categoryId);
  // The cfg::DealCfg ids of a category (empty when it has none).
  std::vector<int> DealCfgIdsOf(int categoryId) const;
  // The deepest chosen category (0 with an empty path).
  int PathLast() const;
  // The chosen kinds: auction and fixed-price drop type (mAuctionMenuList at
  // mSecondMenuIndex), selling kind (mMySellMenuList at mThirdMenuIndex) and joined-auction
  // kind (mMyAuctionMenuList at mThirdMenuIndex); false when the index is off the list.
  bool AuctionKind(DealDropTypeMenu& kind) const;
  bool SellKind(DealDropTypeMenu& kind) const;
  bool MyAuctionKind(DealMyAuctionMenu& kind) const;
  // The selected branch of level 1 and, under MyDeal, of level 2.
  bool AtFirst(DealFirstMenu branch) const;
  bool AtMyDeal(DealMyDealMenu entry) const;
  // The sale at position k of the page and the good at position k of the goods page; null off
  // the page (the level then stays without entries).
  DealPtr SaleAt(int k) const;
  const DealGood* GoodAt(int k) const;
  // The sale is the player's own / the player joined its auction.
  static bool IsOwnSale(const MsgDeal& sale);
  static bool IsJoined(const MsgDeal& sale);
  // The jewelry kinds 71..76.
  static bool IsJewelryKind(int categoryId);
  // Jewelry is traded (its switch and function) / the jewelry is finished.
  static bool JewelryOpen();
  static bool JewelryFinished();
  // The sale or good that `level` is about (a page position chosen on the level above) is no
  // longer on its page.
  bool MissingChosen(DealMenu level) const;
  // Logs it, says the current entry again and leaves the level as it is.
  bool StayOnLevel(const char* where);
  // The property lines of a sale: a room design's positions or a kongfu soul's rolls; nothing
  // for other kinds.
  void AddProperties(const DealPtr& sale);
  // The information entry of a chosen sale or good: 6421 for kinds with property lines, 6434
  // for the others.
  void AddInfoEntry(DealDropTypeMenu kind, bool jewelryGetsEntry);
  // Appends one entry (shown and spoken text); a text id gives both forms.
  void AddEntry(int textId);
  void AddEntry(const std::string& shown, const std::string& spoken);
  // The buy entry of another player's sale: spoken with the price against the diamonds the role
  // holds (and that they are short, when they are), as the role panel speaks a property; none
  // for the player's own sale.
  void AddBuyEntry(const DealPtr& sale);
  void ClearEntries();
  // The lock: the menu hidden and gestures off / the grid shown again and gestures on (grid
  // back).
  void Lock();
  void GridBack();
  // After a request: true when it went out; a request the manager refused is said
  // (TTS_REQUEST_NOT_SENT) and the lock ends.
  bool Sent(bool sent);

  // --- Selection, back gesture and paging (DealPanelSelect.cpp) ------------------------------
  // The selection moved to `index` on the shown grid or bar page: the level's index stored,
  // the category path kept in step, the entry spoken.
  void OnSelect(int index);
  void OnTouchSelect(int index) { OnSelect(index); }
  void OnSwipeLeft(int index) { OnSelect(index); }
  void OnSwipeRight(int index) { OnSelect(index); }
  // A quick swipe: down closes every panel, up goes back one level (or drops a pending
  // confirmation).
  void OnSwipeEnd(const engine::Gesture& gesture);
  // The bars' next and previous page: true when the page turned or was asked for.
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  // The items of page `currentPage` (slices of kPageSize; empty at or past the end).
  static std::vector<DealPtr> getSomePageDeal(int currentPage, const std::vector<DealPtr>& list);
  static std::vector<RecordPtr> getSomePageRecord(int currentPage,
                                                  const std::vector<RecordPtr>& list);
  static std::vector<DealGood> getCanDealSomePage(int currentPage,
                                                  const std::vector<DealGood>& list);
  // The page count of the list the current level slices (0 where none is sliced).
  int getCurrentMaxPage() const;
  // A sale on the current page has that deal id.
  bool currentPageContainDealId(std::int64_t dealId) const;
  // The swipe up at each level.
  void BackFromLevel();
  // Asks the server again for the sales of the good chosen at `level` (5, 6 or 7) when the
  // current list is empty.
  void AskSalesAgain(DealMenu level);
  // A page turn of a slice: the cue, the new page, the level's index 0, the page cut again and
  // its entries built, fill and tips.
  void TurnSlice(int page, bool leftCue);
  // A page turn the server answers: the cue, the new page and the request for its ids; false
  // (the page kept) without ids or when the manager refused the request (said).
  bool RequestServerPage(int page, bool leftCue, const std::vector<int>& ids);
  // The one good of the deepest category at position k (into listDealCfgIds; empty off the
  // list) and the goods of the chosen jewelry kind.
  std::vector<int> OneGoodIds(int k);
  std::vector<int> JewelryKindIds() const;
  // A page turn of the bars' own pages (levels 4 Menu and 5 Final of the fixed-price branch).
  void TurnBarPage(int page, bool leftCue);

  // --- Entry texts, fill and tips (DealPanelTexts.cpp) --------------------------------------
  // Both labels emptied.
  void resetLabel();
  // The entries of the sales of the page, as auction-stage, fixed-price or own sales.
  void getInDealInfo(DealStage stage);
  // The entries of the trade records of the page.
  void getDealRecordInfo();
  // The entries of the bag goods of the page, by the selling kind.
  void getInBagSomeDropTypeInfo();
  // The property lines of a kongfu soul (sets isPropertyInfo).
  void getKongfuSoulProperty(const std::vector<KongfuSoulRP>& fixedP,
                             const std::vector<KongfuSoulRP>& randomP);
  // Appends one property line.
  void getOneProperty(const KongfuSoulRP& rp);
  // Appends one line per decoration position of a room design.
  void getRoomDesignProperty(const RoomDesignInfo& info);
  // The seconds left until `time` (start-up clock), never below 0.
  int getSurplusTime(int time) const;
  // The entries into the level's widget (grid or bars; the bars' own pages where they page).
  void fill();
  // Speaks the selected entry with its tip.
  void tips();
  // The tip after the selected entry on the current level and branch (empty for none);
  // `separated` is cleared where it follows the entry without a comma.
  std::string entryTip(bool& separated) const;
  // The tip of the good chosen to sell, at level 5 of MyDeal > Sell.
  std::string sellTip() const;
  // The level's entries are paged by the bars themselves (levels 4 Menu and 5 Final of the
  // fixed-price branch).
  bool pagedByBars() const;

  // --- Double tap and the host's dialogs (DealPanelActions.cpp) -----------------------------
  void OnDoubleTap();
  // The host's diamond-number and price dialogs' answers (taken only while the dialog this
  // panel opened is open).
  void OnInputDiamondNumberEnd(int diamondNumber);
  void OnCancelInputDiamondNumber();
  void OnInputDealPriceEnd(int price);
  void OnCancelInputDealPrice();
  // The dialog this panel asked of the host is open.
  bool mDiamondDialogOpen = false;
  bool mPriceDialogOpen = false;
  // Which number flow armed the confirmation (mTwoConfirm): the conversion's double tap never
  // confirms a listing price, nor the other way round.
  enum class NumberFlow { None, Conversion, Price };
  NumberFlow mConfirmFlow = NumberFlow::None;
  // The grid showed when the dialog was asked for: it comes back after a refused or cancelled
  // number and after a confirmed request the manager refused.
  bool mGridBeforeDialog = false;
  // The double tap at each level (levels 1 to 7; level 8 has no action).
  void DoubleTapFirst();
  void DoubleTapSecond();
  void DoubleTapThird();
  void DoubleTapFourth();
  void DoubleTapFifth();
  void DoubleTapSixth();
  void DoubleTapSeventh();
  // The fixed-price branch's sale entries (levels 5 to 7, stage Select): entry 1 buys the sale
  // at `saleIndex`; entry 0 opens its property lines through `openInfo` for the kinds of
  // `infoKinds`, and at level 5 speaks a jewelry sale's property.
  void DoubleTapSale(int entry, int saleIndex, std::vector<DealDropTypeMenu> infoKinds,
                     const std::function<void()>& openInfo, bool jewelryProperty);
  // A category of the fixed-price branch chosen at level 2 or 3: the stage it leads to (Menu
  // with sub-categories, Final with goods) and that level opened; nothing for an empty one.
  void ChooseCategory(bool hasSubCategories, int categoryId, const std::function<void()>& open);
  // Sends a request with the menu hidden and gestures off. A request DealManager refused is
  // said (TTS_REQUEST_NOT_SENT) and the menu comes back as it was (the grid when `grid`).
  void Send(const std::function<bool()>& request);
  void SendThenRestore(bool grid, const std::function<bool()>& request);
  // Gives gestures back, with the grid when `grid`.
  void GiveBack(bool grid);
  // A local refusal: shown on txt_tip and said; nothing is sent and gestures stay on.
  void Refuse(int textId, const std::string& shownArg, const std::string& spokenArg);
  // Joining or leaving the auction of a sale (welfare: its price is sellPrice alone), buying a
  // sale, each checked against the diamonds held; a jewelry sale's property spoken.
  void JoinOrCancel(const DealPtr& sale, bool welfare);
  void Buy(const DealPtr& sale);
  void SpeakJewelryProperty(const DealPtr& sale);
  // The listing of the good chosen at level 4 of Sell: the price dialog (after the row and fee
  // checks), or with a price confirmed the put-away request.
  void SellStep(std::int64_t instanceId, int number);
  void AskPrice();
  // The host's dialogs: the grid's state kept, the menu hidden, gestures off.
  void OpenDiamondDialog();
  // The bag's goods of a kind that may be sold, and the text naming the kind (kongfu souls,
  // items and jewelry are sold here; none and 0 for other kinds).
  static std::vector<DealGood> CanDealGoods(DealDropTypeMenu kind);
  static int KindNameText(DealDropTypeMenu kind);

  // --- Server results (DealPanelResults.cpp) ------------------------------------------------
  void OnGetAuctionDealList();
  void OnGetNotAuctionDealList();
  void OnGetSkyWelfareDealList();
  void OnGetMyAuctionDeal();
  void OnGetMyAuctionSkyWelfareDeal();
  void OnGetMySellDeal();
  void OnGetMyDealRecord();
  void OnAuction(int result);
  void OnCancelAuction(int result);
  void OnOutawayer(int result);
  void OnPutaway(int result);
  void OnBuyDealer(int result, const drop::msg::DropInfo& dropInfo);
  void OnConversionGold(int result, int goldNumber);
  // The pushes of a sale leaving one of the player's lists: a joined auction taken down or gone,
  // an own sale bought or gone, a welfare sale gone, a joined welfare sale gone. When the sale
  // is on the page of that list while the list (or a level below it) is on screen and nothing
  // waits, the list's first page is built anew; a list left empty says so and steps back to
  // the menu it was chosen from.
  void OnOutawayed(std::int64_t dealId);
  void OnBuyDealed(std::int64_t dealId);
  void OnMyAuctionDisappear(std::int64_t dealId);
  void OnSkyWelfareDisappear(std::int64_t dealId);
  void OnMySellDisappear(std::int64_t dealId);
  void OnMySkyWelfareDisappear(std::int64_t dealId);
  // An answer code without a text: said, and the panel given back.
  static constexpr int TTS_REQUEST_FAILED = 1985;
  // Joins the six pushes above with the frame's lists (left with them on hide).
  void beforeShow() override;
  // Double taps back and, unless the bars show, the grid.
  void Unlock();
  // One answer code's tip (shown and spoken) and the step after it.
  struct ResultTip {
    int result = 0;
    std::string shown;
    std::string spoken;
    std::function<void()> then;
  };
  // The tip of text `textId`; TTS_TIP_NOT_MONEY naming the diamonds (LessDiamond).
  static ResultTip Tip(int result, int textId, std::function<void()> then);
  static ResultTip DiamondShortTip(std::function<void()> then);
  // Says the tip `tips` give `result` and runs its step once said; a code they do not list is
  // said as TTS_REQUEST_FAILED and `otherwise` runs.
  void TellResult(int result, const std::vector<ResultTip>& tips, std::function<void()> otherwise);
  // The server's page of sales (the manager's current list) as the entries of this level,
  // filled and spoken; double taps back. As bars: the bars shown first.
  void ShowServerPage(DealStage stage);
  void ListServerPageAsBars();
  // A list reply: the level that lists it entered on its first page (double taps back), or
  // `emptyText` said and then the grid back.
  void OpenListOrSayEmpty(bool empty, void (DealPanel::*enter)(bool), int emptyText);
  // A page turn the server found no sales for: the page number back by one and the last-page
  // tip.
  void StepPageBack();
  // The first page of the chosen auction kind asked again (isLeftPage set; the lock stays until
  // the answer).
  void ReadAuctionListAgain();
  // The welfare sales again, or level 1 when there are none; double taps back.
  void BackToWelfareList();
  // The join or leave entry at `entry` (-1: none) turned into `textId`, the grid shown, filled
  // and spoken; double taps back.
  void ShowJoinChange(int entry, int textId);
  // After leaving or failing to leave a joined auction at its action level: the joined sales
  // of the kind again, or (none left) their empty tip and the kinds.
  void AfterJoinedListChanged();
  // After a purchase the chosen good's sales (a jewelry kind's: all its goods) asked again.
  void ReadGoodsAgain();
  // A sale gone from the page shown while nothing waits.
  bool GoneFromShownPage(std::int64_t dealId) const;
  // The shown list lost a sale: `listAgain` builds it anew; an empty list says `emptyText` and
  // then `stepBack`.
  void ListLostSale(bool empty, int emptyText, std::function<void()> listAgain,
                    std::function<void()> stepBack);
  void JoinedAuctionGone(std::int64_t dealId, bool welfare);
  void OwnSaleGone(std::int64_t dealId);

  // --- State ---------------------------------------------------------------------------------
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<DealPtr> mCurrentPageDealList;
  std::vector<RecordPtr> mCurrentPageRecordList;
  // The fixed-price branch's category path: the chosen top-level, second-level and
  // third-level category; its last element is the deepest chosen one.
  std::vector<int> mNotAuctionCategoryList;
  // The category ids of the current category level, ascending.
  std::vector<int> mCurrentNotAuctionCategoryList;
  std::vector<DealGood> mCurrentCanDealPageList;
  std::vector<DealGood> mCanDealList;
  std::vector<DealDropTypeMenu> mAuctionMenuList;
  std::vector<DealMyAuctionMenu> mMyAuctionMenuList;
  std::vector<DealDropTypeMenu> mMySellMenuList;
  // Top-level category -> its second-level categories -> their third-level categories.
  std::map<int, std::map<int, std::vector<int>>> category;
  DealMenu menuStage = DealMenu::FirstMenu;
  CategoryStage currentStage = CategoryStage::Menu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mFourthMenuIndex = 0;
  int mFifthMenuIndex = 0;
  int mSixthMenuIndex = 0;
  int mSeventhMenuIndex = 0;
  int mEighthMenuIndex = 0;
  // A diamond number or sell price waits for the confirming double tap.
  bool mTwoConfirm = false;
  // Double taps and quick swipes are accepted (false while a request waits).
  bool mCanDouble = true;
  // The next tip starts with the page announcement.
  bool mFirstTime2 = false;
  // Property lines of a good are listed.
  bool isPropertyInfo = false;
  int mCurrentPage = 0;
  // The bars' page count where the bars page by themselves (written by fill).
  int mPageNum = 0;
  int wantToConversionGoldLeaf = 0;
  int wantToSellPrice = 0;
  int wantToSellDealCfgId = 0;
  int sellNumber = 0;
  // The last page turn went back.
  bool isLeftPage = false;
  // The prompts repeated while a diamond number or a sell price waits for confirmation.
  std::string updateDiamondString;
  std::string updatePriceString;
  // The cfg::DealCfg ids of the last fixed-price list request.
  std::vector<int> listDealCfgIds;

  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace trade
