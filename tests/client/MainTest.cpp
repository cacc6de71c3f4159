#include <fstream>
#include <iterator>
#include <sstream>

#include "app/AndroidSDKInterface.h"
#include "app/Fps.h"
#include "app/AppTestEnv.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/Pinyin.h"
#include "audio/TTSController.h"
#include "client/ClientRunner.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "config/TextTables.h"
#include "engine/AndroidHost.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/NotAvailable.h"
#include "engine/SpokenLines.h"
#include "engine/SecretStore.h"
#include "engine/Zip.h"
#include "engine/ui/UIRoot.h"
#include "hub/IBattle.h"
#include "hub/IPlatform.h"
#include "features/recharge/notice/NotificationMsg.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "ui/MenuCues.h"
#include "ui/ViewManager.h"

namespace main_test {

// Start-up runs against the real subsystems with their headless devices; the steps of the
// subsystems that are not built yet show as their "not available" log lines.
namespace {

const char* kMixer = R"({"name": "MainMixer", "groups": [{"path": "Master"}],
  "snapshots": [{"name": "None"}]})";

class MainTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    OnlineMgr::Reset();
    engine::Device::SetUniqueIdentifier("dev-1");
    client::RegisterModules();
    audio::InstallDevices(false);
    WritePackage();
  }
  void TearDown() override {
    OnlineMgr::Reset();
    AppTest::TearDown();
  }

  void WritePackage() {
    WriteFile(Package() / "res/config.txt", "[auth]\nchannel = sample\n[update]\naddress = x\n");
    WriteFile(Package() / "res/other/pinyin.txt", "a1 x\n");
    WriteFile(Package() / "res/mixer/MainMixer.json", kMixer);
    engine::ZipWriter w;
    w.AddText("common.json", "{}");
    std::filesystem::create_directories(Package() / "res/platform/atlas");
    ASSERT_TRUE(w.WriteTo(Package() / "res/platform/atlas/common.ab"));
  }

  Main& Create() {
    auto* go = engine::SceneObject::Create("Main");
    return go->AddComponent<Main>();
  }
  void RunUntilDone(Main& m, int max = 300) {
    for (int i = 0; i < max && m.StartupStage() != "done"; ++i) engine::Engine::RunFrame();
  }
  // Index of the first log line that contains `text`; fails the test when there is none.
  size_t LineOf(const std::string& text) {
    const auto& entries = log->Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message.find(text) != std::string::npos) return i;
    ADD_FAILURE() << "no log line with " << text;
    return entries.size();
  }
  size_t CountLines(const std::string& text) {
    size_t n = 0;
    for (const auto& e : log->Entries()) n += e.message.find(text) != std::string::npos;
    return n;
  }
  // How often the host was asked for `method`. The platform layer that fetches the host's
  // activity is not built yet, so the test fetches it (as that layer's Init will).
  size_t HostAsked(const std::string& method) {
    size_t n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == method;
    return n;
  }
  void FetchTheActivity() { AndroidSDKInterface::Instance().Init(); }
};

TEST_F(MainTest, StartUpRunsItsStepsInOrder) {
  Main& m = Create();
  auto& uiRoot = engine::SceneObject::Create("UI Root", &m.Owner())->AddComponent<engine::ui::UIRoot>();
  RunUntilDone(m);
  ASSERT_EQ(m.StartupStage(), "done");
  EXPECT_EQ(Main::Ins(), &m);
  EXPECT_TRUE(m.PreloadReady());
  EXPECT_FALSE(m.Review());
  EXPECT_EQ(m.root, &m.Owner());
  ASSERT_NE(Main::conf(), nullptr);
  EXPECT_EQ(Main::conf()->getProperty("auth", "channel"), "sample");
  EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
  EXPECT_EQ(engine::Device::Orientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kNeverSleep);
  // The built subsystems ran: project services, views on the root, pinyin, audio, settings.
  EXPECT_TRUE(ProjectUtils::IsInited());
  EXPECT_EQ(ViewManager::GetInstance().uiRoot(), &uiRoot);
  EXPECT_TRUE(Pinyin::Instance().IsLoaded());
  EXPECT_NE(AudioController::Instance(), nullptr);
  EXPECT_NE(TTSController::Instance(), nullptr);
  // The server notifications are handled from the start, before the login road.
  EXPECT_FALSE(notification::msg::SNotification::handler.Empty());
  EXPECT_EQ(CountLines("[NotificationMgr.Init] not available"), 0u);
  // The steps of subsystems not built yet, in start-up order.
  std::vector<std::string> order = {"[VoiceMessageController.Init] not available"};
  size_t last = 0;
  for (const auto& c : order) {
    size_t i = LineOf(c);
    EXPECT_GE(i, last) << c;
    last = i;
  }
  EXPECT_TRUE(Utils::IsInited());
  // The platform layer and the account service read their part of the configuration.
  EXPECT_EQ(PlatformMgr::Instance().Platform(), 2);
  EXPECT_EQ(PlatformMgr::Instance().Channel(), "sample");
  EXPECT_EQ(m.MistAlpha, 1.0f);
  // The common atlas is in the permanent cache.
  auto* perm = LoadMgr::Instance().GetCache(LoadTask::LRUType::Permanent);
  EXPECT_EQ(perm->Count(), 1);
}

