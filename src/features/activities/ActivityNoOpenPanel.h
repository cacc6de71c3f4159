#pragma once
// ActivityNoOpenPanel: the activities the calendar does not list today, in the table's order,
// ten to a page, each spoken by name. A double tap opens its grid: the summary, how to play it,
// and the three conditions of the listing (the function opened, the level needed, the days of
// the week it runs on, Sunday said as such); for the faction fight its bets, for the cannibal
// contest its formulas, which come back to the same cell. It never joins an activity. With
// nothing to list it says so and hides.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class ActivityNoOpenPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ActivityNoOpenPanel";

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_EXPLAIN = 7310;
  static constexpr int TTS_HOWTOPLAY = 7313;
  static constexpr int TTS_FACTIONFIGHT = 7314;
  static constexpr int TTS_CANNIBALFORMULA = 7320;
  static constexpr int TTS_NOTOPEN = 7321;
  static constexpr int TTS_NOTLEVEL = 7322;
  static constexpr int TTS_NOTWEEK = 7323;
  static constexpr int TTS_NOT_ACTIVITY = 7325;
  static constexpr int TTS_NEED_LEVEL = 7326;
  static constexpr int TTS_ZHOU = 7327;
  static constexpr int TTS_OPEN_TIME = 7328;
  static constexpr int TTS_NO_OPEN_MENU = 7329;
  static constexpr int TTS_ZHOU_RI = 7330;
  static constexpr int TTS_FUNCTION_OPENED = 7006;

  enum class Menu { Menu = 0, CaoZuoMenu = 1, FactionBet = 2, CannibalFormula = 3 };
  enum class CaoZuoMenu {
    Explain = 0,
    HowToPlay = 1,
    NotOpen = 2,
    NotLevel = 3,
    NotWeek = 4,
    FactionBet = 5,
    CannibalFormula = 6,
  };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  const std::vector<int>& Activities() const { return mMenuList; }
  const std::vector<CaoZuoMenu>& Cells() const { return mCaoZuoMenus; }
  // The days of the week of a weekTime as spoken after the NotWeek label.
  static std::string WeekDays(const std::string& weekTime);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu == Menu::Menu || mMenu == Menu::CaoZuoMenu; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);

  int SelectedActivity() const;
  void ShowList();
  void fillInit(int index);
  void BuildCaoZuo();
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
};
