// The login-method menu and the user agreements through the real view manager, speech
// controller and a real web server on 127.0.0.1: the entries, each method's stage and its
// spoken outcome, the permit request and its callback address, and the agreements' own texts.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "PanelTestEnv.h"
#include "common/LayoutSource.h"
#include "common/TableJson.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/TableCatalog.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "login/AgreementPanel.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginEvent.h"
#include "login/LoginMethodPanel.h"
#include "login/PlatformMgr.h"
#include "support/FakeHttpServer.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace login_method_panel_test {

using engine::SwipeDirection;
using Stage = PreloginPanel::Stage;
using Entry = PreloginPanel::Menu;
using namespace uitest;
using Lines = std::vector<std::string>;

namespace {

class LoginMethodTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    engine::Http::Reset();
    AuthMgr::Reset();
    PlatformMgr::Reset();
    LoginEvent::Reset();
    PreloginPanel::SetReview(false);
    engine::Device::SetUniqueIdentifier("device-1");
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    SetStrings({{1824, "请选择登录方式，"}, {1857, "谷歌登录"},       {1835, "邮箱登录"},
                {10942, "通行证登录"},      {8363, "用户协议"},       {1849, "邮箱错误"},
                {1850, "发送失败"},         {1851, "邮箱登录成功"},   {1852, "验证码错误"},
                {1853, "取消输入邮箱"},     {1854, "取消输入验证码"}, {1858, "谷歌成功"},
                {1859, "谷歌失败"},         {1860, "谷歌取消"},       {1826, "错误一"},
                {1831, "错误六"},           {10943, "通行证成功"},    {10944, "通行证返回"},
                {10945, "通行证失败"},      {8352, "收听"},           {8353, "同意"},
                {8354, "请阅读协议"},       {8362, "协议列表"},       {8356, "协议一内容"},
                {8357, "协议二内容"},       {8361, "协议六内容"}});
    WriteLayout("PreloginPanel", PanelLayout("PreloginPanel", {MenuNode(12)}));
    WriteLayout("AgreeMentPanel", PanelLayout("AgreeMentPanel", {MenuNode(12), ListNode(10)}));
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::PERMIT_LOGIN_URL.clear();
    PreloginPanel::SetReview(false);
    engine::Http::Reset();
    AuthMgr::Reset();
    PlatformMgr::Reset();
    LoginEvent::Reset();
    PanelTest::TearDown();
  }

  PreloginPanel* Open() {
    ViewManager::GetInstance().ShowView("PreloginPanel");
    Pump();
    return ViewManager::GetInstance().GetView<PreloginPanel>();
  }
  PreloginPanel* Panel() { return ViewManager::GetInstance().GetView<PreloginPanel>(); }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Steps the selection to the entry of the given kind and double taps it.
  void Choose(PreloginPanel* p, Entry kind) {
    const auto& entries = p->Entries();
    const auto at = std::find(entries.begin(), entries.end(), kind) - entries.begin();
    while (p->MenuIndex() != at && p->MenuIndex() >= 0 &&
           p->MenuIndex() < static_cast<int>(entries.size()))
      Swipe(p->MenuIndex() < at ? SwipeDirection::Right : SwipeDirection::Left);
    ASSERT_EQ(entries[p->MenuIndex()], kind);
    Said();
    DoubleTap();
  }
  bool Gone() { return Panel() == nullptr || !Panel()->IsShow(); }
  bool HostCalled(const std::string& method) {
    for (const auto& c : engine::AndroidHost::Instance().Calls())
      if (c.method == method) return true;
    return false;
  }
  // Frames until the permit request has been answered (or a generous deadline).
  bool PumpUntilAnswered(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(5));
      Pump(1);
    }
    return done();
  }

  support::FakeHttpServer http;
};

