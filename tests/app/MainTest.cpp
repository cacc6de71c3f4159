/*
 * Runs Main against a small package folder and fake services, and checks start-up, loss of focus,
 * the back key, quitting, the speech data and the client runner. The fakes do no real work but
 * append a line to the global gCalls, so one list shows the order of steps across all services.
 * SetUp installs them before a test creates its Main, and engine frames then carry start-up
 * forward stage by stage. Tests that look at a later action clear gCalls first, so that the lines
 * from start-up do not count.
 */
#include <sstream>

#include "AppTestEnv.h"
#include "app/AppServices.h"
#include "app/ClientRunner.h"
#include "app/Main.h"
#include "app/ServiceSlot.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Zip.h"

namespace {
using app::AppServices;

std::vector<std::string> gCalls;
// Holds FakeAudio::Wait back while false. It is read again on every frame, so a test can stop
// start-up at the audio stage and release it later.
bool gAudioReady = false;

struct FakeViews : app::IViewService {
  void Init(engine::SceneObject* root) override {
    // A missing root is recorded as "null" instead of being dereferenced, so a wrong call shows up
    // in the list rather than as a crash.
    gCalls.push_back(std::string("ViewManager.Init ") + (root ? root->Name() : "null"));
  }
  void ShowView(const std::string& name) override { gCalls.push_back("ShowView " + name); }
  bool HasView(const std::string&) override { return true; }
};
struct FakeAudio : app::IAudioService {
  void Init() override { gCalls.push_back("AudioController.Init"); }
  engine::Routine Wait() override {
    gCalls.push_back("AudioController.Wait");
    while (!gAudioReady) co_await engine::NextFrame();
  }
  void ReleaseAll(bool includeUI) override {
    gCalls.push_back(std::string("AudioController.ReleaseAll ") + (includeUI ? "true" : "false"));
  }
  void VoiceMessageInit(const std::string& uuid) override {
    gCalls.push_back("VoiceMessageController.Init " + uuid);
  }
};
struct FakePlatform : app::IPlatformService {
  bool android = false;
  bool test = false;
  void PlatformInit() override { gCalls.push_back("PlatformMgr.Init"); }
  void PlatformInitConf(const Share::Conf& c) override {
    // Recording the channel shows that the configuration was already read when this step ran: the
    // sample package yields "PlatformMgr.initConf sample".
    gCalls.push_back("PlatformMgr.initConf " + c.getProperty("auth", "channel"));
  }
  bool IsTest() override { return test; }
  bool IsAndroid() override { return android; }
  void Exit() override { gCalls.push_back("PlatformMgr.Exit"); }
  void AuthInit(const Share::Conf&) override { gCalls.push_back("AuthMgr.Init"); }
  void LoginInit() override { gCalls.push_back("LoginMgr.Init"); }
  void NotificationInit() override { gCalls.push_back("NotificationMgr.Init"); }
  void InitTTS(const std::string& path, int, int) override { gCalls.push_back("InitTTS " + path); }
  void CloseBarrier() override { gCalls.push_back("CloseBarrier"); }
  void OpenBarrier() override { gCalls.push_back("OpenBarrier"); }
};
struct FakeBattle : app::IBattleService {
  bool inBattle = false;
  bool InBattle() override { return inBattle; }
};
struct FakeSettings : app::ISettingsService {
  void Init() override { gCalls.push_back("Settings.Init"); }
};
struct FakeProject : app::IProjectService {
  void Init() override {
    gCalls.push_back("ProjectUtils.Init");
    // The base Init still runs after the call is recorded, so this fake adds to the default
    // behaviour instead of replacing it.
    app::IProjectService::Init();
  }
  void PinyinLoad(const std::vector<std::uint8_t>& bytes) override {
    // Only the size is kept. The packaged text "a1 x" with its line end has five bytes, hence
    // "Pinyin.Load 5" in the start-up test.
    gCalls.push_back("Pinyin.Load " + std::to_string(bytes.size()));
  }
  void AddFps(engine::SceneObject*) override { gCalls.push_back("Fps"); }
};
struct FakeOnline : app::IOnlineService {
  void Update() override {}
  void Close() override { gCalls.push_back("OnlineMgr.Close"); }
  void DoReconnect() override { gCalls.push_back("OnlineMgr.DoReconnect"); }
};

class MainTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gCalls.clear();
    gAudioReady = true;
    Main::Reset();
    // Must come before the setters below, because a reset drops the installed services;
    // NullServicesLogWhereStartUpMeetsThem relies on exactly that.
    AppServices::Reset();
    // These two are also kept as members so that a test can change their flags after the services
    // have been handed over.
    platform = std::make_shared<FakePlatform>();
    battle = std::make_shared<FakeBattle>();
    AppServices::SetViews(std::make_shared<FakeViews>());
    AppServices::SetAudio(std::make_shared<FakeAudio>());
    AppServices::SetPlatform(platform);
    AppServices::SetBattle(battle);
    AppServices::SetSettings(std::make_shared<FakeSettings>());
    AppServices::SetProject(std::make_shared<FakeProject>());
    AppServices::SetOnline(std::make_shared<FakeOnline>());
    engine::Device::Reset();
    // This identifier returns in the last start-up step, "VoiceMessageController.Init dev-1".
    engine::Device::SetUniqueIdentifier("dev-1");
    WritePackage();
  }
  void TearDown() override {
    AppServices::Reset();
    Main::Reset();
    engine::Device::Reset();
    AppTest::TearDown();
  }

  // Writes the configuration, the pinyin table and the common atlas for start-up to read. Without
  // the configuration start-up stops for good, as a test below shows by deleting it.
  void WritePackage() {
    WriteFile(Package() / "res/config.txt", "[auth]\nchannel = sample\n[update]\naddress = x\n");
    WriteFile(Package() / "res/other/pinyin.txt", "a1 x\n");
    engine::ZipWriter w;
    w.AddText("common.json", "{}");
    std::filesystem::create_directories(Package() / "res/platform/atlas");
    ASSERT_TRUE(w.WriteTo(Package() / "res/platform/atlas/common.ab"));
  }

  // The scene object owns the component, so the reference is valid only until that object is
  // destroyed.
  Main& Create() {
    auto* go = engine::SceneObject::Create("Main");
    return go->AddComponent<Main>();
  }
  // Gives up after max frames without reporting it, so callers have to check the stage themselves.
  // A start-up that stopped early never reads "done" and would use up all the frames.
  void RunUntilDone(Main& m, int max = 300) {
    for (int i = 0; i < max && m.StartupStage() != "done"; ++i) engine::Engine::RunFrame();
  }
  // Finds the first occurrence only. A missing call is reported as a failure and gives the size of
  // the list, so the calling test goes on instead of stopping here.
  size_t IndexOf(const std::string& call) {
    for (size_t i = 0; i < gCalls.size(); ++i)
      if (gCalls[i] == call) return i;
    ADD_FAILURE() << "no call " << call;
    return gCalls.size();
  }

  std::shared_ptr<FakePlatform> platform;
  std::shared_ptr<FakeBattle> battle;
};

