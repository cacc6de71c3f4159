#pragma once
// PasswordPanel: the spoken panel of the secondary password, opened from the main menu's
// system menu. The menu page (grid) offers setting a password (or, once one is set, changing
// it) and the explanation; the change page offers the change by proving the old password and
// the forced reset. A double tap acts on the entry, a short swipe up steps back (and hides the
// panel from the menu page), a swipe down closes every panel.
//
// Every password is typed into the host's dialogs (PasswordMgr opens them); their answers and
// the server's replies come back through PasswordEvent and are spoken here. While the message
// of a success that leads to the next step is spoken (a first password set, a check passed
// for a change), gestures do nothing; when it ends (also when it was refused its voice) the
// next step follows: the rebuilt menu page, or the dialog for the new password.
//
// No password is ever spoken or shown. Main thread only.

#include <any>
#include <functional>
#include <vector>

#include "shell/SpokenPanel.h"

class PasswordPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PasswordPanel";

  static constexpr int TTS_SET_PASSWORD = 861;
  static constexpr int TTS_AMEND_PASSWORD = 862;
  static constexpr int TTS_EXPLAIN_PASSWORD = 863;
  static constexpr int TTS_EXPLAIN_PASSWORD_DES = 864;
  static constexpr int TTS_SET_PASSWORD_NOPASS = 865;
  static constexpr int TTS_SET_PASSWORD_DIFF = 866;
  static constexpr int TTS_SET_PASSWORD_NOT_SIX = 867;
  static constexpr int TTS_PASSWORD_CANNCEL = 868;
  static constexpr int TTS_SET_PASSWORD_SUCCESS = 869;
  static constexpr int TTS_VERIFY_PASSWORD = 870;
  static constexpr int TTS_FORCE_PASSWORD = 871;
  static constexpr int TTS_VERIFY_PASSWORD_CANNCEL = 872;
  static constexpr int TTS_VERIFY_PASSWORD_SUCCESS = 873;
  static constexpr int TTS_VERIFY_PASSWORD_NOPASS = 874;
  static constexpr int TTS_FORCE_PASSWORD_TIME = 875;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  static constexpr int TTS_VERIFY_PASSWORD_SUCCESS_AMEND = 877;
  static constexpr int TTS_SET_PASSWORD_SAME = 878;

  static constexpr int MENU_LEVEL = 2;

  enum class Menu { Menu = 0, Amend = 1 };
  enum class MenuType { SetPassword = 0, AmendPassword = 1, Explain = 2 };
  enum class AmendType { Verify = 0, Force = 1 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  bool CanDouble() const { return canDouble; }
  // The text ids of the page in view, by grid index.
  const std::vector<int>& Entries() const;
  int SelectedIndex() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnTouchSelect(int index);
  void OnPreparePassword(int result);
  void OnPasswordDiff(int code);
  void OnPassword(int result);
  void OnVerifyPassword(int result);
  void OnCancelInputPassword();
  void OnCancelVerifyPassword();

  void OpenMenu();
  void OpenAmend();
  void initMenu();
  void initAmend();
  void fillGrid(const std::vector<int>& ids, int index);
  void tips();
  // Gestures are closed while the text is spoken; then they open again and `then` runs while
  // the panel shows.
  void SpeakThen(int textId, std::function<void()> then);

  Menu mMenu = Menu::Menu;
  bool canDouble = true;
  int mMenuTypeIndex = 0;
  std::vector<MenuType> mDicIndex2MenuTypes;
  std::vector<int> mMenuTypeList;
  int mAmendTypeIndex = 0;
  std::vector<AmendType> mDicIndex2AmendTypes;
  std::vector<int> mAmendTypeList;
};
