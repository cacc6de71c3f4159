// The local update server: files below "/update/" with sizes and ranges, the announced
// version, nothing outside its folder (links included), and hostile clients (slow, silent,
// not reading, many at once) that hold up no one else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RawHttpClient.h"
#include "common/UpdateService.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"

namespace update_service_test {

namespace fs = std::filesystem;

namespace {

class UpdateServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("update_service_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "served/1.0.1");
    Write(root / "served/version.txt", "1.0.0\n");
    Write(root / "served/1.0.1/1.0.0_android.zip", "PATCHBYTES");
    Write(root / "secret.txt", "outside");
    service = std::make_unique<tools::UpdateService>(root / "served", 0);
    ASSERT_TRUE(service->Start()) << service->Error();
  }
  // Serves the folder again with these limits.
  void Restart(tools::UpdateServiceOptions options, const fs::path& folder = {}) {
    service.reset();
    service = std::make_unique<tools::UpdateService>(folder.empty() ? root / "served" : folder, 0,
                                                     "", std::move(options));
    ASSERT_TRUE(service->Start()) << service->Error();
  }
  std::uint16_t Port() const { return service->Port(); }
  void TearDown() override {
    service.reset();
    fs::remove_all(root);
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  engine::HttpResponse Ask(const std::string& target,
                           engine::HttpMethod method = engine::HttpMethod::Get,
                           std::int64_t rangeStart = -1) {
    engine::HttpRequest req;
    req.method = method;
    req.url = "http://127.0.0.1:" + std::to_string(service->Port()) + target;
    req.rangeStart = rangeStart;
    req.totalTimeoutMs = 10000;
    return curl.SendBlocking(req);
  }

  fs::path root;
  std::unique_ptr<tools::UpdateService> service;
  engine::CurlHttpClient curl;
};

TEST_F(UpdateServiceTest, ServesItsFilesWithSizesAndRanges) {
  auto version = Ask("/update/version.txt?v=1766870000");
  EXPECT_EQ(version.status, 200);
  EXPECT_EQ(version.Text(), "1.0.0\n");
  auto head = Ask("/update/1.0.1/1.0.0_android.zip", engine::HttpMethod::Head);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.contentLength, 10);
  EXPECT_TRUE(head.body.empty());
  auto part = Ask("/update/1.0.1/1.0.0_android.zip", engine::HttpMethod::Get, 5);
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.Text(), "BYTES");
  EXPECT_EQ(part.Header("content-range"), "bytes 5-9/10");
  EXPECT_EQ(Ask("/update/1.0.1/1.0.0_android.zip", engine::HttpMethod::Get, 10).status, 416);
}

TEST_F(UpdateServiceTest, AnswersNothingOutsideItsFolder) {
  for (const char* target :
       {"/update/../secret.txt", "/update/%2e%2e/secret.txt", "/secret.txt", "/update/1.0.1",
        "/update/missing.txt", "/update/1.0.1/", "/update//version.txt"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Ask(target).status, 404);
  }
}

TEST_F(UpdateServiceTest, AnAnnouncedVersionAnswersTheVersionFile) {
  service.reset();
  service = std::make_unique<tools::UpdateService>(root / "served", 0, "1.1.0");
  ASSERT_TRUE(service->Start());
  EXPECT_EQ(Ask("/update/version.txt").Text(), "1.1.0\n");
}

TEST_F(UpdateServiceTest, FollowsNoLinkOutOfItsFolder) {
  fs::create_directories(root / "served2");
  Write(root / "served2/near.txt", "beside");
  const fs::path served = root / "served";
  fs::create_symlink("/etc/passwd", served / "passwd");
  fs::create_symlink("../secret.txt", served / "secret.txt");
  fs::create_symlink("..", served / "up");
  fs::create_symlink("../served2/near.txt", served / "near.txt");
  fs::create_symlink("nothing", served / "dangling");
  fs::create_symlink("version.txt", served / "same.txt");
  fs::create_symlink("..", served / "1.0.1/back");
  const struct {
    const char* target;
    int status;
  } cases[] = {
      {"/update/passwd", 404},                  // a system file
      {"/update/secret.txt", 404},              // a file beside the folder
      {"/update/up/secret.txt", 404},           // through a link to the folder above
      {"/update/near.txt", 404},                // a folder whose name only starts like it
      {"/update/dangling", 404},                // a link to nothing
      {"/update/same.txt", 200},                // a link that stays inside
      {"/update/1.0.1/back/version.txt", 200},  // a folder link that stays inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    auto reply = Ask(c.target);
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(reply.Text(), "1.0.0\n");
    }
  }
  // The folder itself may be reached through a link.
  fs::create_symlink(served, root / "link");
  Restart({}, root / "link");
  EXPECT_EQ(Ask("/update/version.txt").Text(), "1.0.0\n");
}

