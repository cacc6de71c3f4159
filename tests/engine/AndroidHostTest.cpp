#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "engine/AndroidHost.h"
#include "engine/Log.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"

namespace android_host_test {

namespace {

class AndroidHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    engine::AndroidHost::Reset();
    engine::SpeechEngine::Reset();
  }
  void TearDown() override {
    engine::AndroidHost::Reset();
    engine::SpeechEngine::Reset();
  }
  engine::AndroidHost& Host() { return engine::AndroidHost::Instance(); }
};

TEST_F(AndroidHostTest, CallsByNameReturnTypedResultsAndUnknownOnesAreLogged) {
  auto obj = std::make_shared<engine::HostObject>("Thing");
  obj->Define("Count", [](const std::vector<engine::HostArg>& a) {
    return engine::HostResult{static_cast<int>(a.size())};
  });
  obj->Define("Name", [](const std::vector<engine::HostArg>&) {
    return engine::HostResult{std::string("n")};
  });
  engine::LogRecorder log;
  EXPECT_EQ(Host().CallInt(obj, "Count", {std::string("a"), 2, 1.5f, true}), 4);
  EXPECT_EQ(Host().CallString(obj, "Name"), "n");
  EXPECT_FALSE(Host().CallBool(obj, "Name"));  // wrong result type reads as false
  EXPECT_EQ(Host().CallInt(obj, "Missing"), 0);
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Error, "[AndroidHost.Call] Thing has no method Missing"));
  EXPECT_EQ(Host().NewObject("no.such.Class"), nullptr);
  EXPECT_EQ(Host().Calls().size(), 4u);
}

TEST_F(AndroidHostTest, AnswersAreDeliveredOnPumpInOrderAndUnknownReceiversDropped) {
  std::vector<std::string> got;
  Host().RegisterReceiverMethod("SdkMessager", "A", [&](const std::string& s) {
    got.push_back("A" + s);
    Host().SendMessage("SdkMessager", "B", "late");  // waits for the next pump
  });
  Host().RegisterReceiverMethod("SdkMessager", "B",
                                [&](const std::string& s) { got.push_back("B" + s); });
  Host().SendMessage("SdkMessager", "A", "1");
  Host().SendMessage("Nobody", "A", "x");
  Host().SendMessage("SdkMessager", "C", "x");
  EXPECT_TRUE(got.empty());
  Host().Pump();
  EXPECT_EQ(got, std::vector<std::string>{"A1"});
  Host().Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"A1", "Blate"}));
}

TEST_F(AndroidHostTest, TheDesktopSpeechClassIsServedByTheSpeechEngine) {
  auto* fake = new engine::SpeechEngineFake();
  engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(fake));
  Host().InstallDesktopHost();
  auto speech = Host().NewObject("com.brivant.oskaroquib.QuibTextToSpeak");
  ASSERT_TRUE(speech);
  std::vector<std::string> got;
  Host().RegisterReceiverMethod("SdkMessager", "OnSpeechFinish",
                                [&](const std::string& s) { got.push_back("finish " + s); });
  Host().RegisterReceiverMethod("SdkMessager", "OnSpeechProgressChanged",
                                [&](const std::string& s) { got.push_back("progress " + s); });
  Host().Call(speech, "SetTTSSpeed", {7});
  Host().Call(speech, "SpeakTextQuib", {std::string("你好"), std::string("42")});
  EXPECT_EQ(fake->Speed(), 7);
  EXPECT_EQ(fake->CurrentText(), "你好");
  fake->QueueProgress(60);
  fake->QueueFinish();
  fake->Pump();
  Host().Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"progress 42_60", "finish 42"}));
  EXPECT_EQ(Host().CallInt(Host().CurrentActivity(), "GetTTSVolume"), 100);
}

// Answers of the desktop activity's input dialogs, as the receiver hears them.
class AndroidHostDialogTest : public AndroidHostTest {
 protected:
  void SetUp() override {
    AndroidHostTest::SetUp();
    Host().InstallDesktopHost();
    for (const auto& k : engine::AndroidHost::DialogKinds())
      for (const std::string& cb : {k.entered, k.cancelled})
        Host().RegisterReceiverMethod("SdkMessager", cb, [this, cb](const std::string& arg) {
          heard.push_back(cb + "(" + arg + ")");
        });
  }
  void Open(const std::string& method, const std::vector<engine::HostArg>& args = {}) {
    Host().Call(Host().CurrentActivity(), method, args);
  }
  std::vector<std::string> Heard() {
    Host().Pump();
    return std::exchange(heard, {});
  }
  std::vector<std::string> heard;
};

