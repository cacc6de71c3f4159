// The back-key panel's exits and its flag, and the caption wiring of the shell's module row.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "login/PanelTestEnv.h"
#include "shell/BackKeyPanel.h"
#include "shell/ShellViews.h"
#include "ui/TTSTipPanel.h"
#include "ui/TestPanels.h"

namespace back_key_panel_test {

using namespace uitest;

namespace {

// Opens the real BackKeyPanel over a one-button layout and counts how often it raises its static
// OnInputStateCleared event. Tests drive the panel through the gesture singleton and read back
// three results: whether the panel still shows, the count, and the engine's quit request.
class BackKeyPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    shell::RegisterViews(views);
    WriteLayout("BackKeyPanel", PanelLayout("BackKeyPanel", {Node("btn_back")}));
    cleared = 0;
    // The event is static and the lambda holds this fixture's address, so the token is kept for
    // TearDown to remove the listener before the fixture is destroyed.
    token = BackKeyPanel::OnInputStateCleared.Add([this] { ++cleared; });
  }
  void TearDown() override {
    BackKeyPanel::OnInputStateCleared.Remove(token);
    // Spoken-text listeners sit in a static event as well and would otherwise carry over into the
    // next test, as would the caption holder reset below.
    TTSController::OnSpokenText.Clear();
    ui::TTSTipMgr::Reset();
    PanelTest::TearDown();
  }
  ViewManager& VM() { return ViewManager::GetInstance(); }
  void Open() {
    VM().ShowView("BackKeyPanel");
    Pump();
    ASSERT_TRUE(VM().IsShow<BackKeyPanel>());
  }
  // A finger moved from the centre by (dx, dy) and lifted.
  void Drag(float dx, float dy) {
    // Positive dy is up: Drag(0, 200) lifts at (600, 600) and counts as straight up.
    auto& g = engine::Gestures::Instance();
    g.TouchStart(600, 400);
    g.TouchUp(600 + dx, 400 + dy, 0.2f);
  }
  // Runs on across openings within a test, so a test that opens the panel again zeroes it first.
  int cleared = 0;
  engine::Event<>::Token token = 0;
};

TEST_F(BackKeyPanelTest, OnlyASwipeWithinFifteenDegreesOfStraightUpClosesIt) {
  // Degrees to radians. The angle is taken from the vertical, so sine gives dx and cosine dy: 20
  // degrees over a length of 200 is about (68, 188), outside the limit, while 10 degrees is about
  // (35, 197), inside it.
  const float rad = 3.14159265f / 180;
  struct Case {
    const char* what;
    float dx, dy;
    bool closes;
  } cases[] = {
      {"sideways", 200, 0, false},
      {"down", 0, -200, false},
      {"20 degrees off up", 200 * std::sin(20 * rad), 200 * std::cos(20 * rad), false},
      {"diagonal up", 150, 150, false},
      {"10 degrees off up, to the left", -200 * std::sin(10 * rad), 200 * std::cos(10 * rad), true},
      {"10 degrees off up, to the right", 200 * std::sin(10 * rad), 200 * std::cos(10 * rad), true},
      {"straight up", 0, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    // Hiding the panel raises the event too, so the count left by the previous case must go before
    // this drag is judged.
    cleared = 0;
    Drag(c.dx, c.dy);
    Pump(1);
    EXPECT_EQ(VM().IsShow<BackKeyPanel>(), !c.closes);
    EXPECT_EQ(cleared > 0, c.closes);
    // A rejected drag leaves the panel up; hiding it lets the next case start from a closed one.
    if (!c.closes) VM().HideView<BackKeyPanel>();
  }
  EXPECT_FALSE(engine::Engine::QuitRequested());
}

TEST_F(BackKeyPanelTest, ADoubleTapQuitsAndAKeysOnlySwipeUpCloses) {
  Open();
  engine::Gestures::Instance().DoubleTap(600, 400);
  EXPECT_TRUE(engine::Engine::QuitRequested()) << "the application quits";
  // Quitting clears the flag by itself, before the panel is hidden on the next line.
  EXPECT_EQ(cleared, 1);
  VM().HideView<BackKeyPanel>();
  Open();
  cleared = 0;
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Left, 0.05f);
  EXPECT_TRUE(VM().IsShow<BackKeyPanel>());
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Up, 0.05f);
  EXPECT_FALSE(VM().IsShow<BackKeyPanel>());
  EXPECT_EQ(cleared, 1);
}

