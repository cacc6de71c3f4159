// The login panel: its spoken stages around the version check, the notice and the choice of a
// game server, its size and progress texts, the patch and the package against a web server on
// 127.0.0.1, and the host's answers to the login road.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <random>

#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Gestures.h"
#include "engine/Marshal.h"
#include "engine/Zip.h"
#include "hub/IStartup.h"
#include "shell/MessageBox.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginEvent.h"
#include "login/LoginMgr.h"
#include "login/LoginPanel.h"
#include "login/PanelTestEnv.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"
#include "support/FakeHttpServer.h"
#include "support/FakeProvider.h"

namespace login_panel_test {

using engine::SwipeDirection;
using Stage = LoginPanel::Stage;
using Mode = LoginPanel::ServerListMode;
using namespace uitest;

namespace {

class LoginPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ResetLogin();
    // Another fixture of this program may have put its stand-in under the panel's name.
    ui::detail::UseViewClass(ui::ViewTypeOf<LoginPanel>());
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
    SetStrings(Texts());
    WriteLayout(
        "LoginPanel",
        PanelLayout("LoginPanel",
                    {Node("title", Json::Value::array(), {Node("m_all_servers"), Node("m_have_role_servers")}),
                     Node("cur_server", Json::Value::array(),
                          {Node("txt_name", {Label()}), Node("txt_tips", {Label()}),
                           Node("txt_have_role", {Label()}), Node("txt_status", {Label()})}),
                     Node("m_custom_login", Json::Value::array(),
                          {Node("m_login", Json::Value::array(),
                                {Node("username", Json::Value::array(),
                                      {Node("m_input_username", {{{"type", "UIInput"}}})}),
                                 Node("password", Json::Value::array(),
                                      {Node("m_input_password", {{{"type", "UIInput"}}})}),
                                 Node("btn_custom_login")}),
                           Node("btn_show_custom_login")}),
                     Node("m_current_user_id", Json::Value::array(), {Node("txt_user_id", {Label()})}),
                     Node("m_notice", Json::Value::array(),
                          {Node("txt_headline", {Label()}), Node("txt_notice", {Label()})})}));
    AuthMgr::Ins().SetAuth("user-7", "session");
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
    ResetLogin();
  }
  static std::vector<std::pair<int, std::string>> Texts() {
    return {{1, "更新失败"},   {2, "登录失败"},    {3, "更新{0}"},   {4, "字节"},
            {5, "千字节"},     {6, "兆字节"},      {8, "全部"},      {9, "有角色"},
            {10, "滑动选择"},  {11, "下滑有角色"}, {12, "上滑全部"}, {13, "拥挤"},
            {14, "火爆"},      {15, "流畅"},       {16, "维护"},     {17, "推荐"},
            {18, "新服"},      {19, "当前"},       {45, "角色{0}{1}级"},
            {48, "更新中{0}"}, {59, "百分之"},     {83, "断线"},     {96, "下载{0}"},
            {97, "下载中{0}"}, {99, "开始下载"},   {7401, "无大小"},
            {38, "用户名为空"}};
  }
  static void ResetLogin() {
    LoginEvent::Reset();
    LoginMgr::Reset();
    ServerMgr::Reset();
    AuthMgr::Reset();
    PlatformMgr::Reset();
  }

  // Servers 3, 10 and 7 (listed as 10, 7, 3); `haveRole` of them with a role, latest first.
  static void List(std::vector<std::int32_t> haveRole = {}) {
    ServerMgr& s = ServerMgr::Instance();
    for (auto [id, status, tips] : {std::tuple{3, 2, 0}, {10, 1, 2}, {7, 3, 1}}) {
      ServerCfg cfg;
      cfg.serverId = id;
      cfg.name = "服" + std::to_string(id);
      cfg.status = status;
      cfg.tips = tips;
      s.AddServer(cfg);
    }
    s.Sort();
    std::map<std::int32_t, auth::msg::client::HaveRoleGsInfo> roles;
    std::int32_t logoff = 1000;
    for (std::int32_t id : haveRole) roles[id] = {12, logoff--, "侠客"};
    s.SetHaveRoleServers(roles);
  }

