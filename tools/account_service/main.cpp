// account_service: the local account service of the sample package, for the run command and
// the tests. It listens on 127.0.0.1 only and serves
//   GET  /update/serverlist.xml, /update/notice.txt   the files of --files (query ignored)
//   POST /auth/getToken, /auth/checkToken             login tokens
//   POST /auth/getMail, /auth/checkMail               mailbox verification codes
//   POST /auth/apple, /auth/google                    identity-token checks
// Every POST answers a JSON object whose "code" is a string ("0" success). Accounts live in
// memory: a successful check issues a token, which the token check of a later start accepts
// while this process runs. The mailbox code is fixed (--mail-code, "123456" by default), the
// test platform's token is --test-token ("oskaro-test-token" by default).
//
//   account_service [--port N] [--files DIR] [--mail-code CODE] [--test-token TOKEN]
//
// --port 0 lets the system choose; the first line on standard output is
// "account_service: listening on http://127.0.0.1:PORT". No secret is printed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "engine/Json.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

struct Options {
  int port = 8081;
  std::filesystem::path files;
  std::string mailCode = "123456";
  std::string testToken = "oskaro-test-token";
};

std::string UrlDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() &&
               std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::map<std::string, std::string> ParseForm(const std::string& body) {
  std::map<std::string, std::string> form;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t amp = body.find('&', start);
    std::string pair =
        body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!pair.empty()) {
      std::size_t eq = pair.find('=');
      form[UrlDecode(pair.substr(0, eq))] =
          eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return form;
}

struct Answer {
  int status = 200;
  std::string type = "application/json";
  std::string body;
};

class Service {
 public:
  explicit Service(Options o) : opt(std::move(o)), rng(std::random_device{}()) {}

  Answer Handle(const std::string& method, const std::string& path, const std::string& body) {
    if (method == "GET" || method == "HEAD") {
      for (const char* name : {"serverlist.xml", "notice.txt"}) {
        if (path == std::string("/update/") + name || path == std::string("/") + name)
          return File(name);
      }
      return {404, "text/plain", "not found\n"};
    }
    if (method != "POST") return {405, "text/plain", "method not allowed\n"};
    auto form = ParseForm(body);
    if (path == "/auth/checkToken") return CheckToken(form);
    if (path == "/auth/getToken") return Reply({{"code", "0"}, {"token", Issue(form["user_id"])}});
    if (path == "/auth/getMail") {
      const std::string& box = form["mailbox"];
      if (box.find('@') == std::string::npos) return Reply({{"code", "1"}});
      mailCodes[box] = opt.mailCode;
      return Reply({{"code", "0"}});
    }
    if (path == "/auth/checkMail") {
      auto it = mailCodes.find(form["mailbox"]);
      if (it == mailCodes.end() || it->second != form["captcha"]) return Reply({{"code", "2"}});
      mailCodes.erase(it);
      return Session("mail:" + form["mailbox"]);
    }
    if (path == "/auth/apple" || path == "/auth/google") {
      const std::string& token =
          form[path == "/auth/apple" ? "apple_identity_token" : "google_identity_token"];
      if (token.empty()) return Reply({{"code", "3"}});
      return Session(path.substr(6) + ":" + token.substr(0, 16));
    }
    return {404, "text/plain", "not found\n"};
  }

 private:
  Answer File(const std::string& name) {
    if (opt.files.empty()) return {404, "text/plain", "no files\n"};
    std::ifstream in(opt.files / name, std::ios::binary);
    if (!in) return {404, "text/plain", "not found\n"};
    std::ostringstream ss;
    ss << in.rdbuf();
    return {200, name.ends_with(".xml") ? "application/xml" : "text/plain; charset=utf-8",
            ss.str()};
  }

