// The version check, the patch and the new-client download against a real HTTP server on
// 127.0.0.1: what is asked, what is written to the data folder, what is spoken and which event
// ends each road, failures included. The frame clock moves only while no request is in flight.
#include <algorithm>
#include <random>

#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "common/UpdateService.h"
#include "engine/FileSystem.h"
#include "engine/Zip.h"
#include "login/LoginEvent.h"
#include "login/LoginMgr.h"
#include "login/PanelTestEnv.h"
#include "login/PlatformMgr.h"
#include "support/FakeHttpServer.h"

namespace login_mgr_test {

namespace fs = std::filesystem;
using Failure = LoginMgr::Failure;
using Route = support::FakeHttpServer::Route;

namespace {

// Routes of the fake server.
Route Body(std::string body, bool ranges = false) {
  Route r;
  r.body = std::move(body);
  // Left off by default, so a range request to such a route is answered with the whole body. The
  // resume cases below need both kinds of server.
  r.supportRange = ranges;
  return r;
}
Route Status(int status) {
  Route r;
  r.status = status;
  return r;
}
// Without a Content-Length the client can't know the size beforehand. A size question then has no
// answer, and a length limit has to be applied while the bytes arrive.
Route NoLength(std::string body) {
  Route r = Body(std::move(body));
  r.sendContentLength = false;
  return r;
}
// Such a request ends through the client's own timeout, so tests that use it depend on the short
// timeouts from SetUp.
Route Silent() {
  Route r;
  r.neverAnswer = true;
  return r;
}
Route Redirect(int status, std::string location) {
  Route r = Status(status);
  r.headers = {{"Location", std::move(location)}};
  return r;
}

// Turns each outcome into a string in `events`, in order of arrival, so a test can wait for an
// outcome by name and check what came before it. The packaged resources live in dir/package and
// the patched ones in dir/data.
class LoginMgrTest : public PanelTest {
 protected:
  // The singletons are reset before the handlers are added, so listeners left by another test
  // can't record an event twice.
  void SetUp() override {
    PanelTest::SetUp();
    LoginMgr::Reset();
    LoginEvent::Reset();
    // The platform layer as the update flow asks it: Android, channel "sample".
    PlatformMgr::Reset();
    // Platform 2 gives the suffix "_android", which the patch routes below carry in their file
    // names.
    PlatformMgr::Instance().SetPlatform(2);
    // The channel is also the key that is looked up in the [install] table of install.txt.
    PlatformMgr::Instance().SetChannel("sample");
    // Must stay short enough for a silent route to fail before PumpUntil gives up.
    LoginMgr::SetTimeouts(2000, 2000);
    conf = std::make_unique<Share::Conf>(
        Share::Conf::FromString("[update]\naddress = " + server.Url("/update") + "\n"));
    // Reads `conf` at each call, so a test can swap in another configuration and the next check
    // uses it. The fixture keeps ownership.
    LoginMgr::SetConfProvider([this] { return conf.get(); });
    // A failure is recorded as "list failed " with the trailing space and without the text. Tests
    // have to wait for exactly that string.
    LoginMgr::SetServerListHandler([this](bool ok, const std::string& text) {
      events.push_back(std::string(ok ? "list " : "list failed ") + (ok ? text : ""));
    });
    SetStrings({{LoginMgr::TTS_UPDATE_FINISHED, "patched"},
                {LoginMgr::TTS_INSTALL_FINISHED, "downloaded"}});
    LoginEvent::OnUpdateReady.Add([this] { events.push_back("ready"); });
    LoginEvent::OnUpdateFinished.Add([this] { events.push_back("finished"); });
    LoginEvent::OnUpdateFailed.Add([this] { events.push_back("failed"); });
    LoginEvent::OnNeedInstallNewClient.Add([this] { events.push_back("new client"); });
    LoginEvent::OnNoticeTXT.Add([this](const std::string& t) { events.push_back("notice " + t); });
    LoginEvent::OnNoticeFailed.Add([this] { events.push_back("notice failed"); });
    // A default list, so a check that ends in "finished" also gets its list. Tests about list
    // failures replace this route.
    server.Set("/update/serverlist.xml", Body("<root/>"));
    engine::AndroidHost::Instance().ClearCalls();
  }
  void TearDown() override {
    // The handlers and listeners capture `this`, so they are dropped while the fixture still
    // exists. The server is a member and outlives this call.
    LoginMgr::Reset();
    LoginEvent::Reset();
    engine::Http::Reset();
    PanelTest::TearDown();
  }

