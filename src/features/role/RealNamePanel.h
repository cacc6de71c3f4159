#pragma once
// RealNamePanel: the spoken real-name step. Shown with parameter 1 (registration notice: the
// account is not registered) or 3 (minor notice: a minor logged in, or the server stopped play
// for now), on the default layer, not modal, one instance.
//
// States: Notice (text 840; a double tap opens the menu), Menu (two entries, register now and
// the rules; swipes and touches select, a double tap acts), CanPlay (text 847; a double tap lets
// the player on when the server allows play now, else opens the host's real-name dialog),
// IsNonage (text 842; a double tap sends the identity the server sent back, a quick swipe up or
// down returns to the menu) and NotOperation (waiting for the host's dialog or the server's
// reply; nothing responds). The server's results and the dialog's cancel move the panel as
// RealNameMgr reports them (RoleEvent::OnRealName, OnCancelRealName); an action "when spoken"
// runs when that speech has ended (or was refused, or never reported its end).
//
// A request sent to the server (the dialog's entry or the minor's identity) waits at most
// kReplySeconds of real time for its result: with none the refusal (text 835) is spoken and the
// menu returns, so the panel never waits silently for good.
//
// The prompt of the state repeats after cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms past the
// end of the last prompt, unless a beginner guide runs. No swipe closes the panel: the player
// leaves it only by the CanPlay double tap or a registration result; the role's controller is
// held still while it shows.
//
// Main thread only.

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "shell/SpokenPanel.h"

class TTSController;

namespace engine {
struct Gesture;
}

class RealNamePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RealNamePanel";

  enum class Menu { Menu = 0, Notice = 1, CanPlay = 2, IsNonage = 3, NotOperation = 4 };
  enum class MenuType { Smrz = 0, Ruler = 1 };

  static constexpr int TTS_CANCEL = 828;
  static constexpr int TTS_VERIFY_SUCCESS = 833;
  static constexpr int TTS_IS_VERIFING = 834;
  static constexpr int TTS_VERIFY_DEFEAT = 835;
  static constexpr int TTS_REAL_NOTICE = 840;
  static constexpr int TTS_DOUBLE_REAL = 841;
  static constexpr int TTS_IS_NONAGE = 842;
  static constexpr int TTS_SMRZ_MENU = 844;
  static constexpr int TTS_RULER_MENU = 845;
  static constexpr int TTS_RULER_DETAIL = 846;
  static constexpr int TTS_NONAGE = 847;
  static constexpr int TTS_NONAGE_NOTPLAY = 848;

  static constexpr int MENU_LEVEL = 2;
  // Real-time seconds a request may wait for the server's real-name result: as long as the
  // connection's own wait for an awaited reply.
  static constexpr double kReplySeconds = 12.1;

  // The server changed whether a minor may play now while the panel shows: the minor's notice
  // lets the player on by what it says now.
  void PlayTimeChanged();

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Menu GetMenu() const { return mMenu; }
  int Param() const { return myparam; }
  bool GetCanDouble() const { return CanDouble; }
  int MenuTypeIndex() const { return mMenuTypeIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // Also gives up a real-name result that never comes.
  void Tick() override;
  void RepeatTip() override { tips(); }

 private:
  void tips();
  TTSInfoPtr Speak(int textId);
  // Runs `then` once the speech has ended (at once without one).
  void WhenSpoken(TTSInfoPtr info, std::function<void()> then);
  void ShowMenu();
  void HideWidgets();
  void ToCanPlay();
  void OpenDialog();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnRealName(int result);
  void OnCancelRealName();
  // Hides (or destroys) this panel and goes on with the login notice or the opening plot.
  void Leave(bool destroy);

  engine::SceneObject* mText = nullptr;
  Menu mMenu = Menu::Notice;
  int myparam = 1;
  bool CanDouble = false;
  std::map<int, MenuType> mDicIndex2MenuTypes;
  std::vector<int> mMenuTypeList;
  int mMenuTypeIndex = 0;
  engine::SceneObject* m_text = nullptr;
};
