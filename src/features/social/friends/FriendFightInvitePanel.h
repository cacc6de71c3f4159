#pragma once
// FriendFightInvitePanel: the queued pop-up of a friend's duel challenge. It names the challenger
// on its label and in its spoken invitation, repeats the invitation after the usual quiet (never
// while a guide plays) until the player answers, accepts on a double tap (the friend manager
// sends the acceptance), and declines by a swipe up, which sends nothing; a swipe down is the
// spoken close of every panel. The other swipes do nothing. The role keeps its control.
//
// The server's answer to an acceptance: success, a time-out (OverTime) and codes this client
// does not know say nothing and leave the pop-up up (a started duel closes every panel as the
// battle loads); every other refusal is spoken, and every panel closes once it has been said.
//
// Shown only by the pop-up queue, with the challenge (a shared friend_::msg::SReciveFriendPk);
// any other parameter hides it at once. Its hiding always ends the queue's pop-up.
//
// The challenger is named from the friend list, his name being the other player's own text
// (sound markers neutralised). One who stopped being a friend while the challenge waited is
// named by his role id; accepting his challenge is refused by the manager, so the pop-up says
// he is no friend and ends once that has been said (no invitation that can never be accepted
// repeats for ever).
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "features/social/friends/FriendMsg.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
struct Gesture;
}  // namespace engine

namespace social {

class FriendFightInvitePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FriendFightInvitePanel";

  static constexpr int TTS_FRIEND_FIGHT = 1963;
  static constexpr int TTS_TIP_NOT_ONLINE = 1966;
  static constexpr int TTS_TIP_INTEAM = 1967;
  static constexpr int TTS_TIP_NOT_FRIEND = 1968;
  static constexpr int TTS_TIP_INTASK = 1969;
  static constexpr int TTS_TIP_INACTIVITY = 1970;
  static constexpr int TTS_TIP_INBATTLE = 1971;
  static constexpr int TTS_SELF_IN_TEAM = 1980;
  static constexpr int TTS_SELF_IN_BATTLE = 1981;
  static constexpr int TTS_SELF_IN_TASK = 1982;
  static constexpr int TTS_SELF_IN_ACTIVITY = 1983;

  // The text spoken for the answer code of an acceptance (friend_::msg::FriendResult), 0 for the
  // codes that say nothing (Success, OverTime, the ones without a text).
  static int AnswerTextId(int result);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  const friend_::msg::SReciveFriendPk& Challenge() const { return msg; }
  bool Leaving() const { return mLeaving; }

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
  void OnSAgreePKFriend(int result);
  void FillLabel();
  void SpeakPrompt();

  friend_::msg::SReciveFriendPk msg;
  // A last line is being said before the pop-up (or every panel) closes.
  bool mLeaving = false;
  engine::SceneObject* m_menu = nullptr;
  engine::SceneObject* m_invite = nullptr;
};

}  // namespace social
