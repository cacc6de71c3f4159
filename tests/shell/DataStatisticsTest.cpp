// The usage statistics against the real panel manager (panels built from test layout bundles)
// and the scripted HTTP client, on the fake frame clock.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/Http.h"
#include "engine/HttpFake.h"
#include "engine/Preferences.h"
#include "hub/IPlatform.h"
#include "hub/IRole.h"
#include "shell/DataStatistics.h"
#include "support/FakeProvider.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"

namespace data_statistics_test {

using namespace uitest;

namespace {

class BagPanel : public RecordingView {
 public:
  static constexpr const char* kName = "BagPanel";
};
class MainPanel : public RecordingView {
 public:
  static constexpr const char* kName = "MainPanel";
};
class LoginPanel : public RecordingView {
 public:
  static constexpr const char* kName = "LoginPanel";
};
class ShopPanel : public RecordingView {
 public:
  static constexpr const char* kName = "ShopPanel";
};

// The role and the platform as their rows would answer.
struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return roleId; }
  std::int64_t roleId = 42;
};
struct FakePlatform : hub::IPlatform {
  std::string Channel() override { return channel; }
  std::string channel = "official";
};

cfg::ChannelCfg Channel(std::string channel, bool enableDot) {
  cfg::ChannelCfg row;
  row.channel = std::move(channel);
  row.name = "n";
  row.enableDot = enableDot;
  return row;
}

class DataStatisticsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Hooks::Reset();
    DataStatistics::Reset();
    http = std::make_shared<engine::FakeHttpClient>();
    http->SetDefault(engine::FakeHttpClient::Reply::Text(200, "ok"));
    engine::Http::SetClient(http);
    role.emplace();
    platform.emplace();
    cfg::ChannelCfg::Load(tools::TableWriter::Write(std::vector<cfg::ChannelCfg>{
        Channel("official", true), Channel("quiet", false), Channel("渠道 a&b=c", true)}));
    for (const char* n : {"BagPanel", "MainPanel", "LoginPanel", "ShopPanel"})
      WriteLayout(n, PanelLayout(n));
  }
  void TearDown() override {
    DataStatistics::Reset();
    engine::Http::Reset();
    cfg::ChannelCfg::Reset();
    UiTest::TearDown();
    Hooks::Reset();
  }

  DataStatistics& Stats() { return DataStatistics::Instance(); }
  template <class T>
  void Open() {
    ViewManager::GetInstance().ShowView<T>();
    Pump();
  }
  // Frames as the root's tick runs the statistics: last in the frame's order. Records the frame
  // time of every report sent.
  void Run(double seconds) {
    const double end = engine::Clock::Time() + seconds;
    while (engine::Clock::Time() < end - 1e-9) {
      engine::Engine::RunFrame();
      const size_t before = http->Requests().size();
      Stats().update();
      if (http->Requests().size() > before) sentAt.push_back(engine::Clock::Time());
      http->Poll();
    }
  }
  std::vector<std::string> Urls() const {
    std::vector<std::string> out;
    for (const auto& r : http->Requests()) out.push_back(r.url);
    return out;
  }

  std::shared_ptr<engine::FakeHttpClient> http;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IPlatform, FakePlatform>> platform;
  std::vector<double> sentAt;
};

TEST_F(DataStatisticsTest, ReportsTheFirstShownPanelThatIsNotExcludedOncePerSecond) {
  Stats();  // made by the first tick, before the panels
  Open<MainPanel>();
  Open<BagPanel>();
  Stats().init();
  ASSERT_TRUE(Stats().enabled());
  Run(3.5);
  const std::string url =
      "http://127.0.0.1:8001/vqdata/nowOpenPanel?pannelName=BagPanel"
      "&roleId=42&channel=official";
  EXPECT_EQ(Urls(), (std::vector<std::string>{url, url, url}));
  EXPECT_EQ(http->Requests()[0].method, engine::HttpMethod::Get);

  // Hidden, it is no longer reported; only the excluded main panel is left.
  ViewManager::GetInstance().HideView<BagPanel>();
  Run(3);
  EXPECT_EQ(http->Requests().size(), 3u);
}

TEST_F(DataStatisticsTest, APanelShownAgainKeepsItsPlaceUnderTheCamera) {
  Stats();
  Open<BagPanel>();
  Open<ShopPanel>();
  Stats().init();
  EXPECT_EQ(Stats().OpenPanel(), "BagPanel");
  // The bag is closed and opened again while the shop stays: it is still the camera's first
  // child, and the one reported.
  ViewManager::GetInstance().HideView<BagPanel>();
  EXPECT_EQ(Stats().OpenPanel(), "ShopPanel");
  Open<BagPanel>();
  Run(1.5);
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_NE(http->Requests()[0].url.find("pannelName=BagPanel&"), std::string::npos)
      << http->Requests()[0].url;
}

TEST_F(DataStatisticsTest, TheExcludedPanelsAreTheEntryAndMainPanels) {
  Stats().init();
  EXPECT_EQ(Stats().ExcludedPanels(),
            (std::set<std::string>{"SplashPanel", "IntroPanel", "OpeningPanel", "MistPanel",
                                   "LoginPanel", "WaitingPanel", "LoginNoticePanel", "MainPanel"}));
}

