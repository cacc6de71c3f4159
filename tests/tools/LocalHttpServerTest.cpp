// The connection handling of the local services: requests it cannot read and handlers that
// fail get an answer and a log line, and the server goes on.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <vector>

#include "RawHttpClient.h"
#include "common/LocalHttpServer.h"

namespace local_http_server_test {

namespace {

// One server takes the cases in turn, so each later answer also shows that the failures before it
// did not stop the service.
TEST(LocalHttpServerTest, BadRequestsAndFailingHandlersAreAnsweredAndLogged) {
  std::mutex mutex;
  std::vector<std::string> log;
  // Port 0 lets the system pick a free port, read back through Port(). The mutex and log are
  // declared first because the log callback holds references to them and they must outlive the
  // server.
  tools::LocalHttpServer server(
      0, {},
      [](const tools::LocalHttpRequest& request, tools::LocalHttpConnection& connection) {
        if (request.path == "/fail") throw std::runtime_error("no answer for this");
        connection.SendReply(200, request.body);
      },
      [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(line);
      });
  ASSERT_TRUE(server.Start()) << server.Error();
  const struct {
    const char* sent;
    const char* answer;  // how the answer starts
  } cases[] = {
      {"GET /fail HTTP/1.1\r\n\r\n", "HTTP/1.1 500 Internal Server Error\r\n"},
      {"\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"GET\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"POST /echo HTTP/1.1\r\nContent-Length: 2x\r\n\r\nab", "HTTP/1.1 400 Bad Request\r\n"},
      {"POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
       "HTTP/1.1 400 Bad Request\r\n"},
      {"POST /echo HTTP/1.1\r\ncontent-LENGTH:  2 \r\n\r\nabcd", "HTTP/1.1 200 OK\r\n"},
  };
  // A length of "2x" or one of twenty digits gets 400, while odd header case and spaces around the
  // 2 are accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    rawhttp::Client client(server.Port());
    ASSERT_TRUE(client.Send(c.sent));
    // rfind from position 0 matches only a prefix, so headers and body are not compared here.
    EXPECT_EQ(client.Answer().rfind(c.answer, 0), 0u) << client.Received();
  }
  // Four bytes follow a declared length of 2, so the echoed body must stop at "ab".
  rawhttp::Client echo(server.Port());
  ASSERT_TRUE(echo.Send("POST /echo HTTP/1.1\r\nContent-Length: 2\r\n\r\nabcd"));
  EXPECT_TRUE(echo.Answer().ends_with("\r\n\r\nab"));
  std::lock_guard<std::mutex> lock(mutex);
  // The whole log is compared: the throwing handler leaves one line, the 400 answers none.
  EXPECT_EQ(
      log,
      (std::vector<std::string>{"[LocalHttpServer.Serve] GET /fail failed: no answer for this"}));
}

}  // namespace

}  // namespace local_http_server_test
