// The password manager without its panel: what it keeps of the server's reports, the checks
// it answers itself (opened by another feature's panel through the hub), the dialogs' answers
// taken only while asked for, the clearing at logout, and the rename dialog's name check.

#include <chrono>
#include <thread>

#include "PasswordTestEnv.h"
#include "audio/Pinyin.h"
#include "features/role/RealNameProvider.h"
#include "features/role/RoleHostAnswers.h"
#include "hub/IAccountSafety.h"
#include "hub/RoleEvent.h"

namespace password_mgr_test {

using namespace passwordtest;

namespace {

class PasswordMgrTest : public PasswordTest {
 protected:
  void SetUp() override {
    PasswordTest::SetUp();
    role::InstallRealName();
  }
};

TEST_F(PasswordMgrTest, TheServersStateIsKeptAndAskedThroughTheHub) {
  EXPECT_FALSE(hub::AccountSafety().PasswordPending());
  Info(true, true);
  EXPECT_TRUE(Mgr().IsPassword());
  EXPECT_TRUE(Mgr().IsVerify());
  EXPECT_TRUE(hub::AccountSafety().PasswordPending());
  // A refused new password changes nothing; a check sets the verification either way.
  PasswordSet(SPassword::NoSame, false, false);
  EXPECT_TRUE(Mgr().IsVerify());
  Verified(SVerifyPassword::NoPass, true);
  EXPECT_TRUE(Mgr().IsVerify());
  Verified(SVerifyPassword::Normal, false);
  EXPECT_FALSE(hub::AccountSafety().PasswordPending());

  Mgr().SetIsForce(true);
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsPassword() || Mgr().IsVerify() || Mgr().IsForce() || Mgr().IsAmend());
}

// A check opened from a protecting panel of another feature: the password panel is closed, so
// the manager speaks the outcome (nothing for the first step of a change) and a cancel.
TEST_F(PasswordMgrTest, WithThePanelClosedTheManagerSpeaksTheChecksOutcome) {
  Info(true, true);
  auto& host = engine::AndroidHost::Instance();
  host.ScriptDialog("VerifyPassword", Dialog::Enter("864209"));
  hub::AccountSafety().SetPasswordAmend(false);
  ProjectUtils::VerifyPassword();
  Pump(2);
  auto check = Sent<CVerifyPassword>();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->password, "864209");
  EXPECT_FALSE(check->amend);

  struct Case {
    int result;
    Lines spoken;
  };
  for (const Case& c :
       {Case{SVerifyPassword::NoPass, {"[speech] 密码错误"}}, Case{SVerifyPassword::Amend, {}},
        Case{SVerifyPassword::Normal, {"[speech] 验证成功"}}}) {
    SCOPED_TRACE(c.result);
    Verified(c.result, c.result == SVerifyPassword::NoPass);
    EXPECT_EQ(Said(), c.spoken);
    FinishSpeech();
  }
  EXPECT_FALSE(Mgr().IsVerify());

  host.ScriptDialog("VerifyPassword", Dialog::Cancel());
  hub::AccountSafety().SetPasswordAmend(false);
  ProjectUtils::VerifyPassword();
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] 取消验证"}));
  EXPECT_FALSE(Logged("864209"));
}

// A password typed while the connection is gone is not kept to be sent after a relogin: the
// player hears that the connection is lost instead of waiting for an answer.
TEST_F(PasswordMgrTest, APasswordWithoutAConnectionIsNeverKeptAndThePlayerHearsSo) {
  server.CloseClient();
  // The socket thread forgets the session once it reads the end of the stream.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (OnlineMgr::Ins().CurrentSession() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_FALSE(OnlineMgr::Ins().CurrentSession());
  // The connect that a request may start reaches nobody: no session comes back meanwhile.
  OnlineMgr::Ins().SetServer(server.Host(), testsupport::UnusedLoopbackPort());
  ProjectUtils::Init();  // the connection speaks through the client's speech controller
  Said();
  auto& host = engine::AndroidHost::Instance();
  struct Case {
    const char* name;
    const char* dialog;
    const char* answer;
    void (PasswordMgr::*open)();
  };
  for (const Case& c :
       {Case{"new password", "InputPassword", "a1b2c3~a1b2c3", &PasswordMgr::OpenInputPassword},
        Case{"check", "VerifyPassword", "864209", &PasswordMgr::OpenVerifyPassword}}) {
    SCOPED_TRACE(c.name);
    host.ScriptDialog(c.dialog, Dialog::Enter(c.answer));
    (Mgr().*c.open)();
    Pump(2);
    EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
    const Lines said = Said();
    EXPECT_NE(std::find(said.begin(), said.end(), "[speech:most] 网络连接已断开"), said.end())
        << testing::PrintToString(said);
  }
  EXPECT_FALSE(Logged("a1b2c3"));
  EXPECT_FALSE(Logged("864209"));
}

