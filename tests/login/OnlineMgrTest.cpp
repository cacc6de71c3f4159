// The connection manager against the scripted game server: the login handshake, awaited
// replies, keep-alives, time-outs, the lost-connection road and the three logouts. Every
// time-out runs on the fake clocks; waits for the socket threads are bounded loops.
#include <set>
#include <vector>

#include "login/LoginMethodPanel.h"
#include "login/LoginTestEnv.h"
#include "login/OnlineEvent.h"

namespace online_mgr_test {

using namespace online::msg;
using Status = OnlineMgr::OnlineStatus;
using onlinetest::Record;
using testsupport::ScriptedGameServer;

namespace {

class OnlineMgrTest : public onlinetest::OnlineTest {};

TEST_F(OnlineMgrTest, FirstLoginSendsCLoginNewAndReachesOnline) {
  engine::LogRecorder log;
  mgr->SetDebug(true);  // the debug build logs message names: still no secrets
  LoginMgr::Instance().PlayLoginMusic();
  ASSERT_TRUE(LoginMgr::Instance().LoginMusicOn());
  auto login = LoginToOnline(true);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->userId, "user-1");
  EXPECT_EQ(login->sessionKey, "secret-key");
  EXPECT_FALSE(login->isreal);
  EXPECT_EQ(login->age, 0);
  EXPECT_EQ(login->deviceModel, "Pixel");
  EXPECT_EQ(login->platformType, 4);  // the stored login method

  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "Login 127.0.0.1 port:" + std::to_string(server.Port())));
  EXPECT_TRUE(log.Contains("[online]connect:gameserver=127.0.0.1,port="));
  EXPECT_TRUE(log.Contains("[online]send online::msg::CLoginNew"));
  EXPECT_FALSE(log.Contains("secret-key"));
  EXPECT_LT(IndexOf("connectingSound on"), IndexOf("connectingSound off"));
  EXPECT_GE(IndexOf("connectingSound on"), 0);
  EXPECT_TRUE(Called("show WaitingPanel"));
  EXPECT_TRUE(Modal("WaitingPanel"));
  EXPECT_FALSE(LoginMgr::Instance().LoginMusicOn()) << "the role's login ends the login music";
  EXPECT_FALSE(Called("speak text64 most")) << "a first login is not announced";
  EXPECT_EQ(mgr->UserId(), "user-1");
  EXPECT_EQ(mgr->ServerId(), 3);
  EXPECT_TRUE(mgr->HasLogined());
  EXPECT_EQ(loginFinished, std::vector<bool>{true});
  EXPECT_FALSE(Shown("WaitingPanel"));
}

