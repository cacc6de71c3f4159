// The connection manager against the scripted game server: the login handshake, awaited
// replies, keep-alives, time-outs, the lost-connection road and the three logouts. Every
// time-out runs on the fake clocks; waits for the socket threads are bounded loops.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <any>
#include <chrono>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "engine/MainThreadChanger.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "net/MessageRegistry.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"

using namespace online::msg;
using Status = OnlineMgr::OnlineStatus;
using testsupport::ScriptedGameServer;

namespace {

class RecordingHooks : public OnlineHooks {
 public:
  std::vector<std::string> calls;
  std::set<std::string> shown;
  std::map<std::string, std::any> params;
  std::function<void()> confirmOk;
  std::function<void()> pendingSpeech;
  bool auth = true;
  int storedLoginType = 1;
  int platformId = 2;
  std::string host;
  int port = 0;

  bool Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // Index of the first call, or -1.
  int IndexOf(const std::string& call) const {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }
  void FinishSpeech() {
    auto f = std::move(pendingSpeech);
    pendingSpeech = nullptr;
    if (f) f();
  }

  void ShowView(const std::string& panel, const std::any& param, bool modal) override {
    calls.push_back("show " + panel + (modal ? " modal" : ""));
    shown.insert(panel);
    params[panel] = param;
  }
  void HideView(const std::string& panel) override {
    calls.push_back("hide " + panel);
    shown.erase(panel);
  }
  bool IsShow(const std::string& panel) override { return shown.count(panel) != 0; }
  void DestroyView(const std::string& panel) override {
    calls.push_back("destroy " + panel);
    shown.erase(panel);
  }
  void ShowConfirm(const std::string& tip, std::function<void()> onOk) override {
    calls.push_back("confirm " + tip);
    confirmOk = std::move(onOk);
  }
  void CloseAllPanel(bool includeAlwaysShown) override {
    calls.push_back(includeAlwaysShown ? "closeAll all" : "closeAll");
  }
  void DestroyAllPanel() override {
    calls.push_back("destroyAll");
    shown.clear();
  }
  std::string GetText(int id) override { return "text" + std::to_string(id); }
  void Speak(const std::string& text, const std::string&, engine::SpeechPriority priority,
             std::function<void()> onFinish) override {
    calls.push_back("speak " + text + (priority == engine::SpeechPriority::Most ? " most" : ""));
    pendingSpeech = std::move(onFinish);
  }
  void StopSynthesis() override { calls.push_back("stopSpeech"); }
  bool IsAuth() override { return auth; }
  std::string UserId() override { return "user-1"; }
  std::string SessionKey() override { return "secret-key"; }
  std::string AuthDeviceModel() override { return "Pixel"; }
  std::string PermitTicket() override { return "permit-ticket"; }
  void CancelAuth() override { calls.push_back("cancelAuth"); }
  void SetAutoLoginOnAuthed(bool v) override { calls.push_back(v ? "autoLogin 1" : "autoLogin 0"); }
  void ShowPlatformLoginPanel() override { calls.push_back("platformLogin"); }
  std::string PlatformChannel() override { return "web"; }
  int PlatformId() override { return platformId; }
  void OnLoginSuccess(const std::string& id) override { calls.push_back("loginSuccess " + id); }
  void OnRegisterSuccess(const std::string& id) override {
    calls.push_back("registerSuccess " + id);
  }
  void PlayAudioConnecting() override { calls.push_back("connectingSound"); }
  void StopAudioConnecting() override { calls.push_back("stopConnectingSound"); }
  void StopLoginMusic() override { calls.push_back("stopLoginMusic"); }
  bool CurrentServer(std::string& h, int& p) override {
    h = host;
    p = port;
    return !host.empty();
  }
  int StoredLoginType() override { return storedLoginType; }
  void ClearLogin() override { calls.push_back("clearLogin"); }
  void LoadEmptyScene(std::function<void()> onLoaded) override {
    calls.push_back("loadEmptyScene");
    onLoaded();
  }
};

class OnlineMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    engine::Clock::Reset();
    clock = &engine::Clock::UseFakeClock();
    clock->SetFrameStep(0);
    clock->Advance(100);
    engine::Clock::BeginFrame();
    MainThreadChanger::Reset();
    OnlineEvent::Reset();
    online::AllMsgs::ResetFamilies();
    OnlineMgr::Reset();
    hooks = std::make_shared<RecordingHooks>();
    hooks->host = server.Host();
    hooks->port = server.Port();
    OnlineMgr::SetHooks(hooks);
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();
    OnlineEvent::OnConnectionLost.Add([this] { ++connectionLost; });
    OnlineEvent::OnCloseSession.Add([this] { ++closeSession; });
    OnlineEvent::OnLoginFinished.Add([this](bool inBattle) { loginFinished.push_back(inBattle); });
    OnlineEvent::OnDayChanged.Add([this] { ++dayChanged; });
    // The role and the world join these; their calls are recorded in the order of the hooks'.
    OnlineEvent::OnRoleControl.Add([this](bool enabled) {
      hooks->calls.push_back(enabled ? "roleController on" : "roleController off");
    });
    OnlineEvent::OnLogoutAccount.Add([this] { hooks->calls.push_back("logoutAccountEvent"); });
    OnlineEvent::OnWorldTeardown.Add([this] { hooks->calls.push_back("worldTeardown"); });
  }

  void TearDown() override {
    OnlineMgr::Reset();
    MainThreadChanger::Reset();
    OnlineEvent::Reset();
    engine::Clock::Reset();
  }

  // One frame of the main loop: the main-thread queue is drained before the manager's update.
  void Frame() {
    engine::Clock::BeginFrame();
    engine::Log::DeliverPending();
    MainThreadChanger::Ins().Update();
    mgr->Update();
  }

  template <class Pred>
  bool PumpUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Frame();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }

  // Waits, without running frames, for state that socket threads write.
  template <class Pred>
  static bool WaitFor(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }

  // Waits for the server to read a frame of M while the main loop keeps running (the client's
  // answer may need a frame of the main loop first).
  template <class M>
  std::shared_ptr<M> ExpectWhilePumping() {
    auto read = std::async(std::launch::async, [this] { return server.Expect<M>(); });
    PumpUntil([&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return read.get();
  }

  void AdvanceFrameClock(double s) {
    clock->AdvanceFrame(s);
    Frame();
  }
  void AdvanceRealClock(double s) {
    clock->AdvanceReal(s);
    Frame();
  }

  // Connects (DoLogin) and answers up to the online state; returns the login message.
  std::shared_ptr<CLoginNew> LoginToOnline(bool inBattle = false) {
    mgr->DoLogin();
    EXPECT_TRUE(server.AcceptClient());
    auto login = server.Expect<CLoginNew>();
    EXPECT_TRUE(login);
    EXPECT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
    SLogin ok;
    ok.code = 0;
    ok.roleId = 55;
    ok.userId = "user-1";
    ok.serverId = 3;
    EXPECT_TRUE(server.Send(ok));
    auto role = ExpectWhilePumping<CLoginRole>();
    EXPECT_TRUE(role);
    if (role) {
      EXPECT_EQ(role->roleId, 55);
    }
    SLoginRole loginRole;
    loginRole.roleId = 55;
    SLoginFinished finished;
    finished.isInBattle = inBattle;
    EXPECT_TRUE(server.SendBatch({&loginRole, &finished}));
    EXPECT_TRUE(PumpUntil([&] {
      if (hooks->pendingSpeech) hooks->FinishSpeech();
      return mgr->GetOnlineStatus() == Status::Online;
    }));
    return login;
  }

  ScriptedGameServer server;
  engine::FakeClock* clock = nullptr;
  std::shared_ptr<RecordingHooks> hooks;
  OnlineMgr* mgr = nullptr;
  int connectionLost = 0;
  int closeSession = 0;
  int dayChanged = 0;
  std::vector<bool> loginFinished;
};

}  // namespace

