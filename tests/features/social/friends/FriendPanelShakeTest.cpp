// The friend panel's shake match: the shake level, a match from the shake to the answer with
// its two sounds, the waiting window and its spoken seconds, the found player's entries and the
// way back to them, going up during a match, a request the manager refuses, an answer that
// never comes, and the guided shake's lock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "engine/Input.h"
#include "features/social/friends/FriendPanelVoiceTestEnv.h"

namespace friend_panel_shake_test {

namespace {

using namespace friendvoicetest;

class FriendShakeTest : public FriendVoiceTest {
 protected:
  // The shake level: the ways of adding friends, then Shake.
  void AtShake() {
    Show();
    Swipe(D::Right);
    DoubleTap();
    Swipe(D::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
    Said();
    sounds.Played();
    OnlineMgr::Reset();
  }
  // The phone shakes for `frames` frames.
  void Shake(int frames = 1) {
    engine::Input::SetAcceleration({0, 2.5f, 0});
    Pump(frames);
    engine::Input::SetAcceleration({0, 0, 0});
    Pump(1);
  }
  // The shake sound ends, the start of matching is said and heard, and the request goes.
  void ToRequest() {
    Clock().Advance(1.2);
    Pump(3);
    Heard();
  }
  void Answer(const friend_::msg::Friend& found) {
    friend_::msg::SShakeFriend m;
    m.friend_ = found;
    m.handle();
    Pump(1);
  }
  // A shake request went since the last call (the manager notes when it sent one; without a
  // session a request awaiting no reply is not kept).
  bool ShakeSent() {
    const float at = social::FriendManager::Instance().lastShakeTime;
    const bool sent = at != lastShake;
    lastShake = at;
    return sent;
  }
  float lastShake = 0;
  // The sound of that row the audio engine holds, or null.
  static Audio* Held(int id) {
    for (const AudioPtr& a : AudioController::Instance()->Sounds2D())
      if (a->audioCfg != nullptr && a->audioCfg->id == id) return a.get();
    return nullptr;
  }
  static bool Playing(int id) {
    Audio* a = Held(id);
    return a != nullptr && a->audioSource != nullptr && a->audioSource->IsPlaying();
  }
};

TEST_F(FriendShakeTest, TheFirstShakeStartsAMatchAtOnceAndShakingOnDoesNothingMore) {
  AtShake();
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"please shake"}));
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
  EXPECT_FALSE(Panel()->GridShown());
  Shake(5);
  EXPECT_EQ(Panel()->Match(), P::MatchType::Matching);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kShakeSound}));
  Clock().Advance(1.2);
  Pump(3);
  // The shake sound has played once and is given back.
  EXPECT_EQ(Held(kShakeSound), nullptr);
  EXPECT_EQ(Said(), (Lines{S("start matching,matching")}));
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"matching"}));
  EXPECT_FALSE(ShakeSent());
  Heard();
  EXPECT_TRUE(ShakeSent());
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kMatchingSound}));
  Shake(5);
  EXPECT_TRUE(sounds.Played().empty());
  EXPECT_FALSE(ShakeSent());
  EXPECT_TRUE(Playing(kMatchingSound));
}

TEST_F(FriendShakeTest, AFoundPlayerIsSaidWithoutHisLevelAndWithItWhenThePlayerComesBackUp) {
  AtShake();
  Shake();
  ToRequest();
  Said();
  Answer(Player(kBo, "Bo", 20));
  EXPECT_FALSE(Playing(kMatchingSound));
  EXPECT_EQ(Panel()->Match(), P::MatchType::Succeed);
  EXPECT_EQ(Said(), (Lines{S("matched:Bo,shake again")}));
  EXPECT_EQ(Panel()->TipText(), "matched:Bo,20lv,shake again");
  EXPECT_TRUE(Panel()->GridShown());
  DoubleTap();  // the found player's entries
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::FourthMenu);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"details", "apply"}));
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"matched:Bo," + N(20) + "lv,shake again"}));
  EXPECT_EQ(Panel()->MenuTexts(), (Lines{"matched:Bo,20lv,shake again"}));
  EXPECT_TRUE(Panel()->GridShown());
}

TEST_F(FriendShakeTest, NobodyFoundLeavesTheGridHiddenAndTheNextShakeAfterTheWindowStartsAgain) {
  AtShake();
  Shake();
  ToRequest();
  Said();
  Answer(friend_::msg::Friend{});
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
  EXPECT_EQ(Said(), (Lines{S("nobody found")}));
  EXPECT_EQ(Panel()->TipText(), "nobody found");
  EXPECT_FALSE(Panel()->GridShown());
  EXPECT_FALSE(Playing(kMatchingSound));
  Clock().Advance(11);
  Pump(1);
  sounds.Played();
  Shake();
  EXPECT_EQ(Panel()->Match(), P::MatchType::Matching);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kShakeSound}));
}

