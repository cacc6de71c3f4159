/*
 * Runs the settings menu: a spoken main grid whose entries open sub-states for speech speed, music
 * volume, speaker, battle audio, mist and user agreement, with account logout as an optional
 * entry. mMenu is the one state that the gesture handlers branch on, and tips() speaks whatever
 * that state has to say. Picking a grid cell or swiping changes an index or value,
 * fillSettingNumber() applies and displays it, and tips() reads it out. Results that come later
 * (battle audio, real name, logout) arrive as events and move mMenu themselves. Steps that must
 * wait for speech run under the routine name "WaitSpeech", which a return to the main grid stops.
 */
#include "features/world_menus/SettingPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/ui/UIControls.h"
#include "features/world_menus/MistPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IConnection.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/RoleEvent.h"
#include "login/OnlineEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using engine::GestureKind;
using engine::SwipeDirection;

// Needs no panel instance, because the event is static and its listeners are not tied to one
// showing of the panel.
void SettingPanel::Reset() {
  OnOpenBattleAudio.Clear();
}
const engine::Resets::Entry kResetEntry("SettingPanel", engine::Resets::kFeatures,
                                        &SettingPanel::Reset);

// --- Life cycle ------------------------------------------------------------------------------

void SettingPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  m_setting_type = root.Find("m_setting_type");
  m_setting_text = root.Find("m_setting_type/m_setting_text");
  BindMenuAndList("SettingPanel", MenuParts::Grid);
  m_slider = root.Find("m_slider");
  m_slider_text = root.Find("m_slider/m_slider_text");
  ViewManager::GetInstance().addView(this);
}

void SettingPanel::onInit() {
  InitMenuAndList();
}

// Each showing starts at the first entry of the main grid. The order at the end matters:
// initMenus() builds the lists, fillMenus() puts them on the grid, and tips() reads the chosen
// entry from them.
void SettingPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mMenu = Menu::Menu;
  mMenuIndex = 0;
  HoldRoleControl();

  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  // The music slider's drag: heard only in the music state.
  JoinGesture(GestureKind::TouchStart, [this](const engine::Gesture& e) { OnTouchStart(e); });
  JoinGesture(GestureKind::TouchDown, [this](const engine::Gesture& e) { OnTouchDown(e); });
  JoinGesture(GestureKind::TouchUp, [this](const engine::Gesture& e) { OnTouchUp(e); });
  Join(OnOpenBattleAudio, [this](bool skip) { OnBattleAudioAnswer(skip); });
  Join(OnlineEvent::OnLogoutAccount, [this] { OnLogoutAccount(); });
  // The role's own real-name events.
  Join(RoleEvent::OnRealName, [this](int result) { OnRealNameResult(result); });
  Join(RoleEvent::OnCancelRealName, [this] { OnRealNameCancelled(); });

  if (m_setting_type) m_setting_type->SetActive(false);
  if (m_slider) m_slider->SetActive(false);
  ShowGrid();
  mTTSSpeed = Settings::Instance().GetTTSSpeed();
  initMenus();
  fillMenus();
  tips();
}

// A reply wait or a step waiting for speech must not run on and change mMenu once the panel is
// hidden.
void SettingPanel::onHide(ui::ViewType) {
  StopAllRoutines();
}

// Setting the flag makes the repeat a full one, with the menu's introduction before the current
// entry. In the music state it is what makes tips() speak at all.
void SettingPanel::RepeatTip() {
  mFirstTimeInSetting = true;
  tips();
}

// --- Menus -----------------------------------------------------------------------------------

void SettingPanel::FillGrid(const std::vector<int>& texts, int idx, int level) {
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(texts.size()), idx, level);
  for (size_t i = 0; i < texts.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
}

