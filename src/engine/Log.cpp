#include "engine/Log.h"

#include <set>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <utility>

#include "engine/Resets.h"

namespace engine {

namespace {

struct Listener {
  LogToken token;
  std::shared_ptr<LogListener> fn;
  // A recorder's: it leaves when its owner ends, so a reset between the owner's birth and its
  // end (a test fixture's member and the reset in its SetUp) does not silence it.
  bool scoped = false;
};

struct LogState {
  std::mutex mutex;  // guards everything below
  std::vector<Listener> listeners;
  std::deque<LogEntry> pending;  // from other threads, or nested during a delivery
  LogToken nextToken = 1;
  bool muted = false;
  bool delivering = false;
  std::thread::id mainThread = std::this_thread::get_id();
};

LogState& State() {
  static LogState s;
  return s;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

void ToStderr(const LogEntry& e) {
  std::fprintf(stderr, "[%s] %s\n", LogKindName(e.kind), e.message.c_str());
  if (!e.stackTrace.empty()) std::fprintf(stderr, "%s\n", e.stackTrace.c_str());
}

// Hands one entry to every listener (main thread, state mutex not held).
void Deliver(const LogEntry& e, const std::vector<std::shared_ptr<LogListener>>& fns, bool muted) {
  for (const auto& fn : fns) {
    try {
      (*fn)(e.message, e.stackTrace, e.kind);
    } catch (const std::exception& ex) {
      if (!muted) std::fprintf(stderr, "[Log.Deliver] listener failed: %s\n", ex.what());
    } catch (...) {
      if (!muted) std::fprintf(stderr, "[Log.Deliver] listener failed\n");
    }
  }
}

// Delivers the queue on the main thread until it is empty. Re-entrant calls (a listener
// logging) only queue; the outer loop delivers them after the current entry.
void DrainOnMain() {
  LogState& s = State();
  std::unique_lock lock(s.mutex);
  if (s.delivering) return;
  s.delivering = true;
  while (!s.pending.empty()) {
    LogEntry e = std::move(s.pending.front());
    s.pending.pop_front();
    std::vector<std::shared_ptr<LogListener>> fns;
    fns.reserve(s.listeners.size());
    for (const auto& l : s.listeners) fns.push_back(l.fn);
    bool muted = s.muted;
    lock.unlock();
    Deliver(e, fns, muted);
    lock.lock();
  }
  s.delivering = false;
}

}  // namespace

const char* LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Log:
      return "Log";
    case LogKind::Warning:
      return "Warning";
    case LogKind::Error:
      return "Error";
    case LogKind::Assert:
      return "Assert";
    case LogKind::Exception:
      return "Exception";
  }
  return "Log";
}

void Log::Write(LogKind kind, std::string_view message, std::string_view stackTrace) {
  LogEntry e{kind, std::string(message), std::string(stackTrace)};
  LogState& s = State();
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    if (!s.muted) ToStderr(e);
    onMain = std::this_thread::get_id() == s.mainThread;
    s.pending.push_back(std::move(e));
  }
  if (onMain) DrainOnMain();
}

void Log::Info(std::string_view message) {
  Write(LogKind::Log, message);
}
void Log::Warning(std::string_view message) {
  Write(LogKind::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogKind::Error, message);
}
void Log::Assert(std::string_view message) {
  Write(LogKind::Assert, message);
}

void Log::Exception(std::string_view message, std::string_view stackTrace) {
  Write(LogKind::Exception, message, stackTrace);
}

void Log::Exception(const std::exception& e, std::string_view context) {
  std::string text;
  if (!context.empty()) {
    text.append(context);
    text.push_back(' ');
  }
  text += Demangle(typeid(e).name());
  text += ": ";
  text += e.what();
  Write(LogKind::Exception, text);
}

void Log::CurrentException(std::string_view context) {
  try {
    throw;
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    std::string text;
    if (!context.empty()) {
      text.append(context);
      text.push_back(' ');
    }
    text += "unknown exception";
    Write(LogKind::Exception, text);
  }
}

namespace {

LogToken AddListener(LogListener listener, bool scoped) {
  if (!listener) return 0;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogToken t = s.nextToken++;
  s.listeners.push_back({t, std::make_shared<LogListener>(std::move(listener)), scoped});
  return t;
}

}  // namespace

LogToken Log::Subscribe(LogListener listener) {
  return AddListener(std::move(listener), false);
}

void Log::Unsubscribe(LogToken token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [token](const Listener& l) { return l.token == token; });
}

void Log::SetMuted(bool muted) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.muted = muted;
}

bool Log::Muted() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.muted;
}

void Log::SetMainThread() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
}

bool Log::IsMainThread() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return std::this_thread::get_id() == s.mainThread;
}

void Log::DeliverPending() {
  if (!IsMainThread()) return;
  DrainOnMain();
}

namespace {
std::set<std::string>& ToldNotAvailable() {
  static std::set<std::string> told;
  return told;
}
}  // namespace

void Log::NotAvailable(std::string_view what, std::string_view detail) {
  std::string line = "[" + std::string(what) + "] ";
  if (!detail.empty()) line += std::string(detail) + " ";
  line += "not available";
  if (ToldNotAvailable().insert(line).second) Info(line);
}

void Log::Reset() {
  ToldNotAvailable().clear();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [](const Listener& l) { return !l.scoped; });
  s.pending.clear();
  s.muted = false;
  s.mainThread = std::this_thread::get_id();
}
const engine::Resets::Entry kResetEntry("Log", engine::Resets::kEngineBase, &Log::Reset);

// --- LogRecorder -----------------------------------------------------------------------------

SkippedIds::~SkippedIds() {
  if (count_ == 0) return;
  std::string line =
      what_ + ": " + std::to_string(count_) + (count_ == 1 ? " id" : " ids") + ", the first: ";
  for (std::size_t i = 0; i < first_.size(); ++i)
    line += (i == 0 ? "" : ", ") + std::to_string(first_[i]);
  Log::Warning(line);
}

void SkippedIds::Add(std::int64_t id) {
  ++count_;
  if (first_.size() < kShown) first_.push_back(id);
}

LogRecorder::LogRecorder() {
  token_ = AddListener(
      [this](const std::string& m, const std::string& st, LogKind k) {
        entries_.push_back({k, m, st});
      },
      true);
}

LogRecorder::~LogRecorder() {
  Log::Unsubscribe(token_);
}

std::vector<LogEntry> LogRecorder::OfKind(LogKind kind) const {
  std::vector<LogEntry> out;
  for (const auto& e : entries_) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

bool LogRecorder::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogRecorder::Contains(LogKind kind, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.kind == kind && e.message.find(text) != std::string::npos;
  });
}

}  // namespace engine
