// A tiny real HTTP/1.1 server on 127.0.0.1, on a port the OS picks, for tests of the HTTP
// client and of the services that talk to web servers (update files, account service).
//
// Each path (the address without its query) is scripted with a Route: status, body, headers,
// and misbehaviours: never answering (to test time-outs), stalling after part of the body (read
// time-outs), closing after part of the body (interrupted downloads), pausing the body until the
// test lets it go on (progress step by step). Ranges ("bytes=N-" and
// "bytes=N-M") are honoured when the route allows them, and HEAD answers with headers only.
// Every request is recorded (method, target, headers, body) for the test to inspect. Each
// connection is served on its own thread and closed after one answer ("Connection: close").
// Unscripted paths answer 404. The destructor stops everything, held connections included.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace support {

class FakeHttpServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Route {
    int status = 200;
    std::string body;
    Headers headers;            // extra answer headers
    bool neverAnswer = false;   // read the request, then never answer
    bool supportRange = false;  // honour Range with 206 / 416
    bool sendContentLength = true;
    // Send the headers (with the full length) and only this many body bytes, then close.
    std::size_t closeAfterBytes = std::numeric_limits<std::size_t>::max();
    // Send this many body bytes, then hold the connection open without sending more.
    std::size_t stallAfterBytes = std::numeric_limits<std::size_t>::max();
    // Pause the body after each of these byte counts (ascending) until `resume`, called on the
    // connection's thread with the bytes sent so far, returns; then send on (a download that
    // the test lets go on step by step).
    std::vector<std::size_t> pauseAt;
    std::function<void(std::size_t sent)> resume;
  };

  struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // without the query
    std::string query;   // after "?", empty when none
    Headers headers;     // names lower-cased
    std::string body;
    // The first value of a header (name case-insensitive), empty when absent.
    std::string Header(std::string_view name) const;
  };

  using Handler = std::function<Route(const Request&)>;

  FakeHttpServer();
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  std::uint16_t Port() const { return mPort; }
  // "http://127.0.0.1:<port>" + pathAndQuery (which starts with "/").
  std::string Url(std::string_view pathAndQuery) const;

  // Scripts a path for every method.
  void Set(const std::string& path, Route route);
  // Scripts a path with a function of the request (called on the connection's thread).
  void SetHandler(const std::string& path, Handler handler);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  // Blocks until at least n requests have been read or the time has passed.
  bool WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool SendAll(int fd, std::string_view bytes);
  void Hold(int fd);

  int mListenFd = -1;
  std::uint16_t mPort = 0;
  bool mStopping = false;  // under mMutex
  mutable std::mutex mMutex;
  mutable std::condition_variable mCond;
  std::map<std::string, Handler> mRoutes;
  std::vector<Request> mRequests;
  std::vector<std::thread> mConnections;
  std::vector<int> mOpenFds;
  std::thread mAcceptThread;
  int mWakePipe[2] = {-1, -1};
};

}  // namespace support