TEST_F(MainTest, VoiceMessagesWaitForTheAudioMixer) {
  int steps = 0;
  bool mixerReady = false;
  auto token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogKind) {
    if (m.find("[VoiceMessageController.Init]") == std::string::npos) return;
    ++steps;
    mixerReady = AudioController::Instance() && AudioController::Instance()->Mixer();
  });
  Main& m = Create();
  RunUntilDone(m);
  engine::Log::Unsubscribe(token);
  EXPECT_EQ(m.StartupStage(), "done");
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(mixerReady);
}

TEST_F(MainTest, FrameCounterOnlyOnTheTestPlatform) {
  for (bool test : {false, true}) {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
    struct Platform : hub::IPlatform {
      bool build = false;
      bool IsPlatformBuild() override { return build; }
    };
    testsupport::FakeProvider<hub::IPlatform, Platform> platform;
    platform->build = !test;
    Main& m = Create();
    RunUntilDone(m);
    EXPECT_EQ(m.Owner().GetComponent<Fps>() != nullptr, test);
    m.Owner().Destroy();
    engine::Engine::RunFrame();
  }
}

TEST_F(MainTest, MissingConfigurationStopsStartUpWithALogLine) {
  std::filesystem::remove(Package() / "res/config.txt");
  Main& m = Create();
  for (int i = 0; i < 60; ++i) engine::Engine::RunFrame();
  EXPECT_EQ(m.StartupStage(), "stopped: config");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[Main.OnFirstTick]"));
  EXPECT_FALSE(m.PreloadReady());
}

TEST_F(MainTest, APanelThatIsNotBuiltIsAnsweredInSpeech) {
  Main& m = Create();
  RunUntilDone(m);
  engine::PlayerAction::Begin();  // a key of the host led here
  ViewManager::GetInstance().ShowView("NoSuchPanel");
  ASSERT_NE(TTSController::Instance(), nullptr);
  ASSERT_NE(TTSController::Instance()->GetCurTTSInfo(), nullptr);
  EXPECT_EQ(TTSController::Instance()->GetCurTTSInfo()->text, client::kNotAvailableText);
  EXPECT_NE(OutputLog::Ins(), nullptr);  // the error log runs
}

TEST_F(MainTest, FocusLossInBattleClosesTheConnectionOnlyAfterMoreThanThirtySeconds) {
  struct Case {
    bool inBattle;
    double away;
    bool closes;
  } cases[] = {{true, 31, true}, {true, 30, false}, {false, 100, false}};
  struct Battle : hub::IBattle {
    bool in = false;
    bool InBattle() override { return in; }
  };
  testsupport::FakeProvider<hub::IBattle, Battle> battle;
  Main& m = Create();
  RunUntilDone(m);
  for (const Case& c : cases) {
    testsupport::ScriptedGameServer server;
    // A signed-in account: a login is sent only with a user id.
    AuthMgr::Ins().SetAuth("user-1", "key");
    OnlineMgr::Ins().Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    battle->in = c.inBattle;
    engine::Engine::SetFocus(false);
    battle->in = false;
    Clock().AdvanceReal(c.away);
    engine::Engine::SetFocus(true);
    // A connection that stays open is never closed by the client, so the short wait can only
    // time out; one that is closed is seen within the long default wait.
    if (c.closes)
      EXPECT_TRUE(server.WaitForClientClose()) << c.away;
    else
      EXPECT_FALSE(server.WaitForClientClose(std::chrono::milliseconds(200)))
          << c.inBattle << " " << c.away;
    OnlineMgr::Reset();
  }
}