TEST_F(DataStatisticsTest, WithOnlyExcludedPanelsTheNextCheckComesASecondLater) {
  Clock().SetFrameStep(0);  // the panels open without time passing
  Stats();
  Open<LoginPanel>();
  Stats().init();
  Clock().SetFrameStep(0.25);
  Run(1.0);  // the check at 1.0 s finds only the excluded panel
  EXPECT_TRUE(http->Requests().empty());
  Clock().SetFrameStep(0);
  Open<BagPanel>();
  Clock().SetFrameStep(0.25);
  Run(2.0);
  ASSERT_EQ(sentAt.size(), 2u);
  EXPECT_NEAR(sentAt[0], 2.0, 1e-6);  // not at 1.25: that check waits a second after 1.0
  EXPECT_NEAR(sentAt[1], 3.0, 1e-6);
}

TEST_F(DataStatisticsTest, NothingIsSentWithoutARoleOrWithoutAReportingChannel) {
  struct Case {
    std::int64_t roleId;
    std::string channel;
    bool enabled;
  } cases[] = {{0, "official", true},  // before a role has logged in
               {-1, "official", true},
               {42, "quiet", false},     // enableDot clear
               {42, "nowhere", false}};  // no row for the channel
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + " " + std::to_string(c.roleId));
    DataStatistics::Reset();
    (*role)->roleId = c.roleId;
    (*platform)->channel = c.channel;
    Stats();
    Open<BagPanel>();
    Stats().init();
    EXPECT_EQ(Stats().enabled(), c.enabled);
    Run(3);
    EXPECT_TRUE(http->Requests().empty());
    ViewManager::GetInstance().HideView<BagPanel>();
  }
}

TEST_F(DataStatisticsTest, WithoutTheRoleAndPlatformSubsystemsStatisticsStayOff) {
  role.reset();
  platform.reset();
  Stats().init();
  EXPECT_FALSE(Stats().enabled());
  EXPECT_TRUE(Logged("[PlatformMgr.Channel] not available"));
}

TEST_F(DataStatisticsTest, NeverTwoReportsWithinASecondWhateverTheFrameRate) {
  for (double step : {0.01, 1.0 / 30, 0.4, 0.999, 2.5}) {
    SCOPED_TRACE(step);
    DataStatistics::Reset();
    http->Clear();
    http->SetDefault(engine::FakeHttpClient::Reply::Text(200, "ok"));
    sentAt.clear();
    Stats();
    Open<BagPanel>();
    Stats().init();
    Clock().SetFrameStep(step);
    Run(10);
    ASSERT_GE(sentAt.size(), 3u);
    for (size_t i = 1; i < sentAt.size(); ++i) {
      EXPECT_GE(sentAt[i] - sentAt[i - 1], 1.0 - 1e-9);
      // ... and sent at the first frame that may send.
      EXPECT_LT(sentAt[i] - sentAt[i - 1], std::max(1.0, step) + step + 1e-9);
    }
    Clock().SetFrameStep(engine::FakeClock::kDefaultStep);
    ViewManager::GetInstance().HideView<BagPanel>();
  }
}

TEST_F(DataStatisticsTest, EveryValueIsPercentEncoded) {
  (*platform)->channel = "渠道 a&b=c";
  Open<BagPanel>();  // shown before the statistics start: found all the same
  Stats().init();
  Run(1.5);
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_EQ(http->Requests()[0].url,
            "http://127.0.0.1:8001/vqdata/nowOpenPanel?pannelName=BagPanel&roleId=42"
            "&channel=%E6%B8%A0%E9%81%93%20a%26b%3Dc");
}

TEST_F(DataStatisticsTest, FailedOrUnansweredReportsAreDroppedQuietlyAndNeverHoldTheNext) {
  http->SetDefault(engine::FakeHttpClient::Reply::Error("connection refused"));
  Open<BagPanel>();
  Stats().init();
  Run(2.5);
  EXPECT_EQ(http->Requests().size(), 2u);
  // A server that does not answer: the reports pile up in flight, one a second.
  http->SetDefault(engine::FakeHttpClient::Reply::Held());
  Run(3);
  EXPECT_EQ(http->Requests().size(), 5u);
  EXPECT_EQ(http->HeldCount(), 3);
  for (const auto& e : log->Entries())
    EXPECT_TRUE(e.kind != engine::LogKind::Error && e.kind != engine::LogKind::Warning &&
                e.kind != engine::LogKind::Exception)
        << e.message;
}

}  // namespace

TEST_F(DataStatisticsTest, TheAddressIsASettingWithTheLocalMachineAsDefault) {
  EXPECT_EQ(DataStatistics::addr(), "http://127.0.0.1:8001/vqdata");
  engine::Preferences::Instance().SetString(DataStatistics::KEY_STATISTICS_ADDRESS,
                                            "http://127.0.0.1:9/stats");
  Open<BagPanel>();
  Stats().init();
  Run(1.5);
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_EQ(http->Requests()[0].url,
            "http://127.0.0.1:9/stats/nowOpenPanel?pannelName=BagPanel&roleId=42&channel=official");
}

}  // namespace data_statistics_test
