/*
 * Answers requests from scripted replies held in memory. Send and Download record the request,
 * pick its reply at once and park the call in a ready queue or, for a held reply, in a second list
 * that Release and Expire empty into the queue. Poll then turns each queued reply into a response,
 * which for a download also writes the file, and runs the callbacks. SendBlocking skips the queue
 * and builds its response directly. Nothing here locks, so calls are expected from one thread.
 */
#include "engine/HttpFake.h"

#include <algorithm>

#include "engine/FileSystem.h"
#include "engine/Text.h"

namespace engine {

void FakeHttpClient::On(HttpMethod method, std::string urlPattern, Reply reply) {
  // The fixed reply is wrapped in a responder so that both overloads share one script list; each
  // match returns a fresh copy.
  On(method, std::move(urlPattern), Responder([reply](const HttpRequest&) { return reply; }));
}

void FakeHttpClient::On(HttpMethod method, std::string urlPattern, Responder responder) {
  mScripts.push_back(Script{method, std::move(urlPattern), std::move(responder)});
}

void FakeHttpClient::SetDefault(Reply reply) {
  mDefault = std::move(reply);
}

void FakeHttpClient::Clear() {
  mScripts.clear();
  mRequests.clear();
  mQueue.clear();
  mHeld.clear();
  mDefault = Reply::Text(404, {});
}

bool FakeHttpClient::Matches(std::string_view pattern, std::string_view url) {
  // A lone "*" leaves an empty prefix and so matches every address, while an empty pattern matches
  // only an empty address.
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.remove_suffix(1);
    return url.substr(0, pattern.size()) == pattern;
  }
  return pattern == url;
}

int FakeHttpClient::CountRequests(std::string_view urlPattern) const {
  return static_cast<int>(
      std::count_if(mRequests.begin(), mRequests.end(),
                    [&](const HttpRequest& r) { return Matches(urlPattern, r.url); }));
}

FakeHttpClient::Reply FakeHttpClient::Answer(const HttpRequest& request) const {
  // Searching from the back lets a test override an earlier script by adding another for the same
  // address.
  for (auto it = mScripts.rbegin(); it != mScripts.rend(); ++it) {
    if (it->method == request.method && Matches(it->pattern, request.url)) {
      return it->responder(request);
    }
  }
  return mDefault;
}

HttpResponse FakeHttpClient::ToResponse(const Pending& pending) const {
  HttpResponse r;
  const Reply& reply = pending.reply;
  r.error = reply.error;
  // A transport error ends here, before any status, header or body is filled in.
  if (!reply.error.empty()) return r;
  r.status = reply.status;
  r.headers = reply.headers;
  // Names are lowered first because the content-length search below compares in lower case.
  for (auto& [name, value] : r.headers) {
    name = text::ToLower(name);
  }
  bool hasLength = false;
  for (const auto& [name, value] : r.headers) hasLength = hasLength || name == "content-length";
  if (!hasLength) r.headers.emplace_back("content-length", std::to_string(reply.body.size()));
  r.contentLength = static_cast<std::int64_t>(reply.body.size());
  // A Head answer reports the length but carries no body. A download skips the cap too, since its
  // body goes to disk.
  if (pending.request.method != HttpMethod::Head && !pending.download) {
    if (r.contentLength > pending.request.maxBodyBytes) {
      r.error = Http::BodyTooLong(pending.request.maxBodyBytes);
      return r;
    }
    r.body.assign(reply.body.begin(), reply.body.end());
  }
  if (!pending.download) return r;

  // A download: a 2xx reply's body is the whole file. An existing ".temp" keeps its bytes when
  // they are a prefix of the body (a resumed download), otherwise the file starts over.
  const HttpDownloadRequest& d = *pending.download;
  // Both refusals come before any disk access, so a failed download leaves an existing ".temp"
  // untouched.
  if (r.status < 200 || r.status >= 300) {
    r.error = "HTTP " + std::to_string(r.status);
    return r;
  }
  // A negative expectedBytes turns this check off.
  if (d.expectedBytes >= 0 && r.contentLength != d.expectedBytes) {
    r.error = "the answer announces " + std::to_string(r.contentLength) + " bytes, not the " +
              std::to_string(d.expectedBytes) + " announced before";
    return r;
  }
  std::filesystem::path temp = d.savePath;
  temp += ".temp";
  std::int64_t offset = std::max<std::int64_t>(FileSystem::FileSize(temp), 0);
  // With a 10-byte body, a 4-byte ".temp" gets the last 6 bytes appended and reports 206; a
  // 12-byte one is rewritten from the start and reports 200.
  if (offset > static_cast<std::int64_t>(reply.body.size())) offset = 0;
  std::string_view rest = std::string_view(reply.body).substr(static_cast<std::size_t>(offset));
  bool ok = offset > 0 ? FileSystem::Append(temp, rest) : FileSystem::WriteText(temp, reply.body);
  if (ok) ok = FileSystem::Move(temp, d.savePath);
  if (!ok) {
    r.error = "cannot write " + d.savePath.string();
    return r;
  }
  r.status = offset > 0 ? 206 : 200;
  r.fileBytes = static_cast<std::int64_t>(reply.body.size());
  r.fileTotal = r.fileBytes;
  pending.call->SetProgress(r.fileBytes, r.fileTotal);
  return r;
}

