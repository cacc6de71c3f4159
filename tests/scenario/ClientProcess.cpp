/*
 * Runs a program as a child process, feeds its input and gathers what it prints as lines a test
 * can wait for. The constructor forks with either three pipes or one pseudo-terminal. From then on
 * nothing is read in the background: output and the child's end are noticed only while one of the
 * waiting methods drives Pump, which fills the line list through TakeLines and records the exit
 * status. Line searches share a cursor, so successive waits match output in order. The destructor
 * kills and reaps a child whose end was not yet seen.
 */
#include "ClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace client_process {

extern char** environ;

}  // namespace client_process

namespace scenario {

namespace {

using Clock = std::chrono::steady_clock;

// Overrides win over inherited variables, one entry per name. The split is at the first '=', so
// "A=b=c" gives name A and value "b=c".
std::vector<std::string> Environment(const std::map<std::string, std::string>& overrides) {
  std::map<std::string, std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [k, v] : overrides) env[k] = v;
  std::vector<std::string> out;
  for (const auto& [k, v] : env) out.push_back(k + "=" + v);
  return out;
}

// The pointers borrow the strings' buffers, so the vector must outlive them unchanged. The closing
// null is the end mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the child: change folder and run the client; never returns.
[[noreturn]] void Exec(const std::string& cwd, std::vector<std::string>& argv,
                       std::vector<std::string>& env) {
  // _exit skips the exit handlers and stream buffers copied from the test program. Code 126 means
  // the folder change failed, 127 that the program could not be run.
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
  std::vector<char*> a = Pointers(argv), e = Pointers(env);
  ::execve(a[0], a.data(), e.data());
  ::_exit(127);
}

// Gives -1 when process descriptors are unavailable; Pump then looks for the exit at short
// intervals.
int PidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

std::string ClientProcess::ClientPath() {
  return CLIENT_EXE;
}

ClientProcess::ClientProcess(Options options) : mTerminal(options.terminal), mGroup(options.group) {
  // A write to a client that has already gone must fail, not end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> argv{options.program.empty() ? ClientPath() : options.program};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<std::string> env = Environment(options.env);
  if (mTerminal) {
    int master = -1;
    winsize size{24, 100, 0, 0};
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return;
    if (pid == 0) Exec(options.cwd, argv, env);
    mPid = pid;
    // One descriptor serves both directions, so it must be closed only once.
    mIn = mOut = master;
    mOutEnded = false;
    mErrEnded = true;  // stderr shares the terminal
    return;
  }
  // Close-on-exec leaves the client just its three dup2 copies. If it inherited the write end of
  // its own input, CloseInput would never give it an end of input.
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return;
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
  pid_t pid = ::fork();
  if (pid < 0) return;
  if (pid == 0) {
    if (mGroup) ::setpgid(0, 0);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    Exec(options.cwd, argv, env);
  }
  mPid = pid;
  if (mGroup) ::setpgid(pid, pid);  // set on both sides: a kill right after the fork finds it
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  mIn = in[1];
  mOut = out[0];
  mErrFd = err[0];
  mOutEnded = mErrEnded = false;
}

ClientProcess::~ClientProcess() {
  // Once reaped, the process id may belong to another process, so no signal is sent after mExit is
  // set.
  if (mPid > 0 && !mExit) {
    ::kill(mGroup ? -mPid : mPid, SIGKILL);
    int status = 0;
    ::waitpid(mPid, &status, 0);
  }
  if (mIn >= 0 && mIn != mOut) ::close(mIn);
  if (mOut >= 0) ::close(mOut);
  if (mErrFd >= 0) ::close(mErrFd);
}

// A write may take only part of the bytes, so the rest is sent in turn. Errors other than an
// interruption drop the remainder silently.
void ClientProcess::Send(std::string_view bytes) {
  while (mIn >= 0 && !bytes.empty()) {
    ssize_t n = ::write(mIn, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void ClientProcess::CloseInput() {
  // Closing a terminal's descriptor would also cut off the output.
  if (mTerminal || mIn < 0) return;
  ::close(mIn);
  mIn = -1;
}

void ClientProcess::Signal(int sig) {
  if (mPid > 0 && !mExit) ::kill(mPid, sig);
}

// "ab\r\ncd" yields the line "ab" and keeps "cd" until its newline comes, or until all is set
// because no more can follow.
void ClientProcess::TakeLines(bool all) {
  const Clock::time_point now = Clock::now();
  size_t start = 0, nl;
  while ((nl = mPartial.find('\n', start)) != std::string::npos) {
    std::string line = mPartial.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a terminal's line ends
    mLines.push_back(std::move(line));
    mTimes.push_back(now);
    start = nl + 1;
  }
  mPartial.erase(0, start);
  if (all && !mPartial.empty()) {
    mLines.push_back(mPartial);
    mTimes.push_back(now);
    mPartial.clear();
  }
}

void ClientProcess::Pump(Deadline wait) {
  if (mPid <= 0) return;
  pollfd fds[3];
  int n = 0;
  if (!mOutEnded) fds[n++] = {mOut, POLLIN, 0};
  if (!mErrEnded) fds[n++] = {mErrFd, POLLIN, 0};
  int pidfd = -1;
  if (!mExit && n == 0) {
    // Output closed; what is left is the process's end, which a process descriptor reports.
    pidfd = PidFd(mPid);
    if (pidfd >= 0) fds[n++] = {pidfd, POLLIN, 0};
  }
  int timeout = static_cast<int>(wait.count());
  // With nothing to wake poll, a short sleep lets the waitpid below run again soon.
  if (n == 0) timeout = std::min(timeout, 20);
  int ready = ::poll(n ? fds : nullptr, static_cast<nfds_t>(n), timeout);
  if (pidfd >= 0) ::close(pidfd);
  if (ready > 0) {
    char buf[4096];
    for (int i = 0; i < n; ++i) {
      // The process descriptor only wakes poll; waitpid collects the status. A closed pipe may
      // report a hang-up without POLLIN, and the read then finds the end.
      if (fds[i].fd == pidfd || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      if (got < 0 && errno == EINTR) continue;
      const bool isOut = fds[i].fd == mOut;
      // got <= 0: the end (a terminal whose other side has gone reports EIO).
      if (got > 0)
        (isOut ? mPartial : mErr).append(buf, static_cast<size_t>(got));
      else
        (isOut ? mOutEnded : mErrEnded) = true;
    }
  }
  TakeLines(mOutEnded);
  if (!mExit) {
    int status = 0;
    if (::waitpid(mPid, &status, WNOHANG) == mPid) {
      Exit e;
      e.exited = WIFEXITED(status);
      // A handled Ctrl-C that exits with 130 gives code 130 and signal 0; death by SIGABRT gives
      // code -1 and that signal.
      e.code = e.exited ? WEXITSTATUS(status) : -1;
      e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      mExit = e;
    }
  }
}

// A match also consumes the lines before it: after "b" is found in a, b, c, only c is left to
// search. A timeout leaves the cursor where it was.
std::optional<std::string> ClientProcess::WaitForLine(std::string_view text, Deadline deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    for (size_t i = mNext; i < mLines.size(); ++i) {
      if (mLines[i].find(text) != std::string::npos) {
        mNext = i + 1;
        return mLines[i];
      }
    }
    auto now = Clock::now();
    // The exit alone does not end the search, since the pipe may still hold unread lines.
    if (now >= end || mPid <= 0 || (mExit && mOutEnded)) return std::nullopt;
    // The cast rounds down; the extra unit keeps a remainder below one from becoming a zero wait
    // that spins.
    Pump(std::chrono::duration_cast<Deadline>(end - now) + Deadline(1));
  }
}

// Waits for both streams to end too, so the transcript is complete. At the deadline a known exit
// is still returned even if a stream stays open.
std::optional<ClientProcess::Exit> ClientProcess::WaitForExit(Deadline deadline) {
  const auto end = Clock::now() + deadline;
  while (mPid > 0 && !(mExit && mOutEnded && mErrEnded)) {
    auto now = Clock::now();
    if (now >= end) break;
    Pump(std::chrono::duration_cast<Deadline>(end - now) + Deadline(1));
  }
  if (mExit) TakeLines(true);
  return mExit;
}

// The settings are read through the test's own side, which stays open after the client has gone.
bool ClientProcess::TerminalInLineMode() const {
  termios t{};
  if (!mTerminal || mOut < 0 || ::tcgetattr(mOut, &t) != 0) return false;
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

bool ClientProcess::WaitForTerminalMode(bool rawMode, Deadline deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    termios t{};
    if (mTerminal && mOut >= 0 && ::tcgetattr(mOut, &t) == 0) {
      // Raw needs both flags off; with just one off, this counts as not raw, while
      // TerminalInLineMode is false as well.
      bool raw = !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO);
      if (raw == rawMode) return true;
    }
    auto now = Clock::now();
    if (now >= end || mExit) return false;
    // The settings change without any output to wake on: look again shortly.
    Pump(std::min(std::chrono::duration_cast<Deadline>(end - now), Deadline(20)));
  }
}

std::string ClientProcess::Transcript() const {
  std::string t = "--- stdout ---\n";
  for (const auto& l : mLines) t += l + "\n";
  t += mPartial;
  t += "--- stderr ---\n" + mErr;
  return t;
}

}  // namespace scenario
