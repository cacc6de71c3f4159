// The local account service as a real process on 127.0.0.1: its replies are what the account
// service client reads (a mailbox code becomes a session and a token, the token passes the
// token check of a later start, wrong proofs are refused) and its server list is one the
// server list reads. Idle and slow clients hold up no other request, and a request that does
// not arrive within its deadline is cut off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "RawHttpClient.h"
#include "common/AccountService.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"
#include "engine/Json.h"
#include "login/ServerMgr.h"

namespace {

class AccountServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::execl(ACCOUNT_SERVICE_EXE, ACCOUNT_SERVICE_EXE, "--port", "0", "--files",
              ACCOUNT_SERVICE_FILES, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    stream = ::fdopen(out[0], "r");
    char line[256] = {0};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    std::string first = line;
    auto colon = first.rfind(':');
    ASSERT_NE(first.find("listening on http://127.0.0.1:"), std::string::npos) << first;
    port = static_cast<std::uint16_t>(std::stoi(first.substr(colon + 1)));
    base = "http://127.0.0.1:" + std::to_string(port);
  }
  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    if (stream) std::fclose(stream);
  }

  engine::HttpResponse Post(const std::string& path, engine::HttpForm form) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    r.url = base + path;
    r.form = std::move(form);
    r.totalTimeoutMs = 10000;
    return client.SendBlocking(r);
  }
  engine::Json::Value Json(const engine::HttpResponse& r) {
    EXPECT_TRUE(r.Ok()) << r.FailureText();
    return engine::Json::Parse(r.Text()).value_or(engine::Json::Value());
  }

  pid_t pid = -1;
  FILE* stream = nullptr;
  std::uint16_t port = 0;
  std::string base;
  engine::CurlHttpClient client;
};

TEST_F(AccountServiceTest, AMailboxCodeBecomesASessionWhoseTokenPassesTheNextTokenCheck) {
  EXPECT_EQ(Json(Post("/auth/getMail", {{"mailbox", "nobody"}}))["code"], "1");
  EXPECT_EQ(Json(Post("/auth/getMail", {{"mailbox", "a@b.c"}}))["code"], "0");
  auto wrong = Json(Post(
      "/auth/checkMail",
      {{"mailbox", "a@b.c"}, {"captcha", "000000"}, {"channel", "sample"}, {"deviceUID", "d"}}));
  EXPECT_EQ(wrong["code"], "2");
  auto ok = Json(Post(
      "/auth/checkMail",
      {{"mailbox", "a@b.c"}, {"captcha", "123456"}, {"channel", "sample"}, {"deviceUID", "d"}}));
  ASSERT_EQ(ok["code"], "0");
  ASSERT_TRUE(ok["user_id"].is_string());
  ASSERT_TRUE(ok["token"].is_string());
  EXPECT_TRUE(ok["session"].is_string());
  EXPECT_TRUE(ok["recommended"].is_boolean());
  EXPECT_TRUE(ok["beRecommendedRoleId"].is_string());
  // The code is used up.
  EXPECT_EQ(Json(Post("/auth/checkMail", {{"mailbox", "a@b.c"}, {"captcha", "123456"}}))["code"],
            "2");

  std::string user = ok["user_id"], token = ok["token"];
  auto check =
      Json(Post("/auth/checkToken", {{"user_id", user}, {"token", token}, {"isTest", "false"}}));
  EXPECT_EQ(check["code"], "0");
  EXPECT_EQ(check["user_id"], user);
  EXPECT_TRUE(check["data"].is_string());
  EXPECT_EQ(Json(Post("/auth/checkToken",
                      {{"user_id", user}, {"token", "forged"}, {"isTest", "false"}}))["code"],
            "1");
  EXPECT_EQ(Json(Post("/auth/checkToken", {{"user_id", "tester"},
                                           {"token", "oskaro-test-token"},
                                           {"isTest", "true"}}))["code"],
            "0");
}

TEST_F(AccountServiceTest, IdentityTokenChecks) {
  EXPECT_EQ(Json(Post("/auth/apple", {{"apple_identity_token", "x"}}))["code"], "0");
  EXPECT_EQ(Json(Post("/auth/google", {{"google_identity_token", ""}}))["code"], "3");
  engine::HttpRequest r;
  r.url = base + "/auth/nothing";
  r.method = engine::HttpMethod::Post;
  r.totalTimeoutMs = 10000;
  EXPECT_EQ(client.SendBlocking(r).status, 404);
}