TEST_F(MainTest, FocusLossOpensTheBarrierAndCollectsGarbage) {
  Main& m = Create();
  RunUntilDone(m);
  FetchTheActivity();
  int gc = engine::Device::GarbageCollections();
  size_t opens = HostAsked("OpenBarrier");
  engine::Engine::SetFocus(false);
  EXPECT_EQ(HostAsked("OpenBarrier"), opens + 1);
  EXPECT_EQ(engine::Device::GarbageCollections(), gc + 1);
}

TEST_F(MainTest, QuitClosesTheConnectionSavesAndWritesTheErrorLog) {
  Main& m = Create();
  RunUntilDone(m);
  FetchTheActivity();
  engine::Log::Error("before quit");
  size_t opens = HostAsked("OpenBarrier");
  engine::Engine::BroadcastQuit();
  EXPECT_EQ(HostAsked("OpenBarrier"), opens + 1);
  EXPECT_TRUE(std::filesystem::exists(Data() / "prefs.json"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "log.txt"));
}

// The back key acts on every platform (the terminal's Escape is the phone's back key). This
// package has no layout for the back-key panel: each press tries to open it, the panel cannot
// load, the press is answered as not available and the flag is cleared again, so the key keeps
// working.
TEST_F(MainTest, WithoutABackKeyPanelLayoutTheBackKeySaysSoEveryTime) {
  std::vector<std::string> said;
  engine::SpokenLines::SetSink([&](const std::string& line) { said.push_back(line); });
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(said.empty());  // start-up showed the splash panel without a player's action
  for (int i = 0; i < 2; ++i) {
    engine::PlayerAction::Begin();  // what the host does for a key
    engine::Input::PressKey(engine::Key::Escape);
    engine::Engine::RunFrame();
    engine::Engine::RunFrame();
    EXPECT_FALSE(m.InputState());  // nothing would ever clear it otherwise
  }
  ASSERT_EQ(said.size(), 2u);
  for (const std::string& line : said)
    EXPECT_EQ(line.rfind("[speech:host] 此功能尚未开放", 0), 0u) << line;
  engine::SpokenLines::SetSink(nullptr);
}

TEST_F(MainTest, TickDrainsTheQueuesAndFiresTimers) {
  Main& m = Create();
  RunUntilDone(m);
  std::vector<std::string> ran;
  Utils::AddMainThreadFunc([&] { ran.push_back("utils"); });
  MainThreadChanger::Ins().AddMainThreadFunc([&] { ran.push_back("main"); });
  TimeUtil::DelayCall(0, [&](const std::vector<std::any>&) { ran.push_back("timer"); });
  engine::Engine::RunFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"utils", "main", "timer"}));
}

// --- Speech data on Android ---------------------------------------------------------------------

class SpeechDataTest : public MainTest {
 protected:
  void WriteArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    engine::ZipWriter w;
    for (auto& [n, t] : entries) w.AddText(n, t);
    std::filesystem::create_directories(Package() / "res/aikit");
    ASSERT_TRUE(w.WriteTo(Package() / "res/aikit/aikit.zip"));
  }
  std::filesystem::path Aikit() { return Data() / "res/aikit"; }
  // Starts of the host speech engine on the unpacked folder.
  size_t SpeechEngineStarts() {
    size_t n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) {
      if (c.method != "Init" || c.args.empty()) continue;
      const auto* path = std::get_if<std::string>(&c.args[0]);
      n += path != nullptr && *path == Aikit().string();
    }
    return n;
  }
};

