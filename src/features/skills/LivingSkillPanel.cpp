/*
 * Runs the living-skill screen as a spoken state machine: mMenu holds the current level, a double
 * tap goes deeper or acts, an upward swipe goes back, and TipText composes the speech for the
 * level. The path leads from a kind of skill to a skill, an operation, and then the study text,
 * the attributes or a product, its count and its production. Requests go through LivingMgr; the
 * panel then waits in UpSkilling or UseSkillResult until an event or a refusal moves it on. The
 * Enter methods set indexes and lists before calling tips, which reads them.
 */
#include "features/skills/LivingSkillPanel.h"

#include <algorithm>
#include <optional>

#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/KongfuEnums.h"
#include "config/KongfuTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIControls.h"
#include "features/skills/LivingMgr.h"
#include "hub/IBag.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ClosedFunction.h"
#include "shell/HintController.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace skills {

namespace {

using Menu = LivingSkillPanel::Menu;
using Kind = LivingSkillPanel::LivingSkillType;
using Op = LivingSkillPanel::CaoZuoType;
using T = cfg::LivingType;

LivingMgr& Mgr() {
  return LivingMgr::Instance();
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// Has to name the same types as IsWorkSkill in LivingMgr.cpp. A type listed only here would get a
// "use" entry but no product list, and the entry would answer that the skill is not studied.
bool IsWork(int type) {
  return type == T::Smith || type == T::Leather || type == T::Cloth;
}

// The next row of a skill: own level + 1 with a record, level 1 without one; null (logged).
const cfg::LivingUpgradeCfg* NextRow(int livingCfgId) {
  const auto* info = Mgr().GetLivingInfo(livingCfgId);
  const int level = info != nullptr ? engine::StepUp(info->level) : 1;
  // GetUpgradeCfgId answers 0 or -1 when no row fits; those ids go through the same Get, so both
  // cases end in the one null test below.
  const cfg::LivingUpgradeCfg* row =
      cfg::LivingUpgradeCfg::Get(Mgr().GetUpgradeCfgId(livingCfgId, level));
  if (row == nullptr)
    engine::Log::Error("[LivingSkillPanel.NextRow] no upgrade row, livingCfgId=" +
                       std::to_string(livingCfgId) + " level=" + std::to_string(level));
  return row;
}

// Why the living skills refused a request: their closed function (the forge's), else the
// request not sent.
std::string Refused() {
  return shell::RefusalText(cfg::Function::Forge, LivingSkillPanel::TTS_REQUEST_REFUSED);
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void LivingSkillPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_production = Owner().Find("m_production");
  m_production_label = Owner().Find("m_production/m_Label");
  m_study = Owner().Find("m_livingskill_study");
  m_check = Owner().Find("m_livingskill_check_info");
  // The text label is reached through the binding component, which is added to the node when it is
  // not there yet.
  if (auto* info = Owner().Find("m_livingskill_study/m_livingskill_study_info"))
    m_study_label = AddComponentIfNotExist<ui::GLivingSkillStudyInfo>(info)->m_up_info;
  if (auto* info = Owner().Find("m_livingskill_check_info/m_living_check"))
    m_check_label = AddComponentIfNotExist<ui::GLivingCheckInfo>(info)->m_living_info;
  // A missing node is logged and the panel is still registered: ShowOnly and startProduce test
  // their pointers, and the content is spoken as well as shown.
  if (m_production == nullptr || m_production_label == nullptr || m_study_label == nullptr ||
      m_check_label == nullptr)
    engine::Log::Error(
        "[LivingSkillPanel.OnCreated] the layout lacks the production bar, the study text or "
        "the attribute text");
  ViewManager::GetInstance().addView(this);
}

void LivingSkillPanel::onInit() {
  InitMenuAndList();
}

// Joins the input and the events, sorts the config rows into the lists, and enters the top level
// last, because entering it already builds the grid and speaks.
void LivingSkillPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mMenu = Menu::Menu;
  if (HintController* hints = HintController::Instance())
    hints->SwitchOff(HintController::HintType::Exercise);
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnSelect(index); });
  JoinList([this](int index) { OnSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(LivingEvent::OnLearnLiving, [this](int id) { OnLearnLiving(id); });
  Join(LivingEvent::OnLivingProduce,
       [this](int id, int times, int num) { OnLivingProduce(id, times, num); });
  Join(LivingEvent::OnUpgradeLiving, [this](int id) { OnUpgradeLiving(id); });
  // Reset only when the panel is shown. EnterMenu keeps the index, so swiping back from a skill
  // list returns to the kind that was opened.
  mLivingSkillTypeIndex = 0;
  mFirstInPage = false;

  // The lists are members refilled on every show; without clearing them each skill would be listed
  // again the next time.
  mLivingSkillList.clear();
  mWorkMenuList.clear();
  mMoneyMenuList.clear();
  mFitnessList.clear();
  if (const auto* rows = cfg::LivingCfg::GetAllList()) {
    for (const auto& row : *rows) {
      // At first this list holds all skills. OnSkillDoubleTap replaces it with the list of the
      // opened kind, and from then on mSkillIndex and ChosenSkill refer to the same entry.
      mLivingSkillList.push_back(row->id);
      // The fitness test is a range, so it relies on no other kind having a code between Hp and
      // MagicDef. A type that fits none of the three tests gets no place in a kind list.
      if (IsWork(row->type))
        mWorkMenuList.push_back(row->id);
      else if (row->type == T::Trade || row->type == T::Rob)
        mMoneyMenuList.push_back(row->id);
      else if (row->type >= T::Hp && row->type <= T::MagicDef)
        mFitnessList.push_back(row->id);
    }
  }
  // The skills that some faction level unlocks. Repeats, and -1 for a type without a row, do no
  // harm because the list is only searched for real skill ids.
  mFactionSkillList.clear();
  if (const auto* rows = cfg::FactionCfg::GetAllList())
    for (const auto& row : *rows)
      for (int type : row->LivingSkill)
        mFactionSkillList.push_back(Mgr().GetLivingCfgIdByLivingType(type));
  EnterMenu();
}

// Stopping the production routine while its bar still runs also means that its request is never
// sent.
void LivingSkillPanel::onHide(ui::ViewType) {
  stopTextAndAudio();
  StopProduction();
}

// --- Read-outs ---------------------------------------------------------------------------

int LivingSkillPanel::SelectedProduct() const {
  // The page offset plus the bar: with 4 bars a page, page 2 and bar 1 give entry 9. A negative
  // sum turns into a huge unsigned number, fails the range test and gives 0, which OnDoubleTap
  // takes as no product.
  const std::size_t i = static_cast<std::size_t>(mPage * kPageSize + mUseIndex);
  return i < mLivingSillCfgList.size() ? mLivingSillCfgList[i] : 0;
}

// Meaningful once OnSkillDoubleTap has put the opened kind's list into mLivingSkillList; before
// that mSkillIndex counts in a kind list instead. Out of range gives 0.
int LivingSkillPanel::ChosenSkill() const {
  return mSkillIndex >= 0 && static_cast<std::size_t>(mSkillIndex) < mLivingSkillList.size()
             ? mLivingSkillList[static_cast<std::size_t>(mSkillIndex)]
             : 0;
}

float LivingSkillPanel::Progress() const {
  auto* bar =
      m_production != nullptr ? m_production->GetComponent<engine::ui::UISlider>() : nullptr;
  return bar != nullptr ? bar->value() : 0.f;
}

// A missing row is logged under the caller's name and returned as null, which the callers here
// test before they use it.
const cfg::LivingCfg* LivingSkillPanel::Chosen(const char* where) const {
  const int id = ChosenSkill();
  const cfg::LivingCfg* row = cfg::LivingCfg::Get(id);
  if (row == nullptr)
    engine::Log::Error(std::string("[LivingSkillPanel.") + where +
                       "] no living row for the chosen skill, livingCfgId=" + std::to_string(id));
  return row;
}

const cfg::LivingProduceCfg* LivingSkillPanel::ChosenProduct(const char* where) const {
  const int id = SelectedProduct();
  const cfg::LivingProduceCfg* row = cfg::LivingProduceCfg::Get(id);
  if (row == nullptr)
    engine::Log::Error(std::string("[LivingSkillPanel.") + where +
                       "] no product row, produceCfgId=" + std::to_string(id));
  return row;
}

// The lowest faction level that unlocks the type; 0 serves both as "none found yet" and as the
// answer when no row names it. Rows at levels 5, 3 and 4 give 5, then 3, and 3 stays.
int LivingSkillPanel::FactionLevelOf(int livingType) {
  int level = 0;
  if (const auto* rows = cfg::FactionCfg::GetAllList())
    for (const auto& row : *rows)
      if (std::find(row->LivingSkill.begin(), row->LivingSkill.end(), livingType) !=
              row->LivingSkill.end() &&
          (level == 0 || row->level < level))
        level = row->level;
  return level;
}

// --- Levels ------------------------------------------------------------------------------

void LivingSkillPanel::ShowOnly(bool grid, bool bar, bool progress, bool study, bool attribute) {
  // Each level states all five parts, so nothing of the level before it stays visible.
  ShowMenuAndList(grid, bar);
  if (m_production != nullptr) m_production->SetActive(progress);
  if (m_study != nullptr) m_study->SetActive(study);
  if (m_check != nullptr) m_check->SetActive(attribute);
}

// The index is taken by reference so that the corrected value goes back into the panel's member: 3
// labels and index 5 give 2. The inner max keeps the upper bound at 0 for an empty grid, since
// clamp needs its bounds in order.
void LivingSkillPanel::BuildGrid(const std::vector<std::string>& labels, int& index, int level) {
  const int count = static_cast<int>(labels.size());
  index = std::clamp(index, 0, std::max(0, count - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, index, level);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, labels[static_cast<std::size_t>(i)]);
}

// Callers use the result without a null test, so they may ask only for Work, Money or Fitness.
std::vector<int>* LivingSkillPanel::KindList(Menu kind) {
  switch (kind) {
    case Menu::Work:
      return &mWorkMenuList;
    case Menu::Money:
      return &mMoneyMenuList;
    case Menu::Fitness:
      return &mFitnessList;
    default:
      return nullptr;
  }
}

void LivingSkillPanel::EnterMenu() {
  mMenu = Menu::Menu;
  mFirstTimeInLivingSkill = true;
  ShowOnly(true, false, false, false, false);
  // The order of these labels, of kEntries in TipText and of the LivingSkillType values must
  // match, because one index selects from all three.
  BuildGrid({Utils::GetString(TTS_WORK), Utils::GetString(TTS_MONEY), Utils::GetString(TTS_FITNESS),
             Utils::GetString(TTS_EXPLAIN)},
            mLivingSkillTypeIndex, 2);
  tips();
}

void LivingSkillPanel::EnterSkills(Menu kind) {
  mMenu = kind;
  // mMenu moves on at the deeper levels; mKind remembers which skill list an upward swipe from the
  // operations returns to.
  mKind = kind;
  mSkillIndex = 0;
  mFirstTimeInLivingSkill = true;
  ShowOnly(true, false, false, false, false);
  std::vector<std::string> labels;
  for (int id : *KindList(kind)) {
    const cfg::LivingCfg* row = cfg::LivingCfg::Get(id);
    // A missing row still adds an empty label, so grid positions keep matching the positions in
    // the kind list.
    labels.push_back(row != nullptr ? row->name : std::string());
  }
  BuildGrid(labels, mSkillIndex, 3);
  tips();
}

void LivingSkillPanel::EnterCaoZuo() {
  mMenu = Menu::CaoZuo;
  mCaoZuoIndex = 0;
  mFirstTimeInLivingSkill = true;
  ShowOnly(true, false, false, false, false);
  // A grid position becomes an operation through this list, and the labels are built from it in
  // the same order. Only a work skill gets the third entry.
  mCaoZuoMenuList = {Op::UpSkill, Op::Attribute};
  const cfg::LivingCfg* row = Chosen("EnterCaoZuo");
  if (row != nullptr && IsWork(row->type)) mCaoZuoMenuList.push_back(Op::UseSkill);
  std::vector<std::string> labels;
  // A record alone does not turn "study" into "upgrade": its own level must be above 0. TipText
  // makes the same choice for the spoken label.
  const auto* info = row != nullptr ? Mgr().GetLivingInfo(row->id) : nullptr;
  for (Op op : mCaoZuoMenuList) {
    switch (op) {
      case Op::UpSkill:
        labels.push_back(
            Utils::GetString(info != nullptr && info->level > 0 ? TTS_UP_SKILL : TTS_MENU_STUDY));
        break;
      case Op::Attribute:
        labels.push_back(Utils::GetString(TTS_CAOZUO_MENU_ATTRIBUTE));
        break;
      case Op::UseSkill:
        labels.push_back(Utils::GetString(TTS_MENU_USE));
        break;
    }
  }
  BuildGrid(labels, mCaoZuoIndex, 4);
  tips();
}

// `intro` is false after an answer, so the opening line is not read again. The label takes
// StudyInfo with false, while TipText fetches the same information with true for speech.
void LivingSkillPanel::EnterUpSkill(bool intro) {
  mMenu = Menu::UpSkill;
  mFirstTimeInLivingSkill = intro;
  ShowOnly(false, false, false, true, false);
  const cfg::LivingCfg* row = Chosen("EnterUpSkill");
  mStudyShown = row != nullptr ? StudyInfo(*row, false) : std::string();
  SetLabelText(m_study_label, mStudyShown);
  tips();
}

void LivingSkillPanel::EnterAttribute() {
  mMenu = Menu::Attribute;
  mFirstTimeInLivingSkill = true;
  ShowOnly(false, false, false, false, true);
  const cfg::LivingCfg* row = Chosen("EnterAttribute");
  mAttributeShown = row != nullptr ? AttributeInfo(*row, false) : std::string();
  SetLabelText(m_check_label, mAttributeShown);
  tips();
}

// The product list must be filled before this. The page may lie past its end; FillPage brings it
// back, and has to run before tips, which speaks the page and the product.
void LivingSkillPanel::EnterSelectNum(int page) {
  mMenu = Menu::SelectNum;
  mPage = page;
  mUseIndex = 0;
  mFirstTimeInLivingSkill = true;
  ShowOnly(false, true, false, false, false);
  FillPage();
  tips();
}

// The bars of the current page (the page and the bar brought back into a shorter list).
void LivingSkillPanel::FillPage() {
  const int total = static_cast<int>(mLivingSillCfgList.size());
  // With 11 products and 5 bars a page there are 3 pages, and the last one starts at entry 10 and
  // holds a single bar. A remembered page that no longer exists is moved to one that does.
  const shell::Pager pager(total, kPageSize);
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  // SelectedProduct computes mPage * kPageSize by itself, so this start has to be the same offset
  // or the spoken product would differ from the labelled one.
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  mUseIndex = std::clamp(mUseIndex, 0, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mUseIndex, true, true);
  for (int i = 0; i < count; ++i)
    mTouchList->SetLabel(
        i, Utils::GetString(TTS_MANUFACTURE_ITEM) +
               ProductItemName(mLivingSillCfgList[static_cast<std::size_t>(first + i)], false));
}

// Nothing is shown at this level; the count is only spoken. mPage and mUseIndex stay untouched,
// since they still identify the product being counted.
void LivingSkillPanel::EnterUseSkill() {
  mMenu = Menu::UseSkill;
  mSelectNum = 1;
  mFirstTimeInLivingSkill = true;
  ShowOnly(false, false, false, false, false);
  tips();
}

// Builds the text from the current state without speaking it. It is not free of effects: at the
// product level it uses up mFirstInPage. The introduction is included on entering a level or
// repeating its tip, and left out once a selection moves.
std::string LivingSkillPanel::TipText() {
  const bool intro = mFirstTimeInLivingSkill;
  auto introOf = [&](int id) { return intro ? Utils::GetTTSText(id) : std::string(); };
  std::string text;
  switch (mMenu) {
    case Menu::Menu: {
      static constexpr int kEntries[] = {TTS_WORK, TTS_MONEY, TTS_FITNESS, TTS_EXPLAIN};
      // Keeps the index within kEntries, whatever the menu has reported.
      const int i = std::clamp(mLivingSkillTypeIndex, 0, 3);
      text = introOf(TTS_MENU) + Utils::GetTTSText(kEntries[i]);
      if (static_cast<Kind>(i) == Kind::Explain) text += hub::Guide().GetIntro(kExplainFunction);
      return text;
    }
    case Menu::Work:
    case Menu::Money:
    case Menu::Fitness: {
      const std::vector<int>& list = *KindList(mMenu);
      text = introOf(TTS_MENU);
      if (mSkillIndex >= 0 && static_cast<std::size_t>(mSkillIndex) < list.size()) {
        if (const cfg::LivingCfg* row =
                cfg::LivingCfg::Get(list[static_cast<std::size_t>(mSkillIndex)]))
          text += Utils::GetTTSText(row->name, row->pinyin);
      }
      return text;
    }
    case Menu::CaoZuo: {
      text = introOf(TTS_CAOZUO_MENU);
      if (mCaoZuoIndex >= 0 && static_cast<std::size_t>(mCaoZuoIndex) < mCaoZuoMenuList.size()) {
        const auto* info = Mgr().GetLivingInfo(ChosenSkill());
        switch (mCaoZuoMenuList[static_cast<std::size_t>(mCaoZuoIndex)]) {
          case Op::UpSkill:
            text += Utils::GetTTSText(info != nullptr && info->level > 0 ? TTS_UP_SKILL
                                                                         : TTS_MENU_STUDY);
            break;
          case Op::Attribute:
            text += Utils::GetTTSText(TTS_CAOZUO_MENU_ATTRIBUTE);
            break;
          case Op::UseSkill:
            text += Utils::GetTTSText(TTS_MENU_USE);
            break;
        }
      }
      return text;
    }
    case Menu::UpSkill: {
      const cfg::LivingCfg* row = Chosen("tips");
      return introOf(TTS_SKILL_UPLEVEL) + (row != nullptr ? StudyInfo(*row, true) : std::string());
    }
    case Menu::Attribute: {
      const cfg::LivingCfg* row = Chosen("tips");
      return introOf(TTS_SKILL_ATTRIBUTE) +
             (row != nullptr ? AttributeInfo(*row, true) : std::string());
    }
    case Menu::UseSkill: {
      const cfg::LivingProduceCfg* product = ChosenProduct("tips");
      // Held in 64 bits so that the multiplied cost cannot overflow: a cost of 30 and a count of 4
      // are spoken as 120. Without a product row the cost is spoken as 0.
      const std::int64_t cost = product != nullptr ? product->costVigour : 0;
      return introOf(TTS_SELECT_NUM) +
             Utils::GetTTSText(TTS_USE_INFO,
                               {N(mSelectNum), N(cost * mSelectNum), N(hub::Role().Vigour())});
    }
    case Menu::UseSkillResult:
      return Utils::GetTTSText(TTS_STOP_USE_SKILL);
    case Menu::SelectNum: {
      // Entering speaks the title and the page tip with the page count, turning a page speaks the
      // page tip alone, and moving between bars speaks neither. The flag is cleared below so that
      // the page is announced once.
      if (intro) {
        text = Utils::GetTTSText(TTS_SKILL_USESKILL) + ProjectUtils::GetPageTips(mPageNum, mPage);
      } else if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
      }
      mFirstInPage = false;
      const int id = SelectedProduct();
      const cfg::LivingProduceCfg* product = ChosenProduct("tips");
      if (product == nullptr) return text;
      text += Utils::GetTTSText(TTS_MANUFACTURE_ITEM) + ":" + ProductItemName(id, true) + "。" +
              Utils::GetTTSText(TTS_NEED_VIGOUR, {N(product->costVigour)}) + "。" +
              Utils::GetTTSText(TTS_SHUANGJI_SHENGCHAN) + "。";
      return text;
    }
    // Neither state has a tip here: the copper question is kept in mConfirmText, and the wait for
    // an answer stays silent because tips skips an empty text.
    case Menu::NotHaveBangGong:
    case Menu::UpSkilling:
      return {};
  }
  return {};
}

