#pragma once
// BagPanel: the spoken bag. The player walks through what the bag holds by category (a 3 x 4
// gesture grid for the category menu and its submenus, a row of up to 10 bars for the lists),
// hears and reads what each thing is (an information area with a headline and a text), and acts
// on it: uses it, sells it to the commodity market or to the scripture vendor, sells equipment,
// changes to better equipment, puts it up for sale in the trading house. After every step one
// tip is spoken, and it is repeated after a long silence unless a guide runs.
//
// Other menus open it without a parameter (the category menu) or with a ShowBagParam (a menu to
// start in). The class is written in five files: BagPanel.cpp (life cycle, gestures, paging),
// BagPanelMenus.cpp (the menus, the lists and the moves between them, the menu a showing
// starts in), BagPanelTexts.cpp (the tips and the information texts),
// BagPanelActions.cpp (use, sale and the equipment actions with their answers) and
// BagPanelDeal.cpp (the trading house's put-away: count, fee, the host's price dialog, the
// request and its answer). The trading house is reached through hub::ITrade and DealEvents.
//
// Every wait for an answer's speech goes on when that speech is refused or empty; a request
// refused here (nothing sent, so no answer comes) speaks why and gives the menu back.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "hub/ITrade.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace drop::msg {
struct DropInfo;
}
namespace item::msg {
struct SUseItem;
}
struct MarketSellAnswer;

namespace bagpaneltest {
struct Probe;
}

namespace bag {

class BagPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "BagPanel";

  // The panel's current menu (mMenu).
  enum class Menu : int {
    Menu = 0,
    Equip = 1,
    ChangeEquiping = 2,
    Gem = 3,
    Relics = 4,
    Manufacture = 5,
    CanJuan = 6,
    BuddyToken = 7,
    Treasure = 8,
    CanUse = 9,
    Comppund = 10,
    EquipList = 11,
    AKeyToSell = 12,
    ItemInfo = 13,
    CaoZuo = 14,
    SellInfo = 15,
    UseInfo = 16,
    Useing = 17,
    Selling = 18,
    UseOver = 19,
    Primary = 20,
    Advanced = 21,
    UseNum = 22,
    OtherItem = 23,
    DealSell = 24,
    InputPrice = 25,
    InputOk = 26,
    DealSelling = 27,
    KnowledgeBook = 28,
    ScriptureCanjuan = 29
  };
  // The category of the current thing (mMenuType).
  enum class MenuType : int {
    Equip = 0,
    Gem = 1,
    Relics = 2,
    Manufacture = 3,
    CanJuan = 4,
    BuddyToKen = 5,
    Treasure = 6,
    CanUse = 7,
    Compound = 8,
    OtherItem = 9,
    KnowledgeBook = 10,
    ScriptureCanjuan = 11
  };
  enum class EquipMenu : int { EquipList = 0, AKeyToSell = 1 };
  enum class GemMenu : int { Primary = 0, Advanced = 1 };
  enum class CaoZuoMenu : int { Sell = 0, Use = 1, DealSell = 2 };

  // The parameter the bag can be opened with: the menu to start in.
  struct ShowBagParam {
    Menu menu = Menu::Menu;
  };

  // The page size: the bar list's fixed 10 columns.
  static constexpr int PAGE_SIZE = 10;
  // A count swipe with a finger index other than 0 steps by this much.
  static constexpr int LONG_STEP = 50;

