// The connection manager's hooks as the shell installs them: panels through the real panel
// manager, closing through the project services, speech whose finish always runs once, the
// stored login, and the secrets that every logout forgets (one logout road against the
// scripted game server).

#include <chrono>
#include <thread>

#include "shell/ShellTestEnv.h"
#include "engine/MainThreadChanger.h"
#include "audio/TTSController.h"
#include "net/MessageRegistry.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "login/ShellOnlineHooks.h"
#include "support/ScriptedGameServer.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"

namespace {

// SetUp makes the hooks but does not install them in OnlineMgr. Some tests call them directly;
// those that need the manager to use them call SetHooks themselves.
class ShellOnlineHooksTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MainThreadChanger::Reset();
    OnlineEvent::Reset();
    online::AllMsgs::ResetFamilies();
    OnlineMgr::Reset();
    hooks = std::make_shared<shell::ShellOnlineHooks>();
  }
  // The manager is reset while the hooks still exist, because a test may have installed this same
  // object in it.
  void TearDown() override {
    OnlineMgr::Reset();
    hooks.reset();
    OnlineEvent::Reset();
    MainThreadChanger::Reset();
    ShellTest::TearDown();
  }

  // A remembered account with a token and a password, in memory and in the protected store.
  void RememberAccount(int loginType) {
    Settings::Instance().SaveLoginType(loginType);
    Settings::Instance().SaveUserInfo("player", "pass-word");
    Settings::Instance().SetToken("tok-123");
  }
  // True while either secret is left, so a false answer means that both the token and the password
  // are gone.
  static bool SecretsInMemory() {
    return !Settings::Instance().GetToken().empty() || !Settings::Instance().GetPassword().empty();
  }

  // One frame of the main loop: the main-thread queue, the connection manager, the engine.
  void MainFrame() {
    MainThreadChanger::Ins().Update();
    OnlineMgr::Ins().Update();
    Frame();
  }

  std::shared_ptr<shell::ShellOnlineHooks> hooks;
};

TEST_F(ShellOnlineHooksTest, ClosingAndDestroyingEveryPanelReachTheProjectServices) {
  struct Case {
    const char* name;
    std::function<void(OnlineHooks&)> call;
    std::string expected;
  };
  // The flag says whether the always-shown panels are closed too. The kept panels of a close are
  // taken from ProjectUtils, while those of a destroy are spelled out.
  const Case cases[] = {
      {"close, always-shown kept", [](OnlineHooks& h) { h.CloseAllPanel(false); },
       "hideAllExcept(" + shelltest::Join(ProjectUtils::KeptPanels(false)) + ")"},
      {"close, always-shown too", [](OnlineHooks& h) { h.CloseAllPanel(true); },
       "hideAllExcept(" + shelltest::Join(ProjectUtils::KeptPanels(true)) + ")"},
      {"destroy", [](OnlineHooks& h) { h.DestroyAllPanel(); },
       "destroyAllExcept(MistPanel,TTSTipPanel)"},
  };
  for (const auto& c : cases) {
    // The record is emptied for each case, so a call made by an earlier case cannot satisfy a
    // later one.
    calls.clear();
    c.call(*hooks);
    EXPECT_NE(std::find(calls.begin(), calls.end(), c.expected), calls.end()) << c.name;
    // The closing state must have ended by the time the hook returns.
    EXPECT_FALSE(ProjectUtils::IsClosingAllPanel()) << c.name;
  }
}

