// The audio test root: its start-up against the real subsystems with headless devices, and
// the client executable's options that reach it and the frame counter.

#include <climits>
#include <optional>
#include <sstream>

#include "app/AppTestEnv.h"
#include "app/Fps.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "audio/Pinyin.h"
#include "audio/TTSController.h"
#include "client/AudioTest.h"
#include "client/ClientRunner.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "engine/Device.h"
#include "engine/SecretStore.h"
#include "engine/SpokenLines.h"
#include "engine/Zip.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"

namespace {

const char* kMixer =
    R"({"name": "MainMixer", "groups": [{"path": "Master"}], "snapshots": [{"name": "None"}]})";

class RecordingWorld : public hub::IWorld {
 public:
  bool Load(int mapCfgId) override {
    asked.push_back(mapCfgId);
    return false;
  }
  std::vector<int> asked;
};

class AudioTestSceneTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetRoot();
    engine::Device::Reset();
    client::RegisterModules();
    audio::InstallDevices(false);
    world = std::make_shared<RecordingWorld>();
    worldFake.emplace(testsupport::kUse, world);
    engine::SpokenLines::SetSink([this](const std::string& line) { said.push_back(line); });
    WriteFile(Package() / "res/mixer/MainMixer.json", kMixer);
    engine::ZipWriter w;
    w.AddText("common.json", "{}");
    std::filesystem::create_directories(Package() / "res/platform/atlas");
    ASSERT_TRUE(w.WriteTo(Package() / "res/platform/atlas/common.ab"));
    for (const auto& name : AudioTest::TableFiles()) WriteFile(Package() / "res/cfg" / name, "");
    const cfg::Bytes consts = tools::TableWriter::WriteConsts();
    WriteFile(Package() / "res/cfg/cfg.Consts.oc", std::string(consts.begin(), consts.end()));
  }
  void TearDown() override {
    engine::SpokenLines::SetSink(nullptr);
    ResetRoot();
    cfg::CfgManager::ResetAllTables();
    engine::Device::Reset();
    AppTest::TearDown();
  }
  static void ResetRoot() {
    client::ResetModules();
    AudioTest::Reset();
    Main::Reset();
    ProjectUtils::Reset();
    Settings::Reset();
    hub::Hub::Reset();
    engine::SecretStore::Reset();
    ViewManager::Reset();
    Pinyin::Reset();
    OnlineMgr::Reset();
    TTSController::ResetSavedVoice();
  }

  std::shared_ptr<RecordingWorld> world;
  std::optional<testsupport::FakeProvider<hub::IWorld, RecordingWorld>> worldFake;
  std::vector<std::string> said;
};

TEST_F(AudioTestSceneTest, BringsUpTheSoundsOnlyAndEntersItsMap) {
  auto* go = engine::SceneObject::Create("AudioTest");
  AudioTest& t = go->AddComponent<AudioTest>();
  t.mapCfgId = 7;
  bool tablesLoadedWhenReady = false;
  for (int i = 0; i < 300 && t.StartupStage() != "done"; ++i) {
    const bool before = t.PreloadReady();
    engine::Engine::RunFrame();
    if (!before && t.PreloadReady()) {
      tablesLoadedWhenReady = true;
      for (const auto& name : AudioTest::TableFiles())
        tablesLoadedWhenReady &=
            cfg::CfgManager::StateOf(name) == cfg::CfgManager::FileState::Loaded;
    }
  }
  ASSERT_EQ(t.StartupStage(), "done");
  EXPECT_EQ(AudioTest::Ins(), &t);
  EXPECT_EQ(Main::Ins(), nullptr);
  EXPECT_TRUE(tablesLoadedWhenReady);
  EXPECT_FLOAT_EQ(t.MistAlpha, 0.5f);
#ifdef NDEBUG
  EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
#else
  EXPECT_EQ(engine::Device::TargetFrameRate(), INT_MAX);  // no limit in a debug build
#endif
  EXPECT_NE(go->GetComponent<Fps>(), nullptr);  // the test platform: the frame counter is up
  EXPECT_NE(AudioController::Instance(), nullptr);
  // The base screen is built: the scene shows it.
  EXPECT_FALSE(log->Contains("[ViewManager.ShowView] MistPanel not available"));
  // Nothing of the login or the network was touched.
  EXPECT_FALSE(log->Contains("[Main."));
  EXPECT_EQ(cfg::CfgManager::StateOf("cfg.PlatformLoginCfg.oc"),
            cfg::CfgManager::FileState::NotLoaded);
  // The map: asked for, and since it cannot load the player hears that it is not available.
  EXPECT_EQ(world->asked, std::vector<int>{7});
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(client::kNotAvailableText), std::string::npos) << said[0];
}

TEST_F(AudioTestSceneTest, TheClientRunsTheSceneAndPrintsTheFrameCounterByOption) {
  engine::SpokenLines::SetSink(nullptr);
  std::ostringstream out, err;
  int code = ClientRunner::Run({"--package", Package().string(), "--data", Data().string(),
                                "--headless", "--frames", "90", "--audio-test", "7", "--fps"},
                               out, err);
  EXPECT_EQ(code, 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("audio test at \"done\""), std::string::npos) << text;
  EXPECT_NE(text.find(client::kNotAvailableText), std::string::npos) << text;
  // Drawn every frame, printed when it changes: 0 until a second has been measured, then the
  // headless run's 30 frames a second.
  const size_t zero = text.find("FPS: .00\n");
  const size_t thirty = text.find("FPS: 30.00\n");
  ASSERT_NE(zero, std::string::npos) << text;
  ASSERT_NE(thirty, std::string::npos) << text;
  EXPECT_LT(zero, thirty);
  EXPECT_EQ(text.find("FPS: .00\n", zero + 1), std::string::npos) << "printed again unchanged";
}

TEST_F(AudioTestSceneTest, TheAudioTestOptionNeedsAMapId) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--audio-test"}, {"--audio-test", "x"}, {"--audio-test", "-3"}}) {
    ClientOptions o;
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs(args, o, &error)) << args.back();
    EXPECT_NE(error.find("--audio-test"), std::string::npos) << error;
  }
  ClientOptions o;
  ASSERT_TRUE(ClientRunner::ParseArgs({"--audio-test", "12", "--fps"}, o, nullptr));
  EXPECT_EQ(o.audioTestMap, 12);
  EXPECT_TRUE(o.fps);
}

}  // namespace
