#pragma once
// GeneralPanel: the combat-power overview of the improvement menu. A gesture grid lists the
// parts of the role's combat power whose function is open (total, level and exercise always);
// each entry is spoken with its value, its grade and an advice text:
//   [title 1056 on the first tip] name [1057 unless total] value "," 1058 grade "." advice "."
// A grade of -1 (the value is below every limit of its evaluation row) leaves out the grade
// part. Swipes right and left move along the grid, a swipe up hides the panel (back to the
// main menu), a swipe down closes every panel with the spoken closing; the tip repeats by the
// spoken-panel base's tip rule (with its title, SYNTHESIS_DELAY_TIME_VERY_LONG ms after it ended,
// while no guide runs).
//
// The role's combat values and grades come from the role's provider (hub::Role()) and the open
// functions from the guide's (hub::Guide()); while the role does not answer, the panel says so
// once in the log (NotAvailable) and lists zero values without grades. While it shows the
// role's controller is held still (hub::Role()). Values and grades are recomputed
// on every show.
//
// Main thread only.

#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

class GeneralPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "GeneralPanel";
  static constexpr int kCombatTypes = 12;
  static constexpr int MENU_LEVEL = 2;
  static constexpr int TTS_GENERAL = 1056;
  static constexpr int TTS_COMBAT = 1057;
  static constexpr int TTS_EVALUATE = 1058;
  // cfg.Function codes that open the parts.
  static constexpr int FUNCTION_BUDDY = 4, FUNCTION_FIRST_EQUIP = 5, FUNCTION_FORGE = 6,
                       FUNCTION_SKILL = 9, FUNCTION_EQUIP_UPGRADE = 17, FUNCTION_GEM = 18,
                       FUNCTION_GET_BUDDY = 24;

  // Whether the part of that code is listed with the open functions of the guide.
  static bool IsListed(int combatType);
  const std::vector<int>& ListedTypes() const { return mListCombatType; }
  std::string TipText() const;

  std::vector<int> mListCombat;
  std::vector<int> mListCombatTypeTTS;
  std::vector<int> mListCombatTipsTTS;
  std::vector<int> mListEvaluateTTS;
  std::vector<int> mListEvaluate;
  int mCombatIndex = 0;
  bool mFirstTime = true;
  std::vector<int> mListCombatType;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  // The entry again, with the title.
  void RepeatTip() override;

 private:
  void fillCombatTypes();
  void OnTouchSelect(int idx);
  void tips();
};
