// The SMS login: its reports from a fake kit (what is stored and raised, what is spoken), the
// kit's settings, and the desktop kit's two dialogs against a scripted account service.

#include <memory>
#include <string>
#include <vector>

#include "engine/AndroidHost.h"
#include "engine/Http.h"
#include "engine/HttpFake.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "login/DesktopSmsKit.h"
#include "login/LoginEvent.h"
#include "login/PanelTestEnv.h"
#include "login/SMSLogin.h"
#include "login/SmsKit.h"

namespace sms_login_test {

namespace {

using Lines = std::vector<std::string>;
using Dialog = engine::AndroidHost::DialogAnswer;
using login::SmsKit;

// A kit that records what it was asked; the test plays its reports.
class FakeSmsKit final : public SmsKit {
 public:
  // The count carries the flag as well: a start without warnings adds 1 and one with them adds
  // 100, so a total of 1 means exactly one start, with warnings off.
  void InitSDK(const std::string& key, const std::string& secret, bool warnings) override {
    appKey = key;
    appSecret = secret;
    inits += warnings ? 100 : 1;
  }
  void SetHandler(login::SmsKitHandler* h) override { handler = h; }
  // The request is recorded even when the page is refused, so a test can tell "asked and refused"
  // from "not asked".
  bool ShowRegisterPage(CodeType type) override {
    pages.push_back(type);
    return showable;
  }
  std::string appKey, appSecret;
  int inits = 0;
  login::SmsKitHandler* handler = nullptr;
  std::vector<CodeType> pages;
  bool showable = true;
};

// Counts the two login events and captures speech, so a test can check what a report stored,
// raised and said. SMSLogin, LoginEvent and Http are shared by the whole process and are reset
// after each test.
class SMSLoginTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The two failures get different texts, so the spoken line shows which of them was reported.
    SetStrings(
        {{SMSLogin::TTS_SEND_FAILED, "验证码发送失败"}, {SMSLogin::TTS_CODE_FAILED, "验证码错误"}});
    // Both handlers capture this fixture and must not outlive it; TearDown resets LoginEvent for
    // that reason.
    successToken = LoginEvent::OnSMSLoginSuccess.Add([this] { ++successes; });
    backToken = LoginEvent::OnSMSBack.Add([this] { ++backs; });
  }
  void TearDown() override {
    // The login goes first, while the events and the HTTP client are still in place; the base
    // environment goes last, in the reverse order of SetUp.
    SMSLogin::Reset();
    LoginEvent::Reset();
    engine::Http::Reset();
    PanelTest::TearDown();
  }
  // The reference is taken before the move, since the local pointer is null afterwards. The object
  // itself does not move, but SMSLogin now owns it: use the reference only until the next Install
  // or Reset.
  FakeSmsKit& InstallFake() {
    auto kit = std::make_unique<FakeSmsKit>();
    FakeSmsKit& ref = *kit;
    SMSLogin::Install(std::move(kit));
    return ref;
  }
  std::string Stored() { return Settings::Instance().GetSMSUserInfo(); }

  int successes = 0, backs = 0;
  engine::Event<>::Token successToken = 0, backToken = 0;
};

TEST_F(SMSLoginTest, StartsTheKitWithTheSettingsAndShowsTextMessagePages) {
  // The settings must be written before InstallFake, because the kit is started with them during
  // the installation.
  engine::Preferences::Instance().SetString(SMSLogin::KEY_SMS_APP_KEY, "1a2b3c4d5e6f7");
  engine::SecretStore::Instance().Set(SMSLogin::KEY_SMS_APP_SECRET, "s3cr3t");
  FakeSmsKit& kit = InstallFake();
  EXPECT_EQ(kit.appKey, "1a2b3c4d5e6f7");
  EXPECT_EQ(kit.appSecret, "s3cr3t");
  EXPECT_EQ(kit.inits, 1);  // warnings off
  // The login registers itself as the kit's handler; this is the way by which the kit's reports
  // come back to it.
  EXPECT_EQ(kit.handler, SMSLogin::Instance());
  EXPECT_EQ(ProjectUtils::GetSMSLogin(), SMSLogin::Instance());
  EXPECT_FALSE(Logged("s3cr3t"));

  EXPECT_TRUE(SMSLogin::Instance()->Login());
  EXPECT_EQ(kit.pages, std::vector<SmsKit::CodeType>{SmsKit::TextMessage});
  // Login passes on the kit's own answer, so a kit that cannot show its page makes it return
  // false.
  kit.showable = false;
  EXPECT_FALSE(SMSLogin::Instance()->Login());
}

