#pragma once
// ClientProcess: the built client executable started as a real process, for scenario tests
// (or, with `program`, another built program such as a local server).
//
// Its stdin is a pipe the test writes keys into (or, with `terminal`, a pseudo-terminal, so the
// client takes it for a player's terminal); its stdout is read as lines, its stderr kept as
// text. Every wait has a deadline and returns as soon as what it waits for is there; nothing
// sleeps for a fixed time. A process still running when the object goes is killed (by its pid,
// or its process group with `group`) and reaped.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

class ClientProcess {
 public:
  using Deadline = std::chrono::milliseconds;
  using Clock = std::chrono::steady_clock;
  static constexpr Deadline kDeadline = std::chrono::seconds(60);

  struct Options {
    std::string program;                     // empty: the client (ClientPath())
    std::vector<std::string> args;           // after the program name
    std::map<std::string, std::string> env;  // set on top of the test's environment
    std::string cwd;                         // empty: the test's working folder
    bool terminal = false;                   // stdin, stdout and stderr on a pseudo-terminal
    // Its own process group (a terminal's process has one anyway), killed as a whole when the
    // process is still running at the end (a script that starts servers of its own).
    bool group = false;
  };
  struct Exit {
    bool exited = false;  // ended with an exit code (else by a signal)
    int code = -1;
    int signal = 0;
  };

  // The client executable the build made (a path CMake passes in).
  static std::string ClientPath();

  explicit ClientProcess(Options options);
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool Started() const { return mPid > 0; }
  pid_t Pid() const { return mPid; }

  // Writes bytes to the client's input.
  void Send(std::string_view bytes);
  // Closes the client's input: it reads the end of it.
  void CloseInput();
  void Signal(int sig);
  // Takes in what output is there without waiting (a server whose log is not awaited still
  // never blocks on a full pipe), or waiting at most `wait` for some to arrive.
  void Drain(Deadline wait = Deadline(0)) { Pump(wait); }
  // Takes in what output is there and lets the next WaitForLine look only at lines that come
  // after it.
  void SkipToEnd() {
    Drain();
    mNext = mLines.size();
  }

  // Waits for an output line that contains `text`, after the line the previous wait found
  // (lines are awaited in order); the line, or nothing at the deadline.
  std::optional<std::string> WaitForLine(std::string_view text, Deadline deadline = kDeadline);
  // Waits for the process to end; nothing at the deadline.
  std::optional<Exit> WaitForExit(Deadline deadline = kDeadline);
  // Waits until the terminal's settings say `rawMode` (no line editing, no echo) or not.
  bool WaitForTerminalMode(bool rawMode, Deadline deadline = kDeadline);
  // Whether the terminal is in line mode with echo now (terminal processes only).
  bool TerminalInLineMode() const;

  // Everything so far, for failure messages.
  const std::vector<std::string>& Lines() const { return mLines; }
  // When each line of Lines() was read, by this process's steady clock: the same clock for
  // every process read, so that the lines of two processes can be set side by side in time
  // (to within how promptly the test reads them).
  const std::vector<Clock::time_point>& LineTimes() const { return mTimes; }
  const std::string& ErrorText() const { return mErr; }
  std::string Transcript() const;

 private:
  // Reads what is there, waiting at most `wait` for something to arrive; reaps the process
  // when it has ended.
  void Pump(Deadline wait);
  void TakeLines(bool all);

  pid_t mPid = -1;
  int mIn = -1, mOut = -1, mErrFd = -1;     // mIn == mOut for a terminal
  bool mOutEnded = true, mErrEnded = true;  // open descriptors that have reached their end
  bool mTerminal = false;
  bool mGroup = false;
  std::string mPartial;
  std::string mErr;
  std::vector<std::string> mLines;
  std::vector<Clock::time_point> mTimes;  // one per line
  size_t mNext = 0;                       // the first line the next WaitForLine looks at
  std::optional<Exit> mExit;
};

}  // namespace scenario
