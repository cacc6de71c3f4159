#include "engine/HttpCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Reused.h"
#include "engine/Text.h"

namespace engine {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::int64_t ParseInt64(std::string_view s, std::int64_t fallback) {
  std::string t(text::Trim(s));
  if (t.empty()) return fallback;
  std::int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return fallback;
    if (v > (INT64_MAX - (c - '0')) / 10) return fallback;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "bytes 100-199/300" -> first 100, total 300; "bytes */300" -> first -1, total 300.
void ParseContentRange(std::string_view value, std::int64_t& first, std::int64_t& total) {
  first = -1;
  total = -1;
  std::string v(text::Trim(value));
  if (v.rfind("bytes", 0) != 0) return;
  std::string_view rest = std::string_view(v).substr(5);
  auto slash = rest.find('/');
  if (slash == std::string_view::npos) return;
  std::string_view range = rest.substr(0, slash);
  total = ParseInt64(rest.substr(slash + 1), -1);
  auto dash = range.find('-');
  if (dash != std::string_view::npos) first = ParseInt64(range.substr(0, dash), -1);
}

// The absolute form of an address that the address policy allows, or empty with *why set.
// With a base, the address is a redirect's Location and is resolved against the address that
// answered. Parsed by curl's own URL parser, so the host checked is the one curl connects to.
std::string PolicyChecked(const std::string& base, const std::string& url, std::string* why) {
  const std::string what = base.empty() ? "the address " : "the redirect to ";
  std::string out;
  CURLU* u = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  char* full = nullptr;
  if (!u || (!base.empty() && curl_url_set(u, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) ||
      curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_URL, &full, 0) != CURLUE_OK) {
    *why =
        base.empty() ? "not a valid http address: " + url : "the redirect's address is not valid";
  } else if (!Http::IsSecureOrLoopback(scheme, host)) {
    *why = what + scheme + "://" + host + " is refused: neither https nor loopback";
  } else {
    out = full;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(full);
  if (u) curl_url_cleanup(u);
  return out;
}

// One running request, owned by the driver that runs it.
struct Transfer {
  std::shared_ptr<HttpCall> call;
  HttpRequest request;
  bool isDownload = false;
  HttpDownloadRequest download;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string postBody;
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  HttpResponse response;
  Clock::time_point started;
  Clock::time_point hopStarted;  // when the current hop was sent: the answer time-out counts here
  Clock::time_point lastActivity;
  bool answered = false;
  std::string failure;  // set by our own checks (time-outs, file errors, policy, caps)

  // Redirects: the address of the current hop, the checked target of the next one (set when a
  // redirect answer's headers are complete; the hop is then stopped before its body) and the
  // hops made so far.
  std::string url;
  std::string redirectTo;
  long redirectStatus = 0;
  int hops = 0;

  // Downloads.
  fs::path tempPath;
  std::int64_t offset = 0;  // bytes in the temp file before this transfer
  std::FILE* file = nullptr;
  bool modeDecided = false;
  bool writeBody = false;
  std::int64_t written = 0;
  std::int64_t lastReported = 0;
  std::int64_t expectedTotal = -1;
  bool completeAlready = false;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (file) std::fclose(file);
  }
};

// The result of a driver step: a finished transfer with its response, or a progress note.
struct Event {
  std::shared_ptr<HttpCall> call;
  bool progress = false;
  HttpResponse response;
};

// Decides, once the final answer's status is known, what the body of a download does to the
// temporary file.
bool DecideDownloadMode(Transfer& t) {
  if (t.modeDecided) return t.writeBody;
  t.modeDecided = true;
  long code = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  std::int64_t length = ParseInt64(t.response.Header("content-length"), -1);
  if (code == 206) {
    std::int64_t first = -1;
    std::int64_t total = -1;
    ParseContentRange(t.response.Header("content-range"), first, total);
    if (first != t.offset) {
      t.failure = "the server answered another range than asked";
      return false;
    }
    t.file = std::fopen(t.tempPath.c_str(), "ab");
    t.expectedTotal = total >= 0 ? total : (length >= 0 ? t.offset + length : -1);
  } else if (code == 200) {
    // A server that ignores the range sends the whole file: start the file over.
    t.offset = 0;
    t.file = std::fopen(t.tempPath.c_str(), "wb");
    t.expectedTotal = length;
  } else if (code == 416 && t.offset > 0) {
    std::int64_t first = -1;
    std::int64_t total = -1;
    ParseContentRange(t.response.Header("content-range"), first, total);
    if (total == t.offset) {
      t.expectedTotal = total;  // the earlier attempt had received everything
      t.completeAlready = true;
      return false;
    }
    // The partial file is longer than the file on the server: it belongs to another file.
    // Dropped so that the next attempt starts afresh instead of failing forever.
    std::error_code ec;
    fs::remove(t.tempPath, ec);
    t.failure = "HTTP 416: the partial file does not match the server's file";
    return false;
  } else {
    t.failure = "HTTP " + std::to_string(code);
    return false;
  }
  if (!t.file) {
    t.failure = "cannot write " + t.tempPath.string() + ": " + std::strerror(errno);
    return false;
  }
  // The file's announced size caps what is written: the caller's, which the answer must agree
  // with, else the answer's own; without either there is nothing to cap at.
  const std::int64_t announced = t.download.expectedBytes;
  if (announced >= 0 && t.expectedTotal >= 0 && t.expectedTotal != announced) {
    t.failure = "the answer announces " + std::to_string(t.expectedTotal) + " bytes, not the " +
                std::to_string(announced) + " announced before";
    return false;
  }
  if (t.expectedTotal < 0) t.expectedTotal = announced;
  if (t.expectedTotal < 0) {
    t.failure = "the answer announces no size";
    return false;
  }
  t.writeBody = true;
  t.call->SetProgress(t.offset, t.expectedTotal);
  return true;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  t.lastActivity = Clock::now();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer begins (after a redirect or "100 Continue"): only the last one counts.
    t.response.headers.clear();
    return size * count;
  }
  if (line == "\r\n" || line == "\n") {
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200) return size * count;  // "100 Continue": the answer is still to come
    const std::string location = t.response.Header("location");
    if (code >= 300 && code < 400 && t.request.followRedirects && !location.empty()) {
      // The hop ends here, before its body; the driver sends the next one if it is allowed.
      std::string why;
      t.redirectTo = PolicyChecked(t.url, location, &why);
      t.redirectStatus = code;
      if (t.redirectTo.empty()) t.failure = why;
      return 0;
    }
    t.answered = true;
    const std::int64_t length = ParseInt64(t.response.Header("content-length"), -1);
    if (!t.isDownload && t.request.method != HttpMethod::Head && length > t.request.maxBodyBytes) {
      t.failure = Http::BodyTooLong(t.request.maxBodyBytes);
      return 0;
    }
    return size * count;
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    t.response.headers.emplace_back(text::ToLower(line.substr(0, colon)),
                                    std::string(text::Trim(line.substr(colon + 1))));
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  t.lastActivity = Clock::now();
  t.answered = true;
  if (t.call->Cancelled()) return 0;
  if (!t.isDownload) {
    const std::int64_t cap = t.request.maxBodyBytes;
    if (static_cast<std::int64_t>(t.response.body.size() + n) > cap) {
      t.failure = Http::BodyTooLong(cap);
      return 0;
    }
    t.response.body.insert(t.response.body.end(), data, data + n);
    std::int64_t length = ParseInt64(t.response.Header("content-length"), -1);
    t.call->SetProgress(static_cast<std::int64_t>(t.response.body.size()), length);
    return n;
  }
  DecideDownloadMode(t);
  if (!t.failure.empty()) return 0;  // stops the transfer; failure says why
  if (!t.writeBody) return n;        // not for the file (the answer to a complete file)
  if (t.offset + t.written + static_cast<std::int64_t>(n) > t.expectedTotal) {
    t.failure = "the answer is longer than its announced " + std::to_string(t.expectedTotal) +
                " bytes; refused";
    return 0;
  }
  if (std::fwrite(data, 1, n, t.file) != n) {
    t.failure = "cannot write " + t.tempPath.string() + ": " + std::strerror(errno);
    return 0;
  }
  t.written += static_cast<std::int64_t>(n);
  t.call->SetProgress(t.offset + t.written, t.expectedTotal);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  return t.call->Cancelled() ? 1 : 0;
}

// Prepares the easy handle of a transfer; false with the response's error set on failure.
bool Setup(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) {
    t.response.error = "cannot create a request";
    return false;
  }
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  t.url = r.url;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by the driver, one checked hop at a time (FollowRedirect).
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  if (r.answerTimeoutMs > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(r.answerTimeoutMs));
  if (r.totalTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(r.totalTimeoutMs));