TEST_F(OnlineMgrTest, FirstLoginSendsCLoginNewAndReachesOnline) {
  engine::LogRecorder log;
  mgr->SetDebug(true);  // the debug build logs message names: still no secrets
  auto login = LoginToOnline(true);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->userId, "user-1");
  EXPECT_EQ(login->sessionKey, "secret-key");
  EXPECT_FALSE(login->isreal);
  EXPECT_EQ(login->age, 0);
  EXPECT_EQ(login->deviceModel, "Pixel");
  EXPECT_EQ(login->platformType, 1);

  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "Login 127.0.0.1 port:" + std::to_string(server.Port())));
  EXPECT_TRUE(log.Contains("[online]connect:gameserver=127.0.0.1,port="));
  EXPECT_TRUE(log.Contains("[online]send online::msg::CLoginNew"));
  EXPECT_FALSE(log.Contains("secret-key"));
  EXPECT_TRUE(hooks->Called("connectingSound"));
  EXPECT_TRUE(hooks->Called("show WaitingPanel modal"));
  EXPECT_TRUE(hooks->Called("loginSuccess user-1"));
  EXPECT_TRUE(hooks->Called("stopLoginMusic"));
  EXPECT_FALSE(hooks->Called("speak text64 most")) << "a first login is not announced";
  EXPECT_EQ(mgr->UserId(), "user-1");
  EXPECT_EQ(mgr->ServerId(), 3);
  EXPECT_TRUE(mgr->HasLogined());
  EXPECT_EQ(loginFinished, std::vector<bool>{true});
  EXPECT_FALSE(hooks->IsShow("WaitingPanel"));
}

