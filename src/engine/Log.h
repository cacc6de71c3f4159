// The engine log: every message the client logs passes through here.
//
// A message has a kind, a text and an optional stack-trace text. Listeners subscribe to receive
// every message (the error-log writer of the core runtime is one); messages also go to stderr
// unless the log is muted (tests mute it, and may record messages with LogRecorder).
//
// Threads: any thread may log. Listeners are always called on the main thread: a message logged
// on the main thread reaches them at once, one logged on another thread is queued and delivered
// by DeliverPending(), which the engine calls at the beginning of every frame. The main thread is
// the thread that last called SetMainThread() (the engine does so in Reset() and at the start of
// Run()); until then it is the thread that first used the log. Stderr output happens at once on
// every thread.
//
// A listener may log itself; such nested messages are delivered after the current one. A
// listener that throws is dropped from that one delivery and the failure goes to stderr.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Kinds of messages, mirroring what the error log distinguishes.
enum class LogKind { Log, Warning, Error, Assert, Exception };

/// "Log", "Warning", "Error", "Assert", "Exception".
const char* LogKindName(LogKind kind);

struct LogEntry {
  LogKind kind = LogKind::Log;
  std::string message;
  std::string stackTrace;
};

/// Receives message, stack trace (often empty) and kind.
using LogListener =
    std::function<void(const std::string& message, const std::string& stackTrace, LogKind kind)>;

/// Returned by Subscribe; 0 is never a valid token.
using LogToken = uint64_t;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  /// An exception with its text and the stack trace text (may be empty).
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  /// An exception object: the message is the exception's type name, ": " and what(); context,
  /// when not empty, is put in front as context + " ".
  static void Exception(const std::exception& e, std::string_view context = {});
  /// The exception currently being handled (call inside a catch block); unknown types are
  /// logged as "unknown exception".
  static void CurrentException(std::string_view context = {});
  /// "[what] detail not available" at info level, once per text until Reset: a step or a hook
  /// of a subsystem that is not built yet (engine::NotAvailable, which also answers a player's
  /// action, is what callers use). Main thread only.
  static void NotAvailable(std::string_view what, std::string_view detail = {});
  /// Any kind, with a stack trace.
  static void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

  static LogToken Subscribe(LogListener listener);
  /// Unknown or already removed tokens are ignored.
  static void Unsubscribe(LogToken token);

  /// Stops (or resumes) the copy to stderr; listeners still receive every message.
  static void SetMuted(bool muted);
  static bool Muted();

  /// Makes the calling thread the main thread.
  static void SetMainThread();
  static bool IsMainThread();
  /// Hands messages queued by other threads to the listeners (main thread only).
  static void DeliverPending();

  /// Removes every listener but the live LogRecorders, drops queued messages, unmutes, forgets which "not available"
  /// lines were written and makes the caller the main thread.
  static void Reset();
};

/// The ids of one message that are skipped (no row names them), logged as one warning when the
/// tally ends: what + ": " + the count + " ids, the first: " + up to kShown of them. A list of
/// any length writes one line, never one per id.
///   engine::SkippedIds unknown("[SpotMgr.OnSSpots] spot is not exist");
///   for (int id : msg.ids) if (row == nullptr) { unknown.Add(id); continue; }
class SkippedIds {
 public:
  static constexpr std::size_t kShown = 5;
  explicit SkippedIds(std::string what) : what_(std::move(what)) {}
  ~SkippedIds();
  SkippedIds(const SkippedIds&) = delete;
  SkippedIds& operator=(const SkippedIds&) = delete;
  void Add(std::int64_t id);
  std::size_t Count() const { return count_; }

 private:
  std::string what_;
  std::vector<std::int64_t> first_;
  std::size_t count_ = 0;
};

/// Records every message while it exists (RAII subscription); for tests.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// Entries of one kind.
  std::vector<LogEntry> OfKind(LogKind kind) const;
  /// True when some entry's message contains text.
  bool Contains(std::string_view text) const;
  /// True when some entry of that kind has a message containing text.
  bool Contains(LogKind kind, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  LogToken token_ = 0;
};

}  // namespace engine