  switch (r.method) {
    case HttpMethod::Get:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Head:
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
      t.postBody = Http::FormEncode(r.form);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
      break;
  }
  for (const auto& [name, value] : r.headers) {
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headerList = curl_slist_append(t.headerList, line.c_str());
  }
  if (r.method == HttpMethod::Post) {
    t.headerList = curl_slist_append(t.headerList, "Expect:");
  }
  if (r.rangeStart >= 0) {
    std::string range = std::to_string(r.rangeStart) + "-";  // curl adds "bytes="
    curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
  }
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  t.started = Clock::now();
  t.hopStarted = t.started;
  t.lastActivity = t.started;
  return true;
}

// Readies the easy handle for the redirect's next hop: its checked address, and GET in place
// of a POST after 301, 302 and 303 (as browsers do; 307 and 308 keep the method and the form).
// False with the failure set when the hop may not be made.
bool FollowRedirect(Transfer& t) {
  if (t.hops >= kHttpMaxRedirects) {
    t.failure = "more than " + std::to_string(kHttpMaxRedirects) + " redirects";
    return false;
  }
  ++t.hops;
  t.url = t.redirectTo;
  t.redirectTo.clear();
  curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
  const bool keepsMethod = t.redirectStatus == 307 || t.redirectStatus == 308;
  if (!keepsMethod && t.request.method == HttpMethod::Post) {
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
  }
  t.response = HttpResponse{};
  t.errorBuffer[0] = 0;
  t.answered = false;
  t.hopStarted = Clock::now();
  t.lastActivity = t.hopStarted;
  return true;
}