using V = std::vector<std::string>;

TEST_F(AndroidHostDialogTest, EveryDialogIsAnActivityMethodWithItsOwnTwoAnswers) {
  struct Case {
    const char* method;
    const char* entered;
    const char* cancelled;
  };
  const Case cases[] = {
      {"InputGiftCode", "GiftCodeInputEnd", "InputGiftCodeCanceled"},
      {"InputVrenk2Info", "VrenkInfoInputEnd", "InputVrenkInfoCanceled"},
      {"RealName", "RealNameEnd", "RealNameCanceled"},
      {"SearchPlayerByRoleId", "SearchPlayer", "SearchPlayerCanceled"},
      {"SetRecommend", "SetRecommend", "SetRecommendCanceled"},
      {"ChangePlayerName", "ChangePlayerNameInputEnd", "ChangePlayerNameCanceled"},
      {"InputDealPrice", "InputDealPriceEnd", "InputDealPriceCanceled"},
      {"InputDiamondNumber", "InputDiamondNumberEnd", "InputDiamondNumberCanceled"},
      {"ChangeFactionName", "ChangeFactionNameInputEnd", "ChangeFactionNameCanceled"},
      {"InputPassword", "PasswordInputEnd", "PasswordInputCanceled"},
      {"VerifyPassword", "VerifyPasswordInputEnd", "VerifyPasswordInputCanceled"},
      {"InputMailBox", "MailBoxInputEnd", "MailBoxCanceled"},
      {"InputMailBoxCaptcha", "MailBoxCaptchaInputEnd", "MailBoxCaptchaCanceled"},
      {"InputQoRN", "QoRNInputEnd", "QoRNInputCanceled"},
      {"InputQoRNCaptcha", "QoRNCaptchaInputEnd", "QoRNCaptchaInputCanceled"},
      {"InputSMSPhone", "SMSPhoneInputEnd", "SMSPhoneInputCanceled"},
      {"InputSMSCode", "SMSCodeInputEnd", "SMSCodeInputCanceled"},
      // The permit login page answers with addresses: the one it ends on, or its own.
      {"PermitLogin", "PermitLogin", "PermitLoginBack"},
      // The verification page opens through the login page's method, told by its address.
      {"PermitVerity", "PermitVerity", "PermitLoginBack"},
  };
  EXPECT_EQ(engine::AndroidHost::DialogKinds().size(), std::size(cases));
  const std::string page = "https://p.example/login";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string opener = engine::AndroidHost::OpenedBy(c.method);
    const bool verity = opener != c.method;
    Host().SetPermitVerityPage(verity ? page : "");
    ASSERT_TRUE(Host().CurrentActivity()->Has(opener));
    EXPECT_EQ(Host().CurrentActivity()->Has(c.method), !verity);
    Host().ScriptDialog(c.method, engine::AndroidHost::DialogAnswer::Enter("x1"));
    Host().ScriptDialog(c.method, engine::AndroidHost::DialogAnswer::Cancel());
    Open(opener, {page});
    Open(opener, {page});
    const bool permit = engine::AndroidHost::FindDialogKind(c.method)->permitPage;
    const std::string query = verity ? "?targetAccount=x1&checkToken=" : "?account=x1&ticket=";
    EXPECT_EQ(Heard(), (V{std::string(c.entered) + "(" + (permit ? page + query : "x1") + ")",
                          std::string(c.cancelled) + "(" + (permit ? page : "") + ")"}));
  }
  EXPECT_EQ(Host().ScriptedDialogs(), 0u);
  EXPECT_EQ(engine::AndroidHost::FindDialogKind("WXLogin"), nullptr);
}

