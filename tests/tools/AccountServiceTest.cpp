// The local account service as a real process on 127.0.0.1: its replies are what the account
// service client reads (a mailbox code becomes a session and a token, the token passes the
// token check of a later start, wrong proofs are refused) and its server list is one the
// server list reads; the permit request names the permit page it serves. With a data folder
// the accounts and tokens outlive a restart of the process and a mailbox keeps its user id.
// Idle and slow clients hold up no other request, and a request that does not arrive within
// its deadline is cut off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RawHttpClient.h"
#include "common/AccountService.h"
#include "engine/Http.h"
#include "engine/HttpCurl.h"
#include "engine/Json.h"
#include "login/ServerMgr.h"

namespace account_service_test {

namespace {

class AccountServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override { Stop(); }

  // Starts the service with these options after --port 0 and --files; its port from the first
  // line it prints.
  void Launch(std::vector<std::string> more = {}) {
    std::vector<std::string> args{ACCOUNT_SERVICE_EXE, "--port", "0", "--files",
                                  ACCOUNT_SERVICE_FILES};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::execv(ACCOUNT_SERVICE_EXE, argv.data());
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
  // Stops the service (SIGTERM) and waits for it; what it printed after its first line.
  std::string Stop() {
    std::string printed;
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
      pid = -1;
    }
    if (stream) {
      char line[512];
      while (std::fgets(line, sizeof line, stream) != nullptr) printed += line;
      std::fclose(stream);
      stream = nullptr;
    }
    return printed;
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

// An SMS code is the service's option; it is used up by its check, and the log names the number
// it went to, never the code.
TEST_F(AccountServiceTest, AnSmsCodeIsCheckedOnceAndNeverLogged) {
  Stop();
  Launch({"--sms-code", "908172"});
  struct Case {
    const char* path;
    engine::HttpForm form;
    const char* code;
  };
  const Case cases[] = {
      {"/auth/getSms", {{"zone", "86"}, {"phone", "1380013"}}, "0"},
      {"/auth/getSms", {{"zone", "86"}, {"phone", "138-0013"}}, "1"},
      {"/auth/getSms", {{"zone", ""}, {"phone", "1380013"}}, "1"},
      {"/auth/checkSms", {{"zone", "86"}, {"phone", "1380013"}, {"code", "123456"}}, "2"},
      {"/auth/checkSms", {{"zone", "1"}, {"phone", "1380013"}, {"code", "908172"}}, "2"},
      {"/auth/checkSms", {{"zone", "86"}, {"phone", "1380013"}, {"code", "908172"}}, "0"},
      // Used up.
      {"/auth/checkSms", {{"zone", "86"}, {"phone", "1380013"}, {"code", "908172"}}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" ") + c.form[1].second);
    EXPECT_EQ(Json(Post(c.path, c.form))["code"], c.code);
  }
  const std::string printed = Stop();
  EXPECT_NE(printed.find("sent an SMS code to +86 1380013"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("908172"), std::string::npos) << printed;
}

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

// The sample's test account (test_account.json of the files folder): its mailbox, in any case,
// always logs in as the file's user id, which the game server counts as its GM account.
TEST_F(AccountServiceTest, TheTestAccountsMailboxHasTheFilesUserId) {
  auto login = [this](const std::string& box) {
    EXPECT_EQ(Json(Post("/auth/getMail", {{"mailbox", box}}))["code"], "0");
    return Json(Post("/auth/checkMail", {{"mailbox", box}, {"captcha", "123456"}}));
  };
  EXPECT_EQ(login("tester@sample.test")["user_id"], "10000000");
  EXPECT_EQ(login("Tester@Sample.TEST")["user_id"], "10000000");
  auto other = login("player@example.com");
  ASSERT_EQ(other["code"], "0");
  EXPECT_NE(other["user_id"], "10000000");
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

TEST_F(AccountServiceTest, ThePermitRequestNamesThePermitPageItServes) {
  engine::HttpRequest r;
  r.url = base + "/auth/permit";
  r.headers = {{"c_type", "0"}, {"ai", "x"}, {"device", "d"}};
  r.totalTimeoutMs = 10000;
  auto answer = Json(client.SendBlocking(r));
  EXPECT_EQ(answer["code"], "SUCCESS");
  ASSERT_TRUE(answer["data"].is_string());
  EXPECT_EQ(answer["data"], base + "/auth/permitPage");
  r.url = answer["data"];
  engine::HttpResponse page = client.SendBlocking(r);
  ASSERT_TRUE(page.Ok()) << page.FailureText();
  for (const char* field : {"name=\"account\"", "name=\"ticket\"", "/auth/permitDone"})
    EXPECT_NE(page.Text().find(field), std::string::npos) << field;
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

// The accounts and their tokens in the service's data folder, across a restart of the process.
class AccountServiceDataTest : public AccountServiceTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/account_service_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    Launch({"--data", (dir / "data").string()});
  }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(dir);
  }
  void Restart(const std::string& folder = "data") {
    Stop();
    Launch({"--data", (dir / folder).string()});
  }
  // A mailbox login: the user id and the token.
  std::pair<std::string, std::string> MailLogin(const std::string& box) {
    EXPECT_EQ(Json(Post("/auth/getMail", {{"mailbox", box}}))["code"], "0");
    auto ok = Json(Post("/auth/checkMail", {{"mailbox", box}, {"captcha", "123456"}}));
    EXPECT_EQ(ok["code"], "0") << box;
    if (!ok["user_id"].is_string() || !ok["token"].is_string()) return {};
    return {ok["user_id"], ok["token"]};
  }
  std::string CheckToken(const std::string& user, const std::string& token) {
    return Json(Post("/auth/checkToken",
                     {{"user_id", user}, {"token", token}, {"isTest", "false"}}))["code"];
  }
  std::filesystem::path dir;
};

TEST_F(AccountServiceDataTest, AccountsAndTokensOutliveARestart) {
  const auto [a, tokenA] = MailLogin("a@b.c");
  const auto [b, tokenB] = MailLogin("b@b.c");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  // The file holds the tokens: nobody but its owner reads it.
  const auto file = dir / "data" / "accounts.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Restart();
  // The stored logins still pass; a mailbox keeps its id, however it is typed, and a new
  // mailbox gets an id nobody had.
  EXPECT_EQ(CheckToken(a, tokenA), "0");
  EXPECT_EQ(CheckToken(b, tokenB), "0");
  EXPECT_EQ(CheckToken(a, tokenB), "1");
  EXPECT_EQ(MailLogin("B@b.c").first, b);
  const auto [c, tokenC] = MailLogin("c@b.c");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  // A token issued anew replaces the old one.
  EXPECT_EQ(CheckToken(b, tokenB), "1");

  // The id is the mailbox's, not the order of logins: another service, the other way round.
  Restart("other");
  EXPECT_EQ(MailLogin("c@b.c").first, c);
  EXPECT_EQ(MailLogin("b@b.c").first, b);
  EXPECT_EQ(MailLogin("a@b.c").first, a);
}

TEST_F(AccountServiceDataTest, AnUnreadableFileIsSetAsideAndTheServiceStartsEmpty) {
  const auto [a, token] = MailLogin("a@b.c");
  Stop();
  const auto file = dir / "data" / "accounts.json";
  for (const char* text : {"{\"accounts\": [1, 2]}", "not json", "{\"tokens\": {\"1\": 5}}"}) {
    SCOPED_TRACE(text);
    { std::ofstream(file) << text; }
    Launch({"--data", (dir / "data").string()});
    EXPECT_EQ(CheckToken(a, token), "1");
    EXPECT_NE(Stop().find("accounts.json cannot be read"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "accounts.json.broken"));
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "accounts.json.broken.2"));
  Launch({"--data", (dir / "data").string()});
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

}  // namespace account_service_test