// Turns a download request into the GET that performs it, and readies the temporary file.
bool SetupDownload(Transfer& t) {
  const HttpDownloadRequest& d = t.download;
  t.request.method = HttpMethod::Get;
  t.request.url = d.url;
  t.request.headers = d.headers;
  t.request.answerTimeoutMs = d.answerTimeoutMs;
  t.request.readTimeoutMs = d.readTimeoutMs;
  t.request.totalTimeoutMs = d.totalTimeoutMs;
  t.request.followRedirects = d.followRedirects;
  if (d.savePath.empty()) {
    t.response.error = "no file to save to";
    return false;
  }
  t.tempPath = d.savePath;
  t.tempPath += ".temp";
  std::int64_t existing = FileSystem::FileSize(t.tempPath);
  if (existing >= 0) {
    t.offset = existing;
  } else {
    if (!FileSystem::MakeDirs(t.tempPath.parent_path())) {
      t.response.error = "cannot create the folder of " + t.tempPath.string();
      return false;
    }
    std::FILE* f = std::fopen(t.tempPath.c_str(), "wb");
    if (!f) {
      t.response.error = "cannot write " + t.tempPath.string() + ": " + std::strerror(errno);
      return false;
    }
    std::fclose(f);
    t.offset = 0;
  }
  t.request.rangeStart = t.offset >= 1 ? t.offset : -1;
  t.call->SetProgress(t.offset, -1);
  return Setup(t);
}

