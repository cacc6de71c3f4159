#pragma once
// ActivityPanel: the spoken calendar of today's activities. It lists what ActivityManager lists
// today in the calendar's order, ten to a page, speaking each activity's name, its state and what
// is left of it; a double tap opens a small grid for the selected activity: its summary, a way to
// join (its own panel opens, or the cannibal preparation is entered) or a walk to its NPC, how to
// play it, and for the faction fight its bets, for the cannibal contest its formulas.
//
// A walk to the NPC hides the grid behind the navigation panel: a cancel gives the grid back, an
// arrival closes every panel. A cannibal entry refused here (a team member's) and each refusal
// the preparation's reply brings are spoken, then the grid is back. Back from an activity's own panel the list is rebuilt (page 0, bar
// 0); back from the bets or the formulas the grid comes back on its first cell. An empty list is
// said and the panel hides, also on a return.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class ActivityPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ActivityPanel";

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_JINXINGZHONG = 7302;
  static constexpr int TTS_WEIKAISHI = 7303;
  static constexpr int TTS_WEIWANCHENG = 7304;
  static constexpr int TTS_YIWANCHENG = 7305;
  static constexpr int TTS_YIJIESHU = 7306;
  static constexpr int TTS_HOUSHANSHIKU_TIME = 7307;
  static constexpr int TTS_RESIDUE_TIMES = 7308;
  static constexpr int TTS_MENU = 7309;
  static constexpr int TTS_EXPLAIN = 7310;
  static constexpr int TTS_DIRECT_JOIN = 7311;
  static constexpr int TTS_NAV_JOIN = 7312;
  static constexpr int TTS_HOW_TO_PLAY = 7313;
  static constexpr int TTS_FACTION_BET = 7314;
  static constexpr int TTS_IN_TEAM = 7315;
  static constexpr int TTS_NO_OPEN = 7316;
  static constexpr int TTS_OVER = 7317;
  static constexpr int TTS_CANNIBAL_FORMULA = 7320;
  static constexpr int TTS_NO_ACTIVITY = 7324;
  static constexpr int TTS_KEJI_TIMES = 7331;
  static constexpr int TTS_ACTIVITY_OVER = 7332;
  static constexpr int TTS_MEMBER_NOT_FUNCTION = 6901;
  static constexpr int TTS_NO_OPEN_TIME = 6903;
  static constexpr int TTS_YIGUO = 6904;
  static constexpr int TTS_NO_CANNIBAL = 6933;
  static constexpr int TTS_CANNIBAL_OVER = 6934;
  static constexpr int TTS_LEFT_REWARD_TIME = 3386;
  static constexpr int TTS_NO_LEFT_REWARD_TIME = 3387;
  static constexpr int TTS_NEWTOWER_HAS_MAX_FLOOR = 7838;

  enum class Menu {
    Menu = 0,
    CaoZuo = 1,
    TaskNavigation = 2,
    FactionBet = 3,
    EnterPrepare = 4,
    CannibalFormula = 5,
    EnterChildView = 6,
  };
  enum class CaoZuoMenu {
    Explain = 0,
    DirectJoin = 1,
    NavJoin = 2,
    HowToPlay = 3,
    FactionBet = 4,
    CannibalFormula = 5,
  };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  const std::vector<int>& Activities() const { return mMenuList; }
  const std::vector<CaoZuoMenu>& Cells() const { return mCaoZuoMenus; }
  int SelectedActivity() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu == Menu::Menu || mMenu == Menu::CaoZuo; }
  void OnSwipeDown() override;

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnEnterPrepare(int result);
  void OnNavigationFinishedEnd();
  void OnNavigationCancelEnd();

  // Loads the manager's lists; false (and the panel hides after its text) when none is listed.
  bool LoadList();
  void ShowList();
  void fillInit(int index);
  // The grid of the selected activity on its first cell; with `prompt` its tip is spoken.
  void ShowCaoZuo(bool prompt);
  void BuildCaoZuo();
  void DirectJoin(int type);
  void NavJoin(int type);
  void OpenActivityPanel(const std::string& name, const std::any& param = {},
                         bool keepGrid = false);
  bool TeamRefuses();
  // A refusal spoken, and the grid back on its first cell when it ends (no prompt).
  void RefuseThenGrid(int textId);

  std::string ListTip();
  std::string CaoZuoTip();
  std::string Remainder(int type) const;
  void tips();

  Menu mMenu = Menu::Menu;
  std::vector<int> mMenuList;
  int mMenuIndex = 0;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  bool mFristTime = true;
  std::vector<CaoZuoMenu> mCaoZuoMenus;
  int mCaoZuoIndex = 0;
  bool mNavCanceled = false;
};
