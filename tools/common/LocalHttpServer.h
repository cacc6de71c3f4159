// LocalHttpServer: the connection handling that the local HTTP services of the tools share (the
// update service, the account service). It listens on 127.0.0.1 only and answers one request
// per connection ("Connection: close"), each connection on a thread of its own, so that no
// client holds up another:
//   - the whole request, head and body, must arrive within one deadline (a client that sends a
//     byte now and then is cut off all the same), else it is answered 408;
//   - a request larger than the cap is answered 413, one that cannot be read 400, one whose
//     handler fails (throws) 500 with a log line, unless part of its reply has gone out;
//   - a reply that the client stops reading is dropped once no byte has gone out for a while;
//   - at most a set number of connections are served at once; more wait in the listen backlog
//     until one ends, and threads are joined as their connections end.
// What a request means is the handler's business: it gets the parsed request and the connection
// to answer on, and may send its reply in pieces (a file is streamed, never read whole).
//
// Not a general web server: no keep-alive, no chunked bodies, no TLS.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tools {

using LocalHttpLog = std::function<void(const std::string&)>;

struct LocalHttpLimits {
  int requestDeadlineMs = 5000;             // for the whole request, head and body
  int sendIdleMs = 30000;                   // a reply that sends nothing for this long is dropped
  int maxConnections = 128;                 // served at once
  std::size_t maxRequestBytes = 64 * 1024;  // head and body together
};

struct LocalHttpRequest {
  std::string method;
  std::string target;                          // as sent, with the query
  std::string path;                            // without the query
  std::map<std::string, std::string> headers;  // names lower-cased, values trimmed; first wins
  std::string body;                            // as long as its Content-Length says

  // The value of a header (name lower-cased), empty when absent.
  const std::string& Header(const std::string& name) const;
};

// How the server is doing, for tests and logs.
struct LocalHttpStats {
  int active = 0;               // connections being served now
  int peakActive = 0;           // most connections served at once
  int held = 0;                 // connection threads not yet joined
  std::size_t largestSend = 0;  // most bytes handed to one Send
};

class LocalHttpServer;

// One client's connection, as the handler sees it.
class LocalHttpConnection {
 public:
  // Sends all of `bytes`. False once the client has gone, has read nothing for the send limit,
  // or the server is stopping: the handler then gives up its reply.
  bool Send(std::string_view bytes);
  // The status line and headers: `headers` (each ending in "\r\n"), then "Content-Length" and
  // "Connection: close".
  bool SendHead(int status, std::int64_t length, std::string_view headers = {});
  // A whole reply; with `headOnly` (HEAD) the body is not sent but its length is.
  bool SendReply(int status, std::string_view body, bool headOnly = false,
                 std::string_view headers = {});

 private:
  friend class LocalHttpServer;
  LocalHttpConnection(int fd, LocalHttpServer& server) : mFd(fd), mServer(server) {}
  int mFd;
  LocalHttpServer& mServer;
  bool mStarted = false;  // some of the reply has been sent
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const LocalHttpRequest&, LocalHttpConnection&)>;

  // Port 0 lets the system choose (see Port()); log lines ("[LocalHttpServer.Method] ...") go
  // to `log`, or to the standard error when it is empty.
  LocalHttpServer(std::uint16_t port, LocalHttpLimits limits, Handler handler,
                  LocalHttpLog log = {});
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // False (with the reason in Error()) when the socket could not be bound.
  bool Start();
  // Ends every connection (a reply being sent is cut off) and joins every thread.
  void Stop();
  std::uint16_t Port() const { return mPort; }
  const std::string& Error() const { return mError; }
  LocalHttpStats Stats() const;

 private:
  friend class LocalHttpConnection;
  enum class Wait { Ready, TimedOut, Stopping };
  enum class Read { Ok, Gone, TimedOut, TooLarge, Malformed };

  void AcceptLoop();
  void Launch(int fd);
  void Serve(int fd);
  void Reap();
  Read ReadRequest(int fd, LocalHttpRequest& request);
  Wait WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) const;
  void Log(const std::string& line) const;

  std::uint16_t mPort;
  LocalHttpLimits mLimits;
  Handler mHandler;
  LocalHttpLog mLog;
  std::string mError;
  int mListenFd = -1;
  int mWake[2] = {-1, -1};   // readable once Stop is called: every wait ends
  int mEnded[2] = {-1, -1};  // a byte per ended connection: the accept loop reaps
  std::atomic<bool> mStopping{false};
  std::atomic<int> mActive{0};
  std::atomic<int> mPeakActive{0};
  std::atomic<std::size_t> mLargestSend{0};
  std::thread mAccept;
  mutable std::mutex mMutex;
  std::uint64_t mNextId = 0;
  std::map<std::uint64_t, std::thread> mThreads;
  std::vector<std::uint64_t> mFinished;
};

// The fields of an "application/x-www-form-urlencoded" body, percent-decoded ("+" is a blank);
// a name given twice keeps its last value.
std::map<std::string, std::string> ParseForm(const std::string& body);

// The file that `rel` (a relative path of "/"-separated parts, none of them empty, "." or "..")
// names below `root`, with every link followed; none when it is missing, not a regular file, or
// lies outside `root` once resolved (a link that points out of the folder). `root` itself may be
// reached through links.
std::optional<std::filesystem::path> ResolveBelow(const std::filesystem::path& root,
                                                  const std::string& rel);

}  // namespace tools
