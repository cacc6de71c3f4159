// The guide screen: its tips and their repeat, the skip question and its answers, the reward,
// and the speeches that never come.

#include <gtest/gtest.h>

#include <algorithm>

#include "GuideTestEnv.h"
#include "engine/NotAvailable.h"

namespace guidetest {
namespace guide_panel_test {

namespace {

using K = engine::GestureKind;
using D = engine::SwipeDirection;
using Stage = GuidePanel::Stage;

class GuidePanelTest : public GuideTest {
 protected:
  static constexpr int kDelayMs = 3000;
  void SetUp() override {
    GuideTest::SetUp();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = kDelayMs;
  }
  // Lets the recorded speech of the fake engine end.
  void EndSpeech() { FinishSpeech(); }
};

TEST_F(GuidePanelTest, TipsAreSpokenAndTheGuideGoesOnWhenTheyEnd) {
  Tables({Guide(10, {1})}, {Phase(1, PT::Tap, 1, "tap once", "well done")});
  Start(10);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] tap once"}));
  EXPECT_EQ(Panel()->CurStage(), Stage::BeforeTips);
  EndSpeech();
  EXPECT_EQ(guide->GetCurGuidePhaseType(), PT::Tap);
  EXPECT_TRUE(Raise(G(K::SimpleTap)));
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] well done"}));
  // The after-tips take no gesture but the skip gesture.
  EXPECT_FALSE(Raise(G(K::SimpleTap)));
  EndSpeech();
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_FALSE(PanelShown());
}

TEST_F(GuidePanelTest, ThePhasesGestureIsTakenWhileItsTipsSpeakAndTheTipsGiveWay) {
  Tables({Guide(10, {1, 2})}, {Phase(1, PT::SwipeRight, 1, "swipe right once", "well done"),
                               Phase(2, PT::DoubleTap, 1, "double tap")});
  Start(10);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] swipe right once"}));
  ASSERT_EQ(Panel()->CurStage(), Stage::BeforeTips);
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Right)));
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] well done"}));
  EndSpeech();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] double tap"}));
  EXPECT_TRUE(Raise(G(K::DoubleTap)));
  Pump(2);
  EXPECT_FALSE(guide->IsGuiding());
}

// Only an action done while its tips speak cuts them short: the tips of a phase that is done
// before they begin (no times to perform, or the server's word come in an earlier phase) are
// heard whole, each phase after the one before.
TEST_F(GuidePanelTest, TipsOfAPhaseDoneBeforeThemAreHeardWhole) {
  struct Case {
    const char* what;
    int endType;
    std::vector<cfg::GuidePhaseCfg> phases;
    bool serverSaysDoneInTheFirst;  // the server's word comes while the first tips speak
    std::vector<std::string> whole;  // the tips heard whole, in order
  };
  const std::vector<Case> cases = {
      {"no times to perform",
       cfg::GuideEndType::Client,
       {Phase(1, PT::Tap, 0, "one"), Phase(2, PT::SwipeLeft, 0, "two")},
       false,
       {"one", "two"}},
      {"the server's word came before",
       cfg::GuideEndType::Server,
       {Phase(1, PT::Tap, 1, "one"), Phase(2, PT::Tap, 1, "two"),
        Phase(3, PT::SwipeLeft, 1, "three")},
       true,
       {"two", "three"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> ids;
    for (const auto& p : c.phases) ids.push_back(p.id);
    Tables({Guide(10, ids, c.endType)}, c.phases);
    Start(10);
    if (c.serverSaysDoneInTheFirst) {
      EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] one"}));
      guide->Finished();  // done meanwhile: the first tips give way
      Pump(2);
    }
    for (const std::string& tip : c.whole) {
      EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] " + tip}));
      Pump(3);
      EXPECT_TRUE(Said().empty()) << tip << " is cut short";
      EXPECT_TRUE(guide->IsGuiding());
      EndSpeech();
    }
    EXPECT_FALSE(guide->IsGuiding());
    EXPECT_TRUE(Said().empty());
  }
}

// What the keys of the terminal host raise, each one key: its gestures in order.
struct KeyCase {
  const char* key;
  std::vector<engine::Gesture> gestures;
};

