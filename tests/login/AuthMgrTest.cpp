// The account service client against a real HTTP server on 127.0.0.1: the token check, the
// mailbox requests and the sign-in checks (replies, malformed replies, the 45 s limit, one
// request at a time, an end event on every path), the acceptance record, and that no secret
// reaches the log.
#include <future>

#include "LoginTestEnv.h"
#include "config/Consts.h"
#include "engine/Conf.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"
#include "support/FakeHttpServer.h"

namespace auth_mgr_test {

namespace {

using onlinetest::Record;
using Route = support::FakeHttpServer::Route;

Route Json(std::string body, int status = 200) {
  Route r;
  r.status = status;
  r.body = std::move(body);
  r.headers = {{"Content-Type", "application/json"}};
  return r;
}

const char* const kSession =
    R"({"code":"0","user_id":"u-77","session":"sess-secret","token":"tok-secret",)"
    R"("recommended":true,"beRecommendedRoleId":"9007199254740993"})";

class AuthMgrTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    engine::Http::Reset();
    AuthMgr::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    LoginEvent::Reset();
    cfg::Strings::Load(tools::TableWriter::Write(std::vector<cfg::Strings>{
        Text(AuthMgr::TTS_AUTH_FORBID, "text93"), Text(AuthMgr::TTS_AUTH_FAILED, "text94"),
        Text(AuthMgr::TTS_AUTH_ERROR, "text95")}));
    engine::Device::SetModel("Pixel 9");
    engine::Device::SetUniqueIdentifier("device-1");
    InitAuth(http.Url("/auth/"));
    auto record = [](const std::string& name) {
      return [name](int code) { Record::calls.push_back(name + " " + std::to_string(code)); };
    };
    auto record0 = [](const std::string& name) {
      return [name] { Record::calls.push_back(name); };
    };
    LoginEvent::OnAuthSuccess.Add(record0("OnAuthSuccess"));
    LoginEvent::OnAuthFailed.Add(record0("OnAuthFailed"));
    LoginEvent::OnAuthWrongPwd.Add(record0("OnAuthWrongPwd"));
    LoginEvent::OnAuthNoUser.Add(record0("OnAuthNoUser"));
    LoginEvent::OnAuthExist.Add(record0("OnAuthExist"));
    LoginEvent::OnEndInputMailBox.Add(record("OnEndInputMailBox"));
    LoginEvent::OnEndInputMailBoxCaptcha.Add(record("OnEndInputMailBoxCaptcha"));
    LoginEvent::OnAppleLoginEnd.Add(record("OnAppleLoginEnd"));
    LoginEvent::OnGoogleLoginEnd.Add(record("OnGoogleLoginEnd"));
  }
  void TearDown() override {
    Release();
    AuthMgr::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    LoginEvent::Reset();
    OnlineTest::TearDown();
    engine::Http::Reset();
  }

  void InitAuth(const std::string& base) {
    Share::Conf conf = Share::Conf::FromString(
        "[auth]\nchannel = sample\ngetToken = " + base + "getToken\ncheckToken = " + base +
        "checkToken\ngetMail = " + base + "getMail\ncheckMail = " + base +
        "checkMail\nappleAddr = " + base + "apple\ngoogleAddr = " + base + "google\n");
    AuthMgr::Ins().Init(conf, false);
    PlatformMgr::Instance().initConf(conf);
  }

  // Runs frames (with the HTTP deliveries) until the account request has ended.
  void UntilIdle() {
    EXPECT_TRUE(PumpUntil([] {
      engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(2));
      return !AuthMgr::Ins().IsRequesting();
    }));
    Frame();
  }
  // A route answered only when the test releases it.
  void Hold(const std::string& path, Route route) {
    std::shared_future<void> released = release.get_future().share();
    http.SetHandler(path, [released, route](const support::FakeHttpServer::Request&) {
      released.wait();
      return route;
    });
  }
  std::string Body(std::size_t i) const {
    auto requests = http.Requests();
    return i < requests.size() ? requests[i].body : std::string();
  }
  // The captcha is a word no port number or count of the log can contain by chance.
  bool NoSecretLogged() const {
    for (const char* secret : {"sess-secret", "tok-secret", "c4p7x1", "id-token-secret"})
      if (log->Contains(secret)) return false;
    return true;
  }
  bool WaitingShown() const { return Shown("WaitingPanel"); }

  void Release() {
    if (released) return;
    released = true;
    release.set_value();
  }
  void Rearm() {
    release = std::promise<void>();
    released = false;
  }

  support::FakeHttpServer http;
  std::promise<void> release;
  bool released = false;
};

