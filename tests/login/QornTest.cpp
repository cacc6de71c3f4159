// The Qorn account binding through the real view manager, speech controller and desktop host,
// with the connection open to the scripted game server: the pages, the binding end to end, the
// 60 s rule on code requests, an empty binding answer, the typed account forgotten on hide, the
// unbinding, and the host's four answers (taken only while their dialog is open).

#include <memory>
#include <string>
#include <vector>

#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "login/QornEvent.h"
#include "login/QornManager.h"
#include "login/QornPanel.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewRegistry.h"

namespace qorn_test {

namespace {

using engine::SwipeDirection;
using Lines = std::vector<std::string>;
using Dialog = engine::AndroidHost::DialogAnswer;
using Menu = QornPanel::Menu;
using namespace online::msg;

class QornTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    QornManager::Reset();
    QornEvent::Reset();
    SetStrings({{10371, "未绑定"},         {10372, "绑定说明"},     {10373, "绑定"},
                {10374, "解绑"},           {10375, "奖励"},         {10376, "绑定详情"},
                {10377, "解绑详情"},       {10378, "奖励详情"},     {10379, "输入账号"},
                {10380, "获取验证码"},     {10381, "输入验证码"},   {10382, "已绑定"},
                {10383, "确认解绑"},       {10384, "绑定成功"},     {10385, "解绑成功"},
                {10386, "账号有误"},       {10387, "请稍后再获取"}, {10388, "取消输入账号"},
                {10389, "取消输入验证码"}, {10390, "请先输入账号"}, {10391, "验证码已发送"}});
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    WriteLayout(QornPanel::kName, uitest::PanelLayout(QornPanel::kName, {uitest::MenuNode(12)}));
    ui::ViewRegistry views;
    login::RegisterQornViews(views);
    QornManager::Instance().Init();
    login::JoinQornHostAnswers();
    AuthMgr::Reset();
    LoginMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "session-key");
    OnlineMgr::Ins().Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    Pump(1);
    Said();
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
    QornManager::Reset();
    QornEvent::Reset();
    AuthMgr::Reset();
    LoginMgr::Reset();
  }

  QornManager& Mgr() { return QornManager::Instance(); }
  QornPanel* Panel() { return ViewManager::GetInstance().GetView<QornPanel>(); }
  bool PanelShown() { return Panel() != nullptr && Panel()->IsShow(); }
  // The server reports the binding of its own accord: the panel opens.
  QornPanel* OpenPanel(const std::string& bound = "") {
    SGetAccountBind m;
    m.account = bound;
    SGetAccountBind::handler.Raise(m);
    Pump();
    return Panel();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  void Select(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  void Host(const std::string& method, const std::string& arg = "") {
    engine::AndroidHost::Instance().SendMessage("SdkMessager", method, arg);
    Pump(1);
  }
  // The requests of class M that the server read since the last call; a keep-alive sent behind
  // them marks their end.
  template <class M>
  std::vector<std::shared_ptr<M>> Sent() {
    OnlineMgr::Ins().Send(KeepAlive());
    std::vector<std::shared_ptr<M>> found;
    for (;;) {
      auto frame = server.ReadFrame();
      if (!frame) {
        ADD_FAILURE() << "the server read no end mark";
        return found;
      }
      if (frame->type == KeepAlive::TYPE) return found;
      if (frame->type != M::TYPE) continue;
      auto m = std::make_shared<M>();
      Share::Octets body(frame->body, Share::Octets::kDefaultCapacity);
      m->unmarshal(body);
      found.push_back(m);
    }
  }
  // Opens the binding page with the account typed in the host's dialog.
  void TypeAccount(const std::string& account) {
    Select(0);
    DoubleTap();  // Menu -> Bind
    engine::AndroidHost::Instance().ScriptDialog("InputQoRN", Dialog::Enter(account));
    DoubleTap();  // the account dialog
    Pump(1);
    Said();
  }
  void Bound(const std::string& account) {
    SAccountBind m;
    m.account = account;
    SAccountBind::handler.Raise(m);
    Pump(1);
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(QornTest, ThePagesSpeakTheirEntriesAndStepBack) {
  QornPanel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Entries(), (std::vector<int>{10371, 10372}));
  EXPECT_EQ(Said(), (Lines{"[speech] 未绑定"}));
  Select(1);
  DoubleTap();
  EXPECT_EQ(p->CurrentMenu(), Menu::Explain);
  EXPECT_EQ(p->Entries(), (std::vector<int>{10373, 10374, 10375}));
  Select(2);
  DoubleTap();
  EXPECT_EQ(Said(),
            (Lines{"[speech] 绑定说明", "[speech] 绑定", "[speech] 奖励", "[speech] 奖励详情"}));
  // Back to the main grid where it was; a slow swipe does nothing.
  Swipe(SwipeDirection::Up, 0.5f);
  EXPECT_EQ(p->CurrentMenu(), Menu::Explain);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->SelectedIndex(), 1);
  EXPECT_EQ(Said(), (Lines{"[speech] 绑定说明"}));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(PanelShown());
}

TEST_F(QornTest, AnAccountIsBoundEndToEndAndTheMenuThenReadsBound) {
  QornPanel* p = OpenPanel();
  TypeAccount("qorn-user");
  // The typed account is taken silently; the panel stays on the binding page.
  EXPECT_EQ(Mgr().InputAccount(), "qorn-user");
  EXPECT_EQ(p->CurrentMenu(), Menu::Bind);
  Select(1);
  Said();
  DoubleTap();
  auto asked = Sent<CGetAccountBindCaptcha>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->account, "qorn-user");
  EXPECT_EQ(Said(), (Lines{"[speech] 验证码已发送"}));
  SGetAccountBindCaptcha reply;
  reply.code = 7;  // not consulted: the text says it
  reply.data = "验证码已发往你的账号";
  SGetAccountBindCaptcha::handler.Raise(reply);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 验证码已发往你的账号"}));

  Select(2);
  engine::AndroidHost::Instance().ScriptDialog("InputQoRNCaptcha", Dialog::Enter("4321"));
  DoubleTap();
  Pump(1);
  auto bind = Sent<CAccountBind>();
  ASSERT_EQ(bind.size(), 1u);
  EXPECT_EQ(bind[0]->account, "qorn-user");
  EXPECT_EQ(bind[0]->captcha, "4321");
  EXPECT_FALSE(Logged("4321"));
  Said();
  Bound("qorn-user");
  EXPECT_EQ(Mgr().QoRNAccount(), "qorn-user");
  EXPECT_EQ(Said(), (Lines{"[speech] 绑定成功"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->Entries(), (std::vector<int>{10382, 10372}));
  EXPECT_EQ(Said(), (Lines{"[speech] 已绑定"}));
}

// A code request within 60 s of real time of the last one sends nothing and is not said to be
// sent; one after more than 60 s is sent.
TEST_F(QornTest, CodeRequestsWithinSixtySecondsAreRefusedAndNotSaidSent) {
  struct Case {
    double apart;
    std::size_t sent;
    Lines second;
  };
  const Case cases[] = {
      {59, 1, {"[speech] 请稍后再获取"}},
      {61, 2, {"[speech] 验证码已发送"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart);
    Mgr().ClearRoleState();
    OpenPanel();
    TypeAccount("qorn-user");
    Select(1);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{"[speech] 验证码已发送"}));
    Clock().AdvanceReal(c.apart);
    Pump(1);
    Said();  // the entry's repeated tip
    DoubleTap();
    EXPECT_EQ(Said(), c.second);
    EXPECT_EQ(Sent<CGetAccountBindCaptcha>().size(), c.sent);
    ViewManager::GetInstance().HideView<QornPanel>();
    Pump(1);
  }
}

// A binding answered without an account bound nothing: it is spoken as failed, the panel stays
// on its page and the main grid still reads "not bound".
TEST_F(QornTest, AnEmptyBindingAnswerIsAFailureAndLeavesTheAccountUnbound) {
  QornPanel* p = OpenPanel();
  TypeAccount("qorn-user");
  Bound("");
  EXPECT_EQ(Said(), (Lines{"[speech] 账号有误"}));
  EXPECT_FALSE(Mgr().IsBound());
  EXPECT_EQ(p->CurrentMenu(), Menu::Bind);
  FinishSpeech();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->Entries(), (std::vector<int>{10371, 10372}));
}