TEST_F(MainTest, StartUpRunsItsStepsInOrder) {
  Main& m = Create();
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
  std::vector<std::string> order = {"ProjectUtils.Init",
                                    "PlatformMgr.Init",
                                    "ViewManager.Init Main",
                                    "CloseBarrier",
                                    "Pinyin.Load 5",
                                    "AuthMgr.Init",
                                    "PlatformMgr.initConf sample",
                                    "ShowView SplashPanel",
                                    "AudioController.Init",
                                    "LoginMgr.Init",
                                    "NotificationMgr.Init",
                                    "Settings.Init",
                                    "AudioController.Wait",
                                    "VoiceMessageController.Init dev-1"};
  // Each call must not come earlier than the one before it. Only the relative order is checked, so
  // other calls may lie between the expected ones.
  size_t last = 0;
  for (const auto& c : order) {
    size_t i = IndexOf(c);
    EXPECT_GE(i, last) << c;
    last = i;
  }
  EXPECT_TRUE(Utils::IsInited());
  // The common atlas is in the permanent cache.
  auto* perm = LoadMgr::Instance().GetCache(LoadTask::LRUType::Permanent);
  EXPECT_EQ(perm->Count(), 1);
}

TEST_F(MainTest, VoiceMessagesWaitForTheAudioMixer) {
  gAudioReady = false;
  Main& m = Create();
  // One hundred frames pass with the mixer not ready. Start-up stays in the audio stage, while the
  // preload is already complete and does not depend on the mixer.
  for (int i = 0; i < 100; ++i) engine::Engine::RunFrame();
  EXPECT_EQ(m.StartupStage(), "audio");
  EXPECT_TRUE(m.PreloadReady());
  for (const auto& c : gCalls)
    EXPECT_EQ(c.rfind("VoiceMessageController.Init", 0), std::string::npos);
  gAudioReady = true;
  RunUntilDone(m);
  EXPECT_EQ(m.StartupStage(), "done");
}