  // --- Text ids ------------------------------------------------------------------------------
  static constexpr int TTS_BAG_EQUIP = 301;
  static constexpr int TTS_BAG_GEM = 302;
  static constexpr int TTS_BAG_RELICS = 303;
  static constexpr int TTS_BAG_MANUFACTURE = 304;
  static constexpr int TTS_BAG_CANJUAN = 305;
  static constexpr int TTS_BAG_BUDDYTOKEN = 306;
  static constexpr int TTS_BAG_TREASURE = 307;
  static constexpr int TTS_BAG_CAN_USE = 308;
  static constexpr int TTS_BAG_COMPOUND = 309;
  static constexpr int TTS_WULI_GONG = 310;
  static constexpr int TTS_BAG_MENU = 311;
  static constexpr int TTS_BAG_EQUIPLIST = 312;
  static constexpr int TTS_BAG_AKEYTOSELL = 313;
  static constexpr int TTS_BAG_GE = 314;
  static constexpr int TTS_FASHU_GONG = 315;
  static constexpr int TTS_BAG_EQUIP_MENU = 316;
  static constexpr int TTS_BAG_GEM_MENU = 317;
  static constexpr int TTS_BAG_RELICS_MENU = 318;
  static constexpr int TTS_BAG_MANUFACTURE_MENU = 319;
  static constexpr int TTS_BAG_CANJUAN_MENU = 320;
  static constexpr int TTS_BAG_BUDDYTOKEN_MENU = 321;
  static constexpr int TTS_BAG_TREASURE_MENU = 322;
  static constexpr int TTS_BAG_CANUSE_MENU = 323;
  static constexpr int TTS_BAG_NO_ITEM = 326;
  static constexpr int TTS_BAG_EQUIPINFO_MENU = 327;
  static constexpr int TTS_BAG_NAME = 328;
  static constexpr int TTS_BAG_DOUBLE_SELL = 329;
  static constexpr int TTS_BAG_SELL_INFO = 330;
  static constexpr int TTS_DOUBLE_CAOZUO = 331;
  static constexpr int TTS_BAG_SELL = 332;
  static constexpr int TTS_BAG_USE = 333;
  static constexpr int TTS_BAG_CAOZUO_MENU = 335;
  static constexpr int TTS_BAG_GEM_INFO = 336;
  static constexpr int TTS_BAG_RELICS_INFO = 337;
  static constexpr int TTS_BAG_MANUFACTURE_INFO = 338;
  static constexpr int TTS_BAG_CANJUAN_INFO = 339;
  static constexpr int TTS_BAG_BUDDYTOKEN_INFO = 340;
  static constexpr int TTS_BAG_TREASURE_INFO = 341;
  static constexpr int TTS_BAG_CANUSE_INFO = 342;
  static constexpr int TTS_CAISHI = 345;
  static constexpr int TTS_BAOYU = 346;
  static constexpr int TTS_FENJIE = 347;
  static constexpr int TTS_CANNOT_SELL = 348;
  static constexpr int TTS_SELL_NUM = 349;
  static constexpr int TTS_HAVE_SAME_TASK = 351;
  static constexpr int TTS_GOLD_ONE = 352;
  static constexpr int TTS_SILVER_ONE = 353;
  static constexpr int TTS_COPPER_ONE = 354;
  static constexpr int TTS_GLORY_ONE = 356;
  static constexpr int TTS_NONE_ITEM = 358;
  static constexpr int TTS_NO_CAN_USE = 359;
  static constexpr int TTS_LEVEL_USE_ITEM = 360;
  static constexpr int TTS_NO_ITEM_NUM = 362;
  static constexpr int TTS_USE_ITEM = 366;
  static constexpr int TTS_GET_TASK = 367;
  static constexpr int TTS_JIA_JIAN_TISHI = 369;
  static constexpr int TTS_CHANGE_EQUIP = 370;
  static constexpr int TTS_AKEYFORSELL = 371;
  static constexpr int TTS_SELL_ITEM_NUM_ERROR = 373;
  static constexpr int TTS_EQUIP_PINZHI = 374;
  static constexpr int TTS_SHUXING_ZHI = 377;
  static constexpr int TTS_MIAOSHI = 378;
  static constexpr int TTS_SELL_PRICE = 379;
  static constexpr int TTS_COMPPUND_NUM = 380;
  static constexpr int TTS_SELL_PRICE_SILVER = 383;
  static constexpr int TTS_SELL_TIME = 386;
  static constexpr int TTS_NOT_LEVEL = 387;
  static constexpr int TTS_NOT_SELL = 388;
  static constexpr int TTS_NOT_CAOZUO = 389;
  static constexpr int TTS_CONNOT_SELL = 391;
  static constexpr int TTS_NOT_HAVE_SELL_EQUIPMENT = 392;
  static constexpr int TTS_NOT_HAVE_CAN_USE_ITEM = 393;
  static constexpr int TTS_EQUIP_ZIZHI = 395;
  static constexpr int TTS_TIP_EQUIPMENT_CHANGE_SUCCEED = 396;
  static constexpr int TTS_SHUXING = 397;
  static constexpr int TTS_HP = 398;
  static constexpr int TTS_WULI_FANG = 399;
  static constexpr int TTS_FASHU_FANG = 400;
  static constexpr int TTS_EQUIPMENT_LEVEL = 467;
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_KONGFUSOUL = 162;
  static constexpr int TTS_GE = 1215;
  static constexpr int TTS_DEAL_LIMIT = 2761;
  static constexpr int TTS_CHANGE_PRICE = 2764;
  static constexpr int TTS_KE = 2765;
  static constexpr int TTS_JIAN = 2767;
  static constexpr int TTS_USE_NUM = 2768;
  static constexpr int TTS_FUNCTION_ON_OPEN = 2774;
  static constexpr int TTS_IN_TEAM = 5801;
  static constexpr int TTS_NO_LEADER = 5802;
  static constexpr int TTS_BAG_OTHER_ITEM = 5803;
  static constexpr int TTS_BAG_OTHER_INFO = 5804;
  static constexpr int TTS_BAG_OTHER_MENU = 5805;
  static constexpr int TTS_DEAL_SELL = 5806;
  static constexpr int TTS_KNOWLEDGEBOOKINFO = 5808;
  static constexpr int TTS_KNOWLEDGEMENU = 5809;
  static constexpr int TTS_SCRIPTURE_CANJUAN_INFO = 5810;
  static constexpr int TTS_SCRIPTURE_CANJUAN_MENU = 5811;
  static constexpr int TTS_DECOMPOSE_SCRIPTURE_CANJUAN_ITEM = 5812;
  static constexpr int TTS_DECOMPOSE_PRICE_ITEM = 5813;
  static constexpr int TTS_DIAMOND = 6452;
  static constexpr int TTS_TIP_ITEM_PRICE_BEFORE = 6484;
  static constexpr int TTS_TIP_ITEM_PRICE_AFTER = 6490;
  // The trading house's put-away.
  static constexpr int TTS_SHUXUFEI = 5807;
  static constexpr int TTS_TIP_CANCEL_INPUTPRICE = 6451;
  static constexpr int TTS_TIP_NOT_MONEY = 6456;
  static constexpr int TTS_TIP_NOT_DEAL = 6466;
  static constexpr int TTS_TIP_PUTAWAY_MAX = 6467;
  static constexpr int TTS_TIP_PUTAWAY_SUCCEED = 6474;
  static constexpr int TTS_TIP_ZERO_RPICE = 6479;
  static constexpr int TTS_KNOWLEDGEBOOK = 8617;
  static constexpr int TTS_SCRIPTURE_CANJUAN = 8655;
  static constexpr int TTS_USE_NUM_NEGATIVE = 8699;

