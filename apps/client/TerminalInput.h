#pragma once
// TerminalInput: the terminal host's keyboard as the phone's gestures.
//
// While the client runs in a terminal, stdin is put in raw, non-blocking mode; once per frame
// the bytes typed since the last frame are turned into keys and each key into its gestures
// (arrows swipe, shifted arrows swipe with two fingers, Enter double-taps, space taps, Escape
// is the back key). The terminal's mode is restored when the input is stopped or the process
// exits.

namespace client {

class TerminalInput {
 public:
  // Starts reading keys when stdin is a terminal; false (and nothing done) otherwise.
  static bool Start();
  // Restores the terminal and stops reading. Safe to call when not started.
  static void Stop();
};

}  // namespace client
