#pragma once
// QornPanel: the spoken panel of the Qorn account binding, opened over the main menu when the
// server sends SGetAccountBind.
//
// Pages (grids):
//   Menu     the binding (text 10371 "not bound" or 10382 "bound") and the explanations (10372)
//   Explain  binding, unbinding, the reward (10373-10375); a double tap speaks the detail
//   Bind     type the account (10379: the host's account dialog), ask for the code (10380), type
//            the code (10381: the host's code dialog, which binds)
//   UnBind   the grid hidden, the confirmation (10383); a double tap unbinds
// Swipes and touches select and speak the entry; a quick swipe up steps back (from Menu it
// hides the panel), a quick swipe down closes every panel. The server's results and the
// cancelled dialogs are spoken in any page; a binding or an unbinding, once spoken, returns to
// the rebuilt main grid.
//
// Asking for the code speaks 10386 without a typed account, 10391 "sent" only when a request
// went to the server (the manager refuses one within 60 s with 10387). A binding the server
// answers without an account is spoken as failed (10386) and the panel stays where it is.
// The typed account is forgotten when the panel hides. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class QornPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "QornPanel";

  static constexpr int TTS_NO_BIND = 10371;
  static constexpr int TTS_QORN_BIND_EXPLAIN = 10372;
  static constexpr int TTS_BIND_EXPLAIN = 10373;
  static constexpr int TTS_UNBIND_EXPLAIN = 10374;
  static constexpr int TTS_REWARD_EXPLAIN = 10375;
  static constexpr int TTS_BIND_EXPLAIN_INFO = 10376;
  static constexpr int TTS_UNBIND_EXPLAIN_INFO = 10377;
  static constexpr int TTS_REWARD_EXPLAIN_INFO = 10378;
  static constexpr int TTS_INPUT_ACCOUNT = 10379;
  static constexpr int TTS_GAIN_CAPTCHA = 10380;
  static constexpr int TTS_INPUT_CAPTCHA = 10381;
  static constexpr int TTS_HAS_BIND = 10382;
  static constexpr int TTS_CONFIRM_UNBIND = 10383;
  static constexpr int TTS_BIND_SUCCESS = 10384;
  static constexpr int TTS_UNBIND_SUCCESS = 10385;
  static constexpr int TTS_ACCOUNT_ERROR = 10386;
  static constexpr int TTS_CANCEL_INPUT_QORN = 10388;
  static constexpr int TTS_CANCEL_INPUT_QORNCAPTCHA = 10389;
  static constexpr int TTS_MUST_INPUT_QORN = 10390;
  static constexpr int TTS_SEND_NOTE_SUCCESS = 10391;
  static constexpr int MENU_LEVEL = 2;
  // The pinyin of the server's code-request text.
  static constexpr const char* kCaptchaPinyin = "yan4zheng4shi1bai4";

  enum class Menu { Menu = 0, Explain = 1, Bind = 2, UnBind = 3 };
  enum class ExplainType { Bind = 0, UnBind = 1, Reward = 2 };
  enum class BindType { InputAccount = 0, GainCaptcha = 1, InputCaptcha = 2 };

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  // The text ids of the grid in view (none in UnBind).
  std::vector<int> Entries() const;
  int SelectedIndex() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void OnTouchSelect(int index);
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnBindEntry();
  // Speaks the text; when spoken, back to the main grid at its first entry.
  void SpeakThenMenu(int textId);

  void initMenu();
  void fillGrid(const std::vector<int>& ids, int index);
  void BackToMenu();
  void tips();

  Menu mMenu = Menu::Menu;
  int mCurMenuIndex = 0;
  std::vector<std::string> mMenuListTxt;
  std::vector<std::string> mMenuListTts;
  std::vector<int> mMenuIds;
  int mExplainTypeIndex = 0;
  std::vector<ExplainType> mDicIndex2ExplainTypes;
  std::vector<int> mExplainListTxt;
  int mBindTypeIndex = 0;
  std::vector<BindType> mDicIndex2BindTypes;
  std::vector<int> mBindTypeListTxt;
};