TEST_F(GuidePanelTest, AKeyTheGuideDoesNotTakeHearsTheTipAgainOncePerKey) {
  const auto at = [](K k) { return GuideTest::G(k); };
  const std::vector<KeyCase> keys = {
      {"Left", {G(K::SwipeEnd, 1, D::Left, 0.05f)}},
      {"Enter", {G(K::DoubleTap)}},
      {"l", {at(K::TouchStart), at(K::LongTap), at(K::TouchUp)}},
      {"Home", {G(K::SwipeEnd, 1, D::Down, 0.05f)}},
      {"Backspace", {G(K::SwipeEnd, 1, D::Up, 0.05f)}},
      {"w", {at(K::TouchStart), at(K::TouchDown), at(K::TouchDown)}},
      {"Shift+Up", {G(K::TwoFingerSwipeEnd, 2, D::Up, 0.05f)}},
  };
  Tables({Guide(10, {1})}, {Phase(1, PT::SwipeRight, 1, "swipe right once", "well done")});
  Start(10);
  Said();
  for (bool spoken : {true, false}) {
    for (const KeyCase& k : keys) {
      SCOPED_TRACE(std::string(k.key) + (spoken ? " as the tip speaks" : " after the tip"));
      engine::PlayerAction::Begin();
      for (const engine::Gesture& g : k.gestures) EXPECT_FALSE(Raise(g));
      Pump(2);
      EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] swipe right once"}));
      EXPECT_TRUE(guide->IsGuiding());
    }
    EndSpeech();
  }
  // A gesture that no key raised (a finger on a screen) is answered by the error cue alone.
  Raise(G(K::DoubleTap));
  Pump(2);
  EXPECT_TRUE(Said().empty());
  // While the skip question is asked, a key it does not answer hears it again.
  Raise(G(K::DoubleTap, 2));
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] skip the guide?"}));
  engine::PlayerAction::Begin();
  EXPECT_FALSE(Raise(G(K::SwipeEnd, 1, D::Left, 0.05f)));
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] skip the guide?"}));
}

// The words after the last phase lead on when they end: keys pressed through them (a player who
// starts walking) neither start them again nor hold the guide.
TEST_F(GuidePanelTest, KeysDuringTheClosingWordsLetTheGuideEnd) {
  Tables({Guide(10, {1})}, {Phase(1, PT::DoubleTap, 1, "double tap", "the guide is over")});
  Start(10);
  EndSpeech();
  Said();
  EXPECT_TRUE(Raise(G(K::DoubleTap)));
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] the guide is over"}));
  for (int press = 0; press < 3; ++press) {
    engine::PlayerAction::Begin();
    EXPECT_FALSE(Raise(G(K::SwipeEnd, 1, D::Left, 0.05f)));
    Pump(2);
  }
  EXPECT_TRUE(Said().empty());
  EndSpeech();
  EXPECT_FALSE(guide->IsGuiding());
}

// A touch begun during those words reaches the world (a walk that goes on once they end is the
// role's), while its drags still wait for the end; before the last phase is done a touch's start
// is the guide's.
TEST_F(GuidePanelTest, ATouchBegunDuringTheClosingWordsReachesTheWorld) {
  Tables({Guide(10, {1})}, {Phase(1, PT::DoubleTap, 1, "double tap", "the guide is over")});
  Start(10);
  EndSpeech();
  Said();
  EXPECT_FALSE(Raise(G(K::TouchStart)));
  EXPECT_TRUE(Raise(G(K::DoubleTap)));
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] the guide is over"}));
  engine::PlayerAction::Begin();
  EXPECT_TRUE(Raise(G(K::TouchStart)));
  EXPECT_FALSE(Raise(G(K::TouchDown)));
  EndSpeech();
  EXPECT_FALSE(guide->IsGuiding());
}

TEST_F(GuidePanelTest, TheInstructionRepeatsAfterTwiceTheDelayOnlyBeforeTheAction) {
  Tables({Guide(10, {1})}, {Phase(1, PT::Tap, 1, "tap once")});
  Start(10);
  Said();
  EndSpeech();
  const double end = Panel()->LastGuideTipsTime();
  Clock().SetReal(end + 2.0 * kDelayMs / 1000.0 - 0.1);
  Pump(2);
  EXPECT_TRUE(Said().empty()) << "not yet at 2 x D";
  Clock().SetReal(end + 2.0 * kDelayMs / 1000.0 + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] tap once"}));
}

