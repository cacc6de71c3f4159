// AgreeMentPanel: the user agreements before the first login. An introduction is spoken, then a
// two-entry gesture menu offers listening to the agreements and accepting them.
//
// Listening opens the bar list of the six agreements; moving along it speaks each agreement's
// own text (texts TTS_ONE .. TTS_SIX), and a quick swipe up goes back to the menu. Accepting
// stores the device's identifier under "Agreement" in the preferences, shows the mist and the
// login-method panel (the login panel in test builds) and closes the opening panel. The prompt
// repeats after cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms of silence unless a guide runs.
// Gestures are joined only once the introduction has ended (or was refused, or never reported
// its end within its estimate and the grace).
//
// Main thread only.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class TTSController;

class AgreeMentPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AgreeMentPanel";
  static constexpr const char* kAgreementKey = "Agreement";
  static constexpr const char* kBarLabel = "协议";

  enum class MenuType { listen = 0, agree = 1 };
  enum class Menu { Menu = 0, agreementlist = 1 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_AGREEMENT = 8351;
  static constexpr int TTS_LSTEN = 8352;
  static constexpr int TTS_AGREE = 8353;
  static constexpr int TTS_PLEASE = 8354;
  static constexpr int TTS_PAGE = 8355;
  static constexpr int TTS_ONE = 8356;
  static constexpr int TTS_SIX = 8361;
  static constexpr int TTS_AGREEMENTLIST = 8362;
  static constexpr int kAgreementCount = TTS_SIX - TTS_ONE + 1;

  Menu CurrentMenu() const { return mMenu; }
  int AgreementIndex() const { return agreementIndex; }
  int AgreementCount() const { return static_cast<int>(agreementList.size()); }
  int MenuIndex() const { return mMenuIndex; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  // The tip repeats, from its start, once the menu is joined.
  void RepeatTip() override;
  bool TipRepeats() const override { return Joined(); }

 private:
  void BuildMenu();
  void FillMenu();
  void StartMenu();
  void tips();
  TTSInfoPtr Speak(const std::string& text);
  void LayoutList();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  engine::Routine AfterIntro(TTSInfoPtr info);

  std::map<int, MenuType> mDicIndex2MenuTypes;
  std::vector<int> mMenuList;
  int mMenuIndex = 0;
  bool mFristTime = true;
  std::vector<int> agreementList;
  int agreementIndex = 0;
  Menu mMenu = Menu::Menu;
  int mPage = 0;
  int mPageNum = 0;
};