TEST_F(OnlineMgrTest, PermitLoginSendsCLoginCheckPermit) {
  Settings::Instance().SaveLoginType(OnlineMgr::kLoginTypePermit);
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
  engine::LogRecorder log;
  AuthMgr::Ins().CancelAuth();
  mgr->DoLogin();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  // The accepted account connects by itself; on Android without a stored login the platform
  // offers the choice of login method.
  EXPECT_TRUE(AuthMgr::Ins().AutoLoginOnAuthed);
  ASSERT_TRUE(PumpUntil([] { return Called("show PreloginPanel"); }));
  EXPECT_FALSE(server.AcceptClient(std::chrono::milliseconds(50))) << "nothing is sent unsigned";
  // The mist panel is asked for by name; this client has none yet.
  EXPECT_TRUE(log.Contains("[ViewManager.ShowView] MistPanel not available"));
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
  EXPECT_TRUE(Called("show ReconnectPanel"));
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

// A logout the role made itself silences the login panel about that one closed connection
// only: a later connection lost by the network is spoken again.
TEST_F(OnlineMgrTest, TheNextConnectForgetsALogoutTheRoleMadeItself) {
  mgr->DisconnectByRole = true;
  mgr->Connect("127.0.0.1", testsupport::UnusedLoopbackPort());
  EXPECT_FALSE(mgr->DisconnectByRole);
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
  EXPECT_TRUE(Called("closeSession signedOut"));
  // Every panel is destroyed (the waiting panel with them), then the login panel opens.
  EXPECT_LT(IndexOf("destroy WaitingPanel"), IndexOf("show LoginPanel"));
  ASSERT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(std::any_cast<bool>(Record::params["LoginPanel"]));
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_FALSE(ConnectingSound()) << "the closed connection ends the connecting sound";
  EXPECT_FALSE(Called("show ReconnectPanel")) << "never logged in";
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(OnlineMgrTest, RefusedConnectBeforeTheFirstLoginEndsIdle) {
  mgr->Connect("127.0.0.1", testsupport::UnusedLoopbackPort());
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(Called("hide WaitingPanel"));
  EXPECT_FALSE(ConnectingSound());
  EXPECT_FALSE(Called("show ReconnectPanel"));
  // The armed deadline later finds Idle and does nothing.
  AdvanceFrameClock(12);
  EXPECT_EQ(closeSession, 0);
}

TEST_F(OnlineMgrTest, NewRoleIsCreatedAndAMissingLoginFinishedEndsTheWaitThenTimesOut) {
  engine::LogRecorder log;
  ViewManager::GetInstance().ShowView("LoginPanel");  // the player logs in from it
  ASSERT_TRUE(Shown("LoginPanel"));
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  SLogin noRole;
  noRole.code = 1;
  noRole.userId = "user-1";
  noRole.selectRoleType = true;
  ASSERT_TRUE(server.Send(noRole));
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Creating; }));
  EXPECT_TRUE(Called("hide WaitingPanel"));
  EXPECT_TRUE(Called("hide LoginPanel"));
  ASSERT_TRUE(Shown("CreateRolePanel"));
  EXPECT_TRUE(std::any_cast<bool>(Record::params["CreateRolePanel"]));
  EXPECT_EQ(mgr->UserId(), "user-1");
  // The connect/login deadline passes without effect while the player creates the role.
  AdvanceFrameClock(12);
  AdvanceFrameClock(30);
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Creating);
  EXPECT_FALSE(Shown("LoginPanel"));

  mgr->OnCreateRoleSuccess(808);
  EXPECT_TRUE(mgr->IsNewUser());
  EXPECT_TRUE(Called("destroy LoginPanel"));
  EXPECT_FALSE(Cached("LoginPanel"));
  auto role = server.Expect<CLoginRole>();
  ASSERT_TRUE(role);
  EXPECT_EQ(role->roleId, 808);
  EXPECT_EQ(mgr->WaittingMsgIds(), std::set<std::int32_t>{SLoginFinished::TYPE});

  // The awaited reply (real clock): the waiting panel at 0.1 s, the give-up at 12.1 s, which
  // keeps the connection, tells which replies it gave up on and closes the panels without speech.
  std::vector<std::set<std::int32_t>> gaveUp;
  const auto gaveUpToken = OnlineEvent::OnReplyWaitGaveUp.Add(
      [&](const std::set<std::int32_t>& awaited) { gaveUp.push_back(awaited); });
  AdvanceRealClock(0.1);
  EXPECT_TRUE(Shown("WaitingPanel"));
  EXPECT_TRUE(Shown("CreateRolePanel"));
  AdvanceRealClock(12);
  EXPECT_FALSE(Shown("WaitingPanel"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "[OnlineMgr.CheckWaitingMessage]No msg reply, 2097159,"));
  EXPECT_EQ(gaveUp, (std::vector<std::set<std::int32_t>>{{SLoginFinished::TYPE}}));
  OnlineEvent::OnReplyWaitGaveUp.Remove(gaveUpToken);
  EXPECT_TRUE(Called("closeAll"));
  EXPECT_FALSE(Shown("CreateRolePanel"));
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
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(server.WaitForClientClose());
  Frame();
  EXPECT_EQ(connectionLost, 1);
  EXPECT_FALSE(Called("show ReconnectPanel"));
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
    ViewManager::GetInstance().DestroyAll();
    Record::calls.clear();
    SignIn();  // the previous case's logout forgot the account
    PlatformMgr::Instance().SetPlatform(c.platformId);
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
      ASSERT_TRUE(PumpUntil([&] { return Called("speak " + c.tips); }));
      EXPECT_FALSE(Called("show " + c.panel)) << "logs out only after the tip";
      FinishSpeech();
      ASSERT_TRUE(PumpUntil([&] { return Called("show " + c.panel); }));
    }
    EXPECT_TRUE(Called("show " + c.panel));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    ASSERT_TRUE(PumpUntil([&] { return mgr->CurrentSession() == nullptr; }));
    Frame();
  }
}