TEST_F(MainTest, FrameCounterOnlyOnTheTestPlatform) {
  for (bool test : {false, true}) {
    gCalls.clear();
    platform->test = test;
    Main& m = Create();
    RunUntilDone(m);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "Fps"), test ? 1 : 0);
    // The next round creates another Main, so this one is destroyed first and a frame is run
    // before the loop goes on.
    m.Owner().Destroy();
    engine::Engine::RunFrame();
  }
}

TEST_F(MainTest, MissingConfigurationStopsStartUpWithALogLine) {
  std::filesystem::remove(Package() / "res/config.txt");
  Main& m = Create();
  // A fixed number of frames is used because the stage never becomes "done" here.
  for (int i = 0; i < 60; ++i) engine::Engine::RunFrame();
  EXPECT_EQ(m.StartupStage(), "stopped: config");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "[Main.OnFirstTick]"));
  EXPECT_FALSE(m.PreloadReady());
}

TEST_F(MainTest, NullServicesLogWhereStartUpMeetsThem) {
  AppServices::Reset();
  Main& m = Create();
  // Start-up still reaches "done" without any of the fakes: a service that is not there leaves a
  // log line and does not stop the sequence.
  RunUntilDone(m);
  EXPECT_EQ(m.StartupStage(), "done");
  EXPECT_TRUE(log->Contains("[ViewManager.ShowView] not available"));
  EXPECT_TRUE(log->Contains("[AudioController.Init] not available"));
  EXPECT_NE(OutputLog::Ins(), nullptr);  // the error log runs even without the controllers
}

TEST_F(MainTest, FocusLossInBattleClosesTheConnectionOnlyAfterMoreThanThirtySeconds) {
  // The limit is strict: 31 seconds away in battle closes the connection, exactly 30 does not, and
  // outside battle even 100 seconds do not. Reconnecting happens in all three cases.
  struct Case {
    bool inBattle;
    double away;
    std::vector<std::string> onReturn;
  } cases[] = {
      {true, 31, {"CloseBarrier", "OnlineMgr.Close", "OnlineMgr.DoReconnect"}},
      {true, 30, {"CloseBarrier", "OnlineMgr.DoReconnect"}},
      {false, 100, {"CloseBarrier", "OnlineMgr.DoReconnect"}},
  };
  Main& m = Create();
  RunUntilDone(m);
  for (const Case& c : cases) {
    battle->inBattle = c.inBattle;
    engine::Engine::SetFocus(false);
    // The battle flag is cleared before focus returns, so the first case passes only if the state
    // at the moment of losing focus is what decides.
    battle->inBattle = false;
    Clock().AdvanceReal(c.away);
    // Cleared after the loss of focus, so the "OpenBarrier" recorded there is not compared with
    // what happens on return.
    gCalls.clear();
    engine::Engine::SetFocus(true);
    EXPECT_EQ(gCalls, c.onReturn) << c.inBattle << " " << c.away;
  }
}

