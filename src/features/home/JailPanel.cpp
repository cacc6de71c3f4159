/*
 * Runs the jail menu as a small state machine, and the voice chat button next to it. Showing the
 * menu joins the gestures and the release event, builds the three entries and reads the first; a
 * selection then moves mMenuTypeIndex and tips speaks that entry. A double tap acts on the entry,
 * but for the paid one it only moves mMenu to DoubleTap, so a second tap is needed before gold is
 * spent. mPaid ties that payment to the later release event.
 */
#include "features/home/JailPanel.h"

#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomegameMgr.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace home {

namespace {

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n < 0 ? 0 : n, false);
}

}  // namespace

int JailPanel::SecondsLeft() {
  const int left = HomeMgr::Instance().JailLeftTime();
  return left < 0 ? 0 : left;
}

// The first row of the table stands in when the home has none of its own. With no row at all the
// cost is 0.
std::int64_t JailPanel::ClearCost() {
  const cfg::HomeConstCfg* row = HomeMgr::Instance().GetHomeConstCfg();
  if (row == nullptr) row = cfg::HomeConstCfg::First();
  return row ? row->clearJailTimecostgold : 0;
}

void JailPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void JailPanel::onInit() {
  InitMenuAndList();
}

void JailPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  Join(HomeEvent::OnGoOutJail, [this] { OnGoOutJail(); });
  ShowGrid();
  HoldRoleControl();
  // The state starts over on each show. A DoubleTap state left from an earlier show would make the
  // next double tap pay without a question.
  mMenu = Menu::Menu;
  mMenuTypeIndex = 0;
  initMenus();
  fillMenus();
  tips();
}

void JailPanel::initMenus() {
  mMenuTypeList = {TTS_LEFTTIME, TTS_CLEARTIME, TTS_EXIT};
  // The keys are grid positions and follow the order of mMenuTypeList. A new entry belongs in
  // both, or the label and the action of a position would differ.
  mDicIdx2MenuType = {{0, MenuType::LeftTime}, {1, MenuType::ClearTime}, {2, MenuType::Exit}};
}

void JailPanel::fillMenus() {
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mMenuTypeList.size()), mMenuTypeIndex, TTS_LEFTTIME);
  for (std::size_t i = 0; i < mMenuTypeList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mMenuTypeList[i]));
}

void JailPanel::tips() {
  auto it = mDicIdx2MenuType.find(mMenuTypeIndex);
  if (it == mDicIdx2MenuType.end()) return;
  std::string text;
  switch (it->second) {
    case MenuType::LeftTime:
      text =
          Utils::GetTTSText(TTS_LEFTTIME) + Utils::GetTTSText(TTS_LEFT, {Num(SecondsLeft())}) + ",";
      break;
    case MenuType::ClearTime:
      text = Utils::GetTTSText(TTS_CLEARTIME) +
             Utils::GetTTSText(TTS_COSTGOLD, {Num(ClearCost())}) + ",";
      break;
    case MenuType::Exit:
      text = Utils::GetTTSText(TTS_EXIT);
      break;
  }
  SpeakTip(text);
}

void JailPanel::OnTouchSelect(int idx) {
  // While the question is open the index stays on the clearing entry, so a touch just reads that
  // entry and its cost again.
  if (mMenu == Menu::Menu) mMenuTypeIndex = idx;
  tips();
}

void JailPanel::OnStepBack() {
  if (mMenu == Menu::Menu)
    ProjectUtils::CloseAllPanel(this, true, false);
  else if (mMenu == Menu::DoubleTap)
    backToMenu();
}

void JailPanel::backToMenu() {
  ShowGrid();
  mMenuTypeIndex = 0;
  mMenu = Menu::Menu;
  initMenus();
  fillMenus();
  tips();
}

void JailPanel::OnDoubleTap() {
  // Both conditions are read anew on each tap: with a cost of 50, a balance of 50 is enough and 49
  // is not.
  const bool haveGold = static_cast<std::int64_t>(hub::Role().Gold()) >= ClearCost();
  const bool timeLeft = SecondsLeft() >= 1;
  if (mMenu == Menu::DoubleTap) {
    // The time may have run out or the gold gone while the question was open.
    mMenu = Menu::Menu;
    ShowGrid();
    if (!timeLeft) {
      SpeakTip(Utils::GetTTSText(TTS_LEFTTIME_ZERO) + Utils::GetTTSText(TTS_NOT_CLEAR));
    } else if (!haveGold) {
      SpeakTip(Utils::GetTTSText(TTS_NOTENOUGH_GOLD));
    } else {
      // Set before the request, so a release that comes during the call would still be announced.
      mPaid = true;
      HomegameMgr::Instance().CostGold();
    }
    return;
  }
  if (mMenu != Menu::Menu) return;
  auto it = mDicIdx2MenuType.find(mMenuTypeIndex);
  if (it == mDicIdx2MenuType.end()) return;
  switch (it->second) {
    case MenuType::LeftTime:
      return;
    case MenuType::Exit:
      if (timeLeft) {
        SpeakTip(Utils::GetTTSText(TTS_NOT_EXIT));
      } else {
        if (VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController())
          voice->StopPlay();
        HomegameMgr::Instance().LeaveJail();
      }
      return;
    case MenuType::ClearTime:
      if (!timeLeft) {
        SpeakTip(Utils::GetTTSText(TTS_LEFTTIME_ZERO) + Utils::GetTTSText(TTS_NOT_CLEAR));
      } else if (!haveGold) {
        SpeakTip(Utils::GetTTSText(TTS_NOTENOUGH_GOLD));
      } else {
        SpeakTip(Utils::GetTTSText(TTS_DOUBLETAP) +
                 Utils::GetTTSText(TTS_COSTGOLD, {Num(ClearCost())}) + "," +
                 Utils::GetTTSText(TTS_CANCLE_CLEAR));
        mMenu = Menu::DoubleTap;
        HideBoth();
      }
      return;
  }
}

void JailPanel::OnGoOutJail() {
  // A release without a payment from this panel stays silent here. Clearing the flag gives one
  // message for one payment.
  if (!mPaid) return;
  mPaid = false;
  Say(Utils::GetTTSText(TTS_CLEARTIME_SUCCESS));
}

// --- JailChatPanel ------------------------------------------------------------------------------

void JailChatPanel::OnCreated() {
  View::OnCreated();
  mButton.Bind(Owner(), kName, kRecordButton);
  ViewManager::GetInstance().addView(this);
}

void JailChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  mButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& id) { OnUpload(id); }));
}

void JailChatPanel::onHide(ui::ViewType) {
  mButton.LeaveUploads();
}

void JailChatPanel::OnDestroyed() {
  // Also left here for a panel destroyed without being hidden first, and before the base class
  // tears itself down.
  mButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void JailChatPanel::OnUpload(const std::string& fileId) {
  HomeMgr::Instance().JailChat(fileId);
}

}  // namespace home
