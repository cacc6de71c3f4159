// The login panel: its spoken stages around the version check, the notice and the choice of a
// game server, its size and progress texts, and the host's answers to the login road.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Marshal.h"
#include "shell/MessageBox.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginEvent.h"
#include "login/LoginMgr.h"
#include "login/LoginPanel.h"
#include "login/PanelTestEnv.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"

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
    SetStrings({{1, "更新失败"},   {2, "登录失败"},    {3, "更新{0}"},   {4, "字节"},
                {5, "千字节"},     {6, "兆字节"},      {8, "全部"},      {9, "有角色"},
                {10, "滑动选择"},  {11, "下滑有角色"}, {12, "上滑全部"}, {13, "拥挤"},
                {14, "火爆"},      {15, "流畅"},       {16, "维护"},     {17, "推荐"},
                {18, "新服"},      {19, "当前"},       {45, "角色{0}{1}级"},
                {48, "更新中{0}"}, {59, "百分之"},     {83, "断线"},     {96, "下载{0}"},
                {97, "下载中{0}"}, {99, "开始下载"},   {7401, "无大小"},
                {38, "用户名为空"}});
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
  static void ResetLogin() {
    LoginPanel::Reset();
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

TEST_F(LoginPanelTest, SwipesWalkTheListsAndADoubleTapLogsInThroughTheRoot) {
  List({3, 7});
  AuthMgr::Ins().LastGsId = 7;
  int logins = 0;
  LoginPanel::SetStartLogin([&] { ++logins; });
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
  host.SendMessage("SdkMessager", "MailBoxCanceled");
  host.SendMessage("SdkMessager", "MailBoxCaptchaCanceled");
  host.SendMessage("SdkMessager", "PermitLogin", "https://p.example/?account=a&ticket=secret-t");
  host.SendMessage("SdkMessager", "PermitLoginBack", "x");
  host.SendMessage("SdkMessager", "SetIDFA", "idfa-1");
  host.SendMessage("SdkMessager", "MailBoxInputEnd", "");
  host.SendMessage("SdkMessager", "MailBoxCaptchaInputEnd", "");
  host.SendMessage("SdkMessager", "LogError", "boom");
  host.SendMessage("SdkMessager", "ErrorText", "bad");
  Pump(2);
  engine::Log::Unsubscribe(token);
  login::LeaveHostCallbacks();
  EXPECT_EQ(mailCancel, 1);
  EXPECT_EQ(codeCancel, 1);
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

}  // namespace