// On the desktop the selection starts at the mailbox, the first method that works here; Google
// Sign-In stays in the list before it.
TEST_F(LoginMethodTest, TheMenuListsTheMethodsWithoutAppleAndWithoutThePermitInReview) {
  ASSERT_EQ(engine::Device::GetPlatform(), engine::Platform::Desktop);
  PreloginPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Entries(), (std::vector<Entry>{Entry::GoogleSingn, Entry::MailBox, Entry::Permit,
                                              Entry::agreeMent}));
  EXPECT_EQ(p->MenuIndex(), 1);
  EXPECT_EQ(Said(), (Lines{"[speech] 请选择登录方式，邮箱登录"}));
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Said(), (Lines{"[speech] 谷歌登录"}));
  ViewManager::GetInstance().HideView<PreloginPanel>();

  PreloginPanel::SetReview(true);
  p = Open();
  EXPECT_EQ(p->Entries(),
            (std::vector<Entry>{Entry::GoogleSingn, Entry::MailBox, Entry::agreeMent}));
  EXPECT_EQ(p->MenuIndex(), 0);  // the player's own choice is kept
  EXPECT_EQ(Said(), (Lines{"[speech] 请选择登录方式，谷歌登录"}));
}

TEST_F(LoginMethodTest, AMethodHoldsTheMenuUntilItsResultAndAFailureBringsTheMenuBack) {
  PreloginPanel* p = Open();
  Choose(p, Entry::MailBox);
  EXPECT_EQ(p->GetStage(), Stage::MailBoxLogin);
  EXPECT_TRUE(HostCalled("InputMailBox"));
  // A method is running: selections and double taps are ignored.
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(p->GetStage(), Stage::MailBoxLogin);
  EXPECT_EQ(Said(), Lines{});

  struct Case {
    std::function<void()> raise;
    std::string said;
  };
  const std::vector<Case> cases = {
      {[] { LoginEvent::OnMailBoxCancel.Raise(); }, "[speech] 取消输入邮箱"},
      {[] { LoginEvent::OnEndInputMailBox.Raise(-1); }, "[speech] 发送失败"},
      {[] { LoginEvent::OnEndInputMailBox.Raise(1); }, "[speech] 邮箱错误"},
      {[] { LoginEvent::OnEndInputMailBox.Raise(7); }, "[speech] 发送失败"},
      {[] { LoginEvent::OnMailBoxCaptchaCancel.Raise(); }, "[speech] 取消输入验证码"},
      {[] { LoginEvent::OnEndInputMailBoxCaptcha.Raise(3); }, "[speech] 验证码错误"},
      {[] { LoginEvent::OnWXLoginErrCode.Raise(-6); }, "[speech] 错误六"},
  };
  for (const auto& c : cases) {
    Choose(p, Entry::MailBox);
    ASSERT_EQ(p->GetStage(), Stage::MailBoxLogin) << c.said;
    Said();
    c.raise();
    Pump(1);
    EXPECT_EQ(Said(), Lines{c.said});
    EXPECT_EQ(p->GetStage(), Stage::Menu) << c.said;
    FinishSpeech();
    // No key was pressed since the menu opened: the prompt still asks for a method first.
    EXPECT_EQ(Said(), Lines{"[speech] 请选择登录方式，邮箱登录"}) << c.said;
  }

  // The code was sent (0): the panel waits for the code's dialog.
  Choose(p, Entry::MailBox);
  LoginEvent::OnEndInputMailBox.Raise(0);
  Pump(1);
  EXPECT_EQ(p->GetStage(), Stage::MailBoxLogin);
}

TEST_F(LoginMethodTest, GoogleHidesTheMenuAndItsRefusalOnThisPlatformIsSpoken) {
  PreloginPanel* p = Open();
  Choose(p, Entry::GoogleSingn);
  // The sign-in kit is not on this platform: its end -1 arrives and is spoken.
  for (int i = 0; i < 10 && p->GetStage() != Stage::Menu; ++i) {
    Pump(1);
    if (!Said().empty()) FinishSpeech();
  }
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  EXPECT_TRUE(p->Owner().Find("m_menus")->ActiveSelf());
}