TEST_F(QornTest, HidingForgetsTheTypedAccount) {
  OpenPanel();
  TypeAccount("qorn-user");
  ViewManager::GetInstance().HideView<QornPanel>();
  Pump(1);
  EXPECT_EQ(Mgr().InputAccount(), "");
  QornPanel* p = OpenPanel();
  Select(0);
  DoubleTap();
  ASSERT_EQ(p->CurrentMenu(), Menu::Bind);
  Said();
  Select(1);
  DoubleTap();
  Select(2);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{"[speech] 获取验证码", "[speech] 账号有误", "[speech] 输入验证码",
                           "[speech] 请先输入账号"}));
  EXPECT_TRUE(Sent<CGetAccountBindCaptcha>().empty());
  int dialogs = 0;
  for (const auto& c : engine::AndroidHost::Instance().Calls())
    dialogs += c.method == "InputQoRNCaptcha";
  EXPECT_EQ(dialogs, 0);
}

TEST_F(QornTest, UnbindingConfirmsAndASwipeUpStepsBackWithoutIt) {
  QornPanel* p = OpenPanel("qorn-user");
  EXPECT_EQ(p->Entries(), (std::vector<int>{10382, 10372}));
  Said();
  DoubleTap();
  EXPECT_EQ(p->CurrentMenu(), Menu::UnBind);
  EXPECT_EQ(Said(), (Lines{"[speech] 确认解绑"}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_TRUE(Sent<CCancelAccountBind>().empty());
  EXPECT_EQ(Said(), (Lines{"[speech] 已绑定"}));

  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Sent<CCancelAccountBind>().size(), 1u);
  Said();
  SCancelAccountBind m;
  SCancelAccountBind::handler.Raise(m);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{"[speech] 解绑成功"}));
  FinishSpeech();
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->Entries(), (std::vector<int>{10371, 10372}));
}