TEST_F(AndroidHostDialogTest, ScriptedAnswersGoToTheirOwnDialogInOrderAndAreNeverLogged) {
  engine::LogRecorder log;
  Host().ScriptDialog("InputMailBox", engine::AndroidHost::DialogAnswer::Enter("me@example.org"));
  Host().ScriptDialog("InputMailBoxCaptcha", engine::AndroidHost::DialogAnswer::Enter("493021"));
  Open("InputMailBoxCaptcha", {std::string("me@example.org")});
  EXPECT_TRUE(heard.empty());  // answers come with the next pump, as from a real host
  Open("InputMailBox");
  EXPECT_EQ(Heard(), (V{"MailBoxCaptchaInputEnd(493021)", "MailBoxInputEnd(me@example.org)"}));
  for (const auto& line : log.Entries()) {
    EXPECT_EQ(line.message.find("493021"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("me@example.org"), std::string::npos) << line.message;
  }
  // Once the script is used up, nobody answers: cancelled at once.
  Open("InputMailBox");
  EXPECT_EQ(Heard(), V{"MailBoxCanceled()"});
}

TEST_F(AndroidHostDialogTest, WithNothingScriptedAndNoPrompterADialogIsCancelledAtOnceAndLogged) {
  engine::LogRecorder log;
  Open("InputGiftCode");
  EXPECT_EQ(Heard(), V{"InputGiftCodeCanceled()"});
  EXPECT_TRUE(log.Contains(engine::LogKind::Log,
                           "[AndroidHost.Dialog] InputGiftCode: nobody answers dialogs on this "
                           "host, cancelled"));
  EXPECT_EQ(Host().OpenDialog(), nullptr);
}

TEST_F(AndroidHostDialogTest, APrompterShowsTheDialogAndAnswersItOnce) {
  std::vector<std::string> shown;
  Host().SetDialogPrompter([&](const engine::AndroidHost::Dialog& d) {
    shown.push_back(d.kind.method + "/" + std::to_string(d.args.size()));
  });
  // A script still comes first.
  Host().ScriptDialog("InputQoRN", engine::AndroidHost::DialogAnswer::Enter("q"));
  Open("InputQoRN");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Heard(), V{"QoRNInputEnd(q)"});

  Open("InputMailBoxCaptcha", {std::string("a@b.c")});
  EXPECT_EQ(shown, V{"InputMailBoxCaptcha/1"});
  ASSERT_NE(Host().OpenDialog(), nullptr);
  EXPECT_TRUE(Heard().empty());  // waits for the player
  EXPECT_TRUE(Host().AnswerDialog("123456"));
  EXPECT_EQ(Host().OpenDialog(), nullptr);
  EXPECT_FALSE(Host().AnswerDialog("again"));
  EXPECT_FALSE(Host().CancelDialog());
  EXPECT_EQ(Heard(), V{"MailBoxCaptchaInputEnd(123456)"});

  // A dialog opened over another cancels the earlier one.
  Open("InputMailBox");
  Open("InputGiftCode");
  EXPECT_EQ(Host().OpenDialog()->kind.method, "InputGiftCode");
  EXPECT_TRUE(Host().CancelDialog());
  EXPECT_EQ(Heard(), (V{"MailBoxCanceled()", "InputGiftCodeCanceled()"}));

  // Removing the prompter cancels what it showed.
  Open("InputPassword");
  Host().SetDialogPrompter(nullptr);
  EXPECT_EQ(Heard(), V{"PasswordInputCanceled()"});
}