// Google Sign-In cannot work here: its failure line brings the menu back as it starts, so a
// key pressed while it is said answers (a swipe moves the menu, a double tap starts the
// method) and the prompt is not said again after it.
TEST_F(LoginMethodTest, EveryKeyAnswersWhileTheFailureOfAMethodThatCannotWorkHereIsSaid) {
  PreloginPanel* p = Open();
  Choose(p, Entry::GoogleSingn);
  EXPECT_EQ(Said(), (Lines{"[speech] 谷歌失败"}));
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  EXPECT_TRUE(p->Owner().Find("m_menus")->ActiveSelf());
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{"[speech] 邮箱登录"}));
  FinishSpeech();
  FinishSpeech();
  EXPECT_EQ(Said(), Lines{});

  // Not swiped: the prompt follows the line.
  Choose(p, Entry::GoogleSingn);
  EXPECT_EQ(Said(), (Lines{"[speech] 谷歌失败"}));
  FinishSpeech();
  EXPECT_EQ(Said(), (Lines{"[speech] 谷歌登录"}));

  // A double tap during the line starts the selected method.
  Choose(p, Entry::GoogleSingn);
  Said();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  EXPECT_EQ(p->GetStage(), Stage::MailBoxLogin);
  EXPECT_TRUE(HostCalled("InputMailBox"));
}

TEST_F(LoginMethodTest,
       AnUnknownWeixinCodeBringsTheMenuBackAtOnceAndTheLastEntryOpensTheAgreements) {
  PreloginPanel* p = Open();
  Choose(p, Entry::MailBox);
  Said();
  LoginEvent::OnWXLoginErrCode.Raise(0);  // no reaction
  Pump(1);
  EXPECT_EQ(p->GetStage(), Stage::MailBoxLogin);
  LoginEvent::OnWXLoginErrCode.Raise(-9);  // no text: the prompt at once
  Pump(1);
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  EXPECT_EQ(Said(), Lines{"[speech] 请选择登录方式，邮箱登录"});

  Choose(p, Entry::agreeMent);
  Pump();
  EXPECT_TRUE(Gone());
  auto* a = ViewManager::GetInstance().GetView<AgreeMentPanel>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsShow());
}

TEST_F(LoginMethodTest, ASuccessGivesWayToTheLoginPanel) {
  PreloginPanel* p = Open();
  Choose(p, Entry::MailBox);
  Said();
  LoginEvent::OnEndInputMailBoxCaptcha.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), Lines{"[speech] 邮箱登录成功"});
  EXPECT_FALSE(Gone());
  FinishSpeech();
  EXPECT_TRUE(Gone());
}

TEST_F(LoginMethodTest, ShowingAgainStartsInTheMenuStage) {
  PreloginPanel* p = Open();
  Choose(p, Entry::MailBox);
  ASSERT_EQ(p->GetStage(), Stage::MailBoxLogin);
  ViewManager::GetInstance().HideView<PreloginPanel>();
  p = Open();
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  Said();
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said().size(), 1u);
}

TEST_F(LoginMethodTest, ThePermitCallbackNeedsTheAccountAndANonEmptyTicket) {
  struct Case {
    std::string address;
    bool success;
    std::string account;
    std::string ticket;
  };
  const std::vector<Case> cases = {
      {"https://p.example/end?account=a%20b&ticket=t-1", true, "a b", "t-1"},
      {"https://p.example/end?x=1&account=acc&bad&k=v=w&ticket=t%3D2", true, "acc", "t=2"},
      {"https://p.example/end?account=only", false, "only", "old"},
      {"https://p.example/end?account=acc&ticket=", false, "acc", "old"},
      {"https://p.example/end?ticket=t-3", false, "", "t-3"},
  };
  for (const auto& c : cases) {
    AuthMgr::Reset();
    AuthMgr::Ins().PermitTicket = "old";
    ViewManager::GetInstance().ShowView("PreloginPanel");
    Pump();
    Said();
    LoginEvent::OnPermitLoginSuccess.Raise(c.address);
    Pump(1);
    EXPECT_EQ(AuthMgr::Ins().PermitAccount, c.account) << c.address;
    if (c.ticket != "t-3") {
      EXPECT_EQ(AuthMgr::Ins().PermitTicket, c.ticket) << c.address;
    }
    EXPECT_EQ(Said(), Lines{c.success ? "[speech] 通行证成功" : "[speech] 通行证失败"})
        << c.address;
    FinishSpeech();
    EXPECT_EQ(Gone(), c.success) << c.address;
    if (c.success) {
      EXPECT_EQ(Settings::Instance().GetLoginType(), 3);
    }
  }
  // No "?": nothing changes.
  ViewManager::GetInstance().ShowView("PreloginPanel");
  Pump();
  Said();
  LoginEvent::OnPermitLoginSuccess.Raise("https://p.example/end");
  Pump(1);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(LoginMethodTest, ThePermitRequestSendsItsHeadersAndHandsThePageToTheHost) {
  support::FakeHttpServer::Route ok;
  ok.body = R"({"code":"SUCCESS","data":"https://p.example/page"})";
  http.Set("/permit", ok);
  cfg::Consts::PERMIT_LOGIN_URL = http.Url("/permit");
  PreloginPanel* p = Open();
  Choose(p, Entry::Permit);
  EXPECT_EQ(p->GetStage(), Stage::PermitLogin);
  ASSERT_TRUE(PumpUntilAnswered([this] { return HostCalled("PermitLogin"); }));
  auto requests = http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("c_type"), std::to_string(PlatformMgr::Instance().Platform()));
  EXPECT_EQ(requests[0].Header("ai"), "cdooe_mbadjlbe");
  EXPECT_EQ(requests[0].Header("device"), "device-1");
  EXPECT_EQ(p->GetStage(), Stage::PermitLogin);

  // The host's page was left: the menu is back while that is said, the prompt follows it.
  Said();
  LoginEvent::OnPermitBack.Raise();
  Pump(1);
  EXPECT_EQ(Said(), Lines{"[speech] 通行证返回"});
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  FinishSpeech();
  EXPECT_EQ(Said(), Lines{"[speech] 请选择登录方式，通行证登录"});
}