  // Sets the three versions a check compares. An ASSERT that fails in here leaves this helper, not
  // the calling test. The version route is replaced too, so a test that wants a bad version answer
  // must set it after this call.
  void Versions(const std::string& packaged, std::optional<std::string> data,
                const std::string& remote) {
    ASSERT_TRUE(engine::FileSystem::WriteText(dir / "package/res/version.txt", packaged + "\n"));
    // Without a value an existing data version file stays as it is, so a loop that needs none must
    // delete it itself.
    if (data) {
      ASSERT_TRUE(engine::FileSystem::WriteText(DataVersionFile(), *data));
    }
    // The line ending and the second line are there on purpose: "1.2.0\r\nnotes" must be read as
    // 1.2.0.
    server.Set("/update/version.txt", Body(remote + "\r\nnotes"));
  }
  fs::path Data() const { return dir / "data"; }
  fs::path DataVersionFile() const { return Data() / "res/version.txt"; }
  std::string DataVersion() const {
    // A missing file becomes a visible marker, so "no version recorded" can be compared like any
    // other value.
    return engine::FileSystem::ReadText(DataVersionFile()).value_or("<none>");
  }

  // Frames until pred holds (deadline on the wall clock). While a request travels the frame
  // clock stands still and the loop waits for the answer; otherwise each frame adds `step`.
  bool PumpUntil(const std::function<bool()>& pred, double step = 0.05) {
    // The limit can't use the frame clock, which stands still while an answer is awaited.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // A frame runs before the first look at the condition, so work queued by the caller gets its
      // turn even if the condition already holds.
      Pump(1);
      if (pred()) return true;
      if (engine::Http::Client().PendingCount() > 0)
        engine::Http::Client().WaitForDelivery(std::chrono::milliseconds(20));
      else
        Clock().Advance(step);
      // Ends the spoken line at once, so a step that waits for the end of an announcement can go
      // on.
      if (speech->IsSpeaking()) speech->QueueFinish();
    }
    return pred();
  }
  bool UntilEvent(const std::string& name) {
    // Looks through the whole history for the exact string. An event left from an earlier round
    // would satisfy it, which is why the loops below clear `events` first.
    return PumpUntil([&] { return std::find(events.begin(), events.end(), name) != events.end(); });
  }
  bool Has(const std::string& name) const {
    return std::find(events.begin(), events.end(), name) != events.end();
  }
  // Counts over the whole life of the server, not since the last check. The sum adds 1 for each
  // request where both method and path match.
  int Requests(const std::string& method, const std::string& path) const {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.method == method && r.path == path;
    return n;
  }
  // Collects the first argument of each matching call, which must be a string. Calls without
  // arguments are left out.
  std::vector<std::string> HostCalls(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& c : engine::AndroidHost::Instance().Calls())
      if (c.method == method && !c.args.empty()) out.push_back(std::get<std::string>(c.args[0]));
    return out;
  }
  // The same seed gives the same bytes on each run. Random bytes hardly compress, so an archive
  // made from them stays about as large as its content.
  static std::string Bytes(std::size_t n, unsigned seed = 1) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& ch : s) ch = static_cast<char>(rng());
    return s;
  }
  static std::string Archive(engine::ZipWriter& zip) {
    auto bytes = zip.ToBytes();
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  LoginMgr& mgr() { return LoginMgr::Instance(); }
  // Files in the staging folders of a patch being unpacked.
  int StagedFiles() const {
    // Counts files directly inside the staging folders and does not descend. An entry such as
    // res/cfg/cfg.Strings.oc is still counted, so staged files lie flat, whatever path they will
    // get.
    int n = 0;
    for (const auto& e : engine::FileSystem::ListDir(Data())) {
      if (!e.isDirectory || !e.name.starts_with(engine::ZipMerge::kStagingPrefix)) continue;
      for (const auto& f : engine::FileSystem::ListDir(Data() / e.name)) n += !f.isDirectory;
    }
    return n;
  }

  support::FakeHttpServer server;
  std::unique_ptr<Share::Conf> conf;
  std::vector<std::string> events;
};

