#pragma once
// TowerPanel: the spoken panel of the tower. The main menu offers the climb, the weekly ranking
// and the ranking's reward bands; the climb menu offers the current floor (its battle, its
// reward, its first-win reward) and the one-key climb; the ranking is a paged bar list with an
// operation menu per entry (the player's details, add as friend); the reward bands are a paged
// bar list whose selected band the text box shows whole.
//
// The activity calendar opens it with true: the main menu at the entry chosen at the last
// visit. After a tower battle it opens without a parameter: the climb menu while a floor
// remains, else the main menu. The climb and floor menus are offered only while a floor
// remains. An empty ranking reply with nothing held returns to the main menu and says so.
// Friends are reached through the hub; adding oneself does nothing.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/challenges/TowerMsg.h"
#include "shell/SpokenPanel.h"

class TowerPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TowerPanel";

  static constexpr int TTS_MENUTYPE_STARTCLIMB = 7801;
  static constexpr int TTS_MENUTYPE_WEEKRANK = 7803;
  static constexpr int TTS_MENUTYPE_WEEKRANKREWARDDETAIL = 7804;
  static constexpr int TTS_CLIMBMENU_KEYCLIMB = 7806;
  static constexpr int TTS_CURFLOORMENU_STARTBATTLE = 7807;
  static constexpr int TTS_CURFLOORMENU_CURFLOORREWARD = 7808;
  static constexpr int TTS_CURFLOORMENU_FIRSTWINREWARD = 7809;
  static constexpr int TTS_FLOOR = 7817;
  static constexpr int TTS_KEYCLIMB_SUCCESS = 7818;
  static constexpr int TTS_KEYCLIMB_HASGET = 7819;
  static constexpr int TTS_KEYCLIMB_INTEAM = 7820;
  static constexpr int TTS_SUCCESS_TOCLIMB = 7824;
  static constexpr int TTS_CHALLENGCE_TIMES_UNENOUGH = 7825;
  static constexpr int TTS_YOUER_RANK = 1715;
  static constexpr int TTS_TIP_CAN_GET = 2108;
  static constexpr int TTS_RANK_ONE = 2115;
  static constexpr int TTS_RANK_TWO = 2116;
  static constexpr int TTS_THE_REWARD = 2117;
  static constexpr int TTS_RANG_NUM = 4218;
  static constexpr int TTS_RANK_MENU = 4119;
  static constexpr int TTS_MY_RANK_MENU = 4220;
  static constexpr int TTS_NO_RANK = 4221;
  static constexpr int TTS_NO_DATA = 4222;
  static constexpr int TTS_OTCHER_ROLE_INFO = 4224;
  static constexpr int TTS_ADD_FRIEND = 4225;
  static constexpr int TTS_CAOZUO_MENU = 4232;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_FRIEND_FULL = 4230;
  static constexpr int TTS_IN_TEAM = 4432;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  // The tower activity (cfg.ActivityType).
  static constexpr int kActivityType = 22;

  enum class Menu {
    None = 0,
    Menu = 1,
    StarClimb = 2,
    PlayIntro = 3,
    WeekRank = 4,
    WeekRankRewardDetail = 5,
    CurFloor = 6,
    KeyClimb = 7,
    StartBattle = 8,
    CurFloorReward = 9,
    FirstWinReward = 10,
    Caozuo = 11
  };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<std::string>& Labels() const { return mLabels; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu != Menu::KeyClimb; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnGetWeekRankList(const tower::msg::STowerWeekRank& msg);
  void OnGetKeyClimbResult(const tower::msg::SKeyClimbToMax& msg);
  void OnClimbTower(int result);
  void OnInviteResult(int result);

  static bool FloorRemains();
  void toMain();
  void toClimb();
  void showPanels(bool grid, bool list, bool info);
  void fillMenu();
  void fillList(int selected);
  void showBand();
  void buildBands();
  std::string climbFloorName(bool tts) const;
  void tips();

  Menu mMenu = Menu::Menu;
  bool mFirstTime = false;
  bool mFirstInPage = false;
  bool mGotFirstRanking = false;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuIndex = 0;
  int mClimbIndex = 0;
  int mFloorIndex = 0;
  int mRankIndex = 0;
  int mBandIndex = 0;
  int mCaoZuoIndex = 0;
  std::vector<std::string> mBandTXT;
  std::vector<std::string> mBandTTS;
  std::vector<tower::msg::TowerRankRoleInfo> mRanking;
  std::vector<std::string> mLabels;
  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
};
