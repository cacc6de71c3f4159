#include <gtest/gtest.h>

#include "IoTestUtil.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Http.h"
#include "engine/HttpFake.h"

namespace http_fake_test {

namespace {

using engine::FakeHttpClient;
using engine::Http;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;

class HttpFakeTest : public iotest::IoFixture {
 protected:
  void SetUp() override {
    IoFixture::SetUp();
    fake = std::make_shared<FakeHttpClient>();
    Http::SetClient(fake);
  }
  void TearDown() override {
    Http::Reset();
    IoFixture::TearDown();
  }
  std::shared_ptr<FakeHttpClient> fake;
};

TEST_F(HttpFakeTest, ScriptedAnswersArriveOnlyThroughPoll) {
  fake->On(HttpMethod::Get, "http://update/version.txt*",
           FakeHttpClient::Reply::Text(200, "1.2.5"));
  std::string got;
  auto call = Http::Get("http://update/version.txt?v=17", {{"c_type", "x"}},
                        [&](const HttpResponse& r) { got = r.Text(); });
  EXPECT_FALSE(call->Done());
  EXPECT_EQ(got, "");
  EXPECT_EQ(fake->PendingCount(), 1);
  EXPECT_EQ(Http::Poll(), 1);
  EXPECT_TRUE(call->Done());
  EXPECT_EQ(got, "1.2.5");
  EXPECT_EQ(call->Result().contentLength, 5);
  ASSERT_EQ(fake->Requests().size(), 1u);
  EXPECT_EQ(fake->Requests()[0].headers[0].first, "c_type");
  EXPECT_EQ(fake->CountRequests("http://update/*"), 1);
}

TEST_F(HttpFakeTest, LatestMatchingScriptWinsAndUnscriptedIs404) {
  fake->On(HttpMethod::Post, "http://auth/check", FakeHttpClient::Reply::Text(200, "old"));
  fake->On(HttpMethod::Post, "http://auth/check", FakeHttpClient::Reply::Text(200, "new"));
  auto post = Http::Post("http://auth/check", {{"token", "t"}});
  auto get = Http::Get("http://auth/check");  // another method: unscripted
  auto other = Http::Get("http://elsewhere/");
  Http::Poll();
  EXPECT_EQ(post->Result().Text(), "new");
  EXPECT_EQ(get->Result().status, 404);
  EXPECT_EQ(other->Result().status, 404);
  EXPECT_EQ(fake->Requests()[0].form[0].second, "t");
}

TEST_F(HttpFakeTest, HeldRequestsWaitUntilReleasedOrExpired) {
  fake->On(HttpMethod::Get, "http://slow/*", FakeHttpClient::Reply::Held(200, "late"));
  auto a = Http::Get("http://slow/a");
  Http::Poll();
  EXPECT_FALSE(a->Done());
  EXPECT_EQ(fake->HeldCount(), 1);
  fake->Release();
  Http::Poll();
  ASSERT_TRUE(a->Done());
  EXPECT_EQ(a->Result().Text(), "late");

  auto b = Http::Get("http://slow/b");
  fake->Expire();
  Http::Poll();
  ASSERT_TRUE(b->Done());
  EXPECT_EQ(b->Result().error.rfind("timed out", 0), 0u);

  bool called = false;
  auto c = Http::Get("http://slow/c", {}, [&](const HttpResponse&) { called = true; });
  c->Cancel();
  fake->Release();
  EXPECT_EQ(Http::Poll(), 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(c->Result().error, "cancelled");
}

TEST_F(HttpFakeTest, ScriptedErrorsAndResponders) {
  fake->On(HttpMethod::Get, "http://down/*", FakeHttpClient::Reply::Error("Couldn't connect"));
  fake->On(HttpMethod::Get, "http://echo/*", FakeHttpClient::Responder([](const HttpRequest& r) {
             return FakeHttpClient::Reply::Text(200, r.url);
           }));
  auto down = Http::Get("http://down/x");
  auto echo = Http::Get("http://echo/y?z=1");
  Http::Poll();
  EXPECT_EQ(down->Result().error, "Couldn't connect");
  EXPECT_EQ(echo->Result().Text(), "http://echo/y?z=1");
}

TEST_F(HttpFakeTest, DownloadsWriteTheFileAndResume) {
  fake->On(HttpMethod::Get, "http://cdn/client.apk",
           FakeHttpClient::Reply::Text(200, "0123456789"));
  engine::HttpDownloadRequest d;
  d.url = "http://cdn/client.apk";
  d.savePath = engine::FileSystem::DataDir() / "client.apk";
  std::filesystem::path temp = d.savePath;
  temp += ".temp";
  ASSERT_TRUE(engine::FileSystem::WriteText(temp, "0123"));
  std::pair<std::int64_t, std::int64_t> progress{-1, -1};
  auto call = Http::Client().Download(d, [&](std::int64_t c, std::int64_t t) {
    progress = {c, t};
  });
  EXPECT_EQ(fake->Requests()[0].rangeStart, 4);
  Http::Poll();
  ASSERT_TRUE(call->Done());
  EXPECT_TRUE(call->Result().Ok());
  EXPECT_EQ(engine::FileSystem::ReadText(d.savePath).value_or(""), "0123456789");
  EXPECT_FALSE(engine::FileSystem::Exists(temp));
  EXPECT_EQ(progress, (std::pair<std::int64_t, std::int64_t>(10, 10)));
}

TEST_F(HttpFakeTest, TheScriptedClientKeepsTheCapsOfTheRealOne) {
  fake->On(HttpMethod::Get, "http://update/notice.txt*",
           FakeHttpClient::Reply::Text(200, std::string((1 << 20) + 1, 'n')));
  fake->On(HttpMethod::Get, "http://cdn/client.apk", FakeHttpClient::Reply::Text(200, "0123"));
  auto notice = Http::Get("http://update/notice.txt?v=1");
  HttpRequest bigger;
  bigger.url = "http://update/notice.txt?v=2";
  bigger.maxBodyBytes = 2 << 20;
  auto allowed = Http::Client().Send(bigger);
  engine::HttpDownloadRequest d;
  d.url = "http://cdn/client.apk";
  d.savePath = engine::FileSystem::DataDir() / "client.apk";
  d.expectedBytes = 3;
  auto download = Http::Client().Download(d);
  Http::Poll();
  EXPECT_EQ(notice->Result().error, "the answer is longer than 1048576 bytes; refused");
  EXPECT_TRUE(allowed->Result().Ok());
  EXPECT_EQ(download->Result().error, "the answer announces 4 bytes, not the 3 announced before");
  EXPECT_FALSE(engine::FileSystem::Exists(d.savePath));
}

TEST_F(HttpFakeTest, TheFrameLoopDeliversCompletions) {
  engine::Engine::Reset();  // removes every frame service
  Http::AttachToFrameLoop();
  fake->On(HttpMethod::Get, "http://stats/*", FakeHttpClient::Reply::Text(200, "ok"));
  auto call = Http::Get("http://stats/nowOpenPanel?pannelName=BagPanel");
  EXPECT_FALSE(call->Done());
  engine::Engine::RunFrame();
  EXPECT_TRUE(call->Done());
  EXPECT_EQ(call->Result().Text(), "ok");
  engine::Engine::Reset();
}

TEST(HttpEncoding, PercentEncodesAllButUnreservedCharacters) {
  EXPECT_EQ(Http::UrlEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(Http::UrlEncode("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
  EXPECT_EQ(Http::UrlEncode("中"), "%E4%B8%AD");
  EXPECT_EQ(Http::FormEncode({{"a b", "1&2"}, {"c", ""}}), "a%20b=1%262&c=");
  EXPECT_TRUE(Http::IsHttpUrl("HTTP://x"));
  EXPECT_TRUE(Http::IsHttpUrl("https://x/y"));
  EXPECT_FALSE(Http::IsHttpUrl("file:///x"));
  EXPECT_FALSE(Http::IsHttpUrl("x"));
}

TEST(HttpAddressPolicy, HttpsOrHttpToLoopbackOnly) {
  struct Case {
    const char* scheme;
    const char* host;
    bool allowed;
  } cases[] = {
      {"https", "update.example.com", true},
      {"HTTPS", "Update.Example.com", true},
      {"http", "127.0.0.1", true},
      {"http", "127.255.0.9", true},
      {"http", "LOCALHOST", true},
      {"http", "[::1]", true},
      {"http", "::1", true},
      {"http", "0.0.0.0", false},
      {"http", "10.255.255.1", false},
      {"http", "127.0.0.1.example.com", false},
      {"http", "127.0.0.256", false},
      {"http", "127.0.0", false},
      {"http", "example.invalid", false},
      {"ftp", "127.0.0.1", false},
      {"https", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Http::IsSecureOrLoopback(c.scheme, c.host), c.allowed) << c.scheme << " " << c.host;
  }
  EXPECT_TRUE(Http::IsSecureOrLoopback("http://user@127.0.0.1:8080/a?b#c"));
  EXPECT_FALSE(Http::IsSecureOrLoopback("http://127.0.0.1@0.0.0.0/"));
  EXPECT_FALSE(Http::IsSecureOrLoopback("http://[::1/"));
  EXPECT_FALSE(Http::IsSecureOrLoopback("127.0.0.1/update"));
}

}  // namespace

}  // namespace http_fake_test