// Fills the response of a finished transfer from curl's result.
void Finish(Transfer& t, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.response.status = static_cast<int>(status);
  t.response.contentLength = ParseInt64(t.response.Header("content-length"), -1);
  if (!t.failure.empty()) {
    t.response.error = t.failure;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    t.response.error =
        std::string("timed out: ") + (t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
  } else if (code != CURLE_OK) {
    t.response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  }
  if (!t.isDownload) {
    // A part of a body is no answer: a refused or interrupted body is never handed on.
    if (!t.response.error.empty()) t.response.body.clear();
    if (t.response.error.empty()) {
      t.call->SetProgress(static_cast<std::int64_t>(t.response.body.size()),
                          static_cast<std::int64_t>(t.response.body.size()));
    }
    return;
  }

  // Downloads: an answer without a body (length 0, or the whole file was already here) still
  // decides what the file is.
  if (t.response.error.empty()) DecideDownloadMode(t);
  if (t.file) {
    if (std::fclose(t.file) != 0 && t.failure.empty()) {
      t.failure = "cannot write " + t.tempPath.string();
    }
    t.file = nullptr;
  }
  if (!t.failure.empty()) t.response.error = t.failure;
  std::int64_t have = FileSystem::FileSize(t.tempPath);
  t.response.fileBytes = std::max<std::int64_t>(have, 0);
  t.response.fileTotal = t.expectedTotal;
  if (t.response.error.empty() && t.expectedTotal >= 0 && have != t.expectedTotal) {
    t.response.error = "incomplete download: " + std::to_string(have) + " of " +
                       std::to_string(t.expectedTotal) + " bytes";
  }
  if (t.response.error.empty()) {
    std::error_code ec;
    fs::rename(t.tempPath, t.download.savePath, ec);
    if (ec) t.response.error = "cannot move the download into place: " + ec.message();
    if (t.response.fileTotal < 0) t.response.fileTotal = t.response.fileBytes;
    if (t.completeAlready) t.response.status = 200;
  }
  t.call->SetProgress(t.response.fileBytes, t.response.fileTotal);
}

// Runs transfers on one curl multi handle; used by the worker thread and by SendBlocking.
class Driver {
 public:
  Driver() : mMulti(curl_multi_init()) {}
  ~Driver() {
    for (auto& t : mActive) curl_multi_remove_handle(mMulti, t->easy);
    mActive.clear();
    curl_multi_cleanup(mMulti);
  }

  // Starts a prepared transfer, or reports its set-up failure at once.
  void Add(std::unique_ptr<Transfer> t, std::vector<Event>& out) {
    // The address policy comes first: a refused address is never connected to, and a refused
    // download leaves no file behind.
    const std::string& url = t->isDownload ? t->download.url : t->request.url;
    bool ok = !PolicyChecked({}, url, &t->response.error).empty() &&
              (t->isDownload ? SetupDownload(*t) : Setup(*t));
    if (!ok || curl_multi_add_handle(mMulti, t->easy) != CURLM_OK) {
      if (t->response.error.empty()) t->response.error = "cannot start the request";
      out.push_back(Event{t->call, false, std::move(t->response)});
      return;
    }
    mActive.push_back(std::move(t));
  }

  bool Empty() const { return mActive.empty(); }
  void Wakeup() { curl_multi_wakeup(mMulti); }

  // One round: waits up to maxWait for activity, advances every transfer, and collects the
  // finished ones (cancelled ones are dropped without an event).
  void Step(std::chrono::milliseconds maxWait, std::vector<Event>& out) {
    int running = 0;
    curl_multi_perform(mMulti, &running);
    Collect(out);
    CheckDeadlines(out);
    int waitMs = static_cast<int>(std::min<std::int64_t>(maxWait.count(), NextDeadlineMs()));
    curl_multi_poll(mMulti, nullptr, 0, std::max(waitMs, 0), nullptr);
    curl_multi_perform(mMulti, &running);
    Collect(out);
  }

 private:
  void Remove(std::list<std::unique_ptr<Transfer>>::iterator it, CURLcode code,
              std::vector<Event>& out) {
    Transfer& t = **it;
    curl_multi_remove_handle(mMulti, t.easy);
    if (!t.call->Cancelled()) {
      Finish(t, code);
      if (t.isDownload) out.push_back(Event{t.call, true, {}});
      out.push_back(Event{t.call, false, std::move(t.response)});
    }
    mActive.erase(it);
  }

  void Collect(std::vector<Event>& out) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(mMulti, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto it = mActive.begin(); it != mActive.end(); ++it) {
        Transfer& t = **it;
        if (t.easy != msg->easy_handle) continue;
        CURLcode code = msg->data.result;
        if (!t.redirectTo.empty() && !t.call->Cancelled()) {
          curl_multi_remove_handle(mMulti, t.easy);
          if (FollowRedirect(t) && curl_multi_add_handle(mMulti, t.easy) == CURLM_OK) break;
          if (t.failure.empty()) t.failure = "cannot follow the redirect";
        }
        Remove(it, code, out);
        break;
      }
    }
    // Progress of bodies received in this round.
    for (auto& t : mActive) {
      if (t->isDownload && t->written != t->lastReported) {
        t->lastReported = t->written;
        out.push_back(Event{t->call, true, {}});
      }
    }
  }

  void CheckDeadlines(std::vector<Event>& out) {
    auto now = Clock::now();
    for (auto it = mActive.begin(); it != mActive.end();) {
      Transfer& t = **it;
      auto next = std::next(it);
      const HttpRequest& r = t.request;
      auto since = [&](Clock::time_point p) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - p).count();
      };
      if (t.call->Cancelled()) {
        curl_multi_remove_handle(mMulti, t.easy);
        mActive.erase(it);
      } else if (r.answerTimeoutMs > 0 && !t.answered && since(t.hopStarted) >= r.answerTimeoutMs) {
        t.failure = "timed out: no answer within " + std::to_string(r.answerTimeoutMs) + " ms";
        Remove(it, CURLE_OPERATION_TIMEDOUT, out);
      } else if (r.readTimeoutMs > 0 && t.answered && since(t.lastActivity) >= r.readTimeoutMs) {
        t.failure = "timed out: no data for " + std::to_string(r.readTimeoutMs) + " ms";
        Remove(it, CURLE_OPERATION_TIMEDOUT, out);
      } else if (r.totalTimeoutMs > 0 && since(t.started) >= r.totalTimeoutMs) {
        t.failure = "timed out: not complete within " + std::to_string(r.totalTimeoutMs) + " ms";
        Remove(it, CURLE_OPERATION_TIMEDOUT, out);
      }
      it = next;
    }
  }

  std::int64_t NextDeadlineMs() const {
    std::int64_t best = 1000;
    auto now = Clock::now();
    for (const auto& t : mActive) {
      const HttpRequest& r = t->request;
      auto left = [&](Clock::time_point from, int ms) {
        auto end = from + std::chrono::milliseconds(ms);
        return std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
      };
      if (r.answerTimeoutMs > 0 && !t->answered)
        best = std::min(best, left(t->hopStarted, r.answerTimeoutMs));
      if (r.readTimeoutMs > 0 && t->answered)
        best = std::min(best, left(t->lastActivity, r.readTimeoutMs));
      if (r.totalTimeoutMs > 0) best = std::min(best, left(t->started, r.totalTimeoutMs));
    }
    return best;
  }

  CURLM* mMulti;
  std::list<std::unique_ptr<Transfer>> mActive;
};

}  // namespace

