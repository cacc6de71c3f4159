/*
 * Runs a two-entry spoken menu that leads from the verification to the notice. onShow joins the
 * gestures and login events and builds the menu; touches move mMenuTypeIndex, and a double tap
 * looks that index up to open the host page or the notice. The page's answer comes back as an
 * event, is judged and stored by PermitChangeMgr, and is only spoken here.
 */
#include "login/PermitChangePanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/NotAvailable.h"
#include "login/LoginEvent.h"
#include "login/PermitChangeEvent.h"
#include "login/PermitChangeMgr.h"
#include "login/PermitTipPanel.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

void PermitChangePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void PermitChangePanel::onInit() {
  InitMenuAndList();
}

void PermitChangePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(PermitChangeEvent::OnPermitVerity,
       [this](const std::string& address) { OnPermitVerity(address); });
  Join(LoginEvent::OnPermitBack, [this] {
    // The page has closed without an answer, so the manager stops waiting; an address that comes
    // after this is dropped by the host receiver.
    PermitChangeMgr::Ins().VerityBack();
    tips();
  });
  mMenu = Menu::Menu;
  ShowGrid();
  // The order matters: BuildMenu hands this index to the touch menu, and tips reads the texts that
  // BuildMenu fills.
  mMenuTypeIndex = 0;
  BuildMenu();
  tips();
}

void PermitChangePanel::onHide(ui::ViewType) {
  LeaveAll();
  ReleaseRoleControl();
}

// Fills three tables that share one index: entry 0 is VerityPermit and entry 1 is Next in each of
// them. A new entry must be added to all three at the same position.
void PermitChangePanel::BuildMenu() {
  const bool verified = PermitChangeMgr::Ins().VeritySuccess;
  mDicIndex2MenuTypes = {{0, MenuType::VerityPermit}, {1, MenuType::Next}};
  mMenuTypeTxt = {Utils::GetString(TTS_VERITYMY), Utils::GetString(TTS_NEXT)};
  mMenuTypeTts = {Utils::GetTTSText(TTS_VERITYMY) +
                      (verified ? Utils::GetTTSText(TTS_VERIFIED_OTHER) : std::string()),
                  Utils::GetTTSText(TTS_NEXT)};
  const int count = static_cast<int>(mMenuTypeTxt.size());
  // The touch menu may be absent; the tables above are filled regardless, so speech and double
  // taps still work from them.
  if (mTouchMenu) {
    mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
    for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, mMenuTypeTxt[i]);
  }
}

void PermitChangePanel::tips() {
  // Also covers a call before the first BuildMenu, when the list is empty and index 0 is already
  // out of range.
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mMenuTypeTts.size())) return;
  SpeakTip(mMenuTypeTts[mMenuTypeIndex]);
}

void PermitChangePanel::OnTouchSelect(int index) {
  if (index < 0 || index >= static_cast<int>(mMenuTypeTts.size())) return;
  mMenuTypeIndex = index;
  tips();
}

void PermitChangePanel::OnDoubleTap() {
  // Uses find because operator[] would insert a missing index as VerityPermit, the enum's zero
  // value, and open the page.
  auto it = mDicIndex2MenuTypes.find(mMenuTypeIndex);
  if (it == mDicIndex2MenuTypes.end()) return;
  engine::PlayerAction::Take();
  ProjectUtils::PlayAudioDoubleTap();
  PermitChangeMgr& mgr = PermitChangeMgr::Ins();
  switch (it->second) {
    case MenuType::VerityPermit:
      mgr.OpenVerityPage();
      RestartTipCount();
      return;
    case MenuType::Next:
      // The flag is read at the tap, not when the menu was built, so a verification that came
      // meanwhile opens the way at once. The IsShow test keeps a repeated tap from showing the
      // notice twice.
      if (!mgr.VeritySuccess)
        SpeakTip(Utils::GetTTSText(TTS_NOT_VERIFY_MY));
      else if (!ViewManager::GetInstance().IsShow(ui::ViewTypeOf<PermitTipPanel>()))
        ShowChildView<PermitTipPanel>(-1, static_cast<int>(PermitTipPanel::Stage::Notice));
      return;
  }
}

void PermitChangePanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is in seconds and the limit in milliseconds: 0.25 s compares as 250. A swipe exactly
  // at the limit still counts.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Up)
    Hide();
  else if (g.swipe == engine::SwipeDirection::Down)
    ProjectUtils::CloseAllPanel(this, true, false);
}

void PermitChangePanel::OnPermitVerity(const std::string& address) {
  // Verity stores the account and token as well as judging them, so this call is what unlocks
  // Next.
  const bool verified = PermitChangeMgr::Ins().Verity(address);
  SpeakTip(Utils::GetTTSText(verified ? TTS_PERMIT_VERIFY_SUCCESS : TTS_NOT_VERIFY_OTHER));
}
