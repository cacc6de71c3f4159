// The server list: reading "serverlist.xml" (order, filter by login method, bad elements,
// duplicates, the saved copy when a fetch fails), navigation and the have-role list.
#include <gtest/gtest.h>

#include "app/LoadMgr.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/FileSystem.h"
#include "engine/Http.h"
#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "login/LoginEvent.h"
#include "login/ServerMgr.h"
#include "shell/Settings.h"
#include "support/FakeHttpServer.h"
#include "ui/UiTestEnv.h"

namespace server_mgr_test {

namespace {

// The port is text rather than a number, so a test can pass one that does not parse, such as
// "x80". Name, pinyin and host derive from the id: Server(7) is named "s7" at 10.0.0.7.
std::string Server(int id, const std::string& port = "7000", const std::string& extra = "") {
  return "<server id=\"" + std::to_string(id) + "\" name=\"s" + std::to_string(id) +
         "\" pinyin=\"py" + std::to_string(id) + "\" host=\"10.0.0." + std::to_string(id) +
         "\" port=\"" + port + "\" status=\"2\" tips=\"1\"" + extra + "/>";
}

// Joins the elements exactly as given, in document order, so a list can mix good servers with
// broken or foreign elements.
std::string List(const std::vector<std::string>& servers) {
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>";
  for (const auto& e : servers) s += e;
  return s + "</root>";
}

// Both outcomes of a list update land in events as words, so one comparison checks which outcome
// came and that it came once.
class ServerMgrTest : public UiTest {
 protected:
  // The two listeners capture this fixture and must not fire after it is gone, which is why
  // TearDown resets LoginEvent as well.
  void SetUp() override {
    UiTest::SetUp();
    ServerMgr::Reset();
    LoginEvent::Reset();
    Settings::Reset();
    engine::Preferences::Reset();
    engine::SecretStore::Reset();
    cfg::PlatformLoginCfg::Reset();
    engine::Http::Reset();
    LoginEvent::OnServerListUpdateFinished.Add([this] { events.push_back("finished"); });
    LoginEvent::OnUpdateFailed.Add([this] { events.push_back("failed"); });
  }
  void TearDown() override {
    ServerMgr::Reset();
    LoginEvent::Reset();
    Settings::Reset();
    engine::Preferences::Reset();
    cfg::PlatformLoginCfg::Reset();
    engine::Http::Reset();
    UiTest::TearDown();
  }
  ServerMgr& mgr() { return ServerMgr::Instance(); }
  // Where the manager keeps its copy of the last good list, inside the test's own directory. Tests
  // read this file and also overwrite it to spoil the copy.
  std::filesystem::path Saved() const { return dir / "data" / "res" / "serverlist.xml"; }

  std::vector<std::string> events;
};

TEST_F(ServerMgrTest, ReadsSortsSavesAndAnnounces) {
  // Given out of order. The ids sort as numbers, largest first: 10, 7, 3. Sorted as text, 10 would
  // come last.
  std::string text = List({Server(3), Server(10), Server(7)});
  mgr().OnServerListText(text);
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{10, 7, 3}));
  const ServerCfg* s7 = mgr().GetServerCfg(7);
  ASSERT_NE(s7, nullptr);
  EXPECT_EQ(s7->name, "s7");
  EXPECT_EQ(s7->pinyin, "py7");
  EXPECT_EQ(s7->host, "10.0.0.7");
  EXPECT_EQ(s7->port, 7000);
  EXPECT_EQ(s7->status, ServerMgr::Liuchang);
  EXPECT_EQ(s7->tips, ServerMgr::Tuijian);
  EXPECT_FALSE(s7->haveRole);
  EXPECT_EQ(mgr().GetServerCfg(99), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
  // The saved copy is the fetched text itself, not the parsed list written out again. A file that
  // is not there reads as "" and fails the comparison.
  EXPECT_EQ(engine::FileSystem::ReadText(Saved()).value_or(""), text);
}

TEST_F(ServerMgrTest, ABadElementSkipsOnlyItselfAndARepeatedIdIsKeptOnce) {
  // Servers 2 and 3 have ports that are not plain numbers, one element has no id and one is not a
  // server element. Only 1 and 4 remain, and 4 comes twice with different ports.
  mgr().OnServerListText(List({Server(1), Server(2, "x80"), Server(3, "70 00"), Server(4),
                               "<server name=\"no id\" port=\"1\" status=\"0\" tips=\"0\"/>",
                               "<other id=\"5\"/>", Server(4, "9000")}));
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{4, 1}));
  ASSERT_NE(mgr().GetServerCfg(4), nullptr);
  // The later element wins for a repeated id: 9000 replaces the 7000 of the first server 4.
  EXPECT_EQ(mgr().GetServerCfg(4)->port, 9000);
  EXPECT_TRUE(Logged("[ServerMgr.ParseList] server element 2 skipped: \"port\""));
  EXPECT_TRUE(Logged("listed twice"));
  // Skipped elements do not turn the update into a failure; the list is still announced as
  // finished.
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
}