// The desktop host answers the permit page as it answers a dialog: a scripted login comes back
// as the address the page ends on and logs in; with nobody to answer, the page goes back and
// the menu returns, never a dead end.
TEST_F(LoginMethodTest, TheDesktopHostAnswersThePermitPageWithALoginOrGoesBack) {
  login::JoinHostCallbacks();
  support::FakeHttpServer::Route ok;
  ok.body = R"({"code":"SUCCESS","data":"https://p.example/page?c=2"})";
  http.Set("/permit", ok);
  cfg::Consts::PERMIT_LOGIN_URL = http.Url("/permit");
  PreloginPanel* p = Open();
  Choose(p, Entry::Permit);
  ASSERT_TRUE(PumpUntilAnswered([this] { return !lines.empty(); }));
  EXPECT_EQ(Said(), Lines{"[speech] 通行证返回"});
  FinishSpeech();
  EXPECT_EQ(p->GetStage(), Stage::Menu);
  EXPECT_EQ(Said(), Lines{"[speech] 请选择登录方式，通行证登录"});

  engine::AndroidHost::Instance().ScriptDialog(
      "PermitLogin", engine::AndroidHost::DialogAnswer::Enter("张三~t-9"));
  Choose(p, Entry::Permit);
  ASSERT_TRUE(PumpUntilAnswered([this] { return !lines.empty(); }));
  EXPECT_EQ(Said(), Lines{"[speech] 通行证成功"});
  EXPECT_EQ(AuthMgr::Ins().PermitAccount, "张三");
  EXPECT_EQ(AuthMgr::Ins().PermitTicket, "t-9");
  EXPECT_EQ(Settings::Instance().GetLoginType(), 3);
  FinishSpeech();
  EXPECT_TRUE(Gone());
  login::LeaveHostCallbacks();
}

TEST_F(LoginMethodTest, ARefusedOrFailedPermitRequestIsSpokenAndTheMenuReturns) {
  support::FakeHttpServer::Route refused;
  refused.body = R"({"code":"FAIL","message":"服务拒绝"})";
  http.Set("/refused", refused);
  support::FakeHttpServer::Route broken;
  broken.body = "not json";
  http.Set("/broken", broken);
  support::FakeHttpServer::Route error;
  error.status = 500;
  http.Set("/error", error);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/refused", "[speech] 服务拒绝"},
      {"/broken", "[speech] 通行证失败"},
      {"/error", "[speech] 通行证失败"}};
  PreloginPanel* p = Open();
  for (const auto& [path, said] : cases) {
    cfg::Consts::PERMIT_LOGIN_URL = http.Url(path);
    Choose(p, Entry::Permit);
    ASSERT_TRUE(PumpUntilAnswered([this] { return !lines.empty(); })) << path;
    EXPECT_EQ(Said(), Lines{said}) << path;
    FinishSpeech();
    EXPECT_EQ(p->GetStage(), Stage::Menu) << path;
    EXPECT_EQ(Said().size(), 1u) << path;  // the prompt
    EXPECT_FALSE(HostCalled("PermitLogin"));
  }
}

