/*
 * Shows one invitation and carries its answer from the tap to the spoken result. onShow copies the
 * invitation into msg, a double tap sends its ids through SpringMgr, and the result comes back by
 * SpringEvents::OnSAcceptInteraction, which speaks it and then closes the panels. mAccepting
 * blocks further taps until the answer arrives; mLeaving blocks taps, swipes and repeated prompts
 * while the answer is spoken.
 */
#include "features/activities/SpringInterPanel.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/activities/SpringMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace activities {

namespace {

using spring::msg::SAcceptInteraction;
using spring::msg::SBeInvitedInteraction;

constexpr const char* kLastLineRoutine = "lastLine";

// std::any_cast matches the exact type, so the shared pointer to const and the one to non-const
// need separate tests. The pointer form returns null on a mismatch and does not throw. The result
// points into param's content, so it must not be kept longer than param.
const SBeInvitedInteraction* InvitationOf(const std::any& param) {
  if (const auto* p = std::any_cast<std::shared_ptr<const SBeInvitedInteraction>>(&param))
    return p->get();
  if (const auto* p = std::any_cast<std::shared_ptr<SBeInvitedInteraction>>(&param))
    return p->get();
  return std::any_cast<SBeInvitedInteraction>(&param);
}

}  // namespace

int SpringInterPanel::AnswerTextId(int result) {
  switch (result) {
    case SAcceptInteraction::Success:
      return TTS_ACCEPT_SUCCESS;
    case SAcceptInteraction::MyisIntering:
      return TTS_MY_ISINTERING;
    case SAcceptInteraction::OppisIntering:
      return TTS_OPP_ISINTERING;
    case SAcceptInteraction::IsBatting:
      return TTS_OPP_ISBATTLING;
    case SAcceptInteraction::MyisPolluted:
      return TTS_MY_ISPOLLUTED;
    case SAcceptInteraction::OppisPolluted:
      return TTS_OPP_ISPOLLUTED;
    case SAcceptInteraction::Opphasleft:
      return TTS_OPP_HASLEFT;
    default:
      return 0;
  }
}

void SpringInterPanel::OnCreated() {
  View::OnCreated();
  m_invite = Owner().Find("m_menu/m_invite");
  if (!m_invite)
    engine::Log::Error("[SpringInterPanel.OnCreated] the layout lacks m_menu/m_invite");
  ViewManager::GetInstance().addView(this);
}

void SpringInterPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  mAccepting = mLeaving = false;
  const SBeInvitedInteraction* invitation = InvitationOf(param);
  if (invitation == nullptr) {
    engine::Log::Error("[SpringInterPanel.onShow] shown without an invitation: hidden");
    Hide();
    return;
  }
  // Copied before the handlers are joined, because they read msg after this call has returned and
  // param may be gone.
  msg = *invitation;
  Join(SpringEvents::OnSAcceptInteraction, [this](int result) { OnSAcceptInteraction(result); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  HoldRoleControl();
  SetLabelText(m_invite, Utils::GetString(TTS_INVITE_INTERACTION, {msg.inviterName}));
  SpeakPrompt();
}

void SpringInterPanel::onHide(ui::ViewType) {
  mAccepting = mLeaving = false;
  EndQueuedPopUp();
}

void SpringInterPanel::SpeakPrompt() {
  SpeakTip(Utils::GetTTSText(TTS_INVITE_INTERACTION,
                             {SpringMgr::SpokenName(msg.inviterName, msg.inviterNamePinyin)}));
}

void SpringInterPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (mLeaving) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Up:
      // Letting the invitation lapse is not answering it.
      Hide();
      break;
    case engine::SwipeDirection::Down:
      ProjectUtils::CloseAllPanel(this, true, false);
      break;
    default:
      break;
  }
}

void SpringInterPanel::OnDoubleTap() {
  if (mLeaving || mAccepting) return;
  ProjectUtils::PlayAudioDoubleTap();
  // Set before sending, so that an answer always finds the flag raised and clears it.
  mAccepting = true;
  SpringMgr::Instance().AcceptInteraction(msg.useItem, msg.springCfgId, msg.inviterRoleId);
}

void SpringInterPanel::OnSAcceptInteraction(int result) {
  mAccepting = false;
  // From here on the panel can only close. The flag is cleared again by onHide or the next onShow.
  mLeaving = true;
  const int text = AnswerTextId(result);
  std::string spoken;
  if (text == TTS_ACCEPT_SUCCESS)
    spoken =
        Utils::GetTTSText(text, {SpringMgr::SpokenName(msg.inviterName, msg.inviterNamePinyin)});
  else if (text != 0)
    spoken = Utils::GetTTSText(text);
  auto closeAll = [this] {
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    // A close already under way leaves the panels to it; the pop-up still ends now.
    if (IsShow()) Hide();
  };
  // An unknown result leaves the text empty, and SpeakTip may return nothing. In both cases there
  // is no speech whose end could be awaited, so the panels close at once.
  TTSInfoPtr info = spoken.empty() ? nullptr : SpeakTip(spoken);
  if (!info) {
    closeAll();
    return;
  }
  AfterSpeech(kLastLineRoutine, std::move(info), closeAll);
}

}  // namespace activities