// The tip of a refused login is waited for however the speech goes: refused, not spoken at all
// or never reported as ended; the logout always follows.
TEST_F(OnlineMgrTest, TheTipOfARefusedLoginNeverHoldsTheLogout) {
  struct Case {
    const char* name;
    std::function<void(engine::SpeechEngineFake&)> before;
    bool neverEnds;  // the speech goes on: the wait gives up after its length and the slack
  };
  const Case cases[] = {
      {"refused: a higher priority speech is running",
       [](engine::SpeechEngineFake&) {
         TTSController::Instance()->Synthesis("alarm", TTSController::Most);
       },
       false},
      {"the end is never reported", [](engine::SpeechEngineFake&) {}, true},
      {"no speech controller", [](engine::SpeechEngineFake&) { ProjectUtils::Reset(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogRecorder log;
    ViewManager::GetInstance().DestroyAll();
    Record::calls.clear();
    if (TTSController* tts = TTSController::Instance()) tts->StopSynthesis();
    c.before(*speech);
    SignIn();  // the previous case's logout forgot the account
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    SLogin refused;
    refused.code = 7;
    // Short: the wait for it gives up before the login's own 12 s deadline would.
    refused.tips = "no";
    ASSERT_TRUE(server.Send(refused));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("[online]login error. code="); }));
    if (c.neverEnds) {
      Frame();
      EXPECT_FALSE(Called("show PreloginPanel"));
      const double length = TTSController::Instance()->GetCurTTSInfo()->duration * 0.001;
      AdvanceFrameClock(length + OnlineMgr::kSpeechSlackSeconds - 0.5);
      EXPECT_FALSE(Called("show PreloginPanel"));
      AdvanceFrameClock(1);
      Frame();  // the log line is delivered
      EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                               "[OnlineMgr.OnSLogin] the speech did not end within"));
    }
    EXPECT_TRUE(Called("show PreloginPanel"));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    ASSERT_TRUE(PumpUntil([&] { return mgr->CurrentSession() == nullptr; }));
    Frame();
  }
}

TEST_F(OnlineMgrTest, ACreationTheServerNeverAnswersGoesBackToTheLogin) {
  engine::LogRecorder log;
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  SLogin noRole;
  noRole.code = 1;
  noRole.userId = "user-1";
  ASSERT_TRUE(server.Send(noRole));
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Creating; }));
  ASSERT_TRUE(Shown("CreateRolePanel"));
  mgr->Send<SCreateRole>(CCreateRole());
  ASSERT_TRUE(server.Expect<CCreateRole>());
  AdvanceRealClock(0.1);
  AdvanceRealClock(12);
  EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                           "[OnlineMgr.CheckWaitingMessage] the role creation got no reply"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_FALSE(Shown("CreateRolePanel"));
  EXPECT_TRUE(Shown("LoginPanel")) << "the player is back where a login starts";
}

TEST_F(OnlineMgrTest, AwaitedRepliesShowTheWaitingPanelAndEndTheWait) {
  LoginToOnline();
  Record::calls.clear();
  CCreateRole req;
  mgr->Send<SCreateRole>(req);
  AdvanceRealClock(0.05);
  EXPECT_FALSE(Shown("WaitingPanel"));
  AdvanceRealClock(0.05);
  EXPECT_TRUE(Shown("WaitingPanel"));
  EXPECT_TRUE(Modal("WaitingPanel"));
  ASSERT_TRUE(server.Expect<CCreateRole>());

  // A reply that is not awaited leaves the wait running.
  ASSERT_TRUE(server.Send(SDayChanged()));
  ASSERT_TRUE(PumpUntil([&] { return dayChanged == 1; }));
  EXPECT_TRUE(Shown("WaitingPanel"));
  SCreateRole reply;
  ASSERT_TRUE(server.Send(reply));
  ASSERT_TRUE(PumpUntil([&] { return !Shown("WaitingPanel"); }));
  EXPECT_TRUE(mgr->WaittingMsgIds().empty());
  Frame();
  EXPECT_FALSE(mgr->IsWaiting());

  // Without the delay the panel shows at the next check.
  mgr->Send(req, false, {SCreateRole::TYPE, SLoginRole::TYPE});
  Frame();
  EXPECT_TRUE(Shown("WaitingPanel"));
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
  EXPECT_TRUE(Shown("ReconnectPanel"));
  EXPECT_TRUE(mgr->HasLogined());

  Record::calls.clear();
  EXPECT_FALSE(ConnectingSound());
  mgr->DoReconnect();
  // Connecting, or already Logining when the pool completed the connect at once.
  EXPECT_NE(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(ConnectingSound());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
  SLogin ok;
  ASSERT_TRUE(server.Send(ok));
  ASSERT_TRUE(ExpectWhilePumping<CLoginRole>());
  ASSERT_TRUE(server.Send(SLoginFinished()));
  ASSERT_TRUE(PumpUntil([&] { return Called("speak text64 most"); }));
  EXPECT_GT(mgr->CurrentSession()->getId(), first->getId());
  EXPECT_LT(IndexOf("roleController off"), IndexOf("speak text64 most"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Logining) << "online only once spoken";
  FinishSpeech();
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Online; }));
  EXPECT_TRUE(Called("roleController on"));
  EXPECT_FALSE(Cached("ReconnectPanel")) << "destroyed";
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
  LoseTheConnection();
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
  EXPECT_TRUE(ConnectingSound());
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

