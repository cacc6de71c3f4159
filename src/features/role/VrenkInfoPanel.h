#pragma once
// VrenkInfoPanel: the personal-information entry for a reward, a child panel of the main menu.
//
// Three entries: what the reward is (text 8370 on a double tap), the entry itself (a double tap
// opens the host's personal-information dialog, whose fields the host joins with "~" and the
// client sends whole to the server) and the customer-service number (text 8384). The server's
// result (RoleEvent::OnInputVrenkInfo) is spoken by its code, then the menu comes back with the
// full prompt; a cancelled dialog (RoleEvent::OnCancelInputVrenkInfo) says so and brings the
// menu back too. A quick swipe up goes back to the main menu, a quick swipe down closes every
// panel; a swipe longer than cfg::Consts::TOUCH_MIN_TIME ms does nothing. Showing always starts
// at the first entry; the prompt begins with the panel's header (text 8375) at first and after
// each repeat (cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms, unless a guide runs). The role
// stands still while the panel shows. Main thread only.

#include <any>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "shell/SpokenPanel.h"

namespace engine {
struct Gesture;
}

class VrenkInfoPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "VrenkInfoPanel";

  enum class MenuType { reward = 0, info = 1, service = 2 };

  static constexpr int TTS_MENU_LEVEL = 2;
  static constexpr int TTS_REWARD = 8368;
  static constexpr int TTS_INPUTINFO = 8369;
  static constexpr int TTS_REWARDCONTENT = 8370;
  static constexpr int TTS_VRENKINFO_CANCEL = 8371;
  static constexpr int TTS_INPUTINFOSUCCESS = 8372;
  static constexpr int TTS_NOTSERVERID = 8373;
  static constexpr int TTS_NOTROLEID = 8374;
  static constexpr int TTS_STATISINFO = 8375;
  static constexpr int TTS_VQNOTNUMBER = 8376;
  static constexpr int TTS_QORNNOTNUMBER = 8377;
  static constexpr int TTS_HASSTATIS = 8378;
  static constexpr int TTS_ISZERO = 8379;
  static constexpr int TTS_ISNOTONE = 8381;
  static constexpr int TTS_ISNOTSHIYIWEI = 8382;
  static constexpr int TTS_SERVICE = 8383;
  static constexpr int TTS_PHONENUMBER = 8384;

  // Every live panel goes back to its first entry (nothing in the game raises it).
  static engine::Event<> OnReset;
  static void ResetStatics();

  // The text spoken for a result code of the server (cfg::VrenkInfoResult), 0 for none.
  static int ResultText(int result);

  // --- Read-outs (tests) -----------------------------------------------------------------------
  int MenuIndex() const { return mMenuIndex; }
  bool FristTime() const { return mFristTime; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override;
  void RepeatTip() override {
    mFristTime = true;
    tips();
  }

 private:
  void tips();
  void BackToMenu();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnInputVrenkInfo(int result);
  void OnCancelInputVrenkInfo();

  std::map<int, MenuType> mDicIndex2MenuTypes;
  int mMenuIndex = 0;
  std::vector<int> mMenuList;
  bool mFristTime = true;
  engine::Event<>::Token mResetToken = 0;
};