// In the first case no patched version exists and 1.2.0 meets 1.2.0, so 1.2.0 gets recorded. In
// the second the server's 1.2.3 is behind the patched 1.2.5, which must not be lowered.
TEST_F(LoginMgrTest, NothingToUpdateRecordsAnEqualVersionButNeverAnOlderOne) {
  struct Case {
    const char* name;
    std::optional<std::string> data;
    const char* remote;
    const char* versionAfter;
  } cases[] = {
      {"equal", std::nullopt, "1.2.0", "1.2.0"},
      {"remote older than the patched copy", "1.2.5", "1.2.3", "1.2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Versions("1.2.0", c.data, c.remote);
    mgr().VerifyVersion();
    ASSERT_TRUE(UntilEvent("finished"));
    // Waiting for the list as well keeps its request from running on into the next round.
    ASSERT_TRUE(PumpUntil([&] { return Has("list <root/>"); }));
    EXPECT_EQ(DataVersion(), c.versionAfter);
    EXPECT_FALSE(mgr().NeedUpdate());
    EXPECT_EQ(events.front(), "finished") << "the decision comes before the server list";
    engine::FileSystem::Delete(DataVersionFile());
  }
  // The version file and the list are asked with the time in the query, always afresh.
  for (const auto& r : server.Requests()) EXPECT_TRUE(r.query.starts_with("v=")) << r.target;
}

TEST_F(LoginMgrTest, APackagedVersionNewerThanThePatchedOneDiscardsThePatchedResources) {
  // The app was updated to 1.3.0 over resources patched to 1.2.7. The old resources must go, and
  // the check then finds 1.3.0 equal to the server's version and records it.
  Versions("1.3.0", "1.2.7", "1.3.0");
  ASSERT_TRUE(engine::FileSystem::WriteText(Data() / "res/cfg/cfg.Strings.oc", "old"));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("finished"));
  EXPECT_EQ(mgr().LocalClientVersion(), "1.3.0");
  EXPECT_FALSE(fs::exists(Data() / "res/cfg"));
  // No folder of this name may be left beside res once the old resources are discarded.
  EXPECT_FALSE(fs::exists(Data() / "resold"));
  EXPECT_EQ(DataVersion(), "1.3.0");
}

TEST_F(LoginMgrTest, APatchIsMeasuredThenUnpackedIntoTheDataFolderAcrossFrames) {
  // The versions must be compared number by number: as text, "1.2.10" would sort before "1.2.9"
  // and no patch would be offered.
  Versions("1.2.0", "1.2.9", "1.2.10");
  engine::ZipWriter zip;
  zip.AddDirectory("res/cfg/");
  zip.AddText("res/cfg/cfg.Strings.oc", "strings");
  // Relative to dir/data this would land in dir/escape.txt. The entry is skipped with a log line,
  // and the rest of the patch is still applied.
  zip.AddText("../escape.txt", "outside");
  // Two entries larger than a frame's share: the second is written in a later frame.
  zip.AddBytes("res/a.bin", std::vector<std::uint8_t>(LoginMgr::kUnpackBytesPerFrame, 1));
  // The first frame stages the 7 bytes of the strings and then a.bin, which uses up the share, so
  // b.bin has to wait. That gives the count of 2 below.
  zip.AddBytes("res/b.bin", std::vector<std::uint8_t>(LoginMgr::kUnpackBytesPerFrame, 2));
  const std::string archive = Archive(zip);
  // The path is made of the server's version as folder, then the local version and the platform
  // suffix as file name.
  server.Set("/update/1.2.10/1.2.9_android.zip", Body(archive));

  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("ready"));
  EXPECT_TRUE(mgr().NeedUpdate());
  EXPECT_EQ(mgr().UpdateBytes, static_cast<std::int64_t>(archive.size()));
  EXPECT_EQ(Requests("HEAD", "/update/1.2.10/1.2.9_android.zip"), 1);
  EXPECT_EQ(DataVersion(), "1.2.9") << "nothing is recorded before the patch is applied";

  mgr().StartUpdate();
  // The condition is checked after each single frame, so this stops right after the first frame
  // that staged anything. The step of 0 keeps the frame clock still meanwhile.
  ASSERT_TRUE(PumpUntil([&] { return StagedFiles() > 0; }, 0));
  EXPECT_EQ(StagedFiles(), 2) << "one frame's share at a time: the strings and a.bin";
  EXPECT_FALSE(fs::exists(Data() / "res/a.bin")) << "nothing is in place before all is staged";
  EXPECT_EQ(DataVersion(), "1.2.9");
  ASSERT_TRUE(UntilEvent("finished"));
  EXPECT_EQ(StagedFiles(), 0);
  EXPECT_EQ(engine::FileSystem::ReadText(Data() / "res/cfg/cfg.Strings.oc"), "strings");
  EXPECT_TRUE(fs::exists(Data() / "res/b.bin"));
  EXPECT_FALSE(fs::exists(dir / "escape.txt"));
  EXPECT_TRUE(Logged("skipped entry leaving the data folder: ../escape.txt"));
  // The downloaded archive is named after the version it starts from and must not stay behind.
  EXPECT_FALSE(fs::exists(Data() / "1.2.9.zip"));
  EXPECT_EQ(DataVersion(), "1.2.10");
  EXPECT_FLOAT_EQ(mgr().UpdatingProgress, 1.0f);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[speech] patched"), lines.end())
      << "the patch is announced before it is reported finished";
}

