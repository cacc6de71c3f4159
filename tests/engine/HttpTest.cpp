#include <gtest/gtest.h>

#include <thread>

#include "IoTestUtil.h"
#include "engine/FileSystem.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"
#include "support/FakeHttpServer.h"

namespace http_test {

namespace {

using engine::CurlHttpClient;
using engine::FileSystem;
using engine::HttpCall;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using support::FakeHttpServer;
using namespace std::chrono_literals;

class HttpTest : public iotest::IoFixture {
 protected:
  // Polls on this thread until the call is delivered; waits on the client in between (no
  // sleeps). Fails the test when nothing arrives within the limit.
  bool WaitDone(const std::shared_ptr<HttpCall>& call, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!call->Done()) {
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "request not delivered in time";
        return false;
      }
      client.WaitForDelivery(100ms);
      client.Poll();
    }
    return true;
  }

  HttpRequest Get(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    return r;
  }

  static std::string Body(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 13) % 26);
    return s;
  }

  FakeHttpServer server;
  CurlHttpClient client;
};

TEST_F(HttpTest, GetCarriesHeadersAndIsDeliveredOnlyByPollOnTheCallingThread) {
  FakeHttpServer::Route route;
  route.body = "1.2.3\n";
  route.headers = {{"X-Answer", "yes"}};
  server.Set("/version.txt", route);

  HttpRequest request = Get("/version.txt?v=1700000000");
  request.headers = {{"c_type", "android"}, {"device", "abc"}};
  std::thread::id calledOn;
  int calls = 0;
  auto call = client.Send(request, [&](const HttpResponse& r) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_EQ(r.Text(), "1.2.3\n");
  });
  ASSERT_TRUE(client.WaitForDelivery(10s));
  EXPECT_EQ(calls, 0);  // finished on the worker, not yet handed over
  EXPECT_FALSE(call->Done());
  EXPECT_EQ(client.Poll(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  ASSERT_TRUE(call->Done());
  const HttpResponse& r = call->Result();
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.contentLength, 6);
  EXPECT_EQ(r.Header("x-answer"), "yes");
  EXPECT_EQ(r.Header("X-ANSWER"), "yes");
  EXPECT_EQ(client.PendingCount(), 0);

  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/version.txt");
  EXPECT_EQ(seen[0].query, "v=1700000000");
  EXPECT_EQ(seen[0].Header("c_type"), "android");
  EXPECT_EQ(seen[0].Header("device"), "abc");
}

TEST_F(HttpTest, FormPostSendsPercentEncodedFields) {
  FakeHttpServer::Route route;
  route.body = R"({"code":0})";
  server.Set("/auth/check", route);
  HttpRequest request = Get("/auth/check");
  request.method = HttpMethod::Post;
  request.form = {{"user_id", "u 1"}, {"token", "a&b=c+d"}, {"name", "张三"}};
  auto call = client.Send(request);
  ASSERT_TRUE(WaitDone(call));
  EXPECT_EQ(call->Result().Text(), R"({"code":0})");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, "user_id=u%201&token=a%26b%3Dc%2Bd&name=%E5%BC%A0%E4%B8%89");
  EXPECT_EQ(seen[0].Header("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, HeadGivesTheSizeWithoutABody) {
  FakeHttpServer::Route route;
  route.body = Body(123456);
  server.Set("/patch.zip", route);
  FakeHttpServer::Route noLength;
  noLength.sendContentLength = false;
  server.Set("/nolength.zip", noLength);

  HttpRequest head = Get("/patch.zip");
  head.method = HttpMethod::Head;
  auto call = client.Send(head);
  ASSERT_TRUE(WaitDone(call));
  EXPECT_TRUE(call->Result().Ok());
  EXPECT_EQ(call->Result().contentLength, 123456);
  EXPECT_TRUE(call->Result().body.empty());

  // The blocking form, as a size check that holds up its frame, with a time-out.
  head.answerTimeoutMs = 10000;
  HttpResponse blocking = client.SendBlocking(head);
  EXPECT_TRUE(blocking.Ok());
  EXPECT_EQ(blocking.contentLength, 123456);

  HttpRequest headNoLength = Get("/nolength.zip");
  headNoLength.method = HttpMethod::Head;
  EXPECT_EQ(client.SendBlocking(headNoLength).contentLength, -1);

  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "HEAD");
}

