/*
 * Runs the GET and POST routines against a local server and checks what reaches the shared
 * outcome, the server's request record and the log. A test sets a route, starts a routine, then
 * drives frames until the outcome is done, since nothing is delivered unless frames run. The last
 * test instead stops its routine midway and checks that the request goes with it.
 */
#include <chrono>

#include "app/AppTestEnv.h"
#include "app/HttpUtil.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"
#include "support/FakeHttpServer.h"
#include "support/ScriptedGameServer.h"

namespace http_util_test {

// The routines against a real loopback server through the libcurl client: the outcome comes
// back to the caller on the main thread, in the frame whose poll delivers it.
namespace {

using namespace std::chrono_literals;
using support::FakeHttpServer;

class HttpUtilTest : public AppTest {
 protected:
  // The base set-up resets engine state, so Init and the real client come after it; TearDown drops
  // the client before the base resets again.
  void SetUp() override {
    AppTest::SetUp();
    Utils::Init();
    engine::Http::SetClient(std::make_shared<engine::CurlHttpClient>());
  }
  void TearDown() override {
    engine::Http::Reset();
    AppTest::TearDown();
  }

  // Runs frames until the outcome is in, waiting on the client between them (no sleeps).
  bool RunUntilDone(const HttpUtil::OutcomePtr& outcome) {
    // The limit uses the steady clock because the engine's clock is fake and says nothing about
    // real network time. After 20 seconds the result is false, which callers turn into a test
    // failure.
    auto end = std::chrono::steady_clock::now() + 20s;
    while (!outcome->done) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::Http::Client().WaitForDelivery(100ms);
      engine::Engine::RunFrame();
    }
    return true;
  }

  // Each test gets a new fixture and so a new server, which is why request counts start from zero.
  FakeHttpServer server;
};

TEST_F(HttpUtilTest, GetHandsBackTheOutcome) {
  struct Case {
    int status;
    std::string body;
    bool success;
  } cases[] = {
      {200, "ok body", true}, {204, "", true}, {500, "broken", false}, {404, "nothing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    FakeHttpServer::Route route;
    route.status = c.status;
    route.body = c.body;
    // Setting the path again replaces the previous case's answer. The route is "/get" without the
    // query, though the recorded target below includes it.
    server.Set("/get", route);
    auto outcome = std::make_shared<HttpUtil::Outcome>();
    Utils::StartConroutine(HttpUtil::SendGet(server.Url("/get?x=1"), outcome));
    EXPECT_FALSE(outcome->done);  // the request never holds the caller's frame
    ASSERT_TRUE(RunUntilDone(outcome));
    EXPECT_EQ(outcome->success, c.success);
    EXPECT_EQ(outcome->status, c.status);
    EXPECT_EQ(outcome->body, c.body);
    EXPECT_EQ(outcome->error.empty(), c.success);
  }
  // Stops the test here on a wrong count, so that indexing the first request is valid.
  ASSERT_EQ(server.RequestCount(), 4u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].target, "/get?x=1");
}

TEST_F(HttpUtilTest, AnUnreachableServerIsAFailureWithItsReason) {
  auto outcome = std::make_shared<HttpUtil::Outcome>();
  Utils::StartConroutine(HttpUtil::SendGet(
      "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/x", outcome));
  ASSERT_TRUE(RunUntilDone(outcome));
  EXPECT_FALSE(outcome->success);
  // No HTTP answer arrived, so the status stays 0, which tells this failure apart from a 404 or
  // 500.
  EXPECT_EQ(outcome->status, 0);
  EXPECT_FALSE(outcome->error.empty());
}

TEST_F(HttpUtilTest, PostSendsTheFormAndLogsTheAnswerOrTheError) {
  FakeHttpServer::Route route;
  route.body = "stored";
  server.Set("/post", route);
  auto outcome = std::make_shared<HttpUtil::Outcome>();
  Utils::StartConroutine(
      HttpUtil::SendPost(server.Url("/post"), {{"name", "a b"}, {"v", "1"}}, outcome));
  ASSERT_TRUE(RunUntilDone(outcome));
  EXPECT_TRUE(outcome->success);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "POST");
  // The space is sent as %20, not as a plus sign, and the pairs keep the order they were given in.
  EXPECT_EQ(server.Requests()[0].body, "name=a%20b&v=1");
  EXPECT_TRUE(log->Contains(engine::LogKind::Log, "stored"));

  route.status = 503;
  server.Set("/post", route);
  auto failed = std::make_shared<HttpUtil::Outcome>();
  Utils::StartConroutine(HttpUtil::SendPost(server.Url("/post"), {}, failed));
  ASSERT_TRUE(RunUntilDone(failed));
  EXPECT_FALSE(failed->success);
  EXPECT_TRUE(log->Contains(engine::LogKind::Log, "HTTP 503"));
}

TEST_F(HttpUtilTest, AnOversizedAnswerOrARedirectOffThePolicyIsAFailureAndIsLogged) {
  FakeHttpServer::Route big;
  // One byte past 1048576, the smallest body that is too long. With no Content-Length sent, the
  // excess shows only as the body arrives.
  big.body = std::string((1u << 20) + 1, 'x');
  big.sendContentLength = false;
  server.Set("/big", big);
  // 0.0.0.0 is outside the address policy yet stays on this machine.
  FakeHttpServer::Route moved;
  moved.status = 302;
  moved.headers = {{"Location", "http://0.0.0.0:" + std::to_string(server.Port()) + "/post"}};
  server.Set("/moved", moved);
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {{"/big", "the answer is longer than 1048576 bytes; refused"},
               {"/moved", "the redirect to http://0.0.0.0 is refused"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto outcome = std::make_shared<HttpUtil::Outcome>();
    Utils::StartConroutine(HttpUtil::SendPost(server.Url(c.path), {}, outcome));
    ASSERT_TRUE(RunUntilDone(outcome));
    EXPECT_FALSE(outcome->success);
    EXPECT_TRUE(outcome->body.empty());
    EXPECT_NE(outcome->error.find(c.error), std::string::npos) << outcome->error;
    EXPECT_TRUE(log->Contains(engine::LogKind::Log, c.error));
  }
  // One request per case: had the redirect been followed, it would have come back to this same
  // server as a third.
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpUtilTest, AStoppedRoutineCancelsItsRequest) {
  FakeHttpServer::Route route;
  route.neverAnswer = true;
  server.Set("/slow", route);
  auto outcome = std::make_shared<HttpUtil::Outcome>();
  engine::RoutineHandle h = Utils::StartConroutine(HttpUtil::SendGet(server.Url("/slow"), outcome));
  // Waits until the server holds the request, so that the stop hits one truly in flight.
  ASSERT_TRUE(server.WaitForRequests(1, 10s));
  EXPECT_EQ(engine::Http::Client().PendingCount(), 1);
  h.Stop();
  engine::Engine::RunFrame();
  EXPECT_EQ(engine::Http::Client().PendingCount(), 0);
  // A stopped routine never marks its outcome done, so waiting for it with RunUntilDone would only
  // run into the time limit.
  EXPECT_FALSE(outcome->done);
}

}  // namespace

}  // namespace http_util_test