// Fills two parallel lists: the text id and the action at the same index belong together, so
// entries must be added through the lambda. The logout entry shifts the rest: with it speech speed
// is entry 1, without it entry 0. This is why OpenEntry() looks the action up instead of relying
// on fixed positions.
void SettingPanel::initMenus() {
  mMenuList.clear();
  mDicIdx2MenuType.clear();
  auto add = [this](int text, MenuType type) {
    mMenuList.push_back(text);
    mDicIdx2MenuType.push_back(type);
  };
  // The label depends on the current logout state, so the list has to be rebuilt whenever that
  // state may have changed; BackToMenu() and OnLogoutAccount() both do so.
  if (cfg::Consts::IS_SHOW_LOGOUT)
    add(hub::Connection().LogoutState() ? TTS_UN_LOGOUT : TTS_LOGOUT, MenuType::LogOut);
  add(TTS_SETTING_TTS, MenuType::TTS);
  add(TTS_SETTING_MUSIC, MenuType::Music);
  add(TTS_SETTING_CHANGEROLE, MenuType::ChangeRole);
  add(TTS_BATTLE_AUDIO, MenuType::IsOpenBattleAudio);
  add(TTS_CHANGE_MIST, MenuType::ChangeMist);
  add(TTS_USER_AGREEMENT, MenuType::UserAgreement);
  // An index kept from a longer list falls back to the first entry: 6 is valid among seven
  // entries, but becomes 0 when there are six.
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) mMenuIndex = 0;
}

void SettingPanel::fillMenus() {
  FillGrid(mMenuList, mMenuIndex, TTS_MENU_LEVEL);
}

// mTTSSpeaker doubles as the grid index, so a stored value outside the list is set to 0 before the
// grid and the label use it.
void SettingPanel::initSpeakMenu() {
  mSpeakMenu = {TTS_SETTING_SPEAKER_FEMALE, TTS_SETTING_SPEAKER_MALE};
  if (mTTSSpeaker < 0 || mTTSSpeaker >= static_cast<int>(mSpeakMenu.size())) mTTSSpeaker = 0;
}

void SettingPanel::fillSpeakMenu() {
  FillGrid(mSpeakMenu, mTTSSpeaker, TTS_SUB_MENU_LEVEL);
}

int SettingPanel::RealNameStatus() const {
  return hub::AccountSafety().CanRealName();
}

// The first cell shows the account's status: 3 is done, 1 is being verified, and anything else
// offers to start. The second cell holds the stipulations. mDicIdx2RealNameMenu must keep the same
// order as the texts.
void SettingPanel::initRealNameMenu() {
  const int status = RealNameStatus();
  mRealNameMenu = {status == 3   ? TTS_HAS_REAL
                   : status == 1 ? TTS_IS_VERIFING
                                 : TTS_GO_REAL,
                   TTS_STIPULATION_MENU};
  mDicIdx2RealNameMenu = {RealNameMenu::Bool, RealNameMenu::Stipulation};
  if (mRealNameindex < 0 || mRealNameindex >= static_cast<int>(mRealNameMenu.size()))
    mRealNameindex = 0;
}

void SettingPanel::fillRealNameMenu() {
  FillGrid(mRealNameMenu, mRealNameindex, TTS_SUB_MENU_LEVEL);
}

// The section labels are consecutive text ids from TTS_NUM_ONE, so section index 2 is labelled
// with TTS_NUM_ONE + 2.
void SettingPanel::initUserAgreementMenu() {
  mUserAgreementMenu.clear();
  for (int i = 0; i < kAgreementSections; ++i) mUserAgreementMenu.push_back(TTS_NUM_ONE + i);
}

void SettingPanel::fillUserAgreementMenu() {
  FillGrid(mUserAgreementMenu, mUserAgreementindex, TTS_SUB_MENU_LEVEL);
}

// --- Speech ----------------------------------------------------------------------------------

