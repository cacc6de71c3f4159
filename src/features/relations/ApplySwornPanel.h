#pragma once
// ApplySwornPanel: the sworn NPC's grid: apply with the team, raise the sworn level (its needs
// are spoken first and a second double tap sends; refused at the top level with 9931), relieve
// the brotherhood (two double taps; with a secondary password pending it speaks 876 and the next
// double tap opens the password check and closes every panel). A swipe up steps back (or closes
// every panel at the top), a swipe down closes every panel; a slow swipe does nothing.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/relations/SwornMsg.h"
#include "shell/SpokenPanel.h"

namespace relations {

class ApplySwornPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "ApplySwornPanel";
  enum class Menu { Menu = 0, ConfirmMenu = 1, WaitMenu = 2, VerifyPassword = 3 };
  enum class MenuType { Apply = 0, Uplevel = 1, Relieve = 2 };

  static constexpr int TTS_APPLY_SWORN = 9838;
  static constexpr int TTS_UPLEVEL = 9920;
  static constexpr int TTS_RELIEVE_SWORN = 9839;
  static constexpr int TTS_APPLY_SWORN_SUCCESS = 9840;
  static constexpr int TTS_NOTEAM = 9841;
  static constexpr int TTS_TEAM_LESSMEMBER = 9834;
  static constexpr int TTS_YOU_SWORN = 9842;
  static constexpr int TTS_OTHER_SWORN = 9843;
  static constexpr int TTS_OTHER_NOOPEN_FUNCTION = 9844;
  static constexpr int TTS_OTHER_OFFLINE = 9845;
  static constexpr int TTS_RELIEVE_SUCCESS = 9846;
  static constexpr int TTS_RELIEVE_NOSWORN = 9847;
  static constexpr int TTS_CONFIRM_RELIEVE = 9854;
  static constexpr int TTS_RELIEVE_NOGOLD = 9855;
  static constexpr int TTS_RELIEVE_LESSMEMBER = 9856;
  static constexpr int TTS_UPLEVEL_TIPS = 9921;
  static constexpr int TTS_UPLEVEL_HAVE = 9922;
  static constexpr int TTS_UPLEVEL_NEEDITEM = 9923;
  static constexpr int TTS_CONRIM_UPLEVEL = 9924;
  static constexpr int TTS_TOTAL_LOW = 9925;
  static constexpr int TTS_ONE_LOW = 9926;
  static constexpr int TTS_ONE_ITEM_LOW = 9927;
  static constexpr int TTS_UPLEVEL_NOTEAM = 9928;
  static constexpr int TTS_UPLEVEL_LESSMEMBER = 9929;
  static constexpr int TTS_UPLEVEL_NOBROTHER = 9930;
  static constexpr int TTS_UPLEVEL_MAXLEVEL = 9931;
  static constexpr int TTS_SUCCESS_SPEAK = 9932;
  static constexpr int TTS_UPLEVEL_SUCCESS = 9933;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;

  // The answers' texts by result code (0: the empty text).
  static int ApplyTextId(int result);
  static int RelieveTextId(int result);
  static int UpgradeTextId(int result);

  Menu State() const { return mMenu; }
  bool CanDouble() const { return mCanDouble; }
  bool ConfirmRelieve() const { return mConfirmRelieve; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  void OnStepBack() override;

 private:
  void buildMenu();
  void tips();
  void toTop();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void upLevel();
  void relieve();
  void OnSUpgradeSwornLevel(const sworn::msg::SUpgradeSwornLevel& msg);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  bool mCanDouble = true;
  bool mConfirmRelieve = false;
  std::vector<std::string> mMenuTypeListText;
  std::vector<std::string> mMenuTypeListTts;
};

}  // namespace relations
