/*
 * Runs the spoken real-name step as a small state machine over mMenu. onShow picks the first state
 * from its parameter and joins gestures and role events; double taps, swipes and touches then act
 * by mMenu alone. Requests go out through RealNameMgr, and their results come back through
 * RoleEvent to OnRealName, which speaks a text and moves on once that speech is over. Tick
 * supplies a refusal when no result arrives in time. Ways out of the step go through Leave, which
 * hands control back to RealNameMgr.
 */
#include "features/role/RealNamePanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RoleMgr.h"
#include "hub/RoleEvent.h"
#include "net/VrenkinfoMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/GBindings.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

// --- Life cycle --------------------------------------------------------------------------------

void RealNamePanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  BindMenuAndList("RealNamePanel");
  m_text = root.Find("m_text");
  if (m_text == nullptr) engine::Log::Error("[RealNamePanel.OnCreated] the layout lacks m_text");
  ViewManager::GetInstance().addView(this);
}

void RealNamePanel::onInit() {
  // mText and m_text name the same scene object, found in OnCreated; it is null when the layout
  // lacks it.
  mText = m_text;
  InitMenuAndList();
}

void RealNamePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  StopAllRoutines();
  HoldRoleControl();

  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& e) { OnSwipeEnd(e); });
  JoinMenu([this](int idx) { OnTouchSelect(idx); });
  Join(RoleEvent::OnRealName, [this](int result) { OnRealName(result); });
  Join(RoleEvent::OnCancelRealName, [this] { OnCancelRealName(); });

  // The pointer form of any_cast gives null instead of throwing when the parameter is empty or not
  // an int, so such a show falls back to 1, the registration notice.
  const int* p = std::any_cast<int>(&param);
  myparam = p ? *p : 1;
  HideWidgets();
  if (myparam == 3) {
    ToCanPlay();
  } else {
    SetLabelText(mText, Utils::GetString(TTS_REAL_NOTICE));
    if (mText) mText->SetActive(true);
    mMenu = Menu::Notice;
    tips();
  }
}

// Counterpart of onShow: the handlers joined there and the hold on the role's controller must be
// given up here, since every show takes them again.
void RealNamePanel::onHide(ui::ViewType) {
  LeaveAll();
  StopAllRoutines();
  ReleaseRoleControl();
}

void RealNamePanel::Tick() {
  if (!IsShow()) return;
  const double now = engine::Clock::RealTime();
  RealNameMgr& mgr = RealNameMgr::Instance();
  // A request whose result never comes ends as a refusal would: spoken, and the menu again.
  if (mMenu == Menu::NotOperation && mgr.IsAwaitingResult() &&
      now - mgr.ResultAwaitedSince() >= kReplySeconds) {
    // The wait is cleared before the refusal is handled, so the next Tick does not refuse again. A
    // request sent at 100.0 s is given up on the first Tick at or after 112.1 s. OnRealName is
    // called directly, so other listeners of the role event hear nothing.
    mgr.GiveUpResult();
    OnRealName(vrenkinfo::msg::SRealName::Defeat);
    return;
  }
  SpokenPanel::Tick();
}

// --- Speech ------------------------------------------------------------------------------------

TTSInfoPtr RealNamePanel::Speak(int textId) {
  return SpeakTip(Utils::GetTTSText(textId));
}

void RealNamePanel::WhenSpoken(TTSInfoPtr info, std::function<void()> then) {
  AfterSpeech("WhenSpoken", std::move(info), std::move(then));
}

void RealNamePanel::tips() {
  switch (mMenu) {
    case Menu::Menu:
      // The list stays empty until ShowMenu first fills it, hence the range check.
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeList.size()))
        Speak(mMenuTypeList[mMenuTypeIndex]);
      return;
    case Menu::Notice:
      Speak(TTS_REAL_NOTICE);
      return;
    case Menu::CanPlay:
      Speak(TTS_NONAGE);
      return;
    case Menu::IsNonage:
      Speak(TTS_IS_NONAGE);
      return;
    case Menu::NotOperation:
      // Waiting says nothing; the repetition counts from now.
      RestartTipCount();
      return;
  }
}

// --- States ------------------------------------------------------------------------------------

void RealNamePanel::HideWidgets() {
  HideBoth();
  if (m_text) m_text->SetActive(false);
}

void RealNamePanel::ShowMenu() {
  ShowGrid();
  if (m_text) m_text->SetActive(false);
  mMenuTypeIndex = 0;
  mMenu = Menu::Menu;
  mMenuTypeList = {TTS_SMRZ_MENU, TTS_RULER_MENU};
  // The keys are positions in mMenuTypeList: a new or moved entry must be changed in both, or a
  // double tap acts on something other than what was spoken.
  mDicIndex2MenuTypes = {{0, MenuType::Smrz}, {1, MenuType::Ruler}};
  const int count = static_cast<int>(mMenuTypeList.size());
  if (mTouchMenu) {
    mTouchMenu->Init(count, mMenuTypeIndex, MENU_LEVEL);
    for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mMenuTypeList[i]));
  }
  tips();
}

