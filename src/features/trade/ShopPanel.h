#pragma once
// ShopPanel: the spoken panel of the shops. Opened by name "ShopPanel" with no parameter (the
// ordinary shops, from the main menu) or with a ShowShopParam (hub/ShopParams.h): an NPC's
// shop, the shop kind holding a goods (that goods selected), the glory shop or the diamond
// shops. The gesture grid lists the shop kinds that hold goods now and the purchase records;
// the bar list shows the goods of one kind in pages of 10, or the records. A double tap on
// goods chooses an amount (swipes left and right, a finger other than the first jumps to the
// ends), a purchase paid in gold is confirmed once more, an NPC's goods is bought one unit at a
// time at once. Results come back through ShopEvents: the purchase is told, then a goods
// arrival that came meanwhile, then the list is offered again.
//
// A goods tip speaks the entry; a goods with a description clip then plays the clip and (an
// item) speaks its description: the routine's state goes 0 -> 1 -> 2 -> 1 -> 0, and any move
// stops it.
//
// Purchases the shop manager refuses here (nothing sent) give the list back and say why. The
// money checks count price x amount in 64 bits. A start goods the shop does not hold starts at
// the first entry of its kind; a start kind with no goods at all speaks its family's first
// menu. A goods withdrawn while its amount is chosen leaves the choice and says so.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Routine.h"
#include "features/trade/ShopManager.h"
#include "features/trade/ShopMsg.h"
#include "shell/SpokenPanel.h"

class Audio;

namespace cfg {
struct ShopCfg;
struct EquipmentCfg;
}  // namespace cfg

namespace trade {

class ShopPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ShopPanel";

