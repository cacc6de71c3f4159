// The skill panel's levels: their entries, the grid, the tip of each, the selection and the
// swipes that go back.
#include <algorithm>
#include <utility>

#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "features/skills/SkillPanel.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"

namespace skills {

namespace {

using Stage = SkillPanel::SkillMenu;
using First = SkillPanel::SkillFirstMenu;
using Second = SkillPanel::SkillSecondMenu;
using Fourth = SkillPanel::SkillFourthMenu;

// The reference comes from the manager's single instance on each call, so no copy of its state is
// kept in this file.
SkillMgr& Mgr() {
  return SkillMgr::Instance();
}

// Cuts out each match of the word from left to right. After a cut the search resumes at the same
// position, because the following text has slid into it. A match that forms across the cut from an
// earlier position stays: "aabb" without "ab" gives "ab".
std::string RemoveAll(std::string text, const std::string& word) {
  // An empty word is found at every position and erasing it changes nothing, so the loop below
  // would never end.
  if (word.empty()) return text;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at))
    text.erase(at, word.size());
  return text;
}

// The entry that was first takes the moved skill's former place.
void MoveToFront(std::vector<int>& ids, int id) {
  // An id of zero or less stands for no skill, and the list keeps its order. With ids 1, 2, 3, 4
  // and id 3 the swap below gives 3, 2, 1, 4.
  if (id <= 0) return;
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it != ids.end()) std::iter_swap(ids.begin(), it);
}

}  // namespace

// Returns a reference, so callers both read and write the level's selection through it. Each level
// has an index of its own, which lets a deeper level still see which entries led to it.
int& SkillPanel::IndexOf(SkillMenu stage) {
  switch (stage) {
    case Stage::FirstMenu:
      return mFirstMenuIndex;
    case Stage::SecondMenu:
      return mSecondMenuIndex;
    case Stage::ThirdMenu:
      return mThirdMenuIndex;
    case Stage::FourthMenu:
      return mFourthMenuIndex;
  }
  // Reached only for a value outside the enum; a reference has to be returned on that path too.
  return mFirstMenuIndex;
}

// The cast only lets this const method reuse the switch in IndexOf; the value is read and not
// changed.
int SkillPanel::Index() const {
  return const_cast<SkillPanel*>(this)->IndexOf(menuStage);
}

void SkillPanel::InitMenu(Menu menu) {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mListSkillCfgId.clear();
  switch (menu) {
    case Menu::Advanced:
    case Menu::Normal:
      // Opening straight at the third level skips two choices, so both are filled in here.
      // BuildEntries needs them to pick the list, and a swipe back from there lands in the study
      // branch.
      mFirstMenuIndex = static_cast<int>(First::ChangeStudy);
      mSecondMenuIndex =
          static_cast<int>(menu == Menu::Advanced ? Second::Advanced : Second::Normal);
      Enter(Stage::ThirdMenu);
      break;
    case Menu::Menu:
      mFirstMenuIndex = 0;
      Enter(Stage::FirstMenu);
      break;
  }
  // Enter shows the grid itself only for the first level, so an opening at the third level depends
  // on this call.
  ShowGrid();
  // Swipes are ignored while this is false; see OnSwipeEnd.
  mCanDouble = true;
}

// Every change of level goes through here, forward or back. Only the entered level's selection is
// reset, and the indexes of the levels above it stay, since they decide what the new level lists.
void SkillPanel::Enter(SkillMenu stage) {
  // Must come first: the building, progress, filling and tip steps below all read the current
  // level from this field.
  menuStage = stage;
  IndexOf(stage) = 0;
  // Makes the tip at the end start with the level's introduction; tips() clears the flag again.
  mFirstTime = true;
  ClearLabels();
  BuildEntries();
  if (stage == Stage::FirstMenu) ShowGrid();
  if (stage == Stage::SecondMenu && static_cast<First>(mFirstMenuIndex) == First::Explain)
    HideBoth();
  if (stage == Stage::SecondMenu && static_cast<First>(mFirstMenuIndex) == First::ChangeStudy)
    ShowProgress(nullptr);
  Fill();
  tips();
}

// The three lists run in parallel: position i holds the label, the speech and the skill id of the
// same entry. Add to them only through this method, or a selection would point at the wrong skill.
void SkillPanel::Add(const std::string& shown, const std::string& spoken, int skillCfgId) {
  mListMenuTxt.push_back(shown);
  mListMenuTTS.push_back(spoken);
  mListSkillCfgId.push_back(skillCfgId);
}