TEST_F(ShellOnlineHooksTest, SpeechFinishRunsExactlyOnceWhetherSpokenRefusedOrEmpty) {
  // ProjectUtils::Init has not run yet, so there is no controller. The finish then runs inside the
  // call itself, with no frame between.
  int withoutController = 0;
  hooks->Speak("nobody speaks", "", engine::SpeechPriority::Normal, [&] { ++withoutController; });
  EXPECT_EQ(withoutController, 1);

  ProjectUtils::Init();
  ASSERT_NE(ProjectUtils::GetTTSController(), nullptr);
  Frame();  // the controller joins the host's speech events on its first frame

  // The callbacks below hold references to these counters, so each must have run before the test
  // returns.
  int spoken = 0, refused = 0, empty = 0;
  // This line takes the voice at the highest priority, which is why the Normal line after it is
  // refused.
  hooks->Speak("relogin", "", engine::SpeechPriority::Most, [&] { ++spoken; });
  hooks->Speak("server tip", "fu2wu4", engine::SpeechPriority::Normal, [&] { ++refused; });
  hooks->Speak("", "", engine::SpeechPriority::Normal, [&] { ++empty; });
  EXPECT_EQ(refused, 0);  // on the next frame, not inside the call
  Frame(3);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(empty, 1);
  // The urgent line is still being spoken; the end of the other two must not finish it.
  EXPECT_EQ(spoken, 0);
  EXPECT_TRUE(ProjectUtils::GetTTSController()->IsSpeaking());

  hooks->StopSynthesis();  // a stopped speech has ended too
  Frame(3);
  EXPECT_EQ(spoken, 1);
  // Stopping ends only the running speech. The refused and the empty one had finished before and
  // must not run their callbacks a second time.
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(empty, 1);
  EXPECT_FALSE(ProjectUtils::GetTTSController()->IsSpeaking());
}

TEST_F(ShellOnlineHooksTest, TextsAndTheStoredLoginComeFromTheShell) {
  EXPECT_EQ(hooks->GetText(OnlineMgr::TXT_DISCONNECT_TIP),
            Utils::GetString(OnlineMgr::TXT_DISCONNECT_TIP, {}));
  // Stores a login for the checks below: its type is read back first, then all of it is cleared.
  RememberAccount(OnlineMgr::kLoginTypePermit);
  EXPECT_EQ(hooks->StoredLoginType(), OnlineMgr::kLoginTypePermit);

  hooks->ClearLogin();
  // The login is spread over two stores, token and password in SecretStore, user name and login
  // type in Preferences, besides the copy in memory. Clearing has to reach all three places.
  EXPECT_FALSE(engine::SecretStore::Instance().Get(Settings::KEY_TOKEN).has_value());
  EXPECT_FALSE(engine::SecretStore::Instance().Get(Settings::KEY_PASSWORD).has_value());
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(Settings::KEY_USERNAME));
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(Settings::KEY_LOGIN_TYPE));
  EXPECT_FALSE(SecretsInMemory());
}

TEST_F(ShellOnlineHooksTest, EveryLogoutForgetsTheSecretsInMemoryButKeepsTheStoredLogin) {
  struct Case {
    const char* name;
    std::function<void()> logout;
  };
  // DoLogoutAndClearLogin is held to the same result as the others: called on its own it leaves
  // the stored token in place.
  const Case cases[] = {
      {"DoLogout", [] { OnlineMgr::Ins().DoLogout(); }},
      {"DoLogoutNew", [] { OnlineMgr::Ins().DoLogoutNew(OnlineMgr::kCodeBackToLoginPanel); }},
      {"DoLogoutAndClearLogin", [] { OnlineMgr::Ins().DoLogoutAndClearLogin(); }},
  };
  // Without this the manager would not be using the shell's hooks, and it is through them that a
  // logout forgets the secrets.
  OnlineMgr::SetHooks(hooks);
  for (const auto& c : cases) {
    // Each logout empties the memory, so the account is remembered anew in every round. The
    // assertion after it keeps a round from passing merely because nothing was there to forget.
    RememberAccount(4);
    ASSERT_TRUE(SecretsInMemory());
    c.logout();
    EXPECT_FALSE(SecretsInMemory()) << c.name;
    // Only the logout of a deleted login (which deletes it first) removes the stored one.
    EXPECT_EQ(engine::SecretStore::Instance().Get(Settings::KEY_TOKEN).value_or(""), "tok-123")
        << c.name;
  }
}

TEST_F(ShellOnlineHooksTest, InstallingTheHooksAgainKeepsOneLogoutListener) {
  // The fixture's own object goes first, so that the count below concerns the installed hooks
  // alone.
  hooks.reset();
  OnlineMgr::SetHooks(std::make_shared<shell::ShellOnlineHooks>());
  // The second object replaces the first, whose listener has to go with it; otherwise the count
  // would be 2 and each logout would be handled twice.
  OnlineMgr::SetHooks(std::make_shared<shell::ShellOnlineHooks>());
  EXPECT_NE(dynamic_cast<shell::ShellOnlineHooks*>(&OnlineMgr::Hooks()), nullptr);
  EXPECT_EQ(OnlineEvent::OnCloseSession.Count(), 1u);
  // Removing the hooks takes their listener away too.
  OnlineMgr::SetHooks(nullptr);
  EXPECT_EQ(OnlineEvent::OnCloseSession.Count(), 0u);
}

