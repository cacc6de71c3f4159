#pragma once
// JewelryIntensityPanel: the spoken panel in which one owned piece of jewelry is intensified
// (its star raised) with stones. The jewelry panel opens it for a piece below the highest star
// with a ShowIntensityJewelryParam. Showing it asks to enter the intensify place (the equipment
// upgrade map); the stone grid is built once the role arrives there: for each stone kind, how
// many the bag holds, the chance of success and what a failure costs. A double tap reads the
// price of one attempt; a second double tap checks the bag and the purse and sends the
// request. The result is spoken with its sound, then the grid is rebuilt for the new star. A
// swipe up (or down) leaves the place; on arrival elsewhere the panel hides (or closes every
// panel). An entry refused here (the role is in a team) is spoken and hides the panel, as the
// server's team answer does.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct JewelryUpgradeCfg;
}

namespace bag {

// The piece to intensify: its jewelry type (7 to 12) and instance id.
struct ShowIntensityJewelryParam {
  int JewelryType = 0;
  int InstanceId = 0;
};

class JewelryIntensityPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "JewelryIntensityPanel";

  static constexpr int TTS_QIANGHUA_TIP = 9346;
  static constexpr int TTS_QIANGHUA_ITEM_TWO = 9347;
  static constexpr int TTS_QIANGHUA_CURRENCY = 9348;
  static constexpr int TTS_DOUBLE_QIANGHUA = 9349;
  static constexpr int TTS_TIP_FAIL_NOT_LEVEL = 9368;
  static constexpr int TTS_TIP_INTENSITY_MAXLEVEL = 9371;
  static constexpr int TTS_HAVE_STONE_NUMBER = 9372;
  static constexpr int TTS_UPGRADE_SUCCEED_RATE = 9373;
  static constexpr int TTS_TIP_FAIL_LEVEL = 9374;
  static constexpr int TTS_TIP_NECESSITY_SUCCEED = 9375;
  static constexpr int TTS_TIP_UPGRADE_SUCCEED = 9376;
  static constexpr int TTS_TIP_UPGRADE_FAIL = 9377;
  static constexpr int TTS_TIP_UPGRADE_FAIL_NO_CHARGE = 9378;
  static constexpr int TTS_TIP_IN_TEAM = 9379;
  static constexpr int TTS_DOUBLETAP_QIANGHUA = 9380;
  static constexpr int TTS_DOUBLETAP_GET = 9381;
  static constexpr int TTS_ITEM_BUZU = 465;

  enum class Menu { Intensity = 0, ConfirmIntensity = 1 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int MenuIndex() const { return mMenuIndex; }
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& EntriesTts() const { return mListMenuTTS; }
  const std::vector<int>& Stones() const { return mIntensityStoneIdList; }

  // The chance and failure text of an upgrade row (spoken or shown).
  static std::string getCurrentSucceedRate(const cfg::JewelryUpgradeCfg& row, bool isTTS);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mBuilt; }

 private:
  // The piece's current star (0 when the piece is gone).
  int Star() const;
  // The row of the selected stone at the piece's star; null (logged) without one.
  const cfg::JewelryUpgradeCfg* CurrentRow() const;
  void initialize();
  void fill();
  void tips();
  void resetLabel();
  // Speaks a refusal and gives back the stone list when it has been heard.
  void RefuseAndReturn(const std::string& shown, const std::string& spoken);

  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnIntensityJewelry(int diffstar);
  void OnEnterIntensityJewelry(int result);
  void OnEnterMapFinished(int mapId);
  void LeavePlace(bool onPlace);
  void SpeakInTeamAndHide();

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;

  bool mUpOrDown = false;
  bool mCanDouble = true;
  bool mBuilt = false;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<int> mIntensityStoneIdList;
  int mMenuIndex = 0;
  Menu mMenu = Menu::Intensity;
  int jewelryType = 0;
  int instanceId = 0;
  std::string doubleTts;
};

}  // namespace bag