// `offered` tells whether the size question succeeds. If it does, "ready" comes and the failure
// belongs to the download or the unpacking; if not, the check itself fails. In the last case the
// size answer says 3 bytes, but the download sends an archive of about 200,000.
TEST_F(LoginMgrTest, EveryFailedStepOfThePatchEndsInUpdateFailedWithoutANewVersion) {
  engine::ZipWriter good;
  good.AddText("res/first.txt", "first");
  good.AddBytes("res/second.bin", [] {
    std::string s = Bytes(200000);
    return std::vector<std::uint8_t>(s.begin(), s.end());
  }());
  std::string corrupt = Archive(good);
  // The first entry is small and stays intact, so the middle byte falls in the second. This shows
  // that an entry that unpacks well is not kept when a later one fails.
  corrupt[corrupt.size() / 2] ^= 0x5a;  // inside the second entry's data

  struct Case {
    const char* name;
    Route head;
    Route get;
    bool offered;
    Failure failure;
  } cases[] = {
      {"no length in the size answer", NoLength("x"), Route{}, false, Failure::PatchSize},
      {"no patch on the server", Status(404), Status(404), false, Failure::PatchSize},
      {"download fails", Body("abc"), Status(500), true, Failure::Patch},
      {"not an archive", Body("abc"), Body("abc"), true, Failure::Patch},
      {"a broken entry", Body(corrupt), Body(corrupt), true, Failure::Patch},
      {"larger than its measured size", Body("abc"), Body(Archive(good)), true, Failure::Patch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Versions("1.2.0", "1.2.9", "1.2.10");
    const std::string path = "/update/1.2.10/1.2.9_android.zip";
    Route head = c.head;
    Route get = c.get;
    // Size question and download share one path and differ in the method alone, so the handler
    // chooses by it.
    server.SetHandler(path, [head, get](const support::FakeHttpServer::Request& r) {
      return r.method == "HEAD" ? head : get;
    });
    mgr().VerifyVersion();
    if (c.offered) {
      ASSERT_TRUE(UntilEvent("ready"));
      mgr().StartUpdate();
    }
    ASSERT_TRUE(UntilEvent("failed"));
    EXPECT_EQ(mgr().LastFailure(), c.failure);
    EXPECT_FALSE(mgr().IsBusy()) << "a double tap may retry";
    EXPECT_EQ(DataVersion(), "1.2.9");
    EXPECT_FALSE(fs::exists(Data() / "1.2.9.zip"));
    EXPECT_FALSE(fs::exists(Data() / "res/first.txt")) << "no entry of a failed patch stays";
    EXPECT_EQ(StagedFiles(), 0);
  }
}

// The limits are the unpacked budget and the space that must stay free. Eight entries of 262,144
// bytes make 2,097,152, twice the first budget of 1,048,576. The second case allows 4 MiB but asks
// for 2^60 bytes to stay free.
TEST_F(LoginMgrTest, APatchOverItsBudgetOrTheFreeSpaceWritesNothingAndKeepsTheVersion) {
  // The hostile patch in small: 8 entries of 256 KiB of zeros (2 MiB from a few kilobytes),
  // against a budget of 1 MiB; then within the budget but with more space asked to stay free
  // than any disk has.
  engine::ZipWriter zip;
  for (int i = 0; i < 8; ++i)
    zip.AddBytes("res/big" + std::to_string(i) + ".bin", std::vector<std::uint8_t>(256u << 10, 0));
  const std::string archive = Archive(zip);
  // Makes sure the archive itself is far below the budget, so the refusal must come from the
  // unpacked size and not from the download.
  ASSERT_LT(archive.size(), 64u << 10);
  struct Case {
    const char* name;
    engine::ZipLimits limits;
    const char* why;
  } cases[] = {
      {"over the budget", {1u << 20, 0}, "unpacks to 2097152 bytes, over its budget of 1048576"},
      {"over the free space", {4u << 20, 1ull << 60}, "must stay free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    LoginMgr::SetUnpackLimits(c.limits);
    Versions("1.0.0", "1.0.0", "1.0.1");
    server.Set("/update/1.0.1/1.0.0_android.zip", Body(archive));
    mgr().VerifyVersion();
    ASSERT_TRUE(UntilEvent("ready"));
    mgr().StartUpdate();
    ASSERT_TRUE(UntilEvent("failed"));
    EXPECT_EQ(mgr().LastFailure(), Failure::Patch);
    EXPECT_TRUE(Logged(c.why));
    EXPECT_TRUE(Logged("the version stays 1.0.0"));
    EXPECT_EQ(DataVersion(), "1.0.0");
    EXPECT_EQ(mgr().LocalClientVersion(), "1.0.0");
    EXPECT_TRUE(mgr().NeedUpdate()) << "still offered";
    for (int i = 0; i < 8; ++i)
      EXPECT_FALSE(fs::exists(Data() / ("res/big" + std::to_string(i) + ".bin"))) << i;
    EXPECT_FALSE(fs::exists(Data() / "1.0.0.zip"));
    EXPECT_EQ(StagedFiles(), 0);
  }
  // Within the budget it goes through.
  events.clear();
  // Exactly the unpacked total, so a patch that just fills its budget is accepted. The versions
  // and the patch route are still those of the last round.
  LoginMgr::SetUnpackLimits({2u << 20, 0});
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("ready"));
  mgr().StartUpdate();
  ASSERT_TRUE(UntilEvent("finished"));
  EXPECT_EQ(DataVersion(), "1.0.1");
  EXPECT_EQ(engine::FileSystem::FileSize(Data() / "res/big7.bin"), 256 << 10);
}

TEST_F(LoginMgrTest, AFailedOrSilentVersionRequestEndsInUpdateFailedAndFetchesNoList) {
  Versions("1.2.0", std::nullopt, "1.2.0");
  struct Case {
    const char* name;
    Route route;
  } cases[] = {
      {"not found", Status(404)},
      {"no answer", Silent()},
      {"not a version", Body("<html>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Replaces the route that Versions set. The third answer arrives with a good status, but its
    // text is no version.
    server.Set("/update/version.txt", c.route);
    mgr().VerifyVersion();
    ASSERT_TRUE(UntilEvent("failed"));
    EXPECT_EQ(mgr().LastFailure(), Failure::Version);
  }
  // The list is asked for after a successful decision, so none of the three rounds may have
  // reached it.
  EXPECT_EQ(Requests("GET", "/update/serverlist.xml"), 0);
  EXPECT_EQ(DataVersion(), "<none>");

  // Without a usable update address nothing is asked at all.
  conf = std::make_unique<Share::Conf>(
      Share::Conf::FromString("[update]\naddress = http://update.example.com/\n"));
  events.clear();
  // The new address is plain http to another host, which is refused before a request goes out. The
  // count must therefore be the same afterwards.
  const std::size_t asked = server.RequestCount();
  mgr().VerifyVersion();
  EXPECT_TRUE(events.empty()) << "the failure comes in a later frame, not inside the call";
  ASSERT_TRUE(UntilEvent("failed"));
  EXPECT_EQ(mgr().LastFailure(), Failure::Config);
  EXPECT_EQ(server.RequestCount(), asked);
}

TEST_F(LoginMgrTest, OneCheckAtATime) {
  Versions("1.2.0", std::nullopt, "1.2.0");
  server.Set("/update/version.txt", Silent());
  mgr().VerifyVersion();
  // The first check is now certainly in flight, held open by the silent route, so the second call
  // meets a busy manager. The one failure that follows is the timeout of the first.
  ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(10)));
  mgr().VerifyVersion();
  EXPECT_TRUE(Logged("[LoginMgr.VerifyVersion] an update step is running"));
  ASSERT_TRUE(UntilEvent("failed"));
  EXPECT_EQ(Requests("GET", "/update/version.txt"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "failed"), 1);
}

TEST_F(LoginMgrTest, ANewClientIsOfferedWithItsChannelsAddressAndOnlyOlderPackagesAreDeleted) {
  // From 1.2.9 to 1.3.0 the second number changes, which calls for a new client. A change in the
  // third number alone, as from 1.2.9 to 1.2.10, is handled by a patch.
  Versions("1.2.0", "1.2.9", "1.3.0");
  const std::string package = Bytes(300000);
  server.Set("/update/install.txt",
             Body("[install]\nother = https://x.example.com/a.apk\nsample = " +
                  server.Url("/pkg/client.apk") + "\n"));
  server.Set("/pkg/client.apk", Body(package, true));
  // The first two are packages older than 1.3.0 and must go. The partial file of 1.3.0 itself
  // stays for the resume, and the last three don't have the form of a package name.
  for (const char* name : {"oskaro_1.2.0.apk", "oskaro_1.2.9.apk.temp", "oskaro_1.3.0.apk.temp",
                           "other.txt", "oskaro_notes.txt", "my_oskaro_1.2.0.apk"})
    ASSERT_TRUE(engine::FileSystem::WriteText(Data() / name, "x"));
  // An older version in the name, but a folder, so it must stay.
  fs::create_directories(Data() / "oskaro_1.1.0.apk");

  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("new client"));
  EXPECT_EQ(mgr().NewClientUrl, server.Url("/pkg/client.apk"));
  EXPECT_EQ(mgr().NewClientBytes, static_cast<std::int64_t>(package.size()));
  EXPECT_EQ(mgr().NewClientPath, (Data() / "oskaro_1.3.0.apk").string());
  EXPECT_EQ(Requests("HEAD", "/pkg/client.apk"), 1);
  std::vector<std::string> left;
  for (const auto& e : engine::FileSystem::ListDir(Data())) left.push_back(e.name);
  // The comparison includes the order, so it relies on ListDir giving the names sorted.
  EXPECT_EQ(left, (std::vector<std::string>{"my_oskaro_1.2.0.apk", "oskaro_1.1.0.apk",
                                            "oskaro_1.3.0.apk.temp", "oskaro_notes.txt",
                                            "other.txt", "res"}));
  EXPECT_EQ(DataVersion(), "1.2.9") << "a new client records no version";

  // The partial file of this version is resumed from its length.
  const std::string head = package.substr(0, 100000);
  // The client asks from byte 100,000 on and gets the remaining 200,000. Only if they are appended
  // to this part does the result equal the package.
  ASSERT_TRUE(engine::FileSystem::WriteText(Data() / "oskaro_1.3.0.apk.temp", head));
  mgr().StartLoadNewClient();
  ASSERT_TRUE(PumpUntil([&] { return !HostCalls("InstallAllApk").empty(); }));
  EXPECT_EQ(HostCalls("InstallAllApk"), std::vector<std::string>{mgr().NewClientPath});
  EXPECT_EQ(engine::FileSystem::ReadText(mgr().NewClientPath), package);
  EXPECT_EQ(server.Requests().back().Header("range"), "bytes=100000-");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[speech] downloaded"), lines.end());
  EXPECT_FLOAT_EQ(mgr().DownLoadNewClientProgress, 1.0f);
}

