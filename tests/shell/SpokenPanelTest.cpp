// The spoken-panel base on the real view manager and speech controller (fake speech engine,
// fake clocks): the one tip rule (a repeat cuts no other line and waits for a question that
// takes the screen), a refused tip spoken once the voice is free, and the panel's
// subscriptions, speech ends, routines and role hold ending with it when it hides or dies while
// they are pending, and the standard swipe (a slow one ignored, down closes all, up steps back).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "shell/ShellTestEnv.h"
#include "shell/SpokenPanel.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace spoken_panel_test {

namespace {

engine::Event<int> OnPoke{"SpokenPanelTest.OnPoke"};

// A panel of the base that the view manager knows once it is created.
class BarePanel : public shell::SpokenPanel {
 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
};

// A panel of the base: speaks its tip when shown and on each repeat; the test sets its delay,
// whether its stage repeats, and what it joins.
class TipPanel : public BarePanel {
 public:
  static constexpr const char* kName = "TipPanel";
  static inline int delayMs = 2000;
  static inline bool repeats = true;
  static inline bool joinOnShow = false;
  static inline std::vector<std::string>* ran = nullptr;

  using SpokenPanel::AfterSpeech;
  using SpokenPanel::DelayCall;
  using SpokenPanel::HoldRoleControl;
  using SpokenPanel::Say;
  using SpokenPanel::SpeakTip;
  using SpokenPanel::ThenWhileShown;
  using SpokenPanel::WhenSpoken;

  void Note(const std::string& what) {
    if (ran) ran->push_back(what);
  }

 protected:
  void onShow(const std::any&, ui::ViewType, ui::ViewType) override {
    if (joinOnShow) {
      JoinDoubleTap([this] { Note("doubleTap"); });
      JoinSwipe([this](const engine::Gesture&) { Note("swipe"); });
      JoinMenu([this](int i) { Note("menu " + std::to_string(i)); });
      Join(OnPoke, [this](int n) { Note("poke " + std::to_string(n)); });
      JoinListPages(
          [this] {
            Note("next");
            return true;
          },
          [this](bool twoFingers) {
            Note(twoFingers ? "prev 2" : "prev 1");
            return true;
          });
      HoldRoleControl();
    }
    SpeakTip("tip");
  }
  void RepeatTip() override { SpeakTip("tip"); }
  bool TipRepeats() const override { return repeats; }
  int TipDelayMs() const override { return delayMs; }
};

// A second panel that holds the role while it shows (a queued pop-up over TipPanel).
class HoldPanel : public BarePanel {
 public:
  static constexpr const char* kName = "HoldPanel";

 protected:
  void onShow(const std::any&, ui::ViewType, ui::ViewType) override { HoldRoleControl(); }
};

// A panel with the base's standard swipe that notes its step back.
class BackPanel : public BarePanel {
 public:
  static constexpr const char* kName = "BackPanel";
  static inline std::vector<std::string>* ran = nullptr;

 protected:
  void onShow(const std::any&, ui::ViewType, ui::ViewType) override { JoinStandardSwipe(); }
  void OnStepBack() override {
    if (ran) ran->push_back("back");
  }
};

// The role's answers of the shell fixture, recording the holds of its control.
class HoldingRole : public shelltest::FakeRole {
 public:
  HoldingRole(std::shared_ptr<shelltest::FakeWorld> w, shelltest::Calls& c)
      : FakeRole(std::move(w)), calls(c) {}
  void EnableRoleController(bool enabled) override {
    calls.push_back(enabled ? "role.free" : "role.hold");
  }
  shelltest::Calls& calls;
};

class SpokenPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TipPanel::delayMs = 2000;
    TipPanel::repeats = true;
    TipPanel::joinOnShow = false;
    TipPanel::ran = &ran;
    ui::ViewRegistry views;
    views.AddView<TipPanel>();
    views.AddView<HoldPanel>();
    views.AddView<BackPanel>();
    WriteLayout("TipPanel", uitest::PanelLayout("TipPanel"));
    WriteLayout("HoldPanel", uitest::PanelLayout("HoldPanel"));
    WriteLayout("BackPanel", uitest::PanelLayout("BackPanel"));
    BackPanel::ran = &ran;
    role.emplace(world, calls);
  }
  void TearDown() override {
    TipPanel::ran = nullptr;
    BackPanel::ran = nullptr;
    ShellTest::TearDown();
  }

  TipPanel* Panel() { return ViewManager::GetInstance().GetView<TipPanel>(); }
  void ShowPanel() {
    ViewManager::GetInstance().ShowView(std::string("TipPanel"));
    Frame(4);
    ASSERT_NE(Panel(), nullptr);
  }
  // Lines heard that start with `line` (a speech that cuts another off names it after).
  int Heard(const std::string& line) const {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(line, 0) == 0; }));
  }
  void AdvanceReal(double s) {
    Clock().AdvanceReal(s);
    Frame();
  }
  static int Listeners(engine::GestureKind kind) {
    return engine::Gestures::Instance().ListenerCount(kind);
  }

  std::vector<std::string> ran;
  std::optional<testsupport::FakeProvider<hub::IRole, HoldingRole>> role;
};