  std::string Random() {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) s += hex[rng() % 16];
    return s;
  }

  std::string Issue(const std::string& user) {
    std::string token = Random();
    tokens[user] = token;
    return token;
  }

  static Answer Reply(const engine::Json::Value& json) {
    return {200, "application/json", json.dump()};
  }

  Answer Session(const std::string& account) {
    std::string& user = users[account];
    if (user.empty()) user = std::to_string(10000 + users.size());
    return Reply({{"code", "0"},
                  {"user_id", user},
                  {"session", Random()},
                  {"token", Issue(user)},
                  {"recommended", false},
                  {"beRecommendedRoleId", "0"}});
  }

  Answer CheckToken(std::map<std::string, std::string>& form) {
    const std::string& user = form["user_id"];
    const std::string& token = form["token"];
    bool ok = false;
    if (form["isTest"] == "true") {
      ok = !user.empty() && token == opt.testToken;
    } else {
      auto it = tokens.find(user);
      ok = it != tokens.end() && !token.empty() && it->second == token;
    }
    if (!ok) return Reply({{"code", "1"}, {"data", "unknown token"}});
    return Reply({{"code", "0"},
                  {"user_id", user},
                  {"session", Random()},
                  {"recommended", false},
                  {"beRecommendedRoleId", "0"},
                  {"data", "ok"}});
  }

  Options opt;
  std::mt19937_64 rng;
  std::map<std::string, std::string> tokens;     // user id -> token
  std::map<std::string, std::string> users;      // account -> user id
  std::map<std::string, std::string> mailCodes;  // mailbox -> code
};

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    default:
      return "Error";
  }
}

bool SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads one request (5 s per read, 64 KB at most) and answers it.
void Serve(int fd, Service& service) {
  constexpr std::size_t kLimit = 64 * 1024;
  std::string data;
  std::size_t headerEnd = std::string::npos;
  std::size_t need = 0;
  char buf[4096];
  for (;;) {
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > kLimit) {
      SendAll(fd,
              "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
    if (headerEnd == std::string::npos &&
        (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      std::string head = data.substr(0, headerEnd);
      for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::size_t cl = head.find("\ncontent-length:");
      if (cl != std::string::npos) need = std::strtoul(head.c_str() + cl + 16, nullptr, 10);
      if (need > kLimit) need = kLimit;
    }
  }
  std::istringstream line(data.substr(0, data.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  std::string path = target.substr(0, target.find('?'));
  std::string body = data.substr(headerEnd + 4, need);
  Answer a = method.empty() ? Answer{400, "text/plain", "bad request\n"}
                            : service.Handle(method, path, body);
  std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + Reason(a.status) +
                    "\r\nContent-Type: " + a.type +
                    "\r\nContent-Length: " + std::to_string(a.body.size()) +
                    "\r\nConnection: close\r\n\r\n";
  if (method != "HEAD") out += a.body;
  SendAll(fd, out);
  std::cout << "account_service: " << method << " " << path << " " << a.status << "\n"
            << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "account_service: " << name << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port")
      opt.port = std::atoi(value("--port").c_str());
    else if (arg == "--files")
      opt.files = value("--files");
    else if (arg == "--mail-code")
      opt.mailCode = value("--mail-code");
    else if (arg == "--test-token")
      opt.testToken = value("--test-token");
    else {
      std::cerr << "usage: account_service [--port N] [--files DIR] [--mail-code CODE] "
                   "[--test-token TOKEN]\n";
      return 2;
    }
  }
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(opt.port));
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(fd, 16) != 0) {
    std::cerr << "account_service: cannot listen on 127.0.0.1:" << opt.port << ": "
              << std::strerror(errno) << "\n";
    return 1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  std::cout << "account_service: listening on http://127.0.0.1:" << ntohs(addr.sin_port) << "\n"
            << std::flush;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Service service(opt);
  while (!gStop) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    int client = ::accept(fd, nullptr, nullptr);
    if (client < 0) continue;
    Serve(client, service);
    ::close(client);
  }
  ::close(fd);
  return 0;
}