TEST_F(BackKeyPanelTest, WhileItShowsItAloneHearsTheGesturesAndOtherGesturesAskAgain) {
  SetStrings({{BackKeyPanel::TTS_QUIT_WARN, "确定要退出游戏吗？"}});
  auto& g = engine::Gestures::Instance();
  // Both listeners are added before the panel opens, which places them beneath it.
  int below = 0;  // a panel's listener under the question
  const int taps = g.Add(engine::GestureKind::DoubleTap, [&](const engine::Gesture&) { ++below; });
  const int swipes = g.Add(engine::GestureKind::SwipeEnd, [&](const engine::Gesture&) { ++below; });
  Open();
  // Said() hands over the speech so far and empties it, so the question spoken on opening isn't
  // counted below.
  Said();
  g.Swipe(engine::SwipeDirection::Left, 0.05f);  // no answer: the question again
  Pump(1);
  g.SimpleTap(600, 400);
  Pump(1);
  // One repeat for the left swipe and one for the single tap.
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 确定要退出游戏吗？",
                                              "[speech] 确定要退出游戏吗？"}));
  g.Swipe(engine::SwipeDirection::Up, 0.05f);  // the cancel
  EXPECT_FALSE(VM().IsShow<BackKeyPanel>());
  EXPECT_EQ(below, 0) << "nothing below heard the question's keys";
  // This swipe takes below from 0 to 1. The double tap after reopening goes to the panel alone, so
  // the count is still 1 at the end.
  g.Swipe(engine::SwipeDirection::Up, 0.05f);  // the question gone, the panel below hears again
  Open();
  g.DoubleTap(600, 400);
  EXPECT_TRUE(engine::Engine::QuitRequested());
  EXPECT_EQ(below, 1);
  // The listeners refer to the local counter, so they must leave the gesture singleton before the
  // test returns.
  g.Remove(taps);
  g.Remove(swipes);
}

TEST_F(BackKeyPanelTest, HiddenAnyOtherWayTheFlagIsClearedToo) {
  Open();
  // No gesture is involved here, so the single clearing comes from the hiding itself.
  VM().HideAll();  // all panels closed
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(engine::Engine::QuitRequested());
}

TEST_F(BackKeyPanelTest, WithoutARecordedPromptItSpeaksTheQuitQuestionAndRepeatsIt) {
  SetStrings({{BackKeyPanel::TTS_QUIT_WARN, "确定要退出游戏吗？"}});
  // A global setting, put back at the end for later tests. It is changed before Open() so that the
  // first wait already uses it: silence after 4 seconds, one repeat by 8.
  const int saved = cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG;
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
  Open();
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 确定要退出游戏吗？"}));
  Clock().AdvanceReal(4);
  Pump(1);
  EXPECT_TRUE(Said().empty());
  Clock().AdvanceReal(4);  // past the speech's estimate plus the delay
  Pump(1);
  EXPECT_EQ(Said().size(), 1u);
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = saved;
}

TEST_F(BackKeyPanelTest, EveryAcceptedSpeechReachesTheCaptionHolder) {
  tts->Synthesis("你好", TTSController::Normal);
  Pump(1);
  // The text arrives although this test shows no caption panel.
  EXPECT_EQ(ui::TTSTipMgr::Instance().TipText(), "你好");
}

class LoginPanel : public RecordingView {
 public:
  static constexpr const char* kName = "LoginPanel";
};

TEST_F(BackKeyPanelTest, TheCaptionComesUpWithTheLoginPanelWhenSwitchedOn) {
  WriteLayout("LoginPanel", PanelLayout("LoginPanel"));
  WriteLayout("TTSTipPanel", PanelLayout("TTSTipPanel", {Node("m_tts_desc", Json::Value::array(),
                                                              {Node("txt_tip", {Label()})})}));
  const bool saved = cfg::Consts::IS_TTS_SHOW_INFO;
  // Off runs first, so a caption left up by the other case can't be mistaken for one shown while
  // switched off. The switch is set before the login panel is shown, since that showing is what
  // brings the caption.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    cfg::Consts::IS_TTS_SHOW_INFO = on;
    VM().ShowView<LoginPanel>();
    Pump();
    EXPECT_EQ(VM().IsShow<ui::TTSTipPanel>(), on);
    VM().HideView<LoginPanel>();
  }
  cfg::Consts::IS_TTS_SHOW_INFO = saved;
}

}  // namespace

}  // namespace back_key_panel_test