// The announced length decides. In the first case 50,005 bytes are announced and 50,000 come. In
// the last, 10 bytes are already there and the server ignores the range; appending its whole
// answer would give 50,010.
TEST_F(LoginMgrTest, APackageIsInstalledOnlyWhenCompleteUnderItsName) {
  const std::string package = Bytes(50000, 7);
  struct Case {
    const char* name;
    std::string headBody;  // what the size answer announces (its length)
    Route get;
    std::string partial;
  } cases[] = {
      {"shorter than announced", package + "extra", Body(package), ""},
      {"empty", "", Body(""), ""},
      {"the whole file in answer to a resume", package, Body(package), package.substr(0, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager starts anew in each round, so its timeouts and configuration are set again.
    // LoginEvent is not reset, so the listeners from SetUp keep filling `events`.
    LoginMgr::Reset();
    LoginMgr::SetTimeouts(2000, 2000);
    LoginMgr::SetConfProvider([this] { return conf.get(); });
    events.clear();
    engine::AndroidHost::Instance().ClearCalls();
    Versions("1.2.0", std::nullopt, "1.3.0");
    server.Set("/update/install.txt",
               Body("[install]\nsample = " + server.Url("/pkg/client.apk") + "\n"));
    Route head = Body(c.headBody);
    Route get = c.get;
    server.SetHandler("/pkg/client.apk", [head, get](const support::FakeHttpServer::Request& r) {
      return r.method == "HEAD" ? head : get;
    });
    mgr().VerifyVersion();
    ASSERT_TRUE(UntilEvent("new client"));
    if (!c.partial.empty()) {
      // The partial file can be placed only now, because the package path is known once the new
      // client is offered.
      ASSERT_TRUE(engine::FileSystem::WriteText(mgr().NewClientPath + ".temp", c.partial));
    }
    mgr().StartLoadNewClient();
    ASSERT_TRUE(UntilEvent("failed"));
    EXPECT_EQ(mgr().LastFailure(), Failure::NewClient);
    // A few more frames, so an install call that came late would still be seen.
    Pump(3);
    EXPECT_TRUE(HostCalls("InstallAllApk").empty());
    EXPECT_FALSE(fs::exists(mgr().NewClientPath));
    EXPECT_TRUE(Logged("load new client error"));
  }
}

// Failure::Install covers the table, the choice of the address and the size question. The last
// case has an acceptable address, but the server has no file there.
TEST_F(LoginMgrTest, APackageTableWithoutAUsableAddressEndsInUpdateFailed) {
  struct Case {
    const char* name;
    Route table;
  } cases[] = {
      {"no table", Status(404)},
      {"no section", Body("sample = http://127.0.0.1:1/a.apk\n")},
      {"no key for the channel", Body("[install]\nother = http://127.0.0.1:1/a.apk\n")},
      {"not a table", Body("[install]\n=\n")},
      {"plain http to another host", Body("[install]\nsample = http://x.example.com/a\n")},
      {"another scheme", Body("[install]\nsample = file:///etc/passwd\n")},
      {"no package there", Body("[install]\nsample = " + server.Url("/none.apk") + "\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Versions("1.2.0", std::nullopt, "2.0.0");
    server.Set("/update/install.txt", c.table);
    mgr().VerifyVersion();
    ASSERT_TRUE(UntilEvent("failed"));
    EXPECT_EQ(mgr().LastFailure(), Failure::Install);
    EXPECT_FALSE(Has("new client"));
  }
}

TEST_F(LoginMgrTest, TheNoticeArrivesAsTextOrAsAFailure) {
  server.Set("/update/notice.txt", Body("维护公告"));
  mgr().GetNoticeTTS();
  ASSERT_TRUE(UntilEvent("notice 维护公告"));
  server.Set("/update/notice.txt", Body(""));
  mgr().GetNoticeTTS();
  // An empty notice is still a success, recorded as "notice " with nothing after it.
  ASSERT_TRUE(UntilEvent("notice "));
  server.Set("/update/notice.txt", Status(503));
  mgr().GetNoticeTTS();
  ASSERT_TRUE(UntilEvent("notice failed"));
  EXPECT_EQ(mgr().LastFailure(), Failure::Notice);
  EXPECT_FALSE(Has("failed")) << "the update stage is not touched";
}

TEST_F(LoginMgrTest, TheServerListFailureReachesItsHandler) {
  Versions("1.2.0", std::nullopt, "1.2.0");
  server.Set("/update/serverlist.xml", Status(404));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("list failed "));
  // A missing list does not take back the decision that the client is up to date.
  EXPECT_TRUE(Has("finished"));
}

// The redirects point at 0.0.0.0: outside the address policy, yet a connection to it stays on
// this machine (Linux delivers it to the loopback interface, where this fake server listens).
// So a client that followed them would fetch the "/elsewhere" files from this server, and the
// test still sends nothing off the machine.
TEST_F(LoginMgrTest, ARedirectOutsideTheAddressPolicyEndsItsRequestInFailure) {
  const std::string elsewhere = "http://0.0.0.0:" + std::to_string(server.Port()) + "/elsewhere";
  engine::ZipWriter zip;
  zip.AddText("res/stolen.txt", "from elsewhere");
  // The targets hold valid content on purpose. A client that followed the redirect would find
  // 1.2.0 equal to its own version and report "finished" instead of "failed".
  server.Set("/elsewhere/version.txt", Body("1.2.0"));
  server.Set("/elsewhere/notice.txt", Body("a notice from elsewhere"));
  server.Set("/elsewhere/patch.zip", Body(Archive(zip)));

  Versions("1.2.0", std::nullopt, "1.2.0");
  server.Set("/update/version.txt", Redirect(302, elsewhere + "/version.txt"));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("failed"));
  EXPECT_EQ(mgr().LastFailure(), Failure::Version);
  EXPECT_TRUE(Logged("the redirect to http://0.0.0.0 is refused"));

  server.Set("/update/notice.txt", Redirect(301, elsewhere + "/notice.txt"));
  mgr().GetNoticeTTS();
  ASSERT_TRUE(UntilEvent("notice failed"));

  // The "failed" of the version check above is still recorded and would end the last wait too
  // early.
  events.clear();
  Versions("1.2.0", "1.2.9", "1.2.10");
  const std::string archive = Archive(zip);
  // The size answer matches the archive behind the redirect, so a followed download would succeed
  // and the refusal alone can cause the failure.
  Route head = Body(archive);
  Route moved = Redirect(307, elsewhere + "/patch.zip");
  server.SetHandler("/update/1.2.10/1.2.9_android.zip",
                    [head, moved](const support::FakeHttpServer::Request& r) {
                      return r.method == "HEAD" ? head : moved;
                    });
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("ready"));
  mgr().StartUpdate();
  ASSERT_TRUE(UntilEvent("failed"));
  EXPECT_EQ(mgr().LastFailure(), Failure::Patch);
  EXPECT_EQ(DataVersion(), "1.2.9");
  EXPECT_FALSE(fs::exists(Data() / "res/stolen.txt"));

  for (const auto& r : server.Requests()) EXPECT_FALSE(r.path.starts_with("/elsewhere")) << r.path;
}

TEST_F(LoginMgrTest, ANoticeOrAListOverOneMebibyteIsRefusedAndLogged) {
  // One byte more than the limit of 1,048,576.
  const std::string big((1u << 20) + 1, 'n');
  Route unannounced = NoLength(big);
  server.Set("/update/notice.txt", unannounced);
  mgr().GetNoticeTTS();
  ASSERT_TRUE(UntilEvent("notice failed"));
  EXPECT_TRUE(Logged("the answer is longer than 1048576 bytes; refused"));

  Versions("1.2.0", std::nullopt, "1.2.0");
  // Here the length is announced, while the notice above and the version file below come without
  // one.
  server.Set("/update/serverlist.xml", Body("<root>" + big + "</root>"));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("list failed "));
  EXPECT_TRUE(Has("finished"));

  // The same refusal was logged for the notice, so the log must be empty for the last check to
  // prove anything.
  log->Clear();
  events.clear();
  // The first line is a valid version, but an answer that is too long is refused as a whole.
  server.Set("/update/version.txt", NoLength("1.2.0\n" + big));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("failed"));
  EXPECT_EQ(mgr().LastFailure(), Failure::Version);
  EXPECT_TRUE(Logged("the answer is longer than 1048576 bytes; refused"));
}