// A request that carries a secret is never kept for the relogin: it goes, with the request
// kept before it, the player hears that the connection is lost, and after the relogin nothing
// is sent again on its own.
TEST_F(OnlineMgrTest, AnAwaitedSendThatCarriesASecretIsNeverKeptAndNeverSentAgain) {
  cfg::Strings::Load(tools::TableWriter::Write(
      std::vector<cfg::Strings>{Text(OnlineMgr::TXT_DISCONNECT_TIP, "text7"),
                                Text(ReconnectPanel::NEETWORK_UNSTABLE_PLZ_RECONNECT, "text63"),
                                Text(OnlineMgr::TTS_RELOGIN_SUCCEED, "text64"),
                                Text(OnlineMgr::TTS_CONNECTION_LOST, "text83")}));
  LoseTheConnection();
  // Nobody answers the connect that the requests start: it fails, and no session comes
  // between them.
  mgr->SetServer(server.Host(), testsupport::UnusedLoopbackPort());
  Record::calls.clear();
  CAccountBind bind;
  bind.account = "a@b";
  mgr->Send<SAccountBind>(bind);
  ASSERT_NE(mgr->LastSendMsg(), nullptr);
  CPermitRebinding rebind;
  rebind.token = "token-9";
  mgr->Send<SPermitRebinding>(rebind);
  EXPECT_EQ(mgr->LastSendMsg(), nullptr);
  EXPECT_TRUE(
      Logged("[OnlineMgr.Send] no connection: online::msg::CPermitRebinding carries a "
             "secret and is not kept for a resend"));
  EXPECT_FALSE(Logged("token-9"));
  ASSERT_TRUE(PumpUntil([&] { return Called("speak text83 most"); }));
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));

  // The relogin: the next frame the server reads is the one sent after it, nothing before.
  mgr->SetServer(server.Host(), server.Port());
  mgr->DoReconnect();
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(server.Send(SReloginFinished()));
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Online; }));
  mgr->Send(CGetAccountBind());
  EXPECT_TRUE(server.Expect<CGetAccountBind>())
      << "type " << (server.LastFrame() ? server.LastFrame()->type : 0) << " came first";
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
  EXPECT_TRUE(Called("logoutAccountEvent"));
  EXPECT_NE(mgr->CurrentSession(), nullptr);
  SDayChanged::handler.Clear();
}

TEST_F(OnlineMgrTest, BackToLoginAsksFirstThenLogsOut) {
  LoseTheConnection();
  // The relogin reached the server, which sends the player back to the login.
  mgr->DoReconnect();
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(server.Send(SBackToLogin()));
  ASSERT_TRUE(PumpUntil([&] { return ConfirmShown(); }));
  EXPECT_TRUE(Called("hide ReconnectPanel"));
  // The relogin's own line may still hold the voice: the question is heard once it ends.
  ASSERT_TRUE(PumpUntil([&] {
    if (!Called("speak text7")) FinishSpeech();
    return Called("speak text7");
  }));
  EXPECT_NE(mgr->GetOnlineStatus(), Status::Idle) << "nothing changes until confirmed";
  Confirm();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_FALSE(mgr->HasLogined());
  EXPECT_EQ(closeSession, 1);
  EXPECT_TRUE(Shown("LoginPanel"));
  // The closed session's loss reaches the main thread from the socket thread.
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));
  EXPECT_FALSE(Shown("ReconnectPanel"));
}