std::shared_ptr<HttpCall> FakeHttpClient::Send(HttpRequest request, HttpCallback onDone) {
  auto call = std::make_shared<HttpCall>(mNextId++);
  call->SetCallbacks(std::move(onDone), nullptr);
  mRequests.push_back(request);
  // The reply is fixed now, so scripts added later don't change a call already sent. The request
  // is already recorded, so a responder that counts requests includes this one.
  Pending p{call, request, std::nullopt, Answer(request)};
  if (p.reply.hold) {
    mHeld.push_back(std::move(p));
  } else {
    mQueue.push_back(std::move(p));
  }
  return call;
}

std::shared_ptr<HttpCall> FakeHttpClient::Download(HttpDownloadRequest request,
                                                   HttpProgressCallback onProgress,
                                                   HttpCallback onDone) {
  auto call = std::make_shared<HttpCall>(mNextId++);
  call->SetCallbacks(std::move(onDone), std::move(onProgress));
  HttpRequest get;
  get.url = request.url;
  get.headers = request.headers;
  std::filesystem::path temp = request.savePath;
  temp += ".temp";
  std::int64_t existing = FileSystem::FileSize(temp);
  // The range is set before Answer runs, so a responder can see where the download resumes.
  if (existing > 0) get.rangeStart = existing;
  get.answerTimeoutMs = request.answerTimeoutMs;
  get.readTimeoutMs = request.readTimeoutMs;
  get.totalTimeoutMs = request.totalTimeoutMs;
  mRequests.push_back(get);
  Pending p{call, get, std::move(request), Answer(get)};
  if (p.reply.hold) {
    mHeld.push_back(std::move(p));
  } else {
    mQueue.push_back(std::move(p));
  }
  return call;
}

HttpResponse FakeHttpClient::SendBlocking(HttpRequest request) {
  mRequests.push_back(request);
  Pending p{std::make_shared<HttpCall>(0), request, std::nullopt, Answer(request)};
  // Nobody could release a call that blocks its own thread, so a held reply fails at once.
  if (p.reply.hold) {
    HttpResponse r;
    r.error = "timed out: no answer";
    return r;
  }
  return ToResponse(p);
}

void FakeHttpClient::Release() {
  for (auto& p : mHeld) {
    p.reply.hold = false;
    mQueue.push_back(std::move(p));
  }
  mHeld.clear();
}

void FakeHttpClient::Expire() {
  for (auto& p : mHeld) {
    p.reply = Reply::Error("timed out: no answer");
    mQueue.push_back(std::move(p));
  }
  mHeld.clear();
}

int FakeHttpClient::Poll() {
  std::deque<Pending> queue;
  // Swapping the queue out lets a callback send again safely: the new call lands in mQueue and
  // waits for the next Poll.
  queue.swap(mQueue);
  int delivered = 0;
  for (auto& p : queue) {
    // Skipping before ToResponse means a cancelled download writes no file.
    if (p.call->Done()) continue;  // cancelled
    HttpResponse r = ToResponse(p);
    if (p.download) p.call->DeliverProgress();
    ++delivered;
    p.call->Deliver(std::move(r));
  }
  mHeld.erase(
      std::remove_if(mHeld.begin(), mHeld.end(), [](const Pending& p) { return p.call->Done(); }),
      mHeld.end());
  return delivered;
}

bool FakeHttpClient::WaitForDelivery(std::chrono::milliseconds) {
  return !mQueue.empty();
}

int FakeHttpClient::PendingCount() const {
  int n = 0;
  // Cancelled calls stay in both lists until Poll drops them, so they are left out of the count.
  for (const auto& p : mQueue) n += p.call->Done() ? 0 : 1;
  for (const auto& p : mHeld) n += p.call->Done() ? 0 : 1;
  return n;
}

}  // namespace engine
