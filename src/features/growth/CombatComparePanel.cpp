/*
 * Speaks a comparison of the player's combat parts with another role's, one part at a time. onShow
 * grades the player's own values first, then either feeds a ladder AI row straight into
 * OnGetRoleCombatInfo or sends a request and waits for the event that calls the same method. That
 * method fills the other role's half and sets mStage to Got; until then TipText is empty and tips
 * stays silent. mCombatIndex picks the same position from the name, value and grade lists, so they
 * must all keep the order of kNames.
 */
#include "features/growth/CombatComparePanel.h"

#include <any>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "hub/IRole.h"
#include "hub/OtherRoleCombatParam.h"
#include "hub/RoleEvent.h"
#include "net/RoleMsg.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace growth {

namespace {

// The part names in grid order (the order of the combat list) and the four grade words.
constexpr int kNames[OtherRoleCombatPanel::kCombatTypes] = {
    OtherRoleCombatPanel::TTS_COMBAT_TOTAL,          OtherRoleCombatPanel::TTS_COMBAT_LEVEL,
    OtherRoleCombatPanel::TTS_COMBAT_EQUIP,          OtherRoleCombatPanel::TTS_COMBAT_EQUIP_UPGRADE,
    OtherRoleCombatPanel::TTS_COMBAT_NORMAL_GEM,     OtherRoleCombatPanel::TTS_COMBAT_ADVANCED_GEM,
    OtherRoleCombatPanel::TTS_COMBAT_KONGFUSOUL,     OtherRoleCombatPanel::TTS_COMBAT_NORMAL_SKILL,
    OtherRoleCombatPanel::TTS_COMBAT_ADVANCED_SKILL, OtherRoleCombatPanel::TTS_COMBAT_FIGHT_BUDDY,
    OtherRoleCombatPanel::TTS_COMBAT_BUDDY_EXERCISE, OtherRoleCombatPanel::TTS_COMBAT_EXERCISE};
// A grade indexes this list directly: grade 0 speaks 1051 and grade 3 speaks 1054.
constexpr int kGrades[4] = {
    OtherRoleCombatPanel::TTS_COMBAT_EVALUATE_1, OtherRoleCombatPanel::TTS_COMBAT_EVALUATE_2,
    OtherRoleCombatPanel::TTS_COMBAT_EVALUATE_3, OtherRoleCombatPanel::TTS_COMBAT_EVALUATE_4};

// Each part's grade at a level.
std::vector<int> Grades(const std::vector<int>& values, int level) {
  hub::IRole& role = hub::Role();
  std::vector<int> out;
  // The position in the list is passed as the part number, so values must already be in kNames
  // order. The caller supplies the level, which lets each role be graded at its own.
  for (int i = 0; i < static_cast<int>(values.size()); ++i)
    out.push_back(role.GetEvaluate(i, values[i], level));
  return out;
}

}  // namespace

void OtherRoleCombatPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("OtherRoleCombatPanel", MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void OtherRoleCombatPanel::onInit() {
  mListCombatTypeTTS.assign(std::begin(kNames), std::end(kNames));
  mListEvaluateTTS.assign(std::begin(kGrades), std::end(kGrades));
  InitMenuAndList();
}

void OtherRoleCombatPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast gives null for an empty or differently typed param instead of
  // throwing. The panel then hides before it holds the role control or joins any event.
  const auto* p = std::any_cast<OtherRoleCombatParam>(&param);
  if (p == nullptr) {
    Hide();
    return;
  }
  HoldRoleControl();
  mCombatIndex = 0;
  // A Got left from an earlier opening would make OnGetRoleCombatInfo drop a ladder AI row,
  // because without an asked id it accepts data only in stage None.
  mStage = Stage::None;
  mAskedRoleId.reset();
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  JoinSwipe([this](const engine::Gesture& e) {
    // A slow one-finger swipe is no gesture.
    if (e.touchCount == 1 && e.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
    if (e.swipe == engine::SwipeDirection::Up) Hide();
  });
  Join(RoleEvent::OnGetRoleCombatInfo,
       [this](const role::msg::SGetRoleCombatInfo& msg) { OnGetRoleCombatInfo(msg); });

  hub::IRole& role = hub::Role();
  mListCombatSelf = role.GetCombatList();
  // A short list gains zeros and a long one loses its tail, so every part has a value and a grade
  // to go with it.
  mListCombatSelf.resize(kCombatTypes, 0);
  mListEvaluateSelf = Grades(mListCombatSelf, role.Level());

  if (p->type == OtherRoleCombatParam::LadderAI) {
    const cfg::LadderAi* row = cfg::LadderAi::Get(p->ladderAICfgId);
    if (row == nullptr) {
      engine::Log::Error("[OtherRoleCombatPanel.onShow] cfg.LadderAi has no row " +
                         std::to_string(p->ladderAICfgId));
      Hide();
      return;
    }
    // The row is wrapped as a server message so that both kinds of opponent share one path.
    // targetRoleId is left alone because the check does not compare it when mAskedRoleId is empty.
    role::msg::SGetRoleCombatInfo info;
    info.roleCombatInfo.roleName = row->name;
    info.roleCombatInfo.roleNamePinyin = row->namePinyin;
    info.roleCombatInfo.level = static_cast<std::int16_t>(row->level);
    info.roleCombatInfo.listCombat = row->listCombat;
    OnGetRoleCombatInfo(info);
    return;
  }
  // Stored before the request goes out, so that even an answer raised during that call would be
  // matched.
  mAskedRoleId = p->roleId;
  HideBoth();
  role.GetRoleCombatInfo(p->roleId);
  fillCombatTypes();
}

void OtherRoleCombatPanel::OnGetRoleCombatInfo(const role::msg::SGetRoleCombatInfo& msg) {
  // Only the answer this opening asked for: a ladder AI asks nothing, and an answer for another
  // role would compare the player with someone else under this one's name.
  const bool expected = mAskedRoleId ? msg.targetRoleId == *mAskedRoleId : mStage == Stage::None;
  if (!expected) {
    engine::Log::Warning("[OtherRoleCombatPanel.OnGetRoleCombatInfo] answer for role " +
                         std::to_string(msg.targetRoleId) + " not asked for, ignored");
    return;
  }
  const role::msg::RoleCombatInfo& info = msg.roleCombatInfo;
  // mAskedRoleId is kept after a match, so a second answer for the same role is accepted too and
  // starts again at part 0 with the header.
  mFirstTime = true;
  mCombatIndex = 0;
  ShowGrid();
  fillCombatTypes();
  mListCombatOther.assign(info.listCombat.begin(), info.listCombat.end());
  if (mListCombatOther.size() != static_cast<std::size_t>(kCombatTypes)) {
    engine::Log::Warning("[OtherRoleCombatPanel.OnGetRoleCombatInfo] " +
                         std::to_string(mListCombatOther.size()) + " combat parts, " +
                         std::to_string(kCombatTypes) + " expected");
    mListCombatOther.resize(kCombatTypes, 0);
  }
  mRoleName = info.roleName;
  mRoleNamePinYin = info.roleNamePinyin;
  mListEvaluateOther = Grades(mListCombatOther, info.level);
  // Set only once the other role's values, name and grades are in place, and before tips, which
  // would otherwise get an empty text.
  mStage = Stage::Got;
  tips();
}

void OtherRoleCombatPanel::fillCombatTypes() {
  if (!mTouchMenu) return;
  mTouchMenu->Init(kCombatTypes, mCombatIndex, MENU_LEVEL);
  for (int i = 0; i < kCombatTypes; ++i) mTouchMenu->SetLabel(i, Utils::GetString(kNames[i]));
}

void OtherRoleCombatPanel::OnTouchSelect(int idx) {
  if (idx < 0 || idx >= kCombatTypes) return;
  mCombatIndex = idx;
  // Choosing a part drops the header with the other role's name until the next repeat.
  mFirstTime = false;
  tips();
}

std::string OtherRoleCombatPanel::Half(int value, int grade) const {
  std::string text = Utils::GetTTSText(mListCombatTypeTTS[mCombatIndex]);
  // Part 0 is the total and goes without this word. For part 2 with value 350 and grade 1 the
  // result is 1031, 1057, 350, a comma, 1058, 1052 and a full stop.
  if (mCombatIndex > 0) text += Utils::GetTTSText(TTS_COMBAT);
  text += Utils::GetNumberTTSText(std::to_string(value));
  if (grade >= 0 && grade < static_cast<int>(mListEvaluateTTS.size()))
    text += "," + Utils::GetTTSText(TTS_EVALUATE) + Utils::GetTTSText(mListEvaluateTTS[grade]);
  return text + ".";
}

std::string OtherRoleCombatPanel::TipText() const {
  if (mStage != Stage::Got || mCombatIndex < 0 || mCombatIndex >= kCombatTypes) return {};
  std::string text;
  if (mFirstTime)
    text += Utils::GetTTSText(
        TTS_COMBAT_INFO,
        {engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(mRoleName, mRoleNamePinYin))});
  // Guards against a list shorter than the index: a missing value reads as 0, and a missing grade
  // as -1, which Half leaves unspoken.
  auto at = [this](const std::vector<int>& list, int fallback) {
    return mCombatIndex < static_cast<int>(list.size()) ? list[mCombatIndex] : fallback;
  };
  text += Half(at(mListCombatOther, 0), at(mListEvaluateOther, -1));
  text += Utils::GetTTSText(TTS_YOUR) + Half(at(mListCombatSelf, 0), at(mListEvaluateSelf, -1));
  return text;
}

void OtherRoleCombatPanel::tips() {
  const std::string text = TipText();
  if (!text.empty()) SpeakTip(text);
}

void OtherRoleCombatPanel::RepeatTip() {
  // The flag stays set after the repeat, until OnTouchSelect clears it.
  mFirstTime = true;
  tips();
}

}  // namespace growth