TEST_F(ShellOnlineHooksTest, TheServersClearLoginDeletesTheStoredLoginAndLogsOut) {
  testsupport::ScriptedGameServer server;
  OnlineMgr::SetHooks(std::make_shared<shell::ShellOnlineHooks>());
  ASSERT_NE(dynamic_cast<shell::ShellOnlineHooks*>(&OnlineMgr::Hooks()), nullptr);
  // Has to come before Connect, since the login message carries the stored type, checked as 4
  // below.
  RememberAccount(4);
  OnlineMgr& mgr = OnlineMgr::Ins();
  mgr.Init();
  mgr.Connect(server.Host(), server.Port());
  ASSERT_TRUE(server.AcceptClient());
  auto login = server.Expect<online::msg::CLoginNew>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->platformType, 4);  // the stored login method

  ASSERT_TRUE(server.Send(online::msg::SClearLogin()));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The message is handled on the main loop, so the test runs the frames itself. After 5 s it
  // gives up and leaves the failure to the checks below.
  while (SecretsInMemory() && std::chrono::steady_clock::now() < deadline) {
    MainFrame();
    std::this_thread::yield();
  }
  EXPECT_FALSE(SecretsInMemory());
  // Unlike in a plain logout, the stored token and user name are gone as well.
  EXPECT_FALSE(engine::SecretStore::Instance().Get(Settings::KEY_TOKEN).has_value());
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(Settings::KEY_USERNAME));
  EXPECT_EQ(mgr.GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  // The logout must also close the connection, as seen from the server's end.
  EXPECT_TRUE(server.WaitForClientClose());
}

// Panels by class name, with panels built from test layout bundles.
class ShellOnlineHooksPanelsTest : public UiTest {
 protected:
  // The layout is written and the class registered before any test asks for the panel by name.
  void SetUp() override {
    UiTest::SetUp();
    uitest::Hooks::Reset();
    WriteLayout("PanelA", uitest::PanelLayout("PanelA"));
    ui::ViewTypeOf<uitest::PanelA>();  // the class registers its name
  }
  void TearDown() override {
    hooks.reset();
    OnlineEvent::Reset();
    UiTest::TearDown();
    uitest::Hooks::Reset();
  }
  // Made with the fixture object, so it exists before SetUp runs. It is unrelated to
  // uitest::Hooks, which records what the test panels do.
  std::shared_ptr<shell::ShellOnlineHooks> hooks = std::make_shared<shell::ShellOnlineHooks>();
};

TEST_F(ShellOnlineHooksPanelsTest, PanelsAreShownHiddenAndDestroyedByClassName) {
  ViewManager& vm = ViewManager::GetInstance();
  // The parameter travels as a std::string inside std::any, and the "p" in the recorded show event
  // proves that it reached the panel.
  hooks->ShowView("PanelA", std::any(std::string("p")), false);
  Pump();
  EXPECT_TRUE(hooks->IsShow("PanelA"));
  EXPECT_TRUE(vm.IsShow<uitest::PanelA>());
  const auto& events = uitest::Hooks::events;
  EXPECT_NE(std::find(events.begin(), events.end(), "PanelA.show(,,p)"), events.end());

  hooks->HideView("PanelA");
  EXPECT_FALSE(hooks->IsShow("PanelA"));
  // Hiding keeps the panel in the cache; only DestroyView below removes it from there.
  EXPECT_TRUE(vm.IsCached(ui::ViewTypeOf<uitest::PanelA>()));
  hooks->DestroyView("PanelA");
  EXPECT_FALSE(vm.IsCached(ui::ViewTypeOf<uitest::PanelA>()));

  // A class that never registered: nothing shows, the show is logged, the rest does nothing.
  hooks->ShowView("NoSuchPanel", {}, true);
  hooks->HideView("NoSuchPanel");
  hooks->DestroyView("NoSuchPanel");
  EXPECT_FALSE(hooks->IsShow("NoSuchPanel"));
  EXPECT_TRUE(Logged("[ShellOnlineHooks.ShowView] no panel class NoSuchPanel"));
}

}  // namespace