TEST_F(OnlineMgrTest, BackToLoginWithoutAConfirmBoxLogsOutAtOnce) {
  engine::LogRecorder log;
  // The package lacks the box's layout: its load fails.
  std::filesystem::remove(dir / "package" / engine::ui::Layout::BundlePath("MessageBox"));
  LoginToOnline();
  ASSERT_TRUE(server.Send(SReloginFailed()));
  ASSERT_TRUE(PumpUntil([&] { return closeSession == 1; }));
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[ViewManager.OnUILoaded] load view MessageBox"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "[OnlineMgr.OnSBackToLogin] no confirm box"));
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  EXPECT_TRUE(Shown("LoginPanel"));
}

TEST_F(OnlineMgrTest, ClearLoginTearsTheWorldDownAndOpensThePreLoginPanel) {
  struct Case {
    const char* name;
    bool sceneLoads;
  };
  for (const Case& c : {Case{"the empty scene loads", true}, Case{"it does not", false}}) {
    SCOPED_TRACE(c.name);
    engine::LogRecorder log;
    sceneLoads = c.sceneLoads;
    Settings::Instance().SaveLoginType(4);
    Settings::Instance().SaveUserInfo("player", "pass-word");
    Settings::Instance().SetToken("tok-123");
    LoginToOnline();
    Record::calls.clear();
    ASSERT_TRUE(server.Send(SClearLogin()));
    ASSERT_TRUE(PumpUntil([&] { return Called("show PreloginPanel"); }));
    std::vector<std::string> order = {"clearLogin",      "closeSession signedOut",
                                      "worldTeardown",   "destroy WaitingPanel",
                                      "loadScene Empty", "show PreloginPanel"};
    int last = -1;
    for (const auto& step : order) {
      int at = IndexOf(step);
      EXPECT_GT(at, last) << step;
      last = at;
    }
    auto* prelogin = ViewManager::GetInstance().GetView<::PreloginPanel>();
    ASSERT_NE(prelogin, nullptr);
    EXPECT_TRUE(prelogin->ChangeAccount());  // shown with a parameter
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    EXPECT_EQ(
        log.Contains(engine::LogKind::Error,
                     "[OnlineMgr.DoLogoutAndClearLogin] the empty scene \"Empty\" did not load"),
        !c.sceneLoads);
    // The stored login is gone, in memory and in both stores.
    EXPECT_TRUE(Settings::Instance().GetToken().empty());
    EXPECT_TRUE(Settings::Instance().GetPassword().empty());
    EXPECT_FALSE(engine::SecretStore::Instance().Get(Settings::KEY_TOKEN).has_value());
    EXPECT_FALSE(engine::SecretStore::Instance().Get(Settings::KEY_PASSWORD).has_value());
    EXPECT_FALSE(engine::Preferences::Instance().HasKey(Settings::KEY_USERNAME));
    EXPECT_FALSE(engine::Preferences::Instance().HasKey(Settings::KEY_LOGIN_TYPE));
    EXPECT_TRUE(server.WaitForClientClose());
    ASSERT_TRUE(PumpUntil([&] { return mgr->CurrentSession() == nullptr; }));
    Frame();
  }
}

TEST_F(OnlineMgrTest, EveryLogoutForgetsTheSecretsInMemoryButKeepsTheStoredLogin) {
  struct Case {
    const char* name;
    std::function<void()> logout;
  };
  const Case cases[] = {
      {"DoLogout", [] { OnlineMgr::Ins().DoLogout(); }},
      {"DoLogoutNew", [] { OnlineMgr::Ins().DoLogoutNew(OnlineMgr::kCodeBackToLoginPanel); }},
      {"DoLogoutAndClearLogin", [] { OnlineMgr::Ins().DoLogoutAndClearLogin(); }},
  };
  for (const auto& c : cases) {
    Settings::Instance().SaveLoginType(4);
    Settings::Instance().SaveUserInfo("player", "pass-word");
    Settings::Instance().SetToken("tok-123");
    c.logout();
    EXPECT_TRUE(Settings::Instance().GetToken().empty()) << c.name;
    EXPECT_TRUE(Settings::Instance().GetPassword().empty()) << c.name;
    // Only the logout of a deleted login (which deletes it first) removes the stored one.
    EXPECT_EQ(engine::SecretStore::Instance().Get(Settings::KEY_TOKEN).value_or(""), "tok-123")
        << c.name;
    EXPECT_EQ(Settings::Instance().GetLoginType(), 4) << c.name;
  }
}