TEST_F(HttpTest, ErrorStatusesAndTransportFailuresAreReportedNotThrown) {
  struct Case {
    std::string url;
    int status;
    bool transportError;
  };
  FakeHttpServer::Route fail;
  fail.status = 500;
  fail.body = "oops";
  server.Set("/fail", fail);
  const Case cases[] = {
      {server.Url("/unscripted"), 404, false},
      {server.Url("/fail"), 500, false},
      {"http://127.0.0.1:1/refused", 0, true},
      {"file:///etc/passwd", 0, true},
      {"not a url", 0, true},
  };
  for (const auto& c : cases) {
    HttpRequest r;
    r.url = c.url;
    auto call = client.Send(r);
    ASSERT_TRUE(WaitDone(call)) << c.url;
    const HttpResponse& res = call->Result();
    EXPECT_FALSE(res.Ok()) << c.url;
    EXPECT_EQ(res.status, c.status) << c.url;
    EXPECT_EQ(!res.error.empty(), c.transportError) << c.url << ": " << res.error;
    EXPECT_FALSE(res.FailureText().empty()) << c.url;
  }
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
  FakeHttpServer::Route silent;
  silent.neverAnswer = true;
  server.Set("/silent", silent);
  HttpRequest r = Get("/silent");
  r.answerTimeoutMs = 150;
  auto call = client.Send(r);
  ASSERT_TRUE(WaitDone(call));
  EXPECT_EQ(call->Result().status, 0);
  EXPECT_EQ(call->Result().error.rfind("timed out", 0), 0u) << call->Result().error;

  r.answerTimeoutMs = 0;
  r.totalTimeoutMs = 150;
  HttpResponse blocking = client.SendBlocking(r);
  EXPECT_EQ(blocking.error.rfind("timed out", 0), 0u) << blocking.error;
}

TEST_F(HttpTest, StalledBodyHitsTheReadTimeOut) {
  FakeHttpServer::Route stall;
  stall.body = Body(5000);
  stall.stallAfterBytes = 100;
  server.Set("/stall", stall);
  HttpRequest r = Get("/stall");
  r.answerTimeoutMs = 5000;
  r.readTimeoutMs = 150;
  auto call = client.Send(r);
  ASSERT_TRUE(WaitDone(call));
  EXPECT_NE(call->Result().error.find("no data for 150 ms"), std::string::npos)
      << call->Result().error;
}

TEST_F(HttpTest, CancelEndsTheCallAtOnceWithoutItsCallback) {
  FakeHttpServer::Route silent;
  silent.neverAnswer = true;
  server.Set("/silent", silent);
  bool called = false;
  auto call = client.Send(Get("/silent"), [&](const HttpResponse&) { called = true; });
  ASSERT_TRUE(server.WaitForRequests(1, 10s));
  EXPECT_EQ(client.PendingCount(), 1);
  call->Cancel();
  EXPECT_TRUE(call->Done());
  EXPECT_EQ(call->Result().error, "cancelled");
  EXPECT_EQ(client.PendingCount(), 0);
  client.WaitForDelivery(50ms);
  EXPECT_EQ(client.Poll(), 0);
  EXPECT_FALSE(called);
}

// Poll keeps what it delivers from between frames; a callback that polls again from within a
// delivery (waiting for a second call) must neither lose nor repeat an event, and the next
// call after both is delivered as usual.
TEST_F(HttpTest, ACallbackThatPollsAgainLosesAndRepeatsNothing) {
  FakeHttpServer::Route route;
  route.body = "x";
  server.Set("/stat", route);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Poll(), 0);  // nothing come: nothing delivered
  int outer = 0, inner = 0, last = 0;
  std::shared_ptr<HttpCall> second;
  auto first = client.Send(Get("/stat?n=1"), [&](const HttpResponse&) {
    ++outer;
    second = client.Send(Get("/stat?n=2"), [&](const HttpResponse&) { ++inner; });
    WaitDone(second);
  });
  ASSERT_TRUE(WaitDone(first));
  ASSERT_TRUE(second && second->Done());
  auto third = client.Send(Get("/stat?n=3"), [&](const HttpResponse&) { ++last; });
  ASSERT_TRUE(WaitDone(third));
  for (int i = 0; i < 3; ++i) client.Poll();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST_F(HttpTest, ManyRequestsInFlightAllComplete) {
  FakeHttpServer::Route route;
  route.body = "x";
  server.Set("/stat", route);
  std::vector<std::shared_ptr<HttpCall>> calls;
  int done = 0;
  for (int i = 0; i < 12; ++i) {
    calls.push_back(client.Send(Get("/stat?i=" + std::to_string(i)),
                                [&](const HttpResponse& r) { done += r.Ok() ? 1 : 0; }));
  }
  for (auto& c : calls) ASSERT_TRUE(WaitDone(c));
  EXPECT_EQ(done, 12);
  EXPECT_EQ(server.RequestCount(), 12u);
}

