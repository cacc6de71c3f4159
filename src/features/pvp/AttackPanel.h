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

#include "features/pvp/AttackMsg.h"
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
  static constexpr int TTS_NONE = 208;
  static constexpr int TTS_EXCHANGE_LOWPOINT = 9516;
  static constexpr int TTS_EXCHANGE_SUCCESS = 9517;
  static constexpr int TTS_MYCAMP_INFO = 9531;
  static constexpr int TTS_ENEMYCAMP_INFO = 9532;
  static constexpr int TTS_CHALLENGE_ITEM = 9533;
  static constexpr int TTS_BATTLING = 9534;
  static constexpr int TTS_DEATH = 9535;
  static constexpr int TTS_OFFLINE = 9536;
  static constexpr int TTS_CHALLENGE_MYDEATH = 9538;
  static constexpr int TTS_CHALLENGE_NEEDITEM = 9539;
  static constexpr int TTS_SURRENDER_SUCCESS = 9546;
  static constexpr int TTS_SURRENDER_TIMESHORT = 9547;
  static constexpr int TTS_SURRENDER_LASTSHORT = 9548;
  static constexpr int TTS_REALSURRENDER_SUCCESS = 9549;
  static constexpr int TTS_REALSURRENDER_DEFEAT = 9550;
  static constexpr int TTS_NO_SURRENDERREQUEST = 9551;
  static constexpr int TTS_INIT_SURRENDERREQUEST = 9552;
  static constexpr int TTS_FEFUSE_SURRENDERREQUEST = 9553;
  static constexpr int TTS_AGREE_SURRENDERREQUEST = 9554;
  static constexpr int TTS_DOUBLE_REPEL = 9556;
  static constexpr int TTS_REPEL_LEAVE = 9557;
  static constexpr int TTS_REPEL_DEATH = 9558;
  static constexpr int TTS_REPEL_OFFLINE = 9559;
  static constexpr int TTS_REPEL_BATTLINT = 9560;
  static constexpr int TTS_MAINTAIN_ADD = 9565;
  static constexpr int TTS_DESTORY_REDUCE = 9566;
  static constexpr int TTS_NONEED_MAINTAIN = 9567;
  static constexpr int TTS_NOCHALLENGE_ITEM = 9571;
  static constexpr int TTS_NOTCHALLENGE_MYSELF = 9572;
  static constexpr int TTS_NO_REPEL = 9575;
  static constexpr int TTS_MAINTAINING = 9576;
  static constexpr int TTS_DESTORYING = 9577;
  static constexpr int TTS_NOTCHALLENGE_TEAMMATE = 9600;
  static constexpr int TTS_AGREE_SURRENDER = 9601;
  static constexpr int TTS_REFUSE_SURRENDER = 9602;
  static constexpr int TTS_EXCHANGE_MAXNUM = 9607;
  static constexpr int TTS_CONTRIBUTION_INFO = 9621;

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
  const std::vector<std::string>& ListLines() const { return mServerTts; }
  bool CountDownRuns() const { return mainTainTimeId > 0 || destoryTimeId > 0; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::Navigation; }

 private:
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnNavigationFinishedEnd();
  void OnNavigationCancelEnd();
  // The answers the manager hands on.
  void OnSCheckCamp(const attack::msg::SCheckCamp& msg);
  void OnSCheckRepel(const attack::msg::SCheckRepel& msg);
  void OnSCheckContributionPoint(const attack::msg::SCheckContributionPoint& msg);
  void OnSSurrenderRequest(const std::string& name, const std::string& pinyin,
                           const std::vector<attack::msg::SurrenderInfo>& votes);
  void SMyTeamateSurrender(const std::string& name, const std::string& pinyin);
  void OnSAttackSurrender(int result);
  void OnSRealSurrender(int result);
  void OnSRepel(int result);
  void OnSExchangeItem(int result);
  void OnSMaintain(int add);
  void OnSDestory(int reduce);
  void doubleTapInList();
  void challenge();
  void startCountDown(bool maintain);
  void countDown(bool maintain);
  void afterBaseAnswer(int kind);
  void showVote(const std::string& name, const std::string& pinyin);
  // A list filled by a server answer: its lines, state, page 0 and its first tip.
  void enterServerList(Menu state, std::vector<std::string> shown, std::vector<std::string> spoken);
  // The entry of the selected bar on the shown page.
  int selected() const;

  void toMainMenu(int kind, bool keepIndex);
  void fillMainMenu();
  void toSurrenderMenu(bool keepIndex);
  void enterItemList(Menu state);
  // Builds the lines of the item list of the present state; false (its notice spoken) when an
  // item list of the player's own items is empty.
  bool buildItemList();
  void fillList(const std::vector<std::string>& shown, int index);
  void turnedPage();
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
  std::vector<std::string> mServerText;
  std::vector<std::string> mServerTts;
  int mServerIndex = 0;
  std::vector<attack::msg::CampRoleInfo> mListCampInfos;
  std::vector<attack::msg::CampRoleInfo> mListRepels;
  // The maintenance and damage count-downs (a timer id below 1: none runs).
  int maintainTime = 0;
  int destoryTime = 0;
  int mainTainTimeId = 0;
  int destoryTimeId = 0;
  int mMaintainItemId = 0;
  int mDestoryItemId = 0;
  // A teammate's vote held back while a count-down runs.
  bool TeamSurrender = false;
  std::string Initname;
  std::string Initpinyin;
  std::string mVoteName;
  std::string mVotePinyin;
  engine::SceneObject* m_text = nullptr;
};

}  // namespace pvp
