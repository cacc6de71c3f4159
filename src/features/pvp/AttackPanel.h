#pragma once
// AttackPanel: the in-match menu of the siege battleground. From it the player hears his own
// fighting values and both bases' durability, asks for the camps' members and the camp's
// contributions, reads his items, buys items with points, walks to either camp's spot, opens the
// formation panel and starts the surrender menu; at his own camp's spot he also repels and
// repairs, at the enemy's he damages. It sends nothing itself: every request goes through
// AttackMgr.
//
// Opened with its kind as an int: 0 from the base screen (the normal menu), 1 at the own camp's
// spot, 2 at the enemy camp's spot, 3 with a teammate's surrender vote waiting for an answer.
// The item lists are shown ten bars a page. While shown it holds the role still.
//
// Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace pvp {

class AttackPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AttackPanel";

  enum class Menu : int {
    Menu = 0,
    Challenge = 1,
    RealChallenge = 2,
    CheckMyItem = 3,
    Surrender = 4,
    RealSurrender = 5,
    SurrenderRequest = 6,
    MyteamSurrender = 7,
    Repel = 8,
    Maintain = 9,
    WaitMaintain = 10,
    AttackDestory = 11,
    WaitDestory = 12,
    ExchangeItem = 13,
    Navigation = 14,
    Contribution = 15,
  };
  enum class MenuType : int {
    CheckMyInfoType = 0,
    CheckCampType,
    CheckDurabilityType,
    CheckContributionType,
    CheckMyItemType,
    SurrenderType,
    GoMyCampType,
    GoEnemyCampType,
    CheckRepelType,
    MaintainType,
    ExchangeItemType,
    DestoryType,
    ZhenFaType,
  };
  enum class MySurrenderType : int { StartSurrender = 0, SurrenderRequest = 1 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int FUNCTION_ZHENFA = 56;
  static constexpr int ITEM_TYPE_MAINTAIN = 2;
  static constexpr int ITEM_TYPE_DESTORY = 3;
  static constexpr int TTS_CHECK_MYINFO = 9518;
  static constexpr int TTS_CHECK_CAMP = 9519;
  static constexpr int TTS_CHECK_DURALIBITY = 9520;
  static constexpr int TTS_CONTRIBUTION_POINT = 9620;
  static constexpr int TTS_CHECK_MYITEM = 9522;
  static constexpr int TTS_SURRENDER = 9523;
  static constexpr int TTS_GO_MYCAMP = 9524;
  static constexpr int TTS_GO_ENEMYCAMP = 9525;
  static constexpr int TTS_REPEL = 9526;
  static constexpr int TTS_MAINTAIN = 9527;
  static constexpr int TTS_EXCHANGE_ITEM = 9528;
  static constexpr int TTS_DESTORY = 9529;
  static constexpr int TTS_ZHENFA = 8901;
  static constexpr int TTS_START_SURRENDER = 9544;
  static constexpr int TTS_SURRENDER_REQUEST = 9545;
  static constexpr int TTS_CUR_POINT = 9537;
  static constexpr int TTS_ITEM_INFO = 9543;
  static constexpr int TTS_IS_SURRENDER = 9555;
  static constexpr int TTS_NOMAINTAIN_ITEM = 9561;
  static constexpr int TTS_NODESTORY_ITEM = 9562;
  static constexpr int TTS_NO_ITEM = 9563;
  static constexpr int TTS_DOUBLE_USE = 9564;
  static constexpr int TTS_EXCHANGE_ITEMINFO = 9568;

  // The text id of a main-menu entry kind.
  static int TextOf(MenuType type);
  // The main menu of an opening kind (1 own camp, 0 normal, any other the enemy camp); the
  // formation entry last when that function is open.
  static std::vector<MenuType> MainMenuOf(int kind, bool zhenFaOpen);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  const std::vector<MenuType>& MenuTypes() const { return mMenuTypes; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<std::string>& ItemLines() const { return mItemTts; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::Navigation; }

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnNavigationFinishedEnd();
  void OnNavigationCancelEnd();

  void toMainMenu(int kind, bool keepIndex);
  void fillMainMenu();
  void toSurrenderMenu(bool keepIndex);
  void enterItemList(Menu state);
  // Builds the lines of the item list of the present state; false (its notice spoken) when an
  // item list of the player's own items is empty.
  bool buildItemList();
  void fillList(const std::vector<std::string>& shown, int index);
  bool isItemList() const;
  bool isServerList() const;
  int& listIndex();
  void showText(const std::string& shown);
  void navigateTo(int spotCfgId);
  void tips();

  Menu mMenu = Menu::Menu;
  int myparam = 0;
  std::vector<MenuType> mMenuTypes;
  int mMenuTypeIndex = 0;
  std::vector<MySurrenderType> mSurrenderTypes;
  int mSurrenderTypeIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  bool mNavCanceled = false;
  // The item list shown: ids (exchange: row ids), shown and spoken lines, selected bar.
  std::vector<int> mItemIds;
  std::vector<std::string> mItemText;
  std::vector<std::string> mItemTts;
  int mItemIndex = 0;
  // The lists that the server's answers fill; their selected bar.
  std::vector<std::string> mServerTts;
  int mServerIndex = 0;
  std::string mVoteName;
  std::string mVotePinyin;
  engine::SceneObject* m_text = nullptr;
};

}  // namespace pvp
