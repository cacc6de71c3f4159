/*
 * Serves HTTP with one accept thread and one thread per connection, which meet through a mutex and
 * two pipes. A connection thread reads the request, runs the handler and closes the socket; it
 * then lists its id and writes a byte to one pipe, which wakes the accept loop to join it. Stop
 * writes to the other pipe, whose byte is never read, so it stays readable and ends the waits of
 * all threads. The free functions at the end decode form bodies and resolve relative paths below a
 * folder.
 */
#include "common/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace tools {

namespace {

std::string StatusText(int code) {
  switch (code) {
    case 200:
      return "200 OK";
    case 206:
      return "206 Partial Content";
    case 400:
      return "400 Bad Request";
    case 404:
      return "404 Not Found";
    case 405:
      return "405 Method Not Allowed";
    case 408:
      return "408 Request Timeout";
    case 413:
      return "413 Payload Too Large";
    case 416:
      return "416 Range Not Satisfiable";
    case 500:
      return "500 Internal Server Error";
    default:
      return std::to_string(code) + " Error";
  }
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// The request line and the headers of `head` (without its blank line); false when there is no
// method and target or the Content-Length is not a number.
bool ParseHead(std::string_view head, LocalHttpRequest& request, std::size_t& length) {
  std::size_t end = head.find("\r\n");
  std::istringstream line(std::string(head.substr(0, end)));
  line >> request.method >> request.target;
  if (request.method.empty() || request.target.empty()) return false;
  request.path = request.target.substr(0, request.target.find('?'));
  // Each turn drops the line just handled with its "\r\n" and takes the next; the last line has no
  // end mark, so end becomes npos and the loop stops. Lines without a colon are passed over.
  while (end != std::string_view::npos) {
    head.remove_prefix(end + 2);
    end = head.find("\r\n");
    const std::string_view field = head.substr(0, end);
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(field.substr(0, colon));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    request.headers.emplace(std::move(name), Trim(field.substr(colon + 1)));
  }
  length = 0;
  const std::string& declared = request.Header("content-length");
  if (declared.empty()) return true;
  auto [ptr, ec] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
  // The number must fill the whole value: "12x" stops at the x and is refused, as are a minus sign
  // and a number too large for size_t.
  return ec == std::errc() && ptr == declared.data() + declared.size();
}

bool MakePipe(int fds[2]) {
  // Non-blocking, so that draining an empty pipe returns at once, and a write to a full one fails
  // instead of holding up a thread that has the mutex.
  return ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0;
}

// Closed ends are set to -1, so this can be called on a pair that was never opened or is already
// closed.
void ClosePair(int fds[2]) {
  for (int i = 0; i < 2; ++i) {
    if (fds[i] >= 0) ::close(fds[i]);
    fds[i] = -1;
  }
}

}  // namespace

namespace {

// A "%" without two hex digits after it is kept as it is: "a%20b" gives "a b", but "100%" stays
// "100%".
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

}  // namespace

std::map<std::string, std::string> ParseForm(const std::string& body) {
  std::map<std::string, std::string> form;
  std::size_t start = 0;
  // start may equal the size, after a trailing "&" or for an empty body; the pair is then empty
  // and is skipped.
  while (start <= body.size()) {
    std::size_t amp = body.find('&', start);
    std::string pair =
        body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!pair.empty()) {
      // Split before decoding, so that an encoded "&" or "=" stays part of its name or value. A
      // pair without "=" is a name with an empty value.
      std::size_t eq = pair.find('=');
      form[UrlDecode(pair.substr(0, eq))] =
          eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return form;
}

const std::string& LocalHttpRequest::Header(const std::string& name) const {
  // Static, so that the reference returned for an absent header stays valid.
  static const std::string kNone;
  auto it = headers.find(name);
  return it == headers.end() ? kNone : it->second;
}

bool LocalHttpConnection::Send(std::string_view bytes) {
  // Raises the shared maximum without a lock. A failed exchange reloads largest, so the loop ends
  // once this size is stored or another thread has stored one at least as large.
  std::size_t largest = mServer.mLargestSend.load();
  while (bytes.size() > largest &&
         !mServer.mLargestSend.compare_exchange_weak(largest, bytes.size())) {
  }
  // Set before the first byte goes out, so that Serve does not put a 500 behind a reply that has
  // begun.
  mStarted = true;
  const auto idle = std::chrono::milliseconds(mServer.mLimits.sendIdleMs);
  auto deadline = Clock::now() + idle;
  while (!bytes.empty()) {
    if (mServer.mStopping) return false;
    // MSG_NOSIGNAL turns a closed client into an error instead of a SIGPIPE, which would by
    // default end the process. MSG_DONTWAIT keeps the waiting in WaitFor, where Stop and the
    // deadline can end it.
    const ssize_t n = ::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      // Progress renews the deadline, so a long reply may take any time as long as bytes keep
      // going out.
      deadline = Clock::now() + idle;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (mServer.WaitFor(mFd, POLLOUT, deadline) != LocalHttpServer::Wait::Ready) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool LocalHttpConnection::SendHead(int status, std::int64_t length, std::string_view headers) {
  std::string head = "HTTP/1.1 " + StatusText(status) + "\r\n";
  head += headers;
  head += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
  return Send(head);
}

bool LocalHttpConnection::SendReply(int status, std::string_view body, bool headOnly,
                                    std::string_view headers) {
  if (!SendHead(status, static_cast<std::int64_t>(body.size()), headers)) return false;
  return headOnly || Send(body);
}

LocalHttpServer::LocalHttpServer(std::uint16_t port, LocalHttpLimits limits, Handler handler,
                                 LocalHttpLog log)
    : mPort(port), mLimits(limits), mHandler(std::move(handler)), mLog(std::move(log)) {
  // With a cap of 0 the accept loop would never find room and no connection would be served.
  mLimits.maxConnections = std::max(1, mLimits.maxConnections);
}

LocalHttpServer::~LocalHttpServer() {
  Stop();
}

bool LocalHttpServer::Start() {
  // Undoes a partly finished Start. The reason is built before this runs, since the close calls
  // could change errno.
  auto fail = [this](std::string why) {
    mError = std::move(why);
    if (mListenFd >= 0) ::close(mListenFd);
    mListenFd = -1;
    ClosePair(mWake);
    ClosePair(mEnded);
    return false;
  };
  if (!MakePipe(mWake) || !MakePipe(mEnded)) return fail(std::strerror(errno));
  mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (mListenFd < 0) return fail(std::strerror(errno));
  int one = 1;
  ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(mPort);
  // A deep backlog: connections beyond the cap wait there for a free slot.
  if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(mListenFd, SOMAXCONN) != 0)
    return fail(std::string("cannot listen on 127.0.0.1:") + std::to_string(mPort) + ": " +
                std::strerror(errno));
  // Reads the address back, because with port 0 the system has chosen the port only now.
  socklen_t len = sizeof addr;
  ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
  mPort = ntohs(addr.sin_port);
  mStopping = false;
  mAccept = std::thread([this] { AcceptLoop(); });
  return true;
}

void LocalHttpServer::Stop() {
  // The listening descriptor doubles as the mark that the server runs, so a second Stop, or one
  // without a Start, does nothing.
  if (mListenFd < 0) return;
  // The flag catches threads that are busy between waits; the byte below wakes those that sit in
  // poll.
  mStopping = true;
  const char byte = 1;
  if (::write(mWake[1], &byte, 1) < 0) Log("[LocalHttpServer.Stop] cannot wake the threads");
  if (mAccept.joinable()) mAccept.join();
  // The accept thread is joined first, so no new thread can enter the table after the swap. The
  // joins run without the lock because an ending connection thread needs it to list itself.
  std::map<std::uint64_t, std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    threads.swap(mThreads);
    mFinished.clear();
  }
  for (auto& [id, thread] : threads) thread.join();
  ::close(mListenFd);
  mListenFd = -1;
  // Closed after the joins, since until then threads may still poll or write these pipes.
  ClosePair(mWake);
  ClosePair(mEnded);
}

LocalHttpStats LocalHttpServer::Stats() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return {mActive.load(), mPeakActive.load(), static_cast<int>(mThreads.size()),
          mLargestSend.load()};
}

void LocalHttpServer::AcceptLoop() {
  for (;;) {
    Reap();
    // At the cap the listening socket is left alone: new connections wait in the backlog.
    const bool room = mActive.load() < mLimits.maxConnections;
    // The listening socket stands last so that a count of 2 leaves it out of the poll; its revents
    // then stay 0.
    pollfd p[3] = {{mWake[0], POLLIN, 0}, {mEnded[0], POLLIN, 0}, {mListenFd, POLLIN, 0}};
    if (::poll(p, room ? 3 : 2, -1) < 0) {
      if (errno == EINTR) continue;
      Log(std::string("[LocalHttpServer.AcceptLoop] poll failed: ") + std::strerror(errno));
      return;
    }
    if (p[0].revents != 0) return;
    if (p[1].revents != 0) {
      // Emptied before the next turn's Reap: a thread that ends after this leaves a new byte, so
      // its end is not missed.
      char drain[64];
      while (::read(mEnded[0], drain, sizeof drain) > 0) {
      }
    }
    if (!room || (p[2].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      Launch(fd);
    } else if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) {
      // Out of descriptors or memory: wait for a connection to end (or a moment) and retry.
      Log(std::string("[LocalHttpServer.AcceptLoop] cannot accept: ") + std::strerror(errno));
      // The connection can stay pending after a failed accept, so without this pause the loop
      // would spin.
      pollfd q[2] = {{mWake[0], POLLIN, 0}, {mEnded[0], POLLIN, 0}};
      ::poll(q, 2, 100);
    }
  }
}

// Takes over fd: the new thread closes it, or the catch block does when no thread can be made.
void LocalHttpServer::Launch(int fd) {
  std::lock_guard<std::mutex> lock(mMutex);
  const std::uint64_t id = ++mNextId;
  // Counted before the thread exists, so that its decrement cannot come first; the catch block
  // takes the count back.
  const int active = ++mActive;
  int peak = mPeakActive.load();
  while (active > peak && !mPeakActive.compare_exchange_weak(peak, active)) {
  }
  try {
    // Under the lock, so the thread is in the table before it can end.
    mThreads.emplace(id, std::thread([this, fd, id] {
                       // The socket is closed before the slot is given back, so that descriptors
                       // of served connections stay within the cap.
                       Serve(fd);
                       ::close(fd);
                       std::lock_guard<std::mutex> ended(mMutex);
                       mFinished.push_back(id);
                       --mActive;
                       // Written last, so that the accept loop, once woken, finds the id listed
                       // and the slot free.
                       const char byte = 1;
                       // A full pipe already tells the accept loop to reap.
                       [[maybe_unused]] auto written = ::write(mEnded[1], &byte, 1);
                     }));
  } catch (const std::system_error& e) {
    Log(std::string("[LocalHttpServer.Launch] no thread for a connection: ") + e.what());
    ::close(fd);
    --mActive;
  }
}

void LocalHttpServer::Reap() {
  // The threads are moved out under the lock and joined without it, so that a join holds up nobody
  // who needs the mutex.
  std::vector<std::thread> ended;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    for (std::uint64_t id : mFinished) {
      auto it = mThreads.find(id);
      if (it == mThreads.end()) continue;
      ended.push_back(std::move(it->second));
      mThreads.erase(it);
    }
    mFinished.clear();
  }
  for (auto& thread : ended) thread.join();
}

