#pragma once
// TerminalInput: the bytes a player types, handed to the host keys (client::HostKeys) once per
// frame, as the frame's key step begins (HostKeys::ReadFrom, at the frame's end), so a key acts
// in the frame that reads it.
//
// In a terminal (stdin is a tty, not headless) the terminal is put in raw mode (no line
// editing, no echo; Ctrl-C and Ctrl-\ still raise their signals) and put back however the
// process ends: on Stop, at exit, on a second Ctrl-C (ClientRunner's emergency exit), on
// Ctrl-\ and on a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), whose handlers put
// it back and then let the signal take its course. Ctrl-Z (SIGTSTP) puts it back before the
// process stops and raw mode returns when it continues in the foreground.
//
// When stdin is not a terminal (a pipe or a file: scripted keys in tests), it is read as it is,
// without changing anything; at its end the host keys are told so, and `quitAtEnd` quits the
// run once the keys read so far have been acted on. A headless run in a terminal reads no keys.
//
// stdin is polled, never switched to non-blocking mode, so a shell that shares the terminal
// is left as it was.

namespace client {

class TerminalInput {
 public:
  // Starts reading keys as above; false (and nothing done) when there is nothing to read.
  static bool Start(bool headless, bool quitAtEnd);
  // Restores the terminal and stops reading. Safe to call when not started.
  static void Stop();
};

}  // namespace client