TEST_F(MainTest, FocusLossOpensTheBarrier) {
  Main& m = Create();
  RunUntilDone(m);
  gCalls.clear();
  // Start-up may already have collected garbage, so the check compares against this count instead
  // of a fixed number.
  int gc = engine::Device::GarbageCollections();
  engine::Engine::SetFocus(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OpenBarrier"}));
  EXPECT_EQ(engine::Device::GarbageCollections(), gc + 1);
}

TEST_F(MainTest, QuitRunsItsStepsInOrder) {
  Main& m = Create();
  RunUntilDone(m);
  gCalls.clear();
  // An error is logged first so that there is an entry behind the check for log.txt below.
  engine::Log::Error("before quit");
  engine::Engine::BroadcastQuit();
  // Compares the whole list, so an extra or repeated call on quitting fails the test just as a
  // wrong order does.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OnlineMgr.Close", "PlatformMgr.Exit",
                                              "AudioController.ReleaseAll true", "OpenBarrier"}));
  EXPECT_TRUE(std::filesystem::exists(Data() / "prefs.json"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "log.txt"));
}

TEST_F(MainTest, BackKeyOpensThePanelOnceUntilItClearsTheState) {
  platform->android = true;
  Main& m = Create();
  RunUntilDone(m);
  auto press = [] {
    engine::Input::PressKey(engine::Key::Escape);
    engine::Engine::RunFrame();
  };
  gCalls.clear();
  press();
  // The first press set the input state, and while it is set another press opens nothing. The
  // count stays at 1 until SetInputState(false) allows the next panel.
  press();
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "ShowView BackKeyPanel"), 1);
  EXPECT_TRUE(m.InputState());
  m.SetInputState(false);
  press();
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "ShowView BackKeyPanel"), 2);
  // The desktop's back key (the terminal's Escape) acts the same.
  platform->android = false;
  m.SetInputState(false);
  press();
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "ShowView BackKeyPanel"), 3);
}

TEST_F(MainTest, WithoutABackKeyPanelTheBackKeySaysSoEveryTime) {
  AppServices::SetViews(nullptr);  // no panels built: the null view service
  std::vector<std::string> said;
  // The hook refers to the local said, so it has to be taken out again before this test returns.
  AppServices::SetSayHook([&](const std::string& text) { said.push_back(text); });
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(said.empty());  // start-up showed the splash panel without a player's action
  for (int i = 0; i < 2; ++i) {
    AppServices::BeginPlayerAction();  // what the host does for a key
    engine::Input::PressKey(engine::Key::Escape);
    engine::Engine::RunFrame();
    EXPECT_FALSE(m.InputState());  // nothing would ever clear it
  }
  // Both presses are answered. With no panel to open, the input state stays false and so does not
  // swallow the second one.
  EXPECT_EQ(said, (std::vector<std::string>{app::kNotAvailableText, app::kNotAvailableText}));
  // Two frames after the key, the action is over: a missing panel is only logged.
  said.clear();
  engine::Engine::RunFrames(2);
  AppServices::Views().ShowView("BackKeyPanel");
  EXPECT_TRUE(said.empty());
  AppServices::SetSayHook(nullptr);
}

TEST_F(MainTest, TickDrainsTheQueuesAndFiresTimers) {
  Main& m = Create();
  RunUntilDone(m);
  std::vector<std::string> ran;
  Utils::AddMainThreadFunc([&] { ran.push_back("utils"); });
  MainThreadChanger::Ins().AddMainThreadFunc([&] { ran.push_back("main"); });
  // A delay of 0 fires within the very next frame, after both function queues have been drained.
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
  // The unpacked files belong in this folder; the copied archive lies beside it as res/aikit.zip.
  std::filesystem::path Aikit() { return Data() / "res/aikit"; }
};