  LoginPanel* Open() {
    ViewManager::GetInstance().ShowView("LoginPanel");
    Pump(3);  // the version check without an update address ends at once
    return ViewManager::GetInstance().GetView<LoginPanel>();
  }
  // The three conditions and an empty notice: the panel offers the servers.
  LoginPanel* OpenOnServers() {
    LoginPanel* panel = Open();
    LoginEvent::OnUpdateFinished.Raise();
    LoginEvent::OnServerListUpdateFinished.Raise();
    LoginEvent::OnNoticeTXT.Raise("");
    Pump(2);
    return panel;
  }
  void Swipe(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void AdvanceRealClock(double s) {
    Clock().AdvanceReal(s);
    Pump(1);
  }
  void AdvanceClock(double s) {
    Clock().AdvanceFrame(s);
    Pump(2);
  }
  std::string LastSaid() {
    auto said = Said();
    return said.empty() ? "" : said.back();
  }
};

TEST_F(LoginPanelTest, SizesAndProgressAreSpokenInTheirUnits) {
  SetStrings({{4, "字节"}, {5, "千字节"}, {6, "兆字节"}, {59, "百分之"}});
  struct Case {
    std::int64_t bytes;
    std::string spoken;
  };
  for (const Case& c : {Case{1023, Utils::GetNumberTTSText(1023) + "字节"},
                        Case{1536, Utils::GetNumberTTSText(2) + "千字节"},
                        Case{1024000, Utils::GetNumberTTSText("1.0") + "兆字节"},
                        Case{5242880, Utils::GetNumberTTSText("5.0") + "兆字节"}})
    EXPECT_EQ(LoginPanel::SizeText(c.bytes), c.spoken) << c.bytes;
  EXPECT_EQ(LoginPanel::SpokenPercent(0.25f), Utils::GetPercent(0.25, true));
  EXPECT_EQ(LoginPanel::SpokenPercent(0.12345f), Utils::GetPercent(0.123, true));
}

TEST_F(LoginPanelTest, AFailedVersionCheckIsSpokenRepeatedAndRetriedByADoubleTap) {
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetStage(), Stage::UpdateFailed);
  EXPECT_EQ(LastSaid(), "[speech] 更新失败");
  // The tip repeats after its speech and the pause.
  FinishSpeech();
  AdvanceRealClock(panel->LastTipsTime() + 2.1 - engine::Clock::RealTime());
  EXPECT_EQ(LastSaid(), "[speech] 更新失败");
  // A double tap asks again (and fails again here): never silence.
  DoubleTap();
  Pump(3);
  EXPECT_EQ(panel->GetStage(), Stage::UpdateFailed);
  EXPECT_EQ(LastSaid(), "[speech] 更新失败");
  // A failed account login is its own stage; a swipe down quits.
  LoginEvent::OnAuthFailed.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::AuthFailed);
  EXPECT_EQ(LastSaid(), "[speech] 登录失败");
  Swipe(SwipeDirection::Down);
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(LoginPanelTest, TheNoticeFollowsTheLastOfTheThreeConditionsOnceThenTheServersAreOffered) {
  List();
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Said();
  LoginEvent::OnServerListUpdateFinished.Raise();
  LoginEvent::OnUpdateFinished.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::Notice) << "the account was already accepted";
  LoginEvent::OnNoticeTXT.Raise("今日公告");
  Pump(1);
  EXPECT_EQ(panel->GetStage(), Stage::NoticeIng);
  EXPECT_TRUE(panel->IsNotice());
  EXPECT_EQ(LastSaid(), "[speech] 今日公告");
  // A failure of an old check is stale once the notice is spoken.
  LoginEvent::OnUpdateFailed.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::NoticeIng);
  FinishSpeech();
  EXPECT_EQ(panel->GetStage(), Stage::SelectServer);
  EXPECT_EQ(panel->GetServerListMode(), Mode::All);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 10) << "the highest id";
  EXPECT_EQ(LastSaid(), "[speech] 全部滑动选择当前服10,火爆新服");
  // A second account acceptance finds the notice shown: the servers again, no new fetch.
  LoginEvent::OnAuthSuccess.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::SelectServer);
}

