// The password panel through the real view manager, speech controller and desktop host: its
// two pages, the first password set end to end, the change and the forced reset, the dialog
// answers refused before sending, the server's refusals, the closed gestures during a success
// message (also when that message is refused its voice) and the cancelled dialogs.

#include "PasswordTestEnv.h"

namespace password_panel_test {

using engine::SwipeDirection;
using Menu = PasswordPanel::Menu;
using namespace passwordtest;

namespace {

class PasswordPanelTest : public PasswordTest {};

TEST_F(PasswordPanelTest, TheMenuOffersSetOrChangeAndTheChangePageStepsBack) {
  PasswordPanel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Entries(), (std::vector<int>{861, 863}));
  EXPECT_EQ(Said(), (Lines{"[speech] 设置"}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{"[speech] 说明"}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{"[speech] 说明详情"}));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(PanelShown());

  // With a password set, the first entry is the change, which opens the change page.
  Info(true, false);
  p = OpenPanel();
  EXPECT_EQ(p->Entries(), (std::vector<int>{862, 863}));
  EXPECT_EQ(Said(), (Lines{"[speech] 修改"}));
  DoubleTap();
  EXPECT_EQ(p->CurrentMenu(), Menu::Amend);
  EXPECT_EQ(p->Entries(), (std::vector<int>{870, 871}));
  EXPECT_EQ(Said(), (Lines{"[speech] 验证修改"}));
  // A slow swipe does nothing; a short one goes back to the rebuilt menu at its first entry.
  Swipe(SwipeDirection::Up, 0.5f);
  EXPECT_EQ(p->CurrentMenu(), Menu::Amend);
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(p->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(p->SelectedIndex(), 0);
  EXPECT_EQ(Said(), (Lines{"[speech] 修改"}));
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(PanelShown());
}

TEST_F(PasswordPanelTest, AFirstPasswordIsSetEndToEndAndTheMenuThenOffersTheChange) {
  PasswordPanel* p = OpenPanel();
  Said();
  DoubleTap();
  auto prepare = Sent<CPreparePassword>();
  ASSERT_TRUE(prepare);
  EXPECT_FALSE(prepare->isForce);
  EXPECT_EQ(HostCalls("InputPassword"), 0);

  Mgr().SetIsForce(true);  // left from an earlier reset: the prepared new password clears it
  engine::AndroidHost::Instance().ScriptDialog("InputPassword", Dialog::Enter("a1b2c3~a1b2c3"));
  Prepared(SPreparePassword::Normal);
  EXPECT_EQ(HostCalls("InputPassword"), 1);
  auto set = Sent<CPassword>();
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->isForce);
  EXPECT_EQ(set->onePassword, "a1b2c3");
  EXPECT_EQ(set->twoPassword, "a1b2c3");

  PasswordSet(SPassword::Success);
  EXPECT_TRUE(Mgr().IsPassword());
  EXPECT_EQ(Said(), (Lines{"[speech] 设置成功"}));
  // Gestures do nothing while the success is spoken.
  EXPECT_FALSE(p->CanDouble());
  DoubleTap();
  Swipe(SwipeDirection::Up);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(Said().empty());
  FinishSpeech();
  EXPECT_TRUE(p->CanDouble());
  EXPECT_EQ(p->Entries(), (std::vector<int>{862, 863}));
  EXPECT_EQ(Said(), (Lines{"[speech] 修改"}));
  // The password was never spoken nor logged.
  EXPECT_FALSE(Logged("a1b2c3"));
}

// A success message refused its voice still leads to the next step, at once.
TEST_F(PasswordPanelTest, ARefusedSuccessMessageDoesNotHoldThePanel) {
  PasswordPanel* p = OpenPanel();
  Said();
  ASSERT_TRUE(tts->Synthesis("urgent", engine::SpeechPriority::Most));
  PasswordSet(SPassword::Success);
  Pump(2);
  EXPECT_TRUE(p->CanDouble());
  EXPECT_EQ(p->Entries(), (std::vector<int>{862, 863}));

  // The same for the check that opens a change: the dialog for the new password opens.
  Mgr().SetIsForce(true);
  ASSERT_TRUE(tts->Synthesis("urgent again", engine::SpeechPriority::Most));
  Verified(SVerifyPassword::Amend);
  Pump(2);
  EXPECT_TRUE(p->CanDouble());
  EXPECT_EQ(HostCalls("InputPassword"), 1);
  EXPECT_FALSE(Mgr().IsForce());
}

// A panel closed during a success message is silent when the message ends, and opens again
// with its gestures.
TEST_F(PasswordPanelTest, APanelClosedDuringASuccessMessageOpensAgainWithItsGestures) {
  PasswordPanel* p = OpenPanel();
  Said();
  PasswordSet(SPassword::Success);
  EXPECT_EQ(Said(), (Lines{"[speech] 设置成功"}));
  ASSERT_FALSE(p->CanDouble());
  ViewManager::GetInstance().HideView<PasswordPanel>();
  Pump(1);
  ASSERT_FALSE(PanelShown());
  FinishSpeech();
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(HostCalls("InputPassword"), 0);
  p = OpenPanel();
  EXPECT_TRUE(p->CanDouble());
  EXPECT_EQ(Said(), (Lines{"[speech] 修改"}));
}

// The host's answer is checked before anything is sent: only two equal six-character entries
// leave the client.
TEST_F(PasswordPanelTest, EntriesThatDifferOrAreNotSixLongAreSpokenAndNotSent) {
  struct Case {
    const char* answer;
    const char* spoken;  // null: nothing
    bool sent;
  };
  const Case cases[] = {
      {"123456~654321", "[speech] 不一致", false},
      {"12345~12345", "[speech] 需六位", false},
      {"1234567~1234567", "[speech] 需六位", false},
      {"123456~12345", "[speech] 需六位", false},
      {"123456", "[speech] 需六位", false},          // the repetition is missing
      {"~", "[speech] 已取消", false},               // nothing entered: the cancel
      {"一二三四五六~一二三四五六", nullptr, true},  // six characters, whatever their bytes
  };
  OpenPanel();
  Said();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ForgetSent();
    engine::AndroidHost::Instance().ScriptDialog("InputPassword", Dialog::Enter(c.answer));
    Prepared(SPreparePassword::Normal);
    EXPECT_EQ(Said(), c.spoken ? Lines{c.spoken} : Lines{});
    EXPECT_EQ(Sent<CPassword>() != nullptr, c.sent);
  }
  EXPECT_TRUE(Logged("[SdkMessager.PasswordInputEnd] code length is 0"));
  EXPECT_FALSE(Logged("654321"));
}