// Rebuilds the entries from the current level and the selections above it, so those fields must be
// set before the call. Rows missing from the tables are skipped, which can leave the list shorter
// than its source or empty.
void SkillPanel::BuildEntries() {
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mListSkillCfgId.clear();
  auto addId = [this](int id) { Add(Utils::GetString(id), Utils::GetTTSText(id)); };
  const auto first = static_cast<First>(mFirstMenuIndex);
  switch (menuStage) {
    case Stage::FirstMenu:
      for (int id : {TTS_SKILL_EQUIP, TTS_SKILL_STUDY, TTS_SKILL_LOOK, TTS_SKILL_FUNCTION_EXPLAIN})
        addId(id);
      return;
    case Stage::SecondMenu:
      switch (first) {
        case First::ChangeEquip:
          BuildEquipList();
          return;
        case First::ChangeStudy:
          addId(TTS_NORMAL_SKILL);
          addId(TTS_ADVANCED_SKILL);
          return;
        case First::Look:
          for (int id : Mgr().GetNormalSkillCfgIdList()) {
            const cfg::SkillCfg* row = Row(id, "BuildEntries");
            if (row == nullptr) continue;
            Add(RemoveAll(row->name, Utils::GetString(TTS_BASE)),
                Utils::GetTTSText(RemoveAll(row->name, Utils::GetString(TTS_BASE)),
                                  RemoveAll(row->pinyin, Utils::GetPinyin(TTS_BASE))),
                id);
          }
          return;
        case First::Explain:
          Add(Utils::GetString(TTS_SKILL_FUNCTION_EXPLAIN),
              hub::Guide().GetIntro(cfg::FunctionExplainType::wuxue));
          return;
      }
      return;
    case Stage::ThirdMenu:
      if (first == First::Look)
        BuildTrickList(mLookSkillCfgId);
      else
        BuildStudyList(IsAdvancedList());
      return;
    case Stage::FourthMenu: {
      // A locked skill gets a single entry and an unlocked one gets two, so the meaning of an
      // index at this level depends on the lock. TipOfLevel tests the lock before it reads the
      // index for the same reason.
      const cfg::SkillCfg* row = Row(mCurrentSkillCfgId, "BuildEntries");
      if (row != nullptr && IsLocked(*row, mCurrentSkillInfo)) {
        addId(TTS_TIP_USE_CANJUAN_STUDY);
      } else {
        addId(TTS_TIP_START_XIULIAN);
        addId(TTS_TIP_USE_CANJUAN);
      }
      return;
    }
  }
}

// Lists the normal skills the role holds, with the equipped one first and marked as such in both
// the label and the speech.
void SkillPanel::BuildEquipList() {
  std::vector<int> ids = Mgr().GetNormalSkillCfgIdList();
  MoveToFront(ids, Mgr().EquipedSkillCfgId);
  for (int id : ids) {
    const cfg::SkillCfg* row = Row(id, "BuildEquipList");
    const SkillInfo* held = Mgr().GetSkillInfo(id);
    if (row == nullptr || held == nullptr) continue;
    std::string shown = Name(*row, false) + "\n" + LevelText(held->level, false);
    std::string spoken = Name(*row, true) + "," + LevelText(held->level, true);
    if (id == Mgr().EquipedSkillCfgId) {
      shown += "\n" + Utils::GetString(TTS_EQUIPING);
      spoken += "," + Utils::GetTTSText(TTS_EQUIPING);
    }
    Add(shown, spoken, id);
  }
}

