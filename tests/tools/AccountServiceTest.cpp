// The local account service as a real process on 127.0.0.1: its replies are what the account
// service client reads (a mailbox code becomes a session and a token, the token passes the
// token check of a later start, wrong proofs are refused) and its server list is one the
// server list reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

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
    base = "http://127.0.0.1:" + std::to_string(std::stoi(first.substr(colon + 1)));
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

}  // namespace
