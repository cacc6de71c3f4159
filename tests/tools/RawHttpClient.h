// Raw clients of the local HTTP services on 127.0.0.1, for the tests of their defences: a
// connection that sends exactly what the test says when it says it (half a request, a byte at
// a time, nothing at all) and reads with a deadline, so a test can play the slow, silent or
// non-reading client that a real HTTP client never is.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rawhttp {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The longest a test waits for anything to happen: far beyond what a loaded machine needs.
inline constexpr auto kPatience = 20s;

// Waits until `done` holds or `wait` passes; whether it holds.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds wait = kPatience) {
  const auto until = Clock::now() + wait;
  while (!done()) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class Client {
 public:
  // Connects to 127.0.0.1:`port`; a `receiveBuffer` above 0 makes the client's buffer that
  // small, so a reply that the client does not read soon fills it.
  explicit Client(std::uint16_t port, int receiveBuffer = 0) {
    mFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
      ::setsockopt(mFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    mConnected = ::connect(mFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { Close(); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Connected() const { return mConnected; }
  // True once the server has ended the connection (seen by a read).
  bool Ended() const { return mEnded; }
  const std::string& Received() const { return mReceived; }

  void Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
  }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // Reads what has come within `wait`; whether the server has ended the connection by then.
  bool ReadFor(std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    while (!mEnded) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) break;
      pollfd p{mFd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[65536];
      const ssize_t n = ::recv(mFd, buf, sizeof buf, 0);
      if (n <= 0)
        mEnded = true;
      else
        mReceived.append(buf, static_cast<std::size_t>(n));
    }
    return mEnded;
  }

  // The whole answer: everything until the server ends the connection (empty when it does not
  // within the patience).
  std::string Answer() { return ReadFor(kPatience) ? mReceived : std::string(); }

  // Sends `byte` again and again, each time giving the server a little while to answer, until
  // it ends the connection (true) or `wait` passes (false): a client that is never silent for
  // long and never finishes its request.
  bool TrickleUntilEnded(char byte = 'a', std::chrono::milliseconds wait = kPatience) {
    const auto until = Clock::now() + wait;
    while (Clock::now() < until) {
      if (!Send(std::string_view(&byte, 1))) return true;
      if (ReadFor(20ms)) return true;
    }
    return false;
  }

 private:
  int mFd = -1;
  bool mConnected = false;
  bool mEnded = false;
  std::string mReceived;
};

using Clients = std::vector<std::unique_ptr<Client>>;

// `count` clients that have each sent `start` (a request head left open).
inline Clients OpenClients(std::uint16_t port, int count, std::string_view start) {
  Clients clients;
  for (int i = 0; i < count; ++i) {
    clients.push_back(std::make_unique<Client>(port));
    clients.back()->Send(start);
  }
  return clients;
}

// Sends `request` on a new connection and reads the answer while every client of `slow` goes on
// sending a byte at a time; the answer, empty when it did not come within the patience.
inline std::string AnswerWhileTrickling(std::uint16_t port, std::string_view request,
                                        Clients& slow) {
  Client normal(port);
  if (!normal.Send(request)) return {};
  const auto until = Clock::now() + kPatience;
  while (Clock::now() < until) {
    for (auto& client : slow) client->Send("a");
    if (normal.ReadFor(20ms)) return normal.Received();
  }
  return {};
}

}  // namespace rawhttp
