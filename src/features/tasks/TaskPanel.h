#pragma once
// TaskPanel: the spoken task book. Its gesture grid offers the lists of main, daily and holiday
// tasks (the holiday list only when it holds a task); a list opens as a bar list of its tasks,
// 10 to a page, each named (with the finished mark for a task done but not handed in); a task
// opens a grid of operations: its description, its reward (when it has one) and the navigation
// to it (when its state has a way to lead). Description and reward are spoken, and shown in
// their boxes, as they are selected; a double tap on the navigation hands the player to the
// navigation panel. The arrival closes every panel; a cancelled navigation returns to the
// operations.
//
// The main menu and the instance-map menu open it without a parameter; the shortcut menu opens
// it with true, straight into the daily list, and a swipe up from that list hides the panel.
// Any boolean parameter opens the daily list at once (false: a swipe up returns to the menu).
//
// A list is taken from the tasks (hub::Tasks()) when it opens. A task that leaves the task
// store while the list is shown (its state becomes none) is dropped from it at the player's
// next action; the kept selection is brought back inside the shorter list (it stays on the
// same task when that is still held), and a list that became empty is said to be empty and the
// list menu comes back. So the book never offers, navigates to or names a task that is gone.
//
// While shown the panel holds the role still; hiding gives control back and stops a navigation
// that is still running. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class TaskPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TaskPanel";

  static constexpr int TTS_MENU_MAIN_TASK = 213;
  static constexpr int TTS_MENU_DAILY = 215;
  static constexpr int TTS_MENU_HOLIDAY = 216;
  static constexpr int TTS_FINISHED = 206;
  static constexpr int TTS_STAGE_MENU = 207;
  static constexpr int TTS_DO_NOT_HAVE = 208;
  static constexpr int TTS_OPERATION = 217;
  static constexpr int TTS_OPERATION_DESC = 218;
  static constexpr int TTS_OPERATION_REWARD = 219;
  static constexpr int TTS_OPERATION_NAV = 220;
  static constexpr int TTS_TASK_PAGE = 223;
  static constexpr int TTS_TASK_NO_REWARD = 224;
  // The grid level of the list menu, and of the operations.
  static constexpr int MENU_LEVEL = 2;
  static constexpr int OPERATION_LEVEL = 4;

  enum class Menu { Main = 0, Daily = 1, Holiday = 2 };
  // GiveUp and Crush are never offered.
  enum class Operation { Desc = 0, Reward = 1, Navigation = 2, GiveUp = 3, Crush = 4 };
  // ActivityTask is never entered.
  enum class Stage { Menu = 0, Task = 1, Operation = 2, Navigation = 3, ActivityTask = 4 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Stage CurStage() const { return mStage; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int TaskIdx() const { return mTaskIdx; }
  // The cells of the list menu and of the operations, in order.
  std::vector<Menu> Menus() const;
  std::vector<Operation> Operations() const;
  // The tasks of the open list.
  const std::vector<int>& TaskCfgIds() const { return mListTaskCfgId; }
  // The selected task (0: none).
  int SelectedTaskCfgId() const;
  // The description and reward boxes: shown, and their label.
  bool DescShown() const;
  bool RewardShown() const;
  std::string DescText() const;
  std::string RewardText() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mStage != Stage::Navigation; }

 private:
  // What became of the selected task when the list was checked against the task store.
  enum class Held { Same, Moved, Gone };

  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int idx);
  bool OnListSwipeLeft2Fingers();
  bool OnListSwipeRight2Fingers(bool twoFingers);
  void OnNavigationFinishedEnd();
  void OnNavigationCancelEnd();

  void tips();
  std::string taskTips();
  std::string operationTips();

  // The list menu built and shown at its kept selection, speaking `text` (the menu's own prompt
  // when empty).
  void showMenu(const std::string& text = {});
  void initMenu();
  // False when the list holds no task (nothing changes then).
  bool openList(Menu menu);
  void showTasks();
  void fillTasks();
  void showOperations();
  void initOperations();
  void startNavigation();
  void hideBoxes();

  // Drops the tasks that left the store and keeps the selection inside the list. Gone: the
  // selected task itself went; the list (or, when it became empty, the menu) has been shown
  // again and spoken, and the gesture that asked is spent.
  Held checkTasks();
  std::vector<int> takeList(Menu menu) const;
  int menuText(Menu menu) const;

  std::map<int, Menu> mDicIdx2Menu;
  std::map<int, Operation> mDicIdx2Operation;
  std::vector<int> mListMenuTTS;
  std::vector<int> mListOperationTTS;
  std::vector<int> mListTaskCfgId;
  Menu mOpenMenu = Menu::Main;
  int mMenuIdx = 0;
  int mTaskIdx = 0;
  int mOperationIdx = 0;
  int mPage = 0;
  int mPageNum = 0;
  Stage mStage = Stage::Menu;
  bool mNavCanceled = false;
  bool mIsShortcut = false;
  bool mFirstTime = true;
  bool mFirstInPage = false;

  engine::SceneObject* m_task_desc = nullptr;
  engine::SceneObject* txt_task_desc = nullptr;
  engine::SceneObject* m_task_reward = nullptr;
  engine::SceneObject* txt_task_reward = nullptr;
};