TEST_F(LoginPanelTest, ANoticeRefusedByAMoreUrgentSpeechWaitsForTheVoice) {
  List();
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  for (bool endsInTime : {true, false}) {
    SCOPED_TRACE(endsInTime);
    ViewManager::GetInstance().HideView<LoginPanel>();
    panel = Open();
    Said();
    tts->Synthesis("紧急", TTSController::More);
    LoginEvent::OnServerListUpdateFinished.Raise();
    LoginEvent::OnUpdateFinished.Raise();
    LoginEvent::OnNoticeTXT.Raise("今日公告");
    Pump(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"[speech:more] 紧急", "[speech refused] 今日公告"}));
    EXPECT_EQ(panel->GetStage(), Stage::NoticeIng);
    if (endsInTime) {
      FinishSpeech();  // the urgent speech ends: the notice is said now
      Pump(1);
      EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 今日公告"});
      EXPECT_EQ(panel->GetStage(), Stage::NoticeIng);
      FinishSpeech();
    } else {
      // A voice that stays taken: the notice is asked once more after the wait, then the
      // servers are offered whatever happens.
      AdvanceClock(LoginPanel::kNoticeWaitSeconds + 0.1);
      EXPECT_EQ(Said().front(), "[speech refused] 今日公告");
      Pump(2);
    }
    EXPECT_EQ(panel->GetStage(), Stage::SelectServer);
    tts->StopSynthesis();
  }
}

TEST_F(LoginPanelTest, SwipesWalkTheListsAndADoubleTapLogsInThroughTheRoot) {
  List({3, 7});
  AuthMgr::Ins().LastGsId = 7;
  struct Startup : hub::IStartup {
    int logins = 0;
    void StartLogin() override { ++logins; }
  };
  testsupport::FakeProvider<hub::IStartup, Startup> startup;
  int& logins = startup->logins;
  LoginPanel* panel = OpenOnServers();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetServerListMode(), Mode::HaveRole);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 7) << "the last game's server";
  EXPECT_EQ(LastSaid(), "[speech] 有角色上滑全部滑动选择当前服7,维护推荐角色侠客" +
                            Utils::GetNumberTTSText(12) + "级");
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(panel->GetServerListMode(), Mode::All);
  EXPECT_EQ(LastSaid().rfind("[speech] 全部下滑有角色滑动选择当前服7", 0), 0u);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 10);
  EXPECT_EQ(ui::View::GetLabelText(panel->Owner().Find("cur_server/txt_status")), "火爆");
  EXPECT_EQ(ui::View::GetLabelText(panel->Owner().Find("cur_server/txt_tips")), "新服");
  EXPECT_EQ(LastSaid(), "[speech] 服10,火爆新服");
  // Down to the have-role list: server 10 is not there, the first choice is made again.
  Swipe(SwipeDirection::Down);
  EXPECT_EQ(panel->GetServerListMode(), Mode::HaveRole);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 7) << "the last game's server again";
  EXPECT_FALSE(engine::Engine::QuitRequested());

  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::Logining);
  EXPECT_EQ(logins, 0) << "after 0.2 s";
  AdvanceClock(0.3);
  EXPECT_EQ(logins, 1);
  // A lost connection brings the player back to the servers after its notice.
  LoginEvent::OnUpdateFailed.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::Logining) << "stale once the login runs";
  OnlineEvent::OnConnectionLost.Raise();
  Pump(1);
  EXPECT_EQ(LastSaid(), "[speech] 断线");
  FinishSpeech();
  EXPECT_EQ(panel->GetStage(), Stage::SelectServer);
}

TEST_F(LoginPanelTest, TheConfirmedServerStaysCurrentWhenTheServersAreOfferedAgain) {
  List({3, 7});
  AuthMgr::Ins().LastGsId = 7;
  struct Startup : hub::IStartup {
    void StartLogin() override {}  // the login itself is not under test
  };
  testsupport::FakeProvider<hub::IStartup, Startup> startup;
  LoginPanel* panel = OpenOnServers();
  ASSERT_NE(panel, nullptr);
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Up);  // no list above: the tip says where the player is
  EXPECT_EQ(LastSaid().rfind("[speech] 全部下滑有角色滑动选择当前服7", 0), 0u) << LastSaid();
  Swipe(SwipeDirection::Right);
  ASSERT_EQ(ServerMgr::Instance().CurrentServerId(), 10);
  DoubleTap();
  AdvanceClock(0.3);
  // The login is lost: back on the servers, the confirmed one is current and said so, not
  // the last game's server of the have-role list.
  OnlineEvent::OnConnectionLost.Raise();
  Pump(1);
  FinishSpeech();
  ASSERT_EQ(panel->GetStage(), Stage::SelectServer);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 10);
  EXPECT_EQ(panel->GetServerListMode(), Mode::All);
  EXPECT_NE(LastSaid().find("当前服10"), std::string::npos) << LastSaid();
  // The account accepted anew (a login that needed the account first logs in once it is
  // accepted): the servers are prepared again, and the confirmed one stays current, so the
  // login that follows goes there and the panel says so.
  Said();
  LoginEvent::OnAuthSuccess.Raise();
  LoginEvent::OnNoticeTXT.Raise("");
  Pump(2);
  ASSERT_EQ(panel->GetStage(), Stage::SelectServer);
  EXPECT_EQ(ServerMgr::Instance().CurrentServerId(), 10);
  EXPECT_NE(LastSaid().find("当前服10"), std::string::npos) << LastSaid();
}

