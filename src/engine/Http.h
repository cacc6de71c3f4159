// HTTP requests for the client: GET with request headers, form POST, HEAD for a size, and a
// download to a file that resumes after an interruption.
//
// Requests run off the main thread; their completions (and download progress) are queued and
// handed to the caller only by Poll(), which the frame loop calls once per frame on the main
// thread (Http registers it as an engine frame service). So a callback always runs on the main
// thread, never while the caller is in the middle of something. A resumable routine waits on the
// returned handle
// (`co_await Until([call] { return call->Done(); })`): Done() turns true in the Poll that
// delivers the result, or at once when the call is cancelled.
//
// IHttpClient is the seam for tests: the process-wide client (Http::Client()) is the libcurl
// implementation (HttpCurl.h) unless a test installs another one, such as the scripted
// FakeHttpClient (HttpFake.h) that answers without any network. Every wait ends: a request can
// carry time-outs for the answer, for each read, and for the whole transfer.
//
// Not a browser: no cookies and no cache. Addresses are used as given; text that a caller puts
// into an address must be percent-encoded first (Http::UrlEncode).
//
// What a request may reach and hold (the real client enforces it; the scripted one applies the
// caps but not the address policy, its addresses being script names):
// - The address policy: https to any host, or plain http only to the loopback address
//   (Http::IsSecureOrLoopback). It is checked on the request's address and on every redirect's
//   target before anything connects to it; a refused hop ends the request with an error.
//   Redirects are followed hop by hop (at most kHttpMaxRedirects) only when the request asks.
// - The body cap: an answer body longer than the request's maxBodyBytes (1 MiB unless set)
//   ends the request with an error as soon as it shows (its length, or the bytes that arrived),
//   so a hostile server cannot make the client hold more. A download writes at most the size
//   announced for it (its request's expectedBytes, else its answer's length).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The longest answer body a request holds unless it sets another cap: notices, lists, replies.
inline constexpr std::int64_t kHttpMaxBodyBytes = 1 << 20;
// The most redirect hops one request follows.
inline constexpr int kHttpMaxRedirects = 10;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
// Form fields of a POST, in order; names and values are percent-encoded when sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post, Head };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;  // sent as given, in order
  HttpForm form;        // Post only: sent as application/x-www-form-urlencoded
  // When 0 or more, asks for the bytes from this offset to the end ("Range: bytes=N-").
  std::int64_t rangeStart = -1;
  // Time-outs in milliseconds, 0 for none. answer: from the start until the answer's status
  // and headers have arrived (connecting included). read: the longest pause between received
  // bytes once the answer has begun. total: the whole request.
  int answerTimeoutMs = 0;
  int readTimeoutMs = 0;
  int totalTimeoutMs = 0;
  // Follow redirects, each hop's target checked against the address policy first. Off for a
  // request whose form or headers must reach only the host it names (a 307 re-sends the form):
  // a redirect is then the answer, which is not Ok().
  bool followRedirects = true;
  // The longest body accepted; a longer answer fails with "the answer is longer than N bytes".
  std::int64_t maxBodyBytes = kHttpMaxBodyBytes;
};

// A file download: the bytes go to savePath + ".temp" and the file becomes savePath only when
// complete. An existing ".temp" file is resumed with a range request from its length; a server
// that ignores the range (answers 200 with the whole file) restarts the file from the start
// instead of appending the whole file to the partial one. A failed or cancelled download keeps
// the ".temp" file for the next attempt. A download succeeded when the result's error is empty;
// its status is then the answer's (200 or 206), or 200 when the partial file turned out to be
// complete already (the server refused the range as past the end of the same-sized file).
//
// The file's size is its announced one: expectedBytes when the caller measured it before (a size
// request), else the answer's own length (Content-Length, or the total of its Content-Range).
// An answer announcing another size than expectedBytes, or none at all when expectedBytes is
// not set, fails before a byte is written; no byte beyond the announced size is written.
struct HttpDownloadRequest {
  std::string url;
  HttpHeaders headers;
  std::filesystem::path savePath;
  int answerTimeoutMs = 0;
  int readTimeoutMs = 0;
  int totalTimeoutMs = 0;
  bool followRedirects = true;
  // The size announced for the whole file, -1 when none was.
  std::int64_t expectedBytes = -1;
};

struct HttpResponse {
  // The final answer's status code; 0 when no answer arrived.
  int status = 0;
  // The body (empty for HEAD, for downloads, whose bytes are in the file, and when the exchange
  // failed: a refused or interrupted body is never handed on).
  std::vector<std::uint8_t> body;
  // The final answer's headers in received order, names lower-cased.
  HttpHeaders headers;
  // Empty when the exchange completed (whatever the status); else why it did not: the
  // transport's text, "timed out: ..." or "cancelled". A download also fails here on an HTTP
  // error status or a file that cannot be written.
  std::string error;
  // The answer's Content-Length, -1 when it sent none.
  std::int64_t contentLength = -1;
  // Downloads: bytes in the file (or ".temp" file) at the end, and the expected full size
  // (-1 when unknown).
  std::int64_t fileBytes = 0;
  std::int64_t fileTotal = -1;