// The parts of the row's list are compared with the id's text exactly: a blank is part of the
// part, so "1, 2" does not list server 2.
TEST_F(ServerMgrTest, TheLoginMethodsRowFiltersWithItsPartsAsTheyStand) {
  // The row only selects and does not order: "1,2" and "2,1" style lists both give 2 before 1. An
  // empty part, as in "2,,1", matches no server, and an empty list hides them all.
  struct Case {
    std::string serverList;
    std::vector<int> listed;
  } cases[] = {{"1,2", {2, 1}}, {"1, 2", {1}}, {" 3 ", {}}, {"3", {3}}, {"2,,1", {2, 1}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serverList);
    cfg::PlatformLoginCfg row;
    row.platformType = 6;
    row.serverList = c.serverList;
    cfg::PlatformLoginCfg::Load(tools::TableWriter::Write(std::vector<cfg::PlatformLoginCfg>{row}));
    // The login type picks the row by its platformType, so it has to be 6 here, and it is set
    // before the text is read because the filter works on that reading.
    Settings::Instance().SaveLoginType(6);
    mgr().OnServerListText(List({Server(1), Server(2), Server(3)}));
    EXPECT_EQ(mgr().GetServerIdList(), c.listed);
  }
  // A login type without a row sees every server.
  Settings::Instance().SaveLoginType(4);
  // The row for type 6 is still loaded with its last, empty list. Seeing all three servers shows
  // that having no row differs from having an empty one.
  mgr().OnServerListText(List({Server(1), Server(2), Server(3)}));
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{3, 2, 1}));
}

TEST_F(ServerMgrTest, AFailedFetchServesTheSavedCopyElseReportsTheFailure) {
  // Nothing saved yet: the failure is reported, the list stays as it was.
  mgr().OnServerListFailed("timed out");
  EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
  mgr().OnServerListText(List({Server(5), Server(6)}));
  mgr().Init();
  // Drops the "finished" of the good list, so the next check sees the outcome of the failure
  // alone.
  events.clear();
  mgr().OnServerListFailed("HTTP 500");
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{6, 5}));
  // When the saved copy serves, listeners hear "finished" and no "failed" beside it.
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
  // A fetched text that is not a server list counts as a failed fetch: the saved copy serves
  // and is not overwritten.
  events.clear();
  // The closing tag lacks its ">", so this is not well-formed XML.
  mgr().OnServerListText("<html>proxy error</html");
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{6, 5}));
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
  // Server 6 is still in the file, so a text has to parse before it may replace the saved copy.
  EXPECT_NE(engine::FileSystem::ReadText(Saved()).value_or("").find("id=\"6\""), std::string::npos);
  // A saved copy that does not parse is no list either.
  engine::FileSystem::WriteText(Saved(), "garbage");
  events.clear();
  mgr().OnServerListFailed("refused");
  // The file exists and lists were read earlier, yet the failure is reported: only a copy that
  // parses now counts.
  EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
}

TEST_F(ServerMgrTest, NavigationWrapsBothWays) {
  mgr().OnServerListText(List({Server(3), Server(10), Server(7)}));
  // The list stands as 10, 7, 3. Next steps towards the front and previous towards the back, each
  // wrapping at its end. An unlisted id gives the results of position -1: previous reaches -1 + 1
  // = 0, server 10, and next reaches -1 - 1 + 3 = 1, server 7.
  struct Case {
    int from;
    bool next;
    int to;
  } cases[] = {{7, true, 10},   {7, false, 3}, {10, true, 3}, {3, false, 10},
               {99, false, 10}, {99, true, 7}, {10, false, 7}};
  for (const Case& c : cases) {
    mgr().SetCurrentServerId(c.from);
    if (c.next)
      mgr().NextServerIdInAllList();
    else
      mgr().PreviousServerIdInAllList();
    EXPECT_EQ(mgr().CurrentServerId(), c.to) << c.from << (c.next ? " next" : " previous");
  }
  mgr().SetCurrentServerId(10);
  ASSERT_NE(mgr().GetCurrentServerCfg(), nullptr);
  EXPECT_EQ(mgr().GetCurrentServerCfg()->serverId, 10);
}

