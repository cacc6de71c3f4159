/*
 * Turns error events from the engine log into lines of a file. LogHandler queues an event and
 * Write drains the queue, at once when a writer is open and otherwise on a later tick or event
 * after restart(). A null mWriter is the switch between the two modes, and the queue bounds apply
 * only then. OnFirstTick must open the file before it subscribes.
 */
#include "app/OutputLog.h"

#include <chrono>
#include <ctime>

#include "app/Utils.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Resets.h"

namespace {
OutputLog*& Instance() {
  static OutputLog* ins = nullptr;
  return ins;
}

std::function<std::string()>& TimeText() {
  static std::function<std::string()> f;
  return f;
}

std::string LocalTimeText() {
  // An installed source replaces the whole stamp text; an empty function means the local time
  // below.
  if (TimeText()) return TimeText()();
  // Device::LocalNow is UTC moved by the local offset: read it as civil time with gmtime.
  std::time_t t = std::chrono::system_clock::to_time_t(engine::Device::LocalNow());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}
}  // namespace

OutputLog::OutputLog() = default;

OutputLog::~OutputLog() {
  // The subscription captures this object, so it must end before the object does. Token 0 means
  // not subscribed, as OnDestroyed leaves it.
  if (mToken != 0) engine::Log::Unsubscribe(mToken);
  Close();
  if (Instance() == this) Instance() = nullptr;
}

OutputLog* OutputLog::Ins() {
  return Instance();
}

std::string OutputLog::FilePath() {
  return Utils::PersistentDataPath() + "/log.txt";
}

void OutputLog::SetTimeText(std::function<std::string()> timeText) {
  TimeText() = std::move(timeText);
}

void OutputLog::Reset() {
  TimeText() = nullptr;
}
const engine::Resets::Entry kResetEntry("OutputLog", engine::Resets::kApp, &OutputLog::Reset);

void OutputLog::OnFirstTick() {
  Instance() = this;
  std::string path = FilePath();
  std::int64_t size = engine::FileSystem::FileSize(path);
  // Strictly greater: a file of 1048576 bytes is kept, one of 1048577 is deleted. If deleting
  // fails, the old file is still appended to.
  if (size > kMaxSizeAtStart && !engine::FileSystem::Delete(path)) {
    engine::Log::Exception("[OutputLog.OnFirstTick] cannot delete " + path);
  }
  if (!Open()) engine::Log::Exception("[OutputLog.OnFirstTick] cannot open " + path);
  // Subscribed last, so the two reports above do not come back into this handler.
  mToken = engine::Log::Subscribe([this](const std::string& m, const std::string& s,
                                         engine::LogKind k) { LogHandler(m, s, k); });
}

void OutputLog::Tick() {
  Write();
}

void OutputLog::OnDestroyed() {
  if (mToken != 0) {
    engine::Log::Unsubscribe(mToken);
    mToken = 0;
  }
  Close();
  if (Instance() == this) Instance() = nullptr;
}

void OutputLog::LogHandler(const std::string& logString, const std::string& stackTrace,
                           engine::LogKind type) {
  if (type != engine::LogKind::Error && type != engine::LogKind::Exception) return;
  // The message entry first, its stack trace after it; events in the order they happened.
  std::string entry = "[" + LocalTimeText() + "]" + logString;
  // With the default stamp, a 9-byte message makes a 21 + 9 = 30 byte entry; a 200-byte trace
  // brings the event to 2 entries and 230 bytes. Newlines are not counted.
  const std::size_t entries = stackTrace.empty() ? 1 : 2;
  const std::size_t bytes = entry.size() + stackTrace.size();
  if (!mWriter) {
    // Once an event is dropped, later ones are too until the queue is written, so the count
    // line stands where the missing events belong.
    if (mDropped > 0 || mLogsToWrite.size() + entries > kMaxQueuedEntries ||
        mQueuedBytes + bytes > kMaxQueuedBytes) {
      ++mDropped;
      return;
    }
  } else if (mDropped > 0) {
    Write();  // what waited, and its count line, before this later event
  }
  mLogsToWrite.push_back(std::move(entry));
  if (!stackTrace.empty()) mLogsToWrite.push_back(stackTrace);
  mQueuedBytes += bytes;
  Write();
}

void OutputLog::Flush() {
  Write();
}

void OutputLog::stop() {
  Close();
}

// Closing first keeps a repeated call from losing an open handle. The waiting queue is written by
// the next tick, event or Flush.
void OutputLog::restart() {
  Close();
  Open();
}

// Creates the folder first, since fopen does not. On failure mWriter is null and events go on
// queueing.
bool OutputLog::Open() {
  std::string path = FilePath();
  std::string dir = Utils::PersistentDataPath();
  if (!dir.empty()) engine::FileSystem::MakeDirs(dir);
  mWriter = std::fopen(path.c_str(), "ab");
  return mWriter != nullptr;
}

void OutputLog::Close() {
  if (mWriter) std::fclose(mWriter);
  mWriter = nullptr;
}

void OutputLog::Write() {
  if (!mWriter || (mLogsToWrite.empty() && mDropped == 0)) return;
  for (const std::string& e : mLogsToWrite) {
    std::fwrite(e.data(), 1, e.size(), mWriter);
    std::fputc('\n', mWriter);
  }
  if (mDropped > 0) {
    // Stamped with the time of this write, not of the dropped events.
    std::string line = "[" + LocalTimeText() + "][OutputLog.LogHandler] " +
                       std::to_string(mDropped) +
                       " errors were dropped while the log could not be written";
    std::fwrite(line.data(), 1, line.size(), mWriter);
    std::fputc('\n', mWriter);
  }
  // The queue, its byte total and the drop count are cleared together, or the bound check would
  // work from stale numbers.
  mLogsToWrite.clear();
  mQueuedBytes = 0;
  mDropped = 0;
  std::fflush(mWriter);
}
