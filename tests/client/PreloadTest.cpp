// The first login's preload: every table file of the registry as one group, then the managers'
// Init in their fixed order, once per process, then the connection; a failed file stops the
// login with its name in the log and a spoken line.

#include <array>
#include <filesystem>
#include <utility>

#include "app/AppTestEnv.h"
#include "audio/AudioDevices.h"
#include "audio/Pinyin.h"
#include "audio/TTSController.h"
#include "client/Main.h"
#include "client/Modules.h"
#include "common/TableWriter.h"
#include "config/CfgManager.h"
#include "engine/Device.h"
#include "engine/NotAvailable.h"
#include "engine/SecretStore.h"
#include "engine/SpokenLines.h"
#include "engine/Zip.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/ServerMgr.h"
#include "shell/DataStatistics.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewManager.h"

namespace preload_test {

namespace {

// The managers of the first login, in the order in which they must receive the messages that
// several of them handle; a built one is its subsystem's row (the connection is the login row).
const char* const kManagerOrder[] = {"login",
                                     "role",
                                     "ItemMgr",
                                     "FriendManager",
                                     "EquipmentMgr",
                                     "SkillMgr",
                                     "TaskMgr",
                                     "NpcMgr",
                                     "BuddyMgr",
                                     "TavernManager",
                                     "BattleMgr",
                                     "PlotMgr",
                                     "ShopManager",
                                     "RechargeManager",
                                     "SpotMgr",
                                     "RankManager",
                                     "MineMgr",
                                     "ChatManager",
                                     "GrabMgr",
                                     "LadderManager",
                                     "MailMgr",
                                     "TeamMgr",
                                     "AnswerManager",
                                     "ForgeManager",
                                     "MarketMgr",
                                     "FactionManager",
                                     "RecallMgr",
                                     "ChapterMgr",
                                     "ContestMgr",
                                     "FactionActivityManager",
                                     "LivingMgr",
                                     "GuideMgr",
                                     "MelodyMgr",
                                     "PoemMgr",
                                     "BloodyMgr",
                                     "AchieveMgr",
                                     "OnlineTimeTaskManager",
                                     "RechargeActivityManager",
                                     "SignManager",
                                     "FundManager",
                                     "NoticeManager",
                                     "PrivilegeCardManager",
                                     "SingleRankManager",
                                     "BossMgr",
                                     "TaskBossMgr",
                                     "MonthCardManager",
                                     "RecommendMgr",
                                     "WorldLevelMgr",
                                     "SpringMgr",
                                     "ElectionMgr",
                                     "AccCostManager",
                                     "KongfuSoulManager",
                                     "DealManager",
                                     "CannibalMgr",
                                     "FactionFightManager",
                                     "ActivityManager",
                                     "HomeMgr",
                                     "TowerMgr",
                                     "MarriageMgr",
                                     "HomegameMgr",
                                     "MarryMgr",
                                     "AllServerFightMgr",
                                     "SpouseManager",
                                     "ScriptureMgr",
                                     "BuddyTowerMgr",
                                     "SpouseFightMgr",
                                     "ZhenFaMgr",
                                     "WishingWellMgr",
                                     "ActivityNoticeMgr",
                                     "WisdomMgr",
                                     "RecycleMgr",
                                     "VeinMgr",
                                     "JewelryMgr",
                                     "JewelryForgeMgr",
                                     "AttackMgr",
                                     "realname",
                                     "MaskMgr",
                                     "MedalMgr",
                                     "SwornMgr",
                                     "PasswordMgr",
                                     "DreamManager",
                                     "TreasureHuntMgr",
                                     "QornManager",
                                     "VoiceReportMgr",
                                     "MountMgr",
                                     "PermitChangeMgr",
                                     "DataStatistics",
                                     "ActivityAnswerManager",
                                     "InvitePanelManager"};
constexpr size_t kManagers = std::size(kManagerOrder);

// What each recorder saw when it ran: its position, how many table files held their content
// and the connection's state.
struct InitCall {
  size_t position;
  int loadedFiles;
  OnlineMgr::OnlineStatus status;
};
std::vector<InitCall>& Calls() {
  static std::vector<InitCall> calls;
  return calls;
}

template <size_t I>
void Record() {
  Calls().push_back(
      {I + 1, cfg::CfgManager::GetReport().loaded, OnlineMgr::Ins().GetOnlineStatus()});
}

// The rows that are manager positions, in table order.
std::vector<const client::Module*> Positions() {
  std::vector<const client::Module*> positions;
  for (const client::Module& m : client::Modules())
    if (m.IsManagerPosition()) positions.push_back(&m);
  return positions;
}

template <size_t... I>
std::vector<client::Module> Recorders(std::index_sequence<I...>) {
  const auto positions = Positions();
  return {client::Module{.name = positions[I]->name, .Init = &Record<I>}...};
}

// The account is signed in and the server list names the scripted server.
void SignIn(int port) {
  AuthMgr::Ins().SetAuth("user-1", "key");
  ServerCfg current;
  current.serverId = 1;
  current.host = "127.0.0.1";
  current.port = port;
  ServerMgr::Instance().AddServer(current);
  ServerMgr::Instance().SetCurrentServerId(1);
}

class PreloadTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetRoot();
    engine::Device::Reset();
    client::RegisterModules();
    audio::InstallDevices(false);
    Calls().clear();
    engine::SpokenLines::SetSink([this](const std::string& line) { said.push_back(line); });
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
    Main::Reset();
    ProjectUtils::Reset();
    Settings::Reset();
    engine::SecretStore::Reset();
    ViewManager::Reset();
    Pinyin::Reset();
    OnlineMgr::Reset();
    DataStatistics::Reset();
    TTSController::ResetSavedVoice();
  }