TEST_F(OnlineMgrTest, PermitLoginSendsCLoginCheckPermit) {
  hooks->storedLoginType = OnlineMgr::kLoginTypePermit;
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  auto permit = server.Expect<CLoginCheckPermit>();
  ASSERT_TRUE(permit);
  EXPECT_EQ(permit->platformType, 3);
  EXPECT_EQ(permit->channel, "web");
  EXPECT_EQ(permit->ticket, "permit-ticket");
  EXPECT_EQ(permit->ai, "cdooe_mbadjlbe");
  EXPECT_EQ(permit->fct, "2");
  EXPECT_EQ(permit->deviceUID, "");
  EXPECT_EQ(permit->sessionKey, "secret-key");
  EXPECT_EQ(permit->user, "user-1");
}

TEST_F(OnlineMgrTest, UnauthenticatedLoginStartsThePlatformLogin) {
  hooks->auth = false;
  mgr->DoLogin();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("autoLogin 1"));
  EXPECT_TRUE(hooks->Called("platformLogin"));
  EXPECT_TRUE(hooks->Called("show MistPanel"));
}

TEST_F(OnlineMgrTest, KeepAliveIsAnsweredOnTheSocketThreadWithoutTheMainLoop) {
  LoginToOnline();
  KeepAlive ping;
  ping.time = 1234;
  ASSERT_TRUE(server.Send(ping));
  auto pong = server.Expect<KeepAlive>();  // no Frame() in between
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->time, 0);
  EXPECT_EQ(mgr->QueuedCount(), 0u) << "keep-alives are never queued";
}

TEST_F(OnlineMgrTest, SixtySecondsWithoutKeepAliveCloseTheConnection) {
  engine::LogRecorder log;
  LoginToOnline();
  // Other messages do not count as signs of life.
  AdvanceRealClock(30);
  ASSERT_TRUE(server.Send(SDayChanged()));
  ASSERT_TRUE(PumpUntil([&] { return dayChanged == 1; }));
  AdvanceRealClock(29.9);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online);
  AdvanceRealClock(0.1);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[online]check keep alive error, close connection."));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_EQ(connectionLost, 0);
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_TRUE(hooks->Called("show ReconnectPanel"));
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(OnlineMgrTest, AKeepAliveRenewsTheDeadlineAndDebugBuildsDoNotCheck) {
  LoginToOnline();
  AdvanceRealClock(50);
  KeepAlive ping;
  ASSERT_TRUE(server.Send(ping));
  ASSERT_TRUE(server.Expect<KeepAlive>());
  // The time stamp is posted to the main-thread queue: run frames until it has landed.
  ASSERT_TRUE(PumpUntil([&] { return MainThreadChanger::Ins().Count() == 0; }));
  Frame();
  AdvanceRealClock(59);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online);
  mgr->SetDebug(true);
  AdvanceRealClock(100);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online);
}

TEST_F(OnlineMgrTest, ConnectOnlyFromIdle) {
  engine::LogRecorder log;
  // Nobody listens there: the state stays Connecting until the next frame handles the refusal
  // (a listening server could complete the connect on the pool first).
  int port = testsupport::UnusedLoopbackPort();
  mgr->Connect("127.0.0.1", port);
  mgr->Connect("127.0.0.1", port);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[online]cannot connect on status Connecting"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Connecting);
}

