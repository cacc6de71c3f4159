// A scripted IHttpClient for tests of other subsystems: answers requests from a script without
// any network, with the same delivery rule as the real client (completions only from Poll, on
// the polling thread).
//
//   auto fake = std::make_shared<engine::FakeHttpClient>();
//   fake->On(engine::HttpMethod::Get, "http://update/version.txt*",
//            engine::FakeHttpClient::Reply::Text(200, "1.2.3"));
//   engine::Http::SetClient(fake);
//   ... code under test sends ...
//   fake->Poll();  // or engine::Http::Poll()
//   EXPECT_EQ(fake->Requests().size(), 1u);
//
// A pattern ending in "*" matches every address that starts with the rest; otherwise the
// address must match exactly. The latest matching script wins. An unscripted request answers
// with the default reply (status 404). A reply with `hold` never answers by itself: the test
// ends it with Release (answer now) or Expire (time-out error), which models a server that
// does not answer. Like the real client it refuses a body longer than its request's cap and a
// download whose size differs from the one announced for it; it follows no redirects and
// applies no address policy (its addresses are script names, and nothing connects).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"

namespace engine {

class FakeHttpClient final : public IHttpClient {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    HttpHeaders headers;
    std::string error;  // non-empty: the request fails with this transport error
    bool hold = false;  // never answered until Release or Expire

    static Reply Text(int status, std::string body) {
      Reply r;
      r.status = status;
      r.body = std::move(body);
      return r;
    }
    static Reply Error(std::string error) {
      Reply r;
      r.status = 0;
      r.error = std::move(error);
      return r;
    }
    static Reply Held(int status = 200, std::string body = {}) {
      Reply r = Text(status, std::move(body));
      r.hold = true;
      return r;
    }
  };
  using Responder = std::function<Reply(const HttpRequest&)>;

  // Scripts the answer of a method and address pattern (see the file comment).
  void On(HttpMethod method, std::string urlPattern, Reply reply);
  void On(HttpMethod method, std::string urlPattern, Responder responder);
  // The answer of unscripted requests (status 404, empty body, by default).
  void SetDefault(Reply reply);
  // Forgets scripts, recorded requests and held or queued calls.
  void Clear();

  // Every request sent so far, in order (downloads appear as GETs with their range).
  const std::vector<HttpRequest>& Requests() const { return mRequests; }
  // How many requests went to addresses matching the pattern.
  int CountRequests(std::string_view urlPattern) const;

  // Answers every held call with its script's reply (hold cleared), queued for the next Poll.
  void Release();
  // Fails every held call with a time-out error, queued for the next Poll.
  void Expire();
  int HeldCount() const { return static_cast<int>(mHeld.size()); }

  std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCallback onDone = {}) override;
  std::shared_ptr<HttpCall> Download(HttpDownloadRequest request,
                                     HttpProgressCallback onProgress = {},
                                     HttpCallback onDone = {}) override;
  HttpResponse SendBlocking(HttpRequest request) override;
  int Poll() override;
  bool WaitForDelivery(std::chrono::milliseconds timeout) override;
  int PendingCount() const override;

 private:
  struct Script {
    HttpMethod method;
    std::string pattern;
    Responder responder;
  };
  struct Pending {
    std::shared_ptr<HttpCall> call;
    HttpRequest request;
    std::optional<HttpDownloadRequest> download;
    Reply reply;
  };

  static bool Matches(std::string_view pattern, std::string_view url);
  Reply Answer(const HttpRequest& request) const;
  HttpResponse ToResponse(const Pending& pending) const;

  std::vector<Script> mScripts;
  Reply mDefault = Reply::Text(404, {});
  std::vector<HttpRequest> mRequests;
  std::deque<Pending> mQueue;
  std::vector<Pending> mHeld;
  std::uint64_t mNextId = 1;
};

}  // namespace engine