TEST_F(SpeechDataTest, MissingOrEmptyFolderIsUnpackedAndTheArchiveDeleted) {
  engine::Device::SetPlatform(engine::Platform::Android);
  WriteArchive({{"voice/a.dat", "A"}, {"b.dat", "B"}});
  std::filesystem::create_directories(Aikit());  // exists but empty
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "voice/a.dat"));
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "b.dat"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "res/aikit.zip"));
  EXPECT_EQ(SpeechEngineStarts(), 1u);
  EXPECT_TRUE(log->Contains("File saved to: "));
}

TEST_F(SpeechDataTest, FolderWithFilesStartsTheEngineAtOnce) {
  engine::Device::SetPlatform(engine::Platform::Android);
  WriteFile(Aikit() / "x.dat", "x");
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(log->Contains("exist path=" + Aikit().string()));
  EXPECT_EQ(SpeechEngineStarts(), 1u);
}

TEST_F(SpeechDataTest, EntriesLeavingTheFolderAreRefused) {
  engine::Device::SetPlatform(engine::Platform::Android);
  WriteArchive({{"../escaped.dat", "E"}, {"ok.dat", "K"}});
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_FALSE(std::filesystem::exists(Data() / "res/escaped.dat"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "escaped.dat"));
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "ok.dat"));
}

TEST_F(SpeechDataTest, BrokenArchiveLeavesNoFolderThatLooksComplete) {
  engine::Device::SetPlatform(engine::Platform::Android);
  WriteFile(Package() / "res/aikit/aikit.zip", "this is not a zip archive");
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(engine::FileSystem::IsDirectoryEmpty(Aikit()));
  EXPECT_EQ(SpeechEngineStarts(), 0u);
}

TEST_F(SpeechDataTest, MissingArchiveLogsTheAccessError) {
  engine::Device::SetPlatform(engine::Platform::Android);
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "Error while accessing the asset: "));
  EXPECT_TRUE(engine::FileSystem::IsDirectoryEmpty(Aikit()));
}

TEST_F(SpeechDataTest, OtherPlatformsCopyNothing) {
  WriteArchive({{"a.dat", "A"}});
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_FALSE(std::filesystem::exists(Aikit()));
  EXPECT_EQ(SpeechEngineStarts(), 0u);
}

// --- The client executable's runner ----------------------------------------------------------

TEST_F(MainTest, HeadlessClientRunsTheGivenFramesAndExitsZero) {
  std::ostringstream out, err;
  int code = ClientRunner::Run(
      {"--package", Package().string(), "--data", Data().string(), "--headless", "--frames", "120"},
      out, err);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(ClientRunner::LastFrameCount(), 120);
  EXPECT_NE(out.str().find("start-up at \"done\""), std::string::npos) << out.str();
  EXPECT_TRUE(std::filesystem::exists(Data() / "prefs.json"));  // saved on quit
}

// Secrets an earlier release left in the plain preferences are moved before any frame runs,
// into the protected store of the data folder the run uses.
TEST_F(MainTest, TheClientMovesPlainSecretsBeforeTheFirstFrame) {
  WriteFile(Data() / "prefs.json", R"({"KEY_TOKEN": "plain-token", "KEY_USERNAME": "u"})");
  // A protected store opened on another folder earlier in the process must not receive it.
  std::filesystem::create_directories(Data() / "elsewhere");
  engine::FileSystem::SetDataDir(Data() / "elsewhere");
  engine::SecretStore::Reset();
  engine::SecretStore::Instance().Set("unrelated", "x");
  std::ostringstream out, err;
  ASSERT_EQ(ClientRunner::Run({"--package", Package().string(), "--data", Data().string(),
                               "--headless", "--frames", "0"},
                              out, err),
            0)
      << err.str();
  std::ifstream prefs(Data() / "prefs.json");
  std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("plain-token"), std::string::npos) << text;
  EXPECT_NE(text.find("KEY_USERNAME"), std::string::npos) << text;
  engine::SecretStore::Reset();
  engine::FileSystem::SetDataDir(Data());
  EXPECT_EQ(engine::SecretStore::Instance().Get("KEY_TOKEN").value_or(""), "plain-token");
}

