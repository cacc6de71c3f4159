#pragma once
// ShortcutPanel: the shortcut hub, a spoken gesture grid the base screen opens by name
// ("ShortcutPanel") on the two-finger double tap. Its cells lead to the most used places:
// navigation to the current main task, the daily tasks, the activity calendar, chat, the ways to
// get things, the bag, friends, a spoken introduction and quitting the game. A cell whose
// function is closed is left out and the following cells move up.
//
// Gestures: swipes and touches move the selection (the cell is spoken; the introduction cell
// plays its sound while it is selected); a double tap acts on the cell; a swipe up from the grid
// and a swipe down close every panel with the spoken closing (a swipe down is ignored while the
// role is being led; a swipe up from the quit confirmation or the password prompt goes back to
// the grid on the same cell, clamped when the grid got shorter). A swipe ending in the frame of
// the two-finger tap that opened the hub is not taken.
//
// The named children (ActivityPanel, ChatPanel, WantPanel, BagPanel, FriendPanel, TaskPanel)
// hide the hub while they are open; when one closes the hub shows again at its first cell.
// A child that is not built is said to be not available and the hub stays on its grid.
// The guide, the tasks, the navigation and the secondary password are asked through the hub.
// The tip repeats by the spoken-panel base's rule, with the title.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class ShortcutPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ShortcutPanel";

  enum class Menu {
    Menu = 0,
    TaskNavigation = 1,
    Activity = 2,
    Chat = 3,
    Get = 4,
    Bag = 5,
    Friend = 6,
    Intro = 7,  // declared, never entered
    Quit = 8,   // declared, never entered
    Quiting = 9,
    VerifyPassword = 10,
  };
  enum class MenuType {
    TaskNavigation = 0,
    Activity = 1,
    Chat = 2,
    Get = 3,
    Bag = 4,
    Friend = 5,
    Intro = 6,
    Quit = 7,
    ActivityTask = 8,
  };

  static constexpr int MENU_LEVEL = 1;
  static constexpr int TTS_MENU = 4501;
  static constexpr int TTS_ACTIVITY = 4502;
  static constexpr int TTS_CHAT = 4503;
  static constexpr int TTS_GET = 4504;
  static constexpr int TTS_BAG = 4505;
  static constexpr int TTS_FRIEND = 4506;
  static constexpr int TTS_INTRO = 4507;
  static constexpr int TTS_TASK_NAVIGATION = 4509;
  static constexpr int TTS_ACTIVITY_TASK = 4510;
  static constexpr int TTS_QUIT = 155;
  static constexpr int TTS_QUITING = 156;
  static constexpr int TTS_DO_NOT_HAVE = 208;
  static constexpr int TTS_MENU_DAILY = 215;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  // cfg.Function codes of the cells.
  static constexpr int FUNCTION_CHAT_WORLD = 31, FUNCTION_CHAT_NEAR = 32,
                       FUNCTION_CHAT_FACTION = 37, FUNCTION_BAG = 35, FUNCTION_FRIEND = 14;

  // The cells offered now, in grid order (the guide's open functions).
  static std::vector<MenuType> OfferedCells();

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int MenuIndex() const { return mMenuIndex; }
  const std::vector<MenuType>& Cells() const { return mDicIndex2MenuType; }
  const AudioPtr& IntroAudio() const { return mAudio; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The tip again, with the title.
  void RepeatTip() override;

 private:
  void initMenus();
  void fillLabels();
  void tips();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnNavigationCancelEnd();
  void StartTaskNavigation();
  // Shows a named child; false (said to be not available) when it is not built.
  bool OpenChild(Menu state, const std::string& name, const std::any& param = {});
  // The bag and the ways-to-get panel wait for the secondary password first.
  bool PasswordGuard();
  void BackToGrid();
  void ReleaseAudio();

  Menu mMenu = Menu::Menu;
  int mMenuIndex = 0;
  bool mFirstTime = true;
  bool mNavCanceled = false;
  std::vector<int> mMenuTypeList;
  std::vector<MenuType> mDicIndex2MenuType;
  AudioPtr mAudio;
  engine::SceneObject* m_nav = nullptr;
};