// For the advanced list each normal skill is replaced by its advanced form, and those without one
// are left out. The studied skill then moves to the front; if it belongs to the other list, the
// order stays as it was.
void SkillPanel::BuildStudyList(bool advanced) {
  std::vector<int> ids;
  for (int id : Mgr().GetNormalSkillCfgIdList()) {
    if (!advanced) {
      ids.push_back(id);
    } else if (const cfg::SkillCfg* row = Row(id, "BuildStudyList");
               row != nullptr && row->advancedSkillCfgId > 0) {
      ids.push_back(row->advancedSkillCfgId);
    }
  }
  const int studied = Mgr().GetStudyingSkillInfo().skillCfgId;
  MoveToFront(ids, studied);
  for (int id : ids) {
    const cfg::SkillCfg* row = Row(id, "BuildStudyList");
    if (row == nullptr) continue;
    // A skill without a record gets a placeholder of level 0. For an advanced skill that
    // placeholder is locked, so it takes the branch that names the scrolls needed.
    const SkillInfo info = RecordOf(id, 0);
    const std::string name = Name(*row, false), spokenName = Name(*row, true);
    if (IsLocked(*row, info)) {
      const int scrolls = SkillMgr::ScrollsToUnlock(row->unlockExp, row->canJuanExp);
      // The text before "|" is the grid label and the text after it the detail. A locked skill has
      // no detail, but keeps the mark so that its entry has the same form as the others.
      Add(name + "\n" +
              Utils::GetString(TTS_TIP_NEED_TO_UNLOCK,
                               {scrolls, ItemName(row->canJuanItemId, false)}) +
              "|",
          spokenName + "," +
              Utils::GetTTSText(TTS_TIP_NEED_TO_UNLOCK, {Utils::GetNumberTTSText(scrolls),
                                                         ItemName(row->canJuanItemId, true)}),
          id);
      continue;
    }
    const std::string level = LevelText(info.level, false),
                      spokenLevel = LevelText(info.level, true);
    const std::string d = Detail(info, false, false), spokenD = Detail(info, false, true);
    // A studied skill that has reached its highest level is listed without the training mark.
    if (id == studied && info.level < Mgr().GetSkillMaxLevel(id)) {
      Add(name + "\n" + level + "\n" + Utils::GetString(TTS_XIULIANZHONG) + "|" + d,
          Joined({spokenName, spokenLevel, spokenD, Utils::GetTTSText(TTS_XIULIANZHONG)}), id);
    } else {
      Add(name + "\n" + level + "|" + d, Joined({spokenName, spokenLevel, spokenD}), id);
    }
  }
}

// Lists the tricks of a normal skill and then those of its advanced form. A missing upgrade row
// for the normal skill does not stop the advanced part.
void SkillPanel::BuildTrickList(int skillCfgId) {
  const cfg::SkillCfg* row = Row(skillCfgId, "BuildTrickList");
  if (row == nullptr) return;
  const SkillInfo info = RecordOf(skillCfgId, 0);
  if (const cfg::SkillUpgradeCfg* upgrade = Upgrade(skillCfgId, info.level, "BuildTrickList")) {
    for (const auto& [trick, level] : Tricks(*upgrade, "BuildTrickList"))
      Add(TrickName(*trick, false) + "\n" + LevelText(level, false) + "|" +
              TrickDesc(*trick, false),
          TrickName(*trick, true) + "," + LevelText(level, true) + "," + TrickDesc(*trick, true));
  }
  if (row->advancedSkillCfgId <= 0) return;
  const cfg::SkillCfg* advanced = Row(row->advancedSkillCfgId, "BuildTrickList");
  if (advanced == nullptr) return;
  // The placeholder level is 1 here, so an advanced skill without a record is shown with the
  // tricks of its first level. If it is locked, the state text below replaces their levels.
  const SkillInfo advancedInfo = RecordOf(advanced->id, 1);
  const cfg::SkillUpgradeCfg* upgrade = Upgrade(advanced->id, advancedInfo.level, "BuildTrickList");
  if (upgrade == nullptr) return;
  const bool locked = IsLocked(*advanced, advancedInfo);
  const std::string mark = Utils::GetString(TTS_ADVANCED_SKILL);
  const std::string spokenMark = Utils::GetTTSText(TTS_ADVANCED_SKILL);
  for (const auto& [trick, level] : Tricks(*upgrade, "BuildTrickList")) {
    const std::string state = locked ? Utils::GetString(TTS_NO_OPEN) : LevelText(level, false);
    const std::string spokenState =
        locked ? Utils::GetTTSText(TTS_NO_OPEN) : LevelText(level, true);
    Add(TrickName(*trick, false) + "\n" + state + "\n" + mark + "|" + TrickDesc(*trick, false),
        TrickName(*trick, true) + "," + spokenState + "," + spokenMark + "," +
            TrickDesc(*trick, true));
  }
}

// The second index has a different meaning under each first-level entry, so it counts as a study
// type only when the first choice is the study entry.
bool SkillPanel::IsAdvancedList() const {
  return static_cast<First>(mFirstMenuIndex) == First::ChangeStudy &&
         static_cast<Second>(mSecondMenuIndex) == Second::Advanced;
}

void SkillPanel::Fill() {
  const int count = static_cast<int>(mListMenuTxt.size());
  int& index = IndexOf(menuStage);
  // With no entries count - 1 is -1, and std::clamp needs a lower bound that is not above the
  // upper one; the inner max keeps the range at 0 to 0. The clamp runs before the menu check, so
  // the index is valid even without a touch menu.
  index = std::clamp(index, 0, std::max(0, count - 1));
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, index, static_cast<int>(menuStage) + 1);
  for (int i = 0; i < count; ++i) {
    std::string label = mListMenuTxt[static_cast<std::size_t>(i)];
    // Only the part before "|" goes into the grid, while the list keeps the whole text. Without
    // the mark, find gives npos and substr returns the full label.
    if (menuStage == Stage::ThirdMenu) label = label.substr(0, label.find('|'));
    mTouchMenu->SetLabel(i, label, engine::Color::White());
  }
}