TEST_F(ServerMgrTest, EmptyListsLeaveTheCurrentIdAlone) {
  // An id that no list holds, and not 0, so a reset to a default would show.
  mgr().SetCurrentServerId(42);
  mgr().NextServerIdInAllList();
  mgr().PreviousServerIdInAllList();
  mgr().NextServerIdInHaveRoleServerList();
  mgr().PreviousServerIdInHaveRoleServerList();
  EXPECT_EQ(mgr().CurrentServerId(), 42);
  EXPECT_EQ(mgr().GetCurrentServerCfg(), nullptr);
  // One id: both directions land on it.
  mgr().OnServerListText(List({Server(8)}));
  // The current id is still the unlisted 42, so this step also covers entering a list of one from
  // outside.
  mgr().NextServerIdInAllList();
  EXPECT_EQ(mgr().CurrentServerId(), 8);
  mgr().PreviousServerIdInAllList();
  EXPECT_EQ(mgr().CurrentServerId(), 8);
}

TEST_F(ServerMgrTest, HaveRoleServersAreMostRecentFirst) {
  using auth::msg::client::HaveRoleGsInfo;
  // The second value decides, larger first: 2 and 8 share 200 and precede 5 with 100. In the tie 2
  // comes before 8, so the order is not simply by descending id.
  mgr().SetHaveRoleServers({{5, HaveRoleGsInfo{30, 100, "a"}},
                            {8, HaveRoleGsInfo{12, 200, "b"}},
                            {2, HaveRoleGsInfo{1, 200, "c"}}});
  EXPECT_TRUE(mgr().HasHaveRoleServer());
  EXPECT_EQ(mgr().GetHaveRoleServerIdList(), (std::vector<int>{2, 8, 5}));
  ASSERT_NE(mgr().GetHaveRoleGsInfo(8), nullptr);
  EXPECT_EQ(mgr().GetHaveRoleGsInfo(8)->name, "b");
  EXPECT_EQ(mgr().GetHaveRoleGsInfo(9), nullptr);
  mgr().SetCurrentServerId(5);
  // Server 5 is last in 2, 8, 5, so next goes one place forward to 8, the same direction as in the
  // full list.
  mgr().NextServerIdInHaveRoleServerList();
  EXPECT_EQ(mgr().CurrentServerId(), 8);
  mgr().PreviousServerIdInHaveRoleServerList();
  EXPECT_EQ(mgr().CurrentServerId(), 5);
  // A rebuild of the list keeps the have-role data and the current id.
  mgr().OnServerListText(List({Server(1)}));
  // Server 5 is not in the new list, which holds only 1; the current id is not corrected to a
  // listed one.
  EXPECT_EQ(mgr().CurrentServerId(), 5);
  EXPECT_TRUE(mgr().HasHaveRoleServer());
  // A new set replaces the old one rather than adding to it, so an empty set clears it.
  mgr().SetHaveRoleServers({});
  EXPECT_FALSE(mgr().HasHaveRoleServer());
}

TEST_F(ServerMgrTest, TheListLoadFetchesWithATimeQueryAndHandsOverItsOutcome) {
  support::FakeHttpServer http;
  support::FakeHttpServer::Route route;
  route.body = List({Server(3), Server(10)});
  http.Set("/update/serverlist.xml", route);
  mgr().SetCurrentServerId(0);
  // The file name is appended to the address, which therefore ends in "/", and the second argument
  // becomes the "v" of the query.
  auto task = mgr().MakeListLoad(http.Url("/update/"), 1700000000);
  LoadMgr::Instance().Load(task);
  // The outcome arrives over several frames, so frames and short waits alternate until the first
  // event. The round limit turns a lost answer into a failed check instead of a hang.
  for (int i = 0; i < 2000 && events.empty(); ++i) {
    Pump(1);
    engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{10, 3}));
  // Exactly one request, asserted before the first one is indexed below.
  ASSERT_EQ(http.RequestCount(), 1u);
  EXPECT_EQ(http.Requests()[0].target, "/update/serverlist.xml?v=1700000000");

  // A server without the file: no saved copy is spoiled, the saved one serves.
  events.clear();
  // No route is set under this path. The copy saved by the first half of the test is what serves
  // here.
  auto missing = mgr().MakeListLoad(http.Url("/nothing/"), 1);
  LoadMgr::Instance().Load(missing);
  for (int i = 0; i < 2000 && events.empty(); ++i) {
    Pump(1);
    engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
  EXPECT_EQ(mgr().GetServerIdList(), (std::vector<int>{10, 3}));
}

}  // namespace

}  // namespace server_mgr_test