TEST_F(OnlineMgrTest, LogoutsDestroyEveryPanelAndForgetTheAccountAndTheSecrets) {
  engine::LogRecorder log;
  ViewManager::GetInstance().ShowView("CreateRolePanel");
  ASSERT_TRUE(Shown("CreateRolePanel"));
  Settings::Instance().SetToken("tok-123");
  mgr->DoLogout();
  EXPECT_TRUE(Called("destroy CreateRolePanel"));
  EXPECT_FALSE(Cached("CreateRolePanel"));
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(Settings::Instance().GetToken().empty());
  EXPECT_FALSE(AuthMgr::Ins().IsAuth());
  EXPECT_FALSE(log.Contains("not available"));
}

TEST_F(OnlineMgrTest, TheDisconnectOfAnEarlierSessionLeavesANewerConnectAlone) {
  LoginToOnline();
  mgr->DoLogout();  // closes the session; its disconnect handling comes next frame
  SignIn();
  mgr->Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
  Frame();
  EXPECT_EQ(mgr->GetOnlineStatus(), Status::Logining);
  EXPECT_NE(mgr->CurrentSession(), nullptr);
  EXPECT_TRUE(Shown("WaitingPanel"));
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
  EXPECT_TRUE(Shown("ReconnectPanel")) << "the lost-connection road";
  EXPECT_EQ(mgr->CurrentSession(), nullptr);
}

TEST_F(OnlineMgrTest, MessagesQueuedFromAnEndedSessionAreDropped) {
  {
    SCOPED_TRACE("a clear-login and a login-finished in one write");
    LoginToOnline();
    Record::calls.clear();
    SClearLogin clear;
    SLoginFinished finished;
    ASSERT_TRUE(server.SendBatch({&clear, &finished}));
    ASSERT_TRUE(WaitFor([&] { return mgr->QueuedCount() == 2; }));
    Frame();  // the clear-login logs out; the login-finished behind it is of that session
    EXPECT_TRUE(Called("clearLogin"));
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
    EXPECT_FALSE(mgr->HasLogined());
    EXPECT_EQ(loginFinished.size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1 && Called("show PreloginPanel"); }));
    EXPECT_FALSE(Called("show ReconnectPanel"));
  }
  {
    SCOPED_TRACE("a login reply queued when the time-out logs out");
    Record::calls.clear();
    SignIn();
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == Status::Logining; }));
    // The reply lands in the queue while the time-out's logout runs.
    auto token = OnlineEvent::OnCloseSession.Add([&] {
      SLogin ok;
      ok.code = 0;
      ok.userId = "late-user";
      ASSERT_TRUE(server.Send(ok));
      ASSERT_TRUE(WaitFor([&] { return mgr->QueuedCount() == 1; }));
    });
    AdvanceFrameClock(12);
    OnlineEvent::OnCloseSession.Remove(token);
    EXPECT_TRUE(Shown("LoginPanel"));
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 2; }));
    Frame();
    EXPECT_FALSE(Shown("WaitingPanel"));
    EXPECT_NE(mgr->UserId(), "late-user") << "the reply was not handled";
    EXPECT_EQ(mgr->GetOnlineStatus(), Status::Idle);
  }
  {
    SCOPED_TRACE("a login reply queued when the server closes the connection");
    Record::calls.clear();
    SignIn();
    mgr->Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    SLogin ok;
    ok.code = 0;
    ok.userId = "late-user";
    ASSERT_TRUE(server.Send(ok));
    server.CloseClient();
    // Queued, and its session closed (the disconnect handling is posted right after).
    ASSERT_TRUE(
        WaitFor([&] { return mgr->QueuedCount() == 1 && mgr->CurrentSession() == nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 3; }));
    EXPECT_FALSE(Shown("WaitingPanel"));
    EXPECT_NE(mgr->UserId(), "late-user") << "the reply was not handled";
    EXPECT_EQ(mgr->QueuedCount(), 0u);
  }
}

}  // namespace

}  // namespace online_mgr_test