TEST_F(HttpTest, DestroyingTheClientEndsWhatIsStillRunning) {
  FakeHttpServer::Route silent;
  silent.neverAnswer = true;
  server.Set("/silent", silent);
  std::shared_ptr<HttpCall> call;
  {
    CurlHttpClient shortLived;
    call = shortLived.Send(Get("/silent"));
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
  }
  EXPECT_TRUE(call->Done());
  EXPECT_EQ(call->Result().error, "cancelled");
}

// --- Redirects and the address policy -------------------------------------------------------
//
// The refused targets are "0.0.0.0": not a loopback address by the policy, yet a connection to
// it never leaves this machine (Linux delivers it to the loopback interface), so the test sends
// nothing off the machine even against a client that follows every redirect. Such a client
// would reach this fake server a second time, which is what the request counts catch.

FakeHttpServer::Route Redirect(int status, std::string location) {
  FakeHttpServer::Route r;
  r.status = status;
  r.headers = {{"Location", std::move(location)}};
  return r;
}

TEST_F(HttpTest, ARedirectToAnAddressOutsideThePolicyIsRefusedBeforeAnyConnection) {
  const std::string outside = "http://0.0.0.0:" + std::to_string(server.Port());
  FakeHttpServer::Route final;
  final.body = "reached";
  server.Set("/mail", final);
  struct Case {
    const char* name;
    HttpMethod method;
    int status;
    std::string location;
  } cases[] = {
      {"301 of a version file", HttpMethod::Get, 301, outside + "/version.txt"},
      {"302 of a version file", HttpMethod::Get, 302, outside + "/version.txt"},
      {"307 of the mailbox form", HttpMethod::Post, 307, outside + "/mail"},
      {"302 of a size request", HttpMethod::Head, 302, outside + "/patch.zip"},
      {"a scheme that is not http", HttpMethod::Get, 302, "file:///etc/passwd"},
      {"the user part hides the host", HttpMethod::Get, 302,
       "http://127.0.0.1@0.0.0.0:" + std::to_string(server.Port()) + "/mail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Set("/start", Redirect(c.status, c.location));
    const std::size_t before = server.RequestCount();
    HttpRequest r = Get("/start");
    r.method = c.method;
    r.form = {{"mail", "me@example.org"}, {"code", "493021"}};
    auto call = client.Send(r);
    ASSERT_TRUE(WaitDone(call));
    const HttpResponse& res = call->Result();
    EXPECT_FALSE(res.Ok());
    EXPECT_EQ(res.status, c.status);
    EXPECT_NE(res.error.find("redirect"), std::string::npos) << res.error;
    EXPECT_EQ(server.RequestCount(), before + 1) << "only the first hop was sent";
    // The blocking form takes the same road.
    HttpResponse blocking = client.SendBlocking(r);
    EXPECT_FALSE(blocking.error.empty());
    EXPECT_EQ(server.RequestCount(), before + 2);
  }
  // An address outside the policy is refused before any connection, as a request's own too.
  HttpRequest own;
  own.url = outside + "/mail";
  auto direct = client.Send(own);
  ASSERT_TRUE(WaitDone(direct));
  EXPECT_NE(direct->Result().error.find("refused"), std::string::npos) << direct->Result().error;
  EXPECT_EQ(direct->Result().status, 0);
  for (const auto& seen : server.Requests()) EXPECT_EQ(seen.path, "/start");
}

TEST_F(HttpTest, RedirectsInsideThePolicyAreFollowedHopByHop) {
  FakeHttpServer::Route final;
  final.body = "final";
  server.Set("/final", final);
  server.Set("/relative", Redirect(302, "/final?from=relative"));
  server.Set("/absolute", Redirect(301, server.Url("/relative")));
  server.Set("/see-other", Redirect(303, "/final"));
  server.Set("/temporary", Redirect(307, "/final"));
  server.Set("/loop", Redirect(302, "/loop"));

  auto call = client.Send(Get("/absolute"));
  ASSERT_TRUE(WaitDone(call));
  EXPECT_TRUE(call->Result().Ok()) << call->Result().FailureText();
  EXPECT_EQ(call->Result().Text(), "final");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].target, "/final?from=relative");

  // A form after 303 becomes a GET; after 307 it is posted again as it was.
  struct Case {
    const char* path;
    const char* method;
    const char* body;
  } posts[] = {{"/see-other", "GET", ""}, {"/temporary", "POST", "mail=me%40example.org"}};
  for (const Case& c : posts) {
    SCOPED_TRACE(c.path);
    HttpRequest post = Get(c.path);
    post.method = HttpMethod::Post;
    post.form = {{"mail", "me@example.org"}};
    auto p = client.Send(post);
    ASSERT_TRUE(WaitDone(p));
    EXPECT_EQ(p->Result().Text(), "final");
    EXPECT_EQ(server.Requests().back().method, c.method);
    EXPECT_EQ(server.Requests().back().body, c.body);
  }

  // A request that follows none hands the redirect back; a loop ends after the last hop.
  HttpRequest stay = Get("/temporary");
  stay.followRedirects = false;
  auto stayed = client.Send(stay);
  ASSERT_TRUE(WaitDone(stayed));
  EXPECT_EQ(stayed->Result().status, 307);
  EXPECT_FALSE(stayed->Result().Ok());
  EXPECT_EQ(server.Requests().back().path, "/temporary");
  const std::size_t before = server.RequestCount();
  auto loop = client.Send(Get("/loop"));
  ASSERT_TRUE(WaitDone(loop));
  EXPECT_NE(loop->Result().error.find("more than 10 redirects"), std::string::npos)
      << loop->Result().error;
  EXPECT_EQ(server.RequestCount(), before + 11);
}