TEST_F(MainTest, ClientCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {{{"--help"}, 0},
               {{"--frames"}, 2},
               {{"--frames", "x"}, 2},
               {{"--bogus"}, 2},
               {{"--package", "/nonexistent/dir", "--headless", "--frames", "1"}, 2}};
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(ClientRunner::Run(c.args, out, err), c.code) << c.args[0];
  }
  ClientOptions o;
  ASSERT_TRUE(ClientRunner::ParseArgs(
      {"--package", "p", "--data", "d", "--headless", "--frames", "7"}, o, nullptr));
  EXPECT_EQ(o.packageDir, "p");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 7);
  EXPECT_TRUE(o.openPanel.empty());
  EXPECT_EQ(o.seed, -1);
}

// --seed: the random choices of a run repeat from it.
TEST_F(MainTest, TheSeedOptionTakesACountAndSeedsTheRandomChoices) {
  ClientOptions o;
  ASSERT_TRUE(ClientRunner::ParseArgs({"--headless", "--seed", "7"}, o, nullptr));
  EXPECT_EQ(o.seed, 7);
  for (const char* bad : {"x", "-1", "99999999999"}) {
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs({"--seed", bad}, o, &error)) << bad;
    EXPECT_NE(error.find("--seed needs a count"), std::string::npos) << error;
  }
  auto draws = [this](int seed) {
    std::ostringstream out, err;
    EXPECT_EQ(ClientRunner::Run({"--package", Package().string(), "--data", Data().string(),
                                 "--headless", "--frames", "1", "--seed", std::to_string(seed)},
                                out, err),
              0)
        << err.str();
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(Utils::Random(0, 1000));
    return drawn;
  };
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
}

// --store names the answer the desktop's stand-in for the store gives every purchase.
TEST_F(MainTest, TheStoreOptionNamesTheStandInsAnswer) {
  for (const char* answer : {"complete", "cancel", "fail"}) {
    ClientOptions o;
    ASSERT_TRUE(ClientRunner::ParseArgs({"--headless", "--store", answer}, o, nullptr));
    EXPECT_EQ(o.store, answer);
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--store"}, std::vector<std::string>{"--store", "buy"}}) {
    ClientOptions o;
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs(args, o, &error)) << args.back();
    EXPECT_NE(error.find("--store needs"), std::string::npos) << error;
  }
}

// --open-panel names a panel of the game; whether the name is one is known only once the
// panels are registered, so any name parses.
TEST_F(MainTest, TheOpenPanelOptionNamesAPanelOfTheGame) {
  struct Bad {
    std::vector<std::string> args;
    const char* named;
  } bad[] = {{{"--open-panel"}, "--open-panel needs a value"},
             {{"--open-panel", ""}, "--open-panel needs a panel name"},
             {{"--open-panel", "BuddyTowerPanel", "--audio-test", "1"}, "the test scenes"},
             {{"--plot-test", "1", "--open-panel", "BuddyTowerPanel"}, "the test scenes"}};
  for (const Bad& c : bad) {
    ClientOptions o;
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs(c.args, o, &error)) << c.args.back();
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    std::ostringstream out, err;
    EXPECT_EQ(ClientRunner::Run(c.args, out, err), 2) << c.args.back();
  }
  for (const char* name : {"BuddyTowerPanel", "NoSuchPanel"}) {
    ClientOptions o;
    ASSERT_TRUE(ClientRunner::ParseArgs({"--headless", "--open-panel", name}, o, nullptr));
    EXPECT_EQ(o.openPanel, name);
    EXPECT_TRUE(o.headless);
  }
}
}  // namespace

namespace {

// The gesture menus' cues reach the audio engine through the root's wiring.
TEST_F(MainTest, MenuCuesPlayThroughTheAudioEngine) {
  Main& m = Create();
  RunUntilDone(m);
  size_t before = CountLines("[AudioController");
  ui::MenuCues::OnCue.Raise(424242);  // no such sound: the audio engine says so
  for (int i = 0; i < 5; ++i) engine::Engine::RunFrame();
  EXPECT_GT(CountLines("[AudioController"), before);
}

}  // namespace