TEST_F(SpokenPanelTest, TheTipRepeatsAfterItsEstimatedEndPlusItsDelayOnlyWhenTheRuleAllows) {
  struct Case {
    const char* name;
    int delayMs;
    bool repeats;
    bool guiding;
    double pastDue;  // seconds after the tip's end plus its delay
    int spoken;      // tips heard in all
  };
  const Case cases[] = {
      {"due", 2000, true, false, 0.05, 2},
      {"just before it is due", 2000, true, false, -0.05, 1},
      {"during a guide", 2000, true, true, 30, 1},
      {"in a stage without a tip", 2000, false, false, 30, 1},
      {"a delay of 0", 0, true, false, 30, 1},
      {"a negative delay", -500, true, false, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TipPanel::delayMs = c.delayMs;
    TipPanel::repeats = c.repeats;
    story->guiding = c.guiding;
    ShowPanel();
    ASSERT_EQ(Heard("[speech] tip"), 1);
    const double tipEnd = Panel()->LastTipsTime();
    EXPECT_GT(tipEnd, engine::Clock::RealTime()) << "the end counts the tip's estimated length";
    const double due = tipEnd + std::max(c.delayMs, 0) / 1000.0 + c.pastDue;
    AdvanceReal(due - engine::Clock::RealTime());
    EXPECT_EQ(Heard("[speech] tip"), c.spoken);
    ViewManager::GetInstance().Destroy<TipPanel>();
    FinishSpeech();
    calls.clear();
  }
}

TEST_F(SpokenPanelTest, ATipRefusedForAMoreUrgentLineIsSpokenOnceTheVoiceIsFree) {
  tts->Synthesis("urgent", TTSController::Most);
  Frame();
  ShowPanel();
  EXPECT_EQ(Heard("[speech refused] tip"), 1);
  EXPECT_EQ(Heard("[speech] tip"), 0);
  AdvanceReal(30);
  EXPECT_EQ(Heard("[speech] tip"), 0) << "no repeat either while the urgent line holds the voice";

  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Heard("[speech] tip"), 1) << "said as soon as the voice is free";
  // The repeat counts from that speech.
  const double due = Panel()->LastTipsTime() + 2.0;
  AdvanceReal(due - engine::Clock::RealTime() - 0.05);
  EXPECT_EQ(Heard("[speech] tip"), 1);
  AdvanceReal(0.1);
  EXPECT_EQ(Heard("[speech] tip"), 2);
}

TEST_F(SpokenPanelTest, ARefusedTipWaitsForTheVoiceOnlyUpToItsLimit) {
  tts->Synthesis("urgent", TTSController::Most);
  Frame();
  ShowPanel();
  ASSERT_EQ(Heard("[speech refused] tip"), 1);
  Clock().AdvanceFrame(shell::SpokenPanel::kTipWaitSeconds + 0.1);
  Frame(2);
  EXPECT_EQ(Heard("[speech refused] tip"), 2) << "tried once more after the wait, never lost";
}