// --- Body caps -----------------------------------------------------------------------------

TEST_F(HttpTest, AnAnswerLongerThanTheRequestsCapIsRefused) {
  const std::int64_t mib = engine::kHttpMaxBodyBytes;
  ASSERT_EQ(mib, 1 << 20);
  struct Case {
    const char* name;
    std::size_t size;
    bool announced;  // sends its Content-Length
    std::int64_t cap;
    bool ok;
  } cases[] = {
      {"a notice of exactly 1 MiB", std::size_t(mib), true, mib, true},
      {"one byte more, announced", std::size_t(mib) + 1, true, mib, false},
      {"one byte more, not announced", std::size_t(mib) + 1, false, mib, false},
      {"50 MB, not announced", 50u << 20, false, mib, false},
      {"a cap the request sets", 101, true, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHttpServer::Route route;
    route.body = std::string(c.size, 'n');
    route.sendContentLength = c.announced;
    server.Set("/notice.txt", route);
    HttpRequest r = Get("/notice.txt");
    r.maxBodyBytes = c.cap;
    auto call = client.Send(r);
    ASSERT_TRUE(WaitDone(call, 60s));
    const HttpResponse& res = call->Result();
    EXPECT_EQ(res.Ok(), c.ok) << res.FailureText();
    if (c.ok) {
      EXPECT_EQ(res.body.size(), c.size);
      continue;
    }
    EXPECT_EQ(res.error, "the answer is longer than " + std::to_string(c.cap) + " bytes; refused");
    EXPECT_TRUE(res.body.empty()) << "no part of a refused body is handed on";
  }
}

// --- Downloads to a file ------------------------------------------------------------------

class HttpDownloadTest : public HttpTest {
 protected:
  engine::HttpDownloadRequest Download(const std::string& path) {
    engine::HttpDownloadRequest d;
    d.url = server.Url(path);
    d.savePath = FileSystem::DataDir() / "oskaro_1.3.0.apk";
    d.answerTimeoutMs = 5000;
    d.readTimeoutMs = 2000;
    return d;
  }
  std::filesystem::path Temp() const { return FileSystem::DataDir() / "oskaro_1.3.0.apk.temp"; }
  std::filesystem::path Final() const { return FileSystem::DataDir() / "oskaro_1.3.0.apk"; }
};

TEST_F(HttpDownloadTest, FreshDownloadEndsAsTheFinalFile) {
  const std::string body = Body(300000);
  FakeHttpServer::Route route;
  route.body = body;
  route.supportRange = true;
  server.Set("/client.apk", route);
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  auto call = client.Download(Download("/client.apk"),
                              [&](std::int64_t c, std::int64_t t) { progress.emplace_back(c, t); });
  ASSERT_TRUE(WaitDone(call));
  const HttpResponse& r = call->Result();
  EXPECT_TRUE(r.Ok()) << r.FailureText();
  EXPECT_EQ(r.fileBytes, 300000);
  EXPECT_EQ(r.fileTotal, 300000);
  EXPECT_EQ(FileSystem::ReadText(Final()).value_or(""), body);
  EXPECT_FALSE(FileSystem::Exists(Temp()));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), (std::pair<std::int64_t, std::int64_t>(300000, 300000)));
  EXPECT_EQ(server.Requests()[0].Header("range"), "");
}

