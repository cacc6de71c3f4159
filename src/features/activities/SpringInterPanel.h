#pragma once
// SpringInterPanel: the queued pop-up of another role's invitation to an interaction in the hot
// spring. It names the inviter on its label and in its spoken invitation (his name the other
// player's own text: sound markers neutralised), repeats the invitation after the usual quiet
// (never while a guide plays), accepts on a double tap (one acceptance is sent: later taps wait
// for its answer) and lets the invitation lapse on a swipe up, which sends nothing and ends the
// queue's pop-up. A swipe down is the spoken close of every panel; the other swipes do nothing.
// The role stands still while it shows.
//
// Every answer to the acceptance is spoken, and every panel closes once it has been said.
//
// Shown only by the pop-up queue, with the invitation (a shared
// spring::msg::SBeInvitedInteraction); any other parameter hides it at once. Its hiding always
// ends the queue's pop-up. Main thread only.

#include <any>
#include <string>

#include "features/activities/SpringMsg.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
struct Gesture;
}  // namespace engine

namespace activities {

class SpringInterPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "SpringInterPanel";

  static constexpr int TTS_INVITE_INTERACTION = 5973;
  static constexpr int TTS_ACCEPT_SUCCESS = 5974;
  static constexpr int TTS_MY_ISINTERING = 5949;
  static constexpr int TTS_OPP_ISINTERING = 5950;
  static constexpr int TTS_OPP_ISBATTLING = 5951;
  static constexpr int TTS_MY_ISPOLLUTED = 5952;
  static constexpr int TTS_OPP_ISPOLLUTED = 5953;
  static constexpr int TTS_OPP_HASLEFT = 5986;

  // The text spoken for an acceptance's answer; 0 (the empty text) for an unknown code.
  static int AnswerTextId(int result);

  const spring::msg::SBeInvitedInteraction& Invitation() const { return msg; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { SpeakPrompt(); }
  bool TipRepeats() const override { return !mLeaving; }

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnSAcceptInteraction(int result);
  void SpeakPrompt();

  spring::msg::SBeInvitedInteraction msg;
  // The acceptance was sent and its answer not yet come.
  bool mAccepting = false;
  // The answer is being said before every panel closes.
  bool mLeaving = false;
  engine::SceneObject* m_invite = nullptr;
};

}  // namespace activities