TEST_F(LoginPanelTest, TheOffersOfTheVersionCheckSpeakTheirSizesAndStartOnADoubleTap) {
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  LoginMgr::Instance().NewClientBytes = -1;
  LoginEvent::OnNeedInstallNewClient.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::NeedInstallNewClient);
  EXPECT_EQ(LastSaid(), "[speech] 无大小");
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::NewClientLoading);
  LoginMgr::Instance().UpdateBytes = 1536;
  LoginEvent::OnUpdateReady.Raise();
  EXPECT_EQ(panel->GetStage(), Stage::NeedUpdate);
  EXPECT_EQ(LastSaid(), "[speech] 更新" + Utils::GetNumberTTSText(2) + "千字节");
}

TEST_F(LoginPanelTest, AShowingAgainWaitsForEveryConditionAgain) {
  List();
  LoginPanel* panel = OpenOnServers();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetStage(), Stage::SelectServer);
  ViewManager::GetInstance().HideView<LoginPanel>();
  Pump(1);
  EXPECT_EQ(panel->GetStage(), Stage::None);
  panel = Open();
  LoginEvent::OnUpdateFinished.Raise();
  EXPECT_NE(panel->GetStage(), Stage::Notice) << "the list has not been read for this showing";
}

// The panel goes while it still speaks of the lost connection: destroyed by the logout's
// view manager or together with the scene (the end of a run). The speech's end, when the next
// panel's prompt cuts it off, and the lists the panel had joined reach nothing of it any more.
TEST_F(LoginPanelTest, APanelThatWentWhileItSpokeOfTheLostConnectionIsNotReachedAfterwards) {
  List();
  for (bool withScene : {false, true}) {
    SCOPED_TRACE(withScene ? "with the scene" : "by the view manager");
    LoginPanel* panel = OpenOnServers();
    ASSERT_NE(panel, nullptr);
    Said();
    OnlineEvent::OnConnectionLost.Raise();
    EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 断线"});
    if (withScene) {
      panel->Owner().Destroy();
      engine::Engine::FlushDestroys();
    } else {
      ViewManager::GetInstance().Destroy<LoginPanel>();
    }
    Pump(2);  // whatever went is freed by now
    tts->Synthesis("请选择登录方式", TTSController::Normal);
    Pump(2);
    OnlineEvent::OnConnectionLost.Raise();
    DoubleTap();
    Swipe(SwipeDirection::Left);
    AdvanceRealClock(5);
    EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 请选择登录方式"});
    tts->StopSynthesis();
  }
}

TEST_F(LoginPanelTest, TheTestFormTrimsItsEntriesAndStartsTheTokenCheckWithThem) {
  LoginPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* user = panel->Owner().Find("m_custom_login/m_login/username/m_input_username");
  engine::SceneObject* pwd = panel->Owner().Find("m_custom_login/m_login/password/m_input_password");
  ASSERT_TRUE(user && pwd);
  EXPECT_FALSE(panel->Owner().Find("m_custom_login/m_login")->ActiveSelf());
  panel->OnClickShowCustomLogin();
  EXPECT_TRUE(panel->Owner().Find("m_custom_login/m_login")->ActiveSelf());
  EXPECT_FALSE(panel->Owner().Find("m_custom_login/btn_show_custom_login")->ActiveSelf());

  // The Return key submits the form in every stage: an empty name is refused with the alert.
  AlertBox::recentTip.clear();
  ui::View::SetUIInput(user, "   ");
  engine::Input::PressKey(engine::Key::Return);
  Pump(2);
  EXPECT_EQ(AlertBox::recentTip, "用户名为空");
  EXPECT_TRUE(PlatformMgr::Instance().username.empty());

  ui::View::SetUIInput(user, "  tester ");
  ui::View::SetUIInput(pwd, " pw  ");
  panel->OnClickCustomLogin();
  EXPECT_EQ(ui::View::GetUiInputValue(user), "tester");
  EXPECT_EQ(ui::View::GetUiInputValue(pwd), "pw");
  EXPECT_EQ(PlatformMgr::Instance().username, "tester");
  EXPECT_EQ(PlatformMgr::Instance().userpwd, "pw");
  Share::Octets want;
  Share::write_value(want, std::string("tester"));
  Share::write_value(want, std::string("pw"));
  EXPECT_TRUE(PlatformMgr::Instance().LoginData() == want);
  EXPECT_FALSE(panel->Owner().Find("m_current_user_id")->ActiveSelf());
}

