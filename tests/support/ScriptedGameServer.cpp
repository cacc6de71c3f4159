/*
 * Plays the server end of a loopback TCP connection, driven step by step by the calling test:
 * accept a client, read its frames, answer with whole, split, batched or hand-made ones, and
 * close. It holds one client at a time. A frame is an int32 type, an int32 body size and the body.
 * Reads poll against a deadline, and everything sent goes through SendRaw.
 */
#include "ScriptedGameServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/Octets.h"
#include "net/Session.h"

namespace testsupport {

namespace {
// Clamped at 0 because poll takes a negative timeout as an endless wait.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}
}  // namespace

ScriptedGameServer::ScriptedGameServer() {
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) throw std::runtime_error("ScriptedGameServer: socket failed");
  int yes = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads it back.
  addr.sin_port = 0;
  // A throwing constructor runs no destructor, so the failure branch closes the listener itself.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 8) != 0) {
    ::close(listener);
    throw std::runtime_error("ScriptedGameServer: bind/listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
}

ScriptedGameServer::~ScriptedGameServer() {
  CloseClient();
  if (listener >= 0) ::close(listener);
}

bool ScriptedGameServer::AcceptClient(Ms wait) {
  pollfd p{listener, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
  int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  // Without Nagle's delay a small write need not wait for the previous one to be acknowledged,
  // which matters to SendSplit.
  int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  // The previous client is dropped only once a new one has been accepted.
  CloseClient();
  client = fd;
  return true;
}

// TCP may deliver the bytes in pieces, so this loops until n have come. The deadline covers the
// whole read, and on failure the bytes already taken are not put back.
bool ScriptedGameServer::ReadExact(std::uint8_t* out, std::size_t n,
                                   std::chrono::steady_clock::time_point deadline) {
  std::size_t got = 0;
  while (got < n) {
    pollfd p{client, POLLIN, 0};
    int r = ::poll(&p, 1, RemainingMs(deadline));
    if (r <= 0) return false;
    ssize_t k = ::recv(client, out + got, n - got, 0);
    if (k <= 0) {
      if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return false;
    }
    got += static_cast<std::size_t>(k);
  }
  return true;
}

// Returns the frames before the fence, without the fence; a null fenceBody matches on type alone.
// The loop leaves room for kMaxBeforeFence frames plus the fence. If it does not come, the test is
// marked failed and still gets what was read.
std::vector<Frame> ScriptedGameServer::ReadUpToFence(std::int32_t fenceType,
                                                     const std::vector<std::uint8_t>* fenceBody) {
  std::vector<Frame> out;
  for (int i = 0; i <= kMaxBeforeFence; ++i) {
    auto frame = ReadFrame();
    if (!frame) break;
    if (frame->type == fenceType && (fenceBody == nullptr || frame->body == *fenceBody)) return out;
    out.push_back(std::move(*frame));
  }
  ADD_FAILURE() << "the fence never came";
  return out;
}

std::optional<Frame> ScriptedGameServer::ReadFrame(Ms wait) {
  if (client < 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + wait;
  std::uint8_t header[8];
  if (!ReadExact(header, 8, deadline)) return std::nullopt;
  Share::Octets h(std::vector<std::uint8_t>(header, header + 8), 8 + 16);
  Frame f;
  f.type = h.pop_int();
  std::int32_t size = h.pop_int();
  // Checked before the resize, so a garbled size cannot ask for a huge buffer; the limit is 16
  // MiB.
  if (size < 0 || size > (1 << 24)) return std::nullopt;
  f.body.resize(static_cast<std::size_t>(size));
  if (size > 0 && !ReadExact(f.body.data(), f.body.size(), deadline)) return std::nullopt;
  return f;
}

bool ScriptedGameServer::DecodeBody(const Frame& frame, Net::Message& msg) {
  try {
    Share::Octets body(frame.body, Share::Octets::kDefaultCapacity);
    msg.unmarshal(body);
    // Leftover bytes mean the body is longer than the message reads, which fails just as an
    // exception does.
    return body.is_empty();
  } catch (...) {
    return false;
  }
}

std::vector<std::uint8_t> ScriptedGameServer::FrameBytes(const Net::Message& msg) {
  return Net::Session::BuildFrame(msg);
}

// Needs no message class, so a test can send unknown types or malformed bodies under a correct
// size field.
std::vector<std::uint8_t> ScriptedGameServer::FrameBytes(std::int32_t type,
                                                         const std::vector<std::uint8_t>& body) {
  Share::Octets oc;
  oc.push(type);
  oc.push(static_cast<std::int32_t>(body.size()));
  if (!body.empty()) oc.push(body.data(), 0, static_cast<int>(body.size()));
  return oc.toVector();
}

bool ScriptedGameServer::SendRaw(const std::vector<std::uint8_t>& bytes) {
  if (client < 0) return false;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE, which by default ends the process.
    ssize_t k = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    sent += static_cast<std::size_t>(k);
  }
  return true;
}

bool ScriptedGameServer::Send(const Net::Message& msg) {
  return SendRaw(FrameBytes(msg));
}

bool ScriptedGameServer::SendSplit(const Net::Message& msg, std::size_t firstPart) {
  auto bytes = FrameBytes(msg);
  // A 20-byte frame with firstPart 5 goes out as 5 and 15 bytes; firstPart 50 is cut to 20 and the
  // second part is empty, which SendRaw accepts.
  if (firstPart > bytes.size()) firstPart = bytes.size();
  std::vector<std::uint8_t> a(bytes.begin(), bytes.begin() + static_cast<long>(firstPart));
  std::vector<std::uint8_t> b(bytes.begin() + static_cast<long>(firstPart), bytes.end());
  return SendRaw(a) && SendRaw(b);
}

bool ScriptedGameServer::SendBatch(const std::vector<const Net::Message*>& msgs) {
  std::vector<std::uint8_t> all;
  for (const Net::Message* m : msgs) {
    auto bytes = FrameBytes(*m);
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return SendRaw(all);
}

bool ScriptedGameServer::SendFrame(std::int32_t type, const std::vector<std::uint8_t>& body) {
  return SendRaw(FrameBytes(type, body));
}

void ScriptedGameServer::CloseClient() {
  if (client >= 0) {
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
    client = -1;
  }
}

bool ScriptedGameServer::WaitForClientClose(Ms wait) {
  if (client < 0) return true;
  auto deadline = std::chrono::steady_clock::now() + wait;
  std::uint8_t scratch[4096];
  for (;;) {
    pollfd p{client, POLLIN, 0};
    int r = ::poll(&p, 1, RemainingMs(deadline));
    if (r <= 0) return false;
    // Data still arriving is read and thrown away, since the end of the stream shows only after
    // it.
    ssize_t k = ::recv(client, scratch, sizeof scratch, 0);
    if (k == 0) return true;
    // A broken connection, such as a reset, counts as closed too.
    if (k < 0 && errno != EINTR && errno != EAGAIN) return true;
  }
}

// The probe never listens and is closed before returning, so a connect to the port is refused
// unless something else has taken it meanwhile.
int UnusedLoopbackPort() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(probe);
  return port;
}

}  // namespace testsupport