  // A package that start-up gets through, with every table file of the registry (empty tables,
  // and the constants record).
  void WritePackage(const std::filesystem::path& package) {
    WriteFile(package / "res/config.txt", "[auth]\nchannel = sample\n");
    WriteFile(package / "res/other/pinyin.txt", "a1 x\n");
    WriteFile(
        package / "res/mixer/MainMixer.json",
        R"({"name": "MainMixer", "groups": [{"path": "Master"}], "snapshots": [{"name": "None"}]})");
    engine::ZipWriter w;
    w.AddText("common.json", "{}");
    std::filesystem::create_directories(package / "res/platform/atlas");
    ASSERT_TRUE(w.WriteTo(package / "res/platform/atlas/common.ab"));
    for (const auto& name : cfg::CfgManager::FileNames()) WriteFile(package / "res/cfg" / name, "");
    const cfg::Bytes consts = tools::TableWriter::WriteConsts();
    WriteFile(package / "res/cfg/cfg.Consts.oc", std::string(consts.begin(), consts.end()));
  }

  Main& StartedMain() {
    auto* go = engine::SceneObject::Create("Main");
    Main& m = go->AddComponent<Main>();
    for (int i = 0; i < 300 && m.StartupStage() != "done"; ++i) engine::Engine::RunFrame();
    EXPECT_EQ(m.StartupStage(), "done");
    return m;
  }
  // Frames until the preload has ended; checks in every frame before its end that no manager
  // started and nothing connected.
  void RunPreload(Main& m) {
    for (int i = 0; i < 2000 && m.IsPreloading(); ++i) {
      EXPECT_TRUE(Calls().empty());
      EXPECT_EQ(OnlineMgr::Ins().GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
      engine::Engine::RunFrame();
    }
    EXPECT_FALSE(m.IsPreloading());
  }
  void UseRecorders() { client::UseRowsForTest(Recorders(std::make_index_sequence<kManagers>())); }
  size_t CountLines(const std::string& text) {
    size_t n = 0;
    for (const auto& e : log->Entries()) n += e.message.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> said;
};

TEST_F(PreloadTest, TheManagerListIsTheFixedOrder) {
  const auto list = Positions();
  ASSERT_EQ(list.size(), kManagers);
  for (size_t i = 0; i < kManagers; ++i) EXPECT_STREQ(list[i]->name, kManagerOrder[i]) << i + 1;
  // Some built ones: the connection first, the role second, the items third, the friends
  // fourth, the real-name check at 76 and the usage statistics at 87; a position not built is
  // only its name.
  for (size_t i : {0, 1, 2, 3, 75, 86}) EXPECT_NE(list[i]->Init, nullptr) << i + 1;
  EXPECT_STREQ(list[18]->name, "GrabMgr");
  EXPECT_NE(list[18]->Init, nullptr);
  EXPECT_STREQ(list[4]->name, "EquipmentMgr");
  EXPECT_EQ(list[4]->Init, nullptr);
}

TEST_F(PreloadTest, FirstLoginLoadsEveryTableThenStartsTheManagersInOrderOnceThenConnects) {
  WritePackage(Package());
  testsupport::ScriptedGameServer server;
  SignIn(server.Port());
  UseRecorders();
  Main& m = StartedMain();
  ASSERT_FALSE(m.IsPreloaded());

  m.StartLogin();
  EXPECT_TRUE(m.IsPreloading());
  m.StartLogin();  // pressed again while loading: still one preload
  EXPECT_EQ(CountLines("[Main.Preload] loading 266 table files"), 1u);
  RunPreload(m);

  ASSERT_TRUE(m.IsPreloaded());
  ASSERT_EQ(Calls().size(), kManagers);
  for (size_t i = 0; i < kManagers; ++i) {
    EXPECT_EQ(Calls()[i].position, i + 1);
    EXPECT_EQ(Calls()[i].loadedFiles, 266) << "manager " << i + 1 << " before the last table";
    EXPECT_EQ(Calls()[i].status, OnlineMgr::OnlineStatus::Idle)
        << "connected before manager " << i + 1;
  }
  EXPECT_TRUE(server.AcceptClient());  // the connection follows the managers
  EXPECT_TRUE(said.empty());

  // A later login of the same process connects directly: no second preload, no second start.
  OnlineMgr::Ins().Close();
  engine::Engine::RunFrames(2);
  m.StartLogin();
  EXPECT_FALSE(m.IsPreloading());
  EXPECT_EQ(CountLines("[Main.Preload]"), 1u);
  EXPECT_EQ(Calls().size(), kManagers);
  EXPECT_FALSE(client::InitManagers());
  EXPECT_TRUE(server.AcceptClient());
}

TEST_F(PreloadTest, AFailedTableIsNamedAndTheLoginGoesNoFurther) {
  WritePackage(Package());
  std::filesystem::remove(Package() / "res/cfg/cfg.MapCfg.oc");
  WriteFile(Package() / "res/cfg/cfg.TipsCfg.oc", "\x05\x00\x00");  // a broken file
  testsupport::ScriptedGameServer server;
  SignIn(server.Port());
  UseRecorders();
  Main& m = StartedMain();

  m.StartLogin();
  RunPreload(m);
  EXPECT_FALSE(m.IsPreloaded());
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(OnlineMgr::Ins().GetOnlineStatus(), OnlineMgr::OnlineStatus::Idle);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[Main.onPreLoadComplete] res/cfg/cfg.MapCfg.oc failed to load"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[Main.onPreLoadComplete] res/cfg/cfg.TipsCfg.oc failed to load"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "2 of 266 table files failed"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(Main::kTablesFailedText), std::string::npos) << said[0];

  // Mended, the next login loads the tables again and goes on.
  WriteFile(Package() / "res/cfg/cfg.MapCfg.oc", "");
  WriteFile(Package() / "res/cfg/cfg.TipsCfg.oc", "");
  m.StartLogin();
  RunPreload(m);
  EXPECT_TRUE(m.IsPreloaded());
  EXPECT_EQ(Calls().size(), kManagers);
  EXPECT_TRUE(server.AcceptClient());
}

// The real list: the managers that are not built yet are logged once each and skipped; the
// built ones start.
TEST_F(PreloadTest, ManagersNotBuiltYetAreLoggedOnceAndSkipped) {
  EXPECT_TRUE(client::InitManagers());
  EXPECT_EQ(CountLines("[EquipmentMgr.Init] not available"), 1u);
  EXPECT_EQ(CountLines("[GrabMgr.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[ActivityAnswerManager.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[InvitePanelManager.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[FriendManager.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[login.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[role.Init] not available"), 0u);
  EXPECT_EQ(CountLines("[views.Init] not available"), 0u) << "a row with no manager";
  EXPECT_EQ(CountLines("[DataStatistics.Init] not available"), 0u);
  EXPECT_FALSE(DataStatistics::Instance().ExcludedPanels().empty());  // its init ran
  EXPECT_FALSE(client::InitManagers());
  EXPECT_EQ(CountLines("[EquipmentMgr.Init] not available"), 1u);
}

#ifdef CLIENT_SAMPLE_PACKAGE
// The sample package holds every table file the first login loads.
TEST_F(PreloadTest, TheSamplePackageLoadsEveryTable) {
  const std::filesystem::path sample = CLIENT_SAMPLE_PACKAGE;
  if (!std::filesystem::exists(sample / "res/config.txt"))
    GTEST_SKIP() << "no sample package at " << sample << " (scripts/sample.sh builds it)";
  engine::FileSystem::SetPackageDir(sample);
  testsupport::ScriptedGameServer server;
  SignIn(server.Port());
  UseRecorders();
  Main& m = StartedMain();
  m.StartLogin();
  RunPreload(m);
  EXPECT_TRUE(m.IsPreloaded());
  EXPECT_EQ(cfg::CfgManager::GetReport().loaded, 266);
  EXPECT_EQ(Calls().size(), kManagers);
  EXPECT_TRUE(server.AcceptClient());
}
#endif

}  // namespace

}  // namespace preload_test