  // The market's function code (cfg::Function).
  static constexpr int FUNCTION_MARKET = 29;

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  MenuType CurrentMenuType() const { return mMenuType; }
  GemMenu CurrentGemMenu() const { return mGemMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int AllItemIndex() const { return mAllItemIndex; }
  int EquipMenuIndex() const { return mEquipMenuIndex; }
  int GemIndex() const { return mGemIndex; }
  int SellNum() const { return mSellNum; }
  int UseNum() const { return mUseNum; }
  bool MarketEntered() const { return mIsTrue; }
  bool ChangeEquip() const { return mChangeEquip; }
  const std::vector<int>& ListItemCfgIds() const { return mListItemCfgId; }
  // The information area's two labels as they show now.
  std::string Headline() const;
  std::string Info() const;

  // --- Texts (BagPanelTexts.cpp) -----------------------------------------------------------------
  // The tip of the current menu ("" in the menus that say nothing); tips() speaks it.
  std::string TipText();
  // The count of a category in the category menu tip.
  std::string getItemNum(int itemType) const;
  // The selected item's text, spoken or shown.
  std::string getitemInfo(bool isTTS) const;
  // The selected item's sale text, spoken or shown.
  std::string getitemSellInfo(bool isTTS) const;
  // The selected equipment's and gem's texts, spoken or shown.
  std::string EquipmentText(bool isTTS) const;
  std::string GemText(bool isTTS) const;
  // The sale text of SellInfo, spoken or shown.
  std::string SellText(bool isTTS) const;
  // The currency word of a market currency code ("" outside 0..3).
  static std::string CurrencyWord(int currency, bool isTTS);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // The tests set the state and call the steps one at a time.
  friend struct bagpaneltest::Probe;

  // --- Menus, lists, navigation (BagPanelMenus.cpp) ----------------------------------------------
  void initMenus();
  void fillMenus();
  void initEquipMenus();
  void fillEquipMenus();
  void initGemMenus();
  void fillGemMenus();
  void initCaoZuoMenus();
  void fillCaoZuoMenus();
  void fillItemList();
  void fillInit(int index);
  // Loads the current category's list; true (and the emptiness spoken) when nothing is there.
  bool getItemCfgListTTS();

  // The list menu of an item category; Menu::Menu for the others.
  static Menu ListMenuOf(MenuType type);
  // The cfg::ItemType listed by an item category; -1 for the others.
  static int ItemTypeOf(MenuType type);
  static bool IsItemList(Menu menu);
  // The spoken name of the category under a cell of the category menu.
  std::string CategoryName(int cell, bool isTTS) const;

  // The selected entry of mListItemCfgId for a list index (index + mPage x 10); 0 outside it.
  int SelectedId(int index) const;
  int SelectedItemId() const { return SelectedId(mAllItemIndex); }
  int SelectedGemId() const { return SelectedId(mGemIndex); }
  int SelectedEquipId() const { return SelectedId(mEquipMenuIndex); }

  // Shows or hides the grid, the list and the information area, each on its own.
  void ShowGrid(bool show);
  void ShowList(bool show);
  void ShowInfo(bool show);
  // The three at once.
  void ShowAreas(bool grid, bool list, bool info);

  // The menu a showing starts in (the category menu without a parameter); a list asked for
  // that is empty has spoken its emptiness and the bag closes.
  void OpenStartMenu(const ShowBagParam* start);
  void OpenCategoryMenu();  // back to the category menu (mMenuIndex kept)
  void OpenEquipMenu();     // the equipment submenu with its better-piece check
  void OpenEquipList();     // the equipment list at its start
  void OpenGemMenu();       // the gem submenu
  void OpenGemList();       // the gem list of mGemMenu (page kept)
  void ReopenList();        // the current category's list at its start
  void OpenCaoZuo();        // the operations menu of the selected thing
  void OpenFormulaPanel();
  void BackToEquipMenu();  // the equipment submenu without the check
  // The open steps above end with the tip of the menu they open; an empty list speaks its
  // emptiness and changes nothing.
  // The list index of the current list menu (item, equipment or gem list); null elsewhere.
  int* ListIndex();
  // The selected thing of the current category: a gem id, an equipment instance id or an item
  // id; 0 when nothing is selected.
  int SelectedThingId() const;
  // The market was entered in this showing, so the hide leaves it.
  bool mEnteredMarket = false;

  // --- Gestures and paging (BagPanel.cpp) ------------------------------------------------------
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnTouchSelect(int inc);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnEnterMarket();

  // --- Texts (BagPanelTexts.cpp)
  // ------------------------------------------------------------------- Speaks the tip of the
  // current menu (nothing in the menus that say nothing).
  void tips();
  // Refills the information area for the current menu.
  void fillItemInfo();
  // The menus whose tip says nothing (the tip time is left as it was).
  static bool SaysNothing(Menu menu);
  // The opening of a list menu's tip: its headline and the page tip on the first tip, the page
  // tip alone on the first tip of a new page (the page flag is then cleared).
  std::string ListOpening(int headline);
  // The count of a category in the category menu tip.
  std::string CategoryCount(MenuType type) const;
  // The price summary of a put-away (the confirmation's prompt); "" without the deal row.
  std::string DealSummaryText() const;

  // --- Actions (BagPanelActions.cpp)
  // --------------------------------------------------------------- A sale the market or the
  // scripture vendor refused; a request refused here before sending.
  static constexpr int TTS_SELL_FAILED = 324;
  static constexpr int TTS_CANNOT_DO_NOW = 325;
  // A request sent from a menu that ignores every swipe (Useing, ChangeEquiping) waits this long
  // for its answer; then the menu it came from is given back.
  static constexpr double kAnswerWaitSeconds = 10;
  static constexpr const char* kAnswerWait = "BagAnswerWait";
  engine::Routine AwaitAnswer(Menu waiting);
  // The double tap on an entry of the Treasure or CanUse list.
  void UseCountEntry();
  // The double tap on an entry of the Relics, Manufacture, CanJuan or ScriptureCanjuan list,
  // and of a gem list.
  void ItemListDoubleTap();
  void GemListDoubleTap();
  // The market-sale entry (fromCaoZuo: the operations menu's Sell, which also swaps the grid
  // for the information area).
  void MarketSaleEntry(const hub::ITrade::MarketInfo& info, bool fromCaoZuo);
  // Left (-1) or right (+1) in UseNum and SellInfo; `longStep` for a finger index other than 0.
  void ChangeUseNum(int dir, bool longStep);
  void ChangeSellNum(int dir, bool longStep);
  // The operations menu's entries.
  void CaoZuoSell();
  void CaoZuoUse();
  // The double tap in SellInfo.
  void Sell();
  void OnUseItem(const item::msg::SUseItem& msg);
  void OnMarketSell(const MarketSellAnswer& answer);
  void AfterMarketSale();
  void OnSSellWuxue(int result, int gainitemid, int sellprice);
  // The commodity of the selected thing (a gem in the gem lists, else an item).
  std::optional<hub::ITrade::MarketInfo> SelectedCommodity() const;

  // Equipment: the automatic change, the sale of one piece, the sale of all worse pieces.
  void StartAutoChange();
  void SellSelectedEquipment();
  void SellAllWorseEquipment();
  void OnAutoChangeEquipment(const std::vector<int>& ids);
  engine::Routine OnEquipAudioChanged(std::vector<int> ids);
  void OnEquipChanged();
  void OnSellEquipEvent(const drop::msg::DropInfo& drop);
  void OnSellRquipmentCopper(std::int64_t sellcopper,
                             const std::vector<drop::msg::DropInfo>& drops);
  // The text of a sale of all worse pieces.
  std::string SellAllText(std::int64_t sellcopper,
                          const std::vector<drop::msg::DropInfo>& drops) const;

  // --- The trading house's put-away (BagPanelDeal.cpp) --------------------------------------
  // The deal kinds (cfg::DropType) of the bag's things: items, and gems.
  static constexpr int kItemDeal = 0;
  static constexpr int kGemDeal = 2;
  // The silver the put-away fee is paid in (cfg::Currency).
  static constexpr int kFeeCurrency = 1;
  // The unit prices a put-away takes: 1 up to what the request's field carries.
  static constexpr int kMaxDealPrice = std::numeric_limits<std::int32_t>::max();
  // The selected thing's trading-house row: an item's row of kind 0, a gem's row of kind 2 (the
  // row for which the operations menu offered the put-away); none (logged) without one.
  std::optional<hub::ITrade::DealRow> SelectedDealRow(const char* method) const;
  // The id of that row (0 without one), for the request.
  int GetDealCfgId(int itemOrgemCfgId) const;
  // How many of the selected thing are held.
  std::int64_t DealHeld() const;
  // The operations menu's DealSell entry: the count dialog.
  void DealSellEntry();
  // Left (-1) or right (+1) in DealSell.
  void ChangeDealSellNum(int dir);
  // The double tap in DealSell (the fee check, then the host's price dialog) and in InputOk
  // (the request).
  void DealFeeCheck();
  void ConfirmPutaway();
  void OnInputDealPriceEnd(int price);
  void OnCancelInputDealPrice();
  void OnPutaway(int result);
  // Back to the thing's list after a put-away; an emptied list speaks its emptiness and the
  // menu above it opens.
  void AfterPutaway();
  // The host's price dialog is open: only then is its answer taken.
  bool mDealPriceAsked = false;

  // --- Bound scene objects
  // ---------------------------------------------------------------------------
  engine::SceneObject* m_item_info = nullptr;
  engine::SceneObject* m_item_info_menu = nullptr;
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* m_jian = nullptr;
  engine::SceneObject* m_jia = nullptr;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;

  // --- State
  // -----------------------------------------------------------------------------------------
  Menu mMenu = Menu::Menu;
  MenuType mMenuType = MenuType::Equip;
  GemMenu mGemMenu = GemMenu::Primary;
  int mMenuIndex = 0;
  int mEquipIndex = 0;
  int mGemMenuIndex = 0;
  int mCaoZuoIndex = 0;
  int mAllItemIndex = 0;
  int mEquipMenuIndex = 0;
  int mGemIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  int mSellNum = 1;
  int mUseNum = 1;
  int mCanUseNum = 0;
  int mDealSellNum = 1;
  int mDealPrice = 0;
  bool mFristTimeInBag = true;
  bool mFirstInPage = false;
  bool mIsTrue = false;
  bool mChangeEquip = false;
  ShowBagParam mShowBagParam;

  std::vector<int> mMenuList;
  std::vector<int> mEquipMenuList;
  std::vector<int> mGemMenuList;
  std::vector<int> mCaoZuoMenuList;
  std::map<int, MenuType> mDicIdx2MenuType;
  std::map<int, EquipMenu> mDicIdx2EquipMenu;
  std::map<int, GemMenu> mDicIdx2GemMENU;
  std::map<int, CaoZuoMenu> mDicIdx2CaoZuoMenus;
  std::vector<int> mListItemCfgId;
  std::vector<int> mEquipNeedChangeIdList;
};

}  // namespace bag