TEST_F(SMSLoginTest, WithoutSettingsTheKeyAndSecretAreEmpty) {
  FakeSmsKit& kit = InstallFake();
  EXPECT_EQ(kit.appKey, "");
  EXPECT_EQ(kit.appSecret, "");
}

// Only a committed code with both members stores the number and raises the success, once.
TEST_F(SMSLoginTest, ACommittedCodeStoresCountryAndPhone) {
  struct Case {
    int action;
    const char* reply;
    const char* stored;  // null: nothing stored
    Lines spoken;
  };
  // The members may be strings or numbers: "1" with "555" and 1 with 555 both give "1_555". A
  // missing member, broken JSON or an array counts as a wrong code. The 777 rows carry both
  // members but another action, so they must store nothing; 42 stands for an action the login does
  // not know.
  const Case cases[] = {
      {SmsKit::CommitCode, R"({"country":"1","phone":"555"})", "1_555", {}},
      {SmsKit::CommitCode, R"({"country":1,"phone":555})", "1_555", {}},
      {SmsKit::CommitCode, R"({"country":"86"})", nullptr, {"[speech] 验证码错误"}},
      {SmsKit::CommitCode, R"({"phone":"555"})", nullptr, {"[speech] 验证码错误"}},
      {SmsKit::CommitCode, "not json", nullptr, {"[speech] 验证码错误"}},
      {SmsKit::CommitCode, R"(["1","555"])", nullptr, {"[speech] 验证码错误"}},
      {SmsKit::GetCode, R"({"country":"1","phone":"777"})", nullptr, {}},
      {SmsKit::SupportedCountries, R"({"country":"1","phone":"777"})", nullptr, {}},
      {SmsKit::ContactsPage, "{}", nullptr, {}},
      {42, "{}", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " " + c.reply);
    InstallFake();
    // Without this the "1_555" of an earlier row would still be stored and the rows that expect
    // nothing would fail.
    Settings::Instance().SaveSMSUserInfo("");
    successes = 0;
    SMSLogin::Instance()->onComplete(c.action, c.reply);
    Pump(1);
    EXPECT_EQ(Stored(), c.stored ? c.stored : "");
    EXPECT_EQ(successes, c.stored ? 1 : 0);
    // The raw reply is kept for every action, even when it cannot be parsed.
    EXPECT_EQ(SMSLogin::Instance()->result(), c.reply);
    EXPECT_EQ(Said(), c.spoken);
  }
  // The committed reply names the number: it is not logged.
  EXPECT_FALSE(Logged("555"));
}

TEST_F(SMSLoginTest, ErrorsAreSpokenAndLeavingThePagesIsReported) {
  InstallFake();
  // The action picks the text: a failed GetCode is spoken as a sending failure, a failed
  // CommitCode as a wrong code.
  SMSLogin::Instance()->onError(SmsKit::GetCode, R"({"status":477})");
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 验证码发送失败"}));
  SMSLogin::Instance()->onError(SmsKit::CommitCode, R"({"status":468})");
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 验证码错误"}));
  EXPECT_EQ(SMSLogin::Instance()->result(), R"({"status":468})");
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Stored(), "");
  // Of the two events only GetCode is reported as going back; CommitCode leaves the count at 0.
  SMSLogin::Instance()->onEvent(SmsKit::CommitCode);
  EXPECT_EQ(backs, 0);
  SMSLogin::Instance()->onEvent(SmsKit::GetCode);
  EXPECT_EQ(backs, 1);
}