void LivingSkillPanel::tips() {
  const std::string text = TipText();
  if (!text.empty()) SpeakTip(text);
}

void LivingSkillPanel::RepeatTip() {
  // The copper confirmation has no tip of its own: its question is asked again.
  if (mMenu == Menu::NotHaveBangGong) {
    SpeakTip(mConfirmText);
    return;
  }
  // Switching the introduction back on makes the repeat give the full tip, not the short form used
  // while moving between entries.
  mFirstTimeInLivingSkill = true;
  tips();
}

bool LivingSkillPanel::TipRepeats() const {
  return mMenu != Menu::UpSkilling;
}

// The grid and the bar list both report here, so the current level decides which index the number
// belongs to. Levels without a choice keep their indexes.
void LivingSkillPanel::OnSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mLivingSkillTypeIndex = index;
      break;
    case Menu::Work:
    case Menu::Money:
    case Menu::Fitness:
      mSkillIndex = index;
      break;
    case Menu::CaoZuo:
      mCaoZuoIndex = index;
      break;
    case Menu::SelectNum:
      mUseIndex = index;
      break;
    default:
      break;
  }
  mFirstTimeInLivingSkill = false;
  tips();
}

// False tells the caller that no page was turned, either at the edge of the list or outside the
// product level. The bar index goes back to 0 before FillPage, which hands it to the list.
bool LivingSkillPanel::OnSwipeLeft2Fingers() {
  if (mMenu != Menu::SelectNum) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mFirstInPage = true;
  mUseIndex = 0;
  FillPage();
  tips();
  return true;
}

