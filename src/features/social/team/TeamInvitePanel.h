#pragma once
// TeamInvitePanel: the queued pop-up of a team invitation. It names the inviting team's leader
// on its label and in its spoken prompt, repeats the prompt after the usual quiet (never while a
// guide plays) until the player answers, accepts on a double tap anywhere and declines on a
// swipe up (of any length; the other directions do nothing), and speaks the server's answer,
// then closes all panels and lets the team voice chat overlay show.
//
// Shown only by the pop-up queue, with the invitation (a shared team::msg::SBeInvitedToTeam);
// any other parameter hides it at once. Its hiding always ends the queue's pop-up. While it
// shows the role stands still, and the manager's accept answer list holds this panel alone.
//
// No dead ends: from the accepting double tap until the answer, gestures are ignored and the
// prompt does not repeat; an answer that has not come after kReplySeconds is spoken as such and
// the pop-up hides; an answer code the client does not know is spoken as a failure. A double
// tap while the player already has a team speaks why and hides once that line has been said.
// The leader's name is the other player's own text: its sound markers are neutralised.
//
// Main thread only.

#include <any>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "features/social/team/TeamMsg.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
struct Gesture;
}  // namespace engine

namespace social {

class TeamInvitePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TeamInvitePanel";

  static constexpr int TTS_MENU_KICK_WANJIA = 2446;
  static constexpr int TTS_MENU_INVITE = 2451;
  static constexpr int TTS_JOIN_TEAM = 3631;
  static constexpr int TTS_MENU_DEC = 2452;
  static constexpr int TTS_HAVE_TEAM = 3648;
  static constexpr int TTS_MENU_INVITE_SUCCESS = 2460;
  static constexpr int TTS_MENU_INVITE_INBATTLE = 2463;
  static constexpr int TTS_MENU_INVITE_INACTIVITY = 2462;
  static constexpr int TTS_MENU_INVITE_FULL = 2461;
  static constexpr int TTS_MENU_INVITE_NOTEXIST = 2464;
  static constexpr int TTS_MENU_MARKET = 3615;
  static constexpr int TTS_MENU_FACTION = 3616;
  static constexpr int TTS_MENU_GRAB = 3617;
  static constexpr int TTS_MENU_ON_SAME_FACTION = 3618;
  static constexpr int TTS_MENU_LOW_LEVEL = 3619;
  static constexpr int TTS_MENU_MAP_ON_OPEN = 3620;
  static constexpr int TTS_IN_TEAM = 3661;
  static constexpr int TTS_IN_SPRING = 3671;
  static constexpr int TTS_CANNIBAL_NOT_OPEN = 3672;
  static constexpr int TTS_IN_CANNIBAL = 3673;
  // No answer came in time; an answer code this client does not know.
  static constexpr int TTS_INVITE_NO_ANSWER = 10991;
  static constexpr int TTS_INVITE_FAILED = 10992;

  // Real-time seconds the accept waits for its answer: as long as the connection's own wait
  // for an awaited reply.
  static constexpr double kReplySeconds = 12.1;

  // The text id spoken for an answer code of the accept (the codes of
  // team::msg::SAcceptInvitationToTeam); TTS_INVITE_FAILED for a code outside them.
  static int AnswerTextId(int result);
  // The leader's name in the team record: the member whose role id is the leader's (the last
  // one when several match), "" when none matches.
  static std::string LeaderName(const team::msg::TeamInfo& teamInfo);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  const team::msg::SBeInvitedToTeam& Invitation() const { return msg; }
  bool AwaitsAnswer() const { return mAwaitingAnswer; }
  float LastTeamInviteTipsTime() const { return LastTipsTime(); }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { SpeakPrompt(); }
  bool TipRepeats() const override { return !mAwaitingAnswer && !mLeaving; }

 private:
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnDoubleTap();
  void OnAcceptInvitationToTeam(int result);
  void FillLabel();
  void SpeakPrompt();
  engine::Routine WaitAnswer();

  team::msg::SBeInvitedToTeam msg;
  // The accept is sent and its answer awaited.
  bool mAwaitingAnswer = false;
  // A last line is being said before the pop-up hides.
  bool mLeaving = false;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* m_invite = nullptr;
};

}  // namespace social