void SettingPanel::tips() {
  const bool intro = mFirstTimeInSetting;
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      if (intro) text = Utils::GetString(TTS_SETTING_MENU);
      if (mMenuIndex >= 0 && mMenuIndex < static_cast<int>(mMenuList.size()))
        text += Utils::GetString(mMenuList[mMenuIndex]);
      break;
    case Menu::TTs:
      if (intro) text = Utils::GetString(TTS_SETTING_TTSMENU);
      text += Utils::GetString(TTS_SETTING_SPEED, {Utils::GetNumberTTSText(mTTSSpeed)});
      break;
    case Menu::Music:
      // After a drag the level is spoken by OnTouchUp(), so there is nothing to add here without
      // the introduction.
      if (!intro) return;
      text = Utils::GetString(TTS_SETTING_MUSICMENU);
      break;
    case Menu::ChangeRole:
      if (intro) text = Utils::GetString(TTS_SETTING_CHANGERPLE);
      if (mTTSSpeaker >= 0 && mTTSSpeaker < static_cast<int>(mSpeakMenu.size()))
        text += Utils::GetString(mSpeakMenu[mTTSSpeaker]);
      break;
    case Menu::IsOpenBattleAudio: {
      const bool skip = hub::Skills().SkipSkill();
      text = Utils::GetString(skip ? TTS_NOW_NOT_OPEN : TTS_NOW_OPEN);
      break;
    }
    case Menu::RealName:
      if (mRealNameindex >= 0 && mRealNameindex < static_cast<int>(mRealNameMenu.size()))
        text = Utils::GetString(mRealNameMenu[mRealNameindex]);
      break;
    case Menu::UserAgreement:
      if (mUserAgreementindex >= 0 &&
          mUserAgreementindex < static_cast<int>(mUserAgreementMenu.size()))
        text = Utils::GetString(mUserAgreementMenu[mUserAgreementindex]);
      break;
    // These states speak their own lines when they are entered or answered, so a repeated tip
    // stays silent in them.
    case Menu::OpenIng:
    case Menu::ChangeMist:
    case Menu::LogOuntMenu:
      return;
  }
  SpeakTip(text);
}

// --- Applying a setting ----------------------------------------------------------------------

float SettingPanel::PercentOf(float decibels) {
  if (decibels <= -80) return 0;
  return static_cast<float>(100.0 * std::pow(10.0, decibels / 10.0));
}

// The inverse of PercentOf(): 50 gives about -3.01 and 1 gives -20. The lower guard also keeps
// zero away from the logarithm, which has no finite value there.
float SettingPanel::DecibelsOf(float percent) {
  if (percent >= 100) return 0;
  if (percent <= 0) return -80;
  return static_cast<float>(10.0 * std::log10(percent / 100.0));
}

// Writes the current value both to the settings and to the display, so a choice takes effect at
// once with no confirming step. States without such a value fall through to the default, which
// lets OnTouchSelect() call this for every grid.
void SettingPanel::fillSettingNumber() {
  switch (mMenu) {
    case Menu::TTs:
      SetLabelText(m_setting_type, std::to_string(mTTSSpeed));
      Settings::Instance().SetTTSSpeed(mTTSSpeed, true);
      break;
    case Menu::Music:
      Settings::Instance().SetMusicVolume(mMusicVolume);
      // The slider takes a fraction from 0 to 1, while mBaifenbi runs from 0 to 100.
      if (m_slider)
        if (auto* s = m_slider->GetComponent<engine::ui::UISlider>()) s->SetValue(mBaifenbi / 100);
      SetLabelText(m_slider_text, std::to_string(static_cast<int>(mBaifenbi)));
      break;
    case Menu::ChangeRole:
      Settings::Instance().SetTTSSpeaker(mTTSSpeaker);
      if (mTTSSpeaker >= 0 && mTTSSpeaker < static_cast<int>(mSpeakMenu.size()))
        SetLabelText(m_setting_text, mSpeakMenu[mTTSSpeaker]);
      break;
    default:
      break;
  }
}