// --- Agreements ------------------------------------------------------------------------------

class AgreementTest : public LoginMethodTest {
 protected:
  AgreeMentPanel* OpenAgreements() {
    ViewManager::GetInstance().ShowView("AgreeMentPanel");
    Pump();
    return ViewManager::GetInstance().GetView<AgreeMentPanel>();
  }
};

TEST_F(AgreementTest, TheIntroductionComesFirstThenTheMenuAndEachAgreementSpeaksItsOwnText) {
  AgreeMentPanel* a = OpenAgreements();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Said(), Lines{"[speech] 请阅读协议"});
  EXPECT_FALSE(a->Joined());
  DoubleTap();  // not joined yet
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::Menu);
  FinishSpeech();
  EXPECT_TRUE(a->Joined());
  EXPECT_EQ(Said(), Lines{"[speech] 收听收听"});

  DoubleTap();  // listen
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::agreementlist);
  EXPECT_EQ(a->AgreementCount(), 6);
  EXPECT_EQ(Said(), Lines{"[speech] 协议列表:协议一内容"});
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), Lines{"[speech] 协议二内容"});

  // A slow swipe up stays; a quick one goes back to the menu.
  Swipe(SwipeDirection::Up, 1.0f);
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::agreementlist);
  Swipe(SwipeDirection::Up, 0.05f);
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::Menu);
  Said();
  DoubleTap();  // listening again still lists six
  EXPECT_EQ(a->AgreementCount(), 6);
}

TEST_F(AgreementTest, AcceptingStoresTheDeviceAndLeavesForTheLoginRoad) {
  AgreeMentPanel* a = OpenAgreements();
  FinishSpeech();
  Swipe(SwipeDirection::Up, 0.05f);  // in the menu view: nothing
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::Menu);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said().back(), "[speech] 同意");
  DoubleTap();
  EXPECT_EQ(engine::Preferences::Instance().GetString(AgreeMentPanel::kAgreementKey), "device-1");
  EXPECT_FALSE(a->IsShow());
}

TEST_F(AgreementTest, TheSamplePackagesLayoutsCarryTheMenuAndTheList) {
  const auto sources = std::filesystem::path(__FILE__).parent_path() / "../../data/sample/layouts";
  for (const char* name : {"PreloginPanel", "AgreeMentPanel"}) {
    std::string cls, error;
    ASSERT_TRUE(tools::LayoutSource::Build(sources / (std::string(name) + ".json"), dir / "package",
                                           &cls, &error))
        << error;
    EXPECT_EQ(cls, name);
  }
  PreloginPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Said(), (Lines{"[speech] 请选择登录方式，邮箱登录"}));
  Choose(p, Entry::agreeMent);
  Pump();
  AgreeMentPanel* a = ViewManager::GetInstance().GetView<AgreeMentPanel>();
  ASSERT_NE(a, nullptr);
  FinishSpeech();
  DoubleTap();
  EXPECT_EQ(a->CurrentMenu(), AgreeMentPanel::Menu::agreementlist);
  EXPECT_TRUE(a->Owner().Find("m_list")->ActiveSelf());
  EXPECT_FALSE(a->Owner().Find("m_menus")->ActiveSelf());
}