TEST_F(HttpDownloadTest, InterruptedDownloadResumesFromThePartialFile) {
  const std::string body = Body(3000000);
  FakeHttpServer::Route cut;
  cut.body = body;
  cut.supportRange = true;
  cut.closeAfterBytes = 1000000;
  server.Set("/client.apk", cut);
  auto first = client.Download(Download("/client.apk"));
  ASSERT_TRUE(WaitDone(first));
  EXPECT_FALSE(first->Result().error.empty());
  EXPECT_EQ(FileSystem::FileSize(Temp()), 1000000);
  EXPECT_FALSE(FileSystem::Exists(Final()));

  FakeHttpServer::Route whole;
  whole.body = body;
  whole.supportRange = true;
  server.Set("/client.apk", whole);
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  auto second = client.Download(Download("/client.apk"), [&](std::int64_t c, std::int64_t t) {
    progress.emplace_back(c, t);
  });
  ASSERT_TRUE(WaitDone(second));
  EXPECT_TRUE(second->Result().Ok()) << second->Result().FailureText();
  EXPECT_EQ(second->Result().status, 206);
  EXPECT_EQ(server.Requests().back().Header("range"), "bytes=1000000-");
  EXPECT_EQ(FileSystem::ReadText(Final()).value_or(""), body);
  EXPECT_FALSE(FileSystem::Exists(Temp()));
  ASSERT_FALSE(progress.empty());
  for (const auto& [current, total] : progress) {
    EXPECT_GE(current, 1000000);
    EXPECT_EQ(total, 3000000);
  }
  EXPECT_EQ(progress.back().first, 3000000);
}

TEST_F(HttpDownloadTest, ServerIgnoringTheRangeRestartsTheFileInsteadOfAppending) {
  const std::string body = Body(50000);
  FakeHttpServer::Route noRange;
  noRange.body = body;
  server.Set("/client.apk", noRange);
  ASSERT_TRUE(FileSystem::WriteText(Temp(), "stale partial bytes"));
  auto call = client.Download(Download("/client.apk"));
  ASSERT_TRUE(WaitDone(call));
  EXPECT_TRUE(call->Result().Ok()) << call->Result().FailureText();
  EXPECT_EQ(call->Result().status, 200);
  EXPECT_EQ(server.Requests()[0].Header("range"), "bytes=19-");
  EXPECT_EQ(FileSystem::ReadText(Final()).value_or(""), body);
}

TEST_F(HttpDownloadTest, PartialFileThatIsAlreadyCompleteIsMovedIntoPlace) {
  const std::string body = Body(4096);
  FakeHttpServer::Route route;
  route.body = body;
  route.supportRange = true;
  server.Set("/client.apk", route);
  ASSERT_TRUE(FileSystem::WriteText(Temp(), body));
  auto call = client.Download(Download("/client.apk"));
  ASSERT_TRUE(WaitDone(call));
  EXPECT_TRUE(call->Result().Ok()) << call->Result().FailureText();
  EXPECT_EQ(FileSystem::ReadText(Final()).value_or(""), body);
  EXPECT_FALSE(FileSystem::Exists(Temp()));
}