TEST_F(LoginPanelTest, TheHostsLoginAnswersReachTheirEventsAndKeepTheirSecretsOutOfTheLog) {
  login::JoinHostCallbacks();
  auto& host = engine::AndroidHost::Instance();
  int mailCancel = 0, codeCancel = 0, back = 0;
  std::string permit;
  LoginEvent::OnMailBoxCancel.Add([&] { ++mailCancel; });
  LoginEvent::OnMailBoxCaptchaCancel.Add([&] { ++codeCancel; });
  LoginEvent::OnPermitBack.Add([&] { ++back; });
  LoginEvent::OnPermitLoginSuccess.Add([&](const std::string& url) { permit = url; });
  std::vector<std::string> log;
  auto token = engine::Log::Subscribe(
      [&](const std::string& m, const std::string&, engine::LogKind) { log.push_back(m); });
  host.AnswerRequest("InputMailBox", "MailBoxCanceled");
  host.AnswerRequest("InputMailBoxCaptcha", "MailBoxCaptchaCanceled");
  host.AnswerRequest("PermitLogin", "PermitLogin", "https://p.example/?account=a&ticket=secret-t");
  host.AnswerRequest("PermitLogin", "PermitLoginBack", "x");
  host.SendMessage("SdkMessager", "SetIDFA", "idfa-1");
  host.AnswerRequest("InputMailBox", "MailBoxInputEnd", "");
  host.AnswerRequest("InputMailBoxCaptcha", "MailBoxCaptchaInputEnd", "");
  host.SendMessage("SdkMessager", "LogError", "boom");
  host.SendMessage("SdkMessager", "ErrorText", "bad");
  Pump(2);
  engine::Log::Unsubscribe(token);
  login::LeaveHostCallbacks();
  // The empty answers count as cancels.
  EXPECT_EQ(mailCancel, 2);
  EXPECT_EQ(codeCancel, 2);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(permit, "https://p.example/?account=a&ticket=secret-t");
  EXPECT_EQ(AuthMgr::idfa, "idfa-1");
  auto has = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("[SdkMessager.MailBoxInputEnd] code length is 0"));
  EXPECT_TRUE(has("[SdkMessager.MailBoxCaptchaInputEnd] code length is 0"));
  EXPECT_TRUE(has("boom"));
  EXPECT_TRUE(has("SdkMessage======bad"));
  for (const std::string& line : log) EXPECT_EQ(line.find("secret-t"), std::string::npos) << line;
  AuthMgr::idfa.clear();
}

// --- The patch and the package, against a web server on 127.0.0.1 ---------------------------

