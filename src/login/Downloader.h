// Downloader: the file downloader of the new-client road. A download goes to savePath +
// ".temp" and becomes savePath only when complete; an interrupted one resumes from the ".temp"
// file's length with a range request (the engine's download rules, engine/Http.h: a server
// that ignores the range restarts the file instead of corrupting it). The transfer runs off the
// main thread; progress and the end are reported on the main thread by the HTTP client's
// per-frame poll, so callers touch their state without locks.
//
// One attempt per call: a failed download keeps its ".temp" file for the next call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"

class Downloader {
 public:
  static constexpr int oneReadLen = 16384;
  static constexpr int ReadWriteTimeOut = 2000;
  static constexpr int TimeOutWait = 5000;
  static constexpr int MaxTryTime = 3;

  struct DownloadUnit {
    DownloadUnit() = default;
    DownloadUnit(std::string url, std::string path)
        : downUrl(std::move(url)), savePath(std::move(path)) {}
    std::string downUrl;
    std::string savePath;
  };

  using Progress = std::function<void(std::int64_t current, std::int64_t total)>;
  using Error = std::function<void(const DownloadUnit& unit, const std::string& why)>;
  // Runs once at the end of a successful download, with the final answer.
  using Done = std::function<void(const engine::HttpResponse& result)>;

  // Time-outs of the answer and of each pause while reading, in ms; the request time-out of the
  // login road by default (tests shorten it).
  static void SetTimeoutMs(int ms);
  static int TimeoutMs();

  // Starts the download of one unit. `progress` runs whenever the byte count changed, `error`
  // once on failure (logged "下载出错：" + why), `done` once on success. Returns the call.
  static std::shared_ptr<engine::HttpCall> SingleDownload(const DownloadUnit& downUnit,
                                                          Progress progress, Error error,
                                                          Done done = {});
};