TEST_F(AccountServiceTest, TheServerListAndTheNoticeAreServed) {
  engine::HttpRequest r;
  r.url = base + "/update/serverlist.xml?v=123";
  r.totalTimeoutMs = 10000;
  engine::HttpResponse list = client.SendBlocking(r);
  ASSERT_TRUE(list.Ok()) << list.FailureText();
  std::vector<std::int32_t> ids;
  std::map<std::int32_t, ServerCfg> cfgs;
  ASSERT_TRUE(ServerMgr::Instance().ParseList(list.Text(), ids, cfgs));
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(cfgs[1].host, "127.0.0.1");
  ServerMgr::Reset();
  r.url = base + "/update/notice.txt?v=123";
  engine::HttpResponse notice = client.SendBlocking(r);
  ASSERT_TRUE(notice.Ok());
  EXPECT_FALSE(notice.Text().empty());
}

TEST_F(AccountServiceTest, IdleAndSlowClientsHoldUpNoOtherRequest) {
  // One connection that says nothing, one that sends its request a byte now and then.
  auto slow = rawhttp::OpenClients(port, 1, "");
  auto more = rawhttp::OpenClients(port, 1, "POST /auth/getMail HTTP/1.1\r\nX-Slow: ");
  slow.push_back(std::move(more.front()));
  const std::string body = "mailbox=a%40b.c";
  const std::string answer = rawhttp::AnswerWhileTrickling(
      port,
      "POST /auth/getMail HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: " +
          std::to_string(body.size()) + "\r\n\r\n" + body,
      slow);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_TRUE(answer.ends_with("{\"code\":\"0\"}")) << answer;
}

// The service in this process, with a short request deadline.
class AccountServiceHostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::AccountServiceOptions options;
    options.port = 0;
    options.limits.requestDeadlineMs = 200;
    service = std::make_unique<tools::AccountService>(options);
    ASSERT_TRUE(service->Start()) << service->Error();
  }
  std::unique_ptr<tools::AccountService> service;
};

TEST_F(AccountServiceHostileTest, ARequestThatDoesNotArriveInTimeIsCutOff) {
  const struct {
    const char* name;
    const char* sent;
    bool trickle;        // then a byte now and then, never the end
    const char* answer;  // how the answer starts, when one is certain to be read
  } cases[] = {
      {"silent after half a head", "POST /auth/getMail HTTP/1.1\r\n", false,
       "HTTP/1.1 408 Request Timeout\r\n"},
      {"a head sent a byte at a time", "POST /auth/getMail HTTP/1.1\r\nX-Slow: ", true, ""},
      {"a body sent a byte at a time",
       "POST /auth/getMail HTTP/1.1\r\nContent-Length: 1000\r\n\r\nmailbox=", true, ""},
      {"a body larger than the cap",
       "POST /auth/getMail HTTP/1.1\r\nContent-Length: 100000\r\n\r\n", false,
       "HTTP/1.1 413 Payload Too Large\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawhttp::Client client(service->Port());
    ASSERT_TRUE(client.Send(c.sent));
    if (c.trickle) {
      EXPECT_TRUE(client.TrickleUntilEnded());
    } else {
      EXPECT_EQ(client.Answer().rfind(c.answer, 0), 0u) << client.Received();
    }
  }
  // The service still answers.
  rawhttp::Client client(service->Port());
  ASSERT_TRUE(
      client.Send("POST /auth/apple HTTP/1.1\r\nContent-Length: 22\r\n\r\n"
                  "apple_identity_token=x"));
  EXPECT_NE(client.Answer().find("\"code\":\"0\""), std::string::npos) << client.Received();
}

TEST_F(AccountServiceHostileTest, AUserIdThatIsNotTextIsAnsweredAsJson) {
  auto answer = service->Handle("POST", "/auth/checkToken",
                                "user_id=%FF&token=oskaro-test-token&isTest=true");
  EXPECT_EQ(answer.status, 200);
  auto json = engine::Json::Parse(answer.body);
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["code"], "0");
}

}  // namespace