TEST_F(AuthMgrTest, TokenCheckRepliesDecideTheRoad) {
  struct Case {
    const char* name;
    Route reply;
    std::string event;  // raised at the end, empty: none
    bool authed;
    bool prelogin;
  } cases[] = {
      {"accepted, numbers as text",
       Json(R"({"code":"0","user_id":77,"session":12345,"recommended":false,)"
            R"("beRecommendedRoleId":0,"data":"ok"})"),
       "OnAuthSuccess", true, false},
      {"refused", Json(R"({"code":"5","data":"expired"})"), "", false, true},
      {"code as a number",
       Json(R"({"code":0,"user_id":"a","session":"b","recommended":false,)"
            R"("beRecommendedRoleId":1})"),
       "OnAuthFailed", false, false},
      {"session member missing",
       Json(R"({"code":"0","user_id":"a","recommended":false,)"
            R"("beRecommendedRoleId":1})"),
       "OnAuthFailed", false, false},
      {"not JSON", Json("<html>"), "OnAuthFailed", false, false},
      {"server error", Json(R"({"code":"0"})", 500), "OnAuthFailed", false, false},
  };
  // On Android: the acceptance keeps the user id of the check.
  PlatformMgr::Instance().Init();
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuthMgr::Reset();
    InitAuth(http.Url("/auth/"));
    Settings::Instance().SetToken("stored-token");
    Record::calls.clear();
    http.Set("/auth/checkToken", c.reply);
    ASSERT_TRUE(AuthMgr::Ins().CheckToken());
    EXPECT_TRUE(WaitingShown());
    UntilIdle();
    EXPECT_FALSE(WaitingShown());
    EXPECT_EQ(AuthMgr::Ins().IsAuth(), c.authed);
    EXPECT_EQ(AuthMgr::Ins().NeedGetToken, c.prelogin);
    EXPECT_EQ(Shown("PreloginPanel"), c.prelogin);
    EXPECT_EQ(Shown("LoginPanel"), c.authed);
    EXPECT_EQ(Called("OnAuthSuccess"), c.event == "OnAuthSuccess");
    EXPECT_EQ(Called("OnAuthFailed"), c.event == "OnAuthFailed");
    EXPECT_EQ(Settings::Instance().GetToken(), "stored-token");
    ViewManager::GetInstance().DestroyAll();
    Frame();
  }
  // The accepted case's values: text forms of numbers.
  AuthMgr::Reset();
  InitAuth(http.Url("/auth/"));
  http.Set("/auth/checkToken", cases[0].reply);
  AuthMgr::Ins().CheckToken();
  UntilIdle();
  EXPECT_EQ(AuthMgr::Ins().UserId().value_or(""), "77");
  EXPECT_EQ(AuthMgr::Ins().SessionKey().value_or(""), "12345");
  EXPECT_EQ(Settings::Instance().GetUsername(), "77");
}

TEST_F(AuthMgrTest, TokenCheckFormOnTheTestPlatformAndOnAndroid) {
  http.Set("/auth/checkToken", Json(R"({"code":"1","data":""})"));
  PlatformMgr::Instance().username = "tester 1";
  AuthMgr::Ins().CheckToken();
  UntilIdle();
  EXPECT_EQ(Body(0), "user_id=tester%201&token=oskaro-test-token&isTest=true");
  engine::Preferences::Instance().SetString(AuthMgr::KEY_TEST_TOKEN, "other");
  AuthMgr::Ins().CheckToken();
  UntilIdle();
  EXPECT_EQ(Body(1), "user_id=tester%201&token=other&isTest=true");

  PlatformMgr::Instance().Init();
  Settings::Instance().SaveUsername("stored-user");
  Settings::Instance().SetToken("tok-secret");
  AuthMgr::Ins().CheckToken();
  UntilIdle();
  EXPECT_EQ(Body(2), "user_id=stored-user&token=tok-secret&isTest=false");
  EXPECT_TRUE(NoSecretLogged());
}