TEST_F(OnlineMgrTest, NoAnswerWithinTwelveSecondsLogsOutToTheLoginPanel) {
  engine::LogRecorder log;
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
  // The server stays silent.
  AdvanceFrameClock(11.9);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Logining);
  EXPECT_FALSE(log.Contains("no login within"));
  AdvanceFrameClock(0.1);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[online]no login within 12 s on status Logining"));
  EXPECT_EQ(closeSession, 1);
  EXPECT_TRUE(hooks->Called("cancelAuth"));
  EXPECT_TRUE(hooks->Called("destroyAll"));
  ASSERT_TRUE(hooks->Called("show LoginPanel"));
  EXPECT_TRUE(std::any_cast<bool>(hooks->params["LoginPanel"]));
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_FALSE(hooks->Called("show ReconnectPanel")) << "never logged in";
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(OnlineMgrTest, RefusedConnectBeforeTheFirstLoginEndsIdle) {
  mgr->Connect("127.0.0.1", testsupport::UnusedLoopbackPort());
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("hide WaitingPanel"));
  EXPECT_TRUE(hooks->Called("stopConnectingSound"));
  EXPECT_FALSE(hooks->Called("show ReconnectPanel"));
  // The armed deadline later finds Idle and does nothing.
  AdvanceFrameClock(12);
  EXPECT_EQ(closeSession, 0);
}

TEST_F(OnlineMgrTest, NewRoleIsCreatedAndAMissingLoginFinishedEndsTheWaitThenTimesOut) {
  engine::LogRecorder log;
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  SLogin noRole;
  noRole.code = 1;
  noRole.userId = "user-1";
  noRole.selectRoleType = true;
  ASSERT_TRUE(server.Send(noRole));
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Creating; }));
  EXPECT_TRUE(hooks->Called("hide WaitingPanel"));
  EXPECT_TRUE(hooks->Called("hide LoginPanel"));
  ASSERT_TRUE(hooks->Called("show CreateRolePanel"));
  EXPECT_TRUE(std::any_cast<bool>(hooks->params["CreateRolePanel"]));
  EXPECT_LT(hooks->IndexOf("registerSuccess user-1"), hooks->IndexOf("loginSuccess user-1"));
  // The connect/login deadline passes without effect while the player creates the role.
  AdvanceFrameClock(12);
  AdvanceFrameClock(30);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Creating);
  EXPECT_FALSE(hooks->Called("show LoginPanel"));

  mgr->OnCreateRoleSuccess(808);
  EXPECT_TRUE(mgr->IsNewUser());
  EXPECT_TRUE(hooks->Called("destroy LoginPanel"));
  auto role = server.Expect<CLoginRole>();
  ASSERT_TRUE(role);
  EXPECT_EQ(role->roleId, 808);
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SLoginFinished::TYPE});

  // The awaited reply (real clock): the waiting panel at 0.1 s, the give-up at 12.1 s, which
  // keeps the connection.
  AdvanceRealClock(0.1);
  EXPECT_TRUE(hooks->IsShow("WaitingPanel"));
  AdvanceRealClock(12);
  EXPECT_FALSE(hooks->IsShow("WaitingPanel"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "[OnlineMgr.CheckWaitingMessage]No msg reply, 2097159,"));
  EXPECT_TRUE(hooks->Called("closeAll"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Creating);
  EXPECT_NE(mgr->CurrentSession(), nullptr) << "the connection is kept";
  EXPECT_TRUE(mgr->WaittingMsgIds().empty());

  // The role login's own deadline (frame clock), 12 s after the role was created: the login
  // is given up as a connect/login time-out is.
  AdvanceFrameClock(11.9);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Creating);
  AdvanceFrameClock(0.1);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[online]no login within 12 s on status Creating"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_EQ(closeSession, 1);
  EXPECT_TRUE(hooks->Called("show LoginPanel"));
  EXPECT_TRUE(server.WaitForClientClose());
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_FALSE(hooks->Called("show ReconnectPanel"));
}

