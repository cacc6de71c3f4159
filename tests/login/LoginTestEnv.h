#pragma once
// The fixture of the login library's tests: the connection manager on fake clocks with the
// views, speech, settings and loader as the client runs them. Effects are read where they land:
// panels in the real view manager (stand-ins of the panels not built yet record how they were
// shown and that they were destroyed; the reconnect panel is the real one), speech as the speech
// controller's spoken lines, the stored login in the settings, the empty scene in the engine's
// scene loader. The rest of the login road is the real one: the account service signed in as
// "user-1", the Android platform on channel "web", the server list naming the scripted server,
// the login sounds and the confirm box. Everything the test reads is one list of calls, in the
// order it happened, beside the state of those managers.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "app/AndroidSDKInterface.h"
#include "audio/AudioDevices.h"
#include "audio/AudioEvent.h"
#include "audio/TTSController.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/Device.h"
#include "engine/MainThreadChanger.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "engine/SpeechEngine.h"
#include "engine/SpeechEngineFake.h"
#include "engine/SpokenLines.h"
#include "engine/ui/BoxCollider.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/LoginViews.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/ReconnectPanel.h"
#include "login/ServerMgr.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/ScriptedGameServer.h"
#include "ui/UiTestEnv.h"

namespace onlinetest {

// What the test reads back, in the order it happened.
struct Record {
  static inline std::vector<std::string> calls;
  static inline std::map<std::string, std::any> params;
  static inline std::map<std::string, bool> modal;
  static void Reset() {
    calls.clear();
    params.clear();
    modal.clear();
  }
};

// Put on the root of every panel's layout: records each show and hide (and the hide of a shown
// panel that is destroyed) as the panel's object turns on and off.
class ShowRecorder : public engine::Component {
 protected:
  void OnActivated() override { Record::calls.push_back("show " + Owner().Name()); }
  void OnDeactivated() override { Record::calls.push_back("hide " + Owner().Name()); }
};

// A panel of the login road that is not built yet, standing in under its class name: it
// records how it was shown (parameter, modal) and that it was destroyed.
class RecordingPanel : public ui::View {
 protected:
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    bool isModal = false;
    for (auto* box : Owner().GetComponents<engine::ui::BoxCollider>())
      isModal = isModal || !box->IsDestroyRequested();
    Record::params[Owner().Name()] = param;
    Record::modal[Owner().Name()] = isModal;
  }
  void onDestroy() override { Record::calls.push_back("destroy " + Owner().Name()); }
};

class WaitingPanel : public RecordingPanel {
 public:
  static constexpr const char* kName = "WaitingPanel";
};
class LoginPanel : public RecordingPanel {
 public:
  static constexpr const char* kName = "LoginPanel";
};
class CreateRolePanel : public RecordingPanel {
 public:
  static constexpr const char* kName = "CreateRolePanel";
};
// The login-method panel is the real one (on a layout without its menu); the mist panel is not
// built here: showing it is answered "not available".

const char* const kPanels[] = {"WaitingPanel", "LoginPanel", "PreloginPanel", "CreateRolePanel",
                               "ReconnectPanel"};

// The sound ids of the login music and the connecting sound in the fixture's tables.
constexpr int kLoginMusicAudio = 31;
constexpr int kConnectingAudio = 32;

