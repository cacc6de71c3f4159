#pragma once
// WantPanel: "what do you want, and where do you get it". Its first gesture menu lists the
// kinds of resource the player may want (experience, silver, copper, manufacture, relics,
// primary and advanced gems, buddy tokens, basic and advanced skills, merit); for the chosen
// kind a second menu lists the ways to get it that are open to the player now: the activity
// calendar, a shop, the commodity market, the bag, or one named activity. A double tap on a way
// opens the screen where it is done as a child of this panel (by name, with the hub's opening
// parameters); a swipe up goes back to the first menu, and from there hides the panel; a swipe
// down closes every panel (the spoken-panel base's close), from either menu.
//
// What is open comes from the other features through the hub: the opened functions and the
// guide (hub::Guide()), grab rewards (hub::Challenges()), chapter entries (hub::Chapters()),
// contest and ladder (hub::Pvp()), recall, poem and melody (hub::Activities()), training time
// (hub::Training()), the school and the faction task loops (hub::Tasks(), hub::Role()), the
// faction and its banquet (hub::Faction()), the market and the shops (hub::Trade()) and the bag
// (hub::Bag()). Both menus are built anew each time they are entered, and the ways of the
// chosen kind again when the panel shows after its child screen, so they never offer a way
// that has closed meanwhile (with no way left, the first menu comes back, rebuilt).
//
// Choices of this panel: a kind is offered only when it has at least one way (a kind whose
// ways all closed would lead into an empty menu); a selection kept from an earlier showing or
// from before a child screen is brought back inside a menu that has become shorter. The banquet
// way is offered while the banquet has not finished.
//
// While shown it holds the role still; the tip repeats after cfg::Consts
// SYNTHESIS_DELAY_TIME_VERY_LONG of quiet with the title again, while no guide plays.
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class WantPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "WantPanel";
  static constexpr int MENU_LEVEL = 2;
  // The level of the ways' grid.
  static constexpr int PATH_LEVEL = 3;

  static constexpr int TTS_WANT = 4901;
  static constexpr int TTS_EXP = 4902;
  static constexpr int TTS_SILVER = 4903;
  static constexpr int TTS_COPPER = 4904;
  static constexpr int TTS_FACTURE = 4905;
  static constexpr int TTS_RELICS = 4906;
  static constexpr int TTS_PRIMARYGEM = 4907;
  static constexpr int TTS_ADVANCEDGEM = 4908;
  static constexpr int TTS_BUDDYTOOKEN = 4909;
  static constexpr int TTS_BASISSKILL = 4910;
  static constexpr int TTS_ADVANCEDSKILL = 4911;
  static constexpr int TTS_MERIT = 4912;
  static constexpr int TTS_ACTIVITY = 4913;
  static constexpr int TTS_SHOP = 4914;
  static constexpr int TTS_MARKET = 4915;
  static constexpr int TTS_BAG = 4916;
  static constexpr int TTS_BANGZHAN = 4917;
  static constexpr int TTS_BANGZHAN_AWARD = 4918;
  static constexpr int TTS_NOT_CAN_USE = 4919;
  static constexpr int TTS_NOT_SELL_ITEM = 4920;

  enum class Menu { Menu = 0, WanInfo = 1 };
  enum class MenuType {
    Exp = 0,
    Silver = 1,
    Copper = 2,
    Facture = 3,
    Relics = 4,
    PrimaryGem = 5,
    AdvancedGem = 6,
    BuddyToken = 7,
    BasisSkill = 8,
    AdvancedSkill = 9,
    Merit = 10
  };
  enum class MenuPath {
    Activity = 0,
    Shop = 1,
    Market = 2,
    Bag = 3,
    YuZhuLin = 4,
    JinFuDaZhan = 5,
    LuanDouTang = 6,
    ShiMenGongXian = 7,
    YeLangKu = 8,
    KaiZongDaDiAN = 9,
    XunMiZhiYin = 10,
    YinShiZuoDui = 11,
    MingXiangXiuLian = 12,
    BiWuDaHui = 13,
    HouShanShiKu = 14,
    BangPaiHeJiu = 15,
    BangPaiGongXian = 16,
    BangZhan = 17,
    ShaMoLvZhou = 18,
    JingZhongZhiJing = 19,
    FuQiFuBen = 20
  };

  // The ways to get a kind that are open now, in their order (the second menu's entries).
  static std::vector<MenuPath> OpenWays(MenuType kind);
  // The kinds the first menu offers now, in their order.
  static std::vector<MenuType> OfferedKinds();
  // The activity type a named way opens the calendar at; 0 for the fixed ways.
  static int ActivityTypeOf(MenuPath way);
  // Something in the bag can be sold at the market (a gem or an item of types 2 to 8 that a
  // commodity trades).
  static bool HasItemToSell();

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurMenu() const { return mMenu; }
  const std::vector<MenuType>& MenuTypes() const { return mListMenuType; }
  const std::vector<MenuPath>& MenuPaths() const { return mListMenuPath; }
  int MenuTypeIndex() const { return mMenuTypeIndex; }
  int MenuPathIndex() const { return mMenuPathIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnTouchSelect(int index);

  void initMenu();
  void fillMenu();
  void initMenuPath();
  void fillMenuPath();
  void showMenu();
  void showMenuPath();
  void tips();
  // Acts on the selected way of the selected kind.
  void act();
  void openChild(const char* panel, const std::any& param = {});
  void openMarket(const std::any& param);

  bool mFristTime = true;
  Menu mMenu = Menu::Menu;
  std::vector<int> mListMenuTypeTTS;
  // Kept between showings of the panel.
  int mMenuTypeIndex = 0;
  std::vector<MenuType> mListMenuType;
  std::vector<std::string> mListMenuPathTTS;
  std::vector<std::string> mListMenuPathTXT;
  int mMenuPathIndex = 0;
  std::vector<MenuPath> mListMenuPath;
};