// --- The desktop kit ---------------------------------------------------------------------------

class DesktopSmsKitTest : public SMSLoginTest {
 protected:
  // The fake client is in place before the kit is installed, so the requests to these loopback
  // addresses are answered from the script and open no connection. The fixture shares ownership of
  // the client in order to read the recorded requests later.
  void SetUp() override {
    SMSLoginTest::SetUp();
    http = std::make_shared<engine::FakeHttpClient>();
    engine::Http::SetClient(http);
    SMSLogin::Install(std::make_unique<login::DesktopSmsKit>("http://127.0.0.1:1/auth/getSms",
                                                             "http://127.0.0.1:1/auth/checkSms"));
  }
  void Answer(const char* path, int status, const std::string& body) {
    http->On(engine::HttpMethod::Post, std::string("http://127.0.0.1:1/auth/") + path,
             engine::FakeHttpClient::Reply::Text(status, body));
  }
  void Script(const std::string& dialog, Dialog answer) {
    engine::AndroidHost::Instance().ScriptDialog(dialog, std::move(answer));
  }
  // A missing request or field comes back as a marker text, so the comparison fails with a
  // readable value instead of reading past the end of the list.
  std::string Form(std::size_t request, const std::string& name) {
    if (request >= http->Requests().size()) return "(none)";
    for (const auto& [k, v] : http->Requests()[request].form)
      if (k == name) return v;
    return "(missing)";
  }
  std::shared_ptr<engine::FakeHttpClient> http;
};

// The whole road in order: the phone dialog, the getSms request, the code dialog, the checkSms
// request, then the stored number and the success event. All answers are scripted before Login,
// since the dialogs and requests run during the pumped frames.
TEST_F(DesktopSmsKitTest, ThePhoneAndTheCodeAreCheckedByTheAccountService) {
  Answer("getSms", 200, R"({"code":"0"})");
  Answer("checkSms", 200, R"({"code":"0"})");
  // The blank and the hyphen are dropped on the way: "138 0013-8000" is sent, and later stored, as
  // 13800138000.
  Script("InputSMSPhone", Dialog::Enter("138 0013-8000"));
  Script("InputSMSCode", Dialog::Enter("654321"));
  ASSERT_TRUE(SMSLogin::Instance()->Login());
  // One step leads to the next over several frames, so a single pump would not be enough to rely
  // on; eight cover both dialogs and both requests.
  Pump(8);
  ASSERT_EQ(http->Requests().size(), 2u);
  EXPECT_EQ(Form(0, "zone"), "86");
  EXPECT_EQ(Form(0, "phone"), "13800138000");
  EXPECT_EQ(Form(1, "code"), "654321");
  EXPECT_EQ(successes, 1);
  // A success does not count as going back, unlike each of the failures in the next test.
  EXPECT_EQ(backs, 0);
  EXPECT_EQ(Stored(), "86_13800138000");
  EXPECT_FALSE(Logged("654321"));
}

