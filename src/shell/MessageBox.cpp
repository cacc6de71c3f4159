#include "shell/MessageBox.h"

#include <exception>

#include "app/TimeUtil.h"
#include "audio/TTSController.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/ui/UITweener.h"
#include "shell/ProjectUtils.h"
#include "ui/UITextFrame.h"
#include "ui/ViewManager.h"

// --- MessageBox --------------------------------------------------------------------------------

void MessageBox::ShowConfirm(const std::string& tip, VoidDelegate onOk) {
  recentTip = tip;
  okFunc = std::move(onOk);
  cancelFunc = nullptr;
  confirm = true;
  ShowOrRefresh();
}

void MessageBox::Show(const std::string& tip, VoidDelegate onOk, VoidDelegate onCancel,
                      std::any context) {
  recentTip = tip;
  okFunc = std::move(onOk);
  cancelFunc = std::move(onCancel);
  confirm = false;
  Context = std::move(context);
  ShowOrRefresh();
}

void MessageBox::ShowOrRefresh() {
  if (ins == nullptr || !ins->IsShow()) {
    ViewManager::GetInstance().ShowModalView<MessageBox>(LAYER_ALERT);
    return;
  }
  // Open already: the same box takes the new text, buttons and callbacks and opens again.
  ins->onShow({}, nullptr, nullptr);
}

void MessageBox::Reset() {
  recentTip.clear();
  okFunc = nullptr;
  cancelFunc = nullptr;
  confirm = false;
}

void MessageBox::ResetAll() {
  Reset();
  Context.reset();
  ins = nullptr;
}

void MessageBox::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  m_main_window = root.Find("m_main_window");
  btn_cancel = root.Find("m_main_window/btn_cancel");
  btn_confirm = root.Find("m_main_window/btn_confirm");
  btn_ok = root.Find("m_main_window/btn_ok");
  txt_msg = root.Find("m_main_window/txt_msg");
  ViewManager::GetInstance().addView(this);
}

void MessageBox::OnDestroyed() {
  if (ins == this) ins = nullptr;
  SpokenPanel::OnDestroyed();
}

void MessageBox::onInit() {
  mHideSceneOnShow = false;
  ins = this;
  Bind(btn_cancel, [this](engine::SceneObject& o) { OnClickCancel(o); });
  Bind(btn_ok, [this](engine::SceneObject& o) { OnClickOk(o); });
  Bind(btn_confirm, [this](engine::SceneObject& o) { OnClickOk(o); });
  SetLabelText(txt_msg, std::string());
}

void MessageBox::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  SetLabelText(txt_msg, recentTip);
  if (btn_cancel) btn_cancel->SetActive(!confirm);
  if (btn_ok) btn_ok->SetActive(!confirm);
  if (btn_confirm) btn_confirm->SetActive(confirm);
  if (m_main_window) m_main_window->SetLocalScale(engine::Vector3(1, 1, 1));
  mAniming = false;
  StopAllRoutines();
  StartRoutine("showAnim", showAnim());

  // Also opened again while open (ShowOrRefresh): joined once only.
  LeaveAll();
  JoinDoubleTap([this] {
    engine::SceneObject* button = confirm ? btn_confirm : btn_ok;
    if (button) OnClickOk(*button);
  });
  JoinSwipe([this](const engine::Gesture& e) {
    if (e.swipe == engine::SwipeDirection::Up && !confirm && btn_cancel) OnClickCancel(*btn_cancel);
  });
  // Through the tip rule: a question refused because a more urgent line holds the voice (the
  // reconnect's own line, when the server sends the player back) is said once the voice is free.
  if (!recentTip.empty())
    SpeakTip(recentTip);
  else
    StopTips();
}

void MessageBox::onHide(ui::ViewType) {
  Reset();
  LeaveAll();
  StopAllRoutines();
}

void MessageBox::OnClickCancel(engine::SceneObject&) {
  if (mAniming) return;
  if (cancelFunc) {
    VoidDelegate f = cancelFunc;
    f();
  }
  StartRoutine("hideAnim", hideAnim());
}

