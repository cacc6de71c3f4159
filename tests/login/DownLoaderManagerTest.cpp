// The second road to the new client: spoken milestones one per report, the completion spoken
// once, and the installer called once for a complete package only.
#include "engine/FileSystem.h"
#include "login/DownLoaderManager.h"
#include "login/Downloader.h"
#include "login/PanelTestEnv.h"
#include "support/FakeHttpServer.h"

namespace down_loader_manager_test {

namespace {

// Downloads run over HTTP against a local fake server, while installer calls are only recorded by
// the Android host and counted by name.
class DownLoaderManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The manager is a singleton that remembers spoken milestones and progress, so it is reset
    // before and after each test.
    DownLoaderManager::Reset();
    SetStrings({{DownLoaderManager::TTS_LOADPROGRESS, "已下载百分之{0}"},
                {DownLoaderManager::TTS_LOADFINISH, "下载完成"}});
    engine::AndroidHost::Instance().ClearCalls();
  }
  void TearDown() override {
    DownLoaderManager::Reset();
    // The client is reset while the server still stands, because fixture members are destroyed
    // only after TearDown.
    engine::Http::Reset();
    PanelTest::TearDown();
  }
  int HostCalls(const std::string& method) const {
    int n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == method;
    return n;
  }
  // Delivery depends on real time, so this alternates one pump with a wait of up to 20 ms, for 20
  // seconds at most. The predicate may run many times and should only read state; calling Said()
  // in it would lose speech.
  bool PumpUntil(const std::function<bool()>& pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      Pump(1);
      if (pred()) return true;
      engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(20));
    }
    return pred();
  }
  support::FakeHttpServer server;
};

TEST_F(DownLoaderManagerTest, MilestonesPassedAtOnceAreSpokenOnePerReportWithTheirMomentsPercent) {
  DownLoaderManager& m = DownLoaderManager::Instance();
  struct Step {
    std::int64_t current;
    std::vector<std::string> said;
  } steps[] = {
      {0, {}},
      {500, {"[speech] 已下载百分之五十"}},    // the 1 % milestone, with the percentage now
      {510, {"[speech] 已下载百分之五十一"}},  // then 5 %
      {520, {"[speech] 已下载百分之五十二"}},  // then 10 %
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.current);
    // 500 of 1000 passes several milestones at once, yet each report uses up just the lowest one
    // pending.
    m.OnProgress(s.current, 1000);
    Pump(1);
    EXPECT_EQ(Said(), s.said);
  }
  EXPECT_FALSE(m.MilestonePending(10));
  // Three speaking reports used up 1, 5 and 10, so 20 still waits although progress stands at 52
  // %.
  EXPECT_TRUE(m.MilestonePending(20));
  EXPECT_FLOAT_EQ(m.DownLoadNewClientProgress, 0.52f);
}

TEST_F(DownLoaderManagerTest, ACompletePackageIsAnnouncedAndInstalledOnce) {
  const std::string package(20000, 'p');
  support::FakeHttpServer::Route route;
  route.body = package;
  server.Set("/oskaro_1.3.0.apk", route);
  ApkHelper::CheckVersion1(server.Url("/oskaro_1.3.0.apk"), "oskaro_1.3.0.apk");
  ASSERT_TRUE(PumpUntil([&] { return HostCalls("InstallAllApk1") > 0; }));
  const auto said = Said();
  ASSERT_FALSE(said.empty());
  // Only the last line is checked, since how many milestones are spoken before it depends on how
  // the data arrives. The suffix match skips the "[speech] " prefix.
  EXPECT_TRUE(said.back().ends_with("下载完成")) << said.back();
  EXPECT_EQ(engine::FileSystem::ReadText(DownLoaderManager::Instance().NewClientPath()), package);
  // A late report of the same completion installs nothing more.
  DownLoaderManager::Instance().OnProgress(20000, 20000);
  Pump(2);
  EXPECT_EQ(HostCalls("InstallAllApk1"), 1);
}

TEST_F(DownLoaderManagerTest, AnIncompleteOrMisnamedPackageIsNeverInstalled) {
  support::FakeHttpServer::Route empty;
  // A route with no body set gives the empty download that must end in the error.
  server.Set("/empty.apk", empty);
  ApkHelper::CheckVersion1(server.Url("/empty.apk"), "oskaro_1.3.0.apk");
  ASSERT_TRUE(PumpUntil([&] { return Logged("load new client error"); }));
  ApkHelper::CheckVersion1(server.Url("/empty.apk"), "../oskaro_1.3.0.apk");
  // Checked without pumping: the name is refused inside the call itself.
  EXPECT_TRUE(Logged("not a package file name: ../oskaro_1.3.0.apk"));
  // Extra pumps give a delayed install the chance to show up before the count is taken.
  Pump(3);
  EXPECT_EQ(HostCalls("InstallAllApk1"), 0);
}

}  // namespace

}  // namespace down_loader_manager_test