TEST_F(SpokenPanelTest, ALineSaidBesideTheTipIsHeardWholeBeforeAnyRepeat) {
  ShowPanel();
  FinishSpeech();
  const double due = Panel()->LastTipsTime() + 2.0;
  // A reply's result a moment before the repeat is due: the repeat waits for its end.
  AdvanceReal(due - engine::Clock::RealTime() - 0.1);
  TTSInfoPtr result = Panel()->Say("二十级以上才能报名参加比赛");
  ASSERT_TRUE(result && result->succeed);
  const double resultEnd = Panel()->LastTipsTime();
  EXPECT_NEAR(resultEnd, engine::Clock::RealTime() + result->duration / 1000.0, 0.01);
  AdvanceReal(0.2);
  EXPECT_EQ(Heard("[speech] tip"), 1) << "the repeat does not cut the result";
  AdvanceReal(resultEnd + 2.0 - engine::Clock::RealTime() - 0.05);
  EXPECT_EQ(Heard("[speech] tip"), 1);
  AdvanceReal(0.1);
  EXPECT_EQ(Heard("[speech] tip"), 2) << "due again once the result's end plus the delay passed";
}

TEST_F(SpokenPanelTest, TheRepeatCutsNoOtherLineAndWaitsForAQuestionThatTakesTheScreen) {
  ShowPanel();
  FinishSpeech();
  // Another line holds the voice when the repeat comes due (a question's cancel): it is heard
  // whole, the repeat comes once the voice is free.
  AdvanceReal(Panel()->LastTipsTime() + 2.0 - engine::Clock::RealTime() - 0.1);
  tts->Synthesis("已取消退出", TTSController::Normal);
  AdvanceReal(0.2);
  EXPECT_EQ(Heard("[speech] tip"), 1) << "the line is not cut";
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Heard("[speech] tip"), 2) << "said once the voice is free";
  FinishSpeech();

  // A question takes the screen (its gestures captured): no repeat below it until it is gone.
  engine::Gestures& gestures = engine::Gestures::Instance();
  const int first = gestures.NextToken();
  const int token = gestures.Add(engine::GestureKind::DoubleTap, [](const engine::Gesture&) {});
  gestures.Capture(first, token);
  AdvanceReal(Panel()->LastTipsTime() + 30 - engine::Clock::RealTime());
  EXPECT_EQ(Heard("[speech] tip"), 2);
  gestures.Release(first);
  gestures.Remove(token);
  Frame();
  EXPECT_EQ(Heard("[speech] tip"), 3) << "due since, said once the question is gone";
}

TEST_F(SpokenPanelTest, LinesRefusedForAMoreUrgentOneAreSaidInTheirOrderOnceTheVoiceIsFree) {
  ShowPanel();
  FinishSpeech();
  tts->Synthesis("urgent", TTSController::Most);
  Frame();
  Panel()->Say("你被抓住了");
  Panel()->Say("欢迎来参加婚礼");
  EXPECT_EQ(Heard("[speech refused] "), 2);
  AdvanceReal(5);
  EXPECT_EQ(Heard("[speech] 你被抓住了"), 0) << "the urgent line is not cut";
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Heard("[speech] 你被抓住了"), 1);
  EXPECT_EQ(Heard("[speech] 欢迎来参加婚礼"), 0) << "the second waits for the first";
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Heard("[speech] 欢迎来参加婚礼"), 1);

  // A line still waiting when the panel hides is not said over what comes next.
  tts->Synthesis("urgent", TTSController::Most);
  Frame();
  Panel()->Say("倒计时");
  ViewManager::GetInstance().HideView<TipPanel>();
  FinishSpeech();
  Frame(2);
  EXPECT_EQ(Heard("[speech] 倒计时"), 0);
}