bool LivingSkillPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::SelectNum) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mFirstInPage = true;
  mUseIndex = 0;
  FillPage();
  // A swipe past the first bar: the bar list selects its last bar and reports it.
  if (twoFingers) tips();
  return true;
}

void LivingSkillPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture time is in seconds and the limit in milliseconds: 0.25 is compared as 250. A
  // slower swipe is ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  // A swipe with a finger index above 0 changes the count by kBigStep instead of 1.
  const int step = g.fingerIndex > 0 ? kBigStep : 1;
  switch (g.swipe) {
    case engine::SwipeDirection::Left:
      if (mMenu != Menu::UseSkill) return;
      // The count stops at 1, so the cost spoken and checked later is that of at least one
      // production.
      mSelectNum = std::max(mSelectNum - step, 1);
      mFirstTimeInLivingSkill = false;
      tips();
      return;
    case engine::SwipeDirection::Right: {
      if (mMenu != Menu::UseSkill) return;
      const cfg::LivingProduceCfg* product = ChosenProduct("OnSwipeEnd");
      const std::int64_t cost = product != nullptr ? product->costVigour : 0;
      const std::int64_t vigour = hub::Role().Vigour();
      // At a cost of 30, a vigour of 200 pays for 6: from 4 with a step of 10 the count becomes
      // min(14, 6) = 6. If the vigour has dropped to 100, which pays for 3, a count of 6 stays 6
      // and StartProduction refuses it.
      std::int64_t next = std::int64_t{mSelectNum} + step;
      // As many as the vigour pays for, never fewer than now.
      if (cost > 0) next = std::max<std::int64_t>(mSelectNum, std::min(next, vigour / cost));
      // Without a positive cost the vigour sets no limit; this cap keeps the value within an int.
      mSelectNum = static_cast<int>(std::min<std::int64_t>(next, 1 << 30));
      mFirstTimeInLivingSkill = false;
      tips();
      return;
    }
    // Leaves the whole panel from any level. A production still filling its bar is cancelled; at
    // other levels the speech and the upgrade sound are stopped.
    case engine::SwipeDirection::Down:
      if (mMenu == Menu::UseSkillResult)
        StopProduction();
      else
        stopTextAndAudio();
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    case engine::SwipeDirection::Up:
      break;
    default:
      return;
  }
  // Only an upward swipe gets here, and it goes back one level.
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Work:
    case Menu::Money:
    case Menu::Fitness:
      EnterMenu();
      return;
    case Menu::CaoZuo:
      EnterSkills(mKind);
      return;
    // A request already sent is not withdrawn by going back; its answer still reaches
    // OnLearnLiving or OnUpgradeLiving.
    case Menu::UpSkill:
    case Menu::UpSkilling:
      stopTextAndAudio();
      EnterCaoZuo();
      return;
    case Menu::Attribute:
    case Menu::NotHaveBangGong:
    case Menu::SelectNum:
      EnterCaoZuo();
      return;
    case Menu::UseSkill:
      EnterSelectNum(0);
      return;
    case Menu::UseSkillResult:
      // Cancelled before the request went: nothing is sent.
      StopProduction();
      mMenu = Menu::UseSkill;
      ShowOnly(false, true, false, false, false);
      tips();
      return;
  }
}

