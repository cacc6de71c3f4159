#pragma once
// UpgradePanel: the spoken panel in which the player raises the star of a worn equipment slot
// with upgrade stones and copper, on the upgrade map of its own.
//
// Showing asks the equipment manager to enter the upgrade; the server answers (InTeam is spoken
// and the panel hides) and moves the role into cfg::Consts MAP_CFG_ID_EQUIP_UPGRADE, and the
// menus are built on arrival there. The first menu lists the six slots (star, bonus now and at
// the next star, a recommendation), the second the stones offered for the chosen slot (the
// ordinary ones always, the sure-success stone of the slot's band of three stars always, later
// sure-success stones when held), each with its count, chance and what a failure costs. A
// double tap upgrades when stones and copper suffice, else says what is short. Leaving (a swipe
// up from the first menu, a swipe down from any) asks to leave; on arrival elsewhere the panel
// hides after a swipe up and closes every panel after a swipe down.
//
// A request that the equipment manager refuses here is spoken and gives the menu back, since no
// answer will come; a missing table row is logged and spoken as "cannot upgrade".
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct EquipmentUpgradeCfg;
}

namespace bag {

class UpgradePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "UpgradePanel";

  static constexpr int TTS_HAVE_STONE_NUMBER = 4001;
  static constexpr int TTS_TIP_TONGBI_BUZU = 4003;
  static constexpr int TTS_UPGRADE_SUCCEED_RATE = 4004;
  static constexpr int TTS_TIP_FAIL_LEVEL = 4005;
  static constexpr int TTS_SELECT_EQUIPMENT_TYPE = 4008;
  static constexpr int TTS_SELECT_UPGRADE_STONE = 4009;
  static constexpr int TTS_TIP_UPGRADE_SUCCEED = 4010;
  static constexpr int TTS_TIP_UPGRADE_FAIL = 4011;
  static constexpr int TTS_TIP_IN_TEAM = 4013;
  static constexpr int TTS_TIP_CANNOT_UPGRADE = 4014;
  static constexpr int TTS_TIP_EQUIPMENT_UPGRADE_LEVEL = 4015;
  static constexpr int TTS_TIP_UPGRADE_LEVEL_FULL = 4017;
  static constexpr int TTS_TIP_NECESSITY_SUCCEED = 4018;
  static constexpr int TTS_TIP_PERCENT = 4019;
  static constexpr int TTS_TIP_FAIL_NOT_LEVEL = 4020;
  static constexpr int TTS_TIP_UPGRADE_FAIL_NO_CHARGE = 4021;
  static constexpr int TTS_DOUBLETAP_QIANGHUA = 451;
  static constexpr int TTS_DOUBLETAP_GET = 455;
  static constexpr int TTS_BUZU = 465;
  static constexpr int TTS_NULL = 476;

  static constexpr int kTopStar = 24;
  // Stars per sure-success stone: stars 0-2 use the first, 3-5 the second, ...
  static constexpr int kStarsPerSureStone = 3;

  enum class UpgradeMenu { FirstMenu = 0, SecondMenu = 1 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  UpgradeMenu Stage() const { return menuStage; }
  int FirstMenuIndex() const { return mFirstMenuIndex; }
  int SecondMenuIndex() const { return mSecondMenuIndex; }
  bool CanDouble() const { return mCanDouble; }
  bool FinishInitialize() const { return mFinishInitialize; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  const std::vector<int>& CurrentStones() const { return mCurrentUpgradeStoneIdList; }

  // The text of a first-menu entry (shown or spoken).
  std::string getUpgradeEquipmentInfo(int equipmentType, bool isTTS) const;
  // The chance of a stone's row and what a failure costs (shown or spoken).
  static std::string getCurrentSucceedRate(const cfg::EquipmentUpgradeCfg& r, bool isTTS);
  // A bonus ratio rounded to three decimals, halves to even.
  static double RoundRatio(double ratio);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mFinishInitialize; }

 private:
  void initialize();
  void buildFirstMenu();
  void enterSecondMenu();
  void onBackFirstMenu();
  void fill();
  void showInfo();
  void tips();
  void resetLabel();
  // Says why a request went nowhere and gives the current menu back.
  void Refused(const std::string& shown, const std::string& spoken);

  void OnSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void onEnter(int result);
  void OnEnterMapFinished(int mapId);
  void OnUpgradeEquipment(int shiftyStar);
  void leave(bool up);
  void Tip(const std::string& shown, const std::string& spoken);

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;

  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<int> mUpgradeStoneIdList;
  std::vector<int> mSucceedStoneIdList;
  std::vector<int> mCurrentUpgradeStoneIdList;
  UpgradeMenu menuStage = UpgradeMenu::FirstMenu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mCurrentStar = 0;
  int mStartSelect = 0;
  bool mFinishInitialize = false;
  bool mUpOrDown = false;
  bool mCanDouble = true;
  bool mFirstTime = true;
};

}  // namespace bag
