#pragma once
// SkillPanel: the spoken menu of the combat skills, a child of the main menu. Four grid levels:
// the first (equip, study, tricks, explanation); the second (the equip list, normal or advanced
// study, the skills whose tricks to hear, the explanation); the third (the study lists, a
// skill's tricks); the fourth (start self-study or use a scroll, or unlock a locked advanced
// skill with scrolls).
//
// Requests go through SkillMgr. From a request until its answer has been handled the grid is
// hidden and gestures are ignored; a request the manager refuses (nothing sent) speaks why and
// gives the menu back at once. An answer's speech that is refused or empty ends at once, one
// that never reports its end ends after its estimate and a grace, so the menu always comes
// back. Answers the panel did not ask for are not spoken.
//
// Opened with an integer parameter: 0 the first menu, 1 the normal study list, 2 the advanced
// study list. A skill or upgrade row that is missing is logged and skipped; a kept selection is
// brought back into a list that became shorter. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "features/skills/SkillMgr.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct SkillCfg;
struct SkillUpgradeCfg;
struct TrickCfg;
}  // namespace cfg

namespace skills {

class SkillPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SkillPanel";

  static constexpr int TTS_SKILL_EQUIP = 601;
  static constexpr int TTS_SKILL_STUDY = 602;
  static constexpr int TTS_SKILL_LOOK = 603;
  static constexpr int TTS_NORMAL_SKILL = 604;
  static constexpr int TTS_ADVANCED_SKILL = 605;
  static constexpr int TTS_EQUIPING = 606;
  static constexpr int TTS_SKILL_FUNCTION_EXPLAIN = 607;
  static constexpr int TTS_TIP_XIULIAN_START = 608;
  static constexpr int TTS_SKILL_MENU = 609;
  static constexpr int TTS_TIP_WUXUE_LIST_TYPE = 610;
  static constexpr int TTS_TIP_WUXUE_LIST = 611;
  static constexpr int TTS_TIP_DOUBLE_CHANGE = 612;
  static constexpr int TTS_TIP_SELECT_STUDY_TYPE = 614;
  static constexpr int TTS_TIP_START_XIULIAN = 615;
  static constexpr int TTS_TIP_USE_CANJUAN = 616;
  static constexpr int TTS_TIP_USE_CANJUAN_STUDY = 617;
  static constexpr int TTS_TIP_NO_WUXUE = 618;
  static constexpr int TTS_TIP_NO_LOST_WUXUE = 619;
  static constexpr int TTS_TIP_ALREADY_USEING_WUXUE = 620;
  static constexpr int TTS_TIP_ALREADY_STUDYING = 621;
  static constexpr int TTS_TIP_GET_CANJUAN = 622;
  static constexpr int TTS_NO_OPEN = 623;
  static constexpr int TTS_TIP_SOMETIME_TO_UPGRADE = 624;
  static constexpr int TTS_TIP_CANJUAN_REDUCE = 625;
  static constexpr int TTS_TIP_UNLOCK_SUCCEED = 626;
  static constexpr int TTS_TIP_NEED_TO_UNLOCK = 627;
  static constexpr int TTS_XIULIANZHONG = 628;
  static constexpr int TTS_FULL_LEVEL = 629;
  static constexpr int TTS_UPGRADING = 630;
  static constexpr int TTS_TRICK_LEVEL = 631;
  static constexpr int TTS_TIP_WUXUE_LEVEL_FULL = 632;
  static constexpr int TTS_TIP_WUXUE_CHANGE_SUCCEED = 633;
  static constexpr int TTS_TIP_WUXUE_FULL = 634;
  static constexpr int TTS_BASE = 644;
  static constexpr int TTS_TIP_CURRENT_NUMBER = 645;
  static constexpr int TTS_TIP_THIS_SKILL_NOT_UPGRADE = 646;
  static constexpr int TTS_UPGRADE_PROGRESS = 649;
  static constexpr int TTS_TIP_USE_CANJUAN_SUCCEED = 650;
  static constexpr int TTS_TIP_SKILL_UPGRADE = 651;
  static constexpr int TTS_TIP_RESIDUE_UPGRADE_TIME = 652;
  // A request the skill manager did not send.
  static constexpr int TTS_TIP_REQUEST_NOT_SENT = 653;
  static constexpr int TTS_LEVEL = 1011;

  enum class Menu { Menu = 0, Normal = 1, Advanced = 2 };
  enum class SkillMenu { FirstMenu = 0, SecondMenu, ThirdMenu, FourthMenu };
  enum class SkillFirstMenu { ChangeEquip = 0, ChangeStudy, Look, Explain };
  enum class SkillSecondMenu { Normal = 0, Advanced };
  enum class SkillFourthMenu { StartUpgrade = 0, UseCanJuan };

  using SkillInfo = skill::msg::SkillInfo;