TEST_F(OnlineMgrTest, RefusedLoginLogsOutByCode) {
  struct Case {
    int code;
    std::string tips;
    int platformId;
    std::string panel;
  };
  const std::vector<Case> cases = {
      {13, "", 2, "LoginPanel"},
      {5, "", 2, "PreloginPanel"},
      {5, "", 0, "LoginPanel"},
      {7, "server says no", 2, "PreloginPanel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " tips '" + c.tips + "'");
    engine::LogRecorder log;
    hooks->calls.clear();
    hooks->platformId = c.platformId;
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    SLogin refused;
    refused.code = c.code;
    refused.tips = c.tips;
    ASSERT_TRUE(server.Send(refused));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("[online]login error. code="); }));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "[online]login error. code=" + std::to_string(c.code)));
    if (!c.tips.empty()) {
      EXPECT_TRUE(hooks->Called("speak " + c.tips));
      EXPECT_FALSE(hooks->Called("show " + c.panel)) << "logs out only after the tip";
      hooks->FinishSpeech();
    }
    EXPECT_TRUE(hooks->Called("show " + c.panel));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    ASSERT_TRUE(PumpUntil([&] { return mgr->CurrentSession() == nullptr; }));
    Frame();
  }
}

TEST_F(OnlineMgrTest, AwaitedRepliesShowTheWaitingPanelAndEndTheWait) {
  LoginToOnline();
  hooks->calls.clear();
  CCreateRole req;
  mgr->Send<SCreateRole>(req);
  AdvanceRealClock(0.05);
  EXPECT_FALSE(hooks->IsShow("WaitingPanel"));
  AdvanceRealClock(0.05);
  EXPECT_TRUE(hooks->IsShow("WaitingPanel"));
  ASSERT_TRUE(server.Expect<CCreateRole>());

  // A reply that is not awaited leaves the wait running.
  ASSERT_TRUE(server.Send(SDayChanged()));
  ASSERT_TRUE(PumpUntil([&] { return dayChanged == 1; }));
  EXPECT_TRUE(hooks->IsShow("WaitingPanel"));
  SCreateRole reply;
  ASSERT_TRUE(server.Send(reply));
  ASSERT_TRUE(PumpUntil([&] { return !hooks->IsShow("WaitingPanel"); }));
  EXPECT_TRUE(mgr->WaittingMsgIds().empty());
  Frame();
  EXPECT_FALSE(mgr->IsWaiting());

  // Without the delay the panel shows at the next check.
  mgr->Send(req, false, {SCreateRole::TYPE, SLoginRole::TYPE});
  Frame();
  EXPECT_TRUE(hooks->IsShow("WaitingPanel"));
  // A later awaited send replaces the set and restarts the clock.
  AdvanceRealClock(10);
  mgr->Send<SGetAccountBind>(CGetAccountBind());
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SGetAccountBind::TYPE});
  SLoginRole earlier;
  earlier.logout_state = true;
  ASSERT_TRUE(server.Send(earlier));
  ASSERT_TRUE(PumpUntil([&] { return mgr->LogoutState(); }));
  AdvanceRealClock(5);
  EXPECT_TRUE(mgr->IsWaiting()) << "12.1 s count from the latest send";
  SGetAccountBind bind;
  ASSERT_TRUE(server.Send(bind));
  ASSERT_TRUE(PumpUntil([&] { return mgr->WaittingMsgIds().empty(); }));
}

TEST_F(OnlineMgrTest, LostConnectionShowsTheReconnectPanelAndTheReloginIsAnnounced) {
  LoginToOnline();
  auto first = mgr->CurrentSession();
  ASSERT_TRUE(first);
  server.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("show ReconnectPanel"));
  EXPECT_TRUE(mgr->HasLogined());

  hooks->calls.clear();
  mgr->DoReconnect();
  // Connecting, or already Logining when the pool completed the connect at once.
  EXPECT_NE(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("connectingSound"));
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
  SLogin ok;
  ASSERT_TRUE(server.Send(ok));
  ASSERT_TRUE(ExpectWhilePumping<CLoginRole>());
  ASSERT_TRUE(server.Send(SLoginFinished()));
  ASSERT_TRUE(PumpUntil([&] { return hooks->pendingSpeech != nullptr; }));
  EXPECT_GT(mgr->CurrentSession()->getId(), first->getId());
  EXPECT_LT(hooks->IndexOf("roleController off"), hooks->IndexOf("speak text64 most"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Logining) << "online only once spoken";
  hooks->FinishSpeech();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online);
  EXPECT_TRUE(hooks->Called("roleController on"));
  EXPECT_TRUE(hooks->Called("destroy ReconnectPanel"));
  EXPECT_EQ(loginFinished.size(), 2u);
}