struct CurlHttpClient::Impl {
  std::mutex mutex;
  std::condition_variable delivered;  // signalled when events are queued
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::deque<Event> events;
  bool stopping = false;
  Driver* driver = nullptr;  // the worker's, for wake-ups; under mutex
  std::thread worker;
  std::atomic<std::uint64_t> nextId{1};
  std::atomic<int> pending{0};
  // Main thread: calls not yet delivered, so that destruction can end them.
  std::vector<std::weak_ptr<HttpCall>> live;
  // Main thread: the events Poll delivers, kept between frames.
  Reused<std::deque<Event>> batch;
  // A call was cancelled since the last Poll: live is pruned even with nothing delivered.
  std::atomic<bool> mayPrune{false};

  void Run() {
    Driver d;
    {
      std::lock_guard lock(mutex);
      driver = &d;
    }
    std::vector<Event> out;
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        starting.swap(incoming);
      }
      for (auto& t : starting) d.Add(std::move(t), out);
      if (d.Empty()) {
        Publish(out);
        std::unique_lock lock(mutex);
        delivered.notify_all();
        workAvailable.wait(lock, [&] { return stopping || !incoming.empty(); });
        continue;
      }
      d.Step(std::chrono::milliseconds(200), out);
      Publish(out);
    }
    std::lock_guard lock(mutex);
    driver = nullptr;
  }

  void Publish(std::vector<Event>& out) {
    if (out.empty()) return;
    {
      std::lock_guard lock(mutex);
      for (auto& e : out) {
        if (e.progress) {
          // One progress note per call and Poll is enough: it reads the latest counts.
          bool queued = false;
          for (const auto& q : events) {
            if (q.progress && q.call == e.call) queued = true;
          }
          if (queued) continue;
        }
        events.push_back(std::move(e));
      }
    }
    out.clear();
    delivered.notify_all();
  }

  void Wake() {
    std::lock_guard lock(mutex);
    if (driver) driver->Wakeup();
    workAvailable.notify_all();
  }

  std::shared_ptr<HttpCall> Start(std::unique_ptr<Transfer> t) {
    auto call = std::make_shared<HttpCall>(nextId++);
    t->call = call;
    call->SetCancelHook([this] {
      pending--;
      mayPrune = true;
      Wake();
    });
    pending++;
    live.push_back(call);
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
      if (driver) driver->Wakeup();
    }
    workAvailable.notify_all();
    return call;
  }

  std::condition_variable workAvailable;
};

