#pragma once
// OtherRoleCombatPanel: the combat comparison with another role. Another panel opens it as a
// child panel with an OtherRoleCombatParam (hub/OtherRoleCombatParam.h): another player, whose
// twelve combat parts the server sends (asked through hub::Role(), answered on
// RoleEvent::OnGetRoleCombatInfo), or a ladder AI opponent, whose parts are its cfg::LadderAi
// row (no request). A gesture grid lists the twelve parts; each is spoken with the other role's
// value and grade, then the player's own (hub::Role()'s combat list and grades):
//   [1060 with the other's name, on the first tip] part [1057 unless total] value "," 1058 grade
//   "." 1062 part [1057 unless total] value "," 1058 grade "."
// A grade of -1 (the value is below every limit of its evaluation row) leaves out its
// "," 1058 grade; the value is followed by "." alone. A server answer for another role than the
// one asked for (a late answer for an earlier opening) is ignored; a list of other than twelve
// values is cut or filled with zeros. Swipes right and left and a touch select a part, a swipe
// up hides the panel in any stage; the tip repeats by the spoken-panel base's rule (with its
// header, once the other role's parts are known). While it shows the role's controller is held
// still. Other players' names are spoken as text (no sound markers).
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace role::msg {
struct SGetRoleCombatInfo;
}

namespace growth {

class OtherRoleCombatPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "OtherRoleCombatPanel";
  static constexpr int kCombatTypes = 12;
  static constexpr int MENU_LEVEL = 5;
  static constexpr int TTS_COMBAT_TOTAL = 1029, TTS_COMBAT_LEVEL = 1030, TTS_COMBAT_EQUIP = 1031,
                       TTS_COMBAT_EQUIP_UPGRADE = 1032, TTS_COMBAT_NORMAL_GEM = 1033,
                       TTS_COMBAT_ADVANCED_GEM = 1034, TTS_COMBAT_KONGFUSOUL = 162,
                       TTS_COMBAT_NORMAL_SKILL = 1035, TTS_COMBAT_ADVANCED_SKILL = 1036,
                       TTS_COMBAT_FIGHT_BUDDY = 1037, TTS_COMBAT_BUDDY_EXERCISE = 1038,
                       TTS_COMBAT_EXERCISE = 1039;
  static constexpr int TTS_COMBAT_EVALUATE_1 = 1051, TTS_COMBAT_EVALUATE_2 = 1052,
                       TTS_COMBAT_EVALUATE_3 = 1053, TTS_COMBAT_EVALUATE_4 = 1054;
  static constexpr int TTS_COMBAT_INFO = 1060, TTS_COMBAT = 1057, TTS_EVALUATE = 1058,
                       TTS_YOUR = 1062;

  enum class Stage { None = 0, Got = 1 };

  // The prompt of the selected part (empty while the other role's parts are unknown).
  std::string TipText() const;
  Stage GetStage() const { return mStage; }
  int CombatIndex() const { return mCombatIndex; }
  using SpokenPanel::m_menus;

  std::vector<int> mListCombatSelf;
  std::vector<int> mListCombatOther;
  std::vector<int> mListCombatTypeTTS;
  std::vector<int> mListEvaluateTTS;
  std::vector<int> mListEvaluateSelf;
  std::vector<int> mListEvaluateOther;
  int mCombatIndex = 0;
  Stage mStage = Stage::None;
  bool mFirstTime = true;
  std::string mRoleName;
  std::string mRoleNamePinYin;

  void OnGetRoleCombatInfo(const role::msg::SGetRoleCombatInfo& msg);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override {}
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mStage == Stage::Got; }

 private:
  void fillCombatTypes();
  void OnTouchSelect(int idx);
  void tips();
  // One half of a prompt: the part's name, its value and its grade.
  std::string Half(int value, int grade) const;
  // The role whose answer the panel waits for (none for a ladder AI opponent).
  std::optional<std::int64_t> mAskedRoleId;
};

}  // namespace growth