TEST_F(SpeechDataTest, MissingOrEmptyFolderIsUnpackedAndTheArchiveDeleted) {
  platform->android = true;
  WriteArchive({{"voice/a.dat", "A"}, {"b.dat", "B"}});
  std::filesystem::create_directories(Aikit());  // exists but empty
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "voice/a.dat"));
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "b.dat"));
  // The copy of the archive in the data folder is needed only for unpacking and must be gone
  // afterwards.
  EXPECT_FALSE(std::filesystem::exists(Data() / "res/aikit.zip"));
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "InitTTS " + Aikit().string()), 1);
  EXPECT_TRUE(log->Contains("File saved to: "));
}

TEST_F(SpeechDataTest, FolderWithFilesStartsTheEngineAtOnce) {
  platform->android = true;
  // No archive is packaged in this test. A single file in the folder is enough for it to count as
  // unpacked, so the speech engine starts without any copying.
  WriteFile(Aikit() / "x.dat", "x");
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(log->Contains("exist path=" + Aikit().string()));
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "InitTTS " + Aikit().string()), 1);
}

TEST_F(SpeechDataTest, EntriesLeavingTheFolderAreRefused) {
  platform->android = true;
  // Taken from res/aikit, the first name would lead to res/escaped.dat, outside the folder. It has
  // to be skipped without giving up on the rest, so ok.dat is still unpacked.
  WriteArchive({{"../escaped.dat", "E"}, {"ok.dat", "K"}});
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_FALSE(std::filesystem::exists(Data() / "res/escaped.dat"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "escaped.dat"));
  EXPECT_TRUE(std::filesystem::exists(Aikit() / "ok.dat"));
}

TEST_F(SpeechDataTest, BrokenArchiveLeavesNoFolderThatLooksComplete) {
  platform->android = true;
  WriteFile(Package() / "res/aikit/aikit.zip", "this is not a zip archive");
  Main& m = Create();
  RunUntilDone(m);
  // The folder must stay empty: a file left behind would make the next start take it for unpacked
  // data and skip the copy.
  EXPECT_TRUE(engine::FileSystem::IsDirectoryEmpty(Aikit()));
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "InitTTS " + Aikit().string()), 0);
}

TEST_F(SpeechDataTest, MissingArchiveLogsTheAccessError) {
  platform->android = true;
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "Error while accessing the asset: "));
  EXPECT_TRUE(engine::FileSystem::IsDirectoryEmpty(Aikit()));
}

TEST_F(SpeechDataTest, OtherPlatformsCopyNothing) {
  // The archive is there on purpose, so the missing folder is due to the platform flag, which is
  // false by default, and not to a lack of anything to copy.
  WriteArchive({{"a.dat", "A"}});
  Main& m = Create();
  RunUntilDone(m);
  EXPECT_FALSE(std::filesystem::exists(Aikit()));
  for (const auto& c : gCalls) EXPECT_EQ(c.rfind("InitTTS", 0), std::string::npos);
}

// --- The client executable's runner ----------------------------------------------------------

TEST_F(MainTest, HeadlessClientRunsTheGivenFramesAndExitsZero) {
  std::ostringstream out, err;
  // Runs the client inside the test process on the folders of this fixture. The 120 frames must be
  // enough for start-up to reach "done", which the printed text is checked for.
  int code = ClientRunner::Run(
      {"--package", Package().string(), "--data", Data().string(), "--headless", "--frames", "120"},
      out, err);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(ClientRunner::LastFrameCount(), 120);
  EXPECT_NE(out.str().find("start-up at \"done\""), std::string::npos) << out.str();
  EXPECT_TRUE(std::filesystem::exists(Data() / "prefs.json"));  // saved on quit
}

TEST_F(MainTest, ClientCommandLine) {
  // Asking for help counts as success with code 0. A missing or non-numeric frame count, an
  // unknown option and a package folder that does not exist all end with 2.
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
  // Parsing only fills in the options: "p" and "d" are taken as they stand, and this test creates
  // no such folders.
  ASSERT_TRUE(ClientRunner::ParseArgs(
      {"--package", "p", "--data", "d", "--headless", "--frames", "7"}, o, nullptr));
  EXPECT_EQ(o.packageDir, "p");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 7);
}
}  // namespace