namespace {

// After start-up and the first login's managers, every answer the host can give has a listener:
// none is logged as nobody's. The requests are made pending as the client's calls would.
TEST_F(MainTest, EveryHostAnswerReachesAListenerOnceTheClientHasStarted) {
  Main& m = Create();
  RunUntilDone(m);
  ASSERT_EQ(m.StartupStage(), "done");
  client::InitManagers();
  struct Case {
    const char* request;  // "" when the answer asks for no request
    const char* answer;
  };
  const Case cases[] = {
      {"", "OnSpeechFinish"},
      {"", "OnSpeechProgressChanged"},
      {"", "LogError"},
      {"", "ErrorText"},
      {"", "SetIDFA"},
      {"WXLogin", "GetWXUserInfo"},
      {"WXLogin", "WXLoginRespErrorCode"},
      {"WXPay", "WXPayRespErrorCode"},
      {"AlipaySubmitOrder", "AlipayResult"},
      {"", "IOSPayFailed"},
      {"", "IOSPayError"},
      {"", "IOSPayCanceled"},
      {"", "CheckReceiptIsValid"},
      {"RequstProduct", "RecieveProductInfos"},
      {"RequstProduct", "ProductRequestFail"},
      {"BuyProduct", "ProductBuyComplete"},
      {"BuyProduct", "ProductBuyFailed"},
      {"BuyProduct", "ProductBuyCancled"},
      {"", "RestoreComplete"},
      {"", "ProvideContent"},
      {"InputGiftCode", "GiftCodeInputEnd"},
      {"InputGiftCode", "InputGiftCodeCanceled"},
      {"InputVrenk2Info", "VrenkInfoInputEnd"},
      {"InputVrenk2Info", "InputVrenkInfoCanceled"},
      {"RealName", "RealNameEnd"},
      {"RealName", "RealNameCanceled"},
      {"SearchPlayerByRoleId", "SearchPlayer"},
      {"SearchPlayerByRoleId", "SearchPlayerCanceled"},
      {"SetRecommend", "SetRecommend"},
      {"SetRecommend", "SetRecommendCanceled"},
      {"ChangePlayerName", "ChangePlayerNameInputEnd"},
      {"ChangePlayerName", "ChangePlayerNameCanceled"},
      {"ChangeFactionName", "ChangeFactionNameInputEnd"},
      {"ChangeFactionName", "ChangeFactionNameCanceled"},
      {"InputDealPrice", "InputDealPriceEnd"},
      {"InputDealPrice", "InputDealPriceCanceled"},
      {"InputDiamondNumber", "InputDiamondNumberEnd"},
      {"InputDiamondNumber", "InputDiamondNumberCanceled"},
      {"InputPassword", "PasswordInputEnd"},
      {"InputPassword", "PasswordInputCanceled"},
      {"VerifyPassword", "VerifyPasswordInputEnd"},
      {"VerifyPassword", "VerifyPasswordInputCanceled"},
      {"InputMailBox", "MailBoxInputEnd"},
      {"InputMailBox", "MailBoxCanceled"},
      {"InputMailBoxCaptcha", "MailBoxCaptchaInputEnd"},
      {"InputMailBoxCaptcha", "MailBoxCaptchaCanceled"},
      // The Qorn binding's four answers: joined by the account binding (not on this branch yet).
      {"InputQoRN", "QoRNInputEnd"},
      {"InputQoRN", "QoRNInputCanceled"},
      {"InputQoRNCaptcha", "QoRNCaptchaInputEnd"},
      {"InputQoRNCaptcha", "QoRNCaptchaInputCanceled"},
      {"PermitLogin", "PermitLogin"},
      {"PermitLogin", "PermitLoginBack"},
      // Joined by the permit account change (not on this branch yet).
      {"PermitLogin", "PermitVerity"},
  };
  auto& host = engine::AndroidHost::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string request = host.RequestOf(c.answer);
    EXPECT_EQ(request, c.request) << "the request the answer belongs to";
    host.AnswerRequest(request, c.answer, "");
    host.Pump();
    EXPECT_EQ(CountLines(std::string("SdkMessager has no method ") + c.answer), 0u);
    EXPECT_EQ(CountLines(std::string(c.answer) + " answers no pending"), 0u);
  }
  EXPECT_EQ(CountLines("[AndroidHost.Pump] no receiver SdkMessager"), 0u);
}

}  // namespace

}  // namespace main_test
