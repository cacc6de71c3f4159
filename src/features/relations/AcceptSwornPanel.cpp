/*
 * Puts one application before the player and turns a double tap into yes and an upward swipe into
 * no. onShow checks the message and the team before it joins any event or gesture, and mCanDouble
 * then gates both answers. After an answer, either the reply is spoken and the panel hides, or a
 * timer hides it; both ways end in onHide, which releases the pop-up queue.
 */
#include "features/relations/AcceptSwornPanel.h"

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/relations/RelationsText.h"
#include "features/relations/SwornMgr.h"
#include "hub/ITeam.h"
#include "ui/ViewManager.h"

namespace relations {

// Result 2 gives 9835, for example; a result outside 0 to 3 gives 0, which keeps the array index
// in range.
int AcceptSwornPanel::AnswerTextId(int result) {
  static constexpr int kTexts[] = {TTS_NO_TEAM, TTS_TEAM_LESSMEMBER, TTS_ACCEPT, TTS_REFUSE};
  return result >= 0 && result < 4 ? kTexts[result] : 0;
}

void AcceptSwornPanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  m_invite = Owner().Find("m_menu/m_invite");
  if (m_invite == nullptr)
    engine::Log::Error("[AcceptSwornPanel.OnCreated] the layout lacks m_menu/m_invite");
  ViewManager::GetInstance().addView(this);
}

void AcceptSwornPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const auto* shared = std::any_cast<std::shared_ptr<const sworn::msg::SAcceptSworn>>(&param);
  msg = shared != nullptr ? *shared : nullptr;
  if (msg == nullptr) {
    engine::Log::Error("[AcceptSwornPanel.onShow] shown without an application: hidden");
    Hide();
    return;
  }
  bool inTeam = false;
  for (const hub::ITeam::Member& m : hub::Team().Members())
    if (m.roleId == msg->brother) inTeam = true;
  if (!inTeam) {
    engine::Log::Error("[AcceptSwornPanel.onShow] the applicant " + std::to_string(msg->brother) +
                       " is not in the role's team: dropped");
    Hide();
    return;
  }
  Join(SwornEvents::OnIfAcceptSworn, [this](int result) { OnSIfAcceptSworn(result); });
  JoinDoubleTap([this] {
    if (mCanDouble) answer(true);
  });
  JoinSwipe([this](const engine::Gesture& g) {
    if (mCanDouble && g.swipe == engine::SwipeDirection::Up) answer(false);
  });
  HoldRoleControl();
  mCanDouble = true;
  SetLabelText(m_invite, Utils::GetString(TTS_IFACCEPT_SWORN, {msg->brotherName}));
  tips();
}

void AcceptSwornPanel::tips() {
  if (msg == nullptr) return;
  SpeakTip(
      Utils::GetTTSText(TTS_IFACCEPT_SWORN, {SpokenName(msg->brotherName, msg->brotherPinyin)}));
}

void AcceptSwornPanel::answer(bool accept) {
  SwornMgr::Instance().IfAcceptSworn(accept);
  // Blocks a second answer, and through TipRepeats also stops the question from repeating during
  // the wait.
  mCanDouble = false;
  // A reply that never comes does not hold the queue.
  mReplyWait = DelayCall(static_cast<float>(kReplyWaitSeconds), [this] {
    // Cleared before Hide, because onHide hands this same field to CancelDelay.
    mReplyWait = 0;
    engine::Log::Error("[AcceptSwornPanel.answer] no reply to the answer: hidden");
    Hide();
  });
}

void AcceptSwornPanel::OnSIfAcceptSworn(int result) {
  // The reply is here, so the timeout must not hide the panel in the middle of the spoken answer.
  CancelDelay(mReplyWait);
  HideWhenSpoken("answer", SpeakTip(TextOrEmpty(AnswerTextId(result))));
}

void AcceptSwornPanel::onHide(ui::ViewType) {
  CancelDelay(mReplyWait);
  EndQueuedPopUp();
}

}  // namespace relations