  // The level on screen.
  enum class ShopMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2, ConfirmGold = 3 };
  // The kind of a first-menu entry and the kind browsed: 0 to 9 are the shop kinds
  // (cfg.ShopTypeCfg), 10 and 11 the purchase records.
  enum class ShopFirstMenu {
    Hot = 0,
    Activity = 1,
    Once = 2,
    Good = 3,
    Npc = 4,
    Glory = 5,
    Better = 6,
    HotDiamond = 7,
    GoodDiamond = 8,
    BetterDiamond = 9,
    Record = 10,
    RecordDiamond = 11
  };

  // First-menu entries (the ordinary kinds are named as the manager names them).
  static constexpr int TTS_HOT_SHOP = ShopManager::TTS_HOT_SHOP;
  static constexpr int TTS_ACTIVITY_SHOP = ShopManager::TTS_ACTIVITY_SHOP;
  static constexpr int TTS_ONCE_SHOP = ShopManager::TTS_ONCE_SHOP;
  static constexpr int TTS_GOOD_SHOP = ShopManager::TTS_GOOD_SHOP;
  static constexpr int TTS_BETTER_SHOP = ShopManager::TTS_BETTER_SHOP;
  static constexpr int TTS_HOT_SHOP_DIAMOND = 1570;
  static constexpr int TTS_GOOD_SHOP_DIAMOND = 1571;
  static constexpr int TTS_BETTER_SHOP_DIAMOND = 1572;
  static constexpr int TTS_BUY_RECORD = 1543;
  // Navigation.
  static constexpr int TTS_TIP_NPCSHOP_IS_NULL = 1536;
  static constexpr int TTS_TIP_GLORYSHOP_IS_NULL = 1537;
  static constexpr int TTS_TIP_ONCE_MAX_LIMIT = 1540;
  static constexpr int TTS_TIP_ONCE_MIN_LIMIT = 1541;
  static constexpr int TTS_TIP_CLOSE_SHOP = 1502;
  static constexpr int TTS_RECORD_INFO = 1544;
  static constexpr int TTS_RECORD_INFO_DIAMOND = 1573;
  // Headings and amount.
  static constexpr int TTS_MENU_SHOP = 1506;
  static constexpr int TTS_MENU_WUPIN = 1507;
  static constexpr int TTS_BUY_RECORD_MENU = 1599;
  static constexpr int TTS_SELECT_BUY_NUMBER = 1538;
  static constexpr int TTS_CURRENT_BUY_NUMBER = 1539;
  // Goods texts.
  static constexpr int TTS_DISCOUNT = 1512;
  static constexpr int TTS_TIP_KE = 1516;
  static constexpr int TTS_TIP_SHOUJIA = 1517;
  static constexpr int TTS_TIP_STOP_BUY_TIME = 1531;
  static constexpr int TTS_TIP_REFRESH_PERIOD = 1532;
  static constexpr int TTS_TIP_RESIDUE_TIME = 1533;
  static constexpr int TTS_TIP_NOLIMIT = 1522;
  static constexpr int TTS_TIP_CI = 1534;
  static constexpr int TTS_EQUIP_LEIXING = 407;
  static constexpr int TTS_ZIZHI = 409;
  static constexpr int TTS_WEAR_LEVEL = 1594;
  static constexpr int TTS_CAN_WEAR = 1595;
  static constexpr int TTS_NOT_WEAR = 1596;
  static constexpr int TTS_QUALITY = 466;
  static constexpr int TTS_GEM_INLAY_PLACE = 412;
  static constexpr int TTS_ROLE_INCREASE = 423;
  static constexpr int TTS_ROLE_DECREASE = 448;
  static constexpr int TTS_ROLE_NO_CHANGE = 461;
  // Buying.
  static constexpr int TTS_TIP_NONUMBER = 1518;
  static constexpr int TTS_INSUFFICIENT = 1508;
  static constexpr int TTS_CONFIRM_GOLD = 1547;
  static constexpr int TTS_NO_BUY_RECORD = 1598;
  static constexpr int TTS_TIP_BUY_SUCCEED = 1511;
  static constexpr int TTS_TIP_NEWGOODS = 1515;
  static constexpr int TTS_TIP_NEWBUYNUMBER = 1519;
  // The shop function is closed (a purchase the manager refused).
  static constexpr int TTS_CURRENT_NOT_OPEN = 168;
  // A purchase sent got no answer in time.
  static constexpr int TTS_CANNOT_DO_NOW = 325;
  static constexpr double kAnswerWaitSeconds = 10;

  // The grid's menu level; the amount ceiling without a smaller stock.
  static constexpr int menulevel = 2;
  static constexpr int kMaxBuyNumber = 50;
  static constexpr int kPageSize = 10;

  // --- Texts (also read by tests) ------------------------------------------------------------
  std::string getGoodsInfo(int id, bool isTTS) const;
  std::string getGoodsName(int id, int number, bool isTTS, bool isRealName) const;
  static std::string getLimitBuyNumber(int number, bool isTTS);
  static std::string getNpcShopEquipmentPropertyChange(const cfg::EquipmentCfg& equipmentCfg,
                                                       bool isTTS);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  ShopMenu Level() const { return menuStage; }
  ShopFirstMenu Browsed() const { return shopFirstMenu; }
  int Page() const { return mCurrentPage; }
  int FirstIndex() const { return mFirstMenuIndex; }
  int SecondIndex() const { return mSecondMenuIndex; }
  int BuyNumber() const { return mBuyNumber; }
  bool CanDouble() const { return mCanDouble; }
  int PlayState() const { return playTextAndAudioState; }
  bool HoldsClip() const { return descAudio != nullptr; }
  const std::vector<int>& GoodsList() const { return mCurrentShopCfgIdList; }
  const std::vector<int>& PageList() const { return mCurrentPageShopCfgIdList; }
  const std::vector<std::string>& Entries() const { return mListMenuTxt; }
  const std::vector<std::string>& SpokenEntries() const { return mListMenuTTS; }
  const std::vector<ShopFirstMenu>& FirstMenuKinds() const { return mCurrentFirstMenuList; }
  std::string InfoLabel() const;
  std::string TipLabel() const;
  std::string Tip2Label() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // --- Menus (ShopPanel.cpp) -----------------------------------------------------------------
  void initialize();
  void onBackFirstMenu();
  void diamondInitialize();
  void buildFirstMenu(bool diamond);
  void npcInitialize(int npcId);
  void selectInitialize(int startSelectId);
  void gloryInitialize(int GloryStartSelectId);
  void shopIsNull(int textId);
  // The kind browsed has no goods (left): an NPC's or the glory shop is told empty and closes,
  // the other kinds give their family's first menu.
  void kindIsEmpty();
  // The goods ids on offer whose row has that kind (and that NPC for the NPC shop).
  static std::vector<int> goodsOfKind(ShopFirstMenu kind, int npcId = 0);
  void countIndexAndPage(int startId);
  void directEnterSecondMenu();
  // `speak` false: the list speaks the page itself (a one-finger turn back selects its last
  // bar).
  void enterSecondMenu(bool isResetList, bool speak = true);
  void buildPageTexts();
  void enterThirdMenu();
  void OnBackSecondMenu(const std::string& before = {});
  void backToFamilyMenu();
  void fill();
  void resetLabel();
  int getCurrentMaxPage() const;
  std::vector<int> getSomePageContent(int currentPage) const;
  bool isRecordKind() const;
  int selectedId() const;
  void OnSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnRemoveGoods(int shopId);
  void stopTextAndAudio();
  void say(int textId, const std::string& before = {});

  // --- Texts and tips (ShopPanelTexts.cpp) ---------------------------------------------------
  std::string recordEntry(const shop::msg::ShopRecordRoleInfo& record, bool isTTS) const;
  void showGoodsInfo();
  void tips(const std::string& before = {});
  std::string shopNameOf(const cfg::ShopCfg& row, bool isTTS) const;

  // --- Buying (ShopPanelBuying.cpp) ----------------------------------------------------------
  void OnDoubleTap();
  void buy(int id, int number);
  // Gives the list back when a purchase sent is not answered within kAnswerWaitSeconds.
  engine::Routine awaitBuy(int id);
  void notEnough(int currency);
  void onBuySuccess(int id, int number);
  void SayAdd();
  void finishPurchase();
  void OnAddGoodOrAddNumber(int id, int num);
  engine::Routine playDescAudio(TTSInfoPtr ttsInfo);
  void releaseClip();

  std::vector<int> mCurrentShopCfgIdList;
  std::vector<int> mCurrentPageShopCfgIdList;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<ShopFirstMenu> mCurrentFirstMenuList;
  ShopFirstMenu shopFirstMenu = ShopFirstMenu::Hot;
  ShopMenu menuStage = ShopMenu::FirstMenu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  bool mCanDouble = true;
  bool mFirstTime = true;
  bool mFirstTime2 = false;
  int mBuyNumber = 1;
  int mCurrentPage = 0;
  // A purchase was sent and its answer is awaited.
  bool mBuyPending = false;
  // The NPC whose shop is shown (0 for the other shops).
  int mNpcId = 0;
  bool isBuySuccess = false;
  bool isAdd = false;
  std::string mAddText;
  int playTextAndAudioState = 0;
  std::shared_ptr<Audio> descAudio;
  engine::SceneObject* txt_wupin_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* txt_tip2 = nullptr;
  engine::SceneObject* m_tip = nullptr;
};

}  // namespace trade