TEST_F(HttpDownloadTest, EmptyFileIsCompleteAtOnce) {
  server.Set("/empty.apk", FakeHttpServer::Route{});
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  auto call = client.Download(Download("/empty.apk"),
                              [&](std::int64_t c, std::int64_t t) { progress.emplace_back(c, t); });
  ASSERT_TRUE(WaitDone(call));
  EXPECT_TRUE(call->Result().Ok()) << call->Result().FailureText();
  EXPECT_EQ(FileSystem::FileSize(Final()), 0);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], (std::pair<std::int64_t, std::int64_t>(0, 0)));
}

TEST_F(HttpDownloadTest, FailuresKeepThePartialFileForTheNextAttempt) {
  FakeHttpServer::Route missing;
  missing.status = 404;
  missing.body = "<html>not here</html>";
  server.Set("/gone.apk", missing);
  ASSERT_TRUE(FileSystem::WriteText(Temp(), "partial"));
  auto call = client.Download(Download("/gone.apk"));
  ASSERT_TRUE(WaitDone(call));
  EXPECT_EQ(call->Result().error, "HTTP 404");
  EXPECT_EQ(FileSystem::ReadText(Temp()).value_or(""), "partial");
  EXPECT_FALSE(FileSystem::Exists(Final()));

  FakeHttpServer::Route stall;
  stall.body = Body(10000);
  stall.stallAfterBytes = 10;
  server.Set("/stall.apk", stall);
  auto download = Download("/stall.apk");
  download.readTimeoutMs = 150;
  FileSystem::Delete(Temp());
  auto stalled = client.Download(download);
  ASSERT_TRUE(WaitDone(stalled));
  EXPECT_EQ(stalled->Result().error.rfind("timed out", 0), 0u) << stalled->Result().error;
  EXPECT_EQ(FileSystem::FileSize(Temp()), 10);
}

TEST_F(HttpDownloadTest, ADownloadFollowsOnlyAllowedRedirectsAndWritesAtMostItsAnnouncedSize) {
  const std::string body = Body(20000);
  FakeHttpServer::Route whole;
  whole.body = body;
  server.Set("/cdn/client.apk", whole);
  FakeHttpServer::Route unannounced = whole;
  unannounced.sendContentLength = false;
  server.Set("/cdn/unannounced.apk", unannounced);
  const std::string outside = "http://0.0.0.0:" + std::to_string(server.Port());
  server.Set("/moved.apk", Redirect(302, "/cdn/client.apk"));
  server.Set("/away.apk", Redirect(302, outside + "/cdn/client.apk"));

  struct Case {
    const char* name;
    const char* path;
    std::int64_t expected;  // the size announced before, -1 for none
    const char* error;      // empty: the download succeeds
  } cases[] = {
      {"a redirect on loopback", "/moved.apk", 20000, ""},
      {"a redirect outside the policy", "/away.apk", -1, "is refused"},
      {"announced otherwise before", "/cdn/client.apk", 10000,
       "the answer announces 20000 bytes, not the 10000 announced before"},
      {"no size anywhere", "/cdn/unannounced.apk", -1, "the answer announces no size"},
      {"longer than announced before", "/cdn/unannounced.apk", 15000,
       "the answer is longer than its announced 15000 bytes"},
      {"exactly as announced before", "/cdn/unannounced.apk", 20000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSystem::Delete(Temp());
    FileSystem::Delete(Final());
    const std::size_t before = server.RequestCount();
    auto d = Download(c.path);
    d.expectedBytes = c.expected;
    auto call = client.Download(d);
    ASSERT_TRUE(WaitDone(call));
    const HttpResponse& r = call->Result();
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(r.Ok()) << r.FailureText();
      EXPECT_EQ(FileSystem::ReadText(Final()).value_or(""), body);
      continue;
    }
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_FALSE(FileSystem::Exists(Final()));
    EXPECT_LE(FileSystem::FileSize(Temp()), std::max<std::int64_t>(c.expected, 0));
    if (c.path == std::string("/away.apk")) {
      EXPECT_EQ(server.RequestCount(), before + 1);
    }
  }
}

}  // namespace

}  // namespace http_test
