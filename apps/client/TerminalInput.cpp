#include "TerminalInput.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "client/ClientRunner.h"
#include "client/HostKeys.h"
#include "engine/Engine.h"

namespace client {
namespace {

bool gStarted = false;
bool gQuitAtEnd = false;

// Raw mode: set while the terminal is ours. Read by the signal handlers, hence the plain
// types; the saved settings are written before any handler is installed.
termios gSaved{};
volatile sig_atomic_t gRaw = 0;

// The signals whose handlers put the terminal back, and what they did before.
const int kCrashSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gOldCrash[sizeof kCrashSignals / sizeof kCrashSignals[0]];
struct sigaction gOldTstp, gOldCont;

void RestoreTerminal() {
  if (gRaw) {
    gRaw = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
  }
}

bool EnterRaw() {
  termios raw = gSaved;
  raw.c_lflag &= ~(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  gRaw = 1;
  return true;
}

void OnCrash(int sig, siginfo_t* info, void*) {
  RestoreTerminal();
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i) {
    if (kCrashSignals[i] != sig) continue;
    ::sigaction(sig, &gOldCrash[i], nullptr);
    // A fault happens again when the handler returns, now reaching the previous handler with
    // its own details; a sent or raised signal (si_code SI_USER, SI_TKILL, ...: not above 0)
    // is raised again, delivered when the handler returns.
    if (info == nullptr || info->si_code <= 0 || sig == SIGQUIT || sig == SIGABRT) ::raise(sig);
    return;
  }
}

void InstallTstp();

void OnTstp(int) {
  RestoreTerminal();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);  // stops the process once this handler returns
}

void OnCont(int) {
  // Back in the foreground: the terminal is ours again. In the background it is left alone
  // (changing it there would stop the process again).
  if (gStarted && !gRaw && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) EnterRaw();
  InstallTstp();
}

void InstallTstp() {
  struct sigaction a {};
  a.sa_handler = OnTstp;
  sigemptyset(&a.sa_mask);
  ::sigaction(SIGTSTP, &a, nullptr);
}

void InstallTerminalSignals() {
  struct sigaction a {};
  a.sa_sigaction = OnCrash;
  a.sa_flags = SA_SIGINFO;
  sigemptyset(&a.sa_mask);
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
    ::sigaction(kCrashSignals[i], &a, &gOldCrash[i]);
  struct sigaction t {};
  t.sa_handler = OnTstp;
  sigemptyset(&t.sa_mask);
  ::sigaction(SIGTSTP, &t, &gOldTstp);
  struct sigaction c {};
  c.sa_handler = OnCont;
  sigemptyset(&c.sa_mask);
  ::sigaction(SIGCONT, &c, &gOldCont);
  ClientRunner::SetEmergencyRestore(&RestoreTerminal);
}

void RemoveTerminalSignals() {
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i)
    ::sigaction(kCrashSignals[i], &gOldCrash[i], nullptr);
  ::sigaction(SIGTSTP, &gOldTstp, nullptr);
  ::sigaction(SIGCONT, &gOldCont, nullptr);
  ClientRunner::SetEmergencyRestore(nullptr);
}

void EndOfInput() {
  client::HostKeys::ReadFrom(nullptr);
  client::HostKeys::EndOfInput(gQuitAtEnd ? std::function<void()>([] { engine::Engine::Quit(); })
                                          : std::function<void()>());
}

// As each frame's key step begins: whatever has been typed since the last one, without waiting.
void ReadKeys() {
  char buf[4096];
  for (int reads = 0; reads < 16; ++reads) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) return;
    if (ready <= 0) return;
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      client::HostKeys::Feed(std::string_view(buf, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    EndOfInput();  // the end of a pipe or file, or a terminal that hung up
    return;
  }
}

}  // namespace

bool TerminalInput::Start(bool headless, bool quitAtEnd) {
  if (gStarted) return false;
  gQuitAtEnd = quitAtEnd;
  const bool tty = ::isatty(STDIN_FILENO);
  if (tty && headless) return false;
  if (!tty && errno == EBADF) {
    // No stdin at all: there is no input, and it has ended.
    gStarted = true;
    EndOfInput();
    return true;
  }
  if (tty) {
    if (::tcgetattr(STDIN_FILENO, &gSaved) != 0) return false;
    InstallTerminalSignals();
    if (!EnterRaw()) {
      RemoveTerminalSignals();
      return false;
    }
    static bool atExitSet = false;
    if (!atExitSet) {
      atExitSet = true;
      std::atexit([] { Stop(); });
    }
  }
  gStarted = true;
  client::HostKeys::ReadFrom(ReadKeys);
  return true;
}

void TerminalInput::Stop() {
  if (!gStarted) return;
  gStarted = false;
  client::HostKeys::ReadFrom(nullptr);
  if (gRaw) {
    RestoreTerminal();
    RemoveTerminalSignals();
  }
}

}  // namespace client