TEST_F(UpdateServiceTest, ManySlowClientsHoldUpNoNormalRequest) {
  // More slow clients than the old reaping threshold, each sending a byte now and then; their
  // deadline is far off, so they are still there when the normal request comes.
  tools::UpdateServiceOptions options;
  options.limits.requestDeadlineMs = 120000;
  Restart(options);
  auto slow = rawhttp::OpenClients(Port(), 70, "GET /update/version.txt HTTP/1.1\r\n");
  ASSERT_TRUE(rawhttp::WaitUntil([&] { return service->Stats().active == 70; }));
  const std::string answer =
      rawhttp::AnswerWhileTrickling(Port(), "GET /update/version.txt HTTP/1.1\r\n\r\n", slow);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\n1.0.0\n")) << answer;
  // Once they leave, their threads are joined without waiting for more connections.
  slow.clear();
  EXPECT_TRUE(rawhttp::WaitUntil([&] { return service->Stats().held == 0; }));
  EXPECT_EQ(service->Stats().active, 0);
}

TEST_F(UpdateServiceTest, ARequestHeadHasOneDeadlineHoweverItTrickles) {
  tools::UpdateServiceOptions options;
  options.limits.requestDeadlineMs = 200;
  Restart(options);
  rawhttp::Client silent(Port());
  ASSERT_TRUE(silent.Send("GET /update/version.txt HTTP/1.1\r\n"));
  EXPECT_EQ(silent.Answer().rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u);
  rawhttp::Client trickling(Port());
  ASSERT_TRUE(trickling.Send("GET /update/version.txt HTTP/1.1\r\nX-Slow: "));
  EXPECT_TRUE(trickling.TrickleUntilEnded());
}

TEST_F(UpdateServiceTest, ConnectionsBeyondTheCapWaitForAFreeOne) {
  tools::UpdateServiceOptions options;
  options.limits.maxConnections = 2;
  options.limits.requestDeadlineMs = 120000;
  Restart(options);
  auto silent = rawhttp::OpenClients(Port(), 2, "GET /update/version.txt HTTP/1.1\r\n");
  ASSERT_TRUE(rawhttp::WaitUntil([&] { return service->Stats().active == 2; }));
  rawhttp::Client waiting(Port());
  ASSERT_TRUE(waiting.Send("GET /update/version.txt HTTP/1.1\r\n\r\n"));
  silent[0]->Close();
  EXPECT_TRUE(waiting.Answer().ends_with("\r\n\r\n1.0.0\n"));
  EXPECT_EQ(service->Stats().peakActive, 2);
}

TEST_F(UpdateServiceTest, AClientThatStopsReadingIsDropped) {
  tools::UpdateServiceOptions options;
  options.limits.sendIdleMs = 200;
  Restart(options);
  // Far more than the socket buffers hold; sparse, so it costs no disk.
  { std::ofstream(root / "served/big.bin", std::ios::binary); }
  fs::resize_file(root / "served/big.bin", 64u << 20);
  rawhttp::Client stuck(Port(), 4096);
  ASSERT_TRUE(stuck.Send("GET /update/big.bin HTTP/1.1\r\n\r\n"));
  // The reply has been given up on (the count grows once a reply ends).
  EXPECT_TRUE(rawhttp::WaitUntil([&] { return service->Served() == 1; }));
  EXPECT_TRUE(rawhttp::WaitUntil([&] { return service->Stats().active == 0; }));
  EXPECT_EQ(Ask("/update/version.txt").Text(), "1.0.0\n");
}

TEST_F(UpdateServiceTest, AFileIsStreamedInPiecesOfTheChunkSize) {
  tools::UpdateServiceOptions options;
  options.chunkBytes = 4096;
  Restart(options);
  std::string bytes(1u << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  Write(root / "served/package.apk", bytes);
  auto whole = Ask("/update/package.apk");
  EXPECT_EQ(whole.status, 200);
  EXPECT_TRUE(whole.Text() == bytes);
  auto rest = Ask("/update/package.apk", engine::HttpMethod::Get, 100001);
  EXPECT_EQ(rest.status, 206);
  EXPECT_TRUE(rest.Text() == bytes.substr(100001));
  EXPECT_LE(service->Stats().largestSend, 4096u);
}

}  // namespace

}  // namespace update_service_test
