/*
 * Builds a grid of the open combat parts and turns the selected entry into one spoken tip. A show
 * fetches the values first, then the listed parts, then the grades, and speaks last, because the
 * tip reads all three. Selecting an entry or repeating the tip only moves the index or the title
 * flag and composes the text again from the stored lists. Two numberings meet here: the grid
 * position, and the part code that indexes the tables, values and grades.
 */
#include "features/world_menus/GeneralPanel.h"

#include "app/Utils.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// Name and advice texts of the parts, in code order.
constexpr int kNames[GeneralPanel::kCombatTypes] = {1029, 1030, 1031, 1032, 1033, 1034,
                                                    162,  1035, 1036, 1037, 1038, 1039};
constexpr int kAdvice[GeneralPanel::kCombatTypes] = {1040, 1041, 1042, 1043, 1044, 1045,
                                                     1220, 1046, 1047, 1048, 1049, 1050};
constexpr int kGrades[4] = {1051, 1052, 1053, 1054};

bool Open(int function) {
  return hub::Guide().IsFunctionOpen(function);
}

}  // namespace

// The codes are the indexes of kNames and kAdvice, so a new part needs a case here as well as its
// table entries; a code without a case stays unlisted.
bool GeneralPanel::IsListed(int t) {
  switch (t) {
    case 0:
    case 1:
    case 11:
      return true;
    case 2:
      return Open(FUNCTION_FIRST_EQUIP);
    case 3:
      return Open(FUNCTION_EQUIP_UPGRADE);
    case 4:
    case 5:
      return Open(FUNCTION_GEM);
    case 6:
    case 7:
      return Open(FUNCTION_SKILL);
    case 8:
      return Open(FUNCTION_GET_BUDDY);
    case 9:
      return Open(FUNCTION_BUDDY) && Open(FUNCTION_FORGE);
    case 10:
      return Open(FUNCTION_FORGE);
    default:
      return false;
  }
}

void GeneralPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("GeneralPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void GeneralPanel::onInit() {
  mListCombatTypeTTS.assign(std::begin(kNames), std::end(kNames));
  mListCombatTipsTTS.assign(std::begin(kAdvice), std::end(kAdvice));
  mListEvaluateTTS.assign(std::begin(kGrades), std::end(kGrades));
  InitMenuAndList();
}

void GeneralPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  JoinSwipe([this](const engine::Gesture& e) {
    if (e.touchCount != 1) return;
    if (e.swipe == engine::SwipeDirection::Down)
      ProjectUtils::CloseAllPanel(this, true, false);
    else if (e.swipe == engine::SwipeDirection::Up)
      Hide();
  });
  HoldRoleControl();
  mCombatIndex = 0;
  mFirstTime = true;
  ShowGrid();

  hub::IRole& role = hub::Role();
  mListCombat = role.GetCombatList();
  // Pads a short answer with zeros and cuts a long one, so that each part code has a value and,
  // below, a grade at the same index.
  mListCombat.resize(kCombatTypes, 0);
  fillCombatTypes();
  const int level = role.Level();
  mListEvaluate.clear();
  for (int i = 0; i < static_cast<int>(mListCombat.size()); ++i)
    mListEvaluate.push_back(role.GetEvaluate(i, mListCombat[i], level));
  tips();
}

void GeneralPanel::fillCombatTypes() {
  mListCombatType.clear();
  for (int t = 0; t < kCombatTypes; ++t)
    if (IsListed(t)) mListCombatType.push_back(t);
  // The list is filled before this return, so TipText works without a touch menu too.
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mListCombatType.size()), mCombatIndex, MENU_LEVEL);
  for (size_t i = 0; i < mListCombatType.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(kNames[mListCombatType[i]]));
}

void GeneralPanel::OnTouchSelect(int idx) {
  mCombatIndex = idx;
  mFirstTime = false;
  tips();
}

std::string GeneralPanel::TipText() const {
  if (mCombatIndex < 0 || mCombatIndex >= static_cast<int>(mListCombatType.size())) return {};
  // Position to code: with parts 2 and 3 closed and 4 open, the list starts 0, 1, 4, so position 2
  // gives code 4, name 1033 and advice 1044.
  const int t = mListCombatType[mCombatIndex];
  std::string text;
  if (mFirstTime) text += Utils::GetString(TTS_GENERAL);
  text += Utils::GetString(mListCombatTypeTTS[t]);
  if (t != 0) text += Utils::GetString(TTS_COMBAT);
  const int value = t < static_cast<int>(mListCombat.size()) ? mListCombat[t] : 0;
  text += Utils::GetNumberTTSText(std::to_string(value), false) + ",";
  // Grades outside 0 to 3 drop the grade sentence; value and advice are still spoken.
  const int grade = t < static_cast<int>(mListEvaluate.size()) ? mListEvaluate[t] : -1;
  if (grade >= 0 && grade < static_cast<int>(mListEvaluateTTS.size()))
    text += Utils::GetString(TTS_EVALUATE) + Utils::GetString(mListEvaluateTTS[grade]) + ".";
  text += Utils::GetString(mListCombatTipsTTS[t]) + ".";
  return text;
}

void GeneralPanel::tips() {
  const std::string text = TipText();
  // An empty text means the index points at no listed part, and nothing is spoken.
  if (!text.empty()) SpeakTip(text);
}

void GeneralPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}
