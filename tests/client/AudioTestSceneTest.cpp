// The test scene roots (the audio test, the plot test): their start-up against the real
// subsystems with headless devices, and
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
#include "client/PlotTest.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/RoleTables.h"
#include "config/TaskTables.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/SecretStore.h"
#include "engine/SpokenLines.h"
#include "engine/Zip.h"
#include "features/world/MapMgr.h"
#include "features/world/SceneFile.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "login/OnlineMgr.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"

namespace audio_test_scene_test {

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

// Without a server the scene plays the map as its tables and its scene describe it: the role
// (the first role look, on the scene's map) starts at the map's born point, every spot row of
// the map has its object and every NPC of the scene its controller, none hidden; the map is
// whole at once and the player has the role's control.
TEST_F(AudioTestSceneTest, TheMapPlaysItsSpotsAndNpcsWithTheRoleAtItsBornPoint) {
  worldFake.reset();  // the world row's map manager answers
  auto writeTable = [this](const char* name, const cfg::Bytes& bytes) {
    WriteFile(Package() / "res/cfg" / name, std::string(bytes.begin(), bytes.end()));
  };
  std::vector<cfg::MapCfg> maps(2);
  maps[0].id = 7, maps[0].name = "town", maps[0].resource = "res/scene/town.json";
  maps[0].bornX = 2.5f, maps[0].bornZ = -4;
  maps[1].id = 8, maps[1].name = "field";
  writeTable("cfg.MapCfg.oc", tools::TableWriter::Write(maps));
  std::vector<cfg::SpotCfg> spots(3);
  spots[0].id = 101, spots[0].mapCfgId = 7, spots[0].x = 20;
  spots[1].id = 102, spots[1].mapCfgId = 7, spots[1].x = -10;
  spots[2].id = 201, spots[2].mapCfgId = 8;
  writeTable("cfg.SpotCfg.oc", tools::TableWriter::Write(spots));
  cfg::NpcCfg npc;
  npc.id = 1001, npc.name = "zheng", npc.mapCfgId = 7, npc.triggerRadius = 200;
  writeTable("cfg.NpcCfg.oc", tools::TableWriter::Write(std::vector<cfg::NpcCfg>{npc}));
  cfg::RoleCfg look;
  look.id = 1, look.height = 180;
  writeTable("cfg.RoleCfg.oc", tools::TableWriter::Write(std::vector<cfg::RoleCfg>{look}));
  WriteFile(
      Package() / "res/scene/town.json",
      R"({"version": 1, "children": [{"name": "npc_1001", "position": [5, 0, -3], "components": [)"
      R"({"type": "NpcContainer", "attachedNpcCfgId": 1001}]}]})");
  engine::ZipWriter model;
  model.AddText("role.json", "{}");
  std::filesystem::create_directories(Package() / "res/model");
  ASSERT_TRUE(model.WriteTo(Package() / "res/model/role.ab"));
  cfg::Consts::MODEL_PATH_ROLE = "res/model/role.ab|role";
  writeTable("cfg.Consts.oc", tools::TableWriter::WriteConsts());

  auto* go = engine::SceneObject::Create("AudioTest");
  AudioTest& t = go->AddComponent<AudioTest>();
  t.mapCfgId = 7;
  for (int i = 0; i < 300 && t.StartupStage() != "done"; ++i) engine::Engine::RunFrame();
  ASSERT_EQ(t.StartupStage(), "done");
  engine::Engine::RunFrame();
  MapMgr& map = MapMgr::Instance();
  EXPECT_EQ(map.MapCfgId, 7);
  EXPECT_TRUE(map.IsReady());
  EXPECT_EQ(hub::Role().MapCfgId(), 7);
  EXPECT_EQ(hub::Role().RoleCfgId(), 1);
  EXPECT_TRUE(hub::Role().IsRoleControllable());
  ASSERT_NE(map.RoleBody(), nullptr);
  const engine::Vector3 at = map.RoleBody()->Position();
  EXPECT_FLOAT_EQ(at.x, 2.5f);
  EXPECT_FLOAT_EQ(at.z, -4.0f);
  EXPECT_NE(map.GetSpotObject(101), nullptr);
  EXPECT_NE(map.GetSpotObject(102), nullptr);
  EXPECT_EQ(map.GetSpotObject(201), nullptr) << "a spot of another map";
  EXPECT_NE(map.GetNpcController(1001), nullptr);
  ASSERT_NE(map.GetNpcObject(1001), nullptr);
  EXPECT_TRUE(map.GetNpcObject(1001)->ActiveSelf());
  for (const std::string& line : said)
    EXPECT_EQ(line.find(client::kNotAvailableText), std::string::npos) << line;
}

// The plot test scene: its thirteen tables, a plot without a map played in the empty scene with
// the voice of the role config it is given, and its end announced, not reported.
TEST_F(AudioTestSceneTest, ThePlotTestPlaysAPlotInTheEmptySceneAndAnnouncesItsEnd) {
  auto writeTable = [this](const char* name, const cfg::Bytes& bytes) {
    WriteFile(Package() / "res/cfg" / name, std::string(bytes.begin(), bytes.end()));
  };
  for (const auto& name : PlotTest::TableFiles()) WriteFile(Package() / "res/cfg" / name, "");
  cfg::PlotCfg plot;
  plot.id = 3, plot.audioCfgId = 99, plot.listPhases = {31};  // its sound is not in the table
  writeTable("cfg.PlotCfg.oc", tools::TableWriter::Write(std::vector<cfg::PlotCfg>{plot}));
  cfg::PlotPhaseCfg phase;
  phase.id = 31, phase.endTime = 500, phase.text = "horses";
  writeTable("cfg.PlotPhaseCfg.oc",
             tools::TableWriter::Write(std::vector<cfg::PlotPhaseCfg>{phase}));
  std::vector<cfg::RoleCfg> looks(2);
  looks[0].id = 1, looks[0].postfix = "_m";
  looks[1].id = 2, looks[1].postfix = "_f";
  writeTable("cfg.RoleCfg.oc", tools::TableWriter::Write(looks));
  cfg::Consts::EMPTY_SCENE_NAME = "Empty";
  writeTable("cfg.Consts.oc", tools::TableWriter::WriteConsts());
  WriteFile(Package() / "res/scene/Empty.json", R"({"version": 1, "children": []})");
  engine::Engine::SetSceneLoader(&SceneFile::LoadNamedScene);

  auto* go = engine::SceneObject::Create("PlotTest");
  go->SetPersistent(true);
  PlotTest& t = go->AddComponent<PlotTest>();
  t.plotCfgId = 3;
  t.roleCfgId = 2;
  for (int i = 0; i < 600 && t.StartupStage() != "done"; ++i) engine::Engine::RunFrame();
  ASSERT_EQ(t.StartupStage(), "done");
  EXPECT_EQ(PlotTest::Ins(), &t);
  EXPECT_EQ(AudioTest::Ins(), nullptr);
  for (const auto& name : PlotTest::TableFiles())
    EXPECT_EQ(cfg::CfgManager::StateOf(name), cfg::CfgManager::FileState::Loaded) << name;
  EXPECT_EQ(hub::Role().RoleCfgId(), 2) << "the test's role config gave the voice";
  EXPECT_TRUE(log->Contains("[PlotMgr.PlotFinished] plot 3 ended in the test scene"));
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr) << "nothing kept for a server";
  // The phase's line, then the alert (which the package's alert layout would speak: the
  // scenario hears it).
  bool horses = false;
  for (const std::string& line : said) horses |= line.find("horses") != std::string::npos;
  EXPECT_TRUE(horses);
  EXPECT_EQ(AlertBox::recentTip, "Plot finished");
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

TEST_F(AudioTestSceneTest, TheTestSceneOptionsNeedTheirIds) {
  struct Bad {
    std::vector<std::string> args;
    const char* named;  // in the error
  };
  for (const Bad& c :
       {Bad{{"--audio-test"}, "--audio-test"}, Bad{{"--audio-test", "x"}, "--audio-test"},
        Bad{{"--audio-test", "-3"}, "--audio-test"}, Bad{{"--plot-test"}, "--plot-test"},
        Bad{{"--plot-test", "1x"}, "--plot-test"},
        Bad{{"--plot-test", "1", "--plot-role", "-1"}, "--plot-role"},
        Bad{{"--plot-role", "2"}, "--plot-role needs --plot-test"},
        Bad{{"--plot-test", "1", "--audio-test", "1"}, "name one"}}) {
    ClientOptions o;
    std::string error;
    EXPECT_FALSE(ClientRunner::ParseArgs(c.args, o, &error)) << c.args.back();
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  ClientOptions o;
  ASSERT_TRUE(ClientRunner::ParseArgs({"--audio-test", "12", "--fps"}, o, nullptr));
  EXPECT_EQ(o.audioTestMap, 12);
  EXPECT_TRUE(o.fps);
  ClientOptions p;
  ASSERT_TRUE(ClientRunner::ParseArgs({"--plot-role", "2", "--plot-test", "5"}, p, nullptr));
  EXPECT_EQ(p.plotTestPlot, 5);
  EXPECT_EQ(p.plotTestRole, 2);
  EXPECT_EQ(p.audioTestMap, -1);
}

}  // namespace

}  // namespace audio_test_scene_test