CurlHttpClient::CurlHttpClient() : mImpl(std::make_unique<Impl>()) {
  GlobalInit();
  mImpl->worker = std::thread([this] { mImpl->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(mImpl->mutex);
    mImpl->stopping = true;
    if (mImpl->driver) mImpl->driver->Wakeup();
  }
  mImpl->workAvailable.notify_all();
  if (mImpl->worker.joinable()) mImpl->worker.join();
  // Whatever was not delivered ends as cancelled, so nothing waits on it for ever.
  for (auto& weak : mImpl->live) {
    if (auto call = weak.lock()) {
      call->SetCancelHook(nullptr);
      call->Cancel();
    }
  }
}

std::shared_ptr<HttpCall> CurlHttpClient::Send(HttpRequest request, HttpCallback onDone) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  auto call = mImpl->Start(std::move(t));
  call->SetCallbacks(std::move(onDone), nullptr);
  return call;
}

std::shared_ptr<HttpCall> CurlHttpClient::Download(HttpDownloadRequest request,
                                                   HttpProgressCallback onProgress,
                                                   HttpCallback onDone) {
  auto t = std::make_unique<Transfer>();
  t->isDownload = true;
  t->download = std::move(request);
  auto call = mImpl->Start(std::move(t));
  call->SetCallbacks(std::move(onDone), std::move(onProgress));
  return call;
}

HttpResponse CurlHttpClient::SendBlocking(HttpRequest request) {
  GlobalInit();
  Driver d;
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->call = std::make_shared<HttpCall>(0);
  std::vector<Event> out;
  d.Add(std::move(t), out);
  while (!d.Empty()) d.Step(std::chrono::milliseconds(200), out);
  for (auto& e : out) {
    if (!e.progress) return std::move(e.response);
  }
  HttpResponse failed;
  failed.error = "no answer";
  return failed;
}

int CurlHttpClient::Poll() {
  // Asked every frame, mostly with nothing come: the lock is taken, nothing is made. What has
  // come moves to the kept batch (its memory used again), unless a callback polls from within
  // a delivery, which takes its own.
  {
    std::lock_guard lock(mImpl->mutex);
    if (mImpl->events.empty() && !mImpl->mayPrune.load(std::memory_order_relaxed)) return 0;
  }
  Reused<std::deque<Event>>::Lease lease(mImpl->batch);
  std::deque<Event>& events = lease.Get();
  {
    std::lock_guard lock(mImpl->mutex);
    events.swap(mImpl->events);
  }
  mImpl->mayPrune.store(false, std::memory_order_relaxed);
  int completed = 0;
  for (auto& e : events) {
    if (e.progress) {
      e.call->DeliverProgress();
      continue;
    }
    if (e.call->Done()) continue;  // cancelled meanwhile
    mImpl->pending--;
    ++completed;
    e.call->Deliver(std::move(e.response));
  }
  auto& live = mImpl->live;
  live.erase(std::remove_if(live.begin(), live.end(),
                            [](const std::weak_ptr<HttpCall>& w) {
                              auto c = w.lock();
                              return !c || c->Done();
                            }),
             live.end());
  return completed;
}

bool CurlHttpClient::WaitForDelivery(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mImpl->mutex);
  return mImpl->delivered.wait_for(lock, timeout, [&] { return !mImpl->events.empty(); });
}

int CurlHttpClient::PendingCount() const {
  return mImpl->pending.load();
}

}  // namespace engine