TEST_F(LoginMgrTest, ContentWithoutTheLoginSoundsAsksItsTableForNothing) {
  // With the audio engine running, content without the login sounds (their constants 0) asks
  // its table for nothing.
  audio::CreateControllers();
  // Without a running controller the calls below could stay silent for the wrong reason.
  ASSERT_NE(AudioController::Instance(), nullptr);
  log->Clear();
  mgr().PlayLoginMusic();
  mgr().PlayAudioConnecting();
  mgr().StopAudioConnecting();
  mgr().StopLoginMusic();
  EXPECT_FALSE(Logged("not available"));
  EXPECT_FALSE(Logged("audio id is not exist"));
}

TEST_F(LoginMgrTest, ThePlatformNamesThePatchSuffix) {
  EXPECT_EQ(LoginMgr::GetPlatformSuffix(), "_android");
  // The suffix follows the platform at the time of the call, with nothing kept from the earlier
  // answer.
  PlatformMgr::Instance().SetPlatform(1);
  EXPECT_EQ(LoginMgr::GetPlatformSuffix(), "_ios");
  PlatformMgr::Instance().SetPlatform(0);
  EXPECT_EQ(LoginMgr::GetPlatformSuffix(), "");
}

TEST_F(LoginMgrTest, TheLocalUpdateServiceOffersAndServesThePatchAndThePackage) {
  const fs::path served = dir / "served";
  fs::create_directories(served / "1.0.1");
  engine::ZipWriter zip;
  zip.AddText("res/patch_note.txt", "note");
  ASSERT_TRUE(zip.WriteTo(served / "1.0.1/1.0.0_android.zip"));
  ASSERT_TRUE(engine::FileSystem::WriteText(served / "oskaro_1.1.0.apk", Bytes(4096)));
  // Port 0 lets the system choose a free port, so the addresses below can be built only after
  // Start.
  tools::UpdateService service(served, 0, "1.0.1");
  ASSERT_TRUE(service.Start()) << service.Error();
  const std::string base = "http://127.0.0.1:" + std::to_string(service.Port()) + "/update/";
  ASSERT_TRUE(engine::FileSystem::WriteText(served / "install.txt",
                                            "[install]\nsample = " + base + "oskaro_1.1.0.apk\n"));
  conf = std::make_unique<Share::Conf>(Share::Conf::FromString("[update]\naddress = " + base));
  // Only the packaged version is written. Versions would also set a route on the fake server,
  // which this test doesn't ask.
  ASSERT_TRUE(engine::FileSystem::WriteText(dir / "package/res/version.txt", "1.0.0\n"));

  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("ready"));
  mgr().StartUpdate();
  ASSERT_TRUE(UntilEvent("finished"));
  EXPECT_EQ(engine::FileSystem::ReadText(Data() / "res/patch_note.txt"), "note");
  EXPECT_EQ(DataVersion(), "1.0.1");

  service.Stop();
  // The client is at 1.0.1 after the patch, so 1.1.0 changes the second number and leads to the
  // package. The new service has its own port, so both the table and the configuration are written
  // again.
  tools::UpdateService newer(served, 0, "1.1.0");
  ASSERT_TRUE(newer.Start());
  const std::string newBase = "http://127.0.0.1:" + std::to_string(newer.Port()) + "/update/";
  ASSERT_TRUE(engine::FileSystem::WriteText(
      served / "install.txt", "[install]\nsample = " + newBase + "oskaro_1.1.0.apk\n"));
  conf = std::make_unique<Share::Conf>(Share::Conf::FromString("[update]\naddress = " + newBase));
  mgr().VerifyVersion();
  ASSERT_TRUE(UntilEvent("new client"));
  EXPECT_EQ(mgr().NewClientBytes, 4096);
  mgr().StartLoadNewClient();
  ASSERT_TRUE(PumpUntil([&] { return !HostCalls("InstallAllApk").empty(); }));
  EXPECT_EQ(engine::FileSystem::FileSize(Data() / "oskaro_1.1.0.apk"), 4096);
}

}  // namespace

}  // namespace login_mgr_test