TEST_F(PasswordMgrTest, AnswersNobodyAskedForAreDropped) {
  int cancels = 0, diffs = 0;
  PasswordEvent::OnCancelInputPassword.Add([&] { ++cancels; });
  PasswordEvent::OnPasswordDiff.Add([&](int) { ++diffs; });
  auto& host = engine::AndroidHost::Instance();
  host.SendMessage("SdkMessager", "PasswordInputEnd", "123456~123456");
  host.SendMessage("SdkMessager", "PasswordInputEnd", "123456~654321");
  host.SendMessage("SdkMessager", "PasswordInputCanceled");
  host.SendMessage("SdkMessager", "VerifyPasswordInputEnd", "123456");
  host.SendMessage("SdkMessager", "VerifyPasswordInputCanceled");
  Pump(2);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(cancels + diffs, 0);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(Logged("[AndroidHost.Pump] PasswordInputEnd answers no pending InputPassword: dropped"));
  EXPECT_TRUE(
      Logged("[AndroidHost.Pump] VerifyPasswordInputEnd answers no pending VerifyPassword: dropped"));

  // Asked once, answered once: a second answer is dropped too; an empty check sends nothing.
  Mgr().ExpectVerifyAnswer();
  host.AnswerRequest("VerifyPassword", "VerifyPasswordInputEnd", "");
  host.SendMessage("SdkMessager", "VerifyPasswordInputEnd", "123456");
  Pump(3);
  EXPECT_TRUE(Logged("[SdkMessager.VerifyPasswordInputEnd] code length is 0"));
  EXPECT_TRUE(NothingSent());
  EXPECT_FALSE(Logged("123456"));
}

// The name check of the rename dialog: length first (2 to 7), then every character listed in
// the pinyin table.
TEST_F(PasswordMgrTest, TheRenameDialogsNameIsCheckedBeforeItIsHandedOn) {
  Pinyin::Reset();
  Pinyin::Instance().Load(std::string("zhang1张\nsan1三\nli3李\nsi4四\n"));
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c :
       {Case{"张", 3}, Case{"张三李四张三李四", 3}, Case{"张三李四张三a李", 3}, Case{"张a", 2},
        Case{"张吗", 2}, Case{"张三", 0}, Case{"张三李四张三李", 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(role::CheckName(c.name), c.code);
  }

  role::JoinRoleHostAnswers();
  std::vector<std::string> heard;
  RoleEvent::OnChangePlayerName2.Add([&](const std::string& n) { heard.push_back("name " + n); });
  RoleEvent::OnChangePlayerName.Add([&](int code) { heard.push_back(std::to_string(code)); });
  RoleEvent::OnCancelChangePlayerName.Add([&] { heard.push_back("cancel"); });
  auto& host = engine::AndroidHost::Instance();
  host.AnswerRequest("ChangePlayerName", "ChangePlayerNameInputEnd", "李四");
  host.AnswerRequest("ChangePlayerName", "ChangePlayerNameInputEnd", "李x");
  host.AnswerRequest("ChangePlayerName", "ChangePlayerNameInputEnd", "李");
  host.AnswerRequest("ChangePlayerName", "ChangePlayerNameCanceled");
  Pump(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"name 李四", "2", "3", "cancel"}));
  role::LeaveRoleHostAnswers();
  RoleEvent::Reset();
  Pinyin::Reset();
}

}  // namespace

}  // namespace password_mgr_test