TEST_F(SpokenPanelTest, WhatThePanelJoinedEndsWhenItHidesAndTheRoleIsGivenBack) {
  TipPanel::joinOnShow = true;
  ShowPanel();
  EXPECT_EQ(Heard("role.hold"), 1);
  engine::Gestures::Instance().DoubleTap(10, 10);
  OnPoke.Raise(1);
  ui::TouchMenu::OnTouchSelect.Raise(2);
  EXPECT_TRUE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_TRUE(ui::TouchList::OnSwipeRight2Fingers.Raise(true));
  EXPECT_EQ(ran, (std::vector<std::string>{"doubleTap", "poke 1", "menu 2", "next", "prev 2"}));

  ViewManager::GetInstance().HideView<TipPanel>();
  Frame();
  EXPECT_EQ(Heard("role.free"), 1);
  EXPECT_FALSE(Panel()->Joined());
  EXPECT_EQ(Listeners(engine::GestureKind::DoubleTap), 0);
  EXPECT_EQ(Listeners(engine::GestureKind::SwipeEnd), 0);
  ran.clear();
  engine::Gestures::Instance().DoubleTap(10, 10);
  OnPoke.Raise(2);
  ui::TouchMenu::OnSwipeLeft.Raise(0);
  EXPECT_FALSE(ui::TouchList::OnSwipeLeft2Fingers.Raise());
  EXPECT_FALSE(ui::TouchList::OnSwipeRight2Fingers.Raise(false));
  EXPECT_TRUE(ran.empty());
  AdvanceReal(60);
  EXPECT_EQ(Heard("[speech] tip"), 1) << "a hidden panel does not repeat its tip";

  // Shown again: joined once, not twice.
  ShowPanel();
  OnPoke.Raise(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"poke 3"}));
}

TEST_F(SpokenPanelTest, TheStandardSwipeIgnoresASlowOneClosesAllDownAndStepsBackUp) {
  using engine::SwipeDirection;
  cfg::Consts::TOUCH_MIN_TIME = 200;
  struct Case {
    const char* name;
    SwipeDirection direction;
    float seconds;
    bool stepsBack;
    bool closesAll;
  };
  const Case cases[] = {
      {"a quick swipe up", SwipeDirection::Up, 0.1f, true, false},
      {"a quick swipe down", SwipeDirection::Down, 0.1f, false, true},
      {"a slow swipe up", SwipeDirection::Up, 0.3f, false, false},
      {"a slow swipe down", SwipeDirection::Down, 0.3f, false, false},
      {"a quick swipe left", SwipeDirection::Left, 0.1f, false, false},
      {"a quick swipe right", SwipeDirection::Right, 0.1f, false, false},
  };
  ViewManager& views = ViewManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    views.ShowView(std::string("TipPanel"));
    views.ShowView(std::string("BackPanel"));
    Frame(4);
    ASSERT_NE(views.GetView<BackPanel>(), nullptr);
    FinishSpeech();
    Frame();
    calls.clear();
    ran.clear();

    engine::Gestures::Instance().Swipe(c.direction, c.seconds);
    FinishSpeech();
    Frame(2);
    EXPECT_EQ(ran.size(), c.stepsBack ? 1u : 0u);
    EXPECT_EQ(views.GetView<BackPanel>()->IsShow(), !c.closesAll);
    EXPECT_EQ(Panel()->IsShow(), !c.closesAll) << "every panel closes, not only the swiped one";
    views.Destroy<BackPanel>();
    views.Destroy<TipPanel>();
    FinishSpeech();
    Frame();
  }
}

TEST_F(SpokenPanelTest, TheRoleIsGivenBackOnlyWhenTheLastPanelHoldingItHides) {
  TipPanel::joinOnShow = true;
  ShowPanel();
  ViewManager::GetInstance().ShowView(std::string("HoldPanel"));
  Frame(4);
  EXPECT_EQ(Heard("role.hold"), 2);
  // Either order: the first to hide leaves the role still, the last gives it back.
  ViewManager::GetInstance().HideView<TipPanel>();
  Frame();
  EXPECT_EQ(Heard("role.free"), 0);
  ViewManager::GetInstance().HideView<HoldPanel>();
  Frame();
  EXPECT_EQ(Heard("role.free"), 1);
  // A hold given back twice counts once.
  ShowPanel();
  ViewManager::GetInstance().HideView<TipPanel>();
  ViewManager::GetInstance().HideView<TipPanel>();
  Frame();
  EXPECT_EQ(Heard("role.free"), 2);
}