// The speed stays within 1 to 10. At a limit the swipe still plays its sound and the unchanged
// value is spoken, so at 10 a swipe to the right says 10 again.
void SettingPanel::StepSpeed(int step) {
  if (step > 0) {
    ProjectUtils::PlayAudioSwipeRight();
    mTTSSpeed = std::min(mTTSSpeed + 1, 10);
  } else {
    ProjectUtils::PlayAudioSwipeLeft();
    mTTSSpeed = std::max(mTTSSpeed - 1, 1);
  }
  Settings::Instance().SetTTSSpeed(mTTSSpeed, true);
  mFirstTimeInSetting = false;
  fillSettingNumber();
  tips();
}

// --- Gestures --------------------------------------------------------------------------------

void SettingPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (g.touchCount != 1) return;
  // deltaTime is in seconds and the limit in milliseconds. A slower movement is not a command, so
  // a long drag on the music slider does not close the panel or go back.
  if (g.deltaTime * 1000 > cfg::Consts::TOUCH_MIN_TIME) return;
  switch (g.swipe) {
    case SwipeDirection::Down:
      ProjectUtils::CloseAllPanel(this, true, false);
      return;
    case SwipeDirection::Up:
      Back();
      return;
    case SwipeDirection::Left:
    case SwipeDirection::Right:
      if (mMenu == Menu::TTs) StepSpeed(g.swipe == SwipeDirection::Right ? 1 : -1);
      return;
    default:
      return;
  }
}

// The main grid closes the panel; the other states return to it. While a battle-audio request is
// open the swipe is ignored, and the state is left by the answer or by the timeout.
void SettingPanel::Back() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::OpenIng:
      return;
    case Menu::TTs:
      if (m_setting_type) m_setting_type->SetActive(false);
      break;
    case Menu::Music:
      if (m_slider) m_slider->SetActive(false);
      break;
    default:
      break;
  }
  BackToMenu();
}

// Stopping "WaitSpeech" first keeps a step still waiting for its speech from changing mMenu after
// the player has left that state. mMenuIndex is kept, so the player lands on the entry they came
// from.
void SettingPanel::BackToMenu() {
  StopRoutine("WaitSpeech");
  mFirstTimeInSetting = true;
  mMenu = Menu::Menu;
  ShowGrid();
  initMenus();
  fillMenus();
  tips();
}

// Only the states that show a grid take the index; the others return before anything is applied or
// spoken. In the speaker grid the selection itself switches the voice, since fillSettingNumber()
// stores it.
void SettingPanel::OnTouchSelect(int inc) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuIndex = inc;
      break;
    case Menu::ChangeRole:
      mTTSSpeaker = inc;
      break;
    case Menu::RealName:
      mRealNameindex = inc;
      break;
    case Menu::UserAgreement:
      mUserAgreementindex = inc;
      break;
    default:
      return;
  }
  mFirstTimeInSetting = false;
  fillSettingNumber();
  tips();
}

void SettingPanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Menu:
      OpenEntry();
      return;
    case Menu::IsOpenBattleAudio: {
      const bool skip = hub::Skills().SkipSkill();
      // If the request cannot be sent the state stays as it is and the current setting is read
      // again, so the player can simply double tap once more.
      if (!hub::Skills().SetBattleSkipSkill(!skip)) {
        engine::Log::Warning("[SettingPanel.OnDoubleTap] the battle-audio request was not sent");
        tips();
        return;
      }
      mMenu = Menu::OpenIng;
      // Cleared before the routine starts, or the answer to an earlier request would end the wait
      // at once.
      mBattleAudioAnswered = false;
      StartRoutine("BattleAudio", WaitBattleAudioAnswer());
      return;
    }
    case Menu::ChangeMist: {
      // The base screen switches its texture and records the choice.
      if (!MistPanel::OnChangeMist.Empty()) MistPanel::OnChangeMist.Raise(!hub::Role().NewMist());
      AfterSpeech("WaitSpeech", Say(Utils::GetString(TTS_CHANG_MIST_SUCCESS)), [this] {
        mMenu = Menu::Menu;
        ShowGrid();
        tips();
      });
      return;
    }
    case Menu::RealName: {
      if (mRealNameindex < 0 || mRealNameindex >= static_cast<int>(mDicIdx2RealNameMenu.size()))
        return;
      if (mDicIdx2RealNameMenu[mRealNameindex] == RealNameMenu::Stipulation) {
        SpeakTip(Utils::GetString(TTS_STIPULATION_CONTENT));
        return;
      }
      // Status 1 only asks the player to wait, status 3 needs no action, and any other status
      // starts the real-name process.
      const int status = RealNameStatus();
      if (status == 1)
        SpeakTip(Utils::GetString(TTS_WAIT));
      else if (status != 3)
        ProjectUtils::RealName();
      return;
    }
    case Menu::UserAgreement:
      SpeakTip(Utils::GetString(TTS_ONE + mUserAgreementindex));
      return;
    case Menu::LogOuntMenu:
      // The same call serves both prompts, logging out and cancelling it. The state does not
      // change here; OnLogoutAccount() brings back the main grid when the event comes.
      hub::Connection().LogoutAccount();
      return;
    default:
      return;
  }
}

// Ends the waiting state if no answer comes within kReplyWaitSeconds. Without it the panel would
// stay in OpenIng, where double taps and the swipe back do nothing.
engine::Routine SettingPanel::WaitBattleAudioAnswer() {
  bool answered =
      co_await engine::UntilOr([this] { return mBattleAudioAnswered; }, kReplyWaitSeconds);
  if (answered || mMenu != Menu::OpenIng) co_return;
  engine::Log::Warning("[SettingPanel.WaitBattleAudioAnswer] no answer from the server");
  mMenu = Menu::IsOpenBattleAudio;
  tips();
}

// An answer is taken only while one is awaited. The flag releases WaitBattleAudioAnswer(), while
// mMenu stays OpenIng until the result has been spoken, so a double tap cannot send a second
// request over that speech.
void SettingPanel::OnBattleAudioAnswer(bool skip) {
  if (mMenu != Menu::OpenIng) return;
  mBattleAudioAnswered = true;
  // The state is checked again after the speech, because it may have changed in the meantime.
  AfterSpeech("WaitSpeech", SpeakTip(Utils::GetString(skip ? TTS_CLOSE : TTS_OPEN)), [this] {
    if (mMenu == Menu::OpenIng) mMenu = Menu::IsOpenBattleAudio;
  });
}

void SettingPanel::OnLogoutAccount() {
  StopRoutine("WaitSpeech");
  if (m_setting_type) m_setting_type->SetActive(false);
  if (m_slider) m_slider->SetActive(false);
  mMenu = Menu::Menu;
  ShowGrid();
  initMenus();
  fillMenus();
  tips();
}

// Results other than 1, 2 and 3 are ignored. This is how the RealName state is entered, as the
// main grid has no entry for it. The event can come in any state, so the speed label and the
// slider are hidden before the grid is shown.
void SettingPanel::OnRealNameResult(int result) {
  const int text = result == 1   ? TTS_IS_VERIFING
                   : result == 2 ? TTS_VERIFY_DEFEAT
                   : result == 3 ? TTS_VERIFY_SUCCESS
                                 : 0;
  if (text == 0) return;
  AfterSpeech("WaitSpeech", Say(Utils::GetString(text)), [this] {
    if (m_setting_type) m_setting_type->SetActive(false);
    if (m_slider) m_slider->SetActive(false);
    mMenu = Menu::RealName;
    mRealNameindex = 0;
    initRealNameMenu();
    fillRealNameMenu();
    ShowGrid();
    tips();
  });
}

// mMenu is left alone, so tips() speaks for the state the player was in when the cancellation
// came.
void SettingPanel::OnRealNameCancelled() {
  AfterSpeech("WaitSpeech", SpeakTip(Utils::GetString(TTS_CANCEL)), [this] {
    ShowGrid();
    tips();
  });
}