void LocalHttpServer::Serve(int fd) {
  LocalHttpConnection connection(fd, *this);
  LocalHttpRequest request;
  switch (ReadRequest(fd, request)) {
    case Read::Ok:
      break;
    // No reply here: the client has closed or failed, or the server is stopping.
    case Read::Gone:
      return;
    case Read::TimedOut:
      connection.SendReply(408, "request too slow\n");
      return;
    case Read::TooLarge:
      connection.SendReply(413, "request too large\n");
      return;
    case Read::Malformed:
      connection.SendReply(400, "bad request\n");
      return;
  }
  try {
    // Runs on the connection's own thread, so the handler can be active for several connections at
    // once and must guard what they share.
    mHandler(request, connection);
  } catch (const std::exception& e) {
    Log(std::string("[LocalHttpServer.Serve] ") + request.method + " " + request.path +
        " failed: " + e.what());
    if (!connection.mStarted) connection.SendReply(500, "internal error\n");
  }
}

LocalHttpServer::Read LocalHttpServer::ReadRequest(int fd, LocalHttpRequest& request) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(mLimits.requestDeadlineMs);
  std::string data;
  std::size_t headEnd = std::string::npos;
  std::size_t length = 0;
  char buf[4096];
  // Until the blank line is found, and then until head, its four end bytes and body are there: a
  // head of 100 bytes with a Content-Length of 20 needs 124 bytes.
  while (headEnd == std::string::npos || data.size() < headEnd + 4 + length) {
    switch (WaitFor(fd, POLLIN, deadline)) {
      case Wait::Ready:
        break;
      case Wait::TimedOut:
        return Read::TimedOut;
      case Wait::Stopping:
        return Read::Gone;
    }
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n == 0) return Read::Gone;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return Read::Gone;
    }
    data.append(buf, static_cast<std::size_t>(n));
    if (headEnd != std::string::npos) continue;
    // The whole buffer is searched again, because the blank line may be split between two reads.
    headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      if (data.size() > mLimits.maxRequestBytes) return Read::TooLarge;
      continue;
    }
    if (!ParseHead(std::string_view(data).substr(0, headEnd), request, length))
      return Read::Malformed;
    // The first test keeps the sum from wrapping round for a huge length. With a cap of 65536 and
    // a head of 200 bytes, a body of 65332 still fits and one of 65333 does not.
    if (length > mLimits.maxRequestBytes || headEnd + 4 + length > mLimits.maxRequestBytes)
      return Read::TooLarge;
  }
  // Bytes received beyond the declared length are dropped.
  request.body = data.substr(headEnd + 4, length);
  return Read::Ok;
}