// The sample package's strings: every text the two panels speak is there.
TEST_F(AgreementTest, TheSamplePackageHasEveryTextBothPanelsSpeak) {
  const auto file =
      std::filesystem::path(__FILE__).parent_path() / "../../data/sample/tables/Strings.json";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  cfg::CfgManager::Loaders();  // the catalog of every table
  const cfg::TableInfo* table = cfg::TableCatalog::Instance().FindClass("Strings");
  ASSERT_NE(table, nullptr);
  cfg::Strings::Load(tools::TableJson::Encode(*table, tools::TableJson::Json::parse(in)));

  using P = PreloginPanel;
  using A = AgreeMentPanel;
  std::vector<int> ids = {P::TTS_MENU_APPLE_LOGIN,
                          P::TTS_SELECT_LOGIN,
                          P::TTS_NOT_INSTALL_APPLE,
                          P::TTS_WEIXIN_LOGIN_SUCESS,
                          P::TTS_MENU_MAILBOX_LOGIN,
                          P::TTS_SMS_LOGIN_SUCESS,
                          P::TTS_MAILBOX_ERROR,
                          P::TTS_MAILBOX_SEND_ERROR,
                          P::TTS_MAILBOX_LOGIN_SUCCESS,
                          P::TTS_MAILBOX_LOGIN_DEFEAT,
                          P::TTS_MAILBOX_INPUT_CANCEL,
                          P::TTS_MAILBOXCAPTCHA_INPUT_CANCEL,
                          P::TTS_APPLE_LOGIN_SUCCESS,
                          P::TTS_APPLE_LOGIN_DEFEAT,
                          P::TTS_GOOGLE_LOGIN,
                          P::TTS_GOOGLE_LOGIN_SUCCESS,
                          P::TTS_GOOGLE_LOGIN_DEFEAT,
                          P::TTS_GOOGLE_LOGIN_CANCEL,
                          P::TTS_AGREEMENT,
                          P::TTS_PERMIT_LOGIN,
                          P::TTS_PERMIT_LOGIN_SUCCESS,
                          P::TTS_PERMIT_LOGIN_BACK,
                          P::TTS_PERMIT_LOGIN_FAIL,
                          A::TTS_AGREEMENT,
                          A::TTS_LSTEN,
                          A::TTS_AGREE,
                          A::TTS_PLEASE,
                          A::TTS_AGREEMENTLIST};
  for (int code = 0; code < 6; ++code) ids.push_back(P::TTS_WEIXIN_ERR_CODE_1 + code);
  for (int id = A::TTS_ONE; id <= A::TTS_SIX; ++id) ids.push_back(id);
  for (int id : ids) EXPECT_FALSE(Utils::GetString(id).empty()) << "no text " << id;
  EXPECT_FALSE(Utils::GetString(A::TTS_PAGE, {Utils::GetNumberTTSText(1)}).empty());
  // Six agreements, each its own text.
  std::set<std::string> agreements;
  for (int id = A::TTS_ONE; id <= A::TTS_SIX; ++id) agreements.insert(Utils::GetString(id));
  EXPECT_EQ(agreements.size(), 6u);
}

// The method menu and the agreements go with the scene (the end of a run) without the view
// manager's destroy: a later gesture, menu selection or login result reaches neither, and the
// permit request in flight gives no answer to a panel that is gone.
TEST_F(AgreementTest, ThePanelsThatWentWithTheSceneAreReachedByNothing) {
  // The permit service answers once the panel has gone.
  std::promise<void> arrived, release;
  std::shared_future<void> released = release.get_future().share();
  http.SetHandler("/permit", [&arrived, released](const support::FakeHttpServer::Request&) {
    arrived.set_value();
    released.wait();
    support::FakeHttpServer::Route refused;
    refused.body = R"({"code":"FAIL","message":"服务拒绝"})";
    return refused;
  });
  cfg::Consts::PERMIT_LOGIN_URL = http.Url("/permit");
  for (bool agreements : {false, true}) {
    SCOPED_TRACE(agreements ? "agreements" : "method menu");
    ui::View* panel = nullptr;
    if (agreements) {
      panel = OpenAgreements();
    } else {
      PreloginPanel* p = Open();
      ASSERT_NE(p, nullptr);
      Choose(p, Entry::Permit);
      ASSERT_EQ(arrived.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
      panel = p;
    }
    ASSERT_NE(panel, nullptr);
    panel->Owner().Destroy();
    engine::Engine::FlushDestroys();
    Pump(2);
    Said();
    if (!agreements) {
      release.set_value();
      // Delivered, or cancelled with the panel.
      ASSERT_TRUE(PumpUntilAnswered([] { return engine::Http::Client().PendingCount() == 0; }));
    }
    DoubleTap();
    Swipe(SwipeDirection::Right);
    ui::TouchMenu::OnTouchSelect.Raise(1);
    ui::TouchList::OnTouchSelect.Raise(1);
    LoginEvent::OnPermitBack.Raise();
    LoginEvent::OnGoogleLoginEnd.Raise(-1);
    Pump(2);
    EXPECT_EQ(Said(), Lines{});
  }
}

}  // namespace

}  // namespace login_method_panel_test