// --- Double tap --------------------------------------------------------------------------

void LivingSkillPanel::OnDoubleTap() {
  // Attribute, UpSkilling and UseSkillResult fall to the default, so a tap during a wait cannot
  // start a second request or production.
  switch (mMenu) {
    case Menu::Menu:
      OnKindDoubleTap();
      return;
    case Menu::Work:
    case Menu::Money:
    case Menu::Fitness:
      OnSkillDoubleTap();
      return;
    case Menu::CaoZuo:
      OnCaoZuoDoubleTap();
      return;
    case Menu::UpSkill:
      StudyOrUpgrade(false);
      return;
    // The copper question is on, and this second tap is the consent to pay.
    case Menu::NotHaveBangGong:
      StudyOrUpgrade(true);
      return;
    case Menu::SelectNum:
      if (SelectedProduct() == 0) return;
      EnterUseSkill();
      return;
    case Menu::UseSkill:
      StartProduction();
      return;
    default:
      return;
  }
}

void LivingSkillPanel::OnKindDoubleTap() {
  switch (static_cast<Kind>(mLivingSkillTypeIndex)) {
    case Kind::Work:
      EnterSkills(Menu::Work);
      return;
    case Kind::Money:
      EnterSkills(Menu::Money);
      return;
    case Kind::Fitness:
      EnterSkills(Menu::Fitness);
      return;
    // The explanation has no level below it: its text was already spoken as part of the tip when
    // the entry was selected.
    default:
      return;
  }
}