  // Completed with a 2xx status.
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  // The first value of a header, name compared case-insensitively; empty when absent.
  std::string Header(std::string_view name) const;
  // The body as text (bytes as they are).
  std::string Text() const { return std::string(body.begin(), body.end()); }
  // Empty when Ok(); else the error, or "HTTP " + status for an answer that is not 2xx.
  std::string FailureText() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpProgressCallback = std::function<void(std::int64_t current, std::int64_t total)>;

// The handle of one request, shared by the caller and the client.
class HttpCall {
 public:
  explicit HttpCall(std::uint64_t id) : mId(id) {}

  std::uint64_t Id() const { return mId; }
  // Main thread: the result has been delivered by Poll (or the call was cancelled).
  bool Done() const { return mDone; }
  // Valid once Done().
  const HttpResponse& Result() const { return mResult; }
  // Main thread: stops the request. Done() turns true at once with error "cancelled"; the
  // completion callback does not run. No effect on a finished call.
  void Cancel();
  bool Cancelled() const { return mCancelled.load(); }
  // Bytes received so far and expected total (-1 unknown); readable from any thread.
  std::int64_t BytesReceived() const { return mCurrent.load(); }
  std::int64_t BytesTotal() const { return mTotal.load(); }

  // --- For IHttpClient implementations -----------------------------------------------------
  // Stores the result, marks the call done and runs the callback unless cancelled. Main
  // thread, from Poll.
  void Deliver(HttpResponse result);
  // Runs the progress callback with the current counts unless cancelled (main thread).
  void DeliverProgress();
  void SetProgress(std::int64_t current, std::int64_t total) {
    mCurrent.store(current);
    mTotal.store(total);
  }
  void SetCallbacks(HttpCallback onDone, HttpProgressCallback onProgress) {
    mOnDone = std::move(onDone);
    mOnProgress = std::move(onProgress);
  }
  // Called (on the main thread) by Cancel, to let the client stop the transfer.
  void SetCancelHook(std::function<void()> hook) { mCancelHook = std::move(hook); }

 private:
  std::uint64_t mId;
  bool mDone = false;
  std::atomic<bool> mCancelled{false};
  std::atomic<std::int64_t> mCurrent{0};
  std::atomic<std::int64_t> mTotal{-1};
  HttpResponse mResult;
  HttpCallback mOnDone;
  HttpProgressCallback mOnProgress;
  std::function<void()> mCancelHook;
};

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  // Starts a request; onDone runs on the thread that calls Poll, in a later Poll (never inside
  // Send). Returns the handle, never null.
  virtual std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCallback onDone = {}) = 0;
  // Starts a file download (see HttpDownloadRequest); onProgress runs from Poll with the
  // latest counts when they changed since the last Poll, onDone once at the end.
  virtual std::shared_ptr<HttpCall> Download(HttpDownloadRequest request,
                                             HttpProgressCallback onProgress = {},
                                             HttpCallback onDone = {}) = 0;
  // Performs a request on the calling thread and returns its answer (the blocking HEAD of a
  // file's size). Use a time-out: the caller's frame waits for it.
  virtual HttpResponse SendBlocking(HttpRequest request) = 0;

  // Delivers queued completions and progress, in the order they arrived, on the calling
  // thread. Returns the number of completions delivered.
  virtual int Poll() = 0;
  // Blocks until something is queued for Poll or the time has passed; true when something is.
  // For tests and shutdown paths, never for the frame loop.
  virtual bool WaitForDelivery(std::chrono::milliseconds timeout) = 0;
  // Calls started and not yet delivered or cancelled.
  virtual int PendingCount() const = 0;
};

class Http {
 public:
  // The process-wide client: the installed one, else a libcurl client made on first use.
  static IHttpClient& Client();
  // Installs a client (a test's FakeHttpClient, or a curl client with other settings).
  static void SetClient(std::shared_ptr<IHttpClient> client);
  // Drops the process-wide client; its running requests are stopped and never delivered.
  static void Reset();
  // Client().Poll() when a client exists; once per frame from the frame loop.
  static int Poll();
  // Registers Poll as a frame service of the engine loop (Engine::AddFrameService), replacing
  // an earlier registration of it. Client() (when it makes the client) and SetClient() do this;
  // call it again after Engine::Reset(), which removes every frame service.
  static void AttachToFrameLoop();

  // Shorthands on Client().
  static std::shared_ptr<HttpCall> Get(std::string url, HttpHeaders headers = {},
                                       HttpCallback onDone = {});
  static std::shared_ptr<HttpCall> Post(std::string url, HttpForm form, HttpCallback onDone = {});

  // Percent-encodes everything but unreserved characters (A-Z a-z 0-9 - . _ ~), byte by byte
  // of the UTF-8 text.
  static std::string UrlEncode(std::string_view text);
  // "name=value&name=value" with both sides percent-encoded.
  static std::string FormEncode(const HttpForm& form);
  // Whether the address uses the http or https scheme (case-insensitive).
  static bool IsHttpUrl(std::string_view url);
  // The address policy: https with a host, or http to a loopback host (127.0.0.0/8 in dotted
  // decimal, "localhost", "[::1]"); the host is the one after any "user@" part.
  static bool IsSecureOrLoopback(std::string_view url);
  // The error of an answer whose body is longer than the cap of its request.
  static std::string BodyTooLong(std::int64_t cap);
  // The same decision from an address's parts (scheme and host as a URL parser gives them, an
  // IPv6 host with or without its brackets).
  static bool IsSecureOrLoopback(std::string_view scheme, std::string_view host);
};

}  // namespace engine
