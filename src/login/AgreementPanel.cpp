/*
 * Runs the agreement screen as two levels: a menu with listen and agree, and a list of the
 * agreements opened from listen. Showing it speaks an introduction first, and input is joined only
 * once that has ended. Both levels share the same callbacks, and mMenu decides what a selection, a
 * double tap or a swipe means. Agreeing stores a mark in the preferences and moves on to the login
 * views.
 */
#include "login/AgreementPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Preferences.h"
#include "login/PlatformMgr.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

void AgreeMentPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList("AgreeMentPanel");
  ViewManager::GetInstance().addView(this);
}

void AgreeMentPanel::onInit() {
  InitMenuAndList();
}

void AgreeMentPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Stops an AfterIntro left from an earlier show, which would otherwise start the menu in the
  // middle of the new introduction.
  StopAllRoutines();
  mMenu = Menu::Menu;
  mFristTime = true;
  TTSInfoPtr intro = Speak(Utils::GetString(TTS_PLEASE));
  BuildMenu();
  HideBoth();
  // With no speech to wait for, the menu starts at once.
  if (!intro || intro->finished)
    StartMenu();
  else
    StartRoutine("AfterIntro", AfterIntro(std::move(intro)));
}

engine::Routine AgreeMentPanel::AfterIntro(TTSInfoPtr info) {
  auto spoken = UntilSpoken(info);
  bool ended = co_await spoken;
  // A speech that never reports its end must not lock the player out, so this only logs and the
  // menu starts anyway.
  if (!ended)
    engine::Log::Warning("[AgreeMentPanel.AfterIntro] the speech did not report its end; going on");
  StartMenu();
}

void AgreeMentPanel::onHide(ui::ViewType) {
  LeaveAll();
  StopAllRoutines();
}

void AgreeMentPanel::StartMenu() {
  if (m_menus) m_menus->SetActive(true);
  FillMenu();
  // Leaving before joining keeps a repeated start from joining the same handlers twice, which
  // would handle each tap twice.
  LeaveAll();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  JoinMenu([this](int idx) { OnSelect(idx); });
  JoinList([this](int idx) { OnSelect(idx); });
  tips();
}

void AgreeMentPanel::RepeatTip() {
  // Brings back the long form of the tip, which lasts until the next selection clears the flag.
  mFristTime = true;
  tips();
}

void AgreeMentPanel::BuildMenu() {
  mMenuList = {TTS_LSTEN, TTS_AGREE};
  mDicIndex2MenuTypes = {{0, MenuType::listen}, {1, MenuType::agree}};
  // A valid index survives, so a panel shown again resumes on the entry it was left on; only an
  // out-of-range one falls back to 0.
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) mMenuIndex = 0;
}

void AgreeMentPanel::FillMenu() {
  if (!mTouchMenu) return;
  const int count = static_cast<int>(mMenuList.size());
  mTouchMenu->Init(count, mMenuIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mMenuList[i]));
}

TTSInfoPtr AgreeMentPanel::Speak(const std::string& text) {
  return SpeakTip(text);
}

void AgreeMentPanel::tips() {
  std::string text;
  if (mMenu == Menu::Menu) {
    if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) return;
    const std::string entry = Utils::GetString(mMenuList[mMenuIndex]);
    // On the first time the entry is spoken twice in a row, afterwards once.
    text = mFristTime ? entry + entry : entry;
  } else {
    if (mFristTime)
      text = Utils::GetString(TTS_AGREEMENTLIST) + ":" + ProjectUtils::GetPageTips(mPageNum, mPage);
    // The text ids have to be consecutive from TTS_ONE: index 2 speaks TTS_ONE + 2. The clamp
    // keeps an index such as -1 on the first agreement.
    const int index = std::clamp(agreementIndex, 0, kAgreementCount - 1);
    // Each agreement speaks its own text.
    text += Utils::GetString(TTS_ONE + index);
  }
  Speak(text);
}

void AgreeMentPanel::LayoutList() {
  const int cols = mTouchList && mTouchList->GetCol() > 0 ? mTouchList->GetCol() : 1;
  const shell::Pager pager(static_cast<int>(agreementList.size()), cols);
  // Stored before the early return below, because tips speaks the page count even when there is no
  // list to fill.
  mPageNum = pager.Pages();
  const int shown = pager.Size(mPage);
  if (!mTouchList || shown < 1) return;
  mTouchList->Init(shown, agreementIndex, true, true);
  for (int i = 0; i < shown; ++i) mTouchList->SetLabel(i, kBarLabel);
}

// Serves both the menu and the list; an index outside the current level is ignored, and the tip
// after a selection is the short one.
void AgreeMentPanel::OnSelect(int index) {
  if (mMenu == Menu::agreementlist) {
    if (index < 0 || index >= static_cast<int>(agreementList.size())) return;
    agreementIndex = index;
  } else {
    if (index < 0 || index >= static_cast<int>(mMenuList.size())) return;
    mMenuIndex = index;
  }
  mFristTime = false;
  tips();
}

void AgreeMentPanel::OnDoubleTap() {
  if (mMenu != Menu::Menu) return;
  auto it = mDicIndex2MenuTypes.find(mMenuIndex);
  if (it == mDicIndex2MenuTypes.end()) return;
  engine::PlayerAction::Take();
  if (it->second == MenuType::listen) {
    if (agreementList.size() <= 5) {
      agreementList.clear();
      for (int i = 0; i < kAgreementCount; ++i) agreementList.push_back(i);
    }
    ShowBar();
    // Page, index and level have to be set before LayoutList and tips, which read them.
    mPage = 0;
    agreementIndex = 0;
    mMenu = Menu::agreementlist;
    LayoutList();
    tips();
    return;
  }
  auto& views = ViewManager::GetInstance();
  views.HideView<AgreeMentPanel>();
  // The stored value is the device's identifier rather than a plain flag, which ties the consent
  // to this device.
  engine::Preferences::Instance().SetString(kAgreementKey, engine::Device::UniqueIdentifier());
  views.ShowView("MistPanel");
  views.ShowView(PlatformMgr::Instance().IsTest() ? "LoginPanel" : "PreloginPanel");
  views.Destroy("OpeningPanel");
}

void AgreeMentPanel::OnSwipeEnd(const engine::Gesture& g) {
  if (mMenu != Menu::agreementlist || g.swipe != engine::SwipeDirection::Up || g.touchCount != 1)
    return;
  // deltaTime is scaled by 1000 to compare with the limit: 0.25 becomes 250. A slower swipe is
  // ignored; one exactly at the limit counts.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  ShowGrid();
  // Going back lands on the first entry with its long tip, whatever was selected before the list
  // opened.
  mMenuIndex = 0;
  mFristTime = true;
  mMenu = Menu::Menu;
  BuildMenu();
  FillMenu();
  tips();
}