  // --- Read-outs (tests) -------------------------------------------------------------------
  SkillMenu Stage() const { return menuStage; }
  int Index() const;
  bool CanDouble() const { return mCanDouble; }
  const std::vector<std::string>& ShownEntries() const { return mListMenuTxt; }
  const std::vector<std::string>& SpokenEntries() const { return mListMenuTTS; }
  const std::vector<int>& SkillIds() const { return mListSkillCfgId; }
  const SkillInfo& CurrentSkill() const { return mCurrentSkillInfo; }

  // Seconds of self-study from `exp` to `needExp` at `perHour` (64-bit; 0 without a rate or
  // when nothing is missing).
  static std::int64_t StudySeconds(std::int64_t needExp, std::int64_t exp, int perHour);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mCanDouble; }

 private:
  enum class Waiting { None, Equip, Study, CanJuan, Unlock };

  // --- Levels (SkillPanelMenus.cpp) ------------------------------------------------------
  void InitMenu(Menu menu);
  void Enter(SkillMenu stage);
  void BuildEntries();
  void BuildEquipList();
  void BuildStudyList(bool advanced);
  void BuildTrickList(int skillCfgId);
  void Fill();
  int& IndexOf(SkillMenu stage);
  void tips();
  std::string TipOfLevel();
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& g);
  void Add(const std::string& shown, const std::string& spoken, int skillCfgId = 0);

  // --- Texts (SkillPanelTexts.cpp) -------------------------------------------------------
  // The parts that are not empty, with "," between them: an empty part (a combat change that
  // did not happen, a detail without tricks) leaves no separator leading, doubled or trailing.
  static std::string Joined(std::initializer_list<std::string> parts);
  // A skill's row, or null (logged under `where`).
  static const cfg::SkillCfg* Row(int skillCfgId, const char* where);
  static std::string Name(const cfg::SkillCfg& row, bool tts);
  static std::string LevelText(int level, bool tts);
  static std::string ItemName(int itemId, bool tts);
  static std::string WayToGet(int itemId, bool tts);
  // The time to the next level and the tricks that rise with it.
  std::string Detail(const SkillInfo& info, bool locked, bool tts) const;
  // The upgrade row of (skill, level), or null (logged under `where`).
  static const cfg::SkillUpgradeCfg* Upgrade(int skillCfgId, int level, const char* where);
  // The tricks of an upgrade row with their levels; a missing trick row is logged and skipped.
  static std::vector<std::pair<const cfg::TrickCfg*, int>> Tricks(const cfg::SkillUpgradeCfg& row,
                                                                  const char* where);
  static std::string TrickName(const cfg::TrickCfg& trick, bool tts);
  static std::string TrickDesc(const cfg::TrickCfg& trick, bool tts);
  // The progress shown in txt_info; `info` null: the studied skill's record.
  void ShowProgress(const SkillInfo* info);
  // The held record, or a placeholder of the skill at `level`.
  static SkillInfo RecordOf(int skillCfgId, int level);
  static bool IsLocked(const cfg::SkillCfg& row, const SkillInfo& info);
  bool IsAdvancedList() const;

  // --- Actions (SkillPanel.cpp) -----------------------------------------------------------
  void OnDoubleTap();
  void OnFirstMenu();
  void OnSecondMenu();
  void OnThirdMenu();
  void OnFourthMenu();
  // The skill id behind the selected entry, or 0 (logged).
  int SelectedSkill(const char* where);
  // Hides the grid, blocks gestures and records what is awaited; a request not sent speaks why
  // and gives the menu back.
  void Send(Waiting what, bool sent);
  void GiveBack();
  // Shows the text on the tip label unless empty, speaks the spoken text as the tip and runs
  // `then` when it ends (at once for a refused or empty speech).
  void Speak(const std::string& shown, const std::string& spoken, std::function<void()> then = {});
  void SpeakId(int id, const Utils::TextArgs& shown = {}, const Utils::TextArgs& spoken = {});
  void ContinueGuide();
  void ClearLabels();

  // --- Answers ------------------------------------------------------------------------------
  void OnEquipped();
  void OnStudy();
  void OnUseCanJuan(const SkillInfo& record);
  void OnUnlock(const SkillInfo& record);

  std::vector<std::string> mListMenuTxt, mListMenuTTS;
  std::vector<int> mListSkillCfgId;
  Menu mMenu = Menu::Menu;
  SkillMenu menuStage = SkillMenu::FirstMenu;
  int mFirstMenuIndex = 0, mSecondMenuIndex = 0, mThirdMenuIndex = 0, mFourthMenuIndex = 0;
  int mLookSkillCfgId = 0;
  int mCurrentSkillCfgId = 0;
  SkillInfo mCurrentSkillInfo;
  bool mCanDouble = false;
  bool mFirstTime = false;
  Waiting mWaiting = Waiting::None;
  engine::SceneObject* m_tip = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace skills