void RealNamePanel::ToCanPlay() {
  HideWidgets();
  SetLabelText(mText, Utils::GetString(TTS_NONAGE));
  if (mText) mText->SetActive(true);
  mMenu = Menu::CanPlay;
  CanDouble = RealNameMgr::Instance().IsCanPlay;
  tips();
}

// Only CanPlay needs the update, because ToCanPlay reads IsCanPlay afresh whenever that state is
// entered.
void RealNamePanel::PlayTimeChanged() {
  if (mMenu == Menu::CanPlay) CanDouble = RealNameMgr::Instance().IsCanPlay;
}

void RealNamePanel::OpenDialog() {
  // Set before the dialog opens so that gestures do nothing behind it. The deadline in Tick does
  // not run yet: it counts from the sending of a request, so the player may type for as long as
  // needed.
  mMenu = Menu::NotOperation;
  RestartTipCount();
  RealNameMgr::Instance().OpenRealNameDialog();
}

// The panel goes first, then the manager queues the login notice or enters the opening plot. No
// member is touched after the panel is hidden or destroyed.
void RealNamePanel::Leave(bool destroy) {
  auto& views = ViewManager::GetInstance();
  if (destroy)
    views.Destroy<RealNamePanel>();
  else
    views.HideView<RealNamePanel>();
  RealNameMgr::Instance().ContinueAfterPanel();
}

// --- Input -------------------------------------------------------------------------------------

void RealNamePanel::OnTouchSelect(int index) {
  if (mMenu != Menu::Menu) return;
  if (index < 0 || index >= static_cast<int>(mMenuTypeList.size())) return;
  mMenuTypeIndex = index;
  tips();
}

void RealNamePanel::OnDoubleTap() {
  switch (mMenu) {
    case Menu::Notice:
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      ShowMenu();
      return;
    case Menu::Menu: {
      auto it = mDicIndex2MenuTypes.find(mMenuTypeIndex);
      if (it == mDicIndex2MenuTypes.end()) return;
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      // The rules are spoken without leaving the Menu state, so the next repetition speaks the
      // selected entry again.
      if (it->second == MenuType::Ruler)
        Speak(TTS_RULER_DETAIL);
      else
        OpenDialog();
      return;
    }
    case Menu::CanPlay:
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      if (CanDouble)
        Leave(false);
      else
        OpenDialog();
      return;
    case Menu::IsNonage: {
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      mMenu = Menu::NotOperation;
      RestartTipCount();
      RealNameMgr& mgr = RealNameMgr::Instance();
      // Both arguments refer to the manager's own fields, which NonageReal clears after sending;
      // it works because the values are copied into the request first.
      mgr.NonageReal(mgr.RealName, mgr.IdCard);
      return;
    }
    case Menu::NotOperation:
      return;
  }
}

void RealNamePanel::OnSwipeEnd(const engine::Gesture& g) {
  if (mMenu != Menu::IsNonage) return;
  if (g.swipe != engine::SwipeDirection::Up && g.swipe != engine::SwipeDirection::Down) return;
  // deltaTime is in seconds and the limit in milliseconds: a swipe of 0.25 s is compared as 250.
  // One exactly at the limit still counts.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  ShowMenu();
}

// --- Results -----------------------------------------------------------------------------------

void RealNamePanel::OnRealName(int result) {
  switch (result) {
    case vrenkinfo::msg::SRealName::Isverifing:
      WhenSpoken(Speak(TTS_IS_VERIFING), [this] { Leave(true); });
      return;
    case vrenkinfo::msg::SRealName::Defeat:
      WhenSpoken(Speak(TTS_VERIFY_DEFEAT), [this] { ShowMenu(); });
      HoldRoleControl();
      return;
    case vrenkinfo::msg::SRealName::Success:
      WhenSpoken(Speak(TTS_VERIFY_SUCCESS), [this] {
        // The manager stores the age before it raises the result, so this is the age just
        // registered: 17 leads to the minor's notice, 18 leaves the panel.
        if (RealNameMgr::Instance().Age < RealNameMgr::kAdultAge)
          ToCanPlay();
        else
          Leave(true);
      });
      return;
    case vrenkinfo::msg::SRealName::Nonage:
      // The state becomes IsNonage only after the speech, so a double tap during the explanation
      // cannot send the identity before the player has heard what it confirms.
      mMenu = Menu::NotOperation;
      HideWidgets();
      SetLabelText(mText, Utils::GetString(TTS_IS_NONAGE));
      if (mText) mText->SetActive(true);
      WhenSpoken(Speak(TTS_IS_NONAGE), [this] { mMenu = Menu::IsNonage; });
      return;
    default:
      return;
  }
}

void RealNamePanel::OnCancelRealName() {
  WhenSpoken(Speak(TTS_CANCEL), [this] { ShowMenu(); });
}