LocalHttpServer::Wait LocalHttpServer::WaitFor(int fd, short events,
                                               Clock::time_point deadline) const {
  for (;;) {
    if (mStopping) return Wait::Stopping;
    // Rounded up, so that 0.4 ms left still waits 1 ms instead of counting as timed out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::TimedOut;
    pollfd p[2] = {{fd, events, 0}, {mWake[0], POLLIN, 0}};
    const int n = ::poll(p, 2, static_cast<int>(std::min<long long>(left, 60000)));
    if (n < 0 && errno != EINTR) return Wait::Stopping;
    // A stop wins over a ready socket. Errors and hang-ups also count as ready, and the caller's
    // next recv or send reports them.
    if (p[1].revents != 0) return Wait::Stopping;
    if (n > 0 && p[0].revents != 0) return Wait::Ready;
  }
}

// May be called from several threads at once, and from Launch with mMutex held, so the log
// function must not call Stats, which takes the same mutex.
void LocalHttpServer::Log(const std::string& line) const {
  if (mLog)
    mLog(line);
  else
    std::cerr << line << "\n";
}

std::optional<fs::path> ResolveBelow(const fs::path& root, const std::string& rel) {
  // The trailing "/" is tested here because getline yields no empty part after it. A leading "/"
  // does give an empty first part, so absolute paths fail in the loop below.
  if (rel.empty() || rel.back() == '/' || rel.find('\0') != std::string::npos ||
      rel.find('\\') != std::string::npos)
    return std::nullopt;
  std::stringstream parts(rel);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  std::error_code ec;
  // The root is resolved as well, so that both sides of the comparison are free of links.
  const fs::path base = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path file = fs::canonical(base / rel, ec);
  if (ec) return std::nullopt;
  // Below the folder part by part: "/srv/a" is not below "/srv/ab".
  auto [inBase, inFile] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (inBase != base.end() || inFile == file.end()) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

}  // namespace tools
