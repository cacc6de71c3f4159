// The reconnect panel on the lost-connection road: the teardown, the empty scene, the repeated
// tip, the reconnect by double tap once the scene has loaded, and the quit by a downward swipe.
// The connection is lost against the scripted game server; every clock is fake.
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "login/LoginTestEnv.h"

namespace reconnect_panel_test {

using namespace online::msg;
using Status = OnlineMgr::OnlineStatus;
using onlinetest::Record;

namespace {

class ReconnectPanelTest : public onlinetest::OnlineTest {
 protected:
  ReconnectPanel* Panel() { return ViewManager::GetInstance().GetView<ReconnectPanel>(); }
  // Frames until the empty scene's load has ended and the first tip is spoken.
  void UntilReconnectable() {
    ASSERT_TRUE(PumpUntil([&] {
      return Panel() != nullptr && Panel()->GetStage() == ReconnectPanel::Stage::CanReconnect;
    }));
  }
  static int Count(const std::string& call) {
    return static_cast<int>(std::count(Record::calls.begin(), Record::calls.end(), call));
  }
  static std::string LabelText() {
    auto* panel = ViewManager::GetInstance().GetView<ReconnectPanel>();
    return panel ? ui::View::GetLabelText(panel->Owner().FindChild("txt_info")) : "";
  }
};

TEST_F(ReconnectPanelTest, ShowingTearsTheWorldDownThenLoadsTheEmptySceneThenSpeaksTheTip) {
  LoginToOnline();
  ViewManager::GetInstance().ShowView("CreateRolePanel");
  ASSERT_TRUE(Shown("CreateRolePanel"));
  Record::calls.clear();
  server.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return Shown("ReconnectPanel"); }));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->layer(), ui::View::LAYER_ALERT);
  EXPECT_EQ(LabelText(), "text63");
  EXPECT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene);
  EXPECT_FALSE(Shown("CreateRolePanel")) << "every panel is closed, the always-shown ones too";
  EXPECT_FALSE(Called("speak text63 most")) << "nothing is spoken before the scene has loaded";

  UntilReconnectable();
  const std::vector<std::string> order = {"show ReconnectPanel", "worldTeardown", "closeAll all",
                                          "loadScene Empty", "speak text63 most"};
  int last = -1;
  for (const auto& step : order) {
    int at = IndexOf(step);
    EXPECT_GT(at, last) << step;
    last = at;
  }
  EXPECT_FALSE(ConnectingSound()) << "stopped by the lost connection, and by the panel";
  EXPECT_TRUE(Shown("ReconnectPanel"));
}

TEST_F(ReconnectPanelTest, TheTipRepeatsAfterEachSpeechAndThePauseForAsLongAsThePanelShows) {
  LoseTheConnection();
  UntilReconnectable();
  ASSERT_EQ(Count("speak text63 most"), 1);
  // The tip's estimated length, then the configured pause (2 s here), on the real-time clock.
  const double due = Panel()->LastTipsTime() + 2.0;
  ASSERT_GT(due, engine::Clock::RealTime() + 2.0) << "the estimate counts the tip's length";
  AdvanceRealClock(due - engine::Clock::RealTime() - 0.05);
  EXPECT_EQ(Count("speak text63 most"), 1);
  AdvanceRealClock(0.1);
  EXPECT_EQ(Count("speak text63 most"), 2);
  // A tip that is cut off or refused is tried again all the same.
  FinishSpeech();
  AdvanceRealClock(Panel()->LastTipsTime() + 2.1 - engine::Clock::RealTime());
  EXPECT_EQ(Count("speak text63 most"), 3);

  // Hidden (the server sent the player back to the login): no tip, no gesture any more.
  mgr->DoReconnect();
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(server.Send(SBackToLogin()));
  ASSERT_TRUE(PumpUntil([&] { return !Shown("ReconnectPanel"); }));
  EXPECT_EQ(engine::Gestures::Instance().ListenerCount(engine::GestureKind::DoubleTap), 0);
  EXPECT_EQ(engine::Gestures::Instance().ListenerCount(engine::GestureKind::SwipeEnd), 0);
  AdvanceRealClock(60);
  EXPECT_EQ(Count("speak text63 most"), 3);
}