TEST_F(AndroidHostDialogTest, ThePermitPageEndsOnItsAddressWithTheAccountAndTheTicket) {
  struct Case {
    std::string page, fields, answer;
  };
  const Case cases[] = {
      {"https://p.example/login", "acc~t-1", "https://p.example/login?account=acc&ticket=t-1"},
      // A query of its own is kept; a fragment is not part of the address the page ends on.
      {"https://p.example/login?c=2#top", "acc~t",
       "https://p.example/login?c=2&account=acc&ticket=t"},
      {"https://p.example/login?", "a~t", "https://p.example/login?account=a&ticket=t"},
      {"https://p.example/login?c=2&", "a~t", "https://p.example/login?c=2&account=a&ticket=t"},
      // Both values are percent-encoded; the fields split at the first "~".
      {"https://p.example/l", "张 三&x=1~t~=?",
       "https://p.example/l?account=%E5%BC%A0%20%E4%B8%89%26x%3D1&ticket=t~%3D%3F"},
      // No ticket typed: an empty one, which the login refuses.
      {"https://p.example/l", "acc", "https://p.example/l?account=acc&ticket="},
      {"", "a~t", "?account=a&ticket=t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::AndroidHost::PermitPageAnswer(c.page, c.fields), c.answer) << c.page;
}

// With the verification page known, only its own addresses open it; the login page stays.
TEST_F(AndroidHostDialogTest, OnlyTheVerificationPagesAddressOpensTheVerificationForm) {
  Host().SetPermitVerityPage("https://v.example/verify?");
  Host().ScriptDialog("PermitLogin", engine::AndroidHost::DialogAnswer::Enter("acc~t"));
  Host().ScriptDialog("PermitVerity", engine::AndroidHost::DialogAnswer::Enter("other~c k"));
  Open("PermitLogin", {std::string("https://v.example/verify?account=me")});
  Open("PermitLogin", {std::string("https://p.example/login")});
  EXPECT_EQ(Heard(), (V{"PermitVerity(https://v.example/verify?account=me&targetAccount=other"
                        "&checkToken=c%20k)",
                        "PermitLogin(https://p.example/login?account=acc&ticket=t)"}));
}

TEST_F(AndroidHostDialogTest, ThePermitPageNobodyAnswersGoesBackWithALogLineThatHoldsNoAddress) {
  engine::LogRecorder log;
  const std::string page = "https://p.example/login?token=page-secret";
  Open("PermitLogin", {page});
  EXPECT_EQ(Heard(), V{"PermitLoginBack(" + page + ")"});
  EXPECT_TRUE(log.Contains(engine::LogKind::Log,
                           "[AndroidHost.PermitLogin] nobody can log in on the permit page on "
                           "this host, answered PermitLoginBack"));
  // Scripted and prompted answers carry the ticket: it never reaches a log line either.
  Host().ScriptDialog("PermitLogin", engine::AndroidHost::DialogAnswer::Enter("acc~ticket-42"));
  Open("PermitLogin", {page});
  EXPECT_EQ(Heard(), V{"PermitLogin(" + page + "&account=acc&ticket=ticket-42)"});
  Host().SetDialogPrompter([](const engine::AndroidHost::Dialog&) {});
  Open("PermitLogin", {page});
  ASSERT_NE(Host().OpenDialog(), nullptr);
  Open("InputGiftCode");  // a dialog over the page sends it back
  EXPECT_TRUE(Host().AnswerDialog("g"));
  EXPECT_EQ(Heard(), (V{"PermitLoginBack(" + page + ")", "GiftCodeInputEnd(g)"}));
  for (const auto& line : log.Entries()) {
    EXPECT_EQ(line.message.find("page-secret"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("ticket-42"), std::string::npos) << line.message;
  }
}

}  // namespace

namespace {

// An answer is taken only while a call of its request waits for it; answers that belong to no
// request always pass.
TEST_F(AndroidHostTest, AnAnswerIsTakenOnlyWhileItsRequestIsPending) {
  Host().InstallDesktopHost();
  Host().ExpectAnswers("BuyProduct", {"ProductBuyComplete", "ProductBuyCancled"});
  auto store = std::make_shared<engine::HostObject>("Store");
  store->Define("BuyProduct", [](const std::vector<engine::HostArg>&) { return engine::HostResult{}; });
  std::vector<std::string> got;
  for (const char* m : {"ProductBuyComplete", "ProductBuyCancled", "GiftCodeInputEnd", "LogError"})
    Host().RegisterReceiverMethod("SdkMessager", m, [&got, m](const std::string&) { got.push_back(m); });
  engine::LogRecorder log;

  // Nobody asked: both dropped with a line; an answer of no request passes.
  Host().SendMessage("SdkMessager", "ProductBuyComplete", "{}");
  Host().SendMessage("SdkMessager", "GiftCodeInputEnd", "abc");
  Host().SendMessage("SdkMessager", "LogError", "x");
  Host().Pump();
  EXPECT_EQ(got, (V{"LogError"}));
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                           "[AndroidHost.Pump] ProductBuyComplete answers no pending BuyProduct: "
                           "dropped"));
  EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                           "[AndroidHost.Pump] GiftCodeInputEnd answers no pending InputGiftCode: "
                           "dropped"));
  EXPECT_EQ(Host().RequestOf("LogError"), "");

  // Two purchases: two answers taken, a third dropped.
  got.clear();
  Host().Call(store, "BuyProduct", {std::string("{}")});
  Host().Call(store, "BuyProduct", {std::string("{}")});
  EXPECT_EQ(Host().Pending("BuyProduct"), 2);
  for (int i = 0; i < 3; ++i) Host().SendMessage("SdkMessager", "ProductBuyCancled", "12");
  Host().Pump();
  EXPECT_EQ(got, (V{"ProductBuyCancled", "ProductBuyCancled"}));
  EXPECT_EQ(Host().Pending("BuyProduct"), 0);

  // A dialog the desktop answers at once (nobody to prompt) is pending when its answer arrives.
  got.clear();
  Host().ScriptDialog("InputGiftCode", engine::AndroidHost::DialogAnswer::Enter("abc"));
  Host().Call(Host().CurrentActivity(), "InputGiftCode");
  Host().Pump();
  EXPECT_EQ(got, (V{"GiftCodeInputEnd"}));
  // A call the object cannot take asks for nothing.
  Host().Call(Host().CurrentActivity(), "BuyProduct");
  EXPECT_EQ(Host().Pending("BuyProduct"), 0);
}

}  // namespace

}  // namespace android_host_test
