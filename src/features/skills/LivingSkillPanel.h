#pragma once
// LivingSkillPanel: the spoken menu of the living skills. The grid of the kinds (work, money,
// exercise, explanation) leads to the skills of a kind, a skill to its operations (study or
// upgrade, attributes, and for a work skill its use), the use to the products (bar list, pages
// of ten), a product to its count and the count to a timed production.
//
// Requests go through LivingMgr (learn, upgrade, produce); the panel checks what it can first
// (merit, copper, the highest level, vigour, the product's level) and speaks why it does not
// send. A shortfall of faction merit is paid in copper after a second double tap, at
// cfg::Consts MERIT_COPPER_RATIO a point counted in 64 bits; it is affordable when that cost is
// at most the role's copper (as LivingMgr counts it). A request the manager refuses speaks why
// and gives the menu back when that speech ends (at once for a refused or empty speech).
//
// Kept selections are brought back into a list that became shorter; a skill, product or item
// whose table row is missing is logged and left out.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace cfg {
struct LivingCfg;
struct LivingProduceCfg;
struct LivingUpgradeCfg;
}  // namespace cfg

namespace skills {

class LivingSkillPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LivingSkillPanel";

  static constexpr int TTS_MENU_STUDY = 3501;
  static constexpr int TTS_MENU_USE = 3502;
  static constexpr int TTS_MENU = 3503;
  static constexpr int TTS_NOW_LEVEL = 3508;
  static constexpr int TTS_NEED_BANGGONG = 3510;
  static constexpr int TTS_DAZAO = 3511;
  static constexpr int TTS_ADD_COPPER = 3512;
  static constexpr int TTS_ADD_ITEM = 3513;
  static constexpr int TTS_ADD_HP = 3514;
  static constexpr int TTS_ADD_ATK = 3515;
  static constexpr int TTS_MENU_SKILL_STUDY_NO_HAVE_COPPER = 3517;
  static constexpr int TTS_MENU_SKILL_STUDY_NO_HAVE_MERIT = 3518;
  static constexpr int TTS_MENU_SKILL_LEVEL_DEFICIENCY = 3520;
  static constexpr int TTS_MENU_SKILL_PERCENTAGE = 3521;
  static constexpr int TTS_ADD_PHT = 3522;
  static constexpr int TTS_ADD_MAG = 3523;
  static constexpr int TTS_MAX_LEVEL = 3524;
  static constexpr int TTS_BUDDY_LEVEL = 3525;
  static constexpr int TTS_ALL_LEVEL = 3529;
  static constexpr int TTS_UP_DAZAO = 3530;
  static constexpr int TTS_NULL = 3531;
  static constexpr int TTS_MENU_UPGRADE_SKILL_OK = 3534;
  static constexpr int TTS_MENU_STUDY_SKILL_OK = 3535;
  static constexpr int TTS_CAOZUO_MENU_ATTRIBUTE = 3537;
  static constexpr int TTS_MANUFACTURE_ITEM = 3538;
  static constexpr int TTS_CAOZUO_MENU = 3539;
  static constexpr int TTS_SKILL_ATTRIBUTE = 3540;
  static constexpr int TTS_SKILL_UPLEVEL = 3541;
  static constexpr int TTS_SKILL_USESKILL = 3542;
  static constexpr int TTS_NOT_STUDY_SKILL = 3543;
  static constexpr int TTS_SHUANGJI_SHENGCHAN = 3544;
  static constexpr int TTS_STOP_USE_SKILL = 3545;
  static constexpr int TTS_SKILL_NO_OPEN = 3546;
  static constexpr int TTS_NO_HAVE_HUOLI = 3548;
  static constexpr int TTS_GET_ITEM = 3549;
  static constexpr int TTS_WORK = 3550;
  static constexpr int TTS_MONEY = 3551;
  static constexpr int TTS_FITNESS = 3552;
  static constexpr int TTS_EXPLAIN = 3553;
  static constexpr int TTS_UP_SKILL = 3554;
  static constexpr int TTS_MENU_SKILL_MAX_LEVEL = 3555;
  static constexpr int TTS_NEED_VIGOUR = 3556;
  static constexpr int TTS_GET_ITEM_TWO = 3557;
  static constexpr int TTS_NOW_NUM = 3558;
  static constexpr int TTS_VIGOUR = 3559;
  static constexpr int TTS_SELECT_NUM = 3560;
  static constexpr int TTS_SOUL_LEVEL = 3561;
  static constexpr int TTS_USE_INFO = 3562;
  static constexpr int TTS_SELF_LEVEL = 3563;
  static constexpr int TTS_NOW_DAZAO = 3564;
  // A request the living skills refused before sending it (the function is closed, or the
  // state changed since the panel checked).
  static constexpr int TTS_REQUEST_REFUSED = 3565;

  static constexpr int kPageSize = 10;
  // The function explanation of the living skills (cfg::FunctionExplainType shenghuojineng).
  static constexpr int kExplainFunction = 25;
  // A one-finger swipe by a finger other than the first changes the count by this much.
  static constexpr int kBigStep = 50;