void LivingSkillPanel::OnSkillDoubleTap() {
  const std::vector<int>& list = *KindList(mMenu);
  if (mSkillIndex < 0 || static_cast<std::size_t>(mSkillIndex) >= list.size()) return;
  const int id = list[static_cast<std::size_t>(mSkillIndex)];
  const cfg::LivingCfg* row = cfg::LivingCfg::Get(id);
  if (row == nullptr) {
    engine::Log::Error("[LivingSkillPanel.OnSkillDoubleTap] no living row, livingCfgId=" +
                       std::to_string(id));
    return;
  }
  // A skill is locked only when a faction row names it and the faction does not have it open. The
  // refusal then speaks the lowest faction level that unlocks it.
  if (std::find(mFactionSkillList.begin(), mFactionSkillList.end(), id) !=
          mFactionSkillList.end() &&
      !hub::Faction().IsLivingSkillOpen(row->type)) {
    SpeakTip(Utils::GetTTSText(TTS_SKILL_NO_OPEN, {N(FactionLevelOf(row->type))}));
    return;
  }
  // Must come before EnterCaoZuo, which looks up the chosen skill by mSkillIndex in this list.
  mLivingSkillList = list;
  EnterCaoZuo();
}

void LivingSkillPanel::OnCaoZuoDoubleTap() {
  if (mCaoZuoIndex < 0 || static_cast<std::size_t>(mCaoZuoIndex) >= mCaoZuoMenuList.size()) return;
  const int id = ChosenSkill();
  const auto* info = Mgr().GetLivingInfo(id);
  switch (mCaoZuoMenuList[static_cast<std::size_t>(mCaoZuoIndex)]) {
    // Opens without a record too, since this level also serves to learn the skill.
    case Op::UpSkill:
      EnterUpSkill(true);
      return;
    case Op::Attribute:
      if (info != nullptr)
        EnterAttribute();
      else
        SpeakTip(Utils::GetTTSText(TTS_NOT_STUDY_SKILL));
      return;
    case Op::UseSkill: {
      mUseIndex = 0;
      const std::vector<int>* products = Mgr().GetProduceCfgIdList(id);
      if (info != nullptr && products != nullptr && !products->empty()) {
        // A copy, because LivingMgr replaces its list whenever a level changes. Paging goes on
        // over an unchanging list, which OnLivingProduce refreshes after a result.
        mLivingSillCfgList = *products;
        EnterSelectNum(0);
      } else {
        SpeakTip(Utils::GetTTSText(TTS_NOT_STUDY_SKILL));
      }
      return;
    }
  }
}