// The host's answers: each is taken only while its dialog is open; the cancels are spoken, an
// empty answer is logged and changes nothing.
TEST_F(QornTest, TheHostAnswersAreTakenOnlyWhileTheirDialogIsOpen) {
  OpenPanel();
  Said();
  // Nobody asked: logged and dropped.
  Host("QoRNInputEnd", "stray");
  Host("QoRNCaptchaInputEnd", "9999");
  Host("QoRNInputCanceled");
  Host("QoRNCaptchaInputCanceled");
  EXPECT_EQ(Mgr().InputAccount(), "");
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Logged("[AndroidHost.Pump] QoRNInputEnd answers no pending InputQoRN: dropped"));
  EXPECT_TRUE(Sent<CAccountBind>().empty());

  struct Case {
    const char* dialog;
    Dialog answer;
    Lines spoken;
    const char* logged;  // null: nothing
  };
  const Case cases[] = {
      {"InputQoRN", Dialog::Cancel(), {"[speech] 取消输入账号"}, nullptr},
      {"InputQoRNCaptcha", Dialog::Cancel(), {"[speech] 取消输入验证码"}, nullptr},
      {"InputQoRN", Dialog::Enter(""), {}, "[SdkMessager.QoRNInputEnd] the account is empty"},
      {"InputQoRNCaptcha",
       Dialog::Enter(""),
       {},
       "[SdkMessager.QoRNCaptchaInputEnd] the code is empty"},
      // A code for an account that is no longer typed (the role changed meanwhile).
      {"InputQoRNCaptcha",
       Dialog::Enter("1234"),
       {},
       "[SdkMessager.QoRNCaptchaInputEnd] no account was typed: nothing sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog + std::string(c.answer.entered ? " entered" : " cancelled"));
    engine::AndroidHost::Instance().ScriptDialog(c.dialog, c.answer);
    if (std::string(c.dialog) == "InputQoRN")
      Mgr().OpenInputQoRN();
    else
      Mgr().OpenInputQoRNCaptcha();
    Pump(2);
    EXPECT_EQ(Said(), c.spoken);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
    EXPECT_EQ(Mgr().InputAccount(), "");
  }
  EXPECT_TRUE(Sent<CAccountBind>().empty());
}

// Logout and a change of role forget the binding, the typed account and the last code request.
TEST_F(QornTest, TheRoleStateIsForgotten) {
  OpenPanel("qorn-user");
  Mgr().SetInputAccount("other");
  ASSERT_TRUE(Mgr().GetAccountBindCaptcha("other"));
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsBound());
  EXPECT_EQ(Mgr().InputAccount(), "");
  // A new role may ask for a code at once.
  EXPECT_TRUE(Mgr().GetAccountBindCaptcha("other"));
  EXPECT_EQ(Sent<CGetAccountBindCaptcha>().size(), 2u);
}

}  // namespace

}  // namespace qorn_test