TEST_F(AuthMgrTest, AReplyAt45SecondsIsTakenLaterItTimesOut) {
  // At exactly 45 s the request still waits; its reply is accepted.
  Hold("/auth/checkToken", Json(R"({"code":"0","user_id":"u","session":"s",)"
                                R"("recommended":false,"beRecommendedRoleId":"3"})"));
  AuthMgr::Ins().CheckToken();
  ASSERT_TRUE(http.WaitForRequests(1, std::chrono::seconds(5)));
  AdvanceRealClock(45);
  Frame();
  EXPECT_TRUE(AuthMgr::Ins().IsRequesting());
  Release();
  UntilIdle();
  EXPECT_TRUE(AuthMgr::Ins().IsAuth());
  EXPECT_EQ(AuthMgr::Ins().BeRecommendedRoleId(), 3);

  // More than 45 s without a reply: timed out, the waiting panel goes, the failure is raised.
  Rearm();
  Hold("/auth/checkToken", Json("{}"));
  AuthMgr::Ins().CancelAuth();
  Record::calls.clear();
  AuthMgr::Ins().CheckToken();
  ASSERT_TRUE(http.WaitForRequests(2, std::chrono::seconds(5)));
  AdvanceRealClock(45.01);
  UntilIdle();
  EXPECT_TRUE(Called("OnAuthFailed"));
  EXPECT_FALSE(WaitingShown());
  EXPECT_FALSE(AuthMgr::Ins().IsAuth());
  EXPECT_TRUE(Logged("[auth]CheckRequestToken auth time out"));
}

TEST_F(AuthMgrTest, OneRequestAtATime) {
  Hold("/auth/getMail", Json(R"({"code":"0"})"));
  EXPECT_TRUE(AuthMgr::Ins().GetMailBoxCaptcha("a@b.c"));
  EXPECT_FALSE(AuthMgr::Ins().CheckToken());
  EXPECT_FALSE(AuthMgr::Ins().CheckRequestGoogle("id-token-secret"));
  EXPECT_TRUE(Logged("another account request is running"));
  Release();
  UntilIdle();
  EXPECT_EQ(http.RequestCount(), 1u);
  EXPECT_EQ(AuthMgr::Ins().MailBox, "a@b.c");
  EXPECT_TRUE(AuthMgr::Ins().CheckToken());
  UntilIdle();
}

TEST_F(AuthMgrTest, MailboxCodeRequestAndCheck) {
  PlatformMgr::Instance().Init();
  http.Set("/auth/getMail", Json(R"({"code":"12"})"));
  AuthMgr::Ins().GetMailBoxCaptcha("a@b.c");
  UntilIdle();
  EXPECT_TRUE(Called("OnEndInputMailBox 12"));
  EXPECT_EQ(AuthMgr::Ins().MailBox, "");
  EXPECT_EQ(Body(0), "mailbox=a%40b.c");

  http.Set("/auth/checkMail", Json(kSession));
  AuthMgr::Ins().CheckMailBoxCaptcha("c4p7x1", "a@b.c");
  EXPECT_TRUE(WaitingShown());
  UntilIdle();
  EXPECT_EQ(Body(1), "mailbox=a%40b.c&captcha=c4p7x1&channel=sample&deviceUID=device-1");
  EXPECT_TRUE(Called("OnEndInputMailBoxCaptcha 0"));
  EXPECT_LT(IndexOf("OnAuthSuccess"), IndexOf("OnEndInputMailBoxCaptcha 0"));
  EXPECT_FALSE(WaitingShown());
  EXPECT_EQ(AuthMgr::Ins().UserId().value_or(""), "u-77");
  EXPECT_EQ(Settings::Instance().GetLoginType(), auth::msg::client::LoginType::Mail);
  EXPECT_EQ(Settings::Instance().GetToken(), "tok-secret");
  EXPECT_EQ(Settings::Instance().GetUsername(), "u-77");
  EXPECT_TRUE(AuthMgr::Ins().Recommended());
  EXPECT_EQ(AuthMgr::Ins().BeRecommendedRoleId(), 9007199254740993LL);
  EXPECT_TRUE(NoSecretLogged());
}