// A body the test lets through step by step (FakeHttpServer::Route::pauseAt): the server waits
// at each pause until the test lets it go past.
class BodyGate {
 public:
  // The connection's side: waits until the test let the body go past `sent` bytes.
  void WaitPast(std::size_t sent) {
    std::unique_lock lock(mMutex);
    mCond.wait_for(lock, std::chrono::seconds(30), [&] { return mOpen || mLet > sent; });
  }
  void Let(std::size_t bytes) {
    std::lock_guard lock(mMutex);
    mLet = bytes;
    mCond.notify_all();
  }
  void Open() {
    std::lock_guard lock(mMutex);
    mOpen = true;
    mCond.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mCond;
  std::size_t mLet = 0;
  bool mOpen = false;
};

// The panel with the real version check: the update server is a FakeHttpServer; the frame and
// real clocks move only when the test moves them, so each repeat of a tip comes when the test
// lets its pause pass.
class LoginPanelUpdateTest : public LoginPanelTest {
 protected:
  void SetUp() override {
    LoginPanelTest::SetUp();
    engine::Http::Reset();
    auto texts = Texts();
    texts.push_back({LoginMgr::TTS_UPDATE_FINISHED, "更新完成"});
    texts.push_back({LoginMgr::TTS_INSTALL_FINISHED, "下载完成"});
    SetStrings(texts);
    // The platform layer as the update flow asks it: Android, channel "sample".
    PlatformMgr::Instance().SetPlatform(2);
    PlatformMgr::Instance().SetChannel("sample");
    LoginMgr::SetTimeouts(20000, 20000);
    conf = std::make_unique<Share::Conf>(
        Share::Conf::FromString("[update]\naddress = " + server.Url("/update") + "\n"));
    LoginMgr::SetConfProvider([this] { return conf.get(); });
    LoginMgr::SetServerListHandler([](bool ok, const std::string& textOrError) {
      if (ok)
        ServerMgr::Instance().OnServerListText(textOrError);
      else
        ServerMgr::Instance().OnServerListFailed(textOrError);
    });
    ASSERT_TRUE(engine::FileSystem::WriteText(dir / "package/res/version.txt", "1.0.0\n"));
    Serve("/update/serverlist.xml",
          R"(<root><server id="4" name="青云" host="127.0.0.1" port="7000" status="2" )"
          R"(tips="0"/></root>)");
    Serve("/update/notice.txt", "今日公告");
  }
  void TearDown() override {
    gate.Open();  // a held answer lets the server stop
    LoginMgr::SetConfProvider(nullptr);
    LoginMgr::SetServerListHandler(nullptr);
    engine::Http::Reset();
    LoginPanelTest::TearDown();
  }

  void Serve(const std::string& path, std::string body, std::vector<std::size_t> pauses = {}) {
    support::FakeHttpServer::Route r;
    r.body = std::move(body);
    r.pauseAt = std::move(pauses);
    r.resume = [this](std::size_t sent) { gate.WaitPast(sent); };
    server.Set(path, r);
  }
  LoginPanel* Show() {
    ViewManager::GetInstance().ShowView("LoginPanel");
    PumpUntil([] { return ViewManager::GetInstance().GetView<LoginPanel>() != nullptr; });
    return ViewManager::GetInstance().GetView<LoginPanel>();
  }
  // Frames until pred holds (deadline on the wall clock). While a request travels each frame
  // waits for its news; otherwise the frame clock moves on. The real clock, which times the
  // tips, stands still.
  bool PumpUntil(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      Pump(1);
      if (pred()) return true;
      if (engine::Http::Client().PendingCount() > 0)
        engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(10));
      else
        Clock().AdvanceFrame(0.05);
    }
    return pred();
  }
  // Lets the pause after the tip's speech pass: just short of it nothing is said, past it the
  // tip comes again; returns what was said then.
  std::vector<std::string> RepeatTip(LoginPanel* panel) {
    FinishSpeech();
    Said();
    const double due = panel->LastTipsTime() + 2.0;
    AdvanceRealClock(due - 0.05 - engine::Clock::RealTime());
    EXPECT_EQ(Said(), std::vector<std::string>{}) << "before the pause has passed";
    AdvanceRealClock(0.1);
    return Said();
  }
  static std::string Bytes(std::size_t n) {
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& ch : s) ch = static_cast<char>(rng());
    return s;
  }
  static std::string Percent(std::size_t part, std::size_t whole) {
    return LoginPanel::SpokenPercent(static_cast<float>(part) / static_cast<float>(whole));
  }

  BodyGate gate;
  support::FakeHttpServer server;
  std::unique_ptr<Share::Conf> conf;
};

