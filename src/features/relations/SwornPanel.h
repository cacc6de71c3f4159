#pragma once
// SwornPanel: the sworn brotherhood by ear, opened from the role panel (or with an int: 1 the
// sworn soul menu, any other the soul's entries). The main menu leads to the sworn NPC, names
// the brothers, opens the sworn soul, speaks the level and explains; the soul menu speaks the
// level's base bonuses, opens the soul operations (from sworn level 2, else 9934) and explains;
// the operations read the soul in force and the fresh one, re-roll it with a medal (the medal
// panel as a child), save the fresh one, raise the courages (paged) and speak the additions.
// What the panel can see is refused with its reason before anything is sent.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/relations/SwornMsg.h"
#include "shell/SpokenPanel.h"

namespace relations {

class SwornPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SwornPanel";
  enum class Menu {
    Menu = 0,
    SwornSoul = 1,
    SwornSoulSpecial = 2,
    SwornSoulPropertyDesc = 3,
    SwornSoulPropertyNew = 4,
    SwornSoulCourage = 5,
    UpgradingCourage = 6
  };
  static constexpr int TTS_SEEK = 9823;
  static constexpr int TTS_MY_BROTHER = 9824;
  static constexpr int TTS_SWORNSOUL = 9825;
  static constexpr int TTS_SWORNLEVEL = 9826;
  static constexpr int TTS_EXPLAIN = 9804;
  static constexpr int TTS_SWORNSOUL_BASE_PROPERTY = 9901;
  static constexpr int TTS_SWORNSOUL_SPECITAL_PROPERTY = 9902;
  static constexpr int TTS_SWORNSOUL_EXPLAIN = 9903;
  static constexpr int TTS_SWORNSOUL_SPECIAL = 9905;
  static constexpr int TTS_SWORNSOUL_REFRESH = 9906;
  static constexpr int TTS_SWORNSOUL_NEW = 9907;
  static constexpr int TTS_SWORNSOUL_SAVE = 9908;
  static constexpr int TTS_COURAGE_UPGRADE = 9936;
  static constexpr int TTS_CHECK_ADDITION = 9937;
  static constexpr int TTS_SWORN_EXPLAIN = 9827;
  static constexpr int TTS_NO_BROTHER = 9829;
  static constexpr int TTS_NO_SWORNSOUL = 9830;
  static constexpr int TTS_NO_SWORNLEVEL = 9831;
  static constexpr int TTS_CUR_SWORNLEVEL = 9852;
  static constexpr int TTS_SWORNSOUL_BASE_DESC = 9904;
  static constexpr int TTS_SWORNSOUL_SPECIAL_DESC = 9909;
  static constexpr int TTS_SWORNSOUL_EXPLAIN_DESC = 9910;
  static constexpr int TTS_NO_SWORNSOUL_SPECIAL = 9911;
  static constexpr int TTS_NO_REFRESH_MEDAL = 9912;
  static constexpr int TTS_NO_SWORNSOUL_NEW = 9914;
  static constexpr int TTS_SAVE_SWORNSOUL_SUCCESS = 9915;
  static constexpr int TTS_SWORNLEVEL_LOW_SPECIAL = 9934;
  static constexpr int TTS_ONE_ADDITION = 9941;
  static constexpr int TTS_COURAGE_INFO = 9942;
  static constexpr int TTS_COURAGE_MAXLEVEL_INFO = 9943;
  static constexpr int TTS_COURAGE_EFFECT = 9944;
  static constexpr int TTS_COURAGE_LIST = 9945;
  static constexpr int TTS_ITEM_LOW = 9946;
  static constexpr int TTS_MAXLEVEL = 9947;
  static constexpr int TTS_UPGRADE_SUCCESS = 9948;
  static constexpr int TTS_CUR_COURAGETYPE = 9949;

  Menu Level() const { return mMenu; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override;
  void OnStepBack() override;

 private:
  struct Texts {
    std::vector<std::string> shown;
    std::vector<std::string> spoken;
  };
  void enterGrid(Menu level, int& index, bool resetIndex);
  Texts gridTexts(Menu level) const;
  void enterProps(Menu level, const sworn::msg::PropList& props);
  void enterCourages(int index);
  static Texts propTexts(const sworn::msg::PropList& props);
  static Texts courageTexts(const std::vector<int>& ids);
  int* selected();
  void tips();
  std::string selectionText() const;
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void menuTap();
  void soulTap();
  void operationTap();
  void courageTap();
  bool turnPage(int step);
  TTSInfoPtr speakTimed(const std::string& text);
  void OnSaveSwornSoul();
  void OnUpgradeSwornSoulCourage(int result);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  int mSwornSoulMenuTypeIndex = 0;
  int mSwornSoulPropertyTypeIndex = 0;
  int mSwornSoulPropertyIndex = 0;
  int mSwornSoulPropertyNewIndex = 0;
  int mCourageIndex = 0;
  Texts mGrid;
  Texts mList;
  std::vector<int> mCourageList;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstTime = true;
  bool mFirstInPage = false;
  int myParm = 0;
};

}  // namespace relations