// The Enter methods speak a tip of their own, so the next step waits for the end of this text
// instead of talking over it.
void LivingSkillPanel::SpeakThen(const std::string& text, std::function<void()> then) {
  WhenSpoken(SpeakTip(text), std::move(then));
}

// Runs in up to two passes. The first, with false, asks for consent when merit is short and stops;
// the second, with true, repeats all the checks, as merit and copper may have changed, and then
// sends. Each refusal puts mMenu back to UpSkill, so the next tap starts from the first pass.
void LivingSkillPanel::StudyOrUpgrade(bool payWithCopper) {
  const cfg::LivingCfg* living = Chosen("StudyOrUpgrade");
  if (living == nullptr) return;
  const auto* info = Mgr().GetLivingInfo(living->id);
  // At the highest own level nothing more is offered (the confirmation neither).
  if (info != nullptr && info->level >= living->maxUpgradeLevel) {
    mMenu = Menu::UpSkill;
    SpeakTip(Utils::GetTTSText(TTS_MENU_SKILL_MAX_LEVEL));
    return;
  }
  const cfg::LivingUpgradeCfg* next = NextRow(living->id);
  if (next == nullptr) {
    mMenu = Menu::UpSkill;
    SpeakTip(Utils::GetTTSText(TTS_REQUEST_REFUSED));
    return;
  }
  const int merit = hub::Faction().MeritCurrent();
  const std::int64_t copper = CopperFor(next->needMerit, merit);
  // Needing 500 merit with 320 held, the question names the shortfall of 180 and its price in
  // copper.
  if (!payWithCopper && copper > 0) {
    const std::int64_t shortfall = std::int64_t{next->needMerit} - merit;
    mMenu = Menu::NotHaveBangGong;
    mConfirmText = Utils::GetTTSText(TTS_MENU_SKILL_STUDY_NO_HAVE_MERIT, {N(shortfall), N(copper)});
    SpeakTip(mConfirmText);
    return;
  }
  if (copper > hub::Role().Copper()) {
    mMenu = Menu::UpSkill;
    SpeakTip(Utils::GetTTSText(TTS_MENU_SKILL_STUDY_NO_HAVE_COPPER));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  // Set before sending, because the refusal below and AfterStudied both look for this state. It
  // also makes further taps do nothing while the answer is awaited.
  mMenu = Menu::UpSkilling;
  // The record decides which request goes out: with one the skill is upgraded, without one it is
  // learned.
  const bool sent =
      info != nullptr ? Mgr().UpgradeLiving(living->id) : Mgr().LearnLiving(living->id);
  if (sent) return;
  // Refused before it was sent: no answer comes, so the study text is given back.
  SpeakThen(Refused(), [this] {
    // The user may have gone back while the refusal was spoken; only a panel still waiting is
    // changed.
    if (mMenu == Menu::UpSkilling) mMenu = Menu::UpSkill;
  });
}

// --- Production --------------------------------------------------------------------------

void LivingSkillPanel::StartProduction() {
  const cfg::LivingProduceCfg* product = ChosenProduct("StartProduction");
  auto backToProducts = [this] { EnterSelectNum(0); };
  if (product == nullptr) {
    SpeakThen(Utils::GetTTSText(TTS_REQUEST_REFUSED), backToProducts);
    return;
  }
  // LivingMgr::LivingProduce does not compare levels, so this test belongs here. The total counts:
  // own 3 and buddy 2 are enough for a product of level 5.
  if (Mgr().GetTotalLevel(ChosenSkill()) < Mgr().GetProduceLevel(product->id)) {
    SpeakThen(Utils::GetTTSText(TTS_MENU_SKILL_LEVEL_DEFICIENCY), backToProducts);
    return;
  }
  if (hub::Role().Vigour() < std::int64_t{product->costVigour} * mSelectNum) {
    SpeakThen(Utils::GetTTSText(TTS_NO_HAVE_HUOLI), backToProducts);
    return;
  }
  ShowOnly(false, false, true, false, false);
  ProjectUtils::PlayAudioDoubleTap();
  // Set before the routine starts: its refusal tests for this state, and an upward swipe uses it
  // to cancel the production.
  mMenu = Menu::UseSkillResult;
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  // The name is the handle by which StopProduction finds the routine.
  StartRoutine("startProduce", startProduce(product->id, mSelectNum));
}

// Fills the bar first and sends the request last, so stopping the routine at any point of the wait
// cancels the production without a message to the server.
engine::Routine LivingSkillPanel::startProduce(int produceCfgId, int count) {
  const cfg::LivingProduceCfg* product = cfg::LivingProduceCfg::Get(produceCfgId);
  if (product == nullptr) co_return;
  auto* bar =
      m_production != nullptr ? m_production->GetComponent<engine::ui::UISlider>() : nullptr;
  if (bar != nullptr) bar->SetValue(0);
  if (product->produceAudioCfgId > 0) ProjectUtils::PlayAudio(product->produceAudioCfgId);
  // The same wait for any count.
  const double seconds = product->costTime / 1000.0;
  double elapsed = 0;
  // With a costTime of 2000 the wait is 2 seconds, and after half a second the label shows 25. The
  // last frame may overshoot, so the fraction is held at 1. A costTime of 0 skips the loop and
  // sends at once.
  while (seconds > 0 && elapsed <= seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Clock::DeltaTime();
    const double fraction = std::min(elapsed / seconds, 1.0);
    if (bar != nullptr) bar->SetValue(static_cast<float>(fraction));
    SetLabelText(m_production_label,
                 Utils::GetString(TTS_MENU_SKILL_PERCENTAGE, {static_cast<int>(fraction * 100)}));
  }
  // Once sent, the state stays UseSkillResult until OnLivingProduce brings the result.
  if (Mgr().LivingProduce(produceCfgId, count)) co_return;
  // Refused before it was sent: no result comes, so the products are given back.
  SpeakThen(Refused(), [this] {
    // Does nothing if the user has left the level during the speech; otherwise the page is kept.
    if (mMenu == Menu::UseSkillResult) EnterSelectNum(mPage);
  });
}

void LivingSkillPanel::StopProduction() {
  StopRoutine("startProduce");
}

// These names must match the ones used by OnUpgradeLiving and upLevel. Stopping "upLevel" also
// ends its sound, because the routine's local guard releases it.
void LivingSkillPanel::stopTextAndAudio() {
  StopRoutine("upLevel");
  StopRoutine("upLevelSpeech");
  if (TTSController* speech = Speech()) speech->StopSynthesis();
}

// --- Answers -----------------------------------------------------------------------------

void LivingSkillPanel::OnLivingProduce(int produceCfgId, int times, int num) {
  StopProduction();
  const cfg::LivingProduceCfg* product = cfg::LivingProduceCfg::Get(produceCfgId);
  const cfg::ItemCfg* item = product != nullptr ? cfg::ItemCfg::Get(product->itemCfgId) : nullptr;
  // The result is still announced without the item row, with an empty unit and name and a held
  // count of 0.
  if (item == nullptr)
    engine::Log::Error("[LivingSkillPanel.OnLivingProduce] no product or item row, produceCfgId=" +
                       std::to_string(produceCfgId));
  // One item is expected for each time: asking 5 and getting 5 uses the full-success sound and
  // text, getting 4 uses the second pair.
  const bool all = num == times;
  if (product != nullptr) {
    const int sound = all ? product->gainAudioCfgId : product->gainAudioCfgId2;
    if (sound > 0) ProjectUtils::PlayAudio(sound);
  }
  const std::string unit = item != nullptr ? Utils::GetTTSText(item->unit, item->unitPinyin) : "";
  const std::string name = item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : "";
  const std::int64_t held = item != nullptr ? hub::Bag().GetItemNum(item->id) : 0;
  const std::string text =
      Utils::GetTTSText(all ? TTS_GET_ITEM : TTS_GET_ITEM_TWO, {N(num), unit, name}) +
      Utils::GetTTSText(TTS_NOW_NUM, {N(held), unit}) +
      Utils::GetTTSText(TTS_VIGOUR, {N(hub::Role().Vigour())});
  SpeakThen(text, [this] {
    hub::Guide().Continue();
    // Fetched again because the panel's copy dates from when the products were opened. With
    // nothing left to make, the operations are shown instead of an empty list.
    const std::vector<int>* products = Mgr().GetProduceCfgIdList(ChosenSkill());
    mLivingSillCfgList = products != nullptr ? *products : std::vector<int>{};
    if (mLivingSillCfgList.empty()) {
      EnterCaoZuo();
      return;
    }
    // Stays on the page used before; FillPage corrects it if the list has become shorter.
    EnterSelectNum(mPage);
  });
}

void LivingSkillPanel::OnLearnLiving(int livingCfgId) {
  const cfg::LivingCfg* row = cfg::LivingCfg::Get(livingCfgId);
  std::string text = Utils::GetTTSText(TTS_MENU_STUDY_SKILL_OK);
  // Only the fitness types, from Hp to MagicDef, get the combat change text added. The test is the
  // same range that onShow uses.
  if (row != nullptr && row->type >= T::Hp && row->type <= T::MagicDef)
    text += hub::Role().GetCombatChangeTTSText();
  SpeakThen(text, [this, livingCfgId] {
    hub::Guide().Continue();
    AfterStudied(livingCfgId);
  });
}

void LivingSkillPanel::AfterStudied(int livingCfgId) {
  // The study text is rebuilt only for the skill the panel is on, so it shows the new level
  // without its introduction.
  if (livingCfgId == ChosenSkill())
    EnterUpSkill(false);
  else if (mMenu == Menu::UpSkilling)
    mMenu = Menu::UpSkill;  // another skill's answer: the wait is not left hanging
}

void LivingSkillPanel::OnUpgradeLiving(int livingCfgId) {
  // Ends the sound and speech of an earlier upgrade, so that two answers in quick succession do
  // not overlap.
  stopTextAndAudio();
  StartRoutine("upLevel", upLevel(livingCfgId));
}

// Plays the upgrade sound to its end, then speaks the success text, then refreshes the study
// level. Without an audio controller, or with a sound that fails to load, it goes straight to the
// speech.
engine::Routine LivingSkillPanel::upLevel(int livingCfgId) {
  if (AudioController* ac = AudioController::Instance()) {
    // Released also when the routine is stopped while the sound plays.
    struct Held {
      AudioPtr sound;
      // The guard lives in the coroutine's frame, so this runs both at the end of the block and
      // when the routine is destroyed midway. The controller is fetched again because it may be
      // gone by then.
      ~Held() {
        if (!sound) return;
        sound->Stop();
        if (AudioController* live = AudioController::Instance()) live->Release(sound);
      }
    } held{ac->Create(cfg::Consts::AUDIO_LIVING_SKILL_UP_LEVEL, nullptr, {}, "")};
    if (held.sound) {
      co_await held.sound->WaitLoad();
      if (!held.sound->LoadFailed) {
        // The end of the tip is set to now plus the length of the sound: at 100 seconds, a sound
        // of 2 seconds gives 102.
        SetTipEnd(engine::Clock::RealTime() + held.sound->GetLength());
        held.sound->Play();
        co_await held.sound->WaitPlayOnce();
      }
    }
  }
  // The sound is already released here, since the guard ends with the block above. The follow-up
  // has its own name so that stopTextAndAudio can stop it too.
  AfterSpeech(
      "upLevelSpeech",
      SpeakTip(Utils::GetTTSText(TTS_MENU_UPGRADE_SKILL_OK) + hub::Role().GetCombatChangeTTSText()),
      [this, livingCfgId] { AfterStudied(livingCfgId); });
}

}  // namespace skills
