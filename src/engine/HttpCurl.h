// The libcurl implementation of IHttpClient.
//
// One worker thread drives every transfer through a curl multi handle; Send and Download only
// queue work and wake it. Completions and download progress are queued under a mutex and
// delivered by Poll on the caller's thread. The worker enforces the answer, read and total
// time-outs itself (curl's own options cannot express "until the headers arrive"), and stops a
// cancelled transfer within one of its waits. Destroying the client stops the worker and drops
// whatever is still running.
#pragma once

#include <memory>

#include "engine/Http.h"

namespace engine {

class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCallback onDone = {}) override;
  std::shared_ptr<HttpCall> Download(HttpDownloadRequest request,
                                     HttpProgressCallback onProgress = {},
                                     HttpCallback onDone = {}) override;
  HttpResponse SendBlocking(HttpRequest request) override;
  int Poll() override;
  bool WaitForDelivery(std::chrono::milliseconds timeout) override;
  int PendingCount() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
