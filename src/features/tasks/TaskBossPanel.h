#pragma once
// TaskBossPanel: the spoken panel of one task-boss activity. The main menu opens it with the id
// of an open activity (cfg.TaskBossActivityCfg, an int). Its gesture grid offers the activity's
// information entries, each spoken with its hint, and last the boss entry; a double tap on the
// boss entry asks the server for the role's task finish counts and, when they arrive, shows a
// bar list (10 to a page) with one bar per boss task: how many more finishes of the task meet
// its next boss, or that every boss of it is met. Fighting happens at the bosses' spots.
//
// While the counts are awaited the panel is silent and ignores everything but a swipe down. An
// activity that closed in the meantime is told (the request is not sent) and the grid stays.
// The kept grid selection is brought back inside a grid that became shorter.
//
// While shown the panel holds the role still. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class TaskBossPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TaskBossPanel";

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_BOSS_INFO = 6601;
  static constexpr int TTS_MENU = 6602;
  static constexpr int TTS_ACTIVITY_CLOSED = 6603;
  static constexpr int TTS_ALL_OK = 6604;

  enum class Menu { Menu = 0, BossList = 1, IntoBossList = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu State() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int MenuIndex() const { return mMenuIndex; }
  int BossListIndex() const { return mBossListIndex; }
  // The grid's entries in state Menu, the bars' texts in state BossList.
  const std::vector<std::string>& Entries() const { return mListTXT; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mMenu != Menu::IntoBossList; }

 private:
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int index);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnTaskBossFinishTimes();

  // Back to the grid, speaking `before` ahead of its tip.
  void showMenu(const std::string& before = {});
  void initMenu();
  void fillMenu();
  void fillInit(int index);
  void tips(const std::string& before = {});

  Menu mMenu = Menu::Menu;
  bool mFristTime = true;
  int mPageNum = 0;
  int mPage = 0;
  int mMenuIndex = 0;
  int mBossListIndex = 0;
  int mTaskBossActivityCfgId = 0;
  std::vector<std::string> mListTXT;
  std::vector<std::string> mListTXT_tishi;
  std::vector<std::string> mListTTS_tishi;
};