// Every failure on the way is spoken, closes the pages (the listener hears the player back)
// and stores nothing.
TEST_F(DesktopSmsKitTest, FailuresAreSpokenAndCloseThePages) {
  // The fields follow the order of the steps; those behind the step where a row ends are only
  // fillers. A row that stops at the number never uses its sendBody, for instance.
  struct Case {
    const char* name;
    Dialog phone;
    int sendStatus;
    const char* sendBody;
    Dialog code;
    const char* checkBody;
    Lines spoken;
  };
  // The rows stop one step later as they go on: at the number, at the sending, at the code.
  // Success is the text "0", so the numeric 0 of "send malformed" is a failure just as "3" is. The
  // two cancelled rows expect no speech, because the player left by choice.
  const Case cases[] = {
      {"cancelled number", Dialog::Cancel(), 200, "", Dialog::Cancel(), "", {}},
      {"not a number",
       Dialog::Enter("12ab5"),
       200,
       "",
       Dialog::Cancel(),
       "",
       {"[speech] 验证码发送失败"}},
      {"send refused",
       Dialog::Enter("13800138000"),
       200,
       R"({"code":"3"})",
       Dialog::Cancel(),
       "",
       {"[speech] 验证码发送失败"}},
      {"send failed",
       Dialog::Enter("13800138000"),
       502,
       "",
       Dialog::Cancel(),
       "",
       {"[speech] 验证码发送失败"}},
      {"send malformed",
       Dialog::Enter("13800138000"),
       200,
       R"({"code":0})",
       Dialog::Cancel(),
       "",
       {"[speech] 验证码发送失败"}},
      {"cancelled code",
       Dialog::Enter("13800138000"),
       200,
       R"({"code":"0"})",
       Dialog::Cancel(),
       "",
       {}},
      {"wrong code",
       Dialog::Enter("13800138000"),
       200,
       R"({"code":"0"})",
       Dialog::Enter("1"),
       R"({"code":"2"})",
       {"[speech] 验证码错误"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests and replies of the previous row must go first, or its getSms answer could serve
    // this one.
    http->Clear();
    Answer("getSms", c.sendStatus, c.sendBody);
    Answer("checkSms", 200, c.checkBody);
    Script("InputSMSPhone", c.phone);
    // The code page opens only once a code was sent.
    if (std::string(c.sendBody) == R"({"code":"0"})") Script("InputSMSCode", c.code);
    backs = successes = 0;
    ASSERT_TRUE(SMSLogin::Instance()->Login());
    Pump(8);
    EXPECT_EQ(Said(), c.spoken);
    // Exactly one report of going back is expected, also where a failure was spoken first.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Stored(), "");
    // The pages closed: they can be shown again.
    engine::AndroidHost::Instance().ScriptDialog("InputSMSPhone", Dialog::Cancel());
    // A second Login succeeds only if the first run left no page open. Its number dialog is
    // cancelled and pumped through, so the next row starts with closed pages too.
    EXPECT_TRUE(SMSLogin::Instance()->Login());
    Pump(2);
  }
}

TEST_F(DesktopSmsKitTest, WithoutAnAddressThePagesAreNotAvailable) {
  // This kit replaces the one from SetUp. One empty address is enough to make the pages
  // unavailable, even though the address for checking is given.
  SMSLogin::Install(std::make_unique<login::DesktopSmsKit>("", "http://127.0.0.1:1/auth/checkSms"));
  EXPECT_FALSE(SMSLogin::Instance()->Login());
  EXPECT_TRUE(Logged("[SmsKit.ShowRegisterPage]"));
  int dialogs = 0;
  for (const auto& c : engine::AndroidHost::Instance().Calls())
    dialogs += c.method == "InputSMSPhone";
  // The refusal comes before any dialog, so the player is not asked for a number that could not be
  // used.
  EXPECT_EQ(dialogs, 0);
}

// Login is not called here, so neither dialog is pending and both answers must be dropped before
// they cause a request.
TEST_F(DesktopSmsKitTest, AnswersNoPageAskedForAreDropped) {
  engine::AndroidHost::Instance().SendMessage("SdkMessager", "SMSCodeInputEnd", "123456");
  engine::AndroidHost::Instance().SendMessage("SdkMessager", "SMSPhoneInputEnd", "13800138000");
  Pump(2);
  EXPECT_TRUE(http->Requests().empty());
  EXPECT_TRUE(Logged("[AndroidHost.Pump] SMSCodeInputEnd answers no pending InputSMSCode: dropped"));
  // The dropped answer is logged by its method name only; the code it carried must not appear in
  // the log.
  EXPECT_FALSE(Logged("123456"));
}

}  // namespace

}  // namespace sms_login_test
