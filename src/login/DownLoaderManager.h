// DownLoaderManager: a second road to the new client package, with spoken progress: the
// percentage is announced at the milestones 1, 5, 10, 20, ... 90, 95 and 100 percent, at most
// one per progress report (milestones passed at once are spoken one per later report, each
// with the percentage of its moment), then the completion, then the package goes to the host's
// installer (or the host is told to use the package it already has). No flow of the client
// starts it; ApkHelper::CheckVersion1 is its entry.
//
// Like the login road, it hands only a complete package to the installer: more than 0 bytes,
// its size equal to the announced total, an "oskaro_" + a.b.c + ".apk" file. The milestone
// flags serve one download per run.
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/Atomic.h"
#include "engine/Http.h"

class DownLoaderManager {
 public:
  static constexpr int TTS_LOADPROGRESS = 8364;
  static constexpr int TTS_LOADFINISH = 8365;
  static constexpr std::array<int, 13> kMilestones = {1,  5,  10, 20, 30, 40, 50,
                                                      60, 70, 80, 90, 95, 100};

  static DownLoaderManager& Instance();
  // Back to the state at creation (tests).
  static void Reset();

  void StartLoadNewClient(const std::string& NewClientUrl, const std::string& NewClientPath);
  // The main-thread handler of one progress report.
  void OnProgress(std::int64_t current, std::int64_t total);

  float DownLoadNewClientProgress = 0;
  const std::string& NewClientPath() const { return _NewClientPath; }
  bool MilestonePending(int percent) const;

 private:
  DownLoaderManager() = default;
  void Finish();

  Share::AtomicLong mCurSize;
  Share::AtomicLong mTotalSize;
  std::string _NewClientPath;
  float mLastTipsTime = std::numeric_limits<float>::max();
  std::array<bool, 13> mPending = {true, true, true, true, true, true, true,
                                   true, true, true, true, true, true};
  bool isInstall = true;
  bool overfinish = true;
  std::shared_ptr<engine::HttpCall> mCall;
};

// ApkHelper: the entry of the second road.
class ApkHelper {
 public:
  // Asks the host whether the package is already present (then GoApk), else downloads the
  // address to the data folder + "/" + fileName (a plain file name; others are refused).
  static void CheckVersion1(const std::string& url, const std::string& fileName);
};