TEST_F(FriendShakeTest, InsideTheWaitingWindowAShakeSaysTheWholeSecondsLeft) {
  struct Case {
    double after;  // seconds after the request
    std::string said;
  };
  // A window of 10 s and one more: the seconds left are cut toward zero.
  const std::vector<Case> cases = {
      {3.5, "wait " + N(7)},
      {0.2, "wait " + N(10)},
      {10.5, "wait " + N(0)},
      {11.0, ""},  // closed: a new match
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    AtShake();
    Shake();
    ToRequest();
    const double sent = engine::Clock::RealTime();
    Answer(friend_::msg::Friend{});
    Said();
    Clock().SetReal(sent + c.after);
    Pump(1);
    sounds.Played();
    Shake();
    if (c.said.empty()) {
      EXPECT_EQ(Panel()->Match(), P::MatchType::Matching);
      EXPECT_EQ(sounds.Played(), (std::vector<int>{kShakeSound}));
    } else {
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
      EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
      EXPECT_TRUE(sounds.Played().empty());
    }
    Panel()->Hide();
    Pump();
    Clock().AdvanceReal(20);
  }
}

TEST_F(FriendShakeTest, TheWaitingWindowOutlivesTheLevel) {
  AtShake();
  Shake();
  ToRequest();
  Answer(friend_::msg::Friend{});
  Swipe(D::Up);
  Clock().AdvanceReal(3.5);
  Said();
  Swipe(D::Right);  // Shake again
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), P::FriendMenu::ThirdMenu);
  EXPECT_EQ(Said(), (Lines{S("wait " + N(7))}));
  Shake();
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
  EXPECT_EQ(Said(), (Lines{S("wait " + N(7))}));
}

TEST_F(FriendShakeTest, GoingUpDuringEitherSoundEndsTheMatchAndStopsItsSound) {
  struct Case {
    const char* name;
    bool requested;  // up during the matching sound (else during the shake sound)
  };
  for (const Case& c : {Case{"shake sound", false}, Case{"matching sound", true}}) {
    SCOPED_TRACE(c.name);
    AtShake();
    Shake();
    if (c.requested) ToRequest();
    Swipe(D::Up);
    EXPECT_EQ(Panel()->Level(), P::FriendMenu::SecondMenu);
    EXPECT_EQ(Panel()->Match(), P::MatchType::Other);
    EXPECT_EQ(Held(kShakeSound), nullptr);
    EXPECT_FALSE(Playing(kMatchingSound));
    // A late answer finds no match.
    Answer(Player(kBo, "Bo"));
    EXPECT_EQ(Panel()->Match(), P::MatchType::Other);
    Swipe(D::Right);
    DoubleTap();
    EXPECT_EQ(Panel()->MenuTTS(), (Lines{"please shake"}));
    Panel()->Hide();
    Pump();
    Clock().AdvanceReal(20);
  }
}

TEST_F(FriendShakeTest, ARefusedRequestIsSaidAndShakingIsAskedForAgain) {
  AtShake();
  // The manager's own limit: a shake was sent a moment ago (by its clock), so it sends nothing.
  social::FriendManager::Instance().lastShakeTime = static_cast<float>(engine::Clock::RealTime());
  ShakeSent();
  Shake();
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kShakeSound}));
  ToRequest();
  EXPECT_FALSE(ShakeSent());
  EXPECT_EQ(Said(), (Lines{S("start matching,matching"), S("not sent")}));
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"please shake"}));
  EXPECT_TRUE(sounds.Played().empty());
  EXPECT_FALSE(Playing(kMatchingSound));
  EXPECT_EQ(Errors(), (Lines{"[FriendManager.shakeFriend]  too often"}));
}

TEST_F(FriendShakeTest, AnAnswerThatNeverComesEndsTheMatchAfterTheReplyWait) {
  AtShake();
  Shake();
  ToRequest();
  ASSERT_TRUE(ShakeSent());
  Said();
  Clock().Advance(P::kReplyWaitSeconds - 0.5);
  Pump(1);
  EXPECT_EQ(Panel()->Match(), P::MatchType::Matching);
  Clock().Advance(1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no reply")}));
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
  EXPECT_EQ(Panel()->MenuTTS(), (Lines{"nobody found"}));
  EXPECT_FALSE(Playing(kMatchingSound));
  // The answer that comes after all is not taken.
  Answer(Player(kBo, "Bo"));
  EXPECT_EQ(Panel()->Match(), P::MatchType::Wait);
}

TEST_F(FriendShakeTest, AGuidedShakeHoldsThePanelUntilTheAnswerHasBeenSaid) {
  struct Case {
    const char* name;
    bool guideEndsMeanwhile;
  };
  for (const Case& c : {Case{"guided", false}, Case{"the guide ended meanwhile", true}}) {
    SCOPED_TRACE(c.name);
    AtShake();
    Guide().guiding = true;
    Guide().continued = 0;
    Shake();
    EXPECT_FALSE(Panel()->CanDouble());
    ToRequest();
    if (c.guideEndsMeanwhile) Guide().guiding = false;
    Answer(Player(kBo, "Bo"));
    EXPECT_FALSE(Panel()->CanDouble());
    Heard();
    EXPECT_EQ(Guide().continued, 1);
    EXPECT_TRUE(Panel()->CanDouble());
    Guide().guiding = false;
    Panel()->Hide();
    Pump();
    Clock().AdvanceReal(20);
  }
}

TEST_F(FriendShakeTest, AShakeOutsideTheShakeLevelDoesNothing) {
  Show();
  Said();
  Shake();
  Swipe(D::Right);
  DoubleTap();  // the ways of adding friends
  Said();
  Shake();
  EXPECT_EQ(Panel()->Match(), P::MatchType::Other);
  EXPECT_TRUE(sounds.Played().empty());
  EXPECT_TRUE(Said().empty());
}

}  // namespace

}  // namespace friend_panel_shake_test
