/*
 * Relays one client at a time to a game server on loopback, from a thread the constructor starts
 * once the listener is up. Client bytes pass straight through; server bytes gather in a buffer
 * until whole frames can be cut off, run through the rewrite and then sent on or kept back. The
 * test's thread only sets fields under mMutex, and the serving thread picks them up on its next
 * pass, so while it runs it alone reads and writes the sockets.
 */
#include "FrameProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace scenario {

namespace {

// Leaves -1 behind, so closing twice is harmless and poll skips the entry.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Writes everything; false when the peer has gone.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
    // into an error return; without it SIGPIPE could end the whole test process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads what is there into `into`; false when the peer has closed or failed.
bool ReadSome(int fd, std::vector<std::uint8_t>& into) {
  std::uint8_t buf[16384];
  const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
  // An interrupted read counts as alive with nothing added; the next poll reports the data again.
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  into.insert(into.end(), buf, buf + n);
  return true;
}

}  // namespace

FrameProxy::FrameProxy() {
  mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Binding to port 0 lets the system choose, and getsockname then reads the choice back into
  // addr. If any step fails, mPort stays 0 and no thread starts.
  if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(mListener, 4) != 0 ||
      ::getsockname(mListener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    Close(mListener);
    return;
  }
  mPort = ntohs(addr.sin_port);
  mThread = std::thread([this] { Serve(); });
}

FrameProxy::~FrameProxy() {
  mStop = true;
  // The join comes before the listener is closed, because Serve still polls it until it sees
  // mStop.
  if (mThread.joinable()) mThread.join();
  Close(mListener);
}

std::string FrameProxy::ServerList() const {
  std::ifstream in(std::filesystem::path(ACCOUNT_SERVICE_FILES) / "serverlist.xml");
  std::ostringstream list;
  list << in.rdbuf();
  // Each port attribute in the list is replaced; a file that can't be opened gives an empty
  // string.
  return std::regex_replace(list.str(), std::regex(R"re(port="\d+")re"),
                            "port=\"" + std::to_string(mPort) + "\"");
}

void FrameProxy::SetUpstream(std::function<int()> port) {
  std::lock_guard<std::mutex> lock(mMutex);
  mUpstream = std::move(port);
}

void FrameProxy::SetRewrite(Rewrite rewrite) {
  std::lock_guard<std::mutex> lock(mMutex);
  mRewrite = std::move(rewrite);
}

void FrameProxy::Hold(std::int32_t type) {
  std::lock_guard<std::mutex> lock(mMutex);
  mHoldType = type;
}

void FrameProxy::Release() {
  std::lock_guard<std::mutex> lock(mMutex);
  // Only flags the release: the serving thread does the writing, so held frames can't mix with a
  // frame it is sending.
  mHoldType = 0;
  mRelease = true;
}

bool FrameProxy::ReadInt(const std::vector<std::uint8_t>& body, std::size_t offset,
                         std::int32_t& v) {
  if (body.size() < offset + 4) return false;
  std::uint32_t u = 0;
  // Goes from the highest byte down: 2C 01 00 00 gives 0, 0, 1, then 0x12C, which is 300.
  for (int i = 3; i >= 0; --i) u = (u << 8) | body[offset + static_cast<std::size_t>(i)];
  v = static_cast<std::int32_t>(u);
  return true;
}

bool FrameProxy::WriteInt(std::vector<std::uint8_t>& body, std::size_t offset, std::int32_t v) {
  if (body.size() < offset + 4) return false;
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) body[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
  return true;
}

void FrameProxy::Frames(std::vector<std::uint8_t>& pending, std::vector<std::uint8_t>& out) {
  std::size_t pos = 0;
  for (;;) {
    std::int32_t type = 0, size = 0;
    if (!ReadInt(pending, pos, type) || !ReadInt(pending, pos + 4, size)) break;
    // An incomplete frame stays in pending for the next read. With 20 bytes, a first frame of body
    // size 4 takes 12; a second header announcing 10 needs 30 in total, so its 8 bytes wait.
    if (size < 0 || pending.size() < pos + 8 + static_cast<std::size_t>(size)) break;
    const auto start = pending.begin() + static_cast<long>(pos + 8);
    std::vector<std::uint8_t> body(start, start + size);
    const std::vector<std::uint8_t> before = body;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // Runs with mMutex held, so a rewrite must not call Hold, Release or the setters: they would
      // deadlock.
      if (mRewrite) mRewrite(type, body);
    }
    if (body != before) ++mRewritten;
    std::vector<std::uint8_t> frame(8);
    WriteInt(frame, 0, type);
    // The header carries the rewritten length, while pos moves by the original one. A body grown
    // from 4 to 6 bytes goes out as 14, but 12 are consumed.
    WriteInt(frame, 4, static_cast<std::int32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    pos += 8 + static_cast<std::size_t>(size);
    {
      std::lock_guard<std::mutex> lock(mMutex);
      if (mHoldType != 0 && type == mHoldType) {
        mHeld.insert(mHeld.end(), frame.begin(), frame.end());
        ++mHeldBack;
        mHeldChanged.notify_all();
        continue;
      }
    }
    out.insert(out.end(), frame.begin(), frame.end());
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<long>(pos));
}

bool FrameProxy::WaitHeldBack(int frames, std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(mMutex);
  // The count is never reset, so frames held earlier, even on a previous connection, satisfy the
  // wait at once.
  return mHeldChanged.wait_for(lock, deadline, [&] { return mHeldBack >= frames; });
}

void FrameProxy::Serve() {
  int client = -1, server = -1;
  std::vector<std::uint8_t> fromServer;
  while (!mStop) {
    pollfd fds[3] = {{mListener, POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
    // The timeout lets the loop notice mStop and a release while the sockets are idle.
    const int ready = ::poll(fds, 3, 50);
    // Held frames released since: passed on before anything the server sends after them.
    std::vector<std::uint8_t> released;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // Swapped out under the lock but written after it, so a slow client doesn't block the test's
      // calls.
      if (mRelease) released.swap(mHeld);
      mRelease = false;
    }
    if (!released.empty() && client >= 0 && !WriteAll(client, released)) {
      Close(client);
      Close(server);
      fromServer.clear();
    }
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) {
      const int accepted = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted >= 0) {
        Close(client);
        Close(server);
        fromServer.clear();
        {
          // What an earlier connection held back is not the new one's.
          std::lock_guard<std::mutex> lock(mMutex);
          mHeld.clear();
        }
        client = accepted;
        int port = 0;
        {
          std::lock_guard<std::mutex> lock(mMutex);
          if (mUpstream) port = mUpstream();
        }
        server = port > 0 ? Connect(port) : -1;
        // Without an upstream the client is disconnected instead of being left waiting.
        if (server < 0) Close(client);
      }
      // The poll results belong to the replaced pair, so they must not be applied to the new
      // sockets.
      continue;
    }
    bool alive = client >= 0 && server >= 0;
    if (alive && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      std::vector<std::uint8_t> bytes;
      alive = ReadSome(client, bytes) && WriteAll(server, bytes);
    }
    if (alive && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      std::vector<std::uint8_t> out;
      alive = ReadSome(server, fromServer);
      Frames(fromServer, out);
      if (!out.empty() && !WriteAll(client, out)) alive = false;
    }
    // Losing either side ends both, and a partial frame is dropped so it can't prefix the next
    // connection's stream.
    if (!alive) {
      Close(client);
      Close(server);
      fromServer.clear();
    }
  }
  Close(client);
  Close(server);
}

}  // namespace scenario
