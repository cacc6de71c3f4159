/*
 * Turns a DownloadUnit into a request to the shared HTTP client and brings its end to either error
 * or done, not both.
 */
#include "login/Downloader.h"

#include "engine/Log.h"

namespace {
int& Timeout() {
  static int ms = 45000;
  return ms;
}
}  // namespace

void Downloader::SetTimeoutMs(int ms) {
  Timeout() = ms;
}

int Downloader::TimeoutMs() {
  return Timeout();
}

std::shared_ptr<engine::HttpCall> Downloader::SingleDownload(const DownloadUnit& downUnit,
                                                             Progress progress, Error error,
                                                             Done done) {
  engine::HttpDownloadRequest req;
  req.url = downUnit.downUrl;
  req.savePath = downUnit.savePath;
  // Read at the start of each download, so SetTimeoutMs does not change calls already running.
  req.answerTimeoutMs = Timeout();
  req.readTimeoutMs = Timeout();
  // The callbacks hold copies of the unit and handlers because they run after this function
  // returns; empty handlers are skipped, as calling one would throw.
  return engine::Http::Client().Download(
      std::move(req),
      [progress](std::int64_t current, std::int64_t total) {
        if (progress) progress(current, total);
      },
      [downUnit, error, done](const engine::HttpResponse& r) {
        if (!r.error.empty()) {
          engine::Log::Error("[Downloader.SingleDownload] 下载出错：" + r.error);
          if (error) error(downUnit, r.error);
          return;
        }
        if (done) done(r);
      });
}