  enum class Menu {
    Menu = 0,
    Work = 1,
    Money = 2,
    Fitness = 3,
    CaoZuo = 5,
    UpSkill = 6,
    Attribute = 7,
    UseSkill = 8,
    NotHaveBangGong = 9,
    UseSkillResult = 10,
    UpSkilling = 11,
    SelectNum = 12,
  };
  enum class LivingSkillType { Work = 0, Money, Fitness, Explain };
  enum class CaoZuoType { UpSkill = 0, Attribute, UseSkill };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu Stage() const { return mMenu; }
  int Count() const { return mSelectNum; }
  int Page() const { return mPage; }
  int PageCount() const { return mPageNum; }
  // The product of the selected bar, 0 without one.
  int SelectedProduct() const;
  // The living skill chosen (0 before one is).
  int ChosenSkill() const;
  // The study and attribute texts as shown.
  const std::string& StudyText() const { return mStudyShown; }
  const std::string& AttributeText() const { return mAttributeShown; }
  // The production bar's fraction (0..1) and label.
  float Progress() const;

  // --- Texts (LivingSkillPanelTexts.cpp) ---------------------------------------------------
  // The bonus text of an upgrade row for a skill type; `arg` replaces the value when set (the
  // highest level's empty bonus). Empty for a type without a bonus.
  static std::string BonusText(int type, const cfg::LivingUpgradeCfg* row, bool tts,
                               const std::string* arg = nullptr);
  // The study information of a skill, spoken (parts joined) or shown (one per line).
  static std::string StudyInfo(const cfg::LivingCfg& living, bool tts);
  // The attributes of a learned skill, spoken or shown.
  static std::string AttributeInfo(const cfg::LivingCfg& living, bool tts);
  // The name of the item a product makes ("" and logged for a missing row).
  static std::string ProductItemName(int produceCfgId, bool tts);
  // The copper that pays a shortfall of merit (0 when the merit is enough), in 64 bits.
  static std::int64_t CopperFor(int needMerit, int merit);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // --- Levels ------------------------------------------------------------------------------
  void EnterMenu();
  void EnterSkills(Menu kind);
  void EnterCaoZuo();
  void EnterUpSkill(bool intro);
  void EnterAttribute();
  void EnterSelectNum(int page);
  void EnterUseSkill();
  void FillPage();
  void BuildGrid(const std::vector<std::string>& labels, int& index, int level);
  std::vector<int>* KindList(Menu kind);
  void tips();
  std::string TipText();
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& g);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void ShowOnly(bool grid, bool bar, bool progress, bool study, bool attribute);

  // --- Actions -----------------------------------------------------------------------------
  void OnDoubleTap();
  void OnKindDoubleTap();
  void OnSkillDoubleTap();
  void OnCaoZuoDoubleTap();
  void StudyOrUpgrade(bool payWithCopper);
  void StartProduction();
  engine::Routine startProduce(int produceCfgId, int count);
  engine::Routine upLevel(int livingCfgId);
  void stopTextAndAudio();
  void StopProduction();
  // Speaks a line (not the tip) and runs `then` when it ends; at once for a refused or empty
  // speech.
  void SpeakThen(const std::string& text, std::function<void()> then);
  // The chosen skill's row, null (logged under `where`) when the list lacks it.
  const cfg::LivingCfg* Chosen(const char* where) const;
  // The chosen product's row, null (logged under `where`) when missing.
  const cfg::LivingProduceCfg* ChosenProduct(const char* where) const;
  // The faction level that first offers a living type (the lowest such level), 0 when none.
  static int FactionLevelOf(int livingType);

  // --- Answers -----------------------------------------------------------------------------
  void OnLearnLiving(int livingCfgId);
  void OnLivingProduce(int produceCfgId, int times, int num);
  void OnUpgradeLiving(int livingCfgId);
  // After a learn or upgrade answer: the study text of the chosen skill again.
  void AfterStudied(int livingCfgId);

  Menu mMenu = Menu::Menu;
  Menu mKind = Menu::Work;  // the kind whose skill list was opened
  int mLivingSkillTypeIndex = 0, mSkillIndex = 0, mCaoZuoIndex = 0, mUseIndex = 0;
  int mPage = 0, mPageNum = 0, mSelectNum = 1;
  // Living cfg ids (rows are looked up on each use).
  std::vector<int> mWorkMenuList, mMoneyMenuList, mFitnessList;
  std::vector<int> mLivingSkillList;
  std::vector<int> mFactionSkillList;
  std::vector<int> mLivingSillCfgList;
  std::vector<CaoZuoType> mCaoZuoMenuList;
  bool mFirstTimeInLivingSkill = true;
  bool mFirstInPage = false;
  std::string mStudyShown, mAttributeShown;
  // The copper confirmation's question, repeated while it waits.
  std::string mConfirmText;
  engine::SceneObject* m_production = nullptr;
  engine::SceneObject* m_production_label = nullptr;
  engine::SceneObject* m_study = nullptr;
  engine::SceneObject* m_study_label = nullptr;
  engine::SceneObject* m_check = nullptr;
  engine::SceneObject* m_check_label = nullptr;
};

}  // namespace skills