// The fixture: views, speech, settings and loader as the client runs them, on fake clocks.
class OnlineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Clock::Reset();
    clock = &engine::Clock::UseFakeClock();
    clock->SetFrameStep(0);
    clock->Advance(100);
    Record::Reset();
    ResetOnline();
    speech = new engine::SpeechEngineFake();
    engine::SpeechEngine::Install(std::unique_ptr<engine::SpeechEngine>(speech));
    audio::InstallDevices(false);
    ProjectUtils::Init();

    cfg::Strings::Load(tools::TableWriter::Write(
        std::vector<cfg::Strings>{Text(OnlineMgr::TXT_DISCONNECT_TIP, "text7"),
                                  Text(ReconnectPanel::NEETWORK_UNSTABLE_PLZ_RECONNECT, "text63"),
                                  Text(OnlineMgr::TTS_RELOGIN_SUCCEED, "text64")}));
    cfg::Consts::EMPTY_SCENE_NAME = "Empty";
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 2000;
    engine::Engine::SetSceneLoader([this](const std::string& name) {
      Record::calls.push_back("loadScene " + name);
      return sceneLoads;
    });
    engine::SpokenLines::SetSink(
        [](const std::string& line) { Record::calls.push_back(Spoken(line)); });

    ui::ViewRegistry views;
    views.AddView<WaitingPanel>();
    views.AddView<LoginPanel>();
    views.AddView<CreateRolePanel>();
    login::RegisterViews(views);
    // The stand-ins answer their names here, also after a real panel of that name was
    // registered (by another fixture of the same program).
    ui::detail::UseViewClass(ui::ViewTypeOf<WaitingPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<LoginPanel>());
    ui::detail::UseViewClass(ui::ViewTypeOf<CreateRolePanel>());
    views.AddLayoutType("ShowRecorder",
                        [](engine::SceneObject& o, const engine::Json::Value&,
                           engine::ui::LayoutContext&) { o.AddComponent<ShowRecorder>(); });
    ViewManager& vm = ViewManager::GetInstance();
    for (const char* name : kPanels) {
      engine::Json::Value layout = uitest::PanelLayout(name);
      layout["components"].push_back({{"type", "ShowRecorder"}});
      if (std::string(name) == "ReconnectPanel")
        layout["children"].push_back(uitest::Node("txt_info", {uitest::Label()}));
      WriteLayout(name, layout);
      // Loaded once, so that every later show finds its bundle loaded and shows at once.
      vm.Prepare(ViewManager::Name2Type(name));
    }
    Pump();
    vm.DestroyAll();
    Frame();  // the speech controller joins the host's speech reports in its first frame

    engine::Engine::AddFrameService([this] {
      MainThreadChanger::Ins().Update();
      if (mgr) mgr->Update();
      LoadMgr::Instance().Update();
    });
    // The confirm box is the real one, loaded when first asked for.
    views.AddView<MessageBox>();
    WriteLayout(
        "MessageBox",
        uitest::PanelLayout("MessageBox",
                            {uitest::Node("m_main_window", engine::Json::Value::array(),
                                          {uitest::Node("btn_confirm", engine::Json::Value::array(),
                                                        engine::Json::Value::array()),
                                           uitest::Node("txt_msg", {uitest::Label()})})}));
    // The login road: signed in, on Android, the scripted server current in the list.
    engine::Device::SetModel("Pixel");
    AuthMgr::Ins().Init(Share::Conf::FromString("[auth]\n"), false);
    SignIn();
    AuthMgr::Ins().PermitTicket = "permit-ticket";
    PlatformMgr::Instance().SetPlatform(2);
    PlatformMgr::Instance().SetChannel("web");
    PlatformMgr::Instance().username = "user-1";
    ServerCfg current;
    current.serverId = 1;
    current.host = server.Host();
    current.port = server.Port();
    ServerMgr::Instance().AddServer(current);
    ServerMgr::Instance().SetCurrentServerId(1);
    // The login sounds play from their table rows.
    cfg::Consts::AUDIO_CFG_ID_LOGIN_MUSIC = kLoginMusicAudio;
    cfg::Consts::AUDIO_CFG_ID_CONNECTING = kConnectingAudio;
    cfg::AudioCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::AudioCfg>{Sound(kLoginMusicAudio), Sound(kConnectingAudio)}));
    Settings::Instance().SaveLoginType(4);
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();
    OnlineEvent::OnConnectionLost.Add([this] { ++connectionLost; });
    OnlineEvent::OnCloseSession.Add([this] {
      ++closeSession;
      // Each logout forgets the account before the session's end is announced.
      Record::calls.push_back(AuthMgr::Ins().IsAuth() ? "closeSession" : "closeSession signedOut");
    });
    OnlineEvent::OnLoginFinished.Add([this](bool inBattle) { loginFinished.push_back(inBattle); });
    OnlineEvent::OnDayChanged.Add([this] { ++dayChanged; });
    // The role and the world join these; their calls are recorded in the order of the others.
    OnlineEvent::OnRoleControl.Add([](bool enabled) {
      Record::calls.push_back(enabled ? "roleController on" : "roleController off");
    });
    OnlineEvent::OnLogoutAccount.Add([] { Record::calls.push_back("logoutAccountEvent"); });
    OnlineEvent::OnWorldTeardown.Add([] { Record::calls.push_back("worldTeardown"); });
    ProjectUtils::OnPanelsClosed.Add([](bool includeAlwaysShown) {
      Record::calls.push_back(includeAlwaysShown ? "closeAll all" : "closeAll");
    });
    Settings::OnLoginCleared.Add([] { Record::calls.push_back("clearLogin"); });
    Record::calls.clear();
  }

  void TearDown() override {
    if (HasFailure() && std::getenv("DUMP_CALLS"))
      for (const auto& c : Record::calls) std::fprintf(stderr, "  call: %s\n", c.c_str());
    mgr = nullptr;
    OnlineMgr::Reset();
    engine::SpokenLines::SetSink(nullptr);
    ResetOnline();
    UiTest::TearDown();
    engine::SpeechEngine::Reset();
    engine::Clock::Reset();
    Record::Reset();
  }

  static void ResetOnline() {
    OnlineMgr::Reset();
    AuthMgr::Reset();
    engine::Device::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    LoginMgr::Reset();
    MessageBox::ResetAll();
    cfg::AudioCfg::Reset();
    MainThreadChanger::Reset();
    OnlineEvent::Reset();
    online::AllMsgs::ResetFamilies();
    ProjectUtils::Reset();
    Settings::Reset();
    engine::Preferences::Reset();
    engine::SecretStore::Reset();
    TTSController::ResetSavedVoice();
    TTSController::OnSpokenText.Clear();
    AudioEvent::Reset();
    engine::AndroidHost::Reset();
    AndroidSDKInterface::Reset();
    engine::SpeechEngine::Reset();
    cfg::Strings::Reset();
    cfg::Consts::Reset();
  }

  // The account service holds a session (a logout forgets it).
  static void SignIn() { AuthMgr::Ins().SetAuth("user-1", "secret-key"); }
  static bool ConnectingSound() { return LoginMgr::Instance().ConnectingSoundOn(); }
  // The confirm box has finished opening: its confirm button answers.
  bool ConfirmShown() {
    MessageBox* box = ViewManager::GetInstance().GetView<MessageBox>();
    if (box == nullptr || !box->IsShow()) return false;
    if (box->IsAniming()) clock->AdvanceFrame(0.05);
    return !box->IsAniming();
  }
  // The player confirms the box.
  static void Confirm() {
    MessageBox* box = ViewManager::GetInstance().GetView<MessageBox>();
    ASSERT_NE(box, nullptr);
    box->OnClickOk(*box->btn_confirm);
  }

  static cfg::AudioCfg Sound(int id) {
    cfg::AudioCfg r;
    r.id = id;
    r.resource =
        "res/platform/audio/sound/" + std::to_string(id) + ".ab|" + std::to_string(id) + ".wav";
    r.type = cfg::AudioType::MajorUI;
    r.spatialBlend = 0;
    r.minDistance = 1;
    r.maxDistance = 20;
    r.volume = 1;
    r.pitch = 1;
    return r;
  }

  static cfg::Strings Text(int id, std::string content) {
    cfg::Strings s;
    s.id = id;
    s.content = std::move(content);
    return s;
  }

  // A spoken line as a call: "speak <text>", with " most" at the highest priority.
  static std::string Spoken(std::string line) {
    auto cut = line.find(" (interrupts: ");
    if (cut != std::string::npos) line.resize(cut);
    if (line.rfind("[speech] ", 0) == 0) return "speak " + line.substr(9);
    if (line.rfind("[speech:most] ", 0) == 0) return "speak " + line.substr(14) + " most";
    return "spoken " + line;
  }

  static bool Called(const std::string& call) {
    return std::find(Record::calls.begin(), Record::calls.end(), call) != Record::calls.end();
  }
  // Index of the first call, or -1.
  static int IndexOf(const std::string& call) {
    auto it = std::find(Record::calls.begin(), Record::calls.end(), call);
    return it == Record::calls.end() ? -1 : static_cast<int>(it - Record::calls.begin());
  }
  static bool Shown(const std::string& panel) {
    ui::ViewType t = ViewManager::Name2Type(panel);
    return t != nullptr && ViewManager::GetInstance().IsShow(t);
  }
  static bool Cached(const std::string& panel) {
    ui::ViewType t = ViewManager::Name2Type(panel);
    return t != nullptr && ViewManager::GetInstance().IsCached(t);
  }
  static bool Modal(const std::string& panel) {
    auto it = Record::modal.find(panel);
    return it != Record::modal.end() && it->second;
  }

  // The current speech ends, as the speech engine reports it.
  // (The host hands the utterance to the speech engine in a later frame: the end is reported
  // for whatever the engine is saying until the controller's current speech has ended.)
  void FinishSpeech() {
    TTSController* tts = TTSController::Instance();
    TTSInfoPtr current = tts ? tts->GetCurTTSInfo() : nullptr;
    EXPECT_TRUE(PumpUntil([&] {
      if (!current || current->finished) return true;
      if (speech->IsSpeaking()) speech->QueueFinish();
      return false;
    }));
    Frame();
  }

  // One frame of the main loop: the main-thread queue, the connection manager, the loader,
  // then the engine's components and routines.
  void Frame() { engine::Engine::RunFrame(); }

  template <class Pred>
  bool PumpUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Frame();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }

  // Waits, without running frames, for state that socket threads write.
  template <class Pred>
  static bool WaitFor(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }

  // Waits for the server to read a frame of M while the main loop keeps running (the client's
  // answer may need a frame of the main loop first).
  template <class M>
  std::shared_ptr<M> ExpectWhilePumping() {
    auto read = std::async(std::launch::async, [this] { return server.Expect<M>(); });
    PumpUntil([&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return read.get();
  }

  void AdvanceFrameClock(double s) {
    clock->AdvanceFrame(s);
    Frame();
  }
  void AdvanceRealClock(double s) {
    clock->AdvanceReal(s);
    Frame();
  }

  // Connects (DoLogin) and answers up to the online state; returns the login message.
  std::shared_ptr<online::msg::CLoginNew> LoginToOnline(bool inBattle = false) {
    using namespace online::msg;
    SignIn();  // an earlier logout of the test may have forgotten the account
    mgr->DoLogin();
    // The connecting sound while the login runs, read where the test looks for it.
    if (ConnectingSound()) Record::calls.push_back("connectingSound on");
    EXPECT_TRUE(server.AcceptClient());
    auto login = server.Expect<CLoginNew>();
    EXPECT_TRUE(login);
    EXPECT_TRUE(
        PumpUntil([&] { return mgr->GetOnlineStatus() == OnlineMgr::OnlineStatus::Logining; }));
    SLogin ok;
    ok.code = 0;
    ok.roleId = 55;
    ok.userId = "user-1";
    ok.serverId = 3;
    EXPECT_TRUE(server.Send(ok));
    auto role = ExpectWhilePumping<CLoginRole>();
    EXPECT_TRUE(role);
    if (role) {
      EXPECT_EQ(role->roleId, 55);
    }
    SLoginRole loginRole;
    loginRole.roleId = 55;
    SLoginFinished finished;
    finished.isInBattle = inBattle;
    EXPECT_TRUE(server.SendBatch({&loginRole, &finished}));
    EXPECT_TRUE(PumpUntil([&] {
      if (speech->IsSpeaking()) speech->QueueFinish();
      return mgr->GetOnlineStatus() == OnlineMgr::OnlineStatus::Online;
    }));
    if (!ConnectingSound()) Record::calls.push_back("connectingSound off");
    return login;
  }

  // Logs in, then the server closes the connection: the reconnect panel shows.
  void LoseTheConnection() {
    LoginToOnline();
    server.CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  }

  testsupport::ScriptedGameServer server;
  engine::FakeClock* clock = nullptr;
  engine::SpeechEngineFake* speech = nullptr;
  OnlineMgr* mgr = nullptr;
  bool sceneLoads = true;
  int connectionLost = 0;
  int closeSession = 0;
  int dayChanged = 0;
  std::vector<bool> loginFinished;
};

}  // namespace onlinetest