TEST_F(SpokenPanelTest, AStepAfterWordsRunsOnlyInTheShowingThatAskedForIt) {
  struct Case {
    const char* name;
    bool hideAndShowAgain;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"the same showing", false, {"then"}},
      // The next showing's tip cuts the words off: their step belongs to the showing before.
      {"shown again before the words end", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    ShowPanel();
    TipPanel* panel = Panel();
    panel->ThenWhileShown(panel->SpeakTip("words"), [panel] { panel->Note("then"); });
    Frame();
    if (c.hideAndShowAgain) {
      ViewManager::GetInstance().HideView<TipPanel>();
      Frame();
      ShowPanel();
    } else {
      FinishSpeech();
    }
    Frame(2);
    EXPECT_EQ(ran, c.ran);
    ViewManager::GetInstance().HideView<TipPanel>();
    Frame();
  }
}

TEST_F(SpokenPanelTest, APanelDestroyedWhileSomethingIsPendingIsNeverReachedAgain) {
  enum class Pending { SpeechEnd, SpeechRoutine, RefusedTip, Event };
  struct Case {
    const char* name;
    Pending pending;
    bool withScene;  // destroyed with its scene object, not through the view manager
  };
  const Case cases[] = {
      {"a speech's finish callback", Pending::SpeechEnd, false},
      {"a speech's finish callback, with the scene", Pending::SpeechEnd, true},
      {"a routine waiting for a speech", Pending::SpeechRoutine, false},
      {"a refused tip waiting for the voice", Pending::RefusedTip, false},
      {"joined events and gestures, with the scene", Pending::Event, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    calls.clear();
    TipPanel::joinOnShow = c.pending == Pending::Event;
    if (c.pending == Pending::RefusedTip) {
      tts->Synthesis("urgent", TTSController::Most);
      Frame();
    }
    ShowPanel();
    TipPanel* panel = Panel();
    TTSInfoPtr line = tts->Synthesis("line", TTSController::Most);
    if (c.pending == Pending::SpeechEnd) panel->WhenSpoken(line, [panel] { panel->Note("end"); });
    if (c.pending == Pending::SpeechRoutine)
      panel->AfterSpeech("Wait", line, [panel] { panel->Note("end"); });

    if (c.withScene) {
      engine::Destroy(&panel->Owner());
      engine::Engine::FlushDestroys();
    } else {
      ViewManager::GetInstance().Destroy<TipPanel>();
    }
    ASSERT_EQ(Panel(), nullptr);
    calls.erase(std::remove(calls.begin(), calls.end(), "[speech] tip"), calls.end());
    if (c.pending == Pending::Event) {
      EXPECT_EQ(Heard("role.free"), 1) << "the role is given back";
      EXPECT_EQ(Listeners(engine::GestureKind::DoubleTap), 0);
    }
    FinishSpeech();
    Frame(2);
    engine::Gestures::Instance().DoubleTap(10, 10);
    OnPoke.Raise(1);
    ui::TouchMenu::OnTouchSelect.Raise(0);
    Clock().AdvanceFrame(shell::SpokenPanel::kTipWaitSeconds + 1);
    AdvanceReal(60);
    EXPECT_TRUE(ran.empty()) << ran.front();
    EXPECT_EQ(Heard("[speech] tip"), 0);
    FinishSpeech();
  }
}

}  // namespace

namespace {

TEST_F(SpokenPanelTest, ATimerOfThePanelCallsWhileItLivesAndIsCancelledWhenItDies) {
  ShowPanel();
  TipPanel* panel = Panel();
  panel->DelayCall(1, [panel] { panel->Note("soon"); });
  panel->DelayCall(5, [panel] { panel->Note("late"); });
  Clock().AdvanceFrame(1.5);
  Frame();
  TimeUtil::Update();
  EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));

  ViewManager::GetInstance().Destroy<TipPanel>();
  ASSERT_EQ(Panel(), nullptr);
  Clock().AdvanceFrame(10);
  Frame();
  TimeUtil::Update();
  EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));
}

}  // namespace

}  // namespace spoken_panel_test