TEST_F(PasswordPanelTest, TheServersRefusalsAreSpoken) {
  OpenPanel();
  Said();
  Prepared(SPreparePassword::NoPass);
  EXPECT_EQ(Said(), (Lines{"[speech] 不可设置"}));
  Prepared(SPreparePassword::ForceTime);
  EXPECT_EQ(Said(), (Lines{"[speech] 未到时间"}));
  for (auto [result, spoken] : {std::pair{SPassword::NoPass, "[speech] 不一致"},
                                std::pair{SPassword::LessSix, "[speech] 需六位"},
                                std::pair{SPassword::NoSame, "[speech] 不能相同"}}) {
    PasswordSet(result, false);
    EXPECT_EQ(Said(), (Lines{spoken}));
    EXPECT_TRUE(Panel()->CanDouble());
  }
  EXPECT_FALSE(Mgr().IsPassword());  // a refusal changes nothing
  Verified(SVerifyPassword::Normal);
  EXPECT_EQ(Said(), (Lines{"[speech] 验证成功"}));
  Verified(SVerifyPassword::NoPass, true);
  EXPECT_EQ(Said(), (Lines{"[speech] 密码错误"}));
  EXPECT_TRUE(Mgr().IsVerify());
}

TEST_F(PasswordPanelTest, AChangeProvesTheOldPasswordThenAsksForTheNewOne) {
  Info(true, false);
  PasswordPanel* p = OpenPanel();
  DoubleTap();
  Said();
  engine::AndroidHost::Instance().ScriptDialog("VerifyPassword", Dialog::Enter("111111"));
  DoubleTap();
  Pump(2);
  EXPECT_TRUE(Mgr().IsAmend());
  auto check = Sent<CVerifyPassword>();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->password, "111111");
  EXPECT_TRUE(check->amend);

  engine::AndroidHost::Instance().ScriptDialog("InputPassword", Dialog::Enter("222222~222222"));
  Verified(SVerifyPassword::Amend);
  EXPECT_EQ(Said(), (Lines{"[speech] 请输新密码"}));
  EXPECT_FALSE(p->CanDouble());
  EXPECT_EQ(HostCalls("InputPassword"), 0);
  FinishSpeech();
  EXPECT_EQ(HostCalls("InputPassword"), 1);
  auto set = Sent<CPassword>();
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->isForce);
  EXPECT_EQ(set->onePassword, "222222");
  PasswordSet(SPassword::Success);
  EXPECT_EQ(Said(), (Lines{"[speech] 设置成功"}));
  FinishSpeech();
  // The panel stays on the change page.
  EXPECT_EQ(p->CurrentMenu(), Menu::Amend);
  EXPECT_TRUE(p->CanDouble());
}

TEST_F(PasswordPanelTest, AForcedResetSendsItsFlagWithTheNewPassword) {
  Info(true, false);
  OpenPanel();
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  auto prepare = Sent<CPreparePassword>();
  ASSERT_TRUE(prepare);
  EXPECT_TRUE(prepare->isForce);
  engine::AndroidHost::Instance().ScriptDialog("InputPassword", Dialog::Enter("333333~333333"));
  Prepared(SPreparePassword::Force);
  EXPECT_TRUE(Mgr().IsForce());
  auto set = Sent<CPassword>();
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->isForce);
}

// A cancelled dialog is spoken by the panel and gives the gestures back; a cancelled check is
// spoken once, by the panel while it shows and by the manager otherwise.
TEST_F(PasswordPanelTest, CancelledDialogsAreSpokenOnce) {
  PasswordPanel* p = OpenPanel();
  Said();
  engine::AndroidHost::Instance().ScriptDialog("InputPassword", Dialog::Cancel());
  Prepared(SPreparePassword::Normal);
  EXPECT_EQ(Said(), (Lines{"[speech] 已取消"}));
  EXPECT_TRUE(p->CanDouble());

  engine::AndroidHost::Instance().ScriptDialog("VerifyPassword", Dialog::Cancel());
  Mgr().OpenVerifyPassword();
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] 取消验证"}));

  Swipe(SwipeDirection::Up);
  ASSERT_FALSE(PanelShown());
  Said();
  engine::AndroidHost::Instance().ScriptDialog("VerifyPassword", Dialog::Cancel());
  Mgr().OpenVerifyPassword();
  Pump(2);
  EXPECT_EQ(Said(), (Lines{"[speech] 取消验证"}));
}

}  // namespace

}  // namespace password_panel_test