TEST_F(GuidePanelTest, TheSkipQuestionIsAskedCancelledRepeatedAndConfirmed) {
  Tables({Guide(10, {1, 2})}, {Phase(1, PT::Tap, 1, "tap once"), Phase(2, PT::Tap, 1, "again")});
  Start(10);
  Said();
  // The two-finger double tap cuts the tips and asks.
  EXPECT_TRUE(Raise(G(K::DoubleTap, 2)));
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] skip the guide?"}));
  EXPECT_EQ(Panel()->CurStage(), Stage::SkipGuide);
  EXPECT_TRUE(guide->GetIsSkipGuiding());
  // Unanswered, it is asked again after 2 x D.
  EndSpeech();
  Clock().SetReal(Panel()->LastGuideTipsTime() + 2.0 * kDelayMs / 1000.0 + 0.1);
  Pump(2);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] skip the guide?"}));
  // A slow swipe up does not answer; a quick one cancels.
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Up, 0.3f)));
  EXPECT_EQ(Panel()->CurStage(), Stage::SkipGuide);
  EXPECT_TRUE(Raise(G(K::SwipeEnd, 1, D::Up, 0.1f)));
  Pump(1);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] the guide goes on"}));
  EXPECT_EQ(Panel()->CurStage(), Stage::None);
  EXPECT_FALSE(guide->GetIsSkipGuiding());
  // A double tap with no question open does nothing here (and the tap phase refuses it).
  EndSpeech();
  EXPECT_FALSE(Raise(G(K::DoubleTap)));
  EXPECT_TRUE(guide->IsGuiding());
  // Asked again and confirmed: the guide runs to its end at once.
  Raise(G(K::DoubleTap, 2));
  Pump(1);
  EXPECT_TRUE(Raise(G(K::DoubleTap)));
  Pump(2);
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_FALSE(PanelShown());
  // The remaining phase's tips do not cut the confirmation off.
  EXPECT_EQ(Said(),
            (std::vector<std::string>{"[speech] skip the guide?", "[speech] guide skipped"}));
}

TEST_F(GuidePanelTest, DodgingTipsWaitAtMostFiveSecondsForOtherSpeech) {
  auto p = Phase(1, PT::Tap, 1, "tap once");
  p.beforeTips.dodge = true;
  Tables({Guide(10, {1})}, {p});
  Clock().SetFrameStep(0.5);
  Start(10);
  const double started = engine::Clock::Time();
  int frames = 0;
  while (Said().empty() && frames < 40) {
    Pump(1);
    ++frames;
  }
  const double waited = engine::Clock::Time() - started;
  EXPECT_GE(waited, GuidePanel::kDodgeSeconds - 0.5);
  EXPECT_LE(waited, GuidePanel::kDodgeSeconds + 1.5);
}

TEST_F(GuidePanelTest, ARefusedSpeechDoesNotHangTheGuide) {
  // A more urgent line holds the voice: the tips and the reward are refused, and every wait for
  // them goes on by itself.
  auto p = Phase(1, PT::None, 0, "tips", "after");
  p.beforeTips.priority = p.afterTips.priority = static_cast<int>(engine::SpeechPriority::Least);
  Tables({Guide(10, {1}, cfg::GuideEndType::Client, 5)}, {p});
  tts->Synthesis("urgent", engine::SpeechPriority::Most);
  Start(10);
  Pump(6);
  EXPECT_FALSE(guide->IsGuiding());
  EXPECT_FALSE(PanelShown());
}

TEST_F(GuidePanelTest, EmptyTipsKeepTheBoxHiddenAndAreNotWaitedFor) {
  Tables({Guide(10, {1})}, {Phase(1, PT::Tap, 1, "  ")});
  Start(10);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(guide->GetCurGuidePhaseType(), PT::Tap);
  engine::SceneObject* box = Panel()->Owner().Find("m_tips");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->ActiveSelf());
}

}  // namespace

}  // namespace guide_panel_test
}  // namespace guidetest
