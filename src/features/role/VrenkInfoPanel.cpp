/*
 * Drives a three-entry spoken menu in which one index, mMenuIndex, picks both the words spoken and
 * the action taken. onShow joins the gestures and the two role events, builds the entries and
 * speaks the first prompt; onHide leaves them all and gives the role back. A touch moves the index
 * and a double tap acts on it. The answer to the dialog, or its cancel, is spoken first, and
 * BackToMenu follows through WhenSpoken.
 */
#include "features/role/VrenkInfoPanel.h"

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/NotAvailable.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

// The code is the place in the table, so the order of the entries is the rule and not the order of
// the text ids: 0 gives 8372, 3 gives 8373, 7 gives 8382 and 8 gives 8381. A negative code, or 9
// and above, gives 0.
int VrenkInfoPanel::ResultText(int result) {
  static constexpr int kTexts[] = {TTS_INPUTINFOSUCCESS, TTS_VQNOTNUMBER,   TTS_QORNNOTNUMBER,
                                   TTS_NOTSERVERID,      TTS_NOTROLEID,     TTS_HASSTATIS,
                                   TTS_ISZERO,           TTS_ISNOTSHIYIWEI, TTS_ISNOTONE};
  if (result < 0 || result >= static_cast<int>(std::size(kTexts))) return 0;
  return kTexts[result];
}

void VrenkInfoPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void VrenkInfoPanel::onInit() {
  InitMenuAndList();
  // Token 0 stands for not joined, so a repeated onInit adds no second listener; onDestroy sets it
  // back to 0.
  if (mResetToken == 0) mResetToken = OnReset.Add(WhileAlive<>([this] { mMenuIndex = 0; }));
}

void VrenkInfoPanel::onDestroy() {
  OnReset.Remove(mResetToken);
  mResetToken = 0;
}

void VrenkInfoPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(RoleEvent::OnCancelInputVrenkInfo, [this] { OnCancelInputVrenkInfo(); });
  Join(RoleEvent::OnInputVrenkInfo, [this](int result) { OnInputVrenkInfo(result); });
  mMenuIndex = 0;
  // A page's first prompt names the page, on every show.
  mFristTime = true;
  // The map and the list below share their indexes and must change together: index 1 speaks
  // TTS_INPUTINFO and opens the dialog.
  mDicIndex2MenuTypes = {{0, MenuType::reward}, {1, MenuType::info}, {2, MenuType::service}};
  mMenuList = {TTS_REWARD, TTS_INPUTINFO, TTS_SERVICE};
  const int count = static_cast<int>(mMenuList.size());
  if (mTouchMenu) {
    mTouchMenu->Init(count, mMenuIndex, TTS_MENU_LEVEL);
    for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mMenuList[i]));
  }
  ShowGrid();
  tips();
  HoldRoleControl();
  ProjectUtils::PlayAudioUIOpen();
}

void VrenkInfoPanel::onHide(ui::ViewType) {
  LeaveAll();
  ReleaseRoleControl();
}

void VrenkInfoPanel::tips() {
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) return;
  const std::string entry = Utils::GetTTSText(mMenuList[mMenuIndex]);
  // The flag is only read here. It stays set until a touch selects an entry, so the header is not
  // lost on the way.
  SpeakTip(mFristTime ? Utils::GetTTSText(TTS_STATISINFO) + entry : entry);
}

void VrenkInfoPanel::BackToMenu() {
  ShowGrid();
  mFristTime = true;
  tips();
}

void VrenkInfoPanel::OnTouchSelect(int index) {
  if (index < 0 || index >= static_cast<int>(mMenuList.size())) return;
  mMenuIndex = index;
  mFristTime = false;
  tips();
}

void VrenkInfoPanel::OnDoubleTap() {
  auto it = mDicIndex2MenuTypes.find(mMenuIndex);
  if (it == mDicIndex2MenuTypes.end()) return;
  engine::PlayerAction::Take();
  switch (it->second) {
    case MenuType::reward:
      SpeakTip(Utils::GetTTSText(TTS_REWARDCONTENT));
      return;
    case MenuType::service:
      SpeakTip(Utils::GetTTSText(TTS_PHONENUMBER));
      return;
    case MenuType::info:
      // The dialog speaks for itself; the next words are the server's answer or the cancel.
      ProjectUtils::InputVrenk2Info();
      SpeakTip("");
      return;
  }
}

void VrenkInfoPanel::OnSwipeEnd(const engine::Gesture& g) {
  // deltaTime is in seconds and the limit in milliseconds: a swipe of 0.3 s is compared as 300.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (g.swipe == engine::SwipeDirection::Up) {
    mMenuIndex = 0;
    Hide();
  }
}

void VrenkInfoPanel::OnInputVrenkInfo(int result) {
  // An unknown code has no text, so the handle of this empty prompt is then the one BackToMenu
  // waits on.
  TTSInfoPtr info = SpeakTip("");
  const int text = ResultText(result);
  if (text != 0) info = SpeakTip(Utils::GetTTSText(text));
  WhenSpoken(info, [this] { BackToMenu(); });
}

void VrenkInfoPanel::OnCancelInputVrenkInfo() {
  WhenSpoken(SpeakTip(Utils::GetTTSText(TTS_VRENKINFO_CANCEL)), [this] { BackToMenu(); });
}

engine::Event<> VrenkInfoPanel::OnReset{"VrenkInfoPanel.OnReset"};

void VrenkInfoPanel::ResetStatics() {
  OnReset.Clear();
}

const engine::Resets::Entry kVrenkInfoPanelResetEntry{"VrenkInfoPanel", engine::Resets::kFeatures,
                                                      &VrenkInfoPanel::ResetStatics};
