/*
 * Shows one friend's challenge as a spoken pop-up and lets the player accept it with a double tap
 * or drop it with a swipe up. onShow copies the challenge, and the label, the prompt and the
 * acceptance all read that copy. An acceptance goes through the friend manager, and its result
 * comes back as an event. Once a closing line has begun, mLeaving makes swipes and taps do nothing
 * until the panel goes.
 */
#include "features/social/friends/FriendFightInvitePanel.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/social/friends/FriendEvent.h"
#include "features/social/friends/FriendManager.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

using friend_::msg::FriendResult;
using friend_::msg::SReciveFriendPk;

// Shared by both ways of leaving after a last line, HideWhenSpoken and AfterSpeech.
constexpr const char* kLastLineRoutine = "lastLine";

// The challenge a show parameter carries: the queue's shared message, or a bare one.
const SReciveFriendPk* ChallengeOf(const std::any& param) {
  // any_cast matches the exact stored type, so the const and non-const shared pointers need
  // separate tests. The result points into param and lasts no longer than what param holds; an
  // empty param, another type or a null shared pointer gives null.
  if (const auto* p = std::any_cast<std::shared_ptr<const SReciveFriendPk>>(&param))
    return p->get();
  if (const auto* p = std::any_cast<std::shared_ptr<SReciveFriendPk>>(&param)) return p->get();
  return std::any_cast<SReciveFriendPk>(&param);
}

// The challenger as shown and as spoken: the friend's name, or his role id when he is no
// friend (any more).
struct Challenger {
  // The two differ for a friend: the label gets the plain name, while speech gets the pinyin-aided
  // text with its sound markers neutralised. For role id 1234 that is no friend, both are "1234".
  std::string shown;
  std::string spoken;
};

Challenger ChallengerOf(std::int64_t roleId) {
  const friend_::msg::Friend* f = FriendManager::Instance().GetFriend(roleId);
  if (f == nullptr) return {std::to_string(roleId), std::to_string(roleId)};
  return {f->name, engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(f->name, f->namePinYin))};
}

}  // namespace

// Maps a refusal to its spoken line. 0 means there is no line for the code, which covers Success,
// OverTime and unknown values alike; OnSAgreePKFriend tells them apart.
int FriendFightInvitePanel::AnswerTextId(int result) {
  switch (result) {
    case FriendResult::OffLine:
      return TTS_TIP_NOT_ONLINE;
    case FriendResult::FriendInTeam:
      return TTS_TIP_INTEAM;
    case FriendResult::IsNotFriend:
      return TTS_TIP_NOT_FRIEND;
    case FriendResult::FriendInTask:
      return TTS_TIP_INTASK;
    case FriendResult::FriendInActivity:
      return TTS_TIP_INACTIVITY;
    case FriendResult::FriendInPK:
      return TTS_TIP_INBATTLE;
    case FriendResult::SelfInTeam:
      return TTS_SELF_IN_TEAM;
    case FriendResult::SelfInPK:
      return TTS_SELF_IN_BATTLE;
    case FriendResult::SelfInTask:
      return TTS_SELF_IN_TASK;
    case FriendResult::SelfInActivity:
      return TTS_SELF_IN_ACTIVITY;
    default:
      return 0;
  }
}

void FriendFightInvitePanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  m_invite = Owner().Find("m_menu/m_invite");
  if (!m_invite)
    engine::Log::Error("[FriendFightInvitePanel.OnCreated] the layout lacks m_menu/m_invite");
  ViewManager::GetInstance().addView(this);
}

void FriendFightInvitePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // Cleared before anything can return, so a flag left from an earlier showing cannot block this
  // one's gestures.
  mLeaving = false;
  const SReciveFriendPk* challenge = ChallengeOf(param);
  if (challenge == nullptr) {
    engine::Log::Error("[FriendFightInvitePanel.onShow] shown without a challenge: hidden");
    Hide();
    return;
  }
  // Copied because the pointer is tied to param, while a double tap reads the role id long after
  // this call.
  msg = *challenge;
  Join(FriendEvent::OnSAgreePkFriend, [this](int result) { OnSAgreePKFriend(result); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  FillLabel();
  SpeakPrompt();
}

void FriendFightInvitePanel::onHide(ui::ViewType) {
  mLeaving = false;
  // Ended here rather than beside each Hide, so the different exits need not repeat it.
  EndQueuedPopUp();
}

void FriendFightInvitePanel::FillLabel() {
  SetLabelText(m_invite,
               Utils::GetString(TTS_FRIEND_FIGHT, {ChallengerOf(msg.friendRoleId).shown}));
}

void FriendFightInvitePanel::SpeakPrompt() {
  SpeakTip(Utils::GetTTSText(TTS_FRIEND_FIGHT, {ChallengerOf(msg.friendRoleId).spoken}));
}

void FriendFightInvitePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (mLeaving) return;
  switch (gesture.swipe) {
    case engine::SwipeDirection::Up:
      // Declining is not answering: the challenge simply goes.
      Hide();
      break;
    case engine::SwipeDirection::Down:
      ProjectUtils::CloseAllPanel(this, true, false);
      break;
    default:
      break;
  }
}

void FriendFightInvitePanel::OnDoubleTap() {
  if (mLeaving) return;
  ProjectUtils::PlayAudioDoubleTap();
  FriendManager& mgr = FriendManager::Instance();
  // IsFriend is asked only when agreePKFriend returned false. If either is true the panel stays
  // open: the result arrives through OnSAgreePKFriend, or a player who is still a friend can tap
  // again.
  if (mgr.agreePKFriend(msg.friendRoleId) || mgr.IsFriend(msg.friendRoleId)) return;
  // No longer a friend: the challenge can never be accepted; the pop-up goes once that is said.
  mLeaving = true;
  StopTips();
  HideWhenSpoken(kLastLineRoutine, Say(Utils::GetTTSText(TTS_TIP_NOT_FRIEND)));
}

// Success and OverTime return silently and leave the panel as it is. A refusal such as
// FriendInTeam speaks TTS_TIP_INTEAM and then closes the panels.
void FriendFightInvitePanel::OnSAgreePKFriend(int result) {
  const int text = AnswerTextId(result);
  if (text == 0) {
    if (result != FriendResult::Success && result != FriendResult::OverTime)
      engine::Log::Error("[FriendFightInvitePanel.OnSAgreePKFriend] unknown result " +
                         std::to_string(result));
    return;
  }
  mLeaving = true;
  TTSInfoPtr info = SpeakTip(Utils::GetTTSText(text));
  auto closeAll = [this] {
    ProjectUtils::CloseAllPanel(nullptr, false, false);
    // A close already under way leaves the panels to it; the pop-up still ends now.
    if (IsShow()) Hide();
  };
  // Without speech there is no end to wait for, so the closing runs at once; otherwise mLeaving
  // would keep the pop-up up and deaf to gestures.
  if (!info) {
    closeAll();
    return;
  }
  AfterSpeech(kLastLineRoutine, std::move(info), closeAll);
}

}  // namespace social
