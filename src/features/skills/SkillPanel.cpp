/*
 * Turns double taps into steps down a four-level menu or into requests to SkillMgr, and turns the
 * manager's events into speech. mWaiting links the two halves: Send sets it once a request has
 * gone out, and the four answer handlers drop an answer that doesn't match it. Before a request
 * the grid is hidden and mCanDouble cleared; GiveBack undoes both, mostly when the speech of the
 * answer ends. The third level fixes the skill that the fourth acts on, as an id and a copied
 * record, which the scroll and unlock answers then refresh.
 */
#include "features/skills/SkillPanel.h"

#include <algorithm>
#include <utility>

#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace skills {

namespace {

using Stage = SkillPanel::SkillMenu;
using First = SkillPanel::SkillFirstMenu;
using Second = SkillPanel::SkillSecondMenu;
using Fourth = SkillPanel::SkillFourthMenu;

// The routine that waits for an answer's speech.
constexpr const char* kAnswerRoutine = "answer";

SkillMgr& Mgr() {
  return SkillMgr::Instance();
}

// An id without a table row counts as having no advanced form, and nothing is logged for it.
bool HasAdvanced(int skillCfgId) {
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  return row != nullptr && row->advancedSkillCfgId > 0;
}

// The opening parameter: an integer (or the panel's own enum); anything else is the first menu.
SkillPanel::Menu MenuOf(const std::any& param) {
  int menu = 0;
  // The pointer form of any_cast gives null instead of throwing, and matches the exact type only:
  // a long or an unsigned value ends in the error branch. An empty parameter opens the first menu
  // without a log line.
  if (const int* i = std::any_cast<int>(&param)) {
    menu = *i;
  } else if (const auto* m = std::any_cast<SkillPanel::Menu>(&param)) {
    menu = static_cast<int>(*m);
  } else if (param.has_value()) {
    engine::Log::Error("[SkillPanel.onShow] the parameter is not a menu number");
  }
  // Checked after both branches, so an enum value cast from a bad number is caught as well. A 3,
  // for example, is logged and becomes 0.
  if (menu < 0 || menu > static_cast<int>(SkillPanel::Menu::Advanced)) {
    engine::Log::Error("[SkillPanel.onShow] no such menu " + std::to_string(menu));
    menu = 0;
  }
  return static_cast<SkillPanel::Menu>(menu);
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void SkillPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  m_tip = Owner().Find("m_tip");
  txt_info = Owner().Find("m_tip/tip_info/txt_info");
  txt_tip = Owner().Find("m_tip/tip_info/txt_tip");
  if (m_tip == nullptr || txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error(
        "[SkillPanel.OnCreated] the layout lacks m_tip, m_tip/tip_info/txt_info or "
        "m_tip/tip_info/txt_tip");
  ViewManager::GetInstance().addView(this);
}

void SkillPanel::onInit() {
  InitMenuAndList();
}

void SkillPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(SkillEvent::OnEquipSkillCfgId, [this] { OnEquipped(); });
  Join(SkillEvent::OnStudySkill, [this] { OnStudy(); });
  Join(SkillEvent::OnSkillUseCanJuan, [this](const SkillInfo& r) { OnUseCanJuan(r); });
  // Progress isn't tied to mWaiting: local study steps and new server states come unasked, and
  // both refresh the same display.
  Join(SkillEvent::OnUpdateStudyingSkill, [this](const SkillInfo& r) { ShowProgress(&r); });
  Join(SkillEvent::OnSUpdateStudyingSkill, [this](const SkillInfo& r) { ShowProgress(&r); });
  Join(SkillEvent::OnUnlockSkill, [this](const SkillInfo& r) { OnUnlock(r); });
  HoldRoleControl();
  mWaiting = Waiting::None;
  mMenu = MenuOf(param);
  InitMenu(mMenu);
}

void SkillPanel::onHide(ui::ViewType) {
  // Stopping the routine keeps a pending continuation from changing the menu of a hidden panel.
  // Clearing mWaiting then makes a late answer fall through its handler's first check.
  StopRoutine(kAnswerRoutine);
  mWaiting = Waiting::None;
}

void SkillPanel::ClearLabels() {
  SetLabelText(txt_info, "");
  SetLabelText(txt_tip, "");
}

// --- Helpers -----------------------------------------------------------------------------

void SkillPanel::Speak(const std::string& shown, const std::string& spoken,
                       std::function<void()> then) {
  // An empty text leaves the label as it was, which lets a caller speak without changing what is
  // shown.
  if (!shown.empty()) SetLabelText(txt_tip, shown);
  TTSInfoPtr info = SpeakTip(spoken);
  if (!then) return;
  // A refused or empty speech never ends: what waits for it goes on at once.
  if (!info || spoken.empty() || (info->finished && !info->succeed)) {
    // Here the continuation runs before Speak returns. Callers must therefore set the state it
    // relies on before they call Speak, and can't assume that code after the call runs first.
    then();
    return;
  }
  AfterSpeech(kAnswerRoutine, std::move(info), std::move(then));
}

void SkillPanel::SpeakId(int id, const Utils::TextArgs& shown, const Utils::TextArgs& spoken) {
  Speak(Utils::GetString(id, shown), Utils::GetTTSText(id, spoken));
}

// The shared way out of a request, whether answered, refused or failed. The grid stays hidden on
// the explanation page, where a double tap has nothing to choose.
void SkillPanel::GiveBack() {
  mWaiting = Waiting::None;
  if (menuStage != Stage::SecondMenu || static_cast<First>(mFirstMenuIndex) != First::Explain)
    ShowGrid();
  mCanDouble = true;
}

// The request is the argument, so it has already been made when this body runs, and mWaiting is
// set only afterwards. This relies on the answer arriving later, not inside the manager's call. On
// a refusal mWaiting stays None.
void SkillPanel::Send(Waiting what, bool sent) {
  if (sent) {
    mWaiting = what;
    return;
  }
  // The manager refused it: no answer will come. Every request of the skills needs their
  // function.
  Speak(shell::RefusalText(cfg::Function::Skill, TTS_TIP_REQUEST_NOT_SENT, false),
        shell::RefusalText(cfg::Function::Skill, TTS_TIP_REQUEST_NOT_SENT), [this] { GiveBack(); });
}

void SkillPanel::ContinueGuide() {
  if (hub::Guide().IsGuiding()) hub::Guide().Continue();
}

int SkillPanel::SelectedSkill(const char* where) {
  const int index = IndexOf(menuStage);
  // The negative test comes first, so the cast to size_t only sees a valid index. An entry stored
  // with id 0 stands for no skill and is treated like an index outside the list.
  if (index < 0 || index >= static_cast<int>(mListSkillCfgId.size()) ||
      mListSkillCfgId[static_cast<std::size_t>(index)] == 0) {
    engine::Log::Error(std::string("[SkillPanel.") + where + "] no skill at index " +
                       std::to_string(index));
    return 0;
  }
  return mListSkillCfgId[static_cast<std::size_t>(index)];
}

// --- Double tap --------------------------------------------------------------------------

void SkillPanel::OnDoubleTap() {
  // Tested before the sound, so a tap made while a request is pending is silent as well as
  // ignored.
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (menuStage) {
    case Stage::FirstMenu:
      OnFirstMenu();
      return;
    case Stage::SecondMenu:
      OnSecondMenu();
      return;
    case Stage::ThirdMenu:
      OnThirdMenu();
      return;
    case Stage::FourthMenu:
      OnFourthMenu();
      return;
  }
}

void SkillPanel::OnFirstMenu() {
  const auto entry = static_cast<First>(mFirstMenuIndex);
  // The study entry isn't checked here, because its second level is only the choice between normal
  // and advanced; OnSecondMenu checks the lists once that choice is made.
  if ((entry == First::ChangeEquip || entry == First::Look) &&
      Mgr().GetNormalSkillCfgIdList().empty()) {
    SpeakId(TTS_TIP_NO_WUXUE);
    return;
  }
  Enter(Stage::SecondMenu);
}

void SkillPanel::OnSecondMenu() {
  switch (static_cast<First>(mFirstMenuIndex)) {
    case First::ChangeEquip: {
      const int id = SelectedSkill("OnSecondMenu");
      if (id == 0) return;
      // Choosing the skill already in use is answered locally, without a request.
      if (id == Mgr().EquipedSkillCfgId) {
        SpeakId(TTS_TIP_ALREADY_USEING_WUXUE);
        return;
      }
      // Blocking comes before the request so that a second tap can't send another one while the
      // first is unanswered. If the manager refuses, Send brings the menu back.
      HideBoth();
      mCanDouble = false;
      Send(Waiting::Equip, Mgr().EquipSkill(id));
      return;
    }
    case First::ChangeStudy: {
      const std::vector<int> normal = Mgr().GetNormalSkillCfgIdList();
      // Must precede the advanced check: none_of is true for an empty list, so a role without
      // skills would otherwise hear the message about advanced ones. Advanced skills are found
      // through the normal skills held.
      if (normal.empty()) {
        SpeakId(TTS_TIP_NO_WUXUE);
        return;
      }
      if (static_cast<Second>(mSecondMenuIndex) == Second::Advanced &&
          std::none_of(normal.begin(), normal.end(), HasAdvanced)) {
        SpeakId(TTS_TIP_NO_LOST_WUXUE);
        return;
      }
      Enter(Stage::ThirdMenu);
      return;
    }
    case First::Look: {
      const int id = SelectedSkill("OnSecondMenu");
      if (id == 0) return;
      mLookSkillCfgId = id;
      Enter(Stage::ThirdMenu);
      return;
    }
    case First::Explain:
      return;
  }
}

void SkillPanel::OnThirdMenu() {
  // Under the other first-level choices the third level is only for listening, so a double tap
  // does nothing.
  if (static_cast<First>(mFirstMenuIndex) != First::ChangeStudy) return;
  const int id = SelectedSkill("OnThirdMenu");
  if (id == 0) return;
  const cfg::SkillCfg* row = Row(id, "OnThirdMenu");
  if (row == nullptr) return;
  mCurrentSkillCfgId = id;
  // A skill not held yet, such as an advanced one, gets a placeholder at level 0, so the level
  // test below works for it too.
  mCurrentSkillInfo = RecordOf(id, 0);
  // An item id of -1 marks a skill that can't be upgraded, and this is reported before the level
  // is looked at.
  if (row->canJuanItemId == -1) {
    SpeakId(TTS_TIP_THIS_SKILL_NOT_UPGRADE);
  } else if (mCurrentSkillInfo.level >= Mgr().GetSkillMaxLevel(id)) {
    SpeakId(TTS_TIP_WUXUE_LEVEL_FULL);
  } else {
    Enter(Stage::FourthMenu);
  }
}

void SkillPanel::OnFourthMenu() {
  const int id = mCurrentSkillCfgId;
  const cfg::SkillCfg* row = Row(id, "OnFourthMenu");
  if (row == nullptr) return;
  const int item = row->canJuanItemId;
  const std::int64_t held = hub::Bag().GetItemNum(item);
  // Comes before the selected entry is read: while the skill is locked, a double tap means
  // unlocking, whichever entry is chosen.
  if (IsLocked(*row, mCurrentSkillInfo)) {
    // With unlockExp 250 and canJuanExp 100, needed is 3. Holding 3 sends the request; holding 1
    // speaks that 2 are missing.
    const int needed = SkillMgr::ScrollsToUnlock(row->unlockExp, row->canJuanExp);
    if (held >= needed) {
      HideBoth();
      mCanDouble = false;
      Send(Waiting::Unlock, Mgr().UnlockSkill(id));
      return;
    }
    const std::int64_t missing = needed - held;
    Speak(Joined({Utils::GetString(TTS_TIP_GET_CANJUAN, {ItemName(item, false)}),
                  Utils::GetString(TTS_TIP_CURRENT_NUMBER, {needed, missing}),
                  WayToGet(item, false)}),
          Joined({Utils::GetTTSText(TTS_TIP_GET_CANJUAN, {ItemName(item, true)}),
                  Utils::GetTTSText(TTS_TIP_CURRENT_NUMBER, {Utils::GetNumberTTSText(needed),
                                                             Utils::GetNumberTTSText(missing)}),
                  WayToGet(item, true)}));
    return;
  }
  // OnThirdMenu made the same test, but a scroll used on this level can raise the copied record to
  // the maximum without leaving the level.
  if (mCurrentSkillInfo.level >= Mgr().GetSkillMaxLevel(id)) {
    SpeakId(TTS_TIP_WUXUE_LEVEL_FULL);
    return;
  }
  if (static_cast<Fourth>(mFourthMenuIndex) == Fourth::UseCanJuan) {
    if (held < 1) {
      Speak(Joined({Utils::GetString(TTS_TIP_GET_CANJUAN, {ItemName(item, false)}),
                    WayToGet(item, false)}),
            Joined({Utils::GetTTSText(TTS_TIP_GET_CANJUAN, {ItemName(item, true)}),
                    WayToGet(item, true)}));
      return;
    }
    HideBoth();
    mCanDouble = false;
    Send(Waiting::CanJuan, Mgr().UseCanJuan(id));
    return;
  }
  // Compares with the skill that the local count advances, not with the manager's StudySkillCfgId.
  if (id == Mgr().GetStudyingSkillInfo().skillCfgId) {
    SpeakId(TTS_TIP_ALREADY_STUDYING);
    return;
  }
  HideBoth();
  mCanDouble = false;
  Send(Waiting::Study, Mgr().StudySkill(id));
}

// --- Answers -----------------------------------------------------------------------------

void SkillPanel::OnEquipped() {
  if (mWaiting != Waiting::Equip) return;
  // Cleared before speaking, since the continuation may run inside Speak.
  mWaiting = Waiting::None;
  Speak("",
        Joined({Utils::GetTTSText(TTS_TIP_WUXUE_CHANGE_SUCCEED),
                hub::Role().GetCombatChangeTTSText()}),
        [this] { GiveBack(); });
  // The equipped skill moves to the front at once; the selection stays within the list.
  if (menuStage != Stage::SecondMenu || static_cast<First>(mFirstMenuIndex) != First::ChangeEquip)
    return;
  BuildEntries();
  Fill();
}

void SkillPanel::OnStudy() {
  if (mWaiting != Waiting::Study) return;
  mWaiting = Waiting::None;
  const SkillInfo* held = Mgr().GetSkillInfo(mCurrentSkillCfgId);
  const cfg::SkillCfg* row = Row(mCurrentSkillCfgId, "OnStudy");
  // The event carries no record, so it is looked up. Without it or the row there is nothing to
  // speak, but the menu must still be given back or it would stay hidden.
  if (held == nullptr || row == nullptr) {
    if (held == nullptr)
      engine::Log::Error("[SkillPanel.OnStudy] the skill is not held, skillCfgId=" +
                         std::to_string(mCurrentSkillCfgId));
    GiveBack();
    return;
  }
  // Copied because the pointer leads into the manager's own list, which later messages may change.
  const SkillInfo info = *held;
  const cfg::SkillUpgradeCfg* upgrade = Upgrade(info.skillCfgId, info.level, "OnStudy");
  // With needExp 1000, exp 400 and 1200 per hour, the missing 600 points take 1800 seconds. A
  // missing upgrade row gives 0, and the start of the study is still spoken.
  const std::int64_t seconds =
      upgrade == nullptr ? 0 : StudySeconds(upgrade->needExp, info.exp, row->ziXiuExpPerHour);
  Speak(Utils::GetString(TTS_TIP_XIULIAN_START) + "," +
            Utils::GetString(TTS_TIP_RESIDUE_UPGRADE_TIME,
                             {Utils::SecondToTime(seconds, false, false), info.level + 1}),
        Utils::GetTTSText(TTS_TIP_XIULIAN_START) + "," +
            Utils::GetTTSText(TTS_TIP_RESIDUE_UPGRADE_TIME,
                              {Utils::SecondToTime(seconds, true, false),
                               Utils::GetNumberTTSText(info.level + 1)}),
        [this] {
          // The menu comes back first, so it already accepts gestures when the guide moves on.
          GiveBack();
          ContinueGuide();
        });
}

void SkillPanel::OnUseCanJuan(const SkillInfo& received) {
  if (mWaiting != Waiting::CanJuan) return;
  mWaiting = Waiting::None;
  const SkillInfo record = received;
  const cfg::SkillCfg* row = Row(mCurrentSkillCfgId, "OnUseCanJuan");
  if (row != nullptr) ProjectUtils::PlayAudioUseCanJuan(row->canJuanItemId);
  std::string shownLevel, spokenLevel, spokenCombat;
  // Compares with the copy from before the scroll, so that copy may only be replaced further down.
  // Going from 12 to 13 adds the level and combat texts; staying at 12 leaves them empty, and
  // Joined drops them.
  if (record.level != mCurrentSkillInfo.level) {
    shownLevel = Utils::GetString(TTS_TIP_SKILL_UPGRADE, {record.level});
    spokenLevel = Utils::GetTTSText(TTS_TIP_SKILL_UPGRADE, {Utils::GetNumberTTSText(record.level)});
    spokenCombat = hub::Role().GetCombatChangeTTSText();
  }
  std::string shownNext, spokenNext;
  // At the maximum there is no next level, so the full-level text replaces the remaining time.
  if (record.level >= Mgr().GetSkillMaxLevel(record.skillCfgId)) {
    shownNext = Utils::GetString(TTS_TIP_WUXUE_FULL);
    spokenNext = Utils::GetTTSText(TTS_TIP_WUXUE_FULL);
  } else {
    const cfg::SkillUpgradeCfg* upgrade = Upgrade(record.skillCfgId, record.level, "OnUseCanJuan");
    const std::int64_t seconds =
        upgrade == nullptr || row == nullptr
            ? 0
            : StudySeconds(upgrade->needExp, record.exp, row->ziXiuExpPerHour);
    shownNext = Utils::GetString(TTS_TIP_RESIDUE_UPGRADE_TIME,
                                 {Utils::SecondToTime(seconds, false, false), record.level + 1});
    spokenNext = Utils::GetTTSText(
        TTS_TIP_RESIDUE_UPGRADE_TIME,
        {Utils::SecondToTime(seconds, true, false), Utils::GetNumberTTSText(record.level + 1)});
  }
  const std::string shown =
      Joined({Utils::GetString(TTS_TIP_USE_CANJUAN_SUCCEED), shownLevel, shownNext});
  const std::string spoken = "..," + Joined({Utils::GetTTSText(TTS_TIP_USE_CANJUAN_SUCCEED),
                                             spokenLevel, spokenCombat, spokenNext});
  mCurrentSkillInfo = record;
  Speak(shown, spoken);
  // Unlike the other answers, this one doesn't wait for its speech: the menu returns at once, and
  // another scroll can be used while the text is still being spoken.
  GiveBack();
  ContinueGuide();
}

void SkillPanel::OnUnlock(const SkillInfo& received) {
  if (mWaiting != Waiting::Unlock) return;
  mWaiting = Waiting::None;
  // Stored before Speak because the continuation enters the fourth level again, which must then
  // see the skill as unlocked.
  mCurrentSkillInfo = received;
  const cfg::SkillCfg* row = Row(received.skillCfgId, "OnUnlock");
  // A missing row only leaves the name empty; the success is still spoken and the menu still
  // returns.
  const std::string name = row != nullptr ? Name(*row, false) : "";
  const std::string spokenName = row != nullptr ? Name(*row, true) : "";
  Speak(Utils::GetString(TTS_TIP_UNLOCK_SUCCEED) + ":" + name,
        Utils::GetTTSText(TTS_TIP_UNLOCK_SUCCEED) + spokenName, [this] {
          // The level is entered again while double taps are still blocked; GiveBack then shows
          // the grid and accepts them.
          Enter(Stage::FourthMenu);
          GiveBack();
          ContinueGuide();
        });
}

}  // namespace skills