TEST_F(LoginPanelUpdateTest, ThePatchSpeaksItsSizeThenItsProgressAtEachRepeatThenGoesOn) {
  Serve("/update/version.txt", "1.0.1\n");
  engine::ZipWriter zip;
  const std::string note = Bytes(6000);
  zip.AddBytes("res/patch_note.bin", std::vector<std::uint8_t>(note.begin(), note.end()));
  auto bytes = zip.ToBytes();
  ASSERT_TRUE(bytes);
  const std::string archive(bytes->begin(), bytes->end());
  const std::size_t size = archive.size(), quarter = size / 4, half = size / 2;
  Serve("/update/1.0.1/1.0.0_android.zip", archive, {quarter, half});

  LoginPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return panel->GetStage() == Stage::NeedUpdate; }));
  EXPECT_EQ(LoginMgr::Instance().UpdateBytes, static_cast<std::int64_t>(size));
  EXPECT_EQ(LastSaid(), "[speech] 更新" + LoginPanel::SizeText(size));
  EXPECT_EQ(LoginPanel::SizeText(size), Utils::GetNumberTTSText(6) + "千字节") << size;

  FinishSpeech();
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::Updating);
  // The progress of the moment, each time the tip comes round again.
  for (std::size_t at : {quarter, half}) {
    SCOPED_TRACE(at);
    gate.Let(at);
    ASSERT_TRUE(PumpUntil([&] {
      return LoginMgr::Instance().UpdatingProgress ==
             static_cast<float>(at) / static_cast<float>(size);
    }));
    EXPECT_EQ(RepeatTip(panel), std::vector<std::string>{"[speech] 更新中" + Percent(at, size)});
  }
  // The end: the archive is unpacked, its end is said, and the panel goes on to the notice.
  gate.Let(size);
  ASSERT_TRUE(PumpUntil([&] {
    if (speech->IsSpeaking()) speech->QueueFinish();
    return panel->GetStage() == Stage::NoticeIng;
  }));
  const auto said = Said();
  EXPECT_NE(std::find(said.begin(), said.end(), "[speech] 更新完成"), said.end());
  EXPECT_EQ(said.back(), "[speech] 今日公告");
  EXPECT_EQ(engine::FileSystem::ReadText(dir / "data/res/version.txt").value_or(""), "1.0.1");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/res/patch_note.bin"));
  FinishSpeech();
  EXPECT_EQ(panel->GetStage(), Stage::SelectServer);
  const std::string offer = LastSaid();
  EXPECT_EQ(offer.rfind("[speech] 全部滑动选择当前青云", 0), 0u) << offer;
}

TEST_F(LoginPanelUpdateTest, ThePackageSpeaksItsSizeItsStartItsProgressAndItsEnd) {
  Serve("/update/version.txt", "1.1.0\n");
  Serve("/update/install.txt",
        "[install]\nsample = " + server.Url("/update/oskaro_1.1.0.apk") + "\n");
  const std::size_t size = 1100000, quarter = size / 4;
  Serve("/update/oskaro_1.1.0.apk", Bytes(size), {quarter});

  LoginPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return panel->GetStage() == Stage::NeedInstallNewClient; }));
  EXPECT_EQ(LoginMgr::Instance().NewClientBytes, static_cast<std::int64_t>(size));
  EXPECT_EQ(LastSaid(), "[speech] 下载" + Utils::GetNumberTTSText("1.0") + "兆字节");

  FinishSpeech();
  Said();
  DoubleTap();
  EXPECT_EQ(panel->GetStage(), Stage::NewClientLoading);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 开始下载"});
  gate.Let(quarter);
  ASSERT_TRUE(PumpUntil([&] {
    return LoginMgr::Instance().DownLoadNewClientProgress ==
           static_cast<float>(quarter) / static_cast<float>(size);
  }));
  EXPECT_EQ(RepeatTip(panel),
            std::vector<std::string>{"[speech] 下载中" + Percent(quarter, size)});

  // The end: said, then the host's installer gets the package; the panel stays and says so.
  gate.Let(size);
  ASSERT_TRUE(PumpUntil([&] { return lines.size() == 1; }));
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 下载完成"});
  EXPECT_EQ(std::filesystem::file_size(dir / "data/oskaro_1.1.0.apk"), size);
  FinishSpeech();
  bool installed = false;
  for (const auto& c : engine::AndroidHost::Instance().Calls())
    installed |= c.method == "InstallAllApk" && !c.args.empty() &&
                 std::get<std::string>(c.args[0]) == (dir / "data/oskaro_1.1.0.apk").string();
  EXPECT_TRUE(installed);
  EXPECT_EQ(panel->GetStage(), Stage::NewClientLoading);
  EXPECT_EQ(RepeatTip(panel), std::vector<std::string>{"[speech] 下载中" + Percent(1, 1)});
}

}  // namespace

}  // namespace login_panel_test