// Each entry sets mMenu before calling fillSettingNumber() or tips(), as both branch on it. Values
// are read from the settings on entry, so the sub-state starts from what is stored.
void SettingPanel::OpenEntry() {
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mDicIdx2MenuType.size())) return;
  switch (mDicIdx2MenuType[mMenuIndex]) {
    case MenuType::TTS:
      mMenu = Menu::TTs;
      HideBoth();
      mFirstTimeInSetting = true;
      if (m_setting_type) m_setting_type->SetActive(true);
      mTTSSpeed = Settings::Instance().GetTTSSpeed();
      fillSettingNumber();
      tips();
      return;
    case MenuType::Music:
      mMenu = Menu::Music;
      HideBoth();
      mFirstTimeInSetting = true;
      mMusicVolume = Settings::Instance().GetMusicVolume();
      // The percentage must be derived before fillSettingNumber(), which places the slider and its
      // number from it.
      mBaifenbi = PercentOf(mMusicVolume);
      if (m_slider) m_slider->SetActive(true);
      fillSettingNumber();
      tips();
      return;
    case MenuType::ChangeRole:
      mMenu = Menu::ChangeRole;
      mFirstTimeInSetting = true;
      // The stored speaker is read first, then checked against the list by initSpeakMenu(), and
      // only then used as the selected cell.
      mTTSSpeaker = Settings::Instance().GetTTSSpeaker();
      initSpeakMenu();
      fillSpeakMenu();
      fillSettingNumber();
      tips();
      return;
    case MenuType::IsOpenBattleAudio:
      mMenu = Menu::IsOpenBattleAudio;
      HideBoth();
      tips();
      return;
    case MenuType::ChangeMist: {
      Say(Utils::GetString(hub::Role().NewMist() ? TTS_USE_NEW_MIST : TTS_USE_OLD_MIST));
      mMenu = Menu::ChangeMist;
      HideBoth();
      return;
    }
    case MenuType::UserAgreement:
      mMenu = Menu::UserAgreement;
      ShowGrid();
      mUserAgreementindex = 0;
      initUserAgreementMenu();
      fillUserAgreementMenu();
      tips();
      return;
    case MenuType::LogOut:
      mMenu = Menu::LogOuntMenu;
      HideBoth();
      SpeakTip(
          Utils::GetString(hub::Connection().LogoutState() ? TTS_CANCEL_LOGOUT : TTS_LOGOUT_TIP));
      return;
  }
}

// --- Music slider ----------------------------------------------------------------------------

void SettingPanel::OnTouchStart(const engine::Gesture& g) {
  if (mMenu != Menu::Music) return;
  mTouchStartPoint = {g.x, g.y};
}

// Ten units of horizontal movement change the level by one percent: from 62, a drag from x 300 to
// 350 gives 67. The start point follows the finger, so each call adds only the newest movement,
// and after running into 0 or 100 a reversed drag takes effect immediately.
void SettingPanel::OnTouchDown(const engine::Gesture& g) {
  if (mMenu != Menu::Music || g.x == mTouchStartPoint.x) return;
  mFirstTimeInSetting = false;
  mBaifenbi += (g.x - mTouchStartPoint.x) / 10;
  mTouchStartPoint = {g.x, g.y};
  if (mBaifenbi > 100) mBaifenbi = 100;
  if (mBaifenbi < 0) mBaifenbi = 0;
  mMusicVolume = DecibelsOf(mBaifenbi);
  fillSettingNumber();
}

// The level is not spoken while the finger moves; once it lifts the player hears where it is.
void SettingPanel::OnTouchUp(const engine::Gesture&) {
  if (mMenu != Menu::Music || mFirstTimeInSetting) return;
  SpeakTip(Utils::GetPercent(std::lround(mBaifenbi) / 100.0, true));
}
