#include "common/UpdateService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tools {

namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Status(int code) {
  switch (code) {
    case 200:
      return "200 OK";
    case 206:
      return "206 Partial Content";
    case 404:
      return "404 Not Found";
    case 405:
      return "405 Method Not Allowed";
    case 416:
      return "416 Range Not Satisfiable";
    default:
      return "400 Bad Request";
  }
}

std::string Reply(int code, const std::string& body, bool head, const std::string& extra = {},
                  std::int64_t length = -1) {
  std::ostringstream out;
  out << "HTTP/1.1 " << Status(code) << "\r\n"
      << "Content-Length: " << (length >= 0 ? length : static_cast<std::int64_t>(body.size()))
      << "\r\n"
      << extra << "Connection: close\r\n\r\n";
  if (!head) out << body;
  return out.str();
}

// A relative request path that stays inside the folder: no empty, "." or ".." parts.
bool SafeParts(const std::string& rel) {
  if (rel.empty() || rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos)
    return false;
  std::stringstream parts(rel);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return rel.back() != '/';
}

}  // namespace

UpdateService::UpdateService(fs::path root, std::uint16_t port, std::string announcedVersion)
    : mRoot(std::move(root)), mPort(port), mVersion(std::move(announcedVersion)) {}

UpdateService::~UpdateService() {
  Stop();
}

bool UpdateService::Start() {
  mListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (mListenFd < 0) {
    mError = std::strerror(errno);
    return false;
  }
  int one = 1;
  ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(mPort);
  if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(mListenFd, 16) != 0) {
    mError = std::string("cannot listen on 127.0.0.1:") + std::to_string(mPort) + ": " +
             std::strerror(errno);
    ::close(mListenFd);
    mListenFd = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
  mPort = ntohs(addr.sin_port);
  mAccept = std::thread([this] { AcceptLoop(); });
  return true;
}

void UpdateService::Stop() {
  mStopping = true;
  if (mAccept.joinable()) mAccept.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    connections.swap(mConnections);
  }
  for (auto& t : connections)
    if (t.joinable()) t.join();
  if (mListenFd >= 0) ::close(mListenFd);
  mListenFd = -1;
}

void UpdateService::AcceptLoop() {
  while (!mStopping) {
    pollfd p{mListenFd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    int fd = ::accept(mListenFd, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mMutex);
    // Each connection ends within its read time-out: reap them now and then.
    if (mConnections.size() >= 64) {
      for (auto& t : mConnections) t.join();
      mConnections.clear();
    }
    mConnections.emplace_back([this, fd] { Serve(fd); });
  }
}

void UpdateService::Serve(int fd) {
  std::string request;
  char buf[4096];
  // The request head, read with a time-out so a silent client cannot hold the thread.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !mStopping) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  if (request.find("\r\n\r\n") != std::string::npos) {
    const std::string answer = Answer(request);
    std::size_t sent = 0;
    while (sent < answer.size()) {
      ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ++mServed;
  }
  ::close(fd);
}

std::string UpdateService::Answer(const std::string& request) const {
  std::istringstream in(request);
  std::string method, target, version;
  in >> method >> target >> version;
  const bool head = method == "HEAD";
  if (method != "GET" && !head) return Reply(405, "", false);
  std::string range;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line != "\r" && !line.empty()) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Lower(line.substr(0, colon)) == "range") {
      range = line.substr(colon + 1);
      while (!range.empty() && (range.front() == ' ')) range.erase(0, 1);
      while (!range.empty() && (range.back() == '\r' || range.back() == ' ')) range.pop_back();
    }
  }
  std::string path = target.substr(0, target.find('?'));
  const std::string prefix = kPrefix;
  if (path.rfind(prefix, 0) != 0) return Reply(404, "not found\n", head);
  const std::string rel = path.substr(prefix.size());
  std::string body;
  if (rel == "version.txt" && !mVersion.empty()) {
    body = mVersion + "\n";
  } else {
    if (!SafeParts(rel)) return Reply(404, "not found\n", head);
    const fs::path file = mRoot / rel;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Reply(404, "not found\n", head);
    std::ifstream f(file, std::ios::binary);
    body.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  if (range.rfind("bytes=", 0) == 0 && range.find(',') == std::string::npos) {
    std::string wanted = range.substr(6);
    auto dash = wanted.find('-');
    std::int64_t first = -1;
    try {
      if (dash != std::string::npos && dash > 0) first = std::stoll(wanted.substr(0, dash));
    } catch (const std::exception&) {
      first = -1;
    }
    const auto size = static_cast<std::int64_t>(body.size());
    if (first >= size) {
      return Reply(416, "", head, "Content-Range: bytes */" + std::to_string(size) + "\r\n", 0);
    }
    if (first >= 0) {
      std::int64_t last = size - 1;
      if (dash + 1 < wanted.size()) {
        try {
          last = std::min<std::int64_t>(last, std::stoll(wanted.substr(dash + 1)));
        } catch (const std::exception&) {
        }
      }
      if (last >= first) {
        std::string part = body.substr(static_cast<std::size_t>(first),
                                       static_cast<std::size_t>(last - first + 1));
        return Reply(206, part, head,
                     "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) +
                         "/" + std::to_string(size) + "\r\n");
      }
    }
  }
  return Reply(200, body, head, "Accept-Ranges: bytes\r\n");
}

}  // namespace tools
