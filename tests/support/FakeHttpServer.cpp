#include "support/FakeHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace support {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 416:
      return "Range Not Satisfiable";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

bool ParseLong(std::string_view s, long long& out) {
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::string FakeHttpServer::Request::Header(std::string_view name) const {
  std::string wanted = Lower(std::string(name));
  for (const auto& [key, value] : headers) {
    if (key == wanted) return value;
  }
  return {};
}

FakeHttpServer::FakeHttpServer() {
  if (::pipe(mWakePipe) != 0) throw std::runtime_error("FakeHttpServer: pipe failed");
  mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (mListenFd < 0) throw std::runtime_error("FakeHttpServer: socket failed");
  int one = 1;
  ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(mListenFd, 64) != 0) {
    throw std::runtime_error("FakeHttpServer: bind/listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
  mPort = ntohs(addr.sin_port);
  mAcceptThread = std::thread([this] { AcceptLoop(); });
}

FakeHttpServer::~FakeHttpServer() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
    // Wake connections blocked in reads or holds.
    for (int fd : mOpenFds) ::shutdown(fd, SHUT_RDWR);
  }
  mCond.notify_all();
  char byte = 1;
  [[maybe_unused]] auto n = ::write(mWakePipe[1], &byte, 1);
  if (mAcceptThread.joinable()) mAcceptThread.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mMutex);
    connections.swap(mConnections);
  }
  for (auto& t : connections) t.join();
  ::close(mListenFd);
  ::close(mWakePipe[0]);
  ::close(mWakePipe[1]);
}

std::string FakeHttpServer::Url(std::string_view pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(mPort) + std::string(pathAndQuery);
}

void FakeHttpServer::Set(const std::string& path, Route route) {
  SetHandler(path, [route](const Request&) { return route; });
}

void FakeHttpServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(mMutex);
  mRoutes[path] = std::move(handler);
}

std::vector<FakeHttpServer::Request> FakeHttpServer::Requests() const {
  std::lock_guard lock(mMutex);
  return mRequests;
}

std::size_t FakeHttpServer::RequestCount() const {
  std::lock_guard lock(mMutex);
  return mRequests.size();
}

bool FakeHttpServer::WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mMutex);
  return mCond.wait_for(lock, timeout, [&] { return mRequests.size() >= n; });
}

void FakeHttpServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{mListenFd, POLLIN, 0}, {mWakePipe[0], POLLIN, 0}};
    int rc = ::poll(fds, 2, -1);
    if (rc < 0 && errno == EINTR) continue;
    {
      std::lock_guard lock(mMutex);
      if (mStopping) return;
    }
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mMutex);
    if (mStopping) {
      ::close(fd);
      return;
    }
    mOpenFds.push_back(fd);
    mConnections.emplace_back([this, fd] { Serve(fd); });
  }
}

bool FakeHttpServer::SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Keeps the connection open without a word until the client leaves or the server stops.
void FakeHttpServer::Hold(int fd) {
  for (;;) {
    {
      std::lock_guard lock(mMutex);
      if (mStopping) return;
    }
    pollfd p{fd, POLLIN, 0};
    int rc = ::poll(&p, 1, 50);
    if (rc > 0) {
      char buf[512];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;  // the client closed
    }
  }
}

void FakeHttpServer::Serve(int fd) {
  auto finish = [&] {
    std::lock_guard lock(mMutex);
    mOpenFds.erase(std::remove(mOpenFds.begin(), mOpenFds.end(), fd), mOpenFds.end());
    ::close(fd);
  };

  // Read the head, then as much body as Content-Length says.
  std::string data;
  std::size_t headEnd = std::string::npos;
  char buf[4096];
  while (headEnd == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return finish();
    data.append(buf, static_cast<std::size_t>(n));
    headEnd = data.find("\r\n\r\n");
    if (data.size() > (1u << 20)) return finish();
  }
  Request req;
  std::string head = data.substr(0, headEnd);
  std::size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  {
    auto sp1 = requestLine.find(' ');
    auto sp2 = requestLine.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return finish();
    req.method = requestLine.substr(0, sp1);
    req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    auto q = req.target.find('?');
    req.path = req.target.substr(0, q);
    req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
  }
  std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(pos, end - pos);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      req.headers.emplace_back(Lower(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    pos = end + 2;
  }
  long long bodyLength = 0;
  ParseLong(req.Header("content-length"), bodyLength);
  req.body = data.substr(headEnd + 4);
  while (static_cast<long long>(req.body.size()) < bodyLength) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    req.body.append(buf, static_cast<std::size_t>(n));
  }

  Handler handler;
  {
    std::lock_guard lock(mMutex);
    mRequests.push_back(req);
    auto it = mRoutes.find(req.path);
    if (it != mRoutes.end()) handler = it->second;
  }
  mCond.notify_all();

  Route route;
  if (handler) {
    route = handler(req);
  } else {
    route.status = 404;
    route.body = "not found";
  }
  if (route.neverAnswer) {
    Hold(fd);
    return finish();
  }

  int status = route.status;
  std::string body = route.body;
  std::string extra;
  const long long size = static_cast<long long>(route.body.size());
  std::string range = req.Header("range");
  if (route.supportRange && status == 200 && range.rfind("bytes=", 0) == 0) {
    std::string spec = range.substr(6);
    auto dash = spec.find('-');
    long long first = -1;
    long long last = size - 1;
    bool valid = dash != std::string::npos && ParseLong(spec.substr(0, dash), first);
    if (valid && dash + 1 < spec.size()) valid = ParseLong(spec.substr(dash + 1), last);
    if (valid && first < size) {
      last = std::min(last, size - 1);
      status = 206;
      body = route.body.substr(static_cast<std::size_t>(first),
                               static_cast<std::size_t>(last - first + 1));
      extra = "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
              std::to_string(size) + "\r\n";
    } else if (valid) {
      status = 416;
      body.clear();
      extra = "Content-Range: bytes */" + std::to_string(size) + "\r\n";
    }
  }

  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
  answer += "Connection: close\r\n";
  if (route.sendContentLength) answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  answer += extra;
  for (const auto& [name, value] : route.headers) answer += name + ": " + value + "\r\n";
  answer += "\r\n";
  if (!SendAll(fd, answer)) return finish();
  if (req.method == "HEAD") return finish();

  std::size_t toSend = std::min({body.size(), route.closeAfterBytes, route.stallAfterBytes});
  std::size_t sent = 0;
  for (std::size_t pause : route.pauseAt) {
    if (pause <= sent || pause >= toSend) continue;
    if (!SendAll(fd, std::string_view(body).substr(sent, pause - sent))) return finish();
    sent = pause;
    if (route.resume) route.resume(sent);
  }
  if (!SendAll(fd, std::string_view(body).substr(sent, toSend - sent))) return finish();
  if (toSend < body.size() && route.stallAfterBytes <= route.closeAfterBytes &&
      route.stallAfterBytes < body.size()) {
    Hold(fd);
  }
  finish();
}

}  // namespace support