TEST_F(AuthMgrTest, ARedirectIsAFailedReplyAndTheFormIsNeverSentOn) {
  // Both targets are on this machine: one the address policy allows, one it refuses (0.0.0.0
  // reaches this server too, so nothing leaves the machine whatever the client does).
  PlatformMgr::Instance().Init();
  http.Set("/auth/stolen", Json(kSession));
  const std::string targets[] = {http.Url("/auth/stolen"),
                                 "http://0.0.0.0:" + std::to_string(http.Port()) + "/auth/stolen"};
  int i = 0;
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    Record::calls.clear();
    Route moved;
    moved.status = 307;
    moved.headers = {{"Location", target}};
    http.Set("/auth/checkMail", moved);
    AuthMgr::Ins().CheckMailBoxCaptcha("c4p7x1", "a@b.c");
    UntilIdle();
    EXPECT_TRUE(Called("OnEndInputMailBoxCaptcha -1"));
    EXPECT_FALSE(Called("OnAuthSuccess"));
    EXPECT_EQ(http.RequestCount(), static_cast<std::size_t>(++i));
    EXPECT_TRUE(NoSecretLogged());
  }
  for (const auto& r : http.Requests()) EXPECT_EQ(r.path, "/auth/checkMail");
}

TEST_F(AuthMgrTest, EverySignInCheckEndsInItsEvent) {
  struct Case {
    const char* name;
    std::string path;
    Route reply;
    std::string end;
  } cases[] = {
      {"captcha refused", "/auth/checkMail", Json(R"({"code":"7"})"), "OnEndInputMailBoxCaptcha 7"},
      {"captcha malformed", "/auth/checkMail", Json(R"({"code":"0","user_id":1})"),
       "OnEndInputMailBoxCaptcha -1"},
      {"captcha server error", "/auth/checkMail", Json("", 502), "OnEndInputMailBoxCaptcha -1"},
      {"apple accepted", "/auth/apple", Json(kSession), "OnAppleLoginEnd 0"},
      {"apple refused", "/auth/apple", Json(R"({"code":"3"})"), "OnAppleLoginEnd 3"},
      {"apple not JSON", "/auth/apple", Json("nope"), "OnAppleLoginEnd -1"},
      {"google accepted", "/auth/google", Json(kSession), "OnGoogleLoginEnd 0"},
      {"google refused", "/auth/google", Json(R"({"code":"3"})"), "OnGoogleLoginEnd -1"},
      {"google server error", "/auth/google", Json("", 500), "OnGoogleLoginEnd -1"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuthMgr::Ins().CancelAuth();
    Settings::Instance().SaveLoginType(0);
    Record::calls.clear();
    http.Set(c.path, c.reply);
    if (c.path == "/auth/checkMail")
      AuthMgr::Ins().CheckMailBoxCaptcha("c4p7x1", "a@b.c");
    else if (c.path == "/auth/apple")
      AuthMgr::Ins().CheckRequestApple("id-token-secret");
    else
      AuthMgr::Ins().CheckRequestGoogle("id-token-secret");
    UntilIdle();
    EXPECT_TRUE(Called(c.end));
    bool accepted = c.end.back() == '0' && c.end.find(" 0") != std::string::npos;
    EXPECT_EQ(AuthMgr::Ins().IsAuth(), accepted);
    EXPECT_EQ(Called("OnAuthSuccess"), accepted);
  }
  auto requests = http.Requests();
  EXPECT_EQ(requests[3].body,
            "apple_identity_token=id-token-secret&channel=sample&deviceUID=device-1");
  EXPECT_EQ(requests[6].body,
            "google_identity_token=id-token-secret&channel=sample&deviceUID=device-1");
  EXPECT_TRUE(NoSecretLogged());
}

TEST_F(AuthMgrTest, TheSignInKitsAndMissingAddressesEndAtOnce) {
  AuthMgr::Ins().SignInWithApple();
  AuthMgr::Ins().SinginWithGoogle();
  EXPECT_TRUE(Called("OnAppleLoginEnd -1"));
  EXPECT_TRUE(Called("OnGoogleLoginEnd -1"));

  // An address of another machine over plain http is refused at Init; its request fails.
  Share::Conf conf = Share::Conf::FromString(
      "[auth]\ngetToken = https://example.org/t\ncheckToken = http://example.org/c\n"
      "getMail = ftp://127.0.0.1/m\ncheckMail = https://example.org/m\n"
      "appleAddr = https://example.org/a\n");
  AuthMgr::Ins().Init(conf, true);
  EXPECT_EQ(AuthMgr::Ins().MistAlpha(), 0.0f);
  EXPECT_TRUE(Logged("[AuthMgr.Init] the address \"checkToken\" is refused"));
  EXPECT_TRUE(Logged("[AuthMgr.Init] section \"auth\" lacks \"googleAddr\""));
  Record::calls.clear();
  AuthMgr::Ins().CheckToken();
  UntilIdle();
  AuthMgr::Ins().GetMailBoxCaptcha("a@b.c");
  UntilIdle();
  AuthMgr::Ins().CheckRequestGoogle("x");
  UntilIdle();
  EXPECT_EQ(Record::calls.size() >= 3, true);
  EXPECT_TRUE(Called("OnAuthFailed"));
  EXPECT_TRUE(Called("OnEndInputMailBox -1"));
  EXPECT_TRUE(Called("OnGoogleLoginEnd -1"));
  EXPECT_EQ(http.RequestCount(), 0u);
}

TEST_F(AuthMgrTest, AcceptedAddresses) {
  struct Case {
    const char* url;
    bool accepted;
  } cases[] = {{"https://auth.example.org/x", true}, {"http://127.0.0.1:8081/auth", true},
               {"http://localhost/a", true},         {"http://[::1]:80/a", true},
               {"http://auth.example.org/x", false}, {"ftp://127.0.0.1/x", false},
               {"file:///etc/passwd", false},        {"", false},
               {"HTTPS://Auth.Example.org/", true},  {"http://127.0.0.1.evil.org/", false}};
  for (const Case& c : cases) EXPECT_EQ(AuthMgr::IsAcceptedAddress(c.url), c.accepted) << c.url;
}

TEST_F(AuthMgrTest, ThePermitAddressOfTheConfigurationWinsOverTheConstantsTable) {
  const std::string table = cfg::Consts::PERMIT_LOGIN_URL;
  cfg::Consts::PERMIT_LOGIN_URL = "https://permit.example.org/login";
  const struct {
    const char* section;  // the "auth" section's permit line, if any
    std::string used;
    bool refused;  // logged as refused
  } cases[] = {
      {"", "https://permit.example.org/login", false},
      {"permit = http://127.0.0.1:9/auth/permit\n", "http://127.0.0.1:9/auth/permit", false},
      {"permit = http://permit.example.org/\n", "https://permit.example.org/login", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    AuthMgr::Ins().Init(Share::Conf::FromString(std::string("[auth]\n") + c.section), false);
    EXPECT_EQ(AuthMgr::Ins().PermitAddr(), c.used);
    EXPECT_EQ(Logged("[AuthMgr.Init] the address \"permit\" is refused"), c.refused);
  }
  cfg::Consts::PERMIT_LOGIN_URL = table;
}

TEST_F(AuthMgrTest, AcceptanceRecordCodes) {
  struct Case {
    int code;
    std::string heard;  // a call: spoken line or event
  } cases[] = {{1, "speak text94"},
               {2, "speak text93"},
               {3, "speak text95"},
               {4, "OnAuthWrongPwd"},
               {5, "OnAuthNoUser"},
               {6, "OnAuthExist"},
               {9, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    AuthMgr::Ins().SetAuth("u", "s");
    Record::calls.clear();
    auth::msg::client::SPlatformLogin record;
    record.code = c.code;
    AuthMgr::Ins().OnSPlatformLogin(record);
    PumpUntil([&] { return c.heard.empty() || Called(c.heard); });
    if (!c.heard.empty()) {
      EXPECT_TRUE(Called(c.heard));
    }
    EXPECT_FALSE(AuthMgr::Ins().IsAuth());
    EXPECT_FALSE(AuthMgr::Ins().UserId().has_value());
    EXPECT_FALSE(Called("OnAuthSuccess"));
    if (TTSController* t = TTSController::Instance()) t->StopSynthesis();
  }
}

TEST_F(AuthMgrTest, AcceptanceAppliesTheRecordAndConnectsWhenAsked) {
  using auth::msg::client::HaveRoleGsInfo;
  auth::msg::client::SPlatformLogin record;
  record.isGm = true;
  record.lastGsId = 8;
  record.rebateRMB = 30;
  record.haveRoleGs = {{5, HaveRoleGsInfo{10, 100, "a"}}, {8, HaveRoleGsInfo{20, 200, "b"}}};
  PlatformMgr::Instance().Init();
  AuthMgr::Ins().SetAuth("u-1", "sess-secret");
  AuthMgr::Ins().OnSPlatformLogin(record);
  EXPECT_TRUE(AuthMgr::Ins().IsGm);
  EXPECT_EQ(AuthMgr::Ins().LastGsId, 8);
  EXPECT_EQ(AuthMgr::Ins().RebateRMB(), 30);
  EXPECT_EQ(ServerMgr::Instance().GetHaveRoleServerIdList(), (std::vector<int>{8, 5}));
  EXPECT_TRUE(Called("OnAuthSuccess"));

  // Start applies an empty record: the GM flag, the last server and the have-role list go,
  // the session stays; without the auto-login flag nothing connects.
  Record::calls.clear();
  AuthMgr::Ins().Start();
  EXPECT_FALSE(AuthMgr::Ins().IsGm);
  EXPECT_EQ(AuthMgr::Ins().LastGsId, 0);
  EXPECT_FALSE(ServerMgr::Instance().HasHaveRoleServer());
  EXPECT_TRUE(AuthMgr::Ins().IsAuth());
  EXPECT_TRUE(Called("OnAuthSuccess"));
  EXPECT_TRUE(Called("show WaitingPanel"));
  EXPECT_FALSE(Shown("WaitingPanel"));
  EXPECT_EQ(mgr->GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);

  // With it, the account's session goes to the remembered game server.
  AuthMgr::Ins().AutoLoginOnAuthed = true;
  mgr->SetServer(server.Host(), server.Port());
  AuthMgr::Ins().Start();
  ASSERT_TRUE(server.AcceptClient());
  auto login = server.Expect<online::msg::CLoginNew>();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->userId, "u-1");
  EXPECT_EQ(login->sessionKey, "sess-secret");
  EXPECT_TRUE(NoSecretLogged());
}

// A reconnection whose connect is never answered ends in the 12 s logout, which forgets the
// session. The login panel that follows proves the account again with the stored token before
// any game login (and does not connect by itself); the player's login then carries the user id.
// Without a stored login the choice of method takes the login panel's place, and a connect
// without a user id sends nothing.
TEST_F(AuthMgrTest, AfterTheTimedOutReconnectionTheStoredLoginIsCheckedBeforeAnyGameLogin) {
  using online::msg::CLoginNew;
  PlatformMgr::Instance().Init();
  Settings::Instance().SaveUsername("u-77");
  Settings::Instance().SetToken("tok-secret");
  AuthMgr::Ins().SetAuth("u-77", "sess-secret");
  mgr->SetServer(server.Host(), server.Port());
  // The reconnect panel's double tap: auto-login, the account step, the connect.
  AuthMgr::Ins().AutoLoginOnAuthed = true;
  AuthMgr::Ins().Start();
  ASSERT_TRUE(server.AcceptClient());
  ASSERT_TRUE(server.Expect<CLoginNew>());
  ASSERT_TRUE(
      PumpUntil([&] { return mgr->GetOnlineStatus() == OnlineMgr::OnlineStatus::Logining; }));
  AdvanceFrameClock(OnlineMgr::TimeoutTime);
  ASSERT_EQ(mgr->GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  EXPECT_FALSE(AuthMgr::Ins().IsAuth());
  EXPECT_FALSE(AuthMgr::Ins().AutoLoginOnAuthed);
  EXPECT_TRUE(Settings::Instance().GetToken().empty()) << "the logout forgets it in memory";
  ASSERT_TRUE(Shown("LoginPanel"));

  // The login panel's account step.
  http.Set("/auth/checkToken", Json(kSession));
  PlatformMgr::Instance().ShowLoginPanel();
  EXPECT_EQ(mgr->GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  UntilIdle();
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(Body(0), "user_id=u-77&token=tok-secret&isTest=false");
  EXPECT_TRUE(AuthMgr::Ins().IsAuth());
  EXPECT_TRUE(Called("OnAuthSuccess"));
  EXPECT_EQ(mgr->GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  mgr->DoConnect();  // the player's login
  ASSERT_TRUE(server.AcceptClient());
  auto login = server.Expect<CLoginNew>();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->userId, "u-77");
  mgr->DoLogout();
  Frame();

  // No stored login: the method menu, no acceptance of an empty account.
  Settings::Instance().ClearLogin();
  Record::calls.clear();
  PlatformMgr::Instance().ShowLoginPanel();
  Frame();
  EXPECT_TRUE(Shown("PreloginPanel"));
  EXPECT_FALSE(Shown("LoginPanel"));
  EXPECT_FALSE(Called("OnAuthSuccess"));
  EXPECT_EQ(http.Requests().size(), 1u);

  // A connect without a user id: nothing is sent, the account login follows.
  AuthMgr::Ins().SetAuth("", "sess-secret");
  ViewManager::GetInstance().DestroyAll();
  Frame();
  mgr->DoConnect();
  EXPECT_EQ(mgr->GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[OnlineMgr.Connect] no account user id"));
  EXPECT_TRUE(Shown("PreloginPanel"));
  EXPECT_TRUE(NoSecretLogged());
}

// The connection manager's login is made of the account side's answers: the account, the
// platform and the server list.
TEST_F(AuthMgrTest, TheGameLoginIsMadeFromTheAccountSide) {
  AuthMgr::Ins().SetAuth("u-2", "k");
  AuthMgr::Ins().PermitTicket = "ticket";
  ServerMgr::Instance().OnServerListText(
      R"(<root><server id="4" name="n" pinyin="p" host="127.0.0.1" port=")" +
      std::to_string(server.Port()) + R"(" status="0" tips="0"/></root>)");
  ServerMgr::Instance().SetCurrentServerId(4);
  for (int loginType : {4, OnlineMgr::kLoginTypePermit}) {
    SCOPED_TRACE("login type " + std::to_string(loginType));
    Settings::Instance().SaveLoginType(loginType);
    mgr->DoLogin();
    ASSERT_TRUE(server.AcceptClient());
    if (loginType == OnlineMgr::kLoginTypePermit) {
      auto permit = server.Expect<online::msg::CLoginCheckPermit>();
      ASSERT_TRUE(permit);
      EXPECT_EQ(permit->user, "u-2");
      EXPECT_EQ(permit->sessionKey, "k");
      EXPECT_EQ(permit->ticket, "ticket");
      EXPECT_EQ(permit->channel, "sample");
      EXPECT_EQ(permit->fct, "0");
    } else {
      auto login = server.Expect<online::msg::CLoginNew>();
      ASSERT_TRUE(login);
      EXPECT_EQ(login->userId, "u-2");
      EXPECT_EQ(login->sessionKey, "k");
      EXPECT_EQ(login->deviceModel, "Pixel 9");
    }
    mgr->Close();
    ASSERT_TRUE(PumpUntil([&] { return mgr->GetOnlineStatus() == OnlineMgr::OnlineStatus::Idle; }));
  }
  EXPECT_TRUE(NoSecretLogged());
}

}  // namespace

}  // namespace auth_mgr_test
