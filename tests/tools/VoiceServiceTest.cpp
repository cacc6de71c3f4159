// The local voice store, by raw HTTP on 127.0.0.1: an uploaded clip comes back under the id it
// was given; uploads without a clip or above the cap are refused; ids outside the store's
// alphabet, paths that would leave its folder and other methods are answered 404 or 405; the
// recognised text is the service's fixed one; many clients at once are all served.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RawHttpClient.h"
#include "common/VoiceService.h"

namespace voice_service_test {

namespace {

namespace fs = std::filesystem;

class VoiceServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("voice_service_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A file beside the store that no request may reach.
    std::ofstream(root / "secret.txt") << "secret";
    tools::VoiceServiceOptions options;
    options.maxClipBytes = 64;
    options.text = "words";
    options.log = [](const std::string&) {};
    service.emplace(root / "store", 0, options);
    ASSERT_TRUE(service->Start()) << service->Error();
  }
  void TearDown() override {
    service->Stop();
    fs::remove_all(root);
  }

  // The status and the body of one exchange.
  std::pair<int, std::string> Ask(const std::string& request) {
    rawhttp::Client c(service->Port());
    EXPECT_TRUE(c.Connected());
    c.Send(request);
    const std::string answer = c.Answer();
    const auto space = answer.find(' ');
    const auto body = answer.find("\r\n\r\n");
    if (space == std::string::npos || body == std::string::npos) return {0, answer};
    return {std::stoi(answer.substr(space + 1, 3)), answer.substr(body + 4)};
  }
  std::pair<int, std::string> Upload(const std::string& form) {
    return Ask(
        "POST /voice/upload HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(form.size()) + "\r\n\r\n" + form);
  }
  std::pair<int, std::string> Get(const std::string& path) {
    return Ask("GET " + path + " HTTP/1.1\r\n\r\n");
  }

  fs::path root;
  std::optional<tools::VoiceService> service;
};

TEST_F(VoiceServiceTest, AnUploadedClipComesBackUnderItsId) {
  const auto [status, id] = Upload("clip=RIFF%00%01%FFwave");
  ASSERT_EQ(status, 200);
  EXPECT_EQ(id.size(), tools::VoiceService::kIdLength);
  EXPECT_EQ(Get("/voice/" + id),
            (std::pair<int, std::string>{200, std::string("RIFF\0\1\xFFwave", 11)}));
  EXPECT_EQ(Get("/voice/" + id + "/text"), (std::pair<int, std::string>{200, "words"}));
  EXPECT_NE(Upload("clip=other").second, id) << "every clip has its own id";
  EXPECT_EQ(service->Stored(), 2);
}

TEST_F(VoiceServiceTest, WhatIsNotAClipOfTheStoreIsRefused) {
  struct Case {
    std::string request;
    int status;
  };
  const std::string big = "clip=" + std::string(65, 'x');
  for (const Case& c : {
           Case{"GET /voice/NoSuchClipInTheStore0000 HTTP/1.1\r\n\r\n", 404},
           Case{"GET /voice/../secret.txt HTTP/1.1\r\n\r\n", 404},
           Case{"GET /voice/..%2Fsecret.txt HTTP/1.1\r\n\r\n", 404},
           Case{"GET /voice/ HTTP/1.1\r\n\r\n", 404},
           Case{"GET /secret.txt HTTP/1.1\r\n\r\n", 404},
           Case{"GET /voice/upload HTTP/1.1\r\n\r\n", 405},
           Case{"DELETE /voice/NoSuchClipInTheStore0000 HTTP/1.1\r\n\r\n", 405},
           Case{"POST /voice/upload HTTP/1.1\r\nContent-Length: 5\r\n\r\nother", 400},
           Case{"POST /voice/upload HTTP/1.1\r\nContent-Length: " + std::to_string(big.size()) +
                    "\r\n\r\n" + big,
                413},
       }) {
    SCOPED_TRACE(c.request.substr(0, 40));
    EXPECT_EQ(Ask(c.request).first, c.status);
  }
  EXPECT_EQ(service->Stored(), 0);
}

TEST_F(VoiceServiceTest, ManyClientsUploadAtOnceEachUnderItsOwnId) {
  std::vector<std::string> ids(16);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < ids.size(); ++i)
    threads.emplace_back([this, &ids, i] { ids[i] = Upload("clip=n" + std::to_string(i)).second; });
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get("/voice/" + ids[i]).second, "n" + std::to_string(i));
  }
  EXPECT_EQ(service->Stored(), 16);
}

}  // namespace

}  // namespace voice_service_test