void MessageBox::OnClickOk(engine::SceneObject&) {
  if (mAniming) return;
  // The callback is taken first: the close may be replaced by a new box that the callback opens.
  VoidDelegate f = okFunc;
  StartRoutine("hideAnim", hideAnim());
  if (f) f();
}

engine::Routine MessageBox::showAnim() {
  mAniming = true;
  co_await Utils::ShowPopupWindow(engine::Handle<engine::SceneObject>(m_main_window));
  mAniming = false;
}

engine::Routine MessageBox::hideAnim() {
  mAniming = true;
  if (m_main_window) m_main_window->SetLocalScale(engine::Vector3(1, 1, 1));
  co_await Utils::HidePopupWindow(engine::Handle<engine::SceneObject>(m_main_window));
  mAniming = false;
  Hide();
}

// --- AlertBox ----------------------------------------------------------------------------------

void AlertBox::Show(const std::string& tip) {
  Open(tip, true);
}

void AlertBox::ShowUnspoken(const std::string& tip) {
  Open(tip, false);
}

void AlertBox::Open(const std::string& tip, bool speak) {
  recentTip = tip;
  speakTip = speak;
  if (ins == nullptr || !ins->IsShow()) {
    ViewManager::GetInstance().ShowView<AlertBox>(LAYER_ALERT, {}, false, false);
    return;
  }
  ins->onShow({}, nullptr, nullptr);
}

void AlertBox::Show(int strId, const Utils::TextArgs& args) {
  std::string text;
  try {
    text = Utils::GetString(strId, args);
  } catch (const std::exception& e) {
    // Arguments that do not fit the text: nothing to show (an empty alert would say nothing).
    engine::Log::Error("[AlertBox.Show] text " + std::to_string(strId) + ": " + e.what());
    return;
  }
  Show(text);
}

void AlertBox::ResetAll() {
  recentTip.clear();
  speakTip = true;
  ins = nullptr;
}

void AlertBox::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  m_alert = root.Find("m_alert");
  m_bg = root.Find("m_alert/m_bg");
  txt_alert = root.Find("m_alert/txt_alert");
  ViewManager::GetInstance().addView(this);
}

void AlertBox::OnDestroyed() {
  if (ins == this) ins = nullptr;
  SpokenPanel::OnDestroyed();  // cancels the pending time-out
}

void AlertBox::onInit() {
  ins = this;
  singleton = false;
  SetLayer(LAYER_ALERT);
  mHideSceneOnShow = false;
  if (m_alert) mScale = m_alert->LocalScale();
  SetLabelText(txt_alert, std::string());
  Bind(m_bg, [this](engine::SceneObject& o) { OnClick(o); });
}

void AlertBox::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  SetLabelText(txt_alert, recentTip);
  if (m_alert)
    if (auto* frame = m_alert->GetComponent<ui::UITextFrame>()) frame->UpdateSize();
  PlayAnimation();
  CancelDelay(timerId);
  timerId = DelayCall(kShowSeconds, [this] { OnTimeOut({}); });
  // In its turn: while a line holds the voice or a queued pop-up shows (the welcome, whose panel
  // may still be loading), the alert waits and is said once they are done; it stays up until
  // then (OnTimeOut).
  if (speakTip && !recentTip.empty())
    SpeakTipInTurn(recentTip);
  else
    StopTips();
  speakTip = true;
}

void AlertBox::PlayAnimation() {
  if (!m_alert) return;
  m_alert->SetLocalScale(engine::Vector3(0.3f, 0.3f, 0));
  engine::ui::TweenScale::Begin(*m_alert, 0.2f, mScale);
}

void AlertBox::onHide(ui::ViewType) {
  recentTip.clear();
}

void AlertBox::OnClick(engine::SceneObject&) {
  CancelDelay(timerId);
  Hide();
}

void AlertBox::OnTimeOut(const std::vector<std::any>&) {
  if (TipWaiting()) {
    timerId = DelayCall(kShowSeconds, [this] { OnTimeOut({}); });
    return;
  }
  timerId = 0;
  Hide();
}