TEST_F(OnlineMgrTest, DoReconnectNeedsIdleNoSessionAndAFinishedLogin) {
  mgr->SetServer(server.Host(), server.Port());
  mgr->DoReconnect();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle) << "before the first finished login";
  LoginToOnline();
  mgr->DoReconnect();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online) << "while a session exists";
}

TEST_F(OnlineMgrTest, AnAwaitedSendWithoutASessionIsKeptForTheRelogin) {
  LoginToOnline();
  server.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  // Nothing awaited, no session: lost.
  mgr->Send(CGetAccountBindCaptcha());
  EXPECT_EQ(mgr->LastSendMsg(), nullptr);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  // Awaited: kept, and the connect starts.
  CAccountBind bind;
  bind.account = "a@b";
  mgr->Send<SAccountBind>(bind);
  ASSERT_NE(mgr->LastSendMsg(), nullptr);
  // Connecting, or already Logining when the pool completed the connect at once.
  EXPECT_NE(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("connectingSound"));
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(server.Send(SReloginFinished()));
  ASSERT_TRUE(PumpUntil([&] { return mgr->LastSendMsg() == nullptr; }));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online);
  auto resent = ExpectWhilePumping<CAccountBind>();
  ASSERT_TRUE(resent);
  EXPECT_EQ(resent->account, "a@b");
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SAccountBind::TYPE});
}

TEST_F(OnlineMgrTest, UnknownTypesAreSkippedAndAThrowingHandlerDoesNotStopTheFrame) {
  engine::LogRecorder log;
  LoginToOnline();
  int days = 0;
  SDayChanged::handler.Add([](SDayChanged&) { throw std::runtime_error("listener broke"); });
  OnlineEvent::OnDayChanged.Add([&] { ++days; });
  ASSERT_TRUE(server.SendFrame(0x5600001, {9, 9, 9}));
  SDayChanged a;
  SLogoutAccount account;
  account.logout_state = true;
  ASSERT_TRUE(server.SendBatch({&a, &account}));
  ASSERT_TRUE(PumpUntil([&] { return mgr->LogoutState(); }));
  EXPECT_EQ(days, 1);
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "listener broke"));
  EXPECT_TRUE(hooks->Called("logoutAccountEvent"));
  EXPECT_NE(mgr->CurrentSession(), nullptr);
  SDayChanged::handler.Clear();
}

TEST_F(OnlineMgrTest, BackToLoginAsksFirstThenLogsOut) {
  LoginToOnline();
  ASSERT_TRUE(server.Send(SBackToLogin()));
  ASSERT_TRUE(PumpUntil([&] { return hooks->confirmOk != nullptr; }));
  EXPECT_TRUE(hooks->Called("hide ReconnectPanel"));
  EXPECT_TRUE(hooks->Called("confirm text7"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Online) << "nothing changes until confirmed";
  hooks->confirmOk();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_FALSE(mgr->HasLogined());
  EXPECT_EQ(closeSession, 1);
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_FALSE(hooks->Called("show ReconnectPanel"));
}

TEST_F(OnlineMgrTest, ClearLoginTearsTheWorldDownAndOpensThePreLoginPanel) {
  LoginToOnline();
  hooks->calls.clear();
  ASSERT_TRUE(server.Send(SClearLogin()));
  ASSERT_TRUE(PumpUntil([&] { return hooks->Called("show PreloginPanel"); }));
  std::vector<std::string> order = {"clearLogin", "cancelAuth",     "worldTeardown",
                                    "destroyAll", "loadEmptyScene", "show PreloginPanel"};
  int last = -1;
  for (const auto& step : order) {
    int at = hooks->IndexOf(step);
    EXPECT_GT(at, last) << step;
    last = at;
  }
  EXPECT_EQ(std::any_cast<int>(hooks->params["PreloginPanel"]), 1);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
}

TEST_F(OnlineMgrTest, TheDisconnectOfAnEarlierSessionLeavesANewerConnectAlone) {
  LoginToOnline();
  mgr->DoLogout();  // closes the session; its disconnect handling comes next frame
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
  Frame();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Logining);
  EXPECT_NE(mgr->CurrentSession(), nullptr);
  EXPECT_TRUE(hooks->IsShow("WaitingPanel"));
}

