#pragma once
// OutputLog: the persistent error log, "log.txt" in the data folder.
//
// Every error and exception the engine log receives is appended with a time stamp
// ("[" + local date and time + "]" + message) and, when there is one, its stack trace on the
// lines after it. Entries are written in the order the events happened and flushed at once, so
// the file is complete up to the last error even if the process dies right after it. A file
// over 1048576 bytes is deleted when the writer starts; during a run it grows without limit.
// The log upload pauses the writer with stop() while it reads the file and resumes it with
// restart(); what is logged meanwhile waits in memory. The waiting queue is bounded (at most
// kMaxQueuedEntries entries and kMaxQueuedBytes bytes): an event that finds it full is dropped
// whole and counted, and the next write adds one line saying how many events were dropped, after
// the entries that were kept. Without any writer (the file cannot be opened) the queue therefore
// stops growing at the bound.
//
// A component on the hidden object of the scene controllers; main thread only.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"

class OutputLog : public engine::Component {
 public:
  static constexpr std::int64_t kMaxSizeAtStart = 1048576;
  // Bounds of the queue that waits for a writer.
  static constexpr std::size_t kMaxQueuedEntries = 4096;
  static constexpr std::size_t kMaxQueuedBytes = 1048576;

  OutputLog();
  ~OutputLog() override;

  // The one instance; null before the component first ticks.
  static OutputLog* Ins();

  void LogHandler(const std::string& logString, const std::string& stackTrace,
                  engine::LogKind type);
  // Writes what is queued now (as a tick does).
  void Flush();
  // Closes the writer; logged errors wait in memory.
  void stop();
  // Opens the writer again for appending (no size check).
  void restart();

  bool HasWriter() const { return mWriter != nullptr; }
  size_t QueuedCount() const { return mLogsToWrite.size(); }
  // Events dropped because the queue was full, not yet reported in the file.
  size_t DroppedCount() const { return mDropped; }
  // The log file's path: the data folder + "/log.txt".
  static std::string FilePath();
  // The time stamp source (tests fix it); default: local date and time.
  static void SetTimeText(std::function<std::string()> timeText);
  static void Reset();

 protected:
  void OnFirstTick() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Write();
  bool Open();
  void Close();

  std::vector<std::string> mLogsToWrite;
  std::size_t mQueuedBytes = 0;
  std::size_t mDropped = 0;
  std::FILE* mWriter = nullptr;
  engine::LogToken mToken = 0;
};