// Composes the speech for the selected entry. The introduction is added only while mFirstTime is
// set, so moving through the entries of a level does not repeat it.
std::string SkillPanel::TipOfLevel() {
  const int count = static_cast<int>(mListMenuTTS.size());
  int& index = IndexOf(menuStage);
  index = std::clamp(index, 0, std::max(0, count - 1));
  // An empty list leaves index 0 with count 0, and the entry becomes an empty text instead of a
  // read past the end.
  const std::string entry = index < count ? mListMenuTTS[static_cast<std::size_t>(index)] : "";
  auto intro = [this](int id) { return mFirstTime ? Utils::GetTTSText(id) + "," : std::string(); };
  const auto first = static_cast<First>(mFirstMenuIndex);
  switch (menuStage) {
    case Stage::FirstMenu:
      return intro(TTS_SKILL_MENU) + entry;
    case Stage::SecondMenu:
      switch (first) {
        case First::ChangeEquip:
          return intro(TTS_TIP_WUXUE_LIST) + entry + "," + Utils::GetTTSText(TTS_TIP_DOUBLE_CHANGE);
        case First::ChangeStudy:
          return intro(TTS_TIP_WUXUE_LIST_TYPE) + entry;
        case First::Look:
          return intro(TTS_TIP_WUXUE_LIST) + entry;
        case First::Explain:
          return entry;
      }
      return entry;
    case Stage::ThirdMenu:
      return first == First::Look ? entry : intro(TTS_TIP_WUXUE_LIST) + entry;
    case Stage::FourthMenu: {
      std::string saving;
      const cfg::SkillCfg* row = cfg::SkillCfg::Get(mCurrentSkillCfgId);
      if (row != nullptr && !IsLocked(*row, mCurrentSkillInfo) &&
          mCurrentSkillInfo.level < Mgr().GetSkillMaxLevel(mCurrentSkillCfgId) &&
          static_cast<Fourth>(index) == Fourth::UseCanJuan) {
        // Study time that one scroll replaces, in seconds: its experience divided by the hourly
        // rate. A scroll of 500 at 1000 per hour saves 500 * 3600 / 1000 = 1800 seconds. The cast
        // comes before the multiplication because 3600 times a large value can exceed an int, and
        // a rate of 0 gives 0 instead of a division by zero.
        const std::int64_t saved =
            row->ziXiuExpPerHour == 0
                ? 0
                : static_cast<std::int64_t>(row->canJuanExp) * 3600 / row->ziXiuExpPerHour;
        saving =
            Utils::GetTTSText(TTS_TIP_CANJUAN_REDUCE) + Utils::SecondToTime(saved, true, false);
      }
      // Joined drops the saving when it is empty, so the speech does not end in a stray comma.
      return intro(TTS_TIP_SELECT_STUDY_TYPE) + Joined({entry, saving});
    }
  }
  return entry;
}

void SkillPanel::tips() {
  const std::string text = TipOfLevel();
  // Cleared after the text is built, since TipOfLevel reads it; the next selection then speaks its
  // entry alone.
  mFirstTime = false;
  if (!text.empty()) SpeakTip(text);
}

// Setting the flag again makes the repeated tip include the level's introduction.
void SkillPanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

void SkillPanel::OnSelect(int index) {
  // The index is stored before the tip, which reads the selection from there.
  IndexOf(menuStage) = index;
  tips();
}

void SkillPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The duration is multiplied by 1000 to compare with the limit, so 0.3 counts as 300. A gesture
  // that took longer than the limit is ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (!mCanDouble) return;
  // A downward swipe closes the panels from any level, while an upward one goes back a single
  // level and from the first level hides the panel. Other directions do nothing.
  if (g.swipe == engine::SwipeDirection::Down) {
    ClearLabels();
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  switch (menuStage) {
    case Stage::FirstMenu:
      Hide();
      return;
    case Stage::SecondMenu:
      Enter(Stage::FirstMenu);
      return;
    case Stage::ThirdMenu:
      Enter(Stage::SecondMenu);
      return;
    case Stage::FourthMenu:
      Enter(Stage::ThirdMenu);
      return;
  }
}

}  // namespace skills