TEST_F(OnlineMgrTest, SendMessageBuildsARequestFromTypeAndBody) {
  LoginToOnline();
  Share::Octets body;
  body.push(std::string("acc"));
  mgr->SendMessage(CGetAccountBindCaptcha::TYPE, &body, SGetAccountBindCaptcha::TYPE);
  auto got = server.Expect<CGetAccountBindCaptcha>();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->account, "acc");
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SGetAccountBindCaptcha::TYPE});
  mgr->SendMessage(0x7777777, &body, 0);
  mgr->SendMessage(CGetAccountBindCaptcha::TYPE, nullptr, 0);
  Share::Octets bad;
  bad.push(std::int32_t{50});
  mgr->SendMessage(CGetAccountBindCaptcha::TYPE, &bad, 0);
  mgr->LogoutAccount();
  EXPECT_TRUE(server.Expect<CLogoutAccount>()) << "the unknown and broken requests were not sent";
}

TEST_F(OnlineMgrTest, AServerThatFloodsKeepAlivesAndNeverReadsLosesTheConnection) {
  engine::LogRecorder log;
  LoginToOnline();
  // Each keep-alive is answered; with nobody reading the answers, they pile up in the send
  // queue until its bound closes the session.
  std::vector<std::uint8_t> flood;
  for (int i = 0; i < 4096; ++i) {
    auto frame = ScriptedGameServer::FrameBytes(KeepAlive());
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.SendRaw(flood) && connectionLost == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    Frame();
  }
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "closed: send queue full: "));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error, "[online]OnDelSession"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(hooks->Called("show ReconnectPanel")) << "the lost-connection road";
  EXPECT_EQ(mgr->CurrentSession(), nullptr);
}

TEST_F(OnlineMgrTest, MessagesQueuedFromAnEndedSessionAreDropped) {
  {
    SCOPED_TRACE("a clear-login and a login-finished in one write");
    LoginToOnline();
    hooks->calls.clear();
    SClearLogin clear;
    SLoginFinished finished;
    ASSERT_TRUE(server.SendBatch({&clear, &finished}));
    ASSERT_TRUE(WaitFor([&] { return mgr->QueuedCount() == 2; }));
    Frame();  // the clear-login logs out; the login-finished behind it is of that session
    EXPECT_TRUE(hooks->Called("show PreloginPanel"));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    EXPECT_FALSE(mgr->HasLogined());
    EXPECT_EQ(loginFinished.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
    EXPECT_FALSE(hooks->Called("show ReconnectPanel"));
    EXPECT_FALSE(hooks->Called("destroy LoginPanel"));
  }
  {
    SCOPED_TRACE("a login reply queued when the time-out logs out");
    hooks->calls.clear();
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
    // The reply lands in the queue while the time-out's logout runs.
    auto token = OnlineEvent::OnCloseSession.Add([&] {
      SLogin ok;
      ok.code = 0;
      ASSERT_TRUE(server.Send(ok));
      ASSERT_TRUE(WaitFor([&] { return mgr->QueuedCount() == 1; }));
    });
    AdvanceFrameClock(12);
    OnlineEvent::OnCloseSession.Remove(token);
    EXPECT_TRUE(hooks->Called("show LoginPanel"));
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));
    Frame();
    EXPECT_FALSE(hooks->IsShow("WaitingPanel"));
    EXPECT_FALSE(hooks->Called("loginSuccess user-1"));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  }
  {
    SCOPED_TRACE("a login reply queued when the server closes the connection");
    hooks->calls.clear();
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    SLogin ok;
    ok.code = 0;
    ASSERT_TRUE(server.Send(ok));
    server.CloseClient();
    // Queued, and its session closed (the disconnect handling is posted right after).
    ASSERT_TRUE(
        WaitFor([&] { return mgr->QueuedCount() == 1 && mgr->CurrentSession() == nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 3; }));
    EXPECT_FALSE(hooks->IsShow("WaitingPanel"));
    EXPECT_FALSE(hooks->Called("loginSuccess user-1"));
    EXPECT_EQ(mgr->QueuedCount(), 0u);
  }
}
