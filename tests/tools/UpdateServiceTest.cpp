// The local update server: files below "/update/" with sizes and ranges, the announced
// version, and nothing outside its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/UpdateService.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"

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

}  // namespace