TEST_F(ReconnectPanelTest, ADoubleTapReconnectsOnlyOnceTheEmptySceneHasLoadedOrFailed) {
  for (bool loads : {true, false}) {
    SCOPED_TRACE(loads ? "the empty scene loads" : "the empty scene fails");
    sceneLoads = loads;
    connectionLost = 0;
    LoseTheConnection();
    ASSERT_TRUE(Shown("ReconnectPanel"));
    Record::calls.clear();
    engine::Gestures::Instance().DoubleTap(10, 10);
    EXPECT_FALSE(AuthMgr::Ins().AutoLoginOnAuthed) << "ignored while the empty scene loads";
    EXPECT_FALSE(ConnectingSound());
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);

    UntilReconnectable();
    ViewManager::GetInstance().ShowView("WaitingPanel");
    engine::Gestures::Instance().DoubleTap(10, 10);
    // The account step runs with the auto-login set: it ends by connecting to the remembered
    // server.
    EXPECT_TRUE(AuthMgr::Ins().AutoLoginOnAuthed);
    EXPECT_TRUE(ConnectingSound());
    EXPECT_TRUE(Called("destroy WaitingPanel"));
    Frame();
    EXPECT_FALSE(Cached("ReconnectPanel")) << "the panel destroys itself";
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    // The full login that follows is announced, and the player is online again.
    ASSERT_TRUE(server.Send(SLogin()));
    ASSERT_TRUE(ExpectWhilePumping<CLoginRole>());
    ASSERT_TRUE(server.Send(SLoginFinished()));
    ASSERT_TRUE(PumpUntil([&] {
      if (speech->IsSpeaking()) speech->QueueFinish();
      return mgr->GetOnlineStatus() == Status::Online;
    }));
    EXPECT_TRUE(Called("speak text64 most"));
    server.CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return mgr->CurrentSession() == nullptr; }));
    mgr->DoLogout();
    ASSERT_TRUE(PumpUntil([&] { return Shown("LoginPanel"); }));
  }
}

TEST_F(ReconnectPanelTest, AReconnectThatFailsBringsThePanelBack) {
  LoseTheConnection();
  UntilReconnectable();
  mgr->SetServer("127.0.0.1", testsupport::UnusedLoopbackPort());
  engine::Gestures::Instance().DoubleTap(10, 10);
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));
  ASSERT_TRUE(PumpUntil([&] { return Shown("ReconnectPanel"); }));
  EXPECT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene) << "a new showing";
  UntilReconnectable();
}

// Only a swipe downwards quits; the stage does not matter.
void ExpectOnlyASwipeDownQuits() {
  for (auto d : {engine::SwipeDirection::Up, engine::SwipeDirection::Left,
                 engine::SwipeDirection::DownLeft}) {
    engine::Gestures::Instance().Swipe(d, 0.2f);
  }
  EXPECT_FALSE(engine::Engine::QuitRequested());
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Down, 0.2f);
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(ReconnectPanelTest, ASwipeDownwardsQuitsWhileTheEmptySceneLoads) {
  LoseTheConnection();
  ASSERT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene);
  ExpectOnlyASwipeDownQuits();
}

TEST_F(ReconnectPanelTest, ASwipeDownwardsQuitsOnceThePlayerMayReconnect) {
  LoseTheConnection();
  UntilReconnectable();
  ExpectOnlyASwipeDownQuits();
}

TEST_F(ReconnectPanelTest, AnEmptySceneThatNeverLoadsStillLetsThePlayerReconnect) {
  engine::LogRecorder log;
  LoseTheConnection();
  ASSERT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene);
  AdvanceFrameClock(OnlineMgr::kEmptySceneWaitSeconds);
  EXPECT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::CanReconnect);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "[ReconnectPanel.EmptyScene] the empty scene \"Empty\" did not load "
                           "within 30 s"));
  EXPECT_TRUE(Called("speak text63 most"));
}

TEST_F(ReconnectPanelTest, AShowingFromThePanelCacheMaySpeakTheTipInItsFirstFrame) {
  LoseTheConnection();
  UntilReconnectable();
  ViewManager::GetInstance().HideView(ui::ViewTypeOf<ReconnectPanel>());
  AdvanceRealClock(60);
  Record::calls.clear();
  ViewManager::GetInstance().ShowView("ReconnectPanel");
  ASSERT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene);
  Frame();
  EXPECT_TRUE(Called("speak text63 most")) << "the time of the last tip is kept";
  EXPECT_EQ(Panel()->GetStage(), ReconnectPanel::Stage::LoadEmptyScene);
}

// The panel goes with the scene (the end of a run) without the view manager's destroy: its
// gestures reach nothing of it afterwards.
TEST_F(ReconnectPanelTest, APanelThatWentWithTheSceneIsReachedByNoGesture) {
  LoseTheConnection();
  UntilReconnectable();
  ReconnectPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->Owner().Destroy();
  engine::Engine::FlushDestroys();
  Frame();
  Record::calls.clear();
  engine::Gestures::Instance().DoubleTap(10, 10);
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Down, 0.05f);
  Frame();
  EXPECT_FALSE(AuthMgr::Ins().AutoLoginOnAuthed);
  EXPECT_FALSE(ConnectingSound());
  EXPECT_FALSE(engine::Engine::QuitRequested());
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
}

}  // namespace

}  // namespace reconnect_panel_test
